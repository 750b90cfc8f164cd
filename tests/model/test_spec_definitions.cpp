/*
 * Checks how the text of a help file becomes spec definition records, each made of a caption, a
 * help line, a maximum and a minimum. The parse tests hand strings to ParseSpecDefinitions
 * together with the number of records wanted, then look at the records and problems that come
 * back. The file tests work in a temporary folder: SpecHelpFile picks the file for a menu and unit
 * system, and ReadSpecDefinitions opens and parses it.
 */
#include "model/spec_definitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "specs/spec_field.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// The first caption holds a comma and an unpaired quote, so a caption line has to be taken whole
// and not split or unquoted.
TEST(SpecDefinitionParse, ReadsFourItemsPerRecordInOrder) {
    const std::string text =
        "Test Pressure, \"water\r\nThe intake test pressure.\r\n100\r\n1\r\n"
        "Number of Rows of Data\r\nRows, 5 to 30.\r\n30.001\r\n5\r\n";
    const SpecDefinitionFile f = ParseSpecDefinitions(text, 2);
    // The text after << is evaluated only when the assertion fails, which is when problems has a
    // first entry to show.
    ASSERT_TRUE(f.problems.empty()) << f.problems.front();
    ASSERT_EQ(2u, f.records.size());
    EXPECT_EQ("Test Pressure, \"water", f.records[0].Caption);
    EXPECT_EQ("The intake test pressure.", f.records[0].HelpText);
    EXPECT_FLOAT_EQ(100.0f, f.records[0].MaxValue);
    EXPECT_FLOAT_EQ(1.0f, f.records[0].MinValue);
    EXPECT_EQ("Rows, 5 to 30.", f.records[1].HelpText);
    EXPECT_FLOAT_EQ(30.001f, f.records[1].MaxValue);
    // The limit of 30 rows stands in the file as 30.001, and it must still be recognised as a
    // whole-number spec after conversion to single precision.
    EXPECT_TRUE(IsWholeNumberSpec(f.records[1].MaxValue));
}

// The same two records written with the limits on one line or two, with every kind of line end.
TEST(SpecDefinitionParse, LimitLayoutsAndLineEndsGiveTheSameRecords) {
    // In order: limits on two lines, limits on one line with a comma, LF line ends with a space or
    // a padded comma between the limits, and CR line ends with none after the last number.
    const char* variants[] = {
        "A, \"quoted\", caption\r\nhelp one\r\n30\r\n1\r\nB\r\nhelp two\r\n-2.5\r\n-10\r\n",
        "A, \"quoted\", caption\r\nhelp one\r\n30, 1\r\nB\r\nhelp two\r\n-2.5,-10\r\n",
        "A, \"quoted\", caption\nhelp one\n30 1\nB\nhelp two\n  -2.5 ,  -10\n",
        "A, \"quoted\", caption\rhelp one\r30\r1\rB\rhelp two\r-2.5\r-10",
    };
    for (const char* text : variants) {
        SCOPED_TRACE(text);
        const SpecDefinitionFile f = ParseSpecDefinitions(text, 2);
        ASSERT_TRUE(f.problems.empty()) << f.problems.front();
        ASSERT_EQ(2u, f.records.size());
        EXPECT_EQ("A, \"quoted\", caption", f.records[0].Caption);
        EXPECT_EQ("help one", f.records[0].HelpText);
        EXPECT_FLOAT_EQ(30.0f, f.records[0].MaxValue);
        EXPECT_FLOAT_EQ(1.0f, f.records[0].MinValue);
        EXPECT_EQ("B", f.records[1].Caption);
        EXPECT_FLOAT_EQ(-2.5f, f.records[1].MaxValue);
        EXPECT_FLOAT_EQ(-10.0f, f.records[1].MinValue);
    }
}

// An empty line counts as an item. The first record is two empty lines and two zeros, so Next
// opens the second; skipping blank lines would shift everything after them.
TEST(SpecDefinitionParse, EmptyCaptionAndHelpLinesAreRecordsToo) {
    const SpecDefinitionFile f = ParseSpecDefinitions("\r\n\r\n0\r\n0\r\nNext\r\nhelp\r\n1\r\n0\r\n", 2);
    ASSERT_EQ(2u, f.records.size());
    EXPECT_EQ("", f.records[0].Caption);
    EXPECT_EQ("", f.records[0].HelpText);
    EXPECT_EQ("Next", f.records[1].Caption);
}

