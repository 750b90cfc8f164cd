// The graph colours dialog: it shows the scheme of the chosen back colour, OK writes that scheme
// and the back colour, Cancel writes nothing.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "model/graph_colors.h"
#include "graph/ui/frmGraphColors.h"
#include "platform/screen_stack.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

using testing::Settle;

TEST(frmGraphColors, ShowsTheSchemeAndOkWritesIt) {
    AppState state;
    ScreenStack stack;
    DefaultGraphColors(state.prefs);
    state.config.GraphBackColor = 7;
    state.prefs.GraphColor[3][5] = 12;
    state.prefs.GraphColor[3][6] = -1;  // no choice stored: the list keeps none
    auto* d = new frmGraphColors(state, stack);
    d->LoadAndShow();
    Settle();
    EXPECT_EQ(d->BackList()->currentIndex(), 2);
    EXPECT_EQ(d->cmbSpecData(4)->currentIndex(), 12);
    EXPECT_EQ(d->cmbSpecData(5)->currentIndex(), -1);
    EXPECT_FALSE(d->cmbSpecData(0)->isEnabled());  // "No": the line lists are greyed
    d->UseList()->setCurrentIndex(1);
    EXPECT_TRUE(d->cmbSpecData(0)->isEnabled());
    // A sample click colours the line list that had the focus last (line 1 at first).
    d->SampleClicked(3);
    EXPECT_EQ(d->cmbSpecData(0)->currentIndex(), 3);
    // Switching to white shows scheme 2; Load Default Colors then OK writes scheme 2 only.
    d->BackList()->setCurrentIndex(1);
    EXPECT_EQ(d->cmbSpecData(7)->currentIndex(), 2);
    d->LoadDefaultColors();
    QPointer<frmGraphColors> alive = d;
    QTest::mouseClick(d->Command1(0), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(state.prefs.UseOwnColors, 1);
    EXPECT_EQ(state.config.GraphBackColor, 15);
    EXPECT_EQ(state.prefs.GraphColor[2][13], 8);
    EXPECT_EQ(state.prefs.GraphColor[3][5], 12);
    EXPECT_EQ(state.prefs.GraphColor[3][6], -1);
}

TEST(frmGraphColors, KeysAndClicksMoveTheFocusAndNeverChangeAColour) {
    AppState state;
    ScreenStack stack;
    DefaultGraphColors(state.prefs);
    state.prefs.UseOwnColors = 1;
    auto* d = new frmGraphColors(state, stack);
    QPointer<frmGraphColors> alive = d;
    d->LoadAndShow();
    QApplication::setActiveWindow(d);
    Settle();
    auto focused = [d]() { return d->focusWidget(); };
    // OK has the focus at first, where it is seen; no list has it.
    EXPECT_EQ(focused(), d->findChild<QPushButton*>("Command1(0)"));

    d->cmbSpecData(0)->setFocus(Qt::OtherFocusReason);
    Settle();
    ASSERT_EQ(focused(), d->cmbSpecData(0));
    // Down and Up move between the fields; the colours stay.
    QTest::keyClick(d->cmbSpecData(0), Qt::Key_Down);
    EXPECT_EQ(focused(), d->cmbSpecData(1));
    QTest::keyClick(d->cmbSpecData(1), Qt::Key_Down);
    EXPECT_EQ(focused(), d->cmbSpecData(2));
    QTest::keyClick(d->cmbSpecData(2), Qt::Key_Up);
    EXPECT_EQ(focused(), d->cmbSpecData(1));
    EXPECT_EQ(d->cmbSpecData(0)->currentIndex(), 9);
    EXPECT_EQ(d->cmbSpecData(1)->currentIndex(), 10);
    EXPECT_EQ(d->cmbSpecData(2)->currentIndex(), 11);
    // Enter moves on, in lists 50 and 51 too.
    QTest::keyClick(d->cmbSpecData(1), Qt::Key_Return);
    EXPECT_EQ(focused(), d->cmbSpecData(2));
    d->UseList()->setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::keyClick(d->UseList(), Qt::Key_Down);
    EXPECT_EQ(focused(), d->BackList());
    QTest::keyClick(d->BackList(), Qt::Key_Enter);
    EXPECT_EQ(focused(), d->cmbSpecData(0));
    EXPECT_EQ(d->UseList()->currentIndex(), 1);
    EXPECT_EQ(d->BackList()->currentIndex(), 0);

    // A caption panel's click goes to its list; a frame's click to the focus button out of sight.
    QTest::mouseClick(d->SpecName(30), Qt::LeftButton);
    EXPECT_EQ(focused(), d->cmbSpecData(30));
    QTest::mouseClick(d->SpecName(51), Qt::LeftButton);
    EXPECT_EQ(focused(), d->BackList());
    QTest::mouseClick(d->Frame3D1(1), Qt::LeftButton, {}, QPoint(3, d->Frame3D1(1)->height() - 3));
    EXPECT_EQ(focused(), d->Command2());
    EXPECT_LT(d->Command2()->geometry().right(), 0);
    // A sample click after list 51 had the focus changes no line.
    d->SampleClicked(4);
    EXPECT_EQ(d->cmbSpecData(29)->currentIndex(), FoldColour(CurveColorIndex(0, 30)));
    EXPECT_EQ(d->cmbSpecData(0)->currentIndex(), 9);

    // Enter on the focused OK button presses it.
    d->cmbSpecData(7)->setCurrentIndex(3);
    d->Command1(0)->setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::keyClick(d->Command1(0), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(state.prefs.GraphColor[1][8], 3);
}

TEST(frmGraphColors, CancelWritesNothing) {
    AppState state;
    ScreenStack stack;
    DefaultGraphColors(state.prefs);
    const auto before = state.prefs.GraphColor;
    auto* d = new frmGraphColors(state, stack);
    d->LoadAndShow();
    d->LoadDefaultColors();
    d->cmbSpecData(0)->setCurrentIndex(4);
    QTest::mouseClick(d->Command1(1), Qt::LeftButton);
    Settle();
    EXPECT_EQ(state.prefs.GraphColor, before);
    EXPECT_EQ(state.prefs.UseOwnColors, 0);
}

}  // namespace
}  // namespace corvanta
