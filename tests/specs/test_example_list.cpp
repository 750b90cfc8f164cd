// The cam example library's list files and user category file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "model/file_util.h"
#include "specs/example_list.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

namespace fs = std::filesystem;

// A line with each text starting at its position (blanks between).
std::string At(std::initializer_list<std::pair<size_t, const char*>> parts) {
    // Resizing to the start position pads a short line with blanks but also cuts a long one. The
    // parts must therefore come in rising order, or earlier text is lost.
    std::string line;
    for (const auto& [pos, text] : parts) {
        line.resize(pos, ' ');
        line += text;
    }
    return line;
}

// Nine columns: name field 22, the first line's columns 2..8, one "(exh)" column.
const char* const kColumns =
    "9\r\n"
    "22,Type,1,1\r\n"
    "28\r\nDur\r\n1\r\n5\r\n"
    "34,\"Lift, in\",1,6\r\n"
    "40\r\nLftr\r\n1\r\n3\r\n"
    "46,Cntr,1,9\r\n"
    "52,Lobe,1,10\r\n"
    "58,Valve,1,11\r\n"
    "64,Rock,1,4\r\n"
    "34,Dur,1,12\r\n";

// An example in a list file is its name on one line, then one value on each line in column order,
// with no count and no end mark. One value too few would shift all the examples after it.
std::string Example(const char* name, std::initializer_list<const char*> values) {
    std::string text = std::string(name) + "\r\n";
    for (const char* v : values) text += std::string(v) + "\r\n";
    return text;
}

// Puts a file together in the order the reader needs: header mark, title, column count with the
// columns, then the examples. The default header has text after the mark to show that this is
// allowed.
std::string ListFile(const std::string& examples, const char* header = "MV-VXQ*3.00 delivered") {
    return std::string(header) + "\r\nSmall Block Cams\r\n" + kColumns + examples;
}

// Nine values each, one for each column. The blanks around .450 must be gone in the listed line,
// and the "na" of the second example stands in a list column.
const std::string kStreet = Example("Street 260", {"1", "252", " .450 ", "0", "106", "108", ".480", "2", "260"});
const std::string kMild = Example("Mild", {"2", "244", ".420", "1", "110", "110", ".440", "na", "248"});

// Short entries naming their list: T (spec 1), F (spec 3), R (spec 4) and the index.
std::optional<std::string> FakeEntry(int section, int spec, int index) {
    // Letter plus index shows in the output which list was asked. Indexes beyond 2 have no entry,
    // which is how the damaged index below is produced.
    if (section != 1 || index < 0 || index > 2) return std::nullopt;
    const char* list = spec == 1 ? "T" : spec == 3 ? "F" : spec == 4 ? "R" : "?";
    return list + std::to_string(index);
}

// Parses from memory with the cam rules and the made-up entries, so no file or prompt is involved.
// Example number 0 chooses no example.
ExampleList Parse(const std::string& bytes, int example_number = 0) {
    return ParseExampleList(bytes, "cam", example_number, IsCamListColumn, FakeEntry);
}

TEST(ExampleList, CamExampleTakesAnIntakeLineAnExhaustLineAndAnEmptyLine) {
    // The lead line -9999 ends the list, so the text after it must not appear as a third example.
    const ExampleList list = Parse(ListFile(kStreet + kMild + "-9999\r\nignored\r\n"));
    ASSERT_TRUE(list.header_ok);
    EXPECT_FALSE(list.damaged);
    EXPECT_EQ(list.title, "Small Block Cams");
    // The columns are written in two ways, four items on one line or one item a line. "Lift, in"
    // proves that a comma inside quotes does not split the name; otherwise the items after it
    // would shift.
    ASSERT_EQ(list.columns.size(), 9u);
    EXPECT_EQ(list.columns[2].name, "Lift, in");
    EXPECT_EQ(list.columns[8].spec, 12);
    EXPECT_EQ(list.heading, At({{0, "Small Block Cams"}, {22, "Type"}, {28, "Dur"}, {34, "Lift, in"},
                                {40, "Lftr"}, {46, "Cntr"}, {52, "Lobe"}, {58, "Valve"}, {64, "Rock"}}));
    EXPECT_EQ(list.second_heading, std::string(22, ' ') + kCamExampleHeading2);
    EXPECT_EQ(list.note, kCamExampleNote);
    ASSERT_EQ(list.examples, 2);
    ASSERT_EQ(list.lines.size(), 6u);
    EXPECT_EQ(list.lines[0], At({{0, "Street 260"}, {22, "T1"}, {28, "252"}, {34, ".450"}, {40, "F0"},
                                 {46, "106"}, {52, "108"}, {58, ".480"}, {64, "R2"}}));
    // The ninth column starts at 34, where the lift already stands on the first line. Its value is
    // therefore found on the second line, behind the "(exh)" mark at position 21.
    EXPECT_EQ(list.lines[1], At({{0, "Street 260"}, {21, "(exh)"}, {34, "260"}}));
    EXPECT_EQ(list.lines[2], "");
    // "na" in a list column is index 0.
    EXPECT_EQ(list.lines[3], At({{0, "Mild"}, {22, "T2"}, {28, "244"}, {34, ".420"}, {40, "F1"},
                                 {46, "110"}, {52, "110"}, {58, ".440"}, {64, "R0"}}));
}

