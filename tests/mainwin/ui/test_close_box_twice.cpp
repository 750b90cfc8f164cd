// The main window's close box pressed a second time while the exit's first question is still up,
// with no other screen open: the second press is refused and the first exit goes on as the user
// answers it (No: the program stays with its window and nothing asks the application's loop to end;
// Yes: the program ends through that first exit). Qt takes a close that comes while the window is
// still handling one without asking the window, hides it and ends the application's loop.
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwin/ui/main_rig.h"

namespace corvanta {
namespace {

using testing::MainRig;

// Counts the requests to end the application's loop, and keeps them from ending the test's.
class QuitWatch : public QObject {
public:
    QuitWatch() { qApp->installEventFilter(this); }
    ~QuitWatch() override { qApp->removeEventFilter(this); }
    int quits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit) {
            ++quits;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct SecondPress {
    const char* name;
    std::vector<const char*> answers;  // to "Quit Corvanta ?" after the second press, then to "Save Changes ?"
    bool ends;                         // the first exit ends the program
};

class CloseBoxTwice : public ::testing::TestWithParam<SecondPress> {};

TEST_P(CloseBoxTwice, TheSecondPressIsRefusedAndTheFirstExitGoesOn) {
    const SecondPress p = GetParam();
    MainRig rig;
    rig.StartWith("mainwin_4cyl.vxq");
    rig.RealBoxes();
    QuitWatch watch;
    QWindow* handle = rig.window->windowHandle();
    ASSERT_NE(nullptr, handle);

    std::string asked;
    size_t next = 0;
    bool second_accepted = true;
    bool visible_after_second = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answer.stop();
        if (asked.empty()) {
            asked = box->text().toStdString();
            // The close box again, as the window manager sends it, while the question is up.
            QCloseEvent second;
            QCoreApplication::sendEvent(handle, &second);
            second_accepted = second.isAccepted();
            QTest::qWait(100);
            visible_after_second = rig.window->isVisible();
        }
        ASSERT_LT(next, p.answers.size()) << "a box more than the exit asks: " << box->text().toStdString();
        const QString wanted = QLatin1String(p.answers[next++]);
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == wanted) {
                b->click();
                break;
            }
        answer.start();
    });
    answer.start();

    QCloseEvent first;
    QCoreApplication::sendEvent(handle, &first);
    answer.stop();

    EXPECT_EQ("Quit Corvanta ?", asked);
    EXPECT_FALSE(second_accepted) << "the second press was taken while the first exit asked";
    EXPECT_TRUE(visible_after_second) << "the main window went while its exit still asked";
    EXPECT_EQ(p.ends, first.isAccepted());
    EXPECT_EQ(p.ends, rig.window->Ended());
    QTest::qWait(100);
    if (!p.ends) {
        EXPECT_EQ(0, watch.quits) << "the application's loop was told to end while the program stays";
        EXPECT_TRUE(rig.window->isVisible());
        EXPECT_EQ(handle, rig.window->windowHandle());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseBoxTwice,
                         ::testing::Values(SecondPress{"No", {"No"}, false}, SecondPress{"Yes", {"Yes", "No"}, true}),
                         [](const ::testing::TestParamInfo<SecondPress>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvanta
