// The road of a report off-screen: the Report command opens the report options menu, Make Report
// fills the report window inside the main window's document area for every delivered report type,
// the window lays itself out, and Back gives the main window its test back unchanged.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/engine_report.h"
#include "calc/output_specs.h"
#include "calc/results_layout.h"
#include "calc/results_tables.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/report_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::Settle;

using testing::ScratchHome;
using testing::ScriptedPrompt;

// The main window as far as the report road needs it: the document area, the two panels Make
// Report hides, and the activation.
class MainStandIn : public QMainWindow {
public:
    explicit MainStandIn(ScreenStack& stack) {
        setObjectName("frmMain");
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        // Each activation through the stack calls the first callback, which adds one to the
        // counter; the second callback does nothing.
        stack.Register(this, [this]() { ++activations; }, []() {});
        resize(1024, 700);
    }
    // The area is a child of this window and its central widget, so Qt deletes it with the window
    // and the plain pointer needs no delete.
    QMdiArea* mdi;
    int activations = 0;
};

// Fills a file with the test's specs and data as text, to see that a report and Back change none.
std::string Snapshot(const AppState& app) {
    // The separators keep neighbouring values apart: "1" and "23" give "1|23|", while "12" and "3"
    // give "12|3|", so a shift between two cells also shows up as a difference.
    std::string s;
    for (const auto& v : app.test.SpecValue) s += v + "|";
    for (const auto& port : app.test.TestData)
        for (const auto& row : port)
            for (const auto& cell : row) s += cell + ",";
    s += app.files.TestPath;
    return s;
}

// Each test gets a loaded test, a shown main window and a ResultsScreens whose hooks only count
// their calls. The members are declared in the order they depend on each other: the screens are
// built from the state, prompt, stack and main window, so those come first and outlive them.
class ReportRoad : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(state, home, true);
        testing::LoadFixture(state, home, "test_4cyl_metric.vxq");
        // This works on the test just loaded, so it has to follow the load.
        SetDataColumns(state.test, state.prefs);
        state.prefs.HistSize = 25;
        main = std::make_unique<MainStandIn>(stack);
        main->show();
        stack.Activate(main.get());
        screens = std::make_unique<ResultsScreens>(state, prompt, stack, main.get(), main->mdi);
        ResultsScreenHooks hooks;
        // The hooks capture the fixture, which outlives the screens that hold them. The counters
        // start at zero for each test, since gtest builds a new fixture object every time.
        hooks.HideMainPanels = [this]() { ++panels_hidden; };
        hooks.AfterReportBack = [this]() { ++backs; };
        hooks.ShowCompareOpen = [this]() { ++compare_opens; };
        screens->SetHooks(hooks);
        Settle();
    }
    void TearDown() override {
        // A test that stops early can leave the menu open. It is deleted while the ResultsScreens
        // that hands it out still exists, and only then do the screens go.
        if (screens->CalcMenu()) delete screens->CalcMenu();
        screens.reset();
    }
    // The Report command, a report type picked, Make Report.
    void MakeReport(int type) {
        screens->ReportCommand();
        Settle();
        frmCalcData* dlg = screens->CalcMenu();
        ASSERT_NE(dlg, nullptr);
        QComboBox* types = dlg->Combo1(1);
        types->setCurrentIndex(type);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand to stand for the pick.
        emit types->activated(type);
        Settle();
        QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
        Settle();
    }

    ScratchHome home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    std::unique_ptr<MainStandIn> main;
    std::unique_ptr<ResultsScreens> screens;
    int panels_hidden = 0;
    int backs = 0;
    int compare_opens = 0;
};

