// Shared pieces of the fuzz targets: the rule check that stops the run, a prompt that counts the
// boxes shown, a scratch folder of the process, and a program state set up as the file tests do.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "support/build_paths.h"

namespace corvanta::fuzz {

[[noreturn]] inline void RuleBroken(const char* rule, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: rule broken: %s\n", file, line, rule);
    std::abort();
}

// A rule of the reader under test: a broken one stops the run with the input that broke it.
#define FUZZ_RULE(cond)                                                     \
    do {                                                                    \
        if (!(cond)) ::corvanta::fuzz::RuleBroken(#cond, __FILE__, __LINE__); \
    } while (0)

// A value as a line-based file keeps it: a NUL inside it is written as a blank.
inline std::string NulsAsBlanks(std::string text) {
    for (char& c : text)
        if (c == '\0') c = ' ';
    return text;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Accepts every box: a message gets its most cautious answer (Cancel, No, Abort, or OK when that is
// the only button), an input box is cancelled. Counts and keeps what was shown.
class CountingPrompt : public Prompt {
public:
    Answer Message(const std::string& text, const std::string&, Buttons buttons, Icon, int) override {
        texts.push_back(text);
        ++messages;
        switch (buttons) {
            case Buttons::OK: return Answer::OK;
            case Buttons::YesNo: return Answer::No;
            case Buttons::AbortRetryIgnore: return Answer::Abort;
            default: return Answer::Cancel;
        }
    }
    std::optional<std::string> Input(const std::string& text, const std::string&, const std::string&) override {
        texts.push_back(text);
        ++inputs;
        return std::nullopt;
    }
    int Boxes() const { return messages + inputs; }
    void Clear() {
        messages = inputs = 0;
        texts.clear();
    }
    int messages = 0;
    int inputs = 0;
    std::vector<std::string> texts;
};

// A folder of this process below the system's temporary folder, removed when the process ends.
class ScratchFolder {
public:
    static ScratchFolder& Get() {
        static ScratchFolder folder;
        return folder;
    }
    const std::filesystem::path& path() const { return path_; }
    // Empties the folder and makes the library folders a test program expects in it.
    void Reset() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        for (const char* sub : {"KZRDAT/Fuzz", "KZRDAT/EXAMPLES", "Head", "XHead", "ENGINE", "XENGINE"})
            std::filesystem::create_directories(path_ / sub, ec);
    }
    void Write(const std::filesystem::path& relative, std::string_view bytes) const {
        std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    // In memory where the system has such a folder: every save flushes its file to the disk.
    ScratchFolder() : path_(Base() / ("corvanta-fuzz-" + std::to_string(::getpid()))) { Reset(); }
    static std::filesystem::path Base() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }
    std::filesystem::path path_;
};

// A program whose home and data folder is the scratch folder, the delivered data of the source
// tree its install folder, its section tables built.
inline void SetUpApp(AppState& app) {
    app.paths.home = ScratchFolder::Get().path();
    app.paths.install = CORVANTA_DATA_DIR;
    app.prefs.DataPath = app.paths.home.string();
    InitSpecMenuTables(app.test);
}

// Room for one large object (a program state, a parse record) that an input builds when it needs
// it and that is torn down before the input ends. The room itself is allocated once: allocating
// and freeing the large block for every input cost more than the work. Building and tearing down
// within the input keeps its allocations and frees even, so libFuzzer never runs an input a second
// time to look for a leak that is only a kept copy growing.
template <typename T>
class Slot {
public:
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Clear(); }
    // Without arguments the object is default-initialised (every member of the program's state has
    // its initialiser): T() would first clear the whole room, a tenth of a run for the largest.
    template <typename... Args>
    T& Make(Args&&... args) {
        Clear();
        if constexpr (sizeof...(Args) == 0)
            object_ = new (room_.get()) T;
        else
            object_ = new (room_.get()) T(std::forward<Args>(args)...);
        return *object_;
    }
    void Clear() {
        if (object_ != nullptr) object_->~T();
        object_ = nullptr;
    }

private:
    struct Room {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    std::unique_ptr<Room> room_ = std::make_unique<Room>();
    T* object_ = nullptr;
};

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The test fixture tests/fixtures/<fixture> read and applied to app's tables as its current test,
// saved as KZRDAT/Fuzz/T1 of the scratch folder.
inline void ApplyFixtureTest(AppState& app, const char* fixture) {
    const std::string bytes = ReadFileBytes(std::filesystem::path(CORVANTA_FIXTURES_DIR) / fixture);
    SpecFileContent content;
    FUZZ_RULE(ParseSpecFile(bytes, kFileTest, app.test, ReadDepth::Full, content).ok);
    ApplyTestContent(content, app.test, app.corr);
    app.files.TestPath = (ScratchFolder::Get().path() / "KZRDAT" / "Fuzz" / "T1").string();
}

}  // namespace corvanta::fuzz
