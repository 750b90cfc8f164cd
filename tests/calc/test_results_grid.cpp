// FillResultsGrid and the report window's own decisions: the hand-off of a comparison, the table
// and text displays, the reload of the current test after a text display, the title labels, the
// beginner's tips, Back and the history flag.
#include <gtest/gtest.h>

#include "calc/results_grid.h"
#include "calc/test_output_fixtures.h"
#include "mainwin/mainwin_fixture.h"
#include "model/open_file.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::SpecLine;

// Runs the report window's fill on a real one-cylinder test from a scratch home directory, with
// scripted answers for message boxes. The compare hook only counts its calls, so a test can tell a
// hand-off from a display.
class ResultsGridFill : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(app, home);
        testing::LoadFixture(app, home, "test_1cyl_english.vxq");
        SetDataColumns(app.test, app.prefs);
        app.rpt = RptSettings{1, "28", "28", 0};
        hooks.ShowCompareOpen = [this]() { ++handed_off; };
    }
    // Stores the line as OutSpecLine as well as passing it to MakeOutput, because FillResultsGrid
    // later chooses its display from the stored line. work and curves are only needed for the call
    // and are dropped.
    void Build(const std::string& line) {
        app.output.OutSpecLine = line;
        OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, {}};
        int work = 0, curves = 0;
        MakeOutput(env, app.output, work, 3, line, curves);
    }
    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    ResultsHooks hooks;
    int handed_off = 0;
};

TEST_F(ResultsGridFill, PlainReportFillsTheGridAndTheTitleLabels) {
    Build(SpecLine("Calculated Flow, Int & Exh"));
    app.output.DispGrid.Caption = "old caption";
    EXPECT_EQ(FillResultsGrid(app, prompt, hooks, true), ResultsFill::Shown);
    const ReportWindowContent& w = app.output.DispGrid;
    EXPECT_EQ(w.Caption, "");
    EXPECT_EQ(app.output.SpecialCalcs, 0);
    // One row more than OutCnt, since row 0 holds the column headings.
    ASSERT_EQ(w.GrdOut.Rows(), app.output.OutCnt + 1);
    EXPECT_EQ(w.GrdOut.Cell(0, 3), "Corr CFM");
    EXPECT_EQ(w.GrdOut.Cell(1, 0), "Int #1");
    EXPECT_EQ(w.GrdOut.Cell(1, 3), "21.5");
    EXPECT_EQ(w.Label1[0], CR("Test Time\n10:22 am\n03/14/2024"));
    EXPECT_EQ(w.Label1[8], CR("Report of:\nAll 1\nCylinders"));
    EXPECT_EQ(w.Label1, app.output.TitleBlock);
    EXPECT_EQ(handed_off, 0);
}

TEST_F(ResultsGridFill, FirstStepOfAComparisonOnlyOpensTheOpenDialog) {
    Build(SpecLine("Calculated Flow, Int & Exh"));
    FillResultsGrid(app, prompt, hooks, false);
    const ReportWindowContent before = app.output.DispGrid;
    // 7 is a marker that no display sets: a comparison that went on to be shown would replace it
    // with 2, so finding 7 afterwards proves the fill stopped before it touched the state.
    app.output.SpecialCalcs = 7;
    app.output.OutSpecLine = SpecLine("Compare CFM, Avg or 1 Cyl");
    // A count of 1 is the first step of a comparison, when the second test has still to be opened;
    // with 2, as in the next test, the text is shown.
    app.output.CompareCnt = 1;
    EXPECT_EQ(FillResultsGrid(app, prompt, hooks, true), ResultsFill::HandedOff);
    EXPECT_EQ(handed_off, 1);
    EXPECT_EQ(app.output.SpecialCalcs, 7);
    EXPECT_EQ(app.output.DispGrid.Label1, before.Label1);
    EXPECT_EQ(app.output.DispGrid.GrdOut.Rows(), before.GrdOut.Rows());
}

TEST_F(ResultsGridFill, TextDisplayKeepsTheGridAndReloadsTheCurrentTest) {
    Build(SpecLine("Calculated Flow, Int & Exh"));
    FillResultsGrid(app, prompt, hooks, false);
    const int rows = app.output.DispGrid.GrdOut.Rows();
    // A comparison's second test is in the tables.
    app.test.Cell(0, 1, 0) = ".999";
    app.output.OutSpecLine = SpecLine("Compare CFM, Avg or 1 Cyl");
    app.output.CompareCnt = 2;
    for (auto& l : app.output.OutLines) l.clear();
    app.output.OutLines[0] = "Header";
    app.output.OutLines[29] = "Avg Intake   a";
    app.output.OutLines[30] = " ";
    app.output.OutLines[31] = "Avg Exhaust  b";
    app.output.OutCnt = 31;
    EXPECT_EQ(FillResultsGrid(app, prompt, hooks, true), ResultsFill::Shown);
    EXPECT_EQ(app.output.SpecialCalcs, 2);
    EXPECT_EQ(app.output.OutTitle, "Compare Heads");
    EXPECT_EQ(app.output.OutCnt, 30);
    const std::string& text = app.output.DispGrid.txtResults;
    EXPECT_EQ(text.substr(0, 8), "Header\r\n");
    EXPECT_NE(text.find("Avg Exhaust  b\r\n\r\n"), std::string::npos);  // lines 0 to OutCnt + 1
    EXPECT_EQ(app.output.DispGrid.GrdOut.Rows(), rows);
    // The .999 written above is gone, so the tables were read again from the current-work file.
    EXPECT_EQ(app.test.Cell(0, 1, 0), ".100");
    // The label carries the title chosen in this same call, so OutTitle has to be set before the
    // title block is built.
    EXPECT_EQ(app.output.DispGrid.Label1[8], CR("Report of:\nCompare Heads"));
}

