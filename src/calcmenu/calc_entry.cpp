/*
 * Turns the text typed in a calculation menu row into a plain number and decides whether it may
 * stay. CheckCalcEntry works in a fixed order: rows taken as typed leave first, then the limits
 * are settled, then text without a number is refused where a pressure is needed, and last the
 * rewritten number is compared with the limits. Nothing is stored here; the result carries text,
 * limits and warning back to the caller.
 */
#include "calcmenu/calc_entry.h"

#include "model/text_conv.h"

namespace corvanta {

std::string CalcEntryPlainForm(const std::string& text) { return PlainNum(Val(text)); }

std::string CalcLimitText(double limit, bool is_max) {
    std::string plain = PlainNum(limit);
    // A maximum of 100.001 is named " 100", while a minimum of 5.001 keeps its decimals.
    if (is_max && plain.size() >= 4 && plain.compare(plain.size() - 4, 4, ".001") == 0) plain = PlainNum(IntFloor(limit));
    return (limit >= 0 ? " " : "") + plain;
}

std::string CalcRangeWarning(const std::string& caption, const std::string& plain, double min, double max) {
    return caption + " = " + plain + ".  Value must be between " + CalcLimitText(min, false) + " and " +
           CalcLimitText(max, true) + " .";
}

bool CalcEntryTakenAsTyped(int menu_type, int row) {
    switch (menu_type) {
        case 16:
        case 17:
        case 18:
        case 19:
        case 23:
            return true;
        case 24:
            return row != 5;
        default:
            return false;
    }
}

bool CalcEntryNeedsNumber(int menu_type, int row) {
    return (menu_type == 1 || menu_type == 2) && (row == 3 || row == 4);
}

bool HoldsNoNumber(const std::string& text) {
    std::string s;
    // Blanks inside the text go too, so "- .5" counts as a number, while "-", "." and empty text
    // do not.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s.push_back(c);
    auto digit = [&s](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    if (!s.empty() && s[0] == '&') return false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digit(i)) return false;
    return !(i < s.size() && s[i] == '.' && digit(i + 1));
}

CalcEntryCheck CheckCalcEntry(int menu_type, int row, const std::string& text, const std::string& caption,
                              double row_min, double row_max) {
    CalcEntryCheck r;
    r.text = text;
    r.row_min = row_min;
    r.row_max = row_max;
    if (CalcEntryTakenAsTyped(menu_type, row)) return r;
    // The weather-station barometer row takes a factor near 1 or an offset in the barometer's range.
    if (menu_type == 31 && row == 1) {
        // The 10 only picks the pair of limits: 14.7 is held to 12..18, and 11 is refused by that
        // pair just as 5 is by -1..1.
        if (Val(text) > 10) {
            r.row_min = 12;
            r.row_max = 18;
        } else {
            r.row_min = -1;
            r.row_max = 1;
        }
    }
    r.checked = true;
    if (CalcEntryNeedsNumber(menu_type, row) && HoldsNoNumber(text)) {
        // The warning names the text as typed (its first 30 characters), not the 0 it reads as.
        constexpr size_t kShown = 30;
        const std::string shown = Trim(text).size() > kShown ? Trim(text).substr(0, kShown) + "..." : Trim(text);
        r.refused = true;
        r.warning = CalcRangeWarning(caption, shown, r.row_min, r.row_max);
        return r;
    }
    r.text = CalcEntryPlainForm(text);
    // The number judged is read back from the rewritten text, so it is the one shown; a value
    // equal to a limit passes.
    const double v = Val(r.text);
    if (v > r.row_max || v < r.row_min) {
        r.refused = true;
        r.warning = CalcRangeWarning(caption, r.text, r.row_min, r.row_max);
    }
    return r;
}

}  // namespace corvanta
