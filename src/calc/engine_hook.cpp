#include "calc/engine_hook.h"


namespace corvanta {

void MakeEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& request, int& NumPlotCurves) {
    if (env.EngineReport) {
        env.EngineReport(env, out, request, NumPlotCurves);
        return;
    }
    // A caller without the engine's paths (a comparison build) cannot make an estimate: the user is
    // told and nothing is shown as a result.
    env.prompt.Message(kEngineNotPossible, "", Buttons::OK);
    for (auto& line : out.OutLines) line.clear();
    out.OutCnt = kEngineFailedCount;
    out.OutLines[1] = kEngineNotPossible;
}

}  // namespace corvanta
