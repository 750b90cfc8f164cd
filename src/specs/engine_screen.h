// The engine specs screen's own rules, away from its widgets: what a list choice does (with the
// guards that keep choices set by the screen's own code from acting), when a typed change asks
// whether a loaded cam example is to be given up, the questions of New and of the example pick,
// where the example library lies, what a picked cam profile file is stored as, and the texts of
// the printout.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kEngineLastSpec = 30;
inline constexpr int kEngineCamType = 11;      // list: specs / "Pick an Example" / the loaded example
inline constexpr int kEngineExampleName = 32;  // the loaded example's name
inline constexpr int kEngineExampleMark = 33;  // not 0 while an example's cam specs are loaded

// The list and guard state a choice in one of the screen's lists is decided on.
struct EngineListContext {
    int LastListIndex = -1;
    int RestoreCombo = 0;   // the choice came from Up or Down: it is undone
    int FormFilling = 0;    // the screen's own code fills the lists
    int TypeListGuard = 0;  // the Type list's position is being set by code, or Up/Down was used
    bool example_loaded = false;  // spec 33's value is not 0
    int RangeWarned = 0;
};

// What a list choice does, in order: restore and end; mark the test and the engine changed; ask
// the example question (No puts the list back and ends, Yes gives the example up and goes on);
// give the example up (the Type list's "Use Specs in this Menu"); open the example library; the
// derivations.
struct EngineListDecision {
    bool restore = false;
    bool mark_changed = false;
    bool ask_example = false;
    bool clear_example = false;
    bool pick_example = false;
    bool recalculate = false;
};
EngineListDecision DecideEngineListChoice(int spec, int position, const EngineListContext& c);

// A typed spec left with a value other than the one it had on entering asks the example question
// while an example is loaded (bore, stroke, cylinders, compression ratio and rod length never do).
bool TypedChangeAsksExample(int spec, const std::string& old_text, const std::string& new_text,
                            const std::string& example_mark, int RangeWarned);

// "Change these Example Specs?": true for Yes.
bool AskChangeExampleSpecs(Prompt& prompt, const std::string& example_name);

// Gives the loaded example up: specs 32 and 33 emptied, the Type list back on the specs ("0").
void ClearLoadedExample(TestTables& t);

// The warning before the first example pick of a run while the engine specs changed: true to go
// on with the pick.
bool AskStopPickingExample(Prompt& prompt, int& ExampleWarnShown, int EngineChanged);

// The three folders of the example library (each ending in its separator), or nullopt when the
// engine program's library was asked for and is not there (its box has been shown).
struct ExampleFolders {
    std::filesystem::path folder, combo, text;
};
std::optional<ExampleFolders> ChooseExampleFolders(Prompt& prompt, const std::filesystem::path& install,
                                                   int PrefValue4, const std::string& EngProgPath);

enum class NewEngineChoice { Cancel, SaveThenBlank, Blank };
NewEngineChoice AskNewEngine(Prompt& prompt, int EngineChanged);

// The message for a picked cam file of kind (DetectCamFileType) that cannot be used, or nullopt
// for a usable one.
std::optional<std::string> CamPickRefusal(const std::string& kind, const std::string& file);

// What the cam file field stores for a picked file: the bare name in lower case when the file lies
// in the program home's cam folder itself (the estimate looks bare names up there), else the full
// path as it is (file names are case-sensitive here).
std::string CamPickFieldText(const std::filesystem::path& chosen, const std::filesystem::path& cam_folder);

// The folder the cam file dialog starts in: the folder of the current name, else the cam folder.
std::filesystem::path CamPickStartFolder(const std::string& current, const std::filesystem::path& cam_folder);

// The caption "Engine Specs   [ name ]"; an engine without a file is "Untitled" in DataPath's
// ENGINE folder.
std::string PrepareEngineTitle(CurrentFiles& files, const std::string& DataPath);

// The strip printed at the foot of the screen.
std::string EnginePrintStrip(const std::string& comment, const std::string& TitleComment0,
                             const std::string& TitleComment1);

// The calculation menu of the lobe-lift button: 21 intake, 22 exhaust, 0 cancelled.
int AskLobeLiftSide(Prompt& prompt);

inline constexpr const char* kExampleColour = "#000080";

}  // namespace corvanta
