// The Test Options screen off-screen: definitions, keys, the range check, closing checks, storing
// and the hand-over to the main window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>

#include "calc/corrected_flow.h"
#include "model/lift_points.h"
#include "model/spec_tables.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "specs/test_options.h"
#include "specs/ui/frmTestOptions.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

// Readable QString values in failure messages.
namespace corvanta {
namespace {

using testing::Settle;

namespace fs = std::filesystem;
using testing::CR;
using testing::ScriptedPrompt;

// Lets queued work (the field checks that follow a focus change) run.
// A stand-in for the main window: on every activation it does what the main screen refresh does
// with the lifts (GenerateValveLifts mode 1) and shows the shown port's lift column in its grid.
class MainStandIn : public QWidget {
public:
    MainStandIn(AppState& state, Prompt& prompt, ScreenStack& stack) : state_(state), prompt_(prompt) {
        setObjectName("frmMain");
        grid_ = new Grid(this);
        grid_->SetCols(3);
        stack.Register(this, [this]() { Refresh(); }, []() {});
    }
    void Refresh() {
        ++refreshes;
        if (on_refresh) on_refresh();
        GenerateValveLifts(1, state_.test, RecordedPointFlows(state_.test, state_.prefs, state_.flow), prompt_,
                           state_.LiftMsgShown);
        grid_->SetRows(state_.test.NumPoints + 1);
        for (int row = 1; row <= state_.test.NumPoints; ++row)
            grid_->SetTextMatrix(row, 1, QString::fromStdString(state_.test.Cell(state_.test.CurPort, row, 0)));
    }
    Grid* grid_;
    int refreshes = 0;
    // What else the refresh does (the real one may wait in an event loop: its autosave notice).
    std::function<void()> on_refresh;

private:
    AppState& state_;
    Prompt& prompt_;
};

class TestOptionsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(state.test);
        state.test.NumPoints = 20;
        state.test.PortCnt = 2;
        state.test.Spec(kSecHead, 1) = "2.02";
        state.test.Spec(kSecHead, 11) = "1.6";
        const char* options[] = {"28", "28", "20", "4.03", "Radiused Inlet", "None", "0", "1", "0", "0",
                                 "0",  "0",  "",   "",     "0",              ".05", ".5", "0", "0", "0",
                                 "",   ""};
        for (int i = 0; i < 22; ++i) state.test.Spec(kSecTestOptions, i) = options[i];
        main = std::make_unique<MainStandIn>(state, prompt, stack);
        main->show();
        QApplication::setActiveWindow(main.get());
        Settle();
        stack.Activate(main.get());
    }
    void TearDown() override {
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
    }

