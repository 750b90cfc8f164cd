// The new calculation menus opened from their screens through the program's opener: the main
// window's summary labels and Edit command, the head screen's head number and the calibration
// screen's weather station menu. Each menu is used as the user does and the screen shows what it
// stored.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/calc_menu_opener.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/bench_cal_menus.h"
#include "calcmenu/record_menus.h"
#include "calcmenu/test_corr_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/ui/main_rig.h"
#include "model/registers.h"
#include "specs/ui/frmBench.h"
#include "calcmenu/spec_calc_menus.h"
#include "specs/example_state.h"
#include "specs/ui/frmCalib.h"
#include "specs/ui/frmEngine.h"
#include "specs/ui/frmHead.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::Settle;

// Runs the calculation menus as real Qt dialogs on top of a complete main window and checks that
// what a menu stores appears on the screen that opened it. A screen reaches a menu through a hook
// or command that calls the shared opener with a type number. The opener works through the results
// screens, which hold the one open dialog, and the tests then pick, type and click in it. Events
// are settled after each step, and the questions a click raises are scripted beforehand. The app
// state in the rig is shared by the windows, so it is checked next to the widgets.
class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartTyped(2);
        // The order matters: the opener is built on the results screens, and these in turn get a
        // hook that lets the opener add its own hooks for the menus.
        results = std::make_unique<ResultsScreens>(rig.state, rig.prompt, rig.stack, rig.window.get(),
                                                   rig.window->Mdi());
        opener = std::make_unique<CalcMenuOpener>(rig.state, *results);
        ResultsScreenHooks hooks;
        hooks.AddCalcMenuHooks = [this](CalcMenuHooks& h) { opener->AddHooks(h); };
        results->SetHooks(hooks);
        frmMain* main = rig.window.get();
        // A click on a summary label arrives here with its menu type. The DrawTabs callback goes
        // along so that the main window shows the stored value.
        main->SetCalcMenuOpener([this, main](int type) { opener->Open(type, [main]() { main->DrawTabs(); }); });
        main->SetCommand("mnuEdit", [this, main]() {
            // The main window's cell editor is hidden before the Edit menu opens over the data it
            // belongs to.
            main->Text3()->hide();
            opener->Open(35, [main]() { main->DrawTabs(); });
        });
        Settle();
    }
    void TearDown() override {
        // A test stopped by a failed ASSERT can leave its menu open; the dialog is deleted while
        // the results screens it came from still exist.
        if (results->CalcMenu()) delete results->CalcMenu();
        results.reset();
    }
    // Returns null when no menu is open, so callers check it with ASSERT_NE. The checks in here
    // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    frmCalcData* Dialog(int type) {
        Settle();
        frmCalcData* d = results->CalcMenu();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_EQ(rig.state.calcmenu.CalcMenuType, type);
        }
        return d;
    }
    void Pick(frmCalcData* d, int row, int index) {
        QComboBox* list = d->Combo1(row);
        ASSERT_TRUE(list->isEnabled()) << row;
        list->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to reach the dialog's handler.
        emit list->activated(index);
        Settle();
    }
    void TypeInto(frmCalcData* d, int row, const QString& text) {
        QLineEdit* box = d->CalcData(row);
        ASSERT_TRUE(box->isEnabled()) << row;
        // Focus arrives as if by the Tab key and is settled before typing. Selecting the old text
        // makes the typed text replace it, and Return enters the row.
        box->setFocus(Qt::TabFocusReason);
        Settle();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }
    void Use(frmCalcData* d) {
        // Button 3 is the one that stores. Its caption depends on the menu, for instance "Use
        // Operator" or "Do Edit", so it is found by index.
        QTest::mouseClick(d->Command(3), Qt::LeftButton);
        Settle();
    }
    QString SummaryText(int i) { return rig.Find<QLabel>(QString("Label2(%1)").arg(i).toUtf8().constData())->text(); }
    void ClickSummary(int i) {
        QTest::mouseClick(rig.Find<QLabel>(QString("Label2(%1)").arg(i).toUtf8().constData()), Qt::LeftButton);
    }

    // Declared first and so destroyed last: the results screens and the opener are built on its
    // state, prompt and window.
    MainRig rig;
    std::unique_ptr<ResultsScreens> results;
    std::unique_ptr<CalcMenuOpener> opener;
};

