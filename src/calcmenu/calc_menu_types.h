// The calculation menus the program can ask for: the definition file of each menu type, the pages
// of the manual that describe it, its help topic, and where the dialog stands on the screen.
#pragma once

#include <optional>
#include <string>

namespace corvanta {

struct CalcMenuType {
    int type = 0;
    const char* file = "";         // definition file name, English units
    const char* metric_file = "";  // the same in metric units
    const char* pages = nullptr;   // CalcMenuPages; nullptr: the load leaves the previous value
    int help_topic = 580;
    bool modal = false;            // shown modally by its opener
    bool picked = false;           // its result is picked, not calculated (the empty-result message)
};

// The entry of a menu type; nothing for a type the table does not list.
std::optional<CalcMenuType> FindCalcMenuType(int type);

// The definition file name for the units in use ("" for an unlisted type).
std::string CalcMenuFileName(int type, bool metric);

// The help topic of the dialog's Help button.
int CalcMenuHelpTopic(int type);

// The dialog's place on the screen, twips: left 800 for the report menu, else 5300; top 1 for the
// test-correction menu, else 320.
int CalcMenuLeft(int type);
int CalcMenuTop(int type);

}  // namespace corvanta
