/*
 * Readies the shared program printer and draws report pages and screen pictures on paper or into a
 * PDF file. A printout first passes the readiness test, which may ask through the print dialog.
 * Report drawing then runs in a fixed order: StartPage(1) opens the painter, the drawing calls
 * fill the page, later StartPage calls turn pages, and FinishDocument closes the painter.
 * Positions arrive in twips from the paper's corner and are turned into device pixels from the
 * printable area's corner. When a print watch is active, each painted item is reported to it in
 * those same pixels.
 */
#include "platform/program_printer.h"

#include <QCoreApplication>
#include <cmath>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/chart_painter.h"
#include "platform/colour_table.h"
#include "platform/print_capture.h"
#include "platform/print_watch.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

// While this holds a function, no print dialog is shown: RunPrintDialog calls it in the dialog's
// place.
std::function<bool(QPrinter&)> g_dialog_for_tests;

// Both ways to the print dialog, readying a printout and the setup command, come through here, so
// one test answer covers both. The dialog writes the user's choice straight into the printer
// passed in.
bool RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& title) {
    if (g_dialog_for_tests) return g_dialog_for_tests(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Upper and lower case do not matter, so "ARIAL" also gives Liberation Sans. The three names are
// replaced without looking whether a font of that name is installed.
QString InstalledFontFor(const QString& name) {
    if (name.compare("Arial", Qt::CaseInsensitive) == 0) return "Liberation Sans";
    if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
    if (name.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
    return name;
}

// Only names are looked at. A printer that is switched off or a file that cannot be written still
// counts as ready, and shows up as a failure when the printout is made.
bool ProgramPrinterReady() {
    QPrinter& p = ProgramPrinter();
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return !p.printerName().isEmpty();
}

bool ReadyProgramPrinter(QWidget* parent, Prompt& prompt) {
    if (ProgramPrinterReady()) return true;
    QPrinter& p = ProgramPrinter();
    // No printer on this system: offer "Print to PDF" with a file in the home folder.
    p.setOutputFormat(QPrinter::PdfFormat);
    // Set before the dialog opens, so that accepting it unchanged already gives a usable file.
    p.setOutputFileName(QDir::home().filePath("Corvanta.pdf"));
    // Accepting is not enough: the dialog, or the test function in its place, may leave the
    // printer without a file or printer name, which is treated like a cancel.
    if (!RunPrintDialog(p, parent, QCoreApplication::translate("corvanta", "Print")) || !ProgramPrinterReady()) {
        // Still no printer: the next printout asks again.
        p.setOutputFormat(QPrinter::PdfFormat);
        // Without this the file name offered above would stay, and the next printout would go to
        // that file without asking.
        p.setOutputFileName(QString());
        prompt.Message("Printing was cancelled.", "", Buttons::OK);
        return false;
    }
    return true;
}

// Unlike ReadyProgramPrinter this shows the dialog even when a printer is set, and puts nothing
// back after a cancel.
bool ShowWindowsPrinterSetup(QWidget* parent) {
    return RunPrintDialog(ProgramPrinter(), parent, QCoreApplication::translate("corvanta", "Printer Setup"));
}

void SetProgramPrinterPdf(const QString& path) {
    QPrinter& p = ProgramPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
}

void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer) { g_dialog_for_tests = std::move(answer); }

// False has three causes: a null picture, which is dropped silently before anyone is asked for a
// printer; a cancelled dialog, already announced by ReadyProgramPrinter; and a failed printout,
// announced here.
bool PrintPictureOnProgramPrinter(QWidget* parent, const QImage& picture, Prompt& prompt) {
    if (picture.isNull()) return false;
    if (!ReadyProgramPrinter(parent, prompt)) return false;
    QPrinter& printer = ProgramPrinter();
    const QPageLayout::Orientation kept = printer.pageLayout().orientation();
    const bool ok = PrintPictureFitted(printer, picture);
    // The printer is shared, so a page left in landscape would turn the next report too. This runs
    // whether or not the printing worked, and before the message.
    printer.setPageOrientation(kept);
    if (!ok) {
        prompt.Message("The printout could not be finished, so it may be missing or incomplete.\r\rThe printer " +
                           FromQt(printer.outputFormat() == QPrinter::PdfFormat
                                      ? "could not write the file " + printer.outputFileName()
                                      : "\"" + printer.printerName() + "\" could not print") +
                           ".",
                       "Printing Failed", Buttons::OK, Icon::Exclamation);
    }
    return ok;
}

// ---------------------------------------------------------------- QtReportPrinter

QtReportPrinter::QtReportPrinter(QPrinter& printer) : printer_(printer) {
    // A twip is 1/1440 inch. At 600 dots an inch the scale is 600 / 1440 = 0.4167, so 1440 twips
    // become 600 pixels. Scale, paper size and offsets are read only here: after a change of paper
    // or resolution a new object is needed.
    scale_ = printer_.resolution() / 1440.0;
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    width_ = paper.width() / scale_;
    height_ = paper.height() / scale_;
    left_ = page.left() - paper.left();
    top_ = page.top() - paper.top();
    // Sets up the font now, so that text can be measured before the first page is started.
    FontChanged();
}

// A printout given up before FinishDocument still has its painter open; it is ended here, without
// a report to the print watch.
QtReportPrinter::~QtReportPrinter() {
    if (painter_.isActive()) painter_.end();
}

PrintableArea QtReportPrinter::Printable() const {
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    return {left_ / scale_, top_ / scale_, page.width() / scale_, page.height() / scale_};
}

// 10 twips are half a point. At 600 dots an inch that is 4.17 pixels, and a DrawWidth of 2 gives
// 8.33.
QPen QtReportPrinter::LinePen(const QColor& colour) const {
    QPen pen(colour);
    pen.setWidthF(Px(10) * DrawWidth());  // half a point a step of the width
    return pen;
}

// The first three names are offered even where no such font is installed, since FontChanged maps
// them to their replacements.
std::vector<std::string> QtReportPrinter::Fonts() const {
    std::vector<std::string> out = {"Arial", "Courier New", "Times New Roman"};
    for (const QString& family : QFontDatabase::families()) out.push_back(FromQt(family));
    return out;
}

// An empty name falls back to Arial and a size of zero or less to 10 points. The painter takes the
// font only while it is open; a font chosen earlier is handed over by StartPage(1).
void QtReportPrinter::FontChanged() {
    font_ = QFont(InstalledFontFor(ToQt(FontName().empty() ? std::string("Arial") : FontName())));
    font_.setPointSizeF(FontSize() > 0 ? FontSize() : 10);
    font_.setBold(FontBold());
    if (painter_.isActive()) painter_.setFont(font_);
}

// Measured with the printer as the device, so the width fits what DrawText will paint, then turned
// back into twips: 300 pixels at 600 dots an inch are 720 twips.
double QtReportPrinter::TextWidth(std::string_view text) {
    const QFontMetricsF fm(font_, &printer_);
    return fm.horizontalAdvance(ToQt(std::string(text))) / scale_;
}

// The height belongs to the font, so the text itself does not matter. It is ascent plus descent,
// without the extra gap between lines.
double QtReportPrinter::TextHeight(std::string_view) {
    const QFontMetricsF fm(font_, &printer_);
    return fm.height() / scale_;
}

void QtReportPrinter::DrawText(double x, double y, std::string_view text) {
    if (!painter_.isActive()) return;
    const QFontMetricsF fm(font_, &printer_);
    painter_.setPen(QBColor(ForeColor()));
    const QString shown = ToQt(std::string(text));
    // The caller gives the top of the text but QPainter wants its baseline, hence the ascent. With
    // 600 dots an inch, a top offset of 100 and an ascent of 40, y = 1440 twips gives 600 - 100 +
    // 40 = 540.
    const QPointF base(Px(x) - left_, Px(y) - top_ + fm.ascent());
    painter_.drawText(base, shown);
    if (PrintWatch* watch = ActivePrintWatch()) {
        PaintedItem it;
        it.kind = PaintedItem::Text;
        it.text = shown;
        it.font = font_;
        it.colour = QBColor(ForeColor());
        // The rectangle spans the full advance and line height, while the ink below is only the
        // area the glyphs cover.
        it.rect = QRectF(base.x(), base.y() - fm.ascent(), fm.horizontalAdvance(shown), fm.ascent() + fm.descent());
        it.ink = fm.tightBoundingRect(shown).translated(base);
        watch->Painted(it);
    }
}

namespace {

void ReportStroke(const QPolygonF& points, const QPen& pen) {
    PrintWatch* watch = ActivePrintWatch();
    if (!watch) return;
    PaintedItem it;
    it.kind = PaintedItem::Stroke;
    it.points = points;
    it.pen_width = pen.widthF();
    it.colour = pen.color();
    // A pen paints half its width to each side of the line. A level line from (100, 200) to (500,
    // 200) with a pen of 4 is reported as 98 to 502 across and 198 to 202 down, not as a rectangle
    // without height.
    const double half = it.pen_width / 2;
    it.rect = points.boundingRect().adjusted(-half, -half, half, half);
    it.ink = it.rect;
    watch->Painted(it);
}

}  // namespace

void QtReportPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    const QPen pen = LinePen(Qt::black);
    painter_.setPen(pen);
    const QPointF a(Px(x1) - left_, Px(y1) - top_), b(Px(x2) - left_, Px(y2) - top_);
    painter_.drawLine(a, b);
    ReportStroke(QPolygonF({a, b}), pen);
}

void QtReportPrinter::DrawBox(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    const QPen pen = LinePen(Qt::black);
    painter_.setPen(pen);
    // drawRect fills with the current brush, which would cover what lies inside the frame.
    painter_.setBrush(Qt::NoBrush);
    const QRectF r(QPointF(Px(x1) - left_, Px(y1) - top_), QPointF(Px(x2) - left_, Px(y2) - top_));
    painter_.drawRect(r);
    ReportStroke(QPolygonF(r.normalized()), pen);
}

void QtReportPrinter::DrawFilledBox(double x1, double y1, double x2, double y2, int colour) {
    if (!painter_.isActive()) return;
    // The corners may come in any order; normalizing gives a positive width and height for both
    // the fill and the report.
    const QRectF r = QRectF(QPointF(Px(x1) - left_, Px(y1) - top_), QPointF(Px(x2) - left_, Px(y2) - top_)).normalized();
    painter_.fillRect(r, QBColor(colour));
    if (PrintWatch* watch = ActivePrintWatch()) {
        PaintedItem it;
        it.kind = PaintedItem::Fill;
        it.points = QPolygonF(r);
        it.rect = r;
        it.ink = r;
        it.colour = QBColor(colour);
        watch->Painted(it);
    }
}

// The angles are radians, counter-clockwise from three o'clock, and the arc runs from a to e.
void QtReportPrinter::DrawArc(double cx, double cy, double r, double a, double e, int colour) {
    if (!painter_.isActive()) return;
    const QPen pen = LinePen(QBColor(colour));
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    const double rad = Px(r);
    const QRectF box(Px(cx) - left_ - rad, Px(cy) - top_ - rad, 2 * rad, 2 * rad);
    // QPainter counts in sixteenths of a degree: a quarter circle of 1.5708 radians becomes 1440,
    // which is 90 * 16.
    constexpr double kSixteenthsPerRadian = 16 * 180 / 3.14159265358979;
    painter_.drawArc(box, static_cast<int>(a * kSixteenthsPerRadian + 0.5),
                     static_cast<int>((e - a) * kSixteenthsPerRadian + 0.5));
    if (ActivePrintWatch()) {
        QPolygonF points;
        // The watch gets the arc as a chain of straight pieces of at most 0.05 radians: a quarter
        // circle gives 32 pieces and 33 points.
        const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(e - a) / 0.05)));
        for (int i = 0; i <= n; ++i) {
            const double t = a + (e - a) * i / n;
            // The sine is subtracted because y grows downwards on the page.
            points << QPointF(box.center().x() + rad * std::cos(t), box.center().y() - rad * std::sin(t));
        }
        ReportStroke(points, pen);
    }
}

void QtReportPrinter::DrawPicture(const DisplayList& picture, double x, double y, double w, double h) {
    if (!painter_.isActive()) return;
    // On paper the picture is laid on the page as it is: its white back colour is the paper, so it
    // covers no frame line or text it does not draw itself. Its pens keep the width they have on a
    // screen of 96 pixels an inch, so no line prints as a hairline.
    PaintTarget how;
    how.fill_back = false;
    // At 600 dots an inch the pens are widened 6.25 times.
    how.pen_scale = printer_.resolution() / 96.0;
    if (PrintWatch* watch = ActivePrintWatch()) {
        // Pictures are numbered from 1 in each document, and only while a watch is active. The
        // number lets the watch tell which items belong to the same picture.
        const int number = ++pictures_;
        how.report = [watch, number](PaintedItem& it) {
            it.picture = number;
            watch->Painted(it);
        };
    }
    painter_.save();
    PaintDisplayList(painter_, picture, QRectF(Px(x) - left_, Px(y) - top_, Px(w), Px(h)), FillRuns::Merge, how);
    painter_.restore();
    painter_.setFont(font_);
}

QString QtReportPrinter::DeviceName() const {
    return printer_.outputFormat() == QPrinter::PdfFormat ? "The PDF file " + printer_.outputFileName()
                                                         : "The printer \"" + printer_.printerName() + "\"";
}

