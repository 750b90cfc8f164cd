#include "model/file_util.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>
#include <system_error>

#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

thread_local WriteFault g_write_fault = WriteFault::None;

std::string ErrnoText(int err) { return std::strerror(err); }

thread_local std::deque<std::string> g_forced_temp_parts;

constexpr std::string_view kTempMark = ".~cv";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::size_t kTempRandomDigits = 16;
// The target's name is cut in a temporary name, so that the name stays within the system's limit.
constexpr std::size_t kTempNameKeep = 120;
// Attempts at a free temporary name before a save gives up.
constexpr int kTempNameTries = 64;

bool IsHex(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// 16 hex digits, random for every name (a process id and a counter repeat after a restart, and in
// a fresh process-id namespace from the first save on).
std::string RandomPart() {
    if (!g_forced_temp_parts.empty()) {
        std::string part = std::move(g_forced_temp_parts.front());
        g_forced_temp_parts.pop_front();
        return part;
    }
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(),
                          static_cast<unsigned>(::getpid()),
                          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937_64(seq);
    }();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t v = engine();
    std::string part(kTempRandomDigits, '0');
    for (std::size_t i = 0; i < kTempRandomDigits; ++i, v >>= 4) part[i] = kDigits[v & 15];
    return part;
}

fs::path TempNameFor(const fs::path& target) {
    const std::string name = target.filename().string().substr(0, kTempNameKeep);
    return target.parent_path() / ("." + name + std::string(kTempMark) + RandomPart() + std::string(kTempEnd));
}

// True when path still names the file open on fd (a cleaner may have removed it in between).
bool StillNamed(int fd, const fs::path& path) {
    struct stat open_st {}, named_st {};
    if (::fstat(fd, &open_st) != 0 || ::stat(path.c_str(), &named_st) != 0) return false;
    return open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

// Writes all of bytes to fd; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path ToFsPath(std::string_view stored) {
    std::string s(stored);
    for (char& c : s)
        if (c == '\\') c = '/';
    return fs::path(s);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && !IsSep(out.back())) out += '/';
    std::size_t skip = 0;
    while (skip < name.size() && IsSep(name[skip]) && !out.empty()) ++skip;
    out.append(name.substr(skip));
    return out;
}

fs::path FindNoCase(const fs::path& p) {
    std::error_code ec;
    if (p.empty() || fs::exists(p, ec)) return p;
    fs::path found = p.root_path();
    bool searching = true;
    for (const auto& part : p.relative_path()) {
        const std::string name = part.string();
        if (!searching || name.empty() || name == "." || name == "..") {
            found /= part;
            continue;
        }
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        fs::path match;
        const fs::path dir = found.empty() ? fs::path(".") : found;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string candidate = it->path().filename().string();
            if (EqualsNoCase(candidate, name)) {
                match = candidate;
                break;
            }
        }
        if (match.empty()) {
            searching = false;
            found /= part;
        } else {
            found /= match;
        }
    }
    return found;
}

fs::path ResolveStoredPath(std::string_view stored) { return FindNoCase(ToFsPath(stored)); }

bool SamePathText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (IsSep(x) && IsSep(y)) continue;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

ReadStatus ReadWholeFile(const fs::path& p, std::string& bytes, std::uintmax_t max_bytes, std::size_t head_bytes) {
    bytes.clear();
    std::error_code ec;
    auto st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return ReadStatus::Missing;
    if (!fs::is_regular_file(st)) return ReadStatus::Unreadable;
    std::ifstream in(p, std::ios::binary);
    if (!in) return ReadStatus::Unreadable;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) return ReadStatus::Unreadable;
    if (size > max_bytes) {
        bytes.resize(head_bytes);
        in.read(bytes.data(), static_cast<std::streamsize>(head_bytes));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return ReadStatus::TooLarge;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.bad()) return ReadStatus::Unreadable;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadStatus::Ok;
}

