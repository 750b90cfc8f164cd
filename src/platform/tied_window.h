// A window opened from a screen for that screen's own work (the program's Open dialog of a head or
// an engine, opened from Head Specs or Engine Specs): it is marked transient for that screen, the
// screen counts it as its child window while it is up, and it closes when the screen goes, so that
// it never acts on a screen that is no longer there.
#pragma once

class QWidget;

namespace corvanta {

// Ties child to opener (both top-level windows; child already shown). Tying it again to another
// opener replaces the first tie.
void TieToOpener(QWidget* child, QWidget* opener);

// True while a shown window is tied to opener.
bool HasTiedWindowUp(const QWidget* opener);

}  // namespace corvanta
