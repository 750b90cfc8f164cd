#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QTest>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt_services.h"
#include "platform/text_codec.h"

namespace corvanta {
namespace {

// Presses a button of the next modal message box once it is shown.
void AnswerNextBox(QMessageBox::StandardButton button, QString* seen_title, QString* seen_text) {
    QTimer::singleShot(0, [=]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                *seen_title = box->windowTitle();
                *seen_text = box->text();
                box->button(button)->click();
                return;
            }
        }
        AnswerNextBox(button, seen_title, seen_text);
    });
}

TEST(QtPromptBox, ShowsTitleTextAndReturnsPressedButton) {
    QtPrompt prompt;
    QString title, text;
    AnswerNextBox(QMessageBox::No, &title, &text);
    EXPECT_EQ(Answer::No, prompt.Message("Quit ?\rReally", "", Buttons::YesNoCancel, Icon::Question, 1));
    EXPECT_EQ(QString("Corvanta"), title);  // no title of its own: the program's
    EXPECT_EQ(QString("Quit ?\nReally"), text);

    AnswerNextBox(QMessageBox::Ok, &title, &text);
    EXPECT_EQ(Answer::OK, prompt.Message("Done", "Warning", Buttons::OK, Icon::Exclamation, 1));
    EXPECT_EQ(QString("Warning"), title);
}

TEST(QtPromptInput, ReturnsTextOrNothingWhenCancelled) {
    QtPrompt prompt;
    auto answer_input = [](bool accept, QString text) {
        QTimer::singleShot(0, [=]() {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QInputDialog*>(w); dialog && dialog->isVisible()) {
                    dialog->setTextValue(text);
                    accept ? dialog->accept() : dialog->reject();
                }
            }
        });
    };
    answer_input(true, "Smith");
    EXPECT_EQ(std::optional<std::string>("Smith"), prompt.Input("Name?", "Customer", " "));
    answer_input(false, "ignored");
    EXPECT_EQ(std::nullopt, prompt.Input("Name?", "Customer", " "));
}

// Found by the monkey on an 800 x 600 screen: the input box of a long question (Options > Relative
// Computer Speed) was 1098 pixels wide, over the screen's edges. Its question wraps.
TEST(QtPromptInput, ALongQuestionWrapsInABoxNoWiderThanTheScreen) {
    QtPrompt prompt;
    const std::string question =
        "Enter new Relative Computer Speed for temporary debugging.  This value will go back to the computer's "
        "actual Relative Speed whenever you shut down and restart this program.";
    int box_width = 0;
    int screen_width = 0;
    QTimer::singleShot(0, [&]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QInputDialog*>(w); dialog && dialog->isVisible()) {
                box_width = dialog->frameGeometry().width();
                screen_width = dialog->screen()->availableGeometry().width();
                dialog->reject();
            }
        }
    });
    EXPECT_EQ(std::nullopt, prompt.Input(question, "", "1"));
    ASSERT_GT(box_width, 0);
    EXPECT_LE(box_width, std::min(screen_width, 640));
}

TEST(QtPromptInput, EnterOnAnEmptiedBoxGivesAnEmptyAnswerNotACancel) {
    // The comment boxes say "press <Enter> to print no comment": the box's one blank is deleted
    // with the keys, then Enter.
    QtPrompt prompt;
    QTimer::singleShot(0, []() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            QLineEdit* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(nullptr, edit);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            EXPECT_EQ(QString(), edit->text());
            QTest::keyClick(edit, Qt::Key_Return);
        }
    });
    EXPECT_EQ(std::optional<std::string>(""), prompt.Input("Comment?", "Report Comment", " "));
}

// The window a box stands over goes while the box is up (a screen whose close was waiting, deleted
// meanwhile): the box goes with it, answered as by its close button, and the program goes on (a box
// made as a local of the prompt was deleted twice).
TEST(QtPromptBox, TheWindowUnderTheBoxMayGoWhileItIsUp) {
    auto* owner = new QWidget;
    owner->show();
    QtPrompt prompt(owner);
    QPointer<QWidget> under(owner);
    QTimer::singleShot(0, [under]() {
        if (!under) return;
        under->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_EQ(Answer::No, prompt.Message("Quit ?", "", Buttons::YesNo, Icon::Question, 1));
    EXPECT_TRUE(under.isNull());

    auto* second = new QWidget;
    second->show();
    prompt.SetParent(second);
    QPointer<QWidget> under_input(second);
    QTimer::singleShot(0, [under_input]() {
        if (!under_input) return;
        under_input->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_EQ(std::nullopt, prompt.Input("Name?", "Customer", " "));
}

TEST(QtDelay, WaitsOnATimerWhileEventsRun) {
    QtDelayTimer delay;
    bool event_ran = false;
    QTimer::singleShot(20, [&]() { event_ran = true; });
    QElapsedTimer clock;
    clock.start();
    delay.Delay(0.15);
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(event_ran);
}

// A stoppable wait: the whole time when nothing stops it; ended at once by the stop flag set from
// an event during it (a screen's close), or not begun when the flag is already set.
TEST(QtDelay, AStoppableWaitEndsAtOnceWhenItsFlagIsSet) {
    QtDelayTimer delay;
    int stop = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(delay.DelayUnlessStopped(0.15, &stop));
    EXPECT_GE(clock.elapsed(), 140);

    QTimer::singleShot(100, [&]() { stop = 1; });
    clock.restart();
    EXPECT_FALSE(delay.DelayUnlessStopped(20, &stop));
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_LT(clock.elapsed(), 1500);

    clock.restart();
    EXPECT_FALSE(delay.DelayUnlessStopped(20, &stop));
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(delay.DelayUnlessStopped(0.05, nullptr));
}

TEST(QtClockNow, MatchesTheSystemDate) {
    QtClock clock;
    const DateTime now = clock.Now();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(today.year(), now.year);
    EXPECT_EQ(today.month(), now.month);
    EXPECT_GE(clock.Timer(), 0.0);
    EXPECT_LT(clock.Timer(), 86400.0);
}

TEST(TextCodec, Windows1252RoundTripAndLineBreaks) {
    const std::string bytes = "Temp \xB0" "F \x80 5\r\nnext\rlast";
    const QString shown = ToQt(bytes);
    EXPECT_EQ(QString::fromUtf8("Temp °F € 5\nnext\nlast"), shown);
    EXPECT_EQ("Temp \xB0" "F \x80 5\nnext\nlast", FromQt(shown));
    EXPECT_EQ("?", FromQt(QString::fromUtf8("Ж")));
}

}  // namespace
}  // namespace corvanta
