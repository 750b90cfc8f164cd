/*
 * Checks the test options screen from loading to storing. On closing, a chain of checks (rows,
 * velocity lifts, flow mode) may ask the user through a scripted prompt and keep the screen open;
 * storing then writes the fields to the spec tables and sets the number of rows. The number of
 * rows therefore lives in two places, the spec text and NumPoints, and much of the testing is
 * about when they may differ. A second fixture follows flows and leakages through a change of flow
 * mode. The rest covers loading, field layout, limits and the lift preview.
 */
#include "specs/test_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// A test of two ports and 20 rows; port 1 holds data down to row 18 (rows 3 and 7 blank).
class TestOptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(test);
        test.NumPoints = 20;
        test.PortCnt = 2;
        for (int row = 1; row <= 18; ++row) {
            // With these two gaps 16 rows hold data although the last one is row 18. The rows
            // question quotes both figures.
            if (row == 3 || row == 7) continue;
            test.Cell(1, row, 7) = "100";
        }
        // Port 0 ends far above port 1, so the last row with data has to be searched over the
        // ports and not read from the first one.
        test.Cell(0, 2, 0) = ".100";
        for (int i = 0; i < kTestOptionFields; ++i) {
            SpecFieldValue f;
            f.kind = test.SpecKind[test.SectionStart[kSecTestOptions] + i];
            // Specs 4 and 5 are the lists that accept typed text. The flag makes them store that
            // text instead of their index.
            f.editable = i == 4 || i == 5;
            fields.push_back(f);
        }
        // These values raise no question on closing: the rows equal NumPoints, no velocity is
        // recorded and the flow mode is 0, as at loading. Each test changes just what it is about.
        Text(kOptIntakePressure) = "28";
        Text(kOptExhaustPressure) = "28";
        Text(kOptRows) = "20";
        Choice(kOptCfmFlow) = 0;
        Choice(kOptProbe) = 0;
        Choice(kOptLiftPattern) = 0;
        Text(kOptStep) = ".05";
        Text(kOptMaxLift) = ".5";
    }
    std::string& Text(int spec) { return fields[spec].text; }
    int& Choice(int spec) { return fields[spec].list_index; }

    // loaded_cfm is the flow mode the screen was opened with. The check needs it beside the
    // current choice, because only the change from one to the other raises the question.
    TestOptionsCloseResult Close(ScriptedPrompt& prompt, int loaded_cfm = 0) {
        return TestOptionsClosingChecks(test, fields, loaded_cfm, prompt);
    }

    TestTables test;
    std::vector<SpecFieldValue> fields;
};

std::string RowsQuestion(const std::string& from, const std::string& to, const std::string& last,
                         const std::string& most) {
    // Three of the numbers are passed with a leading blank and the new row count without one. That
    // is why "from" and "in" are followed by two blanks in the expected text, while "shrink to"
    // has no blank of its own.
    return CR("You have reduced the number of rows of data from " + from + " to " + to +
              ".  However, there is data in " + last + " rows.\n\n  Do you want the data in the last rows deleted?\n\n" +
              "If the current data was compressed (blank rows eliminated), it would shrink to" + most + " rows.");
}

TEST_F(TestOptionsFixture, ReducingRowsBelowTheDataAsksAndNoKeepsTheScreenOpen) {
    Text(kOptRows) = "15";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RowsQuestion(" 20", "15", " 18", " 16"), "Delete Some Rows ?", Buttons::YesNoCancel,
                         Answer::No);
    // The hint follows only after No, and it names row 18, the last row with data, not the 20 rows
    // set before.
    prompt.ExpectMessage("Increase the spec 'Number of Rows of Data' to 18 or higher, then click on 'Back' to "
                         "return to the Main Screen.",
                         "", Buttons::OK, Answer::OK);
    const TestOptionsCloseResult r = Close(prompt);
    EXPECT_FALSE(r.close);
    EXPECT_FALSE(r.rows_changed);
    EXPECT_EQ(20, test.NumPoints);
}

