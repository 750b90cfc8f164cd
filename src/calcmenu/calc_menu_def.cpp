/*
 * Turns the text of a menu definition file into a CalcMenuDef. DefReader walks the text once with
 * a single position shared by its line and field reads, and ParseCalcMenuDef asks for the items in
 * exactly the order the file holds them. Counts read early decide how many names, rows and list
 * items follow, so one item too many or too few shifts everything after it. The first read that
 * meets the end of the text returns what has been gathered.
 */
#include "calcmenu/calc_menu_def.h"

#include <algorithm>
#include <optional>

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Reads a definition file the way the dialog's load does: whole lines and comma-separated fields
// from the same stream, a field ending at a comma leaving the rest of its line for the next item.
class DefReader {
public:
    explicit DefReader(std::string_view text) : text_(text) {}

    // An empty line gives an empty string; only the end of the text gives nothing. After a field
    // that ended at a comma this returns the rest of that same line, so "5," followed by a line
    // item makes that item empty.
    std::optional<std::string> Line() {
        if (pos_ >= text_.size()) return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        std::string line(text_.substr(start, pos_ - start));
        SkipLineEnd();
        return line;
    }

    // Reads "12, 5" as "12" and then "5", the second call also stepping over the line end. A
    // quoted field may hold commas; text between its closing quote and the next comma is dropped,
    // and a missing closing quote ends the field at the line end. A blank line gives an empty
    // field, not the end.
    std::optional<std::string> Field() {
        if (pos_ >= text_.size()) return std::nullopt;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        std::string field;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\r' && text_[pos_] != '\n')
                field.push_back(text_[pos_++]);
            if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
                field.push_back(text_[pos_++]);
        }
        if (pos_ < text_.size() && text_[pos_] == ',')
            ++pos_;
        else
            SkipLineEnd();
        return field;
    }

    std::optional<double> Number() {
        auto f = Field();
        if (!f) return std::nullopt;
        return Val(*f);
    }

    std::optional<int> Whole() {
        auto v = Number();
        if (!v) return std::nullopt;
        return CInt(*v);
    }

private:
    // Steps over one line end at most, CR LF counting as one, so that an empty line after it is
    // still read as an item.
    void SkipLineEnd() {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

CalcMenuDef ParseCalcMenuDef(std::string_view text) {
    CalcMenuDef def;
    DefReader in(text);

    // Each step stops the parse at the end of the file; what follows keeps its starting value.
    auto line = [&](std::string& into) {
        auto l = in.Line();
        if (!l) return false;
        into = *l;
        return true;
    };
    auto number = [&](double& into) {
        auto v = in.Number();
        if (!v) return false;
        into = *v;
        return true;
    };
    auto whole = [&](int& into) {
        auto v = in.Whole();
        if (!v) return false;
        into = *v;
        return true;
    };

    // The || chain reads in file order and stops at the first missing item; the maximum stands
    // before the minimum, here and in the rows.
    if (!line(def.MenuCaption) || !line(def.ResultName) || !number(def.ResultMax) || !number(def.ResultMin) ||
        !whole(def.SpareNumber))
        return def;
    std::string marker;
    if (!line(marker)) return def;
    // An empty marker line counts as a note being present, and the three note items are then
    // expected; "none" or "No" skips them.
    def.has_note = !(!marker.empty() && (marker[0] == 'n' || marker[0] == 'N'));
    if (def.has_note) {
        std::string lines;
        if (!line(def.NoteCaption) || !line(lines)) return def;
        def.NoteLines = CInt(Val(lines));
        if (!line(def.NoteContent)) return def;
    }
    int outputs = 0;
    if (!whole(outputs)) return def;
    outputs = std::max(outputs, 0);
    bool fits = outputs <= kCalcMaxOutputs;
    for (int i = 0; i < outputs; ++i) {
        std::string name;
        if (!line(name)) {
            // When the file ends among the names, the count is set to those read so that it still
            // matches OutputNames.
            def.OutputCount = static_cast<int>(def.OutputNames.size());
            return def;
        }
        // With six results the last two names are read and dropped, OutputCount becomes 4 and the
        // definition is not complete.
        if (i < kCalcMaxOutputs) def.OutputNames.push_back(name);
    }
    def.OutputCount = std::min(outputs, kCalcMaxOutputs);
    if (!whole(def.BottomRow) || !whole(def.FrameCount) || !whole(def.Frame1Rows) || !whole(def.Frame2Rows))
        return def;

    // Any FrameCount other than 2 is read as one frame, while def.FrameCount keeps the number from
    // the file.
    const int frames = def.FrameCount == 2 ? 2 : 1;
    // Counts across both frames: with 6 rows in each, the second frame keeps only its first 4.
    int rows_kept = 0;
    for (int f = 0; f < frames; ++f) {
        CalcMenuFrameDef frame;
        if (!line(frame.FrameCaption)) return def;
        // Stored before its rows are read, so a file that ends early still yields the frame with
        // the rows finished so far.
        def.frames.push_back(frame);
        const int count = std::max(f == 0 ? def.Frame1Rows : def.Frame2Rows, 0);
        for (int r = 0; r < count; ++r) {
            CalcMenuRowDef row;
            if (!line(row.RowName)) return def;
            row.is_list = row.RowName.rfind("cmb", 0) == 0;
            if (row.is_list) {
                row.caption = row.RowName.substr(3);
                int items = 0;
                if (!whole(items)) return def;
                for (int i = 0; i < items; ++i) {
                    std::string item;
                    if (!line(item)) return def;
                    row.items.push_back(item);
                }
            } else {
                row.caption = row.RowName;
                if (!number(row.RowMax) || !number(row.RowMin)) return def;
            }
            // Rows past the dialog's ten are read past so that the file stays in step, and dropped.
            if (rows_kept < kCalcMaxRows) {
                def.frames.back().rows.push_back(row);
                ++rows_kept;
            } else {
                fits = false;
            }
        }
    }
    // Reached only when every item was read; each early return above leaves complete false.
    def.complete = fits;
    return def;
}

std::filesystem::path CalcMenuDefPath(const std::filesystem::path& install, const std::string& file_name) {
    return FindNoCase(install / "CALC" / (file_name + ".CLC"));
}

bool ReadCalcMenuDef(const std::filesystem::path& file, CalcMenuDef& def) {
    std::string bytes;
    if (ReadWholeFile(file, bytes, 1 << 20) != ReadStatus::Ok) return false;
    // def is replaced only after the read succeeded. A file that ends early still returns true, so
    // callers must look at def.complete.
    def = ParseCalcMenuDef(bytes);
    return true;
}

}  // namespace corvanta
