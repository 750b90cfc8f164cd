/*
 * Works out a compression ratio or a lobe lift from typed dimensions and puts the accepted result
 * into the engine section of the current test. Free functions do the arithmetic on text and return
 * formatted text, and the handlers feed them from the dialog's fields. Calculate leaves its result
 * in the output fields, and Apply stores that displayed text without computing again, so Calculate
 * must have run on the latest input first.
 */
#include "calcmenu/spec_calc_menus.h"

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kBore = 17, kStroke = 18, kCompression = 20;
constexpr int kIntakeLobe = 4, kExhaustLobe = 26;
constexpr int kCamExampleName = 32, kCamTypeList = 11;
constexpr double kQuarterPi = 0.7854;  // to four places, as the shop formulas use it
constexpr double kCcPerCubicInch = 16.39;

// Call after a spec is stored. The engine specs are part of the test, so both change flags go up
// together with the autosave request.
void MarkEngineChanged(AppState& app) {
    app.test.TestChanged = 1;
    app.test.EngineChanged = 1;
    app.AutoSavePending = 1;
}

}  // namespace

CompressionRatioResult CompressionRatio(const std::string& bore, const std::string& stroke,
                                        const std::string& chamber, const std::string& dome,
                                        const std::string& gasket_thickness, const std::string& gasket_bore,
                                        const std::string& deck, double length_factor) {
    const double f = length_factor;
    const double b = Val(bore) / f;
    const double s = Val(stroke) / f;
    const double swept = kQuarterPi * b * b * s;
    const double gb = Val(gasket_bore) / f;
    // Volumes add up in cubic inches. The dome is subtracted, so a dish entered as a negative dome
    // adds volume. Bore 4, stroke 3.5, chamber 64, gasket .04 by 4.1, dome and deck 0: swept
    // 43.98, clearance 4.433, giving 10.92 and 72.7 cc.
    const double clearance = (Val(chamber) - Val(dome)) / kCcPerCubicInch + (Val(deck) / f) * kQuarterPi * b * b +
                             (Val(gasket_thickness) / f) * kQuarterPi * gb * gb;
    CompressionRatioResult r;
    // Blank entries reach this case, and returning here avoids dividing by zero.
    if (clearance == 0) {
        r.clearance = "0";
        return r;
    }
    r.ratio = Format((clearance + swept) / clearance, "##.00");
    r.clearance = Format(clearance * kCcPerCubicInch, "###.0");
    return r;
}

std::string LobeLift(const std::string& valve_lift, const std::string& rocker_ratio, const std::string& length_format) {
    const double ratio = Val(rocker_ratio);
    // A lift of .600 with a ratio of 1.5 gives .400.
    const double lobe = ratio > 0 ? Val(valve_lift) / ratio : 0;
    return lobe == 0 ? "" : Format(lobe, length_format);
}

std::string LobeLiftNote(const std::string& note) {
    std::string text = note;
    if (note.size() >= 80) text = "   " + note.substr(0, 79) + "\r   " + note.substr(80) + " here are some examples:";
    for (const char* line : kRockerRatioExamples) text += std::string("\r") + line;
    return text;
}

// ---------------------------------------------------------------- compression ratio

void CompressionRatioMenu::Prefill(CalcDialog& dlg) {
    const TestTables& t = dlg.App().test;
    dlg.Label1.text = dlg.def.NoteContent + " " + t.Spec(kSecEngine, kBore) + " and Stroke = " +
                      t.Spec(kSecEngine, kStroke) + "." + dlg.SpecCheckNote +
                      "\rEnter a negative (-) Dome CCs for a Piston Dish.  Enter a negative (-) Deck Height "
                      "Clearance if the piston goes above the deck at TDC.";
    // The gasket bore starts out as the engine bore and can be overtyped.
    dlg.CalcData[4].text = t.Spec(kSecEngine, kBore);
}

void CompressionRatioMenu::Calculate(CalcDialog& dlg) {
    const TestTables& t = dlg.App().test;
    const CompressionRatioResult r =
        CompressionRatio(t.Spec(kSecEngine, kBore), t.Spec(kSecEngine, kStroke), dlg.CalcData[1].text,
                         dlg.CalcData[2].text, dlg.CalcData[3].text, dlg.CalcData[4].text, dlg.CalcData[5].text,
                         dlg.LengthFactor);
    dlg.CalcOutData[0].text = r.ratio;
    dlg.CalcOutData[1].text = r.clearance;
    // Taken from the rounded text, so the number agrees with what is shown; an empty ratio gives
    // 0.
    dlg.CalcResult = Val(r.ratio);
}

CalcOutcome CompressionRatioMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    app.test.Spec(kSecEngine, kCompression) = dlg.CalcOutData[0].text;
    // The engine screen shows it at its next activation; the test and the engine specs changed.
    MarkEngineChanged(app);
    return CalcOutcome::Close;
}

// ---------------------------------------------------------------- lobe lift

void LobeLiftMenu::Prefill(CalcDialog& dlg) {
    dlg.form.text = dlg.def.MenuCaption + " " + dlg.SideName;
    dlg.form.height += 900;
    // The label is both input and output, so a second run on the same text would append the
    // examples twice.
    dlg.Label1.text = LobeLiftNote(dlg.Label1.text);
}

void LobeLiftMenu::Calculate(CalcDialog& dlg) {
    dlg.CalcOutData[0].text = LobeLift(dlg.CalcData[1].text, dlg.CalcData[2].text, dlg.LengthFormat);
    dlg.CalcResult = Val(dlg.CalcOutData[0].text);
}

CalcOutcome LobeLiftMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    const CalcMenuHooks& hooks = dlg.Hooks();
    // A refusal returns before anything is stored or flagged.
    if (!ExampleSpecCheck(app, dlg.Prompter(), kSecEngine, 0, kCamExampleName, kCamTypeList, hooks.RefillSpecList))
        return CalcOutcome::StayOpen;
    if (hooks.ProcessEvents) hooks.ProcessEvents();
    // Side 1 is the exhaust; every other value goes to the intake lobe.
    const int spec = app.calcmenu.CalcMenuSide == 1 ? kExhaustLobe : kIntakeLobe;
    const std::string& lobe = dlg.CalcOutData[0].text;
    app.test.Spec(kSecEngine, spec) = lobe;
    if (hooks.SetSpecField) hooks.SetSpecField(kSecEngine, spec, lobe);
    MarkEngineChanged(app);
    if (hooks.ProcessEvents) hooks.ProcessEvents();
    return CalcOutcome::Close;
}

}  // namespace corvanta
