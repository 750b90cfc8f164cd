/*
 * Works out how the bench specs screen looks and which values it fixes, from the bench type and
 * electronics chosen in a BenchForm. UpdateBenchForm runs the stages in order: resets, electronics
 * forced by the type, the first set-up's questions, one block for the bench type, then the fields
 * that depend on the electronics. The order matters because later stages overwrite what earlier
 * ones set, and a block may itself change the electronics. Prompt flags in BenchScreenState carry
 * over between runs, so most questions are not repeated, while SpecLimits receives the allowed
 * span of the range fields. Nothing is stored in the spec tables here; a save is only requested
 * through the returned outcome.
 */
#include "specs/bench_layout.h"

#include "model/bench_ranges.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// One cubic foot per minute is about 0.472 litres per second, so metric flows here are litres per
// second.
constexpr double kLitresPerCfm = 0.472;
// Bounds for the range fields of the types without a SuperFlow table. They are used as they stand,
// with no metric conversion.
constexpr float kCalibratedMin = 10;
constexpr float kCalibratedMax = 5000;

// Limits of intake ranges 1..6 (CFM); the exhaust ranges take the same.
constexpr float kSF300Limits[6][2] = {{10, 40}, {35, 65}, {80, 120}, {170, 230}, {260, 340}, {350, 450}};
// Also serves the SF 1200, see TypicalRangeLimits.
constexpr float kSF600Limits[6][2] = {{20, 50}, {50, 95}, {120, 180}, {260, 340}, {410, 490}, {550, 700}};

// The standard ranges of the SuperFlow 60 (CFM): intake 1..5, and exhaust 4 and 5 where they differ.
constexpr const char* kSF60Intake[5] = {"7.2", "14.34", "25.7", "44.43", "89.3"};

// Exhaust ranges 18..24 share the captions of the intake rows, so loops running over 11..25 test
// this before touching a caption.
bool IsCaptionOfRow(int i) { return i < kBenchExhaustRange1 || i == kBenchRangeSource; }

void SetField(BenchForm& f, int i, bool enabled) { f.field[i].enabled = enabled; }

// Field i shown: a text field only (lists keep their visibility unless the step says otherwise).
void ShowTextField(BenchForm& f, int i, bool visible) {
    if (!f.is_list[i]) f.field[i].visible = visible;
}

void SetText(BenchForm& f, int i, const std::string& text) {
    // On a list spec this does nothing, because the choice lives in f.list; a loop over mixed
    // specs can therefore call it for each index. SetList is the mirror image for typed specs.
    if (!f.is_list[i]) f.text[i] = text;
}

void SetList(BenchForm& f, int i, int index) {
    if (f.is_list[i]) f.list[i] = index;
}

bool IntakeRangesFilled(const BenchForm& f) {
    // Only intake ranges 1..6 are required. Range 7 and the exhaust side are not looked at, and a
    // typed 0 counts as blank.
    for (int i = kBenchIntakeRange1; i <= kBenchIntakeRange1 + 5; ++i)
        if (Val(f.text[i]) == 0) return false;
    return true;
}

bool OutsideLimits(double value, float min, float max) {
    // The limits are single precision, so the value is narrowed before comparing. Otherwise a flow
    // typed exactly at a metric limit, such as 18.88, could differ from it by rounding alone.
    const float w = static_cast<float>(value);
    // Both limits are themselves allowed. The negated comparison also puts a NaN outside, which a
    // plain w < min would let through.
    return w > max || !(w >= min);
}

// Ranges 1..6 of either side holding a number (not 0) outside the bench type's limits.
int RangesOutsideTypeLimits(const BenchForm& f, int bench_type, bool metric) {
    int count = 0;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 6; ++r) {
            // Side 1 is seven specs further on: exhaust range 3 is 11 + 7 + 2 = 20. Range 7 of
            // either side is left out because the tables have no limits for it.
            const int spec = kBenchIntakeRange1 + 7 * side + r;
            const auto limits = TypicalRangeLimits(bench_type, spec, metric);
            const double v = Val(f.text[spec]);
            if (limits && v != 0 && OutsideLimits(v, limits->first, limits->second)) ++count;
        }
    }
    return count;
}

