/*
 * Checks how report and graph definition files are read from the TEXT folder and how the channel
 * fields of a definition line are taken apart. The file tests first write small files through
 * Write, then call LoadOutputSpecs to fill a list or FindOutputSpec to pick one line. Both return
 * a status, so the tests check that together with what the call left in the caller's list or
 * string. The metric setting in prefs affects which file is opened, so it has to be set before the
 * call. The channel test at the end works on strings alone and needs no folder.
 */
#include "calc/output_specs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/test_output_fixtures.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::SpecLine;

// A private install folder with a TEXT folder the tests write definition files into.
class OutputSpecsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path gives each test its own folder, and removing it first clears
        // files left by a run that ended before TearDown.
        root = fs::temp_directory_path() / ("corvanta_specs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "TEXT");
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes the entries (each followed by its four values) and, when given, the end line.
    void Write(const std::string& name, const std::vector<std::string>& lines, const std::string& end = "End",
               const std::string& values = "0,0,0,0") {
        // Binary mode keeps the written "\r\n" as it is; text mode on Windows would turn it into
        // "\r\r\n".
        std::ofstream f(root / "TEXT" / name, std::ios::binary);
        for (const auto& l : lines) f << l << "\r\n" << values << "\r\n";
        if (!end.empty()) f << end << "\r\n";
    }

    fs::path root;
    Preferences prefs;
};

TEST_F(OutputSpecsTest, LoadCutsNamesAndStopsAtEnd) {
    Write("REPTSPC", {SpecLine("Calculated Flow, Int & Exh and more words"), SpecLine("Raw Data")});
    std::vector<std::string> list(36, "old");
    ASSERT_EQ(LoadOutputSpecs(root, prefs, list, 3), OutputSpecStatus::Ok);
    EXPECT_EQ(list[0], "old");
    EXPECT_EQ(list[1], "Calculated Flow, Int & Exh ");  // first 27 characters, blank included
    EXPECT_EQ(list[2], std::string("Raw Data") + std::string(19, ' '));
    EXPECT_EQ(list[3], "End");  // the end line is kept whole
    EXPECT_EQ(list[4], "old");  // entries after it are not touched
}

TEST_F(OutputSpecsTest, KindChoosesTheFileAndMetricAppendsM) {
    Write("REPTSPC", {SpecLine("English report")});
    Write("REPTSPCM", {SpecLine("Metric report")});
    Write("PLOTSPC", {SpecLine("English graph")});
    Write("OPLTSCLM", {SpecLine("Metric overplot")});
    struct Case {
        int kind;
        int metric;
        const char* first;
    } cases[] = {{3, 0, "English report"}, {3, 1, "Metric report"}, {4, 0, "English graph"}, {5, 1, "Metric overplot"}};
    for (const auto& c : cases) {
        prefs.PrefValues[18] = c.metric;
        // A fresh list for each case, so an entry loaded by the previous case cannot satisfy the
        // check.
        std::vector<std::string> list(48);
        ASSERT_EQ(LoadOutputSpecs(root, prefs, list, c.kind), OutputSpecStatus::Ok) << c.kind;
        EXPECT_EQ(Trim(list[1]), c.first);
    }
}

TEST_F(OutputSpecsTest, FailuresKeepWhatWasRead) {
    std::vector<std::string> list(36, "old");
    // SetUp leaves TEXT empty, so no file can be opened and the list keeps its old entries.
    EXPECT_EQ(LoadOutputSpecs(root, prefs, list, 3), OutputSpecStatus::MissingFile);
    EXPECT_EQ(list[1], "old");

    // The empty end text leaves out the end line: both entries are stored, yet the status reports
    // the lack of an end.
    Write("REPTSPC", {SpecLine("First"), SpecLine("Second")}, "");
    EXPECT_EQ(LoadOutputSpecs(root, prefs, list, 3), OutputSpecStatus::Unterminated);
    EXPECT_EQ(Trim(list[2]), "Second");

    // Entries start at index 1, so a list of size 3 holds two; A3 would need index 3.
    std::vector<std::string> small(3);
    Write("REPTSPC", {SpecLine("A1"), SpecLine("A2"), SpecLine("A3")});
    EXPECT_EQ(LoadOutputSpecs(root, prefs, small, 3), OutputSpecStatus::ListFull);
    EXPECT_EQ(Trim(small[2]), "A2");
}