bool LineReader::Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // The line end: the nearer of the next CR and the next LF. Each is searched for with memchr
    // and kept until passed, so a text is scanned once whatever its line ends.
    if (!searched_ || next_cr_ < pos_) next_cr_ = text_.find('\r', pos_);
    if (!searched_ || next_lf_ < pos_) next_lf_ = text_.find('\n', pos_);
    searched_ = true;
    std::size_t end = std::min({next_cr_, next_lf_, text_.size()});
    line = text_.substr(pos_, end - pos_);
    if (end < text_.size()) {
        if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
            end += 2;
        else
            end += 1;
    }
    pos_ = end;
    ++lines_;
    return true;
}

bool LineReader::Next(std::string& line) {
    std::string_view view;
    if (!Next(view)) return false;
    line.assign(view);
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    LineReader reader(text);
    std::string_view line;
    while (reader.Next(line)) lines.push_back(line);
    return lines;
}

namespace {

// The characters a line of a file cannot hold: they would start a new line (CR, LF) or end the
// text early where it is read back (NUL).
constexpr std::string_view kLineBreakers("\r\n\0", 3);

// text appended to out with every CR, LF and NUL as a blank.
void AppendOneLine(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.append(text);
    if (text.find_first_of(kLineBreakers) == std::string_view::npos) return;
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] == '\r' || out[i] == '\n' || out[i] == '\0') out[i] = ' ';
}

}  // namespace

void LineWriter::Line(std::string_view text) {
    AppendOneLine(out_, text);
    out_.append("\r\n");
}

void LineWriter::Block(std::string_view text, std::string_view end_mark, std::size_t max_line) {
    out_.reserve(out_.size() + text.size() + 2);
    if (max_line == 0) max_line = std::string_view::npos;
    // Line by line: each CR, LF or CR LF ends a line and is written as CR LF.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        std::string_view line = text.substr(pos, end - pos);
        // A line too long for its reader goes on over further lines.
        while (true) {
            const std::string_view piece = line.substr(0, std::min(line.size(), max_line));
            // A line that reads as the end mark would end the block where it is read back: a blank
            // before it keeps it a line of the text.
            if (!end_mark.empty() && piece == end_mark) out_.push_back(' ');
            AppendOneLine(out_, piece);
            line.remove_prefix(piece.size());
            if (line.empty()) break;
            out_.append("\r\n");
        }
        if (brk == std::string_view::npos) break;
        out_.append("\r\n");
        pos = brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1);
    }
    out_.append("\r\n");
}

void LineWriter::Int(long long value) { Line(PrintInt(value)); }

ScopedWriteFault::ScopedWriteFault(WriteFault at) : previous_(g_write_fault) { g_write_fault = at; }
ScopedWriteFault::~ScopedWriteFault() { g_write_fault = previous_; }

ScopedTempNames::ScopedTempNames(std::vector<std::string> random_parts) {
    g_forced_temp_parts.assign(random_parts.begin(), random_parts.end());
}
ScopedTempNames::~ScopedTempNames() { g_forced_temp_parts.clear(); }

bool IsWriteTempName(std::string_view name) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTempEnd)) return false;
    name.remove_suffix(kTempEnd.size());
    // ".<name>.~cv<16 hex>.tmp"
    if (name.size() > kTempRandomDigits + kTempMark.size()) {
        const std::string_view random = name.substr(name.size() - kTempRandomDigits);
        const std::string_view mark = name.substr(name.size() - kTempRandomDigits - kTempMark.size(), kTempMark.size());
        if (mark == kTempMark && IsHex(random)) return true;
    }
    // The older ".<name>.~<process id>-<counter>.tmp".
    const std::size_t tilde = name.rfind(".~");
    if (tilde == std::string_view::npos || tilde == 0) return false;
    const std::string_view rest = name.substr(tilde + 2);
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && IsDigits(rest.substr(0, dash)) && IsDigits(rest.substr(dash + 1));
}

int RemoveStaleWriteTemps(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsWriteTempName(it->path().filename().string())) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A running save holds the lock on its temporary file; the system drops it with the writer.
        // Where locks are not supported nothing is removed.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(fd, it->path()) && ::unlink(it->path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

