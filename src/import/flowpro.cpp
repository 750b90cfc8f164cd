/*
 * Turns Flow Pro data into a preview and into the tables of a head flow test. ReadFlowProFile
 * gathers the first test's fields and the stamp positions in a FlowProFile, from which the preview
 * functions fill PreviewSpecs and a text. ConvertFlowProTests goes back to the bytes with those
 * stamps and places the chosen tests on ports, so both must be given the same data. A failed read
 * raises an error flag while what could be read is kept. FlowProAddProblem then judges from the
 * resulting FlowProPass whether the tests fit an existing test.
 */
#include "import/flowpro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "import/byte_reader.h"
#include "import/winflow.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

std::string Short(double v) { return Trim(StrSingle(v)); }

// A layout-3 test's fields lie at fixed distances from the position after its time stamp.
constexpr std::size_t kStampComments = 613;
constexpr std::size_t kStampHead = 104;
constexpr std::size_t kStampDate = 16;
constexpr std::size_t kStampTime = 8;
// From here on the distances are added to the stamp; the ones above are subtracted through Before.
constexpr std::size_t kStampModel = 30;
constexpr std::size_t kStampExhaustRanges = 40;
constexpr std::size_t kStampIntakeRanges = 84;
constexpr std::size_t kStampPoints = 306;
// Eleven Singles of four bytes, so layout-3 records follow each other without a gap.
constexpr std::size_t kPointBytes3 = 44;
// The older layout's fields.
constexpr std::size_t kOldComments = 10;
constexpr std::size_t kOldHead = 642;
constexpr std::size_t kOldDate = 658;
constexpr std::size_t kOldTime = 666;
constexpr std::size_t kOldPoints = 676;
// Older records start 82 bytes apart, but only the first 44 bytes of each, eleven Singles, are
// read.
constexpr std::size_t kPointBytesOld = 82;

// A position before a field that would start before the first byte reads nothing.
std::size_t Before(std::size_t stamp, std::size_t back) { return stamp > back ? stamp - back : 0; }

// The Single at pos itself is read and dropped, and the six values follow from pos + 4 to pos +
// 24. The dropped one still counts for the error flag of r.
void ReadHeadBlock(ByteReader& r, std::size_t pos, std::array<double, 6>& head) {
    r.Single(pos);
    for (int i = 0; i < 6; ++i) head[static_cast<std::size_t>(i)] = r.Single(pos + 4 + 4 * static_cast<std::size_t>(i));
}

// The number a whole option text stands for; false for a text that is not a number.
bool StrictNumber(const std::string& text, double& value) {
    // The number must reach to the end of the trimmed text, so "1x" fails, and so do "inf" and
    // "nan", which strtod accepts. value may have been overwritten even when the result is false.
    const std::string s = Trim(text);
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(value);
}

// Unlike StrictNumber this has no way to tell its caller that the text was not a number, so such
// an option does not raise FlowProOptions::error.
int WholeOption(const std::string& text) { return CInt(Val(text)); }

}  // namespace

bool IsFlowProData(std::string_view bytes) { return bytes.size() >= 2 && bytes.substr(0, 2) == "FP"; }

