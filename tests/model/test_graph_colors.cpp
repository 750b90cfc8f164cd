// Default line colours, the colour table's defaults and the preferences file's end-of-table rule.
#include <gtest/gtest.h>

#include "model/graph_colors.h"
#include "model/config_files.h"

namespace corvanta {
namespace {

TEST(CurveColorIndex, DefaultCyclesPerBackColour) {
    struct Case {
        int back, line, folded;
    };
    const Case cases[] = {
        {0, 1, 9},   {0, 7, 15},  {0, 8, 1},   {0, 13, 6},  {0, 14, 7},  {0, 15, 9},  {0, 42, 7}, {0, 49, 15},
        {15, 1, 9},  {15, 7, 1},  {15, 8, 2},  {15, 13, 8}, {15, 14, 9}, {7, 8, 2},   {7, 13, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldColour(CurveColorIndex(c.back, c.line)), c.folded) << c.back << "/" << c.line;
    // Unfolded as the legend passes it on.
    EXPECT_EQ(CurveColorIndex(0, 8), 17);
    EXPECT_EQ(CurveColorIndex(15, 50), 69);
    // No default is the back colour or its near neighbours.
    for (int line = 1; line <= 49; ++line) {
        const int b = FoldColour(CurveColorIndex(0, line));
        EXPECT_TRUE(b != 0 && b != 8) << line;
        const int w = FoldColour(CurveColorIndex(15, line));
        EXPECT_TRUE(w != 15 && w != 0 && w != 7) << line;
    }
}

TEST(GraphColors, SchemesAndFolding) {
    EXPECT_EQ(ColorSchemeOf(0), 1);
    EXPECT_EQ(ColorSchemeOf(7), 3);
    EXPECT_EQ(ColorSchemeOf(15), 2);
    EXPECT_EQ(ColorSchemeOf(3), 2);
    // A list with no choice stores -1: it still names a colour of the table.
    EXPECT_EQ(FoldColour(-1), 15);
    EXPECT_EQ(FoldColour(69), 5);
    Preferences p;
    DefaultGraphColors(p);
    EXPECT_EQ(p.GraphColor[1][8], 1);
    EXPECT_EQ(p.GraphColor[2][8], 2);
    EXPECT_EQ(p.GraphColor[3][13], 8);
    EXPECT_EQ(p.GraphColor[1][50], FoldColour(CurveColorIndex(0, 50)));
}

std::string PrefsText(int colour_lines) {
    std::string s = "c1\r\nc2\r\n";
    for (int i = 0; i <= 19; ++i) s += "0\r\n";
    s += "eng\r\nCustomer\r\n\r\n1\r\n";
    for (int i = 0; i < colour_lines; ++i) s += "4\r\n";
    return s;
}

TEST(GraphColors, PrefsEndingInsideTheTableGiveTheDefaultsForEveryLine) {
    Preferences p;
    ReadPrefsText(PrefsText(100), p);
    EXPECT_EQ(p.UseOwnColors, 1);
    // Lines already read are replaced too.
    EXPECT_EQ(p.GraphColor[1][1], 9);
    EXPECT_EQ(p.GraphColor[2][48], FoldColour(CurveColorIndex(15, 48)));
    EXPECT_EQ(p.GraphColor[3][50], FoldColour(CurveColorIndex(7, 50)));

    Preferences q;
    ReadPrefsText(PrefsText(0), q);
    EXPECT_EQ(q.GraphColor[1][8], 1);

    Preferences whole;
    ReadPrefsText(PrefsText(144), whole);
    EXPECT_EQ(whole.GraphColor[1][1], 4);
    EXPECT_EQ(whole.GraphColor[3][48], 4);
}

}  // namespace
}  // namespace corvanta
