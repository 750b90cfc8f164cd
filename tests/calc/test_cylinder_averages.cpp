/*
 * Checks how flow points of several cylinders become one table of averages by lift, and which
 * readings are left out or reported on the way. The fixture writes lifts and flows into the test
 * tables, then runs either the sorting of a single port or the averaging over a range of ports.
 * Averaging takes every second port, so even ports form the intake side and odd ports the exhaust
 * side. Rows hold sums and counts rather than finished averages. A message box expected by a test
 * is scripted before the averaging call, because the box appears during that call.
 */
#include "calc/cylinder_averages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/spec_tables.h"
#include "support/scripted_prompt.h"
#include "support/param_names.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// Bench type 3 with range 1 = 100 CFM on both sides and test pressure 28, so a point's flow is
// its flow reading: the tests set flows directly through the reading.
class AveragesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "3";
        t.Spec(kSecBench, 11) = "100";
        // Spec 18 is range 1 of the exhaust, as spec 11 is of the intake. Both are filled so that
        // a reading of 40 means 40 CFM on odd ports as well as even ones.
        t.Spec(kSecBench, 18) = "100";
        t.Spec(kSecTestOptions, 0) = "28";
        t.Spec(kSecTestOptions, 1) = "28";
        // The context keeps values derived from the bench specs. One call is enough because the
        // tests below change test options but no bench spec; a test that did would have to derive
        // the flags again.
        DeriveFlowFlags(t, ctx);
    }

    // A point of a port with a lift and a flow; an empty flow leaves the point without data.
    void Point(int port, int point, const std::string& lift, const std::string& flow) {
        // Points count from 1 while the rows are indexed from 0, hence the subtraction. t.Cell,
        // used elsewhere in these tests, takes the point number itself.
        auto& row = t.TestData[port][point - 1];
        row[0] = lift;
        // The range is cleared together with the reading, since a recorded point without a range
        // has no flow. A flow of "0" is different: it keeps range 1 and is a valid reading.
        row[2] = flow.empty() ? "" : "1";
        row[3] = "28";
        row[4] = flow;
        // The point count is shared by all ports and only grows here, so a port with fewer points
        // than another simply has empty rows at its end.
        if (point > t.NumPoints) t.NumPoints = point;
    }

    int Average(int first, int last, int side, double factor = 1, int compare = 0) {
        // The same factor is passed for intake and exhaust, so the side makes no difference to it.
        // Start 1 and step 1 number the cylinders consecutively: port 2 gives Int(2 / 2) x 1 + 1 =
        // cylinder 2.
        return AverageCylinders(t, prefs, ctx, prompt, avg, first, last, factor, factor, side, 1, 1, compare);
    }

    // The box text around the message lines.
    static std::string Box(const std::string& count, const std::string& lines, bool more = false) {
        // The count brings its own leading space and each message line its own closing \r, so the
        // pieces are joined without separators. The comparison is with the exact text.
        return "Unusual readings were found at" + count + " data points.\r\r" + lines + (more ? "   more...." : "") +
               "\r\rIncluding or omitting 'Unusual' data in the averages can produce unexpected results.  Graph "
               "data for 'All Cylinders' to check your data.";
    }

    TestTables t;
    Preferences prefs;
    FlowContext ctx;
    ScriptedPrompt prompt;
    CylAvgTable avg;
};

TEST_F(AveragesTest, SortPortPointsSortedByLift) {
    Point(0, 1, "0.3", "30");
    Point(0, 2, "0.1", "10");
    Point(0, 3, "0.2", "20");
    Point(0, 4, "0.15", "");  // no data: left out
    Point(0, 5, "0.1", "11");  // equal lift stays after the earlier point
    // A last argument of 0 sorts by lift and drops points without a flow; 1, used in the next
    // test, keeps the recorded order.
    const SortedPortPoints s = SortPortPoints(t, prefs, ctx, 0, 0);
    ASSERT_EQ(s.rows, 4);
    const double lifts[] = {0.1, 0.1, 0.2, 0.3};
    const double flows[] = {10, 11, 20, 30};
    const int order[] = {2, 5, 3, 1};
    for (int r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(s.lift[r], lifts[r]) << r;
        EXPECT_DOUBLE_EQ(s.flow[r], flows[r]) << r;
        EXPECT_EQ(s.PointOrder[r], order[r]) << r;
    }
    // PointOrder holds point numbers counted from 1, and the entry after the last used row is -1
    // in the sorted mode.
    EXPECT_EQ(s.PointOrder[4], -1);
}

