// The check of the port picture a test names for a probe row (picture mode), before the picture
// is loaded: any stored path text, and any bytes in the file it names. Input: the first line is a
// path below a scratch folder (with its separators, dots and letter case as given), the rest the
// bytes of the file "pic" there. Rules: a file passed on exists, is not empty, is at most 64 MB and
// begins like a JPEG, PNG, GIF or BMP picture; "pic" found through its own name in another letter
// case passes exactly when its bytes begin so; another machine's share or a web address never
// passes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "mainwin/probe_points.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

bool BeginsLikeAPicture(std::string_view b) {
    auto starts = [&](std::string_view head) { return b.substr(0, head.size()) == head; };
    return starts("\xFF\xD8\xFF") || starts("\x89PNG\r\n\x1a\n") || starts("GIF87a") || starts("GIF89a") ||
           (starts("BM") && b.size() >= 14);
}

void CheckPassed(const std::optional<fs::path>& picture) {
    if (!picture) return;
    std::error_code ec;
    FUZZ_RULE(fs::is_regular_file(*picture, ec));
    const std::uintmax_t size = fs::file_size(*picture, ec);
    FUZZ_RULE(!ec && size > 0 && size <= 64ull * 1024 * 1024);
    std::string head = fuzz::ReadFileBytes(*picture).substr(0, 16);
    FUZZ_RULE(BeginsLikeAPicture(head));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t cut = input.find('\n');
    const std::string_view line = input.substr(0, std::min<std::size_t>(cut, 200));
    const std::string_view bytes = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    ScratchFolder& scratch = ScratchFolder::Get();
    const fs::path folder = scratch.path() / "pictures";
    fs::create_directories(folder / "sub");
    scratch.Write("pictures/pic", bytes);

    const std::string base = folder.string();
    CheckPassed(UsablePictureFile(base + "/" + std::string(line)));
    CheckPassed(UsablePictureFile(base + "\\" + std::string(line)));
    CheckPassed(UsablePictureFile(std::string(line)));

    // Its own name, in upper case, with Windows separators and padding as a test file may hold it.
    const std::optional<fs::path> own = UsablePictureFile("  " + base + "\\PIC ");
    FUZZ_RULE(own.has_value() == (!bytes.empty() && BeginsLikeAPicture(bytes)));
    CheckPassed(own);

    // Other machines and the web: never.
    for (const std::string& far : {"\\\\" + std::string(line), "//" + std::string(line),
                                   base + "/" + std::string(line) + "://x", "http://" + std::string(line)})
        FUZZ_RULE(!UsablePictureFile(far).has_value());
    return 0;
}