    frmTestOptions* Open() {
        screen = OpenTestOptions(state, prompt, stack, hooks);
        screen->SetDelayTimer(&delay);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    QLineEdit* Field(int spec) { return screen->SpecData(spec); }
    QComboBox* List(int spec) { return screen->cmbSpecData(spec); }
    // Types text into a field that has the focus, as the user does.
    void TypeInto(int spec, const QString& text) {
        Field(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        Field(spec)->selectAll();
        QTest::keyClicks(Field(spec), text);
    }
    void Key(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        Settle();
    }
    QWidget* Focused() { return QApplication::focusWidget(); }

    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    testing::InstantDelay delay;
    SpecScreenHooks hooks;
    std::unique_ptr<MainStandIn> main;
    QPointer<frmTestOptions> screen;
};

// A screen that closes is out of the user's reach before the main window's refresh runs (found by the
// monkey: the refresh's autosave waits in an event loop, and what was typed meanwhile into the screen,
// still on show but already stored, was lost when it went).
TEST_F(TestOptionsScreen, ItIsOutOfSightBeforeTheMainWindowTakesOver) {
    Open();
    bool shown_during_refresh = false;
    bool refreshed = false;
    main->on_refresh = [&]() {
        if (!screen) return;
        refreshed = true;
        shown_during_refresh = screen->isVisible();
    };
    QAction* back = nullptr;
    for (QAction* a : screen->findChildren<QAction*>())
        if (a->text().trimmed() == "Back (ok)") back = a;
    ASSERT_NE(nullptr, back);
    back->trigger();
    Settle();
    main->on_refresh = nullptr;
    EXPECT_TRUE(refreshed);
    EXPECT_FALSE(shown_during_refresh);
}

TEST_F(TestOptionsScreen, OpensWithCaptionsHelpLinesAndLimitsFromHelp3) {
    Open();
    EXPECT_EQ("Test Options", screen->windowTitle());
    EXPECT_EQ(&*screen, stack.Active());
    EXPECT_EQ(3, state.CurrentMenu);
    EXPECT_EQ("Number of Rows of Data", screen->SpecName(2)->text());
    EXPECT_EQ("Include a Zero Lift (.000) Point ?", screen->SpecName(17)->text());
    EXPECT_EQ("Number of test points (rows of data) for each port, 5 to 30.  The lifts are generated from the Valve "
              "Lift Settings.",
              screen->Tag(2));
    EXPECT_EQ(screen->Tag(2), Field(2)->property("Tag").toString());
    EXPECT_EQ(screen->Tag(6), List(6)->property("Tag").toString());
    EXPECT_FLOAT_EQ(30.001f, screen->Limits().SpecMax[2]);
    EXPECT_FLOAT_EQ(5.0f, screen->Limits().SpecMin[2]);
    // The fields show the stored test options; the focus and the help line are on the first one.
    EXPECT_EQ("28", Field(0)->text());
    EXPECT_EQ("Radiused Inlet", List(4)->currentText());
    EXPECT_EQ(1, List(7)->currentIndex());
    EXPECT_EQ(Field(0), Focused());
    EXPECT_EQ(screen->Tag(0), screen->Label2()->text());
    EXPECT_EQ(" .050, .100, .150, .... .500", screen->Label1(0)->text());
    // The controls' names.
    for (const char* name : {"SpecName(0)", "SpecData(21)", "cmbSpecData(14)", "Label2", "Command1(0)", "Command1(4)",
                             "Command2(0)", "Command2(1)", "Label1(0)", "Frame3D2"})
        EXPECT_NE(nullptr, screen->findChild<QWidget*>(name)) << name;
    EXPECT_FALSE(screen->Command1(0)->isVisible());
    EXPECT_LT(screen->Command2(1)->x(), 0);
}

// Every choice of every list of the screen fits its box.
void ExpectListChoicesWhole(QWidget* screen) {
    Settle();  // the layout follows the filled lists
    for (QComboBox* list : screen->findChildren<QComboBox*>()) {
        if (!list->isVisible() || list->isEditable()) continue;
        for (int i = 0; i < list->count(); ++i) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QFontMetrics fm(list->font());
            const QSize text(fm.horizontalAdvance(list->itemText(i)), fm.height());
            const int need = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list).width();
            EXPECT_GE(list->width(), need) << list->objectName().toStdString() << ": " << list->itemText(i).toStdString();
        }
    }
}

TEST_F(TestOptionsScreen, EveryListChoiceShowsWhole) {
    Open();
    ExpectListChoicesWhole(screen);
}

TEST_F(TestOptionsScreen, EveryMetricListChoiceShowsWhole) {
    state.prefs.PrefValues[18] = 1;
    Open();
    ExpectListChoicesWhole(screen);
}

TEST_F(TestOptionsScreen, MetricUnitsReadHelp3m) {
    state.prefs.PrefValues[18] = 1;
    Open();
    EXPECT_EQ("Test Pressure, cm water", screen->SpecName(0)->text());
    EXPECT_EQ("Bore Adapter Diameter, mm", screen->SpecName(3)->text());
    EXPECT_FLOAT_EQ(254.0f, screen->Limits().SpecMax[0]);
}

TEST_F(TestOptionsScreen, AMissingDefinitionFileKeepsTheLayoutAndChecksNothing) {
    const fs::path install = fs::temp_directory_path() / "corvanta_h6_noTEXT";
    fs::remove_all(install);
    fs::create_directories(install);
    fs::copy(fs::path(CORVANTA_DATA_DIR) / "COMBO", install / "COMBO");
    state.paths.install = install;
    Open();
    EXPECT_EQ("Number of Rows of Data", screen->SpecName(2)->text());
    EXPECT_FALSE(screen->Limits().Has(2));
    TypeInto(2, "99");
    Key(Field(2), Qt::Key_Return);
    EXPECT_EQ("99", Field(2)->text());  // no limits, no warning
    fs::remove_all(install);
}