TEST_F(AveragesTest, SortPortPointsRecordedOrder) {
    Point(0, 1, "0.3", "30");
    Point(0, 2, "0.1", "");
    Point(0, 3, "0.2", "20");
    Point(0, 4, "0.4", "");
    const SortedPortPoints s = SortPortPoints(t, prefs, ctx, 0, 1);
    EXPECT_EQ(s.rows, 3);  // up to the last point with a flow
    EXPECT_DOUBLE_EQ(s.flow[0], 30);
    // In recorded order a gap before the last flow keeps its row, with its lift and a flow of 0,
    // so rows still line up with points.
    EXPECT_DOUBLE_EQ(s.flow[1], 0);
    EXPECT_DOUBLE_EQ(s.lift[1], 0.1);
    EXPECT_EQ(s.PointOrder[1], 2);
    // Point 4 lies beyond the three counted rows but still has its order entry, so rows, not
    // PointOrder, tells where the data ends.
    EXPECT_EQ(s.PointOrder[3], 4);

    TestTables empty_test = t;
    // The lifts stay in place; a port with lifts but no flow at all must give no rows in either
    // mode.
    for (int p = 1; p <= 4; ++p) empty_test.Cell(0, p, 4).clear(), empty_test.Cell(0, p, 2).clear();
    EXPECT_EQ(SortPortPoints(empty_test, prefs, ctx, 0, 1).rows, 0);
    EXPECT_EQ(SortPortPoints(empty_test, prefs, ctx, 0, 0).rows, 0);
}

TEST_F(AveragesTest, IdenticalLiftsMergeAcrossCylinders) {
    for (int port : {0, 2, 4}) {
        Point(port, 1, "0", "0.2");
        // Cylinder 2 writes the same lift with another number of decimals. Lifts have to be
        // compared as numbers, otherwise 0.25 and 0.250 would become two rows and the result would
        // be 4.
        Point(port, 2, port == 2 ? "0.250" : "0.25", "40");
        Point(port, 3, "0.5", "80");
    }
    EXPECT_EQ(Average(0, 4, 0, 2), 3);
    ASSERT_EQ(avg.size(), 3);
    EXPECT_EQ(avg[1][kAvgLift], 0.25);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(avg[r][kAvgFlowCount], 3) << r;
    EXPECT_DOUBLE_EQ(avg[1][kAvgFlowSum], 3 * 40 * 2.0);  // the factor applies
    EXPECT_DOUBLE_EQ(avg[2][kAvgFlowSum], 3 * 80 * 2.0);
    EXPECT_EQ(t.IntExh, 0);
}

TEST_F(AveragesTest, LiftBetweenRowsIsInsertedInOrder) {
    Point(0, 1, "0.1", "10");
    Point(0, 2, "0.3", "30");
    Point(2, 1, "0.2", "20");
    Point(2, 2, "0.3", "31");
    Point(2, 3, "0.05", "5");
    // Port 0 makes rows 0.1 and 0.3. Port 2 then puts 0.2 between them, adds its 31 to the 30 at
    // 0.3 to give 61, and places 0.05 before the first row.
    ASSERT_EQ(Average(0, 2, 0), 4);
    const double lifts[] = {0.05, 0.1, 0.2, 0.3};
    const double sums[] = {5, 10, 20, 61};
    const double counts[] = {1, 1, 1, 2};
    for (int r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(avg[r][kAvgLift], lifts[r]) << r;
        EXPECT_DOUBLE_EQ(avg[r][kAvgFlowSum], sums[r]) << r;
        EXPECT_DOUBLE_EQ(avg[r][kAvgFlowCount], counts[r]) << r;
    }
}

TEST_F(AveragesTest, ExhaustSideWalksOddPortsWithItsFactor) {
    Point(1, 1, "0.2", "20");
    Point(3, 1, "0.2", "30");
    Point(2, 1, "0.2", "99");  // an intake port: not walked
    // The two factors differ to show which one is used: (20 + 30) x 0.5 = 25 with the exhaust
    // factor, where the intake factor 5 would give 250.
    EXPECT_EQ(AverageCylinders(t, prefs, ctx, prompt, avg, 1, 3, 5.0, 0.5, 1, 1, 1), 1);
    EXPECT_EQ(t.IntExh, 1);
    EXPECT_DOUBLE_EQ(avg[0][kAvgFlowSum], 25);
    EXPECT_DOUBLE_EQ(avg[0][kAvgFlowCount], 2);
}

struct FlowRule {
    const char* lift;
    const char* flow;
    bool included;
    const char* line;  // "" = no message
};

class FlowRules : public AveragesTest, public ::testing::WithParamInterface<FlowRule> {};

TEST_P(FlowRules, IncludeOmitAndReport) {
    const FlowRule& c = GetParam();
    Point(2, 1, c.lift, c.flow);
    if (*c.line) prompt.ExpectMessage(Box(" 1", c.line), "Unusual Data Found", Buttons::OK, Answer::OK);
    // An omitted flow still leaves a row for its lift, with count and sum 0. Code that divides the
    // sum by the count must allow for that.
    ASSERT_EQ(Average(0, 2, 0), 1);
    EXPECT_EQ(avg[0][kAvgFlowCount], c.included ? 1 : 0);
    EXPECT_DOUBLE_EQ(avg[0][kAvgFlowSum], c.included ? Val(c.flow) : 0);
    EXPECT_TRUE(prompt.AllShown());
}

