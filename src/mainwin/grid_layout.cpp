/*
 * Turns the bench type, the range and two window sizes into positions for the grid and five
 * orifice circles. Whether the indicator is shown is settled first, because the row count, the
 * grid's top and its height follow from it. Without the indicator the function returns early and
 * the shapes keep their defaults.
 */
#include "mainwin/grid_layout.h"

#include "model/bench_ranges.h"
#include "model/text_conv.h"

namespace corvanta {

GridArrangement ArrangeTestScreen(const TestTables& t, int range, int picture3_width, int picture1_height, bool metric) {
    GridArrangement out;
    const double bench = t.SpecNum(kSecBench, 0);
    out.indicator_shown = bench < 3 && t.SpecNum(kSecTestOptions, 6) != 1;

    const int w = picture3_width;
    int rows = 9;
    if (w > 18500) {
        rows = 27;
    } else if (w > 15000) {
        rows = 23;
    } else if (w > 11900) {
        rows = 15;
    }
    // Without the indicator the grid moves up and shows two more rows.
    out.GridRowsShown = out.indicator_shown ? rows : rows + 2;
    out.grid_top = out.indicator_shown ? 640 : 240;
    out.grid_height = picture1_height - out.grid_top + 200;

    if (!out.indicator_shown) return out;

    if (bench == 0) {
        out.indicator_caption = "SuperFlow 60 Orifices";
    } else if (bench == 1) {
        out.indicator_caption = "SuperFlow 110 Orifices";
    } else {
        out.indicator_caption = "SuperFlow 120 Orifices";
    }
    if (range > 0) out.indicator_caption += "\rFor Range" + Str(range);

    std::string holes;
    // Range 0 leaves holes empty, so the circles are still laid out but all closed.
    if (range > 0) {
        std::string reading;
        int r = range;
        OrificeCombination(1, holes, reading, r, bench, metric);
    }

    const int first_left = 2300;
    for (int i = 0; i < 5; ++i) {
        OrificeShape& s = out.shapes[i];
        // Heights run 375, 315, 255, 195, 135; bench type 0 ends with 195 twice. Taking half the
        // height from 350 keeps the circles on one centre line: 375 gives top 163, 195 gives 253.
        s.height = (i == 4 && bench == 0) ? 195 : 375 - 60 * i;
        s.top = 350 - s.height / 2;
        s.left = first_left + 500 * i;
        const char digit = static_cast<char>('0' + (5 - i));
        s.open = holes.find(digit) != std::string::npos;
        s.label_top = 410;
        s.label_left = s.left + 200 + s.height / 2;
        s.label = bench == 0 ? std::string(1, static_cast<char>('E' - i)) : std::string(1, digit);
    }
    return out;
}

}  // namespace corvanta
