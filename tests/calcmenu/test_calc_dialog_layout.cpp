// The calculation dialog's load sequence: its layout arithmetic (the worked examples and the edge
// cases), the rows it shows and hides, the focus order, and the request values it sets.
#include <gtest/gtest.h>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/calc_menu_test_support.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::MenuLines;
using testing::ScratchInstall;
using testing::ScriptedPrompt;
using testing::TypedRows;

// Menu type 31 with its own code left out: the load is the common one alone.
constexpr int kPlainType = 31;
// Has to be the file that type 31 reads; with another name the load would end as if the file were
// missing.
constexpr const char* kPlainFile = "WSCalib";

// Load calls the menu's own code as well. These empty steps keep it from changing rows or results,
// so what the tests see comes from the common load.
class NoMenuCode : public CalcMenuHandler {
public:
    void Prefill(CalcDialog&) override {}
    void Calculate(CalcDialog&) override {}
    CalcOutcome Apply(CalcDialog&) override { return CalcOutcome::Close; }
};

// Writes a menu file, loads the dialog from it and lets the tests compare positions. Positions
// depend only on the counts in the file: results push the input frame down, rows make it taller,
// and the note, the buttons and the form height follow from there.
class CalcDialogLayout : public ::testing::Test {
protected:
    void SetUp() override {
        app.paths.install = install.Path();
        InitSpecMenuTables(app.test);
        app.calcmenu.CalcMenuType = kPlainType;
    }
    // Writes the file before the dialog is built and replaces the former dialog, so a reference
    // from an earlier call must not be used after the next one. Types other than the plain one
    // keep the handler the dialog finds for them.
    CalcDialog& Load(const std::vector<std::string>& lines, int type = kPlainType, const char* file = kPlainFile) {
        install.WriteMenu(file, lines);
        app.calcmenu.CalcMenuType = type;
        dlg = std::make_unique<CalcDialog>(app, prompt);
        if (type == kPlainType) dlg->SetMenuHandler(std::make_unique<NoMenuCode>());
        dlg->Load();
        return *dlg;
    }

    ScratchInstall install;
    AppState app;
    ScriptedPrompt prompt;
    std::unique_ptr<CalcDialog> dlg;
};

// Puts the first frame's caption ahead of its rows, the order in which the file is read. A test
// with two frames appends the second caption after the first frame's rows.
std::vector<std::string> Framed(const std::vector<std::string>& rows) {
    std::vector<std::string> body = {" Inputs "};
    body.insert(body.end(), rows.begin(), rows.end());
    return body;
}

// The counts are results, rows, frames, rows in the first frame and rows in the second. The frame
// starts at 400 plus 300 for each result, 400 + 2 * 300 = 1000, and is 400 + 3 * 360 = 1480 high;
// rows follow at steps of 360.
TEST_F(CalcDialogLayout, TwoResultsThreeTypedRowsNoNote) {
    CalcDialog& d = Load(MenuLines(2, 3, 1, 3, 0, Framed(TypedRows(3))));
    EXPECT_EQ(d.LoadErrorFlag, 0);
    EXPECT_EQ(d.Frame3D1.top, 1000);
    EXPECT_EQ(d.Frame3D1.height, 1480);
    EXPECT_EQ(d.CalcData[1].top, 1320);
    EXPECT_EQ(d.CalcData[2].top, 1680);
    EXPECT_EQ(d.CalcData[3].top, 2040);
    EXPECT_EQ(d.CalcSpec[3].top, 2040);
    EXPECT_EQ(d.form.height, 3700);  // 2040 + 1500 + 160
    for (const CalcControl* b : {&d.Command1, &d.Command2, &d.Command3, &d.Command4}) EXPECT_EQ(b->top, 2565);
    EXPECT_FALSE(d.Frame3D3.visible);
    EXPECT_FALSE(d.Label1.visible);
    EXPECT_EQ(d.Frame3D1.text, " Inputs ");
    EXPECT_EQ(d.form.text, "Test Menu");
}

