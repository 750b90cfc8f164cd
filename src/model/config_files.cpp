/*
 * Converts the program's settings between memory and plain line files that carry no names: an item
 * is known only by its place. Each Build function therefore has a matching Read function that must
 * take the same items in the same order, and a change to one needs the same change in the other.
 * Reading goes from the whole file's bytes through ItemReader into the state; writing builds all
 * the bytes first and hands them to WriteReported, which shows a failure to the user. SaveConfig
 * adds a marker file after the configuration, and WriteHistoryIntoConfig reads the file back so as
 * to replace just the history in it.
 */
#include "model/config_files.h"

#include "model/graph_colors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "model/graph_colors.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 16ull * 1024 * 1024;
constexpr int kMaxCylinderChoice = 9;  // 0 all, 1 average, k >= 2 cylinder k - 1 of at most 8
constexpr int kMaxTypeChoice = 47;     // the report list has entries 0..35, the graph list 0..47
constexpr std::string_view kBlockEnd = "-9999";

// Items of a settings file, taken in order; once the file has ended every item keeps its value.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : lines_(bytes) {}

    bool Skip() {
        std::string_view line;
        return lines_.Next(line);
    }
    // False means the file has ended and value is untouched. A line that is present is used up
    // whatever it holds, which keeps the following items in step.
    bool Int(int& value) {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        value = CInt(Val(line));
        return true;
    }
    bool Long(long long& value) {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        value = CLng(Val(line));
        return true;
    }
    // A number too large to hold (Val gives infinity) is refused: the setting keeps its value.
    bool Number(double& value) {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        const double v = Val(line);
        // A refused number still counts as taken: the result stays true and the next call reads
        // the next line.
        if (std::isfinite(v)) value = v;
        return true;
    }
    // A value as held: a number, or nothing for an empty line.
    bool Held(std::optional<double>& value) {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        // The empty line is how WriteHeld stores "no value", so it must clear the value here and
        // not become 0.
        if (Trim(line).empty()) {
            value.reset();
        } else {
            const double v = Val(line);
            if (std::isfinite(v)) value = v;
        }
        return true;
    }
    // Texts are taken whole: a comma or a leading blank belongs to the value.
    bool Text(std::string& value) {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        value.assign(line);
        return true;
    }
    // A multi-line text closed by "-9999": blank lines dropped, every kept line followed by CR LF.
    bool Block(std::string& value) {
        // A file that has already ended keeps the old text; a block that is present but empty
        // clears it.
        if (lines_.AtEnd()) return false;
        value.clear();
        std::string_view line;
        while (lines_.Next(line)) {
            if (line == kBlockEnd) break;
            // Asked after Next, so it tells whether the line just taken was the file's last. Lines
            // a, blank, b and -9999 give "a", CR LF, "b", CR LF; if the file ends at b with no
            // marker, no CR LF follows b.
            const bool last = lines_.AtEnd();
            if (line.find_first_not_of(' ') == std::string_view::npos) continue;
            value.append(line);
            if (last) break;
            value.append("\r\n");
        }
        return true;
    }
    bool AtEnd() const { return lines_.AtEnd(); }

private:
    LineReader lines_;
};

// An integer setting that must be one of a range of choices keeps its value otherwise.
void IntInRange(ItemReader& in, int& target, int low, int high) {
    // The line is read into a copy, so a value out of range is used up without reaching the
    // setting. A history size of 250 against the range 1 to 100 leaves the former size in place.
    int v = target;
    if (in.Int(v) && v >= low && v <= high) target = v;
}

void WriteNumber(LineWriter& w, double v) { w.Line(Str(v)); }

// A held 0 gives a line with a digit in it, so Held can tell it from a value that was never set.
void WriteHeld(LineWriter& w, const std::optional<double>& v) {
    if (v)
        w.Line(Str(*v) + " ");
    else
        w.Line("");
}

