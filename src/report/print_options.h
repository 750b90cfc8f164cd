// The print options dialog's own decisions: the worksheet texts it shows from the current test,
// and how its ticks are restored from and saved into the configuration.
#pragma once

#include <string>

#include "model/config_state.h"
#include "model/preferences.h"
#include "model/test_tables.h"
#include "report/report_job.h"

namespace corvanta {

struct WorksheetPatternTexts {
    std::string box8;    // caption of "Use Standard Lifts" (or L/Ds)
    std::string label2;  // the standard pattern
    std::string label3;  // the cylinders and valve diameters the worksheet is for
};

// ShowWorksheetPattern: the texts from the current test. Also refreshes the probe settings
// (PictureMode) as the rest of the program reads them.
WorksheetPatternTexts ShowWorksheetPattern(TestTables& test, const Preferences& prefs);

// Activation: ticks every box 0..10 whose saved option is 1; a 0 leaves the box as it is.
void ApplyPrintOptions(const ConfigSettings& config, PrintTicks& ticks);
// SavePrintOptions: boxes 0..10 into PrintOptions (1 ticked, 0 not); 11 and up untouched.
void SavePrintOptions(const PrintTicks& ticks, ConfigSettings& config);

}  // namespace corvanta
