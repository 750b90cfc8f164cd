#include "calc/corrected_flow.h"

#include <cmath>

#include "model/bench_ranges.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Data columns the calculation reads.
constexpr int kColLift = 0;
constexpr int kColRange = 2;
constexpr int kColTestPres = 3;
constexpr int kColFlowReading = 4;
constexpr int kColTestTemp = 5;
constexpr int kColFlowTemp = 6;
constexpr int kColFlow = 7;
constexpr int kColBarometer = 11;

double Sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// One reading of the point: the recorded cell, or the live value that takes its place.
struct PointReadings {
    double set_pres = 0;
    double range = 0;
    double test_pres = 0;
    double flow_reading = 0;
    double test_temp = 0;
    double flow_temp = 0;
    double barometer = 0;
};

// The square-root benches' density correction (bench type 8), in English units; metric readings
// are converted to degrees F and inches of mercury first so that standard air gives 1 in both.
// Returns a value <= 0 (or not finite) when the readings give no physical density.
double DensityRatio(double test_temp, double barometer, bool metric) {
    if (metric) {
        test_temp = test_temp * 9.0 / 5.0 + 32.0;
        barometer = barometer / 25.4;
    }
    return (520.0 / (test_temp + 460.0)) * barometer / 29.92;
}

}  // namespace

void DeriveFlowFlags(const TestTables& test, FlowContext& ctx) {
    const double type = test.SpecNum(kSecBench, 0);
    ctx.OrificeBench =
        (type < 3 || (type > 6 && type != 8 && type != 9 && test.SpecNum(kSecBench, 1) == 0)) ? 1 : 0;
    if (type < 7) {
        ctx.FlowPresInUnits = 0;
        ctx.FlowPresRef = 100;
        if (type == 1 && ctx.LinearManometer == 1) {
            ctx.FlowPresInUnits = 1;
            ctx.FlowPresRef = Val(Format(Val(ctx.LinearManometerFS), "###.##"));
        }
    } else {
        ctx.FlowPresRef = test.SpecNum(kSecBench, 3);
        ctx.FlowPresInUnits =
            (test.SpecNum(kSecBench, 5) == 0 || type == 8 || type == 9 || type == 10) ? 1 : 0;
    }
}

double GetCorrFactor(const TestTables& test, const FlowContext& ctx) {
    const double factor = Val(ctx.CorrFactor);
    if (test.SpecNum(kSecBench, 0) > 0 && ctx.OrificeBench == 1 && factor != 0) return factor;
    return 1.0;
}

