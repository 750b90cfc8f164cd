// The Head Details screen off-screen: fill and derivations at activation without a change, the
// entry rules, the coil-bind mark, the exhaust warning's caption, storing, New, and the printouts
// (the worksheet leaves every box as it was).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/spec_tables.h"
#include "platform/print_capture.h"
#include "platform/qt_url_opener.h"
#include "platform/screen_stack.h"
#include "prefs/ui/prefs_screens.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmHead.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;
using testing::Settle;

int PdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    if (!p.waitForFinished(30000)) return -1;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

class DetailsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        state.paths.install = CORVANTA_DATA_DIR;
        // The head screen keeps its customer list in the home: a scratch one, not the working folder.
        state.paths.home = home.path().toStdString();
        InitSpecMenuTables(state.test);
        state.test.Spec(kSecHead, 5) = "0";  // a round or oval intake port
        auto d = [this](int n) -> std::string& { return state.test.Spec(kSecHeadDetails, n); };
        d(0) = "Stainless 2.02";
        d(9) = "120";
        d(10) = "1.9";
        d(11) = "1.2";
        d(12) = "2.3";
        d(15) = ".6";
        d(61) = "1";
        d(62) = "2";
        d(63) = "1.79";
        d(64) = " 2";
        state.config.TipShown[7] = 1;
        state.config.TipShown[27] = 1;
        main = std::make_unique<QWidget>();
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        Settle();
        stack.Activate(main.get());
    }
    void TearDown() override {
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
    }
    frmDetails* Open() {
        state.ChildFormUp = 1;
        screen = OpenHeadDetails(state, prompt, stack, hooks);
        screen->SetDelayTimer(&delay);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    QLineEdit* Box(int n) { return screen->SpecData(n); }
    void Enter(int n, const QString& text) {
        Box(n)->setFocus(Qt::MouseFocusReason);
        Settle();
        Box(n)->selectAll();
        QTest::keyClicks(Box(n), text);
        QTest::keyClick(Box(n), Qt::Key_Return);
        Settle();
    }
    void Menu(const char* name) {
        QAction* action = screen->findChild<QAction*>(name);
        ASSERT_NE(nullptr, action) << name;
        action->trigger();
        Settle();
    }
    const std::string kCommentPrompt = CR(
        "Enter a comment which will be printed at the bottom of this menu.\n\nClick on Cancel to abort printing.\n\n"
        "Click on OK or just press <Enter> to print no comment.");

    QTemporaryDir home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    SpecScreenHooks hooks;
    testing::InstantDelay delay;
    std::unique_ptr<QWidget> main;
    QPointer<frmDetails> screen;
};

TEST_F(DetailsScreen, ActivationFillsAndDerivesWithoutAChange) {
    Open();
    EXPECT_EQ("Head Details", screen->windowTitle());
    EXPECT_EQ("Stainless 2.02", Box(0)->text());
    EXPECT_EQ("300", Box(13)->text());  // rate from seated load and heights
    EXPECT_EQ("300", Box(16)->text());  // load at the maximum lift
    EXPECT_EQ("1.001", Box(61)->text());  // the sides from the stored area
    EXPECT_EQ("2.002", Box(62)->text());
    EXPECT_EQ("Minimum Intake Cross Section (oval)", screen->Frame1()->title());
    EXPECT_EQ(2, screen->cmbSpecData(64)->currentIndex());
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.test.HeadChanged);
    EXPECT_EQ(5, state.CurrentMenu);
}

// The note on the spring derivation comes once a spring value has been worked out: not after a
// field that derives nothing, nor a cross-section change, nor with the derivation switched off.
TEST_F(DetailsScreen, TheSpringTipComesOnlyWithAWorkedOutSpringValue) {
    std::vector<int> tips;
    hooks.show_tip = [&](int tip) {
        tips.push_back(tip);
        state.config.TipShown[static_cast<size_t>(tip)] = 1;
    };
    state.config.TipShown[27] = 0;
    Open();
    state.prefs.PrefValues[17] = 1;  // "Recalculate Valve Spring Specs": No
    Enter(12, "2.4");
    EXPECT_EQ("300", Box(13)->text()) << "nothing derived while switched off";
    state.prefs.PrefValues[17] = 0;
    Enter(1, "4.9");    // the valve length
    Enter(3, ".25");    // the lock groove
    Enter(61, "1.2");   // the cross section's height
    Enter(14, "110");   // the spring's weight
    EXPECT_EQ(std::vector<int>{}, tips) << "no spring value was worked out";
    Enter(12, "2.5");   // a free height: the rate is worked out
    EXPECT_EQ("200", Box(13)->text());
    EXPECT_EQ(std::vector<int>{27}, tips);
    Enter(9, "130");
    EXPECT_EQ(std::vector<int>{27}, tips) << "once";
    EXPECT_TRUE(prompt.AllShown());
}

// The spring note with the program's own tip window, as a real desktop shows it: it comes up over
// the screen without taking the keyboard, so the value the user goes on typing lands in the field
// the Enter moved to. (Also run on the X11 platform under a window manager.)
class DesktopDetails : public DetailsScreen {};

