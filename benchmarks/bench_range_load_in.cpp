// The FlowCom's range load-in ("Load In from FlowCom Now") against the bench simulator sending at
// 9600 baud: twelve ranges, each four settings frames with their pauses and a read-back block,
// from the start of the range loop to the question "Use FlowCom Ranges ?". Reported as load_in_s
// and as its ratio to the protocol's own time (protocol_s, RangeLoadInProtocolSeconds: about
// 19 s); goal: ratio under 1.3. The simulator is strict about the pauses: a settings frame it had
// to ignore fails the benchmark.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "bench/readings_run.h"
#include "model/spec_tables.h"
#include "platform/qt_com_port.h"
#include "platform/qt_services.h"
#include "support/build_paths.h"

namespace {

using namespace corvanta;

// Yes to every question, Cancel to every input box; notes when the load-in question comes.
class LoadInPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string& title, Buttons buttons, Icon, int) override {
        if (title == "Use FlowCom Ranges ?") {
            asked = true;
            asked_after = clock.nsecsElapsed() * 1e-9;
        }
        return buttons == Buttons::OK ? Answer::OK : Answer::Yes;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    QElapsedTimer clock;
    bool asked = false;
    double asked_after = 0;
};

class QuietHost : public ReadingsHost {
public:
    int GridRow() override { return 1; }
    void SetGridRow(int) override {}
    void SetGridCol(int) override {}
    void SetGridCell(int, int, const std::string&) override {}
    void SelectRow(int) override {}
    void SelectCell(int, int) override {}
    int TopRow() override { return 1; }
    bool SetTopRow(int) override { return true; }
    int LeftCol() override { return 1; }
    bool SetLeftCol(int) override { return true; }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int) override { return "Cyl 1 Int"; }
    void DrawMainGraph() override {}
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int) override { return false; }
    void SetPortStep(int) override {}
};

void BM_FlowComRangeLoadIn(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "corvanta_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> qapp;
    if (QCoreApplication::instance() == nullptr) qapp = std::make_unique<QCoreApplication>(argc, argv);

    QProcess sim;
    sim.start(CORVANTA_BENCHSIM,
              {"--pace", QString(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/flowcom-ranges"});
    sim.waitForStarted(5000);
    QElapsedTimer wait;
    wait.start();
    while (!sim.canReadLine() && wait.elapsed() < 5000) sim.waitForReadyRead(100);
    const std::string path = sim.readLine().trimmed().toStdString();
    if (path.empty()) {
        state.SkipWithError("the bench simulator did not start");
        return;
    }
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "corvanta_bench_load_in";
    std::filesystem::create_directories(home);

    double load_in = 0, opening = 0;
    int runs = 0;
    bool loaded = true;
    for (auto _ : state) {
        AppState app;
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(app.test);
        app.test.Spec(kSecBench, 0) = "4";  // SF600, as the simulated FlowCom
        app.test.Spec(kSecBench, 7) = "0";
        app.test.NumPoints = 5;
        app.test.PortCnt = 4;
        app.prefs.PrefValues[22] = 1;
        app.CompSpeed = 50000;
        app.RangeLoadMode = 1;
        app.ChildFormUp = 1;
        QtComPort port(ComPortMap{{1, path}});
        LoadInPrompt prompt;
        QtDelayTimer delay;
        QtClock clock;
        QuietHost host;
        QElapsedTimer loop;
        double loop_started = -1;
        ReadingsView view;
        ReadingsRun* self = nullptr;
        view.refresh = [&]() {
            if (loop_started < 0 && self->PanelVisible) loop_started = prompt.clock.nsecsElapsed() * 1e-9;
        };
        view.process_events = []() { QCoreApplication::processEvents(); };
        ReadingsRun run(app, port, prompt, delay, clock, host, view);
        self = &run;
        run.BenchListIndex = 4;
        run.BenchListText = "SF 600";
        prompt.clock.start();
        run.Run();
        opening += prompt.clock.nsecsElapsed() * 1e-9;
        loaded = loaded && prompt.asked && run.RangesLoaded.has_value() && loop_started >= 0;
        if (prompt.asked && loop_started >= 0) load_in += prompt.asked_after - loop_started;
        ++runs;
    }
    sim.terminate();
    sim.waitForFinished(3000);
    const bool paced_too_fast = sim.readAllStandardError().contains("ignored");
    if (!loaded) state.SkipWithError("the ranges were not loaded");
    if (paced_too_fast) state.SkipWithError("the FlowCom ignored settings frames sent too soon");
    const double protocol = RangeLoadInProtocolSeconds(320);
    state.counters["load_in_s"] = load_in / runs;
    state.counters["protocol_s"] = protocol;
    state.counters["ratio"] = load_in / runs / protocol;
    state.counters["opening_s"] = opening / runs;
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_FlowComRangeLoadIn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
