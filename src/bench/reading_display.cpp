// The display step of a reading: value labels, warnings, port velocity and live flow.
#include "bench/reading_display.h"

#include <cmath>

#include "calc/port_geometry.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

const char* const kLowBaroText =
    "Your Barometer Reading is too low to be accurate.  If your FlowCom's readout for Barometer is correct, "
    "contact Vestrel for possible solutions.";

// The manometer and fitting must be named as a pair, since the text tells the user which hoses to
// swap.
void ReversedHosesMessage(Prompt& prompt, const std::string& manometer, const std::string& fitting) {
    prompt.Message("You are getting very high negative (-) readings from the " + manometer +
                       " Pressure manometer.  Usually this is caused by having the hoses to the FlowCom installed "
                       "backward.\r\rSwap the hoses on the " +
                       fitting +
                       " fittings on the FlowCom, front to back.\r\rNote that this does not affect the accuracy "
                       "of FlowCom readings.  However, the Corvanta can work more accurately if the hoses are "
                       "correctly attached.  Also, it the flow bench is turned Off when you get this message, it "
                       "may be saying the sensors just need to be 'Re-Zeroed'.  This can be done by clicking on "
                       "Options, then clicking on 'Zero Out Pressures'.",
                   "", Buttons::OK);
}

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace

// The order is pressure, temperature scale, temperature offset, flow, length; callers pick factors
// by position. English uses 1 and 0, so the same formulas run unchanged.
UnitFactors MakeUnitFactors(bool metric) {
    if (metric) return {2.54, 5.0 / 9.0, 32, 0.472, 0.3048};
    return {1, 1, 0, 1, 1};
}

// A cubic in count / 10000, giving degrees F: a count of 10000 gives -23.5 + 58.626 - 12.177 +
// 1.437, about 24.4.
double FlowComTemperature(double count) {
    const double x = count * 0.0001;
    return -23.5 + 58.626 * x - 12.177 * x * x + 1.43716 * x * x * x;
}

// The floor is applied in degrees F, before conversion, so the lowest metric value is about -17.8.
// In metric, 68 becomes (68 - 32) x 5/9 = 20.
double DisplayTemperature(double t, bool metric, const UnitFactors& UF) {
    if (t < 0) t = 0;
    if (metric) t = (t - UF[2]) * UF[1];
    return t;
}

// Flow goes with the square root of pressure, so a quarter of full scale reads 50 percent. The
// root is taken of the magnitude and the sign put back: -4 against 16 gives -50. A full scale that
// is zero, negative or not a number gives 0 instead of a division.
double FlowPercent(double flow_pressure, double full_scale) {
    if (!(full_scale > 0)) return 0;
    return Sign(flow_pressure) * 100 * std::sqrt(std::fabs(flow_pressure) / full_scale);
}

