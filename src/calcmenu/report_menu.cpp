#include "calcmenu/report_menu.h"

#include <algorithm>

#include "calc/compare_tests.h"
#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "calc/title_block.h"
#include "engine/engine_report.h"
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
constexpr int kMoveUp = 700;
constexpr int kWiden = 1000;
constexpr int kMaxQualifyingEntries = 8;
constexpr const char* kDialogTitle = " ";

void SetText(CalcControl& box, const std::string& text) { box.text = text; }

// Both pressures 0: both 28; one of them 0: it takes the other's text.
void DefaultPressures(std::string& int_pres, std::string& exh_pres) {
    const bool int_zero = Val(int_pres) == 0;
    const bool exh_zero = Val(exh_pres) == 0;
    if (int_zero && exh_zero) {
        int_pres = "28";
        exh_pres = "28";
    } else if (int_zero) {
        int_pres = exh_pres;
    } else if (exh_zero) {
        exh_pres = int_pres;
    }
}

}  // namespace

std::string ReportTypeNotFoundText(const std::string& name, const std::string& file) {
    return "Report Type \"" + name + "\" was not found in " + file + ".  No report can be made.";
}

int MenuCylinderCount(const HistoryLog& history, int HistSize) {
    const int size = std::clamp(HistSize, 1, kHistEntries);
    double ports = 0;
    int taken = 0;
    for (int i = 0; i < size && taken < kMaxQualifyingEntries; ++i) {
        if (i != 0 && history.HistGraph[static_cast<size_t>(i)] != 1) continue;
        ++taken;
        ports = std::max(ports, Val(history.HistPorts[static_cast<size_t>(i)]));
    }
    return std::max(0, CInt(ports / 2));
}

std::vector<std::string> CylinderListEntries(int n) {
    std::vector<std::string> items = {"All Cylinders", "Average for Head"};
    for (int k = 1; k <= n; ++k) items.push_back(CylinderOrdinal(k) + " Cylinder Only");
    return items;
}

void SharedOpeningSteps(CalcDialog& dlg, int cyl_choice, bool graph_menu) {
    // Regular type in the lists.
    for (int k = 1; k <= 6; ++k) dlg.Combo1[k].regular_font = true;
    // A wider type list, a narrower caption.
    dlg.Combo1[1].left -= kWiden;
    dlg.Combo1[1].width += kWiden;
    dlg.CalcSpec[1].width -= kWiden;
    // No result line: everything moves up.
    dlg.CalcOutName[0].visible = false;
    dlg.CalcOutData[0].visible = false;
    for (CalcControl* c : {&dlg.Frame3D1, &dlg.Frame3D3, &dlg.Command1, &dlg.Command2, &dlg.Command3, &dlg.Command4})
        CalcDialog::MoveUp(*c, kMoveUp);
    for (int k = 1; k <= 6; ++k) {
        CalcDialog::MoveUp(dlg.CalcSpec[k], kMoveUp);
        CalcDialog::MoveUp(k == kRowIntPres || k == kRowExhPres ? dlg.CalcData[k] : dlg.Combo1[k], kMoveUp);
    }
    dlg.form.height -= kMoveUp;
    // The cylinder list.
    const AppState& app = dlg.App();
    const int n = MenuCylinderCount(app.history, app.prefs.HistSize);
    dlg.Combo1[kRowCylinders].items = CylinderListEntries(n);
    dlg.Combo1[kRowCylinders].ListIndex = -1;
    // The stored choice, without running the update rule.
    if (graph_menu) dlg.OldListIndex = cyl_choice;
    dlg.SettingCombo = 1;
    const int count = static_cast<int>(dlg.Combo1[kRowCylinders].items.size());
    dlg.SetListIndex(kRowCylinders, cyl_choice >= 0 && cyl_choice < count ? cyl_choice : 0);
    dlg.SettingCombo = 0;
}

void ReportMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    SharedOpeningSteps(dlg, app.rpt.RptCylSel, false);

    // Pressures.
    DefaultPressures(app.rpt.RptPresInt, app.rpt.RptPresExh);

    // The rows, without the update rule.
    dlg.SettingCombo = 1;
    const int modes = static_cast<int>(dlg.Combo1[kRowCorrection].items.size());
    const int mode = app.rpt.RptPresMode;
    dlg.SetListIndex(kRowCorrection, mode >= 0 && mode < modes ? mode : 0);
    SetText(dlg.CalcData[kRowIntPres], app.rpt.RptPresInt);
    SetText(dlg.CalcData[kRowExhPres], app.rpt.RptPresExh);

    std::vector<std::string> names(kMaxReportTypes + 1);
    LoadOutputSpecs(app.paths.install, app.prefs, names, kOutKindReport);
    CalcControl& types = dlg.Combo1[kRowType];
    types.items.clear();
    types.ListIndex = -1;
    for (int i = 1; i <= kMaxReportTypes; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        if (!Trim(name).empty() && !Contains(name, "End")) types.items.push_back(name);
    }
    dlg.SetListIndex(kRowType, app.config.RptTypeSel);
    dlg.SettingCombo = 0;

    // The button that builds the report.
    dlg.Command3.text = "Make Report";
    // A stored type the list does not hold: the first one, with the update rule.
    if (types.ListIndex < 0) dlg.SetListIndex(kRowType, 0);
}