TEST_F(TestOptionsScreen, EnterUpAndDownMoveAlongTheFields) {
    Open();
    ASSERT_EQ(Field(0), Focused());
    Key(Field(0), Qt::Key_Return);
    EXPECT_EQ(Field(1), Focused());
    Key(Field(1), Qt::Key_Down);
    EXPECT_EQ(Field(2), Focused());
    Key(Field(2), Qt::Key_Up);
    EXPECT_EQ(Field(1), Focused());
    // From the bore adapter down into the editable adapter list, and Enter out of a list.
    Field(3)->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(Field(3), Qt::Key_Down);
    EXPECT_EQ(List(4), Focused());
    Key(List(4), Qt::Key_Return);
    EXPECT_EQ(List(5), Focused());
    EXPECT_EQ(screen->Tag(5), screen->Label2()->text());
}

TEST_F(TestOptionsScreen, ArrowsInAListChangeItsChoiceAndKeepTheFocus) {
    Open();
    List(9)->setFocus(Qt::MouseFocusReason);
    Settle();
    ASSERT_EQ(0, List(9)->currentIndex());
    Key(List(9), Qt::Key_Down);
    EXPECT_EQ(List(9), Focused());
    EXPECT_EQ(1, List(9)->currentIndex());
    EXPECT_EQ(1, state.test.TestChanged);
    Key(List(9), Qt::Key_Up);
    EXPECT_EQ(0, List(9)->currentIndex());
}

TEST_F(TestOptionsScreen, AnEntryOutOfRangeShowsTheWarningAndKeepsTheFocus) {
    Open();
    prompt.ExpectMessage("Number of Rows of Data = 40.  Value must be between  5 and  30 .", "Warning", Buttons::OK,
                         Answer::OK);
    TypeInto(2, "40.2");
    Key(Field(2), Qt::Key_Return);
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_FALSE(prompt.Shown().empty());
    EXPECT_EQ(Icon::Exclamation, prompt.Shown().back().icon);
    EXPECT_EQ("20", Field(2)->text());
    EXPECT_EQ(Field(2), Focused());
    // Typing a whole number again is accepted and normalised.
    TypeInto(2, "12.4");
    Key(Field(2), Qt::Key_Return);
    EXPECT_EQ("12", Field(2)->text());
    EXPECT_EQ(Field(3), Focused());
}

TEST_F(TestOptionsScreen, LeavingAFieldNormalisesItAndRedrawsThePreview) {
    Open();
    TypeInto(15, "0.100");
    Key(Field(15), Qt::Key_Return);
    EXPECT_EQ(".1", Field(15)->text());
    EXPECT_EQ(" .100, .200, .300, .... .500", screen->Label1(0)->text());
    // Empty fields stay empty and unchecked.
    TypeInto(3, "");
    QTest::keyClick(Field(3), Qt::Key_Delete);
    Key(Field(3), Qt::Key_Return);
    EXPECT_EQ("", Field(3)->text());
}

TEST_F(TestOptionsScreen, SetPressurePatternAcceptsOneTo500ForStepAndMax) {
    state.prefs.PrefValues[21] = 1;
    state.test.Spec(kSecTestOptions, 14) = "3";
    Open();
    TypeInto(16, "250");
    Key(Field(16), Qt::Key_Return);
    EXPECT_EQ("250", Field(16)->text());
    EXPECT_FALSE(Field(0)->isEnabled());
    EXPECT_FALSE(screen->Label4(0)->isEnabled());
}

TEST_F(TestOptionsScreen, ListsSetFromCodeAreNoChoiceOfTheUser) {
    Open();
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.AutoSavePending);
    // Passing through the editable adapter lists without typing changes nothing.
    Field(3)->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(Field(3), Qt::Key_Return);
    Key(List(4), Qt::Key_Return);
    Key(List(5), Qt::Key_Return);
    EXPECT_EQ(List(6), Focused());
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ("Radiused Inlet", List(4)->currentText());
    // Choosing the entry a list already has changes nothing either.
    List(17)->setFocus(Qt::MouseFocusReason);
    Settle();
    emit List(17)->activated(0);
    EXPECT_EQ(0, state.test.TestChanged);
    // A real choice counts and redraws the preview.
    List(17)->setCurrentIndex(1);
    emit List(17)->activated(1);
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.AutoSavePending);
    EXPECT_EQ(".000 (leak), .050, .100, .... .500", screen->Label1(0)->text());
}

