// The legend, the cursor and its readout, hidden and flashing lines, the toolbar's steps and the
// zoom box, on a built graph or on a plot set up by hand.
#include <gtest/gtest.h>

#include <map>

#include "graph/graph_test_support.h"
#include "model/graph_colors.h"

namespace corvanta {
namespace {

using testing::GraphFixture;

// Positions come back in drawing order, so a whole legend column can be compared in one step, its
// order included. Matching x1 with == works because the callers ask for whole-number columns: 5
// for line names and 10 for test titles.
std::vector<double> TextRowsAt(const Chart& c, double x) {
    std::vector<double> ys;
    for (const DrawItem& d : c.List().items)
        if (d.kind == DrawKind::Text && d.x1 == x) ys.push_back(d.y1);
    return ys;
}

// The second test's rows repeat the first's 114 lower: 881 to 767, 851 to 737, and titles 911 to
// 797. LegendRowY lies half a row height above the text: 881 + 15 = 896. That puts it mid-row,
// where the click tests below aim.
TEST(DrawLegend, TwoTestsOfTwoLinesLayOutTheirRows) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    GraphState& g = f.app.graphscreen;
    w.plot.SetCounts(4, 2);
    g.NumGrTests = 2;
    g.NumGrLines = 4;
    for (int i = 0; i < 4; ++i) g.StdLineName[i] = "Line " + std::to_string(i + 1);
    g.StdTestName[0] = "First";
    g.StdTestName[1] = "Second";
    w.DrawLegend();
    // Not set by the test but derived while drawing: 4 lines over 2 tests.
    EXPECT_EQ(g.LinesPerTest, 2);
    EXPECT_EQ(w.LegendRowH, 30);
    EXPECT_EQ(TextRowsAt(w.legend, 5), (std::vector<double>{881, 851, 767, 737}));
    EXPECT_EQ(TextRowsAt(w.legend, 10), (std::vector<double>{911, 797}));
    EXPECT_EQ(w.LegendRowY[1], 896);
    EXPECT_EQ(w.LegendRowY[2], 866);
    EXPECT_EQ(w.LegendRowY[3], 782);
    EXPECT_EQ(w.LegendRowY[4], 752);
    // Test names in lower case between blanks; frames of 84 with their tops at 923 and 809.
    bool second_named = false;
    for (const DrawItem& d : w.legend.List().items) {
        if (d.kind == DrawKind::Text && d.text == " second ") second_named = true;
        // A Box item holds its lower edge in y1 and its height in y2, so the sum is the frame's
        // top.
        if (d.kind == DrawKind::Box) {
            EXPECT_EQ(d.y2, 84);
            EXPECT_TRUE(d.y1 + d.y2 == 923 || d.y1 + d.y2 == 809) << d.y1;
        }
    }
    EXPECT_TRUE(second_named);

