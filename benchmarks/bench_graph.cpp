// The graph screen: building a graph of three tests of eight curves and thirty points (target:
// under 5 ms), and painting it into a 1280 x 1024 picture (target: under 16 ms, one frame).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "graph/graph_window.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "model/text_conv.h"
#include "platform/chart_painter.h"

namespace {

using namespace corvanta;

class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Four cylinders of thirty points on bench type 3 (range 1 = 300 CFM) at 28": eight flow curves.
void FillFourCylinders(TestTables& t, const Preferences& prefs, double scale) {
    // Has to come first, so that the specs set below are not lost to the table set-up.
    InitSpecMenuTables(t);
    t.Spec(kSecBench, 0) = "3";
    t.Spec(kSecBench, 11) = "300";
    t.Spec(kSecBench, 18) = "300";
    const char* head[][2] = {{"0", "1"}, {"1", "1.900"}, {"2", ".300"}, {"7", "1.200"}, {"10", "1"},
                             {"11", "1.550"}, {"12", ".300"}, {"17", "1.000"}, {"20", "3"}};
    // Each pair is an item number of the head section and its text; the number is kept as text and
    // converted here.
    for (const auto& h : head) t.Spec(kSecHead, std::stoi(h[0])) = h[1];
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    t.NumPoints = 30;
    t.PortCnt = 8;
    SetDataColumns(t, prefs);
    for (int port = 0; port < 8; ++port) {
        for (int p = 1; p <= 30; ++p) {
            auto& row = t.TestData[port][p - 1];
            row[0] = Format(0.02 * p, "##.000");
            row[1] = "1";
            // Flow rises by 4 a point and 1 a port, so no two curves of a test coincide. At scale
            // 1 it runs from 14 to 137, and at 1.2 it peaks at 164.4, within the 300 of the range.
            row[7] = Format(scale * (10 + 4 * p + port), "##0.0");
        }
    }
}

// Holds a loaded graph window and the three tests it draws, scaled 1.0, 1.1 and 1.2. The window is
// declared after the state and prompt it is built with, so it is destroyed before them.
struct GraphBench {
    std::filesystem::path home;
    AppState app;
    SilentPrompt prompt;
    std::unique_ptr<GraphWindow> window;
    TestTables tests[3];

    GraphBench() {
        home = std::filesystem::temp_directory_path() / ("corvanta_bench_graph_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.paths.install = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
        app.prefs.DataPath = home.string();
        InitSpecMenuTables(app.test);
        for (int i = 0; i < 3; ++i) FillFourCylinders(tests[i], app.prefs, 1 + 0.1 * i);
        app.test = tests[0];
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the window loads.
        std::ofstream(home / kCurrentWorkFile, std::ios::binary) << BuildTestFile(app.test, app.corr, app.files);
        app.TestLoaded = 1;
        app.prefs.HistSize = 25;
        app.config.MultiTestGraph = 1;
        for (int i = 0; i < 3; ++i) {
            app.history.HistPorts[i] = "8";
            app.history.HistPoints[i] = "30";
            app.history.HistTitle[i] = "Test " + std::to_string(i);
            // These paths name no real files; their last character is the index the load hook
            // below turns back into a test, so it must stay a single digit.
            app.history.HistFile[i] = "/bench/t" + std::to_string(i);
            app.history.HistGraph[i] = 1;
        }
        app.output.OutSpecName = "Corr CFM  Int & Exh";
        app.output.OutSpecLine = "Corr CFM  Int & Exh                      0100CFM     ";
        app.graph.GraphPresInt = "28";
        app.graph.GraphPresExh = "28";
        GraphHooks hooks;
        // Serves the tests from memory, so building is measured without disk reads or parsing,
        // though each load still copies the tables. The current-work path maps to test 0, and
        // /bench/t2 to test 2. The hook keeps the this pointer, so the struct must stay where it
        // was built.
        hooks.LoadTest = [this](const std::string& path, TestTables& into) {
            const int i = path == CurrentWorkPath(app) ? 0 : path.back() - '0';
            into = tests[i];
            return true;
        };
        window = std::make_unique<GraphWindow>(app, prompt, hooks);
        window->Load();
    }
    ~GraphBench() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

void BM_BuildGraph3Tests(benchmark::State& state) {
    GraphBench b;
    for (auto _ : state) {
        b.window->BuildGraph();
        benchmark::DoNotOptimize(b.window->plot.NumSets());
    }
    // Three tests of eight ports each give 24 lines; fewer would mean that a test was left out and
    // the time is not comparable.
    if (b.app.graphscreen.NumGrLines != 24) state.SkipWithError("the graph has not 24 lines");
}
BENCHMARK(BM_BuildGraph3Tests)->Unit(benchmark::kMillisecond);

void BM_PaintGraph1280x1024(benchmark::State& state) {
    GraphBench b;
    // Text measures and pixel heights are set before the resize and the build, so the layout is
    // made with the sizes used for painting. All of this stays outside the timed loop.
    b.window->plot.SetMeasure(ChartTextMeasure());
    b.window->legend.SetMeasure(ChartTextMeasure());
    // Integer arithmetic gives the legend 307 pixels and leaves 973 for the plot.
    const int w = 1280, h = 1024, legend_w = h * 30 / 100;
    b.window->plot.SetPixelHeight(h);
    b.window->legend.SetPixelHeight(h);
    // The first two values are widths in thousandths of the height, about 950 for the plot and 300
    // for the legend. The last two are the height and then the width at 15 units a pixel, 15360
    // and 19200.
    b.window->Resized(1000.0 * (w - legend_w) / h, 1000.0 * legend_w / h, h * 15, w * 15);
    b.window->BuildGraph();
    QImage image(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        // Made anew for each frame, so starting and ending the painter is part of the measured
        // time. The image is reused and each frame paints over the last.
        QPainter p(&image);
        PaintDisplayList(p, b.window->plot.List(), QRectF(0, 0, w - legend_w, h));
        // The legend's rectangle starts where the plot's ends, so the two fill the picture without
        // overlapping.
        PaintDisplayList(p, b.window->legend.List(), QRectF(w - legend_w, 0, legend_w, h));
    }
}
BENCHMARK(BM_PaintGraph1280x1024)->Unit(benchmark::kMillisecond);

}  // namespace
