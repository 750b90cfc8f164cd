// The Open dialog without a display: its lists, the preview, Open with the save question, Delete,
// the cylinder pick of a comparison and the way back to the default data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/library_test_support.h"
#include "library/history_log.h"
#include "import/old_foreign.h"
#include "library/open_dialog.h"
#include "model/config_files.h"
#include "model/names.h"
#include "model/test_summary.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;

// The categories the library holds at the start, in list order. Tests use the positions directly:
// List1Click(1) is Jones, List1Click(2) is Smith.
const std::vector<std::string> kCategories = {"EXAMPLES", "Jones", "Smith"};

// The dialog is built on first use, not in SetUp, so a test can still change app, hooks and
// callbacks beforehand. Resetting the pointer stands for closing it: the next use builds and loads
// a new one, while the counters and app carry on.
class OpenDialog : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        // Makes V8-0042 the fourth entry in Smith, at index 3. Its 16 ports set it apart from the
        // current test when a test checks which file was read.
        fs::copy_file(testing::Fixture("test_8cyl_30pt.vxq"), Home("KZRDAT/Smith/V8-0042"));
    }
    OpenDialogModel& Dialog() {
        // Only the first call wires the callbacks and runs Load. Tests that need ShowTip or
        // ShowFilter set them before they first call Dialog, View or Shown.
        if (!dialog) {
            callbacks.FileOpened = [this]() { ++opened; };
            // Receives the path of the test that was current before the open, so a test can check
            // that the comparison knows both sides.
            callbacks.RunComparison = [this](const std::string& previous) {
                ++comparisons;
                compared_after.push_back(previous);
            };
            dialog = std::make_unique<OpenDialogModel>(app, prompt, hooks, callbacks);
            dialog->Load();
        }
        return *dialog;
    }
    // FileKind has to be set before Activate, which takes the folder, the caption and the wording
    // from it. A second call without a reset is a further activation of the same dialog, which
    // behaves differently from an opening.
    OpenDialogModel& Shown(int kind = kFileTest) {
        app.fileio.FileKind = kind;
        Dialog().Activate();
        return *dialog;
    }
    const OpenDialogView& View() { return Dialog().View(); }
    // Finds a row by its full text as displayed, so with a head number option on, the number must
    // be part of the entry. Returns -1 when it is missing, the value the view uses for no
    // selection.
    int Index(const std::string& entry) {
        const auto& list = View().List2;
        auto it = std::find(list.begin(), list.end(), entry);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    // The current test read from the library, as the main window has it.
    void LoadCurrent(const std::string& work_file) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        // A fatal check leaves only this helper, not the test that called it. TestLoaded then
        // stays as it was, and later checks of the title or the save question show the trouble.
        ASSERT_EQ(app.fileio.OpenFailed, 0);
        app.TestLoaded = 1;
    }

    OpenDialogCallbacks callbacks;
    std::unique_ptr<OpenDialogModel> dialog;
    // Counts the refreshes of the main window. Opening for a graph or a comparison must leave it
    // at 0.
    int opened = 0;
    int comparisons = 0;
    std::vector<std::string> compared_after;  // the current test before each comparison's open
};

// ---------------------------------------------------------------- small routines

TEST(CategoryWords, PluralOfTheCategoryWord) {
    // A final y in either case becomes a small ies, so FAMILY gives FAMILies, and a vowel before
    // it makes no difference: Key gives Keies. Any other word just gets an s, even after another
    // s, and the empty word becomes s alone.
    const struct {
        const char* word;
        const char* plural;
    } table[] = {{"Customer", "Customers"}, {"Company", "Companies"}, {"FAMILY", "FAMILies"},
                 {"Engine Family", "Engine Families"}, {"Key", "Keies"}, {"Bus", "Buss"}, {"", "s"}};
    for (const auto& c : table) EXPECT_EQ(CategoryPlural(c.word), c.plural) << c.word;
}

// ---------------------------------------------------------------- lists

TEST_F(OpenDialog, OpensOnTheCurrentTestsCategoryWithItsTests) {
    // The category comes from the path of the current test, compared without letter case, and not
    // from an earlier SelCategory. No box may appear on this plain opening.
    Shown();
    EXPECT_EQ(View().Caption, "Open Test File");
    EXPECT_EQ(View().Frame3D1, "Customers");
    EXPECT_EQ(View().Label4,
              "Tip:  Click on a different Customer name to display all the tests saved under that Customer Name");
    EXPECT_EQ(View().Label7, "Right click in list above for more Customer Options");
    EXPECT_EQ(View().List1, kCategories);
    EXPECT_EQ(View().List1Index, 2);  // "smith" in the test's path finds "Smith"
    EXPECT_EQ(app.library.SelCategory, "Smith");
    EXPECT_EQ(Dialog().KindFolder(), "KZRDAT\\Smith");
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021", "M-774", "OLDTEST.DAT", "V8-0042"}));
    EXPECT_EQ(View().Panel3D3, "4 Tests in Library");
    EXPECT_FALSE(View().Panel3D3Red);
    EXPECT_EQ(View().Label5, "Files Not Filtered (all files listed)");
    // The current test is chosen and previewed; a click on its category lists it afresh with
    // nothing chosen.
    EXPECT_EQ(View().List2Index, 0);
    EXPECT_EQ(View().Panel3D2, "Chosen File: H-1021");
    // A click on the category that is already selected still lists it again and drops the chosen
    // file. Other tests use this to reach the state with nothing chosen.
    Dialog().List1Click(2);
    EXPECT_EQ(View().List2Index, -1);
    EXPECT_EQ(View().Panel3D2, "Chosen File:");
    EXPECT_EQ(View().Text1,
              "Tip: Single click on a Test name to 'choose it' for possible Opening or Deleting. A 'preview' of that "
              "Test will be given in this frame.  Double click on a Test name to immediately Open it without a "
              "preview.");
    EXPECT_TRUE(View().TestControls);
    EXPECT_TRUE(View().DeleteVisible);
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(OpenDialog, ACategoryWordEndingInYIsPluralisedOnTheFrame) {
    // The word is a preference, so the frame caption must be built from it when the dialog is
    // shown and cannot be a fixed text.
    app.prefs.CategoryWord = "Company";
    Shown();
    EXPECT_EQ(View().Frame3D1, "Companies");
}

TEST_F(OpenDialog, ACurrentCategoryThatIsGoneSelectsTheFirst) {
    // Points the current test at a category folder that does not exist. The dialog must fall back
    // to index 0 without a message, and SelCategory must follow, since the file list is read from
    // it.
    app.files.TestPath = JoinPath(JoinPath(JoinPath(app.prefs.DataPath, "KZRDAT"), "Vanished"), "T1");
    Shown();
    EXPECT_EQ(View().List1Index, 0);
    EXPECT_EQ(app.library.SelCategory, "EXAMPLES");
    EXPECT_EQ(View().List2, (std::vector<std::string>{"LS3-CNC", "Moto4V-Metric", "SBC-Ported", "SBC-Stock"}));
}

TEST_F(OpenDialog, DisplayOptionsShowHeadNumbersAndOlderFiles) {
    Shown();
    // The number in parentheses is read from each file. OLDTEST.DAT is in the older format, so it
    // gets the text not v3.0 in place of a number in both orders.
    Dialog().OptionClick(kListNameWithHead);
    EXPECT_EQ(View().List2,
              (std::vector<std::string>{"H-1021  (H-1021)", "M-774  (M-774)", "OLDTEST.DAT  (not v3.0)",
                                        "V8-0042  (V8-0042)"}));
    Dialog().OptionClick(kListHeadWithName);
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021  (H-1021)", "M-774  (M-774)",
                                                      "not v3.0  (OLDTEST.DAT)", "V8-0042  (V8-0042)"}));
    // The option is kept for the next opening while the program runs.
    Dialog().Unload();
    EXPECT_EQ(app.library.ListMode, kListHeadWithName);
    OpenDialogModel again(app, prompt, hooks);
    // Load alone must bring the option back, before any activation. Unload is what stored it in
    // app.library.
    again.Load();
    EXPECT_EQ(again.View().ListMode, kListHeadWithName);
    EXPECT_TRUE(prompt.Shown().empty());
}

