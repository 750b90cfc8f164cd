/*
 * Finds the removable volumes that are mounted and picks one by drive number.
 * SystemRemovableVolumes takes the folders named in the environment variable if there are any;
 * otherwise it passes the kernel's mount table to RemovableVolumesOf, with SysfsRemovable as the
 * test for a device. Both routes build their entries through VolumeAt, so roots end in "/" either
 * way. DriveVolume then chooses by position, which makes the order of the list significant.
 */
#include "mainwin/removable_volumes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "library/file_seek.h"
#include "model/file_util.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "/media/user/STICK//" becomes name "STICK" and root "/media/user/STICK/". The loop stops at one
// character, so "/" itself survives.
RemovableVolume VolumeAt(std::string point, bool optical) {
    while (point.size() > 1 && point.back() == '/') point.pop_back();
    RemovableVolume v;
    v.name = point == "/" ? "/" : point.substr(point.find_last_of('/') + 1);
    v.root = point == "/" ? point : point + "/";
    v.optical = optical;
    return v;
}

// The next blank-separated field of a mount table line.
std::string_view Field(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    // The caller's position moves past the field, so repeated calls walk along the line. At the
    // end of the line the result is empty, which ParseMountTable takes as a missing field.
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    return line.substr(start, at - start);
}

// The system's removable flag of a block device, or of the disk a partition belongs to.
bool SysfsRemovable(const std::string& device) {
    std::error_code ec;
    fs::path dev = fs::canonical(device, ec);  // /dev/disk/by-... names lead to the device itself
    if (ec) dev = device;
    const fs::path block = fs::path("/sys/class/block") / dev.filename();
    // The entry under /sys/class/block is a link. Resolving it leads to the real device folder,
    // where a partition such as sdb1 lies inside its disk sdb, so the parent step below reaches
    // the disk.
    fs::path disk = fs::canonical(block, ec);
    if (ec) return false;
    // The removable flag belongs to the whole disk; a partition's folder is recognised by its
    // "partition" file.
    if (fs::exists(disk / "partition", ec)) disk = disk.parent_path();
    std::string flag;
    if (ReadWholeFile(disk / "removable", flag, 64) != ReadStatus::Ok) return false;
    return Trim(flag) == "1";
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view mounts) {
    std::vector<MountEntry> out;
    for (std::string_view line : SplitLines(mounts)) {
        std::size_t at = 0;
        const std::string_view device = Field(line, at);
        const std::string_view point = Field(line, at);
        const std::string_view type = Field(line, at);
        if (device.empty() || point.empty() || type.empty()) continue;
        // Names are unescaped only after the split: a blank in a mount point is written as \040,
        // and decoding it earlier would break the name into two fields.
        out.push_back({UnescapeMountName(device), UnescapeMountName(point), std::string(type)});
    }
    return out;
}

std::vector<RemovableVolume> RemovableVolumesOf(std::string_view mounts,
                                                const std::function<bool(const std::string&)>& device_removable) {
    std::vector<RemovableVolume> out;
    std::set<std::string> seen;
    for (const MountEntry& m : ParseMountTable(mounts)) {
        // Requiring a /dev/ device drops proc, tmpfs and network mounts.
        if (!StartsWith(m.device, "/dev/") || m.point.empty() || m.point[0] != '/' || m.point == "/") continue;
        // A name holding a control character can not be shown in a menu nor kept in a file's path line.
        if (HoldsControlChars(m.point)) continue;
        const bool desktop_place = StartsWith(m.point, "/media/") || StartsWith(m.point, "/run/media/");
        if (m.point.find_first_not_of('/') == std::string::npos) continue;  // the root, written "//"
        // A desktop mount place is enough by itself, so the device is not asked about then.
        // Elsewhere an empty device_removable counts as "not removable".
        if (!desktop_place && !(device_removable && device_removable(m.device))) continue;
        const bool optical = m.type == "iso9660" || m.type == "udf" || StartsWith(m.device, "/dev/sr") ||
                             StartsWith(m.device, "/dev/cdrom") || StartsWith(m.device, "/dev/dvd");
        RemovableVolume volume = VolumeAt(m.point, optical);
        // One volume mounted twice (or written with a "/" at its end) is listed once.
        if (!seen.insert(volume.root).second) continue;
        out.push_back(std::move(volume));
    }
    // Sorted by folder so that a drive number does not depend on the order in which the volumes
    // were mounted.
    std::sort(out.begin(), out.end(), [](const RemovableVolume& a, const RemovableVolume& b) { return a.root < b.root; });
    return out;
}

std::vector<RemovableVolume> VolumesFromList(std::string_view list) {
    std::vector<RemovableVolume> out;
    std::size_t start = 0;
    // The last entry sets end to the list's size and start to one beyond it, which ends the loop.
    // "/mnt/a::/mnt/b" gives two volumes, the empty entry between them being skipped.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string entry(list.substr(start, end - start));
        // The root of the system is no removable disk.
        const bool root_only = entry.find_first_not_of('/') == std::string::npos;
        if (!entry.empty() && entry[0] == '/' && !root_only && !HoldsControlChars(entry))
            out.push_back(VolumeAt(entry, false));
        start = end + 1;
    }
    return out;
}

std::vector<RemovableVolume> SystemRemovableVolumes() {
    // A value that is set but holds no usable folder gives an empty list; the mount table is not
    // consulted as a fallback.
    if (const char* named = std::getenv(kRemovableEnv); named && *named) return VolumesFromList(named);
    std::string mounts;
    ReadWholeFile("/proc/self/mounts", mounts, 1 << 20);
    return RemovableVolumesOf(mounts, SysfsRemovable);
}

std::optional<RemovableVolume> DriveVolume(const std::vector<RemovableVolume>& volumes, int pref12) {
    if (volumes.empty()) return std::nullopt;
    // With three volumes, 1 picks the second, while 5 or -1 falls through to the first.
    if (pref12 >= 0 && pref12 < static_cast<int>(volumes.size())) return volumes[static_cast<std::size_t>(pref12)];
    return volumes.front();
}

std::string NoRemovableVolumeText() {
    return "No floppy disk, CD or other removable disk (a USB stick, a memory card) is mounted on this computer.\r\r"
           "Insert one and wait until the system shows it, then try again.";
}

}  // namespace corvanta
