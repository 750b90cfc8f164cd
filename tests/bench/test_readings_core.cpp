// The readings screen's core: label texts, layout, recording statistics and texts, navigation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/reading_display.h"
#include "bench/readings_layout.h"
#include "bench/readings_navigation.h"
#include "bench/readings_record.h"
#include "calc/port_geometry.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// A display with its tables, preferences and one set of raw readings, set up in English units. The
// display state d lives across calls of Show, which is what the warn-once and value-kept tests
// rely on. Tests change rv or the specs and then call Show again.
struct Fixture {
    TestTables test;
    Preferences prefs;
    FlowContext ctx;
    ScriptedPrompt prompt;
    ReadingDisplay d;
    std::array<double, 13> rv{};
    int baro_vel = 0;

    Fixture() {
        // The tables are set up first, then single specs are written over them.
        InitSpecMenuTables(test);
        test.Spec(kSecBench, 0) = "3";
        test.Spec(kSecBench, 12) = "100";
        test.Spec(kSecTestOptions, 0) = "28";
        test.NumPoints = 10;
        d.FlowPresCalibration = 100;
        // d keeps a pointer into this same fixture, so a copied fixture would still point at the
        // counter of the original.
        d.BaroVelWarned = &baro_vel;
        d.LiveRange = 2;
        rv[1] = 28;        // test pressure
        // Flow goes with the square root of pressure: sqrt(25 / 100) = 0.5.
        rv[0] = 25;        // 50 % of a 100 inch full scale
        rv[3] = 101.3;     // barometer, kPa
        rv[4] = rv[5] = 20000;
    }
    // The unit system is held in two places, the preference and the display's factors. Both have
    // to change together, or labels and conversions would disagree.
    void Metric() {
        prefs.PrefValues[18] = 1;
        d.UnitFactor = MakeUnitFactors(true);
    }
    // The flow flags are derived anew from the specs before the reading is displayed, so a spec
    // changed between two calls takes effect. rv is handed over itself, and the display may write
    // to it.
    void Show(DisplayCall call = {}) {
        DeriveFlowFlags(test, ctx);
        DisplayReading(d, rv, test, prefs, ctx, prompt, call);
    }
};

// One raw count must read as the same temperature in either system: 56.5 F is (56.5 - 32) x 5 / 9
// = 13.6 C, and 0 F is -17.8 C. The trailing space belongs to the label.
TEST(ReadingLabels, FlowComTemperaturesInBothUnitSystems) {
    struct Case {
        double counts;
        bool metric;
        const char* text;
    } cases[] = {{20000, false, "56.5 "}, {20000, true, "13.6 "}, {2000, false, "0.0 "}, {2000, true, "-17.8 "}};
    for (const Case& c : cases) {
        Fixture f;
        if (c.metric) f.Metric();
        f.rv[4] = f.rv[5] = c.counts;
        f.Show();
        EXPECT_EQ(f.d.Label1[4], c.text) << c.counts << (c.metric ? " metric" : "");
        EXPECT_EQ(f.d.Label1[5], c.text) << c.counts << (c.metric ? " metric" : "");
    }
}

TEST(ReadingLabels, BarometerFlowFloorAndLiveFlow) {
    Fixture f;
    // Dividing by 0.29525, the inches of mercury in one kPa, makes this a reading of -2 inches.
    // The label shows 30.58, not a negative pressure.
    f.rv[3] = -2.0 / 0.29525;
    f.Show();
    EXPECT_EQ(f.d.Label1[8], "30.58 ''");
    EXPECT_EQ(f.d.Label1[1], "28.00 \"");
    EXPECT_EQ(f.d.Label1[3], "50.0  %");
    // A flow of zero would make the label comparison below prove nothing, so the test stops here
    // if there is none.
    ASSERT_GT(f.d.CurrentFlow, 0);
    EXPECT_EQ(f.d.Label1[6], Format(f.d.CurrentFlow, f.test.FlowFmt));

    // 4.9 % is below the floor of 5: not flowing, the flow label empties, the flow value stays.
    const double before = f.d.CurrentFlow;
    // sqrt(0.2401 / 100) = 0.049, so the percentage lands just under the floor.
    f.rv[0] = 0.2401;
    f.Show();
    EXPECT_EQ(f.d.Label1[3], "0.0 %");
    EXPECT_EQ(f.d.Label1[6], "");
    // Exact equality is meant: below the floor the old value is left alone, not computed again.
    EXPECT_EQ(f.d.CurrentFlow, before);

    // No full scale known yet: the flow shows 0.0 and the reading goes on.
    f.d.FlowPresCalibration = 0;
    // The pressure is back to one that gave 50 % above, so the 0.0 comes from the missing full
    // scale and not from the floor.
    f.rv[0] = 25;
    f.Show();
    EXPECT_EQ(f.d.Label1[3], "0.0 %");
}

TEST(ReadingLabels, LowBarometerWarnsOncePerOpening) {
    Fixture f;
    f.rv[3] = 20;  // 5.9 inches of mercury
    // One message is scripted for two calls of Show. The display remembers in BaroWarned that it
    // has warned.
    f.prompt.ExpectMessageAnyTitle(
        "Your Barometer Reading is too low to be accurate.  If your FlowCom's readout for Barometer is correct, "
        "contact Vestrel for possible solutions.\r\rThis does NOT effect the accuracy of your CFM measurements.",
        Buttons::OK, Answer::OK);
    f.Show();
    f.Show();
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(f.d.BaroWarned, 1);
}

