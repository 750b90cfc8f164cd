// The preview of a highlighted file: what a test, head, engine or foreign test shows, in the
// program's units and corrected to the history pressure.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/file_preview.h"
#include "library/library_test_support.h"
#include "model/open_file.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;

// Opens stored tests, heads and engines in preview mode and compares the label texts built from
// them with exact strings. The fixture's Preview runs OpenSpecFile and then BuildPreview on the
// shared app, so a result also depends on what the test has put there before: the history
// pressure, the unit preference and the unit texts. MetricProgram therefore has to run before the
// preview it is meant to affect. For foreign tests a hook takes the place of the reader and fills
// in the raw values itself.
class FilePreview : public testing::LibraryTestBase {
protected:
    // Kind, file name and example flag travel through app.fileio rather than as arguments of
    // OpenSpecFile, and the outcome comes back there too. BuildPreview needs OpenResult because it
    // decides which tag a foreign test gets.
    PreviewTexts Preview(int kind, const std::string& work_file, int example = 0) {
        app.fileio.FileKind = kind;
        app.fileio.OpenExampleFile = example;
        app.fileio.WorkFile = work_file;
        // Cleared before each opening, so that a failure left by an earlier preview in the same
        // test is not counted against this one.
        app.fileio.OpenFailed = 0;
        int mode = kOpenPreview;
        OpenSpecFile(app, prompt, mode, hooks);
        // ASSERT_EQ cannot be used in a function that returns a value. After a failure the preview
        // is still built, and work_file in the message tells which file it was.
        EXPECT_EQ(app.fileio.OpenFailed, 0) << work_file;
        return BuildPreview(app, kind, app.fileio.OpenResult);
    }
    // The preference alone is not enough: formats and unit texts are separate fields and have to
    // be switched with it. HistCorrPres keeps its number, which then counts as centimetres, so
    // tests that show flows set it themselves.
    void MetricProgram() {
        app.prefs.PrefValues[18] = 1;
        app.test.LiftFmt = "###.00";
        app.test.LenUnit = "mm";
        app.test.PresUnit = "cm";
    }
};

TEST_F(FilePreview, EnglishTestInTheEnglishProgram) {
    const PreviewTexts p = Preview(kFileTest, "Smith\\H-1021");
    EXPECT_EQ(p.Label6, CR("Preview  (max CFMs corrected to 28\")\nHead #: H-1021"));
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 2.020\nCFM:204.4 @ .5\n10:22 am"));
    EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 1\nVlv Dia: 1.600\nCFM:150.1 @ .5\n03/14/2024"));
    EXPECT_EQ(p.Text1, "Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n");
}

TEST_F(FilePreview, AFilePreviewsAlikeWhateverTheMainWindowShowedLast) {
    // The main screen's flow format follows the bench of its own test (two places for bench type 0).
    for (const char* shown_format : {"#####.00", "#####.0"}) {
        // A preview that used this format would show 204.40 in the first round and 204.4 in the
        // second; both rounds must give 204.4.
        app.test.FlowFmt = shown_format;
        const PreviewTexts p = Preview(kFileTest, "Smith\\H-1021");
        EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 2.020\nCFM:204.4 @ .5\n10:22 am")) << shown_format;
    }
}

TEST_F(FilePreview, FlowsAreCorrectedToTheHistoryPressure) {
    app.prefs.HistCorrPres = 10;
    const PreviewTexts p = Preview(kFileTest, "Smith\\H-1021");
    // 204.4 x Sqr(10 / 28) and 150.1 x Sqr(10 / 28)
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 2.020\nCFM:122.2 @ .5\n10:22 am"));
    EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 1\nVlv Dia: 1.600\nCFM:89.7 @ .5\n03/14/2024"));
    // The caption names the pressure of the preference, so it has to change together with the
    // flows.
    EXPECT_EQ(p.Label6, CR("Preview  (max CFMs corrected to 10\")\nHead #: H-1021"));
}

