// The crank-angle flow pass: where each side is sampled and where the pass ends, the .003 in
// crossings, the flow lookup's brackets, the overlap sums, the graph curves and names, and every
// divisor at zero (and every overrun) as an error.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/crank_pass.h"
#include "engine/engine_reference.h"
#include "engine/valve_lift.h"

namespace corvanta {
namespace {

// A complete engine is set up once in Pass, and each test changes just the inputs it is about
// before CrankAnglePass walks the crank in steps of 4 degrees. Results come back by value, while
// graph points and channel names are left in the Pass for the test to look at. Curves are mostly
// flat, so that areas, crossings and overlap can be worked out by hand. LookupFlow and
// ReadCrankChannels are tested directly, and the last pass test compares complete results with
// stored reference values. Pi is rounded to 3.1416 here, which the piston checks allow for in
// their tolerances.
constexpr double kPiC = 3.1416;

// Describes one valve. The net area is the circle less the stem, with .7854 as a quarter of pi:
// for 2.02 it is .7854 x (4.0804 - .1176), about 3.11.
PortGeometry Valve(double dia) {
    PortGeometry g;
    g.Valves = 1;
    g.Diameter = dia;
    g.Stem = 0.343;
    g.ValveCircLength = kPiC * dia;
    g.NetValveArea = 0.7854 * (dia * dia - g.Stem * g.Stem);
    return g;
}

FlowTable Table() { return {{0, 0}, {0.1, 60}, {0.2, 110}, {0.3, 150}, {0.5, 200}}; }

// A lift curve: points 1.. from the list, the rest 0.
LiftCurve Curve(const std::vector<double>& points) {
    // Index 0 stays 0 because the first point of a curve is at 1. The list has to be shorter than
    // the curve, as nothing here checks its length.
    LiftCurve c{};
    for (size_t i = 0; i < points.size(); ++i) c[i + 1] = points[i];
    return c;
}

// The end values default to .0015, which is .001 at the cam times the rocker ratio of 1.5. The
// count must be at least 1, since front and back need an element.
std::vector<double> Flat(int count, double lift, double first = 0.0015, double last = 0.0015) {
    std::vector<double> v(static_cast<size_t>(count), lift);
    v.front() = first;
    v.back() = last;
    return v;
}

// The inputs, curves and outputs of one run are kept together. A test that wants untouched inputs
// makes a new Pass, because changes and graph output stay in the object.
struct Pass {
    LiftCurve exh, intake;
    CrankPassInputs in;
    PlotTable plot;
    std::array<std::string, kChanNameCount> names;

