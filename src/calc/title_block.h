// The title block of a report or a graph: nine three-line texts on when and how the shown results
// were measured and corrected, the valves and ports of the head, and what the output shows.
#pragma once

#include <string>

#include "model/output_state.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// Rewrites out.TitleBlock(0..8) for the test and the output just built (out.CorrPresInt,
// out.CorrPresExh, out.OutTitle). kind 1 heads a graph ("Graph of:"), any other value a report.
// Lines are separated by single carriage returns.
void BuildTitleBlock(int kind, const TestTables& test, const Preferences& prefs, OutputState& out);

// "1st", "2nd", "3rd", "4th", ... (the cylinder named in report menus and graph titles)
std::string CylinderOrdinal(int k);

// Valve count of a side from its layout choice (head spec 0 or 10): 1, 2 or 3.
int TitleValveCount(double layout);

}  // namespace corvanta
