/*
 * Picks round ends and a division count for an axis so that ticks fall on easy numbers.
 * Crank-degree axes use a fixed ladder of steps and return early. Other ranges go through
 * ScalePass, and a range across zero goes through it a second time for its larger side alone,
 * after which the smaller side is extended in the same step.
 */
#include "graph/axes.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

struct Pass {
    double max = 0, min = 0, step = 0;
    int divisions = 0;
};

// Tries steps of 1 to 10 times a power of ten and keeps the one that fits best. For 0 to 450 the
// unit is 10 and the first candidate gives exactly nine steps of 50. For 0 to 95 nothing fits
// exactly, so 9.5 steps of 10 become ten, ending at 100.
Pass ScalePass(double H, double L) {
    static const double kCandidates[] = {5, 10, 2.5, 2, 4, 8, 3, 6};
    Pass p;
    p.min = L;
    const double sign = H >= L ? 1 : -1;
    const double q = (H - L) / 10000;
    int E = 0;
    for (int i = 0; i <= 12; ++i) {
        if (std::fabs(q * std::pow(10.0, i)) >= 10) {
            E = 5 - i;
            break;
        }
    }
    const double D = std::fabs(H - L);
    const double unit = std::pow(10.0, E - 1);
    double chosen = 5;
    int count = 0;
    double best_f = 0;
    for (double c : kCandidates) {
        const double N = D / (c * unit);
        // The 0.0001 lets 8.99999 count as 9. The fraction is then slightly negative, hence the
        // fabs below.
        const double f = N - IntFloor(N + 0.0001);
        if (!(N > 2.5 && N < 11.5)) continue;
        if (std::fabs(f) < 0.001) {
            chosen = c;
            count = static_cast<int>(IntFloor(N + 0.0001));
            break;
        }
        // Without an exact fit the largest fraction wins, as rounding it up leaves the least empty
        // space.
        if (f > best_f) {
            best_f = f;
            chosen = c;
            count = static_cast<int>(IntFloor(N + 1.0001));
        }
    }
    double S = chosen * sign * unit;
    // With no usable candidate the count becomes 4, and then 8 below. Small counts are doubled and
    // the step halved, which keeps the range: 3 steps of 10 become 6 of 5.
    if (count <= 1) count = 4;
    if (count == 3) count = 6, S /= 2;
    if (count == 4) count = 8, S /= 2;
    if (count == 5) count = 10, S /= 2;
    if (p.min != 0) p.min = IntFloor(p.min / S + 0.0001) * S;
    p.max = p.min + count * S;
    // Rounding the low end down can pull the top below H. For 7 to 95, eleven steps of 8 from 0
    // end at 88, so a twelfth makes it 96.
    if (p.max < H) {
        p.max += S;
        ++count;
    }
    p.step = S;
    p.divisions = count;
    return p;
}

}  // namespace

AxisScale NiceAxisScale(double& H, double& L, bool x_axis, bool crank, bool tdc_labels) {
    AxisScale a;
    if (x_axis && crank) {
        const double R = H - L;
        double S = R > 600 ? 90 : R > 300 ? 60 : R > 100 ? 30 : R > 50 ? 10 : 5;
        a.min = IntFloor(L / S) * S;
        // The top goes one step past H even when H is a multiple: 720 gives 810.
        a.max = (IntFloor(H / S) + 1) * S;
        a.divisions = static_cast<int>(std::lround((a.max - a.min) / S));
        if (a.divisions < 5) {
            a.divisions *= 2;
            S /= 2;
        }
        if (tdc_labels) {
            for (int i = 0; i <= a.divisions; ++i) {
                const double v = a.min + i * S;
                if (v == 360 || v == 720) {
                    a.labels.push_back("TDC");
                } else if (v == 180 || v == 540) {
                    a.labels.push_back("BDC");
                } else {
                    a.labels.push_back(Trim(Str(v)));
                }
            }
        }
        return a;
    }

    Pass p = ScalePass(H, L);
    // For -30 to 95 the first pass gives a low end of -37.5. The second, from 0, gives steps of 10
    // up to 100, and the low end becomes -40. That is 14 steps, more than 12, so the step doubles
    // to 20 and the count becomes 5, for the upper side only.
    if (p.max > 0 && p.min < 0) {
        if (std::fabs(p.max) > std::fabs(p.min)) {
            const double kept_min = p.min;
            L = 0;
            p = ScalePass(H, L);
            double S = p.step;
            p.min = IntFloor(kept_min / S) * S;
            if ((p.max - p.min) / S > 12) {
                S *= 2;
                p.max = IntFloor(p.max / S + 0.5) * S;
                p.min = IntFloor(p.min / S) * S;
                p.divisions = static_cast<int>(std::fabs(IntFloor(p.max / S + 0.5)));
            }
        } else {
            const double kept_max = p.max;
            H = 0;
            p = ScalePass(H, L);
            double S = p.step;
            p.max = IntFloor(kept_max / S + 0.5) * S;
            if ((p.max - p.min) / S > 12) {
                S *= 2;
                p.max = IntFloor(p.max / S + 0.5) * S;
                p.min = p.min < 0 ? IntFloor(p.min / S) * S : IntFloor(p.min / S + 0.5) * S;
                p.divisions = static_cast<int>(std::fabs(IntFloor(p.min / S + 0.5)));
            }
        }
    }
    a.max = p.max;
    a.min = p.min;
    a.divisions = p.divisions;
    return a;
}

// Narrow spans get more decimals so that neighbouring ticks read differently; spans from 20 to
// 1000 get one.
std::string YLabelFormat(double span) {
    if (span < 0.01) return ".00000";
    if (span < 5) return "#.000";
    if (span < 20) return "##.00";
    if (span > 1000) return "####0";
    return "#####.0";
}

std::string XLabelFormat(double span) {
    if (span < 0.01) return ".00000";
    if (span < 2) return "#.000";
    if (span < 20) return "##.00";
    if (span > 100) return "####0";
    return "#####.0";
}

}  // namespace corvanta
