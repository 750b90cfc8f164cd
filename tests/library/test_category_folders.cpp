// The category folders of the Open dialog: Add New, Make Copy, Delete and Rename, with the checks
// that keep every name a plain folder directly inside the library.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "library/category_folders.h"
#include "library/library_folders.h"
#include "library/library_test_support.h"
#include "library/open_dialog.h"
#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/save_file.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::ReadBytes;

// Each test works on a scratch library whose list is EXAMPLES, Jones, Smith, at indexes 0, 1 and
// 2. Smith is selected at the start, as the current test lies in it, and Jones is empty. The
// commands are called on the dialog's model, and their results are checked both in its view and on
// the disk.
class CategoryFolders : public testing::LibraryTestBase {
protected:
    // The subfolder gives Smith something besides tests, which changes what Delete does with it: a
    // category is removed whole only if nothing else is left in it. It is made before the dialog
    // loads its lists.
    void SetUp() override {
        LibraryTestBase::SetUp();
        fs::create_directories(Home("KZRDAT/Smith/photos"));
        testing::WriteBytes(Home("KZRDAT/Smith/photos/port.txt"), "port photo notes");
        dialog = std::make_unique<OpenDialogModel>(app, prompt, hooks);
        dialog->Load();
        dialog->Activate();
    }
    const OpenDialogView& View() { return dialog->View(); }
    // Everything below the program home, as relative paths.
    std::vector<std::string> Tree() {
        // Folders are listed in no fixed order, so the paths are sorted before two trees are
        // compared. The result holds names only; a change inside a file does not show in it.
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(home.path()))
            out.push_back(fs::relative(e.path(), home.path()).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // CR turns each \n into the \r that the message boxes use. `name` is the text after trimming:
    // typing " . " gives a box that shows ".".
    static std::string Refusal(const std::string& name, const std::string& reason) {
        return CR("The name you entered:\n\n      " + name + "\n\n" + reason + "\n\nEnter a different name.");
    }
    // The reason passes through CR twice, here and in Refusal. The second pass finds no \n left in
    // it and changes nothing.
    static std::string CharRefusal(const std::string& name, const std::string& c) {
        return Refusal(name, CR("Can not be used because it contains this character:\n\n      " + c));
    }

    // A name that is missing gives the size of the list, not -1, so it must not be taken for "no
    // selection".
    int FindIndex(const std::string& name) {
        const auto& list = View().List1;
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }

    std::unique_ptr<OpenDialogModel> dialog;
};

const char* const kAddPrompt = "Enter a New Customer Name, to be added to this list.";

// ---------------------------------------------------------------- names that must never reach the disk

TEST_F(CategoryFolders, NamesThatWouldLeaveTheLibraryAreRefusedEverywhere) {
    // The names cover three grounds for refusal: a path character, only dots or blanks, and a
    // device name. "../x" is refused for its slash, so the character check comes before anything
    // about the dots. "lpt1.txt" shows that neither lower case nor an ending makes a device name
    // acceptable.
    struct Case {
        const char* typed;
        std::string box;
    } table[] = {
        {"../x", CharRefusal("../x", "/")},
        {"..\\x", CharRefusal("..\\x", "\\")},
        {"/tmp/x", CharRefusal("/tmp/x", "/")},
        {"C:x", CharRefusal("C:x", ":")},
        {"..", Refusal("..", "Can not be used because it is made only of dots or blanks.")},
        {" . ", Refusal(".", "Can not be used because it is made only of dots or blanks.")},
        {"CON", Refusal("CON", "Can not be used because it is the name of a device.")},
        {"lpt1.txt", Refusal("lpt1.txt", "Can not be used because it is the name of a device.")},
    };
    const std::vector<std::string> before = Tree();
    // The home's parent is a shared folder (the system's temporary folder): another program may
    // hold an "x" there already, so the check is that the refusals created none.
    const fs::path outside = home.path().parent_path() / "x";
    const bool outside_existed = fs::exists(outside);
    for (const Case& c : table) {
        // Each name goes through all three commands, as each asks for a name by itself. The
        // prompts name Smith in every round, so a refusal must also leave the selection where it
        // was.
        SCOPED_TRACE(c.typed);
        // Add New
        prompt.ExpectInput(kAddPrompt, "Add New Customer", c.typed);
        prompt.ExpectMessage(c.box, "Corvanta", Buttons::OK, Answer::OK);
        dialog->AddNewCategory();
        // Make Copy of the selected category
        prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", c.typed);
        prompt.ExpectMessage(c.box, "Corvanta", Buttons::OK, Answer::OK);
        dialog->CopyCategory();
        // Rename
        prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", c.typed);
        prompt.ExpectMessage(c.box, "Corvanta", Buttons::OK, Answer::OK);
        dialog->RenameCategory();
        EXPECT_TRUE(prompt.AllShown());
    }
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));
    if (!outside_existed) {
        EXPECT_FALSE(fs::exists(outside));
    }
}

