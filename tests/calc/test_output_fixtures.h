// Small tests filled straight into the tables, and the definition lines the output tests build.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/make_output.h"
#include "model/output_state.h"
#include "model/data_columns.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "support/scripted_prompt.h"

namespace corvanta::testing {

// A definition line: the name padded to 41 characters, the channel count, then per channel its
// two-digit code and its 8-character label.
inline std::string SpecLine(const std::string& name, const std::vector<std::pair<int, std::string>>& channels = {}) {
    std::string line = name;
    line.resize(41, ' ');
    const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    line += two(static_cast<int>(channels.size()));
    for (const auto& [code, label] : channels) {
        std::string l = label;
        l.resize(8, ' ');
        line += two(code) + l;
    }
    return line;
}

// The head both small tests share: one intake valve of 2.000" (stem .300", round port 1.500")
// and one exhaust valve of 1.600" (stem .300", round port 1.200"); no throat, so the flow area
// is the curtain area lift x pi x diameter up to the net valve area.
inline void SetHead(TestTables& t, int cylinders) {
    t.Spec(kSecHead, 0) = "0";
    t.Spec(kSecHead, 1) = "2.000";
    t.Spec(kSecHead, 2) = ".300";
    t.Spec(kSecHead, 5) = "0";
    t.Spec(kSecHead, 7) = "1.500";
    t.Spec(kSecHead, 10) = "0";
    t.Spec(kSecHead, 11) = "1.600";
    t.Spec(kSecHead, 12) = ".300";
    t.Spec(kSecHead, 15) = "0";
    t.Spec(kSecHead, 17) = "1.200";
    t.Spec(kSecHead, 20) = std::to_string(cylinders - 1);
    t.Spec(kSecHead, 21) = "0";
    t.Spec(kSecHead, 22) = "0";
}

// One cylinder, three points, English units. Bench type 3 with range 2 = 100 CFM on both sides,
// measured and nominal test pressure 28: a point's flow is its flow reading less the leakage.
// Intake (leakage 1): .100/40, .200/70, .300/90 -> 39, 69, 89 CFM.
// Exhaust (no leakage): .100/30, .200/50, .300/60 -> 30, 50, 60 CFM.
inline void FillOneCylinderTest(TestTables& t) {
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 1) = "1";
    t.Spec(kSecBench, 12) = "100";
    t.Spec(kSecBench, 19) = "100";
    SetHead(t, 1);
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    t.NumPoints = 3;
    t.PortCnt = 2;
    t.FlowFmt = "#####.0";
    const char* lifts[] = {".100", ".200", ".300"};
    const char* readings[2][3] = {{"40", "70", "90"}, {"30", "50", "60"}};
    for (int port = 0; port < 2; ++port) {
        for (int p = 1; p <= 3; ++p) {
            t.Cell(port, p, 0) = lifts[p - 1];
            t.Cell(port, p, 2) = "2";
            t.Cell(port, p, 3) = "28";
            t.Cell(port, p, 4) = readings[port][p - 1];
        }
    }
    t.PortLeak[0] = "1";
}

// Two cylinders, three points, English units, flows typed in directly (test option 6 = 1), swirl
// recorded on the intake, velocity probes at two survey lifts (.200 and .300). Flows:
//   port 0 (Int #1) 40, 70, 90; port 2 (Int #2) 44, 74, 86;
//   port 1 (Exh #1) 30, 50, 60; port 3 (Exh #2) 32, 54, 58.
// Swirl: port 0 1000, 1500, 2000; port 2 1200, 1700, 1900.
// Probe readings (velocities, test option 19 = 0), locations A..I = data columns 21..29, at
// point 2 (.200) and point 3 (.300) of every port: port q, point p, location k (1..9) reads
// 100 * (q + 1) + 10 * p + k, except port 0 point 2 location I, which reads 0.
inline void FillTwoCylinderTest(TestTables& t) {
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 1) = "1";
    t.Spec(kSecBench, 15) = "";
    t.Spec(kSecBench, 16) = ".200";
    t.Spec(kSecBench, 17) = ".300";
    SetHead(t, 2);
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    t.Spec(kSecTestOptions, 3) = "4.000";
    t.Spec(kSecTestOptions, 6) = "1";
    t.Spec(kSecTestOptions, 10) = "1";
    t.Spec(kSecTestOptions, 18) = "2";
    t.Spec(kSecTestOptions, 19) = "0";
    t.Spec(kSecTestOptions, 20) = ".200";
    t.Spec(kSecTestOptions, 21) = ".300";
    t.NumPoints = 3;
    t.PortCnt = 4;
    t.FlowFmt = "#####.0";
    const char* lifts[] = {".100", ".200", ".300"};
    const char* flows[4][3] = {{"40", "70", "90"}, {"30", "50", "60"}, {"44", "74", "86"}, {"32", "54", "58"}};
    const char* swirl[2][3] = {{"1000", "1500", "2000"}, {"1200", "1700", "1900"}};
    for (int port = 0; port < 4; ++port) {
        for (int p = 1; p <= 3; ++p) {
            t.Cell(port, p, 0) = lifts[p - 1];
            t.Cell(port, p, 7) = flows[port][p - 1];
            if (port % 2 == 0) t.Cell(port, p, 9) = swirl[port / 2][p - 1];
            if (p >= 2)
                for (int k = 1; k <= 9; ++k) t.Cell(port, p, 20 + k) = std::to_string(100 * (port + 1) + 10 * p + k);
        }
    }
    t.Cell(0, 2, 29) = "0";
}

