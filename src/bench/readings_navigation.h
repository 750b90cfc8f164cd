// Keeping the readings screen and the main grid on the same test point: scrolling, the probe
// cell's left column, the range cell, and the lift entry's check.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// The main grid's top row that keeps row within the twelve rows shown from the top row.
int ScrollTopRow(int row, int top_row);

// The left column that puts probe column c (22..30) six columns right of the left column.
// try_left(col) asks the grid to take col as its left column and says whether it did.
// Returns the left column the grid last accepted (current when none was).
int ProbeLeftColumn(int c, int current, const std::function<bool(int)>& try_left);

// How the range list follows the point's range cell (bench types other than 6).
struct RangeCellChoice {
    int select = -1;          // list position to select; -1 keeps the selection
    std::string write;        // not empty: the cell held no listed range; write this into it and TestData
    int arrange = -1;         // ArrangeTestScreen argument; -1 none
};
// ranges: the real range number of each list entry (ranges without a flow are not listed, so a
// position is not a range number).
RangeCellChoice ChooseRangeEntry(const std::string& cell, const std::vector<int>& ranges, int current_selection);

// The lift entry's check when it loses the focus. Limits are grid column 1's ColMin and ColMax.
struct LiftEntryResult {
    bool store = false;      // write text into the lift cell (and recompute L/D)
    bool warned = false;     // the warning was shown: put the old text back and refocus
    std::string text;        // the entry's new text
};
// name: what the entry holds, as the warning calls it ("Valve Lift"; "Set Test Pressure" when the
// test is run at set test pressures).
LiftEntryResult CheckLiftEntry(const std::string& entry, const std::string& old_text, double col_min, double col_max,
                               Prompt& prompt, const std::string& name = "Valve Lift");

}  // namespace corvanta
