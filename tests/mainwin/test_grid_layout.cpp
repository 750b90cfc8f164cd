/*
 * Checks the layout that ArrangeTestScreen computes from the bench settings, the current range and
 * the window size: whether the orifice indicator is shown, where the grid starts, how many rows it
 * gets, and the place, label and state of the five shapes. The result is returned as plain values,
 * so no window is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/bench_ranges.h"
#include "mainwin/grid_layout.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

// Builds tables that differ from the defaults only in the bench type and in option 6, which at "1"
// means flows are entered directly.
TestTables Bench(const std::string& type, const std::string& option6 = "0") {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = type;
    t.Spec(kSecTestOptions, 6) = option6;
    return t;
}

TEST(ArrangeTestScreen, RowsShownByWidthWithStrictComparisons) {
    struct Case {
        int width;
        int rows_with_indicator;
    };
    // Each limit is tested on both sides because the comparison is strict: 18501 gives 27 rows,
    // but 18500 only 23.
    const Case cases[] = {{18501, 27}, {18500, 23}, {15001, 23}, {15000, 15}, {11901, 15}, {11900, 9}, {5000, 9}};
    for (const Case& c : cases) {
        const GridArrangement with = ArrangeTestScreen(Bench("1"), 0, c.width, 5000, false);
        EXPECT_TRUE(with.indicator_shown);
        EXPECT_EQ(c.rows_with_indicator, with.GridRowsShown) << c.width;
        EXPECT_EQ(640, with.grid_top);
        EXPECT_EQ(5000 - 640 + 200, with.grid_height);

        // Without the indicator the grid starts 400 higher, at 240 instead of 640, and gains two
        // rows. For a height of 5000 it is 4760 high instead of 4560.
        const GridArrangement without = ArrangeTestScreen(Bench("4"), 0, c.width, 5000, false);
        EXPECT_FALSE(without.indicator_shown);
        EXPECT_EQ(c.rows_with_indicator + 2, without.GridRowsShown) << c.width;
        EXPECT_EQ(240, without.grid_top);
        EXPECT_EQ(5000 - 240 + 200, without.grid_height);
    }
}

TEST(ArrangeTestScreen, FlowsEnteredDirectlyHideTheIndicator) {
    // Type 0 would normally show the indicator, and a range is given as well, so option 6 alone
    // hides it. The width of 16000 gives 23 rows, plus 2 for the free space.
    const GridArrangement a = ArrangeTestScreen(Bench("0", "1"), 3, 16000, 4000, false);
    EXPECT_FALSE(a.indicator_shown);
    EXPECT_EQ(240, a.grid_top);
    EXPECT_EQ(25, a.GridRowsShown);
}

TEST(ArrangeTestScreen, CaptionNamesTheBenchAndTheRange) {
    EXPECT_EQ("SuperFlow 60 Orifices", ArrangeTestScreen(Bench("0"), 0, 9000, 3650, false).indicator_caption);
    EXPECT_EQ("SuperFlow 110 Orifices", ArrangeTestScreen(Bench("1"), 0, 9000, 3650, false).indicator_caption);
    EXPECT_EQ("SuperFlow 120 Orifices", ArrangeTestScreen(Bench("2"), 0, 9000, 3650, false).indicator_caption);
    // With no bench chosen the caption falls back to the 120. A range of 0 adds no second line,
    // while 7 adds one after a carriage return.
    EXPECT_EQ("SuperFlow 120 Orifices", ArrangeTestScreen(Bench("-1"), 0, 9000, 3650, false).indicator_caption);
    EXPECT_EQ("SuperFlow 110 Orifices\rFor Range 7", ArrangeTestScreen(Bench("1"), 7, 9000, 3650, false).indicator_caption);
}

TEST(ArrangeTestScreen, ShapesAndTheirOpenOrifices) {
    const TestTables t = Bench("1");
    std::string holes;
    std::string reading;
    int range = 6;
    // The open orifices are taken from the same table the layout uses. The assertion after it
    // keeps the comparison from passing merely because no hole is listed.
    OrificeCombination(1, holes, reading, range, 1, false);
    ASSERT_FALSE(holes.empty());

    const GridArrangement a = ArrangeTestScreen(t, 6, 9000, 3650, false);
    for (int i = 0; i < 5; ++i) {
        const OrificeShape& s = a.shapes[i];
        SCOPED_TRACE(i);
        // Halves are cut to whole numbers. For i = 4 the height is 135, the top 350 - 67 = 283,
        // the left edge 4300 and the label's left edge 4300 + 200 + 67 = 4567.
        EXPECT_EQ(375 - 60 * i, s.height);
        EXPECT_EQ(350 - s.height / 2, s.top);
        EXPECT_EQ(2300 + 500 * i, s.left);
        EXPECT_EQ(std::string(1, static_cast<char>('5' - i)), s.label);
        EXPECT_EQ(410, s.label_top);
        EXPECT_EQ(s.left + 200 + s.height / 2, s.label_left);
        EXPECT_EQ(holes.find(static_cast<char>('5' - i)) != std::string::npos, s.open);
    }

    // No range: every orifice stays grey.
    for (const OrificeShape& s : ArrangeTestScreen(t, 0, 9000, 3650, false).shapes) EXPECT_FALSE(s.open);
    // A range the table does not know: grey as well.
    for (const OrificeShape& s : ArrangeTestScreen(t, 42, 9000, 3650, false).shapes) EXPECT_FALSE(s.open);
}

TEST(ArrangeTestScreen, FiveRangeBenchLettersAndSmallestShape) {
    const GridArrangement a = ArrangeTestScreen(Bench("0"), 0, 9000, 3650, false);
    const char* letters = "EDCBA";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::string(1, letters[i]), a.shapes[i].label);
    // The last shape does not follow the step of 60, which would give 135. It is 195 high, and its
    // half is cut to 97, so its top is 253.
    EXPECT_EQ(195, a.shapes[4].height);
    EXPECT_EQ(350 - 97, a.shapes[4].top);
}

}  // namespace
}  // namespace corvanta
