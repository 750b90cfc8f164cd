// Graph line colours: the default colour of each line on each back colour, and the table of the
// user's colours per back colour (held in the preferences).
#pragma once

#include "model/preferences.h"

namespace corvanta {

// Back colours of the graph: 0 black, 7 light grey, 15 white.
// The colour scheme of a back colour: 1 black, 3 light grey, 2 white (and any other value).
int ColorSchemeOf(int back_color);

// The default colour of line (1 up) on back_color, not yet folded into 0..15 (up to 69).
int CurveColorIndex(int back_color, int line);
// A colour number folded into the 16-colour table (negative numbers too).
int FoldColour(int colour);

// The contrast of two colours of the 16-colour table (1 = alike, 21 = black against white), from
// their luminance; a text reads on a ground from about 2.4 on.
double ColourContrast(int colour, int ground);

// Fills lines 1..50 of all three schemes with the default colours.
void DefaultGraphColors(Preferences& prefs);

}  // namespace corvanta
