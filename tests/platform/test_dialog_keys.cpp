// Enter, Esc and Alt in the program's windows: Enter on the focused button presses it in every window
// of the program (else the window's default button); Esc cancels the dialogs that name a Cancel
// for it, wherever the focus is in them; an Alt letter is a command key and never types.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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
#include "specs/ui/frmHead.h"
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

TEST(DialogKeys, TheGraphColoursOpenWithTheFocusOnOkAndEnterPressesIt) {
    KeepDialogKeys();
    AppState state;
    ScreenStack stack;
    state.prefs.UseOwnColors = 0;
    state.config.GraphBackColor = 0;
    QPointer<frmGraphColors> colours = new frmGraphColors(state, stack);
    colours->LoadAndShow();
    ASSERT_TRUE(Active(colours));
    Settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(nullptr, focus);
    EXPECT_EQ(QString("Command1(0)"), focus->objectName()) << "the focus is on OK";
    EXPECT_TRUE(colours->rect().contains(QRect(focus->mapTo(colours, QPoint(0, 0)), focus->size())))
        << "the focused control lies inside the dialog, where it is seen";
    // Enter presses OK: the dialog closes and keeps what it shows.
    colours->findChild<QComboBox*>("cmbSpecData(50)")->setCurrentIndex(1);
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(colours.isNull() || !colours->isVisible()) << "Enter left the dialog open";
    EXPECT_EQ(1, state.prefs.UseOwnColors);
    delete colours.data();

    // No list had the focus at the opening: a colour sample clicked first still goes to line 1.
    colours = new frmGraphColors(state, stack);
    colours->LoadAndShow();
    ASSERT_TRUE(Active(colours));
    Settle();
    QTest::mouseClick(colours->findChild<QWidget*>("Label1(12)"), Qt::LeftButton);
    EXPECT_EQ(12, colours->findChild<QComboBox*>("cmbSpecData(0)")->currentIndex());
    delete colours.data();
}

// ---------------------------------------------------------------- Alt

// What a control shows: a text box its text, a list its choice.
QString Shown(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* view = qobject_cast<QListWidget*>(w)) return view->currentItem() ? view->currentItem()->text() : QString();
    return QString();
}

TEST(DialogKeys, AnAltLetterNeverTypesIntoAField) {
    KeepDialogKeys();
    QWidget window(nullptr, Qt::Dialog);
    auto* edit = new QLineEdit(".984", &window);
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    editable->addItems({"Stock", "Ported"});
    auto* list = new QComboBox(&window);
    list->addItems({"Aluminium", "Cast Iron", "Dural"});
    auto* text = new QPlainTextEdit("Head comments", &window);
    auto* view = new QListWidget(&window);
    view->addItems({"Aluminium", "Cast Iron", "Dural"});
    view->setCurrentRow(0);
    int y = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{edit, editable, list, text, view}) {
        w->setGeometry(0, y, 200, 30);
        y += 40;
    }
    window.resize(220, y);
    window.show();
    ASSERT_TRUE(Active(&window));
    for (QWidget* w : std::initializer_list<QWidget*>{edit, editable, list, text, view}) {
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([w]() { return w->hasFocus(); }, 2000)) << w->metaObject()->className();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->moveCursor(QTextCursor::End);
        const QString before = Shown(w);
        for (Qt::Key key : {Qt::Key_D, Qt::Key_Q, Qt::Key_F, Qt::Key_C})
            QTest::keyClick(w, key, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_1, Qt::AltModifier);
        EXPECT_EQ(before, Shown(w)) << w->metaObject()->className() << ": an Alt letter typed into it";
        // The same letter without Alt still types (or chooses), so the check above can fail.
        QTest::keyClick(w, Qt::Key_D);
        EXPECT_NE(before, Shown(w)) << w->metaObject()->className() << ": plain typing reached it";
    }
}

TEST(DialogKeys, AltFInASpecScreenOpensItsFileMenuAndTypesNothing) {
    KeepDialogKeys();
    AppState state;
    ScreenStack stack;
    testing::AnswerAllPrompt prompt;
    state.config.BeginnerLevel = 0;
    for (int& shown : state.config.TipShown) shown = 2;
    state.test.Spec(kSecHead, 2) = ".3415";
    QPointer<frmHead> head = OpenHeadSpecs(state, prompt, stack);
    ASSERT_TRUE(Active(head));
    QLineEdit* stem = head->SpecData(2);
    stem->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([stem]() { return stem->hasFocus(); }, 2000));
    QMenu* file = head->findChild<QMenu*>("mnuFile");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(QString("&File  "), file->title());
    // The letters of no command: nothing typed.
    QTest::keyClick(stem, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(stem, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(QString(".3415"), stem->text());
    // Alt+F opens the File menu, as in the main window.
    QTest::keyClick(stem, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file]() { return file->isVisible(); }, 2000)) << "Alt+F opened the File menu";
    EXPECT_EQ(QString(".3415"), stem->text());
    file->close();
    Settle();
    if (head) {
        head->setAttribute(Qt::WA_DeleteOnClose, false);
        delete head.data();
    }
}

}  // namespace
}  // namespace corvanta
