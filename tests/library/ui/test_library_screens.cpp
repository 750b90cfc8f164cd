// The history, New Test, filter and file search screens on the off-screen display, driven through
// their widgets.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "library/library_test_support.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/ui/frmSeek.h"
#include "model/file_util.h"
#include "model/test_summary.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::Settle;

// Drives the screens through their own widgets and checks what they leave in the app state and on
// disk. Questions go to the scripted prompt, so a test names the expected boxes before the step
// that raises them. Screens opened with ShowScreen delete themselves when done; tests hold them by
// QPointer and call Settle before checking that they are gone.
class LibraryScreens : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        main = std::make_unique<QWidget>();
        main->setObjectName("frmMain");
        main->resize(1000, 800);
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        stack.Activate(main.get());
    }
    void TearDown() override {
        // Pointers are collected before anything is deleted, and a QPointer turns null if its
        // screen goes along with another one. This also clears up screens left behind by a test
        // that stopped at a failed assertion.
        std::vector<QPointer<QWidget>> screens;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmHistory*>(w) || qobject_cast<frmNewTest*>(w)) screens.emplace_back(w);
        for (const QPointer<QWidget>& w : screens) delete w.data();
        main.reset();
    }
    // Gives the full path of a library entry: "Smith/Second" becomes DataPath, then KZRDAT, then
    // Smith/Second. Tests compare such paths with SamePathText, which does not depend on one exact
    // spelling.
    std::string Lib(const std::string& rest) const { return JoinPath(JoinPath(app.prefs.DataPath, "KZRDAT"), rest); }
    void Load(const std::string& work_file) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        // On failure this returns from the helper only; the calling test continues without
        // TestLoaded having been set here.
        ASSERT_EQ(app.fileio.OpenFailed, 0);
        app.TestLoaded = 1;
    }
    // The stack is declared first and so destroyed last, after the main window registered with it.
    ScreenStack stack;
    std::unique_ptr<QWidget> main;
    testing::FixedClock clock;
};