// The third value goes with the rest of its line, so B is still read as the next caption. The last
// line stays unread because the two records asked for are complete.
TEST(SpecDefinitionParse, TextAfterTheMinimumAndAfterTheLastRecordIsNotRead) {
    const SpecDefinitionFile f = ParseSpecDefinitions("A\r\nh\r\n5, 1, stray\r\nB\r\nh2\r\n6\r\n2\r\nextra\r\n", 2);
    ASSERT_TRUE(f.problems.empty());
    ASSERT_EQ(2u, f.records.size());
    EXPECT_EQ("B", f.records[1].Caption);
    EXPECT_FLOAT_EQ(2.0f, f.records[1].MinValue);
}

struct BadFile {
    const char* text;
    // Number of records read in full before the fault; these are kept.
    size_t complete;
    // Records are numbered from 0 in these texts, so "record 1" is the second one.
    const char* problem;
};

TEST(SpecDefinitionParse, AShortOrDamagedFileKeepsTheRecordsBeforeTheFault) {
    const BadFile cases[] = {
        {"A\r\nh\r\n5\r\n1\r\nB\r\nh\r\n", 1, "record 1: the file ends before the maximum"},
        {"A\r\nh\r\n5\r\n1\r\nB\r\nh\r\n7\r\n", 1, "record 1: the file ends before the minimum"},
        {"A\r\nh\r\n5\r\n1\r\nB", 1, "record 1: the file ends before the help line"},
        {"A\r\nh\r\n5\r\n1\r\n", 1, "record 1: missing (the file ends after 1 records)"},
        {"A\r\nh\r\nfive\r\n1\r\n", 0, "record 0: the maximum \"five\" is not a number"},
        {"A\r\nh\r\n5\r\n1x\r\n", 0, "record 0: the minimum \"1x\" is not a number"},
        // Limits are kept in single precision: beyond its range a number is no limit.
        {"A\r\nh\r\n1D55\r\n1\r\n", 0, "record 0: the maximum \"1D55\" is not a number"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        const SpecDefinitionFile f = ParseSpecDefinitions(c.text, 2);
        EXPECT_EQ(c.complete, f.records.size());
        // Reading stops at the first fault. With "five" as a maximum the second record is missing
        // too, but that is not reported as well.
        ASSERT_EQ(1u, f.problems.size());
        EXPECT_EQ(c.problem, f.problems.front());
    }
}

// Menus 1 to 6 have records; 0 and 7 lie just outside that range and must give 0.
TEST(SpecDefinitionFiles, RecordCountsOfEveryScreen) {
    const int expected[] = {0, 27, 26, 22, 31, 65, 21, 0};
    for (int menu = 0; menu <= 7; ++menu) EXPECT_EQ(expected[menu], SpecRecordCount(menu)) << "menu " << menu;
}

// Gives each test an empty folder of its own with the text subfolder in which SpecHelpFile looks.
class SpecHelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("corvanta_spec_defs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run may have left a folder of the same name, and its files would be found by
        // the lookup.
        fs::remove_all(root);
        fs::create_directories(root / "text");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends as given; text mode on Windows would turn \r\n into
        // \r\r\n. The stream is a temporary, so the file is closed when the statement ends.
        std::ofstream(root / "text" / name, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(SpecHelpFileTest, NamesByMenuAndUnitsFoundWhateverTheLetterCase) {
    Write("help3.txt", "x");
    Write("HELP3M.TXT", "x");
    Write("help6.txt", "x");
    EXPECT_EQ(root / "text" / "help3.txt", SpecHelpFile(root, 3, false));
    // The flag adds an M to the name, and the path comes back in the spelling found on disk, here
    // in capitals.
    EXPECT_EQ(root / "text" / "HELP3M.TXT", SpecHelpFile(root, 3, true));
    // The calibration screen has one file for both unit systems.
    EXPECT_EQ(root / "text" / "help6.txt", SpecHelpFile(root, 6, true));
    EXPECT_EQ(root / "text" / "help6.txt", SpecHelpFile(root, 6, false));
}

TEST_F(SpecHelpFileTest, ReadingAFileAndAMissingOne) {
    Write("help3.txt", "Cap\r\nHelp\r\n26.001\r\n1\r\n");
    const SpecDefinitionFile f = ReadSpecDefinitions(SpecHelpFile(root, 3, false), 1);
    EXPECT_TRUE(f.opened);
    ASSERT_EQ(1u, f.records.size());
    EXPECT_EQ("Cap", f.records[0].Caption);

    // No file was written for menu 2. The opened flag is what separates this from a file that
    // exists but holds no records.
    const SpecDefinitionFile missing = ReadSpecDefinitions(SpecHelpFile(root, 2, false), 26);
    EXPECT_FALSE(missing.opened);
    EXPECT_TRUE(missing.records.empty());
}

}  // namespace
}  // namespace corvanta
