// Shared set-up of the dialog tests: a temporary program home with a small test library (the
// delivered examples, a customer with two tests of the program's format and one foreign file), a
// current test, and the formats of the program's units.
#pragma once

#include <filesystem>
#include <string>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta::testing {

class LibraryTestBase : public FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        namespace fs = std::filesystem;
        const fs::path examples = fs::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES";
        for (const auto& e : fs::directory_iterator(examples))
            fs::copy_file(e.path(), Home("KZRDAT/EXAMPLES") / e.path().filename());
        for (const char* folder : {"XHead", "XENGINE"})
            for (const auto& e : fs::directory_iterator(fs::path(CORVANTA_DATA_DIR) / folder))
                fs::copy_file(e.path(), Home(folder) / e.path().filename());
        fs::copy_file(Fixture("test_1cyl_english.vxq"), Home("KZRDAT/Smith/H-1021"));
        fs::copy_file(Fixture("test_4cyl_metric.vxq"), Home("KZRDAT/Smith/M-774"));
        WriteBytes(Home("KZRDAT/Smith/OLDTEST.DAT"), "FLOWDATA 1.0\r\nnot ours\r\n");
        fs::create_directories(Home("KZRDAT/Jones"));
        fs::copy_file(Fixture("head_gm462.vxq"), Home("Head/gm-462"));
        fs::copy_file(Fixture("engine_sb400.vxq"), Home("ENGINE/sb400"));
        app.files.TestPath = JoinPath(JoinPath(JoinPath(app.prefs.DataPath, "KZRDAT"), "smith"), "H-1021");
        app.files.TestTitle = "H-1021";
        app.files.TestCategory = "smith";
        app.test.LiftFmt = "##.000";
        app.test.FlowFmt = "#####.0";
        app.config.TipShown[13] = 1;  // the dialog's tip was seen before
    }

    ScriptedPrompt prompt;
    FileHooks hooks;
};

}  // namespace corvanta::testing