// A mark one zero short, in small letters, with another last digit or missing altogether is
// refused, and then no line is listed. The bare mark without further text is enough.
TEST(ExampleList, HeaderMustBeginWithTheFullMarkInCapitals) {
    for (const char* header : {"MV-VXQ*3.0", "mv-vxq*3.00", "MV-VXQ*3.01", ""}) {
        const ExampleList list = Parse(ListFile(kStreet, header));
        EXPECT_FALSE(list.header_ok) << header;
        EXPECT_TRUE(list.lines.empty()) << header;
    }
    EXPECT_TRUE(Parse(ListFile(kStreet, "MV-VXQ*3.00")).header_ok);
}

// The end mark counts as a number, also in place of a value. -99 as the second value ends the list
// and drops the example it stands in, so one remains of three. -98 is an ordinary value, and all
// three examples stay.
TEST(ExampleList, EndMarksInsideAnExampleAndCutShortFiles) {
    const std::string dropped = Example("Dropped", {"1", "250", "-99"});
    const std::string kept = Example("Kept", {"1", "250", "-98", "0", "106", "108", ".480", "2", "260"});
    const ExampleList ended = Parse(ListFile(kStreet + dropped + kMild));
    EXPECT_EQ(ended.examples, 1);
    EXPECT_EQ(ended.lines.size(), 3u);

    const ExampleList not_ended = Parse(ListFile(kStreet + kept + kMild));
    EXPECT_EQ(not_ended.examples, 3);
    EXPECT_EQ(not_ended.lines[3].substr(34, 3), "-98");

    // The lead line "-99" ends the list too; a file ending inside an example lists what it has.
    EXPECT_EQ(Parse(ListFile(kStreet + "-99\r\n" + kMild)).examples, 1);
    // The last line has no line end, yet 230 is still read. The example keeps the two values it
    // has and counts as the second one.
    const ExampleList cut = Parse(ListFile(kStreet + "Short\r\n1\r\n230"));
    ASSERT_EQ(cut.examples, 2);
    EXPECT_EQ(cut.lines[3], At({{0, "Short"}, {22, "T1"}, {28, "230"}}));
}

// The first value starts at 22, and a blank must stay before it. A name of 21 characters just
// fits; one of 22 or more is cut to 20, which leaves two blanks.
TEST(ExampleList, LongNamesAreCutBeforeTheFirstValue) {
    const ExampleList list = Parse(std::string("MV-VXQ*3.00\r\nT\r\n1\r\n22,Type,1,1\r\n") +
                                   Example("Twenty-two characters!", {"0"}) +
                                   Example("A name of twenty-five ch", {"1"}) + Example("Twenty-one characters", {"2"}));
    ASSERT_EQ(list.lines.size(), 6u);
    EXPECT_EQ(list.lines[0], "Twenty-two character  T0");
    EXPECT_EQ(list.lines[2], "A name of twenty-fiv  T1");
    EXPECT_EQ(list.lines[4], "Twenty-one characters T2");
}

