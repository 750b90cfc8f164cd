// The customer list of the head screen: "customer.vxq" in the program home, one customer name a
// line, the customer stored most recently first. Only the head screen reads and writes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_util.h"

namespace corvanta {

inline constexpr const char* kCustomerListName = "customer.vxq";

// The list file in the program home (found whatever the letter case of its name on disk).
std::filesystem::path CustomerListPath(const std::filesystem::path& home);

// The entries of the customer list as the screen offers them: the current customer first (also
// when it is blank), then every line of the file that is not blank after trimming and differs from
// the current customer when both are compared in capitals, in file order.
std::vector<std::string> CustomerListEntries(const std::string& current, std::string_view file_text);

// Reads the file and gives CustomerListEntries; a missing or unreadable file gives only the
// current customer.
std::vector<std::string> LoadCustomerList(const std::filesystem::path& file, const std::string& current);

// The new text of the list file after customer cur is stored. existing: the file's text, nullopt
// when there is no file. With a file: cur first (also when blank), then every line that differs
// from cur in capitals, in order. Without one: cur alone, or nothing when cur is blank.
std::string CustomerListText(const std::string& cur, const std::optional<std::string_view>& existing);

struct CustomerListUpdate {
    bool written = false;  // the file holds the new list
    // The file exists but could not be read: it is left as it is rather than replaced by a list
    // that would lose its customers.
    bool unreadable = false;
    WriteResult write;     // the failure of the write, when it failed
};

// Stores customer cur into the list file. The file is replaced in one step (a temporary file in
// the same folder renamed over it), so a failed write leaves the previous list whole.
CustomerListUpdate UpdateCustomerList(const std::filesystem::path& file, const std::string& cur);

}  // namespace corvanta
