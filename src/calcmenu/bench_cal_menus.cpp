/*
 * Carries out two calibrations inside the common calculation dialog: the flow of a bench range and
 * the weather station factors. For a range, Command6Click takes a zero stage and a flowing stage
 * through ReadStage, puts the pressure differences in the boxes and sets measured_, without which
 * Calculate gives no range flow and Apply stores nothing. The measured zero offset waits in
 * CalibDiff_ until Apply writes it with the flow. The weather menu loads its factors from a file
 * in Prefill and writes the boxes back in Apply.
 */
#include "calcmenu/bench_cal_menus.h"

#include <cmath>

#include "model/file_util.h"
#include "model/registers.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kRowOrifice = 1, kRowFlowPres = 2, kRowTestPres = 3;
constexpr int kFullScaleSpec = 3;  // bench spec 3: full-scale reference of the flow pressure
constexpr double kOrificeCoefficient = 13.29;
constexpr double kLitresPerCfm = 0.472;
constexpr double kCmPerInch = 2.54;

const char* SideWord(int side) { return side == 1 ? "Exhaust" : "Intake"; }

}  // namespace

// Side 0 uses bench specs 11 to 17 and side 1 uses 18 to 24 for ranges 1 to 7. Range 3 of side 1,
// for example, is 3 + 10 + 7 = 20. Callers check for 11 to 24 before they use the result as an
// index.
int RangeCalSpec(int side, int range) { return range + 10 + 7 * side; }

std::string RangeCalReadyText(const std::string& orifice) {
    return "To calibrate for this range, you must\r\r  -  Have a good calibration for the Test Pressure sensor.\r\r"
           "  -  Installed a " +
           orifice +
           " inch orifice on the bench where the head would be bolted.\r\r  -  Have had the Ombrel electronics ON "
           "for more than 15 minutes to stabalize.\r\r  -  The blower must be OFF so the program can get a good Zero "
           "reading.\r\rPress OK when ready.";
}

std::string RangeCalDirectionText(int side) {
    // Side is 0 or 1, so 1 - side names the opposite direction.
    return std::string("You have selected to calibrate an ") + SideWord(side) +
           " Range but the flow readings indicate you are actually flowing in the " + SideWord(1 - side) +
           " direction.\r\rCheck your hose connections and try again.";
}

std::string RangeCalRawText(double L0, double Z0, double L1, double Z1) {
    const char* mask = "#####.###";
    return "Raw Results:  \r\r  Inclined = " + Format(L0, mask) + "\r\r  InclinedZero = " + Format(Z0, mask) +
           "\r\r  Vertical = " + Format(L1, mask) + "\r\r  Vertical Zero = " + Format(Z1, mask);
}

std::string RangeCalShortText(int pairs) {
    return "The readings stopped after " + std::to_string(pairs) + " of the " + std::to_string(kRangeCalPairs) +
           " reading pairs needed, so no average can be taken.  Nothing was changed.\r\rMeasure the flow data again "
           "and let the readings screen take all of its readings.";
}

static bool BoxElectronics(const AppState& app) {
    const double electronics = app.test.SpecNum(kSecBench, 6);
    return electronics == 2 || electronics == 3;
}

// Divides by the full kRangeCalPairs and not by the number of pairs taken, so a short set would
// give a wrong average. ReadStage checks the count before it calls this.
PairAverages AverageRangeCalPairs(const CalcMenuState& state) {
    float sum0 = 0;
    float sum1 = 0;
    for (int row = 0; row < kRangeCalPairs; ++row) {
        sum0 += state.RangeCalPair[static_cast<size_t>(row)][0];
        sum1 += state.RangeCalPair[static_cast<size_t>(row)][1];
    }
    PairAverages a;
    a.channel0 = sum0 / static_cast<float>(kRangeCalPairs);
    a.channel1 = sum1 / static_cast<float>(kRangeCalPairs);
    return a;
}

// The orifice flow is 13.29 * D * D * sqrt(|F|), and the range flow scales it by sqrt(T / P), from
// the measured flow pressure P to the full-scale reference T. With D 2, F 25, P 4 and T 16 in inch
// units, the orifice passes 13.29 * 4 * 5 = 265.8 and the range 265.8 * 2 = 531.6.
RangeCalResult RangeCalFlow(double D, double P, double F, double T, bool metric) {
    const double test_pressure = metric ? F / kCmPerInch : F;
    const double orifice = kOrificeCoefficient * D * D * std::sqrt(std::fabs(test_pressure));
    // A zero P gives -1 in place of a division by zero. Like any negative quotient it makes k 0,
    // so the range flow becomes 0 and no root of a negative number is taken.
    const double quotient = P != 0 ? T / P : -1;
    const double k = quotient >= 0 ? std::sqrt(quotient) : 0;
    const double unit = metric ? kLitresPerCfm : 1;
    RangeCalResult r;
    r.orifice_flow = Format(orifice * unit, "#####.##");
    r.range_flow = Format(orifice * k * unit, "#####.##");
    return r;
}

