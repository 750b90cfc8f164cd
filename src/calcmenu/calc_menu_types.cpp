/*
 * Looks up the fixed facts of a menu type in one table. The file name and help topic go through
 * FindCalcMenuType and have a fallback for a type not listed, while the dialog's position depends
 * on the type number alone.
 */
#include "calcmenu/calc_menu_types.h"

#include <array>

namespace corvanta {

namespace {

// Types 16 and 17, 18 and 19, and 21 and 22 differ only in their number. The array size must equal
// the number of rows: a larger one would add entries of type 0, which a search for 0 would then
// find.
constexpr std::array<CalcMenuType, 16> kTypes{{
    {1, "graph", "graphm", "111", 582, false, false},
    {2, "report", "reportm", "111", 584, false, false},
    {4, "TESTCORR", "TESTCORR", "98-101", 587, false, false},
    {6, "COMPRT", "COMPRT-M", "94-95", 100, false, false},
    {15, "TIME", "TIME", "101-105", 588, false, false},
    {16, "OPERATOR", "OPERATOR", "110", 589, false, true},
    {17, "OPERATOR", "OPERATOR", "110", 589, false, true},
    {18, "HEADNUM", "HEADNUM", "110", 586, false, true},
    {19, "HEADNUM", "HEADNUM", "110", 586, false, true},
    {21, "VLVLFT", "VLVLFT-M", "111", 580, false, false},
    {22, "VLVLFT", "VLVLFT-M", "111", 580, false, false},
    {23, "wnfl-fil", "wnfl-fil", "105-109", 583, true, true},
    {24, "FlowPro", "FlowPro", "105-109", 545, true, false},
    {31, "WSCalib", "WSCalib", nullptr, 580, false, false},
    {35, "EDIT", "EDIT", nullptr, 591, false, false},
    {36, "Calibrate", "Calibrate", nullptr, 580, false, false},
}};

}  // namespace

std::optional<CalcMenuType> FindCalcMenuType(int type) {
    for (const CalcMenuType& t : kTypes)
        if (t.type == type) return t;
    return std::nullopt;
}

std::string CalcMenuFileName(int type, bool metric) {
    const auto t = FindCalcMenuType(type);
    if (!t) return "";
    return metric ? t->metric_file : t->file;
}

int CalcMenuHelpTopic(int type) {
    const auto t = FindCalcMenuType(type);
    return t ? t->help_topic : 580;
}

int CalcMenuLeft(int type) { return type == 2 ? 800 : 5300; }

int CalcMenuTop(int type) { return type == 4 ? 1 : 320; }

}  // namespace corvanta