TEST_F(TestOptionsFixture, YesReducesTheRowsAtOnceAndKeepsTheDataBeyond) {
    Text(kOptRows) = "15";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RowsQuestion(" 20", "15", " 18", " 16"), "Delete Some Rows ?", Buttons::YesNoCancel,
                         Answer::Yes);
    const TestOptionsCloseResult r = Close(prompt);
    EXPECT_TRUE(r.close);
    EXPECT_TRUE(r.rows_changed);
    // NumPoints is lowered during the closing checks, before anything is stored. Only the count
    // changes; the cells past row 15 keep their contents.
    EXPECT_EQ(15, test.NumPoints);
    EXPECT_EQ("100", test.Cell(1, 18, 7));
}

TEST_F(TestOptionsFixture, CancelKeepsTheScreenOpenWithoutAHint) {
    Text(kOptRows) = "15";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RowsQuestion(" 20", "15", " 18", " 16"), "Delete Some Rows ?", Buttons::YesNoCancel,
                         Answer::Cancel);
    // A single message is scripted: unlike No, Cancel brings no advice about raising the number of
    // rows.
    EXPECT_FALSE(Close(prompt).close);
    EXPECT_EQ(20, test.NumPoints);
}

// Mended: a reduction to 4 or fewer rows used to skip the question and lose the recorded rows.
TEST_F(TestOptionsFixture, ReducingToFourOrFewerRowsAsksTooAndKeepsFiveRows) {
    for (const char* typed : {"4", "1", "0"}) {
        SCOPED_TRACE(typed);
        // The Yes at the end of each pass leaves NumPoints at 5, so it has to be put back, or the
        // next entry would no longer be a reduction.
        test.NumPoints = 20;
        Text(kOptRows) = typed;
        ScriptedPrompt prompt;
        // The question says 5 whichever number was typed, because the entry is raised to the
        // minimum before it is compared with the last row of data.
        prompt.ExpectMessage(RowsQuestion(" 20", "5", " 18", " 16"), "Delete Some Rows ?", Buttons::YesNoCancel,
                             Answer::Yes);
        EXPECT_TRUE(Close(prompt).close);
        EXPECT_EQ(5, test.NumPoints);
    }
}

TEST_F(TestOptionsFixture, NoQuestionWhileTheDataFitsOrTheRowsGrow) {
    // 18 is the edge: the last row with data still fits. The closing checks leave NumPoints at 20
    // even for 18, 19 and 25, since without a question the change is left to the store. A blank
    // entry stands for the current count.
    for (const char* typed : {"18", "19", "25", "20", ""}) {
        SCOPED_TRACE(typed);
        Text(kOptRows) = typed;
        ScriptedPrompt prompt;
        const TestOptionsCloseResult r = Close(prompt);
        EXPECT_TRUE(r.close);
        EXPECT_FALSE(r.rows_changed);
        EXPECT_EQ(20, test.NumPoints);
    }
}

TEST(TestOptionsRows, WholeNumberKeptWithinFiveToThirty) {
    struct Case {
        const char* text;
        int current;
        int rows;
    };
    // A blank text falls back to the current count, which is then held to the same range, so a
    // count of 0 gives 5. Halves go to the even number, 12.5 to 12 and 13.5 to 14, unlike the
    // half-up rounding of spec entries.
    const Case cases[] = {{"12", 20, 12}, {"4", 20, 5}, {"0", 20, 5},    {"-3", 20, 5}, {"31", 20, 30},
                          {"99", 8, 30},  {"", 17, 17}, {" ", 12, 12},   {"", 0, 5},    {"12.5", 20, 12},
                          {"13.5", 20, 14}};
    for (const Case& c : cases) EXPECT_EQ(c.rows, RowsOfData(c.text, c.current)) << "[" << c.text << "]";
}