std::string RangesExplanation(bool flowcom) {
    std::string text =
        "Now you must tell the program the CFM for each range (1 - 6, Intake and Exhaust) for your bench in the Flow "
        "Ranges section to the right.  This is usually supplied on a Calibration Card with the bench.\r\rAn easy (but "
        "less accurate) method of filling in these Ranges is to click on the Options menu item at the top of the "
        "screen, then select to 'Load Typical SF Ranges'.";
    if (flowcom)
        text += "\r\rSince you have stated you have a FlowCom, you can obtain your CFM ratings from your FlowCom.";
    return text;
}

// 5a to 5c; SaveMaster when the save offer was answered Yes.
BenchLayoutOutcome FirstSetUp(BenchForm& f, BenchScreenState& s, const BenchLayoutContext& c, Prompt& prompt) {
    const int BT = f.BenchType();
    const int EL = f.Electronics();
    if (BT == kBenchNone || EL == -1) {
        // Field 0 is left out so that the bench type can still be chosen. Done does not end the
        // layout: the caller goes on to the per-type block, which may set some of these states
        // again.
        for (int i = 1; i <= 26; ++i) SetField(f, i, false);
        for (int i = 1; i <= 17; ++i) f.caption[i].enabled = false;
        f.caption[kBenchRangeSource].enabled = false;
        f.caption[kBenchStamp].enabled = false;
        f.headings_color = kColorGrey;
        f.frame[4].enabled = false;
        f.frame[3].enabled = false;
        f.frame[2].enabled = false;
        f.frame[5].enabled = false;
        f.command1.visible = false;
        // Here the type is known and the electronics are missing. This message has no shown-once
        // flag, so it returns on each layout until a choice is made; only the electronics controls
        // are opened again and given the focus.
        if (BT >= 0) {
            prompt.Message("Next select the type of Electronics on your Flow Bench, or None if you have No Electronics "
                           "by clicking on the Type in Electronics in the lower left corner.",
                           "", Buttons::OK);
            f.frame[2].enabled = true;
            f.field[kBenchElectronics].enabled = true;
            f.caption[kBenchElectronics].enabled = true;
            f.focus = kBenchElectronics;
        } else if (s.TypePromptShown == 0) {
            // The layout runs repeatedly, so TypePromptShown keeps this request to once per screen
            // load.
            prompt.Message("First select the type of Flow Bench you will be using by clicking on the Type in General "
                           "Bench Specs in the upper left corner.",
                           "", Buttons::OK);
            s.TypePromptShown = 1;
        }
        return BenchLayoutOutcome::Done;
    }

    // For the SF 300 and SF 600 the first complete run only explains the ranges. The offer comes
    // on a later run, once intake 1..6 are filled and no filled range on either side breaks its
    // limits. Other types need no typed ranges for the offer, so it comes as soon as type and
    // electronics are both known.
    bool offer = false;
    const bool with_ranges = BT == kBenchSF300 || BT == kBenchSF600;
    if (with_ranges) {
        f.options_menu_visible = true;
        if (s.RangesPromptShown == 0) {
            prompt.Message(RangesExplanation(EL == kElectronicsFlowCom), "", Buttons::OK);
            s.RangesPromptShown = 1;
        } else if (s.SaveOfferDone == 0 && IntakeRangesFilled(f) && RangesOutsideTypeLimits(f, BT, c.metric) == 0) {
            // A range kept outside the type's limits would be saved as the master: the offer waits
            // until it is put right, as it waits for a blank range.
            offer = true;
        }
    } else if (s.SaveOfferDone == 0) {
        offer = true;
    }
    if (!offer) return BenchLayoutOutcome::Done;

    const Answer a = prompt.Message(
        MasterSaveOfferText(f.ListText(kBenchType), f.ListText(kBenchElectronics), with_ranges), kMasterSaveOfferTitle,
        Buttons::YesNo);
    // Yes leaves SaveOfferDone at 0, so the offer can come again if the screen stays open after
    // the save attempt. No sets it, which ends the offers until the screen is loaded again.
    if (a == Answer::Yes) return BenchLayoutOutcome::SaveMaster;
    s.SaveOfferDone = 1;
    return BenchLayoutOutcome::Done;
}

