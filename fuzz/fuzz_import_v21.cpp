// Fuzz target for the version 2.1 test-file reader: recognition, acceptance, preview and the
// conversion into the current test. Nothing may crash or hang, and a refused file must leave the
// current test as it was.
//
// Input: byte 0 picks the open mode (even: a conversion, odd: a preview); the rest is the file.
// Self-contained: links only corvanta_core.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "import/old_foreign.h"
#include "model/spec_tables.h"

namespace {

using namespace corvanta;

class QuietPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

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
    const int mode = (data[0] & 1) ? kOpenPreview : kOpenGiven;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int result = ReadV21TestFile(app, prompt, bytes, mode, "C:\\KZRDAT\\fuzz.v21");
    if (result != kOpenV21Converted && app.test.Spec(kSecBench, 2) != "sentinel") std::abort();
    if (result == kOpenV21Converted && mode == kOpenGiven && app.test.PortCnt != 8) std::abort();
    return 0;
}
