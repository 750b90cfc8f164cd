// UpdateBenchForm: the layout of the Flow Bench Specs screen for every bench type and electronics
// choice in both unit systems, the range limits, and the guided first set-up.
#include "specs/bench_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "specs/test_bench_support.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::Join;
using testing::ScriptedPrompt;
using testing::Span;
using testing::SpecsWhere;

// Fixture that holds everything UpdateBenchForm reads or changes, so a test sets members, calls
// Run and checks the same members. GoogleTest builds a new object for each test, but the table
// tests call SetUp again on every pass. That call renews only the tables and the form. Prepare
// renews limits and two context members, while the rest of context, and screen, carry over from
// one pass to the next.
class BenchLayout : public ::testing::Test {
protected:
    // The menu tables are filled before the form is loaded from the same test object. Since form
    // is replaced as a whole, SetUp has to come before Prepare, or the values Prepare writes would
    // be lost.
    void SetUp() override {
        InitSpecMenuTables(test);
        form = testing::LoadedBenchForm(test);
    }
    // A form as an opened test shows it: every range typed, the presets' fields set to values no
    // layout writes, so that the ones a layout leaves alone can be told apart.
    void Prepare(int bt, int el, bool metric) {
        // Prepare sets metric and FlowComOwnPortOnly itself, so a test that wants another value
        // for either must assign it after this call. The limits are also loaded afresh here, which
        // removes whatever an earlier Run wrote into them.
        context.metric = metric;
        context.FlowComOwnPortOnly = 1;
        limits = testing::DeliveredBenchLimits(metric);
        form.list[kBenchType] = bt;
        form.list[kBenchElectronics] = el;
        form.list[kBenchTempArrangement] = 0;
        form.list[kBenchManometerReads] = 0;
        form.list[kBenchComPort] = 0;
        form.list[kBenchOtherData] = 1;
        form.list[kBenchRangeSource] = 1;
        // 28, 123 and 7 work as markers. An expected 28, 123 or 7 in kTypeCases means that the
        // layout left the field alone, while 10, 25, 100 or 13.5 there means that it wrote a
        // preset.
        form.text[kBenchRatedPressure] = "28";
        form.text[kBenchManometerFS] = "123";
        form.text[kBenchManometerPressure] = "7";
        form.text[kBenchReadingsToAverage] = "10";
        // Fields 11 to 24 are the fourteen range flows: 11 to 17 for ranges 1 to 7 on the intake
        // side, 18 to 24 for the same ranges on the exhaust side. 999 marks a flow that the layout
        // did not replace.
        for (int i = 11; i <= 24; ++i) form.text[i] = "999";
    }
    // Passes the members themselves, so changes to the form, the limits and the screen state stay
    // for the next call. Several tests rely on this by running twice without SetUp in between.
    BenchLayoutOutcome Run(Prompt& prompt) { return UpdateBenchForm(form, limits, context, screen, prompt); }
    // For tests that expect no message: the prompt is new and has nothing scripted. Tests that do
    // expect one build their own prompt and hand it to the other overload.
    BenchLayoutOutcome Run() {
        ScriptedPrompt prompt;
        return Run(prompt);
    }
    // Both ends count: Shown(11, 24) covers all fourteen range fields. The result lists the field
    // numbers in a form that compares directly with a Span.
    std::vector<int> Shown(int from, int to) {
        return SpecsWhere(from, to, [&](int i) { return form.field[i].visible; });
    }
    std::vector<int> Enabled(int from, int to) {
        return SpecsWhere(from, to, [&](int i) { return form.field[i].enabled; });
    }

    TestTables test;
    BenchForm form;
    SpecLimits limits;
    BenchLayoutContext context;
    BenchScreenState screen;
};

// ---------------------------------------------------------------- per bench type

struct TypeCase {
    int bt;
    const char* label5;
    // In the table both colors are 8 where no range field is enabled (types -1, 0, 1, 2 and 6) and
    // 0 where at least one can be typed in.
    int label5_color;
    bool headings;
    int headings_color;
    bool calibrate_menu;
    bool options_menu;
    std::vector<int> ranges_shown;
    std::vector<int> ranges_enabled;
    std::vector<int> range_captions_shown;
    // Holds for a bench without electronics, because the test that uses this table passes
    // kElectronicsNone. Type 6 still enables field 2, as it switches the electronics to a FlowCom
    // by itself.
    std::vector<int> enabled_1_to_5;
    const char* caption11;
    int temp_arrangement;   // list 1 afterwards (the form had 0)
    const char* rated;      // English
    // Only types 3, 4 and 5 have a converted rated pressure, inches to centimeters: 25 * 2.54 =
    // 63.5. Type 10 also writes 25 but keeps that number in metric, and the 10 of types -1 to 2 is
    // likewise the same in both systems.
    const char* rated_m;    // metric
    const char* manometer_fs;
    const char* manometer_pressure;
    // Types 3 to 6 convert their 13.5 to 34.29 (13.5 * 2.54). The 2.2 of types -1 to 2 is written
    // unchanged in either system, and the 7 of the remaining types is the value Prepare put there.
    const char* manometer_pressure_m;
    int manometer_reads;    // list 5 afterwards (the form had 0)
    bool frame3;
    bool frame4;
};

