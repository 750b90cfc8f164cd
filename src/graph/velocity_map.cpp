#include "graph/velocity_map.h"

#include <algorithm>
#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kBlack = 0;
constexpr double kScreenLabelPoints = 8;  // the screens' label font
constexpr double kScreenLinePitch = 19;   // a label's line in map picture units
constexpr double kPrinterPoints = 12;

// ---- picture helpers --------------------------------------------------------------------------------

void AddLine(MapPicture& pic, double x1, double y1, double x2, double y2, double width, int colour) {
    DrawItem d;
    d.kind = DrawKind::Line;
    d.x1 = x1 + pic.shift_x;
    d.y1 = y1;
    d.x2 = x2 + pic.shift_x;
    d.y2 = y2;
    d.width = width;
    d.color = colour;
    pic.items.push_back(std::move(d));
}

// A rectangle between two corners in any order: filled, or outlined with a pen width.
void AddRect(MapPicture& pic, double xa, double ya, double xb, double yb, int colour, bool fill, double width = 1) {
    DrawItem d;
    d.kind = fill ? DrawKind::FillRect : DrawKind::Box;
    d.x1 = std::min(xa, xb) + pic.shift_x;
    d.y1 = std::min(ya, yb);
    d.x2 = std::fabs(xb - xa);
    d.y2 = std::fabs(yb - ya);
    d.width = width;
    d.color = colour;
    pic.items.push_back(std::move(d));
}

void AddText(MapPicture& pic, double x, double y, double points, bool bold, int colour, std::string text) {
    DrawItem d;
    d.kind = DrawKind::Text;
    d.x1 = x + pic.shift_x;
    d.y1 = y;
    d.size = points;
    d.font = bold ? 1 : 0;
    d.color = colour;
    d.text = std::move(text);
    pic.items.push_back(std::move(d));
}

// ---- the printed page's texts, fitted to their places -------------------------------------------------

constexpr double kLeastPoints = 6;  // the smallest print a page is fitted with

// Width of a text in page units at a size, by the printer's measure (or an estimate).
double PageTextWidth(const VelocityMapContext& ctx, const std::string& text, double points, bool bold) {
    const double pts = ctx.text_points ? ctx.text_points(text, points, bold)
                                       : static_cast<double>(text.size()) * points * (bold ? 0.6 : 0.55);
    return pts / std::max(ctx.points_per_unit, 1e-6);
}

// Height in page units of a printed line at a size.
double PageLineHeight(const VelocityMapContext& ctx, double points) {
    return points * ctx.line_height / std::max(ctx.points_per_unit, 1e-6);
}

// A text of the printed page with its top left corner at (x, y), at the largest size from points
// down to the least print at which it is no wider than room; at the least print, cut at its end
// until it fits.
void AddFittedText(MapPicture& pic, const VelocityMapContext& ctx, double x, double y, double room, double points,
                   bool bold, int colour, std::string text) {
    double size = points;
    while (size > kLeastPoints && PageTextWidth(ctx, text, size, bold) > room) size = std::max(kLeastPoints, size - 0.5);
    while (!text.empty() && PageTextWidth(ctx, text, size, bold) > room) text.pop_back();
    AddText(pic, x, y, size, bold, colour, std::move(text));
}

// A screen label: one text item per line, lines split at "\r".
void AddLabel(MapPicture& pic, double x, double y, int colour, const std::string& text) {
    size_t start = 0;
    double line_y = y;
    for (;;) {
        const size_t end = text.find('\r', start);
        AddText(pic, x, line_y, kScreenLabelPoints, false, colour, text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
        line_y += kScreenLinePitch;
    }
}

// Point at angle a (counter-clockwise from 3 o'clock as seen, y downward) and radius rad.
std::array<double, 2> Polar(double cx, double cy, double rad, double a) {
    return {cx + rad * std::cos(a), cy - rad * std::sin(a)};
}

void AddArcPoints(std::vector<std::array<double, 2>>& pts, double cx, double cy, double rad, double a, double e,
                  double shift) {
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(e - a) / 0.05)));
    for (int i = 0; i <= n; ++i) {
        auto p = Polar(cx, cy, rad, a + (e - a) * i / n);
        p[0] += shift;
        pts.push_back(p);
    }
}

