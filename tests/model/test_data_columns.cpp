/*
 * Checks three operations on a TestTables object: SetDataColumns fills the titles and limits of
 * the grid columns, DecodeProbeSettings turns option texts into column counts, and FindDataExtent
 * scans the cells for the last filled point and the fullest port. The two fixtures prepare their
 * tables with InitSpecMenuTables and then overwrite single settings, so a case states just what it
 * varies. The metric column list is the English one with some rows replaced. Loops over cases
 * reuse the same tables, so a case must set the inputs it depends on.
 */
#include "model/data_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/spec_tables.h"

namespace corvanta {
namespace {

// One expected grid column. grid_col indexes ColTitle, ColMin and ColMax, and a row's position in
// the list must equal it, because MetricColumns() overwrites rows by index.
struct ColumnCase {
    int grid_col;
    std::string title;
    double min;
    double max;
};

// The grid columns in English units, as the cell editor checks them.
std::vector<ColumnCase> EnglishColumns() {
    std::vector<ColumnCase> cols = {
        {0, "Point", 0, 0},
        {1, "Lift \"", 0, 3},
        {2, "L/D", 0, 2},
        {3, "Range", 1, 3.001},
        {4, "Test Pres \"", 3, 100},
        {5, "Flow Pres %", 0, 105},
        {6, "Test Temp", 30, 170.001},
        {7, "Flow Temp", 30, 170.001},
        {8, "CFM", 0, 1500},
        {9, "Stblty +/- %", 0, 100},
        {10, "Swirl", -10000, 10000.001},
        {11, "Swirl +/- %", 0, 100},
        {12, "Baro. Pres", 20, 120},
        {13, "Dew Point", 0, 90},
        {14, "Tumble", -10000, 10000},
        {15, "Tumble +/- %", 0, 100},
        {16, "Tumble", -10000, 10000},
        {17, "Tumble +/- %", 0, 100},
        {18, "Tumble", -10000, 10000},
        {19, "Tumble +/- %", 0, 100},
        {20, "Tumble", -10000, 10000},
        {21, "Tumble +/- %", 0, 100},
    };
    // The probe columns follow column 21: k = 1 gives "Vel #1" at column 22 and k = 16 gives "Vel
    // #16" at column 37.
    for (int k = 1; k <= 16; ++k) cols.push_back({21 + k, "Vel #" + std::to_string(k), 0, 500});
    cols.push_back({38, "", 0, 0});
    return cols;
}

// Starts from the English list, so a column without a metric row is expected to stay as it is:
// column 8 changes from CFM up to 1500 to LPS up to 1000, while column 9 keeps its row.
std::vector<ColumnCase> MetricColumns() {
    std::vector<ColumnCase> cols = EnglishColumns();
    auto set = [&](int grid_col, std::string title, double min, double max) {
        cols[grid_col] = {grid_col, std::move(title), min, max};
    };
    set(1, "Lift mm", 0, 100);
    set(4, "Test Prs cm", 3, 200);
    set(6, "Test Temp", 0, 60.001);
    set(7, "Flow Temp", 0, 60.001);
    set(8, "LPS", 0, 1000);
    set(12, "Baro. Pres", 50, 1000);
    return cols;
}

// Looks the columns up by number in the three parallel arrays. The EXPECT forms let the loop go on
// after a mismatch, and the trace names the column, so one run reports the wrong columns together.
void ExpectColumns(const TestTables& t, const std::vector<ColumnCase>& expected) {
    for (const auto& c : expected) {
        SCOPED_TRACE("grid column " + std::to_string(c.grid_col));
        EXPECT_EQ(t.ColTitle[c.grid_col], c.title);
        // The comparison allows a few units in the last place, far less than the .001 that sets
        // 3.001 apart from 3.
        EXPECT_DOUBLE_EQ(t.ColMin[c.grid_col], c.min);
        EXPECT_DOUBLE_EQ(t.ColMax[c.grid_col], c.max);
    }
}

class SetDataColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        // Bench type 3 is one for which SetDataColumns fills column 3, as the Range row of the
        // expected lists needs. Type 6 would leave the stale values below in place.
        t.Spec(kSecBench, 0) = "3";
        // Stale values a previous run could have left behind.
        for (int c = 0; c < kGridColumnCount; ++c) {
            // Neither this title nor a limit of -1 occurs in the expected lists, so a column that
            // is skipped shows up as a mismatch.
            t.ColTitle[c] = "stale";
            t.ColMin[c] = -1;
            t.ColMax[c] = -1;
        }
    }
    // PrefValues[18] selects the units, with 1 for metric. The value stays until the next call, so
    // a loop that mixes units must call this for each case.
    void Metric(bool on) { prefs.PrefValues[18] = on ? 1 : 0; }