TEST_F(LibraryScreens, HistoryShowsTheListAndReopensAnEntry) {
    fs::copy_file(testing::Fixture("test_1cyl_english.vxq"), Home("KZRDAT/Smith/Second"));
    Load("Smith\\Second");
    // The order of the two additions decides the rows below: the log lists the latest first, so
    // H-1021 lands in row 1 and Second in row 2.
    AddTestToHistory(app, 1);
    Load("Smith\\H-1021");
    AddTestToHistory(app, 1);
    int finished = 0;
    HistoryHooks h;
    h.file.FinishHistoryOpen = [&finished]() { ++finished; };
    QPointer<frmHistory> screen = new frmHistory(app, prompt, clock, stack, h, main.get());
    screen->ShowScreen();
    Settle();
    Grid* grid = screen->Grid1();
    // Row 0 holds the headings, which leaves 25 rows for entries; the grid has this size even with
    // only two entries in the log.
    EXPECT_EQ(grid->Rows(), 26);
    EXPECT_EQ(grid->TextMatrix(0, 0), "Test File and Path");
    // The paths as they are on disk.
    EXPECT_EQ(grid->TextMatrix(1, 0), "/Smith/H-1021");
    EXPECT_EQ(grid->TextMatrix(2, 0), "/Smith/Second");
    EXPECT_TRUE(screen->Label1()->text().startsWith("Click on Test Title (1st Column) to Open that test."));
    EXPECT_TRUE(screen->Menu("mnuBack")->isVisible());
    EXPECT_FALSE(screen->Menu("mnuGraphTheseTests")->isVisible());

    // A click on the first column of the second row: the question, then the open; the screen goes.
    prompt.ExpectMessage(CR("Open this file ?\n\n     " + DisplayPath(Lib("Smith/Second"))), "Open Test ?",
                         Buttons::YesNo, Answer::Yes);
    // A click is played in its natural order: the press with its position, the current cell, then
    // Click. The press at x = 100 lies in the first column while the current cell is set to column
    // 1, and the file is still opened. Row 2 picks Second, the file named in the question.
    emit grid->MouseDown(1, 0, 100.0, 400.0);  // inside the first column
    grid->SetRow(2);
    grid->SetCol(1);
    emit grid->Click();
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(SamePathText(app.files.TestPath, Lib("Smith/Second")));
    EXPECT_TRUE(screen.isNull());  // deleted once the handler had returned
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(LibraryScreens, GraphPickingModeChoosesTheTestsToGraph) {
    Load("Smith\\H-1021");
    AddTestToHistory(app, 1);
    QPointer<frmHistory> screen = new frmHistory(app, prompt, clock, stack, HistoryHooks{}, main.get());
    // Set after the constructor but before ShowScreen, so the menus checked below must follow the
    // mode as it stands when the screen is shown, not when it is built.
    app.HistForGraph = 1;
    screen->ShowScreen();
    Settle();
    EXPECT_TRUE(screen->Menu("mnuGraphTheseTests")->isVisible());
    EXPECT_FALSE(screen->Menu("mnuBack")->isVisible());
    // Picking the tests finishes the screen: it switches on the multi-test graph, records that the
    // choice came from the history, and then deletes itself.
    screen->Menu("mnuGraphTheseTests")->trigger();
    Settle();
    EXPECT_EQ(app.config.MultiTestGraph, 1);
    EXPECT_EQ(app.graphscreen.HistoryPicked, 1) << "the graph names every marked test it leaves out";
    EXPECT_TRUE(screen.isNull());
}

TEST_F(LibraryScreens, NewTestStartsFromTheScreen) {
    fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
    Load("Smith\\H-1021");
    app.StartingNewTest = 1;
    app.prefs.PrefValues[15] = 1;
    int started = 0;
    NewTestHooks h;
    h.Started = [&started]() { ++started; };
    QPointer<frmNewTest> screen = new frmNewTest(app, prompt, clock, stack, h, main.get());
    screen->ShowScreen();
    Settle();
    // The suggested name is the current test's name with its number raised by one, H-1021 giving
    // H-1022, and the category stays that of the loaded test.
    EXPECT_EQ(screen->SpecData0()->text(), "H-1022");
    EXPECT_EQ(screen->cmbSpecData0()->currentText(), "Smith");
    EXPECT_TRUE(screen->Check1(kKeepHead)->isChecked());
    EXPECT_FALSE(screen->Check1(kKeepHeadDetails)->isChecked());
    EXPECT_FALSE(screen->Label2(0)->text().isEmpty());
    // Unticking Flow Bench ticks it again with the note, once per activation.
    prompt.ExpectMessageAnyTitle(
        "You must keep the current Master Bench Specs.  If you do not believe these correctly match your bench, "
        "click on See Specs.  Once in the Bench Specs menu, change the settings and save them as your new Master "
        "Bench Specs.",
        Buttons::OK, Answer::OK);
    screen->Check1(0)->click();
    // Only one message was announced to the prompt, so the first click uses it up and the second
    // must restore the tick without a word.
    screen->Check1(0)->click();
    EXPECT_TRUE(screen->Check1(0)->isChecked());
    screen->Label4()->setText("Dale");
    // Starting writes the new test's file, makes it the current test, clears StartingNewTest and
    // calls the Started hook once. The screen's deletion is complete only after Settle.
    screen->mnuStartNewTest();
    Settle();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(SamePathText(app.files.TestPath, Lib("Smith/H-1022")));
    EXPECT_TRUE(fs::exists(ToFsPath(Lib("Smith/H-1022"))));
    EXPECT_EQ(app.StartingNewTest, 0);
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(LibraryScreens, NewTestCancelReloadsAndAFailedWriteChangesNothing) {
    fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
    Load("Smith\\H-1021");
    app.StartingNewTest = 1;
    app.prefs.PrefValues[15] = 1;
    QPointer<frmNewTest> screen = new frmNewTest(app, prompt, clock, stack, NewTestHooks{}, main.get());
    screen->ShowScreen();
    Settle();
    // The snapshot is taken once the screen is up, so that anything opening it does to the current
    // test is not mistaken for an effect of the failed save.
    const SpecTable before = app.test.SpecValue;
    const std::string path = app.files.TestPath;
    screen->Label4()->setText("Dale");
    // A category folder that cannot be written (the write into it fails): the first save fails
    // and nothing of the current test changes.
    testing::RecordingPrompt quiet;
    {
        QPointer<frmNewTest> other = new frmNewTest(app, quiet, clock, stack, NewTestHooks{}, main.get());
        other->Label4()->setText("Dale");
        // The fault starts after the second screen is built, so only the save meets it, and it
        // ends with this block, before Cancel runs on the first screen.
        ScopedWriteFault fault(WriteFault::Open);
        other->mnuStartNewTest();
        EXPECT_FALSE(other.isNull());  // the screen stays for another try
        delete other.data();
    }
    // One box reports the failure. The checks after it cover the three things a half-done start
    // could leave behind: a changed path, changed specs or a new file.
    ASSERT_EQ(quiet.boxes.size(), 1u);
    EXPECT_EQ(app.files.TestPath, path);
    EXPECT_EQ(app.test.SpecValue, before);
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/H-1022")));
    // Cancel brings back the current work written when the screen opened.
    app.test.Spec(kSecHead, 1) = "9.99";
    screen->mnuCancel();
    Settle();
    EXPECT_EQ(app.test.Spec(kSecHead, 1), "2.020");
    EXPECT_TRUE(screen.isNull());
}

// Found by the monkey (under the address sanitizer): another screen took over while Cancel reloaded
// the current work (its read lets events run), and the screen was deleted under Cancel, which then
// called its refresh hook from the freed screen. The screen now goes when Cancel is over.
TEST_F(LibraryScreens, NewTestCancelFinishesWhenAnotherScreenTakesOverDuringTheReload) {
    fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
    Load("Smith\\H-1021");
    app.StartingNewTest = 1;
    app.prefs.PrefValues[15] = 1;
    // Stands in for the other screen that takes over; it needs only a name and a place on the
    // stack.
    QWidget other;
    other.setObjectName("frmBench");
    stack.Register(&other, []() {}, []() {});
    QPointer<frmNewTest> screen;
    bool alive_after_takeover = false;
    bool hidden_after_takeover = false;
    int started = 0;
    NewTestHooks h;
    // Runs events in the middle of the reload. The zero timer lets the other screen take over
    // inside this nested loop, and the loop then runs on until 100 ms have passed. A deleteLater
    // made during the takeover would be carried out here, so the two flags show whether the screen
    // was merely hidden or really deleted under Cancel.
    std::function<void()> meanwhile = [&]() {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&]() {
            other.show();
            stack.Activate(&other);
        });
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        alive_after_takeover = !screen.isNull();
        hidden_after_takeover = screen && !screen->isVisible();
    };
    h.file.ShowTestComments = [&](const std::string&) {
        // The function is moved out and the variable emptied before the call, so the takeover
        // happens once even if the hook is called again, also from within the nested loop.
        if (auto m = std::exchange(meanwhile, nullptr)) m();
    };
    // Cancel calls this hook too, not just a successful start, which is why it serves here to show
    // that Cancel ran to its end.
    h.Started = [&]() { ++started; };
    screen = new frmNewTest(app, prompt, clock, stack, h, main.get());
    screen->ShowScreen();
    Settle();
    // This value exists only in memory; finding 2.020 again afterwards proves that the file was
    // really read back.
    app.test.Spec(kSecHead, 1) = "9.99";
    screen->mnuCancel();
    EXPECT_TRUE(alive_after_takeover);
    EXPECT_TRUE(hidden_after_takeover);
    EXPECT_EQ(started, 1);  // the main window is refreshed all the same
    EXPECT_EQ(app.test.Spec(kSecHead, 1), "2.020");
    Settle();
    // Deletion is put off, not dropped: the screen outlives the takeover and Cancel, and is gone
    // once the pending events have run.
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(app.StartingNewTest, 0);
}

