// What the last unit conversion of the current test wrote into each value it converted, and the
// text the value had before. A conversion back converts from there: switching the units and back
// gives back the values and texts the user had, not their rounded conversions.
#pragma once

#include <string>
#include <unordered_map>

namespace corvanta {

struct UnitMemoryEntry {
    std::string written;  // the text the conversion wrote
    std::string before;   // the text the value had before it
};

struct UnitMemory {
    std::string test_path;  // the test the conversion belongs to
    int metric = -1;        // the units the written texts are in: 1 metric, 0 English, -1 none yet
    // By the value's place: a spec by its index, a leakage and a data cell by UnitMemoryKey.
    std::unordered_map<int, UnitMemoryEntry> values;
};

// The current test took a new path (saved under another name, its category renamed): what its
// last conversion wrote stays its own.
inline void FollowTestPath(UnitMemory& memory, const std::string& from, const std::string& to) {
    if (!memory.test_path.empty() && memory.test_path == from) memory.test_path = to;
}

inline constexpr int UnitMemorySpecKey(int spec) { return spec; }
inline constexpr int UnitMemoryLeakKey(int port) { return 1000 + port; }
inline constexpr int UnitMemoryCellKey(int port, int point, int column) {
    return 100000 + port * 10000 + point * 100 + column;
}

}  // namespace corvanta
