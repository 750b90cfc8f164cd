// Port velocity map: scale, bands, legend texts, title block, the drawn map and the page layout.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graph/velocity_map.h"

namespace corvanta {
namespace {

// The top is the first multiple of 40 above the highest velocity, so 119.99 gives 120 but 120
// itself gives 160. PickVelScale also writes back through its first argument: a maximum below 80
// is raised to 80, and larger ones stay.
TEST(VelocityMapScale, AutomaticTopIsTheNextMultipleOf40AtLeast120) {
    struct Case {
        double vel_max, top, vel_max_after;
    };
    const Case cases[] = {
        {0, 120, 80}, {80, 120, 80}, {119.99, 120, 119.99}, {120, 160, 120}, {200, 240, 200},
    };
    for (const Case& c : cases) {
        VelScaleSettings st;
        double vmax = c.vel_max;
        const VelScale s = PickVelScale(vmax, st);
        EXPECT_EQ(s.top, c.top) << c.vel_max;
        EXPECT_EQ(s.bottom, 0) << c.vel_max;
        EXPECT_EQ(vmax, c.vel_max_after) << c.vel_max;
    }
    VelScaleSettings st;
    double vmax = 0;
    const VelScale s = PickVelScale(vmax, st);
    const char* legend[] = {"15.0", "30.0", "45.0", "60.0", "75.0", "90.0", "105.0", "120.0"};
    // Eight steps over 0 to 120 are 15 each.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(LegendValue(s, i), legend[i - 1]);
}

// The settings carry state from call to call. The first refusal sets scale_checked and turns
// full_view back on, and the automatic scale raises vmax from 50 to 80. The same 90 is taken the
// second time, with a factor of 8 bands / (90 - 10) = 0.1.
TEST(VelocityMapScale, UserTopBelow100RefusedOnceBelow30Always) {
    VelScaleSettings st;
    st.full_view = 0;
    st.user_max = 90;
    st.user_min = 10;
    double vmax = 50;
    VelScale s = PickVelScale(vmax, st);
    EXPECT_EQ(s.top, 120);  // refused: automatic
    EXPECT_EQ(st.scale_checked, 1);
    EXPECT_EQ(st.full_view, 1);
    EXPECT_EQ(vmax, 80);

    st.full_view = 0;  // the user turns the automatic scale off again
    s = PickVelScale(vmax, st);
    EXPECT_EQ(s.top, 90);
    EXPECT_EQ(s.bottom, 10);
    EXPECT_DOUBLE_EQ(s.factor, 0.1);
    EXPECT_EQ(st.full_view, 0);

    // scale_checked is already 1 here, so this refusal comes from the lower limit, which a repeat
    // does not get past.
    st.user_max = 25;
    s = PickVelScale(vmax, st);
    EXPECT_EQ(s.top, 120);
    EXPECT_EQ(st.full_view, 1);

    // A top from 100 up is taken even before any refusal.
    VelScaleSettings fresh;
    fresh.full_view = 0;
    fresh.user_max = 100;
    double v = 10;
    EXPECT_EQ(PickVelScale(v, fresh).top, 100);
    EXPECT_EQ(fresh.scale_checked, 0);
    EXPECT_EQ(v, 10);
}

// The usual 8 / (top - bottom) would be 8 / -10 here, so a fixed factor of 40 stands in. The
// legend then reads 60 + 2 / 40 = 60.05, and one unit either side of the bottom gives 40 or -40,
// held to the bands 8 and 0.
TEST(VelocityMapScale, TopNotAboveBottomGivesFactor40) {
    VelScaleSettings st;
    st.full_view = 0;
    st.scale_checked = 1;
    st.user_max = 50;
    st.user_min = 60;
    double vmax = 0;
    const VelScale s = PickVelScale(vmax, st);
    EXPECT_EQ(s.factor, 40);
    EXPECT_EQ(LegendValue(s, 2), "60.1");  // 60.05, rounded away from zero
    EXPECT_EQ(VelBand(61, s), 8);
    EXPECT_EQ(VelBand(59, s), 0);
}

// The scale spans 40, so a step is 5 and the first legend value is -4.5 + 5 = 0.5, shown without
// its zero.
TEST(VelocityMapScale, LegendBelowOneHasNoLeadingZero) {
    VelScaleSettings st;
    st.full_view = 0;
    st.scale_checked = 1;
    st.user_max = 35.5;
    st.user_min = -4.5;
    double vmax = 0;
    const VelScale s = PickVelScale(vmax, st);
    EXPECT_EQ(LegendValue(s, 1), ".5");
    EXPECT_EQ(LegendValue(s, 2), "5.5");
}

// A band is the distance from the bottom times the factor, rounded with halves going up: 52.5 / 15
// = 3.5 gives 4, while 52.49 gives 3. The result is held to 0..8. The two huge values matter
// because turning a double too large for an int into one is undefined in C++.
TEST(VelocityMapScale, BandsAndColours) {
    const VelScale s{120, 0, 8.0 / 120};  // legend values 15, 30, ... 120
    struct Case {
        double v;
        int band, colour;
    };
    const Case cases[] = {
        {52.5, 4, 5},   // halfway between bands 3 (45) and 4 (60): the upper band,
                        // purple
        {52.49, 3, 1},  // just below: dark blue
        {-1, 0, 15},    // negative: white
        {7.5, 1, 0},    // halfway to band 1: black
        {130, 8, 14},   // above the top: yellow
        {1e12, 8, 14},  // far outside the scale still held
        {-1e12, 0, 15},
        {105, 7, 12},
        {90, 6, 4},
        {75, 5, 13},
        {30, 2, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VelBand(c.v, s), c.band) << c.v;
        EXPECT_EQ(BandColour(VelBand(c.v, s)), c.colour) << c.v;
    }
}

// The exhaust entries of head_spec stand ten places after the intake ones: 0, 1 and 7 against 10,
// 11 and 17. The two sides hold different values throughout, so a text taken from the wrong side
// shows up in the tests.
MapTitleSource TitleSource(const std::string& curve) {
    MapTitleSource t;
    t.first_curve_name = curve;
    t.head_spec[0] = "1";
    t.head_spec[1] = "1.850";
    t.head_spec[7] = "1.500";
    t.head_spec[10] = "0";
    t.head_spec[11] = "1.550";
    t.head_spec[17] = "1.250";
    t.head_spec[23] = "LS3 ported";
    t.test_pressure_int = "28";
    t.test_pressure_exh = "10";
    t.corr_pres_int = 28;
    t.corr_pres_exh = 0.45;
    t.pres_unit = "\"";
    t.len_unit = "\"";
    t.port_test_time = "10:15";
    t.port_test_date = "03-04-26";
    return t;
}

// The tested pressure is text and is shown as it stands, while the corrected one is a number put
// into one decimal: 28 becomes 28.0, and 0.45 becomes .5 without its zero. A \r parts the lines
// within one label.
TEST(VelocityMapTitle, IntakeAndExhaustTexts) {
    const auto in = MapTitleTexts(TitleSource("Int Vel"));
    const std::array<std::string, 8> want_in = {
        "Int Port Velocity",  "Head: \rLS3 ported", "Test Time/Date:\r10:15\r03-04-26",
        "Tested: 28\"",       "Corr to: 28.0\"",     "# Int Valves: 2",
        "Valve Dia: 1.850\"", "Port Dia: 1.500\"",
    };
    EXPECT_EQ(in, want_in);
    // "INT" is not "Int": the exhaust side.
    const auto ex = MapTitleTexts(TitleSource("INT Vel"));
    EXPECT_EQ(ex[0], "Exh Port Velocity");
    EXPECT_EQ(ex[3], "Tested: 10\"");
    EXPECT_EQ(ex[4], "Corr to: .5\"");
    EXPECT_EQ(ex[5], "# Exh Valves: 1");
    EXPECT_EQ(ex[6], "Valve Dia: 1.550\"");
    EXPECT_EQ(ex[7], "Port Dia: 1.250\"");
    // Metric unit marks follow their numbers the same way.
    MapTitleSource metric = TitleSource("Int Vel");
    metric.pres_unit = "cm";
    metric.len_unit = "mm";
    metric.test_pressure_int = "71.1";
    metric.head_spec[1] = "46.99";
    const auto m = MapTitleTexts(metric);
    EXPECT_EQ(m[3], "Tested: 71.1cm");
    EXPECT_EQ(m[6], "Valve Dia: 46.99mm");
}

// map_type is used only when the curve name is empty. The last case sets the two against each
// other, and the curve wins.
TEST(VelocityMapTitle, WithoutReadingsTheChosenTypeSaysTheSide) {
    // A test without probe readings has no curve: the map of the intake still names the intake.
    MapTitleSource in = TitleSource("");
    in.map_type = "Intake Vel (port map)";
    const auto i = MapTitleTexts(in);
    EXPECT_EQ(i[0], "Int Port Velocity");
    EXPECT_EQ(i[5], "# Int Valves: 2");
    EXPECT_EQ(i[6], "Valve Dia: 1.850\"");
    MapTitleSource ex = TitleSource("");
    ex.map_type = "Exhaust Vel (port map)";
    EXPECT_EQ(MapTitleTexts(ex)[0], "Exh Port Velocity");
    // A curve, when there is one, decides as before.
    MapTitleSource both = TitleSource("Exh Vel");
    both.map_type = "Intake Vel (port map)";
    EXPECT_EQ(MapTitleTexts(both)[0], "Exh Port Velocity");
}

// The stored value is not the count itself: 0 or nothing means one valve, and the other values
// tried here, even 3, mean two.
TEST(VelocityMapTitle, ValveCount) {
    const std::pair<const char*, const char*> cases[] = {{"0", "1"}, {"", "1"}, {"1", "2"}, {"2", "2"}, {"3", "2"}};
    for (const auto& [spec, shown] : cases) EXPECT_EQ(ValveCountText(spec), shown) << spec;
}

// ---- the drawn map ----------------------------------------------------------------------------------

std::vector<const DrawItem*> ItemsOf(const MapPicture& pic, DrawKind kind) {
    // The pointers lead into pic.items and keep its drawing order. They go stale as soon as the
    // picture is drawn again, so callers ask anew after each drawing.
    std::vector<const DrawItem*> out;
    for (const DrawItem& d : pic.items)
        if (d.kind == kind) out.push_back(&d);
    return out;
}

// Even-odd rule: each edge that crosses the level of y to the right of the point flips the answer.
// The edge test also skips level edges, so the division never meets a zero height. Starting j at
// the last point closes the outline, and an empty list gives false.
bool InsidePolygon(const std::vector<std::array<double, 2>>& pts, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
}

// The colour painted last at a point (later items paint over earlier ones).
int ColourAt(const MapPicture& pic, double x, double y) {
    // -1 stays when nothing covers the point, and no band has that colour.
    int colour = -1;
    for (const DrawItem& d : pic.items) {
        // The left and top edges count as inside and the far edges do not, so a point on the seam
        // of two rectangles belongs to one of them only.
        if (d.kind == DrawKind::FillRect && x >= d.x1 && x < d.x1 + d.x2 && y >= d.y1 && y < d.y1 + d.y2)
            colour = d.color;
        if (d.kind == DrawKind::Polygon && InsidePolygon(d.points, x, y)) colour = d.color;
    }
    return colour;
}

// The context holds a pointer to the settings beside it. A copied fixture would still point into
// the original, so each test makes its own.
struct MapFixture {
    VelScaleSettings settings;
    VelocityMapContext ctx;
    MapFixture() { ctx.settings = &settings; }
};

TEST(VelocityMapDrawing, RectangularPortBandsAtTheProbes) {
    MapFixture f;
    f.ctx.port_shape = "1";
    MapPicture pic;
    // Probes 1..9 in reading order; the automatic scale for 150 runs 0..160, 20 to a band.
    std::vector<double> v = {20, 40, 60, 80, 100, 120, 140, 160, 0};
    double vmax = 150;
    // The four numbers before the map kind are the right, top, left and bottom of the box, in that
    // order. vmax is 150, so the top is 160.
    DrawVelocityMap(pic, v, vmax, 0, 200, 40, 20, 270, kMapOne, 0, false, f.ctx);
    // Four inner cells of 2500 pieces and twelve outer ones of 100, 11200 in all.
    EXPECT_EQ(ItemsOf(pic, DrawKind::FillRect).size(), 4u * 2500 + 12 * 100);
    // The probes' nodes lie at 0.1, 0.5, 0.9 of the box; look just inside the inner cells.
    const double xs[3] = {38.5, 110.5, 181.5};
    const double ys[3] = {63.5, 155.5, 246.5};
    for (int p = 0; p < 9; ++p) {
        // The probe values are whole multiples of 20, so each falls in the middle of its band and
        // rounding plays no part.
        const int want = BandColour(static_cast<int>(v[static_cast<size_t>(p)] / 20));
        EXPECT_EQ(ColourAt(pic, xs[p % 3], ys[p / 3]), want) << "probe " << p + 1;
    }
    // The wall is white; the outline stands 6 outside the box.
    EXPECT_EQ(ColourAt(pic, 21, 41), 15);
    bool outline = false;
    // The outline starts at 20 - 6 = 14 and 40 - 6 = 34 and is 180 + 12 = 192 wide. Its top line
    // stops 10 short of each corner.
    for (const DrawItem* d : ItemsOf(pic, DrawKind::Line))
        outline |= d->x1 == 14 + 10 && d->y1 == 34 && d->x2 == 14 + 192 - 10 && d->y2 == 34;
    EXPECT_TRUE(outline);
}

// The raised maximum of 80 must affect the scale only. If it leaked into the probe values, some
// piece would no longer be white.
TEST(VelocityMapDrawing, NineZerosOnTheGraphScreenIsAllWhite) {
    for (const char* shape : {"1", "", "0"}) {
        MapFixture f;
        f.ctx.port_shape = shape;
        MapPicture pic;
        double vmax = 0;
        DrawVelocityMap(pic, std::vector<double>(9, 0.0), vmax, 0, 200, 40, 20, 270, kMapOne, 0, false, f.ctx);
        EXPECT_EQ(vmax, 80);
        for (const DrawItem& d : pic.items)
            if (d.kind == DrawKind::FillRect || d.kind == DrawKind::Polygon) {
                // The first wrong piece ends the test, since a map has thousands of them.
                ASSERT_EQ(d.color, 15) << shape;
            }
    }
}

TEST(VelocityMapDrawing, RoundPortIsASolidDiscWithProbesInPlace) {
    MapFixture f;
    f.ctx.port_shape = "";
    MapPicture pic;
    // Probe 2 (top) fast, probe 6 (right) middling, the centre slow.
    std::vector<double> v = {0, 110, 0, 0, 20, 60, 0, 0, 0};
    double vmax = 110;
    DrawVelocityMap(pic, v, vmax, 0, 200, 40, 20, 270, kMapOne, 0, false, f.ctx);
    const auto pieces = ItemsOf(pic, DrawKind::Polygon);
    // Eight sectors of 331 pieces each, 2648 in all.
    EXPECT_EQ(pieces.size(), 8u * (8 * 35 + 3 * 17));
    // The centre of the box, and 0.4 of its width of 180 as the radius on which the outer probes
    // lie.
    const double cx = 110, cy = 155, R = 72;
    // Just counter-clockwise of each probe's angle, where the next sector starts at that probe.
    EXPECT_EQ(ColourAt(pic, cx - 0.3, cy - R), BandColour(7));    // 110 on 0..120
    EXPECT_EQ(ColourAt(pic, cx + R, cy - 0.3), BandColour(4));    // 60
    EXPECT_EQ(ColourAt(pic, cx + 0.3, cy + 0.3), BandColour(1));  // 20
    EXPECT_EQ(ColourAt(pic, cx - 0.3, cy + R), BandColour(0));    // probe 8: 0

    // Every point of the disc out to 1.2 R is painted, whatever the resolution.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ang(0, 6.283185307), rad(0, 1.2 * R);
    for (int i = 0; i < 400; ++i) {
        const double a = ang(rng), r = rad(rng);
        // The sine is subtracted because y runs downward in the picture.
        const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
        bool covered = false;
        for (const DrawItem* d : pieces) covered |= InsidePolygon(d->points, x, y);
        ASSERT_TRUE(covered) << a << " " << r;
    }
    // Nothing reaches past a full turn.
    for (const DrawItem* d : pieces)
        for (const auto& p : d->points) ASSERT_LE(std::hypot(p[0] - cx, p[1] - cy), 1.2115 * R + 1e-6);
}

TEST(VelocityMapDrawing, MainWindowLegendCaptionAndAutomaticScale) {
    MapFixture f;
    // These settings would give a top of 300 on the graph screen's map. The main window's kind
    // must pass them over and turn full_view back on.
    f.settings.full_view = 0;
    f.settings.scale_checked = 1;
    f.settings.user_max = 300;
    f.ctx.port_shape = "";
    f.ctx.lift_caption = "0.300in";
    MapPicture pic;
    pic.width = 7000;
    pic.height = 4000;
    pic.items.push_back(DrawItem{});  // an earlier map is cleared
    std::vector<double> v(9, 50.0);
    double vmax = 50;
    DrawVelocityMap(pic, v, vmax, 50, 5600, 350, 200, 3650, kMapMain, 0, false, f.ctx);
    EXPECT_EQ(f.settings.full_view, 1);
    EXPECT_EQ(ItemsOf(pic, DrawKind::Polygon).size(), 8u * (8 * 37 + 3 * 15));
    const auto texts = ItemsOf(pic, DrawKind::Text);
    // The caption, the unit and eight legend values, in that order, so legend value i is at
    // texts[i + 1].
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0]->text, "Port Velocity  0.300in");
    EXPECT_EQ(texts[1]->text, "Ft/sec");
    EXPECT_EQ(texts[1]->color, 0);
    EXPECT_EQ(texts[9]->text,
              "120.0");  // automatic although the user asked for 300
    EXPECT_EQ(texts[9]->color, 14);
    EXPECT_EQ(texts[9]->x1, 6000);
    EXPECT_EQ(texts[9]->y1, 600 + 300 * 8);
    EXPECT_EQ(pic.items.front().kind, DrawKind::Text);

