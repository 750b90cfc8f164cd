/*
 * Settles the install and home folders from the executable's place and the environment.
 */
#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>

namespace corvanta {

AppPaths ResolveAppPaths() {
    namespace fs = std::filesystem;
    AppPaths paths;
    const fs::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    if (fs::is_directory(exe_dir / "data", ec)) {
        paths.install = exe_dir / "data";
    } else {
        // An executable in /usr/bin gives /usr/share/corvanta.
        paths.install = exe_dir.parent_path() / "share" / "corvanta";
    }

    const QByteArray home = qgetenv("CORVANTA_HOME");
    // Set but empty counts as unset.
    if (!home.isEmpty()) {
        paths.home = home.toStdString();
    } else {
        paths.home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    }
    // The error code keeps a failure from throwing; HomeProblem reports the missing folder later.
    fs::create_directories(paths.home, ec);
    return paths;
}

}  // namespace corvanta
