/*
 * Builds, draws, prints and steers a graph made of a plot picture and a legend picture. BuildGraph
 * picks the tests, has their curves worked out, fills the chart sets and calls MakeAxes and
 * DrawLegend, or hands over to the velocity map. Mouse, toolbar and menu calls change flags in
 * GraphState and redraw through the same two methods, MakeAxes first because it sets the label
 * formats the legend uses. The cursor line and the zoom box are drawn in XOR, so an old one must
 * be drawn again to vanish. Printing borrows both pictures and afterwards puts their sizes and
 * colours back.
 */
#include "graph/graph_window.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/output_specs.h"
#include "engine/engine_report.h"
#include "calc/title_block.h"
#include "graph/axes.h"
#include "model/data_columns.h"
#include "model/graph_colors.h"
#include "graph/map_context.h"
#include "model/names.h"
#include "report/printer_fonts.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Points per line on a crank-angle graph; there it replaces the count taken from the history.
constexpr int kCrankPoints = 124;
// Upper bound for the point count read from the history texts.
constexpr int kMaxPlotPoints = 126;

bool HasAny(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (Contains(text, w)) return true;
    return false;
}

int HalfEven(double v) { return CInt(v); }

}  // namespace

std::string ZoomInstructionsTitle() { return std::string(31, ' ') + "Instructions for Zooming" + std::string(46, ' '); }

std::string ZoomInstructionsText() {
    return "After you click off this message, the graph will be drawn to the last 'Zoomed' scale used.\r\r"
           "Move the mouse to upper left corner of an area you want to zoom in on.  Hold down the left mouse button "
           "while dragging the mouse to the lower right corner of the area to be zoomed.  Then release the mouse "
           "button to zoom in on this area.\r\r"
           "If the zoomed area is too small, click on View and then on Full View.  Then click and drag the mouse to "
           "define the new area to zoom in on.  Zooming is possible most any time the vertical Cursor line is not on "
           "the graph.\r\r"
           "This message is displayed only once for each new program session.";
}

// A line name may carry a factor after " x ", by which the plotted value is multiplied; the cursor
// shows the value without it. For a name ending in " x 10" and the label format "####0", a plotted
// 35 is divided by 10, the mask "#####.0" is chosen, and "3.5" with three blanks comes back.
std::string FormatCursorValue(double v, const std::string& line_name, const std::string& YLabelFmt) {
    const long long at = InStr(line_name, " x ");
    double m = 0;
    if (at > 0) {
        std::string rest = Mid(line_name, at + 3);
        const size_t blank = rest.find(' ');
        // Cuts the text after the factor's first blank, so that digits in later words of the name
        // are not read into the number.
        if (blank != std::string::npos) rest = rest.substr(0, blank + 1);
        m = Val(rest);
    }
    // No factor, or one that reads as 0, shows the value as plotted; this also keeps the division
    // below away from zero.
    if (m == 0) return Format(v, YLabelFmt) + "   ";
    // Masks by factor (rows) and Y label format (columns ".00000", "#.000", "####0", other).
    static const char* kMasks[4][4] = {
        {".000000000", ".0000000", "#####.000", ".00000"},
        {".0000000", ".00000", "#####.0", ".000"},
        {".000", "#####.0", "#####.0", "####0"},
        {"#####.0", "####0", "####00000", "####000"},
    };
    // The larger the factor, the smaller the value after dividing, so the masks of the upper rows
    // have more decimals. The bounds are exclusive: a factor of exactly 100 takes row 1 and
    // exactly 0.001 takes row 3.
    const int row = m > 100 ? 0 : m > 1 ? 1 : m > 0.001 ? 2 : 3;
    const int col = YLabelFmt == ".00000" ? 0 : YLabelFmt == "#.000" ? 1 : YLabelFmt == "####0" ? 2 : 3;
    return Format(v / m, kMasks[row][col]) + "   ";
}

// Builds the title from the chosen output and the pressures. With OutSpecName "Corr Flow",
// GraphPresMode 0, 28 inches and all cylinders the parts join to: All Flow   Corr to: 28.0". A
// crank-angle title returns early and has neither pressure nor cylinder words.
std::string StandardGraphTitle(const TitleInputs& in) {
    if (in.crank) {
        // A crank-angle graph is titled with its name, with the speed where it depends on it.
        std::string title = Trim(Left(in.OutSpecLine, 34));
        if (HasAny(in.OutSpecLine, {"Psue", "Piston"}) && !Contains(in.OutSpecLine, "Depth"))
            title += " at" + Str(in.GraphRPM) + " RPM";
        return title;
    }
    std::string name = in.OutSpecName;
    // The leading "Corr " is dropped because the pressure part says "Corr to:" or "Tested at:"
    // itself.
    if (Left(name, 5) == "Corr ") name = Mid(name, 6);
    std::string title = name;
    if (!in.test_pressure_axis) {
        const std::string prefix = in.GraphPresMode == 0 ? "Corr to: " : "Tested at: ";
        title = name + "   " + prefix + Format(in.CorrPresInt, "###.0") + in.PresUnit;
    }
    std::string cyl;
    if (in.GraphCylSel == 1) {
        cyl = "Avg ";
    } else if (in.GraphCylSel == 0) {
        cyl = "All ";
    } else {
        // From 2 upward the selection names a single cylinder, one higher than its number: 2
        // stands for cylinder 1, since 0 and 1 are taken by all and average.
        cyl = CylinderOrdinal(in.GraphCylSel - 1) + " Cyl, ";
    }
    title = cyl + title;
    if (!in.test_pressure_axis && in.SeparateExhPres == 1)
        title += " Int, " + Format(in.CorrPresExh, "###.0") + in.PresUnit + " Exh";
    return title;
}

std::string CurrentWorkPath(const AppState& app) { return CurrentWorkFilePath(app.paths); }

// Reads one test for the graph into tables of the caller. The opening works on a full copy of the
// program state, so neither the current test nor its file names change. On false, into is left as
// it was.
bool LoadGraphTest(const AppState& app, Prompt& prompt, const FileHooks& hooks, const std::string& path,
                   TestTables& into) {
    // The current test is graphed as the main window holds it: the current-work file may be older
    // (a test opened while the graph screen is open is written there only later).
    if (path == CurrentWorkPath(app)) {
        into = app.test;
        return true;
    }
    auto scratch = std::make_unique<AppState>(app);
    scratch->fileio.FileKind = kFileTest;
    scratch->fileio.OpenFailed = 0;
    scratch->fileio.UseWinDialog = 0;
    scratch->fileio.OpenedFromHistory = 0;
    scratch->files.TestCategory = path;
    // The copy of the hooks loses its form callbacks: a test read in the background must not open
    // dialogs, refresh the comments or finish a history pick on the real screen.
    FileHooks quiet = hooks;
    quiet.ShowOpenForm = nullptr;
    quiet.ShowSaveForm = nullptr;
    quiet.ShowTestComments = nullptr;
    quiet.FinishHistoryOpen = nullptr;
    int mode = kOpenForGraph;
    OpenSpecFile(*scratch, prompt, mode, quiet);
    // Both results are asked, since the opening can end without the failed flag and still not have
    // read a test.
    if (scratch->fileio.OpenFailed == 1 || scratch->fileio.OpenResult != kOpenRead) return false;
    into = std::move(scratch->test);
    return true;
}

// Lines one test needs. Eight ports with all cylinders give 8 lines for an "Int & Exh" output and
// 4 for one side; "Velocities" doubles that. The average or a single cylinder starts from 2
// instead, so one side alone gives 1.
int GraphLinesForPorts(double ports, int GraphCylSel, const std::string& line) {
    // The inner clamp comes before the rounding because the count is read from a history text, and
    // an absurd number there would not fit an int.
    int L = std::clamp(HalfEven(std::clamp(ports, 0.0, 1000.0)), 0, kMaxGraphLines);
    if (GraphCylSel != 0) L = 2;
    if (!Contains(line, "Int & Exh")) L = HalfEven(L * 0.5);
    if (Contains(line, "Velocities")) L *= 2;
    return std::min(L, kMaxGraphLines);
}

// Walks the history from entry 0 and takes tests as long as they fit. Entry 0 goes in marked or
// not. Since the tests on a graph share one line count, the widest test sets it: two tests of 4
// lines take 8, but a third with 8 lines would raise all three to 8 and need 24. A test that does
// not fit is skipped and the walk goes on, so a narrower one further down can still get in.
GraphTestPick PickGraphTests(HistoryLog& h, int R, int GraphCylSel, const std::string& line) {
    GraphTestPick pick;
    R = std::clamp(R, 1, kHistEntries);
    for (int i = 0; i < R; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (h.HistGraph[k] != 1 && i != 0) continue;
        // A test is graphed once, whatever number of entries name its file.
        bool graphed = false;
        for (int e : pick.entries)
            if (!h.HistFile[k].empty() && SamePathText(h.HistFile[static_cast<size_t>(e)], h.HistFile[k])) graphed = true;
        if (graphed) continue;
        // With the test limit reached, a further marked test also loses its mark in the history.
        // One that lacks room for its lines, below, keeps it and can come back when there is room.
        if (static_cast<int>(pick.entries.size()) == kMaxGraphTests) {
            GraphTestPick::LeftOut out;
            out.entry = i;
            out.eight_tests = true;
            pick.left_out.push_back(out);
            h.HistGraph[k] = 0;
            continue;
        }
        const int lines = GraphLinesForPorts(Val(h.HistPorts[k]), GraphCylSel, line);
        // The count the graph would have with this test on it. It is stored in pick further down,
        // after the test has been accepted, so a refused wide test does not widen the others.
        const int L = std::max(pick.lines_per_test, lines);
        const int tests = static_cast<int>(pick.entries.size()) + 1;
        // The current test is always graphed; another test only while every test still fits.
        if (i != 0 && L * tests > kMaxGraphLines) {
            GraphTestPick::LeftOut out;
            out.entry = i;
            out.lines_needed = L * tests;
            out.lines_per_test = L;
            // True when this very test would raise the line count; LeftOutReason then names its
            // cylinders as the cause instead of plain lack of room.
            out.widest = lines > pick.lines_per_test;
            pick.left_out.push_back(out);
            continue;
        }
        pick.entries.push_back(i);
        pick.lines_per_test = L;
        int n = HalfEven(Val(h.HistPoints[k]));
        // A stored count above 4999 carries an extra 5000, which is taken off: 5012 counts as 12
        // points.
        if (n > 4999) n -= 5000;
        pick.points = std::max(pick.points, std::clamp(n, 0, kMaxPlotPoints));
    }
    return pick;
}

// The name used in messages: the title with the file name in brackets, the file name alone when
// the title is blank, and the title alone when there is no file name or both read the same apart
// from case.
std::string GraphEntryName(const HistoryLog& h, int k) {
    const size_t e = static_cast<size_t>(k);
    std::string folder, file, category;
    SplitPath(folder, h.HistFile[e], file, category);
    const std::string title = Trim(h.HistTitle[e]);
    if (title.empty()) return file;
    if (file.empty() || LCase(file) == LCase(title)) return title;
    return title + " (" + file + ")";
}

namespace {

// Why one test is left out, in a few words.
std::string LeftOutReason(const GraphTestPick::LeftOut& out, const HistoryLog& h) {
    if (out.eight_tests) return Trim(Str(kMaxGraphTests)) + " tests are graphed already; its mark is taken off";
    const std::string lines = Trim(Str(out.lines_per_test));
    const std::string all = Trim(Str(out.lines_needed));
    if (out.widest) {
        // HistPorts holds two ports per cylinder, so 8 ports are reported as 4 cylinders.
        const int cylinders = HalfEven(Val(h.HistPorts[static_cast<size_t>(out.entry)]) / 2);
        return Trim(Str(cylinders)) + (cylinders == 1 ? " cylinder" : " cylinders") +
               ": with it every test would take " + lines + " lines, " + all + " lines in all";
    }
    return "no room: every test takes " + lines + " lines, with it " + all + " lines in all";
}

std::string LeftOutList(const GraphTestPick& pick, const HistoryLog& h, const std::vector<int>& entries) {
    std::string list;
    for (int k : entries)
        for (const GraphTestPick::LeftOut& out : pick.left_out)
            if (out.entry == k) list += "    " + GraphEntryName(h, k) + "   (" + LeftOutReason(out, h) + ")\r";
    return list;
}

}  // namespace

