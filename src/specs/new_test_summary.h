// What a new test can keep from the test now open: the seven texts beside the keep boxes of the
// New Test screen (Flow Bench, Head, Head Details, Test Options, Test Pattern, Test Comments,
// Engine), composed from the current test, the Master Bench Specs and the test options.
#pragma once

#include <array>
#include <string>

#include "model/app_state.h"
#include "model/combo_lists.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kNewTestRows = 7;
inline constexpr int kColorLightBlue = 9;

struct NewTestSummary {
    std::array<std::string, kNewTestRows> Label2;  // the caption of Label2(k)
    int Label2Color0 = 0;                          // fore colour of Label2(0): 9 light blue, 0 black
};

// ShowNewTestSummary: test_pattern_checked is the state of the Test Pattern keep box (Check1(4)).
// The list entries (bench types, the head's valve counts) come from the list files; the generated
// lift pattern from the stored test options.
NewTestSummary ShowNewTestSummary(AppState& app, Prompt& prompt, const ComboSource& lists, bool test_pattern_checked);

}  // namespace corvanta
