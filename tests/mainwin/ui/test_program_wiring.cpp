// The program's wiring: the Help items and one-time tips of the screens reach the real help and
// tip windows.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/screen_wiring.h"
#include "bench/ui/frmFlowCom.h"
#include "prefs/ui/prefs_screens.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmCalib.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/main_rig.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/frmIntroHelp.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmCalib.h"
#include "support/modal_watch.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::Settle;
using testing::WhenModal;

// Runs action; returns the caption of the modal window of type T it brought up (closed then),
// or "" when none came.
template <class T>
QString ModalCaption(const std::function<void()>& action, QString* text = nullptr) {
    bool seen = false;
    QString caption;
    QPointer<QTimer> poll = WhenModal<T>(
        [&caption, text](T* w) {
            caption = w->windowTitle();
            if (text) *text = w->Label1()->text();
            w->close();
        },
        &seen);
    action();
    Settle();
    if (poll) poll->deleteLater();
    return seen ? caption : QString();
}

HelpForm* ModelessHelp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpForm*>(w); h && h->isVisible()) return h;
    return nullptr;
}

TEST(ProgramWiring, TheNewScreensReachTheHelpAndTipWindows) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);

    // The readings screen asks the main window, which opens the help modal and the tip.
    ReadingsHost& host = *rig.window;
    EXPECT_EQ(QString("Reading the Flow Bench Help (1 of 6)"), ModalCaption<HelpForm>([&host]() { host.ShowHelp(510); }));
    EXPECT_EQ(510, rig.state.help.HelpTopic);
    rig.state.config.TipShown[28] = 0;
    QString tip;
    ModalCaption<frmIntroHelp>([&host]() { host.ShowTip(28); }, &tip);
    EXPECT_FALSE(tip.isEmpty()) << "no tip window came up";
    EXPECT_NE(0, rig.state.config.TipShown[28]);

    // The filter over the Open dialog: its Help is live.
    bool filter_seen = false;
    bool help_enabled = false;
    QPointer<QTimer> poll = WhenModal<frmFilter>(
        [&help_enabled](frmFilter* f) {
            help_enabled = f->Command1(2)->isEnabled();
            f->reject();
        },
        &filter_seen);
    wiring->library->ShowFilter();
    Settle();
    if (poll) poll->deleteLater();
    EXPECT_TRUE(filter_seen);
    EXPECT_TRUE(help_enabled);

    // The Test History: the browsing topic, not modal.
    rig.state.HistForGraph = 0;
    wiring->show_history();
    Settle();
    frmHistory* history = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<frmHistory*>(w); h && h->isVisible()) history = h;
    ASSERT_NE(nullptr, history);
    history->Menu("mnuHelp")->trigger();
    Settle();
    HelpForm* shown = ModelessHelp();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(QString("History Log Help (1 of 3)"), shown->windowTitle());
    shown->close();
    history->Unload();
    Settle();
}

// The bench screen on the screen, and its calibration screen.
frmBench* BenchOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frmBench*>(w); b && b->isVisible()) return b;
    return nullptr;
}

