// The main window's Test Comments box: what the user types stays as typed on every road (the
// refresh when the window comes back, another screen taking the activation, a calculation menu,
// the autosave, Save and reopen), except that a character Windows-1252 lacks is kept as "?" and a
// file keeps no empty comment lines. The refresh that shows the kept form leaves the cursor where
// the user was typing, and text typed while the refresh lets events run is never replaced.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/calc_menu_opener.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "mainwin/ui/frmDispCmnts.h"
#include "mainwin/ui/main_rig.h"
#include "mainwin/ui/main_widgets.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "calcmenu/record_menus.h"
#include "model/test_file.h"
#include "platform/box_text.h"
#include "platform/text_codec.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::Settle;

// The comments of the delivered CNC example: two lines, each ended by a line break.
const std::string kExampleComments =
    "Example: a CNC ported rectangle port LS head with a 4.065 bore adapter.\r\n"
    "Lifts in .100 steps; the flow keeps rising to .700.\r\n";

QString Shown(QPlainTextEdit* box) { return WithoutNumberJoins(BoxText(box)); }

// Keys typed into the box where its cursor is (Enter for a line break).
void TypeKeys(QPlainTextEdit* box, const QString& text) {
    for (const QChar ch : text) {
        if (ch == '\n') QTest::keyClick(box, Qt::Key_Return);
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

struct TestCommentsBox : ::testing::Test {
    void SetUp() override {
        rig.StartWith("mainwin_4cyl.vxq");
        box = rig.Find<QPlainTextEdit>("Text2");
        ShowComments(kExampleComments);
    }
    // The comments of a test the program shows (as after opening it).
    void ShowComments(const std::string& comments) {
        rig.state.test.TestComments = comments;
        rig.window->DrawTabs();
        Settle();
        ASSERT_EQ(WithoutNumberJoins(CommentsToQt(comments)), Shown(box));
    }
    // The user clicks into the box at the end of a line and types.
    void TypeAtEndOfLine(int line, const QString& text) {
        box->setFocus();
        QTextCursor cursor(box->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        box->setTextCursor(cursor);
        TypeKeys(box, text);
    }
    // Another screen takes the activation, then the main window comes back and is refreshed.
    void AwayAndBack() {
        rig.window->OnDeactivate();
        rig.window->DrawTabs();
        Settle();
    }
    // The box and the test hold the same comments.
    void ExpectBoxAndTestAgree() {
        EXPECT_EQ(rig.state.test.TestComments, CommentsFromQt(BoxText(box)));
        EXPECT_EQ(WithoutNumberJoins(CommentsToQt(rig.state.test.TestComments)), Shown(box));
    }

    MainRig rig;
    QPlainTextEdit* box = nullptr;
};

// The road of a shop day: "日本語" typed at the end of the second line, then Enter (a second empty
// line). Coming back to the window shows the comments as the test keeps them: "???" for the three
// characters, the same line breaks, and the cursor still where the user was typing.
TEST_F(TestCommentsBox, ShownAsKeptItKeepsItsLinesAndTheCursor) {
    TypeAtEndOfLine(1, QString::fromUtf8("日本語\n"));
    const QString typed = Shown(box);
    ASSERT_TRUE(typed.endsWith(QString::fromUtf8(".700.日本語\n\n"))) << typed.toStdString();
    AwayAndBack();
    QString kept = typed;
    kept.replace(QString::fromUtf8("日本語"), "???");
    EXPECT_EQ(kept, Shown(box));
    ExpectBoxAndTestAgree();
    // Typing on goes where the cursor was: the empty line after the second one.
    QTest::keyClicks(box, "seats cut");
    EXPECT_TRUE(Shown(box).endsWith(".700.???\nseats cut\n")) << Shown(box).toStdString();
    ExpectBoxAndTestAgree();
    // Again: the box now holds what the test keeps; nothing is replaced.
    const int at = box->textCursor().position();
    AwayAndBack();
    EXPECT_EQ(at, box->textCursor().position());
    EXPECT_TRUE(Shown(box).endsWith(".700.???\nseats cut\n"));
}

// A selection and the scrolling of a long comment stay too; a character outside the code page
// typed before a number ("€" is in it, "Ω" is not) moves nothing.
TEST_F(TestCommentsBox, ShownAsKeptItKeepsTheSelectionAndTheScrolling) {
    std::string long_comments;
    for (int i = 1; i <= 40; ++i) long_comments += "Line " + std::to_string(i) + " at .100 lift\r\n";
    ShowComments(long_comments);
    box->setFocus();
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 2);
    QTextCursor cursor(box->document()->findBlockByNumber(20));
    cursor.movePosition(QTextCursor::StartOfBlock);
    box->setTextCursor(cursor);
    TypeKeys(box, QString::fromUtf8("Ω€ "));
    cursor = box->textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    const QString selected = box->textCursor().selectedText();
    const int scrolled = box->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    AwayAndBack();
    EXPECT_TRUE(Shown(box).contains(QString::fromUtf8("\n?€ Line 21 at .100 lift\n")));
    EXPECT_EQ(WithoutNumberJoins(selected), WithoutNumberJoins(box->textCursor().selectedText()));
    EXPECT_EQ(scrolled, box->verticalScrollBar()->value());
    ExpectBoxAndTestAgree();
}

// Comments changed in the "All Comments" editor: the main box shows them, from the top, and the next
// autosave keeps them (it reads the box).
TEST_F(TestCommentsBox, CommentsChangedInTheEditorReplaceTheBoxFromTheTop) {
    TypeAtEndOfLine(1, "x");
    rig.window->ShowCommentsEditor();
    Settle();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    editor->Text1(0)->selectAll();
    QTest::keyClicks(editor->Text1(0), "Another text");
    QTest::mouseClick(editor->findChild<QWidget*>("Command1(0)"), Qt::LeftButton);
    Settle();
    EXPECT_EQ("Another text", rig.state.test.TestComments);
    rig.window->DrawTabs();
    Settle();
    EXPECT_EQ(QString("Another text"), Shown(box));
    EXPECT_EQ(0, box->textCursor().position());
    EXPECT_EQ("Another text", rig.state.test.TestComments);
    ExpectBoxAndTestAgree();
}

// Keys the user typed while the refresh ran: the refresh lets events run after it has gathered what
// it shows, and the box took the keys (and the test with them) then. The refresh must not put the
// comments it began with back over them.
TEST_F(TestCommentsBox, WhatIsTypedWhileTheRefreshLetsEventsRunStaysInTheBox) {
    TypeAtEndOfLine(1, " ");
    int keys = 0;
    QTimer typing;
    typing.setInterval(0);
    QObject::connect(&typing, &QTimer::timeout, [this, &keys]() {
        QTest::keyClick(box, Qt::Key_K);
        ++keys;
    });
    typing.start();
    rig.window->DrawTabs();
    typing.stop();
    ASSERT_GE(keys, 2) << "the refresh let events run";
    EXPECT_TRUE(Shown(box).endsWith(".700. " + QString(keys, 'k') + "\n")) << Shown(box).toStdString();
    ExpectBoxAndTestAgree();
}

// A no-break space (byte 0xA0) in a comment is the comment's own: reading the box (when another
// screen takes the activation, for the autosave, for a save) keeps it, and the refresh leaves the box
// as it is.
TEST_F(TestCommentsBox, ANoBreakSpaceStaysInTheComments) {
    const std::string comments = "Seat\xA0" "45 deg, 30\xA0" "top cut\r\n";
    ShowComments(comments);
    TypeAtEndOfLine(0, "");
    const int at = box->textCursor().position();
    AwayAndBack();
    EXPECT_EQ(comments, rig.state.test.TestComments);
    EXPECT_EQ(at, box->textCursor().position()) << "the refresh did not replace the box";
    QTest::keyClicks(box, " ok");
    EXPECT_EQ("Seat\xA0" "45 deg, 30\xA0" "top cut ok\r\n", rig.state.test.TestComments);
    // Written and read back.
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !rig.window->WorkSaveWaiting(); }, 5000));
    SpecFileContent read;
    ASSERT_TRUE(ParseSpecFile(rig.home.Read(kCurrentWorkFile), kFileTest, rig.state.test, ReadDepth::Full, read).ok);
    EXPECT_EQ(rig.state.test.TestComments, read.comments[0]);
}

