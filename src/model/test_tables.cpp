#include "model/test_tables.h"

#include "model/text_conv.h"

namespace corvanta {

double TestTables::SpecNum(int section, int n) const { return Val(Spec(section, n)); }

void TestTables::EraseTestData() {
    for (auto& port : TestData)
        for (auto& row : port)
            for (auto& cell : row) cell.clear();
}

}  // namespace corvanta
