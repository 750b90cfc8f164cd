// The test the crash test saves: a fixture read once, then written with the comment "save <n>".
// The saving program and the checker build the bytes of save n the same way.
#pragma once

#include <filesystem>
#include <string>

#include "model/app_state.h"
#include "model/file_util.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "model/test_summary.h"
#include "support/build_paths.h"

namespace corvanta::crash {

inline std::filesystem::path KillTestPath(const std::filesystem::path& data) {
    return data / "KZRDAT" / "Smith" / "kill-test";
}

class SavedTest {
public:
    bool Load() {
        InitSpecMenuTables(app_.test);
        std::string bytes;
        if (ReadWholeFile(std::filesystem::path(CORVANTA_FIXTURES_DIR) / "test_8cyl_30pt.vxq", bytes,
                          kMaxSpecFileBytes) != ReadStatus::Ok)
            return false;
        SpecFileContent content;
        if (!ParseSpecFile(bytes, kFileTest, app_.test, ReadDepth::Full, content).ok) return false;
        ApplyTestContent(content, app_.test, app_.corr);
        CalcTestSummary(app_.test, app_.prefs);
        return true;
    }
    std::string Bytes(long long n) {
        app_.test.TestComments = "save " + std::to_string(n);
        return BuildTestFile(app_.test, app_.corr, app_.files);
    }

private:
    AppState app_;
};

}  // namespace corvanta::crash
