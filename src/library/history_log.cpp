/*
 * Turns the log of past tests into a grid of text cells and carries out the clicks on it.
 * FillHistoryGrid builds the cells from the parallel arrays in app.history; HistoryModel keeps
 * them in cells_ and changes cell and log together when a mark or title is edited. Grid row 0
 * holds the headings, so log entry i is row i + 1. Entry 0 is the current test: it counts as
 * marked for graphing and stays when the log is cleared. Opening an entry goes through the shared
 * request in app.fileio, and a failed or cancelled open puts the current file's path back.
 */
#include "library/history_log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_summary.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Factors that turn a stored non-metric value into a metric one; FillHistoryGrid takes their
// reciprocals for the other direction. A flow of 100 CFM becomes 47.2 LPS before any pressure
// correction.
constexpr double kLengthFactor = 25.4;
constexpr double kFlowFactor = 0.472;
constexpr double kPressureFactor = 2.54;

bool IsSep(char c) { return c == '/' || c == '\\'; }

// True when path lies below the folder prefix (the next character separates). Letter case and
// the kind of separator do not count: stored paths differ in both.
bool BelowPrefix(std::string_view path, std::string_view prefix) {
    // The length is compared first, so the character after the prefix exists when it is read.
    // Asking for a separator there keeps a folder such as KZRDAT2 from passing as KZRDAT.
    return !prefix.empty() && path.size() > prefix.size() && SamePathText(path.substr(0, prefix.size()), prefix) &&
           IsSep(path[prefix.size()]);
}

// The stored path in the spelling of the file on disk (older lists kept it in lower case); as
// stored when no such file is found.
std::string AsOnDisk(const std::string& stored) {
    if (Trim(stored).empty()) return stored;
    const std::filesystem::path found = ResolveStoredPath(stored);
    if (!IsFile(found)) return stored;
    std::string spelled = found.string();
    // The spelling on disk is taken only when it names the same path. If the file was found at
    // another place, the log keeps what it had.
    return SamePathText(spelled, stored) ? spelled : stored;
}

std::string PeakCell(const std::string& flow, const std::string& lift, bool convert, double lf, double ff, double pf,
                     int HistCorrPres, const TestTables& t) {
    // Flow is scaled by the square root of the pressure ratio to 28: with HistCorrPres 7 the
    // factor is 0.5, and a stored 200 shows as 100. The lift is shown as stored.
    if (!convert) {
        return Format(std::sqrt(HistCorrPres / 28.0) * Val(flow), t.FlowFmt) + " @ " + lift;
    }
    // For a metric display pf brings the 28 to 71.12, so both pressures are in the same unit. With
    // HistCorrPres 71, a stored flow of 200 comes to about 94.3.
    return Format(std::sqrt(HistCorrPres / (pf * 28.0)) * ff * Val(flow), t.FlowFmt) + " @ " +
           Format(lf * Val(lift), t.LiftFmt);
}

std::string ValveCell(const std::string& count, const std::string& dia, bool convert, double lf, const TestTables& t) {
    return count + " at " + (convert ? Format(Val(dia) * lf, t.LiftFmt) : dia) + t.LenUnit;
}

std::string GraphMarkExplanation(const char* purpose, int HistSize) {
    return std::string("\r\rClick on a test already marked 'Yes' to de-select it.  Then you can click on this test to "
                       "select it for ") +
           purpose +
           "\r\rIf you do not see all the tests marked Yes, click the slide bar at the right side of this screen to "
           "see all" +
           Str(HistSize) + " tests.";
}

}  // namespace

std::string HistoryFlowUnit(const Preferences& prefs) { return prefs.Metric() ? "LPS" : "CFM"; }

// The order fixes the column numbers: FillHistoryGrid, HistoryColWidths, Click and MarkClick use
// them as plain indexes, so a moved column has to be moved in those places too.
HistoryRow HistoryHeadings(const Preferences& prefs) {
    const std::string unit = HistoryFlowUnit(prefs);
    return {"Test File and Path", "Graph?", "Std Graph Title", "Save?", "Head #", "Int Valve", "Max Int " + unit,
            "Test Date", "Exh Valve", "Max Exh " + unit, "# Cyl", "Engine File"};
}

