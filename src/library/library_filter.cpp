/*
 * Decides whether one previewed file passes the library filter. A criterion picks its field from
 * the specs or the saved comments and is tested as a list choice, a text, a number or a date; the
 * results in use are then joined by And or Or. The specs and comments have to be in place before
 * the call, since no file is opened here. Only the last overload stores the verdict in the
 * application state.
 */
#include "library/library_filter.h"

#include <cmath>

#include "model/date_check.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kPreviewDate = 92;     // the previewed file's first test date
constexpr int kHeadNumberSpec = 24;  // head spec 24, compared by its numeric tail
constexpr int kPeakIntakeFlow = 35;  // engine specs 35 and 37: peak flows stored corrected to 28
constexpr int kPeakExhaustFlow = 37;

// Number relationships (the date ones are those of CheckTestDate).
enum NumberOp : int { kNumEquals = 0, kNumNotEqual = 1, kNumGreater = 2, kNumLess = 3, kNumBetween = 4 };

// The field of the specs a criterion names; a section or index outside the tables reads as empty.
std::string SpecField(const FilterCrit& crit, int k, const TestTables& preview) {
    const int section = crit.FilterSection[k];
    if (section < 1 || section > kSecEnd) return {};
    const long index = static_cast<long>(preview.SectionStart[section]) + crit.FilterIndex[k];
    // A negative offset is refused on its own because, added to a section's start, it could still
    // land inside the table, on a spec of an earlier section.
    if (crit.FilterIndex[k] < 0 || index < 0 || index >= kSpecCount) return {};
    return preview.PreviewSpecs[static_cast<size_t>(index)];
}

bool IsSpec(const FilterCrit& crit, int k, int section, int n) {
    return crit.FilterSection[k] == section && crit.FilterIndex[k] == n;
}

// Operator 0 asks for the chosen value and any other operator for a different one. A choice left
// unset compares as 0.
int ListChoicePasses(const FilterCrit& crit, int k, const std::string& field) {
    const bool equal = Val(field) == crit.FilterValue1[k].value_or(0);
    if (crit.FilterOp[k] == 0) return equal ? 1 : 0;
    return equal ? 0 : 1;
}

// Operator 0 tests the beginning, 1 any position, 2 a blank field and any other a filled one.
// Letter case is ignored: "ford" matches a field "  Ford V8" at its beginning, as the field is
// trimmed first. The wanted text is not trimmed, and when empty it passes every field under
// operators 0 and 1.
int TextPasses(const FilterCrit& crit, int k, const std::string& field) {
    const std::string s = UCase(Trim(field));
    const std::string want = UCase(crit.FilterText[k]);
    switch (crit.FilterOp[k]) {
        case 0: return (s.size() >= want.size() && s.compare(0, want.size(), want) == 0) ? 1 : 0;
        case 1: return s.find(want) != std::string::npos ? 1 : 0;
        case 2: return s.empty() ? 1 : 0;
        default: return s.empty() ? 0 : 1;
    }
}

int DatePasses(const FilterCrit& crit, int k, const TestTables& preview, Prompt& prompt) {
    const std::string& text = crit.FilterText[k];
    std::string first = text;
    std::string second;
    // Two dates share one text as "A + B". Here the plus is at position 3, so the first date is
    // the trimmed "A " and the second starts at position 5, past the plus and the one character
    // after it. Without a plus the second date stays empty.
    const long long plus = InStr(text, "+");
    if (plus > 0) {
        first = Trim(Left(text, plus - 1));
        second = Trim(Mid(text, plus + 2));
    }
    std::string file_date = preview.PreviewSpecs[kPreviewDate];  // CheckTestDate works on a copy
    int mode = 1;
    int pass = 0;
    CheckTestDate(prompt, first, second, mode, file_date, crit.FilterOp[k], pass);
    return pass;
}