TEST_F(ReportRoad, EveryReportTypeShowsTheTableTheBuilderMade) {
    // One extra place lets the loop use the report numbers 1 to kMaxReportTypes directly as
    // indexes.
    std::vector<std::string> names(kMaxReportTypes + 1);
    ASSERT_EQ(LoadOutputSpecs(state.paths.install, state.prefs, names, kOutKindReport), OutputSpecStatus::Ok);
    // Taken before the first report, so the comparison after Back covers every report made in
    // between.
    const std::string before = Snapshot(state);
    state.rpt.RptCylSel = 1;
    // Counts only the names that are kept, so it is the combo index that belongs to the current
    // name. If names 1 and 3 are kept and 2 is blank, they get indexes 0 and 1.
    int type = 0;
    for (int i = 1; i <= kMaxReportTypes; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        if (Trim(name).empty() || Contains(name, "End")) continue;
        SCOPED_TRACE(name);
        // The test has no engine specs: the estimate stops at the blank stroke and names the test.
        if (Contains(name, "Engine"))
            prompt.ExpectMessageAnyTitle(EngineErrorText(EngineError{103, kDivisionByZero}, "M-774"), Buttons::OK,
                                         Answer::OK);
        // A comparison moves the cylinders from "All Cylinders" to the average, once.
        if (Contains(name, "Compare") && state.rpt.RptCylSel == 0)
            prompt.ExpectMessage(kCompareAllCylindersText, "", Buttons::OK, Answer::OK);
        // The counter runs on through the whole loop, so only its growth during this one report
        // says anything.
        const int opens_before = compare_opens;
        MakeReport(type);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(screens->CalcMenu(), nullptr);  // the menu has closed
        const OutputState& out = state.output;
        EXPECT_EQ(out.OutSpecName, Trim(name));
        if (Left(out.OutSpecLine, 3) == "Com") {
            // The first step of a comparison only asks for the test to compare with.
            EXPECT_EQ(compare_opens, opens_before + 1);
            EXPECT_EQ(out.CompareCnt, 1);
            // A comparison takes a place in the combo box too; without this step before the
            // continue, each later name would be tested against the wrong entry.
            ++type;
            continue;
        }
        frmDispGrid* w = screens->ReportWindow();
        ASSERT_NE(w, nullptr);
        // QMdiArea wraps a window added to it in a QMdiSubWindow, so the parent is the frame whose
        // state and size count.
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
        const ReportWindowContent& c = out.DispGrid;
        for (int l = 0; l < 9; ++l) EXPECT_EQ(w->Label1(l)->text(), ToQt(out.TitleBlock[l])) << l;
        if (out.SpecialCalcs > 0) {
            EXPECT_TRUE(w->txtResults()->isVisible());
            EXPECT_FALSE(w->GrdOut()->isVisible());
            EXPECT_EQ(w->txtResults()->toPlainText(), ToQt(c.txtResults));
        } else {
            EXPECT_TRUE(w->GrdOut()->isVisible());
            EXPECT_FALSE(w->txtResults()->isVisible());
            // The sizes must match before the cells are compared, as the loops below read both
            // grids with the bounds of one.
            ASSERT_EQ(w->GrdOut()->Rows(), c.GrdOut.Rows());
            ASSERT_EQ(w->GrdOut()->Cols(), c.GrdOut.Cols());
            for (int r = 0; r < c.GrdOut.Rows(); ++r)
                for (int col = 0; col < c.GrdOut.Cols(); ++col)
                    ASSERT_EQ(w->GrdOut()->TextMatrix(r, col), ToQt(c.GrdOut.Cell(r, col))) << r << "," << col;
            if (ChooseResultsDisplay(out.OutSpecLine, out.CompareCnt) == ResultsDisplay::Plain) {
                // The plain table is the output table itself.
                for (int r = 0; r <= out.OutCnt; ++r)
                    for (int col = 0; col <= out.OutColCnt; ++col)
                        ASSERT_EQ(c.GrdOut.Cell(r, col), out.OutTable.Cell(col, r)) << r << "," << col;
            }
            EXPECT_EQ(w->GrdOut()->RowHeight(0), 450);
        }
        ++type;
    }
    // Shows that the skip at the top of the loop has not quietly dropped report types.
    EXPECT_EQ(type, 25);
    EXPECT_GT(panels_hidden, 0);
    // Back: the window goes, the current test comes back from the current-work file, unchanged.
    frmDispGrid* w = screens->ReportWindow();
    ASSERT_NE(w, nullptr);
    w->Action("mnuBack")->trigger();
    Settle();
    EXPECT_EQ(screens->ReportWindow(), nullptr);
    EXPECT_TRUE(main->mdi->subWindowList().isEmpty());
    // The count covers the whole test, so it also shows that replacing one report with the next
    // did not run the Back hook.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Snapshot(state), before);
}

