// Typing a test point into the main grid: where the mouse went down, what a click opens, which
// cells are read-only, the gate of the velocity-probe cells, opening the entry box over a cell,
// ending an entry (normalising, the "Warning" range check, storing, recalculating the point and
// keeping Lift and L/D in step), the move to the next cell, and the cell's help line.
#pragma once

#include <string>

#include "model/main_state.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// Grid columns named by the editor (grid column = data column + 1).
inline constexpr int kGridLift = 1;
inline constexpr int kGridLD = 2;
inline constexpr int kGridRange = 3;
inline constexpr int kGridFlow = 8;
inline constexpr int kGridStability = 9;
inline constexpr int kGridSwirl = 10;
inline constexpr int kGridSwirlSpread = 11;
inline constexpr int kGridBaro = 12;
inline constexpr int kGridLastTumble = 21;
inline constexpr int kGridFirstProbe = 22;  // 22..37; 22 holds the picture path in picture mode

inline constexpr const char* kColumnRefusedText = "Editting of this column is not allowed.";
inline constexpr const char* kGridHelp =
    "Help:  Click here to highlight a cell to enter or change the data.  Once a cell is highlighted, a description "
    "of the data for that cell is given here.";

// GridClickArea values.
inline constexpr int kClickDataCell = 0;
inline constexpr int kClickPopupClosed = 1;
inline constexpr int kClickPointNumber = 2;
inline constexpr int kClickTitle = 3;
inline constexpr int kClickLiftTitle = 4;

// The mouse went down at (x, y), twips from the grid's top-left: 2 in the point-number column,
// else 3 in the title row, else the area stays as it was.
int GridMouseDownArea(int area, double x, double y, double col0_width, double row0_height);

// The mouse is over a cell of the grid (data, point number or title): row and col of the cell under
// it, -1 where the grid has none (the empty area below the last row or right of the last column).
// A click where there is no cell does nothing: no entry, no popup, whatever cell is current.
inline bool GridClickOnCell(int mouse_row, int mouse_col) { return mouse_row >= 0 && mouse_col >= 0; }

// What a click on the grid does.
enum class GridClick {
    Nothing,       // a read-only cell
    EditCell,      // BeginCellEdit on the clicked cell
    RowPopup,      // the whole row is selected and the row popup opens
    ColumnPopup,   // the whole column is selected and the column popup opens
    Refused,       // "Editting of this column is not allowed." was shown
};

// The click on grid column col with mw.GridClickArea as the mouse-down left it. A title click on
// the flow column or a probe column shows the refusal and sets GridClickArea 0; a click on the lift
// or L/D title sets it 4.
GridClick GridClickAction(const TestTables& t, MainWinState& mw, int col, Prompt& prompt);

// A click on this data column does nothing (by test option 6: 1 → 9 and 11; 2 → 8; else 8, 9, 11).
bool IsReadOnlyColumn(const TestTables& t, int col);

// 1 when the velocity-probe cell (row, col) may take a value, else 0: columns 21 and below are not
// probe cells (0); probe choices 3, 4 and 6 are always open; choice 0 never; the others only on the
// rows whose lift (the L/D with lift pattern 2), as the grid shows it, is within 0.003 of the first
// survey lift (test option 20), or for choices 2 and 5 of the second one (test option 21).
int ProbeCellOpen(const TestTables& t, const MainWinState& mw, int row, int col);

// The help line of a grid column ("Help:  " and the column's help, the tumble position, or the
// pitot tube reading with its unit). ShowCellHelp also sets CellHelpShown.
std::string CellHelpText(const TestTables& t, const Preferences& prefs, const MainWinState& mw, int col);
std::string ShowCellHelp(const AppState& app, MainWinState& mw, int row, int col);