TEST(TestOptionsVelocity, LiftMatchesAGeneratedLiftWithin003) {
    struct Case {
        double lift, step, max;
        bool matches;
    };
    // The lift is compared with the nearest multiple of the step up to the maximum. With steps of
    // .05, .2995 is .0005 from .3 and matches, while .2969 is .0031 away and does not. A negative
    // step works like a positive one, and a zero step, maximum or lift matches nothing.
    const Case cases[] = {
        {0.2995, 0.05, 0.5, true},  {0.2969, 0.05, 0.5, false}, {0.3, 0.05, 0.5, true},
        {0.5, 0.05, 0.5, true},     {0.55, 0.05, 0.5, false},   {0.3, -0.05, 0.5, true},
        {0.3, 0.0, 0.5, false},     {0.3, 0.05, 0.0, false},    {0.0, 0.05, 0.5, false},
        {0.4, 0.1, 0.4995, true},   {0.025, 0.025, 0.6, true},  {0.0279, 0.025, 0.6, true},
        {0.0282, 0.025, 0.6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, VelocityLiftMatches(c.lift, c.step, c.max))
            << c.lift << " step " << c.step << " max " << c.max;
}

TEST(TestOptionsVelocity, LiftsCheckedForEachProbeChoice) {
    // choice: first lift checked, second lift checked
    const bool expected[][2] = {{false, false}, {true, false}, {true, true}, {false, false},
                                {false, false}, {true, false}, {false, false}, {false, false}};
    // -1 means that no choice is made. It is tested apart from the loop because it cannot index
    // the table.
    EXPECT_FALSE(ChecksFirstVelocityLift(-1));
    for (int choice = 0; choice < 8; ++choice) {
        EXPECT_EQ(expected[choice][0], ChecksFirstVelocityLift(choice)) << choice;
        EXPECT_EQ(expected[choice][1], ChecksSecondVelocityLift(choice)) << choice;
    }
}

TEST_F(TestOptionsFixture, ZeroFirstLiftAsksForTheFirstLiftOnly) {
    Choice(kOptProbe) = 1;
    Text(kOptFirstVelLift) = "0";
    // The second lift is zero too, but probe choice 1 does not use it, so no second question may
    // follow.
    Text(kOptSecondVelLift) = "0";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CR("You have selected to record Port Velocity, but First Lift to Record Velocity is set to "
                            "Zero.  You will not be able to record Port Velocity unless you enter a number for First "
                            "Lift to Record Velocity.\n\nDo you want to return to the Main Screen, and Close this menu "
                            "anyway?"),
                         "Close This Menu Anyway ?", Buttons::YesNo, Answer::Yes);
    EXPECT_TRUE(Close(prompt).close);
}

TEST_F(TestOptionsFixture, UnmatchedSecondLiftWithLDCaptionAndNoKeepsTheScreenOpen) {
    Choice(kOptProbe) = 2;
    Choice(kOptLiftPattern) = kPatternLD;
    Text(kOptFirstVelLift) = ".3";
    // The first lift of .3 is one of the generated lifts and passes. This one misses .3 by .0031,
    // just over the tolerance, so the question is about the second lift and quotes the text as
    // typed.
    Text(kOptSecondVelLift) = ".2969";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CR("You have selected to record Port Velocity, but Second L/D to Record Velocity setting of "
                            ".2969 is not within .002'' of a valve lift setting you have set.  You will not be able "
                            "to record Port Velocity unless you enter a number equal to one of the valve lift "
                            "settings which will be generated.\n\nDo you want to return to the Main Screen, and "
                            "Close this menu anyway?"),
                         "Close This Menu Anyway ?", Buttons::YesNo, Answer::No);
    prompt.ExpectMessage("Either select to Not record Port Velocity, or change the settings for Valve Lifts in the "
                         "Port Velocity section.",
                         "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(Close(prompt).close);
}

TEST_F(TestOptionsFixture, PortMapAndPerRowProbesNeedNoLift) {
    // For these choices the closing check looks at neither lift, so a first lift of 0 passes
    // without any message being scripted.
    for (int choice : {0, 3, 4, 6}) {
        Choice(kOptProbe) = choice;
        Text(kOptFirstVelLift) = "0";
        ScriptedPrompt prompt;
        EXPECT_TRUE(Close(prompt).close) << choice;
    }
}