// A comment survives the autosave and the crash reload of the current work unchanged, as typed
// (the file keeps no empty lines: the one typed at the end goes).
TEST_F(TestCommentsBox, TheAutosaveKeepsTheCommentsAsTyped) {
    TypeAtEndOfLine(1, QString::fromUtf8("Ω\nseat 45"));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !rig.window->WorkSaveWaiting(); }, 5000));
    SpecFileContent read;
    ASSERT_TRUE(ParseSpecFile(rig.home.Read(kCurrentWorkFile), kFileTest, rig.state.test, ReadDepth::Full, read).ok);
    EXPECT_EQ("Example: a CNC ported rectangle port LS head with a 4.065 bore adapter.\r\n"
              "Lifts in .100 steps; the flow keeps rising to .700.?\r\n"
              "seat 45\r\n",
              read.comments[0]);
    EXPECT_EQ(rig.state.test.TestComments, read.comments[0]);
}

// Saved under a name, previewed in the Open dialog while another comment is current, and opened
// again: the comments come back as typed (in the form the test keeps), a no-break space included.
TEST_F(TestCommentsBox, SaveAPreviewAndTheReopenKeepTheCommentsAsTyped) {
    TypeAtEndOfLine(1, QString::fromUtf8("Ω\u00A0seat"));
    const std::string kept = kExampleComments.substr(0, kExampleComments.size() - 2) + "?\xA0seat\r\n";
    ASSERT_EQ(kept, rig.state.test.TestComments);
    const std::filesystem::path folder = rig.home.Path() / "KZRDAT" / "Shop";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "T-1").string();
    FileRequest& io = rig.state.fileio;
    io.FileKind = kFileTest;
    io.SaveMode = 3;
    io.WorkFile = path;
    SaveSpecFile(rig.state, rig.prompt, rig.window->Hooks().file);
    ASSERT_EQ(1, io.SaveWritten);

    // Another comment typed, then the saved test previewed: the current comments stay in the box.
    box->selectAll();
    QTest::keyClicks(box, "Other test");
    io.FileKind = kFileTest;
    io.WorkFile = "Shop/T-1";
    int mode = kOpenPreview;
    OpenSpecFile(rig.state, rig.prompt, mode, rig.window->Hooks().file);
    ASSERT_EQ(kOpenRead, io.OpenResult);
    EXPECT_EQ(kept, io.SavedComments[0]) << "the previewed file's comments";
    EXPECT_EQ("Other test", rig.state.test.TestComments);
    EXPECT_EQ(QString("Other test"), Shown(box));

    // Opened again.
    rig.state.test.TestChanged = 0;
    io.FileKind = kFileTest;
    io.WorkFile = "Shop/T-1";
    mode = kOpenGiven;
    OpenSpecFile(rig.state, rig.prompt, mode, rig.window->Hooks().file);
    ASSERT_EQ(kOpenRead, io.OpenResult);
    EXPECT_EQ(kept, rig.state.test.TestComments);
    rig.window->DrawTabs();
    EXPECT_EQ(WithoutNumberJoins(CommentsToQt(kept)), Shown(box));
    ExpectBoxAndTestAgree();
}