void AddArc(MapPicture& pic, double cx, double cy, double rad, double a, double e, double width, int colour) {
    DrawItem d;
    d.kind = DrawKind::Polyline;
    d.width = width;
    d.color = colour;
    AddArcPoints(d.points, cx, cy, rad, a, e, pic.shift_x);
    pic.items.push_back(std::move(d));
}

// A filled piece of a ring: between two radii and two angles. Pieces that share an edge close into a solid disc
// whatever the resolution (thin arcs leave gaps once the picture is enlarged).
void AddRingPiece(MapPicture& pic, double cx, double cy, double r_in, double r_out, double a, double e, int colour) {
    DrawItem d;
    d.kind = DrawKind::Polygon;
    d.color = colour;
    AddArcPoints(d.points, cx, cy, r_out, a, e, pic.shift_x);
    if (r_in > 0) {
        std::vector<std::array<double, 2>> inner;
        AddArcPoints(inner, cx, cy, r_in, a, e, pic.shift_x);
        d.points.insert(d.points.end(), inner.rbegin(), inner.rend());
    } else {
        d.points.push_back({cx + pic.shift_x, cy});
    }
    pic.items.push_back(std::move(d));
}

// Rounded rectangle outline with straight sides and quarter arcs of the given radius.
void AddRoundedRect(MapPicture& pic, double x0, double y0, double w, double h, double radius, double width) {
    const double r = std::min({radius, w / 2, h / 2});
    AddLine(pic, x0 + r, y0, x0 + w - r, y0, width, kBlack);
    AddLine(pic, x0, y0 + r, x0, y0 + h - r, width, kBlack);
    AddLine(pic, x0 + r, y0 + h, x0 + w - r, y0 + h, width, kBlack);
    AddLine(pic, x0 + w, y0 + r, x0 + w, y0 + h - r, width, kBlack);
    constexpr double kPi = 3.14159265358979;
    AddArc(pic, x0 + r, y0 + r, r, kPi / 2, kPi, width, kBlack);
    AddArc(pic, x0 + w - r, y0 + r, r, 0, kPi / 2, width, kBlack);
    AddArc(pic, x0 + w - r, y0 + h - r, r, 3 * kPi / 2, 2 * kPi, width, kBlack);
    AddArc(pic, x0 + r, y0 + h - r, r, kPi, 3 * kPi / 2, width, kBlack);
}

// ---- the map ----------------------------------------------------------------------------------------

bool IsRectangularPort(const std::string& shape) { return Val(shape) > 0; }

void DrawRectangularPort(MapPicture& pic, const std::array<double, 9>& probe, const VelScale& scale, double right,
                         double top, double left, double bottom, MapSurface surface) {
    // Outline: the screens' outline shape, or the printer's rounded rectangle, outside the box.
    if (surface == MapSurface::MainWindow) {
        AddRoundedRect(pic, left - 70, top - 70, right - left + 140, bottom - top + 140, 150, 1);
    } else {
        const double width = surface == MapSurface::Printer ? 3 : 1;
        AddRoundedRect(pic, left - 6, top - 6, right - left + 12, bottom - top + 12, 10, width);
    }

    // 5 x 5 nodes: the wall is 0, the probes are the inner 3 x 3 (probe 1 top left).
    auto g = [&](int x, int y) -> double {
        if (x <= 0 || x >= 4 || y <= 0 || y >= 4) return 0;
        return probe[static_cast<size_t>((3 - y) * 3 + (x - 1))];
    };
    for (int x = 0; x <= 3; ++x) {
        for (int y = 0; y <= 3; ++y) {
            const double x1 = left + (right - left) * std::max(0.0, 0.4 * x - 0.3);
            const double x2 = left + (right - left) * std::min(1.0, 0.4 * x + 0.1);
            const double y1 = bottom + (top - bottom) * std::max(0.0, 0.4 * y - 0.3);
            const double y2 = bottom + (top - bottom) * std::min(1.0, 0.4 * y + 0.1);
            const double dx = x2 - x1, dy = y2 - y1;
            // The probes' cells get 50 x 50 pieces, the wall cells 10 x 10.
            const bool inner = (x == 1 || x == 2) && (y == 1 || y == 2);
            const int steps = inner ? 50 : 10;
            for (int i = 0; i < steps; ++i) {
                const double u = static_cast<double>(i) / steps;
                const double upper = g(x, y + 1) + u * (g(x + 1, y + 1) - g(x, y + 1));
                const double lower = g(x, y) + u * (g(x + 1, y) - g(x, y));
                for (int j = 0; j < steps; ++j) {
                    const double v = static_cast<double>(j) / steps;
                    const double value = lower + v * (upper - lower);
                    AddRect(pic, x1 + dx * i / steps, y1 + dy * j / steps, x1 + dx * (i + 1) / steps,
                            y1 + dy * (j + 1) / steps, BandColour(VelBand(value, scale)), true);
                }
            }
        }
    }
}

