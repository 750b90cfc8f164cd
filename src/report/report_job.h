// The printed test results report and the blank worksheet of the current test, with the specs
// pages that may follow them: one print job over the ticks of the print options dialog, drawn on
// a ReportPrinter inside one page frame (a header on every page, section rules, a double frame
// around every finished page, page breaks with a fill limit).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/main_state.h"
#include "model/app_state.h"
#include "model/services.h"
#include "report/report_printer.h"

namespace corvanta {

inline constexpr int kPrintOptionBoxes = 13;  // Check3D1(0..12) of the print options dialog
using PrintTicks = std::array<bool, kPrintOptionBoxes>;

// What the job reads besides the program state: the dialog's ticks as they stand, which printout
// the button asked for, the main grid's column widths and the main window's comment box.
struct ReportJobInput {
    PrintTicks Check3D1{};
    int WorksheetMode = 0;  // 1 blank worksheet, 0 results report
    std::array<int, kGridColWidthCount> GridColWidth{};
    std::function<std::string()> MainComments;  // empty: TestComments is printed as it stands
};

enum class ReportJobEnd {
    Printed,  // the document was ended and the printer reported no failure
    Stopped,  // the orientation question or the comment prompt stopped it: nothing was printed
    Failed,   // the printer failed; the user was told once
};

// PrintTestReport: asks the orientation question (landscape page) and the comment, then prints the
// worksheet or the report body and the specs pages the ticks ask for. The worksheet's spec pages
// continue its document, so one PDF file holds both. A printer failure is reported once at the end.
ReportJobEnd PrintTestReport(AppState& app, const ReportJobInput& in, ReportPrinter& printer, Prompt& prompt,
                             Clock& clock);

// The message of a printout the printer failed to finish.
std::string PrintFailedText(const std::string& cause);
// Shows PrintFailedText when the printer reports a failure; true when it did.
bool ReportPrinterFailure(ReportPrinter& printer, Prompt& prompt);

// The value printed right-aligned so that it ends at x = end: trimmed, and shortened from its end
// until it starts right of 0.005 of the page width. Ends the line when end is beyond 0.8 of it.
void PrintValueRightAligned(ReportPrinter& printer, const std::string& value, double end);

}  // namespace corvanta