// The "All Comments" editor opened and closed by OK without a change gives the comments back as
// they were, a no-break space and the line breaks included.
TEST_F(TestCommentsBox, TheAllCommentsEditorGivesTheCommentsBackUnchanged) {
    const std::string comments = "Ported by J.\xA0Smith\r\n\r\nLift .300\r\n";
    rig.state.test.HeadComments = "Head\xA0" "castings\r\n";
    rig.state.test.EngineComments = "Cam\xA0" "224\r\n";
    ShowComments(comments);
    rig.window->ShowCommentsEditor();
    Settle();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    QTest::mouseClick(editor->findChild<QWidget*>("Command1(0)"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(comments, rig.state.test.TestComments);
    EXPECT_EQ("Head\xA0" "castings\r\n", rig.state.test.HeadComments);
    EXPECT_EQ("Cam\xA0" "224\r\n", rig.state.test.EngineComments);
    rig.window->DrawTabs();
    ExpectBoxAndTestAgree();
}

// What is typed in the "All Comments" editor is kept when another screen takes the activation and
// the editor goes (a click on the main window or the report, the report's Back): as OK keeps it, the
// comments of the test and the engine, the main box and the copies the report window puts back.
TEST_F(TestCommentsBox, TheEditorKeepsWhatWasTypedWhenAnotherScreenTakesTheActivation) {
    rig.state.test.EngineComments = "Cam 224\r\n";
    rig.window->ShowCommentsEditor();
    Settle();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    editor->Text1(0)->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->Text1(0), " EDIT-B");
    editor->Text1(2)->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->Text1(2), "Engine note");
    const std::string test_typed = CommentsFromQt(BoxText(editor->Text1(0)));
    ASSERT_TRUE(test_typed.ends_with(" EDIT-B"));
    rig.stack.Activate(rig.window.get());
    Settle();
    EXPECT_EQ(nullptr, rig.window->CommentsEditor()) << "the editor closes";
    EXPECT_EQ(test_typed, rig.state.test.TestComments);
    EXPECT_EQ("Cam 224\r\nEngine note", rig.state.test.EngineComments);
    EXPECT_EQ(1, rig.state.CommentsKept);
    EXPECT_EQ(test_typed, rig.state.KeptTestCmnts);
    EXPECT_EQ("Cam 224\r\nEngine note", rig.state.KeptEngineCmnts);
    EXPECT_EQ(1, rig.state.test.EngineChanged);
    ExpectBoxAndTestAgree();
}

