// The Save dialog without a display, and the open that waits for it: the file name and category,
// a new category, the refusals, the replace question, a failed write, and the pending open that
// goes ahead only after its save has written the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/category_folders.h"
#include "library/library_test_support.h"
#include "library/new_test.h"
#include "library/open_dialog.h"
#include "library/save_dialog.h"
#include "model/save_file.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;

// Fixture that drives SaveDialogModel by the program's own route: SaveSpecFile calls the
// ShowSaveForm hook, and the hook builds the model into save. The tests then act as the user,
// calling the model's handlers, and check app, the files on disk and the boxes scripted in prompt.
class SaveDialog : public testing::LibraryTestBase {
protected:
    // The base runs first because the copy below needs its library folders. The copied V8-0042
    // gives Smith a second test, which the replace and pending-open tests use as a file that
    // already exists.
    void SetUp() override {
        LibraryTestBase::SetUp();
        fs::copy_file(testing::Fixture("test_8cyl_30pt.vxq"), Home("KZRDAT/Smith/V8-0042"));
        // The current test, read from the library and changed since.
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith\\H-1021";
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        app.TestLoaded = 1;
        // Set after the open, so each test starts with unsaved changes. A good save brings it to
        // 0; a cancelled or failed one must leave it at 1.
        app.test.TestChanged = 1;
        callbacks.FileSaved = [this]() { ++saved; };
        // Each call replaces the earlier dialog with a new, loaded one. A null save therefore
        // means that SaveSpecFile never asked for the dialog.
        hooks.ShowSaveForm = [this]() {
            save = std::make_unique<SaveDialogModel>(app, prompt, hooks, callbacks);
            save->Load();
        };
    }
    // Opens the dialog for one kind of file. The reference it returns is good only until save is
    // reset or the hook runs again. A test that opens the dialog twice resets save in between, so
    // that the check here proves the second showing too.
    SaveDialogModel& Shown(int kind = kFileTest) {
        app.fileio.FileKind = kind;
        app.fileio.SaveMode = 0;
        SaveSpecFile(app, prompt, hooks);  // Save As: the program's own dialog
        EXPECT_TRUE(save);
        return *save;
    }
    const SaveDialogView& View() { return save->View(); }
    // Index of a name in the category list, matched with its exact letter case. With the standard
    // folders EXAMPLES gives 1, Jones 2 and Smith 3, because 'Add New Customer' holds 0. A name
    // not in the list gives the list's size, not -1.
    int Entry(const std::string& name) {
        const auto& list = View().Combo1;
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }

    // Declared before save, so it is destroyed after the model that was built with it.
    SaveDialogCallbacks callbacks;
    std::unique_ptr<SaveDialogModel> save;
    int saved = 0;
};

// Compared character for character, with its double spaces and the two carriage returns between
// the paragraphs. For a head only the first paragraph is shown, since heads have no category to
// choose.
const std::string kTestInstructions =
    "Enter a New Test Name and click on OK.  The current Test name is given should you choose to modify it slightly "
    "for the new name.  Use the Delete key to erase the name if you want a completely new name.\r\rIf you want to "
    "save the Test under a different Customer name, click on the down arrow button and select one.  Select the top "
    "choice of 'Add New Customer' and you will be asked for a new Customer name to add to the list of Customers.";

TEST_F(SaveDialog, OpensOnTheCurrentNameAndCategory) {
    Shown();
    EXPECT_EQ(View().Caption, "Save a Test File");
    EXPECT_EQ(View().Panel3D2, "New Test Name");
    EXPECT_EQ(View().SpecData0, "H-1021");
    EXPECT_EQ(View().Panel3D3, "Customer Name");
    EXPECT_EQ(View().Panel3D4, "New Customer Name");
    EXPECT_EQ(View().Combo1, (std::vector<std::string>{"Add New Customer", "EXAMPLES", "Jones", "Smith"}));
    // Smith is the third folder, but the 'Add New Customer' entry at 0 moves it to index 3.
    EXPECT_EQ(View().Combo1Index, 3);
    EXPECT_EQ(app.library.SelCategory, "Smith");
    EXPECT_TRUE(View().TestRows);
    EXPECT_FALSE(View().NewCategoryEnabled);
    EXPECT_EQ(View().Label1, kTestInstructions);
}

