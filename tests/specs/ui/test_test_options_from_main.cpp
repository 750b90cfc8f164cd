// The Test Options screen opened from the main window's menu; closing it brings the main window
// back, whose grid then shows the lift points of the new settings.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "mainwin/ui/frmMain.h"
#include "mainwin/ui/main_rig.h"
#include "model/open_file.h"
#include "model/names.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/test_options.h"
#include "specs/ui/frmTestOptions.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::Settle;

frmTestOptions* OpenScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmTestOptions*>(w); s && s->isVisible()) return s;
    return nullptr;
}

TEST(TestOptionsFromMainWindow, OpensFromTheMenuAndTheGridShowsTheNewLifts) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    AppState state;
    state.paths.install = CORVANTA_DATA_DIR;
    state.paths.home = home.path().toStdString();
    InitSpecMenuTables(state.test);
    state.TestLoaded = 1;
    state.test.NumPoints = 10;
    state.test.PortCnt = 2;
    state.test.Spec(kSecHead, 1) = "2.02";
    state.test.Spec(kSecHead, 11) = "1.6";
    state.test.Spec(kSecHead, 20) = "0";
    state.test.Spec(kSecTestOptions, 2) = "10";
    state.test.Spec(kSecTestOptions, 6) = "1";  // flows typed: no bench needed for this test
    state.test.Spec(kSecTestOptions, 17) = "0";  // no zero-lift point
    // A new test: no lift settings yet, so the main screen has no lifts to show.
    state.LiftMsgShown = 1;

    testing::ScriptedPrompt prompt;
    testing::FixedClock clock;
    testing::InstantDelay delay(&clock);
    ScreenStack stack;
    frmMain main(state, prompt, clock, delay, stack);
    main.Main().StartupDone = 1;  // the start-up block (configuration, notices) is not under test
    main.SetCommand("mnuTestOptions", [&]() { OpenTestOptions(state, prompt, stack); });
    main.show();
    main.EnableAfterSplash();
    Settle();
    ASSERT_EQ(&main, stack.Active());
    ASSERT_NE(nullptr, main.Grid1());
    EXPECT_EQ("", main.Grid1()->TextMatrix(1, 1));

    main.RunCommand("mnuTestOptions");
    Settle();
    QPointer<frmTestOptions> screen = OpenScreen();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.data(), stack.Active());
    // Captions and limits from help3.txt.
    EXPECT_EQ("Number of Rows of Data", screen->SpecName(2)->text());
    EXPECT_FLOAT_EQ(30.001f, screen->Limits().SpecMax[2]);
    EXPECT_FLOAT_EQ(2.0f, screen->Limits().SpecMax[16]);

    QLineEdit* step = screen->SpecData(15);
    step->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClicks(step, ".1");
    QTest::keyClick(step, Qt::Key_Return);
    Settle();
    QLineEdit* max = screen->SpecData(16);
    ASSERT_EQ(max, QApplication::focusWidget());
    QTest::keyClicks(max, ".7");
    QTest::keyClick(max, Qt::Key_Return);
    Settle();
    EXPECT_EQ(" .100, .200, .300, .... .700", screen->Label1(0)->text());

    QTest::keyClick(screen->cmbSpecData(17), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ(".1", state.test.Spec(kSecTestOptions, 15));
    EXPECT_EQ(".7", state.test.Spec(kSecTestOptions, 16));
    EXPECT_EQ(&main, stack.Active());
    const char* lifts[] = {".100", ".200", ".300", ".400", ".500", ".600", ".700"};
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(lifts[row - 1], main.Grid1()->TextMatrix(row, 1).toStdString()) << row;
    EXPECT_EQ("", main.Grid1()->TextMatrix(8, 1).toStdString());
}

