// The engine model inputs: the speed grid around the flow estimate, the header sizing, the idle
// vacuum limits, and the effective intake closing per speed (the walk from mid-lift that starts at
// the area of the step before mid).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_inputs.h"

namespace corvanta {
namespace {

TEST(EngineInputs, RpmCenterFromPistonSpeedAndPumpUp) {
    struct Case {
        double estimate, stroke, pump_up, center;
    };
    for (const Case& c : {Case{10000, 3.48, 1000000, 5500 / 0.58}, Case{3000, 3.48, 1000000, 2200 / 0.58},
                          Case{5000, 3.48, 1000000, 5000}, Case{9000, 3.0, 6500, 7000},
                          Case{9000, 3.0, 1000000, 9000}}) {
        EXPECT_NEAR(RpmCenterFor(c.estimate, c.stroke, c.pump_up), c.center, 1e-9) << c.estimate << " " << c.stroke;
    }
}

TEST(EngineInputs, GridStepsAndSpeeds) {
    struct StepCase {
        double center, step;
    };
    for (const StepCase& c : {StepCase{2999, 300}, StepCase{3000, 400}, StepCase{4999, 400}, StepCase{5000, 500},
                              StepCase{6999, 500}, StepCase{7000, 700}, StepCase{9000, 1000}, StepCase{14000, 1500},
                              StepCase{19000, 2000}, StepCase{25000, 2500}})
        EXPECT_EQ(RpmStepFor(c.center), c.step) << c.center;

    double start = 0;
    const RpmGridArray grid6000 = RpmGridFor(6000, 500, &start);
    EXPECT_EQ(start, 2000);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(grid6000[static_cast<size_t>(i)], 2000 + 500 * i);

    const RpmGridArray grid3100 = RpmGridFor(3100, 400, &start);
    EXPECT_EQ(start, 500);
    EXPECT_EQ(grid3100[0], 750);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(grid3100[static_cast<size_t>(i)], 500 + 400 * i);
    EXPECT_EQ(grid3100[9], 4100);
}

TEST(EngineInputs, HeaderDiameterAndLength) {
    EXPECT_DOUBLE_EQ(ExhRunnerDiaFor(1.5), 1.625);
    EXPECT_DOUBLE_EQ(ExhRunnerDiaFor(1.527), 1.75);  // an eighth is added even on a whole eighth
    EXPECT_DOUBLE_EQ(ExhRunnerLengthFor(15), 22);
    EXPECT_DOUBLE_EQ(ExhRunnerLengthFor(30), 30);
}

// Driver values of a small-block V8 and a pass whose intake runs from 400 to 800 at full lift up
// to mid (600) and closed after it.
struct ModelCase {
    EngineDriverValues d;
    CrankPassResults pass;
    LiftCurve curve{};
    FlowTable flow{{0, 0}, {0.5, 200}};

