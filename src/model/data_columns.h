// The column set of the test data: titles and accepted ranges of the grid columns for the
// current units and options, the probe and tumble column counts, and how far a test's data reaches.
#pragma once

#include <string_view>

#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// Sets PresUnit, LenUnit, LiftFmt, ColTitle/ColMax/ColMin of grid columns 0 to 38 and
// VelMapValues(1..16) = 0 from the preferences and the test options. With bench type 6 the range
// column (grid column 3) is left as it is: SetColumnTexts gives it its full-scale flow title.
void SetDataColumns(TestTables& t, const Preferences& prefs);

// Turns the velocity-probe option (test option 18) and the tumble option (test option 11) into the
// number of probe and tumble columns shown. picture_mode becomes 1 for the one-picture-per-row
// probe option, else 0. A tumble option of 0 or less leaves tumble_flag as it was.
void DecodeProbeSettings(std::string_view probe_text, int& probe_count, std::string_view tumble_text,
                         int& tumble_count, int& tumble_flag, int& picture_mode);

// Over ports 0 to PortCnt - 1 and points 1 to points: the highest point holding any data
// (last_point) and the largest number of filled points of any one port (most_filled).
void FindDataExtent(const TestTables& t, int points, int& last_point, int& most_filled);

}  // namespace corvanta
