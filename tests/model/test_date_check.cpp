/*
 * Drives CheckTestDate through its modes: 0 for a typed date, -1 for a date stored with dashes, 1
 * for a filter comparison, and others that do nothing. mode, text and pass carry values in and
 * out, so a case presets them and checks what the call left behind; -99 in mode reports a date
 * that could not be used. ScriptedPrompt takes the place of the message box: a bad typed date must
 * raise the expected message, and a prompt without an expectation means that no box is due.
 */
#include "model/date_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// Expected when the text cannot be divided at two slashes, as with 07-04-2002, 7/402 or an empty
// text.
const std::string kGeneral = CR(
    "Enter test dates as the number of the month followed by a ' / ' (not backslash ' \\ '), then day followed by a "
    "' / ' and then last 2 digits of the year.  For example, July 4, 2002 would be:\n\n      07/04/02\n\nThis "
    "program is Y2K compliant and knows that 02 is a later year than 99.");
// Expected for a month or day out of range, and also for a one-digit or empty year, as in 7/4/2
// and 7/4/, although 7/4/ 2 with a blank is accepted.
const std::string kMonth =
    "Month numbers must be from 01 to 12.  Days must be from 01 to 31 (01-30 for months 04, 06, 09 and 11 or 01-29 "
    "for month 02).";
// The cases pin the edges: 100, 1970 and 2100 pass, while 101, 1969 and 2101 bring up this text.
const std::string kYear = "Years must be from 00 to 99 (or 1970 to 2100 if you entered 4 digits).";

// ---- mode 0: a typed date ----------------------------------------------------------------------

