// How the main grid fits the window, and the orifice indicator of the SuperFlow orifice benches.
#pragma once

#include <array>
#include <string>

#include "model/test_tables.h"

namespace corvanta {

// One orifice of the indicator: a circle (height = diameter) and its label, in twips of the data
// frame.
struct OrificeShape {
    int left = 0;
    int top = 0;
    int height = 0;
    bool open = false;  // filled black when open in the range, else light grey
    int label_left = 0;
    int label_top = 0;
    std::string label;  // "5" .. "1", or "E" .. "A" on the five-range bench
};

// What ArrangeTestScreen decides.
struct GridArrangement {
    int GridRowsShown = 0;
    int grid_top = 0;     // twips in the data frame
    int grid_height = 0;  // twips
    bool indicator_shown = false;
    std::string indicator_caption;  // Label10(5), with "For Range" and the range on a second line
    int indicator_left = 200;
    int indicator_top = 220;
    std::array<OrificeShape, 5> shapes;
};

// Fits the grid to the width of the window's top strip (picture3_width, twips) and the height of
// the side panel, and lays out the orifice indicator for the range of the row being worked on
// (0 = no range). The indicator is shown on the orifice benches (bench type below 3) unless flows
// are entered directly.
GridArrangement ArrangeTestScreen(const TestTables& t, int range, int picture3_width, int picture1_height, bool metric);

}  // namespace corvanta
