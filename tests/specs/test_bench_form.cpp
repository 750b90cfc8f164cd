// The Flow Bench Specs screen's fill, store (the SF 1020 rated-pressure rules and the stamp), range
// count, list click, the questions when it is left, the Master Bench Specs commands and the
// typical ranges.
#include "specs/bench_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/registers.h"
#include "specs/bench_layout.h"
#include "specs/test_bench_support.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

const DateTime kNow{2024, 3, 15, 14, 5, 0};
// The form in which a store writes kNow: 14:05 becomes 2:05 pm, and two spaces part the date from
// the time.
const char* const kStamp = "3/15/2024  2:05 pm";
const char* const kMasterTitle = "Save Changes as the Master Bench Specs ?";
const char* const kSaved = "Master Flow Bench Specs have been updated and saved.";

// Runs the bench screen's logic without a window. The specs of the test are in app.test, the
// values on the screen in form, and screen carries the flags between load, store and leave. Tests
// edit form as a user would, call one of the commands and check which of these changed and what
// was written to the master file. While StartingNewTest is set, app.test.PreviewSpecs takes the
// place of the test's own specs.
class BenchFormTest : public testing::FileTestBase {
protected:
    // The order is fixed. The specs are written first because LoadBenchScreen notes the type and
    // pressure it finds; its RefillForm flag then lets FillBenchForm fill the form, and the limits
    // come last because they depend on the type in the form.
    void SetUp() override {
        FileTestBase::SetUp();
        // The questions asked on leaving quote this title, so the expected texts further down must
        // use the same one.
        app.files.TestTitle = "Ported 350";
        form = testing::LoadedBenchForm(app.test);
        // An SF 600 test with FlowCom electronics; every range inside its limits.
        const char* bench[] = {" 4", " 1", "25", "100", "13.5", " 1", " 1", " 0", "10", " 1", " 0",
                               "36", "72", "150", "300", "450", "600", "",
                               "37", "76", "155", "313", "474", "625", "", " 0", "1/2/2024  9:00 am"};
        // The index is the spec number: 0 is the bench type, 2 the rated pressure, 11 to 17 the
        // ranges of one side, 18 to 24 those of the other and 26 the stamp. List values carry a
        // blank in the sign's place, as in " 4".
        for (int i = 0; i < 27; ++i) app.test.Spec(kSecBench, i) = bench[i];
        // Each calibration row holds its own number, so a row that is shifted or lost on the way
        // to the master file shows up.
        for (int c = 0; c < 26; ++c) app.test.Spec(kSecCalibration, c) = "c" + std::to_string(c);
        screen = LoadBenchScreen(app);
        FillBenchForm(form, screen, app);
        SetTypeLimits();
    }
    // Fills the limits for both sides' ranges from the bench type and the units. Clearing first
    // keeps limits of an earlier type from staying on a range that has none now. Run it again
    // after changing the type or the metric preference.
    void SetTypeLimits() {
        limits.Clear();
        for (int spec = 11; spec <= 24; ++spec)
            if (auto l = TypicalRangeLimits(form.BenchType(), spec, app.prefs.Metric()))
                limits.Set(spec, l->second, l->first);
    }
    // Reads the master file as lines. They are copied into strings because the views from
    // SplitLines point into bytes, which ends with this function.
    std::vector<std::string> MasterLines() {
        const std::string bytes = ReadBytes(Home(kMasterBenchFileName));
        std::vector<std::string> out;
        for (std::string_view l : SplitLines(bytes)) out.emplace_back(l);
        return out;
    }
    // Tells that the file exists, not when it was written, so a test that saves twice has to
    // remove it in between.
    bool MasterWritten() { return std::filesystem::exists(Home(kMasterBenchFileName)); }

    BenchForm form;
    // Passed along through load, fill, store and leave. A test that changes one of its flags by
    // hand is imitating an earlier step of the screen.
    BenchScreenState screen;
    SpecLimits limits;
    ComboSource lists = testing::DeliveredLists();
};

// ---------------------------------------------------------------- load and fill

TEST_F(BenchFormTest, LoadingKeepsThePressureAndTypeAndClearsTheCalibrationFlag) {
    // The stored text is rounded to a list index: 4.6 gives 5, where cutting off the fraction
    // would give 4.
    app.test.Spec(kSecBench, 0) = "4.6";
    app.test.Spec(kSecBench, 2) = "28.5";
    // Set beforehand so that the 0 at the end shows that loading clears it.
    app.CalibChanged = 1;
    const BenchScreenState s = LoadBenchScreen(app);
    EXPECT_EQ(5, s.BenchTypeAtLoad);
    EXPECT_DOUBLE_EQ(28.5, s.RatedPressureAtLoad);
    EXPECT_EQ(1, s.RefillForm);
    EXPECT_EQ(0, s.BenchChanged);
    EXPECT_EQ(0, app.CalibChanged);
}

// In this edition loading also writes to the test: a type of -1 becomes 9 both in the screen state
// and in the stored spec. In the ordinary edition -1 stays in both places.
TEST_F(BenchFormTest, TheMakersEditionTurnsABlankBenchTypeInto9) {
    app.OemEdition = 1;
    app.test.Spec(kSecBench, 0) = "-1";
    EXPECT_EQ(9, LoadBenchScreen(app).BenchTypeAtLoad);
    EXPECT_EQ("9", app.test.Spec(kSecBench, 0));
    app.OemEdition = 0;
    // Put back because the first load has overwritten it with "9".
    app.test.Spec(kSecBench, 0) = "-1";
    EXPECT_EQ(-1, LoadBenchScreen(app).BenchTypeAtLoad);
    EXPECT_EQ("-1", app.test.Spec(kSecBench, 0));
}

TEST_F(BenchFormTest, TheCurrentTestFillsFromSpecValueOnceAfterLoad) {
    EXPECT_EQ(4, form.list[kBenchType]);
    EXPECT_EQ(0, form.list[kBenchComPort]);
    EXPECT_EQ("36", form.text[11]);
    EXPECT_EQ("1/2/2024  9:00 am", form.text[kBenchStamp]);
    EXPECT_EQ("1/2/2024  9:00 am", BenchStampText(app));
    // Filling uses up the request, so a later call does nothing.
    EXPECT_EQ(0, screen.RefillForm);
    // Not refilled until asked.
    form.text[11] = "40";
    // Returns false and keeps the typed 40. If it filled again, an entry not yet stored would be
    // lost.
    EXPECT_FALSE(FillBenchForm(form, screen, app));
    EXPECT_EQ("40", form.text[11]);
}

