// The folders of the test library as the dialogs see them: the category folders below KZRDAT,
// the files of a folder, and the way back to the default data folder when the chosen one fails.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// What a folder holds (names only, sorted alphabetically without regard to letter case), or why
// it could not be listed.
struct FolderList {
    bool ok = true;
    std::string error;  // the system's text of the failure
    std::vector<std::string> names;
};

// DataPath & "\KZRDAT", found regardless of letter case.
std::filesystem::path CategoryBase(const std::string& DataPath);

// The subfolders of folder: its own folders, not links to folders elsewhere (a category that is a
// link is no category of the library, so nothing is listed, opened or saved through it). Names
// holding control characters (a line break, a tab) are left out of both lists: no such name may
// reach the program's line-based files.
FolderList ListSubfolders(const std::filesystem::path& folder);
// The ordinary files of folder, without the temporary files of saves.
FolderList ListFiles(const std::filesystem::path& folder);

// Sorts names alphabetically without regard to letter case (names differing only in case keep a
// fixed order).
void SortNoCase(std::vector<std::string>& names);

// The system's text for an error code.
std::string SystemErrorText(const std::error_code& ec);

// The entry of names equal to wanted without regard to letter case (the last one when several
// are), -1 when none is.
int FindNoCaseIndex(const std::vector<std::string>& names, const std::string& wanted);

// The box of listing errors while an alternate data folder is in use (PrefValues(14) = 1): asks
// whether to return to the default folder and, on Yes, makes the program home the data folder and
// writes the preferences. True when the data folder was changed. Does nothing otherwise.
bool OfferDefaultDataFolder(AppState& app, Prompt& prompt);

inline constexpr const char* kErrorsEncounteredTitle = "Errors Encountered";
std::string ErrorsEncounteredText();

}  // namespace corvanta
