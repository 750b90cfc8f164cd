// The configuration file, the clean-shutdown marker, the preferences file and testcorr.vxq.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/config_files.h"
#include "model/file_test_support.h"
#include "model/file_util.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

// Cuts a file after count lines and ends each with CR LF. A count of 0 gives an empty text, and
// one beyond the end gives the whole file.
std::string FirstLines(const std::string& bytes, size_t count) {
    std::string out;
    const auto lines = SplitLines(bytes);
    for (size_t i = 0; i < count && i < lines.size(); ++i) out += std::string(lines[i]) + "\r\n";
    return out;
}

std::string ReplaceLine(const std::string& bytes, size_t line_number, const std::string& text) {
    std::string out;
    const auto lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) out += (i + 1 == line_number ? text : std::string(lines[i])) + "\r\n";
    return out;
}

// The tests work on the app state and the Home folder paths that come with the base class.
class ConfigFiles : public testing::FileTestBase {};

// Checks chosen settings from the start to the end of the file, then rebuilds it. The rebuild
// catches settings that no single check names, because a lost or shifted line changes the bytes.
TEST_F(ConfigFiles, TheConfigurationFixtureReadsIntoItsSettingsAndWritesBackByteForByte) {
    const std::string bytes = FixtureBytes("KZConFig.VXQ");
    ReadConfigText(bytes, app);
    const ConfigSettings& c = app.config;
    EXPECT_EQ(1, c.PrintOptions[0]);
    EXPECT_EQ(1, c.PrintOptions[6]);
    EXPECT_EQ(1, c.PrintOptions[9]);
    EXPECT_EQ(1, c.PrintOptions[12]);
    EXPECT_EQ(1, c.BeginnerLevel);
    EXPECT_EQ(2, c.HeadNumIncr);
    EXPECT_EQ("C:\\FlowData\\ENGINE\\Untitled", app.history.HistEngFile[0]);
    EXPECT_EQ("H-1001", app.history.HistHeadNum[1]);
    EXPECT_EQ(" 5006", app.history.HistPoints[1]);
    EXPECT_EQ("C:\\FlowData\\KZRDAT\\Smith, J\\H-1002", app.history.HistFile[2]) << "whole line, comma kept";
    EXPECT_EQ(1, app.history.HistSave[2]);
    EXPECT_EQ(1, app.history.HistGraph[1]);
    EXPECT_EQ(" .5", app.history.HistMaxIntLift[0]) << "leading blank kept";
    EXPECT_EQ("", app.history.HistFile[3]);
    EXPECT_EQ(15, c.GraphBackColor);
    EXPECT_EQ(2, c.TipShown[13]);
    EXPECT_EQ(1, c.TipShown[9]);
    EXPECT_EQ("Smith, J", app.files.TestCategory);
    EXPECT_EQ(3, c.RptTypeSel);
    EXPECT_EQ("28", app.rpt.RptPresInt);
    EXPECT_EQ("10", app.rpt.RptPresExh);
    EXPECT_EQ(1, app.rpt.RptCylSel);
    EXPECT_EQ(7, c.GraphTypeSel);
    EXPECT_EQ("", app.graph.GraphPresExh);
    EXPECT_EQ(1, app.graph.GraphXAxis);
    EXPECT_EQ(6500, c.GraphRPM);
    // The history size is kept with the preferences in memory but is stored in this configuration
    // file.
    EXPECT_EQ(50, app.prefs.HistSize);
    EXPECT_DOUBLE_EQ(-0.05, c.ReZeroCorr[1]);
    EXPECT_EQ(1, app.TestLoaded);
    EXPECT_DOUBLE_EQ(0.8, c.Scales.ScaleMaxX);
    EXPECT_DOUBLE_EQ(600, c.Scales.ScaleMaxEngY);
    EXPECT_EQ(1200, c.FlowComTop);
    EXPECT_DOUBLE_EQ(350, c.Scales.VelScaleMax);
    EXPECT_EQ(1, app.filter.FilterUsed[0]);
    // An unset value turns into -1 and fails the comparison, so a missing filter value cannot pass
    // as 2.
    EXPECT_EQ(2.0, app.filter.FilterValue1[0].value_or(-1));
    EXPECT_FALSE(app.filter.FilterValue2[0].has_value());
    EXPECT_EQ(-1, app.filter.FilterType[0]);
    EXPECT_EQ(4, app.filter.FilterOp[1]);
    EXPECT_EQ("03/01/2024 + 03/31/2024", app.filter.FilterText[2]);
    EXPECT_EQ(-3, app.filter.FilterSection[2]);
    // The comment is the one text spanning several lines here, and reading it back leaves CR LF
    // after its last line too.
    EXPECT_EQ("Intake ports, 28 in\r\nafter porting\r\n", c.GrComment);
    EXPECT_DOUBLE_EQ(1.5, c.SwirlZero);
    EXPECT_EQ(2, c.EnterKeyCount);
    EXPECT_EQ("C:\\FlowData\\Pictures", c.PicDataFolder);
    EXPECT_EQ(12000, c.SavedCompSpeed);
    EXPECT_DOUBLE_EQ(0.25, c.SavedRecordDelay);

    EXPECT_EQ(bytes, BuildConfigFile(app));
}

