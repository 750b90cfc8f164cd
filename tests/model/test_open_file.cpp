// OpenSpecFile's modes, the system dialog, the foreign-file hand-over, units, paths and the
// history hand-over; BlankSpecFile and CheckFileExists.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/spec_tables.h"
#include "model/test_file.h"
#include "model/unit_convert.h"
#include "model/data_columns.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;
using testing::CR;

// Lines count from 1, and every line is written back with CR LF, including a last one that had no
// line end. A number beyond the last line changes no text.
std::string ReplaceLine(const std::string& bytes, size_t line_number, const std::string& text) {
    std::string out;
    const auto lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        out.append(i + 1 == line_number ? std::string_view(text) : lines[i]);
        out.append("\r\n");
    }
    return out;
}

// Each test gets a data folder with two tests, one in English and one in metric units, plus a head
// and an engine. No conversion notice is scripted unless a test expects it, so the units chosen in
// the preferences matter to every open of M-774.
class OpenFile : public testing::FileTestBase {
protected:
    void SetUp() override {
        // Home() and app come from the base class, so its set-up has to run before the files are
        // written.
        FileTestBase::SetUp();
        WriteBytes(Home("KZRDAT/Smith/H-1021"), FixtureBytes("test_1cyl_english.vxq"));
        WriteBytes(Home("KZRDAT/Smith/M-774"), FixtureBytes("test_4cyl_metric.vxq"));
        WriteBytes(Home("Head/gm-462"), FixtureBytes("head_gm462.vxq"));
        WriteBytes(Home("ENGINE/sb400"), FixtureBytes("engine_sb400.vxq"));
    }
    // OpenSpecFile takes the mode by reference and may change it, so the mode is kept in last_mode
    // where a test can look at it afterwards. The work file is given relative to the folder of its
    // kind, for example "Smith/H-1021" for a test.
    void Open(ScriptedPrompt& prompt, int kind, const std::string& work_file, int mode) {
        app.fileio.FileKind = kind;
        app.fileio.WorkFile = work_file;
        last_mode = mode;
        OpenSpecFile(app, prompt, last_mode, hooks);
    }
    FileHooks hooks;
    int last_mode = 0;
};

TEST_F(OpenFile, ModeZeroWithoutTheSystemDialogOnlyShowsTheOpenDialog) {
    ScriptedPrompt prompt;
    int shown = 0;
    hooks.ShowOpenForm = [&] { ++shown; };
    // 77 is a value no open is expected to leave, so finding it again shows that the result wasn't
    // touched. The changed head spec does the same for the data.
    app.fileio.OpenResult = 77;
    app.test.Spec(kSecHead, 24) = "unchanged";
    Open(prompt, kFileTest, "Smith/H-1021", kOpenDialog);
    EXPECT_EQ(1, shown);
    EXPECT_EQ(77, app.fileio.OpenResult);
    EXPECT_EQ("unchanged", app.test.Spec(kSecHead, 24));
    EXPECT_EQ(kOpenDialog, last_mode);
}

TEST_F(OpenFile, ModeThreeReadsTheTestClearsTheFlagsAndTakesTheOpenedPath) {
    ScriptedPrompt prompt;
    std::vector<std::string> shown_comments;
    hooks.ShowTestComments = [&](const std::string& c) { shown_comments.push_back(c); };
    // The flags and the current port start away from 0, so the zeros below can only come from the
    // open.
    app.test.TestChanged = app.test.HeadChanged = app.test.EngineChanged = 1;
    app.test.CurPort = 5;
    Open(prompt, kFileTest, "Smith/H-1021", kOpenGiven);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(0, app.test.TestChanged);
    EXPECT_EQ(0, app.test.HeadChanged);
    EXPECT_EQ(0, app.test.EngineChanged);
    EXPECT_EQ(0, app.test.CurPort);
    // The test path is the place the file was opened from, not the path line stored inside it. The
    // head path has no such source and is taken from the file.
    EXPECT_EQ(Home("KZRDAT/Smith/H-1021").string(), app.files.TestPath);
    EXPECT_EQ("H-1021", app.files.TestTitle);
    EXPECT_EQ("Smith", app.files.TestCategory);
    EXPECT_EQ("C:\\FlowData\\Head\\sbc-202", app.files.HeadPath) << "head and engine paths come from the file";
    ASSERT_EQ(1u, shown_comments.size());
    EXPECT_EQ(app.test.TestComments, shown_comments[0]);
}

// The correction factor is held twice, in app.corr and in app.flow. If the open filled only the
// first, flows of the new test would be worked out with the factor of the one before.
TEST_F(OpenFile, TheFlowCalculationTakesTheCorrectionFactorOfTheOpenedTest) {
    ScriptedPrompt prompt;
    app.flow.CorrFactor = "9.99";  // left from an earlier test
    Open(prompt, kFileTest, "Smith/H-1021", kOpenGiven);
    ASSERT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(app.corr.CorrFactor, app.flow.CorrFactor);
    EXPECT_NE("9.99", app.flow.CorrFactor);
}

TEST_F(OpenFile, ModeOneReadsTheCurrentWorkFileAndKeepsTheFlags) {
    ScriptedPrompt prompt;
    WriteBytes(Home("kzcurdat.vxq"), FixtureBytes("test_1cyl_english.vxq"));  // found whatever its case
    // The current work may hold unsaved changes, so a flag that was set must still be set after it
    // is read back.
    app.test.TestChanged = 1;
    app.test.HeadChanged = 0;
    Open(prompt, kFileTest, "", kOpenCurrentWork);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(1, app.test.TestChanged);
    // Here the test path does come from the file's own path line, because the work file's location
    // says nothing about where the test belongs.
    EXPECT_EQ("C:\\FlowData\\KZRDAT\\Smith, J\\H-1021", app.files.TestPath);
    EXPECT_EQ(2, app.test.PortCnt);
}

