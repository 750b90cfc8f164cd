// The benchmark program's entry: one application object for every benchmark (fonts, painting and
// the serial port need one), on the off-screen platform unless another is chosen. A benchmark that
// reports an error makes the program fail, so a broken benchmark fails the run that checks them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The console output, noting every benchmark that stopped with an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> failed;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication app(qt_argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorNotingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& f : reporter.failed) std::fprintf(stderr, "benchmark failed: %s\n", f.c_str());
    if (ran == 0) std::fprintf(stderr, "no benchmark ran\n");
    return reporter.failed.empty() && ran > 0 ? 0 : 1;
}
