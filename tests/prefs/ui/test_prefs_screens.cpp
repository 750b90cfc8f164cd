// The help window, the tip window, the preferences screen, the folder chooser and the start-up
// notice off-screen, driven through their controls.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>
#include <filesystem>

#include "../prefs_test_support.h"
#include "mainwin/ui/main_rig.h"
#include "model/config_files.h"
#include "model/entry_limits.h"
#include "platform/qt_url_opener.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/PrintScreen.h"
#include "prefs/ui/frmCmmdIntro.h"
#include "prefs/ui/frmFolder.h"
#include "prefs/ui/frmIntroHelp.h"
#include "prefs/ui/frmPref.h"
#include "prefs/ui/prefs_screens.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::AnsweringPrompt;
using testing::ScriptedPrompt;
using testing::ScratchHome;
using testing::Settle;

// Each test builds the program state, opens a real window, sends it synthetic clicks and keys, and
// then reads the outcome from the state, the preferences file in a scratch folder, or the boxes
// the scripted prompt recorded. Settle lets the event loop catch up with focus changes, queued
// work and deferred deletes before a result is read. A modal window blocks the call that opens it,
// so WhenModal has to be armed before that call. Windows that delete themselves are watched
// through QPointer, and a preferences screen has to be gone before its ScreenStack is destroyed.
struct NoOpener : UrlOpener {
    bool OpenUrl(const std::string&) override { return false; }
    bool OpenDocument(const std::filesystem::path&) override { return false; }
};

// Runs check on the first shown modal window of type T while a nested loop waits for it.
template <class T>
void WhenModal(std::function<void(T*)> check, bool* seen) {
    // The timer has no parent and deletes itself after the first match. It fires inside the modal
    // window's own event loop, which is how check gets to run while the opening call is still
    // blocked.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, check, seen]() {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer stops before check runs, because check may process events itself and a
            // further tick would then run it again on the same window. deleteLater is used because
            // this code runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            *seen = true;
            check(w);
        }
    });
    poll->start();
}

