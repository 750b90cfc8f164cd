// Painting a velocity map: filled rectangles painted in runs give the very pixels of painting them
// one by one, at several picture sizes.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>

#include "graph/velocity_map.h"
#include "platform/chart_painter.h"

namespace corvanta {
namespace {

// Renders the picture at height h into a fresh image; the two calls in the test differ only in
// runs, so a pixel that differs comes from the way the fills are painted.
QImage Paint(const MapPicture& pic, int w, int h, FillRuns runs) {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so without this fill the pixels left unpainted
    // could differ between two images.
    image.fill(Qt::black);
    QPainter p(&image);
    // Width that keeps the picture's proportions at height h; the target below is capped at the
    // image's width.
    const double target_w = h * pic.width / pic.height;
    PaintDisplayList(p, ToDisplayList(pic, h), QRectF(0, 0, std::min<double>(w, target_w), h), runs);
    return image;
}

// Walks a's size, so b must be at least as large.
int DifferentPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Counts the black background too wherever it shows through.
size_t Colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
    return seen.size();
}

TEST(MapPainting, RunsPaintTheSamePixelsAsPieces) {
    VelScaleSettings settings;
    struct Case {
        const char* port_shape;
        int maps;
        int w, h;
    };
    const Case cases[] = {
        {"1", 1, 333, 257}, {"1", 1, 640, 480}, {"1", 8, 1280, 1024}, {"1", 5, 517, 389}, {"0", 2, 401, 301},
    };
    for (const Case& c : cases) {
        VelocityMapContext ctx;
        ctx.settings = &settings;
        ctx.port_shape = c.port_shape;
        std::vector<PortMapData> maps(static_cast<size_t>(c.maps));
        for (size_t m = 0; m < maps.size(); ++m) {
            maps[m].caption = "Port " + std::to_string(m + 1);
            // The first map runs from 20 to 140 and each next one lies 7 higher, so the eighth
            // reaches 189, above the 160 passed as vmax.
            for (size_t k = 0; k < 9; ++k)
                maps[m].values[k] = 20.0 + 15.0 * static_cast<double>(k) + 7.0 * static_cast<double>(m);
        }
        MapPicture pic;
        double vmax = 160, vmin = 0;
        DrawVelocityMapPage(pic, maps, vmax, vmin, false, ctx);
        const QImage merged = Paint(pic, c.w, c.h, FillRuns::Merge);
        const QImage pieces = Paint(pic, c.w, c.h, FillRuns::OneByOne);
        const std::string what = std::string("shape ") + c.port_shape + ", " + std::to_string(c.maps) + " maps at " +
                                 std::to_string(c.w) + "x" + std::to_string(c.h);
        // Two blank images would also match, so this makes sure there is something to compare.
        EXPECT_GE(Colours(pieces), 6u) << what << ": the maps' bands are painted";
        EXPECT_EQ(0, DifferentPixels(merged, pieces)) << what;
    }
}

}  // namespace
}  // namespace corvanta
