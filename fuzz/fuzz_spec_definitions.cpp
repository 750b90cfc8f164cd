// Spec screen definition files (help<n>.txt) on any bytes, for the record count of every screen.
// Rules: only complete records are kept, never more than the screen has; a file that stops early
// says why; every limit kept is a number of single precision.
#include <cmath>
#include <cstdint>
#include <string>

#include "model/spec_definitions.h"
#include "support/fuzz_support.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    for (int menu = 1; menu <= 6; ++menu) {
        const int count = SpecRecordCount(menu);
        const SpecDefinitionFile f = ParseSpecDefinitions(input, count);
        FUZZ_RULE(f.records.size() <= static_cast<size_t>(count));
        FUZZ_RULE(f.records.size() == static_cast<size_t>(count) || !f.problems.empty());
        for (const SpecDefinition& r : f.records) FUZZ_RULE(std::isfinite(r.MaxValue) && std::isfinite(r.MinValue));
    }
    return 0;
}
