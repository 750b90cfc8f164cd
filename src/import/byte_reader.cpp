/*
 * Reads little-endian numbers and raw text out of a byte buffer by 1-based position, and cleans
 * text fields. The readers first pass their range through one bounds check; a failed read returns
 * zero or an empty string and sets error flags, which nothing here resets, so a caller can read a
 * run of fields and test once. The two text cleaners are independent of the reader and its flags.
 */
#include "import/byte_reader.h"

#include <cmath>
#include <cstring>

namespace corvanta {

bool ByteReader::Inside(std::size_t pos, std::size_t count) {
    // The order matters: each test keeps the next unsigned subtraction from wrapping. With 10
    // bytes, pos 8 and count 4 fail because only 3 remain; count 0 at pos 11 passes.
    if (pos < 1 || pos - 1 > bytes_.size() || count > bytes_.size() - (pos - 1)) {
        error_ = true;
        past_end_ = true;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::Byte(std::size_t pos) {
    if (!Inside(pos, 1)) return 0;
    return static_cast<std::uint8_t>(bytes_[pos - 1]);
}

std::int16_t ByteReader::Int16(std::size_t pos) {
    if (!Inside(pos, 2)) return 0;
    const auto lo = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes_[pos - 1]));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes_[pos]));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

float ByteReader::Single(std::size_t pos) {
    if (!Inside(pos, 4)) return 0.0f;
    std::uint32_t bits = 0;
    // Starts at the highest byte, so 00 00 80 3F becomes 0x3F800000, which is 1.0.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(bytes_[pos - 1 + i]);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and infinity set error_ but leave past_end_ alone, which keeps bad data distinct from a
    // short buffer.
    if (!std::isfinite(value)) {
        error_ = true;
        return 0.0f;
    }
    return value;
}

std::string ByteReader::Bytes(std::size_t pos, std::size_t count) {
    if (!Inside(pos, count)) return {};
    return std::string(bytes_.substr(pos - 1, count));
}

namespace {

std::string TrimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::string CleanFieldText(std::string_view field) {
    const std::size_t nul = field.find('\0');
    // Cut before filtering, or leftovers behind the terminator would join the text.
    if (nul != std::string_view::npos) field = field.substr(0, nul);
    std::string kept;
    kept.reserve(field.size());
    for (char c : field) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) continue;
        kept.push_back(c);
    }
    return TrimBlanks(kept);
}

std::string CleanCommentText(std::string_view text) {
    std::string out;
    std::string line;
    auto end_line = [&]() {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        out += line;
        out += "\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            // CR LF counts as one break, as does either alone.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            end_line();
        } else if (c == '\n') {
            end_line();
        } else if (u == '\t' || u == 0) {
            line.push_back(' ');
        } else if (u >= 32 && u != 127) {
            line.push_back(c);
        }
    }
    // An unterminated last line gets its break here; "a\n\n" ends as "a\r\n", and blank-only text
    // as empty.
    if (!line.empty()) end_line();
    // No blank lines at the end.
    while (out.size() >= 4 && out.compare(out.size() - 4, 4, "\r\n\r\n") == 0) out.resize(out.size() - 2);
    if (out == "\r\n") out.clear();
    return out;
}

}  // namespace corvanta