// Examples are numbered from 1. The values are kept as the file has them, so a list column holds
// its index "2" and not the entry's text, and "na" stays "na" although the listed line shows entry
// 0 for it.
TEST(ExampleList, CapturesTheChosenExampleValuesAsRead) {
    const ExampleList list = Parse(ListFile(kStreet + kMild), 2);
    ASSERT_EQ(list.values.size(), static_cast<size_t>(kExampleValueSlots));
    EXPECT_EQ(list.values[0], "2");
    EXPECT_EQ(list.values[2], ".420");
    EXPECT_EQ(list.values[7], "na");
    EXPECT_EQ(list.values[8], "248");
    // The file has nine columns, so the slots from 9 on are empty. The vector has its full size
    // all the same, and callers can index it by column without a length check.
    EXPECT_EQ(list.values[9], "");
    EXPECT_EQ(Parse(ListFile(kStreet + kMild), 1).values[2], ".450");
}

// The count of columns is checked first: 17 and 0 are both refused. A count of 2 with a single
// column behind it, or a start position far beyond a line, is damage too.
TEST(ExampleList, DamagedFilesAreMarkedAndStopSafely) {
    const std::string base = "MV-VXQ*3.00\r\nT\r\n";
    EXPECT_TRUE(Parse(base + "17\r\n").damaged);
    EXPECT_TRUE(Parse(base + "0\r\n").damaged);
    EXPECT_TRUE(Parse(base + "2\r\n22,Name,1,1\r\n").damaged);              // items missing
    EXPECT_TRUE(Parse(base + "1\r\n99999999,Name,1,1\r\nx\r\n0\r\n").damaged);  // a start beyond any line
    // Index 7 has no entry in its list. The file is marked as damaged, but the example is still
    // listed with the bare number in the place of the entry.
    const ExampleList bad_index = Parse(base + "1\r\n22,Type,1,1\r\nCam\r\n7\r\n");
    EXPECT_TRUE(bad_index.damaged);
    ASSERT_EQ(bad_index.lines.size(), 2u);
    EXPECT_EQ(bad_index.lines[0], At({{0, "Cam"}, {22, "7"}}));
}

// 305 examples are offered, and reading stops at the limit without treating the rest as an error
// of the count.
TEST(ExampleList, ReadsAtMost301Examples) {
    std::string examples;
    for (int i = 0; i < 305; ++i) examples += Example(("Cam " + std::to_string(i)).c_str(), {"0"});
    const ExampleList list = Parse("MV-VXQ*3.00\r\nT\r\n1\r\n22,Type,1,1\r\n" + examples);
    EXPECT_EQ(list.examples, kMaxExamples);
}

// Gives each test a library folder of its own with an empty combo folder in it. The folder is
// removed before and after, so files left by a broken run can't decide a result.
class ExampleFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of one run apart, and the seed helps to separate
        // different runs.
        root = fs::temp_directory_path() /
               ("corvanta_examples_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "combo");
    }
    void TearDown() override { fs::remove_all(root); }
    // Binary mode keeps the \r\n pairs as written. Text mode would change them on Windows, and the
    // byte comparisons of the category files would fail.
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root;
};

// The list file is asked for in other capitals than it has on disk and must still be found.
// CMB1-4.S is left out on purpose: both examples need it, yet one message is queued, so the failed
// list may be reported just once.
TEST_F(ExampleFilesTest, LoadReadsTheLibraryListsOnceAndReportsAMissingOneOnce) {
    Write(root / "SBCVcam.NEW", ListFile(kStreet + kMild + "-9999\r\n"));
    Write(root / "combo" / "CMB1-1.S", "Hyd\r\nHyd\r\nSolid\r\n-9999\r\n");
    Write(root / "combo" / "CMB1-3.S", "Flat\r\nRoll\r\n-9999\r\n");
    ComboSource source;
    source.ExampleComboFolder = (root / "combo").string() + "/";
    ComboTable combo;
    combo.fill("?");
    ScriptedPrompt prompt;
    prompt.ExpectMessage("Combo Data for Menu # 1, Spec # 4 is not readable.  You may need to reinstall this program.",
                         "", Buttons::OK, Answer::OK);
    const ExampleList list = LoadExampleList(prompt, source, combo, root, "sbcvCAM.new", "cam", 0, IsCamListColumn);
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_EQ(list.examples, 2);
    // Street 260 holds index 1, the second "Hyd"; Mild holds 2, "Solid", and lifter index 1,
    // "Roll". The entries count from 0, and the end mark is no entry.
    EXPECT_EQ(list.lines[0].substr(22, 5), "Hyd  ");
    EXPECT_EQ(list.lines[3].substr(22, 5), "Solid");
    EXPECT_EQ(list.lines[3].substr(40, 4), "Roll");
}

