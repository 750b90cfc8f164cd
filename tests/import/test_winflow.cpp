// WinFlow file pairs converted into test tables, from the samples that make_import_fixtures.py
// writes from the file layout.
#include <gtest/gtest.h>

#include <string>

#include "import/winflow.h"
#include "model/file_test_support.h"
#include "model/spec_tables.h"

namespace corvanta {
namespace {

// Tests the conversion alone, without opening files or showing prompts. SetUp puts old values into
// the last port and point and into an engine spec, so that anything the conversion fails to clear
// will show.
class WinFlow : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        t.PortCnt = 8;
        t.NumPoints = 18;
        t.Cell(7, 18, 3) = "old";
        t.Spec(kSecEngine, 2) = "old";
    }
    // Reads the header from the FTD file and the records from the DAT file. A dat of "-" means the
    // sample's own data; anything else, even an empty string, is used as the data itself. The
    // header stays in h for the tests to check, and the result is false when the conversion met
    // bad input.
    bool Convert(const std::string& name, int test, std::string dat = "-") {
        h = ReadWinFlowHeader(testing::FixtureBytes("import/" + name + ".FTD"));
        if (dat == "-") dat = testing::FixtureBytes("import/" + name + ".DAT");
        return ConvertWinFlowTest(t, prefs, h, dat, test);
    }
    std::string Option(int n) const { return t.Spec(kSecTestOptions, n); }
    TestTables t;
    Preferences prefs;
    WinFlowHeader h;
};

TEST_F(WinFlow, Sf600TestTwo) {
    ASSERT_TRUE(Convert("HEAD1", 2));
    EXPECT_EQ("Smith Racing", h.customer);
    EXPECT_EQ("J. Porter", h.operator_name);  // CR LF and NUL padding stripped
    EXPECT_EQ("SF 600", h.model);
    EXPECT_EQ("4", t.Spec(kSecBench, 0));
    // Bench spec 10 + r is the flow of range r, so range 4 is 300 CFM.
    EXPECT_EQ("300", t.Spec(kSecBench, 14));
    EXPECT_EQ("474", t.Spec(kSecBench, 22));
    EXPECT_EQ("2.02", t.Spec(kSecHead, 1));
    EXPECT_EQ("180", t.Spec(kSecHead, 6));
    EXPECT_EQ("1.87", t.Spec(kSecHead, 7));
    EXPECT_EQ("Smith Racing", t.Spec(kSecHead, 25));
    EXPECT_EQ(" 28", Option(0));
    EXPECT_EQ("1", Option(17));  // first lift 0: a leak point
    EXPECT_EQ("0", Option(14));
    EXPECT_EQ(".700", Option(16));
    EXPECT_EQ(".100", Option(15));
    EXPECT_EQ("1", Option(19));
    // The old values from SetUp must be gone: a conversion replaces the whole test and does not
    // merge into it.
    EXPECT_EQ("", t.Spec(kSecEngine, 2));
    EXPECT_EQ("", t.Cell(7, 18, 3));
    // The port and point counts change too, from the 8 and 18 of SetUp.
    EXPECT_EQ(16, t.PortCnt);
    EXPECT_EQ(12, t.NumPoints);
    // Port 1 (intake) point 2: 54 % at range 4, 71 degrees, leakage 1.5.
    EXPECT_EQ(".100", t.Cell(0, 2, 0));
    EXPECT_EQ("4", t.Cell(0, 2, 2));
    EXPECT_EQ(" 28", t.Cell(0, 2, 3));
    EXPECT_EQ("54.0", t.Cell(0, 2, 4));
    EXPECT_EQ("71", t.Cell(0, 2, 5));
    EXPECT_EQ("1.5", t.PortLeak[0]);
    EXPECT_EQ("5", t.Cell(1, 6, 2));
    EXPECT_EQ("", t.Cell(1, 9, 0));  // no range flow: no point
    EXPECT_EQ("07/04/03", t.PortTestDate[15]);
}

// For this bench the range column holds the flow of the range, 250, and not a range number. The
// leakage is worked out for each point and overwritten by the next, so the port keeps the last
// one: 250 x .56 = 140, less 108, leaves 32.0.
TEST_F(WinFlow, Sf1020RecordsFurtherOnAndRangeFlows) {
    ASSERT_TRUE(Convert("FLOW1020", 1));
    EXPECT_EQ("6", t.Spec(kSecBench, 0));
    EXPECT_EQ("250", t.Cell(0, 2, 2));
    EXPECT_EQ("44.0", t.Cell(0, 2, 4));
    EXPECT_EQ("32.0", t.PortLeak[0]);  // the last point sets it: 250 x .56 - 108
    EXPECT_EQ("", t.Cell(0, 1, 0));   // lift 0: no point on an SF 1020
}

