// Report builds of MakeOutput on small tests whose expected tables are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/make_output.h"
#include "calc/test_output_fixtures.h"
#include "model/data_columns.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::OutputFixture;
using testing::SpecLine;
using Cells = std::vector<std::string>;

class OneCylinderReport : public ::testing::Test, public OutputFixture {
protected:
    void SetUp() override { testing::FillOneCylinderTest(test); }
};

TEST_F(OneCylinderReport, RawReport) {
    Build(SpecLine("Raw Data, Int & Exh"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Range", "Test Pres", "Flow Pres", "Leak CFM", "Corr CFM"}));
    // L/D = lift / 2.000 (intake) and lift / 1.600 (exhaust); flow = reading - leakage.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "2", "28.00", "40.00", "1.0", "39.0"}));
    EXPECT_EQ(Row(2), (Cells{"Int #1", ".200", ".100", "2", "28.00", "70.00", "1.0", "69.0"}));
    EXPECT_EQ(Row(3), (Cells{"Int #1", ".300", ".150", "2", "28.00", "90.00", "1.0", "89.0"}));
    EXPECT_EQ(Row(4), Cells(8, ""));  // separator row: its text is in OutLines
    EXPECT_EQ(out.OutLines[4], " ");
    EXPECT_EQ(Row(5), (Cells{"Exh #1", ".100", ".063", "2", "28.00", "30.00", ".0", "30.0"}));
    EXPECT_EQ(Row(6), (Cells{"Exh #1", ".200", ".125", "2", "28.00", "50.00", ".0", "50.0"}));
    EXPECT_EQ(Row(7), (Cells{"Exh #1", ".300", ".188", "2", "28.00", "60.00", ".0", "60.0"}));
    EXPECT_EQ(out.OutLines[8], " ");
    EXPECT_EQ(out.OutCnt, 8);
    EXPECT_EQ(out.OutColCnt, 7);
    EXPECT_EQ(out.OutTitle, CR("All 1\nCylinders"));
    EXPECT_DOUBLE_EQ(out.CorrPresInt, 28);
    EXPECT_DOUBLE_EQ(out.CorrPresExh, 28);
}

TEST_F(OneCylinderReport, RawReportOfALiftOnlyTestHasNoLD) {
    test.Spec(kSecTestOptions, 14) = "1";
    Build(SpecLine("Raw Data, Int & Exh"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "Range", "Test Pres", "Flow Pres", "Leak CFM", "Corr CFM"}));
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", "2", "28.00", "40.00", "1.0", "39.0"}));
}

TEST_F(OneCylinderReport, CalculatedReport) {
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Corr CFM", "VlvArea sq.in", "CFM / sq.in", "FlwArea sq.in",
                             "Flow Coef.", "Valve Velocity", "Port Velocity", "% Exh/Int"}));
    // Intake: curtain area = lift x 3.1416 x 2.000; coefficient = flow / area / (87.1 x Sqr(28 / 10));
    // effective area = area x coefficient; valve velocity = flow / area x 144 / 60;
    // port velocity = flow / (0.7854 x 1.5^2) x 144 / 60.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "39.0", ".628", "62.07", ".268", ".426", "149.0", "53.0", ""}));
    EXPECT_EQ(Row(2), (Cells{"Int #1", ".200", ".100", "69.0", "1.257", "54.91", ".473", ".377", "131.8", "93.7", ""}));
    EXPECT_EQ(Row(3), (Cells{"Int #1", ".300", ".150", "89.0", "1.885", "47.22", ".611", ".324", "113.3", "120.9", ""}));
    // Exhaust: area = lift x 3.1416 x 1.600, port 0.7854 x 1.2^2; % Exh/Int = 100 x flow / intake
    // flow at the same lift.
    EXPECT_EQ(Row(5), (Cells{"Exh #1", ".100", ".063", "30.0", ".503", "59.68", ".206", ".409", "143.2", "63.7", "76.9"}));
    EXPECT_EQ(Row(6), (Cells{"Exh #1", ".200", ".125", "50.0", "1.005", "49.74", ".343", ".341", "119.4", "106.1", "72.5"}));
    EXPECT_EQ(Row(7), (Cells{"Exh #1", ".300", ".188", "60.0", "1.508", "39.79", ".412", ".273", "95.5", "127.3", "67.4"}));
    EXPECT_EQ(out.OutCnt, 8);
}