// A test opened from a file is counted (a screen filled before knows its form is of another test);
// the current work read back (the same test, after a graph or report) and heads are not.
TEST_F(OpenFile, OnlyATestFileOpenedAsTheCurrentTestCountsAsAnotherTestOpened) {
    ScriptedPrompt prompt;
    WriteBytes(Home("kzcurdat.vxq"), FixtureBytes("test_1cyl_english.vxq"));
    Open(prompt, kFileTest, "", kOpenCurrentWork);
    ASSERT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(0, app.TestsOpened);
    Open(prompt, kFileHead, "gm-462", kOpenGiven);
    EXPECT_EQ(0, app.TestsOpened);
    Open(prompt, kFileTest, "Smith/H-1021", kOpenGiven);
    ASSERT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(1, app.TestsOpened);
    Open(prompt, kFileTest, "Smith/H-1021", kOpenGiven);  // the same file again: its tables afresh
    EXPECT_EQ(2, app.TestsOpened);
}

TEST_F(OpenFile, FolderNamesAreFoundRegardlessOfLetterCase) {
    ScriptedPrompt prompt;
    // The outer folder is renamed first, so the second rename already goes through its new name.
    // The typed path then differs from the disk in the case of the category and the file, and the
    // stored path has to take the spelling on disk.
    fs::rename(Home("KZRDAT"), Home("kzrdat"));
    fs::rename(Home("kzrdat/Smith"), Home("kzrdat/SMITH"));
    Open(prompt, kFileTest, "smith/h-1021", kOpenGiven);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(Home("kzrdat/SMITH/H-1021").string(), app.files.TestPath);
}

TEST_F(OpenFile, APreviewFillsPreviewSpecsAndLeavesTheCurrentTestAsItWas) {
    ScriptedPrompt prompt;
    // Metric units are chosen so that M-774 opens without the conversion notice, which would fail
    // this prompt.
    app.prefs.PrefValues[18] = 1;
    Open(prompt, kFileTest, "Smith/M-774", kOpenGiven);
    // Copies of the current test are taken before the preview. M-774 has eight ports and H-1021
    // two, so a preview that wrote into the test would show in the port count as well.
    const DataTable data = app.test.TestData;
    const std::string comments = app.test.TestComments;
    const std::string head_comments = app.test.HeadComments;
    const SpecTable specs = app.test.SpecValue;
    app.test.CurPort = 4;

    Open(prompt, kFileTest, "Smith/H-1021", kOpenPreview);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_TRUE(data == app.test.TestData);
    EXPECT_TRUE(specs == app.test.SpecValue);
    EXPECT_EQ(8, app.test.PortCnt);
    EXPECT_EQ(6, app.test.NumPoints);
    EXPECT_EQ(comments, app.test.TestComments);
    EXPECT_EQ(head_comments, app.test.HeadComments);
    // The current port is the exception: a preview sets it back to 0 as a full open does.
    EXPECT_EQ(0, app.test.CurPort);
    EXPECT_EQ("H-1021", app.test.PreviewSpecs[54]);
    EXPECT_EQ("10:22 am", app.test.PreviewSpecs[91]) << "port 0's test time";
    EXPECT_EQ("03/14/2024", app.test.PreviewSpecs[92]) << "port 0's test date";
    EXPECT_EQ("45", app.test.PreviewSpecs[93]) << "the last line of the port blocks";
    EXPECT_EQ("Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n", app.fileio.SavedComments[0]);
    // The first saved comment is the previewed file's own, while the second one still equals the
    // head comments of the current test.
    EXPECT_EQ(head_comments, app.fileio.SavedComments[1]);
    EXPECT_EQ(Home("KZRDAT/Smith/M-774").string(), app.files.TestPath);
}

// The file's comments go to the first saved slot for a head too, and the head comments of the
// current test must not be touched on the way. Spec 54 reads "GM-462" in capitals, so it comes
// from inside the file and not from the file name.
TEST_F(OpenFile, AHeadPreviewLeavesTheHeadCommentsAndShowsTheFilesOwn) {
    ScriptedPrompt prompt;
    app.test.HeadComments = "mine\r\n";
    Open(prompt, kFileHead, "gm-462", kOpenPreview);
    EXPECT_EQ("mine\r\n", app.test.HeadComments);
    EXPECT_EQ("Double hump casting\r\nBowl blended only\r\n", app.fileio.SavedComments[0]);
    EXPECT_EQ("GM-462", app.test.PreviewSpecs[54]);
}

TEST_F(OpenFile, TheListingModeReadsOnlyUpToSpec61AndReturnsAtOnce) {
    ScriptedPrompt prompt;
    // Marks placed just behind the last line that is read and far behind it. A listing that read
    // one line too many would overwrite slot 62.
    app.test.PreviewSpecs[62] = "kept";
    app.test.PreviewSpecs[91] = "kept";
    app.fileio.OpenedFromHistory = 1;  // the early return skips the end of the call
    Open(prompt, kFileTest, "Smith/H-1021", kOpenListing);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ("H-1021", app.test.PreviewSpecs[54]);
    EXPECT_EQ("28", app.test.PreviewSpecs[61]);
    EXPECT_EQ("kept", app.test.PreviewSpecs[62]);
    EXPECT_EQ("kept", app.test.PreviewSpecs[91]);
    EXPECT_EQ(1, app.fileio.OpenedFromHistory);
}