// The folder routines check the names themselves, whatever the dialog has already refused. This
// matters most for Delete: "" and "." would mean the library folder itself and ".." the folder
// above it.
TEST(CategoryFolderRoutines, RefuseNamesThatAreNotPlainFolderNames) {
    testing::TempFolder base;
    fs::create_directories(base.path() / "lib" / "A");
    const fs::path lib = base.path() / "lib";
    for (const char* bad : {"", ".", "..", "../A2", "x/y", "x\\y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsPlainFolderName(bad));
        EXPECT_FALSE(CreateCategoryFolder(lib, bad).ok);
        EXPECT_FALSE(CopyCategoryFolder(lib, "A", bad).ok);
        EXPECT_FALSE(RenameCategoryFolder(lib, "A", bad).ok);
        EXPECT_FALSE(DeleteCategoryFolder(lib, bad).ok);
    }
    EXPECT_TRUE(fs::is_directory(lib / "A"));
    // "../A2" seen from lib would land here, beside the library.
    EXPECT_FALSE(fs::exists(base.path() / "A2"));
    EXPECT_TRUE(IsPlainFolderName("Copy of A"));
}

// ---------------------------------------------------------------- Add New

TEST_F(CategoryFolders, AddNewMakesTheFolderAndAppendsIt) {
    // The blanks around the typed name are dropped before the folder is made and before the
    // message names it. Blanks inside the name stay.
    prompt.ExpectInput(kAddPrompt, "Add New Customer", "  Walker Racing  ");
    prompt.ExpectMessage("Walker Racing Added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->AddNewCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::is_directory(Home("KZRDAT/Walker Racing")));
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith", "Walker Racing"}));
    EXPECT_EQ(View().List1Index, 2);  // the selection stays
}

// On a file system that tells letter cases apart, "SMITH" could be made beside "Smith". The
// routine therefore has to compare names without regard to case, and the last check makes sure
// that no second folder appeared.
TEST_F(CategoryFolders, AddNewOfAnExistingNameInAnyCaseFails) {
    for (const char* name : {"Smith", "SMITH", "examples"}) {
        prompt.ExpectInput(kAddPrompt, "Add New Customer", name);
        prompt.ExpectMessage("Error encountered making new Customer.  File exists.", "", Buttons::OK, Answer::OK);
        dialog->AddNewCategory();
    }
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(View().List1.size(), 3u);
    EXPECT_FALSE(fs::exists(Home("KZRDAT/SMITH")));
}

// Three ways to end without a change: cancelling, entering only blanks, which trim to nothing, and
// renaming to the very same name. Shown() counts the input boxes too, so 3 means that no message
// followed any of them.
TEST_F(CategoryFolders, AnEmptyOrCancelledNameEndsWithoutAMessage) {
    prompt.ExpectInput(kAddPrompt, "Add New Customer", std::nullopt);
    dialog->AddNewCategory();
    prompt.ExpectInput(kAddPrompt, "Add New Customer", "   ");
    dialog->AddNewCategory();
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", "Smith");
    dialog->RenameCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(prompt.Shown().size(), 3u);
}

// ---------------------------------------------------------------- Make Copy

TEST_F(CategoryFolders, MakeCopyCopiesEveryFileAndSubfolder) {
    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "Copy of Smith");
    prompt.ExpectMessage("Copy of Smith Added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->CopyCategory();
    EXPECT_TRUE(prompt.AllShown());
    // The name offered in the input box, which the user may accept as it stands.
    EXPECT_EQ(prompt.Shown()[0].default_text, "Copy of Smith");
    for (const char* file : {"H-1021", "M-774", "OLDTEST.DAT", "photos/port.txt"})
        EXPECT_EQ(ReadBytes(Home(std::string("KZRDAT/Copy of Smith/") + file)),
                  ReadBytes(Home(std::string("KZRDAT/Smith/") + file)))
            << file;
    EXPECT_EQ(View().List1.back(), "Copy of Smith");
    EXPECT_EQ(View().List1Index, 2);  // not selected
}

// "jones" matches the existing Jones although the case differs. Jones has to stay empty, which
// shows that the files of Smith were not merged into it.
TEST_F(CategoryFolders, MakeCopyOntoAnExistingFolderFailsAndChangesNothing) {
    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "jones");
    prompt.ExpectMessage("Error encountered making Copy of Customer.  File exists.", "", Buttons::OK, Answer::OK);
    dialog->CopyCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::is_empty(Home("KZRDAT/Jones")));
    EXPECT_EQ(View().List1.size(), 3u);
}

