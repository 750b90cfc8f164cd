// Reads values at byte positions of a foreign binary file. Positions are 1-based, numbers are
// little-endian. Every read past the end, and every Single that is not a finite number, raises the
// error flag and gives 0 (or "" for texts); a caller checks the flag once after a group of reads
// instead of guarding each one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    // True after any read that failed since construction or the last ClearError.
    bool Error() const { return error_; }
    // True after a read past the end of the data (the data is cut short), since construction.
    bool PastEnd() const { return past_end_; }
    void ClearError() { error_ = false; }

    // One byte at position pos (1-based).
    std::uint8_t Byte(std::size_t pos);
    // A 16-bit signed integer whose low byte is at pos.
    std::int16_t Int16(std::size_t pos);
    // A 32-bit IEEE single whose lowest byte is at pos.
    float Single(std::size_t pos);
    // count bytes from pos as they are (Windows-1252).
    std::string Bytes(std::size_t pos, std::size_t count);

private:
    // True when count bytes from pos lie inside the data; raises the flag otherwise.
    bool Inside(std::size_t pos, std::size_t count);

    std::string_view bytes_;
    bool error_ = false;
    bool past_end_ = false;
};

// A fixed-size text field of a foreign file made fit for a line-per-value test file: cut at the
// first NUL, CR, LF and other control characters replaced by nothing, blanks trimmed at both ends.
std::string CleanFieldText(std::string_view field);

// The same for a comment text: line breaks are kept (as CR LF), tabs and NULs become blanks, other
// control characters are dropped, each line is trimmed at its end.
std::string CleanCommentText(std::string_view text);

}  // namespace corvanta
