// The printed graph: the page texts (three-row header, graph comment, one block per graphed test
// with its summary, comment and data table, the double frame), the placement of the plot and
// legend pictures on the first page, and the page loop state shared by them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graph/chart.h"
#include "model/graph_state.h"
#include "model/app_state.h"
#include "report/report_printer.h"

namespace corvanta {

// One print of the graph.
struct GraphPrintJob {
    int PageNo = 1;
    int AllPrinted = 0;
    int NextTest = 0;
    int Portrait = 1;
    std::string PrintTime;   // "h:mm am/pm"
    std::string PrintDate;   // "mm-dd-yy"
    int SavedBackColor = 0;
    std::array<int, 101> SavedLineColors{};
};

// What a page's text reads of the graph screen besides the program state.
struct GraphPageSource {
    const Chart& plot;
    const std::array<int, kGraphLineSlots>& LineHidden;
};

// The data table of one graphed test: its used lines and the distinct lifts (in order of value).
struct GraphTable {
    std::vector<int> LineUsed;  // by line 1..LinesPerTest of the test (index 0 unused)
    int UsedLines = 0;          // used lines, plus 2 when any
    std::vector<float> TableLifts;
    int TableColumns = 0;
};

// LinesPerTest of the graph: lines per graphed test, a half to the even neighbour.
int GraphLinesPerTest(const GraphState& g);

// Counts the rows of test g's data table (sets LinesPerTest).
GraphTable CountTableRows(AppState& app, const GraphPageSource& src, int g);

// Prints one page's text; reads and advances the job. Positions in twips.
void PrintPageText(ReportPrinter& p, GraphPrintJob& job, AppState& app, const GraphPageSource& src);
void PrintTestSummary(ReportPrinter& p, AppState& app, int g, double W, double line_height);
void PrintDataTable(ReportPrinter& p, AppState& app, const GraphPageSource& src, int g, double W, double H);

// The boxes of the plot and legend pictures on the first page, in inches from the page's top
// left corner, from the printable area (inches), the page's shape and the printed graph width
// (PrefValues(8)) and graph printer adjustment (PrefValues(11)). With the page frame's inner right
// edge (inches; 0: none) the legend stays inside the frame, wide enough for its rows, and the plot
// ends where the legend begins, so that neither picture lies over the other or over the frame.
struct PictureBox {
    double x = 0, y = 0, w = 0, h = 0;
};
struct GraphPictureBoxes {
    PictureBox plot, legend;
};
GraphPictureBoxes PlaceGraphPictures(double SL, double ST, double SW, double SH, bool portrait, int width_pref,
                                     int printer_pref, double frame_right = 0);

// The legend's rows are drawn 280 view units wide: its box is at least this wide for its height.
inline constexpr double kLegendViewWidth = 280;

}  // namespace corvanta
