// The search for a program file over a mounted volume: which occurrences count, the depth-first
// walk (a folder's subfolders from the last to the first, then the folder's own matches), and the
// control by which the screen pauses or halts a walk running on another thread.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// SeekMode: 1 the web browser and PDF reader names (every occurrence counts), 2 the engine
// simulation program's configuration file, 0 any other name (only in a folder with "*.vxq" files).
int SeekModeFor(std::string_view name);

// Case-insensitive match of a file name against a pattern with "*" and "?".
bool SeekNameMatches(std::string_view name, std::string_view pattern);

// A name as the mount table writes it (blanks, tabs and backslashes as "\" and three octal digits)
// back in its own bytes.
std::string UnescapeMountName(std::string_view s);

// The mounted volumes of a mount table (the text of /proc/self/mounts): "/" first, then the mount
// points of block devices in alphabetical order, each once.
std::vector<std::string> ParseMountedVolumes(std::string_view mounts);
// The same for this system.
std::vector<std::string> MountedVolumes();

// Pausing and halting a walk from another thread. The walk calls Checkpoint() before it looks into
// each folder: it waits there while the walk is paused and learns there that it was halted.
class SeekControl {
public:
    void Pause();
    void Resume();
    void Halt();  // also ends a pause
    bool Halted() const;
    // Waits while paused; false once halted.
    bool Checkpoint();

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool paused_ = false;
    bool halted_ = false;
};

enum class SeekEnd { Completed, Halted, ListFull };

struct SeekRequest {
    std::string pattern;  // SeekFile
    int mode = 0;         // SeekMode
    SeekControl* control = nullptr;
    // Called after every folder counted (the running count of folders searched).
    std::function<void(long long folders)> progress;
    // An accepted occurrence; false when the list can take no more (the walk then stops).
    std::function<bool(const std::string& path)> found;
};

// Walks root and everything below it on the same volume, following no symbolic links and passing
// over folders that cannot be read. folders counts on from its value.
SeekEnd SearchFolder(const std::filesystem::path& root, const SeekRequest& request, long long& folders);

}  // namespace corvanta
