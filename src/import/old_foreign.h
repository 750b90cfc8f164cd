// Test files the program does not write itself: test files of the program's version 2.1, which are
// converted into the current test, and the test files of two other flow programs (WinFlow and
// Flow Pro), recognised by their name.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// First 15 characters of a version 2.1 test file (letter case counts).
inline constexpr std::string_view kV21Header = "KZR2100TEST-VXQ";
// Foreign files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxForeignFileBytes = 64u * 1024u * 1024u;
// A version 2.1 file: 73 header lines, then 8 port blocks of 168 values and 20 closing values.
inline constexpr int kV21HeaderLines = 73;
inline constexpr int kV21DataValues = 8 * 168;

// "WinFlow" for the extensions DAT, FTD and PWD, "Flow Pro" for an extension beginning "FP", ""
// otherwise. The extension is everything after the first "." of the file name.
std::string ForeignKindName(const std::string& full_path);

// OpenResult of a WinFlow file previewed or imported.
inline constexpr int kOpenWinFlow = 4;

// What the import needs of the screens.
struct ImportHooks {
    // Runs the import options menu (menu_type 23 WinFlow, 24 Flow Pro) modally for a foreign file
    // holding test_count tests, whose data file is data_path. Its results are left in
    // PreviewSpecs(0..7) (PreviewSpecs(0): the chosen test, 0 or less when cancelled). For a Flow
    // Pro file data_path is the file itself and test_count -1 for the older layout. Without it a
    // WinFlow test is asked for in an input box (no comments are loaded) and a Flow Pro import is
    // cancelled.
    std::function<void(AppState& app, int menu_type, int test_count, const std::string& data_path)> RunOptionsMenu;
    // The file routines' hooks, for the save of the imported test.
    FileHooks file;
};

// Imports one test of a foreign file (kind_name "WinFlow" or "Flow Pro") and saves it in the
// program's format in the file's folder (Flow Pro tests may instead be added to the current test
// and saved over its file); returns the OpenResult (4 WinFlow, 6 Flow Pro older layout, 8 Flow Pro
// layout 3; 5 cancelled,
// declined or refused with a message; -2 not read). The current test is replaced only when the
// import is saved; WorkFile then holds the saved file's path.
int ImportFlowFile(AppState& app, Prompt& prompt, const std::string& full_path, int mode, const std::string& kind_name,
                   const ImportHooks& hooks);

// The notice of the File menu's import items, shown before the Open dialog.
std::string ImportNoticeText();

// The messages of the import.
std::string WinFlowPairMissingText();
std::string WinFlowPickText(int count);
std::string ImportNoteText(const std::string& kind);
std::string ImportReadErrorText(const std::string& kind, const std::string& path);
// Flow Pro tests to be added to a test that has no file of its own yet.
std::string FlowProAddToUntitledText();
// The question before Flow Pro tests added to the current test are saved over its file, and the
// title of that question and of the refusal (FlowProAddProblem).
inline constexpr const char* kFlowProAddTitle = "Add to Current Test";
std::string FlowProAddSaveText(const std::string& TestTitle);
// A WinFlow or Flow Pro file picked to be graphed beside the current test (compare false) or
// compared with it: it is not imported on that road.
std::string ForeignBesideCurrentText(const std::string& path, const std::string& kind, bool compare);

// The reader of files whose first line is not the program's own header. Returns the OpenResult:
// kOpenNotRecognised (-2) when the file is not one it knows (the caller then shows its not-usable
// message); kOpenV21Converted (1) when a version 2.1 file was previewed (mode 2) or converted into
// the current test; what ImportHooks::ImportFlowFile returns for a foreign file;
// kOpenImportCancelled (5) after a message of its own: a version 2.1 file that ends inside its
// data, a file over 64 MB (in a preview too, with the same message), or an older or foreign test
// picked while a head or engine is opened. The current test changes only on a completed conversion.
int ReadOldOrForeignFile(AppState& app, Prompt& prompt, const ForeignFileRequest& request,
                         const ImportHooks& hooks = {});

// Previews or converts the version 2.1 test file read from in. Same results as
// ReadOldOrForeignFile. Only the lines and values it uses are read and kept (a preview reads 75
// lines, a conversion the header and the 1,344 values of the port blocks), so any file previews
// and converts in bounded time and memory; a line longer than any such file holds refuses it.
int ReadV21TestFile(AppState& app, Prompt& prompt, std::istream& in, int mode, const std::string& full_path);
// The same for a file held in bytes.
int ReadV21TestFile(AppState& app, Prompt& prompt, std::string_view bytes, int mode, const std::string& full_path);

// The message of a version 2.1 file that ends inside its test data.
std::string V21CutFileText(const std::string& path);
// The message of a version 2.1 file with a line in its test data far longer than such a file holds.
std::string V21LongLineText(const std::string& path);
// The message of a foreign file over 64 MB.
std::string ForeignTooLargeText(const std::string& path);
// The message of a test file of another kind picked while a head or engine file is opened.
std::string NotHeadOrEngineText(const std::string& path, int file_kind);

}  // namespace corvanta