TEST_F(ResultsGridFill, EngineTextKeepsItsLineCount) {
    app.output.OutSpecLine = SpecLine("Engine Performance Est.");
    app.output.OutCnt = 33;
    app.output.OutLines[34] = "last";
    app.output.OutLines[35] = "beyond";
    FillResultsGrid(app, prompt, hooks, false);
    EXPECT_EQ(app.output.OutCnt, 33);
    EXPECT_EQ(app.output.SpecialCalcs, 1);
    EXPECT_EQ(app.output.OutTitle, "Engine Performance");
    const std::string& text = app.output.DispGrid.txtResults;
    EXPECT_NE(text.find("last\r\n"), std::string::npos);
    EXPECT_EQ(text.find("beyond"), std::string::npos);
}

TEST_F(ResultsGridFill, FailedReloadIsReported) {
    app.output.OutSpecLine = SpecLine("Engine Performance Est.");
    app.output.OutCnt = 33;
    std::filesystem::remove(home.File(kCurrentWorkFile));
    // The file routine names the file it could not open; then the report window says so too.
    prompt.ExpectMessageAnyTitle(CannotOpenFileText(home.File(kCurrentWorkFile).string()), Buttons::OK, Answer::OK);
    prompt.ExpectMessage(kRetrieveErrorText, "", Buttons::OK, Answer::OK);
    // The failed reload costs two messages but not the report: the fill still ends as Shown, and
    // OpenFailed keeps the failure for the caller.
    EXPECT_EQ(FillResultsGrid(app, prompt, hooks, true), ResultsFill::Shown);
    EXPECT_EQ(app.fileio.OpenFailed, 1);
}

TEST_F(ResultsGridFill, FreshWindowStartsEmptyAndClearsShowHistory) {
    app.output.DispGrid.GrdOut.SetSize(4, 4);
    app.output.DispGrid.GrdOut.SetCell(3, 3, "left over");
    app.ShowHistory = 1;
    app.output.OutSpecLine = SpecLine("Engine Performance Est.");
    app.output.OutCnt = 33;
    // The last argument false stands for a newly opened window. A text display does not fill the
    // grid, so the 0 rows below come from the emptying itself; with true, as in
    // TextDisplayKeepsTheGridAndReloadsTheCurrentTest, the old rows stay.
    FillResultsGrid(app, prompt, hooks, false);
    EXPECT_EQ(app.output.DispGrid.GrdOut.Rows(), 0);
    EXPECT_EQ(app.ShowHistory, 0);
}

TEST_F(ResultsGridFill, TablesOfTheReshapedDisplays) {
    Build(SpecLine("Cyl-Cyl Flow, Int & Exh"));
    FillResultsGrid(app, prompt, hooks, false);
    // Column 4 headed by a cylinder and a row named Intake instead of Int #1 show that the
    // cylinder table was used and not the plain one.
    EXPECT_EQ(app.output.DispGrid.GrdOut.Cell(0, 4), "Cyl 1 CFM");
    EXPECT_EQ(app.output.DispGrid.GrdOut.Cell(1, 0), "Intake");
}

