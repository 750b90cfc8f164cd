// Drop-down list files on any bytes, as the delivered lists and as the example library's lists,
// and the specs screens' fill of a list with one extra entry. Rules: a list holds at most 21
// entries and never the line that ends it; a readable file shows no box; the entry a fill selects
// is one of its entries.
#include <cstdint>
#include <filesystem>
#include <string>

#include "model/combo_lists.h"
#include "model/file_util.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    namespace fs = std::filesystem;
    const fs::path install = ScratchFolder::Get().path() / "install";
    ComboSource source;
    source.install = install;
    source.ExampleComboFolder = (ScratchFolder::Get().path() / "examples").string() + "/";
    fs::create_directories(install / "COMBO");
    fs::create_directories(ScratchFolder::Get().path() / "examples");
    const int menu = 1 + (size > 0 ? data[0] % 5 : 0);
    const int spec = size > 1 ? data[1] % 8 : 0;
    for (int count : {0, kExampleListS, kExampleList}) {
        const fs::path file = ComboListFile(source, menu, spec, count);
        fs::create_directories(file.parent_path());
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(input.data(), static_cast<std::streamsize>(input.size()));
        }
        ComboTable list;
        list.fill("before");
        int last = count;
        CountingPrompt prompt;
        const bool ok = ReadComboList(prompt, source, list, menu, spec, last);
        if (!input.empty()) {
            FUZZ_RULE(ok);
            FUZZ_RULE(prompt.Boxes() == 0);
        } else {
            FUZZ_RULE(prompt.Boxes() == 1);
        }
        if (ok) {
            FUZZ_RULE(last >= -1 && last < kComboEntries);
            for (int i = 0; i <= last; ++i) FUZZ_RULE(list[static_cast<size_t>(i)] != "-9999");
        }
    }
    // A spec screen's list with the stored text of another spec offered as its last entry.
    AppState app;
    fuzz::SetUpApp(app);
    CountingPrompt prompt;
    const int extra = size > 2 ? data[2] % 40 : -1;
    if (extra >= 0) app.test.Spec(menu, extra) = std::string(input.substr(0, 30));
    const SpecComboFill fill = FillSpecCombos(prompt, source, app.ComboList, app.test, menu, spec, extra < 30 ? extra : -1);
    FUZZ_RULE(fill.selected == -2 || (fill.selected >= -1 && fill.selected < static_cast<int>(fill.entries.size())));
    return 0;
}
