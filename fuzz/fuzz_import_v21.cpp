// Fuzz target for the version 2.1 test-file reader: recognition, acceptance, preview and the
// conversion into the current test. Nothing may crash or hang, a refused file must leave the
// current test as it was, and any file up to the 64 MB cap is read in bounded memory: the reader
// takes only the lines and values it uses.
//
// Input: byte 0 bit 0 picks the open mode (0: a conversion, 1: a preview); bit 1 makes the file
// the rest of the input repeated up to just under the 64 MB cap (never held in memory: a stream
// hands out the repetitions), else the file is the rest as it is.
// Self-contained: links only corvanta_core.
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "import/old_foreign.h"
#include "model/spec_tables.h"

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTA_V21_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTA_V21_ASAN 1
#endif
#endif

namespace {

using namespace corvanta;

class QuietPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// A stream of `total` bytes made of `unit` over and over; counts the bytes handed out.
class RepeatBuf : public std::streambuf {
public:
    RepeatBuf(std::string_view unit, std::uint64_t total) : unit_(unit), total_(unit.empty() ? 0 : total), buf_(65536) {}
    std::uint64_t Pulled() const { return pulled_; }

protected:
    int_type underflow() override {
        if (pulled_ >= total_) return traits_type::eof();
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buf_.size(), total_ - pulled_));
        for (std::size_t i = 0; i < n; ++i) buf_[i] = unit_[static_cast<std::size_t>((pulled_ + i) % unit_.size())];
        pulled_ += n;
        setg(buf_.data(), buf_.data(), buf_.data() + n);
        return traits_type::to_int_type(buf_[0]);
    }

private:
    std::string_view unit_;
    std::uint64_t total_;
    std::vector<char> buf_;
    std::uint64_t pulled_ = 0;
};

void Rule(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static AppState* base = [] {
        auto* app = new AppState;
        InitSpecMenuTables(app->test);
        app->test.Spec(kSecBench, 2) = "sentinel";
        return app;
    }();
    AppState app = *base;
    QuietPrompt prompt;
    const bool preview = (data[0] & 1) != 0;
    const bool grown = (data[0] & 2) != 0;
    const int mode = preview ? kOpenPreview : kOpenGiven;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    RepeatBuf buf(rest, grown ? kMaxForeignFileBytes - 1 : rest.size());
    std::istream in(&buf);
    const int result = ReadV21TestFile(app, prompt, in, mode, "C:\\KZRDAT\\fuzz.v21");
    Rule(result == kOpenV21Converted || app.test.Spec(kSecBench, 2) == "sentinel");
    Rule(!(result == kOpenV21Converted && mode == kOpenGiven && app.test.PortCnt != 8));
    // Bounded reading: a preview takes 75 lines, a conversion 73 lines and 1,344 values, each line
    // at most a few kilobytes, whatever the size of the file.
    Rule(buf.Pulled() <= (preview ? 1u : 8u) * 1024u * 1024u);
#ifndef CORVANTA_V21_ASAN
    // And in memory: the whole process stays far below 100 MB (with the sanitizers the fuzz run's
    // -malloc_limit_mb and -rss_limit_mb hold the bound instead).
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    Rule(usage.ru_maxrss < 100 * 1024);  // kilobytes
#endif
    return 0;
}