void DrawRoundPort(MapPicture& pic, const std::array<double, 9>& probe, const VelScale& scale, double right, double top,
                   double left, double bottom, MapSurface surface) {
    const double width = surface == MapSurface::Printer ? 3 : 2;
    const double cx = std::floor((left + right) / 2 + 0.5);
    const double cy = std::floor((top + bottom) / 2 + 0.5);
    const double R = 0.4 * (right - left);
    constexpr double kTwoPi = 6.28318530717959;
    AddArc(pic, cx, cy, 1.22 * R, 0, kTwoPi, width, kBlack);

    // Ring values counter-clockwise from 3 o'clock: probes 6, 3, 2, 1, 4, 7, 8, 9, back to 6.
    static constexpr int kRing[9] = {5, 2, 1, 0, 3, 6, 7, 8, 5};
    const double centre = probe[4];
    const double quarter = 2 * 3.1416 / 8;
    const double split = surface == MapSurface::MainWindow ? 0.35 : 0.4;
    constexpr double kRadiusStep = 0.023;
    constexpr double kLastAngle = 6.2831;

    auto value_at = [&](int s, double a, double a0, double r) {
        const double r0 = probe[static_cast<size_t>(kRing[s])];
        const double r1 = probe[static_cast<size_t>(kRing[s + 1])];
        const double rv = r0 + (r1 - r0) * (a - a0) / quarter;
        if (r > 0.999) return rv * (6.01 - 5 * r);  // falls off outside the ring towards the wall
        return centre + (rv - centre) * r;
    };
    // One pass: pieces from angle a0 in steps of a_step up to a1, radii from r_start down to r_end in radius steps;
    // each piece is centred on its radius and the innermost one reaches the centre.
    auto pass = [&](int s, double a0, double a1, double a_step, double r_start, double r_end, bool to_centre) {
        for (int ia = 0;; ++ia) {
            const double a = a0 + a_step * ia;
            if (a > a1) break;
            // Pieces end at the full turn; the first piece of the first sector starts at 0 so that nothing is left
            // open at 3 o'clock.
            const double e = std::min(a0 + a_step * (ia + 1), kLastAngle);
            const double e_piece = e >= kLastAngle ? kTwoPi : e;
            const double a_piece = s == 0 && ia == 0 ? 0 : a;
            int count = 0;
            while (r_start - kRadiusStep * count >= r_end - 1e-9) ++count;
            for (int k = 0; k < count; ++k) {
                const double r = r_start - kRadiusStep * k;
                const double outer = r_start + kRadiusStep / 2 - kRadiusStep * k;
                double inner = r_start + kRadiusStep / 2 - kRadiusStep * (k + 1);
                if (to_centre && k == count - 1) inner = 0;
                AddRingPiece(pic, cx, cy, inner * R, outer * R, a_piece, e_piece,
                             BandColour(VelBand(value_at(s, a, a0, r), scale)));
            }
        }
    };
    for (int s = 0; s < 8; ++s) {
        const double a0 = s * quarter + 0.001;
        const double a1 = (s + 1) * quarter;
        pass(s, a0, a1, 0.1, 1.2, split, false);
        pass(s, a0, a1, 0.3, split, 0.01, true);
    }
}

