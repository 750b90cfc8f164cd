// Starting a new test from the current one: the proposed name, the category list and "Add", the
// checks of the start, what is kept and what is asked, and the failures that must change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "library/library_test_support.h"
#include "library/new_test.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/registers.h"
#include "model/text_conv.h"
#include "support/fixed_clock.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;

// Accepts every box; answers the first input box with a name, later ones with Cancel.
class RecordingPromptWithInput : public testing::RecordingPrompt {
public:
    // The answer is taken by value and moved into the object, so the caller's string need not
    // outlive the prompt.
    explicit RecordingPromptWithInput(std::string answer) : answer_(std::move(answer)) {}
    // The first call hands out answer_, and later calls return nullopt, which stands for Cancel. A
    // routine that asks again after a failure therefore gets out of its loop instead of receiving
    // the same failing name forever.
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        if (answered_) return std::nullopt;
        answered_ = true;
        return answer_;
    }

private:
    std::string answer_;
    // Goes from false to true at the first Input and is not reset, so one object serves one
    // dialogue; a further run needs a new object.
    bool answered_ = false;
};

// Each row pins one rule of the count. A final digit goes up by one and carries to the left: x19
// gives x20. The carry is dropped at the letter in x99, giving x00, but replaces the letter in
// ab9, giving a10. A lone 9 grows to 10, a name ending in a letter has that letter replaced by 1
// (run gives ru1), and an empty name stays empty.
TEST(NewTestName, CountsTheNameUpByOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"x12", "x13"}, {"x19", "x20"}, {"x99", "x00"}, {"ab9", "a10"}, {"a", "1"},
        {"9", "10"},    {"", ""},       {"H-1021", "H-1022"}, {"run", "ru1"},
    };
    // The name is streamed into the check, so that a failure says which row of the table broke.
    for (const auto& [name, proposed] : cases) EXPECT_EQ(ProposeNewTestName(name), proposed) << name;
}

// Every test starts from H-1021 open in the category Smith. The usual order is Load, then changes
// to app or the request, then Start. Load comes first because it fills MasterBenchState, which
// Start looks at before anything else.
class NewTest : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        // copy_file without an overwrite option fails when the target exists, so the base SetUp
        // must leave no stdbench.vxq in the home folder. Tests that need another bench, or none,
        // alter or remove this copy and leave the fixture as it is.
        fs::copy_file(testing::Fixture("stdbench.vxq"), Home("stdbench.vxq"));
        lists.install = CORVANTA_DATA_DIR;
        app.prefs.PrefValues[15] = 1;  // no head number required
        app.StartingNewTest = 1;
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith\\H-1021";
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a current
        // test that was not read. TestLoaded is set only after this check.
        ASSERT_EQ(app.fileio.OpenFailed, 0);
        app.TestLoaded = 1;
    }
    // Fills the start screen as the program does, with side effects the tests rely on: it sets
    // MasterBenchState and writes KZCURDAT.VXQ, from which CancelNewTest restores the work.
    NewTestScreenStart Load() { return LoadNewTestScreen(app, prompt, lists, hooks); }
    // Builds a request that passes the checks of the start, so that a test spoils just the one
    // field it is about. The name can be changed because a file that already exists brings up a
    // question box.
    NewTestRequest Request(const std::string& name = "H-2000") {
        NewTestRequest r;
        r.file_name = name;
        r.operator_name = "Dale";
        r.category = "Smith";
        // The same ticks as Load proposes with a test open: the third box off, the others on.
        // Tests switch off kKeepHead to bring up the diameter questions.
        r.keep = {true, true, false, true, true, true, true};
        return r;
    }
    // Uses the fixed clock, so the date and time written into the new test can be compared with
    // literal text.
    bool Start(const NewTestRequest& r) { return StartNewTest(app, prompt, clock, lists, r, hooks); }
    // The master bench file with another bench type on its first line.
    void MasterBenchType(const std::string& type) {
        // Everything up to the first CR is replaced, and the CR with the rest of the file is kept,
        // so the later lines do not move. The file must contain a CR: without one, find returns
        // npos and substr throws.
        std::string bytes = testing::ReadBytes(Home("stdbench.vxq"));
        bytes = type + bytes.substr(bytes.find('\r'));
        testing::WriteBytes(Home("stdbench.vxq"), bytes);
    }
    // The category is fixed to Smith, as in Request. A test that asks for another category has to
    // build its own path.
    std::string NewPath(const std::string& name = "H-2000") const {
        return JoinPath(JoinPath(JoinPath(app.prefs.DataPath, "KZRDAT"), "Smith"), name);
    }

    ComboSource lists;
    // 17 December 2026, 14:05. The new test must carry this as 12/17/2026 and 2:05 pm, which also
    // covers the change to a twelve-hour clock.
    testing::FixedClock clock{DateTime{2026, 12, 17, 14, 5, 0}};
};