TEST_F(SaveDialog, ATestFromTheExamplesIsNotOfferedTheExamplesCategory) {
    // Only the path is changed; WorkFile still names the Smith test. The different category that
    // follows shows that the dialog works it out from TestPath.
    app.files.TestPath = Home("KZRDAT/EXAMPLES/SBC-Stock").string();
    Shown();
    // The suggested category is set even though no such folder exists yet. The list then has no
    // entry for it, so the index is -1 and OK asks for a choice instead of making the folder.
    EXPECT_EQ(app.library.SelCategory, "my-tests");
    EXPECT_EQ(View().Combo1Index, -1);
    prompt.ExpectMessage("You must choose a Customer first.", "", Buttons::OK, Answer::OK);
    save->OK("SBC-Stock");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(save->CloseRequested());
    // With a "my-tests" category it is chosen for the user.
    fs::create_directories(Home("KZRDAT/My-Tests"));
    save.reset();
    Shown();
    // The suggestion 'my-tests' finds the folder whatever its letter case, and the list shows the
    // name as it is on disk.
    EXPECT_EQ(View().Combo1[static_cast<size_t>(View().Combo1Index)], "My-Tests");
}

TEST_F(SaveDialog, SavesATestIntoANewCategory) {
    Shown();
    // Entry 0 is not a category: choosing it opens the name field. Leaving that field makes the
    // folder, selects it and closes the field again, so the OK further down saves into Walker.
    save->Combo1Click(0);
    EXPECT_TRUE(View().NewCategoryEnabled);
    // The spaces around the name are dropped before the folder is made; the file name given to OK
    // is treated the same way.
    save->NewCategoryLeave("  Walker  ");
    EXPECT_TRUE(fs::is_directory(Home("KZRDAT/Walker")));
    EXPECT_EQ(View().Combo1, (std::vector<std::string>{"Add New Customer", "EXAMPLES", "Jones", "Smith", "Walker"}));
    EXPECT_EQ(View().Combo1Index, 4);
    EXPECT_FALSE(View().NewCategoryEnabled);
    EXPECT_EQ(View().SpecData1, "");

    save->OK("  H-1021b ");
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_TRUE(save->CloseRequested());
    EXPECT_TRUE(save->Saved());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(View().SpecData0, "H-1021b");
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Walker/H-1021b")));
    EXPECT_TRUE(SamePathText(app.files.TestPath, Home("KZRDAT/Walker/H-1021b").string()));
    EXPECT_EQ(app.files.TestTitle, "H-1021b");
    EXPECT_EQ(app.files.TestCategory, "Walker");
    EXPECT_EQ(app.test.TestChanged, 0);
    // A saved file goes to the top of the history, just as an opened one does.
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], app.files.TestPath));
    // Unload tells whether a waiting open may go ahead, not whether the save worked, so it is
    // false here even after a good save.
    EXPECT_FALSE(save->Unload());  // nothing waits
}

TEST_F(SaveDialog, NewCategoryNamesAreChecked) {
    Shown();
    save->Combo1Click(0);
    // 'jones' clashes with the folder Jones because names are compared without regard to letter
    // case.
    prompt.ExpectMessage("This Customer Name already exists.", "", Buttons::OK, Answer::OK);
    save->NewCategoryLeave("jones");
    // The dots pass and the slash is the character reported. If the name were used as a path from
    // KZRDAT it would make x one level up, which is why Home("x") is checked below.
    prompt.ExpectMessage(CR("The name you entered:\n\n      ../x\n\nCan not be used because it contains this "
                            "character:\n\n      /\n\nEnter a different name."),
                         "Corvanta", Buttons::OK, Answer::OK);
    save->NewCategoryLeave("../x");
    save->NewCategoryLeave("   ");  // nothing typed: nothing to do
    app.RangeWarned = -1;           // the focus left without a check
    save->NewCategoryLeave("Other");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Other")));
    EXPECT_FALSE(fs::exists(Home("x")));
    // Still the first entry and the three folders: none of the refused names was added.
    EXPECT_EQ(View().Combo1.size(), 4u);
}

