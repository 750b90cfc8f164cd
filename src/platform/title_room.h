// Room for a window's title in its title bar. A window manager draws the title beside the window's
// icon and its title-bar buttons, and cuts a title that does not fit ("Compressi... Calculator").
// The program's dialogs are made wide enough for their titles instead.
#pragma once

#include <QString>

class QWidget;

namespace corvanta {

// The frame width a title bar needs to show TITLE whole: the title in the bold 8-point sans face of
// the usual title bars, beside a window icon and three buttons (as openbox's default theme lays
// them out; a dialog's bar there still shows minimise and maximise buttons, whatever the window
// asks for).
int TitleBarWidth(const QString& title);

// The least width of WINDOW (its client area, the frame's sides taken off) for its title to show
// whole.
int WidthForTitle(const QWidget* window, const QString& title);

// Makes a shown or about to be shown WINDOW at least as wide as its title needs. A window laid out
// by a layout is given that minimum width; one whose controls stand at fixed places grows at its
// right edge, and its controls move right by half of what it grew (so they stay in its middle),
// while a control that spans the whole window grows with it and a control placed outside the
// window (a focus holder out of sight) stays where it is.
void WidenForTitle(QWidget* window);

// From now on every dialog and tool window of the program (message boxes included) is widened for
// its title when it is shown and when its title changes. Safe to call more than once.
void KeepTitlesWhole();

}  // namespace corvanta