// Three menus are used in turn on one main window, so this also shows that a finished menu leaves
// the way free for the next.
TEST_F(MenuScreens, SummaryLabelMenusStoreWhatTheMainScreenShows) {
    // Test time.
    ClickSummary(1);
    frmCalcData* time = Dialog(15);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(rig.state.ChildFormUp, 1);
    // Pairs of row and list index. The lists of hours, months and days start at 1, so index 8 is 9
    // o'clock, 4 is May and 13 is the 14th; the minutes start at 0, so index 5 is :05.
    for (auto [row, index] : {std::pair{1, 8}, {2, 5}, {3, 0}, {4, 4}, {5, 13}, {6, 24}}) Pick(time, row, index);
    EXPECT_EQ(time->CalcOutData(0)->text(), "9:05 am  05/14/2004");
    Use(time);
    EXPECT_EQ(results->CalcMenu(), nullptr);
    EXPECT_EQ(SummaryText(1), "9:05 am  05/14/2004");
    // The label shows time and date together, but this field holds the time alone.
    EXPECT_EQ(rig.state.test.PortTestTime[15], "9:05 am");

    // Operator: a new one, added to the list.
    ClickSummary(5);
    frmCalcData* op = Dialog(16);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Command(3)->text(), "Use Operator");
    // Row 3 takes a name that is not in the list yet. Using it also writes it to the operator
    // file, where it is the only line here.
    TypeInto(op, 3, "Ann Lee");
    EXPECT_EQ(op->CalcOutData(0)->text(), "Ann Lee");
    Use(op);
    EXPECT_EQ(SummaryText(5), "Ann Lee");
    EXPECT_EQ(rig.home.Read(kOperatorFileName), "Ann Lee\r\n");

    // Test correction: typed.
    ClickSummary(3);
    frmCalcData* corr = Dialog(4);
    ASSERT_NE(corr, nullptr);
    Pick(corr, 1, 0);
    TypeInto(corr, 2, "1.0236");
    EXPECT_EQ(corr->CalcOutData(0)->text(), "1.024");
    rig.prompt.ExpectMessage(CorrChangeLargeText(), kCorrChangeLargeTitle, Buttons::YesNo, Answer::Yes);
    rig.prompt.ExpectMessage(UpdateBenchCorrText(rig.state.files.TestTitle), kUpdateBenchCorrTitle, Buttons::YesNo,
                             Answer::No);
    Use(corr);
    EXPECT_EQ(rig.state.corr.CorrFactor, "1.024");
    // The flow calculation keeps its own copy of the factor. It must follow even when the bench
    // update is declined, as it is here.
    EXPECT_EQ(rig.state.flow.CorrFactor, "1.024");
    EXPECT_EQ(SummaryText(3), "1.024 Test Corr.");
    EXPECT_EQ(rig.state.test.TestChanged, 1);
}

// Choosing a name already in the list must not rewrite, sort or extend the file. Three names are
// offered, and index 2 is the last one, Di.
TEST_F(MenuScreens, PickingAnOperatorLeavesTheListByteForByte) {
    const std::string list = "Bo\r\nCy\r\nDi\r\n";
    rig.home.Write(kOperatorFileName, list);
    ClickSummary(5);
    frmCalcData* op = Dialog(16);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Combo1(1)->count(), 3);
    Pick(op, 1, 2);
    Use(op);
    EXPECT_EQ(SummaryText(5), "Di");
    EXPECT_EQ(rig.home.Read(kOperatorFileName), list);
}