// ---------------------------------------------------------------- bench range calibration

void RangeCalMenu::Prefill(CalcDialog& dlg) {
    dlg.Command6.visible = true;
    dlg.Command6.enabled = true;
    dlg.Command6.top = 1400;
    dlg.Command6.text = "Measure Flow Data";
    dlg.Command6.width = 3500;
    dlg.CalcOutData[3].left = dlg.CalcOutData[2].left;
    dlg.CalcOutData[3].width = dlg.CalcOutData[2].width;
    dlg.CalcOutName[3].width = dlg.CalcOutName[2].width;
    // The buttons and the lower frame move down as far as the upper frame grows, which makes room
    // for the measuring button.
    for (CalcControl* b : {&dlg.Command1, &dlg.Command2, &dlg.Command3, &dlg.Command4}) b->top += 400;
    dlg.Frame3D1.height += 400;
    dlg.Frame3D3.top += 400;
    dlg.form.height += 700;
    // Both pressures are filled in by Command6Click, so they cannot be typed.
    dlg.CalcData[kRowFlowPres].enabled = false;
    dlg.CalcData[kRowTestPres].enabled = false;
    dlg.form.text += dlg.App().calcmenu.CalcMenuSide == 1 ? ": Exhaust" : ": Intake";
}

void RangeCalMenu::Calculate(CalcDialog& dlg) {
    const AppState& app = dlg.App();
    const CalcMenuState& req = app.calcmenu;
    const RangeCalResult r =
        RangeCalFlow(Val(dlg.CalcData[kRowOrifice].text), Val(dlg.CalcData[kRowFlowPres].text),
                     Val(dlg.CalcData[kRowTestPres].text), Val(app.test.Spec(kSecBench, kFullScaleSpec)),
                     app.prefs.PrefValues[18] == 1);
    dlg.CalcOutData[2].text = r.orifice_flow;
    const int spec = RangeCalSpec(req.CalcMenuSide, req.CalcMenuRangeBase);
    // Shows the flow now stored for this range beside the new one. An index outside the range
    // specs leaves the row as it is.
    if (spec >= 11 && spec <= 24) dlg.CalcOutData[1].text = app.test.Spec(kSecBench, spec);
    // Before a measurement there is no flow to store: the result stays empty.
    dlg.CalcOutData[0].text = measured_ ? r.range_flow : "";
    dlg.CalcResult = Val(dlg.CalcOutData[0].text);
}

// Takes one set of pairs through the readings hook. It returns false and leaves averages untouched
// when fewer than kRangeCalPairs arrive, which includes the case of an empty hook.
bool RangeCalMenu::ReadStage(CalcDialog& dlg, PairAverages& averages) {
    CalcMenuState& req = dlg.App().calcmenu;
    AppState& app = dlg.App();
    req.PairMode = 1;
    // Reset for each stage, otherwise the full count of the zero stage would let an interrupted
    // flowing stage pass.
    req.PairCount = 0;
    req.CalcMenuChildUp = 1;
    app.RangeLoadMode = 0;
    app.CalibSensor = 1;
    if (dlg.Hooks().ReadBenchReadings) dlg.Hooks().ReadBenchReadings();
    // Both flags are cleared before the count is tested, so an incomplete stage does not leave
    // them set.
    req.PairMode = 0;
    req.CalcMenuChildUp = 0;
    if (req.PairCount < kRangeCalPairs) return false;
    averages = AverageRangeCalPairs(req);
    return true;
}

