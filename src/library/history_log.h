// The Test History screen's decisions: the cells of its grid, what a click on a cell does (open a
// test, mark it for a graph or to keep, edit its graph title), clearing the list and opening an
// entry as the current test. The screen shows the cells and passes the clicks on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kHistCols = 12;
inline constexpr int kHistMinRows = 25;  // the list always shows at least 25 entries
inline constexpr int kMaxGraphMarks = 6;  // the current test included
inline constexpr int kMaxSaveMarks = 10;

using HistoryRow = std::array<std::string, kHistCols>;

// "LPS" with the metric preference, else "CFM".
std::string HistoryFlowUnit(const Preferences& prefs);

// The twelve headings of row 0.
HistoryRow HistoryHeadings(const Preferences& prefs);

// Column widths in twips; column 1 keeps the grid's own width (0 here).
const std::array<int, kHistCols>& HistoryColWidths();

// The help line under the grid for the mode (0 browse, 1 picking tests for a graph).
std::string HistoryHelpLine(int HistForGraph, const Preferences& prefs, const std::string& PresUnit);

// Raises a HistSize below 25 to 25 (and keeps it so) and returns the grid's row count, HistSize + 1.
int HistoryGridRows(Preferences& prefs);

// The test library folder: DataPath and KZRDAT.
std::string HistoryLibraryPrefix(const std::string& DataPath);

// Column 0 of an entry whose path is path: below the library (found in any letter case), the rest
// after the library folder (the separator, the category, the separator and the name); elsewhere
// the whole path up to 30 characters, else "..." and its last 30. Letter case is kept.
std::string HistoryPathCell(std::string_view path, std::string_view prefix);

// Writes every cell of the grid (rows 0..HistSize) from the list. Each HistFile takes the spelling
// of its file on disk (an older list kept paths in lower case); paths are shown as on disk.
std::vector<HistoryRow> FillHistoryGrid(AppState& app);

// What the history screen needs of the rest of the program. Every hook may be empty.
struct HistoryHooks {
    FileHooks file;  // for OpenSpecFile (its FinishHistoryOpen closes the screen)
    // Saves the current test through the Save As dialog, run to its end: true when it was written.
    std::function<bool()> SaveAsDialog;
    // The help window at a topic (modeless). Empty: Help is greyed.
    std::function<void(int topic)> ShowHelp;
};

// The history screen's help topic: browsing and opening, or picking tests for a graph.
inline int HistoryHelpTopic(int hist_for_graph) { return 610 + (hist_for_graph != 0 ? 1 : 0); }

// The history screen's state and actions. The grid's cells live here; the screen shows them.
class HistoryModel {
public:
    HistoryModel(AppState& app, Prompt& prompt, HistoryHooks hooks);

    // Every activation: FloppyMode 0, then the cells anew.
    void Activate();
    const std::vector<HistoryRow>& Cells() const { return cells_; }
    const std::string& Cell(int row, int col) const { return cells_.at(static_cast<size_t>(row))[static_cast<size_t>(col)]; }

    // A click on the grid's cell (row, col). col is taken as 0 when the mouse went down in the
    // fixed column (from_fixed). Returns true when a test was opened (the screen is to close).
    bool Click(int row, int col, bool from_fixed = false);
    // A double click on a row: the same guards as a click on column 0 (no empty entry, no open
    // while picking tests for a graph), then the open.
    bool DblClick(int row);
    // "Clear (erase) History".
    void ClearHistory();
    // The open procedure for entry i. True when the test was opened.
    bool OpenEntry(int i);

private:
    bool OpenClick(int i);
    void MarkClick(int row, int col);
    void EditTitle(int i);
    void RefillRow(int row);

    AppState& app_;
    Prompt& prompt_;
    HistoryHooks hooks_;
    std::vector<HistoryRow> cells_;
};

// Sets entry i of the list to an empty entry (empty texts, no marks).
void BlankHistoryEntry(HistoryLog& h, int i);

}  // namespace corvanta