TEST(CheckTestDateTest, TypedValidDatesBecomeTheStandardForm) {
    struct Case {
        const char* typed;
        const char* standard;
    };
    const Case cases[] = {
        {"7/4/02", "07/04/02"},     {" 7/4/02", "07/04/02"},   {"7/4/02  ", "07/04/02"},
        {"7/4/2002", "07/04/2002"}, {"12/31/99", "12/31/99"},  {"2/29/03", "02/29/03"},
        {"4/30/02", "04/30/02"},    {"1/31/02", "01/31/02"},   {"7/4/100", "07/04/100"},
        {"7/4/50", "07/04/50"},     {"7/4/51", "07/04/51"},    {"7/4/1970", "07/04/1970"},
        {"7/4/2100", "07/04/2100"}, {"07/04/00", "07/04/00"},  {"7/4/ 2", "07/04/02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompt prompt;  // no box for a valid date
        int mode = 0;
        // The filter verdicts are 0 and 1, so a 5 that comes back shows that pass was not written.
        int pass = 5;
        std::string text = c.typed;
        CheckTestDate(prompt, "", "", mode, text, 0, pass);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(text, c.standard);
        EXPECT_EQ(pass, 5);  // the filter verdict is not this mode's business
    }
}

// A refused date opens one box with an OK button and sets mode to -99. The text stays for the user
// to correct, so a caller has to look at mode to learn of the failure.
TEST(CheckTestDateTest, TypedInvalidDatesAreExplained) {
    struct Case {
        const char* typed;
        const std::string* message;
    };
    const Case cases[] = {
        {"07-04-2002", &kGeneral}, {"7.4.02", &kGeneral},  {"", &kGeneral},      {"7/402", &kGeneral},
        {"13/1/02", &kMonth},      {"0/1/02", &kMonth},    {"2/30/02", &kMonth}, {"4/31/02", &kMonth},
        {"1/32/02", &kMonth},      {"1/0/02", &kMonth},    {"7/4/2", &kMonth},   {"7/4/", &kMonth},
        {"7/4/1969", &kYear},      {"7/4/101", &kYear},    {"7/4/2101", &kYear}, {"7/4/-5", &kYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompt prompt;
        prompt.ExpectMessage(*c.message, kAppTitle, Buttons::OK, Answer::OK);
        int mode = 0;
        int pass = 5;
        std::string text = c.typed;
        CheckTestDate(prompt, "", "", mode, text, 0, pass);
        EXPECT_EQ(mode, -99);
        EXPECT_EQ(text, c.typed);  // these have no blanks to trim
        EXPECT_EQ(pass, 5);
    }
}

// The outer blanks go even when the date is refused, so the text handed back can differ from what
// was typed.
TEST(CheckTestDateTest, InvalidTypedDateIsLeftTrimmed) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage(kGeneral, kAppTitle, Buttons::OK, Answer::OK);
    int mode = 0, pass = 0;
    std::string text = "  7.4.02 ";
    CheckTestDate(prompt, "", "", mode, text, 0, pass);
    EXPECT_EQ(mode, -99);
    EXPECT_EQ(text, "7.4.02");
}

// ---- mode -1: dates of older test files ----------------------------------------------------------

TEST(CheckTestDateTest, OldFileDatesAreConvertedQuietly) {
    struct Case {
        const char* stored;
        const char* result;
        int mode_after;
    };
    const Case cases[] = {
        {"07-04-2002", "07/04/2002", -1}, {"7-4-02", "07/04/02", -1}, {" 12-1-99 ", "12/01/99", -1},
        {"7/4/02", "7/4/02", -99},        {"13-1-02", "13-1-02", -99}, {"7-4-1950", "7-4-1950", -99},
        {"", "", -99},                    {" 2-30-02", "2-30-02", -99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedPrompt prompt;  // never a box in this mode
        int mode = -1, pass = 5;
        std::string text = c.stored;
        CheckTestDate(prompt, "", "", mode, text, 0, pass);
        EXPECT_EQ(mode, c.mode_after);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(pass, 5);
    }
}

// ---- mode 1: filter comparison ---------------------------------------------------------------------

struct FilterCase {
    const char* file_date;
    const char* first;
    const char* second;
    int op;
    int pass;
    int mode_after;
};

// Runs one comparison in mode 1. pass starts at 7 so that a missing verdict shows, and the file's
// text must come back as it was, not in the standard form.
void ExpectFilter(const FilterCase& c) {
    SCOPED_TRACE(std::string("file [") + c.file_date + "] op " + std::to_string(c.op) + " first [" + c.first +
                 "] second [" + c.second + "]");
    ScriptedPrompt prompt;  // never a box in this mode
    int mode = 1;
    int pass = 7;
    std::string text = c.file_date;
    CheckTestDate(prompt, c.first, c.second, mode, text, c.op, pass);
    EXPECT_EQ(pass, c.pass);
    EXPECT_EQ(mode, c.mode_after);
    EXPECT_EQ(text, c.file_date);
}

// An unknown relationship gives pass 0 but leaves mode at 1, because the dates themselves were
// readable.
TEST(CheckTestDateTest, FilterRelationships) {
    const FilterCase cases[] = {
        // Equals: two- and four-digit years of the same day are the same date.
        {"07/04/02", "7/4/2002", "", kOpEquals, 1, 1},
        {"07/04/02", "07/05/02", "", kOpEquals, 0, 1},
        // Does Not Equal
        {"07/04/02", "07/05/02", "", kOpNotEqual, 1, 1},
        {"07/04/02", "07/04/02", "", kOpNotEqual, 0, 1},
        // Is After: on or after the first date
        {"07/05/02", "07/04/02", "", kOpAfter, 1, 1},
        {"07/04/02", "07/04/02", "", kOpAfter, 1, 1},
        {"07/03/02", "07/04/02", "", kOpAfter, 0, 1},
        // Is Before: strictly before the first date
        {"07/03/02", "07/04/02", "", kOpBefore, 1, 1},
        {"07/04/02", "07/04/02", "", kOpBefore, 0, 1},
        {"07/05/02", "07/04/02", "", kOpBefore, 0, 1},
        // Is Between: both ends included, either order
        {"06/15/02", "12/31/02", "01/01/02", kOpBetween, 1, 1},
        {"12/31/02", "12/31/02", "01/01/02", kOpBetween, 1, 1},
        {"01/01/02", "12/31/02", "01/01/02", kOpBetween, 1, 1},
        {"06/15/02", "01/01/02", "12/31/02", kOpBetween, 1, 1},
        {"01/01/03", "12/31/02", "01/01/02", kOpBetween, 0, 1},
        {"12/31/01", "12/31/02", "01/01/02", kOpBetween, 0, 1},
        // Unknown relationship
        {"07/04/02", "07/04/02", "", 5, 0, 1},
        {"07/04/02", "07/04/02", "", -1, 0, 1},
    };
    for (const auto& c : cases) ExpectFilter(c);
}

// Two-digit years turn over between 50 and 51: 50 means 2050 and 51 means 1951, while 100 counts
// as 2000. The order must follow the resolved year, since as plain text 12/31/99 would sort after
// 01/01/00.
TEST(CheckTestDateTest, DateValuesKeepCalendarOrder) {
    // The pairs on either side of a month or year end check that a last day stays below the next
    // first day. As February has 29 days in each year, 02/29/02 needs a value of its own below
    // 03/01/02.
    const FilterCase cases[] = {
        {"12/31/99", "01/01/00", "", kOpBefore, 1, 1},  // 1999 before 2000
        {"12/31/01", "01/01/02", "", kOpBefore, 1, 1},
        {"01/31/02", "02/01/02", "", kOpBefore, 1, 1},  // month boundary
        {"02/29/02", "03/01/02", "", kOpBefore, 1, 1},
        {"07/04/51", "07/04/50", "", kOpBefore, 1, 1},  // 1951 before 2050
        {"07/04/100", "07/04/00", "", kOpEquals, 1, 1},
        {"07/04/1970", "07/04/70", "", kOpEquals, 1, 1},
        {"01/01/2100", "12/31/2050", "", kOpAfter, 1, 1},
    };
    for (const auto& c : cases) ExpectFilter(c);
}

// A needed date that cannot be read gives pass 0 even for Does Not Equal, so a file without a
// usable date is not let through as different.
TEST(CheckTestDateTest, UnreadableDatesFailQuietly) {
    const FilterCase cases[] = {
        {"", "07/04/02", "", kOpAfter, 0, -99},            // file without a date
        {"07/04/02", "", "", kOpNotEqual, 0, -99},         // criterion without a date
        {"07-04-02", "07/04/02", "", kOpEquals, 0, -99},   // the dash form is for old files only
        {"07/04/02", "13/04/02", "", kOpNotEqual, 0, -99},
        {"07/04/02", "01/01/02", "bad", kOpBetween, 0, -99},
        {"07/04/02", "01/01/02", "bad", kOpAfter, 1, 1},  // the second date only matters for Is Between
    };
    for (const auto& c : cases) ExpectFilter(c);
}

TEST(CheckTestDateTest, OtherModesChangeNothing) {
    // A failed call leaves -99 in mode, and with that value the next call does nothing, not even
    // trim the text. A caller that reuses the variable must set the mode again first.
    for (int start_mode : {2, -2, -99}) {
        ScriptedPrompt prompt;
        int mode = start_mode, pass = 7;
        std::string text = " 7/4/02";
        CheckTestDate(prompt, "7/4/02", "", mode, text, kOpEquals, pass);
        EXPECT_EQ(mode, start_mode);
        EXPECT_EQ(pass, 7);
        EXPECT_EQ(text, " 7/4/02");
    }
}

}  // namespace
}  // namespace corvanta
