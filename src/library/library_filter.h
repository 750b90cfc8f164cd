// The library filter's verdict on one file: up to three criteria on the file's specs, comments or
// test date, joined by And or Or.
#pragma once

#include <array>
#include <string>

#include "model/app_state.h"
#include "model/config_state.h"
#include "model/services.h"
#include "model/test_tables.h"

namespace corvanta {

// FilterSection values that are not spec sections.
inline constexpr int kFilterTestComments = -1;
inline constexpr int kFilterHeadComments = -2;
inline constexpr int kFilterTestDate = -3;

// FilterType values.
inline constexpr int kFilterListChoice = -1;
inline constexpr int kFilterNumber = 0;  // also the test date
inline constexpr int kFilterText = 1;

// The message of a join that is neither And (0) nor Or (1) among three criteria.
inline constexpr const char* kImpossibleJoinText = "Should not happen filtering files.";

// Result r(k) of criterion k for the previewed file: its specs in preview.PreviewSpecs (the
// SectionStart of preview places them), its test and head comments in saved_comments[0] and [1],
// its test date in PreviewSpecs(92). The peak flows are rescaled to HistCorrPres.
int CriterionPasses(const FilterCrit& crit, int k, const TestTables& preview,
                    const std::array<std::string, 3>& saved_comments, int HistCorrPres, Prompt& prompt);

// 1 when the file passes the criteria in use (criterion 0; 1 when FilterUsed(0) is 1; 2 when
// FilterUsed(1) is 1 as well), else 0. "Is Less Than" passes values below the entered number and
// "Is Before" dates before the entered date.
int FilePassesFilter(const FilterCrit& crit, const TestTables& preview, const std::array<std::string, 3>& saved_comments,
                     int HistCorrPres, Prompt& prompt);

// The same for the file last read by OpenSpecFile (mode 13) into app; sets app.library.FilterPass.
void FilePassesFilter(AppState& app, Prompt& prompt);

}  // namespace corvanta
