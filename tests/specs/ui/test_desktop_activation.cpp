// Activation and the field checks as a real desktop delivers them. These tests run off-screen with
// the other screen tests, and again on the X11 platform under Xvfb with a window manager (the
// ui_tests_xcb test), where focus and activation come late and in other orders: a menu closing
// hands the activation back to its window, a message box takes the focus and gives it back.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "model/spec_tables.h"
#include "platform/qt_services.h"
#include "platform/qt_url_opener.h"
#include "platform/screen_stack.h"
#include "prefs/ui/prefs_screens.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"
#include "support/qt_settle.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 3000) { return QTest::qWaitFor(done, ms); }

bool WaitActive(QWidget* w) {
    w->activateWindow();
    return WaitFor([w]() { return QApplication::activeWindow() == w; });
}

// Answers every message box that comes up with its default button, as a user pressing Enter,
// and keeps what they said.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() {
        connect(&timer_, &QTimer::timeout, this, [this]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts.push_back(box->text());
            titles.push_back(box->windowTitle());
            if (QAbstractButton* b = box->defaultButton()) b->click();
        });
        timer_.start(150);
    }
    std::vector<QString> texts;
    std::vector<QString> titles;

private:
    QTimer timer_;
};

// The program's main window as far as activation goes.
struct Desktop : ::testing::Test {
    void SetUp() override {
        main = std::make_unique<QWidget>();
        main->setObjectName("frmMain");
        main->setGeometry(40, 40, 900, 700);
        stack.Register(main.get(), [this]() { ++main_activations; }, []() {});
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_TRUE(WaitActive(main.get()));
        stack.Activate(main.get());
        testing::Settle();
    }
    void TearDown() override { testing::Settle(); }

    ScreenStack stack;
    std::unique_ptr<QWidget> main;
    int main_activations = 0;
};

// A dialog that closes as soon as the user turns to another screen (as the Save dialog does).
QWidget* ClosingDialog(ScreenStack& stack, QWidget* parent) {
    auto* dialog = new QWidget(parent, Qt::Dialog);
    dialog->setObjectName("frmSaveFile");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(300, 200);
    stack.Register(dialog, []() {}, [dialog]() { dialog->close(); });
    return dialog;
}

