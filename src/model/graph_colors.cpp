/*
 * Gives each graph line a default palette colour for its back colour and measures how far two
 * palette colours stand apart. The candidate number climbs with the line, jumping certain numbers
 * on the way, and is folded into 0 to 15 only when stored or looked up.
 */
#include "model/graph_colors.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

int ColorSchemeOf(int back_color) {
    if (back_color == 0) return 1;
    if (back_color == 7) return 3;
    return 2;
}

int CurveColorIndex(int back_color, int line) {
    int c = line + 8;
    if (back_color == 0) {
        for (int limit : {15, 23, 31, 39, 47, 55})
            if (c > limit) c += 1;
    } else {
        const int steps[][2] = {{14, 2}, {22, 1}, {30, 2}, {38, 1}, {46, 2}, {54, 1}, {62, 2}};
        for (const auto& s : steps)
            if (c > s[0]) c += s[1];
    }
    return c;
}

double ColourContrast(int colour, int ground) {
    // The red, green and blue of colours 0 to 15.
    static constexpr int kRgb[16][3] = {{0, 0, 0},     {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
                                        {128, 0, 0},   {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
                                        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                        {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255}};
    auto luminance = [](int c) {
        const int* rgb = kRgb[FoldColour(c)];
        double l = 0;
        const double weight[3] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 3; ++k) {
            const double v = rgb[k] / 255.0;
            l += weight[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    const double a = luminance(colour), b = luminance(ground);
    // The 0.05 keeps black from dividing by zero; the order of the two colours does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int FoldColour(int colour) {
    // A list with no choice stores -1; any number names one of the 16 colours.
    int c = colour % 16;
    if (c < 0) c += 16;
    return c;
}

void DefaultGraphColors(Preferences& prefs) {
    // Pairs of back colour and scheme row, which must agree with ColorSchemeOf.
    const int passes[][2] = {{0, 1}, {7, 3}, {15, 2}};
    for (const auto& p : passes)
        for (int line = 1; line <= 50; ++line)
            prefs.GraphColor[static_cast<size_t>(p[1])][static_cast<size_t>(line)] =
                FoldColour(CurveColorIndex(p[0], line));
}

}  // namespace corvanta
