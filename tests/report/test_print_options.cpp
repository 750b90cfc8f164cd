// The print options dialog's worksheet texts and the saving and restoring of its ticks.
#include <gtest/gtest.h>

#include "model/spec_tables.h"
#include "report/print_options.h"

namespace corvanta {
namespace {

// Builds tables with just the specs these texts depend on. The cylinder spec is stored as the
// count less one, so "3" means four cylinders. The probe value is the number of velocity points,
// and by chooses between lifts ("0") and L/Ds ("2"). The menu tables are initialised first, then
// the specs are written over them.
TestTables Head(const std::string& cylinders_less_one, const std::string& probe = "0", const std::string& by = "0") {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecHead, 1) = "1.900";
    t.Spec(kSecHead, 11) = "1.500";
    t.Spec(kSecHead, 20) = cylinders_less_one;
    t.Spec(kSecHead, 21) = "0";
    t.Spec(kSecHead, 22) = "0";
    t.Spec(kSecTestOptions, 14) = by;
    t.Spec(kSecTestOptions, 15) = ".1";
    t.Spec(kSecTestOptions, 16) = ".5";
    t.Spec(kSecTestOptions, 17) = "0";
    t.Spec(kSecTestOptions, 18) = probe;
    return t;
}

TEST(PrintOptionsTexts, CylindersDiametersAndVelocitySentence) {
    struct Case {
        std::string cylinders, probe, label3;
    };
    const std::string dia = " ,  with Int Valve Dia = 1.900 and Exh Valve Dia = 1.500 .";
    // The stored "3" lists cylinders 1 to 4 and turns the noun plural. A probe of "0" leaves the
    // velocity sentence out altogether, while "1" and "2" check "point" against "points".
    const std::vector<Case> cases = {
        {"0", "0", "Worksheet is based on current test, with cylinder  1" + dia},
        {"3", "0", "Worksheet is based on current test, with cylinders  1,  2,  3,  4" + dia},
        {"0", "1", "Worksheet is based on current test, with cylinder  1" + dia +
                       "  Port Vel readings will be taken at 1 point."},
        {"0", "2", "Worksheet is based on current test, with cylinder  1" + dia +
                       "  Port Vel readings will be taken at 2 points."},
    };
    Preferences prefs;
    for (const Case& c : cases) {
        TestTables t = Head(c.cylinders, c.probe);
        EXPECT_EQ(c.label3, ShowWorksheetPattern(t, prefs).label3);
    }
}

TEST(PrintOptionsTexts, LiftOrLDWording) {
    Preferences prefs;
    TestTables lift = Head("0");
    const WorksheetPatternTexts a = ShowWorksheetPattern(lift, prefs);
    EXPECT_EQ("Use Standard Lifts", a.box8);
    // A position of 0 means the label starts with this heading. The lifts listed after it aren't
    // compared, only the closing hint.
    EXPECT_EQ(0u, a.label2.find("Standard Lifts (from Test Options):\r    "));
    EXPECT_NE(std::string::npos, a.label2.find("\rUncheck 'Use Standard Lifts' to use the Test Pattern of Lifts in "
                                               "the current test file."));
    // Only the third argument differs from the default, so the change of wording comes from that
    // spec alone.
    TestTables ld = Head("0", "0", "2");
    const WorksheetPatternTexts b = ShowWorksheetPattern(ld, prefs);
    EXPECT_EQ("Use Standard L/Ds", b.box8);
    EXPECT_EQ(0u, b.label2.find("Standard L/Ds (from Test Options):"));
}

TEST(PrintOptionsTicks, ActivationNeverUnticksAndSavingCoversBoxesZeroToTen) {
    ConfigSettings config;
    config.PrintOptions[1] = 1;
    config.PrintOptions[12] = 7;  // not the dialog's
    PrintTicks ticks{};
    ticks[4] = true;
    // Applying can only add ticks: the saved 1 ticks box 1, while box 4 stays ticked although its
    // saved value is 0.
    ApplyPrintOptions(config, ticks);
    EXPECT_TRUE(ticks[1]);
    EXPECT_TRUE(ticks[4]);  // saved 0 leaves the tick
    // Boxes 11 and 12 are ticked to show that saving stops at 10: option 11 stays 0 and option 12
    // keeps its 7.
    ticks[11] = ticks[12] = true;
    // Unlike applying, saving writes both ways, so this cleared tick must replace the saved 1 with
    // 0.
    ticks[1] = false;
    SavePrintOptions(ticks, config);
    EXPECT_EQ(0, config.PrintOptions[1]);
    EXPECT_EQ(1, config.PrintOptions[4]);
    EXPECT_EQ(7, config.PrintOptions[12]);
    EXPECT_EQ(0, config.PrintOptions[11]);
}

}  // namespace
}  // namespace corvanta
