#include "report/text_viewer.h"

#include <algorithm>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

ViewerKind ViewerKindFor(int kind) {
    switch (kind) {
        case kViewerReadme: return {"Readme.doc File", "Readme.doc File", false};
        case kViewerFeatures: return {"Pro-Feat.txt File", "Pro-Feat.txt File", false};
        case kViewerFileList: return {"Filtered File List", "Analysis Report", true};
    }
    return {"Analysis Report", "Analysis Report", false};
}

namespace {

std::string PadTo(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view line : SplitLines(text)) out.emplace_back(line);
    return out;
}

// Where the printout's text stands on the page, as fractions of the page.
constexpr double kLeft = 0.06;
constexpr double kTop = 0.04;
constexpr double kBottom = 0.94;

}  // namespace

std::vector<std::string> ViewerHeaderLines(int kind, const std::string& TestTitle, const std::string& TitleComment0,
                                           const DateTime& now, int page, int pages) {
    std::vector<std::string> out;
    out.push_back(PadTo("Corvanta v3.0", 62) + "Date: " + FormatDate(now, "mm-dd-yyyy"));
    std::string test = Left("Test: " + TestTitle, 23);
    out.push_back(PadTo(PadTo(test, 24) + TitleComment0, 62) + "Time: " + FormatDate(now, "h:mm:ss am/pm"));
    out.push_back(ViewerKindFor(kind).header_title + std::string(47, ' ') + "Page" + Str(page) + " of" + Str(pages));
    return out;
}

namespace {

// A line of text cut into pieces no wider than room: at the last blank that fits, else where the
// room ends; the pieces after the first keep the line's indent.
std::vector<std::string> WrapLine(ReportPrinter& printer, const std::string& line, double room) {
    if (printer.TextWidth(line) <= room) return {line};
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    std::string lead(indent, ' ');
    if (printer.TextWidth(lead) >= room / 2) lead.clear();
    std::vector<std::string> out;
    std::string rest = line;
    bool first = true;
    while (!rest.empty()) {
        if (printer.TextWidth(rest) <= room) {
            out.push_back(rest);
            break;
        }
        // The text of a piece begins after its indent; at least one character of it goes.
        const size_t start = first ? indent : lead.size();
        size_t fit = start + 1;
        while (fit < rest.size() && printer.TextWidth(rest.substr(0, fit + 1)) <= room) ++fit;
        size_t cut = fit;
        const size_t blank = rest.rfind(' ', fit);
        if (blank != std::string::npos && blank > start) cut = blank;
        out.push_back(RTrim(rest.substr(0, cut)));
        const size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : lead + rest.substr(next);
        first = false;
    }
    return out;
}

}  // namespace

int PrintTextReport(ReportPrinter& printer, const std::string& text, int kind, const std::string& TestTitle,
                    const std::string& TitleComment0, const DateTime& now) {
    const double W = printer.Width();
    const double H = printer.Height();
    const double h = std::max(printer.TextHeight("X"), 1.0);
    // A line longer than the page is wide goes on on the next line rather than off the paper.
    const PrintableArea area = printer.Printable();
    const double room = std::min(area.left + area.width, (1 - kLeft) * W) - kLeft * W;
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(text))
        for (std::string& piece : WrapLine(printer, line, room)) lines.push_back(std::move(piece));
    // A long text runs on over further pages; the header (on the first page) gives their count.
    const long long first_page = std::max(1LL, static_cast<long long>(((kBottom - kTop) * H - 3 * h) / h));
    const long long later_page = std::max(1LL, static_cast<long long>(((kBottom - kTop) * H) / h));
    long long rest = static_cast<long long>(lines.size()) - first_page;
    int pages = 1;
    if (rest > 0) pages += static_cast<int>((rest + later_page - 1) / later_page);

    printer.CurrentY = kTop * H;
    for (const std::string& line : ViewerHeaderLines(kind, TestTitle, TitleComment0, now, 1, pages)) {
        printer.CurrentX = kLeft * W;
        printer.PrintLine(line);
    }
    for (const std::string& line : lines) {
        if (printer.CurrentY + h > kBottom * H) {
            printer.NewPage();
            printer.CurrentY = kTop * H;
        }
        printer.CurrentX = kLeft * W;
        printer.PrintLine(line);
    }
    const int printed = printer.PagesDrawn();
    printer.EndDoc();
    return printed;
}

std::optional<std::string> ReadReadmeText(const std::filesystem::path& install, Prompt& prompt) {
    std::string bytes;
    if (ReadWholeFile(FindNoCase(install / "readme.doc"), bytes, 4u << 20) != ReadStatus::Ok) {
        prompt.Message("Readme.doc file not found.", "", Buttons::OK);
        return std::nullopt;
    }
    // Read line by line: the viewer shows the lines joined by CR LF.
    std::string out;
    for (std::string_view line : SplitLines(bytes)) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

}  // namespace corvanta
