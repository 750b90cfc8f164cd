// The main screen refresh: from the current test to everything the main window shows (port tabs,
// arrangement of the frames, the grid's shape, titles, widths and cells, the summary captions),
// with the autosave of the current-work file on the way.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "mainwin/grid_layout.h"
#include "model/main_state.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kMaxTabs = 16;

// Colours of the 16-colour palette used by the main screen.
enum PaletteColor : int {
    kBlack = 0,
    kBlue = 1,
    kRed = 4,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightRed = 12,
    kWhite = 15,
};

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A line of the tab strip or of the tab page's edges, in twips of its picture box.
struct StripLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int color = kWhite;
};

struct TabCaption {
    bool visible = false;
    std::string caption;  // e.g. "Int #1", "In 5", "E 8"
    double left = 0;
    double top = 110;
    double width = 0;
    int color = kBlue;
    bool marked = false;
};

// The arrangement of the frames for the window's width (twips).
struct ScreenArrangement {
    double picture2_height = 0;
    double frame_width = 0;       // Frame3D2 and Frame3D3
    double frame3d3_height = 0;
    TwipsRect text2;              // the comments box, in the summary frame
    TwipsRect label3;             // the help line, in the summary frame
    TwipsRect picture1;           // the side panel, in the data frame
    double grid_width = 0;
};

// The sizes the refresh reads off the window.
struct RefreshGeometry {
    double picture3_width = 0;    // W3: the inside width of the main window
    double picture3_height = 495;
    double window_height = 0;
    double picture2_height = 0;   // kept by a narrow window
    bool picture3_visible = true;
};

// Everything a refresh leaves for the window to show.
struct MainScreenView {
    // False when the refresh ended at the "no test" screen: only the frames, the two advice texts
    // and the page edges change; the tab strip keeps what it showed.
    bool test_shown = false;
    bool frames_visible = false;
    bool no_test_texts_visible = false;
    std::string label8;
    std::string label9;
    bool page_edges_visible = false;

    std::vector<StripLine> tab_lines;
    std::array<TabCaption, kMaxTabs> tabs;
    std::array<StripLine, 3> page_edges;  // Line3, Line4, Line5
    ScreenArrangement arrangement;

    // The grid.
    int grid_rows = 0;
    int grid_cols = 0;
    std::vector<std::string> titles;          // row 0, per column
    std::vector<int> widths;                  // per column, twips
    std::vector<std::vector<std::string>> cells;  // [row][col], row 0 the titles
    int title_row_height = 450;
    int current_row = 1;
    int current_col = 1;
    GridArrangement grid_arrangement;

    // The side panel.
    std::string command3_caption = "Graph";
    bool command3_visible = false;
    std::string label6_16;
    int probe_columns = 0;  // P: probe columns shown (probe points are laid out when above 0)

    // The summary frame.
    std::array<std::string, 6> summary;  // Label2(0..5)
    bool corr_label_visible = false;     // Label2(3)
    bool leakage_visible = true;         // Label5(0) and SpecData(3)
    std::string leakage;                 // SpecData(3)
    std::string comments;                // Text2

    bool show_tip23 = false;       // the grid hint tip is due
    bool reopen_readings = false;  // the readings screen asked for the port change: reopen it
};

// What the refresh needs of the window while it runs. Every hook may be empty.
struct RefreshHooks {
    std::function<void()> ProcessEvents;
    // The "Saving to Temporary File" notice, shown during the autosave.
    std::function<void()> ShowSavingNotice;
    std::function<void()> HideSavingNotice;
    // Closes an open readings screen (StopReadings is already 1).
    std::function<void()> CloseReadings;
    // Writes the current test into the current-work file (SaveSpecFile, mode 1).
    std::function<void()> SaveCurrentWork;
};

inline constexpr double kAutoSaveWait = 0.6;  // seconds the readings screen is given to close

// The whole refresh of the main screen for the current test. test_pres_caption is the caption the
// test-pressure label shows now (the column help quotes it, so it lags one refresh behind).
// Run-time errors are trapped step by step: the first one of a refresh is reported as
// "DrawTabsEr Err = ", the rest are skipped, and the refresh goes on.
MainScreenView DrawTabs(AppState& app, MainWinState& mw, const RefreshGeometry& geo,
                        const std::string& test_pres_caption, Prompt& prompt, DelayTimer& delay,
                        const RefreshHooks& hooks);

// The refresh lets events run after it has read the shown port's leakage (its last waits): an entry
// of the leakage box that ended meanwhile is in the tables but not in the view, which would show the
// old leakage over it. True when the tables hold another leakage for the port the view shows.
bool LeakageStoredSinceView(const TestTables& t, const MainScreenView& view);

// The arrangement of the frames for window width W3 (steps of the refresh; exposed for tests).
ScreenArrangement ArrangeFrames(double picture3_width, double window_height, double picture3_height,
                                double picture2_height);

// The tab strip for the window width W3 and strip height H3 (twips): the lines and the tab
// captions, the tab of CurPort marked. Returns the side of the marked tab (0 intake, 1 exhaust).
// Changes nothing of the test, so a resized window can be laid out again.
int BuildTabStrip(const TestTables& t, double W3, double H3, MainScreenView& v);

// The edges of the tab page (Line3, Line4, Line5) for the width W3 and the page height P2.
void BuildPageEdges(double W3, double P2, MainScreenView& v);

// The captions of the port tabs: side word, prefix, cylinder number.
std::vector<std::string> TabCaptions(const TestTables& t);

// What the column rules decide besides the widths.
struct ColumnWidthResult {
    bool corr_label_visible = false;  // the test correction label (orifice benches other than type 0)
    bool leakage_visible = true;      // the leakage entry (hidden when flows are entered directly)
};

// Fills GridColWidth and LastShownColumn for the shown port (rules of the refresh). probe and
// tumble are the decoded probe and tumble column counts. Flows entered directly zero the leakage
// of every port; benches 8 and 9 switch test options 7 and 8 on.
ColumnWidthResult ComputeColumnWidths(AppState& app, MainWinState& mw, int probe, int tumble);

// The summary captions Label2(0..5) of the shown port.
std::array<std::string, 6> SummaryCaptions(const AppState& app);

// The summary label of the test pressure: the side's test pressure, the unit and " Test Pres.".
std::string TestPresCaption(const TestTables& t);

}  // namespace corvanta
