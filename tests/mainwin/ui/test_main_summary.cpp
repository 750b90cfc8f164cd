// The main screen's summary labels after a refresh: a caption longer than the window was shown
// with (the bore adapter in millimetres after a unit switch) is drawn whole, in smaller type.
#include <QLabel>
#include <gtest/gtest.h>

#include "mainwin/ui/main_rig.h"
#include "model/spec_tables.h"
#include "support/qt_settle.h"

namespace corvanta {
namespace {

// How much wider than its room a one-line label's text is (0 or less: it fits).
int Overflow(const QLabel* label) {
    const int room = label->contentsRect().width() - 2 * label->margin();
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) - room;
}

TEST(MainSummary, ACaptionWrittenByARefreshShowsWhole) {
    testing::MainRig rig;
    rig.StartWith("mainwin_4cyl_m.vxq", true);
    testing::Settle();
    auto* bore = rig.Find<QLabel>("Label2(2)");
    ASSERT_NE(nullptr, bore);
    for (const char* adapter : {"86.0", "101.6", "4.0"}) {
        rig.state.test.Spec(kSecTestOptions, 3) = adapter;
        rig.window->DrawTabs();
        EXPECT_EQ(QString(adapter) + "mm Bore Adapter", bore->text());
        EXPECT_LE(Overflow(bore), 0) << bore->text().toStdString() << " is cut";
    }
}

}  // namespace
}  // namespace corvanta
