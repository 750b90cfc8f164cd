// The typed rows of the calculation dialog: the plain form of an entry, the limits named in the
// warning, the weather-station row whose range follows its entry, and the menus taking entries as
// typed.
#include <gtest/gtest.h>

#include "calcmenu/calc_entry.h"

namespace corvanta {
namespace {

struct PlainCase {
    const char* typed;
    const char* plain;
};

TEST(CalcEntry, PlainForm) {
    const PlainCase cases[] = {
        {"0.50", ".5"},  {"-0.5", "-.5"},   {"abc", "0"},           {"  12 ", "12"},   {"1 2.5", "12.5"},
        {"3.000", "3"},  {"1e3", "1000"},   {"12abc", "12"},        {".", "0"},        {"-12.250", "-12.25"},
        {"0.000001", "1E-06"}, {"123456789012345678", "1.23456789012346E+17"},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(CalcEntryPlainForm(c.typed), c.plain) << c.typed;
}

TEST(CalcEntry, LimitTexts) {
    EXPECT_EQ(CalcLimitText(12, false), " 12");
    EXPECT_EQ(CalcLimitText(-1, false), "-1");
    EXPECT_EQ(CalcLimitText(.5, true), " .5");
    EXPECT_EQ(CalcLimitText(-.5, false), "-.5");
    // The whole-number marker is named as the whole number, only for a maximum.
    EXPECT_EQ(CalcLimitText(18.001, true), " 18");
    EXPECT_EQ(CalcLimitText(18.001, false), " 18.001");
    EXPECT_EQ(CalcLimitText(10000.001, true), " 10000");
}

TEST(CalcEntry, HoldsNoNumber) {
    for (const char* t : {"abc", "", " ", ".", "-", "+.", "e5", "x1", "\xE9"}) EXPECT_TRUE(HoldsNoNumber(t)) << t;
    for (const char* t : {"0", " 1", "-2", "+.5", ".5x", "1 2", "&H1F", "- 3"}) EXPECT_FALSE(HoldsNoNumber(t)) << t;
}

TEST(CalcEntry, ANoNumberWarningNamesTheTextAsTyped) {
    CalcEntryCheck r = CheckCalcEntry(1, 3, "  abc ", "Intake", 0, 100);
    EXPECT_EQ(r.warning, "Intake = abc.  Value must be between  0 and  100 .");
    r = CheckCalcEntry(2, 4, std::string(40, 'q'), "Exhaust", 0, 100);
    EXPECT_EQ(r.warning, "Exhaust = " + std::string(30, 'q') + "....  Value must be between  0 and  100 .");
}

TEST(CalcEntry, WarningText) {
    EXPECT_EQ(CalcRangeWarning("Dome CCs", "45", 12, 18.001),
              "Dome CCs = 45.  Value must be between  12 and  18 .");
    EXPECT_EQ(CalcRangeWarning("Deck", "-.5", -.25, .25), "Deck = -.5.  Value must be between -.25 and  .25 .");
}

struct CheckCase {
    int type;
    int row;
    const char* typed;
    double min;
    double max;
    bool checked;
    bool refused;
    const char* text;
};

TEST(CalcEntry, CheckOfALeftEntry) {
    const CheckCase cases[] = {
        {6, 1, "0.50", 0, 1, true, false, ".5"},
        {6, 1, "abc", 0, 1, true, false, "0"},        // a range that holds 0 takes the 0
        {6, 1, "abc", 1, 5, true, true, "0"},
        {6, 1, "18", 12, 18.001, true, false, "18"},   // a limit itself is accepted
        {6, 1, "18.0005", 12, 18.001, true, false, "18.0005"},
        {6, 1, "18.002", 12, 18.001, true, true, "18.002"},
        {6, 1, "12", 12, 18, true, false, "12"},
        {6, 1, "11.99", 12, 18, true, true, "11.99"},
        // Entries of these menus are never rewritten nor refused.
        {16, 1, "Fred 0.50", 0, 0, false, false, "Fred 0.50"},
        {17, 2, "x", 0, 0, false, false, "x"},
        {18, 1, "0.50", 0, 0, false, false, "0.50"},
        {19, 1, "0.50", 0, 0, false, false, "0.50"},
        {23, 3, "0.50", 0, 0, false, false, "0.50"},
        {24, 4, "0.50", 0, 0, false, false, "0.50"},
        {24, 5, "0.50", 0, 1, true, false, ".5"},
        {24, 5, "2", 0, 1, true, true, "2"},
        // The pressure rows of the graph (1) and report (2) options refuse text holding no number
        // (the box gets its old text back); a number followed by text is the number.
        {1, 3, "abc", 0, 100, true, true, "abc"},
        {1, 4, " . ", 0, 100, true, true, " . "},
        {2, 3, "x25", 0, 100, true, true, "x25"},
        {2, 4, "-abc", 0, 100, true, true, "-abc"},
        {2, 3, "25x", 0, 100, true, false, "25"},
        {2, 3, " - .5", 0, 100, true, true, "-.5"},
        {1, 3, "&H10", 0, 100, true, false, "16"},
        {1, 5, "abc", 0, 100, true, false, "0"},  // not a pressure row
        {3, 3, "abc", 0, 100, true, false, "0"},
    };
    for (const CheckCase& c : cases) {
        const CalcEntryCheck r = CheckCalcEntry(c.type, c.row, c.typed, "Row", c.min, c.max);
        EXPECT_EQ(r.checked, c.checked) << c.type << " " << c.typed;
        EXPECT_EQ(r.refused, c.refused) << c.type << " " << c.typed;
        EXPECT_EQ(r.text, c.text) << c.type << " " << c.typed;
    }
}

TEST(CalcEntry, RefusedEntryNamesItsLimits) {
    const CalcEntryCheck r = CheckCalcEntry(6, 2, "0.75", "Gasket", 0, .5);
    ASSERT_TRUE(r.refused);
    EXPECT_EQ(r.warning, "Gasket = .75.  Value must be between  0 and  .5 .");
}

struct WeatherCase {
    const char* typed;
    bool refused;
    double min;
    double max;
};

TEST(CalcEntry, WeatherStationRowOneTakesItsRangeFromTheEntry) {
    const WeatherCase cases[] = {
        {"11", true, 12, 18}, {"15", false, 12, 18}, {"10", true, -1, 1}, {"0.5", false, -1, 1}, {"-1", false, -1, 1},
    };
    for (const WeatherCase& c : cases) {
        const CalcEntryCheck r = CheckCalcEntry(31, 1, c.typed, "Barometer", 0, 100);
        EXPECT_EQ(r.refused, c.refused) << c.typed;
        EXPECT_DOUBLE_EQ(r.row_min, c.min) << c.typed;
        EXPECT_DOUBLE_EQ(r.row_max, c.max) << c.typed;
    }
    EXPECT_EQ(CheckCalcEntry(31, 1, "11", "Barometer", 0, 0).warning,
              "Barometer = 11.  Value must be between  12 and  18 .");
    // Other rows of that menu keep their own limits.
    const CalcEntryCheck other = CheckCalcEntry(31, 2, "11", "Temp", 0, 100);
    EXPECT_FALSE(other.refused);
    EXPECT_DOUBLE_EQ(other.row_max, 100);
}

}  // namespace
}  // namespace corvanta