// A filter criterion whose field lies outside the tables of specs is dropped: the filter would
// otherwise index past them.
bool CriterionUsable(const FilterCrit& c, int i) {
    // Indexed by section: section 4 accepts spec numbers 0 to 39 and refuses 40. Sections -3 to -1
    // have no spec table, so their index is not checked. Section 0, the state of a criterion never
    // set, is refused and ends up cleared to the same defaults.
    static constexpr int kSectionSpecs[9] = {0, 30, 30, 30, 40, 70, 26, 24, 0};
    if (c.FilterType[i] < -1 || c.FilterType[i] > 1) return false;
    if (c.FilterOp[i] < 0 || c.FilterOp[i] > 4) return false;
    const int section = c.FilterSection[i];
    if (section >= -3 && section <= -1) return true;
    if (section < 1 || section > 7) return false;
    return c.FilterIndex[i] >= 0 && c.FilterIndex[i] < kSectionSpecs[section];
}

// Resets every member of the criterion, the join and used flags included, so that no part of a
// dropped criterion stays active.
void ClearCriterion(FilterCrit& c, int i) {
    c.FilterJoin[i] = 0;
    c.FilterUsed[i] = 0;
    c.FilterText[i].clear();
    c.FilterValue1[i].reset();
    c.FilterValue2[i].reset();
    c.FilterType[i] = 0;
    c.FilterSection[i] = 0;
    c.FilterIndex[i] = 0;
    c.FilterOp[i] = 0;
}

// The result is passed on by the callers, so by the time they return false the user has already
// seen the message.
bool WriteReported(const fs::path& target, const std::string& bytes, Prompt& prompt) {
    const WriteResult result = WriteFileAtomic(target, bytes);
    if (!result) prompt.Message(WriteFailedText(target.string(), result.error), kAppTitle, Buttons::OK);
    return result.ok;
}

// All settings paths in this code are looked up here, without regard to case, so that reading,
// writing and deleting agree on the file.
fs::path InHome(const fs::path& home, const char* name) { return FindNoCase(home / name); }

}  // namespace