    TestTables t;
    Preferences prefs;
};

// Metric() is not called here, so this also pins that default Preferences mean English units.
TEST_F(SetDataColumnsTest, EnglishUnitsGiveEveryColumnItsTitleAndLimits) {
    SetDataColumns(t, prefs);
    ExpectColumns(t, EnglishColumns());
    EXPECT_EQ(t.PresUnit, "\"");
    EXPECT_EQ(t.LenUnit, "\"");
    EXPECT_EQ(t.LiftFmt, "##.000");
}

TEST_F(SetDataColumnsTest, MetricUnitsReplaceTheMetricColumns) {
    Metric(true);
    SetDataColumns(t, prefs);
    ExpectColumns(t, MetricColumns());
    EXPECT_EQ(t.PresUnit, "cm");
    EXPECT_EQ(t.LenUnit, "mm");
    // The metric format has one more digit before the point and one fewer after it, which fits
    // lifts up to 100 instead of 3.
    EXPECT_EQ(t.LiftFmt, "###.00");
}

// Both runs use the same tables, so columns 1, 4, 6, 7, 8 and 12 must be written in English mode
// too, not just when metric is on.
TEST_F(SetDataColumnsTest, SwitchingBackToEnglishLeavesNothingMetricBehind) {
    Metric(true);
    SetDataColumns(t, prefs);
    Metric(false);
    SetDataColumns(t, prefs);
    ExpectColumns(t, EnglishColumns());
    EXPECT_EQ(t.LiftFmt, "##.000");
}

// Pins the order of two steps: PrefValues[25] at 1 raises both maxima to 1000, then metric units
// write 200 over column 4. The other way round, the fourth case would end with 1000 for the test
// pressure.
TEST_F(SetDataColumnsTest, HighPressurePreferenceRaisesPressureMaximaBeforeMetricLimits) {
    struct Case {
        bool metric;
        int pref25;
        double test_pres_max;
        double flow_pres_max;
    };
    const Case cases[] = {
        {false, 0, 100, 105},
        {false, 1, 1000, 1000},
        {true, 0, 200, 105},
        {true, 1, 200, 1000},  // metric caps the test pressure again, not the flow pressure
        {false, 2, 100, 105},  // only 1 switches it on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.metric) + " pref25=" + std::to_string(c.pref25));
        Metric(c.metric);
        // The third case expects 105 in column 5 right after the second left 1000 there, so a
        // raised maximum must not stick once the preference is off.
        prefs.PrefValues[25] = c.pref25;
        SetDataColumns(t, prefs);
        EXPECT_DOUBLE_EQ(t.ColMax[4], c.test_pres_max);
        EXPECT_DOUBLE_EQ(t.ColMax[5], c.flow_pres_max);
        EXPECT_DOUBLE_EQ(t.ColMin[4], 3);
        EXPECT_DOUBLE_EQ(t.ColMin[5], 0);
    }
}

// Column 1 becomes the set pressure when PrefValues[21] is 1 and test option 14 reads as 3. If
// either is missing, the lift row of the current units stays.
TEST_F(SetDataColumnsTest, SetPressureModeNeedsPreferenceAndLiftPattern) {
    struct Case {
        int pref21;
        const char* lift_pattern;
        bool metric;
        const char* title;
        double min;
        double max;
    };
    // The pattern is read as a number, so " 3" with its leading blank still counts as 3. Metric
    // changes the unit in the set pressure title but not its limits of 1 and 500.
    const Case cases[] = {
        {1, "3", false, "Set Pres \"", 1, 500},
        {1, "3", true, "Set Pres cm", 1, 500},  // after the metric lift maximum
        {1, " 3", false, "Set Pres \"", 1, 500},
        {0, "3", false, "Lift \"", 0, 3},
        {1, "2", false, "Lift \"", 0, 3},
        {1, "", false, "Lift \"", 0, 3},
        {1, "-1", true, "Lift mm", 0, 100},
        {2, "3", false, "Lift \"", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("pref21=") + std::to_string(c.pref21) + " option14=[" + c.lift_pattern + "]");
        prefs.PrefValues[21] = c.pref21;
        Metric(c.metric);
        t.Spec(kSecTestOptions, 14) = c.lift_pattern;
        SetDataColumns(t, prefs);
        EXPECT_EQ(t.ColTitle[1], c.title);
        EXPECT_DOUBLE_EQ(t.ColMin[1], c.min);
        EXPECT_DOUBLE_EQ(t.ColMax[1], c.max);
    }
}

