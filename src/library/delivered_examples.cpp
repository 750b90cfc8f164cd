#include "library/delivered_examples.h"

#include "model/text_conv.h"

#include "library/library_folders.h"
#include "model/file_util.h"
#include "model/open_file.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// Copies the ordinary files of from into a new folder to; on failure removes what it made.
bool CopyFolderFiles(const fs::path& from, const fs::path& to, std::string& error) {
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
    for (const std::string& name : files.names) {
        fs::copy_file(from / name, to / name, fs::copy_options::skip_existing, ec);
        if (ec) {
            error = (to / name).string() + ": " + SystemErrorText(ec);
            std::error_code cleanup;
            fs::remove_all(to, cleanup);
            return false;
        }
    }
    return true;
}

}  // namespace

ExampleInstall InstallDeliveredExamples(const fs::path& install, const fs::path& data) {
    ExampleInstall result;
    const std::string folders[] = {kExampleTestFolder, kExampleHeadFolder, kExampleEngineFolder};
    for (const std::string& relative : folders) {
        const fs::path source = FindNoCase(install / relative);
        const fs::path target = FindNoCase(data / relative);
        std::error_code ec;
        if (!fs::is_directory(source, ec) || fs::exists(target, ec)) continue;
        std::string error;
        if (CopyFolderFiles(source, target, error)) {
            result.copied.push_back(relative);
        } else if (result.error.empty()) {
            result.error = error;
        }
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
    if (CopyFolderFiles(source, target, error)) {
        result.copied.push_back(kCamFilesFolder);
    } else {
        result.error = error;
    }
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