// ReadConfigText must mirror this sequence line for line. A new item belongs at the end: put
// anywhere else, it would shift each later item when an existing file is read.
std::string BuildConfigFile(const AppState& app) {
    const ConfigSettings& c = app.config;
    const HistoryLog& h = app.history;
    const FilterCrit& fc = app.filter;
    LineWriter w;
    w.Reserve(64 * 1024);
    w.Line(c.Reserved[0]);
    w.Line(c.Reserved[1]);
    for (int i = 0; i <= 7; ++i) w.Int(c.PrintOptions[i]);
    w.Int(c.BeginnerLevel);
    w.Int(c.HeadNumIncr);
    for (int i = 0; i < kHistStored; ++i) {
        w.Line(h.HistEngFile[i]);
        w.Line(h.HistHeadNum[i]);
        w.Line(h.HistIntVlvs[i]);
        w.Line(h.HistIntVlvDia[i]);
        w.Line(h.HistExhVlvs[i]);
        w.Line(h.HistExhVlvDia[i]);
        w.Line(h.HistPorts[i]);
        w.Line(h.HistPoints[i]);
        w.Line(h.HistFile[i]);
        w.Int(h.HistSave[i]);
        w.Int(h.HistGraph[i]);
        w.Line(h.HistTitle[i]);
        w.Line(h.HistMaxIntFlow[i]);
        w.Line(h.HistMaxIntLift[i]);
        w.Line(h.HistMaxExhFlow[i]);
        w.Line(h.HistMaxExhLift[i]);
        w.Line(h.HistDate[i]);
    }
    for (int v : {c.GridStyle, c.CrankGraph, c.MultiTestGraph, c.CfgSpareValue, c.LineThick, c.GraphBackColor,
                  c.GraphStyle, c.TdcBdcLabels})
        w.Int(v);
    for (int v : c.TipShown) w.Int(v);
    w.Int(app.fileio.UseWinDialog);
    w.Line(app.files.TestCategory);
    w.Int(c.RptTypeSel);
    w.Int(app.rpt.RptPresMode);
    w.Line(app.rpt.RptPresInt);
    w.Line(app.rpt.RptPresExh);
    w.Int(app.rpt.RptCylSel);
    w.Int(c.GraphTypeSel);
    w.Int(app.graph.GraphPresMode);
    w.Line(app.graph.GraphPresInt);
    w.Line(app.graph.GraphPresExh);
    w.Int(app.graph.GraphCylSel);
    w.Int(app.graph.GraphXAxis);
    w.Int(c.SeparateExhPres);
    w.Int(c.GraphRPM);
    w.Int(app.prefs.HistSize);
    for (double v : c.ReZeroCorr) WriteNumber(w, v);
    for (int v : {c.PrtSummaries, c.PrtTestCmnts, c.PrtGrComment, c.PrtDataTable, app.TestLoaded}) w.Int(v);
    const ScaleLimits& s = c.Scales;
    for (double v : {s.ScaleMinX, s.ScaleMaxX, s.ScaleMinY, s.ScaleMaxY, s.ScaleMinCrank, s.ScaleMaxCrank,
                     s.ScaleMinEngY, s.ScaleMaxEngY})
        WriteNumber(w, v);
    w.Int(c.FlowComTop);
    w.Int(c.FlowComLeft);
    WriteNumber(w, s.VelScaleMin);
    WriteNumber(w, s.VelScaleMax);
    // The second half of the print options stands apart from the first eight, and the reader
    // splits them at the same point.
    for (int i = 8; i <= 15; ++i) w.Int(c.PrintOptions[i]);
    for (int i = 0; i < kFilterCrits; ++i) {
        // Criteria 0 and 1 take nine lines each and criteria 2 to 4 take seven, 39 in all. The
        // reader repeats this condition; without it the later criteria would be read two lines out
        // of step.
        if (i < 2) {
            w.Int(fc.FilterJoin[i]);
            w.Int(fc.FilterUsed[i]);
        }
        w.Line(fc.FilterText[i]);
        WriteHeld(w, fc.FilterValue1[i]);
        WriteHeld(w, fc.FilterValue2[i]);
        w.Int(fc.FilterType[i]);
        w.Int(fc.FilterSection[i]);
        w.Int(fc.FilterIndex[i]);
        w.Int(fc.FilterOp[i]);
    }
    w.Block(c.GrComment, kBlockEnd);
    // Closes the comment, whose number of lines varies, so that the reader knows where SwirlZero
    // begins.
    w.Line(kBlockEnd);
    WriteNumber(w, c.SwirlZero);
    w.Int(c.FootSwitchMode);
    WriteNumber(w, c.EnterKeyDelay);
    w.Int(c.EnterKeyCount);
    w.Line(c.AcrobatPath);
    w.Line(c.BrowserPath);
    w.Line(c.PicDataFolder);
    w.Line(Str(static_cast<double>(c.SavedCompSpeed)));
    w.Line(StrSingle(c.SavedRecordDelay));
    return w.Take();
}

