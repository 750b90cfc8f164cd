// The main window's own values: its start-up and exit flags and what each refresh of the main
// screen leaves for the cell editor, the side panel and the next refresh. Values other subsystems
// read (the range counts, the bench flags, CompSpeed) live in AppState.
#pragma once

#include <array>
#include <string>

#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kGridColWidthCount = 41;  // GridColWidth 0..40; 0..37 used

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
    int StopReadings = 0;     // asks an open readings screen to close
    int DebugLogState = 0;    // 2: the readings screen writes its debug log at its next opening

    // Help text of each grid column for the help line.
    std::array<std::string, kGridColumnCount> ColHelp;
};

}  // namespace corvanta
