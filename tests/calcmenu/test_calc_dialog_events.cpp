// The calculation dialog between opening and closing: leaving an entry (plain form, range warning,
// recalculation), list choices with Up and Down, the common part of "Use Calc Value", closing
// without storing, Help, and the example-spec check.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/calc_menu_test_support.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::MenuLines;
using testing::ScratchInstall;
using testing::ScriptedPrompt;

// A menu whose calculation adds up its typed rows 1 and 2 and counts its runs; its apply step
// stores the result into PreviewSpecs(5) and closes, or keeps the dialog open when asked.
class SumMenu : public CalcMenuHandler {
public:
    // The counter and flag belong to the fixture because the dialog takes ownership of the
    // handler; the test can still read them after the handler is gone.
    explicit SumMenu(int* runs, bool* applied, CalcOutcome outcome = CalcOutcome::Close)
        : runs_(runs), applied_(applied), outcome_(outcome) {}
    void Prefill(CalcDialog& dlg) override { dlg.CalcData[1].text = "2"; }
    // An empty row counts as 0, so with only the prefilled row 1 the sum is 2. Trim removes the
    // blank that Str puts in front of a non-negative number.
    void Calculate(CalcDialog& dlg) override {
        ++*runs_;
        dlg.CalcResult = Val(dlg.CalcData[1].text) + Val(dlg.CalcData[2].text);
        dlg.CalcOutData[0].text = Trim(Str(dlg.CalcResult));
    }
    CalcOutcome Apply(CalcDialog& dlg) override {
        *applied_ = true;
        dlg.App().test.PreviewSpecs[5] = dlg.CalcOutData[0].text;
        // Passed on by UseCalcValue, so a test can choose whether the dialog closes after the
        // result was stored.
        return outcome_;
    }

private:
    int* runs_;
    bool* applied_;
    CalcOutcome outcome_;
};

// Opens the dialog on a small menu file written to a scratch folder, with SumMenu as its
// calculation. `runs` counts calculations and `applied` tells whether the apply step was reached,
// which is how the tests tell closing from storing.
class CalcDialogEvents : public ::testing::Test {
protected:
    void SetUp() override {
        app.paths.install = install.Path();
        // Limits are written maximum first: "20, 1" allows results from 1 to 20, and "18.001, 12"
        // allows row 2 from 12 to 18.001. The "cmb" prefix turns row 3 into a list of the three
        // entries that follow its count.
        InitSpecMenuTables(app.test);
        // Result "Ratio" within 1..20, two typed rows (0..10 and 12..18.001), a list row.
        install.WriteMenu("COMPRT", {"Ratio Menu", "Ratio", "20, 1, 0", "n", "1", "Ratio", "3, 1, 3, 0", " In ",
                                     "First", "10, 0", "Second", "18.001, 12", "cmbPick", "3", "A", "B", "C"});
    }
    // The type must be set before Load, which finds the menu file by it, and the handler too,
    // because Load already prefills and calculates. A second call destroys the earlier dialog, so
    // references from the first are no longer valid.
    CalcDialog& Open(int type = 6, CalcOutcome outcome = CalcOutcome::Close) {
        app.calcmenu.CalcMenuType = type;
        dlg = std::make_unique<CalcDialog>(app, prompt);
        dlg->SetMenuHandler(std::make_unique<SumMenu>(&runs, &applied, outcome));
        dlg->Load();
        return *dlg;
    }

    ScratchInstall install;
    AppState app;
    ScriptedPrompt prompt;
    // Declared after app and prompt so that it is destroyed before them; the dialog works on both.
    std::unique_ptr<CalcDialog> dlg;
    int runs = 0;
    bool applied = false;
};

// The other tests count from this one calculation, so an opened dialog starts with runs at 1.
TEST_F(CalcDialogEvents, LoadPrefillsAndCalculatesOnce) {
    CalcDialog& d = Open();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(d.CalcData[1].text, "2");
    EXPECT_EQ(d.CalcOutData[0].text, "2");
}