TEST_F(ResultsGridFill, BeginnerTipsComeOnceWithTheExampleMessage) {
    app.config.BeginnerLevel = 1;
    std::vector<int> tips;
    // The checks sit inside the hook because ChildFormUp is 1 only while the tip is up; it must be
    // back at 0 once FinishResultsGrid returns.
    hooks.ShowTip = [&](int tip) {
        tips.push_back(tip);
        EXPECT_EQ(app.ChildFormUp, 1);
        EXPECT_EQ(app.TipNumber, tip);
    };
    Build(SpecLine("Calculated Flow, Int & Exh"));
    FillResultsGrid(app, prompt, hooks, false);
    // Row 1's last column holding a number other than 0 is the port velocity (column 10: the test
    // records swirl, which has a column of its own).
    ASSERT_EQ(app.output.OutTable.Cell(10, 0), "Port Velocity");
    const std::string v = app.output.OutTable.Cell(10, 1);
    ASSERT_FALSE(v.empty());
    prompt.ExpectMessage(CR("For example, if you click on the " + v +
                            " currently displayed in the last column in the the Brake Tq row (top of output), you "
                            "would obtain a definition like:\n\n    Brake Tq  =  " + v + "  at  Port Velocity  RPM\n\n"
                            "Brake Tq in foot pounds at the flywheel as measured by an engine dynamometer.  p 34"),
                         "Beginner Level Help", Buttons::OK, Answer::OK);
    FinishResultsGrid(app, prompt, hooks);
    EXPECT_EQ(tips, (std::vector<int>{5, 7}));
    EXPECT_EQ(app.ChildFormUp, 0);
    // Tip 5 again while it is not marked shown; tip 7 only once a run.
    prompt.ExpectMessageAnyTitle(prompt.Shown().back().text, Buttons::OK, Answer::OK);
    FinishResultsGrid(app, prompt, hooks);
    EXPECT_EQ(tips, (std::vector<int>{5, 7, 5}));
    // With tip 5 marked as shown and tip 7 used up, the next call shows no tip and no message, and
    // the list stays at three.
    app.config.TipShown[5] = 1;
    FinishResultsGrid(app, prompt, hooks);
    EXPECT_EQ(tips.size(), 3u);
}

TEST_F(ResultsGridFill, TipFiveWithoutNumbersQuotesTheLabels) {
    app.config.BeginnerLevel = 1;
    // Marks tip 7 as already shown, so that only tip 5 and its message are left to test.
    app.output.Tip7Shown = 1;
    hooks.ShowTip = [](int) {};
    app.output.OutTable.Reset(120);
    app.output.OutTable.At(0, 0) = "Port";
    // Row 1 has no number in any column, so the search ends at column 0 and the message quotes the
    // row label and its heading in place of a value and a column name.
    app.output.OutTable.At(0, 1) = "Int #1";
    prompt.ExpectMessage(CR("For example, if you click on the Int #1 currently displayed in the last column in the "
                            "the Brake Tq row (top of output), you would obtain a definition like:\n\n    Brake Tq  =  "
                            "Int #1  at  Port  RPM\n\nBrake Tq in foot pounds at the flywheel as measured by an "
                            "engine dynamometer.  p 34"),
                         "Beginner Level Help", Buttons::OK, Answer::OK);
    FinishResultsGrid(app, prompt, hooks);
}

TEST_F(ResultsGridFill, NoTipWindowNoTips) {
    app.config.BeginnerLevel = 1;
    FinishResultsGrid(app, prompt, hooks);  // no box: the tip and its example belong together
    // Tip 7 is not counted as shown when there is no hook to show it, so it can still appear later
    // in the run.
    EXPECT_EQ(app.output.Tip7Shown, 0);
}

TEST_F(ResultsGridFill, HistoryFlagIsClearedOnlyWhileTheHistoryIsShown) {
    app.HistForGraph = 1;
    // ShowHistory is still 0 here, so touching the window must leave HistForGraph alone. Once it
    // is 1, both FinishResultsGrid and a touch clear the flag.
    ReportWindowTouched(app);
    EXPECT_EQ(app.HistForGraph, 1);
    app.ShowHistory = 1;
    FinishResultsGrid(app, prompt, hooks);
    EXPECT_EQ(app.HistForGraph, 0);
    app.HistForGraph = 1;
    ReportWindowTouched(app);
    EXPECT_EQ(app.HistForGraph, 0);
    // Loading the window is what ends the history display; the calls before it clear only
    // HistForGraph.
    ReportWindowLoaded(app);
    EXPECT_EQ(app.ShowHistory, 0);
}

TEST_F(ResultsGridFill, BackReloadsTheCurrentTest) {
    app.test.Spec(kSecHead, 24) = "changed by a comparison";
    ReportWindowBack(app, prompt, {});
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "H-1021");
    EXPECT_EQ(app.fileio.OpenFailed, 0);
    EXPECT_EQ(app.test.TestComments, "Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n");
}

TEST_F(ResultsGridFill, BackKeepsTheCommentsEditedMeanwhile) {
    // With this flag set, the three kept texts replace the comments that the reload reads from the
    // file. They have to be put back after the reload, or it would overwrite them.
    app.CommentsKept = 1;
    app.KeptTestCmnts = "new test note\r\n";
    app.KeptHeadCmnts = "new head note\r\n";
    app.KeptEngineCmnts = "";
    std::string shown;
    // This local FileHooks hides the fixture's hooks, which are of another type; ReportWindowBack
    // takes the file hooks, through which the restored test comments reach their window.
    FileHooks hooks;
    hooks.ShowTestComments = [&](const std::string& text) { shown = text; };
    ReportWindowBack(app, prompt, hooks);
    EXPECT_EQ(app.test.TestComments, "new test note\r\n");
    EXPECT_EQ(app.test.HeadComments, "new head note\r\n");
    EXPECT_EQ(app.test.EngineComments, "");
    EXPECT_EQ(shown, "new test note\r\n");
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "H-1021");  // the rest comes from the current-work file
}

}  // namespace
}  // namespace corvanta