// For bench type 6, what column 3 held before the call must survive it. The type is read as a
// number, so a leading blank makes no difference.
TEST_F(SetDataColumnsTest, BenchType6LeavesTheRangeColumnAlone) {
    for (const char* bench : {"6", " 6"}) {
        SCOPED_TRACE(bench);
        t.Spec(kSecBench, 0) = bench;
        // These values differ from the Range row, so an overwrite would be noticed. They are
        // written again in each round, so the second does not lean on the first.
        t.ColTitle[3] = "Full CFM";
        t.ColMin[3] = 10;
        t.ColMax[3] = 1500;
        SetDataColumns(t, prefs);
        EXPECT_EQ(t.ColTitle[3], "Full CFM");
        EXPECT_DOUBLE_EQ(t.ColMin[3], 10);
        EXPECT_DOUBLE_EQ(t.ColMax[3], 1500);
        // The neighbours are still set.
        EXPECT_EQ(t.ColTitle[2], "L/D");
        EXPECT_EQ(t.ColTitle[4], "Test Pres \"");
    }
}

TEST_F(SetDataColumnsTest, OtherBenchTypesGetTheRangeColumn) {
    // 5 and 7 lie on either side of the exception, and a blank or negative type gets the Range
    // column as well.
    for (const char* bench : {"", "-1", "0", "2", "5", "7", "10"}) {
        SCOPED_TRACE(bench);
        t.Spec(kSecBench, 0) = bench;
        t.ColTitle[3] = "Full CFM";
        SetDataColumns(t, prefs);
        EXPECT_EQ(t.ColTitle[3], "Range");
        EXPECT_DOUBLE_EQ(t.ColMin[3], 1);
        EXPECT_DOUBLE_EQ(t.ColMax[3], 3.001);
    }
}

// The index into VelMapValues is the probe number, so entries 1 to 16 are zeroed and entry 0 keeps
// its value.
TEST_F(SetDataColumnsTest, ResetsTheVelocityMapValuesOfTheProbes) {
    for (auto& v : t.VelMapValues) v = 42;
    SetDataColumns(t, prefs);
    EXPECT_DOUBLE_EQ(t.VelMapValues[0], 42);  // not a probe location
    for (int k = 1; k <= 16; ++k) EXPECT_DOUBLE_EQ(t.VelMapValues[k], 0) << k;
}

// ---- DecodeProbeSettings ---------------------------------------------------------------------

TEST(DecodeProbeSettingsTest, ProbeOptionGivesColumnCountAndPictureMode) {
    struct Case {
        const char* option;
        int count;
        int picture;
    };
    const Case cases[] = {
        {"", 0, 0},   {"0", 0, 0},    {"-1", -1, 0}, {"1", 9, 0},   {"2", 9, 0},    {" 2", 9, 0},
        {"3", 1, 0},  {"4", 1, 1},    {"5", 16, 0},  {"6", 16, 0},  {"2.5", 9, 0},  {"2.6", 1, 0},
        {"abc", 0, 0}, {"3.5", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("probe option [") + c.option + "]");
        // picture starts at 1 because most cases expect 0: the function has to write it even when
        // the mode is off.
        int probes = 99, tumbles = 99, flag = 99, picture = 1;
        DecodeProbeSettings(c.option, probes, "0", tumbles, flag, picture);
        EXPECT_EQ(probes, c.count);
        EXPECT_EQ(picture, c.picture);
    }
}

// Options 1 to 4 give 1, 2, 4 and 8 columns with flag 0, and 5 to 8 repeat these counts with flag
// 1, so 7 gives 4 columns and flag 1. At 0 or -1 the number itself is the count and the flag is
// not written.
TEST(DecodeProbeSettingsTest, TumbleOptionGivesColumnCountAndFlag) {
    struct Case {
        const char* option;
        int count;
        int flag;  // 7: left as it was
    };
    const Case cases[] = {
        {"-1", -1, 7}, {"", 0, 7},   {"0", 0, 7},  {"1", 1, 0},  {"2", 2, 0}, {"3", 4, 0},
        {"4", 8, 0},   {"5", 1, 1},  {"6", 2, 1},  {"7", 4, 1},  {"8", 8, 1}, {" 3", 4, 0},
        {"9", 8, 1},  // no such list entry: never more than the eight tumble columns
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tumble option [") + c.option + "]");
        int probes = 99, tumbles = 99, flag = 7, picture = 0;
        DecodeProbeSettings("0", probes, c.option, tumbles, flag, picture);
        EXPECT_EQ(tumbles, c.count);
        EXPECT_EQ(flag, c.flag);
    }
}

