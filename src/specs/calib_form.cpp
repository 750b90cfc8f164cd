/*
 * Moves the calibration texts between the test tables and the screen's boxes, and decides from the
 * bench choices which sensor rows can be edited. StoredBenchChoices reads those choices from the
 * tables and UpdateCalibForm applies them to the rows, so the choices have to be gathered first.
 * FillCalibForm and StoreCalibForm copy the boxes unchanged, in opposite directions. The two
 * request functions leave their orders as values in AppState.
 */
#include "specs/calib_form.h"

#include "model/text_conv.h"
#include "specs/bench_form.h"

namespace corvanta {

CalibBenchChoices StoredBenchChoices(const AppState& app) {
    const TestTables& t = app.test;
    const SpecTable& table = app.StartingNewTest == 1 ? t.PreviewSpecs : t.SpecValue;
    const int start = t.SectionStart[kSecBench];
    auto choice = [&](int spec) {
        // An empty spec has to become -1 here, because Val would turn it into 0, a real list
        // position.
        const std::string& v = table[start + spec];
        return v.empty() ? -1 : CInt(Val(v));
    };
    CalibBenchChoices c;
    c.bench_type = choice(kBenchType);
    c.electronics = choice(kBenchElectronics);
    c.other_data = choice(kBenchOtherData);
    return c;
}

bool UpdateCalibForm(CalibForm& f, const CalibBenchChoices& bench, const std::vector<std::string>& other_data_entries) {
    const int n = static_cast<int>(other_data_entries.size());
    // Without an Other Data choice there is no entry to test: the refresh stops and every row
    // keeps its state.
    if (bench.other_data < 0 || bench.other_data >= n) return false;
    const std::string other = UCase(other_data_entries[static_cast<size_t>(bench.other_data)]);

    // Reports comment texts only; a row that was merely enabled, disabled, shown or hidden does
    // not count as a change.
    bool changed = false;
    const bool in_flowcom = bench.electronics == kElectronicsFlowCom || bench.bench_type == kBenchSF120 ||
                            bench.bench_type == kBenchSF1020;
    for (int s = 1; s <= 5; ++s) {
        // Set in both directions, so leaving the FlowCom enables rows 1 to 5 again. Their comment
        // keeps the FlowCom text, as the earlier one is overwritten and not remembered.
        f.row[s].enabled = !in_flowcom;
        std::string& comment = f.text[SensorCommentSpec(s)];
        if (in_flowcom && comment != kUseFlowComCalibration) {
            comment = kUseFlowComCalibration;
            changed = true;
        }
    }
    // Every row is shown first, so that row 1 comes back when the bench type is no longer the
    // single-range one.
    for (int s = 1; s <= kCalibSensors; ++s) f.row[s].visible = true;
    if (bench.bench_type == kBenchSingleRangeOMII) f.row[1].visible = false;
    f.row[6].enabled = Contains(other, "SWIRL");
    f.row[7].enabled = Contains(other, "TUMBLE");
    return changed;
}

void FillCalibForm(CalibForm& f, const TestTables& test) {
    const int start = test.SectionStart[kSecCalibration];
    for (int i = 0; i < kCalibFields; ++i) f.text[i] = test.SpecValue[start + i];
}

void StoreCalibForm(const CalibForm& f, TestTables& test) {
    const int start = test.SectionStart[kSecCalibration];
    for (int i = 0; i < kCalibFields; ++i) test.SpecValue[start + i] = f.text[i];
}

int CalibrateSensorRequest(AppState& app, int button_index) {
    app.ChildFormUp = 1;
    app.RangeLoadMode = 0;
    // The division drops the remainder: button 7 gives 11 / 3 = 3, the third sensor.
    app.CalibSensor = SensorOfButton(button_index);
    return app.CalibSensor;
}

void WeatherCalibrationRequest(AppState& app) {
    app.ChildFormUp = 1;
    app.calcmenu.CalcMenuType = kCalcMenuWeatherCalibration;
}

std::string CalibPrintNotes(const std::string& TestTitle, const DateTime& now, const std::string& comment) {
    return "Test: " + LCase(TestTitle) + "    " + FormatDate(now, "m/d/yy h:mm am/pm") + "\r\rReport Comment:   " +
           comment;
}

}  // namespace corvanta
