#include "report/report_printer.h"

#include "model/text_conv.h"

namespace corvanta {

void ReportPrinter::SetFontName(const std::string& name) {
    if (name == font_name_) return;
    font_name_ = name;
    FontChanged();
}

void ReportPrinter::SetFontSize(double points) {
    if (points == font_size_) return;
    font_size_ = points;
    FontChanged();
}

void ReportPrinter::SetFontBold(bool bold) {
    if (bold == font_bold_) return;
    font_bold_ = bold;
    FontChanged();
}

void ReportPrinter::Fail(const std::string& why) {
    if (failed_) return;  // the first cause is the one to tell
    failed_ = true;
    failure_ = why;
}

void ReportPrinter::BeforeDrawing() {
    if (page_drawn_) return;
    page_drawn_ = true;
    ++pages_;
    StartPage(pages_);
}

void ReportPrinter::Print(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t brk = text.find_first_of("\r\n", start);
        std::string_view piece = text.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start);
        if (!piece.empty()) {
            BeforeDrawing();
            DrawText(CurrentX, CurrentY, piece);
            CurrentX += TextWidth(piece);
        }
        if (brk == std::string_view::npos) break;
        const double line = TextHeight("X");
        CurrentX = 0;
        CurrentY += line;
        start = brk + 1;
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

void ReportPrinter::PrintLine(std::string_view text) {
    Print(text);
    CurrentX = 0;
    CurrentY += TextHeight("X");
}

std::string ReportPrinter::NumberText(double value) { return Str(value) + " "; }

void ReportPrinter::Line(double x1, double y1, double x2, double y2) {
    BeforeDrawing();
    DrawLine(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void ReportPrinter::Box(double x1, double y1, double x2, double y2) {
    BeforeDrawing();
    DrawBox(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void ReportPrinter::NewPage() {
    page_drawn_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

void ReportPrinter::EndDoc() {
    if (pages_ > 0) FinishDocument();
    pages_ = 0;
    page_drawn_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

}  // namespace corvanta
