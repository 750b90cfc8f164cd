/*
 * Turns ten limit texts into numbers and back, and decides which of the boxes may be edited.
 * OpenGraphScales repairs the stored limits, fills the texts and calls ShowScalePreview.
 * CheckScaleBox tidies one text against its range, ApplyGraphScales tests the spans and sets the
 * zoom window, and StoreScaleInputs keeps the limits. The caption table, the pairs, the texts and
 * the value lists share one box order, a maximum at an even index and its minimum right after it,
 * so they must change together.
 */
#include "graph/graph_scales.h"

#include "model/text_conv.h"

namespace corvanta {

namespace {

struct SpanPair {
    int max_box, min_box;
    double span;
    const char* word;
};
// The order of the pairs must match tests[] in ApplyGraphScales, which picks them by the same
// index.
constexpr SpanPair kPairs[] = {
    {0, 1, 0.1, ".1 inch"}, {2, 3, 5, "5 CFM"}, {4, 5, 60, "60 deg"}, {6, 7, 0.1, ".1 "}, {8, 9, 30, "30 "},
};

// A maximum must lie at least the span above its minimum. Both are compared as the boxes show
// them (15 significant digits), so that .3 passes over .2 although 0.2 + 0.1 exceeds 0.3 in
// binary floating point.
bool BelowSpan(double max, double min, double span) { return Val(PlainNum(min + span)) > Val(PlainNum(max)); }

}  // namespace

const std::array<ScaleBoxDef, kScaleBoxes>& ScaleBoxDefs() {
    static const std::array<ScaleBoxDef, kScaleBoxes> defs{{
        {"Max Valve Lift or L/D", 0, 5},
        {"Min Valve Lift or L/D", 0, 5},
        {"Max Recorded (Y) Data", -100, 5000},
        {"Min Recorded (Y) Data", -100, 5000},
        {"Max Crank Deg", -1000, 1000},
        {"Min Crank Deg", -1000, 1000},
        {"Max Y Data", -5000, 5000},
        {"Min Y Data", -5000, 5000},
        {"Max Vel", 0, 1000},
        {"Min Vel", 0, 1000},
    }};
    return defs;
}

ScalesView OpenGraphScales(AppState& app) {
    ScaleLimits& s = app.config.Scales;
    if (BelowSpan(s.ScaleMaxX, s.ScaleMinX, 0.1)) s.ScaleMaxX = Val(PlainNum(s.ScaleMinX + 0.1));
    if (BelowSpan(s.ScaleMaxY, s.ScaleMinY, 5)) s.ScaleMaxY = Val(PlainNum(s.ScaleMinY + 5));
    if (BelowSpan(s.ScaleMaxCrank, s.ScaleMinCrank, 60)) s.ScaleMaxCrank = Val(PlainNum(s.ScaleMinCrank + 60));
    if (BelowSpan(s.VelScaleMax, s.VelScaleMin, 30)) s.VelScaleMax = Val(PlainNum(s.VelScaleMin + 30));
    ScalesView v;
    const double values[kScaleBoxes] = {s.ScaleMaxX,     s.ScaleMinX,     s.ScaleMaxY,    s.ScaleMinY,
                                        s.ScaleMaxCrank, s.ScaleMinCrank, s.ScaleMaxEngY, s.ScaleMinEngY,
                                        s.VelScaleMax,   s.VelScaleMin};
    for (int i = 0; i < kScaleBoxes; ++i) v.text[static_cast<size_t>(i)] = PlainNum(values[i]);
    ShowScalePreview(app, v);
    return v;
}

void ShowScalePreview(const AppState& app, ScalesView& v) {
    const GraphState& g = app.graphscreen;
    v.preview_visible = false;
    // While AutoScaling is on, the boxes are all locked and the sole choice is to turn it off.
    if (g.FullView != 0) {
        v.auto_on_enabled = false;
        v.auto_off_enabled = true;
        v.enabled.fill(false);
        return;
    }
    v.auto_off_enabled = false;
    v.auto_on_enabled = true;
    v.enabled.fill(false);
    if (g.VelMapGraph == 1) {
        v.enabled[8] = v.enabled[9] = true;
        const double max = Val(v.text[8]), min = Val(v.text[9]);
        std::string p = "Preview: 0.0";
        // The first three steps are eighths of the range: 100 to 300 gives 125.0, 150.0 and 175.0,
        // then "..." and 300.0.
        for (int i = 1; i <= 3; ++i) p += ", " + Trim(Format(min + i * (max - min) / 8, "####.0"));
        p += " ... " + Trim(Format(max, "####.0"));
        v.preview = p;
        v.preview_visible = true;
    } else if (app.config.CrankGraph == 1) {
        for (int i = 4; i <= 7; ++i) v.enabled[static_cast<size_t>(i)] = true;
    } else {
        for (int i = 0; i <= 3; ++i) v.enabled[static_cast<size_t>(i)] = true;
    }
}

std::optional<std::string> CheckScaleBox(int box, std::string& text) {
    if (text.empty() || box < 0 || box >= kScaleBoxes) return std::nullopt;
    const double v = Val(text);
    // Rewritten before the range check, so the warning quotes the plain number and the caller must
    // have kept the old text itself. The limits themselves are accepted.
    text = PlainNum(v);
    const ScaleBoxDef& d = ScaleBoxDefs()[static_cast<size_t>(box)];
    if (v > d.max || v < d.min)
        return std::string(d.caption) + " = " + text + ".  Value must be between " + Str(d.min) + " and " + Str(d.max) +
               " .";
    return std::nullopt;
}

bool ApplyGraphScales(AppState& app, const ScalesView& v, Prompt& prompt) {
    GraphState& g = app.graphscreen;
    const bool crank = app.config.CrankGraph == 1;
    // Lines up with kPairs by index. On a velocity map the last pair is tested in addition to the
    // pairs of the lift or crank kind.
    const bool tests[] = {!crank, !crank, crank, crank, g.VelMapGraph == 1};
    const auto& defs = ScaleBoxDefs();
    for (size_t k = 0; k < 5; ++k) {
        if (!tests[k]) continue;
        const SpanPair& p = kPairs[k];
        const std::string& max_text = v.text[static_cast<size_t>(p.max_box)];
        const std::string& min_text = v.text[static_cast<size_t>(p.min_box)];
        if (!BelowSpan(Val(max_text), Val(min_text), p.span)) continue;
        const std::string max_cap = defs[static_cast<size_t>(p.max_box)].caption;
        const std::string min_cap = defs[static_cast<size_t>(p.min_box)].caption;
        prompt.Message(max_cap + " = " + max_text + "\r" + min_cap + " = " + min_text + "\r\r" + max_cap +
                           " must be at least " + p.word + " greater than " + min_cap,
                       "", Buttons::OK, Icon::None);
        return false;
    }
    app.config.Scales.VelScaleMax = Val(v.text[8]);
    app.config.Scales.VelScaleMin = Val(v.text[9]);
    // The window holds limits the user typed, for graphs of this kind.
    g.ZoomCrank = crank ? 1 : 0;
    g.ZoomTyped = 1;
    if (crank) {
        g.ZoomX1 = Val(v.text[5]);
        g.ZoomX2 = Val(v.text[4]);
        // Y1 takes the upper limit and Y2 the lower, while X1 is the lower one. A mouse drag
        // stores its corners the same way, and ZoomWindowEnds reads both alike.
        g.ZoomY1 = Val(v.text[6]);
        g.ZoomY2 = Val(v.text[7]);
    } else {
        g.ZoomX1 = Val(v.text[1]);
        g.ZoomX2 = Val(v.text[0]);
        g.ZoomY1 = Val(v.text[2]);
        g.ZoomY2 = Val(v.text[3]);
    }
    return true;
}

void StoreScaleInputs(AppState& app, const ScalesView& v) {
    ScaleLimits& s = app.config.Scales;
    // Follows box indices 0 to 7. The velocity boxes 8 and 9 are stored by ApplyGraphScales
    // instead.
    double* targets[8] = {&s.ScaleMaxX,     &s.ScaleMinX,     &s.ScaleMaxY,    &s.ScaleMinY,
                          &s.ScaleMaxCrank, &s.ScaleMinCrank, &s.ScaleMaxEngY, &s.ScaleMinEngY};
    for (size_t i = 0; i < 8; ++i) *targets[i] = Val(v.text[i]);
}

}  // namespace corvanta
