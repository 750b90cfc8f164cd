// OpenSpecFile on any file, offered as a test, a head and an engine, in the listing modes (12, 13),
// the preview (2) and the open (3), with a test already open. Rules: the listing modes never show
// a box; a refused file shows exactly one box and changes nothing of the current test; a preview
// changes nothing of the current test; a head or an engine that opens leaves the test's data; a
// file that opens saves into a file that opens again, into a program just started, with the same
// specs, counts and data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_file.h"
#include "support/fuzz_support.h"
#include "support/build_paths.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

const char* FolderOf(int kind) { return kind == kFileHead ? "Head" : kind == kFileEngine ? "ENGINE" : "KZRDAT/Fuzz"; }
const char* WorkFileOf(int kind) { return kind == kFileTest ? "Fuzz/input" : "input"; }

// Everything of the current test a file could change (what the program writes into its test, head
// and engine files, and the counts and changed flags) but the data table (CheckData), compared
// field by field: building the three files for every comparison took a sixth of each run.
bool SameTest(const AppState& a, const AppState& b) {
    const TestTables& x = a.test;
    const TestTables& y = b.test;
    return x.SpecValue == y.SpecValue && x.PortLeak == y.PortLeak &&
           x.PortTestTime == y.PortTestTime && x.PortTestDate == y.PortTestDate && x.NumPoints == y.NumPoints &&
           x.PortCnt == y.PortCnt && x.TestComments == y.TestComments && x.HeadComments == y.HeadComments &&
           x.EngineComments == y.EngineComments && x.TestChanged == y.TestChanged &&
           x.HeadChanged == y.HeadChanged && x.EngineChanged == y.EngineChanged &&
           a.corr.CorrFactor == b.corr.CorrFactor && a.corr.CorrMethod == b.corr.CorrMethod &&
           a.corr.CorrMeasCFM == b.corr.CorrMeasCFM && a.corr.CorrStdFlow == b.corr.CorrStdFlow &&
           a.files.TestPath == b.files.TestPath && a.files.HeadPath == b.files.HeadPath &&
           a.files.EnginePath == b.files.EnginePath;
}

// A value read back from a saved file against the value saved: the same, but for a NUL, which is
// written as a blank (compared in place: the reopened file is checked value by value, tens of
// thousands of them).
bool SavedAs(const std::string& read_back, const std::string& held) {
    if (read_back.size() != held.size()) return false;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (read_back[i] != (held[i] == '\0' ? ' ' : held[i])) return false;
    return true;
}

// The program with a test open: the four-cylinder metric fixture, as the current-work file.
const AppState& OpenedApp() {
    static const std::unique_ptr<AppState> app = [] {
        auto a = std::make_unique<AppState>();
        fuzz::SetUpApp(*a);
        a->prefs.PrefValues[18] = 1;  // metric units, as the fixture
        const std::string fixture = fuzz::ReadFileBytes(std::filesystem::path(CORVANTA_FIXTURES_DIR) / "test_4cyl_metric.vxq");
        ScratchFolder::Get().Write(kCurrentWorkFile, fixture);
        CountingPrompt prompt;
        a->fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(*a, prompt, mode);
        FUZZ_RULE(a->fileio.OpenResult == kOpenRead);
        a->test.TestChanged = 1;
        return a;
    }();
    return *app;
}

// The program the checks open into (0, built from OpenedApp) and the one a saved file is opened
// again into (1, a program just started), each built when needed and torn down before the input
// is done.
fuzz::Slot<AppState>& State(int slot) {
    static fuzz::Slot<AppState> slots[2];
    return slots[slot];
}

int Open(AppState& app, CountingPrompt& prompt, int kind, int mode, const std::string& work_file) {
    app.fileio.FileKind = kind;
    app.fileio.WorkFile = work_file;
    app.fileio.OpenFailed = 0;
    app.fileio.UseWinDialog = 0;
    prompt.Clear();
    OpenSpecFile(app, prompt, mode);
    return app.fileio.OpenResult;
}

// The data table, by far the largest part of the current test, is compared with OpenedApp's
// where something may have changed it and nothing has legitimately changed it since: after a
// preview that read the file, after a head or an engine opened, and at the end of the input when
// a kind refused the file since the last comparison (data_unchecked). Comparing it after every
// step took a tenth of each run.
bool data_unchecked = false;

void CheckData(const AppState& app) {
    FUZZ_RULE(app.test.TestData == OpenedApp().test.TestData);
    data_unchecked = false;
}

