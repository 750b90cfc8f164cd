/*
 * Cuts a text into comma-separated items or whole lines by moving one shared position, pos_,
 * forward through a view of the bytes. Item and Line may be mixed, each starting where the other
 * stopped. The view does not own the text, so the caller's buffer must outlive the stream.
 */
#include "prefs/text_items.h"

namespace corvanta {

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// Takes at most one CR and then one LF, so CR, LF and CRLF each count as a single line end and a
// blank line is kept.
void ItemStream::SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

bool ItemStream::Item(std::string& item) {
    if (AtEnd()) return false;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    std::string out;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        const std::size_t close = text_.find('"', pos_ + 1);
        // Without a closing quote the item runs to the end of the text, across line ends.
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        out.assign(text_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end == text_.size() ? end : end + 1;
        // What follows the closing quote up to the delimiter is not part of the item.
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        out.assign(text_.substr(start, pos_ - start));
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    }
    // Exactly one delimiter is consumed, so "a,,b" gives "a", an empty item and "b".
    if (pos_ < text_.size()) {
        if (text_[pos_] == ',')
            ++pos_;
        else
            SkipLineEnd();
    }
    item = std::move(out);
    return true;
}

bool ItemStream::Line(std::string& line) {
    if (AtEnd()) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    line.assign(text_.substr(start, pos_ - start));
    SkipLineEnd();
    return true;
}

}  // namespace corvanta