    // Exhaust curve from 110 to 470 and intake curve from 340 to 720 (crank positions).
    Pass() {
        // 90 points cover the steps from 112 to 468. The exhaust opens at 110, which is 2 degrees
        // off the steps that the intake at 340 lies on.
        exh = Curve(Flat(90, 0.3));
        // From 340 to 720 is 380 degrees, 95 steps, so 96 points put one on each end.
        intake = Curve(Flat(96, 0.3));
        in.ExhOpenPos = 110;
        in.ExhSeatClose = 470;
        in.IntSeatOpen = 340;
        in.IntSeatClose = 720;
        in.IntMidPos = 530;
        in.ExhFlow = Table();
        in.IntFlow = Table();
        in.ExhGeo = Valve(1.6);
        in.IntGeo = Valve(2.02);
        in.DetailedValveArea = 0;
        in.ExhAreaFactor = 1 / (87.1 * std::sqrt(28.0 / 10));
        in.IntAreaFactor = in.ExhAreaFactor;
        in.ExhRockerRatio = 1.5;
        in.IntRockerRatio = 1.5;
        in.Piston.Stroke = 3.48;
        in.Piston.RodLength = 5.7;
        // The ratio is rod length over crank radius, and 1.74 is half the stroke of 3.48. A test
        // that changes the stroke or the rod must change this along with it.
        in.Piston.RodRatio = 5.7 / 1.74;
        in.Piston.PistonSpeedBase = 6000 * 6.2832 * 3.48 / 2 / 12;
        in.Piston.PistonAccelBase = 2 * 3.1416 * 3.1416 * 3.48 * 6000.0 * 6000 / 12 / 3600 / 32.2;
        in.Piston.GasVelFactor = 12.566 / 60;
        in.Piston.CylDisp = 43.7;
    }
    void Graph(std::vector<CrankChannel> channels) {
        in.GraphMode = true;
        in.Channels = std::move(channels);
    }
    EngineResult<CrankPassResults> Run() {
        // The curve pointers are set at each run and not in the constructor, so they point into
        // this very object even if the Pass was copied after it was built.
        in.ExhCurve = &exh;
        in.IntCurve = &intake;
        return CrankAnglePass(in, plot, names);
    }
    CrankPassResults Ok() {
        const auto r = Run();
        // A failed pass is reported with its text and step, and empty results are returned, so the
        // test goes on and shows its other mismatches too.
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text + " at " + std::to_string(r.error().step));
        return r.ok() ? r.value() : CrankPassResults{};
    }
    // The x values of a channel's curve.
    std::vector<double> Xs(int channel) const {
        std::vector<double> xs;
        // A channel owns two columns, x at 2 x channel and y right after it. The loop stops at the
        // first point not filled in, so a curve with a gap would look shorter.
        for (int p = 0; p < PlotTable::kPoints && plot.Has(p, 2 * channel); ++p) xs.push_back(plot.Get(p, 2 * channel));
        return xs;
    }
};

TEST(CrankAnglePass, WhereEachSideIsSampledAndThePassEnds) {
    Pass pass;
    pass.Graph({{2, "ExhLift"}, {5, "IntLift"}});
    const CrankPassResults r = pass.Ok();
    const std::vector<double> exh = pass.Xs(0);
    ASSERT_EQ(exh.size(), 90u);
    EXPECT_EQ(exh.front(), 112);
    EXPECT_EQ(exh.back(), 468);
    const std::vector<double> intake = pass.Xs(1);
    ASSERT_EQ(intake.size(), 96u);
    EXPECT_EQ(intake.front(), 340);
    EXPECT_EQ(intake.back(), 720);
    EXPECT_EQ(r.IntFirstPos, 340);
    EXPECT_EQ(r.LastPassPos, 720);  // 724 is past the intake curve's end
    // Two end samples of .0015 and 88 of .3, each 4 degrees wide, give 105.612. Divided by the
    // rocker ratio and by 2 that is the 35.20 shown in the channel name.
    EXPECT_NEAR(r.ExhLiftArea, 4 * (0.0015 * 2 + 0.3 * 88), 1e-9);
    EXPECT_EQ(pass.names[0], "ExhLift=35.20");  // lift area / rocker / 2
}

TEST(CrankAnglePass, EndsAfterTheTenthIntakeSampleOnceTheLiftIsGone) {
    Pass pass;
    std::vector<double> lifts = Flat(96, 0.3);
    // Index 12 is the thirteenth sample, at 388. The twelfth, at 340 + 4 x 11 = 384, is the last
    // with real lift and the last position of the pass.
    for (size_t i = 12; i < lifts.size(); ++i) lifts[i] = 0.00005;  // raised to .0001
    pass.intake = Curve(lifts);
    const CrankPassResults r = pass.Ok();
    EXPECT_EQ(r.LastPassPos, 340 + 4 * 11);
}

TEST(CrankAnglePass, PointZeroZeroThreeCrossings) {
    auto dur = [](std::vector<double> lifts) {
        Pass pass;
        pass.intake = Curve(lifts);
        return pass.Ok();
    };
    std::vector<double> base = Flat(96, 0.2);
    const CrankPassResults plain = dur(base);
    // This is the part of a step that lies above .003 on the ramp between .0015 and .2: 4 x .197 /
    // .1985, about 3.97 degrees. Both ends are alike, so the duration is twice this plus 93
    // complete steps, about 379.94.
    const double o = 4 * (0.2 - 0.003) / (0.2 - 0.0015);
    EXPECT_NEAR(plain.IntDur003, o + o + (96 - 2 - 1) * 4, 1e-9);
    EXPECT_NEAR(plain.IntCloseAngle, 720 + o - 540, 1e-9);  // one step after the crossing
    // A lift of exactly .003 neither opens nor closes: the crossings move to the next samples.
    std::vector<double> exact = base;
    // Both crossings now fall right on samples, so the duration is 4 + 0 + 92 x 4 = 372 and the
    // closing angle is 180 with nothing added.
    exact[1] = 0.003;
    exact[94] = 0.003;
    const CrankPassResults r = dur(exact);
    EXPECT_NEAR(r.IntDur003, 4 + 0 + (96 - 3 - 1) * 4, 1e-9);
    EXPECT_NEAR(r.IntCloseAngle, 720 - 540, 1e-9);
}

// The table holds .2 twice, with 80 and then 90. Lifts of .2, .25 and .3 are all held to the 80 of
// the first entry, and a lift past the end of the table takes the last flow, 120.
TEST(LookupFlow, BracketsAboveAndRepeatedLifts) {
    const FlowTable t = {{0, 0}, {0.1, 40}, {0.2, 80}, {0.2, 90}, {0.3, 120}};
    struct Case {
        double lift, flow;
    } cases[] = {{0.05, 20}, {0.1, 40}, {0.15, 60}, {0.2, 80}, {0.25, 80}, {0.3, 80}, {0.35, 120}};
    for (const Case& c : cases) {
        const auto r = LookupFlow(t, c.lift);
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(r.value(), c.flow) << c.lift;
    }
    EXPECT_EQ(LookupFlow({{0, 0}}, 0.2).value(), 0);  // only the zero point
    // A table may start below zero. The interpolation then counts from -.001, so .05 is .051 of
    // the way along .101, about 25.2.
    EXPECT_NEAR(LookupFlow({{-0.001, 0}, {0.1, 50}}, 0.05).value(), 50 * 0.051 / 0.101, 1e-12);
    // An empty table has no flow to give and is an error, while a table with just the zero point
    // gives 0.
    EXPECT_FALSE(LookupFlow({}, 0.1).ok());
}

TEST(CrankAnglePass, OverlapTakesTheSmallerLiftAndItsRocker) {
    // Exhaust to 350, intake from 340: three overlap steps at 340, 344, 348 with the intake lower.
    Pass pass;
    pass.in.ExhSeatClose = 350;
    pass.exh = Curve(Flat(60, 0.3, 0.3, 0.3));
    std::vector<double> lifts = Flat(96, 0.2);
    lifts[0] = 0.017;
    lifts[1] = 0.034;
    lifts[2] = 0.017;
    pass.intake = Curve(lifts);
    pass.in.IntRockerRatio = 1.7;
    pass.Graph({{8, "Overlap"}});
    const CrankPassResults r = pass.Ok();
    // The three lifts add up to .068, and .068 / 1.7 = .04. With the exhaust ratio of 1.5 it would
    // have been .0453, so the value also shows whose ratio was used.
    EXPECT_NEAR(r.OverlapLobeLift, 0.04, 1e-15);
    EXPECT_EQ(pass.names[0], "Overlap=.02");
    EXPECT_EQ(pass.Xs(0), (std::vector<double>{340, 344, 348}));
    // Equal lifts take the exhaust lift and the exhaust rocker ratio.
    Pass equal;
    // Closing at 342 leaves a single overlap step, at 340, so the result is one lift over one
    // ratio: .0113 at 1.5, where 1.7 would give .01.
    equal.in.ExhSeatClose = 342;
    equal.exh = Curve(Flat(60, 0.017, 0.017, 0.017));
    equal.intake = Curve(Flat(96, 0.017, 0.017, 0.0015));
    equal.in.IntRockerRatio = 1.7;
    EXPECT_NEAR(equal.Ok().OverlapLobeLift, 0.017 / 1.5, 1e-15);
}

TEST(CrankAnglePass, PistonCurvesFrom180To540) {
    Pass pass;
    pass.Graph({{10, "PistVel"}, {13, "PistAcc"}, {14, "PistPos"}});
    const CrankPassResults r = pass.Ok();
    (void)r;
    for (int ch = 0; ch < 3; ++ch) {
        const std::vector<double> xs = pass.Xs(ch);
        ASSERT_EQ(xs.size(), 91u) << ch;
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 180 + 4.0 * static_cast<double>(i));
    }
    // Piston at TDC (360): no velocity, distance 0; at BDC (540) the whole stroke.
    EXPECT_NEAR(pass.plot.Get(45, 1), 0, 1e-4 * pass.in.Piston.PistonSpeedBase);  // pi as 3.1416
    EXPECT_NEAR(pass.plot.Get(45, 5), 0, 1e-3);
    // Point 90 is 180 + 4 x 90 = 540, and column 5 is the y of the third channel.
    EXPECT_NEAR(pass.plot.Get(90, 5), 3.48, 1e-3);
    EXPECT_EQ(pass.names[0], "PistVel=");  // piston items have no summary value
}

