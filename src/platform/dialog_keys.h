// Enter in every window of the program: Enter (or the keypad's Enter) on the button that has the
// focus presses it, as Space does; where the focus is elsewhere and nothing there takes the key, it
// presses the window's default button, if the window has one. Qt's dialogs do this by themselves
// only for buttons they choose; windows that are not QDialogs, and buttons that are not
// "auto-default", would otherwise ignore Enter.
#pragma once

class QWidget;

namespace corvanta {

// From now on Enter presses the focused button in every window, else its default button. Safe
// to call more than once.
void KeepDialogKeys();

// The button that Enter presses in WINDOW when the focus is on no button (null when none).
class QPushButton* DefaultButtonOf(QWidget* window);

}  // namespace corvanta
