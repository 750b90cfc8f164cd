// The head-number register, the master bench specs and the weather-station calibration.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/registers.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

// Fixture for the register, bench spec and weather tests. SetUp fills app with the five values
// that make up one head record, and the tests then place or remove files under Home() and call the
// function under test with app. Results are checked in three places: the bytes left on disk, the
// fields changed in app, and the messages given to the prompt.
class Registers : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        // The head spec supplies the first line of a register record and TestTitle the second.
        // Both hold H-1022 here, so the expected records show it twice; the line break test gives
        // them different values and so pins their order.
        app.test.Spec(kSecHead, 24) = "H-1022";
        app.files.TestTitle = "H-1022";
        app.files.TestCategory = "Smith, J";
        app.test.PortTestTime[0] = "2:05 pm";
        app.test.PortTestDate[0] = "03/15/2024";
        lists.install = CORVANTA_DATA_DIR;
    }
    ComboSource lists;
};

TEST_F(Registers, TheFirstHeadNumberCreatesARegisterOfOneRecord) {
    ScriptedPrompt prompt;
    ASSERT_TRUE(UpdateHeadNumbers(app, prompt));
    // The record is head spec, title, category, time, date, each ended by CR LF, including the
    // last. That closing line end matters because older records follow directly after it.
    EXPECT_EQ("H-1022\r\nH-1022\r\nSmith, J\r\n2:05 pm\r\n03/15/2024\r\n", ReadBytes(Home("headnum.vxq")));
}

TEST_F(Registers, ANewRecordGoesInFrontOfTheOldOnesWhichKeepTheirBytes) {
    ScriptedPrompt prompt;
    const std::string old = FixtureBytes("headnum.vxq");
    WriteBytes(Home("headnum.vxq"), old);
    ASSERT_TRUE(UpdateHeadNumbers(app, prompt));
    // Comparing against the new record plus the untouched old bytes proves that existing records
    // are carried over as they stand, not parsed and written out again.
    EXPECT_EQ("H-1022\r\nH-1022\r\nSmith, J\r\n2:05 pm\r\n03/15/2024\r\n" + old, ReadBytes(Home("headnum.vxq")));
}

TEST_F(Registers, TheRegisterKeepsTheNewRecordAndTheFirstHundredOld) {
    ScriptedPrompt prompt;
    std::string old;
    // Builds 101 records of five lines labelled record-line, from r0-0 to r100-4, which is one old
    // record more than the register keeps.
    for (int r = 0; r < 101; ++r)
        for (int l = 0; l < 5; ++l) old += "r" + std::to_string(r) + "-" + std::to_string(l) + "\r\n";
    WriteBytes(Home("headnum.vxq"), old);
    ASSERT_TRUE(UpdateHeadNumbers(app, prompt));
    const std::string bytes = ReadBytes(Home("headnum.vxq"));
    const auto lines = SplitLines(bytes);
    // One new record plus 100 old ones gives 101 * 5 = 505 lines, so r100 has been dropped from
    // the end.
    ASSERT_EQ(505u, lines.size());
    EXPECT_EQ("H-1022", lines[0]);
    EXPECT_EQ("r0-0", lines[5]);
    EXPECT_EQ("r99-4", lines[504]);
}

// Records have no separator other than their count of five lines, so a raw break inside a value
// would shift every record after it. LF, CR and NUL are each written as one space.
TEST_F(Registers, ATestNameWithALineBreakKeepsEveryRecordOnItsFiveLines) {
    ScriptedPrompt prompt;
    const std::string old = FixtureBytes("headnum.vxq");
    WriteBytes(Home("headnum.vxq"), old);
    app.files.TestTitle = "new\nline";
    app.files.TestCategory = "lone\rcr";
    // The explicit length 4 is needed because building the string from the bare literal would stop
    // at the NUL and leave just "H".
    app.test.Spec(kSecHead, 24) = std::string("H\0-7", 4);
    ASSERT_TRUE(UpdateHeadNumbers(app, prompt));
    EXPECT_EQ("H -7\r\nnew line\r\nlone cr\r\n2:05 pm\r\n03/15/2024\r\n" + old, ReadBytes(Home("headnum.vxq")));
}