// The line count depends only on the comment here: 1854 lines with one comment line, 1855 with
// two. A history cut to HistSize would move everything behind it.
TEST_F(ConfigFiles, AllHundredHistoryEntriesAreWrittenWhateverTheHistorySize) {
    app.prefs.HistSize = 25;
    app.config.GrComment = "one line";
    const std::string one = BuildConfigFile(app);
    const auto lines = SplitLines(one);
    EXPECT_EQ(1854u, lines.size());
    app.config.GrComment = "first\r\nsecond";
    const std::string two = BuildConfigFile(app);
    const auto longer = SplitLines(two);
    ASSERT_EQ(1855u, longer.size());
    // The comment starts at index 1843 and is closed by -9999, which tells the reader where the
    // settings continue.
    EXPECT_EQ("first", longer[1843]);
    EXPECT_EQ("second", longer[1844]);
    EXPECT_EQ("-9999", longer[1845]);
}

TEST_F(ConfigFiles, AStoredTextWithALineBreakNeverShiftsTheLaterSettings) {
    // A test whose file name holds a line break or a lone CR (copied into the library from
    // elsewhere) reaches the history and the category setting.
    app.prefs.HistSize = 50;
    // The three kinds of break are covered: a lone LF here, a lone CR in the title and CR LF in
    // the category.
    app.history.HistFile[0] = "C:\\FlowData\\KZRDAT\\Shop\\new\nline";
    app.history.HistTitle[0] = "lone\rcr";
    app.history.HistFile[1] = "C:\\FlowData\\KZRDAT\\Shop\\second";
    app.files.TestCategory = "Shop\r\nA";
    app.config.GrComment = "first\r\nsecond";
    const std::string bytes = BuildConfigFile(app);
    // The same total as for any two-line comment, so none of the other texts added a line.
    EXPECT_EQ(1855u, SplitLines(bytes).size());

    AppState back;
    // Differs from the 50 that was written, so the check below proves that the size was found on
    // its own line.
    back.prefs.HistSize = 25;
    ReadConfigText(bytes, back);
    EXPECT_EQ(50, back.prefs.HistSize);
    EXPECT_EQ("C:\\FlowData\\KZRDAT\\Shop\\new line", back.history.HistFile[0]);
    EXPECT_EQ("lone cr", back.history.HistTitle[0]);
    EXPECT_EQ("C:\\FlowData\\KZRDAT\\Shop\\second", back.history.HistFile[1]);
    // Each break character becomes one blank, so CR LF leaves two.
    EXPECT_EQ("Shop  A", back.files.TestCategory);
    EXPECT_EQ("first\r\nsecond\r\n", back.config.GrComment);
}

