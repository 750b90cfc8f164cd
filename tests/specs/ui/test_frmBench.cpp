// The Flow Bench Specs screen off-screen: definitions and layout, list choices, the range check,
// leaving with and without changes, the first set-up of the Master Bench Specs, the commands of
// later windows, the calibration screen opened from it, and printing.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "model/file_util.h"
#include "model/registers.h"
#include "model/spec_tables.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmCalib.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"
#include "specs/ui/spec_screen_support.h"

namespace corvanta {
namespace {

using testing::Settle;

namespace fs = std::filesystem;
using testing::CR;
using testing::PromptWithUserMeanwhile;
using testing::ScriptedPrompt;

// Reads the bytes as they are on disk. Binary mode matters because the tests look for "\r\n" line
// ends, which a text-mode read may fold to "\n" on Windows. A file that cannot be opened comes
// back as an empty string, so a caller that means "written" checks fs::exists first or counts the
// lines.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The ranges a FlowCom hands back, the intake's six and the exhaust's.
FlowComRangeLoad RangeLoad(const std::array<std::string, 6>& intake, const std::array<std::string, 6>& exhaust) {
    // Position 0 is range #1 and position 5 is range #6. On the bench screen the sixth value turns
    // up in field 11 + 5 = 16 for the intake and 18 + 5 = 23 for the exhaust, which is where the
    // tests look for it.
    FlowComRangeLoad load;
    load.intake = intake;
    load.exhaust = exhaust;
    return load;
}

// An SF 300's FlowCom whose sixth intake range is above the type's limits (normal 350 to 450).
const std::array<std::string, 6> kIntakeSixthHigh = {"23", "48", "99", "198", "296", "900"};

// The main window as far as the activations go.
class MainStandIn : public QWidget {
public:
    // Registers itself with an empty second callback, so the main window does nothing when another
    // screen takes over. The stack is handed the bare pointer, so it has to outlive the use of
    // this widget.
    explicit MainStandIn(ScreenStack& stack) {
        setObjectName("frmMain");
        stack.Register(this, [this]() { ++activations; }, []() {});
    }
    int activations = 0;
};

// The box that opening the screen raises when there is no master file. "Ported 350" is the
// TestTitle given in SetUp, so the two have to change together; the other spaces and line breaks
// are part of the expected text as well.
const char* const kNoMaster =
    "These Flow Bench specs were used for measuring CFM for the current test:\n\n      Ported 350\n\nCurrently, "
    "there are no Master Flow Bench specs saved for your particular bench.  You will be asked to enter these when you "
    "start a New Test.\n\nTo start a New Test, click on 'File' at the top left of the Main Screen, then select 'New "
    "Test'.";

class BenchScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        state.paths.install = CORVANTA_DATA_DIR;
        state.paths.home = home.path().toStdString();
        InitSpecMenuTables(state.test);
        state.files.TestTitle = "Ported 350";
        state.prefs.PrefValues[22] = 1;
        // An SF 600 test with a FlowCom reading a swirl and a tumble meter.
        const char* bench[] = {" 4", " 1", "25", "100", "13.5", " 1", " 1", " 0", "10", " 4", " 0",
                               "36", "72", "150", "300", "450", "600", "",
                               "37", "76", "155", "313", "474", "625", "", " 0", "1/2/2024  9:00 am"};
        // The array position is the spec number: 11 to 17 are the intake ranges, 18 to 24 the
        // exhaust ranges, 26 the date last updated. So "36" is intake range #1 and "37" exhaust
        // range #1, and the seventh of each side is blank. List choices are kept as text with a
        // blank where a sign would stand, " 4" for index 4 and "-1" for no choice.
        for (int i = 0; i < 27; ++i) state.test.Spec(kSecBench, i) = bench[i];
        // Blank calibration specs make any text found there later the work of the calibration
        // screen, and give the tests a known state to see put back.
        for (int c = 0; c < 26; ++c) state.test.Spec(kSecCalibration, c) = "";
        main = std::make_unique<MainStandIn>(stack);
        main->show();
        QApplication::setActiveWindow(main.get());
        Settle();
        // Qt's active window and the stack's active screen are separate records. Both are set
        // here, so that closing a screen later has a main window to return to.
        stack.Activate(main.get());
    }
    void TearDown() override {
        // Deleting a screen deletes its menus too, which are top-level widgets of their own.
        std::vector<QPointer<QWidget>> screens;
        // The raw pointers of the list are turned into QPointers before anything is deleted.
        // Deleting one screen can take other widgets with it, and a QPointer then reads null where
        // a raw pointer would dangle.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmCalib*>(w) || qobject_cast<frmBench*>(w)) screens.emplace_back(w);
        for (QPointer<QWidget>& w : screens) {
            if (!w) continue;
            // With the attribute off, a close that happens in the course of the delete cannot
            // schedule a second deletion of the same widget.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    // Boxes raised by the activation come up inside OpenBench, so they must be queued before this
    // call. The fixed clock is set only afterwards, which means that anything the opening itself
    // does runs without it. The screen must survive its opening, since it is used right away; the
    // test that closes it during the activation calls OpenBench itself.
    frmBench* Open() {
        screen = OpenBench(state, prompt, stack, hooks, bench_hooks);
        screen->SetClock(&clock);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    // For a test in progress without a master file, where the comparison on opening shows its
    // message. Tests of the new-test set-up call Open directly, because no comparison is made
    // there.
    frmBench* OpenCurrent() {
        prompt.ExpectMessage(CR(kNoMaster), "", Buttons::OK, Answer::OK);
        return Open();
    }
    // The same spec number goes to SpecData for a typed field and to cmbSpecData for a list. Both
    // go through `screen`, so neither may be called once the screen has closed and the pointer has
    // turned null.
    QLineEdit* Field(int spec) { return screen->SpecData(spec); }
    QComboBox* List(int spec) { return screen->cmbSpecData(spec); }
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so it is emitted by hand after the index is in place. The focus moves first, as
    // with a mouse click, so that the field being left gets its own check before the choice. Any
    // box the choice raises must be queued beforehand.
    void Choose(int spec, int index) {
        List(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        List(spec)->setCurrentIndex(index);
        emit List(spec)->activated(index);
        Settle();
    }
    // Selects the old text first so that the keys replace it instead of adding to it. The entry is
    // typed but not yet accepted; the range check comes when the caller sends Return.
    void TypeInto(int spec, const QString& text) {
        Field(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        Field(spec)->selectAll();
        QTest::keyClicks(Field(spec), text);
    }
    // Settles after the key, so whatever the key set going, such as a refused value put back, is
    // done when this returns.
    void Key(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        Settle();
    }
    // Shown as the user sees it: the control's own state within a shown window.
    static bool Usable(QWidget* w) { return w->isVisibleTo(w->window()) && w->isEnabled(); }
    fs::path Master() const { return fs::path(home.path().toStdString()) / kMasterBenchFileName; }

    // Declared first among the members, so it is destroyed last and the directory is still there
    // while the screens and the state go.
    QTemporaryDir home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    // 14:05 on 15 March 2024 appears as "3/15/2024  2:05 pm" in the date stamp and as "3/15/24
    // 2:05 pm" on the printed strip. Finding either text shows that the stamp was made during the
    // test, since the test's own date is 1/2/2024.
    testing::FixedClock clock{DateTime{2024, 3, 15, 14, 5, 0}};
    SpecScreenHooks hooks;
    // A callback left empty stands for a window that does not exist yet, and the screen then
    // disables the command that needs it. Tests fill in the ones they need before opening the
    // screen.
    BenchHooks bench_hooks;
    std::unique_ptr<MainStandIn> main;
    // Turns null when the screen is deleted, so isNull() is how the tests tell a closed screen
    // from one still waiting to close.
    QPointer<frmBench> screen;
};

// The base case for the other tests: an SF 600 with a FlowCom, inch units and no master file. A
// failure here usually explains failures further down, as they start from the same specs.
TEST_F(BenchScreen, OpensWithTheDefinitionsTheTestsSpecsAndItsLayout) {
    OpenCurrent();
    EXPECT_EQ("Flow Bench Specs", screen->windowTitle());
    EXPECT_EQ(&*screen, stack.Active());
    EXPECT_EQ(1, state.CurrentMenu);
    EXPECT_EQ("Rated Test Pressure, \"water", screen->SpecName(2)->text());
    EXPECT_EQ("Readings to Average", screen->SpecName(8)->text());
    EXPECT_EQ("SuperFlow SF 600", List(0)->currentText());
    EXPECT_EQ("SWIRL & TUMBLE Meters", List(9)->currentText());
    EXPECT_EQ("36", Field(11)->text());
    EXPECT_EQ("625", Field(23)->text());
    EXPECT_EQ("1/2/2024  9:00 am", screen->Label1()->text());
    EXPECT_EQ(List(0), QApplication::focusWidget());
    EXPECT_EQ(screen->Tag(0), screen->Label2()->text());
    // The SF 600's layout: typed ranges with its limits, the Options menu, the manometer preset.
    EXPECT_EQ("Enter Ranges for your bench below", screen->Label5()->text());
    // Range #1 can be typed in, while 17 is the seventh intake range, which a six-range SF 600
    // does not use.
    EXPECT_TRUE(Usable(Field(11)));
    EXPECT_FALSE(Usable(Field(17)));
    EXPECT_FALSE(Usable(Field(2)));
    EXPECT_FALSE(Field(4)->isVisibleTo(screen));
    EXPECT_FALSE(List(25)->isVisibleTo(screen));
    // The limits are indexed by spec number like the fields: 11 is intake range #1 and 18 exhaust
    // range #1. These are the 20 and 50 that the range warning names.
    EXPECT_FLOAT_EQ(50.0f, screen->Limits().SpecMax[11]);
    EXPECT_FLOAT_EQ(20.0f, screen->Limits().SpecMin[18]);
    // A QMenu is a popup of its own, hidden until opened. Whether it is offered in the menu bar is
    // told by its menuAction, so that is what is checked.
    EXPECT_TRUE(screen->mnuOptions()->menuAction()->isVisible());
    EXPECT_FALSE(screen->mnuCalibrate()->menuAction()->isVisible());
    // No master file: the comparison said so and the Open command is off.
    EXPECT_EQ(-1, state.registers.MasterBenchState);
    EXPECT_FALSE(screen->Action("mnuOpenMyBench")->isEnabled());
    // Opening marks nothing changed.
    EXPECT_EQ(0, state.test.TestChanged);
    // Filling the fields in on opening must not count as an edit, or leaving an untouched screen
    // would ask about keeping changes.
    EXPECT_EQ(0, screen->Screen().BenchChanged);
    for (const char* name : {"SpecName(0)", "cmbSpecData(0)", "SpecData(11)", "SpecData(24)", "Label1", "Label2",
                             "Label3", "Label4(0)", "Label5", "Label6", "Command1", "Command3", "Command2(0)",
                             "Frame3D1", "Frame3D6"})
        EXPECT_NE(nullptr, screen->findChild<QWidget*>(name)) << name;
}

TEST_F(BenchScreen, MetricUnitsReadHelp1mAndSayMetricInTheCaption) {
    // This preference switches the screen to metric, and it must be set before the opening, which
    // reads the captions and limits.
    state.prefs.PrefValues[18] = 1;
    OpenCurrent();
    EXPECT_EQ("Flow Bench Specs - Metric", screen->windowTitle());
    EXPECT_EQ("Rated Test Pressure, cm water", screen->SpecName(2)->text());
    // The limits are converted along with the captions: 50 x 0.472 = 23.6 is the metric upper
    // limit of range #1.
    EXPECT_FLOAT_EQ(50.0f * 0.472f, screen->Limits().SpecMax[11]);
}

TEST_F(BenchScreen, ChoosingTheSF60FillsItsStandardRangesAndForcesTheFlowCom) {
    // Starts with electronics 0 so that finding index 1 after the type is chosen shows that the
    // type set it, not the stored test.
    state.test.Spec(kSecBench, kBenchElectronics) = " 0";
    OpenCurrent();
    Choose(kBenchType, 0);
    EXPECT_EQ(1, List(kBenchElectronics)->currentIndex());
    EXPECT_FALSE(List(kBenchElectronics)->isEnabled());
    // The two sides agree up to the third range and differ from the fourth on (44.43 against
    // 45.3), so a mix-up of intake and exhaust would show. The seventh is blank on both sides.
    const char* intake[] = {"7.2", "14.34", "25.7", "44.43", "89.3", "", ""};
    const char* exhaust[] = {"7.2", "14.34", "25.7", "45.3", "87.6", "", ""};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(intake[r], Field(11 + r)->text()) << r;
        EXPECT_EQ(exhaust[r], Field(18 + r)->text()) << r;
        EXPECT_FALSE(Usable(Field(11 + r)));
    }
    EXPECT_EQ("Standard Flow Ranges being used", screen->Label5()->text());
    EXPECT_FALSE(screen->Frame3D(3)->isEnabled());
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, screen->Screen().BenchChanged);
}

// An orifice bench has nine ranges for seven rows. The intake column holds #1 to #7, and the
// exhaust column goes on with #8 in field 18 and #9 in field 19. That is why the first two row
// headings carry two numbers and field 20 is hidden.
TEST_F(BenchScreen, OrificeBenchesShowNineRangesAndTheFlowComNote) {
    state.test.Spec(kSecBench, kBenchType) = " 1";
    OpenCurrent();
    EXPECT_EQ("Range #1 & 8", screen->SpecName(11)->text());
    EXPECT_EQ("Range #2 & 9", screen->SpecName(12)->text());
    EXPECT_EQ("182.4", Field(19)->text());
    EXPECT_FALSE(Field(20)->isVisibleTo(screen));
    EXPECT_TRUE(screen->Label6()->isVisibleTo(screen));
    EXPECT_FALSE(screen->Label4(0)->isVisibleTo(screen));
    // The standard value depends on the electronics as well as the type: range #9 is 182.4 with
    // the FlowCom and 185 without, and the FlowCom note goes away with it.
    Choose(kBenchElectronics, 0);
    EXPECT_EQ("185", Field(19)->text());
    EXPECT_FALSE(screen->Label6()->isVisibleTo(screen));
    // A later type brings the headings back.
    Choose(kBenchType, 7);
    EXPECT_TRUE(screen->Label4(0)->isVisibleTo(screen));
    EXPECT_EQ("Range #1", screen->SpecName(11)->text());
    EXPECT_TRUE(screen->mnuCalibrate()->menuAction()->isVisible());
}

TEST_F(BenchScreen, ARangeOutsideItsLimitsIsRefusedNamingTheIntakeRow) {
    OpenCurrent();
    // The double blanks and the blank before the full stop belong to the expected text. The
    // warning has to be queued before the Return, which shows it and waits for the answer.
    prompt.ExpectMessage("Range #1 = 55.  Value must be between  20 and  50 .", "Warning", Buttons::OK, Answer::OK);
    TypeInto(11, "55");
    Key(Field(11), Qt::Key_Return);
    EXPECT_EQ("36", Field(11)->text());
    EXPECT_EQ(Field(11), QApplication::focusWidget());
    prompt.ExpectMessage("Range #3 = 200.  Value must be between  120 and  180 .", "Warning", Buttons::OK,
                         Answer::OK);
    // Field 20 is an exhaust field, 20 - 18 = 2 rows below the first, so the warning calls it
    // Range #3, the heading it shares with intake field 13. 200 is above 180, and the stored 155
    // comes back.
    TypeInto(20, "200");
    Key(Field(20), Qt::Key_Return);
    EXPECT_EQ("155", Field(20)->text());
}

TEST_F(BenchScreen, AStoredFlowOutsideTheLimitsIsShownFlaggedAndKeptWhenLeftUnchanged) {
    // 55 is above the upper limit of 50 but was already in the test. A stored value is flagged and
    // shown in red rather than refused; the refusal is for what the user types.
    state.test.Spec(kSecBench, 11) = "55";
    OpenCurrent();
    EXPECT_EQ("55", Field(11)->text());
    EXPECT_TRUE(screen->Form().out_of_limits[11]);
    EXPECT_EQ(QColor(Qt::red), Field(11)->palette().color(QPalette::Text));
    // The neighbouring field is checked too, so that a screen with all its fields in red would not
    // pass.
    EXPECT_NE(QColor(Qt::red), Field(12)->palette().color(QPalette::Text));
    screen->close();
    Settle();
    EXPECT_EQ("55", state.test.Spec(kSecBench, 11));
    // No question is queued for this close, since nothing was edited. The screen still stores
    // itself and the date becomes the clock's.
    EXPECT_EQ("3/15/2024  2:05 pm", state.test.Spec(kSecBench, kBenchStamp));
}

TEST_F(BenchScreen, LeavingAfterAChangeAsksToKeepIt) {
    OpenCurrent();
    // 40 lies within 20 to 50, so Return accepts it without a warning and the change stands until
    // the question on leaving.
    TypeInto(11, "40");
    Key(Field(11), Qt::Key_Return);
    EXPECT_EQ(1, screen->Screen().BenchChanged);
    prompt.ExpectMessageAnyTitle(
        CR("The change you have made to the Bench Specs could significantly change the recorded data and calculated "
           "results for Ported 350.  Unless you are sure you are correcting a mistake, it is recommended you do not "
           "keep these changes.  (These changes are not permanently saved to Ported 350 until you save them by "
           "clicking on File, then Save or Save As at the Main Screen.)\n\nDo you want to keep these changes for test "
           "Ported 350 ?"),
        Buttons::YesNoCancel, Answer::No);
    screen->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ("36", state.test.Spec(kSecBench, 11));
    // No puts the specs back but leaves the test marked as changed; the mark set by the typing is
    // not taken off again.
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(main.get(), stack.Active());
}

// Found by the monkey: Esc on the screen while a box of its activation was up (the comparison with
// the Master Bench Specs) closed and deleted the screen, and the activation then went on with it
// (a crash).
TEST_F(BenchScreen, EscWhileItsActivationWaitsClosesTheScreenOnceTheActivationIsOver) {
    PromptWithUserMeanwhile meanwhile_prompt(prompt);
    bool alive_after_esc = false;
    bool shown_after_esc = false;
    // Runs once, while the comparison box is up and before its scripted answer is given.
    meanwhile_prompt.meanwhile_ = [&]() {
        QPointer<frmBench> opening;
        // OpenBench has not returned yet, so `screen` is still empty and the new screen has to be
        // looked up among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bench = qobject_cast<frmBench*>(w)) opening = bench;
        // A fatal assertion inside a lambda leaves the lambda and not the test. The two flags then
        // stay false and the checks below fail as well.
        ASSERT_FALSE(opening.isNull());
        // Stands in for the loop of a real box. The Esc comes in the first turn and the loop runs
        // on for 100 ms, so a deletion the Esc had posted would be carried out here and show in
        // alive_after_esc.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&]() { QTest::keyClick(opening, Qt::Key_Escape); });
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        alive_after_esc = !opening.isNull();
        shown_after_esc = opening && opening->isVisible();
    };
    prompt.ExpectMessage(CR(kNoMaster), "", Buttons::OK, Answer::OK);
    // Opened directly, not by Open, because the wrapped prompt has to be passed in and the screen
    // is expected to be gone soon after.
    screen = OpenBench(state, meanwhile_prompt, stack, hooks, bench_hooks);
    EXPECT_TRUE(alive_after_esc);
    EXPECT_TRUE(shown_after_esc);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    // The Esc is done: the screen closed, the main window took over.
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(main.get(), stack.Active());
}

// Found by the monkey: a field's range warning runs an event loop, and the screen closed during it
// (the main window clicked, or Esc) was deleted under the leave check, which then put the old value
// back into a field that was gone (a crash). The screen now closes once the warning is answered.
TEST_F(BenchScreen, ClosedWhileAFieldsWarningIsUpItClosesOnceTheWarningIsAnswered) {
    struct Road {
        const char* name;
        std::function<void(QWidget*)> close;
    };
    // Two ways to ask for the close: by losing the activation to the main window, and by a key on
    // the screen itself. Both have to wait for the warning in the same way.
    const Road roads[] = {
        {"the main window activated",
         [this](QWidget*) {
             main->activateWindow();
             QApplication::setActiveWindow(main.get());
         }},
        {"Esc on the screen", [](QWidget* s) { QTest::keyClick(s, Qt::Key_Escape); }},
    };
    // Both rounds run on the same state, so each relies on the one before having left the specs as
    // they were: "36" in range #1 and no master file. That is also why the same boxes can be
    // queued again.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        PromptWithUserMeanwhile meanwhile_prompt(prompt);
        prompt.ExpectMessage(CR(kNoMaster), "", Buttons::OK, Answer::OK);
        screen = OpenBench(state, meanwhile_prompt, stack, hooks, bench_hooks);
        QApplication::setActiveWindow(screen);
        // Past the grace in which a screen just opened keeps the activation.
        QTest::qWait(ScreenStack::kOpeningGraceMs + 100);
        ASSERT_FALSE(screen.isNull());
        bool alive_after_close = false;
        // Set only after the opening, since the callback runs with the next box. Set earlier, it
        // would be used up by the comparison box.
        meanwhile_prompt.meanwhile_ = [&]() {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&]() { road.close(screen); });
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
            alive_after_close = !screen.isNull();
        };
        // The order of the queue is part of the check: first the field's warning, then the
        // question about keeping changes that the delayed close asks.
        prompt.ExpectMessage("Range #1 = 55.  Value must be between  20 and  50 .", "Warning", Buttons::OK,
                             Answer::OK);
        // The typing marked the bench changed: the close asks, after the warning.
        prompt.ExpectMessageAnyTitle(
            CR("The change you have made to the Bench Specs could significantly change the recorded data and "
               "calculated results for Ported 350.  Unless you are sure you are correcting a mistake, it is "
               "recommended you do not keep these changes.  (These changes are not permanently saved to Ported 350 "
               "until you save them by clicking on File, then Save or Save As at the Main Screen.)\n\nDo you want "
               "to keep these changes for test Ported 350 ?"),
            Buttons::YesNoCancel, Answer::No);
        TypeInto(11, "55");
        Key(Field(11), Qt::Key_Return);
        // Still alive after 100 ms of event loop means the close was held back, not merely slow;
        // the leave check that is waiting for the answer can go on using its field.
        EXPECT_TRUE(alive_after_close);
        Settle();
        EXPECT_TRUE(prompt.AllShown());
        // The close is done once the warning is over: the refused value was put back, nothing kept.
        EXPECT_TRUE(screen.isNull());
        EXPECT_EQ("36", state.test.Spec(kSecBench, 11));
        EXPECT_EQ(main.get(), stack.Active());
        // Puts the main window back in charge so that the second round starts from the same
        // activation as the first.
        stack.Activate(main.get());
        QApplication::setActiveWindow(main.get());
        Settle();
    }
}

