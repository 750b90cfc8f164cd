// The first start of the program on a new program home. The start-up block reads the
// configuration and preferences files and takes a missing clean-shutdown marker for a crash; on a
// home that holds none of the program's settings files, those are copied first from the delivered
// FIRSTRUN folder (a default configuration, default preferences and the marker), so that a first
// start asks and reports nothing. A home that lacks only some of them keeps every message.
#pragma once

#include <filesystem>
#include <string>

namespace corvanta {

// The delivered first-start files, relative to the install folder.
inline constexpr const char* kFirstStartFolder = "FIRSTRUN";

// True when the home holds none of the settings files (configuration, preferences, clean-shutdown
// marker, current-work file), names found regardless of letter case.
bool IsNewProgramHome(const std::filesystem::path& home);

// Copies every delivered first-start file that the home lacks; never replaces a file. The first
// failure as text, empty when none.
std::string InstallFirstStartFiles(const std::filesystem::path& install, const std::filesystem::path& home);

}  // namespace corvanta
