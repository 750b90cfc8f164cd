// Valve lift from cam specs: the lobe shape, the curve and seat-rating modes against the worked
// examples and the independent reference implementation, the lifter table, and every failing
// input ending in an error rather than a NaN or an endless loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/engine_reference.h"
#include "engine/valve_lift.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

LiftSpecs Specs(double lobe, double duration, double centerline, double rocker, double lash, int code) {
    LiftSpecs s;
    s.LobeLift = lobe;
    s.Duration = duration;
    s.Centerline = centerline;
    s.RockerRatio = rocker;
    s.Lash = lash;
    s.ValveTrainCode = static_cast<int16_t>(code);
    return s;
}

TEST(LiftShape, SeatZeroAndNose) {
    EXPECT_NEAR(LiftShape(-0.333), 0.00097, 5e-6);
    EXPECT_NEAR(LiftShape(0), 0.17711, 5e-6);
    EXPECT_NEAR(LiftShape(1), 0.99140, 5e-6);
}

TEST(SynthesizeValveLift, HydraulicFlatTappetExample) {
    LiftCurve curve;
    curve.fill(-1);
    const auto r = SynthesizeValveLift(Specs(0.33, 224, 106, 1.5, 0.006, 0), curve);
    ASSERT_TRUE(r.ok()) << r.error().text;
    EXPECT_EQ(r.value().Span, 302);
    EXPECT_EQ(r.value().GridOffset, 1);
    EXPECT_EQ(r.value().Samples, 76);
    const double peak = *std::max_element(curve.begin() + 1, curve.begin() + 77);
    EXPECT_NEAR(peak, 0.4894, 5e-5);
    EXPECT_DOUBLE_EQ(curve[77], 0.0015);
    // Index 0 and the points after the closing point are left alone; every sample is at least .0001.
    EXPECT_EQ(curve[0], -1);
    EXPECT_EQ(curve[78], -1);
    for (int i = 1; i <= 76; ++i) EXPECT_GE(curve[static_cast<size_t>(i)], 0.0001);
    // Curve mode changes neither the duration nor the events.
    EXPECT_EQ(r.value().Duration, 224);
}

TEST(SynthesizeValveLift, SeatRatedSpanOfWholeDurations) {
    struct Case {
        int duration, span;
    } cases[] = {{270, 270}, {167, 166}, {174, 173}, {188, 187}, {190, 189}, {211, 210}, {224, 224}};
    for (const Case& c : cases) {
        LiftSpecs s = Specs(0.33, c.duration, 106, 1.5, 0.006, 0);
        s.SeatRated = 1;
        LiftCurve curve{};
        const auto r = SynthesizeValveLift(s, curve);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value().Span, c.span) << c.duration;
    }
}

TEST(SynthesizeValveLift, SeatRatedEventsMoveToTheFiftyThou) {
    LiftSpecs s = Specs(0.33, 270, 106, 1.5, 0.006, 0);
    s.SeatRated = 1;
    s.OpenEvent = 30;
    s.CloseEvent = 60;
    LiftCurve curve{};
    const auto r = SynthesizeValveLift(s, curve);
    ASSERT_TRUE(r.ok());
    // The .050 duration is shorter than the seat duration, and both events lose half the difference.
    EXPECT_GT(r.value().Duration, 150);
    EXPECT_LT(r.value().Duration, 270);
    const double half = 0.5 * (270 - r.value().Duration);
    EXPECT_EQ(r.value().OpenEvent, static_cast<int>(std::nearbyint(30 - half)));
    EXPECT_EQ(r.value().CloseEvent, static_cast<int>(std::nearbyint(60 - half)));
}

TEST(SynthesizeValveLift, LobeNeverReachingFiftyThouHasNoCrossings) {
    // Lobe .02 with a 250 degree seat duration: V50 is never reached, so neither crossing is found
    // and both events lose half the span.
    LiftSpecs s = Specs(0.02, 250, 106, 1.5, 0.006, 0);
    s.SeatRated = 1;
    s.OpenEvent = 30;
    s.CloseEvent = 40;
    LiftCurve curve{};
    const auto r = SynthesizeValveLift(s, curve);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().Duration, 0);
    EXPECT_EQ(r.value().Span, 250);
    EXPECT_EQ(r.value().OpenEvent, 30 - 125);
    EXPECT_EQ(r.value().CloseEvent, 40 - 125);
}

TEST(SynthesizeValveLift, FlankCoefficientOfCodeOneStepsDown) {
    // Code 1 just above E = .15: a = .02 + .25 (E - .175), below .02; the flank bends the other way
    // than just below the threshold, so the two curves differ though E barely moves.
    EXPECT_DOUBLE_EQ(FlankCoefficient(1, 0.15), 0.02);
    EXPECT_LT(FlankCoefficient(1, 0.151), 0.02);
    EXPECT_NEAR(FlankCoefficient(1, 0.151), 0.02 + 0.25 * (0.151 - 0.175), 1e-15);
    EXPECT_LT(FlankCoefficient(3, 0.201), 0);  // code 3 turns slightly negative
    EXPECT_EQ(FlankCoefficient(2, 0.3), FlankCoefficient(4, 0.3));
    EXPECT_EQ(FlankCoefficient(-1, 0.5), -0.02 + 0.3 * (0.5 - 0.32));
    EXPECT_EQ(FlankCoefficient(9, 0.5), FlankCoefficient(-1, 0.5));
    EXPECT_EQ(FlankCoefficient(0, 2.0), 0.12);  // never above .12
}

