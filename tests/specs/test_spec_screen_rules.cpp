/*
 * Checks the rules the spec screens share, driven by a traits record looked up by menu number, and
 * the helpers that print a screen. A stored spec text is turned into a list choice when a screen
 * is filled and back into text when it is stored, and the traits decide the stored form and how
 * many specs are written. The tip rules combine the traits with a TipContext holding what was
 * already shown. The printing tests cover page fit and the comment prompt, whose answers are
 * scripted in order.
 */
#include "specs/spec_screen_rules.h"

#include <gtest/gtest.h>

#include "model/spec_tables.h"
#include "specs/screen_print.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

TEST(SpecScreenTable, TheSixScreens) {
    const SpecScreenTraits* bench = FindSpecScreenTraits(1);
    const SpecScreenTraits* head = FindSpecScreenTraits(2);
    const SpecScreenTraits* options = FindSpecScreenTraits(3);
    const SpecScreenTraits* calib = FindSpecScreenTraits(6);
    // The pointers are dereferenced below, so a failed lookup has to end the test here.
    ASSERT_TRUE(bench && head && options && calib);
    const SpecScreenTraits* engine = FindSpecScreenTraits(4);
    const SpecScreenTraits* details = FindSpecScreenTraits(5);
    ASSERT_TRUE(engine && details);
    // Menu numbers run from 1 to 6, and the lookup answers null on either side of that range.
    EXPECT_EQ(nullptr, FindSpecScreenTraits(0));
    EXPECT_EQ(nullptr, FindSpecScreenTraits(7));
    EXPECT_EQ(30, engine->last_spec);
    EXPECT_EQ((std::vector<int>{14}), engine->editable_lists);  // the advance list keeps its text
    EXPECT_EQ((std::vector<int>{9, 10}), engine->unchecked_text_specs);
    EXPECT_FALSE(engine->list_index_sign_blank);
    EXPECT_EQ(64, details->last_spec);
    EXPECT_TRUE(details->list_index_sign_blank);  // the material list stores " 2"
    EXPECT_FALSE(details->long_text_checked);

    EXPECT_EQ(26, bench->last_spec);
    EXPECT_EQ(25, head->last_spec);
    EXPECT_EQ(21, options->last_spec);
    EXPECT_EQ(20, calib->last_spec);
    EXPECT_STREQ("frmTestOptions", options->screen);
    EXPECT_EQ((std::vector<int>{4, 5}), options->editable_lists);
    EXPECT_EQ((std::vector<int>{25}), head->editable_lists);
    EXPECT_EQ(0, options->first_focus);
    EXPECT_EQ(-1, head->first_focus);
    EXPECT_FALSE(options->list_arrows_move_focus);
    EXPECT_TRUE(bench->list_arrows_move_focus);
    EXPECT_FALSE(options->clear_help_on_text_leave);
    EXPECT_EQ((std::vector<int>{24}), head->unchecked_text_specs);
    EXPECT_FALSE(calib->long_text_checked);
    EXPECT_STREQ("Windows Printer Setup", options->printer_setup_caption);
    EXPECT_STREQ("Windows Print Setup", head->printer_setup_caption);
    EXPECT_TRUE(bench->list_index_sign_blank);
    EXPECT_FALSE(options->list_index_sign_blank);
    // The list specs a screen builds come from SpecKind and must lie within its definition file.
    TestTables t;
    // SpecKind and SectionStart are read in the loop below, so the tables have to be set up first.
    InitSpecMenuTables(t);
    for (const SpecScreenTraits* s : {bench, head, options, calib}) {
        // SpecKind is one flat table for all menus, so a screen's own spec number has to be offset
        // by the start of its section.
        for (int e : s->editable_lists) EXPECT_EQ(kKindList, t.SpecKind[t.SectionStart[s->menu] + e]) << s->screen;
    }
}

