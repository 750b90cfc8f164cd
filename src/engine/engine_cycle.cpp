/*
 * Sweeps engine speed across the nine grid intervals in 100 rpm steps and estimates trapped air,
 * torque and power at each one. A speed first gets its piston, Mach and ram factors, then an
 * air-mass loop that combines them with the wave, overlap and residual effects, and last a power
 * step that subtracts friction and updates the peaks. Speeds must run upward, because the pump-up
 * flag and the charge temperature carry over from one speed to the next. The numeric helpers
 * receive a step number, and a thrown Fail ends the whole run as an EngineError.
 */
#include "engine/engine_cycle.h"

#include <algorithm>
#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

using namespace engine_detail;

namespace {

// Failing-step numbers of the engine model.
enum : int {
    kStepGridSteps = 201,
    kStepPiston = 202,
    kStepMach = 203,
    kStepFlowRatio = 204,
    kStepCharge = 205,
    kStepPortVel = 206,
    kStepRamVel = 207,
    kStepRamSpeed = 208,
    kStepFirstMass = 209,
    kStepWave = 210,
    kStepOverlap = 211,
    kStepRamGain = 212,
    kStepResidual = 213,
    kStepOverlapTime = 214,
    kStepClearance = 215,
    kStepOverlapFlow = 216,
    kStepMachFactor = 217,
    kStepNewMass = 218,
    kStepConverge = 219,
    kStepPower = 220,
    kStepFriction = 221,
    kStepSweep = 222,
};

constexpr double kAirDensity = 4.42e-05;
constexpr double kPi = 3.1416;
constexpr double kDegToRad = 0.01745;
// Reaching this limit is not a failure: the loop stops and the power step uses the mass it has.
constexpr int kMaxPasses = 50;
// A grid no real engine has (a span of hundreds of thousands of rpm) would run for ages; the sweep
// gives up after this many speeds.
constexpr int kMaxSpeeds = 2000;

// Adds in long long, so the sum cannot overflow before ToInt16 narrows it.
int Sum16(long long v, int step) { return ToInt16(static_cast<double>(v), step); }

// Values of the wave update that the iteration and the power step read.
struct Wave {
    double s = 0;   // scavenging pressure, psi
    double J = 0;   // intake tuning factor
    double T = 520; // charge temperature, degrees Rankine
    double xe = 0;  // exhaust velocity index
    double y = 0;   // wave phase
};

// Fills w from N and the inputs alone, reading neither its old contents nor the air mass, so
// repeated calls at one speed give equal values. The phase y is the wave's travel time over the
// pulse time, both in seconds.
void WaveUpdate(const EngineCycleInputs& in, double N, Wave& w) {
    const double xe = N * in.ExhVelFactor;
    const double tb = Div(in.ExhPulseTime, N, kStepWave);
    const double tw = in.WaveTimePerInch * (in.ExhRunnerLength + 0.04 * xe);
    const double y = Div(tw, tb, kStepWave);
    // The four bands meet at their limits: 0 at xe = 40 and about 0.1 at both 80 and 450. Changing
    // a limit or a coefficient alone puts a jump into the torque curve. Above 700 the last band
    // turns negative.
    double e;
    if (xe < 40) {
        e = 0;
    } else if (xe < 80) {
        e = -0.1 + 0.0025 * xe;
    } else if (xe < 450) {
        const double d = xe * 0.01;
        e = 0.0787 + 0.0273 * d - 0.00111 * d * d * d;
    } else {
        e = 0.28 - 0.0004 * xe;
    }
    e *= 7.1;
    // These bands also nearly join. At y = 0.8 the two xe terms cancel (0.002 - 0.0025 x 0.8 = 0),
    // leaving 0.163 against 0.161 in the last band.
    double p;
    if (y < 0.14) {
        p = -0.04;
    } else if (y < 0.37) {
        p = -0.15 + 0.783 * y;
    } else if (y < 0.5) {
        p = 1.05 - 2.42 * y - 0.00213 * xe + 0.00577 * xe * y;
    } else if (y < 0.8) {
        p = -0.733 + 1.12 * y + 0.002 * xe - 0.0025 * xe * y;
    } else {
        p = 0.267 - 0.133 * y;
    }
    p *= 6.25;
    // A positive s lowers the exhaust pressure, since the caller takes Pe = 14.7 - s. Only that
    // helpful side is raised by 1.8.
    double s = e * (p * in.ScavengeFactor + 0.3 * in.ScavengeFactor);
    if (s > 0) s *= 1.8;
    const int closed_angle = Sum16(180LL - in.IntClose + 360, kStepWave);
    // N x 6 is crank degrees per second, so tc is the time in seconds the intake valve stays
    // closed. With IntClose = 60 the angle is 480 degrees, which at 6000 rpm takes 0.0133 s; wc is
    // then 8.95, corrected to 10.9, where A falls below 0 and is clamped, so J is 0.
    const float tc = static_cast<float>(Div(closed_angle, N * 6, kStepWave));
    double wc = tc / 0.00149;
    if (wc < 13) wc = wc * (0.575 + (0.32 * wc) / 2 - 0.0392 * (wc / 2) * (wc / 2));
    double A = wc < 7 ? 1 - wc * 0.05 : 2.4 - wc * 0.25;
    if (A < 0) A = 0;
    w.s = Finite(s, kStepWave);
    w.J = Finite(std::cos(wc * kPi) * (2.5 / 3) * A * 0.5, kStepWave);
    w.T = 570 - N * 0.002;
    w.xe = xe;
    w.y = y;
}

}  // namespace