TEST(CrankAnglePass, ChannelNineIsEmptyAndUnnamed) {
    Pass pass;
    pass.Graph({{2, "ExhLift"}, {9, "Nothing"}, {3, "IntArea"}});
    pass.names[1] = "kept";
    const CrankPassResults r = pass.Ok();
    // Channel 9 draws nothing but still takes its place, so the channel after it keeps columns 4
    // and 5 and the third name.
    EXPECT_EQ(r.OutCnt, 3);
    EXPECT_TRUE(pass.Xs(1).empty());
    EXPECT_EQ(pass.names[1], "kept");
    EXPECT_EQ(pass.names[2].rfind("IntArea=", 0), 0u);
    Pass none;
    none.Graph({});
    // The count is 1 even with no channels, so OutCnt cannot be used to tell whether anything was
    // drawn.
    EXPECT_EQ(none.Ok().OutCnt, 1);
}

TEST(CrankAnglePass, MetricGraphUnits) {
    Pass pass;
    pass.in.Units.InToLen = 25.4;
    pass.Graph({{2, "ExhLift"}});
    pass.Ok();
    // Point 1 is the first one on the flat part, as point 0 holds the small end value; .3 in
    // becomes 7.62 mm.
    EXPECT_NEAR(pass.plot.Get(1, 1), 0.3 * 25.4, 1e-12);
}

