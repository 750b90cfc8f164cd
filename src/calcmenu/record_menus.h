// The test-record aids of the calculation dialog: the test time (menu type 15), the operator of the
// test or of a new test (16, 17) with the operator list operator.vxq, and the head number of the
// test or of a new test (18, 19) picked from the head-number register or typed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calcmenu/calc_dialog.h"

namespace corvanta {

inline constexpr int kTestTimeMenuType = 15;
inline constexpr int kOperatorMenuType = 16;
inline constexpr int kNewTestOperatorMenuType = 17;
inline constexpr int kHeadNumberMenuType = 18;
inline constexpr int kNewTestHeadNumberMenuType = 19;

inline constexpr const char* kOperatorFileName = "operator.vxq";
inline constexpr int kHeadNumMaxChars = 30;
inline constexpr int kHeadNumReadRecords = 101;

inline constexpr const char* kTimeIncompleteText =
    "The Test Time is not complete.  Pick an hour, minute, am or pm, month, day and year before using it.";
std::string ControlCharsText(const std::string& ResultName);
inline constexpr const char* kNoOldHeadNumsText =
    "There are no old Head Numbers stored (probably because this is the first test you have started).  Therefore, "
    "you must enter a New Number.";
std::string HeadNumRecommendText();
std::string ReuseHeadNumTitle(const std::string& number);
std::string ReuseHeadNumText(const std::string& number);

// The head screen's head-number command: asks "Change Head Number ?"; Yes sets the request for the
// head-number menu (ChildFormUp, type 18) and gives true.
inline constexpr const char* kChangeHeadNumberTitle = "Change Head Number ?";
std::string ChangeHeadNumberText();
bool AskChangeHeadNumber(AppState& app, Prompt& prompt);

// True when text holds a line break, a tab or another control character (which would break the
// line files the name or number is kept in).
bool HasControlChars(const std::string& text);

// The list items a clock value selects in the time menu: hour (0..11 for 1..12), minute, half of
// the day, month, day and year (from 1980).
struct TimeListChoice {
    int hour = 0, minute = 0, half = 0, month = 0, day = 0, year = 0;
};
TimeListChoice TimeChoiceFor(const DateTime& now);

// The time menu's result text taken apart at the half of the day: "h:mm am/pm" and the date.
void SplitTestTime(const std::string& result, std::string& time, std::string& date);

// Adds name on top of the operator list in the program home (creating it when there is none). A
// failed write is reported and keeps the old list.
bool AddOperatorToList(const std::filesystem::path& home, const std::string& name, Prompt& prompt);

// The head number with its trailing number increased by one, the digits kept whole (00024 →
// 00025, 99 → 100, any length); a number longer than 30 characters loses the last character before
// its digits, once.
std::string IncrementHeadNumber(const std::string& number);

class TestTimeMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

class OperatorMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

// One record of the head-number register: file title, category, test time and date.
struct OldHeadNum {
    std::string title, category, time, date;
};

class HeadNumberMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;

    const std::vector<OldHeadNum>& OldHeadNums() const { return OldHeadNums_; }
    int NoOldHeadNums() const { return NoOldHeadNums_; }

private:
    void Recommend(CalcDialog& dlg, const std::string& number);

    std::vector<OldHeadNum> OldHeadNums_;
    int NoOldHeadNums_ = 0;
    int LoadingHeadNums_ = 0;
    std::string NoteText_;
    // The recommendation is shown once for a number while the dialog opens.
    bool opening_ = false;
    std::string recommended_;
};

}  // namespace corvanta
