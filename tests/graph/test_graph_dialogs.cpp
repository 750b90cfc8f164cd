// The rules of the Graph Scales dialog and of the Edit Graph Title and Legend dialog.
#include <gtest/gtest.h>

#include "graph/graph_scales.h"
#include "graph/graph_titles.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

// Calls the rules behind both dialogs directly, with no window. For the scales, OpenGraphScales
// turns the settings into box texts, a test changes the texts, and ApplyGraphScales checks them,
// reports through the scripted prompt and returns whether OK may go on. Boxes come in pairs, the
// maximum at an even index and its minimum right after it. For the titles, one row number
// addresses the graph title, the test names and the line names held in GraphState.
TEST(GraphScales, OpeningRaisesMaximaBelowTheirSpan) {
    AppState app;
    ScaleLimits& s = app.config.Scales;
    // The lift pair needs a span of .1, so opening raises .2 to .15 + .1 = .25.
    s.ScaleMaxX = .2, s.ScaleMinX = .15;
    // Opening leaves this pair as it is, although the maximum is below the minimum; the refusal
    // comes only with OK.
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
    // The prompt text quotes both boxes as typed and separates its lines with bare \r characters.
    prompt.ExpectMessage("Max Y Data = 1\rMin Y Data = 5\r\rMax Y Data must be at least .1  greater than Min Y Data",
                         "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(ApplyGraphScales(app, v, prompt));
}

TEST(GraphScales, AMaximumExactlyOneSpanAboveAsShownPasses) {
    // Spans that binary floating point misses (0.2 + 0.1 > 0.3) pass as the boxes show them.
    struct Case {
        bool crank;
        int max_box, min_box;
        const char* max;
        const char* min;
        // The span with its unit. The engine pair has no unit and its word ends in a blank, hence
        // the two blanks before "greater" in its message.
        const char* refused_word;  // nullptr: the pair passes
    } cases[] = {
        {false, 0, 1, ".3", ".2", nullptr},       {false, 0, 1, ".4", ".3", nullptr},
        {false, 0, 1, "1.2", "1.1", nullptr},     {false, 0, 1, ".7", ".6", nullptr},
        {false, 0, 1, ".3", ".25", ".1 inch"},    {false, 2, 3, "305", "300", nullptr},
        {false, 2, 3, "-94.9", "-99.9", nullptr}, {false, 2, 3, "304.9", "300", "5 CFM"},
        {true, 6, 7, "1.4", "1.3", nullptr},      {true, 6, 7, "-.1", "-.2", nullptr},
        {true, 6, 7, ".29", ".2", ".1 "},         {true, 4, 5, "60", "0", nullptr},
    };
    const auto& defs = ScaleBoxDefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.max) + " over " + c.min);
        AppState app;
        app.config.CrankGraph = c.crank ? 1 : 0;
        ScalesView v = OpenGraphScales(app);
        // Every pair starts out wide enough to pass, so only the pair set below can bring the
        // message.
        v.text = {"1", "0", "100", "0", "720", "0", "1", "0", "300", "0"};
        v.text[static_cast<size_t>(c.max_box)] = c.max;
        v.text[static_cast<size_t>(c.min_box)] = c.min;
        ScriptedPrompt prompt;
        if (c.refused_word) {
            const std::string max_cap = defs[static_cast<size_t>(c.max_box)].caption;
            const std::string min_cap = defs[static_cast<size_t>(c.min_box)].caption;
            prompt.ExpectMessage(max_cap + " = " + c.max + "\r" + min_cap + " = " + c.min + "\r\r" + max_cap +
                                     " must be at least " + c.refused_word + " greater than " + min_cap,
                                 "", Buttons::OK, Answer::OK);
        }
        EXPECT_EQ(ApplyGraphScales(app, v, prompt), c.refused_word == nullptr);
        EXPECT_TRUE(prompt.AllShown());
    }
    // Opening leaves such a maximum as it is.
    AppState app;
    ScaleLimits& s = app.config.Scales;
    s.ScaleMaxX = .3, s.ScaleMinX = .2;
    s.VelScaleMax = 30.3, s.VelScaleMin = .3;
    const ScalesView v = OpenGraphScales(app);
    // Compared exactly: rewriting .3 as .2 + .1 would give 0.30000000000000004 and change the
    // setting merely by opening the dialog.
    EXPECT_EQ(s.ScaleMaxX, .3);
    EXPECT_EQ(s.VelScaleMax, 30.3);
    EXPECT_EQ(v.text[0], ".3");
}

