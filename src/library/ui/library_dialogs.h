// How the rest of the program brings up the Open and Save dialogs and the system's file dialog.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

class ScreenStack;

// What the dialogs need of the rest of the program. Every hook may be empty.
struct LibraryDialogHooks {
    // The file routines' hooks of the main window (system dialog, comment box, caption, and the
    // ShowOpenForm/ShowSaveForm that lead back here). Kept by pointer: they must outlive the
    // dialogs. Null: the file routines run without hooks.
    const FileHooks* file = nullptr;
    std::function<void()> FileOpened;         // a test, head or engine was opened: refresh the main window
    std::function<void()> FileSaved;          // a file was saved: the main window's caption
    std::function<void()> ShowFilter;         // the "Filter Files" screen, modal
    std::function<void(int topic)> ShowHelp;  // the paged help at a topic
    std::function<void(int tip)> ShowTip;     // an info tip, modal
    // The second step of a two-test comparison (CompareCnt = 1), once the test to compare with is
    // open; the argument is the current test's path before that open.
    std::function<void(const std::string& previous_test_path)> RunComparison;
};

// Shows the program's Open dialog (Rtrvfile) for app.fileio.FileKind and OpenExampleFile, not
// modal, or brings the one already open to the front. It calls OpenSpecFile back itself.
void ShowOpenForm(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                  QWidget* parent);

// Shows the program's Save dialog (frmSaveFile) for app.fileio.FileKind, not modal, enabled and with
// the focus. It calls SaveSpecFile back with mode 3.
void ShowSaveForm(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                  QWidget* parent);

// File, Save As of the main window: the Save dialog for the current test, run until it closes.
// True when it wrote the test.
bool RunSaveAsDialog(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                     QWidget* parent);

// The system's file dialog for the file routines: the program's filter, title and starting place;
// an open needs an existing file, a save neither needs one nor asks before replacing one (the
// routines do their own checks). The chosen full path, or nothing on Cancel.
std::optional<std::string> RunSystemFileDialog(QWidget* parent, const SystemDialogRequest& request);

}  // namespace corvanta
