// Report, graph and overplot definition files and comparison templates on any bytes: the menus'
// lists, the line of each name, then MakeOutput of that line for a report and a graph of a real
// test, a comparison line running CompareTests against the template. Rules: a list never holds
// more entries than a file can; every output stays within its tables.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/compare_tests.h"
#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "model/file_util.h"
#include "model/test_file.h"
#include "support/fuzz_support.h"
#include "support/build_paths.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

const fs::path& Install() {
    static const fs::path install = [] {
        const fs::path p = ScratchFolder::Get().path() / "install";
        fs::create_directories(p / "TEXT");
        return p;
    }();
    return install;
}

// The program with the four-cylinder metric fixture as its test.
const AppState& TestApp() {
    static const std::unique_ptr<AppState> app = [] {
        auto a = std::make_unique<AppState>();
        fuzz::SetUpApp(*a);
        a->paths.install = Install();
        a->prefs.PrefValues[18] = 1;
        fuzz::ApplyFixtureTest(*a, "test_4cyl_metric.vxq");
        a->rpt.RptPresInt = "28";
        a->rpt.RptPresExh = "28";
        a->graph.GraphPresInt = "28";
        a->graph.GraphPresExh = "28";
        return a;
    }();
    return *app;
}

void Build(const std::string& line, int kind) {
    AppState app = TestApp();
    CountingPrompt prompt;
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 1, prompt, MakeCompareTests(app, prompt)};
    int test_no = 0;
    int curves = 0;
    app.output.OutSpecLine = line;
    MakeOutput(env, app.output, test_no, kind, line, curves);
    FUZZ_RULE(app.output.OutCnt >= -1);
    FUZZ_RULE(app.output.OutCnt < static_cast<int>(app.output.OutLines.size()));
    if (app.output.CompareCnt == 1) {
        // The second step: the same test compared with itself.
        MakeOutput(env, app.output, test_no, kind, line, curves);
        FUZZ_RULE(app.output.OutCnt >= -1);
        FUZZ_RULE(app.output.OutCnt < static_cast<int>(app.output.OutLines.size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const fs::path text = Install() / "TEXT";
    for (const char* name : {"REPTSPCM", "PLOTSPCM", "OPLTSCLM", "COMPAREY.m", "COMPAREN.m"}) {
        std::ofstream out(text / name, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const Preferences& prefs = TestApp().prefs;
    for (int kind : {kOutKindReport, kOutKindGraph, 5}) {
        std::vector<std::string> names(kMaxOutputSpecs + 2);
        const OutputSpecStatus status = LoadOutputSpecs(Install(), prefs, names, kind);
        (void)status;
        if (kind == 5) continue;
        std::string base = OutputSpecBase(kind);
        // Each name of the list, as the menus offer them (a few, to keep a run short).
        for (size_t i = 1; i < names.size() && i <= 6; ++i) {
            if (names[i].empty()) continue;
            std::string line;
            FindOutputSpec(Install(), prefs, base, names[i], line);
            if (line.empty()) continue;
            const int channels = SpecChannelCount(line);
            for (int k = 1; k <= kMaxChannels; ++k) {
                (void)SpecChanCode(line, k);
                (void)SpecChanLabel(line, k);
            }
            (void)channels;
            Build(line, kind);
        }
    }
    // Lines of the input itself as definition lines.
    LineReader lines(input);
    std::string_view line;
    for (int n = 0; n < 3 && lines.Next(line); ++n) {
        Build(std::string(line), kOutKindReport);
        Build(std::string(line), kOutKindGraph);
    }
    return 0;
}
