// The side panel's port layout: the port outline (round or rectangular after the head specs) with
// the nine numbered velocity-probe points, the velocity map of a grid row handed to the map
// drawing, the panel's button, and the port picture of picture mode.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "mainwin/main_screen.h"
#include "model/main_state.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kNoVelocityDataText = "No Port Velocity data in this row to graph.";
inline constexpr const char* kPictureFilter = "JPG Files (*.jpg)|*.jpg";
inline constexpr const char* kPictureDialogTitle = "Open a Picture File";
inline constexpr int kProbeLabels = 16;  // Label6(0..15); Label6(16) is the panel title
inline constexpr double kProbeLabelWidth = 195;
inline constexpr double kProbeLabelHeight = 285;

// The round port outline: a circle centred at (0.39 W, 0.5 H), radius 0.35 H.
struct RoundPort {
    double height = 0;  // the panel's height and width (twips)
    double width = 0;
    bool drawn = false;  // false in picture mode
    double cx = 0;
    double cy = 0;
    double radius = 0;
};
RoundPort DrawRoundPort(int PictureMode, double H, double W);

struct ProbePoint {
    double left = 0;
    double top = 0;
};

// The layout of the panel for the shown side.
struct ProbeLayout {
    bool picture_mode = false;   // the panel is cleared; no outline, no points
    bool rectangular = false;    // Shape1 shown at shape; else the round outline in circle
    TwipsRect shape;
    RoundPort circle;
    std::array<ProbePoint, 9> points;  // Label6(0..8), black, shown; Label6(9..15) hidden
};

// DrawProbePoints: lays the outline and the nine points out for a panel H high and W wide (twips)
// and the port shape of side IntExh (head spec 5 or 15 above 0: rectangular). Sets VelMapShown 0.
ProbeLayout DrawProbePoints(const TestTables& t, MainWinState& mw, double H, double W);

// The velocity map of grid row row, for the panel H high and W wide.
struct VelocityMapRequest {
    bool drawn = false;       // false: no velocity above 0 (the message was shown)
    std::array<double, 17> values{};  // VelMapValues, indexes 0..8 filled
    double largest = 0;
    double smallest = 0;
    double right = 0;         // the drawing area, twips of the panel
    double top = 0;
    double left = 0;
    double bottom = 0;
};
// Reads the nine probe cells of the row (grid columns 22..30): pitot tube pressures (test option
// 19 above 1) become velocities; the largest and smallest start at 0. No velocity above 0 shows
// "No Port Velocity data in this row to graph." and changes nothing. Writes VelMapValues.
VelocityMapRequest PortVelocityMap(AppState& app, const MainWinState& mw, int row, double H, double W, Prompt& prompt);

// What the panel's button Command3 does now.
enum class PanelCommand { BrowsePicture, ShowLayout, ShowMap };
PanelCommand Command3Action(const TestTables& t, const MainWinState& mw);

// The folder the picture dialog starts in: PicDataFolder, first set to the program home followed
// by "KZRPicData" when it is empty.
std::string PictureStartFolder(AppState& app);

// A picture chosen for grid row row: its full path goes into grid column 22 and data column 21 of
// the shown port, PicDataFolder becomes its folder, and the test is marked changed.
void StorePicturePath(AppState& app, MainWinState& mw, int row, const std::string& path);

// A picture path as a test file or the grid holds it, checked before it is loaded: only a local
// file (no address of another machine or of the web) that exists, can be read, is not larger than
// 64 MB and begins like a JPEG, PNG, BMP or GIF image. nullopt: show no picture.
std::optional<std::filesystem::path> UsablePictureFile(std::string_view stored);

// The side panel's mouse-over help.
std::string SidePanelHelp(const MainWinState& mw);

}  // namespace corvanta
