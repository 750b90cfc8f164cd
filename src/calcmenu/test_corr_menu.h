// The test correction factor menu (calculation menu type 4): the factor by which the flow
// calculation corrects the current test's flows, typed or found from a standard orifice's flow.
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"

namespace corvanta {

inline constexpr int kTestCorrMenuType = 4;
inline constexpr const char* kStandardOrificeFlow = "153.2";

inline constexpr const char* kCorrOutsideRangeTitle = "Correction Factor Outside Expected Range";
inline constexpr const char* kCorrChangeLargeTitle = "Change in Correction Factor Quite Large";
inline constexpr const char* kUpdateBenchCorrTitle = "Update Bench Correction Factor Also?";
std::string CorrOutsideRangeText(const std::string& factor);
std::string CorrChangeLargeText();
std::string UpdateBenchCorrText(const std::string& TestTitle);

// The new factor of a method (-1 none, 0 typed, 1 from a measured flow): typed A, or the standard
// flow S over the measured flow without the current factor M. 0 means none.
double NewCorrFactor(int method, double typed, double measured_without_factor, double standard_flow);

class TestCorrMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

}  // namespace corvanta