// Cancel, Esc and the close box leave the comments as they were, the activation going back to the
// main window afterwards included; an editor left untouched keeps nothing either.
TEST_F(TestCommentsBox, CancelEscAndTheCloseBoxOfTheEditorKeepNothing) {
    rig.state.test.HeadComments = "Head\r\n";
    for (const char* road : {"Cancel", "Esc", "close box", "untouched"}) {
        SCOPED_TRACE(road);
        rig.state.CommentsKept = 0;
        rig.window->ShowCommentsEditor();
        Settle();
        frmDispCmnts* editor = rig.window->CommentsEditor();
        ASSERT_NE(nullptr, editor);
        editor->Text1(1)->setFocus();
        const std::string road_name = road;
        if (road_name != "untouched") QTest::keyClicks(editor->Text1(1), "typed");
        if (road_name == "Cancel") QTest::mouseClick(editor->Command1(2), Qt::LeftButton);
        else if (road_name == "Esc") QTest::keyClick(editor->Text1(1), Qt::Key_Escape);
        else if (road_name == "close box") editor->close();
        else rig.stack.Activate(rig.window.get());
        Settle();
        EXPECT_EQ(nullptr, rig.window->CommentsEditor()) << "the editor closes";
        rig.stack.Activate(rig.window.get());
        Settle();
        EXPECT_EQ("Head\r\n", rig.state.test.HeadComments);
        EXPECT_EQ(kExampleComments, rig.state.test.TestComments);
        EXPECT_EQ(0, rig.state.CommentsKept);
        ExpectBoxAndTestAgree();
    }
}

// The road of the shop day through a calculation menu: the comments typed, the Test Operator menu
// opened by its label, the menu taking the activation, an operator used; the box and the test keep
// what was typed.
TEST_F(TestCommentsBox, ACalculationMenuLeavesTheCommentsAsTyped) {
    ResultsScreens results(rig.state, rig.prompt, rig.stack, rig.window.get(), rig.window->Mdi());
    CalcMenuOpener opener(rig.state, results);
    ResultsScreenHooks hooks;
    hooks.AddCalcMenuHooks = [&opener](CalcMenuHooks& h) { opener.AddHooks(h); };
    results.SetHooks(hooks);
    frmMain* main = rig.window.get();
    main->SetCalcMenuOpener([&opener, main](int type) { opener.Open(type, [main]() { main->DrawTabs(); }); });

    rig.home.Write(kOperatorFileName, "Bo\r\nCy\r\n");
    TypeAtEndOfLine(1, QString::fromUtf8("日本語\n"));
    QString kept = Shown(box);
    kept.replace(QString::fromUtf8("日本語"), "???");
    QTest::mouseClick(rig.Find<QLabel>("Label5(1)"), Qt::LeftButton);
    Settle();
    frmCalcData* menu = results.CalcMenu();
    ASSERT_NE(nullptr, menu);
    rig.stack.Activate(menu);
    Settle();
    EXPECT_EQ(rig.state.test.TestComments, CommentsFromQt(kept));
    QComboBox* operators = menu->Combo1(1);
    ASSERT_EQ(2, operators->count());
    operators->setCurrentIndex(1);
    emit operators->activated(1);
    Settle();
    QTest::mouseClick(menu->Command(3), Qt::LeftButton);
    Settle();
    EXPECT_EQ(QString("Cy"), rig.Find<QLabel>("Label2(5)")->text()) << "the operator was used";
    EXPECT_EQ(kept, Shown(box));
    ExpectBoxAndTestAgree();
    if (results.CalcMenu()) delete results.CalcMenu();
}

// The place of a cursor once a box's text is shown as the test keeps it.
TEST(CommentsPlaceAsKept, FollowsTheTextAsKept) {
    const QString text = QString::fromUtf8("a .3\n日本語 \U0001F600x");
    // (place in the typed text, place in the kept text)
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {8, 9}, {9, 10}, {11, 12},
                                         {12, 13}, {99, 13}, {-1, 0}};
    const QString kept = CommentsToQt(CommentsFromQt(text));
    ASSERT_EQ(QString::fromUtf8("a .\u2060" "3\n??? ??x"), kept);
    for (const auto& [typed, expected] : cases) EXPECT_EQ(expected, CommentsPlaceAsKept(text, typed)) << typed;
}

}  // namespace
}  // namespace corvanta
