#include "mainwin/ui/main_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/grid.h"

namespace corvanta {

QColor QBColor(int index) {
    static const QColor colors[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
    };
    return colors[index & 15];
}

LinePicture::LinePicture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QBColor(kLightGrey));
    setPalette(pal);
}

void LinePicture::SetLines(std::vector<StripLine> lines) {
    lines_ = std::move(lines);
    update();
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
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
    const int d = std::min(width(), height()) - 1;
    p.drawEllipse(QRectF(0.5, 0.5, d, d));
}

double NiceStep(double span, int target) {
    if (!(span > 0) || target < 1) return 1;
    const double raw = span / target;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * power;
}

void FlowGraph::SetSeries(std::vector<Series> series, QString x_title, QString y_title) {
    series_ = std::move(series);
    x_title_ = std::move(x_title);
    y_title_ = std::move(y_title);
    update();
}

void FlowGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Clicked();
    QWidget::mouseReleaseEvent(event);
}

void FlowGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner(margin_left_ / kTwipsPerPixel, margin_top_ / kTwipsPerPixel,
                       width() - 2 * margin_left_ / kTwipsPerPixel, height() - 2 * margin_top_ / kTwipsPerPixel);
    p.fillRect(inner, Qt::white);

    double xmax = 0;
    double ymax = 0;
    int count = 0;
    for (const Series& s : series_) {
        for (const QPointF& pt : s.points) {
            xmax = std::max(xmax, pt.x());
            ymax = std::max(ymax, pt.y());
            ++count;
        }
    }
    if (count < 2 || !(xmax > 0) || !(ymax > 0)) return;

    const double xstep = NiceStep(xmax, 5);
    const double ystep = NiceStep(ymax, 6);
    xmax = std::ceil(xmax / xstep - 1e-9) * xstep;
    ymax = std::ceil(ymax / ystep - 1e-9) * ystep;

    const QFontMetrics fm(font());
    const double left = inner.left() + fm.horizontalAdvance("00000") + 8;
    const double bottom = inner.bottom() - fm.height() * 2 - 6;
    const double top = inner.top() + fm.height() + 6;
    const double right = inner.right() - 12;
    if (right - left < 40 || bottom - top < 40) return;
    auto X = [&](double x) { return left + (right - left) * x / xmax; };
    auto Y = [&](double y) { return bottom - (bottom - top) * y / ymax; };

    p.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
    for (double y = ystep; y <= ymax + 1e-9; y += ystep) p.drawLine(QPointF(left, Y(y)), QPointF(right, Y(y)));
    for (double x = xstep; x <= xmax + 1e-9; x += xstep) p.drawLine(QPointF(X(x), top), QPointF(X(x), bottom));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    const int decimals = xstep < 0.01 ? 3 : xstep < 0.1 ? 2 : xstep < 1 ? 1 : 0;
    for (double x = 0; x <= xmax + 1e-9; x += xstep) {
        const QString t = QString::number(x, 'f', decimals);
        p.drawText(QRectF(X(x) - 30, bottom + 2, 60, fm.height()), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    for (double y = 0; y <= ymax + 1e-9; y += ystep) {
        const QString t = QString::number(y, 'f', ystep < 1 ? 1 : 0);
        p.drawText(QRectF(inner.left(), Y(y) - fm.height() / 2.0, left - inner.left() - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.drawText(QRectF(left, bottom + fm.height() + 2, right - left, fm.height()), Qt::AlignHCenter, x_title_);
    p.drawText(QRectF(left, inner.top() + 2, right - left, fm.height()), Qt::AlignLeft, y_title_);

    for (const Series& s : series_) {
        if (s.points.size() < 2) continue;
        p.setPen(QPen(QBColor(s.color), s.width + 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        for (const QPointF& pt : s.points) line << QPointF(X(pt.x()), Y(pt.y()));
        p.drawPolyline(line);
        p.setBrush(QBColor(s.color));
        for (const QPointF& q : line) p.drawEllipse(q, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
    }
}

}  // namespace corvanta
