// Renders a manual of the installation from its text source into a PDF file:
//   corvanta_manualpdf SOURCE.txt OUTPUT.pdf
// The source is Windows-1252 text: a line "@page" starts a new page, a line beginning "# " is a
// heading, every other line a paragraph (empty lines keep a gap). Each page gets its number.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvanta_manualpdf SOURCE.txt OUTPUT.pdf\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) text += QChar(static_cast<unsigned char>(c));  // Latin-1 part of the code page
    text.remove('\r');
    const QStringList pages = text.split("\n@page\n");

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setResolution(300);
    pdf.setTitle(QFileInfo(QString::fromLocal8Bit(argv[1])).completeBaseName());
    QPainter painter(&pdf);
    if (!painter.isActive()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const QRect area = painter.viewport().adjusted(300, 300, -300, -300);
    QFont heading("Liberation Sans", 16, QFont::Bold);
    QFont body("Liberation Serif", 11);
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) pdf.newPage();
        int y = area.top();
        for (const QString& line : pages[p].split('\n')) {
            const bool is_heading = line.startsWith("# ");
            painter.setFont(is_heading ? heading : body);
            const QString shown = is_heading ? line.mid(2) : line;
            if (shown.trimmed().isEmpty()) {
                y += painter.fontMetrics().height() / 2;
                continue;
            }
            const QRect box = painter.boundingRect(QRect(area.left(), y, area.width(), area.bottom() - y),
                                                   Qt::TextWordWrap, shown);
            painter.drawText(box, Qt::TextWordWrap, shown);
            y = box.bottom() + painter.fontMetrics().height() / 3;
        }
        painter.setFont(body);
        painter.drawText(QRect(area.left(), area.bottom() + 60, area.width(), 200), Qt::AlignHCenter,
                         QString("Page %1").arg(p + 1));
    }
    return painter.end() ? 0 : 1;
}
