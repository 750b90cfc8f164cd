/*
 * Drives the leakage box, the number display of the grid and the two comment editors through the
 * functions their events call. The Leak fixture draws the screen once and then clears TestChanged
 * and AutoSavePending, so a flag found set later comes from the step under test. A leakage entry
 * is a got-focus call followed by a lost-focus call, and a stored value flows on into the grid and
 * the graph. The comment tests need no screen and work on a bare AppState.
 */
#include <gtest/gtest.h>

#include <string>

#include "mainwin/cell_edit.h"
#include "mainwin/comments_leak.h"
#include "mainwin/main_screen.h"
#include "mainwin_fixture.h"
#include "model/data_columns.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"
#include "typed_test_fixture.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

// The typed test with two points read on port 0 and port 1, after a refresh.
struct Leak {
    ScratchHome home;
    AppState app;
    MainWinState mw;
    ScriptedPrompt prompt;
    Leak() {
        testing::PrepareState(app, home);
        testing::MakeTypedTest(app);
        for (int port = 0; port < 2; ++port)
            for (int i = 1; i <= 2; ++i) {
                // The points are entered as stored texts. A grid column is one higher than the
                // stored column it shows, so stored column 3 is grid column 4.
                app.test.Cell(port, i, 0) = Format(i / 10.0, "##.000");
                app.test.Cell(port, i, 2) = "2";
                app.test.Cell(port, i, 3) = "28";
                app.test.Cell(port, i, 4) = std::to_string(25 * i);  // 50 and 100 CFM
            }
        SetDataColumns(app.test, app.prefs);
        testing::InstantDelay delay;
        // Drawing performs the first calculation. The tests rely on it: with a leakage of 1, the
        // 100 CFM point already shows 99.0.
        DrawTabs(app, mw, RefreshGeometry{19200, 495, 13500, 6100, true}, "", prompt, delay, RefreshHooks{});
        // Cleared last, after the cells were filled and the screen drawn, so that the tests start
        // from an unchanged test.
        app.test.TestChanged = 0;
        app.AutoSavePending = 0;
    }
    // One visit to the box: focus arrives with the old text, then leaves with the typed one.
    // Calling only the second half, as the refusal test does on purpose, leaves out whatever the
    // got-focus call prepares.
    LeakageResult Enter(const std::string& old_text, const std::string& typed) {
        LeakageGotFocus(app, mw, old_text);
        return LeakageLostFocus(app, mw, typed, prompt);
    }
};

TEST(LeakageEntry, AChangedLeakageRecalculatesTheShownPortAndMarksTheTest) {
    Leak l;
    ASSERT_EQ("99.0", l.mw.GridCell(2, 8));
    // The revision is kept so that the later comparison can show the graph was built again, not
    // merely that it holds plausible points.
    const int revision = l.mw.MainGraph.revision;
    const LeakageResult r = l.Enter("1", "4.50");
    EXPECT_TRUE(r.stored);
    EXPECT_EQ("4.5", r.text);
    EXPECT_EQ("4.5", l.app.test.PortLeak[0]);
    EXPECT_EQ("1", l.app.test.PortLeak[1]) << "only the shown port";
    // The grid shows flow less leakage: 100 - 4.5 = 95.5 for point 2, and 50 - 4.5 = 45.5 for
    // point 1.
    EXPECT_EQ("95.5", l.mw.GridCell(2, 8));
    EXPECT_EQ("45.5", l.mw.GridCell(1, 8));
    EXPECT_EQ("100.0", l.app.test.Cell(0, 2, 7)) << "the flow column keeps the flow before the leakage";
    EXPECT_GT(l.mw.MainGraph.revision, revision);
    // The first point of the last series carries the flow of point 2 (95.5), not that of point 1
    // (45.5).
    EXPECT_DOUBLE_EQ(95.5, l.mw.MainGraph.series.back().points.front().y);
    EXPECT_EQ(1, l.app.test.TestChanged);
    EXPECT_EQ(1, l.app.AutoSavePending);
}

