// SaveSpecFile: where each mode writes, flags and history after a save, the removable-drive copy,
// the system dialog, and failed writes that keep the file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_file.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

// Starts each test with a test file that has been written to disk and opened, and with all three
// changed flags at 1, so a save that clears a flag can be told from one that leaves it alone.
class SaveFile : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        ScriptedPrompt quiet;
        // The file has to be on disk before OpenSpecFile runs. WorkFile names it by category
        // folder and file name, and the tests later save back to this same place.
        WriteBytes(Home("KZRDAT/Smith/H-1021"), FixtureBytes("test_1cyl_english.vxq"));
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith/H-1021";
        int mode = kOpenGiven;
        OpenSpecFile(app, quiet, mode);
        // Set after the open, so that the tests start from these values and not from whatever the
        // open left in the flags.
        app.test.TestChanged = app.test.HeadChanged = app.test.EngineChanged = 1;
    }
    // Fills in the kind and mode that SaveSpecFile takes from app, then runs it with the fixture's
    // hooks. WorkFile, UseWinDialog and the paths are not touched here: a test sets them before
    // the call, and what one save leaves in app carries over into the next.
    void Save(ScriptedPrompt& prompt, int kind, int mode) {
        app.fileio.FileKind = kind;
        app.fileio.SaveMode = mode;
        SaveSpecFile(app, prompt, hooks);
    }
    // The fixture sets no callback itself; a test assigns the ones it needs before it calls Save.
    FileHooks hooks;
};

// Mode 1 writes the work file KZCURDAT.VXQ. The first call passes kFileHead, yet FileKind must
// read kFileTest afterwards, so the caller's kind does not decide what is written in this mode.
TEST_F(SaveFile, TheCurrentWorkFileTakesTheCommentBoxAndChangesNoFlagOrPath) {
    ScriptedPrompt prompt;
    hooks.MainCommentText = [] { return std::optional<std::string>("typed in the box\r\n"); };
    const std::string path_before = app.files.TestPath;
    Save(prompt, kFileHead, 1);
    EXPECT_EQ(kFileTest, app.fileio.FileKind) << "always written as a test";
    const std::string bytes = ReadBytes(Home("KZCURDAT.VXQ"));
    // Comparing the position with 0 requires the header to be the very first bytes; a match
    // further into the file would give another position and fail.
    EXPECT_EQ(0u, bytes.find("KZR-VXQ*3.00\r\n 2 \r\n 5 \r\n"));
    // The typed comment already ends in a line break, so the empty line before -9999 comes from a
    // second break written after it.
    EXPECT_NE(std::string::npos, bytes.find("typed in the box\r\n\r\n-9999\r\n"));
    EXPECT_EQ("typed in the box\r\n", app.test.TestComments);
    EXPECT_EQ(1, app.test.TestChanged);
    Save(prompt, kFileTest, 1);
    EXPECT_EQ(1, app.test.TestChanged) << "two saves in a row";
    // The work file must not become the test's name: TestPath stays as it was and no history entry
    // is made.
    EXPECT_EQ(path_before, app.files.TestPath);
    EXPECT_EQ("", app.history.HistFile[0]);
}

// Mode 2 rebuilds the target from the data folder, KZRDAT, and the last folder and file name of
// TestPath. C:\elsewhere\KZRDAT\Smith\H-1021 therefore goes to KZRDAT/Smith/H-1021 under DataPath,
// and that rebuilt path replaces TestPath.
TEST_F(SaveFile, SaveWritesTheTestIntoItsCategoryFolderAndClearsTheFlags) {
    ScriptedPrompt prompt;
    app.files.TestPath = "C:\\elsewhere\\KZRDAT\\Smith\\H-1021";
    // Given a value other than 0 so that the check after the save proves it was cleared.
    app.fileio.OpenForGraph = 1;
    Save(prompt, kFileTest, 2);
    const std::string target = app.prefs.DataPath + "/KZRDAT/Smith/H-1021";
    EXPECT_EQ(target, app.files.TestPath);
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(0, app.test.HeadChanged);
    EXPECT_EQ(0, app.test.EngineChanged);
    EXPECT_EQ(0, app.fileio.OpenForGraph);
    EXPECT_EQ(target, app.history.HistFile[0]);
    // The history title is the file name in lower case, while the path stored with it keeps H-1021
    // as written.
    EXPECT_EQ("h-1021", app.history.HistTitle[0]);
    const std::string written = ReadBytes(Home("KZRDAT/Smith/H-1021"));
    EXPECT_NE(std::string::npos, written.find("\r\n-9999\r\n" + target + "\r\n"))
        << "Save writes the rebuilt path into the file's path lines";
}