    f.ctx.metric = true;
    // The earlier pointers in texts are not used after this call, because it rebuilds the list
    // they lead into.
    DrawVelocityMap(pic, v, vmax, 50, 5600, 350, 200, 3650, kMapMain, 0, false, f.ctx);
    EXPECT_EQ(ItemsOf(pic, DrawKind::Text)[1]->text, "M/sec");
}

// Gives the first item with exactly this text, or null. Callers that read the item's position
// assert on null first where its absence should be reported and not crash the test.
const DrawItem* FindText(const MapPicture& pic, const std::string& text) {
    for (const DrawItem& d : pic.items)
        if (d.kind == DrawKind::Text && d.text == text) return &d;
    return nullptr;
}

TEST(VelocityMapDrawing, GraphScreenLegendAndTitleBlockRightOfOneMap) {
    MapFixture f;
    f.ctx.title = TitleSource("Int Vel");
    MapPicture pic;
    double vmax = 0;
    // No values are passed because this kind draws only the legend and the title block. The 200 is
    // the right edge of the maps, and the columns at 360 and 466.667 are those that
    // LayoutVelocityMap gives for one map.
    DrawVelocityMap(pic, {}, vmax, 0, 200, 20, 1000, 700, kMapLegend, 1, false, f.ctx);
    const DrawItem* title = FindText(pic, "Int Port Velocity");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x1, 360);
    EXPECT_EQ(title->y1, 3);
    const DrawItem* head = FindText(pic, "LS3 ported");  // second line of the head label
    ASSERT_NE(head, nullptr);
    // The head label starts at 27, and the text after its \r comes one line of 19 further down.
    EXPECT_EQ(head->y1, 27 + 19);
    const DrawItem* unit = FindText(pic, "Ft/sec");
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x1, 466.667, 0.001);
    EXPECT_EQ(unit->y1, 363);
    const DrawItem* top = FindText(pic, "120.0");
    ASSERT_NE(top, nullptr);
    // Legend rows are 27 apart from the 0.0 row at 390, so row 8 is at 606.
    EXPECT_EQ(top->y1, 27 * 8 + 390);
    EXPECT_EQ(top->color, 14);
    EXPECT_NE(FindText(pic, "0.0"), nullptr);
    // Swatches: an outline for 0.0, filled band colours for 1..8.
    const auto boxes = ItemsOf(pic, DrawKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // A swatch starts 55 right of the legend column and is 45 wide, so the legend takes up 100 in
    // all.
    EXPECT_NEAR(boxes[0]->x1, 466.667 + 55, 0.001);
    EXPECT_EQ(boxes[0]->y1, 390);
    EXPECT_EQ(boxes[0]->x2, 45);
    EXPECT_EQ(boxes[0]->y2, 20);
    const auto fills = ItemsOf(pic, DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 8u);
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(fills[static_cast<size_t>(e - 1)]->color, BandColour(e));
}