// Swapping twice must restore the starting state exactly, so any cell or leakage value that is
// lost or moved to the wrong port shows up in the final comparison.
TEST_F(MenuScreens, EditSwapsTwiceBackLeakageToo) {
    rig.state.test.PortLeak[0] = "1.5";
    rig.state.test.PortLeak[3] = "2.5";
    // The second cylinder has data of its own (an empty shown port gets its lifts from the refresh).
    TestTables& t = rig.state.test;
    // Ports 0 and 1 belong to the first cylinder, 2 and 3 to the second. The second starts as a
    // copy of the first, then gets 91, 92 and so on in column 2 to tell them apart.
    for (int side = 0; side < 2; ++side) {
        t.TestData[static_cast<size_t>(2 + side)] = t.TestData[static_cast<size_t>(side)];
        for (int point = 1; point <= t.NumPoints; ++point) t.Cell(2 + side, point, 2) = std::to_string(90 + point);
    }
    // The main screen's refresh completes the shown port's calculated columns first.
    rig.window->DrawTabs();
    Settle();
    // Copies, not references, taken after the redraw. Taken earlier, they would lack the columns
    // the redraw fills in, and the last comparison would fail although the swap is right.
    const auto data = rig.state.test.TestData;
    const auto leak = rig.state.test.PortLeak;
    // If both cylinders held the same value here, a swap that does nothing would pass.
    ASSERT_NE(rig.state.test.Cell(0, 1, 2), rig.state.test.Cell(2, 1, 2));
    for (int round = 0; round < 2; ++round) {
        rig.window->RunCommand("mnuEdit");
        frmCalcData* edit = Dialog(35);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Command(3)->text(), "Do Edit");
        // These four choices exchange the two cylinders: port 0 with port 2 and port 1 with port
        // 3.
        Pick(edit, 1, 0);
        Pick(edit, 2, 0);
        Pick(edit, 3, 1);
        Pick(edit, 4, 0);
        Use(edit);
        EXPECT_EQ(results->CalcMenu(), nullptr);
        // Checked after the first round only, when the data is exchanged: port 0 shows the 91 of
        // port 2, and port 1 has the leakage 2.5 that was set on port 3.
        if (round == 0) {
            EXPECT_EQ(rig.state.test.Cell(2, 1, 2), data[0][0][2]);
            EXPECT_EQ(rig.state.test.Cell(0, 1, 2), "91");
            EXPECT_EQ(rig.state.test.PortLeak[1], "2.5");
        }
    }
    for (int port = 0; port < kPortCount; ++port)
        for (int point = 1; point <= kPointCount; ++point)
            for (int col = 0; col < kDataColumnCount; ++col)
                EXPECT_EQ(rig.state.test.Cell(port, point, col), data[port][point - 1][col])
                    << "port " << port << " point " << point << " column " << col;
    EXPECT_TRUE(rig.state.test.PortLeak == leak);
}

