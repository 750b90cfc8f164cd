// The inputs of the engine model and the figures of the engine summary, derived from the engine
// geometry, the valve events and the results of the crank-angle pass. A pure calculation: the
// report driver gathers the values, this turns them into the model's inputs, and after the model
// has run into the summary's figures.
#pragma once

#include <cstdint>

#include "engine/crank_pass.h"
#include "engine/engine_cycle.h"
#include "engine/engine_error.h"

namespace corvanta {

// The figures of one performance estimate handed to the engine summary, in English units.
struct EngineSummaryValues {
    double EngineDisp = 0;        // in^3, all cylinders
    double ClearanceVol = 0;      // in^3, one cylinder
    double CrankingPressure = 0;  // psi gauge
    double IdleVacuum = 0;        // in Hg
    double IntLobeLift = 0, IntRockerRatio = 0, ExhLobeLift = 0, ExhRockerRatio = 0;
    double IntDuration = 0, ExhDuration = 0;
    double IntCenterline = 0;  // degrees after TDC
    double ExhCenterline = 0;  // degrees after BDC
    double IntLiftArea = 0, ExhLiftArea = 0;  // in x deg
    double OverlapFlowArea = 0;               // in^2 x deg
    double OverlapLobeLift = 0;               // in
    double IntFlowArea = 0, ExhFlowArea = 0;  // in^2 x deg
    double ExhIntFlowRatio = 0;
    double TorquePeakRpm = 0, TorquePeakVE = 0, PeakTorque = 0;
    double PowerPeakRpm = 0, PowerPeakVE = 0, PeakPower = 0;
    double PistonTravelPerRev = 0;  // ft
    double CompressionRatio = 0;
    double CylDisp = 0;             // in^3
    double IntPortEquivDia = 0;     // in
    double ExhRunnerLength = 0;     // in
    double ExhRunnerDia = 0;        // in
    double IntPortLength = 0;       // in
    int16_t ExhRunnersPerCyl = 1;
    int16_t IntRunnersPerCyl = 1;
    double PumpUpRpm = 0;
};

// What the driver knows when the crank-angle pass is done.
struct EngineDriverValues {
    double Stroke = 0, PistonArea = 0, CompressionRatio = 0, NumCyl = 0;
    double CylDisp = 0, ClearanceVol = 0, EngineDisp = 0, RodRatio = 0, PistonTravelPerRev = 0;
    int16_t HydraulicLifters = 0;
    int16_t IntOpen = 0, IntClose = 0, ExhOpen = 0, ExhClose = 0;
    double IntDuration = 0, ExhDuration = 0, IntCenterline = 0, ExhCenterline = 0;
    double IntLobeLift = 0, ExhLobeLift = 0, IntRockerRatio = 0, ExhRockerRatio = 0, IntLash = 0;
    int16_t ExhOpenPos = 0, ExhSeatClose = 0, IntSeatOpen = 0, IntSeatClose = 0;
    // Port geometry, per cylinder.
    double IntValveCount = 0, IntValveDia = 0, IntValveArea = 0, ExhValveArea = 0;
    double IntPortArea = 0, IntPortLength = 0;
    int16_t IntRunnersPerCyl = 1, ExhRunnersPerCyl = 1;
    double IntAreaFactor = 0;
    int16_t Step = kCrankStep;
};

// The model inputs and everything besides them that the summary needs.
struct EngineModelSetup {
    EngineCycleInputs cycle;
    double PeakRpmEstimate = 0;
    double RpmCenter = 0;
    double RpmStep = 0;
    double RpmStart = 0;
    double ExhRunnerArea = 0;
    double ExhRunnerDia = 0;     // outside diameter, eighths of an inch
    double ExhRunnerVolume = 0;
    double IdleVacuum = 0;
    double CrankingPressure = 0;
};

// The speed around which the grid of ten speeds is laid, from the flow estimate, the stroke and the
// lifter pump-up speed.
double RpmCenterFor(double PeakRpmEstimate, double Stroke, double PumpUpRpm);
// The grid spacing for a centre speed.
double RpmStepFor(double RpmCenter);
// Ten ascending speeds, RpmStep apart, none below 750.
RpmGridArray RpmGridFor(double RpmCenter, double RpmStep, double* RpmStart = nullptr);
// The header primary's outside diameter: the next eighth of an inch above the inside diameter
// plus the .098 in of a tube's two walls.
double ExhRunnerDiaFor(double inside_dia);
// The runner length from the pulse-time length; short runners are lengthened towards 25 in.
double ExhRunnerLengthFor(double computed_length);

// Derives the model inputs from the driver's values and the pass. IntCurve and IntFlow are the
// intake lift curve and flow table of the pass (read for the effective closing angles).
EngineResult<EngineModelSetup> EngineModelInputs(const EngineDriverValues& d, const CrankPassResults& pass,
                                                 const LiftCurve& IntCurve, const FlowTable& IntFlow);

// The summary's figures from the setup and the model's results.
EngineSummaryValues EngineSummaryFrom(const EngineDriverValues& d, const CrankPassResults& pass,
                                      const EngineModelSetup& setup, const EngineCycleOutputs& model);

}  // namespace corvanta