// Covers both states of the screen: with a test open, where the boxes offer its specs, and without
// one, where only the first box is ticked. The second half also takes away the master bench file,
// which leads to the refusal.
TEST_F(NewTest, LoadTicksByWhetherATestIsOpen) {
    NewTestScreenStart s = Load();
    EXPECT_EQ(s.keep, (KeepBoxes{true, true, false, true, true, true, true}));
    EXPECT_EQ(s.file_name, "H-1022");
    EXPECT_EQ(s.frame_caption, "Pick Which Specs to Keep, based on current file [ H-1021 ]");
    EXPECT_EQ(s.category_caption, "Customer Name for New Test");
    EXPECT_EQ(s.categories.entries, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));
    // Index 2 is Smith, the category of the open test, so a new test goes beside the current one
    // unless the user picks another.
    EXPECT_EQ(s.categories.selected, 2);
    EXPECT_NE(app.registers.MasterBenchState, -1);  // the master bench specs are there
    EXPECT_TRUE(fs::exists(Home("KZCURDAT.VXQ")));  // Cancel comes back to this
    // Two things change before the second Load: no test is open, which leaves one tick, and the
    // master bench file is gone, which makes MasterBenchState -1.
    app.TestLoaded = 0;
    fs::remove(Home("stdbench.vxq"));
    EXPECT_EQ(Load().keep, (KeepBoxes{true, false, false, false, false, false, false}));
    EXPECT_EQ(app.registers.MasterBenchState, -1);
    // Without them the start is refused before anything else is looked at.
    prompt.ExpectMessageAnyTitle(
        CR("You have not set the program's Flow Bench specs to match your flow bench.  This must be done before "
           "starting a new test.\n\nWhen this message is gone, click on the See Specs button by Flow Bench.  The "
           "program will 'walk you through' a simple procedure to set these specs.  (These specs can easily be "
           "changed at any time in the future.)"),
        Buttons::OK, Answer::OK);
    // The request is complete, so the refusal can come only from the missing bench specs.
    EXPECT_FALSE(Start(Request()));
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(NewTest, ExamplesCategoryBecomesMyTestsInTheList) {
    // The folder has to exist before the list is filled, because a selection can only point at a
    // category that is in the list.
    fs::create_directories(Home("KZRDAT/my-tests"));
    app.library.SelCategory = "Examples";
    CategoryList l = FillCategoryList(app);
    // The selected index is turned into size_t for the subscript, so it must not be -1 here.
    // FillCategoryList meets that by falling back to the first entry.
    EXPECT_EQ(l.entries[static_cast<size_t>(l.selected)], "my-tests");
    app.library.SelCategory = "smith";  // letter case counts: the first entry
    l = FillCategoryList(app);
    EXPECT_EQ(l.selected, 0);
    // SelCategory is both read and written by FillCategoryList: a name that is not found is
    // replaced by that of the entry selected in its place.
    EXPECT_EQ(app.library.SelCategory, "EXAMPLES");
}

