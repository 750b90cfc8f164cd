// The road of a graph off-screen: the Graph command opens the graph options menu, Make Graph shows
// the graph screen; two tests added with Add Test and Mulitple Tests put three tests' lines on the
// plot; the cursor steps, a drag zooms, the toolbar zooms, a right click in the legend hides a
// line, and Esc gives the main window its test back unchanged.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "calcmenu/graph_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "graph/ui/chart_view.h"
#include "calc/output_specs.h"
#include "graph/ui/frmEdtGraph.h"
#include "graph/ui/frmGrCom.h"
#include "graph/ui/frmGraphx.h"
#include "graph/ui/graph_screens.h"
#include "graph/ui/grphscal.h"
#include "library/ui/Rtrvfile.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/mainwin_fixture.h"
#include "model/entry_limits.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/test_file.h"
#include "model/test_summary.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "report/report_job.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;
using testing::Settle;

struct PdfText {
    int pages = 0;
    std::string text;
};

PdfText ReadPdf(const QString& path) {
    PdfText out;
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) out.pages = line.mid(6).trimmed().toInt();
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(20000);
    out.text = text.readAllStandardOutput().toStdString();
    return out;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class GraphRoad : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(state, home);
        testing::LoadFixture(state, home, "mainwin_4cyl.vxq");
        state.prefs.HistSize = 25;
        std::filesystem::create_directories(home.Path() / kTestFolder / "Graphs");
        for (const char* f : {"mainwin_4cyl.vxq", "mainwin_2cyl.vxq", "mainwin_8cyl.vxq", "test_1cyl_english.vxq",
                              "mainwin_2cyl_m.vxq"})
            std::filesystem::copy_file(ScratchHome::FixturePath(f), home.Path() / kTestFolder / "Graphs" / f);
        main = std::make_unique<QMainWindow>();
        main->setObjectName("frmMain");
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        // On a real desktop the main window's activation arrives later: let it settle first, so
        // that it does not take the activation from the menu opened next.
        (void)QTest::qWaitForWindowActive(main.get(), 2000);
        stack.Activate(main.get());
        graphs = std::make_unique<GraphScreens>(state, prompt, stack, main.get());
        GraphScreenHooks hooks;
        // The program's Open dialog, over the graph screen for Add Test.
        library.file = &open_file_hooks;
        hooks.file.ShowOpenForm = [this]() { ShowOpenForm(state, prompt, stack, library, main.get()); };
        screen_hooks = hooks;
        graphs->SetHooks(hooks);
        Settle();
    }
    void TearDown() override {
        if (dialog) delete dialog.data();
        graphs.reset();
    }
    // Graph, the first graph type, Make Graph.
    frmGraphx* MakeGraph() {
        PrepareGraphMenu(state, prompt);
        CalcMenuHooks hooks;
        hooks.ShowGraph = [this]() { graphs->ShowGraph(); };
        dialog = new frmCalcData(state, prompt, stack, hooks, main.get());
        dialog->LoadAndShow();
        (void)QTest::qWaitForWindowActive(dialog, 2000);
        Settle();
        if (!dialog) return nullptr;
        QTest::mouseClick(dialog->Command(3), Qt::LeftButton);
        Settle();
        if (graphs->GraphWindowScreen()) (void)QTest::qWaitForWindowActive(graphs->GraphWindowScreen(), 2000);
        Settle();
        return graphs->GraphWindowScreen();
    }
    // Add Test: the test is picked in the category "Graphs" of the Open dialog by mouse, and Open
    // closes the dialog, which hands the activation back to the graph screen.
    void AddTest(frmGraphx* g, const std::string& file) {
        g->RunMenu("mnuAddTestPro");
        Settle();
        PickInOpenDialog(file);
    }
    void PickInOpenDialog(const std::string& file) {
        Rtrvfile* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<Rtrvfile*>(w); r && r->isVisible()) d = r;
        ASSERT_NE(d, nullptr) << "the Open dialog is not on the screen";
        for (auto [list, text] : {std::pair{d->List1(), std::string("Graphs")}, std::pair{d->List2(), file}}) {
            const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
            Settle();
        }
        QTest::mouseClick(d->Command(1), Qt::LeftButton);
        Settle();
    }
    // Graph Type: the graph options menu over the graph screen, the type chosen in its list, Make
    // Graph; the graph screen takes the activation back.
    void ChooseGraphType(frmGraphx* g, const QString& type) {
        CalcMenuHooks hooks;
        hooks.ShowGraph = [this]() { graphs->ShowGraph(); };
        state.ChildFormUp = 1;
        state.calcmenu.CalcMenuType = 1;
        dialog = new frmCalcData(state, prompt, stack, hooks, main.get());
        dialog->LoadAndShow();
        Settle();
        ASSERT_TRUE(dialog);
        QComboBox* list = nullptr;
        for (int k = 0; k < 8 && !list; ++k)
            if (QComboBox* c = dialog->Combo1(k); c && c->findText(type, Qt::MatchStartsWith) >= 0) list = c;
        ASSERT_NE(list, nullptr) << type.toStdString();
        const int at = list->findText(type, Qt::MatchStartsWith);
        list->setCurrentIndex(at);
        emit list->activated(at);
        Settle();
        QTest::mouseClick(dialog->Command(3), Qt::LeftButton);
        Settle();
        ASSERT_EQ(graphs->GraphWindowScreen(), g);
    }
    // Graph Scales: the four boxes of the lift graph (or the crank-angle graph), then OK.
    void SetScales(frmGraphx* g, std::array<const char*, 4> boxes, int first_box = 0) {
        g->RunMenu("mnuSpecifyAxes");
        Settle();
        grphscal* s = graphs->Scales();
        ASSERT_NE(s, nullptr);
        if (state.graphscreen.FullView != 0) QTest::mouseClick(s->Command1(2), Qt::LeftButton);  // AutoScaling off
        for (int i = 0; i < 4; ++i) s->Text1(first_box + i)->setText(boxes[static_cast<size_t>(i)]);
        QTest::mouseClick(s->Command1(0), Qt::LeftButton);
        Settle();
        EXPECT_EQ(graphs->Scales(), nullptr) << "the dialog refused the scales";
    }
    // File > Open in the main window: the test picked in the category "Graphs" becomes the
    // current test (the current-work file is written only later, by the main window).
    void OpenInMainWindow(const std::string& file) {
        state.fileio.OpenForGraph = 0;
        state.fileio.FileKind = kFileTest;
        state.fileio.UseWinDialog = 0;
        ShowOpenForm(state, prompt, stack, library, main.get());
        Settle();
        PickInOpenDialog(file);
    }

    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<GraphScreens> graphs;
    GraphScreenHooks screen_hooks;
    FileHooks open_file_hooks;
    LibraryDialogHooks library;
    QPointer<frmCalcData> dialog;
};

