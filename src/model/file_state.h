// The request and result values of the test, head and engine file routines (OpenSpecFile,
// SaveSpecFile, BlankSpecFile, CheckFileExists), and the hooks through which they reach the
// screens and the subsystems built on top of them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace corvanta {

// FileKind values.
enum FileKindValue : int { kFileTest = 0, kFileHead = 1, kFileEngine = 3, kFileHeadDetails = 4 };

// OpenSpecFile modes.
enum OpenModeValue : int {
    kOpenDialog = 0,      // the user picks the file (the Open dialog, or the system dialog)
    kOpenCurrentWork = 1, // the current-work file KZCURDAT.VXQ
    kOpenPreview = 2,     // into PreviewSpecs for the Open dialog's preview
    kOpenGiven = 3,       // DataPath, the kind folder and WorkFile (or the system dialog's file)
    kOpenForGraph = 6,    // the full path in TestCategory, the test's identity kept
    kOpenListing = 12,    // PreviewSpecs 0..61 only, for the Open dialog's head-number listings
    kOpenFiltered = 13,   // PreviewSpecs and the first two comment blocks, for the filtered listings
};

// OpenResult values of the program's own reader (the foreign-file reader adds its own).
inline constexpr int kOpenRead = 0;
inline constexpr int kOpenRefused = -1;
inline constexpr int kOpenNotRecognised = -2;
// 5: a foreign import cancelled or declined, or refused by the reader with its own message; the
// open ends with OpenFailed 1 and nothing of the current test changed.
inline constexpr int kOpenImportCancelled = 5;
inline constexpr int kOpenV21Converted = 1;

// The shared request values, set by the caller just before a call, and the results.
struct FileRequest {
    int FileKind = kFileTest;
    int SaveMode = 0;  // 1 current-work file, 2 Save, 3 the path in WorkFile, 0 or -1 Save As
    std::string WorkFile;
    int UseWinDialog = 0;     // use the system file dialog for one call (also kept in the configuration)
    int FloppyMode = 0;       // the file is on the removable drive FloppyDrive
    int OpenExampleFile = 0;  // heads and engines from the delivered example folders XHead, XENGINE
    int OpenedFromHistory = 0;
    int BlankAfterSave = 0;   // empty the head or engine part after a completed save
    int OpenForGraph = 0;     // the test being added to the history is marked for a graph
    int GraphTestAdded = 0;   // the Open dialog entered a test for the graph (cleared by the graph screen)

    int OpenFailed = 0;
    int OpenResult = 0;
    // Copies of the test, head and engine comments taken by every open; previews leave the
    // previewed file's comments here.
    std::array<std::string, 3> SavedComments;
    std::string LastDlgFolder;  // folder of the last file taken through the system dialog
    int EngineFileRead = 0;     // the engine screen refills its lists at its next activation
    int FileCheck = 0;          // CheckFileExists: 0 usable, 1 invalid name, 2 any other failure
    int SaveWritten = 0;        // 1 when the last SaveSpecFile call wrote its file completely
    int ImportAddedToCurrent = 0;  // the last import added its tests to the current test (and saved it)
    std::string CheckedName;    // the name given to and returned by CheckNameChars
};

// What the system file dialog is asked to show.
struct SystemDialogRequest {
    bool save = false;         // false: "Open a File" (the file must exist); true: "Save a File"
    std::string title;         // "Open a File" or "Save a File"
    std::string filter;        // "All Files (*.*)|*.*"
    std::string initial_dir;
    std::string file_name;     // the name shown at first
};

// Arguments handed to the reader of older and foreign test files.
struct ForeignFileRequest {
    std::string first_line;  // line 1 of the file as read
    int mode = 0;            // the OpenSpecFile mode
    std::string path;        // the file as the program names it
};

// The screens and later subsystems the file routines reach. Every hook is optional: a missing
// hook leaves out what that part of the program would do (nothing is shown, nothing is asked).
struct FileHooks {
    // The program's own Open dialog (Rtrvfile); it calls OpenSpecFile back with the mode it needs.
    std::function<void()> ShowOpenForm;
    // The program's own Save dialog (frmSaveFile); it calls SaveSpecFile back with mode 3.
    std::function<void()> ShowSaveForm;
    // The system file dialog of the main window: the chosen full path, or nothing on Cancel or an
    // error of the dialog. Without this hook a request for the system dialog ends as a Cancel.
    std::function<std::optional<std::string>(const SystemDialogRequest&)> SystemFileDialog;
    // The reader of older and foreign test files (ReadOldOrForeignFile): reads or imports the file
    // into the tables and returns OpenResult (-2 not recognised; 1 an older test converted; 4, 6, 8
    // a foreign test imported; 5 cancelled, declined or refused with its own message). Without it every such file is
    // refused as not recognised.
    std::function<int(const ForeignFileRequest&)> ReadOldOrForeignFile;
    // The main window's test comment box (frmMain.Text2): shows the test comments after a read...
    std::function<void(const std::string&)> ShowTestComments;
    // ...and gives its text before the current-work file is written (nothing: no box to read).
    std::function<std::optional<std::string>()> MainCommentText;
    // The end of an open asked for by the history log: unload frmHistory, enable the main window.
    std::function<void()> FinishHistoryOpen;
    // Shows the new test name in the main window's caption (SetMainCaption).
    std::function<void()> SetMainCaption;
    // Empties the controls of the screen of a part that BlankSpecFile empties (head, head details
    // or engine screen) and sets its caption to "... [ Untitled ]".
    std::function<void(int file_kind)> BlankScreenControls;
};

}  // namespace corvanta
