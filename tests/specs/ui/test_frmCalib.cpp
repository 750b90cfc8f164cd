// The Bench Electronics Calibrations screen off-screen: definitions, rows per bench and
// electronics, a sensor's calibration through the readings screen, the weather station, the
// range check and storing, and printing.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "model/spec_tables.h"
#include "platform/screen_stack.h"
#include "specs/ui/frmCalib.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::Settle;

using testing::CR;
using testing::ScriptedPrompt;

// Drives the real calibration screen against a hand-filled calibration section and checks what
// reaches its boxes, what goes back into the stored specs and which commands it offers. Values
// travel from the stored specs into the boxes when the screen is activated, and back when it is
// closed or left for another window, so the tests settle the event loop after each such step
// before looking. Scripted prompts, a fixed clock and plain callbacks take the place of dialogs,
// time, the printer and the windows opened from the screen. A test sets its callbacks before
// opening the screen, because they are handed over at that point.
class CalibScreen : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(state.test);
        state.files.TestTitle = "Ported 350";
        for (int i = 0; i < 26; ++i) state.test.Spec(kSecCalibration, i) = "";
        // The values lie in threes, offset, factor and comment, so sensor s starts at index 3 * (s
        // - 1): sensor 3 has 6, 7 and 8, and sensor 7 ends at 20. The empty strings are comments
        // left blank.
        const char* values[] = {"-76", "0.037", "Pitot box", "1.5", "2.25", "", "0", "1", "", "-3", "1.01", "",
                                "-2", "0.99", "", "12", "0.5", "Swirl meter", "4", "0.25", "Tumble rig"};
        for (int i = 0; i < 21; ++i) state.test.Spec(kSecCalibration, i) = values[i];
        main = std::make_unique<QWidget>();
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        QApplication::setActiveWindow(main.get());
        Settle();
        // A plain widget is made the active screen first, so that tests have another screen to
        // switch to and back from.
        stack.Activate(main.get());
    }
    void TearDown() override {
        // The pointer is null when the test closed the screen and it deleted itself; otherwise it
        // is deleted here, while the state, prompt and stack it was given still exist.
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
    }
    // The bench choices are kept in a member because the screen gets a callback that reads them,
    // not the values. Settling at the end lets the activation fill the boxes, so a test that must
    // act before the fill cannot use this method.
    frmCalib* Open(CalibBenchChoices bench) {
        choices = bench;
        screen = OpenCalib(state, prompt, stack, {}, calib_hooks, [this]() { return choices; });
        screen->SetClock(&clock);
        screen->SetDelayTimer(&delay);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    QLineEdit* Field(int spec) { return screen->SpecData(spec); }
    // The sensors whose offset box can be edited and whose rows are shown.
    std::vector<int> EnabledRows() {
        std::vector<int> out;
        // A row counts only when its offset box, comment box and factor caption are all enabled; a
        // half-enabled row is left out and so fails the comparison.
        for (int s = 1; s <= 7; ++s)
            if (Field(SensorOffsetSpec(s))->isEnabled() && Field(SensorCommentSpec(s))->isEnabled() &&
                screen->SpecName(SensorFactorSpec(s))->isEnabled())
                out.push_back(s);
        return out;
    }
    std::vector<int> ShownRows() {
        std::vector<int> out;
        // isVisibleTo asks whether the widget would show if the screen did, so the result does not
        // depend on the screen itself being on display.
        for (int s = 1; s <= 7; ++s)
            if (Field(SensorOffsetSpec(s))->isVisibleTo(screen) && screen->ClcBttn(SensorButton(s))->isVisibleTo(screen))
                out.push_back(s);
        return out;
    }

    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    // Fixes the time at 7 December 2024, 9:05, which the printed notes repeat as "12/7/24 9:05
    // am".
    testing::FixedClock clock{DateTime{2024, 12, 7, 9, 5, 0}};
    testing::InstantDelay delay;
    CalibHooks calib_hooks;
    CalibBenchChoices choices;
    std::unique_ptr<QWidget> main;
    QPointer<frmCalib> screen;
};