// Velocities under 30 ft/s are shown as zero, and 29.9 sits just below that limit. p is the plain
// formula v = 41.5375 x sqrt(2.54 x p) solved for p, about 0.204.
TEST(ReadingLabels, SlowPortVelocityShowsZeroButThePortMapKeepsIt) {
    // The probe pressure that the plain velocity formula turns into 29.9 ft/s.
    const double p = std::pow(29.9 / 41.5375, 2) / 2.54;
    for (const char* option18 : {"1", "3"}) {
        Fixture f;
        f.test.Spec(kSecTestOptions, 18) = option18;
        f.rv[2] = p;
        f.Show();
        EXPECT_EQ(f.d.Label1[9], ".0 ") << option18;
        // With option 3 the display writes the velocity back into rv[2], before the label's
        // zeroing is applied. With option 1 the probe pressure in rv[2] stays exactly as it was.
        if (std::string(option18) == "3")
            EXPECT_NEAR(f.rv[2], 29.9, 1e-9);
        else
            EXPECT_EQ(f.rv[2], p);
    }
}

TEST(ReadingLabels, ReversedFlowHosesAreReportedOnce) {
    Fixture f;
    // sqrt(9 / 100) gives 30 %, and the sign of the pressure is carried over. The warning depends
    // on that signed figure, which the label does not show.
    f.rv[0] = -9;  // -30 % signed, floored to 0.0 on the label
    const std::string text = testing::CR(
        "You are getting very high negative (-) readings from the Inclined Flow Pressure manometer.  Usually this "
        "is caused by having the hoses to the FlowCom installed backward.\n\nSwap the hoses on the P1 fittings on "
        "the FlowCom, front to back.\n\nNote that this does not affect the accuracy of FlowCom readings.  However, "
        "the Corvanta can work more accurately if the hoses are correctly attached.  Also, it the flow bench is "
        "turned Off when you get this message, it may be saying the sensors just need to be 'Re-Zeroed'.  This "
        "can be done by clicking on Options, then clicking on 'Zero Out Pressures'.");
    f.prompt.ExpectMessageAnyTitle(text, Buttons::OK, Answer::OK);
    f.Show();
    f.Show();
    EXPECT_EQ(f.d.Label1[3], "0.0 %");
    EXPECT_TRUE(f.prompt.AllShown());
}

// ---- units ----

// The FlowCom's raw temperature count that reads as t degrees F.
double FlowComCount(double t) {
    // Bisection turns FlowComTemperature round, which needs the temperature to rise with the count
    // between 0 and 60000. A t outside the temperatures of that span would end at one of its
    // borders.
    double lo = 0, hi = 60000;
    // A hundred halvings shrink the span of 60000 below the precision of a double, so lo ends as
    // close to the wanted count as it can get.
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (FlowComTemperature(mid) < t ? lo : hi) = mid;
    }
    return lo;
}

// One reading of either kind of electronics: probe 10 inches of water, both temperatures 70 F,
// barometer 29 inches of mercury, test pressure 28 inches, half the flow range.
struct UnitsCase {
    int device;  // 0 FlowCom, 2 second box model
    bool metric;
};

// The two devices use rv differently. The FlowCom has the barometer in kPa in rv[3] and raw
// temperature counts in rv[4] and rv[5]. The box has degrees F in rv[3] and rv[4] and inches of
// mercury in rv[9].
void SetReading(Fixture& f, int device) {
    f.d.DeviceType = device;
    // Clearing first keeps the fixture's FlowCom values out of the slots that a box reading leaves
    // unset.
    f.rv = {};
    f.rv[0] = 25;
    f.rv[1] = 28;
    f.rv[2] = 10;
    if (device == 0) {
        f.rv[3] = 29 / 0.29525;
        f.rv[4] = f.rv[5] = FlowComCount(70);
    } else {
        f.rv[3] = f.rv[4] = 70;
        f.rv[9] = 29;
        // For the box the test also sets the barometer to be recorded and the channel count to 10,
        // enough to take in rv[9].
        f.test.Spec(kSecTestOptions, 8) = "1";
        f.d.ChanCount = 10;
    }
}

