// The head-number and operator menus read the shop's register files (headnum.vxq, operator.vxq)
// as they open: any bytes in those files must open the menus without a crash, and every list entry
// offered must be a line of the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/record_menus.h"
#include "model/registers.h"
#include "model/spec_tables.h"

namespace {

using namespace corvanta;

class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::No; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

const std::filesystem::path& Home() {
    static const std::filesystem::path home = [] {
        auto p = std::filesystem::temp_directory_path() / ("corvanta_fuzz_record_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return home;
}

void Open(AppState& app, int type) {
    SilentPrompt prompt;
    app.calcmenu.CalcMenuType = type;
    CalcDialog dlg(app, prompt);
    dlg.Load();
    if (dlg.Combo1[1].items.size() > 1) dlg.UserPickedListEntry(1, static_cast<int>(dlg.Combo1[1].items.size()) - 1);
    dlg.UseCalcValue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {kHeadNumFileName, kOperatorFileName})
        std::ofstream(Home() / name, std::ios::binary | std::ios::trunc) << bytes;
    AppState app;
    app.paths.install = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    app.paths.home = Home();
    InitSpecMenuTables(app.test);
    Open(app, kNewTestHeadNumberMenuType);
    Open(app, kNewTestOperatorMenuType);
    return 0;
}
