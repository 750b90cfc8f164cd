// What the readings screen hands back to the screen that opened it: a kept sensor calibration for
// the calibration screen, the FlowCom's ranges for the bench screen.
#pragma once

#include <array>
#include <string>

namespace corvanta {

// What a kept sensor calibration of the readings screen leaves in the sensor's three boxes.
struct SensorCalibrationTexts {
    std::string offset;  // "######.000"
    std::string factor;  // "######.00000"
    std::string note;    // "Calib on: mm-dd-yy  hh:mm am/pm"
};

// The FlowCom's ranges as the readings screen hands them to the bench screen: the texts of the
// intake range boxes (specs 11..16) and the exhaust ones (18..23), and whether the range source
// list is to leave index 0 for index 1.
struct FlowComRangeLoad {
    std::array<std::string, 6> intake;
    std::array<std::string, 6> exhaust;
    bool source_to_flowcom = true;
};

}  // namespace corvanta
