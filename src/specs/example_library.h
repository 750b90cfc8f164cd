// The cam example library beyond its files: the built-in categories, the list file of a chosen
// category, the engine spec each example column loads into, the comparison of an example with the
// current engine specs, loading an example's values, and the notes shown once per run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/combo_lists.h"
#include "model/services.h"
#include "model/text_conv.h"
#include "report/report_printer.h"
#include "specs/example_state.h"

namespace corvanta {

struct ExampleCategoryName {
    const char* name;  // as the categories screen lists it
    const char* code;  // begins the category's list file name
};
// The built-in categories of the cam kind, in the order the categories screen lists them.
const std::vector<ExampleCategoryName>& CamCategories();

// Sets the category codes into ExampleCategoryFiles (slots 0..17) and the user slot, as the
// categories screen does when it is built.
void PrepareCamCategories(ExampleLibraryState& lib);

// The list file of the category picked (ExampleCategory): a user category's file as resolved, a
// built-in one's code & kind & ".NEW"; nullopt when the screen was cancelled.
std::optional<std::string> ExampleListFileFor(const ExampleLibraryState& lib);

// The engine spec that receives a column of a cam example by the column's spec number, or nullopt
// for the valve train column (4), which loads nowhere.
std::optional<int> CamColumnSpecMap(int column_spec);

// What the comparison needs to look up.
struct ComparisonSources {
    // The caption of spec of section in the library's definitions ("" when it cannot be read).
    std::function<std::string(int section, int spec)> caption;
    // The engine screen's own list of engine spec d (entries, the last one last).
    std::function<std::vector<std::string>(int spec)> engine_list;
    // The library's long-word list of (section, spec) at index, nullopt outside the list.
    std::function<std::optional<std::string>(int section, int spec, int index)> library_entry;
};

// The comparison text: a heading, an empty line, then one line per column: the caption (27
// characters and a blank), the current value (to column 49) and the example's value (to column
// 79, room for a whole list entry). Each line ends with a line break; the text is shown as it is,
// every character in its place.
inline constexpr size_t kComparisonLineChars = 79;
std::string ExampleComparisonText(const ExampleList& list, const TestTables& t, const ComparisonSources& sources);

inline constexpr const char* kComparisonHeading =
    "Spec Name                   Current Specs        New Example Specs";

// Loads the captured example into the engine specs: its columns (skipping "na"), the cam sources
// and lift point on the specs, the advance from the two centerlines, the designed lash, the
// example's name (spec 32, "Ex: " & name) and the example mark (spec 33). Lifts and lashes, which
// the library holds in inches, are converted to millimetres for metric specs. Marks the engine and
// the test changed. The Type list's entry is the caller's (FillSpecCombos with spec 32).
void TransferExampleSpecs(TestTables& t, const ExampleList& list, const std::string& name_field, bool metric);

// The notes of kind from the library folder (at most 100 lines, each after a carriage return);
// nullopt when the file cannot be read.
std::optional<std::string> ReadExampleNotes(const std::filesystem::path& library_folder, const std::string& kind);

inline constexpr const char* kExampleNotesTitle =
    "                              Notes on Example Data                                                          ";

// The printed example list: a page header (title and date, page number and time, the two heading
// lines) at 11 points, then the list lines at 10 points, each after three blanks, a new page with
// its header whenever a line ends below 0.93 of the page height.
void PrintExampleList(ReportPrinter& printer, const ExampleList& list, const DateTime& now);

// The first name_width characters of the chosen line: the example's name field.
std::string ExampleNameField(const std::string& chosen_line, int name_width);

}  // namespace corvanta
