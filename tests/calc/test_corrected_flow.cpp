#include "calc/corrected_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/spec_tables.h"
#include "support/param_names.h"

namespace corvanta {
namespace {

// Data columns written by the fixture.
enum Col { kLift = 0, kLD = 1, kRange = 2, kTestPres = 3, kReading = 4, kTestTemp = 5, kFlowTemp = 6, kFlow = 7,
           kBaro = 11 };

// A bench of type 3 (range flows from the bench specs, percentage readings), range 2 = 100 CFM,
// test pressure 28, one intake point at 50 % with leakage 1.5.
class CalcPointFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        Bench(0) = "3";
        Bench(12) = "100";
        Opt(0) = "28";
        Opt(1) = "28";
        SetRow(0, {"0.2", "0.1", "2", "28", "50", "70", "70"});
        t.PortLeak[0] = "1.5";
        t.NumPoints = 1;
    }

    std::string& Bench(int n) { return t.Spec(kSecBench, n); }
    std::string& Opt(int n) { return t.Spec(kSecTestOptions, n); }
    std::string& Cell(int c, int port = 0, int point = 1) { return t.Cell(port, point, c); }
    void SetRow(int port, std::initializer_list<const char*> cells, int point = 1) {
        int c = 0;
        for (const char* v : cells) t.Cell(port, point, c++) = v;
    }

    double Flow(int port = 0, int point = 1) {
        DeriveFlowFlags(t, ctx);
        ctx.CorrFactor = corr;
        return CalcPointFlow(t, prefs, ctx, point, kRecordedPoint, port);
    }
    double Live(const LiveReading& live, int port = 0, int point = 1) {
        DeriveFlowFlags(t, ctx);
        ctx.CorrFactor = corr;
        return CalcPointFlow(t, prefs, ctx, point, kLiveReading, port, &live);
    }
    static LiveReading Reading28() {
        LiveReading live;
        live.range = 2;
        live.test_pres = 28;
        live.flow_reading = 50;
        live.test_temp = 70;
        live.flow_temp = 70;
        live.barometer = 29.92;
        return live;
    }

    TestTables t;
    Preferences prefs;
    FlowContext ctx;
    std::string corr;
};

TEST_F(CalcPointFlowTest, CommonCaseOnBenchType3) {
    EXPECT_DOUBLE_EQ(Flow(), 48.5);
    // The same point live gives the same flow.
    EXPECT_DOUBLE_EQ(Live(Reading28()), 48.5);
}

TEST_F(CalcPointFlowTest, DirectlyEnteredFlowIsTakenAsItIs) {
    Opt(6) = "1";
    Cell(kFlow) = "123.4";
    Cell(kTestPres) = "";  // would otherwise be "no data"
    EXPECT_DOUBLE_EQ(Flow(), 123.4);
    EXPECT_DOUBLE_EQ(Live(Reading28()), 123.4);
    Cell(kFlow) = "";
    EXPECT_EQ(Flow(), kNoFlowData);
    EXPECT_EQ(Live(Reading28()), kNoFlowData);
}

struct PressureCase {
    const char* bench_type;
    const char* test_pres;
    double expected;
};

class TestPressureCheck : public CalcPointFlowTest, public ::testing::WithParamInterface<PressureCase> {};

