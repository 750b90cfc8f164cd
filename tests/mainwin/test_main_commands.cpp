/*
 * Runs the Exit, Save and New commands, and the two ways of ending without questions, on a changed
 * test in a scratch home. Message boxes are replaced by scripted answers, which must be queued
 * before the command in the order they appear, and the dialogs by hooks that count their calls.
 * Exit asks whether to quit, then whether to save, and afterwards writes the current work file,
 * the configuration and the shutdown marker. A cancel, refusal or failed write along the way
 * leaves CancelExit at 1 and no marker, and the tests read the outcome from the files in the home.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "mainwin/main_commands.h"
#include "mainwin_fixture.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;

// A loaded, changed test in a program home of its own.
struct Session {
    // The hooks set up in the constructor capture this object, so a Session has to stay where it
    // was built and must not be copied or moved.
    ScratchHome home;
    AppState app;
    MainWinState mw;
    ScriptedPrompt prompt;
    CommandHooks hooks;
    int new_test_shown = 0;
    int dialogs = 0;
    std::optional<std::string> dialog_answer;  // what the system Save dialog returns

    explicit Session(const std::string& category = "Customer") {
        testing::PrepareState(app, home);
        testing::LoadFixture(app, home, "mainwin_4cyl.vxq");
        // Removed so that finding a current work file later proves that the command under test
        // wrote it.
        std::filesystem::remove(home.File(kCurrentWorkFile));
        // The loaded test is given a path in the chosen category. Only the folder is created, not
        // the file, so TestFile() exists only after a real save.
        SetPath(JoinPath(JoinPath(JoinPath(home.Path().string(), "KZRDAT"), category), "Inline 4 street"));
        std::filesystem::create_directories(home.Path() / "KZRDAT" / category);
        app.test.TestChanged = 1;
        hooks.ShowNewTest = [this]() { ++new_test_shown; };
        hooks.file.SystemFileDialog = [this](const SystemDialogRequest& r) -> std::optional<std::string> {
            ++dialogs;
            // A command that asked for an Open dialog here would fail the test, even if the answer
            // suited it.
            EXPECT_TRUE(r.save);
            return dialog_answer;
        };
    }
    // The test's file, its title and category as an open would leave them.
    void SetPath(const std::string& path) {
        app.files.TestPath = path;
        std::string folder;
        SplitPath(folder, app.files.TestPath, app.files.TestTitle, app.files.TestCategory);
    }
    // The name is fixed: after SetPath with another title this still points at "Inline 4 street".
    std::filesystem::path TestFile(const std::string& category = "Customer") const {
        return home.Path() / "KZRDAT" / category / "Inline 4 street";
    }
    void ExpectQuit(Answer a) { prompt.ExpectMessage("Quit Corvanta ?", "", Buttons::YesNoCancel, a); }
    void ExpectSaveChanges(Answer a) {
        prompt.ExpectMessage("Do you want to save your changes to Inline 4 street", "Save Changes ?",
                             Buttons::YesNoCancel, a);
    }
    bool Exit() { return ExitCommand(app, mw, prompt, hooks); }
    // All three files are required together, because a run that stops partway may leave some of
    // them.
    bool ExitFilesWritten() const {
        return home.Has(kCurrentWorkFile) && home.Has(kConfigFileName) && home.Has(kShutdownMarkerName);
    }
};

TEST(ExitCommand, NoOrCancelToTheQuitQuestionKeepsTheProgramRunning) {
    for (Answer a : {Answer::No, Answer::Cancel}) {
        Session s;
        s.ExpectQuit(a);
        EXPECT_FALSE(s.Exit());
        // CancelExit tells the caller to stay open and agrees with the false return value.
        EXPECT_EQ(1, s.mw.CancelExit);
        EXPECT_FALSE(s.home.Has(kConfigFileName));
        EXPECT_FALSE(s.home.Has(kShutdownMarkerName));
    }
}

TEST(ExitCommand, UnchangedTestWritesTheCurrentWorkFileConfigurationAndMarker) {
    Session s;
    // With the flag cleared, the quit question is the only one scripted, and the test file must
    // remain absent.
    s.app.test.TestChanged = 0;
    s.ExpectQuit(Answer::Yes);
    EXPECT_TRUE(s.Exit());
    EXPECT_EQ(0, s.mw.CancelExit);
    EXPECT_TRUE(s.ExitFilesWritten());
    EXPECT_EQ("Shutdown OK\r\n", s.home.Read(kShutdownMarkerName));
    EXPECT_FALSE(std::filesystem::exists(s.TestFile()));
    // Nothing is written beside the program home.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(CORVANTA_DATA_DIR) / kConfigFileName));
}

TEST(ExitCommand, NoTestAndNoTitleAsksNothingAboutSaving) {
    Session s;
    // TestChanged is still 1 here. The save question is skipped because no test is loaded and
    // there is no title.
    s.app.TestLoaded = 0;
    s.app.files.TestTitle.clear();
    s.ExpectQuit(Answer::Yes);
    EXPECT_TRUE(s.Exit());
    EXPECT_TRUE(s.ExitFilesWritten());
}

TEST(ExitCommand, SaveChangesCancelStaysAndNoGoesOnWithoutSaving) {
    Session cancel;
    cancel.ExpectQuit(Answer::Yes);
    // Cancel at the second question undoes the Yes to the first: nothing is written and the
    // program stays.
    cancel.ExpectSaveChanges(Answer::Cancel);
    EXPECT_FALSE(cancel.Exit());
    EXPECT_EQ(1, cancel.mw.CancelExit);
    EXPECT_FALSE(cancel.home.Has(kConfigFileName));

    Session no;
    no.ExpectQuit(Answer::Yes);
    no.ExpectSaveChanges(Answer::No);
    EXPECT_TRUE(no.Exit());
    EXPECT_TRUE(no.ExitFilesWritten());
    // No loses nothing for good: the test file is not written, but the current work file is among
    // the exit files just checked.
    EXPECT_FALSE(std::filesystem::exists(no.TestFile()));
}

TEST(ExitCommand, SaveChangesYesSavesUnderTheTestsNameThenEnds) {
    Session s;
    s.ExpectQuit(Answer::Yes);
    s.ExpectSaveChanges(Answer::Yes);
    EXPECT_TRUE(s.Exit());
    EXPECT_TRUE(std::filesystem::exists(s.TestFile()));
    EXPECT_EQ(0, s.app.test.TestChanged);
    EXPECT_TRUE(s.ExitFilesWritten());
    // A test with a title and a usable category is saved under its own path without the system
    // dialog.
    EXPECT_EQ(0, s.dialogs);
}

TEST(ExitCommand, TestOfTheExamplesIsRefusedAndTheProgramStays) {
    Session s("Examples");
    s.ExpectQuit(Answer::Yes);
    s.ExpectSaveChanges(Answer::Yes);
    // The Yes is followed by a refusal, and the refused save ends the whole exit. The user must
    // save elsewhere or answer No to leave.
    s.prompt.ExpectMessage(CR("You can not save changes to the Example Customer.\n\nTo save changes to the test file "
                              "Inline 4 street, you must click on File, then Save As at the Main Screen, then choose "
                              "a different Customer or Add a new Customer to save this test file to."),
                           "Can't Save Changes to Customer Examples", Buttons::OK, Answer::OK);
    EXPECT_FALSE(s.Exit());
    EXPECT_EQ(1, s.mw.CancelExit);
    EXPECT_FALSE(std::filesystem::exists(s.TestFile("Examples")));
    EXPECT_FALSE(s.home.Has(kConfigFileName));
}

TEST(ExitCommand, UntitledTestIsSavedAsBeforeTheProgramEnds) {
    Session s;
    s.SetPath(JoinPath(JoinPath(JoinPath(s.home.Path().string(), "KZRDAT"), "Customer"), "Untitled"));
    const std::string chosen = (s.home.Path() / "KZRDAT" / "Customer" / "Ported 4").string();
    // The hook returns this path as if the user had picked it. The save then goes there, and the
    // title changes from Untitled to Ported 4.
    s.dialog_answer = chosen;
    s.ExpectQuit(Answer::Yes);
    s.prompt.ExpectMessage("Do you want to save your changes to Untitled", "Save Changes ?", Buttons::YesNoCancel,
                           Answer::Yes);
    EXPECT_TRUE(s.Exit());
    EXPECT_EQ(1, s.dialogs);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_FALSE(std::filesystem::exists(s.home.Path() / "KZRDAT" / "Customer" / "Untitled"))
        << "never written under \"Untitled\"";
    EXPECT_EQ("Ported 4", s.app.files.TestTitle);
    EXPECT_TRUE(s.ExitFilesWritten());
}

TEST(ExitCommand, CancelledSaveAsKeepsTheProgramRunning) {
    Session s;
    s.SetPath(JoinPath(JoinPath(JoinPath(s.home.Path().string(), "KZRDAT"), "Customer"), "untitled"));
    // An empty answer stands for Cancel in the dialog. The lower case title shows that the
    // Untitled check ignores case.
    s.dialog_answer = std::nullopt;
    s.ExpectQuit(Answer::Yes);
    s.prompt.ExpectMessage("Do you want to save your changes to untitled", "Save Changes ?", Buttons::YesNoCancel,
                           Answer::Yes);
    EXPECT_FALSE(s.Exit());
    EXPECT_EQ(1, s.dialogs);
    EXPECT_EQ(1, s.mw.CancelExit);
    // The change flag survives the cancelled save, so the next exit asks again.
    EXPECT_EQ(1, s.app.test.TestChanged);
    EXPECT_FALSE(s.home.Has(kConfigFileName));
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName));
}

TEST(ExitCommand, FailedSaveKeepsTheProgramRunning) {
    Session s;
    // Removing the folder makes the save fail. The path is put together by hand because the
    // failure message quotes it in full.
    std::filesystem::remove_all(s.home.Path() / "KZRDAT");
    const std::string path = JoinPath(JoinPath(JoinPath(s.home.Path().string(), "KZRDAT"), "Customer"),
                                      "Inline 4 street");
    s.ExpectQuit(Answer::Yes);
    s.ExpectSaveChanges(Answer::Yes);
    s.prompt.ExpectMessage(SaveFailedText(path, false, true, ""), kAppTitle, Buttons::OK, Answer::OK);
    EXPECT_FALSE(s.Exit());
    EXPECT_EQ(1, s.mw.CancelExit);
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName));
}

TEST(ExitCommand, FailedCurrentWorkSaveKeepsTheProgramRunningWithoutTheMarker) {
    Session s;
    // With no changes to save, the first file Exit writes is the current work file, and that is
    // where the injected fault strikes.
    s.app.test.TestChanged = 0;
    s.ExpectQuit(Answer::Yes);
    s.prompt.ExpectMessage(SaveFailedText(s.home.File(kCurrentWorkFile).string(), false, false, std::strerror(EACCES)),
                           kAppTitle, Buttons::OK, Answer::OK);
    {
        ScopedWriteFault injected(WriteFault::Rename);
        EXPECT_FALSE(s.Exit()) << "the next start must still offer the crash reload";
    }
    EXPECT_TRUE(s.prompt.AllShown());
    EXPECT_EQ(1, s.mw.CancelExit);
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName));
    // Exit stops at the first failed write, so the configuration is not written either.
    // EndWithoutQuestions differs here and still writes it.
    EXPECT_FALSE(s.home.Has(kConfigFileName));
}

TEST(EndWithoutQuestions, WritesWhatExitWritesWhenEveryQuestionIsAnsweredNo) {
    Session s;  // a changed test: Exit would ask twice
    // A value that is not in any saved file, used as a probe: it can return in the last check only
    // by way of the current work file.
    s.app.test.Cell(0, 1, 7) = "123.4";
    s.app.history.HistFile[0] = s.app.files.TestPath;
    // Unusual values are put in the shared file request. The save of the current work needs that
    // request itself, so the checks below show that it is put back afterwards.
    s.app.fileio.SaveMode = 0;  // a command under way keeps its request
    s.app.fileio.WorkFile = "kept";
    EXPECT_TRUE(EndWithoutQuestions(s.app, s.prompt, s.hooks.file));
    EXPECT_TRUE(s.prompt.Shown().empty()) << "no box";
    EXPECT_TRUE(s.ExitFilesWritten());
    EXPECT_FALSE(std::filesystem::exists(s.TestFile())) << "the test itself is not saved";
    EXPECT_EQ(1, s.app.test.TestChanged);
    EXPECT_EQ(0, s.app.fileio.SaveMode);
    EXPECT_EQ("kept", s.app.fileio.WorkFile);
    // The next start finds the change in the current work and the history in the configuration.
    AppState next;
    // A second AppState on the same home plays the next start: it reads the configuration first,
    // then opens the current work as a test file.
    testing::PrepareState(next, s.home);
    ASSERT_TRUE(ReadConfig(next));
    EXPECT_EQ(s.app.files.TestPath, next.history.HistFile[0]);
    int mode = kOpenCurrentWork;
    next.fileio.FileKind = kFileTest;
    OpenSpecFile(next, s.prompt, mode, {});
    EXPECT_EQ("123.4", next.test.Cell(0, 1, 7));
}

TEST(EndWithoutQuestions, CurrentWorkThatCanNotBeWrittenLeavesNoMarkerButTheConfiguration) {
    Session s;
    // A folder with the file's name makes the write fail with EISDIR, without any injected fault.
    std::filesystem::create_directories(s.home.File(kCurrentWorkFile));  // in the way of the file
    s.app.history.HistFile[0] = s.app.files.TestPath;
    // The failed current work file does not stop the rest: the configuration, and the history in
    // it, is still written. Only the marker is held back, and the result is false.
    s.prompt.ExpectMessageAnyTitle(
        SaveFailedText(s.home.File(kCurrentWorkFile).string(), false, false, std::strerror(EISDIR)), Buttons::OK,
        Answer::OK);
    EXPECT_FALSE(EndWithoutQuestions(s.app, s.prompt, s.hooks.file));
    EXPECT_TRUE(s.prompt.AllShown());
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName)) << "the next start asks about the last test";
    ASSERT_TRUE(s.home.Has(kConfigFileName));
    AppState next;
    testing::PrepareState(next, s.home);
    ASSERT_TRUE(ReadConfig(next));
    EXPECT_EQ(s.app.files.TestPath, next.history.HistFile[0]);
}

TEST(EndWithoutQuestions, AHomeThatCanNotBeWrittenGetsNothingAndTheSessionKeepsNoMarker) {
    Session read_only;
    read_only.app.paths.home_read_only = true;
    // In a read-only home, writing nothing counts as success, so both calls return true and show
    // no box.
    EXPECT_TRUE(EndWithoutQuestions(read_only.app, read_only.prompt, read_only.hooks.file));
    EXPECT_TRUE(KeepForSessionEnd(read_only.app, read_only.prompt, read_only.hooks.file));
    EXPECT_FALSE(read_only.home.Has(kConfigFileName));
    EXPECT_FALSE(read_only.home.Has(kCurrentWorkFile));

    Session session;
    // This call writes the same current work file and configuration as a real end, but leaves out
    // the marker.
    EXPECT_TRUE(KeepForSessionEnd(session.app, session.prompt, session.hooks.file));
    EXPECT_TRUE(session.home.Has(kCurrentWorkFile));
    EXPECT_TRUE(session.home.Has(kConfigFileName));
    EXPECT_FALSE(session.home.Has(kShutdownMarkerName)) << "the session may still go on";
    EXPECT_TRUE(session.prompt.Shown().empty());
}

TEST(SaveCommand, ExamplesAreRefusedAndUntitledGoesThroughSaveAs) {
    // Capitals are used so that the refusal is seen to ignore case.
    Session ex("EXAMPLES");
    ex.prompt.ExpectMessage("You can NOT save a test file to the 'Examples' Customer.  Use the 'Save As' command and "
                            "save this test to a new Customer not called 'Examples'.",
                            "", Buttons::OK, Answer::OK);
    EXPECT_FALSE(SaveCommand(ex.app, ex.prompt, ex.hooks));

    // An empty title is treated like Untitled in any spelling: there is no usable name, so Save
    // turns into Save As.
    for (const char* title : {"UNTITLED", "UnTitled", ""}) {
        Session s;
        s.SetPath(JoinPath(JoinPath(s.home.Path().string(), "KZRDAT\\Customer"), title));
        int save_as = 0;
        // This hook replaces the Save As step as a whole, so the system dialog is not reached. Its
        // false means cancelled, and SaveCommand passes that on.
        s.hooks.SaveAsDialog = [&]() {
            ++save_as;
            return false;
        };
        EXPECT_FALSE(SaveCommand(s.app, s.prompt, s.hooks)) << title;
        EXPECT_EQ(1, save_as) << title;
    }
}

TEST(NewCommand, UnchangedTestOpensTheNewTestScreen) {
    Session s;
    s.app.test.TestChanged = 0;
    NewCommand(s.app, s.prompt, s.hooks);
    EXPECT_EQ(1, s.new_test_shown);
    // StartingNewTest stays set after the screen is shown. The tests below look at it to see
    // whether a new test is still under way.
    EXPECT_EQ(1, s.app.StartingNewTest);
}

TEST(NewCommand, SaveQuestionAnswers) {
    const std::string question = "Do you want to save your changes to Inline 4 street before starting a New Test ?";
    {
        Session s;
        s.prompt.ExpectMessage(question, "Save Changes ?", Buttons::YesNoCancel, Answer::Cancel);
        NewCommand(s.app, s.prompt, s.hooks);
        EXPECT_EQ(0, s.new_test_shown);
        EXPECT_EQ(0, s.app.StartingNewTest);
    }
    {
        Session s;
        s.prompt.ExpectMessage(question, "Save Changes ?", Buttons::YesNoCancel, Answer::No);
        NewCommand(s.app, s.prompt, s.hooks);
        // No goes straight to the New Test screen, and the changes are not written to the test's
        // file.
        EXPECT_EQ(1, s.new_test_shown);
        EXPECT_FALSE(std::filesystem::exists(s.TestFile()));
    }
    {
        Session s;
        s.prompt.ExpectMessage(question, "Save Changes ?", Buttons::YesNoCancel, Answer::Yes);
        NewCommand(s.app, s.prompt, s.hooks);
        EXPECT_TRUE(std::filesystem::exists(s.TestFile()));
        // The count is exactly 1: the save opens the screen, and NewCommand must not open it a
        // second time.
        EXPECT_EQ(1, s.new_test_shown) << "the save opens the New Test screen";
        EXPECT_EQ(1, s.app.StartingNewTest);
    }
}

TEST(NewCommand, RefusedOrCancelledSaveEndsTheNewTest) {
    {
        Session s("Examples");
        s.prompt.ExpectMessage("Do you want to save your changes to Inline 4 street before starting a New Test ?",
                               "Save Changes ?", Buttons::YesNoCancel, Answer::Yes);
        s.prompt.ExpectMessageAnyTitle("You can NOT save a test file to the 'Examples' Customer.  Use the 'Save As' "
                                       "command and save this test to a new Customer not called 'Examples'.",
                                       Buttons::OK, Answer::OK);
        NewCommand(s.app, s.prompt, s.hooks);
        EXPECT_EQ(0, s.new_test_shown);
        // The refused save has to clear StartingNewTest. If it stayed set, the next successful
        // save would open the New Test screen unasked.
        EXPECT_EQ(0, s.app.StartingNewTest);

        // A later Save does not start a new test.
        std::filesystem::create_directories(s.TestFile("Customer").parent_path());
        s.SetPath(s.TestFile("Customer").string());
        SaveCommand(s.app, s.prompt, s.hooks);
        EXPECT_EQ(0, s.new_test_shown);
    }
    {
        Session s;
        // No dialog answer is set, so the Save As that follows from the title is cancelled. The
        // dialog was shown once, and the new test is dropped.
        s.SetPath(JoinPath(s.home.Path().string(), "Untitled"));
        s.prompt.ExpectMessage("Do you want to save your changes to Untitled before starting a New Test ?",
                               "Save Changes ?", Buttons::YesNoCancel, Answer::Yes);
        NewCommand(s.app, s.prompt, s.hooks);
        EXPECT_EQ(1, s.dialogs);
        EXPECT_EQ(0, s.new_test_shown);
        EXPECT_EQ(0, s.app.StartingNewTest);
    }
}

}  // namespace
}  // namespace corvanta
