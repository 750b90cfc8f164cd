// Building each delivered report and graph for an 8-cylinder, 30-point test (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "model/data_columns.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"

namespace {

using namespace corvanta;

// The delivered data tree of this source tree.
const std::filesystem::path kInstall = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";

// Answers every box with OK (only the engine estimate's "not possible" box appears).
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Eight cylinders of thirty points with swirl, tumble, temperatures, barometer and two velocity
// surveys per port, on bench type 3 (range 1 = 300 CFM) at 28".
void FillEightCylinders(TestTables& t, const Preferences& prefs) {
    // The order matters: the menu tables are set up first, then the specs, NumPoints and PortCnt
    // are filled in, and SetDataColumns comes after them because it is handed the tables in that
    // state.
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 11) = "300";
    t.Spec(kSecBench, 18) = "300";
    t.Spec(kSecBench, 16) = ".300";
    t.Spec(kSecBench, 17) = ".500";
    // Pairs of head spec index and value, both as text; the index goes through std::stoi, so
    // {"10", "2"} sets head spec 10 to "2".
    const char* head[][2] = {{"0", "2"}, {"1", "1.600"}, {"2", ".275"}, {"3", "1.400"}, {"4", "45"}, {"5", "1"},
                             {"7", "1.000"}, {"8", "1.800"}, {"10", "2"}, {"11", "1.300"}, {"12", ".275"},
                             {"17", "1.100"}, {"20", "7"}};
    for (const auto& h : head) t.Spec(kSecHead, std::stoi(h[0])) = h[1];
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    for (int opt : {7, 8, 9, 10, 11}) t.Spec(kSecTestOptions, opt) = "1";
    t.Spec(kSecTestOptions, 18) = "2";
    t.Spec(kSecTestOptions, 20) = ".300";
    t.Spec(kSecTestOptions, 21) = ".500";
    t.NumPoints = 30;
    // Two ports for each of the eight cylinders.
    t.PortCnt = 16;
    SetDataColumns(t, prefs);
    for (int port = 0; port < 16; ++port) {
        for (int p = 1; p <= 30; ++p) {
            // Points count from 1 but rows from 0, so point 1 is row 0 and point 30 is row 29.
            auto& row = t.TestData[port][p - 1];
            row[0] = Format(0.02 * p, "##.000");
            row[2] = "1";
            row[3] = "28";
            // Rises with the point and slightly with the port, so no two ports have equal columns:
            // 8.0 for point 1 of port 0, 96.5 for point 30 of port 15.
            row[4] = Format(5 + 3 * p + 0.1 * port, "##0.0");
            row[5] = "70";
            row[6] = "72";
            row[11] = "29.4";
            // Columns 9 and 13 are filled for even ports only; column 9 runs from 540 at point 1
            // to 1700 at point 30.
            if (port % 2 == 0) {
                row[9] = std::to_string(500 + 40 * p);
                row[13] = std::to_string(200 + p);
            }
            // The two surveys sit at points 15 and 25 and take columns 21 to 29; on port 0 they
            // hold 155, 160 and so on up to 195.
            if (p == 15 || p == 25)
                for (int k = 1; k <= 9; ++k) row[20 + k] = std::to_string(150 + 5 * k + port);
        }
    }
}

// Gets the definition lines of one kind in two steps: LoadOutputSpecs fills the names, then
// FindOutputSpec looks up the line for each trimmed name. The list ends at the first empty name or
// the first one containing "End".
std::vector<std::string> Definitions(int kind) {
    const Preferences prefs;
    // One slot more than the maximum, because the names are read from index 1 and the last index
    // is kMaxOutputSpecs itself.
    std::vector<std::string> names(kMaxOutputSpecs + 1);
    LoadOutputSpecs(kInstall, prefs, names, kind);
    std::vector<std::string> lines;
    for (int i = 1; i <= kMaxOutputSpecs && !names[static_cast<size_t>(i)].empty(); ++i) {
        if (Contains(names[static_cast<size_t>(i)], "End")) break;
        std::string base = OutputSpecBase(kind);
        // Declared inside the loop so that text found for one name can't carry over to the next.
        std::string line;
        FindOutputSpec(kInstall, prefs, base, Trim(names[static_cast<size_t>(i)]), line);
        lines.push_back(line);
    }
    return lines;
}

void BuildEach(benchmark::State& state, int kind) {
    // Both lists are loaded once, on the first call of either kind, and kept for the later runs,
    // so file reading stays out of the timing.
    static const std::vector<std::string> reports = Definitions(kOutKindReport);
    static const std::vector<std::string> graphs = Definitions(kOutKindGraph);
    const auto& lines = kind == kOutKindReport ? reports : graphs;
    const auto index = static_cast<size_t>(state.range(0));
    // The argument was counted from a separate call of Definitions at registration; this check
    // keeps the index inside the list loaded here.
    if (index >= lines.size()) {
        state.SkipWithError("no such definition");
        return;
    }
    const std::string& line = lines[index];
    state.SetLabel(Trim(Left(line, kMenuNameLength)));

    Preferences prefs;
    auto test = std::make_unique<TestTables>();
    FillEightCylinders(*test, prefs);
    FlowContext flow;
    RptSettings rpt;
    GraphSettings graph;
    rpt.RptPresInt = rpt.RptPresExh = "28";
    graph.GraphPresInt = graph.GraphPresExh = "28";
    SilentPrompt prompt;
    auto out = std::make_unique<OutputState>();
    OutputEnv env{*test, prefs, flow, rpt, graph, 0, prompt, {}};
    for (auto _ : state) {
        // Both start from zero in each pass, while out is reused, so later passes build over the
        // output of the one before.
        int test_no = 0;
        int curves = 0;
        MakeOutput(env, *out, test_no, kind, line, curves);
        benchmark::DoNotOptimize(out->OutCnt);
    }
}

void BM_BuildReport(benchmark::State& state) { BuildEach(state, kOutKindReport); }
void BM_BuildGraph(benchmark::State& state) { BuildEach(state, kOutKindGraph); }

// One run per delivered definition.
void EveryReport(benchmark::internal::Benchmark* b) {
    // Argument i is the index of a line in BuildEach, so both must get their list from the same
    // Definitions call. Apply runs this during static initialization, before main, which is why
    // kInstall must be defined above the BENCHMARK lines in this file.
    for (size_t i = 0; i < Definitions(kOutKindReport).size(); ++i) b->Arg(static_cast<int64_t>(i));
}
void EveryGraph(benchmark::internal::Benchmark* b) {
    for (size_t i = 0; i < Definitions(kOutKindGraph).size(); ++i) b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_BuildReport)->Apply(EveryReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGraph)->Apply(EveryGraph)->Unit(benchmark::kMillisecond);

}  // namespace
