// The report window's displays: the choice by the words of the line, the plain table, the port
// velocity table and the cylinder-to-cylinder table (on small tests and on the 4-cylinder metric
// fixture, values worked out by hand), and the text of the text reports.
#include <gtest/gtest.h>

#include "calc/results_tables.h"
#include "calc/test_output_fixtures.h"
#include "mainwin/mainwin_fixture.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

using testing::OutputFixture;
using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::SpecLine;
using Cells = std::vector<std::string>;

Cells GridRow(const ResultsGrid& g, int r) {
    Cells cells;
    for (int c = 0; c < g.Cols(); ++c) cells.push_back(g.Cell(r, c));
    return cells;
}

struct DisplayCase {
    const char* line;
    int compare_cnt;
    ResultsDisplay display;
    int special;
};

TEST(ResultsDisplayChoice, ByTheWordsOfTheLine) {
    const DisplayCase cases[] = {
        {"Compare CFM, Avg or 1 Cyl", 1, ResultsDisplay::CompareHandOff, 2},
        {"Compare CFM, Avg or 1 Cyl", 2, ResultsDisplay::Text, 2},
        {"Compare CFM, Avg or 1 Cyl", 0, ResultsDisplay::Text, 2},
        {"Cyl-Cyl Flow, Int & Exh", 1, ResultsDisplay::CylinderTable, 0},
        {"Measured Port Velocities   Int & Exh", 0, ResultsDisplay::VelocityTable, 0},
        {"Meas Perf Vel", 0, ResultsDisplay::VelocityTable, 1},  // the table, with the small panel
        {"Engine Performance Est.", 0, ResultsDisplay::Text, 1},
        {"Calculated Flow, Int & Exh", 1, ResultsDisplay::Plain, 0},
        {"A Compare somewhere", 0, ResultsDisplay::Plain, 0},  // "Com" counts at the start only
        {"Measured Port Locations", 0, ResultsDisplay::Plain, 0},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(ChooseResultsDisplay(c.line, c.compare_cnt), c.display) << c.line;
        EXPECT_EQ(ResultsSpecialCalcs(c.line), c.special) << c.line;
    }
}

class ResultsTables : public ::testing::Test, public OutputFixture {};

TEST_F(ResultsTables, PlainTableShowsTheOutputTable) {
    testing::FillOneCylinderTest(test);
    Build(SpecLine("Calculated Flow, Int & Exh"));
    ResultsGrid g;
    g.SetSize(3, 3);
    g.SetCell(2, 2, "old");
    FillPlainTable(out, g);
    ASSERT_EQ(g.Rows(), out.OutCnt + 1);
    ASSERT_EQ(g.Cols(), out.OutColCnt + 1);
    EXPECT_EQ(GridRow(g, 0), Row(0));
    EXPECT_EQ(GridRow(g, 1), Row(1));
    EXPECT_EQ(GridRow(g, 4), Cells(11, ""));  // the separator row stays blank
    EXPECT_EQ(g.Cell(2, 2), ".100");
}

TEST_F(ResultsTables, PlainTableOfOnlyTheHeadings) {
    out.OutTable.Reset(120);
    out.OutTable.At(0, 0) = "Port";
    out.OutTable.At(4, 0) = "Flow";
    out.OutTable.At(1, 1) = "not shown";
    out.OutCnt = 0;
    out.OutColCnt = 4;
    ResultsGrid g;
    FillPlainTable(out, g);
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(GridRow(g, 0), (Cells{"Port", "", "", "", "Flow"}));
}

TEST(ResultsText, VelocityNumbersAreWholeAndSignBlanked) {
    EXPECT_EQ(VelocityText(245.7), " 245");
    EXPECT_EQ(VelocityText(-2.5), "-3");
    EXPECT_EQ(VelocityText(0), " 0");
}

