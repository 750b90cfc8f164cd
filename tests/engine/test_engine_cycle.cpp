// The engine cycle model: the speed grid and its interpolation fractions, the pump-up factor, the
// ram and Mach factors at their switching points, the iteration's pass count, the peaks, the
// independent reference results, and every input divisor at zero as an error.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_cycle.h"
#include "engine/engine_reference.h"

namespace corvanta {
namespace {

// Builds the cycle inputs from one reference case. Lookups go through at(), so a missing key or a
// short list throws and fails the test instead of running the model on a default value.
EngineCycleInputs FromReference(const testing::CycleReference& c) {
    EngineCycleInputs in;
    auto one = [&](const char* key) { return c.inputs.at(key).at(0); };
    // Copies exactly as many values as the grid holds. A shorter list throws at v.at(i), and
    // values past the grid's size are ignored.
    auto grid = [&](const char* key) {
        RpmGridArray g{};
        const auto& v = c.inputs.at(key);
        for (size_t i = 0; i < g.size(); ++i) g[i] = v.at(i);
        return g;
    };
    in.RpmGrid = grid("RpmGrid");
    in.CloseAngleByRpm = grid("CloseAngleByRpm");
    in.OverlapLossByRpm = grid("OverlapLossByRpm");
    in.Stroke = one("Stroke");
    in.PistonArea = one("PistonArea");
    in.CylDisp = one("CylDisp");
    in.CompressionRatio = one("CompressionRatio");
    in.NumCyl = one("NumCyl");
    in.IntFlowCoef = one("IntFlowCoef");
    in.IntValveArea = one("IntValveArea");
    in.IntCloseAngle = one("IntCloseAngle");
    // The position fields are 16-bit integers. The cast drops a fraction and does not check the
    // range, so the reference must hold whole numbers that fit.
    in.IntClose = static_cast<int16_t>(one("IntClose"));
    in.IntPortEquivDia = one("IntPortEquivDia");
    in.IntRockerRatio = one("IntRockerRatio");
    in.ExhRockerRatio = one("ExhRockerRatio");
    in.ExhIntFlowRatio = one("ExhIntFlowRatio");
    in.MachIdxLow = one("MachIdxLow");
    in.MachIdxMid = one("MachIdxMid");
    in.MachIdxHigh = one("MachIdxHigh");
    in.PortVelPeak = one("PortVelPeak");
    in.TunedRpm = one("TunedRpm");
    in.RamGain = one("RamGain");
    in.FlowLimitRpm = one("FlowLimitRpm");
    in.OverlapFlowArea = one("OverlapFlowArea");
    in.IntSeatOpen = static_cast<int16_t>(one("IntSeatOpen"));
    in.IntSeatClose = static_cast<int16_t>(one("IntSeatClose"));
    in.ExhSeatClose = static_cast<int16_t>(one("ExhSeatClose"));
    in.ExhOpenPos = static_cast<int16_t>(one("ExhOpenPos"));
    in.ExhVelFactor = one("ExhVelFactor");
    in.ExhPulseTime = one("ExhPulseTime");
    in.WaveTimePerInch = one("WaveTimePerInch");
    in.ExhRunnerLength = one("ExhRunnerLength");
    in.ScavengeFactor = one("ScavengeFactor");
    in.PeakFlowCoef = one("PeakFlowCoef");
    in.PumpUpRpm = one("PumpUpRpm");
    return in;
}

// The table is loaded on the first call and then shared by all tests until the program ends, so
// references into it stay valid. Tests change their own copies of the inputs, never the table.
const testing::EngineReference& Reference() {
    static const testing::EngineReference ref = testing::LoadEngineReference();
    return ref;
}

// A small-block V8 with a hydraulic cam (the reference's first case).
EngineCycleInputs SmallBlock() { return FromReference(Reference().cycles.at(0)); }

// Fills ten evenly spaced values, for speeds and also for angles: Grid(2000, 400) ends at 5600.
// Multiplying by the index, rather than adding the step repeatedly, keeps rounding errors from
// piling up.
RpmGridArray Grid(double start, double step) {
    RpmGridArray g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = start + step * static_cast<double>(i);
    return g;
}

// Runs the model for tests that expect success. A failure is recorded without stopping the test,
// because ASSERT needs a void function, and the result is then empty. Callers that index Speeds
// must check its size first, and a loop over it simply does nothing.
EngineCycleOutputs Sweep(const EngineCycleInputs& in) {
    const auto r = RunEngineCycle(in);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
    return r.ok() ? r.value() : EngineCycleOutputs{};
}

TEST(RunEngineCycle, MatchesTheReferenceImplementation) {
    // With no cases the loop below would pass without comparing anything.
    ASSERT_FALSE(Reference().cycles.empty());
    for (const auto& c : Reference().cycles) {
        const EngineCycleOutputs out = Sweep(FromReference(c));
        EXPECT_TRUE(testing::Near7(out.PeakTorque, c.outputs.at("PeakTorque"))) << c.name;
        // Peak speeds are picked from the evaluated speeds, so they must match exactly, while
        // calculated torque, power and VE get the tolerance of Near7.
        EXPECT_EQ(out.TorquePeakRpm, c.outputs.at("TorquePeakRpm")) << c.name;
        EXPECT_TRUE(testing::Near7(out.TorquePeakVE, c.outputs.at("TorquePeakVE"))) << c.name;
        EXPECT_TRUE(testing::Near7(out.PeakPower, c.outputs.at("PeakPower"))) << c.name;
        EXPECT_EQ(out.PowerPeakRpm, c.outputs.at("PowerPeakRpm")) << c.name;
        EXPECT_TRUE(testing::Near7(out.PowerPeakVE, c.outputs.at("PowerPeakVE"))) << c.name;
        // This has to stop the test on a mismatch, since the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(out.Speeds.size(), c.speeds.size()) << c.name;
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            EXPECT_EQ(out.Speeds[i].N, c.speeds[i].N) << c.name;
            // The exact pass count pins down when the iteration stops, which a comparison of the
            // final values within a tolerance could miss.
            EXPECT_EQ(out.Speeds[i].passes, c.speeds[i].passes) << c.name << " " << c.speeds[i].N;
            EXPECT_TRUE(testing::Near7(out.Speeds[i].Torque, c.speeds[i].torque)) << c.name << " " << c.speeds[i].N;
            EXPECT_TRUE(testing::Near7(out.Speeds[i].Power, c.speeds[i].power)) << c.name << " " << c.speeds[i].N;
            EXPECT_TRUE(testing::Near7(out.Speeds[i].VE, c.speeds[i].ve)) << c.name << " " << c.speeds[i].N;
        }
    }
}

TEST(RunEngineCycle, GridStepsAndInterpolationFractions) {
    // Steps of the first interval: 400 -> 4 per interval, 500 -> 6 (5.5 rounds to even), 300 -> 4.
    struct Case {
        double step;
        // The counts fit step / 100 + .5 with ties going to even: 4.5 gives 4, 5.5 gives 6 and 3.5
        // gives 4. This is not the number of speeds evaluated: a step of 500 yields five speeds,
        // at fractions 0 to 4/6.
        int n;
    } cases[] = {{400, 4}, {500, 6}, {300, 4}};
    for (const Case& c : cases) {
        EngineCycleInputs in = SmallBlock();
        in.RpmGrid = Grid(2000, c.step);
        // Neighbouring grid angles lie 12 apart, so the second speed should show 43, 42 and 43 for
        // n = 4, 6 and 4.
        in.CloseAngleByRpm = Grid(40, 12);
        const EngineCycleOutputs out = Sweep(in);
        // Every interval evaluates its first speed and then every 100 rpm below the next one.
        std::vector<double> expected_speeds;
        // Ten grid speeds make nine intervals. The first half of the condition below admits an
        // interval's own start however narrow it is. The - 1 leaves the next grid speed to the
        // next interval, so 2400 is not listed twice: 2400 < 2399 is false.
        for (int i = 0; i <= 8; ++i)
            for (double N = in.RpmGrid[i]; N == in.RpmGrid[i] || N < in.RpmGrid[i + 1] - 1; N += 100)
                expected_speeds.push_back(N);
        ASSERT_EQ(out.Speeds.size(), expected_speeds.size()) << c.step;
        for (size_t i = 0; i < out.Speeds.size(); ++i) EXPECT_EQ(out.Speeds[i].N, expected_speeds[i]) << c.step;
        // The second speed of an interval is one n-th of the way to the next grid angle.
        EXPECT_FLOAT_EQ(static_cast<float>(out.Speeds[1].theta), static_cast<float>(40 + 12.0 / c.n)) << c.step;
    }
}

TEST(RunEngineCycle, Grid2000To2400EvaluatesTo2300AndNeverTheLastGridSpeed) {
    EngineCycleInputs in = SmallBlock();
    in.RpmGrid = Grid(2000, 400);
    const EngineCycleOutputs out = Sweep(in);
    // Guards the fixed indexes below and the call to back(), which is undefined on an empty
    // vector.
    ASSERT_GE(out.Speeds.size(), 5u);
    EXPECT_EQ(out.Speeds[0].N, 2000);
    EXPECT_EQ(out.Speeds[3].N, 2300);
    EXPECT_EQ(out.Speeds[4].N, 2400);
    // The last grid speed, 5600, only closes the ninth interval, so the sweep ends 100 rpm below
    // it. Nine intervals of four speeds make the 36.
    EXPECT_EQ(out.Speeds.back().N, 5500);
    EXPECT_EQ(out.Speeds.size(), 36u);
}

TEST(RunEngineCycle, NarrowFirstIntervalSetsTheFractions) {
    // Grid 750, 900, 1300, ...: n = 2 from the first interval serves all, so 900..1200 use the
    // fractions 0, .5, 1 and 1.5 (past the next grid angle).
    EngineCycleInputs in = SmallBlock();
    in.RpmGrid = {750, 900, 1300, 1700, 2100, 2500, 2900, 3300, 3700, 4100};
    in.CloseAngleByRpm = {30, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    in.OverlapLossByRpm = {0, 1, 3, 5, 7, 9, 11, 13, 15, 17};
    const EngineCycleOutputs out = Sweep(in);
    ASSERT_GE(out.Speeds.size(), 6u);
    EXPECT_EQ(out.Speeds[0].N, 750);
    // 850 is still below 900 - 1, but 950 is not, so the first interval yields just two speeds and
    // the second starts at index 2.
    EXPECT_EQ(out.Speeds[1].N, 850);
    const double fractions[] = {0, 0.5, 1, 1.5};
    for (int k = 0; k < 4; ++k) {
        const CycleSpeedPoint& sp = out.Speeds[static_cast<size_t>(2 + k)];
        EXPECT_EQ(sp.N, 900 + 100 * k);
        // At 1200 rpm the angle is 40 + 1.5 x 20 = 70, beyond the next grid angle of 60. The
        // fraction is not capped at 1, and the overlap loss follows the same rule: 1 + 1.5 x 2 =
        // 4.
        EXPECT_FLOAT_EQ(static_cast<float>(sp.theta), static_cast<float>(40 + fractions[k] * 20));
        EXPECT_FLOAT_EQ(static_cast<float>(sp.Lov), static_cast<float>(1 + fractions[k] * 2));
    }
}

TEST(RunEngineCycle, PumpUpOfHydraulicLifters) {
    EngineCycleInputs in = SmallBlock();
    in.RpmGrid = Grid(5000, 700);  // 5000 .. 11300, every 100 rpm below 10600
    in.PumpUpRpm = 6500;
    const EngineCycleOutputs out = Sweep(in);
    for (const CycleSpeedPoint& sp : out.Speeds) {
        if (sp.N <= 6500) { EXPECT_EQ(sp.kp, 1) << sp.N; }
        // The three checks fit 1 - ((N - 6500) / 3500)^2 with a floor of .7: 700 rpm over gives 1
        // - .2^2 = .96, and the floor is reached about 1917 rpm over, just below 8418.
        if (sp.N == 7200) { EXPECT_NEAR(sp.kp, 0.96, 1e-12); }
        if (sp.N >= 8418) { EXPECT_EQ(sp.kp, 0.7) << sp.N; }
    }
    in.PumpUpRpm = 1000000;
    // A pump-up speed above the whole grid leaves the factor at exactly 1. The loop may read
    // Speeds straight from the returned temporary because binding to a data member keeps the whole
    // object alive. A getter returning a reference would not do that.
    for (const CycleSpeedPoint& sp : Sweep(in).Speeds) EXPECT_EQ(sp.kp, 1) << sp.N;
}

TEST(RunEngineCycle, EverySpeedNeedsAtMostTwoPasses) {
    for (const auto& c : Reference().cycles)
        for (const CycleSpeedPoint& sp : Sweep(FromReference(c)).Speeds) {
            EXPECT_GE(sp.passes, 1);
            EXPECT_LE(sp.passes, 2) << c.name << " " << sp.N;
        }
}

TEST(RunEngineCycle, RockerRatioAboveTwoCountsAsTwo) {
    EngineCycleInputs a = SmallBlock();
    a.IntRockerRatio = a.ExhRockerRatio = 2.0;
    EngineCycleInputs b = a;
    b.IntRockerRatio = b.ExhRockerRatio = 2.5;
    const EngineCycleOutputs ra = Sweep(a), rb = Sweep(b);
    // Exact equality is right here: if both ratios are cut to 2 before use, the two runs do
    // identical arithmetic.
    EXPECT_EQ(ra.PeakTorque, rb.PeakTorque);
    EXPECT_EQ(ra.PeakPower, rb.PeakPower);
    // The counter-check: a ratio below the limit must change the result, otherwise the equalities
    // above would also hold for a model that ignored the ratios.
    EngineCycleInputs c = a;
    c.IntRockerRatio = c.ExhRockerRatio = 1.9;
    EXPECT_NE(Sweep(c).PeakPower, ra.PeakPower);
}

TEST(RunEngineCycle, VelocityRamFactorAtItsSwitchingPoints) {
    // Piston area 10 and a port of area 1: v = N x stroke / 360 x 10. The ram peak velocity is set
    // to the velocity at 2500 rpm, so 2500 gives exactly 2 and speeds past 1.65 x that give .7.
    EngineCycleInputs in = SmallBlock();
    in.Stroke = 3;
    in.PistonArea = 10;
    // Makes the port area .7854 x d^2 equal to 1, so the velocity is the piston speed times the
    // piston area: 2500 x 3 / 360 x 10 = 208.3.
    in.IntPortEquivDia = std::sqrt(1 / 0.7854);
    in.RpmGrid = Grid(2500, 400);
    // The exact check for 2 at 2500 rpm needs this to round to the same double as the model's own
    // velocity, so keep the order of the operations.
    const double v2500 = (2500.0 * in.Stroke * 2 / 12 / 60) * in.PistonArea /
                         (0.7854 * in.IntPortEquivDia * in.IntPortEquivDia);
    in.PortVelPeak = v2500;
    const EngineCycleOutputs out = Sweep(in);
    for (const CycleSpeedPoint& sp : out.Speeds) {
        if (sp.N == 2500) { EXPECT_EQ(sp.r1, 2); }
        // The limit is 4125 rpm. The speeds on either side are 4100, at 1.64 times the peak
        // velocity, and 4200, and the + 1 keeps rounding at the limit out of the test.
        if (sp.N > 2500 * 1.65 + 1) { EXPECT_EQ(sp.r1, 0.7) << sp.N; }
        if (sp.N == 4100) { EXPECT_NE(sp.r1, 0.7); }
    }
    // At or below 125 ft/s: r1 / 2 + (v / 125)^6.
    in.PortVelPeak = 1000;
    in.RpmGrid = Grid(1000, 400);  // v = 1000 x 3 / 360 x 10 = 83.3 at 1000 rpm
    // Copies the point, because the returned outputs are gone after this statement.
    const CycleSpeedPoint first = Sweep(in).Speeds.at(0);
    const double v = 1000.0 * 3 / 360 * 10;
    // The full factor is 2 x h^2, so half of it is h^2. Here that is about .017, plus (83.3 /
    // 125)^6 = .088, or .105 in all. Keep 3.1416: a more exact pi would shift the result by far
    // more than the 1e-12 allowed.
    const double h = std::cos(0.5 * (1 - v / 1000) * 3.1416);
    EXPECT_NEAR(first.r1, h * h + std::pow(v / 125, 6), 1e-12);
}

TEST(RunEngineCycle, SpeedRamFactorOutsideItsRange) {
    EngineCycleInputs in = SmallBlock();
    in.RpmGrid = Grid(2500, 400);
    in.TunedRpm = 2000;  // above 3880 rpm the factor is -1
    for (const CycleSpeedPoint& sp : Sweep(in).Speeds)
        if (sp.N > 1.94 * 2000) { EXPECT_EQ(sp.r2, -1) << sp.N; }
    in.TunedRpm = 10000;  // below 3500 rpm it is 0
    for (const CycleSpeedPoint& sp : Sweep(in).Speeds) {
        if (sp.N < 3500) { EXPECT_EQ(sp.r2, 0) << sp.N; }
        // The lower limit is .35 x 10000 = 3500. That speed is evaluated too, but neither
        // condition covers it, so the test leaves its value open.
        if (sp.N > 3500) { EXPECT_NE(sp.r2, 0) << sp.N; }
    }
}

TEST(RunEngineCycle, MachFactorIsOneBelowMachPointFour) {
    EngineCycleInputs in = SmallBlock();
    in.IntFlowCoef = 5;  // a huge flow capacity keeps the Mach index far below .4
    for (const CycleSpeedPoint& sp : Sweep(in).Speeds) EXPECT_EQ(sp.M, 1) << sp.N;
    // The reference engine runs into Mach indexes above .4 at its top speeds.
    bool above = false;
    // Without one speed that differs from 1, the loop above would also pass for a factor that
    // never changes.
    for (const CycleSpeedPoint& sp : Sweep(SmallBlock()).Speeds) above = above || sp.M != 1;
    EXPECT_TRUE(above);
}

TEST(RunEngineCycle, PeaksAreTheFirstSpeedOfTheHighestValue) {
    const EngineCycleOutputs out = Sweep(SmallBlock());
    double best_tq = 0, best_hp = 0, tq_rpm = 0, hp_rpm = 0;
    for (const CycleSpeedPoint& sp : out.Speeds) {
        // The strict comparison keeps the earlier speed when two values are equal, and the comma
        // makes both assignments part of the if.
        if (best_tq < sp.Torque) best_tq = sp.Torque, tq_rpm = sp.N;
        if (best_hp < sp.Power) best_hp = sp.Power, hp_rpm = sp.N;
    }
    EXPECT_EQ(out.PeakTorque, best_tq);
    EXPECT_EQ(out.TorquePeakRpm, tq_rpm);
    EXPECT_EQ(out.PeakPower, best_hp);
    EXPECT_EQ(out.PowerPeakRpm, hp_rpm);
    // Power grows with torque times speed, so its peak cannot come before the torque peak. For
    // this engine it must come strictly later.
    EXPECT_LT(out.TorquePeakRpm, out.PowerPeakRpm);
}

TEST(RunEngineCycle, NoPositiveTorqueLeavesThePeaksAtZero) {
    EngineCycleInputs in = SmallBlock();
    in.ExhOpenPos = 0;  // no blow-down time: the combustion factor turns negative
    const EngineCycleOutputs out = Sweep(in);
    // A failed sweep returns no speeds and could leave the peaks at zero as well, so the checks
    // below mean something only when speeds were evaluated.
    ASSERT_FALSE(out.Speeds.empty());
    // A peak starts at zero and is replaced only by a larger value, so torque that is zero or
    // negative at every speed never sets one.
    for (const CycleSpeedPoint& sp : out.Speeds) ASSERT_LE(sp.Torque, 0) << sp.N;
    EXPECT_EQ(out.PeakTorque, 0);
    EXPECT_EQ(out.TorquePeakRpm, 0);
    EXPECT_EQ(out.TorquePeakVE, 0);
    EXPECT_EQ(out.PeakPower, 0);
    EXPECT_EQ(out.PowerPeakRpm, 0);
    EXPECT_EQ(out.PowerPeakVE, 0);
}

TEST(RunEngineCycle, EachDivisorAtZeroIsAnError) {
    struct Case {
        const char* what;
        // A lambda converts to this plain function pointer only while it captures nothing, so each
        // change has to work through its parameter alone.
        void (*change)(EngineCycleInputs&);
        const char* text;
    } cases[] = {
        {"equal first grid speeds", [](EngineCycleInputs& in) { in.RpmGrid[1] = in.RpmGrid[0]; }, kDivisionByZero},
        {"stroke", [](EngineCycleInputs& in) { in.Stroke = 0; }, kDivisionByZero},
        {"piston area", [](EngineCycleInputs& in) { in.PistonArea = 0; }, kDivisionByZero},
        {"intake flow coefficient", [](EngineCycleInputs& in) { in.IntFlowCoef = 0; }, kDivisionByZero},
        {"intake valve area", [](EngineCycleInputs& in) { in.IntValveArea = 0; }, kDivisionByZero},
        {"flow ratio", [](EngineCycleInputs& in) { in.ExhIntFlowRatio = 0; }, kDivisionByZero},
        {"port diameter", [](EngineCycleInputs& in) { in.IntPortEquivDia = 0; }, kDivisionByZero},
        {"port velocity peak", [](EngineCycleInputs& in) { in.PortVelPeak = 0; }, kDivisionByZero},
        {"tuned speed", [](EngineCycleInputs& in) { in.TunedRpm = 0; }, kDivisionByZero},
        {"flow limit speed", [](EngineCycleInputs& in) { in.FlowLimitRpm = 0; }, kDivisionByZero},
        {"compression ratio 1", [](EngineCycleInputs& in) { in.CompressionRatio = 1; }, kDivisionByZero},
        {"exhaust pulse time", [](EngineCycleInputs& in) { in.ExhPulseTime = 0; }, kDivisionByZero},
        {"cylinder volume", [](EngineCycleInputs& in) { in.CylDisp = 0; }, kDivisionByZero},
        {"cylinders", [](EngineCycleInputs& in) { in.NumCyl = 0; }, kDivisionByZero},
        {"first air mass estimate 0",
         [](EngineCycleInputs& in) {
             // 27 / 108 is exactly .25 in binary, so the difference is a true zero and not a tiny
             // remainder. Another first speed would no longer reach the zero divisor.
             in.RpmGrid = Grid(108, 400);  // 27 / 108 takes the whole .25 floor of the charge
             in.CloseAngleByRpm.fill(180); // intake closing at TDC: no piston travel left
         },
         kDivisionByZero},
        {"negative exhaust opening position", [](EngineCycleInputs& in) { in.ExhOpenPos = -4; }, kInvalidArgument},
        {"negative cylinder volume", [](EngineCycleInputs& in) { in.CylDisp = -40; }, kInvalidArgument},
        {"negative tuned speed", [](EngineCycleInputs& in) { in.TunedRpm = -4000; }, kInvalidArgument},
        {"a NaN input", [](EngineCycleInputs& in) { in.RamGain = std::nan(""); }, kOverflow},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh valid engine, so the error can only come from its own
        // change.
        EngineCycleInputs in = SmallBlock();
        c.change(in);
        // Calls the model directly because Sweep would report the expected error as a test
        // failure.
        const auto r = RunEngineCycle(in);
        // Stops before error() is read from a successful result. It also ends the loop, so later
        // cases do not run after the first one that wrongly succeeds.
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().text, c.text) << c.what;
        EXPECT_GT(r.error().step, 0) << c.what;
    }
}

TEST(RunEngineCycle, AGridOfMillionsOfSpeedsGivesUp) {
    EngineCycleInputs in = SmallBlock();
    // The second interval now runs up to 1e9, which at 100 rpm a step would be about ten million
    // speeds.
    in.RpmGrid[2] = 1e9;
    const auto r = RunEngineCycle(in);
    // It ends in an error (the model breaks down long before the speed cap), never in a long run.
    ASSERT_FALSE(r.ok());
    EXPECT_GT(r.error().step, 0);
}

}  // namespace
}  // namespace corvanta