TEST(LeakageEntry, OutsideZeroToFiftyIsRefused) {
    for (const char* typed : {"60", "-2"}) {
        // A new Leak for each value, because a refusal leaves RangeWarned at -1 and the next lost
        // focus would then skip its check.
        Leak l;
        // The message quotes the number that was read, not the raw typed text, so the expectation
        // is built through the same conversion.
        const std::string shown = PlainNum(Val(typed));
        l.prompt.ExpectMessage("Leakage CFM = " + shown + ".  Value must be between  0 and  50 .", "Warning",
                               Buttons::OK, Answer::OK);
        const LeakageResult r = l.Enter("1", typed);
        EXPECT_TRUE(l.prompt.AllShown());
        EXPECT_TRUE(r.refused);
        EXPECT_EQ("1", r.text) << "the previous leakage comes back";
        EXPECT_EQ("1", l.app.test.PortLeak[0]);
        EXPECT_EQ(-1, l.app.RangeWarned);
        EXPECT_EQ(0, l.app.test.TestChanged);

        // The next lost focus skips its check while the latch is set.
        const LeakageResult skipped = LeakageLostFocus(l.app, l.mw, "75", l.prompt);
        EXPECT_FALSE(skipped.stored);
        EXPECT_EQ("75", skipped.text);
        EXPECT_EQ("1", l.app.test.PortLeak[0]);
    }
}

TEST(LeakageEntry, SameValueDoesNothingZeroAndEmptyAlwaysStore) {
    Leak l;
    const int revision = l.mw.MainGraph.revision;
    // "1" and "1.0" are equal as numbers, so neither the graph nor the change flag moves.
    EXPECT_FALSE(l.Enter("1", "1.0").stored);
    EXPECT_EQ(revision, l.mw.MainGraph.revision);
    EXPECT_EQ(0, l.app.test.TestChanged);

    // An empty box counts as 0. With no leakage to subtract, the shown flow is the full 100.0.
    const LeakageResult empty = l.Enter("1", "");
    EXPECT_TRUE(empty.stored);
    EXPECT_EQ("0", empty.text);
    EXPECT_EQ("0", l.app.test.PortLeak[0]);
    EXPECT_EQ("100.0", l.mw.GridCell(2, 8));
    EXPECT_EQ(1, l.app.test.TestChanged);

    l.app.test.TestChanged = 0;
    l.app.AutoSavePending = 0;
    // The right answer would be 100.0 before and after, so a false text is planted to prove that
    // the cell is really written again.
    l.mw.SetGridCell(2, 8, "stale");
    EXPECT_TRUE(l.Enter("0", "0").stored) << "0 is stored and recalculated every time";
    EXPECT_EQ("100.0", l.mw.GridCell(2, 8));
    EXPECT_EQ(0, l.app.test.TestChanged) << "the stored leakage did not change";
}