TEST_F(CalibScreen, OpensWithHelp6AndTheStoredCalibrations) {
    Open({7, 2, 4});
    EXPECT_EQ("Bench Electronics Calibrations", screen->windowTitle());
    EXPECT_EQ(6, state.CurrentMenu);
    EXPECT_EQ("Pressure #1 Offset", screen->SpecName(0)->text());
    EXPECT_EQ("Tumble Comment", screen->SpecName(20)->text());
    EXPECT_FLOAT_EQ(100000.0f, screen->Limits().SpecMax[0]);
    EXPECT_EQ("-76", Field(0)->text());
    EXPECT_EQ("Tumble rig", Field(20)->text());
    EXPECT_EQ(60, Field(2)->maxLength());
    // Qt shows a doubled ampersand as one literal "&", while the single one in the "&File" title
    // marks the shortcut letter.
    EXPECT_EQ("Calibrate Offset&&Factor", screen->ClcBttn(1)->text());
    EXPECT_EQ("Pressure Sensors", screen->Frame3D(1)->title());
    EXPECT_EQ("Other Sensors", screen->Frame3D(3)->title());
    EXPECT_EQ("&File  ", screen->findChild<QMenu*>("mnuPrintMenu")->title());
    EXPECT_EQ("Windows Print Setup", screen->findChild<QAction*>("mnuPrintSetup")->text());
    EXPECT_EQ(nullptr, screen->cmbSpecData(0));
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.CalibChanged);
    for (const char* name : {"SpecData(0)", "SpecName(20)", "ClcBttn(1)", "ClcBttn(19)", "Label2", "Command1(0)",
                             "Command2(1)", "Frame3D2"})
        EXPECT_NE(nullptr, screen->findChild<QWidget*>(name)) << name;
    // The help file of the calibration screen has no metric variant.
    screen->close();
    Settle();
    // Set between the two openings, so the second screen is built with the changed preference and
    // must still show the same caption.
    state.prefs.PrefValues[18] = 1;
    Open({7, 2, 4});
    EXPECT_EQ("Pressure #1 Offset", screen->SpecName(0)->text());
}

TEST_F(CalibScreen, RowsFollowTheBenchScreensChoices) {
    // Enabled and shown are listed apart because they differ: in the last case row 1 is enabled
    // but hidden. Among these cases, other_data 1 goes with row 6, 2 with row 7 and 4 with both.
    const struct {
        CalibBenchChoices bench;
        std::vector<int> enabled;
        std::vector<int> shown;
    } cases[] = {
        {{7, 1, 0}, {}, {1, 2, 3, 4, 5, 6, 7}},
        {{7, 1, 4}, {6, 7}, {1, 2, 3, 4, 5, 6, 7}},
        {{3, 2, 1}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}},
        {{8, 0, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7}},
        {{6, 0, 3}, {}, {1, 2, 3, 4, 5, 6, 7}},
        {{10, 3, 2}, {1, 2, 3, 4, 5, 7}, {2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bench.bench_type) + "/" + std::to_string(c.bench.electronics) + "/" +
                     std::to_string(c.bench.other_data));
        Open(c.bench);
        EXPECT_EQ(c.enabled, EnabledRows());
        EXPECT_EQ(c.shown, ShownRows());
        // Open overwrites the screen pointer, so each screen has to be closed and gone before the
        // next case; TearDown can delete only the last one.
        screen->close();
        Settle();
    }
}

TEST_F(CalibScreen, AFlowComsCommentsAreStoredAndTheOthersKept) {
    Open({7, 1, 4});
    EXPECT_EQ("Use FlowCom Calibration", Field(2)->text());
    EXPECT_EQ("Swirl meter", Field(17)->text());
    // Filling the rows is no change of the user's.
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.CalibChanged);
    screen->close();
    Settle();
    // These are the comments of sensors 1 to 5, at 3 * s - 1. Their boxes were filled by the
    // screen, not typed, yet closing stores them, while the change flags above stayed at 0.
    for (int spec : {2, 5, 8, 11, 14}) EXPECT_EQ("Use FlowCom Calibration", state.test.Spec(kSecCalibration, spec));
    EXPECT_EQ("-76", state.test.Spec(kSecCalibration, 0));
    EXPECT_EQ("Tumble rig", state.test.Spec(kSecCalibration, 20));
}

TEST_F(CalibScreen, ATypedOffsetIsRangeCheckedAndMarksTheCalibrationChanged) {
    Open({7, 2, 4});
    Field(3)->setFocus(Qt::MouseFocusReason);
    Settle();
    // Without the selection the keys would be added to the stored "1.5" instead of replacing it.
    Field(3)->selectAll();
    QTest::keyClicks(Field(3), "200000");
    // Both flags are already set by the typing, before Return starts the range check.
    EXPECT_EQ(1, state.CalibChanged);
    EXPECT_EQ(1, state.test.TestChanged);
    prompt.ExpectMessage("Pressure #2 Offset = 200000.  Value must be between -100000 and  100000 .", "Warning",
                         Buttons::OK, Answer::OK);
    QTest::keyClick(Field(3), Qt::Key_Return);
    Settle();
    // 200000 is above the limit of 100000, so once the message is answered the box goes back to
    // the value it held before the entry.
    EXPECT_EQ("1.5", Field(3)->text());
    // Comments are free text: never normalised or checked.
    Field(5)->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClicks(Field(5), "7abc");
    QTest::keyClick(Field(5), Qt::Key_Return);
    Settle();
    EXPECT_EQ("7abc", Field(5)->text());
}

