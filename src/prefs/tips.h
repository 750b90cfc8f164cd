// The one-time help tips: the text and the layout of each tip (window place and size, arrows,
// buttons), the answer of its buttons, and the explanation its Help button gives.
#pragma once

#include <array>
#include <string>

#include "model/config_state.h"

namespace corvanta {

inline constexpr int kTipArrowCount = 8;

struct TipRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// One of the arrows the tip window draws (twips, window coordinates; the ends may lie outside).
struct TipArrow {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 4;
    bool visible = true;
};

// What the opener hands the tip: the values some tips read.
struct TipInputs {
    int TipNumber = 0;
    int CurrentMenu = 0;              // the specs screen the input tip is shown over
    std::array<std::string, 4> TipWords;
    std::string TestTitle;
    std::string NewTestAdvice;
    int Pref17 = 0;                   // spring recalculation preference
};

struct TipView {
    std::string caption;
    std::string text;                 // CR is a line break
    TipRect window;
    TipRect label;
    double label_font_size = 9.75;
    TipRect ok, no, help, check;
    std::string ok_caption = "OK";
    bool no_visible = false;
    std::array<TipArrow, kTipArrowCount> arrows;  // Line1 .. Line8
    // The input tip puts the help text of this spec into its screen's help line (-1: none).
    int help_line_spec = -1;
};

// The tip window for the tip the inputs name, from its own layout.
TipView BuildTipView(const TipInputs& in);

// The text of the input-help tip: on the flow bench screen (menu 1) the name comes first.
std::string InputTipText(int current_menu);

// The text of a tip (2..28); "" for a number without a text.
std::string TipText(const TipInputs& in);

// OK, Yes or No: the tip's state becomes 2 with the box ticked, else 1; No on tip 3 makes
// TipNumber 4. A tip number outside the stored states changes no state.
void TipAnswer(std::array<int, kTipCount>& TipShown, int& TipNumber, bool no_pressed, bool dont_show_again);

// The Help button's explanation for a tip.
std::string TipHelpText(int tip);

}  // namespace corvanta