// The main path with the head specs unticked. The prompt holds a full dialogue: .3 is below the
// range of .4 to 4 inches and is refused, the question comes again, 2.5 is taken, then the exhaust
// diameter 2.
TEST_F(NewTest, StartKeepsWhatIsTickedAndRecomputesTheLiftRatios) {
    Load();
    // Taken before the start, because afterwards the same cell belongs to the new test and must
    // still hold this value.
    const std::string lift = app.test.Cell(0, 3, 0);
    NewTestRequest r = Request();
    r.keep[kKeepHead] = false;  // the diameters are asked for again
    // The valve count is part of the head section that is not kept. This value, with its leading
    // blank, shows that it survives the clearing unchanged.
    app.test.Spec(kSecHead, 0) = " 2";
    prompt.ExpectInput(CR("Enter a valve diameter for the Intake Valve.  This number is required to get started, but "
                          "can be changed once the test is started in the Head Specs menu."),
                       "Intake Valve Diameter", std::string(".3"));
    prompt.ExpectMessageAnyTitle("Enter a number between .4 and 4 inches.  Try again.", Buttons::OK, Answer::OK);
    prompt.ExpectInput(CR("Enter a valve diameter for the Intake Valve.  This number is required to get started, but "
                          "can be changed once the test is started in the Head Specs menu."),
                       "Intake Valve Diameter", std::string("2.5"));
    prompt.ExpectInput(CR("Enter a valve diameter for the Exhaust Valve.  This number is required to get started, "
                          "but can be changed once the test is started in the Head Specs menu."),
                       "Exhaust Valve Diameter", std::string("2"));
    ASSERT_TRUE(Start(r));
    EXPECT_EQ(prompt.Shown()[0].default_text, "2.020");  // the old diameter offered
    const TestTables& t = app.test;
    EXPECT_EQ(t.Spec(kSecHead, 1), "2.5");
    EXPECT_EQ(t.Spec(kSecHead, 0), " 2");  // the valve count comes back
    EXPECT_EQ(t.Cell(0, 3, 0), lift);      // lifts stay...
    // The ratio is lift divided by the newly entered diameter: a lift of .5 with 2.5 would give
    // .200. A ratio carried over from the old 2.020 valve would fail here.
    EXPECT_EQ(t.Cell(0, 3, 1), Format(Val(lift) / 2.5, "##.000"));  // ...and L/D follows the new diameter
    EXPECT_EQ(t.Cell(1, 3, 1), Format(Val(t.Cell(1, 3, 0)) / 2, "##.000"));
    // Lift is in column 0 and its ratio in column 1. The columns from 3 to 37 must be blank, or
    // readings of the old head would pass as readings of the new one.
    for (int col = 3; col <= 37; ++col) EXPECT_EQ(t.Cell(0, 3, col), "") << col;
    // Index 24 of the head section is the head number. It is not carried over, so this start
    // passes only because SetUp turned off the requirement for one.
    EXPECT_EQ(t.Spec(kSecHead, 24), "");
    EXPECT_EQ(t.Spec(kSecTestOptions, 23), "Dale");
    EXPECT_EQ(t.PortTestDate[15], "12/17/2026");
    EXPECT_EQ(t.PortTestTime[0], "2:05 pm");
    EXPECT_EQ(t.PortLeak[3], "0");
    EXPECT_TRUE(SamePathText(app.files.TestPath, NewPath()));
    EXPECT_EQ(app.files.TestTitle, "H-2000");
    EXPECT_TRUE(fs::exists(ToFsPath(NewPath())));
    // A started test goes to the top of the history like an opened one.
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], NewPath()));
    // The new test has just been saved, so there is nothing for a later save question to ask
    // about.
    EXPECT_EQ(t.TestChanged, 0);
    // The master bench specs replace the test's bench specs.
    EXPECT_EQ(t.Spec(kSecBench, 2), "25");
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(NewTest, MetricDiameterRangeMessage) {
    Load();
    // Set after Load, so the range must follow the preference at the time of the start. The
    // answers tell the ranges apart: 40 would be refused in inches and is accepted in millimetres.
    app.prefs.PrefValues[18] = 1;
    NewTestRequest r = Request();
    r.keep[kKeepHead] = false;
    const std::string ask = CR(
        "Enter a valve diameter for the Intake Valve.  This number is required to get started, but can be changed "
        "once the test is started in the Head Specs menu.");
    prompt.ExpectInput(ask, "Intake Valve Diameter", std::string("5"));
    prompt.ExpectMessageAnyTitle("Enter a number between 10 and 100 mm.  Try again.", Buttons::OK, Answer::OK);
    // Cancel gets the same message and the same question again, so a start without kept head specs
    // cannot go on without a diameter.
    prompt.ExpectInput(ask, "Intake Valve Diameter", std::nullopt);  // Cancel is refused too
    prompt.ExpectMessageAnyTitle("Enter a number between 10 and 100 mm.  Try again.", Buttons::OK, Answer::OK);
    prompt.ExpectInput(ask, "Intake Valve Diameter", std::string("40"));
    prompt.ExpectInput(CR("Enter a valve diameter for the Exhaust Valve.  This number is required to get started, "
                          "but can be changed once the test is started in the Head Specs menu."),
                       "Exhaust Valve Diameter", std::string("34"));
    ASSERT_TRUE(Start(r));
    EXPECT_EQ(app.test.Spec(kSecHead, 1), "40");
    EXPECT_TRUE(prompt.AllShown());
}