TEST_P(TestPressureCheck, EmptyZeroAndBelowMinimum) {
    const PressureCase& c = GetParam();
    Bench(0) = c.bench_type;
    Bench(1) = "1";   // bench type 7 as a percentage bench, not an orifice bench
    Bench(3) = "100";
    Bench(5) = "1";
    t.PortLeak[0] = "";
    Cell(kTestPres) = c.test_pres;
    EXPECT_NEAR(Flow(), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, TestPressureCheck,
                         // Bench type 10 always reads in pressure units: 100 x Sqr(50 / 100).
                         ::testing::Values(PressureCase{"3", "0", 0}, PressureCase{"3", "", kNoFlowData},
                                           PressureCase{"3", "  ", kNoFlowData}, PressureCase{"3", "2.5", 0},
                                           // Minimum 1 on bench type 7; Sqr(28 / 2.5) is limited to 3.
                                           PressureCase{"7", "2.5", 150}, PressureCase{"7", "0.5", 0},
                                           PressureCase{"10", "2.5", 3 * 100 * 0.70710678118654752}, PressureCase{"3", "3", 50 * 3.0}),
                         [](const auto& info) {
                             return testing::ParamName(info.index, std::string("bench type ") + info.param.bench_type
                                 + " test pressure " + testing::NameText(info.param.test_pres));
                         });

TEST_F(CalcPointFlowTest, ZeroLiftAndReadingAreValidZeroRangeOrTemperatureIsNoData) {
    Cell(kLift) = "0";
    Cell(kLD) = "0";
    EXPECT_DOUBLE_EQ(Flow(), 48.5);
    Cell(kReading) = "0";
    EXPECT_DOUBLE_EQ(Flow(), -1.5);
    Cell(kReading) = "50";
    Cell(kRange) = "";
    EXPECT_EQ(Flow(), kNoFlowData);
    Cell(kRange) = "2";
    // Temperatures are not checked on a percentage bench without the orifice correction...
    Cell(kTestTemp) = "";
    EXPECT_DOUBLE_EQ(Flow(), 48.5);
    // ...but are on an orifice bench.
    Bench(0) = "1";
    Bench(6) = "0";
    Cell(kRange) = "2";  // 18 CFM
    Cell(kTestTemp) = "70";
    EXPECT_NEAR(Flow(), 9 - 1.5, 1e-12);
    Cell(kFlowTemp) = "0";
    EXPECT_EQ(Flow(), kNoFlowData);
}

TEST_F(CalcPointFlowTest, TestPressureFactor) {
    t.PortLeak[0] = "";
    Cell(kTestPres) = "25";
    EXPECT_NEAR(Flow(), 50 * std::sqrt(28.0 / 25.0), 1e-12);
    EXPECT_NEAR(std::sqrt(28.0 / 25.0), 1.0583, 1e-4);
    // Live readings skip the minimum check: 1 inH2O would give Sqr(28) = 5.29, limited to 3.
    LiveReading live = Reading28();
    live.test_pres = 1;
    EXPECT_DOUBLE_EQ(Live(live), 150);
    // A negative measured pressure turns the flow round.
    live.test_pres = -28;
    EXPECT_DOUBLE_EQ(Live(live), -50);
    // The limit applies below -3 too.
    live.test_pres = -1;
    EXPECT_DOUBLE_EQ(Live(live), -150);
    // A measured pressure of 0 leaves the flow unconverted.
    live.test_pres = 0;
    EXPECT_DOUBLE_EQ(Live(live), 50);
}

TEST_F(CalcPointFlowTest, PressureUnitReadingUsesSquareRootLaw) {
    Bench(0) = "7";
    Bench(1) = "1";  // not an orifice bench
    Bench(3) = "100";
    Bench(5) = "0";  // reading in pressure units
    Bench(12) = "200";
    Cell(kReading) = "25";
    t.PortLeak[0] = "";
    EXPECT_DOUBLE_EQ(Flow(), 100);  // 200 x Sqr(25 / 100)
    // A negative reading with a negative measured pressure: both signs cancel.
    LiveReading live = Reading28();
    live.flow_reading = -25;
    live.test_pres = -28;
    EXPECT_DOUBLE_EQ(Live(live), 100);
    live.test_pres = 28;
    EXPECT_DOUBLE_EQ(Live(live), -100);
}

TEST_F(CalcPointFlowTest, OrificeTemperatureCorrection) {
    Bench(0) = "7";
    Bench(1) = "0";  // an orifice bench
    Bench(3) = "100";
    Bench(5) = "1";
    t.PortLeak[0] = "";
    Cell(kFlowTemp) = "80";
    Cell(kTestTemp) = "70";
    EXPECT_NEAR(Flow(), 50 * 0.99251, 1e-12);
    // Metric: a difference of 5 degrees C counts as 9 degrees F.
    prefs.PrefValues[18] = 1;
    Cell(kFlowTemp) = "25";
    Cell(kTestTemp) = "20";
    EXPECT_NEAR(Flow(), 50 * (1 - 0.000749 * 9), 1e-12);
    // Not applied on a non-orifice bench.
    Bench(1) = "1";
    EXPECT_DOUBLE_EQ(Flow(), 50);
}

TEST_F(CalcPointFlowTest, BenchTestCorrectionOnlyOnOrificeBenchesAboveType0) {
    struct Case {
        const char* type;
        const char* corr;
        double factor;
    } cases[] = {{"1", "1.05", 1.05}, {"2", "0.98", 0.98}, {"1", "0", 1}, {"1", "", 1},
                 {"0", "1.05", 1}, {"3", "1.05", 1}, {"7", "1.05", 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.corr);
        Bench(0) = c.type;
        Bench(1) = "0";
        DeriveFlowFlags(t, ctx);
        ctx.CorrFactor = c.corr;
        EXPECT_DOUBLE_EQ(GetCorrFactor(t, ctx), c.factor);
    }
    // And it reaches the flow.
    Bench(0) = "1";
    Bench(6) = "0";
    Cell(kRange) = "3";  // 29 CFM
    t.PortLeak[0] = "";
    corr = "1.1";
    EXPECT_NEAR(Flow(), 14.5 * 1.1, 1e-12);
}

TEST_F(CalcPointFlowTest, OrificeBenchTakesRangeFlowFromOrificeTable) {
    Bench(0) = "1";
    Bench(6) = "1";  // with electronics: side tables
    t.IntExh = 1;
    SetRow(1, {"0.2", "0.1", "4", "28", "50", "70", "70"});
    t.PortLeak[1] = "";
    EXPECT_NEAR(Flow(1), 20.8, 1e-12);  // half of 41.6
    prefs.PrefValues[18] = 1;
    EXPECT_NEAR(Flow(1), 19.6352 / 2, 1e-12);
}

TEST_F(CalcPointFlowTest, LiveReadingWithoutRangeFlowGivesZero) {
    Bench(10) = "999";  // not a range flow: must never be read as one
    LiveReading live = Reading28();
    live.range = 0;
    EXPECT_EQ(Live(live), 0);
    live.range = 0.4;  // rounds to 0
    EXPECT_EQ(Live(live), 0);
    live.range = 8;  // beyond the seven range flows
    EXPECT_EQ(Live(live), 0);

    Bench(0) = "6";
    live = Reading28();
    live.range_flow = 0;
    EXPECT_EQ(Live(live), 0);
    live.range_flow = 300;
    EXPECT_DOUBLE_EQ(Live(live), 150 - 1.5);

    Bench(0) = "1";
    live = Reading28();
    live.range = 0;
    EXPECT_EQ(Live(live), 0);
}

TEST_F(CalcPointFlowTest, RecordedRangeOutsideBenchRangesIsNoData) {
    // Never minus the leakage, never another bench spec read as a range flow.
    Bench(10) = "999";
    Bench(18) = "444";  // exhaust range 1, would be "range 8" of the intake
    Bench(19) = "555";  // exhaust range 2, would be "range 9" of the intake
    t.PortLeak[0] = "1.5";
    for (const char* range : {"0.4", "8", "9"}) {
        Cell(kRange) = range;
        EXPECT_EQ(Flow(), kNoFlowData) << range;
    }
    Bench(0) = "1";  // the orifice bench has nine ranges
    for (const char* range : {"0.4", "10"}) {
        Cell(kRange) = range;
        EXPECT_EQ(Flow(), kNoFlowData) << range;
    }
    Cell(kRange) = "9";
    EXPECT_GT(Flow(), 0);
}

TEST_F(CalcPointFlowTest, BenchType6TakesRangeFlowFromRangeColumn) {
    Bench(0) = "6";
    Cell(kRange) = "300";
    EXPECT_DOUBLE_EQ(Flow(), 150 - 1.5);
}

TEST_F(CalcPointFlowTest, UnsetFlowPressureReferenceBecomes100AndStays) {
    ctx.FlowPresRef = 0;
    ctx.OrificeBench = 0;
    ctx.FlowPresInUnits = 0;
    EXPECT_DOUBLE_EQ(CalcPointFlow(t, prefs, ctx, 1, kRecordedPoint, 0), 48.5);
    EXPECT_DOUBLE_EQ(ctx.FlowPresRef, 100);
    ctx.FlowPresRef = 50;  // a set reference is used as it is
    EXPECT_DOUBLE_EQ(CalcPointFlow(t, prefs, ctx, 1, kRecordedPoint, 0), 100 - 1.5);
    EXPECT_DOUBLE_EQ(ctx.FlowPresRef, 50);
}

TEST_F(CalcPointFlowTest, SetPressureModeConvertsToTheRowsOwnPressure) {
    Opt(14) = "3";
    prefs.PrefValues[21] = 1;
    Cell(kLift) = "10";
    Cell(kTestPres) = "10.4";
    t.PortLeak[0] = "";
    EXPECT_NEAR(Flow(), 50 * std::sqrt(10 / 10.4), 1e-12);
    LiveReading live = Reading28();
    live.set_pres = 10;
    live.test_pres = 10.4;
    EXPECT_NEAR(Live(live), 50 * std::sqrt(10 / 10.4), 1e-12);
    // Without the preference the test option's nominal pressure applies.
    prefs.PrefValues[21] = 0;
    EXPECT_NEAR(Flow(), 50 * std::sqrt(28 / 10.4), 1e-12);
}

// A point without its set test pressure (empty, 0, no number) gives no flow, never one of minus the
// leakage, recorded or live.
TEST_F(CalcPointFlowTest, SetPressureModeWithoutTheRowsSetPressureGivesNoFlow) {
    Opt(14) = "3";
    prefs.PrefValues[21] = 1;
    Cell(kTestPres) = "27.99";
    t.PortLeak[0] = "1.8";
    for (const char* set : {"", "0", "abc", "-5"}) {
        SCOPED_TRACE(set);
        Cell(kLift) = set;
        EXPECT_EQ(Flow(), kNoFlowData);
        LiveReading live = Reading28();
        live.set_pres = Val(set);
        live.test_pres = 27.99;
        EXPECT_EQ(Live(live), kNoFlowData);
    }
    Cell(kLift) = "28";
    EXPECT_GT(Flow(), 0);
}

TEST_F(CalcPointFlowTest, RatedPressureCorrection) {
    prefs.PrefValues[10] = 1;
    Bench(2) = "28";
    t.PortLeak[0] = "";
    // At the rated pressure it changes nothing.
    EXPECT_NEAR(Flow(), 50, 1e-12);

    Cell(kTestPres) = "10";
    const double x = (10.0 - 28.0) / 13.6;
    const double intake = 0.20269 + 0.79731 * std::sqrt(29.92 / (29.92 + x));
    EXPECT_NEAR(Flow(), 50 * intake * std::sqrt(28 / 10.0), 1e-12);

    t.IntExh = 1;
    SetRow(1, {"0.2", "0.1", "2", "10", "50", "70", "70"});
    Bench(19) = "100";
    const double exhaust = 0.34501 + 0.65499 * std::sqrt(29.92 / (29.92 - x));
    EXPECT_NEAR(Flow(1), 50 * exhaust * std::sqrt(28 / 10.0), 1e-12);

    // Metric constants.
    prefs.PrefValues[18] = 1;
    const double xm = (10.0 - 28.0) / 1.36;
    EXPECT_NEAR(Flow(1), 50 * (0.34501 + 0.65499 * std::sqrt(760 / (760 - xm))) * std::sqrt(28 / 10.0), 1e-12);

    // Not on an orifice bench.
    prefs.PrefValues[18] = 0;
    Bench(0) = "7";
    Bench(1) = "0";
    Bench(3) = "100";
    Bench(5) = "1";
    EXPECT_NEAR(Flow(1), 50 * std::sqrt(28 / 10.0), 1e-12);
}

TEST_F(CalcPointFlowTest, RatedPressureTermPastZeroAbsolutePressureIsNoData) {
    prefs.PrefValues[10] = 1;
    Bench(2) = "28";
    Bench(19) = "100";
    t.IntExh = 1;
    SetRow(1, {"0.2", "0.1", "2", "435", "50", "70", "70"});  // 407 inH2O above rated
    EXPECT_EQ(Flow(1), kNoFlowData);
    Cell(kTestPres, 1) = "434.9";  // just below: still a number
    const double value = Flow(1);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(value, 0);
    // The live reading the same way.
    LiveReading live = Reading28();
    live.test_pres = 500;
    EXPECT_EQ(Live(live, 1), kNoFlowData);
}

TEST_F(CalcPointFlowTest, SquareRootBenches) {
    Bench(0) = "9";
    Bench(11) = "100";
    Cell(kRange) = "";  // not used on these benches
    Cell(kReading) = "25";
    Cell(kBaro) = "29.92";
    t.PortLeak[0] = "";
    EXPECT_DOUBLE_EQ(Flow(), 500);
    // Bench type 8 adds the density correction: 1 at 60 F and 29.92 inHg.
    Bench(0) = "8";
    Cell(kTestTemp) = "60";
    EXPECT_NEAR(Flow(), 500, 1e-9);
    Cell(kTestTemp) = "100";
    Cell(kBaro) = "29";
    EXPECT_NEAR(Flow(), 500 * std::sqrt((520.0 / 560.0) * 29 / 29.92), 1e-9);
    // Metric readings are converted to the same air: 15.56 C and 760 mmHg give 1.
    prefs.PrefValues[18] = 1;
    Cell(kTestTemp) = std::to_string((60.0 - 32.0) * 5.0 / 9.0);
    Cell(kBaro) = std::to_string(29.92 * 25.4);
    EXPECT_NEAR(Flow(), 500, 1e-3);
}

TEST_F(CalcPointFlowTest, SquareRootBenchesNoDataCases) {
    Bench(0) = "8";
    Bench(11) = "100";
    Cell(kReading) = "25";
    Cell(kTestTemp) = "60";
    Cell(kBaro) = "29.92";
    EXPECT_GT(Flow(), 0);
    Cell(kReading) = "-4";  // no square root of a negative differential
    EXPECT_EQ(Flow(), kNoFlowData);
    Cell(kReading) = "25";
    Cell(kTestTemp) = "0";
    EXPECT_EQ(Flow(), kNoFlowData);
    Cell(kTestTemp) = "-460";  // no absolute temperature
    EXPECT_EQ(Flow(), kNoFlowData);
    Cell(kTestTemp) = "60";
    Cell(kBaro) = "";
    EXPECT_EQ(Flow(), kNoFlowData);
    Cell(kBaro) = "-5";
    EXPECT_EQ(Flow(), kNoFlowData);

    Bench(0) = "9";
    LiveReading live = Reading28();
    live.flow_reading = -1;
    EXPECT_EQ(Live(live), kNoFlowData);
    live.flow_reading = 4;
    EXPECT_DOUBLE_EQ(Live(live), 200 - 1.5);
}

TEST_F(CalcPointFlowTest, OutOfTableArgumentsGiveNoData) {
    EXPECT_EQ(CalcPointFlow(t, prefs, ctx, 0, kRecordedPoint, 0), kNoFlowData);
    EXPECT_EQ(CalcPointFlow(t, prefs, ctx, 31, kRecordedPoint, 0), kNoFlowData);
    EXPECT_EQ(CalcPointFlow(t, prefs, ctx, 1, kRecordedPoint, 17), kNoFlowData);
    EXPECT_EQ(CalcPointFlow(t, prefs, ctx, 1, kLiveReading, 0, nullptr), kNoFlowData);
}

// The physics, independent of the worked examples: the flow through a restriction grows with the
// square root of the pressure across it, so converting a reading from test pressure P1 to P2
// multiplies it by Sqr(P2 / P1), on every bench kind and with the rated-pressure correction on.
TEST_F(CalcPointFlowTest, FlowScalesWithSquareRootOfTestPressure) {
    struct BenchKind {
        const char* type;
        const char* spec1;
        int rated;
    } benches[] = {{"1", "0", 0}, {"3", "0", 0}, {"3", "0", 1}, {"7", "1", 1}, {"7", "0", 0}, {"8", "0", 0},
                   {"9", "0", 0}};
    const double pairs[][2] = {{16, 25}, {28, 10}, {10, 28}, {25, 49}, {28, 28}};
    for (const auto& b : benches) {
        Bench(0) = b.type;
        Bench(1) = b.spec1;
        Bench(2) = "28";
        Bench(3) = "100";
        Bench(5) = "1";
        Bench(11) = "120";
        prefs.PrefValues[10] = b.rated;
        t.PortLeak[0] = "";
        Cell(kBaro) = "29.1";
        Cell(kTestTemp) = "75";
        for (const auto& pr : pairs) {
            SCOPED_TRACE(std::string("bench ") + b.type + " rated " + std::to_string(b.rated) + " P1 " +
                         std::to_string(pr[0]) + " P2 " + std::to_string(pr[1]));
            Cell(kTestPres) = std::to_string(pr[0]);
            Opt(0) = std::to_string(pr[0]);
            const double at_p1 = Flow();
            Opt(0) = std::to_string(pr[1]);
            const double at_p2 = Flow();
            ASSERT_GT(at_p1, 0);
            EXPECT_NEAR(at_p2 / at_p1, std::sqrt(pr[1] / pr[0]), 1e-12);
        }
    }
}

TEST(DeriveFlowFlags, FromBenchSpecs) {
    struct Case {
        const char* type;
        const char* spec1;
        const char* spec3;
        const char* spec5;
        int linear;
        int orifice;
        int in_units;
        double ref;
    } cases[] = {
        {"0", "0", "50", "0", 0, 1, 0, 100},  {"1", "1", "50", "0", 0, 1, 0, 100},
        {"2", "0", "50", "0", 0, 1, 0, 100},  {"3", "0", "50", "0", 0, 0, 0, 100},
        {"6", "0", "50", "0", 0, 0, 0, 100},  {"7", "0", "50", "0", 0, 1, 1, 50},
        {"7", "1", "50", "1", 0, 0, 0, 50},   {"8", "0", "20", "1", 0, 0, 1, 20},
        {"9", "0", "20", "1", 0, 0, 1, 20},   {"10", "0", "20", "1", 0, 1, 1, 20},
        {"10", "2", "20", "1", 0, 0, 1, 20},  {"1", "0", "50", "0", 1, 1, 1, 12.35},
        {"2", "0", "50", "0", 1, 1, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + " spec1 " + c.spec1 + " linear " + std::to_string(c.linear));
        TestTables t;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = c.type;
        t.Spec(kSecBench, 1) = c.spec1;
        t.Spec(kSecBench, 3) = c.spec3;
        t.Spec(kSecBench, 5) = c.spec5;
        FlowContext ctx;
        ctx.LinearManometer = c.linear;
        ctx.LinearManometerFS = "12.346";
        DeriveFlowFlags(t, ctx);
        EXPECT_EQ(ctx.OrificeBench, c.orifice);
        EXPECT_EQ(ctx.FlowPresInUnits, c.in_units);
        EXPECT_DOUBLE_EQ(ctx.FlowPresRef, c.ref);
    }
}

}  // namespace
}  // namespace corvanta