TEST_F(ReportRoad, CylinderTableAndItsLayout) {
    state.rpt.RptPresMode = 1;
    MakeReport(14);  // "Cyl-Cyl +Avg, Int & Exh"
    frmDispGrid* w = screens->ReportWindow();
    ASSERT_NE(w, nullptr);
    Grid* g = w->GrdOut();
    EXPECT_EQ(g->TextMatrix(0, 4), "Cyl 1 LPS");
    EXPECT_EQ(g->TextMatrix(1, 3), "13.2");
    EXPECT_EQ(g->TextMatrix(7, 0), "Int Avg");
    // The widths fill the window: W = outer width / (OutColCnt + 1) - 95, the labels 400 wider.
    const double outer = PixelsToTwips(w->parentWidget()->width());
    // The table has eight columns. With an outer width of 15000 twips, 15000 / 8 - 95 gives 1780,
    // and the label column gets 2180; together they take 14640 and leave 360 free. The tolerance
    // of 15 twips is one pixel at 96 dots per inch.
    const int wide = static_cast<int>(RoundHalfEven(static_cast<float>(outer) / 8.0f - 95));
    EXPECT_NEAR(g->ColWidth(1), wide, 15);
    EXPECT_NEAR(g->ColWidth(0), wide + 400, 15);
    const QWidget* page = w->centralWidget();
    // The grid is placed by shares of the page height: on a page of 600 pixels it starts at 66 and
    // is 528 high, ending at 594.
    EXPECT_NEAR(g->y(), 0.11 * page->height(), 1);
    EXPECT_NEAR(g->height(), 0.88 * page->height(), 1);
    // A narrower window lays out again.
    w->parentWidget()->showNormal();
    // The report opens maximized, so it is first put back to normal and then given a width of its
    // own.
    w->parentWidget()->resize(700, 500);
    Settle();
    EXPECT_LT(g->ColWidth(1), wide);
}

TEST_F(ReportRoad, PortVelocityTableHasTheNarrowGap) {
    state.rpt.RptPresMode = 1;
    MakeReport(15);  // "Measured Port Velocities"
    frmDispGrid* w = screens->ReportWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GrdOut()->TextMatrix(10, 0), "Avg Int 8.00 Lift");
    EXPECT_EQ(w->GrdOut()->TextMatrix(10, 11), " 40");
    EXPECT_EQ(w->GrdOut()->ColWidth(10), 100);
    EXPECT_EQ(state.output.OutTitle, "Port Velocity");
    EXPECT_NE(w->Label1(8)->text().indexOf("Port Velocity"), -1);
}

TEST_F(ReportRoad, TheReportNameShowsWholeInTheTitleBlock) {
    MakeReport(15);
    frmDispGrid* w = screens->ReportWindow();
    ASSERT_NE(w, nullptr);
    QLabel* label = w->Label1(8);
    for (const char* title : {"Compare Heads", "Engine Performance", "Average of\r 2 Cylinders", "Port Velocity"}) {
        SCOPED_TRACE(title);
        // The titles are put straight into the label, so one finished layout is tried with several
        // lengths, including a title with its own line break.
        label->setText(ToQt(std::string("Report of:\r") + title));
        const QFontMetrics fm(label->font());
        const int width = label->contentsRect().width();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            // Wrapping breaks between words only, so a text can fit in height while one long word
            // is still cut off at the side.
            for (const QString& word : label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(word), width) << word.toStdString();
        } else {
            // The large rectangle sets no limit, so the result is the room the unwrapped text
            // needs, with its own line breaks counted.
            const QRect need = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, label->text());
            EXPECT_LE(need.width(), width);
            EXPECT_LE(need.height(), label->contentsRect().height());
        }
    }
}