// A name held in the library folder by something no list shows (a link to a folder elsewhere, a
// file) is named for what it is, not called an existing category the user can find nowhere; the
// New Test screen's Add says the same, and nothing is made or followed.
TEST_F(SaveDialog, ANewCategoryNameHeldByALinkOrAFileIsSaidToBeSo) {
    fs::create_directories(Home("outside"));
    fs::create_directory_symlink(Home("outside"), Home("KZRDAT/Linked"));
    // The target does not exist, so a plain exists() check, which follows links, would call this
    // name free. The entry itself has to be looked at.
    fs::create_symlink(Home("nowhere"), Home("KZRDAT/Dangling"));
    testing::WriteBytes(Home("KZRDAT/notes.txt"), "x");
    // The text gives the name as the folder holds it, while the test types it in other letter
    // case: 'LINKED' is answered with "Linked".
    const std::string link_text =
        "The library folder holds \"Linked\", a link to a folder elsewhere, not a folder of the library, so it is "
        "not listed as a Customer.  Choose another Customer Name.";
    const std::string dangling_text =
        "The library folder holds \"Dangling\", a link to a folder elsewhere, not a folder of the library, so it "
        "is not listed as a Customer.  Choose another Customer Name.";
    const std::string file_text =
        "The library folder holds a file named \"notes.txt\", which is not a Customer.  Choose another Customer "
        "Name.";
    Shown();
    save->Combo1Click(0);
    prompt.ExpectMessage(link_text, "", Buttons::OK, Answer::OK);
    save->NewCategoryLeave("LINKED");
    prompt.ExpectMessage(dangling_text, "", Buttons::OK, Answer::OK);
    save->NewCategoryLeave("dangling");
    prompt.ExpectMessage(file_text, "", Buttons::OK, Answer::OK);
    save->NewCategoryLeave("Notes.TXT");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::is_empty(Home("outside")));
    EXPECT_EQ(View().Combo1, (std::vector<std::string>{"Add New Customer", "EXAMPLES", "Jones", "Smith"}));

    // The New Test screen's Add: the same words, then another name is asked for.
    prompt.ExpectInput("Enter a new Customer name", "", std::string("Linked"));
    prompt.ExpectMessage(link_text, "", Buttons::OK, Answer::OK);
    prompt.ExpectInput("Enter a new Customer name", "", std::string("Walker"));
    // One call covers both inputs: the first name is refused with the box, the second is asked for
    // in the same run, and true comes back once Walker is made.
    EXPECT_TRUE(AddNewTestCategory(app, prompt));
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::is_directory(Home("KZRDAT/Walker")));
    // For an ordinary category the caller's own wording, the last argument, is returned unchanged.
    // An empty result means the name is free.
    EXPECT_EQ(NewCategoryNameTakenText(Home("KZRDAT"), "jones", "Customer", "exists"), "exists");
    EXPECT_EQ(NewCategoryNameTakenText(Home("KZRDAT"), "Nobody", "Customer", "exists"), "");
}