WriteResult WriteFileAtomic(const fs::path& target, std::string_view bytes) {
    WriteResult result;
    const WriteFault fault = g_write_fault;
    RemoveStaleWriteTemps(target.parent_path());

    fs::path temp;
    int fd = -1;
    if (fault == WriteFault::Open) {
        errno = EIO;
    } else {
        for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
            temp = TempNameFor(target);
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            // Held until the rename, so that no other save takes this file for a stale one. A
            // cleaner that removed it before the lock was taken means another name.
            (void)::flock(fd, LOCK_EX);
            if (StillNamed(fd, temp)) break;
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    auto fail = [&](int err) {
        result.error = ErrnoText(err);
        std::error_code ec;
        fs::remove(temp, ec);
        if (fd >= 0) ::close(fd);
        return result;
    };
    if (fault == WriteFault::Write) {
        // A part of the text reaches the temporary file before the failure, as with a full disk.
        (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        return fail(ENOSPC);
    }
    if (fault == WriteFault::Abandon) {
        (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        ::close(fd);
        result.error = ErrnoText(EINTR);
        return result;
    }
    if (!WriteAll(fd, bytes)) return fail(errno);
    if (fault == WriteFault::Flush) return fail(EIO);
    if (::fsync(fd) != 0) return fail(errno);
    if (fault == WriteFault::Rename) return fail(EACCES);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    // The data is on the disk (fsync above): closing cannot lose it any more.
    ::close(fd);
    // Make the new name itself durable; a failure here no longer endangers the file.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        (void)::fsync(dir_fd);
        ::close(dir_fd);
    }
    result.ok = true;
    return result;
}

std::string DisplayPath(std::string_view stored) {
    constexpr char native = static_cast<char>(fs::path::preferred_separator);
    std::string out;
    out.reserve(stored.size());
    for (char ch : stored) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '/')
            out += native;
        else if (byte < 0x20 || byte == 0x7F)
            out += '?';
        else
            out += ch;
    }
    return out;
}

std::string WriteFailedText(const std::string& path, const std::string& cause) {
    return "Could not write this file:\r\r     " + DisplayPath(path) + "\r\r(" + cause +
           ")\r\rThe copy already on the disk, if any, has been kept as it was.";
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

FileCopyResult CopyFileNoFollow(const fs::path& from, const fs::path& to,
                                const std::function<bool(std::uint64_t)>& on_bytes) {
    FileCopyResult result;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (in < 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    struct stat st {};
    const int stat_error = ::fstat(in, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EINVAL);
    if (stat_error != 0) {
        result.error = ErrnoText(stat_error);
        ::close(in);
        return result;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, st.st_mode & 0777);
    if (out < 0) {
        result.error = ErrnoText(errno);
        ::close(in);
        return result;
    }
    auto end = [&](int err, bool stopped) {
        ::close(in);
        ::close(out);
        std::error_code ec;
        fs::remove(to, ec);
        result.stopped = stopped;
        if (err != 0) result.error = ErrnoText(err);
        return result;
    };
    std::vector<char> block(1 << 20);
    std::uint64_t written = 0;
    while (true) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return end(errno, false);
        }
        if (got == 0) break;
        std::string_view chunk(block.data(), static_cast<std::size_t>(got));
        if (g_write_fault == WriteFault::Write) {
            (void)WriteAll(out, chunk.substr(0, chunk.size() / 2));
            return end(ENOSPC, false);
        }
        if (!WriteAll(out, chunk)) return end(errno, false);
        written += static_cast<std::uint64_t>(got);
        if (on_bytes && !on_bytes(written)) return end(0, true);
    }
    if (g_write_fault == WriteFault::Write) return end(ENOSPC, false);
    // A full disk may show only when the data reaches it.
    if (::close(out) != 0) {
        const int err = errno;
        ::close(in);
        std::error_code ec;
        fs::remove(to, ec);
        result.error = ErrnoText(err);
        return result;
    }
    ::close(in);
    result.ok = true;
    return result;
}

}  // namespace corvanta
