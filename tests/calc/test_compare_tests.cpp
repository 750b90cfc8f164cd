// The comparison of two tests: the compare file, the reading of its lines, the merge with its
// pairing tolerances, one-cylinder comparisons with the cylinder question, and the failures the
// comparison now reports instead of hiding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calc/compare_tests.h"
#include "calc/engine_hook.h"
#include "calc/output_specs.h"
#include "calc/results_grid.h"
#include "calc/test_output_fixtures.h"
#include "mainwin/mainwin_fixture.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/spec_tables.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::SpecLine;

// Build and Compare use this report line unless a test passes its own, so the expected column
// positions and formats in most merge tests below are those of the corrected flow comparison.
const std::string kCompareCfm = SpecLine("Compare CFM, Avg or 1 Cyl");

// One side of a test, intake or exhaust, as text the way it is typed into the grid. The two
// vectors run in parallel: TypedTest walks the lifts and reads the flow at the same index, so
// flows must hold at least as many entries as lifts.
struct Side {
    std::vector<std::string> lifts;
    std::vector<std::string> flows;
};

// A test of `cylinders` cylinders whose flows are typed in directly (no leakage, no bench
// conversion), every cylinder with the same intake and exhaust points; the heads of the output
// fixtures (intake valve 2.000", exhaust 1.600").
void TypedTest(TestTables& t, const Side& intake, const Side& exhaust, int cylinders = 1) {
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 1) = "1";
    testing::SetHead(t, cylinders);
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    t.Spec(kSecTestOptions, 6) = "1";
    // The sides may have different numbers of points, as in a test with four intake and three
    // exhaust lifts. The longer side sets the count, and the shorter one simply gets no values in
    // its last rows.
    t.NumPoints = static_cast<int>(std::max(intake.lifts.size(), exhaust.lifts.size()));
    t.PortCnt = 2 * cylinders;
    t.FlowFmt = "#####.0";
    // Compare types both of its tests into the same tables, so the erase has to come before the
    // cells are filled. Otherwise points of a longer first test could remain behind a shorter
    // second one.
    t.EraseTestData();
    for (int port = 0; port < 2 * cylinders; ++port) {
        // Even ports are intake and odd ports exhaust, so cylinder n owns ports 2(n-1) and
        // 2(n-1)+1. Cylinder 2 is ports 2 and 3, which is why a later test looks for its first
        // intake flow in Cell(2, 1, 7).
        const Side& s = port % 2 == 0 ? intake : exhaust;
        for (size_t p = 0; p < s.lifts.size(); ++p) {
            // Points count from 1 in the grid but from 0 in the vectors, hence the + 1. Column 0
            // takes the lift and column 7 the flow.
            t.Cell(port, static_cast<int>(p) + 1, 0) = s.lifts[p];
            t.Cell(port, static_cast<int>(p) + 1, 7) = s.flows[p];
        }
    }
}

// Shared state for the comparison tests. A comparison is two report runs on the same app.output:
// the first raises CompareCnt to 1 and writes COMP1, the second raises it to 2, writes COMP2 and
// leaves the merged page in OutLines. The object must therefore live across both runs, while the
// tables in app.test are overwritten in between.
class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(app, home);
        app.rpt.RptPresMode = 0;
        app.rpt.RptPresInt = "28";
        app.rpt.RptPresExh = "28";
        // In the tests below 1 gives averages over the cylinders, 0 gives the rows of each
        // cylinder separately, and n + 1 gives cylinder n alone, so 3 means cylinder 2.
        app.rpt.RptCylSel = 1;
        app.prefs.CategoryWord = "Customer";
    }
    // A report run as the report menu and the Open dialog make it.
    void Build(const std::string& line = kCompareCfm) {
        app.output.OutSpecLine = line;
        // The environment is put together anew for each run. What must survive from the first step
        // to the second stays in app, above all app.output with its CompareCnt.
        OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, MakeCompareTests(app, prompt)};
        int work = 0;
        int curves = 0;
        MakeOutput(env, app.output, work, 3, line, curves);
    }
    void Name(const std::string& category, const std::string& title) {
        // The report takes the customer from the folder and the test title from the file name, so
        // setting the path is enough to name a test. No file is created here.
        app.files.TestPath = (home.Path() / "KZRDAT" / category / title).string();
    }
    // Compares test 1 with test 2 (both built from their sides) and returns the merged lines.
    void Compare(const Side& i1, const Side& e1, const Side& i2, const Side& e2, const std::string& line = kCompareCfm) {
        TypedTest(app.test, i1, e1);
        Name("Smith", "T1");
        Build(line);
        // A fatal assertion in a helper returns from the helper only. If the first step fails, the
        // calling test still goes on to its own line checks, so look at this failure first when
        // several are reported.
        ASSERT_EQ(app.output.CompareCnt, 1);
        TypedTest(app.test, i2, e2);
        Name("Jones", "T2");
        Build(line);
        ASSERT_EQ(app.output.CompareCnt, 2);
    }
    // The index is not checked against OutCnt, and some tests rely on that to look at a line past
    // the last one written and find it empty.
    const std::string& Line(int i) const { return app.output.OutLines[static_cast<size_t>(i)]; }
    // Both ends are included: Lines(29, 35) returns seven lines.
    std::vector<std::string> Lines(int from, int to) const {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(Line(i));
        return v;
    }

    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
};