double CalcPointFlow(const TestTables& test, const Preferences& prefs, FlowContext& ctx, int point,
                     int mode, int port, const LiveReading* live) {
    if (port < 0 || port >= kPortCount || point < 1 || point > kPointCount) return kNoFlowData;
    const bool is_live = mode == kLiveReading;
    if (is_live && live == nullptr) return kNoFlowData;

    const int side = test.IntExh == 1 ? 1 : 0;
    const bool metric = prefs.Metric();
    const double type = test.SpecNum(kSecBench, 0);
    const int root_kind = type == 8 ? 1 : (type == 9 ? 2 : 0);
    const auto& row = test.TestData[port][point - 1];

    // Flows typed in directly are taken as they are.
    if (test.SpecNum(kSecTestOptions, 6) == 1) {
        if (Trim(row[kColFlow]).empty()) return kNoFlowData;
        return Val(row[kColFlow]);
    }

    if (!is_live) {
        const int last_col = root_kind > 0 ? kColTestTemp : (ctx.OrificeBench == 1 ? kColFlowTemp : kColFlowReading);
        const double min_pres = (type == 7 || type == 10) ? 1 : 3;
        for (int c = 0; c <= last_col; ++c) {
            if (c == kColRange && root_kind > 0) continue;
            if (c == kColTestPres) {
                if (Trim(row[c]).empty()) return kNoFlowData;
                if (Val(row[c]) < min_pres) return 0;
            }
            if (Val(row[c]) == 0 && c != 0 && c != 1 && c != kColFlowReading) return kNoFlowData;
        }
    }

    PointReadings r;
    if (is_live) {
        r.set_pres = live->set_pres;
        r.range = type == 6 ? live->range_flow : live->range;
        r.test_pres = live->test_pres;
        r.flow_reading = live->flow_reading;
        r.test_temp = live->test_temp;
        r.flow_temp = live->flow_temp;
        r.barometer = live->barometer;
    } else {
        r.set_pres = Val(row[kColLift]);
        r.range = Val(row[kColRange]);
        r.test_pres = Val(row[kColTestPres]);
        r.flow_reading = Val(row[kColFlowReading]);
        r.test_temp = Val(row[kColTestTemp]);
        r.flow_temp = Val(row[kColFlowTemp]);
        r.barometer = Val(row[kColBarometer]);
    }

    double flow = 0;
    if (root_kind > 0) {
        if (r.test_temp == 0 || r.barometer == 0) return kNoFlowData;
        // A negative differential has no square root: the point carries no usable reading.
        if (r.flow_reading < 0) return kNoFlowData;
        const double range1 = test.SpecNum(kSecBench, 11 + 7 * side);
        flow = range1 * std::sqrt(r.flow_reading);
        if (root_kind == 1) {
            const double density = DensityRatio(r.test_temp, r.barometer, metric);
            if (!(density > 0) || !std::isfinite(density)) return kNoFlowData;
            flow *= std::sqrt(density);
        }
    } else {
        double range_flow = 0;
        bool bench_has_range = true;
        if (type == 6) {
            range_flow = r.range;
        } else {
            const long long range = RoundHalfEven(r.range);
            if (type == 1 || type == 2) {
                bench_has_range = range >= 1 && range <= 9;
                if (bench_has_range)
                    GetOrificeRangeFlow(static_cast<int>(range), range_flow, CInt(test.SpecNum(kSecBench, 6)), side,
                                        metric);
            } else {
                // Outside 1..7 that SpecValue index would land on another bench spec, not a range flow.
                bench_has_range = range >= 1 && range <= 7;
                if (bench_has_range) range_flow = test.SpecNum(kSecBench, 10 + static_cast<int>(range) + 7 * side);
            }
        }
        if (is_live && range_flow == 0) return 0;
        // A recorded point on a range the bench does not have carries no flow: no data, never a
        // flow of minus the leakage.
        if (!is_live && !bench_has_range) return kNoFlowData;

        if (ctx.OrificeBench != 1 && prefs.PrefValues[10] > 0) {
            const double rated = test.SpecNum(kSecBench, 2);
            const double std_baro = metric ? 760.0 : 29.92;
            const double water_ratio = metric ? 1.36 : 13.6;
            const double x = (r.test_pres - rated) / water_ratio;
            // Past about 407 inH2O from the rated pressure the absolute pressure term reaches zero.
            const double denom = side == 0 ? std_baro + x : std_baro - x;
            if (denom <= 0) return kNoFlowData;
            if (side == 0)
                range_flow *= 0.20269 + 0.79731 * std::sqrt(std_baro / denom);
            else
                range_flow *= 0.34501 + 0.65499 * std::sqrt(std_baro / denom);
        }

        if (ctx.FlowPresRef == 0) ctx.FlowPresRef = 100;
        const double f = r.flow_reading;
        if (ctx.FlowPresInUnits == 1) {
            if (ctx.FlowPresRef < 0) return kNoFlowData;
            flow = Sgn(f) * range_flow * std::sqrt(std::fabs(f) / ctx.FlowPresRef);
        } else {
            flow = f * range_flow / ctx.FlowPresRef;
        }

        double temp_diff = 0;
        if (ctx.OrificeBench != 0) {
            temp_diff = r.flow_temp - r.test_temp;
            if (metric) temp_diff = temp_diff * 9.0 / 5.0;
        }
        flow *= 1.0 - 0.000749 * temp_diff;
        flow *= GetCorrFactor(test, ctx);
    }

    double factor = 1.0;
    if (r.test_pres != 0) {
        double target;
        if (test.SpecNum(kSecTestOptions, 14) == 3 && prefs.PrefValues[21] == 1) {
            target = r.set_pres;
            // A point without its set test pressure has nothing to be corrected to: no flow, not
            // a flow of minus the leakage.
            if (!(target > 0)) return kNoFlowData;
        } else
            target = test.SpecNum(kSecTestOptions, side);
        if (target < 0) return kNoFlowData;
        factor = Sgn(r.test_pres) * std::sqrt(target / std::fabs(r.test_pres));
        if (factor > 3) factor = 3;
        if (factor < -3) factor = -3;
    }
    flow *= factor;

    const double result = flow - Val(test.PortLeak[port]);
    if (!std::isfinite(result)) return kNoFlowData;
    return result;
}

PointFlowFn RecordedPointFlows(const TestTables& test, const Preferences& prefs, FlowContext& ctx) {
    return [&test, &prefs, &ctx](int point) { return CalcPointFlow(test, prefs, ctx, point, kRecordedPoint, test.CurPort); };
}

}  // namespace corvanta