TEST_F(CategoryFolders, MakeCopyNeverFollowsALinkOutOfTheLibraryAndSaysWhatItLeftOut) {
    // A link to a folder outside the library, a link to the folder above (which recursed until the
    // name was too long), a link to a file, and a pipe (which a copy would wait on for ever).
    testing::TempFolder outside;
    testing::WriteBytes(outside.path() / "system-file", "not the shop's");
    fs::create_directory_symlink(outside.path(), Home("KZRDAT/Smith/outside"));
    // The link lies in photos, so ".." leads back to Smith itself. It also shows that links inside
    // subfolders are counted.
    fs::create_directory_symlink("..", Home("KZRDAT/Smith/photos/up"));
    fs::create_symlink(Home("KZRDAT/Smith/H-1021"), Home("KZRDAT/Smith/link-to-test"));
    ASSERT_EQ(0, ::mkfifo(Home("KZRDAT/Smith/pipe").c_str(), 0644));
    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "Copy of Smith");
    // The three links are outside, photos/up and link-to-test; the one other item is the pipe.
    // What was left out is reported before the message that the copy was added, so a partly
    // skipped copy still counts as made.
    prompt.ExpectMessage(CR("3 links (shortcuts) in Smith were not copied: a link leads to a file or folder that is not "
                            "part of the copy.\n\n1 item in Smith that is not an ordinary file or folder (a device, "
                            "pipe or socket) was not copied."),
                         "", Buttons::OK, Answer::OK);
    prompt.ExpectMessage("Copy of Smith Added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->CopyCategory();
    EXPECT_TRUE(prompt.AllShown());
    std::vector<std::string> copied;
    // This iterator lists a link to a folder without entering it. A link copied by mistake would
    // therefore appear under its own name in the list below.
    for (const auto& e : fs::recursive_directory_iterator(Home("KZRDAT/Copy of Smith")))
        copied.push_back(fs::relative(e.path(), Home("KZRDAT/Copy of Smith")).string());
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"H-1021", "M-774", "OLDTEST.DAT", "photos", "photos/port.txt"}));
    EXPECT_EQ(View().List1.back(), "Copy of Smith");
}

// The routine is called directly because the dialog does not list a category that is a link, so it
// could not be chosen there.
TEST_F(CategoryFolders, ACategoryThatIsItselfALinkIsNotCopied) {
    testing::TempFolder outside;
    testing::WriteBytes(outside.path() / "system-file", "not the shop's");
    fs::create_directory_symlink(outside.path(), Home("KZRDAT/Elsewhere"));
    const FolderCopyResult r = CopyCategoryFolder(Home("KZRDAT"), "Elsewhere", "Copy");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "It is a link to a folder elsewhere, not a folder of the library.");
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Copy")));
}

