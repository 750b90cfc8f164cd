// The head details screen's cross-section for large oval ports, and a full example list (301
// cam examples of 13 columns) read and laid out as the list screen shows it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "specs/example_list.h"
#include "specs/spring_calcs.h"

namespace {

using namespace corvanta;

void BM_OvalCrossSectionFromArea(benchmark::State& state) {
    for (auto _ : state) {
        DetailsForm form;
        form.metric = true;
        form.field[kCrossHeight] = "20";
        form.field[kCrossWidth] = "80";
        form.field[kCrossArea] = "3000";  // 300,000 mm²: far beyond a walk of 20,001 steps
        benchmark::DoNotOptimize(CalcMinCrossSection(form, false));
    }
}
BENCHMARK(BM_OvalCrossSectionFromArea)->Unit(benchmark::kMicrosecond);

std::string FullCamList() {
    std::string text = "MV-VXQ*3.00\r\nSmall Block Chevrolet\r\n13\r\n";
    const int starts[] = {22, 28, 34, 40, 46, 52, 58, 64, 34, 40, 46, 52, 58};
    const int specs[] = {1, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17, 18};
    for (int c = 0; c < 13; ++c)
        text += std::to_string(starts[c]) + "\r\nCol\r\n1\r\n" + std::to_string(specs[c]) + "\r\n";
    for (int k = 0; k < 301; ++k) {
        text += "Cam " + std::to_string(k) + "\r\n1\r\n0\r\n2\r\n.450\r\n1.5\r\n106\r\n108\r\n.480\r\n";
        text += "na\r\n.460\r\n112\r\n.300\r\n.310\r\n";
    }
    return text + "-9999\r\n";
}

void BM_Read301ExampleList(benchmark::State& state) {
    const std::string text = FullCamList();
    const ExampleListEntry entry = [](int, int, int index) -> std::optional<std::string> {
        if (index < 0 || index > 20) return std::nullopt;
        return std::string("Hyd");
    };
    for (auto _ : state) benchmark::DoNotOptimize(ParseExampleList(text, "cam", 150, IsCamListColumn, entry));
}
BENCHMARK(BM_Read301ExampleList)->Unit(benchmark::kMicrosecond);

}  // namespace
