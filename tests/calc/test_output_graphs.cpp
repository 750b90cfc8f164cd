// Graph builds of MakeOutput: curves, names and counts, port velocity surveys, engine hand-off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/make_output.h"
#include "calc/test_output_fixtures.h"
#include "calc/title_block.h"

namespace corvanta {
namespace {

using testing::OutputFixture;
using testing::SpecLine;

class TwoCylinderGraph : public ::testing::Test, public OutputFixture {
protected:
    void SetUp() override { testing::FillTwoCylinderTest(test); }

    // Curve c as its (x, y) points 0..count-1.
    std::vector<std::pair<double, double>> Curve(int c, int count = 3) const {
        std::vector<std::pair<double, double>> pts;
        for (int p = 0; p < count; ++p) pts.emplace_back(out.PlotData.Get(p, 2 * c), out.PlotData.Get(p, 2 * c + 1));
        return pts;
    }
    using Points = std::vector<std::pair<double, double>>;
};

TEST_F(TwoCylinderGraph, OneCurvePerPortOfBothSides) {
    const int curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(curves, 4);
    EXPECT_EQ(out.OutCnt, 4);
    EXPECT_EQ(out.ChanNames[0], "Cyl 1 Int CFM");
    EXPECT_EQ(out.ChanNames[1], "Cyl 1 Exh CFM");
    EXPECT_EQ(out.ChanNames[2], "Cyl 2 Int CFM");
    EXPECT_EQ(out.ChanNames[3], "Cyl 2 Exh CFM");
    EXPECT_EQ(out.ChanNames[4], "");
    EXPECT_EQ(Curve(0), (Points{{.1, 40}, {.2, 70}, {.3, 90}}));
    EXPECT_EQ(Curve(3), (Points{{.1, 32}, {.2, 54}, {.3, 58}}));
    EXPECT_FALSE(out.PlotData.Has(3, 0));  // the fourth point is empty
    EXPECT_EQ(out.VelMapGraph, 0);
    EXPECT_EQ(out.CrankGraph, 0);
}

TEST_F(TwoCylinderGraph, LDAxisAndCorrectionOfTheIntakeOnly) {
    graph.GraphXAxis = 1;
    graph.GraphPresInt = "35";
    const int curves = Build(SpecLine("Flow Coef  Intake", {{3, "Coef"}}), 4);
    // Intake ports only: one curve per cylinder.
    EXPECT_EQ(curves, 2);
    EXPECT_EQ(out.OutCnt, 2);
    EXPECT_EQ(out.ChanNames[1], "Cyl 2 Int Coef");
    // x = lift / 2.000; the coefficient is that of the flow corrected to 35, at 35:
    // 40 x Sqr(35 / 28) / (.1 x 3.1416 x 2) / (87.1 x Sqr(3.5)) = .43680.
    EXPECT_DOUBLE_EQ(out.PlotData.Get(0, 0), 0.05);
    EXPECT_NEAR(out.PlotData.Get(0, 1), 0.436799, 1e-6);
    EXPECT_DOUBLE_EQ(out.CorrPresInt, 35);
}

TEST_F(TwoCylinderGraph, ExhaustToIntakePercentHasExhaustCurvesOnly) {
    const int curves = Build(SpecLine("% Exh/Int Flow  Exh & Int", {{8, "%Exh/Int"}}), 4);
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(out.OutCnt, 2);
    // Prefix "Cyl 1 Exh " and the label give 18 characters, cut to 16.
    EXPECT_EQ(out.ChanNames[0], "Cyl 1 Exh %Exh/I");
    EXPECT_EQ(out.ChanNames[1], "Cyl 2 Exh %Exh/I");
    EXPECT_NEAR(out.PlotData.Get(0, 1), 100.0 * 30 / 40, 1e-9);
    EXPECT_NEAR(out.PlotData.Get(2, 3), 100.0 * 58 / 86, 1e-9);
}

TEST_F(TwoCylinderGraph, TumbleCurvesLeaveTheExhaustEmpty) {
    const int curves = Build(SpecLine("Tumble  Int & Exh", {{10, "Tumble"}}), 4);
    // The exhaust ports move the curve base but give no points: curves 0 and 2 are filled, and
    // the count of four expected curves comes down to three.
    EXPECT_EQ(out.OutCnt, 3);
    EXPECT_EQ(curves, 3);
    EXPECT_EQ(out.ChanNames[2], "Cyl 2 Int Tumble");
    EXPECT_EQ(out.ChanNames[1], "");
    EXPECT_FALSE(out.PlotData.Has(0, 2));
    EXPECT_EQ(out.ChanNames[3], "\x01");  // curves 3 and 4 were expected but not filled
    EXPECT_EQ(out.ChanNames[4], "\x01");
}

TEST_F(TwoCylinderGraph, FewerCurvesThanExpectedLowerTheCount) {
    // Only cylinder 1 has data: two of the four expected curves come out.
    for (int port = 2; port < 4; ++port)
        for (int p = 1; p <= 3; ++p) test.Cell(port, p, 7) = "";
    const int curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(out.OutCnt, 2);
    EXPECT_EQ(curves, 2);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(out.ChanNames[c], "\x01") << c;
    EXPECT_EQ(out.ChanNames[5], "");
}

TEST_F(TwoCylinderGraph, AnEmptyGraphCountsNoCurvesWhateverCameBefore) {
    Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    ASSERT_EQ(out.OutCnt, 4);
    for (int port = 0; port < 4; ++port)
        for (int p = 1; p <= 3; ++p) test.Cell(port, p, 7) = "";
    const int curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(out.OutCnt, 0);
    EXPECT_EQ(curves, 0);
    EXPECT_FALSE(out.PlotData.Has(0, 0));
}

TEST_F(TwoCylinderGraph, AverageAndSingleCylinder) {
    graph.GraphCylSel = 1;
    int curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(curves, 2);
    EXPECT_EQ(out.ChanNames[0], "Avg Int CFM");
    EXPECT_EQ(out.ChanNames[1], "Avg Exh CFM");
    EXPECT_DOUBLE_EQ(out.PlotData.Get(1, 1), 72);  // (70 + 74) / 2

    graph.GraphCylSel = 3;  // the second cylinder
    curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(curves, 2);
    EXPECT_EQ(out.ChanNames[0], "Cyl 2 Int CFM");
    EXPECT_DOUBLE_EQ(out.PlotData.Get(2, 3), 58);

    graph.GraphCylSel = 4;  // a third cylinder the test does not have
    curves = Build(SpecLine("Corr CFM  Int & Exh", {{0, "CFM"}}), 4);
    EXPECT_EQ(curves, 0);
    EXPECT_EQ(out.ChanNames[0], "");
    EXPECT_TRUE(out.PlotData.Has(1, 1));
    EXPECT_DOUBLE_EQ(out.PlotData.Get(1, 1), 0);
}

TEST_F(TwoCylinderGraph, MassFlowAtStandardConditions) {
    Build(SpecLine("Lb/Min at STP  Int & Exh", {{15, "Lb/Min"}}), 4);
    EXPECT_NEAR(out.PlotData.Get(0, 1), 40 * 1.325 * 29.92 / 520, 1e-9);
    Build(SpecLine("Gm/Sec at Test  Int & Exh", {{16, "Gm/Sec"}}), 4);
    // Test conditions: barometer 29, exhaust 110 degF.
    EXPECT_NEAR(out.PlotData.Get(0, 3), 30 * 1.325 * 29 / 570 / 60 * 453.6, 1e-9);
}

TEST_F(TwoCylinderGraph, IntakePortVelocityMap) {
    const int curves = Build(SpecLine("Intake Vel (port map)", std::vector<std::pair<int, std::string>>(9, {17, "Loc"})), 4);
    EXPECT_EQ(curves, 4);  // the port count
    ASSERT_EQ(out.OutCnt, 4);
    EXPECT_EQ(out.ChanNames[0], "Int #1 .200\" Lift");
    EXPECT_EQ(out.ChanNames[1], "Int #1 .300\" Lift");
    EXPECT_EQ(out.ChanNames[2], "Int #2 .200\" Lift");
    EXPECT_EQ(out.ChanNames[3], "Int #2 .300\" Lift");
    for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(out.PlotData.Get(k, 0), 120 + k) << k;
    EXPECT_DOUBLE_EQ(out.PlotData.Get(9, 0), 0);
    EXPECT_DOUBLE_EQ(out.PlotData.Get(5, 3), 335);
    EXPECT_DOUBLE_EQ(out.VelMapMax, 339);
    EXPECT_DOUBLE_EQ(out.VelMapMin, 0);
    EXPECT_EQ(out.VelMapGraph, 1);
}

TEST_F(TwoCylinderGraph, ExhaustMapAndProbePressures) {
    test.Spec(kSecTestOptions, 19) = "2";  // readings are probe pressures
    test.Spec(kSecTestOptions, 18) = "1";  // one survey lift
    Build(SpecLine("Exhaust Vel (port map)", std::vector<std::pair<int, std::string>>(9, {17, "Loc"})), 4);
    ASSERT_EQ(out.OutCnt, 2);
    EXPECT_EQ(out.ChanNames[0], "Exh #1 .200\" Lift");
    EXPECT_EQ(out.ChanNames[1], "Exh #2 .200\" Lift");
    // Plain form of the velocity at standard air: 41.5375 x Sqr(2.54 x pressure).
    EXPECT_NEAR(out.PlotData.Get(1, 0), 41.5375 * std::sqrt(2.54 * 221), 1e-9);
    EXPECT_EQ(test.Cell(1, 2, 21), "221");  // the recorded reading stays
}

TEST_F(TwoCylinderGraph, SingleProbeCurveOnAOneProbeTest) {
    test.Spec(kSecTestOptions, 18) = "3";
    for (int p = 1; p <= 3; ++p) test.Cell(0, p, 21) = std::to_string(50 * p);
    const int curves = Build(SpecLine("Intake Vel (port map)", std::vector<std::pair<int, std::string>>(9, {17, "Loc"})), 4);
    EXPECT_EQ(curves, 2);
    EXPECT_EQ(out.ChanNames[0], "Cyl 1 Int Vel #1");
    EXPECT_DOUBLE_EQ(out.PlotData.Get(0, 1), 50);
    EXPECT_DOUBLE_EQ(out.PlotData.Get(2, 1), 150);
    EXPECT_EQ(out.VelMapGraph, 0);
}

TEST_F(TwoCylinderGraph, CrankAngleGraphWithoutTheEstimateShowsNothing) {
    prompt.ExpectMessage("Engine Performance Report not possible.  Check input specs.", "", Buttons::OK, Answer::OK);
    Build(SpecLine("Eff Area +Curtain Int & Exh", {{3, "Int Eff"}, {0, "Exh Eff"}}), 4);
    EXPECT_EQ(out.OutCnt, -1);
    EXPECT_EQ(out.CrankGraph, 1);
}

TEST_F(TwoCylinderGraph, TooManyChannelsShowTheErrorBoxOnce) {
    std::vector<std::pair<int, std::string>> channels(16, {0, "CFM"});
    prompt.ExpectMessage("Error in Sub MakeOutput  Err= 9    Erl= 0", "", Buttons::OK, Answer::OK);
    Build(SpecLine("Corr CFM  Int & Exh", channels), 4);
    // 15 channels x 4 ports: the curves past the 32nd are not stored; the build completes.
    EXPECT_EQ(out.OutCnt, 32);
    EXPECT_EQ(out.ChanNames[31], "Cyl 2 Int CFM");
}

TEST(MultiTestGraph, EachTestLoadedIntoItsOwnTables) {
    OutputFixture f;
    testing::FillOneCylinderTest(f.test);
    f.graph.GraphPresMode = 1;
    const std::string current_title = f.test.Spec(kSecTestOptions, 0);
    auto load = [](const std::string& path, TestTables& into) {
        if (path == "missing") return false;
        testing::FillTwoCylinderTest(into);
        if (path == "second") into.Spec(kSecTestOptions, 0) = "25";
        return true;
    };
    OutputEnv env = f.Env();
    const auto results =
        MakeGraphOutputs(env, f.out, {"first", "missing", "second"}, load, SpecLine("Corr CFM  Intake", {{0, "CFM"}}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].loaded);
    EXPECT_FALSE(results[1].loaded);
    EXPECT_EQ(results[0].OutCnt, 2);
    EXPECT_EQ(results[0].ChanNames[1], "Cyl 2 Int CFM");
    // As tested: every test is shown at the first test's pressure (28); the second one was tested
    // at 25, and its flows (already converted to 25) are scaled by Sqr(28 / 25).
    EXPECT_DOUBLE_EQ(results[2].CorrPresInt, 28);
    EXPECT_NEAR(results[2].PlotData.Get(0, 1), 40 * std::sqrt(28.0 / 25), 1e-9);
    EXPECT_EQ(results[2].TitleBlock[2], "Tested at\r25\"\r28\"");
    // The settings and the current test are as they were.
    EXPECT_EQ(f.graph.GraphPresMode, 1);
    EXPECT_EQ(f.test.Spec(kSecTestOptions, 0), current_title);
    EXPECT_EQ(f.test.NumPoints, 3);
}

}  // namespace
}  // namespace corvanta
