// The program-wide state: one instance is owned by the application and handed to the screens;
// tests build their own.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "model/calc_menu_state.h"
#include "model/config_state.h"
#include "model/file_state.h"
#include "model/flow_context.h"
#include "model/graph_state.h"
#include "model/help_request.h"
#include "model/library_state.h"
#include "model/link_state.h"
#include "model/output_state.h"
#include "model/preferences.h"
#include "model/test_tables.h"
#include "model/unit_memory.h"

namespace corvanta {

// Where the program's files live.
struct AppPaths {
    std::filesystem::path install;  // delivered data tree (TEXT, CALC, COMBO, ...): read only
    std::filesystem::path home;     // everything the program writes
    // The home cannot be written (found at start-up): nothing is saved in it for the run, and the
    // current-work file lives in a temporary folder of its own (work), removed at the end.
    bool home_read_only = false;
    std::filesystem::path work;     // the folder of the current-work file; empty: the home
};

// The full path of the current-work file.
std::string CurrentWorkFilePath(const AppPaths& paths);

// The current test file and the head and engine files linked to it.
struct CurrentFiles {
    std::string TestPath;
    std::string TestTitle;
    std::string TestCategory;
    std::string HeadPath;
    std::string EnginePath;
    std::string HeadTitle;    // file name of HeadPath
    std::string EngineTitle;  // file name of EnginePath
};

// The leakages that the switch of a test to typed flows ("Enter CFM Directly") took off its ports,
// with each such port's typed flows (data column 7 of points 1..30) as the switch wrote them. The
// switch back to calculated flows gives a port its leakage again while its flows are still those.
struct TypedFlowLeaks {
    std::array<std::string, kPortCount> leak;  // "" : nothing kept for the port
    std::array<std::array<std::string, kPointCount>, kPortCount> flows;
};

struct AppState {
    AppPaths paths;
    TestTables test;
    Preferences prefs;
    CurrentFiles files;

    int TestLoaded = 0;       // 1 while a test is open on the main screen
    int AutoSavePending = 0;  // the current test changed since the last refresh saved it
    // Counts the tests opened from a file as the current test: a screen whose form was filled
    // before another test was opened knows that its fields are not of the test now open.
    int TestsOpened = 0;

    FileRequest fileio;       // request and result values of the file routines
    TestCorr corr;            // the bench test correction of the current test
    HistoryLog history;       // the Test History list
    RptSettings rpt;          // report menu choices
    GraphSettings graph;      // graph menu choices
    FilterCrit filter;        // library filter criteria
    LibraryState library;     // the Open and Save dialogs' category, filter switches and pending open
    ConfigSettings config;    // the other items of the configuration file
    RegisterState registers;  // master bench state and weather-station calibration
    FlowContext flow;         // bench flags derived from the bench specs (SetColumnTexts)
    OutputState output;       // the last report or graph built by MakeOutput
    std::array<std::string, 21> ComboList;  // entries of the drop-down list file read last
    CalcMenuState calcmenu;   // the request to the calculation dialog
    BenchLinkState link;      // the serial link to the bench electronics (port search, block size)
    GraphState graphscreen;   // the graph screen's state for the run

    int ShowHistory = 0;       // the history log is shown (the report window then clears HistForGraph)
    int HistForGraph = 0;      // 1: the history log offers its tests for graphing
    int CurTestMsgShown = 0;   // the note that the current test is always graphed was shown in this run

    int StartingNewTest = 0;  // 1 while a new test is being set up
    int OemEdition = 0;       // 1 in the edition for another bench maker (marker file at start-up)
    int LiftMsgShown = 0;     // the "Valve Lift Settings" message was shown for this test
    int TestChangedSaved = 0; // TestChanged kept by the Graph and Report commands over the reloads
    int GrCmntsEdited = 0;    // 1: the graph's per-test comments were edited (kept by the graph)
    int CompareCyl = 0;       // the report's cylinder choice while a one-cylinder comparison runs

    // Derived by the main window and read by the readings screen and the unit conversion.
    std::array<int, 2> RangeCount{};  // flow ranges of the bench: [0] intake, [1] exhaust
    long long CompSpeed = 0;          // relative speed of the computer, measured at start-up

    // Spec screens and the windows opened from them.
    int ChildFormUp = 0;       // 1: a window opened from the active spec screen is on top (2: example Back)
    int CurrentMenu = 0;       // SpecSection of whichever spec screen was active last (1..6)
    int RangeWarned = 0;       // -1: the next field that loses the focus is not range-checked
    int UnloadOnMinimize = 0;  // 1 while the minimised main window unloads every spec screen
    int TipNumber = 0;         // the tip the tip window shows next
    HelpRequest help;          // the page the help window shows
    int NoticeNumber = 0;      // the notice the notice window shows: 1 start-up, 4 saving
    int FirstTipMenu = 0;      // CurrentMenu in which the first-visit tip was shown last
    int InputTipMenu = 0;      // CurrentMenu in which the input tip was shown last

    // The bench screen, its calibration screen and the readings screen they open.
    int CalibChanged = 0;         // 1 after a change on the calibration screen (a change of the bench)
    int CalibSensor = 0;          // the sensor (1..7) the readings screen calibrates; 0 none
    int RangeLoadMode = 0;        // 1: the readings screen loads the FlowCom's ranges into the bench screen
    int FlowComRangesLoaded = 0;  // 1 from an accepted FlowCom range load until the bench screen absorbed it

    // The head screen.
    int HeadRecalcIntake = 0;               // 1: the head screen's next activation recalculates the intake port
    std::array<std::string, 4> TipWords;    // words a screen puts into a tip's text before showing it

    // The "All Comments" editor: its OK keeps the three comments it stored, for the report window
    // to put back when it closes.
    int CommentsKept = 0;
    std::string KeptTestCmnts;
    std::string KeptHeadCmnts;
    std::string KeptEngineCmnts;

    // What the last switch of the units wrote into the current test (ConvertFileUnits).
    UnitMemory unit_memory;
    // What the last switch to typed flows took off the current test's ports.
    TypedFlowLeaks typed_flow_leaks;
    UnitMemory pressure_memory;  // the same for the report and graph menus' correction pressures

    // The ASCII export dialog's options and file name, kept for the run only.
    std::array<int, 5> AsciiOptions{};
    std::string AsciiFileName;
};

}  // namespace corvanta