TEST(CrankAnglePass, CamFileCurvesAreInterpolatedToTheCrankGrid) {
    // A cam-file curve starting at 110 is read a half step late: sample k = curve(k) + half the way
    // to curve(k + 1).
    Pass pass;
    std::vector<double> lifts(90);
    for (size_t i = 0; i < lifts.size(); ++i) lifts[i] = 0.002 * static_cast<double>(i + 1);
    pass.exh = Curve(lifts);
    pass.in.ExhFromCamFile = true;
    pass.Graph({{2, "ExhLift"}});
    pass.Ok();
    // The opening at 110 is 2 of 4 degrees ahead of the first sample at 112, hence the half. On a
    // straight ramp the interpolation is exact: .002 + .001 = .003.
    EXPECT_NEAR(pass.plot.Get(0, 1), 0.002 + 0.5 * 0.002, 1e-15);
    EXPECT_NEAR(pass.plot.Get(10, 1), 0.022 + 0.5 * 0.002, 1e-15);
}

TEST(CrankAnglePass, EffectiveClosingKeepsTheNormaliserWhenNeverFound) {
    Pass pass;
    pass.in.IntFlow = {{0, 150}, {0.5, 200}};  // flow even at the seat: .03 never undercut
    const CrankPassResults r = pass.Ok();
    // When no effective closing is found the field still holds the normaliser, about .08 for a
    // cylinder of 43.7, and not an angle.
    EXPECT_DOUBLE_EQ(r.IntEffClose, 1 / std::pow(std::pow(43.7, 0.3333), 2));
    Pass found;
    const CrankPassResults f = found.Ok();
    EXPECT_GT(f.IntEffClose, 100);
    EXPECT_LT(f.IntEffClose, 184);
}