// The row text cannot be taken apart to get the file name: cutting it at the first parenthesis
// would turn head (old) into head, which exists too. Picking and deleting must go by the file
// behind the row.
TEST_F(OpenDialog, EachRowPicksItsOwnFileWhateverTheNameHolds) {
    // A file name with parentheses of its own beside one that begins the same way.
    for (int mode : {kListNameWithHead, kListHeadWithName}) {
        SCOPED_TRACE(mode);
        // Both copies hold the head number H-1021, so only the file names tell their rows apart.
        // Overwriting is allowed because head is still there from the first round.
        fs::copy_file(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Smith/head (old)"), fs::copy_options::overwrite_existing);
        fs::copy_file(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Smith/head"), fs::copy_options::overwrite_existing);
        // The new files are picked up by a fresh dialog, and each round starts with no choice left
        // from the one before.
        dialog.reset();
        Shown();
        Dialog().OptionClick(mode);
        // The same file as shown in the two orders. With the head number first, the name and its
        // own parentheses sit inside the outer ones.
        const std::string row = mode == kListNameWithHead ? "head (old)  (H-1021)" : "H-1021  (head (old))";
        ASSERT_GE(Index(row), 0);
        Dialog().List2Click(Index(row));
        EXPECT_EQ(View().Panel3D2, "Chosen File: head (old)");
        prompt.ExpectMessage(CR("Permanently delete Test \n\n    head (old)\n\nFrom Customer\n\n    Smith !\n\nIf you are "
                                "not sure, choose No."),
                             "Delete a Test File", Buttons::YesNo, Answer::Yes);
        // Deleting is the strict check on the mapping: head (old) must be gone and its neighbour
        // head still there.
        Dialog().DeleteFile();
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/head (old)")));
        EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith/head")));
    }
}

TEST_F(OpenDialog, ListingNeverMarksTheTestChanged) {
    // Listing head numbers and previewing both read other test files. The flag must come through
    // with either value, or the user would be asked to save nothing, or not be asked about real
    // changes.
    for (int changed : {0, 1}) {
        app.test.TestChanged = changed;
        Shown();
        Dialog().OptionClick(kListHeadWithName);
        Dialog().List2Click(0);
        EXPECT_EQ(app.test.TestChanged, changed);
    }
}

TEST_F(OpenDialog, TheFilterListsOnlyTestsThatPassIt) {
    // One condition is set up in slot 0: a text comparison on index 24 of the head section. The
    // small m still finds M-774, so letter case does not count.
    app.library.FilterOn = 1;
    app.filter.FilterType[0] = 1;  // text: head number starts with "M"
    app.filter.FilterSection[0] = kSecHead;
    app.filter.FilterIndex[0] = 24;
    app.filter.FilterOp[0] = 0;
    app.filter.FilterText[0] = "m";
    Shown();
    EXPECT_EQ(View().List2, (std::vector<std::string>{"M-774"}));
    EXPECT_EQ(View().Panel3D3, "1 Tests of 4 Fit Filter Specs");
    EXPECT_TRUE(View().Panel3D3Red);
    EXPECT_EQ(View().Label5, "Files Filtered (all files not listed)  Click on Filter to list all files.");
    EXPECT_TRUE(View().Label5Red);
    // Older files are never listed under a filter, whatever it asks.
    app.filter.FilterOp[0] = 3;  // "Is Not Blank"
    // The option click makes the list again, which is how the changed condition takes effect
    // without closing the dialog.
    Dialog().OptionClick(kListNameWithHead);
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021  (H-1021)", "M-774  (M-774)", "V8-0042  (V8-0042)"}));
    // The total of 4 still counts OLDTEST.DAT, although it is not listed under a filter.
    EXPECT_EQ(View().Panel3D3, "3 Tests of 4 Fit Filter Specs");
}

TEST_F(OpenDialog, ACategoryFolderThatDisappearedIsReported) {
    // The list is shown while Jones is still there; the folder then goes away behind the dialog,
    // so the click works on an entry that is out of date.
    Shown();
    fs::remove_all(Home("KZRDAT/Jones"));
    prompt.ExpectMessage(CR("This Customer Name (folder or directory name) is not valid:\n\n      KZRDAT/Jones\n\n"
                            "Choose another."),
                         "", Buttons::OK, Answer::OK);
    // After the message the category selection, SelCategory and the file list are all emptied
    // together. The refused Open that follows shows that no earlier choice is left to be opened.
    Dialog().List1Click(1);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(View().List1Index, -1);
    EXPECT_EQ(app.library.SelCategory, "");
    // Nothing is listed in its place: the data folder holds the program's own files, not tests.
    EXPECT_TRUE(View().List2.empty());
    prompt.ExpectMessage("You must choose (click on) a Test before you can open it.", "", Buttons::OK, Answer::OK);
    Dialog().Open();
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(OpenDialog, ALibraryWithoutCategoriesIsReportedOnce) {
    // All categories go before the dialog is built, so both lists must stay empty. One message is
    // queued, and a second attempt at listing must not bring up another.
    for (const char* c : {"EXAMPLES", "Jones", "Smith"}) fs::remove_all(Home("KZRDAT") / c);
    prompt.ExpectMessage("Error: There are no Customers (folders) in " + Home("KZRDAT").string() + ".", "",
                         Buttons::OK, Answer::OK);
    Shown();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(View().List1.empty());
    EXPECT_TRUE(View().List2.empty());
}

TEST_F(OpenDialog, HeadsAndEnginesListTheirFolder) {
    // Heads lie in one folder without categories, so the controls for tests and the filter label
    // are hidden, and the count uses the word for heads.
    Shown(kFileHead);
    EXPECT_EQ(View().Caption, "Open Head File");
    EXPECT_FALSE(View().TestControls);
    EXPECT_FALSE(View().Label5Visible);
    EXPECT_EQ(View().List2, (std::vector<std::string>{"gm-462"}));
    EXPECT_EQ(View().Panel3D3, "1 Heads in Library");

    // The flag turns the engine list to the delivered examples and changes the caption and the
    // prompt words to Ex Engine.
    app.fileio.OpenExampleFile = 1;
    Shown(kFileEngine);
    EXPECT_EQ(View().Caption, "Open Ex Engine File");
    EXPECT_EQ(View().List2, (std::vector<std::string>{"LS3-376", "SBC-350"}));
    EXPECT_FALSE(View().DeleteVisible);  // never delete a delivered example
    // The prompt is the common beginning of the refusals. It ends with a blank so that the words
    // for opening or deleting can follow.
    EXPECT_EQ(Dialog().ChoosePrompt(), "You must choose (click on) a Ex Engine before you can ");
}

TEST_F(OpenDialog, AMissingHeadFolderIsMadeOnceAndAFailureIsReportedOnce) {
    // A missing folder is not an error: it is made without a message and listed as empty.
    fs::remove_all(Home("Head"));
    Shown(kFileHead);
    EXPECT_TRUE(fs::is_directory(Home("Head")));
    EXPECT_EQ(View().Panel3D3, "0 Heads in Library");
    EXPECT_TRUE(prompt.Shown().empty());

    // A file where the folder belongs: one message, an empty list, and no endless retry.
    fs::remove_all(Home("Head"));
    testing::WriteBytes(Home("Head"), "a file");
    testing::RecordingPrompt recording;
    // A second model with its own recording prompt, because the end of the message is left open
    // and only its beginning and the number of boxes are checked.
    OpenDialogModel d(app, recording, hooks);
    d.Load();
    d.Activate();
    ASSERT_EQ(recording.boxes.size(), 1u);
    EXPECT_EQ(recording.boxes[0].text.rfind(CR("The Head folder (directory) could not be made:\n\n      ") +
                                                Home("Head").string() + "\r\r",
                                            0),
              0u)
        << recording.boxes[0].text;
    EXPECT_TRUE(d.View().List2.empty());
}

TEST_F(OpenDialog, TheDefaultDataFolderIsOfferedWhenTheAlternateOneFails) {
    // A value of 1 here means that the alternate folder is in use. It names a folder that does not
    // exist, so reading the categories fails, and the user is offered the default location.
    app.prefs.PrefValues[14] = 1;
    app.prefs.AltDataPath = Home("nowhere").string();
    app.prefs.DataPath = app.prefs.AltDataPath;
    prompt.ExpectMessageAnyTitle("Error: No such file or directory.", Buttons::OK, Answer::OK);
    prompt.ExpectMessage(CR("Errors are being encountered, possibly because you have selected to NOT use the Default "
                            "File Location.\n\nDo you want to return to using the Default File Location?"),
                         "Errors Encountered", Buttons::YesNo, Answer::Yes);
    Shown();
    EXPECT_TRUE(prompt.AllShown());
    // Answering Yes must take effect at once: the path is back at the home folder, the preference
    // is 0, and the list is filled from there in the same activation.
    EXPECT_EQ(app.prefs.DataPath, home.path().string());
    EXPECT_EQ(app.prefs.PrefValues[14], 0);
    EXPECT_EQ(View().List1, kCategories);
    // The preferences file now says so, and still names the alternate folder.
    Preferences read;
    // Reads the file again from disk, since a change in memory alone would bring the failing
    // folder back at the next start of the program.
    ASSERT_TRUE(ReadPrefs(app.paths.home, read));
    EXPECT_EQ(read.PrefValues[14], 0);
    EXPECT_EQ(read.AltDataPath, Home("nowhere").string());
}

// ---------------------------------------------------------------- preview

TEST_F(OpenDialog, AClickPreviewsTheFile) {
    Shown();
    // One click chooses the file and shows figures from it without opening it. WorkFile receives
    // the category and the name joined by a backslash, the form that Open uses afterwards.
    Dialog().List2Click(Index("H-1021"));
    EXPECT_EQ(View().Panel3D2, "Chosen File: H-1021");
    EXPECT_EQ(app.fileio.WorkFile, "Smith\\H-1021");
    EXPECT_EQ(View().Label6, CR("Preview  (max CFMs corrected to 28\")\nHead #: H-1021"));
    EXPECT_EQ(View().Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 2.020\nCFM:204.4 @ .5\n10:22 am"));
    EXPECT_EQ(View().Text1, "Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n");
}

TEST_F(OpenDialog, AFileThatCannotBeReadEmptiesThePreview) {
    Shown();
    // A good preview first, so that there is something to empty. Without it the checks below would
    // pass even if the failure cleared nothing.
    Dialog().List2Click(Index("H-1021"));
    prompt.ExpectMessage(CR("This file:\n\n     " + Home("KZRDAT/Smith/OLDTEST.DAT").string() +
                            "\n\nIs not a Corvanta file, and can NOT be used by the program"),
                         "", Buttons::OK, Answer::OK);
    Dialog().List2Click(Index("OLDTEST.DAT"));
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(View().Panel3D2, "Chosen File: ");
    // WorkFile must be emptied along with the labels, or Open would read H-1021 while the screen
    // shows no chosen file.
    EXPECT_EQ(app.fileio.WorkFile, "");
    EXPECT_EQ(View().Label1, "");
    EXPECT_EQ(View().Label6, "");
    EXPECT_EQ(View().Text1, "");
}

// ---------------------------------------------------------------- open

TEST_F(OpenDialog, TheFileOpenNowIsChosenWhenTheDialogOpens) {
    // The current test: chosen and previewed, so Open at once opens it again, nothing else.
    LoadCurrent("Smith\\V8-0042");
    Shown();
    EXPECT_EQ(View().List2Index, Index("V8-0042"));
    EXPECT_EQ(View().Panel3D2, "Chosen File: V8-0042");
    EXPECT_FALSE(View().Label6.empty()) << "previewed";
    // No click on a row comes before this. The choice made on opening must be complete, WorkFile
    // included, for Open to work at once.
    Dialog().Open();
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(app.files.TestTitle, "V8-0042");

    // Only the opening chooses it: an activation while an open is on its way (the import's options
    // menu answered over the dialog) lists afresh and previews nothing, so the answer the open reads
    // afterwards is left as the menu wrote it.
    dialog.reset();
    Shown();
    EXPECT_EQ(View().List2Index, Index("V8-0042"));
    // A marker: a preview would write its own figures over it. Finding 2 after the second
    // activation shows that no file was previewed.
    app.test.PreviewSpecs[0] = "2";
    Dialog().Activate();
    EXPECT_EQ(View().List2Index, -1);
    EXPECT_EQ(app.test.PreviewSpecs[0], "2");

    // Each opening chooses it again, in any letter case of its name.
    struct Case {
        const char* what;
        int kind;
        std::string path;
        // The expected row. V8-0042 is the fourth test, hence 3, although the path in the first
        // case is in small letters; heads and engines have their match in row 0.
        int chosen;  // -1: nothing
    } cases[] = {
        {"the current test", kFileTest, Home("KZRDAT/Smith/v8-0042").string(), 3},
        {"a test not in the library any more", kFileTest, Home("KZRDAT/Smith/GONE").string(), -1},
        {"an untitled test", kFileTest, "", -1},
        {"the current head", kFileHead, Home("Head/GM-462").string(), 0},
        {"a head kept elsewhere", kFileHead, Home("Other/gm-462").string(), -1},
        {"the current engine", kFileEngine, Home("ENGINE/sb400").string(), 0},
    };
    for (const Case& c : cases) {
        // Only the first activation of a dialog chooses the current file, so each case needs a new
        // one.
        dialog.reset();
        app.fileio.OpenExampleFile = 0;
        std::string folder;
        if (c.kind == kFileTest) {
            app.files.TestPath = c.path;
            // Title and category are derived from the path, so the three fields agree as they do
            // after a real open. For the untitled test the path is empty.
            SplitPath(folder, c.path, app.files.TestTitle, app.files.TestCategory);
        } else if (c.kind == kFileHead) {
            app.files.HeadPath = c.path;
        } else {
            app.files.EnginePath = c.path;
        }
        Shown(c.kind);
        // A matching name is not enough: gm-462 in another folder must not select the gm-462 of
        // the library.
        EXPECT_EQ(View().List2Index, c.chosen) << c.what;
        if (c.chosen < 0) {
            EXPECT_EQ(View().Panel3D2, "Chosen File:") << c.what;
            // With nothing chosen, WorkFile must be empty as well, so no file of the case before
            // can be opened.
            EXPECT_TRUE(app.fileio.WorkFile.empty()) << c.what;
        }
    }
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(OpenDialog, OpenReadsThePickedTestAndPutsItAtTheTopOfTheHistory) {
    Shown();
    Dialog().List2Click(Index("V8-0042"));
    app.fileio.UseWinDialog = 1;  // a leftover request does not turn Open into Advanced
    Dialog().Open();
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
    EXPECT_EQ(app.files.TestCategory, "Smith");
    EXPECT_TRUE(SamePathText(app.files.TestPath, Home("KZRDAT/Smith/V8-0042").string()));
    // Eight cylinders with an intake and an exhaust port each make 16. The number shows that the
    // file itself was read, not just its name taken over.
    EXPECT_EQ(app.test.PortCnt, 16);
    EXPECT_EQ(app.TestLoaded, 1);
    // An ordinary open puts the test at entry 0. Opening for a graph puts it at entry 1, below the
    // current test.
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], app.files.TestPath));
}

TEST_F(OpenDialog, DoubleClickOpensWithoutAPreview) {
    Shown();
    // Chooses and opens in one step, so the dialog must ask to be closed without a call of Open.
    Dialog().List2DblClick(Index("H-1021"));
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "H-1021");
}

TEST_F(OpenDialog, OpenRefusesWithoutAFileOrACategory) {
    Shown();
    // This click is needed because the opening has already chosen the current test. The first
    // refusal is for a missing file, the second for a missing category, and both use the same
    // text.
    Dialog().List1Click(2);  // the category listed afresh: nothing chosen
    prompt.ExpectMessage("You must choose (click on) a Test before you can open it.", "", Buttons::OK, Answer::OK);
    Dialog().Open();
    Dialog().List1Click(-1);  // a right click below the last category
    prompt.ExpectMessage("You must choose (click on) a Test before you can open it.", "", Buttons::OK, Answer::OK);
    Dialog().Open();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(Dialog().CloseRequested());
}

TEST_F(OpenDialog, WithChangesTheUserIsAskedFirstButOnlyWithAFilePicked) {
    // Loading sets TestLoaded, without which the save question is not asked even when TestChanged
    // is 1.
    LoadCurrent("Smith\\H-1021");
    app.test.TestChanged = 1;
    Shown();
    Dialog().List1Click(2);  // the category listed afresh: nothing chosen
    // Nothing picked: no question at all, so "No" can never open whatever WorkFile held.
    app.fileio.WorkFile = "Smith\\V8-0042";
    // WorkFile names a real test at this point although no row is selected. The refusal must go by
    // the selection, and the current test must stay.
    prompt.ExpectMessage("You must choose (click on) a Test before you can open it.", "", Buttons::OK, Answer::OK);
    Dialog().Open();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.files.TestTitle, "H-1021");

    Dialog().List2Click(Index("V8-0042"));
    const std::string question =
        CR("Save your changes to H-1021 ?\n\nChanges you have made to H-1021 since you Opened it will be lost unless "
           "you save them now by clicking on Yes.");
    // Cancel ends the attempt: the current test and its changes stay, and the dialog remains open
    // for the next try with the same file still chosen.
    prompt.ExpectMessage(question, "Update Current File before Opening New Test", Buttons::YesNoCancel, Answer::Cancel);
    Dialog().Open();
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_FALSE(Dialog().CloseRequested());

    // Kept for the comparison after No, which opens the new test and drops the change flag but
    // must leave the top of the history alone.
    const std::string history_top = app.history.HistFile[0];
    prompt.ExpectMessage(question, "Update Current File before Opening New Test", Buttons::YesNoCancel, Answer::No);
    Dialog().Open();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(app.history.HistFile[0], history_top);  // no history entry after "No"
}