// Positive numbers are printed with a leading space and negative ones with the minus sign in its
// place, which explains the double spaces. Flows appear with one decimal, so 0.04 is reported as 0
// although the rule works with the unrounded value.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowRules,
    ::testing::Values(
        FlowRule{"0", "0.3", true, ""},                      // no flow at a closed valve
        FlowRule{"0", "12", true, ""},                       // flow at a closed valve counts like leakage
        FlowRule{"0.001", "12", true, ""},                   // open a little
        FlowRule{"0.3", "12", true, ""},
        FlowRule{"0.3", "0.2", false, "   Cyl # 2 Intake at  .3\" Lift has only  .2 CFM Flow (omitted from averages).\r"},
        FlowRule{"0.1", "0.5", false, "   Cyl # 2 Intake at  .1\" Lift has only  .5 CFM Flow (omitted from averages).\r"},
        FlowRule{"0.001", "0.04", true, ""},                 // nearly closed, nearly no flow
        FlowRule{"0.002", "0.04", false, "   Cyl # 2 Intake at  .002\" Lift has only  0 CFM Flow (omitted from averages).\r"},
        FlowRule{"0", "0.5", false, "   Cyl # 2 Intake at  0\" Lift has  .5 CFM Flow (omitted from averages).\r"},
        FlowRule{"0.2", "-1.5", false, "   Cyl # 2 Intake at  .2\" Lift has only -1.5 CFM Flow (omitted from averages).\r"}),
    [](const auto& info) {
        return testing::ParamName(info.index, "lift " + testing::NameText(info.param.lift)
            + " flow " + testing::NameText(info.param.flow));
    });

TEST_F(AveragesTest, OtherQuantitiesOnTheIntakeOnly) {
    t.Spec(kSecTestOptions, 10) = "1";  // swirl recorded
    Point(0, 1, "0.2", "20");
    t.Cell(0, 1, 9) = "0";  // no swirl at an open valve
    Point(0, 2, "0", "0.1");
    t.Cell(0, 2, 9) = "3";  // swirl at a closed valve: included
    Point(0, 3, "0.3", "30");
    t.Cell(0, 3, 9) = "-2";
    // Messages follow the recorded order of the points, 0.2 before 0, while the table rows checked
    // below are in order of lift. The swirl of -2 at an open valve is not unusual and adds no
    // line.
    prompt.ExpectMessage(Box(" 2", "   Cyl # 1 Intake at  .2 lift has  0 swirl (omitted from averages).\r"
                                   "   Cyl # 1 Intake at  0 lift has  3 swirl (included in averages).\r"),
                         "Unusual Data Found", Buttons::OK, Answer::OK);
    ASSERT_EQ(Average(0, 0, 0), 3);
    EXPECT_EQ(avg[0][kAvgSwirlCount], 1);  // lift 0
    EXPECT_EQ(avg[0][kAvgSwirlSum], 3);
    EXPECT_EQ(avg[1][kAvgSwirlCount], 0);  // lift 0.2 omitted
    EXPECT_EQ(avg[2][kAvgSwirlCount], 1);
    EXPECT_EQ(avg[2][kAvgSwirlSum], -2);
    EXPECT_TRUE(prompt.AllShown());

    // The same data on the exhaust: swirl is not recorded there, read as 0 and counted.
    for (int p = 1; p <= 3; ++p) t.TestData[1][p - 1] = t.TestData[0][p - 1];
    ASSERT_EQ(Average(1, 1, 1), 3);
    EXPECT_EQ(avg[1][kAvgSwirlCount], 1);
    EXPECT_EQ(avg[1][kAvgSwirlSum], 0);
}

