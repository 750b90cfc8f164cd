/*
 * Turns a filter text of description and pattern pairs into the toolkit's form. The text is cut at
 * "|", each pattern piece at ";", and the cleaned pieces are put together again.
 */
#include "library/system_dialog.h"

#include <vector>

#include "model/text_conv.h"

namespace corvanta {

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty pieces are kept, "a||b" giving three, so descriptions stay at even positions and
    // patterns at odd ones.
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

std::string NameFiltersFromDialogFilter(const std::string& filter) {
    if (Trim(filter).empty()) return {};
    const std::vector<std::string> parts = Split(filter, '|');
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string description = Trim(parts[i]);
        // A last description without a pattern piece gets "*".
        const std::string pattern_text = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
        // The description's own "(...)" is replaced by the patterns the dialog really uses.
        if (!description.empty() && description.back() == ')') {
            const std::size_t open = description.rfind('(');
            if (open != std::string::npos) description = Trim(description.substr(0, open));
        }
        std::string patterns;
        for (const std::string& raw : Split(pattern_text, ';')) {
            std::string p = Trim(raw);
            if (p.empty()) continue;
            if (p == "*.*") p = "*";
            if (!patterns.empty()) patterns += ' ';
            patterns += p;
        }
        if (patterns.empty()) patterns = "*";
        if (!out.empty()) out += ";;";
        // "All Files (*.*)|*.*" loses its "(*.*)", its pattern becomes "*", and the entry reads
        // "All Files (*)". Without a description the patterns stand in for it.
        out += (description.empty() ? patterns : description) + " (" + patterns + ")";
    }
    return out;
}

}  // namespace corvanta
