// Fuzz target for the engine summary's template reader: any text as the ENGOUT template, with
// figures taken from the input's first bytes. Nothing may crash or write past the report lines;
// a template that does not fit must come back as an error.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/output_state.h"
#include "engine/engine_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvanta;
    EngineSummaryValues v;
    double figures[4] = {5700, 400, 0.9, 1.6};
    const size_t take = std::min(size, sizeof(figures));
    std::memcpy(figures, data, take);
    v.PowerPeakRpm = figures[0];
    v.TorquePeakRpm = figures[0] / 2;
    v.PeakPower = figures[1];
    v.PeakTorque = figures[1];
    v.PowerPeakVE = v.TorquePeakVE = figures[2];
    v.IntPortEquivDia = figures[3];
    v.EngineDisp = 350;
    v.CylDisp = 43.75;
    v.ClearanceVol = 5.1;
    v.CompressionRatio = 9.5;
    v.IntRockerRatio = v.ExhRockerRatio = 1.5;
    v.IntPortLength = 5;
    v.PistonTravelPerRev = 0.58;
    v.PumpUpRpm = 6500;
    const std::string text(reinterpret_cast<const char*>(data) + take, size - take);
    EngineSummaryContext ctx;
    ctx.TestPath = "/x/KZRDAT/Smith/H-1";
    ctx.EnginePath = "/x/XENGINE/E-1";
    ctx.CategoryWord = "Customer";
    std::vector<std::string> lines(kOutLineCount);
    EngineSummaryTitles titles;
    const auto error = FillEngineSummaryText(v, ctx, text, lines, titles);
    if (lines.size() != static_cast<size_t>(kOutLineCount)) __builtin_trap();
    // A summary that succeeded always has its two fixed last lines.
    if (!error && (lines[33].rfind("  Engine Disp., cu in", 0) != 0 || lines[34].empty())) __builtin_trap();
    return 0;
}
