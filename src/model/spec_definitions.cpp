#include "model/spec_definitions.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// A definition file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxDefinitionBytes = 1024 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when token is a whole decimal number: sign, digits with at most one point, an optional
// exponent. The numeric items of a definition file are plain numbers.
bool IsNumberToken(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        bool exp_digits = false;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) {
            exp_digits = true;
            ++i;
        }
        if (!exp_digits) return false;
    }
    return i == token.size();
}

// Reads the items of a definition file: whole lines for the texts, free-format numbers (each
// ending at a comma, a blank or the line end, several to a line) for the limits.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : lines_(text) {}

    // The next whole line (the rest of a line partly read by a number is dropped first).
    std::optional<std::string> Line() {
        std::string line;
        if (!lines_.Next(line)) return std::nullopt;
        return line;
    }

    // The next number item. Blank space and line ends before it are skipped; one comma after it
    // (with blanks around) is taken with it. nullopt at the end of the text; *bad_token gets the
    // text of an item that is not a number.
    std::optional<float> Number(std::string* bad_token) {
        for (;;) {
            while (pos_ < current_.size() && IsBlank(current_[pos_])) ++pos_;
            if (pos_ < current_.size()) break;
            if (!NextLine()) return std::nullopt;
        }
        const std::size_t start = pos_;
        while (pos_ < current_.size() && current_[pos_] != ',' && !IsBlank(current_[pos_])) ++pos_;
        const std::string token = current_.substr(start, pos_ - start);
        while (pos_ < current_.size() && IsBlank(current_[pos_])) ++pos_;
        if (pos_ < current_.size() && current_[pos_] == ',') ++pos_;
        // A limit is kept in single precision: a number beyond its range is no limit.
        const double value = IsNumberToken(token) ? Val(token) : 0;
        if (!IsNumberToken(token) || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
            if (bad_token) *bad_token = token;
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    // After the last number of a record the reading goes on at the start of the next line.
    void EndRecord() {
        current_.clear();
        pos_ = 0;
    }

    // The next whole line for a text item: a line partly read by a number is finished first.
    std::optional<std::string> TextLine() {
        EndRecord();
        return Line();
    }

private:
    bool NextLine() {
        std::string line;
        if (!lines_.Next(line)) return false;
        current_ = std::move(line);
        pos_ = 0;
        return true;
    }

    LineReader lines_;
    std::string current_;
    std::size_t pos_ = 0;
};

}  // namespace

int SpecRecordCount(int menu) {
    switch (menu) {
        case 1: return 27;
        case 2: return 26;
        case 3: return 22;
        case 4: return 31;
        case 5: return 65;
        case 6: return 21;
        default: return 0;
    }
}

fs::path SpecHelpFile(const fs::path& install, int menu, bool metric) {
    // The calibration screen reads one file in both unit systems.
    const bool metric_variant = metric && menu != 6;
    const std::string name = "help" + std::to_string(menu) + (metric_variant ? "m" : "") + ".txt";
    return FindNoCase(install / "TEXT" / name);
}

SpecDefinitionFile ParseSpecDefinitions(std::string_view text, int count) {
    SpecDefinitionFile out;
    out.opened = true;
    ItemReader reader(text);
    for (int i = 0; i < count; ++i) {
        const std::string where = "record " + std::to_string(i) + ": ";
        SpecDefinition def;
        auto caption = reader.TextLine();
        if (!caption) {
            out.problems.push_back(where + "missing (the file ends after " + std::to_string(i) + " records)");
            break;
        }
        def.Caption = *caption;
        auto help = reader.TextLine();
        if (!help) {
            out.problems.push_back(where + "the file ends before the help line");
            break;
        }
        def.HelpText = *help;
        std::string bad;
        auto max = reader.Number(&bad);
        if (!max) {
            out.problems.push_back(where + (bad.empty() ? std::string("the file ends before the maximum")
                                                         : "the maximum \"" + bad + "\" is not a number"));
            break;
        }
        bad.clear();
        auto min = reader.Number(&bad);
        if (!min) {
            out.problems.push_back(where + (bad.empty() ? std::string("the file ends before the minimum")
                                                         : "the minimum \"" + bad + "\" is not a number"));
            break;
        }
        def.MaxValue = *max;
        def.MinValue = *min;
        reader.EndRecord();
        out.records.push_back(std::move(def));
    }
    return out;
}

SpecDefinitionFile ReadSpecDefinitions(const fs::path& file, int count) {
    std::string bytes;
    if (ReadWholeFile(file, bytes, kMaxDefinitionBytes) != ReadStatus::Ok) return SpecDefinitionFile{};
    return ParseSpecDefinitions(bytes, count);
}

}  // namespace corvanta