// The same menu with a note: everything under the rows moves down. The note frame is 370 + 3 * 240
// = 1090 high with its text 300 less, and the buttons sit 140 under it, 2540 + 1090 + 140 = 3770.
TEST_F(CalcDialogLayout, TwoResultsThreeTypedRowsWithAThreeLineNote) {
    CalcDialog& d = Load(MenuLines(2, 3, 1, 3, 0, Framed(TypedRows(3)), true, 3));
    EXPECT_TRUE(d.Frame3D3.visible);
    EXPECT_TRUE(d.Label1.visible);
    EXPECT_EQ(d.Frame3D3.top, 2540);
    EXPECT_EQ(d.Frame3D3.height, 1090);
    EXPECT_EQ(d.Label1.height, 790);
    EXPECT_EQ(d.Command3.top, 3770);
    EXPECT_EQ(d.form.height, 4900);
    EXPECT_EQ(d.Frame3D3.text, " About ");
    EXPECT_EQ(d.Label1.text, "The note.");
}

// The first frame ends at 700 + 1120 = 1820 and the second starts 100 lower, at 1920. Across that
// gap the rows step by 900, from 1400 to 2300, instead of 360.
TEST_F(CalcDialogLayout, OneResultTwoFramesOfTwoRows) {
    std::vector<std::string> body = Framed(TypedRows(2));
    body.push_back(" Second ");
    const auto more = TypedRows(2, 3);
    body.insert(body.end(), more.begin(), more.end());
    CalcDialog& d = Load(MenuLines(1, 4, 2, 2, 2, body));
    EXPECT_EQ(d.Frame3D1.top, 700);
    EXPECT_EQ(d.Frame3D1.height, 1120);
    EXPECT_TRUE(d.Frame3D2.visible);
    EXPECT_TRUE(d.Frame3D2.enabled);
    EXPECT_EQ(d.Frame3D2.top, 1920);
    EXPECT_EQ(d.Frame3D2.height, 1120);
    EXPECT_EQ(d.Frame3D2.text, " Second ");
    const int tops[] = {1040, 1400, 2300, 2660};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.CalcData[k].top, tops[k - 1]) << k;
}

TEST_F(CalcDialogLayout, NoteLinesSizeTheNoteAndTheDialog) {
    // Only the number is kept, because the next Load destroys this dialog.
    const int three = Load(MenuLines(2, 3, 1, 3, 0, Framed(TypedRows(3)), true, 3)).form.height;
    CalcDialog& one = Load(MenuLines(2, 3, 1, 3, 0, Framed(TypedRows(3)), true, 1));
    EXPECT_EQ(one.Frame3D3.height, 610);
    EXPECT_EQ(one.Label1.height, 310);
    // Two lines fewer take 320 off the form, 160 a line, while the note frame itself shrinks by
    // 240 a line, from 1090 to 610.
    EXPECT_EQ(one.form.height, three - 320);
    CalcDialog& five = Load(MenuLines(2, 3, 1, 3, 0, Framed(TypedRows(3)), true, 5));
    EXPECT_EQ(five.form.height, three + 320);
    EXPECT_EQ(five.Frame3D3.height, 1570);
}

// The result count alone decides which of the four result lines show and where the input frame
// starts: 400 with none. The extra 160 in the form height comes once from two results on, so four
// results add no more than two do.
TEST_F(CalcDialogLayout, ResultLinesFollowTheirCount) {
    CalcDialog& none = Load(MenuLines(0, 1, 1, 1, 0, Framed(TypedRows(1))));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(none.CalcOutName[i].visible);
        EXPECT_FALSE(none.CalcOutData[i].enabled);
    }
    EXPECT_EQ(none.Frame3D1.top, 400);
    EXPECT_EQ(none.form.height, none.CalcData[1].top + 1500);  // no extra 160 without two results

    CalcDialog& one = Load(MenuLines(1, 1, 1, 1, 0, Framed(TypedRows(1))));
    EXPECT_EQ(one.form.height, one.CalcData[1].top + 1500);
    EXPECT_TRUE(one.CalcOutName[0].visible);
    EXPECT_EQ(one.CalcOutName[0].text, "Output 0");
    EXPECT_FALSE(one.CalcOutName[1].visible);

    CalcDialog& four = Load(MenuLines(4, 1, 1, 1, 0, Framed(TypedRows(1))));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(four.CalcOutData[i].visible) << i;
    EXPECT_EQ(four.form.height, four.CalcData[1].top + 1500 + 160);
}

