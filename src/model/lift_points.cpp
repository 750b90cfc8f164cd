/*
 * Builds valve lift series from a largest lift, a step and a leak setting, once as a short preview
 * text and once as rows of the current port. The preview reads a rule taken from the stored
 * options or from dialog entries and changes no table. The table pass first refreshes L/D and, in
 * mode 1, the flows, then generates lifts only if the port has none, and last fills blank ranges
 * from the side's first port. Lift and L/D are kept in step through the diameter in the head
 * specs.
 */
#include "model/lift_points.h"

#include <algorithm>
#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kColLift = 0;
constexpr int kColLD = 1;
constexpr int kColRange = 2;
constexpr int kColFlow = 7;

constexpr char kCR = '\r';

}  // namespace

LiftRule LiftRuleFromSpecs(const TestTables& test, const Preferences& prefs) {
    LiftRule rule;
    rule.largest = test.SpecNum(kSecTestOptions, 16);
    rule.step = test.SpecNum(kSecTestOptions, 15);
    rule.leak = CInt(test.SpecNum(kSecTestOptions, 17));
    // The stored pattern 3 counts only while preference 21 is on; LiftRuleFromEntries goes by the
    // pattern index alone.
    rule.set_pressure = prefs.PrefValues[21] == 1 && test.SpecNum(kSecTestOptions, 14) == 3;
    return rule;
}

LiftRule LiftRuleFromEntries(const std::string& largest_text, const std::string& step_text, int leak_index,
                             int pattern_index) {
    LiftRule rule;
    rule.largest = Val(largest_text);
    rule.step = Val(step_text);
    rule.leak = leak_index;
    rule.set_pressure = pattern_index == 3;
    return rule;
}

LiftPatternResult LiftPattern(const LiftRule& rule) {
    LiftPatternResult out;
    const double A = rule.largest;
    const double B = rule.step;
    const int L = rule.leak;
    out.start = A;
    out.step = B;
    out.leak = L;
    const char* fmt = rule.set_pressure ? "0.##" : "#.000";

    // A falling series starts at the largest lift, a rising one at 0 with a leak row or at one
    // step without.
    double a;
    if (B < 0)
        a = A;
    else if (L != 0)
        a = 0;
    else
        a = B;

    double v = a;
    double last_shown = 0;
    for (int i = 0; i < kPointCount; ++i) {
        // Multiplying from the start keeps rounding errors from adding up. With largest .5, step
        // .1 and no leak the values run .1 to .5, so count ends at 5; with a leak row it is 6.
        v = a + B * i;
        ++out.count;
        bool stop;
        // The 0.001 margin absorbs floating-point error, so a value a hair off the end still stops
        // the series. A falling series without leak ends at one step above zero, not at zero.
        if (B < 0)
            stop = L == 1 ? v <= 0.001 : v <= std::fabs(B) + 0.001;
        else
            stop = v > A - 0.001;
        // Leaves before the text is extended, because the final value is appended after the loop
        // and would otherwise appear twice.
        if (stop) break;
        if (i < 3) {
            if (B >= 0 && L == 1 && i == 0)
                out.text = ".000 (leak),";
            else
                out.text += " " + Format(v, fmt) + ",";
            last_shown = v;
        }
    }
    if (B >= 0 && last_shown < A) out.text += " ....";
    out.text += " " + Format(v, fmt);
    if (B < 0 && L == 1) out.text += " (leak)";
    return out;
}

bool ConvertLiftLD(TestTables& test, int port, int point, int direction) {
    if (port < 0 || port >= kPortCount || point < 1 || point > kPointCount) return false;
    // The diameter is item 11 of the head section when IntExh is 1, otherwise item 1. Without a
    // positive diameter both cells stay as they are.
    const double diameter = test.SpecNum(kSecHead, 1 + 10 * (test.IntExh == 1 ? 1 : 0));
    if (diameter <= 0) return false;
    auto& row = test.TestData[port][point - 1];
    if (direction == 0) {
        // A blank source cell blanks the other one instead of turning into a zero. A lift of .5 on
        // a diameter of 2 gives an L/D of .250.
        row[kColLD] = Trim(row[kColLift]).empty() ? std::string() : Format(Val(row[kColLift]) / diameter, "##.000");
    } else {
        row[kColLift] = Trim(row[kColLD]).empty() ? std::string() : Format(Val(row[kColLD]) * diameter, test.LiftFmt);
    }
    return true;
}

