// The library screens' Help and one-time tips open the program's real help and tip windows.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "library/library_test_support.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/history_log.h"
#include "model/test_summary.h"
#include "prefs/web_manuals.h"
#include "platform/screen_stack.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/prefs_screens.h"
#include "support/fixed_clock.h"
#include "support/modal_watch.h"
#include "support/qt_settle.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::Settle;
using testing::WhenModal;

// Refuses each request and starts nothing, so the help screens can be given a working UrlOpener
// while no browser or document viewer opens during a test run.
struct NoOpener : UrlOpener {
    bool OpenUrl(const std::string&) override { return false; }
    bool OpenDocument(const std::filesystem::path&) override { return false; }
};

// Connects the library screens to a real PrefsScreens through their hooks. A test stores lambdas
// that call help->ShowHelp or help->ShowTip, builds a screen with them, then sets off the action
// that should bring up a window. Modal windows are caught by a watch started beforehand, and
// modeless ones are looked up afterwards with OpenHelp.
class LibraryHelp : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        // Set before PrefsScreens is built below, so that it never sees the app without its
        // install folder.
        app.paths.install = CORVANTA_DATA_DIR;
        main = std::make_unique<QWidget>();
        main->setObjectName("frmMain");
        main->resize(1000, 800);
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        stack.Activate(main.get());
        help = std::make_unique<PrefsScreens>(app, prompt, stack, opener, main.get());
    }
    void TearDown() override {
        // The screens are gathered first and deleted afterwards. Deleting one may take another
        // with it, for instance its child; that QPointer then turns null, and deleting null does
        // nothing.
        std::vector<QPointer<QWidget>> screens;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmHistory*>(w) || qobject_cast<frmNewTest*>(w) || qobject_cast<HelpForm*>(w))
                screens.emplace_back(w);
        for (const QPointer<QWidget>& w : screens) delete w.data();
        // The order matters: the screens hold hooks that call help, and help was handed the main
        // window, so the screens go first, then help, then main.
        help.reset();
        main.reset();
    }
    void Load(const std::string& work_file) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        // A failed assertion leaves only this helper, not the calling test. TestLoaded is then not
        // set here, but the test body runs on.
        ASSERT_EQ(app.fileio.OpenFailed, 0);
        app.TestLoaded = 1;
    }
    // Stops a watch whose window never came, so that it cannot catch a later test's window.
    static void StopWatch(QPointer<QTimer> poll) {
        if (poll) poll->deleteLater();
    }
    // The modal help window's caption and topic once the action ran; the window is closed.
    QString ModalHelpTitle(const std::function<void()>& action) {
        bool seen = false;
        QString title;
        // The watch has to start before the action, because a modal window keeps the action from
        // returning until it is closed; the callback reads and closes it from inside that wait. It
        // writes to locals of this method, so the watch must be stopped before the method returns.
        QPointer<QTimer> poll = WhenModal<HelpForm>(
            [&title](HelpForm* w) {
                title = w->windowTitle();
                w->Command2()->click();
            },
            &seen);
        action();
        Settle();
        StopWatch(poll);
        EXPECT_TRUE(seen) << "no help window came up";
        return title;
    }
    // The modal tip window's text once the action ran; the window is closed with OK.
    QString ModalTipText(const std::function<void()>& action, bool* seen) {
        QString text;
        // Unlike ModalHelpTitle, this does not fail when no window comes. The caller's flag
        // reports it and the text stays empty, which lets a test also check that no tip appeared.
        QPointer<QTimer> poll = WhenModal<frmIntroHelp>(
            [&text](frmIntroHelp* w) {
                text = w->Label1()->text();
                w->close();
            },
            seen);
        action();
        Settle();
        StopWatch(poll);
        return text;
    }
    // The modeless help window on screen, if any.
    static HelpForm* OpenHelp() {
        // The visibility check skips a help window that is closed but not yet deleted, since such
        // a window is still among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpForm*>(w); h && h->isVisible()) return h;
        return nullptr;
    }

    // Members are destroyed in reverse order, so help goes before the opener, main window and
    // stack that it was given.
    ScreenStack stack;
    std::unique_ptr<QWidget> main;
    testing::FixedClock clock;
    NoOpener opener;
    std::unique_ptr<PrefsScreens> help;
};

TEST_F(LibraryHelp, NewTestShowsItsTipOnceAndItsHelpTopic) {
    fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
    Load("Smith\\H-1021");
    app.StartingNewTest = 1;
    app.prefs.PrefValues[15] = 1;
    // Both flags are cleared so that the test can tell which tip came up: 18 belongs to a new test
    // based on a loaded one, 21 to a start without one.
    app.config.TipShown[18] = 0;
    app.config.TipShown[21] = 0;
    NewTestHooks h;
    // The true asks for a modal help window, which is the kind ModalHelpTitle waits for.
    h.ShowHelp = [this](int topic) { help->ShowHelp(topic, true); };
    h.ShowTip = [this](int tip) { help->ShowTip(tip); };
    QPointer<frmNewTest> screen = new frmNewTest(app, prompt, clock, stack, h, main.get());

    // With a test loaded: the tip on what the new test is based on, naming the current test.
    bool tip_seen = false;
    // ShowScreen runs inside the watched action because the tip comes up while the screen is being
    // shown.
    const QString tip = ModalTipText([&screen]() { screen->ShowScreen(); }, &tip_seen);
    ASSERT_TRUE(tip_seen);
    EXPECT_TRUE(tip.contains("based on the current test")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("H-1021")) << tip.toStdString();
    EXPECT_NE(0, app.config.TipShown[18]);
    EXPECT_EQ(0, app.config.TipShown[21]);
    ASSERT_FALSE(screen.isNull()) << "the tip must not close the screen";
    EXPECT_EQ(0, app.ChildFormUp);

    // Help: the new-test topic, modal; the screen stays.
    QAction* menu = screen->findChild<QAction*>("mnuHelp");
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(QString("Starting a New Test Help (1 of 5)"), ModalHelpTitle([menu]() { menu->trigger(); }));
    EXPECT_EQ(572, app.help.HelpTopic);
    EXPECT_FALSE(screen.isNull());

    // The next activation shows no tip again.
    bool again = false;
    ModalTipText([&screen, this]() { stack.Activate(screen.data()); }, &again);
    EXPECT_FALSE(again);
    // Cancel ends the screen while its hooks and the fixture's help are still there.
    screen->mnuCancel();
    Settle();
}