    // Eight tests of four lines: rows of 20 in font 70.
    g.NumGrTests = 8;
    // Eight tests of four lines need 32 names and 32 lines in the plot, so names and counts are
    // both refilled before the legend is drawn again.
    g.NumGrLines = 32;
    for (int i = 0; i < 32; ++i) g.StdLineName[i] = "Line " + std::to_string(i + 1);
    w.plot.SetCounts(32, 2);
    w.DrawLegend();
    EXPECT_EQ(w.LegendRowH, 20);
}

// The contrast is a ratio: 1 for a colour on itself, 21 for white on black. The first five checks
// pin a limit of 2.4 between the colours that need a chip on black and those that do not, and the
// drawn legends are then held against it.
TEST(DrawLegend, ANameTooDarkForTheScreensGroundStandsOnAChipInItsOwnColour) {
    // Fourteen lines on black: lines 8, 11 and 12 have navy, dark red and purple, which hardly show
    // on black; their names keep their colours on a light grey chip. On white, yellow (line 6) gets
    // a black chip. The other names stand on the ground itself.
    EXPECT_LT(ColourContrast(1, 0), 2.4);
    EXPECT_LT(ColourContrast(4, 0), 2.4);
    EXPECT_LT(ColourContrast(5, 0), 2.4);
    EXPECT_GT(ColourContrast(9, 0), 2.4);
    EXPECT_GT(ColourContrast(2, 0), 2.4);
    EXPECT_NEAR(ColourContrast(15, 0), 21, 1e-9);
    EXPECT_NEAR(ColourContrast(7, 7), 1, 1e-9);
    GraphFixture f;
    GraphWindow& w = f.Window();
    GraphState& g = f.app.graphscreen;
    w.plot.SetCounts(14, 2);
    g.NumGrTests = 1;
    g.NumGrLines = 14;
    for (int i = 0; i < 14; ++i) g.StdLineName[i] = "Line " + std::to_string(i + 1);
    g.StdTestName[0] = "Test";
    // This relies on the drawing order: a chip is the item directly before its name. The prefix
    // test leaves out the test title. The list is read anew at each call, so the same lambda
    // serves after every DrawLegend.
    const auto chips = [&w]() {
        // name -> the colour of the chip under it (-1: none)
        std::map<std::string, int> under;
        const auto& items = w.legend.List().items;
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].kind != DrawKind::Text || items[k].text.rfind("Line ", 0) != 0) continue;
            // The check on k comes first because k is unsigned: at k = 0 the index k - 1 would
            // wrap around to a huge value.
            const DrawItem* chip = k > 0 && items[k - 1].kind == DrawKind::FillRect ? &items[k - 1] : nullptr;
            if (chip) {
                EXPECT_LE(chip->x1, items[k].x1);
                EXPECT_LE(chip->y1, items[k].y1);
            }
            under[items[k].text] = chip ? chip->color : -1;
        }
        return under;
    };
    f.app.config.GraphBackColor = 0;
    w.DrawLegend();
    std::map<std::string, int> under = chips();
    // The map is keyed by name, so a missing or repeated name gives fewer than 14 entries. Without
    // this stop, the loop below would also pass on an empty map.
    ASSERT_EQ(under.size(), 14u);
    for (const auto& [name, chip] : under) {
        const bool dark = name == "Line 8" || name == "Line 11" || name == "Line 12";
        EXPECT_EQ(chip, dark ? 7 : -1) << name;
    }
    f.app.config.GraphBackColor = 15;
    w.DrawLegend();
    under = chips();
    EXPECT_EQ(under["Line 6"], 0) << "yellow on white";
    EXPECT_EQ(under["Line 1"], -1);
    // A black-and-white print draws every name in black: no chip.
    w.PrintBW = 1;
    w.DrawLegend();
    for (const auto& [name, chip] : chips()) EXPECT_EQ(chip, -1) << name;
}

TEST(DrawLegend, ATestNameTooLongForItsFrameIsCutWithDots) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    GraphState& g = f.app.graphscreen;
    w.plot.SetCounts(2, 2);
    g.NumGrTests = 1;
    g.NumGrLines = 2;
    g.StdLineName[0] = "Cyl 1 Int CFM";
    g.StdLineName[1] = "Cyl 1 Exh CFM";
    // The two escapes are single bytes above ASCII, and the lower-casing has to leave them as they
    // are. The literal is split after \xdf because a hex escape takes every hex digit that
    // follows, so the e would otherwise become part of it.
    g.StdTestName[0] = "K\xf6pfe-Stra\xdf" "e-" + std::string(120, 'X');
    w.DrawLegend();
    const DrawItem* title = nullptr;
    for (const DrawItem& d : w.legend.List().items)
        if (d.kind == DrawKind::Text && d.x1 == 10) title = &d;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text.rfind(" k\xf6pfe-stra\xdf" "e-xxx", 0), 0u) << title->text;
    // The dots come before the closing blank, so a cut name keeps the same blank at each end as a
    // whole one.
    EXPECT_EQ(title->text.substr(title->text.size() - 4), "... ");
    // The title starts at x 10, and the frame starts at 1 and is 273 wide, so the measured text
    // must end by 274.
    EXPECT_LE(10 + w.legend.TextWidth(title->text, title->size, 0), 1 + 273) << "inside its frame";
    EXPECT_GE(title->size, 0.6 * w.LegendTextSize - 1) << "no smaller than the shrinking allows";
    // A name that fits is left whole.
    g.StdTestName[0] = "EX-1002";
    w.DrawLegend();
    bool whole = false;
    for (const DrawItem& d : w.legend.List().items)
        if (d.kind == DrawKind::Text && d.text == " ex-1002 ") whole = true;
    EXPECT_TRUE(whole);
}

