// The port velocity map's view of the program state: its scale settings (kept in the graph
// screen's state and the configuration) and what its captions, title block and printed header show.
#pragma once

#include <array>

#include "graph/velocity_map.h"
#include "model/app_state.h"
#include "model/text_conv.h"

namespace corvanta {

VelScaleSettings MapScaleSettings(const AppState& app);
void StoreMapScaleSettings(AppState& app, const VelScaleSettings& s);

// The context of a map of the current test. settings must outlive the context's use.
VelocityMapContext MapContextFor(const AppState& app, const DateTime& now, VelScaleSettings* settings);

// The main window's map of grid row row (probe values 0..8 in values): a picture of the panel,
// width x height twips, with the map box of the Graph button. Turns the map's scale automatic.
MapPicture DrawMainWindowMap(AppState& app, int row, const std::array<double, 17>& values, double largest,
                             double smallest, double width, double height, const DateTime& now);

}  // namespace corvanta