TEST(VelocityMapDrawing, PrintedPageFrameHeaderAndTitleLines) {
    MapFixture f;
    f.ctx.title = TitleSource("Exh Vel");
    f.ctx.metric = true;
    f.ctx.test_title = "LS3.flw";
    f.ctx.category_word = "Category";
    f.ctx.test_category = "Heads";
    f.ctx.printed_time = "09:05 am";
    f.ctx.printed_date = "12-17-26";
    MapPicture pic;
    double vmax = 0;
    DrawVelocityMap(pic, {}, vmax, 0, 800, 20, 1000, 700, kMapLegend, 8, true, f.ctx);
    struct Want {
        const char* text;
        double x, y;
    };
    const Want wants[] = {
        {"M/sec", 866.667, 363}, {"Corvanta v3.0", 30, 25}, {"Test File: LS3.flw", 740, 25},
        {"Category: Heads", 740, 48},
    };
    for (const Want& w : wants) {
        const DrawItem* d = FindText(pic, w.text);
        ASSERT_NE(d, nullptr) << w.text;
        EXPECT_NEAR(d->x1, w.x, 0.001) << w.text;
        EXPECT_EQ(d->y1, w.y) << w.text;
    }
    // The title block: its lines in order in one column, from under the header down to the
    // legend, each at least a printed line below the one before (no line on top of another).
    const char* block[] = {"Exh Port Velocity", "Head:",       "LS3 ported",        "Test Time/Date:",
                           "10:15",             "03-04-26",    "Tested: 10\"",      "Corr to: .5\"",
                           "# Exh Valves: 1",   "Valve Dia: 1.550\"", "Port Dia: 1.250\"", "Printed: 09:05 am",
                           "12-17-26"};
    double last_bottom = 65;
    for (const char* t : block) {
        const DrawItem* d = FindText(pic, t);
        ASSERT_NE(d, nullptr) << t;
        EXPECT_NEAR(d->x1, 840, 0.001) << t;
        EXPECT_GE(d->y1, last_bottom) << t;
        // The height of a printed line comes from the font size in points, times the line spacing,
        // turned into picture units. The next line must not start above this.
        last_bottom = d->y1 + d->size * f.ctx.line_height / f.ctx.points_per_unit;
    }
    EXPECT_LE(last_bottom, 363) << "the block ends above the legend";
    EXPECT_EQ(FindText(pic, "M/sec")->font, 1);  // bold from the legend on
    EXPECT_EQ(FindText(pic, "Corvanta v3.0")->font, 1);
    int frames = 0;
    for (const DrawItem* b : ItemsOf(pic, DrawKind::Box))
        frames += (b->x1 == 15 && b->y1 == 15 && b->x2 == 982 && b->y2 == 660 && b->width == 3) ||
                  (b->x1 == 18 && b->y1 == 18 && b->x2 == 976 && b->y2 == 654);
    EXPECT_EQ(frames, 2);
}

