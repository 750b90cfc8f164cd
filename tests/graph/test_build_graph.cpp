// Building the graph from the current test and the tests marked in the history log.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/output_specs.h"
#include "graph/graph_test_support.h"
#include "model/open_file.h"

namespace corvanta {
namespace {

using testing::GraphFixture;
using testing::SpecLine;

TEST(BuildGraph, CurrentTestAloneInSingleTestMode) {
    GraphFixture f;
    f.Mark(1);
    GraphWindow& w = f.Window();
    w.BuildGraph();
    const GraphState& g = f.app.graphscreen;
    EXPECT_EQ(g.NumGrTests, 1);
    EXPECT_EQ(g.NumGrLines, 4);  // 2 cylinders, intake and exhaust
    EXPECT_EQ(g.StdTestName[0], "Current Test");
    EXPECT_EQ(g.StdLineName[1], "Cyl 1 Exh CFM");
    EXPECT_EQ(w.plot.NumSets(), 4);
    EXPECT_EQ(w.plot.NumPoints(), 3);
    EXPECT_FLOAT_EQ(w.plot.Point(1, 1).x, 0.1f);
    EXPECT_EQ(g.XAxisTitle, "   Valve Lift");
    EXPECT_EQ(f.app.history.HistGraph[1], 1);
}

TEST(BuildGraph, NineMarkedTestsGraphEightAndLaterMarksAreCleared) {
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    f.app.output.OutSpecLine = SpecLine("Corr CFM  Intake", {{0, "CFM"}});
    for (int i = 1; i <= 9; ++i) f.Mark(i);
    // The two left out are named, with the reason.
    f.prompt.ExpectMessage(
        "Not every test marked 'Yes' to 'Graph?' in the History Log fits on this graph.  A graph holds at most 8 "
        "tests and 32 lines, and every test on it takes as many lines as the test with the most cylinders.\r\r"
        "Left out:\r    Test 8 (t8)   (8 tests are graphed already; its mark is taken off)\r    Test 9 (t9)   (8 tests "
        "are graphed already; its mark is taken off)\r\rTo graph them, mark fewer tests in the History Log, or graph "
        "the average or one cylinder (Graph Type).",
        "", Buttons::OK, Answer::OK);
    f.Window().BuildGraph();
    EXPECT_TRUE(f.prompt.AllShown());
    const GraphState& g = f.app.graphscreen;
    EXPECT_EQ(g.NumGrTests, 8);
    EXPECT_EQ(g.NumGrLines, 16);
    EXPECT_EQ(g.StdTestName[7], "Test 7");
    EXPECT_EQ(f.app.history.HistGraph[7], 1);
    EXPECT_EQ(f.app.history.HistGraph[8], 0);
    EXPECT_EQ(f.app.history.HistGraph[9], 0);
}

TEST(BuildGraph, SixteenPortsOfBothSidesWithVelocitiesLeaveRoomForOneTest) {
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    f.app.output.OutSpecLine = SpecLine("Calc Velocities  Int & Exh", {{5, "Vlv Vel"}, {6, "Port Vel"}});
    f.Mark(1);
    f.app.history.HistPorts[0] = "16";
    f.prompt.ExpectMessage(
        "Not every test marked 'Yes' to 'Graph?' in the History Log fits on this graph.  A graph holds at most 8 "
        "tests and 32 lines, and every test on it takes as many lines as the test with the most cylinders.\r\r"
        "Left out:\r    Test 1 (t1)   (no room: every test takes 32 lines, with it 64 lines in all)\r\rTo graph it, "
        "mark fewer tests in the History Log, or graph the average or one cylinder (Graph Type).",
        "", Buttons::OK, Answer::OK);
    f.Window().BuildGraph();
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 1);
    EXPECT_EQ(f.Window().plot.NumSets(), 32);
}

TEST(BuildGraph, AMarkedEightCylinderTestLeftOutIsNamedAndTheOthersAreGraphed) {
    // Five tests marked "Graph?", the third an eight-cylinder one: with it every test would take
    // 16 lines, so it is left out (and named, once); the current test and the four others fit.
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    for (int i = 1; i <= 5; ++i) f.Mark(i);
    f.app.history.HistPorts[3] = "16";
    f.app.history.HistTitle[3] = "v8-0042";
    const std::string told =
        "Not every test marked 'Yes' to 'Graph?' in the History Log fits on this graph.  A graph holds at most 8 "
        "tests and 32 lines, and every test on it takes as many lines as the test with the most cylinders.\r\r"
        "Left out:\r    v8-0042 (t3)   (8 cylinders: with it every test would take 16 lines, 64 lines in all)\r\rTo "
        "graph it, mark fewer tests in the History Log, or graph the average or one cylinder (Graph Type).";
    f.prompt.ExpectMessage(told, "", Buttons::OK, Answer::OK);
    GraphWindow& w = f.Window();
    w.BuildGraph();
    EXPECT_TRUE(f.prompt.AllShown());
    const GraphState& g = f.app.graphscreen;
    ASSERT_EQ(g.NumGrTests, 5);
    EXPECT_EQ(g.NumGrLines, 20);
    EXPECT_EQ(g.StdTestName[2], "Test 2");
    EXPECT_EQ(g.StdTestName[3], "Test 4");
    EXPECT_EQ(f.app.history.HistGraph[3], 1) << "its mark stays, for a graph with fewer tests";
    // The same graph built again (the screen activated again) does not say it again.
    w.BuildGraph();
    EXPECT_EQ(g.NumGrTests, 5);
    // Graphing the average takes two lines a test: now it fits as well.
    f.app.graph.GraphCylSel = 1;
    w.BuildGraph();
    EXPECT_EQ(g.NumGrTests, 6);
    EXPECT_TRUE(f.prompt.AllShown());
    // Back to all cylinders: it is left out again, and said again.
    f.app.graph.GraphCylSel = 0;
    f.prompt.ExpectMessage(told, "", Buttons::OK, Answer::OK);
    w.BuildGraph();
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(g.NumGrTests, 5);
}

TEST(BuildGraph, ACrankGraphLeavesOffTheTestsWithoutUsableEngineSpecsAndNamesThemInOneMessage) {
    // The current test (an example with its engine) and three added tests, two of them with an
    // engine spec that stops the estimate: the crank-angle graph holds the two others, and one
    // plain message names the two left off.
    GraphFixture f;
    {
        const std::filesystem::path example =
            std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / "SBC-Ported";
        std::filesystem::copy_file(example, f.home.File(kCurrentWorkFile),
                                   std::filesystem::copy_options::overwrite_existing);
        testing::ScriptedPrompt quiet;
        f.app.fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(f.app, quiet, mode);
        ASSERT_EQ(f.app.fileio.OpenFailed, 0);
        f.app.files.TestPath = "/x/KZRDAT/EXAMPLES/SBC-Ported";
        f.app.files.EnginePath = (std::filesystem::path(CORVANTA_DATA_DIR) / "XENGINE" / "SBC-350").string();
    }
    std::string base = "PLOTSPC";
    ASSERT_EQ(FindOutputSpec(CORVANTA_DATA_DIR, f.app.prefs, base, "Lift +Ovlp Area Int & Exh",
                             f.app.output.OutSpecLine),
              OutputSpecStatus::Ok);
    f.app.output.OutSpecName = "Lift +Ovlp Area Int & Exh";
    f.app.config.GraphRPM = 6000;
    f.app.config.MultiTestGraph = 1;
    f.app.history.HistPorts[0] = "2";
    f.app.history.HistPoints[0] = "12";
    for (int i = 1; i <= 3; ++i) {
        f.Mark(i);
        f.app.history.HistPorts[i] = "2";
        f.app.history.HistPoints[i] = "12";
    }
    f.hooks.LoadTest = [&f](const std::string& path, TestTables& into) {
        into = f.app.test;
        // No usable stroke-to-rod figure: the estimate stops on a division by zero.
        if (path == "/tests/t1" || path == "/tests/t3") into.Spec(kSecEngine, 20) = "1";
        return true;
    };
    f.prompt.ExpectMessage(
        "These tests are left off this crank-angle graph: their Engine or Head specs seem incorrect or blank.\r\r"
        "    t1\r    t3\r\rA crank-angle graph is worked out from a test's Engine Specs (bore, stroke, rod length, "
        "cam) and its flow.  Double check the Engine Specs of these tests to graph them here.",
        "", Buttons::OK, Answer::OK);
    GraphWindow& w = f.Window();
    w.BuildGraph();
    EXPECT_TRUE(f.prompt.AllShown());
    const GraphState& g = f.app.graphscreen;
    EXPECT_EQ(f.app.config.CrankGraph, 1);
    ASSERT_EQ(g.NumGrTests, 2);
    EXPECT_EQ(g.StdTestName[0], "Current Test");
    EXPECT_EQ(g.StdTestName[1], "Test 2");
    EXPECT_GT(g.NumGrLines, 0);
    // One test left off: the message says it of that test.
    EXPECT_EQ(CrankGraphLeftOutText({"Twin-Cyl"}),
              "This test is left off this crank-angle graph: its Engine or Head specs seem incorrect or blank.\r\r"
              "    Twin-Cyl\r\rA crank-angle graph is worked out from a test's Engine Specs (bore, stroke, rod "
              "length, cam) and its flow.  Double check the Engine Specs of this test to graph it here.");
    EXPECT_EQ(CrankGraphLeftOutText({}), "");
}

TEST(BuildGraph, ATestNamedByTwoEntriesIsGraphedOnce) {
    // Entries 2 and 4 name the current test's file and entry 1's file again (an older history):
    // each test is graphed once and takes no place of another.
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    f.app.history.HistFile[0] = "/tests/current";
    for (int i = 1; i <= 4; ++i) f.Mark(i);
    f.app.history.HistFile[2] = "/TESTS/Current";
    f.app.history.HistFile[4] = "/tests/t1";
    f.Window().BuildGraph();
    const GraphState& g = f.app.graphscreen;
    ASSERT_EQ(g.NumGrTests, 3);
    EXPECT_EQ(g.StdTestName[0], "Current Test");
    EXPECT_EQ(g.StdTestName[1], "Test 1");
    EXPECT_EQ(g.StdTestName[2], "Test 3");
}

TEST(BuildGraph, TestsAnAddedTestTakesOffAreNamedOnceInAddTestsWordsAndAllOfThemForTheHistoryLog) {
    // Four one-cylinder tests added one by one, then a four-cylinder one: with it every test takes 8
    // lines and only four tests fit. The box names the two it took off, as taken off by that Add
    // Test; the next Add Test names only the test it takes off in turn. The History Log's "Graph
    // Tests Marked 'Yes'" names every marked test left out; a plain rebuild says nothing.
    GraphFixture f;
    f.app.history.HistPorts[0] = "2";
    f.app.history.HistFile[0] = f.app.files.TestPath = "/tests/Current";
    const auto add = [&](const std::string& name, const std::string& ports) {
        HistoryLog& h = f.app.history;
        for (int k = 20; k >= 1; --k) h.CopyEntry(k, k + 1);
        h.HistFile[1] = "/tests/" + name;
        h.HistTitle[1] = LCase(name);
        h.HistPorts[1] = ports;
        h.HistPoints[1] = "3";
        h.HistGraph[1] = 1;
        f.tests[h.HistFile[1]] = "28";
        f.app.fileio.GraphTestAdded = 1;
        f.Window().Activate();
        EXPECT_TRUE(f.prompt.AllShown()) << name;
    };
    GraphWindow& w = f.Window();
    w.Activate();
    const GraphState& g = f.app.graphscreen;
    ASSERT_EQ(g.NumGrTests, 1);
    for (const char* name : {"A", "B", "C", "D"}) add(name, "2");
    ASSERT_EQ(g.NumGrTests, 5);
    const std::string rule =
        "\rA graph holds at most 8 tests and 32 lines, and every test on it takes as many lines as the test with "
        "the most cylinders.  A test left out for room keeps its mark: to graph it, mark fewer tests in the History "
        "Log, or graph the average or one cylinder (Graph Type).";
    f.prompt.ExpectMessage("Adding four took these tests off the graph (it has 4 cylinders):\r"
                           "    b   (no room: every test takes 8 lines, with it 40 lines in all)\r"
                           "    a   (no room: every test takes 8 lines, with it 40 lines in all)\r" + rule,
                           "", Buttons::OK, Answer::OK);
    add("Four", "8");
    ASSERT_EQ(g.NumGrTests, 4);
    EXPECT_EQ(g.StdTestName[1], "four");
    EXPECT_EQ(f.app.history.HistGraph[5], 1) << "b keeps its mark";
    f.prompt.ExpectMessage("Adding e took this test off the graph (it has 1 cylinder):\r"
                           "    c   (no room: every test takes 8 lines, with it 40 lines in all)\r" + rule,
                           "", Buttons::OK, Answer::OK);
    add("E", "2");
    ASSERT_EQ(g.NumGrTests, 4);
    // A rebuild names nobody again.
    w.Activate();
    EXPECT_TRUE(f.prompt.AllShown());
    // The History Log asked for the marked tests: all three left out are named.
    f.prompt.ExpectMessage(
        "Not every test marked 'Yes' to 'Graph?' in the History Log fits on this graph.  A graph holds at most 8 "
        "tests and 32 lines, and every test on it takes as many lines as the test with the most cylinders.\r\r"
        "Left out:\r    c   (no room: every test takes 8 lines, with it 40 lines in all)\r"
        "    b   (no room: every test takes 8 lines, with it 40 lines in all)\r"
        "    a   (no room: every test takes 8 lines, with it 40 lines in all)\r\rTo graph them, mark fewer tests in "
        "the History Log, or graph the average or one cylinder (Graph Type).",
        "", Buttons::OK, Answer::OK);
    f.app.graphscreen.HistoryPicked = 1;
    w.Activate();
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(g.NumGrTests, 4);
    // An added test that cannot go on at all (with it every test would take more than the graph
    // holds) is named as not put on.
    f.prompt.ExpectMessage("big is not put on the graph:\r"
                           "    big   (16 cylinders: with it every test would take 32 lines, 64 lines in all)\r" +
                               rule,
                           "", Buttons::OK, Answer::OK);
    add("Big", "32");
    EXPECT_EQ(g.NumGrTests, 4);
}

TEST(BuildGraph, HistoryCountsAreClampedToWhatAPlotHolds) {
    GraphFixture f;
    f.app.history.HistPorts[0] = "400";
    f.app.history.HistPoints[0] = "9000";  // a metric test of 4000 points
    f.Window().BuildGraph();
    EXPECT_LE(f.Window().plot.NumPoints(), 126);
    EXPECT_LE(f.app.graphscreen.NumGrLines, 32);
}

TEST(BuildGraph, AsTestedGraphIsCorrectedToTheFirstTestsPressure) {
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    f.app.output.OutSpecName = "Corr CFM  Intake";
    f.app.output.OutSpecLine = SpecLine("Corr CFM  Intake", {{0, "CFM"}});
    f.app.graph.GraphPresMode = 1;
    f.Mark(1, "10");
    f.Window().BuildGraph();
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 2);
    EXPECT_EQ(f.app.graphscreen.StdGrTitle, "All CFM  Intake   Corr to: 28.0\"");
    EXPECT_EQ(f.app.graph.GraphPresMode, 1);  // as tested again afterwards
}

