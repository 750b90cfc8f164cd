// Valve-lift curves from the cam specs of the engine specs screen (lobe lift, duration,
// centerline, rocker ratio, lash, valve train), and the valve-train code with the hydraulic
// lifters' lash.
#pragma once

#include <cstdint>

#include "engine/engine_error.h"
#include "model/test_tables.h"

namespace corvanta {

// The valve train of engine spec 13 (list position, -1 when blank). Codes 0..3 are hydraulic
// lifters, 4 and up solid ones.
struct LifterInfo {
    int16_t ValveTrainCode = 0;
    int16_t LifterKind = 0;        // the code folded onto 0..3
    int16_t HydraulicLifters = 0;  // 1 for hydraulic lifters
};

// Reads engine spec 13; hydraulic lifters (and a blank choice) set both lashes to .006 in.
LifterInfo GetLifterLash(const TestTables& test, double& IntLash, double& ExhLash);

// The flank coefficient of a valve-train code at effective lift E (never above .12).
double FlankCoefficient(int code, double E);

// The normalized lobe shape: x = -0.333 at the seat, 1 at the nose.
double LiftShape(double x);

// The cam specs of one side, in inches and crank degrees.
struct LiftSpecs {
    double LobeLift = 0;      // tappet lift
    double Duration = 0;      // opening + closing + 180
    double Centerline = 0;    // duration / 2 - opening
    int16_t Step = kCrankStep;
    double RockerRatio = 1;
    double Lash = 0;          // valve lash
    int16_t ValveTrainCode = 0;
    int16_t SeatRated = 0;    // 1: convert seat-to-seat events to .050 in events
    int16_t OpenEvent = 0;    // whole degrees (intake before TDC, exhaust before BDC)
    int16_t CloseEvent = 0;   // whole degrees (intake after BDC, exhaust after TDC)
};

struct LiftSynthesis {
    int16_t Span = 0;        // crank degrees covered by the curve
    int16_t GridOffset = 0;  // crank degrees from the opening to the first sample
    int Samples = 0;         // curve points 1..Samples hold the lobe, Samples + 1 the closing point
    // Seat-rating mode: the events and duration at .050 in tappet lift; curve mode: as passed.
    double Duration = 0;
    int16_t OpenEvent = 0;
    int16_t CloseEvent = 0;
};

// Writes curve points 1..Samples + 1 (index 0 and the points after are left as they were).
// Fails on a zero rocker ratio, lobe lift or duration, a cam lash of exactly .050 in, an effective
// lift of 0 or below (curve mode), a lift at .050 in that cannot be found, or a curve longer than
// the table.
EngineResult<LiftSynthesis> SynthesizeValveLift(const LiftSpecs& specs, LiftCurve& curve);

}  // namespace corvanta