// ---- legend and title block -------------------------------------------------------------------------

void DrawScreenLegend(MapPicture& pic, double box_right, const VelScale& scale, const VelocityMapContext& ctx) {
    const auto titles = MapTitleTexts(ctx.title);
    const double tx = (4 * box_right + 1000) / 5;
    static constexpr double kTitleTop[8] = {3, 27, 69, 138, 165, 192, 219, 246};
    for (size_t i = 0; i < titles.size(); ++i) AddLabel(pic, tx, kTitleTop[i], kBlack, titles[i]);

    const double lx = (2 * box_right + 1000) / 3;
    for (int e = -1; e <= 8; ++e) {
        const double y = 27.0 * e + 390;
        if (e == -1) {
            AddLabel(pic, lx, y, kBlack, VelUnitCaption(ctx.metric));
        } else if (e == 0) {
            AddLabel(pic, lx, y, kBlack, "0.0");
            AddRect(pic, lx + 55, y, lx + 100, y + 20, kBlack, false);
        } else {
            AddLabel(pic, lx, y, BandColour(e), LegendValue(scale, e));
            AddRect(pic, lx + 55, y, lx + 100, y + 20, BandColour(e), true);
        }
    }
}

void DrawPrinterPage(MapPicture& pic, double box_right, const VelScale& scale, const VelocityMapContext& ctx) {
    // The frame's inner line stands at 18 and 994 (pen width 3); texts keep clear of it.
    constexpr double kInnerRight = 994 - 5;
    const auto titles = MapTitleTexts(ctx.title);

    // The title block: from under the header rule down to the legend, in one column from a fifth of
    // the way between the maps and the right edge. Its sub-lines (a head's name, the test's time and
    // date, the printed date) follow their line at one line's height, the lines a quarter line
    // further apart, and a wider gap parts the test's conditions from the heading lines. The block
    // takes the print the page shape allows, at most 12 points; a line too wide for the column
    // takes a smaller print.
    const double tx = (4 * box_right + 1000) / 5;
    const double room = kInnerRight - tx;
    struct Row {
        std::string text;
        double before;  // lines before it: 1 a sub-line, 1.25 a line, 1.75 after the heading lines
    };
    std::vector<Row> rows = {{titles[0], 0},
                             {"Head:", 1.25},
                             {ctx.title.head_spec[23], 1},
                             {"Test Time/Date:", 1.25},
                             {ctx.title.port_test_time, 1},
                             {ctx.title.port_test_date, 1}};
    for (int i = 28; i <= 32; ++i) rows.push_back({titles[static_cast<size_t>(i - 25)], i == 28 ? 1.75 : 1.25});
    rows.push_back({"Printed: " + ctx.printed_time, 1.25});
    rows.push_back({ctx.printed_date, 1});
    double lines = 1;  // the last line's own height
    for (const Row& r : rows) lines += r.before;
    const double block_top = 75, legend_top = 27.0 * -1 + 390;
    const double block_height = legend_top - 6 - block_top;
    double size = kPrinterPoints;
    while (size > kLeastPoints && lines * PageLineHeight(ctx, size) > block_height) size = std::max(kLeastPoints, size - 0.5);
    const double pitch = std::min(PageLineHeight(ctx, size), block_height / lines);
    double y = block_top;
    for (const Row& r : rows) {
        y += r.before * pitch;
        AddFittedText(pic, ctx, tx, y, room, size, false, kBlack, r.text);
    }

    // The legend is bold, and so is every later text of the page. Each value stands left of its
    // colour box and keeps clear of it.
    const double lx = (2 * box_right + 1000) / 3;
    const double legend_size = std::min(kPrinterPoints, 27 / (ctx.line_height / std::max(ctx.points_per_unit, 1e-6)));
    for (int e = -1; e <= 8; ++e) {
        const double ly = 27.0 * e + 390;
        const double value_room = e == -1 ? kInnerRight - lx : 55 - 5;
        if (e == -1) {
            AddFittedText(pic, ctx, lx, ly, value_room, legend_size, true, kBlack, VelUnitCaption(ctx.metric));
        } else if (e == 0) {
            AddFittedText(pic, ctx, lx, ly, value_room, legend_size, true, kBlack, "0.0");
            AddRect(pic, lx + 55, ly, lx + 100, ly + 20, kBlack, false, 3);
        } else {
            AddFittedText(pic, ctx, lx, ly, value_room, legend_size, true, BandColour(e), LegendValue(scale, e));
            AddRect(pic, lx + 55, ly, lx + 100, ly + 20, BandColour(e), true);
        }
    }

    // Frame and header: the header's three cells lie between the frame, the two upright lines at
    // 250 and 735 and the rule at 65; each text takes the print its cell allows.
    AddRect(pic, 15, 15, 997, 675, kBlack, false, 3);
    AddRect(pic, 18, 18, 994, 672, kBlack, false, 3);
    const double row1 = 25, row2 = 48, rule = 65;
    auto cell_size = [&](double points, double top, double bottom) {
        return std::min(points, (bottom - top) / (ctx.line_height / std::max(ctx.points_per_unit, 1e-6)));
    };
    AddFittedText(pic, ctx, 30, row1, 250 - 5 - 30, cell_size(14, row1, rule - 2), true, kBlack, "Corvanta v3.0");
    AddFittedText(pic, ctx, 265, row1, 735 - 5 - 265, cell_size(12, row1, row2), true, kBlack,
                  ctx.title_comment0 + " " + ctx.title_comment1);
    AddFittedText(pic, ctx, 265, row2, 735 - 5 - 265, cell_size(10, row2, rule - 2), true, kBlack, ctx.vel_comment);
    AddFittedText(pic, ctx, 740, row1, kInnerRight - 740, cell_size(14, row1, row2), true, kBlack,
                  "Test File: " + ctx.test_title);
    AddFittedText(pic, ctx, 740, row2, kInnerRight - 740, cell_size(10, row2, rule - 2), true, kBlack,
                  ctx.category_word + ": " + ctx.test_category);
    AddLine(pic, 250, 18, 250, 65, 1, kBlack);
    AddLine(pic, 735, 18, 735, 65, 1, kBlack);
    AddLine(pic, 18, 65, 994, 65, 2, kBlack);
}

}  // namespace

