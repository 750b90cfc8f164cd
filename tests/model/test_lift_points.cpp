/*
 * Turns a lift rule (largest lift, step, leak flag, set-pressure flag) into a series of valve
 * lifts and checks every stage of it. LiftPattern only describes the series as text and a count,
 * while GenerateValveLifts writes it into the rows of the current port, fills in L/D, copies
 * ranges from the side's first port and, in mode 1, works the flows out again. Tests on the
 * fixture share one table, so a later Generate sees the rows, the point count and the message flag
 * left by an earlier one. ConvertLiftLD is checked last, in both directions and on both sides.
 */
#include "calc/corrected_flow.h"
#include "model/lift_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "support/scripted_prompt.h"
#include "support/param_names.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

struct PatternCase {
    double largest;
    // A negative step makes the series fall from the largest lift instead of rising to it, and a
    // leak point then comes last rather than first.
    double step;
    int leak;
    bool set_pressure;
    const char* text;
    int count;
};

class LiftPatternText : public ::testing::TestWithParam<PatternCase> {};

TEST_P(LiftPatternText, DescribesSeries) {
    const PatternCase& c = GetParam();
    const LiftPatternResult r = LiftPattern(LiftRule{c.largest, c.step, c.leak, c.set_pressure});
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.count, c.count);
    // The start is the largest lift even for a rising series, whose text begins at the leak point
    // or at the first step.
    EXPECT_DOUBLE_EQ(r.start, c.largest);
    EXPECT_DOUBLE_EQ(r.step, c.step);
    EXPECT_EQ(r.leak, c.leak);
}

// Without a leak point .5 by .1 gives five values, and the leak point makes it six. A rule of 1 by
// .01 would give 100 values and is cut at 30, so its text ends at 30 x .010 = .300.
INSTANTIATE_TEST_SUITE_P(
    Table, LiftPatternText,
    ::testing::Values(PatternCase{.5, .1, 0, false, " .100, .200, .300, .... .500", 5},
                      PatternCase{.5, .1, 1, false, ".000 (leak), .100, .200, .... .500", 6},
                      PatternCase{.3, .1, 0, false, " .100, .200, .... .300", 3},
                      PatternCase{.5, -.1, 1, false, " .500, .400, .300, .000 (leak)", 6},
                      PatternCase{.5, -.1, 0, false, " .500, .400, .300, .100", 5},
                      PatternCase{28, 7, 0, true, " 7., 14., 21., .... 28.", 4},
                      // Never more than 30 values, whatever the rule.
                      PatternCase{1, .01, 0, false, " .010, .020, .030, .... .300", 30},
                      PatternCase{.5, 0, 0, false, " .000, .000, .000, .... .000", 30}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name and needs each
        // name to be unique, so number texts with points and minus signs can't be used as they
        // are.
        return testing::ParamName(info.index, "largest "
            + testing::NameText(Str(info.param.largest)) + " step "
            + testing::NameText(Str(info.param.step)) + (info.param.leak ? " leak" : "")
            + (info.param.set_pressure ? " set pressure" : ""));
    });

// Spec 15 holds the step, 16 the largest lift, 17 the leak flag and 14 the list choice. Choice 3
// alone doesn't make a set-pressure rule here, as preference 21 must be on as well.
TEST(LiftRule, FromSpecsAndFromEntries) {
    TestTables t;
    InitSpecMenuTables(t);
    Preferences prefs;
    t.Spec(kSecTestOptions, 15) = ".05";
    t.Spec(kSecTestOptions, 16) = ".6";
    t.Spec(kSecTestOptions, 17) = "1";
    t.Spec(kSecTestOptions, 14) = "3";
    LiftRule r = LiftRuleFromSpecs(t, prefs);
    EXPECT_DOUBLE_EQ(r.step, .05);
    EXPECT_DOUBLE_EQ(r.largest, .6);
    EXPECT_EQ(r.leak, 1);
    EXPECT_FALSE(r.set_pressure);  // needs the set-pressure preference too
    prefs.PrefValues[21] = 1;
    EXPECT_TRUE(LiftRuleFromSpecs(t, prefs).set_pressure);

    // The largest lift comes before the step in this call, so "28" and "7" give 28 / 7 = 4 values.
    r = LiftRuleFromEntries("28", "7", 0, 3);
    EXPECT_TRUE(r.set_pressure);  // on the screen the list choice alone decides
    EXPECT_EQ(LiftPattern(r).text, " 7., 14., 21., .... 28.");
    EXPECT_FALSE(LiftRuleFromEntries(".5", ".1", 1, 2).set_pressure);
}

class ValveLiftsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        t.Spec(kSecHead, 1) = "2";     // intake valve diameter
        t.Spec(kSecHead, 11) = "1.6";  // exhaust valve diameter
        Rule(".1", ".5", "0");
    }
    // The step comes first here and the largest lift second, the reverse of PatternCase.
    void Rule(const char* step, const char* largest, const char* leak) {
        t.Spec(kSecTestOptions, 15) = step;
        t.Spec(kSecTestOptions, 16) = largest;
        t.Spec(kSecTestOptions, 17) = leak;
    }
    // The recorded flows are built anew from the table on each call, while msg_shown lives in the
    // fixture and carries over from one call to the next.
    ValveLiftResult Generate(int mode = 0) { return GenerateValveLifts(mode, t, RecordedPointFlows(t, prefs, ctx), prompt, msg_shown); }
    // Rows count from 1. Column 0 is the lift, 1 the L/D and 2 the range.
    std::vector<std::string> Column(int port, int col, int points) {
        std::vector<std::string> out;
        for (int p = 1; p <= points; ++p) out.push_back(t.Cell(port, p, col));
        return out;
    }
    using Texts = std::vector<std::string>;

    TestTables t;
    Preferences prefs;
    FlowContext ctx;
    ScriptedPrompt prompt;
    int msg_shown = 0;
};

TEST_F(ValveLiftsTest, RisingSeriesWithAndWithoutLeakPoint) {
    Rule(".1", ".5", "1");
    ValveLiftResult r = Generate();
    EXPECT_TRUE(r.generated);
    EXPECT_TRUE(r.points_grew);
    EXPECT_EQ(t.NumPoints, 6);
    EXPECT_EQ(t.Spec(kSecTestOptions, 2), "6");
    EXPECT_EQ(Column(0, 0, 7), (Texts{".000", ".100", ".200", ".300", ".400", ".500", ""}));
    EXPECT_EQ(Column(0, 1, 6), (Texts{".000", ".050", ".100", ".150", ".200", ".250"}));

    // The point count is shared by the ports, so port 2 keeps six rows and its sixth stays blank.
    t.CurPort = 2;
    Rule(".1", ".5", "0");
    r = Generate();
    EXPECT_FALSE(r.points_grew);  // 5 rows fit in the 6 there are
    EXPECT_EQ(t.NumPoints, 6);
    EXPECT_EQ(Column(2, 0, 6), (Texts{".100", ".200", ".300", ".400", ".500", ""}));
}

TEST_F(ValveLiftsTest, FallingSeries) {
    Rule("-.1", ".5", "1");
    Generate();
    EXPECT_EQ(t.NumPoints, 6);
    EXPECT_EQ(Column(0, 0, 6), (Texts{".500", ".400", ".300", ".200", ".100", ".000"}));

    t.CurPort = 2;
    Rule("-.1", ".5", "0");
    Generate();
    EXPECT_EQ(Column(2, 0, 6), (Texts{".500", ".400", ".300", ".200", ".100", ""}));
}

TEST_F(ValveLiftsTest, LDPatternDerivesLifts) {
    // With choice 2 the step and the largest value are L/D figures and the lifts follow from them:
    // .05 x 2 = .100 on the intake, .05 x 1.6 = .080 on the exhaust.
    t.Spec(kSecTestOptions, 14) = "2";
    Rule(".05", ".25", "0");
    Generate();
    EXPECT_EQ(Column(0, 1, 5), (Texts{".050", ".100", ".150", ".200", ".250"}));
    EXPECT_EQ(Column(0, 0, 5), (Texts{".100", ".200", ".300", ".400", ".500"}));
    // On the exhaust the exhaust valve diameter applies.
    t.CurPort = 1;
    t.IntExh = 1;
    Generate();
    EXPECT_EQ(Column(1, 0, 2), (Texts{".080", ".160"}));
}

// One lift anywhere in the port is enough to stop the generation. L/D is still worked out: .333 /
// 2 gives .167.
TEST_F(ValveLiftsTest, PortWithLiftsGetsNoGeneratedLifts) {
    t.NumPoints = 3;
    t.Cell(0, 2, 0) = ".333";
    const ValveLiftResult r = Generate();
    EXPECT_FALSE(r.generated);
    EXPECT_EQ(Column(0, 0, 3), (Texts{"", ".333", ""}));
    EXPECT_EQ(Column(0, 1, 3), (Texts{"", ".167", ""}));  // L/D refreshed, a missing lift blanks it
}

