// The engine report driver: turns the current test into the engine performance estimate. From the
// engine specs, the cam (specs or cam file) and the head's cylinder-averaged flow it builds both
// valve lift curves and flow tables, walks the crank-angle pass and then either runs the engine
// model and writes the summary (report mode) or leaves the crank-angle curves (graph mode).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calc/cylinder_averages.h"
#include "calc/engine_hook.h"
#include "engine/crank_pass.h"
#include "engine/engine_inputs.h"
#include "engine/engine_summary.h"

namespace corvanta {

// What the estimate needs besides the output builder's environment.
struct EngineEnv {
    int& GraphRPM;                  // speed of the piston curves; raised to 1000 and kept
    std::string TestPath;           // the current test (report mode: named in the error message)
    std::string GraphTestFile;      // the test being graphed (graph mode: named in the error message)
    std::string EnginePath;         // the engine file linked to the test (summary line 1)
    std::filesystem::path install;  // delivered data: TEXT/ENGOUT*.TXT
    std::filesystem::path home;     // the program home: CAMFILES
    // Set by the summary from the paths.
    EngineSummaryTitles titles;
    // Set by a graph of several tests: a test whose estimate stops on its specs is noted here (its
    // graphed file) and the graph names them all in one message, instead of a box per test.
    std::vector<std::string>* FailedTests = nullptr;
};

// True when some averaged row's flow sum is above 1 (smaller sums are no flow data).
bool HasFlowData(const CylAvgTable& avg, int rows);

// Turns the flow sums of the averaged rows into flows (CFM: sum x FlowToCfm / count, written back
// into the rows) and builds the side's flow table: point 0 the zero-flow point (just below the
// first lift when that is 0 or less), then one point per row, lifts x LenToIn.
FlowTable AveragedFlowTable(CylAvgTable& avg, int rows, double FlowToCfm, double LenToIn);

// The failure path of the estimate: the message's text for an error at a step.
std::string EngineErrorText(const EngineError& error, const std::string& file_name);

// Runs the estimate. Report mode (request.IsGraph == 0) writes the summary into out.OutLines;
// graph mode writes the crank-angle curves into out.PlotData and out.ChanNames, out.OutCnt and
// NumPlotCurves. Every failure clears out.OutLines, sets out.OutCnt to 49 and writes
// "Engine Performance Report not possible.  Check input specs." into out.OutLines(1); the user has
// been told why (the cam file routines, the no-data message or the error message).
void RunEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& request, int& NumPlotCurves,
                     EngineEnv& engine);

// The output builder's hook to the estimate on engine (which the caller keeps while building): a
// multi-test graph's test file is handed on to it before each run.
EngineReportFn EngineReportHook(EngineEnv& engine);

}  // namespace corvanta
