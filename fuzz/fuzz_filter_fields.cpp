// The filter screen's field list from the head and head-detail definition files, on any bytes
// (split in two at the first byte's value). Rules: the eleven fixed entries come first and keep
// their places; a file adds at most its own records (23 head specs, 65 head details), each with
// a caption that is not blank, a spec number inside its file and a known kind.
#include <cstdint>
#include <string>

#include "library/filter_screen.h"
#include "model/spec_tables.h"
#include "support/fuzz_support.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const size_t cut = size == 0 ? 0 : std::min<size_t>(data[0], size);
    static TestTables tables = [] {
        TestTables t;
        InitSpecMenuTables(t);
        return t;
    }();
    const std::vector<FilterField> f = BuildFilterFields(input.substr(0, cut), input.substr(cut), tables, 28, "\"");
    FUZZ_RULE(f.size() >= 11 && f.size() <= 11 + 23 + 65);
    FUZZ_RULE(f[6].caption == "Test Date" && f[10].caption == "Max Exh CFM Lift");
    for (size_t k = 11; k < f.size(); ++k) {
        FUZZ_RULE(f[k].section == kSecHead || f[k].section == kSecHeadDetails);
        FUZZ_RULE(f[k].index >= 0 && f[k].index < (f[k].section == kSecHead ? 23 : 65));
        FUZZ_RULE(f[k].type >= -1 && f[k].type <= 1);
        FUZZ_RULE(!f[k].caption.empty());
    }
    return 0;
}
