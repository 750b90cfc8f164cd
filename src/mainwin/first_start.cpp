/*
 * Walks the delivered folder once, copying its regular files into the home and stopping with a
 * message at the first copy that fails; files copied before it stay, and a later call passes over
 * them.
 */
#include "mainwin/first_start.h"

#include "model/config_files.h"
#include "model/file_util.h"

namespace corvanta {

namespace fs = std::filesystem;

std::string InstallFirstStartFiles(const fs::path& install, const fs::path& home, bool shutdown_marker) {
    const fs::path from = FindNoCase(install / kFirstStartFolder);
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return "The delivered folder " + from.string() + " is missing.";
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const fs::path target = home / entry.path().filename();
        if (!shutdown_marker && SamePathText(entry.path().filename().string(), kShutdownMarkerName)) continue;
        // The lookup ignores case: a home file whose name differs only in case counts as present
        // and gets no second copy beside it.
        if (fs::exists(FindNoCase(target), ec)) continue;
        if (!fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec) || ec)
            return "Could not copy " + entry.path().string() + " to " + target.string() + ": " + ec.message();
    }
    if (ec) return "Could not read " + from.string() + ": " + ec.message();
    return {};
}

}  // namespace corvanta