TEST_F(LibraryScreens, FilterReopensWithItsRows) {
    {
        frmFilter f(app, prompt, clock, main.get());
        f.cmbSpecData(0)->setCurrentIndex(kFilterDateField);
        // In Qt, setCurrentIndex does not emit activated, and setText does not emit
        // editingFinished. The test sends these signals itself, as a user's choice or finished
        // entry would.
        emit f.cmbSpecData(0)->activated(kFilterDateField);
        // The comparison is chosen through the signal alone. Index 4 is "Is Between", as the
        // reopened dialog shows, and it brings up the second value box.
        emit f.cmbSpecData(1)->activated(4);
        f.SpecData(2)->setText("01/31/99");
        emit f.SpecData(2)->editingFinished();
        f.SpecData(3)->setText("12/31/98");
        emit f.SpecData(3)->editingFinished();
        // The dialog is never shown, so isVisible() would be false for all its widgets;
        // isVisibleTo tells whether this box would appear along with the dialog.
        EXPECT_TRUE(f.SpecData(3)->isVisibleTo(&f));
        EXPECT_FALSE(f.Check1(1)->isEnabled());
        f.Command1(0)->click();
        EXPECT_EQ(app.library.FilterOn, 1);
        EXPECT_EQ(app.library.FilterDlgDone, 1);
    }
    // The two values are stored as one text joined by " + ", in the order they were entered: the
    // later date stays first. The reopened dialog splits the text back into its two boxes.
    EXPECT_EQ(app.filter.FilterText[0], "01/31/99 + 12/31/98");
    frmFilter again(app, prompt, clock, main.get());
    EXPECT_EQ(again.cmbSpecData(0)->currentText(), "Test Date");
    EXPECT_EQ(again.cmbSpecData(1)->currentText(), "Is Between");
    EXPECT_EQ(again.SpecData(2)->text(), "01/31/99");
    EXPECT_EQ(again.SpecData(3)->text(), "12/31/98");
    // Button 1 switches the filter off, whereas button 0 above applied it.
    again.Command1(1)->click();
    EXPECT_EQ(app.library.FilterOn, 0);
}

