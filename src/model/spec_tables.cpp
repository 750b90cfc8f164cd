/*
 * Builds the startup layout of the spec tables and the texts the spec screens share. The specs of
 * the sections lie in one flat array, and a spec's place is its section's start plus its number in
 * the section. InitSpecMenuTables fills starts and kinds together from the same constants.
 * RestoreBorrowedSpecKinds later rebuilds the kinds to undo a temporary change, while SharedTexts
 * stands apart and touches no table.
 */
#include "model/spec_tables.h"

#include <initializer_list>

namespace corvanta {

namespace {

using KindTable = std::array<int, 251>;

// The one place that says which specs are list choices (1) or long texts (2); every other spec is
// a typed value (0).
KindTable StartupSpecKinds(const std::array<int, 18>& start) {
    // The braces set each entry to 0, so a spec not marked below stays a typed value.
    KindTable kinds{};
    // Spec numbers count from 0 within their section: head spec 5 goes to 30 + 5 = 35. Nothing
    // checks the range, so a number must stay below the next section's start.
    auto mark = [&](int section, std::initializer_list<int> specs, int kind) {
        for (int i : specs) kinds[start[section] + i] = kind;
    };
    mark(kSecBench, {0, 1, 5, 6, 7, 9, 10, 25}, kKindList);
    mark(kSecHead, {0, 5, 10, 15, 20, 21, 22, 25}, kKindList);
    mark(kSecTestOptions, {4, 5, 6, 7, 8, 9, 10, 11, 14, 17, 18, 19}, kKindList);
    mark(kSecEngine, {8, 11, 12, 13, 14, 30}, kKindList);
    // Head details: the same text fields for the intake (i) and the exhaust (i + 30).
    mark(kSecHeadDetails, {0, 30, 8, 38}, kKindLongText);
    // Marks 18 to 24 for the intake and 48 to 54 for the exhaust.
    for (int i = 18; i <= 24; ++i) mark(kSecHeadDetails, {i, i + 30}, kKindLongText);
    mark(kSecHeadDetails, {64}, kKindList);
    // Calibration: the comment of each of the seven sensors.
    for (int i = 2; i <= 20; i += 3) mark(kSecCalibration, {i}, kKindLongText);
    return kinds;
}

// Indexed by section number, with bench (1) at 0 and head (2) at 30. The nine entries not listed
// are 0.
constexpr std::array<int, 18> kSectionStarts = {0, 0, 30, 60, 90, 130, 200, 226, 250};

constexpr int kBorrowedKinds = 20;  // SpecKind(0..19), borrowed by the cam example list

SharedScreenTexts BuildSharedTexts() {
    SharedScreenTexts s;
    const std::string press = "Press <Enter> now or Click on this button to";
    s.ButtonHelpText[0] = press + " return to the Main Menu.";
    s.ButtonHelpText[1] = press + " obtain help on this menu.";
    s.ButtonHelpText[2] = press +
                          " bring up a series of screens showing example specs for certain components (highly "
                          "recommended for beginner users).";
    s.ButtonHelpText[3] = press +
                          " let you save the current specs as a 'Component Example' for use in other engine "
                          "combinations in the future (not available for beginner users).";
    s.ButtonHelpText[4] = press + " print the current settings in this menu.";
    s.PrintCommentPrompt =
        "Enter a comment which will be printed at the bottom of this menu.\r\r"
        "Click on Cancel to abort printing.\r\r"
        "Click on OK or just press <Enter> to print no comment.";
    s.BeginnerSaveMsg = "Saving Specs is not available when program is set to Beginner Level mode.";
    s.NewTestAdvice =
        " starting a New Test, it is usually best to first Open a previous test which is simular to the New "
        "Test you will be running (similar head specs, similar test lifts, similar data to record, etc.)  This "
        "previous test will then be the 'pattern' or 'template' for the New Test and will save you from having "
        "to type in many specs to describe this New Test.  This also ensures consistency between your tests "
        "and reduces the possibility of errors.";
    return s;
}

}  // namespace

void InitSpecMenuTables(TestTables& t) {
    t.SectionStart = kSectionStarts;
    t.SpecKind = StartupSpecKinds(kSectionStarts);
}

// Works the kinds out afresh, since the entries in t may have been overwritten. Kinds from 20 up
// are left as they are.
void RestoreBorrowedSpecKinds(TestTables& t) {
    const KindTable startup = StartupSpecKinds(kSectionStarts);
    for (int i = 0; i < kBorrowedKinds; ++i) t.SpecKind[i] = startup[i];
}

// Built at the first call; later calls return the same object.
const SharedScreenTexts& SharedTexts() {
    static const SharedScreenTexts texts = BuildSharedTexts();
    return texts;
}

}  // namespace corvanta