// Words the message about tests without room. told_entries are history indices that also stand in
// pick.left_out, where their reasons are found; with none the text is empty and BuildGraph shows
// no message. After Add Test the entries are sorted into three groups, as the user must learn
// whether the new test failed to get in or pushed others out.
std::string LeftOutOfGraphText(const GraphTestPick& pick, const HistoryLog& h, GraphBuildRoad road,
                               const std::vector<int>& told_entries, const std::vector<std::string>& graphed_before) {
    if (told_entries.empty()) return "";
    const std::string rule = "A graph holds at most " + Trim(Str(kMaxGraphTests)) + " tests and " +
                             Trim(Str(kMaxGraphLines)) +
                             " lines, and every test on it takes as many lines as the test with the most cylinders.";
    const std::string remedy = "mark fewer tests in the History Log, or graph the average or one cylinder (Graph Type).";
    if (road != GraphBuildRoad::AddTest) {
        return "Not every test marked 'Yes' to 'Graph?' in the History Log fits on this graph.  " + rule +
               "\r\rLeft out:\r" + LeftOutList(pick, h, told_entries) + "\rTo graph " +
               (told_entries.size() == 1 ? "it" : "them") + ", " + remedy;
    }
    // Add Test: the added test is History entry 1.
    std::vector<int> added, taken_off, others;
    for (int k : told_entries) {
        bool before = false;
        for (const std::string& file : graphed_before)
            if (!file.empty() && SamePathText(file, h.HistFile[static_cast<size_t>(k)])) before = true;
        (k == 1 ? added : before ? taken_off : others).push_back(k);
    }
    const std::string added_name = GraphEntryName(h, 1);
    std::string text;
    if (!added.empty()) text += added_name + " is not put on the graph:\r" + LeftOutList(pick, h, added);
    if (!taken_off.empty()) {
        if (!text.empty()) text += "\r";
        const int cylinders = HalfEven(Val(h.HistPorts[1]) / 2);
        text += "Adding " + added_name + " took " + (taken_off.size() == 1 ? "this test" : "these tests") +
                " off the graph (it has " + Trim(Str(cylinders)) + (cylinders == 1 ? " cylinder" : " cylinders") +
                "):\r" + LeftOutList(pick, h, taken_off);
    }
    if (!others.empty()) {
        if (!text.empty()) text += "\r";
        // The wording depends on whether an earlier group has already been written: "not fit on
        // the graph" when this is the first, "not fit either" after another.
        text += std::string(others.size() == 1 ? "This test" : "These tests") +
                " marked 'Yes' to 'Graph?' in the History Log " + (others.size() == 1 ? "does" : "do") +
                (text.empty() ? " not fit on the graph:\r" : " not fit either:\r") + LeftOutList(pick, h, others);
    }
    return text + "\r" + rule + "  A test left out for room keeps its mark: to graph it, " + remedy;
}

std::string CrankGraphLeftOutText(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    const bool one = names.size() == 1;
    std::string text = std::string(one ? "This test is" : "These tests are") +
                       " left off this crank-angle graph: " + (one ? "its" : "their") +
                       " Engine or Head specs seem incorrect or blank.\r\r";
    for (const std::string& name : names) text += "    " + name + "\r";
    text += "\rA crank-angle graph is worked out from a test's Engine Specs (bore, stroke, rod length, cam) and "
            "its flow.  Double check the Engine Specs of " + std::string(one ? "this test" : "these tests") +
            " to graph " + (one ? "it" : "them") + " here.";
    return text;
}

// Gives a colour that reads on white paper. Different inputs can end in the same shade (14 and 6
// both give 6), which is why PrintGraph looks for repeats. White gives 0, which PrintGraph must
// turn into 16 before it reaches the chart.
int PaperColour(int colour) {
    switch (FoldColour(colour)) {
        case 15: return 0;   // white: black
        case 14: return 6;   // yellow: dark yellow
        case 11: return 3;   // light cyan: cyan
        case 10: return 2;   // light green: green
        case 7: return 8;    // light grey: dark grey
        default: return FoldColour(colour);
    }
}

GraphWindow::GraphWindow(AppState& app, Prompt& prompt, GraphHooks hooks)
    : app_(app), prompt_(prompt), hooks_(std::move(hooks)) {
    menu.button_visible.fill(false);
    for (int b = 2; b <= 17; ++b) menu.button_visible[static_cast<size_t>(b)] = true;
    // An item whose hook is not set could do nothing, so it is greyed out from the start.
    for (const char* item : {"mnuQuickCommonList", "mnuFormatHistory"})
        menu.enabled[item] = static_cast<bool>(hooks_.ShowHistory);
    menu.enabled["mnuHelp"] = static_cast<bool>(hooks_.ShowHelp);
    // The views are 1000 units high and their width follows the shape of the box: 8775 by 6455
    // gives about 1359 units, 1935 by 6615 about 293. Resized and PrintGraphPages put in other
    // widths for other shapes.
    plot.SetViewWidth(1000.0 * 8775 / 6455);
    legend.SetViewWidth(1000.0 * 1935 / 6615);
}

// ---------------------------------------------------------------- lifecycle

void GraphWindow::Load() {
    GraphState& g = G();
    app_.GrCmntsEdited = 0;
    // Lines are numbered from 1 here and in the chart sets, so slot 0 of these arrays stays
    // unused. StdLineName and NewLineName count from 0, hence the many "- 1" further down.
    for (int i = 1; i <= 36; ++i) {
        LineHidden[static_cast<size_t>(i)] = 0;
        // A black-and-white print tells every line apart: each line has a dash pattern of its own.
        LinePattern[static_cast<size_t>(i)] = (i - 1) % kLineStyles;
    }
    FlashState = 0;
    // The first build then shows all the data and does not use a zoom window left from an earlier
    // graph.
    g.FullView = 1;
    app_.fileio.GraphTestAdded = 0;
    g.LeftOutTold.clear();
    g.HistoryPicked = 0;
    road_ = GraphBuildRoad::Other;
    graphed_files_.clear();
    g.CommentsEditedForGraph = 0;
}

// Runs when the screen becomes active, also on return from a child form, and builds the graph
// again from the current settings. What another form has changed is therefore picked up here and
// need not be passed on.
void GraphWindow::Activate() {
    GraphState& g = G();
    if (hooks_.StopMainTimer) hooks_.StopMainTimer();
    // Good for one activation: ToolbarClick sets it before it shows a tip, so that closing the tip
    // does not rebuild the graph and lose the cursor and the shifted axes.
    if (g.SkipGraphRebuild == 1) {
        g.SkipGraphRebuild = 0;
        return;
    }
    g.GraphPrinting = 0;
    ConfigSettings& c = app_.config;
    const bool beginner = c.BeginnerLevel == 1;
    // A beginner gets the plain look whatever was saved. This overwrites the stored settings, and
    // the menu items and buttons that could change them are hidden below.
    if (beginner) {
        c.LineThick = 2;
        c.GraphStyle = 0;
        c.TdcBdcLabels = 1;
        c.GridStyle = 0;
        g.UseNewTitles = 0;
    }
    for (const char* item : {"mnuFormatPlotStyle", "mnuAxes", "mnuGrid", "mnuFormatEditTitles", "mnuQuickCommonList",
                             "mnuSpecifyAxes"})
        menu.visible[item] = !beginner;
    for (int b : {6, 7, 8, 9, 10, 11, 12, 13, 15, 17}) menu.button_visible[static_cast<size_t>(b)] = !beginner;
    // The current test is the one the main window holds now (another may have been opened there
    // while this screen was open).
    if (app_.TestLoaded == 1) g.GraphTestTitle = app_.files.TestTitle;
    Caption = std::string(kGraphCaptionBase) + "  [ " + g.GraphTestTitle + " ] ";
    PrintBW = 0;
    // A test picked through Add Test is graphed with the current test.
    if (g.HistoryPicked == 1) {
        g.HistoryPicked = 0;
        road_ = GraphBuildRoad::HistoryPick;
    }
    // Tested after the history pick, so when both flags are set the build counts as Add Test and
    // its message speaks of the added test.
    if (app_.fileio.GraphTestAdded == 1) {
        app_.fileio.GraphTestAdded = 0;
        road_ = GraphBuildRoad::AddTest;
        // An added test shows only on a graph of several tests, so that mode is turned on here.
        // MultiForAddedTest remembers that it was not the user's choice, and Unload turns the mode
        // off again.
        if (c.MultiTestGraph != 1) {
            c.MultiTestGraph = 1;
            g.MultiForAddedTest = 1;
        }
    }
    // The line is erased while the plot still has the axes it was drawn on; after the build its
    // place could be another.
    if (g.CursorOn == 1) {
        CursorEraseOnly = 1;
        DrawCursorLine();
        g.CursorOn = 0;
    }
    NoCursorLine = 0;
    BuildGraph();
    SetCursorMenuCaption();
}

void GraphWindow::Unload() {
    // Stops a flash still running, so that a late timer tick finds nothing to do.
    flash_ticks_ = 0;
    // The tests added to this graph do not follow into the next graph of another test.
    if (G().MultiForAddedTest == 1) {
        G().MultiForAddedTest = 0;
        app_.config.MultiTestGraph = 0;
    }
    // The graph never loaded anything into the current test: it stays as the main window holds
    // it. Only comments changed through Printed Graph Comments are given back, as its tip says.
    GraphState& g = G();
    // Put back only while the test still holds the very text the graph gave it. If the comments
    // have been changed elsewhere since then, the newer text stays.
    if (g.CommentsEditedForGraph == 1 && app_.test.TestComments == g.CommentsFromGraph) {
        app_.test.TestComments = g.CommentsBeforeGraph;
        if (hooks_.file.ShowTestComments) hooks_.file.ShowTestComments(app_.test.TestComments);
    }
    g.CommentsEditedForGraph = 0;
}

void GraphWindow::Resized(double plot_view_width, double legend_view_width, int height_twips, int width_twips) {
    GraphState& g = G();
    // The repaint at the new size removes the cursor line: turn the cursor off first, so that the
    // next move does not erase a line that is not there.
    if (g.CursorOn == 1) {
        CursorEraseOnly = 1;
        DrawCursorLine();
        g.CursorOn = 0;
        SetCursorMenuCaption();
    }
    WindowHeight = height_twips;
    WindowWidth = width_twips;
    plot.SetViewWidth(plot_view_width);
    legend.SetViewWidth(legend_view_width);
    // The velocity map is not redrawn here; the axes and legend below belong to the line graph.
    if (g.VelMapGraph == 1) return;
    MakeAxes();
    DrawLegend();
}

// ---------------------------------------------------------------- building

