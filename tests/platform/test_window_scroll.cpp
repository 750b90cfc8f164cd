// Windows too large for their screen (the off-screen platform's screen is 800 x 600): their
// contents scroll, every control stays reachable by mouse and by Tab (the focused one scrolled into
// view), nothing of the window's own behaviour changes (tab order, focus, keys, hidden controls,
// focus sinks, fixed sizes, the printed picture), and windows that fit are left exactly as they are.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/print_capture.h"
#include "platform/window_place.h"
#include "platform/window_reach.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::ControlsOutOfReach;
using testing::Settle;

std::string Name(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("(none)"); }

// Counts the focus events each control gets.
class FocusCount : public QObject {
public:
    std::map<QString, int> events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) ++events[watched->objectName()];
        return false;
    }
};

// A form of ROWS x COLUMNS fields, 150 x 30 each, in a main window with a menu bar. Its tab order
// runs down the columns (not the order the fields were made in); a focus sink lies left of the
// window, a button is hidden, and two labels overlap (the later one on top).
class Form : public QMainWindow {
public:
    Form(int rows, int columns) : rows_(rows), columns_(columns) {
        setObjectName("Form");
        setWindowTitle("A form");
        menuBar()->addAction("Back");
        auto* central = new QWidget;
        central->setObjectName("Central");
        auto* grid = new QGridLayout(central);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                auto* field = new QLineEdit(QString("%1,%2").arg(r).arg(c));
                field->setObjectName(QString("Field(%1,%2)").arg(r).arg(c));
                field->setMinimumSize(150, 30);
                field->installEventFilter(&focus_count);
                grid->addWidget(field, r, c);
            }
        sink = new QPushButton(central);
        sink->setObjectName("Sink");
        sink->setGeometry(-400, 0, 40, 20);
        sink->setFocusPolicy(Qt::ClickFocus);
        hidden = new QPushButton("Hidden", central);
        hidden->setObjectName("Hidden");
        hidden->hide();
        under = new QLabel("under", central);
        under->setObjectName("Under");
        under->setGeometry(2, 2, 60, 14);
        over = new QLabel("over", central);
        over->setObjectName("Over");
        over->setGeometry(20, 2, 60, 14);
        setCentralWidget(central);
        QWidget* previous = nullptr;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                if (previous) setTabOrder(previous, Field(r, c));
                previous = Field(r, c);
            }
    }
    QLineEdit* Field(int r, int c) const { return findChild<QLineEdit*>(QString("Field(%1,%2)").arg(r).arg(c)); }
    // The fields in their tab order.
    std::vector<std::string> TabOrder() const {
        std::vector<std::string> out;
        for (int c = 0; c < columns_; ++c)
            for (int r = 0; r < rows_; ++r) out.push_back(Field(r, c)->objectName().toStdString());
        return out;
    }

    FocusCount focus_count;
    std::vector<int> keys;
    QPushButton* sink = nullptr;
    QPushButton* hidden = nullptr;
    QLabel* under = nullptr;
    QLabel* over = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }

private:
    int rows_;
    int columns_;
};

// Shows W as the program does: its place on the screen is looked at as it is shown.
class FitOnShow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) FitWindowOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

void ShowActive(QWidget* w) {
    FitOnShow fit;
    w->installEventFilter(&fit);
    w->show();
    w->removeEventFilter(&fit);
    QApplication::setActiveWindow(w);
    Settle();
}

QRect AreaOf(const QWidget* w) { return w->screen()->availableGeometry(); }

// The control shows whole inside its window's scroll area.
bool ShowsWhole(const QWidget* control) {
    QScrollArea* area = WindowScrollArea(control->window());
    if (!area) return false;
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return area->viewport()->rect().contains(place);
}

// ---------------------------------------------------------------- the size a window is given