TEST(ProgramWiring, EveryRouteToTheBenchScreenGivesItTheLoadInAndTheCalibrations) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    for (auto& shown : rig.state.config.TipShown) shown = 2;  // no tip window in the way
    std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);
    // What the bench screen on the screen can do: the range calibration, the load-in of the
    // FlowCom's ranges ("Load In from FlowCom Now") and the calibrate buttons of the calibration
    // screen opened from it.
    auto powers = []() {
        frmBench* bench = BenchOnScreen();
        EXPECT_NE(nullptr, bench);
        if (!bench) return std::vector<bool>{};
        const BenchHooks& h = bench->GivenBenchHooks();
        std::vector<bool> given{static_cast<bool>(h.open_calc_menu), static_cast<bool>(h.load_flowcom_ranges),
                                static_cast<bool>(h.calib.open_calc_menu),
                                static_cast<bool>(h.calib.run_sensor_calibration)};
        bench->close();
        Settle();
        return given;
    };
    rig.prompt.ExpectMessage(CR("These Flow Bench specs were used for measuring CFM for the current test:\n\n      "
                                "Inline 4 street\n\nCurrently, there are no Master Flow Bench specs saved for your "
                                "particular bench.  You will be asked to enter these when you start a New Test.\n\nTo "
                                "start a New Test, click on 'File' at the top left of the Main Screen, then select 'New "
                                "Test'."),
                             "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuFlowBench");
    Settle();
    const std::vector<bool> by_menu = powers();
    EXPECT_EQ(by_menu, (std::vector<bool>{true, true, true, true}));
    // File, New Test, See Specs of the bench.
    rig.prompt.ExpectMessageAnyTitle("Do you want to save your changes to Inline 4 street before starting a New Test ?",
                                     Buttons::YesNoCancel, Answer::No);
    rig.prompt.ExpectMessageAnyTitle(
        CR("It appears that you are starting your First New Test since you installed the Corvanta because there are no "
           "Flow Bench Specs saved for your flow bench.  You must fill in the required Flow Bench Specs by clicking on "
           "the 'See Specs' button before you can continue starting a New Test.\n\nYou can NOT start a New Test until "
           "you enter your Flow Bench Specs."),
        Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuNew");
    Settle();
    frmNewTest* new_test = NewTestOnScreen();
    ASSERT_NE(nullptr, new_test);
    ASSERT_TRUE(new_test->Command1(kKeepBench)->isEnabled());
    rig.prompt.ExpectMessageAnyTitle("First select the type of Flow Bench you will be using by clicking on the Type in "
                                     "General Bench Specs in the upper left corner.",
                                     Buttons::OK, Answer::OK);
    new_test->Command1(kKeepBench)->click();
    Settle();
    // The first New Test asks for the bench again as it comes back without the bench's specs.
    rig.prompt.ExpectMessageAnyTitle(
        CR("It appears that you are starting your First New Test since you installed the Corvanta because there are no "
           "Flow Bench Specs saved for your flow bench.  You must fill in the required Flow Bench Specs by clicking on "
           "the 'See Specs' button before you can continue starting a New Test.\n\nYou can NOT start a New Test until "
           "you enter your Flow Bench Specs."),
        Buttons::OK, Answer::OK);
    EXPECT_EQ(by_menu, powers());
    new_test->close();
    Settle();
}

// The readings screen that a Calibrate button opens belongs to the main window, whatever window is
// active when the button is clicked (found by the monkey: opened while the help window was the active
// one, it became the help window's child, and the help window, replaced by the readings screen's own
// help, deleted the running screen under it).
TEST(ProgramWiring, TheCalibrationsReadingsScreenBelongsToTheMainWindow) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    std::unique_ptr<ScreenWiring> wiring = WireScreens(rig.state, *rig.window, rig.prompt, rig.stack);
    rig.prompt.ExpectMessage("These Flow Bench specs were used for measuring CFM for the current test:\r\r      " +
                                 rig.state.files.TestTitle +
                                 "\r\rCurrently, there are no Master Flow Bench specs saved for your particular bench."
                                 "  You will be asked to enter these when you start a New Test.\r\rTo start a New "
                                 "Test, click on 'File' at the top left of the Main Screen, then select 'New Test'.",
                             "", Buttons::OK, Answer::OK);
    rig.window->RunCommand("mnuFlowBench");
    Settle();
    frmBench* bench = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frmBench*>(w); b && b->isVisible()) bench = b;
    ASSERT_NE(nullptr, bench);
    bench->Command3_Click();
    Settle();
    QPointer<frmCalib> calib;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCalib*>(w); c && c->isVisible()) calib = c;
    ASSERT_NE(nullptr, calib.data());
    // The screen's own help window is the active one when the button is clicked.
    QAction* help_command = calib->findChild<QAction*>("mnuHelp");
    ASSERT_NE(nullptr, help_command);
    help_command->trigger();
    Settle();
    HelpForm* help = ModelessHelp();
    ASSERT_NE(nullptr, help);
    QApplication::setActiveWindow(help);
    Settle();
    const bool calib_alive = !calib.isNull();
    bool seen = false;
    QWidget* owner = nullptr;
    QPointer<QTimer> poll = WhenModal<frmFlowCom>(
        [&owner](frmFlowCom* readings) {
            owner = readings->parentWidget();
            readings->Unload();
        },
        &seen);
    ASSERT_TRUE(calib_alive) << "the calibration screen closed when its help came up";
    QPushButton* calibrate = nullptr;
    for (QPushButton* b : calib->findChildren<QPushButton*>())
        if (b->objectName().startsWith("ClcBttn(") && b->isEnabled() && !calibrate) calibrate = b;
    ASSERT_NE(nullptr, calibrate);
    calibrate->click();
    Settle();
    if (poll) poll->deleteLater();
    ASSERT_TRUE(seen) << "no readings screen came up";
    EXPECT_EQ(rig.window.get(), owner);
    if (ModelessHelp()) ModelessHelp()->close();
    if (calib) calib->close();
    bench->close();
    Settle();
}

}  // namespace
}  // namespace corvanta
