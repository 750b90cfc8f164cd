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

// Applies a file read to fresh tables as an open does and writes them back as a save does.
std::string ApplyAndWrite(const SpecFileContent& read, int kind, bool metric, AppState& app) {
    InitSpecMenuTables(app.test);
    if (kind == kFileTest) {
        SpecFileContent content = read;
        ApplyOrificeHoles(content, app.test, metric);
        ApplyTestContent(content, app.test, app.corr);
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
void RoundTrip(const SpecFileContent& read, int kind, bool metric) {
    AppState first;
    const std::string written = ApplyAndWrite(read, kind, metric, first);
    const SpecFileContent again = ReadBack(written, kind);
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

    AppState second;
    const std::string rewritten = ApplyAndWrite(again, kind, metric, second);
    AppState third;
    FUZZ_RULE(ApplyAndWrite(ReadBack(rewritten, kind), kind, metric, third) == rewritten);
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
    return 0;
}