TEST_F(OneCylinderReport, MassFlowReport) {
    Build(SpecLine("Mass Flow, Int & Exh"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Corr CFM", "Baro ''Hg", "Temp degF", "Lb/Min",
                             "STP Lb/Min (29.92\"/60)", "Gm/sec", "STP Gm/sc (29.92\"/60)"}));
    // Nothing recorded: barometer 29, intake 70 and exhaust 110 degF. Test density
    // 1.325 x 29 / (70 + 460) = .0725; standard 1.325 x 29.92 / 520; g/s = lb/min / 60 x 453.6.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "39.0", "29.00", "70.0", "2.83", "2.97", "21.38", "22.48"}));
    EXPECT_EQ(Row(3), (Cells{"Int #1", ".300", ".150", "89.0", "29.00", "70.0", "6.45", "6.79", "48.78", "51.30"}));
    // Exhaust density 1.325 x 29 / 570.
    EXPECT_EQ(Row(6), (Cells{"Exh #1", ".200", ".125", "50.0", "29.00", "110.0", "3.37", "3.81", "25.48", "28.82"}));
}

TEST_F(OneCylinderReport, MetricMassFlowsAreWorkedOutFromEnglishUnits) {
    prefs.PrefValues[18] = 1;
    SetDataColumns(test, prefs);
    test.Spec(kSecTestOptions, 6) = "1";  // flows typed in: 20 LPS at 750 mm of mercury and 20 degC
    test.Cell(0, 1, 7) = "20";
    test.Cell(0, 1, 11) = "750";
    test.Cell(0, 1, 5) = "20";
    test.NumPoints = 1;
    Build(SpecLine("Mass Flow, Intake Only"));
    EXPECT_EQ(Row(0)[3], "Corr LPS");
    // 20 LPS = 20 / .472 CFM; 750 mm = 29.53"; 20 degC = 68 degF; density 1.325 x 29.53 / 528.
    // Fed in unconverted the formula would give 20 x 1.325 x 750 / 480 = 41.41 lb/min.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "20.0", "29.53", "68.0", "3.14", "3.23", "23.74", "24.42"}));
}

TEST_F(OneCylinderReport, ExhaustComparedWithTheFirstIntakeRowWithinThreePercent) {
    test.Spec(kSecTestOptions, 6) = "1";  // flows typed in
    const char* rows[2][3][2] = {{{".390", "80"}, {".400", "100"}, {".500", "0"}},
                                 {{".300", "40"}, {".400", "60"}, {".500", "50"}}};
    for (int port = 0; port < 2; ++port)
        for (int p = 1; p <= 3; ++p) {
            test.Cell(port, p, 0) = rows[port][p - 1][0];
            test.Cell(port, p, 7) = rows[port][p - 1][1];
        }
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(Row(5)[10], "");       // .300: no intake row within 3 %
    EXPECT_EQ(Row(6)[10], "75.0");   // .400: .390 is within 2.5 % and comes first: 60 / 80
    EXPECT_EQ(Row(7)[10], "999.0");  // .500: the matching intake row has no flow
}

TEST_F(OneCylinderReport, LeftOutSideGivesOnlyItsSeparator) {
    Build(SpecLine("Calculated Flow, Exhaust"));
    EXPECT_EQ(Row(1), Cells(11, ""));
    EXPECT_EQ(out.OutLines[1], " ");
    EXPECT_EQ(Row(2)[0], "Exh #1");
    // No intake rows in this build: the exhaust has nothing to be compared with.
    EXPECT_EQ(Row(2)[10], "");
    EXPECT_EQ(out.OutCnt, 5);
}

TEST_F(OneCylinderReport, AsTestedOutputOfAZeroTestPressureKeepsTheTest) {
    // The exhaust test pressure is 0: the flows are converted to 10 for this build only.
    test.Spec(kSecTestOptions, 1) = "0";
    rpt.RptPresMode = 1;
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(test.Spec(kSecTestOptions, 1), "0");
    EXPECT_DOUBLE_EQ(out.CorrPresExh, 10);
    EXPECT_DOUBLE_EQ(out.CorrPresInt, 28);
    // Exhaust flows at 10 instead of 28: 30 x Sqr(10 / 28), as tested (factor 1), not 0.
    EXPECT_EQ(Row(5)[3], "17.9");
    EXPECT_EQ(Row(1)[3], "39.0");
}