// A blank or 0 pressure counts as missing. One missing value is filled from the other (0 and 10
// give 10 and 10), and the question comes only when both are missing. A point count of 3 is
// replaced by 10, while 5 and 18 stay.
TEST_F(NewTest, TestPressuresAndPoints) {
    struct Case {
        std::string p0, p1;
        int points;
        std::optional<std::string> asked;
        std::string want0, want1;
        int want_points;
    } cases[] = {
        {"", "", 3, std::string("28"), "28", "28", 10},
        {"28", "0", 18, std::nullopt, "28", "28", 18},
        {"0", "10", 5, std::nullopt, "10", "10", 5},
    };
    int k = 0;
    for (const Case& c : cases) {
        Load();
        app.test.Spec(kSecTestOptions, 0) = c.p0;
        app.test.Spec(kSecTestOptions, 1) = c.p1;
        app.test.NumPoints = c.points;
        if (c.asked) {
            // 2 lies below the range of 3 to 100 inches, so it is refused, and the second answer
            // goes into both pressures.
            prompt.ExpectInput("Enter a Test Pressure in inches of water for flowing this Head.", "Test Pressure",
                               std::string("2"));
            prompt.ExpectMessageAnyTitle("Enter a number between 3 and 100 inches.  Try again.", Buttons::OK,
                                         Answer::OK);
            prompt.ExpectInput("Enter a Test Pressure in inches of water for flowing this Head.", "Test Pressure",
                               c.asked);
        }
        // Each round takes a new name, P0 to P2. A repeated name would bring up the question about
        // an existing file, which is not queued here.
        ASSERT_TRUE(Start(Request("P" + std::to_string(k++))));
        EXPECT_EQ(app.test.Spec(kSecTestOptions, 0), c.want0) << c.p0 << "/" << c.p1;
        EXPECT_EQ(app.test.Spec(kSecTestOptions, 1), c.want1) << c.p0 << "/" << c.p1;
        EXPECT_EQ(app.test.NumPoints, c.want_points);
        // The count is held twice, as a number in NumPoints and as text in the test options. Both
        // must agree after the start.
        EXPECT_EQ(app.test.Spec(kSecTestOptions, 2), std::to_string(c.want_points));
        EXPECT_TRUE(prompt.AllShown());
    }
}

