#include "platform/dialog_keys.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace corvanta {

namespace {

bool IsEnter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Ctrl+Enter, Alt+Enter and the like are commands of their own.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier;
}

// Alt with a letter, a digit or a sign: a command key (a menu's or a button's letter), never typing.
// Ctrl+Alt is left alone: some keyboards type their third letters with it.
bool IsAltLetter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// A control that would take such a key as typing: a text box, a list (typing chooses an entry),
// a number box.
bool TakesTyping(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

bool Pressable(const QPushButton* button) { return button && button->isVisible() && button->isEnabled(); }

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // An Alt letter that no menu or button took is dropped before it reaches a field.
        if (IsAltLetter(key) && TakesTyping(widget)) return true;
        if (!IsEnter(key)) return false;

        // The focused button: pressed once for each press of the key (a held key does not repeat).
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->hasFocus()) {
            if (key->isAutoRepeat()) return true;
            if (!Pressable(button)) return false;
            // The press may close the window and delete the button: nothing of it is used after.
            key->accept();
            button->click();
            return true;
        }

        // The key came back up to the window unused (the focused control did not take it): the
        // window's default button. A dialog of Qt's own does this itself.
        if (widget->isWindow() && !qobject_cast<QDialog*>(widget) && !key->isAutoRepeat()) {
            QPushButton* fallback = DefaultButtonOf(widget);
            if (!Pressable(fallback)) return false;
            key->accept();
            fallback->click();
            return true;
        }
        return false;
    }
};

}  // namespace

QPushButton* DefaultButtonOf(QWidget* window) {
    if (!window) return nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->window() == window && button->isDefault()) return button;
    return nullptr;
}

void KeepDialogKeys() {
    static EnterPressesButtons* filter = nullptr;
    if (filter || !qApp) return;
    filter = new EnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
