// Fuzz target: the FlowCom's replies as the units check and the range check read them (units,
// range read back, bench type), and a port's answer to the com-port tester.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/com_port_test.h"
#include "bench/flowcom_block.h"
#include "bench/flowcom_ranges.h"
#include "model/text_conv.h"
#include "support/fixed_clock.h"
#include "support/scripted_com_port.h"

namespace {

using namespace corvanta;

class OkPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool metric : {false, true})
        for (bool velocity : {false, true}) (void)UnitsCheckMessage(metric, bytes, velocity);
    const double code = Val(BlockText(bytes, kPosBenchCode, 2));
    (void)FlowComTypeName(static_cast<int>(code));
    const double range = Val(BlockText(bytes, kPosRange, 2));
    (void)RangeNotReachedText("3", Trim(Str(range)));
    const std::vector<std::string> list = {"SF60", "SF110", "SF300"};
    for (int index : {-1, 0, 2, 3, 99}) {
        (void)BenchTypeName(index, list);
        (void)BenchTypeMatches(index, static_cast<int>(code));
    }
    RangePanel panel;
    panel.Add(0, 1, RangeFullScaleFlow(Hex4(bytes, kPosRangeFlow).value_or(0)), std::string(bytes.substr(0, 10)));

    // A port that answers the tester with these bytes.
    testing::FixedClock clock;
    testing::ScriptedComPort port(&clock);
    const std::string reply(bytes);
    port.AddDevice(2, [reply](std::string_view) { return reply; });
    OkPrompt prompt;
    int cancel = 0;
    int shared = 0;
    ComPortTester tester(port, prompt, cancel);
    (void)tester.Test(2, shared);
    if (shared != 2) __builtin_trap();
    return 0;
}
