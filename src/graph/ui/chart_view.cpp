/*
 * Paints the chart across the widget's rectangle and turns mouse events into signals, converting
 * pixels to view units first. The scale follows the height, so the same pixel means another view
 * position after a resize.
 */
#include "graph/ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/chart_painter.h"

namespace corvanta {

ChartView::ChartView(Chart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setMouseTracking(true);
    // Qt then skips clearing the background, so painting has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double ChartView::ViewX(double px) const { return px * UnitsPerPixel(); }
// In a view 500 pixels high, pixel 100 becomes (500 - 100) * 2 = 800.
double ChartView::ViewY(double py) const { return (height() - py) * UnitsPerPixel(); }

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintDisplayList(p, chart_.List(), QRectF(rect()));
}

void ChartView::mousePressEvent(QMouseEvent* e) {
    const int b = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    if (b != 0) emit MouseButton(b, true, ViewX(e->position().x()), ViewY(e->position().y()));
}

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
    const int b = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    if (b != 0) emit MouseButton(b, false, ViewX(e->position().x()), ViewY(e->position().y()));
}

void ChartView::mouseMoveEvent(QMouseEvent* e) { emit MouseMoved(ViewX(e->position().x()), ViewY(e->position().y())); }

}  // namespace corvanta