TEST_F(ValveLiftsTest, ZeroSettingIsReportedOnceAndGeneratesNothing) {
    Rule("0", ".5", "1");
    prompt.ExpectMessage(CR("One or more of your Valve Lift Settings in the Test Options menu is 0. Therefore, "
                            "meaningful valve lifts can not be created automatically.\n\nYou can enter Valve Lifts "
                            "manually or:\n\nClick on Test Options at the top of the Main Screen and enter your "
                            "requirements for Valve Lift increments and these will be generated automatically at "
                            "every port where Lift and L/D are blank."),
                         "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(Generate().generated);
    EXPECT_EQ(msg_shown, 1);
    EXPECT_TRUE(prompt.AllShown());
    // Not again, and a zero step divides nothing.
    EXPECT_FALSE(Generate().generated);
    // A zero largest lift stops the generation just as a zero step does, and no second box appears
    // because msg_shown is already 1.
    Rule(".1", "0", "0");
    EXPECT_FALSE(Generate().generated);
    EXPECT_EQ(t.NumPoints, 0);
    EXPECT_EQ(t.Cell(0, 1, 0), "");
}

TEST_F(ValveLiftsTest, LongSeriesIsCutAtThirtyRows) {
    Rule(".01", "1", "1");  // 101 values
    const ValveLiftResult r = Generate();
    EXPECT_TRUE(r.points_grew);
    EXPECT_EQ(t.NumPoints, kPointCount);
    EXPECT_EQ(t.Spec(kSecTestOptions, 2), "30");
    EXPECT_EQ(t.Cell(0, 1, 0), ".000");
    EXPECT_EQ(t.Cell(0, 30, 0), ".290");
}

TEST_F(ValveLiftsTest, RowsAfterTheSeriesKeepTheirData) {
    t.NumPoints = 8;
    // A value in another column doesn't count as a lift, so the series is still generated and this
    // cell has to survive it.
    t.Cell(0, 7, 3) = "28";
    t.Cell(0, 8, 0) = "";
    Generate();
    EXPECT_EQ(t.NumPoints, 8);  // never shrinks
    EXPECT_EQ(Column(0, 0, 8), (Texts{".100", ".200", ".300", ".400", ".500", "", "", ""}));
    EXPECT_EQ(t.Cell(0, 7, 3), "28");
}

TEST_F(ValveLiftsTest, RangeCopyFromFirstPortOfSide) {
    t.NumPoints = 4;
    const char* first_lifts[] = {".100", ".200", ".300", ".300"};
    const char* first_ranges[] = {"2", "3", "4", "5"};
    for (int p = 1; p <= 4; ++p) {
        t.Cell(0, p, 0) = first_lifts[p - 1];
        t.Cell(0, p, 2) = first_ranges[p - 1];
    }
    t.CurPort = 2;
    // .1025 is .0025 from .100 and takes range 2. .302 matches both rows at .300 and takes 4 from
    // the earlier one, since a range of one blank counts as empty.
    const char* lifts[] = {".1025", ".200", ".302", ".500"};
    const char* ranges[] = {"", "7", " ", ""};
    for (int p = 1; p <= 4; ++p) {
        t.Cell(2, p, 0) = lifts[p - 1];
        t.Cell(2, p, 2) = ranges[p - 1];
    }
    Generate();
    // Within 0.003; an entered range stays; the first matching row wins; no match leaves it blank.
    EXPECT_EQ(Column(2, 2, 4), (Texts{"2", "7", "4", ""}));

    // The side's first port copies from nobody.
    t.CurPort = 0;
    t.Cell(0, 1, 2) = "";
    Generate();
    EXPECT_EQ(t.Cell(0, 1, 2), "");

    // Exhaust ports copy from port 1.
    t.IntExh = 1;
    t.CurPort = 3;
    t.Cell(1, 1, 0) = ".100";
    t.Cell(1, 1, 2) = "6";
    t.Cell(3, 1, 0) = ".100";
    Generate();
    EXPECT_EQ(t.Cell(3, 1, 2), "6");
}

TEST_F(ValveLiftsTest, ModeOneRecalculatesFlows) {
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 12) = "100";
    t.Spec(kSecTestOptions, 0) = "28";
    // The flags are derived from the specs, so this has to follow the three assignments above.
    DeriveFlowFlags(t, ctx);
    t.NumPoints = 2;
    const char* row[] = {".100", "", "2", "28", "50"};
    for (int c = 0; c < 5; ++c) t.Cell(0, 1, c) = row[c];
    t.Cell(0, 2, 0) = ".200";  // no data
    t.Cell(0, 2, 7) = "stale";
    t.PortLeak[0] = "1.5";
    // The second run would show leakage being taken off twice: the cell stays at 50.0 and only the
    // returned text has the 1.5 removed.
    for (int run = 0; run < 2; ++run) {
        const ValveLiftResult r = Generate(1);
        EXPECT_EQ(r.FlowText[0], "48.5");
        EXPECT_EQ(r.FlowText[1], "");
        EXPECT_EQ(t.Cell(0, 1, 7), "50.0");
        EXPECT_EQ(t.Cell(0, 2, 7), "");
    }
    // Mode 0 leaves the flows alone.
    t.Cell(0, 2, 7) = "kept";
    EXPECT_EQ(Generate(0).FlowText[0], "");
    EXPECT_EQ(t.Cell(0, 2, 7), "kept");
}