TEST(VelocityMapDrawing, DisplayListFlipsToViewUnits) {
    MapPicture pic;  // 1000 x 700, y downward
    DrawItem r;
    r.kind = DrawKind::FillRect;
    r.x1 = 70;
    r.y1 = 0;
    r.x2 = 140;
    r.y2 = 70;
    r.color = 5;
    pic.items.push_back(r);
    DrawItem t;
    t.kind = DrawKind::Text;
    t.x1 = 0;
    t.y1 = 350;
    t.size = 12;
    pic.items.push_back(t);
    const DisplayList list = ToDisplayList(pic, 700);
    // The view is 1000 high, so every length grows by 1000 / 700: the width of 1000 becomes
    // 1428.571 and the rectangle's 70 becomes 100.
    EXPECT_NEAR(list.width, 1428.571, 0.001);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_DOUBLE_EQ(list.items[0].x1, 100);
    EXPECT_DOUBLE_EQ(list.items[0].y1,
                     900);  // its lower edge: the top of the view less its height
    EXPECT_DOUBLE_EQ(list.items[0].x2, 200);
    EXPECT_DOUBLE_EQ(list.items[0].y2, 100);
    // 12 points are 16 pixels: 16/700 of the view's height, lower left corner under the top.
    const double h = 16.0 * 1000 / 700;
    // The text starts halfway down, at 500 in the view. It is placed by its lower edge there, so
    // its height of about 22.9 comes off.
    EXPECT_NEAR(list.items[1].y1, 500 - h, 1e-9);
    EXPECT_NEAR(list.items[1].size * kFontUnitsPerSize, h, 1e-9);
}