TEST(BuildGraph, StandardTitles) {
    TitleInputs in;
    in.OutSpecName = "Corr CFM  Int & Exh";
    in.CorrPresInt = 28;
    in.CorrPresExh = 10;
    in.GraphCylSel = 22;
    EXPECT_EQ(StandardGraphTitle(in), "21th Cyl, CFM  Int & Exh   Corr to: 28.0\"");
    in.GraphCylSel = 5;
    in.GraphPresMode = 1;
    in.SeparateExhPres = 1;
    EXPECT_EQ(StandardGraphTitle(in), "4th Cyl, CFM  Int & Exh   Tested at: 28.0\" Int, 10.0\" Exh");
    in.GraphCylSel = 1;
    in.test_pressure_axis = true;
    EXPECT_EQ(StandardGraphTitle(in), "Avg CFM  Int & Exh");
    TitleInputs crank;
    crank.crank = true;
    crank.OutSpecLine = SpecLine("Cyl Psuedo Pres +Lift", {});
    crank.GraphRPM = 6000;
    EXPECT_EQ(StandardGraphTitle(crank), "Cyl Psuedo Pres +Lift at 6000 RPM");
    // The other crank-angle graphs are titled with their own name.
    crank.OutSpecLine = SpecLine("Eff Area +Curtain Int & Exh", {});
    EXPECT_EQ(StandardGraphTitle(crank), "Eff Area +Curtain Int & Exh");
    crank.OutSpecLine = SpecLine("Lift +Ovlp Area Int & Exh", {});
    EXPECT_EQ(StandardGraphTitle(crank), "Lift +Ovlp Area Int & Exh");
}