    ModelCase() {
        d.Stroke = 3.48;
        d.PistonArea = 12.566;
        d.CompressionRatio = 9.5;
        d.NumCyl = 8;
        d.CylDisp = 43.73;
        d.ClearanceVol = 43.73 / 8.5;
        d.EngineDisp = 8 * 43.73;
        d.RodRatio = 5.7 / 1.74;
        d.PistonTravelPerRev = 0.58;
        d.HydraulicLifters = 1;
        d.IntOpen = 4;
        d.IntClose = 40;
        d.ExhOpen = 49;
        d.ExhClose = 1;
        d.IntLobeLift = 0.31;
        d.ExhLobeLift = 0.32;
        d.IntRockerRatio = d.ExhRockerRatio = 1.5;
        d.IntLash = 0.006;
        d.IntValveCount = 1;
        d.IntValveDia = 2.02;
        d.IntValveArea = 0.7854 * (2.02 * 2.02 - 0.343 * 0.343);
        d.ExhValveArea = 0.7854 * (1.6 * 1.6 - 0.343 * 0.343);
        d.IntPortArea = 2.06;
        d.IntPortLength = 5.4;
        d.IntAreaFactor = 1 / (87.1 * std::sqrt(2.8));
        pass.IntCloseAngle = 62;
        pass.IntEffClose = 40;
        pass.IntDur003 = 250;
        pass.IntFlowCoef = 0.31;
        pass.PeakFlowCoef = 0.6;
        pass.IntAreaSum = 60;
        pass.IntAreaSumAtBDC = 50;
        pass.OverlapFlowArea = 12.4;
        pass.ExhIntFlowRatio = 0.78;
        pass.IntFirstPos = 400;
        pass.LastPassPos = 800;
        pass.LastIntArea = 0;
        for (int k = 1; k <= 50; ++k) curve[static_cast<size_t>(k)] = 0.5;
    }
};

TEST(EngineInputs, ClosingWalkStartsFromTheAreaBeforeMid) {
    ModelCase m;
    auto setup = EngineModelInputs(m.d, m.pass, m.curve, m.flow);
    ASSERT_TRUE(setup) << setup.error().text;
    const EngineCycleInputs& c = setup.value().cycle;
    // The area drops at p = 600 from full flow to the flow at .0001 in; every threshold is
    // crossed there, interpolated from the area at 596 (not from the pass's last area, 0).
    const double Ap = m.d.IntAreaFactor * 200;
    const double A = m.d.IntAreaFactor * 200 * 0.0001 / 0.5;
    for (size_t j = 0; j < 10; ++j) {
        const double L = c.OverlapLossByRpm[j];
        ASSERT_GT(L, A);
        ASSERT_LT(L, Ap);
        EXPECT_NEAR(c.CloseAngleByRpm[j], 596 + 4 * (Ap - L) / (Ap - A) - 540, 1e-9) << j;
    }
}

TEST(EngineInputs, SpeedNeverCrossedClosesAt20) {
    ModelCase m;
    m.flow = {{0, 600}, {0.5, 700}};  // never below any speed's threshold
    auto setup = EngineModelInputs(m.d, m.pass, m.curve, m.flow);
    ASSERT_TRUE(setup);
    for (double angle : setup.value().cycle.CloseAngleByRpm) EXPECT_EQ(angle, 20);
}

TEST(EngineInputs, HydraulicLiftersCapTheCentreAndIdleVacuumStaysInItsRange) {
    ModelCase m;
    m.pass.IntFlowCoef = 0.9;  // a flow estimate far above the pump-up speed
    m.pass.OverlapFlowArea = 400;
    auto big = EngineModelInputs(m.d, m.pass, m.curve, m.flow);
    ASSERT_TRUE(big);
    EXPECT_LE(big.value().RpmCenter, 7000);
    EXPECT_EQ(big.value().cycle.PumpUpRpm, 6500);
    EXPECT_EQ(big.value().IdleVacuum, 3);

    m.pass.OverlapFlowArea = 0;
    m.d.CompressionRatio = 20;
    m.d.ClearanceVol = m.d.CylDisp / 19;
    auto tiny = EngineModelInputs(m.d, m.pass, m.curve, m.flow);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny.value().IdleVacuum, 25);
    EXPECT_LE(tiny.value().cycle.ScavengeFactor, 1);
    EXPECT_GT(tiny.value().CrankingPressure, 100);
}

TEST(EngineInputs, ZeroDivisorsAreErrors) {
    struct Case {
        const char* what;
        void (*spoil)(ModelCase&);
    };
    for (const Case& c : {Case{"closing angle 0", [](ModelCase& m) { m.pass.IntCloseAngle = 0; }},
                          Case{"duration 0", [](ModelCase& m) { m.pass.IntDur003 = 0; }},
                          Case{"compression ratio 1", [](ModelCase& m) { m.d.ClearanceVol = 0; }},
                          Case{"valve diameter 0", [](ModelCase& m) { m.d.IntValveDia = 0; }}}) {
        ModelCase m;
        c.spoil(m);
        auto setup = EngineModelInputs(m.d, m.pass, m.curve, m.flow);
        EXPECT_FALSE(setup) << c.what;
    }
}

}  // namespace
}  // namespace corvanta