TEST_F(OpenFile, TheFilteredListingReadsSpecsAndTheFirstTwoCommentBlocks) {
    ScriptedPrompt prompt;
    Open(prompt, kFileTest, "Smith/H-1021", kOpenFiltered);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    // This mode goes on past spec 61, where the plain listing stops.
    EXPECT_EQ("350 Chevy", app.test.PreviewSpecs[90]);
    EXPECT_EQ("Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n", app.fileio.SavedComments[0]);
    EXPECT_EQ("Casting 3917291, angle plug\r\n", app.fileio.SavedComments[1]);
    // No test was opened before, so 0 shows that the port data was passed over and not loaded.
    EXPECT_EQ(0, app.test.PortCnt);
}

// Both modes must count the same number of lines for the data, though only one of them needs it. A
// miscount in the filtered listing would put other lines into slots 91 and 93.
TEST_F(OpenFile, TheFilteredListingPassesOverTheDataToTheSameLinesAsThePreview) {
    ScriptedPrompt prompt;
    Open(prompt, kFileTest, "Smith/H-1021", kOpenPreview);
    const std::string last_port_line = app.test.PreviewSpecs[93];
    const std::string leak_time = app.test.PreviewSpecs[91];
    ASSERT_FALSE(last_port_line.empty());
    // Both slots are emptied between the two reads, so a match can't be a value left over from the
    // preview.
    app.test.PreviewSpecs[91] = app.test.PreviewSpecs[93] = "";
    Open(prompt, kFileTest, "Smith/H-1021", kOpenFiltered);
    EXPECT_EQ(last_port_line, app.test.PreviewSpecs[93]);
    EXPECT_EQ(leak_time, app.test.PreviewSpecs[91]);
}

TEST_F(OpenFile, TheListingModesRefuseForeignDamagedAndMissingFilesSilently) {
    // One file has a first line of another program, the other has the right first line but ends
    // after two more. The third name in the loop doesn't exist.
    WriteBytes(Home("KZRDAT/Smith/foreign"), "SuperFlow test\r\n1\r\n");
    WriteBytes(Home("KZRDAT/Smith/damaged"), "KZR-VXQ*3.00\r\n 40 \r\n 5 \r\n");
    bool foreign_called = false;
    // The hook would report a recognised file by returning 4, so the refused result below also
    // shows that its answer wasn't used.
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest&) {
        foreign_called = true;
        return 4;
    };
    for (int mode : {kOpenListing, kOpenFiltered}) {
        for (const char* name : {"Smith/foreign", "Smith/damaged", "Smith/missing"}) {
            SCOPED_TRACE(name);
            ScriptedPrompt prompt;  // no box
            app.fileio.OpenFailed = 0;
            Open(prompt, kFileTest, name, mode);
            EXPECT_EQ(kOpenRefused, app.fileio.OpenResult);
            // OpenFailed stays 0 although the open was refused, so after a listing only OpenResult
            // tells that the file can't be shown.
            EXPECT_EQ(0, app.fileio.OpenFailed);
        }
    }
    EXPECT_FALSE(foreign_called);
}

TEST_F(OpenFile, ModeSixLoadsAGraphTestInTheProgramsUnitsButKeepsTheTestsIdentity) {
    // A metric file with English units: converted like every other test on the graph, without the
    // conversion notice (the graph reads it again at every build).
    ScriptedPrompt prompt;
    app.files.TestPath = "C:\\mine\\KZRDAT\\x\\t1";
    app.files.TestTitle = "t1";
    app.files.HeadPath = "C:\\mine\\Head\\h1";
    app.test.TestChanged = 1;
    // The current test's own conversion memory, which must not reach the graphed test.
    app.unit_memory.test_path = app.files.TestPath;
    app.unit_memory.metric = 1;
    // The remembered cell is port 0, point 1, column 0, where M-774 has its lift of 2.00. If this
    // memory reached the graphed test, 9.999 could come up there in place of .079.
    app.unit_memory.values[UnitMemoryCellKey(0, 1, 0)] = UnitMemoryEntry{"2.00", "9.999"};
    const UnitMemory memory = app.unit_memory;
    // In this mode the full path is handed over in TestCategory and the work file stays empty.
    // TestPath can't serve for it, as it must still name the current test afterwards.
    app.files.TestCategory = Home("KZRDAT/Smith/M-774").string();
    Open(prompt, kFileTest, "", kOpenForGraph);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(8, app.test.PortCnt);
    // 2 / 25.4 = .0787, written with three decimals.
    EXPECT_EQ(".079", app.test.Cell(0, 1, 0)) << "2 mm in inches";
    EXPECT_EQ("C:\\mine\\KZRDAT\\x\\t1", app.files.TestPath);
    EXPECT_EQ("t1", app.files.TestTitle);
    EXPECT_EQ("C:\\mine\\Head\\h1", app.files.HeadPath);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ(app.unit_memory.test_path, memory.test_path);
    ASSERT_EQ(app.unit_memory.values.size(), 1u) << "the current test's conversion memory stays as it was";
    EXPECT_EQ(app.unit_memory.values.begin()->second.before, "9.999");
}

// Reading another head alters the test that contains it, so the test becomes changed. The head
// itself now agrees with its file, so its own flag is cleared.
TEST_F(OpenFile, AHeadReadInModeThreeMarksTheTestChangedAndTakesItsPath) {
    ScriptedPrompt prompt;
    app.test.TestChanged = 0;
    app.test.HeadChanged = 1;
    Open(prompt, kFileHead, "gm-462", kOpenGiven);
    EXPECT_EQ(1, app.test.TestChanged);
    EXPECT_EQ(0, app.test.HeadChanged);
    EXPECT_EQ(Home("Head/gm-462").string(), app.files.HeadPath);
    EXPECT_EQ("gm-462", app.files.HeadTitle);
}

