// The printer font choices and the word wrap of free texts, on the recording printer (10 pt:
// every character 100 twips wide, lines 240 twips; the page 12240 twips wide, so "Xx" is 200
// twips and a line holds 2 x 12240 x 0.92 / 200 = 112.6 -> 113 characters).
#include <gtest/gtest.h>

#include "report/printer_fonts.h"
#include "support/recording_printer.h"

namespace corvanta {
namespace {

using testing::PrintedOp;
using testing::RecordingPrinter;

// Position and content of one printed text, without the font and page details the wrap tests don't
// need.
struct Row {
    double x;
    double y;
    std::string text;
};

// Keeps the order of printing, which the two-column test relies on.
std::vector<Row> Rows(const RecordingPrinter& p) {
    std::vector<Row> out;
    for (const PrintedOp& op : p.ops)
        if (op.kind == PrintedOp::Text) out.push_back({op.x, op.y, op.text});
    return out;
}

TEST(PrintWrapped, ShortLinesFillTwoColumnsDownThenAcross) {
    RecordingPrinter p;
    p.SetFontSize(10);
    p.CurrentY = 1000;
    // Both are passed to be changed: line comes back as the number of pieces, and mode 0 prints
    // while mode 1 only counts.
    int line = 1, mode = 0;
    PrintWrapped(p, "one\r\ntwo\r\nthree\r\nfour", p.Width(), line, mode, 0);
    const std::vector<Row> rows = Rows(p);
    ASSERT_EQ(4u, rows.size());
    // The columns start 0.45 of the page width apart, which is also the widest a line may be for
    // two columns.
    const double left = 0.07 * p.Width(), right = 0.52 * p.Width();
    EXPECT_EQ("one", rows[0].text);
    EXPECT_DOUBLE_EQ(left, rows[0].x);
    // The text reads down the columns but is printed row by row, so "three", the top of the right
    // column, comes second.
    EXPECT_EQ("three", rows[1].text);
    EXPECT_DOUBLE_EQ(right, rows[1].x);
    EXPECT_DOUBLE_EQ(1000, rows[1].y);
    EXPECT_EQ("two", rows[2].text);
    EXPECT_EQ("four", rows[3].text);
    EXPECT_DOUBLE_EQ(1240, rows[3].y);
    EXPECT_EQ(4, line);
    // Two rows of 240 below the start at 1000, not four.
    EXPECT_DOUBLE_EQ(1480, p.CurrentY);
}

TEST(PrintWrapped, ModeOneCountsRowsWithoutPrinting) {
    struct Case {
        std::string text;
        int rows;
    };
    // 60 characters are 6000 twips, against 0.45 x 12240 = 5508.
    const std::string wide(60, 'w');  // fits a line (113) but is wider than 0.45 of the page
    const std::vector<Case> cases = {
        {"a\r\nb\r\nc\r\nd\r\ne", 3},                                            // two columns, halves rounded up
        {wide + "\r\n" + wide + "\r\n" + wide + "\r\n" + wide + "\r\n" + wide, 5},  // one column
        {"a\r\n\r\n\r\nb", 1},                                                   // empty lines are not printed
    };
    for (const Case& c : cases) {
        RecordingPrinter p;
        // Set afresh for each case, because the call overwrites mode with the row count.
        int line = 1, mode = 1;
        PrintWrapped(p, c.text, p.Width(), line, mode, 0);
        EXPECT_EQ(c.rows, mode) << c.text;
        EXPECT_TRUE(p.ops.empty());
    }
}

TEST(PrintWrapped, BlankTextDoesNothingAndKeepsMode) {
    RecordingPrinter p;
    int line = 1, mode = 1;
    PrintWrapped(p, "     ", p.Width(), line, mode, 0);
    // Blank text leaves mode at the 1 passed in, so a caller can't tell it from a count of one
    // row.
    EXPECT_EQ(1, mode);
    EXPECT_TRUE(p.ops.empty());
    mode = 0;
    PrintWrapped(p, "\r\n\r\n", p.Width(), line, mode, 0);
    EXPECT_TRUE(p.ops.empty());
    // A text of line breaks alone takes another course than blanks: it is split, yields no pieces
    // and sets line to 0.
    EXPECT_EQ(0, line);
}

TEST(PrintWrapped, LongWordIsCutBeforeTheLineLengthAndNothingIsLost) {
    std::string word;
    // The running alphabet makes a lost or doubled character at the cut show up.
    for (int i = 0; i < 130; ++i) word += static_cast<char>('a' + i % 26);
    const std::vector<std::string> lines = WrapLines(word, 113);
    ASSERT_EQ(2u, lines.size());
    // The limit itself is not reached: with 113 the first piece holds 112 characters and the
    // second the remaining 18.
    EXPECT_EQ(word.substr(0, 112), lines[0]);
    EXPECT_EQ(word.substr(112), lines[1]);
}

TEST(PrintWrapped, BreaksAtTheLastBlankAndKeepsALineOfBlanksInTheLastPiece) {
    // The blank at the break is dropped, whereas a line made only of blanks stays as a piece of
    // its own.
    EXPECT_EQ((std::vector<std::string>{"aaa bbb", "ccc"}), WrapLines("aaa bbb ccc", 9));
    EXPECT_EQ((std::vector<std::string>{"x", "  ", "y"}), WrapLines("x\r\n  \r\ny", 50));
}

TEST(PrintWrapped, WidthPreferenceScalesTheLineLength) {
    RecordingPrinter p;
    p.SetFontSize(10);
    EXPECT_EQ(113, WrapCharsPerLine(p, p.Width(), 0));
    EXPECT_EQ(79, WrapCharsPerLine(p, p.Width(), 1));    // 70 %: 79.1
    // The percentage applies to the already rounded 113. Taken from 112.6, 130 % would be 146.4
    // and give 146.
    EXPECT_EQ(147, WrapCharsPerLine(p, p.Width(), 13));  // 130 %: 146.9
}

TEST(PrintWrapped, APrinterThatMeasuresNothingStillWraps) {
    RecordingPrinter p;
    p.SetFontSize(0);  // every text 0 twips wide
    // With a zero width there is nothing to divide by, so a fixed 80 characters is used.
    EXPECT_EQ(80, WrapCharsPerLine(p, p.Width(), 0));
}

TEST(PrinterFonts, FixedPitchPassesInOrderAndCaseCounts) {
    struct Case {
        std::vector<std::string> fonts;
        std::string chosen;
    };
    // The order of preference decides, not the order of the printer's list: Fixedsys wins although
    // it is listed last. "courier new" in small letters is no match, so the second case finds
    // nothing.
    const std::vector<Case> cases = {
        {{"courier new", "Courier New", "Terminal"}, "Courier New"},
        {{"courier new", "Arial"}, ""},
        {{"System", "Terminal", "Fixedsys"}, "Fixedsys"},
        {{"Arial", "System"}, "System"},
    };
    for (const Case& c : cases) {
        RecordingPrinter p(12240, 15840, c.fonts);
        // A known starting font shows that finding no fixed-pitch font leaves the printer's font
        // as it was.
        p.SetFontName("Arial");
        EXPECT_EQ(c.chosen, PickFixedPrinterFont(p));
        EXPECT_EQ(c.chosen.empty() ? "Arial" : c.chosen, p.FontName());
    }
}

TEST(PrinterFonts, BodyFontFollowsThePreference) {
    const std::vector<std::string> fonts = {"Times New Roman", "MS Sans Serif", "Univers 55", "ARIAL Narrow"};
    // The match for preference 0 ignores case and accepts a longer name, hence "ARIAL Narrow". The
    // out-of-range 7 gets the same font as 1.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "ARIAL Narrow"}, {1, "MS Sans Serif"}, {2, "Univers 55"}, {3, "Times New Roman"}, {7, "MS Sans Serif"}};
    for (const auto& [pref, chosen] : cases) {
        RecordingPrinter p(12240, 15840, fonts);
        PickPrinterFont(p, pref);
        EXPECT_EQ(chosen, p.FontName()) << pref;
    }
    // With none of the wanted fonts installed, the current font stays.
    RecordingPrinter none(12240, 15840, {"Courier New"});
    none.SetFontName("Courier New");
    PickPrinterFont(none, 0);
    EXPECT_EQ("Courier New", none.FontName());
}

}  // namespace
}  // namespace corvanta
