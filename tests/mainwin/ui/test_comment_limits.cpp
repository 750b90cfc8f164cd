// The comment boxes of the main window and of the "All Comments" editor take no more than their
// limits, however the text comes (a megabyte pasted in one line by Ctrl+V, typing on in a full box),
// say so once, never hold the program while a big paste is laid out, and never cut a longer text
// that came from a file.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "mainwin/ui/frmDispCmnts.h"
#include "mainwin/ui/main_rig.h"
#include "model/entry_limits.h"
#include "model/open_file.h"
#include "model/test_file.h"
#include "platform/text_codec.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::MainRig;
using testing::Settle;

// Pastes a megabyte and a bit, of one line, into the box: it takes max characters at once and says
// so once, also when the user goes on typing and pasting.
void PasteIntoFullBox(MainRig& rig, QPlainTextEdit* box, int max) {
    QApplication::clipboard()->setText(QString((1 << 20) + 7, 'p'));
    box->setFocus();
    box->selectAll();
    const size_t shown = rig.prompt.Shown().size();
    rig.prompt.ExpectMessage(TextCutText(max), kAppTitle, Buttons::OK, Answer::OK);
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(paste.elapsed(), 5000) << "the paste does not hold the program";
    Settle();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(QString(max, 'p'), box->toPlainText());
    QTest::keyClicks(box, "typed on");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(QString(max, 'p'), box->toPlainText());
    EXPECT_EQ(shown + 1, rig.prompt.Shown().size()) << "said once";
}

// A full box the user comes back to later (a click or Tab into it) says again that typing is not
// taken, once for that visit; the focus coming back after its own message starts no new visit.
TEST(CommentLimits, AFullBoxSaysSoAgainWhenTheUserComesBackAndTypes) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    auto* box = rig.Find<QPlainTextEdit>("Text2");
    PasteIntoFullBox(rig, box, kTestCommentsMaxChars);
    const QString full(kTestCommentsMaxChars, 'p');
    QWidget* elsewhere = rig.Find<QWidget>("SpecData(3)");
    for (Qt::FocusReason back : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        SCOPED_TRACE(back);
        elsewhere->setFocus(Qt::MouseFocusReason);
        Settle();
        box->setFocus(back);
        Settle();
        box->moveCursor(QTextCursor::Start);
        const size_t shown = rig.prompt.Shown().size();
        rig.prompt.ExpectMessage(TextCutText(kTestCommentsMaxChars), kAppTitle, Buttons::OK, Answer::OK);
        QTest::keyClicks(box, "AUTOSAVE ");
        Settle();
        EXPECT_TRUE(rig.prompt.AllShown());
        EXPECT_EQ(shown + 1, rig.prompt.Shown().size()) << "said once for the visit";
        EXPECT_EQ(full, box->toPlainText());
        // The focus given back to the box after its message is no new visit.
        elsewhere->setFocus(Qt::ActiveWindowFocusReason);
        box->setFocus(Qt::ActiveWindowFocusReason);
        QTest::keyClicks(box, "x");
        Settle();
        EXPECT_EQ(shown + 1, rig.prompt.Shown().size());
    }
}

TEST(CommentLimits, TheMainCommentsBoxTakesItsLimitAndTheFileOpensAgain) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    PasteIntoFullBox(rig, rig.Find<QPlainTextEdit>("Text2"), kTestCommentsMaxChars);
    EXPECT_EQ(std::string(kTestCommentsMaxChars, 'p'), rig.state.test.TestComments);
    // The current work written after the change opens again.
    ASSERT_TRUE(QTest::qWaitFor([&rig]() { return !rig.window->WorkSaveWaiting(); }, 3000));
    SpecFileContent read;
    EXPECT_TRUE(ParseSpecFile(rig.home.Read(kCurrentWorkFile), kFileTest, rig.state.test, ReadDepth::Full, read).ok);
    EXPECT_EQ(std::string(kTestCommentsMaxChars, 'p') + "\r\n", read.comments[0]);
}

TEST(CommentLimits, TheEditorsBoxesTakeTheirLimits) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    rig.window->ShowCommentsEditor();
    Settle();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    const int limits[3] = {2000, 300, 300};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PasteIntoFullBox(rig, editor->Text1(i), limits[i]);
    }
}

// The test comments may hold up to 3000 characters (the main box) while the editor's test box takes
// 2000: a longer comment shown there stays whole when the user types in it; the typing beyond is not
// taken, and OK keeps the whole comment.
TEST(CommentLimits, ALongerCommentShownInTheEditorStaysWhole) {
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    const std::string long_comment(2500, 'c');
    {
        // As the program shows the comments of a file read.
        QPlainTextEdit* main_box = rig.Find<QPlainTextEdit>("Text2");
        QSignalBlocker block(main_box);
        main_box->setPlainText(QString::fromStdString(long_comment));
    }
    rig.window->ShowCommentsEditor();
    Settle();
    frmDispCmnts* editor = rig.window->CommentsEditor();
    ASSERT_NE(nullptr, editor);
    ASSERT_EQ(QString::fromStdString(long_comment), editor->Text1(0)->toPlainText());
    editor->Text1(0)->setFocus();
    editor->Text1(0)->moveCursor(QTextCursor::End);
    rig.prompt.ExpectMessage(TextCutText(2000), kAppTitle, Buttons::OK, Answer::OK);
    QTest::keyClicks(editor->Text1(0), "xy");
    Settle();
    EXPECT_TRUE(rig.prompt.AllShown());
    EXPECT_EQ(QString::fromStdString(long_comment), editor->Text1(0)->toPlainText());
    QTest::keyClick(editor->Text1(0), Qt::Key_Backspace);
    EXPECT_EQ(2499, editor->Text1(0)->toPlainText().size());
}

}  // namespace
}  // namespace corvanta
