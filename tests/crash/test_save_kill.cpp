// Kills a saving program at random moments, about fifty times: the file is always one whole save,
// it opens without a box, and no temporary file of the killed saves is ever listed. Temporary
// files left by the kills are removed by the next save into the folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "crash/saved_test.h"
#include "library/library_folders.h"
#include "model/file_test_support.h"
#include "model/open_file.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

extern char** environ;

namespace corvanta {
namespace {

namespace fs = std::filesystem;

const char* g_save_loop = nullptr;

// Starts the saving program; returns its process id and the read end of its output.
pid_t StartSaving(const fs::path& data, int& out_fd) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const std::string data_text = data.string();
    char* argv[] = {const_cast<char*>(g_save_loop), const_cast<char*>(data_text.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, g_save_loop, &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    out_fd = pipe_fds[0];
    return pid;
}

TEST(SaveKill, AKilledSaveAlwaysLeavesAWholeFileThatOpens) {
    ASSERT_NE(nullptr, g_save_loop);
    testing::TempFolder data;
    fs::create_directories(data.path() / "KZRDAT" / "Smith");
    crash::SavedTest expected;
    ASSERT_TRUE(expected.Load());
    const fs::path target = crash::KillTestPath(data.path());

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay_us(0, 40000);
    int kills = 0;
    long long last_save = -1;
    for (int round = 0; round < 50; ++round) {
        int out_fd = -1;
        const pid_t pid = StartSaving(data.path(), out_fd);
        ASSERT_GT(pid, 0);
        char ready[8] = {};
        const ssize_t got = ::read(out_fd, ready, 6);
        ::close(out_fd);
        ASSERT_EQ(6, got) << "the saving program did not start saving";
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself";
        ++kills;

        // One whole save, byte for byte.
        const std::string bytes = testing::ReadBytes(target);
        const std::size_t at = bytes.find("save ");
        ASSERT_NE(std::string::npos, at) << "round " << round;
        const long long n = std::stoll(bytes.substr(at + 5, 20));
        ASSERT_EQ(expected.Bytes(n), bytes) << "round " << round << ": save " << n << " is not whole";
        last_save = n;
        // Only the test is listed.
        EXPECT_EQ(std::vector<std::string>{"kill-test"}, ListFiles(target.parent_path()).names) << "round " << round;
    }
    EXPECT_EQ(50, kills);
    EXPECT_GE(last_save, 0);

    // It opens as a test, without a box.
    AppState app;
    app.paths.home = data.path();
    app.paths.install = CORVANTA_DATA_DIR;
    app.prefs.DataPath = data.path().string();
    InitSpecMenuTables(app.test);
    testing::ScriptedPrompt prompt;
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith/kill-test";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(0, app.fileio.OpenFailed);
    // A comment block read back ends with its line break.
    EXPECT_EQ("save " + std::to_string(last_save) + "\r\n", app.test.TestComments);

    // The next save clears every temporary file the kills left.
    ASSERT_TRUE(WriteFileAtomic(target, expected.Bytes(last_save + 1)).ok);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(target.parent_path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"kill-test"}, names);
}

}  // namespace
}  // namespace corvanta

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) corvanta::g_save_loop = argv[1];
    return RUN_ALL_TESTS();
}
