// The volume list of the file search from a mount table, on any bytes. Rules: the root comes first
// and once; every other entry is an absolute mount point, listed once.
#include <cstdint>
#include <set>
#include <string>

#include "library/file_seek.h"
#include "support/fuzz_support.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> v = ParseMountedVolumes(fuzz::Bytes(data, size));
    FUZZ_RULE(!v.empty() && v[0] == "/");
    std::set<std::string> seen;
    for (size_t k = 1; k < v.size(); ++k) {
        FUZZ_RULE(!v[k].empty() && v[k][0] == '/' && v[k] != "/");
        FUZZ_RULE(seen.insert(v[k]).second);
    }
    return 0;
}
