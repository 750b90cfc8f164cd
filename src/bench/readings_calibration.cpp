/*
 * Builds the wording of a two-point sensor calibration and fits the straight line through its two
 * points. Sensors 4 and 5 get the temperature wording and the others the zero and upscale wording,
 * a split the titles and texts share so that they agree. CalibSecondTrueValue turns the typed text
 * into the second true value, which ComputeCalibration pairs with the second raw reading. Nothing
 * here keeps state or shows a prompt.
 */
#include "bench/readings_calibration.h"

#include "model/text_conv.h"

namespace corvanta {

namespace {

bool Temperature(int sensor) { return sensor == 4 || sensor == 5; }

std::string SecondHint(int sensor) {
    switch (sensor) {
    case 2: return "your typical Test Pressure";
    case 3: return "10'' to 30'' water pressure";
    case 4: return "95 to 135 degrees F by turning on the bench and running air through it in the Exhaust direction";
    case 5: return "95 to 135 degrees F by turning on the bench and running air through it in the Intake direction";
    default: return "70 to 90 % of full scale";
    }
}

}  // namespace

std::string CalibSensorNameOf(int sensor) {
    static const char* const names[8] = {"",  "Flow Pressure", "Test Pressure", "Port Velocity Pressure",
                                         "Test Temperature", "Flow Temperature", "Swirl", "Tumble"};
    return sensor >= 1 && sensor <= 7 ? names[sensor] : "";
}

std::string CalibFirstTitle(int sensor) { return std::string("Set ") + (Temperature(sensor) ? "room temperature" : "Zero"); }

std::string CalibFirstText(int sensor, const std::string& name) {
    const std::string word = Temperature(sensor) ? "room temperature" : "Zero";
    const std::string hint =
        sensor >= 1 && sensor <= 3 ? "  For pressures, this can be done by simply turning the Flow Bench Off." : "";
    return "Before calibrating, it is CRITICAL that the sensor is fully warmed up and has stabalized.  Usually this "
           "means it should have been ON for 15 minutes or more.\r\rSet " +
           word + " on the " + name + " Sensor." + hint + "  Click on OK when ready.";
}

std::string CalibSecondWord(int sensor) { return Temperature(sensor) ? "a Higher Temperature" : "an Upscale"; }

std::string CalibSecondTitle(int sensor) { return "Set " + CalibSecondWord(sensor) + " Reading"; }

std::string CalibSecondText(int sensor, const std::string& name) {
    return "Set " + CalibSecondWord(sensor) + " setting (approximately " + SecondHint(sensor) + ", if possible) on the " +
           name + " Sensor.  Click on OK when ready.";
}

// Cutting two characters suits both articles: "an Upscale" leaves " Upscale", which Trim tidies,
// and "a Higher Temperature" leaves "Higher Temperature".
std::string CalibShortWord(int sensor) { return Trim(CalibSecondWord(sensor).substr(2)); }

double CalibSecondTrueValue(int sensor, int FlowAsPressure, const std::string& typed) {
    const double v = Val(typed);
    // Typing 70 gives 0.7 * 0.7 = 0.49. Going through Format and Val rounds the value to two
    // decimals, so 75 gives 0.56 and not 0.5625.
    if (sensor == 1 && FlowAsPressure == 0) return Val(Format((v / 100) * (v / 100), "#####.00"));
    return v;
}

CalibrationOutcome ComputeCalibration(int sensor, double first_true, double second_true, const std::string& typed,
                                      double raw1, double raw2, int DirectionSense) {
    CalibrationOutcome c;
    // Equal raw readings would divide by zero below, so the outcome goes back with only the flag
    // set and its texts empty.
    if (raw1 == raw2) {
        c.equal_readings = true;
        return c;
    }
    // True values 0 and 10 at raw 100 and 600 give a factor of 10 / 500 = 0.02 and an offset of 0
    // - 100 * 0.02 = -2.
    c.factor = (second_true - first_true) / (raw2 - raw1);
    c.offset = first_true - raw1 * c.factor;
    // Both signs must flip together: that negates the line's result but keeps its size and its
    // zero point. It comes before the formatting, so the message shows the flipped numbers.
    if (c.factor < 0 && DirectionSense == 1 && (sensor == 1 || sensor == 2)) {
        c.factor = -c.factor;
        c.offset = -c.offset;
    }
    c.offset_text = Format(c.offset, "######.000");
    c.factor_text = Format(c.factor, "######.00000");
    c.message = "Your calibration resulted in:\r\r    " + Format(first_true, "###.00") + " = " + Format(raw1, "####.00") +
                "\r    " + typed + " = " + Format(raw2, "####.00") + "\r\rThis would result in an Offset = " +
                c.offset_text + " and a Factor = " + c.factor_text + "\r\rDo you want to keep this calibration?";
    return c;
}

}  // namespace corvanta
