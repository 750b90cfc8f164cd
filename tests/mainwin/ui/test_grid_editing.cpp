/*
 * Drives the main window through simulated clicks and key presses and checks that the grid, the
 * entry box, the popups, the leakage and comment boxes and the side panel agree with the test data
 * behind them. A test builds a MainRig, starts it with a typed test or a stored file, acts on
 * widgets, then compares the displayed text with rig.state.test. Grid rows and columns count from
 * 1 beside the titles, while the data column is one less than the grid column, so grid column 8 is
 * data column 7. Expected messages are queued before the action that raises them, and AllShown
 * afterwards proves that they came. Change flags are set to 0 after the setup, so that a later 1
 * comes from the action under test.
 */
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mainwin/ui/frmDispCmnts.h"
#include "mainwin/ui/frmEdit.h"
#include "mainwin/ui/main_rig.h"
#include "mainwin/ui/main_widgets.h"
#include "platform/colour_table.h"
#include "support/box_answerer.h"
#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

using testing::MainRig;

// The corrected flow of a typed point, worked out by hand: the range's full-scale flow times the
// flow pressure in percent, corrected from the measured to the 28" test pressure, less the 1 CFM
// leakage of the port.
std::string HandFlow(double range_flow, double test_pres, double percent) {
    // Range flow 100 at 28" and 40 percent gives 100 * .40 * 1 - 1 = 39.0. Range flow 200 at 25"
    // and 50 percent gives 100 * sqrt(28 / 25) - 1 = 104.8. The result is text with one decimal,
    // so it can be compared directly with the grid cell.
    return Format(range_flow * percent / 100.0 * std::sqrt(28.0 / test_pres) - 1.0, "#####.0");
}

// One grid row of input. The three strings are typed as they stand into columns 3, 4 and 5;
// range_flow is never typed, it is the full-scale flow that HandFlow needs for the chosen range.
struct TypedRow {
    const char* range;
    const char* test_pres;
    const char* percent;
    double range_flow;
};

// The rows cover all three ranges, with full-scale flows 100, 200 and 400, and test pressures at
// and below 28", so both the uncorrected and the corrected case occur. Row 5, for instance, gives
// 400 * .52 * sqrt(28 / 26.5) - 1 = 212.8.
const TypedRow kRows[5] = {
    {"1", "28", "40", 100}, {"2", "25", "50", 200}, {"2", "28", "75", 200}, {"3", "27", "45", 400}, {"3", "26.5", "52", 400},
};

// Walks the entry box through five rows by Enter alone after the first click, so every ASSERT on
// BoxCell also guards the next entry: a wrong jump would put the following text in the wrong cell.
TEST(GridTyping, AFivePointTestTypedThroughTheGrid) {
    MainRig rig;
    rig.StartTyped();
    // Six rows are the title row 0 and five points.
    ASSERT_EQ(6, rig.Grid1()->Rows());
    ASSERT_EQ(".100", rig.Cell(1, 1)) << "the lifts were generated";
    rig.state.test.TestChanged = 0;
    rig.state.AutoSavePending = 0;

    rig.ClickCell(1, 3);
    ASSERT_TRUE(rig.Text3()->isVisible());
    EXPECT_EQ((std::pair{1, 3}), rig.BoxCell());
    EXPECT_EQ(QString("Help:  Range setting of the flow bench for this row of data."),
              rig.Find<QLabel>("Label3")->text());

    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const TypedRow& t = kRows[row - 1];
        // From row 2 on, the box is here because of the two empty entries that end the previous
        // pass, not because of a click.
        ASSERT_EQ((std::pair{row, 3}), rig.BoxCell());
        if (row == 3) {
            // A range the bench does not have: refused, the box keeps its cell and its old text.
            rig.prompt.ExpectMessage("Range = 7.  Value must be between  1 and  3 .", "Warning", Buttons::OK,
                                     Answer::OK);
            // The message has to be expected before Type, since the entry is checked as it is
            // committed. The later Type(t.range) then shows that a refused entry leaves the box
            // usable.
            rig.Type("7");
            EXPECT_TRUE(rig.prompt.AllShown());
            EXPECT_EQ((std::pair{3, 3}), rig.BoxCell());
            EXPECT_TRUE(rig.Text3()->isVisible());
            EXPECT_EQ(QString(""), rig.Text3()->text());
            // Port 0, point 3, data column 2, which is grid column 3: the refused 7 did not reach
            // the data either.
            EXPECT_EQ("", rig.state.test.Cell(0, 3, 2));
        }
        rig.Type(t.range);
        ASSERT_EQ((std::pair{row, 4}), rig.BoxCell());
        rig.Type(t.test_pres);
        ASSERT_EQ((std::pair{row, 5}), rig.BoxCell());
        rig.Type(t.percent);
        // The row is complete: the corrected flow shows, the flow column keeps it with the leakage.
        EXPECT_EQ(HandFlow(t.range_flow, Val(t.test_pres), Val(t.percent)), rig.Cell(row, 8));
        // The grid shows the flow less the leakage of 1, and the data holds it before that is
        // taken off. Row 1 shows 39.0 and stores 40.0.
        EXPECT_EQ(Format(Val(rig.Cell(row, 8)) + 1.0, "#####.0"), rig.state.test.Cell(0, row, 7));
        EXPECT_EQ(t.percent, rig.state.test.Cell(0, row, 4));
        // Enter passed the hidden temperature columns and the read-only flow: column 1 of the next row.
        const int next = row == 5 ? 1 : row + 1;
        ASSERT_EQ((std::pair{next, 1}), rig.BoxCell());
        EXPECT_EQ(rig.Grid1()->TextMatrix(next, 1), rig.Text3()->text());
        // An empty Type presses Enter without changing the text. The two calls move from column 1
        // over column 2 to column 3, where the next pass of the loop expects the box.
        rig.Type("");  // the lift stays
        rig.Type("");  // the L/D stays
    }
    EXPECT_EQ(1, rig.state.test.TestChanged);
    EXPECT_EQ(1, rig.state.AutoSavePending);

    // The graph shows the shown port's five points from the highest lift down.
    const MainGraphState& g = rig.window->Graph1()->Graph();
    ASSERT_FALSE(g.series.empty());
    const MainGraphSeries& s = g.series.back();
    // Rows 1 to 5 have lifts .100 to .500, so points[0] belongs to row 5 and points[4] to row 1.
    // The y values must equal the displayed one-decimal text, so the graph has to plot the rounded
    // flows.
    ASSERT_EQ(5u, s.points.size());
    EXPECT_DOUBLE_EQ(.5, s.points[0].x);
    EXPECT_DOUBLE_EQ(Val(rig.Cell(5, 8)), s.points[0].y);
    EXPECT_DOUBLE_EQ(.1, s.points[4].x);
    EXPECT_DOUBLE_EQ(Val(rig.Cell(1, 8)), s.points[4].y);

    // The changes are in the test: Exit asks to save them.
    rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
    // Cancel at the save question stops the exit, which is why mnuFilExit_Click returns false
    // although the first question was answered with Yes.
    rig.prompt.ExpectMessage("Do you want to save your changes to Typed", "Save Changes ?", Buttons::YesNoCancel,
                             Answer::Cancel);
    EXPECT_FALSE(rig.window->mnuFilExit_Click());
    EXPECT_TRUE(rig.prompt.AllShown());
}

