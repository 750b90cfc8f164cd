// Whether the user can reach every control of a shown window: each lies inside the parts of the
// window that show it (every widget holding it, the window, the screen's available area), or inside
// the contents of a scroll area that can be scrolled to bring it into view. The screen tests that
// open every window on a small screen check it; any test may.
#pragma once

#include <QStringList>

class QWidget;

namespace corvanta::testing {

// One line for each control of WINDOW that cannot be brought into view: "name: why". Hidden controls,
// and focus sinks put above or left of their window on purpose, are not looked at.
QStringList ControlsOutOfReach(QWidget* window);

}  // namespace corvanta::testing