// ---- scale and bands --------------------------------------------------------------------------------

VelScale PickVelScale(double& vel_max, VelScaleSettings& st) {
    VelScale s;
    bool automatic = st.full_view == 1;
    if (!automatic) {
        if (st.user_max < 30 || (st.scale_checked == 0 && st.user_max < 100)) {
            st.scale_checked = 1;
            st.full_view = 1;
            automatic = true;
        } else {
            s.top = st.user_max;
            s.bottom = st.user_min;
        }
    }
    if (automatic) {
        if (vel_max < 80) vel_max = 80;
        s.top = std::floor(vel_max / 40 + 1) * 40;
        s.bottom = 0;
    }
    s.factor = s.top - s.bottom > 0 ? 8 / (s.top - s.bottom) : 40;
    return s;
}

int VelBand(double v, const VelScale& scale) {
    const double band = std::floor((v - scale.bottom) * scale.factor + 0.5);
    if (!(band > 0)) return 0;  // below the scale, or not a number
    if (band > 8) return 8;
    return static_cast<int>(band);
}

int BandColour(int band) {
    static constexpr int kColours[9] = {15, 0, 8, 1, 5, 13, 4, 12, 14};
    return kColours[std::clamp(band, 0, 8)];
}

std::string LegendValue(const VelScale& scale, int i) {
    return Trim(Format(scale.bottom + i / scale.factor, "####.0"));
}

std::string VelUnitCaption(bool metric) { return metric ? "M/sec" : "Ft/sec"; }

// ---- title block ------------------------------------------------------------------------------------

std::string ValveCountText(const std::string& spec) {
    long long n = CLng(Val(spec) + 1);
    if (n > 1) n = 2;
    return std::to_string(n);
}