TEST(ReadingUnits, PortVelocityOfBothDevicesInBothUnitSystems) {
    // 18.27 x sqrt(10 x 530 / (1.325 x 29)) = 214.6 ft/s = 65.4 m/s.
    const UnitsCase cases[] = {{0, false}, {0, true}, {2, false}, {2, true}};
    // Both devices receive the same physical conditions in their own raw form, so their labels
    // have to agree in either unit system.
    for (const UnitsCase& c : cases) {
        SCOPED_TRACE(std::string(c.device == 0 ? "FlowCom" : "box") + (c.metric ? " metric" : " English"));
        for (const char* option18 : {"1", "3"}) {
            Fixture f;
            if (c.metric) f.Metric();
            SetReading(f, c.device);
            f.test.Spec(kSecTestOptions, 19) = "1";  // velocity corrected for barometer and temperature
            f.test.Spec(kSecTestOptions, 18) = option18;
            f.Show();
            EXPECT_EQ(f.d.Label1[9], c.metric ? "65.4 " : "214.6 ") << option18;
            // The port-map probe option records the velocity shown.
            if (std::string(option18) == "3") {
                // The recorded value keeps more decimals than the label: 214.57 against 214.6. It
                // is in the unit shown, since 214.57 x 0.3048 = 65.40.
                EXPECT_EQ(Format(f.rv[2], "###.00"), c.metric ? "65.40" : "214.57");
            }
            // This barometer value stays in inches of mercury even when the label is in
            // millimetres.
            EXPECT_NEAR(f.d.BarometerInches, 29, 1e-9);
        }
    }
}

// Labels and recorded cells come from separate functions, DisplayReading and WriteRecordedPoint.
// Each case feeds both from one reading and compares them with the same expected texts.
TEST(ReadingUnits, TheRecordedPointIsWhatTheScreenShowed) {
    struct Expect {
        const char* temp;       // both temperature labels
        const char* baro_label;
        const char* baro_cell;  // the barometer column of the recorded point
        const char* test_pres;
    };
    // The metric texts are the English ones converted: 29 x 25.4 = 736.6, 28 x 2.54 = 71.12, and
    // 70 F is 21.1 C.
    const struct {
        UnitsCase c;
        Expect e;
    } cases[] = {
        {{0, false}, {"70.0 ", "29.00 ''", "29.00", "28.00"}},
        {{0, true}, {"21.1 ", "736.6 ", "736.6", "71.12"}},
        {{2, false}, {"70.0 ", "29.00", "29.00", "28.00"}},
        {{2, true}, {"21.1 ", "736.6", "736.6", "71.12"}},
    };
    for (const auto& [c, e] : cases) {
        SCOPED_TRACE(std::string(c.device == 0 ? "FlowCom" : "box") + (c.metric ? " metric" : " English"));
        Fixture f;
        if (c.metric) f.Metric();
        SetReading(f, c.device);
        // The test pressure setting is entered in the unit of the screen: 28 inches of water is
        // about 71.1 cm.
        f.test.Spec(kSecTestOptions, 0) = c.metric ? "71.1" : "28";
        f.test.Spec(kSecTestOptions, 8) = "1";  // the barometer is recorded
        f.Show();
        EXPECT_EQ(f.d.Label1[4], e.temp);
        EXPECT_EQ(f.d.Label1[5], e.temp);
        EXPECT_EQ(f.d.Label1[8], e.baro_label);
        EXPECT_EQ(f.d.Label1[1], std::string(e.test_pres) + " " + f.test.PresUnit);

        // A recording of three such readings writes the values the labels show.
        PointRecording rec(1);
        // An averaging setting of 1 gives three passes. Identical passes make the average equal to
        // the single reading on the labels.
        for (int p = 1; p <= rec.Passes(); ++p) rec.AddPass(p, true, f.rv, f.rv[1], c.device);
        RecordContext rc;
        rc.DeviceType = c.device;
        rc.FlowPresCalibration = f.d.FlowPresCalibration;
        rc.UnitFactor = f.d.UnitFactor;
        // The barometer reaches the recording as label text. The cell keeps the number and drops
        // the inch marks and trailing space.
        rc.BarometerLabel = f.d.Label1[8];
        rc.RangeListText = "Int 2";
        // The last two arguments pick the test and the point, the same 0 and 1 that the cells are
        // read with below.
        WriteRecordedPoint(f.test, f.prefs, f.ctx, rec, rc, 0, 1);
        EXPECT_EQ(f.test.Cell(0, 1, 5), e.temp);
        EXPECT_EQ(f.test.Cell(0, 1, 6), e.temp);
        EXPECT_EQ(f.test.Cell(0, 1, 11), e.baro_cell);
        EXPECT_EQ(f.test.Cell(0, 1, 3), e.test_pres);
    }
}

// ---- layout ----

struct LayoutFixture {
    TestTables test;
    Preferences prefs;
    ScriptedPrompt prompt;
    LayoutInputs in;
    LayoutFixture() {
        InitSpecMenuTables(test);
        test.NumPoints = 30;
        test.Spec(kSecCalibration, 1) = "1";
        test.Spec(kSecCalibration, 4) = "1";
    }
    // The layout is built from scratch on each call, so a test can change a spec and build again.
    // The tables are passed open to change, since some benches have test options set for them.
    ReadingsLayout Build() { return BuildReadingsLayout(test, prefs, in, 0, prompt); }
};

std::vector<int> Ranges(const ReadingsLayout& L) {
    std::vector<int> r;
    for (const auto& e : L.RangeList) r.push_back(e.range);
    return r;
}

