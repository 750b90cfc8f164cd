// The port velocity map: drawing a page of 8 rectangular-port maps (11,200 pieces each) and painting
// it into a 1280 x 1024 picture (target: under 50 ms for both).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "graph/velocity_map.h"
#include "platform/chart_painter.h"

namespace {

using namespace corvanta;

void BM_VelocityMapPage8Rectangular1280x1024(benchmark::State& state) {
    VelScaleSettings settings;
    VelocityMapContext ctx;
    ctx.settings = &settings;
    ctx.port_shape = "1";
    std::vector<PortMapData> maps(8);
    for (size_t m = 0; m < maps.size(); ++m) {
        maps[m].caption = "Port " + std::to_string(m + 1);
        // The values differ by place and by map: 20 for the first place of the first map, 140 for
        // its last, and 161 for the last place of the eighth.
        for (size_t k = 0; k < 9; ++k)
            maps[m].values[k] = 20.0 + 15.0 * static_cast<double>(k) + 3.0 * static_cast<double>(m);
    }
    const int w = 1280, h = 1024;
    QImage image(w, h, QImage::Format_RGB32);
    MapPicture pic;
    size_t items = 0;
    for (auto _ : state) {
        // Set afresh in each pass, so the scale limits start the same whatever the drawing did to
        // them.
        double vmax = 160, vmin = 0;
        DrawVelocityMapPage(pic, maps, vmax, vmin, false, ctx);
        // Keeps the picture's proportions at full height, but no wider than the image: a 4 by 3
        // picture would need 1365 and gets 1280.
        const double target_w = h * pic.width / pic.height;
        // Created inside the loop so that it ends with the pass; an image can have only one active
        // painter at a time.
        QPainter p(&image);
        PaintDisplayList(p, ToDisplayList(pic, h), QRectF(0, 0, std::min<double>(w, target_w), h));
        items = pic.items.size();
    }
    if (items < 8 * 11200) state.SkipWithError("the page has not all its map pieces");
}
BENCHMARK(BM_VelocityMapPage8Rectangular1280x1024)->Unit(benchmark::kMillisecond);

}  // namespace
