#include "model/data_columns.h"

#include <algorithm>
#include <string>

#include "model/text_conv.h"

namespace corvanta {

namespace {

// Grid columns (data column + 1).
constexpr int kGridLift = 1;
constexpr int kGridLD = 2;
constexpr int kGridRange = 3;
constexpr int kGridTestPres = 4;
constexpr int kGridFlowPres = 5;
constexpr int kGridTestTemp = 6;
constexpr int kGridFlowTemp = 7;
constexpr int kGridFlow = 8;
constexpr int kGridStability = 9;
constexpr int kGridSwirl = 10;
constexpr int kGridSwirlSpread = 11;
constexpr int kGridBaro = 12;
constexpr int kGridHumidity = 13;
constexpr int kGridFirstTumble = 14;  // 14..21: four pairs of tumble and its spread
constexpr int kGridFirstProbe = 22;   // 22..37: velocity probes 1..16
constexpr int kGridUnused = 38;       // data column 37: no title, never shown

constexpr int kBenchFullScaleRange = 6;  // bench whose range column holds the range's full-scale flow
constexpr int kLiftPatternSetPressure = 3;

void SetColumn(TestTables& t, int grid_col, std::string title, double min, double max) {
    t.ColTitle[grid_col] = std::move(title);
    t.ColMin[grid_col] = min;
    t.ColMax[grid_col] = max;
}

}  // namespace

void SetDataColumns(TestTables& t, const Preferences& prefs) {
    const bool metric = prefs.PrefValues[18] == 1;

    if (metric) {
        t.PresUnit = "cm";
        t.LenUnit = "mm";
        t.LiftFmt = "###.00";
    } else {
        t.PresUnit = "\"";
        t.LenUnit = "\"";
        t.LiftFmt = "##.000";
    }

    SetColumn(t, 0, "Point", 0, 0);
    SetColumn(t, kGridLift, "Lift " + t.LenUnit, 0, 3);
    SetColumn(t, kGridLD, "L/D", 0, 2);
    if (t.SpecNum(kSecBench, 0) != kBenchFullScaleRange) SetColumn(t, kGridRange, "Range", 1, 3.001);
    SetColumn(t, kGridTestPres, "Test Pres " + t.PresUnit, 3, 100);
    SetColumn(t, kGridFlowPres, "Flow Pres %", 0, 105);
    SetColumn(t, kGridTestTemp, "Test Temp", 30, 170.001);
    SetColumn(t, kGridFlowTemp, "Flow Temp", 30, 170.001);
    SetColumn(t, kGridFlow, "CFM", 0, 1500);
    SetColumn(t, kGridStability, "Stblty +/- %", 0, 100);
    SetColumn(t, kGridSwirl, "Swirl", -10000, 10000.001);
    SetColumn(t, kGridSwirlSpread, "Swirl +/- %", 0, 100);
    SetColumn(t, kGridBaro, "Baro. Pres", 20, 120);
    SetColumn(t, kGridHumidity, "Dew Point", 0, 90);
    for (int pair = 0; pair < 4; ++pair) {
        SetColumn(t, kGridFirstTumble + 2 * pair, "Tumble", -10000, 10000);
        SetColumn(t, kGridFirstTumble + 2 * pair + 1, "Tumble +/- %", 0, 100);
    }
    for (int k = 1; k <= 16; ++k) {
        t.VelMapValues[k] = 0;
        SetColumn(t, kGridFirstProbe + k - 1, "Vel #" + Format(k, "#0"), 0, 500);
    }
    SetColumn(t, kGridUnused, "", 0, 0);

    // High-pressure benches: test and flow pressure may reach 1000.
    if (prefs.PrefValues[25] == 1) {
        t.ColMax[kGridTestPres] = 1000;
        t.ColMax[kGridFlowPres] = 1000;
    }

    // Metric units come after, so a metric test pressure stays limited to 200 cm.
    if (metric) {
        t.ColMax[kGridLift] = 100;
        t.ColTitle[kGridTestPres] = "Test Prs " + t.PresUnit;
        t.ColMax[kGridTestPres] = 200;
        t.ColMin[kGridTestTemp] = 0;
        t.ColMax[kGridTestTemp] = 60.001;
        t.ColMin[kGridFlowTemp] = 0;
        t.ColMax[kGridFlowTemp] = 60.001;
        t.ColTitle[kGridFlow] = "LPS";
        t.ColMax[kGridFlow] = 1000;
        t.ColMin[kGridBaro] = 50;
        t.ColMax[kGridBaro] = 1000;
    }

    // Set-pressure mode: the lift column holds each row's set test pressure.
    if (prefs.PrefValues[21] == 1 && t.SpecNum(kSecTestOptions, 14) == kLiftPatternSetPressure)
        SetColumn(t, kGridLift, "Set Pres " + t.PresUnit, 1, 500);
}

void DecodeProbeSettings(std::string_view probe_text, int& probe_count, std::string_view tumble_text,
                         int& tumble_count, int& tumble_flag, int& picture_mode) {
    picture_mode = 0;

    const int p = CInt(Val(probe_text));
    if (p <= 0) {
        probe_count = p;
    } else if (p <= 2) {
        probe_count = 9;
    } else if (p == 3) {
        probe_count = 1;  // the port velocity map
    } else if (p == 4) {
        probe_count = 1;  // one picture file per row
        picture_mode = 1;
    } else {
        probe_count = 16;
    }

    int tumble = CInt(Val(tumble_text));
    if (tumble <= 0) {
        tumble_count = tumble;
        return;
    }
    if (tumble <= 4) {
        tumble_flag = 0;
    } else {
        tumble_flag = 1;
        tumble -= 4;
    }
    // Options above 8 have no list entry; they show all eight tumble columns rather than more
    // columns than the table holds.
    tumble = std::min(tumble, 4);
    tumble_count = 1 << (tumble - 1);  // 1, 2, 4 or 8 columns
}

void FindDataExtent(const TestTables& t, int points, int& last_point, int& most_filled) {
    last_point = 0;
    most_filled = 0;

    int probe_count = 0;
    int tumble_count = 0;
    int tumble_flag = 0;
    int picture_mode = 0;
    DecodeProbeSettings(t.Spec(kSecTestOptions, 18), probe_count, t.Spec(kSecTestOptions, 11), tumble_count,
                        tumble_flag, picture_mode);

    // Counts come from files and entries: keep them inside the table.
    const int ports = std::clamp(t.PortCnt, 0, kPortCount);
    const int rows = std::clamp(points, 0, kPointCount);

    for (int port = 0; port < ports; ++port) {
        int filled = 0;
        for (int point = 1; point <= rows; ++point) {
            for (int col = 0; col <= 37; ++col) {
                if (col >= 13 && col <= 20 && tumble_count <= 0) continue;
                if (col >= 21 && probe_count <= 0) continue;
                if (Trim(t.Cell(port, point, col)).empty()) continue;
                last_point = std::max(last_point, point);
                ++filled;
                break;
            }
        }
        most_filled = std::max(most_filled, filled);
    }
}

}  // namespace corvanta
