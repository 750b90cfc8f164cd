// The graph options menu (calculation menu type 1): the graph type, the pressure correction and
// its pressures, the cylinders, the X axis and the engine RPM; "Make Graph" stores the choices and
// shows the graph screen.
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kGraphMenuType = 1;

// Make Graph without a usable graph definition.
inline constexpr const char* kNoGraphTypeText = "No Graph Type has been picked.  No graph can be made.";
std::string GraphTypeNotFoundText(const std::string& name, const std::string& file);

class GraphMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    // The update rule: enables and disables rows by the chosen graph type.
    void Calculate(CalcDialog& dlg) override;
    // Make Graph.
    CalcOutcome Apply(CalcDialog& dlg) override;
};

// The main window's Graph command before it opens the menu: the current test becomes history
// entry 0 (when a test is open), TestChanged is kept in TestChangedSaved, the current test is
// written to the current-work file, its title is kept for the graph screen's caption and the
// request for menu type 1 is set (ChildFormUp = 1).
void PrepareGraphMenu(AppState& app, Prompt& prompt, const FileHooks& hooks = {});

}  // namespace corvanta
