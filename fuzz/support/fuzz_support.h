// Shared pieces of the fuzz targets: the rule check that stops the run, a prompt that counts the
// boxes shown, a scratch folder of the process, and a program state set up as the file tests do.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"
#include "model/spec_tables.h"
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

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace corvanta::fuzz
