// Flow Pro test files: one file, two layouts. Layout 3 ("FP3" at the start) holds up to sixteen
// named tests, each found by the time stamp written into it; the older layout holds one test at
// fixed places. Each test has a comments field, a head block (valve, stem, throat, seat, port
// area), a date and a time, and point records of eleven Singles.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr std::size_t kFlowProFirstStamp = 800;  // stamps are looked for from here on
inline constexpr std::size_t kFlowProMaxStamps = 31;
inline constexpr int kFlowProMaxPoints = 30;
inline constexpr int kFlowProNames = 16;

// OpenResult of a Flow Pro file previewed or imported: older layout, layout 3.
inline constexpr int kOpenFlowProOld = 6;
inline constexpr int kOpenFlowPro3 = 8;

struct FlowProFile {
    bool layout3 = false;
    bool intake_first = false;  // the first (preview) test is an intake test
    std::array<std::string, kFlowProNames> name;  // test names as stored (8 characters each)
    std::vector<std::size_t> stamp;                // the position right after each time stamp
    // The first test's fields: comments and the date and time as stored, the bench model (layout
    // 3), the range flows [side][range - 1] (layout 3) and the head block values 0..5.
    std::string comments;
    std::string date;
    std::string time;
    std::string model;
    std::array<std::array<double, 6>, 2> range_flow{};
    std::array<double, 6> head{};
    bool error = false;  // a read past the end, a value that is not a number, too many stamps
    // Why the file cannot give its (first) test: it ends before or inside it. Empty when it can (a
    // value that is no number or too many stamps only raise error).
    std::string damage;
};

// True when the data begins with "FP".
bool IsFlowProData(std::string_view bytes);

// The positions of the time stamps of a layout-3 file (at most kFlowProMaxStamps; more raise
// overflow). A stamp is a colon followed within its next six bytes by "AM" or "PM" (capitals),
// optionally followed by one blank; the stamp's position is the byte after them.
std::vector<std::size_t> FindFlowProStamps(std::string_view bytes, bool& overflow);

// Reads the layout, the test names and stamps, and the first test's fields.
FlowProFile ReadFlowProFile(std::string_view bytes);

// The head geometry of one side from a head block, into PreviewSpecs slots 55 + 9 side to
// 63 + 9 side (valve, stem, throat, seat, shape "0", volume, diameter, height, length "5").
void StoreFlowProGeometry(const std::array<double, 6>& head, int side, SpecTable& preview);

// The preview slots (54, 63, 74, 75, the first test's geometry, the names in 0..19), the preview
// comments and the OpenResult of a preview.
void FillFlowProPreview(const FlowProFile& f, SpecTable& preview);
std::string FlowProPreviewText(const FlowProFile& f);
int FlowProResult(const FlowProFile& f);

// The choices of the import options menu, as the import reads them from PreviewSpecs(1..7).
struct FlowProOptions {
    bool second_flow = false;  // use flow value 2
    bool raw = false;          // record the raw readings (layout 3 only)
    bool new_test = false;     // a new test file; else the tests are added to the current test
    std::string name;          // the new test file's name
    int first = 0;             // layout 3: first and last test (0-based)
    int last = 0;
    double pressure = 0;       // older layout: the set test pressure
    int direction = 0;         // older layout: 0 intake, 1 exhaust
    int first_cylinder = 0;    // 0-based
    bool error = false;        // an option that is not a number
};
FlowProOptions ReadFlowProOptions(const SpecTable& preview, bool layout3);

// The messages of the data pass.
inline constexpr const char* kFlowProExhaustPointText = "Exh but not assumed to be exh.";
std::string FlowProPressureConflictText();
std::string FlowProNotFlowProText();

// What a data pass found: the set test pressure of each side (0 when no test of that side was
// converted), and the ports (from 1) the tests were placed on, in order.
struct FlowProPass {
    std::array<double, 2> set_pressure{0, 0};
    std::vector<int> ports;
};

// Converts the chosen tests of the file into t (cleared first for a layout-3 new test). Tests
// added to the current test (o.new_test false) replace the ports they are placed on and leave
// the rest of the test as it was, but for its comments (appended to), its point count and swirl
// option (raised) and its cylinder count (raised). Messages of the pass go to prompt; pass, when
// given, receives what the pass found. Returns false when a read failed or more was found than
// the tables hold (the import then saves what was read and reports the read error).
bool ConvertFlowProTests(TestTables& t, Prompt& prompt, const FlowProFile& f, std::string_view bytes,
                         const FlowProOptions& o, const std::string& file_name, FlowProPass* pass = nullptr);

// Why the chosen Flow Pro tests can not be added to the current test t, or "" when they can: a
// test holds either raw readings or typed flows, and its readings are worked out with its own
// bench; tests of another kind, recorded at another set test pressure or (as raw readings) with
// other range flows would give wrong flows beside the test's own. pass is the pass made on a copy.
std::string FlowProAddProblem(const TestTables& t, const FlowProFile& f, const FlowProOptions& o,
                              const FlowProPass& pass, const std::string& title);

}  // namespace corvanta
