// The texts beside the New Test screen's keep boxes.
#include "specs/new_test_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "model/spec_tables.h"
#include "specs/test_bench_support.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// Starts each test from a complete open test, so a test changes just the values it is about. The
// fixture is built anew every time, and such changes do not reach the next test.
class NewTestSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(app.test);
        lists = testing::DeliveredLists();
        app.registers.MasterBenchState = 1;
        // An index into the delivered bench list, with the leading blank accepted; it is shown as
        // "SuperFlow SF 600".
        app.test.PreviewSpecs[0] = " 4";
        app.TestLoaded = 1;
        app.files.HeadPath = "C:\\Corvanta\\Head\\GM 462 Ported.vxq";
        app.files.EnginePath = "/home/shop/ENGINE/SB Chevy 400.vxq";
        // Stored as list indexes, but the summary shows the valve count that begins the list
        // entry: index 2 gives "2" and index 0 gives "1".
        app.test.Spec(kSecHead, 0) = "2";   // "2 Valves, 2 Ports"
        app.test.Spec(kSecHead, 1) = "2.02";
        app.test.Spec(kSecHead, 10) = "0";  // "1 Valve, 1 Port"
        app.test.Spec(kSecHead, 11) = "1.6";
        app.test.Spec(kSecEngine, 32) = "Comp 280H";
        app.test.Spec(kSecTestOptions, 14) = "0";
        // With the .5 below, this leads to the generated pattern .100, .200, .300, .... .500 that
        // is expected when the pattern box is unchecked.
        app.test.Spec(kSecTestOptions, 15) = ".1";
        app.test.Spec(kSecTestOptions, 16) = ".5";
        app.test.Spec(kSecTestOptions, 17) = "0";
    }
    // pattern_checked is the state of the pattern's keep box. It decides whether Label2[4] offers
    // to keep the current pattern or describes the one to be generated. No message is scripted, as
    // building the texts should ask nothing.
    NewTestSummary Show(bool pattern_checked) {
        ScriptedPrompt prompt;
        return ShowNewTestSummary(app, prompt, lists, pattern_checked);
    }
    AppState app;
    ComboSource lists;
};

// The two paths use different separators. Both must lose their folders, and the file names appear
// in lower case.
TEST_F(NewTestSummaryTest, AnOpenTestOffersItsPartsToKeep) {
    const NewTestSummary s = Show(true);
    EXPECT_EQ("Bench Type: SuperFlow SF 600", s.Label2[0]);
    EXPECT_EQ(0, s.Label2Color0);
    EXPECT_EQ("Head Specs File: gm 462 ported.vxq         2  2.02\" Int / 1  1.6\" Exh     Keep checked if you are "
              "going to test a similar head.",
              s.Label2[1]);
    EXPECT_EQ("Unless most of the new Head's details (part #s, etc.) match the current Head, leave this box unchecked.",
              s.Label2[2]);
    EXPECT_EQ("If you want to record the same data as the current test, keep this box checked.", s.Label2[3]);
    EXPECT_EQ("If you want to keep the same valve Lifts and flow bench Range #s as the current test, keep this box "
              "checked.",
              s.Label2[4]);
    EXPECT_EQ("Check this box if you want to keep the Test Comments and make some minor changes for the New Test.",
              s.Label2[5]);
    EXPECT_EQ("Engine Specs File: sb chevy 400.vxq    Cam Type: Comp 280H", s.Label2[6]);
}

TEST_F(NewTestSummaryTest, WithoutAnOpenTestThePartsAreBlank) {
    // The specs filled in SetUp stay in the tables, so the blank texts must come from this flag
    // and not from empty values.
    app.TestLoaded = 0;
    const NewTestSummary s = Show(true);
    EXPECT_EQ("Head Specs are blank.", s.Label2[1]);
    EXPECT_EQ("Head Details are blank.", s.Label2[2]);
    EXPECT_EQ("Test Options are blank.", s.Label2[3]);
    EXPECT_EQ("Test Pattern is blank.", s.Label2[4]);
    EXPECT_EQ("Test Comments are blank.", s.Label2[5]);
    EXPECT_EQ("Engine Specs are blank.", s.Label2[6]);
    // The pattern to be generated is shown with or without a test.
    EXPECT_EQ("Valve Lifts will be generated in this pattern:  .100, .200, .300, .... .500 based on current settings "
              "in Test Options menu.",
              Show(false).Label2[4]);
}

TEST_F(NewTestSummaryTest, MissingMasterSpecsAreAskedForInLightBlue) {
    app.registers.MasterBenchState = -1;
    const NewTestSummary s = Show(true);
    EXPECT_EQ("Your Master Bench Specs have NOT been set.  These must be set before starting a new test (click on "
              "'See Specs').",
              s.Label2[0]);
    // The color marks the missing specs: 0 is expected in the normal case, 9 here.
    EXPECT_EQ(9, s.Label2Color0);
}

TEST_F(NewTestSummaryTest, ABlankMasterBenchTypeIsAQuestionMark) {
    // "-1" is a list without a choice and "40" an index with no bench name. The master state is
    // still 1, so the line shows a question mark instead of the request to set the specs.
    for (const char* type : {"-1", "40"}) {
        app.test.PreviewSpecs[0] = type;
        EXPECT_EQ("Bench Type: ?", Show(true).Label2[0]) << type;
    }
}

TEST_F(NewTestSummaryTest, LDPatternsAndSetPressuresSpeakOfLD) {
    const struct {
        const char* pattern;
        const char* word;
    } cases[] = {{"0", "Lift"}, {"1", "Lift"}, {"2", "L/D"}, {"3", "L/D"}};
    for (const auto& c : cases) {
        app.test.Spec(kSecTestOptions, 14) = c.pattern;
        EXPECT_EQ(std::string("If you want to keep the same valve ") + c.word +
                      "s and flow bench Range #s as the current test, keep this box checked.",
                  Show(true).Label2[4]);
        // A find result of 0 means that the text begins with these words. The rest is left open
        // here, because this test is about the word and not the values listed after it.
        EXPECT_EQ(0u, Show(false).Label2[4].find(std::string("Valve ") + c.word + "s will be generated"));
    }
}

TEST_F(NewTestSummaryTest, UntitledFilesAndAnEmptyCamType) {
    app.files.HeadPath = "";
    app.files.EnginePath = "";
    // Blanks alone count as an empty cam type, so the replacement text appears instead of three
    // spaces.
    app.test.Spec(kSecEngine, 32) = "   ";
    const NewTestSummary s = Show(true);
    // Just the beginning is compared, up to the gap after the name; the valve data that follow are
    // covered by the open test above.
    EXPECT_EQ(0u, s.Label2[1].find("Head Specs File: untitled        "));
    EXPECT_EQ("Engine Specs File: untitled    Cam Type: Use Specs Entered", s.Label2[6]);
}

}  // namespace
}  // namespace corvanta
