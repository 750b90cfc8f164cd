/*
 * Treats a port as a straight tube, volume = area x length x a unit factor, and solves for one of
 * the three from the other two. The position of the changed field picks the case, and the result
 * is formatted into a copy of the input texts. The cases are tested in order and each one returns,
 * so a call recalculates at most one quantity, with width and height counting as one.
 */
#include "specs/head_geometry.h"

#include <algorithm>
#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

// Cubic length units to cc.
constexpr double kCcPerCubicInch = 16.39;
constexpr double kCcPerCubicMm = 0.001;

}  // namespace

PortGeometryResult UpdatePortGeometry(const PortFields& in, int position, bool rectangular, bool metric,
                                      int port_length_pref) {
    PortGeometryResult r;
    r.fields = in;
    const double cc = metric ? kCcPerCubicMm : kCcPerCubicInch;
    const char* size_fmt = metric ? "###.0" : "###.000";
    const char* volume_fmt = "####0";

    const double V = Val(in.volume);
    const double D = Val(in.size);  // the width of a rectangular port
    const double H = Val(in.height);
    const double L = Val(in.length);
    const bool size_changed = position == kPortSizePos || position == kPortHeightPos;
    const bool length_changed = position == kPortLengthPos;

    // Length from volume and cross-section.
    if (size_changed && L == 0) {
        const double A = rectangular ? D * H : 3.1416 * (D / 2) * (D / 2);
        if (A > 0 && V > 0) {
            r.fields.length = Format((V / cc) / A, size_fmt);
            r.changed = true;
        }
        return r;
    }

    // Volume from length and cross-section.
    if (size_changed || (length_changed && port_length_pref == 0)) {
        const double A = rectangular ? D * H : 0.7854 * D * D;
        const double volume = L * A * cc;
        if (!(volume > 0)) return r;
        r.fields.volume = Format(volume, volume_fmt);
        r.changed = true;
        // Compared as shown, in whole cc: a computed 160.3 against a typed "160" raises no note.
        if (length_changed && Val(r.fields.volume) != Val(in.volume))
            r.length_tip_words = std::array<std::string, 2>{"Volume", "Diameter"};
        return r;
    }

    // Cross-section from volume and length.
    if (position != kPortShapePos && position != kPortVolumePos && !length_changed) return r;
    if (!(L > 0) || !(V > 0)) return r;
    const double area = (V / L) / cc;
    if (rectangular) {
        // The old ratio H / D keeps the port's proportions. A height of 0 beside a width gives 0,
        // which the clamp lifts to 0.3, so the division by ratio below stays valid. Without a
        // width, an area of 6 gives width 2 and height 3.
        double ratio = D > 0 ? H / D : 1.5;
        ratio = std::clamp(ratio, 0.3, 4.0);
        const double width = std::sqrt(area / ratio);
        r.fields.size = Format(width, size_fmt);
        r.fields.height = Format(width * ratio, size_fmt);
    } else {
        // 160 cc over 5 inches: 160 / 0.7854 / 5 / 16.39 = 2.486, whose root gives a diameter of
        // 1.577.
        r.fields.size = Format(std::sqrt(V / 0.7854 / L / cc), size_fmt);
    }
    r.changed = true;
    if (length_changed && Val(r.fields.size) != Val(in.size))
        r.length_tip_words = std::array<std::string, 2>{"Diameter", "Volume"};
    return r;
}

std::string PortSizeCaption(bool rectangular, bool metric) {
    return std::string(rectangular ? "Avg Port Width, " : "Avg Port Diameter, ") + (metric ? "mm" : "in");
}

}  // namespace corvanta
