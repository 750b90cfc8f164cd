// Every window of the program opens wholly on the screen.
//
// A window keeps the place its screen asks for (or the place the window manager gives it) as long as
// its frame fits on the available area of the screen; otherwise it is moved left and up just enough,
// and a window larger than the area is made as small as the area where its size allows. This is
// looked at when a window is shown (before it is mapped, with the frame margins of the windows seen
// so far), again once the window manager has framed and placed it, and whenever the program moves
// or resizes it while it is shown (a window that grows at its bottom edge, a screen that lays
// itself out again). A window the user moved is left where it is.
//
// A window that cannot be made that small (its fields and buttons need more room than the area has)
// keeps every control reachable: its contents go into a scroll area that fills the window (below its
// menu bar), laid out as on a larger screen, and the window is made as large as the area allows. A
// control that takes the focus (by Tab, Enter, a click, a shortcut or the program) is scrolled into
// view. Windows that fit are left exactly as they are.
#pragma once

#include <QMargins>
#include <QPixmap>
#include <QRect>

class QScrollArea;
class QWidget;

namespace corvanta {

// Where a window frame goes so that it lies wholly in AREA: FRAME itself when it fits, else moved
// left and up just enough; a frame wider or taller than the area starts at the area's left or top
// edge (and keeps its size: the caller shrinks the window where it can).
QRect FitFrameInArea(const QRect& frame, const QRect& area);

// The first geometry of a window SIZE large whose frame has MARGINS, on AREA: SIZE at 0,0 (left to
// the window manager to place) where its frame fits on the area; else no larger than the area allows,
// with its frame at the area's top left corner.
QRect FirstGeometryInArea(const QSize& size, const QRect& area, const QMargins& margins);

// Gives a window that is not shown yet its first size (see FirstGeometryInArea) on the available
// area of its screen, so that it never stands over the screen's edges: not before the window manager
// has maximised it, not when it is restored from maximised.
void SetFirstSize(QWidget* window, const QSize& size);

// The size of a window whose contents scroll: WHOLE (the window's size with its contents at their
// full size) where it fits in ROOM, else ROOM; a side that scrolls takes a scroll bar BAR wide from
// the other side's room (which may make that side scroll too).
QSize ScrolledWindowSize(const QSize& whole, const QSize& room, int bar);

// From now on every top-level window of the application (menus, tool tips and pop-ups aside) is
// kept on the screen as described above. Safe to call more than once.
void KeepWindowsOnScreen();

// Puts one window wholly on the available area of its screen now (its contents scroll where it
// cannot be made small enough).
void FitWindowOnScreen(QWidget* window);

// Whether the contents of WINDOW scroll (the window was too large for its screen).
bool WindowContentsScroll(const QWidget* window);
// The scroll area that holds the contents of WINDOW; null when they do not scroll.
QScrollArea* WindowScrollArea(const QWidget* window);

// A picture of WINDOW with all of its contents, as a screen large enough shows it: where its
// contents scroll, they are drawn whole in place of the scroll area (without scroll bars).
QPixmap GrabWholeWindow(QWidget* window);

// The frame margins a window gets: its own once the window manager has told them, else those of
// the last framed window seen (a first guess before any window was framed).
QMargins ExpectedFrameMargins(const QWidget* window);

// The frame margins of a shown WINDOW as far as they are known: null before the window manager has
// framed it, and while it is still making the frame. A window manager puts a new window inside a
// frame first and sizes the frame after; Qt measures the margins from the frame as it stands, so in
// between a side comes out below zero (by nearly the window's width or height).
QMargins KnownFrameMargins(const QWidget* window);

// Whether MARGINS can be the borders of a frame: no side below zero.
bool PlausibleFrameMargins(const QMargins& margins);

}  // namespace corvanta
