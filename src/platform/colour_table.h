// The 16 standard colours by their classic numbers (0 black, 7 light grey, 15 white, ...).
#pragma once

#include <QColor>

namespace corvanta {

// Colour number index (any number: it is folded into 0..15).
QColor QBColor(int index);

}  // namespace corvanta