// Bench types 1 and 2 list nine ranges without any range spec filled in. Type 3 lists the ranges
// whose full scale is given, from specs that differ between the intake and exhaust sides.
TEST(ReadingsLayout, RangeListsByBenchTypeAndSide) {
    for (const char* type : {"1", "2"}) {
        LayoutFixture f;
        f.test.Spec(kSecBench, 0) = type;
        EXPECT_EQ(Ranges(f.Build()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << type;
    }
    LayoutFixture f;
    f.test.Spec(kSecBench, 0) = "3";
    f.test.Spec(kSecBench, 12) = "100";  // intake range 2
    f.test.Spec(kSecBench, 14) = "300";  // intake range 4
    f.test.Spec(kSecBench, 19) = "80";   // exhaust range 2
    ReadingsLayout L = f.Build();
    EXPECT_EQ(Ranges(L), (std::vector<int>{2, 4}));
    EXPECT_EQ(L.RangeList[1].text, "Int 4");
    // A position in the list is not a range number: entry 1 is range 4 here, because range 3 has
    // no full scale.
    EXPECT_EQ(RangeOfEntry(L, 1), 4);
    EXPECT_EQ(L.RangeColor, 9);
    EXPECT_EQ(L.PointList.front(), "1");
    EXPECT_EQ(L.PointList.back(), "30");

    // Turning to the exhaust side leaves just the range given by spec 19. The two intake values
    // are still filled in but no longer count.
    f.test.IntExh = 1;
    L = f.Build();
    EXPECT_EQ(Ranges(L), (std::vector<int>{2}));
    EXPECT_EQ(L.RangeList[0].text, "Exh 2");
    EXPECT_EQ(L.RangeColor, 12);

    // Type 6 has no list of ranges, so the frame asks for a full scale flow and a label stands in
    // the list's place.
    f.test.Spec(kSecBench, 0) = "6";
    L = f.Build();
    EXPECT_EQ(L.Frame[2].caption, "Full Scale CFM");
    EXPECT_FALSE(L.RangeListVisible);
    EXPECT_TRUE(L.Label10Visible);
}

TEST(ReadingsLayout, EmptyBottomRowShortensTheScreen) {
    LayoutFixture f;
    f.test.Spec(kSecBench, 0) = "3";
    f.prefs.PrefValues[16] = 1;  // no barometer
    // The height cuts are taken from this starting height on each build, so they do not add up
    // when the layout is built again.
    f.in.FlowComHeight0 = 3975;
    ReadingsLayout L = f.Build();
    EXPECT_EQ(L.Height, 3975 - 720);
    EXPECT_EQ(L.Label4Top, 2640 - 680);

    // One frame in the bottom row is enough to bring back the full height and the label's old
    // position.
    f.test.Spec(kSecTestOptions, 18) = "1";  // port velocity frame in the bottom row
    f.test.Spec(kSecTestOptions, 7) = "1";   // test temperature keeps its place
    L = f.Build();
    EXPECT_EQ(L.Height, 3975);
    EXPECT_EQ(L.Label4Top, 2640);
}

TEST(ReadingsLayout, BoxOnRootLawBenchRecordsTemperatureAndBarometer) {
    for (const char* type : {"8", "9"}) {
        LayoutFixture f;
        f.test.Spec(kSecBench, 0) = type;
        // Device 2 is the box. On these bench types the layout itself writes options 7 and 8 into
        // the test tables, which the next two checks read back.
        f.in.DeviceType = 2;
        const ReadingsLayout L = f.Build();
        EXPECT_EQ(f.test.Spec(kSecTestOptions, 7), "1") << type;
        EXPECT_EQ(f.test.Spec(kSecTestOptions, 8), "1") << type;
        EXPECT_EQ(L.FlowAsPressure, 1) << type;
        EXPECT_FLOAT_EQ(L.MinFlowReading, 0.02) << type;
    }
    // The same bench with the FlowCom leaves the test options alone.
    LayoutFixture f;
    f.test.Spec(kSecBench, 0) = "8";
    // Both options start from a written "0", so a change by the layout would show up as "1".
    f.test.Spec(kSecTestOptions, 7) = "0";
    f.test.Spec(kSecTestOptions, 8) = "0";
    f.Build();
    EXPECT_EQ(f.test.Spec(kSecTestOptions, 7), "0");
    EXPECT_EQ(f.test.Spec(kSecTestOptions, 8), "0");
}

TEST(ReadingsLayout, ABoxRecordingTheBarometerShowsItWhereverTheOtherFramesGo) {
    // Every combination of bench kind, probes, swirl and test temperature: with a box recording the
    // barometer, its frame is shown, and no two shown frames share a place.
    for (int orifice : {0, 1})
        for (const char* option18 : {"0", "1", "3"})
            for (const char* option10 : {"0", "1"})
                for (const char* option7 : {"0", "1"}) {
                    SCOPED_TRACE(std::string("orifice ") + std::to_string(orifice) + ", probes " + option18 +
                                 ", swirl " + option10 + ", T1 " + option7);
                    LayoutFixture f;
                    f.test.Spec(kSecBench, 0) = "3";
                    f.in.DeviceType = 2;
                    f.in.OrificeBench = orifice;
                    // Swirl has to be named here, or asking for it through option 10 would bring
                    // up a message instead of the frame.
                    f.in.OtherDataText = "Swirl";
                    f.test.Spec(kSecCalibration, 16) = "1";
                    f.test.Spec(kSecTestOptions, 8) = "1";
                    f.test.Spec(kSecTestOptions, 18) = option18;
                    f.test.Spec(kSecTestOptions, 10) = option10;
                    f.test.Spec(kSecTestOptions, 7) = option7;
                    const ReadingsLayout L = f.Build();
                    EXPECT_TRUE(L.Frame[10].visible);
                    // b starts after a, so each pair of frames is compared once and no frame with
                    // itself. Hidden frames may share a place and are passed over.
                    for (int a = 0; a < kFlowComFrames; ++a)
                        for (int b = a + 1; b < kFlowComFrames; ++b)
                            if (L.Frame[a].visible && L.Frame[b].visible) {
                                EXPECT_FALSE(L.Frame[a].left == L.Frame[b].left && L.Frame[a].top == L.Frame[b].top)
                                    << a << " and " << b;
                            }
                }
}

TEST(ReadingsLayout, SwirlNotNamedInTheBenchSpecsIsHidden) {
    LayoutFixture f;
    f.test.Spec(kSecBench, 0) = "3";
    // Option 10 asks for swirl while the bench names Tumble. The conflict is told to the user, and
    // the swirl frame is hidden although the option stays asked for.
    f.test.Spec(kSecTestOptions, 10) = "1";
    f.in.OtherDataText = "Tumble";
    f.prompt.ExpectMessageAnyTitle(
        testing::CR("You have asked to record Swirl, but have not selected Swirl as being present in the Flow "
                    "Bench Specs menu.  Swirl readings will not be recorded.\n\nTo correct this, click on Close "
                    "at the top left of the FlowCom screen.  Then, either click on Test Options at the top of the "
                    "Main Screen and select Not to Record Swirl, or click on Flow Bench at the top of the Main "
                    "Screen and select one of the Swirl options for Other Data in the Electronics section."),
        Buttons::OK, Answer::OK);
    EXPECT_FALSE(f.Build().Frame[7].visible);
}

TEST(ReadingsLayout, OtherDataChoiceComesFromTheDeliveredList) {
    // This prompt serves the list lookups. The layout below reports to the fixture's own prompt,
    // so the two cannot use up each other's messages.
    ScriptedPrompt prompt;
    const ComboSource source{CORVANTA_DATA_DIR, false, 0, ""};
    ComboTable list{};
    struct Case {
        double spec9;
        const char* text;
    } cases[] = {{1, "SWIRL Meter"}, {2, "TUMBLE Meter"}, {6, "TUMBLE Meter & Velocity Probe"}, {-1, " "}, {7, ""},
                 {40, ""}};
    // Numbers that name no entry, such as 7 and 40, give empty text without a message. -1 is
    // different and gives a single space.
    for (const Case& c : cases) EXPECT_EQ(OtherDataChoice(prompt, source, list, c.spec9), c.text) << c.spec9;

    // A swirl test on a bench whose "Other Data" names a swirl meter keeps its frame, without M1.
    LayoutFixture f;
    f.test.Spec(kSecBench, 0) = "3";
    f.test.Spec(kSecTestOptions, 10) = "1";
    // Calibration spec 15 becomes the swirl offset and spec 16 the swirl factor, as the checks
    // below show.
    f.test.Spec(kSecCalibration, 15) = "-2";
    f.test.Spec(kSecCalibration, 16) = ".5";
    // The delivered text has SWIRL in capitals and names a second meter too, yet it still counts
    // as naming swirl.
    f.in.OtherDataText = OtherDataChoice(prompt, source, list, 4);  // "SWIRL & TUMBLE Meters"
    const ReadingsLayout L = f.Build();
    EXPECT_TRUE(L.Frame[7].visible);
    EXPECT_EQ(L.Frame[7].caption, "Swirl");
    EXPECT_DOUBLE_EQ(L.SwirlCalOffset, -2);
    EXPECT_DOUBLE_EQ(L.SwirlCalFactor, .5);
    EXPECT_DOUBLE_EQ(L.SwirlDeadBand, 30);
    EXPECT_TRUE(f.prompt.AllShown());

    // A list file that cannot be read is reported; nothing is named then.
    const ComboSource nowhere{std::filesystem::temp_directory_path() / "corvanta-no-install", false, 0, ""};
    prompt.ExpectMessageAnyTitle("Combo Data for Menu # 1, Spec # 9 is not readable.  You may need to reinstall this "
                                 "program.",
                                 Buttons::OK, Answer::OK);
    // The list already used above is passed again, and still no name is taken from it once the
    // source cannot be read.
    EXPECT_EQ(OtherDataChoice(prompt, nowhere, list, 1), "");
    EXPECT_TRUE(prompt.AllShown());
}

TEST(ReadingsLayout, SpecIndexedTablesOutsideTheirRangeGiveEmptyText) {
    const std::vector<std::string> table{"", "SWIRL", "TUMBLE"};
    // Entry 0 is blank, so a spec value serves directly as the index. 3 is one past the end of
    // this table of three.
    EXPECT_EQ(TableText(table, 1), "SWIRL");
    EXPECT_EQ(TableText(table, 3), "");
    EXPECT_EQ(TableText(table, -1), "");
}

// ---- recording ----

TEST(ReadingStats, LineScatterAndShortSeries) {
    AvgReadingsTable avg{};
    // Both results start at -1, a value that the checks below would not accept, so a result left
    // unset is noticed.
    double se = -1, mean = -1;
    // The scatter is measured about the best straight line, not about the mean. A steady drift
    // therefore counts as zero scatter, while the mean is 10 + 0.5 x 2.5 = 11.25.
    for (int i = 0; i < 6; ++i) avg[0][i] = 10 + 0.5 * i;  // a straight drift
    ReadingStats(avg, 6, se, 0, mean);
    EXPECT_NEAR(se, 0, 1e-7);
    EXPECT_NEAR(mean, 11.25, 1e-12);

    const double zigzag[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) avg[1][i] = zigzag[i];
    ReadingStats(avg, 4, se, 1, mean);
    // The fitted slope is 1 / 5 = 0.2 and the squares left over add up to 0.8. Divided by n - 2 =
    // 2 that is 0.4, and its root is the result.
    EXPECT_NEAR(se, std::sqrt(0.4), 1e-12);

    // A line through one or two points leaves no scatter, and n - 2 would be zero or negative as a
    // divisor, so the result is set to 0.
    for (int n : {1, 2}) {
        ReadingStats(avg, n, se, 1, mean);
        EXPECT_EQ(se, 0) << n;
    }
}

TEST(PointRecording, PassesCountersAndMissingReadings) {
    TestTables test;
    InitSpecMenuTables(test);
    // The averaging setting is limited at both ends: 500 comes back as 105 and -4 as 0. With the
    // second argument at 1, the result is 3 although the spec says 5.
    test.Spec(kSecBench, 8) = "5";
    EXPECT_EQ(RecordAveraging(test, 0, 0), 5);
    EXPECT_EQ(RecordAveraging(test, 1, 0), 3);
    test.Spec(kSecBench, 8) = "500";
    EXPECT_EQ(RecordAveraging(test, 0, 0), 105);
    test.Spec(kSecBench, 8) = "-4";
    EXPECT_EQ(RecordAveraging(test, 0, 0), 0);

    PointRecording rec(5);
    // There are two passes more than the setting: one settling reading with an empty caption, then
    // "0 of 5" to "5 of 5".
    ASSERT_EQ(rec.Passes(), 7);
    std::array<double, 13> rv{};
    std::vector<std::string> captions;
    for (int p = 1; p <= rec.Passes(); ++p) {
        // The pass number serves as the reading, so the average reveals which passes were used: 2
        // to 7 give 27 / 6 = 4.5.
        rv[1] = p;
        captions.push_back(rec.AddPass(p, true, rv, 0, 1));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"", "0 of 5", "1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5"}));
    EXPECT_DOUBLE_EQ(rec.Average(1), (2 + 3 + 4 + 5 + 6 + 7) / 6.0);  // the settling reading is left out
    EXPECT_TRUE(rec.AllFresh());
    PointRecording late(2);
    late.AddPass(1, true, rv, 0, 0);
    // One pass without a fresh reading is enough to make AllFresh false for the recording.
    late.AddPass(2, false, rv, 0, 0);
    EXPECT_FALSE(late.AllFresh());
}

