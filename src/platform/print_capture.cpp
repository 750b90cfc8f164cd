/*
 * Renders a window into an image with a caption bar and border painted around it, and scales such
 * an image onto one printer page. PrintPictureFitted works on the printer it is given, be it the
 * shared one from ProgramPrinter or the PDF one built in PrintPictureToPdf. A null image stands
 * for a failed capture and ends as false before the printer is touched.
 */
#include "platform/print_capture.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "platform/print_watch.h"
#include "platform/window_place.h"
#include "specs/screen_print.h"

namespace corvanta {

namespace {

constexpr int kBorder = 3;
const QColor kCaptionColour(0, 0, 128);  // the classic active caption
const QColor kBorderColour(192, 192, 192);

QPrinter* g_program_printer = nullptr;

void DeleteProgramPrinter() {
    delete g_program_printer;
    // Cleared so that a later ProgramPrinter call makes a new printer instead of returning the
    // deleted one.
    g_program_printer = nullptr;
}

QPageLayout::Orientation OrientationFor(const QImage& picture) {
    return PictureOrientation(picture.width(), picture.height()) == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                                              : QPageLayout::Landscape;
}

}  // namespace

QImage GrabFormImage(QWidget* form) {
    if (!form) return QImage();
    QWidget* window = form->window();
    // Rendering the window itself (rather than reading the screen) gives the whole window even
    // when it is covered or off the screen, and works on every platform; contents that scroll on a
    // small screen are drawn whole.
    const QImage client = GrabWholeWindow(window).toImage();
    if (client.isNull()) return QImage();
    const qreal ratio = client.devicePixelRatio();
    // The capture is in device pixels and the layout below in logical ones: 1600 pixels at ratio 2
    // give a width of 800.
    const int width = qRound(client.width() / ratio);
    const int height = qRound(client.height() / ratio);

    QFont caption_font = window->font();
    caption_font.setBold(true);
    const int bar = QFontMetrics(caption_font).height() + 8;

    // An 800 by 600 client with a 24 pixel bar gives 806 by 630: the border on both sides, the bar
    // once.
    QImage image(width + 2 * kBorder, height + bar + 2 * kBorder, QImage::Format_RGB32);
    image.fill(kBorderColour);
    QPainter painter(&image);
    const QRect bar_rect(kBorder, kBorder, width, bar);
    painter.fillRect(bar_rect, kCaptionColour);
    painter.setFont(caption_font);
    painter.setPen(Qt::white);
    painter.drawText(bar_rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    painter.drawImage(QRect(kBorder, kBorder + bar, width, height), client);
    painter.setPen(QColor(64, 64, 64));
    // A one pixel outline reaches one pixel past its rectangle's size, so without the adjustment
    // the right and bottom edges would fall outside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return image;
}

bool PrintPictureFitted(QPrinter& printer, const QImage& picture) {
    if (picture.isNull()) return false;
    // The orientation is set before anything is painted.
    printer.setPageOrientation(OrientationFor(picture));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Read after the orientation is set, so width and height are those of the turned page.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const FittedSize size = FitPictureToPage(picture.width(), picture.height(), area.width(), area.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF placed(0, 0, size.width, size.height);
    painter.drawImage(placed, picture);
    PrintWatch* watch = ActivePrintWatch();
    if (watch) {
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        // The painter's origin is the printable corner, so the paper is shifted to match: with
        // margins of 100 pixels it starts at -100, -100.
        watch->DocumentStarted(printer.resolution(), paper.translated(-area.topLeft()), QRectF(QPointF(0, 0), area.size()));
        watch->PageStarted(1);
        PaintedItem it;
        it.kind = PaintedItem::Image;
        it.rect = placed;
        it.ink = placed;
        watch->Painted(it);
    }
    // The watch hears of the end even when finishing the document fails; the caller gets that
    // failure as false.
    const bool ended = painter.end();
    if (watch) watch->DocumentEnded();
    return ended;
}

QPrinter& ProgramPrinter() {
    if (!g_program_printer) {
        g_program_printer = new QPrinter(QPrinter::HighResolution);
        // Freed with the application, before the platform's printing support goes away.
        qAddPostRoutine(DeleteProgramPrinter);
    }
    return *g_program_printer;
}

bool PrintPictureToPdf(const QString& path, const QImage& picture) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintPictureFitted(printer, picture);
}

}  // namespace corvanta