TEST_F(CategoryFolders, MakeCopyRunsThroughTheScreensProgressAndCanBeStopped) {
    testing::WriteBytes(Home("KZRDAT/Smith/photos/big.jpg"), std::string(3 << 20, 'p'));
    // The expected total is the size of all regular files in Smith, subfolders included. Progress
    // must report the same sum, once as the total and once as the bytes done.
    std::uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(Home("KZRDAT/Smith")))
        if (e.is_regular_file()) total += e.file_size();
    OpenDialogCallbacks callbacks;
    std::vector<std::string> captions;
    bool stop_at_first_block = false;
    std::uint64_t seen_total = 0, seen_done = 0;
    // The dialog hands the copying over as `work`, and this callback decides when it runs. Without
    // the call to work() nothing would be copied. The counters are read after it returns, when
    // they are final.
    callbacks.RunCopy = [&](const std::string& caption, CopyProgress& progress, const std::function<void()>& work) {
        captions.push_back(caption);
        if (stop_at_first_block) progress.stop = true;
        work();
        seen_total = progress.bytes_total;
        seen_done = progress.bytes_done;
    };
    // A second dialog, because the fixture's own was made without callbacks. It has its own
    // selection, so Smith is clicked again.
    OpenDialogModel screen(app, prompt, hooks, callbacks);
    screen.Load();
    screen.Activate();
    screen.List1Click(2);  // Smith

    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "Whole");
    prompt.ExpectMessage("Whole Added to end of list.", "", Buttons::OK, Answer::OK);
    screen.CopyCategory();
    EXPECT_EQ(captions, (std::vector<std::string>{"Making a copy of Smith"}));
    EXPECT_EQ(seen_total, total);
    EXPECT_EQ(seen_done, total);
    EXPECT_EQ(ReadBytes(Home("KZRDAT/Whole/photos/big.jpg")).size(), 3u << 20);

    // The callback refers to this variable, so the same dialog now asks for a stop before the work
    // begins. The copy must then end with the "stopped" message alone, without a folder or a list
    // entry.
    stop_at_first_block = true;
    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "Stopped");
    prompt.ExpectMessage("Making a copy of Smith was stopped.  Nothing of the copy was kept.", "", Buttons::OK,
                         Answer::OK);
    screen.CopyCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Stopped")));
    EXPECT_EQ(std::find(screen.View().List1.begin(), screen.View().List1.end(), "Stopped"), screen.View().List1.end());
}

TEST_F(CategoryFolders, AFullDiskDuringACopyNamesTheCauseAndKeepsNothing) {
    testing::WriteBytes(Home("KZRDAT/Smith/photos/big.jpg"), std::string(3 << 20, 'p'));
    prompt.ExpectInput("Enter a New Customer Name to call this copy of Smith", "Add New Customer", "Copy of Smith");
    prompt.ExpectMessage("Error encountered making Copy of Customer.  No space left on device.", "", Buttons::OK,
                         Answer::OK);
    {
        // Writes fail only while this object lives. The inner block ends the fault before the
        // checks that follow.
        ScopedWriteFault full_disk(WriteFault::Write);
        dialog->CopyCategory();
    }
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Copy of Smith")));
    EXPECT_EQ(View().List1.size(), 3u);
}

// ---------------------------------------------------------------- Delete

TEST_F(CategoryFolders, TheExamplesAreNeverDeletedWhateverTheirSpelling) {
    for (const char* spelling : {"EXAMPLES", "Examples", "examples"}) {
        SCOPED_TRACE(spelling);
        // The folder is given each spelling in turn, and FindNoCase finds it under the one from
        // the round before. The first round renames it to its own name, which changes nothing.
        const fs::path current = FindNoCase(Home("KZRDAT/EXAMPLES"));
        fs::rename(current, Home("KZRDAT") / spelling);
        dialog->Activate();
        dialog->List1Click(FindIndex(spelling));
        prompt.ExpectMessage("You can not delete Customer called Examples.", "", Buttons::OK, Answer::OK);
        dialog->DeleteCategory();
        EXPECT_TRUE(prompt.AllShown());
        // A default directory_iterator is the end position, so being unequal to it means that the
        // folder still has something in it.
        EXPECT_EQ(fs::directory_iterator(Home("KZRDAT") / spelling) != fs::directory_iterator(), true);
    }
}

// Index -1 stands for no selection. Each command must stop with its own message before it asks for
// a name or a confirmation; a box that is not scripted here would be one too many.
TEST_F(CategoryFolders, DeleteRefusesWithoutACategory) {
    const std::vector<std::string> before = Tree();
    dialog->List1Click(-1);  // a right click below the last entry
    prompt.ExpectMessage("You must choose (click on) a Customer before you can delete it.", "", Buttons::OK,
                         Answer::OK);
    dialog->DeleteCategory();
    prompt.ExpectMessage("You must choose (click on) a Customer before you can copy it.", "", Buttons::OK, Answer::OK);
    dialog->CopyCategory();
    prompt.ExpectMessage("You must choose (click on) a Customer before you can rename it.", "", Buttons::OK,
                         Answer::OK);
    dialog->RenameCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(Tree(), before);
}