TEST_F(OutputSpecsTest, ReadingStopsAfter47EntriesWithoutEnd) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 50; ++i) lines.push_back(SpecLine("Entry " + std::to_string(i)));
    Write("PLOTSPC", lines, "");
    // With 60 slots the list is not what stops the reading; entry 48 would have fitted.
    std::vector<std::string> list(60);
    EXPECT_EQ(LoadOutputSpecs(root, prefs, list, 4), OutputSpecStatus::Ok);
    EXPECT_EQ(Trim(list[47]), "Entry 47");
    EXPECT_EQ(list[48], "");
}

TEST_F(OutputSpecsTest, FindTakesTheLastMatchBeforeEnd) {
    const std::string shorter = SpecLine("Flow Coef", {{3, "Coef"}});
    const std::string longer = SpecLine("Flow Coef  Intake", {{3, "Coef"}});
    const std::string after_end = SpecLine("Flow Coef  Exhaust", {{3, "Coef"}});
    // The entry after the end also contains "Flow Coef" and would win as the last match if reading
    // went on.
    Write("PLOTSPC", {shorter, longer, SpecLine("Flow Coef is End"), after_end});
    std::string base = "PLOTSPC";
    std::string line = "before";
    ASSERT_EQ(FindOutputSpec(root, prefs, base, "Flow Coef", line), OutputSpecStatus::Ok);
    EXPECT_EQ(line, longer);  // "Flow Coef" is in both; the later one wins; "End" ends the list
    EXPECT_EQ(base, "PLOTSPC");

    line = "before";
    ASSERT_EQ(FindOutputSpec(root, prefs, base, "Exhaust", line), OutputSpecStatus::Ok);
    EXPECT_EQ(line, "before");  // no match before the end: unchanged
    ASSERT_EQ(FindOutputSpec(root, prefs, base, "is End", line), OutputSpecStatus::Ok);
    EXPECT_EQ(line, "before");  // a name holding "End" is neither offered nor found
}

TEST_F(OutputSpecsTest, FindAppendsMInMetricUnits) {
    // Only the metric file exists, so the Ok status depends on the M being appended; the caller's
    // base is changed to the name used.
    Write("PLOTSPCM", {SpecLine("Corr LPS  Intake", {{0, "LPS"}})});
    prefs.PrefValues[18] = 1;
    std::string base = "PLOTSPC";
    std::string line;
    ASSERT_EQ(FindOutputSpec(root, prefs, base, "Corr LPS", line), OutputSpecStatus::Ok);
    EXPECT_EQ(base, "PLOTSPCM");
    EXPECT_EQ(Trim(Left(line, 41)), "Corr LPS  Intake");
}

TEST_F(OutputSpecsTest, ValuesMayStandOnLinesOfTheirOwnAndQuoted) {
    // Four values on three lines: 1, then "a,b" and 3, then 4. Splitting the quoted comma would
    // make five, and the leftover 4 would be taken for the next entry's name instead of "Two".
    Write("REPTSPC", {SpecLine("One"), SpecLine("Two")}, "End", "1\r\n\"a,b\",3\r\n4");
    std::vector<std::string> list(36);
    ASSERT_EQ(LoadOutputSpecs(root, prefs, list, 3), OutputSpecStatus::Ok);
    EXPECT_EQ(Trim(list[2]), "Two");
    EXPECT_EQ(list[3], "End");
}

TEST(OutputSpecFields, ChannelsAtFixedPositions) {
    const std::string line = SpecLine("Calc Velocities  Int & Exh", {{5, "Vlv Vel"}, {6, "Port Velocity"}});
    EXPECT_EQ(SpecChannelCount(line), 2);
    EXPECT_EQ(SpecChanCode(line, 1), 5);
    EXPECT_EQ(SpecChanLabel(line, 1), "Vlv Vel");
    EXPECT_EQ(SpecChanCode(line, 2), 6);
    EXPECT_EQ(SpecChanLabel(line, 2), "Port Vel");  // eight characters at most
    // A line too short to reach the channel fields counts as having no channels.
    EXPECT_EQ(SpecChannelCount("short line"), 0);
}

}  // namespace
}  // namespace corvanta
