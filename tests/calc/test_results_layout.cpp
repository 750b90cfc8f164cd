// The report window's layout: the grid or the text box below the title panel in fractions of the
// client area, and column widths that fill the window.
#include <gtest/gtest.h>

#include "calc/results_layout.h"

namespace corvanta {
namespace {

using Widths = std::vector<std::pair<int, int>>;

TEST(ResultsLayout, PlainTableOfFiveColumns) {
    // The third argument is the index of the last column, so 4 means five columns. Column 0 gets
    // 400 more than the others for the port names: 2305 + 400 = 2705.
    const ResultsLayout r = LayoutResultsGrid(0, "Calculated Flow, Int & Exh", 4, 12000, 600);
    ASSERT_TRUE(r.changed);
    EXPECT_TRUE(r.GrdOut.visible);
    EXPECT_FALSE(r.txtResults.visible);
    EXPECT_DOUBLE_EQ(r.GrdOut.top, 0.11);
    EXPECT_DOUBLE_EQ(r.GrdOut.height, 0.88);
    EXPECT_DOUBLE_EQ(r.GrdOut.width, 1);
    EXPECT_EQ(r.row0_height, 450);
    // W = 12000 / 5 - 95 = 2305.
    EXPECT_EQ(r.column_widths, (Widths{{0, 2705}, {1, 2305}, {2, 2305}, {3, 2305}, {4, 2305}}));
}

TEST(ResultsLayout, PortVelocityTable) {
    const ResultsLayout r = LayoutResultsGrid(0, "Measured Port Velocities   Int & Exh", 9, 12000, 600);
    // W = 12000 / 10 - 250 = 950; column 10 is the narrow gap before "Avg".
    Widths expected = {{0, 2150}};
    for (int c = 1; c <= 11; ++c) expected.emplace_back(c, 950);
    // Column 10 is listed twice, and the later entry has to win, so the widths must be applied in
    // list order. They then add up to 2150 + 10 x 950 + 100 = 11750, within the 12000 available.
    expected.emplace_back(10, 100);
    EXPECT_EQ(r.column_widths, expected);
}

TEST(ResultsLayout, TextReport) {
    for (int special : {1, 2}) {
        const ResultsLayout r = LayoutResultsGrid(special, "Compare CFM", 12, 9000, 500);
        ASSERT_TRUE(r.changed);
        EXPECT_FALSE(r.GrdOut.visible);
        EXPECT_TRUE(r.txtResults.visible);
        EXPECT_DOUBLE_EQ(r.txtResults.top, 0.115);
        EXPECT_DOUBLE_EQ(r.txtResults.height, 0.88);
        EXPECT_DOUBLE_EQ(r.txtResults.left, 0);
        EXPECT_DOUBLE_EQ(r.txtResults.width, 1);
        // A text report leaves the grid's size and columns alone and only hides it.
        EXPECT_FALSE(r.grid_sized);
        EXPECT_TRUE(r.column_widths.empty());
    }
}

TEST(ResultsLayout, NoClientHeightChangesNothing) {
    const ResultsLayout r = LayoutResultsGrid(0, "Calculated Flow", 4, 12000, 0);
    // With no height to share out, changed stays false, which tells the caller to leave the
    // controls as they are.
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.column_widths.empty());
}

TEST(ResultsLayout, WidthsFollowTheWindow) {
    const ResultsLayout narrow = LayoutResultsGrid(0, "Calculated Flow", 10, 11000, 600);
    const ResultsLayout wide = LayoutResultsGrid(0, "Calculated Flow", 10, 22000, 600);
    EXPECT_EQ(narrow.column_widths[1].second, 905);  // 11000 / 11 - 95
    // 22000 / 11 - 95: the 95 is taken off after the division and does not grow with the window,
    // so doubling the width gives more than twice 905.
    EXPECT_EQ(wide.column_widths[1].second, 1905);
    EXPECT_EQ(wide.column_widths.size(), 11u);
}

}  // namespace
}  // namespace corvanta
