// A test-only window-state file for the desktop walk. Off unless the environment variable
// CORVANTA_WALK_STATE names a file: then, while the program runs, that file is rewritten (through a
// temporary file and a rename) whenever what it lists changes: the active window, the focused
// widget, its text and the part of it that shows, every shown top-level window, the entries of its
// menu bar (and the one highlighted), the items of an open menu, the entries of an open drop-down
// list, the global geometry of every shown named widget, the tick of every check box and option button
// and the words of every shown chart. The walk reads it to find menu items and to check where the
// focus is; the program itself never reads it.
#pragma once

class QObject;

namespace corvanta {

// Starts the probe when CORVANTA_WALK_STATE is set; does nothing otherwise.
void StartWalkProbe(QObject* parent);

}  // namespace corvanta
