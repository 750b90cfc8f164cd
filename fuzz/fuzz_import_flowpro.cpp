// Fuzz target for the Flow Pro reader: the time-stamp scan, the first test's fields, the preview
// and the conversion of the chosen tests. Nothing may crash or hang; every read stays inside the
// input, and the tables keep their sizes.
//
// Input: byte 0 holds the options (bit 0 raw readings, bit 1 second flow, bit 2 new test, bits
// 3..5 the first cylinder), byte 1 the first (low nibble) and last (high nibble) test; the rest is
// the file. Self-contained: links only corvanta_core.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "import/flowpro.h"
#include "model/spec_tables.h"

namespace {

struct SilentPrompt : corvanta::Prompt {
    corvanta::Answer Message(const std::string&, const std::string&, corvanta::Buttons, corvanta::Icon, int) override {
        return corvanta::Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvanta;
    if (size < 2) return 0;
    static TestTables* base = [] {
        auto* t = new TestTables;
        InitSpecMenuTables(*t);
        return t;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const FlowProFile f = ReadFlowProFile(bytes);
    if (f.stamp.size() > kFlowProMaxStamps) std::abort();
    TestTables t = *base;
    FillFlowProPreview(f, t.PreviewSpecs);
    (void)FlowProPreviewText(f);
    FlowProOptions o;
    o.raw = (data[0] & 1) != 0;
    o.second_flow = (data[0] & 2) != 0;
    o.new_test = (data[0] & 4) != 0;
    o.first_cylinder = (data[0] >> 3) & 7;
    o.first = data[1] & 15;
    o.last = data[1] >> 4;
    o.pressure = 28;
    o.name = "FUZZ";
    SilentPrompt prompt;
    const int ports_before = t.PortCnt;
    ConvertFlowProTests(t, prompt, f, bytes, o, "FUZZ.FP3");
    // A new test takes every port; tests added to the current one keep its ports or add the ones
    // they are placed on, never more than a test holds.
    if (o.new_test ? t.PortCnt != 16 : (t.PortCnt < ports_before || t.PortCnt > kPortCount)) std::abort();
    if (t.NumPoints < 0 || t.NumPoints > kPointCount) std::abort();
    if (t.TestComments.find('\0') != std::string::npos) std::abort();
    return 0;
}
