// A surface that shows one chart (the plot or the legend of the graph screen) and reports the
// mouse in the chart's view units.
#pragma once

#include <QWidget>

#include "graph/chart.h"

namespace corvanta {

class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(Chart& chart, QWidget* parent = nullptr);

    Chart& Model() { return chart_; }
    const Chart& Model() const { return chart_; }
    // Pixels to view units (0..1000 over the height, y upward).
    double ViewX(double px) const;
    double ViewY(double py) const;
    double UnitsPerPixel() const { return height() > 0 ? 1000.0 / height() : 1; }
    double ViewWidth() const { return height() > 0 ? 1000.0 * width() / height() : 1000; }

signals:
    // button: 1 left, 2 right; pressed or released, at view units x, y.
    void MouseButton(int button, bool pressed, double x, double y);
    void MouseMoved(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Chart& chart_;
};

}  // namespace corvanta
