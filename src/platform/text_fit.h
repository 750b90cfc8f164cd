// Texts that their controls would cut short are drawn in smaller type instead.
#pragma once

class QWidget;

namespace corvanta {

// Every shown caption, button, check box, list and label of WINDOW whose text (or widest list
// entry) does not fit the control gets a smaller font, half a point at a time, down to 6.5 points.
void ShrinkTextsToFit(QWidget* window);

// The same for one control whose text was just set (a screen's label written after its window was
// shown): a smaller font when its text does not fit.
void ShrinkTextToFit(QWidget* control);

// From now on every top-level window's texts are fitted when it is shown and whenever it is
// activated (after the screen has set its captions). Safe to call more than once.
void KeepTextsWhole();

}  // namespace corvanta