TEST_F(CalcDialogEvents, OtherMenusLeaveTheWeatherStationFactorsAsTheyWere) {
    // A new calibration saved meanwhile takes effect where the weather menu and the readings
    // screen read the file, not when some other menu opens.
    app.paths.home = install.Path();
    {
        // Binary mode keeps the CR LF pairs exactly as written on every platform.
        std::ofstream out(install.Path() / "WethrCal.VXQ", std::ios::binary);
        out << "03/14/2025\r\n1.012\r\n.5\r\n-2\r\n";
    }
    // Values that differ from the file in every place, so that any reading of it would show.
    app.registers.WeatherCal = {9, 9, 9, 9, 9};
    app.registers.WeatherCalDate = "01/01/2020";
    Open();
    EXPECT_EQ("01/01/2020", app.registers.WeatherCalDate);
    EXPECT_EQ((std::array<double, 5>{9, 9, 9, 9, 9}), app.registers.WeatherCal);
}

// Leaving an untouched empty box must not turn it into 0, which for row 2 would also be outside 12
// to 18.001.
TEST_F(CalcDialogEvents, LeavingAnEmptyBoxChangesNothing) {
    CalcDialog& d = Open();
    d.EntryGotFocus(2);
    EXPECT_FALSE(d.EntryLeft(2));
    EXPECT_EQ(d.CalcData[2].text, "");
    EXPECT_EQ(runs, 1);
}

// An accepted entry is rewritten in plain form, 0.50 becoming .5, and each one triggers a
// calculation: runs goes from 1 to 2 and then 3.
TEST_F(CalcDialogEvents, LeavingABoxRewritesItAndRecalculates) {
    CalcDialog& d = Open();
    d.EntryGotFocus(1);
    d.CalcData[1].text = "0.50";
    EXPECT_FALSE(d.EntryLeft(1));
    EXPECT_EQ(d.CalcData[1].text, ".5");
    EXPECT_EQ(runs, 2);
    d.EntryGotFocus(1);
    d.CalcData[1].text = "abc";  // the row's range holds 0
    EXPECT_FALSE(d.EntryLeft(1));
    // Text that is not a number has the value 0, and since 0 lies within 0 to 10 it is accepted
    // instead of warned about.
    EXPECT_EQ(d.CalcData[1].text, "0");
    EXPECT_EQ(runs, 3);
}

// EntryGotFocus remembers the text to go back to, so it must come after 15 is set and before 19 is
// typed. EntryLeft returns true for a refusal.
TEST_F(CalcDialogEvents, RefusedEntryWarnsAndGivesTheOldTextBack) {
    CalcDialog& d = Open();
    d.CalcData[2].text = "15";
    d.EntryGotFocus(2);
    d.CalcData[2].text = "19";
    // The warning shows the limit without its fraction, 18 for 18.001, while the comparison uses
    // the full value.
    prompt.ExpectMessage("Second = 19.  Value must be between  12 and  18 .", "Warning", Buttons::OK, Answer::OK);
    EXPECT_TRUE(d.EntryLeft(2));
    EXPECT_EQ(d.CalcData[2].text, "15");
    EXPECT_EQ(app.RangeWarned, -1);
    EXPECT_EQ(runs, 1);  // no recalculation
    EXPECT_EQ(prompt.Shown().back().icon, Icon::Exclamation);
    // The whole-number maximum itself is named 18 but 18.0005 passes the full value.
    d.EntryGotFocus(2);
    d.CalcData[2].text = "18.0005";
    EXPECT_FALSE(d.EntryLeft(2));
    EXPECT_EQ(runs, 2);
}

