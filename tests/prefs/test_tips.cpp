// The help tips: the input tip's wording by screen, the layouts, the buttons' answers and what a
// tip's state does across a restart.
#include <gtest/gtest.h>

#include "prefs/tips.h"

namespace corvanta {
namespace {

// Checks the tip windows from their inputs to the answer stored. The tip number, the screen, one
// preference and a few words go into BuildTipView and TipText, which give layout and wording;
// TipAnswer then writes a state for the tip and may move the tip number on. The states live in an
// array indexed by tip number, and a number outside it changes nothing.
TEST(InputTip, TheBenchListsTheSpecNameFirstOthersTheInputBox) {
    for (int menu : {1, 2, 3, 4, 6}) {
        const std::string text = InputTipText(menu);
        const size_t name = text.find("    Click on the spec name");
        const size_t box = text.find("    Click on the input box");
        // Both phrases must be present before their positions are compared, since a missing one
        // would give the largest position and could pass as the later one.
        ASSERT_NE(std::string::npos, name);
        ASSERT_NE(std::string::npos, box);
        // On screen 1 the spec name has to come first; on the others listed the input box does.
        EXPECT_EQ(menu == 1, name < box) << menu;
        EXPECT_EQ(0u, text.find("Any time you need help on an input:\r\r"));
    }
}

TEST(InputTip, PlaceAndArrowsByScreen) {
    struct Case {
        int menu, left, top;
        // Entry 0 stands for Line1 and so on, which is why the message below adds one. The x
        // position checked separately belongs to Line3.
        std::array<bool, 8> lines;
        int line3_x;
    };
    const Case cases[] = {
        {1, 4080, 435, {false, false, true, true, true, false, false, true}, 4640},
        {2, 315, 385, {true, true, true, true, false, false, false, false}, 4440},
        {3, 480, 405, {true, true, true, true, false, false, false, false}, 5000},
        {4, 2040, 2100, {true, true, true, true, true, true, true, true}, 5000},
        {6, 2040, 2100, {true, true, true, true, true, true, true, true}, 5000},
    };
    for (const Case& c : cases) {
        TipInputs in;
        in.TipNumber = 0;
        in.CurrentMenu = c.menu;
        const TipView v = BuildTipView(in);
        EXPECT_EQ(c.left, v.window.left) << c.menu;
        EXPECT_EQ(c.top, v.window.top) << c.menu;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(c.lines[i], v.arrows[i].visible) << c.menu << " Line" << i + 1;
        EXPECT_EQ(c.line3_x, v.arrows[2].x1) << c.menu;
        EXPECT_EQ("Corvanta v3.0 Tip", v.caption);
    }
}

TEST(TipLayout, ChangesFromTheBaseLayout) {
    TipInputs in;
    in.TipNumber = 3;
    TipView v = BuildTipView(in);
    EXPECT_EQ("Intro to Changing Specs?", v.caption);
    EXPECT_EQ("Yes", v.ok_caption);
    EXPECT_TRUE(v.no_visible);
    // The base window is 4680 wide and 2640 high. Tip 3 ends up 5480 by 1440, with No at 960
    // instead of 2160, so the button keeps its distance from the lower edge.
    EXPECT_EQ(2640 - 1200, v.window.height);
    EXPECT_EQ(2160 - 1200, v.no.top);   // the shift moves No too on this tip
    EXPECT_EQ(4680 + 800, v.window.width);
    for (const TipArrow& a : v.arrows) EXPECT_FALSE(a.visible);

    in.TipNumber = 13;
    v = BuildTipView(in);
    EXPECT_EQ(2040, v.window.left);
    EXPECT_EQ(500, v.window.top);
    // Tip 13 changes the same base figures to 4330 by 3240. Had the changes for tip 3 carried
    // over, the width would start from 5480, so every view must be built from the base again.
    EXPECT_EQ(4680 - 350, v.window.width);
    EXPECT_EQ(2640 + 600, v.window.height);
    EXPECT_EQ(2160, v.no.top);  // the hidden No stays
    EXPECT_EQ(8, v.label_font_size);

    in.TipNumber = 2;
    v = BuildTipView(in);
    EXPECT_EQ("Important Test File Options", v.caption);
    EXPECT_TRUE(v.arrows[7].visible);
    EXPECT_FALSE(v.no_visible);
}

TEST(TipText, WordsThatDependOnTheOpener) {
    TipInputs in;
    in.TipNumber = 27;
    // Just the value 1 adds the words; 2 and 3 behave like 0 here, so the setting is not a plain
    // yes or no.
    for (int pref : {0, 1, 2, 3}) {
        in.Pref17 = pref;
        EXPECT_EQ(pref == 1, TipText(in).find("turned Off") != std::string::npos) << pref;
    }
    in.TipNumber = 9;
    // The first word goes in at the front and the second near the end of the opening sentence. The
    // two unused places stay empty.
    in.TipWords = {"Volume", "Diameter", "", ""};
    EXPECT_EQ(0u, TipText(in).find("Port Volume has been updated based on the Port Length you just entered, keeping the "
                                   "Port Diameter constant.\r\r"));
    in.TipNumber = 17;
    EXPECT_EQ(std::string::npos, TipText(in).find("\r\r"));
    EXPECT_NE(std::string::npos, TipText(in).find("Units:\rChecks"));
    in.TipNumber = 18;
    in.TestTitle = "SB350.VXQ";
    EXPECT_NE(std::string::npos, TipText(in).find("\r\r      SB350.VXQ\r\r"));
}

TEST(TipAnswer, TheCheckBoxAndTheIntroQuestion) {
    struct Case {
        int tip;
        bool no, ticked;
        int shown, number_after;
    };
    // The ticked box stores 2 and the plain answer 1, whichever button was used. No on tip 3 also
    // moves the number on to 4; on tip 14 it does not.
    const Case cases[] = {{3, true, true, 2, 4}, {3, false, false, 1, 3}, {3, true, false, 1, 4},
                          {14, false, true, 2, 14}, {14, true, false, 1, 14}};
    for (const Case& c : cases) {
        std::array<int, kTipCount> shown{};
        int number = c.tip;
        TipAnswer(shown, number, c.no, c.ticked);
        // The state is looked up under the tip that was shown, because the number may have moved
        // on by now: No on tip 3 must mark entry 3 and not entry 4.
        EXPECT_EQ(c.shown, shown[static_cast<size_t>(c.tip)]) << c.tip;
        EXPECT_EQ(c.number_after, number) << c.tip;
    }
    std::array<int, kTipCount> shown{};
    int number = 40;  // outside the stored states: nothing is written
    TipAnswer(shown, number, false, true);
    EXPECT_EQ((std::array<int, kTipCount>{}), shown);
}

TEST(TipHelpText, TipsSixAndSevenWillDisplayEachTime) {
    for (int tip : {2, 3, 6, 7, 14, 27}) {
        const std::string text = TipHelpText(tip);
        EXPECT_EQ(tip == 6 || tip == 7, text.find("WILL display each time") != std::string::npos) << tip;
        EXPECT_NE(std::string::npos, text.find("'Restart Displaying Help Tips'."));
    }
}

}  // namespace
}  // namespace corvanta
