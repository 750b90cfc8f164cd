/*
 * Builds a QColor from the red, green and blue of ColourRgb.
 */
#include "platform/colour_table.h"

#include "graph/chart.h"

namespace corvanta {

QColor QBColor(int index) {
    const Rgb c = ColourRgb(index);
    return QColor(c.r, c.g, c.b);
}

}  // namespace corvanta
