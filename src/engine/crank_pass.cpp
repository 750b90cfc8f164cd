/*
 * Steps the crank through the cycle and adds up what each valve could pass: flow area, geometric
 * area, lift and the overlap of the two. At each position the exhaust lift is taken first, then
 * the intake lift, because the overlap sums compare both. Lifts become flow through a table
 * lookup, and the piston speed at the same position gives the gas speeds. In graph mode the same
 * step also stores its values as plot points. Helpers throw Fail with a step number, and the
 * public functions that run the pass or the lookup turn it into an EngineError.
 */
#include "engine/crank_pass.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

using namespace engine_detail;

namespace {

// Failing-step numbers of the crank-angle pass.
enum : int {
    kStepLookup = 701,
    kStepExhLift = 702,
    kStepExhSpeed = 703,
    kStepIntLift = 704,
    kStepCrossing = 705,
    kStepIntSpeed = 706,
    kStepEffClose = 707,
    kStepPeakCoef = 708,
    kStepPiston = 709,
    kStepGraphPoint = 710,
    kStepTotals = 711,
    kStepNames = 712,
    kStepChannels = 713,
    kStepStart = 714,
};

// Upper bound of the pass in crank degrees. The loop can leave earlier, once the intake has
// closed.
constexpr int kLastPassPos = 800;
// Lift, in inches, between whose two crossings the intake duration is measured.
constexpr double kThreshold003 = 0.003;

// An index outside the table reads as 0, which lets Lookup ask for the point after the last one.
double PointLift(const FlowTable& t, long long j) {
    return j >= 0 && j < static_cast<long long>(t.size()) ? t[static_cast<size_t>(j)].lift : 0.0;
}
double PointFlow(const FlowTable& t, long long j) {
    return j >= 0 && j < static_cast<long long>(t.size()) ? t[static_cast<size_t>(j)].flow : 0.0;
}

// Linear interpolation of flow over lift. A lift above the last row takes the last row's flow,
// with no extrapolation. With rows 0.1 -> 50 and 0.2 -> 90, a lift of 0.15 gives 50 + 40 * 0.05 /
// 0.1 = 70.
double Lookup(const FlowTable& t, double L) {
    const long long N = static_cast<long long>(t.size());
    if (N == 0) throw Fail{kStepLookup, kOutOfRange};
    if (L > PointLift(t, N - 1)) return Finite(PointFlow(t, N - 1), kStepLookup);
    long long j = 0;
    for (; j < N; ++j) {
        const double xj = PointLift(t, j), xn = PointLift(t, j + 1);
        // Stops at the row pair that brackets L, or where the lifts stop rising. With lifts of 0
        // or more, the 0 read past the end stops the search at the last row at the latest.
        if ((xj < L && xn >= L) || xn <= xj) break;
    }
    const double xj = PointLift(t, j), xn = PointLift(t, j + 1);
    const double yj = PointFlow(t, j), yn = PointFlow(t, j + 1);
    // Two rows of equal lift would divide by zero below, so the first one's flow is used.
    if (xj == xn) return Finite(yj, kStepLookup);
    return Finite(yj + (yn - yj) * (L - xj) / (xn - xj), kStepLookup);
}

struct Piston {
    double v = 0, a = 0, x = 0;
};

// Piston speed, acceleration and distance from top dead centre at crank position p. Speed and
// acceleration use the two-term series in the rod's length, while the distance is exact: at 0 it
// is 0, and at 180 the bracket is 1 + n + 1 - n = 2, which gives the full stroke. The formula
// needs RodRatio as rod length over half the stroke; below 1 the root's argument turns negative
// near 90 degrees.
Piston PistonAt(const PistonConstants& c, int p) {
    const double theta = p / 360.0 * 2 * 3.1416;
    const double n = c.RodRatio;
    Piston r;
    r.v = c.PistonSpeedBase * (std::sin(theta) + Div(c.Stroke, 4 * c.RodLength, kStepPiston) * std::sin(2 * theta));
    r.a = c.PistonAccelBase * (std::cos(theta) + Div(c.Stroke / 2, c.RodLength, kStepPiston) * std::cos(2 * theta));
    r.x = (c.Stroke / 2) * (1 + n - std::cos(theta) - Sqrt(n * n - std::sin(theta) * std::sin(theta), kStepPiston));
    return r;
}

// The index is checked before the read, and step tells which part of the pass ran past the curve.
double CurveAt(const LiftCurve& curve, int k, int step) {
    CheckIndex(k, 0, kLiftCurveSize - 1, step);
    return curve[static_cast<size_t>(k)];
}

// Groups of crank items that share a graph point counter.
enum Group { kGroupExh, kGroupInt, kGroupOverlap, kGroupPiston, kGroupNone };

// Maps an item code to the counter its plot points use. Code 9 and codes outside 0..14 have no
// group and are never plotted.
Group GroupOf(int code) {
    switch (code) {
        case 0: case 1: case 2: case 11: return kGroupExh;
        case 3: case 4: case 5: case 12: return kGroupInt;
        case 6: case 7: case 8: return kGroupOverlap;
        case 10: case 13: case 14: return kGroupPiston;
        default: return kGroupNone;
    }
}

}  // namespace