// With the 2.000" intake valve these lifts are L/D .050, .100 and .150. The flows are round
// numbers so that differences and percentages can be checked by hand.
const Side kInt1{{".100", ".200", ".300"}, {"40", "70", "90"}};
const Side kExh1{{".100", ".200", ".300"}, {"30", "50", "60"}};

TEST_F(CompareTest, FirstStepWritesTheCompareFileInTheProgramHome) {
    testing::FillOneCylinderTest(app.test);
    SetDataColumns(app.test, app.prefs);
    app.test.FlowFmt = "#####.0";
    app.rpt.RptCylSel = 0;
    Name("Smith, J", "T1");
    app.test.PortTestDate[0] = "03/14/2024";
    app.test.PortTestTime[0] = "10:22 am";
    app.test.TestComments = "Ported by J\r\nsecond line\r\n";
    Build();
    EXPECT_EQ(app.output.CompareCnt, 1);
    EXPECT_EQ(app.files.TestTitle, "T1");
    EXPECT_EQ(app.files.TestCategory, "Smith, J");
    EXPECT_EQ(app.output.OutCnt, 7);  // six data rows and the separator
    // The layout is four lines naming the test, seven lines for the intake, seven for the exhaust,
    // the row count, the rows and then the comments. The count 7 equals OutCnt and includes the
    // blank separator row. In the first intake row L/D is .100 / 2.000 = .050, the valve area is
    // pi x 2.000 x .100 = .628, and the flow area .268 is that area times the coefficient .426.
    const std::string expected = std::string(
        "Smith, J\r\nT1\r\n03/14/2024\r\n10:22 am\r\n"
        "28\"\r\n 1\r\n2.000\r\n.300\r\n.00\r\n\r\n\r\n"
        "28\"\r\n 1\r\n1.600\r\n.300\r\n.00\r\n\r\n\r\n"
        " 7 \r\n"
        " I (1)   .100   .050   39.0   .628   .268   .426   149.0  53.0           \r\n"
        " I (1)   .200   .100   69.0   1.257  .473   .377   131.8  93.7           \r\n"
        " I (1)   .300   .150   89.0   1.885  .611   .324   113.3  120.9          \r\n"
        " \r\n"
        " E (1)   .100   .063   30.0   .503   .206   .409   143.2  63.7   76.9    \r\n"
        " E (1)   .200   .125   50.0   1.005  .343   .341   119.4  106.1  72.5    \r\n"
        " E (1)   .300   .188   60.0   1.508  .412   .273   95.5   127.3  67.4    \r\n"
        " \r\n"
        "Ported by J\r\nsecond line\r\n");
    EXPECT_EQ(home.Read("COMP1"), expected);
}

TEST_F(CompareTest, CompareFileOfAnAverageReportCountsTheCylinders) {
    TypedTest(app.test, kInt1, kExh1, 2);
    Name("Smith", "T1");
    Build();
    const std::string file = home.Read("COMP1");
    // The number in brackets is how many cylinders went into the average. Two cylinders still fold
    // into one row per lift, so OutCnt stays at 7 as for a single cylinder.
    EXPECT_NE(file.find("\r\n I (2)   .100   "), std::string::npos);
    EXPECT_NE(file.find("\r\n E (2)   .300   "), std::string::npos);
    EXPECT_EQ(app.output.OutCnt, 7);
}

// The flag selects the kind of report. With true a row counts when it starts with the side and has
// at least one point, so "Int, 0 points" is dropped. With false the row must carry a cylinder
// number after "#". Each form is refused under the other flag, and an empty label is refused too.
TEST_F(CompareTest, DataRowsOfEachReport) {
    EXPECT_TRUE(IsCompareDataRow("Int, 4 points", true));
    EXPECT_FALSE(IsCompareDataRow("Int, 0 points", true));
    EXPECT_FALSE(IsCompareDataRow("Int #3", true));
    EXPECT_FALSE(IsCompareDataRow("point, Int", true));
    EXPECT_TRUE(IsCompareDataRow("Exh #12", false));
    EXPECT_FALSE(IsCompareDataRow("Exh, 4 points", false));
    EXPECT_FALSE(IsCompareDataRow("", false));
}