const char* const kStandard = "Standard Flow Ranges being used";
const char* const kEnter = "Enter Ranges for your bench below";
const char* const kFromFlowCom = "Flow Ranges read directly from FlowCom";
const char* const kAtOneInch = "Enter CFM at 1 inch water pressure";

// These benches number their ranges straight on from 1 to 9 instead of by side, so field 18 is
// range 8 and field 19 is range 9. That is why the caption beside field 11 reads "Range #1 & 8".
const std::vector<int> kOrificeShown = Span(11, 19);
const std::vector<int> kAllRanges = Span(11, 24);
// Leaves out 17 and 24, the seventh range on each side. Types 3 to 5 still show those two fields
// but do not let them be edited.
const std::vector<int> kSixEach = Join(Span(11, 16), Span(18, 23));
// Range 1 on the intake side and range 1 on the exhaust side. The types with a single range show
// and enable just these two fields.
const std::vector<int> kRangeOne = {11, 18};

// One row per bench type. Type -1, with nothing chosen, expects the same as types 1 and 2, and
// types 3, 4 and 5 share one set of values. What separates those three is their limits, checked
// further down. A new bench type needs a row here and a place in the loop of
// EveryTypeWithEveryElectronicsChoice.
const TypeCase kTypeCases[] = {
    {-1, kStandard, 8, false, 8, false, false, kOrificeShown, {}, Span(11, 17), {}, "Range #1 & 8", 0, "10", "10",
     "100", "2.2", "2.2", 1, false, false},
    {0, kStandard, 8, true, 8, false, false, kAllRanges, {}, Span(11, 17), {}, "Range #1", 0, "10", "10", "100",
     "2.2", "2.2", 1, false, false},
    {1, kStandard, 8, false, 8, false, false, kOrificeShown, {}, Span(11, 17), {}, "Range #1 & 8", 0, "10", "10",
     "100", "2.2", "2.2", 1, false, false},
    {2, kStandard, 8, false, 8, false, false, kOrificeShown, {}, Span(11, 17), {}, "Range #1 & 8", 0, "10", "10",
     "100", "2.2", "2.2", 1, false, false},
    {3, kEnter, 0, true, 0, false, true, kAllRanges, kSixEach, Span(11, 17), {}, "Range #1", 1, "25", "63.5", "100",
     "13.5", "34.29", 1, true, false},
    {4, kEnter, 0, true, 0, false, true, kAllRanges, kSixEach, Span(11, 17), {}, "Range #1", 1, "25", "63.5", "100",
     "13.5", "34.29", 1, true, false},
    {5, kEnter, 0, true, 0, false, true, kAllRanges, kSixEach, Span(11, 17), {}, "Range #1", 1, "25", "63.5", "100",
     "13.5", "34.29", 1, true, false},
    {6, kFromFlowCom, 8, true, 8, false, true, kAllRanges, {}, Span(11, 17), {2}, "Range #1", 1, "28", "28", "100",
     "13.5", "34.29", 1, false, false},
    {7, kEnter, 0, true, 0, true, false, kAllRanges, kAllRanges, Span(11, 17), {1, 2, 3, 5}, "Range #1", 0, "28",
     "28", "123", "7", "7", 0, true, true},
    {8, kAtOneInch, 0, true, 0, false, false, kRangeOne, kRangeOne, {11}, {}, "Range #1", 0, "28", "28", "123", "7",
     "7", 0, true, false},
    {9, kAtOneInch, 0, true, 0, false, false, kRangeOne, kRangeOne, {11}, {}, "Range #1", 0, "28", "28", "123", "7",
     "7", 0, true, false},
    {10, kEnter, 0, true, 0, true, false, kRangeOne, kRangeOne, {11}, {}, "Range #1", 1, "25", "25", "100", "7", "7",
     0, true, true},
    {11, kAtOneInch, 0, true, 0, false, false, kRangeOne, kRangeOne, {11}, {}, "Range #1", 0, "28", "28", "123", "7",
     "7", 0, true, false},
    {12, kAtOneInch, 0, true, 0, false, false, kRangeOne, kRangeOne, {11}, {}, "Range #1", 0, "28", "28", "123", "7",
     "7", 0, true, false},
};

