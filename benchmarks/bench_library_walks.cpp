// The library's walks: listing the tests of a library that pass the filter (1,000 tests should list
// in well under 1 s) and the file search over a tree of 10,000 folders (well under 0.5 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "library/file_seek.h"
#include "library/filter_screen.h"
#include "model/services.h"
#include "model/spec_tables.h"

namespace {

using namespace corvanta;
namespace fs = std::filesystem;

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();

class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Makes an empty folder such as corvanta-bench-seek-4711. The process number keeps two runs at the
// same time apart, and the word keeps the benchmarks of one run apart. Removing first clears what
// an aborted run with the same number left; a missing folder is no error there.
fs::path TempRoot(const char* what) {
    const fs::path p = fs::temp_directory_path() / ("corvanta-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The benchmark library may call this function several times while it settles the number of
// passes. Each call builds and removes the whole tree, but outside the loop, so neither is timed.
void BM_ListFilteredFiles(benchmark::State& state) {
    const fs::path home = TempRoot("library");
    AppState app;
    app.paths.home = home;
    app.paths.install = kSource / "data";
    app.prefs.DataPath = home.string();
    InitSpecMenuTables(app.test);
    const fs::path test = kSource / "tests" / "fixtures" / "test_1cyl_english.vxq";
    // 20 customers with 50 copies each make 1,000 tests, the number SetItemsProcessed multiplies
    // by below; change them together.
    for (int c = 0; c < 20; ++c) {
        const fs::path folder = home / "KZRDAT" / ("Customer" + std::to_string(c));
        fs::create_directories(folder);
        for (int t = 0; t < 50; ++t) fs::copy_file(test, folder / ("T-" + std::to_string(t)));
    }
    app.filter.FilterType[0] = 1;  // Customer starts with "smith"
    app.filter.FilterSection[0] = kSecHead;
    app.filter.FilterIndex[0] = 25;
    app.filter.FilterText[0] = "smith";
    SilentPrompt prompt;
    for (auto _ : state) benchmark::DoNotOptimize(ListFilteredFiles(app, prompt));
    state.SetItemsProcessed(state.iterations() * 1000);
    fs::remove_all(home);
}
BENCHMARK(BM_ListFilteredFiles)->Unit(benchmark::kMillisecond);

void BM_SearchTenThousandFolders(benchmark::State& state) {
    const fs::path root = TempRoot("seek");
    // 100 outer folders with 99 inner ones each: 100 + 9,900 = 10,000, the count used for the item
    // rate.
    for (int a = 0; a < 100; ++a)
        for (int b = 0; b < 99; ++b) fs::create_directories(root / ("a" + std::to_string(a)) / ("b" + std::to_string(b)));
    // The one file in the tree; its name differs from the pattern in letter case.
    std::ofstream(root / "a5" / "b7" / "KZConFig.VXQ") << "x";
    SeekRequest req;
    req.pattern = "kzconfig.vxq";
    req.mode = 0;
    for (auto _ : state) {
        long long folders = 0;
        benchmark::DoNotOptimize(SearchFolder(root, req, folders));
        benchmark::DoNotOptimize(folders);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    fs::remove_all(root);
}
BENCHMARK(BM_SearchTenThousandFolders)->Unit(benchmark::kMillisecond);

}  // namespace