TEST_F(BenchFormTest, BlankListValuesShowBlankExceptOtherData) {
    app.test.Spec(kSecBench, kBenchTempArrangement) = "";
    app.test.Spec(kSecBench, kBenchElectronics) = "-1";
    app.test.Spec(kSecBench, kBenchOtherData) = "";
    // Rounded in the same way as the bench type, so 2.6 selects entry 3.
    app.test.Spec(kSecBench, kBenchComPort) = "2.6";
    // SetUp has already used up the first fill, so another one has to be asked for.
    screen.RefillForm = 1;
    ASSERT_TRUE(FillBenchForm(form, screen, app));
    // An index of -1 means that no entry is chosen. The other-data list is the exception and falls
    // back to its first entry, 0.
    EXPECT_EQ(-1, form.list[kBenchTempArrangement]);
    EXPECT_EQ(-1, form.list[kBenchElectronics]);
    EXPECT_EQ(0, form.list[kBenchOtherData]);
    EXPECT_EQ(3, form.list[kBenchComPort]);
}

TEST_F(BenchFormTest, ANewTestWithoutMasterSpecsStartsBlankWith10ReadingsAndFirstEntries) {
    app.StartingNewTest = 1;
    // With -1 there are no master specs, so the form gets its starting values instead of the
    // buffer's.
    app.registers.MasterBenchState = -1;
    // These leftovers must not turn up in the form; a fill that read the buffer would show them.
    for (int i = 0; i < 27; ++i) app.test.PreviewSpecs[i] = "stale";
    screen.RefillForm = 1;
    ASSERT_TRUE(FillBenchForm(form, screen, app));
    for (int i = 0; i < 27; ++i) {
        if (form.is_list[i]) {
            // Three lists start on their first entry and the others with no choice. Among the text
            // fields just the number of readings has a value, 10.
            const bool first = i == kBenchComPort || i == kBenchOtherData || i == kBenchRangeSource;
            EXPECT_EQ(first ? 0 : -1, form.list[i]) << i;
        } else {
            EXPECT_EQ(i == kBenchReadingsToAverage ? "10" : "", form.text[i]) << i;
        }
    }
}

TEST_F(BenchFormTest, ANewTestWithMasterSpecsFillsFromPreviewSpecs) {
    app.StartingNewTest = 1;
    // With 1 there are master specs, and the new test's form is filled from the buffer: " 7"
    // selects entry 7 and a text is taken as it stands.
    app.registers.MasterBenchState = 1;
    app.test.PreviewSpecs[0] = " 7";
    app.test.PreviewSpecs[11] = "1234";
    screen.RefillForm = 1;
    ASSERT_TRUE(FillBenchForm(form, screen, app));
    EXPECT_EQ(7, form.list[kBenchType]);
    EXPECT_EQ("1234", form.text[11]);
}

// ---------------------------------------------------------------- store

TEST_F(BenchFormTest, StoringWritesListsInTheSignBlankFormTextsAndTheStamp) {
    form.list[kBenchElectronics] = 2;
    form.list[kBenchTempArrangement] = -1;
    form.text[11] = "40";
    // Nothing is queued, because this store is expected to ask nothing.
    ScriptedPrompt prompt;
    ASSERT_TRUE(StoreBenchForm(form, screen, app, prompt, kNow));
    // An index is written with its sign's place, so 2 becomes " 2" and no choice becomes "-1".
    // Text fields are stored unchanged.
    EXPECT_EQ(" 2", app.test.Spec(kSecBench, kBenchElectronics));
    EXPECT_EQ("-1", app.test.Spec(kSecBench, kBenchTempArrangement));
    EXPECT_EQ(" 0", app.test.Spec(kSecBench, kBenchComPort));
    EXPECT_EQ("40", app.test.Spec(kSecBench, 11));
    EXPECT_EQ(kStamp, app.test.Spec(kSecBench, kBenchStamp));
    // The new stamp goes into the form as well as the test, so the screen shows the time just
    // stored.
    EXPECT_EQ(kStamp, form.text[kBenchStamp]);
    // Outside a new test, a store leaves the master buffer alone.
    EXPECT_EQ("", app.test.PreviewSpecs[11]);
}

TEST_F(BenchFormTest, WhileANewTestIsStartedTheMasterBufferIsStored) {
    app.StartingNewTest = 1;
    form.text[11] = "40";
    ScriptedPrompt prompt;
    ASSERT_TRUE(StoreBenchForm(form, screen, app, prompt, kNow));
    // The whole form goes to the buffer, while the current test's own range stays at 36.
    EXPECT_EQ("40", app.test.PreviewSpecs[11]);
    EXPECT_EQ(" 4", app.test.PreviewSpecs[0]);
    EXPECT_EQ("36", app.test.Spec(kSecBench, 11));
}

