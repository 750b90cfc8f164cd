// The program's own icon.
#pragma once

#include <QIcon>
#include <filesystem>

namespace corvanta {

// The program icon delivered in the install folder (corvanta.svg); a null icon when it cannot be
// read.
QIcon ProgramIcon(const std::filesystem::path& install);

// Sets the program icon on the application, so that every window (and the report window's corner
// in the main window's menu bar) shows it. False when the icon cannot be read.
bool SetProgramIcon(const std::filesystem::path& install);

}  // namespace corvanta
