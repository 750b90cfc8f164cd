/*
 * Reads numbers out of text and writes numbers and dates back as text, with rounding and substring
 * helpers beside them. The writers Str, StrSingle and Format take their digits from ToDecimal,
 * which hands back a digit string and an exponent; what remains is placing the point, zeros,
 * commas and sign. Rounding therefore happens on decimal digits, not on the binary value. Nothing
 * is remembered between calls and the statics are constant tables, so the functions can be called
 * in any order.
 */
#include "model/text_conv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace corvanta {

namespace {

// A carriage return is not in this set, so in Val it ends a number like any other foreign
// character.
bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits of |value| rounded to `significant` digits: the digit string (no trailing zeros
// removed) and the decimal exponent of its first digit. Locale independent.
struct Decimal {
    std::string digits;  // e.g. "123000000000000"
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

// Prints the magnitude in scientific form and takes that text apart: 0.045 at 3 digits prints as
// 4.50e-02 and gives digits 450, exponent -2. The sign is lost here, so callers add it from the
// value. The value must be finite, because "inf" or "nan" has no exponent to parse; the callers
// filter both first.
Decimal ToDecimal(double value, int significant) {
    Decimal d;
    std::array<char, 64> buf{};
    // Rounding can carry into a new leading digit, and the printed exponent already includes that:
    // 9.9996 at 4 digits prints as 1.000e+01.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                             std::chars_format::scientific, significant - 1);
    std::string s(buf.data(), res.ptr);
    const auto epos = s.find('e');
    std::string mant = s.substr(0, epos);
    d.exponent = std::stoi(s.substr(epos + 1));
    for (char c : mant)
        if (IsDigit(c)) d.digits.push_back(c);
    return d;
}

// Shared writer of Str and StrSingle.
std::string SignBlank(double value, int significant, int max_fixed_exponent) {
    // Also catches negative zero, which would otherwise reach the digit code.
    if (value == 0) return " 0";
    Decimal d = ToDecimal(value, significant);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string body;
    const int e = d.exponent;
    // Fixed form starts at .0001 (exponent -4); anything smaller goes to exponent form, as 1E-05
    // does. At the top, the callers pass one less than their digit count, so a fixed whole part
    // never needs more digits than are significant.
    if (e >= -4 && e <= max_fixed_exponent) {
        if (e < 0) {
            // For 0.045 the digits are 45 and e is -2, so one zero goes in: .045.
            body = "." + std::string(static_cast<size_t>(-e - 1), '0') + d.digits;
        } else {
            std::string digits = d.digits;
            // Stripping trailing zeros also took those of the whole part, so they are put back:
            // 1200 arrives as 12 with e = 3 and is padded to four digits. The padding also keeps
            // the substr calls below within the string.
            if (static_cast<int>(digits.size()) < e + 1) digits.append(static_cast<size_t>(e + 1) - digits.size(), '0');
            body = digits.substr(0, static_cast<size_t>(e + 1));
            std::string rest = digits.substr(static_cast<size_t>(e + 1));
            if (!rest.empty()) body += "." + rest;
        }
    } else {
        body = d.digits.substr(0, 1);
        if (d.digits.size() > 1) body += "." + d.digits.substr(1);
        body += e < 0 ? "E-" : "E+";
        std::string exp_text = std::to_string(std::abs(e));
        // The exponent has at least two digits, so 5 becomes 05 while 308 stays as it is.
        if (exp_text.size() < 2) exp_text = "0" + exp_text;
        body += exp_text;
    }
    return (value < 0 ? "-" : " ") + body;
}

// Adds one to a digit string, returning true when it grew by a digit (999 -> 1000).
bool IncrementDigits(std::string& digits) {
    // The test runs before the decrement, so the unsigned index reaches 0 without wrapping round.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            // A digit below 9 absorbs the carry, so the digits to its left stay as they are.
            ++digits[i];
            return false;
        }
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

// Copies the accepted leading characters into a clean string and parses only that, so trailing
// text is ignored: "12 ft" gives 12. Since blanks go first, "1 234" gives 1234.
double Val(std::string_view text) {
    // Keep the characters that count, dropping blanks wherever they stand.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsSkippedBlank(c)) s.push_back(c);

    size_t i = 0;
    // This branch always returns. A sign in front of the "&" keeps the text out of it, and the
    // decimal path then finds no digit and gives 0.
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        int base = 0;
        size_t start = 0;
        if (kind == 'H') {
            base = 16;
            start = 2;
        } else if (kind == 'O') {
            base = 8;
            start = 2;
        } else if (s[1] >= '0' && s[1] <= '7') {
            // Without a letter the digits are octal: "&17" gives 15.
            base = 8;
            start = 1;
        }
        if (base == 0) return 0;
        unsigned long long v = 0;
        size_t n = 0;
        for (size_t k = start; k < s.size(); ++k) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0 || digit >= base) break;
            // Sixteen hexadecimal digits fill 64 bits exactly, so later digits are counted but not
            // added; this keeps v from overflowing.
            if (n < 16) v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            ++n;
        }
        // Up to 16 bits reads as an Integer, up to 32 as a Long: the high bit is the sign.
        if (v <= 0xFFFF && (base == 16 ? n <= 4 : n <= 6)) {
            // &HFFFF is 65535 - 65536 = -1, and &H7FFF stays 32767.
            if (v > 0x7FFF) return static_cast<double>(static_cast<long long>(v) - 0x10000);
            return static_cast<double>(v);
        }
        // The digit count matters as well as the value: &H0FFFF has five digits, so it skips the
        // 16-bit case and stays 65535. &HFFFFFFFF becomes -1.
        if (v <= 0xFFFFFFFFULL) {
            if (v > 0x7FFFFFFFULL) return static_cast<double>(static_cast<long long>(v) - 0x100000000LL);
            return static_cast<double>(v);
        }
        return static_cast<double>(v);
    }

