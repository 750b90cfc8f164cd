// Test, head and engine files: parsed whole, applied to the tables, their summary calculated,
// written back and read again. Rules: what the program writes it reads back whole, with the same
// counts and specs, and a second write gives the same bytes.
#include <cstdint>
#include <string>

#include "model/test_file.h"
#include "model/test_summary.h"
#include "support/fuzz_support.h"

using namespace corvanta;

namespace {

const TestTables& Layout() {
    static const TestTables layout = [] {
        TestTables t;
        InitSpecMenuTables(t);
        return t;
    }();
    return layout;
}

// The parse records (0..2) and program states (0..2) of one input: built when needed, torn down
// at the end of the input.
fuzz::Slot<SpecFileContent>& RecordSlot(int slot) {
    static fuzz::Slot<SpecFileContent> slots[3];
    return slots[slot];
}
// What an open and a save of these files use of the program: the tables, the test correction,
// the current files and the preferences.
struct FileState {
    TestTables test;
    TestCorr corr;
    CurrentFiles files;
    Preferences prefs;
};

fuzz::Slot<FileState>& StateSlot(int slot) {
    static fuzz::Slot<FileState> slots[3];
    return slots[slot];
}

// An empty parse record.
SpecFileContent& Record(int slot) { return RecordSlot(slot).Make(); }

// Reads a file the program wrote: it must be accepted whole.
SpecFileContent& ReadBack(const std::string& bytes, int kind, int slot) {
    std::string_view first = bytes;
    first = first.substr(0, first.find('\r'));
    FUZZ_RULE(CheckHeader(first, kind) == HeaderCheck::Accepted);
    SpecFileContent& content = Record(slot);
    FUZZ_RULE(ParseSpecFile(bytes, kind, Layout(), ReadDepth::Full, content).ok);
    return content;
}

// A fresh program state with its section tables built.
FileState& Fresh(int slot) {
    FileState& app = StateSlot(slot).Make();
    InitSpecMenuTables(app.test);
    return app;
}

// Applies a file read to fresh tables as an open does (the record is changed as the open changes
// its own) and writes them back as a save does.
std::string ApplyAndWrite(SpecFileContent& read, int kind, bool metric, FileState& app) {
    if (kind == kFileTest) {
        ApplyOrificeHoles(read, app.test, metric);
        ApplyTestContent(read, app.test, app.corr);
        CalcTestSummary(app.test, app.prefs);
        return BuildTestFile(app.test, app.corr, app.files);
    }
    ApplySpecRanges(read, app.test, app.test.SpecValue);
    if (kind == kFileHead) {
        app.test.HeadComments = read.comments[1];
        return BuildHeadFile(app.test, app.files);
    }
    app.test.EngineComments = read.comments[2];
    return BuildEngineFile(app.test, app.files);
}

// What was written reads back whole with the same counts, specs and data; after one more save
// and open the bytes settle (a comment cut off by the end of a damaged file gains its last line
// break once).
void RoundTrip(SpecFileContent& read, int kind, bool metric) {
    FileState& first = Fresh(0);
    const std::string written = ApplyAndWrite(read, kind, metric, first);
    SpecFileContent& again = ReadBack(written, kind, 1);
    if (kind == kFileTest) {
        FUZZ_RULE(again.PortCnt == first.test.PortCnt);
        FUZZ_RULE(again.NumPoints == first.test.NumPoints);
        for (int p = 0; p < again.PortCnt; ++p)
            for (int k = 0; k < again.NumPoints; ++k)
                for (int c = 0; c <= 37; ++c)
                    FUZZ_RULE(again.data[p][k][c] == fuzz::NulsAsBlanks(first.test.TestData[p][k][c]) ||
                              again.data[p][k][c].empty());
    }
    for (const SpecRange& range : FileSpecRanges(first.test, kind))
        for (int i = range.first; i <= range.last; ++i)
            FUZZ_RULE(again.specs[i] == fuzz::NulsAsBlanks(first.test.SpecValue[i]));

    const std::string rewritten = ApplyAndWrite(again, kind, metric, Fresh(1));
    FUZZ_RULE(ApplyAndWrite(ReadBack(rewritten, kind, 2), kind, metric, Fresh(2)) == rewritten);
}

void TryKind(const std::string& bytes, int kind, bool metric) {
    std::string_view first = bytes;
    first = first.substr(0, first.find_first_of("\r\n"));
    if (CheckHeader(first, kind) != HeaderCheck::Accepted) return;
    // (The partial depths of the Open dialog's listings are fuzzed through the open itself, by
    // fuzz_open_spec_file.)
    SpecFileContent& content = Record(0);
    if (!ParseSpecFile(bytes, kind, Layout(), ReadDepth::Full, content).ok) return;
    RoundTrip(content, kind, metric);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(fuzz::Bytes(data, size));
    const bool metric = size > 0 && (data[size - 1] & 1) != 0;
    // The file as it is, and its bytes as the body behind each kind's header line.
    for (int kind : {kFileTest, kFileHead, kFileEngine}) TryKind(input, kind, metric);
    TryKind(std::string(kTestHeader) + "\r\n" + input, kFileTest, metric);
    TryKind(std::string(kHeadHeader) + "\r\n" + input, kFileHead, metric);
    TryKind(std::string(kEngineHeader) + "\r\n" + input, kFileEngine, metric);
    for (int slot = 0; slot < 3; ++slot) {
        RecordSlot(slot).Clear();
        StateSlot(slot).Clear();
    }
    return 0;
}
