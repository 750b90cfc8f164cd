// The cam example library's files: example list files (header "MV-VXQ*3.00", title, columns,
// then one name line and one value line per column for each example) and the user category file
// (name and code pairs, with its ".bkp" copy). Read only, apart from re-creating a missing user
// category file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/combo_lists.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kExampleListHeader = "MV-VXQ*3.00";
inline constexpr const char* kExampleCorruptText =
    "Example Data File seems to be corrupted.  You may need to reinstall this program.";
inline constexpr int kMaxExampleColumns = 16;
inline constexpr int kMaxExamples = 301;
inline constexpr int kExampleValueSlots = 52;  // ExampleValues 0..51
inline constexpr const char* kCamExampleHeading2 = "Rated   Lifter    Valve     Cntr        Lobe  Valve Rocker";
inline constexpr const char* kCamExampleNote =
    "Abreviations:  BlR=Blue Racer   CC=Comp Cams   Lun=Lunati    Ms=Motorsports                                     "
    "Comp Cams Grinds:  DEH=Duel-Energy  XR/XE=Extreme-Energy   NX=Nitrous-HP";

struct ExampleColumn {
    int width = 0;  // characters before the column in a list line
    std::string name;
    int section = 0;  // section of that spec
    int spec = 0;     // number of that spec within its section
};

// One list file as the example list screen shows it.
struct ExampleList {
    bool header_ok = false;
    bool damaged = false;  // something after the header could not be read (the box is shown once)
    std::string header;
    std::string title;
    std::vector<ExampleColumn> columns;
    std::string heading;                  // the column heading line
    std::string second_heading;           // the cam list's second heading line
    std::string note;                     // the abbreviations note of the cam list
    std::vector<std::string> lines;       // list lines: a cam example takes intake, "(exh)" and an empty line
    int examples = 0;                     // examples listed
    std::vector<std::string> values;      // the captured example's column values, as read (kExampleValueSlots)
};

// The entry of a library drop-down list (section, spec) at index, or nullopt when the index is
// outside the list.
using ExampleListEntry = std::function<std::optional<std::string>(int section, int spec, int index)>;
// True for a column whose spec is a drop-down list (its values are list indexes).
using ExampleListColumn = std::function<bool(int spec)>;

// Reads a list file's bytes. example_number > 0 captures that example's values (counting from 1).
// For kind "cam" columns 1..8 make an example's first line and the rest its "(exh)" line.
ExampleList ParseExampleList(std::string_view bytes, std::string_view kind, int example_number,
                             const ExampleListColumn& is_list_column, const ExampleListEntry& entry);

// The library's list columns of the cam kind: Type, Lifter type and Valve train (specs 1, 3, 4).
bool IsCamListColumn(int spec);

// Reads folder/file (its name found regardless of letter case) and the library's ".S" lists from
// source.ExampleComboFolder; a missing, unreadable or damaged file shows the corruption box once.
ExampleList LoadExampleList(Prompt& prompt, const ComboSource& source, ComboTable& combo,
                            const std::filesystem::path& folder, const std::string& file, std::string_view kind,
                            int example_number, const ExampleListColumn& is_list_column);

struct UserCategory {
    std::string name;  // as read
    std::string code;  // three digits ending the list file's name
};

// The pairs of the user category file "user" & kind & "s" in folder. A missing file is restored
// from its ".bkp" copy, or created with its placeholder pair ("blank", "000") together with a new
// copy. Tried once: when nothing can be read or created the result is empty.
std::vector<UserCategory> ReadUserCategories(const std::filesystem::path& folder, std::string_view kind);

// The names the user category list shows: every pair but those named "blank" or coded "000".
std::vector<std::string> UserCategoryNames(const std::vector<UserCategory>& categories);

// The list file of the user category named chosen (names compared trimmed): "user" & kind & "." &
// code; nullopt when no pair has that name.
std::optional<std::string> UserCategoryListFile(const std::vector<UserCategory>& categories, std::string_view kind,
                                                std::string_view chosen);

}  // namespace corvanta
