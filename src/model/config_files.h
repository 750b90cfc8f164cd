// The settings files of the program home: the configuration file KZConFig.VXQ (with the
// clean-shutdown marker written after it), the preferences file pref and the last bench test
// correction testcorr.vxq. Readers take the items in order, each only while lines remain, so a
// shorter (older) file leaves the later settings at their defaults.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/app_state.h"
#include "model/preferences.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kConfigFileName = "KZConFig.VXQ";
inline constexpr const char* kShutdownMarkerName = "~~ok~~.vxq";
inline constexpr const char* kPrefFileName = "pref";
inline constexpr const char* kTestCorrFileName = "testcorr.vxq";

// The bytes of the configuration file for the state (1853 lines plus the graph comment's lines).
std::string BuildConfigFile(const AppState& app);
// Takes the items of a configuration file into the state; a value that cannot be one of the
// setting's choices (a history size, a list index, a filter field outside the tables of specs) keeps
// the setting's previous value.
void ReadConfigText(std::string_view bytes, AppState& app);
// Reads home/KZConFig.VXQ; false (nothing changed) when there is none or it cannot be read.
bool ReadConfig(AppState& app);
// SaveConfig: writes the configuration file, then, only once it is written, the clean-shutdown
// marker. A failure is reported (the previous file kept) and gives false.
bool SaveConfig(AppState& app, Prompt& prompt);
// The configuration file alone, as SaveConfig writes it (no marker): while the program runs. The
// one-call switch of the system file dialog is written as 0 whatever it is at that moment.
bool WriteConfigFile(AppState& app, Prompt& prompt);
// The Test History (the list and its size) written into the configuration file on disk, every
// other setting kept as the file has it (as the last Exit wrote it); a home without a readable
// configuration file gets the whole configuration of app.
bool WriteHistoryIntoConfig(AppState& app, Prompt& prompt);

bool ShutdownMarkerExists(const std::filesystem::path& home);
void DeleteShutdownMarker(const std::filesystem::path& home);

// The 192 lines of the preferences file, alt_data_folder on line 25.
std::string BuildPrefsFile(const Preferences& prefs, const std::string& alt_data_folder);
// Takes the items of a preferences file (line 25 into AltDataPath).
void ReadPrefsText(std::string_view bytes, Preferences& prefs);
// Reads home/pref; false (nothing changed) when there is none.
bool ReadPrefs(const std::filesystem::path& home, Preferences& prefs);
// SavePrefs: writes home/pref with the alternate data folder given. A failure is reported.
bool SavePrefs(const std::filesystem::path& home, const Preferences& prefs, const std::string& alt_data_folder,
               Prompt& prompt);

// direction 0: reads home/testcorr.vxq into app.corr (a missing file empties the five values, a
// short one fills what it has); any other direction writes them (a failure is reported and gives
// false).
bool TestCorrFile(AppState& app, Prompt& prompt, int direction);

}  // namespace corvanta
