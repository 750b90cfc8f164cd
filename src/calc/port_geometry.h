// Head-side calculators: air velocity from a velocity-probe pressure, the valve and port
// geometry of one side of the head, and the valve flow area at a lift.
#pragma once

#include "model/test_tables.h"

namespace corvanta {

// The air at a velocity probe, in the units of the velocity formulas: the probe pressure in
// inches of water, the barometer in inches of mercury and the temperature in degrees F. Build it
// with one of the two makers, which say what units the values come in.
struct ProbeAir {
    double pressure = 0;
    double barometer = 0;
    double temperature = 0;

    // From values in English units (what the bench electronics deliver).
    static ProbeAir English(double pressure_in_h2o, double barometer_in_hg, double temperature_f);
    // From values in the test's units: centimetres of water, millimetres of mercury and degrees C
    // when metric, else as English.
    static ProbeAir InTestUnits(bool metric, double pressure, double barometer, double temperature);
};

// Air velocity at the probe in feet per second. Full form (test option 19 != 0 and full != 0):
// from the air density of barometer and temperature (below 40 F counts as 530 absolute);
// otherwise the plain form at standard air. A pressure of 0 or below gives 0.
double CalcVelocity(const TestTables& test, const ProbeAir& air, int full);

// The valves and port of one side, in inches and square inches whatever the unit system.
struct PortGeometry {
    double Valves = 0;          // valve count
    double Diameter = 0;        // valve diameter
    double Stem = 0;            // stem diameter
    double PortArea = 0;        // area of all ports of the side
    double ValveCircLength = 0; // valves x circumference
    double NetValveArea = 0;    // valves x (valve area - stem area)
    int Side = 0;               // 0 intake, 1 exhaust
    double Throat = 0;          // throat (inner seat) diameter
    double SeatAngle = 0;       // degrees
    double PortLength = 0;
    double NetThroatArea = 0;   // valves x (throat area - stem area)
    int Ports = 1;              // port count of the side
};

// The geometry of the side of port (0..16) from the head specs.
PortGeometry CalcPortGeometry(int port, const TestTables& test, bool metric);

// Valve flow area at lift (in the geometry's length unit). DetailedValveArea = 1 with a throat
// uses the seat-angle formulas limited by the net throat area (which it rewrites in geo);
// otherwise the curtain area limited by the net valve area.
double CalcValveFlowArea(double lift, PortGeometry& geo, int DetailedValveArea);

}  // namespace corvanta