TEST_F(OpenFile, ExampleHeadsAndEnginesComeFromTheExampleFolders) {
    ScriptedPrompt prompt;
    // The name exists only in XENGINE, so the read succeeds only if OpenExampleFile leads the
    // search away from the ENGINE folder.
    WriteBytes(Home("XENGINE/demo"), FixtureBytes("engine_sb400.vxq"));
    app.fileio.OpenExampleFile = 1;
    Open(prompt, kFileEngine, "demo", kOpenGiven);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(Home("XENGINE/demo").string(), app.files.EnginePath);
    EXPECT_EQ(1, app.fileio.EngineFileRead);
}

TEST_F(OpenFile, AMetricFileOpenedWithEnglishUnitsIsConvertedWithANotice) {
    ScriptedPrompt prompt;
    // The Open dialog hands over category\name; the notice names the file as found on disk.
    const std::string path = app.prefs.DataPath + "/KZRDAT/Smith/M-774";
    prompt.ExpectMessage(CR("This file:\n\n    " + path +
                            "\n\nWas saved with Metric units but the program is set to English units in the "
                            "Preferences menu.  All the numbers in this file will be converted to English units."),
                         kAppTitle, Buttons::OK, Answer::OK);
    // The name is given with a backslash while the notice shows the path with forward slashes, so
    // the text comes from the file that was found and not from what was handed over.
    Open(prompt, kFileTest, "Smith\\M-774", kOpenGiven);
    EXPECT_EQ(".079", app.test.Cell(0, 1, 0)) << "2.00 mm";
    // Temperatures need an offset as well as a factor: 21 x 1.8 + 32 = 69.8.
    EXPECT_EQ("69.8", app.test.Cell(0, 1, 5)) << "21 degrees C";
}

TEST_F(OpenFile, AnEnglishHeadOpenedWithMetricUnitsIsConverted) {
    ScriptedPrompt prompt;
    app.prefs.PrefValues[18] = 1;
    app.files.HeadPath = "before";
    prompt.ExpectMessage(CR("This file:\n\n    " + Home("Head/gm-462").string() +
                            "\n\nWas saved with English units but the program is set to Metric units in the "
                            "Preferences menu.  All the numbers in this file will be converted to Metric units."),
                         kAppTitle, Buttons::OK, Answer::OK);
    Open(prompt, kFileHead, "gm-462", kOpenGiven);
    // 1.940 x 25.4 = 49.276, rounded to two decimals.
    EXPECT_EQ("49.28", app.test.Spec(kSecHead, 1)) << "1.940 in";
    // An empty text must not be converted as if it were 0, or blank fields would fill up with
    // numbers.
    EXPECT_EQ("", app.test.Spec(kSecHeadDetails, 4)) << "an empty head detail stays empty";
}

// Found by fuzzing: a head or engine converted when it was opened kept its old unit marker when
// saved on its own, so the next open converted its numbers a second time.
TEST_F(OpenFile, AConvertedHeadOrEngineSavedOnItsOwnOpensAgainWithoutASecondConversion) {
    app.prefs.PrefValues[18] = 1;
    for (int kind : {kFileHead, kFileEngine}) {
        SCOPED_TRACE(kind);
        const std::string name = kind == kFileHead ? "gm-462" : "sb400";
        const std::string folder = kind == kFileHead ? "Head/" : "ENGINE/";
        // This prompt records the boxes instead of comparing them with a script, so the notice is
        // only counted here. Its wording is checked in the tests above.
        testing::RecordingPrompt converted;
        app.fileio.FileKind = kind;
        app.fileio.WorkFile = name;
        int open_mode = kOpenGiven;
        OpenSpecFile(app, converted, open_mode);
        ASSERT_EQ(1u, converted.boxes.size()) << "the conversion notice";
        app.fileio.FileKind = kind;
        app.fileio.SaveMode = 3;
        app.fileio.WorkFile = Home(folder + "saved").string();
        // No box is scripted here. A second conversion notice during the save or the next open
        // would therefore fail the test.
        ScriptedPrompt quiet;
        SaveSpecFile(app, quiet);
        ASSERT_EQ(1, app.fileio.SaveWritten);

        // A fresh state with only the paths and preferences copied over has no memory of the first
        // conversion, so the saved file alone must tell which units it holds.
        AppState again;
        again.paths = app.paths;
        again.prefs = app.prefs;
        InitSpecMenuTables(again.test);
        again.fileio.FileKind = kind;
        again.fileio.WorkFile = "saved";
        int mode = kOpenGiven;
        OpenSpecFile(again, quiet, mode);
        ASSERT_EQ(kOpenRead, again.fileio.OpenResult);
        // Only the specs that belong to this kind of file are compared, since the rest of the
        // fresh state was never filled.
        for (const SpecRange& range : FileSpecRanges(app.test, kind))
            for (int i = range.first; i <= range.last; ++i) EXPECT_EQ(app.test.SpecValue[i], again.test.SpecValue[i]) << i;
    }
}

