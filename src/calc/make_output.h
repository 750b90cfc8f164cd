// The output builder: turns the current test into the calculated report table, the graph curves
// or the port velocity surveys chosen by one output definition line, with the user's report or
// graph settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/corrected_flow.h"
#include "model/output_state.h"
#include "model/config_state.h"
#include "model/preferences.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// The comparison step that follows a report run whose CompareCnt is not 0 (the comparison
// writes its compare file and merges the two tests). Reads and rewrites the output.
using CompareTestsFn = std::function<void(const std::string& spec_line, OutputState& out)>;

struct OutputEnv;
struct EngineReportRequest;
// The engine performance estimate, handed in by a caller that can make one (the engine area's
// EngineReportHook); empty: the estimate is not possible.
using EngineReportFn = std::function<void(OutputEnv& env, OutputState& out, const EngineReportRequest& request,
                                          int& NumPlotCurves)>;

// What a build reads and may change besides its output.
struct OutputEnv {
    TestTables& test;          // the test to build from (its IntExh and PortCnt are rewritten)
    const Preferences& prefs;
    FlowContext& flow;         // bench flags of the flow calculation, derived afresh by every build
    RptSettings& rpt;          // report choices; an exhaust pressure below 3 is stored back as "10"
    GraphSettings& graph;      // graph choices, likewise
    int SeparateExhPres;       // 1: exhaust flows are corrected to their own pressure
    Prompt& prompt;
    CompareTestsFn CompareTests;  // empty: no comparison step is run
    EngineReportFn EngineReport = {};  // the engine estimate; empty: not possible
    std::string GraphTestFile = {};    // the test a multi-test graph is building (named by the estimate's messages)
};

// The message of a one-cylinder report for a cylinder the test does not have (the cylinder's
// number as the head numbers it, and the test's count of cylinders).
std::string MissingCylinderText(int cylinder, int cylinders);

// Builds the output of OutSpecLine. OutKind 3 is a report, any other value a graph. GraphTestNo
// is the test's number within a multi-test graph (0 otherwise); NumPlotCurves receives the
// curves per test. Results are in out (see OutputState); a report that cannot be built leaves
// OutCnt at -1.
void MakeOutput(OutputEnv& env, OutputState& out, int& GraphTestNo, int OutKind, const std::string& OutSpecLine,
                int& NumPlotCurves);

// Loads a test into the given tables; false when it could not be used.
using LoadTestFn = std::function<bool(const std::string& path, TestTables& into)>;

// The graph output of one test of a multi-test graph.
struct GraphTestOutput {
    std::string path;
    bool loaded = false;
    int OutCnt = -1;
    int NumPlotCurves = 0;
    PlotTable PlotData;
    std::array<std::string, kChanNameCount> ChanNames;
    std::array<std::string, 9> TitleBlock;
    std::string TestComments;  // the test's comments, for the printed graph
    double CorrPresInt = 0;
    double CorrPresExh = 0;
    int CrankGraph = 0;
    int VelMapGraph = 0;
};

// Builds the graph of OutSpecLine for each test in paths, loading each into tables of its own
// with load (the current test in env.test is not touched), so that several tests can be drawn
// together. The first test that loads sets the pressures of an as-tested graph for all of them.
// out holds the output of the last test built.
std::vector<GraphTestOutput> MakeGraphOutputs(OutputEnv& env, OutputState& out, const std::vector<std::string>& paths,
                                              const LoadTestFn& load, const std::string& OutSpecLine);

}  // namespace corvanta
