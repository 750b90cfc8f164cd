/*
 * Finds a definition file, reads its entries in order and cuts fixed columns out of a definition
 * line. LoadOutputSpecs and FindOutputSpec both get the path from OutputSpecFile, then give
 * WalkEntries a callback that receives an entry's number and line and can stop the reading by
 * returning false. WalkEntries mixes whole-line and field reads on one SpecReader, whose single
 * position makes their order matter. The column functions at the end need a full line, as
 * FindOutputSpec stores it; the list entries cut to 27 characters end before column 42.
 */
#include "calc/output_specs.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "model/text_conv.h"

namespace corvanta {

namespace {

// Reads a definition file as whole lines (CR LF, LF or CR) and as fields: leading blanks skipped,
// a field ends at a comma or at the end of its line, a quoted field runs to the closing quote.
class SpecReader {
public:
    explicit SpecReader(std::string text) : text_(std::move(text)) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // An empty line comes back as an empty string and counts as an entry; only the end of the text
    // gives nullopt.
    std::optional<std::string> Line() {
        if (AtEnd()) return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        std::string line = text_.substr(start, pos_ - start);
        SkipLineBreak();
        return line;
    }

    // Two commas in a row give an empty field, not nullopt. Text between a closing quote and the
    // next comma is dropped: from "a, b" x,5 the fields are a, b (one field) and 5.
    std::optional<std::string> Field() {
        // A field never starts on a fresh blank line's break: skip blank lines as well as blanks.
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                       text_[pos_] == '\n'))
            ++pos_;
        if (AtEnd()) return std::nullopt;
        std::string field;
        if (text_[pos_] == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') field.push_back(text_[pos_++]);
            // Without a closing quote the field has run over line breaks to the end of the text,
            // so there is nothing to step over.
            if (pos_ < text_.size()) ++pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
                field.push_back(text_[pos_++]);
        }
        // Just one separator is consumed. The last value before a Line() call must therefore end
        // its line, or Line() returns the rest of that line.
        if (pos_ < text_.size() && text_[pos_] == ',')
            ++pos_;
        else
            SkipLineBreak();
        return field;
    }

private:
    // Takes CR LF as one break; testing in the other order would leave the LF behind as an extra
    // empty line.
    void SkipLineBreak() {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }

    std::string text_;
    size_t pos_ = 0;
};

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Walks the entries of a definition file: calls on_entry(index, line) for entries 1..47; stops
// after the line holding "End" (on_entry sees it too).
template <typename OnEntry>
OutputSpecStatus WalkEntries(const std::filesystem::path& file, OnEntry on_entry) {
    const auto text = ReadWhole(file);
    if (!text) return OutputSpecStatus::MissingFile;
    SpecReader reader(*text);
    for (int i = 1; i <= kMaxOutputSpecs; ++i) {
        const auto line = reader.Line();
        if (!line) return OutputSpecStatus::Unterminated;
        const bool end = Contains(*line, "End");
        if (!on_entry(i, *line)) return OutputSpecStatus::ListFull;
        // Returns before the value reads, so the "End" line needs no values after it.
        if (end) return OutputSpecStatus::Ok;
        // Four values follow every definition; nothing reads them.
        for (int v = 0; v < 4; ++v)
            if (!reader.Field()) return OutputSpecStatus::Unterminated;
    }
    return OutputSpecStatus::Ok;
}

}  // namespace

std::string OutputSpecBase(int OutKind) {
    if (OutKind == kOutKindReport) return "REPTSPC";
    if (OutKind == kOutKindGraph) return "PLOTSPC";
    return "OPLTSCL";
}

std::filesystem::path OutputSpecFile(const std::filesystem::path& install, const Preferences& prefs,
                                     std::string& FileBase) {
    // Changes the caller's string, so pass a bare base each time: a second call with the same
    // string in metric units would look for "REPTSPCMM".
    if (prefs.PrefValues[18] > 0) FileBase += "M";
    std::filesystem::path folder = install / "TEXT";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(install, ec))
            if (entry.is_directory(ec) && EqualsNoCase(entry.path().filename().string(), "TEXT")) folder = entry.path();
    }
    const std::filesystem::path exact = folder / FileBase;
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (EqualsNoCase(entry.path().filename().string(), FileBase)) return entry.path();
    // No match: the path of the absent file goes back, and WalkEntries reports it as MissingFile.
    return exact;
}

OutputSpecStatus LoadOutputSpecs(const std::filesystem::path& install, const Preferences& prefs,
                                 std::vector<std::string>& SpecList, int OutKind) {
    std::string base = OutputSpecBase(OutKind);
    const auto file = OutputSpecFile(install, prefs, base);
    return WalkEntries(file, [&](int i, const std::string& line) {
        // Slot 0 stays unused, so a list of size 35 takes entries 1 to 34, and a 35th gives
        // ListFull even if it is the "End" line.
        if (i >= static_cast<int>(SpecList.size())) return false;
        SpecList[static_cast<size_t>(i)] = Contains(line, "End") ? line : Left(line, kMenuNameLength);
        return true;
    });
}

OutputSpecStatus FindOutputSpec(const std::filesystem::path& install, const Preferences& prefs,
                                std::string& FileBase, const std::string& SpecName, std::string& OutSpecLine) {
    const auto file = OutputSpecFile(install, prefs, FileBase);
    return WalkEntries(file, [&](int, const std::string& line) {
        // The "End" line ends the list without being a definition.
        if (!Contains(line, "End") && Contains(line, SpecName)) OutSpecLine = line;
        return true;
    });
}

int SpecChannelCount(std::string_view OutSpecLine) { return CInt(Val(Mid(OutSpecLine, 42, 2))); }

// Each channel takes ten columns, directly after the count: for k = 1 the code is at 44-45 and the
// label at 46-53, for k = 2 the code starts at 54.
int SpecChanCode(std::string_view OutSpecLine, int k) { return CInt(Val(Mid(OutSpecLine, 34 + 10LL * k, 2))); }

std::string SpecChanLabel(std::string_view OutSpecLine, int k) { return Trim(Mid(OutSpecLine, 36 + 10LL * k, 8)); }

}  // namespace corvanta
