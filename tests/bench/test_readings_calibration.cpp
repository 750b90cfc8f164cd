// The two-point sensor calibration: prompts, the second true value and the offset and factor.
#include <gtest/gtest.h>

#include "bench/readings_calibration.h"

namespace corvanta {
namespace {

// Sensors are numbered 1 to 7 and the wording follows the kind of sensor. In the cases here, 4 and
// 5 get temperature wording, while the others get zero and upscale wording.
TEST(SensorCalibration, PromptsBySensor) {
    EXPECT_EQ(CalibFirstTitle(1), "Set Zero");
    EXPECT_EQ(CalibFirstTitle(4), "Set room temperature");
    // The text is compared whole, so the double spaces and the \r breaks count. The second
    // argument is set into the sentence as the sensor's name.
    EXPECT_EQ(CalibFirstText(2, "Test Pressure"),
              "Before calibrating, it is CRITICAL that the sensor is fully warmed up and has stabalized.  Usually this "
              "means it should have been ON for 15 minutes or more.\r\rSet Zero on the Test Pressure Sensor.  For "
              "pressures, this can be done by simply turning the Flow Bench Off.  Click on OK when ready.");
    EXPECT_EQ(CalibFirstText(6, "Swirl"),
              "Before calibrating, it is CRITICAL that the sensor is fully warmed up and has stabalized.  Usually this "
              "means it should have been ON for 15 minutes or more.\r\rSet Zero on the Swirl Sensor.  Click on OK "
              "when ready.");
    EXPECT_EQ(CalibSecondTitle(3), "Set an Upscale Reading");
    EXPECT_EQ(CalibSecondTitle(5), "Set a Higher Temperature Reading");
    // Sensors 4 and 5 differ in the direction of the air: Exhaust for 4, Intake for 5.
    EXPECT_EQ(CalibSecondText(4, "Test Temperature"),
              "Set a Higher Temperature setting (approximately 95 to 135 degrees F by turning on the bench and running "
              "air through it in the Exhaust direction, if possible) on the Test Temperature Sensor.  Click on OK when "
              "ready.");
    EXPECT_EQ(CalibSecondText(5, "Flow Temperature"),
              "Set a Higher Temperature setting (approximately 95 to 135 degrees F by turning on the bench and running "
              "air through it in the Intake direction, if possible) on the Flow Temperature Sensor.  Click on OK when "
              "ready.");
    EXPECT_EQ(CalibSecondText(3, "Port Velocity Pressure"),
              "Set an Upscale setting (approximately 10'' to 30'' water pressure, if possible) on the Port Velocity "
              "Pressure Sensor.  Click on OK when ready.");
    EXPECT_EQ(CalibSecondText(2, "Test Pressure"),
              "Set an Upscale setting (approximately your typical Test Pressure, if possible) on the Test Pressure "
              "Sensor.  Click on OK when ready.");
    EXPECT_EQ(CalibSecondText(7, "Tumble"),
              "Set an Upscale setting (approximately 70 to 90 % of full scale, if possible) on the Tumble Sensor.  "
              "Click on OK when ready.");
    EXPECT_EQ(CalibShortWord(1), "Upscale");
    EXPECT_EQ(CalibShortWord(4), "Higher Temperature");
    EXPECT_EQ(CalibSensorNameOf(3), "Port Velocity Pressure");
    // 0 and 8 lie just outside the valid numbers 1 to 7 and give an empty name.
    EXPECT_EQ(CalibSensorNameOf(0), "");
    EXPECT_EQ(CalibSensorNameOf(8), "");
}

// For sensor 1 the typed percentage becomes a pressure fraction, because flow follows the square
// root of pressure: 70 gives 0.7 x 0.7 = 0.49. The flag in the second column switches that
// conversion off.
TEST(SensorCalibration, SecondTrueValue) {
    struct Case {
        int sensor, flow_as_pressure;
        const char* typed;
        double value;
    } cases[] = {
        {1, 0, "70", 0.49},     // a percentage of full-scale flow: the pressure fraction
        {1, 0, "85", 0.72},     // .7225 to two decimals
        {1, 1, "70", 70},       // shown as pressure: the typed number
        {2, 0, "28", 28},
        {6, 0, "-3.5", -3.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CalibSecondTrueValue(c.sensor, c.flow_as_pressure, c.typed), c.value) << c.typed;
}

// Arguments are the sensor, the two true values, the second value as typed, the two raw readings
// and the direction flag. The result is the line true = offset + factor x raw through both points.
TEST(SensorCalibration, OffsetAndFactor) {
    // Flow pressure: 0 at raw 410, .49 (70 %) at raw 3210.
    CalibrationOutcome c = ComputeCalibration(1, 0, 0.49, "70", 410, 3210, 0);
    // Equal raw readings would make the slope divide by zero, so the figures below mean something
    // only when this flag is false.
    ASSERT_FALSE(c.equal_readings);
    // The slope is (0.49 - 0) / (3210 - 410) = 0.000175, shown as .00018. The offset is 0 - 410 x
    // 0.000175 = -0.07175, shown as -.072.
    EXPECT_DOUBLE_EQ(c.factor, 0.49 / 2800);
    EXPECT_DOUBLE_EQ(c.offset, -410 * 0.49 / 2800);
    EXPECT_EQ(c.offset_text, "-.072");
    EXPECT_EQ(c.factor_text, ".00018");
    // The message repeats the typed 70, not the .49 used in the arithmetic, so the user sees the
    // number just entered.
    EXPECT_EQ(c.message,
              "Your calibration resulted in:\r\r    .00 = 410.00\r    70 = 3210.00\r\rThis would result in an Offset "
              "= -.072 and a Factor = .00018\r\rDo you want to keep this calibration?");
    // A temperature: 70 F at raw 600, 120 F at raw 1100.
    c = ComputeCalibration(4, 70, 120, "120", 600, 1100, 0);
    // (120 - 70) / (1100 - 600) = 0.1, and 70 - 600 x 0.1 leaves an offset of 10.
    EXPECT_DOUBLE_EQ(c.factor, 0.1);
    EXPECT_DOUBLE_EQ(c.offset, 10);
    EXPECT_EQ(c.offset_text, "10.000");
    EXPECT_EQ(c.factor_text, ".10000");
    // Equal readings: nothing computed.
    EXPECT_TRUE(ComputeCalibration(2, 0, 28, "28", 812.5, 812.5, 0).equal_readings);
    // A falling sensor of a pressure read in both directions is turned round.
    c = ComputeCalibration(2, 0, 28, "28", 2000, 1000, 1);
    // The plain line has factor 28 / (1000 - 2000) = -0.028 and offset 56. Both signs are changed
    // together, so raw 2000 still reads 0 while raw 1000 now reads -28.
    EXPECT_DOUBLE_EQ(c.factor, 0.028);
    EXPECT_DOUBLE_EQ(c.offset, -56);
    // Not for swirl, nor without the direction sense.
    EXPECT_DOUBLE_EQ(ComputeCalibration(6, 0, 28, "28", 2000, 1000, 1).factor, -0.028);
    // Same readings as above with the flag at 0: the negative slope is kept.
    EXPECT_DOUBLE_EQ(ComputeCalibration(2, 0, 28, "28", 2000, 1000, 0).factor, -0.028);
}

}  // namespace
}  // namespace corvanta
