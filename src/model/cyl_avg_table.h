// The lift-by-lift sums and counts over the cylinders of one side, as the output builder keeps them.
#pragma once

#include <array>
#include <vector>

#include "model/test_tables.h"

namespace corvanta {

// Columns of a CylAvg row.
enum CylAvgColumn : int {
    kAvgFlowCount = 0,
    kAvgLift = 1,
    kAvgFlowSum = 2,
    kAvgSwirlSum = 3,
    kAvgSwirlCount = 4,
    kAvgStabilitySum = 5,
    kAvgStabilityCount = 6,
    kAvgSwirlPctSum = 7,
    kAvgSwirlPctCount = 8,
    kAvgTumbleSum = 9,
    kAvgTumbleCount = 10,
    kAvgTumblePctSum = 11,
    kAvgTumblePctCount = 12,
};
using CylAvgRow = std::array<double, 13>;

// Distinct lifts one side can reach: 8 cylinders of 30 points each, all at different lifts.
inline constexpr int kCylAvgRows = 8 * kPointCount;

// Per lift, in increasing lift order, the sums and counts over the cylinders of one side.
// Readers divide sums by counts.
struct CylAvgTable {
    std::vector<CylAvgRow> rows;
    CylAvgTable() { rows.reserve(kCylAvgRows); }
    int size() const { return static_cast<int>(rows.size()); }
    const CylAvgRow& operator[](int r) const { return rows[static_cast<size_t>(r)]; }
};

}  // namespace corvanta
