// The data block of the delivered `flowcom` bench scenario: an SF600 code 3 on intake range 3,
// 16.3 cm flow, 71.1 cm test, 101.34 kPa, 70.0 F, 300.02 CFM, set 27.992", full scale 10.0".
#pragma once

#include "bench/flowcom_block_build.h"

namespace corvanta::testing {

inline FlowComBlockFields StdFlowComFields() {
    FlowComBlockFields f;
    f.CalFS = {0x8000, 0x8000, 0x8000, 0, 0, 0, 1000, 1000};
    f.Decml = {1, 1, 1, 0, 0, 0, 1, 1};
    f.CalZero = {0x0100, 0x0100, 0x0100, 0, 0, 0, 0, 0};
    f.ADC = {0x0100 + 163, 0x0100 + 711, 0x0100, 60203, 25238, 25238, 0, 0};
    f.fine_test = 0x0100 + 711;
    f.range_flow = 5098;    // 300.02 CFM
    f.flow_pres_fs = 254;   // 10.0 inches with one decimal
    f.leak_decimals = 1;
    f.leak = 0;
    f.pres_units = 0;
    f.flow_units = "10";
    f.vel_units = "14";
    f.range = 3;
    f.bench_code = 3;
    f.set_pressure = 711;   // 27.992 inches
    f.direction = '0';
    f.size = 320;
    return f;
}

}  // namespace corvanta::testing