void GraphWindow::BuildGraph() {
    GraphState& g = G();
    ConfigSettings& cfg = app_.config;
    HistoryLog& h = app_.history;
    OutputState& out = app_.output;
    const std::string& line = out.OutSpecLine;
    auto busy = [&](bool on) {
        if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(on);
    };

    // Taken once and reset at once, so that a later build from a menu is not mistaken for an Add
    // Test or a history pick.
    const GraphBuildRoad road = road_;
    road_ = GraphBuildRoad::Other;
    busy(true);
    // The kind of graph follows from the text of the chosen output: these words mean crank degrees
    // along the x axis, other outputs lift, L/D or test pressure.
    cfg.CrankGraph = HasAny(line, {"Area", "Psue", "Piston"}) ? 1 : 0;
    ColorScheme = ColorSchemeOf(cfg.GraphBackColor);
    menu.visible["mnuSingle"] = cfg.MultiTestGraph == 1;
    menu.visible["mnuMulti"] = cfg.MultiTestGraph != 1;
    menu.visible["mnuAddTestPro"] = true;
    if (g.VelMapGraph == 1) {
        BuildVelocityMap();
        return;
    }
    menu.print_caption = "Print Color (solid lines)";
    for (int b = 2; b <= 13; ++b) menu.button_visible[static_cast<size_t>(b)] = true;
    menu.button_visible[17] = true;
    for (const char* item : {"mnuPrintBW", "mnuAddTest", "mnuFormat", "mnuView", "mnuAddTestPro",
                             "mnuQuickCommonList"})
        menu.visible[item] = true;

    plot.graph_type = kChartLine;
    plot.back_color = 0;
    plot.grid = 3;
    plot.grid_pen = 2;
    plot.x_axis.scaling = 1;
    plot.y_axis.scaling = 1;
    // Inverted on purpose: the first plotted point replaces both ends. If none is plotted the
    // range stays negative, and SetAxis refuses it and leaves the axes alone.
    DataYMax = -10000, DataYMin = 10000, DataXMax = -10000, DataXMin = 10000;

    if (app_.prefs.HistSize < 25) app_.prefs.HistSize = 25;
    const int hist_size = std::min(app_.prefs.HistSize, kHistEntries);
    // Without several tests the walk covers entry 0 alone, whatever else is marked.
    const int R = cfg.MultiTestGraph != 0 ? hist_size : 1;

    bool picked = false;
    // Entry 0 is the current test and counts only when one is loaded; any other marked entry will
    // do without it.
    for (int i = 0; i < R && !picked; ++i)
        if (h.HistGraph[static_cast<size_t>(i)] == 1 && (app_.TestLoaded == 1 || i > 0)) picked = true;
    if (!picked && app_.TestLoaded == 0) {
        // The pointer goes back to normal before the message, because this way out skips the end
        // of the method. The chart is cut to one empty set so that no old curves stay visible.
        busy(false);
        prompt_.Message(kNoTestsPickedText, "", Buttons::OK);
        plot.SetCounts(1, 1);
        plot.Draw();
        legend.SetBackground(cfg.GraphBackColor);
        legend.ClearView();
        return;
    }

    // The tests and their size. Counts read from the history are clamped to what a plot holds.
    const GraphTestPick pick = PickGraphTests(h, R, app_.graph.GraphCylSel, line);
    int L = pick.lines_per_test;
    const int T = static_cast<int>(pick.entries.size());
    const int P = pick.points;

    bool test_pressure_axis = false;
    int points = P;
    if (cfg.CrankGraph == 0) {
        g.XAxisTitle = app_.graph.GraphXAxis == 0 ? "   Valve Lift" : "   Valve L/D";
        if (app_.test.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1) {
            g.XAxisTitle = "Test Pres";
            test_pressure_axis = true;
        }
        CrankAxis = 0;
    } else {
        g.XAxisTitle = "Crank Deg";
        CrankAxis = 1;
        // The order of these tests matters, as later ones override earlier ones. "+" sets 4 lines,
        // which are halved to 2 unless the output covers "Int & Exh"; "Psue" then fixes 2 and
        // "Piston" 1 whatever came before.
        if (Contains(line, "+")) L = 4;
        if (!Contains(line, "Int & Exh")) L = HalfEven(L * 0.5);
        if (Contains(line, "Psue")) L = 2;
        if (Contains(line, "Piston")) L = 1;
        points = kCrankPoints;
    }
    // Room for the full number of picked tests. Once it is known which ones gave curves, the count
    // is cut to B.
    plot.SetCounts(L * T, points);

    // The tests, in history order, entry 0 first.
    const GraphSettings kept_settings = app_.graph;
    std::vector<std::string> paths;
    const std::vector<int>& entries = pick.entries;
    for (int i : entries) paths.push_back(i == 0 ? CurrentWorkPath(app_) : h.HistFile[static_cast<size_t>(i)]);
    // A LoadTest hook takes the place of the file reading; without one LoadGraphTest is used.
    LoadTestFn load = hooks_.LoadTest;
    if (!load) {
        load = [this](const std::string& path, TestTables& into) {
            return LoadGraphTest(app_, prompt_, hooks_.file, path, into);
        };
    }
    OutputEnv env{app_.test, app_.prefs, app_.flow, app_.rpt, app_.graph, cfg.SeparateExhPres, prompt_, {}};
    // Crank-angle lines come from the engine estimate of each graphed test.
    EngineEnv engine{app_.config.GraphRPM, app_.files.TestPath, "", app_.files.EnginePath, app_.paths.install,
                     app_.paths.home, {}};
    std::vector<std::string> no_estimate;
    // Collects the paths of tests whose engine estimate failed. The loop below matches them with
    // res.path to tell such a test from one without output for another reason.
    engine.FailedTests = &no_estimate;
    env.EngineReport = EngineReportHook(engine);
    std::vector<GraphTestOutput> results;
    if (!paths.empty() && T > 0) results = MakeGraphOutputs(env, out, paths, load, line);

    int B = 0;
    LineCurve.fill(0);
    g.NumGrTests = 0;
    g.FirstSetIsCurrent = 0;
    g.NumGrLines = 0;
    bool any_opened = false;
    double corr_int = out.CorrPresInt, corr_exh = out.CorrPresExh;
    float last_x = 0, last_y = 0;
    // A y below this floor counts as no data. -1500 is skipped on most graphs but plotted for
    // piston, swirl and tumble outputs, whose floor lies far lower.
    const double M = HasAny(line, {"Piston", "Swirl", "Tumble"}) ? -998000 : -998;
    std::vector<std::string> crank_left_out;  // tests whose engine estimate stopped on their specs
    // results and entries run in parallel, so the index r links a curve set with its history
    // entry. NumGrTests counts the tests really drawn and can fall behind r when one is skipped.
    for (size_t r = 0; r < results.size() && g.NumGrTests < T; ++r) {
        const GraphTestOutput& res = results[r];
        const int i = entries[r];
        g.GraphTestFile = i == 0 ? app_.files.TestPath : h.HistFile[static_cast<size_t>(i)];
        // A file that cannot be read is reported and loses its history mark, so the next build
        // does not stumble over it again.
        if (!res.loaded) {
            prompt_.Message(std::string(kTestNotFoundText) + g.GraphTestFile, "", Buttons::OK);
            h.HistGraph[static_cast<size_t>(i)] = 0;
            continue;
        }
        any_opened = true;
        // No output for this test. It is named later if the engine estimate was the cause, and the
        // same file name is listed once even if it turns up twice.
        if (res.OutCnt == -1) {
            if (std::find(no_estimate.begin(), no_estimate.end(), res.path) != no_estimate.end()) {
                std::string folder, name, category;
                SplitPath(folder, g.GraphTestFile, name, category);
                if (std::find(crank_left_out.begin(), crank_left_out.end(), name) == crank_left_out.end())
                    crank_left_out.push_back(name);
            }
            continue;
        }
        // The title has room for one pair of pressures: those of the last test drawn win, and
        // without any the values from the output settings stay.
        corr_int = res.CorrPresInt;
        corr_exh = res.CorrPresExh;
        const size_t t = static_cast<size_t>(g.NumGrTests);
        if (t == 0) g.FirstSetIsCurrent = i == 0 ? 1 : 0;
        g.StdTestName[t] = h.HistTitle[static_cast<size_t>(i)];
        for (size_t k = 0; k < 9; ++k) g.TestTitleBlocks[t][k] = res.TitleBlock[k];
        // Comments edited for this graph are kept through a rebuild; otherwise they are read
        // afresh from the tests.
        if (app_.GrCmntsEdited != 1) g.GrTestCmnt[t] = res.TestComments;
        ++g.NumGrTests;
        for (int j = 0; j < L; ++j) {
            // B lines belong to earlier tests. With L = 4 the second test starts at B = 4 and
            // fills chart sets 5 to 8, while its names go to StdLineName 4 to 7.
            const int set = B + j + 1;
            if (set > plot.NumSets()) break;
            ++g.NumGrLines;
            ChartSet& s = plot.Set(set);
            if (app_.prefs.UseOwnColors == 1)
                s.color = FoldColour(app_.prefs.GraphColor[static_cast<size_t>(ColorScheme)][static_cast<size_t>(set)]);
            g.StdLineName[static_cast<size_t>(B + j)] =
                j < res.NumPlotCurves ? res.ChanNames[static_cast<size_t>(j)] : "";
            // Marks lines that carry a curve. The legend, the printing and ApplyHiddenLines use it
            // to pass over the empty places of a test with fewer curves.
            if (set < kGraphLineSlots) LineCurve[static_cast<size_t>(set)] = j < res.NumPlotCurves ? 1 : 0;
            for (int p = 1; p <= plot.NumPoints(); ++p) {
                ChartPoint& pt = s.points[static_cast<size_t>(p - 1)];
                pt.flag = 0;
                if (j >= res.NumPlotCurves) {
                    // A line this test has no curve for: nothing to draw.
                    pt.x = 0, pt.y = 0;
                    pt.flag = 1;
                    continue;
                }
                // The table holds a pair of columns per curve, x in column 2j and y in 2j + 1: the
                // third curve (j = 2) is read from columns 4 and 5.
                const double x = res.PlotData.Get(p - 1, 2 * j);
                const double y = res.PlotData.Get(p - 1, 2 * j + 1);
                // A zero x after the first point, or a y below the floor, ends the data. The rest
                // of the set repeats the last good point, so the line stops there instead of
                // running back to the origin. These fillers do not touch the data's range.
                if ((x == 0 && p > 1) || y < M) {
                    pt.x = last_x, pt.y = last_y;
                    continue;
                }
                pt.x = static_cast<float>(x), pt.y = static_cast<float>(y);
                last_x = pt.x, last_y = pt.y;
                DataXMax = std::max(DataXMax, x);
                DataXMin = std::min(DataXMin, x);
                DataYMax = std::max(DataYMax, y);
                DataYMin = std::min(DataYMin, y);
            }
        }
        // Goes on by L even when the test has fewer curves, so that test t starts at line t * L +
        // 1. DrawLegend and the cursor search count on this even spacing.
        B += L;
    }

    // Every test was read into tables of its own: the current test was never replaced, so there
    // is nothing to load back.

    if (DataYMin < 0 && std::fabs(DataYMin) < std::fabs(DataYMax) * 0.01) DataYMin = 0;

    TitleInputs ti;
    ti.OutSpecName = out.OutSpecName;
    ti.OutSpecLine = line;
    // Once a test was opened, mode 1 is titled "Corr to:" like mode 0; any other non-zero mode
    // keeps "Tested at:".
    ti.GraphPresMode = kept_settings.GraphPresMode == 1 && any_opened ? 0 : kept_settings.GraphPresMode;
    ti.CorrPresInt = corr_int;
    ti.CorrPresExh = corr_exh;
    ti.PresUnit = app_.prefs.Metric() ? "cm" : "\"";
    ti.GraphCylSel = app_.graph.GraphCylSel;
    ti.SeparateExhPres = cfg.SeparateExhPres;
    ti.GraphRPM = cfg.GraphRPM;
    ti.crank = cfg.CrankGraph == 1;
    ti.test_pressure_axis = test_pressure_axis;
    g.StdGrTitle = StandardGraphTitle(ti);
    // The settings are put back as they were before the outputs were made, and only after the
    // title has been built from them.
    app_.graph = kept_settings;

    const std::string crank_text = CrankGraphLeftOutText(crank_left_out);
    if (B < 1) {
        if (!crank_text.empty()) prompt_.Message(crank_text, "", Buttons::OK);
        prompt_.Message(kNoLinesText, "", Buttons::OK);
        B = 1;
    }
    // Drops the sets reserved for tests that were skipped.
    plot.SetCounts(B, points);
    // The filling above cleared the flags of all real curves, so lines the user had hidden are
    // marked hidden again before the drawing.
    ApplyHiddenLines(g.HideLinesMode);
    MakeAxes();
    DrawLegend();
    busy(false);
    if (B >= 1 && !crank_text.empty()) {
        if (hooks_.ShowNow) hooks_.ShowNow();
        prompt_.Message(crank_text, "", Buttons::OK);
    }
    // The marked tests the graph has no room for are each named once (every one of them when the
    // user asked the History Log for the marked tests).
    std::string left_out_files;
    std::vector<int> tell;
    for (const GraphTestPick::LeftOut& out : pick.left_out) {
        const std::string& file = h.HistFile[static_cast<size_t>(out.entry)];
        // Both the list and the file are wrapped in line breaks, so that a path matches as a whole
        // and not as the tail of a longer one.
        const bool told = ("\n" + g.LeftOutTold).find("\n" + file + "\n") != std::string::npos;
        if (!told || road == GraphBuildRoad::HistoryPick) tell.push_back(out.entry);
        left_out_files += file + "\n";
    }
    const std::string left_out_text = LeftOutOfGraphText(pick, h, road, tell, graphed_files_);
    if (!left_out_text.empty()) {
        if (hooks_.ShowNow) hooks_.ShowNow();
        prompt_.Message(left_out_text, "", Buttons::OK);
    }
    // Replaced, not added to: a test that fits now drops off the list and will be named again if
    // it is left out later.
    g.LeftOutTold = left_out_files;
    // Remembered for the next Add Test, whose message must know which tests were on the graph
    // before it.
    graphed_files_.clear();
    for (size_t t = 0; t < entries.size(); ++t)
        graphed_files_.push_back(entries[t] == 0 ? app_.files.TestPath : h.HistFile[static_cast<size_t>(entries[t])]);
    if (cfg.TipShown[14] == 0 && hooks_.ShowTip) {
        app_.ChildFormUp = 1;
        app_.TipNumber = 14;
        hooks_.ShowTip(14);
        app_.ChildFormUp = 0;
    }
}

void GraphWindow::BuildVelocityMap() {
    GraphState& g = G();
    // The first map after a line graph starts in full view; later builds keep the view the user
    // chose.
    if (g.VelMapShown == 0) g.FullView = 1;
    g.VelMapShown = 1;
    menu.print_caption = "Print";
    for (int b = 2; b <= 13; ++b) menu.button_visible[static_cast<size_t>(b)] = false;
    menu.button_visible[17] = false;
    for (const char* item : {"mnuPrintBW", "mnuAddTest", "mnuFormat", "mnuView", "mnuAddTestPro",
                             "mnuQuickCommonList"})
        menu.visible[item] = false;
    g.GraphTestFile = app_.files.TestPath;
    auto done = [&]() {
        if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(false);
    };
    // The maps are of the current test as the main window holds it, worked on in a copy.
    auto test = std::make_unique<TestTables>(app_.test);
    // Columns and the flow format are set in the copy, so the current test in the main window is
    // not touched by making the maps.
    SetDataColumns(*test, app_.prefs);
    test->FlowFmt = test->SpecNum(kSecBench, 0) == 0 ? "#####.00" : "#####.0";
    OutputEnv env{*test, app_.prefs, app_.flow, app_.rpt, app_.graph, app_.config.SeparateExhPres, prompt_, {}};
    int test_no = 0, curves = 0;
    MakeOutput(env, app_.output, test_no, kOutKindGraph, app_.output.OutSpecLine, curves);
    // -1 means that no output could be made. The pointer is set back before the message, as the
    // user must answer it.
    if (app_.output.OutCnt != -1) {
        LayoutVelocityMap(nullptr);
        if (hooks_.MapDrawn) hooks_.MapDrawn();
        done();
    } else {
        done();
        prompt_.Message(kVelDataProblemText, "", Buttons::OK);
    }
}

// ---------------------------------------------------------------- the port velocity map

