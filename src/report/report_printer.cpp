/*
 * Turns positions given in the current scale into twips and hands each drawing to the device
 * operations of a derived class. Pages start late: the first drawing on a page starts it through
 * BeforeDrawing, while NewPage just marks the next page as not begun. Scale, font and print
 * position are shared by all calls, and a change of scale does not convert CurrentX and CurrentY,
 * so callers set the scale first and the position after it.
 */
#include "report/report_printer.h"

#include "model/text_conv.h"

namespace corvanta {

void ReportPrinter::SetFontName(const std::string& name) {
    // An unchanged value calls no FontChanged, so a device must start out with the defaults (no
    // name, 10 points, not bold): setting one of them first does not notify it.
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

void ReportPrinter::SetScaleTwips() {
    scale_ = PrintScale::Twips;
    ScaleLeft = 0;
}

void ReportPrinter::SetScaleInches() {
    scale_ = PrintScale::Inches;
    ScaleLeft = 0;
}

void ReportPrinter::SetUserScale(double width, double height) {
    scale_ = PrintScale::User;
    // A size of zero or less falls back to 1000 x 700, which keeps the divisors in TwipsPerUnitX
    // and TwipsPerUnitY above zero.
    user_width_ = width > 0 ? width : 1000;
    user_height_ = height > 0 ? height : 700;
    ScaleLeft = 0;
}

double ReportPrinter::TwipsPerUnitX() const {
    switch (scale_) {
        case PrintScale::Inches: return 1440;
        case PrintScale::User: {
            // A printable width of 10000 twips at 1000 units gives 10 twips a unit. An empty area
            // gives 1, because the text extents are divided by this result.
            const double w = Printable().width;
            return w > 0 ? w / user_width_ : 1;
        }
        case PrintScale::Twips: break;
    }
    return 1;
}

double ReportPrinter::TwipsPerUnitY() const {
    switch (scale_) {
        case PrintScale::Inches: return 1440;
        case PrintScale::User: {
            const double h = Printable().height;
            return h > 0 ? h / user_height_ : 1;
        }
        case PrintScale::Twips: break;
    }
    return 1;
}

double ReportPrinter::ToTwipsX(double x) const {
    // With a printable left edge of 360, 10 twips a unit and ScaleLeft 0, x = 50 lands at 360 + 50
    // * 10 = 860.
    if (scale_ == PrintScale::User) return Printable().left + (x - ScaleLeft) * TwipsPerUnitX();
    return (x - ScaleLeft) * TwipsPerUnitX();
}

double ReportPrinter::ToTwipsY(double y) const {
    if (scale_ == PrintScale::User) return Printable().top + y * TwipsPerUnitY();
    return y * TwipsPerUnitY();
}

double ReportPrinter::PrintableLeft() const {
    if (scale_ == PrintScale::User) return ScaleLeft;
    // The inverse of ToTwipsX: in inches with ScaleLeft -1, an edge at 360 twips gives 0.25 - 1 =
    // -0.75, which ToTwipsX turns back into 360.
    return Printable().left / TwipsPerUnitX() + ScaleLeft;
}

double ReportPrinter::PrintableTop() const {
    if (scale_ == PrintScale::User) return 0;
    return Printable().top / TwipsPerUnitY();
}

double ReportPrinter::PrintableWidth() const { return Printable().width / TwipsPerUnitX(); }
double ReportPrinter::PrintableHeight() const { return Printable().height / TwipsPerUnitY(); }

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
    // The bound includes text.size() so that a text ending in a break gets one last, empty piece
    // and leaves through the npos test. Empty pieces are not drawn and start no page.
    while (start <= text.size()) {
        size_t brk = text.find_first_of("\r\n", start);
        std::string_view piece = text.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start);
        if (!piece.empty()) {
            BeforeDrawing();
            DrawText(ToTwipsX(CurrentX), ToTwipsY(CurrentY), piece);
            CurrentX += ScaleTextWidth(piece);
        }
        if (brk == std::string_view::npos) break;
        const double line = ScaleTextHeight("X");
        // The next line begins at x = 0, not where this text began; callers that want a margin
        // shift ScaleLeft or print line by line.
        CurrentX = 0;
        CurrentY += line;
        start = brk + 1;
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

void ReportPrinter::PrintLine(std::string_view text) {
    Print(text);
    CurrentX = 0;
    CurrentY += ScaleTextHeight("X");
}

std::string ReportPrinter::NumberText(double value) { return Str(value) + " "; }

void ReportPrinter::Line(double x1, double y1, double x2, double y2) {
    BeforeDrawing();
    DrawLine(ToTwipsX(x1), ToTwipsY(y1), ToTwipsX(x2), ToTwipsY(y2));
    CurrentX = x2;
    CurrentY = y2;
}

void ReportPrinter::Box(double x1, double y1, double x2, double y2) {
    BeforeDrawing();
    DrawBox(ToTwipsX(x1), ToTwipsY(y1), ToTwipsX(x2), ToTwipsY(y2));
    CurrentX = x2;
    CurrentY = y2;
}

void ReportPrinter::FillBox(double x1, double y1, double x2, double y2, int colour) {
    BeforeDrawing();
    DrawFilledBox(ToTwipsX(x1), ToTwipsY(y1), ToTwipsX(x2), ToTwipsY(y2), colour);
    CurrentX = x2;
    CurrentY = y2;
}

void ReportPrinter::Arc(double cx, double cy, double r, double a, double e, int colour) {
    BeforeDrawing();
    // The radius is scaled by the x factor alone, so the arc stays round when a user scale has
    // different units across and down.
    DrawArc(ToTwipsX(cx), ToTwipsY(cy), r * TwipsPerUnitX(), a, e, colour);
    CurrentX = cx;
    CurrentY = cy;
}

void ReportPrinter::PlayPicture(const DisplayList& picture, double x, double y, double w, double h) {
    // Written as a negation so that NaN is turned away too; leaving before BeforeDrawing keeps the
    // page unstarted.
    if (!(w > 0) || !(h > 0)) return;
    BeforeDrawing();
    DrawPicture(picture, ToTwipsX(x), ToTwipsY(y), w * TwipsPerUnitX(), h * TwipsPerUnitY());
}

void ReportPrinter::NewPage() {
    page_drawn_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

void ReportPrinter::EndDoc() {
    // The font and any failure outlive the document, so a caller can still ask Failed()
    // afterwards. The page count does not: PagesDrawn must be read before this call.
    if (pages_ > 0) FinishDocument();
    pages_ = 0;
    page_drawn_ = false;
    CurrentX = 0;
    CurrentY = 0;
    // The next document starts in twips with a thin black pen.
    SetScaleTwips();
    draw_width_ = 1;
    fore_color_ = 0;
}

}  // namespace corvanta
