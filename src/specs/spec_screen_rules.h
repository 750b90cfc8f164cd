// What every spec screen (flow bench, head, test options, calibration) share and how they differ:
// the per-screen table, filling fields from and storing them into SpecValue, and when the
// activation shows its beginner tips.
#pragma once

#include <string>
#include <vector>

#include "model/test_tables.h"

namespace corvanta {

struct SpecScreenTraits {
    int menu = 0;                   // SpecSection (CurrentMenu while the screen is active)
    const char* screen = "";        // the screen's name
    int last_spec = 0;              // specs 0..last_spec come from the definition file
    std::vector<int> editable_lists;  // lists whose typed text is stored instead of an index
    int first_focus = -1;           // spec that gets the focus at activation; -1 none
    // Up and Down in a list move to the previous or next field and keep the list's choice; false:
    // the arrows change the choice as in any list.
    bool list_arrows_move_focus = true;
    std::vector<int> unchecked_text_specs;  // typed specs that are never range-checked
    bool long_text_checked = true;          // false: long texts are neither checked nor after-stepped
    bool clear_help_on_text_leave = true;   // the help line is emptied when a text field is left
    // First-visit tip (13): never / when list 0 is on its first entry / always.
    enum class FirstVisitTip { Never, WhenList0First, Always } first_visit_tip = FirstVisitTip::Never;
    int input_tip_caption = -1;              // the input tip needs SpecName(input_tip_caption) shown
    bool input_tip_checks_first_tip_menu = true;
    bool intro_every_activation = false;     // the intro question without the random draw
    const char* printer_setup_caption = "Windows Printer Setup";
    bool list_index_sign_blank = false;      // lists store " 0" (general number form) instead of "0"
};

// The table of one screen by its menu (1 bench, 2 head, 3 test options, 6 calibration); nullptr
// for any other menu.
const SpecScreenTraits* FindSpecScreenTraits(int menu);

// A field of a spec screen as the screen holds it.
struct SpecFieldValue {
    int kind = kKindTyped;  // SpecKind of this spec
    bool editable = false;  // an editable list (its text is stored)
    std::string text;       // text of a typed field or an editable list
    int list_index = -1;    // choice of a list, -1 none
};

// The choice a list takes from its stored value: -1 for an empty value, else the value's whole
// number (rounded half to even). A value whose index is not in the list (count entries) leaves
// the current choice.
int ListIndexFromSpec(const std::string& value, int current_index, int count);

// The text a field stores: typed and long-text fields and editable lists their text, other lists
// their index ("-1" for none; " 0" in the sign-blank form when sign_blank).
std::string StoredSpecText(const SpecFieldValue& field, bool sign_blank);

// Writes fields 0..n-1 into SpecValue(SectionStart(menu) + i).
void StoreSpecFields(TestTables& test, const SpecScreenTraits& traits, const std::vector<SpecFieldValue>& fields);

// Rule E of the activation: ChildFormUp 1 becomes 0; 2 (set by the example comparison) stays.
void ResetChildFormUp(int& ChildFormUp);

// The beginner tips of the activation.
struct TipContext {
    int BeginnerLevel = 0;
    int TipShown0 = 0;   // input tip
    int TipShown3 = 0;   // intro question "Intro to Changing Specs?"
    int TipShown13 = 0;  // first-visit tip
    int TipNumber = 0;
    int FirstTipMenu = 0;
    int InputTipMenu = 0;
};

// Tip 1, the first-visit tip (13). list0_index: the choice of list 0 (-1 none or no list 0).
bool WantsFirstVisitTip(const SpecScreenTraits& traits, const TipContext& tips, int list0_index);
// Tip 2, the input tip (0). marker_shown: the screen's marker caption is shown.
bool WantsInputTip(const SpecScreenTraits& traits, const TipContext& tips, bool marker_shown);
// Tip 3, the Windows-commands tutorial after the intro question was answered Yes.
bool WantsCommandsIntro(const TipContext& tips);
// Tip 4, the intro question (3). random: a fresh number in [0, 1).
bool WantsIntroQuestion(const SpecScreenTraits& traits, const TipContext& tips, double random);

}  // namespace corvanta