TEST_F(FilePreview, EnglishTestInTheMetricProgramIsConverted) {
    MetricProgram();
    // 71 cm is slightly less than 28 in (71.12 cm), a factor of about .9992. That is just enough
    // to show in the intake flow: 204.4 x .472 = 96.48 would read 96.5 without the correction and
    // reads 96.4 with it.
    app.prefs.HistCorrPres = 71;
    const PreviewTexts p = Preview(kFileTest, "Smith\\H-1021");
    // 2.020 in = 51.31 mm; 204.4 CFM x .472 x Sqr(71 / (28 x 2.54)) = 96.4 LPS; .5 in = 12.70 mm
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 51.31mm\nLPS:96.4 @12.70\n10:22 am"));
    EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 1\nVlv Dia: 40.64mm\nLPS:70.8 @12.70\n03/14/2024"));
    EXPECT_EQ(p.Label6, CR("Preview  (max LPSs corrected to 71cm)\nHead #: H-1021"));
}

TEST_F(FilePreview, MetricTestInTheEnglishProgramIsConverted) {
    const PreviewTexts p = Preview(kFileTest, "Smith\\M-774");
    // 34.00 mm = 1.339 in; 62.8 LPS / .472 x Sqr(28 / (28 / 2.54)) = 212.0 CFM; 12 mm = .472 in
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 1.339\"\nCFM:212.0 @.472\n4:10 pm"));
    // A unit mark follows a diameter only when it was converted, as in 1.142" here; one shown as
    // stored has none, as 34.00 in the next test. A converted lift also stands directly after the
    // @, while a stored one keeps a blank.
    EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 2\nVlv Dia: 1.142\"\nCFM:214.1 @.472\n09/02/2025"));
}

TEST_F(FilePreview, MetricTestInTheMetricProgramIsShownAsStored) {
    MetricProgram();
    // The stored flows belong to 28 cm, so this pressure gives a factor of 1 and 62.8 stays as it
    // is.
    app.prefs.HistCorrPres = 28;
    const PreviewTexts p = Preview(kFileTest, "Smith\\M-774");
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 34.00\nLPS:62.8 @ 12\n4:10 pm"));
}

TEST_F(FilePreview, PreviewLeavesTheCurrentTestAsItWas) {
    app.test.TestComments = "my own test\r\n";
    app.test.HeadComments = "my head\r\n";
    app.test.Spec(kSecHead, 1) = "1.940";
    // Marks the current test as having unsaved changes. If a preview cleared this, those changes
    // could be dropped without the save question.
    app.test.TestChanged = 1;
    // The texts are ignored here; only what the opening does to the current test matters.
    Preview(kFileTest, "Smith\\H-1021");
    EXPECT_EQ(app.test.TestComments, "my own test\r\n");
    EXPECT_EQ(app.test.HeadComments, "my head\r\n");
    EXPECT_EQ(app.test.Spec(kSecHead, 1), "1.940");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
}

TEST_F(FilePreview, HeadFiles) {
    PreviewTexts p = Preview(kFileHead, "gm-462");
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 1.940\nPort CC: 170"));
    EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 2\nVlv Dia: 1.500\nPort CC: 82"));
    EXPECT_EQ(p.Label6, CR("Preview: \nHead #: GM-462"));
    EXPECT_EQ(p.Text1, "Double hump casting\r\nBowl blended only\r\n");

    MetricProgram();
    p = Preview(kFileHead, "gm-462");
    // Only the diameter is converted, 1.940 x 25.4 = 49.28. The port volume is in cc in both unit
    // systems and stays 170.
    EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 49.28mm\nPort CC: 170"));
}