TEST_F(TestOptionsFixture, LeavingTypedCfmAsksAndNoSwitchesBack) {
    Choice(kOptCfmFlow) = 0;
    const std::string question = CR(
        "You have selected to calculate CFM from Data Entries, which was previously set to Enter CFM Directly.  This "
        "change will erase all current CFM entries, as there will be no Range, Pressure, etc Data Entries to "
        "calculate CFM from.\n\nDo you still want to return to the Main Screen, erase any current CFM entries, and "
        "Close this menu anyway?");
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(question, "Close This Menu Anyway ?", Buttons::YesNo, Answer::No);
        prompt.ExpectMessage("The CFM Spec will be switched back to 'Enter CFM Directly'.", "", Buttons::OK,
                             Answer::OK);
        // The mode at loading was typed flows and the choice is now 0, which is the one direction
        // that would lose entries. After No, the result carries a flag for switching the choice
        // back, and the screen stays open.
        const TestOptionsCloseResult r = Close(prompt, kCfmEnteredDirectly);
        EXPECT_FALSE(r.close);
        EXPECT_TRUE(r.cfm_back_to_direct);
    }
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(question, "Close This Menu Anyway ?", Buttons::YesNo, Answer::Yes);
        const TestOptionsCloseResult r = Close(prompt, kCfmEnteredDirectly);
        EXPECT_TRUE(r.close);
        EXPECT_FALSE(r.cfm_back_to_direct);
    }
    {
        // From calculated to typed flows: no question.
        Choice(kOptCfmFlow) = kCfmEnteredDirectly;
        ScriptedPrompt prompt;
        EXPECT_TRUE(Close(prompt, 0).close);
    }
}

TEST_F(TestOptionsFixture, ChecksRunInOrderAndStopAtTheFirstRefusal) {
    Text(kOptRows) = "15";
    Choice(kOptProbe) = 1;
    Text(kOptFirstVelLift) = "0";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RowsQuestion(" 20", "15", " 18", " 16"), "Delete Some Rows ?", Buttons::YesNoCancel,
                         Answer::Yes);
    prompt.ExpectMessageAnyTitle(
        CR("You have selected to record Port Velocity, but First Lift to Record Velocity is set to Zero.  You will not "
           "be able to record Port Velocity unless you enter a number for First Lift to Record Velocity.\n\nDo you "
           "want to return to the Main Screen, and Close this menu anyway?"),
        Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle("Either select to Not record Port Velocity, or change the settings for Valve Lifts in "
                                 "the Port Velocity section.",
                                 Buttons::OK, Answer::OK);
    // Three checks would have something to ask here, since the flow mode was changed as well. The
    // No to the lift question ends the chain, so the flow question is not scripted.
    const TestOptionsCloseResult r = Close(prompt, kCfmEnteredDirectly);
    EXPECT_FALSE(r.close);
    // The Yes to the rows question stands although a later check keeps the screen open.
    EXPECT_TRUE(r.rows_changed);
    EXPECT_EQ(15, test.NumPoints);
}

TEST_F(TestOptionsFixture, StoringWritesEveryFieldInItsStoredForm) {
    Text(kOptIntakeAdapter) = "Radius inlet, 4\"";
    Choice(kOptIntakeAdapter) = 2;  // an editable list stores its text, not its choice
    // A list without a choice is stored as "-1", not as a blank. This screen writes its indexes
    // without a sign blank, so the others read back as "0" and "3".
    Choice(7) = -1;
    Choice(kOptTumble) = 3;
    Text(kOptTumbleFrom) = "";
    Text(kOptFirstVelLift) = ".3";
    Text(kOptRows) = "24";
    ASSERT_TRUE(StoreTestOptions(test, fields, false));
    EXPECT_EQ("28", test.Spec(kSecTestOptions, 0));
    EXPECT_EQ("Radius inlet, 4\"", test.Spec(kSecTestOptions, 4));
    EXPECT_EQ("0", test.Spec(kSecTestOptions, 6));
    EXPECT_EQ("-1", test.Spec(kSecTestOptions, 7));
    EXPECT_EQ("3", test.Spec(kSecTestOptions, 11));
    EXPECT_EQ("", test.Spec(kSecTestOptions, 12));
    EXPECT_EQ(".05", test.Spec(kSecTestOptions, 15));
    EXPECT_EQ(".3", test.Spec(kSecTestOptions, 20));
    EXPECT_EQ("24", test.Spec(kSecTestOptions, 2));
    // The store also carries a larger row count over to NumPoints; raising it needs no question.
    EXPECT_EQ(24, test.NumPoints);
    // Nothing beyond the screen's specs is touched.
    test.Spec(kSecTestOptions, 23) = "Operator";
    ASSERT_TRUE(StoreTestOptions(test, fields, false));
    EXPECT_EQ("Operator", test.Spec(kSecTestOptions, 23));
}