// Mode 3 takes WorkFile as the complete target. The test then belongs to the new place: TestPath
// and the newest history entry both name it.
TEST_F(SaveFile, ModeThreeWritesToTheGivenPath) {
    ScriptedPrompt prompt;
    const std::string previous = app.files.TestPath;
    app.fileio.WorkFile = Home("KZRDAT/EXAMPLES/copy1").string();
    Save(prompt, kFileTest, 3);
    EXPECT_TRUE(IsFile(Home("KZRDAT/EXAMPLES/copy1")));
    const std::string written = ReadBytes(Home("KZRDAT/EXAMPLES/copy1"));
    EXPECT_NE(std::string::npos, written.find("\r\n-9999\r\n" + app.fileio.WorkFile + "\r\n"))
        << "the file's own path line names the file it was saved to";
    // The old path may not occur anywhere in the new file. This catches a save that writes the
    // path lines before it has the new path in hand.
    EXPECT_EQ(std::string::npos, written.find(previous));
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(Home("KZRDAT/EXAMPLES/copy1").string(), app.files.TestPath);
    EXPECT_EQ(app.files.TestPath, app.history.HistFile[0]);
}

// Only the file name of the old path counts for heads and engines: C:\old\place\XHead\gm-462 is
// written to Head/gm-462. There is no category folder in between, as there is for a test.
TEST_F(SaveFile, SaveOfAHeadOrEngineGoesToTheUsersFolderWhateverItsFolderWas) {
    ScriptedPrompt prompt;
    app.files.HeadPath = "C:\\old\\place\\XHead\\gm-462";
    app.files.EnginePath = "C:\\old\\xengine\\sb400";
    Save(prompt, kFileHead, 2);
    Save(prompt, kFileEngine, 2);
    EXPECT_TRUE(IsFile(Home("Head/gm-462")));
    EXPECT_TRUE(IsFile(Home("ENGINE/sb400")));
    EXPECT_EQ(0, app.test.HeadChanged);
    EXPECT_EQ(0, app.test.EngineChanged);
    // Saving a head or an engine on its own does not save the test that uses it, so the test's
    // flag must stay at 1.
    EXPECT_EQ(1, app.test.TestChanged);
    // An engine file has its own header, ending in -ENGINE, where the work file has the plain
    // KZR-VXQ*3.00.
    EXPECT_EQ(0u, ReadBytes(Home("ENGINE/sb400")).find("KZR-VXQ*3.00-ENGINE\r\n350 Chevy\r\n"));
}

