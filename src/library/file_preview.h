// The preview of the file highlighted in the Open dialog: its key facts in a heading, an intake
// column and an exhaust column, and its comments, converted to the program's units.
#pragma once

#include <string>

#include "model/app_state.h"

namespace corvanta {

// The texts of the preview panel (line breaks are single CRs).
struct PreviewTexts {
    std::string Label6;  // heading
    std::string Label1;  // intake column (an engine's bore, stroke, cylinders and displacement)
    std::string Label3;  // exhaust column (an engine's cam timing)
    std::string Text1;   // the file's comments
};

// The valve count a layout list index stands for: "1" below 1, "3" from 3, else "2".
std::string PreviewValveCount(const std::string& layout);

// The preview of a file of kind FileKind that OpenSpecFile has just read in mode 2: its specs in
// app.test.PreviewSpecs, its comments in app.fileio.SavedComments[0], OpenResult as the read left
// it. Uses the program's units (PrefValues(18)) and formats (LiftFmt, FlowFmt, LenUnit, PresUnit)
// and HistCorrPres.
PreviewTexts BuildPreview(const AppState& app, int FileKind, int OpenResult);

}  // namespace corvanta