// Recording tests start from a type 3 bench with range 2, a test pressure of 28, a lift of .2 and
// a port leak of 1.5. The context rc carries what the screen would hand over, including its label
// texts.
struct RecordFixture {
    TestTables test;
    Preferences prefs;
    FlowContext ctx;
    RecordContext rc;
    RecordFixture() {
        InitSpecMenuTables(test);
        test.Spec(kSecBench, 0) = "3";
        test.Spec(kSecBench, 12) = "100";
        test.Spec(kSecTestOptions, 0) = "28";
        test.Spec(kSecTestOptions, 6) = "2";
        test.NumPoints = 10;
        rc.FlowPresCalibration = 100;
        rc.RangeListText = "Int 2";
        rc.BarometerLabel = "29.92 ''";
        test.Cell(0, 1, 0) = ".2";
        test.PortLeak[0] = "1.5";
    }
    // The pressures are repeated in turn until the passes are filled: {1, 1, 60} over seven passes
    // gives 1, 1, 60, 1, 1, 60, 1. The list must not be empty, since its size is the divisor of
    // the remainder.
    PointRecording Record(int A, const std::vector<double>& test_pres, int device = 1) {
        PointRecording rec(A);
        std::array<double, 13> rv{};
        rv[0] = 25;
        rv[3] = 70;
        rv[4] = 70;
        rv[2] = 1;
        for (int p = 1; p <= rec.Passes(); ++p) {
            rv[1] = test_pres[(p - 1) % test_pres.size()];
            // The fourth argument carries the pressure in another scale, times 2.54. The recorded
            // cell still reads 28.00, which is the value in rv[1].
            rec.AddPass(p, true, rv, rv[1] * 2.54, device);
        }
        return rec;
    }
    std::string Grid(const RecordedPoint& pt, int col) {
        for (const auto& [c, text] : pt.grid)
            if (c == col) return text;
        // No number can format to this text, so a column missing from the grid fails the
        // comparison instead of passing as empty.
        return "<none>";
    }
};