TEST_F(BenchLayout, EveryBenchTypeInBothUnitSystems) {
    for (const TypeCase& c : kTypeCases) {
        for (bool metric : {false, true}) {
            SCOPED_TRACE("bench type " + std::to_string(c.bt) + (metric ? " metric" : " English"));
            // Each pass starts from a freshly loaded form. Otherwise a setting made for the
            // previous type could satisfy a check that the present type should have met itself.
            SetUp();
            Prepare(c.bt, kElectronicsNone, metric);
            EXPECT_EQ(BenchLayoutOutcome::Done, Run());
            EXPECT_EQ(c.label5, form.label5_text);
            EXPECT_TRUE(form.label5.visible);
            EXPECT_EQ(c.label5_color, form.label5_color);
            EXPECT_EQ(c.headings, form.headings.visible);
            EXPECT_EQ(c.headings_color, form.headings_color);
            EXPECT_EQ(c.calibrate_menu, form.calibrate_menu_visible);
            EXPECT_EQ(c.options_menu, form.options_menu_visible);
            EXPECT_EQ(c.ranges_shown, Shown(11, 24));
            EXPECT_EQ(c.ranges_enabled, Enabled(11, 24));
            EXPECT_EQ(c.range_captions_shown, SpecsWhere(11, 17, [&](int i) { return form.caption[i].visible; }));
            EXPECT_EQ(c.enabled_1_to_5, Enabled(1, 5));
            EXPECT_EQ(c.caption11, form.caption11);
            EXPECT_EQ(c.temp_arrangement, form.list[kBenchTempArrangement]);
            EXPECT_EQ(metric ? c.rated_m : c.rated, form.text[kBenchRatedPressure]);
            EXPECT_EQ(c.manometer_fs, form.text[kBenchManometerFS]);
            EXPECT_EQ(metric ? c.manometer_pressure_m : c.manometer_pressure, form.text[kBenchManometerPressure]);
            EXPECT_EQ(c.manometer_reads, form.list[kBenchManometerReads]);
            EXPECT_EQ(c.frame3, form.frame[3].enabled);
            EXPECT_EQ(c.frame4, form.frame[4].enabled);
            // Never shown: the range source, the nominal manometer pressure.
            EXPECT_FALSE(form.field[kBenchRangeSource].visible);
            EXPECT_FALSE(form.caption[kBenchRangeSource].visible);
            EXPECT_FALSE(form.field[kBenchManometerPressure].visible);
            EXPECT_FALSE(form.caption[kBenchManometerPressure].visible);
            // Bench type 9 alone has no temperature choice, rated pressure or manometer.
            const bool shown = c.bt != 9;
            EXPECT_EQ(shown, form.field[kBenchTempArrangement].visible);
            EXPECT_EQ(shown, form.field[kBenchRatedPressure].visible);
            EXPECT_EQ(shown, form.caption[kBenchRatedPressure].visible);
            EXPECT_EQ(shown, form.frame[4].visible);
        }
    }
}

// ---------------------------------------------------------------- range flows filled in

struct RangeCase {
    int bt;
    int el;
    bool metric;
    std::vector<std::string> ranges;  // fields 11..24
};

// The flows are compared as text, so the number of decimals matters as well. Metric flows are CFM
// * 0.472. Type 0 rounds them to two decimals and keeps the zero (7.2 * 0.472 = 3.3984, shown as
// 3.40), while type 1 with a FlowCom keeps every digit (9.3 * 0.472 = 4.3896). Type 1 also has
// different CFM values with a FlowCom than without: 9.3 instead of 10 for range 1.
const RangeCase kRangeCases[] = {
    {0, 1, false,
     {"7.2", "14.34", "25.7", "44.43", "89.3", "", "", "7.2", "14.34", "25.7", "45.3", "87.6", "", ""}},
    {0, 0, true,
     {"3.40", "6.77", "12.13", "20.97", "42.15", "", "", "3.40", "6.77", "12.13", "21.38", "41.35", "", ""}},
    // Nine orifice ranges in 11..19; 20..24 are hidden and keep what they held.
    {1, 0, false, {"10", "18", "29", "40", "59", "84", "105", "140", "185", "999", "999", "999", "999", "999"}},
    {1, 0, true,
     {"4.7", "8.5", "13.7", "18.9", "27.8", "39.6", "49.6", "66", "87.3", "999", "999", "999", "999", "999"}},
    {1, 1, false,
     {"9.3", "18", "29", "39.3", "58.3", "81.9", "102.4", "138", "182.4", "999", "999", "999", "999", "999"}},
    {1, 1, true,
     {"4.3896", "8.496", "13.688", "18.5496", "27.5176", "38.6568", "48.3328", "65.136", "86.0928", "999", "999",
      "999", "999", "999"}},
    // The SF 120 is read through a FlowCom whatever the list said.
    {2, 0, false,
     {"9.3", "18", "29", "39.3", "58.3", "81.9", "102.4", "138", "182.4", "999", "999", "999", "999", "999"}},
    {-1, 2, false, {"10", "18", "29", "40", "59", "84", "105", "140", "185", "999", "999", "999", "999", "999"}},
    {6, 1, false, {"", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    // Range 7 is emptied; the other flows are kept (flagged when outside the limits).
    {3, 1, false,
     {"999", "999", "999", "999", "999", "999", "", "999", "999", "999", "999", "999", "999", ""}},
    {7, 1, true,
     {"999", "999", "999", "999", "999", "999", "999", "999", "999", "999", "999", "999", "999", "999"}},
};

TEST_F(BenchLayout, StandardRangeFlowsAreFilledInByTypeElectronicsAndUnits) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE("bench type " + std::to_string(c.bt) + " electronics " + std::to_string(c.el) +
                     (c.metric ? " metric" : " English"));
        SetUp();
        Prepare(c.bt, c.el, c.metric);
        Run();
        // The end iterator is exclusive, so + 25 takes in field 24 and gives fourteen strings,
        // matching the rows of kRangeCases.
        std::vector<std::string> got(form.text.begin() + 11, form.text.begin() + 25);
        EXPECT_EQ(c.ranges, got);
    }
}

// What counts is the electronics the bench ends up with, not the choice passed in: type 2 with
// choice 0 shows the note because the layout switches it to a FlowCom. Type 0 is switched as well
// but never gets the note, since it does not use the orifice ranges.
TEST_F(BenchLayout, TheFlowComNoteStandsBesideTheOrificeRangesReadThroughAFlowCom) {
    const struct {
        int bt, el;
        bool note;
    } cases[] = {{1, 1, true}, {1, 0, false}, {2, 0, true}, {-1, 1, true}, {-1, 3, false},
                 {0, 1, false}, {3, 1, false}, {7, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bt) + "/" + std::to_string(c.el));
        SetUp();
        Prepare(c.bt, c.el, false);
        Run();
        EXPECT_EQ(c.note, form.label6_visible);
    }
}

