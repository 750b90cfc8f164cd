/*
 * Parses month/day/year text into a standard spelling and a number that sorts by calendar;
 * checking a date uses the spelling, filtering uses the number. Both go through one parser, so
 * typed dates and filter bounds are accepted by the same rules. A failed parse carries its
 * explanation back, which is shown only for typed dates; the caller learns of any failure through
 * mode.
 */
#include "model/date_check.h"

#include <algorithm>
#include <optional>

#include "model/text_conv.h"

namespace corvanta {

namespace {

const char* const kGeneralMsg =
    "Enter test dates as the number of the month followed by a ' / ' (not backslash ' \\ '), then day followed "
    "by a ' / ' and then last 2 digits of the year.  For example, July 4, 2002 would be:\r\r"
    "      07/04/02\r\r"
    "This program is Y2K compliant and knows that 02 is a later year than 99.";
const char* const kMonthMsg =
    "Month numbers must be from 01 to 12.  Days must be from 01 to 31 (01-30 for months 04, 06, 09 and 11 or "
    "01-29 for month 02).";
const char* const kYearMsg = "Years must be from 00 to 99 (or 1970 to 2100 if you entered 4 digits).";

struct ReadDate {
    std::string standard;  // "mm/dd/yy" or "mm/dd/yyyy"
    long value = 0;        // keeps calendar order: 1000 * full year + 31 * (month - 1) + day
};

struct DateResult {
    std::optional<ReadDate> date;
    const char* failure = nullptr;  // the message explaining why it could not be read
};

int LastDayOf(int month) {
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    if (month == 2) return 29;  // no leap-year rule: 2/29 is accepted in every year
    return 31;
}

DateResult ReadTestDate(std::string_view text, char separator) {
    const std::string t = Trim(text);
    const std::string sep(1, separator);
    const long long p1 = InStr(t, sep);
    // Positions count from 1, so 0 means the separator was not found.
    if (p1 == 0) return {std::nullopt, kGeneralMsg};
    const long long p2 = InStr(t, sep, p1 + 1);
    if (p2 == 0) return {std::nullopt, kGeneralMsg};

    // The parts are whole numbers; a fraction is rounded as a 16-bit integer takes it.
    const int month = CInt(Val(Left(t, p1 - 1)));
    if (month < 1 || month > 12) return {std::nullopt, kMonthMsg};
    const int day = CInt(Val(Mid(t, p1 + 1, p2 - p1 - 1)));
    if (day < 1 || day > LastDayOf(month)) return {std::nullopt, kMonthMsg};
    const std::string year_text = Mid(t, p2 + 1);
    if (year_text.size() < 2) return {std::nullopt, kMonthMsg};
    const int year = CInt(Val(year_text));
    if ((year > 100 && year < 1970) || year < 0 || year > 2100) return {std::nullopt, kYearMsg};

    int full_year = year;
    // Two-digit years pivot at 50: 51 becomes 1951, while 50 becomes 2050 and 02 becomes 2002.
    if (year < 1900) full_year = (year > 50) ? year + 1900 : year + 2000;

    ReadDate d;
    // The year keeps the length it was entered with: 7/4/02 gives 07/04/02, and 7/4/2002 gives
    // 07/04/2002.
    d.standard = Format(month, "00") + "/" + Format(day, "00") + "/" + Format(year, "00");
    // Month and day add at most 31 * 11 + 31 = 372, below the 1000 of one year, so a later year
    // wins. For 07/04/02 this is 2002000 + 186 + 4 = 2002190, the same as for 07/04/2002.
    d.value = 1000L * full_year + 31L * (month - 1) + day;
    return {d, nullptr};
}

}  // namespace

void CheckTestDate(Prompt& prompt, std::string_view first_date, std::string_view second_date, int& mode,
                   std::string& date_text, int filter_op, int& FilterPass) {
    if (mode == 0 || mode == -1) {
        const DateResult r = ReadTestDate(date_text, mode == -1 ? '-' : '/');
        if (!r.date) {
            if (mode == 0) prompt.Message(r.failure, kAppTitle, Buttons::OK);
            date_text = Trim(date_text);
            mode = kDateInvalid;
            return;
        }
        // The result has slashes even when dashes were read, so it suits mode 1 but not a second
        // pass in mode -1. On success mode stays as it was.
        date_text = r.date->standard;
        return;
    }
    if (mode != 1) return;

    // Cleared first, so that the early returns below and an unknown filter_op leave the date not
    // passing.
    FilterPass = 0;
    const DateResult file_date = ReadTestDate(date_text, '/');
    const DateResult first = file_date.date ? ReadTestDate(first_date, '/') : DateResult{};
    if (!file_date.date || !first.date) {
        mode = kDateInvalid;
        return;
    }
    const long f = file_date.date->value;
    const long a = first.date->value;
    switch (filter_op) {
        case kOpEquals: FilterPass = (f == a) ? 1 : 0; break;
        case kOpNotEqual: FilterPass = (f != a) ? 1 : 0; break;
        case kOpAfter: FilterPass = (f >= a) ? 1 : 0; break;
        case kOpBefore: FilterPass = (f < a) ? 1 : 0; break;
        case kOpBetween: {
            // The second date is read only here, so the other relationships work with it empty or
            // unreadable.
            const DateResult second = ReadTestDate(second_date, '/');
            if (!second.date) {
                mode = kDateInvalid;
                return;
            }
            const long b = second.date->value;
            FilterPass = (f >= std::min(a, b) && f <= std::max(a, b)) ? 1 : 0;
            break;
        }
        default: break;
    }
}

}  // namespace corvanta
