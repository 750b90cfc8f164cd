// Round axis scales and the label formats.
#include <gtest/gtest.h>

#include "graph/axes.h"

namespace corvanta {
namespace {

// Feeds data ranges to NiceAxisScale and compares the resulting ends, divisions and step with
// worked rows, then checks the label format chosen for a given span. The function takes the high
// and low by reference and can change them, so the loops pass copies and keep the row intact for
// the messages. Crank-degree axes follow separate rules, selected by the flags.
struct ScaleCase {
    double H, L;
    double min, max;
    int divisions;
    double step;  // (max - min) / divisions for an axis on one side of zero; larger side / divisions across it
};

TEST(NiceAxisScale, GeneralAxesGetRoundEndsAndDivisions) {
    const ScaleCase cases[] = {
        {0.6, 0, 0, 0.6, 6, 0.1},     {250, 0, 0, 250, 10, 25},       {237, 12, 0, 250, 10, 25},
        {12, 0, 0, 12, 6, 2},         {10, 0, 0, 10, 8, 1.25},        {1, 0, 0, 1, 8, 0.125},
        {45.3, 3.2, 0, 48, 12, 4},    {100, -10, -25, 100, 8, 12.5},  {20, -100, -100, 25, 8, 12.5},
        {80, -100, -100, 75, 4, 25},
    };
    for (const ScaleCase& c : cases) {
        double H = c.H, L = c.L;
        const AxisScale a = NiceAxisScale(H, L, false, false, false);
        EXPECT_NEAR(a.min, c.min, 1e-9) << c.H << ", " << c.L;
        EXPECT_NEAR(a.max, c.max, 1e-9) << c.H << ", " << c.L;
        EXPECT_EQ(a.divisions, c.divisions) << c.H << ", " << c.L;
        // For 100 and -10 the axis runs from -25 to 100 in 8 divisions: the step is 100 / 8 =
        // 12.5, not 125 / 8.
        const double larger = a.max > 0 && a.min < 0 ? std::max(a.max, -a.min) : a.max - a.min;
        EXPECT_NEAR(larger / a.divisions, c.step, 1e-9) << c.H << ", " << c.L;
    }
}

TEST(NiceAxisScale, AxisAcrossZeroSetsTheSmallerSideToZero) {
    double H = 80, L = -100;
    NiceAxisScale(H, L, false, false, false);
    EXPECT_EQ(H, 0);
    EXPECT_EQ(L, -100);
    // Now the low side is the smaller one, 10 against 100, and the first flag asks for an X axis:
    // the same rule clears L instead of H.
    H = 100, L = -10;
    NiceAxisScale(H, L, true, false, false);
    EXPECT_EQ(L, 0);
}

TEST(NiceAxisScale, CrankDegreesStepInNinetiesWithTdcBdcLabels) {
    double H = 720, L = 0;
    AxisScale a = NiceAxisScale(H, L, true, true, true);
    EXPECT_EQ(a.min, 0);
    // A high of exactly 720 gets one more step of 90, so 9 divisions end at 810, while 700 below
    // stops at 720.
    EXPECT_EQ(a.max, 810);
    EXPECT_EQ(a.divisions, 9);
    // Nine divisions need ten labels; 180 and 540 become BDC, 360 and 720 become TDC, and 0 stays
    // a number.
    EXPECT_EQ(a.labels, (std::vector<std::string>{"0", "90", "BDC", "270", "TDC", "450", "BDC", "630", "TDC", "810"}));

    const ScaleCase cases[] = {{700, 20, 0, 720, 8, 90}, {60, 0, 0, 70, 7, 10}, {10, 0, 0, 15, 6, 2.5}};
    for (const ScaleCase& c : cases) {
        double h = c.H, l = c.L;
        // With the last flag off the degree steps remain but no labels are made.
        a = NiceAxisScale(h, l, true, true, false);
        EXPECT_EQ(a.min, c.min) << c.H;
        EXPECT_EQ(a.max, c.max) << c.H;
        EXPECT_EQ(a.divisions, c.divisions) << c.H;
        EXPECT_TRUE(a.labels.empty());
    }
    // The Y axis of a crank graph takes the general rule.
    H = 720, L = 0;
    EXPECT_EQ(NiceAxisScale(H, L, false, true, true).max, 720);
}

TEST(AxisLabelFormat, BySpan) {
    EXPECT_EQ(YLabelFormat(0.005), ".00000");
    EXPECT_EQ(YLabelFormat(4.9), "#.000");
    EXPECT_EQ(YLabelFormat(19), "##.00");
    EXPECT_EQ(YLabelFormat(250), "#####.0");
    EXPECT_EQ(YLabelFormat(1001), "####0");
    // X labels drop decimals at smaller spans than Y labels: a span of 2 gives two decimals here,
    // while 4.9 still gives three on Y.
    EXPECT_EQ(XLabelFormat(0.6), "#.000");
    EXPECT_EQ(XLabelFormat(2), "##.00");
    EXPECT_EQ(XLabelFormat(101), "####0");
}

}  // namespace
}  // namespace corvanta