EngineResult<EngineCycleOutputs> RunEngineCycle(const EngineCycleInputs& in) {
    try {
        EngineCycleOutputs out;
        // Set at the first speed above PumpUpRpm and not cleared again during the run.
        bool pumped_up = false;
        Wave wave;  // T = 520 until the first wave update of the run

        // Taken from the first grid interval and used as the divisor of k in all nine. Two equal
        // first speeds give 0.5, which rounds half to even to 0 and ends the run before frac could
        // divide by it.
        const int n = ToInt16(static_cast<double>(
                                  RoundHalfEven(Finite((in.RpmGrid[1] - in.RpmGrid[0]) / 100 + 0.5, kStepGridSteps))),
                              kStepGridSteps);
        if (n == 0) throw Fail{kStepGridSteps, kDivisionByZero};

        const double cyl_root = Pow(in.CylDisp, 0.3333, kStepOverlap);
        const double cyl_root2 = cyl_root * cyl_root;
        const double A0 = 0.5 * cyl_root2;
        int evaluated = 0;

        for (int i = 0; i <= 8; ++i) {
            for (int k = 0;; ++k) {
                // Counts speeds over all intervals together, not per interval.
                if (++evaluated > kMaxSpeeds) throw Fail{kStepSweep, kOverflow};
                // Speed, closing angle and overlap deduction are rounded to single precision
                // before use; keeping them in double would shift the results slightly.
                const float Nf = static_cast<float>(in.RpmGrid[static_cast<size_t>(i)] + 100.0 * k);
                const double N = Nf;
                if (N == 0) throw Fail{kStepCharge, kDivisionByZero};
                const double frac = static_cast<double>(k) / n;
                const float theta_f = static_cast<float>(
                    in.CloseAngleByRpm[static_cast<size_t>(i)] +
                    frac * (in.CloseAngleByRpm[static_cast<size_t>(i + 1)] - in.CloseAngleByRpm[static_cast<size_t>(i)]));
                const float lov_f = static_cast<float>(
                    in.OverlapLossByRpm[static_cast<size_t>(i)] +
                    frac * (in.OverlapLossByRpm[static_cast<size_t>(i + 1)] - in.OverlapLossByRpm[static_cast<size_t>(i)]));
                const double theta = Finite(theta_f, kStepPiston);
                const double Lov = Finite(lov_f, kStepOverlap);

                CycleSpeedPoint pt;
                pt.N = N;
                pt.theta = theta;
                pt.Lov = Lov;

                // Breathing of this speed.
                if (N > in.PumpUpRpm && !pumped_up) pumped_up = true;
                const double Vp = N * in.Stroke * 2 / 12 / 1000;
                // Slider-crank position at intake closing, with the angle measured from top dead
                // center and a fixed rod-to-crank-radius ratio of 3.6. X is in crank radii, so f
                // is the share of the stroke left to compress: theta = 60 gives X = 1.605 and f =
                // 0.80. Above 0.9 only 30% of the excess counts, so 0.95 becomes 0.915.
                const double a = (180 - theta) * kDegToRad;
                const double X = (1 + 3.6) - std::cos(a) - std::sqrt(3.6 * 3.6 - std::sin(a) * std::sin(a));
                double f = Div((in.Stroke / 2) * X, in.Stroke, kStepPiston);
                if (f > 0.9) f = 0.9 + 0.3 * (f - 0.9);

                const double gas_speed_rpm =
                    Div(Div(in.IntFlowCoef * 1160 * 12 * in.IntValveArea, in.PistonArea, kStepMach) * 60,
                        2 * in.Stroke, kStepMach) *
                    ((180 + in.IntCloseAngle) / 180);
                const double Z = Div(N, gas_speed_rpm, kStepMach);

                const double re = std::min(in.ExhRockerRatio, 2.0);
                double c = in.ExhIntFlowRatio * (1 - 0.1 * (re - 1));
                if (c > 1) c = 1;
                const double ri = std::min(in.IntRockerRatio, 2.0);
                // A weaker exhaust side raises the index: the polynomial gives 1.019 at c = 1 and
                // 1.308 at c = 0.5.
                const double Zc = Finite(
                    Z * (2.44 - 3.54 * c + 2.09 * c * c + Div(0.0289, c * c, kStepFlowRatio)) * (1 - 0.1 * (ri - 1)),
                    kStepFlowRatio);

                double q = f;
                if (Zc < in.MachIdxLow) {
                    // Takes away up to half of what f lacks to 1. With f = 0.8 and Zc at half of
                    // MachIdxLow, q = 0.8 - 0.25 x 0.2 = 0.75.
                    q = q - Div(0.5 * (in.MachIdxLow - Zc), in.MachIdxLow, kStepCharge) * (1 - f);
                } else {
                    // Shrinks the part of f above 0.6 from whole at MachIdxMid to nothing at
                    // MachIdxHigh, where the cap below takes over at the same 0.6.
                    if (Zc > in.MachIdxMid && Zc < in.MachIdxHigh && f > 0.6)
                        q = (f - 0.6) * Pow(Div(in.MachIdxHigh - Zc, in.MachIdxHigh - in.MachIdxMid, kStepCharge), 0.8,
                                            kStepCharge) +
                            0.6;
                    if (!(Zc < in.MachIdxHigh) && q > Div(0.6 * in.MachIdxHigh, Zc, kStepCharge))
                        q = 0.6 * in.MachIdxHigh / Zc;
                }
                // The floor comes before the last two corrections, so the final q can still end up
                // below 0.25.
                if (q < 0.25) q = 0.25;
                if (Zc > 0.45) q = q * (1 + 0.5 * (0.45 - Zc));
                q = q - (0.027 * 1000) / N;

                const double v = Div((N * in.Stroke * 2 / 12 / 60) * in.PistonArea,
                                     0.7854 * in.IntPortEquivDia * in.IntPortEquivDia, kStepPortVel);

                // r1 peaks at 2 when v equals PortVelPeak. The order of the tests matters, as the
                // later ones rework r1: below the peak it becomes h squared plus 1, and at 125
                // ft/s or less the 1 is replaced by (v / 125)^6, which is 1 at 125 and 0.26 at
                // 100, so the curve has no jump there.
                double h = std::cos(0.5 * (1 - Div(v, in.PortVelPeak, kStepRamVel)) * kPi);
                if (v < in.PortVelPeak) h = h > 0 ? h * h : 0;
                double r1 = 2 * h;
                if (v > 1.65 * in.PortVelPeak) r1 = 0.7;
                if (v < in.PortVelPeak && v > 125) r1 = r1 / 2 + 1;
                if (v <= 125) r1 = r1 / 2 + std::pow(v / 125, 6);

                // r2 peaks at 2 at TunedRpm and is 0.41 at half that speed. Past about 1.71 times
                // TunedRpm it is negative, so ram then costs air.
                h = std::cos(0.7 * (1 - Div(N, in.TunedRpm, kStepRamSpeed)) * kPi);
                if (N < in.TunedRpm) h = h * h;
                double r2 = 2 * h;
                if (N > 1.94 * in.TunedRpm) r2 = -1;
                if (N < 0.35 * in.TunedRpm) r2 = 0;
                pt.r1 = r1;
                pt.r2 = r2;

                double Aov = in.OverlapFlowArea - 2 * Lov;
                if (Aov < 0) Aov = 0;

                // Starting value against which the first new mass is tested. wave.T still holds
                // the previous speed's temperature here, or 520 at the first speed.
                double m = q * in.CylDisp * kAirDensity * (14.5 / 14.7) * Div(560, wave.T, kStepFirstMass);

                // Air-mass iteration.
                double Pe = 0, Pi = 0, ms = 0, M = 1;
                int passes = 0;
                for (;;) {
                    WaveUpdate(in, N, wave);
                    const double T = wave.T;
                    const double mPrev = m;
                    Pe = 14.7 - wave.s;

                    const double On = Div(Aov, cyl_root2, kStepOverlap);
                    double Ot = 1.5 * Sqrt(in.TunedRpm * 0.001, kStepOverlap);
                    if (N < in.TunedRpm * 0.9) {
                        const double ratio = Div(N, in.TunedRpm * 0.9, kStepOverlap);
                        Ot = Ot * ratio * ratio;
                    }
                    // Scores the overlap against its target Ot: 1 up to the target, 0.5 at twice,
                    // 0 at three times. Beyond that the negative part is scaled by 0.3 and stops
                    // at -0.3, which reverses the sign of the ram gain.
                    double o = 1 - Div(0.5 * (On - Ot), Ot, kStepOverlap);
                    if (o > 1) o = 1;
                    if (o < 0) o = 0.3 * o;
                    if (o < -0.3) o = -0.3;

                    double g = in.RamGain * r2 * r1 * o;
                    double b = theta * 1.7;
                    const int sc = Sum16(static_cast<long long>(in.IntSeatClose) - 540, kStepRamGain);
                    // Closing later than the seat position after BDC counts half. With theta = 50,
                    // b is 85; if sc is 70, b becomes 77.5 and hb ends at 1.85.
                    if (b > sc) b = sc + 0.5 * (b - sc);
                    double hb = 1.14 - 0.0007 * b + 5.68e-05 * b * b;
                    hb = 2 * hb - 1;
                    if (hb < 1) hb = 1;
                    g *= hb;
                    const double t = Div(N, in.FlowLimitRpm, kStepRamGain);
                    double w = t > 0.8 ? 1 - (t - 0.8) * 0.3 : 1;
                    if (w > 1) w = 1;
                    g *= w;

                    const double pr = 1.172 + 0.00023335 * v;
                    const double dP = (g / 2.5) * (pr * 14.7 - 14.7);
                    const double Pio = 14.5 + (0.5 * wave.J) * dP;
                    Pi = (14.5 + dP) + 0.5 * wave.J;

                    // Exhaust pressure above intake pressure gives a positive residual share that
                    // lowers E; the opposite case raises it.
                    const double R = Div(Div(Pe, Pi, kStepResidual) - 1, 1.4 * (in.CompressionRatio - 1), kStepResidual);
                    double E = q - R;

                    const int overlap_angle =
                        Sum16(static_cast<long long>(in.ExhSeatClose) - in.IntSeatOpen - 30, kStepOverlapTime);
                    const float tov = static_cast<float>(Div(overlap_angle, N, kStepOverlapTime));
                    double u = 1;
                    // The loss fades to nothing as Vp reaches 2.3, so there is no step at that
                    // limit.
                    if (tov > 0.01 && Vp < 2.3) {
                        u = 1 - ((tov - 0.01) * (1 - Vp / 2.3) * 10) * 1.5;
                        if (u < 0) u = 0;
                    }
                    // Poor overlap also limits u: o = -0.3 caps it at 0.567, which the next line
                    // softens to 0.677.
                    if (u > (o + 2) / 3) u = (o + 2) / 3;
                    if (u < 0.9) u = 0.9 - 0.67 * (0.9 - u);
                    if (u < 0.5) u = 0.5;
                    E *= u;

                    const double mc = Div(in.CylDisp, in.CompressionRatio - 1, kStepClearance) * kAirDensity *
                                      (Pio / 14.7) * Div(560, T, kStepClearance);

                    double mo;
                    // Both branches divide the lower pressure by the higher, keeping ratio at 1 or
                    // below so that the difference under the root is not negative. Backflow makes
                    // mo negative and reduces the charge. Forward flow beyond the clearance mass
                    // mc is recorded in ms, which the power step leaves out of power and VE.
                    if (Pe > Pio) {
                        const double ratio = Div(Pio, Pe, kStepOverlapFlow);
                        const double F = ((-2.214 * Pe) / std::sqrt(2100.0)) * 0.85 * Aov *
                                         Sqrt(Pow(ratio, 1.429, kStepOverlapFlow) - Pow(ratio, 1.714, kStepOverlapFlow),
                                              kStepOverlapFlow);
                        mo = Div(F, N * 6, kStepOverlapFlow);
                        ms = 0;
                    } else {
                        const double ratio = Div(Pe, Pio, kStepOverlapFlow);
                        const double F = Div(2.214 * Pio, Sqrt(T, kStepOverlapFlow), kStepOverlapFlow) * 0.85 *
                                         (Aov + A0) *
                                         Sqrt(Pow(ratio, 1.429, kStepOverlapFlow) - Pow(ratio, 1.714, kStepOverlapFlow),
                                              kStepOverlapFlow);
                        mo = Div(F, N * 6, kStepOverlapFlow);
                        ms = mo > mc ? mo - mc : 0;
                    }

                    const double pipe = Div(Pi, Pe, kStepMachFactor);
                    if (Z < 0.4 || pipe < 1) {
                        M = 1;
                    } else {
                        M = Div(1,
                                1 - 0.0278 * Z + (0.034 * (Z - 0.4) * Pi) / Pe +
                                    Div((0.05506 * (Z - 0.4) * Pi) / Pe, in.ExhIntFlowRatio, kStepMachFactor),
                                kStepMachFactor);
                        // Blends M in from 1 over Z 0.4 to 0.5 and pipe 1 to 1.3, avoiding jumps
                        // at the test above. Both can apply: Z = 0.45 with pipe = 1.15 keeps a
                        // quarter of M - 1.
                        if (Z < 0.5) M = 1 + (M - 1) * (Z - 0.4) / 0.1;
                        if (pipe < 1.3) M = 1 + (M - 1) * (pipe - 1) / 0.3;
                    }

                    m = Finite(M * E * in.CylDisp * kAirDensity * (Pi / 14.7) * (560 / T) + mo, kStepNewMass);

                    ++passes;
                    // Either test is enough: within 1% or within 1e-05. The break comes before the
                    // averaging, so a settled mass is used unaveraged.
                    const bool settled = std::fabs(1 - Div(m, mPrev, kStepConverge)) < 0.01 ||
                                         std::fabs(m - mPrev) < 1e-05;
                    if (settled) break;
                    if (passes >= 6) m = (m + mPrev) / 2;
                    if (passes >= kMaxPasses) break;
                }
                WaveUpdate(in, N, wave);
                const double T = wave.T;
                pt.passes = passes;
                pt.M = M;

                // Power step.
                const double mt = Div(in.CompressionRatio * in.CylDisp, in.CompressionRatio - 1, kStepPower) *
                                  kAirDensity * (Pi / 14.7) * (560 / T) * f;
                double kp = 1;
                if (pumped_up) {
                    // At 700 rpm over PumpUpRpm the loss is 0.04 and kp is 0.96; the cap holds kp
                    // at 0.7 or above.
                    kp = ((N - in.PumpUpRpm) / 3500) * ((N - in.PumpUpRpm) / 3500);
                    if (kp > 0.3) kp = 0.3;
                    kp = 1 - kp;
                }
                pt.kp = kp;
                m = m * kp;
                const double mr = mt - m;
                const double mrc = Div((mr * T) / 2100 * Pe, Pi, kStepPower);
                const double rp = Div(mrc, m + mrc, kStepPower) * 100;
                const double air = ((m * N) / 2) * in.NumCyl;
                double ce = in.CompressionRatio;
                // Good flow counts as extra compression, but only below a ratio of 12: ratio 10
                // with PeakFlowCoef 0.6 gives 10.3.
                if (in.PeakFlowCoef > 0.5) {
                    const double d = std::max(12 - in.CompressionRatio, 0.0);
                    const double e2 = std::min(in.PeakFlowCoef - 0.5, 0.2);
                    ce = in.CompressionRatio + 0.25 * d * 6 * e2;
                }
                const double L = 0.85 * (0.214 + 0.0203 * ce - 0.000391 * ce * ce);
                double eff = -0.25144 + 0.0143343 * ce + 0.06866 / (N / 1000) - 0.0004583 * ce * ce +
                             0.0047987 * (100 - rp);
                // L is the ceiling, and averaging with it halves any shortfall.
                if (eff > L) eff = L;
                eff = (L + eff) / 2;
                const double x = std::min(static_cast<double>(in.ExhOpenPos), 65.0);
                double F = Div(m / 12.5, in.CylDisp, kStepPower);
                if (Vp > 4) F = F * (1 + 0.1 * (Vp - 4));
                F = 1.1 * F;
                const double C = (-0.589 - 0.151 * 0.4 + 0.197 * Sqrt(x, kStepPower)) + 158000 * F - 2260 * F * x;
                // kp has already reduced m, so pump-up lowers power through both the air and the
                // efficiency.
                eff = eff * C * kp;
                const double fuel = (60 * air) / 12.5;
                const double Pind = Div(((fuel * 19000) / 2544) * eff * (m - ms), m, kStepPower);
                const double Ti = (Pind * 5252) / N;
                const double imep = Div(150.8 * Ti, in.NumCyl * in.CylDisp, kStepPower);
                const double VE = (m - ms) / ((in.CylDisp * kAirDensity) * (560.0 / 520));

                double fmep = (5.84 + 5.67 * Vp + 0.796 * Vp * Vp) * (1.223 - 0.00105 * 175);
                const double pd = 2.036 * (14.7 - 14.5);
                const double pq = 14.7 / 14.5;
                double pt_ = 0.5 * (-14.909 * in.ExhIntFlowRatio + 0.2005 * pd + 43.612 * Zc - 32.495 * Zc * Zc +
                                    0.09586 * pd * Zc * Zc - 18.908 * in.ExhIntFlowRatio * Zc * Zc + (21.103 * Zc) / pq);
                // Keeps the pumping term from going below 0.2 x pd, about 0.08, before the exhaust
                // term is added.
                if (pt_ < 0.2 * pd) pt_ = 0.2 * pd;
                double et = -17 + 0.0342 * wave.xe + 15.4 * wave.y;
                if (et < 0) et = 0;
                pt_ = pt_ + 0.25 * et;
                const double kf = 1;
                fmep = fmep + pt_ + (0.00667 + 7.33e-06 * Vp) * (imep - 100);
                fmep = fmep + 1.77 * kf - 0.33 * std::pow(kf, 1.6) + 0.81 * kf * Vp;
                // Inverse of the imep formula, turning the friction pressure back into torque.
                const double Tf = (fmep * in.NumCyl * in.CylDisp) / 150.8;
                double Tq = Ti - Tf;
                const double Tc = ((1.2 + in.PeakFlowCoef * 0.5) * in.NumCyl * in.CylDisp * 14.5) / 14.7;
                // Soft ceiling: half of the torque above Tc is kept, so 440 against a Tc of 400
                // becomes 420.
                if (Tq > Tc) Tq = Tc + 0.5 * (Tq - Tc);
                const double hp = (Tq * N) / 5252;

                // The Finite checks come before the peaks and the push, so a bad value ends the
                // run without being recorded.
                pt.Torque = Finite(Tq, kStepFriction);
                pt.Power = Finite(hp, kStepFriction);
                pt.VE = Finite(VE, kStepFriction);
                if (out.PeakTorque < Tq) {
                    out.PeakTorque = Tq;
                    out.TorquePeakVE = VE;
                    out.TorquePeakRpm = N;
                }
                if (out.PeakPower < hp) {
                    out.PeakPower = hp;
                    out.PowerPeakVE = VE;
                    out.PowerPeakRpm = N;
                }
                out.Speeds.push_back(pt);

                // Stops when the next step would come within 1 rpm of the next grid speed, which
                // the following interval evaluates as its k = 0. A grid of 1000 and 1500 gives
                // 1000 to 1400 here. With an ascending grid the tenth speed only bounds the sweep
                // and is not evaluated.
                if (!(N + 100 < in.RpmGrid[static_cast<size_t>(i + 1)] - 1)) break;
            }
        }
        return out;
    } catch (const Fail& f) {
        // The speeds and peaks gathered so far are dropped; the caller gets only the step and its
        // text.
        return EngineError{f.step, f.text};
    }
}

}  // namespace corvanta
