// The graph screen as the core sees it: the plot and legend charts, the window's own variables
// (data extents, cursor, zoom box, hidden lines, legend rows), and every procedure of the screen:
// building the graph from the tests, axes, grid, legend, cursor, toolbar, mouse and menu
// handlers. The Qt screen mirrors the menus and toolbar from MenuView and hands every user action
// to the functions below.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/make_output.h"
#include "graph/chart.h"
#include "graph/graph_print.h"
#include "model/graph_state.h"
#include "graph/velocity_map.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kGraphCaptionBase = "Corvanta v3.0";
inline constexpr const char* kNoTestsPickedText =
    "No tests picked to graph.  Click on 'History Log' or 'Add Test' at the top of the Graph Screen, then pick a "
    "test or tests to graph.\r\rAny data you see graphed here is meaningless.";
inline constexpr const char* kTestNotFoundText = "This test was not found for graphing:\r\r    ";
inline constexpr const char* kNoLinesText =
    "Because there was a problem with one or more of the tests you requested, no test data could be graphed.  "
    "Data currently on the graph screen is meaningless.";
inline constexpr const char* kVelDataProblemText = "Problem with port velocity data";
inline constexpr const char* kNoCursorPointText =
    "No data points appear on graph.  Select Full View from menu before turning on the Cursor.";
inline constexpr const char* kCursorAlreadyOnText = "The cursor is already turned On";
inline constexpr const char* kCursorAlreadyOffText = "The cursor is already turned Off";
inline constexpr const char* kNothingToHideText =
    "No graphs have been selected to 'Hide'.  Right Click on the name of the graphs you want to hide in the Graph "
    "Legend (right side of graph screen) to select to hide them.  Right Click on them again to show them.";
std::string ZoomInstructionsTitle();
std::string ZoomInstructionsText();

// The kit font sizes and the smallest size a title shrinks to before it is cut.
inline constexpr double kTitleFontSize = 170;
inline constexpr double kTitleFontFloor = 60;

// What the program around the graph screen provides. Every hook may be empty.
struct GraphHooks {
    std::function<void()> Beep;
    std::function<void(bool busy)> SetBusyPointer;
    std::function<void(int tip)> ShowTip;  // the tip window, modal; it sets TipShown
    std::function<void(int topic)> ShowHelp;  // the help viewer, modeless (topic 800, page 0)
    // Loads the test file at path into tables of its own (the current-work file reloads the
    // current test's copy). Empty: the test files are read with OpenSpecFile.
    LoadTestFn LoadTest;
    std::function<void()> MapDrawn;  // the port velocity map picture was laid out anew
    // The screen shows the graph as it now stands (before a box over it is shown).
    std::function<void()> ShowNow;
    // Runs a printout on the program printer: readies the printer, hands it to print, and reports
    // a printer that failed with one message. Empty: nothing is printed.
    std::function<void(const std::function<void(ReportPrinter&)>& print)> WithPrinter;
    std::function<DateTime()> Now;  // empty: the printouts carry no time
    std::function<void()> ShowComments;  // Printed Graph Comments
    std::function<void()> ShowPrintOptions;  // the system print dialog on the program printer
    std::function<void()> StopMainTimer;
    // The flash of a legend line runs on a timer: the screen calls FlashTick every 0.2 s while it
    // returns true. Empty: the flash runs at once (tests).
    std::function<void()> StartFlash;
    std::function<void()> ShowCalcMenu;   // the graph options menu
    std::function<void()> ShowTitles;     // Edit Graph Title and Legend
    std::function<void()> ShowScales;     // Graph Scales
    std::function<void()> ShowHistory;    // the Test History, picking the tests to graph
    FileHooks file;                       // for the reloads of the current test and Add Test
};

// Menu items and toolbar buttons as the screen shows them.
struct GraphMenuView {
    std::map<std::string, bool> visible;  // menu items by name; missing: shown
    std::map<std::string, bool> enabled;  // missing: enabled
    std::string print_caption = "Print Color (solid lines)";
    std::string cursor_caption = "Turn Cursor On";
    std::array<bool, 20> button_visible{};
    bool Shown(const std::string& name) const {
        auto it = visible.find(name);
        return it == visible.end() || it->second;
    }
};

// The value readout of one line: v in the line's own units, with the Y label format.
std::string FormatCursorValue(double v, const std::string& line_name, const std::string& YLabelFmt);

// The standard graph title of a build (not a crank-degree graph).
struct TitleInputs {
    std::string OutSpecName;
    std::string OutSpecLine;
    int GraphPresMode = 0;  // as it stands during the build
    double CorrPresInt = 0;
    double CorrPresExh = 0;
    std::string PresUnit = "\"";
    int GraphCylSel = 0;
    int SeparateExhPres = 0;
    int GraphRPM = 0;
    bool crank = false;
    bool test_pressure_axis = false;
};
std::string StandardGraphTitle(const TitleInputs& in);

