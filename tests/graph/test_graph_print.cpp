// Printing the graph and the port velocity map page on the recording printer: the page loop, the
// page texts, the picture boxes, the restoring of the screen and the map's comment question.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "graph/graph_print.h"
#include "graph/graph_test_support.h"
#include "support/recording_printer.h"

namespace corvanta {
namespace {

using testing::PrintedOp;
using testing::RecordingPrinter;

// Prints through GraphWindow into a RecordingPrinter, which keeps every text, box and picture with
// its page and position. A test builds the graph, chooses the blocks to print, starts the print
// and then searches the recorded operations. PrintRig supplies the printer and the clock through
// the fixture's hooks, and MapPrintRig adds the data of a velocity map. The CountTableRows tests
// print nothing: they fill the plot by hand and check which lines and lifts the data table would
// take.
constexpr double kLetterW = 12240, kLetterH = 15840;

struct PrintRig {
    testing::GraphFixture f;
    RecordingPrinter printer;
    int jobs = 0;

    // Turning the page swaps its sides: landscape is 15840 wide and 12240 high, which is 11 by 8.5
    // inches at 1440 units to the inch.
    explicit PrintRig(bool landscape = false)
        : printer(landscape ? kLetterH : kLetterW, landscape ? kLetterW : kLetterH) {
        // Must be set before the window is made, or handed over later with SetHooks. The lambda
        // captures this, so the rig has to stay in place.
        f.hooks.WithPrinter = [this](const std::function<void(ReportPrinter&)>& print) {
            // Counts requests for a printer, apart from the documents printed on it; 0 after a
            // print command means that it was given up before a printer was asked for.
            ++jobs;
            print(printer);
        };
        // A fixed clock, so that the printed stamps can be compared as text: hour 14 and minute 5
        // appear as "2:05 pm" on the graph page and as "02:05 pm" on the map.
        f.hooks.Now = []() {
            DateTime d;
            d.year = 2026, d.month = 3, d.day = 9, d.hour = 14, d.minute = 5;
            return d;
        };
        // Printing takes the customer from the last folder of this path and the test title from
        // the file name.
        f.app.files.TestPath = "/lib/KZRDAT/Smith/Inline4.vxq";
    }
    // Three graphed tests: the current one and two marked in the history.
    GraphWindow& ThreeTests() {
        // The switch and the marks must be in place before BuildGraph, which gathers the tests to
        // graph from them.
        f.app.config.MultiTestGraph = 1;
        f.Mark(1, "25");
        f.Mark(2, "28");
        GraphWindow& w = f.Window();
        w.BuildGraph();
        return w;
    }
    // Sets all four print flags, so a test does not depend on their defaults.
    void Choose(int summaries, int comments, int graph_comment, int table) {
        ConfigSettings& c = f.app.config;
        c.PrtSummaries = summaries;
        c.PrtTestCmnts = comments;
        c.PrtGrComment = graph_comment;
        c.PrtDataTable = table;
    }
    // The highest page number that carries an operation, or 0 if nothing was printed. A last page
    // with nothing on it would not be counted here.
    int Pages() const {
        int pages = 0;
        for (const PrintedOp& op : printer.ops) pages = std::max(pages, op.page);
        return pages;
    }
    // The page a text containing t is on (0 when none).
    int PageOf(const std::string& t, int nth = 0) const {
        // The count nth starts at 0, so 1 asks for the second text that contains t.
        const PrintedOp* op = printer.FindTextContaining(t, nth);
        return op ? op->page : 0;
    }
};

// ---- the page loop ----------------------------------------------------------------------------------

TEST(PrintGraph, PageCountsFollowTheChoicesAndTheShapeOfThePage) {
    struct Case {
        bool landscape;
        // Passed straight to Choose as the four print flags, in the same order.
        int summaries, comments, graph_comment, table;
        std::string graph_comment_text;
        int pages;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 0, "", 1},          // portrait, nothing chosen
        {true, 0, 0, 0, 0, "", 1},           // landscape, nothing chosen
        {true, 0, 0, 1, 0, "", 2},           // landscape, an empty graph comment chosen: its own page
        {true, 0, 0, 1, 0, "Flowed on bench 2", 2},
        {false, 0, 0, 1, 0, "Flowed on bench 2", 1},  // portrait: under the graph
    };
    for (const Case& c : cases) {
        PrintRig rig(c.landscape);
        GraphWindow& w = rig.ThreeTests();
        rig.Choose(c.summaries, c.comments, c.graph_comment, c.table);
        rig.f.app.config.GrComment = c.graph_comment_text;
        w.PrintGraph();
        EXPECT_EQ(rig.Pages(), c.pages) << c.landscape << c.graph_comment << c.graph_comment_text;
        // The page count alone would not reveal a second print job, so the number of documents is
        // checked as well.
        EXPECT_EQ(rig.printer.documents, 1);
        // Ending the document right after a page adds no blank page: every page has its header.
        EXPECT_EQ(rig.printer.CountTextContaining("This Graph Printed:"), c.pages);
        // An empty comment leaves no text to look for; its page shows only in the page count.
        if (!c.graph_comment_text.empty()) {
            EXPECT_EQ(rig.PageOf("Flowed on bench 2"), c.landscape ? 2 : 1);
        }
    }
}

TEST(PrintGraph, ThreeTestsWithAllFourBlocksNeverSplitABlock) {
    PrintRig rig;
    GraphWindow& w = rig.ThreeTests();
    ASSERT_EQ(rig.f.app.graphscreen.NumGrTests, 3);
    rig.Choose(1, 1, 1, 1);
    rig.f.app.config.GrComment = "Graph of three heads";
    GraphState& g = rig.f.app.graphscreen;
    // Written after the build and before printing, so that each test has a text that can be traced
    // to its page.
    for (int t = 0; t < 3; ++t) g.GrTestCmnt[static_cast<size_t>(t)] = "Comment of test " + std::to_string(t + 1);
    w.PrintGraph();

    const int pages = rig.Pages();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(rig.printer.documents, 1);
    // Every page carries its header with its own number; the pictures are on page 1 only.
    for (int p = 1; p <= pages; ++p) {
        const PrintedOp* op = rig.printer.FindText("Page: " + std::to_string(p));
        ASSERT_NE(op, nullptr) << p;
        EXPECT_EQ(op->page, p);
    }
    // Together with the loop above this fixes the numbering: 1 to the last page without a gap, and
    // nothing beyond.
    EXPECT_EQ(rig.printer.FindText("Page: " + std::to_string(pages + 1)), nullptr);
    int pictures = 0;
    for (const PrintedOp& op : rig.printer.ops)
        if (op.kind == PrintedOp::Picture) {
            ++pictures;
            EXPECT_EQ(op.page, 1);
        }
    // One picture for the plot and one for the legend.
    EXPECT_EQ(pictures, 2);
    // Each test's block: heading, summary, comment and table on one page, each once.
    for (int t = 0; t < 3; ++t) {
        const std::string name = g.StdTestName[static_cast<size_t>(t)];
        EXPECT_EQ(rig.printer.CountTextContaining("Test Summary and Comments for:   " + name), 1) << t;
        const int page = rig.PageOf("Test Summary and Comments for:   " + name);
        EXPECT_EQ(rig.PageOf("Comment of test " + std::to_string(t + 1)), page) << t;
        // Each block has one "Graph of:" text and the blocks print in the order of the tests, so
        // the t-th match belongs to test t.
        EXPECT_EQ(rig.PageOf("Graph of:", t), page) << t;
    }
    // The data table's lift row holds the graphed lifts.
    const PrintedOp* lift = rig.printer.FindText("Lift");
    ASSERT_NE(lift, nullptr);
    for (const char* l : {".100", ".200", ".300"}) EXPECT_NE(rig.printer.FindText(l), nullptr) << l;
    // The blocks stay inside the page (0.92 H is where a block that does not fit stops).
    for (const PrintedOp& op : rig.printer.ops) {
        if (op.kind == PrintedOp::Text) {
            // The margin between 0.92 and 0.95 of the height leaves room for a last line that
            // starts just under the stopping point.
            EXPECT_LT(op.y, 0.95 * kLetterH) << op.text;
        }
    }
}

TEST(PrintGraph, ACommentLongerThanAPagePrintsOnceAndTheJobEnds) {
    PrintRig rig;
    GraphWindow& w = rig.ThreeTests();
    rig.Choose(0, 1, 0, 0);
    // Lines too wide for two columns, more of them than a page holds.
    std::string longest = "FIRST LINE";
    // Makes 80 lines with the first one. The marker "FIRST LINE" stands only at the top, so
    // finding it twice would mean that the block was printed again.
    for (int i = 1; i < 80; ++i)
        longest += "\r\nLine " + std::to_string(i) + " of a very long comment about the porting of this head, " +
                   "its valves and seats";
    GraphState& g = rig.f.app.graphscreen;
    g.GrTestCmnt[1] = longest;
    g.GrTestCmnt[2] = "Short one";
    w.PrintGraph();
    // A block that fits on no page could be moved to the next one for ever. One document with one
    // copy of the text shows that the loop gives up moving it and prints it.
    EXPECT_EQ(rig.printer.documents, 1);
    EXPECT_EQ(rig.printer.CountTextContaining("FIRST LINE"), 1);
    EXPECT_EQ(rig.printer.CountTextContaining("Short one"), 1);
    // The long block goes to a page of its own, and the next block follows on the next page.
    EXPECT_EQ(rig.PageOf("FIRST LINE"), 2);
    EXPECT_EQ(rig.PageOf("Short one"), 3);
    EXPECT_EQ(rig.Pages(), 3);
}

TEST(PrintGraph, BlackAndWhitePrintRestoresTheScreen) {
    PrintRig rig;
    GraphWindow& w = rig.ThreeTests();
    // A black background with one coloured and one black line: the print has to change the
    // background and the first line and bring both back.
    rig.f.app.config.GraphBackColor = 0;
    w.plot.Set(1).color = 12;
    w.plot.Set(2).color = 0;
    // The cursor is turned on first because the print must draw it in its own way and switch it
    // off afterwards.
    w.MenuCommand("mnuCursor");
    ASSERT_EQ(rig.f.app.graphscreen.CursorOn, 1);
    // The checks inside the hook run only if the hook is called. This flag keeps the test from
    // passing when it is not.
    bool checked = false;
    rig.f.hooks.WithPrinter = [&](const std::function<void(ReportPrinter&)>& print) {
        // While printing: a white graph, lines without colours of their own, drawn black and dashed.
        EXPECT_EQ(rig.f.app.config.GraphBackColor, 15);
        EXPECT_EQ(w.plot.Set(1).color, 0);
        // The order matters: the checks above see the settings made for printing, while those
        // below need the drawing that this call produces.
        print(rig.printer);
        EXPECT_TRUE(w.plot.patterned_lines);
        std::set<int> line_colours, line_styles;
        for (const DrawItem& d : w.plot.List().items)
            if (d.kind == DrawKind::Polyline && d.clip) {
                line_colours.insert(d.color);
                line_styles.insert(d.style);
            }
        EXPECT_EQ(line_colours, std::set<int>{0});
        // With every line black, only the dash pattern tells one from another, so there must be
        // more than one style.
        EXPECT_GT(line_styles.size(), 1u);
        // The printed cursor: a plain (not exclusive-or) line of width 5, black on a black-and-white
        // page (nothing on it is in colour).
        const auto& items = w.plot.List().items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const DrawItem& d) {
            return d.kind == DrawKind::Line && d.width == 5 && d.color == 0 && d.style == 1;
        }));
        checked = true;
    };
    // The window already exists, so the replaced hook has to be handed to it before printing.
    w.SetHooks(rig.f.hooks);
    w.MenuCommand("mnuPrintBW");
    ASSERT_TRUE(checked);
    EXPECT_EQ(rig.f.app.config.GraphBackColor, 0);
    // The line gets its own colour 12 back, not the black it was printed in.
    EXPECT_EQ(w.plot.Set(1).color, 12);
    EXPECT_EQ(w.PrintBW, 0);
    EXPECT_FALSE(w.plot.patterned_lines);
    EXPECT_FALSE(w.plot.monochrome);
    // Unlike the colours, the cursor is not restored: it stays off, and its menu caption follows.
    EXPECT_EQ(rig.f.app.graphscreen.CursorOn, 0);
    EXPECT_EQ(w.menu.cursor_caption, "Turn Cursor On");
}

