// The main window closed (its close box, Alt+F4) while Head Specs and Head Details are open: the
// press on the close box activates the main window, and the close comes before or after the
// program has seen that activation. The exit's questions are asked with the screens as they were:
// after No they are still open, Head Details active with what was typed in it; after Yes each
// stores what it holds before the current work is written.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mainwin/ui/main_rig.h"
#include "model/open_file.h"
#include "model/test_tables.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmHead.h"

namespace corvanta {
namespace {

using testing::MainRig;

// Answers each message box as it comes, by the button named in the list (in order), and keeps
// their texts.
class BoxAnswers : public QObject {
public:
    explicit BoxAnswers(std::vector<const char*> buttons) : buttons_(std::move(buttons)) {
        connect(&timer_, &QTimer::timeout, this, [this]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || next_ >= buttons_.size()) return;
            QPointer<QMessageBox> guard(box);
            const std::string text = box->text().toStdString();
            if (before_answer) {
                // Once a box, while it is up (the timer waits meanwhile).
                timer_.stop();
                auto run = std::move(before_answer);
                before_answer = nullptr;
                run();
                timer_.start(100);
                if (!guard) {
                    gone.push_back(text);
                    return;
                }
            }
            auto* button = guard->findChild<QPushButton*>(buttons_[next_]);
            if (!button) return;
            texts.push_back(text);
            ++next_;
            button->click();
        });
        timer_.start(100);
    }
    std::vector<std::string> texts;  // the boxes answered
    std::vector<std::string> gone;   // boxes that went before they were answered
    std::function<void()> before_answer;

private:
    std::vector<const char*> buttons_;
    size_t next_ = 0;
    QTimer timer_;
};

struct ExitWithScreens : ::testing::Test {
    void SetUp() override {
        rig.StartWith("mainwin_4cyl.vxq");
        rig.RealBoxes();
        rig.state.config.BeginnerLevel = 0;
        for (int& shown : rig.state.config.TipShown) shown = 2;
        HeadScreenHooks head_hooks;
        head_hooks.show_head_details = [this]() {
            details = OpenHeadDetails(rig.state, rig.real_boxes, rig.stack);
        };
        head = OpenHeadSpecs(rig.state, rig.real_boxes, rig.stack, SpecScreenHooks{}, FileHooks{}, head_hooks);
        ASSERT_TRUE(QTest::qWaitFor([this]() { return QApplication::activeWindow() == head; }, 3000));
        QTest::qWait(50);
        head->findChild<QAction*>("mnuHeadDetails")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this]() { return details && QApplication::activeWindow() == details; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([this]() { return rig.stack.Active() == details; }, 3000));
        // Out of the new screen's first second, when it would still take the activation back.
        QTest::qWait(ScreenStack::kOpeningGraceMs + 200);
        QLineEdit* description = details->SpecData(0);
        description->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([description]() { return description->hasFocus(); }, 2000));
        description->selectAll();
        QTest::keyClicks(description, "Ferrea 5000");
    }
    void TearDown() override {
        for (QPointer<QWidget> w : {QPointer<QWidget>(details), QPointer<QWidget>(head)}) {
            if (!w) continue;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    // The press on the main window's close box: the window manager activates the window, and the
    // close follows before the program has looked at that activation.
    bool CloseBoxClicked() {
        rig.window->activateWindow();
        return rig.window->close();
    }

    MainRig rig;
    QPointer<frmHead> head;
    QPointer<frmDetails> details;
};

TEST_F(ExitWithScreens, NoToTheQuitQuestionLeavesTheScreensAsTheyWere) {
    BoxAnswers answers({"No"});
    // The window manager's activation of the main window is seen while the question is up.
    answers.before_answer = [this]() {
        rig.window->activateWindow();
        QTest::qWait(400);
    };
    EXPECT_FALSE(CloseBoxClicked());
    EXPECT_TRUE(answers.gone.empty()) << "the quit question went unanswered (the screen it stood over closed)";
    ASSERT_EQ(1u, answers.texts.size()) << "the quit question was asked and answered";
    EXPECT_EQ("Quit Corvanta ?", answers.texts[0]);
    EXPECT_FALSE(rig.window->Ended());
    QTest::qWait(300);
    ASSERT_TRUE(details) << "Head Details was closed";
    EXPECT_TRUE(details->isVisible());
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this]() { return QApplication::activeWindow() == details; }, 3000))
        << "Head Details is the active window again";
    EXPECT_EQ(details.data(), rig.stack.Active());
    EXPECT_EQ(QString("Ferrea 5000"), details->SpecData(0)->text());
}

TEST_F(ExitWithScreens, YesToTheQuitQuestionStoresTheScreensBeforeTheWorkIsWritten) {
    BoxAnswers answers({"Yes", "No"});
    EXPECT_TRUE(CloseBoxClicked());
    ASSERT_GE(answers.texts.size(), 1u);
    EXPECT_EQ("Quit Corvanta ?", answers.texts[0]);
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_EQ("Ferrea 5000", rig.state.test.Spec(kSecHeadDetails, 0)) << "Head Details stored what was typed";
    EXPECT_NE(std::string::npos, rig.home.Read(kCurrentWorkFile).find("Ferrea 5000"))
        << "the current work holds it";
}