// One report line with what must be derived from it. The size of kind is the position of the
// quantity in a row of the compare file, counting the lift as 1 and L/D as 2: flow is 3, valve
// area 4, and so on to port velocity at 8. A negative sign means the comparison runs by L/D
// instead of lift, which also selects the COMPAREN template.
struct KindCase {
    const char* line;
    int kind;
    const char* file_english;
    const char* file_metric;
};

TEST_F(CompareTest, QuantityKindAndTemplateFromTheLine) {
    const KindCase cases[] = {
        {"Compare CFM, Avg or 1 Cyl", 3, "COMPAREY", "COMPAREY.m"},
        {"Compare LPS by L/D", -3, "COMPAREN", "COMPAREN.m"},
        {"Compare Valve Area         VAr", 4, "COMPAREY", "COMPAREY.m"},
        {"Compare Flow Area          FAr", 5, "COMPAREY", "COMPAREY.m"},
        {"Compare Flow Coefficient   FlC", 6, "COMPAREY", "COMPAREY.m"},
        {"Compare Valve Velocity", 7, "COMPAREY", "COMPAREY.m"},
        {"Compare Port Velocity      PVe", 8, "COMPAREY", "COMPAREY.m"},
        {"Compare Port Velocity L/D  PVe", -8, "COMPAREN", "COMPAREN.m"},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(CompareKind(c.line), c.kind) << c.line;
        EXPECT_EQ(CompareTemplateName(c.line, false), c.file_english) << c.line;
        EXPECT_EQ(CompareTemplateName(c.line, true), c.file_metric) << c.line;
        // Every template the program can ask for is delivered.
        EXPECT_TRUE(IsFile(FindNoCase(fs::path(CORVANTA_DATA_DIR) / "TEXT" / c.file_metric))) << c.file_metric;
        EXPECT_TRUE(IsFile(FindNoCase(fs::path(CORVANTA_DATA_DIR) / "TEXT" / c.file_english))) << c.file_english;
    }
}

TEST_F(CompareTest, DeliveredTemplatesHaveTheirShape) {
    for (const char* name : {"COMPAREY", "COMPAREN", "COMPAREY.m", "COMPAREN.m"}) {
        std::string bytes;
        ASSERT_EQ(ReadWholeFile(fs::path(CORVANTA_DATA_DIR) / "TEXT" / name, bytes, 1 << 20), ReadStatus::Ok);
        const auto lines = SplitLines(bytes);
        // Each header entry takes two lines, its text and then a flag, which gives the factor 2.
        // After the entries come one line of column headings and six more lines. A line added or
        // lost in a template would shift what is read by position.
        ASSERT_EQ(lines.size(), 2u * kCompareTemplateEntries + 1 + 6) << name;
        int items = 0;
        for (int i = 0; i < kCompareTemplateEntries; ++i) {
            const std::string flag(lines[2 * i + 1]);
            ASSERT_TRUE(flag == "0" || flag == "1") << name << " entry " << i;
            if (flag == "0") {
                ++items;
                // The first test's item starts at column 18 of the merged line. A longer caption
                // would push it to the right, out of line with the items above and below.
                EXPECT_LE(lines[2 * i].size(), 18u) << name << " entry " << i;
            }
        }
        EXPECT_EQ(items, kCompareHeaderItems) << name;
        const std::string headings(lines[2 * kCompareTemplateEntries]);
        // "Avg" twice, each with room for a cylinder's name, above the two tests' columns.
        const size_t first = headings.find("Avg");
        ASSERT_NE(first, std::string::npos);
        const size_t second = headings.find("Avg", first + 3);
        ASSERT_NE(second, std::string::npos);
        EXPECT_LT(first + 7, second);
        EXPECT_LE(second + 3, 42u);
        // This looks at the first line end only: the first line feed must directly follow the
        // first carriage return.
        EXPECT_EQ(bytes.find('\n') - 1, bytes.find('\r'));  // CR LF
    }
}