void GraphWindow::LayoutVelocityMap(ReportPrinter* printer) {
    // Without a printer the maps go to the screen picture VelMap; with one the same maps are laid
    // out again for paper and the document is ended here, so the caller must not end it.
    const OutputState& out = app_.output;
    std::vector<PortMapData> maps;
    // Bounded by the channel names as well as the columns of the table, because both are read with
    // the same index below.
    const int count = std::clamp(out.OutCnt, 0, std::min(kChanNameCount, PlotTable::kColumns));
    for (int m = 0; m < count; ++m) {
        PortMapData d;
        d.caption = out.ChanNames[static_cast<size_t>(m)];
        // Table rows 1 to 9 go to places 0 to 8; row 0 is not part of a map.
        for (int k = 1; k <= 9; ++k) d.values[static_cast<size_t>(k - 1)] = out.PlotData.Get(k, m);
        maps.push_back(d);
    }
    const DateTime now = hooks_.Now ? hooks_.Now() : DateTime{};
    VelScaleSettings settings = MapScaleSettings(app_);
    const VelocityMapContext ctx = MapContextFor(app_, now, &settings);
    double vmax = out.VelMapMax;
    const double vmin = out.VelMapMin;
    if (!printer) {
        VelMap = MapPicture{};
        DrawVelocityMapPage(VelMap, maps, vmax, vmin, false, ctx);
        // The last map's values are the ones kept for the rest of the screen. A print returns by
        // another way and leaves them alone.
        if (!maps.empty())
            for (size_t k = 0; k < 9; ++k) app_.graphscreen.VelMapValues[k] = maps.back().values[k];
        StoreMapScaleSettings(app_, settings);
        return;
    }
    // The page: 1000 x 700 units on the printable area, the font by the preference.
    ReportPrinter& p = *printer;
    p.PrintLine();
    p.SetFontSize(12);
    if (UCase(Left(p.FontName(), 6)) != "MSSANS") PickPrinterFont(p, app_.prefs.PrefValues[6]);
    p.SetFontSize(12);
    MapPicture page;
    // The page keeps its shape: the largest 10 x 7 box of the printable area, at its top left.
    p.SetScaleInches();
    const double aw = p.PrintableWidth(), ah = p.PrintableHeight();
    // An area 8 inches wide and 10.5 high gives a height of min(10.5, 8 * 700 / 1000) = 5.6 and a
    // width of 8; one 10.5 wide and 7 high gives 7 by 10.
    const double h = std::min(ah, aw * page.height / page.width);
    const double w = h * page.width / page.height;
    // Its texts are fitted with the printer's measure of the font the picture is drawn in.
    VelocityMapContext fitted = ctx;
    // Points on paper per picture unit: 5.6 inches give 5.6 * 72 / 700 = 0.576.
    fitted.points_per_unit = h * 72 / page.height;
    // Measures a text on the printer and puts the font, size and weight back, so a measurement
    // leaves no trace in the page state. TextWidth is in twips here, 20 to a point.
    fitted.text_points = [&p](const std::string& text, double points, bool bold) {
        const std::string kept_font = p.FontName();
        const double kept_size = p.FontSize();
        const bool kept_bold = p.FontBold();
        p.SetFontName("Arial");
        p.SetFontSize(points);
        p.SetFontBold(bold);
        const double twips = p.TextWidth(text);
        p.SetFontName(kept_font);
        p.SetFontSize(kept_size);
        p.SetFontBold(kept_bold);
        return twips / 20;
    };
    {
        const std::string kept_font = p.FontName();
        p.SetFontName("Arial");
        // Line height per point of font size, so that it can be scaled to any size; the lower
        // bound of 1 keeps a zero size from dividing.
        fitted.line_height = p.TextHeight("X") / 20 / std::max(p.FontSize(), 1.0);
        p.SetFontName(kept_font);
    }
    DrawVelocityMapPage(page, maps, vmax, vmin, true, fitted);
    StoreMapScaleSettings(app_, settings);
    p.PlayPicture(ToDisplayList(page, h * 96), p.PrintableLeft(), p.PrintableTop(), w, h);
    p.SetScaleTwips();
    p.EndDoc();
    // The map's title block names the printed test afresh.
    std::string folder;
    SplitPath(folder, app_.files.TestPath, app_.files.TestTitle, app_.files.TestCategory);
}

// ---------------------------------------------------------------- printing

void GraphWindow::PrintGraph() {
    GraphState& g = G();
    ConfigSettings& cfg = app_.config;
    if (g.VelMapGraph == 1) {
        // A blank stands in for a missing default. Accepting it prints without a comment and
        // without the question below, because one blank is not an empty text; Trim then makes it
        // empty.
        const std::string def = g.VelComment.empty() ? " " : g.VelComment;
        const std::optional<std::string> reply =
            prompt_.Input("Enter a comment to be printed on the graph.\r\rThe default comment shown below (if any) "
                          "is the last comment you entered for a graph.",
                          "Printed Comment", def);
        // Cancel and an emptied box are treated alike: both lead to the question, and anything but
        // Yes prints nothing.
        const std::string text = reply.value_or("");
        if (text.empty()) {
            const Answer a = prompt_.Message(
                "Do you want to print the graph with no comment?\r\rClick on No to cancel printing the graph.",
                "No Graph Comment?", Buttons::YesNo);
            if (a != Answer::Yes) return;
        }
        g.VelComment = Trim(text);
        if (hooks_.WithPrinter) hooks_.WithPrinter([this](ReportPrinter& p) { LayoutVelocityMap(&p); });
        return;
    }

    GraphPrintJob job;
    const DateTime now = hooks_.Now ? hooks_.Now() : DateTime{};
    job.PrintTime = FormatDate(now, "h:mm am/pm");
    job.PrintDate = FormatDate(now, "mm-dd-yy");
    job.SavedBackColor = cfg.GraphBackColor;
    // Every line keeps the colour it has on the screen; one too light for white paper takes a
    // darker shade of it (black, which the chart takes for "no colour", as 16).
    // On a colour page a curve whose colour an earlier curve has already (the colours repeat after
    // fourteen lines, and a light colour's darker shade may be another line's colour) is drawn with
    // the dashes it has on a black-and-white page, and its legend row shows a sample of them.
    std::vector<int> printed;
    for (int i = 1; i <= plot.NumSets() && i <= 100; ++i) {
        // The raw colour is saved, including 0 for "the chart's own", so that putting it back
        // restores exactly what was set.
        job.SavedLineColors[static_cast<size_t>(i)] = plot.Set(i).color;
        // Asked before the set's colour is overwritten and before the ground is turned white, as
        // ScreenColour depends on both.
        const int paper = PaperColour(ScreenColour(i));
        plot.Set(i).color = PrintBW == 1 ? 0 : paper == 0 ? 16 : paper;
        const bool curve = i < kGraphLineSlots && LineCurve[static_cast<size_t>(i)] == 1;
        if (PrintBW != 1 && curve) {
            // The first curve in a shade stays solid and later ones in it get dashes: on a black
            // ground a light cyan and a cyan curve both print as 3, and the second is dashed. The
            // lower bound of 1 keeps pattern 0 from being used for the dashes.
            if (std::find(printed.begin(), printed.end(), paper) != printed.end())
                plot.Set(i).dash = std::max(1, LinePattern[static_cast<size_t>(std::min(i, 36))]);
            printed.push_back(paper);
        }
    }
    g.GraphPrinting = 1;
    // The pages are drawn on white, which also makes MakeAxes and DrawLegend choose black for
    // their texts. The user's ground comes back from the job afterwards.
    if (cfg.GraphBackColor != 15) cfg.GraphBackColor = 15;
    if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(true);
    // PrintGraphPages gives both pictures the shape and pixel height of their paper boxes, so the
    // screen's sizes are kept here for the way back.
    const double plot_width = plot.ViewWidth(), legend_width = legend.ViewWidth();
    const double plot_pixels = plot.PixelHeight(), legend_pixels = legend.PixelHeight();

    // Keeps the cursor's "<", ">" and "Off" buttons out of the legend while it is drawn for paper.
    on_paper_ = true;
    if (hooks_.WithPrinter) hooks_.WithPrinter([&](ReportPrinter& p) { PrintGraphPages(p, job); });
    on_paper_ = false;

    // The screen as it was, the cursor off.
    cfg.GraphBackColor = job.SavedBackColor;
    for (int i = 1; i <= plot.NumSets() && i <= 100; ++i) {
        plot.Set(i).color = job.SavedLineColors[static_cast<size_t>(i)];
        // -1 means no dashes of its own; DrawLegend shows a sample for any dash of 0 or more.
        plot.Set(i).dash = -1;
    }
    PrintBW = 0;
    // The flag is simply cleared, without erasing a line, because MakeAxes repaints the whole plot
    // next.
    g.CursorOn = 0;
    plot.SetViewWidth(plot_width);
    legend.SetViewWidth(legend_width);
    plot.SetPixelHeight(plot_pixels);
    legend.SetPixelHeight(legend_pixels);
    MakeAxes();
    DrawLegend();
    SetCursorMenuCaption();
    if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(false);
    if (cfg.TipShown[20] == 0 && hooks_.ShowTip) {
        app_.ChildFormUp = 1;
        app_.TipNumber = 20;
        hooks_.ShowTip(20);
        app_.ChildFormUp = 0;
    }
}

// Draws both pictures for paper and prints the pages. The boxes must be known before MakeAxes and
// DrawLegend run, since text fitting depends on the view widths and pixel heights set from them.
// The pictures go on the first page, after its text.
void GraphWindow::PrintGraphPages(ReportPrinter& p, GraphPrintJob& job) {
    GraphState& g = G();
    p.SetScaleTwips();
    const PrintableArea area = p.Printable();
    job.Portrait = area.width <= area.height ? 1 : 0;

    // The plot and the legend are drawn for the shape of their boxes on the page, so that nothing
    // of them is stretched.
    p.SetScaleInches();
    // The page frame's inner right edge, as the page text draws it (a narrower printed graph
    // narrows the frame with it).
    const int width_pref = app_.prefs.PrefValues[8];
    // On paper 8.5 inches wide the frame ends at 0.93 * 8.5 = 7.905 inches. A width preference of
    // 1 multiplies that by 0.70, giving about 5.53.
    const double frame_right = 0.93 * p.Width() / 1440 * (width_pref == 0 ? 1 : 0.65 + 0.05 * width_pref);
    const GraphPictureBoxes boxes =
        PlaceGraphPictures(p.PrintableLeft(), p.PrintableTop(), p.PrintableWidth(), p.PrintableHeight(),
                           job.Portrait == 1, width_pref, app_.prefs.PrefValues[11], frame_right);
    p.SetScaleTwips();
    // A plot box of 6 by 4 inches becomes a view 1500 units wide and 1000 high. The bound of 0.01
    // avoids a division by zero for a box without height.
    plot.SetViewWidth(1000 * boxes.plot.w / std::max(boxes.plot.h, 0.01));
    plot.SetPixelHeight(boxes.plot.h * 96);
    legend.SetViewWidth(1000 * boxes.legend.w / std::max(boxes.legend.h, 0.01));
    legend.SetPixelHeight(boxes.legend.h * 96);
    MakeAxes();
    DrawLegend();
    // The cursor is drawn again because MakeAxes has repainted the plot at another size. Its place
    // comes from the new layout and CursorX, not from LastCursorLine, which describes the screen.
    if (g.CursorOn == 1) {
        const ChartLayout& l = plot.Layout();
        const double span_x = l.xmax - l.xmin, span_y = l.ymax - l.ymin;
        if (span_x != 0 && span_y != 0) {
            double left = l.origin_x, bottom = l.origin_y;
            if (l.xmin < 0) left = l.origin_x + l.xmin * l.width / span_x;
            if (l.ymin < 0) bottom = l.origin_y + l.ymin * l.height / span_y;
            const double x = left + (CursorX - l.xmin) * l.width / span_x;
            // Plain drawing instead of XOR: this line is not going to be erased, and its colour
            // must not mix with what lies below it.
            plot.SetXor(false);
            // A black-and-white page has nothing in colour: its cursor is black.
            plot.LineAbs(x, bottom, x, bottom + l.height, 5, 1, PrintBW == 1 ? 0 : 13);
        }
    }

    const GraphPageSource src{plot, LineHidden};
    PrintPageText(p, job, app_, src);
    p.SetScaleInches();
    p.PlayPicture(plot.List(), boxes.plot.x, boxes.plot.y, boxes.plot.w, boxes.plot.h);
    p.PlayPicture(legend.List(), boxes.legend.x, boxes.legend.y, boxes.legend.w, boxes.legend.h);
    p.SetScaleTwips();
    p.NewPage();
    // PrintPageText prints as many tests as it finds room for and moves the job on; it must set
    // AllPrinted in the end for this loop to stop.
    while (job.AllPrinted == 0) {
        PrintPageText(p, job, app_, src);
        p.NewPage();
    }
    p.EndDoc();
}

// The colour line k really shows. A set colour of 0 means the chart picks one by line number for
// the present ground. A number outside the sets gives 0.
int GraphWindow::ScreenColour(int k) const {
    if (k < 1 || k > plot.NumSets()) return 0;
    const int own = plot.Set(k).color;
    return FoldColour(own != 0 ? own : CurveColorIndex(app_.config.GraphBackColor, k));
}

// ---------------------------------------------------------------- axes

void GraphWindow::SetAxis(bool x_axis, double H, double L, double S, int step, bool typed) {
    GraphState& g = G();
    ChartAxis& axis = x_axis ? plot.x_axis : plot.y_axis;
    const double data_span = x_axis ? DataXMax - DataXMin : DataYMax - DataYMin;
    // A zoom box smaller than a twentieth of the data is taken for a slip of the mouse; limits the
    // user typed (and Graph Scales checked) are drawn as they are.
    const bool passes = typed ? H > L
                              : x_axis ? H - L > 0.045 * data_span : (H - L > 0.045 * data_span || data_span == 0);
    // A refused range leaves the axis untouched. With data from 0 to 100 a dragged box from 40 to
    // 44 is refused, being smaller than 4.5, and one from 40 to 45 passes. On the y axis data
    // without any spread is let through.
    if (!passes) return;
    int divisions = 0;
    AxisScale scale;
    if (g.XStep != 0) {
        // A shift keeps the axis's division step. Without a usable step the axis stays as it is.
        if (!(S > 0) && !(S < 0)) return;
        if ((H >= 0 && L >= 0) || (H <= 0 && L <= 0)) {
            // Adding 0.5 rounds to the nearest count, so that an axis from 0.1 to 0.6 in steps of
            // 0.1 keeps 5 divisions even when the quotient comes out as 4.9999.
            divisions = static_cast<int>(IntFloor((H - L) / S + 0.5));
        } else {
            // A shift that would make the negative side the larger one is taken back with a beep.
            // An axis from 0 to 5 moved by -3 arrives here as -3 to 2 and returns to 0 to 5.
            if (std::fabs(L) > std::fabs(H) && step != 0) {
                H -= step * S;
                L -= step * S;
                if (hooks_.Beep) hooks_.Beep();
            }
            // Across zero the chart counts the divisions of the larger side.
            if (H > 0 && L < 0) divisions = static_cast<int>(IntFloor(std::max(H, -L) / std::fabs(S) + 0.5));
            else divisions = static_cast<int>(IntFloor((H - L) / S + 0.5));
        }
        divisions = std::max(divisions, 1);
        scale.max = H;
        scale.min = L;
    } else {
        // Outside a shift the ends are only a wish: NiceAxisScale turns them into round limits
        // with a division count, and for x also supplies any labels.
        scale = NiceAxisScale(H, L, x_axis, CrankAxis == 1, app_.config.TdcBdcLabels == 1);
        divisions = scale.divisions;
    }
    if (divisions == 0) return;  // no round scale: the axis stays
    // The label format follows the range asked for, before rounding to the final limits.
    const double span = std::fabs(H - L);
    // Crank degrees read as whole numbers, whatever the span.
    const std::string fmt = x_axis ? (CrankAxis == 1 ? std::string("####0") : XLabelFormat(span)) : YLabelFormat(span);
    (x_axis ? XLabelFmt : YLabelFmt) = fmt;
    axis.format = fmt;
    axis.max = scale.max;
    axis.min = scale.min;
    axis.divisions = std::abs(divisions);
    // 2 makes the chart use the limits given here; BuildGraph starts both axes at 1.
    axis.scaling = 2;
    if (x_axis) axis.labels = scale.labels;
}

