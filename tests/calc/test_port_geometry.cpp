/*
 * Checks the air velocity worked out from a probe pressure, the valve and port geometry read from
 * the head specs, and the flow area of a valve at a given lift. ProbeAir brings test readings to
 * English units before CalcVelocity uses them, and CalcPortGeometry likewise turns metric specs
 * into inches, so the formulas work in one unit system. CalcValveFlowArea takes a PortGeometry,
 * which its tests fill by hand so that each formula can be followed alone.
 */
#include "calc/port_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/spec_tables.h"

namespace corvanta {
namespace {

class VelocityTest : public ::testing::Test {
protected:
    void SetUp() override { InitSpecMenuTables(t); }
    TestTables t;
};

// The defaults are standard air for the full form: a barometer of 29.92 and 60 degrees, which is
// 520 absolute.
ProbeAir Air(double pressure, double barometer = 29.92, double temperature = 60) {
    return ProbeAir::English(pressure, barometer, temperature);
}

TEST_F(VelocityTest, PlainForm) {
    // The last argument 0 asks for the plain form, which uses the pressure alone: a barometer and
    // temperature of 0 still give 41.5375 x 1.5937 = 66.20.
    EXPECT_NEAR(CalcVelocity(t, Air(1, 0, 0), 0), 41.5375 * std::sqrt(2.54), 1e-9);
    EXPECT_NEAR(CalcVelocity(t, Air(1, 0, 0), 0), 66.20, 0.005);
    EXPECT_EQ(CalcVelocity(t, Air(0), 1), 0);
    // A negative probe pressure has no velocity (and no square root).
    EXPECT_EQ(CalcVelocity(t, Air(-0.2), 0), 0);
    // Full requested but test option 19 is 0: the plain form.
    EXPECT_NEAR(CalcVelocity(t, Air(1, 25, 100), 1), 41.5375 * std::sqrt(2.54), 1e-9);
}

TEST_F(VelocityTest, FullForm) {
    t.Spec(kSecTestOptions, 19) = "2";
    // 520 is 60 + 460 degrees absolute: 520 / (1.325 x 29.92) = 13.117, whose root 3.622 x 18.27
    // gives 66.17.
    const double at_std = 18.27 * std::sqrt(520 / (1.325 * 29.92));
    EXPECT_NEAR(CalcVelocity(t, Air(1), 1), at_std, 1e-9);
    EXPECT_NEAR(at_std, 66.17, 0.005);
    // The two forms agree within 0.1 % at standard air.
    EXPECT_NEAR(at_std / CalcVelocity(t, Air(1), 0), 1, 0.001);
    // Below 40 degrees the temperature is taken as 530 absolute.
    EXPECT_NEAR(CalcVelocity(t, Air(1, 29.92, 20), 1), 18.27 * std::sqrt(530 / (1.325 * 29.92)), 1e-9);
    EXPECT_EQ(CalcVelocity(t, Air(-0.2), 1), 0);
    // No barometer: no density to divide by.
    EXPECT_EQ(CalcVelocity(t, Air(1, 0, 60), 1), 0);
    // 10 inches of water at 70 F and a barometer of 29: 214.6 ft/s.
    EXPECT_NEAR(CalcVelocity(t, Air(10, 29, 70), 1), 214.57, 0.005);
}

TEST_F(VelocityTest, TestUnitsAreConvertedOnceWhateverTheUnitSystem) {
    t.Spec(kSecTestOptions, 19) = "2";
    // The same air given in English and in metric units has the same velocity.
    struct Case {
        double pressure, barometer, temperature;
    } cases[] = {{10, 29, 70}, {1, 29.92, 60}, {4, 30.1, 20}, {0, 29, 70}};
    // The third case, at 20 F, takes the 530 absolute fallback in both systems, so the cold limit
    // has to be tested after the conversion to Fahrenheit. The last has no pressure and gives 0
    // both ways.
    for (const Case& c : cases) {
        const ProbeAir english = ProbeAir::InTestUnits(false, c.pressure, c.barometer, c.temperature);
        const ProbeAir metric = ProbeAir::InTestUnits(true, c.pressure * 2.54, c.barometer * 25.4,
                                                      (c.temperature - 32) * 5.0 / 9.0);
        // The converted fields are checked before the velocities, because the plain form would not
        // show a wrong barometer or temperature.
        EXPECT_NEAR(metric.pressure, c.pressure, 1e-12);
        EXPECT_NEAR(metric.barometer, c.barometer, 1e-12);
        EXPECT_NEAR(metric.temperature, c.temperature, 1e-12);
        EXPECT_NEAR(CalcVelocity(t, metric, 1), CalcVelocity(t, english, 1), 1e-9) << c.pressure;
        EXPECT_NEAR(CalcVelocity(t, metric, 0), CalcVelocity(t, english, 0), 1e-9) << c.pressure;
    }
    // 4 C is below 40 F: counts as 530 absolute.
    EXPECT_NEAR(CalcVelocity(t, ProbeAir::InTestUnits(true, 2.54, 760, 4), 1),
                18.27 * std::sqrt(530 / (1.325 * 760 / 25.4)), 1e-9);
}

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { InitSpecMenuTables(t); }
    std::string& Head(int n) { return t.Spec(kSecHead, n); }
    TestTables t;
};

TEST_F(GeometryTest, SideFollowsPort) {
    Head(1) = "2";
    Head(11) = "1.6";
    // Even ports are intake and read the specs from 0 on; odd ports are exhaust and read the same
    // items ten places further, so Head(11) is the exhaust counterpart of Head(1).
    for (int port = 0; port < kPortCount; ++port) {
        const PortGeometry g = CalcPortGeometry(port, t, false);
        EXPECT_EQ(g.Side, port % 2) << port;
        EXPECT_DOUBLE_EQ(g.Diameter, port % 2 ? 1.6 : 2) << port;
    }
}

TEST_F(GeometryTest, ValveLayoutTable) {
    struct Case {
        const char* index;
        double valves;
        int ports;
    } cases[] = {{"-1", 0, 1}, {"0", 1, 1}, {"1", 2, 1}, {"2", 2, 2}, {"3", 3, 1},
                 {"4", 3, 3},  {"5", 3, 1}, {"9", 3, 1}, {"", 1, 1}};
    // A blank index counts as 0, one valve and one port. Below the range there are no valves but
    // still one port, and an index above it, such as 9, gives three valves and one port.
    for (const Case& c : cases) {
        Head(0) = c.index;
        const PortGeometry g = CalcPortGeometry(0, t, false);
        EXPECT_EQ(g.Valves, c.valves) << c.index;
        EXPECT_EQ(g.Ports, c.ports) << c.index;
    }
}

TEST_F(GeometryTest, ValveAndPortAreas) {
    Head(0) = "1";  // two valves, one port
    Head(1) = "2.02";
    Head(2) = ".3125";
    Head(3) = "1.82";
    Head(4) = "45";
    Head(7) = "1.2";
    Head(9) = "4.5";
    PortGeometry g = CalcPortGeometry(2, t, false);
    // Circumference, net valve area and net throat area count both valves, while the port area
    // below counts the single port they share. The net valve area takes the stem off each head: 2
    // x 0.7854 x (2.02^2 - 0.3125^2) = 6.256.
    EXPECT_NEAR(g.ValveCircLength, 2 * 3.1416 * 2.02, 1e-12);
    EXPECT_NEAR(g.ValveCircLength, 12.692, 0.0005);
    EXPECT_NEAR(g.NetValveArea, 6.256, 0.0005);
    EXPECT_NEAR(g.NetThroatArea, 2 * 0.7854 * (1.82 * 1.82 - 0.3125 * 0.3125), 1e-12);
    EXPECT_NEAR(g.PortArea, 0.7854 * 1.44, 1e-12);
    EXPECT_DOUBLE_EQ(g.SeatAngle, 45);
    EXPECT_DOUBLE_EQ(g.PortLength, 4.5);

    Head(0) = "2";  // two ports: the round port's area counts twice
    g = CalcPortGeometry(2, t, false);
    EXPECT_NEAR(g.PortArea, 2 * 0.7854 * 1.44, 1e-12);

    Head(5) = "1";  // rectangular: width x height
    Head(8) = "0.9";
    g = CalcPortGeometry(2, t, false);
    EXPECT_NEAR(g.PortArea, 2 * 1.2 * 0.9, 1e-12);
}

TEST_F(GeometryTest, MetricSpecsGiveInches) {
    // Port 3 is an exhaust port, so its layout is spec 10. The 25.4 mm port becomes 1 inch across,
    // which makes its area exactly the 0.7854 factor.
    Head(10) = "0";
    Head(11) = "50.8";
    Head(12) = "7.62";
    Head(17) = "25.4";
    Head(19) = "127";
    const PortGeometry g = CalcPortGeometry(3, t, true);
    EXPECT_EQ(g.Side, 1);
    EXPECT_NEAR(g.Diameter, 2, 1e-12);
    EXPECT_NEAR(g.Stem, 0.3, 1e-12);
    EXPECT_NEAR(g.PortLength, 5, 1e-12);
    EXPECT_NEAR(g.PortArea, 0.7854, 1e-12);
}

TEST(ValveFlowArea, PlainCurtainLimitedByNetValveArea) {
    PortGeometry g;
    g.ValveCircLength = 6.346;
    g.NetValveArea = 3.128;
    EXPECT_NEAR(CalcValveFlowArea(0.2, g, 0), 1.2692, 1e-12);
    // The curtain would be 0.6 x 6.346 = 3.808, more than the valve opening can pass, so the net
    // valve area of 3.128 is the result.
    EXPECT_DOUBLE_EQ(CalcValveFlowArea(0.6, g, 0), 3.128);
    EXPECT_DOUBLE_EQ(CalcValveFlowArea(0, g, 0), 0);
    // The detailed form needs a throat.
    g.Throat = 0;
    EXPECT_NEAR(CalcValveFlowArea(0.2, g, 1), 1.2692, 1e-12);
}

TEST(ValveFlowArea, SeatForm) {
    PortGeometry g;
    g.Valves = 1;
    g.Diameter = 2.02;
    g.Throat = 1.82;
    g.Stem = 0.3125;
    g.SeatAngle = 45;
    const double theta = 45 * 3.14159 / 180;
    // w is the seat width seen from above, (2.02 - 1.82) / 2. At lifts up to w / (sin x cos) = 0.2
    // the gap is measured square to the seat; above that a second formula applies, so 0.1 and 0.3
    // test one side each.
    const double w = 0.1;
    EXPECT_NEAR(w / (std::sin(theta) * std::cos(theta)), 0.2, 1e-5);  // the boundary lift

    EXPECT_NEAR(CalcValveFlowArea(0.1, g, 1),
                3.1416 * 0.1 * std::cos(theta) * (1.82 + 0.5 * 0.1 * std::sin(2 * theta)), 1e-12);
    const double high = 3.1416 * (2.02 - w) * std::sqrt(std::pow(0.3 - w * std::tan(theta), 2) + w * w);
    EXPECT_NEAR(CalcValveFlowArea(0.3, g, 1), high, 1e-12);
    // The test never sets NetThroatArea: the calls above work it out from throat, stem and valve
    // count and store it in g.
    EXPECT_NEAR(g.NetThroatArea, 0.7854 * (1.82 * 1.82 - 0.3125 * 0.3125), 1e-12);

    const double limit = 0.7854 * (1.82 * 1.82 - 0.3125 * 0.3125);
    for (double lift = 0.25; lift < 2; lift += 0.05) EXPECT_LE(CalcValveFlowArea(lift, g, 1), limit + 1e-12);
    EXPECT_DOUBLE_EQ(CalcValveFlowArea(1.5, g, 1), limit);

    // A seat angle of 0 counts as 1 degree.
    g.SeatAngle = 0;
    const double a0 = CalcValveFlowArea(0.1, g, 1);
    g.SeatAngle = 1;
    // An angle of 0 would put sin 0 in the divisor of the boundary lift; at 1 degree that lift is
    // about 5.7, so 0.1 uses the low-lift formula. Finiteness is checked on its own because two
    // equal infinities would pass the comparison below.
    EXPECT_TRUE(std::isfinite(a0));
    EXPECT_DOUBLE_EQ(a0, CalcValveFlowArea(0.1, g, 1));
}

}  // namespace
}  // namespace corvanta
