/*
 * Works out what the main window's side panel shows: nine probe points inside a port outline, a
 * velocity map, or a port picture. The functions compute positions and results and leave the
 * drawing to their caller. VelMapShown links them: DrawProbePoints clears it, and Command3Action
 * and SidePanelHelp read it to choose the button's action and the help text. For pictures,
 * StorePicturePath records a chosen path in the grid, the test data and the configuration, while
 * UsablePictureFile checks a stored path before it is loaded.
 */
#include "mainwin/probe_points.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "calc/port_geometry.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// Grid columns sit one to the right of the data columns, so grid column 22 and data column 21 hold
// the same value.
constexpr int kFirstProbeCol = 22;
constexpr int kProbeDataCol = 21;
constexpr std::uintmax_t kMaxPictureBytes = 64ull * 1024 * 1024;

bool StartsWith(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

// The first bytes of the common picture formats.
bool LooksLikeImage(const std::string& head) {
    // Past the end this gives 0, so a short file fails the match instead of being read out of
    // bounds. The cast matters where char is signed: 0xFF would otherwise compare as -1.
    const auto at = [&](std::size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0u; };
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return true;                     // JPEG
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) return true;                                // PNG
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) return true;             // GIF
    // Two letters alone could begin any text, so the 14 bytes of a BMP file header must be there
    // too.
    if (StartsWith(head, "BM") && head.size() >= 14) return true;                          // BMP
    return false;
}

}  // namespace

// In picture mode only the size is filled in and drawn stays false. Otherwise H = 1000 and W =
// 2000 give centre (780, 500) and radius 350.
RoundPort DrawRoundPort(int PictureMode, double H, double W) {
    RoundPort r;
    r.height = H;
    r.width = W;
    if (PictureMode == 1) return r;
    r.drawn = true;
    r.cx = 0.39 * W;
    r.cy = 0.5 * H;
    r.radius = 0.35 * H;
    return r;
}

ProbeLayout DrawProbePoints(const TestTables& t, MainWinState& mw, double H, double W) {
    ProbeLayout l;
    // Cleared before the picture mode return, so every call leaves the panel marked as not showing
    // the map.
    mw.VelMapShown = 0;
    if (t.PictureMode == 1) {
        l.picture_mode = true;
        return l;
    }
    const int side = t.IntExh == 1 ? 1 : 0;
    l.rectangular = t.SpecNum(kSecHead, 5 + 10 * side) > 0;
    if (l.rectangular) {
        l.shape.left = 70;
        l.shape.top = 280;
        // The outline's proportions follow the height alone: H = 3350 gives 3000 high and 2010
        // wide, whatever W is.
        l.shape.height = H - 350;
        l.shape.width = 0.67 * l.shape.height;
        // Points are numbered row by row: j = 1, k = 2 is point 5, at left 0.52 W and top 0.47 H.
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) l.points[3 * j + k] = {0.12 * W + k * 0.2 * W, 0.12 * H + j * 0.35 * H};
        return l;
    }
    l.circle = DrawRoundPort(t.PictureMode, H, W);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) l.points[3 * j + k] = {0.15 * W + k * 0.22 * W, 0.22 * H + j * 0.25 * H};
    // The corner points are pulled towards the centre so that they lie inside the circle.
    l.points[0].top += 0.05 * H;
    // Each partner copies the corner just moved, which keeps the pairs level and upright. The
    // corners end at 0.20 W and 0.54 W across, 0.27 H and 0.67 H down.
    l.points[2].top = l.points[0].top;
    l.points[6].top -= 0.05 * H;
    l.points[8].top = l.points[6].top;
    l.points[0].left += 0.05 * W;
    l.points[6].left = l.points[0].left;
    l.points[2].left -= 0.05 * W;
    l.points[8].left = l.points[2].left;
    return l;
}

