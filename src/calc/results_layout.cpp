#include "calc/results_layout.h"

#include "model/text_conv.h"

namespace corvanta {

ResultsLayout LayoutResultsGrid(int special_calcs, const std::string& OutSpecLine, int OutColCnt, double window_width,
                                double client_height) {
    ResultsLayout r;
    // A window without a client area (minimised) keeps its layout.
    if (client_height == 0) return r;
    r.changed = true;
    // Start from the text box and the grid across the whole window.
    r.txtResults.width = 1;
    r.txtResults.left = 0;
    r.GrdOut.width = 1;
    // A text report.
    if (special_calcs > 0) {
        r.GrdOut.visible = false;
        r.txtResults.height = 0.88;
        r.txtResults.top = 0.115;
        r.txtResults.visible = true;
        return r;
    }
    // A table.
    r.txtResults.visible = false;
    r.GrdOut.top = 0.11;
    r.GrdOut.height = 0.88;
    r.GrdOut.visible = true;
    r.grid_sized = true;
    r.row0_height = 450;
    // Columns: equal widths that fill the window, a wider label column.
    const bool velocity = Contains(OutSpecLine, "Meas") && Contains(OutSpecLine, "Vel");
    if (OutColCnt < 0) return r;
    const float columns = static_cast<float>(OutColCnt + 1);
    float w;
    int last;
    if (velocity) {
        w = static_cast<float>(window_width) / columns - 250;
        r.column_widths.emplace_back(0, static_cast<int>(RoundHalfEven(w + 1200)));
        last = OutColCnt + 2;
    } else {
        w = static_cast<float>(window_width) / columns - 95;
        r.column_widths.emplace_back(0, static_cast<int>(RoundHalfEven(w + 400)));
        last = OutColCnt;
    }
    for (int c = 1; c <= last; ++c) r.column_widths.emplace_back(c, static_cast<int>(RoundHalfEven(w)));
    if (velocity) r.column_widths.emplace_back(last - 1, 100);
    return r;
}

}  // namespace corvanta