TEST_F(GraphRoad, ThreeTestsCursorZoomHideAndBack) {
    const std::string before_title = state.test.Spec(kSecTestOptions, 0);
    const std::string before_path = state.files.TestPath;
    state.test.TestChanged = 1;
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    GraphWindow& core = g->Core();
    const GraphState& gs = state.graphscreen;
    EXPECT_EQ(gs.NumGrTests, 1);
    EXPECT_EQ(gs.NumGrLines, 8);  // 4 cylinders, intake and exhaust
    ASSERT_FALSE(state.files.TestTitle.empty());
    EXPECT_EQ(g->windowTitle(), QString::fromStdString("Corvanta v3.0  [ " + state.files.TestTitle + " ] "));

    // Each Add Test is graphed as the Open dialog hands the screen back.
    AddTest(g, "mainwin_2cyl.vxq");
    EXPECT_EQ(gs.NumGrTests, 2);
    EXPECT_FALSE(g->Action("mnuMulti")->isVisible());
    EXPECT_TRUE(g->Action("mnuSingle")->isVisible());
    AddTest(g, "mainwin_4cyl.vxq");
    EXPECT_EQ(gs.NumGrTests, 3);
    EXPECT_EQ(core.plot.NumSets(), 24);
    // Multiple tests chosen by the user: kept after the screen closes.
    g->RunMenu("mnuSingle");
    Settle();
    EXPECT_EQ(gs.NumGrTests, 1);
    g->RunMenu("mnuMulti");
    Settle();
    EXPECT_EQ(gs.NumGrTests, 3);
    EXPECT_FALSE(g->Action("mnuMulti")->isVisible());
    EXPECT_TRUE(g->Action("mnuSingle")->isVisible());
    // The current test stays in the tables through every build.
    EXPECT_EQ(state.files.TestPath, before_path);

    // The cursor: on, one step right.
    QTest::mouseClick(g->Command3D1(2), Qt::LeftButton);
    EXPECT_EQ(gs.CursorOn, 1);
    const double first = core.CursorX;
    QTest::mouseClick(g->Command3D1(5), Qt::LeftButton);
    EXPECT_GT(core.CursorX, first);
    EXPECT_EQ(g->Action("mnuCursor")->text(), "Turn Cursor Off");
    // By key: Space on the focused button steps; with Shift down it jumps a fifth of the axis first.
    g->Command3D1(5)->setFocus();
    QTest::keyClick(g->Command3D1(5), Qt::Key_Space);
    const double second = core.CursorX;
    EXPECT_GT(second, first);
    QTest::keyClick(g->Command3D1(5), Qt::Key_Space, Qt::ShiftModifier);
    const ChartLayout axes = core.plot.Layout();
    EXPECT_GE(core.CursorX, second + 0.2 * (axes.xmax - axes.xmin));
    QTest::mouseClick(g->Command3D1(3), Qt::LeftButton);
    EXPECT_EQ(gs.CursorOn, 0);

    // A drag on the plot zooms.
    ChartView* plot = g->Graph1();
    const ChartLayout l = core.plot.Layout();
    const auto at = [&](double x, double y) {
        return QPoint(static_cast<int>(core.plot.ViewX(x) / plot->UnitsPerPixel()),
                      static_cast<int>(plot->height() - core.plot.ViewY(y) / plot->UnitsPerPixel()));
    };
    const double span = l.xmax - l.xmin;
    const QPoint from = at(l.xmin + span * 0.3, l.ymax * 0.9);
    const QPoint to = at(l.xmin + span * 0.7, l.ymax * 0.2);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), plot->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    EXPECT_EQ(gs.FullView, 0);
    EXPECT_LT(core.plot.Layout().xmax - core.plot.Layout().xmin, span);

    // Zoom in on an X axis of 5 divisions leaves 3 of them.
    core.plot.x_axis = ChartAxis{0.5, 0, 5, "#.000", 2, {}};
    core.plot.Draw();
    QTest::mouseClick(g->Command3D1(11), Qt::LeftButton);
    EXPECT_NEAR(core.plot.x_axis.min, 0.1, 1e-9);
    EXPECT_NEAR(core.plot.x_axis.max, 0.4, 1e-9);

    // A right click on the second line's legend row hides it.
    ChartView* legend = g->Graph2();
    const QPoint row(static_cast<int>(20 / legend->UnitsPerPixel()),
                     static_cast<int>(legend->height() - core.LegendRowY[2] / legend->UnitsPerPixel()));
    QTest::mouseClick(legend, Qt::RightButton, {}, row);
    EXPECT_EQ(core.LineHidden[2], 1);
    EXPECT_EQ(core.plot.Point(2, 1).flag, 1);
    EXPECT_EQ(core.plot.Point(1, 1).flag, 0);

    // A picture of the screen for the eye (CORVANTA_GRAPH_SHOT names the file).
    if (const char* shot = std::getenv("CORVANTA_GRAPH_SHOT")) g->grab().save(shot);

    // Esc leaves the current test and its change flag as they were.
    QPointer<frmGraphx> alive = g;
    QTest::keyClick(g, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(graphs->GraphWindowScreen(), nullptr);
    EXPECT_EQ(state.test.Spec(kSecTestOptions, 0), before_title);
    EXPECT_EQ(state.files.TestPath, before_path);
    EXPECT_EQ(state.test.TestChanged, 1);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(GraphRoad, ATestOpenedInTheMainWindowStaysTheCurrentTestThroughGraphsAndBack) {
    // Graph the current test with two tests added, then File > Open another test in the main
    // window while the graph screen stays open; back on the graph screen, then Back: the test the
    // user opened stays the current test. Its port map graph is of it too.
    std::filesystem::copy_file(ScratchHome::FixturePath("test_4cyl_metric.vxq"),
                               home.Path() / kTestFolder / "Graphs" / "Probe4Metric");
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    AddTest(g, "mainwin_2cyl.vxq");
    AddTest(g, "test_1cyl_english.vxq");
    ASSERT_EQ(state.graphscreen.NumGrTests, 3);

    const std::string opened = (home.Path() / kTestFolder / "Graphs" / "Probe4Metric").string();
    prompt.ExpectMessageAnyTitle("This file:\r\r    " + DisplayPath(opened) +
                                     "\r\rWas saved with Metric units but the program is set to English units in the "
                                     "Preferences menu.  All the numbers in this file will be converted to English units.",
                                 Buttons::OK, Answer::OK);
    OpenInMainWindow("Probe4Metric");
    ASSERT_TRUE(SamePathText(state.files.TestPath, opened));
    const std::string opened_lift = state.test.Cell(0, 4, 0);
    stack.Activate(g);
    Settle();
    EXPECT_TRUE(SamePathText(state.files.TestPath, opened)) << "the graph's build put another test back";
    EXPECT_EQ(state.test.Cell(0, 4, 0), opened_lift);
    EXPECT_EQ(g->windowTitle(), QString("Corvanta v3.0  [ Probe4Metric ] "));
    EXPECT_EQ(state.graphscreen.StdTestName[0], state.history.HistTitle[0]);
    EXPECT_TRUE(SamePathText(state.history.HistFile[0], opened));
    QTest::keyClick(g, Qt::Key_Escape);
    Settle();
    ASSERT_EQ(graphs->GraphWindowScreen(), nullptr);
    EXPECT_TRUE(SamePathText(state.files.TestPath, opened)) << "Back put another test in the main window";
    EXPECT_EQ(state.test.Cell(0, 4, 0), opened_lift);

    // Graph, type "Intake Vel (port map)": the maps of the test the user opened.
    PrepareGraphMenu(state, prompt);
    std::string base = "PLOTSPC";
    FindOutputSpec(state.paths.install, state.prefs, base, "Intake Vel (port map)", state.output.OutSpecLine);
    ASSERT_FALSE(state.output.OutSpecLine.empty());
    state.output.OutSpecName = "Intake Vel (port map)";
    state.graphscreen.VelMapGraph = 1;
    graphs->ShowGraph();
    Settle();
    g = graphs->GraphWindowScreen();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), QString("Corvanta v3.0  [ Probe4Metric ] "));
    EXPECT_EQ(state.output.OutCnt, 4) << "a map for each of the four intake ports";
    QTest::keyClick(g, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(SamePathText(state.files.TestPath, opened));
    EXPECT_EQ(state.test.Cell(0, 4, 0), opened_lift);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(GraphRoad, FourTestsAddedOneByOneAreAllGraphedAndAMarkWithoutRoomIsNamed) {
    // An eight-cylinder test marked "Graph?" long ago, far down the history: with it every test
    // would take 16 lines. Four tests added one by one, one of them metric, are all graphed beside
    // the current test, in inches; the old mark is named once, as left out.
    for (const char* example : {"SBC-Stock", "SBC-Ported"})
        std::filesystem::copy_file(std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / example,
                                   home.Path() / kTestFolder / "Graphs" / example);
    OpenInMainWindow("SBC-Ported");
    HistoryLog& h = state.history;
    h.HistFile[10] = (home.Path() / kTestFolder / "Graphs" / "mainwin_8cyl.vxq").string();
    h.HistTitle[10] = "v8-old";
    h.HistPorts[10] = "16";
    h.HistPoints[10] = "10";
    h.HistIntVlvs[10] = "2";
    h.HistGraph[10] = 1;
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    const GraphState& gs = state.graphscreen;
    ASSERT_EQ(gs.NumGrTests, 1);
    prompt.ExpectMessageAnyTitle(
        "This test marked 'Yes' to 'Graph?' in the History Log does not fit on the graph:\r    v8-old "
        "(mainwin_8cyl.vxq)   (8 cylinders: with it every test would take 16 lines, 48 lines in all)\r\rA graph "
        "holds at most 8 tests and 32 lines, and every test on it takes as many lines as the test with the most "
        "cylinders.  A test left out for room keeps its mark: to graph it, mark fewer tests in the History Log, or "
        "graph the average or one cylinder (Graph Type).",
        Buttons::OK, Answer::OK);
    AddTest(g, "mainwin_2cyl.vxq");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(gs.NumGrTests, 2);
    AddTest(g, "test_1cyl_english.vxq");
    EXPECT_EQ(gs.NumGrTests, 3);
    const std::string metric = (home.Path() / kTestFolder / "Graphs" / "mainwin_2cyl_m.vxq").string();
    prompt.ExpectMessageAnyTitle("This file:\r\r    " + DisplayPath(metric) +
                                     "\r\rWas saved with Metric units but the program is set to English units in the "
                                     "Preferences menu.  All the numbers in this file will be converted to English units.",
                                 Buttons::OK, Answer::OK);
    AddTest(g, "mainwin_2cyl_m.vxq");
    EXPECT_EQ(gs.NumGrTests, 4);
    AddTest(g, "SBC-Stock");
    ASSERT_EQ(gs.NumGrTests, 5);
    EXPECT_EQ(gs.StdTestName[1], "ex-1001");
    EXPECT_EQ(gs.StdTestName[4], state.history.HistTitle[4]);
    EXPECT_EQ(h.HistTitle[10 + 4], "v8-old") << "moved down by the four tests added above it";
    EXPECT_EQ(h.HistGraph[10 + 4], 1) << "the old mark stays";
    // Every test in inches: the metric test's lifts of 1 to 10 mm are under .4 in.
    EXPECT_LT(g->Core().DataXMax, 1.0);
    EXPECT_GT(g->Core().DataXMax, 0.2);
    EXPECT_TRUE(prompt.AllShown());
    g->close();
    Settle();
}

TEST_F(GraphRoad, MissingTestIsReportedAndItsMarkCleared) {
    state.config.MultiTestGraph = 1;
    state.history.HistFile[1] = JoinPath(home.Path().string(), "gone.vxq");
    state.history.HistPorts[1] = "8";
    state.history.HistPoints[1] = "10";
    state.history.HistGraph[1] = 1;
    prompt.ExpectMessageAnyTitle(CannotOpenFileText(state.history.HistFile[1]), Buttons::OK, Answer::OK);
    prompt.ExpectMessage(std::string(kTestNotFoundText) + state.history.HistFile[1], "", Buttons::OK, Answer::OK);
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(state.history.HistGraph[1], 0);
    EXPECT_EQ(state.graphscreen.NumGrTests, 1);
    g->close();
    Settle();
}

TEST_F(GraphRoad, ScalesDialogSetsTheZoomWindowAndTitlesRename) {
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    g->RunMenu("mnuSpecifyAxes");
    Settle();
    grphscal* s = graphs->Scales();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->Command1(2), Qt::LeftButton);  // AutoScaling off
    EXPECT_EQ(state.graphscreen.FullView, 0);
    EXPECT_TRUE(s->Text1(0)->isEnabled());
    EXPECT_FALSE(s->Text1(4)->isEnabled());
    s->Text1(0)->setText(".4");
    s->Text1(1)->setText(".1");
    s->Text1(2)->setText("200");
    s->Text1(3)->setText("0");
    QTest::mouseClick(s->Command1(0), Qt::LeftButton);
    Settle();
    EXPECT_EQ(graphs->Scales(), nullptr);
    EXPECT_DOUBLE_EQ(state.graphscreen.ZoomX2, .4);
    EXPECT_DOUBLE_EQ(state.config.Scales.ScaleMaxY, 200);
    // The graph screen's activation rebuilds the graph with the typed window.
    EXPECT_NEAR(g->Core().plot.x_axis.max, .4, 1e-9);

    prompt.ExpectMessageAnyTitle(
        "In this menu, the mouse does not work reliably at picking items from the list (except for the first pick)."
        "\r\rWe recommend you use the up and down arrow keys for picking items from the list.\r\r(This message only "
        "shown once.)",
        Buttons::OK, Answer::OK);
    g->RunMenu("mnuFormatEditTitles");
    Settle();
    frmEdtGraph* t = graphs->Titles();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->List1()->count(), 1 + 1 * (1 + 8));
    t->PickRow(0);
    t->Text1()->setText("My flow graph");
    QTest::mouseClick(t->Command1(3), Qt::LeftButton);  // Use New Titles
    Settle();
    EXPECT_EQ(state.graphscreen.NewGrTitle, "My flow graph");
    EXPECT_EQ(state.graphscreen.UseNewTitles, 1);
    bool titled = false;
    for (const DrawItem& d : g->Core().plot.List().items)
        if (d.kind == DrawKind::Text && d.text == "My flow graph") titled = true;
    EXPECT_TRUE(titled);
    // White back colour: black texts and frames.
    g->RunMenu("mnuColorWhite");
    EXPECT_EQ(state.config.GraphBackColor, 15);
    EXPECT_EQ(g->Core().plot.List().back_color, 15);
    EXPECT_EQ(state.graphscreen.GraphTextColor, 0);
    if (const char* shot = std::getenv("CORVANTA_GRAPH_SHOT_WHITE")) g->grab().save(shot);
    EXPECT_TRUE(prompt.AllShown());
    g->close();
    Settle();
}