TEST_F(Registers, AFailedRegisterWriteKeepsTheOldRegister) {
    const std::string old = FixtureBytes("headnum.vxq");
    WriteBytes(Home("headnum.vxq"), old);
    testing::RecordingPrompt prompt;
    {
        // The fault is confined to this block, so it is over before the register is read back.
        // Failing at the rename step means new content must not have touched the old register by
        // then.
        ScopedWriteFault injected(WriteFault::Rename);
        EXPECT_FALSE(UpdateHeadNumbers(app, prompt));
    }
    EXPECT_EQ(old, ReadBytes(Home("headnum.vxq")));
    ASSERT_EQ(1u, prompt.boxes.size());
    // A find result of 0 means the message starts with this text; whatever follows it is left
    // unchecked.
    EXPECT_EQ(0u, prompt.boxes[0].text.find("Could not write this file:"));
}

TEST_F(Registers, MasterBenchSpecsLoadIntoPreviewSpecsAndSaveBackByteForByte) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("stdbench.vxq");
    WriteBytes(Home("stdbench.vxq"), bytes);
    app.test.SpecValue[0] = "current";
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    EXPECT_EQ(1, app.registers.MasterBenchState);
    EXPECT_EQ(" 3", app.test.PreviewSpecs[0]);
    EXPECT_EQ("3/14/2024  10:22 am", app.test.PreviewSpecs[26]);
    EXPECT_EQ("-76", app.test.PreviewSpecs[200]);
    EXPECT_EQ("Swirl meter", app.test.PreviewSpecs[217]);
    // Loading fills the preview specs only; the current test's own specs must survive it.
    EXPECT_EQ("current", app.test.SpecValue[0]);

    // With the file gone, the bytes compared below can only come from the save, which has to
    // rebuild them from PreviewSpecs because SpecValue[0] still holds "current".
    fs::remove(Home("stdbench.vxq"));
    prompt.ExpectMessage("Master Flow Bench Specs have been updated and saved.", "", Buttons::OK, Answer::OK);
    app.StartingNewTest = 1;
    // Cleared so that the 1 checked at the end is known to be set by the save and not left over
    // from the load.
    app.registers.MasterBenchState = 0;
    EXPECT_TRUE(MasterBenchSpecs(app, prompt, lists, kMasterSave).saved);
    EXPECT_EQ(bytes, ReadBytes(Home("stdbench.vxq")));
    EXPECT_EQ(1, app.registers.MasterBenchState);
}

TEST_F(Registers, LoadingAShortOrMissingMasterFileLeavesTheRest) {
    ScriptedPrompt prompt;
    app.test.PreviewSpecs[5] = "kept";
    app.test.PreviewSpecs[200] = "kept";
    // Two lines fill slots 0 and 1 only. Slots the file does not reach keep their earlier values
    // instead of being blanked.
    WriteBytes(Home("stdbench.vxq"), " 7\r\n 1\r\n");
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    EXPECT_EQ(" 7", app.test.PreviewSpecs[0]);
    EXPECT_EQ("kept", app.test.PreviewSpecs[5]);
    EXPECT_EQ("kept", app.test.PreviewSpecs[200]);
    fs::remove(Home("stdbench.vxq"));
    // Reset to show that a load without a file still sets the state to 1, whereas a compare
    // without a file sets it to -1.
    app.registers.MasterBenchState = 0;
    MasterBenchSpecs(app, prompt, lists, kMasterLoad);
    EXPECT_EQ(1, app.registers.MasterBenchState);
}

// Starts with a master file on disk and a current test holding the same 53 values, so a test
// changes just the specs it is about and any reported count comes from those changes.
class MasterCompare : public Registers {
protected:
    void SetUp() override {
        Registers::SetUp();
        WriteBytes(Home("stdbench.vxq"), FixtureBytes("stdbench.vxq"));
        // The current test's bench specs equal the master's.
        const auto lines = SplitLines(master_bytes = FixtureBytes("stdbench.vxq"));
        for (int v = 0; v < 27; ++v) app.test.SpecValue[v] = std::string(lines[v]);
        for (int c = 0; c < 26; ++c) app.test.SpecValue[200 + c] = std::string(lines[27 + c]);
    }
    std::string Heading() const {
        return CR("These Flow Bench specs were used for measuring CFM for the current test:\n\n      H-1022\n\n");
    }
    std::string master_bytes;
};