TEST_F(OneCylinderReport, ExhaustPressureBelowThreeIsStoredAsTen) {
    SeparateExhPres = 1;
    rpt.RptPresExh = "2";
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(rpt.RptPresExh, "10");
    EXPECT_DOUBLE_EQ(out.CorrPresExh, 10);
    EXPECT_EQ(Row(5)[3], "17.9");  // 30 x Sqr(10 / 28)
    EXPECT_EQ(Row(1)[3], "39.0");
}

TEST_F(OneCylinderReport, ComparisonLinesCountTheStepAndHandOver) {
    const std::string compare = SpecLine("Compare CFM, Avg or 1 Cyl");
    Build(compare);
    EXPECT_EQ(out.CompareCnt, 1);
    Build(compare);
    EXPECT_EQ(out.CompareCnt, 2);
    EXPECT_EQ(compared, (std::vector<std::string>{compare, compare}));
    // The comparison uses the calculated layout.
    EXPECT_EQ(Row(0)[4], "VlvArea sq.in");
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(out.CompareCnt, 0);
    EXPECT_EQ(compared.size(), 2u);
}

TEST_F(OneCylinderReport, WidestRawReportFillsFourteenColumns) {
    test.Spec(kSecBench, 1) = "0";  // bench temperatures: both temperature columns
    test.Spec(kSecTestOptions, 10) = "1";
    test.Spec(kSecTestOptions, 8) = "1";
    test.Spec(kSecTestOptions, 9) = "1";
    test.Spec(kSecTestOptions, 18) = "3";
    test.Cell(0, 1, 5) = "70";
    test.Cell(0, 1, 6) = "72";
    test.Cell(0, 1, 9) = "1500";
    test.Cell(0, 1, 11) = "29.5";
    test.Cell(0, 1, 12) = "45";
    test.Cell(0, 1, 21) = "250.5";
    Build(SpecLine("Raw Data, Int & Exh"));
    EXPECT_EQ(out.OutColCnt, 13);
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Range", "Test Pres", "Flow Pres", "Test Temp", "Flow Temp",
                             "Leak CFM", "Corr CFM", "Swirl", "Baro", "Humdty", "Vel #1"}));
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "2", "28.00", "40.00", "70", "72", "1.0", "39.0", "1500",
                             "29.50", "45.0", "250.50"}));
    EXPECT_EQ(Row(5)[10], "0");  // no swirl on the exhaust
}

class TwoCylinderReport : public ::testing::Test, public OutputFixture {
protected:
    void SetUp() override { testing::FillTwoCylinderTest(test); }
};

TEST_F(TwoCylinderReport, AverageOfTheCylinders) {
    rpt.RptCylSel = 1;
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Corr CFM", "VlvArea sq.in", "CFM / sq.in", "FlwArea sq.in",
                             "Flow Coef.", "Swirl", "Valve Velocity", "Port Velocity", "% Exh/Int"}));
    // Means of the two cylinders at each lift: intake (40 + 44) / 2, swirl (1000 + 1200) / 2 ...
    EXPECT_EQ(Row(1), (Cells{"Int, 2 points", ".100", ".050", "42.0", ".628", "66.84", ".288", ".459", "1100", "160.4",
                             "57.0", ""}));
    EXPECT_EQ(Row(2), (Cells{"Int, 2 points", ".200", ".100", "72.0", "1.257", "57.30", ".494", ".393", "1600", "137.5",
                             "97.8", ""}));
    EXPECT_EQ(Row(3), (Cells{"Int, 2 points", ".300", ".150", "88.0", "1.885", "46.69", ".604", ".320", "1950", "112.0",
                             "119.5", ""}));
    // ... exhaust (30 + 32) / 2 compared with the intake average.
    EXPECT_EQ(Row(5), (Cells{"Exh, 2 points", ".100", ".063", "31.0", ".503", "61.67", ".213", ".423", "0", "148.0",
                             "65.8", "73.8"}));
    EXPECT_EQ(Row(7), (Cells{"Exh, 2 points", ".300", ".188", "59.0", "1.508", "39.13", ".405", ".268", "0", "93.9",
                             "125.2", "67.0"}));
    EXPECT_EQ(out.OutCnt, 8);
    EXPECT_EQ(out.OutTitle, CR("Average of\n 2 Cylinders"));
}