TEST_F(SaveDialog, TheExamplesCategoryIsRefused) {
    Shown();
    // EXAMPLES stays in the list and can be clicked; the refusal comes only at OK.
    save->Combo1Click(Entry("EXAMPLES"));
    const std::string refusal =
        "The program requires that you choose a different Customer Name than 'EXAMPLES'.  Mixing in your New Tests "
        "with the Examples provided with the program may cause confusion in the future.";
    prompt.ExpectMessage(refusal, "", Buttons::OK, Answer::OK);
    save->OK("Mine");
    EXPECT_EQ(prompt.Shown().back().icon, Icon::Critical);

    // With no other category the box says how to add one.
    fs::remove_all(Home("KZRDAT/Jones"));
    // With Jones and Smith gone the list holds only 'Add New Customer' and EXAMPLES, so there is
    // nothing else to pick and the box gains its second paragraph.
    fs::remove_all(Home("KZRDAT/Smith"));
    save.reset();
    Shown();
    save->Combo1Click(Entry("EXAMPLES"));
    prompt.ExpectMessage(refusal + CR("\n\nSelect 'Add New Customer' from the top of the list of Customers and enter a "
                                      "New Customer Name.  Customer Names can also be other catagories, like Engine "
                                      "Families (SBChev, BBChev, etc.)."),
                         "", Buttons::OK, Answer::OK);
    save->OK("Mine");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/EXAMPLES/Mine")));
    EXPECT_FALSE(save->CloseRequested());
}

TEST_F(SaveDialog, AnExistingFileIsReplacedOnlyOnYes) {
    Shown();
    const std::string before = testing::ReadBytes(Home("KZRDAT/Smith/V8-0042"));
    const std::string question = "This Test file already exists.  Do you want to replace it with the current  specs";
    // No and Cancel differ: No returns to the dialog so another name can be typed, while Cancel
    // closes it. Neither one touches the file.
    prompt.ExpectMessage(question, "Test Name Already Exists", Buttons::YesNoCancel, Answer::No);
    save->OK("v8-0042");  // found whatever its letter case
    EXPECT_FALSE(save->CloseRequested());
    prompt.ExpectMessage(question, "Test Name Already Exists", Buttons::YesNoCancel, Answer::Cancel);
    save->OK("V8-0042");
    EXPECT_TRUE(save->CloseRequested());
    EXPECT_FALSE(save->Saved());
    EXPECT_EQ(testing::ReadBytes(Home("KZRDAT/Smith/V8-0042")), before);

    save.reset();
    Shown();
    prompt.ExpectMessage(question, "Test Name Already Exists", Buttons::YesNoCancel, Answer::Yes);
    save->OK("V8-0042");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(save->Saved());
    // The file now holds the specs of the current test, H-1021, so its bytes must differ from the
    // V8-0042 copy read at the start.
    EXPECT_NE(testing::ReadBytes(Home("KZRDAT/Smith/V8-0042")), before);
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
}

TEST_F(SaveDialog, ABadNameKeepsTheDialogOpen) {
    Shown();
    prompt.ExpectMessage(CR("The name you entered:\n\n      a?b\n\nCan not be used because it contains this "
                            "character:\n\n      ?\n\nEnter a different name."),
                         "Corvanta", Buttons::OK, Answer::OK);
    save->OK("a?b");
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(save->CloseRequested());
}

TEST_F(SaveDialog, AFailedWriteKeepsTheDialogAndChangesNoPath) {
    // A recording prompt takes whatever box comes up, so the test checks that exactly one was
    // shown without fixing its words.
    testing::RecordingPrompt recording;
    app.fileio.FileKind = kFileTest;
    SaveDialogModel d(app, recording, hooks);
    d.Load();
    const std::string path = app.files.TestPath;
    {
        // The braces limit the fault to this one OK call. The path, title and changed flag may
        // move only after the whole write has succeeded, so all of them are checked against their
        // old values.
        ScopedWriteFault fault(WriteFault::Rename);
        d.OK("New-One");
    }
    ASSERT_EQ(recording.boxes.size(), 1u);
    EXPECT_FALSE(d.CloseRequested());
    EXPECT_FALSE(d.Saved());
    EXPECT_EQ(app.files.TestPath, path);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/New-One")));
}