// ---------------------------------------------------------------- range limits

struct LimitCase {
    int bt;
    bool metric;
    float mins[6];
    float maxs[6];
};

// The metric rows are the CFM limits times 0.472: range 1 of type 3 goes from 10..40 to
// 4.72..18.88. Limits of neighboring ranges may overlap, as 10..40 and 35..65 do, so a flow is
// judged against the limits of its own field only.
const LimitCase kLimitCases[] = {
    {3, false, {10, 35, 80, 170, 260, 350}, {40, 65, 120, 230, 340, 450}},
    {3, true, {4.72f, 16.52f, 37.76f, 80.24f, 122.72f, 165.2f}, {18.88f, 30.68f, 56.64f, 108.56f, 160.48f, 212.4f}},
    {4, false, {20, 50, 120, 260, 410, 550}, {50, 95, 180, 340, 490, 700}},
    {4, true, {9.44f, 23.6f, 56.64f, 122.72f, 193.52f, 259.6f}, {23.6f, 44.84f, 84.96f, 160.48f, 231.28f, 330.4f}},
    {5, false, {20, 50, 120, 260, 410, 550}, {50, 95, 180, 340, 490, 700}},
    {5, true, {9.44f, 23.6f, 56.64f, 122.72f, 193.52f, 259.6f}, {23.6f, 44.84f, 84.96f, 160.48f, 231.28f, 330.4f}},
};

TEST_F(BenchLayout, SuperFlowTypesTakeTheirRangeLimitsOnBothSides) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE("bench type " + std::to_string(c.bt) + (c.metric ? " metric" : " English"));
        SetUp();
        Prepare(c.bt, kElectronicsNone, c.metric);
        Run();
        for (int r = 0; r < 6; ++r) {
            // Range r + 1 sits in field 11 + r on the intake side and 18 + r on the exhaust side,
            // and both must get the same limits. For r = 5 these are fields 16 and 23; the seventh
            // range is not covered by the table.
            for (int spec : {11 + r, 18 + r}) {
                EXPECT_FLOAT_EQ(c.mins[r], limits.SpecMin[spec]) << spec;
                EXPECT_FLOAT_EQ(c.maxs[r], limits.SpecMax[spec]) << spec;
            }
        }
    }
}

// The bounds are the same numbers in both systems, with no conversion by 0.472. Types 7 and 10 set
// them on all fourteen fields, although type 10 shows only range 1; types 8, 9 and 11 set them on
// fields 11 and 18 alone.
TEST_F(BenchLayout, UserRangesAccept10To5000InEitherUnitSystem) {
    const struct {
        int bt;
        std::vector<int> set;  // specs given 10..5000
    } cases[] = {{7, Span(11, 24)}, {10, Span(11, 24)}, {8, {11, 18}}, {9, {11, 18}}, {11, {11, 18}}};
    for (const auto& c : cases) {
        for (bool metric : {false, true}) {
            SCOPED_TRACE(std::to_string(c.bt) + (metric ? " metric" : " English"));
            SetUp();
            Prepare(c.bt, kElectronicsNone, metric);
            // Has to be copied after Prepare has loaded the limits and before Run changes them. It
            // shows that the fields outside the set keep the limits they came with.
            const SpecLimits file = limits;
            Run();
            for (int spec = 11; spec <= 24; ++spec) {
                const bool set = std::find(c.set.begin(), c.set.end(), spec) != c.set.end();
                EXPECT_FLOAT_EQ(set ? 10.0f : file.SpecMin[spec], limits.SpecMin[spec]) << spec;
                EXPECT_FLOAT_EQ(set ? 5000.0f : file.SpecMax[spec], limits.SpecMax[spec]) << spec;
            }
        }
    }
}

// 4.72 and 18.88 have no exact binary form, so a flow read from text at another precision than the
// float limit could land on the wrong side of it. A flow equal to a limit must be accepted, and
// one that is 0.01 beyond it must not.
TEST_F(BenchLayout, TheMetricSF300Range1LiesBetween472And1888Inclusive) {
    Prepare(kBenchSF300, kElectronicsNone, true);
    Run();
    const float min = limits.SpecMin[11];
    const float max = limits.SpecMax[11];
    EXPECT_FALSE(OutsideSpecLimits("4.72", min, max));
    EXPECT_FALSE(OutsideSpecLimits("18.88", min, max));
    EXPECT_TRUE(OutsideSpecLimits("4.71", min, max));
    EXPECT_TRUE(OutsideSpecLimits("18.89", min, max));
}

// ---------------------------------------------------------------- flows outside the limits

