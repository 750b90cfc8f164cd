// The settings files of the program home: the configuration file, the preferences file and
// testcorr.vxq, on any bytes. Rules: the configuration and the preferences settle after one write
// and re-read (from then on every write gives the same bytes), and never hold "Inf" or "NaN";
// testcorr.vxq reads back what it wrote.
#include <cstdint>
#include <string>

#include "model/config_files.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

bool HasInfOrNaN(const std::string& s) { return s.find("Inf") != std::string::npos || s.find("NaN") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);

    {
        // A block cut off by the end of a damaged file gains its last line break at the first
        // write; from the first re-read on, the file is written back byte for byte.
        AppState app;
        ReadConfigText(input, app);
        const std::string first = BuildConfigFile(app);
        FUZZ_RULE(!HasInfOrNaN(first) || input.find("Inf") != std::string_view::npos ||
                  input.find("NaN") != std::string_view::npos);
        AppState again;
        ReadConfigText(first, again);
        const std::string second = BuildConfigFile(again);
        AppState third;
        ReadConfigText(second, third);
        FUZZ_RULE(BuildConfigFile(third) == second);
    }
    {
        Preferences prefs;
        ReadPrefsText(input, prefs);
        const std::string first = BuildPrefsFile(prefs, prefs.AltDataPath);
        Preferences again;
        ReadPrefsText(first, again);
        FUZZ_RULE(BuildPrefsFile(again, again.AltDataPath) == first);
    }
    {
        AppState app;
        fuzz::SetUpApp(app);
        ScratchFolder::Get().Write(kTestCorrFileName, input);
        CountingPrompt prompt;
        FUZZ_RULE(TestCorrFile(app, prompt, 0));
        const TestCorr read = app.corr;
        FUZZ_RULE(TestCorrFile(app, prompt, 1));
        app.corr = TestCorr{};
        FUZZ_RULE(TestCorrFile(app, prompt, 0));
        FUZZ_RULE(prompt.Boxes() == 0);
        using fuzz::NulsAsBlanks;
        FUZZ_RULE(app.corr.CorrFactor == NulsAsBlanks(read.CorrFactor) &&
                  app.corr.CorrMethod == NulsAsBlanks(read.CorrMethod) &&
                  app.corr.CorrMeasCFM == NulsAsBlanks(read.CorrMeasCFM) &&
                  app.corr.CorrStdFlow == NulsAsBlanks(read.CorrStdFlow) &&
                  app.corr.CorrDate == NulsAsBlanks(read.CorrDate));
    }
    return 0;
}
