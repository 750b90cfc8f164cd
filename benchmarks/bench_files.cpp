// Reading and writing the program's own test files, measured on an 8-cylinder, 30-point test
// with tumble and sixteen velocity probes (the largest layout: 38 lines a point).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/app_state.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/services.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "mainwin/work_save.h"

namespace {

namespace fs = std::filesystem;
using namespace corvanta;

// The benchmarks expect no box at all; one would mean the fixture was refused.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override {
        ++boxes;
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int boxes = 0;
};

std::string FixtureBytes() {
    const fs::path file = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "test_8cyl_30pt.vxq";
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A program home in a temporary folder holding the test as the current-work file.
struct Home {
    Home() {
        folder = fs::temp_directory_path() / ("corvanta-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        bytes = FixtureBytes();
        std::ofstream(folder / kCurrentWorkFile, std::ios::binary) << bytes;
        app = std::make_unique<AppState>();
        app->paths.home = folder;
        app->prefs.DataPath = folder.string();
        InitSpecMenuTables(app->test);
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::string bytes;
    std::unique_ptr<AppState> app;
};

// The whole open of the current-work file: read from disk, check, parse, put into the tables.
void BM_OpenEightCylinderTest(benchmark::State& state) {
    Home home;
    SilentPrompt prompt;
    for (auto _ : state) {
        home.app->fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(*home.app, prompt, mode);
        benchmark::DoNotOptimize(home.app->test.TestData[15][29][36].data());
    }
    if (prompt.boxes != 0 || home.app->test.PortCnt != 16) state.SkipWithError("the fixture was not read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(home.bytes.size()));
}
BENCHMARK(BM_OpenEightCylinderTest)->Unit(benchmark::kMicrosecond);

// Parsing alone, from bytes already in memory, into the current tables.
void BM_ParseEightCylinderTest(benchmark::State& state) {
    Home home;
    for (auto _ : state) {
        auto content = std::make_unique<SpecFileContent>();
        ParseResult parsed = ParseSpecFile(home.bytes, kFileTest, home.app->test, ReadDepth::Full, *content);
        ApplyTestContent(*content, home.app->test, home.app->corr);
        benchmark::DoNotOptimize(parsed.ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(home.bytes.size()));
}
BENCHMARK(BM_ParseEightCylinderTest)->Unit(benchmark::kMicrosecond);

// Building the file's bytes from the tables.
void BM_BuildEightCylinderTest(benchmark::State& state) {
    Home home;
    SilentPrompt prompt;
    int mode = kOpenCurrentWork;
    OpenSpecFile(*home.app, prompt, mode);
    for (auto _ : state) {
        std::string bytes = BuildTestFile(home.app->test, home.app->corr, home.app->files);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BuildEightCylinderTest)->Unit(benchmark::kMicrosecond);

// The whole save of the current-work file: summary, bytes, temporary file flushed to the disk and
// renamed over the old one.
void BM_SaveEightCylinderTest(benchmark::State& state) {
    Home home;
    SilentPrompt prompt;
    int mode = kOpenCurrentWork;
    OpenSpecFile(*home.app, prompt, mode);
    for (auto _ : state) {
        home.app->fileio.SaveMode = 1;
        SaveSpecFile(*home.app, prompt);
    }
    if (prompt.boxes != 0) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveEightCylinderTest)->Unit(benchmark::kMicrosecond);

// The write of the current work after one grid entry (the main window's write after each change):
// one value of the tables changed, then the whole current-work file written as after an edit.
// Fast typing is an entry in a few tenths of a second; the main window writes at most one file
// every kWorkSaveInterval, so this cost is paid at most that often.
void BM_WorkSaveAfterEntry(benchmark::State& state) {
    Home home;
    SilentPrompt prompt;
    int mode = kOpenCurrentWork;
    OpenSpecFile(*home.app, prompt, mode);
    home.app->TestLoaded = 1;
    int entry = 0;
    for (auto _ : state) {
        home.app->test.Cell(0, 1, 3) = std::to_string(20 + entry++ % 9);
        home.app->AutoSavePending = 1;
        if (!WriteWorkAfterEdit(*home.app, prompt, FileHooks{}, true)) state.SkipWithError("the write failed");
    }
    if (prompt.boxes != 0) state.SkipWithError("the write failed");
}
BENCHMARK(BM_WorkSaveAfterEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
