// The category folders of the test library: made, copied, deleted and renamed only as plain
// folder names directly below the KZRDAT folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The progress of a category copy, shared by the thread that copies and the screen that shows it.
struct CopyProgress {
    std::atomic<std::uint64_t> bytes_total{0};  // of every file to copy, known once the folder is walked
    std::atomic<std::uint64_t> bytes_done{0};
    std::atomic<bool> stop{false};  // set by the screen: the copy stops and removes what it made
};

struct FolderCopyResult {
    bool ok = true;
    std::string error;         // the system's text of the failure
    bool stopped = false;      // stopped through CopyProgress::stop: nothing of the copy is kept
    int links_left_out = 0;    // symbolic links, never followed out of the library
    int others_left_out = 0;   // devices, pipes, sockets
};

// base / from copied with all its files and subfolders to base / to (which must not exist in any
// letter case). Symbolic links are never followed nor copied (they are counted), nor anything that
// is not a file or a folder; a category that is itself a link is refused. The files are copied
// block by block, progress (when given) counts the bytes and can stop the copy. A copy that fails
// part way or is stopped is removed again.
FolderCopyResult CopyCategoryFolder(const std::filesystem::path& base, const std::string& from,
                                    const std::string& to, CopyProgress* progress = nullptr);

// The note after a copy that left links or other entries out; empty when it left nothing out.
std::string CopyLeftOutText(const std::string& from, int links, int others);
// The note after a copy the user stopped.
std::string CopyStoppedText(const std::string& from);

// What a category's delete did.
struct CategoryDeleteResult {
    bool ok = true;          // false: the folder could not be acted on at all (error says why)
    std::string error;       // the system's text of that failure, or of the first file not deleted
    bool removed = false;    // the folder is gone
    std::vector<std::string> kept;         // what stays in it that is not a test, "name  (folder)" etc.
    std::vector<std::string> not_deleted;  // its tests that could not be deleted
};

// The tests of base / name deleted: every file directly in it (and every link to a file, which
// removes only the link), then the folder itself when nothing else is left in it. Subfolders, links
// to folders and anything that is not a file stay, with the folder; nothing is followed out of it.
// A category that is itself a link is refused.
CategoryDeleteResult DeleteCategoryFolder(const std::filesystem::path& base, const std::string& name);

// The message after a delete that kept the folder (what it still holds, what could not be deleted).
std::string CategoryKeptText(const std::string& CategoryWord, const std::string& name, const CategoryDeleteResult& r);

// The reason a category that is a link is refused by every category command.
inline constexpr const char* kLinkedCategoryText = "It is a link to a folder elsewhere, not a folder of the library.";

// Why a new category can not be named name: "" when nothing of that name (in any letter case) is in
// the library folder. A real folder is the category that "already exists" (the words of the caller,
// with or without its "  Try another."); an entry the lists never show (a link, a file) is named for
// what it is, so the user is not told of a category found nowhere.
std::string NewCategoryNameTakenText(const std::filesystem::path& base, const std::string& name,
                                     const std::string& CategoryWord, const std::string& exists_text);

// base / from renamed to base / to. A change of letter case only is a rename too; another folder
// that already has the new name in any letter case makes it fail.
FolderResult RenameCategoryFolder(const std::filesystem::path& base, const std::string& from, const std::string& to);

}  // namespace corvanta
