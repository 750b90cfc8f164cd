// Small widgets of the main window: picture boxes that draw lines given in twips, labels that
// report clicks and the mouse passing over them, and the orifice circles of the indicator.
#pragma once

#include "graph/velocity_map.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "mainwin/main_screen.h"
#include "platform/colour_table.h"

namespace corvanta {

// A picture box: a background colour and lines in twips, drawn from memory on every paint.
class LinePicture : public QWidget {
    Q_OBJECT
public:
    explicit LinePicture(QWidget* parent = nullptr);
    void SetLines(std::vector<StripLine> lines);
    const std::vector<StripLine>& Lines() const { return lines_; }

signals:
    void MouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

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

// The small flow graph of the side panel: the curves of DrawMainGraph, flow against lift, scaled
// to their points, with a standard grid on a white background. Its margins (given in twips) lie
// outside the panel that holds it.
class FlowGraph : public QWidget {
    Q_OBJECT
public:
    explicit FlowGraph(QWidget* parent = nullptr);
    void SetGraph(const MainGraphState& graph, QString x_title, QString y_title);
    void SetMargins(double left_twips, double top_twips) {
        margin_left_ = left_twips;
        margin_top_ = top_twips;
    }
    const MainGraphState& Graph() const { return graph_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

signals:
    void Clicked();
    void MouseMoved();

private:
    MainGraphState graph_;
    QString x_title_;
    QString y_title_;
    double margin_left_ = 200;
    double margin_top_ = 150;
};

// The side panel Picture1: a white picture box that keeps what was drawn into it (the round port
// outline, the port velocity map or a port picture) until it is cleared. Positions are in twips.
class SidePanel : public QFrame {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent = nullptr);
    // Cls: everything drawn goes.
    void ClearPicture();
    void DrawCircle(double cx, double cy, double radius);
    // The port velocity map of one row, drawn in the panel's twips (its caption, legend and the
    // outline of a rectangular port are in the picture).
    void DrawVelocityMap(MapPicture map);
    void SetPicture(const QImage& image);

    bool HasCircle() const { return circle_; }
    bool HasMap() const { return map_; }
    bool HasPicture() const { return !picture_.isNull(); }
    const MapPicture& Map() const { return map_picture_; }

signals:
    void MouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PaintMap(QPainter& p);

    bool circle_ = false;
    double cx_ = 0, cy_ = 0, radius_ = 0;
    bool map_ = false;
    MapPicture map_picture_;
    QImage picture_;
};

// Shape1: the outline of a rectangular port, a rounded rectangle; the mouse passes through it.
class RoundRectShape : public QWidget {
    Q_OBJECT
public:
    explicit RoundRectShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The comments boxes show line feeds; the test keeps CR LF between its lines. Numbers such as
// ".300" are kept whole on their line (see KeepNumbersWhole).
std::string CommentsFromQt(const QString& text);
QString CommentsToQt(const std::string& text);
// Where a place in a box's text (a cursor) stands once the text is shown as the test keeps it
// (CommentsToQt(CommentsFromQt(text))): after as much of that text as stood before it.
int CommentsPlaceAsKept(const QString& text, int place);

// A step of 1, 2 or 5 times a power of ten that cuts span into about target parts.
double NiceStep(double span, int target);

}  // namespace corvanta
