// The Head Specs screen's decisions: the cylinder numbering preview, the question asked when
// fewer cylinders are to be tested, storing the fields (customer list, head comments, and the data
// of ports beyond the cylinders tested), the caption and file name, the head file commands'
// questions and the notes printed with the screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"
#include "model/test_tables.h"
#include "specs/spec_screen_rules.h"

namespace corvanta {

inline constexpr int kHeadFields = 26;  // head specs 0..25 are on the screen

// Head spec numbers with a meaning of their own on the screen.
enum HeadSpec : int {
    kHeadIntakeShape = 5,
    kHeadExhaustSide = 10,  // exhaust spec = intake spec + 10
    kHeadExhaustShape = 15,
    kHeadCylinders = 20,    // list index + 1 = cylinders tested
    kHeadFirstCylinder = 21,
    kHeadCylinderStep = 22,
    kHeadPreview = 23,      // the preview's caption panel; no field behind it
    kHeadNumber = 24,
    kHeadCustomer = 25,
    kHeadUnitsMarker = 29,
};

// The cylinder numbers tested, from the list indexes of specs 20, 21 and 22: the first eight
// numbers each followed by a comma, " ...." when more than eight are tested, then the last one;
// every number with its leading blank (" 1, 3, 5, 7").
std::string CylinderPreviewText(int cylinders_index, int first_index, int step_index);

// The help line shown for a click on the preview.
std::string CylinderPreviewHelp();

struct CylinderQuestion {
    std::string title;
    std::string text;
};

// The question asked when the number of cylinders goes down from list index old_index to
// new_index ("Erase last 2 Cylinders?").
CylinderQuestion CylinderReductionQuestion(int old_index, int new_index);

// Asks the question (Yes and No, No the default); true when the user answered Yes.
bool ConfirmCylinderReduction(Prompt& prompt, int old_index, int new_index);

// The cylinder list index in effect for the recorded data when the screen loads: the whole number
// nearest to the stored spec 20 (-1 none chosen, 0 for a blank value).
int LoadedCylIndexFromSpec(const std::string& value);

// Empties the leakage, test time and date and every data cell of the ports beyond the cylinders
// tested. cylinders_value: the stored spec 20; LoadedCylIndex: the list index in effect since
// loading or the previous store. Ports of cylinders added since then are emptied too, so they
// start empty; with no number of cylinders chosen nothing is erased. CurPort stays on a port kept.
void EraseDroppedPorts(TestTables& t, double cylinders_value, int LoadedCylIndex);

// Stores the screen: fields 0..25 into the head specs (spec 23 has no field and keeps its value;
// the cylinder lists 20, 21 and 22 without a choice store "0", the first entry, as the program reads them),
// the customer into the customer list file (a failure is reported), the comments box into
// HeadComments, erases the ports beyond the cylinders tested, and takes the new LoadedCylIndex.
void StoreHeadForm(TestTables& t, const std::vector<SpecFieldValue>& fields, const std::string& comments,
                   int& LoadedCylIndex, const std::filesystem::path& customer_file, Prompt& prompt);

// At activation: HeadTitle from HeadPath ("Untitled", with HeadPath DataPath\Head\Untitled, when
// there is none). Returns the screen's caption "Head Specs   [ <title> ]".
std::string PrepareHeadTitle(CurrentFiles& files, const std::string& DataPath);

// The caption after New Head.
inline constexpr const char* kUntitledHeadCaption = "Head Specs  [ Untitled ]";

// Save Head saves under the current name only when the head has one (not "Untitled" in any
// letter case, and not empty as it is just after New Head).
bool HeadFileHasName(const std::string& HeadTitle);

// Saving a head under a new name is refused at Beginner level, with BeginnerSaveMsg.
bool HeadSaveAllowed(Prompt& prompt, int BeginnerLevel);

// What New Head does after its questions.
enum class NewHeadChoice {
    Cancel,         // No or Cancel: nothing happens
    SaveThenBlank,  // save first; the save blanks the specs once the file is written
    Blank,          // blank the specs now
};
// Asks "Erase All Specs" and, when the head has unsaved changes, "Save Inputs".
NewHeadChoice AskNewHead(Prompt& prompt, int HeadChanged);

// The head file records the units its numbers are in: "5000" metric, "0" English.
void MarkHeadUnits(TestTables& t, bool metric);

// The texts of the printout of the screen: the help frame's notes and the print label.
std::string HeadPrintNotes(const std::string& TestTitle, const std::string& HeadTitle, const DateTime& now);
std::string HeadPrintLabel(const std::string& comment);

}  // namespace corvanta
