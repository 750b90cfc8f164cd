// Calculation menu definitions (.CLC) on any bytes: parsed, then laid out by the dialog's load of
// each menu that is built, and driven through its row events (focus, typed text, leaving a row,
// list keys and picks) and "Use Calc Value". Rules: nothing is laid out beyond the dialog's ten
// rows and four results; a list's chosen entry is one of its entries or none.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/calc_menu_def.h"
#include "calcmenu/calc_menu_types.h"
#include "support/fuzz_support.h"
#include "support/build_paths.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

const fs::path& Install() {
    static const fs::path install = [] {
        const fs::path p = ScratchFolder::Get().path() / "install";
        std::error_code ec;
        fs::create_directories(p / "CALC", ec);
        fs::copy(fs::path(CORVANTA_DATA_DIR) / "TEXT", p / "TEXT",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        return p;
    }();
    return install;
}

void CheckLists(const CalcDialog& d) {
    for (const CalcControl& list : d.Combo1)
        FUZZ_RULE(list.ListIndex >= -1 && list.ListIndex < static_cast<int>(list.items.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const CalcMenuDef parsed = ParseCalcMenuDef(input);
    FUZZ_RULE(parsed.OutputCount >= 0 && parsed.OutputCount <= kCalcMaxOutputs);
    FUZZ_RULE(parsed.frames.size() <= 2);
    for (const CalcMenuFrameDef& f : parsed.frames) FUZZ_RULE(f.rows.size() <= static_cast<size_t>(kCalcMaxRows));

    static const int kTypes[] = {1, 2, 4, 6, 15, 16, 17, 18, 19, 21, 22, 23, 24, 31, 35, 36};
    const int type = kTypes[(size > 0 ? data[size - 1] : 0) % (sizeof kTypes / sizeof kTypes[0])];
    if (!CalcMenuBuilt(type)) return 0;
    const std::string file = CalcMenuFileName(type, false);
    if (file.empty()) return 0;
    {
        std::ofstream out(Install() / "CALC" / (file + ".CLC"), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    AppState app;
    fuzz::SetUpApp(app);
    app.paths.install = Install();
    app.calcmenu.CalcMenuType = type;
    CountingPrompt prompt;
    CalcDialog d(app, prompt);
    d.Load();
    FUZZ_RULE(d.RowsUsed >= 0 && d.RowsUsed <= kCalcMaxRows);
    CheckLists(d);

    // Every row as a user would go through it.
    size_t at = 0;
    for (int k = 1; k <= kCalcMaxRows; ++k) {
        if (!d.CalcData[k].visible && !d.Combo1[k].visible) continue;
        if (d.Combo1[k].visible) {
            d.ListGotFocus(k);
            d.ListKeyDown(k, at % 2 ? kKeyDown : kKeyUp);
            const int n = static_cast<int>(d.Combo1[k].items.size());
            if (n > 0) d.UserPickedListEntry(k, static_cast<int>(at % static_cast<size_t>(n)));
            d.ListLostFocus(k);
        } else {
            d.EntryGotFocus(k);
            const size_t len = at < size ? std::min<size_t>(8, size - at) : 0;
            d.CalcData[k].text = std::string(input.substr(at, len));
            at += len;
            d.EntryLeft(k);
        }
        CheckLists(d);
    }
    d.CalcMenuResults();
    (void)d.UseCalcValue();
    CheckLists(d);
    return 0;
}
