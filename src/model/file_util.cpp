#include "model/file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

thread_local WriteFault g_write_fault = WriteFault::None;

std::string ErrnoText(int err) { return std::strerror(err); }

// A temporary name beside target that no other writer of this process uses at the same time.
fs::path TempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + ".~" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1)) + ".tmp";
    return target.parent_path() / name;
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
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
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

void LineWriter::Int(long long value) { Line(PrintInt(value)); }

ScopedWriteFault::ScopedWriteFault(WriteFault at) : previous_(g_write_fault) { g_write_fault = at; }
ScopedWriteFault::~ScopedWriteFault() { g_write_fault = previous_; }

WriteResult WriteFileAtomic(const fs::path& target, std::string_view bytes) {
    WriteResult result;
    const WriteFault fault = g_write_fault;
    const fs::path temp = TempNameFor(target);

    int fd = -1;
    if (fault == WriteFault::Open) {
        errno = EIO;
    } else {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    auto fail = [&](int err) {
        result.error = ErrnoText(err);
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return result;
    };
    if (fault == WriteFault::Write) {
        // A part of the text reaches the temporary file before the failure, as with a full disk.
        (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        return fail(ENOSPC);
    }
    if (!WriteAll(fd, bytes)) return fail(errno);
    if (fault == WriteFault::Flush) return fail(EIO);
    if (::fsync(fd) != 0) return fail(errno);
    const int fd_closed = fd;
    fd = -1;
    if (::close(fd_closed) != 0) return fail(errno);
    if (fault == WriteFault::Rename) return fail(EACCES);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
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

}  // namespace corvanta
