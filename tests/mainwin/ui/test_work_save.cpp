// The current work is written soon after every change made in the main window (a grid entry, the
// leakage, a row command, the comments), without waiting for the next refresh: a crash then loses
// nothing the user typed. Entries that come fast are written together, the last one always.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainwin/ui/frmEdit.h"
#include "mainwin/ui/main_rig.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"

namespace corvanta {
namespace {

using testing::MainRig;

// The test as the current-work file holds it now; nothing when there is no such file.
std::unique_ptr<AppState> CurrentWork(const MainRig& rig) {
    if (!rig.home.Has(kCurrentWorkFile)) return nullptr;
    auto saved = std::make_unique<AppState>();
    testing::PrepareState(*saved, rig.home);
    testing::ScriptedPrompt quiet;
    saved->fileio.FileKind = kFileTest;
    int mode = kOpenCurrentWork;
    OpenSpecFile(*saved, quiet, mode);
    if (saved->fileio.OpenFailed == 1) return nullptr;
    return saved;
}

// Waits (the machine may be loaded: up to 10 s) until the current-work file satisfies the check.
bool WorkFileShows(const MainRig& rig, const std::function<bool(const AppState&)>& check) {
    return QTest::qWaitFor(
        [&]() {
            const std::unique_ptr<AppState> saved = CurrentWork(rig);
            return saved && check(*saved);
        },
        10000);
}

TEST(WorkSave, AGridEntryIsWrittenWithoutARefresh) {
    MainRig rig;
    rig.StartTyped();
    std::filesystem::remove(rig.home.File(kCurrentWorkFile));
    const int refreshes = rig.window->Main().RefreshCount;

    rig.ClickCell(1, 3);
    rig.Type("2");  // the range of point 1
    EXPECT_TRUE(WorkFileShows(rig, [](const AppState& s) { return s.test.Cell(0, 1, 2) == "2"; }))
        << "the entry is in the current-work file";
    EXPECT_EQ(refreshes, rig.window->Main().RefreshCount) << "no refresh (and no saving notice) was needed";
    EXPECT_EQ(0, rig.state.AutoSavePending) << "the next refresh has nothing left to write";

    // Entries typed one after the other: the last one always reaches the file.
    rig.Type("28");
    rig.Type("50");
    rig.Type(".125");  // the lift of point 2
    EXPECT_TRUE(WorkFileShows(rig, [](const AppState& s) {
        return s.test.Cell(0, 1, 3) == "28" && s.test.Cell(0, 1, 4) == "50" && s.test.Cell(0, 2, 0) == ".125";
    }));
    // The leakage box, too.
    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    leak->setFocus();
    QApplication::processEvents();
    leak->selectAll();
    QTest::keyClicks(leak, "2.5");
    QTest::keyClick(leak, Qt::Key_Return);
    EXPECT_TRUE(WorkFileShows(rig, [](const AppState& s) { return s.test.PortLeak[0] == "2.5"; }));
    EXPECT_TRUE(rig.prompt.AllShown());
}

TEST(WorkSave, RowCommandsAndCommentsAreWritten) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    TestTables& t = rig.state.test;
    const std::string row5 = t.Cell(0, 5, 4);
    std::filesystem::remove(rig.home.File(kCurrentWorkFile));

    rig.ClickPointNumber(4);
    frmEdit* popup = rig.window->EditPopup();
    ASSERT_NE(nullptr, popup);
    QTest::mouseClick(popup->Command1(1), Qt::LeftButton);  // Delete Row
    QApplication::processEvents();
    EXPECT_TRUE(WorkFileShows(rig, [&](const AppState& s) { return s.test.Cell(0, 4, 4) == row5; }));

    auto* box = rig.Find<QPlainTextEdit>("Text2");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " new seats");
    EXPECT_TRUE(WorkFileShows(rig, [](const AppState& s) { return s.test.TestComments.find(" new seats") != std::string::npos; }));
    EXPECT_TRUE(rig.prompt.AllShown());
}

// A write that fails is reported once, not at every entry; the entries go on, and the refresh
// still has the work to write.
TEST(WorkSave, AFailingWriteIsReportedOnce) {
    MainRig rig;
    rig.StartTyped();
    // A folder in the place of the current-work file: it cannot be replaced.
    const std::filesystem::path target = rig.home.File(kCurrentWorkFile);
    std::filesystem::remove(target);
    std::filesystem::create_directories(target / "blocked");
    const WriteResult refused = WriteFileAtomic(target, "x");
    ASSERT_FALSE(refused);
    rig.prompt.ExpectMessage(SaveFailedText(JoinPath(rig.home.Path().string(), kCurrentWorkFile), false, false,
                                            refused.error),
                             kAppTitle, Buttons::OK, Answer::OK);
    rig.ClickCell(1, 3);
    rig.Type("2");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return rig.prompt.AllShown() && !rig.window->WorkSaveWaiting(); }, 10000));
    rig.Type("28");
    rig.Type("50");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !rig.window->WorkSaveWaiting(); }, 10000));
    EXPECT_EQ(1u, rig.prompt.Shown().size()) << "no second box";
    EXPECT_EQ("50", rig.state.test.Cell(0, 1, 4));
    EXPECT_EQ(1, rig.state.AutoSavePending) << "the refresh tries again";
}

}  // namespace
}  // namespace corvanta