    std::string number;
    // A plus sign is dropped because from_chars does not accept one in front of a number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number.push_back('-');
        ++i;
    }
    bool any_digit = false;
    bool seen_point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            number.push_back(c);
            any_digit = true;
        } else if (c == '.' && !seen_point) {
            number.push_back('.');
            seen_point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is not a number, and this return also keeps such text away from
    // from_chars.
    if (!any_digit) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t k = i + 1;
        // D is rewritten as e, the only exponent letter from_chars knows.
        std::string exp_part = "e";
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
            exp_part.push_back(s[k]);
            ++k;
        }
        bool exp_digit = false;
        while (k < s.size() && IsDigit(s[k])) {
            exp_part.push_back(s[k]);
            exp_digit = true;
            ++k;
        }
        // Without a digit the exponent is left out, so "5 east" still reads as 5.
        if (exp_digit) number += exp_part;
    }
    double result = 0;
    const char* first = number.data();
    if (*first == '-') ++first;
    auto res = std::from_chars(first, number.data() + number.size(), result);
    // On a range error from_chars leaves result untouched, so a value must be set here. The
    // exponent's sign tells the ends apart: 1e999 is too large, 1e-999 too small.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large: infinity keeps the sign; too small: zero.
        const bool large = number.find('e') != std::string::npos && number.find("e-") == std::string::npos;
        result = large ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc()) {
        return 0;
    }
    return number[0] == '-' ? -result : result;
}

// No file or screen ever shows "Inf" or "NaN": they read back as 0 or as nothing. A value beyond
// the range is written as the largest value of the range, a value that is not a number as 0.
std::string Str(double value) {
    // NaN has to be caught first: it compares false with everything, so the range test below would
    // let it through.
    if (std::isnan(value)) return " 0";
    // The largest value whose 15-digit form still reads back as a finite number.
    constexpr double kLargest = 1.79769313486231e308;
    // Infinity is caught here too. The largest double itself rounds up at 15 digits to
    // 1.79769313486232E+308, which is out of range when read back, hence the slightly lower limit.
    if (std::fabs(value) > kLargest) value = std::copysign(kLargest, value);
    return SignBlank(value, 15, 14);
}

std::string StrSingle(double value) {
    if (std::isnan(value)) return " 0";
    constexpr double kMaxSingle = std::numeric_limits<float>::max();
    // The clamp comes before the cast because converting a double outside the float range is
    // undefined.
    if (std::fabs(value) > kMaxSingle) value = std::copysign(kMaxSingle, value);
    const float f = static_cast<float>(value);
    // Seven digits hide the noise of widening: 0.1 as a float widens to about 0.10000000149 and is
    // still written as .1.
    return SignBlank(static_cast<double>(f), 7, 6);
}

