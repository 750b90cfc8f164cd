// A port's points in lift order with their corrected flows, and the lift-by-lift sums and counts
// over the cylinders of one side, with the check for data that make no physical sense.
#pragma once

#include <array>
#include <vector>

#include "calc/corrected_flow.h"
#include "model/cyl_avg_table.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// One port's points, rows 0..rows-1 in use.
struct SortedPortPoints {
    static constexpr int kRows = 50;
    int rows = 0;
    std::array<double, kRows> lift{};
    std::array<double, kRows> flow{};
    // PointOrder[r]: the point (1..30) row r came from, -1 for an unused row.
    std::array<int, kRows + 1> PointOrder{};
};

// mode 1: recorded order (rows up to the last point with a flow; a point without one shows 0);
// any other mode: points with data sorted by lift, equal lifts in recorded order.
// Reads the corrected flows with CalcPointFlow on side test.IntExh.
SortedPortPoints SortPortPoints(const TestTables& test, const Preferences& prefs, FlowContext& ctx, int port,
                                int mode);

// Fills CylAvg over ports first_port, first_port + 2, ... up to last_port on side (0 intake,
// 1 exhaust; test.IntExh is set to it). Flows are multiplied by the side's factor. Unusual data
// are included or omitted by fixed rules and reported in one "Unusual Data Found" box; with
// CompareCnt != 0 (a comparison is being built) only omitted flows are reported.
// The cylinder number of port p is Int(p / 2) * cyl_step + cyl_start. Returns the rows in use.
int AverageCylinders(TestTables& test, const Preferences& prefs, FlowContext& ctx, Prompt& prompt,
                     CylAvgTable& CylAvg, int first_port, int last_port, double intake_factor,
                     double exhaust_factor, int side, int cyl_start, int cyl_step, int CompareCnt = 0);

}  // namespace corvanta