// Block A: the SuperFlow orifice benches 0, 1 and 2, and no bench type chosen.
void OrificeBlock(BenchForm& f, const BenchLayoutContext& c) {
    const int BT = f.BenchType();
    const int EL = f.Electronics();
    f.calibrate_menu_visible = false;
    f.command1.visible = false;
    f.label5 = {true, true};
    f.label5_text = "Standard Flow Ranges being used";
    f.label5_color = kColorGrey;
    // Shows a field but locks it, since the values on these benches are fixed. The range source
    // caption is not made visible because UpdateBenchForm has hidden it for all types.
    auto each = [&](int i) {
        SetField(f, i, false);
        ShowTextField(f, i, true);
        if (IsCaptionOfRow(i)) {
            f.caption[i].enabled = false;
            if (i != kBenchRangeSource) f.caption[i].visible = true;
        }
    };
    for (int i = 1; i <= 5; ++i) each(i);
    for (int i = 11; i <= 25; ++i) each(i);

    if (BT == kBenchSF60) {
        // Brings back the fields that the other branch hides when an SF 110 or SF 120 was selected
        // before.
        for (int i = 20; i <= 24; ++i) f.field[i].visible = true;
        f.headings.visible = true;
        for (int r = 0; r < 5; ++r) f.text[kBenchIntakeRange1 + r] = kSF60Intake[r];
        f.text[16].clear();
        f.text[17].clear();
        // Copies intake 1..7 to exhaust 18..24 first, then overwrites exhaust ranges 4 and 5
        // (specs 21 and 22), the two that differ. The reverse order would lose them.
        for (int i = 11; i <= 17; ++i) f.text[i + 7] = f.text[i];
        f.text[21] = "45.3";
        f.text[22] = "87.6";
        // The texts were just rewritten from the CFM constants, so running the layout again does
        // not convert twice. Intake range 5 gives 89.3 x 0.472 = 42.1496, shown as 42.15. Blank
        // ranges are skipped so that they stay blank.
        if (c.metric) {
            for (int i = 11; i <= 24; ++i)
                if (!f.text[i].empty()) f.text[i] = Format(Val(f.text[i]) * kLitresPerCfm, "###.00");
        }
        f.label6_visible = false;
    } else {
        f.headings.visible = false;
        // These benches have one series of nine ranges instead of two sides. Range r goes to field
        // r + 10, so ranges 8 and 9 land in 18 and 19, the exhaust fields beside rows 1 and 2.
        // That is why the captions are doubled, the headings are hidden and 20..24 disappear.
        f.caption11 = "Range #1 & 8";
        f.caption12 = "Range #2 & 9";
        f.label6_visible = EL == kElectronicsFlowCom;
        for (int r = 1; r <= 9; ++r) {
            double flow = 0;
            GetOrificeRangeFlow(r, flow, EL == kElectronicsFlowCom ? 1 : 0, 0, c.metric);
            f.text[r + 10] = PlainNum(flow);
        }
        for (int i = 20; i <= 24; ++i) f.field[i].visible = false;
    }

    SetList(f, kBenchTempArrangement, 0);
    f.text[kBenchRatedPressure] = "10";
    f.text[kBenchManometerPressure] = "2.2";
    SetList(f, kBenchManometerReads, 1);
    // Only an SF 110 with a linear manometer takes its full scale from the context; the rest of
    // this block uses 100.
    f.text[kBenchManometerFS] = BT == kBenchSF110 && c.LinearManometer == 1
                                    ? Format(Val(c.LinearManometerFS), "###.##")
                                    : std::string("100");
    f.headings_color = kColorGrey;
    f.frame[4].enabled = false;
    f.frame[3].enabled = false;
}