// ---- the picture boxes ------------------------------------------------------------------------------

TEST(PrintGraph, PictureBoxesForThePageShapeWidthAndPrinter) {
    // The recording printer's printable area starts a quarter inch in.
    struct Case {
        const char* name;
        bool landscape;
        // These go into PrefValues[8] and PrefValues[11]. A width preference of 0 means full
        // width, and 1 means 70 %.
        int width_pref, printer_pref;
        PictureBox plot, legend;  // inches
    };
    // The width preference scales only across the page, from the quarter-inch margin. At 70 % the
    // plot's left edge moves from 0.25 + 0.24 to 0.25 + 0.7 * 0.24 = 0.418 and its width from 6.4
    // to 4.48, while tops and heights stay.
    const Case cases[] = {
        {"portrait", false, 0, 0, {0.49, 1.4575, 6.4, 5.6175}, {6.57, 1.4575, 1.52, 5.46}},
        {"landscape", true, 0, 0, {0.5587, 1.4116, 8.232, 6.5824}, {8.3791, 1.4116, 1.9551, 6.4768}},
        {"70 %", false, 1, 0, {0.418, 1.4575, 4.48, 5.6175}, {4.674, 1.4575, 1.064, 5.46}},
        {"Acrobat", false, 0, 2, {0.458, 1.4575, 6.4, 5.355}, {6.57, 1.4575, 1.04, 5.25}},
    };
    for (const Case& c : cases) {
        PrintRig rig(c.landscape);
        GraphWindow& w = rig.ThreeTests();
        rig.f.app.prefs.PrefValues[8] = c.width_pref;
        rig.f.app.prefs.PrefValues[11] = c.printer_pref;
        w.PrintGraph();
        // The pictures are collected in printing order, the plot first and the legend second,
        // which is the order of the wanted boxes below.
        std::vector<const PrintedOp*> pics;
        for (const PrintedOp& op : rig.printer.ops)
            if (op.kind == PrintedOp::Picture) pics.push_back(&op);
        ASSERT_EQ(pics.size(), 2u) << c.name;
        // These are the boxes before the legend is fitted into the frame. Fitting may move the
        // legend's left edge and narrow the plot, so those values are only bounded below, not
        // compared.
        const PictureBox want[2] = {c.plot, c.legend};
        for (size_t k = 0; k < 2; ++k) {
            // The tops and heights as laid out; the plot keeps its left edge.
            if (k == 0) {
                EXPECT_NEAR(pics[k]->x / 1440, want[k].x, 0.001) << c.name << k;
            }
            EXPECT_NEAR(pics[k]->y / 1440, want[k].y, 0.001) << c.name << k;
            EXPECT_NEAR(pics[k]->y2 / 1440, want[k].h, 0.001) << c.name << k;
            // Drawn for the shape of its box: nothing is stretched.
            EXPECT_NEAR(pics[k]->picture.width, 1000 * pics[k]->x2 / pics[k]->y2, 0.5) << c.name << k;
        }
        // The legend inside the page frame (its inner line at 0.93 of the printed width), wide
        // enough for its rows; the plot ends where the legend begins; neither grows.
        const double f8 = c.width_pref == 0 ? 1 : 0.65 + 0.05 * c.width_pref;
        const double frame_right = 0.93 * rig.printer.Width() / 1440 * f8;
        const double legend_right = (pics[1]->x + pics[1]->x2) / 1440;
        // In portrait the frame ends at 0.93 * 8.5 = 7.905 inches, so the legend may reach 7.855.
        // Its box as laid out would end at 6.57 + 1.52 = 8.09, so it has to move left or become
        // narrower.
        EXPECT_LE(legend_right, frame_right - 0.05 + 1e-9) << c.name;
        // A legend narrower than this for its height would cut off the ends of its rows.
        EXPECT_GE(pics[1]->x2 / pics[1]->y2, kLegendViewWidth / 1000 - 1e-9) << c.name;
        EXPECT_LE(pics[1]->x / 1440, want[1].x + 1e-9) << c.name;
        EXPECT_LE(pics[0]->x + pics[0]->x2, pics[1]->x + 1e-6) << c.name;
        EXPECT_LE(pics[0]->x2 / 1440, want[0].w + 1e-9) << c.name;
        // The plot gives up width to the legend, but less than a quarter of it: in portrait more
        // than 4.8 of the 6.4 inches must remain.
        EXPECT_GT(pics[0]->x2 / 1440, 0.75 * want[0].w) << c.name;
    }
}