// At 0.5 the cursor is halfway between 0.25 and 0.75, so the readout is halfway between 100 and
// 120. Both x values are exact in binary, which makes the distances truly equal and lets the
// argument of ShowCursorValues decide the nearest point.
TEST(CursorValues, InterpolatedBetweenPointsAndFormatted) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.plot.SetCounts(1, 2);
    w.plot.Point(1, 1) = {0.25f, 100, 0};
    w.plot.Point(1, 2) = {0.75f, 120, 0};
    w.YLabelFmt = "#####.0";
    w.CursorX = 0.5;
    w.ShowCursorValues(2);
    EXPECT_EQ(w.CursorText[1], "110.0   ");
    EXPECT_EQ(w.CursorPoint[1], 2);  // equal distance: the side the search came from
    w.ShowCursorValues(1);
    EXPECT_EQ(w.CursorPoint[1], 1);
    // Now the distances are 0.375 and 0.125, so point 2 wins although the search comes from the
    // side of point 1.
    w.CursorX = 0.625;
    w.ShowCursorValues(1);
    EXPECT_EQ(w.CursorPoint[1], 2);
    // Outside the line's own points nothing is extrapolated. The text becomes "@", a mark that
    // DrawLegend leaves out.
    w.CursorX = 0.1;
    w.ShowCursorValues(1);
    EXPECT_EQ(w.CursorText[1], "@");
    w.CursorX = 0.9;
    w.ShowCursorValues(2);
    EXPECT_EQ(w.CursorText[1], "@");
}

// The value is divided by the number after " x ": 1234 / 10 = 123.4. The result gets more decimals
// than the format asks for, four significant digits in both cases here. A factor of 0 cannot be
// divided by, so the value stays, and words after the number, such as rpm, are ignored.
TEST(CursorValues, FactorInTheLineNameIsTakenOut) {
    EXPECT_EQ(FormatCursorValue(1234, "Velocity x 10", "####0"), "123.4   ");
    EXPECT_EQ(FormatCursorValue(1234, "Velocity x 0", "####0"), "1234   ");
    EXPECT_EQ(FormatCursorValue(1234, "Flow", "####0"), "1234   ");
    EXPECT_EQ(FormatCursorValue(0.5, "Swirl x 1000 rpm", "#.000"), ".0005000   ");
}

