// The mouse wheel in every window of the program. A drop-down list or a number box takes the wheel
// only while it has the keyboard focus; otherwise the wheel goes on to what holds it, so a window
// whose contents scroll scrolls under the pointer instead of changing whichever list passes under
// it (and the wheel never moves the focus into a list).
#pragma once

class QWidget;

namespace corvanta {

// From now on the wheel changes a list or number box only when that control has the focus. Safe
// to call more than once.
void KeepWheelForFocusedFields();

// Whether WIDGET is a control whose value the wheel changes (a drop-down list, a number box, a
// slider other than a scroll bar).
bool WheelChangesValue(const QWidget* widget);

}  // namespace corvanta
