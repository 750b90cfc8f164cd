/*
 * Reads and writes line-based text files in the program home, where a value is known only by its
 * line position. Reading loads the whole file into the caller's buffer, splits it into views and
 * picks lines by index; writing builds the full text first and hands it over in one atomic write,
 * with a box if that fails. The master bench comparison uses PreviewSpecs as its work area, so
 * comparing overwrites the bench specs held there.
 */
#include "model/registers.h"

#include <cmath>
#include <vector>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxRegisterBytes = 16ull * 1024 * 1024;
constexpr int kBenchSpecs = 27;        // bench specs 0..26
constexpr int kCalibrationSpecs = 26;  // calibration specs 0..25

fs::path InHome(const AppState& app, const char* name) { return FindNoCase(app.paths.home / name); }

// False means the user has already seen the failure box, so callers just return.
bool WriteReported(const fs::path& target, const std::string& bytes, Prompt& prompt) {
    const WriteResult result = WriteFileAtomic(target, bytes);
    if (!result) prompt.Message(WriteFailedText(target.string(), result.error), kAppTitle, Buttons::OK);
    return result.ok;
}

// The lines of a register file; false when it does not exist or cannot be read.
bool ReadLines(const fs::path& file, std::string& bytes, std::vector<std::string_view>& lines) {
    if (ReadWholeFile(file, bytes, kMaxRegisterBytes) != ReadStatus::Ok) return false;
    // The views point into bytes, so the caller must keep that string alive and unchanged for as
    // long as it uses lines.
    lines = SplitLines(bytes);
    return true;
}

