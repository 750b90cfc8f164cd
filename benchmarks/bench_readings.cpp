// The readings screen's own work per pass: the label texts with the live corrected flow, and the
// whole pass's own work (the settings comparison of the block, the labels and the live flow).
// (Decoding the block alone is in bench_flowcom.cpp.) Target: well under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/flowcom_block.h"
#include "bench/flowcom_block_build.h"
#include "bench/flowcom_compare.h"
#include "bench/reading_display.h"
#include "model/spec_tables.h"

namespace {

using namespace corvanta;

class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

void BM_ReadingLabelsAndLiveFlow(benchmark::State& state) {
    TestTables test;
    InitSpecMenuTables(test);
    test.Spec(kSecBench, 0) = "3";
    test.Spec(kSecBench, 13) = "300.02";
    test.Spec(kSecTestOptions, 0) = "28";
    test.Spec(kSecTestOptions, 18) = "1";
    test.NumPoints = 10;
    Preferences prefs;
    FlowContext ctx;
    // Derives ctx from the specs as they stand now, so it has to follow the spec settings above.
    DeriveFlowFlags(test, ctx);
    SilentPrompt prompt;
    ReadingDisplay d;
    d.FlowPresCalibration = 10;
    d.LiveRange = 3;
    d.SwirlVisible = true;
    std::array<double, 13> rv{};
    DisplayCall call;
    for (auto _ : state) {
        // Refilled inside the loop so that every pass shows the same readings, whatever the
        // previous call did with the array.
        rv = {6.4, 27.99, 1.2, 101.34, 21000, 21000, 0, 12, 0, 0, 0, 0, 0};
        DisplayReading(d, rv, test, prefs, ctx, prompt, call);
        benchmark::DoNotOptimize(d.Label1[6]);
    }
}
BENCHMARK(BM_ReadingLabelsAndLiveFlow)->Unit(benchmark::kMicrosecond);

// Times the three steps of a pass in order: decoding the channels, comparing the settings, then
// showing the reading. All three use fixed input prepared before the loop.
void BM_ReadingPassOwnWork(benchmark::State& state) {
    TestTables test;
    InitSpecMenuTables(test);
    test.Spec(kSecBench, 0) = "3";
    test.Spec(kSecBench, 13) = "300.02";
    test.Spec(kSecTestOptions, 0) = "28";
    test.Spec(kSecTestOptions, 10) = "1";
    test.Spec(kSecTestOptions, 18) = "1";
    test.NumPoints = 30;
    Preferences prefs;
    FlowContext ctx;
    DeriveFlowFlags(test, ctx);
    SilentPrompt prompt;
    FlowComBlockFields f;
    f.CalFS = {0x8000, 0x8000, 0x8000, 0, 0, 0, 1000, 1000};
    f.Decml = {1, 1, 1, 0, 0, 0, 1, 1};
    f.CalZero = {0x0100, 0x0100, 0x0100, 0, 0, 0, 0, 0};
    // The first three counts are written as the zero offset plus a signal: 0x0100 is 256, so they
    // are 419, 967 and 256, and the third lies exactly on its zero.
    f.ADC = {0x0100 + 163, 0x0100 + 711, 0x0100, 60203, 25238, 25238, 0, 0};
    f.range_flow = 5098;
    f.flow_pres_fs = 254;
    f.leak_decimals = 1;
    f.range = 3;
    f.set_pressure = 699;  // differs from 28: the comparison builds its pressure note too
    // Built once, before the timing, so the loop measures reading the block and not making it.
    const std::string block = MakeFlowComBlock(f);
    CompareInputs in;
    in.bench_type = 3;
    in.main_test_pres = 28;
    in.port_leak = "1.5";
    // The same range as in the block and the display; the flow below likewise repeats bench spec
    // 13, 300.02.
    in.program_range = 3;
    in.range_flow = 300.02;
    ReadingDisplay d;
    d.LiveRange = 3;
    d.SwirlVisible = true;
    d.SwirlCalFactor = 1;
    std::array<double, 13> rv{};
    DisplayCall call;
    for (auto _ : state) {
        const FlowComChannels ch = DecodeChannels(block);
        benchmark::DoNotOptimize(ch);
        const CompareResult r = CompareFlowComSettings(block, in);
        benchmark::DoNotOptimize(r);
        // Set again in each pass so that the display starts from 10 every time.
        d.FlowPresCalibration = 10;
        // The labels are fed these fixed numbers, not the channels decoded above, so a change in
        // the block leaves the label work as it is.
        rv = {6.4, 27.99, 1.2, 101.34, 21000, 21000, 0, 12, 0, 0, 0, 0, 0};
        DisplayReading(d, rv, test, prefs, ctx, prompt, call);
        benchmark::DoNotOptimize(d.Label1[6]);
    }
}
BENCHMARK(BM_ReadingPassOwnWork)->Unit(benchmark::kMicrosecond);

}  // namespace