TEST_F(Desktop, AScreenOpenedFromAMenuKeepsTheActivationTheMenuHandsBack) {
    QPointer<QWidget> dialog;
    QMenu menu(main.get());
    QAction* save_as = menu.addAction("Save As");
    QObject::connect(save_as, &QAction::triggered, main.get(), [&]() {
        dialog = ClosingDialog(stack, main.get());
        dialog->show();
        dialog->activateWindow();
        stack.Activate(dialog);
        // The menu closing gives the activation back to the window it belonged to, after the
        // command has run.
        QTimer::singleShot(0, main.get(), [this]() { main->activateWindow(); });
    });
    menu.popup(main->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(save_as);
    QTest::keyClick(&menu, Qt::Key_Return);
    QTest::qWait(600);
    ASSERT_FALSE(dialog.isNull()) << "the dialog was closed by the activation the menu handed back";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog.data(), stack.Active());
    EXPECT_TRUE(WaitFor([&]() { return QApplication::activeWindow() == dialog; }));

    // The user turning to the main window later does close it.
    QTest::qWait(ScreenStack::kOpeningGraceMs);
    ASSERT_TRUE(WaitActive(main.get()));
    EXPECT_TRUE(WaitFor([&]() { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_EQ(main.get(), stack.Active());
}

TEST_F(Desktop, AMessageBoxOverAScreenBeingOpenedLeavesItOpenAndActive) {
    QtPrompt prompt(main.get());
    prompt.SetScreenStack(&stack);
    BoxAnswerer answers;
    auto* bench = new QWidget(nullptr, Qt::Window);
    bench->setObjectName("frmBench");
    bench->setAttribute(Qt::WA_DeleteOnClose);
    bench->setGeometry(60, 60, 600, 400);
    QPointer<QWidget> screen = bench;
    // Its activation says something first, as the bench screen's master-specs comparison does.
    bool told = false;
    stack.Register(
        bench,
        [&]() {
            if (told) return;
            told = true;
            prompt.Message("These Flow Bench specs were used for measuring CFM for the current test", "",
                           Buttons::OK, Icon::None, 1);
        },
        [bench]() { bench->close(); });
    bench->show();
    bench->activateWindow();
    stack.Activate(bench);
    ASSERT_EQ(1u, answers.texts.size());
    QTest::qWait(800);
    ASSERT_FALSE(screen.isNull()) << "the screen closed when its box went";
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen.data(), stack.Active());
    EXPECT_TRUE(WaitFor([&]() { return QApplication::activeWindow() == screen; }));
    delete screen.data();
}

// The test options screen with its warnings shown in real message boxes.
struct DesktopFields : Desktop {
    void SetUp() override {
        Desktop::SetUp();
        state.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(state.test);
        state.test.NumPoints = 20;
        state.test.PortCnt = 2;
        state.test.Spec(kSecHead, 1) = "2.02";
        state.test.Spec(kSecHead, 11) = "1.6";
        const char* options[] = {"28", "28", "20", "4.03", "Radiused Inlet", "None", "0", "1", "0", "0", "0",
                                 "0",  "",   "",   "0",    ".05",            ".5",   "0", "0", "0", "",  ""};
        for (int i = 0; i < 22; ++i) state.test.Spec(kSecTestOptions, i) = options[i];
        prompt = std::make_unique<QtPrompt>(main.get());
        prompt->SetScreenStack(&stack);
    }
    void TearDown() override {
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
        Desktop::TearDown();
    }
    // Types into the field that has the focus and leaves it by Tab.
    void TypeAndTab(const QString& text) {
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(nullptr, field);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    bool FocusBackIn(QLineEdit* field, const QString& text) {
        return WaitFor([&]() {
            return QApplication::activeWindow() == screen && QApplication::focusWidget() == field &&
                   field->text() == text && field->selectedText() == text;
        });
    }

    AppState state;
    std::unique_ptr<QtPrompt> prompt;
    QPointer<frmTestOptions> screen;
};

TEST_F(DesktopFields, EveryOutOfRangeEntryIsWarnedAndTheOldTextAndFocusComeBack) {
    BoxAnswerer answers;
    screen = OpenTestOptions(state, *prompt, stack, SpecScreenHooks{});
    ASSERT_TRUE(WaitFor([&]() { return QApplication::activeWindow() == screen; }));
    QLineEdit* pressure = screen->SpecData(0);
    ASSERT_TRUE(FocusBackIn(pressure, "28"));

    TypeAndTab("200");
    ASSERT_TRUE(WaitFor([&]() { return answers.texts.size() == 1; }));
    EXPECT_EQ(QString("Warning"), answers.titles[0]);
    EXPECT_TRUE(FocusBackIn(pressure, "28")) << "the old text, selected, with the focus";
    EXPECT_FALSE(screen->Label2()->text().isEmpty()) << "the field's help line";

    TypeAndTab("300");
    EXPECT_TRUE(WaitFor([&]() { return answers.texts.size() == 2; })) << "the second entry is warned too";
    EXPECT_TRUE(FocusBackIn(pressure, "28"));
    EXPECT_EQ("28", state.test.Spec(kSecTestOptions, 0)) << "nothing refused is stored";

    // Moving on by Tab keeps a help line and warns about nothing left untouched.
    QTest::keyClick(pressure, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([&]() { return QApplication::focusWidget() == screen->SpecData(1); }));
    QTest::qWait(300);
    EXPECT_EQ(2u, answers.texts.size());
    EXPECT_FALSE(screen->Label2()->text().isEmpty());
}

// Keys as the user types them: real X key events to the window that has the input focus.
bool XKeys(const QStringList& keys) {
    if (QGuiApplication::platformName() != "xcb") return false;
    QStringList args{"key", "--delay", "80"};
    args << keys;
    return QProcess::execute("xdotool", args) == 0;
}

// Head Specs, Head Details opened from its menu bar by the keyboard (Alt, the arrow keys, Enter)
// and closed with Esc: the head screen is active again with the focus back in the field it was
// in, so Esc (and every other key) works there at once.
struct DesktopFocusBack : DesktopFields {
    void SetUp() override {
        DesktopFields::SetUp();
        ASSERT_TRUE(home.isValid());
        state.paths.home = home.path().toStdString();
        state.test.Spec(kSecHead, 2) = ".3415";
        state.config.BeginnerLevel = 0;
        for (int& shown : state.config.TipShown) shown = 2;
    }
    void TearDown() override {
        for (QPointer<QWidget> w : {QPointer<QWidget>(details), QPointer<QWidget>(head)}) {
            if (!w) continue;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        DesktopFields::TearDown();
    }
    QTemporaryDir home;
    QPointer<frmHead> head;
    QPointer<frmDetails> details;
};

TEST_F(DesktopFocusBack, HeadDetailsOpenedByTheMenuKeysAndClosedWithEscGivesTheFieldItsFocusBack) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "real key events need the X11 platform";
    // Head Details says what its specs are for the first time it opens: the tip is read and OK'd.
    QtUrlOpener opener;
    PrefsScreens tips(state, *prompt, stack, opener, main.get());
    SpecScreenHooks details_hooks;
    details_hooks.show_tip = [&tips](int tip) { tips.ShowTip(tip); };
    state.config.TipShown[7] = 0;
    HeadScreenHooks head_hooks;
    head_hooks.show_head_details = [&]() { details = OpenHeadDetails(state, *prompt, stack, details_hooks); };
    head = OpenHeadSpecs(state, *prompt, stack, SpecScreenHooks{}, FileHooks{}, head_hooks);
    ASSERT_TRUE(WaitFor([&]() { return QApplication::activeWindow() == head; }));
    QLineEdit* stem = head->SpecData(2);
    stem->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([&]() { return QApplication::focusWidget() == stem; }));

    // Alt, then Right along the menu bar to "Head Details  ", then Enter.
    ASSERT_TRUE(XKeys({"alt"}));
    QMenuBar* bar = head->menuBar();
    ASSERT_TRUE(WaitFor([&]() { return bar->activeAction() != nullptr; })) << "Alt reached the menu bar";
    for (int i = 0; i < 6 && bar->activeAction() && bar->activeAction()->objectName() != "mnuHeadDetails"; ++i) {
        XKeys({"Right"});
        QTest::qWait(150);
    }
    ASSERT_NE(nullptr, bar->activeAction());
    ASSERT_EQ(QString("mnuHeadDetails"), bar->activeAction()->objectName());
    // The tip runs its own loop: it is answered with Enter from there, once it has the keyboard.
    bool tip_seen = false;
    QTimer answer_tip;
    QObject::connect(&answer_tip, &QTimer::timeout, [&]() {
        auto* tip = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (tip_seen || !tip || tip->objectName() != "frmIntroHelp" || QApplication::activeWindow() != tip) return;
        tip_seen = true;
        XKeys({"Return"});
    });
    answer_tip.start(100);
    XKeys({"Return"});
    ASSERT_TRUE(WaitFor([&]() { return details && QApplication::activeWindow() == details; }));
    EXPECT_TRUE(tip_seen) << "the tip of Head Details";
    QTest::qWait(300);

    XKeys({"Escape"});
    ASSERT_TRUE(WaitFor([&]() { return !details || !details->isVisible(); })) << "Esc closed Head Details";
    ASSERT_TRUE(WaitFor([&]() { return QApplication::activeWindow() == head; }));
    EXPECT_TRUE(WaitFor([&]() { return QApplication::focusWidget() == stem; }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    EXPECT_EQ(stem, stack.LastFocus(head));

    // The keys work there: Esc closes the head screen.
    XKeys({"Escape"});
    EXPECT_TRUE(WaitFor([&]() { return !head || !head->isVisible(); })) << "Esc closed Head Specs";
}

}  // namespace
}  // namespace corvanta