// Buttons 2 and 3 turn the cursor on and off, 5 steps right and 4 steps left. A step past the last
// or first point beeps and leaves CursorX where it was.
TEST(Cursor, StepsBetweenPointsAndBeepsAtTheEnds) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    const GraphState& g = f.app.graphscreen;
    ASSERT_EQ(g.CursorOn, 0);
    w.ToolbarClick(2);  // on, at the first point strictly inside the axes (.1 lies on the X minimum)
    EXPECT_EQ(g.CursorOn, 1);
    EXPECT_EQ(w.menu.cursor_caption, "Turn Cursor Off");
    EXPECT_FLOAT_EQ(static_cast<float>(w.CursorX), 0.2f);
    EXPECT_EQ(w.plot.List().overlay.size(), 1u);  // one cursor line
    w.ToolbarClick(5);
    EXPECT_FLOAT_EQ(static_cast<float>(w.CursorX), 0.3f);
    EXPECT_EQ(w.plot.List().overlay.size(), 1u);  // the old line erased, the new one drawn
    w.ToolbarClick(5);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(w.CursorX), 0.3f);
    // Two steps left go from 0.3 over 0.2 to 0.1. Stepping therefore reaches the point on the axis
    // edge that turning the cursor on passes over, and the end point still has a value to show.
    w.ToolbarClick(4);
    w.ToolbarClick(4);
    EXPECT_FLOAT_EQ(static_cast<float>(w.CursorX), 0.1f);
    EXPECT_NE(w.CursorText[1], "@");
    w.ToolbarClick(4);
    EXPECT_EQ(f.beeps, 2);
    w.ToolbarClick(3);
    EXPECT_EQ(g.CursorOn, 0);
    EXPECT_TRUE(w.plot.List().overlay.empty());
    // The expectation has to be set before the click that brings up the message. Turning off a
    // cursor that is already off gives this message and no beep.
    f.prompt.ExpectMessage(kCursorAlreadyOffText, "", Buttons::OK, Answer::OK);
    w.ToolbarClick(3);
}

// The flag, the line in the overlay and the menu caption have to change together. If one stayed
// behind, the next use of the cursor command would start from a state that the screen does not
// show.
TEST(Cursor, ResizeTurnsItOffBeforeRedrawing) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.MenuCommand("mnuCursor");
    ASSERT_EQ(f.app.graphscreen.CursorOn, 1);
    w.Resized(1500, 300, 9000, 12000);
    EXPECT_EQ(f.app.graphscreen.CursorOn, 0);
    EXPECT_TRUE(w.plot.List().overlay.empty());
    EXPECT_EQ(w.menu.cursor_caption, "Turn Cursor On");
}

TEST(Toolbar, ZoomInOnFiveDivisionsLeavesThree) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    // ChartAxis takes the maximum first, then the minimum, then the divisions. Here each division
    // is 0.1, and zooming in takes one off each end: 0 to 0.5 becomes 0.1 to 0.4.
    w.plot.x_axis = ChartAxis{0.5, 0, 5, "#.000", 2, {}};
    w.plot.Draw();
    w.ToolbarClick(11);
    EXPECT_NEAR(w.plot.x_axis.min, 0.1, 1e-9);
    EXPECT_NEAR(w.plot.x_axis.max, 0.4, 1e-9);
    EXPECT_EQ(f.app.graphscreen.FullView, 0);
    // A shift moves both ends by one division of the current axis.
    const double step = (w.plot.x_axis.max - w.plot.x_axis.min) / w.plot.Layout().xdiv;
    const double min_before = w.plot.x_axis.min;
    w.ToolbarClick(6);
    EXPECT_NEAR(w.plot.x_axis.min, min_before + step, 1e-9);
    // Full view comes back to the data.
    w.ToolbarClick(14);
    EXPECT_EQ(f.app.graphscreen.FullView, 1);
}

