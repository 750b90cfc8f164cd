// The test's summary (its peak intake and exhaust flows with their lifts, and the unit markers)
// and the Test History list that is built from it.
#pragma once

#include "model/app_state.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// The test pressure to which the summary's peak flows are corrected (in the test's own unit).
inline constexpr double kSummaryPressure = 28;

// Finds the highest intake and exhaust flow (leakage subtracted) and the lift of each, corrects
// them to a test pressure of 28 and writes engine specs 35 to 38 (flows with FlowFmt, lifts as Str
// gives them) and the unit markers engine spec 39 and head spec 29 ("5000" metric, "0" English).
void CalcTestSummary(TestTables& t, const Preferences& prefs);

// mode 1: adds the current test to the top of the history list, or moves it there when its file is
// already listed; mode 0: puts it into entry 1 below the current test (a test opened for a graph,
// marked for the graph when OpenForGraph is 1). The entry that drops out is the test's older copy
// or the oldest entry not kept. Refreshes TestTitle and TestCategory from TestPath.
void AddTestToHistory(AppState& app, int mode);

}  // namespace corvanta