// The conversion succeeds although no point is filled in; the specs and options are still set.
// Option 14 is 2 when lifts are given as L/D. With D at 2.02, a lift of .700 becomes .700 / 2.02 =
// .347 and one of .100 becomes .050.
TEST_F(WinFlow, Sf1200HasNoPointsAndLiftsAsLOverD) {
    ASSERT_TRUE(Convert("FLOW1200", 1));
    EXPECT_EQ("5", t.Spec(kSecBench, 0));
    for (int p = 0; p < 16; ++p)
        for (int r = 1; r <= 12; ++r) EXPECT_EQ("", t.Cell(p, r, 0));
    EXPECT_EQ("2", Option(14));
    EXPECT_EQ(".347", Option(16));
    EXPECT_EQ(".050", Option(15));
    EXPECT_EQ("2.02", t.Spec(kSecHead, 1));
}

// The number of tests is the data size over the size of one test, with halves rounded to the even
// number: 3.5 gives 4 and 0.5 gives 0. Plain integer division would give 3 for the first, and
// rounding halves up would give 1 for the second.
TEST_F(WinFlow, TestCountsAndNames) {
    EXPECT_EQ(2, WinFlowTestCount(testing::FixtureBytes("import/HALF.DAT").size()));
    EXPECT_EQ(4, WinFlowTestCount(static_cast<std::uintmax_t>(3.5 * kWinFlowTestBytes)));
    EXPECT_EQ(0, WinFlowTestCount(kWinFlowTestBytes / 2));
    // The extension stays at three characters, so a two-digit test number takes the place of the
    // F.
    EXPECT_EQ("WF1", WinFlowExtension(1));
    EXPECT_EQ("W12", WinFlowExtension(12));
}

// Bad input does not stop the conversion: what can be read is stored, and the failure is told only
// by the result. With 12 points to a port, the 14 whole records fill port 1 and two points of port
// 2. The 20 bytes left over belong to point 3 of port 2, and point 4 stays empty.
TEST_F(WinFlow, BadInputRaisesTheFlagAndKeepsWhatWasRead) {
    // A record cut by the end of the data: what came before is converted, the flag is raised.
    std::string dat = testing::FixtureBytes("import/HEAD1.DAT").substr(0, 92 * 14 + 20);
    EXPECT_FALSE(Convert("HEAD1", 1, dat));
    EXPECT_EQ("42.0", t.Cell(0, 1, 4));
    EXPECT_EQ("46.0", t.Cell(1, 3, 4));  // the cut record's whole values are kept
    EXPECT_EQ("", t.Cell(1, 4, 0));
    // A NaN in the header and a header cut short.
    std::string ftd = testing::FixtureBytes("import/HEAD1.FTD");
    // The four bytes are a NaN with the low byte first. It is read as 0 with the error raised, so
    // no NaN reaches the tables.
    ftd.replace(105, 4, std::string("\x00\x00\xc0\x7f", 4));
    EXPECT_TRUE(ReadWinFlowHeader(ftd).error);
    EXPECT_EQ(0, ReadWinFlowHeader(ftd).value[0]);
    EXPECT_TRUE(ReadWinFlowHeader(ftd.substr(0, 300)).error);
    EXPECT_TRUE(ReadWinFlowHeader("").error);
    // Metric range flows that match no range: range 7 and the flag.
    prefs.PrefValues[18] = 1;
    EXPECT_FALSE(Convert("HEAD1", 1));
    EXPECT_EQ("7", t.Cell(0, 6, 2));
}

}  // namespace
}  // namespace corvanta

#include "import/old_foreign.h"
#include "model/open_file.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

// Takes a file pair through the whole import: OpenSpecFile calls the hook, the options menu picks
// a test, and the result is saved and made current. The menu is replaced by a function that notes
// its arguments and answers at once.
class WinFlowImport : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        // LONE.FTD is copied without a DAT file, for the case of an incomplete pair.
        for (const char* f : {"HEAD1.DAT", "HEAD1.FTD", "LONE.FTD"})
            std::filesystem::copy_file(testing::Fixture(std::string("import/") + f), Home("KZRDAT/Smith") / f);
        import.RunOptionsMenu = [this](AppState& a, int type, int count, const std::string& data_path) {
            // These stay at 0 if the menu is never called, which the preview and size tests rely
            // on.
            menu_type = type;
            menu_count = count;
            menu_path = data_path;
            // The menu answers through the preview specs: slot 0 holds the number of the chosen
            // test, with "0" for cancel, and slot 1 the comments. The member pick is read when the
            // menu runs, so a test can set it just before opening.
            a.test.PreviewSpecs[0] = pick;
            a.test.PreviewSpecs[1] = "Comments from HEAD1.TXT\r\n";
        };
        hooks.ReadOldOrForeignFile = [this](const ForeignFileRequest& r) {
            // Passes the member import at the time of the call, so a test may replace
            // RunOptionsMenu after SetUp and the new one is used.
            return ReadOldOrForeignFile(app, prompt, r, import);
        };
        app.test.Spec(kSecBench, 2) = "current";
        app.files.TestPath = "current path";
    }
    void Open(const std::string& work_file) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        app.fileio.OpenFailed = 0;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
    }
    testing::RecordingPrompt prompt;
    FileHooks hooks;
    ImportHooks import;
    std::string pick = "2";
    int menu_type = 0, menu_count = 0;
    std::string menu_path;
};