TEST_F(CompareTest, MergePairsEveryLiftOfBothSides) {
    // Diff is test 2 minus test 1, and the percentage is taken from test 1: 42 against 40 gives
    // 2.0 and 2 / 40 = 5.0 %, while 45 against 50 gives -5.0 and -10.0 %.
    Compare(kInt1, kExh1, {{".100", ".200", ".300"}, {"42", "70", "99"}}, {{".100", ".200", ".300"}, {"30", "45", "66"}});
    EXPECT_EQ(Line(0), "          Comparison of Two Tests");
    EXPECT_EQ(Line(1), " Customer Name:   Smith                 Jones");
    EXPECT_EQ(Line(2), " Test File:       T1                    T2");
    EXPECT_EQ(Line(5), " Intake");
    EXPECT_EQ(Line(6), "  Tested at:      28\"                   28\"");
    EXPECT_EQ(Line(8), "  Valve Dia:      2.000                 2.000");
    EXPECT_EQ(Line(16), "  Valve Dia:      1.600                 1.600");
    EXPECT_EQ(Line(25), "Port            Avg     Lift  Test 1  Avg     Lift   Test 2    Diff        %");
    EXPECT_EQ(Trim(Line(26)), "Corrected Flow, CFM");
    EXPECT_EQ(Line(27), "                               28.0\"                 28.0\"");
    EXPECT_EQ(Line(28), "");
    EXPECT_EQ(Lines(29, 35),
              (std::vector<std::string>{
                  "Avg Intake         1    .100    40.0     1    .100    42.0      2.0      5.0",
                  "Avg Intake         1    .200    70.0     1    .200    70.0      0.0      0.0",
                  "Avg Intake         1    .300    90.0     1    .300    99.0      9.0     10.0",
                  " ",
                  "Avg Exhaust        1    .100    30.0     1    .100    30.0      0.0      0.0",
                  "Avg Exhaust        1    .200    50.0     1    .200    45.0     -5.0    -10.0",
                  "Avg Exhaust        1    .300    60.0     1    .300    66.0      6.0     10.0",
              }));
    EXPECT_EQ(app.output.OutCnt, 36);
    EXPECT_TRUE(home.Has("COMP1"));
    EXPECT_TRUE(home.Has("COMP2"));
}

TEST_F(CompareTest, ExtraLowPointOfTheSecondTestStandsAlone) {
    Compare(kInt1, kExh1, {{".020", ".100", ".200", ".300"}, {"12", "40", "70", "90"}}, kExh1);
    EXPECT_EQ(Line(29), "Avg Intake         -       -       -     1    .020    12.0        -        -");
    EXPECT_EQ(Line(30), "Avg Intake         1    .100    40.0     1    .100    40.0      0.0      0.0");
    EXPECT_EQ(Line(33), " ");
}

TEST_F(CompareTest, PointNotFarEnoughBelowPairsUp) {
    // .060 is more than 5 % below .100 but not more than .05 below it.
    Compare(kInt1, kExh1, {{".060", ".200", ".300"}, {"30", "70", "90"}}, kExh1);
    EXPECT_EQ(Line(29), "Avg Intake         1    .100    40.0     1    .060    30.0    -10.0    -25.0");
    EXPECT_EQ(Line(30), "Avg Intake         1    .200    70.0     1    .200    70.0      0.0      0.0");
}

TEST_F(CompareTest, EachPointPairsWithTheNearestLiftOfTheOtherTest) {
    // Test 2 measured at other steps (millimetres shown in inches): .157 lies within the tolerance
    // of .200, but .197 is nearer; .157 stands alone and .197 pairs with .200. An extra point at
    // .060 before test 1's .100 stands alone when test 2 has a .100 of its own.
    Compare(kInt1, kExh1, {{".060", ".100", ".157", ".197", ".315"}, {"30", "41", "60", "69", "91"}}, kExh1);
    EXPECT_EQ(Lines(29, 34),
              (std::vector<std::string>{
                  "Avg Intake         -       -       -     1    .060    30.0        -        -",
                  "Avg Intake         1    .100    40.0     1    .100    41.0      1.0      2.5",
                  "Avg Intake         -       -       -     1    .157    60.0        -        -",
                  "Avg Intake         1    .200    70.0     1    .197    69.0     -1.0     -1.4",
                  "Avg Intake         1    .300    90.0     1    .315    91.0      1.0      1.1",
                  " ",
              }));
}

TEST_F(CompareTest, APointOfTheFirstTestWithANearerNeighbourStandsAlone) {
    // The same the other way round: test 1's point without a partner stands alone.
    Compare({{".100", ".157", ".197", ".300"}, {"41", "60", "69", "91"}}, kExh1, kInt1, kExh1);
    EXPECT_EQ(Lines(29, 33),
              (std::vector<std::string>{
                  "Avg Intake         1    .100    41.0     1    .100    40.0     -1.0     -2.4",
                  "Avg Intake         1    .157    60.0     -       -       -        -        -",
                  "Avg Intake         1    .197    69.0     1    .200    70.0      1.0      1.4",
                  "Avg Intake         1    .300    91.0     1    .300    90.0     -1.0     -1.1",
                  " ",
              }));
}

