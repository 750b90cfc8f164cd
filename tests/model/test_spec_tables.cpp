/*
 * Checks the fixed tables behind the spec screens: where each section begins in the flat SpecValue
 * array, and whether an entry is a list choice (1), a long text (2) or neither (0). The fixture
 * fills the tables with wrong values and runs InitSpecMenuTables, and the tests compare the result
 * with index sets kept here. Another test overwrites part of the kinds and has
 * RestoreBorrowedSpecKinds put them back. The last tests compare the shared button and prompt
 * texts word for word.
 */
#include "model/spec_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvanta {
namespace {

// Absolute SpecValue indexes of the list choices and long texts.
const std::set<int> kListSpecs = {0,  1,  5,  6,  7,  9,  10, 25, 30, 35,  40,  45,  50,  51,  52,  55, 64, 65,
                                  66, 67, 68, 69, 70, 71, 74, 77, 78, 79, 98, 101, 102, 103, 104, 120, 194};
// No index may stand in both sets: ExpectedKind looks in kListSpecs first and would hide the
// second entry.
const std::set<int> kLongTextSpecs = {130, 138, 148, 149, 150, 151, 152, 153, 154, 160, 168, 178,
                                      179, 180, 181, 182, 183, 184, 202, 205, 208, 211, 214, 217, 220};

// An index in neither set must be 0, so a kind set by mistake is caught as well as one left out.
int ExpectedKind(int index) {
    if (kListSpecs.count(index)) return 1;
    if (kLongTextSpecs.count(index)) return 2;
    return 0;
}

class SpecTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever was there before must not survive.
        t.SectionStart.fill(5);
        // No entry is expected to be 9, so one that the initialisation skips is sure to show.
        t.SpecKind.fill(9);
        InitSpecMenuTables(t);
    }
    TestTables t;
};

TEST_F(SpecTablesTest, SectionStartsAndUnusedEntries) {
    // Sections 1 to 8 are in use. Section 1 starts at 0, the same value the unused entries 0 and 9
    // to 17 must have.
    const int expected[18] = {0, 0, 30, 60, 90, 130, 200, 226, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(t.SectionStart[i], expected[i]) << "SectionStart(" << i << ")";
}

TEST_F(SpecTablesTest, EveryKindMatchesTheTable) {
    // Index 250 is included because the last section starts there.
    for (int i = 0; i <= 250; ++i) EXPECT_EQ(t.SpecKind[i], ExpectedKind(i)) << "SpecKind(" << i << ")";
}

TEST_F(SpecTablesTest, SpecsAddressedThroughTheirSection) {
    // An offset is added to the start of its section: the head section starts at 30, so 25 leads
    // to entry 55. In the same way 200 + 20 gives 220 for calibration, and 250 + 0 gives 250 for
    // the end.
    t.Spec(kSecHead, 25) = "3";
    EXPECT_EQ(t.SpecValue[55], "3");
    EXPECT_EQ(t.SpecKind[55], 1);
    t.Spec(kSecCalibration, 20) = "comment";
    EXPECT_EQ(t.SpecValue[220], "comment");
    t.Spec(kSecEnd, 0) = "end";
    EXPECT_EQ(t.SpecValue[250], "end");
}

TEST_F(SpecTablesTest, BoundaryKinds) {
    struct Case {
        int index;
        int kind;
    };
    // Mostly entries on either side of a change of kind, given as plain numbers apart from the
    // sets above: 63 is 0, 64 and 71 are 1, and 72 is 0 again.
    const Case cases[] = {
        {60, 0},  {63, 0},  {64, 1},  {71, 1},  {72, 0},  {73, 0},  {75, 0},  {76, 0},  {79, 1},
        {80, 0},  {89, 0},  {193, 0}, {194, 1}, {184, 2}, {185, 0}, {200, 0}, {201, 0}, {202, 2},
        {223, 0}, {129, 0}, {120, 1}, {250, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(t.SpecKind[c.index], c.kind) << "SpecKind(" << c.index << ")";
}

TEST_F(SpecTablesTest, RestoreUndoesTheCamExampleBorrowingOnly) {
    // The engine screen's cam example list borrows entries 0..19.
    for (int i = 0; i < 20; ++i) t.SpecKind[i] = 0;
    // Leaves errors in both directions: 3 and 4 are now lists but should be 0, while 0, 5, 6, 7, 9
    // and 10 are 0 but should be lists.
    t.SpecKind[1] = t.SpecKind[3] = t.SpecKind[4] = 1;
    t.SpecKind[20] = 7;  // outside the borrowed range: not ours to restore
    RestoreBorrowedSpecKinds(t);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.SpecKind[i], ExpectedKind(i)) << "SpecKind(" << i << ")";
    EXPECT_EQ(t.SpecKind[20], 7);
    EXPECT_EQ(t.SpecKind[25], 1);
}

TEST(SharedScreenTextsTest, ButtonHelpTexts) {
    const std::string press = "Press <Enter> now or Click on this button to";
    // The last two entries have to be present and empty.
    const std::string expected[7] = {
        press + " return to the Main Menu.",
        press + " obtain help on this menu.",
        press + " bring up a series of screens showing example specs for certain components (highly recommended "
                "for beginner users).",
        press + " let you save the current specs as a 'Component Example' for use in other engine combinations in "
                "the future (not available for beginner users).",
        press + " print the current settings in this menu.",
        "",
        "",
    };
    for (int i = 0; i < 7; ++i) EXPECT_EQ(SharedTexts().ButtonHelpText[i], expected[i]) << "ButtonHelpText(" << i << ")";
}

TEST(SharedScreenTextsTest, PromptsAndAdviceUseSingleCarriageReturns) {
    const auto& s = SharedTexts();
    EXPECT_EQ(s.PrintCommentPrompt,
              "Enter a comment which will be printed at the bottom of this menu.\r\rClick on Cancel to abort "
              "printing.\r\rClick on OK or just press <Enter> to print no comment.");
    EXPECT_EQ(s.BeginnerSaveMsg, "Saving Specs is not available when program is set to Beginner Level mode.");
    // The comparison is exact, down to the space at the start and the double spaces between
    // sentences.
    EXPECT_EQ(s.NewTestAdvice,
              " starting a New Test, it is usually best to first Open a previous test which is simular to the New "
              "Test you will be running (similar head specs, similar test lifts, similar data to record, etc.)  "
              "This previous test will then be the 'pattern' or 'template' for the New Test and will save you "
              "from having to type in many specs to describe this New Test.  This also ensures consistency "
              "between your tests and reduces the possibility of errors.");
    // Searching for the line feed alone also catches a \r\n pair.
    for (const std::string* text : {&s.PrintCommentPrompt, &s.NewTestAdvice})
        EXPECT_EQ(text->find('\n'), std::string::npos);
}

}  // namespace
}  // namespace corvanta
