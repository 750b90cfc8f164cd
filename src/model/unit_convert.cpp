#include "model/unit_convert.h"

#include <algorithm>
#include <initializer_list>

#include "model/data_columns.h"
#include "model/file_state.h"
#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr double kLength = 25.4;      // inch to millimetre, inch of mercury to mm of mercury
constexpr double kArea = 6.4516;      // square inch to square centimetre
constexpr double kFlow = 0.472;       // CFM to litres per second
constexpr double kShortLength = 2.54; // inch to centimetre, inch of water to cm of water
constexpr double kSpeed = 0.3049;     // feet per second to metres per second
constexpr double kForce = 4.45;       // pound to newton
constexpr double kRate = 4.45 / 25.4; // pound per inch to newton per millimetre

struct Converter {
    bool to_metric;
    double Factor(double to_metric_factor) const { return to_metric ? to_metric_factor : 1 / to_metric_factor; }
    double Temperature(double v) const { return to_metric ? (v - 32) * 5 / 9 : v * 9 / 5 + 32; }
    std::string LengthMask() const { return to_metric ? "####.0#" : "####.000"; }
    std::string RateMask() const { return to_metric ? "####0.0" : "####0"; }

    void Scale(std::string& value, double to_metric_factor, const std::string& mask) const {
        value = Format(Val(value) * Factor(to_metric_factor), mask);
    }
    void ScaleIfSet(std::string& value, double to_metric_factor, const std::string& mask) const {
        if (!Trim(value).empty()) Scale(value, to_metric_factor, mask);
    }
    void Temp(std::string& value, const std::string& mask) const { value = Format(Temperature(Val(value)), mask); }
};

bool Blank(const std::string& s) { return Trim(s).empty(); }

}  // namespace

bool MarkerNeedsConversion(double marker, bool metric_units) {
    if (metric_units) return !(marker >= 4999 && marker <= 5050);
    return marker > 4999 && marker < 5050;
}

void ConvertFileUnits(AppState& app, Prompt& prompt, int to_metric, int file_kind, const std::string& path) {
    TestTables& t = app.test;
    const Converter cv{to_metric == 1};
    SetDataColumns(t, app.prefs);

    std::string shown = path;
    if (file_kind == kFileTest && shown.empty()) shown = app.files.TestPath;
    if (file_kind == kFileHead) shown = app.files.HeadPath;
    if (file_kind == kFileEngine) shown = app.files.EnginePath;
    const std::string from_word = cv.to_metric ? "English" : "Metric";
    const std::string to_word = cv.to_metric ? "Metric" : "English";
    prompt.Message("This file:\r\r    " + shown + "\r\rWas saved with " + from_word +
                       " units but the program is set to " + to_word +
                       " units in the Preferences menu.  All the numbers in this file will be converted to " +
                       to_word + " units.",
                   kAppTitle, Buttons::OK);

    const bool test = file_kind == kFileTest;
    const bool head = test || file_kind == kFileHead;
    const bool engine = test || file_kind == kFileEngine;
    const std::string length_mask = cv.LengthMask();

    if (test) {
        for (int n : {2, 4}) cv.Scale(t.Spec(kSecBench, n), kShortLength, "###0.#");
        for (int n = 11; n <= 24; ++n) cv.Scale(t.Spec(kSecBench, n), kFlow, "###0.#");
    }
    if (head)
        for (int n : {1, 2, 3, 7, 8, 9, 11, 12, 13, 17, 18, 19}) cv.Scale(t.Spec(kSecHead, n), kLength, length_mask);
    if (test) {
        for (int n : {0, 1}) cv.Scale(t.Spec(kSecTestOptions, n), kShortLength, "###0.#");
        cv.Scale(t.Spec(kSecTestOptions, 3), kLength, length_mask);
        if (t.SpecNum(kSecTestOptions, 14) < 2)
            for (int n : {15, 16, 20, 21}) cv.Scale(t.Spec(kSecTestOptions, n), kLength, length_mask);
    }
    if (engine)
        for (int n : {4, 5, 7, 15, 17, 18, 21, 26, 27, 29}) cv.Scale(t.Spec(kSecEngine, n), kLength, length_mask);
    if (file_kind == kFileEngine) return;
    if (head) {
        for (int n : {1, 2, 3, 5, 6, 7, 10, 11, 12, 15, 17}) {
            cv.ScaleIfSet(t.Spec(kSecHeadDetails, n), kLength, length_mask);
            cv.ScaleIfSet(t.Spec(kSecHeadDetails, n + 30), kLength, length_mask);
        }
        for (int n : {9, 16, 39, 46}) cv.ScaleIfSet(t.Spec(kSecHeadDetails, n), kForce, "####0");
        for (int n : {13, 43}) cv.ScaleIfSet(t.Spec(kSecHeadDetails, n), kRate, cv.RateMask());
        for (int n : {61, 62}) cv.Scale(t.Spec(kSecHeadDetails, n), kLength, length_mask);
        cv.Scale(t.Spec(kSecHeadDetails, 63), kArea, "####.00");
    }
    if (!test) return;

    // The recorded data, port by port; the lift regeneration works on CurPort and IntExh.
    const int kept_port = t.CurPort;
    const int kept_side = t.IntExh;
    const bool range_is_flow = t.SpecNum(kSecBench, 0) == 6;
    const bool pressure_units = app.flow.FlowPresInUnits == 1;
    const bool dew_point = t.SpecNum(kSecTestOptions, 9) >= 2;
    // In picture mode (probe option 4) column 21 holds picture file names, not numbers.
    const bool probes = t.SpecNum(kSecTestOptions, 18) > 0 && CInt(t.SpecNum(kSecTestOptions, 18)) != 4;
    const bool probe_pressures = t.SpecNum(kSecTestOptions, 19) > 1;
    const int ports = std::clamp(t.PortCnt, 0, kPortCount);
    const int points = std::clamp(t.NumPoints, 0, kPointCount);
    for (int p = 0; p < ports; ++p) {
        t.CurPort = p;
        t.IntExh = p % 2;
        cv.Scale(t.PortLeak[p], kFlow, "####0.#");
        for (int i = 1; i <= points; ++i) {
            PointRow& row = t.TestData[p][i - 1];
            cv.ScaleIfSet(row[0], kLength, length_mask);
            if (range_is_flow) cv.ScaleIfSet(row[2], kFlow, "####0.#");
            cv.ScaleIfSet(row[3], kShortLength, "####0.##");
            if (pressure_units) cv.ScaleIfSet(row[4], kShortLength, "####0.##");
            for (int c : {5, 6})
                if (!Blank(row[c])) cv.Temp(row[c], "####0.#");
            cv.ScaleIfSet(row[11], kLength, "####0.##");
            if (dew_point && !Blank(row[12])) cv.Temp(row[12], "####0.#");
            if (probes) {
                for (int c = 21; c <= 37; ++c) {
                    if (probe_pressures)
                        cv.ScaleIfSet(row[c], kShortLength, "####0.#");
                    else
                        cv.ScaleIfSet(row[c], kSpeed, "####0");
                }
            }
        }
        GenerateValveLifts(0, t, app.prefs, app.flow, prompt, app.LiftMsgShown);
    }
    t.CurPort = kept_port;
    t.IntExh = kept_side;
}

}  // namespace corvanta