TEST_F(TwoCylinderReport, ACylinderTheTestLacksIsRefusedAndNoEarlierTableIsLeft) {
    rpt.RptCylSel = 1;
    Build(SpecLine("Calculated Flow, Int & Exh"));
    ASSERT_EQ(out.OutCnt, 8);
    rpt.RptCylSel = 4;  // a third cylinder
    prompt.ExpectMessage("This test has no data for cylinder 3 (it has 2 cylinders).  Choose one of its cylinders or "
                         "the average for this report.",
                         "", Buttons::OK, Answer::OK);
    Build(SpecLine("Calculated Flow, Int & Exh"));
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(out.OutCnt, -1) << "nothing to show";
}

TEST_F(TwoCylinderReport, SwirlAndTumbleOfTheIntakeCorrectedTo30) {
    rpt.RptPresInt = "30";
    test.Cell(0, 1, 8) = "1.25";
    test.Cell(0, 1, 10) = "2.5";
    Build(SpecLine("Swirl & Tumble, Intake     Calc Other"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Corr CFM", "Unstbl +/-%", "Swirl", "Swirl +/-%", "Tumble",
                             "Tumble +/-%"}));
    // Flow and swirl x Sqr(30 / 28): 40 -> 41.4, 1000 -> 1035.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "41.4", "1.25", "1035", "2.50", "0", ".00"}));
    EXPECT_EQ(Row(2), (Cells{"Int #1", ".200", ".100", "72.5", ".00", "1553", ".00", "0", ".00"}));
    EXPECT_EQ(Row(3), (Cells{"Int #1", ".300", ".150", "93.2", ".00", "2070", ".00", "0", ".00"}));
    // Port 1 (exhaust) is left out: only its separator after port 0's.
    EXPECT_EQ(out.OutLines[4], " ");
    EXPECT_EQ(out.OutLines[5], " ");
    EXPECT_EQ(Row(6), (Cells{"Int #2", ".100", ".050", "45.5", ".00", "1242", ".00", "0", ".00"}));
    EXPECT_EQ(Row(7), (Cells{"Int #2", ".200", ".100", "76.6", ".00", "1760", ".00", "0", ".00"}));
    EXPECT_EQ(Row(8), (Cells{"Int #2", ".300", ".150", "89.0", ".00", "1967", ".00", "0", ".00"}));
    EXPECT_EQ(out.OutCnt, 10);
}

TEST_F(TwoCylinderReport, SwirlAnalysisOfTheFirstCylinder) {
    rpt.RptCylSel = 2;
    Build(SpecLine("Swirl Analysis, Intake     Calc"));
    EXPECT_EQ(Row(0), (Cells{"Port", "Lift", "L/D", "Corr CFM", "Swirl", "Bore, in", "Est.Tq, oz in",
                             "Est.Tq, nwtn mm"}));
    // Torque = 4.1E-06 x swirl x flow x bore (4.000); N mm = oz in x 25.4 / 3.6.
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "40.0", "1000", "4.00", ".66", "4.63"}));
    EXPECT_EQ(Row(2), (Cells{"Int #1", ".200", ".100", "70.0", "1500", "4.00", "1.72", "12.15"}));
    EXPECT_EQ(Row(3), (Cells{"Int #1", ".300", ".150", "90.0", "2000", "4.00", "2.95", "20.83"}));
    EXPECT_EQ(out.OutCnt, 5);
    EXPECT_EQ(out.OutTitle, CR("# 1\nCylinder"));
}

TEST_F(TwoCylinderReport, SwirlAnalysisWithoutSwirlSaysSoAndGoesOn) {
    test.Spec(kSecTestOptions, 10) = "0";
    test.Spec(kSecTestOptions, 3) = "";
    for (int p = 1; p <= 3; ++p) test.Cell(0, p, 9) = "";
    prompt.ExpectMessage("Swirl Analysis Report will be blank because you did not record swirl.", "", Buttons::OK,
                         Answer::OK);
    Build(SpecLine("Swirl Analysis, Intake     Calc"));
    // No swirl column; an empty bore is 4 on an English test.
    EXPECT_EQ(Row(0)[4], "Swirl");
    EXPECT_EQ(Row(1), (Cells{"Int #1", ".100", ".050", "40.0", "0", "4.00", ".00", ".00"}));
    EXPECT_EQ(out.OutCnt, 10);
}

