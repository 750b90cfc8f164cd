// Tests look at printed pages as a reader would: while a watch is set, every printout of the program
// printer reports what it paints (texts with their real extents, lines with their pens, fills,
// pictures' contents and screen images), in the painter's device pixels. Nothing of it runs
// outside tests.
#pragma once

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>

namespace corvanta {

struct PaintedItem {
    enum Kind { Text, Stroke, Fill, Image } kind = Text;
    QRectF rect;        // text: the advance box, top to bottom of the font; the others: their bounds
    QRectF ink;         // text: the glyphs' ink; the others: rect
    QPolygonF points;   // a stroke's points (a closed outline ends on its first point); a fill's outline
    QRectF clip;        // the clip in force; empty: none
    QRectF box;         // inside a picture: the picture's box on the page
    QString text;
    QFont font;
    double pen_width = 0;   // a stroke's pen, device pixels
    QVector<qreal> dashes;  // a stroke's dashes and gaps in device pixels; empty: a solid line
    QColor colour;
    bool background = false;  // the back colour a picture is laid on
    int picture = 0;          // 0: drawn on the page; n: inside the document's n-th picture
};

class PrintWatch {
public:
    virtual ~PrintWatch() = default;
    // The paper and the printable area in the painter's device pixels (the printable area's top
    // left corner is 0, 0), and the device's dots per inch.
    virtual void DocumentStarted(double resolution, const QRectF& paper, const QRectF& printable) = 0;
    virtual void PageStarted(int page) = 0;
    virtual void Painted(const PaintedItem& item) = 0;
    virtual void DocumentEnded() = 0;
};

// Tests: the watch every printout reports to from now on (nullptr: none).
void SetPrintWatchForTests(PrintWatch* watch);
PrintWatch* ActivePrintWatch();

// How a painter reports what it paints (empty: it does not).
using PaintReport = std::function<void(PaintedItem&)>;

}  // namespace corvanta