// Example: with ":05 PM " and the colon at 1000, the window is 1003 to 1006. P is met at 1004, M
// at 1005 and the blank at 1006, so the stamp is 1007 and the search goes on at 1809.
std::vector<std::size_t> FindFlowProStamps(std::string_view bytes, bool& overflow) {
    overflow = false;
    std::vector<std::size_t> stamps;
    const std::size_t size = bytes.size();
    // Positions outside the data read as NUL, so looking ahead near the end needs no bounds
    // checks. A stamp can therefore be size + 1, and the reads after it then fail.
    auto at = [&](std::size_t pos) -> char { return pos >= 1 && pos <= size ? bytes[pos - 1] : '\0'; };
    std::size_t p = kFlowProFirstStamp;
    while (p <= size) {
        if (at(p) == ':') {
            // The window is fixed from the colon's place: "AM" or "PM" must start within it.
            const std::size_t window_end = p + 6;
            std::size_t q = p + 3;
            while (q <= window_end) {
                const char c = at(q);
                if (c == 'A' || c == 'P') {
                    ++q;
                    if (at(q) == 'M') {
                        ++q;
                        if (at(q) == ' ') ++q;
                        // A stamp beyond the limit is not stored, but the scan goes on and
                        // overflow tells the caller that tests are left out.
                        if (stamps.size() < kFlowProMaxStamps) stamps.push_back(q);
                        else overflow = true;
                        // Jumps into the test's own binary data, where a chance colon followed by
                        // AM or PM would otherwise count as another stamp. It also carries q
                        // beyond the window and so ends the inner loop.
                        q += 800;
                    }
                }
                ++q;
            }
            p = q;
        }
        ++p;
    }
    return stamps;
}

FlowProFile ReadFlowProFile(std::string_view bytes) {
    FlowProFile f;
    ByteReader r(bytes);
    // Data shorter than eight bytes raises the reader's flag and gives an empty start, which is
    // then treated as the older layout.
    const std::string start = r.Bytes(1, 8);
    f.layout3 = start.size() >= 3 && start[2] == '3';
    if (f.layout3) {
        // Names lie 16 bytes apart with eight bytes used: the first at 8, the second at 24, the
        // last at 248.
        for (int k = 0; k < kFlowProNames; ++k) f.name[static_cast<std::size_t>(k)] = r.Bytes(8 + 16 * static_cast<std::size_t>(k), 8);
        f.intake_first = !f.name[0].empty() && f.name[0][0] == 'I';
        bool overflow = false;
        f.stamp = FindFlowProStamps(bytes, overflow);
        if (overflow) f.error = true;
        if (f.stamp.empty()) {
            // No test in the file: its first test's fields cannot be read.
            f.error = true;
            // Set before the PastEnd check at the end, which keeps a damage text that is already
            // there.
            f.damage = "It ends after " + std::to_string(bytes.size()) + " bytes, before its first test.";
        } else {
            const std::size_t p = f.stamp[0];
            f.comments = r.Bytes(Before(p, kStampComments), 500);
            ReadHeadBlock(r, Before(p, kStampHead), f.head);
            f.date = r.Bytes(Before(p, kStampDate), 8);
            f.time = r.Bytes(Before(p, kStampTime), 8);
            f.model = r.Bytes(p + kStampModel, 7);
            for (int i = 0; i < 6; ++i) {
                // The exhaust ranges come first in the file but go to index 1, because side 0 is
                // intake throughout.
                f.range_flow[1][static_cast<std::size_t>(i)] = r.Single(p + kStampExhaustRanges + 4 * static_cast<std::size_t>(i));
                f.range_flow[0][static_cast<std::size_t>(i)] = r.Single(p + kStampIntakeRanges + 4 * static_cast<std::size_t>(i));
            }
        }
    } else {
        f.intake_first = start.size() >= 4 && start[3] == 'I';
        f.comments = r.Bytes(kOldComments, 500);
        ReadHeadBlock(r, kOldHead, f.head);
        f.date = r.Bytes(kOldDate, 8);
        f.time = r.Bytes(kOldTime, 8);
    }
    // Error also covers values that are not finite numbers, whereas only a read past the end makes
    // the damage text below.
    if (r.Error()) f.error = true;
    if (r.PastEnd() && f.damage.empty())
        f.damage = "It ends after " + std::to_string(bytes.size()) + " bytes, inside its " +
                   (f.layout3 ? "first test." : "test.");
    return f;
}

