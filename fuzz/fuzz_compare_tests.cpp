// Comparison templates (COMPAREY, COMPAREN) and the compare files of the program home on any
// bytes: a comparison report of a real test is run in its two steps, with the input as the
// template and, every other time, also as the first test's compare file. Rules: the merged
// report stays within its table; the second step shows at most one box.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/compare_tests.h"
#include "calc/make_output.h"
#include "calc/output_specs.h"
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
        std::error_code ec;
        fs::create_directories(p, ec);
        fs::copy(fs::path(CORVANTA_DATA_DIR) / "TEXT", p / "TEXT",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        return p;
    }();
    return install;
}

const AppState& TestApp() {
    static const std::unique_ptr<AppState> app = [] {
        auto a = std::make_unique<AppState>();
        fuzz::SetUpApp(*a);
        a->paths.install = Install();
        fuzz::ApplyFixtureTest(*a, "test_1cyl_english.vxq");
        a->rpt.RptPresInt = "28";
        a->rpt.RptPresExh = "28";
        a->prefs.CategoryWord = "Customer";
        return a;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    static const char* kNames[] = {"Compare CFM, Avg or 1 Cyl", "Compare CFM by L/D", "Compare Valve Area",
                                   "Compare Flow Area", "Compare Flow Coefficient"};
    const unsigned pick = size > 0 ? data[0] : 0;
    AppState app = TestApp();
    std::string base = "REPTSPC";
    std::string line;
    FindOutputSpec(CORVANTA_DATA_DIR, app.prefs, base, kNames[pick % 5], line);
    FUZZ_RULE(!line.empty());
    {
        std::ofstream out(Install() / "TEXT" / CompareTemplateName(line, false), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    app.rpt.RptCylSel = static_cast<int>(pick / 5 % 3);
    CountingPrompt prompt;
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, MakeCompareTests(app, prompt)};
    int test_no = 0;
    int curves = 0;
    app.output.OutSpecLine = line;
    MakeOutput(env, app.output, test_no, kOutKindReport, line, curves);
    FUZZ_RULE(app.output.OutCnt < static_cast<int>(app.output.OutLines.size()));
    if (app.output.CompareCnt != 1) return 0;
    if (pick & 0x80) ScratchFolder::Get().Write(CompareFileName(1), input);
    prompt.Clear();
    MakeOutput(env, app.output, test_no, kOutKindReport, line, curves);
    FUZZ_RULE(app.output.OutCnt >= -1);
    FUZZ_RULE(app.output.OutCnt < static_cast<int>(app.output.OutLines.size()));
    FUZZ_RULE(prompt.Boxes() <= 1);
    return 0;
}
