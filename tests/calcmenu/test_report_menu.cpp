// The report options menu with its delivered definition file and report definitions: the opening
// steps, the cylinder list, the update rule, and Make Report.
#include <gtest/gtest.h>

#include "calc/test_output_fixtures.h"
#include "calcmenu/calc_dialog.h"
#include "calcmenu/report_menu.h"
#include "calc/title_block.h"
#include "engine/engine_report.h"
#include "mainwin/mainwin_fixture.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

// Row numbers of the menu. The same number indexes the caption (CalcSpec), the list (Combo1) and
// the text box (CalcData) of a row.
constexpr int kType = 1, kCorrection = 2, kIntPres = 3, kExhPres = 4, kCylinders = 5;

// Positions of the delivered report list (data/TEXT/REPTSPC).
constexpr int kRawBoth = 0;
// These count from 0 and serve both as picks and as the stored RptTypeSel, so a line inserted into
// the definition file would shift every position after it.
constexpr int kCalcBoth = 2;
constexpr int kCalcByLD = 3;
constexpr int kCalcIntake = 4;
constexpr int kMassBoth = 7;
constexpr int kCylCyl = 13;
constexpr int kCompareCfm = 17;
constexpr int kEngine = 24;

// Runs the report menu on a prepared program state with a two-cylinder test. The hooks only
// record: each shown report adds its row count to shown, each change of the pointer adds to
// busy_calls, so a test can tell whether a report came up and how large it was.
class ReportMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PrepareState(app, home);
        testing::FillTwoCylinderTest(app.test);
        SetDataColumns(app.test, app.prefs);
        app.test.FlowFmt = "#####.0";
        // The history counts ports, two to a cylinder, so "4" matches the two-cylinder test.
        app.history.HistPorts[0] = "4";
        app.prefs.HistSize = 25;
        app.calcmenu.CalcMenuType = kReportMenuType;
        hooks.ShowReport = [this]() { shown.push_back(app.output.OutCnt); };
        hooks.SetBusyPointer = [this](bool busy) { busy_calls.push_back(busy); };
    }
    CalcDialog& Open() {
        // Replaces the previous dialog, so a reference from an earlier Open must not be used after
        // this.
        dlg = std::make_unique<CalcDialog>(app, prompt, hooks);
        dlg->Load();
        return *dlg;
    }
    // The spec holds a list position, one less than the count: two cylinders are stored as "1".
    void Cylinders(int n) { app.test.Spec(kSecHead, 20) = std::to_string(n - 1); }

    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    CalcMenuHooks hooks;
    std::vector<int> shown;
    std::vector<bool> busy_calls;
    std::unique_ptr<CalcDialog> dlg;
};

// With no stored pressures both boxes get 28, and the program state gets it too, during opening
// and not first at Make Report.
TEST_F(ReportMenuTest, FirstUseOpensAtTheFirstEntriesWithPressures28) {
    CalcDialog& d = Open();
    EXPECT_EQ(d.form.text, "Report Options");
    EXPECT_EQ(d.CalcData[kIntPres].text, "28");
    EXPECT_EQ(d.CalcData[kExhPres].text, "28");
    EXPECT_EQ(app.rpt.RptPresInt, "28");
    EXPECT_EQ(app.rpt.RptPresExh, "28");
    EXPECT_EQ(d.Combo1[kType].ListIndex, 0);
    EXPECT_EQ(d.Combo1[kCorrection].ListIndex, 0);
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 0);
    EXPECT_EQ(d.Command3.text, "Make Report");
    // The types as offered: 27 characters, not trimmed, without the "End" line.
    ASSERT_EQ(d.Combo1[kType].items.size(), 25u);
    EXPECT_EQ(d.Combo1[kType].items[0], "Raw Data, Int & Exh        ");
    EXPECT_EQ(d.Combo1[kType].items[kEngine], "Engine Performance Est.    ");
}

