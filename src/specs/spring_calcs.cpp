/*
 * Recomputes the dependent boxes of the head details form from those already filled in.
 * RecalcSpringSpecs derives spring values for the intake and exhaust columns and then marks coil
 * bind; CalcMinCrossSection settles the port shape and then turns sides into area or area into
 * sides. Both work through a DetailsWriter, which reads and writes the form's texts directly, so a
 * later step sees the rounded text an earlier one wrote. The writer also gathers the changed spec
 * numbers and the spring note flag for the caller.
 */
#include "specs/spring_calcs.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {
namespace {

class DetailsWriter {
public:
    explicit DetailsWriter(DetailsForm& form) : form_(form) {}

    double Read(int spec) const { return Val(form_.field[spec]); }
    bool Blank(int spec) const { return Trim(form_.field[spec]).empty(); }
    void Set(int spec, std::string text) {
        // An unchanged text is not reported. A box written twice is listed once, and stays listed
        // even if it ends with its first text, as when a marked load is derived anew and then
        // marked again.
        if (form_.field[spec] == text) return;
        form_.field[spec] = std::move(text);
        for (int s : result_.written)
            if (s == spec) return;
        result_.written.push_back(spec);
    }
    void Write(int spec, double value, const char* mask) { Set(spec, Format(value, mask)); }
    void Tip() { result_.spring_tip = true; }
    DerivationResult Result() && { return std::move(result_); }

private:
    DetailsForm& form_;
    DerivationResult result_;
};

void SpringFromHeights(DetailsWriter& w, int c, int changed) {
    const int seated = c + kSeatedLoad, installed = c + kInstalledHeight, free_height = c + kFreeHeight;
    const int rate = c + kSpringRate, lift = c + kMaxValveLift, load = c + kLoadAtMaxLift;
    // At most one of rate and seated load is derived per call, the rate first. Free height 2.2,
    // installed 1.8 and seated load 120 give 120 / .4 = 300. If the seated load was just emptied,
    // this test fails and the next branch refills it from the rate.
    if ((w.Blank(rate) || changed == free_height || changed == seated) && !w.Blank(free_height) &&
        !w.Blank(installed) && !w.Blank(seated)) {
        const double travel = w.Read(free_height) - w.Read(installed);
        const double k = travel == 0 ? 0 : w.Read(seated) / travel;
        w.Write(rate, k, "#####");
        if (k != 0) w.Tip();
    } else if ((w.Blank(seated) || changed == installed || changed == rate) && !w.Blank(rate) &&
               !w.Blank(free_height) && !w.Blank(installed)) {
        const double ps = (w.Read(free_height) - w.Read(installed)) * w.Read(rate);
        w.Write(seated, ps, "#####");
        if (ps != 0) w.Tip();
    }
    // Reads the rate as rounded above: seated load 100 over .35 travel shows 286, so a lift of .6
    // gives 271.6, shown as 272.
    if (!w.Blank(lift) && !w.Blank(rate) && !w.Blank(seated)) {
        const double pl = w.Read(seated) + w.Read(rate) * w.Read(lift);
        w.Write(load, pl, "#####");
        if (pl != 0) w.Tip();
    }
}

void SpringFromLift(DetailsWriter& w, int c, int changed) {
    const int seated = c + kSeatedLoad, rate = c + kSpringRate, lift = c + kMaxValveLift;
    const int load = c + kLoadAtMaxLift;
    // changed includes the column offset, so a new intake lift (15) does not stop the exhaust
    // column from deriving its own lift (45) from its load.
    if (changed != lift && !w.Blank(load) && !w.Blank(seated) && !w.Blank(rate)) {
        const double pl = w.Read(load);
        const double k = w.Read(rate);
        // Keeps the coil-bind mark 999999 from being read as a real load and turned into a huge
        // lift; the lift then stays as it is.
        if (pl < 999998) {
            double l = 0;
            if (k != 0) {
                w.Tip();
                l = (pl - w.Read(seated)) / k;
            }
            w.Write(lift, l, "####.000");
        }
    }
    // Also runs after the lift was derived above: load 275, seated load 120 and rate 300 give lift
    // .517, which leads back to 275.1, shown as 275. A lift the user just emptied counts as 0,
    // making the load equal the seated load.
    if ((changed == lift || !w.Blank(lift)) && !w.Blank(seated) && !w.Blank(rate)) {
        const double pl = w.Read(seated) + w.Read(rate) * w.Read(lift);
        w.Write(load, pl, "#####");
        if (pl != 0) w.Tip();
    }
}

void MarkCoilBind(DetailsWriter& w, int c) {
    const int installed = c + kInstalledHeight, bind = c + kCoilBindHeight, lift = c + kMaxValveLift;
    if (w.Blank(installed) || w.Blank(bind) || w.Blank(lift)) return;
    // Installed 1.8 less bind 1.2 leaves .6 of travel: a lift of .65 is marked, one of .55 is not.
    if (w.Read(lift) > w.Read(installed) - w.Read(bind)) w.Set(c + kLoadAtMaxLift, kCoilBindMark);
}

// The oval's area for short side s and long-to-short ratio q: a rectangle with round ends.
double OvalArea(double s, double q) { return s * (q * s - s) + 0.7854 * s * s; }

}  // namespace

