/*
 * Holds the rules for clicking, editing and leaving cells of the data grid, working on the test
 * tables and the MainWinState and handing back result structs for the window to carry out.
 * BeginCellEdit opens a cell and records it in EditRow, EditCol and EntryOldText; CommitCellEdit
 * relies on these to check the entry, store it, refresh what depends on it and work out the next
 * cell with NextCell. The grid text and the test data are separate copies, with grid column c kept
 * in data column c - 1, so a change has to reach both.
 */
#include "mainwin/cell_edit.h"

#include <algorithm>
#include <cmath>

#include "calc/corrected_flow.h"
#include "mainwin/main_graph.h"
#include "model/lift_points.h"
#include "model/text_conv.h"
#include "specs/spec_field.h"

namespace corvanta {

namespace {

constexpr int kDataFlow = 7;          // data column of the flow with the leakage included
constexpr int kDataLift = 0;
constexpr int kHiddenWidth = 10;      // a column narrower than this counts as hidden
constexpr double kSurveyLiftMatch = 0.003;

double Opt(const TestTables& t, int n) { return t.SpecNum(kSecTestOptions, n); }

bool FlowsTyped(const TestTables& t) { return Opt(t, 6) == 1; }

// Both the test option and the preference must be set; here this changes only the format of an
// entry in the lift column.
bool SetPressureMode(const TestTables& t, const Preferences& prefs) {
    return Opt(t, 14) == 3 && prefs.PrefValues[21] == 1;
}

// A limit ending in .001, such as 9999.001, marks a column of whole numbers: entries are rounded,
// and the warning shows the limit as 9999.
bool WholeNumberColumn(double max) { return Contains(Str(max), ".001"); }

bool ValidCell(const TestTables& t, int row, int col) {
    // Column 0 is out because the data column is the grid column less one. The row is held to the
    // smaller of the test's own count and the table size.
    return row >= 1 && row <= std::min(t.NumPoints, kPointCount) && col >= 1 && col <= 37;
}

int ColWidth(const MainWinState& mw, int col) {
    // A column outside the width table gets 0 and so counts as hidden.
    return col >= 0 && col < kGridColWidthCount ? mw.GridColWidth[col] : 0;
}

// The U/D part of the move: the next row in the direction, wrapping at the ends and passing over
// closed probe cells, then the scroll and the beep.
void MoveRow(const AppState& app, const MainWinState& mw, CellMoveResult& m, int step, int top_row) {
    const TestTables& t = app.test;
    // At least 1, so that a test without points still gives row 1.
    const int n = std::max(1, std::min(t.NumPoints, kPointCount));
    int r = m.row + step;
    // At most one round through the rows: a column without any open row keeps the move finite.
    for (int tries = 0; tries <= n; ++tries) {
        if (r < 1) r = n;
        if (r > n) r = 1;
        if (m.col > kGridLastTumble && ProbeCellOpen(t, mw, r, m.col) == 0) {
            r += step;
            continue;
        }
        break;
    }
    // The last skip in the loop may have stepped past an end, so the row is wrapped once more.
    if (r < 1) r = n;
    if (r > n) r = 1;
    m.row = r;
    int top = top_row;
    // Scrolls just far enough. With 5 rows shown and top 1, row 7 gives 7 - 1 = 6 > 5, so top
    // becomes 2; going up to row 3 with top 4 also gives top 2.
    if (r - top > mw.GridRowsShown) top = r - mw.GridRowsShown;
    if (r - top < 1) top = std::max(r - 1, 1);
    m.top_row = top;
    m.beep = true;
}

}  // namespace

int GridMouseDownArea(int area, double x, double y, double col0_width, double row0_height) {
    // The left column is tested first, so the corner where it meets the title row counts as a
    // point number.
    if (x < col0_width) return kClickPointNumber;
    if (y < row0_height) return kClickTitle;
    return area;
}

bool IsReadOnlyColumn(const TestTables& t, int col) {
    const double flows = Opt(t, 6);
    if (flows == 1) return col == kGridStability || col == kGridSwirlSpread;
    if (flows == 2) return col == kGridFlow;
    return col == kGridFlow || col == kGridStability || col == kGridSwirlSpread;
}

// Sorts the click by the area stored at mouse down: data cell, point number, then title. It also
// changes that area, to kClickDataCell after a refused title and to kClickLiftTitle for the two
// lift titles.
GridClick GridClickAction(const TestTables& t, MainWinState& mw, int col, Prompt& prompt) {
    if (mw.GridClickArea < kClickPointNumber) return IsReadOnlyColumn(t, col) ? GridClick::Nothing : GridClick::EditCell;
    if (mw.GridClickArea == kClickPointNumber) return GridClick::RowPopup;
    if (col > kGridLastTumble || col == kGridFlow) {
        prompt.Message(kColumnRefusedText, "", Buttons::OK);
        mw.GridClickArea = kClickDataCell;
        return GridClick::Refused;
    }
    if (col == kGridLift || col == kGridLD) mw.GridClickArea = kClickLiftTitle;
    return GridClick::ColumnPopup;
}

// Tells whether a probe cell takes a reading. Columns up to kGridLastTumble give 0 as well, which
// does not mean they are closed: callers test the column first.
int ProbeCellOpen(const TestTables& t, const MainWinState& mw, int row, int col) {
    if (col <= kGridLastTumble) return 0;
    const double probe = Opt(t, 18);
    if (probe == 3 || probe == 4 || probe == 6) return 1;
    if (probe == 0) return 0;
    // Modes not settled above open a row only at the survey lift, compared in the L/D column when
    // option 14 is 2. With a survey lift of 0.300, a row at 0.302 is open and one at 0.304 is
    // closed; modes 2 and 5 accept a second lift from option 21.
    const double v = Val(mw.GridCell(row, Opt(t, 14) == 2 ? kGridLD : kGridLift));
    if (std::fabs(v - Opt(t, 20)) < kSurveyLiftMatch) return 1;
    if ((probe == 2 || probe == 5) && std::fabs(v - Opt(t, 21)) < kSurveyLiftMatch) return 1;
    return 0;
}

std::string CellHelpText(const TestTables& t, const Preferences& prefs, const MainWinState& mw, int col) {
    // The first columns have their own texts. After them positions count from 1: column 14 is
    // tumble position 1, and in the probe columns 22 is position 1.
    if (col <= 13) return "Help:  " + (col >= 0 ? mw.ColHelp[col] : std::string());
    if (col <= kGridLastTumble) return "Help:  Tumble reading for position #" + Str(col - 13);
    const bool metric = prefs.Metric();
    const std::string unit = metric ? "Meters/Sec" : "Feet/Sec";
    std::string tail = unit;
    if (Opt(t, 19) > 1) {
        tail = std::string(" measured pitot tube pressure, ") + (metric ? "centimeters" : "inches") +
               " of water.  This is converted to " + unit + " for reports or graphs.";
    }
    return "Help:  Pitot tube port velocity reading for position " + Str(col - 21) + " in " + tail;
}

std::string ShowCellHelp(const AppState& app, MainWinState& mw, int /*row*/, int col) {
    mw.CellHelpShown = 1;
    return CellHelpText(app.test, app.prefs, mw, col);
}

// Describes what the side panel should show for the cell and leaves the drawing to the caller. It
// also updates VelMapShown and LastProbeCol, so a second call for the same cell can give a
// different answer.
SidePanelStep SidePanelForCell(const AppState& app, MainWinState& mw, int row, int col) {
    const TestTables& t = app.test;
    SidePanelStep s;
    if (mw.VelMapShown == 1) {
        // Entering a cell brings the layout back from the map.
        s.restore_layout = true;
        mw.VelMapShown = 0;
    }
    if (col > kGridLastTumble && Opt(t, 18) != 3) {
        s.show_graph = false;
        if (t.PictureMode == 1) {
            s.load_picture = true;
            s.picture_path = mw.GridCell(row, col);
        } else {
            s.highlight_label = col - kGridFirstProbe;
            s.set_title = true;
            const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
            const int point = std::clamp(row, 1, kPointCount);
            s.panel_title = "Port Postions  " + t.Cell(port, point, kDataLift) + t.LenUnit;
            // The head value is item 5, or item 15 when IntExh is 1.
            s.draw_round_port = t.SpecNum(kSecHead, 5 + 10 * (t.IntExh == 1 ? 1 : 0)) < 1;
        }
    } else {
        s.show_graph = true;
    }
    // Only a label lit for a different probe column is turned off. LastProbeCol takes non-probe
    // columns too, so leaving the probe area clears the label once.
    if (mw.LastProbeCol > kGridLastTumble && mw.LastProbeCol != col) s.unhighlight_label = mw.LastProbeCol - kGridFirstProbe;
    mw.LastProbeCol = col;
    return s;
}

int RowRange(const MainWinState& mw, int row) { return CInt(Val(mw.GridCell(row, kGridRange))); }

// Steps down one row: from 7 it wraps to 1, and on the last point it stays, so row 5 of 5 gives 5.
int NextStepRow(int row, int num_points) {
    int next = row + 1;
    if (next > 7) next = 1;
    return next > num_points ? row : next;
}

CellEditStart BeginCellEdit(AppState& app, MainWinState& mw, int row, int col) {
    CellEditStart s;
    // A closed probe cell returns before anything is recorded, so EditRow and EditCol keep the
    // previous cell.
    if (col > kGridLastTumble && ProbeCellOpen(app.test, mw, row, col) == 0) return s;
    s.open = true;
    // A cell in a hidden column still becomes the edit cell and updates the side panel, but gets
    // no text box.
    s.box_shown = ColWidth(mw, col) >= kHiddenWidth;
    if (s.box_shown) {
        s.text = mw.GridCell(row, col);
        app.RangeWarned = 0;
        mw.EntryOldText = s.text;
        // A picture path can be much longer than a number, so more of it is selected.
        s.select_length = (col == kGridFirstProbe && app.test.PictureMode == 1) ? 300 : 30;
        s.help = ShowCellHelp(app, mw, row, col);
    }
    s.panel = SidePanelForCell(app, mw, row, col);
    mw.EditRow = row;
    mw.EditCol = col;
    s.range = RowRange(mw, row);
    return s;
}

// Works out the next cell without changing any state. U and D change the row, R goes to the next
// usable cell on the right, and another letter leaves the position as it was.
CellMoveResult NextCell(const AppState& app, const MainWinState& mw, int r, int c, char move, int top_row) {
    const TestTables& t = app.test;
    CellMoveResult m;
    m.row = r;
    m.col = c;
    m.top_row = top_row;
    if (move == 'U' || move == 'D') {
        MoveRow(app, mw, m, move == 'U' ? -1 : 1, top_row);
        return m;
    }
    if (move != 'R') return m;
    const bool typed = FlowsTyped(t);
    while (true) {
        ++c;
        if (typed) {
            // The walk passes over calculated columns; the flow column is a stop only when flows
            // are typed in.
            if (c == kGridStability) c = kGridSwirl;
            if (c == kGridSwirlSpread) c = kGridBaro;
        } else {
            if (c == kGridFlow || c == kGridStability) c = kGridSwirl;
            if (c == kGridSwirlSpread) c = kGridBaro;
        }
        // This test comes before the width test and c grows at every turn, so the loop ends even
        // if the remaining columns are hidden.
        if (c > mw.LastShownColumn || (c > kGridLastTumble && ProbeCellOpen(t, mw, r, c) == 0)) {
            // Past the last cell of the row: column 1 of the next row.
            m.col = 1;
            m.to_first_col = true;
            MoveRow(app, mw, m, 1, top_row);
            return m;
        }
        if (ColWidth(mw, c) >= kHiddenWidth) break;
    }
    m.col = c;
    return m;
}

std::string GridRangeWarningText(const std::string& title, const std::string& text, double min, double max) {
    const std::string max_text = Str(max);
    const bool whole = max_text.size() >= 4 && max_text.compare(max_text.size() - 4, 4, ".001") == 0;
    return title + " = " + text + ".  Value must be between " + Str(min) + " and " + (whole ? Str(Fix(max)) : max_text) +
           " .";
}

std::string NormaliseCellEntry(const TestTables& t, const Preferences& prefs, int c, const std::string& text) {
    // Has to come first: the numeric conversions below would destroy a path.
    if (c == kGridFirstProbe && t.PictureMode == 1) return text;
    const double max = c >= 0 && c < kGridColumnCount ? t.ColMax[c] : 0;
    // Rounds to the nearest whole number with halves going up: 12.4 becomes 12 and 12.5 becomes
    // 13.
    if (WholeNumberColumn(max)) return PlainNum(IntFloor(Val(text) + 0.5));
    const std::string plain = PlainNum(Val(text));
    if (c == kGridLift) return Format(Val(plain), SetPressureMode(t, prefs) ? "##0.##" : t.LiftFmt);
    if (c == kGridLD) return Format(Val(plain), "##.000");
    return plain;
}

namespace {

// A normalised entry outside its column's limits. A picture path is no number: it has no limits.
bool OutsideLimits(const TestTables& t, int c, const std::string& text) {
    // The limits are indexed directly below, so callers check the cell with ValidCell first.
    const bool picture_path = c == kGridFirstProbe && t.PictureMode == 1;
    const double v = Val(text);
    return !picture_path && (v > t.ColMax[c] || v < t.ColMin[c]);
}

}  // namespace

// Answers ahead of a commit, without a message or a change of state, whether the entry would be
// refused. It uses the same normalising and limits as CommitCellEdit, so the two agree; an empty
// box clears the cell and is not refused.
bool CellEntryRefused(const AppState& app, const MainWinState& mw, const std::string& box_text) {
    const TestTables& t = app.test;
    const int c = mw.EditCol;
    if (!ValidCell(t, mw.EditRow, c) || box_text.empty()) return false;
    return OutsideLimits(t, c, NormaliseCellEntry(t, app.prefs, c, box_text));
}

// Checks and stores the text of the box for the cell recorded by BeginCellEdit. A refused entry
// returns early with the old text for the box, leaving grid, data and position alone; an accepted
// one is followed by the move even if nothing changed.
CellCommit CommitCellEdit(AppState& app, MainWinState& mw, const std::string& box_text, int top_row, Prompt& prompt) {
    TestTables& t = app.test;
    CellCommit out;
    out.box_text = box_text;
    const int r = mw.EditRow;
    const int c = mw.EditCol;
    if (!ValidCell(t, r, c)) return out;
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);

