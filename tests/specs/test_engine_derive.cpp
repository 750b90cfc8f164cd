// Cam timing and engine geometry derived on the engine specs screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/spec_tables.h"
#include "specs/engine_derive.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// Fields are indexed by spec number, and those not listed keep the form's defaults. The advance
// text, captions, units and lift point are not fields, so tests set them separately.
EngineForm FormWith(std::initializer_list<std::pair<int, const char*>> fields) {
    EngineForm form;
    for (const auto& [spec, text] : fields) form.field[spec] = text;
    return form;
}

// The derivations return the numbers of the specs they wrote; this looks one up, in whatever order
// they were written.
bool Has(const std::vector<int>& written, int spec) {
    return std::find(written.begin(), written.end(), spec) != written.end();
}

// Duration is opening + 180 + closing: 20 + 180 + 52 = 252. The intake centerline is half the
// duration less the opening, 126 - 20 = 106; the exhaust one is half the duration less the
// closing, 130 - 20 = 110. Separation is their mean, 108, and the advance is separation less
// intake centerline, 2.
TEST(EngineDerive, OpeningsAndClosingsGiveDurationCenterlineSeparationAndAdvance) {
    EngineForm form = FormWith({{kIntakeOpen, "20"}, {kIntakeClose, "52"}, {kExhaustOpen, "60"},
                                {kExhaustClose, "20"}});
    // True derives from the openings and closings, false from the durations and centerlines. The
    // same flag also picks the direction between valve lift and lobe lift.
    const std::vector<int> written = UpdateEngineForm(form, true);
    EXPECT_EQ(form.field[kIntakeDuration], "252");
    EXPECT_EQ(form.field[kIntakeCenterline], "106");
    EXPECT_EQ(form.field[kExhaustDuration], "260");
    EXPECT_EQ(form.field[kExhaustCenterline], "110");
    EXPECT_EQ(form.field[kLobeSeparation], "108.0");
    EXPECT_EQ(form.advance, "2.0 Advance");
    for (int spec : {kIntakeDuration, kIntakeCenterline, kExhaustDuration, kExhaustCenterline, kLobeSeparation,
                     kCamAdvance})
        EXPECT_TRUE(Has(written, spec)) << spec;
    // Only derived specs are reported as written, not the typed ones they came from.
    EXPECT_FALSE(Has(written, kIntakeOpen));

    // Back from duration and centerline: the openings and closings come out as typed.
    EngineForm back = FormWith({{kIntakeDuration, "252"}, {kIntakeCenterline, "106"},
                                {kExhaustDuration, "260"}, {kExhaustCenterline, "110"}});
    // The reverse sums: the intake opens at 126 - 106 = 20 and closes at 126 + 106 - 180 = 52; the
    // exhaust opens at 130 + 110 - 180 = 60 and closes at 130 - 110 = 20.
    UpdateEngineForm(back, false);
    EXPECT_EQ(back.field[kIntakeOpen], "20");
    EXPECT_EQ(back.field[kIntakeClose], "52");
    EXPECT_EQ(back.field[kExhaustOpen], "60");
    EXPECT_EQ(back.field[kExhaustClose], "20");
}

// The exhaust centerline is filled in, but its opening and closing are empty. Going by both
// centerlines would give a separation of 108, so the kept 107 shows that this direction needs the
// timing of both cams.
TEST(EngineDerive, OnlyTheIntakeTypedLeavesSeparationAndAdvanceAlone) {
    EngineForm form = FormWith({{kIntakeOpen, "20"}, {kIntakeClose, "52"}, {kExhaustCenterline, "110"},
                                {kLobeSeparation, "107"}});
    form.advance = "1.0 Advance";
    UpdateEngineForm(form, true);
    EXPECT_EQ(form.field[kIntakeCenterline], "106");
    EXPECT_EQ(form.field[kLobeSeparation], "107");
    EXPECT_EQ(form.advance, "1.0 Advance");
}

// The same zero has two spellings, \".0 Straight Up\" when computed from the centerlines and \"0
// Straight Up\" when applied from the list, so code that compares the text must allow for both.
TEST(EngineDerive, ZeroAdvanceReadsDifferentlyAfterActivationAndAfterAChoice) {
    ScriptedPrompt prompt;
    EngineForm form = FormWith({{kIntakeCenterline, "108"}, {kExhaustCenterline, "108"}});
    UpdateEngineForm(form, false);
    ASSERT_TRUE(UpdateCamAdvance(form, false, prompt, "").accepted);
    EXPECT_EQ(form.advance, ".0 Straight Up");

    // The second argument set to true applies the list's text to the centerlines; with false the
    // text is not applied. The last argument is the text to put back if the advance is refused.
    ASSERT_TRUE(UpdateCamAdvance(form, true, prompt, form.advance).accepted);
    UpdateEngineForm(form, false);
    EXPECT_EQ(form.advance, "0 Straight Up");
    EXPECT_EQ(form.field[kIntakeCenterline], "108");
}