// ---- page texts -------------------------------------------------------------------------------------

TEST(PrintPageText, HeaderRowsAndTheLandscapeFirstPage) {
    PrintRig rig(true);
    GraphWindow& w = rig.ThreeTests();
    rig.Choose(1, 0, 0, 0);
    rig.f.app.files.TestPath = "/lib/KZRDAT/Smith/Inline4.vxq";
    rig.f.app.prefs.TitleComment = {"Fast Heads Inc", "Bench 2"};
    w.PrintGraph();
    const PrintedOp* printed = rig.printer.FindText("This Graph Printed:");
    ASSERT_NE(printed, nullptr);
    // The page is landscape, so its width is kLetterH.
    EXPECT_NEAR(printed->x, 0.72 * kLetterH, 1);
    EXPECT_NE(rig.printer.FindText("2:05 pm 03-09-26"), nullptr);
    EXPECT_NE(rig.printer.FindText("Test: Inline4.vxq"), nullptr);
    EXPECT_NE(rig.printer.FindText("Customer: Smith"), nullptr);
    EXPECT_NE(rig.printer.FindText("Fast Heads Inc"), nullptr);
    // Printing also leaves the split path in the app's file names, not just on the page.
    EXPECT_EQ(rig.f.app.files.TestTitle, "Inline4.vxq");
    EXPECT_EQ(rig.f.app.files.TestCategory, "Smith");
    // Page 1 holds the graph only: its frame reaches 0.9275 H; the blocks start on page 2.
    const double H = kLetterW;
    bool frame_found = false;
    // Looks for a box by its bottom edge, 0.9275 * 12240 = 11352.6, within one unit to allow for
    // rounding.
    for (const PrintedOp& op : rig.printer.ops)
        if (op.kind == PrintedOp::Box && op.page == 1 && std::fabs(op.y2 - 0.9275 * H) < 1) frame_found = true;
    EXPECT_TRUE(frame_found);
    EXPECT_EQ(rig.PageOf("Test Summary for:"), 2);
}

