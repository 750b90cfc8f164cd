// Writing the current test, head or engine to a file of the program's own format (SaveSpecFile).
#pragma once

#include <string>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// The box text of a failed write to path (removable-drive save when floppy is true). A missing
// folder gets the program's own advice to use Save As; any other failure names the cause.
std::string SaveFailedText(const std::string& path, bool floppy, bool folder_missing, const std::string& cause);

// The name of the category of the test library (DataPath\KZRDAT\name) that path lies directly
// in, when that category is a link to a folder elsewhere; "" otherwise. Nothing is saved through
// such a link.
std::string LinkedCategoryOf(const std::string& DataPath, const std::string& path);
std::string LinkedCategorySaveText(const std::string& CategoryWord, const std::string& name);

// Writes the part named by app.fileio.FileKind in the mode app.fileio.SaveMode: 1 the current-work
// file (always as a test), 2 Save to the file's own place (a copy on the removable drive in
// FloppyMode), 3 the full path in WorkFile, up to 0.5 Save As (the program's Save dialog, or the
// system dialog with UseWinDialog). The file is replaced only once its new content is completely
// on disk; a failed write is reported and changes no file, flag, path or history entry.
void SaveSpecFile(AppState& app, Prompt& prompt, const FileHooks& hooks = {});

}  // namespace corvanta