// The com port is stored with the test but does not alter any flow result. It marks TestChanged
// alone, and the close below therefore asks nothing.
TEST_F(BenchScreen, ThePortListMarksTheTestButNotTheBench) {
    OpenCurrent();
    Choose(kBenchComPort, 2);
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(0, screen->Screen().BenchChanged);
    screen->close();
    Settle();
    EXPECT_EQ(" 2", state.test.Spec(kSecBench, kBenchComPort));
}

TEST_F(BenchScreen, TypicalRangesComeFromTheOptionsMenu) {
    state.test.Spec(kSecBench, kBenchType) = " 3";
    // Blanks all fourteen range fields, so every number found afterwards comes from the typical
    // set.
    for (int i = 11; i <= 24; ++i) state.test.Spec(kSecBench, i) = "";
    OpenCurrent();
    QAction* sf300 = screen->Action("mnuTypicalSF300");
    QAction* sf600 = screen->Action("mnuTypicalSF600");
    // Which typical set is offered is worked out as the menu is about to open. The test never
    // opens the menu, so it sends the signal itself.
    emit screen->mnuOptions()->aboutToShow();
    EXPECT_TRUE(sf300->isEnabled());
    EXPECT_FALSE(sf600->isEnabled());
    prompt.ExpectMessageAnyTitle(CR("This will erase your current Flow Ranges and insert Ranges for a Typical SF300 "
                                    "bench.  Note that it is more accurate to enter Flow Range CFMs for your "
                                    "particular bench, usually supplied by SuperFlow on a Calibration Card.\n\nDo you "
                                    "want to continue ?"),
                                 Buttons::YesNo, Answer::Yes);
    sf300->trigger();
    Settle();
    EXPECT_EQ("23", Field(11)->text());
    EXPECT_EQ("410", Field(23)->text());
    EXPECT_EQ(1, screen->Screen().BenchChanged);
}

