// The FlowCom link: one data block decoded and compared (under 50 us), and the reading cycle
// against the bench simulator at 9600 baud (99 % of the line rate, 2.94 readings a second, with
// the program's CPU time under 5 % of the real time).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <ctime>

#include "bench/flowcom_block.h"
#include "bench/flowcom_block_build.h"
#include "bench/flowcom_compare.h"
#include "bench/flowcom_link.h"
#include "model/app_state.h"
#include "platform/qt_com_port.h"
#include "platform/qt_services.h"
#include "support/build_paths.h"

namespace {

using namespace corvanta;

FlowComBlockFields StdFields() {
    FlowComBlockFields f;
    // The arrays hold one entry for each of eight channels, and an index means the same channel in
    // all of them.
    f.CalFS = {0x8000, 0x8000, 0x8000, 0, 0, 0, 1000, 1000};
    f.Decml = {1, 1, 1, 0, 0, 0, 1, 1};
    f.CalZero = {0x0100, 0x0100, 0x0100, 0, 0, 0, 0, 0};
    // The first three readings are written as the channel's zero point plus a net count: 163, 711
    // and 0 above 0x0100.
    f.ADC = {0x0100 + 163, 0x0100 + 711, 0x0100, 60203, 25238, 25238, 0, 0};
    f.range_flow = 5098;
    f.flow_pres_fs = 254;
    f.leak_decimals = 1;
    f.range = 3;
    f.set_pressure = 699;  // differs from 28: the pressure item is built as well
    return f;
}

void BM_FlowComDecodeAndCompare(benchmark::State& state) {
    // Built once outside the loop, so that just the check, the decoding and the comparison of the
    // block are timed.
    const std::string block = MakeFlowComBlock(StdFields());
    CompareInputs in;
    in.bench_type = 3;
    in.main_test_pres = 28;
    in.port_leak = "1.5";
    in.program_range = 3;
    in.range_flow = 300.02;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FlowComBlockUsable(block));
        benchmark::DoNotOptimize(DecodeChannels(block));
        benchmark::DoNotOptimize(CompareFlowComSettings(block, in));
    }
}
BENCHMARK(BM_FlowComDecodeAndCompare)->Unit(benchmark::kMicrosecond);

#ifdef CORVANTA_BENCHSIM
double CpuSeconds() {
    timespec ts{};
    // This clock counts the processor time of all threads of this process. Time spent waiting for
    // the port does not count, nor does the simulator, which is a process of its own.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Readings through QtComPort from the simulator sending at 9600 baud.
void BM_FlowComLineRate(benchmark::State& state) {
    QProcess sim;
    sim.start(CORVANTA_BENCHSIM, {"--pace", QString(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/flowcom"});
    sim.waitForStarted(5000);
    QElapsedTimer wait;
    wait.start();
    while (!sim.canReadLine() && wait.elapsed() < 5000) sim.waitForReadyRead(100);
    // The first line the simulator prints is taken as the path of its port; if none arrives in
    // time the path is empty and the run is skipped.
    const std::string path = sim.readLine().trimmed().toStdString();
    if (path.empty()) {
        state.SkipWithError("the bench simulator did not start");
        return;
    }
    AppState app;
    app.test.SectionStart[1] = 0;
    app.prefs.PrefValues[22] = 1;
    // Port number 1 is the one the port map below ties to the simulator's path, so the two must
    // agree.
    app.link.GoodPort = 1;
    app.link.UseGoodPort = 1;
    app.link.BufferSize = 328;
    app.CompSpeed = 50000;
    FlowComSession session;
    session.ReadCount = 5;
    QtComPort port(ComPortMap{{1, path}});
    QtPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    FlowComLink link(app, session, port, prompt, delay, clock);
    const int readings = static_cast<int>(state.range(0));
    int done = 0;
    double real = 0, cpu = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuSeconds();
        for (int k = 0; k < readings; ++k) {
            std::string in;
            double value = 0;
            // The comparison adds 1 for a completed reading and 0 for any other outcome, so failed
            // readings lower the rate.
            done += link.TakeReading(0, in, value) == ReadingOutcome::Completed;
        }
        cpu += CpuSeconds() - cpu0;
        real += t.nsecsElapsed() * 1e-9;
    }
    state.counters["readings_per_s"] = done / real;
    // A byte takes ten bits on the line, so 9600 baud carries 960 bytes a second. At 320 + 3 bytes
    // a reading that is 2.97 readings a second, and 2.94 measured gives 99 %.
    state.counters["line_rate_pct"] = 100.0 * (done / real) / (9600.0 / 10.0 / (320 + 3));
    state.counters["cpu_pct"] = 100.0 * cpu / real;
    sim.terminate();
    sim.waitForFinished(3000);
}
// One iteration of 30 readings already takes about ten seconds at line rate. Real time is reported
// because the process mostly waits.
BENCHMARK(BM_FlowComLineRate)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
