// Bench-dependent titles and help texts of the test data columns, and how the bench is read.
#pragma once

#include <array>
#include <string>

#include "calc/corrected_flow.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// The ending every column help text shares.
inline constexpr const char* kColHelpEnd = " for this row of data.";

// Decides from the bench specs whether the bench is read as an orifice bench, whether the flow
// pressure is read in percent or in pressure units and its full-scale reference (into flow), the
// number of flow ranges of each side (RangeCount[0] intake, [1] exhaust), and writes the titles of
// grid columns 3, 5 and 13 (and for bench type 6 the limits of column 3) and the help text of
// every column up to 13. test_pres_caption is what the main screen's test-pressure summary label
// shows at the time (the help of the test-pressure column quotes it). In the linear-manometer
// mode of bench type 1 it also writes bench spec 3.
void SetColumnTexts(TestTables& t, const Preferences& prefs, FlowContext& flow, std::array<int, 2>& RangeCount,
                    std::array<std::string, kGridColumnCount>& ColHelp, const std::string& test_pres_caption);

// The flow range count of one side from the range flows of the bench specs: 5 for bench type 0, 9
// for the other orifice bench types below 3, else the leading ranges of 3 or more (7 when range 1
// is below 3).
int CountBenchRanges(const TestTables& t, int side);

}  // namespace corvanta
