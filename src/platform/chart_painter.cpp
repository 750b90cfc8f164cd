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

void PaintDisplayList(QPainter& p, const DisplayList& list, const QRectF& target, FillRuns fill_runs) {
    const double k = ViewUnitPixels(target.height());
    auto px = [&](double x) { return target.left() + x * k; };
    auto py = [&](double y) { return target.bottom() - y * k; };
    const QRectF clip(px(list.clip_x), py(list.clip_y + list.clip_h), list.clip_w * k, list.clip_h * k);

    p.save();
    p.setClipRect(target);
    p.fillRect(target, QBColor(list.back_color));
    p.setRenderHint(QPainter::Antialiasing, false);

    // The clip changes only where an item's clip flag differs from the one before: a page of maps
    // is tens of thousands of rectangles with one clip.
    bool clipped = false;
    auto set_clip = [&](bool want) {
        if (want == clipped) return;
        p.setClipRect(want ? clip : target);
        clipped = want;
    };
    auto pen_of = [&](const DrawItem& d) {
        QPen pen(QBColor(d.color), std::max(1.0, d.width));
        pen.setStyle(PenStyleOf(d.style));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };

    auto draw = [&](const DrawItem& d) {
        const QColor colour = QBColor(d.color);
        set_clip(d.clip);
        switch (d.kind) {
            case DrawKind::Line:
                p.setPen(pen_of(d));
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
                    p.setPen(pen_of(d));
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
    const std::vector<DrawItem>& items = list.items;
    for (size_t i = 0; i < items.size();) {
        const DrawItem& d = items[i];
        if (d.kind != DrawKind::FillRect || fill_runs == FillRuns::OneByOne) {
            draw(d);
            ++i;
            continue;
        }
        // A run of filled rectangles of one colour, each sharing a whole side with the one before,
        // is one fill of their outline: without antialiasing its edges round to the same pixels.
        FillRun run(d);
        size_t j = i + 1;
        while (j < items.size() && run.Extend(items[j])) ++j;
        set_clip(d.clip);
        p.fillRect(QRectF(px(run.left), py(run.top), (run.right - run.left) * k, (run.top - run.bottom) * k),
                   QBColor(d.color));
        i = j;
    }
    set_clip(false);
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
                    set_clip(false);
                    p.drawLine(QPointF(px(d.x1), py(d.y1)), QPointF(px(d.x2), py(d.y2)));
                } else if (d.kind == DrawKind::Box) {
                    set_clip(false);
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
