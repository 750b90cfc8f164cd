// The rules of the Graph Scales dialog and of the Edit Graph Title and Legend dialog.
#include <gtest/gtest.h>

#include "graph/graph_scales.h"
#include "graph/graph_titles.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

TEST(GraphScales, OpeningRaisesMaximaBelowTheirSpan) {
    AppState app;
    ScaleLimits& s = app.config.Scales;
    s.ScaleMaxX = .2, s.ScaleMinX = .15;
    s.ScaleMaxEngY = 1, s.ScaleMinEngY = 5;
    s.ScaleMaxY = 305, s.ScaleMinY = 300;  // exactly one span above: stays
    ScalesView v = OpenGraphScales(app);
    EXPECT_EQ(v.text[0], ".25");
    EXPECT_EQ(v.text[1], ".15");
    EXPECT_EQ(v.text[2], "305");
    EXPECT_EQ(v.text[6], "1");
    EXPECT_EQ(v.text[7], "5");
    // Crank graph: OK refuses the engine pair with its word.
    app.config.CrankGraph = 1;
    ScriptedPrompt prompt;
    prompt.ExpectMessage("Max Y Data = 1\rMin Y Data = 5\r\rMax Y Data must be at least .1  greater than Min Y Data",
                         "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(ApplyGraphScales(app, v, prompt));
}

TEST(GraphScales, BoxRangesAndTheirWarning) {
    std::string text = "7";
    EXPECT_EQ(CheckScaleBox(0, text), "Max Valve Lift or L/D = 7.  Value must be between  0 and  5 .");
    text = "-50";
    EXPECT_FALSE(CheckScaleBox(3, text));
    text = "1.50";
    EXPECT_FALSE(CheckScaleBox(0, text));
    EXPECT_EQ(text, "1.5");
    text = "abc";
    EXPECT_FALSE(CheckScaleBox(0, text));
    EXPECT_EQ(text, "0");
    text = "";
    EXPECT_FALSE(CheckScaleBox(0, text));
    EXPECT_EQ(text, "");
}

TEST(GraphScales, AutoScalingStatesAndThePreview) {
    AppState app;
    app.graphscreen.FullView = 1;
    ScalesView v = OpenGraphScales(app);
    EXPECT_TRUE(v.auto_off_enabled);
    EXPECT_FALSE(v.auto_on_enabled);
    for (bool e : v.enabled) EXPECT_FALSE(e);

    app.graphscreen.FullView = 0;
    app.graphscreen.VelMapGraph = 1;
    v.text[8] = "340";
    v.text[9] = "100";
    ShowScalePreview(app, v);
    EXPECT_TRUE(v.preview_visible);
    EXPECT_EQ(v.preview, "Preview: 0.0, 130.0, 160.0, 190.0 ... 340.0");
    EXPECT_TRUE(v.enabled[8] && v.enabled[9] && !v.enabled[0]);

    app.graphscreen.VelMapGraph = 0;
    ShowScalePreview(app, v);
    EXPECT_FALSE(v.preview_visible);
    EXPECT_TRUE(v.enabled[0] && v.enabled[3] && !v.enabled[4]);
}

TEST(GraphScales, OkSetsTheZoomWindowAndEveryCloseKeepsTheBoxes) {
    AppState app;
    ScalesView v = OpenGraphScales(app);
    v.text[0] = ".5", v.text[1] = ".1", v.text[2] = "300", v.text[3] = "0";
    v.text[8] = "320", v.text[9] = "0";
    ScriptedPrompt prompt;
    ASSERT_TRUE(ApplyGraphScales(app, v, prompt));
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomX1, .1);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomX2, .5);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomY1, 300);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomY2, 0);
    EXPECT_DOUBLE_EQ(app.config.Scales.VelScaleMax, 320);

    v.text[0] = ".3", v.text[1] = ".25";
    prompt.ExpectMessage(
        "Max Valve Lift or L/D = .3\rMin Valve Lift or L/D = .25\r\rMax Valve Lift or L/D must be at least .1 inch "
        "greater than Min Valve Lift or L/D",
        "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(ApplyGraphScales(app, v, prompt));
    v.text[4] = "";
    StoreScaleInputs(app, v);
    EXPECT_DOUBLE_EQ(app.config.Scales.ScaleMaxX, .3);
    EXPECT_DOUBLE_EQ(app.config.Scales.ScaleMaxCrank, 0);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomX2, .5);  // the zoom window only through OK
}

TEST(GraphTitles, RowsLabelsAndListLines) {
    GraphState g;
    EXPECT_EQ(NameRowCount(g), 1);
    g.NumGrTests = 2;
    g.LinesPerTest = 12;
    g.StdGrTitle = "All CFM  Int & Exh   Corr to: 28.0\"";
    g.StdTestName[1] = "Second";
    g.StdLineName[12 + 11] = "Cyl 6 Exh CFM";
    g.NewLineName[23] = "Exhaust six";
    EXPECT_EQ(NameRowCount(g), 27);
    EXPECT_EQ(GetNameRow(g, 14).label, "Grp 2:");
    EXPECT_EQ(GetNameRow(g, 14).std_name, "Second");
    const NameRow last = GetNameRow(g, 26);
    EXPECT_EQ(last.label, " Itm 12:");
    EXPECT_EQ(last.std_name, "Cyl 6 Exh CFM");
    EXPECT_EQ(NameListLine(last), " Itm 12: Cyl 6 Exh CFM        Exhaust six");
    EXPECT_EQ(NameListLine(GetNameRow(g, 0)), "Title:   All CFM  Int & E...  ");
    EXPECT_EQ(NameListLine({"x", std::string(18, 'a'), ""}), "x        " + std::string(18, 'a') + "   ");
    EXPECT_EQ(NameMaxLength(0), 40);
    EXPECT_EQ(NameMaxLength(3), 22);

    // Cancel puts back the names of the last activation.
    std::vector<std::string> saved;
    FillNameList(g, 1, saved);
    NewNameOfRow(g, 26) = "typed";
    NewNameOfRow(g, 0) = "My title";
    FillNameList(g, 2, saved);
    EXPECT_EQ(g.NewLineName[23], "Exhaust six");
    EXPECT_EQ(g.NewGrTitle, "");
}

}  // namespace
}  // namespace corvanta
