// Fuzz target: a FlowCom reply as it comes off the serial line. The block checks, the channel
// decoding, the settings comparison and the command-frame parser must take any bytes without
// crashing or reading outside the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/flowcom_block.h"
#include "bench/flowcom_compare.h"
#include "bench/flowcom_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvanta;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (FlowComBlockUsable(bytes)) {
        const FlowComChannels ch = DecodeChannels(bytes);
        for (int i = 0; i < 8; ++i)
            if (ch.value[i]) (void)RawDisplayText(ch, i, *ch.value[i]);
    }
    for (int pos = 0; pos <= static_cast<int>(size) + 2; pos += 7) {
        (void)Hex4(bytes, pos);
        (void)Dec2(bytes, pos);
        (void)BlockText(bytes, pos, 4);
    }
    for (int bench_type : {0, 3, 6, 7}) {
        CompareInputs in;
        in.bench_type = bench_type;
        in.main_test_pres = 28;
        in.port_leak = "1.5";
        in.program_range = 3;
        in.range_flow = 300;
        in.AutoSetPressure = 1;
        in.at_set_pressures = bench_type == 6;
        in.entry_text = std::string(bytes.substr(0, 8));
        (void)CompareFlowComSettings(bytes, in);
    }
    // The same bytes as frames sent to a FlowCom (what the bench simulator parses).
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ParsedFrame p = ParseFrame(rest);
        if (p.kind == ParsedFrame::Kind::NeedMore) break;
        if (p.length == 0 || p.length > rest.size()) __builtin_trap();
        rest.remove_prefix(p.length);
    }
    return 0;
}
