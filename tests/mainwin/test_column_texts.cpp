/*
 * Checks what one call of SetColumnTexts leaves behind: the flow state (OrificeBench,
 * FlowPresInUnits, FlowPresRef), the two range counts, and the titles, limits and help texts of
 * the columns. A case builds a Bench, writes settings as text into the spec tables or preferences,
 * and then calls Run, because the results are derived only inside that call. Tests that call Run
 * twice on one Bench show which results are rewritten and which stay from the earlier call.
 */
#include <gtest/gtest.h>

#include <string>

#include "mainwin/column_texts.h"
#include "model/app_state.h"
#include "model/data_columns.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

// State for one case. The setters return the object so that settings can be chained, and ColHelp
// lives as long as the Bench, so a help text that a later Run does not write keeps its earlier
// value.
struct Bench {
    AppState app;
    std::array<std::string, kGridColumnCount> ColHelp;

    Bench() {
        InitSpecMenuTables(app.test);
        SetDataColumns(app.test, app.prefs);
    }
    // The bench type is entry 0 of the bench section and is held as text, so "-1" (nothing chosen)
    // is as valid here as "7".
    Bench& Type(const std::string& v) {
        app.test.Spec(kSecBench, 0) = v;
        return *this;
    }
    Bench& Spec(int n, const std::string& v) {
        app.test.Spec(kSecBench, n) = v;
        return *this;
    }
    // The caption ends up inside the help of column 4 ("This should be close to 28\" Test Pres."),
    // which is why the default carries a full caption and not just a number.
    void Run(const std::string& caption = "28\" Test Pres.") {
        SetColumnTexts(app.test, app.prefs, app.flow, app.RangeCount, ColHelp, caption);
    }
};

// The two flags are expected separately because neither follows from the other: type 10 sets both,
// type 3 sets neither.
struct BenchCase {
    const char* type;
    const char* spec1;
    const char* spec5;
    int orifice;
    int in_units;
    const char* flow_title;
};

TEST(SetColumnTexts, BenchTypeDecidesOrificeAndFlowPressureReading) {
    const BenchCase cases[] = {
        {"0", "0", "0", 1, 0, "Flow Pres %"},   // SF 60
        {"-1", "0", "0", 1, 0, "Flow Pres %"},  // no bench chosen
        {"2", "1", "0", 1, 0, "Flow Pres %"},   // every type below 3 is an orifice bench
        {"3", "0", "0", 0, 0, "Flow Pres %"},
        {"6", "0", "0", 0, 0, "Flow Pres %"},
        {"7", "0", "1", 1, 0, "Flow Pres %"},   // user-calibrated, read in percent
        {"7", "1", "0", 0, 1, "Flow Pres \""},  // with electronics ranges, read in pressure units
        {"8", "0", "1", 0, 1, "Flow Pres \""},
        {"9", "0", "1", 0, 1, "Flow Pres \""},
        {"10", "0", "1", 1, 1, "Flow Pres \""},
        {"11", "2", "1", 0, 0, "Flow Pres %"},
    };
    for (const BenchCase& c : cases) {
        Bench b;
        // Entry 3 is 80 in every case, so the reference checked below tells whether that entry was
        // used (80) or passed over (100).
        b.Type(c.type).Spec(1, c.spec1).Spec(5, c.spec5).Spec(3, "80");
        b.Run();
        SCOPED_TRACE(std::string("bench type ") + c.type + " spec1 " + c.spec1 + " spec5 " + c.spec5);
        EXPECT_EQ(c.orifice, b.app.flow.OrificeBench);
        EXPECT_EQ(c.in_units, b.app.flow.FlowPresInUnits);
        EXPECT_EQ(c.flow_title, b.app.test.ColTitle[5]);
        // Types below 7, including -1, keep a reference of 100. From 7 on it is the 80 of entry 3,
        // even where the title still reads percent, as for type 11.
        EXPECT_DOUBLE_EQ(std::stod(c.type) < 7 ? 100.0 : 80.0, b.app.flow.FlowPresRef);
    }
}

// Types 0, 1 and 2 have fixed counts of 5, 9 and 9, and the "50" entered for type 2 changes
// nothing. Types 4 and 7 count leading entries of at least 3: 20, 45, 2.5, 90 gives 2, because
// counting stops at 2.5 and the 90 behind it is lost. If the very first entry is blank or below 3,
// the count is the full 7.
TEST(SetColumnTexts, RangeCountFromTheLeadingRangesOfThreeOrMore) {
    struct Case {
        const char* type;
        std::array<const char*, 7> intake;
        std::array<const char*, 7> exhaust;
        int in;
        int ex;
    };
    const Case cases[] = {
        {"0", {"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, 5, 5},
        {"1", {"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, 9, 9},
        {"2", {"50", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, 9, 9},
        {"4", {"20", "45", "2.5", "90", "", "", ""}, {"30", "60", "90", "150", "", "", ""}, 2, 4},
        {"4", {"3", "10", "20", "40", "80", "160", "320"}, {"", "10", "20", "", "", "", ""}, 7, 7},
        {"7", {"2.9", "100", "", "", "", "", ""}, {"100", "200", "300", "400", "500", "600", "2"}, 7, 6},
    };
    for (const Case& c : cases) {
        Bench b;
        b.Type(c.type);
        // Intake ranges occupy entries 11 to 17 and exhaust ranges 18 to 24, seven each.
        // RangeCount[0] is the intake count and RangeCount[1] the exhaust count.
        for (int i = 0; i < 7; ++i) {
            b.Spec(11 + i, c.intake[i]);
            b.Spec(18 + i, c.exhaust[i]);
        }
        b.Run();
        SCOPED_TRACE(std::string("bench type ") + c.type + " first intake range " + c.intake[0]);
        EXPECT_EQ(c.in, b.app.RangeCount[0]);
        EXPECT_EQ(c.ex, b.app.RangeCount[1]);
    }
}

TEST(SetColumnTexts, HelpTextsOfAnOrificeBench) {
    Bench b;
    b.Type("1");
    b.Run("28\" Test Pres.");
    // The suffix starts with a space. Texts 4, 5 and 12 already end in one, so their expected
    // strings contain two spaces in a row, and trimming either side would break the exact
    // comparison.
    const std::string S = " for this row of data.";
    EXPECT_EQ("Lift of the valve in inches" + S, b.ColHelp[1]);
    EXPECT_EQ("Lift of the valve in inches divided by the diameter of the valve (called 'L over D Ratio' or 'Lift over "
              "Diameter Ratio')" + S,
              b.ColHelp[2]);
    EXPECT_EQ("Range", b.app.test.ColTitle[3]);
    EXPECT_EQ("Range setting of the flow bench" + S +
                  "  Enter the flow range specified by SuperFlow (1 - 9) and a picture is displayed of which holes "
                  "should be open for that range.",
              b.ColHelp[3]);
    EXPECT_EQ("Pressure measured on the vertical manometer " + S + "  This should be close to 28\" Test Pres.",
              b.ColHelp[4]);
    EXPECT_EQ("Pressure measured on the inclined manometer " + S, b.ColHelp[5]);
    EXPECT_EQ("Temperature measured on the upper thermometer, by the flow orifices" + S, b.ColHelp[6]);
    EXPECT_EQ("Temperature measured on the lower thermometer, by the cylinder head" + S, b.ColHelp[7]);
    // ColHelp starts out empty, so these two checks show that an orifice bench gets no help text
    // for columns 8 and 9.
    EXPECT_EQ("", b.ColHelp[8]);
    EXPECT_EQ("", b.ColHelp[9]);
    EXPECT_EQ("Swirl reading" + S, b.ColHelp[10]);
    EXPECT_EQ("Swirl Range, in %" + S, b.ColHelp[11]);
    EXPECT_EQ("Actual Barometric Pressure reading (not corrected for elevation, like TV report) " + S, b.ColHelp[12]);
}

// Both runs must use the same Bench. The second call replaces texts 3 and 6, and text 3 loses its
// sentence about the SuperFlow ranges, but text 7 is left as the type 1 call wrote it.
TEST(SetColumnTexts, NonOrificeBenchKeepsTheLowerThermometerTextOfAnEarlierCall) {
    Bench b;
    b.Type("1");
    b.Run();
    b.Type("4");
    b.Run();
    EXPECT_EQ("Temperature measured in the air flow by the cylinder head for this row of data.", b.ColHelp[6]);
    EXPECT_EQ("Temperature measured on the lower thermometer, by the cylinder head for this row of data.", b.ColHelp[7]);
    EXPECT_EQ("Range setting of the flow bench for this row of data.", b.ColHelp[3]);
}

TEST(SetColumnTexts, The1020BenchTitlesTheRangeColumnWithItsFullScaleUnit) {
    for (int metric : {0, 1}) {
        Bench b;
        // Preference 18 picks the flow unit: 0 gives CFM and 1 gives LPS. The limits of 10 and
        // 1500 checked below are the same numbers in both units.
        b.app.prefs.PrefValues[18] = metric;
        b.Type("6");
        b.Run();
        const std::string unit = metric ? "LPS" : "CFM";
        EXPECT_EQ("Full " + unit, b.app.test.ColTitle[3]);
        EXPECT_EQ("Full Scale Flow Setting in " + unit + " on the 1020 bench when this row of data was recorded.",
                  b.ColHelp[3]);
        EXPECT_DOUBLE_EQ(1500, b.app.test.ColMax[3]);
        EXPECT_DOUBLE_EQ(10, b.app.test.ColMin[3]);
        EXPECT_EQ(7, b.app.RangeCount[0]) << "still counted for the 1020";
    }
}

// With the linear manometer on, a type 1 bench takes its full scale from LinearManometerFS.
// "12.345" is rounded to "12.35" and written over entry 3, and the reference is the rounded 12.35,
// not 12.345.
TEST(SetColumnTexts, LinearManometerOverwritesTheFullScaleOnEveryCall) {
    Bench b;
    b.app.flow.LinearManometer = 1;
    b.app.flow.LinearManometerFS = "12.345";
    b.Type("1").Spec(3, "99");
    b.Run();
    EXPECT_EQ("12.35", b.app.test.Spec(kSecBench, 3));
    EXPECT_EQ(1, b.app.flow.FlowPresInUnits);
    EXPECT_EQ("Flow Pres \"", b.app.test.ColTitle[5]);
    EXPECT_DOUBLE_EQ(12.35, b.app.flow.FlowPresRef);
    // A value typed over the full scale lasts only until the next call, which writes "12.35"
    // again.
    b.app.test.Spec(kSecBench, 3) = "40";
    b.Run();
    EXPECT_EQ("12.35", b.app.test.Spec(kSecBench, 3));
    // Only the SF 110 style bench has the linear manometer.
    b.Type("2").Spec(3, "40");
    // LinearManometer is still 1 here, so the surviving "40" and the cleared units flag come from
    // the bench type alone.
    b.Run();
    EXPECT_EQ("40", b.app.test.Spec(kSecBench, 3));
    EXPECT_EQ(0, b.app.flow.FlowPresInUnits);
}

TEST(SetColumnTexts, HumidityColumnAndSetPressureHelp) {
    struct Case {
        const char* option9;
        const char* title;
    };
    for (const Case& c : {Case{"-1", "Reltv Hum %"}, Case{"1", "Reltv Hum %"}, Case{"2", "Dew Point"},
                          Case{"3", "Dew Point"}}) {
        Bench b;
        // Option 9 is tried on both sides of the switch: -1 and 1 give the humidity title, 2 and 3
        // the dew point title.
        b.app.test.Spec(kSecTestOptions, 9) = c.option9;
        b.Run();
        EXPECT_EQ(c.title, b.app.test.ColTitle[13]) << c.option9;
    }
    Bench hum;
    hum.Run();
    EXPECT_EQ("Relative Humidity reading in percent for this row of data.  It is recommended you also record "
              "temperature for this # to be meaningful.",
              hum.ColHelp[13]);

    Bench set;
    // The set-pressure help appears with option 14 at "3" and preference 21 at 1. Clearing the
    // preference alone brings the lift text back, so text 1 is rewritten on each of these calls.
    set.app.test.Spec(kSecTestOptions, 14) = "3";
    set.app.prefs.PrefValues[21] = 1;
    set.Run();
    EXPECT_EQ("Desired Test Pressure (vertical manometer for this row of data.", set.ColHelp[1]);
    set.app.prefs.PrefValues[21] = 0;
    set.Run();
    EXPECT_EQ("Lift of the valve in inches for this row of data.", set.ColHelp[1]);
}

}  // namespace
}  // namespace corvanta
