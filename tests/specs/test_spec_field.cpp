/*
 * Checks how one typed spec entry is turned into stored text and judged against its limits. The
 * first tests take the steps singly: bringing the text to its general number form, recognising a
 * whole-number maximum, comparing with the limits and wording the warning. The fixture then runs
 * CheckSpecField, which joins these steps, on a SpecLimits table filled beforehand, since a spec
 * without limits there is passed through unchecked. The last test fills such a table from
 * definition records.
 */
#include "specs/spec_field.h"

#include <gtest/gtest.h>

#include <string>

namespace corvanta {
namespace {

struct NormaliseCase {
    const char* entry;
    float max;
    const char* shown;
};

// The maximum is passed along because it selects the rounding: "2.5" becomes "3" under 26.001.
// Half up means towards the larger number, so -2.5 gives -2 where rounding away from zero would
// give -3, and -2.51 gives -3.
TEST(SpecFieldNormalise, EntriesBecomeTheirValueInTheGeneralForm) {
    const NormaliseCase cases[] = {
        {"0.50", 1.5f, ".5"},     {"7abc", 100.0f, "7"},   {"abc", 100.0f, "0"},      {" 28 ", 100.0f, "28"},
        {"-0.25", 1.0f, "-.25"},  {"1e2", 500.0f, "100"},  {"&H10", 100.0f, "16"},    {".0625", 1.0f, ".0625"},
        // Whole-number specs (a maximum containing .001) round half up.
        {"2.5", 26.001f, "3"},    {"-2.5", 26.001f, "-2"}, {"2.49", 26.001f, "2"},    {"-2.51", 26.001f, "-3"},
        {"29.5", 30.001f, "30"},  {"4.4", 30.001f, "4"},
    };
    for (const NormaliseCase& c : cases) {
        EXPECT_EQ(c.shown, NormaliseSpecText(c.entry, c.max)) << "entry [" << c.entry << "] max " << c.max;
    }
}

// The marker is a fraction of exactly .001. The near misses .01 and 2.0001 must fail, or ordinary
// decimal specs would lose their fractions to rounding.
TEST(SpecFieldNormalise, WholeNumberMarker) {
    EXPECT_TRUE(IsWholeNumberSpec(26.001f));
    EXPECT_TRUE(IsWholeNumberSpec(20.001f));
    EXPECT_TRUE(IsWholeNumberSpec(100.001f));
    EXPECT_FALSE(IsWholeNumberSpec(26.0f));
    EXPECT_FALSE(IsWholeNumberSpec(0.01f));
    EXPECT_FALSE(IsWholeNumberSpec(2.0001f));
}

struct LimitCase {
    const char* text;
    float min;
    float max;
    bool outside;
};

// The text has to be narrowed to float before comparing. Otherwise an entry of .1 would fall below
// a minimum of 0.1f and be refused although it equals the limit.
TEST(SpecFieldLimits, ComparedInSinglePrecisionWithBothEndsAccepted) {
    const LimitCase cases[] = {
        {"1", 1.0f, 28.0f, false},   {"28", 1.0f, 28.0f, false},  {"28.0001", 1.0f, 28.0f, true},
        {".99", 1.0f, 28.0f, true},  {"0", 0.0f, 2.0f, false},    {"-1", -1.0f, 1.0f, false},
        // .1 is not exactly representable: as a double it lies below the single-precision .1.
        {".1", 0.1f, 1.0f, false},   {".3", 0.0f, 0.3f, false},   {"30", 5.0f, 30.001f, false},
        {"31", 5.0f, 30.001f, true}, {"4", 5.0f, 30.001f, true},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(c.outside, OutsideSpecLimits(c.text, c.min, c.max)) << c.text << " in " << c.min << ".." << c.max;
    }
}

// A number that is not negative carries a blank in the sign position, which doubles the blank
// before it, while -1 puts its minus there. A maximum of 26.001 is worded as 26, so the marker
// stays hidden from the user.
TEST(SpecFieldWarning, ExactTextWithSignBlanksAndWholeMaximum) {
    EXPECT_EQ("Number of Rows of Data = 30.  Value must be between  1 and  28 .",
              RangeWarningText("Number of Rows of Data", "30", 1.0f, 28.0f));
    EXPECT_EQ("Readings to Average = 30.  Value must be between  1 and  26 .",
              RangeWarningText("Readings to Average", "30", 1.0f, 26.001f));
    EXPECT_EQ("Step Size = 2.  Value must be between -1 and  1 .", RangeWarningText("Step Size", "2", -1.0f, 1.0f));
    EXPECT_EQ("Max Setting = .001.  Value must be between  .01 and  2 .",
              RangeWarningText("Max Setting", ".001", 0.01f, 2.0f));
}

class CheckSpecFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set takes the maximum before the minimum, the reverse of OutsideSpecLimits. Spec 2
        // therefore accepts whole numbers from 5 to 30.
        limits.Set(2, 30.001f, 5.0f);
        limits.Set(15, 1.0f, -1.0f);
    }
    SpecLimits limits;
};