void ReportMenu::Calculate(CalcDialog& dlg) {
    const std::string t = dlg.ListText(kRowType);
    const AppState& app = dlg.App();
    const double cylinders_less_one = app.test.SpecNum(kSecHead, 20);

    // The engine estimate takes no report options.
    if (Contains(t, "Eng")) {
        for (int k : {kRowCorrection, kRowIntPres, kRowExhPres, kRowCylinders}) dlg.EnableRow(k, false);
        return;
    }
    // The pressure rows follow the correction choice.
    for (int k : {kRowCorrection, kRowIntPres, kRowExhPres}) dlg.EnableRow(k, true);
    if (dlg.Combo1[kRowCorrection].ListIndex == 1) {
        dlg.EnableRow(kRowIntPres, false);
        dlg.EnableRow(kRowExhPres, false);
    }
    // The cylinder choice only for the types that can show one cylinder.
    const int pos = dlg.Combo1[kRowType].ListIndex;
    const bool per_cylinder_type = pos == 2 || pos == 3 || Contains(t, "Compare") || Contains(t, "Mass");
    if (cylinders_less_one == 0 || !per_cylinder_type) {
        dlg.EnableRow(kRowCylinders, false);
        dlg.SetListIndex(kRowCylinders, 0);
    } else {
        dlg.EnableRow(kRowCylinders, true);
    }
    // A comparison is corrected, and compares the average or one cylinder.
    if (Contains(t, "Compare")) {
        dlg.SetListIndex(kRowCorrection, 0);
        if (dlg.Combo1[kRowCylinders].ListIndex == 0 && app.test.SpecNum(kSecHead, 20) > 0) {
            dlg.Prompter().Message(kCompareAllCylindersText, "", Buttons::OK);
            dlg.SetListIndex(kRowCylinders, 1);
        }
    }
}

CalcOutcome ReportMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    const CalcMenuHooks& hooks = dlg.Hooks();

    // The choices, as they stand.
    app.rpt.RptCylSel = dlg.Combo1[kRowCylinders].ListIndex;
    app.config.RptTypeSel = dlg.Combo1[kRowType].ListIndex;
    app.rpt.RptPresMode = dlg.Combo1[kRowCorrection].ListIndex;
    app.rpt.RptPresInt = dlg.CalcData[kRowIntPres].text;
    app.rpt.RptPresExh = dlg.CalcData[kRowExhPres].text;
    // A fresh report is no comparison step; the busy pointer while it is built.
    app.output.CompareCnt = 0;
    if (hooks.SetBusyPointer) hooks.SetBusyPointer(true);

    // The definition line. A name that is not found (or no name) must not leave the line of an
    // earlier report in place: that report would be built instead.
    OutputState& out = app.output;
    out.OutSpecName = Trim(dlg.ListText(kRowType));
    out.OutSpecLine.clear();
    std::string base = OutputSpecBase(kOutKindReport);
    if (!out.OutSpecName.empty())
        FindOutputSpec(app.paths.install, app.prefs, base, out.OutSpecName, out.OutSpecLine);
    if (out.OutSpecLine.empty()) {
        if (hooks.SetBusyPointer) hooks.SetBusyPointer(false);
        prompt.Message(out.OutSpecName.empty() ? std::string(kNoReportTypeText)
                                               : ReportTypeNotFoundText(out.OutSpecName, base),
                       kDialogTitle, Buttons::OK, Icon::Exclamation);
        return CalcOutcome::StayOpen;
    }

    // The report.
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, app.config.SeparateExhPres, prompt,
                  MakeCompareTests(app, prompt)};
    EngineEnv engine{app.config.GraphRPM, app.files.TestPath, "", app.files.EnginePath, app.paths.install,
                     app.paths.home, {}};
    env.EngineReport = EngineReportHook(engine);
    int work_number = 0;
    int curves = 0;
    MakeOutput(env, out, work_number, kOutKindReport, out.OutSpecLine, curves);
    if (!engine.titles.TestTitle.empty() || !engine.titles.EngineTitle.empty()) {
        app.files.TestTitle = engine.titles.TestTitle;
        app.files.TestCategory = engine.titles.TestCategory;
        app.files.EngineTitle = engine.titles.EngineTitle;
    }

    // Show the report, unless nothing could be built.
    if (out.OutCnt == -1) {
        if (hooks.SetBusyPointer) hooks.SetBusyPointer(false);
    } else if (hooks.ShowReport) {
        hooks.ShowReport();
    } else if (hooks.SetBusyPointer) {
        hooks.SetBusyPointer(false);
    }
    // Let the report window paint before the dialog closes.
    if (hooks.ProcessEvents) hooks.ProcessEvents();
    return CalcOutcome::Close;
}

void PrepareReportMenu(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    app.fileio.OpenForGraph = 0;
    AddTestToHistory(app, 1);
    app.TestChangedSaved = app.test.TestChanged;
    app.fileio.SaveMode = 1;
    SaveSpecFile(app, prompt, hooks);
    app.CommentsKept = 0;
    app.ChildFormUp = 1;
    app.calcmenu.CalcMenuType = kReportMenuType;
}

}  // namespace corvanta
