/*
 * Times the two text conversions, Val over six typical cell texts per pass, including an empty
 * one, and Format on a slowly rising number.
 */
#include <benchmark/benchmark.h>

#include "model/text_conv.h"

namespace {

void BM_ValOfCell(benchmark::State& state) {
    const char* cells[] = {" .500", "28", "123.45", "", "-3.2", "1500"};
    for (auto _ : state)
        for (const char* c : cells) benchmark::DoNotOptimize(corvanta::Val(c));
}
BENCHMARK(BM_ValOfCell);

void BM_FormatFlow(benchmark::State& state) {
    double v = 123.456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvanta::Format(v, "#####.0"));
        // Changes the input so that no two passes format the same number.
        v += 0.001;
    }
}
BENCHMARK(BM_FormatFlow);

}  // namespace