TEST(Toolbar, AShiftOnAnAxisMostlyBelowZeroKeepsTheOtherAxisAndBeepsOnlyWhenTakenBack) {
    // A swirl graph: the Y axis runs from -200 to 20 in divisions of 20.
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.plot.x_axis = ChartAxis{0.5, 0, 5, "#.000", 2, {}};
    // The 10 divisions count the side of zero that reaches further: 200 / 10 = 20 each. The layout
    // counts the whole axis, 220 / 20 = 11, which is why divisions and ydiv differ in the checks
    // below.
    w.plot.y_axis = ChartAxis{20, -200, 10, "#####.0", 2, {}};
    w.plot.Draw();
    // The count starts again at zero so that only the shifts below are measured.
    f.beeps = 0;
    for (int i = 1; i <= 2; ++i) {
        w.ToolbarClick(6);  // X to the right
        EXPECT_NEAR(w.plot.x_axis.min, 0.1 * i, 1e-9);
        EXPECT_EQ(w.plot.y_axis.max, 20);
        EXPECT_EQ(w.plot.y_axis.min, -200);
        EXPECT_EQ(w.plot.y_axis.divisions, 10);
        EXPECT_EQ(w.plot.Layout().ydiv, 11);
    }
    EXPECT_EQ(f.beeps, 0);
    // Y up by a division ends across zero with more of it below: taken back, with a beep, and the
    // axis keeps its divisions of 20.
    w.ToolbarClick(9);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_NEAR(w.plot.y_axis.max, 20, 1e-9);
    EXPECT_NEAR(w.plot.y_axis.min, -200, 1e-9);
    EXPECT_EQ(w.plot.Layout().ydiv, 11);
    EXPECT_NEAR(w.plot.x_axis.min, 0.2, 1e-9);
    // Mostly above zero: Y down by a division is kept, without a beep.
    w.plot.y_axis = ChartAxis{200, -20, 10, "#####.0", 2, {}};
    w.plot.Draw();
    w.ToolbarClick(8);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_NEAR(w.plot.y_axis.max, 180, 1e-9);
    EXPECT_NEAR(w.plot.y_axis.min, -40, 1e-9);
    EXPECT_EQ(w.plot.Layout().ydiv, 11);
}

// With no divisions there is no width to divide by or to count grid lines with. DrawGridLines
// still succeeds but reports a step of 0, and a shift by that step leaves both ends where they
// were.
TEST(Toolbar, AxisWithoutDivisionsStaysInsteadOfLooping) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.plot.x_axis = ChartAxis{0.5, 0, 0, "#.000", 2, {}};
    w.plot.Draw();
    GraphWindow::GridRead read;
    ASSERT_TRUE(w.DrawGridLines(0, read));
    EXPECT_EQ(read.xstep, 0);
    w.ToolbarClick(6);
    EXPECT_EQ(w.plot.x_axis.max, 0.5);
    EXPECT_EQ(w.plot.x_axis.min, 0);
}

TEST(ZoomBox, DragZoomsWhateverTheDirection) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    // The layout is copied before the zoom so that its old limits remain for the comparison at the
    // end.
    const ChartLayout l = w.plot.Layout();
    const double x0 = w.plot.ViewX(0.15), x1 = w.plot.ViewX(0.25);
    const double y0 = w.plot.ViewY(l.ymax * 0.9), y1 = w.plot.ViewY(l.ymax * 0.3);
    // The press is at the right and lower corner and the release at the left and upper one. The
    // corners must therefore be sorted on release: the smaller X goes to ZoomX1 and the larger Y
    // to ZoomY1.
    w.PlotMouseButton(1, x1, y1);
    w.PlotMouseMove((x0 + x1) / 2, (y0 + y1) / 2);
    // One overlay item after every move means that the box of the move before has been taken away
    // first.
    EXPECT_EQ(w.plot.List().overlay.size(), 1u);
    w.PlotMouseMove(x0, y0);
    EXPECT_EQ(w.plot.List().overlay.size(), 1u);
    w.PlotMouseButton(0, x0, y0);
    const GraphState& g = f.app.graphscreen;
    EXPECT_EQ(g.FullView, 0);
    EXPECT_LT(g.ZoomX1, g.ZoomX2);
    EXPECT_GT(g.ZoomY1, g.ZoomY2);
    EXPECT_NEAR(g.ZoomX1, 0.15, 1e-6);
    // Only bounds are checked here: the new axis has to contain the chosen range and may reach a
    // little past it, but it must be narrower than before.
    EXPECT_LE(w.plot.x_axis.min, 0.15 + 1e-9);
    EXPECT_GE(w.plot.x_axis.max, 0.25 - 1e-9);
    EXPECT_LT(w.plot.x_axis.max - w.plot.x_axis.min, l.xmax - l.xmin);
    EXPECT_TRUE(w.plot.List().overlay.empty());
}