// The head number is shown as a label in place of its edit box, and clicking it asks before the
// menu opens. No must open nothing; Yes leads to menu 18.
TEST_F(MenuScreens, HeadNumberLabelOpensTheMenuAndUpdatesTheScreenAndRegister) {
    HeadScreenHooks head_hooks;
    head_hooks.open_calc_menu = [this]() { opener->Open(18); };
    frmHead* head = OpenHeadSpecs(rig.state, rig.prompt, rig.stack, {}, {}, head_hooks);
    Settle();
    EXPECT_FALSE(head->SpecData(24)->isVisible());
    ASSERT_TRUE(head->Label4()->isVisible());
    rig.prompt.ExpectMessage(ChangeHeadNumberText(), kChangeHeadNumberTitle, Buttons::YesNo, Answer::No);
    QTest::mouseClick(head->Label4(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(results->CalcMenu(), nullptr);
    rig.prompt.ExpectMessage(ChangeHeadNumberText(), kChangeHeadNumberTitle, Buttons::YesNo, Answer::Yes);
    QTest::mouseClick(head->Label4(), Qt::LeftButton);
    frmCalcData* menu = Dialog(18);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Command(3)->text(), "Use Number");
    TypeInto(menu, 4, "H00012");
    EXPECT_EQ(menu->CalcOutData(0)->text(), "H00012");
    Use(menu);
    EXPECT_EQ(rig.state.test.Spec(kSecHead, 24), "H00012");
    EXPECT_EQ(head->Label4()->text(), "H00012");
    // The hidden edit box has to follow as well as the label, so that the two never show different
    // numbers.
    EXPECT_EQ(head->SpecData(24)->text(), "H00012");
    EXPECT_EQ(rig.state.test.HeadChanged, 1);
    // The register must begin with the new number; what follows it in the file is left open.
    EXPECT_EQ(rig.home.Read(kHeadNumFileName).rfind("H00012\r\n", 0), 0u);
    head->close();
    Settle();
}

// The menu is reached through the calibration screen's own menu entry, and using it writes the
// weather station file after a confirming message.
TEST_F(MenuScreens, WeatherStationMenuWritesTheCalibrationFile) {
    CalibHooks calib_hooks;
    calib_hooks.open_calc_menu = [this]() { opener->Open(31); };
    frmCalib* calib = OpenCalib(rig.state, rig.prompt, rig.stack, {}, calib_hooks);
    Settle();
    ASSERT_TRUE(calib->mnuWeatherCalib()->isEnabled());
    calib->mnuWeatherCalib()->trigger();
    frmCalcData* menu = Dialog(31);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CalcData(1)->text(), "0");
    TypeInto(menu, 1, "0.12");
    // Entered values are normalised: 0.12 loses its leading zero, and the file below holds it in
    // that form.
    EXPECT_EQ(menu->CalcData(1)->text(), ".12");
    rig.prompt.ExpectMessage(kWeatherSavedText, kAppTitle, Buttons::OK, Answer::OK);
    Use(menu);
    EXPECT_EQ(results->CalcMenu(), nullptr);
    const std::string written = rig.home.Read(kWeatherCalFileName);
    // The file is split at its first line end. The first line is the calibration date, which must
    // equal the one in the registers; the three corrections follow, with the two untouched ones as
    // 0.
    EXPECT_EQ(written.substr(written.find("\r\n")), "\r\n.12\r\n0\r\n0\r\n");
    EXPECT_EQ(written.substr(0, written.find("\r\n")), rig.state.registers.WeatherCalDate);
    calib->close();
    Settle();
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// Measure Flow Data with scripted readings (zero .25/0, flowing -39.75/28), then Use Calc Value: the
// bench screen's intake range 1 shows the new flow.
TEST_F(MenuScreens, RangeCalibrationFillsTheBenchScreensRange) {
    rig.state.test.Spec(kSecBench, 3) = "100";
    rig.state.test.Spec(kSecCalibration, 0) = "1.5";
    int stage = 0;
    // Replaces the reading of the bench. The first call supplies the zero readings .25 and 0, the
    // next the flowing ones, -39.75 and 28. The whole buffer gets one value, so averaging cannot
    // change it, and these fractions are exact in a float. The counter is a local of this test, so
    // the reader must not be called after it ends.
    opener->SetReadBenchReadings([this, &stage]() {
        const float c0 = stage == 0 ? .25f : -39.75f, c1 = stage == 0 ? 0 : 28;
        for (auto& row : rig.state.calcmenu.RangeCalPair) row = {c0, c1, 0};
        rig.state.calcmenu.PairCount = kRangeCalPairs;
        ++stage;
    });
    BenchHooks bench_hooks;
    bench_hooks.open_calc_menu = [this]() { opener->Open(36); };
    // Opening the bench screen shows this message at once, so it has to be scripted before
    // OpenBench.
    rig.prompt.ExpectMessage(
        testing::CR("These Flow Bench specs were used for measuring CFM for the current test:\n\n      Typed\n\n"
                    "Currently, there are no Master Flow Bench specs saved for your particular bench.  You will be "
                    "asked to enter these when you start a New Test.\n\nTo start a New Test, click on 'File' at the "
                    "top left of the Main Screen, then select 'New Test'."),
        "", Buttons::OK, Answer::OK);
    frmBench* bench = OpenBench(rig.state, rig.prompt, rig.stack, {}, bench_hooks);
    Settle();
    QAction* intake1 = bench->findChild<QAction*>("mnuCalI1");
    ASSERT_NE(intake1, nullptr);
    ASSERT_TRUE(intake1->isEnabled());
    intake1->trigger();
    frmCalcData* menu = Dialog(36);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Command6()->isVisible());
    TypeInto(menu, 1, "2");
    // Measuring raises three messages in this order: ready for the zero reading, ready for the
    // flow, then the raw readings with each flowing value ahead of its zero value.
    rig.prompt.ExpectMessage(RangeCalReadyText("2"), kAppTitle, Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessage(kRangeCalFlowText, kAppTitle, Buttons::OK, Answer::OK);
    rig.prompt.ExpectMessageAnyTitle(RangeCalRawText(-39.75f, .25f, 28, 0), Buttons::OK, Answer::OK);
    QTest::mouseClick(menu->Command6(), Qt::LeftButton);
    Settle();
    // Measuring only fills in the result; the dialog stays open, and the bench specs change when
    // Use Calc Value is clicked.
    ASSERT_EQ(results->CalcMenu(), menu);
    EXPECT_EQ(menu->CalcOutData(0)->text(), "444.77");
    Use(menu);
    EXPECT_EQ(results->CalcMenu(), nullptr);
    EXPECT_EQ(rig.state.test.Spec(kSecBench, 11), "444.77");
    EXPECT_EQ(bench->SpecData(11)->text(), "444.77");
    // The calibration spec moves with the range: it drops from 1.5 to 1.25, a step equal to the
    // zero reading of .25.
    EXPECT_EQ(rig.state.test.Spec(kSecCalibration, 0), "1.25");
    // Unloaded without its closing questions (they are the bench screen's own tests).
    delete bench;
    Settle();
}

TEST_F(MenuScreens, LobeLiftMenuDropsTheLoadedExampleFromTheEngineScreensTypeList) {
    // The return type is spelled out because a lambda would otherwise return a copy, and
    // assignments such as e(11) = "2" would not reach the specs.
    auto e = [this](int n) -> std::string& { return rig.state.test.Spec(kSecEngine, n); };
    e(11) = "2";
    e(32) = "Ex: Hot Cam";
    e(33) = "1";
    // Consistent with the two values above: .310 x 1.5 = .465.
    e(4) = ".310";
    e(6) = "1.5";
    e(7) = ".465";
    // Marked as already shown, since no messages are scripted for opening the engine screen.
    rig.state.config.TipShown[0] = rig.state.config.TipShown[8] = 1;
    ExampleLibraryState lib;
    frmEngine* engine = OpenEngineSpecs(rig.state, lib, rig.prompt, rig.stack);
    Settle();
    QComboBox* type_list = engine->cmbSpecData(11);
    ASSERT_EQ(type_list->count(), 3);
    ASSERT_EQ(type_list->currentText(), "Ex: Hot Cam");

    // The menus' refill of a spec list reaches the open engine screen's Type list.
    CalcMenuHooks hooks;
    opener->AddHooks(hooks);
    ASSERT_TRUE(hooks.RefillSpecList);
    // The specs change first and the refill follows, because the list is rebuilt from them:
    // without an example it has two entries and stands on the first.
    e(11) = "0";
    e(32).clear();
    e(33).clear();
    hooks.RefillSpecList(kSecEngine, 11);
    EXPECT_EQ(type_list->count(), 2);
    EXPECT_EQ(type_list->currentIndex(), 0);
    // The example is put back to prove that the refill also works the other way, and to give the
    // menu below something to ask about.
    e(11) = "2";
    e(32) = "Ex: Hot Cam";
    e(33) = "1";
    hooks.RefillSpecList(kSecEngine, 11);
    ASSERT_EQ(type_list->count(), 3);
    ASSERT_EQ(type_list->currentIndex(), 2);

    // The lobe-lift menu answered Yes to its example question.
    ASSERT_TRUE(opener->Open(kIntakeLobeLiftMenuType));
    frmCalcData* menu = Dialog(kIntakeLobeLiftMenuType);
    ASSERT_NE(menu, nullptr);
    TypeInto(menu, 1, ".480");
    TypeInto(menu, 2, "1.5");
    rig.prompt.ExpectMessage(
        testing::CR("Changing this value means these specs no longer match:\n\n    Ex: Hot Cam\n\nAnd the name will "
                    "be changed to simply 'Use Specs Below'.  Change this spec anyway?"),
        "Change these Example Specs?", Buttons::YesNo, Answer::Yes);
    // Clicked directly and not through Use, which would settle events afterwards. The checks that
    // follow must hold before any queued event has run.
    QTest::mouseClick(menu->Command(3), Qt::LeftButton);
    EXPECT_TRUE(rig.prompt.AllShown());
    // At once, whatever window is activated next: the Type list lost the example and shows "Use
    // Specs in this Menu", as the specs hold, so that storing the screen keeps them.
    EXPECT_EQ(type_list->count(), 2);
    EXPECT_EQ(type_list->currentIndex(), 0);
    // The new lift is .480 / 1.5 = .320, and the engine screen's field shows it already.
    EXPECT_EQ(engine->SpecData(4)->text(), ".320");
    // Storing writes the screen's fields back into the specs. Had the list still stood on the
    // example, its index would overwrite the "0" checked below.
    engine->StoreEngineForm();
    Settle();
    EXPECT_EQ(results->CalcMenu(), nullptr);
    EXPECT_EQ(e(11), "0");
    EXPECT_EQ(e(32), "");
    EXPECT_EQ(e(4), ".320");
    // With this attribute set, Qt would delete the window itself when it closes; cleared, the
    // explicit delete is the only one.
    engine->setAttribute(Qt::WA_DeleteOnClose, false);
    delete engine;
    Settle();
}

// Pictures of the menus for a person to look at: set CORVANTA_SCREENSHOT_DIR.
TEST_F(MenuScreens, Pictures) {
    // Without the variable the test still opens each menu and checks its layout; only the saving
    // of the pictures is skipped.
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
    const std::pair<int, const char*> menus[] = {{15, "time"}, {16, "operator"}, {4, "testcorr"}, {35, "edit"},
                                                 {6, "comprt"},  {21, "vlvlft"},   {18, "headnum"}, {31, "wscalib"},
                                                 {36, "calibrate"}};
    for (const auto& [type, name] : menus) {
        // No screen prepares the range and side here, so they are set before each opening, whether
        // or not the menu at hand uses them.
        rig.state.calcmenu.CalcMenuRangeBase = 1;
        rig.state.calcmenu.CalcMenuSide = 0;
        rig.state.calcmenu.CalcMenuType = type;
        // Type 18 opens without a question: that question belongs to the head screen's label, not
        // to the opener.
        ASSERT_TRUE(opener->Open(type)) << type;
        frmCalcData* d = Dialog(type);
        ASSERT_NE(d, nullptr);
        const QImage picture = d->grab().toImage();
        EXPECT_FALSE(picture.isNull()) << name;
        // The buttons lie inside the dialog.
        EXPECT_LE(d->Command(3)->geometry().bottom(), d->height()) << name;
        if (!dir.isEmpty()) picture.save(QDir(dir).filePath(QString("calc_menu_%1.png").arg(name)));
        // Dismisses the menu without using its value, before the next turn opens another.
        d->Command1_Click();
        Settle();
    }
}

}  // namespace
}  // namespace corvanta