// Diameter, height and volume are derived from the port area alone, as a round port of length 5.
// An area of 2 gives diameter 1.60, height 2 / 1.596 = 1.25 and volume 2 * 5 * 16.39 = 163.9. An
// area of zero or less gives 0 for all three, which also avoids a division by zero.
void StoreFlowProGeometry(const std::array<double, 6>& head, int side, SpecTable& preview) {
    const double area = head[5];
    const double d = area > 0 ? 2 * std::sqrt(area / 3.14159) : 0;
    const double len = 5;
    const double volume = d > 0 ? d * d * 0.7854 * len * 16.39 : 0;
    const double height = d > 0 ? area / d : 0;
    // Nine slots per side: intake uses 55 to 63, exhaust 64 to 72.
    const std::size_t s = static_cast<std::size_t>(9 * side);
    preview[55 + s] = Format(head[0], "###0.###");
    preview[56 + s] = Format(head[1], "###0.###");
    preview[57 + s] = Format(head[2], "###0.###");
    preview[58 + s] = Format(head[3], "###0.###");
    preview[59 + s] = "0";
    preview[60 + s] = Format(volume, "####.0");
    preview[61 + s] = Format(d, "###.00");
    preview[62 + s] = Format(height, "###.00");
    preview[63 + s] = Format(len, "###0");
}

namespace {

// The header slots of both kinds of pass: dates, times, the first test's geometry on its side
// and the other side's slots emptied.
void FillHeaderSlots(const FlowProFile& f, SpecTable& preview) {
    preview[54] = "1";
    preview[63] = "1";
    preview[74] = CleanFieldText(f.date);
    preview[75] = CleanFieldText(f.time);
    const int side = f.intake_first ? 0 : 1;
    StoreFlowProGeometry(f.head, side, preview);
    // Emptying the other side's nine slots keeps geometry of an earlier preview or import from
    // showing up as this file's.
    const std::size_t other = static_cast<std::size_t>(9 * (1 - side));
    for (std::size_t k = 55; k <= 63; ++k) preview[k + other].clear();
}

}  // namespace

void FillFlowProPreview(const FlowProFile& f, SpecTable& preview) {
    FillHeaderSlots(f, preview);
    // Slots 16 to 19 are emptied. The names take up slots 1 to 7 too, where ReadFlowProOptions
    // looks for the choices, so the choices must be written after the preview is filled.
    for (int k = 0; k < 20; ++k)
        preview[static_cast<std::size_t>(k)] = k < kFlowProNames ? CleanFieldText(f.name[static_cast<std::size_t>(k)]) : std::string();
    preview[54] = "1";
    // Set again because FillHeaderSlots leaves the intake length here, or nothing when the first
    // test is an exhaust test.
    preview[63] = "1";
    // The preview carries the diameter in the shape slot, in place of the "0" that
    // StoreFlowProGeometry wrote. For the side without a test both slots are empty.
    preview[59] = preview[61];
    preview[68] = preview[70];
}

std::string FlowProPreviewText(const FlowProFile& f) {
    std::string text = std::string("First File: ") + (f.intake_first ? "Intake" : "Exhaust") + " Data\r\n";
    if (f.layout3) text += Short(static_cast<double>(f.stamp.size())) + " Tests in file\r\n";
    text += CleanCommentText(f.comments);
    return text;
}

int FlowProResult(const FlowProFile& f) { return f.layout3 ? kOpenFlowPro3 : kOpenFlowProOld; }

FlowProOptions ReadFlowProOptions(const SpecTable& preview, bool layout3) {
    FlowProOptions o;
    double v = 0;
    if (StrictNumber(preview[1], v)) o.second_flow = v == 1;
    else o.error = true;
    if (layout3) {
        // The sense is reversed here: 0 means record the raw readings. For the older layout raw
        // stays false, so its flows are stored as typed ones.
        if (StrictNumber(preview[2], v)) o.raw = v == 0;
        else o.error = true;
    }
    if (StrictNumber(preview[3], v)) o.new_test = v > 0;
    else o.error = true;
    o.name = preview[4];
    if (layout3) {
        o.first = WholeOption(preview[5]);
        o.last = WholeOption(preview[6]);
    } else {
        // Slots 5 and 6 change their meaning with the layout: first and last test for layout 3,
        // set pressure and direction for the older one. layout3 must therefore come from the same
        // file the choices were made for.
        o.pressure = Val(preview[5]);
        o.direction = WholeOption(preview[6]);
        o.first = o.last = 0;
    }
    o.first_cylinder = WholeOption(preview[7]);
    return o;
}

