// The readings screen's own work per pass: the label texts with the live corrected flow.
// (Decoding and comparing the block are in bench_flowcom.cpp.) Target: well under 1 ms.
#include <benchmark/benchmark.h>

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
    DeriveFlowFlags(test, ctx);
    SilentPrompt prompt;
    ReadingDisplay d;
    d.FlowPresCalibration = 10;
    d.LiveRange = 3;
    d.SwirlVisible = true;
    std::array<double, 13> rv{};
    DisplayCall call;
    for (auto _ : state) {
        rv = {6.4, 27.99, 1.2, 101.34, 21000, 21000, 0, 12, 0, 0, 0, 0, 0};
        DisplayReading(d, rv, test, prefs, ctx, prompt, call);
        benchmark::DoNotOptimize(d.Label1[6]);
    }
}
BENCHMARK(BM_ReadingLabelsAndLiveFlow)->Unit(benchmark::kMicrosecond);

}  // namespace