// Blank and "-1" both mean no choice and override the current one. A number the list cannot hold,
// such as 9 or -4, leaves the current choice alone, a fraction is rounded (1.6 gives 2), and text
// that is no number counts as 0.
TEST(SpecScreenFill, ListChoiceFromItsStoredValue) {
    struct Case {
        const char* value;
        int current;
        int expected;
    };
    const Case cases[] = {{"", 3, -1},  {"-1", 3, -1}, {"2", 3, 2},  {" 2", -1, 2}, {"1.6", 0, 2},
                          {"9", 3, 3},  {"-4", 1, 1},  {"0", 2, 0},  {"abc", 2, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, ListIndexFromSpec(c.value, c.current, 5)) << c.value;
}

// A plain list stores its index and ignores its text, while an editable list stores its text even
// when an index is set. The sign blank goes before 2 but not before -1, whose minus already fills
// that position.
TEST(SpecScreenStore, StoredFormsOfEachKind) {
    SpecFieldValue typed{kKindTyped, false, ".5", -1};
    SpecFieldValue list{kKindList, false, "ignored", 2};
    SpecFieldValue none{kKindList, false, "", -1};
    SpecFieldValue editable{kKindList, true, "Bellmouth", 4};
    SpecFieldValue long_text{kKindLongText, false, "Calib on: 12-17-26", -1};
    EXPECT_EQ(".5", StoredSpecText(typed, false));
    EXPECT_EQ("2", StoredSpecText(list, false));
    EXPECT_EQ(" 2", StoredSpecText(list, true));
    EXPECT_EQ("-1", StoredSpecText(none, false));
    EXPECT_EQ("-1", StoredSpecText(none, true));
    EXPECT_EQ("Bellmouth", StoredSpecText(editable, true));
    EXPECT_EQ("Calib on: 12-17-26", StoredSpecText(long_text, false));

    TestTables t;
    InitSpecMenuTables(t);
    t.SpecValue[29] = "untouched";
    // The 40 fields are more than the bench screen's 27, so the store has to stop at the traits'
    // last spec, not at the end of the vector. A loop over the vector would overwrite slots 27 and
    // 29, which belong to other specs.
    std::vector<SpecFieldValue> fields(40, typed);
    fields[0] = list;
    StoreSpecFields(t, *FindSpecScreenTraits(1), fields);
    EXPECT_EQ(" 2", t.SpecValue[0]);
    EXPECT_EQ(".5", t.SpecValue[26]);
    EXPECT_EQ("", t.SpecValue[27]);  // past the bench screen's last spec
    EXPECT_EQ("untouched", t.SpecValue[29]);
}

// Only the value 1 is cleared; 2 has to survive the reset, so the rule is not a plain assignment
// of 0.
TEST(SpecScreenActivation, ChildFormUpRule) {
    for (auto [before, after] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 2}}) {
        int v = before;
        ResetChildFormUp(v);
        EXPECT_EQ(after, v) << before;
    }
}

TEST(SpecScreenTips, BeginnerTipsPerScreen) {
    const SpecScreenTraits& bench = *FindSpecScreenTraits(1);
    const SpecScreenTraits& options = *FindSpecScreenTraits(3);
    const SpecScreenTraits& calib = *FindSpecScreenTraits(6);
    TipContext beginner;
    beginner.BeginnerLevel = 1;

    // With the same context, the bench screen wants its tip at 0 but not at 1, and the test
    // options screen does not want it at 0. The calibration screen wants it even at -1, until
    // TipShown13 is set. A default context, which has no beginner level set, gets no tip.
    EXPECT_TRUE(WantsFirstVisitTip(bench, beginner, 0));
    EXPECT_FALSE(WantsFirstVisitTip(bench, beginner, 1));
    EXPECT_FALSE(WantsFirstVisitTip(options, beginner, 0));
    EXPECT_TRUE(WantsFirstVisitTip(calib, beginner, -1));
    TipContext seen = beginner;
    seen.TipShown13 = 1;
    EXPECT_FALSE(WantsFirstVisitTip(calib, seen, -1));
    EXPECT_FALSE(WantsFirstVisitTip(bench, TipContext{}, 0));

    TipContext after_first = beginner;
    // Menu 1 is the bench screen itself. The input tip is withheld in the menu that has just shown
    // the first tip, so that two tips do not come up together.
    after_first.FirstTipMenu = 1;
    EXPECT_FALSE(WantsInputTip(bench, after_first, true));
    EXPECT_TRUE(WantsInputTip(bench, beginner, true));
    EXPECT_FALSE(WantsInputTip(bench, beginner, false));
    after_first.FirstTipMenu = 3;
    EXPECT_TRUE(WantsInputTip(options, after_first, true));  // not tested on the test options screen

    TipContext yes = beginner;
    yes.TipShown3 = 1;
    yes.TipNumber = 3;
    // Both conditions are needed: TipShown3 at 1 and tip 3 as the current tip. Changing the tip
    // number alone turns the answer to false.
    EXPECT_TRUE(WantsCommandsIntro(yes));
    yes.TipNumber = 4;
    EXPECT_FALSE(WantsCommandsIntro(yes));

    // The intro question: every activation on the test options screen, about one in ten elsewhere,
    // never in the menu that just showed the input tip.
    EXPECT_TRUE(WantsIntroQuestion(options, beginner, 0.0));
    EXPECT_FALSE(WantsIntroQuestion(bench, beginner, 0.5));
    EXPECT_TRUE(WantsIntroQuestion(bench, beginner, 0.95));
    TipContext input_here = beginner;
    input_here.InputTipMenu = 3;
    // The draw of 0.99 would pass on other screens too, so only the matching menu number can be
    // the cause of the refusal.
    EXPECT_FALSE(WantsIntroQuestion(options, input_here, 0.99));
    TipContext asked = beginner;
    asked.TipShown3 = 2;
    EXPECT_FALSE(WantsIntroQuestion(options, asked, 0.99));
}

