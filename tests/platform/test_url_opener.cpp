// The system's opener of documents on a real desktop: a path that is no file is never handed to
// the desktop's launcher (which would start for anything and report success).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mainwin/mainwin_fixture.h"
#include "platform/qt_url_opener.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// A launcher of the desktop that notes what it was asked to open (instead of opening it), first
// on the search path while it lives.
class RecordingLauncher {
public:
    RecordingLauncher() {
        fs::create_directories(folder_.Path() / "bin");
        const fs::path launcher = folder_.Path() / "bin" / "xdg-open";
        std::ofstream(launcher) << "#!/bin/sh\necho \"$1\" >> '" << Log().string() << "'\n";
        fs::permissions(launcher, fs::perms::owner_all);
        old_path_ = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString((folder_.Path() / "bin").string()) + ":" + old_path_);
    }
    ~RecordingLauncher() { qputenv("PATH", old_path_); }
    fs::path Log() const { return folder_.Path() / "opened.txt"; }
    std::string Opened() const { return folder_.Read("opened.txt"); }
    const fs::path& Folder() const { return folder_.Path(); }

private:
    testing::ScratchHome folder_;
    QByteArray old_path_;
};

TEST(DesktopDocumentOpener, OnlyAFileIsHandedToTheSystemsLauncher) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a desktop's launcher (tests/desktop/run_xcb.sh)";
    RecordingLauncher launcher;
    fs::create_directories(launcher.Folder() / "manual.pdf.d");
    fs::create_directories(launcher.Folder() / "folder.pdf");
    fs::create_directory_symlink(launcher.Folder() / "manual.pdf.d", launcher.Folder() / "linked.pdf");
    QtUrlOpener opener;
    for (const char* name : {"missing.pdf", "folder.pdf", "linked.pdf"}) {
        EXPECT_FALSE(opener.OpenDocument(launcher.Folder() / name)) << name;
    }
    // A real file is opened: the launcher gets it (the only thing it ever got).
    const fs::path manual = launcher.Folder() / "manual.pdf";
    std::ofstream(manual) << "%PDF-1.4\n";
    EXPECT_TRUE(opener.OpenDocument(manual));
    QElapsedTimer waited;
    waited.start();
    while (launcher.Opened().empty() && waited.elapsed() < 10000) QTest::qWait(50);
    EXPECT_EQ(launcher.Opened(), "file://" + manual.string() + "\n");
}

}  // namespace
}  // namespace corvanta