// The report menu has no result line, so the opening hides it and moves everything below up by its
// 700. The expected values are therefore the ordinary layout minus that amount.
TEST_F(ReportMenuTest, OpeningStepsMoveTheRowsUpAndWidenTheTypeList) {
    CalcDialog& d = Open();
    EXPECT_FALSE(d.CalcOutName[0].visible);
    EXPECT_FALSE(d.CalcOutData[0].visible);
    // One result line laid out: the frame at 700 moves to 0, the rows from 1040 to 340.
    EXPECT_EQ(d.Frame3D1.top, 0);
    EXPECT_EQ(d.CalcSpec[1].top, 340);
    EXPECT_EQ(d.Combo1[1].top, 340);
    // Rows are 360 apart: row 3 is at 340 + 2 * 360 = 1060 and row 5 at 340 + 4 * 360 = 1780.
    EXPECT_EQ(d.CalcData[kIntPres].top, 1060);
    EXPECT_EQ(d.CalcSpec[kCylinders].top, 1780);
    EXPECT_EQ(d.Combo1[kCylinders].top, 1780);
    EXPECT_EQ(d.Combo1[1].left, 920);
    EXPECT_EQ(d.Combo1[1].width, 2815);
    EXPECT_EQ(d.CalcSpec[1].width, 575);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(d.Combo1[k].regular_font) << k;
    // The note frame of three lines: 2480 + 1500 + 1200 = 5180 high before the move.
    EXPECT_EQ(d.Frame3D3.top, 5180 - 2200 - 700);
    EXPECT_EQ(d.Command3.top, 5180 - 2200 + 1090 + 140 - 700);
    EXPECT_EQ(d.form.height, 5180 - 700);
    EXPECT_EQ(d.form.left, 800);
}

// The two stored pressures and what both should be once the menu is open.
struct PressureCase {
    const char* int_in;
    const char* exh_in;
    const char* int_out;
    const char* exh_out;
};

// Empty, zero and non-numeric text count as not set. One unset pressure takes the other's value
// ("0" and "30" give 30 twice), two unset ones become 28, and two set ones stay as they are.
TEST_F(ReportMenuTest, StoredPressuresFillEachOther) {
    const PressureCase cases[] = {
        {"0", "30", "30", "30"}, {"26", "", "26", "26"}, {"", "", "28", "28"}, {"abc", "0", "28", "28"},
        {"25", "20", "25", "20"},
    };
    for (const PressureCase& c : cases) {
        app.rpt.RptPresInt = c.int_in;
        app.rpt.RptPresExh = c.exh_in;
        CalcDialog& d = Open();
        EXPECT_EQ(d.CalcData[kIntPres].text, c.int_out) << c.int_in << "/" << c.exh_in;
        EXPECT_EQ(d.CalcData[kExhPres].text, c.exh_out) << c.int_in << "/" << c.exh_in;
        // The filled-in value is also written back to the state at opening.
        EXPECT_EQ(app.rpt.RptPresInt, c.int_out);
    }
}

// The current test in entry 0 counts without a mark; other entries count only when marked for
// graphing. So the 16 ports are passed over and the 8 decide: four cylinders, listed after the two
// general choices.
TEST_F(ReportMenuTest, CylinderListFollowsTheLargestTestOfTheHistory) {
    app.history.HistPorts[0] = "4";
    app.history.HistPorts[1] = "16";  // not marked for graphing
    app.history.HistPorts[2] = "8";
    app.history.HistGraph[2] = 1;
    CalcDialog& d = Open();
    EXPECT_EQ(d.Combo1[kCylinders].items,
              (std::vector<std::string>{"All Cylinders", "Average for Head", "1st Cylinder Only", "2nd Cylinder Only",
                                        "3rd Cylinder Only", "4th Cylinder Only"}));
}

TEST_F(ReportMenuTest, CylinderCountTakesTheFirstEightQualifyingEntries) {
    HistoryLog h;
    // Entry 0 has no graph mark and is still counted.
    h.HistPorts[0] = "2";
    for (int i = 1; i <= 9; ++i) {
        h.HistGraph[i] = 1;
        h.HistPorts[i] = "4";
    }
    h.HistPorts[9] = "16";  // the ninth that qualifies is not looked at
    // The largest count looked at is 4 ports, which is 2 cylinders. Had the 16 been read, the
    // answer would be 8.
    EXPECT_EQ(MenuCylinderCount(h, 25), 2);
    // Entry 7 is within the entries looked at, so its 12 ports raise the count to 6.
    h.HistPorts[7] = "12";
    EXPECT_EQ(MenuCylinderCount(h, 25), 6);
    EXPECT_EQ(MenuCylinderCount(h, 5), 2);  // entries past HistSize are not in use
    EXPECT_EQ(CylinderOrdinal(8), "8th");
}

