/*
 * Synthesizes a valve lift curve from cam specs by sampling one normalized lobe shape at even
 * crank steps. A regression and the valve-train code first give the flank shape and a base
 * duration. Seat-rated specs then use the given duration as the span and measure the duration at
 * .050 on the finished samples; other specs take their span from the regression and a search for
 * the .050 point. Helpers throw Fail with a step number, which SynthesizeValveLift returns as an
 * EngineError.
 */
#include "engine/valve_lift.h"

#include <algorithm>
#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

using namespace engine_detail;

namespace {

// Failing-step numbers of the lift synthesis.
enum : int {
    kStepCamLash = 301,
    kStepRegression = 302,
    kStepFlank = 303,
    kStepSpan = 304,
    kStepGrid = 305,
    kStepSamples = 306,
    kStepCrossing = 307,
    kStepEvents = 308,
    kStepTarget = 309,
    kStepIterate = 310,
};

// Most repetitions of the search for the lift at .050 in; it settles in a handful when it can.
constexpr int kX50MaxPasses = 100;

// Flank coefficient by valve-train code: base, threshold, slope, offset.
struct FlankRow {
    double base, threshold, slope, offset;
};

FlankRow FlankFor(int code) {
    switch (code) {
        case 0: return {0.03, 0.15, 0.23, 0.15};
        case 1: return {0.02, 0.15, 0.25, 0.175};
        case 2: return {0.015, 0.2, 0.27, 0.2};
        case 3: return {0, 0.2, 0.27, 0.22};
        case 4: return {0.015, 0.2, 0.27, 0.2};
        case 5: return {0, 0.22, 0.27, 0.22};
        case 6: return {0, 0.23, 0.3, 0.23};
        case 7: return {-0.01, 0.27, 0.3, 0.27};
        // Also taken by negative codes.
        default: return {-0.02, 0.32, 0.3, 0.32};
    }
}

// The position warp of the flanks.
double Warp(double x, double a) { return x - a * std::sin((x + 0.333) * 2.3562); }

// GridOffset: crank degrees from the opening angle p to the first multiple of step after it.
int GridOffsetFor(double p, int step) {
    // With step 4, an angle of 101.2 has 104 as its next multiple and is itself rounded to 101, so
    // the offset is 3.
    const double first = IntFloor(Div(p, step, kStepGrid) + 1) * step;
    int offset = ToInt16(first - IntFloor(p + 0.5), kStepGrid);
    // An angle that rounds onto the grid, such as 100.3, would give a full step; it starts at 0
    // instead.
    if (offset == step) offset = 0;
    return offset;
}

}  // namespace

double FlankCoefficient(int code, double E) {
    const FlankRow row = FlankFor(code);
    double a = row.base;
    // Code 2 with E = 0.35 gives 0.015 + 0.27 x (0.35 - 0.2) = 0.0555; the cap below holds high
    // lifts to 0.12.
    if (E > row.threshold) a = row.base + row.slope * (E - row.offset);
    return std::min(a, 0.12);
}

LifterInfo GetLifterLash(const TestTables& test, double& IntLash, double& ExhLash) {
    LifterInfo info;
    info.ValveTrainCode = static_cast<int16_t>(CInt(Val(test.Spec(kSecEngine, 13))));
    // Solid codes leave the caller's lash values as they are; code 6 gives kind 2. Lower codes,
    // negative ones included, have both lashes overwritten with 0.006.
    if (info.ValveTrainCode >= 4) {
        info.LifterKind = static_cast<int16_t>(info.ValveTrainCode - 4);
        return info;
    }
    IntLash = 0.006;
    ExhLash = 0.006;
    info.HydraulicLifters = 1;
    info.LifterKind = info.ValveTrainCode;
    return info;
}

// Lift as a share of the full lift, for x from -0.333 (about 0.001) to 1 at the nose (about 0.99).
// There is no falling side, so callers mirror x beyond 1.
double LiftShape(double x) {
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x, x6 = x5 * x, x8 = x6 * x2;
    return 0.184 + 0.93072 * x + 1.066147 * x2 - 0.70401 * x3 - 1.284477 * x4 + 0.052426 * x5 +
           0.98754 * x6 - 0.25296 * x8 - (0.018 - 0.005 * x) * std::sin((x + 0.35) * 2 * 3.1416 / 0.8);
}

