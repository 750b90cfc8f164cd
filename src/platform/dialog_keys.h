// Enter in every window of the program: Enter (or the keypad's Enter) on the button that has the
// focus presses it, as Space does; where the focus is elsewhere and nothing there takes the key, it
// presses the window's default button, if the window has one. Qt's dialogs do this by themselves
// only for buttons they choose; windows that are not QDialogs, and buttons that are not
// "auto-default", would otherwise ignore Enter.
// Alt with a letter is a command key in every window: it opens a menu or presses a button whose
// caption has that letter, and is never typed into the field, list or number box that has the focus.
#pragma once

class QWidget;

namespace corvanta {

// From now on Enter presses the focused button in every window, else its default button, and an Alt
// letter never types into a control. Safe to call more than once.
void KeepDialogKeys();

// The button that Enter presses in WINDOW when the focus is on no button (null when none).
class QPushButton* DefaultButtonOf(QWidget* window);

}  // namespace corvanta