TEST(PrintPageText, ALongTestNameMovesTheMiddleColumnOrDropsTheFont) {
    struct Case {
        std::string comment;  // both title comments
        double middle_x;      // the middle column, fraction of W
        double size;
    };
    // With its extension the name has 44 characters, too many for the left column at its usual
    // width.
    const std::string long_name = std::string(40, 'N') + ".vxq";
    const Case cases[] = {
        {"Short", 0.52, 11},                  // moves right while the comments fit
        {std::string(60, 'C'), 0.35, 10},     // the comments do not fit: the font drops once
    };
    for (const Case& c : cases) {
        PrintRig rig;
        GraphWindow& w = rig.ThreeTests();
        rig.f.app.files.TestPath = "/lib/KZRDAT/Smith/" + long_name;
        rig.f.app.prefs.TitleComment = {c.comment, c.comment};
        w.PrintGraph();
        // The title comments stand in the middle column, so the place and size of this text show
        // which of the two remedies was used.
        const PrintedOp* op = rig.printer.FindText(c.comment);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->size, c.size);
        EXPECT_NEAR(op->x, c.middle_x * kLetterW, 1);
    }
}

TEST(CountTableRows, LiftsSortByValueAndTablesHoldEveryLineAndLift) {
    PrintRig rig;
    GraphWindow& w = rig.f.Window();
    GraphState& g = rig.f.app.graphscreen;
    // One test of 32 lines, 60 lift points each, lifts 1 .. 60 (metric).
    g.NumGrTests = 1;
    g.NumGrLines = 32;
    // The plot is filled by hand instead of by a build, so the counts must be set before any point
    // is written.
    w.plot.SetCounts(32, 60);
    for (int s = 1; s <= 32; ++s)
        for (int p = 1; p <= 60; ++p) w.plot.Point(s, p) = {static_cast<float>(p), static_cast<float>(10 * s + p), 0};
    w.LineHidden[5] = 1;
    const GraphPageSource src{w.plot, w.LineHidden};
    const GraphTable t = CountTableRows(rig.f.app, src, 0);
    EXPECT_EQ(g.LinesPerTest, 32);
    // Of the 32 lines one is hidden, which leaves 31, and the table adds two rows of its own.
    EXPECT_EQ(t.UsedLines, 31 + 2);
    EXPECT_EQ(t.LineUsed[5], 0);
    EXPECT_EQ(t.LineUsed[32], 1);
    // All lines share the same 60 lifts, so they give 60 columns and not one for each point.
    ASSERT_EQ(t.TableColumns, 60);
    // By value, not as text (which would put 10 .. 19 before 2).
    for (int c = 0; c < 60; ++c) EXPECT_EQ(t.TableLifts[static_cast<size_t>(c)], c + 1) << c;
}

