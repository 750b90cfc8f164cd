// The head screen's customer list (customer.vxq) on any bytes: the entries the screen offers, the
// text stored after a customer is chosen, and the file written and read back. Rules: the current
// customer comes first and only once (letter case aside); every other entry is a line of the file
// that is not blank; storing a customer puts it first, keeps every other customer in order, and
// storing it again changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_util.h"
#include "model/text_conv.h"
#include "specs/customer_list.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::ScratchFolder;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    LineReader reader(text);
    std::string line;
    while (reader.Next(line)) out.push_back(line);
    return out;
}

bool Same(std::string_view a, std::string_view b) {
    return UCase(fuzz::NulsAsBlanks(std::string(a))) == UCase(fuzz::NulsAsBlanks(std::string(b)));
}

void CheckEntries(const std::vector<std::string>& entries, const std::string& current, std::string_view file) {
    FUZZ_RULE(!entries.empty() && entries[0] == current);
    const std::vector<std::string> lines = Lines(file);
    std::size_t next = 0;  // entries keep the file's order
    for (std::size_t i = 1; i < entries.size(); ++i) {
        FUZZ_RULE(!Trim(entries[i]).empty());
        FUZZ_RULE(!Same(entries[i], current));
        while (next < lines.size() && lines[next] != entries[i]) ++next;
        FUZZ_RULE(next < lines.size());
        ++next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    // The current customer: the first line of the input (a name as the screen holds it has no line
    // break, and no NUL: a NUL read from a file is already a blank); the file: the rest.
    const std::size_t cut = input.find_first_of("\r\n");
    const std::string current = fuzz::NulsAsBlanks(std::string(input.substr(0, std::min<std::size_t>(cut, 64))));
    const std::string_view file = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    CheckEntries(CustomerListEntries(current, file), current, file);

    // The stored list: the customer first, then the other lines of the file in their order.
    const std::string stored = CustomerListText(current, file);
    const std::vector<std::string> stored_lines = Lines(stored);
    FUZZ_RULE(!stored_lines.empty() && stored_lines[0] == current);
    std::vector<std::string> others;
    // (A NUL in a line of the file is written as a blank.)
    for (const std::string& line : Lines(file))
        if (!Same(line, current)) others.push_back(fuzz::NulsAsBlanks(line));
    FUZZ_RULE(std::vector<std::string>(stored_lines.begin() + 1, stored_lines.end()) == others);
    FUZZ_RULE(CustomerListText(current, stored) == stored);
    if (Trim(current).empty()) FUZZ_RULE(CustomerListText(current, std::nullopt).empty());

    // Through the file: stored, read back, offered.
    ScratchFolder& scratch = ScratchFolder::Get();
    scratch.Write(kCustomerListName, file);
    const std::filesystem::path path = CustomerListPath(scratch.path());
    const CustomerListUpdate update = UpdateCustomerList(path, current);
    FUZZ_RULE(update.written && !update.unreadable);
    FUZZ_RULE(fuzz::ReadFileBytes(path) == stored);
    CheckEntries(LoadCustomerList(path, current), current, stored);
    return 0;
}