std::string PlainNum(double value) {
    std::string s = Str(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

std::string PlainNumSingle(double value) {
    std::string s = StrSingle(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

// Zero counts as not negative: 0 gives " 0 " and -5 gives "-5 ".
std::string PrintInt(long long value) {
    std::string s = std::to_string(value);
    if (value >= 0) s.insert(s.begin(), ' ');
    return s + " ";
}

// Splits the mask, rounds the digit string to the mask's decimals, then joins prefix, sign, whole
// part, point, decimals and suffix. For example, 1234.5 under "#,##0.00" gives 1,234.50.
std::string Format(double value, std::string_view mask) {
    if (mask.empty()) return PlainNum(value);
    // Only a real mask gives empty text here; with an empty mask, PlainNum has already turned
    // these values into a number.
    if (std::isnan(value) || std::isinf(value)) return "";

    // Split the mask into literal prefix, digit pattern and literal suffix.
    auto is_placeholder = [](char c) { return c == '#' || c == '0' || c == '.' || c == ','; };
    size_t first = 0;
    while (first < mask.size() && !is_placeholder(mask[first])) ++first;
    size_t last = mask.size();
    while (last > first && !is_placeholder(mask[last - 1])) --last;
    const std::string_view prefix = mask.substr(0, first);
    const std::string_view pattern = mask.substr(first, last - first);
    const std::string_view suffix = mask.substr(last);

    const size_t point = pattern.find('.');
    const std::string_view int_mask = point == std::string_view::npos ? pattern : pattern.substr(0, point);
    const std::string_view frac_mask =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    // Matches frac_digits index for index, so the trimming near the end can stop at a required
    // place: under "0.0#", 2.5 stays 2.5 and 2 becomes 2.0.
    std::string frac_places;  // '#' or '0' per decimal place
    for (char c : frac_mask)
        if (c == '#' || c == '0') frac_places.push_back(c);
    const int decimals = static_cast<int>(frac_places.size());
    // The zeros set the least number of whole digits; "#" adds none.
    const int int_zeros = static_cast<int>(std::count(int_mask.begin(), int_mask.end(), '0'));
    const bool grouping = int_mask.find(',') != std::string_view::npos;

    // Fixed-point digits of |value| rounded half away from zero at `decimals` places, starting
    // from the 15-digit decimal form so that 2.675 rounds as written.
    std::string int_digits = "0";
    std::string frac_digits(static_cast<size_t>(decimals), '0');
    if (value != 0) {
        Decimal d = ToDecimal(value, 15);
        // All digits at or above the 10^-decimals place.
        const int keep = d.exponent + 1 + decimals;
        // For 2.675 at two decimals, keep is 0 + 1 + 2 = 3: the digits 267 are kept, the next
        // digit 5 rounds them to 268, and the split below gives 2 and 68.
        std::string kept;
        if (keep > 0) {
            if (keep >= static_cast<int>(d.digits.size())) {
                kept = d.digits + std::string(static_cast<size_t>(keep) - d.digits.size(), '0');
            } else {
                kept = d.digits.substr(0, static_cast<size_t>(keep));
                // Growth by a digit can be ignored because the split counts from the right: 9.99
                // at one decimal keeps 99, becomes 100 and splits into 10 and 0.
                if (d.digits[static_cast<size_t>(keep)] >= '5') IncrementDigits(kept);
            }
        } else if (keep == 0) {
            // The first digit sits just below the last place kept, so it alone decides: 0.5 with
            // no decimals gives 1, 0.4 gives 0.
            kept = d.digits[0] >= '5' ? "1" : "0";
        } else {
            kept = "0";
        }
        // Split the kept digits (an integer count of 10^-decimals units).
        if (static_cast<int>(kept.size()) <= decimals)
            kept = std::string(static_cast<size_t>(decimals) - kept.size() + 1, '0') + kept;
        // The padding above leaves at least one digit before the decimals: 1 at two decimals has
        // become 001, which splits into 0 and 01.
        int_digits = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
        frac_digits = kept.substr(kept.size() - static_cast<size_t>(decimals));
        const size_t nz = int_digits.find_first_not_of('0');
        int_digits = nz == std::string::npos ? "0" : int_digits.substr(nz);
    }
    // Tested after rounding, so that -0.001 under "0.00" comes out as 0.00 without a minus sign.
    const bool is_zero = int_digits == "0" && frac_digits.find_first_not_of('0') == std::string::npos;

    // A zero whole part starts out empty and only "0" places bring it back: 0.45 is .45 under
    // "#.00" and 0.45 under "0.00".
    std::string int_text = int_digits == "0" ? std::string() : int_digits;
    if (static_cast<int>(int_text.size()) < int_zeros)
        int_text.insert(0, static_cast<size_t>(int_zeros) - int_text.size(), '0');
    // Grouping follows the zero padding, so padded zeros are grouped too: 5 under "0,000" gives
    // 0,005.
    if (grouping && int_text.size() > 3) {
        std::string grouped;
        const size_t n = int_text.size();
        for (size_t k = 0; k < n; ++k) {
            grouped.push_back(int_text[k]);
            const size_t left = n - k - 1;
            if (left > 0 && left % 3 == 0) grouped.push_back(',');
        }
        int_text = grouped;
    }

    // Optional decimal places drop their trailing zeros.
    size_t frac_len = frac_digits.size();
    while (frac_len > 0 && frac_places[frac_len - 1] == '#' && frac_digits[frac_len - 1] == '0') --frac_len;

    std::string out(prefix);
    // The sign stands after the literal prefix: -5 under "$0" gives $-5.
    if (value < 0 && !is_zero) out.push_back('-');
    out += int_text;
    if (point != std::string_view::npos) {
        out.push_back('.');
        out += frac_digits.substr(0, frac_len);
    }
    out += suffix;
    return out;
}

long long RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // The limits lie just inside the 64-bit range (about 9.22e18), because casting a double beyond
    // it is undefined. Infinities end here as well.
    if (value >= 9.2e18) return LLONG_MAX;
    if (value <= -9.2e18) return LLONG_MIN;
    const double floor_v = std::floor(value);
    // Measured from the floor, the difference is never negative, so one rule serves both signs:
    // -2.5 has floor -3 and difference 0.5, and the odd -3 moves up to -2.
    const double diff = value - floor_v;
    long long result = static_cast<long long>(floor_v);
    if (diff > 0.5) {
        ++result;
    } else if (diff == 0.5) {
        // The remainder of a negative odd number is -1, so the test is against 0 and not for 1.
        if (result % 2 != 0) ++result;
    }
    return result;
}

// Values out of range stick at the limit instead of wrapping: 40000 gives 32767. NaN gives 0.
int CInt(double value) {
    const long long v = RoundHalfEven(value);
    return static_cast<int>(std::clamp<long long>(v, -32768, 32767));
}

long long CLng(double value) {
    const long long v = RoundHalfEven(value);
    return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

// The two differ only below zero: for -2.5 IntFloor gives -3 and Fix gives -2.
double IntFloor(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

std::string Trim(std::string_view text) { return RTrim(LTrim(text)); }

// Only spaces are cut; tabs and line feeds, which Val skips, stay in place.
std::string LTrim(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string RTrim(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string UCase(std::string_view text) {
    std::string s(text);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string LCase(std::string_view text) {
    std::string s(text);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Left(std::string_view text, long long count) {
    if (count <= 0) return {};
    // The minimum is taken as long long before the cast, so a huge count cannot be cut short by a
    // narrower size_t.
    return std::string(text.substr(0, static_cast<size_t>(std::min<long long>(count, static_cast<long long>(text.size())))));
}

std::string Right(std::string_view text, long long count) {
    if (count <= 0) return {};
    const size_t n = static_cast<size_t>(std::min<long long>(count, static_cast<long long>(text.size())));
    return std::string(text.substr(text.size() - n));
}

std::string Mid(std::string_view text, long long start, long long count) {
    // Moving the start up to 1 does not shorten the count: start -1 with count 2 still gives the
    // first two characters.
    if (start < 1) start = 1;
    if (start > static_cast<long long>(text.size())) return {};
    const size_t pos = static_cast<size_t>(start - 1);
    if (count < 0) return std::string(text.substr(pos));
    return std::string(text.substr(pos, static_cast<size_t>(count)));
}

long long InStr(std::string_view text, std::string_view find, long long start) {
    if (start < 1) start = 1;
    // The start may be one past the end; there only an empty search text matches, and it returns
    // the start itself.
    if (start > static_cast<long long>(text.size()) + 1) return 0;
    if (find.empty()) return start;
    const size_t pos = text.find(find, static_cast<size_t>(start - 1));
    return pos == std::string_view::npos ? 0 : static_cast<long long>(pos) + 1;
}

bool Contains(std::string_view text, std::string_view find) { return text.find(find) != std::string_view::npos; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool operator==(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

int Weekday(const DateTime& when) {
    // Sakamoto's method: 0 = Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = when.year;
    const int m = std::clamp(when.month, 1, 12);
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    if (m < 3) y -= 1;
    // For 1 January 2000, y is 1999: 1999 + 499 - 19 + 4 + 0 + 1 = 2484, remainder 6, returned as
    // 7, Saturday.
    const int w = (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + when.day) % 7;
    return (w + 7) % 7 + 1;
}

double SecondsOfDay(const DateTime& when) { return when.hour * 3600.0 + when.minute * 60.0 + when.second; }

// Walks the mask in runs of one repeated letter, ignoring case; the letter picks the field and the
// run length its form.
std::string FormatDate(const DateTime& when, std::string_view mask) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    static const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

    auto two = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    // Settled before the scan because the hour usually stands ahead of the marker that makes it a
    // 12-hour one.
    const bool twelve_hour = InStr(LCase(mask), "am/pm") > 0 || InStr(LCase(mask), "a/p") > 0;

    std::string out;
    // Literals and am/pm markers leave this flag alone, so in "h:mm" it survives the colon; the
    // other date and time tokens clear it.
    bool last_was_hour = false;
    size_t i = 0;
    while (i < mask.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
        size_t run = 1;
        while (i + run < mask.size() &&
               std::tolower(static_cast<unsigned char>(mask[i + run])) == static_cast<unsigned char>(c))
            ++run;
        // The markers are taken before the switch because they are several different letters, not
        // a run. The case of the first letter sets the case of the output.
        if (c == 'a' && LCase(mask.substr(i, 5)) == "am/pm") {
            const bool pm = when.hour >= 12;
            const bool upper = mask[i] == 'A';
            out += upper ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
            i += 5;
            continue;
        }
        if (c == 'a' && LCase(mask.substr(i, 3)) == "a/p") {
            const bool pm = when.hour >= 12;
            const bool upper = mask[i] == 'A';
            out += upper ? (pm ? "P" : "A") : (pm ? "p" : "a");
            i += 3;
            continue;
        }
        // Is a following "n"/"s" token near (so "mm" before ":ss" is minutes)?
        auto seconds_follow = [&]() {
            // Steps over punctuation to the next letter, and only an "s" there counts. This makes
            // "mm:ss" minutes without any hour token.
            size_t k = i + run;
            while (k < mask.size() && !std::isalpha(static_cast<unsigned char>(mask[k]))) ++k;
            return k < mask.size() && std::tolower(static_cast<unsigned char>(mask[k])) == 's';
        };
        switch (c) {
        case 'd':
            if (run == 1) out += std::to_string(when.day);
            else if (run == 2) out += two(when.day);
            else if (run == 3) out += std::string(kDays[Weekday(when) - 1]).substr(0, 3);
            else out += kDays[Weekday(when) - 1];
            last_was_hour = false;
            break;
        case 'm':
            // Three or more letters always mean the month name, even straight after an hour.
            if (run <= 2 && (last_was_hour || seconds_follow())) {
                out += run == 1 ? std::to_string(when.minute) : two(when.minute);
            } else if (run == 1) {
                out += std::to_string(when.month);
            } else if (run == 2) {
                out += two(when.month);
            } else {
                const std::string name = kMonths[std::clamp(when.month, 1, 12) - 1];
                out += run == 3 ? name.substr(0, 3) : name;
            }
            last_was_hour = false;
            break;
        case 'y':
            // The double remainder keeps the two digits from being negative for a negative year.
            if (run >= 3) out += std::to_string(when.year);
            else out += two(((when.year % 100) + 100) % 100);
            last_was_hour = false;
            break;
        case 'h': {
            int h = when.hour;
            if (twelve_hour) {
                // Hours 0 and 12 both leave 0 and are shown as 12; 13 becomes 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += run == 1 ? std::to_string(h) : two(h);
            last_was_hour = true;
            break;
        }
        case 'n':
            out += run == 1 ? std::to_string(when.minute) : two(when.minute);
            last_was_hour = false;
            break;
        case 's':
            out += run == 1 ? std::to_string(when.second) : two(when.second);
            last_was_hour = false;
            break;
        default:
            // Copied from the mask itself, not from the lowered c, so literal letters keep their
            // case.
            out.append(mask.substr(i, run));
            break;
        }
        i += run;
    }
    return out;
}

}  // namespace corvanta