// The name of bench type index in the bench-type list; " UNSPECIFIED " when it names no entry.
std::string BenchTypeName(const std::vector<std::string>& names, double type) {
    const long long index = RoundHalfEven(type);
    // The sign is tested before rounding counts, because -0.4 rounds to 0 and would otherwise name
    // the first entry.
    if (type < 0 || index < 0 || index >= static_cast<long long>(names.size())) return " UNSPECIFIED ";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

bool UpdateHeadNumbers(AppState& app, Prompt& prompt, int mode) {
    (void)mode;
    const TestTables& t = app.test;
    const fs::path file = InHome(app, kHeadNumFileName);
    LineWriter w;
    w.Line(t.Spec(kSecHead, 24));
    w.Line(app.files.TestTitle);
    w.Line(app.files.TestCategory);
    w.Line(t.PortTestTime[0]);
    w.Line(t.PortTestDate[0]);
    std::string bytes;
    std::vector<std::string_view> old;
    if (ReadLines(file, bytes, old)) {
        // At 5 lines a record this keeps up to 500 old lines, so a full register loses its oldest
        // record, at the end, when a new one goes in front.
        const std::size_t keep = std::min<std::size_t>(old.size(), kHeadNumKeptRecords * kHeadNumRecordLines);
        for (std::size_t i = 0; i < keep; ++i) w.Line(old[i]);
    }
    return WriteReported(file, w.Text(), prompt);
}

MasterBenchResult MasterBenchSpecs(AppState& app, Prompt& prompt, const ComboSource& lists, int mode) {
    MasterBenchResult result;
    TestTables& t = app.test;
    RegisterState& reg = app.registers;
    const fs::path file = InHome(app, kMasterBenchFileName);
    const int bench = t.SectionStart[kSecBench];
    const int calib = t.SectionStart[kSecCalibration];

    if (mode == kMasterSave) {
        const SpecTable& source = app.StartingNewTest == 1 ? t.PreviewSpecs : t.SpecValue;
        LineWriter w;
        for (int v = 0; v < kBenchSpecs; ++v) w.Line(source[bench + v]);
        for (int c = 0; c < kCalibrationSpecs; ++c) w.Line(source[calib + c]);
        // Leaving here keeps MasterBenchState as it was and saved false, so a failed write doesn't
        // count as a master being present.
        if (!WriteReported(file, w.Text(), prompt)) return result;
        prompt.Message("Master Flow Bench Specs have been updated and saved.", "", Buttons::OK);
        reg.MasterBenchState = 1;
        result.saved = true;
        return result;
    }

    std::string bytes;
    std::vector<std::string_view> lines;
    const bool found = ReadLines(file, bytes, lines);

    if (mode == kMasterLoad) {
        // A short file fills only the specs it holds and the others keep their text: 30 lines load
        // all 27 bench specs and calibration specs 0 to 2.
        for (int v = 0; v < kBenchSpecs && v < static_cast<int>(lines.size()); ++v)
            t.PreviewSpecs[bench + v].assign(lines[v]);
        for (int c = 0; c < kCalibrationSpecs && kBenchSpecs + c < static_cast<int>(lines.size()); ++c)
            t.PreviewSpecs[calib + c].assign(lines[kBenchSpecs + c]);
        reg.MasterBenchState = 1;
        return result;
    }

    // Compare.
    const std::string heading = "These Flow Bench specs were used for measuring CFM for the current test:\r\r      " +
                                app.files.TestTitle + "\r\r";
    // During new-test setup the steps below still update PreviewSpecs or MasterBenchState; only
    // the boxes are held back.
    const bool show = app.StartingNewTest != 1;
    if (!found) {
        reg.MasterBenchState = -1;
        if (show)
            prompt.Message(heading +
                               "Currently, there are no Master Flow Bench specs saved for your particular bench.  You "
                               "will be asked to enter these when you start a New Test.\r\rTo start a New Test, click "
                               "on 'File' at the top left of the Main Screen, then select 'New Test'.",
                           "", Buttons::OK);
        result.disable_open_menu = true;
        return result;
    }
    if (lines.empty()) return result;

    const int line_count = static_cast<int>(lines.size());
    // Unlike a load, a missing line blanks its spec here, so text left from an earlier preview
    // can't pass for a master value in the comparison.
    for (int v = 0; v < kBenchSpecs; ++v)
        t.PreviewSpecs[bench + v] = v < line_count ? std::string(lines[v]) : std::string();
    const double master_type = Val(t.PreviewSpecs[bench]);
    // Becomes -1 when the bench types differ, in which case single specs aren't compared;
    // otherwise it is the number of specs that differ, 0 being a match.
    int count = 0;
    if (master_type != t.SpecNum(kSecBench, 0)) {
        count = -1;
    } else {
        // Which specs count depends on the bench type, equal on both sides here. With type 4, a
        // typed value counts from spec 7 on, while a list choice counts only at specs 6 and 9;
        // from type 7 up, every spec counts.
        for (int v = 1; v < kBenchSpecs; ++v) {
            bool compared;
            if (t.SpecKind[bench + v] == kKindList) {
                compared = master_type >= 7 || v == 6 || v == 9;
            } else if (master_type < 3 || master_type == 6) {
                compared = v == 9;
            } else if (master_type < 6) {
                compared = v >= 7;
            } else {
                compared = true;
            }
            // Both sides are compared as numbers, so a different spelling such as 28 and 28.0 is
            // no mismatch.
            if (compared && Val(t.PreviewSpecs[bench + v]) != t.SpecNum(kSecBench, v)) ++count;
        }
    }
    int calibration = 0;
    for (int c = 0; c < kCalibrationSpecs; ++c) {
        const int at = kBenchSpecs + c;
        if (at >= line_count) {
            calibration += 25 - c;
            break;
        }
        if (Val(lines[at]) != Val(t.SpecValue[calib + c])) ++calibration;
    }
    const double other_data = t.SpecNum(kSecBench, 9);
    // Calibration differences matter only if the current test's spec 9 is at least 1 but not 3 and
    // its spec 6 isn't 0. For example, 2 and 1 keep the count, while 3 and 1 drop it.
    if (!(other_data >= 1 && other_data != 3 && t.SpecNum(kSecBench, 6) != 0)) calibration = 0;

    if (!show) return result;
    const std::string mismatch = "Settings DO NOT Match the Master Bench Specs";
    if (count > 0) {
        // Str puts a space before a positive number, so "are" and 3 join as "are 3"; the literals
        // around it rely on this.
        std::string text = heading + "There are" + Str(count) + " Flow Bench settings";
        if (calibration != 0) text += " and" + Str(calibration) + " Calibration Settings";
        text += " which do not match your current Master Flow Bench Specs, the bench you use to run your flow tests.";
        prompt.Message(text, mismatch, Buttons::OK);
    } else if (count == -1) {
        // The type names are fetched only in this branch, the one place that shows them.
        const std::vector<std::string> names = ComboEntries(prompt, lists, app.ComboList, 1, 0);
        prompt.Message(heading + "These specs are for a " + BenchTypeName(names, t.SpecNum(kSecBench, 0)) +
                           " Type of Flow Bench, but your current Master Flow Bench Specs are for a " +
                           BenchTypeName(names, master_type) + " Type of Flow Bench.",
                       mismatch, Buttons::OK);
    } else {
        std::string text = heading +
                           "These Flow Bench specs DO MATCH your current Master Flow Bench Specs, the bench you use to "
                           "run your flow tests.";
        if (calibration != 0)
            text += "\r\rHowever," + Str(calibration) +
                    " Calibration specs for Electronic Sensors do NOT match.  Click on the 'See Details' button in the "
                    "Electronics section to check these specs.";
        prompt.Message(text, "Settings Match the Master Bench Specs", Buttons::OK);
    }
    return result;
}

void ReadWeatherCal(AppState& app) {
    RegisterState& reg = app.registers;
    std::string bytes;
    std::vector<std::string_view> lines;
    if (!ReadLines(InHome(app, kWeatherCalFileName), bytes, lines)) {
        for (int i = 0; i < 3; ++i) reg.WeatherCal[i] = 0;
        return;
    }
    if (!lines.empty()) reg.WeatherCalDate.assign(lines[0]);
    // A factor the file does not hold is 0, not a copy of the one before it.
    // A number too large to hold is no factor either.
    for (int i = 0; i < 3; ++i) {
        const double v = static_cast<std::size_t>(i + 1) < lines.size() ? Val(lines[i + 1]) : 0;
        reg.WeatherCal[i] = std::isfinite(v) ? v : 0;
    }
}

}  // namespace corvanta
