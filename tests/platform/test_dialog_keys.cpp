// Enter and Esc in the program's windows: Enter on the focused button presses it in every window
// of the program (else the window's default button); Esc cancels the dialogs that name a Cancel
// for it, wherever the focus is in them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "graph/ui/frmEdtGraph.h"
#include "graph/ui/frmGraphColors.h"
#include "mainwin/ui/main_rig.h"
#include "platform/dialog_keys.h"
#include "platform/screen_catalogue.h"
#include "platform/screen_stack.h"
#include "prefs/ui/frmIntroHelp.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::ScreenCatalogue;
using testing::Settle;

bool Active(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitFor([w]() { return QApplication::activeWindow() == w->window(); }, 2000);
}

// The buttons of a window a user can reach and press: shown, enabled, able to take the focus.
std::vector<QPushButton*> PressableButtons(QWidget* window) {
    std::vector<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus)
            out.push_back(b);
    return out;
}

TEST(DialogKeys, EnterPressesTheFocusedButtonInEveryWindow) {
    KeepDialogKeys();  // as the program does for all its windows
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    Settle();
    ScreenCatalogue catalogue(rig);
    QStringList dead;
    int pressed = 0;
    for (const testing::CatalogueScreen& screen : catalogue.Screens()) {
        QWidget* w = screen.open();
        Settle();
        if (!w) {
            ADD_FAILURE() << screen.name.toStdString() << " did not open";
            continue;
        }
        ASSERT_TRUE(Active(w)) << screen.name.toStdString();
        // A key that does something else may close the window: everything is looked at through guards.
        QPointer<QWidget> window = w;
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton* b : PressableButtons(w)) buttons.emplace_back(b);
        for (const QPointer<QPushButton>& b : buttons) {
            if (!window || !window->isVisible()) break;
            if (!b) continue;
            // What the button does is not wanted here, only that the key presses it.
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            int clicks = 0;
            QObject::connect(b, &QAbstractButton::clicked, [&clicks]() { ++clicks; });
            const QString name = QString("%1/%2 '%3'").arg(screen.name, b->objectName(), b->text());
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                if (!b || !window || !window->isVisible()) break;
                clicks = 0;
                b->setFocus(Qt::TabFocusReason);
                if (!b->hasFocus()) continue;  // a window that keeps the focus elsewhere
                QTest::keyClick(b, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                Settle();
                if (clicks != 1)
                    dead << QString("%1 (%2, %3 presses)")
                                .arg(name, key == Qt::Key_Enter ? "keypad Enter" : "Enter")
                                .arg(clicks);
                else
                    ++pressed;
            }
        }
        catalogue.CloseAll();
    }
    EXPECT_GT(pressed, 100) << "the windows' buttons were reached";
    EXPECT_TRUE(dead.isEmpty()) << dead.size() << " buttons Enter does not press:\n"
                                << dead.join('\n').toStdString();
}

TEST(DialogKeys, WithTheFocusOffTheButtonsEnterPressesTheDefaultButton) {
    KeepDialogKeys();
    // A window of the program's own kind (not a Qt dialog) with a default button.
    QWidget window(nullptr, Qt::Dialog);
    auto* check = new QCheckBox("Don't show this again", &window);
    auto* ok = new QPushButton("OK", &window);
    auto* other = new QPushButton("Help", &window);
    other->move(0, 40);
    ok->move(0, 80);
    ok->setDefault(true);
    int ok_clicks = 0, other_clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&]() { ++ok_clicks; });
    QObject::connect(other, &QPushButton::clicked, [&]() { ++other_clicks; });
    window.show();
    ASSERT_TRUE(Active(&window));
    EXPECT_EQ(ok, DefaultButtonOf(&window));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(1, ok_clicks);
    EXPECT_FALSE(check->isChecked());
    // The focused button is pressed rather than the default one, and a held key presses it once.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
    QApplication::sendEvent(other, &repeat);
    EXPECT_EQ(1, other_clicks);
    EXPECT_EQ(1, ok_clicks);
    // Ctrl+Enter is a command of its own, not a press.
    QTest::keyClick(other, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(1, other_clicks);
}

TEST(DialogKeys, EnterInTheTipWindowAnswersItWithItsOk) {
    KeepDialogKeys();
    AppState state;
    testing::AnswerAllPrompt prompt;
    state.TipNumber = 23;
    TipInputs in;
    in.TipNumber = 23;
    frmIntroHelp tip(state, prompt, in);
    tip.show();
    ASSERT_TRUE(Active(&tip));
    auto* check = tip.findChild<QCheckBox*>("Check1");
    ASSERT_NE(nullptr, check);
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QTest::keyClick(check, Qt::Key_Return);
    Settle();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(2, state.config.TipShown[23]) << "OK with the box ticked";
}

// ---------------------------------------------------------------- Esc

struct EscCase {
    const char* name;
    const char* focus;  // the control that has the focus when Esc is pressed
};

TEST(DialogKeys, EscCancelsTheGraphColoursWhereverTheFocusIs) {
    const EscCase cases[] = {{"list of line 5", "cmbSpecData(4)"},
                             {"background list", "cmbSpecData(51)"},
                             {"OK button", "Command1(0)"},
                             {"Load Default Colors", "Command1(3)"}};
    for (const EscCase& c : cases) {
        AppState state;
        ScreenStack stack;
        state.prefs.UseOwnColors = 0;
        state.config.GraphBackColor = 0;
        for (int line = 1; line <= 48; ++line) state.prefs.GraphColor[1][static_cast<size_t>(line)] = 9;
        const auto before = state.prefs.GraphColor;
        QPointer<frmGraphColors> colours = new frmGraphColors(state, stack);
        colours->LoadAndShow();
        ASSERT_TRUE(Active(colours));
        // A colour and the switch changed, then given up.
        colours->findChild<QComboBox*>("cmbSpecData(4)")->setCurrentIndex(12);
        colours->findChild<QComboBox*>("cmbSpecData(50)")->setCurrentIndex(1);
        QWidget* focus = colours->findChild<QWidget*>(c.focus);
        ASSERT_NE(nullptr, focus) << c.name;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(colours.isNull() || !colours->isVisible()) << c.name << ": Esc left the dialog open";
        EXPECT_EQ(before, state.prefs.GraphColor) << c.name;
        EXPECT_EQ(0, state.prefs.UseOwnColors) << c.name;
        delete colours.data();
    }
}

TEST(DialogKeys, EscCancelsTheGraphTitlesEditorWhereverTheFocusIs) {
    for (const char* focus_name : {"List1", "Text1", "Command1(0)", "Command1(3)"}) {
        AppState state;
        ScreenStack stack;
        testing::AnswerAllPrompt prompt;
        state.graphscreen.UseNewTitles = 0;
        QPointer<frmEdtGraph> editor = new frmEdtGraph(state, prompt, stack);
        editor->LoadAndShow();
        ASSERT_TRUE(Active(editor));
        QWidget* focus = editor->findChild<QWidget*>(focus_name);
        ASSERT_NE(nullptr, focus) << focus_name;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << focus_name << ": Esc left the dialog open";
        EXPECT_EQ(0, state.graphscreen.UseNewTitles) << focus_name;
        delete editor.data();
    }
}

}  // namespace
}  // namespace corvanta