// The fixture's callbacks are left empty here. The commands stay in view but disabled, while
// sensor calibration is enabled because the screen opens that one without a callback.
TEST_F(BenchScreen, CommandsOfLaterWindowsArePresentAndDisabledUntilTheyExist) {
    state.test.Spec(kSecBench, kBenchType) = " 3";
    OpenCurrent();
    ASSERT_TRUE(screen->Command1()->isVisibleTo(screen));  // an SF 300 with a FlowCom
    EXPECT_FALSE(screen->Command1()->isEnabled());
    Choose(kBenchType, 7);
    EXPECT_FALSE(screen->Action("mnuCalI1")->isEnabled());
    EXPECT_FALSE(screen->Action("mnuCalE1")->isEnabled());
    EXPECT_TRUE(screen->Action("mnuCalI2")->isVisible());
    EXPECT_TRUE(screen->Action("mnuCalSensors")->isEnabled());
}

TEST_F(BenchScreen, RangeCalibrationAsksTheCalculationDialogWhenItExists) {
    state.test.Spec(kSecBench, kBenchType) = " 7";
    int opened = 0;
    // Counts the calls instead of opening a window. What the dialog would need is passed in
    // state.calcmenu, not as arguments, so the test reads it from there after the command.
    bench_hooks.open_calc_menu = [&]() { ++opened; };
    OpenCurrent();
    QAction* exhaust1 = screen->Action("mnuCalE1");
    ASSERT_TRUE(exhaust1->isEnabled());
    EXPECT_FALSE(screen->Action("mnuCalE2")->isEnabled());
    exhaust1->trigger();
    EXPECT_EQ(1, opened);
    EXPECT_EQ(36, state.calcmenu.CalcMenuType);
    EXPECT_EQ(1, state.calcmenu.CalcMenuSide);
    EXPECT_EQ(1, state.calcmenu.CalcMenuRangeBase);
    EXPECT_EQ(1, state.ChildFormUp);
}

