// The Head Specs screen off-screen: definitions and fill, port geometry from typed fields, the
// cylinder reduction question and the erase at storing, the customer list, the comments box, head
// files saved and opened again, New Head, and the printout.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "platform/screen_stack.h"
#include "specs/customer_list.h"
#include "specs/ui/frmHead.h"
#include "support/fixed_clock.h"
#include "model/entry_limits.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"
#include "specs/ui/spec_screen_support.h"

// Readable QString values in failure messages.
namespace corvanta {
namespace {

using testing::Settle;

namespace fs = std::filesystem;
using testing::CR;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// The intake is round, the exhaust rectangular; four cylinders from 1, every other one.
const char* kHeadSpecs[26] = {"2",     "2.02", ".3415", "1.78", "45",    "0",   "180", "1.6", "",  "5",
                              "2",     "1.6",  ".3415", "1.38", "45",    "1",   "80",  "1.2", "1", "3.5",
                              "3",     "0",    "1",     "",     "H-1207", "Smith"};

class HeadScreen : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths.install = CORVANTA_DATA_DIR;
        state.paths.home = home.path();
        state.prefs.DataPath = home.path().string();
        for (const char* folder : {"Head", "XHead"}) fs::create_directories(home.path() / folder);
        InitSpecMenuTables(state.test);
        for (int i = 0; i < 26; ++i) state.test.Spec(kSecHead, i) = kHeadSpecs[i];
        state.test.PortCnt = 8;
        state.test.NumPoints = 10;
        for (int port = 0; port < kPortCount; ++port) {
            state.test.PortLeak[port] = "1.5";
            state.test.PortTestDate[port] = "12/17/2026";
            for (int point = 1; point <= 10; ++point) state.test.Cell(port, point, 0) = ".100";
        }
        state.test.HeadComments = "Bowl blended\r\nShort side untouched\r\n";
        main = std::make_unique<QWidget>();
        main->setObjectName("frmMain");
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        QApplication::setActiveWindow(main.get());
        Settle();
        stack.Activate(main.get());
        file_hooks.SystemFileDialog = [this](const SystemDialogRequest& r) -> std::optional<std::string> {
            dialogs.push_back(r);
            return dialog_answer;
        };
    }
    void TearDown() override {
        if (screen) {
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            delete screen.data();
        }
    }

