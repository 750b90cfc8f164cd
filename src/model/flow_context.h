// The bench flags of the flow calculation, kept in the program-wide state.
#pragma once

#include <string>

namespace corvanta {

// Result codes of CalcPointFlow. Callers treat any result of -998 or less as no flow.
inline constexpr double kNoFlowData = -999;
inline constexpr double kNoFlowLimit = -998;

// The program-wide values the flow calculation reads besides the test's tables and the
// preferences. The main window derives the bench flags from the bench specs (SetColumnTexts);
// DeriveFlowFlags does the same for callers without a main window.
struct FlowContext {
    // Inputs of the derivation: the special linear-manometer mode and its full-scale value.
    int LinearManometer = 0;
    std::string LinearManometerFS;

    int OrificeBench = 0;       // 1: orifice temperature correction and bench test correction apply
    int FlowPresInUnits = 0;    // 1: the flow reading is a pressure (square-root law), 0: a percentage
    double FlowPresRef = 0;     // full-scale reference of the reading; 0 is taken as 100 (and kept)
    std::string CorrFactor;     // the bench test correction factor of the current test (TestCorr)
};

}  // namespace corvanta