TEST_F(TestOptionsFixture, StoredRowsStayWithinFiveToThirty) {
    struct Case {
        const char* typed;
        int points_before;
        int points_after;
        const char* stored;
    };
    const Case cases[] = {{"40", 20, 30, "30"}, {"", 12, 12, "12"}, {"26", 20, 26, "26"}, {"", 0, 5, "5"}};
    for (const Case& c : cases) {
        Text(kOptRows) = c.typed;
        // NumPoints has to be set before the store, because a blank entry takes its row count from
        // there: blank with 12 rows stores "12", and blank with 0 rows stores the minimum, "5".
        test.NumPoints = c.points_before;
        ASSERT_TRUE(StoreTestOptions(test, fields, false));
        EXPECT_EQ(c.points_after, test.NumPoints) << "[" << c.typed << "]";
        EXPECT_EQ(c.stored, test.Spec(kSecTestOptions, 2)) << "[" << c.typed << "]";
    }
}

// A store made while a window opened from the screen is on top does not drop recorded rows: the
// reduction waits for the closing question.
TEST_F(TestOptionsFixture, AStoreWithoutTheQuestionKeepsTheRecordedRows) {
    Text(kOptRows) = "10";
    ASSERT_TRUE(StoreTestOptions(test, fields, false));
    EXPECT_EQ(20, test.NumPoints);
    // The spec text already says 10 while NumPoints stays at 20, because row 18 holds data. The
    // two agree again once the user has answered the closing question.
    EXPECT_EQ("10", test.Spec(kSecTestOptions, 2));

    // Rows without data may go.
    Text(kOptRows) = "18";
    // 18 is the smallest count that still covers the data, so the store may apply it by itself.
    ASSERT_TRUE(StoreTestOptions(test, fields, false));
    EXPECT_EQ(18, test.NumPoints);
}

TEST_F(TestOptionsFixture, ANeverFilledScreenUnloadedOnMinimiseStoresNothing) {
    for (int i = 0; i < kTestOptionFields; ++i) {
        Text(i).clear();
        Choice(i) = -1;
    }
    test.Spec(kSecTestOptions, 0) = "25";
    // Never filled means that every text is empty and every list is at -1. Such a screen is
    // skipped only when the last argument of the store is true; otherwise the blanks would replace
    // specs that were never shown.
    EXPECT_TRUE(TestOptionsNeverFilled(fields));
    EXPECT_FALSE(StoreTestOptions(test, fields, true));
    EXPECT_EQ("25", test.Spec(kSecTestOptions, 0));
    EXPECT_EQ(20, test.NumPoints);
    // The same screen closed by the user stores its (empty) fields.
    EXPECT_TRUE(StoreTestOptions(test, fields, false));
    EXPECT_EQ("", test.Spec(kSecTestOptions, 0));
}

