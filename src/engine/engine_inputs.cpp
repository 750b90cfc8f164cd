/*
 * Derives the cycle model's inputs from the driver's values and the crank-angle pass, then gathers
 * the summary's figures once the model has run. EngineModelInputs works as a chain: the flow-based
 * peak speed sets the centre, the centre sets the step and grid, the grid sets the overlap losses,
 * and those losses set the closing angles, so the blocks can't be reordered. Arithmetic goes
 * through checked helpers that throw Fail, which the same routine turns into the returned error.
 * EngineSummaryFrom does no arithmetic and can't fail.
 */
#include "engine/engine_inputs.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

using engine_detail::CheckIndex;
using engine_detail::Div;
using engine_detail::Fail;
using engine_detail::Finite;
using engine_detail::Pow;
using engine_detail::Sqrt;

namespace {

// Failing-step numbers of the model inputs.
enum : int {
    // Several operations share one number, so the number in a message points to a block of
    // EngineModelInputs, not to a single division or root.
    kStepTuning = 801,
    kStepLateArea = 802,
    kStepLiftRatio = 803,
    kStepMachIdx = 804,
    kStepPeakRpm = 805,
    kStepGrid = 806,
    kStepExhRunner = 807,
    kStepOverlapLoss = 808,
    kStepCloseAngles = 809,
    kStepIdleVacuum = 810,
    kStepCranking = 811,
};

// About 0.000119. The runner length is a pulse time divided by this, so raising it shortens the
// runner.
constexpr double kWaveTimePerInch = 2.0 / 12.0 / 1400.0;

}  // namespace

// Keeps the piston's travel at the centre speed between 2200 and 5500 ft/min. With a 3 in stroke
// the piston covers 0.5 ft per revolution, so an estimate of 12000 rpm means 6000 ft/min and is
// pulled back to 5500 / 0.5 = 11000 rpm. The divisions are unchecked; EngineModelInputs has
// already divided by the stroke and so rejected zero.
double RpmCenterFor(double PeakRpmEstimate, double Stroke, double PumpUpRpm) {
    const double feet_per_rev = 2 * Stroke / 12;
    const double s = feet_per_rev * PeakRpmEstimate;
    double center = PeakRpmEstimate;
    if (s > 5500) {
        center = 5500 / feet_per_rev;
    } else if (s < 2200) {
        center = 2200 / feet_per_rev;
    }
    // Applied last, so the lifter limit wins even over the lower travel bound. With PumpUpRpm at
    // 6500 the centre stops at 7000.
    if (center > PumpUpRpm + 500) center = PumpUpRpm + 500;
    return center;
}

// Each later test overrides the earlier ones, so the thresholds must stay in ascending order: 9500
// sets 500, then 700, and ends at 1000. Speeds from 3000 to 4999 keep the initial 400.
double RpmStepFor(double c) {
    double step = 400;
    if (c < 3000) step = 300;
    if (c > 4999) step = 500;
    if (c > 6999) step = 700;
    if (c > 8999) step = 1000;
    if (c > 13999) step = 1500;
    if (c > 18999) step = 2000;
    if (c > 24999) step = 2500;
    return step;
}

// The centre lands near the ninth speed, because the start is eight steps below it, rounded to a
// multiple of the step. A centre of 6000 with step 500 starts at 2000 and ends at 6500. For a low
// centre the start is held at 500 and the first speed is then raised to 750, so the first gap is
// smaller: start 500 with step 300 gives 750, 800, 1100. RpmStart reports the 500, not the 750.
RpmGridArray RpmGridFor(double RpmCenter, double RpmStep, double* RpmStart) {
    double start = RpmStep * std::floor((RpmCenter - 8 * RpmStep) / RpmStep + 0.5);
    if (start < 500) start = 500;
    if (RpmStart != nullptr) *RpmStart = start;
    RpmGridArray grid{};
    for (int i = 0; i < 10; ++i) grid[static_cast<size_t>(i)] = std::max(std::floor(0.5 + i * RpmStep + start), 750.0);
    return grid;
}

// Adding 1 before the floor moves an exact eighth up as well: a sum of 1.75 gives 1.875. An inside
// diameter of 1.6 gives 1.698 and so 1.75.
double ExhRunnerDiaFor(double inside_dia) { return std::floor(1 + 8 * (inside_dia + 0.098)) / 8; }

// Keeps 30 percent of the shortfall below 25 in: 15 becomes 25 - 0.3 * 10 = 22. The two branches
// meet at 25, so there is no jump.
double ExhRunnerLengthFor(double L) { return L < 25 ? 25 - 0.3 * (25 - L) : L; }

