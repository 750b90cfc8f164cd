// The head screen's customer list file: what the list offers, the order in which storing rewrites
// the file, and the rewrite that never loses the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "specs/customer_list.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Entries = std::vector<std::string>;

TEST(CustomerList, CurrentCustomerComesFirstAndItsOtherSpellingIsDropped) {
    // The file holds Smith, Jones and Brown; the current customer is jones.
    EXPECT_EQ((Entries{"jones", "Smith", "Brown"}), CustomerListEntries("jones", "Smith\r\nJones\r\nBrown\r\n"));
}

TEST(CustomerList, EntriesSkipBlankLinesAndReadAnyLineEnd) {
    struct Case {
        const char* current;
        const char* text;
        Entries want;
    } cases[] = {
        {"", "\r\nSmith\r\n   \r\nBrown", {"", "Smith", "Brown"}},  // a blank current customer still comes first
        {"Acme", "Smith\nBrown\n", {"Acme", "Smith", "Brown"}},
        {"Acme", "Smith\rBrown\r", {"Acme", "Smith", "Brown"}},
        {"Acme", "", {"Acme"}},
        {"ACME", "acme\r\nAcMe\r\nZed\r\n", {"ACME", "Zed"}},
        // Bytes outside ASCII are kept as they are.
        {"Acme", "M\xfcller\r\n", {"Acme", "M\xfcller"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, CustomerListEntries(c.current, c.text)) << c.text;
}

TEST(CustomerList, StoredTextPutsTheCustomerFirstOnce) {
    struct Case {
        const char* cur;
        std::optional<std::string_view> existing;
        const char* want;
    } cases[] = {
        // The example: current customer jones over Smith, Jones, Brown.
        {"jones", "Smith\r\nJones\r\nBrown\r\n", "jones\r\nSmith\r\nBrown\r\n"},
        // Storing the same customer again changes nothing.
        {"jones", "jones\r\nSmith\r\nBrown\r\n", "jones\r\nSmith\r\nBrown\r\n"},
        // A blank customer is written as a blank first line; the blank lines of the file equal it.
        {"", "Smith\r\n\r\nBrown\r\n", "\r\nSmith\r\nBrown\r\n"},
        // LF files come back with CR LF.
        {"Acme", "Smith\nBrown", "Acme\r\nSmith\r\nBrown\r\n"},
        // No file yet: the customer alone, nothing for a blank one.
        {"Acme", std::nullopt, "Acme\r\n"},
        {"  ", std::nullopt, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, CustomerListText(c.cur, c.existing)) << c.cur;
}

TEST(CustomerList, UpdateCreatesAndRewritesTheFile) {
    TempFolder home;
    const fs::path file = CustomerListPath(home.path());
    EXPECT_EQ(home.path() / "customer.vxq", file);

    CustomerListUpdate u = UpdateCustomerList(file, "Brown");
    EXPECT_TRUE(u.written);
    EXPECT_EQ("Brown\r\n", ReadBytes(file));
    UpdateCustomerList(file, "Jones");
    UpdateCustomerList(file, "Smith");
    UpdateCustomerList(file, "jones");
    EXPECT_EQ("jones\r\nSmith\r\nBrown\r\n", ReadBytes(file));
    EXPECT_EQ((Entries{"Smith", "jones", "Brown"}), LoadCustomerList(file, "Smith"));
    // No temporary file is left beside the list.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.path())) ++files;
    EXPECT_EQ(1, files);
}

TEST(CustomerList, FileFoundWhateverTheLetterCaseOnDisk) {
    TempFolder home;
    WriteBytes(home.path() / "CUSTOMER.VXQ", "Smith\r\n");
    const fs::path file = CustomerListPath(home.path());
    EXPECT_EQ(home.path() / "CUSTOMER.VXQ", file);
    EXPECT_EQ((Entries{"Acme", "Smith"}), LoadCustomerList(file, "Acme"));
}

TEST(CustomerList, MissingFileOffersTheCurrentCustomerOnly) {
    TempFolder home;
    EXPECT_EQ((Entries{"Acme"}), LoadCustomerList(CustomerListPath(home.path()), "Acme"));
}

TEST(CustomerList, FailedWriteKeepsThePreviousList) {
    for (WriteFault fault : {WriteFault::Open, WriteFault::Write, WriteFault::Flush, WriteFault::Rename}) {
        TempFolder home;
        const fs::path file = home.path() / "customer.vxq";
        WriteBytes(file, "Smith\r\nBrown\r\n");
        CustomerListUpdate u;
        {
            ScopedWriteFault failing(fault);
            u = UpdateCustomerList(file, "Jones");
        }
        EXPECT_FALSE(u.written) << static_cast<int>(fault);
        EXPECT_FALSE(u.write.error.empty()) << static_cast<int>(fault);
        EXPECT_EQ("Smith\r\nBrown\r\n", ReadBytes(file)) << static_cast<int>(fault);
    }
}

TEST(CustomerList, UnreadableFileIsNotReplaced) {
    TempFolder home;
    // A folder where the file should be cannot be read: the store must not put a one-line list there.
    const fs::path file = home.path() / "customer.vxq";
    fs::create_directory(file);
    const CustomerListUpdate u = UpdateCustomerList(file, "Jones");
    EXPECT_TRUE(u.unreadable);
    EXPECT_FALSE(u.written);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ((Entries{"Jones"}), LoadCustomerList(file, "Jones"));
}

}  // namespace
}  // namespace corvanta