// Typed at once as the screen comes up, before its activation has filled the boxes (the activation
// comes late: a screen opened from inside another screen's activation is activated only once the
// window system has settled): the fill keeps what was typed (the boxes are stored only when the
// screen closes), and the screen stores it.
TEST_F(CalibScreen, ABoxTypedIntoBeforeTheActivationsFillKeepsWhatWasTyped) {
    // Opens the screen by hand, since Open would settle and let the fill run before any key is
    // typed.
    choices = {7, 2, 4};
    QWidget opener;
    bool filled_before_the_keys = true;
    stack.Register(
        &opener,
        [this, &filled_before_the_keys]() {
            screen = OpenCalib(state, prompt, stack, {}, calib_hooks, [this]() { return choices; });
            screen->SetClock(&clock);
            screen->SetDelayTimer(&delay);
            // Box 0 has "-76" stored, so text in it at this point would mean that the fill had
            // already run.
            filled_before_the_keys = !Field(0)->text().isEmpty();
            Field(13)->setFocus(Qt::MouseFocusReason);
            Field(13)->selectAll();
            QTest::keyClicks(Field(13), "1.25");
        },
        []() {});
    opener.show();
    stack.Activate(&opener);
    ASSERT_TRUE(screen);
    ASSERT_FALSE(filled_before_the_keys) << "the activation came before the keys: the test shows nothing";
    QApplication::setActiveWindow(screen);
    Settle();
    ASSERT_EQ(screen.data(), stack.Active());
    // Box 13 is the factor of sensor 5, stored as "0.99"; a fill that ignored the typing would put
    // that back.
    EXPECT_EQ("1.25", Field(13)->text());
    EXPECT_EQ("-76", Field(0)->text()) << "the boxes not typed into are filled";
    screen->close();
    Settle();
    EXPECT_EQ("1.25", state.test.Spec(kSecCalibration, 13));
}

// A window opened from the screen (the weather station writes the first offset) stores the boxes
// as the screen is left; back on the screen, the fill shows the value that window wrote, also over
// a box typed into before.
TEST_F(CalibScreen, BackFromAWindowOpenedFromItTheFillShowsWhatThatWindowWrote) {
    Open({7, 2, 4});
    Field(0)->setFocus(Qt::MouseFocusReason);
    Settle();
    Field(0)->selectAll();
    QTest::keyClicks(Field(0), "5");
    // Moving to another box ends the entry in box 0 before the screen is left.
    Field(3)->setFocus(Qt::MouseFocusReason);
    Settle();
    // Stands in for a window opened from the screen; the screen is expected to stay visible while
    // the other one is active.
    state.ChildFormUp = 1;
    stack.Activate(main.get());
    Settle();
    ASSERT_TRUE(screen && screen->isVisible());
    EXPECT_EQ("5", state.test.Spec(kSecCalibration, 0)) << "stored as the screen was left";
    // Written straight into the stored specs, as the other window would do. The typed "5" has been
    // stored by now, so it no longer has a claim on the box.
    state.test.Spec(kSecCalibration, 0) = "-80.5";
    state.ChildFormUp = 0;
    stack.Activate(screen);
    Settle();
    EXPECT_EQ("-80.5", Field(0)->text());
}

TEST_F(CalibScreen, ASensorsCalibrationKeepsTheReadingsScreensResults) {
    int calibrated = 0;
    calib_hooks.run_sensor_calibration = [&](int sensor) -> std::optional<SensorCalibrationTexts> {
        calibrated = sensor;
        // The flag and the sensor number must be set before the callback runs, as they tell the
        // readings screen what it was opened for.
        EXPECT_EQ(1, state.ChildFormUp);
        EXPECT_EQ(3, state.CalibSensor);
        // The readings screen hands back the kept result for the sensor's boxes.
        return SensorCalibrationTexts{"12.345", "1.00234", "Calib on: 12-07-24  09:05 am"};
    };
    Open({7, 2, 0});
    // Buttons carry the index of their sensor's factor, so button 7 belongs to sensor 3: 3 * (3 -
    // 1) + 1.
    QPushButton* button = screen->ClcBttn(7);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(3, calibrated);
    // Back on the screen: the activation keeps the written values and clears the request.
    stack.Activate(main.get());
    stack.Activate(screen);
    Settle();
    EXPECT_EQ(0, state.CalibSensor);
    // The stored offset is still "0" here, so a plain refill at the activation would have wiped
    // out the result.
    EXPECT_EQ("12.345", Field(6)->text());
    EXPECT_EQ("Calib on: 12-07-24  09:05 am", Field(8)->text());
    screen->close();
    Settle();
    EXPECT_EQ("1.00234", state.test.Spec(kSecCalibration, 7));
}