// Up and Down move between rows, not within the list: ListKeyDown returns 1 for the next row, -1
// for the previous one and 0 for no move. The list control still changes its own choice on the
// key, so RestoreCombo marks that the old choice has to be put back by whichever comes first, the
// click or the loss of focus.
TEST_F(CalcDialogEvents, ListUpAndDownMoveTheFocusAndKeepTheChoice) {
    CalcDialog& d = Open();
    // A choice made by the user counts as a click and calculates, taking runs to 2.
    d.UserPickedListEntry(3, 1);
    EXPECT_EQ(runs, 2);
    d.ListGotFocus(3);
    EXPECT_EQ(d.ListKeyDown(3, kKeyDown), 1);
    // The list moves its own choice with the key; the click this raises puts the old one back and
    // recalculates with it.
    d.UserPickedListEntry(3, 2);
    EXPECT_EQ(d.Combo1[3].ListIndex, 1);
    EXPECT_EQ(d.RestoreCombo, 0);
    EXPECT_EQ(runs, 3);
    // When the choice could not move, the loss of focus restores it.
    d.ListGotFocus(3);
    EXPECT_EQ(d.ListKeyDown(3, kKeyDown), 1);
    // Setting ListIndex directly raises no click, so the restore stays pending until the focus is
    // lost.
    d.Combo1[3].ListIndex = 2;
    EXPECT_EQ(d.ListKeyDown(3, kKeyShift), 0);
    EXPECT_EQ(d.RestoreCombo, 1);  // Shift does not clear the pending restore
    d.ListLostFocus(3);
    EXPECT_EQ(d.Combo1[3].ListIndex, 1);
    EXPECT_EQ(d.RestoreCombo, 0);

    d.ListGotFocus(3);
    EXPECT_EQ(d.ListKeyDown(3, kKeyUp), -1);
    d.Combo1[3].ListIndex = 0;
    d.CalcMenuResults();  // stands for the click the move raised
    d.ListLostFocus(3);
    EXPECT_EQ(d.Combo1[3].ListIndex, 1);
    // Any other key clears the restore.
    d.ListGotFocus(3);
    d.ListKeyDown(3, kKeyDown);
    // Key 65 is neither an arrow nor Shift. It ends the pending restore, so the choice made
    // afterwards, 2, survives the loss of focus.
    d.ListKeyDown(3, 65);
    d.Combo1[3].ListIndex = 2;
    d.ListLostFocus(3);
    EXPECT_EQ(d.Combo1[3].ListIndex, 2);
}

// SetListIndex behaves like a click only when the choice really changes. While SettingCombo is set
// the choice still changes but no calculation runs, which lets code fill several lists without
// intermediate results.
TEST_F(CalcDialogEvents, ChoiceSetByCodeRunsTheClickUnlessSettingCombo) {
    CalcDialog& d = Open();
    d.SetListIndex(3, 2);
    EXPECT_EQ(runs, 2);
    d.SetListIndex(3, 2);  // no change, no click
    EXPECT_EQ(runs, 2);
    d.SettingCombo = 1;
    d.SetListIndex(3, 0);
    EXPECT_EQ(d.Combo1[3].ListIndex, 0);
    EXPECT_EQ(runs, 2);
    d.SettingCombo = 0;
    // The list has three entries, so 7 becomes -1 and the row's text is empty.
    d.SetListIndex(3, 7);  // not an entry: no choice
    EXPECT_EQ(d.Combo1[3].ListIndex, -1);
    EXPECT_EQ(d.ListText(3), "");
}

// Text set directly does not calculate, hence the explicit call: 2 + 13 = 15 lies within 1 to 20
// and is stored.
TEST_F(CalcDialogEvents, UseCalcValueWithinTheLimitsApplies) {
    CalcDialog& d = Open();
    d.CalcData[2].text = "13";
    d.CalcMenuResults();
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_TRUE(applied);
    EXPECT_EQ(app.test.PreviewSpecs[5], "15");
}

// Both limits are inclusive. Only the shown text is changed here while CalcResult remains 2, and
// the out-of-range test relies on the same thing: the check reads the result box.
TEST_F(CalcDialogEvents, ResultEqualToALimitPassesWithoutTheQuestion) {
    CalcDialog& d = Open();
    for (const char* result : {"20", "1"}) {
        applied = false;
        d.CalcOutData[0].text = result;
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close) << result;
        EXPECT_TRUE(applied) << result;
    }
}