// Values go straight into app as they are read, so a short file leaves a mix of its own items and
// what app held before. Callers that want defaults for the missing ones must pass a fresh state.
void ReadConfigText(std::string_view bytes, AppState& app) {
    ConfigSettings& c = app.config;
    HistoryLog& h = app.history;
    FilterCrit& fc = app.filter;
    ItemReader in(bytes);
    in.Text(c.Reserved[0]);
    in.Text(c.Reserved[1]);
    for (int i = 0; i <= 7; ++i) in.Int(c.PrintOptions[i]);
    in.Int(c.BeginnerLevel);
    in.Int(c.HeadNumIncr);
    for (int i = 0; i < kHistStored; ++i) {
        in.Text(h.HistEngFile[i]);
        in.Text(h.HistHeadNum[i]);
        in.Text(h.HistIntVlvs[i]);
        in.Text(h.HistIntVlvDia[i]);
        in.Text(h.HistExhVlvs[i]);
        in.Text(h.HistExhVlvDia[i]);
        in.Text(h.HistPorts[i]);
        in.Text(h.HistPoints[i]);
        in.Text(h.HistFile[i]);
        in.Int(h.HistSave[i]);
        in.Int(h.HistGraph[i]);
        in.Text(h.HistTitle[i]);
        in.Text(h.HistMaxIntFlow[i]);
        in.Text(h.HistMaxIntLift[i]);
        in.Text(h.HistMaxExhFlow[i]);
        in.Text(h.HistMaxExhLift[i]);
        in.Text(h.HistDate[i]);
    }
    for (int* v : {&c.GridStyle, &c.CrankGraph, &c.MultiTestGraph, &c.CfgSpareValue, &c.LineThick, &c.GraphBackColor,
                   &c.GraphStyle, &c.TdcBdcLabels})
        in.Int(*v);
    for (int& v : c.TipShown) in.Int(v);
    in.Int(app.fileio.UseWinDialog);
    in.Text(app.files.TestCategory);
    IntInRange(in, c.RptTypeSel, -1, kMaxTypeChoice);
    in.Int(app.rpt.RptPresMode);
    in.Text(app.rpt.RptPresInt);
    in.Text(app.rpt.RptPresExh);
    // The cylinder choice is checked on its own range, 0 to 9, where 9 stands for cylinder 8. It
    // is not compared with the number of cylinders in the loaded test.
    IntInRange(in, app.rpt.RptCylSel, 0, kMaxCylinderChoice);
    IntInRange(in, c.GraphTypeSel, -1, kMaxTypeChoice);
    in.Int(app.graph.GraphPresMode);
    in.Text(app.graph.GraphPresInt);
    in.Text(app.graph.GraphPresExh);
    IntInRange(in, app.graph.GraphCylSel, 0, kMaxCylinderChoice);
    in.Int(app.graph.GraphXAxis);
    in.Int(c.SeparateExhPres);
    in.Int(c.GraphRPM);
    // The history list has 100 entries in use at most.
    IntInRange(in, app.prefs.HistSize, 1, kHistStored);
    for (double& v : c.ReZeroCorr) in.Number(v);
    for (int* v : {&c.PrtSummaries, &c.PrtTestCmnts, &c.PrtGrComment, &c.PrtDataTable, &app.TestLoaded}) in.Int(*v);
    ScaleLimits& s = c.Scales;
    for (double* v : {&s.ScaleMinX, &s.ScaleMaxX, &s.ScaleMinY, &s.ScaleMaxY, &s.ScaleMinCrank, &s.ScaleMaxCrank,
                      &s.ScaleMinEngY, &s.ScaleMaxEngY})
        in.Number(*v);
    in.Int(c.FlowComTop);
    in.Int(c.FlowComLeft);
    in.Number(s.VelScaleMin);
    in.Number(s.VelScaleMax);
    for (int i = 8; i <= 15; ++i) in.Int(c.PrintOptions[i]);
    for (int i = 0; i < kFilterCrits; ++i) {
        // Once the file has ended, the remaining criteria are left as they are. Going on would run
        // the check below on values that did not come from the file and might clear them.
        if (in.AtEnd()) break;
        if (i < 2) {
            in.Int(fc.FilterJoin[i]);
            in.Int(fc.FilterUsed[i]);
        }
        in.Text(fc.FilterText[i]);
        in.Held(fc.FilterValue1[i]);
        in.Held(fc.FilterValue2[i]);
        in.Int(fc.FilterType[i]);
        in.Int(fc.FilterSection[i]);
        in.Int(fc.FilterIndex[i]);
        in.Int(fc.FilterOp[i]);
        // The check needs type, section, index and relationship together, so it waits until all of
        // the criterion's lines are taken. Clearing at this point does not disturb the reading
        // position.
        if (!CriterionUsable(fc, i)) ClearCriterion(fc, i);
    }
    in.Block(c.GrComment);
    in.Number(c.SwirlZero);
    in.Int(c.FootSwitchMode);
    in.Number(c.EnterKeyDelay);
    in.Int(c.EnterKeyCount);
    in.Text(c.AcrobatPath);
    in.Text(c.BrowserPath);
    in.Text(c.PicDataFolder);
    in.Long(c.SavedCompSpeed);
    // The delay is kept in single precision: a value beyond its range is refused.
    double delay = c.SavedRecordDelay;
    // Number already refuses infinity and leaves delay at the current setting. This second test
    // catches values that fit a double but not a float, such as 1E+39, before the cast.
    if (in.Number(delay) && std::fabs(delay) <= std::numeric_limits<float>::max())
        c.SavedRecordDelay = static_cast<float>(delay);
}