TEST_F(ResultsTables, PortVelocityTableOfTwoSurveyLifts) {
    testing::FillTwoCylinderTest(test);
    rpt.RptPresMode = 1;  // as tested: the readings are the velocities
    Build(SpecLine("Measured Port Velocities   Int & Exh",
                   {{17, "A"}, {17, "B"}, {17, "C"}, {17, "D"}, {17, "E"}, {17, "F"}, {17, "G"}, {17, "H"}, {17, "I"}}));
    ASSERT_EQ(out.OutCnt, 8);
    ResultsGrid g;
    FillPortVelocityTable(out, test, g);
    EXPECT_EQ(out.OutColCnt, 9);
    EXPECT_EQ(out.OutTitle, "Port Velocity");
    ASSERT_EQ(g.Rows(), 15);
    ASSERT_EQ(g.Cols(), 12);
    EXPECT_EQ(GridRow(g, 0), (Cells{"", "Vel #1", "Vel #2", "Vel #3", "Vel #4", "Vel #5", "Vel #6", "Vel #7", "Vel #8",
                                "Vel #9", "", "Avg"}));
    // Port q, point p, location k reads 100 (q + 1) + 10 p + k; port 0 at .200 location I reads 0,
    // which is shown but left out of the averages.
    EXPECT_EQ(GridRow(g, 1), (Cells{"Int #1 .200\" Lift", " 121", " 122", " 123", " 124", " 125", " 126", " 127", " 128",
                                " 0", "", " 124"}));
    EXPECT_EQ(GridRow(g, 4), (Cells{"Exh #1 .300\" Lift", " 231", " 232", " 233", " 234", " 235", " 236", " 237", " 238",
                                " 239", "", " 235"}));
    EXPECT_EQ(GridRow(g, 9), Cells(12, ""));
    // Intake at .200: ports 0 and 2, location I from port 2 alone; the row's average is the mean
    // of the nine shown numbers (1796 + 329) / 9.
    EXPECT_EQ(GridRow(g, 10), (Cells{"Avg Int .200 Lift", " 221", " 222", " 223", " 224", " 225", " 226", " 227", " 228",
                                 " 329", "", " 236"}));
    EXPECT_EQ(GridRow(g, 11), (Cells{"Avg Int .300 Lift", " 231", " 232", " 233", " 234", " 235", " 236", " 237", " 238",
                                 " 239", "", " 235"}));
    EXPECT_EQ(GridRow(g, 12), (Cells{"Avg Exh .200 Lift", " 321", " 322", " 323", " 324", " 325", " 326", " 327", " 328",
                                 " 329", "", " 325"}));
    EXPECT_EQ(GridRow(g, 13).back(), " 335");
    EXPECT_EQ(GridRow(g, 14), Cells(12, ""));
}

TEST_F(ResultsTables, SurveyAtAnotherLiftAndProbeOptionsWithOneAverageRowASide) {
    testing::FillTwoCylinderTest(test);
    rpt.RptPresMode = 1;
    const std::string line = SpecLine("Measured Port Velocities   Int & Exh",
                                      {{17, "A"}, {17, "B"}, {17, "C"}, {17, "D"}, {17, "E"}, {17, "F"}, {17, "G"},
                                       {17, "H"}, {17, "I"}});
    Build(line);
    // The survey lift 2 moved: the .300 surveys belong to no average row.
    test.Spec(kSecTestOptions, 21) = ".301";
    ResultsGrid g;
    FillPortVelocityTable(out, test, g);
    EXPECT_EQ(g.Cell(11, 0), "Avg Int .301 Lift");
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(g.Cell(11, p), "") << p;
    EXPECT_EQ(g.Cell(2, 11), " 135");  // its own average is still shown

    // Probe option 5 (two lifts, one average row a side): lift-2 surveys are counted for rows not shown.
    test.Spec(kSecTestOptions, 21) = ".300";
    test.Spec(kSecTestOptions, 18) = "5";
    FillPortVelocityTable(out, test, g);
    EXPECT_EQ(g.Cell(10, 0), "Avg Int .200 Lift");
    EXPECT_EQ(g.Cell(11, 0), "Avg Exh .200 Lift");
    EXPECT_EQ(g.Cell(11, 1), " 321");
    EXPECT_EQ(g.Cell(12, 0), "");
}

