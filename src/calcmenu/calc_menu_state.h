// The request to the calculation dialog and the values its menus share with the rest of the
// program: set by the screen that opens a menu, read by the dialog's load.
#pragma once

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
};

}  // namespace corvanta