std::array<std::string, 8> MapTitleTexts(const MapTitleSource& src) {
    // With no readings there is no curve to tell the side: the chosen type ("Intake Vel ...") does.
    const bool intake = src.first_curve_name.empty() ? Contains(src.map_type, "Int")
                                                     : Contains(src.first_curve_name, "Int");
    const size_t o = intake ? 0 : 10;  // the exhaust's head specs are 10 further on
    const auto& hs = src.head_spec;
    return {
        intake ? "Int Port Velocity" : "Exh Port Velocity",
        "Head: \r" + hs[23],
        "Test Time/Date:\r" + src.port_test_time + "\r" + src.port_test_date,
        "Tested: " + (intake ? src.test_pressure_int : src.test_pressure_exh) + src.pres_unit,
        "Corr to: " + Trim(Format(intake ? src.corr_pres_int : src.corr_pres_exh, "###.0")) + src.pres_unit,
        std::string(intake ? "# Int Valves: " : "# Exh Valves: ") + ValveCountText(hs[0 + o]),
        "Valve Dia: " + hs[1 + o] + src.len_unit,
        "Port Dia: " + hs[7 + o] + src.len_unit,
    };
}

// ---- drawing ----------------------------------------------------------------------------------------

void DrawVelocityMap(MapPicture& pic, const std::vector<double>& map_values, double& vel_max, double /*vel_min*/,
                     double box_right, double box_top, double box_left, double box_bottom, int map_mode,
                     int /*map_index*/, bool to_printer, const VelocityMapContext& ctx) {
    VelScaleSettings fallback;
    VelScaleSettings& st = ctx.settings ? *ctx.settings : fallback;
    const MapSurface surface = map_mode == kMapMain ? MapSurface::MainWindow
                               : to_printer         ? MapSurface::Printer
                                                    : MapSurface::GraphScreen;
    std::array<double, 9> probe{};
    for (size_t i = 0; i < probe.size() && i < map_values.size(); ++i)
        probe[i] = std::isfinite(map_values[i]) ? map_values[i] : 0;

    if (map_mode == kMapMain) {
        pic.items.clear();
        st.full_view = 1;
        AddText(pic, box_left, box_top - 300, kScreenLabelPoints, false, kBlack, "Port Velocity  " + ctx.lift_caption);
    }
    const VelScale scale = PickVelScale(vel_max, st);

    if (map_mode == kMapLegend) {
        if (surface == MapSurface::Printer) {
            DrawPrinterPage(pic, box_right, scale, ctx);
        } else {
            DrawScreenLegend(pic, box_right, scale, ctx);
        }
        return;
    }
    if (map_mode == kMapMain) {
        for (int i = 0; i <= 8; ++i) {
            const double x = pic.width - 1000, y = 600 + 300.0 * i;
            if (i == 0) {
                AddText(pic, x, y, kScreenLabelPoints, false, kBlack, VelUnitCaption(ctx.metric));
            } else {
                AddText(pic, x, y, kScreenLabelPoints, false, BandColour(i), LegendValue(scale, i));
            }
        }
    }
    if (IsRectangularPort(ctx.port_shape)) {
        DrawRectangularPort(pic, probe, scale, box_right, box_top, box_left, box_bottom, surface);
    } else {
        DrawRoundPort(pic, probe, scale, box_right, box_top, box_left, box_bottom, surface);
    }
}

DisplayList ToDisplayList(const MapPicture& pic, double pixel_height) {
    DisplayList out;
    const double k = pic.height > 0 ? 1000 / pic.height : 1;
    out.width = pic.width * k;
    out.back_color = pic.back_color;
    const double px = pixel_height > 0 ? pixel_height : 1000;
    out.items.reserve(pic.items.size());
    for (DrawItem d : pic.items) {
        switch (d.kind) {
            case DrawKind::Line:
                d.x1 *= k;
                d.x2 *= k;
                d.y1 = 1000 - d.y1 * k;
                d.y2 = 1000 - d.y2 * k;
                break;
            case DrawKind::Box:
            case DrawKind::FillRect:
                d.x1 *= k;
                d.y1 = 1000 - (d.y1 + d.y2) * k;
                d.x2 *= k;
                d.y2 *= k;
                break;
            case DrawKind::Text: {
                // Points at 96 pixels per inch, as view units of this target, as a kit font size.
                const double height = d.size * 96 / 72 * 1000 / px;
                d.x1 *= k;
                d.y1 = 1000 - d.y1 * k - height;
                d.size = height / kFontUnitsPerSize;
                d.font = d.font == 1 ? 0 : 1;  // the kit's font 0 is bold, 1 plain
                break;
            }
            case DrawKind::Polyline:
            case DrawKind::Polygon:
                for (auto& p : d.points) p = {p[0] * k, 1000 - p[1] * k};
                break;
        }
        out.items.push_back(std::move(d));
    }
    return out;
}