// ---- layout -----------------------------------------------------------------------------------------

TEST(VelocityMapLayout, FixedPlacesUpToEightMaps) {
    // Both columns follow the right edge of the maps: the title is at 200 + 0.8 of it and the
    // legend at (1000 + 2 times it) / 3. Three maps give 200 + 480 = 680 and 2200 / 3 = 733.333.
    // From five maps on a second row starts, so the edge stays at 800.
    struct Case {
        int count;
        double rightmost, title_x, legend_x;
    };
    const Case cases[] = {
        {0, 0, 200, 333.333},   {1, 200, 360, 466.667}, {3, 600, 680, 733.333},
        {4, 800, 840, 866.667}, {5, 800, 840, 866.667}, {8, 800, 840, 866.667},
    };
    for (const Case& c : cases) {
        const MapLayout lay = LayoutVelocityMap(c.count, false);
        EXPECT_EQ(lay.boxes.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(lay.rightmost, c.rightmost) << c.count;
        EXPECT_NEAR(lay.title_x, c.title_x, 0.001) << c.count;
        EXPECT_NEAR(lay.legend_x, c.legend_x, 0.001) << c.count;
    }
    const MapLayout lay = LayoutVelocityMap(8, false);
    // Left, top, right, bottom, then the caption's place. Columns are 200 apart and rows 300, and
    // a caption starts 20 right of its box and 35 above it.
    const double want[8][6] = {
        {20, 40, 200, 270, 40, 5},      {220, 40, 400, 270, 240, 5},    {420, 40, 600, 270, 440, 5},
        {620, 40, 800, 270, 640, 5},    {20, 340, 200, 570, 40, 305},   {220, 340, 400, 570, 240, 305},
        {420, 340, 600, 570, 440, 305}, {620, 340, 800, 570, 640, 305},
    };
    for (size_t m = 0; m < 8; ++m) {
        const MapBox& b = lay.boxes[m];
        const double got[6] = {b.left, b.top, b.right, b.bottom, b.caption_x, b.caption_y};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[m][k]) << m << "/" << k;
    }
    EXPECT_EQ(lay.origin_x, 0);
}