TEST_F(CategoryFolders, DeleteRemovesTheWholeFolderAndSelectsTheOneBefore) {
    // With the photos folder in it, Smith would be kept. Taking it out leads to the plain case,
    // where the whole category goes.
    fs::remove_all(Home("KZRDAT/Smith/photos"));  // only tests in it
    const std::string question =
        CR("Permanently Delete the Customer called Smith ?\n\nNote that this will delete all tests contained in this "
           "Customer .");
    prompt.ExpectMessage(question, "Delete Smith", Buttons::YesNoCancel, Answer::No);
    dialog->DeleteCategory();
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith")));

    prompt.ExpectMessage(question, "Delete Smith", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Smith Deleted.", "", Buttons::OK, Answer::OK);
    dialog->DeleteCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith")));
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones"}));
    // Smith was at index 2, so the selection moves to index 1, Jones. The category name, the
    // folder and the test list must all follow; the list is empty because Jones holds no tests.
    EXPECT_EQ(View().List1Index, 1);
    EXPECT_EQ(app.library.SelCategory, "Jones");
    EXPECT_EQ(dialog->KindFolder(), "KZRDAT\\Jones");
    EXPECT_TRUE(View().List2.empty());
}

TEST_F(CategoryFolders, DeleteTakesOnlyTheTestsAndKeepsAFolderThatHoldsMore) {
    // Smith holds its tests, a photos folder, a link to a test kept elsewhere and a link to a
    // folder elsewhere.
    fs::create_directories(Home("elsewhere/shop"));
    // A link to a file counts as a test and is removed, but only the link: the file it leads to
    // must survive. A link to a folder counts as something else the folder holds, so it stays and
    // is named in the message.
    testing::WriteBytes(Home("elsewhere/kept-test"), "a test kept elsewhere");
    fs::create_symlink(Home("elsewhere/kept-test"), Home("KZRDAT/Smith/linked-test"));
    fs::create_directory_symlink(Home("elsewhere/shop"), Home("KZRDAT/Smith/shop"));
    testing::WriteBytes(Home("elsewhere/shop/invoice.txt"), "invoice");
    prompt.ExpectMessageAnyTitle(
        CR("Permanently Delete the Customer called Smith ?\n\nNote that this will delete all tests contained in this "
           "Customer ."),
        Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage(CR("The tests of the Customer called Smith were deleted.  Its folder was kept, because it "
                            "also holds:\n\n      photos  (folder)\n      shop  (link)\n\nThese were not deleted.  "
                            "Delete or move them yourself if they are no longer needed."),
                         "", Buttons::OK, Answer::OK);
    dialog->DeleteCategory();
    EXPECT_TRUE(prompt.AllShown());
    // symlink_status looks at the entry itself. A plain exists() would follow a link and could
    // call one gone just because its target is missing.
    for (const char* gone : {"KZRDAT/Smith/H-1021", "KZRDAT/Smith/M-774", "KZRDAT/Smith/OLDTEST.DAT",
                             "KZRDAT/Smith/linked-test"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(Home(gone)))) << gone;
    EXPECT_EQ(ReadBytes(Home("KZRDAT/Smith/photos/port.txt")), "port photo notes");
    EXPECT_EQ(ReadBytes(Home("elsewhere/kept-test")), "a test kept elsewhere");
    EXPECT_EQ(ReadBytes(Home("elsewhere/shop/invoice.txt")), "invoice");
    EXPECT_TRUE(fs::is_symlink(Home("KZRDAT/Smith/shop")));
    // The folder is still there, so it stays listed and chosen, with no tests left in it.
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));
    // Unlike a full delete, the selection does not move to the entry before.
    EXPECT_EQ(View().List1Index, 2);
    EXPECT_TRUE(View().List2.empty());
}