TEST(CrankAnglePass, FailuresAreErrorsNotNaN) {
    struct Case {
        const char* what;
        // A plain function pointer takes a lambda just when it captures nothing, so each change
        // works on the Pass it is given.
        void (*change)(Pass&);
        const char* text;
    } cases[] = {
        {"no exhaust flow (graph)", [](Pass& p) { p.in.ExhFlow = {{0, 0}}; p.Graph({{2, "E"}}); }, kDivisionByZero},
        {"no intake flow", [](Pass& p) { p.in.IntFlow = {{0, 0}}; }, kDivisionByZero},
        {"intake never closes", [](Pass& p) { p.intake = Curve(Flat(96, 0.2, 0.0015, 0.2)); }, kDivisionByZero},
        {"no intake valve area", [](Pass& p) { p.in.IntGeo.NetValveArea = 0; }, kDivisionByZero},
        {"no intake flow area",
         [](Pass& p) {
             p.in.IntAreaFactor = 0;
             p.in.IntGeo.NetValveArea = 1;
         },
         kDivisionByZero},
        {"no rod length", [](Pass& p) { p.in.Piston.RodLength = 0; }, kDivisionByZero},
        {"rod shorter than the crank", [](Pass& p) { p.in.Piston.RodRatio = 0.5; }, kInvalidArgument},
        {"no cylinder volume", [](Pass& p) { p.in.Piston.CylDisp = 0; }, kDivisionByZero},
        {"no exhaust rocker ratio (graph)", [](Pass& p) { p.in.ExhRockerRatio = 0; p.Graph({{2, "E"}}); },
         kDivisionByZero},
        {"effective area zero twice after mid",
         [](Pass& p) {
             p.in.IntFlow = {{0, 0}, {0.1, 0}, {0.2, 100}};
             p.in.IntMidPos = 560;
             std::vector<double> lifts = Flat(96, 0.2);
             // The mid position of 560 is index 55, so these low lifts begin one step after it. A
             // lift of .05 lies in the part of the table where the flow is 0, which makes the
             // effective area 0 on successive steps.
             for (size_t i = 56; i < 90; ++i) lifts[i] = 0.05;
             p.intake = Curve(lifts);
         },
         kDivisionByZero},
        {"127th graph point", [](Pass& p) {
             p.in.ExhOpenPos = 0;
             p.in.ExhSeatClose = 800;
             // From 0 to 800 in steps of 4 is 201 samples, more than a graph channel can hold.
             p.exh = Curve(Flat(201, 0.2, 0.2, 0.2));
             p.Graph({{2, "E"}});
         },
         kOutOfRange},
        {"12th channel", [](Pass& p) { p.Graph(std::vector<CrankChannel>(12, CrankChannel{2, "E"})); }, kOutOfRange},
        {"curve past the table",
         [](Pass& p) {
             p.in.Step = 1;  // 801 exhaust samples
             p.in.ExhOpenPos = 0;
             p.in.ExhSeatClose = 800;
             p.exh.fill(0.2);
         },
         kOutOfRange},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh Pass, so its error comes from its own change alone.
        Pass pass;
        c.change(pass);
        const auto r = pass.Run();
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().text, c.text) << c.what;
    }
}

// The list holds valves, diameter, stem, throat and seat angle in that order. A list that is too
// short throws instead of leaving a field at its default. Circumference and area are for all
// valves of the side together.
PortGeometry GeometryOf(const std::vector<double>& g) {
    PortGeometry geo;
    geo.Valves = g.at(0);
    geo.Diameter = g.at(1);
    geo.Stem = g.at(2);
    geo.Throat = g.at(3);
    geo.SeatAngle = g.at(4);
    geo.ValveCircLength = geo.Valves * kPiC * geo.Diameter;
    geo.NetValveArea = geo.Valves * 0.7854 * (geo.Diameter * geo.Diameter - geo.Stem * geo.Stem);
    return geo;
}

FlowTable FlowOf(const std::vector<double>& pairs) {
    FlowTable t;
    // Lift and flow alternate in the list, and a last value without a partner is left out.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) t.push_back({pairs[i], pairs[i + 1]});
    return t;
}