// A list starting with exactly "Yes" needs little room, so its row takes the widths of a typed
// row: a 2550 label and an 800 box at 2900. The comparison is case sensitive and looks at the
// first entry only.
TEST_F(CalcDialogLayout, ListRowWhoseFirstEntryIsYesGetsTheNarrowList) {
    CalcDialog& d = Load(MenuLines(1, 3, 1, 3, 0,
                                   Framed({"cmbUse It", "2", "Yes", "No", "cmbLower", "2", "yes", "no", "cmbLater", "2",
                                           "No", "Yes"})));
    EXPECT_EQ(d.CalcSpec[1].width, 2550);
    EXPECT_EQ(d.Combo1[1].left, 2900);
    EXPECT_EQ(d.Combo1[1].width, 800);
    // The "cmb" prefix only marks the row as a list and is cut from the label.
    EXPECT_EQ(d.CalcSpec[1].text, "Use It");
    // A lower-case first entry, or "Yes" later in the list, keeps the standard place.
    EXPECT_EQ(d.CalcSpec[2].width, 1575);
    EXPECT_EQ(d.Combo1[2].left, 1890);
    EXPECT_EQ(d.Combo1[2].width, 1815);
    EXPECT_EQ(d.CalcSpec[3].width, 1575);
    EXPECT_EQ(d.Combo1[3].left, 1890);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(d.Combo1[k].visible);
        EXPECT_FALSE(d.CalcData[k].visible);
        EXPECT_FALSE(d.CalcData[k].enabled);
        EXPECT_EQ(d.Combo1[k].tab_index, k);
        // Nothing is chosen after loading; a menu that wants a default has to set it in its own
        // code.
        EXPECT_EQ(d.Combo1[k].ListIndex, -1);
        EXPECT_EQ(d.Combo1[k].items.size(), 2u);
    }
    EXPECT_EQ(d.CalcSpec[1].left, 240);
}

// The file gives the maximum before the minimum, so swapping them would refuse valid entries. A
// typed row hides and disables its list, the reverse of a list row.
TEST_F(CalcDialogLayout, TypedRowsTakeTheirLimitsAndTheRightHandBox) {
    CalcDialog& d = Load(MenuLines(1, 2, 1, 2, 0, Framed({"First", "18.001, 12", "Second", "1, -1"})));
    EXPECT_DOUBLE_EQ(d.RowMax[1], 18.001);
    EXPECT_DOUBLE_EQ(d.RowMin[1], 12);
    EXPECT_DOUBLE_EQ(d.RowMin[2], -1);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(d.CalcSpec[k].width, 2550);
        EXPECT_EQ(d.CalcData[k].left, 2900);
        EXPECT_EQ(d.CalcData[k].width, 800);
        EXPECT_TRUE(d.CalcData[k].visible);
        EXPECT_FALSE(d.Combo1[k].visible);
        EXPECT_FALSE(d.Combo1[k].enabled);
        EXPECT_TRUE(d.CalcData[k].text.empty());
    }
}

// The frame count wins over the row counts: three rows are announced for a second frame that does
// not exist. They must be neither read nor counted, or the load would run off the end of the file
// and set the error flag.
TEST_F(CalcDialogLayout, OneFrameHidesTheSecondFrameEvenWithRowsCounted) {
    CalcDialog& d = Load(MenuLines(1, 1, 1, 1, 3, Framed(TypedRows(1))));
    EXPECT_FALSE(d.Frame3D2.visible);
    EXPECT_FALSE(d.Frame3D2.enabled);
    EXPECT_EQ(d.RowsUsed, 1);
    EXPECT_EQ(d.LoadErrorFlag, 0);
}

