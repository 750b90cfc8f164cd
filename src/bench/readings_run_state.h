// The readings screen's values that outlive one opening and are not part of the configuration:
// the program owns one instance for the run and hands it to every opening.
#pragma once

#include <array>

namespace corvanta {

struct ReadingsRunState {
    int FootSwitchArmed = 0;              // a temperature-channel foot switch is held down
    int BoxDirection = 1;                 // 1: the box pressures show the exhaust direction
    std::array<double, 3> BaroHistory{};  // the last three new-protocol barometer values, newest first
    double RecordDelay = 0;               // seconds between averaged readings on a fast computer
};

}  // namespace corvanta
