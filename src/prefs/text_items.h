// Reading a text file as delimited items: an item ends at a comma or at the end of a line,
// leading blanks are skipped, and an item that starts with a double quote runs to the closing
// quote and may hold commas. The help pages and the start-up notice are read this way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanta {

class ItemStream {
public:
    explicit ItemStream(std::string_view bytes) : text_(bytes) {}
    // True when nothing is left to read.
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next item; false (item untouched) at the end of the text.
    bool Item(std::string& item);
    // The rest of the current line as a whole line (from just after the last delimiter); false at
    // the end of the text.
    bool Line(std::string& line);

private:
    void SkipLineEnd();
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace corvanta