TEST(HiddenLines, RightClickHidesOnlyTheClickedLine) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.LegendMouseButton(4, 20, w.LegendRowY[1]);
    EXPECT_EQ(f.app.graphscreen.HideLinesMode, 1);
    EXPECT_EQ(w.LineHidden[1], 1);
    for (int p = 1; p <= w.plot.NumPoints(); ++p) {
        EXPECT_EQ(w.plot.Point(1, p).flag, 1);
        EXPECT_EQ(w.plot.Point(4, p).flag, 0);  // the last line is left alone
    }
    // Show all keeps the marks; hide some hides the same line again.
    w.MenuCommand("mnuShowAll");
    EXPECT_EQ(w.plot.Point(1, 1).flag, 0);
    w.MenuCommand("mnuHideGraphLines");
    EXPECT_EQ(w.plot.Point(1, 1).flag, 1);
    // A second right click shows it.
    w.LegendMouseButton(4, 20, w.LegendRowY[1]);
    EXPECT_EQ(w.plot.Point(1, 1).flag, 0);
}

TEST(FlashLine, RunsOnTheTimerAndEndsShown) {
    GraphFixture f;
    int started = 0;
    f.hooks.StartFlash = [&]() { ++started; };
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.LegendMouseButton(1, 20, w.LegendRowY[1]);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(w.Flashing());
    // The first tick hides the line. FlashTick returns true while more ticks are due, and the one
    // that returns false leaves the line shown.
    EXPECT_TRUE(w.FlashTick());
    EXPECT_EQ(w.plot.Point(1, 1).flag, 1);
    EXPECT_EQ(w.plot.Point(4, 1).flag, 0);
    int ticks = 1;
    while (w.FlashTick()) ++ticks;
    // The variable counts the ticks that returned true, the first included. The added one is the
    // last tick, which returned false and ended the loop.
    EXPECT_EQ(ticks + 1, 12);
    EXPECT_EQ(w.plot.Point(1, 1).flag, 0);
}

// Four hundred wide letters do not fit even at the smallest size, so both measures are needed: the
// size stops at the floor, and the text is then shortened until it fits into 980.
TEST(MakeAxes, LongTitleShrinksToAFloorAndIsCut) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    f.app.graphscreen.StdGrTitle = std::string(400, 'W');
    w.MakeAxes();
    bool found = false;
    for (const DrawItem& d : w.plot.List().items) {
        if (d.kind != DrawKind::Text || d.font != 3) continue;
        found = true;
        EXPECT_GE(d.size, kTitleFontFloor);
        EXPECT_LE(w.plot.TextWidth(d.text, d.size, 3), 980);
        EXPECT_LT(d.text.size(), 400u);
    }
    // Without this the loop would also pass if no title had been drawn at all.
    EXPECT_TRUE(found);
}

TEST(Menus, LineThickChecksAndZoomInstructionsOnce) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    // Opening the menu also writes to the configuration: a width of 3 is stored as 2 before its
    // check mark is set.
    f.app.config.LineThick = 3;
    EXPECT_TRUE(w.FormatMenuOpening().thick);
    EXPECT_EQ(f.app.config.LineThick, 2);
    f.app.config.LineThick = 6;
    EXPECT_TRUE(w.FormatMenuOpening().thickest);
    // One expected message for two commands: the instructions come up the first time only.
    f.prompt.ExpectMessage(ZoomInstructionsText(), ZoomInstructionsTitle(), Buttons::OK, Answer::OK);
    w.MenuCommand("mnuViewZoom");
    w.MenuCommand("mnuViewZoom");
    EXPECT_EQ(ZoomInstructionsTitle().size(), 101u);
    f.app.config.MultiTestGraph = 1;
    w.MenuCommand("mnuSingle");
    EXPECT_EQ(f.app.config.MultiTestGraph, 0);
    EXPECT_TRUE(w.menu.Shown("mnuMulti"));
    EXPECT_FALSE(w.menu.Shown("mnuSingle"));
    // No line has been marked as hidden here, so the command gives a message and HideLinesMode
    // stays at 0.
    f.prompt.ExpectMessage(kNothingToHideText, "", Buttons::OK, Answer::OK);
    w.MenuCommand("mnuHideGraphLines");
    EXPECT_EQ(f.app.graphscreen.HideLinesMode, 0);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