TEST(RecordPoint, ColumnsFlowWithLeakAndRange) {
    RecordFixture f;
    DeriveFlowFlags(f.test, f.ctx);
    f.rc.RangeListText = "Exh 2";
    const PointRecording rec = f.Record(5, {28});
    const RecordedPoint pt = WriteRecordedPoint(f.test, f.prefs, f.ctx, rec, f.rc, 0, 1);
    // The cell takes the number out of the list text "Exh 2" and leaves the side out.
    EXPECT_EQ(f.test.Cell(0, 1, 2), "2");
    EXPECT_EQ(f.test.Cell(0, 1, 3), "28.00");
    EXPECT_EQ(f.test.Cell(0, 1, 4), "50.0 ");
    // Column 8 is the stability. The same pressure in every pass has no scatter.
    EXPECT_EQ(f.test.Cell(0, 1, 8), ".00");
    ASSERT_GT(pt.CurrentFlow, 0);
    // The screen grid shows the measured flow, while the stored cell on the next line has the port
    // leak of 1.5 added.
    EXPECT_EQ(f.Grid(pt, 7), Format(pt.CurrentFlow, f.test.FlowFmt));
    EXPECT_EQ(f.test.Cell(0, 1, 7), Format(pt.CurrentFlow + 1.5, f.test.FlowFmt));
    EXPECT_EQ(f.test.TestChanged, 1);

    // On bench type 6 the range comes from the label, not from the list. "650.0 Int" is recorded
    // as 650.0.
    f.test.Spec(kSecBench, 0) = "6";
    f.rc.RangeLabel = "650.0 Int";
    WriteRecordedPoint(f.test, f.prefs, f.ctx, rec, f.rc, 0, 1);
    EXPECT_EQ(f.test.Cell(0, 1, 2), "650.0");
}