TEST_F(BenchScreen, AFlowComRangeLoadIsTakenInAndListClicksCountAgain) {
    state.test.Spec(kSecBench, kBenchType) = " 3";
    // The readings screen's part: the ranges accepted and written into the screen.
    int asked_index = -1;
    std::string asked_text;
    // Stands for the readings screen. RangeLoadMode has to be on by the time this is called, and
    // setting FlowComRangesLoaded reports that ranges were accepted; the bench screen is expected
    // to clear that flag again.
    bench_hooks.load_flowcom_ranges = [&](int index, const std::string& text) -> std::optional<FlowComRangeLoad> {
        EXPECT_EQ(1, state.RangeLoadMode);
        asked_index = index;
        asked_text = text;
        state.FlowComRangesLoaded = 1;
        return RangeLoad(kIntakeSixthHigh, {"25", "50", "102", "205", "308", "410"});
    };
    OpenCurrent();
    ASSERT_TRUE(screen->Command1()->isEnabled());
    // The loaded ranges are judged by the limits of the type: 900 is above 450 while the exhaust's
    // 410 lies within 350 to 450, so one range is listed. The count is written with a leading
    // blank.
    prompt.ExpectMessage(CR(" 1 of the Flow Ranges read from the FlowCom are outside normal limits for this type of "
                            "Flow Bench:\n\n     Intake Range #6:  900   (normal 350 to 450)\n\nThe FlowCom reports "
                            "these ranges for your bench.  Do you want to keep them ?\n\nYes keeps them, and they can "
                            "be saved as they are.  No keeps the ranges you had."),
                         "Keep FlowCom Ranges ?", Buttons::YesNo, Answer::Yes);
    screen->Command1()->click();
    Settle();
    // The callback gets the list position of the bench type, 3 for the SF 300, together with the
    // text shown for it.
    EXPECT_EQ(3, asked_index);
    EXPECT_EQ(FromQt(List(kBenchType)->itemText(3)), asked_text);
    EXPECT_EQ(0, state.FlowComRangesLoaded);
    EXPECT_EQ("900", Field(16)->text());
    EXPECT_EQ("410", Field(23)->text());
    EXPECT_EQ(1, List(kBenchRangeSource)->currentIndex());
    // A later list choice is taken as one.
    Choose(kBenchType, 4);
    // Type 4 allows up to 700 in the sixth range, where the SF 300 stopped at 450. The new limit
    // shows that the choice was acted on and that the load-in no longer holds list clicks back.
    EXPECT_FLOAT_EQ(700.0f, screen->Limits().SpecMax[16]);
}

