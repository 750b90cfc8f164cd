// The delivered texts the Help menu shows on any bytes: readme.doc of the install folder (the text
// viewer) and TEXT/pro-feat.txt (the professional features). Rules: a file that is there is shown
// without a box, every line of it in order and whole (readme.doc: each line ended by CR LF;
// pro-feat.txt: each line after a CR LF); a missing file gives its one message and nothing else.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/file_util.h"
#include "prefs/web_manuals.h"
#include "report/text_viewer.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

// The lines of the text as the program's line reader takes them, each joined by lead and tail.
std::string Joined(std::string_view text, const char* lead, const char* tail) {
    std::string out;
    LineReader reader(text);
    std::string line;
    while (reader.Next(line)) out += lead + line + tail;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    ScratchFolder& scratch = ScratchFolder::Get();
    const std::filesystem::path install = scratch.path() / "install";
    std::filesystem::create_directories(install / "TEXT");
    CountingPrompt prompt;

    // Names in another letter case are found as well.
    scratch.Write("install/README.DOC", input);
    const std::optional<std::string> readme = ReadReadmeText(install, prompt);
    FUZZ_RULE(readme.has_value() && prompt.Boxes() == 0);
    FUZZ_RULE(*readme == Joined(input, "", "\r\n"));

    scratch.Write("install/TEXT/Pro-Feat.TXT", input);
    const std::optional<std::string> features = LoadProFeatures(prompt, install);
    FUZZ_RULE(features.has_value() && prompt.Boxes() == 0);
    FUZZ_RULE(*features == Joined(input, "\r\n", ""));

    std::filesystem::remove(install / "README.DOC");
    std::filesystem::remove(install / "TEXT" / "Pro-Feat.TXT");
    FUZZ_RULE(!ReadReadmeText(install, prompt).has_value() && prompt.Boxes() == 1);
    FUZZ_RULE(!LoadProFeatures(prompt, install).has_value() && prompt.Boxes() == 2);
    return 0;
}