    frmHead* Open() {
        screen = OpenHeadSpecs(state, prompt, stack, hooks, file_hooks, head_hooks);
        screen->SetDelayTimer(&delay);
        screen->SetClock(&clock);
        QApplication::setActiveWindow(screen);
        Settle();
        return screen;
    }
    QLineEdit* Field(int spec) { return screen->SpecData(spec); }
    QComboBox* List(int spec) { return screen->cmbSpecData(spec); }
    void TypeInto(int spec, const QString& text) {
        Field(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        Field(spec)->selectAll();
        QTest::keyClicks(Field(spec), text);
    }
    // Types and leaves the field with Enter, as the user does.
    void Enter(int spec, const QString& text) {
        TypeInto(spec, text);
        QTest::keyClick(Field(spec), Qt::Key_Return);
        Settle();
    }
    // The user picks entry index of a list.
    void Choose(int spec, int index) {
        List(spec)->setFocus(Qt::MouseFocusReason);
        Settle();
        List(spec)->setCurrentIndex(index);
        emit List(spec)->activated(index);
        Settle();
    }
    void Menu(const char* name) {
        QAction* action = screen->findChild<QAction*>(name);
        ASSERT_NE(nullptr, action) << name;
        action->trigger();
        Settle();
    }
    void CloseScreen() {
        screen->Command2_Click(0);
        Settle();
    }
    bool Closed() { return screen.isNull() || !screen->isVisible(); }

    TempFolder home;
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    testing::InstantDelay delay;
    testing::FixedClock clock{DateTime{2026, 12, 7, 14, 5, 0}};
    SpecScreenHooks hooks;
    FileHooks file_hooks;
    HeadScreenHooks head_hooks;
    std::vector<SystemDialogRequest> dialogs;
    std::optional<std::string> dialog_answer;
    std::unique_ptr<QWidget> main;
    QPointer<frmHead> screen;
};

// ------------------------------------------------------------------ opening

TEST_F(HeadScreen, OpensWithDefinitionsAndTheStoredHead) {
    WriteBytes(home.path() / "customer.vxq", "Jones\r\nsmith\r\n\r\nBrown\r\n");
    Open();
    EXPECT_EQ(&*screen, stack.Active());
    EXPECT_EQ(2, state.CurrentMenu);
    // No head file yet.
    EXPECT_EQ("Head Specs   [ Untitled ]", screen->windowTitle());
    EXPECT_EQ("Untitled", state.files.HeadTitle);
    EXPECT_EQ((home.path() / "Head" / "Untitled").string(), state.files.HeadPath);

    // Captions and help lines from help2.txt; the preview's caption and the size captions are the
    // screen's own.
    EXPECT_EQ("Valve Diameter, in", screen->SpecName(1)->text());
    EXPECT_EQ("Step Size", screen->SpecName(22)->text());
    EXPECT_EQ("Cyl # Preview", screen->SpecName(23)->text());
    EXPECT_EQ("Avg Port Diameter, in", screen->SpecName(7)->text());
    EXPECT_EQ("Avg Port Width, in", screen->SpecName(17)->text());
    EXPECT_EQ("Diameter of the intake valve stem.", screen->Tag(2));
    EXPECT_EQ(screen->Tag(5), List(5)->property("Tag").toString());
    EXPECT_FLOAT_EQ(15.0f, screen->Limits().SpecMax[9]);

    // The fields: lists by index, typed fields by text; the round intake hides its height.
    EXPECT_EQ("2 Valves, 2 Ports", List(0)->currentText());
    EXPECT_EQ("2.02", Field(1)->text());
    EXPECT_EQ("180", Field(6)->text());
    EXPECT_TRUE(Field(8)->isHidden());
    EXPECT_TRUE(screen->SpecName(8)->isHidden());
    EXPECT_FALSE(Field(18)->isHidden());
    EXPECT_EQ("1", Field(18)->text());
    EXPECT_EQ(" 1, 3, 5, 7", screen->Label1()->text());
    EXPECT_EQ("H-1207", Field(24)->text());
    EXPECT_EQ("H-1207", screen->Label4()->text());
    EXPECT_EQ("Bowl blended\nShort side untouched\n", screen->Text1()->toPlainText());
    EXPECT_EQ(3, screen->LoadedCylIndex());

    // The customer list: the current customer, then the file's other customers.
    std::vector<QString> customers;
    for (int i = 0; i < List(25)->count(); ++i) customers.push_back(List(25)->itemText(i));
    EXPECT_EQ((std::vector<QString>{"Smith", "Jones", "Brown"}), customers);
    EXPECT_EQ("Smith", List(25)->currentText());

    // Filling marks nothing changed.
    EXPECT_EQ(0, state.test.TestChanged);
    EXPECT_EQ(0, state.test.HeadChanged);
    EXPECT_EQ(0, state.AutoSavePending);
}

TEST_F(HeadScreen, MetricUnitsReadHelp2mAndLabelInMillimetres) {
    state.prefs.PrefValues[18] = 1;
    Open();
    EXPECT_EQ("Valve Diameter, mm", screen->SpecName(1)->text());
    EXPECT_EQ("Avg Port Diameter, mm", screen->SpecName(7)->text());
    EXPECT_EQ("Avg Port Width, mm", screen->SpecName(17)->text());
    EXPECT_FLOAT_EQ(381.0f, screen->Limits().SpecMax[9]);
}

TEST_F(HeadScreen, MenusOfTheScreen) {
    Open();
    std::vector<QString> top;
    for (QAction* a : screen->menuBar()->actions()) top.push_back(a->text());
    EXPECT_EQ((std::vector<QString>{"Back (ok)  ", "&File  ", "Head Details  ", "Help"}), top);
    std::vector<QString> file;
    for (QAction* a : screen->menuBar()->actions()[1]->menu()->actions()) file.push_back(a->text());
    EXPECT_EQ((std::vector<QString>{"&New Head", "Open Example Head", "&Open Head", "&Save Head", "Save Head &As", "",
                                    "&Print", "Print Blank Worksheet", "Windows Print Setup"}),
              file);
    EXPECT_TRUE(screen->findChild<QAction*>("mnuPrintWorksheet")->isEnabled());
    // Without a Head Details screen its menu is disabled.
    EXPECT_FALSE(screen->findChild<QAction*>("mnuHeadDetails")->isEnabled());
}

TEST_F(HeadScreen, HeadDetailsKeepsTheScreenBehindIt) {
    int details = 0;
    head_hooks.show_head_details = [&]() { ++details; };
    Open();
    Enter(1, "2.05");
    Menu("mnuHeadDetails");
    EXPECT_EQ(1, details);
    EXPECT_EQ(1, state.ChildFormUp);
    QWidget window;
    stack.Register(&window, []() {}, []() {});
    stack.Activate(&window);
    EXPECT_EQ("2.05", state.test.Spec(kSecHead, 1));
    EXPECT_FALSE(Closed());
}

// ------------------------------------------------------------------ geometry

TEST_F(HeadScreen, TypedSizesKeepThePortConsistent) {
    Open();
    // A new length with the port-length preference 0: the volume follows.
    Enter(9, "4");
    EXPECT_EQ("132", Field(6)->text());  // 4 x 0.7854 x 1.6^2 x 16.39
    EXPECT_EQ("1.6", Field(7)->text());
    // A new volume: the diameter follows.
    Enter(6, "150");
    EXPECT_EQ("1.707", Field(7)->text());
    // The rectangular exhaust keeps its aspect when its volume changes.
    Enter(16, "100");
    EXPECT_EQ("1.446", Field(17)->text());
    EXPECT_EQ("1.205", Field(18)->text());
    // Leaving a field without changing its number recalculates nothing.
    Field(7)->setText("1.6");
    Enter(9, "4.0");
    EXPECT_EQ("1.6", Field(7)->text());
    EXPECT_EQ("150", Field(6)->text());
    // Typing marks the head and the test changed.
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, state.AutoSavePending);
}

