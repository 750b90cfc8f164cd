// The main window's own values: its start-up and exit flags and what each refresh of the main
// screen leaves for the cell editor, the side panel and the next refresh. Values other subsystems
// read (the range counts, the bench flags, CompSpeed) live in AppState.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kGridColWidthCount = 41;  // GridColWidth 0..40; 0..37 used

// One point of a curve of the main screen's small graph: lift against corrected flow.
struct GraphPoint {
    double x = 0;
    double y = 0;
};

// One curve of the small graph; color is a 16-colour palette number.
struct MainGraphSeries {
    std::vector<GraphPoint> points;
    int color = 7;
};

// What the small graph shows. The curves persist between calls, so that a call for the shown
// port alone leaves the other ports' curves as they were.
struct MainGraphState {
    std::vector<MainGraphSeries> series;
    int line_width = 1;  // 1 thin, 2 thick, 3 thicker
    int revision = 0;    // grows with every drawing, so the screen knows to repaint
};

struct MainWinState {
    // Start-up, activation and exit.
    int StartupDone = 0;       // the once-per-run start-up block has run
    int CancelExit = 0;        // the current exit attempt was cancelled
    int NoticeShown = 0;       // the start-up notice was shown in this run
    int BeginnerMsgShown = 0;  // the beginner message was shown in this run
    std::string BeginnerHelpText;

    // The main screen refresh.
    int RefreshCount = 0;  // refreshes since the program started
    int PortStep = 0;      // port change asked for by the caller of the next refresh
    std::array<int, kGridColWidthCount> GridColWidth{};  // width of each grid column; 1 = hidden
    int LastShownColumn = 0;  // highest grid column wider than 10
    int VelMapShown = 0;      // the side panel shows the velocity map
    int RowStepMode = 0;      // toggled by a double click on the "Leakage" caption
    int CellHelpShown = 0;    // the help line shows the help of the cell being edited
    int GridClickArea = 0;    // where the mouse last went down on the grid
    int GridRowsShown = 0;    // grid rows visible at the window's width

    // Help text of each grid column for the help line.
    std::array<std::string, kGridColumnCount> ColHelp;

    // The texts of the main grid as the screen shows them: [row][column], row 0 the titles,
    // column 0 the point numbers. The grid shows data column c - 1 of the shown port in column c,
    // except the flow column 8, which shows the flow without the leakage.
    std::vector<std::vector<std::string>> GridText;

    // The cell entry box.
    int EditRow = 0;             // grid row of the cell being edited
    int EditCol = 0;             // grid column of the cell being edited
    int EditTopRow = 0;          // the grid's top row when the edit began
    int EditLeftCol = 0;         // the grid's left column when the edit began
    char CellMove = 'X';         // how the entry ended: 'U' Up, 'D' Down, 'R' Enter, 'X' lost focus
    std::string EntryOldText;    // the entry box's (or the leakage box's) text when it got the focus
    int LastProbeCol = 0;        // grid column of the probe label highlighted last

    // The small graph of the side panel.
    MainGraphState MainGraph;

    // Text of grid cell (row, col); "" outside the grid.
    const std::string& GridCell(int row, int col) const {
        static const std::string empty;
        if (row < 0 || col < 0 || row >= static_cast<int>(GridText.size())) return empty;
        const auto& r = GridText[row];
        return col < static_cast<int>(r.size()) ? r[col] : empty;
    }
    // Sets grid cell (row, col); nothing outside the grid.
    void SetGridCell(int row, int col, std::string text) {
        if (row < 0 || col < 0 || row >= static_cast<int>(GridText.size())) return;
        auto& r = GridText[row];
        if (col < static_cast<int>(r.size())) r[col] = std::move(text);
    }
    int GridRows() const { return static_cast<int>(GridText.size()); }
    int GridCols() const { return GridText.empty() ? 0 : static_cast<int>(GridText[0].size()); }
};

}  // namespace corvanta
