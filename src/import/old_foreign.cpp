#include "import/old_foreign.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <streambuf>
#include <vector>

#include "model/bench_ranges.h"
#include "calc/corrected_flow.h"
#include "import/byte_reader.h"
#include "import/flowpro.h"
#include "import/winflow.h"
#include "model/date_check.h"
#include "model/save_file.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {


// A version 2.1 file holds one short value a line; a line longer than this is no such file (in
// its header) or a damaged one (in its data). It bounds what the reader keeps: the 73 header lines
// and the values the conversion uses, never the rest of the file.
constexpr std::size_t kV21MaxLineBytes = 4096;

// A read-only stream buffer over bytes already in memory (nothing is copied).
class ViewBuf : public std::streambuf {
public:
    explicit ViewBuf(std::string_view bytes) {
        char* p = const_cast<char*>(bytes.data());
        setg(p, p, p + bytes.size());
    }
};

// The lines of a file read a block at a time: CR LF, LF or a lone CR ends a line, a last line
// without an end counts, the end of the file after a line end makes no further line. NULs become
// blanks.
class V21Lines {
public:
    enum class Got { Line, End, TooLong };
    explicit V21Lines(std::istream& in) : in_(in), buf_(64 * 1024) {}

    Got Next(std::string& line) {
        line.clear();
        while (true) {
            if (pos_ == len_ && !Fill()) return line.empty() ? Got::End : Done(line);
            if (skip_lf_) {
                skip_lf_ = false;
                if (buf_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            std::size_t end = pos_;
            while (end < len_ && buf_[end] != '\r' && buf_[end] != '\n') ++end;
            if (line.size() + (end - pos_) > kV21MaxLineBytes) return Got::TooLong;
            line.append(buf_.data() + pos_, end - pos_);
            pos_ = end;
            if (pos_ == len_) continue;  // the line goes on in the next block
            const char c = buf_[pos_++];
            if (c == '\r') {
                if (pos_ < len_) {
                    if (buf_[pos_] == '\n') ++pos_;
                } else {
                    skip_lf_ = true;
                }
            }
            return Done(line);
        }
    }

private:
    static Got Done(std::string& line) {
        for (char& c : line)
            if (c == '\0') c = ' ';
        return Got::Line;
    }
    bool Fill() {
        pos_ = 0;
        len_ = 0;
        if (!in_) return false;
        in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        len_ = static_cast<std::size_t>(in_.gcount());
        return len_ > 0;
    }

    std::istream& in_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool skip_lf_ = false;  // a CR ended the last block: an LF starting the next belongs to it
};

// The values of the lines after the header, as the delimited-item reader sees them: an item ends
// at a comma or a line end, leading blanks are skipped, and an item in double quotes is taken
// without them (and may hold commas). An empty line is one empty item; a comma ending a line
// starts no further item.
class V21Items {
public:
    explicit V21Items(V21Lines& lines) : lines_(lines) {}

    V21Lines::Got Next(std::string& item) {
        if (!active_) {
            const V21Lines::Got got = lines_.Next(line_);
            if (got != V21Lines::Got::Line) return got;
            active_ = true;
            i_ = 0;
        }
        const std::string_view line = line_;
        std::size_t i = i_;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            item.assign(line.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? line.size() : close + 1;
            while (i < line.size() && line[i] != ',') ++i;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            item = RTrim(line.substr(i, end - i));
            i = end;
        }
        if (i < line.size() && line[i] == ',') {
            ++i;
            active_ = i < line.size();
        } else {
            active_ = false;
        }
        i_ = i;
        return V21Lines::Got::Line;
    }

private:
    V21Lines& lines_;
    std::string line_;
    std::size_t i_ = 0;
    bool active_ = false;
};

bool IsYesNo(const std::string& s) { return s == "Y" || s == "N"; }

}  // namespace

std::string ForeignKindName(const std::string& full_path) {
    std::string folder, name, parent;
    SplitPath(folder, full_path, name, parent);
    // Paths given with forward slashes are split there as well.
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.find('.');
    const std::string ext = dot == std::string::npos ? std::string() : UCase(name.substr(dot + 1));
    if (ext.rfind("FP", 0) == 0) return "Flow Pro";
    if (ext == "DAT" || ext == "FTD" || ext == "PWD") return "WinFlow";
    return {};
}

std::string V21CutFileText(const std::string& path) {
    return "This file:\r\n\r\n     " + DisplayPath(path) +
           "\r\n\r\nIs a test file of version 2.1, but it ends before all of its test data.  It was not opened, "
           "and the current test is unchanged.";
}

std::string ForeignTooLargeText(const std::string& path) {
    return "This file:\r\n\r\n     " + DisplayPath(path) +
           "\r\n\r\nIs larger than 64 MB and is not a test file the program can read.  It was not opened.";
}

std::string NotHeadOrEngineText(const std::string& path, int file_kind) {
    return "This file:\r\n\r\n     " + DisplayPath(path) + "\r\n\r\nIs a test file, not a " +
           std::string(file_kind == kFileEngine ? "engine" : "head") +
           " file.  Open it as a test (File, Open Test) to convert or import it.";
}

int ReadOldOrForeignFile(AppState& app, Prompt& prompt, const ForeignFileRequest& request, const ImportHooks& hooks) {
    const bool v21 = request.first_line.compare(0, kV21Header.size(), kV21Header) == 0;
    const std::string kind_name = v21 ? std::string() : ForeignKindName(request.path);
    if (!v21 && kind_name.empty()) return kOpenNotRecognised;

    // Only a test open may take an older or foreign test: opening a head or engine must never put
    // a converted test over the current one.
    const int file_kind = app.fileio.FileKind;
    if (file_kind != kFileTest) {
        if (request.mode == kOpenPreview) return kOpenNotRecognised;
        prompt.Message(NotHeadOrEngineText(request.path, file_kind), kAppTitle, Buttons::OK, Icon::Exclamation);
        return kOpenImportCancelled;
    }

    if (!v21) {
        // A foreign file picked to be graphed or compared beside the current test is not imported
        // on the way: the import would save a test of its own and put it in the current test's
        // place. It is imported from the File menu first.
        const bool beside = request.mode == kOpenForGraph || app.fileio.OpenForGraph == 1 || app.output.CompareCnt == 1;
        if (beside && request.mode != kOpenPreview) {
            prompt.Message(ForeignBesideCurrentText(request.path, kind_name, app.output.CompareCnt == 1), kAppTitle,
                           Buttons::OK, Icon::Exclamation);
            return kOpenImportCancelled;
        }
        return ImportFlowFile(app, prompt, request.path, request.mode, kind_name, hooks);
    }

    // The file is read as a stream: only its header and the values the conversion uses are kept.
    const std::filesystem::path file = ResolveStoredPath(request.path);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return kOpenNotRecognised;
    if (size > kMaxForeignFileBytes) {
        // A click in the Open dialog (the preview) gives the same reason as the open.
        prompt.Message(ForeignTooLargeText(request.path), kAppTitle, Buttons::OK, Icon::Exclamation);
        return kOpenImportCancelled;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return kOpenNotRecognised;
    return ReadV21TestFile(app, prompt, in, request.mode, request.path);
}

int ReadV21TestFile(AppState& app, Prompt& prompt, std::string_view bytes, int mode, const std::string& full_path) {
    ViewBuf buf(bytes);
    std::istream in(&buf);
    return ReadV21TestFile(app, prompt, in, mode, full_path);
}

std::string V21LongLineText(const std::string& path) {
    return "This file:\r\n\r\n     " + DisplayPath(path) +
           "\r\n\r\nIs a test file of version 2.1, but a line of its test data is far longer than such a file "
           "holds: it is damaged.  It was not opened, and the current test is unchanged.";
}

int ReadV21TestFile(AppState& app, Prompt& prompt, std::istream& in, int mode, const std::string& full_path) {
    V21Lines lines(in);
    // Header lines 1..73 by their line number.
    std::vector<std::string> L(kV21HeaderLines + 1);
    for (int n = 1; n <= kV21HeaderLines; ++n) {
        if (lines.Next(L[n]) != V21Lines::Got::Line) return kOpenNotRecognised;
        if (n == 1 && L[1].compare(0, kV21Header.size(), kV21Header) != 0) return kOpenNotRecognised;
    }
    for (int n : {11, 17, 28, 35, 37, 50, 51, 52, 53})
        if (!IsYesNo(L[n])) return kOpenNotRecognised;

    std::string comments;
    for (int n = 2; n <= 7; ++n)
        if (!Trim(L[n]).empty()) comments += L[n] + "\r\n";

    if (mode == kOpenPreview) {
        // The open puts the current comments back after a preview. The port record's date and
        // time are the next two lines; nothing further is read.
        for (int n = 2; n <= kV21HeaderLines; ++n) app.test.PreviewSpecs[n] = L[n];
        for (std::size_t slot : {74u, 75u}) {
            std::string line;
            app.test.PreviewSpecs[slot] = lines.Next(line) == V21Lines::Got::Line ? line : std::string();
        }
        app.test.TestComments = comments;
        return kOpenV21Converted;
    }

    // The values the conversion uses; the closing values and anything after them are not read.
    std::vector<std::string> items(static_cast<std::size_t>(kV21DataValues));
    V21Items values(lines);
    for (std::string& v : items) {
        const V21Lines::Got got = values.Next(v);
        if (got == V21Lines::Got::TooLong) {
            prompt.Message(V21LongLineText(full_path), kAppTitle, Buttons::OK, Icon::Exclamation);
            return kOpenImportCancelled;
        }
        if (got == V21Lines::Got::End) {
            prompt.Message(V21CutFileText(full_path), kAppTitle, Buttons::OK, Icon::Exclamation);
            return kOpenImportCancelled;
        }
    }

    // Everything is built in copies that replace the current test only when the file is whole.
    TestTables t = app.test;
    for (int n = 2; n <= kV21HeaderLines; ++n) t.PreviewSpecs[n] = L[n];
    t.TestComments = comments;

    const bool metric = app.prefs.Metric();
    auto bench = [&](int n) -> std::string& { return t.Spec(kSecBench, n); };
    auto head = [&](int n) -> std::string& { return t.Spec(kSecHead, n); };
    auto option = [&](int n) -> std::string& { return t.Spec(kSecTestOptions, n); };

    // Bench specs.
    for (int n = 0; n < 6; ++n) {
        bench(11 + n) = L[29 + n];
        bench(18 + n) = L[41 + n];
    }
    if (Val(bench(15)) == 81 && Val(bench(22)) == 81) {
        bench(0) = "1";
        for (int range = 1; range <= 9; ++range) {
            double flow = 0;
            GetOrificeRangeFlow(range, flow, 0, 0, metric);
            bench(10 + range) = PlainNum(flow);
        }
    } else if (Val(bench(16)) > 550 && Val(bench(23)) > 550) {
        bench(0) = "4";
    } else if (Val(bench(16)) > 370 && Val(bench(23)) > 370) {
        bench(0) = "3";
    }
    if (bench(0) != "1") bench(17).clear();
    bench(24).clear();
    bench(1) = L[35] == "Y" ? "0" : "1";
    bench(2) = L[36];
    bench(3) = L[39];
    bench(5) = L[40] == "I" ? "0" : "1";
    bench(6) = L[47] == "Y" ? "2" : "0";
    bench(7) = Str(Val(L[48]) - 1);
    bench(8) = L[49];

    // Head specs of both sides; the port volume and the port sizes are estimated.
    for (int side = 0; side < 2; ++side) {
        const int base = side == 0 ? 54 : 63;
        const int off = side == 0 ? 0 : 10;
        const double len = side == 0 ? Val(L[61]) : 3.0;
        const double d = Val(L[base + 5]);
        const bool square = L[base + 6] == "S";
        head(off) = Val(L[base]) == 1 ? "0" : "2";
        for (int k = 1; k <= 4; ++k) head(off + k) = L[base + k];
        head(off + 5) = square ? "1" : "0";
        head(off + 6) = PlainNum(IntFloor(d * d * (3.14159 / 4) * len * 16.39 + 0.5));
        const double w = std::sqrt(d * d * 0.7854 / 1.5);
        head(off + 7) = square ? Format(w, "##.00") : L[base + 5];
        head(off + 8) = Format(w * 1.5, "##.00");
        head(off + 9) = PlainNum(len);
    }
    std::string folder, name, parent;
    SplitPath(folder, full_path, name, parent);
    t.HeadComments = "Head specs from V2.1 File:  " + name + "\r\n(some head specs new to v3.0 have been estimated)";
    head(24).clear();
    for (int k = 0; k < 3; ++k) head(20 + k) = Format(Val(L[70 + k]) - 1, "#0");
    for (int k = 0; k <= 63; ++k) t.Spec(kSecHeadDetails, k).clear();

    // Test options.
    option(2) = "18";
    option(4).clear();
    option(5).clear();
    option(23).clear();
    option(14) = L[8] == "L" ? "2" : "0";
    option(15) = L[9];
    option(16) = L[10];
    option(17) = L[11] == "Y" ? "1" : "0";
    option(0) = L[14];
    option(1) = L[15];
    option(3).clear();
    for (int k = 6; k <= 13; ++k) option(k) = "0";
    option(10) = L[37] == "Y" ? "1" : "0";
    option(20) = L[23];
    option(21) = L[24];
    if (Val(option(20)) == 0 && Val(option(21)) == 0) option(18) = "0";
    else if (Val(option(21)) == 0) option(18) = "1";
    else option(18) = "2";
    option(19) = L[25] == "Y" ? "0" : "1";
    const double swirl_factor = L[37] == "Y" ? Val(L[38]) : 1.0;
    const bool swirl_in_7 = L[35] == "Y";

    // The flow of every point comes from the converted bench specs and this file's correction.
    TestCorr corr = app.corr;
    FlowContext flow = app.flow;
    std::size_t next = 0;
    auto item = [&]() -> const std::string& { return items[next++]; };

    t.EraseTestData();
    for (int p = 0; p < 8; ++p) {
        std::string record[8];
        for (auto& v : record) v = item();
        if (p == 0) {
            t.PortTestDate[0] = record[0];
            int date_mode = -1;
            int pass = 0;
            CheckTestDate(prompt, "", "", date_mode, t.PortTestDate[0], 0, pass);
            t.PortTestTime[0] = record[1];
            corr.CorrMeasCFM = record[2];
            corr.CorrStdFlow = record[3];
            if (Val(corr.CorrMeasCFM) > 0) {
                corr.CorrFactor = Format(Val(corr.CorrStdFlow) / Val(corr.CorrMeasCFM), "##.000");
                corr.CorrMethod = " 1";
            } else {
                corr.CorrFactor = "1.000";
                corr.CorrMethod = " 0";
            }
            corr.CorrDate = "unknown";
            DeriveFlowFlags(t, flow);
            flow.CorrFactor = corr.CorrFactor;
        }
        t.PortLeak[p] = record[6];

        t.IntExh = p % 2;
        for (int r = 1; r <= 17; ++r) {
            for (int c = 0; c < 8; ++c) t.Cell(p, r, c) = item();
            const std::string& swirl = t.Cell(p, r, swirl_in_7 ? 7 : 5);
            t.Cell(p, r, 9) = Trim(swirl).empty() ? std::string() : Format(Val(swirl) * swirl_factor, "####0.##");
            if (bench(0) == "1") {
                int range = 0;
                OrificeCombination(0, t.Cell(p, r, 2), t.Cell(p, r, 4), range, 1, metric);
                t.Cell(p, r, 2) = range > 0 ? PlainNum(range) : std::string();
            }
            const double result = CalcPointFlow(t, app.prefs, flow, r, kRecordedPoint, p);
            t.Cell(p, r, 7) = result > kNoFlowLimit ? Format(result + Val(t.PortLeak[p]), t.FlowFmt) : std::string();
            if (result > 0) t.Cell(p, r, 8) = "0";
        }

        // The two probe sets of this port (probes 1..9 of each are used).
        std::string probes[2][12];
        for (auto& set : probes)
            for (auto& v : set) v = item();
        if (option(18) != "0") {
            bool first_placed = false, second_placed = false;
            for (int r = 1; r <= 17; ++r) {
                const double lift = Val(t.Cell(p, r, 0));
                if (std::fabs(lift - Val(option(20))) < 0.005 && !first_placed) {
                    for (int k = 0; k < 9; ++k) t.Cell(p, r, 21 + k) = probes[0][k];
                    first_placed = true;
                }
                if (std::fabs(lift - Val(option(21))) < 0.005 && option(18) == "2" && !second_placed) {
                    for (int k = 0; k < 9; ++k) t.Cell(p, r, 21 + k) = probes[1][k];
                    second_placed = true;
                }
            }
        }
    }

    t.IntExh = app.test.IntExh;
    t.PortCnt = 8;
    t.CurPort = 0;
    t.NumPoints = 18;
    for (int p = 1; p < 8; ++p) {
        t.PortTestTime[p] = t.PortTestTime[0];
        t.PortTestDate[p] = t.PortTestDate[0];
    }

    app.test = std::move(t);
    app.corr = corr;
    app.flow = flow;
    return kOpenV21Converted;
}

std::string ImportNoticeText() {
    return "The Corvanta can read flow files from:\r\n\r\n"
           "  -  Vestrel' DOS Corvanta v2.1.\r\n"
           "  -  Audie Technology's Flow Pro (tm) file (some formats).\r\n"
           "  -  SuperFlow's WinFlow (tm) program (currently for SF 600 benches only, but call if you need this for "
           "another type of SuperFlow bench).\r\n\r\n"
           "At the upcoming Open screen, simply click on any file.  If the file is one of these file types, it will "
           "be displayed in the 'Preview' section, and you can click on 'Open' to open it.  Using the Advanced "
           "feature, you can click on most any file on your computer.  If the file is one of these recognized "
           "types, Corvanta will simply open it automatically.";
}

std::string WinFlowPickText(int count) {
    return "This file holds " + std::to_string(count) + " tests.  Which test do you want to import (1 to " +
           std::to_string(count) + ")?";
}

std::string WinFlowPairMissingText() {
    return "This file may be a SuperFlow WinFlow (tm) File, but the program can not locate both the '.DAT' and "
           "'.FTD' files.  Both of these files must be in the same folder to be used by the Corvanta.";
}

std::string ImportNoteText(const std::string& kind) {
    return "The process of converting " + kind +
           " files has not been checked in every possible situation.  Please check your data in the new file "
           "and report any problems to Vestrel.";
}

std::string FlowProAddToUntitledText() {
    return "The current test has not been saved under a name of its own, so the Flow Pro tests can not be added "
           "to it.  Save the current test first, or import the Flow Pro tests as a New Test File.";
}

std::string ForeignBesideCurrentText(const std::string& path, const std::string& kind, bool compare) {
    std::string folder, name, parent;
    SplitPath(folder, path, name, parent);
    return name + " is a " + kind + " file, not a test saved by Corvanta: it can not be " +
           (compare ? "compared with the current test" : "added to the graph") + " as it is.\r\rImport it first with "
           "File > " + (kind == "Flow Pro" ? "Import Flow Pro File" : "Import WinFlow File") +
           " (it is saved as a Corvanta test), then pick the test it was saved as.";
}

std::string FlowProAddSaveText(const std::string& TestTitle) {
    return "The Flow Pro tests were added to the current test; it is saved in its own file:\r\r    " + TestTitle +
           "\r\rDo you want to save " + TestTitle + " with the Flow Pro data added?  No leaves the test and its file "
           "as they were.";
}

std::string ImportReadErrorText(const std::string& kind, const std::string& path) {
    return "Errors encountered reading " + kind + " format.  Check\r\r" + path + "\r\rfor errors.";
}

namespace {

// Reads a file of the import whole, refusing one over 64 MB.
ReadStatus ReadImportFile(const std::string& path, std::string& bytes) {
    return ReadWholeFile(ResolveStoredPath(path), bytes, kMaxForeignFileBytes);
}

// The end of every import: the name message (or the replace question), the note, the save, and
// the read-error message. The converted test replaces the current one only once it is saved.
// shown_name empty: the tests are added to the current test and saved over its own file.
int CompleteImport(AppState& app, Prompt& prompt, const ImportHooks& hooks, TestTables converted,
                   const std::string& kind, const std::string& path, const std::string& shown_name, bool read_ok,
                   int result) {
    if (shown_name.empty()) {
        // Added to the current test: its file is written over only when the user says so.
        if (prompt.Message(FlowProAddSaveText(app.files.TestTitle), kFlowProAddTitle, Buttons::YesNo,
                           Icon::Question) != Answer::Yes)
            return kOpenImportCancelled;
    } else {
        const std::string told =
            "This file will be saved in Corvanta format under the name:\r\r    " + shown_name + "\r\r";
        if (IsFile(ResolveStoredPath(path))) {
            const Answer a = prompt.Message(told + "However, this file already exists.  Do you want to replace it "
                                                   "with this new " + kind + " data?",
                                            "File Name Already Exists", Buttons::YesNo);
            if (a != Answer::Yes) return kOpenImportCancelled;
        } else {
            prompt.Message(told, "", Buttons::OK);
        }
    }
    prompt.Message(ImportNoteText(kind), "", Buttons::OK);

    TestTables previous = std::move(app.test);
    const std::string previous_path = app.files.TestPath;
    app.test = std::move(converted);
    app.files.TestPath = path;
    app.fileio.WorkFile = path;
    app.fileio.FileKind = kFileTest;
    app.fileio.SaveMode = 3;
    app.fileio.SaveWritten = 0;
    // The open that brought us here may have come through the system dialog or from the removable
    // drive: the save goes to the path above and nowhere else.
    const int use_dialog = app.fileio.UseWinDialog;
    const int floppy = app.fileio.FloppyMode;
    app.fileio.UseWinDialog = 0;
    app.fileio.FloppyMode = 0;
    SaveSpecFile(app, prompt, hooks.file);
    app.fileio.UseWinDialog = use_dialog;
    app.fileio.FloppyMode = floppy;
    if (app.fileio.SaveWritten != 1) {
        // Not saved (the save reported why): the current test stays as it was.
        app.test = std::move(previous);
        app.files.TestPath = previous_path;
        return kOpenImportCancelled;
    }
    if (!read_ok) prompt.Message(ImportReadErrorText(kind, path), "", Buttons::OK);
    app.fileio.WorkFile = path;
    // The open that called the import finishes it as the same test, its links kept.
    app.fileio.ImportAddedToCurrent = shown_name.empty() ? 1 : 0;
    return result;
}

int ImportWinFlow(AppState& app, Prompt& prompt, const std::string& full_path, int mode, const ImportHooks& hooks) {
    std::string folder, name, parent;
    SplitPath(folder, full_path, name, parent);
    const std::size_t dot = name.find('.');
    const std::string base = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    const std::string ftd_path = JoinPath(folder, base + "FTD");
    const std::string dat_path = JoinPath(folder, base + "DAT");

    std::string ftd, dat;
    const ReadStatus ftd_status = ReadImportFile(ftd_path, ftd);
    const ReadStatus dat_status = ReadImportFile(dat_path, dat);
    if (ftd_status == ReadStatus::TooLarge || dat_status == ReadStatus::TooLarge) {
        // Said for the preview as for the open.
        prompt.Message(ForeignTooLargeText(ftd_status == ReadStatus::TooLarge ? ftd_path : dat_path), "", Buttons::OK);
        return kOpenImportCancelled;
    }
    if (ftd_status != ReadStatus::Ok || dat_status != ReadStatus::Ok) {
        if (mode == kOpenPreview) return kOpenNotRecognised;
        prompt.Message(WinFlowPairMissingText(), "", Buttons::OK);
        return kOpenImportCancelled;
    }

    const WinFlowHeader header = ReadWinFlowHeader(ftd);
    if (mode == kOpenPreview) {
        if (header.error) return kOpenNotRecognised;
        FillWinFlowPreview(header, app.test.PreviewSpecs);
        app.test.TestComments = WinFlowPreviewText(header);
        return kOpenWinFlow;
    }
    if (!Contains(header.model, "600") && !Contains(header.model, "1020"))
        prompt.Message("Can't read other than an SF 600 or SF 1020 benchs in this version.  Contact Vestrel on "
                       "adapting the program to read this file format.",
                       "", Buttons::OK);

    // The options menu picks the test and loads its comments.
    const int count = WinFlowTestCount(dat.size());
    app.test.PreviewSpecs[0].clear();
    app.test.PreviewSpecs[1].clear();
    if (hooks.RunOptionsMenu) {
        app.ChildFormUp = 1;
        app.calcmenu.ImportTestCount = count;
        app.fileio.WorkFile = dat_path;
        hooks.RunOptionsMenu(app, 23, count, dat_path);
    } else if (count > 0) {
        // Without the options menu the test is asked for in an input box (no comments file).
        const std::optional<std::string> answer =
            count == 1 ? std::optional<std::string>("1")
                       : prompt.Input(WinFlowPickText(count), "Import WinFlow File", "1");
        if (answer) app.test.PreviewSpecs[0] = *answer;
    }
    const int test = CInt(Val(app.test.PreviewSpecs[0]));
    if (test <= 0 || test > count) return kOpenImportCancelled;
    const std::string comments = CleanCommentText(app.test.PreviewSpecs[1]);

    // The conversion goes into a copy that replaces the current test only when it is saved.
    TestTables converted = app.test;
    const bool read_ok = ConvertWinFlowTest(converted, app.prefs, header, dat, test);
    converted.TestComments = Trim(comments).empty() ? std::string() : comments;

    const std::string new_name = base + WinFlowExtension(test);
    return CompleteImport(app, prompt, hooks, std::move(converted), "WinFlow", JoinPath(folder, new_name), new_name,
                          read_ok, kOpenWinFlow);
}

// "NEW" and "NEW." both give "NEW." (blanks trimmed, one point at the end).
std::string NewFileBase(const std::string& typed) {
    std::string name = Trim(typed);
    if (name.empty() || name.back() != '.') name += ".";
    return name;
}

int ImportFlowPro(AppState& app, Prompt& prompt, const std::string& full_path, int mode, const ImportHooks& hooks) {
    std::string folder, name, parent;
    SplitPath(folder, full_path, name, parent);
    std::string bytes;
    const ReadStatus status = ReadImportFile(full_path, bytes);
    if (status == ReadStatus::TooLarge) {
        // Said for the preview as for the open.
        prompt.Message(ForeignTooLargeText(full_path), "", Buttons::OK);
        return kOpenImportCancelled;
    }
    if (status != ReadStatus::Ok) return kOpenNotRecognised;
    if (!IsFlowProData(bytes)) {
        if (mode == kOpenPreview) return kOpenNotRecognised;
        prompt.Message(FlowProNotFlowProText(), "", Buttons::OK);
        return kOpenImportCancelled;
    }

    const FlowProFile file = ReadFlowProFile(bytes);
    if (mode == kOpenPreview) {
        if (file.error) return kOpenNotRecognised;
        FillFlowProPreview(file, app.test.PreviewSpecs);
        app.test.TestComments = FlowProPreviewText(file);
        return FlowProResult(file);
    }
    // A file cut short (or whose first test holds no number) gives no test to pick.
    if (!file.damage.empty()) {
        prompt.Message(DamagedFileText(full_path, file.damage), "", Buttons::OK);
        return kOpenImportCancelled;
    }

    // The options menu lists the file's own test names.
    SpecTable& slots = app.test.PreviewSpecs;
    for (int k = 0; k < 20; ++k)
        slots[static_cast<std::size_t>(k)] = k < kFlowProNames ? CleanFieldText(file.name[static_cast<std::size_t>(k)]) : std::string();
    if (!hooks.RunOptionsMenu) return kOpenImportCancelled;
    app.ChildFormUp = 1;
    const int count = file.layout3 ? static_cast<int>(file.stamp.size()) : -1;
    app.calcmenu.ImportTestCount = count;
    app.calcmenu.ImportFirstSide = file.intake_first ? 0 : 1;
    app.fileio.WorkFile = full_path;
    hooks.RunOptionsMenu(app, 24, count, full_path);
    const int go_on = CInt(Val(slots[0]));
    if (go_on <= 0) return kOpenImportCancelled;
    const FlowProOptions options = ReadFlowProOptions(slots, file.layout3);

    // The new test's name must be a plain file name; tests are only added to a test that has a
    // file of its own.
    std::string path;
    std::string new_name;
    if (options.new_test) {
        std::string checked = Trim(options.name);
        CheckNameChars(prompt, "Test", checked);
        if (checked.empty() || checked == kRefusedName) return kOpenImportCancelled;
        new_name = NewFileBase(checked) + "FloPro" + Trim(Str(go_on));
        path = JoinPath(folder, new_name);
    } else {
        std::string test_folder, test_name, test_parent;
        SplitPath(test_folder, app.files.TestPath, test_name, test_parent);
        if (Trim(test_name).empty() || EqualsNoCase(test_name, "Untitled")) {
            prompt.Message(FlowProAddToUntitledText(), "", Buttons::OK);
            return kOpenImportCancelled;
        }
        path = app.files.TestPath;
    }

    if (!options.new_test) {
        const std::string problem = FlowProAddProblem(app.test, file, options, FlowProPass{}, app.files.TestTitle);
        if (!problem.empty()) {
            prompt.Message(problem, kFlowProAddTitle, Buttons::OK, Icon::Exclamation);
            return kOpenImportCancelled;
        }
    }

    TestTables converted = app.test;
    FlowProPass pass;
    const bool read_ok = ConvertFlowProTests(converted, prompt, file, bytes, options, name, &pass);
    if (!options.new_test) {
        // The pass ran on a copy: a refusal leaves the current test as it was.
        const std::string problem = FlowProAddProblem(app.test, file, options, pass, app.files.TestTitle);
        if (!problem.empty()) {
            prompt.Message(problem, kFlowProAddTitle, Buttons::OK, Icon::Exclamation);
            return kOpenImportCancelled;
        }
    }
    return CompleteImport(app, prompt, hooks, std::move(converted), "Flow Pro", path, new_name, read_ok,
                          FlowProResult(file));
}

}  // namespace

int ImportFlowFile(AppState& app, Prompt& prompt, const std::string& full_path, int mode, const std::string& kind_name,
                   const ImportHooks& hooks) {
    // WorkFile is the menus' scratch: it comes back unless the import saved a file.
    const std::string work_file = app.fileio.WorkFile;
    const int result = kind_name == "Flow Pro" ? ImportFlowPro(app, prompt, full_path, mode, hooks)
                                               : ImportWinFlow(app, prompt, full_path, mode, hooks);
    const bool saved = result == kOpenWinFlow || result == kOpenFlowProOld || result == kOpenFlowPro3;
    if (mode == kOpenPreview || !saved) app.fileio.WorkFile = work_file;
    return result;
}

}  // namespace corvanta