TEST_F(OpenDialog, NoQuestionWhileOpeningForAGraphOrWithoutALoadedTest) {
    app.test.TestChanged = 1;
    // With no test loaded there is nothing to save, so the change flag alone must not bring up the
    // question.
    app.TestLoaded = 0;
    Shown();
    Dialog().List2Click(Index("H-1021"));
    Dialog().Open();
    EXPECT_TRUE(Dialog().CloseRequested());

    dialog.reset();
    app.TestLoaded = 1;
    app.test.TestChanged = 1;
    // For a graph the current test stays in memory, so its unsaved changes are not at risk and no
    // question is needed.
    app.fileio.OpenForGraph = 1;
    Shown();
    Dialog().List2Click(Index("V8-0042"));
    Dialog().Open();
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_TRUE(prompt.Shown().empty());
    // Below the current test.
    EXPECT_TRUE(SamePathText(app.history.HistFile[1], Home("KZRDAT/Smith/V8-0042").string()));
    EXPECT_EQ(app.history.HistGraph[1], 1);
}

TEST_F(OpenDialog, ATestOpenedForAGraphLeavesTheCurrentTestAndTheMainWindow) {
    LoadCurrent("Smith\\H-1021");
    // Puts the current test at entry 0, so that the added one has its place at entry 1.
    AddTestToHistory(app, 1);
    app.test.TestChanged = 1;
    // This value exists only in memory. Reading the current test again from its file after the
    // open would lose it, so the comparison of SpecValue below shows that the work itself was put
    // back.
    app.test.Spec(kSecHead, 24) = "typed, not saved";
    const TestTables before = app.test;
    const std::string path = app.files.TestPath;
    std::vector<std::string> comments_shown;
    // Collects the texts sent to the comment box. Reading the added test may send its own
    // comments, so only the last text counts, and it must belong to the current test.
    hooks.ShowTestComments = [&](const std::string& text) { comments_shown.push_back(text); };
    app.fileio.OpenForGraph = 1;
    Shown();
    Dialog().List2Click(Index("V8-0042"));
    Dialog().Open();
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(opened, 0) << "the main window is not refreshed with the added test";
    // Tells the graph that a test was added. Tests in which nothing is added check that it stays
    // 0.
    EXPECT_EQ(app.fileio.GraphTestAdded, 1);
    // The current test, its file and its change flag as they were.
    EXPECT_EQ(app.files.TestPath, path);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_EQ(app.test.SpecValue, before.SpecValue);
    EXPECT_EQ(app.test.PortCnt, before.PortCnt);
    EXPECT_EQ(app.test.TestChanged, 1);
    ASSERT_FALSE(comments_shown.empty());
    EXPECT_EQ(comments_shown.back(), before.TestComments);
    // The added test below it in the history, marked for the graph.
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], path));
    EXPECT_TRUE(SamePathText(app.history.HistFile[1], Home("KZRDAT/Smith/V8-0042").string()));
    EXPECT_EQ(app.history.HistGraph[1], 1);
    // The port count in the history is text, hence Val. 16 shows that the entry describes the
    // added test and not the current one.
    EXPECT_EQ(Val(app.history.HistPorts[1]), 16);
}