// Reads a test for the graph into tables of its own. The current test (named by the current-work
// file's path) is the one in the program's tables, as the main window shows it; any other test is
// read from its file through OpenSpecFile on a scratch copy of the program state (mode 6), in the
// program's units.
bool LoadGraphTest(const AppState& app, Prompt& prompt, const FileHooks& hooks, const std::string& path,
                   TestTables& into);
// The current-work file's full path: the name under which the build asks for the current test.
std::string CurrentWorkPath(const AppState& app);

// The tests of a build: history entry 0 (the current test) and the entries marked "Graph?", in
// history order, as many as a graph holds: 8 tests and 32 lines, every test taking as many lines as
// the test on the graph with the most ports. A test whose lines would take the graph past 32 lines
// is left out and keeps its mark; marks past the eighth graphed test are cleared.
struct GraphTestPick {
    std::vector<int> entries;  // the history entries graphed, entry 0 first
    int lines_per_test = 0;    // lines of each test (before a crank-angle graph changes them)
    int points = 0;            // points of the longest test
    struct LeftOut {
        int entry = 0;
        bool eight_tests = false;  // 8 tests were graphed already (its mark is cleared)
        int lines_needed = 0;      // else: the lines the graph would need with it
        int lines_per_test = 0;    // and the lines each test would take then
        bool widest = false;       // it has more lines than the tests graphed before it
    };
    std::vector<LeftOut> left_out;
};
// Lines one test of ports ports takes for the graph type and the cylinder choice.
int GraphLinesForPorts(double ports, int GraphCylSel, const std::string& OutSpecLine);
// R: the entries looked at (the history size in multiple-test mode, else 1).
GraphTestPick PickGraphTests(HistoryLog& h, int R, int GraphCylSel, const std::string& OutSpecLine);
// The one message naming the tests a crank-angle graph leaves off because their engine estimate
// stops on their specs (empty when none was).
std::string CrankGraphLeftOutText(const std::vector<std::string>& names);
// How the graph came to be built, for the words of the message on tests left out.
enum class GraphBuildRoad {
    Other,        // an activation, a new graph type, a toolbar step
    AddTest,      // Add Test put a test on the graph (History entry 1)
    HistoryPick,  // the History Log's "Graph Tests Marked 'Yes'"
};
// The message naming the tests of told_entries left out of the graph and why (empty when there is
// none). On the Add Test road it names the added test when it could not go on, and the tests that
// were on the graph before (their files in graphed_before) as taken off for it.
std::string LeftOutOfGraphText(const GraphTestPick& pick, const HistoryLog& h, GraphBuildRoad road,
                               const std::vector<int>& told_entries, const std::vector<std::string>& graphed_before);
// The name of History entry k in messages: its graph title, with its file's name when that differs.
std::string GraphEntryName(const HistoryLog& h, int k);

// A colour that is too light to read on white paper (white, yellow, light cyan, light green, light
// grey) prints in a darker shade of it; the others print as they are.
int PaperColour(int colour);

class GraphWindow {
public:
    GraphWindow(AppState& app, Prompt& prompt, GraphHooks hooks = {});

    AppState& App() { return app_; }
    GraphState& G() { return app_.graphscreen; }
    void SetHooks(GraphHooks hooks) { hooks_ = std::move(hooks); }
    GraphHooks& Hooks() { return hooks_; }

    Chart plot;    // Graph1
    Chart legend;  // Graph2
    GraphMenuView menu;

    // ---- window variables ----
    double DataXMin = 0, DataXMax = 0, DataYMin = 0, DataYMax = 0;
    int CrankAxis = 0;
    int ColorScheme = 2;
    std::string XLabelFmt, YLabelFmt;
    double CursorX = -9999;
    std::array<int, kGraphLineSlots> CursorPoint{};
    std::array<std::string, kGraphLineSlots> CursorText;
    int NoCursorLine = 0;
    int CursorEraseOnly = 0;
    struct CursorGeometry {
        double x = 0, xmin = 0, scale = 0, left = 0, bottom = 0, height = 0;
    } LastCursorLine;
    int ShiftHeld = 0;
    bool BoxDragging = false, BoxFirstMove = false;
    double BoxStartX = 0, BoxStartY = 0, BoxEndX = 0, BoxEndY = 0;
    std::array<int, kGraphLineSlots> LineHidden{};
    std::array<int, kGraphLineSlots> LinePattern{};
    int FlashState = 0;
    int PrintBW = 0;
    std::array<double, kGraphLineSlots> LegendRowY{};
    double LegendRowH = 30;
    double LegendTextSize = 100;
    // 1: line k (1 up) carries a curve of its test; a test with fewer curves than the graph's lines
    // per test has empty lines, which the plot does not draw and the legend does not list.
    std::array<int, kGraphLineSlots> LineCurve{};
    // Window size in twips (a large window gets smaller legend rows).
    int WindowHeight = 7230, WindowWidth = 9615;
    std::string Caption = kGraphCaptionBase;

