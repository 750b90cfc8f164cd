// The whole engine estimate on the delivered SBC-Ported example: the "Engine Performance Est."
// report (flow averages, lift curves, crank-angle pass, model, summary) and one crank-angle graph.
// Target: each under 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "engine/engine_report.h"
#include "model/app_state.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"

namespace {

namespace fs = std::filesystem;
using namespace corvanta;

// Serves both as the install folder of the program state and as the place the example is copied
// from.
const fs::path kData = fs::path(__FILE__).parent_path().parent_path() / "data";

class QuietPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override {
        // Boxes are counted rather than shown, so a complaint during loading or building still
        // surfaces in the check after the loop.
        ++boxes;
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int boxes = 0;
};

// SBC-Ported loaded as the current test of a scratch home.
struct Loaded {
    fs::path home;
    AppState app;
    QuietPrompt prompt;

    Loaded() {
        // The process id keeps two runs at the same time from sharing, and deleting, one folder.
        home = fs::temp_directory_path() / ("corvanta_bench_engine_" + std::to_string(::getpid()));
        fs::create_directories(home);
        app.paths.home = home;
        app.paths.install = kData;
        app.prefs.DataPath = home.string();
        InitSpecMenuTables(app.test);
        // The example is opened through a copy under the current-work name. The paths and the spec
        // tables are set up before the open, and the columns after it, when the test's own specs
        // are in the tables.
        fs::copy_file(kData / "KZRDAT" / "EXAMPLES" / "SBC-Ported", home / kCurrentWorkFile,
                      fs::copy_options::overwrite_existing);
        app.fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(app, prompt, mode);
        SetDataColumns(app.test, app.prefs);
        // The engine report is given the path of the delivered example, although the data was read
        // from the copy.
        app.files.TestPath = (kData / "KZRDAT" / "EXAMPLES" / "SBC-Ported").string();
        app.rpt.RptPresInt = app.rpt.RptPresExh = "28";
        app.graph.GraphPresInt = app.graph.GraphPresExh = "28";
        app.config.GraphRPM = 6000;
    }
    ~Loaded() {
        // The error code form does not throw when the folder cannot be removed, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // Looks up the definition line of a named output in the spec file for its kind. The benchmarks
    // call it once before the loop, so the search is not timed.
    std::string Line(int kind, const std::string& name) {
        std::string base = OutputSpecBase(kind);
        std::string line;
        FindOutputSpec(app.paths.install, app.prefs, base, name, line);
        return line;
    }
    // Makes one output from its definition line and returns its count. The environments are
    // rebuilt on each call and the engine part is attached through the hook before MakeOutput
    // runs. The result stays in app.output, where the checks after the loop read the last build.
    int Build(int kind, const std::string& line) {
        OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, {}};
        EngineEnv engine{app.config.GraphRPM, app.files.TestPath, app.files.TestPath, app.files.EnginePath,
                         app.paths.install, app.paths.home, {}};
        env.EngineReport = EngineReportHook(engine);
        int test_no = 0, curves = 0;
        MakeOutput(env, app.output, test_no, kind, line, curves);
        return app.output.OutCnt;
    }
};

void BM_EngineReportSbcPorted(benchmark::State& state) {
    Loaded l;
    const std::string line = l.Line(kOutKindReport, "Engine Performance Est.");
    for (auto _ : state) benchmark::DoNotOptimize(l.Build(kOutKindReport, line));
    // A refused estimate can also come back as report text without a box, so the second line is
    // searched for it.
    if (l.prompt.boxes != 0 || Contains(l.app.output.OutLines[1], "not possible"))
        state.SkipWithError("the estimate failed");
}
BENCHMARK(BM_EngineReportSbcPorted)->Unit(benchmark::kMillisecond);

void BM_CrankAngleGraphSbcPorted(benchmark::State& state) {
    Loaded l;
    const std::string line = l.Line(kOutKindGraph, "Eff Area +Curtain Int & Exh");
    for (auto _ : state) benchmark::DoNotOptimize(l.Build(kOutKindGraph, line));
    // A graph with an output count of zero is treated as a failure, even when no box came up.
    if (l.prompt.boxes != 0 || l.app.output.OutCnt < 1) state.SkipWithError("the graph failed");
}
BENCHMARK(BM_CrankAngleGraphSbcPorted)->Unit(benchmark::kMillisecond);

}  // namespace
