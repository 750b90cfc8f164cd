// The removable volumes of the floppy/CD commands from a mount table (and, split on its first NUL,
// a CORVANTA_REMOVABLE list), on any bytes. Rules: every volume is an absolute folder ending in "/"
// with its last name as the name, never the root, listed once and in order, with no control
// character; the drive letter always picks one of them; a table's entries have all three fields.
#include <cstdint>
#include <set>
#include <string>

#include "mainwin/removable_volumes.h"
#include "model/names.h"
#include "support/fuzz_support.h"

using namespace corvanta;

namespace {

void CheckVolumes(const std::vector<RemovableVolume>& volumes, bool sorted) {
    std::set<std::string> seen;
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const RemovableVolume& v = volumes[k];
        FUZZ_RULE(v.root.size() >= 2 && v.root.front() == '/' && v.root.back() == '/');
        FUZZ_RULE(!HoldsControlChars(v.root));
        FUZZ_RULE(!v.name.empty() && v.name.find('/') == std::string::npos);
        FUZZ_RULE(v.root.size() > v.name.size() &&
                  v.root.compare(v.root.size() - v.name.size() - 1, v.name.size(), v.name) == 0);
        if (sorted) {
            FUZZ_RULE(seen.insert(v.root).second);
            FUZZ_RULE(k == 0 || volumes[k - 1].root < v.root);
        }
    }
    for (int letter : {-1, 0, 1, 25, 26}) {
        const std::optional<RemovableVolume> picked = DriveVolume(volumes, letter);
        FUZZ_RULE(picked.has_value() == !volumes.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fuzz::Bytes(data, size));
    const std::size_t nul = bytes.find('\0');
    const std::string table = bytes.substr(0, nul);
    const std::string list = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
    for (const MountEntry& m : ParseMountTable(table))
        FUZZ_RULE(!m.device.empty() && !m.point.empty() && !m.type.empty());
    const bool every_other = size % 2 == 0;
    int asked = 0;
    CheckVolumes(RemovableVolumesOf(table,
                                    [&](const std::string&) {
                                        ++asked;
                                        return every_other ? asked % 2 == 0 : true;
                                    }),
                 true);
    CheckVolumes(RemovableVolumesOf(table, nullptr), true);
    CheckVolumes(VolumesFromList(list), false);
    return 0;
}
