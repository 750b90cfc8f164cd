// Preview and conversion of the older and foreign test-file samples (each well under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "import/old_foreign.h"
#include "model/spec_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace corvanta;

// The benchmarks expect no box at all; one would mean the sample was refused.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override {
        // The runs that take this prompt compare the count with zero after each pass, so a
        // conversion that succeeds but raised a box still stops the benchmark.
        ++boxes;
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int boxes = 0;
};

// Finds the sample from the path this source file had when compiled, two folders up and then down
// into tests/fixtures/import, so the source tree must still be there at run time. A file that
// can't be opened gives an empty string, not an error.
std::string SampleBytes(const char* name) {
    const fs::path file = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "import" / name;
    // Binary mode keeps CR LF pairs and control bytes as they are on systems that translate text.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the sample and sets up the tables before timing starts, so the loop measures
// ReadV21TestFile alone. One app serves every pass: the second and later passes open the file over
// what the one before left.
void RunV21(benchmark::State& state, const char* name, int mode) {
    const std::string bytes = SampleBytes(name);
    AppState app;
    InitSpecMenuTables(app.test);
    SilentPrompt prompt;
    for (auto _ : state) {
        const int result = ReadV21TestFile(app, prompt, bytes, mode, name);
        benchmark::DoNotOptimize(result);
        // Preview and conversion must both return kOpenV21Converted. SkipWithError marks the run
        // as failed but does not leave the loop, hence the break.
        if (result != kOpenV21Converted || prompt.boxes != 0) {
            state.SkipWithError("sample refused");
            break;
        }
    }
}

void BM_V21BenchPreview(benchmark::State& state) { RunV21(state, "v21_bench.TST", kOpenPreview); }
void BM_V21BenchConvert(benchmark::State& state) { RunV21(state, "v21_bench.TST", kOpenGiven); }
void BM_V21OrificeConvert(benchmark::State& state) { RunV21(state, "v21_orifice.TST", kOpenGiven); }

BENCHMARK(BM_V21BenchPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_V21BenchConvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_V21OrificeConvert)->Unit(benchmark::kMicrosecond);

// A file just under the 64 MB cap (a whole test, then short lines): a single click in the Open
// dialog previews it, and it must preview and open in well under a second.
void RunV21NearCap(benchmark::State& state, int mode) {
    std::string bytes = SampleBytes("v21_bench.TST");
    // Pads the sample with newline bytes, each ending an empty line, up to 1,024 bytes below the
    // cap: for a cap of 67,108,864 bytes the text is 67,107,840 bytes long.
    bytes.resize(kMaxForeignFileBytes - 1024, '\n');
    AppState app;
    InitSpecMenuTables(app.test);
    SilentPrompt prompt;
    for (auto _ : state) {
        const int result = ReadV21TestFile(app, prompt, bytes, mode, "near-cap.TST");
        benchmark::DoNotOptimize(result);
        if (result != kOpenV21Converted || prompt.boxes != 0) {
            state.SkipWithError("file refused");
            break;
        }
    }
}
void BM_V21NearCapPreview(benchmark::State& state) { RunV21NearCap(state, kOpenPreview); }
void BM_V21NearCapConvert(benchmark::State& state) { RunV21NearCap(state, kOpenGiven); }
BENCHMARK(BM_V21NearCapPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_V21NearCapConvert)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "import/winflow.h"

namespace {

void BM_WinFlowPreviewAndConvert(benchmark::State& state) {
    const std::string ftd = SampleBytes("HEAD1.FTD");
    const std::string dat = SampleBytes("HEAD1.DAT");
    TestTables t;
    InitSpecMenuTables(t);
    Preferences prefs;
    for (auto _ : state) {
        // One parsed header feeds both the preview and the conversion; the .DAT bytes go to the
        // conversion alone. Parsing inside the loop makes it part of the measured time.
        const WinFlowHeader h = ReadWinFlowHeader(ftd);
        FillWinFlowPreview(h, t.PreviewSpecs);
        benchmark::DoNotOptimize(ConvertWinFlowTest(t, prefs, h, dat, 2));
    }
}
BENCHMARK(BM_WinFlowPreviewAndConvert)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "import/flowpro.h"

namespace {

// Preview and conversion of every test of a Flow Pro sample, into a new test.
void RunFlowPro(benchmark::State& state, const char* name) {
    const std::string bytes = SampleBytes(name);
    TestTables base;
    InitSpecMenuTables(base);
    SilentPrompt prompt;
    FlowProOptions o;
    o.new_test = true;
    o.name = "BENCH";
    o.last = 3;
    o.pressure = 28;
    for (auto _ : state) {
        // The conversion works on t, so each pass starts from a fresh copy of the tables as
        // InitSpecMenuTables left them, not from the last pass's results. The copy counts in the
        // measured time.
        TestTables t = base;
        const FlowProFile f = ReadFlowProFile(bytes);
        FillFlowProPreview(f, t.PreviewSpecs);
        benchmark::DoNotOptimize(FlowProPreviewText(f));
        if (!ConvertFlowProTests(t, prompt, f, bytes, o, name) || prompt.boxes != 0) {
            state.SkipWithError("the sample was not converted cleanly");
            break;
        }
    }
}
void BM_FlowPro3PreviewAndConvert(benchmark::State& state) { RunFlowPro(state, "FOURPORT.FP3"); }
void BM_FlowProOldPreviewAndConvert(benchmark::State& state) { RunFlowPro(state, "OLDTEST.FP1"); }
BENCHMARK(BM_FlowPro3PreviewAndConvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlowProOldPreviewAndConvert)->Unit(benchmark::kMicrosecond);

}  // namespace
