/*
 * Reads specs as numbers, blanks recorded cells and zeroes leakages that typed flows must not
 * carry, working directly on the current tables.
 */
#include "model/test_tables.h"

#include "model/text_conv.h"

namespace corvanta {

double TestTables::SpecNum(int section, int n) const { return Val(Spec(section, n)); }

// Counts, leakages, times and dates keep their values.
void TestTables::EraseTestData() {
    for (auto& port : TestData)
        for (auto& row : port)
            for (auto& cell : row) cell.clear();
}

bool ClearLeakagesOfTypedFlows(TestTables& t) {
    if (t.SpecNum(kSecTestOptions, 6) != 1) return false;
    bool changed = false;
    for (int port = 0; port <= 15; ++port) {
        if (Val(t.PortLeak[port]) == 0) continue;
        t.PortLeak[port] = "0";
        changed = true;
    }
    if (changed) t.TestChanged = 1;
    return changed;
}

}  // namespace corvanta