TEST(RecordPoint, StabilityCapTwoReadingsAndOneUnitInMetric) {
    RecordFixture f;
    DeriveFlowFlags(f.test, f.ctx);
    // Jumps between 1 and 60 scatter too widely for the column, so the stability stops at 99.99.
    WriteRecordedPoint(f.test, f.prefs, f.ctx, f.Record(5, {1, 1, 60}), f.rc, 0, 1);
    EXPECT_EQ(f.test.Cell(0, 1, 8), "99.99");
    // A setting of 1 makes three passes: 20, 30, 20. With the settling pass dropped two readings
    // remain, and two readings have no scatter about a line, however far apart they are.
    WriteRecordedPoint(f.test, f.prefs, f.ctx, f.Record(1, {20, 30}), f.rc, 0, 1);
    EXPECT_EQ(f.test.Cell(0, 1, 8), ".00");

    // The same FlowCom readings give the same stability in both unit systems.
    const PointRecording rec = f.Record(5, {27.9, 28.1, 28.0, 27.8}, 0);
    WriteRecordedPoint(f.test, f.prefs, f.ctx, rec, f.rc, 0, 1);
    const std::string english = f.test.Cell(0, 1, 8);
    // The preference and the factors are switched together again, and the recording itself is
    // reused unchanged.
    f.prefs.PrefValues[18] = 1;
    f.rc.UnitFactor = MakeUnitFactors(true);
    WriteRecordedPoint(f.test, f.prefs, f.ctx, rec, f.rc, 0, 1);
    EXPECT_EQ(f.test.Cell(0, 1, 8), english);
    // Without this check the comparison above could pass with both results at .00.
    EXPECT_NE(english, ".00");
}

TEST(RecordPoint, PortVelocityBelowThirtyIsZero) {
    RecordFixture f;
    f.test.Spec(kSecTestOptions, 19) = "0";
    const PointRecording rec = f.Record(3, {28});
    // 29.0 falls under the limit of 30 and is written as zero, 250.0 is kept. Option 19 is at 0,
    // so no correction touches the two values.
    EXPECT_EQ(PortVelocityText(f.test, rec, f.rc, 29.0, 28), ".0 ");
    EXPECT_EQ(PortVelocityText(f.test, rec, f.rc, 250.0, 28), "250.0 ");
    // A recorded probe pressure is corrected to the main test pressure as well.
    f.test.Spec(kSecTestOptions, 19) = "2";
    // With a velocity of 0 the averaged probe pressure of 1 is written. 112 against 28 is a ratio
    // of four, whose root gives 2.00. The limit of 30 does not apply to this value.
    EXPECT_EQ(PortVelocityText(f.test, rec, f.rc, 0, 28 * 4), "2.00 ");
}

TEST(RecordPoint, MovingOnAndMaxedOutMessages) {
    int row = 10, top = 3, delayed = 1;
    // Point 10 of 10 is the last, so the row goes back to 1, the grid scrolls to the top and the
    // delayed flag is cleared. In the middle of the test, below, the flag survives the move.
    MoveToNextPoint(10, row, top, delayed);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(delayed, 0);
    row = 4;
    delayed = 1;
    MoveToNextPoint(10, row, top, delayed);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(delayed, 1);

    std::string text = " ~ Flow Pressure Sensor Maxed Out ~ Test Pressure Sensor Maxed Out";
    // Two sensors are in the text but the message names the first one, without the leading mark.
    // An empty result, as in the next two cases, means there is nothing to report.
    EXPECT_EQ(MaxedOutMessage(text, false, 0),
              testing::CR("Flow Pressure Sensor Maxed Out\n\nThis is often caused by the pressure sensor being "
                          "sized too small (too sensitive) for the pressures you are testing.\n\nThe data just "
                          "recorded is Not Accurate."));
    std::string velocity = " ~ Velocity Pressure Sensor Maxed Out";
    EXPECT_EQ(MaxedOutMessage(velocity, false, 0), "");
    std::string flow = " ~ Flow";
    EXPECT_EQ(MaxedOutMessage(flow, true, 0), "");
}

