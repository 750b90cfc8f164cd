// Test-point navigation of the readings screen.
#include "bench/readings_navigation.h"

#include "model/text_conv.h"

namespace corvanta {

int ScrollTopRow(int row, int top_row) {
    if (row < top_row) return row;
    // The last visible row is top_row + 11. Row 20 with top row 5 gives 9, which shows rows 9 to
    // 20.
    if (row > top_row + 11) return row - 11;
    return top_row;
}

int ProbeLeftColumn(int c, int current, const std::function<bool(int)>& try_left) {
    int left = current;
    // Starts with a gap of six columns and narrows it by one each time the grid refuses.
    for (int offset = 6; offset > 0; --offset) {
        // For column 30 the grid is first moved as far right as it accepts. If it stops at 27 and
        // refuses 24, 25 and 26, the gap of 3 matches and 27 is returned.
        if (c == 30) {
            for (int col = 30; col >= 0; --col)
                if (try_left(col)) {
                    left = col;
                    break;
                }
        }
        if (c == left + offset) return left;
        if (try_left(c - offset)) return c - offset;
    }
    return left;
}

RangeCellChoice ChooseRangeEntry(const std::string& cell, const std::vector<int>& ranges, int current_selection) {
    RangeCellChoice ch;
    if (Trim(cell).empty()) {
        if (current_selection < 0 && !ranges.empty()) {
            ch.select = 0;
            ch.arrange = 0;
        }
        return ch;
    }
    const double v = Val(cell);
    // Halves round to the even number, so "2.5" selects range 2. The v >= 0 test keeps -0.4 from
    // matching a range 0.
    const long long r = RoundHalfEven(v);
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i] == r && v >= 0) {
            ch.select = static_cast<int>(i);
            ch.arrange = static_cast<int>(r);
            return ch;
        }
    }
    // A range the bench does not list: the first listed range takes its place.
    if (!ranges.empty()) {
        ch.select = 0;
        ch.write = std::to_string(ranges[0]);
    }
    return ch;
}

LiftEntryResult CheckLiftEntry(const std::string& entry, const std::string& old_text, double col_min, double col_max,
                               Prompt& prompt, const std::string& name) {
    LiftEntryResult r;
    if (entry.empty()) return r;
    // Text is reduced to its number before the limits are checked, and LTrim drops the blank Str
    // puts before a positive number.
    r.text = LTrim(Str(Val(entry)));
    const double v = Val(r.text);
    if (v > col_max || v < col_min) {
        prompt.Message(name + " = " + r.text + ".  Value must be between " + Str(col_min) + " and " +
                           Str(col_max) + " .",
                       "Warning", Buttons::OK, Icon::Exclamation);
        r.warned = true;
        r.text = old_text;
        return r;
    }
    r.store = true;
    return r;
}

}  // namespace corvanta