std::string FlowProPressureConflictText() {
    return "These files contain more than 1 Set Test Pressure, and can not be accurately grouped as one head file in "
           "Corvanta.  YOu should either import with Record Raw Data = No, or break up this Flow Pro data set into "
           "more than 1 Corvanta Head Flow file.";
}

std::string FlowProNotFlowProText() {
    return "This file is not a Flow Pro (tm) format the program can read.\r\rIf this really is a Flow Pro file, "
           "contact Vestrel on adapting the program to read this file format.";
}

bool ConvertFlowProTests(TestTables& t, Prompt& prompt, const FlowProFile& f, std::string_view bytes,
                         const FlowProOptions& o, const std::string& file_name, FlowProPass* pass) {
    // Errors from reading the file or the options do not stop the conversion; they only make the
    // result false.
    bool error = f.error || o.error;
    auto bench = [&](int n) -> std::string& { return t.Spec(kSecBench, n); };
    auto head = [&](int n) -> std::string& { return t.Spec(kSecHead, n); };
    auto option = [&](int n) -> std::string& { return t.Spec(kSecTestOptions, n); };
    SpecTable& slots = t.PreviewSpecs;
    FillHeaderSlots(f, slots);

    const bool adding = !o.new_test;
    // Tests added to the current test change the ports they are placed on and nothing else of it:
    // its bench, head, test options, other ports and their readings stay as they are.
    if (f.layout3 && !adding) {
        ClearForImport(t);
        // Bench type from the first test's bench model (no range matching for Flow Pro).
        const std::string model = CleanFieldText(f.model);
        // The first number found in the model text decides. A model with none of them leaves slots
        // 0, 2 and 4 as ClearForImport left them.
        if (Contains(model, "600")) {
            bench(0) = "4";
            bench(2) = "25";
            bench(4) = "13.5";
        } else if (Contains(model, "300")) {
            bench(0) = "3";
            bench(2) = "25";
            bench(4) = "13.5";
        } else if (Contains(model, "1200")) {
            bench(0) = "5";
        } else if (Contains(model, "110")) {
            bench(0) = "1";
        } else if (Contains(model, "1020")) {
            bench(0) = "6";
            bench(2) = "50";
            bench(4) = "13.5";
        }
        for (int c = 1; c <= 6; ++c) {
            // Intake ranges 1 to 6 go to slots 11 to 16 and exhaust ranges to 18 to 23, the same
            // slots FlowProAddProblem compares with.
            bench(10 + c) = Short(f.range_flow[0][static_cast<std::size_t>(c - 1)]);
            bench(17 + c) = Short(f.range_flow[1][static_cast<std::size_t>(c - 1)]);
        }
        if (bench(0) != "1") bench(17).clear();
        bench(24).clear();
        bench(1) = bench(0) == "1" ? "1" : "0";
        bench(3) = "100";
        bench(5) = "1";
        bench(6) = "0";
        bench(7) = "0";
        bench(8) = "5";
        bench(9) = "0";

        t.HeadComments = "Head specs from Flow Pro File";
        // The file has no customer or operator field: both stay empty.
        head(25).clear();
        head(20) = "7";
        // Slots 21 and 22 are the start and step from which the cylinder numbers in the test
        // comments are worked out below.
        head(21) = "0";
        head(22) = "0";
        head(24).clear();
        for (int k = 0; k <= 63; ++k) t.Spec(kSecHeadDetails, k).clear();
        option(2) = "13";
        option(3).clear();
        option(4).clear();
        option(5).clear();
        option(23).clear();
        option(14) = "0";
        option(17) = "0";
        for (int k = 6; k <= 13; ++k) option(k) = "0";
        option(7) = "1";
        option(10) = "0";
        option(20) = "0";
        option(21) = "0";
        option(18) = "0";
        option(19) = "1";
    }

    // Start of the data pass.
    if (!adding) {
        option(17) = "0";
        // Option 6 at "1" marks flows typed in as CFM, which FlowProAddProblem relies on. For raw
        // layout-3 readings it keeps the "0" set above.
        if (!o.raw) option(6) = "1";
        option(14) = "0";
        // The lift options have no source in a Flow Pro file.
        option(16).clear();
        option(15).clear();
    }
    const std::string date = CleanFieldText(f.date);
    const std::string time = CleanFieldText(f.time);
    // Ports get the date and time of the file's first test, whichever tests are chosen, since f
    // holds no others.
    auto stamp_port = [&](std::size_t p) {
        t.PortTestTime[p] = time;
        t.PortTestDate[p] = date;
        t.PortLeak[p].clear();
    };
    if (!adding) {
        for (std::size_t p = 0; p < 16; ++p) stamp_port(p);
        t.PortCnt = 16;
        t.NumPoints = 0;
    }
    t.CurPort = 0;
    // Each cylinder has two ports, the odd one for intake and the even one for exhaust: first
    // cylinder 0 starts at port 1, cylinder 2 at port 5.
    int port = 2 * o.first_cylinder + 1;
    t.TestComments = adding ? t.TestComments + "\r\n" : std::string();

    ByteReader r(bytes);
    std::array<bool, 32> marked{};
    auto is_marked = [&](int p) { return p >= 0 && p < static_cast<int>(marked.size()) && marked[static_cast<std::size_t>(p)]; };
    std::array<double, 2> set_pressure{0, 0};
    std::array<bool, 2> conflict{false, false};
    bool swirl = false;
    const int first = f.layout3 ? o.first : 0;
    const int last = f.layout3 ? o.last : 0;
    for (int test = first; test <= last; ++test) {
        std::size_t stamp = 0;
        if (f.layout3) {
            // A missing test takes no port, so the next one is placed as if it had not been asked
            // for.
            if (test < 0 || test >= static_cast<int>(f.stamp.size())) {
                // A test the file does not hold.
                error = true;
                continue;
            }
            stamp = f.stamp[static_cast<std::size_t>(test)];
        }
        const std::string comments = f.layout3 ? r.Bytes(Before(stamp, kStampComments), 500) : f.comments;

        // Side and port.
        int side = 0;
        std::string label;
        const std::string test_name = f.layout3 && test < kFlowProNames ? f.name[static_cast<std::size_t>(test)] : std::string();
        if (!f.layout3) {
            side = o.direction == 1 ? 1 : 0;
            port = 2 * o.first_cylinder + 1 + side;
            label = side == 0 ? "Int" : "Exh";
        } else if (!test_name.empty() && test_name[0] == 'I') {
            side = 0;
            // After an exhaust port the intake test goes to the same cylinder if its intake port
            // is unused in this pass, else to the next cylinder. Intake, exhaust, intake from port
            // 1 gives ports 1, 2 and 3; two intake tests in a row give 1 and 3.
            if (port % 2 == 0 && port > 1) port = is_marked(port - 1) ? port + 1 : port - 1;
            else if (port % 2 == 1 && is_marked(port)) port += 2;
            label = "Int";
        } else {
            side = 1;
            const int before = port;
            if (port == 0) port = 2;
            // From an odd port the test goes to the even port beside it; from an even port already
            // used in this pass it goes one cylinder on. Two exhaust tests in a row from port 1
            // thus take ports 2 and 4.
            if (before % 2 != 0) port += 1;
            else if (is_marked(port)) port += 2;
            label = "Exh";
        }

        const double start = Val(head(21)), step = Val(head(22));
        // The cylinder number shown in the comments; step counts the numbers left out between
        // cylinders. Port 5 is cylinder index 2: start 0 and step 0 give 3, step 1 gives 2 * 2 + 0
        // + 1 = 5.
        const long long n = static_cast<long long>(IntFloor((port - 1) / 2.0)) * (RoundHalfEven(step) + 1) +
                            RoundHalfEven(start) + 1;
        std::string name_no_blanks;
        for (char c : CleanFieldText(test_name))
            if (c != ' ') name_no_blanks.push_back(c);
        // The cleaned comments end with their own line break: one more gives the one empty line
        // that closes each test's comments.
        std::string cleaned = Trim(CleanCommentText(comments));
        while (!cleaned.empty() && (cleaned.back() == '\r' || cleaned.back() == '\n')) cleaned.pop_back();
        t.TestComments += label + Str(static_cast<double>(n)) + " = Flow Pro File: " + file_name + ", " +
                          name_no_blanks + "\r\n" + (cleaned.empty() ? std::string() : cleaned + "\r\n") + "\r\n";

        std::array<double, 6> block{};
        ReadHeadBlock(r, f.layout3 ? Before(stamp, kStampHead) : kOldHead, block);
        // Each test overwrites its side's slots, so the last converted test of a side supplies the
        // geometry copied to the head of a new test.
        StoreFlowProGeometry(block, side, slots);

        if (port >= 17) break;  // more tests than the ports hold: the rest is dropped

        const std::size_t p = static_cast<std::size_t>(port - 1);
        if (adding) stamp_port(p);
        std::size_t pos = f.layout3 ? stamp + kStampPoints : kOldPoints;
        int written = 0;
        for (int j = 1;; ++j) {
            // Nothing in this pass clears the reader's flag, so after a failed read the later
            // tests get no points either. A record with a failed value is still stored, with 0 in
            // that place, if its range is valid.
            if (r.Error() || pos > bytes.size()) break;
            std::array<double, 11> field{};
            std::array<double, 11> raw{};
            for (std::size_t i = 0; i < 11; ++i) raw[i] = r.Single(pos + 4 * i);
            if (f.layout3) {
                field = raw;
            } else {
                // Brings the older record into layout-3 order. The fixed range 1 passes the check
                // below, so an older test runs until the data ends or the point limit is met, and
                // swirl is 0.
                field[7] = raw[0];
                field[0] = raw[1];
                field[1] = raw[2];
                field[9] = 1;
                field[2] = 0;
                for (std::size_t i : {3, 4, 5, 6, 8, 10}) field[i] = raw[i];
            }
            const double range = field[9];
            field[9] = std::fabs(range);
            // A range that is not a whole number from 1 to 9 ends the test's points. The sign is
            // dropped before: -3 counts as range 3, 0 or 2.5 ends the list.
            if (field[9] != std::floor(field[9]) || field[9] < 1 || field[9] > 9) break;
            if (j > kFlowProMaxPoints) {
                // A port holds 30 points: the rest of the test is not read.
                error = true;
                break;
            }
            if (range < 0 && side == 0) prompt.Message(kFlowProExhaustPointText, "", Buttons::OK);
            if (j == 1) {
                if (!f.layout3) {
                    set_pressure[static_cast<std::size_t>(side)] = o.pressure;
                } else {
                    // Without a separate test pressure, field 6 is taken as the measured one and
                    // its rounded value as the set pressure: 27.8 becomes test pressure 27.8 and
                    // set pressure 28.
                    if (field[10] == 0) {
                        field[10] = field[6];
                        field[6] = std::floor(field[6] + 0.5);
                    }
                    double& set = set_pressure[static_cast<std::size_t>(side)];
                    // The first nonzero value of a side is kept for the whole pass. A later test
                    // that differs only raises the conflict, and its flows are still worked out
                    // with the first one.
                    if (set == 0) set = field[6];
                    else if (field[6] != set && field[6] != 0) conflict[static_cast<std::size_t>(side)] = true;
                }
            }
            auto cell = [&](int c) -> std::string& { return t.Cell(static_cast<int>(p), j, c); };
            if (o.raw) cell(2) = Short(field[9]);
            cell(0) = Format(field[7], "##.000");
            // "0" tells a port with at least one point from one without, whose leak stamp_port
            // left empty.
            t.PortLeak[p] = "0";
            if (o.raw) {
                // Points after the first take the unrounded pressure here, because the fallback
                // above runs for the first point only.
                if (field[10] == 0) field[10] = field[6];
                cell(3) = Format(field[10], "###.00");
                const double set = set_pressure[static_cast<std::size_t>(side)];
                const double fr = set > 0 && field[10] >= 0 ? std::sqrt(field[10] / set) : 1;
                const double q = o.second_flow ? (field[0] != 0 ? field[1] / field[0] : 1) : 1;
                // Scales field 8 to the set pressure and, if chosen, to flow value 2. With test
                // pressure 7, set pressure 28, flows 100 and 110 and a field 8 of 60: 1.1 * 0.5 *
                // 60 = 33.00. A set pressure or first flow of 0 leaves its factor at 1.
                cell(4) = Format(q * fr * field[8], "###0.00");
                cell(5) = Format(field[4], "###0.0");
                cell(6) = Format(field[5], "###0.0");
            } else {
                cell(7) = Format(o.second_flow ? field[1] : field[0], "###0.0");
                // Raw columns are emptied, since a port replaced in an existing test may still
                // hold raw readings.
                for (int c = 2; c <= 6; ++c) cell(c).clear();
            }
            cell(9) = Format(field[2], "###0");
            if (field[2] != 0) swirl = true;
            written = j;
            pos += f.layout3 ? kPointBytes3 : kPointBytesOld;
        }
        if (written > t.NumPoints) t.NumPoints = written;
        // Clears the rows after the last point, so that a replaced port keeps no readings of its
        // former, longer test. A test without points empties all rows.
        for (int j = written + 1; j <= kPointCount; ++j)
            for (int c = 0; c <= 37; ++c) t.Cell(static_cast<int>(p), j, c).clear();
        marked[static_cast<std::size_t>(port)] = true;
        if (pass != nullptr) pass->ports.push_back(port);
    }
    if (r.Error()) error = true;

    // Asked for once after all tests, however many differ; the converted data stays in t.
    if (conflict[0] || conflict[1]) prompt.Message(FlowProPressureConflictText(), "", Buttons::OK);

    // Must come before the two lines below, which copy one side's pressure to a side without one.
    // FlowProAddProblem needs the 0 to know that a side had no test.
    if (pass != nullptr) pass->set_pressure = set_pressure;
    if (set_pressure[0] == 0) set_pressure[0] = set_pressure[1];
    if (set_pressure[1] == 0) set_pressure[1] = set_pressure[0];
    if (adding) {
        // The test keeps its own set pressures and head; its point count and swirl grow to take
        // the added ports in.
        if (t.NumPoints > Val(option(2))) option(2) = Short(t.NumPoints);
        // Swirl is only switched on here, because the test's other ports may have swirl readings
        // of their own.
        if (swirl) option(10) = "1";
    } else {
        option(0) = Format(set_pressure[0], "##0.##");
        option(1) = Format(set_pressure[1], "##0.##");
        option(2) = Short(t.NumPoints);
        option(10) = swirl ? "1" : "0";
    }

    if (adding) {
        // The head geometry is the test's own.
    } else if (!f.layout3) {
        const int s = o.direction == 1 ? 1 : 0;
        // Only the chosen side's ten head slots are written; the other side's stay as they were.
        // The loop above stored the geometry by the same direction, so the slots match.
        for (int k = 0; k <= 9; ++k) head(10 * s + k) = slots[static_cast<std::size_t>(54 + 9 * s + k)];
        head(10 * s) = "0";
    } else {
        for (int k = 0; k <= 9; ++k) head(k) = slots[static_cast<std::size_t>(54 + k)];
        // Exhaust head slots 11 to 19 come from preview slots 64 to 72.
        for (int k = 11; k <= 19; ++k) head(k) = slots[static_cast<std::size_t>(53 + k)];
        head(0) = "0";
        head(10) = "0";
    }

    // The number of cylinders less one; the 16 ports hold eight cylinders.
    const int last_port = port > 17 ? 17 : port;
    // port still holds the last test's port: 5 or 6 gives 2, meaning three cylinders. A port past
    // 16 gives 8, which is cut to 7.
    int c = static_cast<int>(IntFloor((last_port - 1) / 2.0));
    if (c > 7) c = 7;
    if (c < 0) c = 0;
    if (!adding || c > Val(head(20))) head(20) = Short(c);
    // The ports of every cylinder the head now counts are in use.
    if (adding) t.PortCnt = std::clamp(std::max(t.PortCnt, 2 * (static_cast<int>(Val(head(20))) + 1)), 0, kPortCount);
    return !error;
}

