// The request to the calculation dialog and the values its menus share with the rest of the
// program: set by the screen that opens a menu, read by the dialog's load.
#pragma once

#include <array>
#include <string>

namespace corvanta {

struct CalcMenuState {
    int CalcMenuType = 0;       // the menu asked for (see the menu-type table)
    int CalcMenuSide = 0;       // 0 intake, 1 exhaust, for the menus that act on one side
    int CalcMenuRangeBase = 0;  // the flow range of the bench range calibration
    std::string CalcMenuPages;  // manual pages of the open menu, shown in the help title
    // 1 while a window opened from the dialog (help, readings) is on top of it: the dialog then
    // stays open when it loses the activation.
    int CalcMenuChildUp = 0;
    // The tests the import found in a foreign file, for the import options menus (-1: the older
    // Flow Pro layout, which holds one test).
    int ImportTestCount = 0;
    // The side of the file's first test (0 intake, 1 exhaust, -1 not known): the Flow Pro options'
    // flow direction of a test of the older layout starts there.
    int ImportFirstSide = -1;

    // The bench range calibration's reading pairs: while PairMode is 1 the readings screen stores
    // each reading's flow pressure (column 0) and test pressure (column 1), single precision, into
    // row PairCount and counts PairCount up; column 2 is not written.
    int PairMode = 0;
    int PairCount = 0;
    std::array<std::array<float, 3>, 22> RangeCalPair{};
};

}  // namespace corvanta