TEST_F(TestOptionsScreen, ChoicesEnableAndRelabelFields) {
    Open();
    EXPECT_FALSE(Field(12)->isEnabled());
    EXPECT_FALSE(screen->Label1(13)->isVisible());
    List(11)->setCurrentIndex(3);
    emit List(11)->activated(3);
    EXPECT_TRUE(Field(12)->isEnabled());
    EXPECT_TRUE(Field(13)->isEnabled());
    EXPECT_TRUE(screen->Label1(13)->isVisible());
    EXPECT_TRUE(screen->Label1(2)->isVisible());

    List(14)->setCurrentIndex(2);
    emit List(14)->activated(2);
    EXPECT_EQ("First L/D to Record Velocity", screen->SpecName(20)->text());
    EXPECT_EQ("Second L/D to Record Velocity", screen->SpecName(21)->text());

    EXPECT_FALSE(Field(20)->isEnabled());
    List(18)->setCurrentIndex(2);
    emit List(18)->activated(2);
    EXPECT_TRUE(Field(20)->isEnabled());
    EXPECT_TRUE(Field(21)->isEnabled());
    EXPECT_TRUE(screen->SpecName(21)->isEnabled());
    List(18)->setCurrentIndex(3);
    emit List(18)->activated(3);
    EXPECT_FALSE(Field(20)->isEnabled());
    EXPECT_TRUE(List(19)->isEnabled());
}

TEST_F(TestOptionsScreen, ClosingStoresTheFieldsAndTheMainGridShowsTheNewLifts) {
    // A new test: no lift settings yet, so the main screen could generate no lifts.
    for (int row = 1; row <= kPointCount; ++row) {
        state.test.Cell(0, row, 0).clear();
        state.test.Cell(0, row, 1).clear();
    }
    state.test.Spec(kSecTestOptions, 15).clear();
    state.test.Spec(kSecTestOptions, 16).clear();
    Open();
    const int refreshes = main->refreshes;
    TypeInto(15, ".1");
    Key(Field(15), Qt::Key_Return);
    TypeInto(16, ".6");
    Key(Field(16), Qt::Key_Return);
    List(17)->setCurrentIndex(1);
    emit List(17)->activated(1);
    TypeInto(2, "10");
    Key(Field(2), Qt::Key_Return);
    TypeInto(3, "4.125");
    screen->menuBar()->findChild<QAction*>("mnuBack")->trigger();
    Settle();

    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ(".1", state.test.Spec(kSecTestOptions, 15));
    EXPECT_EQ(".6", state.test.Spec(kSecTestOptions, 16));
    EXPECT_EQ("1", state.test.Spec(kSecTestOptions, 17));
    EXPECT_EQ("4.125", state.test.Spec(kSecTestOptions, 3));
    EXPECT_EQ("Radiused Inlet", state.test.Spec(kSecTestOptions, 4));
    EXPECT_EQ("10", state.test.Spec(kSecTestOptions, 2));
    EXPECT_EQ(10, state.test.NumPoints);
    // The main window is active again and its grid shows the lifts of the new pattern.
    EXPECT_EQ(main.get(), stack.Active());
    EXPECT_EQ(refreshes + 1, main->refreshes);
    ASSERT_EQ(11, main->grid_->Rows());
    const char* lifts[] = {".000", ".100", ".200", ".300", ".400", ".500", ".600"};
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(lifts[row - 1], main->grid_->TextMatrix(row, 1)) << row;
}

