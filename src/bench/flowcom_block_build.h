// Builds a FlowCom data block from its field values: the bench simulator answers with it, and
// tests and benchmarks make their blocks with it. The layout is FlowComBlock's (flowcom_block.h).
#pragma once

#include <array>
#include <string>

namespace corvanta {

struct FlowComBlockFields {
    char switch_input = '0';
    std::array<unsigned, 8> ADC{};
    std::array<unsigned, 8> CalZero{};
    std::array<unsigned, 8> CalFS{};
    std::array<int, 8> Decml{};
    unsigned fine_test = 0;        // second count of channel 1
    unsigned range_flow = 0;       // full-scale flow of the present range (x 35.31 / 60 x 0.1 = CFM)
    unsigned flow_pres_fs = 0;     // flow-pressure full scale
    int leak_decimals = 0;
    unsigned leak = 0;
    int pres_units = 0;            // 0 inches, 2 centimetres of water
    std::string flow_units = "10"; // "11" litres per second
    std::string vel_units = "14";  // "15" metres per second
    int range = 1;
    int bench_code = 3;
    unsigned set_pressure = 0;
    char direction = '0';          // position 307
    int size = 320;                // 308 (early FlowCom), 320, 328
    bool end_with_etx = true;
};

// The block text: STX first, the fields at their places, "0" elsewhere, ETX last (when asked).
std::string MakeFlowComBlock(const FlowComBlockFields& f);

// Four upper-case hex digits of a 16-bit count.
std::string HexField(unsigned value);

}  // namespace corvanta
