// The graph options menu with its delivered definition files and plot definitions: the opening
// steps, the update rule and Make Graph.
#include <gtest/gtest.h>

#include "calc/test_output_fixtures.h"
#include "calcmenu/calc_dialog.h"
#include "calcmenu/graph_menu.h"
#include "mainwin/mainwin_fixture.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

// Row numbers of the dialog, counted from 1, used alike for Combo1, CalcData, CalcSpec and
// RowEnabled.
constexpr int kType = 1, kCorrection = 2, kIntPres = 3, kExhPres = 4, kCylinders = 5, kXAxis = 6, kRpm = 7;

// Opens the real dialog on a filled two-cylinder test, with a scripted prompt for messages and a
// counter in place of the graph window.
class GraphMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(app, home);
        testing::FillTwoCylinderTest(app.test);
        app.history.HistPorts[0] = "4";
        app.prefs.HistSize = 25;
        app.calcmenu.CalcMenuType = kGraphMenuType;
        // Counts the calls, so a test can tell a graph that was made from one that was refused.
        hooks.ShowGraph = [this]() { ++shown; };
    }
    // Replaces the dialog of an earlier call, so a reference returned before is no longer valid
    // afterwards. State kept in app carries over to the new dialog.
    CalcDialog& Open() {
        dlg = std::make_unique<CalcDialog>(app, prompt, hooks);
        dlg->Load();
        return *dlg;
    }
    // Finds the first type whose text starts with the prefix, so tests do not depend on positions
    // in the delivered list. A missing type is recorded as a failure and index 0 returned, which
    // lets the test run on.
    int TypeIndex(const std::string& prefix) {
        const auto& items = dlg->Combo1[kType].items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        ADD_FAILURE() << prefix;
        return 0;
    }

    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    CalcMenuHooks hooks;
    int shown = 0;
    // Declared last so that it is destroyed first, before the state, prompt and hooks it was built
    // on.
    std::unique_ptr<CalcDialog> dlg;
};

TEST_F(GraphMenuTest, FirstUseOpensWithPressures28AndTheDeliveredTypes) {
    CalcDialog& d = Open();
    EXPECT_EQ(d.form.text, "Graph Options");
    EXPECT_EQ(d.CalcData[kIntPres].text, "28");
    EXPECT_EQ(d.CalcData[kExhPres].text, "28");
    EXPECT_EQ(d.CalcData[kRpm].text, "0");
    EXPECT_EQ(d.Command3.text, "Make Graph");
    EXPECT_EQ(d.Combo1[kType].ListIndex, 0);
    EXPECT_EQ(d.Combo1[kCorrection].items, (std::vector<std::string>{"Correct to Below", "Graph as Tested"}));
    EXPECT_EQ(d.Combo1[kXAxis].items, (std::vector<std::string>{"Valve Lift", "Valve L/D"}));
    EXPECT_EQ(d.Combo1[kCylinders].items.back(), "2nd Cylinder Only");
    EXPECT_GT(d.Combo1[kType].items.size(), 10u);
    EXPECT_EQ(d.form.left, 5300);
}

