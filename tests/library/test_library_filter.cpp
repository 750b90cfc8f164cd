// The library filter's verdict: each kind of criterion, and how up to three criteria combine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "library/library_filter.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

constexpr int kHeadValveDia = 1;  // head spec 1, a plain number

class LibraryFilter : public ::testing::Test {
protected:
    void SetUp() override { InitSpecMenuTables(preview); }

    std::string& Field(int section, int n) { return preview.PreviewSpecs[preview.SectionStart[section] + n]; }

    // Criterion k as a number criterion on head spec 1 (or another spec).
    void Number(int k, int op, double a, double b = 0, int section = kSecHead, int index = kHeadValveDia) {
        crit.FilterType[k] = kFilterNumber;
        crit.FilterSection[k] = section;
        crit.FilterIndex[k] = index;
        crit.FilterOp[k] = op;
        crit.FilterValue1[k] = a;
        crit.FilterValue2[k] = b;
    }
    void Text(int k, int op, const std::string& text, int section, int index = 0) {
        crit.FilterType[k] = kFilterText;
        crit.FilterSection[k] = section;
        crit.FilterIndex[k] = index;
        crit.FilterOp[k] = op;
        crit.FilterText[k] = text;
    }
    void Date(int k, int op, const std::string& text) {
        crit.FilterType[k] = kFilterNumber;
        crit.FilterSection[k] = kFilterTestDate;
        crit.FilterOp[k] = op;
        crit.FilterText[k] = text;
    }
    int Pass() { return FilePassesFilter(crit, preview, comments, hist_pres, prompt); }

    TestTables preview;
    FilterCrit crit;
    std::array<std::string, 3> comments;
    int hist_pres = 28;
    ScriptedPrompt prompt;
};

// ---------------------------------------------------------------- combining criteria

// Three criteria on three specs that pass or fail by the value each file holds: criterion k passes
// when head spec k + 1 holds 1.
struct Combination {
    int join0, join1;
    const char* by_r;  // verdict for r0 r1 r2 = 000, 001, 010, ..., 111
};

TEST_F(LibraryFilter, ThreeCriteriaCombineByTheirJoins) {
    const Combination table[] = {
        {0, 0, "00000001"},  // And, And: all three
        {1, 1, "01111111"},  // Or, Or: any one
        {1, 0, "00110111"},  // second by Or, third by And: r1 Or (r0 And r2)
        {0, 1, "01010111"},  // second by And, third by Or: r2 Or (r0 And r1)
    };
    for (const Combination& c : table) {
        for (int bits = 0; bits < 8; ++bits) {
            crit = FilterCrit{};
            crit.FilterUsed = {1, 1};
            crit.FilterJoin = {c.join0, c.join1};
            for (int k = 0; k < 3; ++k) {
                Number(k, 0, 1, 0, kSecHead, 1 + k);
                Field(kSecHead, 1 + k) = ((bits >> (2 - k)) & 1) ? "1" : "0";
            }
            EXPECT_EQ(Pass(), c.by_r[bits] - '0') << "joins " << c.join0 << c.join1 << " r=" << bits;
        }
    }
}

TEST_F(LibraryFilter, OneAndTwoCriteria) {
    struct Case {
        int used0, used1, join0;
        int r0, r1, r2;
        int expected;
    } table[] = {
        {0, 0, 0, 1, 0, 0, 1},  // one criterion: its own result
        {0, 0, 0, 0, 1, 1, 0},
        {0, 1, 0, 0, 1, 1, 0},  // the third counts only when the second is in use
        {1, 0, 0, 1, 1, 0, 1},  // two by And
        {1, 0, 0, 1, 0, 1, 0},
        {1, 0, 1, 0, 1, 0, 1},  // two by Or
        {1, 0, 1, 0, 0, 1, 0},  // ... the unused third does not count
        {1, 0, 7, 1, 0, 0, 1},  // any join but And is Or with two criteria
    };
    for (const Case& c : table) {
        crit = FilterCrit{};
        crit.FilterUsed = {c.used0, c.used1};
        crit.FilterJoin = {c.join0, 0};
        const int r[] = {c.r0, c.r1, c.r2};
        for (int k = 0; k < 3; ++k) {
            Number(k, 0, 1, 0, kSecHead, 1 + k);
            Field(kSecHead, 1 + k) = r[k] ? "1" : "0";
        }
        EXPECT_EQ(Pass(), c.expected) << c.used0 << c.used1 << " join " << c.join0 << " r " << c.r0 << c.r1 << c.r2;
    }
}

TEST_F(LibraryFilter, AJoinThatIsNeitherAndNorOrIsReportedAndFails) {
    crit.FilterUsed = {1, 1};
    crit.FilterJoin = {2, 0};
    for (int k = 0; k < 3; ++k) Number(k, 0, 0, 0, kSecHead, 1 + k);  // all three pass
    prompt.ExpectMessage("Should not happen filtering files.", "", Buttons::OK, Answer::OK);
    EXPECT_EQ(Pass(), 0);
    EXPECT_TRUE(prompt.AllShown());
}