// For this bench type a store presets the first calibration offset to -76 unless it is already -70
// or lower. So -69.5 is replaced, while -70 and -80 stay.
TEST_F(BenchFormTest, Type10PresetsTheFirstSensorUnlessItsOffsetIsAlreadyLow) {
    const struct {
        const char* offset;
        const char* stored;
    } cases[] = {{"", "-76"}, {"5", "-76"}, {"-69.5", "-76"}, {"-70", "-70"}, {"-80", "-80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        form.list[kBenchType] = kBenchSingleRangeOMII;
        app.test.Spec(kSecCalibration, 0) = c.offset;
        ScriptedPrompt prompt;
        ASSERT_TRUE(StoreBenchForm(form, screen, app, prompt, kNow));
        EXPECT_EQ(c.stored, app.test.Spec(kSecCalibration, 0));
        // The second calibration value is set to 0.037 in all of these cases, also where the
        // offset was kept.
        EXPECT_EQ("0.037", app.test.Spec(kSecCalibration, 1));
    }
    // A different bench type leaves the calibration rows as they are, so the 1.5 has to survive
    // the store.
    form.list[kBenchType] = kBenchCalibratedRanges;
    app.test.Spec(kSecCalibration, 1) = "1.5";
    ScriptedPrompt prompt;
    StoreBenchForm(form, screen, app, prompt, kNow);
    EXPECT_EQ("1.5", app.test.Spec(kSecCalibration, 1));
}

// The change is made to the stored value and not to the form. That is why the second store, with
// the edition switched off, writes the form's choice of 1 again.
TEST_F(BenchFormTest, TheMakersEditionStoresAFlowComAsNoElectronics) {
    app.OemEdition = 1;
    ScriptedPrompt prompt;
    StoreBenchForm(form, screen, app, prompt, kNow);
    EXPECT_EQ("0", app.test.Spec(kSecBench, kBenchElectronics));
    app.OemEdition = 0;
    StoreBenchForm(form, screen, app, prompt, kNow);
    EXPECT_EQ(" 1", app.test.Spec(kSecBench, kBenchElectronics));
}

// The SF 1020's rated test pressure.
struct PressureCase {
    bool metric;
    // The pressure the screen found when it loaded. An entry equal to it is accepted without a
    // question, even an unusual one.
    double at_load;
    const char* typed;
    bool below_ten;        // the "must be greater than 10" message
    bool asked;            // the unusual-pressure question
    Answer answer;
    const char* field;     // the field afterwards
    // What StoreBenchForm should return. When it is false, the test's specs must be unchanged and
    // StoreRefused must be set.
    bool stored;
};

// The edge is at 10: an entry of 9.5 is replaced by 50 without a question, while 10 is let through
// to the question about unusual pressures, unless it was the pressure at load. In metric the usual
// values have some room, so 62.8 passes for 63.5 and 128 for 127.
const PressureCase kPressureCases[] = {
    {false, 28, "9.5", true, false, Answer::Yes, "50", true},
    {false, 28, "10", false, true, Answer::Yes, "10", true},
    {false, 10, "10", false, false, Answer::Yes, "10", true},
    {false, 28, "25", false, false, Answer::Yes, "25", true},
    {false, 28, "50", false, false, Answer::Yes, "50", true},
    {false, 28, "28", false, false, Answer::Yes, "28", true},
    {false, 25, "28", false, true, Answer::Yes, "28", true},
    {false, 25, "28", false, true, Answer::No, "50", false},
    {true, 127, "62.8", false, false, Answer::Yes, "62.8", true},
    {true, 127, "128", false, false, Answer::Yes, "128", true},
    {true, 127, "60", false, true, Answer::No, "127", false},
    {true, 63.5, "9", true, false, Answer::Yes, "127", true},
    {true, 127, "9", true, false, Answer::Yes, "127", true},
};

TEST_F(BenchFormTest, TheSF1020RatedPressureRules) {
    for (const PressureCase& c : kPressureCases) {
        SCOPED_TRACE(std::string(c.metric ? "metric " : "English ") + c.typed + " (at load " +
                     std::to_string(c.at_load) + ")");
        // This preference chooses the units, 1 for metric and 0 for English.
        app.prefs.PrefValues[18] = c.metric ? 1 : 0;
        // A marker that shows whether the store wrote anything: it must still be there after a
        // refused store.
        app.test.Spec(kSecBench, kBenchRatedPressure) = "old";
        form.list[kBenchType] = kBenchSF1020;
        form.text[kBenchRatedPressure] = c.typed;
        screen.RatedPressureAtLoad = c.at_load;
        // A refused case leaves this at 1, so it is cleared before the next one.
        screen.StoreRefused = 0;
        // The typical pressure that replaces an entry which is too low or not confirmed, in the
        // units of the case.
        const std::string p = c.metric ? "127" : "50";
        ScriptedPrompt prompt;
        if (c.below_ten)
            prompt.ExpectMessage("Rated Test Pressure for the 1020 bench must be greater than 10.  The typical "
                                 "Pressure of " + p + " will be entered.",
                                 "", Buttons::OK, Answer::OK);
        if (c.asked) {
            const std::string entry = c.below_ten ? p : c.typed;
            prompt.ExpectMessage(std::string("SF 1020 benches usually have a 'Rated Test Pressure' of either ") +
                                     (c.metric ? "approximately 127 or 63.5 cm" : "50 or 25 inches") +
                                     " of water pressure.  Are you sure you want to use your entry of " + entry + " ?",
                                 "Use This Unusual Rated Pressure for the SF 1020 ?", Buttons::YesNo, c.answer);
            // Answering No brings a second box, puts the typical pressure in the field and refuses
            // the store, so the user can look at the new value first.
            if (c.answer == Answer::No)
                prompt.ExpectMessage("The typical range of " + p +
                                         " will now be loaded.  You can change this to something different if you "
                                         "want.",
                                     "", Buttons::OK, Answer::OK);
        }
        // Take 28 typed over a pressure of 25 at load and answered No: the call returns false, the
        // field shows 50, the stored spec is still "old" and StoreRefused is 1.
        EXPECT_EQ(c.stored, StoreBenchForm(form, screen, app, prompt, kNow));
        EXPECT_EQ(c.field, form.text[kBenchRatedPressure]);
        EXPECT_EQ(c.stored ? c.field : "old", app.test.Spec(kSecBench, kBenchRatedPressure));
        EXPECT_EQ(c.stored ? 0 : 1, screen.StoreRefused);
    }
}

TEST_F(BenchFormTest, OtherBenchTypesStoreAnyRatedPressure) {
    // On an SF 1020 a 3 would be replaced by 50. The form holds another bench type here, so it is
    // stored as typed with no message.
    form.text[kBenchRatedPressure] = "3";
    ScriptedPrompt prompt;
    EXPECT_TRUE(StoreBenchForm(form, screen, app, prompt, kNow));
    EXPECT_EQ("3", app.test.Spec(kSecBench, kBenchRatedPressure));
}

// ---------------------------------------------------------------- ranges outside their limits

TEST_F(BenchFormTest, CountBadRangesCountsBlanksAndWildFlowsButNotRange7) {
    form.text[12] = "";
    form.text[22] = "999";
    form.text[17] = "";
    ScriptedPrompt prompt;
    // The count in the message has a blank in the sign's place, hence " 2" at the start.
    prompt.ExpectMessage(" 2 Flow Ranges are blank or have numbers outside the normal range for this type of Flow "
                         "Bench.  These specs can Not be saved as they are inaccurate.",
                         "", Buttons::OK, Answer::OK);
    EXPECT_EQ(2, CountBadRanges(form, limits, prompt));
}

TEST_F(BenchFormTest, CountBadRangesLooksOnlyAtTheSF300Class) {
    // A blank range that would count for the form's usual type. For the types in the loop the
    // answer is 0 and no message appears.
    form.text[12] = "";
    ScriptedPrompt prompt;
    for (int bt : {0, 2, 6, 7, 8, 10}) {
        form.list[kBenchType] = bt;
        EXPECT_EQ(0, CountBadRanges(form, limits, prompt)) << bt;
    }
}

TEST_F(BenchFormTest, MetricLimitEdgesCountAsInside) {
    app.prefs.PrefValues[18] = 1;
    form.list[kBenchType] = kBenchSF300;
    // The limits in place belong to the former type and to English units, so they have to be built
    // again before the count.
    SetTypeLimits();
    const char* flows[] = {"18.88", "16.52", "56.64", "80.24", "160.48", "165.2", "",
                           "4.72",  "30.68", "37.76", "108.56", "122.72", "212.4", ""};
    // Puts the 14 flows into specs 11 to 24. The blanks at positions 6 and 13 fall on specs 17 and
    // 24, which are range 7 of the two sides.
    for (int i = 0; i < 14; ++i) form.text[11 + i] = flows[i];
    ScriptedPrompt prompt;
    EXPECT_EQ(0, CountBadRanges(form, limits, prompt));
}

// ---------------------------------------------------------------- list click and changes

TEST_F(BenchFormTest, AListClickMarksTheTestAndForSomeListsTheBench) {
    const struct {
        int spec, index, last, new_test, loading;
        bool runs;
        int test_changed, bench_changed;
    } cases[] = {
        {kBenchType, 3, 4, 0, 0, true, 1, 1},      {kBenchElectronics, 2, 1, 0, 0, true, 1, 1},
        {kBenchComPort, 2, 1, 0, 0, true, 1, 0},   {kBenchComPort, 2, 1, 1, 0, true, 1, 1},
        {kBenchType, 4, 4, 0, 0, true, 0, 0},      {kBenchType, 3, 4, 0, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.spec) + ": " + std::to_string(c.last) + " -> " + std::to_string(c.index));
        // The flags are only ever raised by the call, so they are cleared to keep one case from
        // answering for the next.
        app.test.TestChanged = 0;
        app.AutoSavePending = 0;
        screen.BenchChanged = 0;
        app.StartingNewTest = c.new_test;
        app.FlowComRangesLoaded = c.loading;
        EXPECT_EQ(c.runs, BenchListChoice(app, screen, c.spec, c.index, c.last));
        EXPECT_EQ(c.test_changed, app.test.TestChanged);
        // The auto-save request goes with the test's mark, so both are compared with the same
        // expected value.
        EXPECT_EQ(c.test_changed, app.AutoSavePending);
        EXPECT_EQ(c.bench_changed, screen.BenchChanged);
    }
}

