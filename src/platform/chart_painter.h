// Plays a chart's display list on any QPainter: a window, a QImage or a printer. View units run
// 0..1000 over the target's height with y upward; exclusive-or figures are drawn last.
#pragma once

#include <QRectF>

#include "graph/chart.h"
#include "platform/print_watch.h"

class QPainter;

namespace corvanta {

// How filled rectangles are painted: runs of them that make one rectangle together as one fill (the
// same pixels, far fewer fills), or each on its own.
enum class FillRuns { Merge, OneByOne };

// How a picture is laid on its target: its back colour filled in (a window, an image), or on paper
// as it is, so that it covers nothing it does not draw itself; the device pixels of one pixel of the
// surface the picture was drawn for (pen widths and dashes keep their size on a printer); and who
// hears what is painted.
struct PaintTarget {
    bool fill_back = true;
    double pen_scale = 1;
    PaintReport report;
};

void PaintDisplayList(QPainter& painter, const DisplayList& list, const QRectF& target,
                      FillRuns fill_runs = FillRuns::Merge, const PaintTarget& how = {});

// The dashes and gaps of a line style, in pen widths (empty: a solid line). Styles 1 to 4 are dots,
// dashes, dash-dot and dash-dot-dot; every further style up to kLineStyles - 1 has a pattern of its
// own, so that the lines of a black-and-white graph can all be told apart.
QVector<qreal> LineDashes(int style);

// Text widths in view units measured with the fonts the painter uses.
TextMeasure ChartTextMeasure();

// The pixel size of one view unit for a target of that height.
inline double ViewUnitPixels(double target_height) { return target_height / 1000.0; }

}  // namespace corvanta