TEST(CountTableRows, LiftsOfSeveralLinesMergeInOrderOfValue) {
    PrintRig rig;
    GraphWindow& w = rig.f.Window();
    GraphState& g = rig.f.app.graphscreen;
    g.NumGrTests = 1;
    g.NumGrLines = 2;
    w.plot.SetCounts(2, 4);
    // Neither line is in ascending order, and 0.8, 2.5 and 12.5 occur in both. The eight points
    // therefore give five columns, with 7.5 and 100 coming from one line each.
    const float lifts[2][4] = {{2.5f, 12.5f, 7.5f, 0.8f}, {12.5f, 2.5f, 100, 0.8f}};
    for (int s = 1; s <= 2; ++s)
        for (int p = 1; p <= 4; ++p) w.plot.Point(s, p) = {lifts[s - 1][p - 1], 40, 0};
    const GraphPageSource src{w.plot, w.LineHidden};
    const GraphTable t = CountTableRows(rig.f.app, src, 0);
    EXPECT_EQ(t.TableLifts, (std::vector<float>{0.8f, 2.5f, 7.5f, 12.5f, 100}));
}

TEST(CountTableRows, AllLinesHiddenCountNoRows) {
    PrintRig rig;
    GraphWindow& w = rig.f.Window();
    GraphState& g = rig.f.app.graphscreen;
    g.NumGrTests = 1;
    g.NumGrLines = 2;
    w.plot.SetCounts(2, 3);
    for (int s = 1; s <= 2; ++s) {
        for (int p = 1; p <= 3; ++p) w.plot.Point(s, p) = {static_cast<float>(p), 5, 0};
        w.LineHidden[static_cast<size_t>(s)] = 1;
    }
    const GraphPageSource src{w.plot, w.LineHidden};
    const GraphTable t = CountTableRows(rig.f.app, src, 0);
    // The two extra rows count only when a line is visible; otherwise a table without data would
    // still take up room.
    EXPECT_EQ(t.UsedLines, 0);
    EXPECT_EQ(t.TableColumns, 0);
}

