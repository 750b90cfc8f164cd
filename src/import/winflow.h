// Tests of WinFlow file pairs: the header file (base name + "FTD": customer, operator, date,
// bench model, valve and port sizes, lift and range tables) and the data file (base name + "DAT":
// 17,664 bytes a test, 16 ports by 12 points of 92-byte records), converted into test tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/preferences.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr std::size_t kWinFlowTestBytes = 17664;
inline constexpr std::size_t kWinFlowRecordBytes = 92;
inline constexpr std::size_t kWinFlow1020Skip = 2208;

struct WinFlowHeader {
    std::string customer;  // the four texts, cleaned of NULs, control characters and padding
    std::string operator_name;
    std::string date;
    std::string model;
    std::array<double, 14> value{};                         // header values 0..13
    std::array<std::array<double, 13>, 2> lift{};           // [side][point - 1]
    std::array<std::array<double, 13>, 2> range_flow{};     // [side][point - 1]
    std::array<double, 2> port_diameter{};                  // from port volume and length
    bool error = false;                                     // a read past the end or a bad number
};

// Reads the header file. The error flag of the result tells a file too short or holding a value
// that is not a number.
WinFlowHeader ReadWinFlowHeader(std::string_view ftd);

// Tests in a data file of this length: the length over 17,664, rounded half to even.
int WinFlowTestCount(std::uintmax_t data_bytes);

// The preview slots (54, 55, 59, 63, 64, 68, 74, 75) and the preview text.
void FillWinFlowPreview(const WinFlowHeader& h, SpecTable& preview);
std::string WinFlowPreviewText(const WinFlowHeader& h);

// "HEAD1.WF2" from base "HEAD1." and test 2; test 12 gives ".W12".
std::string WinFlowExtension(int test);

// Converts test number test (1-based) of the data file into t, replacing its specs and data.
// Returns false when a read failed or a range flow matched none of the program's ranges (the
// import then saves what was read and reports the read error).
bool ConvertWinFlowTest(TestTables& t, const Preferences& prefs, const WinFlowHeader& h, std::string_view dat,
                        int test);

// The clearing of every import: data of the current counts emptied, every list spec "-1"
// (test options 4 and 5 empty), every other spec empty.
void ClearForImport(TestTables& t);

}  // namespace corvanta