EngineResult<EngineModelSetup> EngineModelInputs(const EngineDriverValues& d, const CrankPassResults& pass,
                                                 const LiftCurve& IntCurve, const FlowTable& IntFlow) {
    try {
        EngineModelSetup s;
        EngineCycleInputs& c = s.cycle;
        const double step = d.Step;

        // Without hydraulic lifters the huge value puts the cap in RpmCenterFor out of reach.
        c.PumpUpRpm = d.HydraulicLifters == 1 ? 6500 : 1000000;
        const double tuned_base =
            1117 * Div(162, 2.875 - 0.01 * pass.IntCloseAngle, kStepTuning) *
            Sqrt(Div(d.CompressionRatio - 1, d.CompressionRatio + 1, kStepTuning), kStepTuning);
        // The diameter of a circle with the port's area: 2.0 in^2 gives about 1.6 in.
        c.IntPortEquivDia = Sqrt(d.IntPortArea / 0.7854, kStepTuning);
        // The difference of the two sums is the intake area collected after BDC. Multiplying by
        // the step turns it into area times degrees, and dividing by the closing angle gives the
        // mean over that stretch.
        const double late_area = Div(step * (pass.IntAreaSum - pass.IntAreaSumAtBDC), pass.IntCloseAngle, kStepLateArea);
        c.FlowLimitRpm = Div(Div(60.0 * 12 * 1160 * late_area * d.IntValveArea, d.PistonArea, kStepLateArea),
                             2 * d.Stroke, kStepLateArea);

        const double r = Div(d.IntLobeLift * d.IntRockerRatio - d.IntLash, d.IntValveDia, kStepLiftRatio);
        // The factor stays at 1 up to a lift of a quarter of the valve diameter, then climbs by 3
        // per unit of ratio, and at half that rate beyond 1.4. A ratio of 0.35 gives 1.3; 0.45
        // gives 1.6, reduced to 1.5.
        double f = r > 0.25 ? 1 + 3 * (r - 0.25) : 1;
        if (f > 1.4) f = 1.4 + 0.5 * (f - 1.4);
        if (f < 1) f = 1;
        c.RamGain = 0.9 * pass.IntFlowCoef * (0.95 * f * (1.2 * pass.PeakFlowCoef + 0.6) * 0.324) / 0.4;
        c.TunedRpm = tuned_base * Sqrt(Div(d.IntPortArea, d.CylDisp * 10, kStepTuning), kStepTuning);

        const double E = pass.IntEffClose + 30;
        c.MachIdxMid = 0.4 * (0.503 + 0.0106 * E);
        c.MachIdxLow = 0.2 * (0.469 + 0.0113 * E - 4.61e-05 * E * E);
        // The quadratic below peaks near 77 degrees. The cap holds it at its value for 100, about
        // 0.887, instead of letting it fall further for later closings.
        const double C = std::min(pass.IntCloseAngle, 100.0);
        c.MachIdxHigh = 0.771 + 0.00331 * C - 2.147e-05 * C * C;
        c.PortVelPeak = 200 + 563.0 / 10;

        s.PeakRpmEstimate = Div(Div(60 * 7238.4 * d.IntValveArea, d.PistonArea, kStepPeakRpm), 2 * d.Stroke,
                                kStepPeakRpm) *
                            (pass.IntCloseAngle + 180) / 180 * pass.IntFlowCoef;
        s.RpmCenter = RpmCenterFor(s.PeakRpmEstimate, d.Stroke, c.PumpUpRpm);
        s.RpmStep = RpmStepFor(s.RpmCenter);
        c.RpmGrid = RpmGridFor(s.RpmCenter, s.RpmStep, &s.RpmStart);
        // A NaN passes through the comparisons of the three helpers and through std::max
        // unchanged, so it has to be caught here.
        for (double n : c.RpmGrid) Finite(n, kStepGrid);

        // Exhaust runner (header primary) sizing from the pulse time between exhaust and intake opening.
        const double T = (d.ExhOpen + 180.0 - d.IntOpen) / 6;
        s.ExhRunnerArea = Div(0.8 * s.PeakRpmEstimate * d.CylDisp / 360 / 300, d.ExhRunnersPerCyl, kStepExhRunner);
        const double inside_needed = Sqrt(4 * s.ExhRunnerArea / 3.1416, kStepExhRunner);
        s.ExhRunnerDia = ExhRunnerDiaFor(inside_needed);
        // The bore of the rounded-up tube, not the computed minimum, goes into the volume.
        const double inside = s.ExhRunnerDia - 0.098;
        // Degrees divided by 6 and by rpm are seconds. With ExhOpen 60 and IntOpen 20 the crank
        // turns 220 degrees, which at 6000 rpm takes 0.00611 s; that is 51.3 in of wave travel,
        // and 39.3 in after the 12 in deduction.
        const double t = Div(0.8 * T, 0.8 * s.PeakRpmEstimate, kStepExhRunner);
        c.ExhRunnerLength = ExhRunnerLengthFor(t / kWaveTimePerInch - 12);
        s.ExhRunnerVolume = 1.1 * d.ExhRunnersPerCyl * c.ExhRunnerLength * 0.7854 * inside * inside;
        c.ExhVelFactor = Div(d.CylDisp / 360, d.ExhValveArea, kStepExhRunner);
        c.ExhPulseTime = (d.ExhOpen + 180.0) / 6;
        c.WaveTimePerInch = kWaveTimePerInch;
        c.ScavengeFactor = std::min(Div(0.8 * s.ExhRunnerVolume, d.CylDisp, kStepExhRunner), 1.0);

        // Overlap deduction per grid speed.
        const double cyl_root = Pow(d.CylDisp, 0.3333, kStepOverlapLoss);
        const double q = Div(d.IntValveCount * d.IntValveDia, cyl_root, kStepOverlapLoss);
        const double flow_speed = Div(Div(60.0 * 12 * 1160 * pass.IntFlowCoef * d.IntValveArea, d.PistonArea,
                                          kStepOverlapLoss),
                                      2 * d.Stroke, kStepOverlapLoss);
        for (size_t i = 0; i < 10; ++i) {
            // Grid speeds are whole numbers well inside float's exact range, so the narrowing
            // doesn't change them.
            const double N = static_cast<double>(static_cast<float>(c.RpmGrid[i]));
            const double z = Div(N, (pass.IntDur003 / 180) * flow_speed, kStepOverlapLoss);
            const double w =
                z * 0.01025 - z * N * 0.0008 / 1000 + q * N * 0.00581 / 1000 + N * 6.075e-05 / 1000 * d.IntClose;
            c.OverlapLossByRpm[i] = Finite(cyl_root * cyl_root * w, kStepOverlapLoss);
        }

        // Effective intake closing per grid speed: where the intake flow area falls below the
        // speed's overlap deduction on the closing side of the lift curve.
        RpmGridArray close{};
        {
            const int first = pass.IntFirstPos;
            // Halfway through the intake event. Crossings are looked for from here on, since on
            // the opening side the area is also below the losses.
            const int mid = static_cast<int>(std::floor((pass.LastPassPos - first) / 2.0 + first));
            int j = 9;
            int k = 1;
            double Ap = pass.LastIntArea;  // used only when the walk starts at mid
            // Ends early once the ten speeds have their angle. A speed whose loss is never crossed
            // keeps 0 and gets the lower limit after the walk. k advances on each step, including
            // skipped ones, to stay matched to p.
            for (int p = first; p <= 800 && j >= 0; p += d.Step) {
                // The area of the step before mid is needed as the first crossing's starting point.
                if (p >= mid - d.Step) {
                    CheckIndex(k, 0, kLiftCurveSize - 1, kStepCloseAngles);
                    const double Li = std::max(IntCurve[static_cast<size_t>(k)], 0.0001);
                    const auto flow = LookupFlow(IntFlow, Li);
                    if (!flow) throw Fail{kStepCloseAngles, kOutOfRange};
                    const double A = d.IntAreaFactor * flow.value();
                    if (p >= mid) {
                        // A loop, because the area can drop below several losses within one step.
                        // Speeds are taken from the highest index down, and a lower one is tested
                        // only after the one above it is placed.
                        while (j >= 0 && A < c.OverlapLossByRpm[static_cast<size_t>(j)]) {
                            const double g =
                                step * Div(Ap - c.OverlapLossByRpm[static_cast<size_t>(j)], Ap - A, kStepCloseAngles);
                            // Interpolates between the last two areas and counts from BDC at 540.
                            // With areas 0.30 and 0.20, a loss of 0.26 and p = 600, g is 4 * 0.04
                            // / 0.10 = 1.6, so the angle is 596 + 1.6 - 540 = 57.6.
                            close[static_cast<size_t>(j)] = (p - step) + g - 540;
                            --j;
                        }
                    }
                    Ap = A;
                }
                ++k;
            }
        }
        for (size_t i = 0; i < 10; ++i) c.CloseAngleByRpm[i] = close[i] < 20 ? 20 : close[i];

        c.Stroke = d.Stroke;
        c.IntFlowCoef = pass.IntFlowCoef;
        c.IntValveArea = d.IntValveArea;
        c.PistonArea = d.PistonArea;
        c.IntCloseAngle = pass.IntCloseAngle;
        c.IntRockerRatio = d.IntRockerRatio;
        c.ExhRockerRatio = d.ExhRockerRatio;
        c.ExhIntFlowRatio = pass.ExhIntFlowRatio;
        c.OverlapFlowArea = pass.OverlapFlowArea;
        c.CylDisp = d.CylDisp;
        c.IntSeatClose = d.IntSeatClose;
        c.CompressionRatio = d.CompressionRatio;
        c.ExhSeatClose = d.ExhSeatClose;
        c.IntSeatOpen = d.IntSeatOpen;
        c.IntClose = d.IntClose;
        c.NumCyl = d.NumCyl;
        c.PeakFlowCoef = pass.PeakFlowCoef;
        c.ExhOpenPos = d.ExhOpenPos;

        // Idle vacuum and cranking pressure.
        double sv = Sqrt(Div(pass.OverlapFlowArea, d.CylDisp, kStepIdleVacuum), kStepIdleVacuum) * 22.623 + 5.5;
        // Scaled around a compression ratio of 10, which leaves sv as it is. A lower ratio raises
        // sv and so lowers the vacuum.
        sv *= Sqrt(Div(10, d.CompressionRatio, kStepIdleVacuum), kStepIdleVacuum);
        s.IdleVacuum = std::clamp(30 - sv, 3.0, 25.0);

        // The crank angle still to go to TDC when the intake closes, in radians: closing at 60
        // leaves 120 degrees.
        const double theta = 0.01745 * (180 - pass.IntCloseAngle);
        const double sin_t = std::sin(theta);
        // The piston's distance from TDC at that angle, by crank and rod geometry. RodRatio is rod
        // length over crank radius; a ratio smaller than the sine makes the root fail.
        const double x = (d.Stroke / 2) *
                         (1 + d.RodRatio - std::cos(theta) - Sqrt(d.RodRatio * d.RodRatio - sin_t * sin_t, kStepCranking));
        // The compression ratio counted from intake closing. With a 4 in stroke, RodRatio 3.5,
        // closing at 60, 45 in^3 displacement and 5 in^3 clearance, x is 3.22 in, the ratio 8.24
        // and the gauge pressure about 213 psi.
        const double ratio = Div(Div(x, d.Stroke, kStepCranking) * d.CylDisp + d.ClearanceVol, d.ClearanceVol, kStepCranking);
        s.CrankingPressure = 14.7 * Pow(ratio, 1.3, kStepCranking) - 14.7;
        return s;
    } catch (const Fail& f) {
        return EngineError{f.step, f.text};
    }
}