bool ReadConfig(AppState& app) {
    std::string bytes;
    // The whole file is in memory before the first item is stored, so a failed read cannot leave
    // app half changed.
    if (ReadWholeFile(InHome(app.paths.home, kConfigFileName), bytes, kMaxSettingsBytes) != ReadStatus::Ok) return false;
    ReadConfigText(bytes, app);
    return true;
}

bool SaveConfig(AppState& app, Prompt& prompt) {
    // The marker says the run ended in order: it follows only a configuration that was written.
    if (!WriteReported(InHome(app.paths.home, kConfigFileName), BuildConfigFile(app), prompt)) return false;
    // ShutdownMarkerExists looks for the file alone and does not read this text. A failure here
    // gives false even though the configuration has been written.
    return WriteReported(InHome(app.paths.home, kShutdownMarkerName), "Shutdown OK\r\n", prompt);
}

bool WriteHistoryIntoConfig(AppState& app, Prompt& prompt) {
    const fs::path file = InHome(app.paths.home, kConfigFileName);
    std::string bytes;
    // With no readable file there are no settings on disk to preserve, so the full state is
    // written instead.
    if (ReadWholeFile(file, bytes, kMaxSettingsBytes) != ReadStatus::Ok) return WriteConfigFile(app, prompt);
    // The file's settings as the next start would read them, with this run's list.
    auto on_disk = std::make_unique<AppState>();
    // This starts from a default state, not from app: an item that the file lacks or that is
    // refused goes back to disk as its default, and this run's other settings do not leak into the
    // file.
    ReadConfigText(bytes, *on_disk);
    on_disk->history = app.history;
    // The size goes with the list, since it says how many of the entries are in use.
    on_disk->prefs.HistSize = app.prefs.HistSize;
    return WriteReported(file, BuildConfigFile(*on_disk), prompt);
}

bool WriteConfigFile(AppState& app, Prompt& prompt) {
    // A write in the middle of a command may find the system dialog asked for that one call.
    const int use_win_dialog = app.fileio.UseWinDialog;
    // BuildConfigFile takes the switch from app, so it is set to 0 just for the build. It is put
    // back before the write, which may open a message.
    app.fileio.UseWinDialog = 0;
    const std::string bytes = BuildConfigFile(app);
    app.fileio.UseWinDialog = use_win_dialog;
    return WriteReported(InHome(app.paths.home, kConfigFileName), bytes, prompt);
}

bool ShutdownMarkerExists(const fs::path& home) { return IsFile(InHome(home, kShutdownMarkerName)); }

void DeleteShutdownMarker(const fs::path& home) {
    std::error_code ec;
    // The error code form does not throw on a file system error, so a missing marker or a failed
    // delete passes silently.
    fs::remove(InHome(home, kShutdownMarkerName), ec);
}