std::string FlowProAddProblem(const TestTables& t, const FlowProFile& f, const FlowProOptions& o,
                              const FlowProPass& pass, const std::string& title) {
    // The older layout counts as typed flows whatever o.raw says.
    const bool raw_import = f.layout3 && o.raw;
    const bool test_typed = t.SpecNum(kSecTestOptions, 6) == 1;
    std::string why;
    if (test_typed && raw_import) {
        why = title + " holds flows typed in as CFM: Flow Pro tests are added to it only with Record Raw Data = No.";
    } else if (!test_typed && !raw_import) {
        why = title + " holds raw readings (Range, Test Pres, Flow Pres %): Flow Pro tests are added to it only as "
                      "raw readings" +
              std::string(f.layout3 ? " (Record Raw Data = Yes)." : ", which this older Flow Pro file does not hold.");
    }
    // Checks stop at the first reason found. A pressure of 0 on either part means there is nothing
    // to compare, and differences under 0.005 are taken as rounding.
    for (int side = 0; why.empty() && side < 2; ++side) {
        const double file_pres = pass.set_pressure[static_cast<std::size_t>(side)];
        const double test_pres = t.SpecNum(kSecTestOptions, side);
        if (file_pres == 0 || test_pres == 0 || std::fabs(file_pres - test_pres) < 0.005) continue;
        why = std::string("The Flow Pro ") + (side == 0 ? "intake" : "exhaust") + " tests were run at a set test "
              "pressure of " + Trim(Str(file_pres)) + ", " + title + " at " +
              Trim(Str(test_pres)) + ".";
    }
    if (why.empty() && raw_import) {
        // Raw readings are worked out with the range flows of the test's own bench.
        for (int side = 0; why.empty() && side < 2; ++side) {
            // Ranges of a side for which the pass has no set pressure are not compared.
            if (pass.set_pressure[static_cast<std::size_t>(side)] == 0) continue;
            for (int c = 1; c <= 6; ++c) {
                const double file_flow = f.range_flow[static_cast<std::size_t>(side)][static_cast<std::size_t>(c - 1)];
                const double test_flow = t.SpecNum(kSecBench, (side == 0 ? 10 : 17) + c);
                // A range flow of 0 in the file is not compared. The tolerance fits the one
                // decimal shown in the message: 100.04 against 100.0 passes, 100.1 does not.
                if (file_flow == 0 || std::fabs(file_flow - test_flow) < 0.05) continue;
                why = std::string("The Flow Pro bench's ") + (side == 0 ? "intake" : "exhaust") + " range " +
                      std::to_string(c) + " flows " + Trim(Format(file_flow, "####0.0")) + ", the flow bench of " +
                      title + " " + Trim(Format(test_flow, "####0.0")) +
                      ": its raw readings would give other flows here.";
                break;
            }
        }
    }
    if (why.empty()) return why;
    return why + "\r\rNothing was added to " + title +
           ".  Import the Flow Pro tests as a New Test File to keep them apart from it.";
}

}  // namespace corvanta
