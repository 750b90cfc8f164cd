// Test, head and engine files: parsed at every depth, a whole one applied to the tables, its
// summary calculated, written back and read again. Rules: what the program writes it reads back
// whole, with the same counts and specs, and a second write gives the same bytes.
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

// Reads a file the program wrote: it must be accepted whole.
SpecFileContent ReadBack(const std::string& bytes, int kind) {
    std::string_view first = bytes;
    first = first.substr(0, first.find('\r'));
    FUZZ_RULE(CheckHeader(first, kind) == HeaderCheck::Accepted);
    SpecFileContent content;
    FUZZ_RULE(ParseSpecFile(bytes, kind, Layout(), ReadDepth::Full, content).ok);
    return content;
}

void TestRoundTrip(const SpecFileContent& read, bool metric) {
    AppState app;
    InitSpecMenuTables(app.test);
    SpecFileContent content = read;
    ApplyOrificeHoles(content, app.test, metric);
    ApplyTestContent(content, app.test, app.corr);
    CalcTestSummary(app.test, app.prefs);
    const std::string written = BuildTestFile(app.test, app.corr, app.files);

    const SpecFileContent again = ReadBack(written, kFileTest);
    FUZZ_RULE(again.PortCnt == app.test.PortCnt);
    FUZZ_RULE(again.NumPoints == app.test.NumPoints);
    for (int i = 0; i <= 250; ++i) FUZZ_RULE(again.specs[i] == app.test.SpecValue[i]);

    AppState second;
    InitSpecMenuTables(second.test);
    SpecFileContent copy = again;
    ApplyOrificeHoles(copy, second.test, metric);
    ApplyTestContent(copy, second.test, second.corr);
    CalcTestSummary(second.test, second.prefs);
    FUZZ_RULE(BuildTestFile(second.test, second.corr, second.files) == written);
}

void PartRoundTrip(const SpecFileContent& read, int kind) {
    AppState app;
    InitSpecMenuTables(app.test);
    ApplySpecRanges(read, app.test, app.test.SpecValue);
    if (kind == kFileHead) app.test.HeadComments = read.comments[1];
    else app.test.EngineComments = read.comments[2];
    const std::string written = kind == kFileHead ? BuildHeadFile(app.test, app.files) : BuildEngineFile(app.test, app.files);
    const SpecFileContent again = ReadBack(written, kind);
    for (const SpecRange& range : FileSpecRanges(app.test, kind))
        for (int i = range.first; i <= range.last; ++i) FUZZ_RULE(again.specs[i] == app.test.SpecValue[i]);
    AppState second;
    InitSpecMenuTables(second.test);
    ApplySpecRanges(again, second.test, second.test.SpecValue);
    second.test.HeadComments = again.comments[1];
    second.test.EngineComments = again.comments[2];
    FUZZ_RULE((kind == kFileHead ? BuildHeadFile(second.test, second.files)
                                 : BuildEngineFile(second.test, second.files)) == written);
}

void TryKind(const std::string& bytes, int kind, bool metric) {
    std::string_view first = bytes;
    first = first.substr(0, first.find_first_of("\r\n"));
    if (CheckHeader(first, kind) != HeaderCheck::Accepted) return;
    for (ReadDepth depth : {ReadDepth::ListingSpecs, ReadDepth::FilterComments}) {
        SpecFileContent partial;
        (void)ParseSpecFile(bytes, kind, Layout(), depth, partial);
    }
    SpecFileContent content;
    if (!ParseSpecFile(bytes, kind, Layout(), ReadDepth::Full, content).ok) return;
    if (kind == kFileTest)
        TestRoundTrip(content, metric);
    else
        PartRoundTrip(content, kind);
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
    return 0;
}
