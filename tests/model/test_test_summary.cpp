// The test summary (peak flows and unit markers) and the Test History list.
#include <gtest/gtest.h>

#include "model/file_test_support.h"
#include "model/test_summary.h"

namespace corvanta {
namespace {

// Two cylinders at three lifts with flows chosen so that the best port is not the same on every
// point: port 2 has the highest intake flow but at .200, port 0 has its own at .300, and port 1
// reaches 70 twice.
class TestSummary : public testing::FileTestBase {
protected:
    void SetUp() override {
        // The base fixture has to run first, since the tables filled below belong to the state it
        // prepares.
        FileTestBase::SetUp();
        TestTables& t = app.test;
        t.PortCnt = 4;
        t.NumPoints = 3;
        // Both test pressures are 28, so the correction to 28 multiplies by 1 and the peaks equal
        // the raw flows until a test changes them.
        t.Spec(kSecTestOptions, 0) = "28";
        t.Spec(kSecTestOptions, 1) = "28";
        // Port 0 and 2 intake, 1 and 3 exhaust: lift, flow.
        const char* flows[4][3][2] = {
            {{".100", "50"}, {".200", "90"}, {".300", "120"}},
            {{".100", "40"}, {".200", "70"}, {".300", "70"}},
            {{".100", "60"}, {".200", "121"}, {".300", "100"}},
            {{".100", "30"}, {".200", "60"}, {".300", "71"}},
        };
        for (int p = 0; p < 4; ++p)
            for (int i = 1; i <= 3; ++i) {
                // Points count from 1 in the table and from 0 in the array, hence the i - 1.
                t.Cell(p, i, 0) = flows[p][i - 1][0];
                t.Cell(p, i, 7) = flows[p][i - 1][1];
            }
    }
};

TEST_F(TestSummary, PeaksAreTheHighestNetFlowOfEachSideWithTheirLifts) {
    TestTables& t = app.test;
    t.PortLeak[2] = "2";  // 121 - 2 = 119 stays below port 0's 120
    t.PortLeak[3] = "1";  // 71 - 1 = 70 ties port 1's 70: the first one found stays
    // Leakage comes off before ports are compared, so port 2's higher raw flow loses to port 0's
    // 120 - 0.
    CalcTestSummary(t, app.prefs);
    EXPECT_EQ("120.0", t.Spec(kSecEngine, 35));
    EXPECT_EQ(" .3", t.Spec(kSecEngine, 36));
    EXPECT_EQ("70.0", t.Spec(kSecEngine, 37));
    // Port 1 reaches 70 at .200 and again at .300, and the lower lift stays because an equal flow
    // does not replace a peak already found.
    EXPECT_EQ(" .2", t.Spec(kSecEngine, 38));
    EXPECT_EQ("0", t.Spec(kSecEngine, 39));
    EXPECT_EQ("0", t.Spec(kSecHead, 29));
}

TEST_F(TestSummary, PeaksAreCorrectedTo28AndATestPressureOfZeroGivesZero) {
    TestTables& t = app.test;
    t.Spec(kSecTestOptions, 0) = "10";
    // An empty pressure counts as zero, so the exhaust side gives a zero peak instead of a
    // division by zero.
    t.Spec(kSecTestOptions, 1) = "";
    // The format sets the decimals of the peaks, two here instead of one.
    t.FlowFmt = "#####.00";
    app.prefs.PrefValues[18] = 1;
    CalcTestSummary(t, app.prefs);
    // No leakage is set here, so port 2's 121 at .200 wins: 121 x 1.6733 = 202.47.
    EXPECT_EQ("202.47", t.Spec(kSecEngine, 35)) << "121 x sqrt(28 / 10)";
    EXPECT_EQ(" .2", t.Spec(kSecEngine, 36));
    EXPECT_EQ(".00", t.Spec(kSecEngine, 37));
    EXPECT_EQ("5000", t.Spec(kSecEngine, 39));
    EXPECT_EQ("5000", t.Spec(kSecHead, 29));
}

TEST_F(TestSummary, ATestWithoutFlowHasZeroPeaks) {
    TestTables& t = app.test;
    // The cells are empty after this, and the summary has to turn that into zeros and not into
    // empty text.
    t.EraseTestData();
    CalcTestSummary(t, app.prefs);
    EXPECT_EQ(".0", t.Spec(kSecEngine, 35));
    EXPECT_EQ(" 0", t.Spec(kSecEngine, 36));
}

class HistoryList : public TestSummary {
protected:
    void SetUp() override {
        TestSummary::SetUp();
        app.prefs.HistSize = 25;
        // The list starts full with t0 to t24, so an entry's name tells where it stood before and
        // an insertion has to push something out.
        for (int i = 0; i < 25; ++i) app.history.HistFile[i] = "C:\\tests\\t" + std::to_string(i);
    }
    // Mode 1 puts the test at the top; mode 0 puts it at entry 1, below the current test.
    void AddAs(const std::string& path, int mode = 1) {
        app.files.TestPath = path;
        AddTestToHistory(app, mode);
    }
};

TEST_F(HistoryList, ReopeningAListedTestMovesItToTheTopAndDropsNothing) {
    // Paths match without regard to case, and the spelling of the latest open replaces the old
    // one. Entry 7 leaves a gap, so only 0 to 6 move down and 8 onwards stay.
    AddAs("c:\\TESTS\\T7");
    EXPECT_EQ("c:\\TESTS\\T7", app.history.HistFile[0]);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ("C:\\tests\\t" + std::to_string(i - 1), app.history.HistFile[i]) << i;
    EXPECT_EQ("C:\\tests\\t8", app.history.HistFile[8]);
    EXPECT_EQ("C:\\tests\\t24", app.history.HistFile[24]);
}

TEST_F(HistoryList, SavingTheOpenTestAgainRefreshesEntryZeroInPlace) {
    // A changed head number shows that the entry was filled again and not merely left in place;
    // the title is its lower-case form.
    app.test.Spec(kSecHead, 24) = "NEW-7";
    AddAs("C:\\tests\\t0");
    EXPECT_EQ("new-7", app.history.HistTitle[0]);
    EXPECT_EQ("NEW-7", app.history.HistHeadNum[0]);
    EXPECT_EQ("C:\\tests\\t1", app.history.HistFile[1]);
}

TEST_F(HistoryList, ANewTestDropsTheOldestEntryThatIsNotKept) {
    // With the last three entries kept, 21 is the oldest one that may go, so t0 to t20 move down
    // by one and end at entry 21.
    for (int i : {22, 23, 24}) app.history.HistSave[i] = 1;
    AddAs("C:\\tests\\brand-new");
    EXPECT_EQ("C:\\tests\\brand-new", app.history.HistFile[0]);
    EXPECT_EQ("C:\\tests\\t0", app.history.HistFile[1]);
    EXPECT_EQ("C:\\tests\\t20", app.history.HistFile[21]) << "t21 dropped out";
    for (int i : {22, 23, 24}) {
        EXPECT_EQ("C:\\tests\\t" + std::to_string(i), app.history.HistFile[i]) << "kept entries stay where they are";
        EXPECT_EQ(1, app.history.HistSave[i]);
    }
    // The keep mark belongs to the entry and does not pass to the new test.
    EXPECT_EQ(0, app.history.HistSave[0]);
}

TEST_F(HistoryList, ModeZeroPutsAGraphTestBelowTheCurrentOne) {
    app.fileio.OpenForGraph = 1;
    AddAs("C:\\tests\\for-graph", 0);
    EXPECT_EQ("C:\\tests\\t0", app.history.HistFile[0]);
    EXPECT_EQ("C:\\tests\\for-graph", app.history.HistFile[1]);
    EXPECT_EQ(1, app.history.HistGraph[1]);
    EXPECT_EQ("C:\\tests\\t1", app.history.HistFile[2]);
}

TEST_F(HistoryList, ModeZeroWithTheTestAlreadyAtEntryOneRefreshesItInPlace) {
    app.fileio.OpenForGraph = 1;
    app.test.Spec(kSecHead, 24) = "G-2";
    // The listed test is already where mode 0 would put it. Inserting it as new would push entries
    // down and lose one.
    AddAs("c:\\TESTS\\T1", 0);
    EXPECT_EQ("C:\\tests\\t0", app.history.HistFile[0]);
    EXPECT_EQ("c:\\TESTS\\T1", app.history.HistFile[1]);
    EXPECT_EQ("g-2", app.history.HistTitle[1]);
    EXPECT_EQ(1, app.history.HistGraph[1]);
    EXPECT_EQ("C:\\tests\\t2", app.history.HistFile[2]) << "entry 2 is not lost";
    EXPECT_EQ("C:\\tests\\t24", app.history.HistFile[24]);
}

TEST_F(HistoryList, TheFirstTestOfAnEmptyListFillsEntryZero) {
    // Without any entry there is nothing to move, and the new test must not appear twice.
    app.history = HistoryLog{};
    AddAs("C:\\tests\\first");
    EXPECT_EQ("C:\\tests\\first", app.history.HistFile[0]);
    EXPECT_EQ("", app.history.HistFile[1]);
}

TEST_F(HistoryList, TheEntryDescribesTheTest) {
    TestTables& t = app.test;
    t.Spec(kSecHead, 0) = " 0";
    t.Spec(kSecHead, 10) = " 4";
    t.Spec(kSecHead, 1) = "2.020";
    t.Spec(kSecHead, 11) = "1.600";
    // The choice counts from 0, so 3 means four cylinders and gives 8 ports.
    t.Spec(kSecHead, 20) = " 3";
    t.Spec(kSecHead, 24) = "  ";
    t.Spec(kSecTestOptions, 2) = "3";
    t.PortTestDate[0] = "03/14/2024";
    app.files.EnginePath = "C:\\ENGINE\\e1";
    app.prefs.PrefValues[18] = 1;
    AddAs("C:\\tests\\Smith\\H-1021");
    const HistoryLog& h = app.history;
    EXPECT_EQ("1", h.HistIntVlvs[0]);
    EXPECT_EQ("3", h.HistExhVlvs[0]);
    EXPECT_EQ("2.020", h.HistIntVlvDia[0]);
    EXPECT_EQ("1.600", h.HistExhVlvDia[0]);
    EXPECT_EQ(" 8", h.HistPorts[0]);
    // The metric mark 5000 is added to the three points, which gives 5003.
    EXPECT_EQ(" 5003", h.HistPoints[0]) << "a metric test";
    EXPECT_EQ("h-1021", h.HistTitle[0]) << "no head number: the file name";
    EXPECT_EQ("03/14/2024", h.HistDate[0]);
    EXPECT_EQ("C:\\ENGINE\\e1", h.HistEngFile[0]);
    // The test never works out the summary itself, so the peak can only come from the call that
    // adds the entry.
    EXPECT_EQ("121.0", h.HistMaxIntFlow[0]);
    EXPECT_EQ(" .2", h.HistMaxIntLift[0]);
    EXPECT_EQ("H-1021", app.files.TestTitle);
    EXPECT_EQ("Smith", app.files.TestCategory);
}

TEST_F(HistoryList, TheNamingPreferenceTitlesByFileName) {
    app.test.Spec(kSecHead, 24) = "HN-5";
    // With this preference the file name wins even though a head number is present.
    app.prefs.PrefValues[19] = 1;
    AddAs("C:\\tests\\Run-B");
    EXPECT_EQ("run-b", app.history.HistTitle[0]);
}

TEST_F(HistoryList, AHistorySizeFromABadFileCannotReachPastTheList) {
    // Far beyond the entries the list has, so using it unchecked as a bound would run past the
    // end.
    app.prefs.HistSize = 5000;
    AddAs("C:\\tests\\x");
    EXPECT_EQ("C:\\tests\\x", app.history.HistFile[0]);
}

}  // namespace
}  // namespace corvanta
