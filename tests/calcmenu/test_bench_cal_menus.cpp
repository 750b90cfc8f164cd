// The bench range calibration and the weather station calibration menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "calcmenu/bench_cal_menus.h"
#include "calcmenu/calc_menu_fixture.h"
#include "model/file_util.h"
#include "model/registers.h"

namespace corvanta {
namespace {

using testing::CR;

// These numbers fix the scaling rule: 281.2959 is the flow through the 2 inch orifice at 28, and
// the range flow is that times the square root of full scale over the flow pressure difference, so
// 281.2959 * sqrt(100 / 40) = 444.77.
TEST(RangeCal, FlowOfTheExampleAndItsMetricForm) {
    RangeCalResult r = RangeCalFlow(2, 40, 28, 100, false);
    EXPECT_EQ(r.orifice_flow, "281.3");
    EXPECT_EQ(r.range_flow, "444.77");
    // A negative test pressure difference enters by its absolute value.
    EXPECT_EQ(RangeCalFlow(2, 40, -28, 100, false).range_flow, "444.77");
    // No flow pressure difference: no range factor.
    EXPECT_EQ(Val(RangeCalFlow(2, 0, 28, 100, false).range_flow), 0);
    // Metric: pressures in cm of water, flows in litres per second.
    r = RangeCalFlow(2, 40 * 2.54, 28 * 2.54, 100 * 2.54, true);
    // The same bench in metric must give the same flow times 0.472: 281.2959 * 0.472 is shown as
    // 132.77, with two decimals where the other units show one.
    EXPECT_EQ(r.orifice_flow, Format(281.2959 * 0.472, "#####.##"));
    // A tolerance is needed because 444.77 is itself already rounded.
    EXPECT_NEAR(Val(r.range_flow), 444.77 * 0.472, 0.01);
    // The first argument is the side, so intake results go to bench spec 11 and exhaust results to
    // spec 18.
    EXPECT_EQ(RangeCalSpec(0, 1), 11);
    EXPECT_EQ(RangeCalSpec(1, 1), 18);
}

// Drives the range calibration without hardware: the ReadBenchReadings hook plays the readings
// screen and serves one Stage for each capture, the first with no flow and the second with flow. A
// test fills `stages`, queues the messages it expects in order, then clicks Command6.
class RangeCalMenuTest : public testing::CalcMenuFixture {
protected:
    void SetUp() override {
        CalcMenuFixture::SetUp();
        app.test.Spec(kSecBench, 3) = "100";
        app.test.Spec(kSecBench, 6) = "3";  // the pairs come from the second data box
        app.test.Spec(kSecBench, 11) = "300";
        app.test.Spec(kSecBench, 18) = "250";
        app.test.Spec(kSecCalibration, 0) = "1.5";
        // Starts away from 0 so that the reset after a stored calibration can be seen.
        app.config.ReZeroCorr[0] = 0.3f;
        // Records what the menu sends to the main screen as "section/spec=text", so a test can
        // check both the target and the number of updates.
        hooks.SetSpecField = [this](int section, int spec, const std::string& text) {
            fields.push_back(std::to_string(section) + "/" + std::to_string(spec) + "=" + text);
        };
        hooks.ReadBenchReadings = [this]() {
            ++runs;
            // The menu has to set these three before it asks for readings; the tests check that
            // PairMode and CalcMenuChildUp are back at 0 afterwards.
            EXPECT_EQ(app.calcmenu.PairMode, 1);
            EXPECT_EQ(app.calcmenu.CalcMenuChildUp, 1);
            EXPECT_EQ(app.CalibSensor, 1);
            // at() throws if the menu asks for more captures than the test supplied, which fails
            // the test instead of reading past the end.
            const auto& stage = stages.at(static_cast<size_t>(runs - 1));
            for (int i = 0; i < stage.count; ++i) {
                // Writing starts at pair 0 in each capture, so the second capture overwrites the
                // zero readings; the menu must have taken its zero values from them by then.
                app.calcmenu.RangeCalPair[static_cast<size_t>(i)][0] = stage.c0;
                app.calcmenu.RangeCalPair[static_cast<size_t>(i)][1] = stage.c1;
                // The count is only raised here. The menu has to clear it between captures, or a
                // stage of 20 followed by one of 19 would count as 39 and pass as long enough.
                ++app.calcmenu.PairCount;
            }
        };
    }
    // The side and range base are set before opening because the title and the spec that is read
    // and stored depend on them.
    CalcDialog& OpenSide(int side) {
        app.calcmenu.CalcMenuSide = side;
        app.calcmenu.CalcMenuRangeBase = 1;
        return Open(kRangeCalMenuType);
    }
    void ExpectReady(const std::string& orifice) {
        prompt.ExpectMessage(RangeCalReadyText(orifice), kAppTitle, Buttons::OK, Answer::OK);
    }
    void ExpectFlowing() { prompt.ExpectMessage(kRangeCalFlowText, kAppTitle, Buttons::OK, Answer::OK); }

