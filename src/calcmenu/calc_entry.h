// The checks of the calculation dialog's typed rows: the plain form an entry is rewritten to, the
// range check with its "Warning" text, and the menus whose entries are taken as typed.
#pragma once

#include <string>

namespace corvanta {

inline constexpr const char* kCalcWarningTitle = "Warning";

// The plain form of an entry: the number it begins with ('.' the decimal point, blanks skipped,
// 0 for text without a number), up to 15 significant digits, no leading blank, no zero before the
// point of a fraction (0.50 gives ".5").
std::string CalcEntryPlainForm(const std::string& text);

// A limit as the warning names it: one blank before a value that is not negative; a maximum whose
// plain form ends in ".001" (the whole-number marker) is named rounded down to a whole number.
std::string CalcLimitText(double limit, bool is_max);

// The warning of a refused entry: caption, " = ", the entry, ".  Value must be between ", the
// minimum, " and ", the maximum and " .".
std::string CalcRangeWarning(const std::string& caption, const std::string& plain, double min, double max);

// True when the entries of row of menu type are taken as typed (never rewritten nor checked):
// the operator (16, 17), head-number (18, 19) and WinFlow import (23) menus, and every row but
// row 5 of the Flow Pro import menu (24).
bool CalcEntryTakenAsTyped(int menu_type, int row);

// True when row of menu type takes a pressure to correct the flows to: the intake and exhaust rows
// of the graph options (1) and report options (2). There text holding no number is refused with the
// range warning: taken as 0 it would become another pressure without a word (the graph's intake
// turns a value below 3 into 10, the report takes 0 as "as tested").
bool CalcEntryNeedsNumber(int menu_type, int row);

// True when text holds no number to read (blanks skipped): it does not begin with a digit, a
// decimal point followed by a digit, a sign before one of those, or a "&" number.
bool HoldsNoNumber(const std::string& text);

// The result of leaving a typed row.
struct CalcEntryCheck {
    bool checked = false;      // the entry was rewritten and checked
    bool refused = false;      // outside the limits: the previous text comes back
    std::string text;          // the entry as it stands after the check
    std::string warning;       // the warning text of a refused entry
    double row_min = 0;        // the limits in force (the weather-station menu's row 1 changes them)
    double row_max = 0;
};

// Checks the entry of row in menu type with its limits. An empty entry is neither checked nor
// recalculated (the caller tests that first).
CalcEntryCheck CheckCalcEntry(int menu_type, int row, const std::string& text, const std::string& caption,
                              double row_min, double row_max);

}  // namespace corvanta