// Checks that Up and Down commit the entry just as Enter does but stay in the column, and that
// lift and L/D are recalculated from each other in both directions.
TEST(GridTyping, UpAndDownWrapAndTheLiftKeepsItsLD) {
    MainRig rig;
    rig.StartTyped();
    rig.ClickCell(1, 1);
    rig.Type(".05", Qt::Key_Up);
    EXPECT_EQ(".050", rig.Cell(1, 1));
    EXPECT_EQ(".031", rig.Cell(1, 2)) << ".05 / 1.600";
    EXPECT_EQ((std::pair{5, 1}), rig.BoxCell()) << "Up from row 1 goes to the last row";
    rig.Type("", Qt::Key_Down);
    EXPECT_EQ((std::pair{1, 1}), rig.BoxCell()) << "Down from the last row goes to row 1";
    rig.Type("", Qt::Key_Down);
    EXPECT_EQ((std::pair{2, 1}), rig.BoxCell());
    EXPECT_EQ(2, rig.Grid1()->Row());

    // The L/D column computes the lift.
    rig.ClickCell(3, 2);
    // The same 1.600 is used the other way round: .25 * 1.600 = .400, written to the lift in both
    // grid and data.
    rig.Type(".25");
    EXPECT_EQ(".400", rig.Cell(3, 1));
    EXPECT_EQ(".400", rig.state.test.Cell(0, 3, 0));
}