// Block B: SF 300, SF 600, SF 1200 and SF 1020.
void SuperFlowBlock(BenchForm& f, SpecLimits& limits, const BenchLayoutContext& c, Prompt& prompt) {
    const int BT = f.BenchType();
    f.calibrate_menu_visible = false;
    f.label6_visible = false;
    // Undoes the hiding done by the orifice, OMII and single-range blocks when the user switches
    // from one of those types.
    for (int i = 11; i <= 24; ++i) f.field[i].visible = true;
    for (int i = 11; i <= 17; ++i) f.caption[i].visible = true;
    // These types have six ranges a side, so a seventh left over from another type is removed.
    f.text[17].clear();
    f.text[24].clear();
    f.headings.visible = true;
    // Overrides the hiding at the start of UpdateBenchForm, so the menu is visible for bench types
    // 3 to 6.
    f.options_menu_visible = true;
    f.label5 = {true, true};
    if (BT == kBenchSF1020) {
        f.label5_text = "Flow Ranges read directly from FlowCom";
        f.label5_color = kColorGrey;
    } else {
        f.label5_text = "Enter Ranges for your bench below";
        f.label5_color = kColorBlack;
        // The FlowCom's ranges can be loaded only with a FlowCom on the bench.
        f.command1.visible = f.Electronics() == kElectronicsFlowCom;
    }

    if (BT == kBenchSF1020) {
        // SetText skips the range source because it is a list; its choice is reset at the end of
        // UpdateBenchForm instead.
        for (int i = 11; i <= 25; ++i) {
            SetField(f, i, false);
            SetText(f, i, "");
            if (IsCaptionOfRow(i)) f.caption[i].enabled = false;
        }
    } else {
        for (int i = 11; i <= 23; ++i) {
            // Set takes the maximum before the minimum, while the pair holds the minimum first.
            // Spec 17 yields no limits and is passed over.
            if (const auto l = TypicalRangeLimits(BT, i, c.metric)) limits.Set(i, l->second, l->first);
        }
    }

    // Flows outside the limits are flagged, not emptied: emptying them destroyed the test's values
    // on a mere look at the screen.
    int bad = 0;
    // Needs the limits set just above. On an SF 300, intake range 1 allows 10 to 40 CFM: "45" is
    // flagged and counted. If kept_outside holds "45" too, it is flagged but not counted; editing
    // it to "46" makes it count again. A blank or 0 is never flagged.
    for (int i = 11; i <= 24; ++i) {
        const double v = Val(f.text[i]);
        const bool outside = limits.Has(i) && OutsideLimits(v, limits.SpecMin[i], limits.SpecMax[i]);
        f.out_of_limits[i] = outside && v != 0;
        // A FlowCom's range the user chose to keep was named when it was loaded.
        if (f.out_of_limits[i] && !(!f.kept_outside[i].empty() && f.kept_outside[i] == f.text[i])) ++bad;
    }
    // Asked for only after the FlowCom's ranges were loaded; in other cases the flags alone show
    // the problem.
    if (c.FlowComRangesLoaded == 1 && bad > 0)
        prompt.Message(Str(bad) + " of the Flow Ranges recorded are outside normal limits.", "", Buttons::OK);

    SetList(f, kBenchTempArrangement, 1);
    // The metric figures are the inch values times 2.54: 25 becomes 63.5 and 13.5 becomes 34.29.
    // The SF 1020 is skipped because there the rated pressure is the user's own entry, and writing
    // it would discard that on each layout.
    if (BT != kBenchSF1020) f.text[kBenchRatedPressure] = c.metric ? "63.5" : "25";
    f.text[kBenchManometerPressure] = c.metric ? "34.29" : "13.5";
    f.text[kBenchManometerFS] = "100";
    SetList(f, kBenchManometerReads, 1);
    // Of specs 1..5, only the SF 1020's rated pressure can be edited.
    for (int i = 1; i <= 5; ++i) {
        const bool on = BT == kBenchSF1020 && i == kBenchRatedPressure;
        SetField(f, i, on);
        f.caption[i].enabled = on;
    }
    if (BT != kBenchSF1020) {
        // Opens ranges 1..6 on both sides and locks the seventh ones. The range source is enabled
        // here only provisionally, as UpdateBenchForm decides it again from the electronics.
        for (int i = 11; i <= 25; ++i) SetField(f, i, i != 17 && i != 24);
        for (int i = 11; i <= 16; ++i) f.caption[i].enabled = true;
        f.caption[kBenchRangeSource].enabled = true;
        f.caption[17].enabled = false;
        f.headings_color = kColorBlack;
        f.frame[4].enabled = false;
        f.frame[3].enabled = true;
    } else {
        f.headings_color = kColorGrey;
        f.frame[4].enabled = false;
        f.frame[3].enabled = false;
    }
}

void SetCalibratedLimits(SpecLimits& limits, int from, int to, int step) {
    // A step of 1 covers each range field in the span, while a step of 7 from 11 to 18 touches
    // only range 1 of each side.
    for (int i = from; i <= to; i += step) limits.Set(i, kCalibratedMax, kCalibratedMin);
}

