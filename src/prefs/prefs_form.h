// The preferences screen's core: the 28 list settings (caption, tab, items in stored order), the
// load of the preferences file into the screen, the enabling rules between settings, and OK with
// its questions, range messages, derivations, the write of the file and the unit switch.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kPrefListCount = 28;
inline constexpr int kPrefTextCount = 7;
inline constexpr int kPrefTabCount = 6;

// The tabs, in order.
const std::array<const char*, kPrefTabCount>& PrefTabCaptions();

struct PrefSettingDef {
    const char* caption;
    int tab;                          // index into PrefTabCaptions
    std::vector<std::string> items;   // the stored value is the index of the chosen item
    const char* frame = nullptr;      // the frame the setting sits in, if any
};
// Settings 0..27.
const std::array<PrefSettingDef, kPrefListCount>& PrefSettingTable();

struct PrefTextDef {
    const char* caption;
    int tab;
    int max_length;
};
// Text fields SpecData(0..6).
const std::array<PrefTextDef, kPrefTextCount>& PrefTextTable();

// The test pressure of the history's maximum flows: the number item p of setting 3 shows
// (28 for an index outside the list).
int HistCorrPresOf(int p);

// The screen's controls as the core sees them.
struct PrefsForm {
    std::array<int, kPrefListCount> list{};            // chosen item, -1 none
    std::array<bool, kPrefListCount> list_enabled{};
    std::array<std::string, kPrefTextCount> SpecData;
    bool engine_path_enabled = false;  // "Path to my M.V." and SpecData(2)
    bool data_path_enabled = false;    // "Path to Data Files", SpecData(4) and Browse
    int LoadedLocation = 0;
    int LoadedUnits = 0;
    std::string LoadedAltPath;
};

// Load: reads home/pref into the record (a missing file: the record as it is, the folder field
// empty; a file cut inside the colour table: the default colours), fills the fields, selects the
// lists (an index that is no item of its list: no selection) and applies the enabling rules in
// index order.
void LoadPrefsForm(const std::filesystem::path& home, Preferences& prefs, PrefsForm& form);
// The same from the file's bytes (nullptr: no file could be read).
void LoadPrefsFormText(const std::string* bytes, Preferences& prefs, PrefsForm& form);

// A list's choice changed (its Click): the enabling rules of settings 4, 14, 21 and 23.
void PrefListClicked(PrefsForm& form, int setting);
// Activation: the rules of settings 4 and 14 again.
void PrefsActivated(PrefsForm& form);

enum class PrefsOkResult { Closed, KeptOpen };

// OK. program_folder is where the data folders are when the alternate location is not used.
// On KeptOpen nothing is stored (a list the user was asked about may have been put back).
PrefsOkResult PrefsOk(AppState& app, Prompt& prompt, PrefsForm& form, const std::string& program_folder);

// The texts of OK's questions and messages.
inline constexpr const char* kLocationTitle = "Major Errors Are Possible if You Continue!";
std::string UnitsQuestionTitle(bool to_metric);
std::string UnitsQuestionText(bool to_metric, const std::string& TestTitle);
inline constexpr const char* kMetricTitle = "Metric Version Not De-Bugged.  Switch anyway?";
std::string MetricQuestionText();
std::string BaroRangeText(const std::string& entered);
std::string TempRangeText(const std::string& entered);
inline constexpr const char* kNoAltFolderText =
    "No folder was given for the Alternate Location, so the test, head and engine libraries stay in the "
    "program's own data folder and 'Use Alternate Location for Files' is set back to 'No'.";

// Browse: the start folder handed to the folder chooser (the field, or the program folder when
// the field is blank).
std::string BrowseStartFolder(const PrefsForm& form, const std::string& program_folder);
// Browse's answer: the chosen folder goes into the field, unless it holds "\KZRDAT" (then the
// note); an empty answer (Cancel) changes nothing.
void BrowseChosen(PrefsForm& form, Prompt& prompt, const std::string& chosen);
inline constexpr const char* kKzrdatNote =
    "Note:  Do not include the KZRDAT folder in the path.  The path should be to the folder which contains the "
    "KZRDAT folder.";

// "Restart Showing Help Tips": every stored tip state back to 0, and the message.
void RestartHelpTips(ConfigSettings& config, Prompt& prompt);

}  // namespace corvanta
