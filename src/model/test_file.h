// The program's own test, head and engine file layouts: the header rule, the reader that takes a
// file apart into a scratch record (so that a refused file changes nothing), and the writers that
// build the file's bytes from the tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/config_state.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr std::string_view kTestHeader = "KZR-VXQ*3.00";
inline constexpr std::string_view kHeadHeader = "KZR-VXQ*3.00-HEAD";
inline constexpr std::string_view kEngineHeader = "KZR-VXQ*3.00-ENGINE";
inline constexpr std::string_view kBlockEnd = "-9999";

// No test file comes near this size (16 ports of 30 points of 38 columns are well under 1 MB);
// a larger file is not read into memory.
inline constexpr std::uintmax_t kMaxSpecFileBytes = 64ull * 1024 * 1024;

// No line the program writes comes near this length (a comment line is what one paragraph of a
// comment box holds); a longer line is damage, not data.
inline constexpr std::size_t kMaxSpecLineBytes = 1024 * 1024;

// The largest counts a test file may hold: the sizes of the tables they index.
inline constexpr int kMaxFilePorts = 16;  // 8 cylinders, two ports each
inline constexpr int kMaxHeadCylIndex = 7;  // head spec 20 is the cylinder count - 1

enum class HeaderCheck {
    Accepted,   // the kind asked for
    WrongKind,  // the program's own format, but another kind (a head offered as a test)
    Foreign,    // not the program's own format: for the older/foreign file reader
};

// Line 1 against the kind asked for (kFileTest, kFileHead or kFileEngine).
HeaderCheck CheckHeader(std::string_view line1, int file_kind);

// How much of a file a read needs.
enum class ReadDepth {
    Full,            // everything, the three path lines included
    ListingSpecs,    // specs up to SpecValue index 61 only
    FilterComments,  // a test's specs and its first two comment blocks (its data passed over, not kept)
    Preview,         // everything but a test's data rows (passed over, not kept)
};

// Everything a test, head or engine file holds, as read. Specs stand at their SpecValue indexes;
// only the indexes of the file's kind are filled.
struct SpecFileContent {
    int kind = 0;
    int PortCnt = 0;
    int NumPoints = 0;
    SpecTable specs;
    // The data of each port read (PortCnt of them in a whole record; a record that stops before
    // the data holds none, so the listings' many small reads stay small).
    std::vector<PortData> data;
    std::array<std::string, kPortCount> PortLeak;
    std::array<std::string, kPortCount> PortTestTime;
    std::array<std::string, kPortCount> PortTestDate;
    std::array<std::string, 4> corr;         // CorrFactor, CorrMethod, CorrMeasCFM, CorrStdFlow
    std::array<std::string, 3> comments;     // test, head, engine comments (of the blocks the kind holds)
    int comment_blocks = 0;                  // comment blocks present (closed or ended by the file's end)
    std::array<std::string, 3> paths;        // test, head and engine path lines, trimmed
    int paths_read = 0;                      // path lines present
    // The last line of the port blocks other than port 0's leakage, time and date (a preview
    // passes those lines through PreviewSpecs(93)).
    std::string last_port_line;
    bool has_last_port_line = false;
};

struct ParseResult {
    bool ok = true;
    std::string problem;  // what is wrong with a refused file, in the user's words
};

// The SpecValue index ranges a file of kind holds, taken from SectionStart (the standard layout
// when the tables were never set up).
struct SpecRange {
    int first = 0;
    int last = -1;  // inclusive
};
std::array<SpecRange, 2> FileSpecRanges(const TestTables& layout, int file_kind);

// Takes a whole file (header line included; the caller has checked it) apart by the layout of its
// kind. Counts are checked against the tables before they are used; a file that ends before its
// specs, data or correction lines are complete is refused. Comment blocks and path lines may be
// cut short by the end of the file, as the program has always accepted. A line longer than
// kMaxSpecLineBytes refuses the file.
ParseResult ParseSpecFile(std::string_view bytes, int file_kind, const TestTables& layout, ReadDepth depth,
                          SpecFileContent& out);

// Range cells of bench type 1 that hold a set of open orifice holes become the range number (the
// flow-pressure reading rescaled where the holes fall between two ranges).
void ApplyOrificeHoles(SpecFileContent& content, const TestTables& layout, bool metric);

// Puts a test read into the current tables: specs 0 to 250, counts, every data cell (cells the
// file does not hold are emptied), per-port leakage, time and date, the correction values and
// comments; test option 2 takes the point count, CurPort becomes 0 and PictureMode follows the
// file's probe option.
void ApplyTestContent(const SpecFileContent& content, TestTables& t, TestCorr& corr);

// Puts the specs of a head or engine file into the current tables (its comments are the caller's).
void ApplySpecRanges(const SpecFileContent& content, const TestTables& layout, SpecTable& target,
                     int last_index = 250);

// The test file of the tables: header, counts, specs 0 to 250, port blocks, the correction lines,
// the three comment blocks and the three path lines. The caller runs CalcTestSummary first.
std::string BuildTestFile(const TestTables& t, const TestCorr& corr, const CurrentFiles& files);
// The head file: head specs, head details, head comments and the three path lines.
std::string BuildHeadFile(const TestTables& t, const CurrentFiles& files);
// The engine file: engine specs, engine comments and the three path lines.
std::string BuildEngineFile(const TestTables& t, const CurrentFiles& files);

}  // namespace corvanta
