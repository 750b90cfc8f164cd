#include "library/history_report.h"

#include <optional>

#include "model/text_conv.h"
#include "report/printer_fonts.h"

namespace corvanta {

namespace {

constexpr double kWidths[kHistCols] = {0.18, 0.035, 0.1, 0.035, 0.09, 0.0625, 0.075, 0.06, 0.0625, 0.075, 0.03, 0.1};
constexpr double kFrameRight = 0.93;  // right edge of rules and frame, fraction of W
constexpr double kFillLimit = 0.89;   // a page ends after a group once Y passes this fraction of H
constexpr double kRowPoints = 8;
constexpr double kHeaderPoints = 12;
constexpr const char* kTitle = "Log of Most Recent Tests plus Saved Tests (if any)";

class HistoryJob {
public:
    HistoryJob(const HistoryReportInput& in, ReportPrinter& p, Clock& clock, bool reduced, std::string comment)
        : in_(in), p_(p), clock_(clock), comment_(std::move(comment)) {
        W_ = p_.Width();
        H_ = p_.Height();
        m_ = reduced ? 0.06 : 0.03;
        PW_ = reduced ? 1.18 * W_ : W_;
        dX_ = 0.002 * W_;
        dY_ = 0.04 * H_;
        columns_ = HistoryReportColumns(reduced, W_);
    }

    void Run() {
        PickPrinterFont(p_, in_.FontPref);
        font_ = p_.FontName();
        time_ = FormatDate(clock_.Now(), "h:mm:ss am/pm");
        PageHeader();
        TitleBlock(kTitle);
        p_.SetFontSize(kRowPoints);
        const int size = in_.HistSize;
        for (int r = 0; r <= size; ++r) {
            Row(r);
            if (r % 3 != 0) continue;
            // After the last row the page closes where it is: no page of a header alone follows.
            if (r == size) break;
            if (p_.CurrentY > kFillLimit * H_) {
                ClosePage();
                p_.NewPage();
                p_.SetFontSize(start_size_);
                PageHeader();
                TitleBlock(std::string(kTitle) + ", cont");
                p_.SetFontSize(kRowPoints);
            } else {
                Rule(false);
                // The first rule between rows ends the quarter-line spacing; the rules between
                // groups keep an eighth of a line clear of the letters above and below.
                s_ = th_ / 8;
            }
        }
        ClosePage();
        p_.EndDoc();
    }

private:
    void Rule(bool twice) {
        const double left = (m_ - 0.01) * W_;
        const double right = kFrameRight * W_;
        const double y = p_.CurrentY;
        p_.Line(left, y + s_, right, y + s_);
        p_.CurrentY = y + s_;
        if (twice) {
            const double y2 = p_.CurrentY + dX_;
            p_.Line(left, y2, right, y2);
            p_.CurrentY = y2;
        }
        p_.CurrentY += s_;
    }

    void PageHeader() {
        p_.Print(" ");
        if (page_ == 0) start_size_ = p_.FontSize();
        p_.SetFontName(font_);
        p_.CurrentY = dY_;
        th_ = p_.TextHeight("X");
        if (page_ == 0) s_ = th_ / 4;
        p_.SetFontSize(kHeaderPoints);
        ++page_;
        const DateTime now = clock_.Now();
        p_.CurrentX = 0.72 * W_;
        p_.PrintLine("Date: " + FormatDate(now, "mm-dd-yyyy"));
        p_.CurrentX = m_ * W_;
        p_.Print(Left("Test: " + in_.TestTitle, 23));
        p_.CurrentX = 0.35 * W_;
        p_.Print(in_.TitleComment[0]);
        p_.CurrentX = 0.72 * W_;
        p_.PrintLine("Time: " + time_);
        p_.CurrentX = m_ * W_;
        p_.Print("Test History");
        p_.CurrentX = 0.35 * W_;
        p_.Print(in_.TitleComment[1]);
        p_.CurrentX = 0.72 * W_;
        p_.PrintLine("Page:" + ReportPrinter::NumberText(page_));
        p_.SetFontSize(start_size_);
        if (!comment_.empty()) {
            Rule(true);
            p_.CurrentX = m_ * W_;
            p_.PrintLine("Report Comment:  " + comment_);
        }
    }

    void TitleBlock(const std::string& title) {
        Rule(true);
        p_.CurrentX = m_ * W_;
        p_.PrintLine(title);
        Rule(false);
        y_top_ = p_.CurrentY - th_ / 4;
    }

    // Where the rule left of column k stands (none for the first column).
    double RuleX(size_t k) const {
        return columns_[k].start - 0.005 * PW_ * (columns_[k].width / (kWidths[columns_[k].col] * PW_));
    }

    void Row(int r) {
        const HistoryRow* row = r < static_cast<int>(in_.cells.size()) ? &in_.cells[static_cast<size_t>(r)] : nullptr;
        const double cut = columns_.front().width * (0.175 / kWidths[0]);
        const double size = p_.FontSize();
        // A blank of white between a text and the rule after it.
        const double clear = p_.TextWidth(" ");
        for (size_t k = 0; k < columns_.size(); ++k) {
            const HistoryColumn& c = columns_[k];
            std::string text = row ? RTrim((*row)[static_cast<size_t>(c.col)]) : std::string();
            if (c.col == 0) {
                const double room = std::min(cut, RuleX(k + 1) - c.start - clear);
                while (!text.empty() && p_.TextWidth(text) >= room) text.pop_back();
            } else if (k + 1 < columns_.size()) {
                // A column whose texts are wider than it (a heading, long values in the narrow
                // columns of the reduced layout) takes a smaller print, the same for all its rows,
                // rather than run into the next column's rule; what still does not fit is cut.
                p_.SetFontSize(ColumnSize(k, r == 0));
                const double room = RuleX(k + 1) - c.start - clear;
                while (!text.empty() && p_.TextWidth(text) > room) text.pop_back();
            }
            p_.CurrentX = c.start;
            p_.Print(text);
            p_.SetFontSize(size);
        }
        p_.PrintLine("");
    }

