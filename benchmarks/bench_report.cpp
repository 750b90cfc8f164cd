// Printing the 8-cylinder, 30-point "Calculated Flow, Int & Exh" report with its four spec sections
// on the recording printer (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../tests/support/recording_printer.h"
#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "calc/results_grid.h"
#include "model/app_state.h"
#include "model/data_columns.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "report/report_job.h"

namespace {

using namespace corvanta;

const std::filesystem::path kInstall = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";

class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// A fixed date and time give every pass the same text to print and keep system clock calls out of
// the measurement.
class PinnedClock : public Clock {
public:
    DateTime Now() override { return DateTime{2026, 12, 17, 9, 30, 0}; }
    double Timer() override { return 0; }
};

// Eight cylinders of thirty points with swirl, tumble, temperatures, barometer and two velocity
// surveys per port, on bench type 3 (range 1 = 300 CFM) at 28".
void FillEightCylinders(TestTables& t, const Preferences& prefs) {
    // Sets up the menu tables before any spec is written, so the values below go into prepared
    // tables and are not overwritten by the setup.
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 11) = "300";
    t.Spec(kSecBench, 18) = "300";
    t.Spec(kSecBench, 16) = ".300";
    t.Spec(kSecBench, 17) = ".500";
    const char* head[][2] = {{"0", "2"}, {"1", "1.600"}, {"2", ".275"}, {"3", "1.400"}, {"4", "45"}, {"5", "1"},
                             {"7", "1.000"}, {"8", "1.800"}, {"10", "2"}, {"11", "1.300"}, {"12", ".275"},
                             {"17", "1.100"}, {"20", "7"}};
    // Turns the index text into a number for the spec and keeps the value as text, as in {"17",
    // "1.100"} for head spec 17.
    for (const auto& h : head) t.Spec(kSecHead, std::stoi(h[0])) = h[1];
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    for (int opt : {7, 8, 9, 10, 11}) t.Spec(kSecTestOptions, opt) = "1";
    t.Spec(kSecTestOptions, 18) = "2";
    t.Spec(kSecTestOptions, 20) = ".300";
    t.Spec(kSecTestOptions, 21) = ".500";
    t.NumPoints = 30;
    t.PortCnt = 16;
    // Called once the options, point count and port count are in place, since it works from the
    // tables it is given.
    SetDataColumns(t, prefs);
    for (int port = 0; port < 16; ++port) {
        for (int p = 1; p <= 30; ++p) {
            auto& row = t.TestData[port][p - 1];
            // Steps of 0.02 from 0.02 at point 1 to 0.60 at point 30.
            row[0] = Format(0.02 * p, "##.000");
            row[2] = "1";
            row[3] = "28";
            // For point 10 of port 4 this is 5 + 30 + 0.4 = 35.4.
            row[4] = Format(5 + 3 * p + 0.1 * port, "##0.0");
            row[5] = "70";
            row[6] = "72";
            row[11] = "29.4";
            // Odd ports keep columns 9 and 13 as they were; on even ports column 13 runs from 201
            // to 230.
            if (port % 2 == 0) {
                row[9] = std::to_string(500 + 40 * p);
                row[13] = std::to_string(200 + p);
            }
            // Nine values at each of two points; at port 15 they go from 170 in column 21 to 210
            // in column 29.
            if (p == 15 || p == 25)
                for (int k = 1; k <= 9; ++k) row[20 + k] = std::to_string(150 + 5 * k + port);
        }
    }
}

// Prepares everything the printing needs before the loop: fill the test, find the report's
// definition, calculate its output, lay out the results grid. Each step uses what the one before
// left in app or line, so the order can't change, and PrintTestReport alone is measured along with
// its printer.
void BM_PrintReport(benchmark::State& state) {
    auto app = std::make_unique<AppState>();
    app->paths.install = kInstall;
    FillEightCylinders(app->test, app->prefs);
    // Two lines joined by CR LF, so the printed comments have a line break to deal with.
    app->test.TestComments = "Ported by J. Ames\r\nIntake bowls blended, short side radius raised .030";
    app->files.TestPath = "/lib/KZRDAT/Smith/SBC 23 deg";
    app->rpt.RptPresInt = app->rpt.RptPresExh = "28";
    SilentPrompt prompt;
    std::string line;
    std::string base = OutputSpecBase(kOutKindReport);
    // Writes the definition found under this name into line, which MakeOutput then works from.
    FindOutputSpec(kInstall, app->prefs, base, "Calculated Flow, Int & Exh", line);
    OutputEnv env{app->test, app->prefs, app->flow, app->rpt, app->graph, 0, prompt, {}};
    int test_no = 0, curves = 0;
    MakeOutput(env, app->output, test_no, kOutKindReport, line, curves);
    // FillResultsGrid is handed no definition of its own, so the line is stored in the output
    // state before the call.
    app->output.OutSpecLine = line;
    FillResultsGrid(*app, prompt, ResultsHooks{}, true);
    // Guards the measurement: a missing or short grid would print quickly and give a good time for
    // too little work. Leaving before the loop is allowed once SkipWithError has been called.
    if (app->output.DispGrid.GrdOut.Rows() < 300) {
        state.SkipWithError("the report grid was not built");
        return;
    }
    ReportJobInput in;
    // Switches on six of the entries; the others keep their defaults.
    for (int i : {0, 1, 2, 4, 5, 7}) in.Check3D1[static_cast<size_t>(i)] = true;
    PinnedClock clock;
    for (auto _ : state) {
        // A new printer for each pass starts with an empty list of operations; a shared one would
        // grow with every pass and slow the later ones.
        testing::RecordingPrinter printer;
        PrintTestReport(*app, in, printer, prompt, clock);
        benchmark::DoNotOptimize(printer.ops.size());
    }
}

BENCHMARK(BM_PrintReport)->Unit(benchmark::kMillisecond);

}  // namespace
