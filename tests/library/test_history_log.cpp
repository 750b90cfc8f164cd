// The Test History list as its screen shows it: the cells, the marks and their limits, the title
// edit, clearing the list and opening an entry as the current test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/history_log.h"
#include "library/library_test_support.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;

// Clicks cells of the history grid through HistoryModel and checks both the cells and the parallel
// Hist arrays in app.history behind them. Grid row 0 holds the headings, so row r shows entry r -
// 1, and entry 0 is the current test. Entries are written before Model() is called, because
// activating the model fills the grid from them. Expected questions are queued in the prompt
// before the click that raises them, in the order they will come, and AllShown confirms that none
// was left over. Hooks stand in for the end of an opening and the Save As dialog and count their
// calls.
class HistoryLogTest : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        // With 25 rows and the 28 at which the English flows are taken, the grid starts with no
        // size change and no pressure correction, unless a test sets other values.
        app.prefs.HistSize = 25;
        app.prefs.HistCorrPres = 28;
    }
    // Entry i as an English test with one intake and one exhaust valve.
    void Entry(int i, const std::string& path, bool metric = false) {
        HistoryLog& h = app.history;
        h.HistFile[i] = path;
        h.HistIntVlvs[i] = "1";
        h.HistExhVlvs[i] = "1";
        h.HistPorts[i] = " 8";
        h.HistTitle[i] = "t" + std::to_string(i);
        h.HistDate[i] = "03/04/2026";
        if (metric) {
            // A metric entry carries 5010 where an English one carries 10. Apart from the measured
            // values, nothing else set here tells the two apart.
            h.HistPoints[i] = " 5010";
            // The metric values are the English ones converted: 2.02 in x 25.4 = 51.3 mm, 250.0
            // CFM x .472 = 118.0 LPS and .500 in = 12.7 mm. The conversion tests rely on this
            // match.
            h.HistIntVlvDia[i] = "51.3";
            h.HistExhVlvDia[i] = "40.6";
            h.HistMaxIntFlow[i] = "118.0";
            h.HistMaxIntLift[i] = "12.7";
            h.HistMaxExhFlow[i] = "94.4";
            h.HistMaxExhLift[i] = "10.16";
        } else {
            h.HistPoints[i] = "10";
            h.HistIntVlvDia[i] = "2.02";
            h.HistExhVlvDia[i] = "1.6";
            h.HistMaxIntFlow[i] = "250.0";
            h.HistMaxIntLift[i] = ".500";
            h.HistMaxExhFlow[i] = "200.0";
            h.HistMaxExhLift[i] = ".400";
        }
    }
    std::string Lib(const std::string& rest) const { return JoinPath(JoinPath(app.prefs.DataPath, "KZRDAT"), rest); }
    // The model is made once per test but activated on each call, so calling this again refreshes
    // the grid and keeps the same object. Entries changed directly in app.history do not reach the
    // cells until then.
    HistoryModel& Model() {
        if (!model) {
            HistoryHooks h;
            // Only counted: a value of 1 shows that an opening ran through to its last step, and 0
            // that it was given up before.
            h.file.FinishHistoryOpen = [this]() { ++finished; };
            h.SaveAsDialog = [this]() {
                ++save_as;
                return save_as_result;
            };
            model = std::make_unique<HistoryModel>(app, prompt, h);
        }
        model->Activate();
        return *model;
    }

    std::unique_ptr<HistoryModel> model;
    int finished = 0;
    int save_as = 0;
    // False is what a cancelled Save As returns, so by default the dialog saves nothing.
    bool save_as_result = false;
};