TEST_F(HeadScreen, PortLengthNoteIsShownOnceWithItsWords) {
    std::vector<int> tips;
    std::vector<std::string> words;
    hooks.show_tip = [&](int tip) {
        tips.push_back(tip);
        words.push_back(state.TipWords[0] + "/" + state.TipWords[1]);
        EXPECT_EQ(1, state.ChildFormUp);
        EXPECT_EQ(9, state.TipNumber);
        state.config.TipShown[tip] = 1;
    };
    state.prefs.PrefValues[1] = 1;  // a new length keeps the volume
    Open();
    Enter(9, "4");
    EXPECT_EQ("1.870", Field(7)->text());
    Enter(9, "4.5");
    EXPECT_EQ((std::vector<int>{9}), tips);
    EXPECT_EQ((std::vector<std::string>{"Diameter/Volume"}), words);
    EXPECT_EQ(0, state.ChildFormUp);
}

TEST_F(HeadScreen, ChangingThePortShapeRelabelsAndKeepsATypedDiameterWithoutLength) {
    Open();
    // Rectangular intake: the height comes back and the size is worked out from volume and length.
    Choose(5, 1);
    EXPECT_FALSE(Field(8)->isHidden());
    EXPECT_EQ("Avg Port Width, in", screen->SpecName(7)->text());
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, screen->SidePortShape());
    // No height yet: the least aspect 0.3 is taken.
    EXPECT_EQ("2.706", Field(7)->text());
    EXPECT_EQ(".812", Field(8)->text());

    Choose(5, 0);
    EXPECT_TRUE(Field(8)->isHidden());
    EXPECT_EQ("Avg Port Diameter, in", screen->SpecName(7)->text());
    EXPECT_EQ("1.672", Field(7)->text());

    // A round port without a length: the diameter the user typed stays when the volume is typed
    // and when the shape changes.
    Field(9)->clear();
    Field(6)->clear();
    Enter(7, "1.55");
    EXPECT_EQ("", Field(9)->text());
    Enter(6, "170");
    EXPECT_EQ("1.55", Field(7)->text());
    Choose(5, 2);
    EXPECT_EQ("1.55", Field(7)->text());
    EXPECT_EQ("170", Field(6)->text());
}

