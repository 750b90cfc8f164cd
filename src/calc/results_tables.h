// The displays of the report window made from the output builder's report: the plain table, the
// port velocity table, the cylinder-to-cylinder table and the text reports.
#pragma once

#include <string>

#include "model/output_state.h"
#include "model/results_cells.h"
#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

// The flow unit word of the headings: "LPS" in metric units, else "CFM".
std::string ResultsFlowUnit(const Preferences& prefs);

// Which display a report line gets.
enum class ResultsDisplay {
    CompareHandOff,  // the first step of a comparison: only the test to compare with is picked
    CylinderTable,   // "Cyl-Cyl"
    VelocityTable,   // "Meas" and "Vel"
    Text,            // the engine performance ("Perf") or the comparison ("Com...") text
    Plain,           // any other line
};
ResultsDisplay ChooseResultsDisplay(const std::string& OutSpecLine, int CompareCnt);

// SpecialCalcs for a line: 1 with "Perf", else 2 for a line beginning "Com", else 0.
int ResultsSpecialCalcs(const std::string& OutSpecLine);

// The plain table: rows 0..OutCnt, columns 0..OutColCnt of the output table.
void FillPlainTable(const OutputState& out, ResultsGrid& grid);

// A velocity or average as the velocity table shows it: the whole part (rounded down), with one
// leading blank when it is not negative.
std::string VelocityText(double value);

// The port velocity table from the surveys the builder left in PlotData and ChanNames. Sets
// OutColCnt to 9 and OutTitle to "Port Velocity".
void FillPortVelocityTable(OutputState& out, const TestTables& test, ResultsGrid& grid);

// The cylinder-to-cylinder table from a "Cyl-Cyl" report. Sets OutColCnt.
void FillCylinderTable(OutputState& out, const TestTables& test, const Preferences& prefs, const std::string& OutSpecLine,
                       ResultsGrid& grid);

// The text of a text display: OutLines(0) to OutLines(OutCnt + 1), each followed by CR LF. end_line
// receives the index of the last exhaust average line ("Avg Exh" or "One Cyl Exh"), else the last
// intake one ("Avg Int" or "One Cyl Int"), else 29.
std::string JoinResultLines(const OutputState& out, int& end_line);

}  // namespace corvanta
