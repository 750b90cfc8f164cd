// The shop's register files in the program home: the head-number register headnum.vxq, the
// master bench specs stdbench.vxq, and the reader of the weather-station calibration WethrCal.VXQ.
#pragma once

#include "model/app_state.h"
#include "model/combo_lists.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kHeadNumFileName = "headnum.vxq";
inline constexpr const char* kMasterBenchFileName = "stdbench.vxq";
inline constexpr const char* kWeatherCalFileName = "WethrCal.VXQ";

inline constexpr int kHeadNumRecordLines = 5;
inline constexpr int kHeadNumKeptRecords = 100;  // old records kept behind the new one

// Records the current test's head number, file name, category, time and date in front of at most
// 100 records of the register. The register is replaced only once the new one is complete; a
// failure is reported and keeps the old register. mode: every caller passes 1.
bool UpdateHeadNumbers(AppState& app, Prompt& prompt, int mode = 1);

// MasterBenchSpecs modes.
inline constexpr int kMasterCompare = 0;
inline constexpr int kMasterSave = 1;
inline constexpr int kMasterLoad = 2;

// What the bench screen does after MasterBenchSpecs.
struct MasterBenchResult {
    bool disable_open_menu = false;  // no master file: mnuOpenMyBench is disabled
    bool saved = false;               // mode 1 wrote the file
};

// mode 1 saves the bench specs 0..26 and calibration specs 0..25 (of PreviewSpecs while a new test
// is set up, else of SpecValue); 2 loads them into PreviewSpecs; any other mode compares the
// current test's bench specs with them and reports (no box while a new test is set up). The bench
// type names of the comparison come from the bench-type list (menu 1, spec 0).
MasterBenchResult MasterBenchSpecs(AppState& app, Prompt& prompt, const ComboSource& lists, int mode);

// Fills WeatherCalDate and WeatherCal(0..2) from the weather-station file. A factor the file does
// not hold is 0; without the file all three are 0 and the date keeps its value.
void ReadWeatherCal(AppState& app);

}  // namespace corvanta
