// Opening a calculation menu: reading its delivered definition file, laying the dialog out, the
// menu's prefill and its first calculation. Every delivered menu should open in well under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "calcmenu/calc_dialog.h"
#include "model/spec_tables.h"

namespace {

using namespace corvanta;

const std::filesystem::path kInstall = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
const std::filesystem::path kHome = std::filesystem::temp_directory_path() / "corvanta_bench_calcmenus";

// Answers every box with its first button; the menus opened here ask nothing while loading.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class PinnedClock : public Clock {
public:
    DateTime Now() override { return DateTime{2024, 3, 7, 14, 5, 0}; }
    double Timer() override { return 0; }
};

void BM_OpenCalcMenu(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const bool metric = state.range(1) != 0;
    std::filesystem::create_directories(kHome);
    AppState app;
    app.paths.install = kInstall;
    app.paths.home = kHome;
    app.prefs.PrefValues[18] = metric ? 1 : 0;
    InitSpecMenuTables(app.test);
    app.test.Spec(kSecEngine, 17) = "4.000";
    app.test.Spec(kSecEngine, 18) = "3.480";
    app.test.Spec(kSecHead, 20) = "3";
    app.calcmenu.CalcMenuType = type;
    app.calcmenu.CalcMenuRangeBase = 1;
    SilentPrompt prompt;
    PinnedClock clock;
    CalcMenuHooks hooks;
    hooks.clock = &clock;
    for (auto _ : state) {
        CalcDialog dlg(app, prompt, hooks);
        dlg.Load();
        benchmark::DoNotOptimize(dlg.CalcOutData[0].text.data());
    }
}

// The specs, calibration, record and edit menus, in English and metric units.
BENCHMARK(BM_OpenCalcMenu)
    ->ArgsProduct({{4, 6, 15, 16, 18, 21, 31, 35, 36}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