TEST_F(OpenDialog, AFlowProFilePickedForAGraphOrAComparisonIsNotImportedOnTheWay) {
    // The Flow Pro file lies in a customer folder beside saved tests, as the import reads it.
    fs::copy_file(testing::Fixture("import/FOURPORT.FP3"), Home("KZRDAT/Smith/FOURPORT.FP3"));
    ImportHooks import;
    import.file = hooks;
    int menus = 0;
    import.RunOptionsMenu = [&](AppState& a, int, int, const std::string&) {
        ++menus;
        a.test.PreviewSpecs[0] = "-1";  // cancelled: the import asked, that is all this test needs
    };
    // The function holds references to variables of this test body, so it may be called only while
    // the test runs.
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) { return ReadOldOrForeignFile(app, prompt, r, import); };
    LoadCurrent("Smith\\H-1021");
    AddTestToHistory(app, 1);
    const TestTables before = app.test;
    const HistoryLog history = app.history;
    const CurrentFiles files = app.files;
    // Exactly one of the two flags is set in each round. The refusal differs only in its middle
    // words, and the comparison round also shows its usual opening message first.
    for (const bool compare : {false, true}) {
        app.fileio.OpenForGraph = compare ? 0 : 1;
        app.output.CompareCnt = compare ? 1 : 0;
        if (compare) prompt.ExpectMessage("Pick a test for comparing with: H-1021", "", Buttons::OK, Answer::OK);
        prompt.ExpectMessage(std::string("FOURPORT.FP3 is a Flow Pro file, not a test saved by Corvanta: it can not be ") +
                                 (compare ? "compared with the current test" : "added to the graph") +
                                 " as it is.\r\rImport it first with File > Import Flow Pro File (it is saved as a "
                                 "Corvanta test), then pick the test it was saved as.",
                             kAppTitle, Buttons::OK, Answer::OK);
        dialog.reset();
        Shown();
        Dialog().List2Click(Index("FOURPORT.FP3"));
        Dialog().Open();
        EXPECT_TRUE(prompt.AllShown()) << compare;
        // The refusal is not a finished open, so the user can pick another file straight away.
        EXPECT_FALSE(Dialog().CloseRequested()) << "the dialog stays for another pick";
        EXPECT_EQ(0, menus);
        EXPECT_EQ(0, app.fileio.GraphTestAdded);
        EXPECT_EQ(0, comparisons);
        // A file with this ending would be a trace of an import. The checks after it compare
        // specs, readings, path and history with the copies made before the loop.
        EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/FOURPORT.FloPro1")));
        EXPECT_EQ(before.SpecValue, app.test.SpecValue);
        EXPECT_EQ(before.TestData, app.test.TestData);
        EXPECT_EQ(files.TestPath, app.files.TestPath);
        EXPECT_EQ(history.HistFile, app.history.HistFile);
        EXPECT_EQ(history.HistGraph, app.history.HistGraph);
    }
    // From the File menu's road (neither graph nor comparison) the same file is imported.
    app.fileio.OpenForGraph = 0;
    // With both flags at 0 the same pick goes through the import, and its menu appears once. So
    // the refusal above depends on the purpose of the open and not on the file.
    app.output.CompareCnt = 0;
    dialog.reset();
    Shown();
    Dialog().List2Click(Index("FOURPORT.FP3"));
    Dialog().Open();
    EXPECT_EQ(1, menus);
}

