// The Printed Graph Comments dialog's decisions: the data sets offered, which comment an edit
// changes, the current test's comments, the print choices, and the graph's clearing of edited
// comments when other tests are graphed.
#include <gtest/gtest.h>

#include "graph/graph_comments.h"
#include "graph/graph_test_support.h"

namespace corvanta {
namespace {

// Drives GraphComments with no window on screen. A test fills the app's graph state and settings,
// takes a dialog from the rig, calls Load and then Activate, sends clicks and edits, and reads
// back Shown() together with the app state that the dialog writes through to. The rig's hooks note
// the tips and the texts sent to the main comment box. The last two tests go through GraphWindow
// instead, because clearing the edited comments and setting FirstSetIsCurrent happen there.
struct CommentsRig {
    testing::GraphFixture f;
    std::vector<int> tips;
    std::vector<std::string> main_box;

    // The hooks capture this rig by pointer, so the rig must stay alive and in place for as long
    // as the dialog can call them.
    GraphComments Dialog() {
        GraphCommentsHooks h;
        // Sets the TipShown flag as well as noting the number, so code that asks the flag
        // afterwards finds the tip already shown.
        h.ShowTip = [this](int t) {
            tips.push_back(t);
            f.app.config.TipShown[static_cast<size_t>(t)] = 1;
        };
        h.SetMainComments = [this](const std::string& s) { main_box.push_back(s); };
        return GraphComments(f.app, f.prompt, h);
    }
    // Call this before Load. Indexes run from 0 but the texts from 1, so index 1 holds "Test 2"
    // and "comment 2".
    void ThreeSets(int first_is_current = 1) {
        GraphState& g = f.app.graphscreen;
        g.NumGrTests = 3;
        g.FirstSetIsCurrent = first_is_current;
        for (int t = 0; t < 3; ++t) {
            g.StdTestName[static_cast<size_t>(t)] = "Test " + std::to_string(t + 1);
            g.GrTestCmnt[static_cast<size_t>(t)] = "comment " + std::to_string(t + 1);
        }
    }
};

TEST(GraphComments, OpeningOffersTheDataSetsAndShowsDataSetOne) {
    CommentsRig rig;
    rig.ThreeSets();
    rig.f.app.config.PrtGrComment = 1;
    rig.f.app.config.GrComment = "Whole graph";
    GraphComments d = rig.Dialog();
    d.Load();
    d.Activate();
    const GraphComments::View& v = d.Shown();
    EXPECT_EQ(v.frame_caption, " 3 Graph Data Sets  ");
    for (int i = 0; i < 15; ++i) EXPECT_EQ(v.option_visible[static_cast<size_t>(i)], i < 3) << i;
    EXPECT_EQ(v.option_caption[2], "3");
    // No option is marked on opening, although the first data set's comment is already in the box.
    EXPECT_EQ(v.option_marked, -1);
    EXPECT_EQ(v.test_comment, "comment 1");
    EXPECT_EQ(v.title_label, "test 1");
    EXPECT_EQ(v.graph_comment, "Whole graph");
    // The checks stand in the order summaries, test comments, graph comment, data table, and
    // CheckClicked takes the same indexes.
    EXPECT_EQ(v.check, (std::array<bool, 4>{false, false, true, false}));
    // Unchecked blocks are greyed; the graph comment box is live.
    EXPECT_FALSE(v.test_comment_enabled);
    EXPECT_EQ(v.test_comment_colour, GraphComments::kOffText);
    EXPECT_EQ(v.label_colour[0], GraphComments::kOffLabel);
    EXPECT_TRUE(v.graph_comment_enabled);
    // Filling the box counts as an edit, without the tip.
    EXPECT_EQ(rig.f.app.GrCmntsEdited, 1);
    EXPECT_TRUE(rig.tips.empty());
    // FirstSetIsCurrent is 1 here, so filling the box also carries the first set's comment to the
    // current test.
    EXPECT_EQ(rig.f.app.test.TestComments, "comment 1");
}

TEST(GraphComments, NoGraphedTests) {
    CommentsRig rig;
    GraphComments d = rig.Dialog();
    d.Load();
    d.Activate();
    EXPECT_EQ(d.Shown().frame_caption, " 0 Graph Data Sets  ");
    for (bool shown : d.Shown().option_visible) EXPECT_FALSE(shown);
}

TEST(GraphComments, AnEditChangesOnlyItsDataSetAndSetOneReachesTheCurrentTestOnlyWhenItIsIt) {
    struct Case {
        int first_is_current;
        int data_set;  // button index
        // All three graph comments as they must stand after the edit, so a write to the wrong set
        // shows up too.
        std::array<std::string, 3> comments;
        std::string test_comments;
        size_t main_box_writes;  // after opening
    };
    const Case cases[] = {
        {1, 1, {"comment 1", "new text", "comment 3"}, "comment 1", 0},
        {1, 0, {"new text", "comment 2", "comment 3"}, "new text", 1},
        // The current test could not be graphed: data set 1 is another test, whose comment must not
        // become the current test's.
        {0, 0, {"new text", "comment 2", "comment 3"}, "kept", 0},
    };
    for (const Case& c : cases) {
        CommentsRig rig;
        rig.ThreeSets(c.first_is_current);
        rig.f.app.config.PrtTestCmnts = 1;
        rig.f.app.test.TestComments = "kept";
        GraphComments d = rig.Dialog();
        d.Load();
        d.Activate();
        // Counted from here so that a write made while opening is not taken for one caused by the
        // edit.
        const size_t opened_writes = rig.main_box.size();
        // Merely opening the dialog must not overwrite the current test's comment when the first
        // set belongs to another test.
        if (c.first_is_current == 0) {
            EXPECT_EQ(rig.f.app.test.TestComments, "kept");
        }
        d.OptionClicked(c.data_set);
        d.TestCommentChanged("new text");
        for (size_t t = 0; t < 3; ++t) EXPECT_EQ(rig.f.app.graphscreen.GrTestCmnt[t], c.comments[t]) << t;
        // Editing index 1 must leave the current test with what opening gave it: "comment 1" if
        // the first set is the current test, otherwise "kept".
        EXPECT_EQ(rig.f.app.test.TestComments, c.data_set == 1 ? (c.first_is_current ? "comment 1" : "kept")
                                                               : c.test_comments);
        EXPECT_EQ(rig.main_box.size() - opened_writes, c.main_box_writes);
        // Even an edit that reaches the current test's comment leaves TestChanged at 0.
        EXPECT_EQ(rig.f.app.test.TestChanged, 0);
    }
}

TEST(GraphComments, ChoosingAnotherDataSetBringsTheTipOnce) {
    CommentsRig rig;
    rig.ThreeSets();
    GraphComments d = rig.Dialog();
    d.Load();
    d.Activate();
    d.OptionClicked(1);
    EXPECT_EQ(d.Shown().test_comment, "comment 2");
    // Opening filled the box for the first set without a tip; the first click on an option brings
    // it.
    EXPECT_EQ(rig.tips, std::vector<int>{19});
    d.OptionClicked(2);
    // The list still has one entry, so the second click added none.
    EXPECT_EQ(rig.tips, std::vector<int>{19});
    EXPECT_EQ(d.DataSet(), 2);
}

TEST(GraphComments, TitlesAndTheirChoice) {
    CommentsRig rig;
    rig.ThreeSets();
    GraphComments d = rig.Dialog();
    d.Load();
    d.Activate();
    // The message is scripted before the click that brings it, and AllShown then proves that it
    // really came.
    rig.f.prompt.ExpectMessage(kStdTitlesFixedText, "", Buttons::OK, Answer::OK);
    d.TitleLabelClicked();
    EXPECT_TRUE(rig.f.prompt.AllShown());
    d.TitlesChosen(true);
    EXPECT_EQ(rig.f.app.graphscreen.UseNewTitles, 1);
    EXPECT_EQ(d.Shown().title_box, "test 1");
    EXPECT_EQ(rig.f.app.graphscreen.NewTestName[0], "");  // filled, not typed
    d.TitleBoxChanged("My first head");
    // Only text typed by the user reaches NewTestName; the title shown by TitlesChosen(true) did
    // not.
    EXPECT_EQ(rig.f.app.graphscreen.NewTestName[0], "My first head");
    d.TitlesChosen(false);
    EXPECT_EQ(rig.f.app.graphscreen.UseNewTitles, 0);
}

TEST(GraphComments, ClosingStoresTheChecksClearingKeepsTheComment) {
    CommentsRig rig;
    rig.ThreeSets();
    rig.f.app.config.PrtTestCmnts = 1;
    GraphComments d = rig.Dialog();
    d.Load();
    d.Activate();
    d.CheckClicked(1, false);
    d.CheckClicked(0, true);
    d.CheckClicked(3, true);
    EXPECT_EQ(rig.f.app.config.PrtTestCmnts, 1);  // only closing stores the flags
    EXPECT_FALSE(d.Shown().test_comment_enabled);
    // Clearing the check greys the comment box but leaves the stored comment, so checking it again
    // loses nothing.
    EXPECT_EQ(rig.f.app.graphscreen.GrTestCmnt[0], "comment 1");
    d.StorePrintChoices();
    EXPECT_EQ(rig.f.app.config.PrtSummaries, 1);
    EXPECT_EQ(rig.f.app.config.PrtTestCmnts, 0);
    EXPECT_EQ(rig.f.app.config.PrtGrComment, 0);
    EXPECT_EQ(rig.f.app.config.PrtDataTable, 1);
}

TEST(GraphComments, SingleAndMultipleTestsForgetEditedComments) {
    for (const char* item : {"mnuSingle", "mnuMulti"}) {
        testing::GraphFixture f;
        GraphWindow& w = f.Window();
        f.app.GrCmntsEdited = 1;
        f.app.graphscreen.GrTestCmnt[0] = "edited for another test";
        // A text that no build would produce, so its absence after the menu command shows that the
        // old comment was dropped, whatever replaced it.
        w.MenuCommand(item);
        EXPECT_EQ(f.app.GrCmntsEdited, 0) << item;
        EXPECT_NE(f.app.graphscreen.GrTestCmnt[0], "edited for another test") << item;
    }
}

TEST(GraphComments, TheBuildTellsWhetherDataSetOneIsTheCurrentTest) {
    testing::GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    // One marked history entry next to the current test gives the graph two candidates. When the
    // current one fails to load below, the marked one moves up to be the first set.
    f.Mark(1);
    GraphWindow& w = f.Window();
    w.BuildGraph();
    EXPECT_EQ(f.app.graphscreen.FirstSetIsCurrent, 1);
    // The current-work file cannot be read for the graph: the first data set is history entry 1.
    f.hooks.LoadTest = [&f](const std::string& path, TestTables& into) {
        // Refuses only the current-work path; other paths load a complete two-cylinder test.
        if (path == CurrentWorkPath(f.app)) return false;
        testing::FillTwoCylinderTest(into);
        return true;
    };
    // The window was made with the earlier hooks, so the changed ones must be handed over before
    // the next build.
    w.SetHooks(f.hooks);
    f.prompt.ExpectMessageAnyTitle(std::string(kTestNotFoundText) + f.app.files.TestPath, Buttons::OK, Answer::OK);
    w.BuildGraph();
    EXPECT_EQ(f.app.graphscreen.FirstSetIsCurrent, 0);
    // The unreadable test takes no slot: of the two candidates one is left.
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 1);
}

}  // namespace
}  // namespace corvanta