TEST(PrintPageText, OnlyTheDataTableIsHeadedSummaryAndComments) {
    struct Case {
        int summaries, comments, table;
        // The heading ends with the blanks that come before the test name, so a match is the whole
        // heading and not the start of a longer one.
        const char* heading;
    };
    const Case cases[] = {
        {0, 0, 1, "Test Summary and Comments for:   "},
        {1, 0, 0, "Test Summary for:   "},
        {0, 1, 0, "Test Comments for:   "},
        {1, 1, 0, "Test Summary and Comments for:   "},
    };
    for (const Case& c : cases) {
        PrintRig rig;
        GraphWindow& w = rig.ThreeTests();
        rig.Choose(c.summaries, c.comments, 0, c.table);
        w.PrintGraph();
        // One heading for each of the three graphed tests.
        EXPECT_EQ(rig.printer.CountTextContaining(c.heading), 3) << c.heading;
    }
}

// ---- the velocity map page ------------------------------------------------------------------------

struct MapPrintRig : PrintRig {
    // Sets the map up before the window is made. Each of the two channels gets nine values from 20
    // to 180, matching VelMapMin and VelMapMax.
    MapPrintRig() : PrintRig(true) {
        f.app.graphscreen.VelMapGraph = 1;
        f.app.output.OutCnt = 2;
        f.app.output.ChanNames[0] = "Int #1 .200\" Lift";
        f.app.output.ChanNames[1] = "Int #2 .200\" Lift";
        for (int m = 0; m < 2; ++m)
            for (int k = 1; k <= 9; ++k) f.app.output.PlotData.Set(k, m, 20.0 * k);
        f.app.output.VelMapMax = 180;
        f.app.output.VelMapMin = 20;
    }
    // The map page is printed as a picture, so its words are items inside that picture and the
    // printer's own text search would not find them.
    std::vector<std::string> PictureTexts() const {
        std::vector<std::string> out;
        for (const PrintedOp& op : printer.ops)
            if (op.kind == PrintedOp::Picture)
                for (const DrawItem& d : op.picture.items)
                    if (d.kind == DrawKind::Text) out.push_back(d.text);
        return out;
    }
    // Matches the start of a text only, so whatever follows the wanted words is left open.
    bool HasText(const std::string& t) const {
        const auto texts = PictureTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& s) { return s.find(t) == 0; });
    }
};

