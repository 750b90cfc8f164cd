/*
 * Runs the graph options menu between the shared settings and the graph screen. PrepareGraphMenu
 * readies the program state and asks for the menu type, Prefill copies the stored choices into the
 * dialog, Calculate enables the rows that matter for the chosen graph type, and Apply finds the
 * definition line, stores the choices and shows the graph. The graph type is recognised by words
 * in its name, so renaming a type in the definitions can change which rows are enabled.
 */
#include "calcmenu/graph_menu.h"

#include "calc/output_specs.h"
#include "calcmenu/report_menu.h"
#include "model/save_file.h"
#include "model/test_summary.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kRowType = 1;
constexpr int kRowCorrection = 2;
constexpr int kRowIntPres = 3;
constexpr int kRowExhPres = 4;
constexpr int kRowCylinders = 5;
constexpr int kRowXAxis = 6;
constexpr int kRowRpm = 7;
constexpr int kMoveUp = 700;
constexpr int kVelocityProbeChannels = 9;
constexpr const char* kDialogTitle = " ";

// True for the types that use the correction and pressure rows. Swirl and Tumble names count
// unless they also hold "Stab", though a name matching the first list is accepted before that
// test. The mass flow units are compared in upper case, so "Lb/Min" matches too.
bool IsCorrectedFlowType(const std::string& t) {
    for (const char* w : {"CFM ", "LPS ", "Calc", "Coef", "% Exh/Int", "port map"})
        if (Contains(t, w)) return true;
    if (Contains(t, "Swirl") && !Contains(t, "Stab")) return true;
    if (Contains(t, "Tumble") && !Contains(t, "Stab")) return true;
    const std::string upper = UCase(t);
    return Contains(upper, "GM/SEC") || Contains(upper, "LB/MIN");
}

}  // namespace

std::string GraphTypeNotFoundText(const std::string& name, const std::string& file) {
    return "Graph Type \"" + name + "\" was not found in " + file + ".  No graph can be made.";
}

void GraphMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    GraphSettings& gs = app.graph;
    SharedOpeningSteps(dlg, gs.GraphCylSel, true);
    CalcDialog::MoveUp(dlg.CalcSpec[kRowRpm], kMoveUp);
    CalcDialog::MoveUp(dlg.CalcData[kRowRpm], kMoveUp);

    // Pressures: both 0 gives 28, one 0 takes the other's text.
    const bool int_zero = Val(gs.GraphPresInt) == 0;
    const bool exh_zero = Val(gs.GraphPresExh) == 0;
    if (int_zero && exh_zero) {
        gs.GraphPresInt = "28";
        gs.GraphPresExh = "28";
    } else if (int_zero) {
        gs.GraphPresInt = gs.GraphPresExh;
    } else if (exh_zero) {
        gs.GraphPresExh = gs.GraphPresInt;
    }

    // These choices run the update rule, as the user's would.
    auto pick = [&](int row, int stored) {
        const int count = static_cast<int>(dlg.Combo1[row].items.size());
        dlg.SetListIndex(row, stored >= 0 && stored < count ? stored : 0);
    };
    pick(kRowCorrection, gs.GraphPresMode);
    pick(kRowXAxis, gs.GraphXAxis);

    dlg.CalcData[kRowIntPres].text = gs.GraphPresInt;
    dlg.CalcData[kRowExhPres].text = gs.GraphPresExh;
    dlg.CalcData[kRowRpm].text = std::to_string(app.config.GraphRPM);

    // One slot more than the number of types, because the names are used from index 1.
    std::vector<std::string> names(kMaxGraphTypes + 1);
    LoadOutputSpecs(app.paths.install, app.prefs, names, kOutKindGraph);
    CalcControl& types = dlg.Combo1[kRowType];
    types.items.clear();
    types.ListIndex = -1;
    for (int i = 1; i <= kMaxGraphTypes; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        // Blank names and names holding "End" are left out, so a list index is not a slot number.
        // GraphTypeSel stores the list index.
        if (!Trim(name).empty() && !Contains(name, "End")) types.items.push_back(name);
    }
    dlg.SettingCombo = 1;
    dlg.SetListIndex(kRowType, app.config.GraphTypeSel);
    dlg.SettingCombo = 0;

    dlg.Command3.text = "Make Graph";
    // Takes the first type when the stored one could not be selected. This happens after
    // SettingCombo is back at 0, unlike the choice of the stored type.
    if (types.ListIndex < 0) dlg.SetListIndex(kRowType, 0);
}