// The text typed in the list, then both centerlines and the list text expected after it is
// applied.
struct AdvanceCase {
    const char* typed;
    const char* intake;
    const char* exhaust;
    const char* list;
};

TEST(EngineDerive, TypedAdvanceMovesBothCenterlinesAboutTheSeparation) {
    // With separation 108, the intake goes to 108 less the advance and the exhaust to 108 plus it.
    // A retard counts as negative: \"3 retard\" gives 111 and 105. A minus sign and the word
    // cancel out, so \"-2 Retard\" is 2 degrees of advance. Ten either way is still accepted.
    const AdvanceCase cases[] = {
        {"3 retard", "111", "105", "3.0 Retard"}, {"-3", "111", "105", "3.0 Retard"},
        {"3", "105", "111", "3.0 Advance"},       {"-2 Retard", "106", "110", "2.0 Advance"},
        {"10", "98", "118", "10.0 Advance"},      {"-10", "118", "98", "10.0 Retard"},
        {"0 Straight Up", "108", "108", "0 Straight Up"},
    };
    for (const AdvanceCase& c : cases) {
        ScriptedPrompt prompt;
        EngineForm form = FormWith({{kIntakeCenterline, "106"}, {kExhaustCenterline, "110"},
                                    {kLobeSeparation, "108.0"}});
        form.advance = c.typed;
        const CamAdvanceResult r = UpdateCamAdvance(form, true, prompt, "2.0 Advance");
        EXPECT_TRUE(r.accepted) << c.typed;
        EXPECT_EQ(form.field[kIntakeCenterline], c.intake) << c.typed;
        EXPECT_EQ(form.field[kExhaustCenterline], c.exhaust) << c.typed;
        EXPECT_EQ(form.advance, c.list) << c.typed;
        EXPECT_EQ(form.field[kLobeSeparation], "108.0") << c.typed;
    }
}

// The limit applies to the size of the advance, whether the sign or the word makes it a retard.
TEST(EngineDerive, AdvanceBeyondTenIsRefusedAndTheListGetsItsTextBack) {
    for (const char* typed : {"11", "-10.5", "12 retard"}) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(kCamAdvanceRangeMessage, "", Buttons::OK, Answer::OK);
        EngineForm form = FormWith({{kIntakeCenterline, "106"}, {kExhaustCenterline, "110"}});
        // A marker text: an accepted advance would rewrite this caption, so finding it unchanged
        // shows that a refusal leaves the form before that step.
        form.caption[kIntakeOpen] = "before";
        form.advance = typed;
        const CamAdvanceResult r = UpdateCamAdvance(form, true, prompt, "2.0 Advance");
        EXPECT_FALSE(r.accepted) << typed;
        EXPECT_TRUE(prompt.AllShown()) << typed;
        EXPECT_EQ(form.advance, "2.0 Advance") << typed;
        EXPECT_EQ(form.field[kIntakeCenterline], "106") << typed;
        EXPECT_EQ(form.field[kExhaustCenterline], "110") << typed;
        EXPECT_EQ(form.caption[kIntakeOpen], "before") << typed;
    }
}

// The exact advance is 108.125 - 106.25 = 1.875, shown as 1.9. Applying the rounded figure gives
// 108.125 - 1.9 = 106.225, shown as 106.2, so a typed centerline can shift slightly without the
// user changing the advance. The exhaust comes to 110.025 and still reads 110.
TEST(EngineDerive, RoundedAdvanceShownThenReappliedMovesTheIntakeCenterline) {
    ScriptedPrompt prompt;
    EngineForm form = FormWith({{kIntakeCenterline, "106.25"}, {kExhaustCenterline, "110"}});
    UpdateEngineForm(form, false);
    EXPECT_EQ(form.advance, "1.9 Advance");
    // A later list click re-derives both centerlines from separation 108.125 and the 1.9 shown.
    ASSERT_TRUE(UpdateCamAdvance(form, true, prompt, form.advance).accepted);
    EXPECT_EQ(form.field[kIntakeCenterline], "106.2");
    EXPECT_EQ(form.field[kExhaustCenterline], "110");
}

