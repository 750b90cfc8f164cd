// Starting a new test from the current one: the proposed file name, the category list and its
// "Add", what the screen shows when it opens, and the start itself (the checks, the first save
// under the new name, what is kept or cleared, the values a test cannot start without, the master
// bench specs and the last bench test correction, and the final save).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/combo_lists.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// The keep boxes Check1(0..6).
enum NewTestKeep : int {
    kKeepBench = 0,
    kKeepHead = 1,
    kKeepHeadDetails = 2,
    kKeepTestOptions = 3,
    kKeepTestPattern = 4,
    kKeepTestComments = 5,
    kKeepEngine = 6,
};
inline constexpr int kKeepBoxes = 7;
using KeepBoxes = std::array<bool, kKeepBoxes>;

// The current name counted up by one: "x12" -> "x13", "x19" -> "x20", "x99" -> "x00",
// "ab9" -> "a10", "a" -> "1", "9" -> "10"; "" stays "".
std::string ProposeNewTestName(const std::string& name);

// The category folders of the test library in alphabetical order and the one selected: the entry
// equal to SelCategory (letter case counts), else the first. SelCategory "examples" in any case
// becomes "my-tests" first; SelCategory ends as the selected entry ("" with no folder).
struct CategoryList {
    std::vector<std::string> entries;
    int selected = -1;
};
CategoryList FillCategoryList(AppState& app);

// "Add": asks for a new category name until one is accepted or the user gives none. A new folder
// becomes SelCategory; true when a folder was made. A folder that cannot be made is reported.
bool AddNewTestCategory(AppState& app, Prompt& prompt);

// What the screen shows when it loads.
struct NewTestScreenStart {
    KeepBoxes keep{};
    std::string file_name;      // SpecData(0): the proposed name
    std::string operator_name;  // Label4
    std::string head_number;    // Label5 (empty)
    std::string frame_caption;  // Frame3D1
    std::string category_caption;  // Label1(0)
    CategoryList categories;
};

// The screen's load: the current test goes to the current-work file (from which Cancel restores
// it), the master bench specs are compared without a message, and the screen's values are made.
NewTestScreenStart LoadNewTestScreen(AppState& app, Prompt& prompt, const ComboSource& lists, const FileHooks& hooks);

// "Cancel (don't start new test)": the current-work file back into the current test.
void CancelNewTest(AppState& app, Prompt& prompt, const FileHooks& hooks);

// The screen's values at the start.
struct NewTestRequest {
    std::string file_name;
    std::string operator_name;
    std::string head_number;
    std::string category;  // the chosen entry of the category list
    KeepBoxes keep{};
};

// "Start New Test". True when the new test was started and saved (the screen closes); false when a
// check refused it or a save failed, the current test unchanged by the refusal.
bool StartNewTest(AppState& app, Prompt& prompt, Clock& clock, const ComboSource& lists, const NewTestRequest& req,
                  const FileHooks& hooks);

}  // namespace corvanta