TEST_F(ValveLiftsTest, TypedFlowsDoNotGrowWithLeakageOnRefresh) {
    t.Spec(kSecTestOptions, 6) = "1";
    t.NumPoints = 1;
    t.Cell(0, 1, 0) = ".100";
    t.Cell(0, 1, 7) = "123.4";
    t.PortLeak[0] = "1.5";
    // If each refresh added the leakage of 1.5, the typed 123.4 would read 124.9 after one run and
    // 127.9 after three.
    for (int run = 0; run < 3; ++run) {
        const ValveLiftResult r = Generate(1);
        EXPECT_EQ(r.FlowText[0], "123.4");
        EXPECT_EQ(t.Cell(0, 1, 7), "123.4");
    }
}

// The last argument names the source column: 0 derives L/D from the lift (.500 / 2 = .250), 1
// derives the lift from L/D (.3 x 2 = .600).
TEST(ConvertLiftLD, BothDirections) {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecHead, 1) = "2";
    t.Spec(kSecHead, 11) = "1.5";
    t.Cell(4, 3, 0) = ".500";
    EXPECT_TRUE(ConvertLiftLD(t, 4, 3, 0));
    EXPECT_EQ(t.Cell(4, 3, 1), ".250");

    t.Cell(4, 3, 1) = ".3";
    EXPECT_TRUE(ConvertLiftLD(t, 4, 3, 1));
    EXPECT_EQ(t.Cell(4, 3, 0), ".600");

    // The lift format sets the decimals of a derived lift, so .25 x 50 is written as 12.50 with
    // two places.
    t.LiftFmt = "###.00";  // metric lifts
    t.Spec(kSecHead, 1) = "50";
    t.Cell(4, 3, 1) = ".25";
    ConvertLiftLD(t, 4, 3, 1);
    EXPECT_EQ(t.Cell(4, 3, 0), "12.50");

    // An empty source blanks the derived cell.
    t.Cell(4, 3, 1) = "";
    ConvertLiftLD(t, 4, 3, 1);
    EXPECT_EQ(t.Cell(4, 3, 0), "");
    t.Cell(4, 3, 1) = ".3";
    ConvertLiftLD(t, 4, 3, 0);
    EXPECT_EQ(t.Cell(4, 3, 1), "");

    // The exhaust valve diameter on the exhaust side.
    t.IntExh = 1;
    t.Cell(5, 1, 0) = ".300";
    ConvertLiftLD(t, 5, 1, 0);
    EXPECT_EQ(t.Cell(5, 1, 1), ".200");

    // Without a valve diameter nothing changes.
    t.Spec(kSecHead, 11) = "";
    // The new lift makes a stale L/D visible: .200 belongs to the old .300 and stays, and the
    // false result tells the caller so.
    t.Cell(5, 1, 0) = ".600";
    EXPECT_FALSE(ConvertLiftLD(t, 5, 1, 0));
    EXPECT_EQ(t.Cell(5, 1, 1), ".200");
    EXPECT_FALSE(ConvertLiftLD(t, 5, 0, 0));
}

}  // namespace
}  // namespace corvanta