    // The print size of column k's heading, or of its entries: the row size, or smaller by half
    // points (not below 6) until every one of them fits before the next column's rule.
    double ColumnSize(size_t k, bool heading) {
        auto& sizes = heading ? heading_sizes_ : entry_sizes_;
        if (sizes.size() != columns_.size()) sizes.assign(columns_.size(), 0);
        if (sizes[k] > 0) return sizes[k];
        const double kept = p_.FontSize();
        const double clear = p_.TextWidth(" ");
        const double room = RuleX(k + 1) - columns_[k].start - clear;
        double size = kept;
        for (;; size = std::max(6.0, size - 0.5)) {
            p_.SetFontSize(size);
            bool fits = true;
            const size_t to = heading ? std::min<size_t>(1, in_.cells.size()) : in_.cells.size();
            for (size_t r = heading ? 0 : 1; fits && r < to; ++r)
                fits = p_.TextWidth(RTrim(in_.cells[r][static_cast<size_t>(columns_[k].col)])) <= room;
            if (fits || size <= 6) break;
        }
        p_.SetFontSize(kept);
        sizes[k] = size;
        return size;
    }

    void ClosePage() {
        const double y = p_.CurrentY;
        const double bottom = y + th_ / 4;
        for (size_t k = 1; k < columns_.size(); ++k) {
            const double x = RuleX(k);
            p_.Line(x, y_top_, x, bottom);
            p_.CurrentY = y;
        }
        const double left = (m_ - 0.01) * W_;
        const double right = kFrameRight * W_;
        p_.Box(left, dY_ - 3 * dX_, right, bottom);
        p_.Box(left - dX_, dY_ - 4 * dX_, right + dX_, bottom + dX_);
        p_.CurrentY = y;
    }

    const HistoryReportInput& in_;
    ReportPrinter& p_;
    Clock& clock_;
    std::string comment_;
    std::vector<HistoryColumn> columns_;
    std::vector<double> heading_sizes_, entry_sizes_;
    std::string font_;
    std::string time_;
    double W_ = 0, H_ = 0, m_ = 0, PW_ = 0, dX_ = 0, dY_ = 0;
    double th_ = 0;
    double s_ = 0;
    double y_top_ = 0;
    double start_size_ = 10;
    int page_ = 0;
};

}  // namespace

std::vector<HistoryColumn> HistoryReportColumns(bool reduced, double W) {
    std::vector<HistoryColumn> out;
    if (!reduced) {
        const double m = 0.03;
        double running = m * W;
        for (int c = 0; c < kHistCols; ++c) {
            out.push_back({c, running, kWidths[c] * W});
            running += kWidths[c] * W;
        }
        return out;
    }
    // A portrait page: the ten columns but "Graph?" and "Std Graph Title", in their order and
    // proportions, from the first column's place to the frame's right edge.
    const double m = 0.06;
    const double PW = 1.18 * W;
    const double first = (m - 0.015) * PW;
    double total = 0;
    for (int c = 0; c < kHistCols; ++c)
        if (c != 1 && c != 2) total += kWidths[c];
    const double scale = (kFrameRight * W - first) / (total * PW);
    double running = first;
    for (int c = 0; c < kHistCols; ++c) {
        if (c == 1 || c == 2) continue;
        const double width = kWidths[c] * PW * scale;
        out.push_back({c, running, width});
        running += width;
    }
    return out;
}

ReportJobEnd PrintHistoryReport(const HistoryReportInput& in, ReportPrinter& printer, Prompt& prompt, Clock& clock) {
    bool reduced = false;
    if (printer.Height() > printer.Width()) {
        const Answer a = prompt.Message(
            "This version provides best printed test results when Page Orientation is in 'Landscape' mode.  Answer "
            "this question 'No', then click on 'Print' and then 'Windows Printer Setup' to change to Landscape "
            "Orientation.\r\rStop printing now?\r\r(If you select 'No' the 'Graph?' and 'Graph Title' columns will be "
            "omitted so the other columns will fit the page.)",
            "Stop Printing ?", Buttons::YesNo, Icon::Question);
        if (a == Answer::Yes) return ReportJobEnd::Stopped;
        reduced = true;
    }
    const std::optional<std::string> answer = prompt.Input(
        "Enter a comment which will be printed at the top of each page of the report.\r\rClick on Cancel to abort "
        "printing.  Just click on OK or press <Enter> to print no comment.",
        "Report Comment", " ");
    // Only Cancel stops: OK on an emptied box prints no comment, as the box says.
    if (!answer) return ReportJobEnd::Stopped;
    HistoryJob job(in, printer, clock, reduced, Trim(*answer));
    job.Run();
    // A printer operation that failed does not pass for a printed report.
    return ReportPrinterFailure(printer, prompt) ? ReportJobEnd::Failed : ReportJobEnd::Printed;
}

}  // namespace corvanta
