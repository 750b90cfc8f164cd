// The row and column editor of the main grid (the "Edit Test Data" popup): insert, delete and
// erase a row of the shown port, erase or copy a column down, and clear the lifts so that the
// refresh generates them anew. The commands work on TestData; the grid follows at the refresh.
#pragma once

#include <array>
#include <string>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

enum class EditMode { Row, Column, Lift };

inline constexpr const char* kMaxRowsText = "Maximum # of rows is limited to 30.";

// The popup's mode from where the mouse went down on the grid: 3 column, 4 lift, else row.
EditMode EditModeFor(int GridClickArea);

// The popup's texts for its mode.
struct EditFormText {
    std::string label;                    // Label1
    std::array<std::string, 4> captions;  // Command1(0..3)
    std::array<bool, 4> visible{true, true, true, true};
    bool lift_layout = false;  // "Cancel" moves up to button 1's place, Label1 to button 2's, 1.9 times as high
};
EditFormText EditFormLoad(const AppState& app, EditMode mode);

// Runs button index (0..3) on the shown port: row is the grid's current row, col its current
// column. Returns true when the test changed: TestChanged and AutoSavePending are then set.
bool EditCommand(AppState& app, EditMode mode, int index, int row, int col, Prompt& prompt);

}  // namespace corvanta
