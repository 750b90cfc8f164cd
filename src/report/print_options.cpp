/*
 * Turns the current test's specs into the three worksheet texts of the print dialog and carries
 * boxes 0 to 10 between the dialog and the configuration. The texts are built anew on each call,
 * so a changed spec shows after the next one.
 */
#include "report/print_options.h"

#include "model/data_columns.h"
#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {

WorksheetPatternTexts ShowWorksheetPattern(TestTables& test, const Preferences& prefs) {
    WorksheetPatternTexts out;
    const std::string w = Val(test.Spec(kSecTestOptions, 14)) == 2 ? "L/D" : "Lift";
    out.box8 = "Use Standard " + w + "s";
    const LiftPatternResult pattern = LiftPattern(LiftRuleFromSpecs(test, prefs));
    out.label2 = "Standard " + w + "s (from Test Options):\r    " + pattern.text + "\rUncheck 'Use Standard " + w +
                 "s' to use the Test Pattern of " + w + "s in the current test file.";
    int probe = 0, tumble = 0, tumble_flag = 0;
    DecodeProbeSettings(test.Spec(kSecTestOptions, 18), probe, test.Spec(kSecTestOptions, 11), tumble, tumble_flag,
                        test.PictureMode);
    // These head specs are stored one lower than the numbers they stand for: the cylinder count,
    // the first cylinder and the step between cylinders. Stored values of 2, 0 and 1 give n = 3, c
    // = 1 and s = 2, and so the list 1, 3, 5.
    const int n = CInt(Val(test.Spec(kSecHead, 20)) + 1);
    const int c = CInt(Val(test.Spec(kSecHead, 21)) + 1);
    const int s = CInt(Val(test.Spec(kSecHead, 22)) + 1);
    std::string list;
    for (int i = 0; i < n && i < 64; ++i) {
        if (i > 0) list += ", ";
        list += Str(c + i * s);
    }
    out.label3 = "Worksheet is based on current test, with cylinder" + std::string(n > 1 ? "s" : "") + " " + list +
                 " ,  with Int Valve Dia = " + test.Spec(kSecHead, 1) + " and Exh Valve Dia = " +
                 test.Spec(kSecHead, 11) + " .";
    // A setting of 0 adds nothing to the text, 1 adds "1 point." and anything larger adds "2
    // points."
    const double probe_setting = Val(test.Spec(kSecTestOptions, 18));
    if (probe_setting > 0) {
        const bool one = probe_setting == 1;
        out.label3 += std::string("  Port Vel readings will be taken at ") + (one ? "1" : "2") + " point" +
                      (one ? "." : "s.");
    }
    return out;
}

void ApplyPrintOptions(const ConfigSettings& config, PrintTicks& ticks) {
    for (size_t i = 0; i <= 10; ++i)
        if (config.PrintOptions[i] == 1) ticks[i] = true;
}

void SavePrintOptions(const PrintTicks& ticks, ConfigSettings& config) {
    for (size_t i = 0; i <= 10; ++i) config.PrintOptions[i] = ticks[i] ? 1 : 0;
}

}  // namespace corvanta
