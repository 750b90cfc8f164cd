// The engine estimate's arithmetic: the speed sweep of the engine model alone, the crank-angle pass
// and the sweep together (with both lift curves from the cam specs), and the reading of each
// delivered cam file layout. Targets: a sweep, and pass plus sweep, under 20 ms; a cam file read
// under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/cam_files.h"
#include "engine/crank_pass.h"
#include "engine/engine_cycle.h"
#include "engine/valve_lift.h"

namespace {

namespace fs = std::filesystem;
using namespace corvanta;

// No box is expected; one would mean a cam file was refused.
class EngineBenchPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override {
        // The box is answered at once so the run cannot block; the count is what the benchmark
        // looks at after its loop.
        ++boxes;
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int boxes = 0;
};

// A 350 cubic inch small block with a mild hydraulic cam.
EngineCycleInputs SmallBlockModel() {
    EngineCycleInputs in;
    // The three tables below belong together entry by entry: 2500 rpm goes with a closing angle of
    // 38 and an overlap loss of 0.8. A speed added to one needs an entry in the others.
    in.RpmGrid = {2500, 2900, 3300, 3700, 4100, 4500, 4900, 5300, 5700, 6100};
    in.CloseAngleByRpm = {38, 41, 44, 47, 50, 53, 56, 59, 62, 65};
    in.OverlapLossByRpm = {0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6};
    in.Stroke = 3.48;
    in.PistonArea = 12.566;
    // Piston area times stroke, 12.566 * 3.48 = 43.73, so these three values must be changed
    // together. Eight cylinders make 349.8 cubic inches.
    in.CylDisp = 43.73;
    in.CompressionRatio = 9.5;
    in.NumCyl = 8;
    in.IntFlowCoef = 0.31;
    in.IntValveArea = 2.95;
    in.IntCloseAngle = 62;
    in.IntClose = 40;
    in.IntPortEquivDia = 1.62;
    in.IntRockerRatio = 1.5;
    in.ExhRockerRatio = 1.5;
    in.ExhIntFlowRatio = 0.78;
    in.MachIdxLow = 0.25;
    in.MachIdxMid = 0.45;
    in.MachIdxHigh = 0.93;
    in.PortVelPeak = 256.3;
    in.TunedRpm = 4300;
    in.RamGain = 0.42;
    in.FlowLimitRpm = 6100;
    in.OverlapFlowArea = 18.5;
    // The intake opens at 330, before the exhaust closes at 392, which leaves 62 degrees with both
    // valves open.
    in.IntSeatOpen = 330;
    in.IntSeatClose = 634;
    in.ExhSeatClose = 392;
    in.ExhOpenPos = 90;
    in.ExhVelFactor = 0.061;
    in.ExhPulseTime = 38.2;
    in.WaveTimePerInch = 2.0 / 12 / 1400;
    in.ExhRunnerLength = 31.5;
    in.ScavengeFactor = 0.74;
    in.PeakFlowCoef = 0.62;
    in.PumpUpRpm = 6500;
    return in;
}

void BM_EngineSweep(benchmark::State& state) {
    const EngineCycleInputs in = SmallBlockModel();
    for (auto _ : state) {
        auto r = RunEngineCycle(in);
        benchmark::DoNotOptimize(r);
        if (!r.ok()) state.SkipWithError("the sweep failed");
    }
}
BENCHMARK(BM_EngineSweep)->Unit(benchmark::kMicrosecond);

// Builds a one-valve port from the valve diameter alone, with a fixed stem and seat angle. Stem
// and throat are set before the net areas because those read them back from g. For 2.02 the throat
// is 1.778, the net valve area 3.11 and the net throat area 2.39.
PortGeometry Valve(double dia) {
    PortGeometry g;
    g.Valves = 1;
    g.Diameter = dia;
    g.Stem = 0.343;
    g.Throat = 0.88 * dia;
    g.SeatAngle = 45;
    g.ValveCircLength = 3.1416 * dia;
    g.NetValveArea = 0.7854 * (dia * dia - g.Stem * g.Stem);
    g.NetThroatArea = 0.7854 * (g.Throat * g.Throat - g.Stem * g.Stem);
    return g;
}

// Both lift curves from the cam specs of the SBC-350 example, the crank-angle pass over a ported
// head's flow, and the sweep.
void BM_PassAndSweep(benchmark::State& state) {
    // Each pair is a lift and the flow at that lift, in rising order and starting from a closed
    // valve with no flow.
    const FlowTable intake_flow = {{0, 0}, {0.1, 72}, {0.2, 140}, {0.3, 198}, {0.4, 238}, {0.5, 262}, {0.6, 270}};
    const FlowTable exhaust_flow = {{0, 0}, {0.1, 58}, {0.2, 112}, {0.3, 150}, {0.4, 172}, {0.5, 184}, {0.6, 190}};
    PlotTable plot;
    std::array<std::string, kChanNameCount> names;
    for (auto _ : state) {
        // Fresh zeroed curves each turn keep the samples of the turn before out of the synthesis.
        LiftCurve exh{}, intake{};
        LiftSpecs ex;
        ex.LobeLift = 0.320;
        ex.Duration = 230;
        ex.Centerline = 66;
        ex.RockerRatio = 1.5;
        ex.Lash = 0.006;
        // The intake starts as a copy of the exhaust specs, so rocker ratio and lash are shared
        // and just lift, duration and centerline differ.
        LiftSpecs in = ex;
        in.LobeLift = 0.310;
        in.Duration = 224;
        in.Centerline = 108;
        const auto re = SynthesizeValveLift(ex, exh);
        const auto ri = SynthesizeValveLift(in, intake);
        if (!re.ok() || !ri.ok()) {
            state.SkipWithError("the lift synthesis failed");
            // SkipWithError records the error but does not leave a ranged loop; without the break,
            // value() would be called on a failed result.
            break;
        }
        CrankPassInputs pass;
        pass.ExhCurve = &exh;
        pass.IntCurve = &intake;
        // Half the span before the centerline, rounded down to a whole degree and moved to the
        // exhaust's place in the cycle. With a span of 280 the opening is 66 - 140 + 180 = 106 and
        // the closing 386.
        pass.ExhOpenPos = static_cast<int16_t>(std::floor(66 - re.value().Span / 2.0) + 180);
        pass.ExhSeatClose = static_cast<int16_t>(pass.ExhOpenPos + re.value().Span);
        // The same step for the intake, offset by 360: a span of 280 gives 108 - 140 + 360 = 328,
        // a closing of 608 and a middle of 468, which is the centerline plus 360.
        pass.IntSeatOpen = static_cast<int16_t>(std::floor(108 - ri.value().Span / 2.0) + 360);
        pass.IntSeatClose = static_cast<int16_t>(pass.IntSeatOpen + ri.value().Span);
        pass.IntMidPos = static_cast<int16_t>((pass.IntSeatOpen + pass.IntSeatClose) / 2);
        pass.ExhFlow = exhaust_flow;
        pass.IntFlow = intake_flow;
        pass.ExhGeo = Valve(1.6);
        pass.IntGeo = Valve(2.02);
        // Both sides share one factor, 1 / (87.1 * 1.6733), about 0.00686, so the two flow curves
        // are scaled alike.
        pass.ExhAreaFactor = pass.IntAreaFactor = 1 / (87.1 * std::sqrt(2.8));
        pass.ExhRockerRatio = pass.IntRockerRatio = 1.5;
        // The values go in by position, so their order must follow the struct. The third is 5.7
        // over half the stroke, 3.276; the fourth is the crank pin's speed at 6000 rpm, about 5466
        // feet a minute.
        pass.Piston = {3.48, 5.7, 5.7 / 1.74, 6000 * 6.2832 * 3.48 / 2 / 12, 700, 12.566 / 60, 43.73};
        const auto p = CrankAnglePass(pass, plot, names);
        if (!p.ok()) {
            state.SkipWithError("the crank-angle pass failed");
            break;
        }
        // The sweep runs on the preset engine with four values replaced by results of the pass;
        // the rest of the model does not follow the curves above.
        EngineCycleInputs model = SmallBlockModel();
        model.IntFlowCoef = p.value().IntFlowCoef;
        model.ExhIntFlowRatio = p.value().ExhIntFlowRatio;
        model.OverlapFlowArea = p.value().OverlapFlowArea;
        model.PeakFlowCoef = p.value().PeakFlowCoef;
        auto r = RunEngineCycle(model);
        benchmark::DoNotOptimize(r);
        if (!r.ok()) state.SkipWithError("the sweep failed");
    }
}
BENCHMARK(BM_PassAndSweep)->Unit(benchmark::kMicrosecond);

// Found from the path of this source at build time, so the source tree must still be there when
// the benchmark runs.
const fs::path kCamFiles = fs::path(__FILE__).parent_path().parent_path() / "data" / "CAMFILES";

// Detection and reading of one delivered cam file.
void BM_ReadCamFile(benchmark::State& state, const char* name) {
    const std::string path = (kCamFiles / name).string();
    EngineBenchPrompt prompt;
    for (auto _ : state) {
        // Detection runs first and is timed too, since the kind and the split file name it returns
        // fill the request below.
        const CamFileDetection d = DetectCamFileType(1, path, prompt);
        CamReadRequest req;
        req.Path = path;
        req.RockerRatio = 1.5;
        req.Centerline = 108;
        req.Lash = 0.012;
        req.Kind = d.Kind;
        req.CamFolder = d.CamFolder;
        req.CamBaseName = d.CamBaseName;
        req.CamExtension = d.CamExtension;
        LiftCurve curve{};
        // Kind C has a reader of its own; the other kinds share ReadCamFile.
        if (d.Kind == "C") {
            auto r = ReadCamProfileText(req, curve, prompt);
            benchmark::DoNotOptimize(r);
        } else {
            auto r = ReadCamFile(req, curve, prompt);
            benchmark::DoNotOptimize(r);
        }
    }
    // The count covers the whole run, so a single box in any turn marks the result as failed.
    if (prompt.boxes != 0) state.SkipWithError("the cam file was refused");
}
// The second argument just labels the case in the results; which reader runs is decided by what
// detection finds in the file.
BENCHMARK_CAPTURE(BM_ReadCamFile, D, "SBC350-D.CAM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadCamFile, DD, "SBC350-DD.CAM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadCamFile, C, "SBC350-C.CAM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadCamFile, I, "SBC350-I.CAM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadCamFile, S, "SBC350-S.CAM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadCamFile, Andrews, "SBC350.OPN")->Unit(benchmark::kMicrosecond);

}  // namespace
