#include "specs/customer_list.h"

#include <algorithm>

#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// No limit is set on the number of customers; a file this large is not a list of names, and is
// left alone rather than read in part and rewritten short.
constexpr std::uintmax_t kMaxListBytes = 64ull * 1024 * 1024;

// Letter case aside; a NUL counts as the blank it is written as.
bool SameCustomer(std::string_view a, std::string_view b) {
    auto key = [](std::string_view s) {
        std::string t(s);
        std::replace(t.begin(), t.end(), '\0', ' ');
        return UCase(t);
    };
    return key(a) == key(b);
}

}  // namespace

fs::path CustomerListPath(const fs::path& home) { return FindNoCase(home / kCustomerListName); }

std::vector<std::string> CustomerListEntries(const std::string& current, std::string_view file_text) {
    std::vector<std::string> out{current};
    LineReader lines(file_text);
    std::string line;
    while (lines.Next(line)) {
        if (Trim(line).empty() || SameCustomer(line, current)) continue;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> LoadCustomerList(const fs::path& file, const std::string& current) {
    std::string bytes;
    if (ReadWholeFile(file, bytes, kMaxListBytes) != ReadStatus::Ok) return {current};
    return CustomerListEntries(current, bytes);
}

std::string CustomerListText(const std::string& cur, const std::optional<std::string_view>& existing) {
    LineWriter w;
    if (!existing) {
        if (!Trim(cur).empty()) w.Line(cur);
        return w.Take();
    }
    w.Reserve(existing->size() + cur.size() + 2);
    w.Line(cur);
    LineReader lines(*existing);
    std::string_view line;
    while (lines.Next(line)) {
        if (!SameCustomer(line, cur)) w.Line(line);
    }
    return w.Take();
}

CustomerListUpdate UpdateCustomerList(const fs::path& file, const std::string& cur) {
    CustomerListUpdate out;
    std::string bytes;
    std::optional<std::string_view> existing;
    switch (ReadWholeFile(file, bytes, kMaxListBytes)) {
        case ReadStatus::Ok: existing = bytes; break;
        case ReadStatus::Missing: break;
        case ReadStatus::Unreadable:
        case ReadStatus::TooLarge: out.unreadable = true; return out;
    }
    out.write = WriteFileAtomic(file, CustomerListText(cur, existing));
    out.written = out.write.ok;
    return out;
}

}  // namespace corvanta