// Stored positions are used only when the list holds them. Two cylinders give four entries, so 3
// is the last valid one and 9 falls back to 0. The type matters as well: one that greys the
// cylinder row would put it back to All Cylinders.
TEST_F(ReportMenuTest, StoredChoicesAreSelectedAndBadOnesFallBackToTheFirst) {
    app.config.RptTypeSel = kCalcByLD;
    app.rpt.RptPresMode = 1;
    app.rpt.RptCylSel = 3;
    CalcDialog& d = Open();
    EXPECT_EQ(d.Combo1[kType].ListIndex, kCalcByLD);
    EXPECT_EQ(d.Combo1[kCorrection].ListIndex, 1);
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 3);

    app.config.RptTypeSel = 40;
    app.rpt.RptPresMode = 5;
    app.rpt.RptCylSel = 9;
    CalcDialog& e = Open();
    EXPECT_EQ(e.Combo1[kType].ListIndex, 0);
    EXPECT_EQ(e.Combo1[kCorrection].ListIndex, 0);
    EXPECT_EQ(e.Combo1[kCylinders].ListIndex, 0);
}

// The engine estimate uses none of the options, so their boxes and captions are greyed. The type
// row stays usable, otherwise the user could not leave this type again.
TEST_F(ReportMenuTest, EngineTypeGreysEveryOption) {
    app.config.RptTypeSel = kEngine;
    CalcDialog& d = Open();
    for (int k : {kCorrection, kIntPres, kExhPres, kCylinders}) {
        EXPECT_FALSE(d.RowEnabled(k)) << k;
        EXPECT_FALSE(d.CalcSpec[k].enabled) << k;
    }
    EXPECT_TRUE(d.RowEnabled(kType));
}

// UserPickedListEntry acts like a pick by the user, so the update rule runs after it. Going back
// to the first correction must bring the pressures back.
TEST_F(ReportMenuTest, AsTestedGreysThePressures) {
    CalcDialog& d = Open();
    d.UserPickedListEntry(kCorrection, 1);
    EXPECT_FALSE(d.RowEnabled(kIntPres));
    EXPECT_FALSE(d.RowEnabled(kExhPres));
    d.UserPickedListEntry(kCorrection, 0);
    EXPECT_TRUE(d.RowEnabled(kIntPres));
    EXPECT_TRUE(d.RowEnabled(kExhPres));
}

TEST_F(ReportMenuTest, CylinderRowOnlyForTypesThatShowOneCylinder) {
    // A stored single cylinder does not survive the opening type, as the check after Open shows.
    app.rpt.RptCylSel = 1;
    CalcDialog& d = Open();  // "Raw Data": the row is greyed at All Cylinders
    EXPECT_FALSE(d.RowEnabled(kCylinders));
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 0);
    for (int pos : {kCalcBoth, kCalcByLD, kMassBoth}) {
        d.UserPickedListEntry(kType, pos);
        EXPECT_TRUE(d.RowEnabled(kCylinders)) << pos;
    }
    for (int pos : {kRawBoth, kCalcIntake, kCylCyl}) {
        // The cylinder is moved off All Cylinders before the type changes, so that the 0 below
        // comes from the update and was not simply there already.
        d.UserPickedListEntry(kCylinders, 1);
        d.UserPickedListEntry(kType, pos);
        EXPECT_FALSE(d.RowEnabled(kCylinders)) << pos;
        EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 0) << pos;
    }
}

// With one cylinder there is nothing to choose between, so the row stays greyed even for types
// that otherwise open it. The comparison type then keeps All Cylinders and brings up no message.
TEST_F(ReportMenuTest, OneCylinderTestNeverOffersTheCylinderRow) {
    Cylinders(1);
    app.history.HistPorts[0] = "2";
    app.rpt.RptCylSel = 2;
    CalcDialog& d = Open();
    EXPECT_EQ(d.Combo1[kCylinders].items.size(), 3u);
    for (int pos : {kCalcBoth, kCalcByLD, kMassBoth, kCompareCfm}) {
        d.UserPickedListEntry(kType, pos);
        EXPECT_FALSE(d.RowEnabled(kCylinders)) << pos;
        EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 0) << pos;
    }
}

