// The comparison of two tests: each test's report output is written to a compare file ("COMP1",
// "COMP2" in the program home), and the second step merges both files with a delivered template
// ("TEXT\COMPARE" + "Y" or "N", ".m" in metric units) into the lines of the "Compare Heads" text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/make_output.h"
#include "model/output_state.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr int kCompareHeaderItems = 18;    // header items of a compare file
inline constexpr int kCompareTemplateEntries = 25;  // header entries of a template
inline constexpr int kCompareMaxLine = 160;       // the merge ends after this line
inline constexpr int kCompareLabelPasses = 20;    // passes a one-cylinder merge makes to learn its labels

inline constexpr const char* kNoCompareDataText = "No data for comparing for cylinders selected.";

// The name of a compare file: "COMP" and the comparison step.
std::string CompareFileName(int CompareCnt);

// The quantity kind of a comparison line: 3 corrected flow ("CFM" or "LPS"), 4 valve area ("VAr"),
// 5 flow area ("FAr"), 6 flow coefficient ("FlC"), 8 port velocity ("PVe"), else 7 valve velocity;
// negative with "L/D" in the line (an L/D axis).
int CompareKind(const std::string& spec_line);

// The template file for a line: "COMPARE" + "Y" (lift axis) or "N" ("L/D"), + ".m" in metric units.
std::string CompareTemplateName(const std::string& spec_line, bool metric);

// One data row of the output table in the compare file's fixed layout: the label ("I " or "E ",
// the cylinder count or number in parentheses) in 9 characters, the values of output columns
// 1, 2, 3, 4, 6, 7, 8, 9, 10 in 7 characters each (a longer value is written whole, followed by a
// blank), and a final blank.
std::string CompareDataRow(const OutputTable& table, int row, bool average_report);

// True when row of the output table is a data row of the compare file.
bool IsCompareDataRow(const std::string& label, bool average_report);

// The reading state of one compare file.
class CompareFileReader {
public:
    explicit CompareFileReader(std::string bytes = {});
    bool Opened() const { return opened_; }
    void SetOpened(bool opened) { opened_ = opened; }
    // The next line whole; "" at the end of the file.
    std::string NextLine();
    bool AtEnd() const;

private:
    std::string bytes_;
    size_t pos_ = 0;
    bool opened_ = false;
};

// Reads the next data line of a compare file. A line with a label in parentheses sets the marker
// (its first character), paren (the label's number), axisText (the lift, or the L/D for a negative
// kind) and valueText (the compared value of kind); a line without them only empties valueText.
// A blank line or the end of the file gives an empty marker and the axis "99". count goes down by
// one on every call. The values are taken whole, however long.
void ParseCompareLine(CompareFileReader& file, std::string& marker, std::string& paren, std::string& axisText,
                      std::string& valueText, int kind, int& count);

// What the comparison reads and writes besides the output.
struct CompareEnv {
    TestTables& test;
    const Preferences& prefs;
    CurrentFiles& files;
    RptSettings& rpt;
    int& CompareCyl;
    const std::filesystem::path& home;     // the compare files
    const std::filesystem::path& install;  // the templates (TEXT folder)
    Prompt& prompt;
};

// The comparison step of a report run whose CompareCnt is not 0: writes the compare file of the
// test now in the tables; in the second step (CompareCnt 2) merges both files into out.OutLines and out.OutCnt. A compare
// file that cannot be written is reported; the comparison then ends (CompareCnt 0, OutCnt -1).
void CompareTests(CompareEnv& env, const std::string& specLine, OutputState& out);

// The output builder's comparison step for the program-wide state.
CompareTestsFn MakeCompareTests(AppState& app, Prompt& prompt);

// The windows the second step of a comparison uses. Every hook may be empty.
struct CompareStepHooks {
    FileHooks file;                     // for the reload of the current test
    std::function<void()> FillResults;  // shows the comparison in the report window (FillResultsGrid)
};

// The question that picks the second test's cylinder of a one-cylinder comparison.
std::string CompareCylinderQuestion(const TestTables& test);
inline constexpr const char* kSameTestNote =
    "Note:  You will be comparing one cylinder from the current results shown on the Main Screen to another "
    "cylinder for the same test SAVED IN THE TEST LIBRARY.  If you have not recently saved the test you are "
    "working with (clicked on File, then Save at the Main Screen) this comparison may not be for the latest "
    "data you have recorded.";

// The second step of a comparison, once the Open dialog has loaded the test to compare with into
// the tables (previous_test_path: the path of the current test before that open). For a
// one-cylinder report it asks which cylinder of the loaded test to compare; Cancel ends the
// comparison: CompareCnt and the cylinder choice are given back, the current test is reloaded
// from the current-work file, and false is returned. Otherwise the report is built again (which
// merges the two tests), shown through hooks.FillResults, and TestChanged is given back.
bool CompareWithOpenedTest(AppState& app, Prompt& prompt, const std::string& previous_test_path,
                           const CompareStepHooks& hooks);

}  // namespace corvanta