// Fills the labels first, then computes the live flow from the label texts, so every label the
// flow needs must be written before LiveFromLabels runs. RV is changed in place: RV[7] takes the
// swirl corrections and RV[2] may become a velocity. The warning flags in d, and the one behind
// BaroVelWarned, keep a message from returning at every reading.
void DisplayReading(ReadingDisplay& d, std::array<double, 13>& RV, const TestTables& test, const Preferences& prefs,
                    FlowContext& ctx, Prompt& prompt, const DisplayCall& call) {
    const bool metric = prefs.PrefValues[18] > 0;
    const auto& UF = d.UnitFactor;

    // Test pressure.
    d.Label1[1] = Format(UF[0] * RV[1], "###.00 ") + test.PresUnit;

    // Flow pressure; the signed value before the floor is kept for the reversed-hoses check.
    double flow_signed = 0;
    std::string text;
    std::string suffix;
    if (d.FlowAsPressure == 1) {
        flow_signed = RV[0];
        text = Format(RV[0], "###.00 ");
    } else {
        flow_signed = FlowPercent(RV[0], d.FlowPresCalibration);
        text = Format(flow_signed, "###.0 ");
        suffix = " %";
    }
    // The limit is tested on the rounded text, so the decision matches what the user would see.
    d.Label1[3] = Val(text) < d.MinFlowReading ? "0.0" + suffix : text + suffix;

    // Range full scale and the FlowCom's flow direction.
    const double type = test.SpecNum(kSecBench, 0);
    if (type == 6) {
        d.Label10FontSet = true;
        // The number must stay in front of the side, because LiveFromLabels reads the range flow
        // back from this text.
        d.Label1[10] = Format(d.FlowComRangeFlow, "####.0 ") + d.FlowComSide;
    }

    // Swirl or tumble.
    if (d.SwirlVisible) {
        // The order matters: calibration, then the value kept for zeroing, then the zero offset,
        // then the dead band. With factor 2, offset 1 and zero offset -21, a raw 10 becomes 21, is
        // kept as 21 and shows as 0.
        if (d.DeviceType == 0) RV[7] = RV[7] * d.SwirlCalFactor + d.SwirlCalOffset;
        d.SwirlBeforeZero = RV[7];
        RV[7] += d.SwirlZeroOffset;
        if (std::fabs(RV[7]) < d.SwirlDeadBand) RV[7] = 0;
        d.Label1[7] = Format(RV[7], "####0");
    }

    // The electronics deliver English units (inches of water, degrees F; the FlowCom's barometer in
    // kPa, the boxes' in inches of mercury). The labels show the test's units, so that the live flow
    // and a recording read them back as the test's values; the velocity takes the English values.
    double velocity_temp = 0;  // degrees F
    double baro_inches = 0;
    if (d.DeviceType == 1 || d.DeviceType == 2) {
        if (test.SpecNum(kSecTestOptions, 8) > 0 || (d.OMIIMode == 1 && d.ChanCount == 10)) {
            // Formatting and reading back gives the velocity the same two-decimal barometer that
            // the English label shows.
            baro_inches = Val(Format(RV[9], "####.00"));
            d.Label1[8] = metric ? Format(RV[9] * 25.4, "####.0") : Format(RV[9], "####.00");
        } else {
            // No barometer channel: standard air of 29 inches.
            baro_inches = 29;
            d.Label1[8] = metric ? Format(29 * 25.4, "####.0") : "29";
        }
        d.Label1[5] = Format(DisplayTemperature(RV[3], metric, UF), "##0.0 ");
        d.Label1[4] = Format(DisplayTemperature(RV[4], metric, UF), "##0.0 ");
        velocity_temp = RV[4] < 0 ? 0 : RV[4];
    } else {
        // Converts kPa to inches of mercury: 101.3 gives about 29.91. A negative result is moved
        // up by 32.58, so -2.58 becomes 30.
        double b = RV[3] * 0.29525;
        if (b < 0) b += 32.58;
        baro_inches = Val(Format(b, "###.00 "));
        d.Label1[8] = metric ? Format(b * 25.4, "####.0 ") : Format(b, "###.00 ") + "''";
        // No message box may interrupt a recording or a settings command, so both warnings wait
        // for another reading.
        if (baro_inches < 10 && call.RecordRequest == 0 && call.mode != 2) {
            if (prefs.PrefValues[16] == 0 && d.BaroWarned == 0) {
                prompt.Message(std::string(kLowBaroText) + "\r\rThis does NOT effect the accuracy of your CFM measurements.",
                               "", Buttons::OK);
                d.BaroWarned = 1;
            }
            // The flag belongs to the caller and may be absent; without it this warning is not
            // given.
            if (test.SpecNum(kSecTestOptions, 19) == 1 && d.BaroVelWarned != nullptr && *d.BaroVelWarned == 0 &&
                call.PortVelMode != 0) {
                prompt.Message(std::string(kLowBaroText) +
                                   "\r\rThis DOES effect the accuracy of your Port Velocity measurements since you "
                                   "selected the Port Velocity Data type of 'Enter Vel (corr for Baro if FlowCom)' "
                                   "option.  Barometer is not used you select the first Data option of 'Enter "
                                   "Velocity'.",
                               "", Buttons::OK);
                *d.BaroVelWarned = 1;
            }
        }
        // Here label and value share an index, whereas the box models put RV[3] in label 5.
        for (int i = 4; i <= 5; ++i) {
            const double t = FlowComTemperature(RV[i]);
            d.Label1[i] = Format(DisplayTemperature(t, metric, UF), "##0.0 ");
            velocity_temp = t < 0 ? 0 : t;
        }
    }
    d.BarometerInches = baro_inches;

    // Port velocity, or the probe pressure itself.
    if (test.SpecNum(kSecTestOptions, 19) > 1) {
        d.Label1[9] = Format(UF[0] * RV[2], "####.00") + test.PresUnit;
    } else {
        double v = CalcVelocity(test, ProbeAir::English(RV[2], baro_inches, velocity_temp), 1);
        // The stored velocity is in the test's units and is taken before the cut below, so a value
        // under 30 is kept in RV[2] while the label shows zero.
        if (test.SpecNum(kSecTestOptions, 18) == 3) RV[2] = UF[4] * v;
        if (v < 30) v = 0;
        d.Label1[9] = Format(UF[4] * v, "####.0 ");
    }

    // No-flow test on the label texts.
    const double t = Val(d.Label1[1]);
    // Only the first two characters count here: 45.3 is tested as 45. The live flow uses the full
    // label.
    double f = Val(Left(d.Label1[3], 2));
    if (d.DirectionSense == 1) f = std::fabs(f);
    if (t < 2 || f < d.MinFlowReading) {
        std::string manometer;
        std::string fitting;
        // At most one warning is raised per reading, test pressure first. Its flag is set even
        // when PrefValues[26] or PairMode holds the box back.
        if (t < -2 && d.TestMaxWarned == 0) {
            manometer = "Vertical Test";
            fitting = "P2";
            d.TestMaxWarned = 1;
        } else if (flow_signed < -15 && d.FlowMaxWarned == 0) {
            manometer = "Inclined Flow";
            fitting = "P1";
            d.FlowMaxWarned = 1;
        }
        if (!manometer.empty() && prefs.PrefValues[26] < 2 && call.PairMode == 0)
            ReversedHosesMessage(prompt, manometer, fitting);
        // Without flow the label is emptied, but CurrentFlow keeps its earlier value.
        d.Label1[6].clear();
        return;
    }

    const LiveReading live = LiveFromLabels(d, test, call.row);
    d.CurrentFlow = CalcPointFlow(test, prefs, ctx, call.row, kLiveReading, test.CurPort, &live);
    // A result at or below kNoFlowLimit means no flow could be computed and blanks the label; a
    // negative one above it counts as zero.
    if (d.CurrentFlow > kNoFlowLimit) {
        if (d.CurrentFlow < 0) d.CurrentFlow = 0;
        d.Label1[6] = Format(d.CurrentFlow, test.FlowFmt);
    } else {
        d.Label1[6].clear();
    }
}

// The values carry the labels' rounding and units, so the live flow agrees with what is on the
// screen.
LiveReading LiveFromLabels(const ReadingDisplay& d, const TestTables& test, int row) {
    LiveReading live;
    live.range = d.LiveRange;
    live.test_pres = Val(d.Label1[1]);
    live.flow_reading = Val(d.Label1[3]);
    live.flow_temp = Val(d.Label1[4]);
    live.test_temp = Val(d.Label1[5]);
    live.barometer = Val(d.Label1[8]);
    live.range_flow = Val(d.Label1[10]);
    // Rows count from 1 but are stored from 0. For a row or port out of range, set_pres keeps its
    // initial value.
    if (row >= 1 && row <= kPointCount && test.CurPort >= 0 && test.CurPort < kPortCount)
        live.set_pres = Val(test.TestData[test.CurPort][row - 1][0]);
    return live;
}

}  // namespace corvanta