// Page 1 opens the document; any other page only turns the paper. If opening fails the painter
// stays inactive, so later pages, drawing calls and FinishDocument return at once and add no
// further failure.
void QtReportPrinter::StartPage(int page) {
    if (page == 1) {
        if (!painter_.begin(&printer_)) {
            Fail(FromQt(DeviceName()) + " could not be opened for printing.");
            return;
        }
        QPen pen(Qt::black);
        pen.setWidthF(Px(10));  // half a point
        painter_.setPen(pen);
        painter_.setFont(font_);
        pictures_ = 0;
        if (PrintWatch* watch = ActivePrintWatch()) {
            const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
            const QRectF page_rect = printer_.pageRect(QPrinter::DevicePixel);
            // The watch gets the paper in painter coordinates, whose origin is the printable
            // corner: with that corner at (150, 100), the paper starts at (-150, -100).
            watch->DocumentStarted(printer_.resolution(), paper.translated(-page_rect.topLeft()),
                                   QRectF(0, 0, page_rect.width(), page_rect.height()));
            watch->PageStarted(1);
        }
        return;
    }
    if (!painter_.isActive()) return;
    if (!printer_.newPage()) Fail(FromQt(DeviceName()) + " could not start page " + std::to_string(page) + ".");
    if (PrintWatch* watch = ActivePrintWatch()) watch->PageStarted(page);
}

// Ending the painter completes the job, so a failure may appear only here. Afterwards the
// destructor finds the painter closed and does nothing.
void QtReportPrinter::FinishDocument() {
    if (!painter_.isActive()) return;
    if (!painter_.end()) Fail(FromQt(DeviceName()) + " could not finish the printout.");
    if (PrintWatch* watch = ActivePrintWatch()) watch->DocumentEnded();
}

}  // namespace corvanta
