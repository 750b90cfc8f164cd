// Test helpers of the main window: a scratch program home, and a fixture test read into the
// tables the way the start-up reads the current-work file.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/app_state.h"
#include "model/open_file.h"
#include "model/services.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta::testing {

// A clock whose timer moves on a millisecond at every reading, as a busy loop sees it.
class TickingClock : public Clock {
public:
    explicit TickingClock(double start = 36000.0, double tick = 0.001) : now_(start), tick_(tick) {}
    DateTime Now() override { return DateTime{2026, 12, 17, 10, 0, 0}; }
    double Timer() override {
        const double t = now_;
        now_ += tick_;
        if (now_ >= 86400.0) now_ -= 86400.0;
        return t;
    }

private:
    double now_;
    double tick_;
};

// A program home of its own, removed at the end of the test.
class ScratchHome {
public:
    ScratchHome() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("corvanta_mainwin_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }
    bool Has(const std::string& name) const { return std::filesystem::is_regular_file(path_ / name); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Puts a fixture test in place as the current-work file.
    void PutCurrentWork(const std::string& fixture) const {
        std::filesystem::copy_file(FixturePath(fixture), path_ / kCurrentWorkFile,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static std::filesystem::path FixturePath(const std::string& name) {
        return std::filesystem::path(CORVANTA_FIXTURES_DIR) / name;
    }

private:
    std::filesystem::path path_;
};

// An AppState whose program home is the scratch home, with the section tables built.
inline void PrepareState(AppState& app, const ScratchHome& home, bool metric = false) {
    app.paths.home = home.Path();
    app.paths.install = CORVANTA_DATA_DIR;
    app.prefs.DataPath = home.Path().string();
    app.prefs.PrefValues[18] = metric ? 1 : 0;
    InitSpecMenuTables(app.test);
}

// Reads a fixture test as the current test (as the start-up's reload does).
inline void LoadFixture(AppState& app, const ScratchHome& home, const std::string& fixture) {
    home.PutCurrentWork(fixture);
    ScriptedPrompt quiet;
    app.fileio.FileKind = kFileTest;
    app.fileio.OpenFailed = 0;
    int mode = kOpenCurrentWork;
    OpenSpecFile(app, quiet, mode);
    ASSERT_EQ(0, app.fileio.OpenFailed) << fixture;
    app.TestLoaded = 1;
}

}  // namespace corvanta::testing