TEST_F(WinFlowImport, TestTwoIsSavedAndBecomesCurrent) {
    // Both source files are read beforehand and compared at the end, because an import must leave
    // them as they were.
    const std::string dat = testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.DAT"));
    const std::string ftd = testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.FTD"));
    Open("Smith/HEAD1.DAT");
    EXPECT_EQ(kOpenWinFlow, app.fileio.OpenResult);
    EXPECT_EQ(0, app.fileio.OpenFailed);
    EXPECT_EQ(23, menu_type);
    // The sample's DAT file holds three tests, and the menu is told so.
    EXPECT_EQ(3, menu_count);
    const auto saved = Home("KZRDAT/Smith/HEAD1.WF2");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(saved.string(), app.files.TestPath);
    EXPECT_EQ("HEAD1.WF2", app.files.TestTitle);
    EXPECT_EQ("4", app.test.Spec(kSecBench, 0));
    EXPECT_EQ("Comments from HEAD1.TXT\r\n", app.test.TestComments);
    EXPECT_EQ("54.0", app.test.Cell(0, 2, 4));
    // The order of the boxes matters: first the name the test is saved under, then the note on
    // imported files.
    ASSERT_EQ(2u, prompt.boxes.size());
    EXPECT_NE(std::string::npos, prompt.boxes[0].text.find("HEAD1.WF2"));
    EXPECT_EQ(ImportNoteText("WinFlow"), prompt.boxes[1].text);
    EXPECT_EQ(dat, testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.DAT")));
    EXPECT_EQ(ftd, testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.FTD")));
}

TEST_F(WinFlowImport, ForeignTextsAreTakenAsReadWithoutPaddingOrABlankComment) {
    // The operator's 20-character field padded with blanks, and no comments file chosen in the
    // options menu (which then hands over a single blank).
    std::string ftd = testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.FTD"));
    // Nine letters and eleven blanks fill exactly the 20 bytes of the field; another length would
    // move the fields behind it.
    ftd.replace(129, 20, "J. Porter" + std::string(11, ' '));
    testing::WriteBytes(Home("KZRDAT/Smith/HEAD1.FTD"), ftd);
    import.RunOptionsMenu = [this](AppState& a, int, int, const std::string&) {
        a.test.PreviewSpecs[0] = "2";
        a.test.PreviewSpecs[1] = " ";
    };
    Open("Smith/HEAD1.DAT");
    ASSERT_EQ(kOpenWinFlow, app.fileio.OpenResult);
    EXPECT_EQ("J. Porter", app.test.Spec(kSecTestOptions, 23));
    EXPECT_EQ("Smith Racing", app.test.Spec(kSecHead, 25));
    EXPECT_EQ("", app.test.TestComments);
    const std::string saved = testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.WF2"));
    // The name must stand alone on its line in the saved file, since a blank left behind it would
    // be stored and read back as part of the name.
    EXPECT_NE(std::string::npos, saved.find("\r\nJ. Porter\r\n"));
    EXPECT_EQ(std::string::npos, saved.find("J. Porter "));
    EXPECT_EQ(std::string::npos, saved.find('\0'));
    // The preview shows the texts without their fields' padding.
    int mode = kOpenPreview;
    app.fileio.WorkFile = "Smith/HEAD1.DAT";
    OpenSpecFile(app, prompt, mode, hooks);
    // 33 characters cover the first three lines with their line ends: 14 + 11 + 8.
    EXPECT_EQ("Smith Racing\r\nJ. Porter\r\nSF 600\r\n", app.fileio.SavedComments[0].substr(0, 33));
    EXPECT_EQ("07/04/03", app.test.PreviewSpecs[74]);
}

// The FTD file is picked but the DAT file is the large one, and the message must name the latter.
// Both files of a pair are therefore checked, whichever was chosen, and before the menu is shown.
TEST_F(WinFlowImport, APairOverTheSizeCapGivesOneReasonInThePreviewAndTheOpen) {
    const std::filesystem::path big = Home("KZRDAT/Smith/HEAD1.DAT");
    std::filesystem::resize_file(big, 100u * 1024u * 1024u);
    for (int mode : {kOpenPreview, kOpenGiven}) {
        prompt.boxes.clear();
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith/HEAD1.FTD";
        app.fileio.OpenFailed = 0;
        int m = mode;
        OpenSpecFile(app, prompt, m, hooks);
        EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << mode;
        EXPECT_EQ(1, app.fileio.OpenFailed) << mode;
        ASSERT_EQ(1u, prompt.boxes.size()) << mode;
        EXPECT_EQ(ForeignTooLargeText(big.string()), prompt.boxes[0].text) << mode;
    }
    EXPECT_EQ(0, menu_type);
    EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
}

// Three ways to end without an import: the menu is cancelled, the target name exists and is not to
// be replaced, or the DAT file is missing. In each the current test and its path stay, and no file
// is written or changed.
TEST_F(WinFlowImport, CancelNoAndALonePairChangeNothing) {
    struct Case {
        const char* what;
        const char* file;
        const char* pick;
        bool existing;
    } cases[] = {{"cancelled", "Smith/HEAD1.FTD", "0", false},
                 {"No to replace", "Smith/HEAD1.DAT", "1", true},
                 {"lone FTD", "Smith/LONE.FTD", "1", false}};
    for (const auto& c : cases) {
        pick = c.pick;
        prompt.boxes.clear();
        // Test 1 would be saved under this very name, so the import has to ask before replacing
        // it.
        if (c.existing) testing::WriteBytes(Home("KZRDAT/Smith/HEAD1.WF1"), "kept");
        Open(c.file);
        EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << c.what;
        EXPECT_EQ(1, app.fileio.OpenFailed) << c.what;
        EXPECT_EQ("current", app.test.Spec(kSecBench, 2)) << c.what;
        EXPECT_EQ("current path", app.files.TestPath) << c.what;
        if (c.existing) {
            EXPECT_EQ("kept", testing::ReadBytes(Home("KZRDAT/Smith/HEAD1.WF1")));
            ASSERT_FALSE(prompt.boxes.empty());
            EXPECT_EQ("File Name Already Exists", prompt.boxes[0].title);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Home("KZRDAT/Smith/LONE.WF1")));
}

// Without a menu the test number is asked for in an input box, and the comments stay empty because
// only the menu supplies them.
TEST_F(WinFlowImport, WithoutTheOptionsMenuTheTestIsAskedFor) {
    import.RunOptionsMenu = nullptr;
    testing::ScriptedPrompt scripted;
    scripted.ExpectInput(WinFlowPickText(3), "Import WinFlow File", "3");
    scripted.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    HEAD1.WF3\r\r", "",
                           Buttons::OK, Answer::OK);
    scripted.ExpectMessage(ImportNoteText("WinFlow"), "", Buttons::OK, Answer::OK);
    // The fixture's hook uses the recording prompt, so it is replaced by one that passes the
    // scripted prompt to the import as well.
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) {
        return ReadOldOrForeignFile(app, scripted, r, import);
    };
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith/HEAD1.DAT";
    int mode = kOpenGiven;
    OpenSpecFile(app, scripted, mode, hooks);
    EXPECT_EQ(kOpenWinFlow, app.fileio.OpenResult);
    EXPECT_EQ(Home("KZRDAT/Smith/HEAD1.WF3").string(), app.files.TestPath);
    EXPECT_EQ("", app.test.TestComments);
    // Cancelling the input box ends the import as cancelled.
    scripted.ExpectInput(WinFlowPickText(3), "Import WinFlow File", std::nullopt);
    app.fileio.WorkFile = "Smith/HEAD1.DAT";
    OpenSpecFile(app, scripted, mode, hooks);
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
    // The path is still that of the first import, so the cancelled one changed nothing.
    EXPECT_EQ(Home("KZRDAT/Smith/HEAD1.WF3").string(), app.files.TestPath);
}

// A preview fills only the preview fields and the saved comments. It does not ask which test is
// meant, so the menu must not be called.
TEST_F(WinFlowImport, PreviewChangesNothing) {
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith/HEAD1.DAT";
    int mode = kOpenPreview;
    OpenSpecFile(app, prompt, mode, hooks);
    EXPECT_EQ(kOpenWinFlow, app.fileio.OpenResult);
    EXPECT_EQ("07/04/03", app.test.PreviewSpecs[74]);
    EXPECT_EQ("1.87", app.test.PreviewSpecs[59]);
    EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
    EXPECT_EQ(0, menu_type);
    EXPECT_NE(std::string::npos, app.fileio.SavedComments[0].find("Smith Racing"));
}

}  // namespace
}  // namespace corvanta