TEST_F(MasterCompare, MatchingSpecsAreReported) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage(Heading() + "These Flow Bench specs DO MATCH your current Master Flow Bench Specs, the bench "
                                     "you use to run your flow tests.",
                         "Settings Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    // A compare also loads the master file into the preview specs.
    EXPECT_EQ(" 3", app.test.PreviewSpecs[0]);
}

// Five specs are changed but the message counts three: 8, 12 and 6. The master's bench type is 3,
// and below type 7 specs 1 and 2 are left out of the comparison.
TEST_F(MasterCompare, TypedSpecsBelowSevenAreIgnoredOnTheSfBenches) {
    ScriptedPrompt prompt;
    app.test.SpecValue[2] = "99";   // rated pressure: spec 2 not compared on a type 3 bench
    app.test.SpecValue[8] = "5";    // readings averaged: compared
    app.test.SpecValue[12] = "77";  // a range: compared
    app.test.SpecValue[1] = " 0";   // a list other than 6 and 9: not compared below type 7
    app.test.SpecValue[6] = " 2";   // electronics list: compared
    prompt.ExpectMessage(Heading() + "There are 3 Flow Bench settings which do not match your current Master Flow Bench "
                                     "Specs, the bench you use to run your flow tests.",
                         "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
}

TEST_F(MasterCompare, CalibrationDifferencesCountOnlyForCalibratedSensors) {
    app.test.SpecValue[203] = "2";
    app.test.SpecValue[204] = ".5";
    {
        // Other data 1 (a swirl meter) with electronics: the two differences are reported.
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Heading() +
                                 CR("These Flow Bench specs DO MATCH your current Master Flow Bench Specs, the bench "
                                    "you use to run your flow tests.\n\nHowever, 2 Calibration specs for Electronic "
                                    "Sensors do NOT match.  Click on the 'See Details' button in the Electronics "
                                    "section to check these specs."),
                             "Settings Match the Master Bench Specs", Buttons::OK, Answer::OK);
        MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    }
    {
        // Other data 3: no calibrated sensors, nothing to report about calibrations.
        WriteBytes(Home("stdbench.vxq"), [&] {
            std::string b = master_bytes;
            // Changes spec 9 from 1 to 3. The preceding "10" line is part of the search so that
            // the right " 1" line is found, and both strings are 8 bytes long, so nothing else
            // moves.
            b.replace(b.find("10\r\n 1\r\n"), 8, "10\r\n 3\r\n");
            return b;
        }());
        // Set to the same value as the edited master, so that spec 9 is not itself counted.
        app.test.SpecValue[9] = " 3";
        // The single reported difference, 11 against the master's 10. Slots 203 and 204 still
        // differ, yet the message no longer mentions them.
        app.test.SpecValue[8] = "11";
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Heading() + "There are 1 Flow Bench settings which do not match your current Master Flow "
                                         "Bench Specs, the bench you use to run your flow tests.",
                             "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
        MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    }
}

