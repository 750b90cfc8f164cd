// The import's pairing of a picked WinFlow file with its partner: HEAD1.DAT needs HEAD1.FTD beside
// it and the other way round, found whatever the letter case. Input: byte 0 says which partners are
// on disk (bit 0 the data file, bit 1 the header file), whether their extensions are in lower case
// (bit 2), which one is picked (bit 3: the header file; bit 4: the name with the extension PWD),
// and whether the data file holds one whole test (bit 5); up to the first line break the file's
// base name; the rest the header file's bytes.
// Rules: a preview never shows a box and only tells a WinFlow file or nothing; with a plain base
// name (letters, digits, "-", "_", inner blanks), a preview or an import finds the pair exactly
// when both files are there, and an import without both shows the one message that says so and
// changes nothing.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "import/old_foreign.h"
#include "import/winflow.h"
#include "model/file_state.h"
#include "model/test_file.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

int Read(AppState& app, CountingPrompt& prompt, const std::string& path, int mode) {
    ForeignFileRequest request;
    request.path = path;
    request.mode = mode;
    request.first_line = "";
    app.fileio.FileKind = kFileTest;
    prompt.Clear();
    return ReadOldOrForeignFile(app, prompt, request);
}

bool Shown(const CountingPrompt& prompt, const std::string& text) {
    for (const std::string& t : prompt.texts)
        if (t == text) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int flags = data[0];
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    const std::size_t cut = rest.find('\n');
    const std::string base(rest.substr(0, std::min<std::size_t>(cut, 40)));
    const std::string_view ftd = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (base.find('\0') != std::string::npos) return 0;

    ScratchFolder& scratch = ScratchFolder::Get();
    scratch.Reset();
    const fs::path folder = scratch.path() / "KZRDAT" / "Fuzz";
    const bool lower = flags & 4;
    // A plain name: letters, digits, '-', '_' and inner blanks.
    bool plain = !base.empty() && base.front() != ' ' && base.back() != ' ';
    for (char c : base) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ');
    bool dat_there = false, ftd_there = false;
    std::error_code ec;
    if (flags & 1) {
        const std::string dat((flags & 32) ? kWinFlowTestBytes : 100, '\0');
        scratch.Write(fs::path("KZRDAT/Fuzz") / (base + (lower ? ".dat" : ".DAT")), dat);
        dat_there = fs::is_regular_file(folder / (base + (lower ? ".dat" : ".DAT")), ec);
    }
    if (flags & 2) {
        scratch.Write(fs::path("KZRDAT/Fuzz") / (base + (lower ? ".ftd" : ".FTD")), ftd);
        ftd_there = fs::is_regular_file(folder / (base + (lower ? ".ftd" : ".FTD")), ec);
    }
    const std::string picked_ext = (flags & 16) ? "PWD" : (flags & 8) ? "FTD" : "DAT";
    const std::string picked = (folder / (base + "." + picked_ext)).string();
    const bool pair = dat_there && ftd_there;

    AppState app;
    fuzz::SetUpApp(app);
    CountingPrompt prompt;
    const int preview = Read(app, prompt, picked, kOpenPreview);
    FUZZ_RULE(prompt.Boxes() == 0);
    FUZZ_RULE(preview == kOpenNotRecognised || preview == kOpenWinFlow);
    if (plain && !pair) FUZZ_RULE(preview == kOpenNotRecognised);

    const std::string before = BuildTestFile(app.test, app.corr, app.files);
    const int result = Read(app, prompt, picked, kOpenGiven);
    if (plain) FUZZ_RULE(Shown(prompt, WinFlowPairMissingText()) == !pair);
    if (plain && !pair) {
        FUZZ_RULE(prompt.Boxes() == 1 && result == kOpenImportCancelled);
        FUZZ_RULE(BuildTestFile(app.test, app.corr, app.files) == before);
    }
    return 0;
}
