/*
 * Answers the folder chooser's questions from the file system, with no state kept between calls.
 * The start folder must pass the same test that decides whether a folder can be opened, while
 * going up works on the path text alone, without touching the disk.
 */
#include "prefs/folder_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

bool FolderUsable(const std::string& folder) {
    if (Trim(folder).empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(fs::path(folder), ec)) return false;
    // Opening the listing is the real test: a directory that exists but may not be read sets ec
    // here.
    fs::directory_iterator it(fs::path(folder), fs::directory_options::none, ec);
    return !ec;
}

std::string FolderChooserStart(const std::string& requested, const std::string& program_folder) {
    if (FolderUsable(requested)) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(fs::path(requested), ec);
        return ec ? requested : canonical.string();
    }
    return program_folder;
}

std::vector<std::string> SubFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code entry_ec;
        if (!entry.is_directory(entry_ec) || entry_ec) continue;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        names.push_back(name);
    }
    // Names that differ only in case fall back to the exact comparison, which fixes their order:
    // "Data" before "data".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UCase(a), ub = UCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

std::string ParentFolder(const std::string& folder) {
    const fs::path p(folder);
    // A bare relative name such as "data" has no parent path and gives "" just as a root does.
    if (p == p.root_path() || !p.has_parent_path()) return "";
    fs::path parent = p.parent_path();
    if (parent == p) return "";
    return parent.string();
}

}  // namespace corvanta
