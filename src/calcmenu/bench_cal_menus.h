// The two calibrations of the calculation dialog: the bench range calibration (menu type 36),
// which finds a flow range's full-scale flow from zero and flowing reading pairs taken through an
// orifice, and the weather station calibration (type 31), which saves the weather sensors' three
// factors to WethrCal.VXQ.
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"

namespace corvanta {

inline constexpr int kRangeCalMenuType = 36;
inline constexpr int kWeatherCalMenuType = 31;
inline constexpr int kRangeCalPairs = 20;  // reading pairs of one stage

inline constexpr const char* kWeatherSavedText = "Weather Station Calibration Factors saved.";
inline constexpr const char* kHumidityTitle = "Use Humidity Factor?";
inline constexpr const char* kHumidityText =
    "It is unusual to have a Humidity Calibration Factor.  Are you sure you want use this Humidity Factor?";

// The bench spec of a range: 11..17 intake ranges 1..7, 18..24 exhaust ranges 1..7.
int RangeCalSpec(int side, int range);

// The range calibration's texts.
std::string RangeCalReadyText(const std::string& orifice);
inline constexpr const char* kRangeCalFlowText =
    "Now, turn on the bench and 'flow' the orifice how you would normally flow a cylinder head.\r\rPress OK when "
    "ready.";
std::string RangeCalDirectionText(int side);
std::string RangeCalRawText(double L0, double Z0, double L1, double Z1);
// The readings screen closed before it took a stage's 20 pairs.
std::string RangeCalShortText(int pairs);

// The averages of columns 0 and 1 of rows 0..19 of the reading pairs, in single precision.
struct PairAverages {
    float channel0 = 0;
    float channel1 = 0;
};
PairAverages AverageRangeCalPairs(const CalcMenuState& state);

struct RangeCalResult {
    std::string range_flow;    // the new full-scale flow of the range, "#####.##"
    std::string orifice_flow;  // the orifice's flow, "#####.##"
};
// The range's full-scale flow from the orifice diameter D (inches), the flow pressure difference
// P, the test pressure difference F and the full-scale reference T of the flow pressure reading.
// Metric benches read pressures in centimetres of water and flows in litres per second: F is
// taken in inches of water for the orifice formula and both flows are given in litres per second.
RangeCalResult RangeCalFlow(double D, double P, double F, double T, bool metric);

class RangeCalMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
    // Measure Flow Data.
    void Command6Click(CalcDialog& dlg) override;

    double CalibDiff() const { return CalibDiff_; }
    bool Measured() const { return measured_; }

private:
    // One stage of readings; false when the readings screen took fewer than 20 pairs.
    bool ReadStage(CalcDialog& dlg, PairAverages& averages);

    double CalibDiff_ = 0;
    bool measured_ = false;
};

// The file written by the weather station calibration: the date and the three factors as typed.
std::string WeatherCalFileText(const std::string& date, const std::string& f1, const std::string& f2,
                               const std::string& f3);

class WeatherCalMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override { (void)dlg; }
    CalcOutcome Apply(CalcDialog& dlg) override;
};

}  // namespace corvanta
