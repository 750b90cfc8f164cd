/*
 * Draws the main window's small pictures, its flow graph and its side panel, and converts comment
 * text between the form Qt edits and the form the test keeps. The drawing setters here only store
 * their data and call update(); the drawing itself happens later in paintEvent, which reads the
 * stored members, so a repaint needs nothing more from the caller. Lengths given in twips are
 * divided by kTwipsPerPixel at the moment of drawing. Mouse handlers turn events into signals. The
 * graph goes from points to bounds, through ScaleFor and NiceStep to axes, and then to pixels.
 */
#include "mainwin/ui/main_widgets.h"

#include "platform/chart_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

LinePicture::LinePicture(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and MouseMoved would not
    // fire on plain hovering.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Qt fills the widget with this Window colour before paintEvent runs, so the painting code
    // there draws lines only.
    pal.setColor(QPalette::Window, QBColor(kLightGrey));
    setPalette(pal);
}

void LinePicture::SetLines(std::vector<StripLine> lines) {
    lines_ = std::move(lines);
    update();
}

void LinePicture::mouseMoveEvent(QMouseEvent* event) {
    // An accepted event does not travel on to the parent widget, so only this widget reports the
    // move.
    event->accept();
    emit MouseMoved();
}

void LinePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const StripLine& l : lines_) {
        p.setPen(QPen(QBColor(l.color), 1));
        p.drawLine(QPointF(l.x1 / kTwipsPerPixel, l.y1 / kTwipsPerPixel),
                   QPointF(l.x2 / kTwipsPerPixel, l.y2 / kTwipsPerPixel));
    }
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the label: pressing and then dragging off before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers a release before and after the double click event, so a left double click also
    // emits Clicked for each release inside the label.
    emit DoubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved();
    QLabel::mouseMoveEvent(event);
}

void OrificeCircle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(open_ ? QBColor(kBlack) : QBColor(kLightGrey));
    // The half pixel offset and the one pixel taken off the diameter keep the whole one pixel
    // outline inside the widget. The smaller side decides, so the shape stays round.
    const int d = std::min(width(), height()) - 1;
    p.drawEllipse(QRectF(0.5, 0.5, d, d));
}

// Splits the rough step into a power of ten and a factor, then rounds the factor up to 1, 2, 5 or
// 10. For span 230 and target 5 the rough step is 46, the power 10 and the factor 4.6, which gives
// 50. The negated test also catches a NaN span; that, a span of zero or less, or a target below 1
// gives 1.
double NiceStep(double span, int target) {
    if (!(span > 0) || target < 1) return 1;
    const double raw = span / target;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * power;
}

FlowGraph::FlowGraph(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void FlowGraph::SetGraph(const MainGraphState& graph, QString x_title, QString y_title) {
    graph_ = graph;
    x_title_ = std::move(x_title);
    y_title_ = std::move(y_title);
    update();
}

void FlowGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Clicked();
    QWidget::mouseReleaseEvent(event);
}

void FlowGraph::mouseMoveEvent(QMouseEvent* event) {
    // Taken here: the panel below has a help text of its own.
    event->accept();
    emit MouseMoved();
}

namespace {

// The axis range: 0 is always on the scale, both ends rounded out to whole steps.
struct AxisScale {
    double min = 0;
    double max = 1;
    double step = 1;
};

// Widens the bounds to include 0 and rounds them outwards to multiples of the step. Bounds 0 and
// 230 with 5 parts give step 50 and the axis 0 to 250. The 1e-9 keeps a bound that lies on a step,
// but divides to a hair beyond it, from gaining an extra step.
AxisScale ScaleFor(double lo, double hi, int parts) {
    AxisScale a;
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    // After the two lines above, equal bounds mean that both are 0, as with no points; the axis
    // then covers 0 to 1.
    if (!(hi > lo)) hi = lo + 1;
    a.step = NiceStep(hi - lo, parts);
    a.min = std::floor(lo / a.step + 1e-9) * a.step;
    a.max = std::ceil(hi / a.step - 1e-9) * a.step;
    // The callers divide by max - min, so the range must never be empty.
    if (!(a.max > a.min)) a.max = a.min + a.step;
    return a;
}

// Enough decimals to tell neighbouring labels apart: step 50 needs none, 0.5 one, 0.05 two and
// 0.005 three.
int DecimalsFor(double step) { return step < 0.01 ? 3 : step < 0.1 ? 2 : step < 1 ? 1 : 0; }

}  // namespace

void FlowGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is taken off on both sides, which leaves the part of the widget that is drawn on.
    const QRectF inner(margin_left_ / kTwipsPerPixel, margin_top_ / kTwipsPerPixel,
                       width() - 2 * margin_left_ / kTwipsPerPixel, height() - 2 * margin_top_ / kTwipsPerPixel);
    p.fillRect(inner, QBColor(kWhite));

    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    int count = 0;
    for (const MainGraphSeries& s : graph_.series) {
        for (const GraphPoint& pt : s.points) {
            xlo = std::min(xlo, pt.x);
            xhi = std::max(xhi, pt.x);
            ylo = std::min(ylo, pt.y);
            yhi = std::max(yhi, pt.y);
            ++count;
        }
    }
    const AxisScale xs = ScaleFor(xlo, xhi, 5);
    const AxisScale ys = ScaleFor(ylo, yhi, 6);

    QFont small = font();
    small.setPointSizeF(7.5);
    small.setBold(false);
    p.setFont(small);
    const QFontMetrics fm(small);
    const int ydec = DecimalsFor(ys.step);
    // Both ends are measured because a negative minimum can be wider than the maximum through its
    // sign.
    const double label_w = std::max(fm.horizontalAdvance(QString::number(ys.max, 'f', ydec)),
                                     fm.horizontalAdvance(QString::number(ys.min, 'f', ydec)));
    const double left = inner.left() + label_w + 8;
    const double top = inner.top() + fm.height() + 8;
    const double right = inner.right() - 12;
    const double bottom = inner.bottom() - fm.height() * 2 - 8;
    // With less than 40 pixels either way there is no room for a plot; only the white background
    // remains.
    if (right - left < 40 || bottom - top < 40) return;
    auto X = [&](double x) { return left + (right - left) * (x - xs.min) / (xs.max - xs.min); };
    // Pixel rows grow downwards, so larger values are subtracted from the bottom edge.
    auto Y = [&](double y) { return bottom - (bottom - top) * (y - ys.min) / (ys.max - ys.min); };

    // The standard grid.
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    // The half step of slack keeps the last line when repeated addition of the step ends slightly
    // above the maximum.
    for (double y = ys.min; y <= ys.max + ys.step / 2; y += ys.step) p.drawLine(QPointF(left, Y(y)), QPointF(right, Y(y)));
    for (double x = xs.min; x <= xs.max + xs.step / 2; x += xs.step) p.drawLine(QPointF(X(x), top), QPointF(X(x), bottom));
    p.setPen(QPen(QBColor(kBlack), 1));
    p.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    if (ys.min < 0) p.drawLine(QPointF(left, Y(0)), QPointF(right, Y(0)));

    const int xdec = DecimalsFor(xs.step);
    for (double x = xs.min; x <= xs.max + xs.step / 2; x += xs.step) {
        // Repeated addition can miss 0 by a tiny amount, which could print as a negative zero;
        // values within a thousandth of a step count as 0.
        QString t = QString::number(std::fabs(x) < xs.step / 1000 ? 0.0 : x, 'f', xdec);
        // Drops the leading zero, so 0.5 reads ".5". A negative label starts with its sign and
        // keeps the zero.
        if (t.startsWith("0.")) t.remove(0, 1);
        p.drawText(QRectF(X(x) - 30, bottom + 2, 60, fm.height()), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    for (double y = ys.min; y <= ys.max + ys.step / 2; y += ys.step) {
        const QString t = QString::number(std::fabs(y) < ys.step / 1000 ? 0.0 : y, 'f', ydec);
        p.drawText(QRectF(inner.left(), Y(y) - fm.height() / 2.0, left - inner.left() - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    }
    QFont bold = small;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(left, bottom + fm.height() + 4, right - left, fm.height() + 2), Qt::AlignHCenter, x_title_);
    p.drawText(QRectF(left, inner.top() + 3, right - left, fm.height() + 2), Qt::AlignLeft, y_title_);
    // An empty graph still shows its grid, labels and titles.
    if (count == 0) return;

    // Four pixels beyond the frame stay visible, so that markers of points on the edge are not cut
    // in half.
    p.setClipRect(QRectF(QPointF(left - 4, top - 4), QPointF(right + 4, bottom + 4)));
    const double pen_width = graph_.line_width <= 1 ? 1.2 : graph_.line_width;
    for (const MainGraphSeries& s : graph_.series) {
        if (s.points.empty()) continue;
        const QColor color = QBColor(s.color);
        QPolygonF line;
        for (const GraphPoint& pt : s.points) line << QPointF(X(pt.x), Y(pt.y));
        p.setPen(QPen(color, pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The marker grows with the line: a pen of 1.2 gives a radius of 2.1 pixels.
        const double r = 1.5 + pen_width / 2;
        for (const QPointF& q : line) p.drawEllipse(q, r, r);
    }
}

// ---- the side panel -------------------------------------------------------------------------

SidePanel::SidePanel(QWidget* parent) : QFrame(parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, QBColor(kWhite));
    setPalette(white);
}

// Only the flags and the image are reset. The circle's numbers and the map data stay in memory, so
// HasMap, not Map, tells whether a map is shown.
void SidePanel::ClearPicture() {
    circle_ = false;
    map_ = false;
    picture_ = QImage();
    update();
}

void SidePanel::DrawCircle(double cx, double cy, double radius) {
    // Nothing is cleared here, unlike for a map or a picture: the circle is added to what the
    // panel already shows.
    circle_ = true;
    cx_ = cx;
    cy_ = cy;
    radius_ = radius;
    update();
}

void SidePanel::DrawVelocityMap(MapPicture map) {
    // The map draws on a cleared panel.
    ClearPicture();
    map_ = true;
    map_picture_ = std::move(map);
    update();
}

void SidePanel::SetPicture(const QImage& image) {
    ClearPicture();
    picture_ = image;
    update();
}

void SidePanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit MouseMoved();
}

void SidePanel::PaintMap(QPainter& p) {
    // The picture is in the panel's twips; it fills the panel.
    const QRectF target(0, 0, map_picture_.width / kTwipsPerPixel, map_picture_.height / kTwipsPerPixel);
    // A target under 10 pixels high, as from an empty picture, is not drawn.
    if (target.height() < 10) return;
    PaintDisplayList(p, ToDisplayList(map_picture_, target.height()), target);
}

// Paints in a fixed order, whatever the order of the calls: the picture first, the circle over it,
// the map last.
void SidePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!picture_.isNull()) {
        const QRect inside = contentsRect();
        // The image fills the frame's inside as far as its proportions allow and is centred. A 200
        // by 100 image in a 100 by 100 area becomes 100 by 50, 25 pixels from the top.
        const QSize size = picture_.size().scaled(inside.size(), Qt::KeepAspectRatio);
        const QRect target(inside.left() + (inside.width() - size.width()) / 2,
                           inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
        p.drawImage(target, picture_);
    }
    if (circle_) {
        p.setPen(QPen(QBColor(kBlack), 1.5));
        p.setBrush(Qt::NoBrush);
        const double r = radius_ / kTwipsPerPixel;
        p.drawEllipse(QPointF(cx_ / kTwipsPerPixel, cy_ / kTwipsPerPixel), r, r);
    }
    if (map_) PaintMap(p);
}

RoundRectShape::RoundRectShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundRectShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QBColor(kBlack), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inset leaves room for half of the 1.5 pixel pen, which would otherwise be cut off at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = std::min(r.width(), r.height()) * 0.18;
    p.drawRoundedRect(r, radius, radius);
}

// Takes the number joins out first, so that they do not reach the stored text, then writes each
// line feed as CR LF.
std::string CommentsFromQt(const QString& text) {
    const std::string lf = FromQt(WithoutNumberJoins(text));
    std::string out;
    out.reserve(lf.size() + 16);
    for (char c : lf) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

QString CommentsToQt(const std::string& text) {
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // CR LF and a lone CR both become one line feed, and a lone line feed passes unchanged:
        // "a\r\nb\rc" gives three lines.
        if (text[i] == '\r') {
            lf += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lf += text[i];
        }
    }
    return KeepNumbersWhole(ToQt(lf));
}

int CommentsPlaceAsKept(const QString& text, int place) {
    // A place outside the text is moved to its nearest end. The text before it then makes the
    // round trip, and its new length is the new place.
    place = std::clamp(place, 0, static_cast<int>(text.size()));
    return static_cast<int>(CommentsToQt(CommentsFromQt(text.left(place))).size());
}

}  // namespace corvanta
