// The current work written when a test becomes the current test: whatever the change flags say,
// the file then holds that test, and the file request of anything under way is left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "mainwin/mainwin_fixture.h"
#include "mainwin/work_save.h"
#include "model/open_file.h"

namespace corvanta {
namespace {

using testing::ScratchHome;

// The test the current-work file holds now.
AppState ReadWork(const ScratchHome& home) {
    AppState saved;
    testing::PrepareState(saved, home);
    testing::ScriptedPrompt quiet;
    saved.fileio.FileKind = kFileTest;
    int mode = kOpenCurrentWork;
    OpenSpecFile(saved, quiet, mode);
    EXPECT_EQ(0, saved.fileio.OpenFailed);
    return saved;
}

TEST(WorkOfNewCurrentTest, TheOpenedTestIsWrittenThoughNothingChanged) {
    ScratchHome home;
    AppState app;
    testing::PrepareState(app, home);
    testing::LoadFixture(app, home, "mainwin_4cyl.vxq");
    const std::string first = app.files.TestTitle;
    // Another test opened in its place, unchanged: nothing is pending for the edits' write.
    std::filesystem::create_directories(home.File("KZRDAT/Smith"));
    std::filesystem::copy_file(ScratchHome::FixturePath("test_8cyl_30pt.vxq"), home.File("KZRDAT/Smith/V8-0042"));
    testing::ScriptedPrompt prompt;
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith\\V8-0042";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    ASSERT_EQ("V8-0042", app.files.TestTitle);
    ASSERT_NE(first, app.files.TestTitle);
    app.test.TestChanged = 0;
    app.AutoSavePending = 0;
    EXPECT_FALSE(WriteWorkAfterEdit(app, prompt, FileHooks{}, true)) << "the edits' write has nothing to do";
    EXPECT_EQ(first, ReadWork(home).files.TestTitle);

    // A save dialog's request under way is kept.
    app.fileio.SaveMode = -1;
    app.fileio.FileKind = kFileHead;
    app.fileio.WorkFile = "some head";
    EXPECT_TRUE(WriteWorkOfNewCurrentTest(app, prompt, FileHooks{}, true));
    EXPECT_EQ(-1, app.fileio.SaveMode);
    EXPECT_EQ(kFileHead, app.fileio.FileKind);
    EXPECT_EQ("some head", app.fileio.WorkFile);
    const AppState work = ReadWork(home);
    EXPECT_EQ("V8-0042", work.files.TestTitle);
    EXPECT_EQ(app.test.NumPoints, work.test.NumPoints);
    EXPECT_EQ(app.test.Cell(0, 3, 3), work.test.Cell(0, 3, 3));
    EXPECT_TRUE(prompt.AllShown());
}

TEST(WorkOfNewCurrentTest, NothingIsWrittenWhileNoTestIsLoaded) {
    ScratchHome home;
    AppState app;
    testing::PrepareState(app, home);
    testing::ScriptedPrompt prompt;
    app.TestLoaded = 0;
    EXPECT_FALSE(WriteWorkOfNewCurrentTest(app, prompt, FileHooks{}, true));
    EXPECT_FALSE(home.Has(kCurrentWorkFile));
}

}  // namespace
}  // namespace corvanta