// What the side panel does when a cell is entered.
struct SidePanelStep {
    bool restore_layout = false;    // the map was shown: clear the panel, lay the probe points out again
    bool show_graph = true;         // else the graph is hidden and Command3 shown
    bool load_picture = false;      // picture mode: load picture_path into the panel
    std::string picture_path;
    int highlight_label = -1;       // Label6 index coloured blue (palette 9)
    bool set_title = false;
    std::string panel_title;        // Label6(16)
    bool draw_round_port = false;   // the port is round: draw its outline
    int unhighlight_label = -1;     // Label6 index coloured black again
};

// The side panel for entering cell (row, col); updates VelMapShown and LastProbeCol.
SidePanelStep SidePanelForCell(const AppState& app, MainWinState& mw, int row, int col);

// Opening the entry box over cell (row, col).
struct CellEditStart {
    bool open = false;        // false: the click does nothing (a closed probe cell)
    bool box_shown = false;   // false for a hidden column: the box stays hidden
    std::string text;         // the box's text
    int select_length = 30;   // characters selected from the start
    std::string help;         // the help line
    SidePanelStep panel;
    int range = 0;            // the row's flow range, for the orifice indicator
};

// BeginCellEdit for the grid's current cell: sets RangeWarned 0, EntryOldText, the help flag,
// EditRow and EditCol (the caller records EditTopRow and EditLeftCol after placing the box).
CellEditStart BeginCellEdit(AppState& app, MainWinState& mw, int row, int col);

// The flow range of a row as the grid shows it, rounded to a whole number.
int RowRange(const MainWinState& mw, int row);

// The next row of the row-stepping mode: after row 7 back to row 1; a row beyond the last one is
// refused (the stepping stays where it is).
int NextStepRow(int row, int num_points);

// The next cell after an entry that ended with Up, Down or Enter.
struct CellMoveResult {
    int row = 1;
    int col = 1;
    bool to_first_col = false;  // the grid scrolls back to its first column
    int top_row = 1;            // the grid's top row afterwards
    bool beep = false;          // Up and Down (also Enter past the last column) beep
};
// From cell (r, c) with the grid's top row top_row; move 'U', 'D' or 'R'.
CellMoveResult NextCell(const AppState& app, const MainWinState& mw, int r, int c, char move, int top_row);

// Ending an entry.
struct CellCommit {
    bool refused = false;       // outside the limits: the warning was shown, the box keeps its cell
    std::string box_text;       // the box's text afterwards (normalised, or the old text when refused)
    bool changed = false;       // a new value was stored (flags set, point recalculated, graph redrawn)
    bool moves = false;         // the box goes on to the cell in move
    CellMoveResult move;
};

// CommitCellEdit for the cell (EditRow, EditCol) with the entry box's text, ended by mw.CellMove.
// Normalises the entry (whole-number columns rounded, lift and L/D formatted), refuses an entry
// outside the column's limits with the "Warning" box, stores a changed entry into the grid
// (mw.GridText) and TestData, recalculates the point's flow (column 7 keeps it with the leakage,
// except when flows are typed in directly), keeps Lift and L/D in step, redraws the shown port's
// curve, and works out the next cell. top_row is the grid's top row now.
CellCommit CommitCellEdit(AppState& app, MainWinState& mw, const std::string& box_text, int top_row, Prompt& prompt);

// True when CommitCellEdit would refuse this text for the cell (EditRow, EditCol) as outside the
// column's limits (and show the "Warning"); nothing changes.
bool CellEntryRefused(const AppState& app, const MainWinState& mw, const std::string& box_text);

// The text of the "Warning" box of a grid column: title " = " text ".  Value must be between "
// min " and " max " ." with the limits in the sign-blank form; a maximum ending in ".001" is shown
// as its whole part.
std::string GridRangeWarningText(const std::string& title, const std::string& text, double min, double max);

// The entry normalised for column c: whole-number columns (maximum text holding ".001") rounded
// halves up, other numbers in the general number form (a text without a number becomes "0"), the
// lift column formatted with LiftFmt ("##0.##" for set test pressures) and the L/D with "##.000";
// the picture path of picture mode unchanged.
std::string NormaliseCellEntry(const TestTables& t, const Preferences& prefs, int c, const std::string& text);

}  // namespace corvanta