TEST_F(BenchLayout, AFlowOutsideTheTypesLimitsIsKeptAndFlaggedNotEmptied) {
    // Type SF 600 allows 20 to 50 CFM for range 1, so 55 in field 11 is too high. All the other
    // flows lie within their limits except the 0 in field 22, which is below the 410 for range 5
    // but is not flagged: a zero flow is not judged.
    Prepare(kBenchSF600, kElectronicsNone, false);
    const char* ranges[] = {"55", "72", "150", "300", "450", "600", "", "37", "76", "155", "313", "0", "625", ""};
    for (int i = 0; i < 14; ++i) form.text[11 + i] = ranges[i];
    ScriptedPrompt prompt;  // nothing is said when the flows were typed in
    Run(prompt);
    EXPECT_EQ("55", form.text[11]);
    EXPECT_EQ("0", form.text[22]);
    EXPECT_EQ((std::vector<int>{11}), SpecsWhere(11, 24, [&](int i) { return form.out_of_limits[i]; }));
    // Put right, the flag goes.
    form.text[11] = "50";
    // The flags are worked out again at each run, so a corrected flow loses its flag without the
    // form being reloaded. 50 is exactly the upper limit and therefore passes.
    Run(prompt);
    EXPECT_TRUE(SpecsWhere(11, 24, [&](int i) { return form.out_of_limits[i]; }).empty());
}

// FlowComRangesLoaded is what makes the layout speak up; typed flows are flagged silently, as the
// test before this one shows. Field 13 holds 9 where 80 to 120 is allowed and field 16 holds 900
// where 350 to 450 is. The 0 in field 21 is skipped, so the count is 2. The flows themselves stay
// as they were loaded.
TEST_F(BenchLayout, FlowsLoadedFromTheFlowComOutsideTheLimitsAreCountedAndReported) {
    Prepare(kBenchSF300, kElectronicsFlowCom, false);
    const char* ranges[] = {"23", "48", "9", "198", "296", "900", "", "25", "50", "102", "0", "308", "410", ""};
    for (int i = 0; i < 14; ++i) form.text[11 + i] = ranges[i];
    context.FlowComRangesLoaded = 1;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(" 2 of the Flow Ranges recorded are outside normal limits.", "", Buttons::OK, Answer::OK);
    Run(prompt);
    EXPECT_EQ("9", form.text[13]);
    EXPECT_EQ("900", form.text[16]);
    EXPECT_EQ((std::vector<int>{13, 16}), SpecsWhere(11, 24, [&](int i) { return form.out_of_limits[i]; }));
}

// ---------------------------------------------------------------- electronics

struct ElectronicsCase {
    int bt;
    int el;
    // Goes into context.FlowComOwnPortOnly. It matters for a FlowCom only: with 0 the port choice
    // is disabled, while electronics 2 and 3 have the port enabled whatever it holds.
    int pref22;
    int other;
    // Bench types 0, 2 and 6 always end with 1 and type 10 with 3, and the electronics list is
    // then disabled. Other types keep the choice, including -1 for nothing chosen.
    int el_after;
    bool el_enabled;
    bool port_enabled;
    bool readings_enabled;  // fields 8 and 9
    // Enabled for any electronics, except that a FlowCom with 0 or 3 in the other data list turns
    // it off. Electronics 2 and 3 ignore that list: {7, 2, 0, 0} and {7, 3, 1, 3} both have the
    // button on.
    bool command3;
    bool command1;
    bool source_enabled;
    // Where the source list is disabled it is also set back to 0, so the 1 from Prepare survives
    // only in the rows with source_enabled true.
    int source_after;  // the form had 1
};

const ElectronicsCase kElectronicsCases[] = {
    {7, 0, 1, 1, 0, true, false, false, false, false, false, 0},
    {7, 1, 1, 1, 1, true, true, true, true, false, true, 1},
    {7, 1, 0, 1, 1, true, false, true, true, false, true, 1},
    {7, 1, 1, 0, 1, true, true, true, false, false, true, 1},
    {7, 1, 1, 3, 1, true, true, true, false, false, true, 1},
    {7, 2, 0, 0, 2, true, true, true, true, false, false, 0},
    {7, 3, 1, 3, 3, true, true, true, true, false, false, 0},
    {3, 1, 1, 4, 1, true, true, true, true, true, true, 1},
    {3, 0, 1, 4, 0, true, false, false, false, false, false, 0},
    {4, 2, 1, 0, 2, true, true, true, true, false, false, 0},
    {0, 0, 0, 1, 1, false, false, true, true, false, false, 0},
    {0, 3, 1, 3, 1, false, true, true, false, false, false, 0},
    {2, 3, 1, 2, 1, false, true, true, true, false, false, 0},
    {6, 2, 1, 1, 1, false, true, true, true, false, false, 0},
    {1, 1, 1, 1, 1, true, true, true, true, false, false, 0},
    {1, -1, 1, 1, -1, true, false, false, false, false, false, 0},
    {10, 1, 1, 0, 3, false, true, true, true, false, false, 0},
    {8, 1, 1, 1, 1, true, true, true, true, false, true, 1},
    {-1, 2, 1, 0, 2, true, true, true, true, false, false, 0},
};

