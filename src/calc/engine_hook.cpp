#include "calc/engine_hook.h"

#include <algorithm>
#include <string>

namespace corvanta {

void MakeEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& /*request*/,
                      int& /*NumPlotCurves*/) {
    // The crank-angle engine model is not part of the program yet: every request takes the
    // estimate's own failure path, so the user is told and nothing is shown as a result.
    env.prompt.Message(kEngineNotPossible, "", Buttons::OK);
    // The lines of the report shown before (a comparison's text) must not show under this title.
    std::fill(out.OutLines.begin(), out.OutLines.end(), std::string());
    out.OutCnt = kEngineFailedCount;
    out.OutLines[1] = kEngineNotPossible;
}

}  // namespace corvanta
