// The report options menu (calculation menu type 2): the report type, the pressure correction and
// its pressures, and the cylinders; "Make Report" stores the choices and builds the report. Also
// the opening steps the report and graph menus share.
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kReportMenuType = 2;
inline constexpr int kMaxReportTypes = 35;  // positions 1..35 of the report type list
inline constexpr int kMaxGraphTypes = 47;

inline constexpr const char* kCompareAllCylindersText =
    "Comparison Reports can only be done on the Average for the head or on Individual Cylinders (not All "
    "Cylinders).";
// Make Report without a usable report definition.
inline constexpr const char* kNoReportTypeText = "No Report Type has been picked.  No report can be made.";
std::string ReportTypeNotFoundText(const std::string& name, const std::string& file);

// The cylinder count of the report and graph menus' cylinder list: the largest port count among
// history entry 0 and the entries marked for graphing (at most the first eight that qualify),
// divided by 2.
int MenuCylinderCount(const HistoryLog& history, int HistSize);

// The cylinder list: "All Cylinders", "Average for Head", then "1st Cylinder Only" ... for n.
std::vector<std::string> CylinderListEntries(int n);

// The opening steps the report and graph menus share. cyl_choice is the stored cylinder choice
// (RptCylSel or GraphCylSel); graph_menu records it as the previous list choice too.
void SharedOpeningSteps(CalcDialog& dlg, int cyl_choice, bool graph_menu);

// The menu's code.
class ReportMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    // The update rule: enables and disables rows; comparison types adjust rows 2 and 5.
    void Calculate(CalcDialog& dlg) override;
    // Make Report.
    CalcOutcome Apply(CalcDialog& dlg) override;
};

// The main window's Report command before it opens the menu: the current test becomes history
// entry 0, TestChanged is kept in TestChangedSaved, the current test is written to the
// current-work file, CommentsKept is cleared and the request for menu type 2 is set
// (ChildFormUp = 1). The caller hides the grid's cell editor first.
void PrepareReportMenu(AppState& app, Prompt& prompt, const FileHooks& hooks = {});

}  // namespace corvanta