// A plain Save of an example file must not overwrite the example. Even with UseWinDialog set, the
// save goes straight to the user's ENGINE or Head folder, and SaveMode ends up as 3 for the
// engine.
TEST_F(SaveFile, WithTheSystemDialogSaveLeavesTheExampleFolderWithoutShowingTheDialog) {
    ScriptedPrompt prompt;
    int dialogs = 0;
    // Answers as Cancel would, so if the dialog did open, the save would write nothing and the
    // file checks would fail along with the count.
    hooks.SystemFileDialog = [&](const SystemDialogRequest&) -> std::optional<std::string> {
        ++dialogs;
        return std::nullopt;
    };
    app.files.EnginePath = app.prefs.DataPath + "/xengine/sb400";
    // The engine path above uses forward slashes and this one backslashes; both must be recognised
    // as lying in an example folder.
    app.files.HeadPath = app.prefs.DataPath + "\\xhead\\gm-462";
    app.fileio.UseWinDialog = 1;
    Save(prompt, kFileEngine, 2);
    EXPECT_EQ(3, app.fileio.SaveMode);
    // A save resets this flag, as the last check shows, so it has to be set again for the head.
    app.fileio.UseWinDialog = 1;
    Save(prompt, kFileHead, 2);
    EXPECT_EQ(0, dialogs);
    EXPECT_TRUE(IsFile(Home("ENGINE/sb400")));
    EXPECT_TRUE(IsFile(Home("Head/gm-462")));
    EXPECT_FALSE(fs::exists(Home("XENGINE/sb400")));
    EXPECT_EQ(0, app.fileio.UseWinDialog);
}

// Modes 0 and -1 both hand over to ShowSaveForm when the system dialog is not in use. Nothing has
// been written at that point, so TestChanged must still be 1.
TEST_F(SaveFile, SaveAsWithoutTheSystemDialogShowsTheSaveDialogAndWritesNothing) {
    ScriptedPrompt prompt;
    int shown = 0;
    hooks.ShowSaveForm = [&] { ++shown; };
    Save(prompt, kFileTest, 0);
    Save(prompt, kFileTest, -1);
    EXPECT_EQ(2, shown);
    EXPECT_EQ(1, app.test.TestChanged);
    // This is the file a mode 1 save writes; modes 0 and -1 must not fall through to it.
    EXPECT_FALSE(fs::exists(Home("KZCURDAT.VXQ")));
}

// The first answer has a character that is not allowed, so a message comes up and the dialog opens
// a second time. The second answer is accepted, and the title, category, dialog folder and main
// caption all follow it.
TEST_F(SaveFile, SaveAsThroughTheSystemDialogChecksTheNameAndTakesTheNewName) {
    std::vector<SystemDialogRequest> requests;
    const std::vector<std::string> answers = {Home("KZRDAT/Smith/bad?name").string(),
                                              Home("KZRDAT/EXAMPLES/new-one").string()};
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        requests.push_back(r);
        // The request has just been stored, so the first call sees a size of 1 and takes
        // answers[0]. There must be one answer for each dialog the save opens.
        return answers[requests.size() - 1];
    };
    int captions = 0;
    hooks.SetMainCaption = [&] { ++captions; };
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CR("The name you entered:\n\n      bad?name\n\nCan not be used because it contains this "
                            "character:\n\n      ?\n\nEnter a different name."),
                         kAppTitle, Buttons::OK, Answer::OK);
    app.fileio.UseWinDialog = 1;
    app.fileio.LastDlgFolder = Home("KZRDAT/Smith").string();
    Save(prompt, kFileTest, 0);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("Save a File", requests[0].title);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(Home("KZRDAT/Smith").string(), requests[0].initial_dir);
    EXPECT_EQ("H-1021", requests[0].file_name);
    // The refused name is offered again, without its folder, so that the user can correct it.
    EXPECT_EQ("bad?name", requests[1].file_name);
    EXPECT_TRUE(IsFile(Home("KZRDAT/EXAMPLES/new-one")));
    EXPECT_EQ(Home("KZRDAT/EXAMPLES/new-one").string(), app.files.TestPath);
    EXPECT_EQ("new-one", app.files.TestTitle);
    EXPECT_EQ("EXAMPLES", app.files.TestCategory);
    // LastDlgFolder was the starting folder of the first dialog; after the save it is the folder
    // the file went to.
    EXPECT_EQ(Home("KZRDAT/EXAMPLES").string(), app.fileio.LastDlgFolder);
    EXPECT_EQ(1, captions);
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(0, app.fileio.UseWinDialog);
}