TEST(SynthesizeValveLift, MatchesTheReferenceImplementation) {
    const testing::EngineReference ref = testing::LoadEngineReference();
    ASSERT_FALSE(ref.synth.empty());
    for (const auto& c : ref.synth) {
        LiftSpecs s = Specs(c.lobe, c.duration, c.centerline, c.rocker, c.lash, c.code);
        s.SeatRated = static_cast<int16_t>(c.seat);
        s.OpenEvent = static_cast<int16_t>(c.open);
        s.CloseEvent = static_cast<int16_t>(c.close);
        LiftCurve curve{};
        const auto r = SynthesizeValveLift(s, curve);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.value().Span, c.span) << c.name;
        EXPECT_EQ(r.value().GridOffset, c.offset) << c.name;
        ASSERT_EQ(r.value().Samples, c.samples) << c.name;
        EXPECT_TRUE(testing::Near7(r.value().Duration, c.out_duration)) << c.name;
        EXPECT_EQ(r.value().OpenEvent, c.out_open) << c.name;
        EXPECT_EQ(r.value().CloseEvent, c.out_close) << c.name;
        for (size_t i = 0; i < c.curve.size(); ++i)
            EXPECT_TRUE(testing::Near7(curve[i + 1], c.curve[i])) << c.name << " point " << i + 1;
    }
}

TEST(SynthesizeValveLift, LobeOverHalfInchEntersTheRegressionAsHalf) {
    // The reference cases hold a .62 lobe; here: only the regression sees .5, so two lobes above .5
    // differ in their span only through the effective lift, never through the regression.
    const testing::EngineReference ref = testing::LoadEngineReference();
    const auto it = std::find_if(ref.synth.begin(), ref.synth.end(),
                                 [](const testing::SynthReference& c) { return c.lobe > 0.5; });
    ASSERT_NE(it, ref.synth.end());
    LiftCurve curve{};
    const auto r = SynthesizeValveLift(Specs(it->lobe, it->duration, it->centerline, it->rocker, it->lash, it->code),
                                       curve);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().Span, it->span);
    // The peak uses the full lobe: about 1.0013 x (lobe x rocker - lash).
    const double peak = *std::max_element(curve.begin() + 1, curve.begin() + 1 + r.value().Samples);
    EXPECT_NEAR(peak, 1.0013 * (it->lobe * it->rocker - it->lash), 0.003);
}

TEST(SynthesizeValveLift, FailuresAreErrorsNotNaN) {
    struct Case {
        const char* what;
        LiftSpecs specs;
        int seat;
        const char* text;
    } cases[] = {
        {"zero rocker ratio", Specs(0.33, 224, 106, 0, 0.006, 0), 0, kDivisionByZero},
        {"zero lobe lift", Specs(0, 224, 106, 1.5, 0.006, 0), 0, kDivisionByZero},
        {"zero duration", Specs(0.33, 0, 106, 1.5, 0.006, 0), 0, kDivisionByZero},
        {"cam lash of .050", Specs(0.33, 224, 106, 1.0, 0.05, 0), 0, kDivisionByZero},
        {"no effective lift", Specs(0.004, 224, 106, 1.5, 0.006, 0), 0, kDivisionByZero},
        {"effective lift near .05 never settles", Specs(0.049, 224, 106, 1.0, 0.0, 0), 0, kNoLift050},
        {"negative effective lift", Specs(0.003, 224, 106, 1.5, 0.006, 0), 0, kInvalidArgument},
        {"seat mode zero duration", Specs(0.33, 0, 106, 1.5, 0.006, 0), 1, kDivisionByZero},
    };
    for (Case& c : cases) {
        c.specs.SeatRated = static_cast<int16_t>(c.seat);
        LiftCurve curve{};
        const auto r = SynthesizeValveLift(c.specs, curve);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().text, c.text) << c.what;
        EXPECT_GT(r.error().step, 0) << c.what;
        for (double v : curve) EXPECT_FALSE(std::isnan(v)) << c.what;
    }
}

TEST(SynthesizeValveLift, CurveLongerThanTheTableIsAnError) {
    // A seat duration of 2000 degrees would need 500 points of 4 degrees.
    LiftSpecs s = Specs(0.33, 2000, 106, 1.5, 0.006, 0);
    s.SeatRated = 1;
    LiftCurve curve{};
    const auto r = SynthesizeValveLift(s, curve);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, kOutOfRange);
}

TEST(GetLifterLash, HydraulicCodesForceTheLash) {
    struct Case {
        const char* spec;
        int code, kind, hydraulic;
        double lash;
    } cases[] = {
        {"-1", -1, -1, 1, 0.006}, {"", 0, 0, 1, 0.006},   {"3", 3, 3, 1, 0.006},
        {"4", 4, 0, 0, 0.02},     {"7", 7, 3, 0, 0.02},   {"2.5", 2, 2, 1, 0.006},
    };
    TestTables test;
    InitSpecMenuTables(test);
    for (const Case& c : cases) {
        test.Spec(kSecEngine, 13) = c.spec;
        double int_lash = 0.02, exh_lash = 0.02;
        const LifterInfo info = GetLifterLash(test, int_lash, exh_lash);
        EXPECT_EQ(info.ValveTrainCode, c.code) << c.spec;
        EXPECT_EQ(info.LifterKind, c.kind) << c.spec;
        EXPECT_EQ(info.HydraulicLifters, c.hydraulic) << c.spec;
        EXPECT_EQ(int_lash, c.lash) << c.spec;
        EXPECT_EQ(exh_lash, c.lash) << c.spec;
    }
}

}  // namespace
}  // namespace corvanta