// Supplies the ends for a graph that is neither in full view nor being shifted, and says whether
// they were typed. SetAxis is stricter with a dragged box than with typed limits.
void GraphWindow::ZoomWindowEnds(double& xh, double& xl, double& yh, double& yl, bool& typed) const {
    const GraphState& g = app_.graphscreen;
    const int crank = app_.config.CrankGraph == 1 ? 1 : 0;
    // -1 means that no kind was recorded with the window, so it is taken for the present graph.
    if (g.ZoomCrank == -1 || g.ZoomCrank == crank) {
        xh = g.ZoomX2, xl = g.ZoomX1, yh = g.ZoomY1, yl = g.ZoomY2;
        typed = g.ZoomTyped == 1;
        return;
    }
    // The window was set on a graph of the other kind (lift against crank degrees): this graph
    // takes the user's limits of its own kind, or all of its data when they make no range.
    const ScaleLimits& s = app_.config.Scales;
    // The least spans match those of the scales dialog: 60 degrees or 0.1 on x, 0.1 or 5 on y.
    const double x_span = crank == 1 ? 60 : 0.1, y_span = crank == 1 ? 0.1 : 5;
    const double x_max = crank == 1 ? s.ScaleMaxCrank : s.ScaleMaxX, x_min = crank == 1 ? s.ScaleMinCrank : s.ScaleMinX;
    const double y_max = crank == 1 ? s.ScaleMaxEngY : s.ScaleMaxY, y_min = crank == 1 ? s.ScaleMinEngY : s.ScaleMinY;
    // The small allowance lets 0.3 over 0.2 pass, although 0.2 + 0.1 is slightly more than 0.3 in
    // binary.
    if (x_max >= x_min + x_span - 1e-9 && y_max >= y_min + y_span - 1e-9) {
        xh = x_max, xl = x_min, yh = y_max, yl = y_min;
        typed = true;
    } else {
        xh = DataXMax, xl = DataXMin, yh = DataYMax, yl = DataYMin;
    }
}

// Clears a pending shift so that MakeAxes reads the newly stored window instead of moving the old
// axes. The redraw comes from CursorOff, which does it with or without a cursor.
void GraphWindow::ScalesApplied() {
    GraphState& g = G();
    g.XStep = 0;
    g.YStep = 0;
    if (g.VelMapGraph == 1) return;
    CursorOff(true);
}

// Redraws the plot from the present state: first the line style, then the ends of the axes, then
// the chart, the title and the fine grid on top. The ends have three sources in order of rank:
// full view takes all of the data, a pending step moves what is drawn now, and otherwise the zoom
// window applies.
void GraphWindow::MakeAxes() {
    GraphState& g = G();
    ConfigSettings& cfg = app_.config;
    plot.back_color = cfg.GraphBackColor;
    plot.monochrome = PrintBW == 1;
    g.GraphTextColor = cfg.GraphBackColor == 0 ? 15 : 0;

    const int n_lines = plot.NumSets();
    // Thick lines fall back to thin ones on a black-and-white print, because the pattern field
    // then has to hold the dashes that tell the lines apart.
    if (cfg.GraphStyle == 0 || (cfg.GraphStyle == 1 && PrintBW == 1)) {
        plot.graph_type = kChartLine;
        plot.thick_lines = false;
        for (int i = 1; i <= n_lines && i <= 36; ++i) plot.Set(i).pattern = LinePattern[static_cast<size_t>(i)];
        plot.patterned_lines = PrintBW == 1;
    } else if (cfg.GraphStyle == 1) {
        plot.graph_type = kChartLine;
        plot.thick_lines = true;
        if (cfg.LineThick < 2) cfg.LineThick = 2;
        // In this style the pattern field holds the thickness, not a dash pattern.
        for (int i = 1; i <= n_lines; ++i) plot.Set(i).pattern = cfg.LineThick;
    } else {
        plot.graph_type = cfg.GraphStyle == 2 ? kChartArea : cfg.GraphStyle == 3 ? kChartBar
                                              : cfg.GraphStyle == 4 ? kChartTape : kChart3DArea;
        for (int i = 1; i <= n_lines; ++i) plot.Set(i).pattern = 0;
    }
    // Labels from the last draw would otherwise stay on a new range when SetAxis refuses it or
    // leaves early.
    plot.x_axis.labels.clear();
    SetCursorMenuCaption();

    double xh = 0, xl = 0, yh = 0, yl = 0, xs = 0, ys = 0;
    bool typed = false;
    // Full view outranks a step and drops it, so the step does not come into force when the full
    // view is left.
    if (g.FullView == 1) {
        g.XStep = 0;
        g.YStep = 0;
        xh = DataXMax, xl = DataXMin, yh = DataYMax, yl = DataYMin;
    } else if (g.XStep != 0 || g.YStep != 0) {
        // Reads the limits and steps of the axes as last drawn, without drawing; a shift is
        // relative to them.
        GridRead cur;
        DrawGridLines(1, cur);
        xh = cur.xmax, xl = cur.xmin, yh = cur.ymax, yl = cur.ymin, xs = cur.xstep, ys = cur.ystep;
        // References, so the formulas below serve either axis: ZoomStep 0 changes x, 1 changes y,
        // and the other axis keeps the ends just read.
        double& H = g.ZoomStep == 0 ? xh : yh;
        double& L = g.ZoomStep == 0 ? xl : yl;
        const double S = g.ZoomStep == 0 ? xs : ys;
        const double cmax = H, cmin = L;
        // XStep moves both ends the same way, YStep moves them apart or together. On an axis from
        // 0 to 10 in steps of 1, XStep 4 gives 4 to 14 and YStep 1 gives -1 to 11.
        if (g.XStep != 0) {
            H = cmax + g.XStep * S;
            L = cmin + g.XStep * S;
        } else {
            H = cmax + g.YStep * S;
            L = cmin - g.YStep * S;
            // Guards against closing in too far. From 0 to 5 in steps of 1, YStep -4 would give 1
            // for the upper end and 4 for the lower; at half the step it becomes 3 and 2.
            if (H - L < 0.2 * (cmax - cmin)) {
                H = cmax + g.YStep * S / 2;
                L = cmin - g.YStep * S / 2;
            }
        }
    } else {
        ZoomWindowEnds(xh, xl, yh, yl, typed);
    }
    // A shift moves one axis; the other keeps its ends and divisions as they are.
    const int step = g.XStep;
    const bool shift = g.FullView != 1 && step != 0;
    if (!shift || g.ZoomStep == 1) SetAxis(false, yh, yl, ys, step, typed);
    if (!shift || g.ZoomStep == 0) SetAxis(true, xh, xl, xs, step, typed);

    // Cursor and zoom box leave XOR switched on; the chart must be painted in plain mode.
    plot.SetXor(false);
    plot.Draw();

    // The title, smaller until it fits; below the smallest size it is cut.
    const std::string title = !g.NewGrTitle.empty() && g.UseNewTitles != 0 ? g.NewGrTitle : g.StdGrTitle;
    // The title may be 980 units wide on the screen and 850 on paper.
    const double room = 980 - 130 * g.GraphPrinting;
    double size = kTitleFontSize;
    while (plot.TextWidth(title, size, 3) > room && size - 5 >= kTitleFontFloor) size -= 5;
    std::string shown = title;
    while (!shown.empty() && plot.TextWidth(shown, size, 3) > room) shown.pop_back();
    plot.Text(180, 940, size, 3, g.GraphTextColor, shown);

    // The fine grid is drawn over the finished chart, and the grid settings made here come after
    // Draw, so a changed setting shows from the next Draw on. This is why the menu commands for
    // grids call MakeAxes twice.
    if (cfg.GridStyle == 1) {
        GridRead unused;
        DrawGridLines(0, unused);
        plot.grid = 3;
        plot.grid_pen = 0;
    } else if (cfg.GridStyle == -1) {
        plot.grid = 0;
        plot.grid_pen = 5;
    } else {
        plot.grid = 3;
        plot.grid_pen = 2;
    }
}

// Reads the axes from the last layout and, unless mode is 1, draws fine grid lines between the
// chart's own. Styles other than thin and thick lines return false with all values zero.
bool GraphWindow::DrawGridLines(int mode, GridRead& out) {
    out = GridRead{};
    const int style = app_.config.GraphStyle;
    if (style != 0 && style != 1) return false;
    const int colour = app_.config.GraphBackColor == 7 ? 15 : 8;
    const ChartLayout& l = plot.Layout();
    out.xmax = l.xmax, out.xmin = l.xmin, out.ymax = l.ymax, out.ymin = l.ymin;
    out.xdiv = l.xdiv, out.ydiv = l.ydiv;
    // An axis without divisions reports a step of 0, which callers take for "no usable step".
    out.xstep = l.xdiv != 0 ? (l.xmax - l.xmin) / l.xdiv : 0;
    out.ystep = l.ydiv != 0 ? (l.ymax - l.ymin) / l.ydiv : 0;
    if (mode == 1) return true;

    auto subdivisions = [](double step, int divisions) {
        double s = std::fabs(step);
        // Zero, infinity and not-a-number must stop here: the two loops below would not end for
        // zero or infinity.
        if (!(s > 0) || !std::isfinite(s)) return 0;
        while (s < 1) s *= 10;
        while (s > 10) s *= 0.1;
        auto near = [&](double d) { return std::fabs(s / d - IntFloor((s + 0.5) / d)) < 0.1; };
        // The step is brought between 1 and 10 and split so that the parts are round numbers. A
        // step of 50 becomes 5 and is split in 5; 0.25 becomes 2.5, fits none of 5, 3 and 4, and
        // is split in 2, or in 4 when the axis has fewer than 6 divisions.
        int n = near(5) ? 5 : near(3) ? 3 : near(4) ? 4 : 2;
        if (n == 2 && divisions < 6) n = 4;
        return n;
    };
    const int n = subdivisions(out.xstep, out.xdiv);
    const int m = subdivisions(out.ystep, out.ydiv);
    double X0 = l.origin_x, Y0 = l.origin_y, W = l.width, H = l.height;
    if (n > 0 && out.xdiv > 0) {
        const double dx = W / (out.xdiv * n);
        if (l.xmin < 0) X0 = X0 + l.xmin * W / (l.xmax - l.xmin);
        int k = 1;
        for (double x = dx; x <= W + 1e-6; x += dx) {
            // The nth position falls on a grid line of the chart and is left out: with n = 5, four
            // lines are drawn and the fifth is skipped.
            if (k == n) {
                k = 1;
                continue;
            }
            plot.LineAbs(X0 + x, Y0, X0 + x, Y0 + H, 1, 1, colour);
            ++k;
        }
    }
    if (m > 0 && out.ydiv > 0) {
        double dy = H / (out.ydiv * m);
        if (l.ymin < 0 && l.ymax > 0) Y0 = Y0 + l.ymin * H / (l.ymax - l.ymin);
        // With both ends negative the plot extends from the origin the other way, so the height
        // and the step change sign together.
        if (l.ymin < 0 && l.ymax < 0) {
            H = -H;
            dy = -dy;
        }
        int k = 1;
        for (double y = dy; std::fabs(y) <= std::fabs(H) + 1e-6; y += dy) {
            if (k == m) {
                k = 1;
                continue;
            }
            plot.LineAbs(X0, Y0 + y, X0 + W, Y0 + y, 1, 1, colour);
            ++k;
        }
    }
    return true;
}

// ---------------------------------------------------------------- hidden and flashing lines

