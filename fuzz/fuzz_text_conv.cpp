// The text and number conventions on any text: Val, Str, StrSingle, Format with masks, whole-number
// rounding, date forms and the date check. Rules: nothing writes "Inf" or "NaN"; Str and
// StrSingle read back by Val as the same number (to their precision); a date the check accepts is
// accepted again in its standard form unchanged.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "model/date_check.h"
#include "model/text_conv.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::Bytes;
using corvanta::fuzz::CountingPrompt;

namespace {

bool HasInfOrNaN(const std::string& s) {
    return s.find("Inf") != std::string::npos || s.find("inf") != std::string::npos ||
           s.find("NaN") != std::string::npos || s.find("nan") != std::string::npos;
}

void CheckNumber(double v) {
    const std::string s15 = Str(v);
    const std::string s7 = StrSingle(v);
    FUZZ_RULE(!HasInfOrNaN(s15));
    FUZZ_RULE(!HasInfOrNaN(s7));
    if (std::isfinite(v)) {
        const double back = Val(s15);
        FUZZ_RULE(std::isfinite(back));
        FUZZ_RULE(std::fabs(back - v) <= std::fabs(v) * 1e-14 + 1e-300);
        if (std::fabs(v) <= std::numeric_limits<float>::max()) {
            const double single = Val(s7);
            FUZZ_RULE(std::fabs(single - v) <= std::fabs(v) * 1e-6 + 1e-37);
        }
    }
    (void)PlainNum(v);
    (void)PlainNumSingle(v);
    (void)RoundHalfEven(std::isfinite(v) ? v : 0);
    (void)CInt(v);
    (void)CLng(v);
    (void)IntFloor(v);
    (void)Fix(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = Bytes(data, size);
    // The text itself as a number, as a mask, and as a date.
    const double v = Val(input);
    CheckNumber(v);
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckNumber(raw);
    }
    const std::string mask(input.substr(0, 64));
    bool mask_has_letters = false;
    for (char c : mask) mask_has_letters = mask_has_letters || std::isalpha(static_cast<unsigned char>(c));
    for (double x : {v, 0.0, -1.5, 2.675, 1e20, -1e-7, 12345.678}) {
        const std::string formatted = Format(x, mask);
        FUZZ_RULE(mask_has_letters || !HasInfOrNaN(formatted));
    }
    (void)Trim(input);
    (void)UCase(input);
    (void)Mid(input, static_cast<long long>(size % 7), static_cast<long long>(size % 5) - 1);
    (void)InStr(input, "/", 1 + static_cast<long long>(size % 3));

    DateTime when;
    if (size >= 6) {
        when.year = 1900 + data[0] % 200;
        when.month = 1 + data[1] % 12;
        when.day = 1 + data[2] % 28;
        when.hour = data[3] % 24;
        when.minute = data[4] % 60;
        when.second = data[5] % 60;
    }
    (void)FormatDate(when, mask);

    // The date check: a typed date and the older dash-separated form.
    for (int start_mode : {0, -1}) {
        CountingPrompt prompt;
        int mode = start_mode;
        std::string date(input.substr(0, 40));
        int pass = 0;
        CheckTestDate(prompt, "", "", mode, date, kOpEquals, pass);
        if (mode != kDateInvalid) {
            FUZZ_RULE(prompt.Boxes() == 0);
            // The standard form is accepted again as it is.
            int again = 0;
            std::string standard = date;
            CheckTestDate(prompt, "", "", again, standard, kOpEquals, pass);
            FUZZ_RULE(again != kDateInvalid);
            FUZZ_RULE(standard == date);
        } else if (start_mode == 0) {
            FUZZ_RULE(prompt.Boxes() == 1);
        } else {
            FUZZ_RULE(prompt.Boxes() == 0);
        }
    }
    // The filter's comparison of two dates.
    {
        CountingPrompt prompt;
        int mode = 1;
        std::string date(input.substr(0, 20));
        int pass = -1;
        CheckTestDate(prompt, input.substr(size / 2, 20), "01/01/2000", mode, date, static_cast<int>(size % 5), pass);
        FUZZ_RULE(pass == 0 || pass == 1);
    }
    return 0;
}
