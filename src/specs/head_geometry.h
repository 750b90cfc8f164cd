// The port geometry of the head screen: a port's volume, its cross-section (a diameter, or a
// width and a height) and its length are kept consistent whichever of them the user changes.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace corvanta {

// Position of a field within one side of the head screen (intake specs 0..9, exhaust 10..19).
enum PortPosition : int {
    kPortShapePos = 5,   // Port Shape list
    kPortVolumePos = 6,  // Port Volume, cc
    kPortSizePos = 7,    // Avg Port Diameter (round) or Avg Port Width (rectangular)
    kPortHeightPos = 8,  // Avg Port Height (rectangular only)
    kPortLengthPos = 9,  // Port Length
};

// The Port Shape list entry that means a rectangular port; every other choice is round.
inline constexpr int kRectangularPort = 1;
inline bool IsRectangularPort(int shape_index) { return shape_index == kRectangularPort; }

// The texts of the four size fields of one side, as the screen shows them.
struct PortFields {
    std::string volume;
    std::string size;    // diameter or width
    std::string height;
    std::string length;
};

struct PortGeometryResult {
    PortFields fields;     // the four texts afterwards
    bool changed = false;  // a field was recalculated
    // The words of the port-length note (tip 9) when a new port length changed the volume
    // ("Volume", "Diameter") or the size ("Diameter", "Volume").
    std::optional<std::array<std::string, 2>> length_tip_words;
};

// Recalculates one side after the field at position (5 shape, 6 volume, 7 size, 8 height,
// 9 length) changed. Lengths are in inches, or millimetres in metric units; volumes in cc.
// port_length_pref is PrefValues(1): 0 = a new length changes the volume, else the size.
//  - size or height changed without a length: the length from volume and cross-section;
//  - size or height changed, or the length with preference 0: the volume;
//  - shape or volume changed, or the length with another preference: the size (a rectangular
//    port keeps its height-to-width ratio, limited to 0.3 .. 4, 1.5 without a width).
// A recalculation that has nothing to compute from (a volume, length or cross-section that is
// not above 0) leaves every field as the user typed it.
PortGeometryResult UpdatePortGeometry(const PortFields& in, int position, bool rectangular, bool metric,
                                      int port_length_pref);

// The caption of the size field: "Avg Port Width, " or "Avg Port Diameter, " and "mm" or "in".
std::string PortSizeCaption(bool rectangular, bool metric);

}  // namespace corvanta