// A converted value stored as "21." (a temperature of 69.8 F in C) shows as "21" in the grid; the
// stored text keeps its point, and an unchanged entry of the shown text changes nothing.
TEST(GridShown, ANumberEndingInItsPointIsShownWithoutIt) {
    const struct {
        const char* stored;
        const char* shown;
    } table[] = {{"21.", "21"}, {" 68.", " 68"}, {"-5.", "-5"}, {"21.1", "21.1"}, {".5", ".5"}, {"21", "21"},
                 {".", "."}, {"", ""}, {"- .", "- ."}, {"abc.", "abc."}, {"1.2.", "1.2."}, {"5.0", "5.0"}};
    // The final point is dropped only when a number stands before it. " 68." keeps its leading
    // space, "1.2." and "abc." stay as they are, and "5.0" keeps its zero because it does not end
    // in the point.
    for (const auto& c : table) EXPECT_EQ(GridShownText(c.stored), c.shown) << c.stored;

    // A test pressure that a conversion wrote as "28." (mask "####0.##").
    Leak l;
    l.app.test.Cell(0, 1, 3) = "28.";
    FillGridFromTestData(l.app, l.mw, l.prompt);
    EXPECT_EQ("28", l.mw.GridCell(1, 4));
    EXPECT_EQ("28.", l.app.test.Cell(0, 1, 3));
    // The entry box starts with the shown text; Enter on it changes nothing.
    const CellEditStart start = BeginCellEdit(l.app, l.mw, 1, 4);
    EXPECT_EQ("28", start.text);
    // The commit has to treat "28" as equal to the stored "28.". Otherwise pressing Enter on an
    // untouched cell would rewrite the text and mark the test as changed.
    const CellCommit commit = CommitCellEdit(l.app, l.mw, start.text, 1, l.prompt);
    EXPECT_FALSE(commit.changed);
    EXPECT_EQ(0, l.app.test.TestChanged);
    EXPECT_EQ("28.", l.app.test.Cell(0, 1, 3));
}

TEST(CommentsBox, TypingMarksTheTestChanged) {
    AppState app;
    app.test.TestComments = "Stage 1";
    // Text equal to the stored comments raises no flag, so filling the box with what is already
    // there does not mark the test.
    CommentsBoxChanged(app, "Stage 1");
    EXPECT_EQ(0, app.test.TestChanged);
    CommentsBoxChanged(app, "Stage 2\r\nbowl blended");
    EXPECT_EQ("Stage 2\r\nbowl blended", app.test.TestComments);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ(1, app.AutoSavePending);
}

TEST(CommentsEditor, FillsWithoutFlagsTypingSetsThemOKKeeps) {
    AppState app;
    app.files.TestPath = "C:\\FlowData\\KZRDAT\\Smith, J\\H-1021";
    app.files.HeadPath = "/data/Head/sbc-202";
    app.files.EnginePath = "";
    app.files.EngineTitle = "Untitled";
    app.test.TestComments = "test";
    app.test.HeadComments = "head";
    app.test.EngineComments = "engine";
    const CommentsEditorView v = CommentsEditorActivate(app);
    // Each name is the last part of its path, with either kind of slash. The engine has no path,
    // so its title is used instead.
    EXPECT_EQ((std::array<std::string, 3>{"H-1021", "sbc-202", "Untitled"}), v.names);
    EXPECT_EQ((std::array<std::string, 3>{"test", "head", "engine"}), v.texts);
    // The category is the folder just above the test file, and activating the editor sets it.
    EXPECT_EQ("Smith, J", app.files.TestCategory);
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(0, app.test.HeadChanged);

    // Typing into the head box then Cancel: the comments stay, the flags are set.
    CommentsEditorTyped(app, kCommentsBoxHead);
    EXPECT_EQ(1, app.test.HeadChanged);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ(0, app.test.EngineChanged);
    EXPECT_EQ("head", app.test.HeadComments);
    CommentsEditorTyped(app, kCommentsBoxEngine);
    EXPECT_EQ(1, app.test.EngineChanged);
    EXPECT_EQ(1, app.AutoSavePending);

    // The texts are passed in the order test, head, engine. OK stores them and also puts a second
    // copy in the Kept members, with CommentsKept set to 1.
    CommentsEditorOK(app, {"new test", "new head", "new engine"});
    EXPECT_EQ("new test", app.test.TestComments);
    EXPECT_EQ("new head", app.test.HeadComments);
    EXPECT_EQ("new engine", app.test.EngineComments);
    EXPECT_EQ(1, app.CommentsKept);
    EXPECT_EQ("new test", app.KeptTestCmnts);
    EXPECT_EQ("new head", app.KeptHeadCmnts);
    EXPECT_EQ("new engine", app.KeptEngineCmnts);
}

}  // namespace
}  // namespace corvanta
