// The drop-down list files: one delivered file per list spec (COMBO, and COMBO-M for the lists
// whose words change with metric units) and the example library's own lists.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

inline constexpr int kComboEntries = 21;  // ComboList 0..20
using ComboTable = std::array<std::string, kComboEntries>;

// Count arguments that choose the example library's lists.
inline constexpr int kExampleListS = -9999;  // "CMB<m>-<s>.S" in ExampleComboFolder
inline constexpr int kExampleList = -9998;   // "CMB<m>-<s>" in ExampleComboFolder

// Where the list files are and how they are read.
struct ComboSource {
    std::filesystem::path install;   // the delivered data folder holding COMBO and COMBO-M
    bool metric = false;             // PrefValues(18) = 1
    int OemEdition = 0;              // 1 in the edition for another bench maker
    std::string ExampleComboFolder;  // list folder of the example library (ends with a separator)
};

// True for the lists that have a metric variant: test options 6, 8, 14, 19 and engine spec 12.
bool HasMetricList(int menu, int spec);

// The file ReadComboList reads for (menu, spec) and the count argument.
std::filesystem::path ComboListFile(const ComboSource& source, int menu, int spec, int count);

// Reads the list file of (menu, spec) into ComboList: one entry a line, at most 21, a line "-9999"
// ending the list (the line that stops the reading is never an entry). count on entry chooses the
// file (kExampleListS, kExampleList, or anything else for the delivered list); on return it is the
// index of the last entry. A file that cannot be read is reported ("Combo Data for Menu # ...")
// and leaves ComboList and count as they were; the result is then false.
bool ReadComboList(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, int menu, int spec, int& count);

// The entries of the list of (menu, spec), empty when its file cannot be read (reported).
std::vector<std::string> ComboEntries(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, int menu,
                                      int spec);

// What a spec screen's drop-down list of (menu, spec) is filled with.
struct SpecComboFill {
    std::vector<std::string> entries;
    int selected = -2;  // the entry to select, -2 when the screen keeps its own choice
};

// FillSpecCombos: the list's entries for menus 1 to 5 (nothing for others). When ListExtraSpec is
// not -1 and that spec of the same menu (1 to 4) holds a text, the text is offered as one more
// entry, selected, and its index stored into the list spec.
SpecComboFill FillSpecCombos(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, TestTables& t,
                             int menu, int spec, int ListExtraSpec);

}  // namespace corvanta
