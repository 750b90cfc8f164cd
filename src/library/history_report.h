// The printed Test History: the history grid's cells as one ruled table, a page header on every
// page, an optional comment line, the rows in groups of three between rules and a double frame
// around each page.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "library/history_log.h"
#include "model/services.h"
#include "report/report_job.h"
#include "report/report_printer.h"

namespace corvanta {

struct HistoryReportInput {
    std::vector<HistoryRow> cells;          // the grid as the screen shows it, rows 0..HistSize
    int HistSize = 25;
    std::string TestTitle;
    std::array<std::string, 2> TitleComment;
    int FontPref = 0;                       // PrefValues(6)
};

// The layout a page orientation gets: false the normal one (all twelve columns), true the reduced
// one of a portrait page (no "Graph?" and "Std Graph Title" columns).
struct HistoryColumn {
    int col;       // grid column
    double start;  // start of the column on the page, twips
    double width;  // its width, twips
};
std::vector<HistoryColumn> HistoryReportColumns(bool reduced, double W);

// "Print History": the orientation question on a portrait page, the comment, then the table.
// Stopped when the question or the comment stopped it (nothing printed); Failed after one message
// when the printer failed.
ReportJobEnd PrintHistoryReport(const HistoryReportInput& in, ReportPrinter& printer, Prompt& prompt, Clock& clock);

}  // namespace corvanta
