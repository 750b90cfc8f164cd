// The cylinder data edit menu (calculation menu type 35): swaps, copies or erases the recorded
// data and leakage of whole cylinders of the current test, intake, exhaust or both.
#pragma once

#include <string>
#include <vector>

#include "calcmenu/calc_dialog.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kEditMenuType = 35;
inline constexpr int kEditMaxCylinders = 8;  // ports 0..15 hold eight cylinders

enum class EditAction { Swap = 0, Copy = 1, Erase = 2 };
enum class EditSides { Both = 0, IntakeOnly = 1, ExhaustOnly = 2 };

inline constexpr const char* kEditNoActionText = "You must choose an 'Edit Action' before performing an Edit.";
inline constexpr const char* kEditSameCylText =
    "You have selected the same Cylinder for To and From.  This 'Edit' is meaningless and will not be performed.";
inline constexpr const char* kEditChooseActionNote = "Choose your Edit Action option for other commands to be enabled.";
std::string EditSelectionText(int rows);
std::string EditConfirmText(const std::string& item, EditAction action);
std::string EditConfirmTitle(const std::string& item, EditAction action);

// The cylinder entries "# n" for the head specs' count, starting number and step (list indexes as
// text), at most eight.
std::vector<std::string> EditCylinderItems(const std::string& count, const std::string& start, const std::string& step);

// The edit on the tables: cylinder positions a (from) and b (to; unused for erase).
void EditCylinderData(TestTables& t, EditAction action, int a, int b, EditSides sides);

class EditMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

}  // namespace corvanta