// A missing file and a bad header show the same text. In both cases the caller gets a list back
// and has to look at its contents, as nothing is thrown.
TEST_F(ExampleFilesTest, MissingOrDamagedListShowsTheBoxOnce) {
    ComboSource source;
    ComboTable combo;
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(kExampleCorruptText, "", Buttons::OK, Answer::OK);
        const ExampleList list = LoadExampleList(prompt, source, combo, root, "NONEcam.NEW", "cam", 0, IsCamListColumn);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_TRUE(list.lines.empty());
    }
    {
        // The file exists, but its mark lacks the last zero, so it is the header check that has to
        // raise the box here.
        Write(root / "BADcam.NEW", ListFile(kStreet, "MV-VXQ*3.0"));
        ScriptedPrompt prompt;
        prompt.ExpectMessage(kExampleCorruptText, "", Buttons::OK, Answer::OK);
        LoadExampleList(prompt, source, combo, root, "BADcam.NEW", "cam", 0, IsCamListColumn);
        EXPECT_TRUE(prompt.AllShown());
    }
}

// The file holds pairs of a name and a code. Only the copy exists at first, so reading must bring
// back the main file byte for byte.
TEST_F(ExampleFilesTest, UserCategoriesRestoredFromTheCopyOrCreatedOnce) {
    const std::string pairs = "blank\r\n000\r\nMy cams\r\n001\r\nHidden\r\n000\r\nblank\r\n005\r\nDrag\r\n002\r\n";
    Write(root / "usercams.bkp", pairs);
    const std::vector<UserCategory> restored = ReadUserCategories(root, "cam");
    EXPECT_EQ(Read(root / "usercams"), pairs);
    // Two kinds of pair are not offered: the name "blank", even with code 005, and a named one
    // with code 000. The order of the file is kept.
    EXPECT_EQ(UserCategoryNames(restored), (std::vector<std::string>{"My cams", "Drag"}));
    // The blanks around the chosen name are ignored, and the code 002 becomes the extension of the
    // list file. An unknown name gives no file.
    EXPECT_EQ(UserCategoryListFile(restored, "cam", " Drag "), "usercam.002");
    EXPECT_EQ(UserCategoryListFile(restored, "cam", "Other"), std::nullopt);

    fs::remove(root / "usercams");
    fs::remove(root / "usercams.bkp");
    // With both files gone the call writes a starting pair to each of them. That pair is a
    // placeholder, so the list of names stays empty.
    EXPECT_TRUE(UserCategoryNames(ReadUserCategories(root, "cam")).empty());
    EXPECT_EQ(Read(root / "usercams"), "blank\r\n000\r\n");
    EXPECT_EQ(Read(root / "usercams.bkp"), "blank\r\n000\r\n");

    // A folder that cannot hold the file: one try, then an empty list.
    EXPECT_TRUE(ReadUserCategories(root / "missing" / "deeper", "cam").empty());
    EXPECT_FALSE(fs::exists(root / "missing"));
}

// A code ends up in a file name. One with path parts, or an empty one, must give no name at all,
// so that a category can't lead out of the library folder.
TEST_F(ExampleFilesTest, UserCategoryCodesNameOnlyFilesOfTheLibraryFolder) {
    Write(root / "usercams", "blank\r\n000\r\nEscape\r\n../x\r\nOdd\r\n\r\nLast name without code\r\n");
    const std::vector<UserCategory> categories = ReadUserCategories(root, "cam");
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(UserCategoryListFile(categories, "cam", "Escape"), std::nullopt);
    EXPECT_EQ(UserCategoryListFile(categories, "cam", "Odd"), std::nullopt);
}

}  // namespace
}  // namespace corvanta
