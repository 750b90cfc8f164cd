// LayoutResultsGrid: the report window's grid or text box below its title panel, in fractions of
// the window's client area, and the grid's column widths that fill the window's width.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace corvanta {

// A control's place in fractions of the client area (0..1).
struct FractionPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
};

struct ResultsLayout {
    bool changed = false;  // false: the window could not be laid out (no client height); nothing changes
    FractionPlace txtResults;
    FractionPlace GrdOut;
    bool grid_sized = false;  // the row-0 height and the column widths below apply
    int row0_height = 0;      // twips
    std::vector<std::pair<int, int>> column_widths;  // (column, twips), in the order they are set
};

// The layout for the report shown: special_calcs above 0 is a text report; the port velocity table
// is a line with both "Meas" and "Vel". window_width: the report window's outer width in twips;
// client_height: the client area's height (0 means the window has no room, as when minimised).
ResultsLayout LayoutResultsGrid(int special_calcs, const std::string& OutSpecLine, int OutColCnt, double window_width,
                                double client_height);

}  // namespace corvanta
