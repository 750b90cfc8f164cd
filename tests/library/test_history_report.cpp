// The printed Test History on a recording printer: the rows and their rules, the page breaks with
// the continued title, the portrait question and the reduced layout, and a failing printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/history_report.h"
#include "support/fixed_clock.h"
#include "support/recording_printer.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::FixedClock;
using testing::PrintedOp;
using testing::RecordingPrinter;
using testing::ScriptedPrompt;

const std::string kComment = CR(
    "Enter a comment which will be printed at the top of each page of the report.\n\nClick on Cancel to abort "
    "printing.  Just click on OK or press <Enter> to print no comment.");
const std::string kPortrait = CR(
    "This version provides best printed test results when Page Orientation is in 'Landscape' mode.  Answer this "
    "question 'No', then click on 'Print' and then 'Windows Printer Setup' to change to Landscape Orientation.\n\n"
    "Stop printing now?\n\n(If you select 'No' the 'Graph?' and 'Graph Title' columns will be omitted so the other "
    "columns will fit the page.)");

HistoryReportInput Input(int size) {
    HistoryReportInput in;
    in.HistSize = size;
    in.TestTitle = "H-1021";
    in.TitleComment = {"Acme Heads", "Bench 2"};
    in.cells.resize(static_cast<size_t>(size) + 1);
    in.cells[0] = {"Test File and Path", "Graph?", "Std Graph Title", "Save?", "Head #", "Int Valve", "Max Int CFM",
                   "Test Date", "Exh Valve", "Max Exh CFM", "# Cyl", "Engine File"};
    for (int r = 1; r <= size; ++r) {
        HistoryRow& row = in.cells[static_cast<size_t>(r)];
        row[0] = "/smith/row" + std::to_string(r);
        row[4] = "head" + std::to_string(r);
        row[11] = "eng" + std::to_string(r);
    }
    return in;
}

// The y of each table row's first cell (the path column) in print order, and of every horizontal
// rule that spans the table, by page.
struct Layout {
    std::vector<double> row_y;  // of "/smith/rowN" and the heading
    std::vector<int> row_page;
    std::vector<double> rule_y;
    std::vector<int> rule_page;
};

Layout Read(const RecordingPrinter& p, double W) {
    Layout out;
    for (const PrintedOp& op : p.ops) {
        if (op.kind == PrintedOp::Text && (op.text.rfind("/smith/row", 0) == 0 || op.text == "Test File and Path")) {
            out.row_y.push_back(op.y);
            out.row_page.push_back(op.page);
        }
        if (op.kind == PrintedOp::Line && op.y == op.y2 && op.x2 > 0.9 * W) {
            out.rule_y.push_back(op.y);
            out.rule_page.push_back(op.page);
        }
    }
    return out;
}

// The rows (0 = headings) directly followed by a rule on the same page: a rule lying between a
// row and the next one.
std::vector<int> RowsWithRuleBelow(const Layout& l, double line) {
    std::vector<int> rows;
    for (size_t r = 0; r < l.row_y.size(); ++r) {
        const double top = l.row_y[r] + line * 0.5;
        const double limit = l.row_y[r] + line * 1.6;
        for (size_t k = 0; k < l.rule_y.size(); ++k)
            if (l.rule_page[k] == l.row_page[r] && l.rule_y[k] > top && l.rule_y[k] < limit) {
                rows.push_back(static_cast<int>(r));
                break;
            }
    }
    return rows;
}

class HistoryReport : public ::testing::Test {
protected:
    ScriptedPrompt prompt;
    FixedClock clock{DateTime{2026, 12, 17, 14, 5, 9}};
};