    // Taken before the grid is written, as it later decides whether anything changed.
    const std::string old = mw.GridCell(r, c);
    std::string text = box_text;
    if (text.empty()) {
        if (!old.empty()) mw.SetGridCell(r, c, std::string());
    } else {
        text = NormaliseCellEntry(t, app.prefs, c, text);
        out.box_text = text;
        if (OutsideLimits(t, c, text)) {
            prompt.Message(GridRangeWarningText(t.ColTitle[c], text, t.ColMin[c], t.ColMax[c]), kRangeWarningTitle,
                           Buttons::OK, Icon::Exclamation);
            app.RangeWarned = -1;
            out.refused = true;
            out.box_text = mw.EntryOldText;
            return out;
        }
        mw.SetGridCell(r, c, text);
    }

    // Compared after normalising, so retyping the same value in another form does not mark the
    // test as changed.
    if (text != old) {
        out.changed = true;
        t.TestChanged = 1;
        app.AutoSavePending = 1;
        // Must be stored before the flow is calculated, which works from the test tables.
        t.Cell(port, r, c - 1) = text;
        const double f = CalcPointFlow(t, app.prefs, app.flow, r, kRecordedPoint, port);
        // A typed flow is the entry itself: writing it back with the leakage added would grow it
        // at every commit.
        const bool typed = FlowsTyped(t);
        if (f > kNoFlowLimit) {
            mw.SetGridCell(r, kGridFlow, Format(f, t.FlowFmt));
            // The grid shows the flow without leakage and the data keeps it with leakage: a flow
            // of 100 and a leak of 5 show 100 and store 105.
            if (!typed) t.Cell(port, r, kDataFlow) = Format(f + Val(t.PortLeak[port]), t.FlowFmt);
        } else {
            mw.SetGridCell(r, kGridFlow, std::string());
            if (!typed) t.Cell(port, r, kDataFlow).clear();
        }
        if (c == kGridLift || c == kGridLD) {
            // Lift gives direction 0 and L/D gives 1. The conversion fills in the other of the
            // pair in the test data, and that cell is then copied to the grid.
            const int direction = c - 1;
            if (ConvertLiftLD(t, port, r, direction)) {
                const int shown = direction == 0 ? kGridLD : kGridLift;
                mw.SetGridCell(r, shown, t.Cell(port, r, shown - 1));
            }
        }
        // Drawn last, once the entry, the flow and the converted lift are all in place.
        DrawMainGraph(app, mw, 0);
    }

    // X commits without moving, so the result carries no next cell.
    if (mw.CellMove == 'X') return out;
    out.moves = true;
    out.move = NextCell(app, mw, r, c, mw.CellMove, top_row);
    return out;
}

}  // namespace corvanta
