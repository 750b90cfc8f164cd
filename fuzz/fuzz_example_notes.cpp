// The notes of the cam example library (mvexmp/NOTE<kind>) on any bytes, as the example screens
// show them after a load. Rules: at most 100 lines, each after a carriage return and holding no
// line break of its own, each a line of the file in order; a missing file gives nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_util.h"
#include "specs/example_library.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const std::filesystem::path folder = ScratchFolder::Get().path() / "mvexmp";
    std::filesystem::create_directories(folder);
    // The file's name in another letter case is found as well.
    const std::string kind = size % 2 == 0 ? "cam" : "CAM";
    ScratchFolder::Get().Write(std::filesystem::path("mvexmp") / ("note" + kind), input);

    const std::optional<std::string> notes = ReadExampleNotes(folder, "cam");
    FUZZ_RULE(notes.has_value());
    std::vector<std::string> file_lines;
    {
        LineReader reader(input);
        std::string line;
        while (reader.Next(line)) file_lines.push_back(line);
    }
    std::size_t shown = 0, at = 0;
    while (at < notes->size()) {
        FUZZ_RULE((*notes)[at] == '\r');
        const std::size_t next = notes->find('\r', at + 1);
        const std::string line = notes->substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        FUZZ_RULE(line.find('\n') == std::string::npos);
        FUZZ_RULE(shown < file_lines.size() && file_lines[shown] == line);
        ++shown;
        at = next == std::string::npos ? notes->size() : next;
    }
    FUZZ_RULE(shown == std::min<std::size_t>(file_lines.size(), 100));

    std::filesystem::remove(folder / ("note" + kind));
    FUZZ_RULE(!ReadExampleNotes(folder, "cam").has_value());
    return 0;
}
