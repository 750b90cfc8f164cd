// The derived values of the head details screen: the valve spring's seated load, rate, maximum
// valve lift and load at maximum lift kept consistent (with the coil-bind mark), and the minimum
// intake port cross-section's area from its height and width or back, by the port shape.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace corvanta {

// Spring boxes of one column, relative to the column's start (0 intake, 30 exhaust).
enum SpringBox : int {
    kSeatedLoad = 9,
    kInstalledHeight = 10,
    kCoilBindHeight = 11,
    kFreeHeight = 12,
    kSpringRate = 13,
    kMaxValveLift = 15,
    kLoadAtMaxLift = 16,
};
inline constexpr int kExhaustSpringColumn = 30;

// Cross-section boxes.
inline constexpr int kCrossHeight = 61;
inline constexpr int kCrossWidth = 62;
inline constexpr int kCrossArea = 63;  // square inches, or square centimetres in metric units

inline constexpr int kDetailsFieldCount = 64;

// The load text that marks a spring reaching coil bind before the valve reaches its maximum lift.
inline constexpr const char* kCoilBindMark = "999999";

// The screen's values the derivations read and write.
struct DetailsForm {
    std::array<std::string, kDetailsFieldCount> field;  // entry texts by spec number
    bool metric = false;
    // The head's port shape is anything but round or oval (its stored list index is not 0; the
    // blank choice counts as rectangular).
    bool rectangular_port = false;
    std::string cross_section_caption;  // the caption of the frame around boxes 61..63
};

struct DerivationResult {
    std::vector<int> written;  // spec numbers whose text changed
    // A spring value was derived: the screen shows its note on the spring derivation (once).
    bool spring_tip = false;
};

enum class SpringChange {
    Spring,   // seated load, installed, coil bind or free height, or rate changed; or activation
    Lift,     // maximum valve lift or load at maximum lift changed
    CoilBindOnly,
};

// Spring values of both columns after a change of box changed (0 at activation). A change on one
// side also completes the other side's blank values. enabled is false when the user switched the
// spring recalculation off: then nothing changes.
DerivationResult RecalcSpringSpecs(DetailsForm& form, SpringChange mode, int changed, bool enabled);

// Cross-section after a change of the height or width (area_from_sides true) or of the area and at
// activation (false). Also sets the frame caption to the shape.
DerivationResult CalcMinCrossSection(DetailsForm& form, bool area_from_sides);

// The shorter side of an oval port (a rectangle with round ends) of area a whose long side is
// q times the short one (q >= 1), on the grid of .002 steps from the round port's radius-based
// start that the cross-section has always been searched on. Found for any area; 0 only for an
// area of 0.
double OvalShortSide(double area, double q);

}  // namespace corvanta
