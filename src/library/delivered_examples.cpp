#include "library/delivered_examples.h"

#include "model/text_conv.h"

#include "library/library_folders.h"
#include "model/file_util.h"
#include "model/open_file.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxExampleBytes = 64ull * 1024 * 1024;

// Copies each delivered file of from that to lacks, or holds only the beginning of (a copy cut
// short: its bytes are a strict prefix of the delivered file's). A file with any other content is
// the user's and is kept. Each copy is written whole or not at all. True when a file was copied.
bool CompleteFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        error = to.string() + ": " + SystemErrorText(ec);
        return false;
    }
    const FolderList files = ListFiles(from);
    if (!files.ok) {
        error = from.string() + ": " + files.error;
        return false;
    }
    bool copied = false;
    for (const std::string& name : files.names) {
        std::string delivered;
        if (ReadWholeFile(from / name, delivered, kMaxExampleBytes) != ReadStatus::Ok) {
            if (error.empty()) error = (from / name).string() + ": cannot be read.";
            continue;
        }
        const fs::path target = FindNoCase(to / name);
        std::string present;
        const ReadStatus status = ReadWholeFile(target, present, kMaxExampleBytes);
        if (status == ReadStatus::Ok) {
            const bool cut_short = present.size() < delivered.size() && delivered.starts_with(present);
            if (!cut_short) continue;
        } else if (status != ReadStatus::Missing) {
            continue;  // a folder or an unreadable file of that name is not ours to replace
        }
        const WriteResult written = WriteFileAtomic(target, delivered);
        if (!written) {
            if (error.empty()) error = target.string() + ": " + written.error;
            continue;
        }
        copied = true;
    }
    return copied;
}

}  // namespace

ExampleInstall InstallDeliveredExamples(const fs::path& install, const fs::path& data) {
    ExampleInstall result;
    const fs::path marker = FindNoCase(data / kExamplesInstalledName);
    std::string marked_text;
    (void)ReadWholeFile(marker, marked_text, 64 * 1024);
    const std::vector<std::string_view> marked = SplitLines(marked_text);
    auto is_marked = [&](const std::string& relative) {
        for (std::string_view line : marked)
            if (SamePathText(line, relative)) return true;
        return false;
    };
    LineWriter done;
    bool marks_changed = false;
    const std::string folders[] = {kExampleTestFolder, kExampleHeadFolder, kExampleEngineFolder};
    for (const std::string& relative : folders) {
        const fs::path source = FindNoCase(install / relative);
        const fs::path target = FindNoCase(data / relative);
        std::error_code ec;
        if (!fs::is_directory(source, ec)) continue;
        // A folder whose copy was completed is the user's from then on (an example the user
        // removed stays removed); a missing folder is always made again.
        const bool present = fs::exists(target, ec);
        if (present && is_marked(relative)) {
            done.Line(relative);
            continue;
        }
        std::string error;
        if (CompleteFolder(source, target, error)) result.copied.push_back(relative);
        if (error.empty()) {
            done.Line(relative);
            marks_changed = marks_changed || !is_marked(relative);
        } else if (result.error.empty()) {
            result.error = error;
        }
    }
    if (marks_changed) {
        const WriteResult written = WriteFileAtomic(marker, done.Text());
        if (!written && result.error.empty()) result.error = marker.string() + ": " + written.error;
    }
    for (const char* own : {kHeadFolder, kEngineFolder}) {
        const fs::path target = FindNoCase(data / own);
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::create_directories(target, ec);
        if (ec && result.error.empty()) result.error = target.string() + ": " + SystemErrorText(ec);
    }
    return result;
}

ExampleInstall InstallDeliveredCamFiles(const fs::path& install, const fs::path& home) {
    ExampleInstall result;
    const fs::path source = FindNoCase(install / kCamFilesFolder);
    const fs::path target = FindNoCase(home / kCamFilesFolder);
    std::error_code ec;
    if (!fs::is_directory(source, ec) || fs::exists(target, ec)) return result;
    std::string error;
    if (CompleteFolder(source, target, error)) result.copied.push_back(kCamFilesFolder);
    result.error = error;
    return result;
}

void InstallDeliveredExamples(const AppState& app, Prompt& prompt) {
    if (!app.paths.home.empty()) {
        const ExampleInstall cams = InstallDeliveredCamFiles(app.paths.install, app.paths.home);
        if (!cams.error.empty())
            prompt.Message("The cam files delivered with the program could not all be copied into the program "
                           "folder:\r\r" + cams.error,
                           "", Buttons::OK);
    }
    // Without a data folder there is nowhere safe to copy to (a relative path would land in the
    // current folder).
    if (Trim(app.prefs.DataPath).empty()) return;
    const ExampleInstall r = InstallDeliveredExamples(app.paths.install, ToFsPath(app.prefs.DataPath));
    if (!r.error.empty())
        prompt.Message("The example tests delivered with the program could not all be copied into the data "
                           "folder:\r\r" + r.error,
                       "", Buttons::OK);
}

}  // namespace corvanta
