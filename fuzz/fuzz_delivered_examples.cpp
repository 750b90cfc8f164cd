// The first start's copy of the delivered examples into the data folder, on any marker file
// (.examples-installed) and any files already in the data folder. Input: byte 0 says which example
// folders the data folder already has (bits 0-2), whether their names are in lower case (bit 3)
// and whether the marker file is there (bit 4); the rest, split at NUL bytes, is the marker's text
// and then the bytes of the files already there (in the order of kDelivered; one missing where a
// part is absent).
// Rules: no error; a file already there that is not the beginning of the delivered one is never
// replaced; a folder both there and noted in the marker is left as it is; every other example
// folder ends up holding each delivered file (delivered bytes, or the user's own) and is noted in
// the marker; Head and ENGINE exist; a second start copies nothing and changes nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "library/delivered_examples.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

struct DeliveredFile {
    int folder;  // index into kFolders
    const char* name;
    const char* bytes;
};
const char* const kFolders[] = {kExampleTestFolder, kExampleHeadFolder, kExampleEngineFolder};
const DeliveredFile kDelivered[] = {
    {0, "SBC-Stock", "Corvanta test\r\nSBC stock\r\n1\r\n2\r\n"},
    {0, "LS3-CNC", "Corvanta test\r\nLS3\r\n"},
    {1, "Head1", "Corvanta head\r\nH\r\n"},
    {2, "Engine1", "Corvanta engine\r\nE\r\n"},
};

const fs::path& Install() {
    static const fs::path install = [] {
        const fs::path p = ScratchFolder::Get().path() / "install";
        for (const DeliveredFile& f : kDelivered) {
            fs::create_directories(p / kFolders[f.folder]);
            ScratchFolder::Get().Write(fs::path("install") / kFolders[f.folder] / f.name, f.bytes);
        }
        return p;
    }();
    return install;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every file below the folder: relative path -> bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out[fs::relative(entry.path(), folder).string()] = fuzz::ReadFileBytes(entry.path());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int flags = data[0];
    std::vector<std::string_view> parts;
    {
        std::string_view rest = fuzz::Bytes(data + 1, size - 1);
        while (true) {
            const std::size_t nul = rest.find('\0');
            parts.push_back(rest.substr(0, nul));
            if (nul == std::string_view::npos) break;
            rest.remove_prefix(nul + 1);
        }
    }
    const bool lower = flags & 8;
    const fs::path install = Install();
    const fs::path home = ScratchFolder::Get().path() / "data";
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::create_directories(home);

    // What the data folder holds before the start.
    bool present[3] = {};
    for (int k = 0; k < 3; ++k) {
        present[k] = (flags >> k) & 1;
        if (present[k]) fs::create_directories(home / (lower ? Lower(kFolders[k]) : std::string(kFolders[k])));
    }
    const std::string marker = flags & 16 ? std::string(parts[0]) : std::string();
    if (flags & 16) ScratchFolder::Get().Write(fs::path("data") / kExamplesInstalledName, marker);
    std::map<std::string, std::string> users;  // delivered name -> the user's bytes
    for (std::size_t i = 0; i < std::size(kDelivered); ++i) {
        const DeliveredFile& f = kDelivered[i];
        if (i + 1 >= parts.size() || !present[f.folder]) continue;
        const std::string folder = lower ? Lower(kFolders[f.folder]) : std::string(kFolders[f.folder]);
        const std::string name = lower ? Lower(f.name) : std::string(f.name);
        ScratchFolder::Get().Write(fs::path("data") / folder / name, parts[i + 1]);
        users[f.name] = std::string(parts[i + 1]);
    }
    const std::map<std::string, std::string> before = Snapshot(home);

    const ExampleInstall result = InstallDeliveredExamples(install, home);
    FUZZ_RULE(result.error.empty());
    const std::map<std::string, std::string> after = Snapshot(home);

    // A folder there and noted is the user's: unchanged.
    auto noted = [&](int k) {
        LineReader lines(marker);
        std::string line;
        while (lines.Next(line))
            if (SamePathText(line, kFolders[k])) return true;
        return false;
    };
    for (const DeliveredFile& f : kDelivered) {
        const fs::path target = FindNoCase(home / kFolders[f.folder] / f.name);
        const std::string relative = fs::relative(target, home).string();
        const auto now = after.find(relative);
        const auto was = users.find(f.name);
        if (present[f.folder] && noted(f.folder)) {
            FUZZ_RULE((was == users.end()) == (now == after.end()));
            if (was != users.end()) FUZZ_RULE(now->second == was->second);
            continue;
        }
        FUZZ_RULE(now != after.end());
        const std::string delivered = f.bytes;
        if (was == users.end()) {
            FUZZ_RULE(now->second == delivered);
        } else {
            const bool cut_short = was->second.size() < delivered.size() && delivered.starts_with(was->second);
            FUZZ_RULE(now->second == (cut_short ? delivered : was->second));
        }
    }
    // Nothing of the folder went missing.
    for (const auto& [relative, bytes] : before) FUZZ_RULE(after.count(relative) == 1);
    // Every example folder is noted now.
    const std::string marks = fuzz::ReadFileBytes(FindNoCase(home / kExamplesInstalledName));
    for (int k = 0; k < 3; ++k) {
        bool found = false;
        LineReader lines(marks);
        std::string line;
        while (lines.Next(line)) found = found || SamePathText(line, kFolders[k]);
        FUZZ_RULE(found);
    }
    FUZZ_RULE(fs::is_directory(FindNoCase(home / kHeadFolder)) && fs::is_directory(FindNoCase(home / kEngineFolder)));

    // The next start finds everything done.
    const ExampleInstall again = InstallDeliveredExamples(install, home);
    FUZZ_RULE(again.error.empty() && again.copied.empty());
    FUZZ_RULE(Snapshot(home) == after);
    return 0;
}