// The range area of blocks C, D and E: the fields in use are typed by the user.
void TypedRangeArea(BenchForm& f, const char* label5_text) {
    // The headings stand over the range fields in use (a run of block A may have hidden them).
    f.headings.visible = true;
    f.headings_color = kColorBlack;
    f.command1.visible = false;
    f.label5 = {true, true};
    f.label5_text = label5_text;
    f.label5_color = kColorBlack;
    f.label6_visible = false;
}

// Block C: bench type 7, ranges 1..7 typed or calibrated.
void CalibratedBlock(BenchForm& f, SpecLimits& limits) {
    f.calibrate_menu_visible = true;
    // Shows the whole menu again after an OMII layout reduced it to range 1. Index 0 is filled too
    // but stands for no range.
    for (auto& side : f.calibrate_range_visible) side.fill(true);
    auto each = [&](int i) {
        SetField(f, i, true);
        ShowTextField(f, i, true);
        if (IsCaptionOfRow(i)) {
            f.caption[i].enabled = true;
            if (i >= 11 && i <= 17) f.caption[i].visible = true;
        }
    };
    for (int i = 1; i <= 5; ++i) each(i);
    for (int i = 11; i <= 25; ++i) each(i);
    SetCalibratedLimits(limits, 11, 24, 1);
    // Must follow the loop, which has just enabled this field along with the others.
    SetField(f, kBenchManometerPressure, false);
    f.caption[kBenchManometerPressure].enabled = false;
    f.frame[4].enabled = true;
    f.frame[3].enabled = true;
    TypedRangeArea(f, "Enter Ranges for your bench below");
}

// Only intake range 1 and exhaust range 1.
bool SingleRange(int i) { return i == kBenchIntakeRange1 || i == kBenchExhaustRange1; }

// Block D: bench type 10, one range a side calibrated, the second data-box model.
void OMIIBlock(BenchForm& f, SpecLimits& limits) {
    f.calibrate_menu_visible = true;
    for (auto& side : f.calibrate_range_visible) {
        side.fill(false);
        side[1] = true;
    }
    // For specs 1..6 the test is false, so they are locked but keep their visibility; only the
    // range fields and their captions are also hidden. Lists keep their visibility through
    // ShowTextField.
    auto each = [&](int i) {
        const bool w = SingleRange(i);
        SetField(f, i, w);
        if (i >= 11) ShowTextField(f, i, w);
        if (IsCaptionOfRow(i)) {
            f.caption[i].enabled = w;
            if (i >= 11 && i <= 17) f.caption[i].visible = w;
        }
    };
    // Runs to 6, not 5 as in the other blocks, because this type dictates the electronics. It
    // relies on coming after UpdateBenchForm enabled that list.
    for (int i = 1; i <= 6; ++i) each(i);
    for (int i = 11; i <= 25; ++i) each(i);
    SetCalibratedLimits(limits, 11, 24, 1);
    f.frame[4].enabled = true;
    f.frame[3].enabled = true;
    TypedRangeArea(f, "Enter Ranges for your bench below");
    SetList(f, kBenchTempArrangement, 1);
    f.text[kBenchRatedPressure] = "25";
    f.text[kBenchManometerFS] = "100";
    SetList(f, kBenchManometerReads, 0);
    // Changes the electronics in the middle of the layout, so the code after the block reads them
    // afresh.
    SetList(f, kBenchElectronics, kElectronicsOMII);
}

// Block E: single-range benches whose flow is entered at 1 inch of water.
void SingleRangeBlock(BenchForm& f, SpecLimits& limits) {
    f.calibrate_menu_visible = false;
    // Specs below 11 are only locked. From 11 on, range 1 of each side stays and the rest is
    // hidden; for a list only the visibility changes, not whether it is enabled.
    auto each = [&](int i) {
        const bool w = SingleRange(i);
        if (i < 11) {
            SetField(f, i, w);
            f.caption[i].enabled = w;
            return;
        }
        if (f.is_list[i]) {
            f.field[i].visible = w;
        } else {
            f.field[i].visible = w;
            f.field[i].enabled = w;
        }
        if (i <= 17) f.caption[i] = {w, w};
    };
    for (int i = 1; i <= 5; ++i) each(i);
    for (int i = 11; i <= 25; ++i) each(i);
    // From 11 to 18 in steps of 7: limits for the two fields in use and no others.
    SetCalibratedLimits(limits, kBenchIntakeRange1, kBenchExhaustRange1, 7);
    f.frame[4].enabled = false;
    f.frame[3].enabled = true;
    TypedRangeArea(f, "Enter CFM at 1 inch water pressure");
}

}  // namespace

BenchLayoutContext MakeBenchLayoutContext(const AppState& app, const BenchScreenState& screen) {
    // A snapshot of the settings the layout depends on, so UpdateBenchForm needs no AppState. Take
    // a new one after any of them changes, or the layout works with old values.
    BenchLayoutContext c;
    c.StartingNewTest = app.StartingNewTest;
    c.MasterBenchState = app.registers.MasterBenchState;
    c.FlowComRangesLoaded = app.FlowComRangesLoaded;
    c.OemEdition = app.OemEdition;
    c.BenchTypeAtLoad = screen.BenchTypeAtLoad;
    c.LinearManometer = app.flow.LinearManometer;
    c.LinearManometerFS = app.flow.LinearManometerFS;
    c.metric = app.prefs.Metric();
    c.FlowComOwnPortOnly = app.prefs.PrefValues[22];
    return c;
}

std::optional<std::pair<float, float>> TypicalRangeLimits(int bench_type, int spec, bool metric) {
    // The comparison relies on the SF 300, SF 600 and SF 1200 having the adjacent list indexes 3,
    // 4 and 5. Other types have no typical limits, and neither do range 7 or specs that are not
    // ranges.
    if (bench_type < kBenchSF300 || bench_type > kBenchSF1200) return std::nullopt;
    int r = -1;
    if (spec >= kBenchIntakeRange1 && spec <= kBenchIntakeRange1 + 5) r = spec - kBenchIntakeRange1;
    if (spec >= kBenchExhaustRange1 && spec <= kBenchExhaustRange1 + 5) r = spec - kBenchExhaustRange1;
    if (r < 0) return std::nullopt;
    // Both sides use the same row: for an SF 300, specs 13 and 20 are both range 3 and give 80 to
    // 120 CFM. In metric, range 1 becomes 4.72 to 18.88 instead of 10 to 40.
    const float(*table)[2] = bench_type == kBenchSF300 ? kSF300Limits : kSF600Limits;
    float min = table[r][0];
    float max = table[r][1];
    if (metric) {
        // Kept in single precision, as the limits are.
        min = static_cast<float>(min * kLitresPerCfm);
        max = static_cast<float>(max * kLitresPerCfm);
    }
    return std::make_pair(min, max);
}

std::string MasterSaveOfferText(const std::string& bench_type_text, const std::string& electronics_text,
                                bool with_ranges) {
    std::string text = "You have specified a Flow Bench Type of:\r\r     " + bench_type_text +
                       "\r\rWith Electronics specified as:\r\r    " + electronics_text + "\r\r";
    // This wording states that the ranges are filled in with reasonable values, so pass
    // with_ranges only after the range checks, as FirstSetUp does.
    if (with_ranges)
        text +=
            "And have filled in all required Range CFMs with reasonable values for this type of SuperFlow Flow "
            "Bench.\r\rThis is enough information to fully describe your flow bench.  If this correct, do you want to "
            "save these settings as your Master Flow Bench Specs Now ?";
    else
        text +=
            "This is enough information to fully describe your flow bench.  If this is correct, do you want to save "
            "these settings as your Master Flow Bench Specs Now ?";
    return text;
}

