// The engine summary at the head of the performance report: lines 0..34 of the report text, the
// labels from the delivered template TEXT/ENGOUT.TXT (ENGOUT-m.TXT in metric units), the numbers
// converted to the unit system and placed in fixed columns behind them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/engine_inputs.h"

namespace corvanta {

// The template lines the summary reads; more are ignored, fewer fail it.
inline constexpr int kEngOutTemplateLines = 46;
// The report lines the summary writes (0..34).
inline constexpr int kEngineSummaryLines = 35;

struct EngineSummaryContext {
    bool metric = false;
    std::filesystem::path install;  // holds the TEXT folder (found in any letter case)
    std::string TestPath;
    std::string EnginePath;
    std::string CategoryWord;
    double IntCamSource = 0;  // engine spec 8: 0 no cam file
    double ExhCamSource = 0;  // engine spec 30
    double ValveTrain = 0;    // engine spec 13, list position (-1 blank)
};

// The file-name values the summary takes from the paths.
struct EngineSummaryTitles {
    std::string TestTitle, TestCategory, EngineTitle;
};

// The template's path for the unit system (any letter case on the disk).
std::filesystem::path EngOutTemplatePath(const std::filesystem::path& install, bool metric);

// Clears every line of OutLines and writes lines 0..34 from the template text. A template of fewer
// than 46 lines, a label over 28 characters, a value text over 11 or a left part of line 33 or 34
// over 41 characters stops the summary there (the lines written so far stay) and is returned.
std::optional<EngineError> FillEngineSummaryText(const EngineSummaryValues& v, const EngineSummaryContext& ctx,
                                                 const std::string& template_text,
                                                 std::vector<std::string>& OutLines, EngineSummaryTitles& titles);

// The same, reading the template from the install folder; a missing template fails.
std::optional<EngineError> FillEngineSummary(const EngineSummaryValues& v, const EngineSummaryContext& ctx,
                                             std::vector<std::string>& OutLines, EngineSummaryTitles& titles);

// The value text of a summary kind: 0 whole number ("####0", values below 100 as kind 1), 1 "#####.0",
// 2 "#####.00", 3 "#####.000".
std::string SummaryValueText(double value, int kind);

}  // namespace corvanta
