#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/corrected_flow.h"
#include "mainwin/main_graph.h"
#include "mainwin/main_screen.h"
#include "mainwin_fixture.h"
#include "model/data_columns.h"
#include "support/fixed_clock.h"
#include "typed_test_fixture.h"

namespace corvanta {
namespace {

using testing::ScratchHome;

std::vector<CurveRow> Rows(std::initializer_list<CurveRow> rows) {
    std::vector<CurveRow> out{CurveRow{}};
    out.insert(out.end(), rows);
    return out;
}

CurveRow R(double lift, double flow) { return CurveRow{lift, flow, flow > 0}; }

void ExpectPoints(const std::vector<GraphPoint>& want, const std::vector<GraphPoint>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(want[i].x, got[i].x) << "point " << i + 1;
        EXPECT_DOUBLE_EQ(want[i].y, got[i].y) << "point " << i + 1;
    }
}

TEST(SortedCurve, RowsInAnyOrderMakeOneCurveFromTheHighestLiftDown) {
    const auto rows = Rows({R(.2, 60), R(.4, 110), R(.1, 30), R(.3, 90)});
    ExpectPoints({{.4, 110}, {.3, 90}, {.2, 60}, {.1, 30}}, SortedCurve(rows, 4));
}

TEST(SortedCurve, EqualLiftsAreBothDrawnTheLaterRowFirst) {
    const auto rows = Rows({R(.1, 30), R(.2, 55), R(.2, 58), R(.3, 80)});
    ExpectPoints({{.3, 80}, {.2, 58}, {.2, 55}, {.1, 30}}, SortedCurve(rows, 4));
}

TEST(SortedCurve, MissingFlowsRepeatTheNeighbourOfHigherLift) {
    // Row 3 has a lift but no flow: drawn at row 2's point (the next higher lift).
    ExpectPoints({{.4, 110}, {.3, 90}, {.3, 90}, {.1, 30}},
                 SortedCurve(Rows({R(.1, 30), R(.3, 90), R(.2, 0), R(.4, 110)}), 4));
    // The highest lift without a flow repeats the start point: the highest lift that has one.
    ExpectPoints({{.3, 90}, {.3, 90}, {.2, 60}, {.1, 30}},
                 SortedCurve(Rows({R(.1, 30), R(.2, 60), R(.3, 90), R(.5, 0)}), 4));
    // Row 1 without a flow is drawn at flow 0.
    ExpectPoints({{.3, 90}, {.2, 60}, {.1, 0}}, SortedCurve(Rows({R(.1, 0), R(.2, 60), R(.3, 90)}), 3));
}

TEST(SortedCurve, SmallNegativeFlowsBecomeZero) {
    ExpectPoints({{.3, 90}, {.2, 0}, {.1, -5}}, SortedCurve(Rows({R(.1, -5), R(.2, -2), R(.3, 90)}), 3));
    ExpectPoints({{.2, 40}, {.1, 0}}, SortedCurve(Rows({R(.1, -2.999), R(.2, 40)}), 2));
}

TEST(SortedCurve, NoFlowsDrawEveryPointButRowOneAtTheOrigin) {
    ExpectPoints({{0, 0}, {0, 0}, {0, 0}, {.1, 0}},
                 SortedCurve(Rows({R(.1, 0), R(.2, 0), R(.3, 0), R(.4, 0)}), 4));
}

TEST(SortedCurve, NegativeLiftsAreNeverPicked) {
    // The row picked last repeats in their place.
    ExpectPoints({{.2, 50}, {.1, 20}, {.1, 20}}, SortedCurve(Rows({R(.1, 20), R(-.1, 70), R(.2, 50)}), 3));
    // Empty lifts count as 0 and come last.
    ExpectPoints({{.2, 50}, {.2, 50}}, SortedCurve(Rows({R(.2, 50), CurveRow{0, 0, false}}), 2));
}

// The typed test after a refresh, with flows typed directly so the curves are easy to read.
struct Graph {
    ScratchHome home;
    AppState app;
    MainWinState mw;
    explicit Graph(int cylinders) {
        testing::PrepareState(app, home);
        testing::MakeTypedTest(app, cylinders);
        app.test.Spec(kSecTestOptions, 6) = "1";
        for (int port = 0; port < 2 * cylinders; ++port)
            for (int i = 1; i <= 5; ++i) {
                app.test.Cell(port, i, 0) = Format(i / 10.0, "##.000");
                app.test.Cell(port, i, 7) = std::to_string(10 * (port + 1) * i);
            }
        Refresh();
    }
    void Refresh() {
        SetDataColumns(app.test, app.prefs);
        testing::ScriptedPrompt prompt;
        testing::InstantDelay delay;
        DrawTabs(app, mw, RefreshGeometry{19200, 495, 13500, 6100, true}, "", prompt, delay, RefreshHooks{});
    }
    double TopFlow(int series) const { return mw.MainGraph.series[series].points.front().y; }
};

TEST(DrawMainGraph, OtherPortsInGreyTheShownPortLastInItsSideColour) {
    Graph g(2);
    g.app.test.CurPort = 2;
    g.Refresh();
    const auto& s = g.mw.MainGraph.series;
    ASSERT_EQ(4u, s.size());
    EXPECT_EQ((std::vector<int>{7, 7, 7, 9}), (std::vector<int>{s[0].color, s[1].color, s[2].color, s[3].color}));
    // Ports 0, 1, 3 as series 1 to 3, port 2 last; each from the highest lift down.
    EXPECT_DOUBLE_EQ(50, g.TopFlow(0));
    EXPECT_DOUBLE_EQ(100, g.TopFlow(1));
    EXPECT_DOUBLE_EQ(200, g.TopFlow(2));
    EXPECT_DOUBLE_EQ(150, g.TopFlow(3));
    EXPECT_DOUBLE_EQ(.5, s[3].points.front().x);
    EXPECT_EQ(5u, s[3].points.size());
    EXPECT_EQ(0, g.app.test.IntExh) << "the side is put back";

    g.app.test.CurPort = 3;
    g.Refresh();
    EXPECT_EQ(12, g.mw.MainGraph.series[3].color) << "an exhaust port in light red";
    EXPECT_EQ(1, g.app.test.IntExh);
}

TEST(DrawMainGraph, OtherPortsAreCorrectedForTheirOwnSide) {
    Graph g(1);
    g.app.test.Spec(kSecTestOptions, 6) = "0";
    g.app.test.Spec(kSecTestOptions, 1) = "25";  // the exhaust side's test pressure
    g.app.test.PortLeak[0] = "1";
    g.app.test.PortLeak[1] = "1";
    for (int port = 0; port < 2; ++port)
        for (int i = 1; i <= 5; ++i) {
            g.app.test.Cell(port, i, 2) = "2";
            g.app.test.Cell(port, i, 3) = "25";
            g.app.test.Cell(port, i, 4) = std::to_string(10 * i);
        }
    g.Refresh();
    // Port 1 (exhaust) at its own 25": 200 CFM x 50 % less the leakage of 1.
    EXPECT_NEAR(99, g.TopFlow(0), 1e-9);
    // The shown intake port from the grid, corrected to 28": 100 x sqrt(28 / 25) - 1.
    EXPECT_DOUBLE_EQ(Val(Format(100 * std::sqrt(28.0 / 25.0) - 1, "#####.0")), g.TopFlow(1));
}

TEST(DrawMainGraph, PreferenceNoDrawsTheShownPortAlone) {
    Graph g(2);
    g.app.prefs.PrefValues[0] = 1;
    g.app.prefs.PrefValues[9] = 2;
    g.Refresh();
    ASSERT_EQ(1u, g.mw.MainGraph.series.size());
    EXPECT_EQ(9, g.mw.MainGraph.series[0].color);
    EXPECT_EQ(3, g.mw.MainGraph.line_width);
    g.app.prefs.PrefValues[9] = 0;
    DrawMainGraph(g.app, g.mw, 1);
    EXPECT_EQ(1, g.mw.MainGraph.line_width);
    g.app.prefs.PrefValues[9] = 1;
    DrawMainGraph(g.app, g.mw, 1);
    EXPECT_EQ(2, g.mw.MainGraph.line_width);
}

TEST(DrawMainGraph, ACallForTheShownPortLeavesTheOtherCurves) {
    Graph g(2);
    g.app.test.Cell(1, 5, 7) = "999";  // changed since the refresh
    g.mw.SetGridCell(5, 8, "400.0");   // the shown port's grid after an entry
    DrawMainGraph(g.app, g.mw, 0);
    EXPECT_DOUBLE_EQ(100, g.TopFlow(0)) << "port 1 not recomputed";
    EXPECT_DOUBLE_EQ(400, g.TopFlow(3));
    DrawMainGraph(g.app, g.mw, 1);
    EXPECT_DOUBLE_EQ(999, g.TopFlow(0));
}

TEST(DrawMainGraph, FewerThanTwoPointsLeaveTheGraph) {
    Graph g(1);
    const MainGraphState before = g.mw.MainGraph;
    g.app.test.NumPoints = 1;
    g.mw.SetGridCell(1, 8, "77");
    DrawMainGraph(g.app, g.mw, 1);
    EXPECT_EQ(before.revision, g.mw.MainGraph.revision);
    EXPECT_DOUBLE_EQ(before.series.back().points.back().y, g.mw.MainGraph.series.back().points.back().y);
}

}  // namespace
}  // namespace corvanta