ValveLiftResult GenerateValveLifts(int mode, TestTables& test, const PointFlowFn& point_flow, Prompt& prompt,
                                   int& LiftMsgShown) {
    ValveLiftResult out;
    const int port = test.CurPort;
    if (port < 0 || port >= kPortCount) return out;
    // The count indexes fixed tables below, so it is forced into range before any loop uses it.
    test.NumPoints = std::clamp(test.NumPoints, 0, kPointCount);

    // Refresh L/D, find out whether the port has lifts, and in mode 1 recalculate the flows.
    bool has_lifts = false;
    const bool flows_typed = test.SpecNum(kSecTestOptions, 6) == 1;
    for (int i = 1; i <= test.NumPoints; ++i) {
        ConvertLiftLD(test, port, i, 0);
        if (!Trim(test.Cell(port, i, kColLift)).empty()) has_lifts = true;
        if (mode == 1) {
            // A missing callback counts as no flow, which clears the results of the row just as a
            // failed calculation does.
            const double flow = point_flow ? point_flow(i) : kNoFlowData;
            if (flow > kNoFlowLimit) {
                out.FlowText[i - 1] = Format(flow, test.FlowFmt);
                // A typed flow is the entry itself; adding the leakage on every refresh would
                // make it grow.
                if (!flows_typed) test.Cell(port, i, kColFlow) = Format(Val(test.PortLeak[port]) + flow, test.FlowFmt);
            } else {
                out.FlowText[i - 1].clear();
                if (!flows_typed) test.Cell(port, i, kColFlow).clear();
            }
        }
    }

    if (!has_lifts) {
        const double B = test.SpecNum(kSecTestOptions, 15);
        const double A = test.SpecNum(kSecTestOptions, 16);
        if (B == 0 || A == 0) {
            // The caller's flag limits the message to one showing until the caller resets it.
            if (LiftMsgShown == 0) {
                const std::string text =
                    std::string("One or more of your Valve Lift Settings in the Test Options menu is 0. Therefore, "
                                "meaningful valve lifts can not be created automatically.") +
                    kCR + kCR + "You can enter Valve Lifts manually or:" + kCR + kCR +
                    "Click on Test Options at the top of the Main Screen and enter your requirements for Valve Lift "
                    "increments and these will be generated automatically at every port where Lift and L/D are blank.";
                prompt.Message(text, "", Buttons::OK);
                LiftMsgShown = 1;
            }
            // Nothing can be generated from a zero setting (the step would divide by zero).
            return out;
        }

        const int leak = test.SpecNum(kSecTestOptions, 17) != 0 ? 1 : 0;
        // The table holds 30 points: a longer series is cut at 30 rows.
        const long long needed = std::min<long long>(RoundHalfEven(std::fabs(A / B) + leak), kPointCount);
        // The point count only grows here; the spec text is updated with it so that both agree,
        // and points_grew tells the caller.
        if (test.NumPoints < needed) {
            test.NumPoints = static_cast<int>(needed);
            test.Spec(kSecTestOptions, 2) = Trim(Str(test.NumPoints));
            out.points_grew = true;
        }

        const bool as_ld = test.SpecNum(kSecTestOptions, 14) == 2;
        for (int i = 1; i <= test.NumPoints; ++i) {
            double value;
            bool last = false;
            if (B >= 0) {
                // With a leak row, row 1 gets 0 and row 2 the first step; without one, row 1 gets
                // the first step.
                value = B * (i - leak);
                last = value > A - 0.001;
            } else {
                value = A + B * (i - 1);
                if (leak == 1) {
                    // The closing leak row is set to exactly 0, removing any small remainder or
                    // negative overshoot.
                    if (value < 0.001) {
                        value = 0;
                        last = true;
                    }
                } else {
                    last = value < std::fabs(B) + 0.001;
                }
            }
            // Pattern 2 makes the series L/D values, so the lift is derived from them; otherwise
            // L/D follows from the lift.
            if (as_ld) {
                test.Cell(port, i, kColLD) = Format(value, "##.000");
                ConvertLiftLD(test, port, i, 1);
            } else {
                test.Cell(port, i, kColLift) = Format(value, test.LiftFmt);
                ConvertLiftLD(test, port, i, 0);
            }
            if (last) break;
        }
        out.generated = true;
    }

    // Blank ranges take the range of the side's first port at the same lift.
    const int first_port = test.IntExh == 1 ? 1 : 0;
    // The first port is the source of the ranges and has nothing to copy from.
    if (port > first_port) {
        for (int r = 1; r <= test.NumPoints; ++r) {
            const std::string& lift = test.Cell(port, r, kColLift);
            if (!Trim(test.Cell(port, r, kColRange)).empty() || Trim(lift).empty()) continue;
            const double this_lift = Val(lift);
            for (int k = 1; k <= test.NumPoints; ++k) {
                // Lifts match within 0.003, so .300 pairs with .302 but not with .305. The first
                // match ends the search even if its range is blank.
                if (std::fabs(Val(test.Cell(first_port, k, kColLift)) - this_lift) < 0.003) {
                    test.Cell(port, r, kColRange) = test.Cell(first_port, k, kColRange);
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace corvanta
