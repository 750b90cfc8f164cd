// English and metric conversion of a loaded test, head or engine.
#include <gtest/gtest.h>

#include "model/file_test_support.h"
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
    void Convert(int to_metric, int kind, const std::string& path, const std::string& shown) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Notice(shown, to_metric == 1), kAppTitle, Buttons::OK, Answer::OK);
        app.prefs.PrefValues[18] = to_metric;
        ConvertFileUnits(app, prompt, to_metric, kind, path);
    }
};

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
    EXPECT_EQ("47.2", t.Cell(0, 1, 7)) << "the flow column is recalculated, not converted";
    EXPECT_EQ("2.1", t.PortLeak[0]) << "a leakage of 1 l/s";
    EXPECT_EQ("0.", t.PortLeak[1]) << "converted even when empty";
    EXPECT_EQ("25.", t.Spec(kSecTestOptions, 0));
    EXPECT_EQ("100.", t.Spec(kSecBench, 11));
    EXPECT_EQ("2.020", t.Spec(kSecHead, 1));
    EXPECT_EQ(".000", t.Spec(kSecEngine, 4));
    EXPECT_EQ("", t.Cell(0, 1, 12)) << "empty cells stay empty";
}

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
    EXPECT_EQ(".0", t.Spec(kSecHead, 11)) << "an empty head spec becomes a point and one zero";
    EXPECT_EQ("", t.Spec(kSecHeadDetails, 1)) << "an empty head detail stays empty";
    EXPECT_EQ("38.1", t.Spec(kSecHeadDetails, 31));
    EXPECT_EQ("445", t.Spec(kSecHeadDetails, 9)) << "pounds to newtons";
    EXPECT_EQ("49.9", t.Spec(kSecHeadDetails, 13)) << "pounds per inch to newtons per mm";
    EXPECT_EQ(".0", t.Spec(kSecHeadDetails, 61)) << "converted even when empty";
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

TEST_F(UnitConvert, TheNoticeNamesThePathArgumentOrTheTestsPath) {
    Convert(1, kFileTest, "D:\\given\\path", "D:\\given\\path");
    Convert(0, kFileTest, "", app.files.TestPath);
}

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
        t.Spec(kSecTestOptions, 9) = c.humidity_option;
        t.Spec(kSecTestOptions, 14) = c.pattern;
        t.Spec(kSecTestOptions, 15) = "2.54";
        t.Cell(0, 1, 12) = "50";
        Convert(0, kFileTest, "", app.files.TestPath);
        EXPECT_EQ(c.dew_after, t.Cell(0, 1, 12)) << c.humidity_option;
        EXPECT_EQ(c.step_after, t.Spec(kSecTestOptions, 15)) << c.pattern;
    }
}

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

TEST_F(UnitConvert, RangeAndFlowPressureCellsFollowTheBench) {
    TestTables& t = app.test;
    t.Spec(kSecBench, 0) = "6";
    t.Cell(0, 1, 2) = "472";
    t.Cell(0, 1, 4) = "25.4";
    app.flow.FlowPresInUnits = 1;
    Convert(0, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("1000.", t.Cell(0, 1, 2)) << "the full-scale flow of bench type 6";
    EXPECT_EQ("10.", t.Cell(0, 1, 4)) << "a flow pressure held in pressure units";

    t.Spec(kSecBench, 0) = "3";
    t.Cell(0, 1, 2) = "2";
    t.Cell(0, 1, 4) = "60";
    app.flow.FlowPresInUnits = 0;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ("2", t.Cell(0, 1, 2));
    EXPECT_EQ("60", t.Cell(0, 1, 4)) << "a percentage is no pressure";
}

TEST_F(UnitConvert, TheCurrentPortAndSideAreKeptAndTheColumnsFollowTheUnits) {
    app.test.CurPort = 1;
    app.test.IntExh = 1;
    Convert(1, kFileTest, "", app.files.TestPath);
    EXPECT_EQ(1, app.test.CurPort);
    EXPECT_EQ(1, app.test.IntExh);
    EXPECT_EQ("mm", app.test.LenUnit);
    EXPECT_EQ("LPS", app.test.ColTitle[8]);
}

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

}  // namespace
}  // namespace corvanta