// The fields of the result decide the wording. Tests that could not be deleted put the error
// first; without them the text tells what else the folder holds; with neither, only the error is
// left. In the second case r.error is still set, yet the text no longer opens with it.
TEST(CategoryFolderRoutines, WhatAKeptFolderStillHoldsIsNamed) {
    CategoryDeleteResult r;
    r.error = "Permission denied.";
    r.not_deleted = {"A-1", "B-2"};
    EXPECT_EQ(CategoryKeptText("Customer", "Smith", r),
              CR("Error encountered deleting Customer.  Permission denied.\n\nThese tests of Smith could not be "
                 "deleted:\n\n      A-1\n      B-2\n\nIts folder was kept with them."));
    r.not_deleted.clear();
    // The two digits come from i / 10 and i % 10, giving f01 to f14. Twelve names are shown and
    // the other two become "and 2 more", so f13 must not appear.
    for (int i = 1; i <= 14; ++i) r.kept.push_back("f" + std::to_string(i / 10) + std::to_string(i % 10) + "  (folder)");
    const std::string many = CategoryKeptText("Engine Family", "SBC", r);
    // rfind with position 0 can match only at the start, so this checks how the text begins.
    EXPECT_EQ(many.rfind("The tests of the Engine Family called SBC were deleted.  Its folder was kept, because it also "
                         "holds:\r\r      f01  (folder)\r",
                         0),
              0u)
        << many;
    EXPECT_NE(many.find("      f12  (folder)\r      and 2 more\r"), std::string::npos) << many;
    EXPECT_EQ(many.find("f13"), std::string::npos);
    // Nothing left in it, yet the folder could not be removed.
    CategoryDeleteResult stuck;
    stuck.error = "Device or resource busy.";
    EXPECT_EQ(CategoryKeptText("Customer", "Smith", stuck), "Error encountered deleting Customer.  Device or resource busy.");
}

TEST(CategoryFolderRoutines, ATestThatCanNotBeDeletedKeepsTheFolderAndIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser deletes files of read-only folders";
    testing::TempFolder base;
    const fs::path lib = base.path() / "lib";
    fs::create_directories(lib / "Smith" / "locked");
    testing::WriteBytes(lib / "Smith" / "A-1", "test");
    testing::WriteBytes(lib / "Smith" / "locked" / "x", "x");
    // Deleting a file needs write permission on the folder that holds it, not on the file. Taking
    // it from Smith makes the delete of A-1 fail. It is given back right after the call, before
    // any check, so that the temporary folder can be cleared away.
    fs::permissions(lib / "Smith", fs::perms::owner_write, fs::perm_options::remove);
    const CategoryDeleteResult r = DeleteCategoryFolder(lib, "Smith");
    fs::permissions(lib / "Smith", fs::perms::owner_write, fs::perm_options::add);
    // `ok` and `removed` say different things: the routine ran its course, but the folder is still
    // there. The reasons are in not_deleted and the list of kept items.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.removed);
    EXPECT_EQ(r.not_deleted, std::vector<std::string>{"A-1"});
    EXPECT_EQ(CategoryKeptText("Customer", "Smith", r),
              CR("Error encountered deleting Customer.  Permission denied.\n\nThese tests of Smith could not be "
                 "deleted:\n\n      A-1\n\nIts folder was kept, because it also holds:\n\n      locked  (folder)\n\n"
                 "These were not deleted.  Delete or move them yourself if they are no longer needed."));
    EXPECT_TRUE(fs::exists(lib / "Smith" / "A-1"));
}