// A comparison cannot show all cylinders, so the choice moves to the average with a message. The
// move itself must not bring up the message again, hence the count of one. The stored correction 1
// also goes back to 0, which keeps the pressure rows usable.
TEST_F(ReportMenuTest, ComparisonOfAllCylindersMovesToTheAverageOnce) {
    Cylinders(4);
    app.history.HistPorts[0] = "8";
    app.rpt.RptPresMode = 1;
    CalcDialog& d = Open();
    prompt.ExpectMessage(kCompareAllCylindersText, "", Buttons::OK, Answer::OK);
    d.UserPickedListEntry(kType, kCompareCfm);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 1);
    EXPECT_EQ(d.Combo1[kCorrection].ListIndex, 0);
    for (int k : {kCorrection, kIntPres, kExhPres, kCylinders}) EXPECT_TRUE(d.RowEnabled(k)) << k;
    // With one cylinder chosen there is nothing to say.
    d.UserPickedListEntry(kCylinders, 3);
    d.UserPickedListEntry(kType, kCompareCfm + 1);
    EXPECT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 3);
}

TEST_F(ReportMenuTest, StoredComparisonChoiceShowsTheMessageAtOpening) {
    Cylinders(2);
    app.config.RptTypeSel = kCompareCfm;
    app.rpt.RptCylSel = 0;
    // Queued before Open, since here the update rule meets the comparison while the menu loads.
    prompt.ExpectMessage(kCompareAllCylindersText, "", Buttons::OK, Answer::OK);
    CalcDialog& d = Open();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 1);
}

// Goes through the whole of Make Report: the choices are stored, the type is looked up by name,
// the rows are built and the report is shown. Position 2 of the cylinder list is the first
// cylinder, after the two general choices.
TEST_F(ReportMenuTest, MakeReportStoresTheChoicesAndShowsTheReport) {
    CalcDialog& d = Open();
    d.UserPickedListEntry(kType, kCalcBoth);
    d.UserPickedListEntry(kCylinders, 2);
    d.CalcData[kIntPres].text = "25";
    d.CalcData[kExhPres].text = "2";
    // A count left over from an earlier comparison, which an ordinary report has to reset.
    app.output.CompareCnt = 3;
    // Drops the calls made while opening, so the first one below belongs to Make Report.
    busy_calls.clear();
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.config.RptTypeSel, kCalcBoth);
    EXPECT_EQ(app.rpt.RptCylSel, 2);
    EXPECT_EQ(app.rpt.RptPresMode, 0);
    EXPECT_EQ(app.rpt.RptPresInt, "25");
    EXPECT_EQ(app.rpt.RptPresExh, "2");  // stored as typed
    EXPECT_EQ(app.output.CompareCnt, 0);
    EXPECT_EQ(app.output.OutSpecName, "Calculated Flow, Int & Exh");
    EXPECT_EQ(Left(app.output.OutSpecLine, 26), "Calculated Flow, Int & Exh");
    // The first cylinder's intake and exhaust rows with a separator after each: rows 1..8.
    ASSERT_EQ(shown, std::vector<int>{8});
    EXPECT_EQ(app.output.OutTable.Cell(0, 1), "Int #1");
    EXPECT_DOUBLE_EQ(app.output.CorrPresInt, 25);
    ASSERT_FALSE(busy_calls.empty());
    EXPECT_TRUE(busy_calls.front());
}

// Greyed rows are stored like the others, so the choices are still there when the user goes back
// to a flow report.
TEST_F(ReportMenuTest, MakeReportOfAnEngineTypeStoresTheGreyedRowsToo) {
    app.config.RptTypeSel = kEngine;
    CalcDialog& d = Open();
    d.CalcData[kIntPres].text = "31";
    // Set directly, because the row is greyed and the update rule would run after a pick.
    d.Combo1[kCylinders].ListIndex = 1;
    // The two-cylinder test has no engine specs: the estimate stops at the blank stroke.
    prompt.ExpectMessage(EngineErrorText(EngineError{103, kDivisionByZero}, ""), "", Buttons::OK, Answer::OK);
    d.UseCalcValue();
    EXPECT_EQ(app.output.OutLines[1], kEngineNotPossible);
    EXPECT_EQ(app.rpt.RptPresInt, "31");
    EXPECT_EQ(app.rpt.RptCylSel, 1);
}

