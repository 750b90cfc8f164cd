// The engine model of the performance estimate: sweeps the engine speed over a grid of ten speeds
// in steps of 100 rpm, estimates the air each cylinder traps (piston position at intake closing,
// intake Mach index, ram and tuning, exhaust scavenging, residual gas, overlap flow), turns it into
// brake torque and power, and keeps the two peaks. English units throughout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine_error.h"

namespace corvanta {

using RpmGridArray = std::array<double, 10>;

struct EngineCycleInputs {
    RpmGridArray RpmGrid{};           // rpm, ascending
    RpmGridArray CloseAngleByRpm{};   // effective intake closing, degrees after BDC
    RpmGridArray OverlapLossByRpm{};  // in^2 x deg deducted from the overlap flow area
    double Stroke = 0;                // in
    double PistonArea = 0;            // in^2
    double CylDisp = 0;               // in^3
    double CompressionRatio = 0;
    double NumCyl = 0;
    double IntFlowCoef = 0;
    double IntValveArea = 0;          // in^2
    double IntCloseAngle = 0;         // degrees after BDC, from the intake lift curve
    int16_t IntClose = 0;             // degrees after BDC, the cam's
    double IntPortEquivDia = 0;       // in
    double IntRockerRatio = 0;
    double ExhRockerRatio = 0;
    double ExhIntFlowRatio = 0;
    double MachIdxLow = 0;
    double MachIdxMid = 0;
    double MachIdxHigh = 0;
    double PortVelPeak = 0;           // ft/s
    double TunedRpm = 0;
    double RamGain = 0;
    double FlowLimitRpm = 0;
    double OverlapFlowArea = 0;       // in^2 x deg
    int16_t IntSeatOpen = 0;          // crank positions of the lift curves
    int16_t IntSeatClose = 0;
    int16_t ExhSeatClose = 0;
    int16_t ExhOpenPos = 0;
    double ExhVelFactor = 0;
    double ExhPulseTime = 0;          // s x rpm
    double WaveTimePerInch = 0;       // s/in
    double ExhRunnerLength = 0;       // in
    double ScavengeFactor = 0;
    double PeakFlowCoef = 0;
    double PumpUpRpm = 0;
};

// What the sweep found at one evaluated speed (for graphs of the sweep and for checking it).
struct CycleSpeedPoint {
    double N = 0;          // rpm
    double theta = 0;      // interpolated closing angle
    double Lov = 0;        // interpolated overlap deduction
    int passes = 0;        // passes of the air-mass iteration
    double r1 = 0, r2 = 0; // ram factors of port velocity and of speed
    double M = 0;          // Mach factor of the last pass
    double kp = 0;         // pump-up factor
    double Torque = 0;     // brake torque, lb-ft
    double Power = 0;      // brake power, hp
    double VE = 0;         // volumetric efficiency
};

struct EngineCycleOutputs {
    double PeakTorque = 0;     // lb-ft
    double TorquePeakRpm = 0;
    double TorquePeakVE = 0;
    double PeakPower = 0;      // hp
    double PowerPeakRpm = 0;
    double PowerPeakVE = 0;
    std::vector<CycleSpeedPoint> Speeds;  // every evaluated speed, in order
};

// A speed whose torque or power is not above the peak so far keeps the earlier (lower) speed; a
// sweep without a positive torque (power) leaves that peak, its speed and VE at 0.
EngineResult<EngineCycleOutputs> RunEngineCycle(const EngineCycleInputs& in);

}  // namespace corvanta
