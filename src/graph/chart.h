// Our own chart: data sets of points with a shown/hidden flag per point, the look of the plot
// (type, back colour, grid, line widths and dashes), two axes, and the drawing of all of it into a
// display list in view units. View units run 0..1000 over the surface's height with y growing
// upward; the width in view units follows the surface's shape (isotropic). Drawing-kit figures
// (lines, boxes, texts) go on top of the chart's own drawing until the next full redraw; figures
// drawn in exclusive-or mode toggle: drawing the same figure again removes it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "report/display_list.h"

namespace corvanta {

// Height in view units of a kit font size (the legend's 100 fits a row of 30) on a surface of the
// reference height in pixels. Kit fonts keep their size in pixels: on a taller surface a text takes
// fewer view units, which is why large windows get smaller legend rows.
inline constexpr double kFontUnitsPerSize = 0.22;
inline constexpr double kFontReferencePixels = 480;

// Width of a text in view units at a kit font size; the platform measures with the real font.
using TextMeasure = std::function<double(const std::string& text, double size, int font)>;
double ApproxTextWidth(const std::string& text, double size, int font);

// ---- chart ------------------------------------------------------------------

struct ChartPoint {
    float x = 0;
    float y = 0;
    int flag = 0;  // 0 shown, 1 hidden or missing
};

struct ChartSet {
    int color = 0;    // colour number; 0 = none given: the automatic colour
    int pattern = 0;  // line style 0..kLineStyles - 1 (patterned lines) or width value 2, 4, 6 (thick lines)
    int dash = -1;    // a line style of its own in any line graph (-1: none)
    std::vector<ChartPoint> points;
};

struct ChartAxis {
    double max = 1;
    double min = 0;
    int divisions = 5;       // for an axis across zero, the divisions of the larger side
    std::string format;      // label number mask; "" plain
    int scaling = 1;         // 1 automatic (from the data), 2 the ends and divisions given
    std::vector<std::string> labels;  // custom tick labels by tick (X axis only); empty: numbers
};

// What the last drawing laid out, in data and view units.
struct ChartLayout {
    double xmax = 1, xmin = 0, ymax = 1, ymin = 0;
    double width = 0, height = 0;  // plot area
    double origin_x = 0, origin_y = 0;  // where the value 0 of each axis lies, kept within the plot
    double left = 0, bottom = 0;   // plot area's lower left corner
    int xdiv = 0, ydiv = 0;        // divisions on both sides of zero together
};

// Graph types.
inline constexpr int kChartLine = 6;
inline constexpr int kChartArea = 8;
inline constexpr int kChartBar = 4;
inline constexpr int kChartTape = 13;
inline constexpr int kChart3DArea = 14;

class Chart {
public:
    // Data.
    void SetCounts(int sets, int points);
    int NumSets() const { return static_cast<int>(sets_.size()); }
    int NumPoints() const { return num_points_; }
    ChartSet& Set(int n) { return sets_.at(static_cast<size_t>(n - 1)); }        // n from 1
    const ChartSet& Set(int n) const { return sets_.at(static_cast<size_t>(n - 1)); }
    ChartPoint& Point(int set, int p) { return Set(set).points.at(static_cast<size_t>(p - 1)); }
    const ChartPoint& Point(int set, int p) const { return Set(set).points.at(static_cast<size_t>(p - 1)); }

    // Look.
    int graph_type = kChartLine;
    int back_color = 0;
    int grid = 3;       // 3 both axes, 0 none
    int grid_pen = 2;   // 2 dotted, 0 solid, 5 none
    bool thick_lines = false;
    bool patterned_lines = false;
    bool monochrome = false;  // a black-and-white print: every line in black
    ChartAxis x_axis, y_axis;

    // Surface size: view units across (1000 x width / height).
    void SetViewWidth(double w) { view_width_ = w > 1 ? w : 1; }
    double ViewWidth() const { return view_width_; }
    void SetMeasure(TextMeasure m) { measure_ = std::move(m); }
    // The surface's height in pixels, for the kit font sizes.
    void SetPixelHeight(double px) {
        pixel_height_ = px;
        font_scale_ = px > 0 ? kFontReferencePixels / px : 1;
    }
    double PixelHeight() const { return pixel_height_; }
    double TextWidth(const std::string& text, double size, int font) const;

    // The axis step: (max - min) / divisions, or for an axis across zero the larger side / divisions.
    static double AxisStep(const ChartAxis& a);
    // The automatic colour of set n on the back colour.
    int SetColour(int n) const;

    // Draws anew: the chart's own drawing replaces everything, kit drawings and exclusive-or
    // figures included. The layout is kept for reading back.
    void Draw();
    const ChartLayout& Layout() const { return layout_; }
    // Data units to view units with the last layout.
    double ViewX(double x) const;
    double ViewY(double y) const;
    double DataX(double vx) const;
    double DataY(double vy) const;

    // Drawing kit on this chart's surface.
    void SetXor(bool on) { xor_ = on; }
    bool XorMode() const { return xor_; }
    void SetBackground(int colour) { kit_back_ = colour; }
    void ClearView();  // only the background remains (the legend surface)
    void LineAbs(double x1, double y1, double x2, double y2, double width, int style, int colour);
    void Box2D(double x, double y, double w, double h, int colour);
    void FillBox(double x, double y, double w, double h, int colour);  // a filled rectangle
    void Text(double x, double y, double size, int font, int colour, const std::string& text);

    const DisplayList& List() const { return list_; }

private:
    void Add(DrawItem item);
    void DrawAxesAndGrid(int text_colour);
    void DrawData();

    std::vector<ChartSet> sets_;
    int num_points_ = 0;
    double view_width_ = 1000;
    TextMeasure measure_;
    ChartLayout layout_;
    DisplayList list_;
    bool xor_ = false;
    int kit_back_ = 15;
    double font_scale_ = 1;
    double pixel_height_ = 0;
};

// The 16 colour numbers as red, green, blue.
struct Rgb {
    int r, g, b;
};
Rgb ColourRgb(int colour);

}  // namespace corvanta