// The type is looked up by the text in the list, not by its position. Renaming the entry makes the
// lookup fail: the menu stays open, the old report line is cleared so that it cannot pass for the
// current one, and the pointer is set back.
TEST_F(ReportMenuTest, NameThatIsNotFoundLeavesNoEarlierReportLine) {
    CalcDialog& d = Open();
    app.output.OutSpecLine = "Raw Data, Int & Exh                      00";
    d.Combo1[kType].items[0] = "Flow by Moon Phase";
    d.Combo1[kType].ListIndex = 0;
    const int before = app.output.OutCnt;
    prompt.ExpectMessage("Report Type \"Flow by Moon Phase\" was not found in REPTSPC.  No report can be made.", " ",
                         Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.output.OutSpecLine, "");
    EXPECT_EQ(app.output.OutCnt, before);  // nothing was built
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(busy_calls.back());
}

// An empty list leaves no type to look up, so Make Report stops with its own message and still
// clears the earlier line.
TEST_F(ReportMenuTest, EmptyTypeListRefusesMakeReport) {
    app.paths.install = home.Path();  // no report definitions here; the menu file is missing too
    app.output.OutSpecLine = "Raw Data, Int & Exh                      00";
    CalcDialog& d = Open();
    EXPECT_TRUE(d.Combo1[kType].items.empty());
    prompt.ExpectMessage(kNoReportTypeText, " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.output.OutSpecLine, "");
    EXPECT_TRUE(shown.empty());
}

// A failed comparison closes the menu, unlike an unknown type, but leaves no rows: OutCnt is -1
// and the report window is not called up.
TEST_F(ReportMenuTest, NothingToShowClosesWithoutTheReportWindow) {
    // The first step of a comparison whose compare file cannot be written ends with nothing to show.
    app.rpt.RptCylSel = 1;
    CalcDialog& d = Open();
    // The stored cylinder 1 was put back to All Cylinders by the opening type, so picking the
    // comparison brings up the message again.
    prompt.ExpectMessage(kCompareAllCylindersText, "", Buttons::OK, Answer::OK);
    d.UserPickedListEntry(kType, kCompareCfm);
    EXPECT_EQ(d.Combo1[kCylinders].ListIndex, 1);
    // Set only now, so that it meets the compare file and not the opening. The trial write below
    // fails under it too and supplies the error text for the expected message.
    ScopedWriteFault fault(WriteFault::Open);
    const auto comp1 = home.Path() / "COMP1";
    prompt.ExpectMessage(WriteFailedText(comp1.string(), WriteFileAtomic(comp1, "x").error), "", Buttons::OK,
                         Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.output.OutCnt, -1);
    EXPECT_EQ(app.output.CompareCnt, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(busy_calls.back());
}

// Before the menu opens, the current test is written to the work file and its path goes to the
// front of the history. The changed flag is copied to TestChangedSaved, and the kept-comments flag
// is cleared. The menu type and ChildFormUp then ask for the menu.
TEST_F(ReportMenuTest, PrepareReportMenuKeepsTheTestAndAsksForTheMenu) {
    app.files.TestPath = (home.Path() / "KZRDAT" / "Smith" / "H-1").string();
    app.test.TestChanged = 1;
    app.CommentsKept = 1;
    PrepareReportMenu(app, prompt);
    EXPECT_EQ(app.CommentsKept, 0);
    EXPECT_EQ(app.TestChangedSaved, 1);
    EXPECT_EQ(app.calcmenu.CalcMenuType, kReportMenuType);
    EXPECT_EQ(app.ChildFormUp, 1);
    EXPECT_TRUE(home.Has(kCurrentWorkFile));
    EXPECT_EQ(app.history.HistFile[0], app.files.TestPath);
}

}  // namespace
}  // namespace corvanta
