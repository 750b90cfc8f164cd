#include "mainwin/main_graph.h"

#include <algorithm>

#include "calc/corrected_flow.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kOtherPortColor = 7;
constexpr int kIntakeColor = 9;
constexpr int kExhaustColor = 12;
constexpr int kGridLiftCol = 1;
constexpr int kGridFlowCol = 8;

// Rows 1..n of a port from TestData: the lift and the corrected flow on the port's side.
std::vector<CurveRow> RowsFromTable(AppState& app, int port, int n) {
    std::vector<CurveRow> rows(n + 1);
    for (int i = 1; i <= n; ++i) {
        const std::string& lift = app.test.Cell(port, i, 0);
        double flow = CalcPointFlow(app.test, app.prefs, app.flow, i, kRecordedPoint, port);
        if (flow <= kNoFlowLimit) flow = 0;
        rows[i].lift = Val(lift);
        rows[i].flow = flow;
        rows[i].has_flow = !Trim(lift).empty() && flow > 1;
    }
    return rows;
}

// Rows 1..n of the shown port as the grid shows them.
std::vector<CurveRow> RowsFromGrid(const MainWinState& mw, int n) {
    std::vector<CurveRow> rows(n + 1);
    for (int i = 1; i <= n; ++i) {
        rows[i].lift = Val(mw.GridCell(i, kGridLiftCol));
        rows[i].flow = Val(mw.GridCell(i, kGridFlowCol));
        rows[i].has_flow = rows[i].flow > 0;
    }
    return rows;
}

}  // namespace

std::vector<GraphPoint> SortedCurve(const std::vector<CurveRow>& rows, int n) {
    n = std::min(n, static_cast<int>(rows.size()) - 1);
    std::vector<GraphPoint> points;
    if (n < 1) return points;

    // The start point: the highest lift that has a flow (the first of equal lifts).
    GraphPoint prev;
    double best = 0;
    for (int i = 1; i <= n; ++i) {
        if (rows[i].has_flow && rows[i].lift > best) {
            best = rows[i].lift;
            prev = {rows[i].lift, rows[i].flow};
        }
    }

    std::vector<bool> used(n + 1, false);
    int picked = 0;  // 0: no row picked yet
    for (int k = 1; k <= n; ++k) {
        double largest = 0;
        for (int i = 1; i <= n; ++i) {
            if (!used[i] && rows[i].lift >= largest) {
                largest = rows[i].lift;
                picked = i;
            }
        }
        if (picked == 0) {
            // Only negative lifts and nothing picked before: the point repeats the previous one.
            points.push_back(prev);
            continue;
        }
        used[picked] = true;
        const double x = rows[picked].lift;
        double y = rows[picked].flow;
        if (y == 0 && picked != 1) {
            // A missing flow repeats the neighbouring point of higher lift, so the curve does not
            // drop to zero in the middle.
            points.push_back(prev);
            continue;
        }
        if (y > -3 && y < 0) y = 0;
        prev = {x, y};
        points.push_back(prev);
    }
    return points;
}

void DrawMainGraph(AppState& app, MainWinState& mw, int all) {
    TestTables& t = app.test;
    const int n = std::min(t.NumPoints, kPointCount);
    if (n < 2) return;
    const int kept_side = t.IntExh;
    const bool other_ports = app.prefs.PrefValues[0] == 0;
    const int ports = std::clamp(t.PortCnt, 1, kPortCount);
    const int count = other_ports ? ports : 1;

    MainGraphState& g = mw.MainGraph;
    g.series.resize(count);
    const int width_pref = app.prefs.PrefValues[9];
    g.line_width = width_pref == 0 ? 1 : (width_pref == 1 ? 2 : 3);

    if (all == 1 && other_ports) {
        int s = 0;
        for (int port = 0; port < ports && s < count - 1; ++port) {
            if (port == t.CurPort) continue;
            // Each port is corrected for its own side.
            t.IntExh = port % 2;
            g.series[s].color = kOtherPortColor;
            g.series[s].points = SortedCurve(RowsFromTable(app, port, n), n);
            ++s;
        }
    }
    t.IntExh = kept_side;

    MainGraphSeries& current = g.series[count - 1];
    current.color = t.IntExh == 1 ? kExhaustColor : kIntakeColor;
    current.points = SortedCurve(RowsFromGrid(mw, n), n);
    ++g.revision;
}

}  // namespace corvanta