TEST_F(OpenFile, UnitMarkersAtTheBoundsCountAsTheChosenSystem) {
    struct Case {
        double marker;
        bool metric;
        bool converts;
    };
    // With metric chosen, markers from 4999 to 5050 need no conversion. With English chosen, only
    // markers strictly between these bounds do. Both bounds therefore count as whichever system is
    // set: 5050 converts in neither case, while 5049.5 converts under English.
    const Case cases[] = {{5000, true, false}, {4999, true, false}, {5050, true, false}, {0, true, true},
                          {5051, true, true},  {4998, true, true},  {5000, false, true}, {4999, false, false},
                          {5050, false, false}, {0, false, false},  {5049.5, false, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.converts, MarkerNeedsConversion(c.marker, c.metric)) << c.marker << " metric " << c.metric;
}

TEST_F(OpenFile, TheSystemDialogSuppliesTheFileAndModeBecomesThree) {
    ScriptedPrompt prompt;
    std::vector<SystemDialogRequest> requests;
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        requests.push_back(r);
        return Home("KZRDAT/Smith/H-1021").string();
    };
    app.fileio.UseWinDialog = 1;
    // With no current test path the dialog starts in the EXAMPLES folder of the tests.
    app.files.TestPath = "";
    // The mode passed in asks for the current work file, but the dialog takes precedence. Once a
    // file is picked the mode changes to kOpenGiven, so the rest of the open treats it as a file
    // named by the user.
    Open(prompt, kFileTest, "C:\\x", kOpenCurrentWork);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("Open a File", requests[0].title);
    EXPECT_EQ("All Files (*.*)|*.*", requests[0].filter);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(app.prefs.DataPath + "/KZRDAT/EXAMPLES", requests[0].initial_dir);
    EXPECT_EQ("", app.fileio.WorkFile) << "a work file holding a folder is emptied";
    EXPECT_EQ(kOpenGiven, last_mode);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(Home("KZRDAT/Smith").string(), app.fileio.LastDlgFolder);
    // The request for the dialog is used up by this open and has to be set again for the next one.
    EXPECT_EQ(0, app.fileio.UseWinDialog);
    EXPECT_EQ(Home("KZRDAT/Smith/H-1021").string(), app.files.TestPath);
}

TEST_F(OpenFile, TwoRefusedFilesInTheDialogShowTheBoxTwiceAndTheDialogThreeTimes) {
    WriteBytes(Home("KZRDAT/Smith/bad1"), "not ours\r\n");
    // This is a sound file of the program but holds a head. Opening it as a test is refused with
    // the same box as a file of unknown origin.
    WriteBytes(Home("KZRDAT/Smith/bad2"), FixtureBytes("head_gm462.vxq"));
    const std::vector<std::string> answers = {Home("KZRDAT/Smith/bad1").string(), Home("KZRDAT/Smith/bad2").string(),
                                              Home("KZRDAT/Smith/H-1021").string()};
    std::vector<SystemDialogRequest> requests;
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        requests.push_back(r);
        // The request is stored before the answer is picked, so the first call finds a size of 1
        // and takes answer 0.
        return answers[requests.size() - 1];
    };
    ScriptedPrompt prompt;
    prompt.ExpectMessage(NotCorvantaFileText(answers[0]), "", Buttons::OK, Answer::OK);
    prompt.ExpectMessage(NotCorvantaFileText(answers[1]), "", Buttons::OK, Answer::OK);
    app.fileio.UseWinDialog = 1;
    Open(prompt, kFileTest, "", kOpenDialog);
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("bad1", requests[1].file_name) << "the dialog starts again at the refused file";
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    // The flag isn't cleared by the good file that follows, so OpenFailed alone doesn't tell how
    // the open ended. OpenResult does.
    EXPECT_EQ(1, app.fileio.OpenFailed) << "left by the refusals";
    EXPECT_EQ(2, app.test.PortCnt);
}

TEST_F(OpenFile, CancelInTheSystemDialogChangesNothing) {
    ScriptedPrompt prompt;
    hooks.SystemFileDialog = [](const SystemDialogRequest&) -> std::optional<std::string> { return std::nullopt; };
    app.fileio.UseWinDialog = 1;
    // The three values set here differ from what a finished open of this test would leave, so any
    // step taken after the cancel would show.
    app.fileio.OpenFailed = 0;
    app.fileio.OpenResult = 9;
    app.test.PortCnt = 4;
    Open(prompt, kFileTest, "", kOpenDialog);
    EXPECT_EQ(9, app.fileio.OpenResult);
    EXPECT_EQ(0, app.fileio.OpenFailed);
    EXPECT_EQ(4, app.test.PortCnt);
    // Even a cancelled dialog uses up the request.
    EXPECT_EQ(0, app.fileio.UseWinDialog);
    EXPECT_EQ(kOpenDialog, last_mode);
}

TEST_F(OpenFile, TheRemovableDriveUsesTheSystemDialogAtTheDrivesRoot) {
    ScriptedPrompt prompt;
    std::vector<SystemDialogRequest> requests;
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        requests.push_back(r);
        return std::nullopt;
    };
    app.prefs.FloppyDrive = "E:\\";
    // The mode asks for a given file and UseWinDialog isn't set in this test. The removable drive
    // setting alone brings up the dialog, which starts at the drive and not in the data folder.
    app.fileio.FloppyMode = 1;
    Open(prompt, kFileTest, "H-1021", kOpenGiven);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("E:\\", requests[0].initial_dir);
}

// A first line that isn't the current one sends the file to the hook, which fills the test itself.
// The open then adds what the hook left out: Untitled paths for head and engine, and empty engine
// comments so that those of the test before don't stay behind.
TEST_F(OpenFile, AnOlderTestConvertedByTheForeignReaderGetsUntitledHeadAndEngine) {
    ScriptedPrompt prompt;
    WriteBytes(Home("KZRDAT/Smith/old21"), "KZR2100TEST-VXQ\r\nmore\r\n");
    ForeignFileRequest seen;
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        seen = r;
        app.test.PortCnt = 2;
        // The hook's return value becomes OpenResult as it stands.
        return 1;
    };
    app.test.EngineComments = "old engine note";
    Open(prompt, kFileTest, "Smith/old21", kOpenGiven);
    EXPECT_EQ("KZR2100TEST-VXQ", seen.first_line);
    EXPECT_EQ(kOpenGiven, seen.mode);
    EXPECT_EQ(1, app.fileio.OpenResult);
    EXPECT_EQ(app.prefs.DataPath + "/ENGINE/Untitled", app.files.EnginePath);
    EXPECT_EQ(app.prefs.DataPath + "/Head/Untitled", app.files.HeadPath);
    EXPECT_EQ("Untitled", app.files.HeadTitle);
    EXPECT_EQ("", app.test.EngineComments);
    EXPECT_EQ(Home("KZRDAT/Smith/old21").string(), app.files.TestPath);
}