void GraphWindow::FlashGraphLine(int line, int mode) {
    // Every call acts on the line asked for (never once more on the last line).
    FlashState = 1;
    if (line < 1 || line > plot.NumSets() || line > 36) return;
    ChartSet& s = plot.Set(line);
    // The last visible point, so that flagged points at the end stay hidden when the line comes
    // back. For a line hidden as a whole none is found and all points are used, which lets it be
    // shown again in full.
    int last = plot.NumPoints();
    for (int p = plot.NumPoints(); p >= 1; --p) {
        if (s.points[static_cast<size_t>(p - 1)].flag == 0) {
            last = p;
            break;
        }
    }
    if (mode == 0) {
        flash_line_ = line;
        flash_last_point_ = last;
        // Twelve ticks make six blinks, and the count ends on an even number, with the line shown.
        flash_ticks_ = 12;
        if (hooks_.StartFlash) {
            hooks_.StartFlash();
        } else {
            // Without a timer hook the ticks run straight through here, so the state at the end is
            // the same.
            while (FlashTick()) {
            }
        }
        return;
    }
    // Mode 2 shows the line, mode 3 hides it, and mode 1 follows the line's own mark.
    const int flag = mode == 2 ? 0 : mode == 3 ? 1 : LineHidden[static_cast<size_t>(line)];
    for (int p = 1; p <= last; ++p) s.points[static_cast<size_t>(p - 1)].flag = flag;
    plot.Draw();
    // Just mode 1 finishes the picture itself. ApplyHiddenLines uses 2 and 3 for several lines in
    // a row, and its callers redraw the axes and the legend once afterwards.
    if (mode == 1) {
        MakeAxes();
        DrawLegend();
    }
}

// One step of the flash, to be called by the timer until it returns false. The count goes down
// before it is used, so the first of twelve ticks sees 11 and hides the line.
bool GraphWindow::FlashTick() {
    if (flash_ticks_ <= 0) return false;
    // The graph may have been built again with fewer lines between two ticks; the flash is then
    // dropped.
    if (flash_line_ < 1 || flash_line_ > plot.NumSets()) {
        flash_ticks_ = 0;
        return false;
    }
    --flash_ticks_;
    // Odd steps hide the line, even steps show it; it ends shown.
    const int flag = flash_ticks_ % 2 == 1 ? 1 : 0;
    ChartSet& s = plot.Set(flash_line_);
    for (int p = 1; p <= flash_last_point_ && p <= plot.NumPoints(); ++p)
        s.points[static_cast<size_t>(p - 1)].flag = flag;
    plot.Draw();
    if (flash_ticks_ == 0) {
        // Draw paints the chart alone; the title and the fine grid are added by MakeAxes, so the
        // last tick needs it.
        MakeAxes();
        return false;
    }
    return true;
}

// Mode 0 shows the marked lines and 1 hides them; the marks themselves stay, so hiding again
// brings back the same choice. Returns 1 if any line was marked, which the Hide command uses to
// say that there is nothing to hide. The caller must redraw.
int GraphWindow::ApplyHiddenLines(int new_mode) {
    G().HideLinesMode = new_mode;
    int any = 0;
    for (int i = 1; i <= plot.NumSets() && i <= 36; ++i) {
        // A line without a curve (its test has fewer) stays undrawn, whatever its old mark.
        if (LineCurve[static_cast<size_t>(i)] == 0 && G().StdLineName[static_cast<size_t>(i - 1)].empty()) continue;
        if (LineHidden[static_cast<size_t>(i)] == 1) {
            FlashGraphLine(i, new_mode + 2);
            any = 1;
        }
    }
    return any;
}

// ---------------------------------------------------------------- legend

void GraphWindow::DrawLegend() {
    GraphState& g = G();
    const int back = app_.config.GraphBackColor;
    g.GraphTextColor = back == 0 ? 15 : 0;
    legend.SetXor(false);
    legend.SetBackground(back);
    legend.ClearView();
    // Worked out again from what was really drawn, such as 12 lines over 3 tests giving 4. The
    // title dialog's rows and the cursor search use the same number, so it must be set before they
    // run.
    if (g.NumGrTests > 0) g.LinesPerTest = HalfEven(static_cast<double>(g.NumGrLines) / g.NumGrTests);
    const int lpt = g.LinesPerTest;
    const int n_lines = std::min(g.NumGrLines, 36);
    const bool printing = g.GraphPrinting == 1;
    const bool bw = PrintBW == 1;
    const int text = g.GraphTextColor;

    // A line is listed when it carries a curve: the empty lines of a test with fewer curves than
    // the graph's lines per test get no row.
    auto listed = [&](int L) { return LineCurve[static_cast<size_t>(L)] == 1 || !g.StdLineName[static_cast<size_t>(L - 1)].empty(); };
    int shown = 0;
    for (int L = 1; L <= n_lines; ++L)
        if (listed(L)) ++shown;
    LegendRowY.fill(-10000);  // a line without a row answers no click

    // The blocks: per test a frame with the test's name in a gap of its top edge and a row per
    // listed line. Positions go down in rows of rh; lay(rh, nullptr) gives the lowest frame edge.
    struct Block {
        int test = 0;
        double top = 0, height = 0, name_y = 0;
        std::vector<std::pair<int, double>> rows;  // line, row y
    };
    // Used twice: with a row height of 1 and no list it measures how many rows the legend needs,
    // then with the real height it fills the blocks. For one test of 4 lines at a height of 30 the
    // frame's top is at 923, the name at 911, the rows at 881 down to 791, and the bottom at 779.
    auto lay = [&](double rh, std::vector<Block>* blocks) {
        double o = -rh;
        int q = 0;  // rows laid out so far
        double lowest = 935;
        if (lpt <= 0) return lowest;
        for (int t = 0; t * lpt < n_lines && t < kGraphTestSlots; ++t) {
            Block b;
            b.test = t;
            const int first = t * lpt + 1, last = std::min((t + 1) * lpt, n_lines);
            int count = 0;
            for (int L = first; L <= last; ++L)
                if (listed(L)) ++count;
            o += 0.4 * rh;
            b.top = 935 - (q + 1) * rh - o;
            b.height = HalfEven((count + 0.8) * rh);
            o += 0.4 * rh;
            b.name_y = 935 - (q + 1) * rh - o;
            o += rh;
            for (int L = first; L <= last; ++L) {
                if (!listed(L)) continue;
                ++q;
                b.rows.emplace_back(L, 935 - q * rh - o);
            }
            // A test without a listed line: its frame is 0.8 rows high, one row above the next.
            if (count == 0) o -= 0.4 * rh;
            lowest = std::min(lowest, b.top - b.height);
            if (blocks) blocks->push_back(std::move(b));
        }
        return lowest;
    };

    double size = 100, rh = 30;
    const bool large = WindowHeight > 14000 || WindowWidth > 18500;
    // The kit font size of a printed point: kit sizes are pixels of a 480-pixel-high surface.
    const double size_per_point = 1000.0 * 96 / (72 * kFontUnitsPerSize * kFontReferencePixels);
    const double px = legend.PixelHeight();
    // Converts a font size to view units. The view is 1000 units high whatever its pixels, so the
    // same size covers more units on a low picture.
    const double units_per_size = px > 0 ? kFontUnitsPerSize * kFontReferencePixels / px : kFontUnitsPerSize;
    if (printing && px > 0) {
        // On paper the legend is read at the size of the page's texts, 9 points, as long as its
        // rows fit the picture; rows are 1.3 times the text.
        const double K = 935 - lay(1, nullptr);
        double em = 9 * size_per_point * units_per_size;
        // The rows, the line spacing of 1.3 and some margin must fit between 935 and the axis
        // title at 45. A legend 10 rows tall allows a text height of 890 / 14.6, about 61 units.
        const double fit = (935 - 45) / (1.3 * K + 1.6);
        em = std::min(em, fit);
        rh = 1.3 * em;
        size = em / units_per_size;
    } else {
        // Three rows are counted per test for its name and frame. Four tests of 8 lines make 12 +
        // 32 = 44 rows and take the smallest size; 29 to 36 rows take the middle one.
        const int rows = 3 * g.NumGrTests + shown;
        if (rows > 36) {
            size = 70, rh = 20;
        } else if (rows > 28) {
            size = 85, rh = 25;
        }
        if (large) rh = HalfEven(rh * 0.75);
        if (bw) size = HalfEven(size * 0.75);
    }
    std::vector<Block> blocks;
    lay(rh, &blocks);

    // The frame's inner right edge; names, values and samples keep clear of it.
    const double frame_left = 1, frame_w = 273, right = frame_left + frame_w - 6;
    auto line_name = [&](int L) {
        const size_t li = static_cast<size_t>(L);
        const std::string& std_name = g.StdLineName[li - 1];
        std::string name = !g.NewLineName[li - 1].empty() && g.UseNewTitles != 0 ? g.NewLineName[li - 1] : std_name;
        // With the cursor on, the values stand without their factor, so " x " and what follows it
        // are cut from the name. The cut is made on the standard name, even where the user gave
        // another.
        if (g.CursorOn == 1) {
            const long long at = InStr(std_name, " x ");
            if (at > 0) name = Left(std_name, at);
        }
        return name;
    };
    auto colour_of = [&](int L) {
        // A colour of 0 means that the chart chose it, so the same choice is made here; in black
        // and white 0 is simply black.
        int c = L <= plot.NumSets() ? plot.Set(L).color : 0;
        if (c == 0) c = bw ? 0 : CurveColorIndex(back, L);
        return c;
    };
    // A value is drawn three blanks after the column's edge, its own blanks left out.
    auto value_of = [&](int L) { return Trim(CursorText[static_cast<size_t>(L)]); };
    // "@" is put in by ShowCursorValues for a line that does not reach the cursor.
    auto has_value = [&](int L) { return g.CursorOn == 1 && CursorText[static_cast<size_t>(L)] != "@"; };
    // The widest name and cursor value at a size.
    auto widths = [&](double at_size, double& names_w, double& values_w) {
        names_w = 0, values_w = 0;
        for (const Block& b : blocks)
            for (const auto& row : b.rows) {
                names_w = std::max(names_w, legend.TextWidth(line_name(row.first), at_size, 0));
                if (has_value(row.first))
                    values_w = std::max(values_w, legend.TextWidth("   " + value_of(row.first), at_size, 0));
            }
    };
    double names_w = 0, values_w = 0;
    widths(size, names_w, values_w);
    bool dashed_rows = false;  // a colour print's rows with a sample of their dashes
    for (int L = 1; L <= plot.NumSets(); ++L)
        if (plot.Set(L).dash >= 0) dashed_rows = true;
    double em = size * units_per_size;
    if (printing) {
        // On paper a row holds its name, the cursor's value and a sample of the line's dashes side
        // by side: a smaller print where they would not fit the frame.
        const double need = names_w + values_w + (bw || dashed_rows ? 3.5 * em : 0);
        // Names, values and samples that need 526 units where 263 are free are printed at half the
        // size. The widths are then measured again, since the columns below are placed by them.
        if (need > right - 5 && need > 0) {
            size *= (right - 5) / need;
            em = size * units_per_size;
            widths(size, names_w, values_w);
        }
    }
    LegendTextSize = size;
    LegendRowH = rh;
    // The cursor's values stand in one column after the names (on the screen at A where there is
    // room), so that neither runs into the other; a black-and-white sample follows them.
    double A = large ? 85 : (WindowHeight > 11000 || WindowWidth > 14000) ? 125 : 170;
    // On the screen long names push the column to the right, but not so far that the values cross
    // the edge at 268: with values 60 wide, names of 200 put it at 205 and names of 230 at 208.
    if (printing) A = 5 + names_w;
    else if (g.CursorOn == 1) A = std::max(A, std::min(5 + names_w, right - values_w));
    const double sample_from = (values_w > 0 ? A + values_w : 5 + names_w) + 0.5 * em;

    for (const Block& b : blocks) {
        const size_t ti = static_cast<size_t>(b.test);
        legend.Box2D(frame_left, b.top - b.height, frame_w, b.height, text);
        const bool user = !g.NewTestName[ti].empty() && g.UseNewTitles != 0;
        // A standard name is shown in lower case; a name the user typed keeps its letters as they
        // are.
        const std::string name = user ? g.NewTestName[ti] : LCase(g.StdTestName[ti]);
        std::string shown_name = " " + name + " ";
        double name_size = size;
        const double room = frame_w - 23;
        double W = legend.TextWidth(shown_name, name_size, 0);
        // Shrinks by a tenth at a time down to about 60 percent of the text size; cutting the name
        // is the last resort.
        while (W > room - 10 && name_size > 0.6 * size) {
            name_size = HalfEven(name_size * 0.9);
            W = legend.TextWidth(shown_name, name_size, 0);
        }
        // A name still too long for its frame is cut, with "..." to say so.
        if (W > room) {
            std::string cut = name;
            do {
                cut.pop_back();
                shown_name = " " + cut + "... ";
                W = legend.TextWidth(shown_name, name_size, 0);
            } while (W > room && !cut.empty());
        }
        W = std::min(W, room);
        // Painted in the ground colour over the frame's top edge, this opens the gap for the name,
        // so it must come after the box and before the text.
        legend.LineAbs(7, b.top, W + 7, b.top, 3, 0, back);
        legend.Text(10, b.name_y, name_size, 0, text, shown_name);
        for (const auto& [L, y] : b.rows) {
            const size_t li = static_cast<size_t>(L);
            const int c = colour_of(L);
            const bool hidden = LineHidden[li] != 0 && g.HideLinesMode != 0;
            const std::string name = line_name(L);
            // A name in a colour too dark (or light) to read on the screen's ground stands on a
            // chip of a ground it reads on, in its own colour still.
            const bool chip = !printing && !bw && ColourContrast(c, back) < 2.4;
            const int chip_colour = back == 0 ? 7 : 0;
            if (!hidden) {
                if (chip) legend.FillBox(3, y - 0.15 * em, legend.TextWidth(name, size, 0) + 4, 1.2 * em, chip_colour);
                legend.Text(5, y, size, 0, c, name);
            }
            // Set for a hidden line too, although its name is not drawn: a click on the empty row
            // is how the user gets the line back.
            LegendRowY[li] = HalfEven(y + 0.5 * rh);
            if (has_value(L) && !hidden) {
                const double vx = A + legend.TextWidth("   ", size, 0);
                if (chip) legend.FillBox(vx - 2, y - 0.15 * em, legend.TextWidth(value_of(L), size, 0) + 4, 1.2 * em, chip_colour);
                legend.Text(vx, y, size, 0, c, value_of(L));
            }
            const bool dashed = L <= plot.NumSets() && plot.Set(L).dash >= 0;
            if (bw || dashed) {
                // One sample of the line's dashes beside its name, at the height of its letters.
                const int pattern = L > plot.NumSets() ? 0 : dashed ? plot.Set(L).dash : plot.Set(L).pattern;
                legend.LineAbs(sample_from, y + 0.45 * em, right, y + 0.45 * em, 1, std::clamp(pattern, 0, kLineStyles - 1),
                               c);
            }
        }
    }
    const double bottom_size = printing ? size : 100;
    LegendTextSize = 100;
    legend.Text(20, 45, bottom_size, 0, text, g.XAxisTitle);
    if (g.CursorOn == 1) {
        const double title_end = 20 + legend.TextWidth(g.XAxisTitle, bottom_size, 0);
        legend.Text(std::max(A, title_end) + legend.TextWidth("   ", bottom_size, 0), 45, bottom_size, 0, text,
                    Trim(Format(CursorX, XLabelFmt)));
        // The cursor strip above the first frame: step left, step right, cursor off (screen
        // buttons: never on paper).
        if (!on_paper_) {
            // The places of these three must agree with the zones in LegendMouseButton: above 950,
            // left to 50, right to 100, off to 150.
            legend.Text(12, 958, 90, 0, text, "<");
            legend.Text(62, 958, 90, 0, text, ">");
            legend.Text(103, 958, 80, 0, text, "Off");
        }
    }
}