// ---------------------------------------------------------------- numbers

TEST_F(LibraryFilter, NumberRelationships) {
    struct Case {
        int op;
        double a, b;
        const char* value;
        int expected;
    } table[] = {
        {0, 2.02, 0, "2.020", 1}, {0, 2.02, 0, "2.05", 0},
        {1, 2.02, 0, "2.05", 1},  {1, 2.02, 0, "2.02", 0},
        {2, 2.02, 0, "2.02", 1},  {2, 2.02, 0, "2.1", 1},  {2, 2.02, 0, "1.94", 0},
        // "Is Less Than" selects what "Is Greater Than" leaves out.
        {3, 2.02, 0, "1.94", 1},  {3, 2.02, 0, "2.02", 0}, {3, 2.02, 0, "2.1", 0},
        // "Is Between" with the bounds in either order, both included.
        {4, 500, 300, "300", 1},  {4, 500, 300, "400", 1}, {4, 500, 300, "500", 1},
        {4, 500, 300, "299.9", 0}, {4, 300, 500, "500.1", 0}, {4, 300, 500, "400", 1},
        {5, 2.02, 0, "2.02", 0},  // no such relationship
        {0, 0, 0, "", 1},          // an empty field reads as 0
        {0, 0, 0, "abc", 1},
    };
    for (const auto& c : table) {
        Number(0, c.op, c.a, c.b);
        Field(kSecHead, kHeadValveDia) = c.value;
        EXPECT_EQ(Pass(), c.expected) << "op " << c.op << " " << c.a << "/" << c.b << " value [" << c.value << "]";
    }
}

TEST_F(LibraryFilter, HeadNumbersCompareByTheirTrailingDigits) {
    struct Case {
        const char* head_number;
        int op;
        double a;
        int expected;
    } table[] = {
        {"EX-00023", 0, 23, 1},
        {"  EX-00023  ", 0, 23, 1},  // surrounding blanks do not hide the digits
        {"V8-0042", 2, 40, 1},
        {"12A", 0, 12, 0},           // no digits at the end: compares as 0
        {"12A", 0, 0, 1},
        {"", 0, 0, 0},               // an empty head number never passes
        {"", 1, 5, 0},
        {"   ", 3, 10, 0},
    };
    for (const auto& c : table) {
        Number(0, c.op, c.a, 0, kSecHead, 24);
        Field(kSecHead, 24) = c.head_number;
        EXPECT_EQ(Pass(), c.expected) << "[" << c.head_number << "] op " << c.op << " " << c.a;
    }
}

TEST_F(LibraryFilter, PeakFlowsAreRescaledToTheHistoryPressure) {
    hist_pres = 10;  // 200 at 28 is about 119.5 at 10
    for (int spec : {35, 37}) {
        Field(kSecEngine, spec) = "200";
        Number(0, 4, 119.4, 119.6, kSecEngine, spec);
        EXPECT_EQ(Pass(), 1) << spec;
        Number(0, 2, 120, 0, kSecEngine, spec);
        EXPECT_EQ(Pass(), 0) << spec;
    }
    // Other engine specs are compared as stored.
    Field(kSecEngine, 36) = "200";
    Number(0, 0, 200, 0, kSecEngine, 36);
    EXPECT_EQ(Pass(), 1);
}

// ---------------------------------------------------------------- texts and list choices

TEST_F(LibraryFilter, TextRelationships) {
    struct Case {
        int op;
        const char* want;
        const char* field;
        int expected;
    } table[] = {
        {0, "smith", "  Smith, J Racing ", 1},
        {0, "SMITH, J", "Smith, J Racing", 1},
        {0, "smith,j", "Smith, J Racing", 0},  // blanks inside the entered text count
        {0, "Racing", "Smith, J Racing", 0},
        {0, "Smith, J Racing and more", "Smith, J Racing", 0},
        {0, "", "anything", 1},                 // an empty text passes every file
        {0, "", "", 1},
        {1, "j rac", "Smith, J Racing", 1},
        {1, "", "", 1},
        {1, "jones", "Smith, J Racing", 0},
        {2, "", "   ", 1},
        {2, "", "x", 0},
        {3, "", "x", 1},
        {3, "", "  ", 0},
    };
    for (const auto& c : table) {
        Text(0, c.op, c.want, kSecHead, 25);
        Field(kSecHead, 25) = c.field;
        EXPECT_EQ(Pass(), c.expected) << "op " << c.op << " [" << c.want << "] in [" << c.field << "]";
    }
}