// The two shifts for paper are kept in different places: the 75 downward is already in the boxes
// (40 becomes 115), while the 20 to the right is only in origin_x and has to be added by whoever
// draws.
TEST(VelocityMapLayout, PrintedRowsRunFrom115To645) {
    const MapLayout lay = LayoutVelocityMap(8, true);
    EXPECT_EQ(lay.origin_x, 20);
    EXPECT_EQ(lay.boxes[0].top, 115);
    EXPECT_EQ(lay.boxes[7].bottom, 645);
    EXPECT_EQ(lay.title_x, 840);  // the columns follow the unshifted maps
}

TEST(VelocityMapLayout, ManyMapsInRowsOfFourInsideTheSurface) {
    for (bool printing : {false, true}) {
        for (int count : {9, 16, 42}) {
            const MapLayout lay = LayoutVelocityMap(count, printing);
            ASSERT_EQ(lay.boxes.size(), static_cast<size_t>(count));
            EXPECT_LT(lay.scale, 1);
            const double top_limit = printing ? 115 : 40, bottom_limit = printing ? 645 : 570;
            for (int m = 0; m < count; ++m) {
                const MapBox& b = lay.boxes[static_cast<size_t>(m)];
                EXPECT_GE(b.left + lay.origin_x, 0);
                EXPECT_LE(b.right, lay.rightmost);
                EXPECT_GE(b.top, top_limit - 1e-9);
                EXPECT_LE(b.bottom, bottom_limit + 1e-9);
                EXPECT_GE(b.caption_y, 0);
                EXPECT_GT(b.right - b.left, 0);
                // 997 is the right edge of the printed page's outer frame.
                EXPECT_LE(b.right + lay.origin_x, 997);
                // Four to a row; a row's captions stand below the row above.
                EXPECT_EQ(b.top, lay.boxes[static_cast<size_t>(m / 4 * 4)].top);
                EXPECT_EQ(b.left, lay.boxes[static_cast<size_t>(m % 4)].left);
                if (m >= 4) {
                    EXPECT_GT(b.caption_y, lay.boxes[static_cast<size_t>(m - 4)].bottom);
                }
            }
            // Legend and title block stay right of the maps and inside the surface.
            EXPECT_GT(lay.title_x, lay.rightmost);
            EXPECT_GT(lay.legend_x, lay.title_x);
            // The swatches end 100 right of the legend's column, so this keeps them on the surface
            // of 1000.
            EXPECT_LE(lay.legend_x + 100, 1000);
        }
    }
}

// ---- a whole page of maps ----------------------------------------------------------------------