TEST(BuildGraph, ATestAddedToTheGraphIsGraphedUntilTheScreenCloses) {
    GraphFixture f;
    GraphWindow& w = f.Window();
    w.Activate();
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 1);
    EXPECT_TRUE(w.menu.visible["mnuMulti"]);
    // Add Test entered a test in the history below the current test, marked for the graph.
    f.Mark(1);
    f.app.fileio.GraphTestAdded = 1;
    w.Activate();
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 2);
    EXPECT_EQ(f.app.graphscreen.StdTestName[1], "Test 1");
    EXPECT_EQ(f.app.config.MultiTestGraph, 1);
    EXPECT_TRUE(w.menu.visible["mnuSingle"]);
    EXPECT_EQ(f.app.fileio.GraphTestAdded, 0);
    // Closing the screen: the next graph is of the current test alone again, although the added
    // test keeps its mark.
    w.Unload();
    EXPECT_EQ(f.app.config.MultiTestGraph, 0);
    EXPECT_EQ(f.app.history.HistGraph[1], 1);
    f.window.reset();
    f.Window().Activate();
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 1);
}

TEST(BuildGraph, MultipleTestsChosenByTheUserStayChosen) {
    for (const char* item : {"mnuMulti", "mnuSingle"}) {
        SCOPED_TRACE(item);
        GraphFixture f;
        f.Mark(1);
        GraphWindow& w = f.Window();
        f.app.fileio.GraphTestAdded = 1;
        w.Activate();
        ASSERT_EQ(f.app.config.MultiTestGraph, 1);
        w.MenuCommand(item);
        if (std::string(item) == "mnuSingle") w.MenuCommand("mnuMulti");
        w.Unload();
        EXPECT_EQ(f.app.config.MultiTestGraph, 1);
    }
}

