#include "calc/engine_hook.h"

namespace corvanta {

void MakeEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& /*request*/,
                      int& /*NumPlotCurves*/) {
    // The crank-angle engine model is not part of the program yet: every request takes the
    // estimate's own failure path, so the user is told and nothing is shown as a result.
    env.prompt.Message(kEngineNotPossible, "", Buttons::OK);
    out.OutCnt = kEngineFailedCount;
    out.OutLines[1] = kEngineNotPossible;
}

}  // namespace corvanta