TEST_F(FilePreview, EngineFiles) {
    PreviewTexts p = Preview(kFileEngine, "SBC-350", 1);
    // 4.000 x 4.000 x .7854 x 3.480 x 8 = 349.8 cubic inches
    EXPECT_EQ(p.Label1, CR("Bore: 4.000\nStroke: 3.480\n# Cyl: 8\nC.R.: 9.5\nCID: 349.8"));
    EXPECT_EQ(p.Label3, CR("Int CL: 108\nInt Dur: 224\nExh CL: 114\nExh Dur: 230"));
    EXPECT_EQ(p.Label6, CR("Preview: \nCam Type: Hyd flat tappet, 224/230"));

    MetricProgram();
    // The displacement is converted before rounding: 349.849 x 16.39 = 5734, whereas the shown
    // 349.8 would give 5733.
    p = Preview(kFileEngine, "SBC-350", 1);
    // 101.60 mm, 88.39 mm, 349.8 x 16.39 = 5734 cc
    EXPECT_EQ(p.Label1, CR("Bore: 101.60mm\nStroke: 88.39mm\n# Cyl: 8\nC.R.: 9.5\nCCs: 5734"));
}

TEST_F(FilePreview, AnEngineWithoutACamExampleUsesItsSpecs) {
    std::string bytes = testing::ReadBytes(std::filesystem::path(CORVANTA_DATA_DIR) / "XENGINE" / "LS3-376");
    const std::string cam = "Hyd roller, 226/230\r\n";
    // The cam line is replaced by blanks and its line end is kept, so the lines after it stay in
    // their places. Were the cam text not in the file, find would return npos and replace would
    // throw, which fails the test.
    bytes.replace(bytes.find(cam), cam.size(), "   \r\n");
    testing::WriteBytes(Home("ENGINE/nocam"), bytes);
    const PreviewTexts p = Preview(kFileEngine, "nocam");
    EXPECT_EQ(p.Label6, CR("Preview: \nCam Type: Use Specs Entered"));
}

// The reader's return code selects the tag, and codes 1 and 3 share one. The tag also stands where
// the head number would be, and the values appear unformatted: 2.02, not 2.020.
TEST_F(FilePreview, ForeignTestsShowTheirKindAndRawValues) {
    struct Case {
        int result;
        const char* tag;
    } table[] = {{1, "(v2.1)"}, {4, "(WinFlow)"}, {6, "(Flow Pro)"}, {8, "(Flow Pro 3)"}, {3, "(v2.1)"}};
    for (const Case& c : table) {
        // The hook captures the case by reference, which is sound because Preview calls it within
        // the same round and the next round replaces it.
        hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest&) {
            const char* values[] = {"2", "2.02", "1.25", "3", "1.6", "1.1"};
            const int at[] = {54, 55, 59, 63, 64, 68};
            for (int i = 0; i < 6; ++i) app.test.PreviewSpecs[at[i]] = values[i];
            // The notes lie in the opposite order to the valve values: intake values come first
            // (54, 55, 59), but place 74 is the exhaust note and 75 the intake note.
            app.test.PreviewSpecs[74] = "exh note";
            app.test.PreviewSpecs[75] = "int note";
            app.test.TestComments = "from the old file";
            return c.result;
        };
        const PreviewTexts p = Preview(kFileTest, "Smith\\OLDTEST.DAT");
        EXPECT_EQ(p.Label6, CR(std::string("Preview: ") + c.tag + "\nHead #: " + c.tag));
        EXPECT_EQ(p.Label1, CR("Intake:\n# Vlvs: 2\nVlv Dia: 2.02\nPortDia:1.25\nint note"));
        EXPECT_EQ(p.Label3, CR("Exhaust:\n# Vlvs: 3\nVlv Dia: 1.6\nPortDia:1.1\nexh note"));
        EXPECT_EQ(p.Text1, "from the old file");
    }
}

// An empty, negative or zero layout counts as one valve, 1 and 2 as two, 3 and 4 as three. The
// fraction is cut off, not rounded: 2.9 gives 2, where rounding to 3 would give 3.
TEST(PreviewValveCountTest, LayoutIndexesBecomeValveCounts) {
    const struct {
        const char* layout;
        const char* count;
    } table[] = {{"", "1"}, {"-1", "1"}, {" 0", "1"}, {"1", "2"}, {"2", "2"}, {"2.9", "2"}, {"3", "3"}, {"4", "3"}};
    for (const auto& c : table) EXPECT_EQ(PreviewValveCount(c.layout), c.count) << c.layout;
}

}  // namespace
}  // namespace corvanta