// The checks of one kind on app, a program with the current test of OpenedApp. Returns whether
// the file opened (app then holds it).
bool CheckKind(AppState& app, int kind) {
    const std::string work = WorkFileOf(kind);
    // As the Open dialog does: the listings and the preview, then the open, on one program. The
    // listings never show a box, the preview at most its refusal box, and none of them changes
    // anything of the current test.
    CountingPrompt prompt;
    for (int mode : {kOpenListing, kOpenFiltered}) {
        Open(app, prompt, kind, mode, work);
        FUZZ_RULE(prompt.Boxes() == 0);
    }
    const int previewed = Open(app, prompt, kind, kOpenPreview, work);
    FUZZ_RULE(prompt.Boxes() == (previewed < 0 ? 1 : 0));
    FUZZ_RULE(SameTest(app, OpenedApp()));
    if (previewed >= 0) CheckData(app);
    else data_unchecked = true;

    // The open.
    const CurrentFiles files_before = app.files;
    const int result = Open(app, prompt, kind, kOpenGiven, work);
    if (result < 0) {
        FUZZ_RULE(prompt.Boxes() == 1);
        FUZZ_RULE(app.fileio.OpenFailed == 1);
        FUZZ_RULE(SameTest(app, OpenedApp()));
        data_unchecked = true;
        FUZZ_RULE(app.files.TestPath == files_before.TestPath && app.files.HeadPath == files_before.HeadPath &&
                  app.files.EnginePath == files_before.EnginePath);
        return false;
    }
    FUZZ_RULE(result == kOpenRead);
    // A head or an engine leaves the test's data as it was; a test replaces it.
    if (kind != kFileTest) CheckData(app);
    data_unchecked = false;

    // Saved under another name, it opens again with the same specs and counts.
    const std::filesystem::path saved = ScratchFolder::Get().path() / FolderOf(kind) / "saved";
    std::error_code ec;
    std::filesystem::remove(saved, ec);
    app.fileio.FileKind = kind;
    app.fileio.SaveMode = 3;
    app.fileio.WorkFile = saved.string();
    prompt.Clear();
    SaveSpecFile(app, prompt);
    FUZZ_RULE(prompt.Boxes() == 0);
    FUZZ_RULE(app.fileio.SaveWritten == 1);

    AppState& reopened = State(1).Make();
    fuzz::SetUpApp(reopened);
    reopened.prefs.PrefValues[18] = 1;  // in the units of the program that saved it
    if (Open(reopened, prompt, kind, kOpenGiven, kind == kFileTest ? "Fuzz/saved" : "saved") != kOpenRead) FUZZ_RULE(false);
    FUZZ_RULE(prompt.Boxes() == 0);
    if (kind == kFileTest) {
        FUZZ_RULE(reopened.test.PortCnt == app.test.PortCnt);
        FUZZ_RULE(reopened.test.NumPoints == app.test.NumPoints);
        for (int i = 0; i <= 250; ++i) FUZZ_RULE(SavedAs(reopened.test.SpecValue[i], app.test.SpecValue[i]));
        for (int p = 0; p < kPortCount; ++p)
            for (int k = 0; k < kPointCount; ++k)
                for (int c = 0; c < kDataColumnCount; ++c)
                    FUZZ_RULE(SavedAs(reopened.test.TestData[p][k][c], app.test.TestData[p][k][c]));
    } else {
        for (const SpecRange& range : FileSpecRanges(app.test, kind))
            for (int i = range.first; i <= range.last; ++i)
                FUZZ_RULE(SavedAs(reopened.test.SpecValue[i], app.test.SpecValue[i]));
    }
    State(1).Clear();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    (void)OpenedApp();
    ScratchFolder& scratch = ScratchFolder::Get();
    // The kinds one after another on one program; a kind that refused the file left the current
    // test as it was (checked), one that opened it is followed by a program as OpenedApp left it.
    // The test comes last: most inputs are tests, and after the last kind nothing needs a program.
    AppState* app = &State(0).Make(OpenedApp());
    data_unchecked = false;
    for (int kind : {kFileHead, kFileEngine, kFileTest}) {
        scratch.Write(std::filesystem::path(FolderOf(kind)) / "input", input);
        if (CheckKind(*app, kind) && kind != kFileTest) app = &State(0).Make(OpenedApp());
    }
    if (data_unchecked) CheckData(*app);
    State(0).Clear();
    return 0;
}
