// Fuzz target for the WinFlow readers: the header file, the test count and the conversion of a
// test of the data file. Nothing may crash or hang; every read stays inside the input.
//
// Input: byte 0 picks the test number (1..4) and byte 1 the header length share; the rest is
// split into the header file and the data file. Self-contained: links only corvanta_core.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/winflow.h"
#include "model/spec_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvanta;
    if (size < 2) return 0;
    static TestTables* base = [] {
        auto* t = new TestTables;
        InitSpecMenuTables(*t);
        return t;
    }();
    const int test = data[0] % 4 + 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.size() * data[1] / 255;
    const WinFlowHeader h = ReadWinFlowHeader(rest.substr(0, split));
    TestTables t = *base;
    Preferences prefs;
    ConvertWinFlowTest(t, prefs, h, rest.substr(split), test);
    if (t.PortCnt != 16 || t.NumPoints != 12) std::abort();
    (void)WinFlowTestCount(rest.size());
    return 0;
}
