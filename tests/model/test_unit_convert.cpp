// English and metric conversion of a loaded test, head or engine.
#include <gtest/gtest.h>

#include "model/file_test_support.h"
#include "model/data_columns.h"
#include "model/text_conv.h"
#include "model/unit_convert.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

std::string Notice(const std::string& path, bool to_metric) {
    const std::string from = to_metric ? "English" : "Metric";
    const std::string to = to_metric ? "Metric" : "English";
    return CR("This file:\n\n    " + path + "\n\nWas saved with " + from + " units but the program is set to " + to +
              " units in the Preferences menu.  All the numbers in this file will be converted to " + to + " units.");
}

// Fixture for an in-memory test with two ports of two points. SetUp gives each point a lift
// (column 0, points counted from 1), so conversions have lengths to work on and need not generate
// lifts. The three paths differ, which lets the notice show whose path was used.
class UnitConvert : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        app.files.TestPath = "C:\\FlowData\\KZRDAT\\x\\t1";
        app.files.HeadPath = "C:\\FlowData\\Head\\h1";
        app.files.EnginePath = "C:\\FlowData\\ENGINE\\e1";
        app.test.PortCnt = 2;
        app.test.NumPoints = 2;
        for (int p = 0; p < 2; ++p) {
            app.test.Cell(p, 1, 0) = "12.70";
            app.test.Cell(p, 2, 0) = "25.40";
        }
    }
    // Runs one conversion and checks its notice. The expectation has to be scripted before the
    // call, and PrefValues[18] is set to the target units (1 metric, 0 English) because the notice
    // says the program is already set to them. shown is the path expected in the notice and may
    // differ from the path passed in.
    void Convert(int to_metric, int kind, const std::string& path, const std::string& shown) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Notice(shown, to_metric == 1), kAppTitle, Buttons::OK, Answer::OK);
        app.prefs.PrefValues[18] = to_metric;
        ConvertFileUnits(app, prompt, to_metric, kind, path);
    }
};