TEST_F(HistoryReport, RowsAreGroupedInThreesWithNoRuleUnderTheLast) {
    for (int size : {25, 75}) {
        RecordingPrinter p(15840 * 3, 12240 * 3);  // a landscape page tall enough for 76 rows
        prompt.ExpectInput(kComment, "Report Comment", std::string(" "));
        EXPECT_EQ(PrintHistoryReport(Input(size), p, prompt, clock), ReportJobEnd::Printed);
        const Layout l = Read(p, p.Width());
        ASSERT_EQ(l.row_y.size(), static_cast<size_t>(size) + 1);
        std::vector<int> expected;
        for (int r = 0; r < size; r += 3) expected.push_back(r);
        EXPECT_EQ(RowsWithRuleBelow(l, 8 * 24), expected) << size;
        EXPECT_EQ(p.documents, 1);
        EXPECT_EQ(p.CountTextContaining("Report Comment:"), 0);  // a blank comment prints no line
    }
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryReport, LaterPagesRepeatTheHeaderAndContinueTheTitle) {
    RecordingPrinter p(15840, 12240);  // landscape Letter
    prompt.ExpectInput(kComment, "Report Comment", std::string("  pass 2  "));
    EXPECT_EQ(PrintHistoryReport(Input(100), p, prompt, clock), ReportJobEnd::Printed);
    const int pages = p.Count(PrintedOp::Page);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(p.CountTextContaining("Log of Most Recent Tests plus Saved Tests (if any), cont"), pages - 1);
    EXPECT_EQ(p.CountTextContaining("Report Comment:  pass 2"), pages);
    EXPECT_EQ(p.CountTextContaining("Time: 2:05:09 pm"), pages);
    EXPECT_EQ(p.CountTextContaining("Date: 12-17-2026"), pages);
    EXPECT_EQ(p.CountTextContaining("Test File and Path"), 1);  // the headings on the first page only
    ASSERT_NE(p.FindText("Page: 2 "), nullptr);
    // Every row printed once, each page ending after a group of three (or the last row).
    const Layout l = Read(p, p.Width());
    ASSERT_EQ(l.row_y.size(), 101u);
    for (size_t r = 1; r < l.row_y.size(); ++r)
        if (l.row_page[r] != l.row_page[r - 1]) {
            EXPECT_EQ((r - 1) % 3, 0u) << r;
        }
    // Each page's table stays above the frame's bottom and inside its right edge.
    for (const PrintedOp& op : p.ops) {
        if (op.kind == PrintedOp::Text) {
            EXPECT_LT(op.y, 12240);
        }
    }
    EXPECT_EQ(p.Count(PrintedOp::Box), 2 * pages);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryReport, TheTestLineIsCutAsAWholeTo23Characters) {
    struct Case {
        const char* title;
        const char* line;
    };
    const Case cases[] = {
        {"H-1021", "Test: H-1021"},
        {"Long-Title-Of-A-Test-0123456789", "Test: Long-Title-Of-A-T"},  // 23 with "Test: "
        {"", "Test: "},
    };
    for (const Case& c : cases) {
        RecordingPrinter p(15840, 12240);
        prompt.ExpectInput(kComment, "Report Comment", std::string(" "));
        HistoryReportInput in = Input(3);
        in.TestTitle = c.title;
        EXPECT_EQ(PrintHistoryReport(in, p, prompt, clock), ReportJobEnd::Printed);
        EXPECT_NE(p.FindText(c.line), nullptr) << c.title;
        EXPECT_EQ(p.CountTextContaining("Test: "), 1) << c.title;
    }
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryReport, PortraitPageAsksFirstAndYesPrintsNothing) {
    RecordingPrinter p;  // portrait Letter
    prompt.ExpectMessage(kPortrait, "Stop Printing ?", Buttons::YesNo, Answer::Yes);
    EXPECT_EQ(PrintHistoryReport(Input(25), p, prompt, clock), ReportJobEnd::Stopped);
    EXPECT_TRUE(p.ops.empty());
    EXPECT_EQ(p.documents, 0);
    EXPECT_TRUE(prompt.AllShown());

    // Cancel at the comment prints nothing either.
    RecordingPrinter q(15840, 12240);
    prompt.ExpectInput(kComment, "Report Comment", std::nullopt);
    EXPECT_EQ(PrintHistoryReport(Input(25), q, prompt, clock), ReportJobEnd::Stopped);
    EXPECT_TRUE(q.ops.empty());

    // OK on an emptied box prints the history without a comment, as the box says.
    RecordingPrinter r(15840, 12240);
    prompt.ExpectInput(kComment, "Report Comment", std::string());
    EXPECT_EQ(PrintHistoryReport(Input(25), r, prompt, clock), ReportJobEnd::Printed);
    EXPECT_EQ(r.documents, 1);
    EXPECT_NE(r.FindText("Log of Most Recent Tests plus Saved Tests (if any)"), nullptr);
    EXPECT_EQ(r.CountTextContaining("Report Comment:"), 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryReport, ReducedLayoutDropsTwoColumnsAndStaysInsideTheFrame) {
    const double W = 12240;
    const std::vector<HistoryColumn> cols = HistoryReportColumns(true, W);
    ASSERT_EQ(cols.size(), 10u);
    std::vector<int> order;
    for (const HistoryColumn& c : cols) order.push_back(c.col);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_NEAR(cols.back().start + cols.back().width, 0.93 * W, 1e-6);
    EXPECT_NEAR(cols.front().start, 0.045 * 1.18 * W, 1e-6);
    // Proportions kept: the path column is twice the engine file's width less a tenth.
    EXPECT_NEAR(cols[0].width / cols[9].width, 1.8, 1e-9);
    for (size_t k = 1; k < cols.size(); ++k) EXPECT_NEAR(cols[k].start, cols[k - 1].start + cols[k - 1].width, 1e-6);

    RecordingPrinter p;
    prompt.ExpectMessage(kPortrait, "Stop Printing ?", Buttons::YesNo, Answer::No);
    prompt.ExpectInput(kComment, "Report Comment", std::string(" "));
    HistoryReportInput in = Input(25);
    in.cells[1][1] = "Yes";
    in.cells[1][2] = "title one";
    EXPECT_EQ(PrintHistoryReport(in, p, prompt, clock), ReportJobEnd::Printed);
    EXPECT_EQ(p.FindText("Graph?"), nullptr);
    EXPECT_EQ(p.FindText("title one"), nullptr);
    for (const PrintedOp& op : p.ops) {
        if (op.kind == PrintedOp::Line) {
            EXPECT_LE(std::max(op.x, op.x2), 0.93 * W + 1e-6);
        }
        if (op.kind == PrintedOp::Text && op.text == "eng1") {
            EXPECT_NEAR(op.x, cols[9].start, 1e-6);
        }
    }
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryReport, LongPathIsCutToItsColumn) {
    RecordingPrinter p(15840, 12240);
    HistoryReportInput in = Input(3);
    in.cells[1][0] = "/" + std::string(200, 'x');
    prompt.ExpectInput(kComment, "Report Comment", std::string(" "));
    PrintHistoryReport(in, p, prompt, clock);
    const PrintedOp* path = p.FindTextContaining("/xxx");
    ASSERT_NE(path, nullptr);
    // 8 points: 80 twips a character; the text ends a blank before the rule of the next column
    // (0.175 of the width from the column's start).
    const double room = 0.175 * 15840 - 80;
    EXPECT_LT(static_cast<double>(path->text.size()) * 80, room);
    EXPECT_GE(static_cast<double>(path->text.size() + 1) * 80, room);
}

TEST_F(HistoryReport, AFailingPrinterIsReportedOnce) {
    RecordingPrinter p(15840, 12240);
    p.FailWith("The printer is out of paper.");
    prompt.ExpectInput(kComment, "Report Comment", std::string(" "));
    prompt.ExpectMessage(CR("The printout could not be finished, so it may be missing or incomplete.\n\nThe printer is "
                            "out of paper."),
                         "Printing Failed", Buttons::OK, Answer::OK);
    EXPECT_EQ(PrintHistoryReport(Input(25), p, prompt, clock), ReportJobEnd::Failed);
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