TEST_F(DesktopDetails, KeysTypedAfterTheSpringNoteStayInTheScreen) {
    QtUrlOpener opener;
    PrefsScreens tips(state, prompt, stack, opener, main.get());
    hooks.show_tip = [&](int tip) { tips.ShowTip(tip); };
    hooks.show_tip_aside = [&](int tip) { tips.ShowTipAside(tip); };
    state.config.TipShown[27] = 0;
    Open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() {
            screen->activateWindow();
            return QApplication::activeWindow() == screen;
        },
        5000));
    Box(12)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return Box(12)->hasFocus(); }, 5000));
    Box(12)->selectAll();
    QTest::keyClicks(Box(12), "2.5");

    // The user types on at once; should a box have taken the keys, it is closed afterwards so
    // that the test goes on.
    QPointer<QWidget> typed_into;
    bool typed = false;
    QTimer::singleShot(400, [&]() {
        typed_into = QApplication::focusWidget();
        if (typed_into) QTest::keyClicks(typed_into, "1.85");
        typed = true;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    QTest::keyClick(Box(12), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return typed; }, 10000));
    Settle();

    ASSERT_NE(nullptr, typed_into.data());
    EXPECT_EQ(screen.data(), typed_into->window())
        << "the keys went to " << typed_into->objectName().toStdString() << " of "
        << typed_into->window()->objectName().toStdString();
    auto* field = qobject_cast<QLineEdit*>(typed_into.data());
    ASSERT_NE(nullptr, field);
    EXPECT_NE(Box(12), field) << "the Enter moved on";
    EXPECT_EQ("1.85", field->text());
    QWidget* note = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmIntroHelp" && w->isVisible()) note = w;
    EXPECT_NE(nullptr, note) << "the note came up";
    EXPECT_EQ(screen.data(), QApplication::activeWindow());
    EXPECT_NE(0, state.config.TipShown[27]);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(DetailsScreen, EntriesAreNormalisedAndEmptyOnesLeftAlone) {
    Open();
    // The valve description has the focus and covers the valve length while it is edited.
    EXPECT_TRUE(Box(1)->isHidden());
    Enter(3, "abc");
    EXPECT_EQ("0", Box(3)->text());
    EXPECT_FALSE(Box(1)->isHidden());
    Enter(3, "0.50");
    EXPECT_EQ(".5", Box(3)->text());
    Enter(5, "");
    EXPECT_EQ("", Box(5)->text());
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(DetailsScreen, CoilBindMarkPassesAndALiftPastCoilBindSetsIt) {
    Open();
    Enter(16, "999999");
    EXPECT_EQ("999999", Box(16)->text());
    EXPECT_EQ("1.9", Box(10)->text());
    Enter(15, ".75");  // more than 1.9 - 1.2
    EXPECT_EQ("999999", Box(16)->text());
    Enter(15, ".65");
    EXPECT_EQ("315", Box(16)->text());
    Enter(16, "360");
    EXPECT_EQ(".8", Box(15)->text().left(2));
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(DetailsScreen, AnExhaustEntryOutOfRangeNamesItsRowAndComesBack) {
    Open();
    const QString caption = screen->SpecName(1)->text();
    const float max = screen->Limits().SpecMax[31];
    Box(31)->setText("7");
    prompt.ExpectMessage(RangeWarningText(caption.toStdString(), "99999", screen->Limits().SpecMin[31], max),
                         "Warning", Buttons::OK, Answer::OK);
    Enter(31, "99999");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("7", Box(31)->text());
}

TEST_F(DetailsScreen, StoredOnCloseWithTheListIndexInItsNumberForm) {
    Open();
    Enter(60, "64.5");
    screen->cmbSpecData(64)->setCurrentIndex(3);
    screen->close();
    Settle();
    EXPECT_EQ("64.5", state.test.Spec(kSecHeadDetails, 60));
    EXPECT_EQ(" 3", state.test.Spec(kSecHeadDetails, 64));
    EXPECT_EQ("300", state.test.Spec(kSecHeadDetails, 13));
}

TEST_F(DetailsScreen, NewBlanksTheBoxesAndKeepsTheMaterial) {
    Open();
    prompt.ExpectMessage(CR("Do you want to erase all these Head Detail specs?\n\nIf you answer Yes, all specs in this "
                            "menu will be blanked out.  (Note that specs in the main Head Specs menu are not erased.)"),
                         "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
    Menu("mnuNew");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("", Box(0)->text());
    EXPECT_EQ("", Box(13)->text());
    EXPECT_EQ("", state.test.Spec(kSecHeadDetails, 9));
    EXPECT_EQ(2, screen->cmbSpecData(64)->currentIndex());
    EXPECT_EQ(1, state.test.HeadChanged);
}

TEST_F(DetailsScreen, PrintAndWorksheetEachMakeOnePageAndLeaveTheBoxes) {
    QTemporaryDir dir;
    Open();
    int printed = 0;
    QString pdf;
    screen->SetPicturePrinter([&](const QImage& picture) {
        ++printed;
        pdf = dir.filePath(QString("details%1.pdf").arg(printed));
        return PrintPictureToPdf(pdf, picture);
    });
    prompt.ExpectInput(kCommentPrompt, "Report Comment", std::string("Ported"));
    Menu("mnuPrint");
    ASSERT_EQ(1, printed);
    EXPECT_EQ(1, PdfPages(pdf));
    EXPECT_TRUE(screen->Label3()->isHidden());
    EXPECT_EQ(" Help ", screen->HelpFrame()->title());

    const int before_changed = state.test.HeadChanged;
    (void)before_changed;
    prompt.ExpectInput(kCommentPrompt, "Worksheet Comment", std::string(" "));
    Menu("mnuPrintWorksheet");
    ASSERT_EQ(2, printed);
    EXPECT_EQ(1, PdfPages(pdf));
    EXPECT_EQ("Stainless 2.02", Box(0)->text());
    EXPECT_EQ("300", Box(13)->text());
    EXPECT_EQ(2, screen->cmbSpecData(64)->currentIndex());
    EXPECT_EQ("Stainless 2.02", state.test.Spec(kSecHeadDetails, 0));
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, state.test.TestChanged);

    // Cancelling the worksheet's comment leaves everything as it was.
    prompt.ExpectInput(kCommentPrompt, "Worksheet Comment", std::nullopt);
    Menu("mnuPrintWorksheet");
    EXPECT_EQ(2, printed);
    EXPECT_EQ("Stainless 2.02", Box(0)->text());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(DetailsScreen, SaveAndOpenOnlyExplain) {
    Open();
    prompt.ExpectMessageAnyTitle(
        CR("The Head Details can NOT be saved separately from the other Head Specs.\n\nReturn to the main Head Specs "
           "menu by clicking on 'Back' and then click on 'File' and then 'Save' or 'Save As' to save all head specs "
           "together."),
        Buttons::OK, Answer::OK);
    Menu("mnuSave");
    prompt.ExpectMessageAnyTitle(
        CR("There is not a separate library of Head Details.  Head Details are saved with the main Head Specs at the "
           "other Head Specs menu.\n\nReturn to the main Head Specs menu by clicking on 'Back' and then click on "
           "'File' and then 'Open' to open a file of all head specs together."),
        Buttons::OK, Answer::OK);
    Menu("mnuOpen");
    EXPECT_TRUE(prompt.AllShown());
}

// The dark (text) pixels inside a box, in its upper and its lower half.
std::pair<int, int> InkByHalf(QWidget* box) {
    const QImage image = box->grab().toImage();
    int upper = 0;
    int lower = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 96) (y < image.height() / 2 ? upper : lower) += 1;
    return {upper, lower};
}

TEST_F(DetailsScreen, ALongTextBeingEditedGrowsToTwoLinesOverTheBoxBelow) {
    state.test.Spec(kSecHeadDetails, 0) = "Stainless swirl polished 2.02";
    Open();
    const int one_line = Box(2)->height();
    // The screen opens in Valve Description: it covers Valve Length with two lines of its text.
    ASSERT_EQ(Box(0), QApplication::focusWidget());
    EXPECT_TRUE(Box(1)->isHidden());
    EXPECT_TRUE(Box(0)->geometry().contains(Box(1)->geometry()))
        << "Valve Description " << Box(0)->geometry().top() << ".." << Box(0)->geometry().bottom()
        << ", Valve Length " << Box(1)->geometry().top() << ".." << Box(1)->geometry().bottom();
    EXPECT_GE(Box(0)->height(), 2 * Box(0)->fontMetrics().lineSpacing() + 4);
    Box(0)->deselect();  // the text shows in the box's own colours
    const auto [upper, lower] = InkByHalf(Box(0));
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0) << "the text runs on in a second line";
    // Down goes on to the exhaust twin: the intake box is one line again and Valve Length is back.
    QTest::keyClick(Box(0), Qt::Key_Down);
    Settle();
    ASSERT_EQ(Box(30), QApplication::focusWidget());
    EXPECT_EQ(one_line, Box(0)->height());
    EXPECT_FALSE(Box(1)->isHidden());
    EXPECT_TRUE(Box(31)->isHidden());
    EXPECT_TRUE(Box(30)->geometry().contains(Box(31)->geometry()));
    // The spring description grows over the seated pressure; the last row of a group covers nothing.
    Box(8)->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_TRUE(Box(9)->isHidden());
    EXPECT_TRUE(Box(8)->geometry().contains(Box(9)->geometry()));
    EXPECT_EQ(one_line, Box(30)->height());
    Box(20)->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_FALSE(Box(9)->isHidden());
    EXPECT_FALSE(Box(21)->isHidden());
    EXPECT_EQ(one_line, Box(20)->height());
    // A click on the caption of a covered box shows it again, in a row of its own.
    Box(18)->setFocus(Qt::MouseFocusReason);
    Settle();
    ASSERT_TRUE(Box(19)->isHidden());
    QTest::mouseClick(screen->SpecName(19), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(Box(19)->isHidden());
    EXPECT_EQ(one_line, Box(18)->height());
    EXPECT_EQ(Box(19), QApplication::focusWidget());
}

TEST_F(DetailsScreen, OpenedFromTheHeadScreensMenu) {
    HeadScreenHooks head_hooks;
    head_hooks.show_head_details = [this]() { screen = OpenHeadDetails(state, prompt, stack); };
    state.config.TipShown[13] = 1;
    QPointer<frmHead> head = OpenHeadSpecs(state, prompt, stack, {}, {}, head_hooks);
    Settle();
    QAction* menu = head->findChild<QAction*>("mnuHeadDetails");
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    Settle();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ("Stainless 2.02", Box(0)->text());
    // The head screen stays open behind it (a window opened from it is on top).
    EXPECT_TRUE(head);
    screen->close();
    Settle();
    if (head) {
        head->setAttribute(Qt::WA_DeleteOnClose, false);
        delete head.data();
    }
}

}  // namespace
}  // namespace corvanta