TEST_F(OpenDialog, TheCurrentTestPickedForAGraphIsNotAddedAgain) {
    // H-1021 is the current test with V8-0042 added to the graph before it; Add Test of H-1021
    // itself says so and leaves the history, its marks and the current test as they were.
    LoadCurrent("Smith\\H-1021");
    AddTestToHistory(app, 1);
    app.fileio.OpenForGraph = 1;
    Shown();
    Dialog().List2Click(Index("V8-0042"));
    Dialog().Open();
    ASSERT_EQ(app.fileio.GraphTestAdded, 1);
    // Cleared by hand, so that a 0 after the second pick proves that nothing was added then.
    app.fileio.GraphTestAdded = 0;
    const HistoryLog history = app.history;
    const TestTables before = app.test;
    prompt.ExpectMessage("H-1021 is the Current Test (shown in square brackets [ ] at the top of the Graph Screen): "
                         "it is on the graph already.",
                         "", Buttons::OK, Answer::OK);
    // The new dialog has H-1021 chosen from the start as the current test, which is how a user
    // could come to add it by accident.
    dialog.reset();
    Shown();
    Dialog().List2Click(Index("H-1021"));
    Dialog().Open();
    EXPECT_TRUE(prompt.AllShown());
    // Here the dialog closes after its message, while a Flow Pro file picked for a graph keeps it
    // open.
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(app.fileio.GraphTestAdded, 0);
    EXPECT_EQ(app.history.HistFile, history.HistFile);
    EXPECT_EQ(app.history.HistGraph, history.HistGraph);
    EXPECT_TRUE(SamePathText(app.history.HistFile[1], Home("KZRDAT/Smith/V8-0042").string()));
    EXPECT_EQ(app.test.SpecValue, before.SpecValue);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
}

