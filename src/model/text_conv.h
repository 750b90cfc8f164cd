// Number and text conventions shared by every part of the program.
//
// Test values are held as text. These helpers read a number from the start of a text (Val),
// write numbers in the plain sign-blank form (Str), through digit masks (Format), round to whole
// numbers, and format dates and times. The decimal point is always "." whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

// The number a text begins with. Blanks, tabs and line feeds are skipped wherever they stand;
// a sign, digits, one decimal point and an exponent (E or D) are taken; "&H" and "&O" introduce
// hexadecimal and octal numbers. 0 when the text does not begin with a number.
double Val(std::string_view text);

// Sign-blank form of a double: up to 15 significant digits, no zero before the point of a value
// below 1, a leading blank for a value that is not negative, exponent form for very large or very
// small values (" .45", " 3", "-3.25", " 1E+16"). Never "Inf" or "NaN": a value beyond the largest
// one that reads back (1.79769313486231E+308) gives that value with its sign, a NaN " 0".
std::string Str(double value);

// The same for a single-precision value: up to 7 significant digits; a value beyond the single
// range gives the largest single of its sign (" 3.402823E+38"), a NaN " 0".
std::string StrSingle(double value);

// Str without its leading blank: the general number form of entries and normalised fields.
std::string PlainNum(double value);
std::string PlainNumSingle(double value);

// The print form of an integer written by the line writer: sign or blank, digits, one blank.
std::string PrintInt(long long value);

// Number through a digit mask: "#" an optional digit, "0" a required digit, "." the decimal point
// (written even when no digit follows), "," groups thousands, other characters literal. The value
// is rounded half away from zero to the mask's decimals.
std::string Format(double value, std::string_view mask);

// Whole-number conversions.
long long RoundHalfEven(double value);  // nearest whole number, a half to the even neighbour
int CInt(double value);                 // 16-bit: RoundHalfEven, clamped to -32768..32767
long long CLng(double value);           // 32-bit: RoundHalfEven, clamped
double IntFloor(double value);          // largest whole number not above value
double Fix(double value);               // whole part, towards zero

// Text helpers with the program's meaning of "blank" (the space character).
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
// Left/Mid/Right with 1-based positions and lengths clamped to the text.
std::string Left(std::string_view text, long long count);
std::string Right(std::string_view text, long long count);
std::string Mid(std::string_view text, long long start, long long count = -1);
// 1-based position of find in text from start, 0 when absent.
long long InStr(std::string_view text, std::string_view find, long long start = 1);
bool Contains(std::string_view text, std::string_view find);
// Case-insensitive equality of ASCII texts.
bool EqualsNoCase(std::string_view a, std::string_view b);

// A calendar date and time of day.
struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool operator==(const DateTime& a, const DateTime& b);

// Date and time masks: d dd m mm yy yyyy h hh n nn s ss am/pm AM/PM ddd dddd mmm mmmm.
// "m"/"mm" right after an hour token means minutes. Other characters are literal.
// For example "mm/dd/yyyy", "h:mm am/pm", "m/d/yy h:mm am/pm".
std::string FormatDate(const DateTime& when, std::string_view mask);

// Day of the week, 1 = Sunday .. 7 = Saturday.
int Weekday(const DateTime& when);

// Seconds since midnight.
double SecondsOfDay(const DateTime& when);

}  // namespace corvanta
