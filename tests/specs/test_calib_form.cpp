// The Bench Electronics Calibrations screen's rows by bench and electronics, storing, the requests
// to the readings screen and the calculation dialog, and the printed notes.
#include "specs/calib_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/combo_lists.h"
#include "model/spec_tables.h"
#include "specs/bench_form.h"
#include "specs/test_bench_support.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// Looks up the delivered entries of spec 9 in the bench section. The list is returned by value, so
// the prompt and combo table need to live only for the call. RowCase::other_data and the tests'
// literal choices are positions in this list.
std::vector<std::string> OtherDataEntries() {
    ScriptedPrompt prompt;
    ComboTable combo;
    return ComboEntries(prompt, testing::DeliveredLists(), combo, kSecBench, 9);
}

// Gives each box a text that carries its own spec number, so a box that is overwritten or swapped
// with another shows in a comparison.
CalibForm TypedForm() {
    CalibForm f;
    for (int i = 0; i < kCalibFields; ++i) f.text[i] = "v" + std::to_string(i);
    return f;
}

// Collects the sensors whose given flag is set; the member pointer lets one loop serve both
// enabled and visible. Sensors count from 1, so row[0] is not read.
std::vector<int> Rows(const CalibForm& f, bool SensorRow::*member) {
    std::vector<int> out;
    for (int s = 1; s <= kCalibSensors; ++s)
        if (f.row[s].*member) out.push_back(s);
    return out;
}

// One set of bench choices with the rows expected from it. flowcom_comments is checked twice: as
// the return value of UpdateCalibForm, and as whether the comments of sensors 1 to 5 are replaced.
struct RowCase {
    int bench_type;
    int electronics;
    int other_data;  // index in the delivered Other Data list
    std::vector<int> enabled;
    std::vector<int> visible;
    bool flowcom_comments;
};

// Other Data entries: 0 None, 1 SWIRL Meter, 2 TUMBLE Meter, 3 Port Velocity Probe Only, 4 SWIRL & TUMBLE
// Meters, 5 SWIRL Meter & Velocity Probe, 6 TUMBLE Meter & Velocity Probe.
const RowCase kRowCases[] = {
    {7, 1, 0, {}, {1, 2, 3, 4, 5, 6, 7}, true},
    {7, 1, 4, {6, 7}, {1, 2, 3, 4, 5, 6, 7}, true},
    {3, 2, 0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}, false},
    {3, 2, 1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, false},
    {8, 3, 6, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7}, false},
    {8, 0, 3, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}, false},
    {2, 0, 5, {6}, {1, 2, 3, 4, 5, 6, 7}, true},
    {6, 2, 2, {7}, {1, 2, 3, 4, 5, 6, 7}, true},
    {10, 3, 4, {1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, false},
    {10, 1, 0, {}, {2, 3, 4, 5, 6, 7}, true},
};

TEST(CalibForm, RowsFollowTheBenchsTypeElectronicsAndOtherData) {
    const std::vector<std::string> other = OtherDataEntries();
    // The cases rely on positions 0 to 6, and the next test takes 7 as the first position past the
    // end, so a list of another length stops the test here.
    ASSERT_EQ(7u, other.size());
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE("bench type " + std::to_string(c.bench_type) + " electronics " + std::to_string(c.electronics) +
                     " other " + std::to_string(c.other_data));
        // A fresh form for each case keeps row states and replaced comments from carrying over
        // into the next one.
        CalibForm f = TypedForm();
        const bool changed = UpdateCalibForm(f, {c.bench_type, c.electronics, c.other_data}, other);
        EXPECT_EQ(c.enabled, Rows(f, &SensorRow::enabled));
        EXPECT_EQ(c.visible, Rows(f, &SensorRow::visible));
        EXPECT_EQ(c.flowcom_comments, changed);
        for (int s = 1; s <= kCalibSensors; ++s) {
            const std::string typed = "v" + std::to_string(SensorCommentSpec(s));
            // Sensors 6 and 7 keep their typed comment even when the update reports a change: for
            // sensor 6 the box is spec 17, which must still read "v17".
            EXPECT_EQ(c.flowcom_comments && s <= 5 ? std::string(kUseFlowComCalibration) : typed,
                      f.text[SensorCommentSpec(s)])
                << s;
            EXPECT_EQ("v" + std::to_string(SensorOffsetSpec(s)), f.text[SensorOffsetSpec(s)]);
            EXPECT_EQ("v" + std::to_string(SensorFactorSpec(s)), f.text[SensorFactorSpec(s)]);
        }
    }
}

TEST(CalibForm, WithoutAnOtherDataChoiceEveryRowKeepsItsState) {
    // The rows as a FlowCom bench with swirl left them; a FlowCom bench of type 10 would change all.
    CalibForm f = TypedForm();
    ASSERT_TRUE(UpdateCalibForm(f, {7, 1, 1}, OtherDataEntries()));
    const CalibForm before = f;
    // -1 is no choice and 7 lies one past the last entry; both must leave the form alone. The form
    // is not reset between the two, as the first call may not alter it.
    for (int other : {-1, 7}) {
        EXPECT_FALSE(UpdateCalibForm(f, {10, 1, other}, OtherDataEntries())) << other;
        EXPECT_EQ(Rows(before, &SensorRow::enabled), Rows(f, &SensorRow::enabled)) << other;
        EXPECT_EQ(Rows(before, &SensorRow::visible), Rows(f, &SensorRow::visible)) << other;
        EXPECT_EQ(before.text, f.text);
    }
}

