// Readable names for the cases of parameterised tests, so that ctest lists "…/3_holes_12_reading_55"
// instead of the bytes of the case.
#pragma once

#include <cctype>
#include <string>

namespace corvanta::testing {

// The case's index (names must be unique) followed by its description, with every run of
// characters that may not stand in a test name turned into one underscore.
inline std::string ParamName(size_t index, const std::string& description) {
    std::string out = std::to_string(index);
    bool gap = true;
    for (unsigned char ch : description) {
        if (std::isalnum(ch)) {
            if (gap) out += '_';
            out += static_cast<char>(ch);
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

// A number or text of a case as it reads in a name: "" is "empty", "." becomes "p" (".5" -> "p5").
inline std::string NameText(const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return "empty";
    std::string out;
    for (char ch : text) out += ch == '.' ? 'p' : ch == '-' ? 'm' : ch;
    return out;
}

}  // namespace corvanta::testing
