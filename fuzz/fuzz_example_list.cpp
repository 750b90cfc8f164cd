// Fuzz target for the example library's readers: the example list file (header, columns, examples,
// end marks, list-column lookups, capture) and the user category file with its restore path.
// Nothing may crash, hang or grow without bound.
//
// Input: byte 0 picks the kind ("cam" or another), the example to capture and whether the rest is
// also read as a user category file; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "specs/example_list.h"

namespace {

using namespace corvanta;
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("corvanta-fuzz-examples-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::optional<std::string> Entry(int, int spec, int index) {
    if (index < 0 || index > 20) return std::nullopt;
    return std::string(static_cast<size_t>(spec & 7), 'x');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view kind = (mode & 1) ? "cam" : "eng";
    const int example = (mode >> 1) & 7;

    const ExampleList list = ParseExampleList(bytes, kind, example, IsCamListColumn, Entry);
    if (list.examples > kMaxExamples || list.columns.size() > static_cast<size_t>(kMaxExampleColumns)) std::abort();
    if (list.lines.size() > static_cast<size_t>(3 * kMaxExamples)) std::abort();
    if (!list.values.empty() && list.values.size() != static_cast<size_t>(kExampleValueSlots)) std::abort();

    if (mode & 0x10) {
        const fs::path dir = Folder();
        fs::remove(dir / "usercams");
        {
            std::ofstream(dir / "usercams.bkp", std::ios::binary) << bytes;
        }
        const std::vector<UserCategory> categories = ReadUserCategories(dir, "cam");
        for (const std::string& name : UserCategoryNames(categories)) {
            const std::optional<std::string> file = UserCategoryListFile(categories, "cam", name);
            if (file && file->find_first_of("/\\") != std::string::npos) std::abort();
        }
    }
    return 0;
}