// "Enter CFM Directly" chosen, the screen closed and File > Save given at once: the file read back
// holds the leakages the tables hold, and the test is left unchanged. (The shop-day monkey met a Save
// that came before the main window's refresh, which then took the leakages off the tables alone:
// the file kept the old ones and nothing asked to save them.)
TEST(TestOptionsFromMainWindow, TypedFlowsChosenThenSavedBeforeTheRefreshAreSavedWithoutLeakages) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    AppState& state = rig.state;
    const std::filesystem::path folder = rig.home.Path() / "KZRDAT" / "Customer";
    std::filesystem::create_directories(folder);
    state.files.TestPath = (folder / "Inline 4 street").string();
    std::string parent;
    SplitPath(parent, state.files.TestPath, state.files.TestTitle, state.files.TestCategory);
    state.test.Spec(kSecTestOptions, 6) = "0";
    state.test.PortLeak[0] = "1.4";
    state.test.PortLeak[1] = "1.0";
    rig.window->SetCommand("mnuTestOptions", [&]() { OpenTestOptions(state, rig.boxes, rig.stack); });
    rig.window->RunCommand("mnuFilSave");
    Settle();
    ASSERT_TRUE(std::filesystem::exists(state.files.TestPath));
    ASSERT_EQ(0, state.test.TestChanged);

    rig.window->RunCommand("mnuTestOptions");
    Settle();
    QPointer<frmTestOptions> screen = OpenScreen();
    ASSERT_FALSE(screen.isNull());
    QComboBox* cfm = screen->cmbSpecData(6);
    cfm->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClick(cfm, Qt::Key_Down);
    Settle();
    ASSERT_EQ(1, cfm->currentIndex()) << "Enter CFM Directly";
    QAction* back = nullptr;
    for (QAction* a : screen->menuBar()->actions())
        if (a->text().trimmed() == "Back (ok)") back = a;
    ASSERT_NE(nullptr, back);
    // The screen closes, and the Save comes before the main window's refresh has run.
    back->trigger();
    rig.window->RunCommand("mnuFilSave");
    Settle();
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("1", state.test.Spec(kSecTestOptions, 6));

    AppState again;
    testing::PrepareState(again, rig.home);
    testing::ScriptedPrompt quiet;
    again.fileio.FileKind = kFileTest;
    again.fileio.UseWinDialog = 1;
    FileHooks pick;
    const std::string path = state.files.TestPath;
    pick.SystemFileDialog = [path](const SystemDialogRequest&) -> std::optional<std::string> { return path; };
    int mode = kOpenDialog;
    OpenSpecFile(again, quiet, mode, pick);
    ASSERT_EQ(0, again.fileio.OpenFailed);
    for (int p = 0; p < state.test.PortCnt; ++p)
        EXPECT_EQ(again.test.PortLeak[p], state.test.PortLeak[p]) << "port " << p;
    EXPECT_EQ("0", again.test.PortLeak[0]);
    EXPECT_EQ(0, state.test.TestChanged) << "the Save wrote the test as the tables hold it";
}

// Found trying the program out: with a leakage on the port, choosing "Enter CFM Directly" raised
// every flow on the main screen by the leakage (the typed flow is the stored one, which holds the
// leakage), and choosing "Calculate from Data Entries" again left the leakage at 0 and every flow as
// much too high. Neither switch changes a flow shown; the way back gives the port its leakage.
TEST(TestOptionsFromMainWindow, SwitchingToTypedFlowsAndBackChangesNoFlowShown) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    AppState& state = rig.state;
    ASSERT_EQ("0", state.test.Spec(kSecTestOptions, 6));
    rig.window->SetCommand("mnuTestOptions", [&]() { OpenTestOptions(state, rig.boxes, rig.stack); });
    QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
    leak->setFocus();
    QApplication::processEvents();
    leak->selectAll();
    QTest::keyClicks(leak, "1.45");  // a leakage finer than the flows are shown
    QTest::keyClick(leak, Qt::Key_Return);
    ASSERT_EQ("1.45", state.test.PortLeak[0]);
    const int rows = state.test.NumPoints;
    std::vector<std::string> shown;
    for (int r = 1; r <= rows; ++r) shown.push_back(rig.Cell(r, 8));
    ASSERT_FALSE(shown[0].empty());

    auto choose = [&](int index) {
        rig.window->RunCommand("mnuTestOptions");
        Settle();
        QPointer<frmTestOptions> screen = OpenScreen();
        ASSERT_FALSE(screen.isNull());
        QComboBox* cfm = screen->cmbSpecData(6);
        cfm->setFocus(Qt::MouseFocusReason);
        Settle();
        QTest::keyClick(cfm, index == 1 ? Qt::Key_Down : Qt::Key_Up);
        Settle();
        ASSERT_EQ(index, cfm->currentIndex());
        QAction* back = nullptr;
        for (QAction* a : screen->menuBar()->actions())
            if (a->text().trimmed() == "Back (ok)") back = a;
        ASSERT_NE(nullptr, back);
        back->trigger();
        Settle();
        EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    };
    auto flows_shown = [&]() {
        std::vector<std::string> now;
        for (int r = 1; r <= rows; ++r) now.push_back(rig.Cell(r, 8));
        return now;
    };

    state.test.TestChanged = 0;
    choose(kCfmEnteredDirectly);
    EXPECT_EQ("1", state.test.Spec(kSecTestOptions, 6));
    EXPECT_EQ("0", state.test.PortLeak[0]);
    EXPECT_FALSE(leak->isVisible());
    EXPECT_EQ(shown, flows_shown());
    EXPECT_EQ(1, state.test.TestChanged);

    rig.prompt.ExpectMessageAnyTitle(
        testing::CR("You have selected to calculate CFM from Data Entries, which was previously set to Enter CFM "
                    "Directly.  This change will erase all current CFM entries, as there will be no Range, Pressure, "
                    "etc Data Entries to calculate CFM from.\n\nDo you still want to return to the Main Screen, "
                    "erase any current CFM entries, and Close this menu anyway?"),
        Buttons::YesNo, Answer::Yes);
    choose(0);
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ("0", state.test.Spec(kSecTestOptions, 6));
    EXPECT_EQ("1.45", state.test.PortLeak[0]);
    EXPECT_TRUE(leak->isVisible());
    EXPECT_EQ(QString("1.45"), leak->text());
    EXPECT_EQ(shown, flows_shown());
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// Another test opened while the screen stays up (the Open dialog and the history log are windows of
// their own): the screen must not write the options it showed for the first test over the test now
// open when it closes, nor a value typed for the first test. (The shop-day
// monkey met a New Test's blank test pressures written into an example opened meanwhile; the flows
// of the example then read back as ".0".)
struct AnotherTestRoad {
    const char* name;
    bool typed_before;  // a test pressure typed (and not stored) before the other test was opened
};

