// The comparison of the FlowCom's settings with the test's.
#include <gtest/gtest.h>

#include "bench/flowcom_block.h"
#include "bench/flowcom_compare.h"
#include "bench/flowcom_test_support.h"
#include "model/test_tables.h"

namespace corvanta {
namespace {

// These inputs agree with the block made from StdFlowComFields, so a test changes just the setting
// it is about, and whatever then turns up in the mismatch list comes from that change.
CompareInputs Matching() {
    CompareInputs in;
    in.bench_type = 3;
    in.main_test_pres = 28;
    in.port_leak = "0";
    in.program_range = 3;
    in.range_flow = 300.02;
    in.IntExh = 0;
    in.FlowFmt = "#####.0";
    return in;
}

unsigned SetPressureCounts(double inches) { return static_cast<unsigned>(inches * 25.4 + 0.5); }

// The block's 711 counts are 71.1 cm, and 71.1 x 0.3937 = 27.992 inches. That is 0.008 from the
// desired 28, well inside the tolerance, so the list stays empty and the note is hidden.
TEST(FlowComCompare, MatchingSettingsHideTheNote) {
    const CompareResult r = CompareFlowComSettings(MakeFlowComBlock(testing::StdFlowComFields()), Matching());
    EXPECT_NEAR(r.FlowComTestPres, 27.992, 0.0005);
    EXPECT_EQ(r.TestPresDecimals, 1);
    EXPECT_NEAR(r.FlowPresCalibration, 10.0, 1e-9);
    EXPECT_NEAR(*r.FlowComRangeFlow, 300.02, 0.005);
    EXPECT_EQ(r.mismatch_list, "");
    EXPECT_EQ(r.note, NoteAction::Hide);
    EXPECT_EQ(r.frame_caption, "Set Test Pres.");
    EXPECT_EQ(r.desired_pres, "28.");
}

// Two separate decisions are checked. The mismatch item depends on the difference in inches, while
// the pressure to set depends on whether the FlowCom holds the very count that the desired value
// is sent as. A FlowCom reading under about 4.9 gives no item, even where the difference is above
// 0.1, as with 5 against 4.8.
TEST(FlowComCompare, PressureDecisions) {
    struct Case {
        double desired;
        unsigned counts;
        int auto_set;
        // A 1 here means that a pressure is already being set; the comparison then still lists the
        // difference but asks for no second setting.
        int setting;
        std::string item;
        std::optional<std::string> set;
    } cases[] = {
        // 711 reads back as 27.992: 28 is sent as 711, so the FlowCom holds it: no item, no setting.
        {28, 711, 1, 0, "", std::nullopt},
        // 710 (27.953) is within 0.1 of 28, so no item, but it is not what 28 is sent as.
        {28, 710, 1, 0, "", std::string("28.")},
        {28, SetPressureCounts(27.5), 1, 0, " Test Pres. (28. vs 27.5), ", std::string("28.")},
        {28, SetPressureCounts(27.5), 0, 0, " Test Pres. (28. vs 27.5), ", std::nullopt},
        {28, SetPressureCounts(27.5), 1, 1, " Test Pres. (28. vs 27.5), ", std::nullopt},
        // Below 5 with automatic setting: 10 is set first; without it nothing happens.
        {28, 0, 1, 0, "", std::string("10")},
        {28, 0, 0, 0, "", std::nullopt},
        // 4.96 against 5: both above 4.9, so the desired 5 is set (not the 10 of a FlowCom below 5).
        {5, SetPressureCounts(4.96), 1, 0, "", std::string("5.")},
        {5, SetPressureCounts(5), 1, 0, "", std::nullopt},
        {5, SetPressureCounts(4.8), 1, 0, "", std::string("10")},
    };
    // Block and inputs are built anew for each row, so no row depends on the one before it.
    for (const auto& c : cases) {
        FlowComBlockFields f = testing::StdFlowComFields();
        f.set_pressure = c.counts;
        CompareInputs in = Matching();
        in.main_test_pres = c.desired;
        in.AutoSetPressure = c.auto_set;
        in.SettingPressure = c.setting;
        const CompareResult r = CompareFlowComSettings(MakeFlowComBlock(f), in);
        EXPECT_EQ(r.mismatch_list, c.item) << c.desired << " vs " << c.counts;
        EXPECT_EQ(r.set_pressure, c.set) << c.desired << " vs " << c.counts;
    }
}

TEST(FlowComCompare, NoteWithPressureAndLeak) {
    FlowComBlockFields f = testing::StdFlowComFields();
    f.set_pressure = SetPressureCounts(27.5);
    f.leak = 39;  // 39 x 0.589 / 10 = 2.297
    CompareInputs in = Matching();
    in.port_leak = "1.5";
    const CompareResult r = CompareFlowComSettings(MakeFlowComBlock(f), in);
    EXPECT_EQ(r.note, NoteAction::Show);
    EXPECT_EQ(r.note_colour, 0);
    EXPECT_EQ(r.note_text,
              "Program doesn't match FlowCom for:  Test Pres. (28. vs 27.5),  Leak(1.5 vs 2.3)\r"
              "CFM recorded is accurate if program settings are correct.");
}

TEST(FlowComCompare, ExactLimitsAddNothing) {
    // A leak 0.5 away and a range flow 1 away are still equal enough.
    FlowComBlockFields f = testing::StdFlowComFields();
    f.leak = 0;
    CompareInputs in = Matching();
    in.port_leak = "0.5";
    // 300.0173 is the block's range flow before rounding, so this puts the difference at the limit
    // of 1. The next value, 302, is 1.98 away and is listed.
    in.range_flow = 300.0173 + 1;
    EXPECT_EQ(CompareFlowComSettings(MakeFlowComBlock(f), in).mismatch_list, "");
    in.range_flow = 302;
    EXPECT_EQ(CompareFlowComSettings(MakeFlowComBlock(f), in).mismatch_list, " Range(Int3 302 vs Int3 300.0), ");
}

// The rows fit a hex digit whose lowest bit means exhaust: 3 and B (11) are odd, 4, A (10) and E
// (14) are even. The ASCII code would not serve, as 'A' is 0x41 and odd. A blank counts as intake.
TEST(FlowComCompare, DirectionCharacter) {
    struct Case {
        char c;
        const char* side;
    } cases[] = {{'3', "Exh"}, {'4', "Int"}, {'A', "Int"}, {'B', "Exh"}, {'E', "Int"}, {' ', "Int"}};
    for (const auto& c : cases) {
        FlowComBlockFields f = testing::StdFlowComFields();
        f.direction = c.c;
        EXPECT_EQ(CompareFlowComSettings(MakeFlowComBlock(f), Matching()).FlowComSide, c.side) << c.c;
    }
    // An absent character (a short block) is intake.
    const std::string block = MakeFlowComBlock(testing::StdFlowComFields()).substr(0, 306);
    EXPECT_EQ(CompareFlowComSettings(block, Matching()).FlowComSide, "Int");
}

// The warning grows stronger when the same mismatch comes up again. The comparison keeps no memory
// of its own, so the caller has to hand back the last note in previous_note; without it the note
// would stay in colour 0.
TEST(FlowComCompare, BenchType6DirectionNoteTurnsRed) {
    FlowComBlockFields f = testing::StdFlowComFields();
    f.direction = '1';
    CompareInputs in = Matching();
    in.bench_type = 6;
    const std::string block = MakeFlowComBlock(f);
    const CompareResult first = CompareFlowComSettings(block, in);
    EXPECT_EQ(first.note_colour, 0);
    EXPECT_EQ(first.note_text,
              "Program doesn't match FlowCom for:  Int vs Exh Direction\r"
              "CFM recorded is accurate if program settings are correct.");
    in.previous_note = first.note_text;
    const CompareResult second = CompareFlowComSettings(block, in);
    EXPECT_EQ(second.note_colour, 12);
    EXPECT_EQ(second.note_text,
              "Program doesn't match FlowCom for:  Int vs Exh Direction\rIMPORTANT:  Flow directions do NOT match !!!");
}

// Bench type 0 takes a tenth of the block's range flow and type 7 has none. In metric the flow is
// multiplied by 0.472, giving about 141.6, and the pressure stays in centimetres at 71.1 instead
// of becoming 27.992.
TEST(FlowComCompare, BenchTypesScaleTheRangeFlow) {
    const std::string block = MakeFlowComBlock(testing::StdFlowComFields());
    CompareInputs in = Matching();
    in.bench_type = 0;
    EXPECT_NEAR(*CompareFlowComSettings(block, in).FlowComRangeFlow, 30.002, 0.001);
    in.bench_type = 7;
    EXPECT_FALSE(CompareFlowComSettings(block, in).FlowComRangeFlow.has_value());
    in.bench_type = 3;
    in.metric = true;
    EXPECT_NEAR(*CompareFlowComSettings(block, in).FlowComRangeFlow, 300.0173 * 0.472, 0.001);
    EXPECT_NEAR(CompareFlowComSettings(block, in).FlowComTestPres, 71.1, 1e-9);
}

// The block's 27.5 inches would normally bring up the mismatch note. A sensor being calibrated
// puts its own text in that place, and loading ranges answers Keep, so the note on the screen is
// left as it is.
TEST(FlowComCompare, NotesWhileCalibratingOrLoadingRanges) {
    FlowComBlockFields f = testing::StdFlowComFields();
    f.set_pressure = SetPressureCounts(27.5);
    CompareInputs in = Matching();
    in.CalibSensor = 6;
    in.CalibSensorName = "Swirl";
    CompareResult r = CompareFlowComSettings(MakeFlowComBlock(f), in);
    EXPECT_EQ(r.note, NoteAction::Show);
    EXPECT_EQ(r.note_text,
              "Initializing FlowCom for Calibrating Swirl.  The sensor should be fully warmed up before proceding.  "
              "Please wait for further instructions.");
    in.CalibSensor = 0;
    in.RangeLoadMode = 1;
    EXPECT_EQ(CompareFlowComSettings(MakeFlowComBlock(f), in).note, NoteAction::Keep);
}

TEST(FlowComCompare, ADesiredPressureThatIsNoNumberPassesOverThePressureOnly) {
    // The FlowCom on the exhaust side, on another range than the program's.
    FlowComBlockFields f = testing::StdFlowComFields();
    f.direction = '1';
    f.range = 4;
    const std::string block = MakeFlowComBlock(f);
    struct Case {
        const char* what;
        // When true, entry_text is the desired pressure and main_test_pres is passed over: the row
        // with "abc" has a good 28 there and still sets nothing.
        bool at_set_pressures;
        std::string entry;
        double main_test_pres;
    } cases[] = {
        {"set pressure being set", true, "Setting  28", 28},
        {"a typed entry that is no number", true, "abc", 28},
        {"an empty point entry", true, "", 28},
        {"main test pressure 0", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompareInputs in = Matching();
        in.at_set_pressures = c.at_set_pressures;
        in.entry_text = c.entry;
        in.main_test_pres = c.main_test_pres;
        // Automatic setting is on, so the missing set_pressure below can come only from the
        // desired value not being usable.
        in.AutoSetPressure = 1;
        const CompareResult r = CompareFlowComSettings(block, in);
        EXPECT_EQ(r.set_pressure, std::nullopt);
        // The flow pressure's full scale, the side, the range flow and the note all come from the block.
        EXPECT_NEAR(r.FlowPresCalibration, 10.0, 1e-9);
        EXPECT_EQ(r.FlowComSide, "Exh");
        ASSERT_TRUE(r.FlowComRangeFlow.has_value());
        EXPECT_NEAR(*r.FlowComRangeFlow, 300.02, 0.005);
        // The two flows, 300.02 and 300.0173, agree within the limit. The item is there because
        // the side and the range number differ.
        EXPECT_EQ(r.mismatch_list, " Range(Int3 300.02 vs Exh4 300.0), ");
        EXPECT_EQ(r.note, NoteAction::Show);
        EXPECT_EQ(r.note_text, "Program doesn't match FlowCom for:  Range(Int3 300.02 vs Exh4 300.0)\rCFM recorded is "
                               "accurate if program settings are correct.");
    }
    CompareInputs in = Matching();
    in.at_set_pressures = true;
    in.entry_text = "Setting  28";
    const CompareResult r = CompareFlowComSettings(MakeFlowComBlock(testing::StdFlowComFields()), in);
    EXPECT_EQ(r.label0, std::string("27.99"));  // "###0.0#" of 27.992
    EXPECT_EQ(r.frame_caption, "FC Test Pres.");
    EXPECT_EQ(r.note, NoteAction::Hide);
    // The typed 3 is a number, so the pressure is compared this time, and the result raises
    // drop_delayed_record.
    in.entry_text = "3";
    EXPECT_TRUE(CompareFlowComSettings(MakeFlowComBlock(testing::StdFlowComFields()), in).drop_delayed_record);
}

// For bench type 3 the flow is read from the bench specs, with range 3 in column 13 for intake and
// in column 20 for exhaust. Type 1 passes over those columns and uses a built-in orifice table,
// and range 0 gives 0.
TEST(FlowComCompare, ProgramRangeFlowFromTheBenchSpecs) {
    TestTables t;
    t.SectionStart[1] = 0;
    t.Spec(1, 13) = "300";
    t.Spec(1, 20) = "250";
    EXPECT_EQ(ProgramRangeFlow(t, 3, 3, 0, false), 300);
    EXPECT_EQ(ProgramRangeFlow(t, 3, 3, 1, false), 250);
    EXPECT_NEAR(ProgramRangeFlow(t, 1, 3, 1, false), 30.8, 1e-9);  // orifice exhaust table
    EXPECT_EQ(ProgramRangeFlow(t, 3, 0, 0, false), 0);
}

}  // namespace
}  // namespace corvanta
