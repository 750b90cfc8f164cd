// The hand-off from the output builder to the engine performance estimate: the "Perf" report and
// the crank-angle graphs ("Area", "Psue", "Piston" lines).
#pragma once

#include <string>
#include <vector>

#include "calc/make_output.h"
#include "model/output_state.h"

namespace corvanta {

// What the output builder hands over, in its own terms.
struct EngineReportRequest {
    double PresFactorInt = 1;  // flow multipliers from the test pressure to the corrected-to pressure
    double PresFactorExh = 1;
    int BenchTempFlag = 0;
    int PortCnt = 0;
    double CorrPresExhVal = 0;  // corrected-to pressures, in the test's pressure unit
    double CorrPresIntVal = 0;
    std::string OutSpecLine;
    int GraphTestNo = 0;        // -999 for a "Perf" report
    std::vector<std::string> TestTitles;  // read only when GraphTestNo is above 0
    int CylStart = 1;
    int CylStep = 1;
    int IsGraph = 0;
};

// The text the estimate leaves in OutLines(1), and the OutCnt it sets, when it is not possible.
inline constexpr const char* kEngineNotPossible = "Engine Performance Report not possible.  Check input specs.";
inline constexpr int kEngineFailedCount = 49;

// Writes the estimate's report lines into out.OutLines (report) or its curves into out.PlotData
// and out.ChanNames with out.OutCnt and NumPlotCurves (graph). When the estimate is not possible
// it says so, sets out.OutCnt to 49 and writes kEngineNotPossible into out.OutLines(1).
void MakeEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& request, int& NumPlotCurves);

}  // namespace corvanta
