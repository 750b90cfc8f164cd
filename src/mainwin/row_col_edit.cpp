#include "mainwin/row_col_edit.h"

#include <algorithm>

#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kRowColumns = 38;  // data columns 0..37 of a row

void BlankRow(PortData& data, int row) {
    for (int j = 0; j < kRowColumns; ++j) data[row - 1][j].clear();
}

void CopyRow(PortData& data, int from, int to) {
    for (int j = 0; j < kRowColumns; ++j) data[to - 1][j] = data[from - 1][j];
}

// Inserts a blank row at r. False when nothing was changed (refused or declined).
bool InsertBlankRow(TestTables& t, PortData& data, int r, Prompt& prompt) {
    const int n = t.NumPoints;
    if (r == n) {
        if (r >= kPointCount) {
            prompt.Message(kMaxRowsText, "", Buttons::OK);
            return false;
        }
        t.NumPoints = r + 1;
        t.Spec(kSecTestOptions, 2) = Trim(Str(t.NumPoints));
        // The new row starts blank, whatever the table still held beyond the last row.
        BlankRow(data, t.NumPoints);
        return true;
    }
    // The last row's data falls off the end: the question is asked once for the whole row (its
    // text names the row, not the column, so asking again for each filled column would only repeat it).
    bool last_row_filled = false;
    for (int j = 0; j < kRowColumns && !last_row_filled; ++j) last_row_filled = !Trim(data[n - 1][j]).empty();
    if (last_row_filled) {
        const Answer a = prompt.Message(
            "There is data in Row" + Str(n) + " which will be lost if a blank row is inserted.  Do you want to continue "
            "anyway.",
            "Delete Data in Row" + Str(n), Buttons::YesNo, Icon::Question);
        if (a != Answer::Yes) return false;
    }
    for (int b = n; b >= r + 1; --b) CopyRow(data, b - 1, b);
    BlankRow(data, r);
    return true;
}

}  // namespace

EditMode EditModeFor(int GridClickArea) {
    if (GridClickArea == 3) return EditMode::Column;
    if (GridClickArea == 4) return EditMode::Lift;
    return EditMode::Row;
}

EditFormText EditFormLoad(const AppState& app, EditMode mode) {
    EditFormText f;
    const std::string column_text =
        "Copy Down fills entire column with data from Row 1. The 'at valve lifts' button copies only where valve lift "
        "is not blank.";
    switch (mode) {
        case EditMode::Column:
            f.label = column_text;
            f.captions = {"Erase Column", "Copy Column Down", "Copy Down (at valve lifts)", "Cancel"};
            break;
        case EditMode::Lift: {
            f.captions = {"Generate Lifts", "Copy Column Down", "Copy Down (at valve lifts)", "Cancel"};
            f.visible = {true, false, false, true};
            f.lift_layout = true;
            const LiftPatternResult pattern = LiftPattern(LiftRuleFromSpecs(app.test, app.prefs));
            f.label = "Click on 'Generate Lifts' to have Valve " +
                      std::string(app.test.SpecNum(kSecTestOptions, 14) > 1 ? "L/D" : "Lift") +
                      "s generated in this pattern: " + pattern.text +
                      " based on current settings in Test Options menu.  (If you have already recorded data, these "
                      "new lifts may not correspond to the correct data for that lift.)";
            break;
        }
        case EditMode::Row:
            f.label =
                "Erase leaves a blank row.  Delete moves the rows below this one up a row to avoid a blank row in data "
                "set.";
            f.captions = {"Insert Blank Row", "Delete Row", "Erase Row", "Cancel"};
            break;
    }
    return f;
}

bool EditCommand(AppState& app, EditMode mode, int index, int row, int col, Prompt& prompt) {
    TestTables& t = app.test;
    if (index < 0 || index > 2) return false;  // Cancel
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    t.NumPoints = std::clamp(t.NumPoints, 0, kPointCount);
    const int n = t.NumPoints;
    PortData& data = t.TestData[port];
    const PortData before = data;
    const int points_before = n;
    const std::string rows_before = t.Spec(kSecTestOptions, 2);

    if (mode == EditMode::Row) {
        if (row < 1 || row > n) return false;
        switch (index) {
            case 0:
                if (!InsertBlankRow(t, data, row, prompt)) return false;
                break;
            case 1:
                for (int i = row; i <= n - 1; ++i) CopyRow(data, i + 1, i);
                BlankRow(data, n);
                break;
            case 2: BlankRow(data, row); break;
        }
    } else {
        const int d = col - 1;
        if (d < 0 || d >= kRowColumns || n < 1) return false;
        if (mode == EditMode::Lift) {
            if (index != 0) return false;
            // The lifts are generated only for a port without any lift, and L/D follows the lift:
            // clearing both lets the refresh generate the series whichever title was clicked.
            for (int i = 1; i <= n; ++i) {
                data[i - 1][0].clear();
                data[i - 1][1].clear();
            }
        } else if (index == 0) {
            for (int i = 1; i <= n; ++i) data[i - 1][d].clear();
        } else {
            for (int i = 2; i <= n; ++i) {
                if (index == 2 && Trim(data[i - 1][0]).empty()) continue;
                data[i - 1][d] = data[0][d];
            }
        }
    }

    const bool changed = data != before || t.NumPoints != points_before || t.Spec(kSecTestOptions, 2) != rows_before;
    if (changed) {
        t.TestChanged = 1;
        app.AutoSavePending = 1;
    }
    return changed;
}

}  // namespace corvanta