// The readings screen of a calibration runs inside the button's click. Should the calibration
// screen be closed (and deleted) before that run returns, the click goes no further with it.
TEST_F(CalibScreen, ClosedWhileItsCalibrationRunsTheClickTouchesItNoMore) {
    bool gone = false;
    calib_hooks.run_sensor_calibration = [&](int) -> std::optional<SensorCalibrationTexts> {
        screen->close();
        // Deletion on close is deferred to the event loop; sending the deferred deletes now
        // destroys the screen while the click is still running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gone = screen.isNull();
        // A full result is returned on purpose: it gives the click something to write, and the
        // boxes for it no longer exist.
        return SensorCalibrationTexts{"12.345", "1.00234", "Calib on: 12-07-24  09:05 am"};
    };
    Open({7, 2, 0});
    // The button is a child of the screen and dies with it, so it is also held by a pointer that
    // turns null.
    QPointer<QPushButton> button = screen->ClcBttn(7);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(button.isNull());
}

TEST_F(CalibScreen, ACancelledCalibrationLeavesTheBoxes) {
    calib_hooks.run_sensor_calibration = [&](int) -> std::optional<SensorCalibrationTexts> { return std::nullopt; };
    Open({7, 2, 0});
    const QString before = Field(6)->text();
    screen->ClcBttn(7)->click();
    stack.Activate(main.get());
    stack.Activate(screen);
    Settle();
    EXPECT_EQ(before, Field(6)->text());
    // The request is cleared after a cancel too, not just after a kept result.
    EXPECT_EQ(0, state.CalibSensor);
}

TEST_F(CalibScreen, WithoutTheWindowsOfLaterPartsTheirCommandsAreOff) {
    Open({7, 2, 4});
    // No callbacks are set in this test, and the screen turns off the commands that depend on
    // them.
    EXPECT_FALSE(screen->ClcBttn(1)->isEnabled());
    EXPECT_FALSE(screen->mnuWeatherCalib()->isEnabled());
    EXPECT_EQ("Weather Station Calibrations   ", screen->mnuWeatherCalib()->text());
}

TEST_F(CalibScreen, TheWeatherStationOpensCalculationMenu31) {
    int opened = 0;
    calib_hooks.open_calc_menu = [&]() {
        ++opened;
        // Checked inside the callback, because the menu type has to be in place before the
        // calculation menu opens.
        EXPECT_EQ(31, state.calcmenu.CalcMenuType);
    };
    Open({7, 2, 4});
    ASSERT_TRUE(screen->mnuWeatherCalib()->isEnabled());
    screen->mnuWeatherCalib()->trigger();
    EXPECT_EQ(1, opened);
    EXPECT_EQ(1, state.ChildFormUp);
}

TEST_F(CalibScreen, PrintingPutsTheNotesIntoTheHelpFrameForThePicture) {
    Open({7, 2, 4});
    QString title_printed, notes_printed;
    // The title and notes are read while the picture is being printed, since the screen puts its
    // own help texts back afterwards.
    screen->SetPicturePrinter([&](const QImage&) {
        QGroupBox* help = screen->findChild<QGroupBox*>("FrameHelp");
        title_printed = help ? help->title() : QString();
        notes_printed = screen->Label2()->text();
        return true;
    });
    // A known text, so that the last check of this print can tell that the label was restored.
    screen->Label2()->setText("before");
    prompt.ExpectInput(SharedTexts().PrintCommentPrompt, "Report Comment", std::string("After the re-zero"));
    screen->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_EQ("Notes", title_printed);
    EXPECT_EQ("Test: ported 350    12/7/24 9:05 am\n\nReport Comment:   After the re-zero", notes_printed);
    EXPECT_EQ(" Help ", screen->findChild<QGroupBox*>("FrameHelp")->title());
    EXPECT_EQ("before", screen->Label2()->text());

    // Cancel prints nothing; OK on the emptied box prints without a comment.
    title_printed.clear();
    // No value stands for Cancel, and an empty string for OK on an empty box. The title was
    // cleared first, so it stays empty only if the printer callback was not called.
    prompt.ExpectInput(SharedTexts().PrintCommentPrompt, "Report Comment", std::nullopt);
    screen->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_TRUE(title_printed.isEmpty());
    prompt.ExpectInput(SharedTexts().PrintCommentPrompt, "Report Comment", std::string());
    screen->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_EQ("Notes", title_printed);
    EXPECT_EQ("Test: ported 350    12/7/24 9:05 am\n\nReport Comment:   ", notes_printed);
}

}  // namespace
}  // namespace corvanta