// ---- FindDataExtent ----------------------------------------------------------------------------

class FindDataExtentTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        // Ports are numbered from 0, so 4 admits ports 0 to 3.
        t.PortCnt = 4;
        t.Spec(kSecTestOptions, 11) = "0";  // no tumble
        t.Spec(kSecTestOptions, 18) = "0";  // no probes
    }
    void Extent(int points) { FindDataExtent(t, points, last, most); }

    TestTables t;
    // A result cannot be negative, so -5 shows when the scan failed to write its output.
    int last = -5;
    int most = -5;
};

TEST_F(FindDataExtentTest, TestWithoutDataGivesZeroAndZero) {
    Extent(30);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(most, 0);
}

TEST_F(FindDataExtentTest, BlankOnlyCellsAreEmpty) {
    t.Cell(0, 3, 0) = "   ";
    t.Cell(1, 4, 7) = " ";
    Extent(30);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(most, 0);
}

// last is the highest filled point over the ports, most the largest number of filled points within
// one port. Port 0 offers 3 and 3, port 3 offers 9 and 1, which makes 9 and 3.
TEST_F(FindDataExtentTest, LastPointAndMostFilledComeFromDifferentPorts) {
    // Port 0: points 1, 2, 3; port 3 (the last in use): point 9 only.
    t.Cell(0, 1, 0) = ".100";
    t.Cell(0, 2, 7) = "55.2";
    t.Cell(0, 3, 12) = "40";
    t.Cell(3, 9, 5) = "70";
    // A point with several filled cells counts once.
    t.Cell(0, 1, 7) = "80";
    Extent(30);
    EXPECT_EQ(last, 9);
    EXPECT_EQ(most, 3);
}

TEST_F(FindDataExtentTest, OnlyPortsInUseAndPointsAskedForCount) {
    t.Cell(4, 12, 0) = "1";  // port beyond PortCnt
    t.Cell(1, 10, 0) = "1";
    t.Cell(1, 2, 0) = "1";
    Extent(8);  // point 10 lies beyond the points asked for
    EXPECT_EQ(last, 2);
    EXPECT_EQ(most, 1);
}

// Cell columns 13 to 20 depend on the tumble option and 21 to 37 on the probe option, checked at
// both ends. One recorded column opens its whole group: tumble option 1 means a single column, yet
// a value in column 20 counts.
TEST_F(FindDataExtentTest, TumbleAndProbeColumnsCountOnlyWhenRecorded) {
    struct Case {
        int column;
        const char* tumble;
        const char* probes;
        bool counts;
    };
    const Case cases[] = {
        {13, "0", "0", false}, {13, "1", "0", true},  {20, "1", "0", true},  // any tumble column
        {20, "-1", "5", false}, {21, "1", "0", false}, {21, "0", "3", true},
        {36, "0", "1", true},  {37, "0", "5", true},  {37, "4", "0", false},
        {38, "4", "5", false},  // the unused column never counts
        {12, "0", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " tumble " + c.tumble + " probes " + c.probes);
        // The tables outlive a case, so a cell filled by an earlier one could make a later one
        // count.
        t.EraseTestData();
        t.Spec(kSecTestOptions, 11) = c.tumble;
        t.Spec(kSecTestOptions, 18) = c.probes;
        t.Cell(2, 7, c.column) = "12";
        Extent(30);
        EXPECT_EQ(last, c.counts ? 7 : 0);
        EXPECT_EQ(most, c.counts ? 1 : 0);
    }
}

// Counts above the table sizes are cut down, so port 16 and point 30 are still reached, and
// negative counts give an empty scan with 0 and 0.
TEST_F(FindDataExtentTest, CountsOutsideTheTablesAreKeptInside) {
    t.PortCnt = 40;
    t.Cell(16, 30, 0) = "1";
    Extent(99);
    EXPECT_EQ(last, 30);
    EXPECT_EQ(most, 1);
    t.PortCnt = -3;
    Extent(-2);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(most, 0);
}

}  // namespace
}  // namespace corvanta
