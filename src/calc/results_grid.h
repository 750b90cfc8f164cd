// FillResultsGrid: puts the output of the last report run on the report window, as a table in its
// grid or as text in its text box, with the title block in its labels; the first step of a
// comparison only hands over to the Open dialog. The report window's own commands that decide
// something (Back, the grid click, the history flags) are here too.
#pragma once

#include <functional>
#include <string>

#include "calc/results_tables.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kRetrieveErrorText = "Encountered error retrieving current test data.  Should not happen.";
inline constexpr const char* kManualPagesText =
    "Check pages 65-82 in the manual for definitions of individual report items.";
inline constexpr int kReportHelpTopic = 900;

// The windows FillResultsGrid reaches. Every hook may be empty.
struct ResultsHooks {
    FileHooks file;                          // for the reload of the current test after a text display
    std::function<void()> ShowCompareOpen;   // the Open dialog that picks the test to compare with
    std::function<void(int tip)> ShowTip;    // the tip window, modal (reads TipNumber); empty: no tips
    std::function<void()> ProcessEvents;
};

// What the window has to do after the fill.
enum class ResultsFill {
    HandedOff,  // the first step of a comparison: nothing is shown
    Shown,      // the window shows the display; lay it out
};

// Everything before the window is shown, and the title block: chooses the display for
// app.output.OutSpecLine and fills app.output.DispGrid (a text display leaves the grid as it was and
// reloads the current test from the current-work file). window_loaded: the report window was
// already open (a freshly loaded window starts empty).
ResultsFill FillResultsGrid(AppState& app, Prompt& prompt, const ResultsHooks& hooks, bool window_loaded);

// The rest of the common finish once the window is shown: the beginner's info tips 5 and 7, and the
// history flag.
void FinishResultsGrid(AppState& app, Prompt& prompt, const ResultsHooks& hooks);

// The report window's load: ShowHistory := 0.
void ReportWindowLoaded(AppState& app);
// Its activation, focus and cell changes: HistForGraph := 0 while ShowHistory is set.
void ReportWindowTouched(AppState& app);

// Back: the window has closed; the current test is reloaded from the current-work file (a failure
// is reported), and comments kept by the comments editor (CommentsKept 1) are put back and shown in
// the main window's comment box.
void ReportWindowBack(AppState& app, Prompt& prompt, const FileHooks& hooks);

}  // namespace corvanta