const std::array<int, kHistCols>& HistoryColWidths() {
    static const std::array<int, kHistCols> widths = {2810, 0, 1400, 600, 1400, 1000, 1200, 1200, 1000, 1200, 500, 1200};
    return widths;
}

std::string HistoryHelpLine(int HistForGraph, const Preferences& prefs, const std::string& PresUnit) {
    std::string line =
        HistForGraph == 1
            ? "Click in 'Graph?' column to select or de-select tests for graphing.  Slide button right for more "
              "History info."
            : "Click on Test Title (1st Column) to Open that test.  Click and slide button right for more History "
              "info.";
    return line + " (Max " + HistoryFlowUnit(prefs) + "s corr to" + Str(prefs.HistCorrPres) + PresUnit + ".)";
}

// Corrects the preference itself, not just the result: too small a size is raised to kHistMinRows,
// too large a one cut to kHistEntries - 1. The extra row returned is for the headings.
int HistoryGridRows(Preferences& prefs) {
    if (prefs.HistSize < kHistMinRows) prefs.HistSize = kHistMinRows;
    prefs.HistSize = std::min(prefs.HistSize, kHistEntries - 1);
    return prefs.HistSize + 1;
}

std::string HistoryLibraryPrefix(const std::string& DataPath) { return JoinPath(DataPath, "KZRDAT"); }

// A library path loses the prefix but keeps the separator after it, as in "\Stock\A1". Other paths
// over 30 characters show their last 30 after "...", so one of 31 becomes 33 long.
std::string HistoryPathCell(std::string_view path, std::string_view prefix) {
    if (BelowPrefix(path, prefix)) return std::string(path.substr(prefix.size()));
    if (path.size() <= 30) return std::string(path);
    return "..." + std::string(path.substr(path.size() - 30));
}

std::vector<HistoryRow> FillHistoryGrid(AppState& app) {
    HistoryLog& h = app.history;
    const Preferences& prefs = app.prefs;
    const TestTables& t = app.test;
    const int size = std::clamp(prefs.HistSize, 1, kHistEntries - 1);
    const std::string prefix = HistoryLibraryPrefix(prefs.DataPath);

    std::vector<HistoryRow> rows(static_cast<size_t>(size) + 1);
    rows[0] = HistoryHeadings(prefs);
    for (int i = 0; i < size; ++i) {
        HistoryRow& row = rows[static_cast<size_t>(i) + 1];
        // Written back to the log, so filling the grid also updates the stored spelling that later
        // opens and comparisons use.
        h.HistFile[i] = AsOnDisk(h.HistFile[i]);
        row[0] = HistoryPathCell(h.HistFile[i], prefix);
        if (h.HistFile[i].empty()) continue;  // an empty entry: the other cells stay empty

        // The size of HistPoints tells the units of an entry: 4999 is still non-metric, 5000 is
        // metric. Conversion is needed only when entry and preference differ.
        const bool entry_metric = Val(h.HistPoints[i]) > 4999;
        bool convert = false;
        double lf = 1, ff = 1, pf = 1;
        if (prefs.Metric() && !entry_metric) {
            convert = true;
            lf = kLengthFactor;
            ff = kFlowFactor;
            pf = kPressureFactor;
        } else if (!prefs.Metric() && entry_metric) {
            convert = true;
            lf = 1 / kLengthFactor;
            ff = 1 / kFlowFactor;
            pf = 1 / kPressureFactor;
        }
        // The current test shows "Yes" whatever its stored mark, and so also counts toward the
        // limit in MarkClick.
        row[1] = (i == 0 || h.HistGraph[i] == 1) ? "Yes" : "";
        row[2] = h.HistTitle[i];
        row[3] = h.HistSave[i] == 1 ? "Yes" : "";
        row[4] = h.HistHeadNum[i];
        row[5] = ValveCell(h.HistIntVlvs[i], h.HistIntVlvDia[i], convert, lf, t);
        row[8] = ValveCell(h.HistExhVlvs[i], h.HistExhVlvDia[i], convert, lf, t);
        // Cylinders are taken as half the ports: 8 ports show as 4.
        row[10] = Format(Val(h.HistPorts[i]) / 2, "#0");
        row[6] = PeakCell(h.HistMaxIntFlow[i], h.HistMaxIntLift[i], convert, lf, ff, pf, prefs.HistCorrPres, t);
        row[9] = PeakCell(h.HistMaxExhFlow[i], h.HistMaxExhLift[i], convert, lf, ff, pf, prefs.HistCorrPres, t);
        row[7] = h.HistDate[i];
        std::string folder, name, parent;
        SplitPath(folder, h.HistEngFile[i], name, parent);
        row[11] = name;
    }
    return rows;
}

