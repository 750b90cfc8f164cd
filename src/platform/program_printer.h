// The program printer: one QPrinter serves every printout of the program. Print commands print
// to it directly; "Windows Printer Setup" is the system print dialog on it (any printer, or
// "Print to PDF" with a file name). Where the system has no printer, the first printout of a run
// asks once through that dialog with "Print to PDF" chosen. QtReportPrinter draws the core's
// printouts on it.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

#include "model/services.h"
#include "report/report_printer.h"

class QImage;
class QPrinter;
class QWidget;

namespace corvanta {

// The font names the printouts ask for, mapped to the installed metric-compatible
// fonts: "Arial" -> Liberation Sans, "Times New Roman" -> Liberation Serif, "Courier New" ->
// Liberation Mono. Other names pass through.
QString InstalledFontFor(const QString& name);

// True when the program printer can print: a system printer, or a PDF file chosen for it.
bool ProgramPrinterReady();

// Readies the program printer for a printout. With no printer it asks through the print dialog
// with "Print to PDF" chosen; a cancelled dialog prints nothing and says so ("Printing was
// cancelled."). False when nothing is to be printed.
bool ReadyProgramPrinter(QWidget* parent, Prompt& prompt);

// "Windows Printer Setup": the system print dialog on the program printer. False when cancelled.
bool ShowWindowsPrinterSetup(QWidget* parent);

// The program printer prints into this PDF file from now on (tests, and the desktop walk).
void SetProgramPrinterPdf(const QString& path);

// Tests: the print dialog is answered by this function instead of being shown (true = OK, with
// the printer set as the function leaves it). An empty function shows the real dialog again.
void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer);

// Prints a screen picture fitted to a page of the program printer (turned to landscape for a wide
// picture, the printer's orientation put back afterwards). A failing printer is reported once.
bool PrintPictureOnProgramPrinter(QWidget* parent, const QImage& picture, Prompt& prompt);

// The core's printouts drawn on a QPrinter: twips on the paper (the page's unprintable edge is
// taken into account), fonts mapped to the installed ones, black lines of a fine pen.
class QtReportPrinter : public ReportPrinter {
public:
    explicit QtReportPrinter(QPrinter& printer);
    ~QtReportPrinter() override;

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    PrintableArea Printable() const override;
    std::vector<std::string> Fonts() const override;
    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;

protected:
    void DrawText(double x, double y, std::string_view text) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    void DrawFilledBox(double x1, double y1, double x2, double y2, int colour) override;
    void DrawArc(double cx, double cy, double r, double a, double e, int colour) override;
    void DrawPicture(const DisplayList& picture, double x, double y, double w, double h) override;
    void StartPage(int page) override;
    void FinishDocument() override;
    void FontChanged() override;

    // Twips to device pixels.
    double Px(double twips) const { return twips * scale_; }
    QPainter& Painter() { return painter_; }
    const QFont& CurrentFont() const { return font_; }

private:
    QString DeviceName() const;
    // The pen of lines and boxes: DrawWidth as a multiple of half a point.
    QPen LinePen(const QColor& colour) const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double scale_ = 1;  // device pixels a twip
    double width_ = 0;
    double height_ = 0;
    double left_ = 0;  // the printable area's offset on the paper, device pixels
    double top_ = 0;
    int pictures_ = 0;  // pictures played in the document so far
};

}  // namespace corvanta