// Each quantity has its own factor: 12.70 / 25.4 = .500, 71.12 / 2.54 = 28, 20 * 1.8 + 32 = 68,
// and 47.2 / .472 = 100. The texts are compared as written, including the trailing point of "28.",
// the form Format gives for 28 under "###.#".
TEST_F(UnitConvert, AMetricTestBecomesEnglish) {
    TestTables& t = app.test;
    t.PortLeak[0] = "1";
    t.PortLeak[1] = "";
    t.Cell(0, 1, 3) = "71.12";
    t.Cell(0, 1, 5) = "20";
    t.Cell(0, 1, 6) = "-5";
    t.Cell(0, 1, 11) = "760";
    t.Cell(0, 1, 7) = "47.2";
    t.Spec(kSecTestOptions, 0) = "63.5";
    t.Spec(kSecBench, 11) = "47.2";
    t.Spec(kSecHead, 1) = "51.31";
    t.Spec(kSecEngine, 4) = "";
    Convert(0, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(".500", t.Cell(0, 1, 0)) << "12.70 mm";
    EXPECT_EQ("1.000", t.Cell(1, 2, 0));
    EXPECT_EQ("28.", t.Cell(0, 1, 3)) << "71.12 cm of water";
    EXPECT_EQ("68.", t.Cell(0, 1, 5)) << "20 C with its point";
    EXPECT_EQ("23.", t.Cell(0, 1, 6));
    EXPECT_EQ("29.92", t.Cell(0, 1, 11)) << "760 mm of mercury";
    EXPECT_EQ("100.", t.Cell(0, 1, 7)) << "the stored flow of 47.2 l/s: read before any recalculation";
    EXPECT_EQ("2.1", t.PortLeak[0]) << "a leakage of 1 l/s";
    EXPECT_EQ("", t.PortLeak[1]) << "an empty leakage stays empty";
    EXPECT_EQ("25.", t.Spec(kSecTestOptions, 0));
    EXPECT_EQ("100.", t.Spec(kSecBench, 11));
    EXPECT_EQ("2.020", t.Spec(kSecHead, 1));
    EXPECT_EQ("", t.Spec(kSecEngine, 4)) << "an empty spec stays empty";
    EXPECT_EQ("", t.Cell(0, 1, 12)) << "empty cells stay empty";
}

// A head converts its own specs and details: 100 * 4.448 = 445, 285 * .1751 = 49.9, and 2.44 *
// 6.4516 = 15.74. Bench, engine and data hold values that would visibly change if the conversion
// reached too far, for example 12.70 to 322.58.
TEST_F(UnitConvert, AnEnglishHeadBecomesMetric) {
    TestTables& t = app.test;
    t.Spec(kSecHead, 1) = "2.02";
    t.Spec(kSecHead, 11) = "";
    t.Spec(kSecHeadDetails, 1) = "";
    t.Spec(kSecHeadDetails, 31) = "1.5";
    t.Spec(kSecHeadDetails, 9) = "100";
    t.Spec(kSecHeadDetails, 13) = "285";
    t.Spec(kSecHeadDetails, 63) = "2.44";
    t.Spec(kSecBench, 11) = "100";
    t.Spec(kSecEngine, 4) = "4.030";
    Convert(1, kFileHead, "ignored for a head", app.files.HeadPath);
    EXPECT_EQ("51.31", t.Spec(kSecHead, 1)) << "2.02 in";
    EXPECT_EQ("", t.Spec(kSecHead, 11)) << "an empty head spec stays empty";
    EXPECT_EQ("", t.Spec(kSecHeadDetails, 1)) << "an empty head detail stays empty";
    EXPECT_EQ("38.1", t.Spec(kSecHeadDetails, 31));
    EXPECT_EQ("445", t.Spec(kSecHeadDetails, 9)) << "pounds to newtons";
    EXPECT_EQ("49.9", t.Spec(kSecHeadDetails, 13)) << "pounds per inch to newtons per mm";
    EXPECT_EQ("", t.Spec(kSecHeadDetails, 61)) << "an empty value stays empty";
    EXPECT_EQ("15.74", t.Spec(kSecHeadDetails, 63)) << "square inches to square cm";
    EXPECT_EQ("100", t.Spec(kSecBench, 11)) << "a head leaves the bench alone";
    EXPECT_EQ("4.030", t.Spec(kSecEngine, 4)) << "and the engine";
    EXPECT_EQ("12.70", t.Cell(0, 1, 0)) << "and the data";
}

TEST_F(UnitConvert, AnEngineConvertsOnlyItsOwnSpecs) {
    TestTables& t = app.test;
    t.Spec(kSecEngine, 4) = "101.6";
    t.Spec(kSecEngine, 6) = "7";
    t.Spec(kSecHead, 1) = "51.31";
    t.Spec(kSecHeadDetails, 61) = "";
    Convert(0, kFileEngine, "", app.files.EnginePath);
    EXPECT_EQ("4.000", t.Spec(kSecEngine, 4));
    EXPECT_EQ("7", t.Spec(kSecEngine, 6));
    EXPECT_EQ("51.31", t.Spec(kSecHead, 1));
    EXPECT_EQ("", t.Spec(kSecHeadDetails, 61));
}

// The check lies in the scripted notice: a given path wins, and an empty one falls back to
// TestPath.
TEST_F(UnitConvert, TheNoticeNamesThePathArgumentOrTheTestsPath) {
    Convert(1, kFileTest, "D:\\given\\path", "D:\\given\\path");
    Convert(0, kFileTest, "", app.files.TestPath);
}

// Setting 9 at " 2" makes column 12 a dew point, so 50 becomes 50 * 1.8 + 32 = 122; at " 1" it is
// left alone. Setting 14 decides likewise for the step in setting 15: 2.54 becomes .100 under " 0"
// and stays under " 2".
TEST_F(UnitConvert, DewPointAndLiftSettingsAreConvertedOnlyWhenTheyAreLengthsOrTemperatures) {
    struct Case {
        const char* humidity_option;
        const char* pattern;
        const char* dew_after;
        const char* step_after;
    };
    const Case cases[] = {{" 1", " 0", "50", ".100"}, {" 2", " 0", "122.", ".100"}, {" 2", " 2", "122.", "2.54"}};
    for (const Case& c : cases) {
        TestTables& t = app.test;
        // The previous pass converted these values in place, so each case writes its inputs again.
        t.Spec(kSecTestOptions, 9) = c.humidity_option;
        t.Spec(kSecTestOptions, 14) = c.pattern;
        t.Spec(kSecTestOptions, 15) = "2.54";
        t.Cell(0, 1, 12) = "50";
        Convert(0, kFileTest, "", app.files.TestPath);
        EXPECT_EQ(c.dew_after, t.Cell(0, 1, 12)) << c.humidity_option;
        EXPECT_EQ(c.step_after, t.Spec(kSecTestOptions, 15)) << c.pattern;
    }
}

// The same cell holds a speed, a pressure or a file name, depending on settings 18 and 19. A speed
// gives 100 * 3.2808 = 328, a pressure 100 / 2.54 = 39.4.
TEST_F(UnitConvert, ProbeCellsUseSpeedOrPressureByTheDataType) {
    struct Case {
        const char* probe_option;
        const char* data_type;
        const char* expected;
    };
    const Case cases[] = {
        {" 1", " 1", "328"},     // 100 m/s to ft/s, no decimals
        {" 1", " 2", "39.4"},    // 100 cm of water to inches
        {" 0", " 1", "100"},     // no probes recorded
        {" 4", " 1", "pic1.bmp"},  // picture mode holds file names
    };
    for (const Case& c : cases) {
        TestTables& t = app.test;
        t.Spec(kSecTestOptions, 18) = c.probe_option;
        t.Spec(kSecTestOptions, 19) = c.data_type;
        t.Cell(1, 2, 21) = std::string(c.probe_option) == " 4" ? "pic1.bmp" : "100";
        Convert(0, kFileTest, "", app.files.TestPath);
        EXPECT_EQ(c.expected, t.Cell(1, 2, 21)) << c.probe_option << "/" << c.data_type;
    }
}

// Column 2 is a flow for bench type 6 (472 / .472 = 1000) but stays unscaled for type 3. Column 4
// converts when FlowPresInUnits is 1: 25.4 / 2.54 = 10.
TEST_F(UnitConvert, RangeAndFlowPressureCellsFollowTheBench) {
    TestTables& t = app.test;
    t.Spec(kSecBench, 0) = "6";
    t.Cell(0, 1, 2) = "472";
    t.Cell(0, 1, 4) = "25.4";
    app.flow.FlowPresInUnits = 1;
    Convert(0, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("1000.", t.Cell(0, 1, 2)) << "the full-scale flow of bench type 6";
    EXPECT_EQ("10.", t.Cell(0, 1, 4)) << "a flow pressure held in pressure units";

    // This half goes to metric, where a wrong conversion would show: 2 would become about .94 and
    // 60 would become 152.4.
    t.Spec(kSecBench, 0) = "3";
    t.Cell(0, 1, 2) = "2";
    t.Cell(0, 1, 4) = "60";
    app.flow.FlowPresInUnits = 0;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("2", t.Cell(0, 1, 2));
    EXPECT_EQ("60", t.Cell(0, 1, 4)) << "a percentage is no pressure";
}

// The conversion has to leave the selected port and side as it found them, while the length unit
// and column titles change to the new units.
TEST_F(UnitConvert, TheCurrentPortAndSideAreKeptAndTheColumnsFollowTheUnits) {
    app.test.CurPort = 1;
    app.test.IntExh = 1;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(1, app.test.CurPort);
    EXPECT_EQ(1, app.test.IntExh);
    EXPECT_EQ("mm", app.test.LenUnit);
    EXPECT_EQ("LPS", app.test.ColTitle[8]);
}

// Ports 2 and 3 start without lifts. The step must be converted before lifts are generated from
// it: point 1 is 2.54 and point 3 is 3 * 2.54 = 7.62. Port 0 already has lifts, so its 12.70 is
// taken as inches and becomes 12.70 * 25.4 = 322.58.
TEST_F(UnitConvert, LiftsAreGeneratedForAPortThatHasNone) {
    TestTables& t = app.test;
    t.PortCnt = 4;
    t.NumPoints = 3;
    t.Spec(kSecTestOptions, 15) = ".100";
    t.Spec(kSecTestOptions, 16) = ".300";
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("2.54", t.Spec(kSecTestOptions, 15));
    EXPECT_EQ("2.54", t.Cell(2, 1, 0)) << "port 2 had no lifts: generated from the converted settings";
    EXPECT_EQ("7.62", t.Cell(3, 3, 0));
    EXPECT_EQ("322.58", t.Cell(0, 1, 0)) << "converted, not regenerated";
}

// ---- switching the units and back ---------------------------------------------------------------

// Everything ConvertFileUnits may touch, to compare a test before and after a round trip. The L/D
// column is derived from the lift and the valve diameter and is left out.
struct Snapshot {
    SpecTable specs;
    std::array<std::string, kPortCount> leak;
    DataTable data;
    explicit Snapshot(const TestTables& t) : specs(t.SpecValue), leak(t.PortLeak), data(t.TestData) {
        for (auto& port : data)
            for (auto& row : port) row[1].clear();
    }
};

// Takes the second snapshot the same way, so the L/D column is blank on both sides. Texts are
// compared, not numbers: "28." for "28" counts as a change. The raw arrays count points from 0,
// hence r + 1 in the message to match Cell.
void ExpectSame(const Snapshot& before, const TestTables& t) {
    const Snapshot after(t);
    for (int i = 0; i < kSpecCount; ++i) EXPECT_EQ(before.specs[i], after.specs[i]) << "SpecValue(" << i << ")";
    for (int p = 0; p < kPortCount; ++p) {
        EXPECT_EQ(before.leak[p], after.leak[p]) << "PortLeak(" << p << ")";
        for (int r = 0; r < kPointCount; ++r)
            for (int c = 0; c < kDataColumnCount; ++c)
                EXPECT_EQ(before.data[p][r][c], after.data[p][r][c]) << "port " << p << " point " << r + 1 << " column " << c;
    }
}

class UnitRoundTrip : public UnitConvert {
protected:
    // UnitConvert::SetUp has to run first, since this one raises its two points to ten. The
    // options pick the branches that convert something (dew point, lifts as lengths, probe
    // pressures, flow pressure in units); otherwise those values would pass the round trip
    // untouched.
    void SetUp() override {
        UnitConvert::SetUp();
        TestTables& t = app.test;
        t.PortCnt = 2;
        t.NumPoints = 10;
        t.Spec(kSecBench, 0) = "4";
        t.Spec(kSecTestOptions, 9) = "2";   // dew point
        t.Spec(kSecTestOptions, 14) = "0";  // lifts
        t.Spec(kSecTestOptions, 18) = "1";  // velocity probes, as pressures
        t.Spec(kSecTestOptions, 19) = "2";
        app.flow.FlowPresInUnits = 1;
    }
    // Switches the preference to the other units and back, as the preferences screen does.
    void SwitchAndBack(bool metric) {
        // metric names the units the test starts in. The preference and the columns are set to
        // them before the first call; after that each Convert sets the preference to its own
        // target.
        app.prefs.PrefValues[18] = metric ? 1 : 0;
        SetDataColumns(app.test, app.prefs);
        Convert(metric ? 0 : 1, kFileTest, "", app.files.TestPath);
        Convert(metric ? 1 : 0, kFileTest, "", app.files.TestPath);
    }
};

TEST_F(UnitRoundTrip, AMetricTestSwitchedToEnglishAndBackKeepsEveryValueAndText) {
    TestTables& t = app.test;
    t.Spec(kSecBench, 2) = "63.5";
    t.Spec(kSecBench, 4) = "34";
    const char* ranges[] = {"17", "34", "70.8", "142", "212", "303", "1210"};
    for (int k = 0; k < 7; ++k) t.Spec(kSecBench, 11 + k) = ranges[k];
    for (int n = 18; n <= 24; ++n) t.Spec(kSecBench, n) = "";  // exhaust ranges left blank
    t.Spec(kSecHead, 1) = "51.31";
    t.Spec(kSecHead, 2) = "8";
    t.Spec(kSecHead, 11) = "";
    t.Spec(kSecTestOptions, 0) = "25";
    t.Spec(kSecTestOptions, 1) = "71.12";
    t.Spec(kSecTestOptions, 15) = "1.00";
    t.Spec(kSecTestOptions, 16) = "10.00";
    t.Spec(kSecEngine, 4) = "101.6";
    t.Spec(kSecEngine, 5) = "88";
    t.Spec(kSecHeadDetails, 9) = "445";
    t.Spec(kSecHeadDetails, 13) = "49.9";
    t.Spec(kSecHeadDetails, 63) = "15.74";
    t.PortLeak[0] = "";
    t.PortLeak[1] = "1";
    for (int p = 0; p < 2; ++p) {
        for (int i = 1; i <= 10; ++i) {
            t.Cell(p, i, 0) = Format(i, "###.00");  // 1.00 .. 10.00 mm
            t.Cell(p, i, 2) = "3";
            t.Cell(p, i, 3) = "25";
            t.Cell(p, i, 4) = "30.48";
            t.Cell(p, i, 5) = "20";
            t.Cell(p, i, 6) = "21.5";
            t.Cell(p, i, 7) = Format(9.7 * i, "#####.0");  // the stored flow, l/s
            t.Cell(p, i, 11) = "760";
            t.Cell(p, i, 12) = "12";
            t.Cell(p, i, 21) = "3.2";
        }
    }
    const Snapshot before(t);
    SwitchAndBack(true);
    ExpectSame(before, t);
    // 1.00 / 51.31 = .01949. The column is checked here because Snapshot blanks it.
    EXPECT_EQ(".019", t.Cell(0, 1, 1)) << "the L/D follows the lift and the valve";
    // And a second time: the texts stay the user's.
    SwitchAndBack(true);
    ExpectSame(before, t);
}

// Whole numbers such as "28" carry no point here, while a conversion to English writes "28.", so
// comparing texts catches a value that was recomputed instead of restored.
TEST_F(UnitRoundTrip, AnEnglishTestSwitchedToMetricAndBackKeepsEveryValueAndText) {
    TestTables& t = app.test;
    t.Spec(kSecBench, 2) = "25";
    t.Spec(kSecBench, 4) = "13.5";
    const char* ranges[] = {"59", "84", "105", "200", "300", "450", ""};
    for (int k = 0; k < 7; ++k) t.Spec(kSecBench, 11 + k) = ranges[k];
    for (int n = 18; n <= 24; ++n) t.Spec(kSecBench, n) = "";
    t.Spec(kSecHead, 1) = "2.02";
    t.Spec(kSecHead, 7) = "1.1";
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "10";
    t.Spec(kSecTestOptions, 15) = ".050";
    t.Spec(kSecTestOptions, 16) = ".700";
    t.Spec(kSecHeadDetails, 9) = "100";
    t.Spec(kSecHeadDetails, 13) = "285";
    t.PortLeak[0] = "";
    t.PortLeak[1] = "0";
    for (int p = 0; p < 2; ++p) {
        for (int i = 1; i <= 10; ++i) {
            t.Cell(p, i, 0) = Format(0.05 * i, "##.000");
            t.Cell(p, i, 2) = "4";
            t.Cell(p, i, 3) = "28";
            t.Cell(p, i, 4) = "12";
            t.Cell(p, i, 5) = "68";
            t.Cell(p, i, 6) = "70.5";
            t.Cell(p, i, 7) = Format(21.3 * i, "#####.0");  // the stored flow, CFM
            t.Cell(p, i, 11) = "29.92";
            t.Cell(p, i, 12) = "55";
            t.Cell(p, i, 21) = "1.3";
        }
    }
    const Snapshot before(t);
    SwitchAndBack(false);
    ExpectSame(before, t);
}

TEST_F(UnitRoundTrip, AValueChangedInTheOtherUnitsIsConvertedFromWhatWasTyped) {
    TestTables& t = app.test;
    t.Spec(kSecTestOptions, 0) = "28";
    t.Cell(0, 1, 0) = ".500";
    t.Cell(0, 2, 0) = ".550";
    app.prefs.PrefValues[18] = 1;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("12.7", t.Cell(0, 1, 0));
    EXPECT_EQ("71.1", t.Spec(kSecTestOptions, 0));
    t.Cell(0, 2, 0) = "15.24";  // typed in metric units
    app.prefs.PrefValues[18] = 0;
    Convert(0, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(".500", t.Cell(0, 1, 0));
    EXPECT_EQ(".600", t.Cell(0, 2, 0));
    EXPECT_EQ("28", t.Spec(kSecTestOptions, 0));
}

// Remembered texts belong to one TestPath. After the path changes, .039 is converted afresh to
// .039 * 25.4 = .99; a result of 1.00 would mean that the texts of one test had leaked into
// another.
TEST_F(UnitRoundTrip, AnotherTestConvertsFromItsOwnTexts) {
    TestTables& t = app.test;
    t.Cell(0, 1, 0) = "1.00";
    app.prefs.PrefValues[18] = 0;
    Convert(0, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(".039", t.Cell(0, 1, 0));
    // Another test, which holds the same text, is not the one that was converted.
    app.files.TestPath = "C:\\FlowData\\KZRDAT\\x\\t2";
    app.prefs.PrefValues[18] = 1;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(".99", t.Cell(0, 1, 0));
}

}  // namespace
}  // namespace corvanta
