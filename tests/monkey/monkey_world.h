// What the monkey sees of the running program: its shown windows and the widgets in them, each
// with a name that finds it again in a replay (the window's object name, the widget's object name
// or class, and its place among the window's widgets of that name).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QMenu;

namespace corvanta::monkey {

// The shown top-level windows of the program in a fixed order (by name), menus, pop-ups and tool
// tips left out.
std::vector<QWidget*> ShownWindows();
// A window's name: its object name (else its class), with "#n" when several shown windows share it.
QString WindowId(QWidget* window);
QWidget* FindWindow(const QString& id);

// A widget's name within its window: "objectName#n" or "Class#n" (n counts the window's widgets of
// that name in the order the window holds them).
QString WidgetId(QWidget* widget);
QWidget* FindWidget(QWidget* window, const QString& id);

// The widget is shown on the screen (itself and every parent up to the window), has a size, and
// can take the user's input (enabled).
bool Usable(const QWidget* w);
// The widget can be seen, enabled or not.
bool Shown(const QWidget* w);

// The window blocked by nothing: the open pop-up, else the modal window, else nullptr (every
// shown window takes input).
QWidget* InputScope();

// The access letter of a text ("&Yes" -> 'Y'); 0 when it has none.
QChar AccessLetter(const QString& text);

// A standard Qt class name (QPushButton, QLineEdit, ...) or one of the program's own.
bool IsQtClass(const QWidget* w);

}  // namespace corvanta::monkey