TEST(PrintVelocityMap, ThePageHoldsTitleBlockHeaderAndItsComment) {
    MapPrintRig rig;
    GraphWindow& w = rig.f.Window();
    rig.f.app.graphscreen.VelComment = "Ported by J";
    // The last argument is the scripted reply. Its outer blanks are there to show that the comment
    // is trimmed before it is kept and printed.
    rig.f.prompt.ExpectInput(
        "Enter a comment to be printed on the graph.\r\rThe default comment shown below (if any) is the last comment "
        "you entered for a graph.",
        "Printed Comment", std::string("  Second porting  "));
    w.MenuCommand("mnuFilePrint");
    EXPECT_EQ(rig.f.app.graphscreen.VelComment, "Second porting");
    EXPECT_EQ(rig.printer.documents, 1);
    EXPECT_EQ(rig.Pages(), 1);
    EXPECT_TRUE(rig.HasText("Int Port Velocity"));
    EXPECT_TRUE(rig.HasText("Test File: Inline4.vxq"));
    EXPECT_TRUE(rig.HasText("Printed: 02:05 pm"));
    EXPECT_TRUE(rig.HasText("03-09-26"));
    EXPECT_TRUE(rig.HasText("Second porting"));
    EXPECT_TRUE(rig.HasText("Int #2 .200\" Lift"));
    // The page keeps its 10 x 7 shape inside the printable area.
    const PrintedOp* pic = nullptr;
    for (const PrintedOp& op : rig.printer.ops)
        if (op.kind == PrintedOp::Picture) pic = &op;
    ASSERT_NE(pic, nullptr);
    EXPECT_NEAR(pic->x2 / pic->y2, 1000.0 / 700, 1e-6);
    // The printable area ends 360 units, a quarter inch, before the edge of the paper. The page is
    // landscape, so the right limit uses kLetterH and the lower one kLetterW.
    EXPECT_LE(pic->x + pic->x2, kLetterH - 360 + 1e-6);
    EXPECT_LE(pic->y + pic->y2, kLetterW - 360 + 1e-6);
}

