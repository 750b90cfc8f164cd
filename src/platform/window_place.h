// Every window of the program opens wholly on the screen.
//
// A window keeps the place its screen asks for (or the place the window manager gives it) as long as
// its frame fits on the available area of the screen; otherwise it is moved left and up just enough,
// and a window larger than the area is made as small as the area where its size allows. This is
// looked at when a window is shown (before it is mapped, with the frame margins of the windows seen
// so far), again once the window manager has framed and placed it, and whenever the program moves
// or resizes it while it is shown (a window that grows at its bottom edge, a screen that lays
// itself out again). A window the user moved is left where it is.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace corvanta {

// Where a window frame goes so that it lies wholly in AREA: FRAME itself when it fits, else moved
// left and up just enough; a frame wider or taller than the area starts at the area's left or top
// edge (and keeps its size: the caller shrinks the window where it can).
QRect FitFrameInArea(const QRect& frame, const QRect& area);

// From now on every top-level window of the application (menus, tool tips and pop-ups aside) is
// kept on the screen as described above. Safe to call more than once.
void KeepWindowsOnScreen();

// Puts one window wholly on the available area of its screen now.
void FitWindowOnScreen(QWidget* window);

// The frame margins a window gets: its own once the window manager has told them, else those of
// the last framed window seen (a first guess before any window was framed).
QMargins ExpectedFrameMargins(const QWidget* window);

}  // namespace corvanta
