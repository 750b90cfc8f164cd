#include "model/unit_convert.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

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

// Converts values in place. A blank value stays blank. A value that still holds the text the last
// conversion of this test wrote is converted from the text it had before that conversion (so that
// switching the units and back gives back what the user had); any other value is Val of its text
// times the factor under the mask. What each conversion writes is kept for the next one.
struct Converter {
    bool to_metric;
    const UnitMemory* last = nullptr;  // the last conversion of this test, the other way
    UnitMemory* record = nullptr;      // what this conversion writes
    UnitMemory* forget = nullptr;      // a conversion of a head or engine drops what it converts

    double Factor(double to_metric_factor) const { return to_metric ? to_metric_factor : 1 / to_metric_factor; }
    double Temperature(double v) const { return to_metric ? (v - 32) * 5 / 9 : v * 9 / 5 + 32; }
    std::string LengthMask() const { return to_metric ? "####.0#" : "####.000"; }
    std::string RateMask() const { return to_metric ? "####0.0" : "####0"; }

    template <typename Convert>
    void Apply(int key, std::string& value, Convert convert) const {
        if (Trim(value).empty()) return;
        std::string result;
        const UnitMemoryEntry* kept = nullptr;
        if (last) {
            const auto it = last->values.find(key);
            if (it != last->values.end() && it->second.written == value) kept = &it->second;
        }
        result = kept ? kept->before : convert(Val(value));
        if (record && result != value) record->values[key] = UnitMemoryEntry{result, value};
        if (forget) forget->values.erase(key);
        value = std::move(result);
    }
    void Scale(int key, std::string& value, double to_metric_factor, const std::string& mask) const {
        Apply(key, value, [&](double v) { return Format(v * Factor(to_metric_factor), mask); });
    }
    void Temp(int key, std::string& value, const std::string& mask) const {
        Apply(key, value, [&](double v) { return Format(Temperature(v), mask); });
    }
};

}  // namespace

void ConvertOutputPressures(AppState& app, bool to_metric) {
    Converter cv{to_metric};
    UnitMemory& memory = app.pressure_memory;
    if (memory.metric == (to_metric ? 0 : 1)) cv.last = &memory;
    UnitMemory written;
    written.metric = to_metric ? 1 : 0;
    cv.record = &written;
    int key = 0;
    for (std::string* value : {&app.rpt.RptPresInt, &app.rpt.RptPresExh, &app.graph.GraphPresInt,
                               &app.graph.GraphPresExh}) {
        cv.Apply(key++, *value, [&](double v) {
            std::string text = Format(v * cv.Factor(kShortLength), "###0.#");
            if (!text.empty() && text.back() == '.') text.pop_back();
            return text;
        });
    }
    memory = std::move(written);
}

bool MarkerNeedsConversion(double marker, bool metric_units) {
    if (metric_units) return !(marker >= 4999 && marker <= 5050);
    return marker > 4999 && marker < 5050;
}

void ConvertFileUnits(AppState& app, Prompt& prompt, int to_metric, int file_kind, const std::string& path) {
    TestTables& t = app.test;
    Converter cv{to_metric == 1};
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

    // A test's conversion remembers what it writes; the last one, made the other way for this same
    // test, gives back the texts it replaced.
    UnitMemory written;
    if (test) {
        UnitMemory& memory = app.unit_memory;
        if (memory.metric == (cv.to_metric ? 0 : 1) && memory.test_path == app.files.TestPath) cv.last = &memory;
        written.test_path = app.files.TestPath;
        written.metric = cv.to_metric ? 1 : 0;
        cv.record = &written;
    } else {
        cv.forget = &app.unit_memory;
    }
    auto spec = [&](int section, int n) -> std::pair<int, std::string&> {
        return {UnitMemorySpecKey(t.SectionStart[section] + n), t.Spec(section, n)};
    };
    auto scale_spec = [&](int section, int n, double factor, const std::string& mask) {
        auto [key, value] = spec(section, n);
        cv.Scale(key, value, factor, mask);
    };

    if (test) {
        for (int n : {2, 4}) scale_spec(kSecBench, n, kShortLength, "###0.#");
        for (int n = 11; n <= 24; ++n) scale_spec(kSecBench, n, kFlow, "###0.#");
    }
    if (head)
        for (int n : {1, 2, 3, 7, 8, 9, 11, 12, 13, 17, 18, 19}) scale_spec(kSecHead, n, kLength, length_mask);
    if (test) {
        for (int n : {0, 1}) scale_spec(kSecTestOptions, n, kShortLength, "###0.#");
        scale_spec(kSecTestOptions, 3, kLength, length_mask);
        if (t.SpecNum(kSecTestOptions, 14) < 2)
            for (int n : {15, 16, 20, 21}) scale_spec(kSecTestOptions, n, kLength, length_mask);
    }
    if (engine)
        for (int n : {4, 5, 7, 15, 17, 18, 21, 26, 27, 29}) scale_spec(kSecEngine, n, kLength, length_mask);
    if (head) {
        for (int n : {1, 2, 3, 5, 6, 7, 10, 11, 12, 15, 17}) {
            scale_spec(kSecHeadDetails, n, kLength, length_mask);
            scale_spec(kSecHeadDetails, n + 30, kLength, length_mask);
        }
        for (int n : {9, 16, 39, 46}) scale_spec(kSecHeadDetails, n, kForce, "####0");
        for (int n : {13, 43}) scale_spec(kSecHeadDetails, n, kRate, cv.RateMask());
        for (int n : {61, 62}) scale_spec(kSecHeadDetails, n, kLength, length_mask);
        scale_spec(kSecHeadDetails, 63, kArea, "####.00");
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
        cv.Scale(UnitMemoryLeakKey(p), t.PortLeak[p], kFlow, "####0.#");
        for (int i = 1; i <= points; ++i) {
            PointRow& row = t.TestData[p][i - 1];
            auto key = [&](int c) { return UnitMemoryCellKey(p, i, c); };
            cv.Scale(key(0), row[0], kLength, length_mask);
            if (range_is_flow) cv.Scale(key(2), row[2], kFlow, "####0.#");
            // The stored flow (with its leakage) is a flow like the leakage: the test's summary,
            // its History entry and typed flows read it before any point is calculated again.
            cv.Scale(key(7), row[7], kFlow, "####0.##");
            cv.Scale(key(3), row[3], kShortLength, "####0.##");
            if (pressure_units) cv.Scale(key(4), row[4], kShortLength, "####0.##");
            for (int c : {5, 6}) cv.Temp(key(c), row[c], "####0.#");
            cv.Scale(key(11), row[11], kLength, "####0.##");
            if (dew_point) cv.Temp(key(12), row[12], "####0.#");
            if (probes) {
                for (int c = 21; c <= 37; ++c) {
                    if (probe_pressures)
                        cv.Scale(key(c), row[c], kShortLength, "####0.#");
                    else
                        cv.Scale(key(c), row[c], kSpeed, "####0");
                }
            }
        }
        GenerateValveLifts(0, t, {}, prompt, app.LiftMsgShown);
    }
    t.CurPort = kept_port;
    t.IntExh = kept_side;
    app.unit_memory = std::move(written);
}

}  // namespace corvanta
