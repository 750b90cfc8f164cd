// Where the folder chooser starts and what it lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "mainwin/mainwin_fixture.h"
#include "prefs/folder_chooser.h"

namespace corvanta {
namespace {

// Checks the chooser on scratch folder trees: an existing directory is returned as the start,
// while an empty, blank, missing, plain-file or unreachable start gives the program folder passed
// as the second argument. The listing and the parent lookup are checked on such trees too.
TEST(FolderChooser, ABadStartOpensTheProgramFolder) {
    testing::ScratchHome home;
    std::filesystem::create_directories(home.Path() / "shop");
    home.Write("a-file", "x");
    const std::string program = home.Path().string();
    EXPECT_EQ((home.Path() / "shop").string(), FolderChooserStart((home.Path() / "shop").string(), "/elsewhere"));
    for (const std::string& bad : {std::string(""), std::string("   "), (home.Path() / "gone").string(),
                                  (home.Path() / "a-file").string(), std::string("Q:\\no\\such")})
        EXPECT_EQ(program, FolderChooserStart(bad, program)) << bad;
}

TEST(FolderChooser, SubfoldersSortedWithoutFilesOrHiddenOnes) {
    testing::ScratchHome home;
    // The names are made out of order, so the expected list comes out right only if it is sorted.
    for (const char* d : {"beta", "Alpha", "gamma", ".hidden"}) std::filesystem::create_directories(home.Path() / d);
    home.Write("zfile", "x");
    EXPECT_EQ((std::vector<std::string>{"Alpha", "beta", "gamma"}), SubFolderNames(home.Path().string()));
    EXPECT_TRUE(SubFolderNames((home.Path() / "none").string()).empty());
    EXPECT_EQ(home.Path().string(), ParentFolder((home.Path() / "beta").string()));
    // The root has no folder above it, and the answer is an empty string, not "/" again.
    EXPECT_EQ("", ParentFolder("/"));
}

}  // namespace
}  // namespace corvanta
