// Reading a test, head or engine file into the tables (OpenSpecFile), emptying the head, head
// details or engine part of the current test (BlankSpecFile), and testing a file name
// (CheckFileExists).
#pragma once

#include <string>

#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// Name of the current-work file in the program home.
inline constexpr const char* kCurrentWorkFile = "KZCURDAT.VXQ";

// Library folders below DataPath, in the one spelling the program writes (found regardless of
// letter case when reading).
inline constexpr const char* kTestFolder = "KZRDAT";
inline constexpr const char* kHeadFolder = "Head";
inline constexpr const char* kExampleHeadFolder = "XHead";
inline constexpr const char* kEngineFolder = "ENGINE";
inline constexpr const char* kExampleEngineFolder = "XENGINE";

// The folder below DataPath that holds files of kind (the example folder of a head or engine when
// example is 1).
std::string KindFolder(int file_kind, int example);

// The box texts of a file that is not used. The first is the program's own refusal; the other two
// tell a file that cannot be opened and a file of the program's own format that is damaged.
std::string NotCorvantaFileText(const std::string& path);
std::string CannotOpenFileText(const std::string& path);
std::string DamagedFileText(const std::string& path, const std::string& problem);
// The box text of a file whose path holds a line break or another control character.
std::string ControlCharNameText(const std::string& path);

// Reads a file of kind app.fileio.FileKind in mode (see OpenModeValue) by the request values of
// app.fileio. A file that is refused (wrong kind, not the program's format and not taken by the
// foreign-file reader, cannot be opened, or damaged) is reported (silently in the listing modes
// 12 and 13) and changes nothing of the current test. Results: OpenResult, OpenFailed,
// SavedComments, PreviewSpecs, and in modes 1, 3 and 6 the current tables, paths and flags.
// mode becomes 3 when the system dialog supplies the file.
void OpenSpecFile(AppState& app, Prompt& prompt, int& mode, const FileHooks& hooks = {});

// Empties the part of the current test named by app.fileio.FileKind: 1 the head (head specs and
// all head details), 4 the head details, 3 the engine. The screen's controls go through
// hooks.BlankScreenControls.
void BlankSpecFile(AppState& app, const FileHooks& hooks = {});

// Tests app.fileio.WorkFile: FileCheck 0 when the file exists and can be read, 1 when its name
// cannot name a file (after the "Invalid File Name" box), 2 for any other failure (missing file or
// folder, no access).
void CheckFileExists(FileRequest& io, Prompt& prompt);

}  // namespace corvanta