TEST_F(LibraryScreens, SeekRunsOffTheWindowsThreadAndReturnsOneHit) {
    testing::TempFolder tree;
    // Each of the 300 passes makes three nested folders, 900 in all. With the root that is 901,
    // the count Label5 must show at the end, so the walk covers the whole tree and does not stop
    // at the hit in d7/x.
    for (int i = 0; i < 300; ++i) fs::create_directories(tree.path() / ("d" + std::to_string(i)) / "x" / "y");
    testing::WriteBytes(tree.path() / "d7/x/Iexplore.exe", "x");
    // The screen writes its result back into this variable. The name is in capitals and the file
    // on disk is not, so the match must ignore case, and the returned path has the spelling found
    // on disk.
    std::string seek = "IEXPLORE.EXE";
    frmSeek screen(seek, prompt, main.get(), {tree.path().string()});
    int ticks = 0;
    QTimer gui;
    QObject::connect(&gui, &QTimer::timeout, [&ticks]() { ++ticks; });
    gui.start(1);
    screen.Command1(0)->click();
    EXPECT_TRUE(screen.Running());
    QElapsedTimer waited;
    waited.start();
    // Events have to be processed here for the 1 ms timer to tick and for the end of the search to
    // reach the window. The ten-second limit turns a search that never ends into a failed check
    // instead of a hang.
    while (screen.Running() && waited.elapsed() < 10000) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(screen.Running());
    EXPECT_GT(ticks, 0);  // the window's timers ran while the walk went on
    EXPECT_EQ(seek, (tree.path() / "d7/x/Iexplore.exe").string());
    // A single hit is taken without asking: the dialog accepts by itself, with the full path in
    // seek.
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(screen.Label5()->text(), " 901");
}

TEST_F(LibraryScreens, SeekNotFoundStaysAndCancelReturnsNothing) {
    testing::TempFolder tree;
    testing::WriteBytes(tree.path() / "Iexplore.exe", "x");  // no *.vxq beside it: not taken for this name
    std::string seek = "KZConFig.VXQ";
    frmSeek screen(seek, prompt, main.get(), {tree.path().string()});
    // Announced before the search starts, because the box comes up while the loop below is still
    // processing events. Its text names the searched root in place of a drive.
    prompt.ExpectMessageAnyTitle(CR("This file was not found on the " + tree.path().string() +
                                    " Drive.  Possible reasons include:\n\n    -  You do not own the correct version "
                                    "of this\n       Vehicle Program.\n\n    -  This program is on a different disk "
                                    "drive."),
                                 Buttons::OK, Answer::OK);
    screen.Command1(0)->click();
    QElapsedTimer waited;
    waited.start();
    while (screen.Running() && waited.elapsed() < 10000) QApplication::processEvents();
    EXPECT_EQ(screen.List1()->count(), 0);
    // A search without a hit leaves the name as it was, so the user can try again; only the Cancel
    // below empties it, which tells the caller that nothing was chosen.
    EXPECT_EQ(seek, "KZConFig.VXQ");
    screen.Command1(1)->click();  // nothing runs: Cancel
    EXPECT_EQ(seek, "");
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
