/*
 * Derives a new flow correction factor for the test, either typed directly or calculated as a
 * standard flow over a measured one. Prefill describes the factor in force, Calculate switches the
 * rows to suit the chosen method and shows the new factor, and Apply questions doubtful values
 * before storing it. The dialog's output fields carry the factor, the uncorrected flow and the
 * date from the earlier steps to Apply. The stored correction record is shared by all three, and
 * the first two may also repair it.
 */
#include "calcmenu/test_corr_menu.h"

#include <cmath>

#include "model/config_files.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// These rows index the input controls. The output fields are numbered separately: 0 new factor, 1
// current factor, 2 measured flow without the factor, 3 date.
constexpr int kRowMethod = 1, kRowTyped = 2, kRowMeasured = 3, kRowStandard = 4;
constexpr int kWiden = 600;

}  // namespace

std::string CorrOutsideRangeText(const std::string& factor) {
    return "This New Correction Factor of " + factor +
           " is quite different than expected.  Most Correction Factors are between .900 to 1.100 unless a problem "
           "has developed with the bench or the New Correction Factor is wrong.\r\rUnless you feel confident the New "
           "Correction Factor is correct, we recommend you do NOT use this New one.  Instead try to find the source "
           "of the problem.  Then calculate a New Correction Factor with the problem fixed.\r\rDo you want to use "
           "this New Correction Factor anyway?";
}

std::string CorrChangeLargeText() {
    return "This New Correction Factor is quite different than the previous Correction Factor.  Usually new and old "
           "factors will be within 2% of each other for the same bench unless a problem has developed with the "
           "bench, your are correcting a previous problem, or the New Correction Factor is wrong.\r\rUnless you feel "
           "confident the New Correction Factor is correct and the Old Correction Factor is wrong, we recommend you "
           "do NOT use this New one.  Instead try to find the source of the problem.  Then calculate a New "
           "Correction Factor with the problem fixed.\r\rDo you want to use this New Correction Factor anyway?";
}

std::string UpdateBenchCorrText(const std::string& TestTitle) {
    return "This correction factor will be used for Test File " + TestTitle +
           ".  Do you also want it to be the current Test Correction Factor for your flow bench?";
}

// The method is the list position, negative when nothing is picked. A result of 0 means no factor,
// which also covers a measured flow of 0 or below.
double NewCorrFactor(int method, double typed, double measured_without_factor, double standard_flow) {
    if (method < 0) return 0;
    if (method == 0) return typed;
    return measured_without_factor > 0 ? standard_flow / measured_without_factor : 0;
}

void TestCorrMenu::Prefill(CalcDialog& dlg) {
    TestCorr& corr = dlg.App().corr;
    dlg.Combo1[kRowMethod].width += kWiden;
    // Moving left by the added width keeps the list's right edge in place, and the caption gives
    // up the same width.
    dlg.Combo1[kRowMethod].left -= kWiden;
    dlg.CalcSpec[kRowMethod].width -= kWiden;
    dlg.CalcData[kRowStandard].text = Format(Val(kStandardOrificeFlow), "###0.0");
    // Apply stores this text as the factor's date, so it records when the dialog was filled in,
    // not when the factor was accepted.
    if (Clock* clock = dlg.Hooks().clock) dlg.CalcOutData[3].text = FormatDate(clock->Now(), "mm/dd/yy   hh:mm am/pm");
    std::string method;
    if (Val(corr.CorrMethod) == 0) {
        method = "entered directly";
    } else {
        // This changes the stored record itself, not just the wording of the note.
        if (Val(corr.CorrStdFlow) <= 0) corr.CorrStdFlow = kStandardOrificeFlow;
        method = "calculated from a Measured CFM (without a correction factor) of " + corr.CorrMeasCFM +
                 " and a Std flow of " + corr.CorrStdFlow + " CFM";
    }
    dlg.Label1.text = dlg.def.NoteContent + corr.CorrFactor + " which was " + method + " on " + corr.CorrDate +
                      " .\r**  CFM Std Flow is for the orifice you flow to measure the Test Correction.";
    dlg.form.height += 100;
}

