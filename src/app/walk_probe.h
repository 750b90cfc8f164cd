// A test-only window-state file for the desktop walk. Off unless the environment variable
// CORVANTA_WALK_STATE names a file: then, while the program runs, that file is rewritten (through a
// temporary file and a rename) whenever what it lists changes: the active window, the focused
// widget, its text and the part of it that shows, every shown top-level window, the entries of its
// menu bar (and the one highlighted), the items of an open menu, the entries of an open drop-down
// list, the global geometry of every shown named widget, the tick of every check box and option button
// and the words of every shown chart; and a line "settling=" while the active window's activation is
// not over (a box on its way over it, or the screens' handlers for it still at work), so that the
// walk sends no key that such a box would take. The walk reads it to find menu items and to check
// where the focus is; the program itself never reads it.
#pragma once

class QObject;

namespace corvanta {

class ScreenStack;

// Starts the probe when CORVANTA_WALK_STATE is set; does nothing otherwise.
void StartWalkProbe(QObject* parent);

// The program's screen stack, whose handlers at work keep the active window settling.
void WalkProbeWatchStack(ScreenStack* stack);

}  // namespace corvanta
