// The picture our own drawing kit leaves: figures in view units (0..1000 over the surface's
// height, y growing upward), with the exclusive-or figures kept apart, as a window, an image or a
// printer plays it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace corvanta {

enum class DrawKind { Line, Box, FillRect, Text, Polyline, Polygon };

// Line styles: 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot, and up to kLineStyles - 1
// further dash patterns, each of its own (a black-and-white graph tells every line apart).
inline constexpr int kLineStyles = 36;

struct DrawItem {
    DrawKind kind = DrawKind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; box and rectangle: corner (x1, y1), size (x2, y2)
    double width = 1;                       // pen width in pixels
    int style = 0;
    int color = 0;                          // colour number 0..15
    double size = 0;                        // text: kit font size
    int font = 0;                           // text: 0 legend font, 3 title font
    std::string text;                       // Windows-1252 bytes
    std::vector<std::array<double, 2>> points;  // polyline and polygon
    bool clip = false;                      // kept inside the plot area

    bool operator==(const DrawItem& o) const {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && width == o.width &&
               style == o.style && color == o.color && size == o.size && font == o.font && text == o.text &&
               points == o.points && clip == o.clip;
    }
};

// A run of filled rectangles of one colour and clip, each sharing a whole side with the one before
// (a velocity map's pieces of one column or row), as the rectangle they cover together.
struct FillRun {
    explicit FillRun(const DrawItem& first)
        : left(first.x1), bottom(first.y1), right(first.x1 + first.x2), top(first.y1 + first.y2),
          color(first.color), clip(first.clip), last_(&first) {}

    // Takes the next item into the run when it is a filled rectangle that continues it: the same
    // colour and clip, and the same column (stacked on or under the last one) or the same row (beside it).
    bool Extend(const DrawItem& d) {
        if (d.kind != DrawKind::FillRect || d.color != color || d.clip != clip) return false;
        const DrawItem& a = *last_;
        const bool one_column = left == a.x1 && right == a.x1 + a.x2;
        const bool one_row = bottom == a.y1 && top == a.y1 + a.y2;
        const bool stacked = one_column && Near(d.x1, a.x1) && Near(d.x2, a.x2) &&
                             (Near(d.y1, a.y1 + a.y2) || Near(d.y1 + d.y2, a.y1));
        const bool beside = one_row && Near(d.y1, a.y1) && Near(d.y2, a.y2) &&
                            (Near(d.x1, a.x1 + a.x2) || Near(d.x1 + d.x2, a.x1));
        if (!stacked && !beside) return false;
        if (stacked) {
            bottom = std::min(bottom, d.y1);
            top = std::max(top, d.y1 + d.y2);
        } else {
            left = std::min(left, d.x1);
            right = std::max(right, d.x1 + d.x2);
        }
        last_ = &d;
        return true;
    }

    double left, bottom, right, top;  // view units, y upward
    int color;
    bool clip;

private:
    static bool Near(double a, double b) { return std::fabs(a - b) <= 1e-7; }
    const DrawItem* last_;  // the run's last rectangle, an item of the list being played
};

struct DisplayList {
    double width = 1000;   // view units across
    int back_color = 15;
    std::vector<DrawItem> items;     // the chart and the plain kit drawings, in order
    std::vector<DrawItem> overlay;   // exclusive-or figures, drawn last
    double clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;  // the plot area
};

}  // namespace corvanta