TEST_F(LibraryFilter, CommentCriteriaReadTheFilesCommentsNotItsSpecs) {
    comments = {"Ported by J. Smith\r\nstage 2\r\n", "Casting 3917291\r\n", "engine"};
    Text(0, 1, "STAGE 2", kFilterTestComments);
    EXPECT_EQ(Pass(), 1);
    Text(0, 1, "3917291", kFilterTestComments);
    EXPECT_EQ(Pass(), 0);
    Text(0, 1, "3917291", kFilterHeadComments);
    EXPECT_EQ(Pass(), 1);
    Text(0, 0, "casting", kFilterHeadComments);
    EXPECT_EQ(Pass(), 1);
    comments[1].clear();
    Text(0, 2, "", kFilterHeadComments);
    EXPECT_EQ(Pass(), 1);
}

TEST_F(LibraryFilter, ListChoicesMatchOrDoNotMatch) {
    struct Case {
        int op;
        double picked;
        const char* field;
        int expected;
    } table[] = {
        {0, 2, " 2", 1}, {0, 2, "1", 0}, {1, 2, "1", 1}, {1, 2, "2", 0},
        {0, -1, "-1", 1},  // a blank choice
        {1, 0, "", 0},     // an empty spec reads as the first entry
        {3, 2, "2", 0},    // any other relationship is "Does Not Match"
    };
    for (const auto& c : table) {
        crit.FilterType[0] = kFilterListChoice;
        crit.FilterSection[0] = kSecHead;
        crit.FilterIndex[0] = 0;
        crit.FilterOp[0] = c.op;
        crit.FilterValue1[0] = c.picked;
        Field(kSecHead, 0) = c.field;
        EXPECT_EQ(Pass(), c.expected) << "op " << c.op << " " << c.picked << " [" << c.field << "]";
    }
}

// ---------------------------------------------------------------- test dates

TEST_F(LibraryFilter, DateRelationships) {
    struct Case {
        int op;
        const char* text;
        const char* file_date;
        int expected;
    } table[] = {
        {0, "03/14/2024", "3/14/24", 1},
        {1, "03/14/2024", "03/14/2024", 0},
        {2, "03/14/2024", "03/14/2024", 1},  // on or after
        {2, "03/14/2024", "03/13/2024", 0},
        {3, "03/14/2024", "03/13/2024", 1},  // strictly before
        {3, "03/14/2024", "03/14/2024", 0},
        {3, "03/14/2024", "12/31/2025", 0},
        {4, "12/31/02 + 01/01/02", "06/15/2002", 1},  // bounds in either order, both included
        {4, "12/31/02 + 01/01/02", "12/31/02", 1},
        {4, "12/31/02 + 01/01/02", "01/01/02", 1},
        {4, "12/31/02 + 01/01/02", "01/01/03", 0},
        {0, "03/14/2024", "", 0},            // a file without a date never passes
        {1, "03/14/2024", "", 0},
        {0, "not a date", "03/14/2024", 0},
    };
    for (const auto& c : table) {
        Date(0, c.op, c.text);
        preview.PreviewSpecs[92] = c.file_date;
        EXPECT_EQ(Pass(), c.expected) << "op " << c.op << " [" << c.text << "] file [" << c.file_date << "]";
    }
    EXPECT_TRUE(prompt.Shown().empty()) << "the date filter never shows a box";
}

TEST_F(LibraryFilter, DatesCombineWithOtherCriteria) {
    // Tests of head EX-0002 or newer, or any test after the first of March 2024.
    crit.FilterUsed = {1, 0};
    crit.FilterJoin = {1, 0};
    Number(0, 2, 2, 0, kSecHead, 24);
    Date(1, 2, "03/01/2024");
    struct Case {
        const char* head;
        const char* date;
        int expected;
    } table[] = {{"EX-0001", "02/29/2024", 0}, {"EX-0001", "03/01/2024", 1}, {"EX-0002", "01/01/2020", 1}};
    for (const auto& c : table) {
        Field(kSecHead, 24) = c.head;
        preview.PreviewSpecs[92] = c.date;
        EXPECT_EQ(Pass(), c.expected) << c.head << " " << c.date;
    }
}

TEST_F(LibraryFilter, TheAppStateFormSetsFilterPassFromTheLastFileRead) {
    AppState app;
    InitSpecMenuTables(app.test);
    app.filter.FilterType[0] = kFilterText;
    app.filter.FilterSection[0] = kFilterTestComments;
    app.filter.FilterOp[0] = 1;
    app.filter.FilterText[0] = "flow";
    app.fileio.SavedComments[0] = "Flowed at 28";
    app.library.FilterPass = 0;
    FilePassesFilter(app, prompt);
    EXPECT_EQ(app.library.FilterPass, 1);
    app.fileio.SavedComments[0] = "nothing";
    FilePassesFilter(app, prompt);
    EXPECT_EQ(app.library.FilterPass, 0);
}

}  // namespace
}  // namespace corvanta