TEST_F(BenchLayout, ElectronicsDecideThePortTheCalibrationButtonAndTheRangeSource) {
    for (const ElectronicsCase& c : kElectronicsCases) {
        for (bool metric : {false, true}) {
            SCOPED_TRACE("bench type " + std::to_string(c.bt) + " electronics " + std::to_string(c.el) + " pref22 " +
                         std::to_string(c.pref22) + " other " + std::to_string(c.other) + (metric ? " metric" : ""));
            SetUp();
            Prepare(c.bt, c.el, metric);
            // These two assignments must follow Prepare, which would otherwise overwrite them with
            // 1.
            context.FlowComOwnPortOnly = c.pref22;
            form.list[kBenchOtherData] = c.other;
            Run();
            EXPECT_EQ(c.el_after, form.list[kBenchElectronics]);
            EXPECT_EQ(c.el_enabled, form.field[kBenchElectronics].enabled);
            EXPECT_EQ(c.el_enabled, form.caption[kBenchElectronics].enabled);
            EXPECT_EQ(c.port_enabled, form.field[kBenchComPort].enabled);
            EXPECT_EQ(c.port_enabled, form.caption[kBenchComPort].enabled);
            EXPECT_EQ(c.readings_enabled, form.field[kBenchReadingsToAverage].enabled);
            EXPECT_EQ(c.readings_enabled, form.field[kBenchOtherData].enabled);
            EXPECT_EQ(c.command3, form.command3.enabled);
            EXPECT_EQ(c.command1, form.command1.visible);
            EXPECT_EQ(c.source_enabled, form.field[kBenchRangeSource].enabled);
            EXPECT_EQ(c.source_after, form.list[kBenchRangeSource]);
        }
    }
}

// Every bench type with every electronics choice: which electronics the bench ends with, and what
// they enable.
TEST_F(BenchLayout, EveryTypeWithEveryElectronicsChoice) {
    // Covers the 70 pairs of type and electronics in both unit systems and checks them against
    // rules rather than a table. Prepare leaves FlowComOwnPortOnly and the other data list at 1
    // throughout, so the effect of those two is left to kElectronicsCases.
    for (int bt = -1; bt <= 12; ++bt) {
        for (int el = -1; el <= 3; ++el) {
            for (bool metric : {false, true}) {
                SCOPED_TRACE("bench type " + std::to_string(bt) + " electronics " + std::to_string(el) +
                             (metric ? " metric" : ""));
                SetUp();
                Prepare(bt, el, metric);
                EXPECT_EQ(BenchLayoutOutcome::Done, Run());
                const bool flowcom_bench = bt == 0 || bt == 2 || bt == 6;
                const int expected_el = flowcom_bench ? 1 : bt == 10 ? 3 : el;
                EXPECT_EQ(expected_el, form.list[kBenchElectronics]);
                EXPECT_EQ(!flowcom_bench && bt != 10, form.field[kBenchElectronics].enabled);
                EXPECT_EQ(expected_el >= 1, form.field[kBenchReadingsToAverage].enabled);
                EXPECT_EQ(expected_el >= 1, form.caption[kBenchOtherData].enabled);
                // The range source can be chosen only with a FlowCom on a bench whose flows are
                // not fixed by its type. Type -1 is allowed the choice although it is laid out
                // like type 1, which is not.
                const bool source = expected_el == 1 && bt != 0 && bt != 1 && bt != 2 && bt != 6;
                EXPECT_EQ(source, form.field[kBenchRangeSource].enabled);
                EXPECT_EQ(source ? 1 : 0, form.list[kBenchRangeSource]);
                EXPECT_EQ(bt >= 3 && bt <= 5 && expected_el == 1, form.command1.visible);
                // bt < 3 without 0 leaves -1, 1 and 2, the types that show the nine orifice
                // ranges.
                EXPECT_EQ(bt < 3 && bt != 0 && expected_el == 1, form.label6_visible);
            }
        }
    }
}

// ---------------------------------------------------------------- menus and presets

TEST_F(BenchLayout, TheCalibrateMenuOffersEveryRangeForType7AndRange1ForType10) {
    // The second run works on the same form, so it also proves that ranges 2 to 7, made visible
    // for type 7, are hidden again for type 10. The second index is the range number and starts at
    // 1.
    Prepare(kBenchCalibratedRanges, kElectronicsNone, false);
    Run();
    for (int side = 0; side < 2; ++side)
        for (int range = 1; range <= 7; ++range) EXPECT_TRUE(form.calibrate_range_visible[side][range]);
    form.list[kBenchType] = kBenchSingleRangeOMII;
    Run();
    EXPECT_TRUE(form.calibrate_menu_visible);
    for (int side = 0; side < 2; ++side)
        for (int range = 1; range <= 7; ++range) EXPECT_EQ(range == 1, form.calibrate_range_visible[side][range]);
}

