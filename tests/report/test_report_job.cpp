// The printed results report, the blank worksheet and the specs pages on the recording printer:
// the page frame's positions, the headings, the page breaks and the failures.
#include <gtest/gtest.h>

#include "model/text_conv.h"
#include "report/report_job.h"
#include "report/report_test_support.h"

namespace corvanta {
namespace {

using testing::PrintedOp;
using testing::ReportFixture;

// The lines drawn, in order.
std::vector<PrintedOp> Lines(const testing::RecordingPrinter& p) {
    std::vector<PrintedOp> out;
    for (const PrintedOp& op : p.ops)
        if (op.kind == PrintedOp::Line) out.push_back(op);
    return out;
}

const std::vector<std::vector<std::string>> kSmallGrid = {
    {"Lift", "Flow CFM", "Cyl 1 Int Flow", "Avg of Flow"},
    {" .100", "  40.0", "  39.0", "  39.5"},
    {" .200", "  70.0", "  69.0", "  69.5*"},
};

// Header lines at 12 pt (288 twips a line) from y0 = 0.02 H; the body's rules use h = 240.
constexpr double kY0 = 0.02 * 15840;
constexpr double kAfterHeader = kY0 + 3 * 288;
constexpr double kD = 0.002 * 12240;

TEST(ReportFrame, RulesAndMarginsFollowTheConditionsBox) {
    for (bool conditions : {false, true}) {
        ReportFixture f;
        f.SetGrid(kSmallGrid);
        f.app.test.TestComments = "keep";
        f.in.MainComments = []() { return std::string("Fine"); };
        std::initializer_list<int> with = {1, 2};
        std::initializer_list<int> without = {1};
        EXPECT_EQ(ReportJobEnd::Printed, f.Run(conditions ? with : without));
        const double m = conditions ? 0.03 : 0.06;
        const std::vector<PrintedOp> lines = Lines(f.printer);
        ASSERT_GE(lines.size(), 4u);
        double y = kAfterHeader;
        if (conditions) {
            // The first-page block: a double rule and three lines of conditions at the header size.
            y += 120 + kD + 3 * 288;
            ASSERT_NE(nullptr, f.printer.FindText("Head #: "));
            EXPECT_DOUBLE_EQ(m * 12240, f.printer.FindText("Head #: ")->x);
        }
        const size_t first = conditions ? 2 : 0;
        // A double rule: two lines d apart, a quarter line below the print position.
        EXPECT_DOUBLE_EQ(y + 60, lines[first].y);
        EXPECT_DOUBLE_EQ(y + 60 + kD, lines[first + 1].y);
        EXPECT_DOUBLE_EQ((m - 0.01) * 12240, lines[first].x);
        EXPECT_DOUBLE_EQ(0.93 * 12240, lines[first].x2);
        const PrintedOp* heading = f.printer.FindText("Test Comments:");
        ASSERT_NE(nullptr, heading);
        EXPECT_DOUBLE_EQ(m * 12240, heading->x);
        EXPECT_DOUBLE_EQ(y + 120 + kD, heading->y);  // a double rule moves 0.5 h + d
        // The main window's comment box is what is printed.
        const PrintedOp* comment = f.printer.FindText("Fine");
        ASSERT_NE(nullptr, comment);
        EXPECT_DOUBLE_EQ(0.07 * 12240, comment->x);
        EXPECT_EQ("Fine", f.app.test.TestComments);
        const PrintedOp* title = f.printer.FindText("Test: Inline4");
        ASSERT_NE(nullptr, title);
        EXPECT_DOUBLE_EQ(m * 12240, title->x);
        // A single rule under the grid headings moves half a line.
        const PrintedOp* second_heading = f.printer.FindText("CFM");
        const PrintedOp* row = f.printer.FindText(" .100");
        ASSERT_NE(nullptr, second_heading);
        ASSERT_NE(nullptr, row);
        EXPECT_DOUBLE_EQ(second_heading->y + 240 + 120, row->y);
    }
}

TEST(ReportFrame, HeaderMovesTheMiddleColumnThenShrinksForALongTitle) {
    {
        ReportFixture f;
        f.SetGrid(kSmallGrid);
        f.app.prefs.TitleComment = {"A", "B"};
        f.app.files.TestPath = "/lib/KZRDAT/Smith/" + std::string(40, 'T');
        f.Run();
        // "Test: " and 40 characters at 12 pt need 5520 twips: the middle column moves to 0.53 W.
        const PrintedOp* b = f.printer.FindText("B");
        ASSERT_NE(nullptr, b);
        EXPECT_NEAR(0.53 * 12240, b->x, 1);
        EXPECT_EQ(12, b->size);
    }
    {
        ReportFixture f;
        f.SetGrid(kSmallGrid);
        f.app.prefs.TitleComment = {std::string(50, 'C'), ""};
        f.app.files.TestPath = "/lib/KZRDAT/Smith/" + std::string(40, 'T');
        f.Run();
        // The comments cannot move aside: 11 pt, then 10 pt, the right column 0.02 W further each time.
        const PrintedOp* printed = f.printer.FindText("This Report Printed:");
        ASSERT_NE(nullptr, printed);
        EXPECT_NEAR(0.76 * 12240, printed->x, 1);
        EXPECT_EQ(10, printed->size);
    }
}

// A clock whose every reading is one day and one hour later than the one before.
class SteppingClock : public Clock {
public:
    DateTime Now() override {
        DateTime t{2026, 12, 10 + calls_, 8 + calls_, 5, 0};
        ++calls_;
        return t;
    }
    double Timer() override { return 0; }

private:
    int calls_ = 0;
};

TEST(ReportFrame, AnUntitledTestNamesTheCustomerOfItsSpecsNotTheLibrary) {
    struct Case {
        std::string path;
        std::string customer;  // head spec 25
        std::string header;
    };
    const std::vector<Case> cases = {
        {"/lib/KZRDAT/Untitled", "Smith, J Racing", "Customer: Smith, J Racing"},
        {"C:\\Flow\\KZRDAT\\Untitled", "Jones", "Customer: Jones"},
        {"/lib/KZRDAT/Untitled", "", "Customer: "},
        {"/lib/KZRDAT/Smith/Inline4", "Someone Else", "Customer: Smith"},  // a saved test: its folder
    };
    for (const Case& c : cases) {
        ReportFixture f;
        f.SetGrid(kSmallGrid);
        f.app.files.TestPath = c.path;
        f.app.test.Spec(kSecHead, 25) = c.customer;
        f.Run({2});
        EXPECT_NE(nullptr, f.printer.FindText(c.header)) << c.path;
        EXPECT_EQ(nullptr, f.printer.FindText("Customer: KZRDAT")) << c.path;
        // The conditions block below names the same customer.
        EXPECT_NE(nullptr, f.printer.FindText("Customer: " + c.customer)) << c.path;
    }
}

TEST(ReportFrame, TimeIsTakenOncePerJobAndTheDateAtEveryPage) {
    ReportFixture f(6000, 7000);
    std::vector<std::vector<std::string>> rows = {{"Lift", "Flow"}};
    for (int block = 0; block < 6; ++block) {
        for (int r = 0; r < 5; ++r) rows.push_back({" ." + std::to_string(block) + std::to_string(r), " 1"});
        rows.push_back({"", ""});
    }
    f.SetGrid(rows);
    SteppingClock clock;
    f.in.Check3D1.fill(false);
    PrintTestReport(f.app, f.in, f.printer, f.prompt, clock);
    ASSERT_EQ(1, f.printer.documents);
    EXPECT_NE(nullptr, f.printer.FindText("8:05 am 12-11-26"));
    EXPECT_NE(nullptr, f.printer.FindText("8:05 am 12-12-26"));
    EXPECT_EQ(0, f.printer.CountTextContaining("9:05 am"));
}

TEST(ReportBody, GridHeadingsSplitIntoTwoLines) {
    ReportFixture f;
    f.SetGrid(kSmallGrid, "Report of:\rResults");
    f.Run();
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Flow ", "CFM"}, {"Cyl 1 ", "Int Flow"}, {"Avg of ", "Flow"}, {"Lift", ""}};
    for (const auto& [top, bottom] : pairs) {
        const PrintedOp* a = f.printer.FindText(top);
        ASSERT_NE(nullptr, a) << top;
        if (bottom.empty()) continue;
        const PrintedOp* b = f.printer.FindText(bottom);
        ASSERT_NE(nullptr, b) << bottom;
        EXPECT_DOUBLE_EQ(a->x, b->x);
        EXPECT_DOUBLE_EQ(a->y + 240, b->y);
    }
    // Trailing blanks of a cell are dropped; a number cell keeps its leading blanks and its "*".
    EXPECT_NE(nullptr, f.printer.FindText("  69.5*"));
}

TEST(ReportBody, FirstColumnPlaceDependsOnTheReportTitle) {
    struct Case {
        std::string title;
        int cols;
        double col1;   // fraction of W after the margin
        double pitch;  // fraction of W
    };
    const std::vector<Case> cases = {
        {"Report of:\rPort Vel Table", 4, 0.16, 0.05},
        {"Report of:\rAverages", 4, 0.08, 0.075},
        {"Report of:\rFlow", 4, 0.04, 0.08},
        {"Report of:\rFlow", 12, 0.04, 0.075},
    };
    for (const Case& c : cases) {
        ReportFixture f;
        std::vector<std::string> head, row;
        for (int i = 0; i < c.cols; ++i) {
            // Row labels (and their heading) short enough to leave column 1 where the title puts it.
            head.push_back(i == 0 ? std::string("P") : "H" + std::to_string(i));
            row.push_back(i == 0 ? std::string("1") : "v" + std::to_string(i));
        }
        f.SetGrid({head, row}, c.title);
        f.Run();
        const PrintedOp* v1 = f.printer.FindText("v1");
        const PrintedOp* v2 = f.printer.FindText("v2");
        ASSERT_NE(nullptr, v1);
        ASSERT_NE(nullptr, v2);
        EXPECT_NEAR((0.06 + c.col1) * 12240, v1->x, 0.01) << c.title << c.cols;
        EXPECT_NEAR(c.pitch * 12240, v2->x - v1->x, 0.01) << c.title << c.cols;
    }
}

TEST(ReportBody, ColumnOneStartsAfterTheWidestRowLabel) {
    // The recording printer's text is 100 twips a character at 10 pt: "Exh #1" is 600 twips, wider
    // than the 0.04 W (490 twips) left before column 1, so column 1 moves right by what it lacks
    // plus three blanks (a gutter a reader sees as one, wider than the blank between words), and
    // every other column with it.
    struct Case {
        std::string title;
        std::vector<std::string> labels;
        double col1;  // twips from the left edge
    };
    const double m = 0.06 * 12240;
    const std::vector<Case> cases = {
        {"Report of:\rFlow", {"Int #1", "Exh #1"}, m + 600 + 300},
        {"Report of:\rFlow", {"Int 1", "Ex 1"}, m + 500 + 300},
        {"Report of:\rFlow", {"1", "2"}, m + 0.04 * 12240},        // short labels: as laid out
        {"Report of:\rAverages", {"Avg", "Exh"}, m + 0.08 * 12240},
        {"Report of:\rAverages", {"Avg Int", "Avg Exh"}, m + 700 + 300},
        {"Report of:\rAverages", {"Average Intake", "Average Exh"}, m + 1400 + 300},
    };
    for (const Case& c : cases) {
        ReportFixture f;
        std::vector<std::vector<std::string>> rows = {{"", "Lift", "Flow CFM"}};
        for (const std::string& label : c.labels) rows.push_back({label, " .050", "  40.0"});
        f.SetGrid(rows, c.title);
        f.Run();
        const PrintedOp* lift = f.printer.FindText(" .050");
        const PrintedOp* flow = f.printer.FindText("  40.0");
        const PrintedOp* heading = f.printer.FindText("Lift");
        ASSERT_NE(nullptr, lift);
        ASSERT_NE(nullptr, flow);
        ASSERT_NE(nullptr, heading);
        EXPECT_NEAR(c.col1, lift->x, 0.01) << c.labels[0];
        EXPECT_NEAR(c.col1, heading->x, 0.01) << c.labels[0];
        const double pitch = Contains(c.title, "Aver") ? 0.075 : 0.08;
        EXPECT_NEAR(pitch * 12240, flow->x - lift->x, 0.01) << c.labels[0];
    }
}

TEST(ReportBody, PagesBreakOnlyAtSeparatorsAndRepeatTheHeadings) {
    ReportFixture f(6000, 7000);
    std::vector<std::vector<std::string>> rows = {{"Lift", "Flow CFM"}};
    for (int block = 0; block < 6; ++block) {
        for (int r = 0; r < 6; ++r) rows.push_back({" b" + std::to_string(block) + "r" + std::to_string(r), " 1"});
        rows.push_back({"", ""});
    }
    f.SetGrid(rows);
    EXPECT_EQ(ReportJobEnd::Printed, f.Run());
    const int pages = f.printer.Count(PrintedOp::Page);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pages, f.printer.CountTextContaining("CFM"));  // headings on every page
    for (int block = 0; block < 6; ++block) {
        // A block never straddles two pages.
        const PrintedOp* first = f.printer.FindText(" b" + std::to_string(block) + "r0");
        const PrintedOp* last = f.printer.FindText(" b" + std::to_string(block) + "r5");
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(first->page, last->page) << block;
    }
    // Every page is framed by two boxes, and no blank page ends the document.
    EXPECT_EQ(2 * pages, f.printer.Count(PrintedOp::Box));
    EXPECT_EQ(PrintedOp::Box, f.printer.ops[f.printer.ops.size() - 2].kind);
    EXPECT_EQ(1, f.printer.documents);
    for (int p = 1; p <= pages; ++p)
        EXPECT_NE(nullptr, f.printer.FindText(ReportPrinter::NumberText(p))) << p;
}

TEST(ReportBody, TextPanelPrintsItsLastLineWithoutABreakAfterIt) {
    ReportFixture f;
    f.SetGrid(kSmallGrid);
    f.app.output.SpecialCalcs = 1;
    f.app.output.DispGrid.txtResults = "first line\r\nsecond line\r\nlast line";
    f.app.output.OutCnt = 2;
    f.Run();
    EXPECT_NE(nullptr, f.printer.FindText("first line"));
    EXPECT_NE(nullptr, f.printer.FindText("second line"));
    const PrintedOp* last = f.printer.FindText("last line");
    ASSERT_NE(nullptr, last);
    EXPECT_EQ("Courier New", last->font);
}

TEST(ReportJob, CancelledCommentOrOrientationPrintsNothing) {
    {
        ReportFixture f;
        f.SetGrid(kSmallGrid);
        f.prompt.ExpectInput(
            "Enter a comment which will be printed at the top of each page of the Report.\r\rClick on Cancel to abort "
            "printing.  Just click on OK or press <Enter> to print no comment.",
            "Report Comment", std::nullopt);
        EXPECT_EQ(ReportJobEnd::Stopped, f.Run({3}));
        EXPECT_TRUE(f.printer.ops.empty());
    }
    for (Answer a : {Answer::Yes, Answer::Cancel}) {
        ReportFixture f(15840, 12240);
        f.SetGrid(kSmallGrid);
        f.prompt.ExpectMessage(
            "This version provides best printed test results when Page Orientation is in 'Portrait' mode.  Select "
            "'Windows Printer Setup' in the 'Print' menu to change to Portrait Orientation.\r\rStop printing now?",
            "Stop Printing ?", Buttons::YesNoCancel, a);
        EXPECT_EQ(ReportJobEnd::Stopped, f.Run());
        EXPECT_TRUE(f.printer.ops.empty());
    }
}

TEST(ReportJob, CommentIsPrintedOnEveryPage) {
    ReportFixture f(6000, 7000);
    std::vector<std::vector<std::string>> rows = {{"Lift", "Flow"}};
    for (int block = 0; block < 6; ++block) {
        for (int r = 0; r < 6; ++r) rows.push_back({" x", " 1"});
        rows.push_back({"", ""});
    }
    f.SetGrid(rows);
    f.prompt.ExpectInput(
        "Enter a comment which will be printed at the top of each page of the Report.\r\rClick on Cancel to abort "
        "printing.  Just click on OK or press <Enter> to print no comment.",
        "Report Comment", std::string("  ported by JB  "));
    f.Run({3});
    EXPECT_EQ(f.printer.Count(PrintedOp::Page), f.printer.CountTextContaining("Report Comment:  ported by JB"));
}

TEST(ReportJob, AnEmptiedCommentBoxPrintsWithoutAComment) {
    // "Just click on OK or press <Enter> to print no comment": OK on an emptied box prints.
    ReportFixture f;
    f.SetGrid(kSmallGrid);
    f.prompt.ExpectInput(
        "Enter a comment which will be printed at the top of each page of the Report.\r\rClick on Cancel to abort "
        "printing.  Just click on OK or press <Enter> to print no comment.",
        "Report Comment", std::string());
    EXPECT_EQ(ReportJobEnd::Printed, f.Run({3}));
    EXPECT_GT(f.printer.Count(PrintedOp::Page), 0);
    EXPECT_EQ(f.printer.CountTextContaining("Report Comment:"), 0);
    EXPECT_TRUE(f.prompt.AllShown());
}

TEST(ReportJob, AFailingPrinterIsReportedOnce) {
    ReportFixture f;
    f.SetGrid(kSmallGrid);
    f.printer.FailWith("The PDF file /x/y.pdf could not be written.");
    f.prompt.ExpectMessage(PrintFailedText("The PDF file /x/y.pdf could not be written."), "Printing Failed",
                           Buttons::OK, Answer::OK);
    EXPECT_EQ(ReportJobEnd::Failed, f.Run());
}

TEST(Worksheet, PortBlocksFollowTheCylinderNumbering) {
    ReportFixture f;
    auto& t = f.app.test;
    t.Spec(kSecHead, 20) = "1";  // two cylinders
    t.Spec(kSecHead, 22) = "1";  // numbered in steps of 2
    t.Spec(kSecHead, 11) = "0";  // no exhaust diameter: 1
    EXPECT_EQ(ReportJobEnd::Printed, f.Run({8}, 1));
    const std::vector<std::string> expected = {
        "Intake, Cyl # 1    Valve Diameter: 1.9", "Exhaust, Cyl # 1    Valve Diameter: 1",
        "Intake, Cyl # 3    Valve Diameter: 1.9", "Exhaust, Cyl # 3    Valve Diameter: 1"};
    std::vector<std::string> found;
    for (const std::string& s : f.printer.Texts())
        if (s.find("Cyl #") != std::string::npos) found.push_back(s);
    EXPECT_EQ(expected, found);
    EXPECT_NE(nullptr, f.printer.FindText("Blank Worksheet"));
    // Standard lifts with a leak point, step .050: .000, .050, .100; the L/D beside them.
    const PrintedOp* l0 = f.printer.FindText(".000");
    const PrintedOp* l1 = f.printer.FindText(".050");
    const PrintedOp* l2 = f.printer.FindText(".100");
    ASSERT_NE(nullptr, l0);
    ASSERT_NE(nullptr, l1);
    ASSERT_NE(nullptr, l2);
    EXPECT_LT(l0->y, l1->y);
    EXPECT_LT(l1->y, l2->y);
    EXPECT_NE(nullptr, f.printer.FindText(".026"));  // .050 / 1.9
    // The heading's second line: "Test Pres" over two lines.
    EXPECT_NE(nullptr, f.printer.FindText("Test"));
    EXPECT_NE(nullptr, f.printer.FindText("Pres"));
}

TEST(Worksheet, HiddenColumnsAndNoVisibleColumnsAtAll) {
    ReportFixture f;
    f.in.GridColWidth.fill(1);
    EXPECT_EQ(ReportJobEnd::Printed, f.Run({8}, 1));
    EXPECT_EQ(0, f.printer.CountTextContaining("______"));
    EXPECT_NE(nullptr, f.printer.FindText("Intake, Cyl # 1    Valve Diameter: 1.9"));
}

TEST(Worksheet, ARowBrokenAtTheFootKeepsItsColumns) {
    ReportFixture f(6000, 7000);
    auto& t = f.app.test;
    t.NumPoints = 14;
    for (int p = 1; p <= 14; ++p) t.Cell(0, p, 0) = Format(0.02 * p, "##.000");
    f.Run({}, 1);
    // Find a lift printed at the top of a later page: its row went on there in its own columns.
    const double pitch = 0.95 * 6000 / 22;
    bool broken_row_seen = false;
    for (const PrintedOp& op : f.printer.ops) {
        if (op.kind != PrintedOp::Text || op.text != "______" || op.page < 2) continue;
        const double column = (op.x - 0.06 * 6000) / pitch;
        EXPECT_NEAR(column, std::round(column), 1e-6);
        broken_row_seen = true;
    }
    EXPECT_TRUE(broken_row_seen);
    EXPECT_GE(f.printer.Count(PrintedOp::Page), 2);
}

TEST(SpecPages, BenchTypesDecideWhatTheBenchSectionShows) {
    struct Case {
        std::string type;
        int na_count;
        bool ranges;           // the range rows print their values
        std::string source;    // the range source text
        bool manometer_rows;   // the inclined manometer rows are printed
    };
    const std::vector<Case> cases = {
        {"3", 5 + 2, true, "", true},
        {"6", 2 + 14, false, "Use CFM Range read from FlowCom", true},
        {"8", 2, true, "", false},
        {"9", 2, true, "", false},
    };
    for (const Case& c : cases) {
        ReportFixture f;
        auto& t = f.app.test;
        t.Spec(kSecBench, 0) = c.type;
        t.Spec(kSecBench, 6) = "0";  // no electronics: com port and spec 8 "na"
        t.Spec(kSecBench, 25) = "0";
        for (int j = 11; j <= 24; ++j) t.Spec(kSecBench, j) = std::to_string(100 + j);
        f.SetGrid(kSmallGrid);
        EXPECT_EQ(ReportJobEnd::Printed, f.Run({5}));
        EXPECT_NE(nullptr, f.printer.FindText("Flow Bench Specs"));
        EXPECT_EQ(c.ranges, f.printer.FindText("111") != nullptr) << c.type;
        EXPECT_EQ(c.manometer_rows, f.printer.FindText("Inclined Flow Manometer") != nullptr) << c.type;
        EXPECT_NE(nullptr, f.printer.FindText("Electronics")) << c.type;
        if (!c.source.empty()) {
            EXPECT_NE(nullptr, f.printer.FindText(c.source)) << c.type;
        }
        if (c.type == "8") {
            EXPECT_EQ(nullptr, f.printer.FindText("113")) << "ranges end before spec 12";
        }
        EXPECT_EQ(c.na_count, f.printer.CountTextContaining("na")) << c.type;
    }
}

TEST(SpecPages, WorksheetPrintsHeadDetailsAndEngineWithBlanksAndContinuesTheDocument) {
    ReportFixture f;
    EXPECT_EQ(ReportJobEnd::Printed, f.Run({11}, 1));
    EXPECT_EQ(1, f.printer.documents);
    for (const char* title : {"Head Specs: ", "Detailed Head Specs", "Engine Specs: "})
        EXPECT_NE(nullptr, f.printer.FindText(title)) << title;
    EXPECT_EQ(nullptr, f.printer.FindText("Flow Bench Specs"));
    EXPECT_EQ(nullptr, f.printer.FindText("Head Comments:"));
    EXPECT_GT(f.printer.CountTextContaining("_________________"), 20);
    // The specs pages go on from the worksheet's page numbers.
    EXPECT_NE(nullptr, f.printer.FindText(" 2 "));
    EXPECT_NE(PrintedOp::Page, f.printer.ops[f.printer.ops.size() - 2].kind);
}

TEST(SpecPages, ValuesAreRightAlignedAndCutToFit) {
    testing::RecordingPrinter p;
    p.SetFontSize(10);
    PrintValueRightAligned(p, "  12.5 ", 0.45 * 12240);
    ASSERT_EQ(1u, p.Texts().size());
    EXPECT_DOUBLE_EQ(0.45 * 12240 - 400, p.ops.back().x);
    EXPECT_DOUBLE_EQ(0.45 * 12240, p.CurrentX);
    // A value wider than the room left of its end loses characters from its end.
    p.CurrentX = 0;
    PrintValueRightAligned(p, std::string(60, 'w'), 5000);
    EXPECT_EQ(std::string(49, 'w'), p.ops.back().text);
    // ... and keeps a blank clear of the label printed before it on the line.
    p.CurrentX = 0;
    p.Print("Designed Valve Lash");  // 1900 twips
    PrintValueRightAligned(p, std::string(30, '_'), 3000);
    EXPECT_EQ(std::string(9, '_'), p.ops.back().text);
    EXPECT_DOUBLE_EQ(2100, p.ops.back().x);
    // Past 0.8 W the line ends.
    p.CurrentY = 100;
    PrintValueRightAligned(p, "x", 0.9 * 12240);
    EXPECT_DOUBLE_EQ(340, p.CurrentY);
}

}  // namespace
}  // namespace corvanta