void RangeCalMenu::Command6Click(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    const CalcMenuHooks& hooks = dlg.Hooks();
    const int side = app.calcmenu.CalcMenuSide;
    // The label serves as a progress display during the stages, and each way out of this method
    // puts this text back.
    const std::string kept_note = dlg.Label1.text;
    auto stop = [&](int pairs) {
        dlg.Label1.text = kept_note;
        // The readings screen refuses the FlowCom's readings (no pairs) and says so itself.
        if (!BoxElectronics(app)) return;
        prompt.Message(RangeCalShortText(pairs), kAppTitle, Buttons::OK);
    };

    prompt.Message(RangeCalReadyText(dlg.CalcData[kRowOrifice].text), kAppTitle, Buttons::OK);
    dlg.Label1.text = "Reading Zero Pressures\r\rPlease wait.";
    // Lets the waiting text be painted before the readings start.
    if (hooks.ProcessEvents) hooks.ProcessEvents();
    PairAverages zero;
    if (!ReadStage(dlg, zero)) return stop(app.calcmenu.PairCount);

    prompt.Message(kRangeCalFlowText, kAppTitle, Buttons::OK);
    dlg.Label1.text = "Reading Flow Testing Pressures\r\rReading Please wait.";
    if (hooks.ProcessEvents) hooks.ProcessEvents();
    PairAverages flowing;
    if (!ReadStage(dlg, flowing)) return stop(app.calcmenu.PairCount);
    dlg.Label1.text = kept_note;

    const double Z0 = zero.channel0, Z1 = zero.channel1, L0 = flowing.channel0, L1 = flowing.channel1;
    // Exhaust flow must raise channel 0 above its zero and intake flow must lower it; no
    // difference passes for both. With a zero of 1 and a reading of -7 the difference is -8,
    // accepted for intake and refused for exhaust. A refusal leaves the boxes and measured_ as an
    // earlier measurement set them.
    if ((side == 1 && L0 - Z0 < 0) || (side == 0 && L0 - Z0 > 0)) {
        prompt.Message(RangeCalDirectionText(side), kAppTitle, Buttons::OK);
        return;
    }
    prompt.Message(RangeCalRawText(L0, Z0, L1, Z1), kAppTitle, Buttons::OK);
    // The direction is settled above, so only the size counts here: -8 is entered as 8.
    dlg.CalcData[kRowFlowPres].text = Format(std::fabs(L0 - Z0), "###.##");
    dlg.CalcData[kRowTestPres].text = Format(L1 - Z1, "###.##");
    // Only kept here, so closing the dialog without Apply leaves the stored calibration alone. A
    // stored 5.2 with a measured zero of 0.2 gives 5.
    CalibDiff_ = Val(app.test.Spec(kSecCalibration, 0)) - Z0;
    // Must be set before the results are refreshed, because Calculate leaves the range flow empty
    // while it is false.
    measured_ = true;
    dlg.CalcMenuResults();
}

CalcOutcome RangeCalMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    if (!measured_) return CalcOutcome::StayOpen;
    const CalcMenuState& req = app.calcmenu;
    const int spec = RangeCalSpec(req.CalcMenuSide, req.CalcMenuRangeBase);
    // A side and range without a spec of their own close the dialog with nothing stored.
    if (spec < 11 || spec > 24) return CalcOutcome::Close;
    const std::string& flow = dlg.CalcOutData[0].text;
    app.test.Spec(kSecBench, spec) = flow;
    // The table already holds the flow at this point; the hook passes the same text on for the
    // field that shows it.
    if (dlg.Hooks().SetSpecField) dlg.Hooks().SetSpecField(kSecBench, spec, flow);
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
    // Goes together with the new calibration spec 0 below: both change in the same Apply or not at
    // all.
    app.config.ReZeroCorr[0] = 0;
    app.test.Spec(kSecCalibration, 0) = Format(CalibDiff_, "#####.###");
    return CalcOutcome::Close;
}

// ---------------------------------------------------------------- weather station calibration

std::string WeatherCalFileText(const std::string& date, const std::string& f1, const std::string& f2,
                               const std::string& f3) {
    // The order is fixed: the date first, then the three factors in the order of their boxes.
    LineWriter w;
    w.Line(date);
    w.Line(f1);
    w.Line(f2);
    w.Line(f3);
    return w.Take();
}

void WeatherCalMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    dlg.CalcOutData[0].width += 500;
    // Moving left by as much as the width grows keeps the right edge in place, and the name beside
    // it gives up the same 500.
    dlg.CalcOutData[0].left -= 500;
    dlg.CalcOutName[0].width -= 500;
    // Must come first, since the date and factors shown below are taken from the registers.
    ReadWeatherCal(app);
    dlg.CalcOutData[0].text = app.registers.WeatherCalDate;
    // Registers 0 to 2 go to boxes 1 to 3.
    for (int i = 0; i < 3; ++i) dlg.CalcData[i + 1].text = Trim(Str(app.registers.WeatherCal[static_cast<size_t>(i)]));
}

CalcOutcome WeatherCalMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    // A nonzero third factor needs a clear Yes. Any other answer returns to the dialog before
    // anything is written.
    if (Val(dlg.CalcData[3].text) != 0 &&
        prompt.Message(kHumidityText, kHumidityTitle, Buttons::YesNo, Icon::Question, 2) != Answer::Yes)
        return CalcOutcome::StayOpen;
    // Without a clock hook the date written is that of a default DateTime.
    const DateTime now = dlg.Hooks().clock ? dlg.Hooks().clock->Now() : DateTime{};
    const std::string date = FormatDate(now, "mm/dd/yyyy");
    const std::filesystem::path file = FindNoCase(app.paths.home / kWeatherCalFileName);
    // The factors are written as the text in the boxes, without conversion to numbers.
    const WriteResult written = WriteFileAtomic(
        file, WeatherCalFileText(date, dlg.CalcData[1].text, dlg.CalcData[2].text, dlg.CalcData[3].text));
    if (!written) {
        // The old file and the date shown stay as they were.
        prompt.Message(WriteFailedText(file.string(), written.error), kAppTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    app.registers.WeatherCalDate = date;
    prompt.Message(kWeatherSavedText, kAppTitle, Buttons::OK);
    return CalcOutcome::Close;
}

}  // namespace corvanta