// Close alone does not mean stored. No and Cancel both keep the dialog open, while Yes closes it
// without running the apply step, so the odd result is dropped.
TEST_F(CalcDialogEvents, ResultOutsideTheLimitsAsksWhetherToClose) {
    const std::string question = CR(
        "Calculated Ratio is outside normal limit of  1 to  20.  Check your inputs as this combination seems quite "
        "unusual.\n\nDo you still want to close this menu?  (If you answer Yes, you will have to re-enter these "
        "numbers again.)");
    CalcDialog& d = Open();
    d.CalcOutData[0].text = "20.5";
    prompt.ExpectMessage(question, " ", Buttons::YesNoCancel, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    prompt.ExpectMessage(question, " ", Buttons::YesNoCancel, Answer::Cancel);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_FALSE(applied);
    EXPECT_EQ(d.CalcOutData[0].text, "20.5");  // the entries are kept
    prompt.ExpectMessage(question, " ", Buttons::YesNoCancel, Answer::Yes);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_FALSE(applied);  // Yes closes and stores nothing
    EXPECT_EQ(prompt.Shown().back().icon, Icon::Question);
}

TEST_F(CalcDialogEvents, LimitsBetweenMinusOneAndOneHaveNoLeadingZero) {
    install.WriteMenu("COMPRT", {"M", "Lift", ".75, -.25, 0", "n", "1", "Lift", "0, 1, 0, 0", " In "});
    CalcDialog& d = Open();
    d.CalcOutData[0].text = ".8";
    prompt.ExpectMessage(CR("Calculated Lift is outside normal limit of -.25 to  .75.  Check your inputs as this "
                            "combination seems quite unusual.\n\nDo you still want to close this menu?  (If you "
                            "answer Yes, you will have to re-enter these numbers again.)"),
                         " ", Buttons::YesNoCancel, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
}

// `type` and `file` have to agree, because the dialog looks up the file name from the type.
struct EmptyResultCase {
    int type;
    const char* file;
    const char* message;  // nullptr: no message, the limit check compares 0
};

// Menus where the user selects something say "picked" and those that compute say "calculated".
// Types 35 and 31 have no such message and go on with an empty result as 0.
TEST_F(CalcDialogEvents, EmptyResultIsRefusedWithTheMenusWord) {
    const EmptyResultCase cases[] = {
        {6, "COMPRT", "No Ratio has been calculated.  No Ratio can be used."},
        {16, "OPERATOR", "No Ratio has been picked.  No Ratio can be used."},
        {19, "HEADNUM", "No Ratio has been picked.  No Ratio can be used."},
        {23, "wnfl-fil", "No Ratio has been picked.  No Ratio can be used."},
        {24, "FlowPro", "No Ratio has been calculated.  No Ratio can be used."},
        {35, "EDIT", nullptr},
        {31, "WSCalib", nullptr},
    };
    for (const EmptyResultCase& c : cases) {
        // Limits 0..20 so that the empty result of the menus without the message passes as 0.
        install.WriteMenu(c.file, {"M", "Ratio", "20, 0, 0", "n", "1", "Ratio", "0, 1, 0, 0", " In "});
        applied = false;
        CalcDialog& d = Open(c.type);
        // Loading has already put the prefilled sum 2 here, so it is cleared to get an empty
        // result.
        d.CalcOutData[0].text.clear();
        if (c.message) {
            prompt.ExpectMessage(c.message, " ", Buttons::OK, Answer::OK);
            EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen) << c.type;
            EXPECT_FALSE(applied) << c.type;
        } else {
            EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close) << c.type;
            EXPECT_TRUE(applied) << c.type;
        }
    }
}

// The stub has already stored its value when it asks to stay open, so StayOpen does not prove that
// nothing was written.
TEST_F(CalcDialogEvents, ApplyStepMayKeepTheDialogOpen) {
    CalcDialog& d = Open(6, CalcOutcome::StayOpen);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_TRUE(applied);
}

// Spec 0 of the preview set carries the answer back to the caller: closing import type 24 must
// overwrite the 3 with -1, while type 6 must leave it alone.
TEST_F(CalcDialogEvents, ClosingTheImportMenusAnswersLoadNothing) {
    install.WriteMenu("FlowPro", {"M", "Test", "20, 0, 0", "n", "0", "0, 1, 0, 0", " In "});
    app.test.PreviewSpecs[0] = "3";
    Open(24).CloseWithoutStoring();
    EXPECT_EQ(app.test.PreviewSpecs[0], "-1");
    app.test.PreviewSpecs[0] = "3";
    Open(6).CloseWithoutStoring();
    EXPECT_EQ(app.test.PreviewSpecs[0], "3");
}