TEST_F(CompareTest, PointsWithinTheToleranceAboveTheFirstPairUp) {
    Compare(kInt1, kExh1, {{".100", ".200", ".310"}, {"40", "70", "91"}}, kExh1);
    EXPECT_EQ(Line(31), "Avg Intake         1    .300    90.0     1    .310    91.0      1.0      1.1");
    // The separator directly after the third pair shows that .310 was used up by .300 and did not
    // get a second line of its own.
    EXPECT_EQ(Line(32), " ");
}

TEST_F(CompareTest, PointsTooFarApartStandAloneEach) {
    Compare(kInt1, kExh1, {{".100", ".200", ".400"}, {"40", "70", "95"}}, kExh1);
    EXPECT_EQ(Line(31), "Avg Intake         1    .300    90.0     -       -       -        -        -");
    EXPECT_EQ(Line(32), "Avg Intake         -       -       -     1    .400    95.0        -        -");
    EXPECT_EQ(Line(33), " ");
    EXPECT_EQ(Line(34), "Avg Exhaust        1    .100    30.0     1    .100    30.0      0.0      0.0");
}

TEST_F(CompareTest, ZeroValueOfTheFirstTestHasNoPerCent) {
    app.rpt.RptCylSel = 0;  // an average leaves a flow of 0 out
    Compare({{".100", ".200", ".300"}, {"0", "70", "90"}}, kExh1, {{".100", ".200", ".300"}, {"10", "70", "90"}},
            kExh1);
    // The percentage would divide by the 0 of test 1. The difference 10.0 is still shown and the
    // line ends there, without a dash in the last column, unlike the line of a lone point.
    EXPECT_EQ(Line(29), "Avg Intake         1    .100    .0       1    .100    10.0     10.0");
}

TEST_F(CompareTest, LongValuesAreReadWhole) {
    // Six characters: read back through a window that starts two blanks before the value, they lost
    // their last character.
    Compare({{".100", ".200", ".300"}, {"1234.5", "70", "90"}}, kExh1,
            {{".100", ".200", ".300"}, {"1240", "70", "90"}}, kExh1);
    // The difference is 1240 - 1234.5 = 5.5, and 5.5 / 1234.5 rounds to 0.4 %. A lost last
    // character would show in the value, in the difference or in both.
    EXPECT_EQ(Line(29), "Avg Intake         1    .100    1234.5   1    .100    1240.0    5.5      0.4");
}

TEST_F(CompareTest, CommasInNamesStayInTheirItem) {
    TypedTest(app.test, kInt1, kExh1);
    Name("Smith, J Racing", "T1, stage 2");
    Build();
    TypedTest(app.test, kInt1, kExh1);
    Name("Lee, K", "T2");
    app.test.PortTestDate[0] = "04/01/2025";
    Build();
    EXPECT_EQ(Line(1), " Customer Name:   Smith, J Racing       Lee, K");
    EXPECT_EQ(Line(2), " Test File:       T1, stage 2           T2");
    // Test 1 has no date, yet the date of test 2 must stay in its own column, which starts 22
    // characters after the first. An empty item has to be padded like any other.
    EXPECT_EQ(Line(3), " Test Date:                             04/01/2025");
}

TEST_F(CompareTest, LongCaptionOrNameStillShowsBothItems) {
    TypedTest(app.test, kInt1, kExh1);
    Name("Smith", "A very long test file name, 2025");
    Build();
    TypedTest(app.test, kInt1, kExh1);
    Name("Jones", "T2");
    // The word is changed after the first report and still appears in the merged page, so the
    // caption is made at the merge and does not come from COMP1.
    app.prefs.CategoryWord = "Engine Builder";  // " Engine Builder Name:" is longer than 18 characters
    Build();
    EXPECT_EQ(Line(1), " Engine Builder Name: Smith             Jones");
    // The file name has 32 characters, more than the 22 up to the second column, so test 2 follows
    // after a single blank. In the line above there is room after the long caption, and Jones
    // keeps its usual column.
    EXPECT_EQ(Line(2), " Test File:       A very long test file name, 2025 T2");
}

TEST_F(CompareTest, OtherQuantitiesUseTheirColumnAndFormat) {
    Compare(kInt1, kExh1, {{".100", ".200", ".300"}, {"42", "70", "99"}}, kExh1,
            SpecLine("Compare Flow Coefficient   FlC"));
    EXPECT_EQ(Trim(Line(26)), "Flow Coefficient");
    // Without the pressure line the blank line moves up to 27 and the data to 28, one earlier than
    // for flow. Tests of other quantities must not reuse the line numbers of the flow comparison.
    EXPECT_EQ(Line(27), "");  // no pressure line for areas and coefficients
    // The data begin one line earlier; the coefficients of 40 and 42 CFM at .100: .437 and .459.
    EXPECT_EQ(Line(28), "Avg Intake         1    .100    .437     1    .100    .459     .022      5.0");
}