TEST_F(MasterCompare, AMasterFileWithoutCalibrationLinesCounts25Differences) {
    // Cuts the file just before its first calibration line, leaving the 27 settings.
    WriteBytes(Home("stdbench.vxq"), master_bytes.substr(0, master_bytes.find("-76\r\n")));
    app.test.SpecValue[8] = "5";
    ScriptedPrompt prompt;
    // When settings differ too, both counts share one sentence under the DO NOT Match title. With
    // matching settings, calibration differences are only added as a note under the Match title.
    prompt.ExpectMessage(Heading() + "There are 1 Flow Bench settings and 25 Calibration Settings which do not match "
                                     "your current Master Flow Bench Specs, the bench you use to run your flow tests.",
                         "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
}

// A different bench type replaces the difference counts with a message naming both types.
TEST_F(MasterCompare, ADifferentBenchTypeIsReportedByName) {
    app.test.SpecValue[0] = " 6";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(Heading() + "These specs are for a SuperFlow SF 1020 Type of Flow Bench, but your current "
                                     "Master Flow Bench Specs are for a SuperFlow SF 300 Type of Flow Bench.",
                         "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);

    // A type of -1 has no name, so the text shows UNSPECIFIED with its own surrounding spaces,
    // which accounts for the double spaces in the expected message.
    app.test.SpecValue[0] = "-1";
    ScriptedPrompt unspecified;
    unspecified.ExpectMessage(Heading() + "These specs are for a  UNSPECIFIED  Type of Flow Bench, but your current "
                                          "Master Flow Bench Specs are for a SuperFlow SF 300 Type of Flow Bench.",
                              "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, unspecified, lists, kMasterCompare);

    app.test.SpecValue[0] = " 40";  // no such entry in the bench type list
    ScriptedPrompt unknown;
    unknown.ExpectMessage(Heading() + "These specs are for a  UNSPECIFIED  Type of Flow Bench, but your current "
                                      "Master Flow Bench Specs are for a SuperFlow SF 300 Type of Flow Bench.",
                          "Settings DO NOT Match the Master Bench Specs", Buttons::OK, Answer::OK);
    MasterBenchSpecs(app, unknown, lists, kMasterCompare);
}

TEST_F(MasterCompare, NoMasterFileIsReportedAndDisablesTheOpenMenu) {
    fs::remove(Home("stdbench.vxq"));
    ScriptedPrompt prompt;
    prompt.ExpectMessage(Heading() + CR("Currently, there are no Master Flow Bench specs saved for your particular "
                                        "bench.  You will be asked to enter these when you start a New Test.\n\nTo "
                                        "start a New Test, click on 'File' at the top left of the Main Screen, then "
                                        "select 'New Test'."),
                         "", Buttons::OK, Answer::OK);
    EXPECT_TRUE(MasterBenchSpecs(app, prompt, lists, kMasterCompare).disable_open_menu);
    EXPECT_EQ(-1, app.registers.MasterBenchState);
}

TEST_F(MasterCompare, WhileANewTestIsSetUpNothingIsShown) {
    ScriptedPrompt prompt;
    // This flag silences the compare both for a differing spec and for a missing master file, but
    // the state is still set to -1 in the second case.
    app.StartingNewTest = 1;
    app.test.SpecValue[8] = "5";
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    fs::remove(Home("stdbench.vxq"));
    MasterBenchSpecs(app, prompt, lists, kMasterCompare);
    EXPECT_EQ(-1, app.registers.MasterBenchState);
}

TEST_F(Registers, WeatherCalibrationReadsTheDateAndThreeFactors) {
    WriteBytes(Home("WethrCal.VXQ"), FixtureBytes("WethrCal.VXQ"));
    ReadWeatherCal(app);
    EXPECT_EQ("06/01/2025", app.registers.WeatherCalDate);
    EXPECT_DOUBLE_EQ(1.0021, app.registers.WeatherCal[0]);
    EXPECT_DOUBLE_EQ(-0.35, app.registers.WeatherCal[1]);
    EXPECT_DOUBLE_EQ(0.998, app.registers.WeatherCal[2]);
}

TEST_F(Registers, AFactorAShortWeatherFileLacksIsZero) {
    WriteBytes(Home("WethrCal.VXQ"), "07/04/2025\r\n1.01\r\n");
    // Nonzero values beforehand show that factors absent from the file are set to zero and not
    // simply left alone.
    app.registers.WeatherCal = {5, 5, 5, 5, 5};
    ReadWeatherCal(app);
    EXPECT_EQ("07/04/2025", app.registers.WeatherCalDate);
    EXPECT_DOUBLE_EQ(1.01, app.registers.WeatherCal[0]);
    EXPECT_DOUBLE_EQ(0, app.registers.WeatherCal[1]);
    EXPECT_DOUBLE_EQ(0, app.registers.WeatherCal[2]);
}

// A missing file treats the two parts differently: the factors are cleared, while the date from an
// earlier read stays.
TEST_F(Registers, WithoutAWeatherFileTheFactorsAreZeroAndTheDateIsKept) {
    app.registers.WeatherCalDate = "earlier";
    app.registers.WeatherCal = {1, 2, 3, 0, 0};
    ReadWeatherCal(app);
    EXPECT_EQ("earlier", app.registers.WeatherCalDate);
    EXPECT_DOUBLE_EQ(0, app.registers.WeatherCal[0]);
    EXPECT_DOUBLE_EQ(0, app.registers.WeatherCal[2]);
}

}  // namespace
}  // namespace corvanta
