// The data boxes: one new-protocol frame cut and decoded (well under a microsecond), and the
// second box model's frame stream at 9600 baud read through QtComPort from the bench simulator,
// with the program's CPU time under 5 % of the real time.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <ctime>

#include "bench/box_frames.h"
#include "bench/box_link.h"
#include "model/app_state.h"
#include "platform/qt_com_port.h"
#include "platform/qt_services.h"
#include "support/build_paths.h"

namespace {

using namespace corvanta;

void BM_BoxFrameCutAndDecode(benchmark::State& state) {
    std::string input = "\x58\x02";  // the end of an earlier frame
    for (int k = 0; k < 3; ++k)
        input += std::string("\xFF\xFF\x00\x00\x58\x02\x58\x02\x00\x01\xB8\x0B\xD0\x07\x00\x00", 16);
    BoxValues v{};
    for (auto _ : state) {
        bool one = false;
        const std::string frame = CutOMIIFrame(input, one);
        benchmark::DoNotOptimize(DecodeOMIIFrame(frame, 6, v));
    }
}
BENCHMARK(BM_BoxFrameCutAndDecode)->Unit(benchmark::kNanosecond);

#ifdef CORVANTA_BENCHSIM
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Box readings of the new protocol's stream, paced at 9600 baud by the simulator.
void BM_BoxStreamLineRate(benchmark::State& state) {
    QProcess sim;
    sim.start(CORVANTA_BENCHSIM, {"--pace", QString(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/omii-new-6"});
    sim.waitForStarted(5000);
    QElapsedTimer wait;
    wait.start();
    while (!sim.canReadLine() && wait.elapsed() < 5000) sim.waitForReadyRead(100);
    const std::string path = sim.readLine().trimmed().toStdString();
    if (path.empty()) {
        state.SkipWithError("the bench simulator did not start");
        return;
    }
    AppState app;
    app.test.SectionStart[kSecBench] = 0;
    app.test.SectionStart[kSecCalibration] = 100;
    app.test.Spec(kSecBench, 7) = "0";
    for (int r = 0; r < 7; ++r) app.test.Spec(kSecCalibration, 3 * r + 1) = "1";
    ReadingsRunState run;
    FlowComSession session;
    session.DeviceType = 2;
    BoxSession box;
    QtComPort port(ComPortMap{{1, path}});
    QtPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    BoxLink link(app, run, session, box, port, prompt, delay, clock);
    link.InitBoxInterface();  // the set-up dialogue starts the stream
    const int readings = static_cast<int>(state.range(0));
    int done = 0;
    double real = 0, cpu = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuSeconds();
        for (int k = 0; k < readings; ++k) done += link.TakeBoxReading() ? 1 : 0;
        cpu += CpuSeconds() - cpu0;
        real += t.nsecsElapsed() * 1e-9;
    }
    link.CloseOMII();
    state.counters["readings_per_s"] = done / real;
    state.counters["cpu_pct"] = 100.0 * cpu / real;
    state.counters["flow_count"] = session.ReadingValue[0];
    sim.terminate();
    sim.waitForFinished(3000);
}
BENCHMARK(BM_BoxStreamLineRate)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