TEST_F(CompareTest, LDComparisonInMetricUnitsUsesItsTemplateAndTheLDColumn) {
    // This preference switches to metric units. It is set before the first step so that both
    // reports and the template choice see the same units.
    app.prefs.PrefValues[18] = 1;
    Compare(kInt1, kExh1, kInt1, kExh1, SpecLine("Compare LPS by L/D"));
    EXPECT_EQ(Line(25), "Port            Avg     L/D   Test 1  Avg     L/D    Test 2    Diff        %");
    EXPECT_EQ(Trim(Line(26)), "Corrected Flow, LPS");
    EXPECT_EQ(Line(29).substr(24, 4), ".050");  // .100 / 2.000
}

TEST_F(CompareTest, MissingTemplateLeavesTheHeaderEmptyAndMergesTheData) {
    app.paths.install = home.Path();
    Compare(kInt1, kExh1, kInt1, kExh1);
    for (int i = 0; i <= 26; ++i) EXPECT_EQ(Line(i), "") << i;
    EXPECT_EQ(Line(29), "Avg Intake         1    .100    40.0     1    .100    40.0      0.0      0.0");
}

TEST_F(CompareTest, TooManyLinesEndTheMerge) {
    Side many_int, many_exh;
    for (int p = 1; p <= 30; ++p) {
        many_int.lifts.push_back(Format(0.02 * p, "#.000"));
        many_int.flows.push_back(std::to_string(10 + p));
        many_exh.lifts.push_back(Format(0.02 * p, "#.000"));
        many_exh.flows.push_back(std::to_string(5 + p));
    }
    // Test 2 at lifts far from test 1's: every point stands alone.
    Side far_int = many_int, far_exh = many_exh;
    // Test 1 ends at .600 and test 2 now begins at 1.020, so even the closest lifts are .420 apart
    // and no pair can form. With 8 cylinders, 2 sides and 30 points each test brings 480 rows, 960
    // lines if all were written.
    for (auto& l : far_int.lifts) l = Format(Val(l) + 1, "#.000");
    for (auto& l : far_exh.lifts) l = Format(Val(l) + 1, "#.000");
    app.rpt.RptCylSel = 0;  // every cylinder's rows: far more lines than the merge writes
    TypedTest(app.test, many_int, many_exh, 8);
    Name("Smith", "T1");
    Build();
    TypedTest(app.test, far_int, far_exh, 8);
    Name("Jones", "T2");
    Build();
    // The last permitted line is filled and the one after it is untouched, so the merge stops
    // exactly at the limit and not one line before or after it.
    EXPECT_EQ(app.output.OutCnt, kCompareMaxLine + 1);
    EXPECT_FALSE(Line(kCompareMaxLine).empty());
    EXPECT_TRUE(Line(kCompareMaxLine + 1).empty());
}

TEST_F(CompareTest, FailedCompareFileIsReportedAndEndsTheComparison) {
    TypedTest(app.test, kInt1, kExh1);
    Name("Smith", "T1");
    const fs::path comp1 = home.Path() / "COMP1";
    home.Write("COMP1", "old");
    // The fault must be set before the next statement, which itself calls WriteFileAtomic on COMP1
    // to learn the error text the user will see. Without the fault that call would replace "old"
    // with "x". Because the rename is the step that fails, the previous file keeps its content.
    ScopedWriteFault fault(WriteFault::Rename);
    prompt.ExpectMessage(WriteFailedText(comp1.string(), WriteFileAtomic(comp1, "x").error), "", Buttons::OK,
                         Answer::OK);
    Build();
    // A failed write takes the comparison back to its start: no step counts as done and there are
    // no lines to show, so the next report would not be merged with a missing first half.
    EXPECT_EQ(app.output.CompareCnt, 0);
    EXPECT_EQ(app.output.OutCnt, -1);
    EXPECT_EQ(home.Read("COMP1"), "old");
}

// ---------------------------------------------------------------- one-cylinder comparisons

class OneCylinderCompare : public CompareTest {
protected:
    // The order matters. The current test is saved before the first step, since typing the second
    // test overwrites the tables and afterwards only that file can bring it back. The old path is
    // noted before Name replaces it. The tests then start where the Open dialog would hand over.
    void SetUp() override {
        CompareTest::SetUp();
        // The current test has two cylinders; its second cylinder is compared.
        TypedTest(app.test, {{".100", ".200"}, {"44", "70"}}, {{".100", ".200"}, {"30", "50"}}, 2);
        Name("Smith", "T1");
        app.fileio.FileKind = kFileTest;
        app.fileio.SaveMode = 1;
        SaveSpecFile(app, prompt);  // the current-work file the comparison comes back to
        app.rpt.RptCylSel = 3;
        // The tests expect this 1 back in TestChanged once the current test has returned, so
        // unsaved changes are not forgotten because of a comparison.
        app.TestChangedSaved = 1;
        Build();
        ASSERT_EQ(app.output.CompareCnt, 1);
        previous_path = app.files.TestPath;
        // The Open dialog has loaded the test to compare with.
        TypedTest(app.test, {{".100", ".200"}, {"40", "71"}}, {{".100", ".200"}, {"31", "50"}}, 2);
        Name("Jones", "T2");
        hooks.FillResults = [this]() { ++fills; };
    }
    const std::string question = CR("Pick which cylinder for comparison (1 - 2)\n  - 1  Cyl 1\n  - 2  Cyl 2\n");
    std::string previous_path;
    CompareStepHooks hooks;
    int fills = 0;
};

