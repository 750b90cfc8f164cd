/*
 * Checks the bench range tables from three sides: the flow of an orifice range, the translation
 * between a range and the open holes, and the intake and exhaust flows given as text. The tested
 * functions answer through reference arguments, so many tests seed those with a value no table
 * holds, such as 7.5, "x", 99 or "old", to tell a written result from an untouched one. The
 * orifice flows are walked from one shared table, while the hole and text cases are parameter
 * lists run through one test body each.
 */
#include "model/bench_ranges.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <string>

namespace corvanta {
namespace {

// Full orifice table: range, selector-0 English, selector-0 metric, intake, exhaust.
struct OrificeRow {
    int range;
    double plain;
    // Listed separately because it is not plain times 0.472: range 4 would give 18.88, but the
    // table holds 18.9.
    double plain_metric;
    double intake;
    double exhaust;
};
// Row order is range 1 to 9. Intake and exhaust are CFM and have no metric columns, since their
// metric values are calculated from these.
constexpr OrificeRow kOrifice[] = {
    {1, 10, 4.7, 9.3, 9.3},       {2, 18, 8.5, 18, 18.2},       {3, 29, 13.7, 29, 30.8},
    {4, 40, 18.9, 39.3, 41.6},    {5, 59, 27.8, 58.3, 61.5},    {6, 84, 39.6, 81.9, 86.2},
    {7, 105, 49.6, 102.4, 105.7}, {8, 140, 66, 138, 138.2},     {9, 185, 87.3, 182.4, 183.8},
};

TEST(GetOrificeRangeFlow, EveryRangeOfEveryTable) {
    for (const OrificeRow& row : kOrifice) {
        SCOPED_TRACE(row.range);
        // With selector 0 the side must make no difference, so both sides expect the same two
        // columns.
        for (int side = 0; side <= 1; ++side) {
            double flow = 0;
            GetOrificeRangeFlow(row.range, flow, 0, side, false);
            EXPECT_DOUBLE_EQ(flow, row.plain);
            // Reset before the next call: an unmatched range leaves flow alone, so a stale value
            // could hide a missed lookup.
            flow = 0;
            GetOrificeRangeFlow(row.range, flow, 0, side, true);
            EXPECT_DOUBLE_EQ(flow, row.plain_metric);
        }
        double flow = 0;
        GetOrificeRangeFlow(row.range, flow, 1, 0, false);
        EXPECT_DOUBLE_EQ(flow, row.intake);
        flow = 0;
        GetOrificeRangeFlow(row.range, flow, 1, 1, false);
        EXPECT_DOUBLE_EQ(flow, row.exhaust);
        flow = 0;
        GetOrificeRangeFlow(row.range, flow, 3, 1, true);  // any non-zero selector
        // A non-zero selector scales the CFM figure instead of looking up a metric one, so the
        // result is compared with a tolerance for rounding in the product.
        EXPECT_NEAR(flow, row.exhaust * 0.472, 1e-12);
    }
}

TEST(GetOrificeRangeFlow, WorkedValues) {
    double flow = 0;
    GetOrificeRangeFlow(4, flow, 1, 1, false);
    EXPECT_DOUBLE_EQ(flow, 41.6);
    flow = 0;
    GetOrificeRangeFlow(4, flow, 1, 1, true);
    EXPECT_NEAR(flow, 19.6352, 1e-12);
    flow = 0;
    GetOrificeRangeFlow(8, flow, 0, 0, true);
    EXPECT_DOUBLE_EQ(flow, 66);
    flow = 0;
    GetOrificeRangeFlow(8, flow, 0, 0, false);
    EXPECT_DOUBLE_EQ(flow, 140);
}

TEST(GetOrificeRangeFlow, RangeOutsideTableKeepsFlowPassedIn) {
    // One below the first range, one above the last, and a negative value.
    for (int range : {0, 10, -1}) {
        double flow = 7.5;
        GetOrificeRangeFlow(range, flow, 0, 0, false);
        EXPECT_DOUBLE_EQ(flow, 7.5);
        // Metric units must not scale the untouched value either; 7.5 would turn into 3.54.
        GetOrificeRangeFlow(range, flow, 0, 1, true);
        EXPECT_DOUBLE_EQ(flow, 7.5);
        GetOrificeRangeFlow(range, flow, 1, 1, false);
        EXPECT_DOUBLE_EQ(flow, 7.5);
        // The callers pass 0, which the metric factor keeps at 0.
        double zero = 0;
        GetOrificeRangeFlow(range, zero, 1, 0, true);
        EXPECT_DOUBLE_EQ(zero, 0);
    }
}

// A non-zero first argument, here 1 or -1, turns a range into holes. The fifth argument picks the
// hole table: 1 and 2 use the nine-range one, 0 the five-range one.
TEST(OrificeCombination, RangeToHolesOnBothBenchKinds) {
    const char* nine[] = {"1", "2", "12", "13", "123", "134", "1234", "1235", "12345"};
    const char* five[] = {"1", "12", "13", "14", "15"};
    for (int range = 1; range <= 9; ++range) {
        std::string holes = "x";
        std::string reading = "50";
        int r = range;
        OrificeCombination(1, holes, reading, r, 1, false);
        EXPECT_EQ(holes, nine[range - 1]) << range;
        EXPECT_EQ(reading, "50");
        EXPECT_EQ(r, range);

        holes = "x";
        // Ranges 6 to 9 have no entry for this bench kind, so holes must keep the "x" set just
        // before.
        OrificeCombination(-1, holes, reading, r, 0, false);
        EXPECT_EQ(holes, range <= 5 ? std::string(five[range - 1]) : std::string("x")) << range;
    }
    std::string holes = "prev";
    std::string reading = "12";
    int range = 6;
    OrificeCombination(1, holes, reading, range, 2, false);
    EXPECT_EQ(holes, "134");
    holes = "prev";
    // The same range 6 that gave "134" a moment ago has no entry on kind 0, so the old text stays.
    OrificeCombination(1, holes, reading, range, 0, false);
    EXPECT_EQ(holes, "prev");
    range = 10;
    OrificeCombination(1, holes, reading, range, 1, false);
    EXPECT_EQ(holes, "prev");
    EXPECT_EQ(range, 10);
}

struct HolesCase {
    const char* holes;
    const char* reading;
    bool metric;
    const char* want_holes;
    int want_range;
    const char* want_reading;
};

class HolesToRange : public ::testing::TestWithParam<HolesCase> {};

TEST_P(HolesToRange, PicksRangeAndKeepsFlow) {
    const HolesCase& c = GetParam();
    std::string holes = c.holes;
    std::string reading = c.reading;
    // 99 is no valid range, which shows that the 0 expected for empty or unusable holes was really
    // written.
    int range = 99;
    OrificeCombination(0, holes, reading, range, 1, c.metric);
    EXPECT_EQ(holes, c.want_holes);
    EXPECT_EQ(range, c.want_range);
    EXPECT_EQ(reading, c.want_reading);
}

// The holes' summed flow selects the range that matches or is next larger, and the reading is
// rescaled to keep the flow: 40 * 19 / 29 = 26.21, and 50 * 175 / 185 = 47.30. On an exact match
// the reading text stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Table, HolesToRange,
    ::testing::Values(HolesCase{"12", "55", false, "12", 3, "55"},          // 29 is range 3 exactly
                      HolesCase{"2", "40", false, "2", 3, "26.21"},         // 19 between 18 and 29
                      HolesCase{"1235", "70", false, "1235", 8, "70"},      // 140
                      HolesCase{"12345", "33", false, "12345", 9, "33"},    // 185
                      HolesCase{"2345", "50", false, "2345", 9, "47.30"},   // 175 of 185
                      HolesCase{"11", "20", false, "11", 1, "20"},          // a digit counts once
                      HolesCase{"1-2", "20", false, "1-2", 3, "20"},        // other characters ignored
                      HolesCase{"2", "", false, "2", 3, ""},                // no reading to rescale
                      HolesCase{"2", "0", false, "2", 3, ""},
                      HolesCase{"", "40", false, "", 0, "40"},
                      HolesCase{"abc", "40", false, "", 0, "40"},
                      // Hole flows are CFM: the same holes give the same range in metric units.
                      HolesCase{"12", "55", true, "12", 3, "55"},
                      HolesCase{"2", "40", true, "2", 3, "26.21"}),
    [](const auto& info) {
        // Googletest needs a unique name for each case, so the index goes in along with the
        // readable text, which alone could be empty.
        return testing::ParamName(info.index, "holes " + testing::NameText(info.param.holes)
            + " reading " + testing::NameText(info.param.reading)
            + (info.param.metric ? " metric" : ""));
    });

struct TypicalCase {
    int code;
    int setting;
    bool metric;
    const char* intake;
    const char* exhaust;
};

class TypicalRanges : public ::testing::TestWithParam<TypicalCase> {};

TEST_P(TypicalRanges, FillsBothTexts) {
    const TypicalCase& c = GetParam();
    std::string intake = "old";
    std::string exhaust = "old";
    BenchRangeFlows(c.code, c.setting, intake, exhaust, c.metric);
    EXPECT_EQ(intake, c.intake);
    EXPECT_EQ(exhaust, c.exhaust);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypicalRanges,
    ::testing::Values(TypicalCase{11, 1, false, "36", "37"}, TypicalCase{12, 1, false, "72", "76"},
                      TypicalCase{13, 2, false, "150", "155"}, TypicalCase{14, 1, false, "300", "313"},
                      TypicalCase{15, 1, false, "450", "474"}, TypicalCase{16, 1, false, "600", "625"},
                      TypicalCase{17, 1, false, "", ""}, TypicalCase{11, 0, false, "23", "25"},
                      TypicalCase{12, 0, false, "48", "50"}, TypicalCase{13, 0, false, "99", "102"},
                      TypicalCase{14, 0, false, "198", "205"}, TypicalCase{15, 0, false, "296", "308"},
                      TypicalCase{16, 0, false, "394", "410"}, TypicalCase{17, 0, false, "", ""},
                      TypicalCase{16, 0, true, "186.0", "193.5"}, TypicalCase{11, 1, true, "17.0", "17.5"},
                      TypicalCase{17, 0, true, "", ""},
                      // Unknown codes leave the texts alone, in metric units too.
                      TypicalCase{10, 0, false, "old", "old"}, TypicalCase{18, 1, true, "old", "old"}),
    [](const auto& info) {
        return testing::ParamName(info.index, "code " + std::to_string(info.param.code)
            + " setting " + std::to_string(info.param.setting)
            + (info.param.metric ? " metric" : ""));
    });

}  // namespace
}  // namespace corvanta
