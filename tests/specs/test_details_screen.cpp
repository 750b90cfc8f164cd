// The head details screen's own rules: the boxes a long text covers, the derivation a changed box
// runs, the questions of New and the printed strip.
#include <gtest/gtest.h>

#include <string>

#include "model/test_tables.h"
#include "specs/details_screen.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// A covered box is the one right after the long text, so 8 covers 9 and 38 covers 39.
TEST(DetailsScreen, TheBoxALongTextCoversWhileEdited) {
    EXPECT_EQ(9, BoxCoveredWhileEditing(8, kKindLongText));
    EXPECT_EQ(19, BoxCoveredWhileEditing(18, kKindLongText));
    EXPECT_EQ(39, BoxCoveredWhileEditing(38, kKindLongText));
    // These numbers cover nothing even as long texts, so the answer is not simply the next number.
    // A typed box never covers its neighbour, whatever its number.
    for (int last : {20, 24, 50, 54}) EXPECT_FALSE(BoxCoveredWhileEditing(last, kKindLongText)) << last;
    EXPECT_FALSE(BoxCoveredWhileEditing(9, kKindTyped));
    // Valid numbers come in three runs with gaps between them. The checks sit on the ends of each
    // run: 0 to 24, 30 to 54 and 60 to 64.
    for (int n : {25, 29, 55, 59, 65}) EXPECT_FALSE(IsDetailsSpec(n)) << n;
    for (int n : {0, 24, 30, 54, 60, 64}) EXPECT_TRUE(IsDetailsSpec(n)) << n;
}

// Box 13 is the load in box 9 divided by the difference of boxes 12 and 10: 120 / (2.3 - 1.9) =
// 300.
TEST(DetailsScreen, AChangedBoxRunsItsDerivation) {
    DetailsForm form;
    form.field[9] = "120";
    form.field[10] = "1.9";
    form.field[12] = "2.3";
    DerivationResult r;
    ASSERT_TRUE(DeriveAfterDetailsChange(form, 12, true, r));
    EXPECT_EQ("300", form.field[13]);
    // The switch off: nothing changes.
    DetailsForm off;
    off.field[9] = "120";
    off.field[10] = "1.9";
    off.field[12] = "2.3";
    // The return value says that box 12 has a derivation, not that one ran: it is true here
    // although the switch is off and box 13 stays empty.
    ASSERT_TRUE(DeriveAfterDetailsChange(off, 12, false, r));
    EXPECT_EQ("", off.field[13]);
    // Cross-section from the height and width.
    DetailsForm cross;
    cross.field[61] = "1";
    cross.field[62] = "2";
    // An oval 1 high and 2 wide is a circle of diameter 1 plus a 1 by 1 rectangle: .785 + 1 =
    // 1.785, shown as 1.79.
    ASSERT_TRUE(DeriveAfterDetailsChange(cross, 62, true, r));
    EXPECT_EQ("1.79", cross.field[63]);
    EXPECT_EQ("Minimum Intake Cross Section (oval)", cross.cross_section_caption);
    // Valve length, chamber volume: no derivation.
    EXPECT_FALSE(DeriveAfterDetailsChange(cross, 1, true, r));
    EXPECT_FALSE(DeriveAfterDetailsChange(cross, 60, true, r));
    // The exhaust column's lift.
    DetailsForm exhaust;
    exhaust.field[39] = "120";
    exhaust.field[43] = "300";
    exhaust.field[46] = "360";
    // The exhaust boxes lie 30 above the intake ones. The lift is the extra load over the rate:
    // (360 - 120) / 300 = .800.
    ASSERT_TRUE(DeriveAfterDetailsChange(exhaust, 46, true, r));
    EXPECT_EQ(".800", exhaust.field[45]);
}

TEST(DetailsScreen, ActivationCompletesBothColumnsAndTheCrossSection) {
    DetailsForm form;
    form.field[9] = "120";
    form.field[10] = "1.9";
    form.field[12] = "2.3";
    form.field[39] = "100";
    form.field[40] = "1.8";
    form.field[42] = "2.3";
    // One call fills both columns without a changed box being named. The exhaust rate is 100 /
    // (2.3 - 1.8) = 200.
    const DerivationResult r = DeriveAtDetailsActivation(form, true);
    EXPECT_EQ("300", form.field[13]);
    EXPECT_EQ("200", form.field[43]);
    EXPECT_EQ(".000", form.field[61]);  // an empty cross section: round, zero sides
    EXPECT_EQ("Minimum Intake Cross Section (round)", form.cross_section_caption);
    EXPECT_TRUE(r.spring_tip);
}

// The second argument tells whether the head has unsaved changes; with 0 a Yes to the erase
// question is enough.
TEST(DetailsScreen, NewAsksOnceWhenTheHeadIsUnchanged) {
    const std::string erase = CR(
        "Do you want to erase all these Head Detail specs?\n\nIf you answer Yes, all specs in this menu will be blanked "
        "out.  (Note that specs in the main Head Specs menu are not erased.)");
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(erase, "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
        EXPECT_TRUE(AskNewDetails(prompt, 0));
    }
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(erase, "Erase All Specs", Buttons::YesNoCancel, Answer::No);
        // No to the first question ends it, so the save question is not reached even for a changed
        // head.
        EXPECT_FALSE(AskNewDetails(prompt, 1));
    }
    const std::string save =
        "Do you want to save these specs and the main Head Specs to a file before blanking out these inputs?";
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(erase, "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
        prompt.ExpectMessage(save, "Save Inputs", Buttons::YesNoCancel, Answer::Yes);
        prompt.ExpectMessage("Return to the main Head Specs menu by clicking on 'Back' and then click on 'File' and "
                             "then 'Save' or 'Save As' to save all head specs together.",
                             "", Buttons::OK, Answer::OK);
        // Choosing to save returns false: the specs must stay in place until the user has saved
        // them from the main menu.
        EXPECT_FALSE(AskNewDetails(prompt, 1));
    }
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(erase, "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
        prompt.ExpectMessage(save, "Save Inputs", Buttons::YesNoCancel, Answer::No);
        // Only declining the save lets a changed head be blanked.
        EXPECT_TRUE(AskNewDetails(prompt, 1));
    }
}

// A blank comment still prints its label line below the banner.
TEST(DetailsScreen, PrintStrip) {
    EXPECT_EQ(std::string(kProductBanner) + "\r\nReport Comment:  ", DetailsPrintStrip(" "));
}

}  // namespace
}  // namespace corvanta
