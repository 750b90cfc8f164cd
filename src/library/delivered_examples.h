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
// In the data folder: the example folders whose copy was completed, one a line.
inline constexpr const char* kExamplesInstalledName = ".examples-installed";

struct ExampleInstall {
    std::vector<std::string> copied;  // folders a file was copied into (relative to the data folder)
    std::string error;                // the first failure, empty when none
};

// For each delivered example folder (KZRDAT/EXAMPLES, XHead, XENGINE; found regardless of letter
// case) that the data folder lacks, or holds from a copy that never completed (not listed in
// kExamplesInstalledName), copies each delivered file the folder lacks or holds only the beginning
// of (a copy cut short: its bytes are a strict prefix of the delivered file's), then notes the
// folder as complete. Any other file of the same name is the user's and is never replaced; a
// completed folder is left as the user keeps it. Each copy is written whole or not at all. Also
// makes the user's own Head and ENGINE folders when they are missing.
ExampleInstall InstallDeliveredExamples(const std::filesystem::path& install, const std::filesystem::path& data);

// The delivered cam profile files (CAMFILES): copied into the program home's CAMFILES folder when
// the home has none (found regardless of letter case). Never replaces a file.
ExampleInstall InstallDeliveredCamFiles(const std::filesystem::path& install, const std::filesystem::path& home);

// The program's start: the same for app.paths.install and app.prefs.DataPath, and the cam files
// for app.paths.home; a failure is reported in one box.
void InstallDeliveredExamples(const AppState& app, Prompt& prompt);

}  // namespace corvanta
