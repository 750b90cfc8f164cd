// The cylinder data edit menu: its lists, notes, refusals and the edits on the tables.
#include <gtest/gtest.h>

#include "calcmenu/calc_menu_fixture.h"
#include "calcmenu/edit_menu.h"

namespace corvanta {
namespace {

// Row numbers of the dialog, counted from 1; they index Combo1 and CalcSpec directly. The picks
// made in these rows are list indexes counted from 0.
constexpr int kAction = 1, kFrom = 2, kTo = 3, kSides = 4;

// Runs each edit on tables whose cells name their own origin, so a moved value shows where it came
// from. The tests compare the result with the copy in before.
class EditMenuTest : public testing::CalcMenuFixture {
protected:
    void SetUp() override {
        CalcMenuFixture::SetUp();
        TestTables& t = app.test;
        t.NumPoints = 3;
        t.Spec(kSecHead, 20) = "2";  // three cylinders
        t.Spec(kSecHead, 21) = "1";  // starting at 2
        t.Spec(kSecHead, 22) = "1";  // every second one
        for (int port = 0; port < kPortCount; ++port) {
            t.PortLeak[static_cast<size_t>(port)] = "L" + std::to_string(port);
            t.PortTestTime[static_cast<size_t>(port)] = "T" + std::to_string(port);
            // Fills the points above NumPoints as well, so that a test can tell whether an edit
            // stopped at point 3. Port 4, point 1, column 5 holds "4/1/5".
            for (int point = 1; point <= kPointCount; ++point)
                for (int col = 0; col < kDataColumnCount; ++col)
                    t.Cell(port, point, col) = std::to_string(port) + "/" + std::to_string(point) + "/" + std::to_string(col);
        }
        // Taken after the fill, so an edit that is refused or undone must give exactly these
        // tables back.
        before = t;
    }
    // Opens the menu afresh and picks from the top row down, the action first because it decides
    // which other rows are enabled. A negative argument leaves that row as it opened.
    CalcDialog& Choose(int action, int from, int to, int sides) {
        CalcDialog& d = Open(kEditMenuType);
        if (action >= 0) Pick(kAction, action);
        if (from >= 0) Pick(kFrom, from);
        if (to >= 0) Pick(kTo, to);
        if (sides >= 0) Pick(kSides, sides);
        return d;
    }
    TestTables before;
};

TEST_F(EditMenuTest, ListsNotesAndRowsFollowTheAction) {
    CalcDialog& d = Open(kEditMenuType);
    EXPECT_EQ(d.Command3.text, "Do Edit");
    EXPECT_FALSE(d.CalcOutData[0].visible);
    EXPECT_EQ(d.Combo1[kFrom].items, (std::vector<std::string>{"# 2", "# 4", "# 6"}));
    EXPECT_EQ(d.Combo1[kTo].items, d.Combo1[kFrom].items);
    EXPECT_FALSE(d.RowEnabled(kFrom));
    EXPECT_FALSE(d.RowEnabled(kSides));
    EXPECT_EQ(d.Label1.text, kEditChooseActionNote);
    // Erase needs one cylinder, so the second cylinder row is disabled and loses its caption;
    // picking copy afterwards must bring both back.
    Pick(kAction, 2);
    EXPECT_FALSE(d.RowEnabled(kTo));
    EXPECT_EQ(d.CalcSpec[kTo].text, "");
    Pick(kFrom, 1);
    EXPECT_EQ(d.Label1.text,
              "Pick the Cylinder #s for the ports for which you want to erase data, then click on the 'Do Edit' "
              "button.    IMPORTANT:  Data in Cylinder # 4 will be Erased.");
    Pick(kAction, 1);
    EXPECT_TRUE(d.RowEnabled(kTo));
    EXPECT_EQ(d.CalcSpec[kFrom].text, "Copy Data from This Cyl");
    EXPECT_EQ(d.CalcSpec[kTo].text, "To This Cyl");
    Pick(kAction, 0);
    EXPECT_EQ(d.CalcSpec[kTo].text, "With Data from This Cyl");
    // At most eight cylinders are offered.
    EXPECT_EQ(EditCylinderItems("11", "0", "0").size(), 8u);
}

// Covers no action, the same cylinder twice, missing picks and a No to the question. The tables
// are compared after each one, so a partial edit would show as well.
TEST_F(EditMenuTest, RefusalsChangeNothing) {
    struct Case {
        int action, from, to, sides;
        std::string text;
    } cases[] = {
        {-1, -1, -1, -1, kEditNoActionText},
        {0, 1, 1, 0, kEditSameCylText},
        {1, 2, 2, 1, kEditSameCylText},
        {0, -1, -1, 0, EditSelectionText(4)},
        {1, 0, -1, 0, EditSelectionText(4)},
        {2, 0, -1, -1, EditSelectionText(3)},
    };
    for (const Case& c : cases) {
        CalcDialog& d = Choose(c.action, c.from, c.to, c.sides);
        // The expected message is set before the call, since UseCalcValue asks the prompt while it
        // runs.
        prompt.ExpectMessage(c.text, kAppTitle, Buttons::OK, Answer::OK);
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen) << c.text;
        EXPECT_TRUE(app.test.TestData == before.TestData);
        EXPECT_TRUE(app.test.PortLeak == before.PortLeak);
        EXPECT_EQ(app.test.TestChanged, 0);
    }
    // No to the confirmation.
    CalcDialog& d = Choose(1, 0, 2, 0);
    // The question names the cylinder that loses its data. Copying from index 0 to index 2
    // overwrites the third entry, hence # 6.
    prompt.ExpectMessage(EditConfirmText("# 6", EditAction::Copy), "Copy Data in Cyl # 6 ?", Buttons::YesNo, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_TRUE(app.test.TestData == before.TestData);
}

// A swap is its own inverse, so the second round must bring back the starting tables. The details
// are checked after the first round only, because a swap that did nothing would also pass the
// final comparison.
TEST_F(EditMenuTest, SwapTwiceRestoresEverythingLeakageToo) {
    for (int round = 0; round < 2; ++round) {
        CalcDialog& d = Choose(0, 0, 2, 0);
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
        if (round == 0) {
            // A cylinder at list index c has its intake at port 2c and its exhaust at 2c + 1.
            // Swapping indexes 0 and 2 therefore exchanges ports 0 and 4, and ports 1 and 5.
            EXPECT_EQ(app.test.Cell(0, 1, 5), "4/1/5");
            EXPECT_EQ(app.test.Cell(5, 3, 37), "1/3/37");
            EXPECT_EQ(app.test.PortLeak[1], "L5");
            EXPECT_EQ(app.test.PortLeak[4], "L0");
            // Points above NumPoints, column 38 and the times stay.
            EXPECT_EQ(app.test.Cell(0, 4, 5), "0/4/5");
            // Column 37 moved above while column 38 stays, which pins the last column a swap
            // takes.
            EXPECT_EQ(app.test.Cell(0, 1, 38), "0/1/38");
            EXPECT_EQ(app.test.PortTestTime[0], "T0");
            EXPECT_EQ(app.test.TestChanged, 1);
            EXPECT_EQ(app.AutoSavePending, 1);
        }
    }
    EXPECT_TRUE(app.test.TestData == before.TestData);
    EXPECT_TRUE(app.test.PortLeak == before.PortLeak);
}

TEST_F(EditMenuTest, CopyAndEraseBySide) {
    CalcDialog& copy = Choose(1, 0, 1, 1);  // intake only, # 2 to # 4
    prompt.ExpectMessage(EditConfirmText("# 4", EditAction::Copy), "Copy Data in Cyl # 4 ?", Buttons::YesNo,
                         Answer::Yes);
    EXPECT_EQ(copy.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Cell(2, 2, 7), "0/2/7");
    EXPECT_EQ(app.test.PortLeak[2], "L0");
    EXPECT_EQ(app.test.Cell(3, 2, 7), "3/2/7");  // the exhaust is untouched
    EXPECT_EQ(app.test.PortLeak[3], "L3");

    // Both cylinder rows hold index 2, a pair that swap and copy refuse as the same cylinder;
    // erase must go on to its question.
    CalcDialog& erase = Choose(2, 2, 2, 2);  // exhaust only of # 6; row 3 is ignored
    prompt.ExpectMessage(EditConfirmText("# 6", EditAction::Erase), "Erase Data in Cyl # 6 ?", Buttons::YesNo,
                         Answer::Yes);
    EXPECT_EQ(erase.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Cell(5, 1, 0), "");
    EXPECT_EQ(app.test.PortLeak[5], "");
    EXPECT_EQ(app.test.Cell(4, 1, 0), "4/1/0");
    // Point 4 lies above NumPoints, so erasing leaves it alone even on the chosen port.
    EXPECT_EQ(app.test.Cell(5, 4, 0), "5/4/0");
}

}  // namespace
}  // namespace corvanta