TEST_F(TestOptionsScreen, ReducingRowsBelowRecordedDataAsksBeforeClosing) {
    for (int row = 1; row <= 18; ++row) state.test.Cell(0, row, 0) = ".100";
    bool grid_told = false;
    hooks.grid_rows_changed = [&]() { grid_told = true; };
    Open();
    TypeInto(2, "15");
    Key(Field(2), Qt::Key_Return);
    prompt.ExpectMessage(CR("You have reduced the number of rows of data from  20 to 15.  However, there is data in  "
                            "18 rows.\n\n  Do you want the data in the last rows deleted?\n\nIf the current data was "
                            "compressed (blank rows eliminated), it would shrink to 18 rows."),
                         "Delete Some Rows ?", Buttons::YesNoCancel, Answer::No);
    prompt.ExpectMessage("Increase the spec 'Number of Rows of Data' to 18 or higher, then click on 'Back' to return "
                         "to the Main Screen.",
                         "", Buttons::OK, Answer::OK);
    Key(Field(3), Qt::Key_Escape);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(20, state.test.NumPoints);
    EXPECT_FALSE(grid_told);

    prompt.ExpectMessageAnyTitle(CR("You have reduced the number of rows of data from  20 to 15.  However, there is "
                                    "data in  18 rows.\n\n  Do you want the data in the last rows deleted?\n\nIf the "
                                    "current data was compressed (blank rows eliminated), it would shrink to 18 rows."),
                                 Buttons::YesNoCancel, Answer::Yes);
    screen->close();
    Settle();
    EXPECT_TRUE(grid_told);
    EXPECT_EQ(15, state.test.NumPoints);
    EXPECT_EQ("15", state.test.Spec(kSecTestOptions, 2));
    EXPECT_EQ(16, main->grid_->Rows());
}

TEST_F(TestOptionsScreen, VelocityLiftThatMatchesNoLiftIsAskedAbout) {
    state.test.Spec(kSecTestOptions, 18) = "1";
    state.test.Spec(kSecTestOptions, 20) = ".31";
    Open();
    prompt.ExpectMessage(CR("You have selected to record Port Velocity, but First Lift to Record Velocity setting of "
                            ".31 is not within .002'' of a valve lift setting you have set.  You will not be able to "
                            "record Port Velocity unless you enter a number equal to one of the valve lift settings "
                            "which will be generated.\n\nDo you want to return to the Main Screen, and Close this menu "
                            "anyway?"),
                         "Close This Menu Anyway ?", Buttons::YesNo, Answer::No);
    prompt.ExpectMessage("Either select to Not record Port Velocity, or change the settings for Valve Lifts in the "
                         "Port Velocity section.",
                         "", Buttons::OK, Answer::OK);
    screen->close();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    // Fixed to a generated lift, the screen closes.
    TypeInto(20, ".3");
    screen->close();
    Settle();
    EXPECT_EQ(".3", state.test.Spec(kSecTestOptions, 20));
}

TEST_F(TestOptionsScreen, LeavingTypedCfmAnsweredNoSwitchesBack) {
    state.test.Spec(kSecTestOptions, 6) = "1";
    Open();
    EXPECT_EQ(1, screen->LoadedCfmMode());
    List(6)->setCurrentIndex(0);
    emit List(6)->activated(0);
    prompt.ExpectMessageAnyTitle(
        CR("You have selected to calculate CFM from Data Entries, which was previously set to Enter CFM Directly.  "
           "This change will erase all current CFM entries, as there will be no Range, Pressure, etc Data Entries to "
           "calculate CFM from.\n\nDo you still want to return to the Main Screen, erase any current CFM entries, "
           "and Close this menu anyway?"),
        Buttons::YesNo, Answer::No);
    prompt.ExpectMessage("The CFM Spec will be switched back to 'Enter CFM Directly'.", "", Buttons::OK, Answer::OK);
    screen->close();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(1, List(6)->currentIndex());
    screen->close();
    Settle();
    EXPECT_EQ("1", state.test.Spec(kSecTestOptions, 6));
}

