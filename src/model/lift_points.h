// The series of valve lifts (or L/D ratios, or set test pressures) a test is run at: its short
// description, the generation of a port's lift column, and keeping Lift and L/D consistent.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/flow_context.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// The rule of the series: test options 16 (largest value), 15 (step, negative for a falling
// series) and 17 (leakage point), and whether the rows hold set test pressures.
struct LiftRule {
    double largest = 0;
    double step = 0;
    int leak = 0;
    bool set_pressure = false;
};

// The rule as stored in the test options.
LiftRule LiftRuleFromSpecs(const TestTables& test, const Preferences& prefs);

// The rule as typed on the Test Options screen: the texts of the largest-lift and step fields and
// the list indexes of the leakage-point and lift-pattern lists (index 3 = set test pressures).
LiftRule LiftRuleFromEntries(const std::string& largest_text, const std::string& step_text, int leak_index,
                             int pattern_index);

struct LiftPatternResult {
    std::string text;   // e.g. " .100, .200, .300, .... .500"
    int count = 0;      // values in the series (at most 30)
    double start = 0;   // the largest value (test option 16)
    double step = 0;
    int leak = 0;
};

// Describes the series, e.g. ".000 (leak), .100, .200, .... .500" with count 6.
LiftPatternResult LiftPattern(const LiftRule& rule);

// What GenerateValveLifts leaves for the main screen to show.
struct ValveLiftResult {
    bool generated = false;      // lifts were generated for the port
    bool points_grew = false;    // NumPoints was raised: the grid needs NumPoints + 1 rows
    // Mode 1: the flow shown in grid column 8 of each row (leakage subtracted), "" for no flow.
    std::array<std::string, kPointCount> FlowText;
};

// Works on port test.CurPort, side test.IntExh. Refreshes L/D from the lifts; when the port has no
// lift yet, generates the series of the test options (at most 30 rows; a zero step or largest
// value is reported once, through LiftMsgShown, and generates nothing); copies blank ranges from
// the side's first port at matching lifts. Mode 1 also recalculates the port's flows: data column
// 7 gets the flow with the leakage included, FlowText the flow without it.
// point_flow gives the corrected flow of a point of the port (kNoFlowLimit or less: no flow); mode
// 1 needs it.
using PointFlowFn = std::function<double(int point)>;
ValveLiftResult GenerateValveLifts(int mode, TestTables& test, const PointFlowFn& point_flow, Prompt& prompt,
                                   int& LiftMsgShown);

// direction 0: L/D of the row from its lift; direction 1: the lift from its L/D, with the valve
// diameter of side test.IntExh. An empty source blanks the derived cell; without a valve diameter
// nothing changes. Returns true when the derived cell was written (the screen shows it: grid
// column 2 for direction 0, column 1 for direction 1).
bool ConvertLiftLD(TestTables& test, int port, int point, int direction);

}  // namespace corvanta