    // One capture: `count` identical pairs, with c0 as the inclined and c1 as the vertical
    // reading. Since the pairs are equal, the value the menu reduces them to is known exactly.
    struct Stage {
        int count;
        float c0, c1;
    };
    std::vector<Stage> stages;
    int runs = 0;
    std::vector<std::string> fields;
};

// Runs the whole intake path: refusal without a result, the two captures, the calculated flows,
// then storing them.
TEST_F(RangeCalMenuTest, MeasureThenUseStoresTheRangeAndReZeroesTheSensor) {
    CalcDialog& d = OpenSide(0);
    EXPECT_EQ(d.form.text, "Bench Range Calibration: Intake");
    EXPECT_TRUE(d.Command6.visible);
    EXPECT_EQ(d.Command6.text, "Measure Flow Data");
    EXPECT_FALSE(d.CalcData[2].enabled);
    EXPECT_EQ(Result(1), "300");
    // Before a measurement there is nothing to use.
    prompt.ExpectMessage("No Range Full Scale Flow has been calculated.  No Range Full Scale Flow can be used.", " ",
                         Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);

    // Type returns true when the entry is refused, so false here means the diameter was taken.
    ASSERT_FALSE(Type(1, "2"));
    stages = {{20, .25f, 0}, {20, -39.75f, 28}};
    const std::string note = d.Label1.text;
    ExpectReady("2");
    ExpectFlowing();
    // Raw values are shown before the zero is taken off. The number format has no leading or
    // forced digits: .25 has no 0 in front, 28 ends in a bare point and zero is the point alone.
    prompt.ExpectMessage(CR("Raw Results:  \n\n  Inclined = -39.75\n\n  InclinedZero = .25\n\n  Vertical = 28.\n\n  "
                            "Vertical Zero = ."),
                         kAppTitle, Buttons::OK, Answer::OK);
    d.Command6Click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(app.calcmenu.PairMode, 0);
    EXPECT_EQ(app.calcmenu.CalcMenuChildUp, 0);
    EXPECT_EQ(d.Label1.text, note);
    // The zero is subtracted and the sign dropped: -39.75 - .25 = -40, entered as 40.
    EXPECT_EQ(d.CalcData[2].text, "40.");
    EXPECT_EQ(d.CalcData[3].text, "28.");
    EXPECT_EQ(Result(2), "281.3");
    EXPECT_EQ(Result(0), "444.77");

    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecBench, 11), "444.77");
    // Exactly one field is refreshed, the intake one; the exhaust spec checked next keeps its 250.
    EXPECT_EQ(fields, std::vector<std::string>{"1/11=444.77"});
    EXPECT_EQ(app.test.Spec(kSecBench, 18), "250");
    // The measured inclined zero is taken off the stored sensor offset: 1.5 - .25 = 1.25. The
    // separate re-zero correction then has to go to 0, or the sensor would be corrected twice.
    EXPECT_EQ(app.test.Spec(kSecCalibration, 0), "1.25");
    EXPECT_EQ(app.config.ReZeroCorr[0], 0);
    EXPECT_EQ(app.test.TestChanged, 1);
}

