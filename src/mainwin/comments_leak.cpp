/*
 * Handles the comment and leakage entries made outside the grid and carries them into the test
 * tables. A leakage entry runs from LeakageGotFocus, which remembers the old text and clears the
 * warning latch, to LeakageLostFocus, which checks and stores it, refills the grid and redraws the
 * curve. The comments editor is filled by CommentsEditorActivate, flags changes while typing, and
 * writes the texts back only on OK.
 */
#include "mainwin/comments_leak.h"

#include <algorithm>

#include "calc/corrected_flow.h"
#include "mainwin/main_graph.h"
#include "model/lift_points.h"
#include "model/names.h"
#include "model/text_conv.h"
#include "specs/spec_field.h"

namespace corvanta {

namespace {

void MarkChanged(AppState& app) {
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
}

}  // namespace

void CommentsBoxChanged(AppState& app, const std::string& text) {
    // Setting the box to the text already stored must not mark the test as changed.
    if (text == app.test.TestComments) return;
    app.test.TestComments = text;
    MarkChanged(app);
}

void LeakageGotFocus(AppState& app, MainWinState& mw, const std::string& text) {
    app.RangeWarned = 0;
    mw.EntryOldText = text;
}

std::string GridShownText(const std::string& stored) {
    // Blanks, an optional sign, digits, then the point that ends the text.
    size_t i = 0;
    while (i < stored.size() && stored[i] == ' ') ++i;
    if (i < stored.size() && stored[i] == '-') ++i;
    const size_t digits = i;
    while (i < stored.size() && stored[i] >= '0' && stored[i] <= '9') ++i;
    // Needs at least one digit and the point as the very last character: "21." becomes "21", while
    // "21.5", "21" and "." come back untouched.
    if (i == digits || i + 1 != stored.size() || stored[i] != '.') return stored;
    return stored.substr(0, i);
}

void FillGridFromTestData(AppState& app, MainWinState& mw, Prompt& prompt) {
    TestTables& t = app.test;
    // Must be set before the next line, which hands the flow context to the point recalculation.
    app.flow.CorrFactor = app.corr.CorrFactor;
    // Runs before the point count and data are read below, because it may generate the lifts of a
    // port that has none.
    const ValveLiftResult lifts = GenerateValveLifts(1, t, RecordedPointFlows(t, app.prefs, app.flow), prompt, app.LiftMsgShown);
    // One more than the points, since row 0 is the title row.
    const int rows = std::min(t.NumPoints, kPointCount) + 1;
    const int cols = mw.GridCols();
    if (static_cast<int>(mw.GridText.size()) < rows)
        mw.GridText.resize(rows, std::vector<std::string>(cols));
    const auto& data = t.TestData[std::clamp(t.CurPort, 0, kPortCount - 1)];
    for (int r = 1; r < rows; ++r) {
        auto& row = mw.GridText[r];
        row.resize(cols);
        if (cols > 0) row[0] = Format(r, "#0");
        // Grid row and column are both one ahead of the data: cell (1, 1) shows data[0][0].
        for (int c = 1; c < cols; ++c) row[c] = GridShownText(data[r - 1][c - 1]);
        // The flow column shows the freshly calculated text, so this has to follow the loop that
        // copied the stored value there.
        if (cols > 8) row[8] = lifts.FlowText[r - 1];
    }
}

LeakageResult LeakageLostFocus(AppState& app, MainWinState& mw, const std::string& box_text, Prompt& prompt) {
    LeakageResult out;
    out.text = box_text.empty() ? std::string("0") : box_text;
    // After a refusal the latch skips both check and storing until the box gets the focus again,
    // so one bad entry does not warn repeatedly.
    if (app.RangeWarned == -1) return out;
    out.text = PlainNum(Val(out.text));
    const double v = Val(out.text);
    if (v > kLeakMax || v < kLeakMin) {
        prompt.Message("Leakage CFM = " + out.text + ".  Value must be between " + Str(kLeakMin) + " and " +
                           Str(kLeakMax) + " .",
                       kRangeWarningTitle, Buttons::OK, Icon::Exclamation);
        app.RangeWarned = -1;
        out.refused = true;
        out.text = mw.EntryOldText;
        return out;
    }
    // An unchanged entry stops here, compared as a number, so "5.0" over "5" is no change. Zero
    // always goes on, and is recalculated even when it was zero before.
    if (v != 0 && v == Val(mw.EntryOldText)) return out;

    TestTables& t = app.test;
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    // Compared before the overwrite below, so storing the same text again recalculates without
    // marking the test as changed.
    if (t.PortLeak[port] != out.text) MarkChanged(app);
    t.PortLeak[port] = out.text;
    FillGridFromTestData(app, mw, prompt);
    DrawMainGraph(app, mw, 0);
    out.stored = true;
    return out;
}

CommentsEditorView CommentsEditorActivate(AppState& app) {
    CurrentFiles& f = app.files;
    std::string folder;
    std::string name;
    std::string parent;
    if (!Trim(f.TestPath).empty()) {
        // The folder holding the test file becomes its category. The later calls reuse the same
        // variables, so the category must be taken before them.
        SplitPath(folder, f.TestPath, name, parent);
        f.TestTitle = name;
        f.TestCategory = parent;
    }
    if (!Trim(f.HeadPath).empty()) {
        SplitPath(folder, f.HeadPath, name, parent);
        f.HeadTitle = name;
    }
    if (!Trim(f.EnginePath).empty()) {
        SplitPath(folder, f.EnginePath, name, parent);
        f.EngineTitle = name;
    }
    CommentsEditorView v;
    // Both arrays follow the kCommentsBox order: test, head, engine.
    v.names = {f.TestTitle, f.HeadTitle, f.EngineTitle};
    v.texts = {app.test.TestComments, app.test.HeadComments, app.test.EngineComments};
    return v;
}

void CommentsEditorTyped(AppState& app, int box) {
    if (box == kCommentsBoxHead) app.test.HeadChanged = 1;
    if (box == kCommentsBoxEngine) app.test.EngineChanged = 1;
    MarkChanged(app);
}

// Sets no change flag itself; CommentsEditorTyped has already done so during typing.
void CommentsEditorOK(AppState& app, const std::array<std::string, 3>& texts) {
    TestTables& t = app.test;
    t.EngineComments = texts[kCommentsBoxEngine];
    t.HeadComments = texts[kCommentsBoxHead];
    t.TestComments = texts[kCommentsBoxTest];
    app.CommentsKept = 1;
    app.KeptHeadCmnts = t.HeadComments;
    app.KeptEngineCmnts = t.EngineComments;
    app.KeptTestCmnts = t.TestComments;
}

}  // namespace corvanta