TEST_F(TwoCylinderReport, CylinderToCylinderFollowedByTheirAverage) {
    Build(SpecLine("Cyl-Cyl +Avg, Int & Exh"));
    EXPECT_EQ(Row(1)[0], "Int #1");
    EXPECT_EQ(Row(5)[0], "Exh #1");
    EXPECT_EQ(Row(9)[0], "Int #2");
    EXPECT_EQ(Row(13)[0], "Exh #2");
    EXPECT_EQ(Row(17)[0], "Int, 2 points");
    EXPECT_EQ(Row(17)[3], "42.0");
    EXPECT_EQ(Row(21)[0], "Exh, 2 points");
    EXPECT_EQ(Row(23)[3], "59.0");
    EXPECT_EQ(out.OutLines[24], " ");
    EXPECT_EQ(out.OutCnt, 24);
    EXPECT_EQ(out.OutTitle, CR("Comparing\n 2 Cylinders"));
}

TEST_F(TwoCylinderReport, MeasuredVelocitiesPerSurvey) {
    SeparateExhPres = 1;
    rpt.RptPresExh = "25";
    Build(SpecLine("Measured Port Velocities   Int & Exh",
                   std::vector<std::pair<int, std::string>>(9, {17, "Loc"})));
    // Every port, intake and exhaust in turn, at both survey lifts.
    ASSERT_EQ(out.OutCnt, 8);
    EXPECT_EQ(out.ChanNames[0], "Int #1 .200\" Lift");
    EXPECT_EQ(out.ChanNames[1], "Int #1 .300\" Lift");
    EXPECT_EQ(out.ChanNames[2], "Exh #1 .200\" Lift");
    EXPECT_EQ(out.ChanNames[7], "Exh #2 .300\" Lift");
    EXPECT_DOUBLE_EQ(out.PlotData.Get(1, 0), 121);
    EXPECT_DOUBLE_EQ(out.PlotData.Get(9, 0), 0);
    EXPECT_DOUBLE_EQ(out.PlotData.Get(9, 1), 139);
    EXPECT_FALSE(out.PlotData.Has(0, 0));  // point 0 is not used
    // Exhaust readings carry the exhaust factor Sqr(25 / 28): 221 -> 208.825.
    EXPECT_NEAR(out.PlotData.Get(1, 2), 208.825, 0.001);
    EXPECT_EQ(out.VelMapGraph, 1);
    EXPECT_DOUBLE_EQ(out.VelMapMin, 0);
    EXPECT_NEAR(out.VelMapMax, 414.816, 0.001);  // 439 x Sqr(25 / 28) at Exh #2
}

TEST_F(TwoCylinderReport, PortVelocityLocationTables) {
    Build(SpecLine("Port Velocity Locations    Calc Int & Exh",
                   std::vector<std::pair<int, std::string>>(9, {17, "Loc"})));
    // No point rows: after each port the location tables of its side, at survey lift 1 then 2.
    EXPECT_EQ(out.OutLines[1], std::string(13, ' ') + "-------------  Intake Port Locations  -------------");
    EXPECT_EQ(out.OutLines[2],
              "Lift=.200    " + std::string("  A     B     C     D     E     F     G     H     I   ") + "Avg");
    EXPECT_EQ(Row(2, 10), (Cells{"Lift=.200", "A", "B", "C", "D", "E", "F", "G", "H", "I", "Avg"}));
    // Int #1 reads its probe columns at the .200 point: 121 .. 128 and 0; the average leaves the 0 out.
    EXPECT_EQ(Row(3, 10), (Cells{"Int #1", "121", "122", "123", "124", "125", "126", "127", "128", "0", "125"}));
    EXPECT_EQ(out.OutLines[3],
              "Int #1       121   122   123   124   125   126   127   128     0   125");
    EXPECT_EQ(Row(4, 10), (Cells{"Int #2", "321", "322", "323", "324", "325", "326", "327", "328", "329", "325"}));
    EXPECT_EQ(out.OutLines[5], " ");
    // Location averages over the readings above 0; location I has Int #2's alone.
    EXPECT_EQ(Row(6, 10), (Cells{"Loctn Avg", "221", "222", "223", "224", "225", "226", "227", "228", "329", ""}));
    // (221 + ... + 228 + 329) / 9 = 236.1.
    EXPECT_EQ(Row(7, 2), (Cells{"Meas Avg", "236", ""}));
    // Calculated port velocity of port 0 at bench spec 16 (.200): 70 / (0.7854 x 1.5^2) x 2.4.
    EXPECT_EQ(Row(8, 2), (Cells{"Calc Avg", "95", ""}));
    EXPECT_EQ(out.OutLines[9], " ");
    EXPECT_EQ(Row(11, 0), Cells{"Lift=.300"});
    EXPECT_EQ(Row(12, 10), (Cells{"Int #1", "131", "132", "133", "134", "135", "136", "137", "138", "139", "135"}));
    EXPECT_EQ(Row(17, 1), (Cells{"Calc Avg", "122"}));
    EXPECT_EQ(out.OutLines[19], " ");  // the port's separator
    // Exhaust port 1 follows with the exhaust tables.
    EXPECT_EQ(out.OutLines[20], std::string(13, ' ') + "-------------  Exhaust Port Locations  -------------");
    EXPECT_EQ(Row(22, 2), (Cells{"Exh #1", "221", "222"}));
    EXPECT_EQ(Row(27, 1), (Cells{"Calc Avg", "106"}));  // 50 / (0.7854 x 1.2^2) x 2.4
    // Port 2 repeats the intake tables with its own calculated velocity.
    EXPECT_EQ(Row(46, 1), (Cells{"Calc Avg", "101"}));  // 74 / (0.7854 x 1.5^2) x 2.4
    EXPECT_EQ(out.OutCnt, 76);
    EXPECT_EQ(out.VelMapGraph, 1);
}

