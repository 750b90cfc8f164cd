/*
 * Checks the side panel that shows either the probe positions in a port, a velocity map of one
 * grid row, or a picture. DrawProbePoints computes the layout from the head specs and the panel
 * size, and PortVelocityMap turns nine grid cells into values and a drawing area. Both work on
 * shared state: PictureMode in the test tables and VelMapShown in MainWinState choose what the
 * panel's button does, and VelMapShown also chooses the help text. The remaining tests cover
 * storing a picture path and deciding whether a stored path may be loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "mainwin/probe_points.h"
#include "mainwin_fixture.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

constexpr double kH = 3615;  // the panel's size on the form
constexpr double kW = 3735;

// The circle is placed by fractions of the panel: with 3735 by 3615 the centre is at (1456.65,
// 1807.5) and the radius is 1265.25. The radius follows the height alone. Picture mode still
// reports the panel size, so a caller gets valid dimensions even when no circle is drawn.
TEST(DrawRoundPort, CircleByThePanelSizeNothingInPictureMode) {
    const RoundPort r = DrawRoundPort(0, kH, kW);
    EXPECT_TRUE(r.drawn);
    EXPECT_DOUBLE_EQ(kH, r.height);
    EXPECT_DOUBLE_EQ(kW, r.width);
    EXPECT_DOUBLE_EQ(0.39 * kW, r.cx);
    EXPECT_DOUBLE_EQ(0.5 * kH, r.cy);
    EXPECT_DOUBLE_EQ(0.35 * kH, r.radius);
    const RoundPort p = DrawRoundPort(1, kH, kW);
    EXPECT_FALSE(p.drawn);
    EXPECT_DOUBLE_EQ(kH, p.height);
    EXPECT_DOUBLE_EQ(kW, p.width);
}

TEST(DrawProbePoints, RectangleOnTheIntakeCircleOnTheExhaust) {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecHead, 5) = "1";
    t.Spec(kSecHead, 15) = "";
    MainWinState mw;
    // Set beforehand so that the check after the call proves that drawing the layout clears the
    // flag.
    mw.VelMapShown = 1;

    const ProbeLayout rect = DrawProbePoints(t, mw, kH, kW);
    EXPECT_EQ(0, mw.VelMapShown);
    ASSERT_TRUE(rect.rectangular);
    EXPECT_DOUBLE_EQ(70, rect.shape.left);
    EXPECT_DOUBLE_EQ(280, rect.shape.top);
    EXPECT_DOUBLE_EQ(kH - 350, rect.shape.height);
    EXPECT_DOUBLE_EQ(0.67 * (kH - 350), rect.shape.width);
    // The nine points run row by row, three to a row, so index 5 is the right end of the middle
    // row and index 8 the right end of the bottom row. Columns are 0.2 of the width apart and rows
    // 0.35 of the height: point 5 lies at 0.52 * 3735 = 1942.2 and 0.47 * 3615 = 1699.05.
    EXPECT_DOUBLE_EQ(0.12 * kW, rect.points[0].left);
    EXPECT_DOUBLE_EQ(0.12 * kH, rect.points[0].top);
    EXPECT_DOUBLE_EQ(0.12 * kW + 0.4 * kW, rect.points[5].left);
    EXPECT_DOUBLE_EQ(0.12 * kH + 0.35 * kH, rect.points[5].top);
    EXPECT_DOUBLE_EQ(0.12 * kH + 0.7 * kH, rect.points[8].top);

    // Only IntExh changes here; the head fields stay as they were, so the switch from rectangle to
    // circle comes from the chosen side.
    t.IntExh = 1;
    const ProbeLayout round = DrawProbePoints(t, mw, kH, kW);
    ASSERT_FALSE(round.rectangular);
    EXPECT_TRUE(round.circle.drawn);
    // Point 1 at 27 % of the height and 20 % of the width; the corners pulled inwards.
    EXPECT_NEAR(0.27 * kH, round.points[0].top, 1e-9);
    // The round grid starts at 0.15 of the width and 0.22 of the height, with steps of 0.22 and
    // 0.25. Each corner then moves 0.05 towards the middle on both axes, which gives 0.20 and 0.27
    // for the first point.
    EXPECT_NEAR(0.20 * kW, round.points[0].left, 1e-9);
    EXPECT_NEAR(0.27 * kH, round.points[2].top, 1e-9);
    EXPECT_NEAR(0.15 * kW + 0.44 * kW - 0.05 * kW, round.points[2].left, 1e-9);
    EXPECT_NEAR(0.22 * kH + 0.5 * kH - 0.05 * kH, round.points[6].top, 1e-9);
    EXPECT_NEAR(0.20 * kW, round.points[6].left, 1e-9);
    EXPECT_NEAR(round.points[2].left, round.points[8].left, 1e-9);
    EXPECT_NEAR(round.points[6].top, round.points[8].top, 1e-9);
    EXPECT_NEAR(0.15 * kW + 0.22 * kW, round.points[4].left, 1e-9) << "the centre point stays";
    EXPECT_NEAR(0.47 * kH, round.points[4].top, 1e-9);

    // Every corner point lies inside the circle.
    for (int i : {0, 2, 6, 8}) {
        // The inward shift is what makes this hold. Point 0 is about 1093 from the centre, under
        // the radius of 1265.25; without the shift it would be about 1352 away and fall outside.
        const double dx = round.points[i].left - round.circle.cx;
        const double dy = round.points[i].top - round.circle.cy;
        EXPECT_LT(std::hypot(dx, dy), round.circle.radius) << i;
    }

    // IntExh is still 1, so this call would give a round port; picture mode suppresses the circle
    // but must still clear VelMapShown.
    t.PictureMode = 1;
    mw.VelMapShown = 1;
    const ProbeLayout pic = DrawProbePoints(t, mw, kH, kW);
    EXPECT_TRUE(pic.picture_mode);
    EXPECT_FALSE(pic.circle.drawn);
    EXPECT_EQ(0, mw.VelMapShown);
}

// A row of the grid with nine probe cells.
struct MapRow {
    AppState app;
    MainWinState mw;
    ScriptedPrompt prompt;
    // The cells go into row 2 from column 22 on, the row that Run passes to PortVelocityMap. A row
    // has 38 columns, so at most 16 cells fit before the writes run past its end.
    explicit MapRow(std::initializer_list<const char*> cells) {
        InitSpecMenuTables(app.test);
        mw.GridText.assign(3, std::vector<std::string>(38));
        int c = 22;
        for (const char* cell : cells) mw.GridText[2][c++] = cell;
    }
    VelocityMapRequest Run() { return PortVelocityMap(app, mw, 2, kH, kW, prompt); }
};

TEST(PortVelocityMap, ValuesLimitsAndDrawingArea) {
    // Mixes a zero, a blank and a negative reading: the blank counts as 0 in VelMapValues, and the
    // negative one becomes the smallest value.
    MapRow m({"10", "20", "0", "35", "", "40", "50", "-5", "30"});
    const VelocityMapRequest r = m.Run();
    ASSERT_TRUE(r.drawn);
    EXPECT_DOUBLE_EQ(50, r.largest);
    EXPECT_DOUBLE_EQ(-5, r.smallest);
    EXPECT_DOUBLE_EQ(35, m.app.test.VelMapValues[3]);
    EXPECT_DOUBLE_EQ(0, m.app.test.VelMapValues[4]);
    // Fixed margins are taken off the panel, so the area runs from 200 to 2335 across and from 350
    // to 3265 down.
    EXPECT_DOUBLE_EQ(kW - 1400, r.right);
    EXPECT_DOUBLE_EQ(350, r.top);
    EXPECT_DOUBLE_EQ(200, r.left);
    EXPECT_DOUBLE_EQ(kH - 350, r.bottom);

    MapRow positive({"10", "20", "30", "40", "50", "60", "70", "80", "90"});
    EXPECT_DOUBLE_EQ(0, positive.Run().smallest) << "the smallest starts at 0";
}

TEST(PortVelocityMap, NoVelocityAboveZeroShowsTheMessage) {
    // Blank, zero and wholly negative rows all leave the largest value at or below zero, and that
    // is the condition for refusing to draw.
    for (auto cells : {std::initializer_list<const char*>{"", "", "", "", "", "", "", "", ""},
                       std::initializer_list<const char*>{"0", "0", "", "0", "", "0", "0", "0", "0"},
                       std::initializer_list<const char*>{"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9"}}) {
        MapRow m(cells);
        // A marker from an earlier map: a refused row must leave the stored values alone, so they
        // may be overwritten only after the check has passed.
        m.app.test.VelMapValues[0] = 7;
        m.prompt.ExpectMessage("No Port Velocity data in this row to graph.", "", Buttons::OK, Answer::OK);
        EXPECT_FALSE(m.Run().drawn);
        EXPECT_TRUE(m.prompt.AllShown());
        EXPECT_DOUBLE_EQ(7, m.app.test.VelMapValues[0]) << "nothing changes";
    }
}

TEST(PortVelocityMap, PitotPressuresBecomeVelocities) {
    MapRow m({"4", "1", "0", "", "", "", "", "", ""});
    // With option 19 at "2" the cells are read as pressures. Inches of water are multiplied by
    // 2.54 before the root is taken, so 4 gives 41.5375 * sqrt(10.16), about 132.4, and 1 gives
    // about 66.2.
    m.app.test.Spec(kSecTestOptions, 19) = "2";
    const VelocityMapRequest r = m.Run();
    EXPECT_NEAR(41.5375 * std::sqrt(2.54 * 4), r.values[0], 1e-9);
    EXPECT_NEAR(41.5375 * std::sqrt(2.54), r.values[1], 1e-9);
    MapRow metric({"2.54", "", "", "", "", "", "", "", ""});
    metric.app.test.Spec(kSecTestOptions, 19) = "2";
    // Metric cells skip the factor 2.54, so 2.54 here is the same pressure as 1 above. Its 66.2 is
    // then multiplied by 0.3049, giving about 20.18.
    metric.app.prefs.PrefValues[18] = 1;
    EXPECT_NEAR(41.5375 * std::sqrt(2.54) * 0.3049, metric.Run().values[0], 1e-9)
        << "centimetres of water in, metres per second out";
}

TEST(Command3, ActionByPanelState) {
    TestTables t;
    MainWinState mw;
    EXPECT_EQ(PanelCommand::ShowMap, Command3Action(t, mw));
    mw.VelMapShown = 1;
    EXPECT_EQ(PanelCommand::ShowLayout, Command3Action(t, mw));
    // VelMapShown is still 1, so this shows that picture mode takes precedence over the map flag.
    t.PictureMode = 1;
    EXPECT_EQ(PanelCommand::BrowsePicture, Command3Action(t, mw));
}

TEST(PicturePath, StoredInGridAndTestWithItsFolderKept) {
    ScratchHome home;
    AppState app;
    testing::PrepareState(app, home);
    app.test.NumPoints = 5;
    app.test.CurPort = 1;
    MainWinState mw;
    mw.GridText.assign(6, std::vector<std::string>(38));
    EXPECT_EQ((home.Path() / "KZRPicData").string(), PictureStartFolder(app));
    const std::string path = (home.Path() / "pics" / "port3.jpg").string();
    StorePicturePath(app, mw, 3, path);
    // The grid column is one higher than the column in the test data: 22 here is 21 in Cell, under
    // the current port 1 and the same row 3.
    EXPECT_EQ(path, mw.GridCell(3, 22));
    EXPECT_EQ(path, app.test.Cell(1, 3, 21));
    // The folder of the chosen file replaces the default start folder. Neither the folder nor the
    // picture is created in this test, so storing a path does not depend on the file being there.
    EXPECT_EQ((home.Path() / "pics").string(), app.config.PicDataFolder);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ(1, app.AutoSavePending);
}

TEST(PicturePath, OnlyALocalReadableImageIsLoaded) {
    ScratchHome home;
    // The contents decide, not the extension: these files begin with the JPEG and PNG signatures,
    // while notes.jpg has the right extension but holds plain text.
    home.Write("port.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(40, 'x'));
    home.Write("port.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'));
    home.Write("notes.jpg", "This is not a picture at all.");
    home.Write("empty.jpg", "");
    EXPECT_TRUE(UsablePictureFile(home.File("port.jpg").string()));
    EXPECT_TRUE(UsablePictureFile(home.File("port.png").string()));
    EXPECT_FALSE(UsablePictureFile(home.File("notes.jpg").string())) << "not image bytes";
    EXPECT_FALSE(UsablePictureFile(home.File("empty.jpg").string()));
    EXPECT_FALSE(UsablePictureFile(home.File("missing.jpg").string()));
    EXPECT_FALSE(UsablePictureFile(home.Path().string())) << "a folder";
    EXPECT_FALSE(UsablePictureFile(""));
    // Network shares, in either slash style, and URLs are refused, even a file: URL that names a
    // local path.
    EXPECT_FALSE(UsablePictureFile("\\\\server\\share\\port.jpg"));
    EXPECT_FALSE(UsablePictureFile("//server/share/port.jpg"));
    EXPECT_FALSE(UsablePictureFile("http://example.com/port.jpg"));
    EXPECT_FALSE(UsablePictureFile("file:///tmp/port.jpg"));

    // A path stored with Windows separators and another letter case still finds the file.
    std::string stored = home.File("PORT.JPG").string();
    for (char& c : stored)
        if (c == '/') c = '\\';
    const auto found = UsablePictureFile(stored);
    ASSERT_TRUE(found);
    // The result is the path as it is spelled on disk, not the stored spelling, so callers must
    // open the returned path.
    EXPECT_EQ(home.File("port.jpg"), *found);
}

TEST(SidePanelHelp, ByPanelState) {
    MainWinState mw;
    EXPECT_EQ("Help:  This figure shows the position of the Pitot Tube readings in the port.  Click on 'Graph' to see a "
              "graph showing a 'velocity map' of the port for the current Pitot Tube readings.  Click on Test Specs "
              "to change these readings.  Click on Head to change port shape.",
              SidePanelHelp(mw));
    mw.VelMapShown = 1;
    EXPECT_EQ("Help:  This graph shows a 'velocity map' of the port for the current Pitot Tube readings.  Click on "
              "'Layout' to see the position of the Pitot Tube readings in the port.  Click on Test Specs to change "
              "these readings.  Click on Head to change port shape.",
              SidePanelHelp(mw));
}

}  // namespace
}  // namespace corvanta
