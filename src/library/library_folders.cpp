/*
 * Lists the subfolders and files of a library folder in an order that ignores letter case, and
 * finds names in such lists. A folder that cannot be read is reported in the returned list, not
 * thrown. When a custom data location causes errors, the user can be offered the default one,
 * which changes the preferences and saves them.
 */
#include "library/library_folders.h"

#include <algorithm>

#include "model/config_files.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

template <typename Keep>
FolderList ListEntries(const fs::path& folder, Keep keep) {
    FolderList out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        // The entry's own error code is kept apart from the loop's, so an entry whose kind cannot
        // be read is merely left out and does not end the listing.
        std::error_code kind_ec;
        std::string name = it->path().filename().string();
        // A name holding a line break or another control character cannot be stored in the
        // program's line-based files (history, registers, a test's own path line): not listed.
        if (HoldsControlChars(name)) continue;
        if (keep(*it, kind_ec)) out.names.push_back(std::move(name));
    }
    // A failure partway also drops the names already collected, so a partial list is never
    // returned as the folder's contents.
    if (ec) {
        out.ok = false;
        out.error = SystemErrorText(ec);
        out.names.clear();
        return out;
    }
    SortNoCase(out.names);
    return out;
}

}  // namespace

fs::path CategoryBase(const std::string& DataPath) { return ResolveStoredPath(JoinPath(DataPath, kTestFolder)); }

FolderList ListSubfolders(const fs::path& folder) {
    return ListEntries(folder, [](const fs::directory_entry& e, std::error_code& ec) {
        // The link itself is examined, so a symbolic link to a folder is not listed; ListFiles
        // does follow links to regular files.
        return fs::is_directory(e.symlink_status(ec));
    });
}

FolderList ListFiles(const fs::path& folder) {
    // The temporary file of a save that was interrupted is never one of the user's files.
    return ListEntries(folder, [](const fs::directory_entry& e, std::error_code& ec) {
        return e.is_regular_file(ec) && !IsWriteTempName(e.path().filename().string());
    });
}

void SortNoCase(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UCase(a), ub = UCase(b);
        // Names differing only in case fall back to exact order, "ABC" before "abc", so the result
        // does not depend on the order the directory gave.
        return ua != ub ? ua < ub : a < b;
    });
}

std::string SystemErrorText(const std::error_code& ec) {
    std::string text = ec.message();
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// Gives -1 when nothing matches and the last match when several do: "ford" in "Ford", "FORD" gives
// 1.
int FindNoCaseIndex(const std::vector<std::string>& names, const std::string& wanted) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (EqualsNoCase(names[static_cast<size_t>(i)], wanted)) found = i;
    return found;
}

std::string ErrorsEncounteredText() {
    return "Errors are being encountered, possibly because you have selected to NOT use the Default File "
           "Location.\r\rDo you want to return to using the Default File Location?";
}

// True means DataPath has changed, so paths built from it earlier no longer apply. The question is
// asked only while PrefValues[14] is 1, and a Yes clears that.
bool OfferDefaultDataFolder(AppState& app, Prompt& prompt) {
    if (app.prefs.PrefValues[14] != 1) return false;
    const Answer answer = prompt.Message(ErrorsEncounteredText(), kErrorsEncounteredTitle, Buttons::YesNo);
    if (answer != Answer::Yes) return false;
    app.prefs.DataPath = app.paths.home.string();
    app.prefs.PrefValues[14] = 0;
    SavePrefs(app.paths.home, app.prefs, app.prefs.AltDataPath, prompt);
    return true;
}

}  // namespace corvanta
