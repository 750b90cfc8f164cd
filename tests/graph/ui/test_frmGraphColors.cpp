// The graph colours dialog: it shows the scheme of the chosen back colour, OK writes that scheme
// and the back colour, Cancel writes nothing.
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "graph/graph_colors.h"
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
