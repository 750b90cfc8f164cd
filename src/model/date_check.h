// Reading and checking test dates held as month/day/year text.
#pragma once

#include <string>
#include <string_view>

#include "model/services.h"

namespace corvanta {

// Relationships of a date criterion of the library filter.
enum FilterOpValue : int {
    kOpEquals = 0,
    kOpNotEqual = 1,
    kOpAfter = 2,    // on or after the first date
    kOpBefore = 3,   // strictly before the first date
    kOpBetween = 4,  // between the two dates, both included, in either order
};

inline constexpr int kDateInvalid = -99;

// mode 0: checks a typed date_text and puts it into the standard form "mm/dd/yy[yy]"; an invalid date
//         is explained in a box and mode becomes kDateInvalid.
// mode -1: the same for the dash-separated dates of older test files, without messages.
// mode 1: FilterPass = 1 when the date in date_text stands in relationship filter_op to first_date
//         (and second_date for kOpBetween), else 0; an unreadable date gives 0 and mode kDateInvalid.
//         date_text is not changed in this mode.
// Any other mode changes nothing.
void CheckTestDate(Prompt& prompt, std::string_view first_date, std::string_view second_date, int& mode,
                   std::string& date_text, int filter_op, int& FilterPass);

}  // namespace corvanta
