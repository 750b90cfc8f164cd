/*
 * Checks the title labels that go above a report or graph. BuildTitleBlock takes the test's specs,
 * the preferences and the corrected pressures already held in OutputState and writes the texts to
 * TitleBlock. Labels 1 to 7 each hold a heading line, an intake line and an exhaust line, so side
 * by side they read as a small table. The fixture loads a one-cylinder test, and each case changes
 * specs before it builds.
 */
#include "calc/title_block.h"

#include <gtest/gtest.h>

#include "calc/test_output_fixtures.h"

namespace corvanta {
namespace {

using testing::CR;

TEST(TitleValveCount, FromTheLayoutChoice) {
    // Only layouts 2 and 4 give more than one valve; a value outside the list, such as -1, gives
    // 1.
    struct Case {
        double layout;
        int valves;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 1}, {-1, 1}};
    for (const auto& c : cases) EXPECT_EQ(TitleValveCount(c.layout), c.valves) << c.layout;
}

class TitleBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FillOneCylinderTest(t);
        t.PortTestTime[0] = "9:30 am";
        t.PortTestDate[0] = "12/17/2026";
        out.CorrPresInt = 28;
        out.CorrPresExh = 25.25;
        out.OutTitle = CR("All 1\nCylinders");
    }
    TestTables t;
    Preferences prefs;
    OutputState out;
};

TEST_F(TitleBlockTest, ReportBlock) {
    t.Spec(kSecHead, 0) = "2";  // two intake valves, round ports of 1.5": 2 x 2.25 x 0.7854
    BuildTitleBlock(0, t, prefs, out);
    EXPECT_EQ(out.TitleBlock[0], CR("Test Time\n9:30 am\n12/17/2026"));
    EXPECT_EQ(out.TitleBlock[1], CR("\nInt:\nExh:"));
    EXPECT_EQ(out.TitleBlock[2], CR("Tested at\n28\"\n28\""));
    // 25.25 is an exact tie and must round up to 25.3; rounding half to even would print 25.2.
    EXPECT_EQ(out.TitleBlock[3], CR("Corr to\n28.0\"\n25.3\""));
    EXPECT_EQ(out.TitleBlock[4], CR("# Vlvs\n2\n1"));
    EXPECT_EQ(out.TitleBlock[5], CR("Vlv Dia\n2.000\"\n1.600\""));
    EXPECT_EQ(out.TitleBlock[6], CR("Stem Dia\n.300\"\n.300\""));
    EXPECT_EQ(out.TitleBlock[7], CR("Port Area\n3.53 sq in\n1.13 sq in"));
    EXPECT_EQ(out.TitleBlock[8], CR("Report of:\nAll 1\nCylinders"));
}

TEST_F(TitleBlockTest, MetricRectangularPortAndGraphCaption) {
    prefs.PrefValues[18] = 1;
    t.Spec(kSecHead, 5) = "1";
    t.Spec(kSecHead, 7) = "30";
    t.Spec(kSecHead, 8) = "20";
    t.Spec(kSecHead, 17) = "";
    out.OutTitle.clear();
    BuildTitleBlock(1, t, prefs, out);
    // 30 x 20 = 600 square millimetres = 6.0 square centimetres; a blank diameter gives .0.
    EXPECT_EQ(out.TitleBlock[7], CR("Port Area\n6.0 sq cm\n.0 sq cm"));
    EXPECT_EQ(out.TitleBlock[8], CR("Graph of:\n"));
}

}  // namespace
}  // namespace corvanta
