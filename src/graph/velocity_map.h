// Port velocity map: nine probe velocities of one port spread over its cross-section in nine colour bands, with a
// legend and a title block. The drawing goes into a picture in the units of the surface it is meant for (main window
// twips, the graph screen's 1000 x 700 map picture, or the printer page's 1000 x 700), y growing downward as on all
// three; ToDisplayList turns it into a chart display list that the chart painter plays on any QPainter.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graph/chart.h"

namespace corvanta {

// ---- scale and bands --------------------------------------------------------------------------------

// The scale settings the map reads and may change, kept for the whole run of the program.
struct VelScaleSettings {
    int full_view = 1;    // 1 automatic scale
    double user_max = 0;  // the user's scale from the Graph Scales dialog
    double user_min = 0;
    int scale_checked = 0;  // 1 once a user scale was refused; never cleared
};

struct VelScale {
    double top = 120;
    double bottom = 0;
    double factor = 8.0 / 120;  // bands per unit of velocity
};

// The scale of one map. An automatic scale raises vel_max to 80 when below (the caller sees it). A user top below 30,
// or below 100 before any refusal, is refused: the settings turn automatic.
VelScale PickVelScale(double& vel_max, VelScaleSettings& settings);

// Band 0..8 of a velocity: the band whose legend value is nearest, a half going up.
int VelBand(double v, const VelScale& scale);
// Colour number of a band: white, black, dark grey, dark blue, purple, magenta, dark red, red, yellow.
int BandColour(int band);
// Legend text of band i (1..8): the velocity at the band's middle, one decimal, no leading zero.
std::string LegendValue(const VelScale& scale, int i);
// "M/sec" or "Ft/sec".
std::string VelUnitCaption(bool metric);

// ---- title block ------------------------------------------------------------------------------------

// What the title block shows of the current test; spec values as stored (text).
struct MapTitleSource {
    std::string first_curve_name;                      // the intake side when it holds "Int" (case counts)
    std::string map_type;  // the chosen type's name: says the side when there is no curve (no readings)
    std::array<std::string, 24> head_spec;             // head specs 0..23
    std::string test_pressure_int, test_pressure_exh;  // test options 0 and 1
    double corr_pres_int = 0, corr_pres_exh = 0;
    std::string pres_unit, len_unit;
    std::string port_test_time, port_test_date;  // of the first port
};

// The eight texts of the title block, top to bottom; "\r" breaks a line.
std::array<std::string, 8> MapTitleTexts(const MapTitleSource& src);
// Valve count shown: the valve-count value plus 1 rounded, 2 whenever above 1.
std::string ValveCountText(const std::string& spec);

// ---- drawing ----------------------------------------------------------------------------------------

// A map surface's drawing, in the surface's units with y downward. Item coordinates: lines and polylines/polygons as
// points; boxes and filled rectangles by their top left corner (x1, y1) and size (x2, y2); texts by their top left
// corner, size in points, font 1 for bold.
struct MapPicture {
    double width = 1000;
    double height = 700;
    int back_color = 15;
    double shift_x = 0;  // added to every x drawn (the printer's maps stand 20 units right)
    std::vector<DrawItem> items;
};

enum class MapSurface { MainWindow, GraphScreen, Printer };

// Everything the drawing reads besides its ten arguments.
struct VelocityMapContext {
    VelScaleSettings* settings = nullptr;  // read and written; required
    std::string port_shape;                // head spec 5 (intake) or 15 (exhaust): above 0 rectangular
    bool metric = false;
    std::string lift_caption;  // main window: the grid row's lift and length unit
    MapTitleSource title;
    // Printed page header.
    std::string title_comment0, title_comment1, vel_comment;
    std::string test_title, category_word, test_category;
    std::string printed_time, printed_date;  // "hh:mm am/pm", "mm-dd-yy"
    // The printed page fits its texts to their places with the printer's own measure: the width in
    // points of a text at a size in points, bold or not (empty: estimated from the size), the height
    // of a printed line in sizes of its font, and the points on paper of one unit of the page.
    std::function<double(const std::string& text, double points, bool bold)> text_points;
    double line_height = 1.15;
    double points_per_unit = 0.75;
};

// Map modes.
inline constexpr int kMapMain = 1;     // main window: map, caption and legend
inline constexpr int kMapOne = 0;      // one map on the graph screen or printer page
inline constexpr int kMapLegend = -1;  // legend and title block (printer: frame and header too)

// Adds one map (or the legend and title block) to the picture. The surface is the main window for map mode 1, else the
// printer when to_printer, else the graph screen. The main window's call clears the picture and turns the scale
// automatic.
void DrawVelocityMap(MapPicture& pic, const std::vector<double>& map_values, double& vel_max, double vel_min,
                     double box_right, double box_top, double box_left, double box_bottom, int map_mode, int map_index,
                     bool to_printer, const VelocityMapContext& ctx);

// Plays a map picture as a chart display list for a target of that many pixels high (texts keep their point size at 96
// pixels per inch).
DisplayList ToDisplayList(const MapPicture& pic, double pixel_height);

// ---- layout of a page of maps -----------------------------------------------------------------------

struct MapBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double caption_x = 0, caption_y = 0;  // the map caption's top left corner
};

struct MapLayout {
    std::vector<MapBox> boxes;  // in drawing units: add origin_x for the page position
    double origin_x = 0;        // printer maps stand 20 units right of the page's frame
    double rightmost = 0;       // right edge of the rightmost map, unshifted
    double scale = 1;           // below 1 when more than 8 maps are shrunk to fit
    double title_x = 0;         // title block column
    double legend_x = 0;        // legend column
};

// Places count maps: up to 8 in two rows of four at fixed places (a ninth map would run on to the right and off the
// surface, so from 9 maps on they go in rows of four, shrunk to fit the rows).
MapLayout LayoutVelocityMap(int count, bool printing);

// One port's map of the port velocity output: its caption and the velocities of probes 1..9.
struct PortMapData {
    std::string caption;
    std::array<double, 9> values{};
};

// A whole map picture of the graph screen or a printer page: the captions and maps at their layout
// places, then the legend and the title block (on the printer also the frame and header). vel_max and
// vel_min are the largest and smallest velocity of the whole output. The picture is cleared first.
void DrawVelocityMapPage(MapPicture& pic, const std::vector<PortMapData>& maps, double& vel_max, double vel_min,
                         bool printing, const VelocityMapContext& ctx);

}  // namespace corvanta