TEST_F(BenchFormTest, ChangesMadeByTheLayoutCountLikeTheUsers) {
    // A copy of the form to play the part of the screen after the layout has adjusted it. What
    // counts is the difference between the two.
    BenchForm after = form;
    after.list[kBenchTempArrangement] = 0;
    MarkBenchLayoutChanges(form, after, app, screen);
    EXPECT_EQ(1, app.test.TestChanged);
    // A changed temperature arrangement marks the test but not the bench; the rated pressure
    // changed below marks both.
    EXPECT_EQ(0, screen.BenchChanged);
    after.text[kBenchRatedPressure] = "50";
    MarkBenchLayoutChanges(form, after, app, screen);
    EXPECT_EQ(1, screen.BenchChanged);
    app.test.TestChanged = 0;
    screen.BenchChanged = 0;
    // The same form on both sides means no difference, so the flags stay down.
    MarkBenchLayoutChanges(form, form, app, screen);
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(0, screen.BenchChanged);
}

// ---------------------------------------------------------------- leaving the screen

std::string NotSaved() {
    return "(These changes are not permanently saved to Ported 350 until you save them by clicking on File, then "
           "Save or Save As at the Main Screen.)";
}

// The question that guards changes to an existing test. The title set in SetUp appears in it three
// times, once through NotSaved().
std::string KeepQuestion() {
    return CR("The change you have made to the Bench Specs could significantly change the recorded data and "
              "calculated results for Ported 350.  Unless you are sure you are correcting a mistake, it is "
              "recommended you do not keep these changes.  " +
              NotSaved() + "\n\nDo you want to keep these changes for test Ported 350 ?");
}

// Asked after Yes to KeepQuestion(), as a separate step: the changes are kept for the test
// whichever answer is given here.
std::string MasterToo() {
    return CR("Do you want these current Bench Specs to also be saved as the Master Bench Specs, the ones describing "
              "the flow bench you are using ?\n\n" +
              NotSaved());
}

// The single question for a new test, which has no recorded data to protect. It offers Cancel as
// well, which MasterToo() does not.
const char* const kNewTestMasterQuestion =
    "Do you want to save these changes as the Master Bench Specs, the ones describing the flow bench you are using "
    "to measure CFM flow ?";

TEST_F(BenchFormTest, LeavingUnchangedStoresWithoutAQuestion) {
    // The same pressure as at load, so nothing counts as changed and no box is queued.
    form.text[kBenchRatedPressure] = "25";
    ScriptedPrompt prompt;
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_FALSE(r.stay_open);
    EXPECT_FALSE(r.show_new_test);
    // The form is stored even without changes, which shows in the new stamp.
    EXPECT_EQ(kStamp, app.test.Spec(kSecBench, kBenchStamp));
}

