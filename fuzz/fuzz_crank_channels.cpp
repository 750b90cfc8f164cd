// The channels of a crank-angle graph's definition line (count at columns 42-43, then a code and
// a label per channel), on any bytes after the name of a delivered crank-angle graph, read alone
// and then built into the graph of the delivered SBC-Ported example. Rules: more than 11 channels
// are refused; the channels read are as many as the count says, each label at most 8 characters
// with no blanks at its ends; the graph is either refused or holds at most one curve per channel.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "engine/crank_pass.h"
#include "engine/engine_report.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "model/text_conv.h"
#include "support/build_paths.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

namespace fs = std::filesystem;

// The delivered SBC-Ported example as the current test.
const AppState& TestApp() {
    static const std::unique_ptr<AppState> app = [] {
        auto a = std::make_unique<AppState>();
        fuzz::SetUpApp(*a);
        const fs::path example = fs::path(CORVANTA_DATA_DIR) / "KZRDAT" / "EXAMPLES" / "SBC-Ported";
        ScratchFolder::Get().Write(kCurrentWorkFile, fuzz::ReadFileBytes(example));
        CountingPrompt prompt;
        a->fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(*a, prompt, mode);
        FUZZ_RULE(a->fileio.OpenResult == kOpenRead);
        SetDataColumns(a->test, a->prefs);
        a->files.TestPath = example.string();
        a->rpt.RptPresInt = a->rpt.RptPresExh = "28";
        a->graph.GraphPresInt = a->graph.GraphPresExh = "28";
        a->config.GraphRPM = 6000;
        return a;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string tail(fuzz::Bytes(data, std::min<size_t>(size, 200)));
    for (char& c : tail)
        if (c == '\r' || c == '\n') c = ' ';
    // The name as the delivered line has it (41 columns), then the input from the count on.
    std::string line = "Eff Area +Curtain Int & Exh";
    line.resize(41, ' ');
    line += tail;

    const auto channels = ReadCrankChannels(line);
    const long long count = RoundHalfEven(Val(Mid(line, 42, 2)));
    if (!channels) {
        FUZZ_RULE(count > 11);
        return 0;
    }
    FUZZ_RULE(count <= 11);
    FUZZ_RULE(static_cast<long long>(channels.value().size()) == std::max(0LL, count));
    for (const CrankChannel& ch : channels.value()) {
        FUZZ_RULE(ch.label.size() <= 8);
        FUZZ_RULE(ch.label == Trim(ch.label));
    }

    AppState app = TestApp();
    CountingPrompt prompt;
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, {}};
    EngineEnv engine{app.config.GraphRPM, app.files.TestPath, app.files.TestPath, app.files.EnginePath,
                     app.paths.install, app.paths.home, {}};
    env.EngineReport = EngineReportHook(engine);
    int test_no = 0, curves = 0;
    MakeOutput(env, app.output, test_no, kOutKindGraph, line, curves);
    FUZZ_RULE(app.output.OutCnt == -1 ||
              (app.output.OutCnt >= 1 && app.output.OutCnt <= std::max<long long>(1, count)));
    return 0;
}
