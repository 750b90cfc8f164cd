/*
 * Builds a chart as a list of drawing items in view units. Draw fixes the axis ends first, then
 * the layout, and only then adds grid, labels, data and frame, because ViewX and ViewY read the
 * layout. Later items lie over earlier ones. Figures added in exclusive-or mode go to a separate
 * overlay, which the next Draw empties.
 */
#include "graph/chart.h"

#include <algorithm>
#include <cmath>

#include "graph/axes.h"
#include "model/graph_colors.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Margins of the plot area in view units: Y labels on the left, X labels below, the title above.
constexpr double kLeftMargin = 125;
constexpr double kRightMargin = 45;
constexpr double kBottomMargin = 85;
constexpr double kTopMargin = 100;
constexpr double kLabelSize = 100;

int TextColourOn(int back) { return back == 0 ? 15 : 0; }
int GridColourOn(int back) { return back == 7 ? 15 : 8; }

// Values within rounding error of zero become 0, so a tick at zero shows no stray digits or sign.
// A mask that leaves nothing of the value gives "0" instead of a blank label.
std::string LabelText(double v, const std::string& mask) {
    if (std::fabs(v) < 1e-12) v = 0;
    if (mask.empty()) return Trim(Str(v));
    std::string t = Trim(Format(v, mask));
    return t.empty() ? "0" : t;
}

}  // namespace

// An estimate for when no measuring function is set: 4 characters at size 100 come to 220 times
// kFontUnitsPerSize, and more in font 3. Narrow and wide letters count the same.
double ApproxTextWidth(const std::string& text, double size, int font) {
    const double per_char = font == 3 ? 0.62 : 0.55;
    return static_cast<double>(text.size()) * size * kFontUnitsPerSize * per_char;
}