VelocityMapRequest PortVelocityMap(AppState& app, const MainWinState& mw, int row, double H, double W, Prompt& prompt) {
    VelocityMapRequest m;
    TestTables& t = app.test;
    const bool pitot = t.SpecNum(kSecTestOptions, 19) > 1;
    const bool metric = app.prefs.Metric();
    for (int i = 0; i <= 8; ++i) {
        double v = Val(mw.GridCell(row, kFirstProbeCol + i));
        if (pitot) {
            v = CalcVelocity(t, ProbeAir::InTestUnits(metric, v, 0, 0), 0);
            // The velocity comes back in feet per second; a metric map is in metres per second.
            if (metric) v *= 0.3049;
        }
        m.values[i] = v;
        m.largest = std::max(m.largest, v);
        // Because smallest starts at 0, it moves only for a negative value; readings of 40 to 90
        // leave it at 0.
        m.smallest = std::min(m.smallest, v);
    }
    // Negative readings alone also end here, since largest never rises above 0. The returned
    // values are filled even so, and drawn tells the caller not to use them.
    if (m.largest == 0) {
        prompt.Message(kNoVelocityDataText, "", Buttons::OK);
        return m;
    }
    // Copied only after the check, so a row without velocities leaves the previous map's values in
    // the test.
    for (int i = 0; i <= 8; ++i) t.VelMapValues[i] = m.values[i];
    m.drawn = true;
    m.right = W - 1400;
    m.top = 350;
    m.left = 200;
    m.bottom = H - 350;
    return m;
}

PanelCommand Command3Action(const TestTables& t, const MainWinState& mw) {
    if (t.PictureMode == 1) return PanelCommand::BrowsePicture;
    if (mw.VelMapShown == 1) return PanelCommand::ShowLayout;
    return PanelCommand::ShowMap;
}

std::string PictureStartFolder(AppState& app) {
    std::string& folder = app.config.PicDataFolder;
    if (Trim(folder).empty()) folder = (app.paths.home / "KZRPicData").string();
    return folder;
}

void StorePicturePath(AppState& app, MainWinState& mw, int row, const std::string& path) {
    TestTables& t = app.test;
    // Both limits are needed: NumPoints keeps the path out of unused rows, and kPointCount bounds
    // the row should NumPoints be larger.
    if (row < 1 || row > std::min(t.NumPoints, kPointCount)) return;
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    mw.SetGridCell(row, kFirstProbeCol, path);
    // Compared before the assignment below, so choosing the same picture again does not mark the
    // test as changed.
    if (t.Cell(port, row, kProbeDataCol) != path) {
        t.TestChanged = 1;
        app.AutoSavePending = 1;
    }
    t.Cell(port, row, kProbeDataCol) = path;
    // A bare file name has no parent folder; the remembered folder is then kept.
    const fs::path folder = ToFsPath(path).parent_path();
    if (!folder.empty()) app.config.PicDataFolder = folder.string();
}

std::optional<fs::path> UsablePictureFile(std::string_view stored) {
    const std::string text = Trim(stored);
    if (text.empty()) return std::nullopt;
    // Another machine's share or a web address is not loaded from a test file.
    if (StartsWith(text, "\\\\") || StartsWith(text, "//") || Contains(text, "://")) return std::nullopt;
    const fs::path p = ResolveStoredPath(text);
    std::error_code ec;
    // The error_code overloads report a failure here instead of throwing. Folders and devices are
    // refused along with missing files.
    if (!fs::is_regular_file(p, ec) || ec) return std::nullopt;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec || size == 0 || size > kMaxPictureBytes) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(16, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to the bytes really read; otherwise the zero padding would let a 5-byte file beginning
    // with "BM" pass the 14-byte test.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (!LooksLikeImage(head)) return std::nullopt;
    return p;
}

std::string SidePanelHelp(const MainWinState& mw) {
    const std::string first =
        mw.VelMapShown == 1
            ? "Help:  This graph shows a 'velocity map' of the port for the current Pitot Tube readings.  Click on "
              "'Layout' to see the position of the Pitot Tube readings in the port."
            : "Help:  This figure shows the position of the Pitot Tube readings in the port.  Click on 'Graph' to see "
              "a graph showing a 'velocity map' of the port for the current Pitot Tube readings.";
    return first + "  Click on Test Specs to change these readings.  Click on Head to change port shape.";
}

}  // namespace corvanta