// Help marks a child window as up, which keeps the dialog from closing when it loses the focus to
// the help window.
TEST_F(CalcDialogEvents, HelpOpensTheMenusTopicModalOnlyForTheImports) {
    struct Shown {
        int topic;
        bool modal;
    };
    std::vector<Shown> shown;
    CalcMenuHooks hooks;
    hooks.ShowHelp = [&](int topic, bool modal) { shown.push_back({topic, modal}); };
    const std::pair<int, const char*> types[] = {{6, "COMPRT"}, {23, "wnfl-fil"}, {2, "report"}, {36, "Calibrate"}};
    for (const auto& [type, file] : types) {
        install.WriteMenu(file, {"M", "R", "20, 0, 0", "n", "0", "0, 1, 0, 0", " In "});
        app.calcmenu.CalcMenuType = type;
        // Cleared for each type, or the mark left by the previous Help call would let the check
        // below pass by itself.
        app.calcmenu.CalcMenuChildUp = 0;
        // Built here because the fixture's Open passes no hooks.
        CalcDialog d(app, prompt, hooks);
        d.SetMenuHandler(std::make_unique<SumMenu>(&runs, &applied));
        d.Load();
        EXPECT_TRUE(d.Help());
        EXPECT_EQ(app.calcmenu.CalcMenuChildUp, 1);
    }
    // Stops the test before the indexing below if a call is missing.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].topic, 100);
    EXPECT_FALSE(shown[0].modal);
    EXPECT_EQ(shown[1].topic, 583);
    EXPECT_TRUE(shown[1].modal);
    EXPECT_EQ(shown[2].topic, 584);
    EXPECT_EQ(shown[3].topic, 580);
    // Without a help window nothing happens and the dialog still closes when it loses the focus.
    app.calcmenu.CalcMenuChildUp = 0;
    EXPECT_FALSE(Open().Help());
    EXPECT_EQ(app.calcmenu.CalcMenuChildUp, 0);
}

// Sets up specs that came from a named example: 32 holds its name, 33 is "1" while the example is
// in use, and 11 is the choice that is reset when the example is dropped. Run returns whether the
// change may go ahead.
class ExampleCheck : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(app.test);
        app.test.Spec(kSecEngine, 32) = "Ex: Comp Cams 268H";
        app.test.Spec(kSecEngine, 33) = "1";
        app.test.Spec(kSecEngine, 11) = "4";
    }
    bool Run() {
        // The refill callback notes section and spec in one number, so 0 means that it was not
        // called.
        return ExampleSpecCheck(app, prompt, kSecEngine, 0, 32, 11, [&](int section, int spec) {
            refilled = section * 100 + spec;
        });
    }
    AppState app;
    ScriptedPrompt prompt;
    int refilled = 0;
    const std::string question = CR(
        "Changing this value means these specs no longer match:\n\n    Ex: Comp Cams 268H\n\nAnd the name will be "
        "changed to simply 'Use Specs Below'.  Change this spec anyway?");
};

// With 33 at 0 the change is allowed without a question and the name stays, since no prompt is
// queued here.
TEST_F(ExampleCheck, NoExampleInUseGoesOn) {
    app.test.Spec(kSecEngine, 33) = "0";
    EXPECT_TRUE(Run());
    EXPECT_EQ(refilled, 0);
    EXPECT_EQ(app.test.Spec(kSecEngine, 32), "Ex: Comp Cams 268H");
}

TEST_F(ExampleCheck, NoKeepsTheExample) {
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::No);
    EXPECT_FALSE(Run());
    EXPECT_EQ(app.test.Spec(kSecEngine, 33), "1");
    EXPECT_EQ(app.test.Spec(kSecEngine, 11), "4");
    EXPECT_EQ(refilled, 0);
}

// Agreeing clears the name and the in-use mark, sets the choice to 0 and has exactly that field
// refilled, so the screen follows the data.
TEST_F(ExampleCheck, YesDropsTheExample) {
    prompt.ExpectMessage(question, "Change these Example Specs?", Buttons::YesNo, Answer::Yes);
    EXPECT_TRUE(Run());
    EXPECT_EQ(app.test.Spec(kSecEngine, 32), "");
    EXPECT_EQ(app.test.Spec(kSecEngine, 33), "");
    EXPECT_EQ(app.test.Spec(kSecEngine, 11), "0");
    EXPECT_EQ(refilled, kSecEngine * 100 + 11);
}

}  // namespace
}  // namespace corvanta