TEST_F(BenchFormTest, NotKeepingTheChangesStoresNothing) {
    // Edits made directly in form don't raise this flag the way a click on the screen does, so the
    // test raises it to get the question.
    screen.BenchChanged = 1;
    form.text[11] = "40";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(KeepQuestion(), "Keep Changes to Bench Specs ?", Buttons::YesNoCancel, Answer::No);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_FALSE(r.stay_open);
    // The screen closes, but the range typed as 40 is dropped and the test keeps its 36.
    EXPECT_EQ("36", app.test.Spec(kSecBench, 11));
    ASSERT_EQ(1u, prompt.Shown().size());
    EXPECT_EQ(Icon::Exclamation, prompt.Shown()[0].icon);
}

TEST_F(BenchFormTest, KeepingStoresAndMayAlsoSaveTheMaster) {
    app.CalibChanged = 1;  // a calibration change is a change of the bench
    form.text[11] = "40";
    ScriptedPrompt prompt;
    // The boxes come in this order: keep the changes, save them as the master too, then the notice
    // that the file was written.
    prompt.ExpectMessage(KeepQuestion(), "Keep Changes to Bench Specs ?", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage(MasterToo(), kMasterTitle, Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(kSaved, "", Buttons::OK, Answer::OK);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_FALSE(r.stay_open);
    EXPECT_EQ("40", app.test.Spec(kSecBench, 11));
    const std::vector<std::string> lines = MasterLines();
    // The file has 27 bench specs followed by 26 calibration rows, which makes 53 lines. The stamp
    // is at index 26 and the calibration begins at 27.
    ASSERT_EQ(53u, lines.size());
    EXPECT_EQ(" 4", lines[0]);
    EXPECT_EQ("40", lines[11]);
    EXPECT_EQ(kStamp, lines[26]);
    EXPECT_EQ("c0", lines[27]);
    EXPECT_EQ("c25", lines[52]);
    // Saving also brings the buffer and the master state up to date, so that a new test can start
    // from these specs.
    EXPECT_EQ("40", app.test.PreviewSpecs[11]);
    EXPECT_EQ(1, app.registers.MasterBenchState);
}

// The ranges are checked after the user says Yes but before anything is stored, so a blank range
// leaves the old value in the test and the screen open.
TEST_F(BenchFormTest, KeepingWithABlankRangeKeepsTheScreenOpenAndStoresNothing) {
    screen.BenchChanged = 1;
    form.text[13] = "";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(KeepQuestion(), "Keep Changes to Bench Specs ?", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessageAnyTitle(" 1 Flow Ranges are blank or have numbers outside the normal range for this type of "
                                 "Flow Bench.  These specs can Not be saved as they are inaccurate.",
                                 Buttons::OK, Answer::OK);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(r.stay_open);
    EXPECT_EQ("150", app.test.Spec(kSecBench, 13));
}

TEST_F(BenchFormTest, AnUnconfirmedSF1020PressureKeepsTheScreenOpenOnceWithTheTypicalPressure) {
    form.list[kBenchType] = kBenchSF1020;
    form.text[kBenchRatedPressure] = "40";
    // The entry of 40 must differ from the pressure at load, or it would be accepted without a
    // question.
    screen.RatedPressureAtLoad = 50;
    ScriptedPrompt prompt;
    prompt.ExpectMessageAnyTitle("SF 1020 benches usually have a 'Rated Test Pressure' of either 50 or 25 inches of "
                                 "water pressure.  Are you sure you want to use your entry of 40 ?",
                                 Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle("The typical range of 50 will now be loaded.  You can change this to something "
                                 "different if you want.",
                                 Buttons::OK, Answer::OK);
    // BenchChanged is still 0, so there is no question about keeping changes; the refusal comes
    // from the store itself.
    BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(r.stay_open);
    // Leaving clears the refusal again, so the next attempt starts fresh instead of being held
    // back by this one.
    EXPECT_EQ(0, screen.StoreRefused);
    EXPECT_EQ("50", form.text[kBenchRatedPressure]);
    EXPECT_EQ("25", app.test.Spec(kSecBench, kBenchRatedPressure));
    // The typical pressure now passes.
    r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_FALSE(r.stay_open);
    EXPECT_EQ("50", app.test.Spec(kSecBench, kBenchRatedPressure));
}

// With nothing changed, leaving just goes back to the new-test screen: no question, no store into
// the buffer and no master file.
TEST_F(BenchFormTest, ANewTestLeftUnchangedReturnsToTheNewTestScreenAndStoresNothing) {
    app.StartingNewTest = 1;
    ScriptedPrompt prompt;
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_FALSE(r.stay_open);
    EXPECT_TRUE(r.show_new_test);
    EXPECT_EQ("", app.test.PreviewSpecs[0]);
    EXPECT_FALSE(MasterWritten());
}

TEST_F(BenchFormTest, ANewTestsChangesAreSavedAsTheMasterOnYes) {
    app.StartingNewTest = 1;
    screen.BenchChanged = 1;
    for (int c = 0; c < 26; ++c) app.test.PreviewSpecs[200 + c] = "m" + std::to_string(c);
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kNewTestMasterQuestion, kMasterTitle, Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage(kSaved, "", Buttons::OK, Answer::OK);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(r.show_new_test);
    const std::vector<std::string> lines = MasterLines();
    ASSERT_EQ(53u, lines.size());
    EXPECT_EQ(" 4", lines[0]);
    EXPECT_EQ("m0", lines[27]);
}

TEST_F(BenchFormTest, ANewTestsChangesNotSavedOnNo) {
    app.StartingNewTest = 1;
    screen.BenchChanged = 1;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kNewTestMasterQuestion, kMasterTitle, Buttons::YesNoCancel, Answer::No);
    // No is followed by a notice that the changes were not saved, and then the new-test screen
    // comes up all the same.
    prompt.ExpectMessage(CR(kChangesNotSavedText), kChangesNotSavedTitle, Buttons::OK, Answer::OK);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(r.show_new_test);
    EXPECT_FALSE(MasterWritten());
    EXPECT_EQ("", app.test.PreviewSpecs[0]);
}

// Cancel (also Esc on the box) on either leave question goes back to the screen: nothing stored,
// nothing undone, nothing shown after it.
TEST_F(BenchFormTest, CancelOnTheLeaveQuestionGoesBackToTheScreenWithTheChanges) {
    struct Case {
        int starting_new_test;
        const char* title;
    };
    // The two ways to leave ask different questions under different titles, so Cancel is tried on
    // both.
    for (const Case& c : {Case{0, "Keep Changes to Bench Specs ?"}, Case{1, kMasterTitle}}) {
        SCOPED_TRACE(c.starting_new_test);
        app.StartingNewTest = c.starting_new_test;
        screen.BenchChanged = 1;
        form.text[11] = "40";
        ScriptedPrompt prompt;
        prompt.ExpectMessageAnyTitle(c.starting_new_test ? kNewTestMasterQuestion : KeepQuestion(),
                                     Buttons::YesNoCancel, Answer::Cancel);
        const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
        EXPECT_TRUE(prompt.AllShown());
        // One box in all: Cancel must not be followed by the notice that No brings for a new test.
        ASSERT_EQ(1u, prompt.Shown().size());
        EXPECT_EQ(c.title, prompt.Shown()[0].title);
        EXPECT_TRUE(r.stay_open);
        EXPECT_FALSE(r.show_new_test);
        EXPECT_EQ("40", form.text[11]);
        EXPECT_EQ("36", app.test.Spec(kSecBench, 11));
        // The mark stays up, so the next attempt to leave asks again.
        EXPECT_EQ(1, screen.BenchChanged);
        EXPECT_FALSE(MasterWritten());
    }
}

// The screen stores itself when a window opened from it comes up (the calibration screen, the
// readings screen of a range load-in), and the calibration screen stores its own rows: No to
// keeping the changes puts the bench and calibration specs back as the screen found them.
TEST_F(BenchFormTest, NotKeepingUndoesWhatTheScreenAndItsCalibrationScreenStoredMeanwhile) {
    form.list[kBenchElectronics] = kElectronicsOMII;
    form.text[11] = "40";
    screen.BenchChanged = 1;
    ScriptedPrompt no_box;
    // Plays the store the screen makes when another window comes up over it. From here on the test
    // holds the new values, so No has to undo them and not merely skip a store.
    ASSERT_TRUE(StoreBenchForm(form, screen, app, no_box, kNow));
    // Written straight into the test, as the calibration screen does with its own rows.
    app.test.Spec(kSecCalibration, 17) = "New meter";
    app.CalibChanged = 1;
    // Makes sure there is something to undo; otherwise the checks at the end would pass without
    // proving it.
    ASSERT_EQ(Str(kElectronicsOMII), app.test.Spec(kSecBench, kBenchElectronics));
    ScriptedPrompt prompt;
    prompt.ExpectMessage(KeepQuestion(), "Keep Changes to Bench Specs ?", Buttons::YesNoCancel, Answer::No);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(r.stay_open);
    // The values come back from what LoadBenchScreen found in SetUp: electronics, range, stamp and
    // calibration row alike.
    EXPECT_EQ(" 1", app.test.Spec(kSecBench, kBenchElectronics));
    EXPECT_EQ("36", app.test.Spec(kSecBench, 11));
    EXPECT_EQ("1/2/2024  9:00 am", app.test.Spec(kSecBench, kBenchStamp));
    EXPECT_EQ("c17", app.test.Spec(kSecCalibration, 17));
}

// The user says Yes to saving, but the store behind it is refused. The master file is then not
// written and the new-test screen must not appear, since the user still has a pressure to look at.
TEST_F(BenchFormTest, ANewTestsRefusedStoreKeepsTheScreenOpenWithoutSaving) {
    app.StartingNewTest = 1;
    screen.BenchChanged = 1;
    form.list[kBenchType] = kBenchSF1020;
    form.text[kBenchRatedPressure] = "40";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kNewTestMasterQuestion, kMasterTitle, Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessageAnyTitle("SF 1020 benches usually have a 'Rated Test Pressure' of either 50 or 25 inches of "
                                 "water pressure.  Are you sure you want to use your entry of 40 ?",
                                 Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle("The typical range of 50 will now be loaded.  You can change this to something "
                                 "different if you want.",
                                 Buttons::OK, Answer::OK);
    const BenchLeaveResult r = LeaveBenchScreen(form, screen, app, limits, prompt, lists, kNow);
    EXPECT_TRUE(r.stay_open);
    EXPECT_FALSE(r.show_new_test);
    EXPECT_FALSE(MasterWritten());
}

// ---------------------------------------------------------------- the Master Bench Specs commands

const char* const kOpenQuestion =
    "Do you want to fill in the Bench Specs for the current test with your current Master Bench Specs, the ones "
    "describing the flow bench you are using to measure CFM flow ?";

// Builds a master file of 53 lines: " 7" and b1 to b26 for the bench, then k0 to k25 for the
// calibration. The letters tell where a value came from once it is in the test.
std::string MasterFile() {
    std::string bytes;
    for (int i = 0; i < 27; ++i) bytes += (i == 0 ? std::string(" 7") : "b" + std::to_string(i)) + "\r\n";
    for (int c = 0; c < 26; ++c) bytes += "k" + std::to_string(c) + "\r\n";
    return bytes;
}

TEST_F(BenchFormTest, OpenMyMasterBenchAsksUnderItsOwnTitleAndFillsTheTest) {
    WriteBytes(Home(kMasterBenchFileName), MasterFile());
    // Spec 28 lies beyond the 27 that the file carries and has to come through the load unchanged.
    app.test.Spec(kSecBench, 28) = "untouched";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kOpenQuestion, kOpenMasterTitle, Buttons::YesNo, Answer::Yes);
    ASSERT_TRUE(OpenMyMasterBench(screen, app, prompt, lists));
    // Opening and saving the master are opposite actions, so their boxes must not carry the same
    // title.
    EXPECT_NE(std::string(kOpenMasterTitle), kMasterTitle);
    EXPECT_EQ(" 7", app.test.Spec(kSecBench, 0));
    EXPECT_EQ("b26", app.test.Spec(kSecBench, 26));
    EXPECT_EQ("untouched", app.test.Spec(kSecBench, 28));
    EXPECT_EQ("k0", app.test.Spec(kSecCalibration, 0));
    EXPECT_EQ("k25", app.test.Spec(kSecCalibration, 25));
    // The command changes the test and not the form. This flag makes the next fill show the new
    // values.
    EXPECT_EQ(1, screen.RefillForm);
    EXPECT_EQ(1, screen.BenchChanged);
    EXPECT_EQ(1, app.test.TestChanged);
    ASSERT_TRUE(FillBenchForm(form, screen, app));
    EXPECT_EQ(7, form.list[kBenchType]);
}

// While a new test is being set up, the file goes into the buffer alone: the current test keeps
// its type 4 and the bench does not count as changed.
TEST_F(BenchFormTest, OpenMyMasterBenchDuringANewTestFillsOnlyTheMasterBuffer) {
    WriteBytes(Home(kMasterBenchFileName), MasterFile());
    app.StartingNewTest = 1;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kOpenQuestion, kOpenMasterTitle, Buttons::YesNo, Answer::Yes);
    ASSERT_TRUE(OpenMyMasterBench(screen, app, prompt, lists));
    EXPECT_EQ(" 7", app.test.PreviewSpecs[0]);
    EXPECT_EQ(" 4", app.test.Spec(kSecBench, 0));
    EXPECT_EQ(0, screen.BenchChanged);
}

TEST_F(BenchFormTest, OpenMyMasterBenchChangesNothingOnNoOrWithoutTheFile) {
    ScriptedPrompt prompt;
    // The answers are used in order: the first call gets No, the second gets Yes but finds no
    // file. Both return false.
    prompt.ExpectMessage(kOpenQuestion, kOpenMasterTitle, Buttons::YesNo, Answer::No);
    prompt.ExpectMessage(kOpenQuestion, kOpenMasterTitle, Buttons::YesNo, Answer::Yes);
    app.test.PreviewSpecs[0] = " 9";  // another file's preview
    EXPECT_FALSE(OpenMyMasterBench(screen, app, prompt, lists));
    EXPECT_FALSE(OpenMyMasterBench(screen, app, prompt, lists));
    EXPECT_EQ(" 4", app.test.Spec(kSecBench, 0));
    // No refill is asked for, so entries on the screen would stay as they are.
    EXPECT_EQ(0, screen.RefillForm);
}

const char* const kSaveAsQuestion =
    "Do you want to save these current specs as the Master Bench Specs, the ones describing the flow bench you are "
    "using to measure CFM flow ?";

// One Yes does both jobs: the form is stored in the test and the same values are written to the
// master file.
TEST_F(BenchFormTest, SaveAsStoresAndWritesTheMaster) {
    screen.BenchChanged = 1;
    form.text[11] = "41";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kSaveAsQuestion, kMasterTitle, Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(kSaved, "", Buttons::OK, Answer::OK);
    ASSERT_TRUE(SaveAsMyMasterBench(form, screen, app, limits, prompt, lists, kNow));
    EXPECT_EQ("41", app.test.Spec(kSecBench, 11));
    EXPECT_EQ("41", MasterLines()[11]);
    // Cleared by the save, so leaving the screen afterwards does not ask about these changes
    // again.
    EXPECT_EQ(0, screen.BenchChanged);
}

// The store runs before the file is written, so its refusal stops the save. The refusal flag is
// cleared for the next attempt, and the bench stays marked as changed because nothing was saved.
TEST_F(BenchFormTest, SaveAsWritesNothingWhenTheStoreIsRefused) {
    form.list[kBenchType] = kBenchSF1020;
    form.text[kBenchRatedPressure] = "40";
    screen.BenchChanged = 1;
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kSaveAsQuestion, kMasterTitle, Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessageAnyTitle("SF 1020 benches usually have a 'Rated Test Pressure' of either 50 or 25 inches of "
                                 "water pressure.  Are you sure you want to use your entry of 40 ?",
                                 Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle("The typical range of 50 will now be loaded.  You can change this to something "
                                 "different if you want.",
                                 Buttons::OK, Answer::OK);
    EXPECT_FALSE(SaveAsMyMasterBench(form, screen, app, limits, prompt, lists, kNow));
    EXPECT_FALSE(MasterWritten());
    EXPECT_EQ(0, screen.StoreRefused);
    EXPECT_EQ(1, screen.BenchChanged);
}

TEST_F(BenchFormTest, SaveAsWritesNothingWithABlankRangeOrOnNo) {
    // A range of the second side this time. The first call gets Yes and is stopped by the range
    // check; the second gets No.
    form.text[20] = "";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kSaveAsQuestion, kMasterTitle, Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessageAnyTitle(" 1 Flow Ranges are blank or have numbers outside the normal range for this type of "
                                 "Flow Bench.  These specs can Not be saved as they are inaccurate.",
                                 Buttons::OK, Answer::OK);
    prompt.ExpectMessage(kSaveAsQuestion, kMasterTitle, Buttons::YesNo, Answer::No);
    EXPECT_FALSE(SaveAsMyMasterBench(form, screen, app, limits, prompt, lists, kNow));
    EXPECT_FALSE(SaveAsMyMasterBench(form, screen, app, limits, prompt, lists, kNow));
    EXPECT_FALSE(MasterWritten());
    // The old stamp shows that neither call stored the form, not even in part.
    EXPECT_EQ("1/2/2024  9:00 am", app.test.Spec(kSecBench, kBenchStamp));
}

// This save asks no question first and, unlike the other save command, takes no limits. The
// pressure rules still apply because it goes through the same store.
TEST_F(BenchFormTest, TheFirstSetUpsSaveWritesTheMasterBufferOrNothingWhenRefused) {
    app.StartingNewTest = 1;
    screen.BenchChanged = 1;
    form.list[kBenchType] = kBenchSF1020;
    // A blank pressure is treated like one below 10: it is replaced by 50 and the save goes on.
    form.text[kBenchRatedPressure] = "";
    ScriptedPrompt prompt;
    prompt.ExpectMessageAnyTitle("Rated Test Pressure for the 1020 bench must be greater than 10.  The typical "
                                 "Pressure of 50 will be entered.",
                                 Buttons::OK, Answer::OK);
    prompt.ExpectMessage(kSaved, "", Buttons::OK, Answer::OK);
    ASSERT_TRUE(SaveFirstSetUp(form, screen, app, prompt, lists, kNow));
    EXPECT_EQ(" 6", MasterLines()[0]);
    EXPECT_EQ("50", MasterLines()[2]);
    EXPECT_EQ(0, screen.BenchChanged);

    // The file from the first save has to go, or the check after the refused one would find it.
    std::filesystem::remove(Home(kMasterBenchFileName));
    form.text[kBenchRatedPressure] = "40";
    prompt.ExpectMessageAnyTitle("SF 1020 benches usually have a 'Rated Test Pressure' of either 50 or 25 inches of "
                                 "water pressure.  Are you sure you want to use your entry of 40 ?",
                                 Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle("The typical range of 50 will now be loaded.  You can change this to something "
                                 "different if you want.",
                                 Buttons::OK, Answer::OK);
    EXPECT_FALSE(SaveFirstSetUp(form, screen, app, prompt, lists, kNow));
    EXPECT_FALSE(MasterWritten());
    EXPECT_EQ(0, screen.StoreRefused);
}

// ---------------------------------------------------------------- typical ranges

struct TypicalCase {
    // 0 stands for the SF300 and 1 for the SF600.
    int kind;
    bool metric;
    std::vector<std::string> ranges;  // 11..24
};

// The metric row is the first row times 0.472, to one decimal: 23 gives 10.856, shown as 10.9, and
// 394 gives 185.968, shown as 186.0. The empty entries are range 7 of the two sides.
const TypicalCase kTypicalCases[] = {
    {0, false, {"23", "48", "99", "198", "296", "394", "", "25", "50", "102", "205", "308", "410", ""}},
    {1, false, {"36", "72", "150", "300", "450", "600", "", "37", "76", "155", "313", "474", "625", ""}},
    {0, true,
     {"10.9", "22.7", "46.7", "93.5", "139.7", "186.0", "", "11.8", "23.6", "48.1", "96.8", "145.4", "193.5", ""}},
};

// d is the first digit of the model, "3" or "6"; the text adds the two zeros.
std::string TypicalQuestion(const std::string& d) {
    return CR("This will erase your current Flow Ranges and insert Ranges for a Typical SF" + d +
              "00 bench.  Note that it is more accurate to enter Flow Range CFMs for your particular bench, usually "
              "supplied by SuperFlow on a Calibration Card.\n\nDo you want to continue ?");
}

TEST_F(BenchFormTest, TypicalRangesFillBothSidesAndEmptyRange7) {
    for (const TypicalCase& c : kTypicalCases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.metric ? " metric" : " English"));
        // Gives every range a value beforehand, so that finding range 7 empty shows it was cleared
        // and not just left alone.
        for (int i = 11; i <= 24; ++i) form.text[i] = "1";
        const std::string d = c.kind == 0 ? "3" : "6";
        ScriptedPrompt prompt;
        prompt.ExpectMessage(TypicalQuestion(d), "Insert Typical SF" + d + "00 Range CFMs ?", Buttons::YesNo,
                             Answer::Yes);
        ASSERT_TRUE(LoadTypicalRanges(form, c.kind, c.metric, prompt));
        // Compares specs 11 to 24 in one go; the end position 25 is not included.
        EXPECT_EQ(c.ranges, std::vector<std::string>(form.text.begin() + 11, form.text.begin() + 25));
    }
}

TEST_F(BenchFormTest, NoToTheTypicalRangesLeavesTheRanges) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage(TypicalQuestion("3"), "Insert Typical SF300 Range CFMs ?", Buttons::YesNo, Answer::No);
    // The call returns false, and the range keeps the 36 from SetUp.
    EXPECT_FALSE(LoadTypicalRanges(form, 0, false, prompt));
    EXPECT_EQ("36", form.text[11]);
}

TEST_F(BenchFormTest, TheOptionsMenuOffersSF300RangesOnlyForTheSF300) {
    form.list[kBenchType] = kBenchSF300;
    EXPECT_TRUE(TypicalSF300Enabled(form));
    // Includes type 4, the one SetUp uses, and the types on either side of the choice are not
    // treated as an SF300 either.
    for (int bt : {4, 5, 6}) {
        form.list[kBenchType] = bt;
        EXPECT_FALSE(TypicalSF300Enabled(form)) << bt;
    }
}

// ---------------------------------------------------------------- requests and printing

TEST_F(BenchFormTest, RangeCalibrationAsksTheCalculationDialogForTheRangesSpec) {
    // The call just leaves a request in app: the kind of calculation, the side and the range are
    // set for the dialog to read, and ChildFormUp tells that another window is coming up.
    CalibrateRangeRequest(app, 1, 1);
    EXPECT_EQ(1, app.ChildFormUp);
    EXPECT_EQ(36, app.calcmenu.CalcMenuType);
    EXPECT_EQ(1, app.calcmenu.CalcMenuSide);
    EXPECT_EQ(1, app.calcmenu.CalcMenuRangeBase);
    // The spec number is 11 plus 7 for the second side plus the range less 1, so side 1 with range
    // 7 gives 11 + 7 + 6 = 24.
    EXPECT_EQ(11, RangeCalibrationSpec(0, 1));
    EXPECT_EQ(18, RangeCalibrationSpec(1, 1));
    EXPECT_EQ(24, RangeCalibrationSpec(1, 7));
}

TEST_F(BenchFormTest, TheFlowComRangeLoadRequestsNoSensorCalibration) {
    // Left over from an earlier calibration; the request has to clear it, or the range load would
    // look like a calibration of sensor 4.
    app.CalibSensor = 4;
    FlowComRangeLoadRequest(app);
    EXPECT_EQ(1, app.ChildFormUp);
    EXPECT_EQ(1, app.RangeLoadMode);
    EXPECT_EQ(0, app.CalibSensor);
}

TEST_F(BenchFormTest, ThePrintStripNamesTheTestTheTimeAndTheComment) {
    // The date here has a two-digit year and a single space before the time, unlike the stamp kept
    // in the specs. The comment goes on its own line after "\r".
    EXPECT_EQ("Bench Specs for Test File: Ported 350        3/15/24 2:05 pm\rAfter the new orifice plate",
              BenchPrintStrip("Ported 350", kNow, "After the new orifice plate"));
}

}  // namespace
}  // namespace corvanta