int NumberPasses(const FilterCrit& crit, int k, const TestTables& preview, int HistCorrPres) {
    const std::string field = SpecField(crit, k, preview);
    double v = 0;
    if (IsSpec(crit, k, kSecHead, kHeadNumberSpec)) {
        const std::string s = Trim(field);
        // A blank head number fails under every operator, "not equal" included, instead of being
        // compared as 0.
        if (s.empty()) return 0;
        // Only the digits at the end count, so "Head 12" compares as 12.
        v = Val(Right(s, CountTrailingDigits(s)));
    } else {
        v = Val(field);
        if (IsSpec(crit, k, kSecEngine, kPeakIntakeFlow) || IsSpec(crit, k, kSecEngine, kPeakExhaustFlow))
            v *= std::sqrt(HistCorrPres / 28.0);
    }
    const double a = crit.FilterValue1[k].value_or(0);
    switch (crit.FilterOp[k]) {
        case kNumEquals: return v == a ? 1 : 0;
        case kNumNotEqual: return v != a ? 1 : 0;
        case kNumGreater: return v >= a ? 1 : 0;
        // The screen offers "Is Less Than" as the opposite of "Is Greater Than" (which takes the
        // entered value itself): so a value passes exactly one of the two.
        case kNumLess: return v < a ? 1 : 0;
        case kNumBetween: {
            const double b = crit.FilterValue2[k].value_or(0);
            // The limits may be entered in either order and both belong to the range: 10 and 5
            // pass 5, 7 and 10.
            return (v >= std::min(a, b) && v <= std::max(a, b)) ? 1 : 0;
        }
        default: return 0;
    }
}

}  // namespace

int CriterionPasses(const FilterCrit& crit, int k, const TestTables& preview,
                    const std::array<std::string, 3>& saved_comments, int HistCorrPres, Prompt& prompt) {
    if (k < 0 || k >= kFilterCrits) return 0;
    const int section = crit.FilterSection[k];
    switch (crit.FilterType[k]) {
        case kFilterListChoice:
            return ListChoicePasses(crit, k, SpecField(crit, k, preview));
        case kFilterText: {
            std::string field;
            if (section == kFilterTestComments)
                field = saved_comments[0];
            else if (section == kFilterHeadComments)
                field = saved_comments[1];
            else
                field = SpecField(crit, k, preview);
            return TextPasses(crit, k, field);
        }
        case kFilterNumber:
            // The test date shares the number type but has a negative section, which SpecField
            // would read as empty, so it has to branch off before NumberPasses.
            if (section == kFilterTestDate) return DatePasses(crit, k, preview, prompt);
            return NumberPasses(crit, k, preview, HistCorrPres);
        default:
            return 0;
    }
}

int FilePassesFilter(const FilterCrit& crit, const TestTables& preview, const std::array<std::string, 3>& saved_comments,
                     int HistCorrPres, Prompt& prompt) {
    int n = 1;
    // The second flag counts only when the first is set, so criteria are used without gaps.
    if (crit.FilterUsed[0] == 1) n = crit.FilterUsed[1] == 1 ? 3 : 2;
    std::array<int, 3> r{};
    for (int k = 0; k < n; ++k) r[k] = CriterionPasses(crit, k, preview, saved_comments, HistCorrPres, prompt);

    if (n == 1) return r[0];
    // The bitwise joins rely on results of 0 or 1. With two criteria any non-zero join acts as Or;
    // the check for other values applies to three.
    if (n == 2) return crit.FilterJoin[0] == 0 ? (r[0] & r[1]) : (r[0] | r[1]);

    const int j0 = crit.FilterJoin[0];
    const int j1 = crit.FilterJoin[1];
    if ((j0 != 0 && j0 != 1) || (j1 != 0 && j1 != 1)) {
        prompt.Message(kImpossibleJoinText, "", Buttons::OK);
        return 0;
    }
    if (j0 == 0 && j1 == 0) return r[0] & r[1] & r[2];
    if (j0 == 1 && j1 == 1) return r[0] | r[1] | r[2];
    // One And and one Or: the criterion joined by Or, or the other two together.
    if (j0 == 1) return r[1] | (r[0] & r[2]);
    // And, then Or: results 1, 0, 1 pass through the third criterion, while 1, 0, 0 fail.
    return r[2] | (r[0] & r[1]);
}

void FilePassesFilter(AppState& app, Prompt& prompt) {
    app.library.FilterPass =
        FilePassesFilter(app.filter, app.test, app.fileio.SavedComments, app.prefs.HistCorrPres, prompt);
}

}  // namespace corvanta