// A pressure row is enabled only when the graph corrects flow for that side: an intake graph turns
// the exhaust pressure off, and the stability graph turns off both along with the correction.
TEST_F(GraphMenuTest, UpdateRuleByGraphType) {
    CalcDialog& d = Open();
    struct Case {
        const char* type;
        bool corr, int_pres, exh_pres, cyl, xaxis, rpm;
    };
    const Case cases[] = {
        {"Corr CFM  Int & Exh", true, true, true, true, true, false},
        {"Corr CFM  Intake", true, true, false, true, true, false},
        {"Corr CFM  Exhaust", true, false, true, true, true, false},
        {"Swirl Stab", false, false, false, true, true, false},
        {"Swirl  Intake", true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        d.UserPickedListEntry(kType, TypeIndex(c.type));
        EXPECT_EQ(d.RowEnabled(kCorrection), c.corr) << c.type;
        EXPECT_EQ(d.RowEnabled(kIntPres), c.int_pres) << c.type;
        EXPECT_EQ(d.RowEnabled(kExhPres), c.exh_pres) << c.type;
        EXPECT_EQ(d.RowEnabled(kCylinders), c.cyl) << c.type;
        EXPECT_EQ(d.RowEnabled(kXAxis), c.xaxis) << c.type;
        EXPECT_EQ(d.RowEnabled(kRpm), c.rpm) << c.type;
        EXPECT_EQ(d.CalcSpec[kIntPres].enabled, c.int_pres) << c.type;
    }
    d.UserPickedListEntry(kType, TypeIndex("Corr CFM  Int & Exh"));
    // Index 1 is "Graph as Tested". Without a correction neither pressure is used, so both rows go
    // off although the type covers both sides.
    d.UserPickedListEntry(kCorrection, 1);
    EXPECT_FALSE(d.RowEnabled(kIntPres));
    EXPECT_FALSE(d.RowEnabled(kExhPres));
}

TEST_F(GraphMenuTest, UpdateRuleWordsOfOtherTypes) {
    // Types named by hand: the delivered list need not hold every one of them.
    CalcDialog& d = Open();
    struct Case {
        const char* name;
        bool corr, cyl, rpm;
    };
    const Case cases[] = {
        {"Mass lb/min  Int & Exh", true, true, false}, {"Intake Vel (port map)", true, false, false},
        {"Cyl Psuedo Pres", false, false, true},       {"Piston Depth", false, false, false},
        {"Piston Speed", false, false, true},          {"Flow cfm  Intake", false, false, false},
    };
    for (const Case& c : cases) {
        // Changing the list directly does not run the update rule, so CalcMenuResults is called by
        // hand. Each name stands alone in the list, which makes index 0 the selected type.
        d.Combo1[kType].items = {c.name};
        d.Combo1[kType].ListIndex = 0;
        d.CalcMenuResults();
        EXPECT_EQ(d.RowEnabled(kCorrection), c.corr) << c.name;
        EXPECT_EQ(d.RowEnabled(kCylinders), c.cyl) << c.name;
        EXPECT_EQ(d.RowEnabled(kRpm), c.rpm) << c.name;
    }
}

TEST_F(GraphMenuTest, MakeGraphStoresTheChoices) {
    CalcDialog& d = Open();
    const int type = TypeIndex("Corr CFM  Intake");
    d.UserPickedListEntry(kType, type);
    d.UserPickedListEntry(kCylinders, 2);
    d.UserPickedListEntry(kXAxis, 1);
    // The intake pressure of 2.9 is raised to 10, in the box as well as in the stored value. The
    // exhaust row is off for this intake graph, and its 2 is stored as typed.
    d.CalcData[kIntPres].text = "2.9";
    d.CalcData[kExhPres].text = "2";
    // Halves round to the even number: 251.5 gives 252, and 250.5 further down gives 250. Rounding
    // halves upward would pass the first check and fail the second.
    d.CalcData[kRpm].text = "251.5";
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.CalcData[kIntPres].text, "10");
    EXPECT_EQ(app.graph.GraphPresInt, "10");
    EXPECT_EQ(app.graph.GraphPresExh, "2");
    EXPECT_EQ(app.config.GraphRPM, 252);
    EXPECT_EQ(app.graph.GraphCylSel, 2);
    EXPECT_EQ(app.graph.GraphXAxis, 1);
    EXPECT_EQ(app.config.GraphTypeSel, type);
    EXPECT_EQ(app.output.OutSpecName, "Corr CFM  Intake");
    // Only the start is compared, because the line found for the type goes on after its name.
    EXPECT_EQ(app.output.OutSpecLine.rfind("Corr CFM  Intake", 0), 0u);
    EXPECT_EQ(app.HistForGraph, 1);
    EXPECT_EQ(app.graphscreen.VelMapGraph, 0);

    d.CalcData[kRpm].text = "250.5";
    d.UseCalcValue();
    EXPECT_EQ(app.config.GraphRPM, 250);
}

// A refusal must also clear the line left by an earlier graph; otherwise that line would remain
// beside a type it does not describe.
TEST_F(GraphMenuTest, UnknownTypeOrEmptyListIsRefusedAndTheOldLineCleared) {
    app.output.OutSpecLine = "Corr CFM  Int & Exh  (an earlier graph)";
    CalcDialog& d = Open();
    d.Combo1[kType].items = {"No such graph"};
    d.UserPickedListEntry(kType, 0);
    prompt.ExpectMessage(GraphTypeNotFoundText("No such graph", "PLOTSPC"), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.output.OutSpecLine, "");
    EXPECT_EQ(shown, 0);
    // With no entries there is nothing to select, so the index goes to -1 as well. This takes the
    // other refusal, which has its own message.
    d.Combo1[kType].items.clear();
    d.Combo1[kType].ListIndex = -1;
    prompt.ExpectMessage(kNoGraphTypeText, " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
}

// Starts from a test with unsaved changes, so the flag kept in TestChangedSaved can be told from a
// default. The current test also becomes the first history entry, and its work file must exist on
// disk.
TEST_F(GraphMenuTest, PrepareKeepsTheTestAndItsChangeFlag) {
    testing::LoadFixture(app, home, "mainwin_4cyl.vxq");
    app.test.TestChanged = 1;
    PrepareGraphMenu(app, prompt);
    EXPECT_EQ(app.TestChangedSaved, 1);
    EXPECT_EQ(app.calcmenu.CalcMenuType, kGraphMenuType);
    EXPECT_EQ(app.ChildFormUp, 1);
    EXPECT_EQ(app.graphscreen.GraphTestTitle, app.files.TestTitle);
    EXPECT_EQ(app.history.HistFile[0], app.files.TestPath);
    EXPECT_TRUE(home.Has(kCurrentWorkFile));
}

}  // namespace
}  // namespace corvanta