// The hook has already dealt with the user by this point, so the open only records the failure. A
// box on top of that would fail the empty prompt.
TEST_F(OpenFile, AForeignTestImportedAndSavedEndsTheOpenAsFailedWithoutABox) {
    ScriptedPrompt prompt;
    WriteBytes(Home("KZRDAT/Smith/wf.dat"), "foreign\r\n");
    hooks.ReadOldOrForeignFile = [](const ForeignFileRequest&) { return kOpenImportCancelled; };
    app.fileio.OpenFailed = 0;
    Open(prompt, kFileTest, "Smith/wf.dat", kOpenGiven);
    EXPECT_EQ(1, app.fileio.OpenFailed);
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
}

TEST_F(OpenFile, AForeignFileRecognisedForAPreviewHandsItsCommentsOver) {
    ScriptedPrompt prompt;
    WriteBytes(Home("KZRDAT/Smith/wf.dat"), "foreign\r\n");
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest&) {
        // The hook writes into the current test's comments, the only place it has for them. The
        // open must move that text to the first saved slot and put "current" back.
        app.test.TestComments = "WinFlow test of a 2 valve head";
        return 4;
    };
    app.test.TestComments = "current";
    Open(prompt, kFileTest, "Smith/wf.dat", kOpenPreview);
    EXPECT_EQ(4, app.fileio.OpenResult);
    EXPECT_EQ("current", app.test.TestComments);
    EXPECT_EQ("WinFlow test of a 2 valve head", app.fileio.SavedComments[0]);
}

// Three states are reset along with the read: the history flag, so that the next open is an
// ordinary one, the lift message flag, so that the notice can appear again for this test, and the
// list, where the earlier first entry moves down by one.
TEST_F(OpenFile, AnOpenFromTheHistoryLogPutsTheTestAtTheTopOfTheList) {
    ScriptedPrompt prompt;
    int finished = 0;
    hooks.FinishHistoryOpen = [&] { ++finished; };
    app.fileio.OpenedFromHistory = 1;
    app.LiftMsgShown = 1;
    app.history.HistFile[0] = "something else";
    Open(prompt, kFileTest, "Smith/H-1021", kOpenGiven);
    EXPECT_EQ(1, finished);
    EXPECT_EQ(0, app.fileio.OpenedFromHistory);
    EXPECT_EQ(0, app.LiftMsgShown);
    EXPECT_EQ(1, app.TestLoaded);
    EXPECT_EQ(Home("KZRDAT/Smith/H-1021").string(), app.history.HistFile[0]);
    EXPECT_EQ("something else", app.history.HistFile[1]);
}

// On this bench a range cell can hold several hole numbers side by side. The open replaces them
// with one range and rescales the reading so that range flow times reading stays the same: 64 x 40
// = 2560, and 84 x 30.48 is again about 2560.
TEST_F(OpenFile, RangeCellsOfOpenHolesOnTheOrificeBenchBecomeRanges) {
    ScriptedPrompt prompt;
    std::string bytes = FixtureBytes("test_1cyl_english.vxq");
    bytes = ReplaceLine(bytes, 4, " 1");              // bench type 1
    bytes = ReplaceLine(bytes, 257 + 1 + 2, "12");     // port 0, point 1: holes 1 and 2 (29 CFM)
    bytes = ReplaceLine(bytes, 257 + 13 + 3, "2");     // point 2: one character stays a range
    bytes = ReplaceLine(bytes, 257 + 26 + 3, "24");    // point 3: holes 2 and 4 (64 CFM)
    bytes = ReplaceLine(bytes, 257 + 26 + 5, "40");
    bytes = ReplaceLine(bytes, 257 + 39 + 3, "ab");    // point 4: holes that are no number
    WriteBytes(Home("KZRDAT/Smith/orifice"), bytes);
    Open(prompt, kFileTest, "Smith/orifice", kOpenGiven);
    EXPECT_EQ("3", app.test.Cell(0, 1, 2));
    EXPECT_EQ("60.5", app.test.Cell(0, 1, 4)) << "29 CFM is range 3 exactly: reading unchanged";
    EXPECT_EQ("2", app.test.Cell(0, 2, 2));
    EXPECT_EQ("63.5", app.test.Cell(0, 2, 4));
    EXPECT_EQ("6", app.test.Cell(0, 3, 2));
    EXPECT_EQ("30.48", app.test.Cell(0, 3, 4)) << "40 x 64 / 84";
    // Text that names no holes can't be turned into a range, so the cell is blanked instead of
    // kept.
    EXPECT_EQ("", app.test.Cell(0, 4, 2));
}

TEST_F(OpenFile, MissingPathLinesGetTheUntitledDefaults) {
    ScriptedPrompt prompt;
    std::string bytes = FixtureBytes("test_1cyl_english.vxq");
    const auto lines = SplitLines(bytes);
    std::string cut;
    // The last three lines are left off. The blank line added below takes the place of the test
    // path, and the lines for the other two paths are missing altogether.
    for (size_t i = 0; i + 3 < lines.size(); ++i) cut += std::string(lines[i]) + "\r\n";
    cut += "   \r\n";  // an empty test path line
    WriteBytes(Home("KZCURDAT.VXQ"), cut);
    // The current work file is used because in this mode the test path is read from the file. With
    // a given file the opened path would replace it and hide the default.
    Open(prompt, kFileTest, "", kOpenCurrentWork);
    EXPECT_EQ(app.prefs.DataPath + "/KZRDAT/Untitled", app.files.TestPath);
    EXPECT_EQ(app.prefs.DataPath + "/Head/Untitled", app.files.HeadPath);
    EXPECT_EQ(app.prefs.DataPath + "/ENGINE/Untitled", app.files.EnginePath);
    EXPECT_EQ("Untitled", app.files.TestTitle);
}

