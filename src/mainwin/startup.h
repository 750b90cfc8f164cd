// The start of the program: the marker files, the settings read once per run and what is derived
// from them, the crash check with its reload of the current-work file, the computer's speed, and
// the drive of the removable-disk commands.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/app_state.h"
#include "model/comp_speed.h"
#include "model/file_state.h"
#include "model/main_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kEditionMarker = "Quillbeck.txt";
inline constexpr const char* kCustomerMarker = "Varnook.txt";

// Texts of the start-up.
std::string CrashQuestionText();
inline constexpr const char* kCrashQuestionTitle = "Load Available Data for Last Test ?";
inline constexpr const char* kReloadQuestionText =
    "Do you want to load the test which you were running when you last shut down the program ?";
inline constexpr const char* kReloadQuestionTitle = "Load Last Test ?";
inline constexpr const char* kConfigReadError = "Possible Error reading Configuration File.";
std::string CustomerMarkerNotice();
// The one message of a program home that cannot be written.
std::string ReadOnlyHomeText(const std::string& home);
inline constexpr const char* kReadOnlyHomeTitle = "Nothing Will Be Saved";
std::string BeginnerMessageText();
inline constexpr const char* kBeginnerTitle = "Beginner Level Help";

// Error numbers of the settings files as the program reports them.
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrFileAccess = 75;

// A marker or delivered file of the program: looked for in the program home, then in the install
// folder, its name found regardless of letter case.
std::optional<std::filesystem::path> FindProgramFile(const AppPaths& paths, const std::string& name);

// 1 when the bench-maker edition marker can be read, else 0.
int ReadEditionMarker(const AppPaths& paths);

// The customer marker: true when it can be read; full_scale then holds the number of its first
// item in the general number form.
bool ReadCustomerMarker(const AppPaths& paths, std::string& full_scale);

// The removable drive of the floppy/CD commands from preference 12 (0 = A, 1 = B, ...). A setting
// outside 0..25 (no drive letter) is set to 0.
std::string FloppyDriveFor(int& pref12);

// The test pressure of the history's peak flows from preference 3.
int HistCorrPresFor(int p);

// What the start-up derives from the preferences as read: the standard barometer and temperature
// when they hold nothing usable, the data folder (the alternate folder when preference 14 is 1,
// else program_folder), the category word, the history size and its correction pressure.
void DerivePreferences(Preferences& prefs, const std::string& program_folder);

// What the start-up needs of the screens. Every hook may be empty.
struct StartupHooks {
    FileHooks file;                       // for the reload of the current-work file
    std::function<void(int tip)> ShowTip;  // the tip window, shown modally; empty: no tips
    bool main_page_visible = true;        // the main window's picture area is showing
};

// The once-per-run start-up block of the first activation of the main window: reads the
// configuration and preferences files, asks the crash or reload question and reloads the
// current-work file, deletes the marker, measures the computer's speed, offers the first tips and
// reads the customer marker. A reload that fails leaves no test loaded; the rest of the block
// still runs.
void RunStartupBlock(AppState& app, MainWinState& mw, Prompt& prompt, Clock& clock, const StartupHooks& hooks);

// Removes the temporary folder of the current-work file of a read-only home (nothing otherwise).
void RemoveWorkFolder(AppPaths& paths);

// The beginner message of an activation: shown once per run at beginner level.
void ShowBeginnerMessage(AppState& app, MainWinState& mw, Prompt& prompt);

// The electronics menu: hidden (with the debug-log command) without bench electronics unless the
// bench is the 1020; "FlowCom(F5)" for a FlowCom or the 1020, else "Elctrncs(F5)".
struct ElectronicsMenu {
    bool visible = false;
    std::string caption;
};
ElectronicsMenu ElectronicsMenuFor(const TestTables& t);

}  // namespace corvanta