// Rows are numbered from 1 to 10 and the row number is also the tab index, so the buttons come
// right after the last used row: 8 to 11 with seven rows, and Command4 at 10 + 4 = 14 with ten.
TEST_F(CalcDialogLayout, UnusedRowsAreHiddenAndTheButtonsFollowTheRows) {
    CalcDialog& seven = Load(MenuLines(1, 7, 1, 7, 0, Framed(TypedRows(7))));
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(seven.CalcData[k].visible) << k;
    for (int k = 8; k <= 10; ++k) {
        EXPECT_FALSE(seven.CalcSpec[k].visible) << k;
        EXPECT_FALSE(seven.CalcSpec[k].enabled) << k;
        EXPECT_FALSE(seven.CalcData[k].visible) << k;
        EXPECT_FALSE(seven.Combo1[k].visible) << k;
    }
    // The focus goes through the buttons in the order 3, 2, 1, 4.
    EXPECT_EQ(seven.Command3.tab_index, 8);
    EXPECT_EQ(seven.Command2.tab_index, 9);
    EXPECT_EQ(seven.Command1.tab_index, 10);
    EXPECT_EQ(seven.Command4.tab_index, 11);

    std::vector<std::string> body = Framed(TypedRows(5));
    body.push_back(" Two ");
    const auto more = TypedRows(5, 6);
    body.insert(body.end(), more.begin(), more.end());
    CalcDialog& ten = Load(MenuLines(1, 10, 2, 5, 5, body));
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(ten.CalcData[k].visible) << k;
    EXPECT_EQ(ten.Command4.tab_index, 14);
    // Row 0 is never shown.
    EXPECT_FALSE(ten.CalcSpec[0].visible);
    EXPECT_FALSE(ten.CalcData[0].visible);
    EXPECT_FALSE(ten.Combo1[0].visible);
}

// Command5 has to stay enabled to be able to receive the focus, so it is kept from view by its
// place left of the edge and not by being disabled.
TEST_F(CalcDialogLayout, FocusSinksLieOutsideTheDialog) {
    CalcDialog& d = Load(MenuLines(1, 1, 1, 1, 0, Framed(TypedRows(1))));
    EXPECT_EQ(d.Command5[0].left, -400);
    EXPECT_EQ(d.Command5[1].left, -400);
    EXPECT_TRUE(d.Command5[1].enabled);
}

// Built without the helper, which would write the file. A failed load must still leave a usable
// dialog: no rows or results, and with no rows the first button gets tab index 1.
TEST_F(CalcDialogLayout, MissingFileOpensAnEmptyDialog) {
    app.calcmenu.CalcMenuType = kPlainType;
    CalcDialog d(app, prompt);
    d.Load();
    EXPECT_EQ(d.LoadErrorFlag, 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d.CalcOutName[i].visible);
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(d.CalcData[k].visible);
    EXPECT_FALSE(d.Frame3D2.visible);
    EXPECT_EQ(d.Command3.tab_index, 1);
}

// A type without a menu file must end in the same way as a missing file, with the flag set and no
// row shown.
TEST_F(CalcDialogLayout, UnlistedTypeNamesNoFile) {
    install.WriteMenu("", MenuLines(1, 1, 1, 1, 0, Framed(TypedRows(1))));
    app.calcmenu.CalcMenuType = 99;
    CalcDialog d(app, prompt);
    d.Load();
    EXPECT_EQ(d.LoadErrorFlag, 1);
    EXPECT_FALSE(d.CalcData[1].visible);
}

