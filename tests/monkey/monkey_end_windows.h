// Windows of the monkey's own checks, opened as a day ends (corvanta_monkey run --end-window NAME),
// to show what the end of the day does with a window that is hard to leave:
//   stubborn    its close box and Esc do nothing; its Back button asks "Keep Changes ?": Yes says the
//               values are out of range and keeps the window, No asks "Close This Window Anyway ?",
//               where only Yes closes it. The end of the day must find that road and pass.
//   unclosable  no road closes it: its close box and Esc do nothing, its Cancel button asks "Close
//               This Window Anyway ?" and keeps it whatever the answer. The day must fail (invariant 0).
#pragma once

#include <QString>
#include <QWidget>

namespace corvanta::monkey {

// The window (shown, deleted when it closes), or nullptr for a name not known.
QWidget* OpenEndWindow(const QString& name);

}  // namespace corvanta::monkey
