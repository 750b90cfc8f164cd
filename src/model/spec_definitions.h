// Definition files of spec screens: for every spec of a spec screen its caption, its help line and the
// limits the range check uses. They are delivered in TEXT (help1.txt .. help6.txt, an "m" before
// ".txt" for metric units) and read afresh at every activation of a spec screen.
//
// A file holds one record per spec, in spec order from 0, with no header and no end marker:
//   caption line
//   help line
//   maximum
//   minimum
// The maximum and minimum may also stand on one line ("30, 1"). A maximum whose number text
// contains ".001" marks a spec that takes whole numbers only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// Records of the definition file of a spec screen, by its section (menu) number: 1 bench 27,
// 2 head 26, 3 test options 22, 4 engine 31, 5 head details 65, 6 calibration 21; 0 for any other.
int SpecRecordCount(int menu);

// The definition file of a menu: install/TEXT/help<menu>[m].txt. Calibration (6) has no metric
// variant. The folder and the file are found whatever their letter case on disk.
std::filesystem::path SpecHelpFile(const std::filesystem::path& install, int menu, bool metric);

struct SpecDefinition {
    std::string Caption;   // item 1: the whole line, commas and quotation marks included
    std::string HelpText;  // item 2: the whole line
    float MaxValue = 0;    // item 3 (single precision, as the limits are kept)
    float MinValue = 0;    // item 4
};

struct SpecDefinitionFile {
    bool opened = false;                   // the file was found and read
    std::vector<SpecDefinition> records;   // the complete records, from spec 0 on
    // What was wrong with the file, one text per fault ("record 3: the maximum is not a number").
    // The screens take the complete records and show no message; the delivered files have none.
    std::vector<std::string> problems;
};

// Parses the text of a definition file (CR LF, LF or CR line ends) for count records. Reading
// stops at the first record that is cut short or holds a limit that is not a number; the records
// before it are kept. Lines after the last record are not read.
SpecDefinitionFile ParseSpecDefinitions(std::string_view text, int count);

// Reads and parses a definition file. A missing or unreadable file gives opened = false and no
// records.
SpecDefinitionFile ReadSpecDefinitions(const std::filesystem::path& file, int count);

}  // namespace corvanta