std::vector<PortMapData> Ports(int count) {
    std::vector<PortMapData> maps;
    for (int m = 0; m < count; ++m) {
        PortMapData d;
        d.caption = "Port " + std::to_string(m + 1);
        // The values differ by probe and by map: the fifth probe of the third map has 40 + 2 = 42.
        for (size_t k = 0; k < 9; ++k) d.values[k] = 10.0 * static_cast<double>(k) + m;
        maps.push_back(d);
    }
    return maps;
}

TEST(VelocityMapPage, CaptionsMapsAndLegendAtTheirPlaces) {
    MapFixture f;
    f.ctx.port_shape = "1";
    f.ctx.title = TitleSource("Int Vel");
    MapPicture pic;
    pic.items.push_back(DrawItem{});  // the last page's drawing goes
    double vmax = 88;
    DrawVelocityMapPage(pic, Ports(1), vmax, 0, false, f.ctx);
    EXPECT_EQ(pic.items.front().kind, DrawKind::Text);
    const DrawItem* caption = FindText(pic, "Port 1");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->x1, 40);
    EXPECT_EQ(caption->y1, 5);
    EXPECT_EQ(FindText(pic, "Int Port Velocity")->x1, 360);
    EXPECT_NEAR(FindText(pic, "Ft/sec")->x1, 466.667, 0.001);
    for (const DrawItem* d : ItemsOf(pic, DrawKind::FillRect)) {
        // The legend's rectangles are of the same kind as the map's pieces, so they are told apart
        // by position: the legend starts at 466.667 and the map ends at 200.
        if (d->x1 >= 466) continue;  // the legend's swatches
        ASSERT_GE(d->x1, 20 - 1e-9);
        ASSERT_LE(d->x1 + d->x2, 200 + 1e-9);
        ASSERT_GE(d->y1, 40 - 1e-9);
        ASSERT_LE(d->y1 + d->y2, 270 + 1e-9);
    }

    // On the printer the maps and captions stand 20 right and 75 lower; the title block is not shifted.
    DrawVelocityMapPage(pic, Ports(5), vmax, 0, true, f.ctx);
    EXPECT_EQ(FindText(pic, "Port 1")->x1, 60);
    EXPECT_EQ(FindText(pic, "Port 1")->y1, 80);
    EXPECT_EQ(FindText(pic, "Port 5")->x1, 60);
    // The fifth map opens the second row, so its caption is back in the first column, at 305 + 75
    // = 380.
    EXPECT_EQ(FindText(pic, "Port 5")->y1, 380);
    EXPECT_EQ(FindText(pic, "Int Port Velocity")->x1, 840);
    EXPECT_NE(FindText(pic, "Corvanta v3.0"), nullptr);
}

TEST(VelocityMapPage, SixteenMapsStayInsideTheSurface) {
    for (const char* shape : {"1", "0"}) {
        for (bool printing : {false, true}) {
            MapFixture f;
            f.ctx.port_shape = shape;
            MapPicture pic;
            double vmax = 0;
            DrawVelocityMapPage(pic, Ports(16), vmax, 0, printing, f.ctx);
            int inside_checked = 0;
            for (const DrawItem& d : pic.items) {
                // What x2 and y2 mean depends on the kind: a width and height for rectangles and
                // boxes, but a second point for lines. Each kind is therefore turned into plain
                // points before the limits are checked. For text only the starting point is
                // tested, not its length.
                std::vector<std::array<double, 2>> pts = d.points;
                if (d.kind == DrawKind::FillRect || d.kind == DrawKind::Box) {
                    pts = {{d.x1, d.y1}, {d.x1 + d.x2, d.y1 + d.y2}};
                } else if (d.kind == DrawKind::Line) {
                    pts = {{d.x1, d.y1}, {d.x2, d.y2}};
                } else if (d.kind == DrawKind::Text) {
                    pts = {{d.x1, d.y1}};
                }
                for (const auto& p : pts) {
                    ASSERT_GE(p[0], 0) << shape << printing;
                    ASSERT_LE(p[0], 1000) << shape << printing;
                    ASSERT_GE(p[1], 0) << shape << printing;
                    // On paper the limit is the lower edge of the outer frame, 15 + 660 = 675. On
                    // the screen it is the whole height of 700.
                    ASSERT_LE(p[1], printing ? 675 : 700) << shape << printing;
                    ++inside_checked;
                }
            }
            // Guards against passing on a picture that is nearly empty: each of the 16 maps should
            // bring far more than a thousand points.
            EXPECT_GT(inside_checked, 16 * 1000);
            for (int m = 1; m <= 16; ++m) EXPECT_NE(FindText(pic, "Port " + std::to_string(m)), nullptr);
        }
    }
}

// ---- runs of filled rectangles ---------------------------------------------------------------------

DrawItem Fill(double x, double y, double w, double h, int colour = 4, bool clip = false) {
    // x and y are the lower left corner, w and h the size. The defaults give pieces that agree in
    // colour and clip, so a case names these only where they are what ends the run.
    DrawItem d;
    d.kind = DrawKind::FillRect;
    d.x1 = x;
    d.y1 = y;
    d.x2 = w;
    d.y2 = h;
    d.color = colour;
    d.clip = clip;
    return d;
}