// Call after the model has run. Durations and centrelines are taken as the driver left them after
// building the lift curves, so they may differ from the specs entered.
EngineSummaryValues EngineSummaryFrom(const EngineDriverValues& d, const CrankPassResults& pass,
                                      const EngineModelSetup& setup, const EngineCycleOutputs& model) {
    EngineSummaryValues v;
    v.EngineDisp = d.EngineDisp;
    v.ClearanceVol = d.ClearanceVol;
    v.CrankingPressure = setup.CrankingPressure;
    v.IdleVacuum = setup.IdleVacuum;
    v.IntLobeLift = d.IntLobeLift;
    v.IntRockerRatio = d.IntRockerRatio;
    v.ExhLobeLift = d.ExhLobeLift;
    v.ExhRockerRatio = d.ExhRockerRatio;
    v.IntDuration = d.IntDuration;
    v.ExhDuration = d.ExhDuration;
    v.IntCenterline = d.IntCenterline;
    v.ExhCenterline = d.ExhCenterline;
    v.IntLiftArea = pass.IntLiftArea;
    v.ExhLiftArea = pass.ExhLiftArea;
    v.OverlapFlowArea = pass.OverlapFlowArea;
    v.OverlapLobeLift = pass.OverlapLobeLift;
    v.IntFlowArea = pass.IntFlowArea;
    v.ExhFlowArea = pass.ExhFlowArea;
    v.ExhIntFlowRatio = pass.ExhIntFlowRatio;
    v.TorquePeakRpm = model.TorquePeakRpm;
    v.TorquePeakVE = model.TorquePeakVE;
    v.PeakTorque = model.PeakTorque;
    v.PowerPeakRpm = model.PowerPeakRpm;
    v.PowerPeakVE = model.PowerPeakVE;
    v.PeakPower = model.PeakPower;
    v.PistonTravelPerRev = d.PistonTravelPerRev;
    v.CompressionRatio = d.CompressionRatio;
    v.CylDisp = d.CylDisp;
    v.IntPortEquivDia = setup.cycle.IntPortEquivDia;
    v.ExhRunnerLength = setup.cycle.ExhRunnerLength;
    v.ExhRunnerDia = setup.ExhRunnerDia;
    v.IntPortLength = d.IntPortLength;
    v.ExhRunnersPerCyl = d.ExhRunnersPerCyl;
    v.IntRunnersPerCyl = d.IntRunnersPerCyl;
    v.PumpUpRpm = setup.cycle.PumpUpRpm;
    return v;
}

}  // namespace corvanta
