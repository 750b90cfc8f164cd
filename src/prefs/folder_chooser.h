// The folder chooser's rules: where it starts, which folders it lists, and which can be opened.
#pragma once

#include <string>
#include <vector>

namespace corvanta {

// A folder that exists and whose entries can be listed.
bool FolderUsable(const std::string& folder);

// The folder the chooser opens first: the requested one when usable, else the program folder.
std::string FolderChooserStart(const std::string& requested, const std::string& program_folder);

// The folders inside folder, sorted by name regardless of case (hidden ones, starting with ".",
// left out); empty when it cannot be listed.
std::vector<std::string> SubFolderNames(const std::string& folder);

// The folder above folder ("" at the root).
std::string ParentFolder(const std::string& folder);

}  // namespace corvanta
