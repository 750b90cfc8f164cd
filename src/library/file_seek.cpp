/*
 * Searches a folder tree for files whose names fit a wildcard pattern, and lists the mounted
 * volumes such a search can start from. SearchFolder notes the device of its root and hands over
 * to Walker, which descends through the subfolders on that device and reports matches through the
 * callbacks of the request. The request's mode decides which folders may yield matches. Another
 * thread can steer the walk through SeekControl, whose mutex guards the flags that Checkpoint
 * reads before each folder.
 */
#include "library/file_seek.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "library/library_folders.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only; other bytes, such as those of UTF-8 letters, must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Match(std::string_view n, std::string_view p) {
    // Iterative wildcard match with one back-tracking point for the last "*".
    size_t i = 0, j = 0, star = std::string_view::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || Lower(p[j]) == Lower(n[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            // The "*" first stands for nothing; mark remembers where its text begins.
            star = j++;
            mark = i;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last "*" takes one more character. "aab" against "*ab" fails at
            // the second "a", restarts there with mark 1 and then matches.
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

// One folder's entries, sorted by name without regard to letter case; false when it cannot be read.
bool ReadFolder(const fs::path& folder, std::vector<std::string>& folders, std::vector<std::string>& files) {
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const fs::directory_entry& e = *it;
        std::error_code ec2;
        // The status of the entry itself is read, so a link to a folder does not pass for a folder
        // below.
        const fs::file_status st = e.symlink_status(ec2);
        if (ec2) continue;
        const std::string name = e.path().filename().string();
        if (fs::is_directory(st))
            folders.push_back(name);
        else if (!fs::is_symlink(st))
            files.push_back(name);
        else if (fs::is_regular_file(e.status(ec2)))
            files.push_back(name);  // a link to a file is listed; a link to a folder is never followed
    }
    SortNoCase(folders);
    SortNoCase(files);
    return true;
}

bool DeviceOf(const fs::path& p, unsigned long long& dev) {
    // lstat does not follow a link. For a mount point it gives the device of the mounted volume,
    // which lets Walk notice the change.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return false;
    dev = static_cast<unsigned long long>(st.st_dev);
    return true;
}

// Holds references only, so the request and the counter must outlive the walk; device must be set
// before Walk.
struct Walker {
    const SeekRequest& req;
    long long& folders;
    unsigned long long device = 0;

    // Subfolders come before the folder's own files, and in reverse name order: with subfolders A
    // and B, the matches of B come first, then those of A, then the folder's own.
    SeekEnd Walk(const fs::path& folder) {
        if (req.control && !req.control->Checkpoint()) return SeekEnd::Halted;
        ++folders;
        if (req.progress) req.progress(folders);
        std::vector<std::string> subfolders, files;
        if (!ReadFolder(folder, subfolders, files)) return SeekEnd::Completed;  // unreadable: passed over
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) {
            const fs::path sub = folder / *it;
            unsigned long long dev = 0;
            if (!DeviceOf(sub, dev) || dev != device) continue;  // another volume
            const SeekEnd end = Walk(sub);
            // A halt or a full list ends the walk at every level above as well.
            if (end != SeekEnd::Completed) return end;
        }
        bool have_vxq = false;
        bool have_total = false;
        for (const std::string& f : files) have_vxq = have_vxq || SeekNameMatches(f, "*.vxq");
        for (const std::string& f : subfolders) have_total = have_total || EqualsNoCase(f, "Users Total Engine Files");
        for (const std::string& f : files) have_total = have_total || EqualsNoCase(f, "Users Total Engine Files");
        for (const std::string& name : files) {
            if (!SeekNameMatches(name, req.pattern)) continue;
            // Mode 1 accepts any folder. The other modes need a .vxq file directly in the folder,
            // and mode 2 also passes over a folder holding an entry named "Users Total Engine
            // Files".
            if ((have_total && req.mode == 2) || (!have_vxq && req.mode != 1)) continue;
            const std::string f = folder.string();
            // The root "/" already ends in a slash, so no second one is added.
            const std::string path = (!f.empty() && f.back() == '/') ? f + name : f + "/" + name;
            if (req.found && !req.found(path)) return SeekEnd::ListFull;
        }
        return SeekEnd::Completed;
    }
};


}  // namespace

std::string UnescapeMountName(std::string_view s) {
    auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t k = 0; k < s.size(); ++k) {
        // A first digit of at most 3 keeps the value within a byte: "\377" is 255, and "\040" is 4
        // * 8 = 32, a space.
        if (s[k] == '\\' && k + 3 < s.size() && octal(s[k + 1]) && octal(s[k + 2]) && octal(s[k + 3]) &&
            s[k + 1] <= '3') {
            out += static_cast<char>((s[k + 1] - '0') * 64 + (s[k + 2] - '0') * 8 + (s[k + 3] - '0'));
            k += 3;
        } else {
            out += s[k];
        }
    }
    return out;
}

int SeekModeFor(std::string_view name) {
    const std::string n = UCase(name);
    if (n == "IEXPLORE.EXE" || n == "ACROBAT.EXE" || n == "ACRORD32.EXE") return 1;
    if (n == "MVPCNFG.VXQ") return 2;
    return 0;
}

bool SeekNameMatches(std::string_view name, std::string_view pattern) { return Match(name, pattern); }

std::vector<std::string> ParseMountedVolumes(std::string_view mounts) {
    std::set<std::string> points;
    for (std::string_view line : SplitLines(mounts)) {
        const size_t a = line.find(' ');
        if (a == std::string_view::npos) continue;
        const std::string_view device = line.substr(0, a);
        const size_t b = line.find(' ', a + 1);
        std::string point(line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
        // Decoded only after the line is split, since a decoded space would look like the end of
        // the field.
        point = UnescapeMountName(point);
        // "/" is skipped here because it is put first in the result below.
        if (point.empty() || point[0] != '/' || point == "/") continue;
        // Only mounts whose device starts with "/dev/" count, which leaves out entries such as
        // proc; the set drops repeated mount points.
        if (device.substr(0, 5) == "/dev/") points.insert(point);
    }
    std::vector<std::string> out{"/"};
    std::vector<std::string> rest(points.begin(), points.end());
    SortNoCase(rest);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<std::string> MountedVolumes() {
    std::string text;
    ReadWholeFile("/proc/self/mounts", text, 1 << 20);
    return ParseMountedVolumes(text);
}

// Takes effect at the next Checkpoint; the folder being searched is finished first.
void SeekControl::Pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = true;
}

void SeekControl::Resume() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paused_ = false;
    }
    cv_.notify_all();
}

// Clearing the pause and waking the waiters lets a paused search end at once. Neither Pause nor
// Resume takes a halt back.
void SeekControl::Halt() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        halted_ = true;
        paused_ = false;
    }
    cv_.notify_all();
}

bool SeekControl::Halted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return halted_;
}

bool SeekControl::Checkpoint() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested again after each wake-up, so a spurious one does not end a pause.
    cv_.wait(lock, [this]() { return !paused_ || halted_; });
    return !halted_;
}

// The counter is not reset, so one count can run on over several roots. A root whose device cannot
// be read ends as Completed without being counted.
SeekEnd SearchFolder(const fs::path& root, const SeekRequest& request, long long& folders) {
    Walker w{request, folders};
    if (!DeviceOf(root, w.device)) return SeekEnd::Completed;
    return w.Walk(root);
}

}  // namespace corvanta