// The four starts build on each other: each leaves its correction in the current test, and the
// next compares the saved file with it. Changing their order changes which boxes are expected.
TEST_F(NewTest, BenchTestCorrectionOfTheBench) {
    MasterBenchType(" 1");
    const std::string none = CR(
        "No Test Correction factor was found for your Flow Bench.  This is probably because you just got this "
        "program.\n\nA Test Correction of 1.000 will be used (this is the factory calibration) for this test.  However "
        "you can enter or calculate a Test Correction at most any time by clicking on the Test Corr. display at the "
        "Main Screen.");
    // None saved: 1.000 and its box.
    Load();
    prompt.ExpectMessageAnyTitle(none, Buttons::OK, Answer::OK);
    ASSERT_TRUE(Start(Request("C1")));
    EXPECT_EQ(app.corr.CorrFactor, "1.000");
    EXPECT_EQ(app.corr.CorrMethod, " 0");
    // A saved correction within 0.5 % of the test's: taken without a word.
    testing::WriteBytes(Home("testcorr.vxq"), "1.004\r\nOrifice\r\n148.2\r\n150.1\r\n02/20/2026\r\n");
    // The current test holds 1.000 from the start before, so 1.004 is 0.4 % away and no box is
    // queued.
    Load();
    ASSERT_TRUE(Start(Request("C2")));
    EXPECT_EQ(app.corr.CorrFactor, "1.004");
    // Further off: the note names both factors.
    testing::WriteBytes(Home("testcorr.vxq"), "1.020\r\nOrifice\r\n148.2\r\n150.1\r\n03/01/2026\r\n");
    // 1.020 against 1.004 is about 1.6 %, beyond the limit. The note quotes the date from the
    // fifth line of the file and the factor from the first.
    Load();
    prompt.ExpectMessageAnyTitle(CR("Note:  The last Test Correction for your bench was done on 03/01/2026 and "
                                    "produced a Test Correction of 1.020, which will be used for this New Test.\n\nThis "
                                    "is somewhat different that the Test Correction factor for the current test of "
                                    "1.004 ."),
                                 Buttons::OK, Answer::OK);
    ASSERT_TRUE(Start(Request("C3")));
    EXPECT_EQ(app.corr.CorrFactor, "1.020");
    // A bench type of 3 or more keeps the test's correction.
    MasterBenchType(" 3");
    Load();
    ASSERT_TRUE(Start(Request("C4")));
    EXPECT_EQ(app.corr.CorrFactor, "1.020");
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(NewTest, RefusalsChangeNothing) {
    Load();
    // A full copy, so the comparison after each refusal is with the values before the first one,
    // and a small change in any round shows.
    const TestTables before = app.test;
    const std::string path = app.files.TestPath;
    struct Case {
        // Spoils one thing. Rows that need a preference changed capture the fixture, and such a
        // change stays in force for the rows after it.
        std::function<void(NewTestRequest&)> change;
        std::string text;
    } cases[] = {
        {[](NewTestRequest& r) { r.file_name = "  "; },
         "A valid File Name (test name) must be entered for this new test."},
        {[](NewTestRequest& r) { r.operator_name = ""; }, "Operator must be Picked for this new test."},
        {[this](NewTestRequest&) { app.prefs.PrefValues[15] = 0; },
         CR("Head # must be Assigned for this new test.\n\n(If you do not want this requirement for a New Test, select "
            "'No' for 'Require Head # for New Test' in the Preferences menu at the Main Screen.)")},
        {[this](NewTestRequest& r) {
             // The row before switched the head number requirement on. It has to be off again
             // here, or that refusal would come before the category is looked at.
             app.prefs.PrefValues[15] = 1;
             r.category = "EXAMPLES";
         },
         "The program requires that you choose a different Customer Name than 'EXAMPLES'.  Mixing in your New Tests "
         "with the Examples provided with the program may cause confusion in the future."},
    };
    for (Case& c : cases) {
        // A fresh request in each round, so a blank name or operator from an earlier row does not
        // reach the next.
        NewTestRequest r = Request();
        c.change(r);
        prompt.ExpectMessageAnyTitle(c.text, Buttons::OK, Answer::OK);
        EXPECT_FALSE(Start(r));
        EXPECT_EQ(app.files.TestPath, path);
        EXPECT_EQ(app.test.SpecValue, before.SpecValue);
    }
    // The existing file: No keeps everything.
    prompt.ExpectMessage(CR("This file:\n\n      Smith\\M-774\n\nAlready exists.  Do you want to use this file name "
                            "anyway?\n\nIt is recommended you answer No because any data in the existing file will be "
                            "erased."),
                         "File Name Already Exists", Buttons::YesNo, Answer::No);
    prompt.ExpectMessageAnyTitle(
        "Change either the New Test Name or New Customer Name or both, then click on 'Start New Test' again.",
        Buttons::OK, Answer::OK);
    // M-774 is already in Smith. Answering No must lead to the hint and a false result, with the
    // old file not written over.
    EXPECT_FALSE(Start(Request("M-774")));
    EXPECT_EQ(app.test.SpecValue, before.SpecValue);
    EXPECT_TRUE(prompt.AllShown());
}

// With no other category to choose, the refusal carries the extra advice about the Add button.
// Examples in mixed case is refused just like EXAMPLES.
TEST_F(NewTest, ExamplesAloneAdvisesAdd) {
    fs::remove_all(Home("KZRDAT/Smith"));
    fs::remove_all(Home("KZRDAT/Jones"));
    Load();
    NewTestRequest r = Request();
    r.category = "Examples";
    prompt.ExpectMessageAnyTitle(
        CR("The program requires that you choose a different Customer Name than 'EXAMPLES'.  Mixing in your New Tests "
           "with the Examples provided with the program may cause confusion in the future.\n\nClick on the Add button "
           "and enter a New Customer Name.  Customer Names can also be other catagories, like Engine Families (SBChev, "
           "BBChev, etc.)."),
        Buttons::OK, Answer::OK);
    EXPECT_FALSE(Start(r));
    EXPECT_TRUE(prompt.AllShown());
}

// The first save comes before the specs are cleared. If it fails, path, title, specs and readings
// must all be those of the old test, and no file may be left under the new name.
TEST_F(NewTest, AFailedFirstSaveStopsBeforeAnySpecChanges) {
    Load();
    const TestTables before = app.test;
    const CurrentFiles files = app.files;
    // This prompt records boxes instead of following a script, because the test counts the failure
    // message and does not fix its wording.
    testing::RecordingPrompt quiet;
    {
        // The inner braces end the fault as soon as the start returns, so the checks below and the
        // clean-up work with normal writes.
        ScopedWriteFault fault(WriteFault::Rename);
        EXPECT_FALSE(StartNewTest(app, quiet, clock, lists, Request(), hooks));
    }
    ASSERT_EQ(quiet.boxes.size(), 1u);  // the save's own failure message
    EXPECT_EQ(app.files.TestPath, files.TestPath);
    EXPECT_EQ(app.files.TestTitle, files.TestTitle);
    EXPECT_EQ(app.test.SpecValue, before.SpecValue);
    EXPECT_EQ(app.test.TestData, before.TestData);
    EXPECT_FALSE(fs::exists(ToFsPath(NewPath())));
}

TEST_F(NewTest, AddMakesACategoryOrSaysWhy) {
    // The check for an existing name ignores letter case, so smith collides with Smith.
    // FillCategoryList, in contrast, compares letter case when it looks for the selection.
    prompt.ExpectInput("Enter a new Customer name", "", std::string("smith"));
    prompt.ExpectMessageAnyTitle("This Customer Name already exists.  Try another.", Buttons::OK, Answer::OK);
    // The blanks around the name are removed before the folder is made and before it becomes
    // SelCategory. Otherwise the list could not find it again.
    prompt.ExpectInput("Enter a new Customer name", "", std::string("  Baker  "));
    EXPECT_TRUE(AddNewTestCategory(app, prompt));
    EXPECT_TRUE(fs::is_directory(Home("KZRDAT/Baker")));
    EXPECT_EQ(app.library.SelCategory, "Baker");
    CategoryList l = FillCategoryList(app);
    EXPECT_EQ(l.entries[static_cast<size_t>(l.selected)], "Baker");

    // A folder that cannot be made is reported.
    fs::permissions(Home("KZRDAT"), fs::perms::owner_write, fs::perm_options::remove);
    // Removing the write bit does not stop a superuser. The block runs only where the folder
    // really cannot be written, so the test also passes under such an account.
    if (::access(Home("KZRDAT").c_str(), W_OK) != 0) {
        RecordingPromptWithInput p("Ford");
        EXPECT_FALSE(AddNewTestCategory(app, p));
        ASSERT_EQ(p.boxes.size(), 1u);
        // Searching backwards from position 0 tests for a beginning. The rest of the message is
        // left open.
        EXPECT_EQ(p.boxes[0].text.rfind("Error encountered making new Customer.  ", 0), 0u) << p.boxes[0].text;
    }
    // The write bit is given back, since nothing in the folder could be made or removed without
    // it.
    fs::permissions(Home("KZRDAT"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(prompt.AllShown());
}

// Load has put the work aside, then specs, comments and the change flag are altered as a spec
// screen would. Cancel must undo all of them without asking, which the empty prompt script shows.
TEST_F(NewTest, CancelReloadsTheCurrentWork) {
    Load();
    const std::string comments = app.test.TestComments;
    app.test.TestChanged = 1;
    app.TestChangedSaved = 0;
    app.test.TestComments = "changed on a spec screen";
    app.test.Spec(kSecHead, 1) = "9.99";
    CancelNewTest(app, prompt, hooks);
    EXPECT_EQ(app.test.Spec(kSecHead, 1), "2.020");
    EXPECT_EQ(app.test.TestComments, comments);
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