// A screen left while a window opened from it was up stays open under the main window (here Head
// Details and Head Specs, the main window active). Yes to the quit question closes them too before
// the current work is written: none is left to be closed once the program has ended.
TEST_F(ExitWithScreens, YesClosesTheScreensLeftOpenUnderTheMainWindowBeforeTheWorkIsWritten) {
    rig.state.ChildFormUp = 1;
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return rig.stack.Active() == rig.window.get(); }, 3000));
    rig.state.ChildFormUp = 0;
    ASSERT_TRUE(details && details->isVisible());
    ASSERT_TRUE(head && head->isVisible());
    BoxAnswers answers({"Yes", "No"});
    EXPECT_TRUE(CloseBoxClicked());
    ASSERT_GE(answers.texts.size(), 1u);
    EXPECT_EQ("Quit Corvanta ?", answers.texts[0]);
    EXPECT_TRUE(rig.window->Ended());
    EXPECT_FALSE(details && details->isVisible()) << "Head Details was left open after the program ended";
    EXPECT_FALSE(head && head->isVisible()) << "Head Specs was left open after the program ended";
    EXPECT_NE(std::string::npos, rig.home.Read(kCurrentWorkFile).find("Ferrea 5000"));
}

// The same with a value out of range typed into the screen left open: its warning comes while the
// main window is still there, and the program stays with the screen and the main window (closed
// only after the end, the screen's refusal left the program running without its main window).
TEST_F(ExitWithScreens, AScreenLeftOpenThatRefusesWhatWasTypedKeepsTheProgramRunning) {
    details->close();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !details; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([this]() { return rig.stack.Active() == head.data(); }, 3000));
    QTest::qWait(ScreenStack::kOpeningGraceMs + 200);
    // A field with limits, typed far above them.
    QLineEdit* field = nullptr;
    float max = 0;
    for (int spec = 0; spec < 40 && !field; ++spec) {
        QLineEdit* e = head->SpecData(spec);
        if (e && e->isEnabled() && e->isVisible() && head->Limits().Has(spec) && head->Limits().SpecMax[spec] > 0 &&
            head->Limits().SpecMax[spec] < 1000) {
            field = e;
            max = head->Limits().SpecMax[spec];
        }
    }
    ASSERT_NE(nullptr, field);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field]() { return field->hasFocus(); }, 2000));
    field->selectAll();
    const QString typed = QString::number(static_cast<int>(max) * 100 + 7);
    QTest::keyClicks(field, typed);
    rig.state.ChildFormUp = 1;
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return rig.stack.Active() == rig.window.get(); }, 3000));
    rig.state.ChildFormUp = 0;
    ASSERT_TRUE(head->isVisible());
    // No "Save Changes ?" in between: the quit question, then the field's warning.
    rig.state.test.TestChanged = 0;
    BoxAnswers answers({"Yes", "OK"});
    EXPECT_FALSE(CloseBoxClicked());
    ASSERT_EQ(2u, answers.texts.size());
    EXPECT_EQ("Quit Corvanta ?", answers.texts[0]);
    EXPECT_NE(std::string::npos, answers.texts[1].find("Value must be between")) << answers.texts[1];
    EXPECT_FALSE(rig.window->Ended());
    EXPECT_TRUE(rig.window->isVisible());
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->isVisible());
}

// A second press on the close box while the first one's quit question is up (or while the program
// works through its answer) is no road out: the window stays, and the program is not ended without
// its questions.
TEST_F(ExitWithScreens, ASecondCloseWhileTheQuitQuestionIsUpLeavesTheWindowWhereItIs) {
    BoxAnswers answers({"No"});
    bool stayed_meanwhile = false;
    answers.before_answer = [this, &stayed_meanwhile]() {
        ASSERT_NE(nullptr, rig.window->windowHandle());
        QCloseEvent second;  // as the window manager's close box sends it
        QCoreApplication::sendEvent(rig.window->windowHandle(), &second);
        QTest::qWait(200);
        stayed_meanwhile = rig.window->isVisible() && !rig.window->Ended();
    };
    EXPECT_FALSE(CloseBoxClicked());
    EXPECT_TRUE(stayed_meanwhile) << "the second close took the main window away under its quit question";
    ASSERT_EQ(1u, answers.texts.size()) << "the quit question was asked and answered";
    EXPECT_TRUE(answers.gone.empty());
    EXPECT_TRUE(rig.window->isVisible());
    EXPECT_FALSE(rig.window->Ended());
    QTest::qWait(300);
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(QString("Ferrea 5000"), details->SpecData(0)->text());
}

}  // namespace
}  // namespace corvanta