TEST(GraphScales, BoxRangesAndTheirWarning) {
    std::string text = "7";
    // A value out of range returns the warning text; an accepted one returns nothing.
    EXPECT_EQ(CheckScaleBox(0, text), "Max Valve Lift or L/D = 7.  Value must be between  0 and  5 .");
    text = "-50";
    EXPECT_FALSE(CheckScaleBox(3, text));
    text = "1.50";
    EXPECT_FALSE(CheckScaleBox(0, text));
    // The text is passed by reference and tidied in place, here losing its trailing zero.
    EXPECT_EQ(text, "1.5");
    text = "abc";
    EXPECT_FALSE(CheckScaleBox(0, text));
    // Text that is no number becomes 0 without a warning, whereas an empty box stays empty.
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
    // With the full view on, the scales are automatic and no box can be typed in.
    for (bool e : v.enabled) EXPECT_FALSE(e);

    app.graphscreen.FullView = 0;
    app.graphscreen.VelMapGraph = 1;
    v.text[8] = "340";
    v.text[9] = "100";
    ShowScalePreview(app, v);
    EXPECT_TRUE(v.preview_visible);
    // The steps are (340 - 100) / 8 = 30, so the levels run 130, 160, 190 and so on up to 340. The
    // list begins at 0.0, not at the minimum of 100.
    EXPECT_EQ(v.preview, "Preview: 0.0, 130.0, 160.0, 190.0 ... 340.0");
    EXPECT_TRUE(v.enabled[8] && v.enabled[9] && !v.enabled[0]);

    app.graphscreen.VelMapGraph = 0;
    ShowScalePreview(app, v);
    EXPECT_FALSE(v.preview_visible);
    // A lift graph opens the lift and flow boxes, 0 to 3; the crank boxes from 4 on stay closed.
    EXPECT_TRUE(v.enabled[0] && v.enabled[3] && !v.enabled[4]);
}

TEST(GraphScales, OkSetsTheZoomWindowAndEveryCloseKeepsTheBoxes) {
    AppState app;
    ScalesView v = OpenGraphScales(app);
    v.text[0] = ".5", v.text[1] = ".1", v.text[2] = "300", v.text[3] = "0";
    v.text[8] = "320", v.text[9] = "0";
    ScriptedPrompt prompt;
    ASSERT_TRUE(ApplyGraphScales(app, v, prompt));
    // X1 is the left edge and takes the minimum, but Y1 is the top edge and takes the maximum.
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomX1, .1);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomX2, .5);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomY1, 300);
    EXPECT_DOUBLE_EQ(app.graphscreen.ZoomY2, 0);
    EXPECT_DOUBLE_EQ(app.config.Scales.VelScaleMax, 320);

    // The gap is .05, less than the .1 required.
    v.text[0] = ".3", v.text[1] = ".25";
    prompt.ExpectMessage(
        "Max Valve Lift or L/D = .3\rMin Valve Lift or L/D = .25\r\rMax Valve Lift or L/D must be at least .1 inch "
        "greater than Min Valve Lift or L/D",
        "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(ApplyGraphScales(app, v, prompt));
    v.text[4] = "";
    // Storing does not check the pairs: the .3 that OK refused is kept, and the empty box is
    // stored as 0.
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
    // One title row plus two groups of a name and 12 lines: 1 + 2 * 13 = 27. Row 14 is therefore
    // the second test's name and row 26 its last line.
    EXPECT_EQ(NameRowCount(g), 27);
    EXPECT_EQ(GetNameRow(g, 14).label, "Grp 2:");
    EXPECT_EQ(GetNameRow(g, 14).std_name, "Second");
    const NameRow last = GetNameRow(g, 26);
    EXPECT_EQ(last.label, " Itm 12:");
    EXPECT_EQ(last.std_name, "Cyl 6 Exh CFM");
    EXPECT_EQ(NameListLine(last), " Itm 12: Cyl 6 Exh CFM        Exhaust six");
    // The label fills 9 characters and the standard name 21. A name of more than 18 characters is
    // cut to 16 plus "...", and one of exactly 18 stays whole, so the new names still line up at
    // column 30.
    EXPECT_EQ(NameListLine(GetNameRow(g, 0)), "Title:   All CFM  Int & E...  ");
    EXPECT_EQ(NameListLine({"x", std::string(18, 'a'), ""}), "x        " + std::string(18, 'a') + "   ");
    EXPECT_EQ(NameMaxLength(0), 40);
    EXPECT_EQ(NameMaxLength(3), 22);

    // Cancel puts back the names of the last activation.
    std::vector<std::string> saved;
    // Mode 1 saves the new names in the vector and mode 2 puts them back from it.
    FillNameList(g, 1, saved);
    // NewNameOfRow returns a reference into GraphState, so typing changes the graph's names at
    // once and Cancel needs the saved copy.
    NewNameOfRow(g, 26) = "typed";
    NewNameOfRow(g, 0) = "My title";
    FillNameList(g, 2, saved);
    EXPECT_EQ(g.NewLineName[23], "Exhaust six");
    EXPECT_EQ(g.NewGrTitle, "");
}

}  // namespace
}  // namespace corvanta