TEST_F(OpenDialog, AdvancedOpensThroughTheSystemDialog) {
    // Counts the calls of the system dialog and decides the answer: the first is cancelled, the
    // second returns a test from another category.
    int shown = 0;
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        ++shown;
        EXPECT_FALSE(r.save);
        EXPECT_EQ(r.title, "Open a File");
        EXPECT_EQ(r.filter, "All Files (*.*)|*.*");
        if (shown == 1) return std::nullopt;  // Cancel
        return Home("KZRDAT/EXAMPLES/SBC-Stock").string();
    };
    Shown();
    Dialog().Advanced();
    // Cancelling in the system dialog returns to this one, with the current test as before.
    EXPECT_FALSE(Dialog().CloseRequested());
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    Dialog().Advanced();
    EXPECT_TRUE(Dialog().CloseRequested());
    EXPECT_EQ(app.files.TestTitle, "SBC-Stock");
    // The category follows from the path that was picked, not from Smith, which is selected in the
    // list.
    EXPECT_EQ(app.files.TestCategory, "EXAMPLES");
    // The request for the system dialog must be used up, or it would remain set for a later open.
    EXPECT_EQ(app.fileio.UseWinDialog, 0);
}

TEST_F(OpenDialog, NamesWithControlCharactersAreNeitherListedNorOpened) {
    // Copied into the library from elsewhere: a line break or a lone CR in a test's name or in a
    // category's name would reach the history, the registers and the test's own path line.
    fs::copy_file(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Smith/new\nline"));
    fs::copy_file(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Smith/lone\rcr"));
    fs::create_directories(Home("KZRDAT/Shop\nA"));
    fs::copy_file(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Shop\nA/T1"));
    // Neither the two files nor the category may appear, and the count must leave them out too, so
    // it stays at 4.
    Shown();
    EXPECT_EQ(View().List1, kCategories);
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021", "M-774", "OLDTEST.DAT", "V8-0042"}));
    EXPECT_EQ(View().Panel3D3, "4 Tests in Library");

    // Picked through the system dialog it is refused with a message that names it (the line break
    // shown as "?"), and the current test stays.
    const std::string path = Home("KZRDAT/Smith/new\nline").string();
    testing::RecordingPrompt recording;
    // Returns the bad path once and then Cancel, so that a routine which shows the dialog again
    // after the refusal still comes to an end.
    hooks.SystemFileDialog = [&, calls = 0](const SystemDialogRequest&) mutable -> std::optional<std::string> {
        if (++calls == 1) return path;
        return std::nullopt;
    };
    OpenDialogModel advanced(app, recording, hooks);
    advanced.Load();
    advanced.Activate();
    const std::string before = app.files.TestPath;
    advanced.Advanced();
    EXPECT_EQ(app.files.TestPath, before);
    ASSERT_FALSE(recording.boxes.empty());
    EXPECT_EQ(recording.boxes.back().text,
              "This file:\r\r     " + DisplayPath(path) +
                  "\r\rHas a line break or another control character in its name, and can NOT be used by the "
                  "program.  Give it a name without such characters to open it.");
    // The shown form of the path must not contain the line break itself, as that would split the
    // message.
    EXPECT_EQ(DisplayPath(path).find('\n'), std::string::npos);
}

TEST_F(OpenDialog, AFailedOpenKeepsTheDialog) {
    Shown();
    Dialog().List2Click(Index("H-1021"));
    // With H-1021 gone, the second dialog lists M-774 as its first row, which is the row 0 opened
    // below.
    fs::remove(Home("KZRDAT/Smith/H-1021"));
    testing::RecordingPrompt recording;
    OpenDialogModel d(app, recording, hooks);
    d.Load();
    d.Activate();
    // The content is exchanged after the list was made, so the dialog meets the wrong kind of file
    // only when it reads it.
    fs::copy_file(testing::Fixture("head_gm462.vxq"), Home("KZRDAT/Smith/M-774"), fs::copy_options::overwrite_existing);
    d.List2DblClick(0);  // a head file where a test was expected
    EXPECT_FALSE(d.CloseRequested());
    ASSERT_FALSE(recording.boxes.empty());
    // Only a part of the text is looked for, because the message also holds the path. What matters
    // is that the failure is told and the dialog stays.
    EXPECT_NE(recording.boxes.back().text.find("Is not a Corvanta file"), std::string::npos);
}

// ---------------------------------------------------------------- delete a file

TEST_F(OpenDialog, DeleteAsksThenRemovesTheFileAndPreviewsTheOneBefore) {
    Shown();
    Dialog().List1Click(2);  // the category listed afresh: nothing chosen
    // Nothing chosen: the refusal has the same beginning as that of Open and ends with the word
    // delete. No question about deleting may appear.
    prompt.ExpectMessage("You must choose (click on) a Test before you can delete it.", "", Buttons::OK, Answer::OK);
    Dialog().DeleteFile();

    Dialog().List2Click(Index("M-774"));
    const std::string question =
        CR("Permanently delete Test \n\n    M-774\n\nFrom Customer\n\n    Smith !\n\nIf you are not sure, choose No.");
    prompt.ExpectMessage(question, "Delete a Test File", Buttons::YesNo, Answer::No);
    Dialog().DeleteFile();
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith/M-774")));

    prompt.ExpectMessage(question, "Delete a Test File", Buttons::YesNo, Answer::Yes);
    // M-774 was row 1. After it is gone the list is made again, and row 0, the one before, is
    // chosen and previewed, so the preview does not go on showing a file that no longer exists.
    Dialog().DeleteFile();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/M-774")));
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021", "OLDTEST.DAT", "V8-0042"}));
    EXPECT_EQ(View().List2Index, 0);
    EXPECT_EQ(View().Panel3D2, "Chosen File: H-1021");
    EXPECT_EQ(View().Panel3D3, "3 Tests in Library");
}

TEST_F(OpenDialog, DeletingTheFirstFileLeavesNothingSelected) {
    Shown();
    Dialog().List2Click(0);
    prompt.ExpectMessageAnyTitle(
        CR("Permanently delete Test \n\n    H-1021\n\nFrom Customer\n\n    Smith !\n\nIf you are not sure, choose No."),
        Buttons::YesNo, Answer::Yes);
    // There is no row before the first, so the selection becomes -1 and the preview is emptied,
    // instead of moving on to the next file.
    Dialog().DeleteFile();
    EXPECT_EQ(View().List2Index, -1);
    EXPECT_EQ(View().Label1, "");
    EXPECT_EQ(View().Panel3D2, "Chosen File:");
}

TEST_F(OpenDialog, AFileThatCannotBeDeletedIsReported) {
    Shown();
    Dialog().List2Click(Index("M-774"));
    fs::remove(Home("KZRDAT/Smith/M-774"));  // gone behind the dialog's back
    prompt.ExpectMessageAnyTitle(
        CR("Permanently delete Test \n\n    M-774\n\nFrom Customer\n\n    Smith !\n\nIf you are not sure, choose No."),
        Buttons::YesNo, Answer::Yes);
    prompt.ExpectMessage(CR("This Test file could not be deleted:\n\n    " +
                            JoinPath(JoinPath(Home("KZRDAT").string(), "Smith"), "M-774") +
                            "\n\nNo such file or directory."),
                         "", Buttons::OK, Answer::OK);
    // The failure is reported with the reason from the system, and the list is still made again,
    // so that the missing file disappears from it.
    Dialog().DeleteFile();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021", "OLDTEST.DAT", "V8-0042"}));  // made again
}

TEST_F(OpenDialog, HeadsAreDeletedFromTheirFolder) {
    Shown(kFileHead);
    Dialog().List2Click(0);
    // A head has no category, so the question leaves out the Customer part. The title is the same
    // as for a test.
    prompt.ExpectMessage(CR("Permanently delete Head \n\n    gm-462\n\nIf you are not sure, choose No."),
                         "Delete a Test File", Buttons::YesNo, Answer::Yes);
    Dialog().DeleteFile();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("Head/gm-462")));
}

// ---------------------------------------------------------------- comparison

TEST_F(OpenDialog, AComparisonHandsTheOpenedTestToTheComparisonStep) {
    LoadCurrent("Smith\\V8-0042");
    const std::string current = app.files.TestPath;
    // A count above 0 turns this opening into the pick for a comparison, and the message that
    // names the current test appears when the dialog is shown.
    app.output.CompareCnt = 1;
    app.rpt.RptCylSel = 3;  // the report shows the second cylinder: the step asks for the cylinder
    app.TestChangedSaved = 1;
    app.test.TestChanged = 1;
    prompt.ExpectMessage("Pick a test for comparing with: V8-0042", "", Buttons::OK, Answer::OK);
    Shown();
    Dialog().List2Click(Index("H-1021"));
    // The change flag is 1, yet no question is queued: a comparison comes back to the current
    // test, so nothing is lost.
    Dialog().Open();  // no save question in a comparison
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(Dialog().CloseRequested());
    ASSERT_EQ(comparisons, 1);
    // The callback must get the old path. By the time it runs, the other test has been read.
    EXPECT_EQ(compared_after[0], current);
    EXPECT_EQ(opened, 0) << "the main window is not refreshed with the test to compare with";
    EXPECT_EQ(app.test.TestChanged, 1);  // put back from TestChangedSaved
}

TEST_F(OpenDialog, AComparisonDialogClosedWithoutAnOpenGivesTheComparisonUp) {
    app.output.CompareCnt = 1;
    prompt.ExpectMessage("Pick a test for comparing with: H-1021", "", Buttons::OK, Answer::OK);
    Shown();
    // Closing without an open must set CompareCnt back to 0. If it stayed at 1, the next ordinary
    // open would run a comparison.
    Dialog().Unload();
    EXPECT_EQ(app.output.CompareCnt, 0);
    // A later open is an ordinary open.
    dialog.reset();
    // No message to pick a test is queued this time, which also shows that the comparison is over.
    Shown();
    Dialog().List2Click(Index("V8-0042"));
    Dialog().Open();
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(opened, 1);
}

// ---------------------------------------------------------------- tip

TEST_F(OpenDialog, TheTipIsShownOnceEver) {
    // A 0 means that the tip has not been shown yet. It has to be set before Shown, since the tip
    // comes with the first activation.
    app.config.TipShown[13] = 0;
    int tips = 0;
    callbacks.ShowTip = [&](int tip) {
        EXPECT_EQ(tip, 13);
        // ChildFormUp is 1 while the tip is on the screen and must be 0 again afterwards.
        EXPECT_EQ(app.ChildFormUp, 1);
        ++tips;
    };
    Shown();
    // A second activation must not show the tip again. The mark in TipShown prevents it, not the
    // end of the dialog.
    Dialog().Activate();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(app.config.TipShown[13], 1);
    EXPECT_EQ(app.ChildFormUp, 0);
}

// The History's peak flows of a test saved in the other units are in the program's units, whether
// the test was opened on the main window or added to a graph: its twin saved in the program's own
// units shows the same figures.
TEST_F(OpenDialog, ATestSavedInTheOtherUnitsEntersTheHistoryInTheProgramsUnits) {
    fs::copy_file(testing::Fixture("mainwin_2cyl.vxq"), Home("KZRDAT/Smith/Twin-Cyl"));
    fs::copy_file(testing::Fixture("mainwin_2cyl_m.vxq"), Home("KZRDAT/Smith/Twin-Metric"));
    // Four combinations: program in English or metric units, and test opened or added to a graph.
    // In each one the twin in the other units is converted, and the twin in the program's own
    // units serves as the measure.
    for (const bool metric : {false, true}) {
        for (const bool for_graph : {false, true}) {
            SCOPED_TRACE(std::string(metric ? "metric program" : "English program") +
                         (for_graph ? ", Add Test" : ", File Open"));
            app.prefs.PrefValues[18] = metric ? 1 : 0;
            const std::string other = metric ? "Twin-Cyl" : "Twin-Metric";
            const std::string own = metric ? "Twin-Metric" : "Twin-Cyl";
            // One message per combination is queued: the file in the other units is announced, its
            // twin is opened without a word.
            prompt.ExpectMessageAnyTitle(
                CR("This file:\n\n    " + Home("KZRDAT/Smith/" + other).string() + "\n\nWas saved with " +
                   (metric ? "English" : "Metric") + " units but the program is set to " +
                   (metric ? "Metric" : "English") + " units in the Preferences menu.  All the numbers in this file " +
                   "will be converted to " + (metric ? "Metric" : "English") + " units."),
                Buttons::OK, Answer::OK);
            std::vector<std::string> peaks[2];
            // Added to a graph of another current test.
            if (for_graph) app.files.TestPath = Home("KZRDAT/Smith/H-1021").string();
            for (const std::string& name : {other, own}) {
                app.fileio.OpenForGraph = for_graph ? 1 : 0;
                dialog.reset();
                Shown();
                Dialog().List2Click(Index(name));
                Dialog().Open();
                ASSERT_TRUE(Dialog().CloseRequested()) << name;
                // An ordinary open goes to entry 0. A test added to a graph stands below the
                // current one at entry 1.
                const int entry = for_graph ? 1 : 0;
                ASSERT_TRUE(SamePathText(app.history.HistFile[entry], Home("KZRDAT/Smith/" + name).string()));
                const std::vector<HistoryRow> rows = FillHistoryGrid(app);
                // The grid has one row ahead of the entries, so entry n is found in row n + 1.
                const HistoryRow& row = rows[static_cast<size_t>(entry) + 1];
                // Slot 0 takes the converted test and slot 1 the one in the program's units. Each
                // holds two peaks from the history and two from the grid, so the stored and the
                // displayed figures are both checked.
                peaks[name == own ? 1 : 0] = {app.history.HistMaxIntFlow[entry], app.history.HistMaxExhFlow[entry],
                                              row[6], row[9]};
            }
            EXPECT_TRUE(prompt.AllShown());
            for (size_t k = 0; k < 4; ++k) {
                const double converted = Val(peaks[0][k]), own_units = Val(peaks[1][k]);
                // Guards the comparison below: two empty or zero figures would agree with each
                // other and hide a missing peak.
                EXPECT_GT(own_units, 20) << k;
                // The figures are rounded before they are compared, so a small difference is
                // allowed: 0.15 up to a flow of 50, and 0.3 % above that, which is 0.6 at 200.
                EXPECT_NEAR(converted, own_units, std::max(0.15, own_units * 0.003))
                    << k << ": " << peaks[0][k] << " against " << peaks[1][k];
            }
        }
    }
}

TEST_F(OpenDialog, TheFilterScreenKeepsTheChosenCategory) {
    // Acts as the filter screen would: it checks that it is marked as a child form, reports that
    // it is done, and switches the filter off.
    callbacks.ShowFilter = [&]() {
        EXPECT_EQ(app.ChildFormUp, 1);
        app.library.FilterDlgDone = 1;
        app.library.FilterOn = 0;
    };
    Shown();
    Dialog().List1Click(1);  // Jones
    // The list is made again after the filter screen, but with Jones kept. FilterDlgDone must be
    // back at 0 when this returns, so that the next activation is an ordinary one.
    Dialog().Filter();
    EXPECT_EQ(app.library.SelCategory, "Jones");
    EXPECT_EQ(View().List1Index, 1);
    EXPECT_EQ(app.library.FilterDlgDone, 0);
    // Any other activation goes back to the current test's category.
    Dialog().Activate();
    EXPECT_EQ(app.library.SelCategory, "Smith");
}

}  // namespace
}  // namespace corvanta