TEST_F(HeadScreen, RecalculationRequestedFromOutsideRunsForTheIntakeAtActivation) {
    state.HeadRecalcIntake = 1;
    state.test.Spec(kSecHead, 6) = "150";
    state.test.Spec(kSecHead, 9) = "4";
    Open();
    EXPECT_EQ("1.707", Field(7)->text());
    EXPECT_EQ(0, state.HeadRecalcIntake);
    EXPECT_EQ("Avg Port Width, in", screen->SpecName(17)->text());
}

// ------------------------------------------------------------------ cylinders

TEST_F(HeadScreen, ReducingTheCylindersAsksAndNoKeepsTheCountAndTheData) {
    Open();
    prompt.ExpectMessage(
        CR("If you reduce the 'Number of Cylinders to Test' from 4 to 2, any data which has been recorded for the "
           "last 2 Cylinders will be erased when you exit out of the Head Specs menu.  (Data in the first 2 "
           "cylinders will not be changed.)\n\nAre you sure you want to erase this data?"),
        "Erase last 2 Cylinders?", Buttons::YesNo, Answer::No);
    Choose(20, 1);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(Icon::Question, prompt.Shown().back().icon);
    EXPECT_EQ(3, List(20)->currentIndex());
    EXPECT_EQ(" 1, 3, 5, 7", screen->Label1()->text());
    EXPECT_EQ(0, state.test.TestChanged);
    CloseScreen();
    EXPECT_EQ("3", state.test.Spec(kSecHead, 20));
    // The four cylinders keep their data (ports beyond them are never kept by a store).
    for (int port = 0; port < 8; ++port) EXPECT_EQ(".100", state.test.Cell(port, 1, 0)) << port;
    EXPECT_EQ("", state.test.Cell(8, 1, 0));
}

TEST_F(HeadScreen, YesErasesOnlyTheDroppedCylindersWhenTheFieldsAreStored) {
    state.test.CurPort = 6;
    Open();
    prompt.ExpectMessage(
        CR("If you reduce the 'Number of Cylinders to Test' from 4 to 3, any data which has been recorded for the "
           "last 1 Cylinder will be erased when you exit out of the Head Specs menu.  (Data in the first 3 "
           "cylinders will not be changed.)\n\nAre you sure you want to erase this data?"),
        "Erase last 1 Cylinder?", Buttons::YesNo, Answer::Yes);
    Choose(20, 2);
    EXPECT_EQ(" 1, 3, 5", screen->Label1()->text());
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, state.AutoSavePending);
    // Nothing is erased until the fields are stored.
    EXPECT_EQ(".100", state.test.Cell(6, 1, 0));
    CloseScreen();
    EXPECT_EQ("2", state.test.Spec(kSecHead, 20));
    for (int port = 0; port < 6; ++port) {
        EXPECT_EQ(".100", state.test.Cell(port, 1, 0)) << port;
        EXPECT_EQ("1.5", state.test.PortLeak[port]) << port;
    }
    for (int port = 6; port < kPortCount; ++port) {
        EXPECT_EQ("", state.test.Cell(port, 1, 0)) << port;
        EXPECT_EQ("", state.test.PortLeak[port]) << port;
        EXPECT_EQ("", state.test.PortTestDate[port]) << port;
    }
    EXPECT_EQ(5, state.test.CurPort);
}

TEST_F(HeadScreen, RaisingTheCylindersAsksNothingAndTheAddedOnesStartEmpty) {
    state.test.Spec(kSecHead, 20) = "1";
    Open();
    Choose(20, 3);
    EXPECT_EQ(0u, prompt.Shown().size());
    EXPECT_EQ(" 1, 3, 5, 7", screen->Label1()->text());
    CloseScreen();
    for (int port = 0; port < 4; ++port) EXPECT_EQ(".100", state.test.Cell(port, 1, 0)) << port;
    for (int port = 4; port < kPortCount; ++port) EXPECT_EQ("", state.test.Cell(port, 1, 0)) << port;
}

