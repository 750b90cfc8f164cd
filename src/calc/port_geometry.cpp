/*
 * Turns velocity-probe readings and head specs into air velocities, port geometry and valve flow
 * areas. Metric inputs are converted on entry, by InTestUnits for the air and by the len and area
 * factors for the geometry, so the formulas need only one set of constants. CalcValveFlowArea
 * works on a PortGeometry that CalcPortGeometry has filled, and can change its NetThroatArea.
 */
#include "calc/port_geometry.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr double kPi = 3.1416;
constexpr double kQuarterPi = 0.7854;
constexpr double kDegToRad = 3.14159 / 180.0;

}  // namespace

ProbeAir ProbeAir::English(double pressure_in_h2o, double barometer_in_hg, double temperature_f) {
    ProbeAir a;
    a.pressure = pressure_in_h2o;
    a.barometer = barometer_in_hg;
    a.temperature = temperature_f;
    return a;
}

ProbeAir ProbeAir::InTestUnits(bool metric, double pressure, double barometer, double temperature) {
    if (!metric) return English(pressure, barometer, temperature);
    return English(pressure / 2.54, barometer / 25.4, temperature * 9.0 / 5.0 + 32.0);
}

double CalcVelocity(const TestTables& test, const ProbeAir& air, int full) {
    // Below zero there is no flow towards the probe to speak of (and no square root).
    if (!(air.pressure > 0)) return 0;
    if (test.SpecNum(kSecTestOptions, 19) != 0 && full != 0) {
        const double absolute = air.temperature < 40 ? 530.0 : air.temperature + 460.0;
        // With a barometer of 29.92 and 68 F, absolute is 528 and the density about 0.0751, so 1
        // inch of water gives about 66.7; the plain form gives about 66.2.
        const double density = 1.325 * air.barometer / absolute;
        if (!(density > 0)) return 0;
        return 18.27 * std::sqrt(air.pressure / density);
    }
    return 41.5375 * std::sqrt(2.54 * air.pressure);
}

PortGeometry CalcPortGeometry(int port, const TestTables& test, bool metric) {
    PortGeometry g;
    // An odd port leaves a half: 3 gives 1.5 - 1 = 0.5, so side 1, while 4 gives 0. The exhaust
    // specs sit 10 indices above the intake ones.
    g.Side = (port / 2.0 - IntFloor(port / 2.0)) > 0.1 ? 1 : 0;
    const int off = 10 * g.Side;
    const double len = metric ? 1.0 / 25.4 : 1.0;
    const double area = metric ? 1.0 / (25.4 * 25.4) : 1.0;

    // Valve layout (list index + 1) -> valves and ports of the side; blank counts as no valves.
    const int layout = CInt(test.SpecNum(kSecHead, 0 + off) + 1);
    static constexpr int kValves[] = {0, 1, 2, 2, 3, 3, 3};
    static constexpr int kPorts[] = {1, 1, 1, 2, 1, 3, 1};
    const int v = layout < 0 ? 0 : (layout > 6 ? 6 : layout);
    g.Valves = kValves[v];
    g.Ports = kPorts[v];

    g.Diameter = test.SpecNum(kSecHead, 1 + off) * len;
    g.Stem = test.SpecNum(kSecHead, 2 + off) * len;
    g.Throat = test.SpecNum(kSecHead, 3 + off) * len;
    g.SeatAngle = test.SpecNum(kSecHead, 4 + off);
    g.PortLength = test.SpecNum(kSecHead, 9 + off) * len;

    const double width = test.SpecNum(kSecHead, 7 + off);
    if (test.SpecNum(kSecHead, 5 + off) > 0)
        g.PortArea = test.SpecNum(kSecHead, 8 + off) * width;
    else
        g.PortArea = kQuarterPi * width * width;
    // The width and height are still in the test's units here, so their product needs the squared
    // factor.
    g.PortArea = g.PortArea * g.Ports * area;

    g.ValveCircLength = g.Valves * kPi * g.Diameter;
    g.NetValveArea = g.Valves * kQuarterPi * (g.Diameter * g.Diameter - g.Stem * g.Stem);
    g.NetThroatArea = g.Valves * kQuarterPi * (g.Throat * g.Throat - g.Stem * g.Stem);
    return g;
}

double CalcValveFlowArea(double lift, PortGeometry& geo, int DetailedValveArea) {
    if (DetailedValveArea == 1 && geo.Throat != 0) {
        const double seat_width = (geo.Diameter - geo.Throat) / 2.0;
        // An angle of 0 is taken as 1 degree, because sin(0) would make the next line divide by
        // zero. Diameter 2, throat 1.8 and 45 degrees give a seat width of 0.1 and a boundary of
        // 0.2, where both formulas give about 0.844 per valve, so the area does not jump.
        const double theta = (geo.SeatAngle == 0 ? 1.0 : geo.SeatAngle) * kDegToRad;
        const double boundary = seat_width / (std::sin(theta) * std::cos(theta));
        if (lift <= boundary) {
            return geo.Valves * kPi * lift * std::cos(theta) *
                   (geo.Throat + 0.5 * lift * std::sin(2.0 * theta));
        }
        const double rise = lift - seat_width * std::tan(theta);
        double a = geo.Valves * kPi * (geo.Diameter - seat_width) * std::sqrt(rise * rise + seat_width * seat_width);
        geo.NetThroatArea = geo.Valves * kQuarterPi * (geo.Throat * geo.Throat - geo.Stem * geo.Stem);
        if (a > geo.NetThroatArea) a = geo.NetThroatArea;
        return a;
    }
    const double curtain = lift * geo.ValveCircLength;
    return curtain >= geo.NetValveArea ? geo.NetValveArea : curtain;
}

}  // namespace corvanta