// Flows typed directly carry no leakage: the leakages go as the choice is stored, as a change of the
// test, so that a Save made before the main window's refresh writes the test as the tables hold it.
TEST_F(TestOptionsScreen, ChoosingTypedFlowsTakesTheLeakagesOffAsTheScreenCloses) {
    state.test.PortLeak[0] = "1.4";
    state.test.PortLeak[1] = "1.0";
    state.test.TestChanged = 0;
    state.AutoSavePending = 0;
    Open();
    // The arrow key chooses "Enter CFM Directly" (the list's second entry).
    List(6)->setFocus(Qt::MouseFocusReason);
    Settle();
    Key(List(6), Qt::Key_Down);
    ASSERT_EQ(kCfmEnteredDirectly, List(6)->currentIndex());
    EXPECT_EQ("1.4", state.test.PortLeak[0]) << "nothing is taken off before the choice is final";
    state.test.TestChanged = 0;
    state.AutoSavePending = 0;
    screen->close();
    EXPECT_EQ("1", state.test.Spec(kSecTestOptions, kOptCfmFlow));
    EXPECT_EQ("0", state.test.PortLeak[0]);
    EXPECT_EQ("0", state.test.PortLeak[1]);
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.AutoSavePending);
    Settle();

    // Opened and closed again, with nothing left to take off, the screen changes nothing.
    state.test.TestChanged = 0;
    state.AutoSavePending = 0;
    Open();
    screen->close();
    Settle();
    EXPECT_EQ("0", state.test.PortLeak[0]);
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.AutoSavePending);
}

TEST_F(TestOptionsScreen, ADeactivationStoresWhileAChildWindowIsUpAndClosesOtherwise) {
    Open();
    TypeInto(3, "3.5");
    Key(Field(3), Qt::Key_Return);
    QWidget help;
    stack.Register(&help, []() {}, []() {});
    state.ChildFormUp = 1;
    stack.Activate(&help);
    EXPECT_EQ("3.5", state.test.Spec(kSecTestOptions, 3));
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());

    // Back on the screen the activation refills it and clears the child rule.
    stack.Activate(screen);
    Settle();
    EXPECT_EQ(0, state.ChildFormUp);
    EXPECT_EQ("3.5", Field(3)->text());

    // Clicking the main window now closes the screen.
    stack.Activate(main.get());
    Settle();
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
}

