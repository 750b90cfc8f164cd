// The register files of the program home on any bytes: the head-number register (a new record in
// front of what it held), the master bench specs (load and compare) and the weather-station
// calibration. Rules: the register is rewritten with the new record first and at most 100 old
// ones, without a box; loading the master specs shows no box, comparing shows exactly one; the
// weather factors are numbers.
#include <cmath>
#include <cstdint>
#include <string>

#include "model/file_util.h"
#include "model/registers.h"
#include "support/fuzz_support.h"
#include "support/build_paths.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    ScratchFolder& scratch = ScratchFolder::Get();
    AppState app;
    fuzz::SetUpApp(app);
    app.files.TestTitle = "H-1021";
    app.files.TestCategory = "Smith";
    app.test.Spec(kSecHead, 0) = "1021";

    scratch.Write(kHeadNumFileName, input);
    CountingPrompt prompt;
    FUZZ_RULE(UpdateHeadNumbers(app, prompt));
    FUZZ_RULE(prompt.Boxes() == 0);
    const std::string written = fuzz::ReadFileBytes(scratch.path() / kHeadNumFileName);
    const auto lines = SplitLines(written);
    FUZZ_RULE(lines.size() >= static_cast<size_t>(kHeadNumRecordLines));
    FUZZ_RULE(lines.size() <= static_cast<size_t>((kHeadNumKeptRecords + 1) * kHeadNumRecordLines));
    FUZZ_RULE(lines[1] == "H-1021");

    ComboSource lists;
    lists.install = CORVANTA_DATA_DIR;
    scratch.Write(kMasterBenchFileName, input);
    prompt.Clear();
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    FUZZ_RULE(prompt.Boxes() == 0);
    prompt.Clear();
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    FUZZ_RULE(prompt.Boxes() <= 1);
    FUZZ_RULE(prompt.Boxes() == 1 || input.empty());

    scratch.Write(kWeatherCalFileName, input);
    ReadWeatherCal(app);
    for (double f : app.registers.WeatherCal) FUZZ_RULE(std::isfinite(f));
    return 0;
}