// The full scale is rounded to two decimals and keeps its decimal point even when nothing follows:
// 87.456 becomes "87.46" and 250 becomes "250.". Without the setting, or on type 2, the usual 100
// is written and the given scale is ignored.
TEST_F(BenchLayout, TheSpecialLinearManometerGivesTheSF110ItsFullScale) {
    const struct {
        int bt, linear;
        const char* fs;
        const char* expected;
    } cases[] = {{1, 1, "250", "250."}, {1, 1, "87.456", "87.46"}, {1, 0, "250", "100"}, {2, 1, "250", "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        Prepare(c.bt, kElectronicsNone, false);
        context.LinearManometer = c.linear;
        context.LinearManometerFS = c.fs;
        Run();
        EXPECT_EQ(c.expected, form.text[kBenchManometerFS]);
    }
}

// The lock depends on the type the bench had when it was opened, not on the one in the list. Both
// halves show the same type on the form, and only BenchTypeAtLoad 9 locks the list; 8 leaves it
// open.
TEST_F(BenchLayout, TheMakersEditionLocksABenchOpenedAsType9) {
    Prepare(kBenchSingleRangeNoPressure, kElectronicsNone, false);
    context.OemEdition = 1;
    context.BenchTypeAtLoad = 9;
    Run();
    EXPECT_FALSE(form.field[kBenchType].enabled);
    EXPECT_FALSE(form.caption[kBenchType].enabled);

    SetUp();
    Prepare(kBenchSingleRangeNoPressure, kElectronicsNone, false);
    context.OemEdition = 1;
    context.BenchTypeAtLoad = 8;
    Run();
    EXPECT_TRUE(form.field[kBenchType].enabled);
}

// The user can change the type repeatedly on one open screen, so each layout must set everything
// an earlier one may have altered. SetUp is deliberately not called between the runs, as a fresh
// form would hide a setting left behind.
TEST_F(BenchLayout, ALaterRunUndoesWhatAnEarlierTypeSet) {
    Prepare(kBenchSF110, kElectronicsNone, false);
    Run();
    EXPECT_FALSE(form.headings.visible);
    EXPECT_EQ("Range #2 & 9", form.caption12);
    form.list[kBenchType] = kBenchCalibratedRanges;
    Run();
    EXPECT_TRUE(form.headings.visible);
    EXPECT_EQ("Range #2", form.caption12);
    EXPECT_EQ(kAllRanges, Shown(11, 24));
    form.list[kBenchType] = kBenchSingleRangeOMII;
    Run();
    EXPECT_EQ(kRangeOne, Shown(11, 24));
    EXPECT_EQ(kElectronicsOMII, form.list[kBenchElectronics]);
}

// ---------------------------------------------------------------- the first set-up

class FirstSetUp : public BenchLayout {
protected:
    void SetUp() override {
        BenchLayout::SetUp();
        Prepare(kBenchNone, -1, false);
        context.StartingNewTest = 1;
        context.MasterBenchState = -1;
        // Prepare has just written 999 into every range. Blank fields are needed here, because the
        // set-up looks at whether the ranges have been filled in.
        for (int i = 11; i <= 24; ++i) form.text[i].clear();
    }
};

const char* const kTypePrompt =
    "First select the type of Flow Bench you will be using by clicking on the Type in General Bench Specs in the "
    "upper left corner.";
const char* const kElectronicsPrompt =
    "Next select the type of Electronics on your Flow Bench, or None if you have No Electronics by clicking on the "
    "Type in Electronics in the lower left corner.";

// TypePromptShown is kept in screen, not in the form, and silences the message on the second run.
// The type list stays enabled although Enabled(1, 26) is empty, which works because kBenchType
// lies outside 1 to 26.
TEST_F(FirstSetUp, NothingChosenAsksForTheTypeOnceAndLeavesOnlyTheTypeList) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kTypePrompt, "", Buttons::OK, Answer::OK);
    Run(prompt);
    EXPECT_EQ(1, screen.TypePromptShown);
    EXPECT_TRUE(form.field[kBenchType].enabled);
    EXPECT_TRUE(Enabled(1, 26).empty());
    EXPECT_TRUE(SpecsWhere(1, 17, [&](int i) { return form.caption[i].enabled; }).empty());
    EXPECT_FALSE(form.caption[kBenchStamp].enabled);
    for (int k : {2, 3, 4, 5}) EXPECT_FALSE(form.frame[k].enabled) << k;
    EXPECT_FALSE(form.command1.visible);
    Run(prompt);  // no second prompt
}

// Unlike the type message, this one has no shown flag, so it is scripted twice for the two runs
// and returns until a choice is made. TypePromptShown stays 0 because a type was already chosen
// before the first run.
TEST_F(FirstSetUp, AChosenTypeAsksForTheElectronicsAtEveryRun) {
    form.list[kBenchType] = kBenchSF600;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kElectronicsPrompt, "", Buttons::OK, Answer::OK);
    prompt.ExpectMessage(kElectronicsPrompt, "", Buttons::OK, Answer::OK);
    Run(prompt);
    EXPECT_TRUE(form.frame[2].enabled);
    EXPECT_TRUE(form.field[kBenchElectronics].enabled);
    EXPECT_TRUE(form.caption[kBenchElectronics].enabled);
    EXPECT_EQ(kBenchElectronics, form.focus);
    // The SF 600's block follows: its ranges are usable, fields 1..5 are not.
    EXPECT_EQ(kSixEach, Enabled(11, 24));
    EXPECT_TRUE(Enabled(1, 5).empty());
    Run(prompt);
    EXPECT_EQ(0, screen.TypePromptShown);
}

// Builds the expected text for both cases; the FlowCom sentence is added at the end as a paragraph
// of its own. CR is applied to the finished text, so it covers the line breaks in that sentence
// too.
std::string RangesExplanation(bool flowcom) {
    std::string text =
        "Now you must tell the program the CFM for each range (1 - 6, Intake and Exhaust) for your bench in the Flow "
        "Ranges section to the right.  This is usually supplied on a Calibration Card with the bench.\n\nAn easy (but "
        "less accurate) method of filling in these Ranges is to click on the Options menu item at the top of the "
        "screen, then select to 'Load Typical SF Ranges'.";
    if (flowcom) text += "\n\nSince you have stated you have a FlowCom, you can obtain your CFM ratings from your FlowCom.";
    return CR(text);
}

