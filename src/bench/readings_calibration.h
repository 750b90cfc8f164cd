// The two-point calibration of one bench sensor from the readings screen: the words and hints of
// its prompts, and the offset and factor from the two raw readings.
#pragma once

#include <string>

#include "model/readings_handoff.h"

namespace corvanta {

// The sensor's name in the messages (1 "Flow Pressure" .. 7 "Tumble"; "" outside 1..7).
std::string CalibSensorNameOf(int sensor);

// The first prompt: "Set Zero" / "Set room temperature" and its text.
std::string CalibFirstTitle(int sensor);
std::string CalibFirstText(int sensor, const std::string& name);
// The second prompt's setting word ("an Upscale" or "a Higher Temperature"), title and text.
std::string CalibSecondWord(int sensor);
std::string CalibSecondTitle(int sensor);
std::string CalibSecondText(int sensor, const std::string& name);
// The second true value's input box (the short word: "Upscale" or "Higher Temperature").
std::string CalibShortWord(int sensor);

// The second true value from the typed text: for the flow pressure shown as a percentage of full
// scale (FlowAsPressure 0) the fraction of the full-scale pressure, (typed / 100) squared, to
// two decimals; else the typed number.
double CalibSecondTrueValue(int sensor, int FlowAsPressure, const std::string& typed);

struct CalibrationOutcome {
    bool equal_readings = false;  // the two raw readings are the same: nothing computed
    double offset = 0;
    double factor = 0;
    std::string offset_text;
    std::string factor_text;
    std::string message;          // the "Use this Calibration Data?" text
};
CalibrationOutcome ComputeCalibration(int sensor, double first_true, double second_true, const std::string& typed,
                                      double raw1, double raw2, int DirectionSense);

inline constexpr const char* kCalibEqualReadingsText =
    "The computers 2 readings are the same.  Try the calibration process again, being sure you are working with "
    "the correct sensor.";

}  // namespace corvanta
