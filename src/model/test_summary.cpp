/*
 * Reduces the recorded flows to one peak and lift for each side, stores them as text in the specs,
 * and builds a history entry from them. AddTestToHistory first makes room in the list, then fills
 * the entry and runs CalcTestSummary itself before copying the peaks. Both reach specs through
 * SectionStart, so the section starts must be set beforehand.
 */
#include "model/test_summary.h"

#include <algorithm>
#include <cmath>

#include "model/file_util.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// "1" for a layout below 1, "3" for 3 or more, else "2".
std::string ValveCount(const std::string& layout) {
    const double v = Val(layout);
    if (v < 1) return "1";
    if (v >= 3) return "3";
    return "2";
}

}  // namespace

// Overwrites the summary specs without setting a change flag. A side with no flow above its
// leakage keeps peak 0 and lift 0.
void CalcTestSummary(TestTables& t, const Preferences& prefs) {
    std::array<double, 2> peak{0, 0};
    std::array<double, 2> lift{0, 0};
    const int ports = std::clamp(t.PortCnt, 0, kPortCount);
    const int points = std::clamp(t.NumPoints, 0, kPointCount);
    for (int p = 0; p < ports; ++p) {
        const int side = p % 2;
        const double leak = Val(t.PortLeak[p]);
        for (int i = 1; i <= points; ++i) {
            const double net = Val(t.Cell(p, i, 7)) - leak;
            // Strictly greater, so of equal peaks the first one met, by port and then point,
            // supplies the lift.
            if (net > peak[side]) {
                peak[side] = net;
                lift[side] = Val(t.Cell(p, i, 0));
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        const double pressure = t.SpecNum(kSecTestOptions, side);
        // Flow varies with the square root of pressure: a peak of 100 measured at 7 becomes 100 *
        // sqrt(28 / 7) = 200. A pressure of 0 or less gives 0 instead of a division by zero; the
        // lift stays.
        peak[side] = pressure > 0 ? peak[side] * std::sqrt(kSummaryPressure / pressure) : 0;
    }
    t.Spec(kSecEngine, 35) = Format(peak[0], t.FlowFmt);
    t.Spec(kSecEngine, 36) = Str(lift[0]);
    t.Spec(kSecEngine, 37) = Format(peak[1], t.FlowFmt);
    t.Spec(kSecEngine, 38) = Str(lift[1]);
    const char* marker = prefs.Metric() ? "5000" : "0";
    t.Spec(kSecEngine, 39) = marker;
    t.Spec(kSecHead, 29) = marker;
}

void AddTestToHistory(AppState& app, int mode) {
    HistoryLog& h = app.history;
    TestTables& t = app.test;
    CurrentFiles& f = app.files;
    // HistSize comes from a file: keep it inside the list.
    const int size = std::clamp(app.prefs.HistSize, 2, kHistEntries - 1);
    const int s = mode == 1 ? 0 : 1;

    // With entry 0 empty in mode 1 there is nothing to push down, so it is filled directly.
    if (!(mode == 1 && h.HistFile[0].empty())) {
        int target = -1;
        for (int a = size - 1; a >= s; --a) {
            if (SamePathText(h.HistFile[a], f.TestPath)) {
                target = a;
                break;
            }
        }
        if (target < 0) {
            for (int a = size - 1; a >= 1; --a) {
                if (h.HistSave[a] == 0) {
                    target = a;
                    break;
                }
            }
            // Every entry kept (never with the limit of kept entries): the last one gives way.
            if (target < 0) target = size - 1;
        }
        // The test already at its own entry (entry 0 in mode 1, entry 1 in mode 0) is refreshed in
        // place: moving would copy it over the entry below and list it twice.
        if (target != s) {
            target = std::max(target, s + 1);
            // Runs from the bottom up so each entry is copied before it is overwritten. With s = 0
            // and target = 3 the copies are 2 to 3, 1 to 2, 0 to 1; entries below 3 stay put.
            for (int k = target - 1; k >= s; --k) h.CopyEntry(k, k + 1);
        }
    }

    // Fill entry s from the current test.
    std::string folder, file_name;
    SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
    file_name = f.TestTitle;
    const std::string& head_number = t.Spec(kSecHead, 24);
    h.HistTitle[s] = (Trim(head_number).empty() || app.prefs.PrefValues[19] != 0) ? LCase(file_name) : LCase(head_number);
    if (mode == 0) h.HistGraph[1] = app.fileio.OpenForGraph;
    h.HistSave[s] = 0;
    h.HistHeadNum[s] = head_number;
    h.HistDate[s] = t.PortTestDate[0];
    h.HistEngFile[s] = f.EnginePath;
    h.HistIntVlvs[s] = ValveCount(t.Spec(kSecHead, 0));
    h.HistExhVlvs[s] = ValveCount(t.Spec(kSecHead, 10));
    h.HistIntVlvDia[s] = t.Spec(kSecHead, 1);
    h.HistExhVlvDia[s] = t.Spec(kSecHead, 11);
    h.HistPorts[s] = Str((t.SpecNum(kSecHead, 20) + 1) * 2);
    const std::string& points = t.Spec(kSecTestOptions, 2);
    // Metric tests carry their unit in the count: 12 points are stored as 5012.
    h.HistPoints[s] = app.prefs.Metric() ? Str(Val(points) + 5000) : points;
    h.HistFile[s] = f.TestPath;
    CalcTestSummary(t, app.prefs);
    h.HistMaxIntFlow[s] = t.Spec(kSecEngine, 35);
    h.HistMaxIntLift[s] = t.Spec(kSecEngine, 36);
    h.HistMaxExhFlow[s] = t.Spec(kSecEngine, 37);
    h.HistMaxExhLift[s] = t.Spec(kSecEngine, 38);
    // Entry 0 is left unkept in mode 0 too, where entry 1 was filled.
    h.HistSave[0] = 0;
}

}  // namespace corvanta