TEST(CrankAnglePass, MatchesTheReferenceImplementation) {
    // Lift curves from the cam specs, placed as the estimate places them, over a ported small
    // block's flow; curtain areas and seat-angle areas; a four-valve head with a long overlap.
    const testing::EngineReference ref = testing::LoadEngineReference();
    ASSERT_FALSE(ref.passes.empty());
    for (const auto& c : ref.passes) {
        Pass pass;
        LiftCurve* curves[] = {&pass.exh, &pass.intake};
        const std::vector<double>* specs[] = {&c.exh, &c.intake};
        int start[2], end[2];
        for (int side = 0; side < 2; ++side) {
            const std::vector<double>& sp = *specs[side];
            LiftSpecs s;
            s.LobeLift = sp.at(0);
            s.Duration = sp.at(1);
            s.Centerline = sp.at(2);
            s.RockerRatio = sp.at(3);
            s.Lash = sp.at(4);
            s.ValveTrainCode = static_cast<int16_t>(sp.at(5));
            // The Pass starts with flat curves, so they are cleared first; old lifts past the new
            // span would otherwise be sampled as part of the cam.
            curves[side]->fill(0);
            const auto r = SynthesizeValveLift(s, *curves[side]);
            ASSERT_TRUE(r.ok()) << c.name;
            // The curve starts half a span before the centerline, which can be below zero. Floor
            // then matters: 108 - 301 / 2 = -42.5 goes to -43, where a plain cast would give -42.
            // The offsets put the exhaust on 180 and the intake on 360.
            start[side] = static_cast<int>(std::floor(s.Centerline - r.value().Span / 2.0)) + (side == 0 ? 180 : 360);
            end[side] = start[side] + r.value().Span;
        }
        EXPECT_EQ(start[0], c.positions.at(0)) << c.name;
        EXPECT_EQ(end[1], c.positions.at(3)) << c.name;
        pass.in.ExhOpenPos = static_cast<int16_t>(start[0]);
        pass.in.ExhSeatClose = static_cast<int16_t>(end[0]);
        pass.in.IntSeatOpen = static_cast<int16_t>(start[1]);
        pass.in.IntSeatClose = static_cast<int16_t>(end[1]);
        pass.in.IntMidPos = static_cast<int16_t>(c.positions.at(4));
        pass.in.ExhFlow = FlowOf(c.exh_flow);
        pass.in.IntFlow = FlowOf(c.int_flow);
        pass.in.ExhGeo = GeometryOf(c.exh_geo);
        pass.in.IntGeo = GeometryOf(c.int_geo);
        pass.in.DetailedValveArea = c.detailed;
        pass.in.ExhRockerRatio = c.exh.at(3);
        pass.in.IntRockerRatio = c.intake.at(3);
        pass.in.Piston.CylDisp = c.cyl_disp;
        // A factor of 0 would come back from the pass as a division by zero, so a reference
        // without one is stopped here under its own name.
        ASSERT_GT(c.int_area_factor, 0) << c.name;
        pass.in.ExhAreaFactor = c.exh_area_factor;
        pass.in.IntAreaFactor = c.int_area_factor;
        const CrankPassResults r = pass.Ok();
        const std::pair<const char*, double> got[] = {
            {"ExhFlowArea", r.ExhFlowArea},         {"IntFlowArea", r.IntFlowArea},
            {"ExhLiftArea", r.ExhLiftArea},         {"IntLiftArea", r.IntLiftArea},
            {"ExhGeoArea", r.ExhGeoArea},           {"IntGeoArea", r.IntGeoArea},
            {"OverlapFlowArea", r.OverlapFlowArea}, {"OverlapGeoArea", r.OverlapGeoArea},
            {"OverlapLobeLift", r.OverlapLobeLift}, {"ExhIntFlowRatio", r.ExhIntFlowRatio},
            {"IntFlowCoef", r.IntFlowCoef},         {"IntDur003", r.IntDur003},
            {"IntCloseAngle", r.IntCloseAngle},     {"IntEffClose", r.IntEffClose},
            {"PeakFlowCoef", r.PeakFlowCoef},       {"IntAreaSum", r.IntAreaSum},
            {"IntAreaSumAtBDC", r.IntAreaSumAtBDC}, {"IntFirstPos", r.IntFirstPos},
            {"LastPassPos", r.LastPassPos},
        };
        for (const auto& [key, value] : got)
            EXPECT_TRUE(testing::Near7(value, c.results.at(key))) << c.name << " " << key << ": " << value
                                                                  << " vs " << c.results.at(key);
    }
}

TEST(ReadCrankChannels, CodesAndLabelsFromTheSpecLine) {
    // The first 41 columns are skipped. A two-character count follows, then ten characters for
    // each channel: two for the code and eight for the label, whose trailing blanks are dropped.
    const std::string head(41, ' ');
    const auto r = ReadCrankChannels(head + " 3" + "02Exh Lift" + "09        " + "12Int Vel ");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value().size(), 3u);
    EXPECT_EQ(r.value()[0].code, 2);
    EXPECT_EQ(r.value()[0].label, "Exh Lift");
    EXPECT_EQ(r.value()[1].code, 9);
    EXPECT_EQ(r.value()[2].code, 12);
    EXPECT_EQ(r.value()[2].label, "Int Vel");
    // Eleven channels is the most that is accepted, and the line may end after the count without
    // any channel text.
    EXPECT_TRUE(ReadCrankChannels(head + "11").ok());
    const auto twelve = ReadCrankChannels(head + "12");
    ASSERT_FALSE(twelve.ok());
    EXPECT_EQ(twelve.error().text, kOutOfRange);
}

}  // namespace
}  // namespace corvanta