    // ---- lifecycle ----
    void Load();
    void Activate();
    void Unload();
    // A change of size: the cursor is turned off, then everything is drawn at the new size.
    void Resized(double plot_view_width, double legend_view_width, int height_twips, int width_twips);

    // ---- drawing ----
    void BuildGraph();
    void MakeAxes();
    // Mode 1 only reads, 0 also draws the fine grid. False (outputs 0) for the styles without a
    // read-back (area, bar, tape, 3-D area).
    struct GridRead {
        double xmax = 0, xmin = 0, ymax = 0, ymin = 0, xstep = 0, ystep = 0;
        int xdiv = 0, ydiv = 0;
    };
    bool DrawGridLines(int mode, GridRead& out);
    void FlashGraphLine(int line, int mode);
    bool FlashTick();  // one step of a running flash; false when it has ended
    bool Flashing() const { return flash_ticks_ > 0; }
    int ApplyHiddenLines(int new_mode);
    void DrawLegend();

    // ---- cursor ----
    void DrawCursorLine();
    void ShowCursorValues(int point);
    void StepCursor(int direction, bool fast);  // direction -1 left, 1 right
    void SetCursorMenuCaption();
    void CursorOff(bool redraw_axes);  // the turn-off sequence, legend and caption

    // ---- toolbar and mouse ----
    void ToolbarClick(int button);
    // A key going down or up on a toolbar button with the Shift state after it: fast steps while
    // Shift is down (a Space that clicks the button is released before the click, Shift still down).
    void ToolbarKey(bool /*pressed*/, bool shift) { ShiftHeld = shift ? -1 : 0; }
    // Plot events in view units; a left press on a shown point (within tolerance view units)
    // puts the cursor there instead of starting a zoom box.
    void PlotMouseButton(int state, double x, double y, double tolerance = 0);
    void PlotMouseMove(double x, double y);
    void PointClicked(int line, int point);
    std::optional<std::pair<int, int>> HitPoint(double x, double y, double tolerance) const;
    void LegendMouseButton(int state, double x, double y);
    void DrawZoomBox(double x0, double y0, double x1, double y1);

    // ---- the port velocity map ----
    MapPicture VelMap;  // Picture2, 1000 x 700 units
    // Lays the maps of the port velocity output out on Picture2 (printer null) or prints them as a
    // page on printer.
    void LayoutVelocityMap(ReportPrinter* printer);

    // ---- printing ----
    // Prints the graph (PrintBW as set: 1 black and white) or the map page.
    void PrintGraph();
    // The graph's pages on printer (the graph branch without the restoring of the screen).
    void PrintGraphPages(ReportPrinter& printer, GraphPrintJob& job);

    // ---- the Graph Scales dialog ----
    // OK stored the typed limits: the plot is drawn on them at once.
    void ScalesApplied();

    // ---- menus ----
    struct Checks {
        bool thick = false, thicker = false, thickest = false;
        bool full_view = false, zoom = false, show_all = false, hide_some = false;
    };
    Checks FormatMenuOpening();
    Checks ViewMenuOpening() const;
    void MenuCommand(const std::string& item);

private:
    void BuildVelocityMap();
    // The requested ends of both axes of a view from the zoom window (no step, not full view).
    void ZoomWindowEnds(double& xh, double& xl, double& yh, double& yl, bool& typed) const;
    // The colour line k has on the screen's back colour.
    int ScreenColour(int k) const;
    // typed: the user's own limits, drawn however small a part of the data they show.
    void SetAxis(bool x_axis, double H, double L, double current_step, int selected_step, bool typed = false);
    int LineCount() const { return plot.NumSets(); }

    AppState& app_;
    Prompt& prompt_;
    GraphHooks hooks_;
    GraphBuildRoad road_ = GraphBuildRoad::Other;  // of the next build
    std::vector<std::string> graphed_files_;  // the files the last build graphed
    bool on_paper_ = false;                   // the plot and legend are being drawn for a printout
    int flash_line_ = 0;
    int flash_last_point_ = 0;
    int flash_ticks_ = 0;
};

}  // namespace corvanta
