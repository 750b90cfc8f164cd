// The crank-angle flow pass of the engine estimate: walks one cycle in crank steps over both
// valves' lift curves, turns lift into flow (the head's cylinder-averaged flow) and effective flow
// area, adds the geometric valve area, piston motion and gas speed, and sums what the engine model
// and the summary need. In graph mode it also fills the crank-angle curves and names them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/output_state.h"
#include "calc/port_geometry.h"
#include "engine/engine_error.h"

namespace corvanta {

// One point of a side's flow table: cylinder-averaged flow (CFM) at a valve lift (in).
struct FlowPoint {
    double lift = 0;
    double flow = 0;
};
// Point 0 is the zero-flow point, then the test points in ascending lift. Points past the end
// read as lift 0 and flow 0.
using FlowTable = std::vector<FlowPoint>;

// Flow at a lift: linear between the bracketing points; above the top lift the last flow; a repeated
// lift stops the scan and gives the first point's flow.
EngineResult<double> LookupFlow(const FlowTable& table, double lift);

// Channels of a crank-angle graph, from the output spec line.
inline constexpr int kMaxCrankChannels = 11;
struct CrankChannel {
    int code = 9;       // crank item 0..14 (9: none)
    std::string label;  // trimmed
};

// Unit factors of the outputs (1 for English units).
struct CrankUnits {
    double AreaToOut = 1;  // in^2 -> output area
    double InToLen = 1;    // in -> output length
    double FtToLen = 1;    // ft -> output length
};

// Piston and gas-speed constants the driver derives from the engine specs.
struct PistonConstants {
    double Stroke = 0;           // in
    double RodLength = 0;        // in
    double RodRatio = 0;         // rod length over crank radius
    double PistonSpeedBase = 0;  // ft/min (or ft/s on a piston-velocity line)
    double PistonAccelBase = 0;  // g
    double GasVelFactor = 0;     // piston area / 60 (Mach lines: also / 1117 / FtToLen)
    double CylDisp = 0;          // in^3
};

struct CrankPassInputs {
    const LiftCurve* ExhCurve = nullptr;
    const LiftCurve* IntCurve = nullptr;
    bool ExhFromCamFile = false;  // cam-file curves are interpolated to the crank grid
    bool IntFromCamFile = false;
    int16_t ExhOpenPos = 0;   // crank positions where the curves start and end
    int16_t ExhSeatClose = 0;
    int16_t IntSeatOpen = 0;
    int16_t IntSeatClose = 0;
    int16_t IntMidPos = 0;
    int16_t Step = kCrankStep;
    FlowTable ExhFlow;
    FlowTable IntFlow;
    PortGeometry ExhGeo;      // valve areas of all valves of the side
    PortGeometry IntGeo;
    int DetailedValveArea = 1;  // 1: valve flow areas with the seat angle
    double ExhAreaFactor = 0;   // CFM -> in^2 of effective flow area
    double IntAreaFactor = 0;
    double ExhRockerRatio = 1;
    double IntRockerRatio = 1;
    PistonConstants Piston;
    // Graph mode: the channels to collect (none in report mode).
    bool GraphMode = false;
    std::vector<CrankChannel> Channels;
    CrankUnits Units;
};

struct CrankPassResults {
    double ExhFlowArea = 0, IntFlowArea = 0;  // in^2 x deg
    double ExhLiftArea = 0, IntLiftArea = 0;  // in x deg
    double ExhGeoArea = 0, IntGeoArea = 0;    // in^2 x deg
    double OverlapFlowArea = 0, OverlapGeoArea = 0;
    double OverlapLobeLift = 0;  // sum of the smaller lobe lift over the overlap steps
    double ExhIntFlowRatio = 0;
    double IntFlowCoef = 0;
    double IntDur003 = 0;        // intake duration between the .003 in crossings
    double IntCloseAngle = 0;    // after BDC at the .003 in closing crossing
    double IntEffClose = 0;      // after BDC where the effective area falls below .03 x CylDisp^(2/3)
    double PeakFlowCoef = 0;
    double IntAreaSum = 0;       // sum of the intake effective areas (not times Step)
    double IntAreaSumAtBDC = 0;  // that sum up to crank position 540
    double LastIntArea = 0;      // the intake effective area of the last intake step
    int16_t IntFirstPos = 0;
    int16_t LastPassPos = 0;
    // Graph mode: curve count (OutCnt) and points per group.
    int OutCnt = 0;
};

// Runs the pass. Graph mode writes the curves into PlotData (channel j in columns 2j and 2j + 1)
// and the names into ChanNames. Fails (never NaN) on a zero divisor, a root of a negative, a
// curve past the lift table or a 127th graph point.
EngineResult<CrankPassResults> CrankAnglePass(const CrankPassInputs& in, PlotTable& PlotData,
                                              std::array<std::string, kChanNameCount>& ChanNames);

// The channels of a graph's output spec line: the count at columns 42-43, then per channel its
// code at column 10 x i + 34 and its label at 10 x i + 36. More than 11 fails.
EngineResult<std::vector<CrankChannel>> ReadCrankChannels(const std::string& OutSpecLine);

}  // namespace corvanta