TEST_F(OneCylinderCompare, PickedCylinderIsComparedAndTheChoiceComesBack) {
    // 5 is outside 1 to 2, so the message appears and the same question is put again. Only the
    // second answer is used, and the results are filled once.
    prompt.ExpectInput(question, "", "5");
    prompt.ExpectMessage("Enter a number between 1 and 2.", "", Buttons::OK, Answer::OK);
    prompt.ExpectInput(question, "", "1");
    EXPECT_TRUE(CompareWithOpenedTest(app, prompt, previous_path, hooks));
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(app.output.CompareCnt, 2);
    // CompareCyl keeps the choice of the first test, 3 for cylinder 2, and RptCylSel gets the same
    // value back. The pick for test 2 shows only in the heading "Cyl 1".
    EXPECT_EQ(app.CompareCyl, 3);
    EXPECT_EQ(app.rpt.RptCylSel, 3);  // the report's own choice again
    EXPECT_EQ(app.test.TestChanged, 1);
    // The headings name the two cylinders; every line shows one cylinder.
    EXPECT_EQ(Line(25), "Port            Cyl 2   Lift  Test 1  Cyl 1   Lift   Test 2    Diff        %");
    // 40 - 44 = -4.0, and -4 / 44 = -9.1 %. TypedTest gives both cylinders of a test the same
    // points, so these numbers do not tell which cylinder was read; the headings checked above do.
    EXPECT_EQ(Line(29), "One Cyl Int        1    .100    44.0     1    .100    40.0     -4.0     -9.1");
    EXPECT_EQ(Line(32), "One Cyl Exh        1    .100    30.0     1    .100    31.0      1.0      3.3");
}

TEST_F(OneCylinderCompare, CancelEndsTheComparisonAndBringsTheCurrentTestBack) {
    prompt.ExpectInput(question, "", std::nullopt);
    EXPECT_FALSE(CompareWithOpenedTest(app, prompt, previous_path, hooks));
    EXPECT_TRUE(prompt.AllShown());  // asked once: Cancel does not repeat the question
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(app.output.CompareCnt, 0);
    EXPECT_EQ(app.rpt.RptCylSel, 3);
    EXPECT_EQ(app.files.TestTitle, "T1");
    // Port 2 is the intake of cylinder 2. The value 44 belongs to the saved test, where the opened
    // one had 40, so this proves that the tables were loaded back and not just the names.
    EXPECT_EQ(app.test.Cell(2, 1, 7), "44");
    EXPECT_EQ(app.test.TestChanged, 1);
}

TEST_F(OneCylinderCompare, SameTestFromTheLibraryGetsTheNote) {
    prompt.ExpectMessage(kSameTestNote, "", Buttons::OK, Answer::OK);
    prompt.ExpectInput(question, "", "2");
    std::string same = previous_path;
    // The path differs from the old one in case only and must still count as the same test. The
    // cast to unsigned char is needed because toupper is undefined for negative values, which a
    // plain char can hold for letters outside ASCII. The note does not end the comparison: the
    // question follows and the result is true.
    for (auto& c : same) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    app.files.TestPath = same;
    EXPECT_TRUE(CompareWithOpenedTest(app, prompt, previous_path, hooks));
}

TEST_F(OneCylinderCompare, CylinderWithoutDataIsReported) {
    // Ports 0 and 1 are the intake and exhaust of cylinder 1, the one picked below. The user gets
    // a message, but the step still returns true, unlike Cancel, and the report's cylinder choice
    // is restored.
    for (int port : {0, 1})
        for (int p = 1; p <= 2; ++p) app.test.Cell(port, p, 7).clear();
    prompt.ExpectInput(question, "", "1");
    prompt.ExpectMessage(kNoCompareDataText, "", Buttons::OK, Answer::OK);
    EXPECT_TRUE(CompareWithOpenedTest(app, prompt, previous_path, hooks));
    EXPECT_EQ(app.rpt.RptCylSel, 3);
}