// The log is a set of parallel arrays, so a text member added to it must be listed here too, or
// its old value would stay behind in a blanked entry.
void BlankHistoryEntry(HistoryLog& h, int i) {
    for (auto* member : {&h.HistHeadNum, &h.HistIntVlvs, &h.HistIntVlvDia, &h.HistExhVlvs, &h.HistExhVlvDia,
                         &h.HistPoints, &h.HistPorts, &h.HistTitle, &h.HistFile, &h.HistMaxIntFlow, &h.HistMaxIntLift,
                         &h.HistMaxExhFlow, &h.HistMaxExhLift, &h.HistDate, &h.HistEngFile})
        (*member)[static_cast<size_t>(i)].clear();
    h.HistGraph[static_cast<size_t>(i)] = 0;
    h.HistSave[static_cast<size_t>(i)] = 0;
}

// ---- the screen's model ----------------------------------------------------------------------

HistoryModel::HistoryModel(AppState& app, Prompt& prompt, HistoryHooks hooks)
    : app_(app), prompt_(prompt), hooks_(std::move(hooks)) {
    HistoryGridRows(app_.prefs);
}

void HistoryModel::Activate() {
    app_.fileio.FloppyMode = 0;
    HistoryGridRows(app_.prefs);
    cells_ = FillHistoryGrid(app_);
}

// The whole grid is built again and one row taken from it, so row has to exist in both the old
// cells and the new ones.
void HistoryModel::RefillRow(int row) {
    std::vector<HistoryRow> all = FillHistoryGrid(app_);
    cells_[static_cast<size_t>(row)] = all[static_cast<size_t>(row)];
}

// True means that a test was opened; marks, titles and refused clicks give false. A click in the
// fixed part counts as one on the first column, which is the one that opens.
bool HistoryModel::Click(int row, int col, bool from_fixed) {
    if (cells_.empty()) Activate();
    if (row < 1 || row >= static_cast<int>(cells_.size())) return false;
    if (from_fixed) col = 0;
    const int i = row - 1;
    switch (col) {
        case 0:
            return OpenClick(i);
        case 1:
            if (row == 1) {
                if (app_.CurTestMsgShown == 0) {
                    prompt_.Message(
                        "The current test (top row of History) is always marked 'Yes' and is always graphed.\r\rIf "
                        "you do not want this test graphed, you must click on 'Back' at the top, left of the Graph "
                        "Screen.  Back at the Main Screen, click on File and Open a different Test that you DO want "
                        "included in the graph as the current test.",
                        "", Buttons::OK);
                    app_.CurTestMsgShown = 1;
                }
                return false;
            }
            MarkClick(row, col);
            return false;
        case 3:
            MarkClick(row, col);
            return false;
        case 2:
            EditTitle(i);
            return false;
        default:
            return false;
    }
}

bool HistoryModel::DblClick(int row) {
    if (cells_.empty()) Activate();
    if (row < 1 || row >= static_cast<int>(cells_.size())) return false;
    // The guards of a click on the first column hold for a double click too: an empty entry
    // would lead to the system's Open dialog, and no test opens while the graph screen is up.
    return OpenClick(row - 1);
}