// How many items of a list make one run from its first item, and the run's outline.
struct RunSeen {
    size_t taken;
    double left, bottom, right, top;
};

// Feeds the items in order until one is refused, just as a painter of the list would. The list
// must not be empty, since the run starts from its first item.
RunSeen RunOf(const std::vector<DrawItem>& items) {
    FillRun run(items.front());
    size_t n = 1;
    while (n < items.size() && run.Extend(items[n])) ++n;
    return {n, run.left, run.bottom, run.right, run.top};
}

TEST(FillRuns, WhichNeighboursJoinARun) {
    // This line has the place, size and colour of the fill that would come next, so only its kind
    // can end the run. The fill after it must not be picked up either.
    DrawItem line = Fill(0, 2, 1, 1);
    line.kind = DrawKind::Line;
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        size_t taken;
        double left, bottom, right, top;
    };
    // The first join fixes the direction: once two pieces form a column, a neighbour at the side
    // is refused, and the same holds for a row. A refused piece leaves the outline as it was, so
    // left, bottom, right and top are checked in the ending cases too.
    const Case cases[] = {
        {"a column upward", {Fill(0, 0, 1, 1), Fill(0, 1, 1, 1), Fill(0, 2, 1, 1)}, 3, 0, 0, 1, 3},
        {"a column downward", {Fill(0, 2, 1, 1), Fill(0, 1, 1, 1), Fill(0, 0, 1, 1)}, 3, 0, 0, 1, 3},
        {"a row", {Fill(0, 0, 1, 1), Fill(1, 0, 1, 1), Fill(2, 0, 1, 1)}, 3, 0, 0, 3, 1},
        {"another colour ends it", {Fill(0, 0, 1, 1), Fill(0, 1, 1, 1, 5)}, 1, 0, 0, 1, 1},
        {"another clip ends it", {Fill(0, 0, 1, 1), Fill(0, 1, 1, 1, 4, true)}, 1, 0, 0, 1, 1},
        {"a gap ends it", {Fill(0, 0, 1, 1), Fill(0, 1.5, 1, 1)}, 1, 0, 0, 1, 1},
        {"an overlap ends it", {Fill(0, 0, 1, 1), Fill(0, 0.5, 1, 1)}, 1, 0, 0, 1, 1},
        {"a narrower piece on top ends it", {Fill(0, 0, 1, 1), Fill(0, 1, 0.5, 1)}, 1, 0, 0, 1, 1},
        {"a corner contact ends it", {Fill(0, 0, 1, 1), Fill(1, 1, 1, 1)}, 1, 0, 0, 1, 1},
        {"a piece beside a column ends it", {Fill(0, 0, 1, 1), Fill(0, 1, 1, 1), Fill(1, 1, 1, 1)}, 2, 0, 0, 1, 2},
        {"a piece on a row ends it", {Fill(0, 0, 1, 1), Fill(1, 0, 1, 1), Fill(1, 1, 1, 1)}, 2, 0, 0, 2, 1},
        {"another kind of item ends it", {Fill(0, 0, 1, 1), Fill(0, 1, 1, 1), line, Fill(0, 3, 1, 1)}, 2, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        const RunSeen r = RunOf(c.items);
        EXPECT_EQ(c.taken, r.taken) << c.what;
        EXPECT_DOUBLE_EQ(c.left, r.left) << c.what;
        EXPECT_DOUBLE_EQ(c.bottom, r.bottom) << c.what;
        EXPECT_DOUBLE_EQ(c.right, r.right) << c.what;
        EXPECT_DOUBLE_EQ(c.top, r.top) << c.what;
    }
}

TEST(FillRuns, AMapsPiecesMakeFarFewerRuns) {
    MapFixture f;
    f.ctx.port_shape = "1";
    MapPicture pic;
    double vmax = 160;
    const std::vector<double> v = {20, 35, 50, 65, 80, 95, 110, 125, 140};
    // A maximum of 160 gives a top of 200, so a band is 25 wide. The probes run evenly from 20 to
    // 140, which spreads several bands across the map and makes the runs break within it.
    DrawVelocityMap(pic, v, vmax, 0, 200, 40, 20, 270, kMapOne, 0, false, f.ctx);
    const DisplayList list = ToDisplayList(pic, 480);
    size_t pieces = 0, runs = 0;
    // No step in the loop head: i moves by one over other items and jumps past a whole run
    // otherwise. The item that ended a run starts the next one, so each piece is counted once.
    for (size_t i = 0; i < list.items.size();) {
        if (list.items[i].kind != DrawKind::FillRect) {
            ++i;
            continue;
        }
        FillRun run(list.items[i]);
        size_t j = i + 1;
        while (j < list.items.size() && run.Extend(list.items[j])) ++j;
        pieces += j - i;
        ++runs;
        i = j;
    }
    EXPECT_GE(pieces, 11200u);
    EXPECT_LT(runs * 10, pieces) << "a column of pieces changes band only a few times";
}

}  // namespace
}  // namespace corvanta