TEST(HelpFormScreen, PagesThroughATopic) {
    AppState state;
    state.paths.install = CORVANTA_DATA_DIR;
    ScreenStack stack;
    // Topic 500 has four pages and HelpPage counts from 0, so the title says 1 of 4 while HelpPage
    // is 0.
    state.help = {500, 0, 0};
    // The form deletes itself when it is closed, so a QPointer is needed to see it go without
    // touching a dead object.
    QPointer<HelpForm> help = new HelpForm(state, &stack);
    help->show();
    Settle();
    EXPECT_FALSE(help->Command3()->isEnabled());
    EXPECT_TRUE(help->Command1()->isEnabled());
    EXPECT_EQ(QString("Open a Test File Help (1 of 4)"), help->windowTitle());
    // Three clicks take HelpPage from 0 to 3, which is the fourth and last page. The forward
    // button goes dark there and the back button has come alive.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(help->Command1(), Qt::LeftButton);
    EXPECT_EQ(3, state.help.HelpPage);
    EXPECT_FALSE(help->Command1()->isEnabled());
    EXPECT_TRUE(help->Command3()->isEnabled());
    EXPECT_FALSE(help->Label1()->text().isEmpty());
    // The flag is raised by hand so that the check after the close can see the form put it back to
    // 0.
    state.calcmenu.CalcMenuChildUp = 1;
    QTest::mouseClick(help->Command2(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(help.isNull());
    EXPECT_EQ(0, state.calcmenu.CalcMenuChildUp);
}

TEST(HelpFormScreen, ATopicOfOnePageAndAMissingPage) {
    AppState state;
    state.paths.install = CORVANTA_DATA_DIR;
    state.help = {566, 0, 0};
    // This form is neither shown nor closed, so the test has to delete it itself.
    auto* help = new HelpForm(state, nullptr);
    EXPECT_FALSE(help->Command1()->isEnabled());
    EXPECT_FALSE(help->Command3()->isEnabled());
    delete help;
    // The scratch folder holds no help pages, so the title and the text stay empty. The form must
    // still come up without failing, and its forward button stays enabled.
    ScratchHome empty;
    state.paths.install = empty.Path();
    state.help = {1000, 0, 0};
    help = new HelpForm(state, nullptr);
    EXPECT_EQ(QString(), help->windowTitle());
    EXPECT_EQ(QString(), help->Label1()->text());
    EXPECT_TRUE(help->Command1()->isEnabled());
    delete help;
}

TEST(TipWindow, IntroQuestionAnsweredNoWithTheBoxTicked) {
    AppState state;
    AnsweringPrompt prompt;
    // TipNumber carries the tip's number in and the result out: 3 goes in here, and 4 is read back
    // after the second button is clicked.
    state.TipNumber = 3;
    frmIntroHelp tip(state, prompt, TipInputs{});
    EXPECT_EQ(QString("Intro to Changing Specs?"), tip.windowTitle());
    EXPECT_EQ(QString("Yes"), tip.Command1(0)->text());
    tip.show();
    EXPECT_TRUE(tip.Command1(1)->isVisible());
    tip.Check1()->setChecked(true);
    QTest::mouseClick(tip.Command1(1), Qt::LeftButton);
    // TipShown is indexed by the tip's number. An answer with the box ticked stores 2, while one
    // without the tick stores 1, as the tests below show.
    EXPECT_EQ(2, state.config.TipShown[3]);
    EXPECT_EQ(4, state.TipNumber);
    EXPECT_FALSE(tip.isVisible());
}

TEST(TipWindow, HelpExplainsAndAWindowCloseIsOk) {
    AppState state;
    AnsweringPrompt prompt;
    state.TipNumber = 6;
    frmIntroHelp tip(state, prompt, TipInputs{});
    tip.show();
    // Tip 6 asks no question, so its second button stays hidden, unlike that of tip 3 above.
    EXPECT_FALSE(tip.Command1(1)->isVisible());
    // Help puts its text up through the prompt and leaves the tip open, so the tip still has to be
    // answered afterwards.
    QTest::mouseClick(tip.Command1(2), Qt::LeftButton);
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(TipHelpText(6), prompt.boxes[0].text);
    EXPECT_TRUE(tip.isVisible());
    tip.close();
    EXPECT_EQ(1, state.config.TipShown[6]);
    EXPECT_EQ(6, state.TipNumber);
}

// The new-test tips as the program shows them: 21 (no test loaded) tells what to do "When"
// starting a new test, 18 names the test the new one is based on.
TEST(TipWindow, TheNewTestTipsShowTheAdviceAndTheTest) {
    AppState state;
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    PrefsScreens screens(state, prompt, stack, opener, nullptr);
    state.files.TestTitle = "V8-0042";
    for (int tip : {21, 18}) {
        QString shown;
        bool seen = false;
        // ShowTip does not return until the tip is closed, so the click that closes it has to be
        // arranged beforehand and come from inside the tip's own loop.
        WhenModal<frmIntroHelp>(
            [&shown](frmIntroHelp* w) {
                // The text is copied while the window is up, because the tip should not be touched
                // once ShowTip has returned.
                shown = w->Label1()->text();
                w->Command1(0)->click();
            },
            &seen);
        screens.ShowTip(tip);
        ASSERT_TRUE(seen) << tip;
        EXPECT_EQ(1, state.config.TipShown[static_cast<size_t>(tip)]) << tip;
        if (tip == 21) {
            EXPECT_TRUE(shown.contains("When starting a New Test, it is usually best to first Open a previous test "
                                       "which is simular to the New Test"))
                << shown.toStdString();
            EXPECT_TRUE(shown.contains("reduces the possibility of errors.\n\nTo abort starting this new test"))
                << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.contains("based on the current test: \n\n      V8-0042\n\n")) << shown.toStdString();
        }
    }
}

// The screen that asked goes while its tip is up (found by the monkey: the tip window, the screen's
// child, went with it while the tip's own run still held it: "double free or corruption"). The tip
// goes with the screen; the program goes on.
TEST(TipWindow, TheScreenThatAskedMayGoWhileTheTipIsUp) {
    AppState state;
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    PrefsScreens screens(state, prompt, stack, opener, nullptr);
    auto* asking = new QWidget;
    // With this attribute, closing the widget queues its deletion instead of only hiding it, which
    // the scenario depends on.
    asking->setAttribute(Qt::WA_DeleteOnClose);
    stack.Register(asking, []() {}, []() {});
    asking->show();
    // The active screen is the one that asks, and the tip becomes its child. Deleting the screen
    // therefore deletes the tip as well.
    stack.Activate(asking);
    QPointer<QWidget> asked(asking);
    bool seen = false;
    WhenModal<frmIntroHelp>(
        [&asked](frmIntroHelp* w) {
            // The tip may be deleted by the flush below, so the raw pointer w must not be used
            // after it.
            QPointer<frmIntroHelp> tip(w);
            // The screen closes for good while the tip is up (its deletion, too, comes meanwhile).
            asked->close();
            // Qt holds back a deferred delete until control returns to a suitable event loop
            // level. Flushing it here makes the screen and its tip go while ShowTip is still on
            // the call stack.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // If the tip outlives its screen, it is answered here so that ShowTip can return and
            // the test does not hang.
            if (tip) tip->Command1(0)->click();
        },
        &seen);
    screens.ShowTip(6);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(asked.isNull());
    EXPECT_EQ(6, state.TipNumber);
}

// The scratch home is declared first because the state is prepared from it, and the stack last, so
// that it is destroyed before the state and the prompt it was used with. Open reads the
// preferences file as it loads the screen, so a test that needs certain values on the screen
// writes the file before calling it.
struct PrefRig {
    ScratchHome home;
    AppState state;
    AnsweringPrompt prompt;
    ScreenStack stack;
    PrefRig() { testing::PrepareState(state, home); }
    QPointer<frmPref> Open() {
        QPointer<frmPref> p = new frmPref(state, prompt, stack, PrefScreenHooks{});
        p->LoadAndShow();
        Settle();
        return p;
    }
};

TEST(PreferencesScreen, DownMovesOnAndKeepsTheFont) {
    PrefRig rig;
    rig.state.prefs.PrefValues[6] = 3;
    rig.home.Write(kPrefFileName, BuildPrefsFile(rig.state.prefs, ""));
    QPointer<frmPref> p = rig.Open();
    // Combo1(6) sits on the third tab, and a control on a hidden page cannot take the focus.
    p->SSTab1()->setCurrentIndex(2);
    p->activateWindow();
    p->Combo1(6)->setFocus();
    Settle();
    // A closed combo box would normally step its selection on Down, here from 3 to 4. The screen
    // has to catch the key first and pass the focus on instead.
    QTest::keyClick(p->Combo1(6), Qt::Key_Down);
    Settle();
    EXPECT_EQ(3, p->Combo1(6)->currentIndex());
    EXPECT_NE(p->Combo1(6), QApplication::focusWidget());
    p->close();
    Settle();  // the screen goes before its stack
}

TEST(PreferencesScreen, CancelLeavesTheFileByteForByte) {
    PrefRig rig;
    rig.state.prefs.TitleComment[0] = "Shop";
    rig.home.Write(kPrefFileName, BuildPrefsFile(rig.state.prefs, "/srv/alt"));
    // The whole text of the file is kept, so a rewrite that changed only its layout would also be
    // noticed.
    const std::string before = rig.home.Read(kPrefFileName);
    QPointer<frmPref> p = rig.Open();
    EXPECT_EQ(QString("/srv/alt"), p->SpecData(4)->text());
    EXPECT_FALSE(p->SpecData(4)->isEnabled());
    EXPECT_FALSE(p->Combo1(20)->isVisibleTo(p));
    // One list and one text field are changed so that Cancel has something to discard. Without an
    // edit, an unchanged file would prove nothing.
    p->Combo1(2)->setCurrentIndex(3);
    p->SpecData(0)->setText("Other");
    QTest::mouseClick(p->Command1(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(before, rig.home.Read(kPrefFileName));
    EXPECT_EQ("Shop", rig.state.prefs.TitleComment[0]);
    // Cancel drops the edits without asking the user to confirm.
    EXPECT_TRUE(rig.prompt.boxes.empty());
}

// Esc is Cancel wherever the focus is (a text field, a list): the screen goes and nothing is kept.
TEST(PreferencesScreen, EscIsCancel) {
    // Round 0 sends Esc to the text field and round 1 to a list. Each round has its own rig, so a
    // leftover from the first cannot hide a failure in the second.
    for (int where = 0; where < 2; ++where) {
        SCOPED_TRACE(where);
        PrefRig rig;
        rig.state.prefs.TitleComment[0] = "Shop";
        rig.home.Write(kPrefFileName, BuildPrefsFile(rig.state.prefs, ""));
        const std::string before = rig.home.Read(kPrefFileName);
        QPointer<frmPref> p = rig.Open();
        p->activateWindow();
        p->SpecData(0)->setFocus();
        // The text is changed in both rounds, even when the key goes to the list, so there is an
        // edit to lose each time.
        p->SpecData(0)->setText("Other");
        QWidget* target = p->SpecData(0);
        if (where == 1) {
            p->SSTab1()->setCurrentIndex(0);
            p->Combo1(2)->setFocus();
            target = p->Combo1(2);
        }
        Settle();
        QTest::keyClick(target, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(p.isNull() || !p->isVisible()) << "the screen goes";
        EXPECT_EQ(before, rig.home.Read(kPrefFileName));
        EXPECT_EQ("Shop", rig.state.prefs.TitleComment[0]);
        // A screen that was hidden but not yet deleted has to go here, before the rig and its
        // stack are destroyed at the end of the round.
        if (p) delete p.data();
    }
}

TEST(PreferencesScreen, OkStoresAndRestartClearsTheTips) {
    PrefRig rig;
    rig.state.config.TipShown.fill(2);
    QPointer<frmPref> p = rig.Open();
    // Restarting the tips takes effect at once and leaves the screen open, so OK can still be
    // clicked below.
    QTest::mouseClick(p->Command1(3), Qt::LeftButton);
    EXPECT_EQ(0, rig.state.config.TipShown[39]);
    ASSERT_FALSE(p.isNull());
    p->Combo1(2)->setCurrentIndex(1);
    p->SpecData(3)->setText("Racer");
    QTest::mouseClick(p->Command1(0), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(p.isNull());
    // Index 1 in Combo1(2) stands for a history size of 50. OK updates the value derived from the
    // choice as well as the choice itself.
    EXPECT_EQ(50, rig.state.prefs.HistSize);
    // The file is read back into a fresh Preferences, which shows that the values reached the disk
    // and not just the running state.
    Preferences stored;
    ReadPrefsText(rig.home.Read(kPrefFileName), stored);
    EXPECT_EQ("Racer", stored.CategoryWord);
    EXPECT_EQ(1, stored.PrefValues[2]);
}

TEST(PreferencesScreen, BrowseToAKzrdatFolderGivesTheNote) {
    PrefRig rig;
    rig.state.prefs.PrefValues[14] = 1;
    rig.home.Write(kPrefFileName, BuildPrefsFile(rig.state.prefs, "/srv/alt"));
    PrefScreenHooks hooks;
    std::string asked;
    // The hook takes the place of the folder chooser, so no modal window opens. It records the
    // folder the screen offers as a start and hands back one that has to be turned down.
    hooks.choose_folder = [&asked](const std::string& start) {
        asked = start;
        return std::string("/srv/KZRDATA");
    };
    QPointer<frmPref> p = new frmPref(rig.state, rig.prompt, rig.stack, hooks);
    p->LoadAndShow();
    QTest::mouseClick(p->Command2(), Qt::LeftButton);
    EXPECT_EQ("/srv/alt", asked);
    ASSERT_EQ(1u, rig.prompt.boxes.size());
    EXPECT_EQ(kKzrdatNote, rig.prompt.boxes[0].text);
    // The refused folder does not replace the one already in the field.
    EXPECT_EQ(QString("/srv/alt"), p->SpecData(4)->text());
    EXPECT_EQ(0, rig.state.ChildFormUp);
    p->close();
    Settle();  // the screen goes before its stack
}

// The commands tutorial's text box behaves as the program's other text boxes: Tab and Shift+Tab go
// to the next or the last control and type nothing into the text.
TEST(CommandsTutorialScreen, TabLeavesTheTextBoxAndTypesNothingIntoIt) {
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        ScriptedPrompt prompt;
        frmCmmdIntro screen(prompt);
        screen.show();
        screen.activateWindow();
        QPlainTextEdit* text = screen.Text1();
        text->setFocus();
        Settle();
        QTextCursor middle = text->textCursor();
        // The cursor is put inside the text, where a typed tab would change the string compared
        // below.
        middle.setPosition(124);
        text->setTextCursor(middle);
        const QString before = text->toPlainText();
        // The focus must be in the box before the key is sent. Otherwise the last check would pass
        // even if the key did nothing.
        ASSERT_EQ(text, QApplication::focusWidget());
        // Qt reports Shift+Tab as its own key, Key_Backtab, together with the Shift modifier, so
        // both are sent.
        QTest::keyClick(text, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        Settle();
        EXPECT_EQ(before, text->toPlainText());
        EXPECT_NE(text, QApplication::focusWidget());
    }
}

// The practice box takes what the user types, up to a comment box's length: a page pasted in one
// line is cut there at once and said once, never laid out whole.
TEST(CommandsTutorialScreen, APasteFarLongerThanThePracticeBoxTakesIsCutAtOnce) {
    ScriptedPrompt prompt;
    frmCmmdIntro screen(prompt);
    screen.show();
    screen.activateWindow();
    QPlainTextEdit* text = screen.Text1();
    text->setFocus();
    Settle();
    // Selecting everything first makes the typed word replace the tutorial text, which leaves a
    // known content of five characters.
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, "typed");
    EXPECT_EQ(QString("typed"), text->toPlainText()) << "the box takes typing";
    QApplication::clipboard()->setText(QString(300000, 'p'));
    // The message appears during the paste itself, so it has to be expected before the key is
    // sent.
    prompt.ExpectMessage(TextCutText(kPracticeTextMaxChars), kAppTitle, Buttons::OK, Answer::OK);
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    // The limit of five seconds is wide enough for a slow machine, yet still catches a paste that
    // is laid out in full before it is cut.
    EXPECT_LT(paste.elapsed(), 5000) << "the paste does not hold the program";
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    // The limit counts the whole content, not the pasted part alone. The five characters of the
    // typed word leave room for kPracticeTextMaxChars - 5 from the clipboard.
    EXPECT_EQ(QString("typed") + QString(kPracticeTextMaxChars - 5, 'p'), text->toPlainText());
    // The box is now full, so two more keys must neither lengthen the text nor bring up the
    // message a second time.
    QTest::keyClicks(text, "on");
    Settle();
    EXPECT_EQ(kPracticeTextMaxChars, text->toPlainText().size());
    EXPECT_EQ(1u, prompt.Shown().size()) << "said once";
}

TEST(FolderChooserScreen, OkReturnsTheOpenFolderCancelNothing) {
    ScratchHome home;
    std::filesystem::create_directories(home.Path() / "sub");
    const std::string top = home.Path().string();
    const std::string sub = (home.Path() / "sub").string();
    {
        frmFolder chooser(top, "/", nullptr);
        // value(0) yields null when nothing matches, so a missing entry ends in the assertion
        // below and not in a bad index.
        QListWidgetItem* item = chooser.Dir1()->findItems("sub", Qt::MatchEndsWith).value(0);
        ASSERT_NE(nullptr, item);
        QTest::mouseClick(chooser.Dir1()->viewport(), Qt::LeftButton, {}, chooser.Dir1()->visualItemRect(item).center());
        // The signal is also raised by hand, so the result does not depend on the mouse click
        // landing on the row in a window that has not been shown.
        emit chooser.Dir1()->itemClicked(item);
        // A single click only names the folder in the label. The open folder stays the top one,
        // and that is what OK returns.
        EXPECT_EQ(QString::fromStdString(sub), chooser.Label1()->text());
        QTest::mouseClick(chooser.Command1(), Qt::LeftButton);
        EXPECT_EQ(top, chooser.WorkFile()) << "a highlighted folder is not the chosen one";
    }
    {
        frmFolder chooser(top, "/", nullptr);
        QListWidgetItem* item = chooser.Dir1()->findItems("sub", Qt::MatchEndsWith).value(0);
        ASSERT_NE(nullptr, item);
        // A double click opens the folder, so the same OK button now returns the subfolder.
        emit chooser.Dir1()->itemDoubleClicked(item);
        QTest::mouseClick(chooser.Command1(), Qt::LeftButton);
        EXPECT_EQ(sub, chooser.WorkFile());
    }
    {
        // The start folder does not exist, so the chooser falls back to its second argument.
        frmFolder chooser((home.Path() / "gone").string(), top, nullptr);
        EXPECT_EQ(top, chooser.OpenFolder()) << "a bad start opens the program folder";
        QTest::mouseClick(chooser.Command2(), Qt::LeftButton);
        EXPECT_EQ("", chooser.WorkFile());
    }
    {
        frmFolder chooser(top, top, nullptr);
        chooser.show();
        chooser.close();  // the window manager's close is Cancel
        EXPECT_EQ("", chooser.WorkFile());
    }
}

TEST(StartupNoticeScreen, AForcedProbeShowsTheWarningAsTheNoticeCloses) {
    ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    PrefsScreens screens(state, prompt, stack, opener, nullptr);
    PrefsScreensHooks hooks;
    // The forced probe brings up the warning whatever the number format of the machine running the
    // test.
    hooks.decimal_probe = [] { return true; };
    int stopped = 0;
    // Counting replaces the real stop, which would end the test process.
    hooks.stop_program = [&stopped] { ++stopped; };
    screens.SetHooks(hooks);
    screens.ShowStartupNotice();
    Settle();
    QPointer<PrintScreen> notice = screens.Notice();
    ASSERT_FALSE(notice.isNull());
    EXPECT_EQ(QString("Corvanta v3.0 - Before You Test"), notice->windowTitle());
    bool seen = false;
    QString text;
    WhenModal<frmComma>(
        [&text, &stopped](frmComma* w) {
            text = w->Label1()->text();
            // The second button asks the program to stop. As the hook only counts, the window
            // stays up, and the first button has to be clicked to end its modal loop.
            QTest::mouseClick(w->Command1(1), Qt::LeftButton);
            EXPECT_EQ(1, stopped);
            QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        },
        &seen);
    QTest::mouseClick(notice->Command1(), Qt::LeftButton);
    // The check runs from the event loop after the notice has closed, not inside the click, so the
    // test waits up to 50 times 10 ms for the warning.
    for (int i = 0; i < 50 && !seen; ++i) QTest::qWait(10);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(text.startsWith("Your computer system is set to use commas"));
    EXPECT_TRUE(notice.isNull());
}

// Found by the monkey: the notice closed as the program ended left its check to the event loop, which
// ran it in the next program started in the same process, on the screens that had gone with the first
// (a crash in DecimalCheck).
TEST(StartupNoticeScreen, ANoticeClosedAsItsProgramEndsRunsNoCheckAfterTheScreensHaveGone) {
    ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    // The screens are held by pointer so that they can be destroyed in mid-test while the state,
    // the prompt and the stack live on.
    auto screens = std::make_unique<PrefsScreens>(state, prompt, stack, opener, nullptr);
    // The counter is shared with the hook by value, so a probe that ran late would still have a
    // live counter to raise.
    auto probes = std::make_shared<int>(0);
    PrefsScreensHooks hooks;
    hooks.decimal_probe = [probes] {
        ++*probes;
        return false;
    };
    screens->SetHooks(hooks);
    screens->ShowStartupNotice();
    Settle();
    QPointer<PrintScreen> notice = screens->Notice();
    ASSERT_FALSE(notice.isNull());
    notice->close();
    // No events may be processed between the close and this line. A Settle here would let the
    // queued check run while the screens still exist, and the case would not be tested.
    screens.reset();
    Settle();
    EXPECT_EQ(0, *probes);
    // The pointer is null if the notice has already deleted itself, and deleting null does
    // nothing.
    delete notice.data();
}

TEST(StartupNoticeScreen, EveryLineOfTheNoticeStandsAboveItsButton) {
    ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    PrefsScreens screens(state, prompt, stack, opener, nullptr);
    PrefsScreensHooks hooks;
    // The probe answers no, so closing the notice at the end opens no modal warning that would
    // block the test.
    hooks.decimal_probe = [] { return false; };
    screens.SetHooks(hooks);
    screens.ShowStartupNotice();
    Settle();
    QPointer<PrintScreen> notice = screens.Notice();
    ASSERT_FALSE(notice.isNull());
    QLabel* label = notice->findChild<QLabel*>("Label1");
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->text().contains("Click OK or press the space bar"));
    // The wrapped text's height, from the label's top, ends above the button, which stays inside the window.
    const int text_bottom = label->y() + label->heightForWidth(label->width());
    EXPECT_LE(text_bottom, notice->Command1()->y());
    EXPECT_LE(notice->Command1()->geometry().bottom(), notice->height());
    QTest::mouseClick(notice->Command1(), Qt::LeftButton);
    for (int i = 0; i < 50 && !notice.isNull(); ++i) QTest::qWait(10);
    EXPECT_TRUE(notice.isNull());
}

// No hooks are set here, so the program's own decimal check runs when the notice closes.
TEST(StartupNoticeScreen, ACommaLocaleAloneShowsNoWarning) {
    ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    AnsweringPrompt prompt;
    ScreenStack stack;
    NoOpener opener;
    PrefsScreens screens(state, prompt, stack, opener, nullptr);
    // The name is copied into a string because a later setlocale call may overwrite the buffer the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    screens.ShowStartupNotice();
    Settle();
    bool seen = false;
    // If the warning did appear, it would be closed at once, so the test would fail on seen and
    // not hang in the modal loop.
    WhenModal<frmComma>([](frmComma* w) { w->close(); }, &seen);
    QTest::mouseClick(screens.Notice()->Command1(), Qt::LeftButton);
    // Nothing is expected to happen, so there is no condition to wait for. The 100 ms leave room
    // for about ten ticks of the poll.
    QTest::qWait(100);
    // The locale belongs to the whole process, so it is put back before later tests format or read
    // numbers.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_FALSE(seen);
}

TEST(StartupFromTheMainWindow, TipsThenTheNoticeOnceAndReportAfterItsClose) {
    testing::MainRig rig;
    NoOpener opener;
    PrefsScreens screens(rig.state, rig.prompt, rig.stack, opener, rig.window.get());
    std::vector<std::string> shown;
    rig.window->SetCommand("mnuReports", [] {});
    // This hook only notes the tip's number, so no modal tip holds up the start. The hooks have to
    // be in place before StartWith, which triggers them.
    rig.window->Hooks().ShowTip = [&shown](int tip) { shown.push_back("tip" + std::to_string(tip)); };
    // The notice is noted and also really shown, because its close is part of what is tested
    // below.
    rig.window->Hooks().ShowStartupNotice = [&]() {
        shown.push_back("notice");
        screens.ShowStartupNotice();
    };
    rig.StartWith("mainwin_4cyl.vxq");
    Settle();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ("tip2", shown[0]);
    const auto notice = std::find(shown.begin(), shown.end(), "notice");
    ASSERT_NE(shown.end(), notice);
    EXPECT_EQ(1, std::count(shown.begin(), shown.end(), "notice"));
    // rfind with position 0 matches only at the start of the string, so each entry before the
    // notice must begin with tip.
    for (auto it = shown.begin(); it != notice; ++it) EXPECT_TRUE(it->rfind("tip", 0) == 0) << "the tips come first";
    ASSERT_FALSE(screens.Notice() == nullptr);
    QTest::mouseClick(screens.Notice()->Command1(), Qt::LeftButton);
    Settle();
    QTest::qWait(50);
    // Activating the window again stands for the user coming back to it, and must not add a second
    // notice to the list.
    rig.window->StartUpOnActivate();
    EXPECT_EQ(1, std::count(shown.begin(), shown.end(), "notice")) << "once a run";
    EXPECT_TRUE(rig.window->Action("mnuReports")->isEnabled());
}

TEST(PreferencesFromTheMainWindow, MetricConvertsTheTestAndTheGridTurnsMetric) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    ASSERT_EQ(QString("Lift \""), rig.Grid1()->TextMatrix(0, 1));
    NoOpener opener;
    PrefsScreens screens(rig.state, rig.prompt, rig.stack, opener, rig.window.get());
    PrefsScreensHooks hooks;
    // The tabs are redrawn once the preferences screen is done, so that the grid can show its
    // headings in the new unit.
    hooks.after_prefs = [&rig](bool) { rig.window->DrawTabs(); };
    screens.SetHooks(hooks);
    rig.window->SetCommand("mnuPreferences", [&screens]() { screens.ShowPreferences(); });
    rig.window->RunCommand("mnuPreferences");
    Settle();
    // The preferences screen is not modal: the command has already returned, so the test can work
    // its controls directly without WhenModal.
    QPointer<frmPref> p = screens.Preferences();
    ASSERT_FALSE(p.isNull());
    // The value is read before OK is clicked, because the conversion replaces the cell's content.
    const double lift = Val(rig.state.test.Cell(0, 1, 0));
    p->Combo1(18)->setCurrentIndex(1);
    // OK leads to two questions and then a note about the file. All three are scripted before the
    // click, since they come up while it is being handled.
    rig.prompt.ExpectMessage(UnitsQuestionText(true, rig.state.files.TestTitle), "Switch from English to Metric Units?",
                             Buttons::YesNo, Answer::Yes);
    rig.prompt.ExpectMessage(MetricQuestionText(), kMetricTitle, Buttons::YesNo, Answer::Yes);
    rig.prompt.ExpectMessageAnyTitle("This file:\r\r    " + rig.state.files.TestPath +
                                         "\r\rWas saved with English units but the program is set to Metric units in "
                                         "the Preferences menu.  All the numbers in this file will be converted to "
                                         "Metric units.",
                                     Buttons::OK, Answer::OK);
    QTest::mouseClick(p->Command1(0), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(1, rig.state.prefs.PrefValues[18]);
    // An inch is 25.4 mm. The margin of 0.06 is just over half of 0.1, so a cell rounded to one
    // decimal passes: a lift of .350 gives 8.89, and 8.9 is only 0.01 away.
    EXPECT_NEAR(lift * 25.4, Val(rig.state.test.Cell(0, 1, 0)), 0.06);
    EXPECT_EQ(QString("Lift mm"), rig.Grid1()->TextMatrix(0, 1));
}

}  // namespace
}  // namespace corvanta