// ---------------------------------------------------------------- cursor

void GraphWindow::SetCursorMenuCaption() {
    menu.cursor_caption = G().CursorOn == 1 ? "Turn Cursor Off" : "Turn Cursor On";
}

// Moves, shows or erases the cursor line. With the cursor on, the old line is drawn once more in
// XOR, which removes it, and a new one follows unless CursorEraseOnly is set; that flag is used up
// by the call. With the cursor off, it turns the cursor on and draws. Callers that erase must
// clear CursorOn themselves.
void GraphWindow::DrawCursorLine() {
    GraphState& g = G();
    if (g.CursorOn == 1) {
        if (NoCursorLine == 0) {
            // Erasing uses the geometry saved when the line was drawn. The axes may have changed
            // since, and a line worked out anew would miss the old one and leave two behind.
            const CursorGeometry& c = LastCursorLine;
            const double x = c.left + c.scale * (c.x - c.xmin);
            plot.SetXor(true);
            plot.LineAbs(x, c.bottom, x, c.bottom + c.height, 2, 1, 13);
        }
        plot.SetXor(true);
        if (CursorEraseOnly == 1) {
            CursorEraseOnly = 0;
            return;
        }
    } else {
        g.CursorOn = 1;
        SetCursorMenuCaption();
    }
    NoCursorLine = 0;
    const ChartLayout& l = plot.Layout();
    const double span = l.xmax - l.xmin;
    double left = l.origin_x;
    // With a negative minimum the origin stands at zero and the axis begins to its left: from -90
    // to 270 over a width of 720 it begins 180 units before the origin. The bottom end below works
    // the same way.
    if (l.xmin < 0 && span != 0) left = l.origin_x + l.xmin * l.width / span;
    const double scale = span != 0 ? l.width / span : 0;
    double bottom = l.origin_y;
    if (l.ymin < 0 && l.ymax - l.ymin != 0) bottom = l.origin_y + l.ymin * l.height / (l.ymax - l.ymin);
    plot.SetXor(true);
    const double x = left + scale * (CursorX - l.xmin);
    plot.LineAbs(x, bottom, x, bottom + l.height, 2, 1, 13);
    LastCursorLine = {CursorX, l.xmin, scale, left, bottom, l.height};
}

// Works out the value of each line at CursorX and the nearest point to it, starting the search at
// point. Between two points the value lies on the straight line joining them; beyond a line's ends
// the text becomes "@". The search relies on x rising from point to point.
void GraphWindow::ShowCursorValues(int point) {
    GraphState& g = G();
    const int np = plot.NumPoints();
    if (np < 1) return;
    point = std::clamp(point, 1, np);
    // Chart points are stored in single precision, so the cursor is brought to the same precision;
    // otherwise the tests for equality would fail for a value such as 0.1.
    const float cx = static_cast<float>(CursorX);
    for (int k = 1; k <= plot.NumSets() && k <= 36; ++k) {
        const ChartSet& s = plot.Set(k);
        auto X = [&](int n) { return s.points[static_cast<size_t>(n - 1)].x; };
        auto Y = [&](int n) { return s.points[static_cast<size_t>(n - 1)].y; };
        auto F = [&](int n) { return s.points[static_cast<size_t>(n - 1)].flag; };
        // Steps back to a visible point. The new position carries over to the next lines as their
        // start, which changes the length of the search but not where it looks.
        while (F(point) != 0) {
            --point;
            if (point < 1) {
                point = 1;
                break;
            }
        }
        const size_t ki = static_cast<size_t>(k);
        const std::string& name = g.StdLineName[ki - 1];
        auto put = [&](double v) { CursorText[ki] = FormatCursorValue(v, name, YLabelFmt); };
        if (X(point) == cx) {
            CursorPoint[ki] = point;
            put(Y(point));
        } else if (X(point) > cx) {
            for (int n = point - 1;; --n) {
                if (n < 1) {
                    CursorText[ki] = "@";
                    break;
                }
                if (X(n) == cx) {
                    CursorPoint[ki] = n;
                    put(Y(n));
                    break;
                }
                if (X(n) < cx) {
                    // The nearer neighbour becomes the line's starting point for the next
                    // StepCursor.
                    CursorPoint[ki] = std::fabs(X(n) - cx) < std::fabs(X(n + 1) - cx) ? n : n + 1;
                    // Between (0.1, 50) and (0.2, 90) a cursor at 0.15 reads 50 + 0.05 * 40 / 0.1
                    // = 70.
                    const float v = Y(n) + (cx - X(n)) * (Y(n + 1) - Y(n)) / (X(n + 1) - X(n));
                    put(v);
                    break;
                }
            }
        } else {
            for (int n = point + 1;; ++n) {
                // A flagged point ends the line in this direction just as the last point does.
                if (n > np || F(n) == 1) {
                    CursorText[ki] = "@";
                    break;
                }
                if (X(n) == cx) {
                    CursorPoint[ki] = n;
                    put(Y(n));
                    break;
                }
                if (X(n) > cx) {
                    CursorPoint[ki] = std::fabs(X(n) - cx) < std::fabs(X(n - 1) - cx) ? n : n - 1;
                    const float v = Y(n - 1) + (cx - X(n - 1)) * (Y(n) - Y(n - 1)) / (X(n) - X(n - 1));
                    put(v);
                    break;
                }
            }
        }
    }
}

// Moves the cursor to the nearest visible point of any line in the given direction, so lines with
// different lifts are visited in order of x. A fast step first jumps a fifth of the axis and then
// goes on to the next point beyond: on an axis from 0 to 10, from 5 to the left, it looks for the
// first point below 3.
void GraphWindow::StepCursor(int direction, bool fast) {
    double best = 10000;
    bool found = false;
    double cand_x = 0;
    int cand_point = 0;
    const ChartLayout& l = plot.Layout();
    // The chart's values are single precision; a point on the axis end is inside.
    const float xmax = static_cast<float>(l.xmax), xmin = static_cast<float>(l.xmin);
    const double kept = CursorX;
    int e = 2;
    if (fast) {
        if (direction < 0) {
            CursorX = std::max(std::max(CursorX - 0.2 * (xmax - xmin), static_cast<double>(xmin)), DataXMin);
        } else {
            CursorX = std::min(std::min(CursorX + 0.2 * (xmax - xmin), static_cast<double>(xmax)), DataXMax);
        }
        // The search starts a little on the far side of the remembered point, one point for a
        // normal step and 19 for a fast one, since the jump may have left that point well behind.
        e = 20;
    }
    const float cx = static_cast<float>(CursorX);
    const int np = plot.NumPoints();
    for (int k = 1; k <= plot.NumSets() && k <= 36; ++k) {
        const ChartSet& s = plot.Set(k);
        const int cp = CursorPoint[static_cast<size_t>(k)];
        auto consider = [&](int n) {
            const ChartPoint& p = s.points[static_cast<size_t>(n - 1)];
            if (p.flag != 0 || p.x < xmin || p.x > xmax) return;
            // Strictly beyond the cursor: a point at the same x on another line would leave the
            // cursor where it is.
            if (direction < 0 ? !(p.x < cx) : !(p.x > cx)) return;
            const double d = std::fabs(p.x - cx);
            if (d < best) {
                best = d;
                cand_x = p.x;
                cand_point = n;
                found = true;
            }
        };
        if (direction < 0) {
            for (int n = std::min(cp + e - 1, np); n >= 1; --n) consider(n);
        } else {
            for (int n = std::max(cp - e + 1, 1); n <= np; ++n) consider(n);
        }
    }
    if (found) {
        CursorX = cand_x;
        CursorEraseOnly = 0;
        DrawCursorLine();
        ShowCursorValues(cand_point);
        DrawLegend();
        return;
    }
    // Undoes the jump when no point was found, so CursorX goes on matching the line on the screen.
    if (fast) CursorX = kept;
    if (hooks_.Beep) hooks_.Beep();
}

// Safe to call with the cursor already off, when it just redraws. The line is erased before the
// axes change, while its saved place is still valid.
void GraphWindow::CursorOff(bool redraw_axes) {
    GraphState& g = G();
    if (g.CursorOn == 1) {
        CursorEraseOnly = 1;
        DrawCursorLine();
        g.CursorOn = 0;
    }
    if (redraw_axes) MakeAxes();
    DrawLegend();
    SetCursorMenuCaption();
}

// ---------------------------------------------------------------- toolbar and mouse

void GraphWindow::ToolbarClick(int button) {
    GraphState& g = G();
    if (button >= 4 && button <= 13 && app_.config.TipShown[10] == 0 && hooks_.ShowTip) {
        // Closing the tip activates this screen again; without the flag Activate would rebuild the
        // graph in the middle of the command.
        g.SkipGraphRebuild = 1;
        app_.ChildFormUp = 1;
        app_.TipNumber = 10;
        hooks_.ShowTip(10);
        app_.ChildFormUp = 0;
    }
    switch (button) {
        case 2:
            if (g.CursorOn != 1) {
                MenuCommand("mnuCursor");
            } else {
                prompt_.Message(kCursorAlreadyOnText, "", Buttons::OK);
            }
            return;
        case 3:
            if (g.CursorOn != 0) {
                MenuCommand("mnuCursor");
            } else {
                prompt_.Message(kCursorAlreadyOffText, "", Buttons::OK);
            }
            return;
        case 4:
        case 5:
            // A step button also turns the cursor on when it is off, and then takes the step from
            // the point found.
            if (g.CursorOn == 0) MenuCommand("mnuCursor");
            StepCursor(button == 4 ? -1 : 1, ShiftHeld != 0);
            return;
        case 14:
            // The velocity map has no axes to reset, so full view means building it again.
            if (g.VelMapGraph == 1) {
                g.FullView = 1;
                BuildGraph();
            } else {
                MenuCommand("mnuViewFull");
            }
            return;
        case 15:
            MenuCommand("mnuSpecifyAxes");
            return;
        case 16:
            PrintBW = 0;
            PrintGraph();
            return;
        case 17:
            MenuCommand("mnuQuickCommonList");
            return;
        default:
            break;
    }
    if (button < 6 || button > 13) return;
    if (g.CursorOn == 1) {
        CursorEraseOnly = 1;
        DrawCursorLine();
        g.CursorOn = 0;
    }
    // Steps count only outside full view; MakeAxes would clear them otherwise.
    g.FullView = 0;
    // One row per button from 6 to 13, holding XStep, YStep and ZoomStep. The first four move the
    // x axis and then the y axis, the last four widen or narrow them, with 1 in the last column
    // meaning y.
    static const int kSteps[8][3] = {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 1}, {1, 0, 1},
                                     {0, 1, 0}, {0, -1, 0}, {0, 1, 1}, {0, -1, 1}};
    const int* s = kSteps[button - 6];
    g.XStep = s[0];
    g.YStep = s[1];
    g.ZoomStep = s[2];
    // With Shift held a step counts four divisions.
    if (ShiftHeld != 0) {
        g.XStep *= 4;
        g.YStep *= 4;
    }
    MakeAxes();
    DrawLegend();
    SetCursorMenuCaption();
}

// Finds the visible point nearest to a place in the view, as line and point number, or nothing
// within the tolerance. Distances are taken in view units, so the scales of the axes do not favour
// one direction.
std::optional<std::pair<int, int>> GraphWindow::HitPoint(double x, double y, double tolerance) const {
    std::optional<std::pair<int, int>> hit;
    double best = tolerance;
    for (int k = 1; k <= plot.NumSets(); ++k) {
        const ChartSet& s = plot.Set(k);
        for (int p = 1; p <= plot.NumPoints(); ++p) {
            const ChartPoint& pt = s.points[static_cast<size_t>(p - 1)];
            if (pt.flag != 0) continue;
            const double d = std::hypot(plot.ViewX(pt.x) - x, plot.ViewY(pt.y) - y);
            if (d <= best) {
                best = d;
                hit = std::make_pair(k, p);
            }
        }
    }
    return hit;
}