// ---------------------------------------------------------------------------------------------

TEST_F(OpenFile, BlankingTheEngineEmptiesItsSpecsAndSetsTheListDefaults) {
    int blanked = -1;
    hooks.BlankScreenControls = [&](int kind) { blanked = kind; };
    // Every spec carries its own number, so a value that survives shows at once which position was
    // skipped.
    for (int i = 0; i < 40; ++i) app.test.Spec(kSecEngine, i) = "v" + std::to_string(i);
    app.test.Spec(kSecHead, 1) = "2.020";
    app.test.EngineComments = "note";
    app.files.EnginePath = "C:\\x\\ENGINE\\e1";
    app.files.EngineTitle = "e1";
    app.test.EngineChanged = 1;
    app.test.TestChanged = 0;
    app.fileio.FileKind = kFileEngine;
    BlankSpecFile(app, hooks);
    EXPECT_EQ(kFileEngine, blanked);
    EXPECT_EQ("-1", app.test.Spec(kSecEngine, 11)) << "a list choice";
    EXPECT_EQ("", app.test.Spec(kSecEngine, 14)) << "list 14 is emptied like a text";
    EXPECT_EQ("", app.test.Spec(kSecEngine, 0));
    EXPECT_EQ("0", app.test.Spec(kSecEngine, 8));
    EXPECT_EQ("0", app.test.Spec(kSecEngine, 30));
    EXPECT_EQ("v31", app.test.Spec(kSecEngine, 31));
    EXPECT_EQ("", app.test.Spec(kSecEngine, 32));
    EXPECT_EQ("", app.test.Spec(kSecEngine, 33));
    EXPECT_EQ("v35", app.test.Spec(kSecEngine, 35));
    // The head specs share the same table, so this guards against clearing beyond the engine's
    // section.
    EXPECT_EQ("2.020", app.test.Spec(kSecHead, 1));
    EXPECT_EQ("", app.test.EngineComments);
    EXPECT_EQ("", app.files.EnginePath);
    EXPECT_EQ("", app.files.EngineTitle);
    EXPECT_EQ(0, app.test.EngineChanged);
    // The engine now matches no file and has nothing to save, but the test that contained it did
    // change.
    EXPECT_EQ(1, app.test.TestChanged);
}

TEST_F(OpenFile, BlankingTheHeadKeepsSpec23AndEmptiesAllDetails) {
    for (int i = 0; i < 30; ++i) app.test.Spec(kSecHead, i) = "h" + std::to_string(i);
    for (int i = 0; i < 70; ++i) app.test.Spec(kSecHeadDetails, i) = "d" + std::to_string(i);
    app.test.HeadComments = "c";
    app.files.HeadPath = "p";
    app.fileio.FileKind = kFileHead;
    BlankSpecFile(app, hooks);
    EXPECT_EQ("-1", app.test.Spec(kSecHead, 0));
    EXPECT_EQ("-1", app.test.Spec(kSecHead, 15)) << "a list choice";
    // The cylinder lists count from their first entry wherever they are read: "-1" would be saved
    // while the main window works with "0".
    EXPECT_EQ("0", app.test.Spec(kSecHead, 20));
    EXPECT_EQ("0", app.test.Spec(kSecHead, 21));
    EXPECT_EQ("0", app.test.Spec(kSecHead, 22));
    EXPECT_EQ("", app.test.Spec(kSecHead, 25)) << "the customer is a text";
    EXPECT_EQ("", app.test.Spec(kSecHead, 1));
    EXPECT_EQ("h23", app.test.Spec(kSecHead, 23));
    EXPECT_EQ("h26", app.test.Spec(kSecHead, 26));
    // Detail 27 is emptied here although blanking the details on their own leaves it alone.
    EXPECT_EQ("", app.test.Spec(kSecHeadDetails, 27));
    EXPECT_EQ("", app.test.Spec(kSecHeadDetails, 63));
    EXPECT_EQ("d64", app.test.Spec(kSecHeadDetails, 64));
    EXPECT_EQ("", app.test.HeadComments);
    EXPECT_EQ("", app.files.HeadPath);
    EXPECT_EQ(1, app.test.TestChanged);
}

// Details 25 to 29, 55 to 59 and those above 63 keep their text. Unlike blanking a head or an
// engine, this doesn't mark the test as changed.
TEST_F(OpenFile, BlankingHeadDetailsSkipsTheFieldlessOnes) {
    for (int i = 0; i < 70; ++i) app.test.Spec(kSecHeadDetails, i) = "d";
    app.fileio.FileKind = kFileHeadDetails;
    app.test.TestChanged = 0;
    BlankSpecFile(app, hooks);
    for (int i = 0; i < 70; ++i) {
        const bool kept = (i >= 25 && i <= 29) || (i >= 55 && i <= 59) || i > 63;
        EXPECT_EQ(kept ? "d" : "", app.test.Spec(kSecHeadDetails, i)) << i;
    }
    EXPECT_EQ(0, app.test.TestChanged);
}