// Below the library the prefix is dropped and its separator kept. Elsewhere up to 30 characters
// are shown in full: "/mnt/usb/" has 9, so 21 more just fit. With 22 the leading slash falls away
// and the dots come on top, which makes the cell 33 long.
TEST_F(HistoryLogTest, PathCellShortensByPlace) {
    const std::string prefix = HistoryLibraryPrefix(app.prefs.DataPath);
    struct Case {
        std::string path;
        std::string cell;
    } cases[] = {
        {Lib("Smith/H-1021"), "/Smith/H-1021"},
        {LCase(Lib("Smith/H-1021")), "/smith/h-1021"},  // the library found in any letter case
        {"/mnt/usb/h-1021", "/mnt/usb/h-1021"},
        {"/mnt/usb/" + std::string(21, 'a'), "/mnt/usb/" + std::string(21, 'a')},       // 30 characters
        {"/mnt/usb/" + std::string(22, 'a'), "...mnt/usb/" + std::string(22, 'a')},  // 31: "..." and the last 30
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryPathCell(c.path, prefix), c.cell) << c.path;
    // A folder that merely begins like the library is not below it.
    EXPECT_EQ(HistoryPathCell(prefix + "2/x/y", prefix).substr(0, 3), "...");
}

TEST_F(HistoryLogTest, FillShowsPathsAsOnDiskAndAtLeast25Rows) {
    // Below the smallest size the grid shows, so activating has to raise the preference itself to
    // 25.
    app.prefs.HistSize = 20;
    // Entry 0 as an older configuration stored it (in lower case); entry 1 names a file that is gone.
    Entry(0, LCase(Lib("Smith/H-1021")));
    Entry(1, Lib("Smith/Gone-Test"));
    app.history.HistEngFile[0] = "/data/ENGINE/SB400";
    HistoryModel& m = Model();
    ASSERT_EQ(m.Cells().size(), 26u);  // the headings and 25 entries
    EXPECT_EQ(app.prefs.HistSize, 25);
    // The stored entry is corrected, not just the cell, so a later opening uses the spelling on
    // disk.
    EXPECT_EQ(app.history.HistFile[0], Lib("Smith/H-1021"));
    EXPECT_EQ(m.Cell(1, 0), "/Smith/H-1021");
    // There is nothing on disk to take the spelling from, so a missing file keeps its stored path
    // and stays in the list.
    EXPECT_EQ(app.history.HistFile[1], Lib("Smith/Gone-Test"));
    EXPECT_EQ(m.Cell(2, 0), "/Smith/Gone-Test");
    EXPECT_EQ(m.Cell(1, 1), "Yes");  // the current test is always marked
    EXPECT_EQ(m.Cell(1, 10), "4");
    // Only the file name of the engine is shown, without its folder.
    EXPECT_EQ(m.Cell(1, 11), "SB400");
    for (int c = 0; c < kHistCols; ++c) EXPECT_EQ(m.Cell(3, c), "") << c;
    EXPECT_EQ(m.Cell(0, 6), "Max Int CFM");
}

// HistCorrPres is a bare number in the unit of the preference. The same 28 therefore means 28 cm
// against an English flow taken at 28 in, a factor of .627: 250.0 x .472 x .627 = 74.0. In the
// other direction the factor is 1.594. In the last case it is Sqr(25 / 28) = .945, which turns
// 250.0 into 236.2.
TEST_F(HistoryLogTest, PeakFlowsAndValvesInTheUnitsOfThePreference) {
    struct Case {
        bool pref_metric;
        bool entry_metric;
        int corr;
        std::string valve, peak_int, peak_exh;
    } cases[] = {
        // English entry, metric preference: mm (x 25.4), LPS (x .472) and the root of 28/71.12.
        {true, false, 28, "1 at 51.31mm", "74.0 @ 12.70", "59.2 @ 10.16"},
        // Metric entry, English preference: inches, CFM and the root of 28 / (28 / 2.54).
        {false, true, 28, "1 at 2.020\"", "398.4 @ .500", "318.7 @ .400"},
        // Same units and the pressure of the stored flows: unchanged.
        {false, false, 28, "1 at 2.02\"", "250.0 @ .500", "200.0 @ .400"},
        // Same units, another pressure: the root of the ratio, lifts as stored.
        {false, false, 25, "1 at 2.02\"", "236.2 @ .500", "189.0 @ .400"},
    };
    for (const Case& c : cases) {
        app.prefs.PrefValues[18] = c.pref_metric ? 1 : 0;
        app.prefs.HistCorrPres = c.corr;
        // The length unit and the lift format are not derived from the preference here, so all of
        // them have to be switched together.
        app.test.LenUnit = c.pref_metric ? "mm" : "\"";
        app.test.LiftFmt = c.pref_metric ? "###.00" : "##.000";
        Entry(1, "/elsewhere/t", c.entry_metric);
        std::vector<HistoryRow> rows = FillHistoryGrid(app);
        // A converted diameter takes the format of the new unit, as 51.3 mm becomes 2.020, while
        // one in the same unit stays as stored, 2.02.
        EXPECT_EQ(rows[2][5], c.valve) << c.pref_metric << c.entry_metric;
        EXPECT_EQ(rows[2][6], c.peak_int) << c.pref_metric << c.entry_metric << c.corr;
        EXPECT_EQ(rows[2][9], c.peak_exh) << c.pref_metric << c.entry_metric << c.corr;
        EXPECT_EQ(rows[0][9], c.pref_metric ? "Max Exh LPS" : "Max Exh CFM");
    }
}