void GraphWindow::PlotMouseButton(int state, double x, double y, double tolerance) {
    GraphState& g = G();
    // A press on a point turns on or moves the cursor and starts no zoom box, even while the
    // cursor is already on.
    if (state == 1 && tolerance > 0) {
        if (auto hit = HitPoint(x, y, tolerance)) {
            PointClicked(hit->first, hit->second);
            return;
        }
    }
    // Elsewhere a drag does nothing while the cursor is on, as the legend and the cursor line
    // belong to the present axes.
    if (g.CursorOn == 1) return;
    g.XStep = 0;
    g.YStep = 0;
    g.ZoomStep = 0;
    if (state == 1) {
        BoxFirstMove = true;
        BoxDragging = true;
        BoxStartX = x;
        BoxStartY = y;
        g.ZoomX1 = plot.DataX(x);
        g.ZoomY1 = plot.DataY(y);
    } else if (state == 0 && BoxDragging) {
        BoxDragging = false;
        // Removes the last box by drawing it again; if the mouse did not move there is none to
        // remove.
        if (!BoxFirstMove) DrawZoomBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY);
        g.ZoomX2 = plot.DataX(x);
        g.ZoomY2 = plot.DataY(y);
        // Puts the corners in order, so a box dragged in any direction gives Y1 as the upper and
        // X1 as the left end.
        if (g.ZoomY1 < g.ZoomY2) std::swap(g.ZoomY1, g.ZoomY2);
        if (g.ZoomX2 < g.ZoomX1) std::swap(g.ZoomX1, g.ZoomX2);
        g.ZoomCrank = app_.config.CrankGraph == 1 ? 1 : 0;
        // Marks the window as dragged, so SetAxis may refuse it as too small.
        g.ZoomTyped = 0;
        g.FullView = 0;
        MakeAxes();
    }
}

void GraphWindow::PlotMouseMove(double x, double y) {
    if (G().CursorOn == 1 || !BoxDragging) return;
    if (BoxFirstMove) {
        BoxEndX = x;
        BoxEndY = y;
        DrawZoomBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY);
        BoxFirstMove = false;
        return;
    }
    // Erases the old box and draws the new one. The pair must stay together: one draw too many or
    // too few leaves a box behind on the plot.
    DrawZoomBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY);
    BoxEndX = x;
    BoxEndY = y;
    DrawZoomBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY);
}

// Rounds the corners to whole units so that drawing and erasing hit the same places, and sorts
// them, since the drag may go up or to the left.
void GraphWindow::DrawZoomBox(double x0, double y0, double x1, double y1) {
    const double ax = static_cast<double>(RoundHalfEven(x0)), ay = static_cast<double>(RoundHalfEven(y0));
    const double bx = static_cast<double>(RoundHalfEven(x1)), by = static_cast<double>(RoundHalfEven(y1));
    plot.SetXor(true);
    plot.Box2D(std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay), 15);
}

// Puts the cursor on a clicked point. DrawCursorLine turns it on if needed or moves the old line,
// and the legend follows last because it shows the values just worked out.
void GraphWindow::PointClicked(int line, int point) {
    if (line < 1 || line > plot.NumSets() || point < 1 || point > plot.NumPoints()) return;
    CursorX = plot.Point(line, point).x;
    CursorEraseOnly = 0;
    DrawCursorLine();
    ShowCursorValues(point);
    DrawLegend();
}

void GraphWindow::LegendMouseButton(int state, double x, double y) {
    GraphState& g = G();
    if (state != 1 && state != 4) return;
    // The strip above the frames holds the cursor's buttons, and a click there is used up even to
    // the right of the last one.
    if (state == 1 && y > 950 && g.CursorOn == 1) {
        if (x <= 50) {
            StepCursor(-1, false);
        } else if (x < 100) {
            StepCursor(1, false);
        } else if (x < 150) {
            CursorOff(false);
        }
        return;
    }
    // The first line hidden after "show all" starts a new choice; the old marks are cleared so
    // that they do not come back with it.
    if (state == 4 && g.HideLinesMode == 0) {
        g.HideLinesMode = 1;
        LineHidden.fill(0);
    }
    const double h = HalfEven(LegendRowH * 0.5);
    int hit = 0;
    for (int i = 1; i <= g.NumGrLines && i <= 36; ++i) {
        // Half a row to either side of the middle counts as the row. Lines without a row stand at
        // -10000 and cannot be hit.
        if (std::fabs(LegendRowY[static_cast<size_t>(i)] - y) < h) {
            hit = i;
            break;
        }
    }
    if (hit == 0) return;
    // Flashing and hiding repaint the plot, which would wipe out the cursor line while the flag
    // still said it was there.
    if (g.CursorOn == 1) {
        CursorEraseOnly = 1;
        DrawCursorLine();
        g.CursorOn = 0;
        MakeAxes();
        DrawLegend();
        SetCursorMenuCaption();
    }
    if (state == 1) {
        FlashGraphLine(hit, 0);
        return;
    }
    // The mark is changed first, because FlashGraphLine in mode 1 reads it to decide between
    // showing and hiding.
    int& mark = LineHidden[static_cast<size_t>(hit)];
    mark = mark == 1 ? 0 : 1;
    FlashGraphLine(hit, 1);
}

// ---------------------------------------------------------------- menus

GraphWindow::Checks GraphWindow::FormatMenuOpening() {
    Checks c;
    // A reference to the stored setting: opening the menu turns any thickness other than 4 or 6
    // into 2, so that one of the three choices is ticked.
    int& thick = app_.config.LineThick;
    if (thick == 4) {
        c.thicker = true;
    } else if (thick == 6) {
        c.thickest = true;
    } else {
        c.thick = true;
        thick = 2;
    }
    return c;
}

GraphWindow::Checks GraphWindow::ViewMenuOpening() const {
    Checks c;
    const GraphState& g = app_.graphscreen;
    c.full_view = g.FullView != 0;
    c.zoom = g.FullView == 0;
    c.show_all = g.HideLinesMode == 0;
    c.hide_some = g.HideLinesMode != 0;
    return c;
}

// Carries out a menu item by its name; an unknown name does nothing. Commands that change the look
// of the plot take the cursor line away first, while the axes it was drawn on are still in place.
void GraphWindow::MenuCommand(const std::string& item) {
    GraphState& g = G();
    ConfigSettings& cfg = app_.config;
    // Removes the line and clears the flag but redraws nothing; the command that follows does
    // that.
    auto cursor_off = [&]() {
        if (g.CursorOn == 1) {
            CursorEraseOnly = 1;
            DrawCursorLine();
            g.CursorOn = 0;
        }
    };
    auto twice = [&]() {
        // The second pass is needed because MakeAxes sets the grid after it has drawn the chart.
        MakeAxes();
        MakeAxes();
    };
    auto tip = [&](int number) {
        if (cfg.TipShown[static_cast<size_t>(number)] != 0 || !hooks_.ShowTip) return;
        app_.ChildFormUp = 1;
        app_.TipNumber = number;
        hooks_.ShowTip(number);
        app_.ChildFormUp = 0;
    };

    if (item == "mnuQuickCommonList" || item == "mnuFormatHistory") {
        // The history log picks the tests; the graph is built again when this screen is active again.
        app_.ShowHistory = 1;
        app_.HistForGraph = 1;
        if (hooks_.ShowHistory) hooks_.ShowHistory();
    } else if (item == "mnuAddTest" || item == "mnuAddTestPro") {
        // Nothing is built here: the graph follows in Activate, once GraphTestAdded tells it that
        // a test was added.
        app_.fileio.OpenForGraph = 1;
        app_.fileio.OpenFailed = 0;
        app_.fileio.FileKind = kFileTest;
        int mode = kOpenDialog;
        OpenSpecFile(app_, prompt_, mode, hooks_.file);
    } else if (item == "mnuDataToGraph" || item == "mnuFormatDataToGraph" || item == "mnuFormatWhichCylinders" ||
               item == "mnuFormatTestPres") {
        app_.ChildFormUp = 1;
        app_.calcmenu.CalcMenuType = 1;
        if (hooks_.ShowCalcMenu) hooks_.ShowCalcMenu();
    } else if (item == "mnuFilePrint" || item == "mnuPrintBW") {
        // Holds for one print; PrintGraph sets it back to 0 at its end.
        PrintBW = item == "mnuPrintBW" ? 1 : 0;
        PrintGraph();
    } else if (item == "mnuPrintOptions") {
        if (hooks_.ShowPrintOptions) hooks_.ShowPrintOptions();
    } else if (item == "mnuPrintComments") {
        if (hooks_.ShowComments) hooks_.ShowComments();
    } else if (item == "mnuSingle" || item == "mnuMulti") {
        tip(item == "mnuSingle" ? 25 : 24);
        cfg.MultiTestGraph = item == "mnuSingle" ? 0 : 1;
        // The user has now chosen the mode, so Unload must not turn it back.
        g.MultiForAddedTest = 0;
        // Other tests are graphed now: comments edited for the last ones must not print under them.
        app_.GrCmntsEdited = 0;
        BuildGraph();
    } else if (item == "mnuThinLines") {
        cursor_off();
        cfg.GraphStyle = 0;
        twice();
    } else if (item == "mnuThick" || item == "mnuThicker" || item == "mnuThickest") {
        cursor_off();
        cfg.GraphStyle = 1;
        cfg.LineThick = item == "mnuThick" ? 2 : item == "mnuThicker" ? 4 : 6;
        twice();
    } else if (item == "mnuFormatEditTitles") {
        if (hooks_.ShowTitles) hooks_.ShowTitles();
    } else if (item == "mnuStdGrid" || item == "mnuFineGrid" || item == "mnuNoGrid") {
        cursor_off();
        cfg.GridStyle = item == "mnuStdGrid" ? 0 : item == "mnuFineGrid" ? 1 : -1;
        twice();
    } else if (item == "mnuColorBlack" || item == "mnuColorGrey" || item == "mnuColorWhite") {
        cursor_off();
        cfg.GraphBackColor = item == "mnuColorBlack" ? 0 : item == "mnuColorGrey" ? 7 : 15;
        MakeAxes();
        DrawLegend();
        if (cfg.TipShown[26] == 0 && hooks_.ShowTip) {
            app_.TipNumber = 26;
            hooks_.ShowTip(26);
        }
    } else if (item == "mnuAddTDC" || item == "mnuRemoveTDC") {
        cursor_off();
        cfg.TdcBdcLabels = item == "mnuAddTDC" ? 1 : 0;
        twice();
    } else if (item == "mnuViewZoom") {
        cursor_off();
        if (g.ZoomMsgShown == 0) {
            g.ZoomMsgShown = 1;
            prompt_.Message(ZoomInstructionsText(), ZoomInstructionsTitle(), Buttons::OK);
        }
        g.FullView = 0;
        MakeAxes();
        DrawLegend();
        SetCursorMenuCaption();
    } else if (item == "mnuViewFull") {
        cursor_off();
        g.FullView = 1;
        MakeAxes();
        DrawLegend();
        SetCursorMenuCaption();
    } else if (item == "mnuSpecifyAxes") {
        if (hooks_.ShowScales) hooks_.ShowScales();
    } else if (item == "mnuShowAll") {
        cursor_off();
        ApplyHiddenLines(0);
        MakeAxes();
        DrawLegend();
    } else if (item == "mnuHideGraphLines") {
        cursor_off();
        if (ApplyHiddenLines(1) == 1) {
            MakeAxes();
            DrawLegend();
        } else {
            prompt_.Message(kNothingToHideText, "", Buttons::OK);
            // ApplyHiddenLines has already set mode 1; with nothing marked the mode goes back to
            // "show all", and the View menu ticks it.
            g.HideLinesMode = 0;
        }
    } else if (item == "mnuHelp") {
        if (!hooks_.ShowHelp) return;
        app_.ChildFormUp = 1;
        hooks_.ShowHelp(800);
    } else if (item == "mnuCursor") {
        if (g.CursorOn == 1) {
            CursorOff(false);
            return;
        }
        const ChartLayout& l = plot.Layout();
        // The cursor starts at the first point strictly inside the axes, searching test by test
        // and line by line; a point on the very edge is passed over. With none in view the user
        // gets a message and the cursor stays off.
        CursorX = -9999;
        int found_point = 0;
        const int lpt = g.LinesPerTest;
        for (int t = 0; t < g.NumGrTests && found_point == 0; ++t) {
            for (int ln = 1; ln <= lpt && found_point == 0; ++ln) {
                const int set = t * lpt + ln;
                if (set > plot.NumSets()) break;
                const ChartSet& s = plot.Set(set);
                for (int p = 1; p <= plot.NumPoints(); ++p) {
                    const ChartPoint& pt = s.points[static_cast<size_t>(p - 1)];
                    if (pt.x > static_cast<float>(l.xmin) && pt.x < static_cast<float>(l.xmax) &&
                        pt.y > static_cast<float>(l.ymin) && pt.y < static_cast<float>(l.ymax)) {
                        CursorX = pt.x;
                        found_point = p;
                        break;
                    }
                }
            }
        }
        if (found_point == 0) {
            prompt_.Message(kNoCursorPointText, "", Buttons::OK);
            return;
        }
        g.CursorOn = 1;
        // Says that the cursor is on but no line is drawn yet, so DrawCursorLine skips the
        // erasing. Without it the XOR would draw a stray line at the last cursor's place.
        NoCursorLine = 1;
        CursorEraseOnly = 0;
        DrawCursorLine();
        ShowCursorValues(found_point);
        DrawLegend();
        SetCursorMenuCaption();
    }
}

}  // namespace corvanta
