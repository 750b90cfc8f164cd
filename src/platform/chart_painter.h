// Plays a chart's display list on any QPainter: a window, a QImage or a printer. View units run
// 0..1000 over the target's height with y upward; exclusive-or figures are drawn last.
#pragma once

#include <QRectF>

#include "graph/chart.h"

class QPainter;

namespace corvanta {

// How filled rectangles are painted: runs of them that make one rectangle together as one fill (the
// same pixels, far fewer fills), or each on its own.
enum class FillRuns { Merge, OneByOne };

void PaintDisplayList(QPainter& painter, const DisplayList& list, const QRectF& target,
                      FillRuns fill_runs = FillRuns::Merge);

// Text widths in view units measured with the fonts the painter uses.
TextMeasure ChartTextMeasure();

// The pixel size of one view unit for a target of that height.
inline double ViewUnitPixels(double target_height) { return target_height / 1000.0; }

}  // namespace corvanta