TEST_F(TwoCylinderReport, NineChannelsWithoutVelocityDataEndTheBuild) {
    test.Spec(kSecTestOptions, 18) = "0";
    prompt.ExpectMessage("No velocity data was recorded.", "", Buttons::OK, Answer::OK);
    Build(SpecLine("Measured Port Velocities   Int & Exh", std::vector<std::pair<int, std::string>>(9, {17, "Loc"})));
    EXPECT_EQ(out.OutCnt, 1);
}

TEST_F(TwoCylinderReport, PerformanceReportGoesToTheEngineEstimate) {
    prompt.ExpectMessage("Engine Performance Report not possible.  Check input specs.", "", Buttons::OK, Answer::OK);
    Build(SpecLine("Engine Performance Est."));
    EXPECT_EQ(out.OutCnt, 33);
    EXPECT_EQ(out.OutLines[1], "Engine Performance Report not possible.  Check input specs.");
}

TEST(OutputRowBound, EightCylindersOfThirtyPointsKeepEveryRow) {
    OutputFixture f;
    InitSpecMenuTables(f.test);
    f.test.Spec(kSecBench, 0) = "3";
    f.test.Spec(kSecBench, 1) = "1";
    f.test.Spec(kSecTestOptions, 0) = "28";
    f.test.Spec(kSecTestOptions, 1) = "28";
    f.test.Spec(kSecTestOptions, 6) = "1";
    testing::SetHead(f.test, 8);
    f.test.NumPoints = 30;
    for (int port = 0; port < 16; ++port)
        for (int p = 1; p <= 30; ++p) {
            f.test.Cell(port, p, 0) = Format(0.02 * p, "#.000");
            f.test.Cell(port, p, 7) = std::to_string(10 * port + p);
        }
    f.Build(SpecLine("Cyl-Cyl Flow, Int & Exh"));
    // 16 ports of 30 rows and a separator, then both averages: 16 x 31 + 2 x 31 rows.
    ASSERT_EQ(f.out.OutCnt, 558);
    for (int port = 0; port < 16; ++port)
        for (int p = 1; p <= 30; ++p)
            ASSERT_EQ(f.out.OutTable.Cell(3, port * 31 + p), Format(10 * port + p, "#####.0")) << port << " " << p;
    EXPECT_EQ(f.out.OutTable.Cell(0, 497), "Int, 8 points");
    EXPECT_EQ(f.out.OutTable.Cell(0, 557), "Exh, 8 points");
    EXPECT_EQ(f.out.OutTable.Cell(3, 557), Format((1 + 3 + 5 + 7 + 9 + 11 + 13 + 15) * 10 / 8.0 + 30, "#####.0"));
}

}  // namespace
}  // namespace corvanta