// ---- navigation ----

TEST(Navigation, ScrollingAndProbeColumns) {
    // Twelve rows fit on the screen. Row 20 becomes the lowest one when the top is 20 - 11 = 9,
    // and row 12 is still in view from top 1.
    EXPECT_EQ(ScrollTopRow(20, 1), 9);
    EXPECT_EQ(ScrollTopRow(1, 5), 1);
    EXPECT_EQ(ScrollTopRow(12, 1), 1);

    std::vector<int> tried;
    auto any = [&](int col) {
        // The callback stands in for the grid: it is asked to put a column at the left, and its
        // answer says whether that worked.
        tried.push_back(col);
        return true;
    };
    EXPECT_EQ(ProbeLeftColumn(22, 0, any), 16);
    tried.clear();
    EXPECT_EQ(ProbeLeftColumn(30, 0, any), 24);
    // The wanted column is tried first and then the one six to its left, which becomes the result.
    EXPECT_EQ(tried, (std::vector<int>{30, 24}));

    // A grid that shows at most column 20 at its left: the retries end.
    auto narrow = [](int col) { return col <= 20; };
    // Columns above 20 are refused here, so the search has to settle on the last one the grid
    // accepts and not go on asking.
    EXPECT_EQ(ProbeLeftColumn(30, 0, narrow), 20);
}

TEST(Navigation, RangeCellFollowsRealRangeNumbers) {
    // The arguments are the cell text, the ranges in list order and the present entry. The result
    // says which entry to select and what to write back into the cell.
    const std::vector<int> ranges{2, 4};
    RangeCellChoice ch = ChooseRangeEntry("4", ranges, 0);
    // Range 4 is found at position 1, and since the cell is already right nothing is written.
    EXPECT_EQ(ch.select, 1);
    EXPECT_EQ(ch.arrange, 4);
    EXPECT_EQ(ch.write, "");
    ch = ChooseRangeEntry("3", ranges, 0);
    // Range 3 is not in the list, so the first entry is taken and its number 2 replaces the cell's
    // text.
    EXPECT_EQ(ch.select, 0);
    EXPECT_EQ(ch.write, "2");
    ch = ChooseRangeEntry("-1", ranges, 1);
    EXPECT_EQ(ch.write, "2");
    ch = ChooseRangeEntry(" ", ranges, -1);
    // A blank cell is handled by the present entry: with -1 the first entry is selected, while
    // with 1, as below, select comes back as -1.
    EXPECT_EQ(ch.select, 0);
    EXPECT_EQ(ch.arrange, 0);
    ch = ChooseRangeEntry("", ranges, 1);
    EXPECT_EQ(ch.select, -1);
}

TEST(Navigation, LiftEntryUsesTheColumnLimits) {
    ScriptedPrompt prompt;
    // Arguments are the typed text, the old text and the two limits. An accepted entry is stored
    // in short form, so 0.450 becomes .45.
    LiftEntryResult r = CheckLiftEntry("0.450", ".3", 0, 3, prompt);
    EXPECT_TRUE(r.store);
    EXPECT_EQ(r.text, ".45");
    // The upper limit itself is accepted.
    EXPECT_TRUE(CheckLiftEntry("3", ".3", 0, 3, prompt).store);
    // Text that is no number counts as 0, while an empty entry on the next line is not stored.
    EXPECT_EQ(CheckLiftEntry("abc", ".3", 0, 3, prompt).text, "0");
    EXPECT_FALSE(CheckLiftEntry("", ".3", 0, 3, prompt).store);

    prompt.ExpectMessage("Valve Lift = 3.001.  Value must be between  0 and  3 .", "Warning", Buttons::OK,
                         Answer::OK);
    r = CheckLiftEntry("3.001", ".3", 0, 3, prompt);
    EXPECT_TRUE(r.warned);
    EXPECT_FALSE(r.store);
    // After a refused entry the old text comes back, so the cell is not left holding the value out
    // of range.
    EXPECT_EQ(r.text, ".3");
    EXPECT_TRUE(prompt.AllShown());

    // At set test pressures the entry is the point's test pressure, and is called so.
    prompt.ExpectMessage("Set Test Pressure = 1E+20.  Value must be between  1 and  500 .", "Warning", Buttons::OK,
                         Answer::OK);
    // Twenty nines are more digits than a double holds, so the value rounds to 1E+20 and the
    // message shows it that way. It is refused by the limits like a smaller number.
    r = CheckLiftEntry("99999999999999999999", "28", 1, 500, prompt, "Set Test Pressure");
    EXPECT_TRUE(r.warned);
    EXPECT_EQ(r.text, "28");
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
