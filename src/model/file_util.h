// File helpers shared by the program's own file formats: stored paths with either separator,
// names found regardless of letter case, whole-file reading with a size cap, line splitting that
// takes CR LF, LF and CR, the CR LF line writer, and the atomic replace of a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// A stored path text ("\" or "/" separated, as the program and older files write them) as a
// filesystem path.
std::filesystem::path ToFsPath(std::string_view stored);

// A path as a message shows it to the user: every separator the system's own ("\" and "/" are
// both stored), and control characters, which a box would show as nothing or break a line on,
// as "?".
std::string DisplayPath(std::string_view stored);

// folder + separator + name, the separator left out when folder is empty or already ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);

// The existing file or folder whose path differs from p only in the letter case of its parts, or
// p itself where no such part exists (the parts found so far keep their spelling on disk).
std::filesystem::path FindNoCase(const std::filesystem::path& p);

// FindNoCase of a stored path text.
std::filesystem::path ResolveStoredPath(std::string_view stored);

// True when two stored paths name the same file: letter case and separators are ignored.
bool SamePathText(std::string_view a, std::string_view b);

enum class ReadStatus {
    Ok,
    Missing,     // no such file (or a part of its folder is missing)
    Unreadable,  // exists but cannot be read (a folder, no access, an I/O error)
    TooLarge,    // larger than the cap; bytes then holds the start of the file only
};

// Reads the whole file into bytes. A file larger than max_bytes is not read whole: bytes receives
// its first head_bytes and the result is TooLarge.
ReadStatus ReadWholeFile(const std::filesystem::path& p, std::string& bytes, std::uintmax_t max_bytes,
                         std::size_t head_bytes = 4096);

// The lines of a text: CR LF, LF or a lone CR ends a line; a last line without an end counts; the
// end of the text after a line end makes no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Walks the lines of a text one at a time (CR LF, LF or CR line ends).
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // True when no line remains.
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next line, without its end; false (line untouched) at the end of the text.
    bool Next(std::string_view& line);
    bool Next(std::string& line);
    // Lines taken so far.
    std::size_t LinesRead() const { return lines_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lines_ = 0;
    // The next CR and the next LF at or after pos_ (npos: none), each found once by a memchr
    // search and kept until the reading passes it.
    std::size_t next_cr_ = 0;
    std::size_t next_lf_ = 0;
    bool searched_ = false;
};

// Builds the bytes of a text file one line at a time, each line ended by CR LF.
class LineWriter {
public:
    // One value on one line. A line break (CR or LF) or a NUL inside the value becomes a blank: a
    // stored text must never split its line and shift every later value of the file.
    void Line(std::string_view text);
    // A multi-line text (comments): each of its lines on a line of its own, whatever line ends it
    // holds (CR LF, LF or a lone CR), and one more line end after the last; NULs become blanks.
    // A line of the text that reads as end_mark (the line that closes the block in the file) is
    // written with a blank before it, or a reader would end the block there and take the rest of
    // the text for the lines that follow it. A line longer than max_line bytes goes on over further
    // lines of max_line bytes, so that no line is longer than its reader takes.
    void Block(std::string_view text, std::string_view end_mark = {},
               std::size_t max_line = std::string_view::npos);
    // The print form of an integer: sign or blank, the digits, one blank.
    void Int(long long value);
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Where WriteFileAtomic may be made to fail, for tests of the failure paths. Abandon stops after
// writing half of the temporary file and leaves it behind, as a save killed at that moment does.
enum class WriteFault { None, Open, Write, Flush, Rename, Abandon };

// Makes every WriteFileAtomic on this thread fail at the given step while the object lives.
// Tests only: the program never creates one.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteFault at);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    WriteFault previous_;
};

struct WriteResult {
    bool ok = false;
    std::string error;  // what failed, for the message to the user
    explicit operator bool() const { return ok; }
};

// Makes the random parts of the next temporary names of this thread the given texts (16 hex
// digits each), in order, while the object lives; then names are random again. Tests only.
class ScopedTempNames {
public:
    explicit ScopedTempNames(std::vector<std::string> random_parts);
    ~ScopedTempNames();
    ScopedTempNames(const ScopedTempNames&) = delete;
    ScopedTempNames& operator=(const ScopedTempNames&) = delete;
};

// Replaces target with bytes without ever leaving a partly written file under its name: writes a
// temporary file in the same folder, flushes it to disk and renames it over target. On any failure
// the temporary file is removed, target keeps its previous content and the error says what failed.
// The temporary name is "." + target's name + ".~cv" + 16 random hex digits + ".tmp" (a new random
// part when the name is taken); the writer holds a lock on it until the rename. Before writing,
// the temporary files of earlier saves into the same folder whose writer is gone are removed.
WriteResult WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// True for the name of a temporary file of WriteFileAtomic (also of its older "~<pid>-<n>.tmp"
// form): never one of the user's files, so listings leave it out.
bool IsWriteTempName(std::string_view file_name);

// Removes the temporary files of WriteFileAtomic from folder whose writer is gone (an interrupted
// save): a file still locked by a running save is kept. Returns how many were removed.
int RemoveStaleWriteTemps(const std::filesystem::path& folder);

// The box text of a file that could not be written: its path, the cause, and that the copy
// already on the disk was kept.
std::string WriteFailedText(const std::string& path, const std::string& cause);

// True when p names an existing regular file.
bool IsFile(const std::filesystem::path& p);

// Copies the regular file `from` into the new file `to` (which must not exist) block by block,
// never following a link at either name. After each block written, on_bytes gets the bytes written
// so far; when it returns false the copy stops. A copy that stops or fails removes what it wrote;
// error then holds the system's text of the cause ("No space left on device" on a full disk).
// Honours ScopedWriteFault's Write (half a block is written, then the disk is full).
struct FileCopyResult {
    bool ok = false;
    bool stopped = false;
    std::string error;
};
FileCopyResult CopyFileNoFollow(const std::filesystem::path& from, const std::filesystem::path& to,
                                const std::function<bool(std::uint64_t)>& on_bytes);

}  // namespace corvanta