// Goes through the set-up in four runs: explanation, silence with five ranges filled, the offer
// with the sixth, silence again. Only fields 11 to 16 are filled, so neither the seventh range nor
// the exhaust side is required. Answering No gives Done, and SaveOfferDone keeps the question from
// coming back.
TEST_F(FirstSetUp, AnSF600ExplainsTheRangesThenOffersTheSaveOnceAllSixIntakeRangesHoldFlows) {
    form.list[kBenchType] = kBenchSF600;
    form.list[kBenchElectronics] = kElectronicsFlowCom;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RangesExplanation(true), "", Buttons::OK, Answer::OK);
    Run(prompt);
    EXPECT_TRUE(form.options_menu_visible);
    const char* flows[] = {"36", "72", "150", "300", "450"};
    for (int i = 0; i < 5; ++i) form.text[11 + i] = flows[i];
    Run(prompt);  // range 6 still blank: no offer
    form.text[16] = "600";
    prompt.ExpectMessage(CR("You have specified a Flow Bench Type of:\n\n     SuperFlow SF 600\n\nWith Electronics "
                            "specified as:\n\n    SuperFlow FlowCom\n\nAnd have filled in all required Range CFMs "
                            "with reasonable values for this type of SuperFlow Flow Bench.\n\nThis is enough "
                            "information to fully describe your flow bench.  If this correct, do you want to save "
                            "these settings as your Master Flow Bench Specs Now ?"),
                         kMasterSaveOfferTitle, Buttons::YesNo, Answer::No);
    EXPECT_EQ(BenchLayoutOutcome::Done, Run(prompt));
    EXPECT_EQ(1, screen.SaveOfferDone);
    Run(prompt);  // no second offer
}

TEST_F(FirstSetUp, WithoutAFlowComTheRangeExplanationHasNoFlowComSentence) {
    form.list[kBenchType] = kBenchSF300;
    form.list[kBenchElectronics] = kElectronicsNone;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(RangesExplanation(false), "", Buttons::OK, Answer::OK);
    Run(prompt);
}

TEST_F(FirstSetUp, ARangeKeptOutsideTheLimitsHoldsTheSaveOfferBack) {
    form.list[kBenchType] = kBenchSF300;
    form.list[kBenchElectronics] = kElectronicsNone;
    // Marks the explanation as already given, so that the script can stay empty and the run deals
    // with the flows alone. 1000 in field 16 exceeds the 450 allowed for range 6 on this type.
    // SaveOfferDone remains 0, which leaves the offer open for a later run.
    screen.RangesPromptShown = 1;
    const char* flows[] = {"23", "48", "99", "198", "296", "1000"};
    for (int i = 0; i < 6; ++i) form.text[11 + i] = flows[i];
    ScriptedPrompt prompt;
    Run(prompt);
    EXPECT_TRUE(form.out_of_limits[16]);
    EXPECT_EQ(0, screen.SaveOfferDone);
}

// The ranges are still blank here, yet the offer comes on the first run, as this type does not
// wait for them. Yes makes Run return SaveMaster instead of Done, which is how the caller learns
// that the specs are to be saved.
TEST_F(FirstSetUp, Type7IsOfferedAtOnceWithoutTheRangeSentence) {
    form.list[kBenchType] = kBenchCalibratedRanges;
    form.list[kBenchElectronics] = kElectronicsOmbrel;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CR("You have specified a Flow Bench Type of:\n\n     Calibrated Ranges\n\nWith Electronics "
                            "specified as:\n\n    Ombrel Data Box\n\nThis is enough information to fully describe "
                            "your flow bench.  If this is correct, do you want to save these settings as your Master "
                            "Flow Bench Specs Now ?"),
                         kMasterSaveOfferTitle, Buttons::YesNo, Answer::Yes);
    EXPECT_EQ(BenchLayoutOutcome::SaveMaster, Run(prompt));
}

// The electronics are still -1 when the run starts. The layout sets the FlowCom for this type
// before the set-up looks at the choice, so the electronics message is passed over and the offer
// names the FlowCom. The false asks for the text without the range sentence.
TEST_F(FirstSetUp, AForcedFlowComCountsAsChosenElectronics) {
    form.list[kBenchType] = kBenchSF1020;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(MasterSaveOfferText("SuperFlow SF 1020", "SuperFlow FlowCom", false), kMasterSaveOfferTitle,
                         Buttons::YesNo, Answer::No);
    Run(prompt);
    EXPECT_EQ(kElectronicsFlowCom, form.list[kBenchElectronics]);
}

// The type and electronics chosen here would bring the save offer at once, so silence can only
// come from the context. Each of the two conditions is broken in turn while the other one holds,
// which shows that both are required.
TEST_F(FirstSetUp, NoSetUpOnceMasterSpecsExistOrOutsideANewTest) {
    form.list[kBenchType] = kBenchCalibratedRanges;
    form.list[kBenchElectronics] = kElectronicsNone;
    ScriptedPrompt prompt;
    context.MasterBenchState = 1;
    EXPECT_EQ(BenchLayoutOutcome::Done, Run(prompt));
    context.MasterBenchState = -1;
    context.StartingNewTest = 0;
    EXPECT_EQ(BenchLayoutOutcome::Done, Run(prompt));
}

}  // namespace
}  // namespace corvanta
