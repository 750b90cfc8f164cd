// The category folders of the test library: made, copied, deleted and renamed only as plain
// folder names directly below the KZRDAT folder.
#pragma once

#include <filesystem>
#include <string>

namespace corvanta {

struct FolderResult {
    bool ok = true;
    std::string error;  // the system's text of the failure
};

// True for a name that names a folder directly inside another: not empty, not "." or "..", and
// without a separator.
bool IsPlainFolderName(const std::string& name);

// base / name made. Fails when a file or folder of that name exists in base in any letter case.
FolderResult CreateCategoryFolder(const std::filesystem::path& base, const std::string& name);

// base / from copied with all its files and subfolders to base / to (which must not exist in any
// letter case). A copy that fails part way is removed again.
FolderResult CopyCategoryFolder(const std::filesystem::path& base, const std::string& from, const std::string& to);

// base / name removed with everything in it. Fails (naming the cause) when anything of it remains.
FolderResult DeleteCategoryFolder(const std::filesystem::path& base, const std::string& name);

// base / from renamed to base / to. A change of letter case only is a rename too; another folder
// that already has the new name in any letter case makes it fail.
FolderResult RenameCategoryFolder(const std::filesystem::path& base, const std::string& from, const std::string& to);

}  // namespace corvanta