TEST_F(ResultsTables, PortVelocityTableWithoutVelocityData) {
    // What the builder leaves after "No velocity data was recorded.".
    testing::FillTwoCylinderTest(test);
    test.Spec(kSecTestOptions, 18) = "0";
    out.OutCnt = 1;
    ResultsGrid g;
    FillPortVelocityTable(out, test, g);
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(GridRow(g, 1), (Cells{"", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", "", ""}));
    EXPECT_EQ(GridRow(g, 3), (Cells{"Avg Int .200 Lift", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.Cell(4, 0), "Avg Exh .200 Lift");
}

TEST_F(ResultsTables, IntakeOnlySurveysLeaveTheExhaustRowBlank) {
    out.OutCnt = 1;
    out.ChanNames[0] = "Int #1 .400\" Lift";
    for (int p = 1; p <= 9; ++p) out.PlotData.Set(p, 0, 100 + p);
    testing::FillTwoCylinderTest(test);
    test.Spec(kSecTestOptions, 18) = "1";
    test.Spec(kSecTestOptions, 20) = "0.4";
    ResultsGrid g;
    FillPortVelocityTable(out, test, g);
    EXPECT_EQ(g.Cell(3, 0), "Avg Int .400 Lift");  // an exact match of .400 with 0.4
    EXPECT_EQ(g.Cell(3, 1), " 101");
    EXPECT_EQ(g.Cell(4, 0), "Avg Exh .400 Lift");
    EXPECT_EQ(g.Cell(4, 1), "");
    EXPECT_EQ(g.Cell(4, 11), "");
}

// ---------------------------------------------------------------- cylinder-to-cylinder

TEST_F(ResultsTables, CylinderTableOfTwoCylinders) {
    testing::FillTwoCylinderTest(test);
    const std::string line = SpecLine("Cyl-Cyl Flow, Int & Exh");
    Build(line);
    ResultsGrid g;
    FillCylinderTable(out, test, prefs, line, g);
    EXPECT_EQ(out.OutColCnt, 5);
    ASSERT_EQ(g.Cols(), 6);
    EXPECT_EQ(GridRow(g, 0), (Cells{"Port", "Lift", "L/D", "Avg CFM", "Cyl 1 CFM", "Cyl 2 CFM"}));
    // Flows typed in: Int #1 40, 70, 90; Int #2 44, 74, 86; Exh #1 30, 50, 60; Exh #2 32, 54, 58.
    EXPECT_EQ(GridRow(g, 1), (Cells{"Intake", ".100", ".050", "42.0", "40.0", "44.0"}));
    EXPECT_EQ(GridRow(g, 3), (Cells{"Intake", ".300", ".150", "88.0", "90.0", "86.0"}));
    EXPECT_EQ(GridRow(g, 4), Cells(6, ""));
    EXPECT_EQ(GridRow(g, 5), (Cells{"Exhaust", ".100", ".063", "31.0", "30.0", "32.0"}));
    EXPECT_EQ(GridRow(g, 7), (Cells{"Exhaust", ".300", ".188", "59.0", "60.0", "58.0"}));
    EXPECT_EQ(g.Rows(), 9);
}

TEST_F(ResultsTables, CylinderTableWithAverageRows) {
    testing::FillTwoCylinderTest(test);
    const std::string line = SpecLine("Cyl-Cyl +Avg, Int & Exh");
    Build(line);
    ResultsGrid g;
    FillCylinderTable(out, test, prefs, line, g);
    ASSERT_EQ(g.Rows(), 11);
    EXPECT_EQ(g.Cell(3, 0), "Intake");
    EXPECT_EQ(GridRow(g, 4), (Cells{"Int Avg", ".200", ".100", "67.3", "66.7", "68.0"}));
    EXPECT_EQ(GridRow(g, 5), Cells(6, ""));
    EXPECT_EQ(g.Cell(6, 0), "Exhaust");
    EXPECT_EQ(GridRow(g, 9), (Cells{"Exh Avg", ".200", ".125", "47.3", "46.7", "48.0"}));
    EXPECT_EQ(GridRow(g, 10), Cells(6, ""));
}

TEST_F(ResultsTables, CylinderAverageRowsAverageThePointsPresent) {
    testing::FillTwoCylinderTest(test);
    // Cylinder 2 has no intake point at .300 and no exhaust point at .100: its cells there stay
    // blank, and its averages are those of the points it has (an absent point is no zero flow).
    test.Cell(2, 3, 0).clear();
    test.Cell(2, 3, 7).clear();
    test.Cell(3, 1, 0).clear();
    test.Cell(3, 1, 7).clear();
    const std::string line = SpecLine("Cyl-Cyl +Avg, Int & Exh");
    Build(line);
    ResultsGrid g;
    FillCylinderTable(out, test, prefs, line, g);
    ASSERT_EQ(g.Rows(), 11);
    EXPECT_EQ(GridRow(g, 3), (Cells{"Intake", ".300", ".150", "90.0", "90.0", ""}));
    EXPECT_EQ(g.Cell(6, 5), "");
    // Intake: cylinder 1 (40 + 70 + 90) / 3, cylinder 2 (44 + 74) / 2, the average column
    // (42 + 72 + 90) / 3; exhaust: (30 + 50 + 60) / 3 and (54 + 58) / 2.
    EXPECT_EQ(GridRow(g, 4), (Cells{"Int Avg", ".200", ".100", "68.0", "66.7", "59.0"}));
    EXPECT_EQ(g.Cell(9, 0), "Exh Avg");
    EXPECT_EQ(g.Cell(9, 4), "46.7");
    EXPECT_EQ(g.Cell(9, 5), "56.0");
}

TEST_F(ResultsTables, CylinderTableKeepsTheColumnOfAMissingCylinder) {
    testing::FillTwoCylinderTest(test);
    // A third cylinder numbered 3 was planned but not tested; cylinder 2 has a point twice at .200.
    test.Spec(kSecHead, 20) = "2";
    test.NumPoints = 4;
    test.Cell(2, 4, 0) = ".200";
    test.Cell(2, 4, 7) = "80";
    test.Cell(2, 4, 9) = "1700";
    const std::string line = SpecLine("Cyl-Cyl Flow, Int & Exh");
    Build(line);
    ResultsGrid g;
    FillCylinderTable(out, test, prefs, line, g);
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.Cell(0, 6), "Cyl 3 CFM");
    EXPECT_EQ(g.Cell(2, 5), "77.0 *2");  // (74 + 80) / 2
    EXPECT_EQ(g.Cell(2, 6), "");
}

TEST_F(ResultsTables, CylinderTableWithoutIntakeRows) {
    testing::FillTwoCylinderTest(test);
    const std::string line = SpecLine("Cyl-Cyl +Avg, Exh Only");  // neither "Int &" nor "Int": exhaust ports
    Build(line);
    ResultsGrid g;
    FillCylinderTable(out, test, prefs, line, g);
    EXPECT_EQ(GridRow(g, 1), (Cells{"Exhaust", ".100", ".063", "31.0", "30.0", "32.0"}));
    // No intake rows: "+Avg" adds two blank rows and no average row.
    for (int r = 0; r < g.Rows(); ++r) {
        EXPECT_NE(g.Cell(r, 0), "Exh Avg") << r;
        EXPECT_NE(g.Cell(r, 0), "Int Avg") << r;
    }
    EXPECT_EQ(g.Cell(g.Rows() - 1, 0), "");
}

// The 4-cylinder metric fixture: bench type 4 and as tested, so a point's flow is its flow reading
// x the range flow / 100 less the port's leakage. Port p, point k (0..5): reading 40 + 7k + p/10,
// range 2 (intake 35.9, exhaust 37.8 LPS) for k < 3, else range 3 (71.3, 75.5), leakage 1 + p/10;
// the probe readings of every port at 8 mm read 36 to 44.
class FourCylinderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(app, home, true);
        testing::LoadFixture(app, home, "test_4cyl_metric.vxq");
        SetDataColumns(app.test, app.prefs);
        app.rpt.RptPresMode = 1;
    }
    void Build(const std::string& line) {
        OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, {}};
        int work = 0, curves = 0;
        MakeOutput(env, app.output, work, 3, line, curves);
    }
    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    ResultsGrid g;
};

TEST_F(FourCylinderFixture, PortVelocityTable) {
    // Two readings changed: Int #1 location A reads 50.7, Int #2 location C reads 0.
    app.test.Cell(0, 4, 21) = "50.7";
    app.test.Cell(2, 4, 23) = "0";
    Build(SpecLine("Measured Port Velocities   Int & Exh",
                   {{17, "A"}, {17, "B"}, {17, "C"}, {17, "D"}, {17, "E"}, {17, "F"}, {17, "G"}, {17, "H"}, {17, "I"}}));
    ASSERT_EQ(app.output.OutCnt, 8);  // every port surveyed once, at 8 mm
    FillPortVelocityTable(app.output, app.test, g);
    ASSERT_EQ(g.Rows(), 15);
    // (50.7 + 37 + ... + 44) / 9 = 41.63.
    EXPECT_EQ(GridRow(g, 1), (Cells{"Int #1 8.00mm Lift", " 50", " 37", " 38", " 39", " 40", " 41", " 42", " 43", " 44", "",
                                " 41"}));
    EXPECT_EQ(GridRow(g, 2), (Cells{"Exh #1 8.00mm Lift", " 36", " 37", " 38", " 39", " 40", " 41", " 42", " 43", " 44", "",
                                " 40"}));
    EXPECT_EQ(GridRow(g, 3)[3], " 0");
    EXPECT_EQ(GridRow(g, 3)[11], " 40");  // (360 - 38) / 8
    EXPECT_EQ(GridRow(g, 8)[0], "Exh #4 8.00mm Lift");
    // A: (50.7 + 36 x 3) / 4 = 39.7; C: 38 from three ports; the average of the shown nine is 363 / 9.
    EXPECT_EQ(GridRow(g, 10), (Cells{"Avg Int 8.00 Lift", " 39", " 37", " 38", " 39", " 40", " 41", " 42", " 43", " 44", "",
                                 " 40"}));
    EXPECT_EQ(GridRow(g, 11), (Cells{"Avg Exh 8.00 Lift", " 36", " 37", " 38", " 39", " 40", " 41", " 42", " 43", " 44", "",
                                 " 40"}));
    EXPECT_EQ(GridRow(g, 12), Cells(12, ""));
}

TEST_F(FourCylinderFixture, CylinderTable) {
    const std::string line = SpecLine("Cyl-Cyl +Avg, Int & Exh");
    Build(line);
    FillCylinderTable(app.output, app.test, app.prefs, line, g);
    ASSERT_EQ(g.Cols(), 8);
    EXPECT_EQ(GridRow(g, 0), (Cells{"Port", "Lift", "L/D", "Avg LPS", "Cyl 1 LPS", "Cyl 2 LPS", "Cyl 3 LPS", "Cyl 4 LPS"}));
    // 2 mm: 40.p x .359 - 1.p for ports 0, 2, 4, 6: 13.36, 13.23, 13.10, 12.98; L/D 2 / 34.
    EXPECT_EQ(GridRow(g, 1), (Cells{"Intake", "2.000", ".059", "13.2", "13.4", "13.2", "13.1", "13.0"}));
    // 8 mm: 61.p x .713 - 1.p: 42.49, 42.44, 42.38, 42.32.
    EXPECT_EQ(GridRow(g, 4), (Cells{"Intake", "8.000", ".235", "42.4", "42.5", "42.4", "42.4", "42.3"}));
    // Cylinder 1 over the six lifts: 13.4, 15.9, 18.4, 42.5, 47.5, 52.5.
    EXPECT_EQ(GridRow(g, 6)[4], "52.5");
    EXPECT_EQ(g.Cell(7, 0), "Int Avg");
    EXPECT_EQ(g.Cell(7, 1), "7.000");
    EXPECT_EQ(g.Cell(7, 2), ".206");
    EXPECT_EQ(g.Cell(7, 4), "31.7");
    EXPECT_EQ(GridRow(g, 8), Cells(8, ""));
    // Exhaust 2 mm: 40.p x .378 - 1.p for ports 1, 3, 5, 7: 14.06, 13.93, 13.81, 13.68; L/D 2 / 29.
    EXPECT_EQ(GridRow(g, 9), (Cells{"Exhaust", "2.000", ".069", "13.9", "14.1", "13.9", "13.8", "13.7"}));
    EXPECT_EQ(g.Cell(15, 0), "Exh Avg");
    EXPECT_EQ(g.Cell(15, 1), "7.000");
    EXPECT_EQ(GridRow(g, 16), Cells(8, ""));
    EXPECT_EQ(g.Rows(), 17);
}

// ---------------------------------------------------------------- text reports

TEST(ResultsText, JoinedLinesAndTheEndOfAComparison) {
    OutputState out;
    out.OutCnt = 5;
    out.OutLines[0] = "head";
    out.OutLines[2] = "Avg Intake   1";
    out.OutLines[3] = "Avg Exhaust  1";
    out.OutLines[4] = "One Cyl Int x";
    out.OutLines[6] = "last";
    out.OutLines[7] = "not shown";
    int end = 0;
    EXPECT_EQ(JoinResultLines(out, end), "head\r\n\r\nAvg Intake   1\r\nAvg Exhaust  1\r\nOne Cyl Int x\r\n\r\nlast\r\n");
    EXPECT_EQ(end, 3);  // the exhaust mark wins over a later intake mark

    out.OutLines[3] = "";
    JoinResultLines(out, end);
    EXPECT_EQ(end, 4);
    out.OutLines[2] = out.OutLines[4] = "";
    JoinResultLines(out, end);
    EXPECT_EQ(end, 29);
}

}  // namespace
}  // namespace corvanta