TEST_F(TestOptionsScreen, AFrameClickMovesTheFocusToTheSinkAndChecksTheField) {
    Open();
    prompt.ExpectMessage("Max Setting = 9.  Value must be between  .01 and  2 .", "Warning", Buttons::OK, Answer::OK);
    TypeInto(16, "9");
    QTest::mouseClick(screen->Frame3D(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(screen->CalculatedNote(), screen->Label2()->text());
    EXPECT_EQ(screen->Command2(1), Focused());
    Settle();
    EXPECT_EQ(".5", Field(16)->text());
    EXPECT_EQ(Field(16), Focused());

    // A caption click moves the focus to its field and shows its help.
    QTest::mouseClick(screen->SpecName(3), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Field(3), Focused()) << (Focused() ? Focused()->objectName().toStdString() : "none");
    EXPECT_EQ(screen->Tag(3), screen->Label2()->text());
}

TEST_F(TestOptionsScreen, EscClosesAndStartingANewTestReturnsToItsScreen) {
    state.StartingNewTest = 1;
    bool new_test_shown = false;
    hooks.show_new_test = [&]() { new_test_shown = true; };
    Open();
    TypeInto(0, "25");
    Key(Field(0), Qt::Key_Escape);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ("25", state.test.Spec(kSecTestOptions, 0));
    EXPECT_TRUE(new_test_shown);
}

TEST_F(TestOptionsScreen, AFocusedEntryOutOfRangeKeepsTheScreenOpenOnClosing) {
    Open();
    TypeInto(0, "150");
    prompt.ExpectMessage("Test Pressure, \"water = 150.  Value must be between  1 and  100 .", "Warning", Buttons::OK,
                         Answer::OK);
    screen->close();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ("28", Field(0)->text());
    EXPECT_EQ("28", state.test.Spec(kSecTestOptions, 0));
}

// The main window clicked while an entry out of range was typed: the warning, and the screen comes
// back to the front, active, with the focus in the field and its old value, not left open out of
// sight behind the main window.
TEST_F(TestOptionsScreen, AWarningAsTheMainWindowTakesOverBringsTheScreenBackToTheFront) {
    Open();
    TypeInto(2, "9999");
    prompt.ExpectMessage("Number of Rows of Data = 9999.  Value must be between  5 and  30 .", "Warning",
                         Buttons::OK, Answer::OK);
    // The window system activates the main window (a click on it); the stack follows.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitFor([this]() { return QApplication::activeWindow() == main.get(); }, 3000));
    stack.Activate(main.get());
    ASSERT_TRUE(QTest::qWaitFor([this]() { return prompt.AllShown(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !screen.isNull() && stack.Active() == screen.data(); }, 3000));
    Settle();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), screen.data());
    EXPECT_EQ("20", Field(2)->text());
    EXPECT_EQ(Field(2), Focused());
    EXPECT_EQ("20", state.test.Spec(kSecTestOptions, 2));
    // Clicking the main window again now closes the screen.
    QApplication::setActiveWindow(main.get());
    stack.Activate(main.get());
    Settle();
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
}

TEST_F(TestOptionsScreen, MenusAndTheHelpCommandKeepTheScreenOpenBehindTheHelp) {
    bool help_shown = false;
    hooks.show_help = [&]() { help_shown = true; };
    Open();
    QMenuBar* bar = screen->menuBar();
    std::vector<QString> top;
    for (QAction* a : bar->actions()) top.push_back(a->text());
    EXPECT_EQ((std::vector<QString>{"Back (ok)  ", "Print  ", "Help"}), top);
    QAction* print_menu = bar->actions()[1];
    ASSERT_NE(nullptr, print_menu->menu());
    std::vector<QString> items;
    for (QAction* a : print_menu->menu()->actions()) items.push_back(a->text());
    EXPECT_EQ((std::vector<QString>{"Print", "Windows Printer Setup"}), items);

    TypeInto(3, "3.75");
    Key(Field(3), Qt::Key_Return);
    bar->findChild<QAction*>("mnuHelp")->trigger();
    EXPECT_TRUE(help_shown);
    EXPECT_EQ(1, state.ChildFormUp);
    // The help window takes the focus: the screen stores and stays.
    QWidget help;
    stack.Register(&help, []() {}, []() {});
    stack.Activate(&help);
    EXPECT_EQ("3.75", state.test.Spec(kSecTestOptions, 3));
    EXPECT_FALSE(screen.isNull());
}

TEST_F(TestOptionsScreen, BeginnerTipsAtActivation) {
    state.config.BeginnerLevel = 1;
    std::vector<int> tips;
    std::vector<int> child_form_up;
    int intros = 0;
    // The tip window marks its tip shown; "Intro to Changing Specs?" answered Yes leaves TipNumber 3.
    hooks.show_tip = [&](int tip) {
        tips.push_back(tip);
        child_form_up.push_back(state.ChildFormUp);
        state.config.TipShown[tip] = 1;
    };
    hooks.show_commands_intro = [&]() { ++intros; };
    Open();
    // The intro question at the first activation; no first-visit tip on this screen, and no input
    // tip while its marker caption (the exhaust pressure's, hidden here) is not shown.
    EXPECT_EQ((std::vector<int>{3}), tips);
    EXPECT_EQ((std::vector<int>{1}), child_form_up);
    EXPECT_EQ(3, state.TipNumber);
    EXPECT_EQ(0, state.ChildFormUp);
    EXPECT_EQ(0, intros);

    // The next activation shows the Windows-commands tutorial once.
    tips.clear();
    QWidget other;
    stack.Register(&other, []() {}, []() {});
    state.ChildFormUp = 1;
    stack.Activate(&other);
    stack.Activate(screen);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(1, intros);
    EXPECT_EQ(0, state.TipNumber);
    EXPECT_EQ(0, state.ChildFormUp);
}

TEST_F(TestOptionsScreen, ClicksOnThePreviewAndItsLabelsGoToTheFocusSink) {
    Open();
    QTest::mouseClick(screen->Label1(0), Qt::LeftButton);
    EXPECT_EQ(screen->Command2(1), Focused());
    Field(2)->setFocus(Qt::MouseFocusReason);
    Settle();
    // Enter on the sink closes the screen like "Back (ok)  ".
    QTest::mouseClick(screen->Label1(0), Qt::LeftButton);
    Key(screen->Command2(1), Qt::Key_Return);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
}

TEST_F(TestOptionsScreen, OpeningTwiceBringsTheSameScreenBack) {
    Open();
    frmTestOptions* first = screen;
    frmTestOptions* again = OpenTestOptions(state, prompt, stack, hooks);
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace corvanta