TEST(MakeAxes, StyleValuesOutsideTheMenusKeepTheirRules) {
    testing::GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    f.app.config.GraphStyle = 9;
    f.app.config.GridStyle = 5;
    w.MakeAxes();
    EXPECT_EQ(w.plot.graph_type, kChart3DArea);
    EXPECT_EQ(w.plot.grid, 3);
    EXPECT_EQ(w.plot.grid_pen, 2);
    f.app.config.GraphStyle = 1;
    f.app.config.LineThick = 0;
    w.MakeAxes();
    EXPECT_EQ(f.app.config.LineThick, 2);
    EXPECT_TRUE(w.plot.thick_lines);
    // A fine grid reads the layout back: no fine grid for the area styles.
    f.app.config.GraphStyle = 2;
    GraphWindow::GridRead read;
    EXPECT_FALSE(w.DrawGridLines(1, read));
    EXPECT_EQ(read.xmax, 0);
}

// The key state is kept between clicks: held, button 6 steps by 4, and released by 1. Button 13
// sets two steps with one click, YStep and ZoomStep.
TEST(Toolbar, ShiftHeldOnAButtonStepsFourDivisions) {
    testing::GraphFixture f;
    GraphWindow& w = f.Window();
    w.BuildGraph();
    w.ToolbarKey(true, true);
    w.ToolbarClick(6);
    EXPECT_EQ(f.app.graphscreen.XStep, 4);
    w.ToolbarKey(false, false);
    w.ToolbarClick(6);
    EXPECT_EQ(f.app.graphscreen.XStep, 1);
    w.ToolbarClick(13);
    EXPECT_EQ(f.app.graphscreen.YStep, -1);
    EXPECT_EQ(f.app.graphscreen.ZoomStep, 1);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// Each setting starts away from the value it is reset to, so every check shows a real change. They
// are set before Activate, which does the resetting and builds the graph.
TEST(Activation, BeginnerLevelResetsTheLookAndHidesTheExpertItems) {
    testing::GraphFixture f;
    f.app.config.BeginnerLevel = 1;
    f.app.config.GraphStyle = 1;
    f.app.config.LineThick = 6;
    f.app.config.GridStyle = -1;
    f.app.config.TdcBdcLabels = 0;
    f.app.graphscreen.UseNewTitles = 1;
    f.app.graphscreen.GraphTestTitle = "port.vxq";
    f.app.files.TestTitle = "port.vxq";  // the current test, as the main window holds it
    GraphWindow& w = f.Window();
    w.Activate();
    EXPECT_EQ(f.app.config.GraphStyle, 0);
    EXPECT_EQ(f.app.config.LineThick, 2);
    EXPECT_EQ(f.app.config.GridStyle, 0);
    EXPECT_EQ(f.app.config.TdcBdcLabels, 1);
    EXPECT_EQ(f.app.graphscreen.UseNewTitles, 0);
    EXPECT_FALSE(w.menu.Shown("mnuFormatPlotStyle"));
    EXPECT_FALSE(w.menu.Shown("mnuSpecifyAxes"));
    EXPECT_TRUE(w.menu.Shown("mnuQuickCommonList"));  // the build shows it again
    EXPECT_FALSE(w.menu.button_visible[15]);
    EXPECT_TRUE(w.menu.button_visible[6]);
    EXPECT_EQ(w.Caption, "Corvanta v3.0  [ port.vxq ] ");
    // After a help tip from the toolbar the next activation leaves the graph as it is.
    f.app.graphscreen.SkipGraphRebuild = 1;
    f.app.config.GraphStyle = 1;
    w.Activate();
    EXPECT_EQ(f.app.graphscreen.SkipGraphRebuild, 0);
    EXPECT_EQ(f.app.config.GraphStyle, 1);
}

// VelMapGraph asks for the map and VelMapShown records that it is up. The hook counts the layouts,
// which must be exactly one for a build. The cursor button goes, but button 14, the full view,
// stays.
TEST(VelocityMapMode, HandsOverToTheMapLayoutAndHidesTheLineGraphItems) {
    testing::GraphFixture f;
    int laid_out = 0;
    f.hooks.MapDrawn = [&]() { ++laid_out; };
    f.app.graphscreen.VelMapGraph = 1;
    f.app.output.OutSpecLine = testing::SpecLine("Intake Vel (port map)", {{17, "Loc A"}});
    GraphWindow& w = f.Window();
    f.app.test.Spec(kSecTestOptions, 18) = "1";
    w.BuildGraph();
    EXPECT_EQ(f.app.graphscreen.FullView, 1);
    EXPECT_EQ(f.app.graphscreen.VelMapShown, 1);
    EXPECT_EQ(w.menu.print_caption, "Print");
    EXPECT_FALSE(w.menu.Shown("mnuView"));
    EXPECT_FALSE(w.menu.button_visible[2]);
    EXPECT_TRUE(w.menu.button_visible[14]);
    EXPECT_EQ(laid_out, 1);
}

// The readout already has the factor taken out, so the name loses its " x 10" while the cursor is
// on. The standard name is the one cut, even though new titles are in use, and the new name
// returns once the cursor is off.
TEST(DrawLegend, WithTheCursorOnAFactorNameIsCutBeforeTheX) {
    testing::GraphFixture f;
    GraphWindow& w = f.Window();
    GraphState& g = f.app.graphscreen;
    w.plot.SetCounts(2, 2);
    g.NumGrTests = 1;
    g.NumGrLines = 2;
    g.StdLineName[0] = "Swirl x 10";
    g.NewLineName[0] = "My swirl";
    g.UseNewTitles = 1;
    g.StdLineName[1] = "Flow";
    g.CursorOn = 1;
    w.CursorText[1] = "12.5   ";
    w.CursorText[2] = "@";
    w.DrawLegend();
    std::vector<std::string> texts;
    for (const DrawItem& d : w.legend.List().items)
        if (d.kind == DrawKind::Text) texts.push_back(d.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Swirl "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12.5"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "@"), texts.end());
    g.CursorOn = 0;
    w.DrawLegend();
    texts.clear();
    for (const DrawItem& d : w.legend.List().items)
        if (d.kind == DrawKind::Text) texts.push_back(d.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "My swirl"), texts.end());
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