// ---- layout -----------------------------------------------------------------------------------------

MapLayout LayoutVelocityMap(int count, bool printing) {
    MapLayout lay;
    count = std::max(count, 0);
    const double row_offset0 = printing ? 75 : 0;
    lay.origin_x = printing ? 20 : 0;
    if (count <= 8) {
        double row_offset = row_offset0, column_offset = 0;
        for (int m = 0; m < count; ++m) {
            if (m == 4) {
                row_offset += 300;
                column_offset = 800;
            }
            MapBox b;
            b.left = 20 + 200.0 * m - column_offset;
            b.top = 40 + row_offset;
            b.right = b.left + 180;
            b.bottom = b.top + 230;
            b.caption_x = b.left + 20;
            b.caption_y = b.top - 35;
            lay.rightmost = std::max(lay.rightmost, b.right);
            lay.boxes.push_back(b);
        }
    } else {
        // Rows of four, shrunk so that the last row ends where the second row of eight ends.
        const int rows = (count + 3) / 4;
        lay.scale = (570.0 - 40) / (300.0 * rows - 70);
        const double s = lay.scale;
        for (int m = 0; m < count; ++m) {
            const int row = m / 4, col = m % 4;
            MapBox b;
            b.left = 20 + 200 * s * col;
            b.top = 40 + row_offset0 + 300 * s * row;
            b.right = b.left + 180 * s;
            b.bottom = b.top + 230 * s;
            b.caption_x = b.left + 20 * s;
            b.caption_y = b.top - 35 * s;
            lay.rightmost = std::max(lay.rightmost, b.right);
            lay.boxes.push_back(b);
        }
    }
    lay.title_x = (4 * lay.rightmost + 1000) / 5;
    lay.legend_x = (2 * lay.rightmost + 1000) / 3;
    return lay;
}

void DrawVelocityMapPage(MapPicture& pic, const std::vector<PortMapData>& maps, double& vel_max, double vel_min,
                         bool printing, const VelocityMapContext& ctx) {
    pic.items.clear();
    pic.shift_x = 0;
    const MapLayout lay = LayoutVelocityMap(static_cast<int>(maps.size()), printing);
    // Captions shrink with the maps when many share the page, but stay readable.
    const double caption_points = std::max(5.0, (printing ? kPrinterPoints : kScreenLabelPoints) * lay.scale);
    // A column of maps is 200 units wide (less when shrunk); a printed caption keeps to it.
    const double caption_room = 190 * lay.scale - 20 * lay.scale;
    for (size_t m = 0; m < maps.size(); ++m) {
        const MapBox& b = lay.boxes[m];
        pic.shift_x = lay.origin_x;
        if (printing)
            AddFittedText(pic, ctx, b.caption_x, b.caption_y, caption_room,
                          std::min(caption_points, 30 * lay.scale / (ctx.line_height / std::max(ctx.points_per_unit, 1e-6))),
                          false, kBlack, maps[m].caption);
        else
            AddText(pic, b.caption_x, b.caption_y, caption_points, false, kBlack, maps[m].caption);
        const std::vector<double> values(maps[m].values.begin(), maps[m].values.end());
        DrawVelocityMap(pic, values, vel_max, vel_min, b.right, b.top, b.left, b.bottom, kMapOne, static_cast<int>(m),
                        printing, ctx);
    }
    pic.shift_x = 0;
    DrawVelocityMap(pic, {}, vel_max, vel_min, lay.rightmost, 20, 1000, 700, kMapLegend, static_cast<int>(maps.size()),
                    printing, ctx);
}

}  // namespace corvanta