TEST_F(OpenFile, CheckFileExistsTellsUsableMissingAndInvalidNames) {
    struct Case {
        std::string work_file;
        int expected;
    };
    fs::create_directories(Home("KZRDAT/Smith/folder"));
    // 0 means usable, 2 missing and 1 an invalid name. A folder counts as missing, since it can't
    // be opened as a file, while a path that ends in a separator has an empty name and is invalid.
    // Letter case doesn't matter for finding the file.
    const Case cases[] = {
        {Home("KZRDAT/Smith/H-1021").string(), 0},
        {Home("kzrdat/smith/h-1021").string(), 0},
        {Home("KZRDAT/Smith/none").string(), 2},
        {Home("no/such/folder/x").string(), 2},
        {Home("KZRDAT/Smith/folder").string(), 2},
        {Home("KZRDAT/Smith/a?b").string(), 1},
        {Home("KZRDAT/Smith/").string(), 1},
        {Home("KZRDAT/Smith/" + std::string(300, 'n')).string(), 1},
    };
    const std::string invalid = CR(
        "You have entered an invalid file name.\n\nFile names must be from 1 to 11 characters long.  If you use a "
        "period (.), there can be no more than 8 characters before the period and no more than 3 characters after "
        "the period.\n\nNames must not include spaces or these characters:\n\n/ \\ [ ] : | < > + = ; , * ?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work_file.substr(0, 80));
        ScriptedPrompt prompt;
        // Only an invalid name brings up a box. A missing file is reported through FileCheck
        // alone.
        if (c.expected == 1) prompt.ExpectMessage(invalid, "Invalid File Name", Buttons::OK, Answer::OK);
        app.fileio.WorkFile = c.work_file;
        // 9 is none of the three results, so the check must set the value itself.
        app.fileio.FileCheck = 9;
        CheckFileExists(app.fileio, prompt);
        EXPECT_EQ(c.expected, app.fileio.FileCheck);
    }
}

// A metric test opened under English units (converted at the opening), saved under another name or
// in its own place, and switched back to metric gives back every text the file had: 1.00 mm stays
// 1.00, not .99. Only what the program works out again (L/D, flow before leakage, the summary and
// the unit markers) is left out of the comparison.
TEST_F(OpenFile, AConvertedTestSavedAndSwitchedBackKeepsItsOwnTexts) {
    struct Road {
        const char* name;
        int save_mode;         // 3 a given path (Save As, the Save dialog), 2 Save to its own place
        const char* saved_as;  // below the data folder
    };
    const Road roads[] = {{"Save As", 3, "KZRDAT/Smith/Moto4V-Copy"}, {"Save", 2, "KZRDAT/Smith/Moto4V-Metric"}};
    const std::string example = testing::ReadBytes(fs::path(CORVANTA_DATA_DIR) / "KZRDAT/EXAMPLES/Moto4V-Metric");
    ASSERT_FALSE(example.empty());
    SpecFileContent original;
    // The file is parsed directly, without the unit conversion of an open, which gives the texts
    // exactly as they stand in it.
    ASSERT_TRUE(ParseSpecFile(example, kFileTest, app.test, ReadDepth::Full, original).ok);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The Save road writes over this very file, so each road starts from the untouched
        // example.
        WriteBytes(Home("KZRDAT/Smith/Moto4V-Metric"), example);
        testing::RecordingPrompt prompt;
        // The round before ended with metric units chosen, which would suppress the conversion
        // this test depends on.
        app.prefs.PrefValues[18] = 0;
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith/Moto4V-Metric";
        last_mode = kOpenGiven;
        OpenSpecFile(app, prompt, last_mode, hooks);
        ASSERT_EQ(1u, prompt.boxes.size()) << "the conversion notice";
        // Without this check the comparison below could pass simply because nothing had been
        // converted. The parsed data counts points from 0 and Cell counts them from 1, so both
        // name the first point.
        ASSERT_NE(original.data[0][0][0], app.test.Cell(0, 1, 0)) << "converted to inches";

        app.fileio.FileKind = kFileTest;
        app.fileio.SaveMode = road.save_mode;
        // Both dialog switches are turned off so that the save goes by SaveMode and WorkFile
        // alone.
        app.fileio.UseWinDialog = 0;
        app.fileio.FloppyMode = 0;
        app.fileio.WorkFile = Home(road.saved_as).string();
        SaveSpecFile(app, prompt, hooks);
        ASSERT_EQ(1, app.fileio.SaveWritten);
        EXPECT_EQ(Home(road.saved_as).string(), app.files.TestPath);

        // The preference is switched before the columns are set up, and both come before the
        // conversion, so that the table already has its metric layout when the numbers change
        // back.
        app.prefs.PrefValues[18] = 1;
        SetDataColumns(app.test, app.prefs);
        ConvertFileUnits(app, prompt, 1, kFileTest, "");
        const TestTables& t = app.test;
        for (int i = 0; i < kSpecCount && i <= app.test.SectionStart[8]; ++i) {
            // These specs are worked out anew or mark the units, so they needn't return to the
            // text of the file.
            if (i == t.SectionStart[2] + 29 || (i >= t.SectionStart[4] + 35 && i <= t.SectionStart[4] + 39)) continue;
            EXPECT_EQ(original.specs[i], t.SpecValue[i]) << "SpecValue(" << i << ")";
        }
        for (int p = 0; p < original.PortCnt; ++p) {
            EXPECT_EQ(original.PortLeak[p], t.PortLeak[p]) << "PortLeak(" << p << ")";
            for (int k = 0; k < original.NumPoints; ++k) {
                for (int c = 0; c < kDataColumnCount; ++c) {
                    // Column 1 is the L/D and column 7 the flow, both derived from other cells.
                    if (c == 1 || c == 7) continue;
                    EXPECT_EQ(original.data[p][k][c], t.TestData[p][k][c])
                        << "port " << p << " point " << k + 1 << " column " << c;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvanta
