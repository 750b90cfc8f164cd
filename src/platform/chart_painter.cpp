/*
 * Turns a chart's items, given in view units, into painter calls on a target rectangle.
 * PaintDisplayList derives one scale from the target's height, and its local functions share that
 * scale, the painter and the current clip state. Items are painted in list order, so later ones
 * cover earlier ones, and the overlay follows on top. Where the caller gave a report function,
 * painted shapes are also described to it in device pixels. ChartTextMeasure builds its fonts with
 * the same function as the painting, so layout and picture use one typeface.
 */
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

// Fonts 0 and 3 are bold, other numbers regular. The size is rounded to whole pixels and held at 1
// or more, because Qt refuses a pixel size of zero.
QFont KitFont(int font, double pixel_size) {
    QFont f(font == 3 ? "Liberation Sans" : "Liberation Sans");
    f.setBold(font == 3 || font == 0);
    f.setPixelSize(std::max(1, static_cast<int>(pixel_size + 0.5)));
    return f;
}

// A pen of a colour, width (device pixels) and line style.
QPen StylePen(const QColor& colour, double width, int style) {
    QPen pen(colour, width);
    // Flat caps end each dash at its exact length; Qt's default square caps would reach into the
    // gaps and nearly close the short ones.
    pen.setCapStyle(Qt::FlatCap);
    const QVector<qreal> dashes = LineDashes(style);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

// What a painted stroke looks like on the device: its points, pen width and dashes in device pixels.
PaintedItem StrokeItem(const QPolygonF& points, const QPen& pen, const QRectF& clip) {
    // Qt keeps a dash pattern in pen widths, so the lengths are multiplied by the width here:
    // style 2 with a pen 3 pixels wide gives dashes of 12 and gaps of 6. A pen thinner than one
    // pixel counts as one.
    PaintedItem it;
    it.kind = PaintedItem::Stroke;
    it.points = points;
    it.pen_width = pen.widthF();
    it.colour = pen.color();
    const double half = it.pen_width / 2;
    // The stroke reaches half the pen width beyond its points on each side.
    it.rect = points.boundingRect().adjusted(-half, -half, half, half);
    it.ink = it.rect;
    if (pen.style() != Qt::SolidLine)
        for (qreal d : pen.dashPattern()) it.dashes.push_back(d * std::max(1.0, it.pen_width));
    it.clip = clip;
    return it;
}

// A fill has no pen, so its ink is just the bounding box of the outline.
PaintedItem FillItem(const QPolygonF& outline, const QColor& colour, const QRectF& clip) {
    PaintedItem it;
    it.kind = PaintedItem::Fill;
    it.points = outline;
    it.rect = outline.boundingRect();
    it.ink = it.rect;
    it.colour = colour;
    it.clip = clip;
    return it;
}

}  // namespace

// Widths scale linearly from one large measuring size, which keeps the rounding of small fonts out
// of the layout. A text 2500 pixels wide at size 1000 and drawn 20 view units high measures 50
// view units. The metrics are built at the first call and then kept, so the application object
// must exist by then.
TextMeasure ChartTextMeasure() {
    return [](const std::string& text, double size, int font) {
        static const QFontMetricsF legend(KitFont(0, kMeasurePixels));
        static const QFontMetricsF title(KitFont(3, kMeasurePixels));
        const QFontMetricsF& m = font == 3 ? title : legend;
        const double height_units = size * kFontUnitsPerSize;
        return m.horizontalAdvance(ToQt(text)) * height_units / kMeasurePixels;
    };
}

// Lengths come in pairs of dash and gap, as Qt needs an even count. A style outside the range
// gives the empty, solid pattern.
QVector<qreal> LineDashes(int style) {
    switch (style) {
        case 0: return {};
        case 1: return {1, 2};
        case 2: return {4, 2};
        case 3: return {4, 2, 1, 2};
        case 4: return {4, 2, 1, 2, 1, 2};
        default: break;
    }
    if (style < 0 || style >= kLineStyles) return {};
    // Styles 5 and on: a long dash of 7, 10, 13 or 16, followed by none to three dots and then
    // no short dash or one, in that order; none of them is one of the first five.
    const int k = style - 5;
    // The remainder by 4 picks the long dash, the next factor of 4 the dots and the last the short
    // dash. For k = 6 the dash is 7 + 3 * 2 = 13 with one dot, giving 13, 2, 1, 2.
    const qreal dash = 7 + 3 * (k % 4);
    const int dots = (k / 4) % 4;
    const bool short_dash = k / 16 != 0;
    QVector<qreal> out = {dash, 2};
    for (int d = 0; d < dots; ++d) out << 1 << 2;
    if (short_dash) out << 3 << 2;
    return out;
}

void PaintDisplayList(QPainter& p, const DisplayList& list, const QRectF& target, FillRuns fill_runs,
                      const PaintTarget& how) {
    // One scale serves both directions, so shapes keep their proportions whatever the target's
    // width. With a target 500 pixels high k is 0.5, and y = 1000 lands on the top edge, since py
    // counts upward from the bottom.
    const double k = ViewUnitPixels(target.height());
    auto px = [&](double x) { return target.left() + x * k; };
    auto py = [&](double y) { return target.bottom() - y * k; };
    // A QRectF starts at its upper left corner, which in view units is the bottom edge plus the
    // height.
    const QRectF clip(px(list.clip_x), py(list.clip_y + list.clip_h), list.clip_w * k, list.clip_h * k);

    const PaintReport& report = how.report;
    // Calls the report without testing it, so a caller must first check that there is one.
    auto tell = [&](PaintedItem& it) {
        it.box = target;
        report(it);
    };
    const double pen_scale = how.pen_scale > 0 ? how.pen_scale : 1;
    // Pairs with the restore at the end: the caller gets back its own clip, pen, brush, font and
    // composition mode.
    p.save();
    p.setClipRect(target);
    if (how.fill_back) {
        p.fillRect(target, QBColor(list.back_color));
        if (report) {
            PaintedItem it = FillItem(QPolygonF(target), QBColor(list.back_color), target);
            it.background = true;
            tell(it);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // The clip changes only where an item's clip flag differs from the one before: a page of maps
    // is tens of thousands of rectangles with one clip.
    bool clipped = false;
    // Every clip change after the first must go through here, or the flag no longer tells what the
    // painter has and a needed change is skipped.
    auto set_clip = [&](bool want) {
        if (want == clipped) return;
        p.setClipRect(want ? clip : target);
        clipped = want;
    };
    // The clip in force, for the report: the plot area within the target.
    auto clip_now = [&]() { return clipped ? clip.intersected(target) : target; };
    // The width is raised to 1 before scaling: an item of width 0.5 on a surface with scale 4 gets
    // a pen of 4 device pixels, not 2.
    auto pen_of = [&](const DrawItem& d) { return StylePen(QBColor(d.color), std::max(1.0, d.width) * pen_scale, d.style); };
    auto fill_rect = [&](const QRectF& r, const QColor& colour) {
        p.fillRect(r, colour);
        if (report) {
            PaintedItem it = FillItem(QPolygonF(r.normalized()), colour, clip_now());
            tell(it);
        }
    };

    auto draw = [&](const DrawItem& d) {
        const QColor colour = QBColor(d.color);
        set_clip(d.clip);
        switch (d.kind) {
            case DrawKind::Line: {
                const QPen pen = pen_of(d);
                p.setPen(pen);
                const QPointF a(px(d.x1), py(d.y1)), b(px(d.x2), py(d.y2));
                p.drawLine(a, b);
                if (report) {
                    PaintedItem it = StrokeItem(QPolygonF({a, b}), pen, clip_now());
                    tell(it);
                }
                break;
            }
            case DrawKind::Box: {
                // A box is drawn with a solid pen of one scaled pixel; the item's own width and
                // style are not used here. Its x1, y1 is the lower left corner and x2, y2 are
                // width and height, while a line's x2, y2 is its end point.
                const QPen pen(colour, pen_scale);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                const QRectF r(px(d.x1), py(d.y1 + d.y2), d.x2 * k, d.y2 * k);
                p.drawRect(r);
                if (report) {
                    QPolygonF outline(r.normalized());
                    PaintedItem it = StrokeItem(outline, pen, clip_now());
                    tell(it);
                }
                break;
            }
            case DrawKind::FillRect:
                fill_rect(QRectF(px(d.x1), py(d.y1 + d.y2), d.x2 * k, d.y2 * k), colour);
                break;
            case DrawKind::Text: {
                const double h = d.size * kFontUnitsPerSize * k;
                p.setFont(KitFont(d.font, h));
                p.setPen(colour);
                // Measured from the font just set, whose size is already rounded to whole pixels,
                // so the descent fits the letters that are drawn.
                const QFontMetricsF m(p.font());
                // The position is the text's lower left corner: its baseline lies above the descent.
                const QPointF base(px(d.x1), py(d.y1) - m.descent());
                const QString text = ToQt(d.text);
                p.drawText(base, text);
                if (report) {
                    PaintedItem it;
                    it.kind = PaintedItem::Text;
                    it.text = text;
                    it.font = p.font();
                    it.colour = colour;
                    // The box of the whole line of type, from ascent to descent; the ink below is
                    // only what the letters themselves cover.
                    it.rect = QRectF(base.x(), base.y() - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent());
                    it.ink = m.tightBoundingRect(text).translated(base);
                    it.clip = clip_now();
                    tell(it);
                }
                break;
            }
            case DrawKind::Polyline:
            case DrawKind::Polygon: {
                QPolygonF poly;
                for (const auto& pt : d.points) poly << QPointF(px(pt[0]), py(pt[1]));
                if (d.kind == DrawKind::Polyline) {
                    const QPen pen = pen_of(d);
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    // A polyline of one point has no segment and would leave no mark, so it is
                    // drawn as a dot.
                    if (poly.size() == 1) {
                        p.drawPoint(poly.front());
                    } else {
                        p.drawPolyline(poly);
                    }
                    if (report) {
                        PaintedItem it = StrokeItem(poly, pen, clip_now());
                        tell(it);
                    }
                } else {
                    // Without a pen the polygon covers its own area only; an outline would widen
                    // it.
                    p.setPen(Qt::NoPen);
                    p.setBrush(colour);
                    p.drawPolygon(poly);
                    if (report) {
                        PaintedItem it = FillItem(poly, colour, clip_now());
                        tell(it);
                    }
                }
                break;
            }
        }
    };
    const std::vector<DrawItem>& items = list.items;
    // The step is taken in the body: one item when it is drawn alone, a whole run when rectangles
    // are merged.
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
        // Ends one past the last rectangle the run took, where the next pass starts.
        size_t j = i + 1;
        while (j < items.size() && run.Extend(items[j])) ++j;
        // The first rectangle's clip and colour stand for the whole run.
        set_clip(d.clip);
        fill_rect(QRectF(px(run.left), py(run.top), (run.right - run.left) * k, (run.top - run.bottom) * k),
                  QBColor(d.color));
        i = j;
    }
    set_clip(false);
    if (!list.overlay.empty()) {
        // Exclusive-or figures: drawn over the picture so that they show on any back colour.
        if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (DrawItem d : list.overlay) {
            // Asks the painter for its mode, because the switch above happens only on engines that
            // can combine pixels this way. On others the overlay is drawn as ordinary items.
            if (p.compositionMode() == QPainter::RasterOp_SourceXorDestination) {
                // XOR with the colour's complement of the back colour keeps the figure visible.
                const QColor back = QBColor(list.back_color);
                // The pen holds back XOR wanted, so painting it over the bare back colour gives
                // the wanted one: on white, red needs the pen (0, 255, 255), and 255 XOR 0, 255
                // XOR 255, 255 XOR 255 is (255, 0, 0).
                const QColor want = QBColor(d.color);
                p.setPen(StylePen(QColor(back.red() ^ want.red(), back.green() ^ want.green(), back.blue() ^ want.blue()),
                                  std::max(1.0, d.width) * pen_scale, d.style));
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