TEST(EngineDerive, EmptyCenterlineEmptiesTheAdvanceAndKeepsTheCaptions) {
    ScriptedPrompt prompt;
    // Spaces alone count as an empty centerline.
    EngineForm form = FormWith({{kIntakeCenterline, "  "}, {kExhaustCenterline, "110"}});
    form.advance = "2.0 Advance";
    form.caption[kIntakeDuration] = "Duration @ .050 \"";
    // Lift point 2 would change the caption to \"Advertised Duration\", so the unchanged caption
    // below shows that the caption step was not reached.
    form.lift_point = 2;
    const CamAdvanceResult r = UpdateCamAdvance(form, false, prompt, "");
    EXPECT_EQ(form.advance, "");
    EXPECT_TRUE(Has(r.written, kCamAdvance));
    EXPECT_EQ(form.caption[kIntakeDuration], "Duration @ .050 \"");
}

// Points 0 and 1 name a lift in the units of the test, while 2 and 3 both mean the seat. The seat
// captions for opening and closing end in a space, which the comparison includes.
TEST(EngineDerive, TimingCaptionsNameTheLiftPointInTheUnitsOfTheTest) {
    struct Case {
        bool metric;
        int point;
        const char* duration;
        const char* open;
        const char* close;
    } cases[] = {
        {false, 0, "Duration @ .050 \"", "Open @ .050 \"", "Close @ .050 \""},
        {false, 1, "Duration @ .040 \"", "Open @ .040 \"", "Close @ .040 \""},
        {false, 2, "Advertised Duration", "Open @ seat ", "Close @ seat "},
        {true, 0, "Duration @ 1.25 mm", "Open @ 1.25 mm", "Close @ 1.25 mm"},
        {true, 1, "Duration @ 1 mm", "Open @ 1 mm", "Close @ 1 mm"},
        {true, 3, "Advertised Duration", "Open @ seat ", "Close @ seat "},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        // Both centerlines are needed here, because an empty one leaves the captions as they were.
        EngineForm form = FormWith({{kIntakeCenterline, "106"}, {kExhaustCenterline, "110"}});
        form.metric = c.metric;
        form.lift_point = c.point;
        UpdateCamAdvance(form, false, prompt, "");
        EXPECT_EQ(form.caption[kIntakeDuration], c.duration);
        EXPECT_EQ(form.caption[kIntakeOpen], c.open);
        EXPECT_EQ(form.caption[kIntakeClose], c.close);
    }
}

// Valve lift is lobe lift times rocker ratio: .500 / 1.5 = .333 one way, .350 x 1.5 = .525 the
// other. Trailing zeros are dropped, so .480 / 1.6 reads \".3\".
TEST(EngineDerive, ValveAndLobeLiftFollowTheRockerRatio) {
    EngineForm typed = FormWith({{kIntakeValveLift, ".500"}, {kIntakeRocker, "1.5"},
                                 {kExhaustValveLift, ".480"}, {kExhaustRocker, "1.6"}});
    UpdateEngineForm(typed, true);
    EXPECT_EQ(typed.field[kIntakeLobeLift], ".333");
    EXPECT_EQ(typed.field[kExhaustLobeLift], ".3");

    EngineForm lobe = FormWith({{kIntakeLobeLift, ".350"}, {kIntakeRocker, "1.5"}});
    UpdateEngineForm(lobe, false);
    EXPECT_EQ(lobe.field[kIntakeValveLift], ".525");

    // A ratio of 0 cannot be divided by, and multiplying by it would wipe out the valve lift, so
    // both directions leave the lifts alone.
    EngineForm no_rocker = FormWith({{kIntakeValveLift, ".500"}, {kIntakeLobeLift, ".3"}, {kIntakeRocker, "0"}});
    UpdateEngineForm(no_rocker, true);
    UpdateEngineForm(no_rocker, false);
    EXPECT_EQ(no_rocker.field[kIntakeLobeLift], ".3");
    EXPECT_EQ(no_rocker.field[kIntakeValveLift], ".500");

    // A negative ratio does not block the derivation as 0 does; the negative quotient comes out as
    // \"0\".
    EngineForm negative = FormWith({{kIntakeValveLift, ".500"}, {kIntakeLobeLift, ".3"}, {kIntakeRocker, "-1.5"}});
    UpdateEngineForm(negative, true);
    EXPECT_EQ(negative.field[kIntakeLobeLift], "0");
}

// Inputs as typed, then the three readouts expected; an empty text means the readout is blanked.
struct GeometryCase {
    bool metric;
    const char* bore;
    const char* stroke;
    const char* cylinders;
    const char* ratio;
    const char* cubic_inches;
    const char* cubic_cm;
    const char* chamber;
};

