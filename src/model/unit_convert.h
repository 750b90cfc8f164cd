// Conversion of a loaded test, head or engine between English and metric units, for a file saved
// in the other unit system than the preferences choose.
#pragma once

#include <string>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// Unit markers (head spec 29, engine spec 39): a value from 4999 to 5050 marks metric units.
// Whether a file with this marker must be converted for the chosen unit system (the bounds count
// as the chosen system's own: metric with metric units, English with English units).
bool MarkerNeedsConversion(double marker, bool metric_units);

// to_metric 1: English to metric, else metric to English. file_kind 0 test, 1 head, 3 engine.
// Sets the column titles and limits for the units (SetDataColumns), tells the user, converts every
// stored number of the part in place (specs; for a test also leakage and data cells) and, for a
// test, regenerates the lifts of every port. path names the file in the notice (a test's own path
// when empty). Blank values stay blank. A test's conversion is kept in app.unit_memory: converting
// the same test back gives every value it did not change since the text it had before.
void ConvertFileUnits(AppState& app, Prompt& prompt, int to_metric, int file_kind, const std::string& path);

// The pressures the report and graph menus correct the flows to are numbers in the program's
// pressure unit: a switch of the units converts them as the test pressures are converted (inches of
// water to cm and back, one decimal, no bare point at the end), so that "28" inches becomes "71.1"
// cm rather than 28 cm. Switching back gives back the texts they had (app.pressure_memory).
void ConvertOutputPressures(AppState& app, bool to_metric);

}  // namespace corvanta