class TestOptionsAnotherTestOpened : public ::testing::TestWithParam<AnotherTestRoad> {};

TEST_P(TestOptionsAnotherTestOpened, TheScreenClosesWithTheOptionsOfTheTestNowOpen) {
    const AnotherTestRoad road = GetParam();
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    AppState& state = rig.state;
    const std::string first_pressure = state.test.Spec(kSecTestOptions, 0);
    ASSERT_NE("", first_pressure);

    // The other test: the same test with other test pressures, in a file of its own.
    const std::filesystem::path folder = rig.home.Path() / "KZRDAT" / "Customer";
    std::filesystem::create_directories(folder);
    const std::string other_path = (folder / "Other test").string();
    {
        TestTables other = state.test;
        other.Spec(kSecTestOptions, 0) = "10";
        other.Spec(kSecTestOptions, 1) = "12";
        CurrentFiles files = state.files;
        files.TestPath = other_path;
        std::ofstream out(other_path, std::ios::binary);
        out << BuildTestFile(other, state.corr, files);
    }

    rig.window->SetCommand("mnuTestOptions", [&]() { OpenTestOptions(state, rig.boxes, rig.stack); });
    rig.window->RunCommand("mnuTestOptions");
    Settle();
    QPointer<frmTestOptions> screen = OpenScreen();
    ASSERT_FALSE(screen.isNull());
    ASSERT_EQ(ToQt(first_pressure), screen->SpecData(0)->text());
    if (road.typed_before) {
        QLineEdit* intake = screen->SpecData(0);
        intake->setFocus(Qt::MouseFocusReason);
        Settle();
        intake->selectAll();
        QTest::keyClicks(intake, "15");
        Settle();
        ASSERT_EQ("15", intake->text().toStdString());
    }

    // The other test is opened (as the Open dialog does) while the screen stays where it is.
    state.fileio.FileKind = kFileTest;
    state.fileio.UseWinDialog = 1;
    state.fileio.OpenFailed = 0;
    FileHooks pick;
    pick.SystemFileDialog = [other_path](const SystemDialogRequest&) -> std::optional<std::string> {
        return other_path;
    };
    int mode = kOpenDialog;
    state.test.TestChanged = 0;
    OpenSpecFile(state, rig.prompt, mode, pick);
    ASSERT_EQ(0, state.fileio.OpenFailed);
    ASSERT_EQ("10", state.test.Spec(kSecTestOptions, 0));
    rig.window->RefreshCaption();
    rig.window->DrawTabs();
    rig.window->CurrentTestReplaced();
    Settle();

    ASSERT_FALSE(screen.isNull());
    screen->close();
    Settle();
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("10", state.test.Spec(kSecTestOptions, 0)) << "the intake test pressure of the test open";
    EXPECT_EQ("12", state.test.Spec(kSecTestOptions, 1)) << "the exhaust test pressure of the test open";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TestOptionsAnotherTestOpened,
    ::testing::Values(AnotherTestRoad{"NothingTyped", false}, AnotherTestRoad{"ATestPressureTypedBefore", true}),
    [](const ::testing::TestParamInfo<AnotherTestRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvanta
