// The compression ratio, lobe lift and test correction menus on their delivered definitions.
#include <gtest/gtest.h>

#include "calcmenu/calc_menu_fixture.h"
#include "calcmenu/spec_calc_menus.h"
#include "calcmenu/test_corr_menu.h"
#include "model/config_files.h"

namespace corvanta {
namespace {

using testing::CR;

// Checks the three calculators at two levels: the bare functions are called with texts, then the
// whole dialog is driven as a user would. A dialog test fills the app state, opens the menu by its
// type, types or picks rows, reads the recalculated result and calls UseCalcValue, which reports
// Close once the value is stored or StayOpen when it is refused. Questions must be scripted on the
// prompt, in the order they appear, before the call that raises them. The stored specs, changed
// flags and files are then compared, also after a refusal, when nothing may have moved.
class SpecCalcMenuTest : public testing::CalcMenuFixture {
protected:
    // Call this before Open: the dialog takes the bore and stroke from these two specs for its
    // note, and copies the bore into row 4 as it opens.
    void Engine(const std::string& bore, const std::string& stroke) {
        app.test.Spec(kSecEngine, 17) = bore;
        app.test.Spec(kSecEngine, 18) = stroke;
    }
    // Types texts[0] into row 1, texts[1] into row 2 and so on; Type must return false for each. A
    // failed ASSERT leaves only this helper, so the calling test goes on and its later checks fail
    // as well.
    void Rows(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) ASSERT_FALSE(Type(static_cast<int>(i) + 1, texts[i])) << i;
    }
};

// The first case by hand: the swept volume is pi/4 x 4.000² x 3.480 cubic inches, about 716.6 cc.
// The clearance is 64 - 5 + 8.65 (gasket) + 2.06 (deck) = 69.7 cc, and (716.6 + 69.7) / 69.7 =
// 11.28. A dome is subtracted, so a dish typed as -10 adds 10 cc and gives 84.7 and 9.46.
TEST(CompressionRatio, TableOfEngines) {
    struct Case {
        const char *bore, *stroke, *chamber, *dome, *thick, *gbore, *deck;
        double factor;
        const char *ratio, *clearance;
    } cases[] = {
        {"4.000", "3.480", "64", "5", ".040", "4.100", ".010", 1, "11.28", "69.7"},
        {"4.000", "3.480", "64", "-10", ".040", "4.100", ".010", 1, "9.46", "84.7"},
        {"101.6", "88.392", "64", "5", "1.016", "104.14", ".254", 25.4, "11.28", "69.7"},
        {"101.6", "88.392", "64", "-10", "1.016", "104.14", ".254", 25.4, "9.46", "84.7"},
        // No clearance volume: no ratio, the clearance shows 0.
        {"4.000", "3.480", "", "", "", "4.000", "", 1, "", "0"},
        // No bore and stroke: the swept volume is 0 and any clearance gives 1.
        {"", "", "64", "", "", "", "", 1, "1.00", "64.0"},
    };
    for (const Case& c : cases) {
        // The factor is the number of length units in an inch. The metric rows are the inch rows
        // times 25.4 (3.480 becomes 88.392), while chamber and dome stay in cc, so both sets must
        // give identical texts.
        const auto r = CompressionRatio(c.bore, c.stroke, c.chamber, c.dome, c.thick, c.gbore, c.deck, c.factor);
        EXPECT_EQ(r.ratio, c.ratio) << c.bore << " dome " << c.dome;
        EXPECT_EQ(r.clearance, c.clearance) << c.bore << " dome " << c.dome;
    }
}

// Lift at the valve divided by the rocker ratio: .600 / 1.5 = .400. The format sets the decimals,
// three for inches and two for millimetres. A zero or negative ratio or an empty lift gives an
// empty text, which also rules out a division by zero.
TEST(LobeLift, RatioOfLiftAndRocker) {
    EXPECT_EQ(LobeLift(".600", "1.5", "###.000"), ".400");
    EXPECT_EQ(LobeLift("15.24", "1.5", "###.00"), "10.16");
    EXPECT_EQ(LobeLift(".600", "0", "###.000"), "");
    EXPECT_EQ(LobeLift(".600", "-1.5", "###.000"), "");
    EXPECT_EQ(LobeLift("", "1.5", "###.000"), "");
}

TEST_F(SpecCalcMenuTest, CompressionRatioNoteAndPrefillAndStoreMarksTheTestChanged) {
    Engine("4.000", "3.480");
    app.test.Spec(kSecEngine, 33) = "1";  // a cam example is loaded: type 6 asks nothing about it
    CalcDialog& d = Open(kCompressionRatioMenuType);
    // Row 4 is the gasket bore. It starts as the engine's bore and can be overtyped, as the 4.100
    // below does.
    EXPECT_EQ(d.CalcData[4].text, "4.000");
    EXPECT_NE(d.Label1.text.find("Bore = 4.000 and Stroke = 3.480.  If this is incorrect"), std::string::npos);
    EXPECT_NE(d.Label1.text.find("\rEnter a negative (-) Dome CCs"), std::string::npos);
    // Only the bore: no clearance, no result, and Use Calc Value is refused.
    EXPECT_EQ(Result(0), "");
    // The gasket has a bore but no thickness yet, so its volume is 0 and the clearance with it.
    // The clearance is still shown, while the ratio stays empty.
    EXPECT_EQ(Result(1), "0");
    prompt.ExpectMessage("No Compression Ratio has been calculated.  No Compression Ratio can be used.", " ",
                         Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.test.Spec(kSecEngine, 20), "");

    Rows({"64", "5", ".040", "4.100", ".010"});
    EXPECT_EQ(Result(0), "11.28");
    EXPECT_EQ(Result(1), "69.7");
    // Retyping one row is enough to recalculate: the other four keep their values, and the
    // clearance grows by 15 cc, from 69.7 to 84.7.
    ASSERT_FALSE(Type(2, "-10"));  // a dish
    EXPECT_EQ(Result(0), "9.46");
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecEngine, 20), "9.46");
    // Storing a spec marks both the test and its engine section as changed and requests an auto
    // save.
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(app.test.EngineChanged, 1);
    EXPECT_EQ(app.AutoSavePending, 1);
}

// The same engine as in the test above, in millimetres. The second argument of Open selects
// metric, and the results must not differ from the inch ones in any digit.
TEST_F(SpecCalcMenuTest, MetricCompressionRatioGivesTheSameNumbers) {
    Engine("101.6", "88.392");
    Open(kCompressionRatioMenuType, true);
    Rows({"64", "5", "1.016", "104.14", ".254"});
    EXPECT_EQ(Result(0), "11.28");
    EXPECT_EQ(Result(1), "69.7");
}

TEST_F(SpecCalcMenuTest, LobeLiftStoresIntoItsSideOnly) {
    std::vector<std::pair<int, std::string>> fields;
    // Stands in for an open engine screen: it records each field the menu asks to have updated, so
    // the loop can check that one field is refreshed and that it is the right one.
    hooks.SetSpecField = [&](int section, int spec, const std::string& text) {
        EXPECT_EQ(section, kSecEngine);
        fields.emplace_back(spec, text);
    };
    for (int type : {kIntakeLobeLiftMenuType, kExhaustLobeLiftMenuType}) {
        // Both lifts are reset on each turn. Otherwise the exhaust turn would find the .400 that
        // the intake turn left in spec 4 and could not tell it from a wrong store.
        app.test.Spec(kSecEngine, 4) = "keep";
        app.test.Spec(kSecEngine, 26) = "keep";
        fields.clear();
        CalcDialog& d = Open(type);
        EXPECT_EQ(d.form.text, std::string("Lobe Lift Calculator ") + (type == 21 ? "Intake" : "Exhaust"));
        // The note split after its 79th character, then the examples.
        EXPECT_EQ(d.Label1.text.rfind("   The lobe lift", 0), 0u);
        EXPECT_NE(d.Label1.text.find(" here are some examples:\r    1.5     Small Block Chevy\r"), std::string::npos);
        EXPECT_NE(d.Label1.text.find("\r    1.6     AMC V-8"), std::string::npos);
        ASSERT_FALSE(Type(1, ".600"));
        ASSERT_FALSE(Type(2, "1.5"));
        EXPECT_EQ(Result(), ".400");
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
        // The intake menu is type 21 and stores into spec 4; the exhaust menu stores into spec 26.
        const int stored = type == 21 ? 4 : 26, other = type == 21 ? 26 : 4;
        EXPECT_EQ(app.test.Spec(kSecEngine, stored), ".400");
        EXPECT_EQ(app.test.Spec(kSecEngine, other), "keep");
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].first, stored);
        EXPECT_EQ(fields[0].second, ".400");
    }
}

// With a cam example loaded, storing a new lift would make the example's name untrue, so the menu
// asks first. The metric result has two decimals: 15.24 / 1.5 = 10.16.
TEST_F(SpecCalcMenuTest, MetricLobeLiftAndTheExampleQuestion) {
    app.test.Spec(kSecEngine, 32) = "Ex: Hot Cam";
    app.test.Spec(kSecEngine, 33) = "1";
    app.test.Spec(kSecEngine, 11) = "4";
    int refills = 0;
    hooks.RefillSpecList = [&](int section, int spec) {
        EXPECT_EQ(section, kSecEngine);
        EXPECT_EQ(spec, 11);
        ++refills;
    };
    CalcDialog& d = Open(kIntakeLobeLiftMenuType, true);
    ASSERT_FALSE(Type(1, "15.24"));
    ASSERT_FALSE(Type(2, "1.5"));
    EXPECT_EQ(Result(), "10.16");
    const std::string question = CR(
        "Changing this value means these specs no longer match:\n\n    Ex: Hot Cam\n\nAnd the name will be changed to "
        "simply 'Use Specs Below'.  Change this spec anyway?");
    // The answer No must leave both the lift and the example marks untouched and the dialog open,
    // which is why the same question can be asked again below.
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.test.Spec(kSecEngine, 4), "");
    EXPECT_EQ(app.test.Spec(kSecEngine, 33), "1");
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::Yes);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecEngine, 4), "10.16");
    // After Yes the example's name and its loaded mark are cleared and the type choice in spec 11
    // returns to "0". The list for that spec is refilled once, so a screen showing it can drop the
    // example.
    EXPECT_EQ(app.test.Spec(kSecEngine, 32), "");
    EXPECT_EQ(app.test.Spec(kSecEngine, 33), "");
    EXPECT_EQ(app.test.Spec(kSecEngine, 11), "0");
    EXPECT_EQ(refills, 1);
}

// ---------------------------------------------------------------- test correction

class TestCorrMenuTest : public testing::CalcMenuFixture {
protected:
    // Sets the factor the test currently carries before opening, because the dialog reads it then
    // and the later change is judged against it.
    CalcDialog& OpenWith(const std::string& factor) {
        app.corr.CorrFactor = factor;
        return Open(kTestCorrMenuType);
    }
    // The question quotes the factor as the dialog shows it, so pass the rounded Result() and not
    // the typed text.
    void ExpectOutside(const std::string& shown, Answer a) {
        prompt.ExpectMessage(CorrOutsideRangeText(shown), kCorrOutsideRangeTitle, Buttons::YesNo, a);
    }
    void ExpectLarge(Answer a) { prompt.ExpectMessage(CorrChangeLargeText(), kCorrChangeLargeTitle, Buttons::YesNo, a); }
    // The text contains the test title as it is at this moment, so set app.files.TestTitle before
    // calling this.
    void ExpectBench(Answer a) {
        prompt.ExpectMessage(UpdateBenchCorrText(app.files.TestTitle), kUpdateBenchCorrTitle, Buttons::YesNo, a);
    }
};

// Follows the measured method from opening to the bench file. The old factor 1.02 is first taken
// out of the typed flow, and the standard flow is then divided by what remains.
TEST_F(TestCorrMenuTest, MeasuredFlowGivesTheFactorAndStoringRefreshesTheFlowCalculation) {
    app.files.TestTitle = "HEAD1";
    app.corr.CorrMethod = " 1";
    app.corr.CorrMeasCFM = "150.0";
    app.corr.CorrStdFlow = "0";
    app.corr.CorrDate = "01/02/26   08:00 am";
    // A fixed clock makes the date text predictable. It differs from the stored CorrDate, so the
    // old date in the note and the new one in the result cannot be confused.
    clock.Set(DateTime{2024, 3, 7, 14, 5, 0});
    CalcDialog& d = OpenWith("1.02");
    EXPECT_EQ(d.form.top, 1);
    EXPECT_EQ(d.CalcData[4].text, "153.2");
    EXPECT_EQ(Result(3), "03/07/24   02:05 pm");
    EXPECT_EQ(app.corr.CorrStdFlow, "153.2");  // normalised at opening
    EXPECT_EQ(d.Label1.text,
              "The Test Correction Factor of this test is 1.02 which was calculated from a Measured CFM (without a "
              "correction factor) of 150.0 and a Std flow of 153.2 CFM on 01/02/26   08:00 am .\r**  CFM Std Flow is "
              "for the orifice you flow to measure the Test Correction.");
    // No method yet: rows 2 to 4 closed, no result.
    EXPECT_FALSE(d.RowEnabled(2));
    EXPECT_FALSE(d.RowEnabled(3));
    EXPECT_EQ(Result(), "");
    Pick(1, 1);
    EXPECT_TRUE(d.RowEnabled(3));
    EXPECT_TRUE(d.RowEnabled(4));
    ASSERT_FALSE(Type(3, "150"));
    // 150 / 1.02 = 147.06, shown as 147.1. The factor comes from the unrounded flow: 153.2 /
    // 147.06 = 1.042, whereas dividing by the shown 147.1 would give 1.041.
    EXPECT_EQ(Result(2), "147.1");
    EXPECT_EQ(Result(), "1.042");
    // Back to the typed method: the measured flow stays shown.
    Pick(1, 0);
    EXPECT_EQ(Result(2), "147.1");
    EXPECT_EQ(Result(), "");
    Pick(1, 1);
    // Going from 1.02 to 1.042 is a large change, but 1.042 lies within .9 to 1.1, so only the
    // question about size comes before the one about the bench.
    ExpectLarge(Answer::Yes);
    ExpectBench(Answer::Yes);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.corr.CorrFactor, "1.042");
    EXPECT_EQ(app.corr.CorrMethod, " 1");
    EXPECT_EQ(app.corr.CorrMeasCFM, "147.1");
    EXPECT_EQ(app.corr.CorrStdFlow, "153.2");
    EXPECT_EQ(app.corr.CorrDate, "03/07/24   02:05 pm");
    EXPECT_EQ(app.flow.CorrFactor, "1.042");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(app.AutoSavePending, 1);
    EXPECT_TRUE(home.Has(kTestCorrFileName));
    // One value per line: factor, method, measured flow, standard flow, date. The method keeps its
    // leading space, as in the app state.
    EXPECT_EQ(home.Read(kTestCorrFileName), "1.042\r\n 1\r\n147.1\r\n153.2\r\n03/07/24   02:05 pm\r\n");
}

