// The titles dialog: rows picked with the arrow keys in the editor store the edit as they go;
// Cancel puts back the names of the opening.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "graph/ui/frmEdtGraph.h"
#include "platform/screen_stack.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;
using testing::Settle;

// Runs the dialog on a graph of one test with two lines, so its list has 1 + 1 * (1 + 2) = 4 rows:
// the graph title, the test, then its lines. The fixture fills the state before the dialog is
// built and shown. A test then picks a row, types, sends keys or clicks, and reads the names back
// from the shared state.
class TitlesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        GraphState& g = state.graphscreen;
        g.EdtGraphMsgShown = 1;
        g.NumGrTests = 1;
        g.LinesPerTest = 2;
        g.StdGrTitle = "All CFM  Int & Exh";
        g.StdTestName[0] = "Head 1";
        g.StdLineName[0] = "Cyl 1 Int CFM";
        g.StdLineName[1] = "A line name longer than eighteen";
        g.NewTestName[0] = "Before";
        d = new frmEdtGraph(state, prompt, stack);
        d->LoadAndShow();
        Settle();
    }
    void TearDown() override {
        // The pointer is null when a button has already closed and deleted the dialog, so nothing
        // is deleted twice.
        if (d) delete d.data();
    }
    AppState state;
    ScriptedPrompt prompt;
    ScreenStack stack;
    QPointer<frmEdtGraph> d;
};

TEST_F(TitlesDialog, ArrowKeysMoveBetweenRowsAndStoreTheEdit) {
    ASSERT_EQ(d->List1()->count(), 4);
    EXPECT_EQ(d->List1()->item(1)->text(), "Grp 1:   Head 1               Before");
    // The 32-character name is cut to its first 16 and three dots; no new name follows.
    EXPECT_EQ(d->List1()->item(3)->text(), " Itm 2:  A line name long...  ");
    EXPECT_FALSE(d->Text1()->isEnabled());
    d->PickRow(0);
    EXPECT_EQ(d->Text1()->maxLength(), 40);
    EXPECT_EQ(d->Label3()->text(), "All CFM  Int & Exh");
    d->Text1()->setText("Port work, round 2");
    QTest::keyClick(d->Text1(), Qt::Key_Down);
    EXPECT_EQ(state.graphscreen.NewGrTitle, "Port work, round 2");
    EXPECT_EQ(d->List1()->currentRow(), 1);
    EXPECT_EQ(d->Text1()->maxLength(), 22);
    // Return moves on like Down, from row 1 to row 2, the first line; so the next edit lands in
    // NewLineName[0] and Up ends on row 1.
    QTest::keyClick(d->Text1(), Qt::Key_Return);
    d->Text1()->setText("Intake one");
    QTest::keyClick(d->Text1(), Qt::Key_Up);
    EXPECT_EQ(state.graphscreen.NewLineName[0], "Intake one");
    EXPECT_EQ(d->List1()->currentRow(), 1);
    // Use New Titles closes with the names kept.
    QTest::mouseClick(d->Command1(3), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(state.graphscreen.UseNewTitles, 1);
}

TEST_F(TitlesDialog, CancelPutsBackTheNamesOfTheOpening) {
    d->PickRow(1);
    d->Text1()->setText("After");
    QTest::mouseClick(d->Command1(1), Qt::LeftButton);  // Blank Out All New Names
    EXPECT_EQ(state.graphscreen.NewTestName[0], "");
    QTest::mouseClick(d->Command1(4), Qt::LeftButton);  // Cancel
    Settle();
    // Neither the typed "After" nor the blanking survives.
    EXPECT_EQ(state.graphscreen.NewTestName[0], "Before");
    EXPECT_EQ(state.graphscreen.UseNewTitles, 0);
}

}  // namespace
}  // namespace corvanta
