/*
 * Holds a fixed table of traits for six spec screens and the rules that read it.
 * FindSpecScreenTraits gives the entry for a menu; StoreSpecFields uses that entry's section, last
 * spec and list form to write fields into the test tables, and ListIndexFromSpec turns a stored
 * list value back into a choice. The tip rules only answer yes or no from a TipContext: they
 * record nothing, so the caller has to note that a tip was shown or it would be wanted again.
 */
#include "specs/spec_screen_rules.h"

#include <algorithm>

#include "model/text_conv.h"

namespace corvanta {

namespace {

SpecScreenTraits BenchTraits() {
    SpecScreenTraits t;
    t.menu = kSecBench;
    t.screen = "frmBench";
    t.last_spec = 26;
    t.first_focus = 0;
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::WhenList0First;
    t.input_tip_caption = 12;
    t.printer_setup_caption = "Windows Printer Setup";
    t.list_index_sign_blank = true;
    return t;
}

SpecScreenTraits HeadTraits() {
    SpecScreenTraits t;
    t.menu = kSecHead;
    t.screen = "frmHead";
    t.last_spec = 25;
    // List 25 is stored as its text, so a change in the order of its entries does not alter what a
    // stored value means.
    t.editable_lists = {25};
    t.unchecked_text_specs = {24};
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::WhenList0First;
    t.input_tip_caption = 5;
    t.printer_setup_caption = "Windows Print Setup";
    return t;
}

SpecScreenTraits TestOptionsTraits() {
    SpecScreenTraits t;
    t.menu = kSecTestOptions;
    t.screen = "frmTestOptions";
    t.last_spec = 21;
    t.editable_lists = {4, 5};
    t.first_focus = 0;
    t.list_arrows_move_focus = false;
    t.clear_help_on_text_leave = false;
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::Never;
    t.input_tip_caption = 1;
    // Drops the FirstTipMenu test in WantsInputTip, so the input tip can appear here even when
    // FirstTipMenu is this screen.
    t.input_tip_checks_first_tip_menu = false;
    t.intro_every_activation = true;
    t.printer_setup_caption = "Windows Printer Setup";
    return t;
}

SpecScreenTraits CalibrationTraits() {
    SpecScreenTraits t;
    t.menu = kSecCalibration;
    t.screen = "frmCalib";
    t.last_spec = 20;
    t.long_text_checked = false;
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::Always;
    t.input_tip_caption = 5;
    t.printer_setup_caption = "Windows Print Setup";
    return t;
}

SpecScreenTraits EngineTraits() {
    SpecScreenTraits t;
    t.menu = kSecEngine;
    t.screen = "frmEngine";
    t.last_spec = 30;
    t.editable_lists = {14};
    t.first_focus = 0;
    t.unchecked_text_specs = {9, 10};  // the cam file names
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::Never;
    t.input_tip_caption = 0;
    t.printer_setup_caption = "Windows Printer Setup";
    return t;
}

SpecScreenTraits DetailsTraits() {
    SpecScreenTraits t;
    t.menu = kSecHeadDetails;
    t.screen = "frmDetails";
    t.last_spec = 64;
    t.long_text_checked = false;
    t.first_visit_tip = SpecScreenTraits::FirstVisitTip::Never;
    t.printer_setup_caption = "Windows Printer Setup";
    t.list_index_sign_blank = true;
    return t;
}

}  // namespace

const SpecScreenTraits* FindSpecScreenTraits(int menu) {
    // All six tables are built on the first call and live until the program ends, so a caller may
    // keep the pointer and must not free it.
    static const SpecScreenTraits bench = BenchTraits();
    static const SpecScreenTraits head = HeadTraits();
    static const SpecScreenTraits options = TestOptionsTraits();
    static const SpecScreenTraits calib = CalibrationTraits();
    static const SpecScreenTraits engine = EngineTraits();
    static const SpecScreenTraits details = DetailsTraits();
    switch (menu) {
        case kSecBench: return &bench;
        case kSecHead: return &head;
        case kSecTestOptions: return &options;
        case kSecCalibration: return &calib;
        case kSecEngine: return &engine;
        case kSecHeadDetails: return &details;
        default: return nullptr;
    }
}

int ListIndexFromSpec(const std::string& value, int current_index, int count) {
    if (value.empty()) return -1;
    // With 3 entries and choice 1 current, "2.4" gives 2, "3" and "-2" keep 1, and "-1" clears the
    // choice. Text without a number counts as 0, the first entry.
    const int index = CInt(Val(value));
    if (index == -1) return -1;
    if (index < -1 || index >= count) return current_index;
    return index;
}

std::string StoredSpecText(const SpecFieldValue& field, bool sign_blank) {
    if (field.kind != kKindList || field.editable) return field.text;
    return sign_blank ? Str(field.list_index) : std::to_string(field.list_index);
}

void StoreSpecFields(TestTables& test, const SpecScreenTraits& traits, const std::vector<SpecFieldValue>& fields) {
    const int start = test.SectionStart[traits.menu];
    // The smaller count wins: 10 fields on a screen whose last_spec is 26 write 10 values and
    // leave the other 17 as they were, while fields beyond the 27th are ignored.
    const int n = std::min<int>(static_cast<int>(fields.size()), traits.last_spec + 1);
    for (int i = 0; i < n; ++i) {
        const int index = start + i;
        // Keeps a section whose start plus offset falls outside the spec table from writing past
        // its ends.
        if (index < 0 || index >= kSpecCount) continue;
        test.SpecValue[index] = StoredSpecText(fields[i], traits.list_index_sign_blank);
    }
}

void ResetChildFormUp(int& ChildFormUp) {
    if (ChildFormUp != 2) ChildFormUp = 0;
}

bool WantsFirstVisitTip(const SpecScreenTraits& traits, const TipContext& tips, int list0_index) {
    if (tips.TipShown13 != 0 || tips.BeginnerLevel != 1) return false;
    switch (traits.first_visit_tip) {
        case SpecScreenTraits::FirstVisitTip::Never: return false;
        case SpecScreenTraits::FirstVisitTip::Always: return true;
        // A list without a choice (-1) does not count as being on its first entry.
        case SpecScreenTraits::FirstVisitTip::WhenList0First: return list0_index == 0;
    }
    return false;
}

bool WantsInputTip(const SpecScreenTraits& traits, const TipContext& tips, bool marker_shown) {
    if (!marker_shown || tips.TipShown0 != 0 || tips.BeginnerLevel != 1) return false;
    return !traits.input_tip_checks_first_tip_menu || tips.FirstTipMenu != traits.menu;
}

bool WantsCommandsIntro(const TipContext& tips) {
    // TipShown3 must be set here but must be 0 in WantsIntroQuestion, so the same context can
    // never want both.
    return tips.TipShown3 != 0 && tips.TipNumber == 3 && tips.BeginnerLevel == 1;
}

bool WantsIntroQuestion(const SpecScreenTraits& traits, const TipContext& tips, double random) {
    // These tests come before the intro_every_activation shortcut, so they also hold for the
    // screen that asks without the draw.
    if (tips.TipShown3 != 0 || tips.InputTipMenu == traits.menu || tips.BeginnerLevel != 1) return false;
    if (traits.intro_every_activation) return true;
    // A uniform draw passes about one time in ten; exactly 0.9 does not pass.
    return tips.FirstTipMenu != traits.menu && random > 0.9;
}

}  // namespace corvanta
