// Connects the main window's commands to the screens of the other parts of the program.
#pragma once

#include <functional>
#include <memory>

#include "bench/readings_run_state.h"
#include "model/app_state.h"
#include "model/services.h"
#include "specs/example_state.h"

namespace corvanta {

class frmMain;
class ScreenStack;
class ResultsScreens;
class ReportScreens;
class GraphScreens;
class CalcMenuOpener;
class PrefsScreens;
class QtUrlOpener;
struct LibraryDialogHooks;

// Everything the connections keep alive for the whole run.
struct ScreenWiring {
    std::unique_ptr<LibraryDialogHooks> library;
    std::unique_ptr<ResultsScreens> results;
    std::unique_ptr<Clock> clock;             // the printouts' time and date
    std::unique_ptr<ReportScreens> reports;   // printouts, export and the text viewer
    std::unique_ptr<GraphScreens> graphs;
    std::unique_ptr<CalcMenuOpener> calc_menus;
    std::unique_ptr<ExampleLibraryState> examples;  // the cam example library for the run
    std::function<void()> show_history;       // the Test History in the mode HistForGraph asks for
    std::unique_ptr<QtUrlOpener> opener;      // the system's browser and PDF viewer
    std::unique_ptr<PrefsScreens> prefs;      // help, tips, notices, preferences, manuals
    ReadingsRunState readings_run_state;      // what the readings screen keeps between its openings
    ~ScreenWiring();
};

// Registers the program's Open and Save dialogs with the file routines and gives the main window
// its Test Options, Flow Bench, Head, Report and Graph commands.
std::unique_ptr<ScreenWiring> WireScreens(AppState& state, frmMain& main_window, Prompt& prompt, ScreenStack& stack);

}  // namespace corvanta
