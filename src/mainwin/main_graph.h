// The small flow graph of the main screen's side panel: one curve per port (or only the shown
// port), flow against lift, sorted from the highest lift down.
#pragma once

#include <string>

#include "model/main_state.h"
#include "model/app_state.h"

namespace corvanta {

// Mouse-over texts of the graph and of the port-tab strip.
inline constexpr const char* kGraphHelp =
    "Help:  This graph shows the CFM calculated from the data currently entered.  Click on this graph here or on "
    "Graph in the Menu Bar at the top of this screen for more graph options.";
inline constexpr const char* kTabStripHelp =
    "Help:  Click on one of the Tabs here to change to a different cylinder or port.  Click on the Head menu "
    "command above to change the number of ports to be tested on this head.";

// Fills mw.MainGraph. all = 1 rebuilds every curve (the other ports from TestData, corrected for
// their own side); any other value rebuilds only the shown port's curve, from the grid's lift and
// flow columns (mw.GridText). With preference 0 "Yes" (0) there is a curve per port, the shown
// port last; with "No" only the shown port's. Fewer than 2 points leave the graph as it was.
// IntExh is the same afterwards.
void DrawMainGraph(AppState& app, MainWinState& mw, int all);

// The points of one curve from a table of lifts and flows of rows 1..n (index 0 unused): the
// start point is the row of the highest lift among those with has_flow; rows are taken from the
// highest lift down (later rows first among equal lifts; a negative lift is never picked, the
// previous pick repeating instead); a zero flow off row 1 repeats the previous point; a flow
// between -3 and 0 counts as 0.
struct CurveRow {
    double lift = 0;
    double flow = 0;
    bool has_flow = false;  // counts for the start point
};
std::vector<GraphPoint> SortedCurve(const std::vector<CurveRow>& rows, int n);

}  // namespace corvanta