// Saving a head under a new name changes the head only. The test keeps its path and title, and
// SetMainCaption is not called, against one call when a test is saved this way.
TEST_F(SaveFile, AHeadSavedThroughTheSystemDialogLeavesTheTestsNameAlone) {
    ScriptedPrompt prompt;
    hooks.SystemFileDialog = [&](const SystemDialogRequest&) -> std::optional<std::string> {
        return Home("Head/new-head").string();
    };
    int captions = 0;
    hooks.SetMainCaption = [&] { ++captions; };
    const std::string test_path = app.files.TestPath;
    app.fileio.UseWinDialog = 1;
    Save(prompt, kFileHead, 0);
    EXPECT_TRUE(IsFile(Home("Head/new-head")));
    // The head file's own path line (the second) names the file it was saved to.
    EXPECT_NE(std::string::npos,
              ReadBytes(Home("Head/new-head")).find("\r\n-9999\r\n" + test_path + "\r\n" + Home("Head/new-head").string() + "\r\n"));
    EXPECT_EQ(test_path, app.files.TestPath);
    EXPECT_EQ("H-1021", app.files.TestTitle);
    EXPECT_EQ(0, captions);
    EXPECT_EQ(0, app.test.HeadChanged);
}

TEST_F(SaveFile, CancelInTheSystemDialogWritesNothing) {
    ScriptedPrompt prompt;
    hooks.SystemFileDialog = [](const SystemDialogRequest&) -> std::optional<std::string> { return std::nullopt; };
    app.fileio.UseWinDialog = 1;
    Save(prompt, kFileTest, 0);
    EXPECT_EQ(1, app.test.TestChanged);
    // Cancel has to reset the flag too; left at 1, it would send the next save to the system
    // dialog as well.
    EXPECT_EQ(0, app.fileio.UseWinDialog);
}

TEST_F(SaveFile, TheSystemDialogAsksBeforeReplacingAFile) {
    // No shows the dialog again for another name; Cancel ends the save; Yes replaces.
    struct Case {
        std::vector<Answer> answers;
        // How often the system dialog must open: once to begin with, and once more after each No.
        size_t dialogs;
        // Whether the old bytes are gone and TestChanged is cleared; the two have to go together.
        bool replaced;
    };
    const Case cases[] = {{{Answer::Cancel}, 1, false}, {{Answer::No, Answer::Yes}, 2, true}};
    for (const Case& c : cases) {
        // Written anew for each case, because this text is how the check below tells a kept file
        // from a replaced one.
        WriteBytes(Home("KZRDAT/Smith/taken"), "old file");
        size_t dialogs = 0;
        hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
            ++dialogs;
            if (dialogs == 2) {
                EXPECT_EQ("taken", r.file_name) << "the dialog comes back on the refused name";
            }
            // The same taken name comes back every time, so each dialog leads to the question
            // again: No followed by Yes makes two dialogs and two questions.
            return Home("KZRDAT/Smith/taken").string();
        };
        ScriptedPrompt prompt;
        for (Answer a : c.answers)
            prompt.ExpectMessage("This file already exists.  Do you want to replace it?", "File Already Exists",
                                 Buttons::YesNoCancel, a);
        app.fileio.UseWinDialog = 1;
        // A completed save clears the flag, so it is set for each case and the order of the cases
        // does not matter.
        app.test.TestChanged = 1;
        Save(prompt, kFileTest, 0);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(c.dialogs, dialogs);
        EXPECT_EQ(c.replaced, ReadBytes(Home("KZRDAT/Smith/taken")) != "old file");
        EXPECT_EQ(c.replaced ? 0 : 1, app.test.TestChanged);
    }
}

// Adds a removable drive to the state of SaveFile. An ordinary folder plays the drive, and
// FloppyMode 1 turns a mode 2 save into a copy to it.
class RemovableDrive : public SaveFile {
protected:
    void SetUp() override {
        SaveFile::SetUp();
        fs::create_directories(Home("floppy"));
        app.prefs.FloppyDrive = Home("floppy").string() + "/";
        app.fileio.FloppyMode = 1;
        path_before = app.files.TestPath;
    }
    // TestPath as the open left it; neither a copy nor a failed one may change it.
    std::string path_before;
};

