/*
 * Exercises how an entry in the main window's data grid is opened, checked, stored and
 * recalculated, and where the edit box goes next. The first tests drive the whole path through
 * Editor: a refresh builds the grid from the test tables, BeginCellEdit remembers the cell, and
 * CommitCellEdit writes the text to both the grid and the tables. The move tests use Nav, a grid
 * filled by hand, so that NextCell can be tried without a refresh. Grid columns count from 1 and
 * data columns from 0, so grid column 8 is data column 7.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/corrected_flow.h"
#include "mainwin/cell_edit.h"
#include "mainwin/main_screen.h"
#include "mainwin_fixture.h"
#include "model/data_columns.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"
#include "typed_test_fixture.h"

namespace corvanta {
namespace {

using testing::InstantDelay;
using testing::ScratchHome;
using testing::ScriptedPrompt;

// The typed test after a main screen refresh, as the cell editor finds it.
struct Editor {
    // Declared first and so destroyed last: the scratch directory is still there while the members
    // below, whose paths point into it, are torn down.
    ScratchHome home;
    AppState app;
    MainWinState mw;
    ScriptedPrompt prompt;
    InstantDelay delay;

    // The home, preferences and section tables are set before the typed test is put in, and the
    // refresh comes last so that it draws from all of them.
    explicit Editor(int cylinders = 1) {
        testing::PrepareState(app, home);
        testing::MakeTypedTest(app, cylinders);
        Refresh();
    }
    // Has to be called again after a test changes an option, a preference or the shown port,
    // because column titles, widths and modes are brought up to date here. The data columns are
    // settled before the tabs are drawn.
    void Refresh() {
        SetDataColumns(app.test, app.prefs);
        const RefreshGeometry geo{19200, 495, 13500, 6100, true};
        DrawTabs(app, mw, geo, "", prompt, delay, RefreshHooks{});
    }
    // Opens the box on (row, col), types text and ends the entry with move.
    CellCommit Type(int row, int col, const std::string& text, char move = 'R', int top_row = 1) {
        // CommitCellEdit is given neither the cell nor the move; it finds them in mw, so the box
        // must be opened and CellMove set before the commit. 'R' is Enter, 'U' and 'D' go up and
        // down, and 'X' stands for lost focus.
        BeginCellEdit(app, mw, row, col);
        mw.CellMove = move;
        return CommitCellEdit(app, mw, text, top_row, prompt);
    }
    // Opens the box without committing, for tests that look at the start result itself.
    CellEditStart BeginCellEditAt(int row, int col) { return BeginCellEdit(app, mw, row, col); }
    // Reads the port that is current at the time of the call, so a test that changes CurPort sees
    // the other port's data.
    std::string Data(int row, int data_col) const { return app.test.Cell(app.test.CurPort, row, data_col); }
};

TEST(CellEdit, TypedReadingsStoreRecalculateAndMarkTheTestChanged) {
    Editor e;
    ASSERT_EQ(".100", e.mw.GridCell(1, 1)) << "the refresh generated the lifts";
    // Both flags are cleared after the set-up, so the 1s checked at the end can only come from the
    // entries below.
    e.app.test.TestChanged = 0;
    e.app.AutoSavePending = 0;

    // A flow needs the range, the test pressure and the flow pressure; it is checked as empty
    // after the first of them and filled after the third.
    EXPECT_TRUE(e.Type(1, 3, "2").changed);
    EXPECT_EQ("", e.mw.GridCell(1, 8)) << "no flow before the pressures are in";
    e.Type(1, 4, "25");
    const CellCommit last = e.Type(1, 5, "50.0");
    EXPECT_TRUE(last.changed);
    EXPECT_EQ("50", last.box_text);
    EXPECT_EQ("50", e.Data(1, 4));
    EXPECT_EQ("50", e.mw.GridCell(1, 5));
    // 200 CFM x 50 % x sqrt(28 / 25) = 105.83, less the leakage of 1.
    EXPECT_EQ("104.8", e.mw.GridCell(1, 8));
    // The two columns differ by the leakage: 105.83 is stored as 105.8, while the grid takes off 1
    // and shows 104.83 as 104.8.
    EXPECT_EQ("105.8", e.Data(1, 7)) << "the flow column keeps the flow with the leakage";
    EXPECT_EQ(1, e.app.test.TestChanged);
    EXPECT_EQ(1, e.app.AutoSavePending);
    EXPECT_TRUE(e.prompt.Shown().empty());
}

// The leakage is set for port 3 alone, so a calculation that used another port's value would not
// arrive at 157.5. A test pressure of 28 makes the square root factor 1, which leaves 400 x 40 % =
// 160.
TEST(CellEdit, FlowColumnKeepsTheLeakageOfTheShownPort) {
    Editor e(2);
    e.app.test.PortLeak[3] = "2.5";
    e.app.test.CurPort = 3;
    e.Refresh();
    e.Type(2, 3, "3");
    e.Type(2, 4, "28");
    e.Type(2, 5, "40");
    // 400 x 40 % = 160 at the test pressure, less 2.5.
    EXPECT_EQ("157.5", e.mw.GridCell(2, 8));
    EXPECT_EQ("160.0", e.app.test.Cell(3, 2, 7));
    EXPECT_EQ("", e.app.test.Cell(0, 2, 7)) << "other ports untouched";
}

// An entry is normalised before it is checked, and the warning quotes the normalised value: 0.4 in
// the whole-number range column becomes 0, and 3.5 in the lift column is quoted as 3.500.
TEST(CellEdit, OutOfRangeEntryWarnsAndKeepsEverything) {
    struct Case {
        int col;
        std::string old_text;
        std::string typed;
        std::string warning;
    };
    const Case cases[] = {
        // The range column takes whole numbers up to the bench's 3 ranges.
        {3, "2", "12", "Range = 12.  Value must be between  1 and  3 ."},
        {3, "", "0.4", "Range = 0.  Value must be between  1 and  3 ."},
        // Letters read as 0, which is below the test pressure's minimum.
        {4, "25", "abc", "Test Pres \" = 0.  Value must be between  3 and  100 ."},
        {1, ".100", "3.5", "Lift \" = 3.500.  Value must be between  0 and  3 ."},
        {5, "", "-1", "Flow Pres % = -1.  Value must be between  0 and  105 ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new editor for each case, so that a value left by one case can't become the old text
        // of the next.
        Editor e;
        // The lift cell is left out because the refresh has already filled it with .100. Where the
        // old text is empty, this call empties an empty cell and changes nothing.
        if (c.col != 1) e.Type(1, c.col, c.old_text);
        e.app.test.TestChanged = 0;
        e.app.AutoSavePending = 0;
        const std::string data_before = e.Data(1, c.col - 1);
        // The expected message has to be queued before the entry, since the warning comes up
        // inside the commit.
        e.prompt.ExpectMessage(c.warning, "Warning", Buttons::OK, Answer::OK);
        const CellCommit out = e.Type(1, c.col, c.typed);
        EXPECT_TRUE(e.prompt.AllShown());
        EXPECT_EQ(Icon::Exclamation, e.prompt.Shown().back().icon);
        EXPECT_TRUE(out.refused);
        EXPECT_FALSE(out.moves) << "the box stays at its cell";
        EXPECT_EQ(c.old_text, out.box_text) << "the old text comes back";
        EXPECT_EQ(c.old_text, e.mw.GridCell(1, c.col));
        EXPECT_EQ(data_before, e.Data(1, c.col - 1));
        // A refusal leaves -1 here; the next BeginCellEdit sets it back to 0.
        EXPECT_EQ(-1, e.app.RangeWarned);
        EXPECT_EQ(0, e.app.test.TestChanged);
        EXPECT_EQ(0, e.app.AutoSavePending);
    }
}

// The same text can end differently by column: .5 stays .5 as a flow pressure but becomes .500 as
// a lift. Leading and trailing zeros go in the pressure column, so 045.50 is kept as 45.5.
TEST(CellEdit, EntriesAreNormalisedByColumn) {
    struct Case {
        int col;
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {3, "2.6", "3"},      // whole-number column: halves upward
        {3, "1.5", "2"},
        {3, "2.4", "2"},
        {5, "abc", "0"},      // no number: 0, within the flow pressure's limits
        {5, "045.50", "45.5"},
        {5, "0.5", ".5"},
        {1, ".5", ".500"},    // lift with LiftFmt
        {1, "0", ".000"},
        {2, ".25", ".250"},   // L/D with "##.000"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Editor e;
        const CellCommit out = e.Type(1, c.col, c.typed);
        EXPECT_FALSE(out.refused);
        // The box, the grid and the tables must all hold the normalised text, or a later entry
        // would be compared with a different form of the same value.
        EXPECT_EQ(c.stored, out.box_text);
        EXPECT_EQ(c.stored, e.mw.GridCell(1, c.col));
        EXPECT_EQ(c.stored, e.Data(1, c.col - 1));
    }
}

// Whichever of the two is typed, the other is worked out with the divisor 1.600: .5 / 1.6 = .3125,
// kept as .313, and .25 x 1.6 = .400.
TEST(CellEdit, LiftAndLDFollowEachOther) {
    Editor e;
    e.Type(2, 1, ".5");
    EXPECT_EQ(".500", e.Data(2, 0));
    EXPECT_EQ(".313", e.Data(2, 1)) << ".5 / 1.600";
    EXPECT_EQ(".313", e.mw.GridCell(2, 2));
    e.Type(3, 2, ".25");
    EXPECT_EQ(".400", e.Data(3, 0)) << ".25 x 1.600";
    EXPECT_EQ(".400", e.mw.GridCell(3, 1));

    // In set-pressure mode the lift column holds the set test pressure.
    Editor p;
    // The preference and the option are both set before the refresh, which gives the column its
    // other title.
    p.app.prefs.PrefValues[21] = 1;
    p.app.test.Spec(kSecTestOptions, 14) = "3";
    p.Refresh();
    EXPECT_EQ("Set Pres \"", p.app.test.ColTitle[1]);
    // 12.5 is above the lift's limit of 3 and has no third decimal, so this result shows that
    // neither the limits nor the format of a lift apply in this mode.
    EXPECT_EQ("12.5", p.Type(1, 1, "12.50").box_text);
}

TEST(CellEdit, EmptyingACellClearsAndRecalculates) {
    Editor e;
    e.Type(1, 3, "2");
    e.Type(1, 4, "28");
    e.Type(1, 5, "50");
    // 200 x 50 % x sqrt(28 / 28) = 100, less the leakage of 1.
    ASSERT_EQ("99.0", e.mw.GridCell(1, 8));
    e.app.test.TestChanged = 0;
    e.app.AutoSavePending = 0;

    // Empty text is not read as 0: a 0 would fall below the minimum of 3 for the test pressure and
    // be refused.
    const CellCommit cleared = e.Type(1, 4, "");
    EXPECT_TRUE(cleared.changed);
    EXPECT_EQ("", e.mw.GridCell(1, 4));
    EXPECT_EQ("", e.Data(1, 3));
    EXPECT_EQ("", e.mw.GridCell(1, 8)) << "-999: no flow";
    EXPECT_EQ("", e.Data(1, 7));
    EXPECT_EQ(1, e.app.test.TestChanged);

    e.app.test.TestChanged = 0;
    e.app.AutoSavePending = 0;
    const CellCommit again = e.Type(1, 4, "");
    EXPECT_FALSE(again.changed) << "emptying an empty cell changes nothing";
    EXPECT_EQ(0, e.app.test.TestChanged);
    EXPECT_EQ(0, e.app.AutoSavePending);
}

// The comparison is made after normalising, so 2.2 counts as the 2 already in the cell. The move
// is still worked out, otherwise Enter on an unchanged cell would leave the box where it is.
TEST(CellEdit, ReenteringTheSameValueStoresNothingButMoves) {
    Editor e;
    e.Type(1, 3, "2");
    e.app.test.TestChanged = 0;
    e.app.AutoSavePending = 0;
    // The graph's revision serves as the witness for a redraw: it has to be the same after the
    // commit.
    const int revision = e.mw.MainGraph.revision;
    const CellCommit out = e.Type(1, 3, "2.2");  // rounds to the same "2"
    EXPECT_FALSE(out.changed);
    EXPECT_TRUE(out.moves);
    EXPECT_EQ(4, out.move.col);
    EXPECT_EQ(0, e.app.test.TestChanged);
    EXPECT_EQ(0, e.app.AutoSavePending);
    EXPECT_EQ(revision, e.mw.MainGraph.revision) << "no recalculation, no redraw";
}

TEST(CellEdit, LostFocusStoresWithoutMoving) {
    Editor e;
    const CellCommit out = e.Type(1, 3, "1", 'X');
    EXPECT_TRUE(out.changed);
    EXPECT_FALSE(out.moves);
}

// With typed flows the stored number is itself the input. If each recalculation added the leakage
// of 3 to it, 123.45 would turn into 126.45 and then climb further.
TEST(CellEdit, TypedFlowsDoNotGrowByTheLeakage) {
    Editor e;
    e.app.test.Spec(kSecTestOptions, 6) = "1";
    e.Refresh();
    EXPECT_EQ("0", e.app.test.PortLeak[0]) << "flows typed in directly have no leakage";
    // Set after the refresh, because the refresh leaves the leakage at 0 for this option.
    e.app.test.PortLeak[0] = "3";  // whatever an older file held
    for (int i = 0; i < 3; ++i) {
        e.Type(1, 8, "123.45");
        // The range goes 1, 2, 1, so it differs from the cell's content on each pass; an equal
        // value would store nothing and skip the recalculation under test.
        e.Type(1, 3, std::to_string(1 + i % 2));  // any other commit of the row recalculates it
    }
    // The tables keep both decimals while the grid shows one, so 123.45 appears as 123.5.
    EXPECT_EQ("123.45", e.Data(1, 7)) << "the typed flow stays as typed";
    EXPECT_EQ("123.5", e.mw.GridCell(1, 8));
}

TEST(CellEdit, PicturePathIsStoredAsTypedWithoutARangeCheck) {
    Editor e;
    // The refresh turns this option into PictureMode, which makes grid column 22 take a file path
    // instead of a number.
    e.app.test.Spec(kSecTestOptions, 18) = "4";
    e.Refresh();
    ASSERT_EQ(1, e.app.test.PictureMode);
    const std::string path = "1000 heads/port 2.jpg";  // begins with a number above the probe limit
    const CellCommit out = e.Type(2, 22, path, 'X');
    EXPECT_FALSE(out.refused);
    EXPECT_EQ(path, e.Data(2, 21));
    EXPECT_TRUE(e.prompt.Shown().empty());
}

// A positive limit has a blank where the sign would be, hence two spaces before 10000 but one
// before -10000. The extra .001 of a whole-number maximum is dropped from the text, and .5 is
// written without a leading zero.
TEST(GridRangeWarningText, LimitsInTheSignBlankFormWholeNumberMaximaWithoutTheirMark) {
    EXPECT_EQ("Swirl = 20000.  Value must be between -10000 and  10000 .",
              GridRangeWarningText("Swirl", "20000", -10000, 10000.001));
    EXPECT_EQ("Test Temp = 200.  Value must be between  30 and  170 .",
              GridRangeWarningText("Test Temp", "200", 30, 170.001));
    EXPECT_EQ("L/D = 3.000.  Value must be between  0 and  2 .", GridRangeWarningText("L/D", "3.000", 0, 2));
    EXPECT_EQ("Tumble = 1.  Value must be between  .5 and  .75 .", GridRangeWarningText("Tumble", "1", 0.5, 0.75));
}

// ---- the way the box moves ----------------------------------------------------------------

// A grid state for the move rules: every column shown up to last, rows with lifts .1 .. .n.
struct Nav {
    AppState app;
    MainWinState mw;
    // Sets by hand what the move rules read. Rows and columns are addressed from 1, so the text
    // has one row more than there are points, and 38 columns to reach number 37. A hidden column
    // has width 1, not 0.
    explicit Nav(int rows, int last, int flows_option = 0) {
        InitSpecMenuTables(app.test);
        app.test.NumPoints = rows;
        app.test.Spec(kSecTestOptions, 6) = std::to_string(flows_option);
        mw.GridText.assign(rows + 1, std::vector<std::string>(38));
        // Row r gets lift r / 10, so row 3 holds .300; the probe tests rely on this to match
        // survey lifts to rows.
        for (int r = 1; r <= rows; ++r) mw.GridText[r][1] = Format(r / 10.0, "##.000");
        for (int c = 0; c <= 37; ++c) mw.GridColWidth[c] = c <= last ? 500 : 1;
        mw.LastShownColumn = last;
        mw.GridRowsShown = 9;
    }
    CellMoveResult Move(int r, int c, char m, int top = 1) const { return NextCell(app, mw, r, c, m, top); }
};

// Columns 9 and 11 are passed over under every option tried here, even option 2, where a click may
// still edit them. Column 8 is a stop for option 1 only, where the flow is typed in.
TEST(NextCell, EnterSkipsTheReadOnlyColumnsByFlowOption) {
    struct Case {
        int flows;
        int from;
        int to;
    };
    const Case cases[] = {
        {0, 7, 10}, {0, 8, 10}, {0, 10, 12}, {0, 1, 2}, {2, 7, 10}, {2, 10, 12},
        {1, 7, 8},  {1, 8, 10}, {1, 10, 12}, {3, 7, 10},
    };
    for (const Case& c : cases) {
        Nav n(10, 13, c.flows);
        const CellMoveResult m = n.Move(4, c.from, 'R');
        EXPECT_EQ(4, m.row) << "option " << c.flows << " from " << c.from;
        EXPECT_EQ(c.to, m.col) << "option " << c.flows << " from " << c.from;
        EXPECT_FALSE(m.beep);
        EXPECT_FALSE(m.to_first_col);
    }
}

TEST(NextCell, EnterPassesHiddenColumnsAndWrapsAtTheEndOfTheRow) {
    Nav n(10, 13);
    n.mw.GridColWidth[12] = 1;
    EXPECT_EQ(13, n.Move(2, 10, 'R').col) << "11 read-only, 12 hidden";
    // From 5 the search passes 6 and 7 as hidden and 8 and 9 as read-only, and so lands on 10.
    n.mw.GridColWidth[6] = 1;
    n.mw.GridColWidth[7] = 1;
    EXPECT_EQ(10, n.Move(2, 5, 'R').col);

    // Column 13 is the last one shown, so Enter goes to column 1 of the next row, with a beep and
    // to_first_col set; a move within the row sets neither.
    const CellMoveResult end = n.Move(2, 13, 'R');
    EXPECT_EQ(3, end.row);
    EXPECT_EQ(1, end.col);
    EXPECT_TRUE(end.to_first_col);
    EXPECT_TRUE(end.beep);
    const CellMoveResult last = n.Move(10, 13, 'R');
    EXPECT_EQ(1, last.row) << "from the last row back to row 1";
    EXPECT_EQ(1, last.col);
}

// The beep comes with each up or down move, not only with the two that wrap.
TEST(NextCell, UpAndDownWrapAndBeep) {
    Nav n(10, 13);
    const struct {
        int from;
        char move;
        int to;
    } cases[] = {{1, 'U', 10}, {10, 'D', 1}, {4, 'U', 3}, {4, 'D', 5}};
    for (const auto& c : cases) {
        const CellMoveResult m = n.Move(c.from, 5, c.move);
        EXPECT_EQ(c.to, m.row) << c.move << " from " << c.from;
        EXPECT_EQ(5, m.col);
        EXPECT_TRUE(m.beep);
    }
}

// Going down past the view, the top becomes the new row less 9: 11 gives 2 and 20 gives 11. Going
// up past it, the top becomes one row above the new row, so row 4 gives 3, but row 1 is held at 1
// instead of 0.
TEST(NextCell, TheGridScrollsToKeepTheNewRowInView) {
    Nav n(20, 13);
    EXPECT_EQ(2, n.Move(10, 1, 'D', 1).top_row) << "row 11 is more than 9 rows below the top";
    EXPECT_EQ(11, n.Move(1, 1, 'U', 1).top_row) << "the wrap to row 20";
    EXPECT_EQ(3, n.Move(5, 1, 'U', 5).top_row) << "row 4 above the top row 5";
    EXPECT_EQ(1, n.Move(2, 1, 'U', 2).top_row) << "never above row 1";
    EXPECT_EQ(4, n.Move(5, 1, 'D', 4).top_row) << "a row in view keeps the scroll";
    EXPECT_EQ(1, n.Move(20, 1, 'D', 11).top_row);
}

TEST(NextCell, ClosedProbeCellsArePassedOver) {
    // Probe readings at lifts .300 and .500 (choice 2 takes both survey lifts).
    Nav n(6, 30);
    // The survey lifts .300 and .5 match rows 3 and 5, so these are the only open rows among the
    // six.
    n.app.test.Spec(kSecTestOptions, 18) = "2";
    n.app.test.Spec(kSecTestOptions, 20) = ".300";
    n.app.test.Spec(kSecTestOptions, 21) = ".5";
    EXPECT_EQ(5, n.Move(3, 22, 'D').row);
    EXPECT_EQ(3, n.Move(5, 22, 'D').row) << "6, 1 and 2 are closed";
    // Upwards the search passes 2, 1 and 6 before it finds row 5.
    EXPECT_EQ(5, n.Move(3, 22, 'U').row);

    // Enter from column 21 into a closed probe cell goes on to the next row's column 1.
    const CellMoveResult closed = n.Move(2, 21, 'R');
    EXPECT_EQ(3, closed.row);
    EXPECT_EQ(1, closed.col);
    EXPECT_EQ(23, n.Move(3, 22, 'R').col);
    // Column 1 of row 4 is a fair target although the row's probe cells are closed, since the
    // closing applies to the probe columns alone.
    const CellMoveResult end = n.Move(3, 30, 'R');
    EXPECT_EQ(4, end.row);
    EXPECT_EQ(1, end.col);

    // Choice 1 takes only the first survey lift: a column without another open row stays put.
    n.app.test.Spec(kSecTestOptions, 18) = "1";
    // The search goes once round the rows and comes back to where it began, so it ends even when
    // no other row is open.
    EXPECT_EQ(3, n.Move(3, 22, 'D').row);
}

// Choice 1 opens the rows at the first survey lift and choice 2 those at either lift, which is why
// row 5 is closed under 1 and open under 2. Choices 3, 4 and 6 open rows that match no survey
// lift, choice 0 opens none, and column 21 lies before the first probe column.
TEST(ProbeCellOpen, ByProbeChoiceAndSurveyLifts) {
    Nav n(6, 30);
    TestTables& t = n.app.test;
    t.Spec(kSecTestOptions, 20) = ".300";
    t.Spec(kSecTestOptions, 21) = ".502";
    n.mw.GridText[4][1] = ".302";   // within 0.003 of .300
    // The second survey lift is .502, so .503 is off by .001 and still matches.
    n.mw.GridText[5][1] = ".503";
    const struct {
        const char* choice;
        int row;
        int col;
        int open;
    } cases[] = {
        {"1", 3, 21, 0}, {"1", 3, 22, 1}, {"1", 4, 22, 1}, {"1", 2, 22, 0}, {"1", 5, 22, 0},
        {"2", 5, 30, 1}, {"5", 5, 22, 1}, {"0", 3, 22, 0}, {"3", 1, 22, 1}, {"4", 1, 22, 1},
        {"6", 2, 37, 1},
    };
    for (const auto& c : cases) {
        t.Spec(kSecTestOptions, 18) = c.choice;
        EXPECT_EQ(c.open, ProbeCellOpen(t, n.mw, c.row, c.col)) << "choice " << c.choice << " row " << c.row;
    }
    // With lift pattern 2 the rows are found by their L/D.
    t.Spec(kSecTestOptions, 18) = "1";
    // Row 2 has lift .200 but now an L/D of .300, so it opens, while row 3 closes although its
    // lift is .300.
    t.Spec(kSecTestOptions, 14) = "2";
    n.mw.GridText[2][2] = ".300";
    EXPECT_EQ(1, ProbeCellOpen(t, n.mw, 2, 22));
    EXPECT_EQ(0, ProbeCellOpen(t, n.mw, 3, 22));
}

// This is the rule for clicks and is looser than the one for Enter: under option 2 only column 8
// is barred.
TEST(GridClick, ReadOnlyCellsByFlowOption) {
    struct Case {
        const char* flows;
        std::vector<int> read_only;
    };
    const Case cases[] = {{"1", {9, 11}}, {"2", {8}}, {"0", {8, 9, 11}}, {"3", {8, 9, 11}}};
    for (const Case& c : cases) {
        TestTables t;
        InitSpecMenuTables(t);
        t.Spec(kSecTestOptions, 6) = c.flows;
        std::vector<int> got;
        for (int col = 1; col <= 37; ++col)
            if (IsReadOnlyColumn(t, col)) got.push_back(col);
        EXPECT_EQ(c.read_only, got) << "option " << c.flows;
    }
}

// With both coordinates inside their limits the row area 2 wins over the column area 3. Beyond
// both limits the first argument is handed back, whatever it was.
TEST(GridClick, MouseDownAreaAndWhatTheClickOpens) {
    EXPECT_EQ(2, GridMouseDownArea(0, 400, 100, 500, 450));
    EXPECT_EQ(3, GridMouseDownArea(0, 600, 100, 500, 450));
    EXPECT_EQ(1, GridMouseDownArea(1, 600, 500, 500, 450)) << "a data cell leaves the area as it was";
    EXPECT_EQ(4, GridMouseDownArea(4, 600, 500, 500, 450));

    TestTables t;
    InitSpecMenuTables(t);
    MainWinState mw;
    ScriptedPrompt prompt;
    // Areas 0 and 1 both stand for the data cells, where a click edits unless the column is
    // read-only.
    mw.GridClickArea = 0;
    EXPECT_EQ(GridClick::EditCell, GridClickAction(t, mw, 3, prompt));
    EXPECT_EQ(GridClick::Nothing, GridClickAction(t, mw, 8, prompt));
    mw.GridClickArea = 1;
    EXPECT_EQ(GridClick::EditCell, GridClickAction(t, mw, 22, prompt));
    mw.GridClickArea = 2;
    EXPECT_EQ(GridClick::RowPopup, GridClickAction(t, mw, 8, prompt));
    mw.GridClickArea = 3;
    EXPECT_EQ(GridClick::ColumnPopup, GridClickAction(t, mw, 5, prompt));
    EXPECT_EQ(3, mw.GridClickArea);
    // The area is still 3 from the click before; on column 2 the call itself turns it into 4.
    EXPECT_EQ(GridClick::ColumnPopup, GridClickAction(t, mw, 2, prompt));
    EXPECT_EQ(4, mw.GridClickArea) << "the lift and L/D titles open the lift mode";
    for (int col : {8, 22, 37}) {
        // Set again on each turn, because a refused click puts the area back to 0.
        mw.GridClickArea = 3;
        prompt.ExpectMessage("Editting of this column is not allowed.", "", Buttons::OK, Answer::OK);
        EXPECT_EQ(GridClick::Refused, GridClickAction(t, mw, col, prompt)) << col;
        EXPECT_EQ(0, mw.GridClickArea);
    }
    EXPECT_TRUE(prompt.AllShown());
}

// Positions count from the first column of their group, so 22 is probe position 1 and 30 is
// position 9. Pitot choices 0 and 1 describe a velocity, 2 and 3 a pressure that is converted
// later. Column 8 has no help text of its own and gets the bare prefix.
TEST(CellHelp, TextsByColumn) {
    AppState app;
    InitSpecMenuTables(app.test);
    MainWinState mw;
    mw.ColHelp[4] = "Pressure measured";
    struct Case {
        int col;
        bool metric;
        const char* pitot;
        std::string help;
    };
    const Case cases[] = {
        {4, false, "0", "Help:  Pressure measured"},
        {8, false, "0", "Help:  "},
        {15, false, "0", "Help:  Tumble reading for position # 2"},
        {22, false, "1", "Help:  Pitot tube port velocity reading for position  1 in Feet/Sec"},
        {30, true, "0", "Help:  Pitot tube port velocity reading for position  9 in Meters/Sec"},
        {23, false, "2",
         "Help:  Pitot tube port velocity reading for position  2 in  measured pitot tube pressure, inches of water.  "
         "This is converted to Feet/Sec for reports or graphs."},
        {22, true, "3",
         "Help:  Pitot tube port velocity reading for position  1 in  measured pitot tube pressure, centimeters of "
         "water.  This is converted to Meters/Sec for reports or graphs."},
    };
    for (const Case& c : cases) {
        app.prefs.PrefValues[18] = c.metric ? 1 : 0;
        app.test.Spec(kSecTestOptions, 19) = c.pitot;
        // Cleared on each turn, so the 1 below must come from this call.
        mw.CellHelpShown = 0;
        EXPECT_EQ(c.help, ShowCellHelp(app, mw, 1, c.col)) << c.col;
        EXPECT_EQ(1, mw.CellHelpShown);
    }
}

TEST(BeginCellEdit, OpensTheBoxRemembersTheCellAndSetsTheSidePanel) {
    Editor e;
    e.app.test.Spec(kSecTestOptions, 18) = "1";
    e.app.test.Spec(kSecTestOptions, 20) = ".300";
    // Probe column 22 is at its full width only after the refresh has seen the probe choice.
    e.Refresh();
    ASSERT_EQ(500, e.mw.GridColWidth[22]);

    // An ordinary cell: the graph stays.
    e.app.RangeWarned = -1;
    // Opening a box also clears the mark of an earlier range warning, set to -1 just above.
    const CellEditStart a = e.BeginCellEditAt(2, 4);
    ASSERT_TRUE(a.open);
    EXPECT_TRUE(a.box_shown);
    EXPECT_EQ(0, e.app.RangeWarned);
    EXPECT_EQ(2, e.mw.EditRow);
    EXPECT_EQ(4, e.mw.EditCol);
    EXPECT_TRUE(a.panel.show_graph);
    EXPECT_EQ(1, e.mw.CellHelpShown);

    // A closed probe cell: nothing happens.
    e.mw.EditRow = 0;
    EXPECT_FALSE(e.BeginCellEditAt(2, 22).open);
    EXPECT_EQ(0, e.mw.EditRow);

    // The open probe cell of row 3 (lift .300) on the rectangular intake port.
    e.app.test.Cell(0, 3, 21) = "41";
    // The reading was put into the tables directly, and the box takes its text from the grid, so
    // the grid must be redrawn first.
    e.Refresh();
    const CellEditStart p = e.BeginCellEditAt(3, 22);
    ASSERT_TRUE(p.open);
    EXPECT_EQ("41", p.text);
    EXPECT_EQ("41", e.mw.EntryOldText);
    EXPECT_FALSE(p.panel.show_graph);
    // Labels count from 0, so column 22 has label 0 and column 23 label 1.
    EXPECT_EQ(0, p.panel.highlight_label);
    EXPECT_EQ("Port Postions  .300\"", p.panel.panel_title);
    EXPECT_FALSE(p.panel.draw_round_port);
    EXPECT_EQ(22, e.mw.LastProbeCol);

    // The next probe cell takes the highlight from the last one; the map gives way to the layout.
    e.mw.VelMapShown = 1;
    // LastProbeCol still holds 22 from the cell before, which is how label 0 is found and released
    // here.
    const CellEditStart q = e.BeginCellEditAt(3, 23);
    EXPECT_TRUE(q.panel.restore_layout);
    EXPECT_EQ(0, e.mw.VelMapShown);
    EXPECT_EQ(1, q.panel.highlight_label);
    EXPECT_EQ(0, q.panel.unhighlight_label);
    // Leaving the probe columns releases the last label without lighting another, and brings the
    // graph back.
    const CellEditStart back = e.BeginCellEditAt(3, 5);
    EXPECT_EQ(1, back.panel.unhighlight_label);
    EXPECT_TRUE(back.panel.show_graph);
}

TEST(BeginCellEdit, RoundPortHiddenColumnAndOrificeRange) {
    Editor e;
    // Row 2 matches no survey lift and would be closed under choice 1.
    e.app.test.Spec(kSecTestOptions, 18) = "6";  // sixteen probes, every row open
    e.app.test.CurPort = 1;
    e.Refresh();
    ASSERT_EQ(1, e.app.test.IntExh);
    const CellEditStart p = e.BeginCellEditAt(2, 22);
    EXPECT_TRUE(p.panel.draw_round_port) << "head spec 15 is 0: a round exhaust port";

    // A hidden column keeps the box hidden but the cell is remembered.
    e.mw.EntryOldText = "kept";
    const CellEditStart hidden = e.BeginCellEditAt(2, 7);
    EXPECT_TRUE(hidden.open);
    EXPECT_FALSE(hidden.box_shown);
    // The old text belongs to the box, so it is left alone while the box stays hidden, though the
    // column is recorded.
    EXPECT_EQ("kept", e.mw.EntryOldText);
    EXPECT_EQ(7, e.mw.EditCol);

    // Written straight into the grid, because a commit would round 2.5 up to 3 and the half would
    // never reach BeginCellEdit.
    e.mw.SetGridCell(2, 3, "2.5");
    EXPECT_EQ(2, e.BeginCellEditAt(2, 3).range) << "rounded half to even";
    e.mw.SetGridCell(2, 3, "3");
    EXPECT_EQ(3, e.BeginCellEditAt(2, 3).range);
}

// The step wraps after row 7 even when the grid has more rows, and a start beyond 7 also goes to
// 1. With five rows, the step from 5 to 6 is refused and the row stays at 5.
TEST(NextStepRow, StepsThroughRowsOneToSeven) {
    EXPECT_EQ(4, NextStepRow(3, 10));
    EXPECT_EQ(1, NextStepRow(7, 10));
    EXPECT_EQ(1, NextStepRow(10, 12));
    EXPECT_EQ(5, NextStepRow(5, 5)) << "the grid refuses a row beyond the last";
}

}  // namespace
}  // namespace corvanta
