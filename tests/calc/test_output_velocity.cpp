// Probe velocities of the output builder in both unit systems: pitot pressures recorded in inches
// of water (English) or centimetres of water (metric) come out as feet or metres per second, the
// same units as the calculated valve and port velocities next to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/make_output.h"
#include "calc/test_output_fixtures.h"
#include "model/data_columns.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

using testing::OutputFixture;
using testing::SpecLine;
using Cells = std::vector<std::string>;

constexpr double kFtToM = 0.3049;  // the program's feet-per-second to metres-per-second factor

// Pitot pressure in inches of water at port q, point p (2 or 3), probe location k (1..9).
double ProbeInches(int q, int p, int k) { return 0.5 * k + q + (p - 2); }

// The two-cylinder test with pitot pressures (test option 19 = 2) on its probe columns, in English
// units or as the same test measured in metric units: millimetres, litres per second and
// centimetres of water. Corrected to the tests' own pressure, so every pressure factor is 1.
// probe_option 2: nine locations at the survey lifts; 3: one probe (column 21) at the survey lifts.
void FillProbeTest(OutputFixture& f, bool metric, int probe_option = 2) {
    TestTables& t = f.test;
    testing::FillTwoCylinderTest(t);
    f.prefs.PrefValues[18] = metric ? 1 : 0;
    SetDataColumns(t, f.prefs);
    t.Spec(kSecTestOptions, 18) = std::to_string(probe_option);
    t.Spec(kSecTestOptions, 19) = "2";
    auto probe_text = [&](double inches) { return metric ? Format(inches * 2.54, "##0.000") : Format(inches, "#0.00"); };
    for (int port = 0; port < 4; ++port)
        for (int p = 1; p <= 3; ++p)
            for (int k = 1; k <= 9; ++k) {
                std::string& cell = t.Cell(port, p, 20 + k);
                cell.clear();
                if (probe_option == 3 && k == 1 && p >= 2)
                    cell = probe_text(p == 2 ? 1.0 : 4.0);  // 1" and 4" of water at .200 and .300
                else if (probe_option != 3 && p >= 2)
                    cell = probe_text(ProbeInches(port, p, k));
            }
    if (!metric) return;

    for (int n : {0, 1}) t.Spec(kSecTestOptions, n) = "71.12";  // 28" of water
    f.rpt.RptPresInt = "71.12";
    f.rpt.RptPresExh = "71.12";
    f.graph.GraphPresInt = "71.12";
    f.graph.GraphPresExh = "71.12";
    // The head of the English test in millimetres.
    const std::pair<int, const char*> head[] = {{1, "50.8"},  {2, "7.62"},  {7, "38.1"},
                                                {11, "40.64"}, {12, "7.62"}, {17, "30.48"}};
    for (const auto& [n, mm] : head) t.Spec(kSecHead, n) = mm;
    t.Spec(kSecTestOptions, 3) = "101.6";
    t.Spec(kSecTestOptions, 20) = "5.08";
    t.Spec(kSecTestOptions, 21) = "7.62";
    t.Spec(kSecBench, 16) = "5.08";
    t.Spec(kSecBench, 17) = "7.62";
    const char* lifts[] = {"2.54", "5.08", "7.62"};
    for (int port = 0; port < 4; ++port)
        for (int p = 1; p <= 3; ++p) {
            t.Cell(port, p, 0) = lifts[p - 1];
            t.Cell(port, p, 7) = Format(Val(t.Cell(port, p, 7)) * 0.472, "##0.000");  // CFM typed in -> LPS
        }
}

const std::vector<std::pair<int, std::string>> kNineLocations(9, {17, "Loc"});

struct UnitCase {
    const char* name;
    bool metric;
    // Hand-worked from velocity = 41.5375 x Sqr(2.54 x inches of water) feet per second, and
    // x 0.3049 for metres per second (cm of water / 2.54 = inches). For scale: 1" of water is
    // 249 Pa, and Sqr(2 x 249 / 1.225 kg/m^3) = 20.2 m/s.
    double vel_half_inch;  // .5" (1.27 cm)
    double vel_one_inch;   // 1" (2.54 cm)
    double vel_max;        // 8.5" (21.59 cm): Exh #2 at the second survey, location I
    const char* int1_label;
    Cells int1_row;        // location table of Int #1 at the first survey lift
    const char* meas_avg;  // mean of the location averages of Int #1 and Int #2 there
    const char* calc_avg;  // calculated port velocity of Int #1 there: 70 CFM (33.04 LPS)
};