// The same mode 2 save without FloppyMode clears the flag and adds a history entry. A copy does
// neither, because the test's own file still lacks the edits.
TEST_F(RemovableDrive, ACopyGoesToTheDriveAndTheTestKeepsItsPathAndFlags) {
    ScriptedPrompt prompt;
    Save(prompt, kFileTest, 2);
    EXPECT_TRUE(IsFile(Home("floppy/H-1021")));
    EXPECT_EQ(path_before, app.files.TestPath);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ("", app.history.HistFile[0]);
}

// No and Cancel both keep the old copy here. In the system dialog No asks for another name, but a
// copy to the drive has no dialog to go back to.
TEST_F(RemovableDrive, AnExistingFileIsReplacedOnlyAfterYes) {
    WriteBytes(Home("floppy/H-1021"), "old copy");
    // Yes has to come last: the old copy is written once before the loop, and Yes replaces the
    // text that the other two rounds look for.
    for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage("This file already exists.  Do you want to replace it?", "File Already Exists",
                             Buttons::YesNoCancel, answer);
        Save(prompt, kFileTest, 2);
        EXPECT_EQ(answer == Answer::Yes, ReadBytes(Home("floppy/H-1021")) != "old copy");
        EXPECT_EQ(path_before, app.files.TestPath);
    }
}

TEST_F(RemovableDrive, AFailedWriteGivesTheFloppyMessage) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage("Problem writing to Floppy Disk.  Be sure a formatted disk with plenty of unused space is "
                         "installed and the disk drive door is closed.",
                         kAppTitle, Buttons::OK, Answer::OK);
    // This folder is not created, so the write must fail. A library save with a missing folder
    // names that folder in its message; a copy to the drive gives the floppy text instead.
    app.prefs.FloppyDrive = Home("no-disk").string() + "/";
    Save(prompt, kFileTest, 2);
    EXPECT_EQ(path_before, app.files.TestPath);
}

// ---------------------------------------------------------------------------------------------
// Failed writes: the message, and nothing changed on disk or in memory.

TEST_F(SaveFile, AMissingCategoryFolderIsReportedAndNothingChanges) {
    ScriptedPrompt prompt;
    // No folder Gone exists under KZRDAT. The message gives the whole target including the file
    // name, not just the folder that is missing.
    const std::string target = app.prefs.DataPath + "/KZRDAT/Gone/H-1021";
    prompt.ExpectMessage(CR("Can't find this folder (directory):\n\n" + target +
                            "\n\nIf you were doing a 'Save' command, you may need to do the 'Save As' command."),
                         kAppTitle, Buttons::OK, Answer::OK);
    app.files.TestPath = "C:\\x\\KZRDAT\\Gone\\H-1021";
    Save(prompt, kFileTest, 2);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ("", app.history.HistFile[0]);
}

