// The file commands of the main menu that decide something: Save, Save As, New, and the exit of
// the program with its questions.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "mainwin/removable_volumes.h"
#include "model/main_state.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kQuitQuestion = "Quit Corvanta ?";

// The screens a minimised main window unloads, by their objectNames: the flow bench, head and test
// options screens, the print options dialog and the program's own Open and Save dialogs.
inline constexpr std::array<const char*, 6> kUnloadedOnMinimize = {"frmBench",  "frmHead",  "frmTestOptions",
                                                                   "PrntOptns", "Rtrvfile", "frmSaveFile"};
inline constexpr const char* kSaveChangesTitle = "Save Changes ?";

// What the commands need of the screens. Every hook may be empty.
struct CommandHooks {
    FileHooks file;  // for the file routines (system dialog, caption, comments box)
    // The program's own Save dialog, run to its end: true when it saved the test. Empty: Save As
    // goes through the system's file dialog (also modal).
    std::function<bool()> SaveAsDialog;
    // Shows the Starting a New Test screen (modeless).
    std::function<void()> ShowNewTest;
    // The tip window, modal (the start-up tips). Empty: no tips.
    std::function<void(int tip)> ShowTip;
    // The tip window shown over the main window without taking the keyboard: the grid hint, which
    // comes up by itself after a redraw, while the user may be typing on. Empty: ShowTip.
    std::function<void(int tip)> ShowTipAside;
    // The help window at a topic, modal. Empty: no help.
    std::function<void(int topic)> ShowHelp;
    // The start-up notice, modeless, once a run. Empty: no notice.
    std::function<void()> ShowStartupNotice;
    // Yes to "Quit Corvanta ?": the windows still open store what they hold before the exit saves
    // anything. False keeps the program running (a window refused what was typed in it).
    std::function<bool()> QuitConfirmed;
};

// The refusal of a save into the examples category at exit.
std::string ExamplesRefusalText(const std::string& category_word, const std::string& test_title);
std::string ExamplesRefusalTitle(const std::string& category_word);

// "Save Changes ?" asked by Exit: "Do you want to save your changes to " and the title.
std::string SaveChangesText(const std::string& test_title);

// File, Save: under the test's own name; an untitled test (or one without a name) goes through
// Save As, run to its end. A test of the examples category is refused. After a save during the
// start of a new test the New Test screen opens. True when the test was written (the change flag
// of the test was cleared).
bool SaveCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks);

// File, Save As, run to its end (the program's Save dialog, else the system dialog). True when the
// test was written.
bool SaveAsCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks);

// File, New: offers to save a changed test first; a cancelled, refused or failed save ends the
// command and the start of the new test.
void NewCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks);

// The exit question: cancel becomes 1 when the user answers No or Cancel, else 0.
void ConfirmQuit(Prompt& prompt, int& cancel);

// File, Exit (also closing the main window). The caller has copied the comments box into
// TestComments. Asks "Quit Corvanta ?" (after its Yes the QuitConfirmed hook runs) and, for a changed
// test, "Save Changes ?"; a No or Cancel, a QuitConfirmed that refuses, a refused save into the examples or a save that is cancelled or fails sets CancelExit and returns
// false. Otherwise writes the current-work file, the configuration file and the clean-shutdown
// marker into the program home and returns true: the program ends.
bool ExitCommand(AppState& app, MainWinState& mw, Prompt& prompt, const CommandHooks& hooks);

// The removable volume of the floppy/CD commands: FloppyDrive becomes the folder of the volume
// the drive preference picks among volumes. With none mounted the user is told so, FloppyDrive is
// emptied and false comes back.
bool ChooseRemovableVolume(AppState& app, Prompt& prompt, const std::vector<RemovableVolume>& volumes);

// Save to Floppy/CD: a copy of the current test, under its own name, in the top folder of the
// removable volume (the note about writable CDs first for a CD or DVD). The test keeps its own
// file and its change flags; an existing file is replaced only when the user says so. True when
// the copy was written.
bool SaveToRemovableCommand(AppState& app, Prompt& prompt, const CommandHooks& hooks,
                            const std::vector<RemovableVolume>& volumes);

// The end of the program without questions (the system or the desktop session ends it): what Exit
// writes once its questions are answered No: the current work (which keeps every unsaved change
// for the next start) and, once that is written, the configuration and the clean-shutdown marker.
// When the current work cannot be written, the configuration is still written but no marker, so
// the next start asks about the last test. A home the program may not write to gets nothing.
// True when everything was written.
bool EndWithoutQuestions(AppState& app, Prompt& prompt, const FileHooks& hooks);
// The same writes, but no marker: the desktop session asks the program to keep its data and may
// still go on.
bool KeepForSessionEnd(AppState& app, Prompt& prompt, const FileHooks& hooks);

}  // namespace corvanta