// Bore 4 and stroke 3.48 give 43.73 cubic inches a cylinder. The cc figures rest on 16.39 cc to
// the cubic inch; 16.387 would make the eight-cylinder case 5733.0. The chamber is one cylinder's
// volume over the ratio less one, 716.8 / 9 = 79.6, so it needs no cylinder count, and a ratio of
// 1 leaves it blank. The metric case is the same engine in millimetres.
TEST(EngineDerive, DisplacementAndChamberVolumeFromTheGeometry) {
    const GeometryCase cases[] = {
        {false, "4", "3.48", "1", "10", "43.7", "716.8", "79.6"},
        {false, "4", "3.48", "8", "10", "349.8", "5734.0", "79.6"},
        {true, "101.6", "88.392", "1", "10", "43.7", "716.8", "79.6"},
        {false, "4", "3.48", "1", "1", "43.7", "716.8", ""},
        {false, "4", "3.48", "1", "", "43.7", "716.8", ""},
        {false, "4", "3.48", "", "10", "", "", "79.6"},
        {false, "", "3.48", "8", "10", "", "", ""},
    };
    for (const GeometryCase& c : cases) {
        EngineForm form = FormWith({{kBore, c.bore}, {kStroke, c.stroke}, {kCylinders, c.cylinders},
                                    {kCompressionRatio, c.ratio}});
        form.metric = c.metric;
        // Old texts are put in first, so that a readout which cannot be computed must be cleared,
        // not just skipped.
        form.readout = {"old", "old", "old"};
        UpdateEngineForm(form, false);
        EXPECT_EQ(form.readout[0], c.cubic_inches) << c.bore << " " << c.cylinders << " " << c.ratio;
        EXPECT_EQ(form.readout[1], c.cubic_cm) << c.bore << " " << c.cylinders << " " << c.ratio;
        EXPECT_EQ(form.readout[2], c.chamber) << c.bore << " " << c.cylinders << " " << c.ratio;
        EXPECT_EQ(form.states.geometry_bold, !c.metric);
    }
}

// Among these cases only valve train 4 enables the lash. A cam source other than 0 hides that
// side's timing, and the lobe calculation is disabled only when both sides have one.
TEST(EngineDerive, ValveTrainAndCamSourceDecideWhatIsUsable) {
    struct Case {
        int valve_train, intake, exhaust;
        bool lash, intake_shown, exhaust_shown, lobe_calc;
    } cases[] = {
        {3, 0, 0, false, true, true, true},
        {4, 0, 0, true, true, true, true},
        {4, 1, 0, true, false, true, true},
        {0, 0, 1, false, true, false, true},
        {0, 1, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        EngineForm form;
        form.valve_train = c.valve_train;
        form.intake_source = c.intake;
        form.exhaust_source = c.exhaust;
        UpdateEngineForm(form, false);
        EXPECT_EQ(form.states.lash_enabled, c.lash);
        EXPECT_EQ(form.states.intake_timing_shown, c.intake_shown);
        EXPECT_EQ(form.states.exhaust_timing_shown, c.exhaust_shown);
        EXPECT_EQ(form.states.lobe_calc_enabled, c.lobe_calc);
    }
}

// The full round trip: the specs are read into a form, derived there and stored back. The tables
// change only at the store, so it has to come after the update.
TEST(EngineDerive, RunsOnTheStoredSpecsOfATest) {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecEngine, kIntakeDuration) = "252";
    t.Spec(kSecEngine, kIntakeCenterline) = "106";
    t.Spec(kSecEngine, kExhaustDuration) = "260";
    t.Spec(kSecEngine, kExhaustCenterline) = "110";
    t.Spec(kSecEngine, kValveTrain) = "4";
    // An empty choice is read as -1 and stored back as \"-1\", not as an empty text. It does not
    // stop the exhaust timing from being derived.
    t.Spec(kSecEngine, kExhaustCamSource) = "";
    t.Spec(kSecEngine, 11) = "2";
    t.Spec(kSecEngine, kBore) = "101.6";
    t.Spec(kSecEngine, kStroke) = "88.392";
    t.Spec(kSecEngine, kCylinders) = "1";

    // True selects metric, so the bore and stroke are millimetres and give the same 43.7 cubic
    // inches as 4 by 3.48 inches.
    EngineForm form = EngineFormFromSpecs(t, true);
    EXPECT_EQ(form.valve_train, 4);
    EXPECT_EQ(form.exhaust_source, -1);
    UpdateEngineForm(form, false);
    EXPECT_EQ(form.readout[0], "43.7");
    StoreEngineFormSpecs(form, t);
    EXPECT_EQ(t.Spec(kSecEngine, kIntakeOpen), "20");
    EXPECT_EQ(t.Spec(kSecEngine, kExhaustClose), "20");
    EXPECT_EQ(t.Spec(kSecEngine, kCamAdvance), "2.0 Advance");
    EXPECT_EQ(t.Spec(kSecEngine, kValveTrain), "4");
    EXPECT_EQ(t.Spec(kSecEngine, kExhaustCamSource), "-1");
    // A list choice that the derivation does not change comes back as it was.
    EXPECT_EQ(t.Spec(kSecEngine, 11), "2");
}

}  // namespace
}  // namespace corvanta