// ---------------------------------------------------------------- two fixture tests

TEST(CompareFixtures, TestComparedWithItsLibraryCopy) {
    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    testing::PrepareState(app, home);
    testing::LoadFixture(app, home, "test_1cyl_english.vxq");
    SetDataColumns(app.test, app.prefs);
    app.rpt = RptSettings{0, "28", "28", 0};
    app.TestChangedSaved = 0;
    // The first comparison step, as Make Report runs it.
    app.output.OutSpecLine = SpecLine("Compare CFM, Avg or 1 Cyl");
    std::string base = "REPTSPC";
    ASSERT_EQ(FindOutputSpec(app.paths.install, app.prefs, base, "Compare CFM, Avg or 1 Cyl", app.output.OutSpecLine),
              OutputSpecStatus::Ok);
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, MakeCompareTests(app, prompt)};
    int work = 0, curves = 0;
    MakeOutput(env, app.output, work, 3, app.output.OutSpecLine, curves);
    ASSERT_EQ(app.output.CompareCnt, 1);
    ResultsHooks results;
    int handed = 0;
    results.ShowCompareOpen = [&]() { ++handed; };
    // After the first step there is nothing to show yet, so filling the grid hands over to the
    // Open dialog once instead of displaying a page.
    EXPECT_EQ(FillResultsGrid(app, prompt, results, false), ResultsFill::HandedOff);
    EXPECT_EQ(handed, 1);

    // The second comparison step: the Open dialog loads the library copy of the same test.
    const fs::path copy = home.Path() / "KZRDAT" / "Smith" / "H-1021";
    // copy_file does not create folders, so the category folder has to exist first. The copy has
    // the same readings as the current test, which is why each difference checked below is 0.0.
    fs::create_directories(copy.parent_path());
    fs::copy_file(home.Path() / kCurrentWorkFile, copy);
    const std::string previous = app.files.TestPath;
    app.fileio.WorkFile = "Smith\\H-1021";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    ASSERT_EQ(app.fileio.OpenFailed, 0);
    CompareStepHooks step;
    step.FillResults = [&]() { FillResultsGrid(app, prompt, results, true); };
    ASSERT_TRUE(CompareWithOpenedTest(app, prompt, previous, step));

    const std::string& text = app.output.DispGrid.txtResults;
    // Bench type 3: flow = reading x range flow / 100 - leakage, at the test's own 28".
    for (const char* line : {
             "Avg Intake         1    .100    21.5     1    .100    21.5      0.0      0.0",
             "Avg Intake         1    .300    49.0     1    .300    49.0      0.0      0.0",
             "Avg Intake         1    .500    108.0    1    .500    108.0     0.0      0.0",
             "Avg Exhaust        1    .100    23.2     1    .100    23.2      0.0      0.0",
             "Avg Exhaust        1    .500    115.0    1    .500    115.0     0.0      0.0",
         })
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
    // Both columns come from the same readings but carry different customers, since the second
    // name is the folder of the library copy.
    EXPECT_NE(text.find(" Customer Name:   Smith, J              Smith\r\n"), std::string::npos);
    EXPECT_EQ(app.output.OutTitle, "Compare Heads");
    EXPECT_EQ(app.output.SpecialCalcs, 2);
    // Five pairs a side and the blank line between: the text ends with the last exhaust line.
    EXPECT_EQ(app.output.OutCnt, 29 + 5 + 1 + 5 - 2);
    // The current test is back.
    EXPECT_EQ(app.files.TestPath, previous);

    // The engine estimate next, in the same report window: it is not possible, and nothing of the
    // comparison shows under its title.
    ASSERT_EQ(FindOutputSpec(app.paths.install, app.prefs, base, "Engine Performance Est.", app.output.OutSpecLine),
              OutputSpecStatus::Ok);
    prompt.ExpectMessage(kEngineNotPossible, "", Buttons::OK, Answer::OK);
    MakeOutput(env, app.output, work, 3, app.output.OutSpecLine, curves);
    ASSERT_EQ(FillResultsGrid(app, prompt, results, true), ResultsFill::Shown);
    EXPECT_EQ(app.output.OutTitle, "Engine Performance");
    // The message takes the place of the results, and the two searches after it make sure that
    // neither the title nor the data lines of the earlier comparison are left in the reused
    // window.
    EXPECT_NE(app.output.DispGrid.txtResults.find(kEngineNotPossible), std::string::npos);
    EXPECT_EQ(app.output.DispGrid.txtResults.find("Comparison"), std::string::npos) << app.output.DispGrid.txtResults;
    EXPECT_EQ(app.output.DispGrid.txtResults.find("Avg Intake"), std::string::npos);
}

}  // namespace
}  // namespace corvanta
