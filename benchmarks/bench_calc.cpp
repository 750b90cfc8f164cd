/*
 * Times the flow correction on one synthetic head test, first point by point and then as averages
 * over the cylinders. Each benchmark builds the same filled tables before its timed loop, so the
 * cost of formatting the cells stays out of the figures. The specs go in before the flow flags are
 * derived from them, and the loops then pass the tables, preferences and flow context together to
 * the calculation.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "calc/corrected_flow.h"
#include "calc/cylinder_averages.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"

namespace {

using namespace corvanta;

// An 8-cylinder head (16 ports), 30 lift points a port, on a bench with range flows from the
// bench specs and the rated-pressure correction on.
struct EightCylinderTest {
    TestTables test;
    Preferences prefs;
    FlowContext ctx;

    EightCylinderTest() {
        InitSpecMenuTables(test);
        test.Spec(kSecBench, 0) = "3";
        test.Spec(kSecBench, 2) = "28";
        // The fourteen range flows rise in steps of 30, from 30 at item 11 to 420 at item 24.
        for (int n = 11; n <= 24; ++n) test.Spec(kSecBench, n) = std::to_string(30 * (n - 10));
        test.Spec(kSecTestOptions, 0) = "28";
        test.Spec(kSecTestOptions, 1) = "28";
        prefs.PrefValues[10] = 1;
        DeriveFlowFlags(test, ctx);
        test.NumPoints = kPointCount;
        test.PortCnt = 16;
        for (int port = 0; port < 16; ++port) {
            test.PortLeak[port] = "0.8";
            for (int p = 1; p <= kPointCount; ++p) {
                auto& row = test.TestData[port][p - 1];
                row[0] = Format(0.02 * p, "##.000");
                row[1] = Format(0.01 * p, "##.000");
                // Integer division changes the value every five points: points 1 to 5 give 1,
                // point 6 gives 2.
                row[2] = std::to_string(1 + (p - 1) / 5);
                row[3] = Format(27.5 + 0.03 * p, "##.00");
                row[4] = Format(40 + p, "###.0");
                row[5] = "72";
                row[6] = "74";
            }
        }
    }
};

void BM_CorrectEveryPoint(benchmark::State& state) {
    EightCylinderTest t;
    for (auto _ : state) {
        double total = 0;
        for (int port = 0; port < 16; ++port) {
            // Even ports are corrected as side 0 and odd ports as side 1, so the side must be set
            // before the port's points.
            t.test.IntExh = port % 2;
            for (int p = 1; p <= kPointCount; ++p)
                total += CalcPointFlow(t.test, t.prefs, t.ctx, p, kRecordedPoint, port);
        }
        benchmark::DoNotOptimize(total);
    }
    // One pass counts as 16 ports times the points, so the rate reads as points per second.
    state.SetItemsProcessed(state.iterations() * 16 * kPointCount);
}
BENCHMARK(BM_CorrectEveryPoint);

// Averages of both sides of the same test, as the output builder and the engine estimate ask.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

void BM_AverageBothSides(benchmark::State& state) {
    EightCylinderTest t;
    SilentPrompt prompt;
    CylAvgTable avg;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AverageCylinders(t.test, t.prefs, t.ctx, prompt, avg, 0, 14, 1, 1, 0, 1, 1));
        benchmark::DoNotOptimize(AverageCylinders(t.test, t.prefs, t.ctx, prompt, avg, 1, 15, 1, 1, 1, 1, 1));
    }
}
BENCHMARK(BM_AverageBothSides);

}  // namespace
