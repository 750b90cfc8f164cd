#include "platform/text_codec.h"

#include <array>

namespace corvanta {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the code page has none).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString ToQt(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r') {
            // CR LF and a lone CR are both one line break on screen.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.append(QChar(u'\n'));
        } else if (byte >= 0x80 && byte <= 0x9F) {
            const char16_t cp = kHighControls[byte - 0x80];
            out.append(QChar(cp ? cp : char16_t(byte)));
        } else {
            out.append(QChar(char16_t(byte)));
        }
    }
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t cp = ch.unicode();
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < kHighControls.size(); ++k) {
            // The five bytes the code page leaves undefined are shown as the control characters
            // of the same number and come back as those bytes.
            if (kHighControls[k] == cp || (kHighControls[k] == 0 && cp == 0x80 + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

QString KeepNumbersWhole(const QString& text) {
    constexpr char16_t kWordJoiner = 0x2060;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        const bool point_starts_number = text[i] == QLatin1Char('.') && i + 1 < text.size() && text[i + 1].isDigit() &&
                                         (i == 0 || !text[i - 1].isDigit());
        if (point_starts_number) out += QChar(kWordJoiner);
    }
    return out;
}

QString WithoutNumberJoins(const QString& text) {
    QString out = text;
    out.remove(QChar(char16_t{0x2060}));
    return out;
}

}  // namespace corvanta