// ---- printing ---------------------------------------------------------------------------------------

class GraphPrinting : public GraphRoad {
protected:
    void SetUp() override {
        GraphRoad::SetUp();
        pdf = QString::fromStdString((home.Path() / "graph.pdf").string());
        SetProgramPrinterPdf(pdf);
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override {
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
        GraphRoad::TearDown();
    }
    frmGraphx* ThreeTests() {
        frmGraphx* g = MakeGraph();
        if (!g) return nullptr;
        AddTest(g, "mainwin_2cyl.vxq");
        AddTest(g, "mainwin_4cyl.vxq");
        g->RunMenu("mnuMulti");
        Settle();
        return g;
    }
    QString pdf;
};

TEST_F(GraphPrinting, GraphScalesAfterAZoomAndACrankGraphAfterTheScalesOnScreenAndPaper) {
    // A lift graph with a metric test beside the current one: a zoom box dragged, then Graph Scales
    // .2 to .3 and 100 to 300; then a window of 5 CFM, which the dialog takes; then a crank-angle
    // graph type: it is drawn on its own degrees and values, with whole degrees.
    for (const char* example : {"SBC-Ported", "Moto4V-Metric"})
        std::filesystem::copy_file(std::filesystem::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / example,
                                   home.Path() / kTestFolder / "Graphs" / example);
    OpenInMainWindow("SBC-Ported");
    const std::string metric = (home.Path() / kTestFolder / "Graphs" / "Moto4V-Metric").string();
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    const QString lift_type = QString::fromStdString(state.output.OutSpecName);
    prompt.ExpectMessageAnyTitle("This file:\r\r    " + DisplayPath(metric) +
                                     "\r\rWas saved with Metric units but the program is set to English units in the "
                                     "Preferences menu.  All the numbers in this file will be converted to English units.",
                                 Buttons::OK, Answer::OK);
    AddTest(g, "Moto4V-Metric");
    ASSERT_EQ(state.graphscreen.NumGrTests, 2);
    GraphWindow& core = g->Core();
    ChartView* plot = g->Graph1();
    const ChartLayout l = core.plot.Layout();
    const auto at = [&](double x, double y) {
        return QPoint(static_cast<int>(core.plot.ViewX(x) / plot->UnitsPerPixel()),
                      static_cast<int>(plot->height() - core.plot.ViewY(y) / plot->UnitsPerPixel()));
    };
    QTest::mousePress(plot, Qt::LeftButton, {}, at(l.xmin + 0.2 * (l.xmax - l.xmin), 0.8 * l.ymax));
    QMouseEvent move(QEvent::MouseMove, QPointF(at(l.xmin + 0.5 * (l.xmax - l.xmin), 0.3 * l.ymax)),
                     plot->mapToGlobal(QPointF(at(l.xmin + 0.5 * (l.xmax - l.xmin), 0.3 * l.ymax))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, at(l.xmin + 0.5 * (l.xmax - l.xmin), 0.3 * l.ymax));
    ASSERT_EQ(state.graphscreen.FullView, 0);

    SetScales(g, {".3", ".2", "300", "100"});
    EXPECT_NEAR(core.plot.x_axis.min, .2, 1e-9);
    EXPECT_NEAR(core.plot.x_axis.max, .3, 1e-9);
    EXPECT_NEAR(core.plot.y_axis.min, 100, 1e-9);
    EXPECT_NEAR(core.plot.y_axis.max, 300, 1e-9);
    SetScales(g, {".3", ".2", "205", "200"});
    EXPECT_NEAR(core.plot.y_axis.min, 200, 1e-9);
    EXPECT_NEAR(core.plot.y_axis.max, 205, 1e-9);

    // "Lift +Ovlp Area Int & Exh" against crank degrees, of the current test (the metric one has no
    // engine specs).
    g->RunMenu("mnuSingle");
    Settle();
    ChooseGraphType(g, "Lift +Ovlp Area Int & Exh");
    ASSERT_EQ(state.config.CrankGraph, 1);
    EXPECT_GE(core.plot.x_axis.max - core.plot.x_axis.min, 180) << "the lift graph's window on degrees";
    EXPECT_LE(core.plot.y_axis.min, core.DataYMin);
    EXPECT_GE(core.plot.y_axis.max, core.DataYMax);
    EXPECT_EQ(core.plot.x_axis.format, "####0");
    bool labelled = false;
    for (const DrawItem& d : core.plot.List().items)
        if (d.kind == DrawKind::Text && (d.text == "TDC" || d.text == "360" || d.text == "180" || d.text == "BDC"))
            labelled = true;
    EXPECT_TRUE(labelled) << "degrees on the X axis";
    // On paper the same: degrees as whole numbers.
    state.config.TipShown[20] = 1;
    g->RunMenu("mnuFilePrint");
    Settle();
    const PdfText printed = ReadPdf(pdf);
    const size_t axis = printed.text.find("Crank Deg");
    ASSERT_NE(axis, std::string::npos) << printed.text;
    const std::string degrees = printed.text.substr(axis, printed.text.find('\n', printed.text.find('\n', axis) + 1) - axis);
    EXPECT_NE(degrees.find(" 360 "), std::string::npos) << degrees;
    EXPECT_EQ(degrees.find('.'), std::string::npos) << degrees;
    // Its own limits typed in Graph Scales: drawn on them.
    SetScales(g, {"540", "180", "4", "0"}, 4);
    EXPECT_NEAR(core.plot.x_axis.min, 180, 1e-9);
    EXPECT_GE(core.plot.x_axis.max, 540);
    EXPECT_LE(core.plot.x_axis.max, 630);
    // Back to the lift graph: the lift window typed for it.
    ChooseGraphType(g, lift_type);
    EXPECT_NEAR(core.plot.x_axis.min, .2, 1e-9);
    EXPECT_NEAR(core.plot.y_axis.max, 205, 1e-9);
    EXPECT_TRUE(prompt.AllShown());
    g->close();
    Settle();
}

TEST_F(GraphPrinting, ThreeTestsWithAllFourBlocksToPdf) {
    frmGraphx* g = ThreeTests();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(state.graphscreen.NumGrTests, 3);
    state.config.PrtSummaries = state.config.PrtTestCmnts = state.config.PrtGrComment = state.config.PrtDataTable = 1;
    state.config.GrComment = "Three heads on one graph";
    ASSERT_TRUE(g->Action("mnuFilePrint")->isEnabled());
    g->RunMenu("mnuFilePrint");
    Settle();
    const PdfText out = ReadPdf(pdf);
    ASSERT_GE(out.pages, 2) << out.text;
    EXPECT_EQ(Count(out.text, "This Graph Printed:"), out.pages);
    EXPECT_NE(out.text.find("Page: " + std::to_string(out.pages)), std::string::npos);
    EXPECT_EQ(out.text.find("Page: " + std::to_string(out.pages + 1)), std::string::npos);
    EXPECT_NE(out.text.find("Page: 2"), std::string::npos);
    EXPECT_EQ(Count(out.text, "Test Summary and Comments for:"), 3);
    EXPECT_NE(out.text.find("Three heads on one graph"), std::string::npos);
    // The data table's lift row: the first graphed lift in the lift format.
    const float lift = g->Core().plot.Point(1, 1).x;
    EXPECT_NE(out.text.find(Trim(Format(lift, state.test.LiftFmt))), std::string::npos) << out.text;
    EXPECT_TRUE(prompt.AllShown());
    g->close();
    Settle();
}

TEST_F(GraphPrinting, LandscapeWithNothingChosenIsOnePageAndAFailingFileOneMessage) {
    frmGraphx* g = MakeGraph();
    ASSERT_NE(g, nullptr);
    // Windows Print Options: the system print dialog on the program printer, which the next print
    // uses (here it turns the page to landscape).
    int asked = 0;
    SetPrintDialogForTests([&asked](QPrinter& p) {
        ++asked;
        EXPECT_EQ(&p, &ProgramPrinter());
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    g->RunMenu("mnuPrintOptions");
    SetPrintDialogForTests({});
    EXPECT_EQ(asked, 1);
    state.config.PrtSummaries = state.config.PrtTestCmnts = state.config.PrtGrComment = state.config.PrtDataTable = 0;
    QTest::mouseClick(g->Command3D1(16), Qt::LeftButton);
    Settle();
    const PdfText out = ReadPdf(pdf);
    EXPECT_EQ(out.pages, 1);
    EXPECT_NE(out.text.find("This Graph Printed:"), std::string::npos);

    // A file that cannot be written: one message, and the screen as it was.
    const QString bad = QString::fromStdString((home.Path() / "no-such-folder" / "graph.pdf").string());
    SetProgramPrinterPdf(bad);
    state.config.GraphBackColor = 0;
    g->RunMenu("mnuColorBlack");
    prompt.ExpectMessage(PrintFailedText("The PDF file " + FromQt(bad) + " could not be opened for printing."),
                         "Printing Failed", Buttons::OK, Answer::OK);
    g->RunMenu("mnuPrintBW");
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(state.config.GraphBackColor, 0);
    EXPECT_EQ(g->Core().plot.List().back_color, 0);
    EXPECT_EQ(g->Core().PrintBW, 0);
    g->close();
    Settle();
}

TEST_F(GraphPrinting, CommentsDialogEditsADataSetAndAClickOnTheGraphClosesIt) {
    frmGraphx* g = ThreeTests();
    ASSERT_NE(g, nullptr);
    state.config.PrtSummaries = 0;
    state.config.PrtTestCmnts = 1;
    state.config.TipShown[19] = 1;
    const std::string first = state.graphscreen.GrTestCmnt[0];
    const std::string third = state.graphscreen.GrTestCmnt[2];
    g->RunMenu("mnuPrintComments");
    Settle();
    frmGrCom* d = graphs->Comments();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Frame3D1()->title(), " 3 Graph Data Sets  ");
    EXPECT_TRUE(d->Option3D1(2)->isVisible());
    EXPECT_FALSE(d->Option3D1(3)->isVisible());
    QTest::mouseClick(d->Option3D1(1), Qt::LeftButton);
    d->Text1(1)->selectAll();
    QTest::keyClicks(d->Text1(1), "Second head, bigger valves");
    EXPECT_EQ(state.graphscreen.GrTestCmnt[1], "Second head, bigger valves");
    EXPECT_EQ(state.graphscreen.GrTestCmnt[0], first);
    EXPECT_EQ(state.graphscreen.GrTestCmnt[2], third);
    QTest::mouseClick(d->Check1(3), Qt::LeftButton);
    EXPECT_EQ(state.config.PrtDataTable, 0);  // stored when the dialog closes
    // The graph screen takes the activation back: the dialog closes and stores the four flags.
    QPointer<frmGrCom> alive = d;
    g->activateWindow();
    stack.Activate(g);
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(state.config.PrtDataTable, 1);
    EXPECT_EQ(state.config.PrtTestCmnts, 1);
    // The rebuild keeps the edited comments.
    EXPECT_EQ(state.graphscreen.GrTestCmnt[1], "Second head, bigger valves");
    g->close();
    Settle();
}

// A paste far longer than a comment may be (one line of over a megabyte, by Ctrl+V): each box keeps
// its limit and says so once; the test's comments stay a size its file holds.
TEST_F(GraphPrinting, CommentsDialogKeepsItsBoxesToTheirLimitsAndSaysSoOnce) {
    frmGraphx* g = ThreeTests();
    ASSERT_NE(g, nullptr);
    state.config.PrtTestCmnts = 1;
    state.config.PrtGrComment = 1;
    state.config.TipShown[19] = 1;
    g->RunMenu("mnuPrintComments");
    Settle();
    frmGrCom* d = graphs->Comments();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(1, state.graphscreen.FirstSetIsCurrent) << "data set 1 is the current test";
    QApplication::clipboard()->setText(QString(static_cast<int>(kMaxSpecLineBytes) + 100, 'p'));
    for (int box : {1, 2}) {
        SCOPED_TRACE(box == 1 ? "test comment" : "graph comment");
        QPlainTextEdit* text = d->Text1(box);
        ASSERT_TRUE(text->isEnabled());
        const size_t shown = prompt.Shown().size();
        prompt.ExpectMessage(TextCutText(3000), kAppTitle, Buttons::OK, Answer::OK);
        text->setFocus();
        text->selectAll();
        QElapsedTimer paste;
        paste.start();
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        EXPECT_LT(paste.elapsed(), 5000) << "the paste does not hold the program";
        Settle();
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(3000, text->toPlainText().size());
        const std::string& stored = box == 1 ? state.test.TestComments : state.config.GrComment;
        EXPECT_EQ(std::string(3000, 'p'), stored);
        // Typing on in the full box: nothing more is taken, and it is not said again.
        QTest::keyClicks(text, "more");
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(shown + 1, prompt.Shown().size());
        EXPECT_EQ(3000, text->toPlainText().size());
    }
    d->close();
    g->close();
    Settle();
}

// A no-break space (byte 0xA0) in the graph comment is the comment's own: typing on keeps it.
TEST_F(GraphPrinting, CommentsDialogKeepsANoBreakSpace) {
    frmGraphx* g = ThreeTests();
    ASSERT_NE(g, nullptr);
    state.config.PrtGrComment = 1;
    state.config.TipShown[19] = 1;
    state.config.GrComment = "Three\xA0heads at .300";
    g->RunMenu("mnuPrintComments");
    Settle();
    frmGrCom* d = graphs->Comments();
    ASSERT_NE(d, nullptr);
    QPlainTextEdit* text = d->Text1(2);
    ASSERT_TRUE(text->isEnabled());
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, " ok");
    EXPECT_EQ("Three\xA0heads at .300 ok", state.config.GrComment);
    d->close();
    g->close();
    Settle();
}

TEST_F(GraphPrinting, CommentsDialogHelpAndItsTipReachTheHelpWindows) {
    frmGraphx* g = ThreeTests();
    ASSERT_NE(g, nullptr);
    std::vector<std::pair<int, bool>> helps;
    std::vector<int> tips;
    GraphScreenHooks h = screen_hooks;
    h.ShowHelp = [&helps](int topic, bool modal) { helps.emplace_back(topic, modal); };
    h.ShowTip = [this, &tips](int tip) {
        tips.push_back(tip);
        state.config.TipShown[static_cast<size_t>(tip)] = 1;  // as the tip window marks it
    };
    graphs->SetHooks(h);
    state.config.PrtTestCmnts = 1;
    state.config.TipShown[19] = 0;
    g->RunMenu("mnuPrintComments");
    Settle();
    frmGrCom* d = graphs->Comments();
    ASSERT_NE(d, nullptr);
    // Help: the printed comments topic, not modal; the dialog stays.
    QPushButton* help = d->findChild<QPushButton*>("Command1(1)");
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(1u, helps.size());
    EXPECT_EQ(567, helps[0].first);
    EXPECT_FALSE(helps[0].second);
    EXPECT_EQ(1, state.ChildFormUp);
    // The first edit of a test comment brings the tip on temporary comments, once.
    stack.Activate(d);
    Settle();
    QTest::mouseClick(d->Option3D1(1), Qt::LeftButton);
    QTest::keyClicks(d->Text1(1), "ab");
    EXPECT_EQ(std::vector<int>{19}, tips);
    d->close();
    g->close();
    Settle();
}

TEST_F(GraphPrinting, PortMapTypeShowsOneMapPerSurveyedPortAndPrintsAPage) {
    // A metric test with probe readings at its survey lifts, in a program set to metric units.
    state.prefs.PrefValues[18] = 1;
    testing::LoadFixture(state, home, "test_4cyl_metric.vxq");
    std::string base = "PLOTSPC";  // "M" is added in metric units
    FindOutputSpec(state.paths.install, state.prefs, base, "Intake Vel (port map)", state.output.OutSpecLine);
    ASSERT_FALSE(state.output.OutSpecLine.empty());
    state.output.OutSpecName = "Intake Vel (port map)";
    state.graphscreen.VelMapGraph = 1;
    state.HistForGraph = 1;
    graphs->ShowGraph();
    Settle();
    frmGraphx* g = graphs->GraphWindowScreen();
    ASSERT_NE(g, nullptr);
    const int maps = state.output.OutCnt;
    ASSERT_GT(maps, 0) << "the fixture has probe readings at the survey lift";
    // Every port's map has its caption on the picture.
    for (int m = 0; m < maps; ++m) {
        const std::string& name = state.output.ChanNames[static_cast<size_t>(m)];
        bool shown = false;
        for (const DrawItem& d : g->Core().VelMap.items) shown = shown || (d.kind == DrawKind::Text && d.text == name);
        EXPECT_TRUE(shown) << name;
    }
    EXPECT_GE(maps, 2) << "one map per port surveyed";
    QWidget* picture2 = g->findChild<QWidget*>("Picture2");
    ASSERT_NE(picture2, nullptr);
    EXPECT_TRUE(picture2->isVisible());
    EXPECT_EQ(g->Action("mnuFilePrint")->text(), "Print");
    EXPECT_FALSE(g->Action("mnuPrintBW")->isVisible());

    prompt.ExpectInput(
        "Enter a comment to be printed on the graph.\r\rThe default comment shown below (if any) is the last comment "
        "you entered for a graph.",
        "Printed Comment", std::string("Intake survey"));
    g->RunMenu("mnuFilePrint");
    Settle();
    const PdfText out = ReadPdf(pdf);
    EXPECT_EQ(out.pages, 1);
    for (const char* t : {"Int Port Velocity", "Test File:", "Printed:", "Intake survey"})
        EXPECT_NE(out.text.find(t), std::string::npos) << t << "\n" << out.text;
    EXPECT_TRUE(prompt.AllShown());
    g->close();
    Settle();
}

}  // namespace
}  // namespace corvanta
