/*
 * Checks the number, string and date conversions of model/text_conv.h against literal expected
 * texts and values. The larger tests walk a table of cases and name the failing input, so a new
 * rule is usually one more row. Reading and writing are tied together: what Str and StrSingle
 * write must be readable by Val, even at the ends of the double and single ranges. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/text_conv.h"

namespace corvanta {
namespace {

struct ValCase {
    const char* text;
    double expected;
};

// Blanks are skipped even between digits, so "1 2 3" reads as 123, while a second point or a comma
// ends the number. D works as an exponent letter like E, and an exponent without digits is
// dropped. After an ampersand, H means hexadecimal, and O or no letter octal: "&17" is 1 * 8 + 7 =
// 15. Four hexadecimal digits are a signed 16-bit value, so "&HFFFF" is -1.
TEST(TextConvVal, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"", 0},          {"abc", 0},        {"12", 12},         {"  12.5", 12.5},   {"7abc", 7},
        {"-3.25", -3.25}, {"+4", 4},         {".5", 0.5},        {"-.5", -0.5},      {"1.2.3", 1.2},
        {"1 2 3", 123},   {"\t\n 42", 42},   {"1E3", 1000},      {"1.5e-2", 0.015},  {"2D2", 200},
        {"1E", 1},        {"1E+", 1},        {"-1", -1},         {"--1", 0},         {"&H10", 16},
        {"&HFF", 255},    {"&HFFFF", -1},    {"&H7FFF", 32767},  {"&O17", 15},       {"&17", 15},
        {"&HFFFFFFFF", -1}, {"&X1", 0},      {"-", 0},           {".", 0},           {"0.50", 0.5},
        {" -1 ", -1},     {"28\"", 28},      {"3,5", 3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.expected, Val(c.text)) << "Val(\"" << c.text << "\")";
}

TEST(TextConvVal, HugeExponentsDoNotCrash) {
    EXPECT_TRUE(std::isinf(Val("1E999")));
    EXPECT_EQ(0.0, Val("1E-999"));
    EXPECT_EQ(123456789012.0, Val("123456789012"));
}

struct StrCase {
    double value;
    const char* str15;
    const char* str7;
};

// A non-negative number gets a blank where the minus would stand, and the zero before the point is
// dropped. A whole number with more digits than the form holds switches to an exponent: 12345678
// has eight, so StrSingle rounds it to 1.234568E+07 while Str still writes it out. On the small
// side .0001 stays plain and .00001 becomes 1E-05.
TEST(TextConvStr, SignBlankFormsForDoubleAndSingle) {
    const StrCase cases[] = {
        {0, " 0", " 0"},
        {0.45, " .45", " .45"},
        {3, " 3", " 3"},
        {28, " 28", " 28"},
        {-3.25, "-3.25", "-3.25"},
        {0.5, " .5", " .5"},
        {-0.5, "-.5", "-.5"},
        {0.1, " .1", " .1"},
        {1.0 / 3.0, " .333333333333333", " .3333333"},
        {2.0 / 3.0, " .666666666666667", " .6666667"},
        {123456789012345.0, " 123456789012345", " 1.234568E+14"},
        {1e15, " 1E+15", " 1E+15"},
        {1e16, " 1E+16", " 1E+16"},
        {1234567, " 1234567", " 1234567"},
        {12345678, " 12345678", " 1.234568E+07"},
        {0.0001, " .0001", " .0001"},
        {0.00001, " 1E-05", " 1E-05"},
        {-0.000015, "-1.5E-05", "-1.5E-05"},
        {100, " 100", " 100"},
        {10.25, " 10.25", " 10.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.str15, Str(c.value)) << c.value;
        EXPECT_EQ(c.str7, StrSingle(c.value)) << c.value;
    }
}

TEST(TextConvStr, NeverInfOrNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(" 3.402823E+38", StrSingle(1e55));
    EXPECT_EQ("-3.402823E+38", StrSingle(-1e55));
    EXPECT_EQ(" 3.402823E+38", StrSingle(inf));
    EXPECT_EQ(" 0", StrSingle(nan));
    EXPECT_EQ(" 1.79769313486231E+308", Str(inf));
    EXPECT_EQ("-1.79769313486231E+308", Str(-inf));
    EXPECT_EQ(" 1.79769313486231E+308", Str(std::numeric_limits<double>::max()));
    // The largest double is about 1.7976931348623157E+308. Rounding it to 15 digits would give
    // 1.79769313486232E+308, which is out of range and reads back as infinity, so the text has to
    // end in 231.
    EXPECT_TRUE(std::isfinite(Val(Str(std::numeric_limits<double>::max()))));
    EXPECT_EQ(" 0", Str(nan));
    EXPECT_EQ("3.402823E+38", PlainNumSingle(1e39));
    // What is written reads back as a number of the same size.
    EXPECT_FLOAT_EQ(std::numeric_limits<float>::max(), static_cast<float>(Val(StrSingle(1e55))));
}

TEST(TextConvStr, PlainAndPrintForms) {
    EXPECT_EQ(".5", PlainNum(0.5));
    EXPECT_EQ("-2", PlainNum(-2));
    EXPECT_EQ("116", PlainNum(116));
    EXPECT_EQ("4.5", PlainNumSingle(4.5));
    EXPECT_EQ(" 5 ", PrintInt(5));
    EXPECT_EQ("-12 ", PrintInt(-12));
    EXPECT_EQ(" 0 ", PrintInt(0));
}

TEST(TextConvStr, RoundTripsThroughVal) {
    // Fifteen digits leave a relative error of at most 5e-15, hence a tolerance scaled by the
    // value.
    const double values[] = {0.1, 1.0 / 7.0, 123.456, -987.654321, 29.92, 1e-3, 4.7e10};
    for (double v : values) EXPECT_NEAR(v, Val(Str(v)), std::fabs(v) * 1e-14) << v;
}

struct FormatCase {
    double value;
    const char* mask;
    const char* expected;
};

// A # gives a digit only where the number has one, a 0 forces one, and a point in the mask is kept
// even with nothing after it: 5 under "0.##" is "5.". Halves round away from zero on the decimal
// digits, not on the binary value: 1.005 is stored slightly below that, yet must give "1.01". A
// result that rounds to zero loses its minus.
TEST(TextConvFormat, DigitMasks) {
    const FormatCase cases[] = {
        {0.5, "#####.00", ".50"},
        {5, "###0.#", "5."},
        {28, "###.#", "28."},
        {2.5, "####0", "3"},
        {3.5, "####0", "4"},
        {-2.5, "####0", "-3"},
        {0.4, "###.000", ".400"},
        {-0.5, "##.00", "-.50"},
        {0.5, "####.000", ".500"},
        {0, "#####", ""},
        {0.4, "#####", ""},
        {0, "##.0", ".0"},
        {0.05, "#.0", ".1"},
        {0, "####0", "0"},
        {0, "0.0", "0.0"},
        {12.3456, "##.000", "12.346"},
        {1.0005, "##.000", "1.001"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {123.456, "###.00", "123.46"},
        {99.996, "###.00", "100.00"},
        {1234.5, "#####.0", "1234.5"},
        {0.5, "0.##", "0.5"},
        {5, "0.##", "5."},
        {5.25, "0.##", "5.25"},
        {5.2, "###0.0#", "5.2"},
        {7, "00", "07"},
        {2002, "00", "2002"},
        {7, "000", "007"},
        {0.123456, ".00000", ".12346"},
        {1.5, ".00000", "1.50000"},
        {1234567.891, "#######.0000", "1234567.8910"},
        {1234567, "#,##0", "1,234,567"},
        {-0.001, "0.00", "0.00"},
        {-0.004, "##.0", ".0"},
        {15, "Vel #", "Vel 15"},
        {0.472 * 41.6, "#####.0", "19.6"},
        {186.0, "#####.0", "186.0"},
        {1e20, "####0", "100000000000000000000"},
        {0.000001, "##.000", ".000"},
        {0.0005, "##.000", ".001"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, Format(c.value, c.mask)) << c.value << " under " << c.mask;
}

TEST(TextConvFormat, EmptyMaskAndNonFiniteValues) {
    EXPECT_EQ(".5", Format(0.5, ""));
    EXPECT_EQ("", Format(std::nan(""), "##.00"));
    EXPECT_EQ("", Format(INFINITY, "##.00"));
}

// Here halves go to the even neighbour, unlike Format: 2.5 gives 2, where Format under "####0"
// gives "3".
TEST(TextConvRounding, WholeNumbersHalfToEven) {
    const struct {
        double value;
        long long expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, RoundHalfEven(c.value)) << c.value;
    // CInt saturates at the ends of the 16-bit range instead of wrapping, and turns NaN into 0.
    EXPECT_EQ(32767, CInt(1e9));
    EXPECT_EQ(-32768, CInt(-1e9));
    EXPECT_EQ(0, CInt(std::nan("")));
    EXPECT_EQ(-3.0, IntFloor(-2.5));
    EXPECT_EQ(2.0, IntFloor(2.9));
    EXPECT_EQ(-2.0, Fix(-2.9));
}

TEST(TextConvStrings, TrimAndSubstrings) {
    EXPECT_EQ("a b", Trim("  a b  "));
    EXPECT_EQ("a ", LTrim("  a "));
    EXPECT_EQ("  a", RTrim("  a  "));
    EXPECT_EQ("", Trim("    "));
    EXPECT_EQ("\ta", Trim("\ta "));  // only blanks are trimmed
    EXPECT_EQ("ab", Left("abc", 2));
    EXPECT_EQ("", Left("abc", -1));
    EXPECT_EQ("abc", Left("abc", 10));
    EXPECT_EQ("bc", Right("abc", 2));
    EXPECT_EQ("bc", Mid("abc", 2));
    EXPECT_EQ("b", Mid("abc", 2, 1));
    EXPECT_EQ("", Mid("abc", 5, 1));
    // Positions count from 1, and 0 means not found. A start position moves where the search
    // begins, not how the result is counted: the c found from 4 on is still at 6.
    EXPECT_EQ(3, InStr("abcabc", "c"));
    EXPECT_EQ(6, InStr("abcabc", "c", 4));
    EXPECT_EQ(0, InStr("abc", "d"));
    EXPECT_EQ(0, InStr("abc", "a", 9));
    EXPECT_TRUE(EqualsNoCase("KZRDAT", "kzrdat"));
    EXPECT_FALSE(EqualsNoCase("KZRDAT", "kzrda"));
    EXPECT_EQ("HEAD", UCase("Head"));
}

// mm means minutes after an hour and the month elsewhere; nn is minutes outright. An am/pm mark in
// the mask selects the 12-hour clock and sets the letter case of the result: 0:30 is "12:30 am"
// with it and "00:30" without.
TEST(TextConvDates, DateAndTimeMasks) {
    const DateTime morning{2002, 7, 4, 9, 5, 7};
    const DateTime noon{2026, 12, 17, 12, 0, 0};
    const DateTime midnight{1999, 1, 31, 0, 30, 0};
    const struct {
        DateTime when;
        const char* mask;
        const char* expected;
    } cases[] = {
        {morning, "mm/dd/yyyy", "07/04/2002"},
        {morning, "mm/dd/yy", "07/04/02"},
        {morning, "m/d/yy", "7/4/02"},
        {morning, "h:mm am/pm", "9:05 am"},
        {morning, "hh:mm am/pm", "09:05 am"},
        {morning, "h:mm:ss am/pm", "9:05:07 am"},
        {morning, "m/d/yy h:mm am/pm", "7/4/02 9:05 am"},
        {morning, "m/d/yyyy  h:mm am/pm", "7/4/2002  9:05 am"},
        {morning, "mm-dd-yy  hh:mm am/pm", "07-04-02  09:05 am"},
        {morning, "mm/dd/yy   hh:mm am/pm", "07/04/02   09:05 am"},
        {morning, "mm-dd-yyyy", "07-04-2002"},
        {noon, "h:mm am/pm", "12:00 pm"},
        {noon, "h:mm AM/PM", "12:00 PM"},
        {midnight, "h:mm am/pm", "12:30 am"},
        {midnight, "hh:nn", "00:30"},
        {morning, "DD", "04"},
        {morning, "dddd, mmmm d", "Thursday, July 4"},
        {morning, "mmm", "Jul"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, FormatDate(c.when, c.mask)) << c.mask;
}

TEST(TextConvDates, WeekdayAndSecondsOfDay) {
    EXPECT_EQ(5, Weekday(DateTime{2002, 7, 4}));    // Thursday
    EXPECT_EQ(1, Weekday(DateTime{2026, 12, 20}));  // Sunday
    EXPECT_EQ(7, Weekday(DateTime{2000, 1, 1}));    // Saturday
    EXPECT_DOUBLE_EQ(9 * 3600 + 5 * 60 + 7, SecondsOfDay(DateTime{2002, 7, 4, 9, 5, 7}));
}

}  // namespace
}  // namespace corvanta
