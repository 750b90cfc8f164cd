/*
 * Gathers the program state a velocity map needs into one context and draws the main window's map
 * with it. The scale settings travel as a local copy: read from the state, lent to the drawing by
 * pointer, then written back, so that order has to stay.
 */
#include "graph/map_context.h"

#include <algorithm>

#include "model/names.h"

namespace corvanta {

VelScaleSettings MapScaleSettings(const AppState& app) {
    VelScaleSettings s;
    s.full_view = app.graphscreen.FullView;
    s.user_max = app.config.Scales.VelScaleMax;
    s.user_min = app.config.Scales.VelScaleMin;
    s.scale_checked = app.graphscreen.VelScaleChecked;
    return s;
}

// The user's limits are not written back: for the map they are input only, read afresh from the
// configuration.
void StoreMapScaleSettings(AppState& app, const VelScaleSettings& s) {
    app.graphscreen.FullView = s.full_view;
    app.graphscreen.VelScaleChecked = s.scale_checked;
}

VelocityMapContext MapContextFor(const AppState& app, const DateTime& now, VelScaleSettings* settings) {
    const TestTables& t = app.test;
    VelocityMapContext c;
    c.settings = settings;
    // An IntExh of 1 selects entry 15 (5 + 10 * 1); other values select entry 5.
    c.port_shape = t.Spec(kSecHead, 5 + 10 * (t.IntExh == 1 ? 1 : 0));
    c.metric = app.prefs.PrefValues[18] >= 1;
    MapTitleSource& ts = c.title;
    ts.first_curve_name = app.output.ChanNames[0];
    ts.map_type = app.output.OutSpecName;
    for (size_t i = 0; i < ts.head_spec.size(); ++i) ts.head_spec[i] = t.Spec(kSecHead, static_cast<int>(i));
    ts.test_pressure_int = t.Spec(kSecTestOptions, 0);
    ts.test_pressure_exh = t.Spec(kSecTestOptions, 1);
    ts.corr_pres_int = app.output.CorrPresInt;
    ts.corr_pres_exh = app.output.CorrPresExh;
    ts.pres_unit = t.PresUnit;
    ts.len_unit = t.LenUnit;
    ts.port_test_time = t.PortTestTime[0];
    ts.port_test_date = t.PortTestDate[0];
    c.title_comment0 = app.prefs.TitleComment[0];
    c.title_comment1 = app.prefs.TitleComment[1];
    c.vel_comment = app.graphscreen.VelComment;
    std::string folder;
    // folder only takes up the part of the path that the context does not carry.
    SplitPath(folder, app.files.TestPath, c.test_title, c.test_category);
    c.category_word = app.prefs.CategoryWord;
    c.printed_time = FormatDate(now, "hh:mm am/pm");
    c.printed_date = FormatDate(now, "mm-dd-yy");
    return c;
}

MapPicture DrawMainWindowMap(AppState& app, int row, const std::array<double, 17>& values, double largest,
                             double smallest, double width, double height, const DateTime& now) {
    VelScaleSettings settings = MapScaleSettings(app);
    VelocityMapContext ctx = MapContextFor(app, now, &settings);
    const TestTables& t = app.test;
    // A current port outside the table is pulled to the nearest valid one, so -1 reads port 0.
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    // Rows count from 1. A row out of range gives an empty lift, and the caption is then the unit
    // alone.
    const std::string lift = row >= 1 && row <= kPointCount ? t.Cell(port, row, 0) : std::string();
    ctx.lift_caption = lift + t.LenUnit;
    MapPicture pic;
    pic.width = width;
    pic.height = height;
    const std::vector<double> v(values.begin(), values.begin() + 9);
    DrawVelocityMap(pic, v, largest, smallest, width - 1400, 350, 200, height - 350, kMapMain, 0, false, ctx);
    StoreMapScaleSettings(app, settings);
    return pic;
}

}  // namespace corvanta