// The return value tells whether a text changed, not whether the FlowCom is in use: the same
// choices 7, 1, 0 return true in the row cases, where the comments were typed.
TEST(CalibForm, CommentsAlreadyNamingTheFlowComAreNoChange) {
    CalibForm f;
    for (int s = 1; s <= 5; ++s) f.text[SensorCommentSpec(s)] = kUseFlowComCalibration;
    EXPECT_FALSE(UpdateCalibForm(f, {7, 1, 0}, OtherDataEntries()));
}

TEST(CalibForm, BoxesAreFilledFromAndStoredIntoTheCalibrationSection) {
    TestTables test;
    InitSpecMenuTables(test);
    // Fills five specs more than the boxes 0 to 20, so that a store running past the last box
    // would be noticed.
    for (int i = 0; i < 26; ++i) test.Spec(kSecCalibration, i) = "s" + std::to_string(i);
    CalibForm f;
    FillCalibForm(f, test);
    EXPECT_EQ("s0", f.text[0]);
    EXPECT_EQ("s20", f.text[20]);
    f.text[5] = kUseFlowComCalibration;
    // An emptied box must overwrite the stored "s20" with empty text, not be skipped.
    f.text[20] = "";
    StoreCalibForm(f, test);
    // The section starts at 200 in the flat SpecValue, so box 5 lands in 205 and box 20 in 220.
    EXPECT_EQ(kUseFlowComCalibration, test.SpecValue[205]);
    EXPECT_EQ("", test.SpecValue[220]);
    // Specs 21..25 of the section are not on the screen.
    EXPECT_EQ("s21", test.SpecValue[221]);
    EXPECT_EQ("s25", test.SpecValue[225]);
}

// Sensor s owns boxes 3s-3, 3s-2 and 3s-1, and its button has the number of the middle one, the
// factor. Sensor 4 thus has button 10 and boxes 9, 10 and 11.
TEST(CalibForm, EachButtonCalibratesItsSensorsThreeBoxes) {
    const struct {
        int button, sensor, offset, factor, comment;
    } cases[] = {{1, 1, 0, 1, 2},    {4, 2, 3, 4, 5},    {7, 3, 6, 7, 8},   {10, 4, 9, 10, 11},
                 {13, 5, 12, 13, 14}, {16, 6, 15, 16, 17}, {19, 7, 18, 19, 20}};
    for (const auto& c : cases) {
        AppState app;
        // Starts non-zero so that the 0 expected below proves the request clears it.
        app.RangeLoadMode = 1;
        EXPECT_EQ(c.sensor, CalibrateSensorRequest(app, c.button));
        EXPECT_EQ(c.sensor, app.CalibSensor);
        EXPECT_EQ(1, app.ChildFormUp);
        EXPECT_EQ(0, app.RangeLoadMode);
        EXPECT_EQ(c.button, SensorButton(c.sensor));
        EXPECT_EQ(c.offset, SensorOffsetSpec(c.sensor));
        EXPECT_EQ(c.factor, SensorFactorSpec(c.sensor));
        EXPECT_EQ(c.comment, SensorCommentSpec(c.sensor));
    }
}

TEST(CalibForm, TheWeatherStationIsCalculationMenu31) {
    AppState app;
    WeatherCalibrationRequest(app);
    // ChildFormUp is raised just as for a sensor button, but here the target is given in calcmenu
    // instead of CalibSensor.
    EXPECT_EQ(1, app.ChildFormUp);
    EXPECT_EQ(31, app.calcmenu.CalcMenuType);
}

TEST(CalibForm, WithoutTheBenchScreenTheStoredChoicesOfTheModesTableCount) {
    AppState app;
    InitSpecMenuTables(app.test);
    // The stored choices carry a leading blank that the reading must skip. An empty one gives -1,
    // the value for which UpdateCalibForm keeps the rows as they are.
    app.test.Spec(kSecBench, kBenchType) = " 10";
    app.test.Spec(kSecBench, kBenchElectronics) = " 3";
    app.test.Spec(kSecBench, kBenchOtherData) = "";
    CalibBenchChoices c = StoredBenchChoices(app);
    EXPECT_EQ(10, c.bench_type);
    EXPECT_EQ(3, c.electronics);
    EXPECT_EQ(-1, c.other_data);
    // With StartingNewTest set, the choice comes from PreviewSpecs: the result is 1 although " 3"
    // is still stored in the bench section.
    app.StartingNewTest = 1;
    app.test.PreviewSpecs[kBenchElectronics] = " 1";
    EXPECT_EQ(1, StoredBenchChoices(app).electronics);
}

TEST(CalibForm, ThePrintedNotesNameTheTestInLowerCase) {
    // Only the test's name is lowered; the report comment keeps its capital. Month, day and hour
    // are unpadded, minutes have two digits, and lines end in a bare carriage return.
    EXPECT_EQ("Test: ported 350    12/7/24 9:05 am\r\rReport Comment:   After the re-zero",
              CalibPrintNotes("Ported 350", DateTime{2024, 12, 7, 9, 5, 0}, "After the re-zero"));
}

}  // namespace
}  // namespace corvanta