TEST_F(AveragesTest, QuantityWordsAndOrder) {
    t.Spec(kSecTestOptions, 10) = "2";  // swirl and swirl +/- %
    t.Spec(kSecTestOptions, 11) = "2";  // tumble and tumble +/- %
    t.Spec(kSecTestOptions, 6) = "2";   // stability
    Point(0, 1, "0.2", "20");
    // Zero at an open valve is unusual for each of these quantities, so one point yields five
    // lines. Their order in the box is fixed by the quantity, not by the column number.
    for (int c : {8, 9, 10, 13, 14}) t.Cell(0, 1, c) = "0";
    prompt.ExpectMessage(Box(" 5", "   Cyl # 1 Intake at  .2 lift has  0 swirl (omitted from averages).\r"
                                   "   Cyl # 1 Intake at  .2 lift has  0 Tumble (omitted from averages).\r"
                                   "   Cyl # 1 Intake at  .2 lift has  0 Unstbl +/-% (omitted from averages).\r"
                                   "   Cyl # 1 Intake at  .2 lift has  0 Swirl +/-% (omitted from averages).\r"
                                   "   Cyl # 1 Intake at  .2 lift has  0 Tumble +/-% (omitted from averages).\r"),
                         "Unusual Data Found", Buttons::OK, Answer::OK);
    ASSERT_EQ(Average(0, 0, 0), 1);
    for (int col : {kAvgSwirlCount, kAvgTumbleCount, kAvgStabilityCount, kAvgSwirlPctCount, kAvgTumblePctCount})
        EXPECT_EQ(avg[0][col], 0) << col;
    EXPECT_EQ(avg[0][kAvgFlowCount], 1);
}

TEST_F(AveragesTest, TenLinesAtMost) {
    t.Spec(kSecTestOptions, 10) = "1";
    std::string lines;
    // 0.20 is left out of the list because it would be printed as .2, while the expected line is
    // built from the digits as written.
    const char* hundredths[] = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "21", "22", "23"};
    for (int p = 1; p <= 12; ++p) {
        Point(0, p, std::string("0.") + hundredths[p - 1], "0.1");  // omitted flow: one line each
        if (p <= 10)
            lines += std::string("   Cyl # 1 Intake at  .") + hundredths[p - 1] +
                     "\" Lift has only  .1 CFM Flow (omitted from averages).\r";
        // A swirl other than zero keeps swirl out of the report; left at zero, it would add a
        // second line for each point.
        t.Cell(0, p, 9) = "5";
    }
    prompt.ExpectMessage(Box(" 10 or more", lines, true), "Unusual Data Found", Buttons::OK, Answer::OK);
    // The limit applies to the message lines only: all twelve points still get their rows.
    EXPECT_EQ(Average(0, 0, 0), 12);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(AveragesTest, DuringComparisonOnlyOmittedFlowsAreReported) {
    t.Spec(kSecTestOptions, 10) = "1";
    Point(0, 1, "0.2", "20");
    t.Cell(0, 1, 9) = "0";  // unusual swirl: not reported now
    Point(0, 2, "0.3", "0.2");
    prompt.ExpectMessage(Box(" 1", "   Cyl # 1 Intake at  .3\" Lift has only  .2 CFM Flow (omitted from averages).\r"),
                         "Unusual Data Found", Buttons::OK, Answer::OK);
    // The last argument switches on the comparison mode, which changes what is reported but not
    // what is averaged.
    Average(0, 0, 0, 1, 1);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(avg[0][kAvgSwirlCount], 0);  // still omitted from the averages
}

TEST_F(AveragesTest, CylinderNumberFromStartAndStep) {
    Point(6, 1, "0.3", "0.2");
    prompt.ExpectMessage(Box(" 1", "   Cyl # 11 Exhaust at  .3\" Lift has only  .2 CFM Flow (omitted from averages).\r"),
                         "Unusual Data Found", Buttons::OK, Answer::OK);
    // The point is written on port 6 and copied to its exhaust partner; only port 7 is walked,
    // giving 3 x 2 + 5 = 11.
    t.TestData[7] = t.TestData[6];
    AverageCylinders(t, prefs, ctx, prompt, avg, 7, 7, 1, 1, 1, 5, 2);  // Int(7 / 2) x 2 + 5
    EXPECT_TRUE(prompt.AllShown());
}

// Eight cylinders of 30 points each, every lift different: 240 rows, all kept in order.
TEST_F(AveragesTest, HoldsEightCylindersOfThirtyDistinctLifts) {
    for (int cyl = 0; cyl < 8; ++cyl)
        for (int p = 1; p <= kPointCount; ++p)
            Point(2 * cyl, p, std::to_string(0.01 * p + 0.001 * cyl), std::to_string(10 + p));
    ASSERT_EQ(Average(0, 14, 0), 8 * kPointCount);
    for (int r = 1; r < avg.size(); ++r) EXPECT_LT(avg[r - 1][kAvgLift], avg[r][kAvgLift]) << r;
    for (int r = 0; r < avg.size(); ++r) EXPECT_EQ(avg[r][kAvgFlowCount], 1) << r;
    // A second run starts afresh.
    ASSERT_EQ(Average(0, 0, 0), kPointCount);
}

TEST_F(AveragesTest, PointsWithoutDataAreLeftOut) {
    Point(0, 1, "0.2", "");
    Point(0, 2, "0.3", "30");
    // A point without data makes no row at all, unlike a measured flow that is omitted as unusual.
    ASSERT_EQ(Average(0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(avg[0][kAvgLift], 0.3);
}

}  // namespace
}  // namespace corvanta