EngineResult<LiftSynthesis> SynthesizeValveLift(const LiftSpecs& s, LiftCurve& curve) {
    try {
        LiftSynthesis out;
        out.Duration = s.Duration;
        out.OpenEvent = s.OpenEvent;
        out.CloseEvent = s.CloseEvent;
        // The sampling loops advance by Step and would never end on 0.
        if (s.Step <= 0) throw Fail{kStepGrid, kDivisionByZero};

        // Regression of the duration at .050 in tappet lift.
        const double c = Div(s.Lash, s.RockerRatio, kStepCamLash);
        const double m = 0.05 - c;
        const double E = (s.LobeLift - c) * 1.01;
        // The cap applies to the regression only; E keeps the full lobe lift.
        const double L = std::min(s.LobeLift, 0.5);
        const double D = s.Duration;
        const double R = -37.733 + 0.22655 * D + 71.2 * L * L - 0.00030678 * D * D - 22894 * m * m -
                         103.3 * L * L * L + 260993 * m * m * m - Div(86.104 * m, L, kStepRegression) +
                         Div(87954 * m, D, kStepRegression) + Div(0.00006025 * D, L * m, kStepRegression) +
                         Div(5.1187, L, kStepRegression) - Div(0.007699, m, kStepRegression);
        // Only the curve mode below uses S, but a failure in the regression stops seat-rated specs
        // as well.
        double S = Finite(D - 2 * R, kStepRegression);

        const double a = FlankCoefficient(s.ValveTrainCode, E);
        S = S + 0.637 * a * S;

        const int step = s.Step;
        if (s.SeatRated == 1) {
            // Valve lift at .050 tappet lift, lash taken off: 0.046 x 1.5 = 0.069.
            const double V50 = (0.05 - c) * s.RockerRatio;
            double open50 = 0, close50 = 0, below = 0, after = 0;
            bool open_found = false, close_found = false;
            // Scales degrees to x so that the nose falls at half the duration: for 280 degrees
            // half_d is 105.03, and -0.333 + 140 / 105.03 is 1.
            const double half_d = Div(s.Duration / 1.333, 2, kStepSpan);
            const double k = Div(1, half_d, kStepSpan);
            const int span = ToInt16(IntFloor(Div(2 * 1.333, k, kStepSpan)), kStepSpan);
            out.Span = static_cast<int16_t>(span);
            const double p = s.Centerline + 180 - span / 2.0;
            out.GridOffset = static_cast<int16_t>(GridOffsetFor(p, step));
            // Number of samples on the opening side; the closing crossing is looked for only after
            // it.
            const long long h = RoundHalfEven(static_cast<double>(span) / step / 2.0);
            int i = 0;
            for (int t = out.GridOffset; t <= span; t += step) {
                ++i;
                // Checks one index ahead, because an extra entry is written behind the last sample
                // after the loop.
                CheckIndex(i + 1, 1, kLiftCurveSize - 1, kStepSamples);
                double x = -0.333 + t / half_d;
                if (x > 1) x = 2 - x;
                double v = Finite(LiftShape(Warp(x, a)) * E * s.RockerRatio, kStepSamples);
                if (v < 0.0001) v = 0.0001;
                curve[static_cast<size_t>(i)] = v;
                if (!open_found && v >= V50) {
                    // Interpolates between the last two samples: step 4, i = 5, lifts 0.060 and
                    // 0.078 around 0.069 give 20 - 4 x 0.5 = 18. The grid offset is left out here
                    // and at the closing, since only the difference is used.
                    open50 = i * step - step * Div(v - V50, v - below, kStepCrossing);
                    open_found = true;
                }
                if (!open_found && v < V50) below = v;
                // A lobe that never reaches the .050 level has no closing crossing either.
                if (open_found && i > h && !close_found && v < V50) {
                    close50 = i * step - step * Div(V50 - v, after - v, kStepCrossing);
                    close_found = true;
                }
                if (i > h) after = v;
            }
            out.Samples = i;
            curve[static_cast<size_t>(i + 1)] = s.RockerRatio * 0.001;
            out.Duration = close50 - open50;
            // Moves both events inward by half the lost duration: a span of 280 with 220 at .050
            // shifts each by 30, so an opening of 35 becomes 5.
            const double shift = 0.5 * (span - out.Duration);
            out.OpenEvent = static_cast<int16_t>(ToInt16(RoundHalfEven(s.OpenEvent - shift), kStepEvents));
            out.CloseEvent = static_cast<int16_t>(ToInt16(RoundHalfEven(s.CloseEvent - shift), kStepEvents));
            return out;
        }

        // Curve mode.
        double r = a / 0.04;
        if (r > 1) r = 2 - r;
        if (r < 0) r = 0;
        const double q = std::max(2 - s.RockerRatio, 0.0);
        S = S + q * r * S * 0.0167;
        const double y50 = Div(0.05, E, kStepTarget);
        const double g = -2.5015 + 0.70756 * E - 5.0968 * Sqrt(E, kStepTarget) + 8.2437 * Pow(E, 0.25, kStepTarget);
        double x50 = 0;
        for (int pass = 0;; ++pass) {
            if (pass >= kX50MaxPasses) throw Fail{kStepIterate, kNoLift050};
            const double d = LiftShape(x50) - y50;
            if (!std::isfinite(d)) throw Fail{kStepIterate, kNoLift050};
            if (std::fabs(d) <= 0.002) break;
            // Steps by the miss itself, which works because the shape's slope is near 1 here: for
            // a target of 0.143 the first miss of 0.034 moves x50 to -0.034, and the next is
            // within 0.002.
            x50 -= d;
        }
        const double k = Finite(Div(1 + x50, Div(S, 2, kStepSpan), kStepSpan) * g, kStepSpan);
        // k is x per crank degree, so the way from -0.333 to 1 and back takes 2.666 / k degrees:
        // 0.0095 gives 280.6, cut to a span of 280. The opening angle below uses the uncut width.
        const double wspan = Div(2 * 1.333, k, kStepSpan);
        const int span = ToInt16(IntFloor(wspan), kStepSpan);
        out.Span = static_cast<int16_t>(span);
        const double p = s.Centerline + 180 - wspan / 2;
        out.GridOffset = static_cast<int16_t>(GridOffsetFor(p, step));
        int i = 0;
        for (int t = out.GridOffset; t <= span; t += step) {
            ++i;
            CheckIndex(i + 1, 1, kLiftCurveSize - 1, kStepSamples);
            double x = -0.333 + t * k;
            if (x > 1) x = 2 - x;
            double v = Finite(LiftShape(Warp(x, a)) * E * s.RockerRatio, kStepSamples);
            if (v < 0.0001) v = 0.0001;
            curve[static_cast<size_t>(i)] = v;
        }
        out.Samples = i;
        // Sits one past the count in Samples. Duration and events go back as given in this mode.
        curve[static_cast<size_t>(i + 1)] = s.RockerRatio * 0.001;
        return out;
    } catch (const Fail& f) {
        // Samples stored before the failure remain in the caller's curve.
        return EngineError{f.step, f.text};
    }
}

}  // namespace corvanta
