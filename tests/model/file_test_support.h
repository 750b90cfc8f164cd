// Shared set-up of the file tests: a temporary program home (also the data folder) with the
// library folders, an AppState whose spec tables are built, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"
#include "model/spec_tables.h"
#include "support/build_paths.h"

namespace corvanta::testing {

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(CORVANTA_FIXTURES_DIR) / name;
}

inline std::string FixtureBytes(const std::string& name) { return ReadBytes(Fixture(name)); }

// A Prompt that accepts any box and keeps what was shown, for texts that hold a system error.
class RecordingPrompt : public Prompt {
public:
    struct Box {
        std::string text;
        std::string title;
    };
    Answer Message(const std::string& text, const std::string& title, Buttons, Icon, int) override {
        boxes.push_back(Box{text, title});
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<Box> boxes;
    Answer answer = Answer::OK;  // what every box answers
};

// A fresh folder below the system's temporary folder, removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("corvanta-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A test's program: home and data folder in a temporary folder, the delivered data of the source
// tree as the install folder, the section tables built.
class FileTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        app.paths.home = home.path();
        app.paths.install = CORVANTA_DATA_DIR;
        app.prefs.DataPath = home.path().string();
        InitSpecMenuTables(app.test);
        for (const char* folder : {"KZRDAT/Smith", "KZRDAT/EXAMPLES", "Head", "XHead", "ENGINE", "XENGINE"})
            std::filesystem::create_directories(home.path() / folder);
    }

    std::filesystem::path Home(const std::string& relative) const { return home.path() / relative; }

    TempFolder home;
    AppState app;
};

}  // namespace corvanta::testing