TEST(WindowScroll, AWindowTooLargeTakesTheRoomItHasAndScrollBarsWhereItScrolls) {
    const QSize room(792, 572);
    struct Case {
        QSize whole;
        QSize size;
    } cases[] = {
        {{848, 485}, {792, 499}},   // too wide: the bar below takes 14 of the height it has room for
        {{740, 650}, {754, 572}},   // too tall: the bar at the side takes 14 of the width
        {{800, 565}, {792, 572}},   // too wide, and the bar below then makes it too tall: both
        {{929, 647}, {792, 572}},   // too large both ways
        {{792, 572}, {792, 572}},   // just fits: as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, ScrolledWindowSize(c.whole, room, 14)) << c.whole.width() << "x" << c.whole.height();
}

// ---------------------------------------------------------------- a window too large for its screen

TEST(WindowScroll, AFormLargerThanTheScreenScrollsAndEveryFieldCanBeReached) {
    Form form(22, 6);  // about 950 x 850: more than 800 x 600 either way
    form.Field(3, 2)->setFocus();
    ShowActive(&form);

    ASSERT_TRUE(WindowContentsScroll(&form));
    EXPECT_TRUE(AreaOf(&form).contains(form.geometry())) << form.width() << "x" << form.height();
    const QStringList out = ControlsOutOfReach(&form);
    EXPECT_TRUE(out.isEmpty()) << out.join('\n').toStdString();
    // The window as large as the screen lets it be, its menu bar outside the scroll area.
    EXPECT_GT(form.width(), 700);
    EXPECT_GT(form.height(), 500);
    EXPECT_EQ(&form, form.menuBar()->parentWidget());
    EXPECT_FALSE(WindowScrollArea(&form)->isAncestorOf(form.menuBar()));
    // The focus given before the window was shown is where it was; the hidden button stays hidden,
    // the focus sink stays outside the contents, the overlapping labels keep their stacking.
    EXPECT_EQ(form.Field(3, 2), QApplication::focusWidget()) << Name(QApplication::focusWidget());
    EXPECT_TRUE(form.hidden->isHidden());
    EXPECT_EQ(QRect(-400, 0, 40, 20), form.sink->geometry());
    const QObjectList order = form.under->parentWidget()->children();
    EXPECT_LT(order.indexOf(form.under), order.indexOf(form.over));
}

TEST(WindowScroll, TabKeepsItsOrderAndBringsEachFieldIntoView) {
    Form form(22, 6);
    ShowActive(&form);
    ASSERT_TRUE(WindowContentsScroll(&form));
    form.Field(0, 0)->setFocus();
    Settle();
    std::vector<std::string> visited{Name(QApplication::focusWidget())};
    std::vector<std::string> not_shown;
    for (size_t i = 1; i < form.TabOrder().size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        visited.push_back(Name(now));
        if (!now || !ShowsWhole(now)) not_shown.push_back(Name(now));
    }
    EXPECT_EQ(form.TabOrder(), visited);
    EXPECT_TRUE(not_shown.empty()) << not_shown.size() << " fields not brought into view, the first "
                                   << (not_shown.empty() ? "" : not_shown.front());
    // Back by Shift+Tab to the first field: the view goes back to the top left.
    for (size_t i = 1; i < form.TabOrder().size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(form.Field(0, 0), QApplication::focusWidget());
    EXPECT_TRUE(ShowsWhole(form.Field(0, 0)));
}

TEST(WindowScroll, AFieldFocusedByTheProgramOrAClickIsBroughtIntoViewButNotAFocusSink) {
    Form form(22, 6);
    ShowActive(&form);
    QScrollArea* area = WindowScrollArea(&form);
    ASSERT_NE(nullptr, area);
    form.Field(21, 5)->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(ShowsWhole(form.Field(21, 5)));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_GT(area->horizontalScrollBar()->value(), 0);
    // The sink outside the contents takes the focus where the view is.
    const QPoint view(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    form.sink->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.sink, QApplication::focusWidget());
    EXPECT_EQ(view, QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()));
}

TEST(WindowScroll, KeysAFieldLeavesGoToTheWindowNotToTheScrollArea) {
    Form form(22, 6);
    ShowActive(&form);
    ASSERT_TRUE(WindowContentsScroll(&form));
    form.Field(2, 2)->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Escape})
        QTest::keyClick(form.Field(2, 2), key);
    EXPECT_EQ((std::vector<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Escape}), form.keys);
}

