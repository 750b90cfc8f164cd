// The first start of the program on a program home. The start-up block reads the configuration
// and preferences files and takes a missing clean-shutdown marker for a crash; a home without a
// configuration first gets the delivered FIRSTRUN files it lacks (a default configuration, default
// preferences and the marker), so that a first start asks and reports nothing. A home that has
// its configuration but lacks other settings files keeps every message.
#pragma once

#include <filesystem>
#include <string>

namespace corvanta {

// The delivered first-start files, relative to the install folder.
inline constexpr const char* kFirstStartFolder = "FIRSTRUN";

// Copies every delivered first-start file that the home lacks; never replaces a file. Without
// shutdown_marker the clean-shutdown marker is left out. The first failure as text, empty when none.
std::string InstallFirstStartFiles(const std::filesystem::path& install, const std::filesystem::path& home,
                                   bool shutdown_marker = true);

}  // namespace corvanta