// The counts announce two rows in the frame but the text ends before the limits of Row 2. A row
// shows only once it has been read completely, so the form height is taken from Row 1.
TEST_F(CalcDialogLayout, ShortFileSetsTheErrorFlagAndKeepsWhatWasRead) {
    CalcDialog& d = Load({"Short Menu", "Result", "5, 1, 0", "n", "1", "Out", "1, 1, 2, 0", " F ", "Row 1", "3, 0",
                          "Row 2"});
    EXPECT_EQ(d.LoadErrorFlag, 1);
    EXPECT_EQ(d.form.text, "Short Menu");
    EXPECT_TRUE(d.CalcData[1].visible);
    EXPECT_FALSE(d.CalcData[2].visible);
    EXPECT_EQ(d.form.height, d.CalcData[1].top + 1500);
}

// Expected place of the dialog and the side before and after loading, for one menu type.
struct PlaceCase {
    int type;
    const char* file;
    int left;
    int top;
    int side_before;
    int side_after;
};

TEST_F(CalcDialogLayout, PlaceAndSideByMenuType) {
    // side_before is the opposite of side_after wherever a type sets the side itself: 15 and 21
    // switch to intake, 22 to exhaust. The other types must leave the caller's side alone.
    const PlaceCase cases[] = {
        {2, "report", 800, 320, 1, 1},   {4, "TESTCORR", 5300, 1, 1, 1}, {15, "TIME", 5300, 320, 1, 0},
        {21, "VLVLFT", 5300, 320, 1, 0}, {22, "VLVLFT", 5300, 320, 0, 1}, {31, "WSCalib", 5300, 320, 1, 1},
    };
    for (const PlaceCase& c : cases) {
        app.calcmenu.CalcMenuSide = c.side_before;
        CalcDialog& d = Load(MenuLines(0, 1, 1, 1, 0, Framed(TypedRows(1))), c.type, c.file);
        EXPECT_EQ(d.form.left, c.left) << c.type;
        EXPECT_EQ(d.form.top, c.top) << c.type;
        EXPECT_EQ(app.calcmenu.CalcMenuSide, c.side_after) << c.type;
        // The name has to follow the side as it is after loading; taking it earlier would give
        // type 21 "Exhaust".
        EXPECT_EQ(d.SideName, c.side_after == 1 ? "Exhaust" : "Intake") << c.type;
        EXPECT_EQ(d.SpecCheckNote, "  If this is incorrect, change these specs before using this menu.");
    }
}

// Type 31 has no pages of its own and keeps what the caller set, while type 4 replaces it. The
// order matters: the plain type runs first, with the caller's value still in place.
TEST_F(CalcDialogLayout, ManualPagesFollowTheTypeOrAreKept) {
    app.calcmenu.CalcMenuPages = "1-2";
    Load(MenuLines(0, 1, 1, 1, 0, Framed(TypedRows(1))), 31, "WSCalib");
    EXPECT_EQ(app.calcmenu.CalcMenuPages, "1-2");
    Load(MenuLines(0, 1, 1, 1, 0, Framed(TypedRows(1))), 4, "TESTCORR");
    EXPECT_EQ(app.calcmenu.CalcMenuPages, "98-101");
}

// Both files exist and differ in the row name, so the label shows which one was read. The caller
// changes only the preference; the "-M" name is chosen by the dialog.
TEST_F(CalcDialogLayout, MetricUnitsReadTheMetricFile) {
    app.prefs.PrefValues[18] = 1;
    install.WriteMenu("VLVLFT", MenuLines(1, 1, 1, 1, 0, Framed({"English", "1, 0"})));
    CalcDialog& d = Load(MenuLines(1, 1, 1, 1, 0, Framed({"Metric", "25, 0"})), 21, "VLVLFT-M");
    EXPECT_EQ(d.CalcSpec[1].text, "Metric");
    // Length factor and format are checked after a calculation: with metric units a length in
    // inches becomes millimetres through 25.4.
    d.CalcMenuResults();
    EXPECT_DOUBLE_EQ(d.LengthFactor, 25.4);
    EXPECT_EQ(d.LengthFormat, "###.00");
}

}  // namespace
}  // namespace corvanta