BenchLayoutOutcome UpdateBenchForm(BenchForm& f, SpecLimits& limits, const BenchLayoutContext& c,
                                   BenchScreenState& screen, Prompt& prompt) {
    // Focus and limit flags belong to a single run; without the reset, flags of a previous bench
    // type would survive in blocks that do not compute them.
    f.focus = -1;
    f.out_of_limits.fill(false);

    // The range source is never shown.
    f.field[kBenchRangeSource].visible = false;
    f.caption[kBenchRangeSource].visible = false;

    // Bench type 9 has no temperature choice, rated test pressure or manometer.
    const bool no_pressure = f.BenchType() == kBenchSingleRangeNoPressure;
    // Set in both directions, so leaving type 9 brings the controls back.
    for (int i : {kBenchTempArrangement, kBenchRatedPressure}) {
        f.field[i].visible = !no_pressure;
        f.caption[i].visible = !no_pressure;
    }
    f.frame[4].visible = !no_pressure;
    // The type is locked only if the screen was loaded with type 9. A user who picks 9 during the
    // session can still change it.
    if (no_pressure && c.OemEdition == 1 && c.BenchTypeAtLoad == kBenchSingleRangeNoPressure) {
        f.field[kBenchType].enabled = false;
        f.caption[kBenchType].enabled = false;
    }

    // These benches are read through a FlowCom.
    const int BT = f.BenchType();
    if (BT == kBenchSF60 || BT == kBenchSF120 || BT == kBenchSF1020) {
        f.field[kBenchElectronics].enabled = false;
        // Done before the first set-up and the per-type block, as both read the electronics. The
        // SF 60, for example, therefore never causes the question for them in FirstSetUp.
        f.list[kBenchElectronics] = kElectronicsFlowCom;
        f.caption[kBenchElectronics].enabled = false;
        f.command1.visible = false;
    } else {
        f.field[kBenchElectronics].enabled = true;
        f.caption[kBenchElectronics].enabled = true;
    }

    // The options menu stays hidden.
    f.options_menu_visible = false;

    // The first set-up of the Master Bench Specs.
    if (c.MasterBenchState == -1 && c.StartingNewTest == 1) {
        // On SaveMaster the layout stops half-way, before the per-type block, and the caller has
        // to act on the outcome. Done continues below.
        if (FirstSetUp(f, screen, c, prompt) == BenchLayoutOutcome::SaveMaster) return BenchLayoutOutcome::SaveMaster;
    }

    // The range captions before the per-type block renames them.
    f.caption11 = "Range #1";
    f.caption12 = "Range #2";

    // The per-type block.
    if (BT < kBenchSF300)
        OrificeBlock(f, c);
    else if (BT <= kBenchSF1020)
        SuperFlowBlock(f, limits, c, prompt);
    else if (BT == kBenchCalibratedRanges)
        CalibratedBlock(f, limits);
    else if (BT == kBenchSingleRangeOMII)
        OMIIBlock(f, limits);
    else
        SingleRangeBlock(f, limits);

    // The nominal manometer pressure is never shown.
    f.field[kBenchManometerPressure].visible = false;
    f.caption[kBenchManometerPressure].visible = false;

    // The electronics' own fields.
    const int EL = f.Electronics();
    // A blank choice (-1) and None (0) both lock these fields. The electronics are read again
    // above because OMIIBlock may have set them.
    const bool v = EL >= 1;
    for (int i : {kBenchComPort, kBenchReadingsToAverage, kBenchOtherData}) {
        f.field[i].enabled = v;
        f.caption[i].enabled = v;
    }
    f.command3.enabled = v;

    // The FlowCom's port is found by the search.
    if (EL == kElectronicsFlowCom && c.FlowComOwnPortOnly == 0) {
        // Has to come after the loop above, which enables the port for any electronics.
        f.field[kBenchComPort].enabled = false;
        f.caption[kBenchComPort].enabled = false;
    }

    // The calibrations: the data boxes' sensors, or the FlowCom's swirl and tumble meters.
    const int other = f.list[kBenchOtherData];
    // With a FlowCom the details button needs choice 1 or 2 here, or one above 3; blank, 0 and 3
    // turn it off. Electronics 2 and 3 turn it on again whatever this list says.
    if (!f.caption[kBenchOtherData].enabled || other < 1 || other == 3) f.command3.enabled = false;
    if (EL > 1) f.command3.enabled = true;

    // The range source is the user's only with a FlowCom on the SF 300 class and the own types.
    const bool source = EL == kElectronicsFlowCom && BT != kBenchSF60 && BT != kBenchSF110 && BT != kBenchSF120 &&
                        BT != kBenchSF1020;
    // Overrides what the per-type blocks set for this field.
    f.field[kBenchRangeSource].enabled = source;
    f.caption[kBenchRangeSource].enabled = source;
    // Falls back to the first entry, so a choice made with a FlowCom is lost once the type or
    // electronics no longer permit one.
    if (!source) f.list[kBenchRangeSource] = 0;
    return BenchLayoutOutcome::Done;
}

}  // namespace corvanta