TEST_F(LibraryHelp, NewTestWithoutATestShowsTheOtherTip) {
    fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
    Load("Smith\\H-1021");
    // The load above filled in the test's data; clearing only this flag is enough to make the
    // screen behave as if no test were there.
    app.TestLoaded = 0;
    app.StartingNewTest = 1;
    app.prefs.PrefValues[15] = 1;
    app.config.TipShown[18] = 0;
    app.config.TipShown[21] = 0;
    NewTestHooks h;
    h.ShowTip = [this](int tip) { help->ShowTip(tip); };
    QPointer<frmNewTest> screen = new frmNewTest(app, prompt, clock, stack, h, main.get());
    bool seen = false;
    const QString tip = ModalTipText([&screen]() { screen->ShowScreen(); }, &seen);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(tip.startsWith("There currently is no test data displayed.")) << tip.toStdString();
    EXPECT_NE(0, app.config.TipShown[21]);
    EXPECT_EQ(0, app.config.TipShown[18]);
    // Without a help hook the Help menu is greyed rather than dead.
    EXPECT_FALSE(screen->findChild<QAction*>("mnuHelp")->isEnabled());
    if (screen) screen->mnuCancel();
    Settle();
}

TEST_F(LibraryHelp, FilterHelpAndTheFirstFilteringTip) {
    app.config.TipShown[17] = 0;
    FilterScreenHooks h;
    h.ShowHelp = [this](int topic) { help->ShowHelp(topic, true); };
    h.ShowTip = [this](int tip) { help->ShowTip(tip); };
    {
        // The dialog has the main window as parent but lives on the stack. It must be destroyed
        // before its parent, which would otherwise try to delete it; the closing brace sees to
        // that.
        frmFilter f(app, prompt, clock, main.get(), h);
        ASSERT_TRUE(f.Command1(2)->isEnabled());
        EXPECT_EQ(QString("Filter Help (1 of 3)"), ModalHelpTitle([&f]() { f.Command1(2)->click(); }));
        EXPECT_EQ(585, app.help.HelpTopic);
        bool seen = false;
        // Button 0 applies the filter and button 2 above opens Help. The tip appears during the
        // apply, and the filter is still on once the tip has been closed.
        const QString tip = ModalTipText([&f]() { f.Command1(0)->click(); }, &seen);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(tip.startsWith("Metric and English Units:")) << tip.toStdString();
        EXPECT_EQ(1, app.library.FilterOn);
    }
    EXPECT_NE(0, app.config.TipShown[17]);
    // Once shown, filtering again brings no tip.
    frmFilter again(app, prompt, clock, main.get(), h);
    bool seen = false;
    ModalTipText([&again]() { again.Command1(0)->click(); }, &seen);
    EXPECT_FALSE(seen);
}

TEST_F(LibraryHelp, HistoryHelpFollowsTheModeOfTheLog) {
    Load("Smith\\H-1021");
    AddTestToHistory(app, 1);
    struct Case {
        int hist_for_graph;
        int topic;
        const char* title;
    };
    // The log's mode selects the topic: HistForGraph 0 leads to 610 and 1 to 611, each with its
    // own caption.
    for (const Case& c : {Case{0, 610, "History Log Help (1 of 3)"}, Case{1, 611, "History Log for Graphs Help (1 of 3)"}}) {
        SCOPED_TRACE(c.topic);
        HistoryHooks h;
        // The false asks for a modeless window, so trigger() returns while the help is still up
        // and OpenHelp can find it without a watch.
        h.ShowHelp = [this](int topic) { help->ShowHelp(topic, false); };
        app.HistForGraph = c.hist_for_graph;
        QPointer<frmHistory> screen = new frmHistory(app, prompt, clock, stack, h, main.get());
        screen->ShowScreen();
        Settle();
        ASSERT_TRUE(screen->Menu("mnuHelp")->isEnabled());
        screen->Menu("mnuHelp")->trigger();
        Settle();
        HelpForm* shown = OpenHelp();
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(QString(c.title), shown->windowTitle());
        EXPECT_EQ(c.topic, app.help.HelpTopic);
        // Closed before the next pass; otherwise OpenHelp could return this window, with topic
        // 610, when the pass for 611 looks for its own.
        shown->close();
        Settle();
        delete screen.data();
    }
    app.HistForGraph = 0;
    // No hook: greyed.
    QPointer<frmHistory> plain = new frmHistory(app, prompt, clock, stack, HistoryHooks{}, main.get());
    EXPECT_FALSE(plain->Menu("mnuHelp")->isEnabled());
    delete plain.data();
}

}  // namespace
}  // namespace corvanta
