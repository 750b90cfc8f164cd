// The example tests, heads and engines delivered with the program: copied from the install folder
// into the data folder the first time the program finds them missing there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// The delivered example folders, relative to the install folder and to the data folder.
inline constexpr const char* kExampleTestFolder = "KZRDAT/EXAMPLES";
// The delivered cam profile files, relative to the install folder and to the program home.
inline constexpr const char* kCamFilesFolder = "CAMFILES";

struct ExampleInstall {
    std::vector<std::string> copied;  // folders made and filled (relative to the data folder)
    std::string error;                // the first failure, empty when none
};

// For each delivered example folder (KZRDAT/EXAMPLES, XHead, XENGINE) that the data folder lacks
// (found regardless of letter case), makes it and copies the delivered files into it. A folder the
// data folder already has is left as the user keeps it. Also makes the user's own Head and ENGINE
// folders when they are missing. Never replaces a file.
ExampleInstall InstallDeliveredExamples(const std::filesystem::path& install, const std::filesystem::path& data);

// The delivered cam profile files (CAMFILES): copied into the program home's CAMFILES folder when
// the home has none (found regardless of letter case). Never replaces a file.
ExampleInstall InstallDeliveredCamFiles(const std::filesystem::path& install, const std::filesystem::path& home);

// The program's start: the same for app.paths.install and app.prefs.DataPath, and the cam files
// for app.paths.home; a failure is reported in one box.
void InstallDeliveredExamples(const AppState& app, Prompt& prompt);

}  // namespace corvanta