void GraphMenu::Calculate(CalcDialog& dlg) {
    const std::string t = dlg.ListText(kRowType);
    if (IsCorrectedFlowType(t)) {
        for (int k : {kRowCorrection, kRowIntPres, kRowExhPres}) dlg.EnableRow(k, true);
        // Correction choice 1 uses neither pressure. These rows are switched off after being
        // switched on above, and the later tests only disable more, so the order matters.
        if (dlg.Combo1[kRowCorrection].ListIndex == 1) {
            dlg.EnableRow(kRowIntPres, false);
            dlg.EnableRow(kRowExhPres, false);
        }
        const bool map = Contains(t, "port map");
        dlg.EnableRow(kRowCylinders, !map);
        dlg.EnableRow(kRowXAxis, !map);
        // A name without "&" concerns one side: with "Int" in it the exhaust pressure is disabled,
        // otherwise the intake pressure.
        if (!Contains(t, "&")) dlg.EnableRow(Contains(t, "Int") ? kRowExhPres : kRowIntPres, false);
        dlg.EnableRow(kRowRpm, false);
        return;
    }
    // The remaining types start with rows 2 to 6 disabled. "Stab" types get cylinders and X axis
    // back, and the RPM row is open only for "Psue" types and for "Piston" types without "Depth".
    for (int k = kRowCorrection; k <= kRowXAxis; ++k) dlg.EnableRow(k, false);
    if (Contains(t, "Stab")) {
        dlg.EnableRow(kRowCylinders, true);
        dlg.EnableRow(kRowXAxis, true);
    }
    dlg.EnableRow(kRowRpm, Contains(t, "Psue") || (Contains(t, "Piston") && !Contains(t, "Depth")));
}

CalcOutcome GraphMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    GraphSettings& gs = app.graph;
    const CalcMenuHooks& hooks = dlg.Hooks();

    // The definition line first: a name that is not found (or an empty list) must not leave the
    // line of an earlier graph in place, which would then be drawn instead.
    OutputState& out = app.output;
    const std::string name = Trim(dlg.ListText(kRowType));
    std::string line;
    std::string base = OutputSpecBase(kOutKindGraph);
    if (!name.empty()) FindOutputSpec(app.paths.install, app.prefs, base, name, line);
    // Leaves before any setting is stored, so a failed search changes only the output name and
    // line and keeps the dialog open for another choice.
    if (line.empty()) {
        out.OutSpecName = name;
        out.OutSpecLine.clear();
        dlg.Prompter().Message(name.empty() ? std::string(kNoGraphTypeText) : GraphTypeNotFoundText(name, base),
                               kDialogTitle, Buttons::OK, Icon::Exclamation);
        return CalcOutcome::StayOpen;
    }

    gs.GraphCylSel = dlg.Combo1[kRowCylinders].ListIndex;
    app.config.GraphTypeSel = dlg.Combo1[kRowType].ListIndex;
    gs.GraphPresMode = dlg.Combo1[kRowCorrection].ListIndex;
    // An intake pressure of 2.9 or an empty text becomes 10, while 3 stays. The row is changed
    // first so that the dialog and the stored setting agree; the exhaust text is stored as it
    // stands.
    if (Val(dlg.CalcData[kRowIntPres].text) < 3) dlg.CalcData[kRowIntPres].text = "10";
    gs.GraphPresInt = dlg.CalcData[kRowIntPres].text;
    gs.GraphPresExh = dlg.CalcData[kRowExhPres].text;
    app.config.GraphRPM = CInt(Val(dlg.CalcData[kRowRpm].text));
    gs.GraphXAxis = dlg.Combo1[kRowXAxis].ListIndex;

    out.OutSpecName = name;
    out.OutSpecLine = line;
    // Set to 1 only for a line with nine channels while test option 18 is not 3; otherwise reset
    // to 0, so no value is left over from an earlier graph.
    app.graphscreen.VelMapGraph =
        SpecChannelCount(line) == kVelocityProbeChannels && app.test.SpecNum(kSecTestOptions, 18) != 3 ? 1 : 0;
    app.HistForGraph = 1;
    // Called after all choices and the definition line are stored, so the hook finds the new
    // values in the shared state.
    if (hooks.ShowGraph) hooks.ShowGraph();
    if (hooks.ProcessEvents) {
        hooks.ProcessEvents();
        hooks.ProcessEvents();
    }
    return CalcOutcome::Close;
}

void PrepareGraphMenu(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    if (app.TestLoaded == 1) {
        // OpenForGraph is raised only around the history call and lowered again, so later file
        // work does not see it.
        app.fileio.OpenForGraph = 1;
        AddTestToHistory(app, 1);
        app.fileio.OpenForGraph = 0;
    }
    // Copied before SaveSpecFile runs, so it holds the change flag as it was before the save.
    app.TestChangedSaved = app.test.TestChanged;
    app.fileio.SaveMode = 1;
    SaveSpecFile(app, prompt, hooks);
    app.graphscreen.GraphTestTitle = app.files.TestTitle;
    app.ChildFormUp = 1;
    app.calcmenu.CalcMenuType = kGraphMenuType;
}

}  // namespace corvanta