void TestCorrMenu::Calculate(CalcDialog& dlg) {
    TestCorr& corr = dlg.App().corr;
    const double typed = Val(dlg.CalcData[kRowTyped].text);
    // Guards the division below, and the repaired value stays in the record for Apply's
    // comparison.
    if (Val(corr.CorrFactor) <= 0) corr.CorrFactor = "1";
    // The typed flow includes the current factor, so dividing takes it out: 204 at a factor of
    // 1.02 is 200, and a standard flow of 196 then gives .980.
    const double measured = Val(dlg.CalcData[kRowMeasured].text) / Val(corr.CorrFactor);
    const double standard = Val(dlg.CalcData[kRowStandard].text);
    dlg.CalcOutData[1].text = corr.CorrFactor;
    const int method = dlg.Combo1[kRowMethod].ListIndex;
    if (method < 0) {
        for (int k : {kRowTyped, kRowMeasured, kRowStandard}) dlg.EnableRow(k, false);
    } else if (method == 0) {
        dlg.EnableRow(kRowTyped, true);
        dlg.EnableRow(kRowMeasured, false);
        dlg.EnableRow(kRowStandard, false);
    } else {
        dlg.EnableRow(kRowTyped, false);
        dlg.EnableRow(kRowMeasured, true);
        dlg.EnableRow(kRowStandard, true);
        dlg.CalcOutData[2].text = Format(measured, "###0.0");
    }
    dlg.CalcResult = NewCorrFactor(method, typed, measured, standard);
    const std::string shown = dlg.CalcResult == 0 ? "" : Format(dlg.CalcResult, "##.000");
    // A factor too small to show (.000) is no factor: it would divide the flows by zero.
    dlg.CalcOutData[0].text = Val(shown) == 0 ? "" : shown;
    // Keeps the number in step with the blanked text: .0004 formats as .000, so both end up as no
    // factor.
    if (dlg.CalcOutData[0].text.empty()) dlg.CalcResult = 0;
}

CalcOutcome TestCorrMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    TestCorr& corr = app.corr;
    const std::string& shown = dlg.CalcOutData[0].text;
    const double n = Val(shown);
    const double o = Val(corr.CorrFactor);
    // The limits .9 and 1.1 themselves pass. Both questions come before any store, so declining
    // either leaves the record as it was.
    if (n > 1.1 || n < 0.9) {
        if (prompt.Message(CorrOutsideRangeText(shown), kCorrOutsideRangeTitle, Buttons::YesNo, Icon::Question, 2) !=
            Answer::Yes)
            return CalcOutcome::StayOpen;
    }
    // The change is measured against the new factor. From 1.000 to .980 is .0204 and asks; to
    // 1.020 is .0196 and does not. The zero test protects the division.
    if (n != 0 && std::fabs(1 - o / n) > 0.02) {
        if (prompt.Message(CorrChangeLargeText(), kCorrChangeLargeTitle, Buttons::YesNo, Icon::Question, 2) !=
            Answer::Yes)
            return CalcOutcome::StayOpen;
    }
    corr.CorrFactor = shown;
    corr.CorrMethod = Str(dlg.Combo1[kRowMethod].ListIndex);
    // A directly typed factor leaves the flows of an earlier calculation in the record; Prefill
    // mentions them only for a calculated factor.
    if (Val(corr.CorrMethod) == 1) {
        corr.CorrMeasCFM = dlg.CalcOutData[2].text;
        corr.CorrStdFlow = dlg.CalcData[kRowStandard].text;
    }
    corr.CorrDate = dlg.CalcOutData[3].text;
    // The flows are recalculated with the new factor, and the test keeps it when it is saved.
    app.flow.CorrFactor = corr.CorrFactor;
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
    // By now the test already has the new factor, so answering No only skips the TestCorrFile
    // call.
    if (prompt.Message(UpdateBenchCorrText(app.files.TestTitle), kUpdateBenchCorrTitle, Buttons::YesNo,
                       Icon::Question, 2) == Answer::Yes)
        TestCorrFile(app, prompt, 1);
    return CalcOutcome::Close;
}

}  // namespace corvanta
