#include "platform/program_printer.h"

#include <QCoreApplication>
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
#include "platform/text_codec.h"

namespace corvanta {

namespace {

std::function<bool(QPrinter&)> g_dialog_for_tests;

bool RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& title) {
    if (g_dialog_for_tests) return g_dialog_for_tests(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QString InstalledFontFor(const QString& name) {
    if (name.compare("Arial", Qt::CaseInsensitive) == 0) return "Liberation Sans";
    if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
    if (name.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
    return name;
}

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
    p.setOutputFileName(QDir::home().filePath("Corvanta.pdf"));
    if (!RunPrintDialog(p, parent, QCoreApplication::translate("corvanta", "Print")) || !ProgramPrinterReady()) {
        // Still no printer: the next printout asks again.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString());
        prompt.Message("Printing was cancelled.", "", Buttons::OK);
        return false;
    }
    return true;
}

bool ShowWindowsPrinterSetup(QWidget* parent) {
    return RunPrintDialog(ProgramPrinter(), parent, QCoreApplication::translate("corvanta", "Printer Setup"));
}

void SetProgramPrinterPdf(const QString& path) {
    QPrinter& p = ProgramPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
}

void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer) { g_dialog_for_tests = std::move(answer); }

bool PrintPictureOnProgramPrinter(QWidget* parent, const QImage& picture, Prompt& prompt) {
    if (picture.isNull()) return false;
    if (!ReadyProgramPrinter(parent, prompt)) return false;
    QPrinter& printer = ProgramPrinter();
    const QPageLayout::Orientation kept = printer.pageLayout().orientation();
    const bool ok = PrintPictureFitted(printer, picture);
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
    scale_ = printer_.resolution() / 1440.0;
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    width_ = paper.width() / scale_;
    height_ = paper.height() / scale_;
    left_ = page.left() - paper.left();
    top_ = page.top() - paper.top();
    FontChanged();
}

QtReportPrinter::~QtReportPrinter() {
    if (painter_.isActive()) painter_.end();
}

PrintableArea QtReportPrinter::Printable() const {
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    return {left_ / scale_, top_ / scale_, page.width() / scale_, page.height() / scale_};
}

QPen QtReportPrinter::LinePen(const QColor& colour) const {
    QPen pen(colour);
    pen.setWidthF(Px(10) * DrawWidth());  // half a point a step of the width
    return pen;
}

std::vector<std::string> QtReportPrinter::Fonts() const {
    std::vector<std::string> out = {"Arial", "Courier New", "Times New Roman"};
    for (const QString& family : QFontDatabase::families()) out.push_back(FromQt(family));
    return out;
}

void QtReportPrinter::FontChanged() {
    font_ = QFont(InstalledFontFor(ToQt(FontName().empty() ? std::string("Arial") : FontName())));
    font_.setPointSizeF(FontSize() > 0 ? FontSize() : 10);
    font_.setBold(FontBold());
    if (painter_.isActive()) painter_.setFont(font_);
}

double QtReportPrinter::TextWidth(std::string_view text) {
    const QFontMetricsF fm(font_, &printer_);
    return fm.horizontalAdvance(ToQt(std::string(text))) / scale_;
}

double QtReportPrinter::TextHeight(std::string_view) {
    const QFontMetricsF fm(font_, &printer_);
    return fm.height() / scale_;
}

void QtReportPrinter::DrawText(double x, double y, std::string_view text) {
    if (!painter_.isActive()) return;
    const QFontMetricsF fm(font_, &printer_);
    painter_.setPen(QBColor(ForeColor()));
    painter_.drawText(QPointF(Px(x) - left_, Px(y) - top_ + fm.ascent()), ToQt(std::string(text)));
}

void QtReportPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    painter_.setPen(LinePen(Qt::black));
    painter_.drawLine(QPointF(Px(x1) - left_, Px(y1) - top_), QPointF(Px(x2) - left_, Px(y2) - top_));
}

void QtReportPrinter::DrawBox(double x1, double y1, double x2, double y2) {
    if (!painter_.isActive()) return;
    painter_.setPen(LinePen(Qt::black));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(QPointF(Px(x1) - left_, Px(y1) - top_), QPointF(Px(x2) - left_, Px(y2) - top_)));
}

void QtReportPrinter::DrawFilledBox(double x1, double y1, double x2, double y2, int colour) {
    if (!painter_.isActive()) return;
    painter_.fillRect(QRectF(QPointF(Px(x1) - left_, Px(y1) - top_), QPointF(Px(x2) - left_, Px(y2) - top_)).normalized(),
                      QBColor(colour));
}

void QtReportPrinter::DrawArc(double cx, double cy, double r, double a, double e, int colour) {
    if (!painter_.isActive()) return;
    painter_.setPen(LinePen(QBColor(colour)));
    painter_.setBrush(Qt::NoBrush);
    const double rad = Px(r);
    const QRectF box(Px(cx) - left_ - rad, Px(cy) - top_ - rad, 2 * rad, 2 * rad);
    constexpr double kSixteenthsPerRadian = 16 * 180 / 3.14159265358979;
    painter_.drawArc(box, static_cast<int>(a * kSixteenthsPerRadian + 0.5),
                     static_cast<int>((e - a) * kSixteenthsPerRadian + 0.5));
}

void QtReportPrinter::DrawPicture(const DisplayList& picture, double x, double y, double w, double h) {
    if (!painter_.isActive()) return;
    painter_.save();
    PaintDisplayList(painter_, picture, QRectF(Px(x) - left_, Px(y) - top_, Px(w), Px(h)));
    painter_.restore();
    painter_.setFont(font_);
}

QString QtReportPrinter::DeviceName() const {
    return printer_.outputFormat() == QPrinter::PdfFormat ? "The PDF file " + printer_.outputFileName()
                                                         : "The printer \"" + printer_.printerName() + "\"";
}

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
        return;
    }
    if (!painter_.isActive()) return;
    if (!printer_.newPage()) Fail(FromQt(DeviceName()) + " could not start page " + std::to_string(page) + ".");
}

void QtReportPrinter::FinishDocument() {
    if (!painter_.isActive()) return;
    if (!painter_.end()) Fail(FromQt(DeviceName()) + " could not finish the printout.");
}

}  // namespace corvanta