// Eight cylinders of thirty points with every recorded quantity: the largest test the tables hold,
// in the unit system of prefs. Bench type 3, range 1 = 300 CFM (141.6 LPS), tested at 28" (71 cm);
// lifts .020" to .600" (0.5 to 15 mm); swirl and tumble on the intake; temperatures, barometer and
// humidity on every point; probe option probe_option with survey lifts at points 15 and 25 (probe
// option 3: one probe reading on every point).
inline void FillEightCylinderTest(TestTables& t, const Preferences& prefs, int probe_option = 2) {
    InitSpecMenuTables(t);
    const bool metric = prefs.PrefValues[18] == 1;
    const double len = metric ? 25.4 : 1.0;
    const char* lift_fmt = metric ? "###.00" : "##.000";
    auto length = [&](double inches) { return Format(inches * len, lift_fmt); };
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 1) = "0";
    t.Spec(kSecBench, 11) = metric ? "141.6" : "300";
    t.Spec(kSecBench, 18) = metric ? "141.6" : "300";
    t.Spec(kSecBench, 16) = length(0.3);
    t.Spec(kSecBench, 17) = length(0.5);
    t.Spec(kSecHead, 0) = "2";
    t.Spec(kSecHead, 1) = length(1.6);
    t.Spec(kSecHead, 2) = length(0.275);
    t.Spec(kSecHead, 3) = length(1.4);
    t.Spec(kSecHead, 4) = "45";
    t.Spec(kSecHead, 5) = "1";
    t.Spec(kSecHead, 7) = length(1.0);
    t.Spec(kSecHead, 8) = length(1.8);
    t.Spec(kSecHead, 10) = "2";
    t.Spec(kSecHead, 11) = length(1.3);
    t.Spec(kSecHead, 12) = length(0.275);
    t.Spec(kSecHead, 15) = "0";
    t.Spec(kSecHead, 17) = length(1.1);
    t.Spec(kSecHead, 20) = "7";
    t.Spec(kSecHead, 21) = "0";
    t.Spec(kSecHead, 22) = "0";
    const std::string pres = metric ? "71" : "28";
    t.Spec(kSecTestOptions, 0) = pres;
    t.Spec(kSecTestOptions, 1) = pres;
    t.Spec(kSecTestOptions, 3) = length(4.0);
    for (int opt : {7, 8, 9, 10, 11}) t.Spec(kSecTestOptions, opt) = "1";
    t.Spec(kSecTestOptions, 18) = std::to_string(probe_option);
    t.Spec(kSecTestOptions, 19) = "0";
    t.Spec(kSecTestOptions, 20) = length(0.3);
    t.Spec(kSecTestOptions, 21) = length(0.5);
    t.NumPoints = 30;
    t.PortCnt = 16;
    SetDataColumns(t, prefs);
    t.FlowFmt = "#####.0";
    for (int port = 0; port < 16; ++port) {
        const double diameter = port % 2 == 0 ? 1.6 : 1.3;
        for (int p = 1; p <= 30; ++p) {
            auto& row = t.TestData[port][p - 1];
            row[0] = length(0.02 * p);
            row[1] = Format(0.02 * p / diameter, "#.000");
            row[2] = "1";
            row[3] = pres;
            row[4] = Format(5 + 3 * p + 0.1 * port, "##0.0");
            row[5] = metric ? "21" : "70";
            row[6] = metric ? "22" : "72";
            row[8] = "1.5";
            row[11] = metric ? "747" : "29.4";
            row[12] = "40";
            if (port % 2 == 0) {
                row[9] = std::to_string(500 + 40 * p + 10 * port);
                row[10] = "3";
                row[13] = std::to_string(200 + p);
                row[14] = "2";
            }
            const bool survey = p == 15 || p == 25;
            if (probe_option == 3)
                row[21] = std::to_string(100 + 5 * p + port);
            else if (survey)
                for (int k = 1; k <= 9; ++k) row[20 + k] = std::to_string(150 + 5 * k + port + p);
        }
    }
}

// Everything a build needs, with settings that correct to 28 (the tests' own pressure).
struct OutputFixture {
    TestTables test;
    Preferences prefs;
    FlowContext flow;
    RptSettings rpt;
    GraphSettings graph;
    int SeparateExhPres = 0;
    ScriptedPrompt prompt;
    OutputState out;
    std::vector<std::string> compared;  // lines handed to the comparison step

    OutputFixture() {
        rpt.RptPresInt = "28";
        rpt.RptPresExh = "28";
        graph.GraphPresInt = "28";
        graph.GraphPresExh = "28";
    }

    OutputEnv Env() {
        return OutputEnv{test, prefs, flow, rpt, graph, SeparateExhPres, prompt,
                         [this](const std::string& line, OutputState&) { compared.push_back(line); }};
    }

    // Builds line as a report (kind 3) or a graph (kind 4); returns NumPlotCurves.
    int Build(const std::string& line, int kind = 3) {
        OutputEnv env = Env();
        int test_no = 0;
        int curves = 0;
        MakeOutput(env, out, test_no, kind, line, curves);
        return curves;
    }

    // Report row r as its cells 0..last.
    std::vector<std::string> Row(int r, int last) const {
        std::vector<std::string> cells;
        for (int c = 0; c <= last; ++c) cells.push_back(out.OutTable.Cell(c, r));
        return cells;
    }
    std::vector<std::string> Row(int r) const { return Row(r, out.OutColCnt); }
};

}  // namespace corvanta::testing