// Esc in the entry box gives the entry up: the cell keeps its old text, the box goes, and a later
// Enter commits nothing. A cell emptied in the box and a new value in an empty cell alike.
TEST(GridTyping, EscGivesTheEntryUp) {
    // The three cases are a changed lift, an emptied lift and a new range in an empty cell. Row
    // and column are grid positions, so the matching data column is col - 1.
    struct Case {
        int row, col;
        const char* typed;  // what replaces the box's text before Esc
    };
    for (const Case c : {Case{1, 1, ".3"}, Case{2, 1, ""}, Case{1, 3, "2"}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // A new rig for each case, so that no entry, focus or flag of one case reaches the next.
        MainRig rig;
        rig.StartTyped();
        rig.state.test.TestChanged = 0;
        rig.state.AutoSavePending = 0;
        // Displayed and stored text are remembered separately because they need not be equal, and
        // Esc must leave both alone.
        const std::string old_cell = rig.Cell(c.row, c.col);
        const std::string old_data = rig.state.test.Cell(0, c.row, c.col - 1);
        rig.ClickCell(c.row, c.col);
        ASSERT_TRUE(rig.Text3()->isVisible());
        rig.Text3()->selectAll();
        // Select all and Delete empty the box first, so an empty typed string really tests an
        // emptied cell and the other cases start from nothing.
        QTest::keyClick(rig.Text3(), Qt::Key_Delete);
        if (*c.typed) QTest::keyClicks(rig.Text3(), c.typed);
        QTest::keyClick(rig.Text3(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(rig.Text3()->isVisible()) << "Esc ends the entry";
        EXPECT_EQ(QString::fromStdString(old_cell), rig.Text3()->text()) << "the box holds the old text again";
        EXPECT_EQ(old_cell, rig.Cell(c.row, c.col));
        EXPECT_EQ(old_data, rig.state.test.Cell(0, c.row, c.col - 1));
        EXPECT_EQ(0, rig.state.test.TestChanged);

        // The next Enter, wherever the focus went, commits nothing.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(nullptr, focus);
        QTest::keyClick(focus, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(old_cell, rig.Cell(c.row, c.col));
        EXPECT_EQ(old_data, rig.state.test.Cell(0, c.row, c.col - 1));
        EXPECT_EQ(0, rig.state.test.TestChanged);
        // A new click edits the cell from its stored text.
        rig.ClickCell(c.row, c.col);
        ASSERT_TRUE(rig.Text3()->isVisible());
        EXPECT_EQ(QString::fromStdString(old_cell), rig.Text3()->text());
        EXPECT_TRUE(rig.prompt.AllShown());
    }
}

// Covers the cells the entry box must not open on: the calculated flow, and probe cells in rows
// whose lift takes no probe reading. Enter, Up and Down have to pass over those closed cells too.
TEST(GridTyping, ReadOnlyCellsAndClosedProbeCellsDoNotOpen) {
    MainRig rig;
    rig.StartTyped();
    rig.ClickCell(2, 8);
    EXPECT_FALSE(rig.Text3()->isVisible()) << "the flow is calculated";

    // Option 18 set to 2 brings up the probe column 22, and options 20 and 21 hold the lifts that
    // take readings. With lifts .100 to .500 this opens row 3 at .300 and row 5 at .500 and leaves
    // rows 1, 2 and 4 closed. The options are written straight into the data, so StartUpOnActivate
    // has to run before the grid follows them.
    rig.state.test.Spec(kSecTestOptions, 18) = "2";
    rig.state.test.Spec(kSecTestOptions, 20) = ".300";
    rig.state.test.Spec(kSecTestOptions, 21) = ".500";
    rig.window->StartUpOnActivate();
    // The column has to be visibly wide here, or the click below would fail to open a box merely
    // because the column is hidden.
    ASSERT_GT(rig.Grid1()->ColWidth(22), 10);
    rig.ClickCell(2, 22);
    EXPECT_FALSE(rig.Text3()->isVisible()) << "no probe reading at lift .200";

    // Enter from the flow pressure passes the hidden columns into the open probe cell of row 3.
    rig.ClickCell(3, 5);
    rig.Type("");
    EXPECT_EQ((std::pair{3, 22}), rig.BoxCell());
    EXPECT_FALSE(rig.window->Graph1()->isVisible()) << "the probe layout shows";
    EXPECT_TRUE(rig.Find<QPushButton>("Command3")->isVisible());
    EXPECT_EQ(QString("Port Postions  .300\""), rig.Find<QLabel>("Label6(16)")->text());
    EXPECT_EQ(QBColor(kLightBlue), rig.Find<QLabel>("Label6(0)")->palette().color(QPalette::WindowText));
    // Down and Up jump over the closed rows.
    rig.Type("41", Qt::Key_Down);
    // Down from row 3 commits 41 first, then skips row 4 at lift .400. The next Down wraps past
    // rows 1 and 2 back to row 3, and Up takes the same way in reverse.
    EXPECT_EQ("41", rig.state.test.Cell(0, 3, 21));
    EXPECT_EQ((std::pair{5, 22}), rig.BoxCell());
    rig.Type("", Qt::Key_Down);
    EXPECT_EQ((std::pair{3, 22}), rig.BoxCell()) << "rows 1 and 2 are closed";
    rig.Type("", Qt::Key_Up);
    EXPECT_EQ((std::pair{5, 22}), rig.BoxCell());
    // Enter in a closed probe cell's row goes on to column 1 of the next row.
    rig.ClickCell(1, 5);
    rig.Type("");
    EXPECT_EQ((std::pair{2, 1}), rig.BoxCell());
    // Leaving the probe column for an ordinary cell brings the graph back in place of the probe
    // layout.
    EXPECT_TRUE(rig.window->Graph1()->isVisible());
}

// No Enter is pressed after 26: losing the focus has to store the entry. The store must go to cell
// (2, 4), where the text was typed, and not to the newly clicked (4, 5).
TEST(GridTyping, ClickingAnotherCellEndsTheEntryWhereItWas) {
    MainRig rig;
    rig.StartTyped();
    rig.ClickCell(2, 4);
    QTest::keyClicks(rig.Text3(), "26");
    rig.ClickCell(4, 5);
    EXPECT_EQ("26", rig.state.test.Cell(0, 2, 3)) << "the entry lost the focus and was stored";
    EXPECT_EQ("26", rig.Cell(2, 4));
    EXPECT_EQ((std::pair{4, 5}), rig.BoxCell()) << "the click opened the clicked cell";
    EXPECT_TRUE(rig.Text3()->isVisible());
}

// Checks the order of two steps: the open entry is stored before the command's own code runs.
// Otherwise a screen opened from the menu would work with old data.
TEST(GridTyping, CommandsThatOpenAScreenStoreTheTypedEntryFirst) {
    for (const char* command : {"mnuHead", "mnuFlowBench", "mnuReports"}) {
        SCOPED_TRACE(command);
        MainRig rig;
        rig.StartTyped();
        // A text that the data would not hold, so a command that never ran is told apart from one
        // that ran and saw an empty cell.
        std::string seen = "(not run)";
        // The command is replaced by a probe that reads the data at the moment it runs, so no real
        // screen opens and a store that came too late would show up as a wrong value.
        rig.window->SetCommand(command, [&rig, &seen]() { seen = rig.state.test.Cell(0, 1, 3); });
        rig.ClickCell(1, 4);
        QTest::keyClicks(rig.Text3(), "27");
        rig.window->RunCommand(command);
        EXPECT_EQ("27", seen) << "the screen sees the typed test pressure";
        EXPECT_EQ("27", rig.Cell(1, 4));
        EXPECT_FALSE(rig.Text3()->isVisible());
    }
}

// Guards against help text being cut off: at a narrow width the text wraps to more lines, and the
// label must still be tall enough for them.
TEST(GridTyping, TheHelpLineShowsItsLastLineInEveryWindowWidth) {
    for (int width : {1000, 1200, 1400, 1700}) {
        SCOPED_TRACE(width);
        MainRig rig(width, 900);
        rig.StartTyped();
        for (int col : {1, 3, 4, 5}) {
            rig.ClickCell(1, col);
            const QLabel* help = rig.Find<QLabel>("Label3");
            ASSERT_FALSE(help->text().isEmpty());
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a value above the label's height would mean that the last line is hidden.
            EXPECT_LE(help->heightForWidth(help->width()), help->height()) << help->text().toStdString();
        }
        // The longest help the main screen gives: over the side panel's velocity map.
        rig.window->Main().VelMapShown = 1;
        emit rig.window->Picture1()->MouseMoved();
        const QLabel* help = rig.Find<QLabel>("Label3");
        ASSERT_TRUE(help->text().contains("velocity map"));
        EXPECT_LE(help->heightForWidth(help->width()), help->height());
    }
}

// A double click on the label switches the mode on, a second one switches it off. The test relies
// on real timer steps, hence the waits.
TEST(GridTyping, RowStepModeWalksTheSidePanelThroughTheRows) {
    MainRig rig;
    rig.StartTyped();
    QTest::mouseDClick(rig.Find<QLabel>("Label5(0)"), Qt::LeftButton);
    ASSERT_EQ(1, rig.window->Main().RowStepMode);
    // Starting at row 4 leaves one step to the last row. Any further step finds no row to go to,
    // so a slow machine that makes extra steps still ends at row 5.
    rig.ClickCell(4, 3);
    QTest::qWait(650);
    EXPECT_EQ(5, rig.Grid1()->Row());
    EXPECT_EQ(5, rig.window->Main().EditRow) << "the remembered cell follows the stepped row";
    QTest::qWait(500);
    EXPECT_EQ(5, rig.Grid1()->Row()) << "the grid has no row 6: the stepping stays";
    QTest::mouseDClick(rig.Find<QLabel>("Label5(0)"), Qt::LeftButton);
    EXPECT_EQ(0, rig.window->Main().RowStepMode);
    rig.ClickCell(2, 3);
    // The same wait that was enough for a step above now has to leave the row alone.
    QTest::qWait(650);
    EXPECT_EQ(2, rig.Grid1()->Row());
}

TEST(GridTyping, TitleClicksOnTheFlowAndProbeColumnsAreRefused) {
    MainRig rig;
    rig.StartTyped();
    rig.prompt.ExpectMessage("Editting of this column is not allowed.", "", Buttons::OK, Answer::OK);
    rig.ClickTitle(8);
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(0, rig.window->Main().GridClickArea);
    EXPECT_EQ(nullptr, rig.window->EditPopup());
}

// A click on the grid where it has no cell (the grey area below the last row, also in the point
// numbers' column) opens no entry and no popup, whichever cell was current before; what is typed
// then changes nothing.
TEST(GridTyping, AClickWhereThereIsNoCellOpensNothing) {
    MainRig rig;
    rig.StartTyped();
    Grid* grid = rig.Grid1();
    // Rows() counts the title row but the model does not, so the last grid row 5 is model row 4,
    // hence last - 1. Columns shift in the same way: model column 3 below is grid column 4.
    const int last = grid->Rows() - 1;
    const QRect last_row = grid->visualRect(grid->model()->index(last - 1, 0));
    const int below = last_row.bottom() + 12;
    // If the window were too small for a grey area, the clicks would miss it and the checks would
    // prove nothing, so the test stops here.
    ASSERT_LT(below, grid->viewport()->height()) << "the grid shows grey below its last row";
    struct Spot {
        const char* name;
        QWidget* widget;
        QPoint at;
    };
    // The point numbers are in the grid's vertical header, a widget of its own with its own
    // viewport, so a click there takes another path than a click on the cells.
    QHeaderView* side = grid->verticalHeader();
    const QRect title_4 = grid->visualRect(grid->model()->index(0, 3));
    const Spot spots[] = {
        {"below the last row, under a data column", grid->viewport(), QPoint(title_4.center().x(), below)},
        {"below the last row, under the point numbers", side->viewport(), QPoint(side->width() / 2, below)},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        // A cell was current (its entry given up by Esc), as when the user clicked there before.
        rig.ClickCell(3, 4);
        ASSERT_TRUE(rig.Text3()->isVisible());
        QTest::keyClick(rig.Text3(), Qt::Key_Escape);
        QApplication::processEvents();
        // Cell (3, 4) was current last, so it is where stray typing would most likely land; its
        // data and the change flag are compared after the keys.
        const std::string before = rig.state.test.Cell(0, 3, 3);
        const int changed = rig.state.test.TestChanged;

        QTest::mouseClick(spot.widget, Qt::LeftButton, Qt::NoModifier, spot.at);
        QApplication::processEvents();
        EXPECT_FALSE(rig.Text3()->isVisible()) << "no entry opens where there is no cell";
        EXPECT_EQ(nullptr, rig.window->EditPopup()) << "nor the row popup";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(nullptr, focus);
        QTest::keyClicks(focus, "11");
        QTest::keyClick(focus, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(before, rig.state.test.Cell(0, 3, 3));
        EXPECT_EQ(changed, rig.state.test.TestChanged);
        // If the check above failed and an entry did open, it is given up here, so that the next
        // spot does not start with a box left over.
        if (rig.Text3()->isVisible()) QTest::keyClick(rig.Text3(), Qt::Key_Escape);
        EXPECT_TRUE(rig.prompt.AllShown());
    }
    // A click on a cell still opens its entry.
    rig.ClickCell(2, 4);
    EXPECT_TRUE(rig.Text3()->isVisible());
    EXPECT_EQ((std::pair{2, 4}), rig.BoxCell());
}

// Row 2 scrolls out of view when row 10 becomes the top row. The wait is a little longer than
// Timer1's interval of 1000 ms, so at least one tick is due before the box is checked.
TEST(GridTyping, ScrollingAwayHidesTheBox) {
    MainRig rig(1280, 700);
    rig.StartWith("test_8cyl_30pt.vxq");
    rig.ClickCell(2, 4);
    ASSERT_TRUE(rig.Text3()->isVisible());
    rig.Grid1()->SetTopRow(10);
    QTest::qWait(1100);
    EXPECT_FALSE(rig.Text3()->isVisible());
    EXPECT_EQ(1000, rig.window->Timer1()->interval());
}

// ---- the row and column popup --------------------------------------------------------------

TEST(EditPopup, DeleteRowThroughThePopupThenExitAsksToSave) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    TestTables& t = rig.state.test;
    const int n = t.NumPoints;
    // Data column 4 of row 5 must turn up in row 4 after the deletion. The same row of port 1 is
    // kept as well, to show that only the current port's rows move.
    const std::string row5 = t.Cell(0, 5, 4);
    const std::string other = t.Cell(1, 4, 4);
    t.TestChanged = 0;
    rig.state.AutoSavePending = 0;

    rig.ClickPointNumber(4);
    frmEdit* popup = rig.window->EditPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(QString("Edit Test Data"), popup->windowTitle());
    EXPECT_EQ(QString("Delete Row"), popup->Command1(1)->text());
    EXPECT_EQ(popup, rig.stack.Active());
    // Read after the popup has opened, so that refreshes from the start or the opening are not
    // counted and the command must add exactly one.
    const int refreshes = rig.window->Main().RefreshCount;

    QTest::mouseClick(popup->Command1(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(nullptr, rig.window->EditPopup());
    EXPECT_EQ(rig.window.get(), rig.stack.Active());
    EXPECT_EQ(refreshes + 1, rig.window->Main().RefreshCount) << "the main window shows the result";
    EXPECT_EQ(1, rig.window->Main().GridClickArea);
    EXPECT_EQ(row5, t.Cell(0, 4, 4));
    EXPECT_EQ(QString::fromStdString(row5), rig.Grid1()->TextMatrix(4, 5));
    // The rows below move up and the last row is left blank; the number of points is not reduced.
    EXPECT_EQ("", Trim(t.Cell(0, n, 0)));
    EXPECT_EQ(other, t.Cell(1, 4, 4)) << "the other ports stay";
    EXPECT_EQ(1, t.TestChanged);

    rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
    rig.prompt.ExpectMessage("Do you want to save your changes to Inline 4 street", "Save Changes ?",
                             Buttons::YesNoCancel, Answer::Cancel);
    EXPECT_FALSE(rig.window->mnuFilExit_Click());
    EXPECT_TRUE(rig.prompt.AllShown());
}

TEST(EditPopup, InsertEraseAndCancelByPopup) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    TestTables& t = rig.state.test;
    const int n = t.NumPoints;
    const std::string row3 = t.Cell(0, 3, 4);

    // Insert on row 3: the last row holds data in several columns; one question for the row, Yes.
    int filled = 0;
    for (int j = 0; j < 38; ++j)
        if (!Trim(t.Cell(0, n, j)).empty()) ++filled;
    // More than one filled column is needed: with a single one, a question asked for each column
    // would look the same as one question for the row.
    ASSERT_GT(filled, 1);
    const std::string question = "There is data in Row" + Str(n) +
                                 " which will be lost if a blank row is inserted.  Do you want to continue anyway.";
    rig.prompt.ExpectMessage(question, "Delete Data in Row" + Str(n), Buttons::YesNo, Answer::Yes);
    rig.ClickPointNumber(3);
    QTest::mouseClick(rig.window->EditPopup()->Command1(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ("", t.Cell(0, 3, 4));
    // The old row 3 is now row 4, so the erase that follows has something to clear, and the insert
    // must come first.
    EXPECT_EQ(row3, t.Cell(0, 4, 4));
    EXPECT_EQ("", rig.Cell(3, 5));

    // Erase row 4.
    rig.ClickPointNumber(4);
    QTest::mouseClick(rig.window->EditPopup()->Command1(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ("", t.Cell(0, 4, 4));
    EXPECT_EQ("", rig.Cell(4, 5));

    // Esc cancels; a click elsewhere (the main window taking the activation) closes without a change.
    const auto before = t.TestData[0];
    rig.ClickPointNumber(5);
    QTest::keyClick(rig.window->EditPopup(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(nullptr, rig.window->EditPopup());
    rig.ClickPointNumber(5);
    ASSERT_NE(nullptr, rig.window->EditPopup());
    rig.stack.Activate(rig.window.get());
    QApplication::processEvents();
    EXPECT_EQ(nullptr, rig.window->EditPopup());
    EXPECT_EQ(1, rig.window->Main().GridClickArea);
    EXPECT_EQ(before, t.TestData[0]);
}

// Insert Blank Row on a test whose last row is full, answered in the real box by a click, by Enter,
// by the letter and by Alt and the letter: Yes is asked once and inserts the row; No changes nothing.
TEST(EditPopup, InsertOnAFullTestAsksOnceHoweverTheBoxIsAnswered) {
    using testing::BoxAnswerer;
    // The way is how the box gets its answer, the button which answer it gets. Yes is tried in all
    // four ways, No by click and by letter.
    struct Case {
        BoxAnswerer::Way way;
        QMessageBox::StandardButton button;
    };
    const Case cases[] = {{BoxAnswerer::Way::Click, QMessageBox::Yes},  {BoxAnswerer::Way::Enter, QMessageBox::Yes},
                          {BoxAnswerer::Way::Letter, QMessageBox::Yes}, {BoxAnswerer::Way::AltLetter, QMessageBox::Yes},
                          {BoxAnswerer::Way::Click, QMessageBox::No},   {BoxAnswerer::Way::Letter, QMessageBox::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "way " << static_cast<int>(c.way) << ", button " << c.button);
        MainRig rig;
        rig.StartWith("mainwin_4cyl.vxq");
        // From here the messages come up as real boxes instead of being answered by the rig's
        // script, so the keys and clicks pass through the box itself.
        rig.RealBoxes();
        TestTables& t = rig.state.test;
        const int n = t.NumPoints;
        int filled = 0;
        for (int j = 0; j < 38; ++j)
            if (!Trim(t.Cell(0, n, j)).empty()) ++filled;
        ASSERT_GT(filled, 1) << "the last row is full";
        const auto before = t.TestData[0];

        rig.ClickPointNumber(3);
        frmEdit* popup = rig.window->EditPopup();
        ASSERT_NE(nullptr, popup);
        // It must exist before the click, because the question comes up while the popup's command
        // is handled and needs its answer there.
        BoxAnswerer answer(c.button, c.way);
        QTest::mouseClick(popup->Command1(0), Qt::LeftButton);
        QApplication::processEvents();

        EXPECT_EQ(0, answer.Stuck()) << "the box took its answer";
        ASSERT_EQ(1u, answer.Texts().size()) << "one question for the whole row";
        EXPECT_EQ(QString::fromStdString("There is data in Row" + Str(n) +
                                         " which will be lost if a blank row is inserted.  Do you want to continue "
                                         "anyway."),
                  answer.Texts()[0]);
        EXPECT_EQ(QString::fromStdString("Delete Data in Row" + Str(n)), answer.Titles()[0]);
        EXPECT_EQ(nullptr, rig.window->EditPopup()) << "the popup closed";
        if (c.button == QMessageBox::Yes) {
            EXPECT_EQ("", t.Cell(0, 3, 4)) << "the blank row";
            // TestData rows count from 0, so row r is at r - 1 and its old content, one row
            // higher, at r - 2. For r = 4 the new index 3 must equal the old index 2, the former
            // row 3. The old last row is the one lost.
            for (int r = 4; r <= n; ++r) EXPECT_EQ(before[r - 2], t.TestData[0][r - 1]) << "row " << r;
            EXPECT_EQ("", rig.Cell(3, 5));
            EXPECT_EQ(1, t.TestChanged);
        } else {
            EXPECT_EQ(before, t.TestData[0]);
        }
    }
}

// The title that is clicked decides the popup's mode and so what a button index means: in column
// mode button 0 erases and button 1 copies down, in lift mode button 0 generates the lifts and
// buttons 1 and 2 are hidden.
TEST(EditPopup, ColumnCommandsAndGenerateLifts) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    TestTables& t = rig.state.test;
    const int n = t.NumPoints;
    t.TestChanged = 0;

    // Copy Column Down on the test pressure column.
    rig.ClickTitle(4);
    frmEdit* popup = rig.window->EditPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(EditMode::Column, popup->Mode());
    EXPECT_EQ(QString("Copy Column Down"), popup->Command1(1)->text());
    // The first row is the source of the copy; it is read before the click so that the loop
    // compares with the value from before the command.
    const std::string first = t.Cell(0, 1, 3);
    QTest::mouseClick(popup->Command1(1), Qt::LeftButton);
    QApplication::processEvents();
    for (int r = 1; r <= n; ++r) EXPECT_EQ(first, t.Cell(0, r, 3)) << r;
    EXPECT_EQ(QString::fromStdString(first), rig.Grid1()->TextMatrix(n, 4));
    EXPECT_EQ(1, t.TestChanged);

    // Generate Lifts: the lifts are made again from the test options at the refresh.
    t.Cell(0, 2, 0) = ".777";
    rig.ClickTitle(1);
    popup = rig.window->EditPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(EditMode::Lift, popup->Mode());
    EXPECT_FALSE(popup->Command1(1)->isVisible());
    EXPECT_FALSE(popup->Command1(2)->isVisible());
    EXPECT_EQ(popup->Command1(1)->y(), popup->Command1(3)->y()) << "Cancel moves up";
    EXPECT_TRUE(popup->Label1()->text().startsWith("Click on 'Generate Lifts' to have Valve Lifts generated"));
    QTest::mouseClick(popup->Command1(0), Qt::LeftButton);
    QApplication::processEvents();
    const LiftPatternResult pattern = LiftPattern(LiftRuleFromSpecs(t, rig.state.prefs));
    EXPECT_NE(".777", t.Cell(0, 2, 0));
    EXPECT_FALSE(Trim(t.Cell(0, 2, 0)).empty());
    EXPECT_EQ(QString::fromStdString(t.Cell(0, 2, 0)), rig.Grid1()->TextMatrix(2, 1));
    // The pattern built from the same options has to reach row 2, since that is the row the checks
    // above look at.
    EXPECT_GE(pattern.count, 2);

    // Erase Column.
    rig.ClickTitle(5);
    QTest::mouseClick(rig.window->EditPopup()->Command1(0), Qt::LeftButton);
    QApplication::processEvents();
    for (int r = 1; r <= n; ++r) EXPECT_EQ("", t.Cell(0, r, 4));
}

// ---- the leakage box, the comments ------------------------------------------------------------

TEST(LeakageBox, RangeWarningRestoresAndAChangeRecalculatesThePort) {
    MainRig rig;
    rig.StartTyped();
    rig.ClickCell(1, 3);
    rig.Type("2");
    rig.Type("28");
    rig.Type("50");
    // 200 * .50 at 28" is 100, less the leakage of 1, gives 99.0.
    ASSERT_EQ("99.0", rig.Cell(1, 8));
    rig.state.test.TestChanged = 0;

    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    leak->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(rig.Text3()->isVisible());
    leak->selectAll();
    QTest::keyClicks(leak, "60");
    rig.prompt.ExpectMessage("Leakage CFM = 60.  Value must be between  0 and  50 .", "Warning", Buttons::OK,
                             Answer::OK);
    QTest::keyClick(leak, Qt::Key_Return);
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(QString("1"), leak->text());
    EXPECT_TRUE(leak->hasFocus()) << "the box keeps the focus";
    EXPECT_EQ("1", rig.state.test.PortLeak[0]);

    leak->selectAll();
    QTest::keyClicks(leak, "3.5");
    QTest::keyClick(leak, Qt::Key_Return);
    EXPECT_EQ("3.5", rig.state.test.PortLeak[0]);
    // The flow before leakage is still 100, so 100 - 3.5 = 96.5. The other port keeps its own
    // leakage of 1.
    EXPECT_EQ("96.5", rig.Cell(1, 8));
    EXPECT_EQ("1", rig.state.test.PortLeak[1]);
    EXPECT_EQ(1, rig.state.test.TestChanged);
    // The points run from the highest lift down, so row 1 with the lowest lift is the last point
    // of the series.
    EXPECT_DOUBLE_EQ(96.5, rig.window->Graph1()->Graph().series.back().points.back().y);
}

// Comments typed in the main window go into the test at once, while those typed in the editor can
// still be taken back: button 2 cancels and button 0 keeps.
TEST(CommentsBox, TypingMarksTheTestAndTheEditorKeepsOrCancels) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    rig.state.test.TestChanged = 0;
    auto* box = rig.Find<QPlainTextEdit>("Text2");
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " ported");
    EXPECT_TRUE(rig.state.test.TestComments.ends_with(" ported"));
    EXPECT_EQ(1, rig.state.test.TestChanged);

    // Cleared before the editor opens, because putting the stored text into its boxes is also a
    // text change and must not count as one by the user.
    rig.state.test.TestChanged = 0;
    rig.state.test.HeadChanged = 0;
    rig.state.test.HeadComments = "Casting 3917291";
    rig.window->ShowCommentsEditor();
    QApplication::processEvents();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(QString("All Comments"), editor->windowTitle());
    EXPECT_EQ(QString("Casting 3917291"), editor->Text1(1)->toPlainText());
    EXPECT_EQ(QString("Inline 4 street"), editor->Label2(0)->text());
    EXPECT_EQ(0, rig.state.test.TestChanged) << "filling the boxes changes nothing";
    QTest::keyClicks(editor->Text1(1), " angle plug");
    EXPECT_EQ(1, rig.state.test.HeadChanged);
    EXPECT_EQ(1, rig.state.test.TestChanged);
    QTest::mouseClick(editor->Command1(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ("Casting 3917291", rig.state.test.HeadComments) << "Cancel keeps the comments";
    EXPECT_EQ(nullptr, rig.window->CommentsEditor());

    rig.window->ShowCommentsEditor();
    QApplication::processEvents();
    // The first editor is gone after Cancel, so the pointer has to be fetched again.
    editor = rig.window->CommentsEditor();
    QTest::keyClicks(editor->Text1(2), "350 cam");
    QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ("350 cam", rig.state.test.EngineComments);
    // Keeping stores the engine comments in the test and also a copy in the state, with a flag
    // that says so.
    EXPECT_EQ(1, rig.state.CommentsKept);
    EXPECT_EQ("350 cam", rig.state.KeptEngineCmnts);
}

// ---- the side panel ---------------------------------------------------------------------------

TEST(SidePanel, VelocityMapAndLayoutOfAProbeRow) {
    MainRig rig;
    rig.StartWith("test_4cyl_metric.vxq", true);
    TestTables& t = rig.state.test;
    ASSERT_TRUE(rig.state.prefs.Metric());
    // The row at the 8 mm survey lift takes probe readings.
    int survey_row = 0;
    // The lift is matched within 0.003 and not exactly, since both sides are numbers read from
    // text. Without a match survey_row stays 0 and the assert below ends the test.
    for (int r = 1; r <= t.NumPoints; ++r)
        if (std::fabs(Val(t.Cell(0, r, 0)) - t.SpecNum(kSecTestOptions, 20)) < 0.003) survey_row = r;
    ASSERT_GT(survey_row, 0);
    rig.ClickCell(survey_row, 22);
    ASSERT_TRUE(rig.Text3()->isVisible());
    auto* command3 = rig.Find<QPushButton>("Command3");
    ASSERT_TRUE(command3->isVisible());
    EXPECT_EQ(QString("Graph"), command3->text());
    EXPECT_TRUE(rig.Find<QWidget>("Shape1")->isVisible()) << "head spec 5 = 1: a rectangular intake port";

    QTest::mouseClick(command3, Qt::LeftButton);
    SidePanel* panel = rig.window->Picture1();
    EXPECT_TRUE(panel->HasMap());
    EXPECT_EQ(QString("Layout"), command3->text());
    EXPECT_EQ(1, rig.window->Main().VelMapShown);
    EXPECT_FALSE(rig.Find<QLabel>("Label6(0)")->isVisible());
    // The map's legend names the metric unit, and the caption the row's lift.
    bool unit = false, caption = false;
    // The map is a list of draw items, so its texts can be searched for without reading pixels.
    // Both flags stay true once found, in whatever order the items come.
    for (const DrawItem& d : panel->Map().items) {
        if (d.kind != DrawKind::Text) continue;
        unit = unit || d.text == "M/sec";
        caption = caption || d.text == "Port Velocity  " + t.Cell(t.CurPort, survey_row, 0) + t.LenUnit;
    }
    EXPECT_TRUE(unit);
    EXPECT_TRUE(caption);
    // At probe 5, the middle of the map box, the panel shows probe 5's band colour.
    const double probe5 = rig.state.test.VelMapValues[4];
    ASSERT_GT(probe5, 0);
    double vmax = 0;
    for (int i = 0; i < 9; ++i) vmax = std::max(vmax, rig.state.test.VelMapValues[static_cast<size_t>(i)]);
    VelScaleSettings automatic;
    // The scale is picked from the largest of the nine values, as the automatic settings do, so
    // that the expected band is worked out on its own and then compared with the drawn pixel.
    const VelScale scale = PickVelScale(vmax, automatic);
    const QImage shot = panel->grab().toImage();
    const double w = panel->width() * 15.0, h = panel->height() * 15.0;
    // The map box runs from 200 to w - 1400 across and from 350 to h - 350 down, in units of 15 to
    // the pixel. For a panel 300 pixels wide w is 4500, so the centre is (200 + 3100) / 2 / 15 =
    // 110; vertically it is half the panel's height.
    const QPoint centre(static_cast<int>((200 + (w - 1400)) / 2 / 15), static_cast<int>((350 + (h - 350)) / 2 / 15));
    EXPECT_EQ(QColor(shot.pixel(centre)), QBColor(BandColour(VelBand(probe5, scale))))
        << "probe 5 = " << probe5 << " at " << centre.x() << "," << centre.y();

    QTest::mouseClick(command3, Qt::LeftButton);
    EXPECT_FALSE(rig.window->Picture1()->HasMap());
    EXPECT_EQ(QString("Graph"), command3->text());
    EXPECT_EQ(0, rig.window->Main().VelMapShown);
    EXPECT_TRUE(rig.Find<QLabel>("Label6(8)")->isVisible());
    EXPECT_FALSE(rig.Find<QLabel>("Label6(9)")->isVisible());
}

// Option 18 set to 4 turns column 22 into a picture file column. The path is stored in the data as
// text, and whether a picture shows depends on whether that path leads to a readable image.
TEST(SidePanel, PicturesAreChosenStoredAndOnlyRealImagesShown) {
    MainRig rig;
    rig.StartTyped();
    rig.state.test.Spec(kSecTestOptions, 18) = "4";
    rig.window->StartUpOnActivate();
    ASSERT_EQ(1, rig.state.test.PictureMode);
    EXPECT_EQ(QString("Picture File"), rig.Grid1()->TextMatrix(0, 22));

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const std::string png = rig.home.File("port2.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
    // The name ends like a picture but the content is plain text, so a check by file extension
    // alone would not be enough.
    rig.home.Write("fake.jpg", "not a picture");

    std::vector<std::string> asked;
    std::string answer = png;
    // Stands in for the system's file dialog: it records what was asked for and returns the
    // present answer, or nothing for Cancel when the answer is empty. It holds references, so
    // changing answer later steers the next dialog.
    rig.window->Hooks().file.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        asked.push_back(r.title + " | " + r.filter + " | " + r.initial_dir);
        if (answer.empty()) return std::nullopt;
        return answer;
    };
    rig.state.test.TestChanged = 0;
    rig.ClickCell(2, 22);
    auto* command3 = rig.Find<QPushButton>("Command3");
    ASSERT_TRUE(command3->isVisible());
    EXPECT_EQ(QString("Browse"), command3->text());
    QTest::mouseClick(command3, Qt::LeftButton);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Open a Picture File | JPG Files (*.jpg)|*.jpg | " + (rig.home.Path() / "KZRPicData").string(), asked[0]);
    EXPECT_EQ(png, rig.state.test.Cell(0, 2, 21));
    EXPECT_EQ(png, rig.Cell(2, 22));
    EXPECT_TRUE(rig.window->Picture1()->HasPicture());
    // The folder of the chosen file replaces KZRPicData as the remembered picture folder.
    EXPECT_EQ(rig.home.Path().string(), rig.state.config.PicDataFolder);
    EXPECT_EQ(1, rig.state.test.TestChanged);

    // Cancel keeps the row's picture.
    answer.clear();
    QTest::mouseClick(command3, Qt::LeftButton);
    EXPECT_EQ(png, rig.state.test.Cell(0, 2, 21));

    // A stored path that is no picture shows none.
    rig.state.test.Cell(0, 3, 21) = rig.home.File("fake.jpg").string();
    rig.state.test.Cell(0, 4, 21) = "http://example.com/port.jpg";
    rig.window->StartUpOnActivate();
    rig.ClickCell(3, 22);
    EXPECT_FALSE(rig.window->Picture1()->HasPicture());
    rig.ClickCell(4, 22);
    EXPECT_FALSE(rig.window->Picture1()->HasPicture());
    // Going back to row 2 shows that the rows without a picture did not spoil the display of a
    // good one.
    rig.ClickCell(2, 22);
    EXPECT_TRUE(rig.window->Picture1()->HasPicture());
}

// Moves over each area must set its own help, but must not replace the help of a cell that is
// being edited. CellHelpShown is the flag that makes the difference over the grid.
TEST(SidePanel, MouseOverTextsOfGraphPanelAndTabs) {
    MainRig rig;
    rig.StartTyped();
    QLabel* help = rig.Find<QLabel>("Label3");
    auto move_over = [](QWidget* w) {
        // The event is sent straight to the widget, so the result does not depend on where the
        // real mouse pointer is.
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // Set to 1 first, so that the 0 checked below is the work of the move over the graph.
    rig.window->Main().CellHelpShown = 1;
    move_over(rig.window->Graph1());
    EXPECT_EQ(QString("Help:  This graph shows the CFM calculated from the data currently entered.  Click on this "
                      "graph here or on Graph in the Menu Bar at the top of this screen for more graph options."),
              help->text());
    EXPECT_EQ(0, rig.window->Main().CellHelpShown);
    move_over(rig.window->Picture1());
    EXPECT_TRUE(help->text().startsWith("Help:  This figure shows the position of the Pitot Tube readings"));
    move_over(rig.Find<QWidget>("Picture3"));
    EXPECT_TRUE(help->text().startsWith("Help:  Click on one of the Tabs here"));
    // This has to come before the click on a cell: with the flag at 0 the grid gives its general
    // help, while the same move after ClickCell must leave the text alone.
    move_over(rig.Grid1()->viewport());
    EXPECT_TRUE(help->text().startsWith("Help:  Click here to highlight a cell"));
    rig.ClickCell(2, 4);
    EXPECT_EQ(1, rig.window->Main().CellHelpShown);
    const QString cell_help = help->text();
    move_over(rig.Grid1()->viewport());
    EXPECT_EQ(cell_help, help->text()) << "the cell's help stays while it is edited";
}

}  // namespace
}  // namespace corvanta