// A positive number starts with a blank in place of the sign, and a fraction has no zero before
// its point: 0.25 becomes " .25" and -0.25 becomes "-.25".
TEST_F(ConfigFiles, NumbersUseTheSignBlankForm) {
    app.config.SavedRecordDelay = 0.25f;
    app.config.SavedCompSpeed = 12000;
    app.config.ReZeroCorr = {0.5, -0.25, 0};
    const std::string bytes = BuildConfigFile(app);
    const auto lines = SplitLines(bytes);
    EXPECT_EQ(" .25", lines.back());
    EXPECT_EQ(" 12000", lines[lines.size() - 2]);
    EXPECT_EQ(" .5", lines[1776]);
    EXPECT_EQ("-.25", lines[1777]);
    EXPECT_EQ(" 0", lines[1778]);
    // Integer settings also end with a blank, unlike " 12000" above.
    EXPECT_EQ(" 25 ", lines[1775]) << "HistSize as an integer";
}

TEST_F(ConfigFiles, AShortFileLeavesTheLaterSettingsAtTheirValues) {
    const std::string bytes = FixtureBytes("KZConFig.VXQ");
    struct Case {
        size_t lines;
        int beginner;
        const char* hist_file_1;
        int hist_size;
        const char* gr_comment;
    };
    const Case cases[] = {
        {0, 0, "", 25, "default"},
        {11, 1, "", 25, "default"},
        {12 + 17 + 9, 1, "C:\\FlowData\\KZRDAT\\Smith, J\\H-1001", 25, "default"},
        {1776, 1, "C:\\FlowData\\KZRDAT\\Smith, J\\H-1001", 50, "default"},
        {1844, 1, "C:\\FlowData\\KZRDAT\\Smith, J\\H-1001", 50, "Intake ports, 28 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new state for each cut, so values from a longer read cannot leak into the next case.
        AppState fresh;
        fresh.config.GrComment = "default";
        ReadConfigText(FirstLines(bytes, c.lines), fresh);
        EXPECT_EQ(c.beginner, fresh.config.BeginnerLevel);
        EXPECT_EQ(c.hist_file_1, fresh.history.HistFile[1]);
        EXPECT_EQ(c.hist_size, fresh.prefs.HistSize);
        EXPECT_EQ(c.gr_comment, fresh.config.GrComment);
        // This setting is on the next to last line, which none of the cuts reaches.
        EXPECT_EQ(0, fresh.config.SavedCompSpeed);
    }
}

TEST_F(ConfigFiles, SettingsOutsideTheirChoicesKeepTheirValues) {
    std::string bytes = FixtureBytes("KZConFig.VXQ");
    // The fixture's own values are valid, so single lines are replaced with values outside the
    // allowed choices.
    bytes = ReplaceLine(bytes, 1776, " 500 ");  // HistSize
    bytes = ReplaceLine(bytes, 1767, " 40 ");   // RptCylSel
    bytes = ReplaceLine(bytes, 1768, "-9 ");    // GraphTypeSel
    // Criterion 1 points at spec 99 of the head section.
    bytes = ReplaceLine(bytes, 1814 + 6, " 2 ");
    bytes = ReplaceLine(bytes, 1814 + 7, " 99 ");
    // Chosen to differ from the fixture's 50, 1 and 7 as well as from the bad values, so only a
    // kept setting can match.
    app.prefs.HistSize = 75;
    app.rpt.RptCylSel = 3;
    app.config.GraphTypeSel = 4;
    ReadConfigText(bytes, app);
    EXPECT_EQ(75, app.prefs.HistSize);
    EXPECT_EQ(3, app.rpt.RptCylSel);
    EXPECT_EQ(4, app.config.GraphTypeSel);
    // A single bad setting keeps its old value, but a criterion that points nowhere is switched
    // off and its index reset.
    EXPECT_EQ(0, app.filter.FilterUsed[1]) << "the criterion is dropped";
    EXPECT_EQ(0, app.filter.FilterIndex[1]);
    EXPECT_EQ(1, app.filter.FilterUsed[0]) << "the other criteria stay";
}

// "1D55" does not fit the single-precision delay: it was written back as " Inf", which read as 0.
// A value too large is refused where it is read, and no number is ever written as Inf or NaN.
TEST_F(ConfigFiles, ANumberBeyondItsRangeIsRefusedAndNeverWrittenAsInf) {
    std::string bytes = FixtureBytes("KZConFig.VXQ");
    const size_t last = SplitLines(bytes).size();
    // The D marks an exponent. 1E55 fits a double but is far beyond the largest float, about
    // 3.4E38.
    bytes = ReplaceLine(bytes, last, "1D55");
    bytes = ReplaceLine(bytes, 1777, "1D999");  // ReZeroCorr(0): beyond a double
    app.config.SavedRecordDelay = 0.5f;
    app.config.ReZeroCorr[0] = 0.125;
    ReadConfigText(bytes, app);
    EXPECT_FLOAT_EQ(0.5f, app.config.SavedRecordDelay);
    EXPECT_DOUBLE_EQ(0.125, app.config.ReZeroCorr[0]);

    app.config.SavedRecordDelay = 0.25f;
    // Large but still a valid double, so it has to be written as a number and read back.
    app.config.ReZeroCorr[0] = 1e300;
    const std::string written = BuildConfigFile(app);
    EXPECT_EQ(std::string::npos, written.find("Inf"));
    AppState again;
    ReadConfigText(written, again);
    // Texts are compared instead of values, because writing may round a number; the second write
    // must then repeat the first.
    EXPECT_EQ(written, BuildConfigFile(again)) << "the configuration settles after one write and re-read";
}

TEST_F(ConfigFiles, SaveConfigWritesTheFileAndThenTheMarker) {
    ScriptedPrompt prompt;
    EXPECT_FALSE(ShutdownMarkerExists(app.paths.home));
    app.config.BeginnerLevel = 1;
    ASSERT_TRUE(SaveConfig(app, prompt));
    EXPECT_EQ("Shutdown OK\r\n", ReadBytes(Home("~~ok~~.vxq")));
    EXPECT_TRUE(ShutdownMarkerExists(app.paths.home));
    AppState again;
    // The second state needs the same paths, or it would look for the configuration somewhere
    // else.
    again.paths = app.paths;
    ASSERT_TRUE(ReadConfig(again));
    EXPECT_EQ(1, again.config.BeginnerLevel);
    DeleteShutdownMarker(app.paths.home);
    EXPECT_FALSE(ShutdownMarkerExists(app.paths.home));
}

// The marker stands for a completed save, so a failed configuration write must stop before it and
// leave the old file whole.
TEST_F(ConfigFiles, AFailedWriteIsReportedAndKeepsTheOldConfiguration) {
    const std::string old = FixtureBytes("KZConFig.VXQ");
    WriteBytes(Home("KZConFig.VXQ"), old);
    testing::RecordingPrompt prompt;
    {
        // The inner block ends the injected fault before the checks below use the files again.
        ScopedWriteFault injected(WriteFault::Write);
        EXPECT_FALSE(SaveConfig(app, prompt));
    }
    EXPECT_EQ(old, ReadBytes(Home("KZConFig.VXQ")));
    ASSERT_EQ(1u, prompt.boxes.size()) << "no marker is written after the configuration failed";
    EXPECT_FALSE(ShutdownMarkerExists(app.paths.home));
    // Position 0 requires the message to begin with this text; what follows it is left open.
    EXPECT_EQ(0u, prompt.boxes[0].text.find("Could not write this file:\r\r     " + Home("KZConFig.VXQ").string()));
}

// A missing file returns false without a message, and the settings already in memory stay.
TEST_F(ConfigFiles, AMissingConfigurationChangesNothing) {
    app.config.BeginnerLevel = 1;
    EXPECT_FALSE(ReadConfig(app));
    EXPECT_EQ(1, app.config.BeginnerLevel);
}

TEST_F(ConfigFiles, ThePreferencesFixtureReadsAndWritesBackByteForByte) {
    const std::string bytes = FixtureBytes("pref");
    WriteBytes(Home("pref"), bytes);
    Preferences p;
    ASSERT_TRUE(ReadPrefs(app.paths.home, p));
    EXPECT_EQ("Smith Flow Services", p.TitleComment[0]);
    EXPECT_EQ(1, p.PrefValues[1]);
    EXPECT_EQ(2, p.PrefValues[4]);
    EXPECT_EQ(0, p.PrefValues[18]);
    EXPECT_EQ(1, p.PrefValues[22]);
    EXPECT_EQ(1, p.PrefValues[25]);
    EXPECT_EQ("C:\\Engine\\estimate.exe", p.EngProgPath);
    EXPECT_EQ("Customer", p.CategoryWord);
    EXPECT_EQ("D:\\Shared\\FlowData", p.AltDataPath);
    EXPECT_EQ(1, p.UseOwnColors);
    EXPECT_EQ(1000003 % 16777216, p.GraphColor[1][1]);
    // The fixture colours follow row * 1000003 * column, wrapped to 24 bits: 3 * 48 * 1000003 =
    // 144000432 becomes 9782704.
    EXPECT_EQ((3 * 1000003 * 48) % 16777216, p.GraphColor[3][48]);
    EXPECT_EQ("29.92", p.StpBaro);
    EXPECT_EQ("60", p.StpTemp);

    ScriptedPrompt prompt;
    // The alternate folder is a separate argument, so the stored one has to be passed again to get
    // the same bytes.
    ASSERT_TRUE(SavePrefs(app.paths.home, p, p.AltDataPath, prompt));
    EXPECT_EQ(bytes, ReadBytes(Home("pref")));
}

TEST_F(ConfigFiles, AShortPreferencesFileKeepsTheRest) {
    Preferences p;
    p.StpBaro = "30.00";
    p.PrefValues[30] = 4;
    ReadPrefsText(FirstLines(FixtureBytes("pref"), 26), p);
    EXPECT_EQ(1, p.UseOwnColors);
    EXPECT_EQ("30.00", p.StpBaro);
    EXPECT_EQ(4, p.PrefValues[30]);
}

TEST_F(ConfigFiles, SavePrefsWritesTheAlternateFolderGiven) {
    ScriptedPrompt prompt;
    Preferences p;
    // The folder written is the argument, not the AltDataPath in p, which was never set here.
    ASSERT_TRUE(SavePrefs(app.paths.home, p, "E:\\Other", prompt));
    const std::string bytes = ReadBytes(Home("pref"));
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(192u, lines.size());
    EXPECT_EQ("E:\\Other", lines[24]);
    EXPECT_EQ(" 0 ", lines[25]);
}

TEST_F(ConfigFiles, TestCorrectionFileReadsWholeLinesAndToleratesShortOrMissingFiles) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("testcorr.vxq");
    WriteBytes(Home("testcorr.vxq"), bytes);
    // Mode 0 reads the file into app.corr, mode 1 writes it from there.
    ASSERT_TRUE(TestCorrFile(app, prompt, 0));
    EXPECT_EQ("1.013", app.corr.CorrFactor);
    EXPECT_EQ("Orifice check, 2 ranges", app.corr.CorrMethod);
    EXPECT_EQ("02/20/2024", app.corr.CorrDate);
    // Removed first, so the bytes compared below can only come from the write.
    fs::remove(Home("testcorr.vxq"));
    ASSERT_TRUE(TestCorrFile(app, prompt, 1));
    EXPECT_EQ(bytes, ReadBytes(Home("testcorr.vxq")));

    // Three lines cover the factor, the method and the measured flow. The fields after them still
    // hold what the fixture gave.
    WriteBytes(Home("testcorr.vxq"), "2\r\nnew method\r\n3\r\n");
    ASSERT_TRUE(TestCorrFile(app, prompt, 0));
    EXPECT_EQ("2", app.corr.CorrFactor);
    EXPECT_EQ("3", app.corr.CorrMeasCFM);
    EXPECT_EQ("150.1", app.corr.CorrStdFlow) << "a short file fills what it has";
    EXPECT_EQ("02/20/2024", app.corr.CorrDate);

    // A missing file also counts as success, but unlike a short one it empties the fields, so no
    // old correction stays in use.
    fs::remove(Home("testcorr.vxq"));
    ASSERT_TRUE(TestCorrFile(app, prompt, 0));
    EXPECT_EQ("", app.corr.CorrFactor);
    EXPECT_EQ("", app.corr.CorrDate);
}

}  // namespace
}  // namespace corvanta