TEST_F(HeadScreen, PreviewFollowsStartAndStepAndItsClickExplains) {
    Open();
    Choose(21, 1);
    Choose(22, 0);
    EXPECT_EQ(" 2, 3, 4, 5", screen->Label1()->text());
    Choose(20, 7);
    EXPECT_EQ(" 2, 3, 4, 5, 6, 7, 8, 9", screen->Label1()->text());
    QTest::mouseClick(screen->Label1(), Qt::LeftButton);
    EXPECT_EQ(screen->Command2(1), QApplication::focusWidget());
    EXPECT_TRUE(screen->Label2()->text().endsWith(
        "  This value is calculated from other specs and can not be entered directly."));
    // The preview's caption panel has no field: a click shows its help and moves nothing.
    QTest::mouseClick(screen->SpecName(23), Qt::LeftButton);
    EXPECT_EQ(screen->Tag(23), screen->Label2()->text());
}

// ------------------------------------------------------------------ customer and comments

TEST_F(HeadScreen, StoringPutsTheCustomerFirstInTheList) {
    WriteBytes(home.path() / "customer.vxq", "Smith\r\nJones\r\nBrown\r\n");
    state.test.Spec(kSecHead, 25) = "jones";
    Open();
    std::vector<QString> customers;
    for (int i = 0; i < List(25)->count(); ++i) customers.push_back(List(25)->itemText(i));
    EXPECT_EQ((std::vector<QString>{"jones", "Smith", "Brown"}), customers);
    CloseScreen();
    EXPECT_EQ("jones\r\nSmith\r\nBrown\r\n", ReadBytes(home.path() / "customer.vxq"));
    EXPECT_EQ("jones", state.test.Spec(kSecHead, 25));
}

TEST_F(HeadScreen, TypedCustomerIsStoredAndMarksTheHeadChanged) {
    Open();
    List(25)->setFocus(Qt::MouseFocusReason);
    Settle();
    List(25)->lineEdit()->selectAll();
    QTest::keyClicks(List(25)->lineEdit(), "Acme Racing");
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, state.test.TestChanged);
    CloseScreen();
    EXPECT_EQ("Acme Racing", state.test.Spec(kSecHead, 25));
    EXPECT_EQ("Acme Racing\r\n", ReadBytes(home.path() / "customer.vxq"));
}

TEST_F(HeadScreen, EditingTheCommentsMarksTheHeadAndTheTestChanged) {
    Open();
    screen->Text1()->setFocus();
    screen->Text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(screen->Text1(), "Seats cut");
    EXPECT_EQ("Bowl blended\r\nShort side untouched\r\nSeats cut", state.test.HeadComments);
    EXPECT_EQ(1, state.test.HeadChanged);
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(1, state.AutoSavePending);
}

// A no-break space (byte 0xA0) in the comments is the comments' own: typing on in the box keeps it.
TEST_F(HeadScreen, ANoBreakSpaceInTheCommentsIsKept) {
    state.test.HeadComments = "Bowl\xA0" "blended at .300\r\n";
    Open();
    screen->Text1()->setFocus();
    screen->Text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(screen->Text1(), "ok");
    EXPECT_EQ("Bowl\xA0" "blended at .300\r\nok", state.test.HeadComments);
}

// Coming back to the screen from a window of its own shows its values again: the comments box,
// holding what the test keeps, leaves the cursor where the user was typing.
TEST_F(HeadScreen, TheCommentsKeepTheCursorWhenTheScreenComesBack) {
    Open();
    ASSERT_NO_FATAL_FAILURE(testing::TypeInTheCommentsAcrossAChildWindow(state, stack, screen, " well", " done"));
    EXPECT_EQ("Bowl blended well done\r\nShort side untouched\r\n", state.test.HeadComments);
}

TEST_F(HeadScreen, CommentsHoldAtMost300Characters) {
    state.test.HeadComments.clear();
    Open();
    screen->Text1()->setFocus();
    QTest::keyClicks(screen->Text1(), QString(295, 'x'));
    QTest::keyClick(screen->Text1(), Qt::Key_Return);  // a line break counts twice
    prompt.ExpectMessage(TextCutText(300), kAppTitle, Buttons::OK, Answer::OK);
    QTest::keyClicks(screen->Text1(), "abcdef");
    Settle();
    EXPECT_TRUE(prompt.AllShown()) << "the box says once that it took no more";
    EXPECT_EQ(300u, state.test.HeadComments.size());
    EXPECT_EQ(std::string(295, 'x') + "\r\nabc", state.test.HeadComments);
}