TEST(BuildGraph, MissingTestIsReportedAndItsMarkCleared) {
    GraphFixture f;
    f.app.config.MultiTestGraph = 1;
    f.Mark(1);
    f.Mark(2);
    f.tests.erase("/tests/t1");
    f.prompt.ExpectMessage(std::string(kTestNotFoundText) + "/tests/t1", "", Buttons::OK, Answer::OK);
    f.Window().BuildGraph();
    EXPECT_EQ(f.app.history.HistGraph[1], 0);
    EXPECT_EQ(f.app.history.HistGraph[2], 1);
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 2);
    EXPECT_EQ(f.app.graphscreen.StdTestName[1], "Test 2");
}

TEST(BuildGraph, NoTestPickedAndNoneOpen) {
    GraphFixture f;
    f.app.TestLoaded = 0;
    f.prompt.ExpectMessage(kNoTestsPickedText, "", Buttons::OK, Answer::OK);
    f.Window().BuildGraph();
    EXPECT_EQ(f.Window().plot.NumSets(), 1);
}

TEST(BuildGraph, TheCurrentTestIsGraphedAsTheMainWindowHoldsItAndNeverReplaced) {
    // A test opened in the main window while the graph screen is open is not in the current-work
    // file yet: the graph shows it all the same, and neither a build nor closing the screen puts
    // the file's older test into the tables (here the file is gone altogether).
    GraphFixture f;
    f.hooks.LoadTest = nullptr;  // the program's own loading
    GraphWindow& w = f.Window();
    SetDataColumns(f.app.test, f.app.prefs);
    f.app.test.Spec(kSecTestOptions, 0) = "27";
    f.app.files.TestPath = "/elsewhere/opened";
    f.app.test.TestChanged = 0;
    f.app.TestChangedSaved = 1;
    std::filesystem::remove(f.home.File(kCurrentWorkFile));
    w.Activate();
    EXPECT_EQ(f.app.graphscreen.NumGrTests, 1);
    EXPECT_GT(f.app.graphscreen.NumGrLines, 0);
    EXPECT_GT(w.DataYMax, 0) << "the current test's curves are on the graph";
    w.Unload();
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(f.app.test.Spec(kSecTestOptions, 0), "27");
    EXPECT_EQ(f.app.files.TestPath, "/elsewhere/opened");
    EXPECT_EQ(f.app.test.TestChanged, 0) << "nothing the graph did changed the test";
}