// Two rules guard a measurement: intake flow must read below its zero and exhaust flow must not,
// and a capture needs 20 pairs, since 19 is refused. Any breach must leave the entries, the note
// and the sensor offset as they were.
TEST_F(RangeCalMenuTest, WrongDirectionAndShortRunsChangeNothing) {
    struct Case {
        int side;
        std::vector<Stage> stages;
        bool direction;  // the direction message; else the short-run message
        int pairs;
    } cases[] = {
        {0, {{20, 0, 0}, {20, .01f, 5}}, true, 0},
        {1, {{20, 0, 0}, {20, -3, 5}}, true, 0},
        {0, {{20, 0, 0}, {19, -40, 28}}, false, 19},
        {0, {{7, 0, 0}}, false, 7},
    };
    for (const Case& c : cases) {
        // The hook picks its stage by `runs`, so the counter restarts with every case.
        runs = 0;
        stages = c.stages;
        app.calcmenu.RangeCalPair = {};
        CalcDialog& d = OpenSide(c.side);
        ASSERT_FALSE(Type(1, "2"));
        // Marker texts, so that an entry rewritten by a failed measurement would show.
        d.CalcData[2].text = "old2";
        d.CalcData[3].text = "old3";
        const std::string note = d.Label1.text;
        ExpectReady("2");
        // The second message comes only if the first capture was long enough; with 7 zero pairs
        // the menu stops before asking for flow.
        if (c.stages.size() > 1) ExpectFlowing();
        if (c.direction)
            prompt.ExpectMessage(RangeCalDirectionText(c.side), kAppTitle, Buttons::OK, Answer::OK);
        else
            prompt.ExpectMessage(RangeCalShortText(c.pairs), kAppTitle, Buttons::OK, Answer::OK);
        d.Command6Click();
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(d.CalcData[2].text, "old2");
        EXPECT_EQ(d.CalcData[3].text, "old3");
        EXPECT_EQ(d.Label1.text, note);
        EXPECT_EQ(Result(), "");
        EXPECT_EQ(app.calcmenu.PairMode, 0);
        EXPECT_EQ(app.test.Spec(kSecCalibration, 0), "1.5");
    }
    // On a FlowCom the readings screen refuses the pairs and says so itself: no second message.
    app.test.Spec(kSecBench, 6) = "1";
    runs = 0;
    // A stage of no pairs plays the refusal. The ready text has an empty diameter because none was
    // typed in this dialog.
    stages = {{0, 0, 0}};
    OpenSide(0);
    ExpectReady("");
    dlg->Command6Click();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(runs, 1);
    app.test.Spec(kSecBench, 6) = "3";
    // Exhaust flowing with no difference passes the direction check.
    runs = 0;
    stages = {{20, 0, 0}, {20, 0, 5}};
    OpenSide(1);
    EXPECT_EQ(dlg->form.text, "Bench Range Calibration: Exhaust");
    ExpectReady("");
    ExpectFlowing();
    prompt.ExpectMessageAnyTitle(RangeCalRawText(0, 0, 5, 0), Buttons::OK, Answer::OK);
    dlg->Command6Click();
    EXPECT_EQ(dlg->CalcData[3].text, "5.");
}

// The inch example in centimetres: 254, 101.6 and 71.12 are 100, 40 and 28 times 2.54, so the
// stored flow must be 444.77 * 0.472 = 209.93.
TEST_F(RangeCalMenuTest, MetricBenchStoresLitresPerSecond) {
    app.test.Spec(kSecBench, 3) = "254";
    app.calcmenu.CalcMenuRangeBase = 1;
    CalcDialog& d = Open(kRangeCalMenuType, true);
    ASSERT_FALSE(Type(1, "2"));
    stages = {{20, 0, 0}, {20, -101.6f, 71.12f}};
    ExpectReady("2");
    ExpectFlowing();
    prompt.ExpectMessageAnyTitle(RangeCalRawText(-101.6f, 0, 71.12f, 0), Buttons::OK, Answer::OK);
    d.Command6Click();
    EXPECT_NEAR(Val(Result()), 444.77 * 0.472, 0.02);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_NEAR(Val(app.test.Spec(kSecBench, 11)), 209.93, 0.02);
}