// Found trying the program out: "Enter CFM Directly" takes a point's stored flow (data column 7, which
// holds the leakage while flows are calculated) as the flow, so the switch raised every flow shown
// by the port's leakage; the way back left the leakage at 0. The switch carries the flows over.
class CfmSwitchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "3";
        t.Spec(kSecBench, 11) = "100";  // range 1, intake
        t.Spec(kSecBench, 18) = "100";  // range 1, exhaust
        t.Spec(kSecTestOptions, 0) = "28";
        t.Spec(kSecTestOptions, 1) = "28";
        t.Spec(kSecTestOptions, 6) = "0";
        t.NumPoints = 5;
        t.PortCnt = 4;
        // Writes one measured point. With range 1 set to 100 and the point's pressure equal to the
        // test pressure of 28, the reading is numerically the flow: 45 gives 45.0. The expected
        // flows can thus be checked by hand.
        auto point = [&t](int port, int row, const char* range, const char* flow_pres, const char* stored) {
            t.Cell(port, row, 0) = ".100";
            t.Cell(port, row, 2) = range;
            t.Cell(port, row, 3) = "28";
            t.Cell(port, row, 4) = flow_pres;
            t.Cell(port, row, 7) = stored;
        };
        // Port 0, leakage 1.45: 40.06 - 1.45 = 38.61 is shown as 38.6 (the stored 40.1 less the
        // leakage would round to 38.7).
        t.PortLeak[0] = "1.45";
        point(0, 1, "1", "40.06", "40.1");
        point(0, 2, "1", "80", "80.0");
        // Port 1, no leakage.
        point(1, 1, "1", "45", "45.0");
        // Port 2, leakage 1.4; its point 2 holds a flow its entries do not give (no range).
        t.PortLeak[2] = "1.4";
        point(2, 1, "1", "60", "60.0");
        point(2, 2, "", "", "12.3");
        for (int i = 0; i < kTestOptionFields; ++i) {
            SpecFieldValue f;
            f.kind = t.SpecKind[t.SectionStart[kSecTestOptions] + i];
            f.editable = i == 4 || i == 5;
            fields.push_back(f);
        }
        fields[kOptIntakePressure].text = "28";
        fields[kOptExhaustPressure].text = "28";
        fields[kOptRows].text = "5";
        fields[kOptProbe].list_index = 0;
        fields[kOptLiftPattern].list_index = 0;
    }
    void Store(int cfm_choice) {
        fields[kOptCfmFlow].list_index = cfm_choice;
        // Both flags are cleared first, so that afterwards they tell what this one store did and
        // not what an earlier one left behind.
        app.test.TestChanged = 0;
        app.AutoSavePending = 0;
        // A failed ASSERT leaves this helper only, not the test that called it, so later checks in
        // the test still run.
        ASSERT_TRUE(StoreTestOptionsKeepingFlows(app, fields, false));
    }
    std::vector<std::string> Flows() const {
        std::vector<std::string> v;
        // The order is port by port, rows 1 and 2 of each, and the expected lists depend on it.
        for (int port : {0, 1, 2})
            for (int row : {1, 2}) v.push_back(app.test.Cell(port, row, 7));
        return v;
    }

    AppState app;
    std::vector<SpecFieldValue> fields;
};

TEST_F(CfmSwitchFixture, TypedFlowsStartFromTheFlowsShownAndTheWayBackGivesTheLeakagesBack) {
    const TestTables& t = app.test;
    Store(kCfmEnteredDirectly);
    EXPECT_EQ("1", t.Spec(kSecTestOptions, 6));
    // Each flow loses its port's leakage: 80 - 1.45 = 78.55 is shown as 78.6, and 60 - 1.4 = 58.6.
    // The point without a range has no flow to calculate, so its stored 12.3 is reduced instead,
    // to 10.9. Port 1 has no leakage and keeps 45.0, and its unused row 2 stays blank.
    EXPECT_EQ((std::vector<std::string>{"38.6", "78.6", "45.0", "", "58.6", "10.9"}), Flows());
    // The leakage is now contained in the flows, so it has to become 0 or it would be counted
    // twice. A port that had none keeps its blank.
    EXPECT_EQ("0", t.PortLeak[0]);
    EXPECT_EQ("", t.PortLeak[1]);
    EXPECT_EQ("0", t.PortLeak[2]);
    EXPECT_EQ(1, t.TestChanged);
    EXPECT_EQ(1, app.AutoSavePending);
    EXPECT_EQ(0, t.IntExh);

    // Stored again with the same choice: nothing changes.
    Store(kCfmEnteredDirectly);
    EXPECT_EQ(0, t.TestChanged);
    EXPECT_EQ(0, app.AutoSavePending);

    // Back to calculated flows: the leakages come back (the flows are calculated at the refresh).
    Store(0);
    EXPECT_EQ("0", t.Spec(kSecTestOptions, 6));
    EXPECT_EQ("1.45", t.PortLeak[0]);
    EXPECT_EQ("", t.PortLeak[1]);
    EXPECT_EQ("1.4", t.PortLeak[2]);
    EXPECT_EQ(1, t.TestChanged);
    EXPECT_EQ(1, app.AutoSavePending);
}

