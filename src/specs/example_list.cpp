/*
 * Reads example list files and the file of user categories. A list file is loaded whole, its
 * column definitions are checked, and each example is then laid out as text lines while the raw
 * values of one chosen example are kept aside. Parsing works on bytes and gets its words for list
 * indexes through a callback, so the disk and the message boxes stay in the loading function.
 * Damage does not throw: it is recorded in the returned list and reported once at the end. User
 * categories are name and code pairs, and the code leads to the category's own list file.
 */
#include "specs/example_list.h"

#include <cmath>
#include <map>
#include <utility>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

constexpr std::uintmax_t kMaxListFileBytes = 4 * 1024 * 1024;
constexpr int kMaxColumnStart = 255;  // a start beyond any list line marks a damaged column header

// Walks a list file by whole lines and by delimited items, as the file mixes both.
class ListCursor {
public:
    // The cursor keeps a view, so the bytes must outlive it.
    explicit ListCursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Accepts CR, LF or CR LF as the end of a line. Empty lines are returned as empty text, and
    // false means only that nothing is left.
    bool Line(std::string& out) {
        if (AtEnd()) return false;
        const size_t end = text_.find_first_of("\r\n", pos_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        out.assign(text_.substr(pos_, stop - pos_));
        pos_ = stop;
        SkipLineEnd();
        return true;
    }

    // An item ends at a comma or the end of a line; leading blanks are skipped; an item in double
    // quotes may hold commas.
    bool Item(std::string& out) {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        if (AtEnd()) return false;
        out.clear();
        if (text_[pos_] == '"') {
            const size_t close = text_.find('"', pos_ + 1);
            // A quote that is never closed takes the rest of the text as its item.
            const size_t stop = close == std::string_view::npos ? text_.size() : close;
            out.assign(text_.substr(pos_ + 1, stop - pos_ - 1));
            pos_ = close == std::string_view::npos ? text_.size() : close + 1;
            // Whatever follows the closing quote up to the delimiter is not part of the item.
            while (!AtEnd() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        } else {
            const size_t start = pos_;
            while (!AtEnd() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
            out = RTrim(text_.substr(start, pos_ - start));
        }
        // Consuming the delimiter lets the two ways of reading mix: after the last item of the
        // column definitions, the cursor stands at the start of the first example's name line.
        // Items may share a line or have one each.
        if (!AtEnd() && text_[pos_] == ',') ++pos_;
        else SkipLineEnd();
        return true;
    }

private:
    void SkipLineEnd() {
        if (AtEnd()) return;
        if (text_[pos_] == '\r') {
            ++pos_;
            if (!AtEnd() && text_[pos_] == '\n') ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }
    std::string_view text_;
    size_t pos_ = 0;
};

// r padded with blanks to width characters, or cut to width - 2 and two blanks when it is as long.
void PlaceAt(std::string& r, size_t width) {
    if (r.size() >= width) {
        // Cutting two short keeps a gap before the next value: a text of 30 characters for width
        // 22 becomes 20 characters and two blanks.
        r.resize(width >= 2 ? width - 2 : 0);
        r += "  ";
    } else {
        r.resize(width, ' ');
    }
}

// A line starting with -99 ends the list, while -98 is still a value.
bool EndMark(std::string_view text) { return Val(text) < -98; }

// A whole number that fits an int, or nullopt.
std::optional<int> WholeNumber(std::string_view text) {
    const double v = std::round(Val(text));
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined.
    if (!std::isfinite(v) || v < -2147483647.0 || v > 2147483647.0) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// In these columns the file holds an index into a list of words and not the value itself.
bool IsCamListColumn(int spec) { return spec == 1 || spec == 3 || spec == 4; }

// There are two ways to fail: header_ok stays false when the file is not an example list at all,
// and damaged is set when it is one but cannot be read fully. A fault in the column definitions
// returns at once with no examples, while an index without a word only sets damaged and reading
// goes on.
ExampleList ParseExampleList(std::string_view bytes, std::string_view kind, int example_number,
                             const ExampleListColumn& is_list_column, const ExampleListEntry& entry) {
    ExampleList list;
    ListCursor in(bytes);
    if (!in.Line(list.header) || Left(list.header, 11) != kExampleListHeader) return list;
    list.header_ok = true;
    const bool cam = kind == "cam";

    std::string count_text;
    if (!in.Line(list.title) || !in.Line(count_text)) {
        list.damaged = true;
        return list;
    }
    const std::optional<int> count = WholeNumber(count_text);
    if (!count || *count < 1 || *count > kMaxExampleColumns) {
        list.damaged = true;
        return list;
    }
    for (int c = 0; c < *count; ++c) {
        std::string start, name, section, spec;
        if (!in.Item(start) || !in.Item(name) || !in.Item(section) || !in.Item(spec)) {
            list.damaged = true;
            return list;
        }
        ExampleColumn col;
        const std::optional<int> width = WholeNumber(start);
        const std::optional<int> sec = WholeNumber(section);
        const std::optional<int> num = WholeNumber(spec);
        // The lower limit matters below: the heading is cut to width - 1 as an unsigned size, and
        // a width of 0 would wrap round to a huge one.
        if (!width || *width < 1 || *width > kMaxColumnStart || !sec || !num) {
            list.damaged = true;
            return list;
        }
        col.width = *width;
        col.name = std::move(name);
        col.section = *sec;
        col.spec = *num;
        list.columns.push_back(std::move(col));
    }

    std::string h = list.title;
    for (size_t c = 0; c < list.columns.size(); ++c) {
        const size_t width = static_cast<size_t>(list.columns[c].width);
        // Leaves at least one blank before each name: a heading of 25 characters for width 22 is
        // cut to 21 and padded to 22.
        if (h.size() >= width) h.resize(width - 1);
        h.resize(width, ' ');
        h += list.columns[c].name;
        // A cam example is shown on two lines, split after the eighth column. The heading stops
        // there, and the fixed second heading covers the remaining columns, indented to where the
        // first column starts.
        if (cam && c + 1 == 8) {
            list.second_heading = std::string(static_cast<size_t>(list.columns[0].width), ' ') + kCamExampleHeading2;
            break;
        }
    }
    list.heading = std::move(h);
    if (cam) list.note = kCamExampleNote;
    // Values are stored by column number, so the slots must cover the largest column count
    // accepted above.
    list.values.assign(kExampleValueSlots, std::string());

    bool ended = false;
    // Examples count from 1, so an example_number of 0 captures no values. An example is one line
    // for its name followed by one line per column.
    for (int k = 1; k <= kMaxExamples && !ended && !in.AtEnd(); ++k) {
        std::string r;
        in.Line(r);
        if (EndMark(r)) break;
        std::vector<std::string> example_lines;
        for (size_t c = 0; c < list.columns.size() && !in.AtEnd(); ++c) {
            const ExampleColumn& col = list.columns[c];
            std::string line;
            in.Line(line);
            std::string v = Trim(line);
            if (EndMark(v)) {
                // An end mark among the values drops the example being built. If the file simply
                // runs out instead, the example is kept with the columns read so far.
                ended = true;
                break;
            }
            // Captured before the index is replaced by its word, because loading and comparing the
            // example need the number.
            if (k == example_number) list.values[c] = v;
            if (is_list_column && is_list_column(col.spec)) {
                const std::optional<int> index = WholeNumber(v);
                std::optional<std::string> text;
                if (index && entry) text = entry(col.section, col.spec, *index);
                if (text) v = std::move(*text);
                else list.damaged = true;  // the index text stays in the line
            }
            PlaceAt(r, static_cast<size_t>(col.width));
            r += v;
            if (cam && c + 1 == 8) {
                example_lines.push_back(r);
                // The second line repeats the first 21 characters of the first one, so the name
                // stays visible beside the other half of the values.
                r = Left(r, 21) + "(exh)";
            }
        }
        if (ended) break;
        example_lines.push_back(std::move(r));
        // The blank line separates the examples. A full cam example with eight or more columns
        // thus takes three entries in lines, so a line's position is not its example number.
        if (cam) example_lines.emplace_back();
        for (std::string& line : example_lines) list.lines.push_back(std::move(line));
        ++list.examples;
    }
    return list;
}

// A failed read returns an empty list after its own message, so the caller has to look at
// header_ok before using the result.
ExampleList LoadExampleList(Prompt& prompt, const ComboSource& source, ComboTable& combo,
                            const std::filesystem::path& folder, const std::string& file, std::string_view kind,
                            int example_number, const ExampleListColumn& is_list_column) {
    std::string bytes;
    const ReadStatus status = ReadWholeFile(FindNoCase(folder / ToFsPath(file)), bytes, kMaxListFileBytes);
    if (status != ReadStatus::Ok) {
        prompt.Message(kExampleCorruptText, "", Buttons::OK);
        return ExampleList{};
    }
    // Each list is read once per file; a list that cannot be read is reported once and its
    // values are looked up in whatever the shared list holds.
    std::map<std::pair<int, int>, ComboTable> lists;
    const ExampleListEntry lookup = [&](int section, int spec, int index) -> std::optional<std::string> {
        // An index outside the table gets no word, which makes the parser mark the list as
        // damaged. Testing it first also avoids reading a list for nothing.
        if (index < 0 || index >= kComboEntries) return std::nullopt;
        auto it = lists.find({section, spec});
        if (it == lists.end()) {
            int count = kExampleListS;
            ReadComboList(prompt, source, combo, section, spec, count);
            // Keeps a copy, because the one shared table is used again for the next list. Without
            // it, examples that alternate between two list columns would find the wrong words.
            it = lists.emplace(std::make_pair(section, spec), combo).first;
        }
        return it->second[static_cast<size_t>(index)];
    };
    ExampleList list = ParseExampleList(bytes, kind, example_number, is_list_column, lookup);
    // Both kinds of failure share one message, and whatever could be parsed is still returned.
    if (!list.header_ok || list.damaged) prompt.Message(kExampleCorruptText, "", Buttons::OK);
    return list;
}

// Tries the file, then its copy, and finally creates a new file with a placeholder pair. For kind
// cam the names are usercams and usercams.bkp.
std::vector<UserCategory> ReadUserCategories(const std::filesystem::path& folder, std::string_view kind) {
    const std::string name = "user" + std::string(kind) + "s";
    const std::filesystem::path file = FindNoCase(folder / name);
    const std::filesystem::path backup = FindNoCase(folder / (name + ".bkp"));
    std::string bytes;
    if (ReadWholeFile(file, bytes, kMaxListFileBytes) != ReadStatus::Ok) {
        if (ReadWholeFile(backup, bytes, kMaxListFileBytes) == ReadStatus::Ok) {
            // Restored from the copy; when the folder cannot be written the copy's pairs still list.
            WriteFileAtomic(folder / name, bytes);
        } else {
            LineWriter w;
            w.Line("blank");
            w.Line("000");
            bytes = w.Take();
            const bool created = static_cast<bool>(WriteFileAtomic(folder / name, bytes));
            // If not even the new file can be written, the result has no categories at all. The
            // copy is written only after the file itself, and its failure is ignored.
            if (!created) return {};
            WriteFileAtomic(folder / (name + ".bkp"), bytes);
        }
    }
    std::vector<UserCategory> categories;
    LineReader lines(bytes);
    std::string pair_name, code;
    while (lines.Next(pair_name)) {
        // A last name without a code line is dropped, so each entry has both halves.
        if (!lines.Next(code)) break;
        categories.push_back({pair_name, code});
    }
    return categories;
}

// Hides the placeholder pair: either its name or its code is enough to leave an entry out. The
// result can be shorter than the categories, so its positions must not be used as indexes into
// them.
std::vector<std::string> UserCategoryNames(const std::vector<UserCategory>& categories) {
    std::vector<std::string> names;
    for (const UserCategory& c : categories)
        if (c.name != "blank" && c.code != "000") names.push_back(c.name);
    return names;
}

std::optional<std::string> UserCategoryListFile(const std::vector<UserCategory>& categories, std::string_view kind,
                                                std::string_view chosen) {
    // Names are compared without outer blanks, so a choice padded by a list still matches. The
    // first match decides: if its code is unusable the answer is nullopt, even when a later
    // category has the same name.
    const std::string wanted = Trim(chosen);
    for (const UserCategory& c : categories) {
        if (Trim(c.name) != wanted) continue;
        // The code ends a file name in the library folder: only digits, so no code can name a
        // file elsewhere.
        const std::string code = Trim(c.code);
        if (code.empty() || code.size() > 8 || code.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // Kind cam with code 003 gives usercam.003.
        return "user" + std::string(kind) + "." + code;
    }
    return std::nullopt;
}

}  // namespace corvanta
