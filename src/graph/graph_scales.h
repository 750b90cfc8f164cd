// The Graph Scales dialog's rules: the ten limit boxes with their ranges, the AutoScaling state and
// the velocity preview, the span checks of OK and where the limits go.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kScaleBoxes = 10;

struct ScaleBoxDef {
    const char* caption;
    double min, max;  // accepted range
};
const std::array<ScaleBoxDef, kScaleBoxes>& ScaleBoxDefs();

// What the dialog shows.
struct ScalesView {
    std::array<std::string, kScaleBoxes> text;
    std::array<bool, kScaleBoxes> enabled{};
    bool preview_visible = false;
    std::string preview;
    bool auto_on_enabled = false;   // "Turn AutoScaling ON (computer picks scales)"
    bool auto_off_enabled = false;  // "Turn AutoScaling OFF (use specs given above)"
};

// Opening: maxima raised to their minimum plus the span, the boxes filled, the preview shown.
ScalesView OpenGraphScales(AppState& app);
void ShowScalePreview(const AppState& app, ScalesView& view);
// A box left by the user: the text becomes its plain number (an empty box stays empty). Out of
// its range: the warning text (the caller puts the old text back).
std::optional<std::string> CheckScaleBox(int box, std::string& text);
// OK: the span checks; the first failing pair is reported and false returned (the dialog stays).
// Otherwise the velocity range and the zoom window are stored.
bool ApplyGraphScales(AppState& app, const ScalesView& view, Prompt& prompt);
// Every close: boxes 0..7 into ScaleLimits (an empty box stores 0).
void StoreScaleInputs(AppState& app, const ScalesView& view);

}  // namespace corvanta