TEST(PrintVelocityMap, TheCommentQuestion) {
    struct Case {
        const char* name;
        std::string kept;
        // No value stands for Cancel, which differs from an empty string, the reply of a user who
        // cleared the box and accepted.
        std::optional<std::string> reply;
        bool asks;
        Answer answer;
        int jobs;
        std::string after;
    };
    // With nothing kept, a blank reply prints without a question. With a kept comment, both
    // cancelling and clearing lead to the question: No gives up the print and keeps the old
    // comment, while Yes prints and drops it.
    const Case cases[] = {
        {"blank default accepted", "", std::string(" "), false, Answer::OK, 1, ""},
        {"cancel, then no", "Old comment", std::nullopt, true, Answer::No, 0, "Old comment"},
        {"cleared, then yes", "Old comment", std::string(""), true, Answer::Yes, 1, ""},
    };
    for (const Case& c : cases) {
        MapPrintRig rig;
        GraphWindow& w = rig.f.Window();
        rig.f.app.graphscreen.VelComment = c.kept;
        rig.f.prompt.ExpectInput(
            "Enter a comment to be printed on the graph.\r\rThe default comment shown below (if any) is the last "
            "comment you entered for a graph.",
            "Printed Comment", c.reply);
        // Scripted only where the question is due, and AllShown below confirms that it was asked.
        if (c.asks)
            rig.f.prompt.ExpectMessage(
                "Do you want to print the graph with no comment?\r\rClick on No to cancel printing the graph.",
                "No Graph Comment?", Buttons::YesNo, c.answer);
        w.PrintGraph();
        EXPECT_TRUE(rig.f.prompt.AllShown()) << c.name;
        EXPECT_EQ(rig.jobs, c.jobs) << c.name;
        EXPECT_EQ(rig.f.app.graphscreen.VelComment, c.after) << c.name;
    }
}

TEST(PrintGraph, TheToolbarPrintButtonAndThePrintItemsPrint) {
    for (const char* how : {"button", "mnuFilePrint"}) {
        PrintRig rig;
        GraphWindow& w = rig.ThreeTests();
        // An item missing from the map counts as enabled; only an explicit false fails.
        EXPECT_TRUE(w.menu.enabled.count("mnuFilePrint") == 0 || w.menu.enabled.at("mnuFilePrint"));
        if (std::string(how) == "button") {
            // Button 16 is the toolbar's print button and must lead to the same single job as the
            // menu item.
            w.ToolbarClick(16);
        } else {
            w.MenuCommand(how);
        }
        EXPECT_EQ(rig.jobs, 1) << how;
        EXPECT_EQ(rig.printer.documents, 1) << how;
    }
}

}  // namespace
}  // namespace corvanta