DerivationResult RecalcSpringSpecs(DetailsForm& form, SpringChange mode, int changed, bool enabled) {
    DetailsWriter w(form);
    if (!enabled) return std::move(w).Result();
    for (int c : {0, kExhaustSpringColumn}) {
        if (mode == SpringChange::Spring) SpringFromHeights(w, c, changed);
        else if (mode == SpringChange::Lift) SpringFromLift(w, c, changed);
    }
    // Has to follow the derivations, which would otherwise overwrite the mark with a computed
    // load. In CoilBindOnly mode this is the only step that runs.
    for (int c : {0, kExhaustSpringColumn}) MarkCoilBind(w, c);
    return std::move(w).Result();
}

double OvalShortSide(double area, double q) {
    if (!(area > 0) || !(q >= 1) || !std::isfinite(area) || !std::isfinite(q)) return 0;
    constexpr double kStep = 0.002;
    // The area grows with the side, so the exact root brackets the answer between two grid points;
    // of those the one whose area is nearer wins, the lower one on a tie. Any area and any ratio
    // find their root this way, where a walk up from the start could begin above it or run out.
    const double start = std::sqrt(area / 3.1416);
    const double root = std::sqrt(area / (q - 1 + 0.7854));
    // For area 2 and ratio 1.5 the start is .7979 and the root 1.2474, so k is 224 and the
    // candidates are 1.2459 and 1.2479; the second is nearer in area. Above a ratio of about 3.36
    // the root lies below the start and k is negative, which floor handles.
    const double k = std::floor((root - start) / kStep);
    const double low = start + k * kStep;
    const double high = start + (k + 1) * kStep;
    // A grid point at or below zero cannot be a side, so a very small root takes the upper point.
    if (!(low > 0)) return high;
    return std::fabs(area - OvalArea(low, q)) <= std::fabs(area - OvalArea(high, q)) ? low : high;
}

DerivationResult CalcMinCrossSection(DetailsForm& form, bool area_from_sides) {
    DetailsWriter w(form);
    const char* length_mask = form.metric ? "###.0" : "###.000";
    const char* area_mask = form.metric ? "###.0" : "###.00";
    // Metric sides multiply to 100 times the area unit: 40 by 30 is 1200, shown as 12.0.
    const double f = form.metric ? 100 : 1;
    const double h = w.Read(kCrossHeight);
    const double wd = w.Read(kCrossWidth);
    const double area = f * w.Read(kCrossArea);

    // The ratio, limited to .3 to 4, only picks the shape and divides an area into sides; areas
    // computed from sides use the sides as entered. Without a width it is 1.5, so a rectangular
    // area of 6 becomes height 3 and width 2.
    double r = wd > 0 ? h / wd : 1.5;
    if (r < 0.3) r = 0.3;
    else if (r > 4) r = 4;
    const double s = h < wd ? h : wd;
    const double l = h < wd ? wd : h;
    const double oval_area = s * (l - s) + 0.7854 * s * s;

    enum class Shape { Round, Oval, Rect } shape;
    if (form.rectangular_port) {
        // Height 2 and width 1.99 differ by about .5 percent and count as round; 2 and 1.9 make an
        // oval.
        shape = Shape::Rect;
    } else if (h != 0 && wd != 0 && std::fabs(1 - r) < 0.01) {
        shape = Shape::Round;
    } else if (h == 0 && wd == 0) {
        shape = Shape::Round;
        r = 1;
    } else {
        shape = Shape::Oval;
    }
    form.cross_section_caption = std::string("Minimum Intake Cross Section (") +
                                 (shape == Shape::Rect ? "rect.)" : shape == Shape::Round ? "round)" : "oval)");

    if (area_from_sides) {
        switch (shape) {
        case Shape::Round: {
            // A round port has one diameter, so the height's text replaces a slightly different
            // width before the area is taken.
            w.Set(kCrossWidth, form.field[kCrossHeight]);
            const double d = w.Read(kCrossWidth);
            w.Write(kCrossArea, d * d * 0.7854 / f, area_mask);
            break;
        }
        case Shape::Oval: w.Write(kCrossArea, oval_area / f, area_mask); break;
        case Shape::Rect: w.Write(kCrossArea, h * wd / f, area_mask); break;
        }
        return std::move(w).Result();
    }

    // A negative area has no sides: the boxes keep what they hold.
    if (area < 0) return std::move(w).Result();
    switch (shape) {
    case Shape::Round:
        w.Write(kCrossHeight, 2 * std::sqrt(area / 3.1416), length_mask);
        w.Set(kCrossWidth, form.field[kCrossHeight]);
        break;
    case Shape::Rect: {
        const double width = std::sqrt(area / r);
        w.Write(kCrossHeight, width * r, length_mask);
        w.Write(kCrossWidth, width, length_mask);
        break;
    }
    case Shape::Oval: {
        // OvalShortSide needs a ratio of at least 1, so a port wider than tall is inverted: r = .5
        // gives q = 2, and the height then receives the short side.
        const double q = r >= 1 ? r : 1 / r;
        const double short_side = OvalShortSide(area, q);
        const double long_side = q * short_side;
        w.Write(kCrossHeight, r > 1 ? long_side : short_side, length_mask);
        w.Write(kCrossWidth, r > 1 ? short_side : long_side, length_mask);
        break;
    }
    }
    return std::move(w).Result();
}

}  // namespace corvanta