// The readings screen of a range load-in runs inside the button's click. Should the bench screen
// be closed (and deleted) before that run returns, the click goes no further with it: no question
// about the ranges over a screen that is gone.
TEST_F(BenchScreen, ClosedWhileItsRangeLoadInRunsTheClickTouchesItNoMore) {
    state.test.Spec(kSecBench, kBenchType) = " 3";
    bool gone = false;
    // Closes the screen from within its own button click. Nothing was edited, so the close itself
    // asks no question.
    bench_hooks.load_flowcom_ranges = [&](int, const std::string&) -> std::optional<FlowComRangeLoad> {
        screen->close();
        // A deletion posted by close() waits for the event loop. Sending it at once makes sure the
        // screen is really gone before the callback returns to the click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gone = screen.isNull();
        // The 900 would normally bring up the question about keeping the ranges. None is queued,
        // since the click must stop before it gets that far.
        return RangeLoad(kIntakeSixthHigh, {"25", "50", "102", "205", "308", "410"});
    };
    OpenCurrent();
    ASSERT_TRUE(screen->Command1()->isEnabled());
    screen->Command1()->click();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(BenchScreen, TheLoadedRangesAreCheckedEvenWhenTheScreenWasActivatedBeforeTheyCameIn) {
    // On a desktop the readings screen closes, and the bench screen is activated again, before the
    // load hands the ranges back: the check must count the loaded ranges, not the ones before.
    state.test.Spec(kSecBench, kBenchType) = " 3";
    const char* inside[] = {"36", "50", "100", "200", "300", "400"};
    // Fills both sides with the same values, all within limits. A check that counted these older
    // ranges would find nothing to ask about, so the question below can only come from the loaded
    // ones.
    for (int r = 0; r < 6; ++r) state.test.Spec(kSecBench, 11 + r) = state.test.Spec(kSecBench, 18 + r) = inside[r];
    bench_hooks.load_flowcom_ranges = [&](int, const std::string&) -> std::optional<FlowComRangeLoad> {
        // The flag goes up first and the ranges are returned last. In between, the bench screen
        // loses and regains the activation, and so runs its activation once with the flag set but
        // with its old ranges still in the fields.
        state.FlowComRangesLoaded = 1;
        stack.Activate(main.get());
        Settle();
        stack.Activate(screen);
        Settle();
        return RangeLoad(kIntakeSixthHigh, {"25", "50", "102", "205", "308", "999"});
    };
    OpenCurrent();
    const std::string question =
        CR(" 2 of the Flow Ranges read from the FlowCom are outside normal limits for this type of Flow Bench:\n\n"
           "     Intake Range #6:  900   (normal 350 to 450)\n     Exhaust Range #6:  999   (normal 350 to 450)\n\nThe "
           "FlowCom reports these ranges for your bench.  Do you want to keep them ?\n\nYes keeps them, and they can "
           "be saved as they are.  No keeps the ranges you had.");
    prompt.ExpectMessage(question, "Keep FlowCom Ranges ?", Buttons::YesNo, Answer::Yes);
    screen->Command1()->click();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(0, state.FlowComRangesLoaded);
    EXPECT_EQ("900", Field(16)->text());
    // Yes keeps the two ranges but does not make them normal: both stay flagged as outside the
    // limits.
    EXPECT_TRUE(screen->Form().out_of_limits[16]);
    EXPECT_TRUE(screen->Form().out_of_limits[23]);
}

TEST_F(BenchScreen, AFlowComsRangesOutsideTheLimitsAreKeptAndSavedOrLeftOut) {
    // An SF 300 whose FlowCom reports two ranges above the type's limits.
    state.test.Spec(kSecBench, kBenchType) = " 3";
    const char* inside[] = {"36", "50", "100", "200", "300", "400"};
    for (int r = 0; r < 6; ++r) state.test.Spec(kSecBench, 11 + r) = state.test.Spec(kSecBench, 18 + r) = inside[r];
    // The same load is handed back on both clicks, so only the answer to the question differs
    // between the two halves of the test.
    bench_hooks.load_flowcom_ranges = [&](int, const std::string&) -> std::optional<FlowComRangeLoad> {
        state.FlowComRangesLoaded = 1;
        return RangeLoad(kIntakeSixthHigh, {"25", "50", "102", "205", "308", "999"});
    };
    const std::string question =
        CR(" 2 of the Flow Ranges read from the FlowCom are outside normal limits for this type of Flow Bench:\n\n"
           "     Intake Range #6:  900   (normal 350 to 450)\n     Exhaust Range #6:  999   (normal 350 to 450)\n\nThe "
           "FlowCom reports these ranges for your bench.  Do you want to keep them ?\n\nYes keeps them, and they can "
           "be saved as they are.  No keeps the ranges you had.");
    OpenCurrent();
    // No: the ranges the screen had stay, and nothing counts as changed.
    prompt.ExpectMessage(question, "Keep FlowCom Ranges ?", Buttons::YesNo, Answer::No);
    screen->Command1()->click();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    // No is all or nothing: range #3 keeps its 100 too, although the FlowCom's 99 was within
    // limits.
    EXPECT_EQ("400", Field(16)->text());
    EXPECT_EQ("400", Field(23)->text());
    EXPECT_EQ("100", Field(13)->text());
    // The flag is cleared after No as well, otherwise the next load would start with a leftover
    // one.
    EXPECT_EQ(0, state.FlowComRangesLoaded);
    // Yes: the FlowCom's ranges are taken, and leaving the screen keeps and saves them.
    prompt.ExpectMessage(question, "Keep FlowCom Ranges ?", Buttons::YesNo, Answer::Yes);
    screen->Command1()->click();
    Settle();
    EXPECT_EQ("900", Field(16)->text());
    EXPECT_EQ("999", Field(23)->text());
    // Leaving asks two things in turn: whether the test keeps the changes, and, after Yes, whether
    // the master specs should take them too. No to the second still leaves them in the test.
    prompt.ExpectMessageAnyTitle(
        CR("The change you have made to the Bench Specs could significantly change the recorded data and calculated "
           "results for Ported 350.  Unless you are sure you are correcting a mistake, it is recommended you do not "
           "keep these changes.  (These changes are not permanently saved to Ported 350 until you save them by clicking "
           "on File, then Save or Save As at the Main Screen.)\n\nDo you want to keep these changes for test Ported "
           "350 ?"),
        Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessageAnyTitle(
        CR("Do you want these current Bench Specs to also be saved as the Master Bench Specs, the ones describing the "
           "flow bench you are using ?\n\n(These changes are not permanently saved to Ported 350 until you save them "
           "by clicking on File, then Save or Save As at the Main Screen.)"),
        Buttons::YesNo, Answer::No);
    screen->close();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("900", state.test.Spec(kSecBench, 16));
    EXPECT_EQ("999", state.test.Spec(kSecBench, 23));
    // The third range is now the FlowCom's 99 instead of 100, so the whole set was taken and not
    // just the ranges that were questioned.
    EXPECT_EQ("99", state.test.Spec(kSecBench, 13));
}

TEST_F(BenchScreen, TheRangeLoadInStampsLastUpdatedOnlyWhenTheRangesAreTaken) {
    // The SF 600's own ranges, so that loading them in raises no range warning.
    const char* const stamp = "1/2/2024  9:00 am";
    // Captured by reference, so the same callback answers No on the first click and Yes on the
    // second.
    bool take = false;
    std::string stamp_while_reading;
    bench_hooks.load_flowcom_ranges = [&](int, const std::string&) -> std::optional<FlowComRangeLoad> {
        // The readings screen opens over the bench screen, which stores itself as it loses the
        // activation, and closes again after "Use FlowCom Ranges ?".
        QWidget readings;
        readings.setObjectName("frmFlowCom");
        // The stack must know the window to activate it. It is a local widget, so stack.Closed
        // below has to run before the callback returns, or the stack would be left with a pointer
        // to a dead window.
        stack.Register(&readings, []() {}, []() {});
        readings.show();
        stack.Activate(&readings);
        Settle();
        // Read while the bench screen is in the background and has already stored itself. The old
        // date here shows that storing for a child window does not count as an update.
        stamp_while_reading = state.test.Spec(kSecBench, kBenchStamp);
        readings.hide();
        stack.Closed(&readings);
        Settle();
        // An empty result means that the user turned the ranges down, and the screen must then
        // leave fields and date alone.
        if (!take) return std::nullopt;
        state.FlowComRangesLoaded = 1;
        return RangeLoad({"36", "72", "150", "300", "450", "600"}, {"37", "76", "155", "313", "474", "625"});
    };
    OpenCurrent();
    // No to "Use FlowCom Ranges ?": nothing was loaded, the date stays.
    screen->Command1()->click();
    Settle();
    EXPECT_EQ(stamp, stamp_while_reading);
    EXPECT_EQ(stamp, state.test.Spec(kSecBench, kBenchStamp));
    EXPECT_EQ(stamp, screen->Label1()->text());
    // Yes: the ranges are taken, and the date with them.
    take = true;
    screen->Command1()->click();
    Settle();
    EXPECT_EQ(stamp, stamp_while_reading);
    EXPECT_EQ("3/15/2024  2:05 pm", screen->Label1()->text());
}

TEST_F(BenchScreen, SaveAsWritesTheMasterAndOpenFillsFromIt) {
    OpenCurrent();
    prompt.ExpectMessageAnyTitle("Do you want to save these current specs as the Master Bench Specs, the ones "
                                 "describing the flow bench you are using to measure CFM flow ?",
                                 Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage("Master Flow Bench Specs have been updated and saved.", "", Buttons::OK, Answer::OK);
    screen->Action("mnuSaveAs")->trigger();
    ASSERT_TRUE(fs::exists(Master()));
    // Position 0 means that the file begins with these lines: type, electronics and the rated
    // pressure, one spec to a line with CR LF ends.
    EXPECT_EQ(0u, ReadFile(Master()).find(" 4\r\n 1\r\n25\r\n"));
    EXPECT_EQ("3/15/2024  2:05 pm", screen->Label1()->text());

    // Changes the field after the save so that the 36 found at the end can only have come from the
    // file.
    TypeInto(11, "40");
    Key(Field(11), Qt::Key_Return);
    // The command was off when the screen opened without a master file; saving one turns it on
    // without reopening the screen.
    EXPECT_TRUE(screen->Action("mnuOpenMyBench")->isEnabled());
    prompt.ExpectMessage("Do you want to fill in the Bench Specs for the current test with your current Master Bench "
                         "Specs, the ones describing the flow bench you are using to measure CFM flow ?",
                         kOpenMasterTitle, Buttons::YesNo, Answer::Yes);
    screen->Action("mnuOpenMyBench")->trigger();
    Settle();
    EXPECT_EQ("36", Field(11)->text());
}

TEST_F(BenchScreen, PrintingShowsTheStripOnThePictureAndHidesItAfter) {
    OpenCurrent();
    QImage printed;
    QString strip;
    // Takes the place of the printer. The strip is read in here because it is shown just for the
    // picture and is hidden again when the command returns.
    screen->SetPicturePrinter([&](const QImage& picture) {
        printed = picture;
        strip = screen->Label3()->isVisibleTo(screen) ? screen->Label3()->text() : QString();
        return true;
    });
    prompt.ExpectInput(SharedTexts().PrintCommentPrompt, "Printed Comment", std::string("After porting"));
    screen->Action("mnuPrint")->trigger();
    Settle();
    EXPECT_FALSE(printed.isNull());
    EXPECT_EQ("Bench Specs for Test File: Ported 350        3/15/24 2:05 pm\nAfter porting", strip);
    EXPECT_FALSE(screen->Label3()->isVisibleTo(screen));

    // Emptied so that a second call of the printer would be noticed. No answer to the comment box
    // cancels the printing, unlike an answer with text.
    printed = QImage();
    prompt.ExpectInput(SharedTexts().PrintCommentPrompt, "Printed Comment", std::nullopt);
    screen->Action("mnuPrint")->trigger();
    EXPECT_TRUE(printed.isNull());
}

TEST_F(BenchScreen, HelpShowsTheCommandsTutorialFirstAtBeginnerLevel) {
    std::vector<std::string> shown;
    // The two callbacks write to one list, so the comparison checks their order as well as whether
    // they were called.
    hooks.show_help = [&]() { shown.push_back("help"); };
    hooks.show_commands_intro = [&]() { shown.push_back("intro"); };
    OpenCurrent();
    screen->Action("mnuHelp")->trigger();
    EXPECT_EQ((std::vector<std::string>{"help"}), shown);
    EXPECT_EQ(1, state.ChildFormUp);
    shown.clear();
    state.config.BeginnerLevel = 1;
    screen->Action("mnuHelp")->trigger();
    EXPECT_EQ((std::vector<std::string>{"intro", "help"}), shown);
}

// ---------------------------------------------------------------- the first set-up

TEST_F(BenchScreen, ANewTestsFirstSetUpWalksTheStepsAndWritesTheMasterFile) {
    ASSERT_FALSE(fs::exists(Master()));
    state.StartingNewTest = 1;
    // Together with StartingNewTest this asks for the first set-up. The screen then starts from
    // blank master specs and not from the test's own, which are to stay as they are.
    state.registers.MasterBenchState = -1;
    int new_test_shown = 0;
    hooks.show_new_test = [&]() { ++new_test_shown; };

    // Each step's message is queued just before the action that brings it up. If the order of
    // steps changes, these have to move with it.
    prompt.ExpectMessage("First select the type of Flow Bench you will be using by clicking on the Type in General "
                         "Bench Specs in the upper left corner.",
                         "", Buttons::OK, Answer::OK);
    Open();
    EXPECT_EQ(-1, List(kBenchType)->currentIndex());
    EXPECT_EQ("10", Field(kBenchReadingsToAverage)->text());
    // No type chosen yet is laid out as the orifice benches are.
    EXPECT_EQ("10", Field(11)->text());
    EXPECT_EQ("Standard Flow Ranges being used", screen->Label5()->text());
    // The set-up opens one step at a time: just the type can be chosen now, and the electronics
    // follow once it is known.
    EXPECT_TRUE(List(kBenchType)->isEnabled());
    EXPECT_FALSE(List(kBenchElectronics)->isEnabled());
    EXPECT_FALSE(Field(8)->isEnabled());

    prompt.ExpectMessage("Next select the type of Electronics on your Flow Bench, or None if you have No Electronics "
                         "by clicking on the Type in Electronics in the lower left corner.",
                         "", Buttons::OK, Answer::OK);
    Choose(kBenchType, kBenchSF600);
    EXPECT_TRUE(List(kBenchElectronics)->isEnabled());
    // The focus is moved on to the next list as a lead for the user, after the message about it
    // has been answered.
    EXPECT_EQ(List(kBenchElectronics), QApplication::focusWidget());
    EXPECT_TRUE(Usable(Field(11)));

    prompt.ExpectMessage(
        CR("Now you must tell the program the CFM for each range (1 - 6, Intake and Exhaust) for your bench in the Flow "
           "Ranges section to the right.  This is usually supplied on a Calibration Card with the bench.\n\nAn easy "
           "(but less accurate) method of filling in these Ranges is to click on the Options menu item at the top of "
           "the screen, then select to 'Load Typical SF Ranges'.\n\nSince you have stated you have a FlowCom, you can "
           "obtain your CFM ratings from your FlowCom."),
        "", Buttons::OK, Answer::OK);
    Choose(kBenchElectronics, kElectronicsFlowCom);
    EXPECT_TRUE(screen->mnuOptions()->menuAction()->isVisible());

    // One command brings up all three boxes. Filling in the ranges completes the set-up, so the
    // offer to save follows at once, and after the saving the screen closes by itself and calls
    // show_new_test.
    prompt.ExpectMessageAnyTitle(CR("This will erase your current Flow Ranges and insert Ranges for a Typical SF600 "
                                    "bench.  Note that it is more accurate to enter Flow Range CFMs for your "
                                    "particular bench, usually supplied by SuperFlow on a Calibration Card.\n\nDo you "
                                    "want to continue ?"),
                                 Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(MasterSaveOfferText("SuperFlow SF 600", "SuperFlow FlowCom", true), kMasterSaveOfferTitle,
                         Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage("Master Flow Bench Specs have been updated and saved.", "", Buttons::OK, Answer::OK);
    screen->Action("mnuTypicalSF600")->trigger();
    Settle();

    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(1, new_test_shown);
    // Went from -1, no master specs, to 1, which is also the value the next test starts with when
    // a master file exists.
    EXPECT_EQ(1, state.registers.MasterBenchState);
    ASSERT_TRUE(fs::exists(Master()));
    std::vector<std::string> lines;
    const std::string bytes = ReadFile(Master());
    for (std::string_view l : SplitLines(bytes)) lines.emplace_back(l);
    // The first 27 lines are the bench specs in the order of their numbers. The other 26 are as
    // many as there are calibration specs.
    ASSERT_EQ(53u, lines.size());
    const char* expected[] = {" 4", " 1", "25", "100", "13.5", " 1", " 1", " 0", "10", " 0", "-1",
                              "36", "72", "150", "300", "450", "600", "",
                              "37", "76", "155", "313", "474", "625", "", " 0", "3/15/2024  2:05 pm"};
    for (int i = 0; i < 27; ++i) EXPECT_EQ(expected[i], lines[i]) << i;
    // The current test's own specs are untouched.
    EXPECT_EQ("36", state.test.Spec(kSecBench, 11));
    EXPECT_EQ("1/2/2024  9:00 am", state.test.Spec(kSecBench, kBenchStamp));
}

TEST_F(BenchScreen, ANewTestWithMasterSpecsEditsThemAndOffersToSaveChanges) {
    {
        // The stream lives in a block of its own so that it is flushed and closed before the
        // screen reads the file. Binary mode keeps the written "\r\n" from becoming "\r\r\n" on
        // Windows.
        std::ofstream out(Master(), std::ios::binary);
        const char* lines[] = {" 7", " 0", "28", "100", "", " 1", " 2", " 3", "12", " 0", " 0",
                               "100", "200", "300", "400", "500", "600", "700",
                               "110", "210", "310", "410", "510", "610", "710", " 0", "2/2/2024  8:00 am"};
        for (const char* l : lines) out << l << "\r\n";
    }
    state.StartingNewTest = 1;
    state.registers.MasterBenchState = 1;
    Open();  // no comparison while a new test is started
    EXPECT_EQ(7, List(kBenchType)->currentIndex());
    EXPECT_EQ("200", Field(12)->text());
    // Field 24 is the seventh exhaust range, in use for this type, whereas an SF 600 stops at six.
    EXPECT_TRUE(Usable(Field(24)));
    TypeInto(12, "250");
    Key(Field(12), Qt::Key_Return);
    prompt.ExpectMessage("Do you want to save these changes as the Master Bench Specs, the ones describing the flow "
                         "bench you are using to measure CFM flow ?",
                         "Save Changes as the Master Bench Specs ?", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Master Flow Bench Specs have been updated and saved.", "", Buttons::OK, Answer::OK);
    screen->close();
    Settle();
    const std::string bytes = ReadFile(Master());
    // Searching with the line ends on both sides finds a line that is exactly 250, not a longer
    // number that contains it.
    EXPECT_NE(std::string::npos, bytes.find("\r\n250\r\n"));
    // While a new test is being started the screen edits the master specs; the current test's
    // range #2 keeps its 72.
    EXPECT_EQ("72", state.test.Spec(kSecBench, 12));
}

// ---------------------------------------------------------------- the calibration screen opened from here

frmCalib* OpenCalibScreen() {
    // The bench screen opens the calibration screen itself and hands no pointer to the test, so it
    // is looked up here. Hidden ones are passed over, as a closed screen may not be deleted yet.
    // Returns null when none is showing, which callers check first.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCalib*>(w); c && c->isVisible()) return c;
    return nullptr;
}

TEST_F(BenchScreen, SeeDetailsOpensTheCalibrationRowsOfThisBenchAndItsChangeCounts) {
    OpenCurrent();
    ASSERT_TRUE(screen->Command3()->isEnabled());
    screen->Command3()->click();
    Settle();
    frmCalib* calib = OpenCalibScreen();
    ASSERT_NE(nullptr, calib);
    QApplication::setActiveWindow(calib);
    Settle();
    EXPECT_EQ(calib, stack.Active());
    // A FlowCom calibrates sensors 1..5 itself; the SWIRL & TUMBLE meters are the user's.
    for (int spec : {0, 4, 14}) EXPECT_FALSE(calib->SpecData(spec)->isEnabled()) << spec;
    EXPECT_EQ("Use FlowCom Calibration", calib->SpecData(8)->text());
    EXPECT_TRUE(calib->SpecData(15)->isEnabled());
    EXPECT_TRUE(calib->SpecData(19)->isEnabled());
    EXPECT_EQ(0, state.CalibChanged);

    calib->SpecData(17)->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClicks(calib->SpecData(17), "New meter");
    // Typing alone sets the flag, before the screen is closed or the entry is left.
    EXPECT_EQ(1, state.CalibChanged);
    calib->close();
    Settle();
    EXPECT_EQ("New meter", state.test.Spec(kSecCalibration, 17));
    // The text for a sensor that the FlowCom calibrates is stored along with the typed one,
    // although the user cannot edit it.
    EXPECT_EQ("Use FlowCom Calibration", state.test.Spec(kSecCalibration, 2));
    EXPECT_EQ(&*screen, stack.Active());

    // The calibration change is a change of the bench.
    prompt.ExpectMessageAnyTitle(CR("The change you have made to the Bench Specs could significantly change the "
                                    "recorded data and calculated results for Ported 350.  Unless you are sure you "
                                    "are correcting a mistake, it is recommended you do not keep these changes.  "
                                    "(These changes are not permanently saved to Ported 350 until you save them by "
                                    "clicking on File, then Save or Save As at the Main Screen.)\n\nDo you want to "
                                    "keep these changes for test Ported 350 ?"),
                                 Buttons::YesNoCancel, Answer::No);
    screen->close();
    Settle();
}

TEST_F(BenchScreen, TheCalibrationScreenFollowsTheBenchScreensUnsavedChoices) {
    OpenCurrent();
    Choose(kBenchType, kBenchSingleRangeOMII);
    Choose(kBenchOtherData, 1);  // SWIRL Meter
    // Choosing this bench type has set the electronics with it; the test never picks them itself.
    EXPECT_EQ(kElectronicsOMII, List(kBenchElectronics)->currentIndex());
    screen->Action("mnuCalSensors")->trigger();
    Settle();
    frmCalib* calib = OpenCalibScreen();
    ASSERT_NE(nullptr, calib);
    // The layout follows the type just chosen, not the SF 600 the test was opened with: an SF 600
    // with a FlowCom showed this row disabled, here it is not shown.
    EXPECT_FALSE(calib->SpecData(0)->isVisibleTo(calib));
    EXPECT_FALSE(calib->ClcBttn(1)->isVisibleTo(calib));
    EXPECT_TRUE(calib->SpecData(3)->isEnabled());
    EXPECT_TRUE(calib->SpecData(15)->isEnabled());
    EXPECT_FALSE(calib->SpecData(18)->isEnabled());
    // No readings screen yet: the calibrate buttons are off.
    EXPECT_FALSE(calib->ClcBttn(4)->isEnabled());
}

// Found trying the link out: the bench screen stores itself as the calibration screen comes up
// over it, so No to "Keep Changes to Bench Specs ?" afterwards left the refused electronics in the
// test (and the main window's F5 then ran the data box's set-up).
TEST_F(BenchScreen, NoToKeepingAfterSeeDetailsPutsTheBenchSpecsBackAsTheScreenFoundThem) {
    OpenCurrent();
    Choose(kBenchElectronics, kElectronicsOMII);
    screen->Command3()->click();
    Settle();
    frmCalib* calib = OpenCalibScreen();
    ASSERT_NE(nullptr, calib);
    QApplication::setActiveWindow(calib);
    Settle();
    ASSERT_EQ(calib, stack.Active());
    // The bench screen stored its fields as the calibration screen took over.
    ASSERT_EQ(" 3", state.test.Spec(kSecBench, kBenchElectronics));
    // Goes back by the menu, so that the bench screen is active again before it is asked to close.
    calib->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();
    ASSERT_EQ(&*screen, stack.Active());
    prompt.ExpectMessageAnyTitle(CR("The change you have made to the Bench Specs could significantly change the "
                                    "recorded data and calculated results for Ported 350.  Unless you are sure you "
                                    "are correcting a mistake, it is recommended you do not keep these changes.  "
                                    "(These changes are not permanently saved to Ported 350 until you save them by "
                                    "clicking on File, then Save or Save As at the Main Screen.)\n\nDo you want to "
                                    "keep these changes for test Ported 350 ?"),
                                 Buttons::YesNoCancel, Answer::No);
    screen->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(screen.isNull());
    // The new electronics had already reached the test, so No has to put back what was there when
    // the screen opened and not merely skip the storing. The date and the calibration specs return
    // with it.
    EXPECT_EQ(" 1", state.test.Spec(kSecBench, kBenchElectronics));
    EXPECT_EQ("1/2/2024  9:00 am", state.test.Spec(kSecBench, kBenchStamp));
    EXPECT_EQ("", state.test.Spec(kSecCalibration, 2));
    EXPECT_EQ(1, state.test.TestChanged);
}

// Answers the program's real message boxes one after the other with the keys given, and keeps
// their titles.
class BoxKeys : public QObject {
public:
    // The timer goes on firing inside the event loop of a modal box, which is how a key reaches a
    // box while the code that showed it is still waiting. One key is needed for each box; with
    // none left, a further box would stay up unanswered.
    explicit BoxKeys(std::vector<Qt::Key> keys) : keys_(std::move(keys)) {
        connect(&timer_, &QTimer::timeout, this, [this]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == last_ || keys_.empty()) return;
            // Box and key are noted before the key is sent, since handling it can run the event
            // loop and bring the timer back in here. A box that takes a moment to close thus gets
            // one key and not two.
            last_ = box;
            titles.push_back(box->windowTitle());
            const Qt::Key key = keys_.front();
            keys_.erase(keys_.begin());
            QTest::keyClick(box, key);
        });
        timer_.start(50);
    }
    // True when the last key has been taken for sending, which does not say that its box has
    // closed yet.
    bool Done() const { return keys_.empty(); }
    std::vector<QString> titles;

private:
    std::vector<Qt::Key> keys_;
    // A QPointer goes null with the box, so a later box that happens to get the same address is
    // not taken for the one already answered.
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

// Esc on "Keep Changes to Bench Specs ?" goes back to the screen with the changes on it (a range
// load-in takes twenty seconds); No is still there to throw them away.
TEST_F(BenchScreen, EscOnTheKeepQuestionGoesBackToTheScreenWithTheChanges) {
    // Real message boxes are used because the point is what the Esc key does to one; a scripted
    // answer would skip that step.
    QtPrompt boxes;
    boxes.SetScreenStack(&stack);
    // Return answers the comparison on opening, Escape the first question about keeping the
    // changes and N, for No, the second. It must exist before OpenBench, which shows the first
    // box.
    BoxKeys keys({Qt::Key_Return, Qt::Key_Escape, Qt::Key_N});
    screen = OpenBench(state, boxes, stack, hooks, bench_hooks);
    screen->SetClock(&clock);
    QApplication::setActiveWindow(screen);
    // Waits for the box to be gone as well as noted, because the title is recorded before the key
    // is sent.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return keys.titles.size() == 1 && !QApplication::activeModalWidget(); }));
    Settle();
    TypeInto(11, "40");
    Key(Field(11), Qt::Key_Return);
    screen->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();
    ASSERT_EQ(2u, keys.titles.size());
    EXPECT_EQ("Keep Changes to Bench Specs ?", keys.titles[1]);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ("40", Field(11)->text());
    // The 40 is on the screen only. Going back has not stored it, so a later No has the test's own
    // 36 to keep.
    EXPECT_EQ("36", state.test.Spec(kSecBench, 11));
    // No throws them away.
    screen->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();
    EXPECT_TRUE(keys.Done());
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("36", state.test.Spec(kSecBench, 11));
}

}  // namespace
}  // namespace corvanta
