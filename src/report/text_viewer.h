// The text report viewer: what it shows for each kind of text, the read-me text, and its printout
// (a three-line header, then the text, run on over further pages when it is long).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/services.h"
#include "report/report_printer.h"

namespace corvanta {

inline constexpr int kViewerReadme = -1;
inline constexpr int kViewerFeatures = -2;
inline constexpr int kViewerFileList = -3;

struct ViewerKind {
    std::string caption;       // the window caption
    std::string header_title;  // the title on the printed header
    bool fixed_font = false;   // the text is shown and printed in the fixed-pitch font
};
ViewerKind ViewerKindFor(int TextWindowKind);

// The three header lines of the printout.
std::vector<std::string> ViewerHeaderLines(int TextWindowKind, const std::string& TestTitle,
                                           const std::string& TitleComment0, const DateTime& now, int page,
                                           int pages);

// Prints text under the header on printer (in its current font), further pages as the text needs,
// and ends the document. Returns the pages printed.
int PrintTextReport(ReportPrinter& printer, const std::string& text, int TextWindowKind, const std::string& TestTitle,
                    const std::string& TitleComment0, const DateTime& now);

// The read-me text of the install folder ("readme.doc"), or nullopt after "Readme.doc file not found.".
std::optional<std::string> ReadReadmeText(const std::filesystem::path& install, Prompt& prompt);

}  // namespace corvanta
