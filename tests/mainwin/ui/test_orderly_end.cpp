// The ends of the program other than File > Exit, on the real main window: the Test History is on
// the disk as soon as it changed; SIGTERM, SIGHUP and the desktop session's end store what is being
// typed and write the current work, the configuration and the clean-shutdown marker, asking
// nothing, also while a box is up; nothing is written before the start-up has read the settings.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "app/orderly_end.h"
#include "mainwin/ui/main_rig.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/test_summary.h"
#include "platform/qt_services.h"

namespace corvanta {
namespace {

using testing::MainRig;

// The program's prompt (the rig's scripted one checks that the main window asks nothing) and the
// end wired as main() wires it, with a finish that notes how the process would end.
struct Ending {
    explicit Ending(MainRig& rig) : rig(rig) {
        end = std::make_unique<OrderlyEnd>(rig.state, *rig.window, quiet_prompt, [this](bool is_nested) {
            ++finished;
            nested = is_nested;
            if (is_nested && QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
        });
    }
    MainRig& rig;
    QtPrompt quiet_prompt;
    std::unique_ptr<OrderlyEnd> end;
    int finished = 0;
    bool nested = false;

    bool Finished() { return QTest::qWaitFor([&]() { return finished > 0; }, 5000); }
    HistoryLog OnDisk() const {
        AppState next;
        testing::PrepareState(next, rig.home);
        EXPECT_TRUE(ReadConfig(next));
        return next.history;
    }
    std::unique_ptr<AppState> Work() const {
        auto saved = std::make_unique<AppState>();
        testing::PrepareState(*saved, rig.home);
        testing::ScriptedPrompt none;
        saved->fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(*saved, none, mode);
        return saved;
    }
};

// Runs the program's own event loop (which goes idle between events, as the program's does) until
// done holds or ms have passed.
bool LoopUntil(const std::function<bool()>& done, int ms = 5000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
        if (done()) loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void AddToHistory(MainRig& rig, const std::string& name) {
    rig.state.files.TestPath = (rig.home.Path() / "KZRDAT" / "Smith" / name).string();
    AddTestToHistory(rig.state, 1);
}

TEST(OrderlyEnd, TheHistoryIsOnTheDiskAsSoonAsItChanged) {
    MainRig rig;
    rig.StartTyped();
    Ending e(rig);
    // The loop goes idle: the list read at the start is the one on disk.
    ASSERT_TRUE(LoopUntil([&]() { return e.end->Keeper().Known(); }));
    const std::string before = rig.home.Read(kConfigFileName);
    LoopUntil([]() { return false; }, 50);
    EXPECT_EQ(before, rig.home.Read(kConfigFileName)) << "nothing written while nothing changes";

    // A command of the loop adds to the list (as an open or a save does).
    QTimer::singleShot(0, [&]() { AddToHistory(rig, "H-1021"); });
    EXPECT_TRUE(LoopUntil([&]() { return e.OnDisk().HistFile[0].find("H-1021") != std::string::npos; }));
    QTimer::singleShot(0, [&]() {
        AddToHistory(rig, "M-774");
        rig.state.history.HistSave[1] = 1;
    });
    EXPECT_TRUE(LoopUntil([&]() { return e.OnDisk().HistSave[1] == 1; }));
    EXPECT_NE(e.OnDisk().HistFile[0].find("M-774"), std::string::npos);
    EXPECT_FALSE(rig.home.Has(kShutdownMarkerName));
    EXPECT_FALSE(rig.window->Ended());
    EXPECT_TRUE(rig.prompt.Shown().empty());
}

TEST(OrderlyEnd, SigtermStoresTheTypedEntryAndEndsAsExitWithoutQuestions) {
    MainRig rig;
    rig.StartTyped();
    Ending e(rig);
    AddToHistory(rig, "H-1021");
    std::filesystem::remove(rig.home.File(kShutdownMarkerName));
    std::filesystem::remove(rig.home.File(kCurrentWorkFile));
    rig.ClickCell(1, 3);
    ASSERT_TRUE(rig.Text3()->isVisible());
    QTest::keyClicks(rig.Text3(), "2");  // typed, not yet entered
    ASSERT_EQ(0, ::raise(SIGTERM));
    ASSERT_TRUE(e.Finished());
    EXPECT_FALSE(e.nested);
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_TRUE(rig.home.Has(kShutdownMarkerName));
    EXPECT_EQ("2", e.Work()->test.Cell(0, 1, 2)) << "the typed entry is in the current work";
    EXPECT_NE(e.OnDisk().HistFile[0].find("H-1021"), std::string::npos);
    EXPECT_TRUE(rig.prompt.Shown().empty()) << "no question";
    // The window closes without the Exit questions now.
    rig.window->close();
    EXPECT_FALSE(rig.window->isVisible());
}

TEST(OrderlyEnd, SighupWhileABoxIsUpEndsFromInsideItsLoop) {
    MainRig rig;
    rig.StartTyped();
    Ending e(rig);
    std::filesystem::remove(rig.home.File(kShutdownMarkerName));
    // In the program's loop, a box's own loop (as every question's); the signal comes while it is up.
    QDialog box(rig.window.get());
    box.setModal(true);
    QTimer::singleShot(0, [&]() {
        QTimer::singleShot(50, []() { ::raise(SIGHUP); });
        QTimer::singleShot(5000, &box, &QDialog::reject);  // never left hanging
        box.exec();
    });
    LoopUntil([&]() { return e.finished > 0 && !box.isVisible(); });
    EXPECT_EQ(1, e.finished);
    EXPECT_TRUE(e.nested) << "the process ends at once, nothing of the box's caller goes on";
    EXPECT_TRUE(rig.home.Has(kShutdownMarkerName));
    EXPECT_TRUE(rig.home.Has(kCurrentWorkFile));
}

TEST(OrderlyEnd, NothingIsWrittenBeforeTheStartUpHasReadTheSettings) {
    MainRig rig;  // still behind the splash
    Ending e(rig);
    rig.home.Write(kConfigFileName, "the last run's settings\r\n");
    ::raise(SIGTERM);
    ASSERT_TRUE(e.Finished());
    EXPECT_EQ("the last run's settings\r\n", rig.home.Read(kConfigFileName));
    EXPECT_FALSE(rig.home.Has(kShutdownMarkerName));
    EXPECT_FALSE(rig.home.Has(kCurrentWorkFile));
}

TEST(OrderlyEnd, TheDesktopSessionKeepsTheDataThenEndsWithoutQuestions) {
    MainRig rig;
    rig.StartTyped();
    Ending e(rig);
    AddToHistory(rig, "H-1021");
    std::filesystem::remove(rig.home.File(kShutdownMarkerName));
    std::filesystem::remove(rig.home.File(kCurrentWorkFile));
    rig.ClickCell(1, 3);
    QTest::keyClicks(rig.Text3(), "2");
    // Asked to keep the data: written, and the program goes on (the user may cancel the logout).
    e.end->CommitData();
    EXPECT_TRUE(rig.home.Has(kCurrentWorkFile));
    EXPECT_EQ("2", e.Work()->test.Cell(0, 1, 2));
    EXPECT_NE(e.OnDisk().HistFile[0].find("H-1021"), std::string::npos);
    EXPECT_FALSE(rig.home.Has(kShutdownMarkerName));
    EXPECT_FALSE(rig.window->Ended());
    EXPECT_EQ(0, e.finished);
    // Told to quit: the end without questions, the windows not asked to close.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    EXPECT_EQ(1, e.finished);
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_TRUE(rig.home.Has(kShutdownMarkerName));
    EXPECT_TRUE(rig.prompt.Shown().empty());
}

TEST(OrderlyEnd, ALoopEndedFromOutsideStillWritesTheEndsFiles) {
    MainRig rig;
    rig.StartTyped();
    Ending e(rig);
    std::filesystem::remove(rig.home.File(kShutdownMarkerName));
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_TRUE(rig.home.Has(kShutdownMarkerName));
    EXPECT_EQ(0, e.finished) << "the loop is ending already";
    EXPECT_TRUE(rig.prompt.Shown().empty());
}

}  // namespace
}  // namespace corvanta