std::string BuildPrefsFile(const Preferences& p, const std::string& alt_data_folder) {
    LineWriter w;
    w.Line(p.TitleComment[0]);
    w.Line(p.TitleComment[1]);
    for (int i = 0; i <= 19; ++i) w.Int(p.PrefValues[i]);
    w.Line(p.EngProgPath);
    w.Line(p.CategoryWord);
    w.Line(alt_data_folder);
    w.Int(p.UseOwnColors);
    for (int s = 1; s <= 3; ++s)
        for (int j = 1; j <= 48; ++j) w.Int(p.GraphColor[s][j]);
    w.Line(p.StpBaro);
    w.Line(p.StpTemp);
    for (int i = 20; i <= 39; ++i) w.Int(p.PrefValues[i]);
    return w.Take();
}

// Follows the order of BuildPrefsFile. The items before the colour table keep what was read even
// when the table turns out to be incomplete.
void ReadPrefsText(std::string_view bytes, Preferences& p) {
    ItemReader in(bytes);
    in.Text(p.TitleComment[0]);
    in.Text(p.TitleComment[1]);
    for (int i = 0; i <= 19; ++i) in.Int(p.PrefValues[i]);
    in.Text(p.EngProgPath);
    in.Text(p.CategoryWord);
    in.Text(p.AltDataPath);
    in.Int(p.UseOwnColors);
    // A file that ends inside the colour table gives the default table, whole.
    bool table_whole = true;
    for (int s = 1; s <= 3 && table_whole; ++s) {
        for (int j = 1; j <= 48; ++j) {
            long long colour = p.GraphColor[s][j];
            // A file of 100 lines yields 74 colours: set 1 whole and 26 of set 2. Those are
            // already stored by then, which is why the flag leads to a reset of the table and not
            // just to an early stop.
            if (!in.Long(colour)) {
                table_whole = false;
                break;
            }
            p.GraphColor[s][j] = static_cast<int>(colour);
        }
    }
    if (!table_whole) {
        DefaultGraphColors(p);
        // The file has ended here, so StpBaro, StpTemp and preference values 20 to 39 keep what
        // the caller had in them.
        return;
    }
    in.Text(p.StpBaro);
    in.Text(p.StpTemp);
    for (int i = 20; i <= 39; ++i) in.Int(p.PrefValues[i]);
}

bool ReadPrefs(const fs::path& home, Preferences& prefs) {
    std::string bytes;
    if (ReadWholeFile(InHome(home, kPrefFileName), bytes, kMaxSettingsBytes) != ReadStatus::Ok) return false;
    ReadPrefsText(bytes, prefs);
    return true;
}

bool SavePrefs(const fs::path& home, const Preferences& prefs, const std::string& alt_data_folder, Prompt& prompt) {
    return WriteReported(InHome(home, kPrefFileName), BuildPrefsFile(prefs, alt_data_folder), prompt);
}

bool TestCorrFile(AppState& app, Prompt& prompt, int direction) {
    TestCorr& c = app.corr;
    const fs::path file = InHome(app.paths.home, kTestCorrFileName);
    // This array sets the line order for both directions, so a reordering changes how existing
    // files are read.
    std::array<std::string*, 5> values = {&c.CorrFactor, &c.CorrMethod, &c.CorrMeasCFM, &c.CorrStdFlow, &c.CorrDate};
    if (direction != 0) {
        LineWriter w;
        for (const std::string* v : values) w.Line(*v);
        return WriteReported(file, w.Text(), prompt);
    }
    std::string bytes;
    if (ReadWholeFile(file, bytes, kMaxSettingsBytes) != ReadStatus::Ok) {
        // Emptied so that the correction of an earlier test is not taken for a stored one. The
        // result is still true: false comes only from a failed write.
        for (std::string* v : values) v->clear();
        return true;
    }
    // Whole lines: a comma belongs to the value (a method such as "Orifice, 2 ranges").
    ItemReader in(bytes);
    for (std::string* v : values) in.Text(*v);
    return true;
}

}  // namespace corvanta
