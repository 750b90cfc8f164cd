// The Bench Electronics Calibrations screen's decisions: which sensor rows can be edited for the
// bench screen's choices, storing the boxes, the requests to the readings screen (a sensor's
// calibration run) and to the calculation dialog (the weather station), and the printed notes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/readings_handoff.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kCalibFields = 21;  // calibration specs 0..20: 7 sensors x offset, factor, comment
inline constexpr int kCalibSensors = 7;
inline constexpr int kCalibCommentLength = 60;
inline constexpr int kCalcMenuWeatherCalibration = 31;
inline constexpr const char* kUseFlowComCalibration = "Use FlowCom Calibration";

// The specs of sensor s (1..7): offset 3(s - 1), factor 3(s - 1) + 1, comment 3(s - 1) + 2.
inline int SensorOffsetSpec(int sensor) { return 3 * (sensor - 1); }
inline int SensorFactorSpec(int sensor) { return 3 * (sensor - 1) + 1; }
inline int SensorCommentSpec(int sensor) { return 3 * (sensor - 1) + 2; }
// The sensor's calibrate button ClcBttn(3s - 2) and the sensor of a button index.
inline int SensorButton(int sensor) { return 3 * sensor - 2; }
inline int SensorOfButton(int index) { return (index + 4) / 3; }

// What the calibration screen reads of the bench screen: the bench type, electronics and Other
// Data choices (-1 none).
struct CalibBenchChoices {
    int bench_type = -1;
    int electronics = -1;
    int other_data = -1;
};

// The bench choices of the table the bench screen edits (PreviewSpecs while a new test is set up),
// for a calibration screen opened without the bench screen beneath it.
CalibBenchChoices StoredBenchChoices(const AppState& app);

struct SensorRow {
    bool enabled = true;  // its boxes, caption panels and calibrate button
    bool visible = true;
};

struct CalibForm {
    std::array<std::string, kCalibFields> text;  // SpecData(0..20)
    std::array<SensorRow, kCalibSensors + 1> row;  // rows 1..7
};

// UpdateCalibForm: sensors 1..5 are calibrated in the FlowCom (electronics 1, or bench types 2
// and 6): disabled, with "Use FlowCom Calibration" as their comments; bench type 10 has no first
// sensor; the swirl and tumble rows follow the words "SWIRL" and "TUMBLE" in the Other Data
// entry. other_data_entries: the bench's Other Data list (menu 1, spec 9). Without an Other Data
// choice nothing changes: every row keeps its state. Returns true when a comment was changed.
bool UpdateCalibForm(CalibForm& form, const CalibBenchChoices& bench, const std::vector<std::string>& other_data_entries);

// Fills the boxes from the calibration section of SpecValue.
void FillCalibForm(CalibForm& form, const TestTables& test);
// StoreCalibForm: boxes 0..20 into the calibration section of SpecValue.
void StoreCalibForm(const CalibForm& form, TestTables& test);

// ClcBttn_Click: the readings screen is asked to calibrate the button's sensor (returned, 1..7).
int CalibrateSensorRequest(AppState& app, int button_index);
// The weather-station calibration of the calculation dialog (menu type 31).
void WeatherCalibrationRequest(AppState& app);

// The help line while the screen is printed: "Test: " the test's file name in lower case, the date
// and time, and the report comment.
std::string CalibPrintNotes(const std::string& TestTitle, const DateTime& now, const std::string& comment);

}  // namespace corvanta