TEST(ScreenPrintFit, OrientationAndFittedSize) {
    // A square picture counts as portrait; landscape needs a width strictly greater than the
    // height.
    EXPECT_EQ(PageOrientation::Portrait, PictureOrientation(600, 600));
    EXPECT_EQ(PageOrientation::Landscape, PictureOrientation(601, 600));
    EXPECT_EQ(PageOrientation::Portrait, PictureOrientation(400, 800));

    // Wider than the page: the full width.
    FittedSize s = FitPictureToPage(800, 400, 1000, 1000);
    EXPECT_DOUBLE_EQ(1000, s.width);
    EXPECT_DOUBLE_EQ(500, s.height);
    // Taller: the full height.
    s = FitPictureToPage(300, 600, 1000, 800);
    EXPECT_DOUBLE_EQ(400, s.width);
    EXPECT_DOUBLE_EQ(800, s.height);
    // Exactly the page's proportions: both.
    s = FitPictureToPage(500, 250, 1000, 500);
    EXPECT_DOUBLE_EQ(1000, s.width);
    EXPECT_DOUBLE_EQ(500, s.height);
    // A picture without width must give a width of 0, not a division by zero.
    s = FitPictureToPage(0, 250, 1000, 500);
    EXPECT_DOUBLE_EQ(0, s.width);
}

TEST(ScreenPrintComment, OnlyCancelAbandonsThePrintoutAndAnEmptiedBoxPrintsNoComment) {
    const std::string prompt_text = CR(
        "Enter a comment which will be printed at the bottom of this menu.\n\nClick on Cancel to abort printing.\n\n"
        "Click on OK or just press <Enter> to print no comment.");
    ScriptedPrompt prompt;
    prompt.ExpectInput(prompt_text, "Report Comment", std::string(" "));
    prompt.ExpectInput(prompt_text, "Report Comment", std::string("Ported by J."));
    prompt.ExpectInput(prompt_text, "Report Comment", std::string(""));
    prompt.ExpectInput(prompt_text, "Report Comment", std::nullopt);
    // The fallback "none" separates a cancelled prompt from an empty answer: an emptied box is
    // still a value, and only Cancel returns no value at all.
    EXPECT_EQ(" ", AskPrintComment(prompt, "Report Comment").value_or("none"));
    EXPECT_EQ("Ported by J.", AskPrintComment(prompt, "Report Comment").value_or("none"));
    EXPECT_EQ("", AskPrintComment(prompt, "Report Comment").value_or("none"));
    EXPECT_FALSE(AskPrintComment(prompt, "Report Comment").has_value());
    ASSERT_EQ(4u, prompt.Shown().size());
    EXPECT_EQ(" ", prompt.Shown()[0].default_text);
    EXPECT_EQ("Printed Comment: Ported by J.", PrintedCommentLine("Ported by J."));
}

}  // namespace
}  // namespace corvanta
