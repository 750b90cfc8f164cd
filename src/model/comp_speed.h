// How fast this computer runs the simplest loop, measured at start-up and again by the readings.
#pragma once

#include "model/services.h"

namespace corvanta {

// The relative speed of the computer: passes of the simplest loop (add one, read the timer) in
// 0.6 s. It counts for sample_seconds and scales the count to 0.6 s, so the program is never held
// for long; it ends early at midnight (the timer falls below its start).
long long MeasureCompSpeed(Clock& clock, double sample_seconds = 0.02);

}  // namespace corvanta