TEST(WindowScroll, AShownWindowThatGrowsPastTheScreenScrollsWithoutMovingTheFocus) {
    Form form(4, 3);
    ShowActive(&form);
    ASSERT_FALSE(WindowContentsScroll(&form));
    form.Field(1, 1)->setFocus();
    Settle();
    form.focus_count.events.clear();
    // A field grows: the window needs more than the screen has.
    form.Field(0, 0)->setMinimumSize(1100, 30);
    Settle();
    FitWindowOnScreen(&form);
    Settle();
    ASSERT_TRUE(WindowContentsScroll(&form));
    EXPECT_TRUE(AreaOf(&form).contains(form.geometry()));
    EXPECT_EQ(form.Field(1, 1), QApplication::focusWidget());
    // No field saw the focus leave or come: no leaving check runs for a move the user did not make.
    EXPECT_TRUE(form.focus_count.events.empty()) << form.focus_count.events.begin()->first.toStdString();
    EXPECT_TRUE(ControlsOutOfReach(&form).isEmpty());
}

TEST(WindowScroll, ContentsThatGrowMakeTheirWindowGrowAsFarAsTheScreenAllows) {
    Form form(6, 6);  // about 950 wide, 250 high: scrolls across only
    ShowActive(&form);
    ASSERT_TRUE(WindowContentsScroll(&form));
    const int before = form.height();
    form.Field(5, 0)->setMinimumHeight(150);
    Settle();
    EXPECT_GE(form.height(), before + 100);
    EXPECT_TRUE(AreaOf(&form).contains(form.geometry()));
    form.Field(5, 0)->setMinimumHeight(900);
    Settle();
    EXPECT_TRUE(AreaOf(&form).contains(form.geometry()));
    EXPECT_TRUE(ControlsOutOfReach(&form).isEmpty());
}

TEST(WindowScroll, AScrolledWindowWhoseCodeAsksForMoreThanTheScreenStaysOnIt) {
    Form form(22, 6);
    ShowActive(&form);
    ASSERT_TRUE(WindowContentsScroll(&form));
    // A screen that sizes itself again (as the readings window does for its message line).
    form.setFixedSize(1000, 900);
    FitWindowOnScreen(&form);
    EXPECT_TRUE(AreaOf(&form).contains(form.geometry())) << form.width() << "x" << form.height();
    EXPECT_TRUE(ControlsOutOfReach(&form).isEmpty());
}

TEST(WindowScroll, AWindowThatFitsIsLeftExactlyAsItIs) {
    Form form(4, 3);
    form.move(40, 40);
    ShowActive(&form);
    const QRect place = form.geometry();
    FitWindowOnScreen(&form);
    Settle();
    EXPECT_FALSE(WindowContentsScroll(&form));
    EXPECT_EQ(place, form.geometry());
    EXPECT_EQ(form.centralWidget(), form.Field(0, 0)->parentWidget());
}

TEST(WindowScroll, AFixedSizeDialogLargerThanTheScreenKeepsAFixedSizeThatFits) {
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.setObjectName("Dialog");
    auto* row = new QHBoxLayout(&dialog);
    row->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString("Button %1").arg(i), &dialog);
        button->setObjectName(QString("Button%1").arg(i));
        button->setMinimumSize(160, 40);
        row->addWidget(button);
    }
    ShowActive(&dialog);
    ASSERT_TRUE(WindowContentsScroll(&dialog));
    EXPECT_TRUE(AreaOf(&dialog).contains(dialog.geometry()));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(ControlsOutOfReach(&dialog).isEmpty()) << ControlsOutOfReach(&dialog).join('\n').toStdString();
}

TEST(WindowScroll, APrintedPictureShowsTheWholeWindowAsALargeScreenWould) {
    Form shown(22, 6);
    ShowActive(&shown);
    ASSERT_TRUE(WindowContentsScroll(&shown));
    shown.Field(21, 5)->setFocus();  // scrolled to the far corner
    // The same form where nothing scrolls (never on the screen), at the size of the shown one's
    // contents.
    Form whole(22, 6);
    whole.setAttribute(Qt::WA_DontShowOnScreen);
    whole.show();
    whole.resize(WindowScrollArea(&shown)->widget()->size() + QSize(0, whole.menuBar()->height()));
    Settle();
    shown.Field(21, 5)->clearFocus();
    Settle();
    const QImage printed = GrabFormImage(&shown);
    const QImage expected = GrabFormImage(&whole);
    ASSERT_EQ(expected.size(), printed.size());
    EXPECT_TRUE(expected == printed);
}

}  // namespace
}  // namespace corvanta