// A port whose typed flows were changed after the switch, or whose leakage was typed again, keeps
// what it has on the way back: the leakage kept belonged to other flows.
TEST_F(CfmSwitchFixture, TheWayBackLeavesAPortWhoseTypedFlowsChanged) {
    TestTables& t = app.test;
    Store(kCfmEnteredDirectly);
    // One changed flow is enough to make the leakage kept for port 2 stale. The decision is taken
    // for each port, so port 0 still gets its 1.45 back.
    t.Cell(2, 1, 7) = "70.0";
    Store(0);
    EXPECT_EQ("1.45", t.PortLeak[0]);
    EXPECT_EQ("0", t.PortLeak[2]);

    // Nothing is kept once the way back has been taken: the same typed flows reached another way
    // (a test saved with them and opened again) keep a leakage of 0.
    Store(kCfmEnteredDirectly);
    const std::vector<std::string> typed = Flows();
    Store(0);
    // Writing the spec directly sets the typed mode without going through the switch, so no
    // leakage is kept for this state.
    t.Spec(kSecTestOptions, kOptCfmFlow) = "1";
    t.PortLeak[0] = "0";
    // The first two entries of the list are rows 1 and 2 of port 0, hence the index row - 1. With
    // the flows identical to those of the earlier switch, only the missing record can keep the
    // leakage at 0.
    for (int row : {1, 2}) t.Cell(0, row, 7) = typed[row - 1];
    Store(0);
    EXPECT_EQ("0", t.PortLeak[0]);
    EXPECT_EQ(0, t.TestChanged);
}

TEST(TestOptionsLoad, SetPressurePatternNeedsItsPreference) {
    TestTables test;
    InitSpecMenuTables(test);
    Preferences prefs;
    test.Spec(kSecTestOptions, 14) = "3";
    prefs.PrefValues[21] = 1;
    PrepareTestOptionsLoad(test, prefs);
    EXPECT_EQ("3", test.Spec(kSecTestOptions, 14));
    prefs.PrefValues[21] = 0;
    // With the preference off, only the value 3 is reset to 0; the 2 tested next passes through
    // unchanged. This has to happen before the fields are filled, or the screen would show a
    // pattern that is not available.
    PrepareTestOptionsLoad(test, prefs);
    EXPECT_EQ("0", test.Spec(kSecTestOptions, 14));
    test.Spec(kSecTestOptions, 14) = "2";
    PrepareTestOptionsLoad(test, prefs);
    EXPECT_EQ("2", test.Spec(kSecTestOptions, 14));

    test.Spec(kSecTestOptions, 6) = "1";
    EXPECT_EQ(1, LoadedCfmMode(test));
    // A blank spec counts as mode 0, calculated flows, so a new test does not look like one that
    // had typed flows.
    test.Spec(kSecTestOptions, 6) = "";
    EXPECT_EQ(0, LoadedCfmMode(test));
}

TEST(TestOptionsLayout, ChoicesEnableAndRelabelFields) {
    const TestOptionsLayout plain = TestOptionsLayoutFor(1, 0, 0);
    EXPECT_FALSE(plain.tumble_settings);
    EXPECT_EQ("First Lift to Record Velocity", plain.first_lift_caption);
    EXPECT_EQ("Second Lift to Record Velocity", plain.second_lift_caption);
    EXPECT_TRUE(plain.test_pressures);
    // An empty probe_type is a third state beside true and false: the layout gives no setting for
    // that field.
    EXPECT_FALSE(plain.probe_type.has_value());
    EXPECT_FALSE(plain.probe_data_type || plain.first_lift || plain.second_lift);

    const TestOptionsLayout ld = TestOptionsLayoutFor(2, kPatternLD, 2);
    EXPECT_TRUE(ld.tumble_settings);
    EXPECT_EQ("First L/D to Record Velocity", ld.first_lift_caption);
    EXPECT_EQ("Second L/D to Record Velocity", ld.second_lift_caption);
    EXPECT_FALSE(TestOptionsLayoutFor(0, kPatternSetPressure, 0).test_pressures);

    struct Row {
        int choice;
        bool type_set, data, first, second;
    };
    // Choices 1, 2, 5 and 7 open the first lift and only 2 opens the second as well. Choice 3
    // opens the data type without any lift. Choice 7 opens the first lift although the closing
    // check does not test it.
    const Row rows[] = {{-1, false, false, false, false}, {0, false, false, false, false}, {1, true, true, true, false},
                        {2, true, true, true, true},      {3, true, true, false, false},  {4, false, false, false, false},
                        {5, true, true, true, false},     {7, true, true, true, false}};
    for (const Row& r : rows) {
        const TestOptionsLayout l = TestOptionsLayoutFor(0, 0, r.choice);
        // The value is read only after has_value, since an empty optional must not be
        // dereferenced.
        EXPECT_EQ(r.type_set, l.probe_type.has_value() && *l.probe_type) << r.choice;
        EXPECT_EQ(r.data, l.probe_data_type) << r.choice;
        EXPECT_EQ(r.first, l.first_lift) << r.choice;
        EXPECT_EQ(r.second, l.second_lift) << r.choice;
    }
}

TEST(TestOptionsLimits, ChoicesReplaceTheLimitsOfTheirFields) {
    SpecLimits limits;
    // All fields start at the same 0 to 2, so any limit that differs later was set by an
    // adjustment.
    for (int i = 0; i < kTestOptionFields; ++i) limits.Set(i, 2.0f, 0.0f);

    AdjustTestOptionLimits(limits, kOptFirstVelLift, false, kPatternLD);
    EXPECT_FLOAT_EQ(2.0f, limits.SpecMax[kOptFirstVelLift]);

    // The same field and pattern changed nothing with the flag false. With it true, the pattern
    // picks the range: .025 to 1.5 for kPatternLD, 2.5 to 500 for pattern 0 below.
    AdjustTestOptionLimits(limits, kOptFirstVelLift, true, kPatternLD);
    EXPECT_FLOAT_EQ(1.5f, limits.SpecMax[kOptFirstVelLift]);
    EXPECT_FLOAT_EQ(0.025f, limits.SpecMin[kOptFirstVelLift]);
    AdjustTestOptionLimits(limits, kOptSecondVelLift, true, 0);
    EXPECT_FLOAT_EQ(500.0f, limits.SpecMax[kOptSecondVelLift]);
    EXPECT_FLOAT_EQ(2.5f, limits.SpecMin[kOptSecondVelLift]);
    EXPECT_FLOAT_EQ(1.5f, limits.SpecMax[kOptFirstVelLift]);  // only the field being left

    // Set test pressures: step and max accept 1 to 500 whichever field is left.
    AdjustTestOptionLimits(limits, kOptIntakePressure, false, kPatternSetPressure);
    EXPECT_FLOAT_EQ(500.0f, limits.SpecMax[kOptStep]);
    EXPECT_FLOAT_EQ(1.0f, limits.SpecMin[kOptStep]);
    EXPECT_FLOAT_EQ(500.0f, limits.SpecMax[kOptMaxLift]);
    EXPECT_FLOAT_EQ(1.0f, limits.SpecMin[kOptMaxLift]);
    EXPECT_FLOAT_EQ(2.0f, limits.SpecMax[kOptIntakePressure]);
}

TEST_F(TestOptionsFixture, LiftPreviewFollowsTheFields) {
    Text(kOptStep) = ".1";
    Text(kOptMaxLift) = ".5";
    Choice(kOptZeroLift) = 1;
    // The preview gives the first three values and then the maximum. The zero lift takes one of
    // the three places, so .300 drops out of the text when it is chosen.
    EXPECT_EQ(".000 (leak), .100, .200, .... .500", LiftPreviewText(fields));
    Choice(kOptZeroLift) = 0;
    EXPECT_EQ(" .100, .200, .300, .... .500", LiftPreviewText(fields));
    Choice(kOptLiftPattern) = kPatternSetPressure;
    Text(kOptStep) = "5";
    Text(kOptMaxLift) = "25";
    // Set pressures are written without decimals but keep the point, so 5 shows as "5." where a
    // lift of .1 shows as ".100".
    EXPECT_EQ(" 5., 10., 15., .... 25.", LiftPreviewText(fields));
}

}  // namespace
}  // namespace corvanta