TEST_F(CheckSpecFieldTest, AcceptedEntryIsNormalised) {
    const SpecFieldCheck c = CheckSpecField("12.4", "20", "Number of Rows of Data", limits, 2, false);
    EXPECT_TRUE(c.checked);
    EXPECT_FALSE(c.refused);
    EXPECT_EQ("12", c.text);
    EXPECT_TRUE(c.warning.empty());
}

TEST_F(CheckSpecFieldTest, RefusedEntryGivesTheWarningAndTheOldTextBack) {
    // The warning says 40, not 40.4, because the entry is rounded before it is compared and
    // quoted.
    const SpecFieldCheck c = CheckSpecField("40.4", "20", "Number of Rows of Data", limits, 2, false);
    EXPECT_TRUE(c.refused);
    EXPECT_EQ("20", c.text);
    EXPECT_EQ("Number of Rows of Data = 40.  Value must be between  5 and  30 .", c.warning);

    // A text that is no number becomes 0, and 0 is refused like any entry.
    const SpecFieldCheck zero = CheckSpecField("none", "", "Number of Rows of Data", limits, 2, false);
    EXPECT_TRUE(zero.refused);
    EXPECT_EQ("", zero.text);
    EXPECT_EQ("Number of Rows of Data = 0.  Value must be between  5 and  30 .", zero.warning);
}

// An unchecked entry comes back exactly as typed: "0.50x" is not even shortened to ".5", because
// spec 70 has no limits here. The 99 on spec 2 would be refused if the skip flag were not set.
TEST_F(CheckSpecFieldTest, EmptySkippedAndUnknownFieldsAreLeftAlone) {
    for (const auto& [text, spec, skip] : {std::tuple<const char*, int, bool>{"", 2, false},
                                           std::tuple<const char*, int, bool>{"99", 2, true},
                                           std::tuple<const char*, int, bool>{"99", 3, false},
                                           std::tuple<const char*, int, bool>{"0.50x", 70, false}}) {
        const SpecFieldCheck c = CheckSpecField(text, "old", "Cap", limits, spec, skip);
        EXPECT_FALSE(c.checked) << text;
        EXPECT_FALSE(c.refused) << text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(SpecLimitsTable, LoadTakesTheRecordsReadAndForgetsTheRest) {
    SpecLimits limits;
    // This older entry lies beyond the two records loaded below, so it shows that Load clears
    // slots it does not refill.
    limits.Set(5, 9.0f, 1.0f);
    SpecDefinitionFile file;
    file.records.push_back({"A", "a", 10.0f, 2.0f});
    file.records.push_back({"B", "b", 20.001f, -1.0f});
    limits.Load(file);
    EXPECT_TRUE(limits.Has(0));
    EXPECT_TRUE(limits.Has(1));
    EXPECT_FALSE(limits.Has(5));
    EXPECT_FLOAT_EQ(20.001f, limits.SpecMax[1]);
    EXPECT_FLOAT_EQ(-1.0f, limits.SpecMin[1]);
    // Indexes just outside the table are answered with false, so a caller may ask about them
    // without a range check of its own.
    EXPECT_FALSE(limits.Has(-1));
    EXPECT_FALSE(limits.Has(kSpecLimitSlots));
}

}  // namespace
}  // namespace corvanta