// ---------------------------------------------------------------- weather station

class WeatherCalMenuTest : public testing::CalcMenuFixture {};

// Covers a first save with no calibration file present, then a second opening that must read back
// what was written.
TEST_F(WeatherCalMenuTest, SavesTheDateAndFactorsAndReopensWithThem) {
    // The saved date comes from this clock, which makes the file text predictable.
    clock.Set(DateTime{2024, 3, 7, 10, 0, 0});
    CalcDialog& d = Open(kWeatherCalMenuType);
    EXPECT_EQ(Result(), "");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.CalcData[k].text, "0");
    // Row 1's range follows the entry.
    prompt.ExpectMessage("Barometer Correction = 11.  Value must be between  12 and  18 .", "Warning", Buttons::OK,
                         Answer::OK);
    // 11 is judged against 12 to 18 while 10 is judged against -1 to 1, so one row accepts both 15
    // and 0.5. A refused entry puts the former text back.
    EXPECT_TRUE(Type(1, "11"));
    EXPECT_EQ(d.CalcData[1].text, "0");
    prompt.ExpectMessage("Barometer Correction = 10.  Value must be between -1 and  1 .", "Warning", Buttons::OK,
                         Answer::OK);
    EXPECT_TRUE(Type(1, "10"));
    EXPECT_FALSE(Type(1, "15"));
    EXPECT_FALSE(Type(1, "0.5"));
    EXPECT_FALSE(Type(1, "0.12"));
    EXPECT_EQ(d.CalcData[1].text, ".12");
    prompt.ExpectMessage(kWeatherSavedText, kAppTitle, Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    // The file holds the date and then the three factors, one to a line with CR LF, in the plain
    // number form without a leading zero.
    EXPECT_EQ(home.Read(kWeatherCalFileName), "03/07/2024\r\n.12\r\n0\r\n0\r\n");
    EXPECT_EQ(app.registers.WeatherCalDate, "03/07/2024");

    CalcDialog& again = Open(kWeatherCalMenuType);
    EXPECT_EQ(Result(), "03/07/2024");
    EXPECT_EQ(again.CalcData[1].text, ".12");
    EXPECT_EQ(app.registers.WeatherCal[0], 0.12);
}

// A non-zero third factor makes the menu ask before saving. Neither a No nor a write that fails
// may alter the file or the values in memory.
TEST_F(WeatherCalMenuTest, HumidityQuestionAndAFailedWriteChangeNothing) {
    home.Write(kWeatherCalFileName, "01/01/2020\r\n.5\r\n0\r\n0\r\n");
    CalcDialog& d = Open(kWeatherCalMenuType);
    EXPECT_EQ(Result(), "01/01/2020");
    ASSERT_FALSE(Type(3, ".5"));
    prompt.ExpectMessage(kHumidityText, kHumidityTitle, Buttons::YesNo, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(home.Read(kWeatherCalFileName), "01/01/2020\r\n.5\r\n0\r\n0\r\n");

    const std::string path = FindNoCase(home.File(kWeatherCalFileName)).string();
    {
        ScopedWriteFault fault(WriteFault::Rename);
        // Makes the same write fail once beforehand to learn the error text the menu will have to
        // show. The fault hits the rename, so this trial leaves the real file alone too.
        const WriteResult failed = WriteFileAtomic(path, "x");
        prompt.ExpectMessage(kHumidityText, kHumidityTitle, Buttons::YesNo, Answer::Yes);
        prompt.ExpectMessageAnyTitle(WriteFailedText(path, failed.error), Buttons::OK, Answer::OK);
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    }
    EXPECT_EQ(home.Read(kWeatherCalFileName), "01/01/2020\r\n.5\r\n0\r\n0\r\n");
    // The date in memory still matches the file, so the registers may take new values only once
    // the write has succeeded.
    EXPECT_EQ(app.registers.WeatherCalDate, "01/01/2020");
}

}  // namespace
}  // namespace corvanta