// A megabyte pasted in one line: taken up to the limit at once, said once; a longer comment read
// from a file stays whole while the user types in it (it only takes no more).
TEST_F(HeadScreen, APastedMegabyteIsCutToTheLimitAtOnce) {
    state.test.HeadComments.clear();
    Open();
    QApplication::clipboard()->setText(QString(1 << 20, 'p'));
    screen->Text1()->setFocus();
    prompt.ExpectMessage(TextCutText(300), kAppTitle, Buttons::OK, Answer::OK);
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(screen->Text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(paste.elapsed(), 5000);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(std::string(300, 'p'), state.test.HeadComments);
}

TEST_F(HeadScreen, ALongerCommentFromAFileStaysWholeWhileTyped) {
    state.test.HeadComments = std::string(400, 'f');
    Open();
    screen->Text1()->setFocus();
    screen->Text1()->moveCursor(QTextCursor::End);
    prompt.ExpectMessage(TextCutText(300), kAppTitle, Buttons::OK, Answer::OK);
    QTest::keyClicks(screen->Text1(), "xy");
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(std::string(400, 'f'), screen->Text1()->toPlainText().toStdString()) << "nothing of the file's text is cut";
    QTest::keyClick(screen->Text1(), Qt::Key_Backspace);
    EXPECT_EQ(std::string(399, 'f'), state.test.HeadComments);
}

// ------------------------------------------------------------------ head files

TEST_F(HeadScreen, SavedHeadFileOpensAgainIdentically) {
    Open();
    Enter(3, "1.80");
    Choose(20, 3);  // unchanged count
    const fs::path file = home.path() / "Head" / "SBC-23";
    dialog_answer = file.string();
    Menu("mnuSaveAs");
    ASSERT_TRUE(fs::exists(file));
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ("Head Specs   [ SBC-23 ]", screen->windowTitle());
    EXPECT_EQ(file.string(), state.files.HeadPath);
    EXPECT_EQ(0, state.test.HeadChanged);
    EXPECT_EQ(0, state.ChildFormUp);
    const std::string saved = ReadBytes(file);
    EXPECT_EQ(0u, saved.rfind("KZR-VXQ*3.00-HEAD\r\n", 0));

    // Everything on the screen is changed, then the file is opened again.
    std::vector<QString> before;
    for (int spec = 0; spec <= 25; ++spec) {
        if (List(spec)) before.push_back(List(spec)->currentText());
        else if (Field(spec)) before.push_back(Field(spec)->text());
    }
    const std::string comments_before = state.test.HeadComments;
    const auto specs_before = state.test.SpecValue;
    Enter(1, "1.94");
    Enter(6, "200");
    Choose(5, 1);
    Enter(24, "H-9999");
    screen->Text1()->setPlainText("other");
    Menu("mnuOpen");
    ASSERT_EQ(2u, dialogs.size());
    EXPECT_FALSE(dialogs[1].save);

    std::vector<QString> after;
    for (int spec = 0; spec <= 25; ++spec) {
        if (List(spec)) after.push_back(List(spec)->currentText());
        else if (Field(spec)) after.push_back(Field(spec)->text());
    }
    EXPECT_EQ(before, after);
    EXPECT_EQ(comments_before, state.test.HeadComments);
    EXPECT_EQ("Bowl blended\nShort side untouched\n", screen->Text1()->toPlainText());
    for (int i = 30; i < 60; ++i) EXPECT_EQ(specs_before[i], state.test.SpecValue[i]) << i;
    EXPECT_EQ("Head Specs   [ SBC-23 ]", screen->windowTitle());
    EXPECT_EQ(0, state.test.HeadChanged);
    EXPECT_EQ(1, state.test.TestChanged);
    // Saved again under its name, the file holds the same specs and comments (the path lines
    // name the head file as it was called when each save began).
    Menu("mnuSave");
    EXPECT_EQ(2u, dialogs.size());
    const std::string again = ReadBytes(file);
    const std::size_t closer = saved.find("\r\n-9999\r\n");
    ASSERT_NE(std::string::npos, closer);
    EXPECT_EQ(saved.substr(0, closer), again.substr(0, closer));
    EXPECT_EQ(std::string::npos, again.find("Untitled"));
    EXPECT_NE(std::string::npos, again.find(file.string()));
}

TEST_F(HeadScreen, MetricHeadFileReadsBackWithoutConversion) {
    state.prefs.PrefValues[18] = 1;
    state.test.Spec(kSecHead, 1) = "51.3";
    Open();
    const fs::path file = home.path() / "Head" / "metric";
    dialog_answer = file.string();
    Menu("mnuSaveAs");
    Enter(1, "40");
    Menu("mnuOpen");
    EXPECT_EQ("51.3", Field(1)->text());
    EXPECT_EQ("5000", state.test.Spec(kSecHead, 29));
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HeadScreen, OpenExampleStartsInTheExampleFolderAndCancelChangesNothing) {
    Open();
    Enter(1, "1.94");
    dialog_answer.reset();
    Menu("mnuOpenExample");
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ(JoinPath(state.prefs.DataPath, "XHead"), dialogs[0].initial_dir);
    EXPECT_EQ("1.94", Field(1)->text());
    EXPECT_EQ("1.94", state.test.Spec(kSecHead, 1));
    EXPECT_EQ(0, state.ChildFormUp);
    EXPECT_EQ(1, state.fileio.OpenExampleFile);
}

TEST_F(HeadScreen, SaveOfAnUntitledHeadAtBeginnerLevelIsRefused) {
    state.config.BeginnerLevel = 1;
    state.config.TipShown.fill(2);  // no beginner tips in the way
    Open();
    prompt.ExpectMessage("Saving Specs is not available when program is set to Beginner Level mode.",
                         "Beginner Level Help", Buttons::OK, Answer::OK);
    Menu("mnuSave");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(fs::is_empty(home.path() / "Head"));
}

TEST_F(HeadScreen, NewHeadBlanksTheScreenAndTheSpecs) {
    state.test.HeadChanged = 0;
    Open();
    prompt.ExpectMessage(CR("Do you want to erase all these Head specs?\n\nIf you answer Yes, all specs on this menu "
                            "and the Head Details menu will be blanked out."),
                         "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
    state.test.Spec(kSecHeadDetails, 3) = "detail";
    Menu("mnuNew");
    EXPECT_EQ("Head Specs  [ Untitled ]", screen->windowTitle());
    EXPECT_EQ(-1, List(0)->currentIndex());
    EXPECT_EQ(-1, List(20)->currentIndex());
    EXPECT_EQ("", List(25)->currentText());
    EXPECT_EQ("", Field(1)->text());
    EXPECT_EQ("", Field(24)->text());
    EXPECT_EQ("", screen->Label4()->text());
    EXPECT_EQ("", screen->Text1()->toPlainText());
    EXPECT_EQ("-1", state.test.Spec(kSecHead, 0));
    EXPECT_EQ("", state.test.Spec(kSecHead, 1));
    // The cylinder lists are read everywhere as counts from their first entry: blank, they store it.
    for (int spec : {20, 21, 22}) EXPECT_EQ("0", state.test.Spec(kSecHead, spec)) << spec;
    EXPECT_EQ("", state.test.Spec(kSecHeadDetails, 3));
    EXPECT_EQ("", state.test.HeadComments);
    EXPECT_EQ(1, state.test.TestChanged);
    EXPECT_EQ(0, state.test.HeadChanged);
    // With no number of cylinders, storing erases nothing.
    CloseScreen();
    for (int port = 0; port < kPortCount; ++port) EXPECT_EQ(".100", state.test.Cell(port, 1, 0)) << port;
    for (int spec : {20, 21, 22}) EXPECT_EQ("0", state.test.Spec(kSecHead, spec)) << spec;
}

TEST_F(HeadScreen, NewHeadWithChangesSavesFirstAndBlanksAfterTheSave) {
    Open();
    Enter(1, "2.10");
    prompt.ExpectMessage(CR("Do you want to erase all these Head specs?\n\nIf you answer Yes, all specs on this menu "
                            "and the Head Details menu will be blanked out."),
                         "Erase All Specs", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Save these specs to a file before blanking out these inputs?  (If you say No, you must "
                         "re-enter these specs by hand to recreate them.)",
                         "Save Inputs", Buttons::YesNoCancel, Answer::Yes);
    const fs::path file = home.path() / "Head" / "kept";
    dialog_answer = file.string();
    Menu("mnuNew");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(std::string::npos, ReadBytes(file).find("\r\n2.1\r\n"));
    EXPECT_EQ("", Field(1)->text());
    EXPECT_EQ("", state.test.Spec(kSecHead, 1));
    EXPECT_EQ("Head Specs   [ Untitled ]", screen->windowTitle());
    EXPECT_EQ(0, state.fileio.BlankAfterSave);
}

TEST_F(HeadScreen, NewHeadWhoseSaveIsCancelledBlanksNothing) {
    Open();
    Enter(1, "2.10");
    prompt.ExpectMessageAnyTitle(CR("Do you want to erase all these Head specs?\n\nIf you answer Yes, all specs on "
                                    "this menu and the Head Details menu will be blanked out."),
                                 Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessageAnyTitle("Save these specs to a file before blanking out these inputs?  (If you say No, you "
                                 "must re-enter these specs by hand to recreate them.)",
                                 Buttons::YesNoCancel, Answer::Yes);
    dialog_answer.reset();
    Menu("mnuNew");
    EXPECT_EQ("2.1", Field(1)->text());
    EXPECT_EQ("2.1", state.test.Spec(kSecHead, 1));
    EXPECT_EQ(0, state.fileio.BlankAfterSave);
}

// ------------------------------------------------------------------ leaving and printing

TEST_F(HeadScreen, DeactivationStoresWithAChildWindowUpAndClosesOtherwise) {
    state.StartingNewTest = 1;
    bool new_test_shown = false;
    hooks.show_new_test = [&]() { new_test_shown = true; };
    Open();
    Enter(2, ".35");
    QWidget child;
    stack.Register(&child, []() {}, []() {});
    state.ChildFormUp = 1;
    stack.Activate(&child);
    EXPECT_EQ(".35", state.test.Spec(kSecHead, 2));
    EXPECT_FALSE(Closed());
    stack.Activate(screen);
    EXPECT_EQ(0, state.ChildFormUp);
    EXPECT_FALSE(new_test_shown);
    stack.Activate(main.get());
    Settle();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(new_test_shown);
}

TEST_F(HeadScreen, PrintsTheScreenWithNotesAndTheCommentLabel) {
    state.files.TestTitle = "SBC-23 Baseline.VXQ";
    state.files.HeadPath = (home.path() / "Head" / "SBC-23").string();
    Open();
    std::optional<QImage> printed;
    QString help_when_printed, frame_when_printed, label_when_printed;
    bool label_shown = false;
    screen->SetPicturePrinter([&](const QImage& picture) {
        printed = picture;
        help_when_printed = screen->Label2()->text();
        frame_when_printed = screen->HelpFrame()->title();
        label_when_printed = screen->Label3()->text();
        label_shown = screen->Label3()->isVisible();
        return true;
    });
    prompt.ExpectInput(
        CR("Enter a comment which will be printed at the bottom of this menu.\n\nClick on Cancel to abort printing."
           "\n\nClick on OK or just press <Enter> to print no comment."),
        "Report Comment", std::string("after bowl work"));
    const QString help_before = screen->Label2()->text();
    Menu("mnuPrint");
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ("Test: sbc-23 baseline.vxq\nHead: sbc-23\n      12/7/26 2:05 pm", help_when_printed);
    EXPECT_EQ("Notes", frame_when_printed);
    EXPECT_EQ("Report Comment:   after bowl work", label_when_printed);
    EXPECT_TRUE(label_shown);
    EXPECT_DOUBLE_EQ(3.0, delay.Total());
    // Put back afterwards.
    EXPECT_EQ(help_before, screen->Label2()->text());
    EXPECT_EQ(" Help ", screen->HelpFrame()->title());
    EXPECT_TRUE(screen->Label3()->isHidden());
    EXPECT_EQ("2.02", Field(1)->text());
}

TEST_F(HeadScreen, OpeningTwiceBringsTheSameScreenBack) {
    Open();
    frmHead* first = screen;
    EXPECT_EQ(first, OpenHeadSpecs(state, prompt, stack, hooks, file_hooks));
}

}  // namespace
}  // namespace corvanta