TEST(GraphHistoryLog, MenusAndButtonOpenTheHistoryForPickingTests) {
    {
        testing::GraphFixture f;  // without a history screen the entries stay off
        GraphWindow& w = f.Window();
        EXPECT_FALSE(w.menu.enabled.at("mnuQuickCommonList"));
        EXPECT_FALSE(w.menu.enabled.at("mnuFormatHistory"));
    }
    testing::GraphFixture f;
    int shown = 0;
    // The hook has to be in place before Window() is called: the fixture above, without a hook,
    // gets a window whose history entries are disabled.
    f.hooks.ShowHistory = [&shown]() { ++shown; };
    GraphWindow& w = f.Window();
    EXPECT_TRUE(w.menu.enabled.at("mnuQuickCommonList"));
    for (const char* item : {"mnuQuickCommonList", "mnuFormatHistory"}) {
        // Both flags are cleared on each pass so that the second item cannot pass on what the
        // first one set.
        f.app.ShowHistory = 0;
        f.app.HistForGraph = 0;
        w.MenuCommand(item);
        EXPECT_EQ(f.app.ShowHistory, 1) << item;
        EXPECT_EQ(f.app.HistForGraph, 1) << item;
    }
    f.app.HistForGraph = 0;
    w.ToolbarClick(17);
    EXPECT_EQ(f.app.HistForGraph, 1);
    EXPECT_EQ(shown, 3);
}

}  // namespace
}  // namespace corvanta
