#include "platform/chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/colour_table.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

constexpr double kMeasurePixels = 1000;  // fonts are measured at this size and scaled

QFont KitFont(int font, double pixel_size) {
    QFont f(font == 3 ? "Liberation Sans" : "Liberation Sans");
    f.setBold(font == 3 || font == 0);
    f.setPixelSize(std::max(1, static_cast<int>(pixel_size + 0.5)));
    return f;
}

Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
        case 1: return Qt::DotLine;
        case 2: return Qt::DashLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

}  // namespace

TextMeasure ChartTextMeasure() {
    return [](const std::string& text, double size, int font) {
        static const QFontMetricsF legend(KitFont(0, kMeasurePixels));
        static const QFontMetricsF title(KitFont(3, kMeasurePixels));
        const QFontMetricsF& m = font == 3 ? title : legend;
        const double height_units = size * kFontUnitsPerSize;
        return m.horizontalAdvance(ToQt(text)) * height_units / kMeasurePixels;
    };
}

void PaintDisplayList(QPainter& p, const DisplayList& list, const QRectF& target) {
    const double k = ViewUnitPixels(target.height());
    auto px = [&](double x) { return target.left() + x * k; };
    auto py = [&](double y) { return target.bottom() - y * k; };
    const QRectF clip(px(list.clip_x), py(list.clip_y + list.clip_h), list.clip_w * k, list.clip_h * k);

    p.save();
    p.setClipRect(target);
    p.fillRect(target, QBColor(list.back_color));
    p.setRenderHint(QPainter::Antialiasing, false);

    auto draw = [&](const DrawItem& d) {
        const QColor colour = QBColor(d.color);
        QPen pen(colour, std::max(1.0, d.width));
        pen.setStyle(PenStyleOf(d.style));
        pen.setCapStyle(Qt::FlatCap);
        if (d.clip) {
            p.setClipRect(clip);
        } else {
            p.setClipRect(target);
        }
        switch (d.kind) {
            case DrawKind::Line:
                p.setPen(pen);
                p.drawLine(QPointF(px(d.x1), py(d.y1)), QPointF(px(d.x2), py(d.y2)));
                break;
            case DrawKind::Box:
                p.setPen(QPen(colour, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(px(d.x1), py(d.y1 + d.y2), d.x2 * k, d.y2 * k));
                break;
            case DrawKind::FillRect:
                p.fillRect(QRectF(px(d.x1), py(d.y1 + d.y2), d.x2 * k, d.y2 * k), colour);
                break;
            case DrawKind::Text: {
                const double h = d.size * kFontUnitsPerSize * k;
                p.setFont(KitFont(d.font, h));
                p.setPen(colour);
                const QFontMetricsF m(p.font());
                // The position is the text's lower left corner: its baseline lies above the descent.
                p.drawText(QPointF(px(d.x1), py(d.y1) - m.descent()), ToQt(d.text));
                break;
            }
            case DrawKind::Polyline:
            case DrawKind::Polygon: {
                QPolygonF poly;
                for (const auto& pt : d.points) poly << QPointF(px(pt[0]), py(pt[1]));
                if (d.kind == DrawKind::Polyline) {
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    if (poly.size() == 1) {
                        p.drawPoint(poly.front());
                    } else {
                        p.drawPolyline(poly);
                    }
                } else {
                    p.setPen(Qt::NoPen);
                    p.setBrush(colour);
                    p.drawPolygon(poly);
                }
                break;
            }
        }
    };
    for (const DrawItem& d : list.items) draw(d);
    if (!list.overlay.empty()) {
        // Exclusive-or figures: drawn over the picture so that they show on any back colour.
        if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (DrawItem d : list.overlay) {
            if (p.compositionMode() == QPainter::RasterOp_SourceXorDestination) {
                // XOR with the colour's complement of the back colour keeps the figure visible.
                const QColor back = QBColor(list.back_color);
                const QColor want = QBColor(d.color);
                p.setPen(QPen(QColor(back.red() ^ want.red(), back.green() ^ want.green(), back.blue() ^ want.blue()),
                              std::max(1.0, d.width), PenStyleOf(d.style)));
                p.setBrush(Qt::NoBrush);
                if (d.kind == DrawKind::Line) {
                    p.setClipRect(target);
                    p.drawLine(QPointF(px(d.x1), py(d.y1)), QPointF(px(d.x2), py(d.y2)));
                } else if (d.kind == DrawKind::Box) {
                    p.setClipRect(target);
                    p.drawRect(QRectF(px(d.x1), py(d.y1 + d.y2), d.x2 * k, d.y2 * k));
                } else {
                    draw(d);
                }
            } else {
                draw(d);
            }
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.restore();
}

}  // namespace corvanta