TEST_F(CategoryFolders, ACategoryThatIsALinkIsNoCategoryOfTheLibrary) {
    // "Shared" is a link to a folder outside the library holding a test.
    fs::create_directories(Home("outside"));
    // The content is a real test, so a refusal cannot come from an unreadable file but only from
    // the link.
    testing::WriteBytes(Home("outside/T-1"), ReadBytes(Home("KZRDAT/Smith/H-1021")));
    fs::create_directory_symlink(Home("outside"), Home("KZRDAT/Shared"));
    const std::string outside_test = ReadBytes(Home("outside/T-1"));

    // No list shows it.
    dialog->Activate();
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));
    EXPECT_EQ(ListSubfolders(CategoryBase(app.prefs.DataPath)).names,
              (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));

    // The folder routines refuse it, whatever the letter case, and touch nothing.
    const fs::path lib = Home("KZRDAT");
    // The second spelling differs from the name on disk. The link has to be recognised after the
    // name is matched without regard to case, or "SHARED" would get past the check.
    for (const char* name : {"Shared", "SHARED"}) {
        EXPECT_FALSE(CopyCategoryFolder(lib, name, "Copy").ok);
        const FolderResult renamed = RenameCategoryFolder(lib, name, "Moved");
        EXPECT_FALSE(renamed.ok);
        EXPECT_EQ(renamed.error, kLinkedCategoryText);
        const CategoryDeleteResult deleted = DeleteCategoryFolder(lib, name);
        EXPECT_FALSE(deleted.ok);
        EXPECT_EQ(deleted.error, kLinkedCategoryText);
    }
    EXPECT_TRUE(fs::is_symlink(Home("KZRDAT/Shared")));
    EXPECT_EQ(ReadBytes(Home("outside/T-1")), outside_test);
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Copy")));
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Moved")));

    // A test whose path lies in it (opened from it before, or named by the history) is never
    // written through it: Save and a save to a given path refuse with a message.
    app.files.TestPath = Home("KZRDAT/Shared/T-1").string();
    // Mode 2 saves to TestPath, which is T-1, and mode 3 to the given WorkFile, T-2. Both lie
    // behind the link, and both files are checked after the loop.
    for (int save_mode : {2, 3}) {
        SCOPED_TRACE(save_mode);
        app.fileio.FileKind = kFileTest;
        app.fileio.SaveMode = save_mode;
        app.fileio.UseWinDialog = 0;
        app.fileio.WorkFile = Home("KZRDAT/Shared/T-2").string();
        app.test.TestChanged = 1;
        prompt.ExpectMessage(LinkedCategorySaveText("Customer", "Shared"), "Corvanta", Buttons::OK, Answer::OK);
        SaveSpecFile(app, prompt, hooks);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(0, app.fileio.SaveWritten);
        // A refused save must leave the test marked as changed, since its changes are not on disk.
        EXPECT_EQ(1, app.test.TestChanged);
    }
    EXPECT_EQ(ReadBytes(Home("outside/T-1")), outside_test);
    EXPECT_FALSE(fs::exists(Home("outside/T-2")));
    EXPECT_EQ(LinkedCategorySaveText("Customer", "Shared"),
              CR("The Customer called Shared is a link to a folder elsewhere, not a folder of the test library, so "
                 "nothing is saved through it.\n\nUse 'Save As' to save this test into a Customer of the library."));
    // A test in a folder of the library itself is saved as ever.
    app.files.TestPath = Home("KZRDAT/Smith/H-1021").string();
    app.fileio.SaveMode = 2;
    SaveSpecFile(app, prompt, hooks);
    EXPECT_EQ(1, app.fileio.SaveWritten);
}

