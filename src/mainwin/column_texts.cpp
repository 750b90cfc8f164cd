/*
 * Works out from the bench specs how the test data columns are to be read and described.
 * SetColumnTexts first settles the flow context (orifice or not, pressure unit, full-scale
 * reference), then takes the range counts from CountBenchRanges, and finally writes the titles and
 * help that depend on those results. Everything goes into the caller's tables, flow context and
 * arrays. The bench type is read once at the start and steers nearly every branch.
 */
#include "mainwin/column_texts.h"

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kBenchType = 0;
constexpr int kBenchHasElectronicsRanges = 1;  // bench spec 1: 0 = read as an orifice bench
constexpr int kBenchFlowFullScale = 3;
constexpr int kBenchFlowInPercent = 5;
constexpr int kFirstIntakeRange = 11;  // bench specs 11..17 intake, 18..24 exhaust
constexpr int kRangesPerSide = 7;
constexpr double kSmallestRange = 3;   // a range flow below this ends the list of ranges

}  // namespace

int CountBenchRanges(const TestTables& t, int side) {
    const double bench = t.SpecNum(kSecBench, kBenchType);
    if (bench == 0) return 5;
    if (bench < 3) return 9;
    int count = 0;
    // Side 0 starts at spec 11; any other value counts as exhaust and starts at 11 + 7 = 18.
    const int first = kFirstIntakeRange + kRangesPerSide * (side == 0 ? 0 : 1);
    for (int r = 0; r < kRangesPerSide; ++r) {
        // The first flow below 3 ends the list, so later entries are not looked at: flows 50, 100,
        // 0, 400 count as 2 ranges.
        if (t.SpecNum(kSecBench, first + r) < kSmallestRange) break;
        ++count;
    }
    // An empty list is reported as all seven ranges, so callers never get a count of 0.
    return count == 0 ? kRangesPerSide : count;
}

void SetColumnTexts(TestTables& t, const Preferences& prefs, FlowContext& flow, std::array<int, 2>& RangeCount,
                    std::array<std::string, kGridColumnCount>& ColHelp, const std::string& test_pres_caption) {
    const std::string S = kColHelpEnd;
    const double bench = t.SpecNum(kSecBench, kBenchType);

    // Orifice bench: every bench type below 3, and the user-calibrated types read that way.
    flow.OrificeBench = 1;
    // Types 3 to 6, 8 and 9 are never orifice benches, whatever spec 1 holds. Only the remaining
    // types from 3 up, such as 7, are decided by spec 1.
    if (bench >= 3 && (bench <= 6 || bench == 8 || bench == 9 || t.SpecNum(kSecBench, kBenchHasElectronicsRanges) != 0))
        flow.OrificeBench = 0;

    // Flow pressure: in percent of full scale or in pressure units.
    if (bench < 7) {
        flow.FlowPresInUnits = 0;
        flow.FlowPresRef = 100;
        t.ColTitle[5] = "Flow Pres %";
        if (bench == 1 && flow.LinearManometer == 1) {
            flow.FlowPresInUnits = 1;
            t.ColTitle[5] = "Flow Pres " + t.PresUnit;
            // The full scale is stored as text with at most two decimals and then read back, so
            // the reference always agrees with the stored spec. The write must come before the
            // read.
            t.Spec(kSecBench, kBenchFlowFullScale) = Format(Val(flow.LinearManometerFS), "###.##");
            flow.FlowPresRef = t.SpecNum(kSecBench, kBenchFlowFullScale);
        }
    } else {
        flow.FlowPresRef = t.SpecNum(kSecBench, kBenchFlowFullScale);
        // Types 8, 9 and 10 read in pressure units even when spec 5 asks for percent. The
        // reference stays spec 3 in both cases, unlike the fixed 100 of the types below 7.
        if (t.SpecNum(kSecBench, kBenchFlowInPercent) == 0 || bench == 8 || bench == 9 || bench == 10) {
            flow.FlowPresInUnits = 1;
            t.ColTitle[5] = "Flow Pres " + t.PresUnit;
        } else {
            flow.FlowPresInUnits = 0;
            t.ColTitle[5] = "Flow Pres %";
        }
    }

    RangeCount[0] = CountBenchRanges(t, 0);
    RangeCount[1] = CountBenchRanges(t, 1);

    const bool set_pressure = t.SpecNum(kSecTestOptions, 14) == 3 && prefs.PrefValues[21] == 1;
    ColHelp[1] = set_pressure ? "Desired Test Pressure (vertical manometer" + S : "Lift of the valve in inches" + S;
    ColHelp[2] =
        "Lift of the valve in inches divided by the diameter of the valve (called 'L over D Ratio' or 'Lift over "
        "Diameter Ratio')" +
        S;
    // Put back on every call, so a title left by bench type 6 does not survive a change of bench;
    // the type 6 branch below overrides it again.
    t.ColTitle[3] = "Range";
    ColHelp[3] = "Range setting of the flow bench" + S;
    ColHelp[4] = "Pressure measured on the vertical manometer " + S + "  This should be close to " + test_pres_caption;
    ColHelp[5] = "Pressure measured on the inclined manometer " + S;

    if (flow.OrificeBench == 1) {
        ColHelp[3] +=
            "  Enter the flow range specified by SuperFlow (1 - 9) and a picture is displayed of which holes should be "
            "open for that range.";
        ColHelp[6] = "Temperature measured on the upper thermometer, by the flow orifices" + S;
        ColHelp[7] = "Temperature measured on the lower thermometer, by the cylinder head" + S;
    } else {
        ColHelp[6] = "Temperature measured in the air flow by the cylinder head" + S;
        if (bench == 6) {
            const std::string unit = prefs.PrefValues[18] == 1 ? "LPS" : "CFM";
            // Replaces the general range help instead of adding to it, because this column then
            // holds a full-scale flow and not a range number.
            ColHelp[3] = "Full Scale Flow Setting in " + unit + " on the 1020 bench when this row of data was recorded.";
            t.ColMax[3] = 1500;
            t.ColMin[3] = 10;
            t.ColTitle[3] = "Full " + unit;
        }
    }

    ColHelp[10] = "Swirl reading" + S;
    ColHelp[11] = "Swirl Range, in %" + S;
    ColHelp[12] = "Actual Barometric Pressure reading (not corrected for elevation, like TV report) " + S;

    if (t.SpecNum(kSecTestOptions, 9) < 2) {
        t.ColTitle[13] = "Reltv Hum %";
        ColHelp[13] = "Relative Humidity reading in percent" + S +
                      "  It is recommended you also record temperature for this # to be meaningful.";
    } else {
        t.ColTitle[13] = "Dew Point";
        ColHelp[13] = "Dew Point (humidity) reading in Deg F" + S;
    }
}

}  // namespace corvanta