TEST_F(SaveDialog, HeadsGoToTheHeadFolderEvenFromTheExamples) {
    // The current head lies in XHead, yet it is saved under Head. The same name can be kept
    // without a replace question, because Head has no SBC-202 until this save.
    app.files.HeadPath = Home("XHead/SBC-202").string();
    Shown(kFileHead);
    EXPECT_EQ(View().Caption, "Save a Head File");
    EXPECT_EQ(View().SpecData0, "SBC-202");
    EXPECT_FALSE(View().TestRows);
    EXPECT_EQ(View().Label1,
              "Enter a New Head Name and click on OK.  The current Head name is given should you choose to modify it "
              "slightly for the new name.  Use the Delete key to erase the name if you want a completely new name.");
    const std::string test_path = app.files.TestPath;
    save->OK("SBC-202");
    EXPECT_TRUE(save->Saved());
    EXPECT_TRUE(fs::exists(Home("Head/SBC-202")));
    EXPECT_EQ(app.files.HeadTitle, "SBC-202");
    EXPECT_TRUE(SamePathText(app.files.HeadPath, Home("Head/SBC-202").string()));
    // Saving a head must leave the current test's path alone.
    EXPECT_EQ(app.files.TestPath, test_path);
}

TEST_F(SaveDialog, AdvancedSavesThroughTheSystemDialog) {
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.title, "Save a File");
        // Jones is not the category selected in the dialog, and the typed name is 'ignored'. The
        // path returned here alone decides where the file goes and what its title is.
        return Home("KZRDAT/Jones/Elsewhere").string();
    };
    Shown();
    save->Advanced("ignored");
    EXPECT_TRUE(save->CloseRequested());
    EXPECT_TRUE(save->Saved());
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Jones/Elsewhere")));
    EXPECT_EQ(app.files.TestTitle, "Elsewhere");

    // An empty result stands for Cancel in the system dialog. The Save dialog closes then as well,
    // so only Saved() tells the two endings apart.
    hooks.SystemFileDialog = [](const SystemDialogRequest&) -> std::optional<std::string> { return std::nullopt; };
    save.reset();
    Shown();
    save->Advanced("ignored");
    EXPECT_TRUE(save->CloseRequested());
    EXPECT_FALSE(save->Saved());
}

// ---------------------------------------------------------------- the open that waits for a save

class PendingOpenTest : public SaveDialog {
protected:
    // The Open dialog with V8-0042 picked and "Yes, save my changes" answered.
    void AskToSaveFirst() {
        // Leaves the test at the point where the Save dialog is up and the open waits. The answer
        // must be scripted before Open(), which asks the question and shows the Save dialog before
        // it returns.
        dialog = std::make_unique<OpenDialogModel>(app, prompt, hooks);
        dialog->Load();
        app.fileio.FileKind = kFileTest;
        dialog->Activate();
        const auto& list = dialog->View().List2;
        dialog->List2Click(static_cast<int>(std::find(list.begin(), list.end(), "V8-0042") - list.begin()));
        prompt.ExpectMessageAnyTitle(CR("Save your changes to H-1021 ?\n\nChanges you have made to H-1021 since you "
                                        "Opened it will be lost unless you save them now by clicking on Yes."),
                                     Buttons::YesNoCancel, Answer::Yes);
        dialog->Open();
        ASSERT_TRUE(prompt.AllShown());
        ASSERT_TRUE(save) << "the save dialog is shown";
        EXPECT_TRUE(app.library.Pending.active);
        // The value -1 marks a Save As started on behalf of an open; Shown() uses 0 for a plain
        // one.
        EXPECT_EQ(app.fileio.SaveMode, -1);
        EXPECT_EQ(app.files.TestTitle, "H-1021");  // nothing opened yet
        EXPECT_FALSE(dialog->CloseRequested());
    }
    // The save dialog closes (every way of closing ends here).
    void CloseSaveDialog() {
        // Unload comes first because it settles the wait: true lets the open go on, false has
        // already dropped it.
        if (save->Unload()) dialog->CompletePendingOpen();
    }
    std::unique_ptr<OpenDialogModel> dialog;
};