// Save puts the file into the library folder of its kind (a test into the category folder named
// like the folder it came from). When that folder is not there, nothing is written and the file
// names the place it was opened from, also while the message is up (the main window's refresh
// runs meanwhile): the current test is still the one the user opened.
TEST_F(SaveFile, ASaveThatCannotWriteLeavesTheFilesPathAsItWas) {
    // The box's text is checked; what the file's path was while the box was up is kept.
    struct PathAtTheBox : ScriptedPrompt {
        // Reads the path that belongs to the current case; it is assigned per case because each
        // kind keeps its path in a different member.
        std::function<std::string()> path_now;
        // Gets one entry per message, so comparing it with a single path also proves that one box
        // came up and no more.
        std::vector<std::string> seen;
        Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                       int default_button) override {
            // Recorded while the save is still waiting for its answer. A save that set the new
            // path first and put the old one back after the failure would pass the check at the
            // end but not this one.
            seen.push_back(path_now());
            return ScriptedPrompt::Message(text, title, buttons, icon, default_button);
        }
    };
    // Outside exists at the top of the home folder but not under KZRDAT, so the first case comes
    // from a real folder and still has no category folder to go to.
    fs::create_directories(Home("Outside"));
    struct Case {
        int kind;
        // Selects the member of CurrentFiles that holds the path for this kind, so one loop body
        // can serve tests, heads and engines.
        std::string CurrentFiles::*path;
        std::string opened_from;
        std::string target;
    };
    const std::string data = app.prefs.DataPath;
    const Case cases[] = {
        {kFileTest, &CurrentFiles::TestPath, Home("Outside/FLOWTEST.FloPro1").string(),
         data + "/KZRDAT/Outside/FLOWTEST.FloPro1"},
        {kFileTest, &CurrentFiles::TestPath, "C:\\x\\KZRDAT\\Gone\\H-1021", data + "/KZRDAT/Gone/H-1021"},
        {kFileHead, &CurrentFiles::HeadPath, Home("Outside/sbc-202").string(), data + "/Head/sbc-202"},
        {kFileEngine, &CurrentFiles::EnginePath, Home("Outside/sb400").string(), data + "/ENGINE/sb400"},
    };
    // The category folders of the two test cases are missing anyway; for the head and engine cases
    // the library folders must be taken away to make the write fail.
    fs::remove_all(Home("Head"));
    fs::remove_all(Home("ENGINE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened_from);
        PathAtTheBox prompt;
        prompt.path_now = [&]() { return app.files.*c.path; };
        prompt.ExpectMessage(CR("Can't find this folder (directory):\n\n" + c.target +
                                "\n\nIf you were doing a 'Save' command, you may need to do the 'Save As' command."),
                             kAppTitle, Buttons::OK, Answer::OK);
        app.files.*c.path = c.opened_from;
        app.test.TestChanged = app.test.HeadChanged = app.test.EngineChanged = 1;
        Save(prompt, c.kind, 2);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(std::vector<std::string>{c.opened_from}, prompt.seen) << "while the message was up";
        EXPECT_EQ(c.opened_from, app.files.*c.path);
        EXPECT_FALSE(fs::exists(c.target));
        EXPECT_EQ(0, app.fileio.SaveWritten);
        EXPECT_EQ(1, app.test.TestChanged);
        EXPECT_EQ("", app.history.HistFile[0]);
    }
}

// ENGINE2 is a file, so ENGINE2/sb400 has no folder to go into. The user gets the same message as
// for a missing folder, and the file in the way must keep its content.
TEST_F(SaveFile, AFolderPathThatIsAFileIsReportedAndTheFileKept) {
    ScriptedPrompt prompt;
    WriteBytes(Home("ENGINE2"), "a file, not a folder");
    const std::string target = Home("ENGINE2").string() + "/sb400";
    prompt.ExpectMessage(CR("Can't find this folder (directory):\n\n" + target +
                            "\n\nIf you were doing a 'Save' command, you may need to do the 'Save As' command."),
                         kAppTitle, Buttons::OK, Answer::OK);
    app.fileio.WorkFile = target;
    Save(prompt, kFileEngine, 3);
    EXPECT_EQ("a file, not a folder", ReadBytes(Home("ENGINE2")));
    EXPECT_EQ(1, app.test.EngineChanged);
}