// Mode 0 is the text for opening tests and mode 1 the one for picking graphs. The flow unit
// follows the preference, while the pressure unit is passed in and put directly after the number.
TEST_F(HistoryLogTest, HelpLineNamesModeUnitAndPressure) {
    EXPECT_EQ(HistoryHelpLine(0, app.prefs, "\""),
              "Click on Test Title (1st Column) to Open that test.  Click and slide button right for more History "
              "info. (Max CFMs corr to 28\".)");
    app.prefs.PrefValues[18] = 1;
    app.prefs.HistCorrPres = 70;
    EXPECT_EQ(HistoryHelpLine(1, app.prefs, "cm"),
              "Click in 'Graph?' column to select or de-select tests for graphing.  Slide button right for more "
              "History info. (Max LPSs corr to 70cm.)");
}

TEST_F(HistoryLogTest, SeventhGraphMarkIsRefusedAndUnmarkingFreesOne) {
    for (int i = 0; i < 8; ++i) Entry(i, "/t/" + std::to_string(i));
    HistoryModel& m = Model();
    // Rows 2 to 6 are entries 1 to 5. With the current test, which is always marked, that makes
    // the six allowed.
    for (int row = 2; row <= 6; ++row) m.Click(row, 1);  // five marks and the current test
    for (int row = 2; row <= 6; ++row) EXPECT_EQ(app.history.HistGraph[row - 1], 1);
    // Set beforehand so that the click below can be seen to clear it even though the mark is
    // refused.
    app.GrCmntsEdited = 1;
    prompt.ExpectMessage(CR("Only up to 6 tests can be selected to be graphed.\n\nClick on a test already marked "
                            "'Yes' to de-select it.  Then you can click on this test to select it for graphing.\n\nIf "
                            "you do not see all the tests marked Yes, click the slide bar at the right side of this "
                            "screen to see all 25 tests."),
                         "", Buttons::OK, Answer::OK);
    // Row 7 is entry 6, the seventh mark. Neither the array nor the cell may change.
    m.Click(7, 1);
    EXPECT_EQ(app.history.HistGraph[6], 0);
    EXPECT_EQ(m.Cell(7, 1), "");
    EXPECT_EQ(app.GrCmntsEdited, 0);  // any attempt to mark clears it
    m.Click(3, 1);                    // unmark one...
    EXPECT_EQ(app.history.HistGraph[2], 0);
    m.Click(7, 1);  // ...and the next is taken
    EXPECT_EQ(app.history.HistGraph[6], 1);
    EXPECT_EQ(m.Cell(7, 1), "Yes");
    // An empty entry takes no mark.
    m.Click(10, 3);
    // Row 10 is entry 9, and only entries 0 to 7 were filled.
    EXPECT_EQ(app.history.HistSave[9], 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, CurrentTestGraphNoteOnlyOnce) {
    Entry(0, "/t/0");
    HistoryModel& m = Model();
    prompt.ExpectMessageAnyTitle(
        CR("The current test (top row of History) is always marked 'Yes' and is always graphed.\n\nIf you do not want "
           "this test graphed, you must click on 'Back' at the top, left of the Graph Screen.  Back at the Main "
           "Screen, click on File and Open a different Test that you DO want included in the graph as the current "
           "test."),
        Buttons::OK, Answer::OK);
    // One message is queued for two clicks. The first click sets CurTestMsgShown, which keeps the
    // second silent, and neither removes the mark.
    m.Click(1, 1);
    m.Click(1, 1);
    EXPECT_EQ(m.Cell(1, 1), "Yes");
    EXPECT_EQ(app.CurTestMsgShown, 1);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, EleventhSaveMarkIsRefusedCountingTheCurrentTest) {
    for (int i = 0; i < 12; ++i) Entry(i, "/t/" + std::to_string(i));
    HistoryModel& m = Model();
    // Unlike the graph mark, the save mark of the current test is set by a click and is not there
    // from the start. Row 1 thus uses up one of the ten.
    for (int row = 1; row <= 10; ++row) m.Click(row, 3);
    EXPECT_EQ(app.history.HistSave[0], 1);
    prompt.ExpectMessageAnyTitle(
        CR("Only up to 10 tests can be selected to be saved.\n\nClick on a test already marked 'Yes' to de-select "
           "it.  Then you can click on this test to select it for saving.\n\nIf you do not see all the tests marked "
           "Yes, click the slide bar at the right side of this screen to see all 25 tests."),
        Buttons::OK, Answer::OK);
    m.Click(11, 3);
    EXPECT_EQ(app.history.HistSave[10], 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, ClearingMovesKeptEntriesUpInOrder) {
    for (int i = 0; i < 10; ++i) Entry(i, "/t/" + std::to_string(i));
    // Entries 3, 5 and 8 have to end up as entries 1, 2 and 3. Entry 0 stays on top without a mark
    // and is not part of the count in the message.
    for (int i : {3, 5, 8}) app.history.HistSave[i] = 1;
    app.history.HistGraph[5] = 1;
    HistoryModel& m = Model();
    prompt.ExpectMessage(CR("Clear out the History Log of the last 25 tests?\n\nIf you think you might want to review "
                            "the results or recall any of the specs which produced these last 25 runs, answer No.  "
                            "(Tests marked 'Save' are not erased.)"),
                         "Clear Out the History Log", Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(" 3 Tests were marked 'Save' and were moved to the top of the History Log list.",
                         "History Update", Buttons::OK, Answer::OK);
    m.ClearHistory();
    EXPECT_EQ(app.history.HistFile[0], "/t/0");
    EXPECT_EQ(m.Cell(2, 0), "/t/3");
    EXPECT_EQ(m.Cell(3, 0), "/t/5");
    EXPECT_EQ(m.Cell(4, 0), "/t/8");
    // Old entry 5 is now entry 2, in grid row 3, and its mark came with it. Had the marks stayed
    // behind, they would belong to other tests.
    EXPECT_EQ(m.Cell(3, 1), "Yes");  // kept entries keep their graph marks
    // Everything after the kept entries is emptied. The old places 5 and 8 must lose their save
    // marks too, or empty entries would count towards the limit of ten.
    for (int i = 4; i < 25; ++i) {
        EXPECT_EQ(app.history.HistFile[i], "") << i;
        EXPECT_EQ(app.history.HistSave[i], 0) << i;
    }
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, ClearingWithNothingKeptShowsNoCountAndNoChangesOnNo) {
    for (int i = 0; i < 4; ++i) Entry(i, "/t/" + std::to_string(i));
    HistoryModel& m = Model();
    const std::string question = CR(
        "Clear out the History Log of the last 25 tests?\n\nIf you think you might want to review the results or "
        "recall any of the specs which produced these last 25 runs, answer No.  (Tests marked 'Save' are not erased.)");
    // The question is queued again for the second try, once per call. After the Yes no further
    // message follows, because no entry was marked to be kept.
    prompt.ExpectMessage(question, "Clear Out the History Log", Buttons::YesNo, Answer::No);
    m.ClearHistory();
    EXPECT_EQ(app.history.HistFile[3], "/t/3");
    prompt.ExpectMessage(question, "Clear Out the History Log", Buttons::YesNo, Answer::Yes);
    m.ClearHistory();
    EXPECT_EQ(app.history.HistFile[1], "");
    // The current test survives the clearing although it carries no save mark.
    EXPECT_EQ(app.history.HistFile[0], "/t/0");
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, LongTitleIsStoredOnlyAfterYes) {
    Entry(1, "/t/1");
    HistoryModel& m = Model();
    const std::string ask = "Edit this Graph Title (16 characters max).";
    // The first 16 characters of the typed title, blanks included: 5 + 1 + 5 + 1 + 4.
    const std::string shortened = CR("The Graph Title had to be shortened to:\n\n   small block chev\n\nIs this name OK?");
    prompt.ExpectInput(ask, "Edit Test Title", std::string("small block chevy 350"));
    // No to the shortened title does not end the edit but leads back to the input box, which is
    // why one click meets three prompts.
    prompt.ExpectMessage(shortened, "16 Characters Max", Buttons::YesNo, Answer::No);
    prompt.ExpectInput(ask, "Edit Test Title", std::string("sbc 350"));
    m.Click(2, 2);
    EXPECT_EQ(app.history.HistTitle[1], "sbc 350");
    EXPECT_EQ(m.Cell(2, 2), "sbc 350");
    // The third prompt is the second input box. It offers the stored title, so the refused one has
    // left no trace.
    EXPECT_EQ(prompt.Shown()[2].default_text, "t1");  // asked again from the unchanged title

    prompt.ExpectInput(ask, "Edit Test Title", std::string("small block chevy 350"));
    prompt.ExpectMessage(shortened, "16 Characters Max", Buttons::YesNo, Answer::Yes);
    m.Click(2, 2);
    EXPECT_EQ(app.history.HistTitle[1], "small block chev");

    // No value stands for a cancelled input box, and the title set before stays.
    prompt.ExpectInput(ask, "Edit Test Title", std::nullopt);
    m.Click(2, 2);
    EXPECT_EQ(app.history.HistTitle[1], "small block chev");
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, DoubleClickKeepsTheGuardsOfTheFirstColumn) {
    Entry(1, Lib("Smith/H-1021"));
    app.files.TestPath = Lib("Smith/M-774");
    HistoryModel& m = Model();
    // An empty entry: nothing at all (no system dialog).
    EXPECT_FALSE(m.DblClick(5));
    // While tests are picked for a graph nothing opens.
    app.HistForGraph = 1;
    prompt.ExpectMessageAnyTitle(
        "Can only Open a file from the History Log from the Main Screen, not from this Graph Screen.", Buttons::OK,
        Answer::OK);
    EXPECT_FALSE(m.DblClick(2));
    EXPECT_EQ(app.files.TestPath, Lib("Smith/M-774"));
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, OpeningFindsAMixedCaseFileFromItsLowerCasePath) {
    // The file on disk is Smith/H-1021; an older configuration kept it in lower case.
    Entry(1, LCase(Lib("Smith/H-1021")));
    Entry(0, Lib("Smith/M-774"));
    app.files.TestPath = Lib("Smith/M-774");
    app.TestLoaded = 1;
    HistoryModel& m = Model();
    // Activating the model has already put the path right. If it had not, the opening below would
    // be tried with a name that does not exist on a disk that distinguishes letter case.
    ASSERT_EQ(app.history.HistFile[1], Lib("Smith/H-1021"));
    prompt.ExpectMessage(CR("Open this file ?\n\n     " + DisplayPath(Lib("Smith/H-1021"))), "Open Test ?",
                         Buttons::YesNo, Answer::Yes);
    // Column 4 alone is not one that opens tests; from_fixed makes the click count as one on the
    // fixed first column. TestChanged is not set, so no save question comes between the question
    // and the opening.
    EXPECT_TRUE(m.Click(2, 4, /*from_fixed=*/true));
    EXPECT_EQ(finished, 1);
    // SamePathText ignores letter case, so it cannot tell whether the path names a real file. The
    // exists check on the next line does that.
    EXPECT_TRUE(SamePathText(app.files.TestPath, Lib("smith/h-1021")));
    EXPECT_TRUE(fs::exists(ToFsPath(app.files.TestPath)));
    EXPECT_EQ(app.TestLoaded, 1);
    // Opening moves the test to the top and pushes the former current test down to entry 1; the
    // opened test leaves its old place.
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], Lib("Smith/H-1021")));  // the opened test is entry 0
    EXPECT_TRUE(SamePathText(app.history.HistFile[1], Lib("Smith/M-774")));
    // The flag holds only while the opening runs. It has to be 0 again afterwards, and the tests
    // below check the same for openings that are cancelled or fail.
    EXPECT_EQ(app.fileio.OpenedFromHistory, 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, OpeningTheCurrentTestOpensNothing) {
    Entry(0, Lib("Smith/H-1021"));
    app.files.TestPath = Lib("Smith/H-1021");
    HistoryModel& m = Model();
    prompt.ExpectMessageAnyTitle(CR("The file:\n\n     " + DisplayPath(Lib("Smith/H-1021")) +
                                    "\n\nIs already opened as your current Test File."),
                                 Buttons::OK, Answer::OK);
    // The entry is compared with TestPath before anything is opened, so the user gets a note
    // instead of the question whether to open the file.
    EXPECT_FALSE(m.Click(1, 0));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, CancelAtTheSaveQuestionChangesNothing) {
    Entry(1, Lib("Smith/H-1021"));
    app.files.TestPath = Lib("Smith/M-774");
    app.files.TestTitle = "M-774";
    app.files.TestCategory = "Smith";
    app.TestLoaded = 1;
    // Unsaved changes are what bring up the save question after the user has agreed to open the
    // other file. The title set above appears in its text.
    app.test.TestChanged = 1;
    HistoryModel& m = Model();
    const std::string save_q = CR(
        "Save your changes to M-774 ?\n\nChanges you have made to M-774 since you Opened it will be lost unless you "
        "save them now by clicking on Yes.");
    prompt.ExpectMessageAnyTitle(CR("Open this file ?\n\n     " + DisplayPath(Lib("Smith/H-1021"))),
                                 Buttons::YesNo, Answer::Yes);
    // Cancel drops the whole opening: path, category and the changed mark stay, so the edits are
    // still there and still count as unsaved.
    prompt.ExpectMessage(save_q, "Save Current Test before Opening New Test", Buttons::YesNoCancel, Answer::Cancel);
    EXPECT_FALSE(m.Click(2, 0));
    EXPECT_EQ(app.files.TestPath, Lib("Smith/M-774"));
    EXPECT_EQ(app.files.TestCategory, "Smith");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(app.fileio.OpenedFromHistory, 0);
    // Yes with a Save As that is cancelled opens nothing either.
    prompt.ExpectMessageAnyTitle(CR("Open this file ?\n\n     " + DisplayPath(Lib("Smith/H-1021"))),
                                 Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(save_q, "Save Current Test before Opening New Test", Buttons::YesNoCancel, Answer::Yes);
    // Yes calls for Save As, which returns false here. That has to count as a cancel, since going
    // on would lose the changes the user wanted to keep.
    EXPECT_FALSE(m.Click(2, 0));
    EXPECT_EQ(save_as, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(app.files.TestPath, Lib("Smith/M-774"));
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(HistoryLogTest, AFailedOpenKeepsTheCurrentTestAndTheScreen) {
    Entry(1, Lib("Smith/Gone"));
    app.files.TestPath = Lib("Smith/M-774");
    HistoryModel& m = Model();
    prompt.ExpectMessageAnyTitle(CR("Open this file ?\n\n     " + DisplayPath(Lib("Smith/Gone"))), Buttons::YesNo,
                                 Answer::Yes);
    // The failure shows only after the user has agreed to open, so two messages come in turn: the
    // question and then the error.
    prompt.ExpectMessageAnyTitle(CannotOpenFileText(Lib("Smith/Gone")), Buttons::OK, Answer::OK);
    EXPECT_FALSE(m.Click(2, 0));
    EXPECT_EQ(finished, 0);
    // The path of the current test may change only once the new file has been opened, or the
    // program would name a test it does not hold.
    EXPECT_EQ(app.files.TestPath, Lib("Smith/M-774"));
    // The entry that failed is kept in its place, so it can be tried again.
    EXPECT_EQ(app.history.HistFile[1], Lib("Smith/Gone"));
    EXPECT_EQ(app.fileio.OpenedFromHistory, 0);
    EXPECT_TRUE(prompt.AllShown());
}

}  // namespace
}  // namespace corvanta
