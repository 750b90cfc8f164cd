// The printer's fonts for the printouts and the word wrap of free texts (test, head, engine and
// graph comments) in one or two columns.
#pragma once

#include <string>
#include <vector>

#include "report/report_printer.h"

namespace corvanta {

// Sets the printer's font to the first fixed-pitch font it offers (a name beginning "Courier",
// else one containing "Fixedsys", "Terminal" or "System"; letter case counts) and returns its
// name; "" with the font unchanged when there is none.
std::string PickFixedPrinterFont(ReportPrinter& printer);

// Sets the printer's body font by the font preference (PrefValues(6): 0 Arial, 2 Univers, 3 Times
// New Roman, anything else MS Sans Serif first); unchanged when none of the four families is there.
void PickPrinterFont(ReportPrinter& printer, int font_pref);

// The lines of a free text as PrintWrapped cuts them for chars_per_line characters a line.
std::vector<std::string> WrapLines(std::string text, int chars_per_line);

// Characters a line for the reference width in the printer's current font, scaled by the printed
// graph width preference (PrefValues(8): 0 = 100 %, 1..13 = 70 % .. 130 %).
int WrapCharsPerLine(ReportPrinter& printer, double width, int width_pref);

// Prints text word-wrapped from the print position down, one line of the current font a row: two
// columns (at 0.07 and 0.52 of width) when every line of each half is narrower than 0.45 of width,
// else one column at 0.07 of width. line_index: the slot of the first line on entry (callers pass
// 1), the slot of the last line on return (0 when nothing was produced). mode 0 prints; mode 1
// prints nothing and returns in mode the rows the text would take. A text of blanks does nothing
// and leaves mode as it was.
void PrintWrapped(ReportPrinter& printer, std::string text, double width, int& line_index, int& mode, int width_pref);

// Left edges (twips) for blocks of text lines printed side by side in the printer's current font:
// each block at its place, or a blank after the block before when that one is wider than the room
// it has; blocks that would then end past right close up from the right (the first block keeps
// its place); where even that is too little the font size drops by half points, not below 7, and
// the printer is left at the size the blocks fit at.
std::vector<double> PlaceSideBySide(ReportPrinter& printer, const std::vector<double>& places,
                                    const std::vector<std::vector<std::string>>& blocks, double right);

}  // namespace corvanta