EngineResult<double> LookupFlow(const FlowTable& table, double lift) {
    try {
        return Lookup(table, lift);
    } catch (const Fail& f) {
        return EngineError{f.step, f.text};
    }
}

// The channel count stands at position 42, followed by records of ten characters: a two-character
// code and an eight-character label. Record 1 has its code at 44 and its label at 46, record 2 at
// 54 and 56. A count of zero or less gives an empty list.
EngineResult<std::vector<CrankChannel>> ReadCrankChannels(const std::string& OutSpecLine) {
    const long long n = RoundHalfEven(Val(Mid(OutSpecLine, 42, 2)));
    if (n > kMaxCrankChannels) return EngineError{kStepChannels, kOutOfRange};
    std::vector<CrankChannel> channels;
    for (long long i = 1; i <= n; ++i) {
        CrankChannel ch;
        ch.code = CInt(Val(Mid(OutSpecLine, 10 * i + 34, 2)));
        ch.label = Trim(Mid(OutSpecLine, 10 * i + 36, 8));
        channels.push_back(ch);
    }
    return channels;
}

// PlotData is filled while the pass runs, so an error part way leaves the points stored before it.
// ChanNames is written only after the pass has finished.
EngineResult<CrankPassResults> CrankAnglePass(const CrankPassInputs& in, PlotTable& PlotData,
                                              std::array<std::string, kChanNameCount>& ChanNames) {
    try {
        if (in.ExhCurve == nullptr || in.IntCurve == nullptr) throw Fail{kStepStart, kInvalidArgument};
        // A step of zero or less would keep the loop below from ever reaching its end.
        if (in.Step <= 0) throw Fail{kStepStart, kDivisionByZero};
        if (in.GraphMode && static_cast<int>(in.Channels.size()) > kMaxCrankChannels)
            throw Fail{kStepChannels, kOutOfRange};
        const LiftCurve& exh_curve = *in.ExhCurve;
        const LiftCurve& int_curve = *in.IntCurve;
        const int step = in.Step;
        PortGeometry exh_geo = in.ExhGeo;
        PortGeometry int_geo = in.IntGeo;

        CrankPassResults r;
        // Scales areas by displacement to the power 2/3, so that one limit serves cylinders of
        // different size. With CylDisp 64 the normaliser is about 1/16, and the limit of 0.03
        // stands for an area of about 0.48.
        const double cyl_root = Pow(in.Piston.CylDisp, 0.3333, kStepStart);
        const double normaliser = Div(1, cyl_root * cyl_root, kStepStart);
        r.IntEffClose = normaliser;  // kept when the area never falls below the limit

        // sum_ae, sum_ai and the two overlap sums hold bare areas and are multiplied by step after
        // the loop. sum_ge and sum_gi take the step in as they go, so they must not be multiplied
        // again.
        double sum_ae = 0, sum_ai = 0, sum_ge = 0, sum_gi = 0, sum_ov_area = 0, sum_ov_geo = 0;
        // Next curve point of each valve. Point 1 is the opening point; index 0 holds no lift of
        // the lobe.
        int ke = 1, ki = 1;
        bool exh_started = false, int_started = false;
        double exh_frac = 0, int_frac = 0;
        double Le = 0, Li = 0, Le_prev = 0, Li_prev = 0;
        double Ae = 0, Ai = 0, Ge = 0, Gi = 0;
        double smaller_lift = 0;  // kept from step to step, as are the items below
        bool opened = false, closed = false;
        double open_part = 0;
        int kopen = 0;
        bool eff_close_found = false, eff_close_started = false;
        double yp = 0;
        bool peak_coef_done = false;
        std::array<double, 15> item{};
        // Starts at -1 because advance counts up before the point is used, so the first point is
        // 0.
        std::array<int, 4> counter{-1, -1, -1, -1};

        auto advance = [&](Group g) {
            ++counter[g];
            CheckIndex(counter[g], 0, PlotTable::kPoints - 1, kStepGraphPoint);
        };

        for (int p = 0; p <= kLastPassPos; p += step) {
            // Reset at each step, so a plotted point outside the piston-driven part of the stroke
            // shows a gas speed of 0.
            double exh_speed = 0, int_speed = 0;
            bool piston_done = false;
            // At 360 both valves can ask for the piston; piston_done makes sure the step still
            // counts as one plot point.
            auto piston = [&]() -> Piston {
                const Piston pm = PistonAt(in.Piston, p);
                if (!piston_done) {
                    piston_done = true;
                    if (in.GraphMode) advance(kGroupPiston);
                }
                item[10] = in.Units.FtToLen * pm.v;
                item[13] = pm.a;
                item[14] = in.Units.InToLen * pm.x;
                return pm;
            };

            // Exhaust.
            if (p < in.ExhOpenPos || p > in.ExhSeatClose) {
                // Exactly 0 marks the exhaust as closed, which the overlap test relies on.
                Le = 0;
                smaller_lift = 0;
            } else {
                Le = CurveAt(exh_curve, ke, kStepExhLift);
                if (in.ExhFromCamFile) {
                    // A cam file curve starts at the opening position, which may lie between two
                    // steps. The offset is fixed at the first open step and shifts all later reads
                    // alike: with Step 4 and opening at 102, the first step is 104, the fraction
                    // 0.5, and the lift lies midway between points 1 and 2.
                    if (!exh_started) exh_frac = static_cast<double>(p - in.ExhOpenPos) / step;
                    Le = Le + (CurveAt(exh_curve, ke + 1, kStepExhLift) - Le) * exh_frac;
                }
                exh_started = true;
                // Keeps an open exhaust distinct from the 0 of a closed one.
                if (Le < 0.0001) Le = 0.0001;
                ++ke;
                Ae = in.ExhAreaFactor * Lookup(in.ExhFlow, Le);
                // On the upstroke from 180 to 360 the piston speed is negative, so it is negated
                // to give a positive outflow speed.
                if (p >= 180 && p <= 360) {
                    const Piston pm = piston();
                    exh_speed = Div(-(pm.v * in.Piston.GasVelFactor), Ae, kStepExhSpeed);
                }
                sum_ae += Ae;
                r.ExhLiftArea += Le * step;
                Ge = CalcValveFlowArea(Le, exh_geo, in.DetailedValveArea);
                sum_ge += Ge * step;
                if (in.GraphMode && Le > 0.001) {
                    item[0] = in.Units.AreaToOut * Ae;
                    item[1] = in.Units.AreaToOut * Ge;
                    item[2] = in.Units.InToLen * Le;
                    item[11] = in.Units.FtToLen * exh_speed;
                    advance(kGroupExh);
                }
            }

            // Intake.
            if (p >= in.IntSeatOpen) {
                if (!int_started) r.IntFirstPos = static_cast<int16_t>(p);
                if (p > in.IntSeatClose) break;
                Li = CurveAt(int_curve, ki, kStepIntLift);
                if (in.IntFromCamFile) {
                    if (!int_started) int_frac = static_cast<double>(p - in.IntSeatOpen) / step;
                    Li = Li + (CurveAt(int_curve, ki + 1, kStepIntLift) - Li) * int_frac;
                }
                int_started = true;
                if (Li < 0.0001) Li = 0.0001;
                if (!opened && Li > kThreshold003) {
                    // Degrees from the crossing to this step. With Step 4, a previous lift of
                    // 0.001 and a lift of 0.005, it is 4 * 0.002 / 0.004 = 2.
                    open_part = step * Div(Li - kThreshold003, Li - Li_prev, kStepCrossing);
                    kopen = ki;
                    opened = true;
                } else if (opened && !closed && Li < kThreshold003) {
                    const double close_part = step * Div(Li_prev - kThreshold003, Li_prev - Li, kStepCrossing);
                    // Joins the two part steps with the whole steps between the first and last
                    // points above the limit. With kopen 5, ki 65 and Step 4, that is 59 * 4 = 236
                    // degrees plus both parts.
                    r.IntDur003 = close_part + open_part + (ki - kopen - 1) * step;
                    r.IntCloseAngle = p + close_part - 540;
                    closed = true;
                }
                // Must follow the crossing code, which needs the index of the point just read.
                ++ki;
            } else {
                Li = 0;
            }
            // A floored lift ends the pass only from the tenth curve point on, so that a flat
            // start of the opening ramp is not taken for the closing.
            if (Li <= 0.0001 && ki > 10) break;

            if (Li > 0.0001) {
                const double flow = Lookup(in.IntFlow, Li);
                Ai = in.IntAreaFactor * flow;
                if (p >= 360 && p <= 540) {
                    const Piston pm = piston();
                    int_speed = Div(pm.v * in.Piston.GasVelFactor, Ai, kStepIntSpeed);
                }
                sum_ai += Ai;
                r.IntLiftArea += Li * step;
                // Looked for only past the middle of the intake, since the small areas of the
                // opening would meet the limit too.
                if (p > in.IntMidPos && !eff_close_found) {
                    const double y = normaliser * Ai;
                    if (!eff_close_started) {
                        eff_close_started = true;
                        yp = 0;
                    }
                    if (y < 0.03) {
                        // Interpolates between the previous step and this one, in degrees after
                        // bottom dead centre at 540. With Step 4, p 600, yp 0.04 and y 0.02 the
                        // result is 600 + 2 - 540 - 4 = 58.
                        r.IntEffClose = p + step * Div(yp - 0.03, yp - y, kStepEffClose) - 540 - step;
                        eff_close_found = true;
                    }
                    yp = y;
                }
                Gi = CalcValveFlowArea(Li, int_geo, in.DetailedValveArea);
                const double quarter_dia = 0.25 * int_geo.Diameter;
                // Taken once, at the first step where the lift falls or exceeds a quarter of the
                // valve diameter, the lift at which the curtain area equals the valve's disc area.
                // A lobe that turns back earlier is scaled down: diameter 2 and lift 0.4 give a
                // factor of 0.4 / 0.5 = 0.8.
                if (!peak_coef_done && (Li < Li_prev || Li > quarter_dia)) {
                    peak_coef_done = true;
                    r.PeakFlowCoef = Div(Ai, int_geo.NetValveArea, kStepPeakCoef);
                    if (Li < quarter_dia) r.PeakFlowCoef *= Div(Li, quarter_dia, kStepPeakCoef);
                }
                sum_gi += Gi * step;
                // Filled only if a step lands exactly on 540 with the intake open, so Step has to
                // divide 540.
                if (p == 540) r.IntAreaSumAtBDC = sum_ai;
                r.LastIntArea = Ai;
                if (in.GraphMode && Li > 0.001) {
                    item[3] = in.Units.AreaToOut * Ai;
                    item[4] = in.Units.AreaToOut * Gi;
                    item[5] = in.Units.InToLen * Li;
                    item[12] = in.Units.FtToLen * int_speed;
                    advance(kGroupInt);
                }
                if (Le != 0) {
                    // A tie takes the exhaust lift and rocker ratio.
                    const bool intake_smaller = Le > Li;
                    smaller_lift = intake_smaller ? Li : Le;
                    const double rocker = intake_smaller ? in.IntRockerRatio : in.ExhRockerRatio;
                    r.OverlapLobeLift += Div(smaller_lift, rocker, kStepTotals);
                    const double smaller_area = Ae > Ai ? Ai : Ae;
                    const double smaller_geo = Ge > Gi ? Gi : Ge;
                    sum_ov_area += smaller_area;
                    sum_ov_geo += smaller_geo;
                    if (in.GraphMode && smaller_lift > 0.001) {
                        item[6] = in.Units.AreaToOut * smaller_area;
                        item[7] = in.Units.AreaToOut * smaller_geo;
                        item[8] = in.Units.InToLen * smaller_lift;
                        advance(kGroupOverlap);
                    }
                }
            }
            Li_prev = Li;
            Le_prev = Le;

            if (in.GraphMode) {
                for (size_t j = 0; j < in.Channels.size(); ++j) {
                    const int code = in.Channels[j].code;
                    const Group g = GroupOf(code);
                    bool store = false;
                    // The exhaust and intake limits match those under which advance was called
                    // above. Change them together, or a step would overwrite an older point.
                    if (g == kGroupExh) store = Le > 0.001;
                    if (g == kGroupInt) store = Li > 0.001;
                    if (g == kGroupOverlap) store = smaller_lift > 0.001;
                    if (g == kGroupPiston) store = counter[kGroupPiston] >= 0 && p <= 540;
                    // Must come before the counter is read: kGroupNone is 4, one past the last
                    // counter.
                    if (!store) continue;
                    const int point = counter[g];
                    CheckIndex(point, 0, PlotTable::kPoints - 1, kStepGraphPoint);
                    // Each channel owns two columns, crank position and value: channel 0 uses 0
                    // and 1, channel 3 uses 6 and 7.
                    PlotData.Set(point, static_cast<int>(2 * j), p);
                    PlotData.Set(point, static_cast<int>(2 * j + 1), Finite(item[static_cast<size_t>(code)], kStepGraphPoint));
                }
            }
            // A break skips this line, so it holds the last step that ran to its end.
            r.LastPassPos = static_cast<int16_t>(p);
        }
        (void)Le_prev;

        r.IntAreaSum = sum_ai;
        // Mean intake area over the .003 duration, as a share of the net valve area. With sum_ai
        // 60, Step 4, a duration of 240 and a net area of 2.5 it is 1.0 / 2.5 = 0.4.
        r.IntFlowCoef = Div(Div(step * sum_ai, r.IntDur003, kStepTotals), int_geo.NetValveArea, kStepTotals);
        r.IntFlowArea = step * sum_ai;
        r.ExhFlowArea = step * sum_ae;
        r.ExhIntFlowRatio = Div(r.ExhFlowArea, r.IntFlowArea, kStepTotals);
        r.OverlapFlowArea = std::max(step * sum_ov_area, 0.0);
        r.OverlapGeoArea = std::max(step * sum_ov_geo, 0.0);
        r.IntGeoArea = sum_gi;
        r.ExhGeoArea = sum_ge;

        if (in.GraphMode) {
            const CrankUnits& u = in.Units;
            auto summary = [&](int code) -> double {
                switch (code) {
                    case 0: return u.AreaToOut * r.ExhFlowArea;
                    case 1: return u.AreaToOut * r.ExhGeoArea;
                    // Dividing by the rocker ratio turns valve lift into tappet lift, and the half
                    // turns crank degrees into cam degrees. A lift area of 60 at ratio 1.5 gives
                    // 40 / 2 = 20.
                    case 2: return u.InToLen * Div(r.ExhLiftArea, in.ExhRockerRatio, kStepNames) / 2;
                    case 3: return u.AreaToOut * r.IntFlowArea;
                    case 4: return u.AreaToOut * r.IntGeoArea;
                    case 5: return u.InToLen * Div(r.IntLiftArea, in.IntRockerRatio, kStepNames) / 2;
                    case 6: return u.AreaToOut * r.OverlapFlowArea;
                    case 7: return u.AreaToOut * r.OverlapGeoArea;
                    case 8: return u.InToLen * r.OverlapLobeLift / 2;
                    default: return 0;
                }
            };
            const int n = static_cast<int>(in.Channels.size());
            r.OutCnt = n == 0 ? 1 : n;
            for (int j = 0; j < n; ++j) {
                const int code = in.Channels[static_cast<size_t>(j)].code;
                // Channels with such codes leave their entry in ChanNames as the caller had it.
                if (code < 0 || code == 9 || code > 14) continue;
                std::string name = in.Channels[static_cast<size_t>(j)].label + "=";
                // Piston items have no summary value: the name ends after "=".
                if (code <= 8) {
                    const bool lift = code == 2 || code == 5 || code == 8;
                    name += Format(Finite(summary(code), kStepNames), lift ? "#####.00" : "####0");
                }
                ChanNames[static_cast<size_t>(j)] = name;
            }
        }
        return r;
    } catch (const Fail& f) {
        return EngineError{f.step, f.text};
    }
}

}  // namespace corvanta