Rgb ColourRgb(int colour) {
    static const Rgb table[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    return table[FoldColour(colour)];
}

// Negative counts become 0. Sets and points that fit the new size keep their values, and added
// ones start with their defaults.
void Chart::SetCounts(int sets, int points) {
    sets = std::max(sets, 0);
    points = std::max(points, 0);
    sets_.resize(static_cast<size_t>(sets));
    num_points_ = points;
    for (ChartSet& s : sets_) s.points.resize(static_cast<size_t>(points));
}

// Measures at the scaled size that Text stores in its item, so labels placed by this width line up
// when font_scale_ changes.
double Chart::TextWidth(const std::string& text, double size, int font) const {
    const double scaled = size * font_scale_;
    return measure_ ? measure_(text, scaled, font) : ApproxTextWidth(text, scaled, font);
}

// On an axis across zero the divisions belong to the larger side: -40 to 100 with 5 divisions has
// steps of 20, not 28. The result is 0 without divisions, which callers must test before dividing.
double Chart::AxisStep(const ChartAxis& a) {
    if (a.divisions <= 0) return 0;
    if (a.max > 0 && a.min < 0) return std::max(a.max, -a.min) / a.divisions;
    return (a.max - a.min) / a.divisions;
}

// Monochrome overrides everything. A set colour of 0 means that none was chosen, and the colour
// then follows from the set's number and the background.
int Chart::SetColour(int n) const {
    const ChartSet& s = Set(n);
    if (monochrome) return 0;
    return s.color != 0 ? FoldColour(s.color) : FoldColour(CurveColorIndex(back_color, n));
}

// Does not limit x to the plot area; a value outside the axis maps outside it. An empty span gives
// the left edge instead of dividing by zero.
double Chart::ViewX(double x) const {
    const ChartLayout& l = layout_;
    const double span = l.xmax - l.xmin;
    return span == 0 ? l.left : l.left + (x - l.xmin) * l.width / span;
}

double Chart::ViewY(double y) const {
    const ChartLayout& l = layout_;
    const double span = l.ymax - l.ymin;
    return span == 0 ? l.bottom : l.bottom + (y - l.ymin) * l.height / span;
}

// The inverse of ViewX, valid for the layout of the last Draw.
double Chart::DataX(double vx) const {
    const ChartLayout& l = layout_;
    return l.width == 0 ? l.xmin : l.xmin + (vx - l.left) * (l.xmax - l.xmin) / l.width;
}

double Chart::DataY(double vy) const {
    const ChartLayout& l = layout_;
    return l.height == 0 ? l.ymin : l.ymin + (vy - l.bottom) * (l.ymax - l.ymin) / l.height;
}

// Outside exclusive-or mode items simply pile up in drawing order. In that mode the match is by
// equality, so a figure has to be repeated unchanged to be removed.
void Chart::Add(DrawItem item) {
    if (xor_) {
        // A figure drawn twice in exclusive-or mode vanishes.
        auto it = std::find(list_.overlay.begin(), list_.overlay.end(), item);
        if (it != list_.overlay.end()) {
            list_.overlay.erase(it);
        } else {
            list_.overlay.push_back(std::move(item));
        }
        return;
    }
    list_.items.push_back(std::move(item));
}

// Takes kit_back_ where Draw takes back_color. The layout stays, so the view and data conversions
// still use the last scales.
void Chart::ClearView() {
    list_.items.clear();
    list_.overlay.clear();
    list_.back_color = kit_back_;
    list_.width = view_width_;
}

void Chart::LineAbs(double x1, double y1, double x2, double y2, double width, int style, int colour) {
    DrawItem d;
    d.kind = DrawKind::Line;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.width = width, d.style = style, d.color = FoldColour(colour);
    Add(std::move(d));
}

void Chart::Box2D(double x, double y, double w, double h, int colour) {
    DrawItem d;
    d.kind = DrawKind::Box;
    // For boxes x2 and y2 hold width and height, not the opposite corner as they do for lines.
    d.x1 = x, d.y1 = y, d.x2 = w, d.y2 = h;
    d.color = FoldColour(colour);
    Add(std::move(d));
}

void Chart::FillBox(double x, double y, double w, double h, int colour) {
    DrawItem d;
    d.kind = DrawKind::FillRect;
    d.x1 = x, d.y1 = y, d.x2 = w, d.y2 = h;
    d.color = FoldColour(colour);
    Add(std::move(d));
}

void Chart::Text(double x, double y, double size, int font, int colour, const std::string& text) {
    DrawItem d;
    d.kind = DrawKind::Text;
    d.x1 = x, d.y1 = y;
    d.size = size * font_scale_, d.font = font, d.color = FoldColour(colour);
    d.text = text;
    Add(std::move(d));
}

// Rebuilds the whole list from the current sets and axes. Automatic axes are written back to
// x_axis and y_axis, so their earlier ends and divisions are lost.
void Chart::Draw() {
    list_.items.clear();
    list_.overlay.clear();
    list_.width = view_width_;
    list_.back_color = FoldColour(back_color);
    // Has to be off before anything is added, or axes and frame would land in the overlay.
    xor_ = false;

    // Axis ends: given, or from the shown points on round steps, as the graph's own axes have them.
    auto automatic = [&](bool x_axis_wanted, double& hi, double& lo, int& div) {
        // Starts inside out so that the first point sets both ends. If no point counts, hi stays
        // below lo and the axis becomes 0 to 1; a single value gets a span of 1.
        hi = -1e300, lo = 1e300;
        for (const ChartSet& s : sets_)
            for (const ChartPoint& p : s.points) {
                if (p.flag != 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                const double v = x_axis_wanted ? p.x : p.y;
                hi = std::max(hi, v);
                lo = std::min(lo, v);
            }
        if (hi < lo) hi = 1, lo = 0;
        if (hi == lo) hi = lo + 1;
        // Copies, because NiceAxisScale sets one end to 0 for a range across zero, and hi and lo
        // are still needed if its scale is unusable.
        double H = hi, L = lo;
        const AxisScale round = NiceAxisScale(H, L, x_axis_wanted, false, false);
        if (round.divisions > 0 && round.max > round.min) {
            hi = round.max, lo = round.min, div = round.divisions;
        } else {
            div = 5;
        }
    };
    ChartLayout& l = layout_;
    int xdiv_given = x_axis.divisions, ydiv_given = y_axis.divisions;
    if (x_axis.scaling == 2) {
        l.xmax = x_axis.max, l.xmin = x_axis.min;
    } else {
        automatic(true, l.xmax, l.xmin, xdiv_given);
        // AxisStep and the tick code read the axis and not the layout, so both must hold the same
        // ends.
        x_axis.max = l.xmax, x_axis.min = l.xmin, x_axis.divisions = xdiv_given;
    }
    if (y_axis.scaling == 2) {
        l.ymax = y_axis.max, l.ymin = y_axis.min;
    } else {
        automatic(false, l.ymax, l.ymin, ydiv_given);
        y_axis.max = l.ymax, y_axis.min = l.ymin, y_axis.divisions = ydiv_given;
    }
    // Counts the steps of the whole axis, where divisions may cover one side only: -40 to 100 in
    // steps of 20 gives 7.
    auto both_sides = [](const ChartAxis& a) {
        const double step = AxisStep(a);
        return step > 0 ? std::max(1, static_cast<int>(std::lround((a.max - a.min) / step))) : 0;
    };
    l.xdiv = both_sides(x_axis);
    l.ydiv = both_sides(y_axis);
    l.left = kLeftMargin;
    l.bottom = kBottomMargin;
    l.width = std::max(10.0, view_width_ - kLeftMargin - kRightMargin);
    // The view is 1000 units high whatever its width, which leaves 815 for the plot.
    l.height = 1000 - kBottomMargin - kTopMargin;
    // Needs the ends, left and width set above. When zero is off the axis, the origin sticks to
    // the nearer edge.
    l.origin_x = std::clamp(ViewX(0), l.left, l.left + l.width);
    l.origin_y = std::clamp(ViewY(0), l.bottom, l.bottom + l.height);
    list_.clip_x = l.left, list_.clip_y = l.bottom, list_.clip_w = l.width, list_.clip_h = l.height;

    const int text_colour = TextColourOn(back_color);
    DrawAxesAndGrid(text_colour);
    DrawData();
    // The frame last, so that area fills do not cover it.
    Box2D(l.left, l.bottom, l.width, l.height, text_colour);
}

void Chart::DrawAxesAndGrid(int text_colour) {
    const ChartLayout& l = layout_;
    const bool grid_on = grid == 3 && grid_pen != 5;
    const int grid_style = grid_pen == 2 ? 1 : 0;
    const int grid_colour = GridColourOn(back_color);
    const double label_h = kLabelSize * kFontUnitsPerSize * font_scale_;

    // Ticks are whole multiples of the step, not offsets from the low end, so zero gets one
    // whenever it is in range: -40 to 100 by 20 runs from k = -2 to 5, eight ticks. The millionth
    // of a step saves end ticks from rounding errors.
    auto ticks = [](const ChartAxis& a, double lo, double hi) {
        std::vector<double> out;
        const double step = AxisStep(a);
        if (step <= 0 || !std::isfinite(step)) return out;
        const double eps = step * 1e-6;
        const double first = std::ceil((lo - eps) / step);
        const double last = std::floor((hi + eps) / step);
        if (last - first > 200) return out;  // never a wall of labels
        for (double k = first; k <= last; ++k) out.push_back(k * step);
        return out;
    };

    for (double v : ticks(y_axis, l.ymin, l.ymax)) {
        const double y = ViewY(v);
        // Grid lines within half a unit of the plot's edge are left out, as the frame is drawn
        // there.
        if (grid_on && std::fabs(y - l.bottom) > 0.5 && std::fabs(y - l.bottom - l.height) > 0.5)
            LineAbs(l.left, y, l.left + l.width, y, 1, grid_style, grid_colour);
        LineAbs(l.left - 8, y, l.left, y, 1, 0, text_colour);
        const std::string t = LabelText(v, y_axis.format);
        // Texts are placed by their left end, so taking off the width lines the labels up on the
        // right.
        Text(l.left - 12 - TextWidth(t, kLabelSize, 0), y - label_h / 2, kLabelSize, 0, text_colour, t);
    }
    const double xstep = AxisStep(x_axis);
    for (double v : ticks(x_axis, l.xmin, l.xmax)) {
        const double x = ViewX(v);
        if (grid_on && std::fabs(x - l.left) > 0.5 && std::fabs(x - l.left - l.width) > 0.5)
            LineAbs(x, l.bottom, x, l.bottom + l.height, 1, grid_style, grid_colour);
        LineAbs(x, l.bottom - 8, x, l.bottom, 1, 0, text_colour);
        std::string t = LabelText(v, x_axis.format);
        if (!x_axis.labels.empty() && xstep > 0) {
            // Label texts count from the axis minimum: with a minimum of 0 and steps of 90, the
            // tick at 180 takes entry 2. A missing or empty entry keeps the number.
            const long i = std::lround((v - x_axis.min) / xstep);
            if (i >= 0 && i < static_cast<long>(x_axis.labels.size()) && !x_axis.labels[static_cast<size_t>(i)].empty())
                t = x_axis.labels[static_cast<size_t>(i)];
        }
        Text(x - TextWidth(t, kLabelSize, 0) / 2, l.bottom - 14 - label_h, kLabelSize, 0, text_colour, t);
    }
}

void Chart::DrawData() {
    const ChartLayout& l = layout_;
    // Areas and bars stand on the zero line, or on the nearer end of the axis when zero is outside
    // it.
    const double base = ViewY(std::clamp(0.0, l.ymin, l.ymax));
    const int n_sets = NumSets();
    for (int n = 1; n <= n_sets; ++n) {
        const ChartSet& s = Set(n);
        const int colour = SetColour(n);
        double width = 1;
        int style = 0;
        if (graph_type == kChartLine) {
            if (thick_lines) width = std::clamp(s.pattern, 2, 6);
            if (patterned_lines) style = std::clamp(s.pattern, 0, kLineStyles - 1);
            // A dash of 0 or more replaces the style taken from the pattern; a negative one leaves
            // it.
            if (s.dash >= 0) style = std::clamp(s.dash, 0, kLineStyles - 1);
        } else if (graph_type == kChartTape) {
            width = 6;
        }
        // Runs of shown points.
        std::vector<std::array<double, 2>> run;
        // Draws the points gathered so far as one figure and empties the run. Items go straight
        // into the list, with clip set because points may lie outside the axis ends.
        auto flush = [&]() {
            // Two flagged points in a row give an empty run, and front and back below need at
            // least one point.
            if (run.empty()) return;
            if (graph_type == kChartArea || graph_type == kChart3DArea) {
                // The shadow goes in first, 8 units right and up, so that the area covers all but
                // its edge.
                if (graph_type == kChart3DArea) {
                    DrawItem shadow;
                    shadow.kind = DrawKind::Polygon;
                    shadow.clip = true;
                    shadow.color = 8;
                    for (const auto& p : run) shadow.points.push_back({p[0] + 8, p[1] + 8});
                    shadow.points.push_back({run.back()[0] + 8, base + 8});
                    shadow.points.push_back({run.front()[0] + 8, base + 8});
                    list_.items.push_back(std::move(shadow));
                }
                DrawItem poly;
                poly.kind = DrawKind::Polygon;
                poly.clip = true;
                poly.color = colour;
                poly.points = run;
                // Two corners on the base line close the curve into an area.
                poly.points.push_back({run.back()[0], base});
                poly.points.push_back({run.front()[0], base});
                list_.items.push_back(std::move(poly));
            } else if (graph_type == kChartBar) {
                // Bars of all sets share one slot centred on the point. With a width of 800, 10
                // points and 2 sets the slot is 20 wide: set 1 fills the left 10 units and set 2
                // the right 10.
                const double bar = std::max(2.0, l.width / std::max(1, num_points_ * n_sets) * 0.5);
                for (const auto& p : run) {
                    DrawItem r;
                    r.kind = DrawKind::FillRect;
                    r.clip = true;
                    r.color = colour;
                    r.x1 = p[0] - bar / 2 + (n - 1) * bar / n_sets;
                    // The lower of the two ends is the start, so a value below the base gives a
                    // bar hanging down with a positive height.
                    r.y1 = std::min(base, p[1]);
                    r.x2 = bar / n_sets;
                    r.y2 = std::fabs(p[1] - base);
                    list_.items.push_back(std::move(r));
                }
            } else {
                DrawItem line;
                line.kind = DrawKind::Polyline;
                line.clip = true;
                line.color = colour;
                line.width = width;
                line.style = style;
                line.points = run;
                list_.items.push_back(std::move(line));
            }
            run.clear();
        };
        for (const ChartPoint& p : s.points) {
            // A flagged point leaves a gap: lines and areas stop before it and begin anew after
            // it.
            if (p.flag != 0) {
                flush();
                continue;
            }
            run.push_back({ViewX(p.x), ViewY(p.y)});
        }
        // The last run has no flagged point after it and would otherwise be lost.
        flush();
    }
}

}  // namespace corvanta
