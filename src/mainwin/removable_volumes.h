// The removable volumes of the File menu's floppy/CD commands: the floppy disks, CDs, USB sticks
// and cards the system has mounted. The drive preference (A:, B:, ...) picks among them in the
// order listed: A: the first, B: the second; a letter beyond them takes the first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

inline constexpr const char* kRemovableEnv = "CORVANTA_REMOVABLE";

struct RemovableVolume {
    std::string root;      // the folder it is mounted on, ending in "/"
    std::string name;      // the last name of that folder, as the menu shows it
    bool optical = false;  // a CD or DVD
};

struct MountEntry {
    std::string device;  // "/dev/sdb1"
    std::string point;   // "/media/user/STICK"
    std::string type;    // "vfat", "iso9660"
};

// The lines of a mount table (the text of /proc/self/mounts) with their names unescaped; lines
// without a device, a mount point and a type are skipped.
std::vector<MountEntry> ParseMountTable(std::string_view mounts);

// The removable volumes of a mount table: block devices (/dev/...) that device_removable says are
// removable, or that are mounted where the desktop mounts removable media (below /media/ or
// /run/media/). In the order of their mount points, each once.
std::vector<RemovableVolume> RemovableVolumesOf(std::string_view mounts,
                                                const std::function<bool(const std::string& device)>& device_removable);

// Folders given by name (the value of CORVANTA_REMOVABLE: absolute paths separated by ":"), as
// volumes in the order given; relative or empty entries and the root of the system are skipped.
std::vector<RemovableVolume> VolumesFromList(std::string_view list);

// This system's: the folders of CORVANTA_REMOVABLE when it is set, else the mounted removable
// volumes (the system's removable flag of the device or of the disk it is a part of).
std::vector<RemovableVolume> SystemRemovableVolumes();

// The volume the drive preference (0 = A:) picks; none when no volume is mounted.
std::optional<RemovableVolume> DriveVolume(const std::vector<RemovableVolume>& volumes, int pref12);

// The message of a floppy/CD command with no removable volume mounted.
std::string NoRemovableVolumeText();
// The note before a save to a CD or DVD.
inline constexpr const char* kWritableCdText =
    "Saving to a CD drive is not possible unless you have a Writable CD drive and have formatted the CD correctly "
    "using the Writable CD drive's software.";

}  // namespace corvanta
