// The names of specs that the printed report's specs pages and the ASCII export take from the first line of
// each four-line record of TEXT/help1.txt .. help5.txt, on any bytes (the five files alike), for a
// real test. Rules: the printout (the report with every box ticked, then the blank worksheet) is
// ended whole with the same page count for the same files; the export names at most as many specs
// as each section holds, each once under its section's title.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/file_util.h"
#include "model/test_file.h"
#include "report/ascii_export.h"
#include "report/report_job.h"
#include "support/build_paths.h"
#include "support/fixed_clock.h"
#include "support/fuzz_support.h"
#include "support/recording_printer.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

// Says yes to every question and takes what every input box offers; counts them.
class YesPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons buttons, Icon, int) override {
        ++boxes;
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string& offered) override {
        ++inputs;
        return offered;
    }
    int boxes = 0, inputs = 0;
};

// An install folder that is the delivered data with its own TEXT/help1..5.txt.
const fs::path& Install() {
    static const fs::path install = [] {
        const fs::path p = ScratchFolder::Get().path() / "install";
        const fs::path data = CORVANTA_DATA_DIR;
        fs::create_directories(p / "TEXT");
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename() != "TEXT") fs::create_directory_symlink(entry.path(), p / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(data / "TEXT")) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 9 && name.rfind("help", 0) == 0 && name.ends_with(".txt")) continue;
            fs::create_symlink(entry.path(), p / "TEXT" / name);
        }
        return p;
    }();
    return install;
}

// The program with the four-cylinder metric fixture as its test.
const AppState& TestApp() {
    static const std::unique_ptr<AppState> app = [] {
        auto a = std::make_unique<AppState>();
        fuzz::SetUpApp(*a);
        a->paths.install = Install();
        fuzz::ApplyFixtureTest(*a, "test_4cyl_metric.vxq");
        return a;
    }();
    return *app;
}

int PrintedPages(int worksheet) {
    AppState app = TestApp();
    testing::RecordingPrinter printer;
    YesPrompt prompt;
    testing::FixedClock clock;
    ReportJobInput in;
    in.Check3D1.fill(true);
    in.WorksheetMode = worksheet;
    for (int& w : in.GridColWidth) w = 900;
    FUZZ_RULE(PrintTestReport(app, in, printer, prompt, clock) == ReportJobEnd::Printed);
    FUZZ_RULE(printer.documents == 1 && prompt.boxes == 0);
    int pages = 1;
    for (const testing::PrintedOp& op : printer.ops) pages += op.kind == testing::PrintedOp::Page ? 1 : 0;
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    for (int s = 1; s <= 5; ++s)
        ScratchFolder::Get().Write(fs::path("install") / "TEXT" / ("help" + std::to_string(s) + ".txt"), input);

    for (int worksheet : {0, 1}) FUZZ_RULE(PrintedPages(worksheet) == PrintedPages(worksheet));

    const AppState& app = TestApp();
    AsciiExportOptions options;
    options.specs = true;
    const std::string file = BuildAsciiFile(app, options);
    static const char* kTitles[] = {"Bench Specs:", "Head Specs:", "Test Conditions:", "Engine Specs:", "Head Details:"};
    LineReader lines(file);
    std::string line;
    int section = 0, named = 0;
    while (lines.Next(line)) {
        if (section < 5 && line == kTitles[section]) {
            ++section;
            named = 0;
        } else if (section > 0 && line.rfind("  ", 0) == 0) {
            ++named;
            const int count = app.test.SectionStart[static_cast<size_t>(section + 1)] -
                              app.test.SectionStart[static_cast<size_t>(section)];
            FUZZ_RULE(named <= count);
        }
    }
    FUZZ_RULE(section == 5);
    return 0;
}