TEST_F(PendingOpenTest, TheWaitingFileOpensOnceTheSaveHasWrittenTheTest) {
    AskToSaveFirst();
    // Jones has no H-1021, so this save raises no replace question.
    save->Combo1Click(Entry("Jones"));
    save->OK("H-1021");
    ASSERT_TRUE(save->Saved());
    CloseSaveDialog();
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Jones/H-1021")));
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
    EXPECT_EQ(app.files.TestCategory, "Smith");
    // A value read from the opened file, showing that its contents were loaded and not just its
    // title.
    EXPECT_EQ(app.test.PortCnt, 16);
    EXPECT_TRUE(dialog->CloseRequested());
    EXPECT_FALSE(app.library.Pending.active);
    EXPECT_NE(app.fileio.SaveMode, -1);  // no Save As is waiting any more
    EXPECT_TRUE(SamePathText(app.history.HistFile[0], Home("KZRDAT/Smith/V8-0042").string()));
}

TEST_F(PendingOpenTest, ClosingTheSaveDialogWithoutSavingOpensNothing) {
    AskToSaveFirst();
    CloseSaveDialog();
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_EQ(app.test.TestChanged, 1);  // the changes are still there to be saved
    EXPECT_FALSE(app.library.Pending.active);
    EXPECT_EQ(app.fileio.SaveMode, 0);
    EXPECT_FALSE(dialog->CloseRequested());
    // Nothing waits any more, so a late call opens nothing and returns false.
    EXPECT_FALSE(dialog->CompletePendingOpen());
}

TEST_F(PendingOpenTest, CancelInTheReplaceQuestionOpensNothing) {
    AskToSaveFirst();
    prompt.ExpectMessageAnyTitle("This Test file already exists.  Do you want to replace it with the current  specs",
                                 Buttons::YesNoCancel, Answer::Cancel);
    // Smith is still selected, so the test would be saved over its own file, and that too needs
    // the question answered.
    save->OK("H-1021");
    EXPECT_TRUE(save->CloseRequested());
    CloseSaveDialog();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_FALSE(app.library.Pending.active);
}

TEST_F(PendingOpenTest, AFailedSaveLeavesTheOpenWaitingUntilTheDialogCloses) {
    AskToSaveFirst();
    testing::RecordingPrompt recording;
    // A second dialog beside save. It sees the same waiting open because that is kept in app, not
    // in the dialog.
    SaveDialogModel d(app, recording, hooks);
    d.Load();
    {
        ScopedWriteFault fault(WriteFault::Write);
        d.OK("New-Name");
    }
    EXPECT_FALSE(d.CloseRequested());
    // A failed write ends neither the dialog nor the wait, so another try at OK could still lead
    // to the open. Only closing the dialog drops it.
    EXPECT_TRUE(app.library.Pending.active);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_FALSE(d.Unload());  // the user gives up
    EXPECT_FALSE(app.library.Pending.active);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
}

TEST_F(PendingOpenTest, AnOpenWaitingInWorkFileIsKeptApartFromTheSavesOwnPath) {
    // The history log's way: the file to open in WorkFile, SaveMode -1, and no Open dialog.
    app.fileio.WorkFile = "Smith\\V8-0042";
    app.fileio.FileKind = kFileTest;
    app.fileio.SaveMode = -1;
    // Called directly because Shown() would set SaveMode to 0, and the -1 is what tells
    // SaveSpecFile that WorkFile names a file waiting to be opened.
    SaveSpecFile(app, prompt, hooks);
    ASSERT_TRUE(save);
    save->Combo1Click(Entry("Jones"));
    save->OK("Kept");
    // The save has overwritten WorkFile with its own path. V8-0042 can still be opened below only
    // because its name was put aside before this.
    EXPECT_TRUE(SamePathText(app.fileio.WorkFile, Home("KZRDAT/Jones/Kept").string()));  // the save used it
    ASSERT_TRUE(save->Unload());
    // With no Open dialog to finish the job, the caller does it with this function once Unload has
    // returned true.
    EXPECT_TRUE(OpenPendingFile(app, prompt, hooks));
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Jones/Kept")));
}

}  // namespace
}  // namespace corvanta