TEST_F(ReportRoad, ReportTypesMenuRefillsTheSameWindow) {
    MakeReport(2);
    // A QPointer turns null when its window is deleted, so the later comparison proves that the
    // same window survived and not that a new one took its place.
    QPointer<frmDispGrid> w = screens->ReportWindow();
    ASSERT_FALSE(w.isNull());
    w->Action("mnuReportTypes")->trigger();
    Settle();
    ASSERT_NE(screens->CalcMenu(), nullptr);
    EXPECT_EQ(state.ChildFormUp, 1);
    frmCalcData* dlg = screens->CalcMenu();
    // The menu is already open from the window's own command, so the steps are done here;
    // MakeReport would give the Report command again.
    dlg->Combo1(1)->setCurrentIndex(0);
    emit dlg->Combo1(1)->activated(0);
    QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
    Settle();
    EXPECT_EQ(screens->ReportWindow(), w.data());
    EXPECT_EQ(w->GrdOut()->TextMatrix(0, 3), "Range");
    EXPECT_EQ(main->mdi->subWindowList().size(), 1);
}

TEST_F(ReportRoad, GridClickPointsToTheManualAndCommandsWaitForPrinting) {
    MakeReport(2);
    frmDispGrid* w = screens->ReportWindow();
    ASSERT_NE(w, nullptr);
    // The message is announced to the scripted prompt before the click that brings it up.
    prompt.ExpectMessage(kManualPagesText, "", Buttons::OK, Answer::OK);
    emit w->GrdOut()->Click();
    EXPECT_TRUE(prompt.AllShown());
    for (const char* name : {"mnuPrintResults", "mnuPrintWorksheet", "mnuPrinterSetup", "mnuProgramPrinterSetup",
                             "mnuSaveToFile"})
        EXPECT_FALSE(w->Action(name)->isEnabled()) << name;
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdPrint")->isEnabled());
    EXPECT_TRUE(w->Action("mnuBack")->isEnabled());
    EXPECT_EQ(w->Action("mnuPrintResults")->shortcut(), QKeySequence("Ctrl+P"));
}

TEST_F(ReportRoad, ClosingTheWindowIsBack) {
    MakeReport(2);
    // value(0) gives null for an empty list, so a missing window ends in the check below and not
    // in a read outside the list.
    QMdiSubWindow* sub = main->mdi->subWindowList().value(0);
    ASSERT_NE(sub, nullptr);
    sub->close();
    Settle();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(screens->ReportWindow(), nullptr);
}

// Pictures of the two screens for a person to look at: set CORVANTA_SCREENSHOT_DIR.
TEST_F(ReportRoad, Pictures) {
    // When the variable is unset the string is empty: the test still opens the screens and checks
    // the first two pictures, but writes no files.
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
    screens->ReportCommand();
    Settle();
    frmCalcData* dlg = screens->CalcMenu();
    ASSERT_NE(dlg, nullptr);
    const QImage menu = dlg->grab().toImage();
    EXPECT_FALSE(menu.isNull());
    if (!dir.isEmpty()) menu.save(QDir(dir).filePath("calc_menu_report.png"));
    dlg->Combo1(1)->setCurrentIndex(14);
    emit dlg->Combo1(1)->activated(14);
    QTest::mouseClick(dlg->Command(3), Qt::LeftButton);
    Settle();
    ASSERT_NE(screens->ReportWindow(), nullptr);
    // The report window lies inside the document area, so a picture of the main window includes
    // it.
    const QImage window = main->grab().toImage();
    EXPECT_FALSE(window.isNull());
    if (!dir.isEmpty()) window.save(QDir(dir).filePath("report_window_cylcyl.png"));
    state.rpt.RptPresMode = 1;
    MakeReport(15);
    if (!dir.isEmpty()) main->grab().toImage().save(QDir(dir).filePath("report_window_velocity.png"));
    MakeReport(2);
    if (!dir.isEmpty()) main->grab().toImage().save(QDir(dir).filePath("report_window_calc.png"));
}

}  // namespace
}  // namespace corvanta
