/*
 * Drives the main window and the splash screen through real Qt widgets, with the prompts, clock,
 * waits and home folder replaced by test doubles. A test builds a Rig, which shows a disabled
 * window; most then call StartWith, which loads a fixture by way of the crash question. After that
 * the test clicks, types, runs commands or changes the state and calls DrawTabs, and compares
 * widgets, state and home files. An expected message has to be scripted before the action that
 * raises it. The autosave tests hook into the wait of the save, so that input arrives while
 * DrawTabs is still running.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/main_commands.h"
#include "mainwin/startup.h"
#include "mainwin/ui/SplashForm.h"
#include "mainwin/ui/frmAbout.h"
#include "mainwin/ui/frmMain.h"
#include "mainwin/ui/main_widgets.h"
#include "mainwin/mainwin_fixture.h"
#include "model/config_files.h"
#include "model/open_file.h"
#include "platform/grid.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"

// Readable QStrings in failure messages.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace corvanta {
namespace {

using testing::InstantDelay;
using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::TickingClock;


// The removable volumes the program sees, for as long as it lives.
class RemovableEnv {
public:
    // The 1 makes setenv replace a value that is already there. The destructor removes the
    // variable instead of restoring it, so two of these must not overlap in one test.
    explicit RemovableEnv(const std::string& folders) { ::setenv(kRemovableEnv, folders.c_str(), 1); }
    ~RemovableEnv() { ::unsetenv(kRemovableEnv); }
};

// The main window in a program home of its own.
struct Rig {
    // The window is handed the state, prompt, clock, delay and stack, so these are declared before
    // it and outlive it. The home comes first and is destroyed last.
    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    TickingClock clock;
    InstantDelay delay;
    ScreenStack stack;
    std::unique_ptr<frmMain> window;

    // PrepareState runs before the window is built, because the constructor of the window already
    // works with the state: the section tables are there without any activation. The size is set
    // before the window is shown.
    explicit Rig(int width = 1280, int height = 900) {
        testing::PrepareState(state, home);
        window = std::make_unique<frmMain>(state, prompt, clock, delay, stack);
        window->resize(width, height);
        // As at the program's start: the window waits disabled until the splash has gone.
        window->setEnabled(false);
        window->show();
        // Delivers the pending show and resize events, so a test starts from a window that has
        // been laid out.
        QApplication::processEvents();
    }
    ~Rig() {
        // Destroys the window while the objects it was given still exist, even if the members are
        // put in another order later.
        window.reset();
    }

    // Settings files as a previous run left them, with the preferences given.
    void WriteSettings(bool metric = false, int floppy = 0) {
        // Builds the files from a fresh AppState, so the state of the rig stays untouched. The
        // values reach it when start-up reads the files: PrefValues[18] is 1 for metric, and
        // PrefValues[12] is the removable volume counted from 0.
        AppState previous;
        previous.prefs.PrefValues[18] = metric ? 1 : 0;
        previous.prefs.PrefValues[12] = floppy;
        home.Write(kConfigFileName, BuildConfigFile(previous));
        home.Write(kPrefFileName, BuildPrefsFile(previous.prefs, ""));
    }
    // The first activation after a crash with this test in the current-work file: reloaded.
    void StartWith(const std::string& fixture, bool metric = false) {
        // The order matters: the files and the scripted answer must be in place before Activate,
        // which reads the files and asks at once. No shutdown marker is written, and that together
        // with the current-work file leads to the crash question. A failed ASSERT here leaves just
        // this helper, so the calling test still goes on.
        WriteSettings(metric);
        home.PutCurrentWork(fixture);
        prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
        Activate();
        ASSERT_EQ(1, state.TestLoaded);
    }
    // Does what the end of the splash does: the window is enabled and its start-up runs.
    void Activate() { window->EnableAfterSplash(); }

    template <class T>
    T* Find(const char* name) const {
        // Looks through the whole widget tree by object name. A missing widget is reported with
        // its name, but null is still returned, since ASSERT cannot be used in a function that
        // returns a value; callers that keep the pointer check it themselves.
        T* w = window->findChild<T*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    // Indexed labels carry their index in the object name, as in "Label1(3)". The temporary byte
    // array lives until the full expression ends, so the pointer stays valid while Find uses it.
    QLabel* Tab(int i) const { return Find<QLabel>(QString("Label1(%1)").arg(i).toUtf8().constData()); }
    QLabel* Summary(int i) const { return Find<QLabel>(QString("Label2(%1)").arg(i).toUtf8().constData()); }
    Grid* Grid1() const { return window->Grid1(); }
    // The selection of a tab shows in the colour of its text, which is read here from the palette.
    QColor TabColor(int i) const { return Tab(i)->palette().color(QPalette::WindowText); }
};

TEST(frmMainWindow, IsTheMultipleDocumentWindowWithItsCaption) {
    // No activation here: the caption, the MDI area and the section tables have to be ready from
    // construction. Without a title the brackets hold just their two spaces.
    Rig rig;
    EXPECT_EQ("frmMain", rig.window->objectName());
    ASSERT_NE(nullptr, rig.window->Mdi());
    EXPECT_EQ(QString(" Corvanta v3.0   Vestrel   [  ]"), rig.window->windowTitle());
    EXPECT_EQ(30, rig.state.test.SectionStart[kSecHead]) << "the section tables are built when the window loads";
    // RefreshCaption builds the caption again from the title in the state, so the title has to be
    // set first.
    rig.state.files.TestTitle = "SBC 23 deg";
    rig.window->RefreshCaption();
    EXPECT_EQ(QString(" Corvanta v3.0   Vestrel   [ SBC 23 deg ]"), rig.window->windowTitle());
}

TEST(frmMainWindow, FirstStartInAnEmptyHomeThenExitWritesTheSettings) {
    // The home gets neither settings nor a current-work file, so no test is reloaded and no
    // message is scripted for the start.
    Rig rig;
    rig.Activate();  // quiet: the delivered first-start settings are copied in
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(1, rig.window->Main().StartupDone);

    // The "no test" screen.
    EXPECT_FALSE(rig.Find<QFrame>("Frame3D2")->isVisible());
    EXPECT_FALSE(rig.Find<QFrame>("Frame3D3")->isVisible());
    EXPECT_TRUE(rig.Find<QLabel>("Label8")->isVisible());
    EXPECT_EQ(QString("Click on 'File' in the upper left corner, then select 'New' to start a new test, or one of the "
                      "'Open' options to open a previous test."),
              rig.Find<QLabel>("Label8")->text());
    EXPECT_TRUE(rig.Find<QLabel>("Label9")->text().startsWith("Note:  If starting a New Test,"));
    EXPECT_FALSE(rig.Tab(0)->isVisible());

    // Menus without a test.
    EXPECT_FALSE(rig.window->Action("mnuReports")->isEnabled());
    EXPECT_FALSE(rig.window->Action("mnuFilSave")->isEnabled());
    EXPECT_TRUE(rig.window->Action("mnuFilExit")->isEnabled());
    EXPECT_TRUE(rig.window->Action("mnuAbout")->isEnabled());
    // This item is hidden, not merely disabled: it appears when the bench section of the test asks
    // for it, and there is no test here.
    EXPECT_FALSE(rig.window->Action("mnuFlowCom")->isVisible());

    // Another activation does not run the start-up again.
    rig.window->StartUpOnActivate();
    EXPECT_TRUE(rig.prompt.AllShown());

    // The spy must be connected before the command runs, since the signal is sent during the exit.
    QSignalSpy ended(rig.window.get(), &frmMain::ProgramEnded);
    // With no test loaded the exit asks this one question. A loaded test brings a second one about
    // saving changes.
    rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
    rig.window->RunCommand("mnuFilExit");
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_EQ(1, ended.count());
    EXPECT_TRUE(rig.home.Has(kConfigFileName));
    EXPECT_TRUE(rig.home.Has(kCurrentWorkFile));
    // The marker tells the next start that this run ended properly. A current-work file found
    // without it brings the crash question.
    EXPECT_EQ("Shutdown OK\r\n", rig.home.Read(kShutdownMarkerName));
    EXPECT_FALSE(rig.window->isVisible());
}

TEST(frmMainWindow, CrashReloadShowsTheTestsTabsGridAndSummary) {
    Rig rig;
    // Four cylinders give eight tabs: even indexes are intake ports and odd ones exhaust ports.
    rig.StartWith("mainwin_4cyl.vxq");
    EXPECT_EQ(QString(" Corvanta v3.0   Vestrel   [ Inline 4 street ]"), rig.window->windowTitle());
    EXPECT_TRUE(rig.Find<QFrame>("Frame3D3")->isVisible());
    EXPECT_FALSE(rig.Find<QLabel>("Label8")->isVisible());

    const char* captions[] = {"Int #1", "Exh #1", "Int #2", "Exh #2", "Int #3", "Exh #3", "Int #4", "Exh #4"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(rig.Tab(i)->isVisible()) << i;
        EXPECT_EQ(QString(captions[i]), rig.Tab(i)->text());
    }
    // The tab label exists but is hidden; tabs are not created to fit the test.
    EXPECT_FALSE(rig.Tab(8)->isVisible());
    // Intake tabs are blue and exhaust tabs red, and the selected one takes the light shade. Port
    // 0 is selected after the load, so tab 0 is light blue while tab 2 keeps the plain blue.
    EXPECT_EQ(QBColor(kLightBlue), rig.TabColor(0));
    EXPECT_EQ(QBColor(kRed), rig.TabColor(1));
    EXPECT_EQ(QBColor(kBlue), rig.TabColor(2));

    Grid* grid = rig.Grid1();
    // One heading row and ten test points, so the last point is row 10.
    EXPECT_EQ(11, grid->Rows());
    EXPECT_EQ(22, grid->Cols());
    EXPECT_EQ("Point", grid->TextMatrix(0, 0));
    EXPECT_EQ("Lift \"", grid->TextMatrix(0, 1));
    EXPECT_EQ("CFM", grid->TextMatrix(0, 8));
    // Widths are in twips. A column that is not used keeps its number and gets width 1, as column
    // 10 does here, so the numbers of the other columns never shift.
    EXPECT_EQ(550, grid->ColWidth(1));
    EXPECT_EQ(500, grid->ColWidth(7)) << "the lower thermometer of the orifice bench";
    EXPECT_EQ(1, grid->ColWidth(10));
    EXPECT_EQ(450, grid->RowHeight(0));
    EXPECT_EQ("1", grid->TextMatrix(1, 0));
    // Cell takes the port, the point and the field. The point is the grid row, but the field is
    // one less than the grid column, because column 0 shows the point number: field 0 of point 1
    // stands at row 1, column 1.
    EXPECT_EQ(ToQt(rig.state.test.Cell(0, 1, 0)), grid->TextMatrix(1, 1));
    EXPECT_FALSE(grid->TextMatrix(10, 8).isEmpty());
    EXPECT_EQ(1, grid->Row());
    EXPECT_EQ(1, grid->Col());

    EXPECT_EQ(QString("1  1.380\" Valve"), rig.Summary(0)->text());
    EXPECT_EQ(QString("9:10 am  11/14/2026"), rig.Summary(1)->text());
    EXPECT_EQ(QString("28\" Test Pres."), rig.Summary(4)->text());
    EXPECT_EQ(QString("J. Marsh"), rig.Summary(5)->text());
    EXPECT_TRUE(rig.Summary(3)->isVisible());
    EXPECT_EQ(QString("1.2"), rig.Find<QLineEdit>("SpecData(3)")->text());
    EXPECT_TRUE(rig.Find<QPlainTextEdit>("Text2")->toPlainText().startsWith("Baseline flow test"));
    EXPECT_TRUE(rig.Find<QLabel>("Label10(5)")->isVisible());
    EXPECT_EQ(QString("SuperFlow 110 Orifices"), rig.Find<QLabel>("Label10(5)")->text());
}

TEST(frmMainWindow, TheReadingsScreenArrangesTheOrificeIndicatorForItsPointsRange) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");  // an SF 110: the orifice indicator is shown
    // Called through the ReadingsHost interface, the view of the main window that a readings
    // screen works with.
    ReadingsHost& host = *rig.window;
    host.ArrangeTestScreenForRange(5);
    QLabel* caption = rig.Find<QLabel>("Label10(5)");
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(QString("SuperFlow 110 Orifices\nFor Range 5"), caption->text());
    // Range 0 stands for no range: the second line goes away and the plain caption comes back, so
    // nothing of range 5 is left over.
    host.ArrangeTestScreenForRange(0);
    EXPECT_EQ(QString("SuperFlow 110 Orifices"), caption->text());
}

TEST(frmMainWindow, ReportMenuFollowsTheStartUpReloadAtOnce) {
    Rig rig;
    // The empty handler makes the command available, since a command whose screen has no handler
    // stays disabled. It is set before the start, so the check below depends on the reload alone.
    rig.window->SetCommand("mnuReports", []() {});
    rig.StartWith("mainwin_4cyl.vxq");
    EXPECT_TRUE(rig.window->Action("mnuReports")->isEnabled()) << "the reloaded test can be reported at once";
    rig.window->StartUpOnActivate();
    EXPECT_TRUE(rig.window->Action("mnuReports")->isEnabled());
}

TEST(frmMainWindow, TabClicksAndF8F9SwitchPorts) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // Port 3 is odd and therefore an exhaust port: IntExh becomes 1, its tab light red, and tab 0
    // falls back to plain blue. The grid now shows the cells of port 3.
    QTest::mouseClick(rig.Tab(3), Qt::LeftButton);
    EXPECT_EQ(3, rig.state.test.CurPort);
    EXPECT_EQ(1, rig.state.test.IntExh);
    EXPECT_EQ(QBColor(kLightRed), rig.TabColor(3));
    EXPECT_EQ(QBColor(kBlue), rig.TabColor(0));
    EXPECT_EQ(ToQt(rig.state.test.Cell(3, 2, 0)), rig.Grid1()->TextMatrix(2, 1));

    // Key shortcuts need an active window, so the test waits for the activation before it sends
    // any key.
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    // From port 3, F9 goes to 4, an intake port, and two F8 go back over 3 to 2. IntExh has to
    // follow the port at each step.
    QTest::keyClick(rig.window.get(), Qt::Key_F9);
    EXPECT_EQ(4, rig.state.test.CurPort);
    EXPECT_EQ(0, rig.state.test.IntExh);
    QTest::keyClick(rig.window.get(), Qt::Key_F8);
    QTest::keyClick(rig.window.get(), Qt::Key_F8);
    EXPECT_EQ(2, rig.state.test.CurPort);
    EXPECT_EQ(QBColor(kLightBlue), rig.TabColor(2));

    // F9 on the last port and F8 on the first keep the port.
    QTest::mouseClick(rig.Tab(7), Qt::LeftButton);
    QTest::keyClick(rig.window.get(), Qt::Key_F9);
    EXPECT_EQ(7, rig.state.test.CurPort);
    QTest::mouseClick(rig.Tab(0), Qt::LeftButton);
    QTest::keyClick(rig.window.get(), Qt::Key_F8);
    EXPECT_EQ(0, rig.state.test.CurPort);
    // A refused step must leave no request in PortStep, because DrawTabs acts on a request it
    // finds there.
    EXPECT_EQ(0, rig.window->Main().PortStep);
}

// What one fixture must show. There are two tabs for each cylinder, so two cylinders give tabs =
// 4; first and last are the captions of tab 0 and of tab tabs - 1. The unit system comes from the
// preferences, through the metric flag.
struct FixtureCase {
    const char* file;
    bool metric;
    int tabs;
    const char* first;
    const char* last;
    const char* lift_title;
    const char* flow_title;
    std::vector<int> shown;  // grid columns wider than one twip on the first intake port
};

// Empty on purpose: it ties the test body to the table of cases below.
class frmMainFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(frmMainFixtures, CaptionsAndColumnWidthsInBothUnitSystems) {
    const FixtureCase& c = GetParam();
    Rig rig;
    rig.StartWith(c.file, c.metric);
    EXPECT_EQ(c.metric ? 1 : 0, rig.state.prefs.PrefValues[18]);
    // Runs over all kMaxTabs labels, so a tab left visible beyond the ports of the test is caught
    // as well.
    for (int i = 0; i < kMaxTabs; ++i) EXPECT_EQ(i < c.tabs, rig.Tab(i)->isVisible()) << i;
    EXPECT_EQ(QString(c.first), rig.Tab(0)->text());
    EXPECT_EQ(QString(c.last), rig.Tab(c.tabs - 1)->text());
    Grid* grid = rig.Grid1();
    EXPECT_EQ(QString(c.lift_title), grid->TextMatrix(0, 1));
    EXPECT_EQ(QString(c.flow_title), grid->TextMatrix(0, 8));
    std::vector<int> shown;
    for (int col = 0; col < grid->Cols(); ++col) {
        // The two limits leave a gap on purpose: a width from 11 to 14 would count as shown here
        // and as hidden in the next check, and fail. Grid column 0 is not a column of the table
        // view, so grid column 10 is view column 9, and column 0 itself must be wide.
        if (grid->ColWidth(col) > 10) shown.push_back(col);
        EXPECT_EQ(grid->ColWidth(col) < 15, col > 0 && grid->isColumnHidden(col - 1)) << col;
    }
    EXPECT_EQ(c.shown, shown);
    // LastShownColumn must agree with the widths: 12 for the two-cylinder tests and 8 for the
    // others. The list of a case may not be empty, as back() needs an element.
    EXPECT_EQ(c.shown.back(), rig.window->Main().LastShownColumn);
}

std::string FixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
    // Test names may hold letters, digits and underscores but no dot, so the name is cut at the
    // first one: "mainwin_2cyl.vxq" becomes "mainwin_2cyl".
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

// Each fixture comes in both unit systems: the titles change from inches and CFM to millimetres
// and LPS, while the set of columns stays the same. The columns differ by test: 7 appears for the
// four-cylinder tests, and 10 to 12 for the two-cylinder ones. With sixteen tabs the captions
// shrink to "I 1" and "E 8".
INSTANTIATE_TEST_SUITE_P(
    Fixtures, frmMainFixtures,
    ::testing::Values(
        FixtureCase{"mainwin_2cyl.vxq", false, 4, "Int #1", "Exh #2", "Lift \"", "CFM", {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12}},
        FixtureCase{"mainwin_2cyl_m.vxq", true, 4, "Int #1", "Exh #2", "Lift mm", "LPS", {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12}},
        FixtureCase{"mainwin_4cyl.vxq", false, 8, "Int #1", "Exh #4", "Lift \"", "CFM", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        FixtureCase{"mainwin_4cyl_m.vxq", true, 8, "Int #1", "Exh #4", "Lift mm", "LPS", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        FixtureCase{"mainwin_8cyl.vxq", false, 16, "I 1", "E 8", "Lift \"", "CFM", {0, 1, 2, 3, 4, 5, 6, 8}},
        FixtureCase{"mainwin_8cyl_m.vxq", true, 16, "I 1", "E 8", "Lift mm", "LPS", {0, 1, 2, 3, 4, 5, 6, 8}}),
    FixtureName);

TEST(frmMainWindow, ArrangementFollowsTheWindowWidth) {
    struct Case {
        int width;
        int frame_twips;
        int grid_twips;
    };
    // The grid is no fixed share of the frame. From width 1280 to 1100 the frame loses 3750 twips
    // and the grid 2245; from 1100 to 900 the frame loses 3350 but the grid just 500.
    for (const Case& c : {Case{1280, 18650, 10200}, Case{1100, 14900, 7955}, Case{900, 11550, 7455}, Case{760, 9135, 5055}}) {
        // A new rig for each width, so the window has its size before the test is loaded and
        // nothing of the previous layout remains.
        Rig rig(c.width, 700);
        rig.StartWith("mainwin_2cyl.vxq");
        EXPECT_EQ(TwipsToPixels(c.frame_twips), rig.Find<QFrame>("Frame3D3")->width()) << c.width;
        EXPECT_EQ(TwipsToPixels(c.grid_twips), rig.Grid1()->width()) << c.width;
    }
}

TEST(frmMainWindow, CloseAnsweredCancelKeepsTheProgramRunning) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // The questions come in this order: first whether to quit, then whether to save. Cancel at the
    // second one still stops the whole exit.
    rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
    rig.prompt.ExpectMessage("Do you want to save your changes to Inline 4 street", "Save Changes ?",
                             Buttons::YesNoCancel, Answer::Cancel);
    // close() returns false when the window refuses the close event, which is how the cancel
    // reaches Qt.
    EXPECT_FALSE(rig.window->close());
    EXPECT_TRUE(rig.window->isVisible());
    EXPECT_FALSE(rig.window->Ended());
    EXPECT_EQ(1, rig.window->Main().CancelExit);
    // The marker may not be written before the last question is answered; with it a later crash
    // would pass for a proper exit.
    EXPECT_FALSE(rig.home.Has(kShutdownMarkerName));
}

TEST(frmMainWindow, ExitCopiesTheCommentsBoxIntoTheTest) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // The box separates lines with a bare \n while the test keeps \r\n, so the exit has to convert
    // the text as it copies it.
    rig.Find<QPlainTextEdit>("Text2")->setPlainText("Ported by RT\nsecond line");
    rig.prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, Answer::Yes);
    rig.prompt.ExpectMessage("Do you want to save your changes to Inline 4 street", "Save Changes ?",
                             Buttons::YesNoCancel, Answer::No);
    // Answering No leaves the changes out of the test's own file, yet the current-work file is
    // written and holds the new comments.
    EXPECT_TRUE(rig.window->mnuFilExit_Click());
    EXPECT_EQ("Ported by RT\r\nsecond line", rig.state.test.TestComments);
    EXPECT_NE(std::string::npos, rig.home.Read(kCurrentWorkFile).find("Ported by RT\r\nsecond line"));
}

TEST(frmMainWindow, ACommandGivenDuringTheAutosaveRunsOnceTheSaveIsDone) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // F5 pressed while the autosave waits: the readings must not open inside the save (which closes
    // any readings screen before it writes).
    std::vector<bool> saving_when_run;
    rig.window->SetCommand("mnuFlowCom", [&]() {
        saving_when_run.push_back(rig.Find<QLabel>("SavingNotice")->isVisible());
    });
    // This action has no handler of its own: it became available with the handler of mnuFlowCom,
    // and it runs that one.
    ASSERT_TRUE(rig.window->Action("mnuMoveToFlowCom")->isEnabled());
    // The hook runs while the program waits, in the middle of DrawTabs. The visible notice shows
    // that the wait belongs to the save, and the command given then has to be held back.
    rig.delay.during = [&]() {
        if (rig.Find<QLabel>("SavingNotice")->isVisible()) rig.window->RunCommand("mnuMoveToFlowCom");
    };
    // A changed test together with a pending autosave makes the next DrawTabs save and wait.
    rig.state.test.Cell(0, 4, 3) = "27.5";
    rig.state.test.TestChanged = 1;
    rig.state.AutoSavePending = 1;
    rig.window->DrawTabs();
    // Cleared before events are processed, so a later wait cannot give the command a second time.
    rig.delay.during = nullptr;
    EXPECT_TRUE(saving_when_run.empty()) << "the command ran inside the refresh that saved";
    // The held command runs from the event loop. Several passes leave room for an event that is
    // queued while another is handled.
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    ASSERT_EQ(1u, saving_when_run.size()) << "the command runs once the save is done";
    EXPECT_FALSE(saving_when_run[0]);
}

// Found by the monkey: the Head label of the side panel clicked while the autosave of the window's
// refresh waited opened the Head screen inside that refresh; it was shown but never filled from the
// test, and the fill that came with the next opening took what the user had typed into it since.
// Every label that opens a screen waits for the save as the menu commands do.
TEST(frmMainWindow, ALabelClickedDuringTheAutosaveOpensItsScreenOnceTheSaveIsDone) {
    struct Case {
        const char* label;
        const char* opens;  // what it opens: a command, or a calculation dialog by its number
    };
    const Case cases[] = {{"Label2(0)", "mnuHead"}, {"Label2(2)", "mnuTestOptions"}, {"Label2(4)", "mnuTestOptions"},
                          {"Label2(1)", "calc 15"}, {"Label2(3)", "calc 4"},         {"Label2(5)", "calc 16"},
                          {"Label5(1)", "calc 16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        rig.StartWith("mainwin_4cyl.vxq");
        std::vector<std::string> opened;
        // The suffix marks a screen that opened too early. One comparison at the end thus checks
        // what opened, how often, and whether the save was over.
        auto note = [&](const std::string& what) {
            opened.push_back(what + (rig.Find<QLabel>("SavingNotice")->isVisible() ? " inside the save" : ""));
        };
        rig.window->SetCommand("mnuHead", [&]() { note("mnuHead"); });
        rig.window->SetCommand("mnuTestOptions", [&]() { note("mnuTestOptions"); });
        rig.window->SetCalcMenuOpener([&](int type) { note("calc " + std::to_string(type)); });
        auto* label = rig.Find<QLabel>(c.label);
        ASSERT_NE(nullptr, label);
        // Shown whatever the fixture decides for this label, so the click has a visible target.
        label->show();
        bool clicked = false;
        rig.delay.during = [&]() {
            // The hook may be called more than once. The click is made a single time, and not
            // before the saving notice is up.
            if (clicked || !rig.Find<QLabel>("SavingNotice")->isVisible()) return;
            clicked = true;
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        };
        rig.state.test.Cell(0, 4, 3) = "27.5";
        rig.state.test.TestChanged = 1;
        rig.state.AutoSavePending = 1;
        rig.window->DrawTabs();
        rig.delay.during = nullptr;
        // Without this check the case would also pass if the refresh had never saved and the click
        // had come to nothing.
        ASSERT_TRUE(clicked) << "the refresh waited on its autosave";
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{c.opens}, opened);
    }
}

// Found by the monkey: a leakage typed and then a click on a label of the side panel (which takes no
// focus): the calculation dialog opened over the box, the typing was never stored, and the window's
// next refresh showed the old leakage. Each label stores what is being typed first, as a command does.
TEST(frmMainWindow, ALabelThatOpensAScreenStoresTheLeakageBeingTyped) {
    for (const char* name : {"Label2(0)", "Label2(1)", "Label2(2)", "Label2(3)", "Label2(4)", "Label2(5)", "Label5(1)"}) {
        SCOPED_TRACE(name);
        Rig rig;
        rig.StartWith("mainwin_4cyl.vxq");
        // This start value tells a screen that never opened from one that opened with the old
        // leakage.
        std::string leakage_when_opened = "(not opened)";
        // Reads the leakage at the moment the screen opens. Looking after the click would not show
        // whether the value was stored before or after the opening.
        auto note = [&]() { leakage_when_opened = rig.state.test.PortLeak[rig.state.test.CurPort]; };
        rig.window->SetCommand("mnuHead", note);
        rig.window->SetCommand("mnuTestOptions", note);
        rig.window->SetCalcMenuOpener([&](int) { note(); });
        QLineEdit* leak = rig.Find<QLineEdit>("SpecData(3)");
        ASSERT_NE(nullptr, leak);
        leak->setFocus(Qt::MouseFocusReason);
        // The typing has to replace the leakage of the fixture, 1.2; without the selection the
        // digits would be added to it.
        leak->selectAll();
        QTest::keyClicks(leak, "3.5");
        auto* label = rig.Find<QLabel>(name);
        ASSERT_NE(nullptr, label);
        label->show();
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ("3.5", leakage_when_opened);
    }
}

TEST(frmMainWindow, AWindowResizedWhileTheRefreshSavesIsLaidOutForItsNewSize) {
    // The window manager maximising the window while the first refresh saves (its wait lets events
    // run): the page is laid out for the new size, as in a window that had it from the start.
    Rig resized(1024, 420);
    resized.StartWith("mainwin_4cyl.vxq");
    // Resizes inside the wait of the save and delivers the resize event there, so the window gets
    // its new size while DrawTabs is still at work with the old one.
    resized.delay.during = [&]() {
        resized.window->resize(1024, 740);
        QApplication::processEvents();
    };
    resized.state.test.TestChanged = 1;
    resized.state.AutoSavePending = 1;
    resized.window->DrawTabs();
    resized.delay.during = nullptr;
    QApplication::processEvents();
    // The comparison below means something only if the window really took the new size.
    ASSERT_EQ(QSize(1024, 740), resized.window->size());

    // The reference: a window that had the final size before the test was loaded.
    Rig whole(1024, 740);
    whole.StartWith("mainwin_4cyl.vxq");
    for (const char* name : {"Picture2", "Grid1"}) {
        EXPECT_EQ(whole.Find<QWidget>(name)->geometry(), resized.Find<QWidget>(name)->geometry()) << name;
        // Two equally collapsed widgets would pass the comparison above, so a real height is asked
        // for too.
        EXPECT_GT(resized.Find<QWidget>(name)->height(), 100) << name;
    }
}

TEST(frmMainWindow, AutosavedChangesSurviveAProgramThatIsKilled) {
    std::filesystem::path home;
    {
        // The inner scope ends the first program before the second one starts; just the path of
        // its home is carried out.
        Rig rig;
        rig.StartWith("mainwin_4cyl.vxq");
        home = rig.home.Path();
        // A change of the test, then the main window's refresh: the autosave writes it.
        rig.state.test.Cell(0, 4, 3) = "27.5";
        rig.state.test.TestChanged = 1;
        rig.state.AutoSavePending = 1;
        rig.window->DrawTabs();
        EXPECT_FALSE(rig.Find<QLabel>("SavingNotice")->isVisible());
        // The waits add up to exactly one autosave wait, so the refresh saved once and nothing
        // else waited.
        EXPECT_DOUBLE_EQ(kAutoSaveWait, rig.delay.Total());
        // The program ends without its exit: nothing else is written.
        std::filesystem::copy(home, home.string() + "_copy", std::filesystem::copy_options::recursive);
    }
    // The second start gets a home of its own. overwrite_existing is needed because the new folder
    // may already hold files of the same names.
    ScratchHome next;
    std::filesystem::copy(home.string() + "_copy", next.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(home.string() + "_copy");
    // The first program never went through its exit, so the marker is missing and the crash
    // question will come.
    EXPECT_FALSE(next.Has(kShutdownMarkerName));

    AppState state;
    testing::PrepareState(state, next);
    ScriptedPrompt prompt;
    TickingClock clock;
    InstantDelay delay;
    ScreenStack stack;
    // Put together by hand: a Rig makes its own empty home and builds its window at once, while
    // here the copied files must be in place first.
    frmMain window(state, prompt, clock, delay, stack);
    window.resize(1280, 900);
    window.setEnabled(false);
    window.show();
    prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
    window.EnableAfterSplash();
    EXPECT_EQ(1, state.TestLoaded);
    EXPECT_EQ("27.5", state.test.Cell(0, 4, 3));
    // Field 3 of point 4 appears at row 4, column 4, as column 0 holds the point numbers.
    EXPECT_EQ(QString("27.5"), window.Grid1()->TextMatrix(4, 4));
}

TEST(frmMainWindow, CommandsOfLaterScreensAreDisabledUntilTheirScreenIsThere) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // These commands open screens that have to be registered first. They exist in the menus from
    // the start and stay disabled until a handler is set, even with a test loaded.
    for (const char* name : {"mnuNew", "mnuOpenHistory", "mnuFind", "mnuEdit", "mnuGraph",
                             "mnuTestOptions", "mnuHead", "mnuFlowBench", "mnuEngine", "mnuPreferences",
                             "mnuHelpHelp", "mnuWindowsCommands", "mnuReadme", "mnuUsersManual", "mnuWeb",
                             "mnuTestComPorts", "mnuMoveToFlowCom"}) {
        ASSERT_NE(nullptr, rig.window->Action(name)) << name;
        EXPECT_FALSE(rig.window->Action(name)->isEnabled()) << name;
    }
    // These need no registered screen; the window carries them out itself once a test is loaded.
    for (const char* name : {"mnuFilSave", "mnuSaveAs", "mnuFilLoad", "mnuOpenFloppy", "mnuSaveFloppy", "mnuFilExit",
                             "mnuPrint",
                             "mnuAbout", "mnuRestartHelpTips", "mnuMoveLowerPort", "mnuMoveHigherPort",
                             "mnuMoveToComments", "mnuImport", "mnuImportFlowPro"})
        EXPECT_TRUE(rig.window->Action(name)->isEnabled()) << name;

    // A screen that arrives makes its command and the summary captions that open it work.
    int test_options = 0;
    rig.window->SetCommand("mnuTestOptions", [&]() { ++test_options; });
    EXPECT_TRUE(rig.window->Action("mnuTestOptions")->isEnabled());
    // Two clicks on summary captions and one command reach the same handler, so the count below is
    // 3.
    QTest::mouseClick(rig.Summary(2), Qt::LeftButton);
    QTest::mouseClick(rig.Summary(4), Qt::LeftButton);
    rig.window->RunCommand("mnuTestOptions");
    EXPECT_EQ(3, test_options);

    std::vector<int> calc;
    // The opener gets the number of the calculation. The clicks on captions 1, 5 and 3 and on
    // Label5(1) give 15, 16, 4 and 16, so two labels share one dialog.
    rig.window->SetCalcMenuOpener([&](int type) { calc.push_back(type); });
    QTest::mouseClick(rig.Summary(1), Qt::LeftButton);
    QTest::mouseClick(rig.Summary(5), Qt::LeftButton);
    QTest::mouseClick(rig.Summary(3), Qt::LeftButton);
    QTest::mouseClick(rig.Find<QLabel>("Label5(1)"), Qt::LeftButton);
    EXPECT_EQ((std::vector<int>{15, 16, 4, 16}), calc);

    int new_test = 0;
    rig.window->SetNewTestScreen([&]() { ++new_test; });
    // An unchanged test keeps the New command from asking about saving; no such message is
    // scripted.
    rig.state.test.TestChanged = 0;
    rig.window->RunCommand("mnuNew");
    EXPECT_EQ(1, new_test);
    EXPECT_EQ(1, rig.state.StartingNewTest);
}

TEST(frmMainWindow, SaveToFloppyWritesACopyOnTheRemovableVolumeByItsMenuItem) {
    Rig rig;
    ScratchHome stick;
    // An ordinary scratch folder plays the removable volume. The variable is set before the start,
    // which already looks for the volumes.
    const RemovableEnv volumes(stick.Path().string());
    rig.StartWith("mainwin_4cyl.vxq");
    // Kept for comparison, since a save to another place must not make that place the home of the
    // test.
    const std::string own_path = rig.state.files.TestPath;
    QMenu* file = rig.window->findChild<QMenu*>("mnuFile");
    ASSERT_NE(nullptr, file);
    // The signal is sent by hand because no menu is opened on screen. The items are brought up to
    // date in answer to it.
    emit file->aboutToShow();  // the File menu opens: its items follow the test and the volumes
    QAction* save = rig.window->Action("mnuSaveFloppy");
    ASSERT_TRUE(save->isEnabled());
    // The volume is named by the last part of its path.
    EXPECT_EQ(QString::fromStdString("Save to Floppy/CD  (" + stick.Path().filename().string() + " Drive)"),
              save->text());
    save->trigger();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_TRUE(stick.Has(rig.state.files.TestTitle)) << "the copy is on the volume";
    EXPECT_EQ(own_path, rig.state.files.TestPath) << "the test keeps its own file";
    EXPECT_EQ(0, rig.state.fileio.FloppyMode) << "a Save right after goes to the test's own file";

    // Again: the copy there is replaced only on Yes.
    rig.prompt.ExpectMessage("This file already exists.  Do you want to replace it?", "File Already Exists",
                             Buttons::YesNoCancel, Answer::No);
    // The copy from the first save is still there, so the same command now asks before replacing
    // it.
    save->trigger();
    EXPECT_TRUE(rig.prompt.AllShown());
}

TEST(frmMainWindow, TheFloppyCommandsSayWhenNoRemovableDiskIsMounted) {
    Rig rig;
    // With "-" as the list the program finds no volume, as the "(no disk)" caption shows.
    const RemovableEnv none("-");
    rig.StartWith("mainwin_4cyl.vxq");
    EXPECT_EQ(QString("Open from Floppy/CD  (no disk)"), rig.window->Action("mnuOpenFloppy")->text());
    int dialogs = 0;
    // Counts the file dialogs and returns no file. The commands have to stop with their message
    // before they get this far.
    rig.window->Hooks().file.SystemFileDialog = [&](const SystemDialogRequest&) -> std::optional<std::string> {
        ++dialogs;
        return std::nullopt;
    };
    for (const char* command : {"mnuOpenFloppy", "mnuSaveFloppy"}) {
        rig.prompt.ExpectMessage(NoRemovableVolumeText(), "", Buttons::OK, Answer::OK);
        rig.window->Action(command)->trigger();
        EXPECT_TRUE(rig.prompt.AllShown()) << command;
    }
    EXPECT_EQ(0, dialogs) << "no dialog on a drive that is not there";
}

TEST(frmMainWindow, ElectronicsMenuAndFloppyCaptionsAtActivation) {
    Rig rig;
    // StartWith is not used here, because it writes the settings again with volume 0. Its steps
    // are repeated below with this choice kept.
    rig.WriteSettings(false, 2);  // drive C:, the third removable volume
    const RemovableEnv volumes("/media/walk/STICK:/media/walk/CARD:/media/walk/PORT_DATA");
    rig.home.PutCurrentWork("mainwin_4cyl.vxq");
    rig.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
    rig.Activate();
    EXPECT_EQ(QString("Open from Floppy/CD  (PORT_DATA Drive)"), rig.window->Action("mnuOpenFloppy")->text());
    EXPECT_EQ(QString("Save to Floppy/CD  (PORT_DATA Drive)"), rig.window->Action("mnuSaveFloppy")->text());
    // The chosen entry, index 2 of the three, is stored with a closing slash, ready for a file
    // name to be added.
    EXPECT_EQ("/media/walk/PORT_DATA/", rig.state.prefs.FloppyDrive);
    EXPECT_FALSE(rig.window->Action("mnuFlowCom")->isVisible());

    // This bench setting brings in the electronics items. They follow at the next activation, so
    // StartUpOnActivate is called again although the start-up itself is done.
    rig.state.test.Spec(kSecBench, 6) = "2";
    rig.window->StartUpOnActivate();
    EXPECT_TRUE(rig.window->Action("mnuFlowCom")->isVisible());
    EXPECT_TRUE(rig.window->Action("mnuDebugFlowCom")->isVisible());
    EXPECT_EQ(QString("Elctrncs(F5)"), rig.window->Action("mnuFlowCom")->text());
    EXPECT_FALSE(rig.window->Action("mnuFlowCom")->isEnabled()) << "the readings screen comes later";

    // The readings screen: its command also answers F5, and reopens after a port step made there.
    int readings = 0;
    rig.window->SetCommand("mnuFlowCom", [&]() { ++readings; });
    EXPECT_TRUE(rig.window->Action("mnuFlowCom")->isEnabled());
    // Traced through: this command makes readings 1. PortStep 1 then moves port 0 to port 1 and
    // opens the readings again, which makes 2. PortStep 2 leaves the count at 2.
    rig.window->RunCommand("mnuMoveToFlowCom");
    rig.window->Main().PortStep = 1;
    rig.window->DrawTabs();
    EXPECT_EQ(2, readings);
    EXPECT_EQ(1, rig.state.test.CurPort);
    rig.window->Main().PortStep = 2;
    rig.window->DrawTabs();
    EXPECT_EQ(2, readings) << "a step of the main window's own keys does not";

    rig.prompt.ExpectMessage("The next time you enter the FlowCom/Electronics screen, a log file will be written "
                             "called 'FlowComDebug.log'.",
                             "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuDebugFlowCom");
    EXPECT_EQ(2, rig.state.link.DebugLogState);
}

TEST(frmMainWindow, HelpLineShowsTheMouseOverTextsOfTheSummary) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    QLabel* help = rig.Find<QLabel>("Label3");
    // Set beforehand, so that the 0 found below is the work of the mouse-over.
    rig.window->Main().CellHelpShown = 1;
    QTest::mouseMove(rig.Summary(4), QPoint(5, 5));
    // The move is also sent straight to the label, so the test does not depend on the platform
    // really moving the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rig.Summary(4), &move);
    EXPECT_EQ(QString("Help:  Pressure on vertical manometer you are trying to set, \" water.  Record actual "
                      "pressure, which may be slightly different.  Program corrects CFM to this pressure.  Click "
                      "here to display the Test Specs to change it."),
              help->text());
    EXPECT_EQ(0, rig.window->Main().CellHelpShown);
    QMouseEvent over_leak(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rig.Find<QLabel>("Label5(0)"), &over_leak);
    EXPECT_TRUE(help->text().startsWith("Help:  Click here to change the Leakage CFM entered."));
}

TEST(frmMainWindow, MessageOnlyCommands) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // A value other than 0 stands for a tip already shown; the restart has to clear it.
    rig.state.config.TipShown[5] = 2;
    rig.prompt.ExpectMessage("Info Tips will start being displayed again.", "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuRestartHelpTips");
    EXPECT_EQ(0, rig.state.config.TipShown[5]);

    // The text is compared but not the title.
    rig.prompt.ExpectMessageAnyTitle(
        testing::CR("Unfortunately, this Main Screen can NOT be printed directly.  (Several other screens in this "
                    "program can.)\n\nHowever, if you press the <Print Screen> button on your keyboard, you can "
                    "'capture' this image.  Then you can go to some Windows graphics program like Paint, MS Publisher, "
                    "MS Word, etc. and paste this image into a 'Picture' or 'Graphics' box.  Then from that program you "
                    "can print this image."),
        Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuPrint");
}

TEST(frmMainWindow, AboutBoxClosesBackToTheMainWindowWhichRefreshes) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    // The start has refreshed the window already, so the count is compared with this value and not
    // with 0.
    const int refreshes = rig.window->Main().RefreshCount;
    rig.window->RunCommand("mnuAbout");
    // The window system's news of the box taking the focus arrives before the user clicks.
    QApplication::processEvents();
    frmAbout* about = rig.window->findChild<frmAbout*>("frmAbout");
    ASSERT_NE(nullptr, about);
    EXPECT_TRUE(about->isVisible());
    // The stack decides which screen is active: the box while it is open, and the main window
    // again after OK.
    EXPECT_EQ(about, rig.stack.Active());
    EXPECT_EQ(QString("OK"), about->cmdOK(0)->text());
    EXPECT_EQ(QString("Print"), about->cmdOK(1)->text());
    QTest::mouseClick(about->cmdOK(0), Qt::LeftButton);
    EXPECT_EQ(rig.window.get(), rig.stack.Active());
    // Exactly one more: closing the box must refresh the window, and must not do it twice.
    EXPECT_EQ(refreshes + 1, rig.window->Main().RefreshCount);
}

TEST(frmMainWindow, AboutPrintGoesToTheProgramPrinter) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    rig.window->RunCommand("mnuAbout");
    QApplication::processEvents();
    frmAbout* about = rig.window->findChild<frmAbout*>("frmAbout");
    ASSERT_NE(nullptr, about);

    // No printer chosen yet: the first printout asks once with "Print to PDF"; a cancel prints
    // nothing and says so.
    SetProgramPrinterPdf("");
    int asked = 0;
    // Takes the place of the print dialog. Returning false is the cancel, and the format shows
    // what the dialog was offered.
    SetPrintDialogForTests([&asked](QPrinter& p) {
        ++asked;
        EXPECT_EQ(QPrinter::PdfFormat, p.outputFormat());
        return false;
    });
    rig.prompt.ExpectMessage("Printing was cancelled.", "", Buttons::OK, Answer::OK);
    QTest::mouseClick(about->cmdOK(1), Qt::LeftButton);
    EXPECT_EQ(1, asked);

    // The program printer set to a PDF file: the box is printed there, without a dialog.
    const QString pdf = QString::fromStdString((rig.home.Path() / "about.pdf").string());
    SetProgramPrinterPdf(pdf);
    QTest::mouseClick(about->cmdOK(1), Qt::LeftButton);
    // Still 1: with a file set, the second print did not ask.
    EXPECT_EQ(1, asked);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters; the size check below rules out one that holds
    // little more than a header.
    EXPECT_EQ(QByteArray("%PDF"), printed.read(4));
    EXPECT_GT(printed.size(), 1000);
    EXPECT_TRUE(about->isVisible()) << "printing leaves the box open";
    // The printer and the dialog hook belong to the process and not to the rig, so they are put
    // back for the tests that follow.
    SetPrintDialogForTests({});
    SetProgramPrinterPdf("");
    EXPECT_TRUE(rig.prompt.AllShown());
}

TEST(SplashForm, ThreeSecondsThenTheMainWindowStarts) {
    Rig rig;
    rig.WriteSettings();
    // With the marker present the start asks no crash question, so none is scripted.
    rig.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    int unloads = 0;
    // The callback is what links the two screens: the splash reports its end, and the main window
    // is enabled and started from there.
    SplashForm splash(rig.state, rig.stack, [&]() {
        ++unloads;
        rig.window->EnableAfterSplash();
    });
    EXPECT_EQ(3000, splash.Timer1()->interval());
    EXPECT_TRUE(splash.Timer1()->isSingleShot());
    splash.Start();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.Timer1()->isActive());
    EXPECT_FALSE(splash.EditionLine()->isVisible());
    // While the splash is up the disabled main window does not start.
    rig.window->StartUpOnActivate();
    EXPECT_EQ(0, rig.window->Main().StartupDone);

    // The timeout is called directly instead of waiting three seconds. The second call stands for
    // a late one and must not start the main window again.
    splash.Timer1_Timer();
    splash.Timer1_Timer();
    EXPECT_EQ(1, unloads);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(rig.window->isEnabled());
    EXPECT_EQ(1, rig.window->Main().StartupDone);
    EXPECT_EQ(rig.window.get(), rig.stack.Active());
}

TEST(SplashForm, EditionMarkerShowsTheEditionLine) {
    Rig rig;
    // The marker file is written before the splash is made, so the edition is known by the time it
    // starts.
    rig.home.Write(kEditionMarker, "1\r\n");
    // No callback is given: the timeout at the end has to cope without one, and the main window is
    // not started.
    SplashForm splash(rig.state, rig.stack, nullptr);
    // Taken before Start, because the splash grows there to make room for the edition line.
    const int height = splash.height();
    splash.Start();
    EXPECT_EQ(1, rig.state.OemEdition);
    EXPECT_FALSE(splash.EditionLine()->isHidden());
    EXPECT_EQ(QString("For Quillbeck Flow Benches"), splash.EditionLine()->text());
    EXPECT_GT(splash.height(), height);
    splash.Timer1_Timer();
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The keyboard gets out of the Test Comments box: Tab goes on to the grid (typing no tab into the
// comments) and Shift+Tab comes back, as in every other comments box of the program.
TEST(frmMainWindow, TabLeavesTheCommentsBoxForTheGridAndShiftTabComesBack) {
    Rig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    rig.window->show();
    // The focus checks below ask for the focus widget of the application, which exists only while
    // one of its windows is active.
    rig.window->activateWindow();
    auto* box = rig.Find<QPlainTextEdit>("Text2");
    const QString before = box->toPlainText();
    // The focus is placed directly and then confirmed, so a failure further down is due to the Tab
    // key and not to this step.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(box, QApplication::focusWidget());
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(nullptr, QApplication::focusWidget());
    EXPECT_EQ("Grid1", QApplication::focusWidget()->objectName());
    EXPECT_EQ(before, box->toPlainText()) << "no tab typed into the comments";
    // Qt reports Shift+Tab as Key_Backtab with the shift modifier. It is sent to the widget that
    // has the focus, as a real key would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(box, QApplication::focusWidget());
    EXPECT_EQ(before, box->toPlainText());
}

}  // namespace
}  // namespace corvanta
