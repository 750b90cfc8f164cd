// The mouse wheel over a form: a drop-down list changes with the wheel only while it has the focus;
// over any other list the wheel scrolls the window whose contents scroll, and the focus stays where
// it was.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "platform/wheel_rule.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::Settle;

// A form taller than its window, in a scroll area: a text field at the top, then lists.
struct WheelForm {
    // The unique_ptr owns only the top window. The scroll area, field and lists belong to their Qt
    // parents, so the raw pointers are valid only while the window lives.
    WheelForm() {
        window = std::make_unique<QWidget>();
        window->setObjectName("WheelForm");
        auto* layout = new QVBoxLayout(window.get());
        area = new QScrollArea(window.get());
        layout->addWidget(area);
        auto* contents = new QWidget;
        auto* rows = new QVBoxLayout(contents);
        field = new QLineEdit("Port Volume");
        rows->addWidget(field);
        // Twelve lists at least 40 high need 480 pixels before spacing, well over the window's
        // height of 260, so the contents must scroll.
        for (int i = 0; i < 12; ++i) {
            auto* list = new QComboBox;
            list->addItems({"1", "2", "3", "4", "5", "6", "7", "8"});
            list->setMinimumHeight(40);
            rows->addWidget(list);
            lists.push_back(list);
        }
        area->setWidget(contents);
        // The contents follow the viewport's width but never shrink below their minimum height,
        // which is what leaves the scroll bar a range.
        area->setWidgetResizable(true);
        window->resize(320, 260);
    }
    std::unique_ptr<QWidget> window;
    QScrollArea* area = nullptr;
    QLineEdit* field = nullptr;
    std::vector<QComboBox*> lists;
};

// Waits for exposure before asking for activation, then polls up to 3 seconds, since a window
// system may grant it late. False means that keyboard focus can't be relied on.
bool ShowActive(QWidget* w) {
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) return false;
    w->activateWindow();
    return QTest::qWaitFor([w]() { return QApplication::activeWindow() == w; }, 3000);
}

TEST(WheelRule, OnlyAFocusedListTakesTheWheel) {
    KeepWheelForFocusedFields();
    WheelForm form;
    ASSERT_TRUE(ShowActive(form.window.get()));
    QComboBox* list = form.lists[0];
    // WheelFocus is a combination of bits, so the whole value is compared here, while the next
    // line tests the Tab bit alone.
    EXPECT_NE(Qt::WheelFocus, list->focusPolicy()) << "the wheel gives a list no focus";
    EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
    // Focus is put on the field explicitly, so the first roll surely meets a list without it.
    form.field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return form.field->hasFocus(); }, 2000));
    const QPoint middle = list->rect().center();
    auto roll = [&]() {
        // An angle delta of -120 is one notch towards the user, which moves a list one entry down:
        // index 0 becomes 1.
        QWheelEvent down(middle, list->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the event can live on the stack and the index
        // can be read at once.
        QApplication::sendEvent(list, &down);
    };
    roll();
    EXPECT_EQ(0, list->currentIndex()) << "a list without the focus changed with the wheel";
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return list->hasFocus(); }, 2000));
    roll();
    EXPECT_EQ(1, list->currentIndex()) << "the focused list takes the wheel";
}

// The wheel as a mouse gives it, on the X11 platform: real button 4/5 events through xdotool.
bool XWheelDown(const QPoint& global, int notches) {
    // --sync holds xdotool until the pointer has moved, so the clicks land at the new place. A
    // failed start also gives a nonzero result.
    if (QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(global.x()),
                                      QString::number(global.y())}) != 0)
        return false;
    for (int i = 0; i < notches; ++i) {
        if (QProcess::execute("xdotool", {"click", "5"}) != 0) return false;
        // Runs the event loop between notches so that each can be handled before the next.
        QTest::qWait(60);
    }
    return true;
}

TEST(DesktopWheel, TheWheelOverAListScrollsTheWindowAndLeavesTheListAndTheFocus) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "real wheel events need the X11 platform";
    KeepWheelForFocusedFields();
    WheelForm form;
    ASSERT_TRUE(ShowActive(form.window.get()));
    form.field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return form.field->hasFocus(); }, 2000));
    QScrollBar* bar = form.area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the form is taller than its window";
    QComboBox* list = form.lists[1];
    // Taken once: as the contents scroll, later notches may fall on other lists, which is why
    // every list is checked afterwards.
    const QPoint over = list->mapToGlobal(list->rect().center());
    ASSERT_TRUE(XWheelDown(over, 3));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return bar->value() > 0; }, 3000)) << "the window scrolled";
    Settle();
    for (QComboBox* l : form.lists) EXPECT_EQ(0, l->currentIndex()) << "a list changed under the wheel";
    EXPECT_TRUE(form.field->hasFocus()) << "the focus went to "
                                        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                        : std::string("nothing"));
    // A list the user chose by clicking it takes the wheel.
    QComboBox* chosen = form.lists[4];
    // The list must be in view for the pointer to reach it. This may move the bar, so its value is
    // read only afterwards.
    form.area->ensureWidgetVisible(chosen);
    Settle();
    chosen->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return chosen->hasFocus(); }, 2000));
    const int scrolled = bar->value();
    ASSERT_TRUE(XWheelDown(chosen->mapToGlobal(chosen->rect().center()), 2));
    // Two notches from entry 0 give index 2. The unchanged bar then shows that the list kept the
    // wheel to itself.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return chosen->currentIndex() == 2; }, 3000))
        << "the focused list is at " << chosen->currentIndex();
    EXPECT_EQ(scrolled, bar->value());
}

}  // namespace
}  // namespace corvanta