// The range .9 to 1.1 includes both ends. The limit for a large change is not symmetrical: from
// 1.000, a rise to 1.020 raises no question, but a fall to .980 does.
TEST_F(TestCorrMenuTest, BoundsOfTheTwoQuestions) {
    struct Case {
        const char* old_factor;
        const char* typed;
        bool outside, large;
    } cases[] = {
        {".9", ".900", false, false},     {".9", ".899", true, false},    {"1.1", "1.100", false, false},
        {"1.1", "1.101", true, false},    {"1.000", "1.020", false, false}, {"1.000", "1.021", false, true},
        {"1.000", ".980", false, true},   {"1.000", "1.0236", false, true},
    };
    for (const Case& c : cases) {
        // Drops the method, flows and factor that the previous case stored, so that each case
        // starts from a fresh correction.
        app.corr = TestCorr{};
        CalcDialog& d = OpenWith(c.old_factor);
        Pick(1, 0);
        ASSERT_FALSE(Type(2, c.typed)) << c.typed;
        // Each question refused with No keeps everything; then accepted.
        if (c.outside) {
            ExpectOutside(Result(), Answer::No);
            EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen) << c.typed;
            EXPECT_EQ(app.corr.CorrFactor, c.old_factor);
            ExpectOutside(Result(), Answer::Yes);
        }
        if (c.large) {
            ExpectLarge(Answer::No);
            EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen) << c.typed;
            EXPECT_EQ(app.corr.CorrFactor, c.old_factor);
            if (c.outside) ExpectOutside(Result(), Answer::Yes);
            ExpectLarge(Answer::Yes);
        }
        // The bench question comes last. No declines only the bench update: the dialog still
        // closes and the test gets its new factor.
        ExpectBench(Answer::No);
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close) << c.typed;
        EXPECT_EQ(app.corr.CorrFactor, Result()) << c.typed;
        // Catches a scripted question that was never asked, which the outcome alone would not
        // reveal.
        EXPECT_TRUE(prompt.AllShown()) << c.typed;
    }
}

TEST_F(TestCorrMenuTest, TypedFactorKeepsTheMeasuredFieldsAndWritesNoBenchFile) {
    app.corr.CorrMeasCFM = "140.0";
    app.corr.CorrStdFlow = "150.0";
    CalcDialog& d = OpenWith("1.02");
    Pick(1, 0);
    ASSERT_FALSE(Type(2, "1.0236"));
    // 1.0236 is rounded to three decimals, and the rounded 1.024 is what gets stored. The step
    // from 1.02 is small, so only the bench question follows.
    EXPECT_EQ(Result(), "1.024");
    ExpectBench(Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.corr.CorrFactor, "1.024");
    EXPECT_EQ(app.corr.CorrMethod, " 0");
    EXPECT_EQ(app.corr.CorrMeasCFM, "140.0");
    EXPECT_EQ(app.corr.CorrStdFlow, "150.0");
    EXPECT_FALSE(home.Has(kTestCorrFileName));
}

// An empty factor is replaced by "1" as the dialog opens, directly in the app state. Cancelling
// therefore leaves "1" behind, but no changed mark and no refreshed flow calculation.
TEST_F(TestCorrMenuTest, EmptyFactorBecomesOneAndCancelStoresNothing) {
    CalcDialog& d = OpenWith("");
    EXPECT_EQ(Result(1), "1");
    EXPECT_EQ(app.corr.CorrFactor, "1");
    // A factor too small to show is no factor.
    Pick(1, 1);
    ASSERT_FALSE(Type(3, "2000"));
    // .5 / 2000 = .00025, which would show as zero at three decimals. The result is left empty
    // instead, and an empty result cannot be used.
    ASSERT_FALSE(Type(4, ".5"));
    EXPECT_EQ(Result(), "");
    prompt.ExpectMessage("No Test Correction Factor has been calculated.  No Test Correction Factor can be used.", " ",
                         Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    d.CloseWithoutStoring();
    EXPECT_EQ(app.corr.CorrFactor, "1");
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_EQ(app.flow.CorrFactor, "");
}

}  // namespace
}  // namespace corvanta
