/*
 * Keeps a table of texts whose size can change, checking each read and write against the row and
 * column counts last set by SetSize.
 */
#include "model/results_cells.h"

#include <algorithm>

namespace corvanta {

void ResultsGrid::SetSize(int rows, int cols) {
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    cells_.resize(static_cast<size_t>(rows_));
    // Kept and new rows are resized alike, so the single column check against cols_ holds for
    // whichever row is asked for.
    for (auto& row : cells_) row.resize(static_cast<size_t>(cols_));
}

void ResultsGrid::Blank() {
    for (auto& row : cells_)
        for (auto& cell : row) cell.clear();
}

const std::string& ResultsGrid::Cell(int row, int col) const {
    // Static, because the returned reference must outlive the call.
    static const std::string kEmpty;
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return kEmpty;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

bool ResultsGrid::SetCell(int row, int col, const std::string& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    return true;
}

}  // namespace corvanta