// A step of an axis on round numbers: 1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten.
bool RoundStep(double step) {
    if (!(step > 0)) return false;
    const double m = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double r : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (std::fabs(m - r) < 1e-6) return true;
    return false;
}

TEST(BuildGraph, AxesWithoutAUsableRangeAreDrawnOnRoundStepsForOneTestOrSeveral) {
    // View > Zoom before any zoom box: the empty zoom window is refused on both axes, which the
    // chart then scales from the points, on round steps all the same.
    for (int multi : {0, 1}) {
        SCOPED_TRACE(multi);
        GraphFixture f;
        f.app.config.MultiTestGraph = multi;
        f.Mark(1, "10");
        f.Mark(2, "20");
        GraphWindow& w = f.Window();
        f.app.graphscreen.FullView = 0;
        w.BuildGraph();
        ASSERT_EQ(f.app.graphscreen.NumGrTests, multi == 1 ? 3 : 1);
        for (const ChartAxis* axis : {&w.plot.x_axis, &w.plot.y_axis}) {
            EXPECT_TRUE(RoundStep(Chart::AxisStep(*axis))) << axis->min << " to " << axis->max << " in "
                                                            << axis->divisions;
        }
        // Every point is on the plot.
        const ChartLayout& l = w.plot.Layout();
        EXPECT_LE(l.xmin, w.DataXMin);
        EXPECT_GE(l.xmax, w.DataXMax);
        EXPECT_LE(l.ymin, w.DataYMin);
        EXPECT_GE(l.ymax, w.DataYMax);
    }
}

}  // namespace
}  // namespace corvanta