// Lets the save fail at four different stages in turn. Whichever stage it is, the old bytes must
// still be on disk and the edited cell still in memory, so the user can try again.
TEST_F(SaveFile, AWriteThatFailsHalfWayKeepsTheTestOnDiskAndInMemory) {
    const std::string before = ReadBytes(Home("KZRDAT/Smith/H-1021"));
    for (WriteFault fault : {WriteFault::Open, WriteFault::Write, WriteFault::Flush, WriteFault::Rename}) {
        app.test.Cell(0, 1, 7) = "999.9";  // a change the failed save must not lose nor store
        {
            // The inner block ends the fault together with this object, before the file is read
            // back and checked.
            ScopedWriteFault injected(fault);
            app.fileio.WorkFile = Home("KZRDAT/Smith/H-1021").string();
            app.fileio.FileKind = kFileTest;
            app.fileio.SaveMode = 3;
            // The cause differs by fault; the rest of the text is fixed.
            const std::string text = SaveFailedText(Home("KZRDAT/Smith/H-1021").string(), false, false, "CAUSE");
            // The cause is not known beforehand, so the box is recorded and compared in parts.
            // SaveSpecFile is called directly here because the Save helper takes a ScriptedPrompt.
            testing::RecordingPrompt prompt;
            SaveSpecFile(app, prompt, hooks);
            ASSERT_EQ(1u, prompt.boxes.size());
            const std::string& shown = prompt.boxes[0].text;
            // Compares the fixed text around the cause. If the text were "ab CAUSE cd", the box
            // would have to begin with "ab " and end with " cd", which starts 5 characters, the
            // length of CAUSE, after the place where the cause begins.
            EXPECT_EQ(text.substr(0, text.find("CAUSE")), shown.substr(0, text.find("CAUSE")));
            EXPECT_TRUE(shown.ends_with(text.substr(text.find("CAUSE") + 5)));
            EXPECT_EQ(kAppTitle, prompt.boxes[0].title);
        }
        EXPECT_EQ(before, ReadBytes(Home("KZRDAT/Smith/H-1021"))) << "fault " << static_cast<int>(fault);
        EXPECT_EQ("999.9", app.test.Cell(0, 1, 7));
        // Set once in SetUp and not again in the loop, so a clear in one round would be seen in
        // that round and in those after it.
        EXPECT_EQ(1, app.test.TestChanged);
        EXPECT_EQ("", app.history.HistFile[0]);
    }
}

// FloppyMode is not set here. The a: at the start of the target is what brings this advice in
// place of the message about a missing folder.
TEST_F(SaveFile, APathOnTheFloppyLettersGetsTheFloppyAdvice) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage("This file was probably Opened from a Floppy Drive.  Use 'Save As' to save it to a new folder.",
                         kAppTitle, Buttons::OK, Answer::OK);
    app.fileio.WorkFile = "a:\\H-1021";
    Save(prompt, kFileTest, 3);
    EXPECT_EQ(1, app.test.TestChanged);
}

// Blanking throws the head away, so it may only follow a completed write; after a failed one the
// head in memory may be the only copy. The first half saves and expects a blank head, the second
// fails and expects the value to be kept.
TEST_F(SaveFile, BlankAfterSaveEmptiesTheHeadOnlyAfterACompletedWrite) {
    ScriptedPrompt prompt;
    app.fileio.BlankAfterSave = 1;
    app.files.HeadPath = app.prefs.DataPath + "/Head/sbc-202";
    Save(prompt, kFileHead, 2);
    EXPECT_TRUE(IsFile(Home("Head/sbc-202")));
    // In a blanked head the first spec reads -1, not an empty string.
    EXPECT_EQ("-1", app.test.Spec(kSecHead, 0));
    EXPECT_EQ("", app.files.HeadPath);

    ScriptedPrompt failing;
    failing.ExpectMessageAnyTitle(CR("Can't find this folder (directory):\n\n" + app.prefs.DataPath +
                                     "/Head/x\n\nIf you were doing a 'Save' command, you may need to do the 'Save As' "
                                     "command."),
                                  Buttons::OK, Answer::OK);
    // The first save has blanked the head, so a value is put in that another blanking would
    // destroy.
    app.test.Spec(kSecHead, 1) = "2.100";
    fs::remove_all(Home("Head"));
    // A bare name without a folder is enough: the target becomes Head/x under the data folder, as
    // the expected message shows.
    app.files.HeadPath = "x";
    Save(failing, kFileHead, 2);
    EXPECT_EQ("2.100", app.test.Spec(kSecHead, 1));
}

}  // namespace
}  // namespace corvanta
