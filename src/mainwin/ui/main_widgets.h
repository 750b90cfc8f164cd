// Small widgets of the main window: picture boxes that draw lines given in twips, labels that
// report clicks and the mouse passing over them, and the orifice circles of the indicator.
#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "mainwin/main_screen.h"

namespace corvanta {

// A colour of the 16-colour palette.
QColor QBColor(int index);

// A picture box: a background colour and lines in twips, drawn from memory on every paint.
class LinePicture : public QWidget {
    Q_OBJECT
public:
    explicit LinePicture(QWidget* parent = nullptr);
    void SetLines(std::vector<StripLine> lines);
    const std::vector<StripLine>& Lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StripLine> lines_;
};

// A label that reports a click, a double click and the mouse moving over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) { setMouseTracking(true); }

signals:
    void Clicked();
    void DoubleClicked();
    void MouseMoved();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// One orifice of the indicator: a circle, filled black when open.
class OrificeCircle : public QWidget {
    Q_OBJECT
public:
    explicit OrificeCircle(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetOpen(bool open) {
        open_ = open;
        update();
    }
    bool Open() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_ = false;
};

// The small flow graph of the side panel: flow against lift, scaled to its points, with a
// standard grid. Its margins (given in twips) lie outside the panel that holds it.
class FlowGraph : public QWidget {
    Q_OBJECT
public:
    struct Series {
        std::vector<QPointF> points;
        int color = kLightBlue;
        int width = 1;
    };
    explicit FlowGraph(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetSeries(std::vector<Series> series, QString x_title, QString y_title);
    void SetMargins(double left_twips, double top_twips) {
        margin_left_ = left_twips;
        margin_top_ = top_twips;
    }
    const std::vector<Series>& AllSeries() const { return series_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

signals:
    void Clicked();

private:
    std::vector<Series> series_;
    QString x_title_;
    QString y_title_;
    double margin_left_ = 200;
    double margin_top_ = 150;
};

// A step of 1, 2 or 5 times a power of ten that cuts span into about target parts.
double NiceStep(double span, int target);

}  // namespace corvanta
