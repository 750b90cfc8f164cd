// Valve spring values and the minimum port cross-section derived on the head details screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "specs/spring_calcs.h"

namespace corvanta {
namespace {

DetailsForm FormWith(std::initializer_list<std::pair<int, const char*>> fields) {
    DetailsForm form;
    for (const auto& [spec, text] : fields) form.field[spec] = text;
    return form;
}

TEST(SpringCalcs, SeatedLoadAndHeightsGiveTheRateAndTheLoadAtMaximumLift) {
    DetailsForm form = FormWith({{9, "120"}, {10, "1.9"}, {12, "2.3"}});
    DerivationResult r = RecalcSpringSpecs(form, SpringChange::Spring, 9, true);
    EXPECT_EQ(form.field[13], "300");
    EXPECT_TRUE(r.spring_tip);
    EXPECT_EQ(r.written, std::vector<int>{13});

    form.field[15] = ".6";
    RecalcSpringSpecs(form, SpringChange::Lift, 15, true);
    EXPECT_EQ(form.field[16], "300");
    EXPECT_EQ(form.field[15], ".6");

    // Typing the load at maximum lift gives the lift, then the load from the rounded lift.
    form.field[16] = "360";
    RecalcSpringSpecs(form, SpringChange::Lift, 16, true);
    EXPECT_EQ(form.field[15], ".800");
    EXPECT_EQ(form.field[16], "360");

    // A new rate re-derives the seated load.
    form.field[13] = "250";
    RecalcSpringSpecs(form, SpringChange::Spring, 13, true);
    EXPECT_EQ(form.field[9], "100");
    EXPECT_EQ(form.field[16], "300");
}

TEST(SpringCalcs, CoilBindMarkWhenTheLiftExceedsTheClearance) {
    struct Case {
        const char* lift;
        const char* load;
    } cases[] = {{".75", kCoilBindMark}, {".65", "315"}, {".69", "327"}};
    for (const Case& c : cases) {
        // At activation: the rate from the heights, the load from the lift, then the coil-bind check.
        DetailsForm form = FormWith({{9, "120"}, {10, "1.9"}, {11, "1.2"}, {12, "2.3"}, {15, c.lift}});
        RecalcSpringSpecs(form, SpringChange::Spring, 0, true);
        EXPECT_EQ(form.field[13], "300") << c.lift;
        EXPECT_EQ(form.field[16], c.load) << c.lift;
        // Typed lift on the exhaust side: the same check there.
        DetailsForm ex = FormWith({{39, "120"}, {40, "1.9"}, {41, "1.2"}, {43, "300"}, {45, c.lift}});
        RecalcSpringSpecs(ex, SpringChange::Lift, 45, true);
        EXPECT_EQ(ex.field[46], c.load) << c.lift;
    }
    // The mark is left alone by the lift derivation from the load.
    DetailsForm marked = FormWith({{9, "120"}, {10, "1.9"}, {11, "1.2"}, {13, "300"}, {15, ".75"}, {16, "999999"}});
    RecalcSpringSpecs(marked, SpringChange::Lift, 16, true);
    EXPECT_EQ(marked.field[15], ".75");
    EXPECT_EQ(marked.field[16], kCoilBindMark);
}

TEST(SpringCalcs, EqualHeightsLeaveTheRateEmptyAndZeroRateGivesZeroLift) {
    DetailsForm form = FormWith({{9, "120"}, {10, "1.9"}, {12, "1.9"}, {15, ".5"}});
    RecalcSpringSpecs(form, SpringChange::Spring, 12, true);
    EXPECT_EQ(form.field[13], "");
    EXPECT_EQ(form.field[16], "");

    DetailsForm zero = FormWith({{9, "120"}, {13, "0"}, {16, "200"}});
    RecalcSpringSpecs(zero, SpringChange::Lift, 16, true);
    EXPECT_EQ(zero.field[15], ".000");
}

TEST(SpringCalcs, AChangeOnOneSideCompletesTheOtherAndSwitchedOffChangesNothing) {
    DetailsForm form = FormWith({{9, "120"}, {10, "1.9"}, {12, "2.3"}, {39, "100"}, {40, "1.8"}, {42, "2.3"}});
    DetailsForm before = form;
    DerivationResult off = RecalcSpringSpecs(form, SpringChange::Spring, 9, false);
    EXPECT_EQ(form.field, before.field);
    EXPECT_TRUE(off.written.empty());
    EXPECT_FALSE(off.spring_tip);

    RecalcSpringSpecs(form, SpringChange::Spring, 9, true);
    EXPECT_EQ(form.field[13], "300");
    EXPECT_EQ(form.field[43], "200");
}

// The cross-section search as it has always run: a walk up from the round port's half diameter
// in steps of .002, kept for comparing where the walk finds its root.
double WalkedShortSide(double area, double q) {
    double s = std::sqrt(area / 3.1416), best_error = 1000, best = 0;
    for (int trial = 0; trial < 20001; ++trial) {
        const double e = std::fabs(area - (s * (q * s - s) + 0.7854 * s * s));
        if (e < best_error) {
            best_error = e;
            best = s;
        } else if (e > best_error + 0.3) {
            return best;
        }
        s += 0.002;
    }
    return 0;
}

TEST(SpringCalcs, OvalShortSideMatchesTheWalkWhereItWorksAndFindsTheRootWhereItDoesNot) {
    for (double area : {0.05, 0.5, 1.0, 1.79, 2.4, 3.3, 7.0, 12.5}) {
        for (double q : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 3.3}) {
            EXPECT_NEAR(OvalShortSide(area, q), WalkedShortSide(area, q), 1e-9) << area << " " << q;
        }
    }
    // Tall ports (the walk starts above the root) and large areas in mm² (the walk runs out).
    for (double area : {0.5, 1.79, 400.0, 1200.0, 250000.0, 4.0e6}) {
        for (double q : {1.0, 2.0, 3.5, 4.0}) {
            const double s = OvalShortSide(area, q);
            ASSERT_GT(s, 0) << area << " " << q;
            const double a = s * (q * s - s) + 0.7854 * s * s;
            const double slope = 2 * s * (q - 1 + 0.7854);  // area per unit of side
            EXPECT_LE(std::fabs(a - area), slope * 0.002) << area << " " << q;
        }
    }
    EXPECT_EQ(OvalShortSide(0, 2), 0);
}

struct CrossCase {
    const char* name;
    bool metric;
    bool rect;
    bool area_from_sides;
    const char* h;
    const char* w;
    const char* a;
    const char* caption;
    const char* h_out;
    const char* w_out;
    const char* a_out;
};

TEST(SpringCalcs, CrossSectionAreaAndSidesByPortShape) {
    const CrossCase cases[] = {
        {"oval area", false, false, true, "1.000", "2.000", "", "(oval)", "1.000", "2.000", "1.79"},
        {"oval sides", false, false, false, "1.000", "2.000", "1.79", "(oval)", "1.001", "2.002", "1.79"},
        {"oval tall", false, false, false, "2.000", "1.000", "1.79", "(oval)", "2.002", "1.001", "1.79"},
        {"round sides", false, false, false, "1.5", "1.5", "1.79", "(round)", "1.510", "1.510", "1.79"},
        {"within 1 %", false, false, true, "1.5", "1.51", "", "(round)", "1.5", "1.5", "1.77"},
        {"rect area", true, true, true, "30", "40", "", "(rect.)", "30", "40", "12.0"},
        {"rect sides", true, true, false, "30", "40", "12", "(rect.)", "30.0", "40.0", "12"},
        {"empty round", false, false, false, "", "", "", "(round)", ".000", ".000", ""},
        {"empty rect", true, true, false, "", "", "", "(rect.)", ".0", ".0", ""},
        {"height only", false, false, true, "1.2", "", "", "(oval)", "1.2", "", ".00"},
        // A tall oval and a large metric oval: the sides' area comes back to the typed one.
        {"tall oval", false, false, false, "4.000", "1.000", "3.79", "(oval)", "4.001", "1.000", "3.79"},
        {"large metric", true, false, false, "20", "40", "3000", "(oval)", "409.9", "819.8", "3000"},
        {"negative", false, false, false, "1.000", "2.000", "-1", "(oval)", "1.000", "2.000", "-1"},
    };
    for (const CrossCase& c : cases) {
        DetailsForm form = FormWith({{kCrossHeight, c.h}, {kCrossWidth, c.w}, {kCrossArea, c.a}});
        form.metric = c.metric;
        form.rectangular_port = c.rect;
        CalcMinCrossSection(form, c.area_from_sides);
        EXPECT_EQ(form.cross_section_caption, std::string("Minimum Intake Cross Section ") + c.caption) << c.name;
        EXPECT_EQ(form.field[kCrossHeight], c.h_out) << c.name;
        EXPECT_EQ(form.field[kCrossWidth], c.w_out) << c.name;
        EXPECT_EQ(form.field[kCrossArea], c.a_out) << c.name;
    }
}

}  // namespace
}  // namespace corvanta