const UnitCase kUnitCases[] = {
    {"English", false, 46.8104, 66.1999, 193.0042, "Int #1 .200\" Lift",
     {"Int #1", "47", "66", "81", "94", "105", "115", "124", "132", "140", "100"},
     "120", "95"},  // 70 / (0.7854 x 1.5^2) x 144 / 60
    {"Metric", true, 14.2725, 20.1843, 58.8470, "Int #1 5.08mm Lift",
     {"Int #1", "14", "20", "25", "29", "32", "35", "38", "40", "43", "31"},
     "36", "29"},  // 33.04 / (0.7854 x 38.1^2) x 1000
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class ProbeVelocityUnits : public ::testing::TestWithParam<UnitCase>, public OutputFixture {};

TEST_P(ProbeVelocityUnits, MeasuredPortVelocitiesReport) {
    const UnitCase& c = GetParam();
    FillProbeTest(*this, c.metric);
    Build(SpecLine("Measured Port Velocities   Int & Exh", kNineLocations));
    ASSERT_EQ(out.OutCnt, 8);
    EXPECT_EQ(out.ChanNames[0], c.int1_label);
    EXPECT_NEAR(out.PlotData.Get(1, 0), c.vel_half_inch, 0.001);
    EXPECT_NEAR(out.PlotData.Get(2, 0), c.vel_one_inch, 0.001);
    EXPECT_NEAR(out.VelMapMax, c.vel_max, 0.001);
    EXPECT_NEAR(out.VelMapMin, c.vel_half_inch, 0.001);
    // The recorded pressures stay as they were.
    EXPECT_EQ(test.Cell(0, 2, 22), c.metric ? "2.540" : "1.00");
}

TEST_P(ProbeVelocityUnits, LocationTablesShowMeasuredAndCalculatedInOneUnit) {
    const UnitCase& c = GetParam();
    FillProbeTest(*this, c.metric);
    Build(SpecLine("Port Velocity Locations    Calc Int & Exh", kNineLocations));
    EXPECT_EQ(Row(3, 10), c.int1_row);
    EXPECT_EQ(Row(7, 1), (Cells{"Meas Avg", c.meas_avg}));
    EXPECT_EQ(Row(8, 1), (Cells{"Calc Avg", c.calc_avg}));
}

INSTANTIATE_TEST_SUITE_P(Units, ProbeVelocityUnits, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same head measured in either unit system shows the same air speeds once feet per second are
// turned into metres per second: the nine-location report and the intake port map graph.
TEST(ProbeVelocityAcrossUnits, MetricAgreesWithEnglish) {
    struct Build {
        const char* line;
        int kind;
        int surveys;
    };
    const Build builds[] = {
        {"Measured Port Velocities   Int & Exh", 3, 8},  // every port at both survey lifts
        {"Intake Vel (port map)", 4, 4},                 // the intake ports only
    };
    for (const auto& b : builds) {
        SCOPED_TRACE(b.line);
        OutputFixture english, metric;
        FillProbeTest(english, false);
        FillProbeTest(metric, true);
        const auto line = SpecLine(b.line, kNineLocations);
        english.Build(line, b.kind);
        metric.Build(line, b.kind);
        ASSERT_EQ(english.out.OutCnt, b.surveys);
        ASSERT_EQ(metric.out.OutCnt, b.surveys);
        std::vector<double> shown, expected;
        for (int s = 0; s < b.surveys; ++s)
            for (int k = 1; k <= 9; ++k) {
                const double ft = english.out.PlotData.Get(k, s);
                ASSERT_GT(ft, 40) << s << " " << k;  // every location has a pressure
                expected.push_back(ft * kFtToM);
                shown.push_back(metric.out.PlotData.Get(k, s));
            }
        EXPECT_THAT(shown, ::testing::Pointwise(::testing::DoubleNear(1e-9), expected));
        EXPECT_NEAR(metric.out.VelMapMax, english.out.VelMapMax * kFtToM, 1e-9);
        EXPECT_NEAR(metric.out.VelMapMin, english.out.VelMapMin * kFtToM, 1e-9);
    }
}

// One probe reading per point (test option 18 = 3): the "Vel #1" column of the calculated report sits
// beside the calculated velocities and is in their unit.
TEST(ProbeVelocityAcrossUnits, SingleProbeColumnOfTheCalculatedReport) {
    struct Case {
        bool metric;
        Cells row2;  // Int #1 at the first survey lift: valve velocity, port velocity, Vel #1
        Cells row3;
    };
    const Case cases[] = {
        // 70 CFM through .200 x 3.1416 x 2.000 and the 1.5" port; 1" of water. 90 CFM; 4" of water.
        {false, {"133.7", "95.1", "66.20"}, {"114.6", "122.2", "132.40"}},
        // 33.04 LPS through 5.08 x 3.1416 x 50.8 mm^2 (x .01 = sq.cm, x 10) and 0.7854 x 38.1^2 mm^2
        // (x 1000); 2.54 cm of water: 66.20 ft/s x .3049. 42.48 LPS; 10.16 cm.
        {true, {"40.8", "29.0", "20.18"}, {"34.9", "37.3", "40.37"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metric ? "metric" : "English");
        OutputFixture f;
        FillProbeTest(f, c.metric, 3);
        f.Build(SpecLine("Calculated Flow, Int & Exh"));
        ASSERT_EQ(f.out.OutTable.Cell(11, 0), "Vel #1");
        ASSERT_EQ(f.out.OutTable.Cell(9, 0), "Valve Velocity");
        auto velocities = [&](int r) {
            return Cells{f.out.OutTable.Cell(9, r), f.out.OutTable.Cell(10, r), f.out.OutTable.Cell(11, r)};
        };
        EXPECT_EQ(velocities(2), c.row2);
        EXPECT_EQ(velocities(3), c.row3);
    }
}

// Probe readings recorded as velocities (test option 19 of 0 or 1) are already in the test's own
// unit and are shown as recorded, metric or not.
TEST(ProbeVelocityAcrossUnits, RecordedVelocitiesAreNotConverted) {
    for (const char* option : {"0", "1"})
        for (bool metric : {false, true}) {
            SCOPED_TRACE(std::string(option) + (metric ? " metric" : " English"));
            OutputFixture f;
            FillProbeTest(f, metric);
            f.test.Spec(kSecTestOptions, 19) = option;
            f.test.Cell(0, 2, 21) = "37";
            f.Build(SpecLine("Measured Port Velocities   Int & Exh", kNineLocations));
            ASSERT_EQ(f.out.OutCnt, 8);
            EXPECT_DOUBLE_EQ(f.out.PlotData.Get(1, 0), 37);
        }
}

}  // namespace
}  // namespace corvanta
