// The file search over a volume on temporary trees: which occurrences count, the walk's order, a
// symbolic-link loop and an unreadable folder, halting and pausing from another thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/file_seek.h"
#include "model/file_test_support.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

class FileSeek : public ::testing::Test {
protected:
    void File(const std::string& rel) {
        fs::create_directories((tmp.path() / rel).parent_path());
        WriteBytes(tmp.path() / rel, "x");
    }
    std::vector<std::string> Run(const std::string& pattern, int mode, SeekEnd* end = nullptr) {
        std::vector<std::string> hits;
        SeekRequest r;
        r.pattern = pattern;
        r.mode = mode;
        r.found = [&hits](const std::string& p) {
            hits.push_back(p);
            return true;
        };
        long long count = 0;
        const SeekEnd e = SearchFolder(tmp.path(), r, count);
        if (end) *end = e;
        folders = count;
        return hits;
    }
    std::string P(const std::string& rel) const { return (tmp.path() / rel).string(); }

    TempFolder tmp;
    long long folders = 0;
};

TEST(SeekMode, ByTheSoughtName) {
    const std::pair<const char*, int> cases[] = {{"Iexplore.exe", 1}, {"ACROBAT.EXE", 1}, {"acrord32.exe", 1},
                                                 {"MVPCNFG.VXQ", 2},  {"mvpcnfg.vxq", 2}, {"KZConFig.VXQ", 0},
                                                 {"iexplore", 0}};
    for (const auto& [name, mode] : cases) EXPECT_EQ(SeekModeFor(name), mode) << name;
}

TEST(SeekMode, PatternsMatchWithoutLetterCase) {
    EXPECT_TRUE(SeekNameMatches("IExplore.EXE", "iexplore.exe"));
    EXPECT_TRUE(SeekNameMatches("data.VXQ", "*.vxq"));
    EXPECT_TRUE(SeekNameMatches("a1.txt", "a?.t*"));
    EXPECT_FALSE(SeekNameMatches("data.vxq.bak", "*.vxq"));
    EXPECT_FALSE(SeekNameMatches("iexplore.exe2", "iexplore.exe"));
}

TEST_F(FileSeek, AcceptanceByMode) {
    File("browser/iexplore.exe");        // no *.vxq beside it
    File("prog/iexplore.exe");
    File("prog/kz.vxq");
    File("sim/MVPCNFG.VXQ");             // counts for mode 2 (the folder holds a *.vxq: itself)
    File("total/MVPCNFG.VXQ");
    fs::create_directories(tmp.path() / "total/Users Total Engine Files");
    // Mode 1: every occurrence.
    EXPECT_EQ(Run("Iexplore.exe", SeekModeFor("Iexplore.exe")),
              (std::vector<std::string>{P("prog/iexplore.exe"), P("browser/iexplore.exe")}));
    // Mode 0: only beside *.vxq files.
    EXPECT_EQ(Run("iexplore.exe", 0), (std::vector<std::string>{P("prog/iexplore.exe")}));
    // Mode 2: not in a folder that holds "Users Total Engine Files".
    EXPECT_EQ(Run("MVPCNFG.VXQ", 2), (std::vector<std::string>{P("sim/MVPCNFG.VXQ")}));
}

TEST_F(FileSeek, DepthFirstFromTheLastSubfolderAndTheFolderItselfLast) {
    for (const char* rel : {"a/t.vxq", "a/x/t.vxq", "b/t.vxq", "t.vxq"}) File(rel);
    EXPECT_EQ(Run("t.vxq", 0),
              (std::vector<std::string>{P("b/t.vxq"), P("a/x/t.vxq"), P("a/t.vxq"), P("t.vxq")}));
    EXPECT_EQ(folders, 4);  // the root, a, a/x and b
}

