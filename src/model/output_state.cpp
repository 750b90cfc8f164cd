/*
 * Sizes and reads the report table; a negative bound still leaves row 0, and bad indexes share one
 * static empty string.
 */
#include "model/output_state.h"

namespace corvanta {

void OutputTable::Reset(int row_bound) {
    rows_.assign(static_cast<size_t>(row_bound < 0 ? 0 : row_bound) + 1, {});
}

const std::string& OutputTable::Cell(int col, int row) const {
    static const std::string kEmpty;
    if (!Has(col, row)) return kEmpty;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

}  // namespace corvanta