// An entry whose intake valve count reads as 0 is taken as empty and ignored without a message.
// The graph screen and the test already open are ruled out next, so the question comes only when
// an open can follow.
bool HistoryModel::OpenClick(int i) {
    const HistoryLog& h = app_.history;
    if (Val(h.HistIntVlvs[static_cast<size_t>(i)]) == 0) return false;
    if (app_.HistForGraph == 1) {
        prompt_.Message("Can only Open a file from the History Log from the Main Screen, not from this Graph Screen.",
                        "", Buttons::OK);
        return false;
    }
    const std::string& path = h.HistFile[static_cast<size_t>(i)];
    if (SamePathText(path, app_.files.TestPath)) {
        prompt_.Message("The file:\r\r     " + DisplayPath(path) + "\r\rIs already opened as your current Test File.", "",
                        Buttons::OK);
        return false;
    }
    if (prompt_.Message("Open this file ?\r\r     " + DisplayPath(path), "Open Test ?", Buttons::YesNo, Icon::Question,
                        2) != Answer::Yes)
        return false;
    return OpenEntry(i);
}

void HistoryModel::MarkClick(int row, int col) {
    HistoryLog& h = app_.history;
    const int i = row - 1;
    const bool graph = col == 1;
    std::string& cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    const std::string valve_cell = Trim(cells_[static_cast<size_t>(row)][5]);
    if (graph) app_.GrCmntsEdited = 0;
    // A second click takes the mark away. An empty valve cell means an empty entry, because
    // ValveCell writes at least " at " for the others; such a row can never be marked.
    if (cell == "Yes" || valve_cell.empty()) {
        cell.clear();
        (graph ? h.HistGraph : h.HistSave)[static_cast<size_t>(i)] = 0;
        return;
    }
    int count = 0;
    // Counts what the grid shows, not the stored marks, so for graphing the current test takes one
    // place: of the 6 named in the message, 5 are left for other tests. The numbers in the
    // messages are written out and must follow the constants.
    for (size_t r = 1; r < cells_.size(); ++r) count += cells_[r][static_cast<size_t>(col)] == "Yes";
    const int limit = graph ? kMaxGraphMarks : kMaxSaveMarks;
    if (count >= limit) {
        const std::string first = graph ? "Only up to 6 tests can be selected to be graphed."
                                        : "Only up to 10 tests can be selected to be saved.";
        prompt_.Message(first + GraphMarkExplanation(graph ? "graphing." : "saving.", app_.prefs.HistSize), "",
                        Buttons::OK);
        return;
    }
    (graph ? h.HistGraph : h.HistSave)[static_cast<size_t>(i)] = 1;
    cell = "Yes";
}

// Cancel or an empty answer leaves the title alone. An answer of 20 characters is offered cut to
// its first 16; if that is refused, the question comes again with the old title, not the long one.
void HistoryModel::EditTitle(int i) {
    std::string& title = app_.history.HistTitle[static_cast<size_t>(i)];
    while (true) {
        std::optional<std::string> answer =
            prompt_.Input("Edit this Graph Title (16 characters max).", "Edit Test Title", title);
        if (!answer || answer->empty()) return;
        if (answer->size() <= 16) {
            title = *answer;
            break;
        }
        const std::string cut = answer->substr(0, 16);
        if (prompt_.Message("The Graph Title had to be shortened to:\r\r   " + cut + "\r\rIs this name OK?",
                            "16 Characters Max", Buttons::YesNo, Icon::Question) == Answer::Yes) {
            title = cut;
            break;
        }
    }
    cells_[static_cast<size_t>(i) + 1][2] = title;
}