TEST_F(FileSeek, RootHitHasOneSeparator) {
    // The walk of "/" itself would be far too long: the separator rule is checked on a root given
    // with its trailing separator.
    File("t.vxq");
    std::vector<std::string> hits;
    SeekRequest r;
    r.pattern = "t.vxq";
    r.found = [&hits](const std::string& p) {
        hits.push_back(p);
        return true;
    };
    long long count = 0;
    SearchFolder(tmp.path().string() + "/", r, count);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], tmp.path().string() + "/t.vxq");
}

TEST_F(FileSeek, LinkLoopAndUnreadableFolderArePassed) {
    File("deep/t.vxq");
    File("locked/t.vxq");
    fs::create_directory_symlink(tmp.path(), tmp.path() / "deep/loop");
    fs::create_directory_symlink(tmp.path() / "deep", tmp.path() / "alias");
    fs::permissions(tmp.path() / "locked", fs::perms::none);
    const bool can_lock = ::access((tmp.path() / "locked").c_str(), R_OK) != 0;
    SeekEnd end = SeekEnd::Halted;
    const std::vector<std::string> hits = Run("t.vxq", 0, &end);
    fs::permissions(tmp.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(end, SeekEnd::Completed);
    if (can_lock)
        EXPECT_EQ(hits, (std::vector<std::string>{P("deep/t.vxq")}));
    else
        EXPECT_EQ(hits, (std::vector<std::string>{P("locked/t.vxq"), P("deep/t.vxq")}));
}

TEST_F(FileSeek, AFullListStopsTheWalk) {
    for (const char* rel : {"a/t.vxq", "b/t.vxq", "c/t.vxq"}) File(rel);
    SeekRequest r;
    r.pattern = "t.vxq";
    int calls = 0;
    r.found = [&calls](const std::string&) { return ++calls < 2; };
    long long count = 0;
    EXPECT_EQ(SearchFolder(tmp.path(), r, count), SeekEnd::ListFull);
    EXPECT_EQ(calls, 2);
}

TEST_F(FileSeek, HaltStopsBeforeTheNextFolderAndPauseHoldsTheWalk) {
    for (const char* rel : {"a/t.vxq", "b/t.vxq", "c/t.vxq", "d/t.vxq"}) File(rel);
    SeekControl control;
    SeekRequest r;
    r.pattern = "t.vxq";
    r.control = &control;
    std::vector<std::string> hits;
    std::atomic<long long> seen{0};
    r.progress = [&](long long n) {
        seen = n;
        if (n == 12) control.Pause();  // Halt pressed while "d" (the second folder of this walk) was looked at
    };
    r.found = [&hits](const std::string& p) {
        hits.push_back(p);
        return true;
    };
    long long count = 10;  // the count goes on from an earlier search
    SeekEnd end = SeekEnd::Completed;
    std::thread walk([&]() { end = SearchFolder(tmp.path(), r, count); });
    // The walk waits at the next folder while the question is up.
    for (int i = 0; i < 200 && seen < 12; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(seen.load(), 12);
    control.Halt();
    walk.join();
    EXPECT_EQ(end, SeekEnd::Halted);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(hits, (std::vector<std::string>{P("d/t.vxq")}));  // the folder being looked at is finished

    // "No" lets it go on to the end.
    SeekControl go_on;
    r.control = &go_on;
    r.progress = [&](long long n) {
        if (n == 2) go_on.Pause();
    };
    hits.clear();
    count = 0;
    std::thread walk2([&]() { end = SearchFolder(tmp.path(), r, count); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    go_on.Resume();
    walk2.join();
    EXPECT_EQ(end, SeekEnd::Completed);
    EXPECT_EQ(hits.size(), 4u);
}

TEST(MountedVolumes, RootFirstThenBlockDevices) {
    const std::string table =
        "overlay / overlay rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /mnt/usb\\040stick vfat rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"
        "garbage\n";
    EXPECT_EQ(ParseMountedVolumes(table), (std::vector<std::string>{"/", "/home", "/mnt/usb stick"}));
    EXPECT_EQ(ParseMountedVolumes(""), (std::vector<std::string>{"/"}));
    EXPECT_EQ(MountedVolumes().front(), "/");
}

}  // namespace
}  // namespace corvanta
