// Fuzz target for the check of typed names (CheckNameChars) and the line writer the accepted names
// end up in. Rules: a name the check accepts can name a file of the library and be written on one
// line of any of the program's line-based files (history, registers, a test's own path line): it
// holds no control character (no line break, tab or NUL), none of the characters a file name cannot
// hold, is not made only of dots or blanks and is no device name; the check answers the same with
// and without its boxes; and whatever a value holds, LineWriter writes it on exactly one line.
//
// Input: the name, as typed.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/file_util.h"
#include "model/names.h"
#include "model/text_conv.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::Bytes;
using corvanta::fuzz::CountingPrompt;

namespace {

bool IsDevice(const std::string& name) {
    const std::string base = UCase(RTrim(name.substr(0, name.find('.'))));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

void CheckAccepted(const std::string& name) {
    FUZZ_RULE(!name.empty());
    FUZZ_RULE(name.size() < 256);
    FUZZ_RULE(!HoldsControlChars(name));
    FUZZ_RULE(name.find_first_of("\\/:|><*?\"") == std::string::npos);
    FUZZ_RULE(name.find_first_not_of(". ") != std::string::npos);
    FUZZ_RULE(!IsDevice(name));
    // One line of a line-based file, read back unchanged.
    LineWriter w;
    w.Line(name);
    w.Line("next");
    const auto lines = SplitLines(w.Text());
    FUZZ_RULE(lines.size() == 2);
    FUZZ_RULE(lines[0] == name);
    FUZZ_RULE(lines[1] == "next");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string typed(Bytes(data, size));

    // With the boxes: a name of 256 characters or more is offered cut (the prompt declines).
    CountingPrompt prompt;
    std::string checked = typed;
    CheckNameChars(prompt, "Test", checked);
    FUZZ_RULE(prompt.Boxes() <= 1);
    if (checked == kRefusedName && typed != kRefusedName) {
        FUZZ_RULE(prompt.messages == 1);
        // The refusal box shows the name with its control characters as "?": the only ones left in
        // its text are the box's own line breaks (single CRs).
        for (char c : prompt.texts[0]) FUZZ_RULE(c == '\r' || !HoldsControlChars(std::string_view(&c, 1)));
    } else if (!checked.empty() && checked != kRefusedName) {
        FUZZ_RULE(checked == typed);
        CheckAccepted(checked);
    }

    // Silent: the same verdict without a box.
    CountingPrompt silent;
    std::string quiet = typed;
    CheckNameChars(silent, kNoResponse, quiet);
    FUZZ_RULE(silent.Boxes() == 0);
    FUZZ_RULE((quiet == kRefusedName) == (checked == kRefusedName));
    if (quiet != kRefusedName && !quiet.empty()) CheckAccepted(quiet);

    // Any stored text is written on one line of its own.
    LineWriter w;
    w.Line(typed);
    w.Line("next");
    const auto lines = SplitLines(w.Text());
    FUZZ_RULE(lines.size() == 2);
    FUZZ_RULE(lines[1] == "next");
    return 0;
}