void HistoryModel::ClearHistory() {
    HistoryLog& h = app_.history;
    const int size = std::clamp(app_.prefs.HistSize, 1, kHistEntries - 1);
    const std::string n = Str(size);
    if (prompt_.Message("Clear out the History Log of the last" + n +
                            " tests?\r\rIf you think you might want to review the results or recall any of the specs "
                            "which produced these last" +
                            n + " runs, answer No.  (Tests marked 'Save' are not erased.)",
                        "Clear Out the History Log", Buttons::YesNo, Icon::Question, 2) != Answer::Yes)
        return;
    // Entries marked 'Save' move up behind the current test in their old order. With size 6 and
    // marks on 2 and 4, these go to 1 and 2, next ends at 3, and 3 to 5 are blanked. As next never
    // passes a, no entry is overwritten before it has been looked at.
    int next = 1;
    for (int a = 1; a < size; ++a) {
        if (h.HistSave[static_cast<size_t>(a)] != 1) continue;
        if (a != next) h.CopyEntry(a, next);
        ++next;
    }
    const int moved = next - 1;
    for (int a = next; a < size; ++a) BlankHistoryEntry(h, a);
    cells_ = FillHistoryGrid(app_);
    if (moved > 0)
        prompt_.Message(Str(moved) + " Tests were marked 'Save' and were moved to the top of the History Log list.",
                        "History Update", Buttons::OK);
}

bool HistoryModel::OpenEntry(int i) {
    FileRequest& io = app_.fileio;
    CurrentFiles& f = app_.files;
    const std::string prefix = HistoryLibraryPrefix(app_.prefs.DataPath);
    // Copied by value, because the open below works on the same app and may change the log and the
    // current files while these are still needed.
    const std::string path = app_.history.HistFile[static_cast<size_t>(i)];
    const std::string old_path = f.TestPath;
    const std::string old_category = f.TestCategory;
    io.FileKind = kFileTest;
    io.OpenedFromHistory = 1;
    std::string category;
    // A test inside the library is asked for as category and name, without the dialog. The
    // category is set before the user has agreed to anything, which is why the old one is kept for
    // backing out.
    if (BelowPrefix(path, prefix)) {
        io.UseWinDialog = 0;
        std::string folder, name;
        SplitPath(folder, path, name, category);
        f.TestCategory = category;
        io.WorkFile = category + "\\" + name;
    } else {
        io.UseWinDialog = 1;
    }

    if (app_.test.TestChanged == 1 && app_.TestLoaded == 1) {
        const std::string& title = f.TestTitle;
        const Answer a = prompt_.Message(
            "Save your changes to " + title + " ?\r\rChanges you have made to " + title +
                " since you Opened it will be lost unless you save them now by clicking on Yes.",
            "Save Current Test before Opening New Test", Buttons::YesNoCancel, Icon::Question);
        if (a == Answer::Cancel) {
            f.TestPath = old_path;
            f.TestCategory = old_category;
            io.OpenedFromHistory = 0;
            io.UseWinDialog = 0;
            return false;
        }
        if (a == Answer::Yes) {
            // The save goes through the Save As dialog; the open follows once the test is written.
            const std::string work_file = io.WorkFile;
            const int use_dialog = io.UseWinDialog;
            const bool saved = hooks_.SaveAsDialog && hooks_.SaveAsDialog();
            // Without a hook, or when the dialog is left without saving, the open is given up, so
            // the changed test stays loaded.
            if (!saved) {
                f.TestPath = old_path;
                io.OpenedFromHistory = 0;
                io.UseWinDialog = 0;
                return false;
            }
            io.WorkFile = work_file;
            io.UseWinDialog = use_dialog;
            io.FileKind = kFileTest;
            io.OpenedFromHistory = 1;
        }
    }

    // Cleared first, so that a failure left from an earlier open is not read as one of this open.
    io.OpenFailed = 0;
    int mode = kOpenGiven;
    OpenSpecFile(app_, prompt_, mode, hooks_.file);
    // The open routine clears the flag once it has opened the test (and finished the history's part).
    const bool opened = io.OpenedFromHistory == 0 && io.OpenFailed == 0;
    // Taken back after a failure too, or a later open would still count as coming from the
    // history.
    io.OpenedFromHistory = 0;
    if (!opened) {
        f.TestPath = old_path;
        f.TestCategory = old_category;
        return false;
    }
    return true;
}

}  // namespace corvanta
