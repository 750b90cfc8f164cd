// The current work is written soon after every change made in the main window (a grid entry, the
// leakage, a row command, the comments), without waiting for the next refresh: a crash then loses
// nothing the user typed. Entries that come fast are written together, the last one always.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen_wiring.h"
#include "library/ui/Rtrvfile.h"
#include "library/ui/frmHistory.h"
#include "mainwin/cell_edit.h"
#include "mainwin/ui/frmEdit.h"
#include "mainwin/ui/main_rig.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_summary.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::CR;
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

template <class Screen>
Screen* OnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible()) return s;
    return nullptr;
}

void ClickRow(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(1, found.size()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    testing::Settle();
}

// A test opened while another is open is the current work at once, before anything else happens:
// a crash reloads the test the user opened (as it is), never the test open before, nor the edits
// the user declined to keep when the new one was opened.
TEST(WorkSave, ATestOpenedIsTheCurrentWorkAtOnce) {
    enum class Road { OpenDialogDecliningTheEdits, OpenDialog, History };
    for (Road road : {Road::OpenDialogDecliningTheEdits, Road::OpenDialog, Road::History}) {
        SCOPED_TRACE(static_cast<int>(road));
        MainRig rig;
        for (int& shown : rig.state.config.TipShown) shown = 1;
        std::filesystem::create_directories(rig.home.File("KZRDAT/Smith"));
        std::filesystem::copy_file(testing::ScratchHome::FixturePath("test_8cyl_30pt.vxq"),
                                   rig.home.File("KZRDAT/Smith/V8-0042"));
        rig.StartWith("mainwin_4cyl.vxq");
        for (int& shown : rig.state.config.TipShown) shown = 1;
        std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);
        const std::string first_path = rig.state.files.TestPath;
        const std::string v8_value = [&]() {
            AppState v8;
            testing::PrepareState(v8, rig.home);
            v8.fileio.FileKind = kFileTest;
            v8.fileio.WorkFile = "Smith\\V8-0042";
            testing::ScriptedPrompt quiet;
            int mode = kOpenGiven;
            OpenSpecFile(v8, quiet, mode);
            return v8.test.Cell(0, 3, 3);
        }();
        ASSERT_FALSE(v8_value.empty());

        rig.state.test.TestChanged = 0;  // the reloaded test, as it was saved
        if (road == Road::OpenDialogDecliningTheEdits) {
            // An edit, kept in the current work as it is typed.
            rig.ClickCell(3, 4);
            rig.Type("26.25");
            ASSERT_TRUE(WorkFileShows(rig, [](const AppState& s) { return s.test.Cell(0, 3, 3) == "26.25"; }));
            ASSERT_EQ(1, rig.state.test.TestChanged);
            ASSERT_TRUE(rig.Find<QLabel>("Label3")->text().contains("Pressure measured"))
                << "the help line speaks of the typed cell";
        }
        if (road == Road::History) {
            // The test in the history, then the first test open again, unchanged.
            std::string path = JoinPath(JoinPath(rig.state.prefs.DataPath, "KZRDAT"), "Smith\\V8-0042");
            const std::string kept_path = rig.state.files.TestPath;
            rig.state.files.TestPath = path;
            AddTestToHistory(rig.state, 1);
            rig.state.files.TestPath = kept_path;
            AddTestToHistory(rig.state, 1);
            rig.state.HistForGraph = 0;
            wiring->show_history();
            testing::Settle();
            frmHistory* history = OnScreen<frmHistory>();
            ASSERT_NE(nullptr, history);
            rig.prompt.ExpectMessage(CR("Open this file ?\n\n     " + DisplayPath(path)), "Open Test ?",
                                     Buttons::YesNo, Answer::Yes);
            Grid* grid = history->Grid1();
            emit grid->MouseDown(1, 0, 100.0, 400.0);
            grid->SetRow(2);
            grid->SetCol(1);
            emit grid->Click();
        } else {
            rig.window->RunCommand("mnuFilLoad");
            testing::Settle();
            Rtrvfile* d = OnScreen<Rtrvfile>();
            ASSERT_NE(nullptr, d);
            ClickRow(d->List1(), "Smith");
            ClickRow(d->List2(), "V8-0042");
            if (road == Road::OpenDialogDecliningTheEdits)
                rig.prompt.ExpectMessage(
                    CR("Save your changes to " + rig.state.files.TestTitle + " ?\n\nChanges you have made to " +
                       rig.state.files.TestTitle +
                       " since you Opened it will be lost unless you save them now by clicking on Yes."),
                    "Update Current File before Opening New Test", Buttons::YesNoCancel, Answer::No);
            QTest::mouseClick(d->Command(1), Qt::LeftButton);
        }
        // Straight after the open (a crash now): the current-work file holds the opened test.
        QApplication::processEvents();
        EXPECT_TRUE(rig.prompt.AllShown());
        ASSERT_EQ("V8-0042", rig.state.files.TestTitle);
        const std::unique_ptr<AppState> work = CurrentWork(rig);
        ASSERT_NE(nullptr, work);
        EXPECT_EQ("V8-0042", work->files.TestTitle);
        EXPECT_FALSE(SamePathText(first_path, work->files.TestPath));
        EXPECT_EQ(v8_value, work->test.Cell(0, 3, 3)) << "the opened test as it is, no declined edit";
        EXPECT_EQ(rig.state.test.NumPoints, work->test.NumPoints);
        EXPECT_EQ(QString(kGridHelp), rig.Find<QLabel>("Label3")->text()) << "no help of the old test's cell";
        if (QWidget* history = OnScreen<frmHistory>()) history->close();
        testing::Settle();
    }
}

}  // namespace
}  // namespace corvanta