TEST_F(CategoryFolders, DeletingTheFirstOrOnlyCategory) {
    // The first entry is EXAMPLES, which can not be deleted, so it gets another name that still
    // sorts first.
    fs::rename(Home("KZRDAT/EXAMPLES"), Home("KZRDAT/Abbott"));
    dialog->Activate();
    dialog->List1Click(0);
    prompt.ExpectMessageAnyTitle(
        CR("Permanently Delete the Customer called Abbott ?\n\nNote that this will delete all tests contained in this "
           "Customer ."),
        Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Abbott Deleted.", "", Buttons::OK, Answer::OK);
    dialog->DeleteCategory();
    // There is no entry before index 0, so the selection stays at 0, which is now Jones.
    EXPECT_EQ(View().List1Index, 0);
    EXPECT_EQ(app.library.SelCategory, "Jones");

    // Smith is removed on the disk, and Activate reads the list again, which leaves Jones as the
    // only entry. Deleting that one must end with index -1 and an empty category name.
    fs::remove_all(Home("KZRDAT/Smith"));
    dialog->Activate();
    prompt.ExpectMessageAnyTitle(
        CR("Permanently Delete the Customer called Jones ?\n\nNote that this will delete all tests contained in this "
           "Customer ."),
        Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Jones Deleted.", "", Buttons::OK, Answer::OK);
    dialog->DeleteCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(View().List1.empty());
    EXPECT_EQ(View().List1Index, -1);
    EXPECT_EQ(app.library.SelCategory, "");
}

TEST_F(CategoryFolders, AFailedDeleteIsReportedNotAnnouncedAsDone) {
    // The folder went away behind the dialog's back: nothing was deleted by this command.
    OpenDialogModel& d = *dialog;
    // The list is not read again after the folder is removed, so Jones is still shown and selected
    // when the delete is confirmed.
    d.List1Click(1);
    fs::remove_all(Home("KZRDAT/Jones"));
    prompt.ExpectMessageAnyTitle(
        CR("Permanently Delete the Customer called Jones ?\n\nNote that this will delete all tests contained in this "
           "Customer ."),
        Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage("Error encountered deleting Customer.  No such file or directory.", "", Buttons::OK,
                         Answer::OK);
    d.DeleteCategory();
    EXPECT_TRUE(prompt.AllShown());
    // The question itself contains "Delete" and "delete" but not "Deleted.", so searching every
    // box for that word catches only a message of success.
    for (const auto& box : prompt.Shown()) EXPECT_EQ(box.text.find("Deleted."), std::string::npos) << box.text;
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith/H-1021")));
}

// ---------------------------------------------------------------- Rename

TEST_F(CategoryFolders, RenameMovesTheFolderAndTheCurrentTestsPathAlong) {
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", " Walker ");
    prompt.ExpectMessage("Smith Renamed as Walker and added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->RenameCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(prompt.Shown()[0].default_text, "Smith");
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith")));
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Walker/photos/port.txt")));
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Walker"}));
    EXPECT_EQ(View().List1Index, 2);
    // The photos folder moved along but is not in this list, which shows only files.
    EXPECT_EQ(View().List2, (std::vector<std::string>{"H-1021", "M-774", "OLDTEST.DAT"}));
    EXPECT_EQ(app.files.TestCategory, "Walker");
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_TRUE(SamePathText(app.files.TestPath, Home("KZRDAT/Walker/H-1021").string()));
}

// The counterpart to the test above: the path and category are changed only if the current test
// lies in the renamed folder. The category even keeps its lower-case spelling.
TEST_F(CategoryFolders, RenamingAnotherCategoryLeavesTheCurrentTestAlone) {
    const std::string path = app.files.TestPath;
    dialog->List1Click(1);
    prompt.ExpectInput("Enter a New Customer Name to call this Jones", "Rename Customer", "Jones Bros");
    prompt.ExpectMessage("Jones Renamed as Jones Bros and added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->RenameCategory();
    EXPECT_EQ(app.files.TestPath, path);
    EXPECT_EQ(app.files.TestCategory, "smith");
}

// Smith is the only folder that matches "SMITH" without regard to case, and it is the one being
// renamed, so this must not be refused as an existing name. FindNoCase returns the spelling on the
// disk, which shows that the folder itself was renamed.
TEST_F(CategoryFolders, RenameToADifferentLetterCaseRenamesTheFolder) {
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", "SMITH");
    prompt.ExpectMessage("Smith Renamed as SMITH and added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->RenameCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(FindNoCase(Home("KZRDAT/smith")).filename(), "SMITH");
}

// Here the match is another category, so the rename is refused. Smith keeps its tests and its
// place in the list.
TEST_F(CategoryFolders, ARenameThatFailsSaysSoInItsOwnWords) {
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", "jones");
    prompt.ExpectMessage("Error encountered renaming Customer.  File exists.", "", Buttons::OK, Answer::OK);
    dialog->RenameCategory();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith/H-1021")));
    EXPECT_EQ(View().List1, (std::vector<std::string>{"EXAMPLES", "Jones", "Smith"}));
}

// The test is opened from the file first, so that the tables hold a real test when they are saved.
// Save then goes to the current test's path, and that path has to be the one the rename moved.
TEST_F(CategoryFolders, AfterARenameSaveWritesIntoTheRenamedFolder) {
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith\\H-1021";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode, hooks);
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", "Walker");
    prompt.ExpectMessage("Smith Renamed as Walker and added to end of list.", "", Buttons::OK, Answer::OK);
    dialog->RenameCategory();
    // A value to look for in the saved file. The search includes the line breaks on both sides, so
    // it matches only a line that holds exactly this text.
    app.test.Spec(kSecHead, 25) = "Walker";
    app.fileio.SaveMode = 2;
    SaveSpecFile(app, prompt, hooks);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_NE(testing::ReadBytes(Home("KZRDAT/Walker/H-1021")).find("\r\nWalker\r\n"), std::string::npos);
    // Saving to the old path could bring the old folder back, so its absence is checked after the
    // save.
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith")));
}

}  // namespace
}  // namespace corvanta
