// The delivered example tests, heads and engines: each reads as a file of its kind, the recorded
// flows agree with the program's own calculation, and the first start copies them into the data
// folder without ever touching what the user keeps there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calc/corrected_flow.h"
#include "library/delivered_examples.h"
#include "library/library_folders.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/file_test_support.h"
#include "model/test_summary.h"
#include "model/text_conv.h"
#include "specs/engine_derive.h"
#include "specs/test_bench_support.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

const fs::path kDelivered = CORVANTA_DATA_DIR;

struct ExampleTest {
    const char* name;
    bool metric;
    int ports;
    int points;
    const char* head_number;
};

const ExampleTest kExampleTests[] = {
    {"SBC-Stock", false, 2, 12, "EX-1001"},
    {"SBC-Ported", false, 2, 12, "EX-1002"},
    {"LS3-CNC", false, 2, 7, "EX-1003"},
    {"Moto4V-Metric", true, 2, 10, "EX-1004"},
};

class DeliveredExamples : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        app.prefs.DataPath = kDelivered.string();  // read them where they are delivered
    }
    bool Open(int kind, const std::string& work_file, int example = 0) {
        app.fileio.FileKind = kind;
        app.fileio.OpenExampleFile = example;
        app.fileio.WorkFile = work_file;
        app.fileio.OpenFailed = 0;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode);
        return app.fileio.OpenFailed == 0 && app.fileio.OpenResult == kOpenRead;
    }
    ScriptedPrompt prompt;
};

TEST_F(DeliveredExamples, TheExampleCategoryHoldsExactlyTheExampleTests) {
    const FolderList files = ListFiles(kDelivered / "KZRDAT" / "EXAMPLES");
    ASSERT_TRUE(files.ok);
    std::vector<std::string> expected;
    for (const auto& e : kExampleTests) expected.push_back(e.name);
    SortNoCase(expected);
    EXPECT_EQ(files.names, expected);
}

TEST_F(DeliveredExamples, EveryExampleTestReadsWithItsOwnCountsAndHead) {
    for (const ExampleTest& e : kExampleTests) {
        SCOPED_TRACE(e.name);
        app.prefs.PrefValues[18] = e.metric ? 1 : 0;  // opened in its own units: nothing converted
        ASSERT_TRUE(Open(kFileTest, std::string("EXAMPLES\\") + e.name));
        const TestTables& t = app.test;
        EXPECT_EQ(t.PortCnt, e.ports);
        EXPECT_EQ(t.NumPoints, e.points);
        EXPECT_EQ(t.PortCnt, 2 * (CInt(t.SpecNum(kSecHead, 20)) + 1));
        EXPECT_EQ(t.Spec(kSecHead, 24), e.head_number);
        EXPECT_EQ(app.files.TestCategory, "EXAMPLES");
        EXPECT_EQ(app.files.TestTitle, e.name);
        EXPECT_EQ(t.Spec(kSecEngine, 39), e.metric ? "5000" : "0");
        EXPECT_EQ(t.Spec(kSecHead, 29), e.metric ? "5000" : "0");
        EXPECT_FALSE(Trim(t.TestComments).empty());
        EXPECT_FALSE(Trim(t.PortTestDate[0]).empty());
        for (int p = 0; p < t.PortCnt; ++p)
            for (int k = 1; k <= t.NumPoints; ++k) EXPECT_FALSE(Trim(t.Cell(p, k, 7)).empty()) << p << "/" << k;
    }
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(DeliveredExamples, RecordedFlowsAreWhatTheProgramCalculatesFromTheReadings) {
    for (const ExampleTest& e : kExampleTests) {
        SCOPED_TRACE(e.name);
        app.prefs.PrefValues[18] = e.metric ? 1 : 0;
        ASSERT_TRUE(Open(kFileTest, std::string("EXAMPLES\\") + e.name));
        TestTables& t = app.test;
        FlowContext ctx;
        DeriveFlowFlags(t, ctx);
        double previous[2] = {0, 0};
        for (int p = 0; p < t.PortCnt; ++p) {
            t.IntExh = p % 2;
            for (int k = 1; k <= t.NumPoints; ++k) {
                const double flow = CalcPointFlow(t, app.prefs, ctx, k, kRecordedPoint, p);
                ASSERT_GT(flow, kNoFlowLimit) << "port " << p << " point " << k;
                // The grid's flow (column 7) holds the result with the leakage, to 0.1.
                EXPECT_NEAR(flow + Val(t.PortLeak[p]), Val(t.Cell(p, k, 7)), 0.0501) << "port " << p << " point " << k;
                // A flow test rises with the lift.
                if (k > 1) {
                    EXPECT_GT(flow, previous[p % 2]) << "port " << p << " point " << k;
                }
                previous[p % 2] = flow;
                // Each reading sits within the scale of the range it was taken on.
                EXPECT_GT(Val(t.Cell(p, k, 4)), 20) << "port " << p << " point " << k;
                EXPECT_LE(Val(t.Cell(p, k, 4)), 100) << "port " << p << " point " << k;
            }
        }
        // The stored summary is the one the program writes on saving.
        const std::string stored[] = {t.Spec(kSecEngine, 35), t.Spec(kSecEngine, 36), t.Spec(kSecEngine, 37),
                                      t.Spec(kSecEngine, 38)};
        t.FlowFmt = "#####.0";
        CalcTestSummary(t, app.prefs);
        EXPECT_EQ(t.Spec(kSecEngine, 35), stored[0]);
        EXPECT_EQ(t.Spec(kSecEngine, 36), stored[1]);
        EXPECT_EQ(t.Spec(kSecEngine, 37), stored[2]);
        EXPECT_EQ(t.Spec(kSecEngine, 38), stored[3]);
    }
}

TEST_F(DeliveredExamples, EveryExampleKeepsItsBenchSpecsOnTheBenchScreenInBothUnitSystems) {
    // Opened in either unit system (the other one converts it), the bench screen must accept the
    // example's range flows for its bench type: otherwise "Keep Changes to Bench Specs" could
    // never leave the screen.
    for (const ExampleTest& e : kExampleTests) {
        for (const bool metric : {false, true}) {
            SCOPED_TRACE(std::string(e.name) + (metric ? " in metric units" : " in English units"));
            testing::RecordingPrompt quiet;
            app.prefs.PrefValues[18] = metric ? 1 : 0;
            app.fileio.FileKind = kFileTest;
            app.fileio.OpenExampleFile = 0;
            app.fileio.WorkFile = std::string("EXAMPLES\\") + e.name;
            app.fileio.OpenFailed = 0;
            int mode = kOpenGiven;
            OpenSpecFile(app, quiet, mode);
            ASSERT_EQ(app.fileio.OpenFailed, 0);
            EXPECT_EQ(quiet.boxes.size(), e.metric == metric ? 0u : 1u) << "the conversion notice only";

            ScriptedPrompt screen_prompt;
            ComboTable combo;
            BenchForm form = MakeBenchForm(app.test, screen_prompt, testing::DeliveredLists(), combo);
            BenchScreenState screen = LoadBenchScreen(app);
            FillBenchForm(form, screen, app);
            SpecLimits limits = testing::DeliveredBenchLimits(metric);
            testing::RecordingPrompt layout_prompt;
            UpdateBenchForm(form, limits, MakeBenchLayoutContext(app, screen), screen, layout_prompt);
            EXPECT_EQ(form.BenchType(), kBenchSF600);
            for (int spec = 11; spec <= 24; ++spec) EXPECT_FALSE(form.out_of_limits[spec]) << "range spec " << spec;
            testing::RecordingPrompt check;
            EXPECT_EQ(CountBadRanges(form, limits, check), 0);
            EXPECT_TRUE(check.boxes.empty());
        }
    }
}

TEST_F(DeliveredExamples, ExampleHeadsAndEnginesReadFromTheExampleFolders) {
    struct Part {
        int kind;
        const char* name;
    } parts[] = {{kFileHead, "SBC-202"}, {kFileHead, "LS3-Rect"}, {kFileEngine, "SBC-350"}, {kFileEngine, "LS3-376"}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(Open(part.kind, part.name, 1));
        if (part.kind == kFileHead) {
            EXPECT_GT(app.test.SpecNum(kSecHead, 1), 1.5);
            EXPECT_FALSE(Trim(app.test.HeadComments).empty());
            // Port shapes every screen and report sizes alike: round or rectangular.
            for (int shape : {5, 15}) EXPECT_LE(app.test.SpecNum(kSecHead, shape), 1) << shape;
        } else {
            EXPECT_GT(app.test.SpecNum(kSecEngine, 17), 3.5);  // bore
            EXPECT_GT(app.test.SpecNum(kSecEngine, 19), 0);    // cylinders
            EXPECT_FALSE(Trim(app.test.EngineComments).empty());
            // The valve-train code says what the note says: codes 0 to 3 hydraulic, 4 and up solid;
            // within each four, the first two flat tappets and the last two rollers.
            const int code = CInt(app.test.SpecNum(kSecEngine, 13));
            const std::string note = LCase(app.test.EngineComments);
            EXPECT_EQ(code < 4, note.find("hydraulic") != std::string::npos) << code;
            EXPECT_EQ(code % 4 >= 2, note.find("roller") != std::string::npos) << code;
        }
    }
    // Their folders hold nothing else.
    EXPECT_EQ(ListFiles(kDelivered / "XHead").names, (std::vector<std::string>{"LS3-Rect", "SBC-202"}));
    EXPECT_EQ(ListFiles(kDelivered / "XENGINE").names, (std::vector<std::string>{"LS3-376", "SBC-350"}));
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(DeliveredExamples, EngineSpecsAgreeWithTheirOwnCamTiming) {
    // The engine screen derives duration, centerlines, lobe lifts, lobe separation and advance from
    // the events and valve lifts; a delivered example shows the same values it stores.
    struct Part {
        int kind;
        const char* name;
    } parts[] = {{kFileTest, "EXAMPLES\\SBC-Stock"}, {kFileTest, "EXAMPLES\\SBC-Ported"},
                 {kFileTest, "EXAMPLES\\LS3-CNC"},   {kFileEngine, "SBC-350"},
                 {kFileEngine, "LS3-376"}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(Open(part.kind, part.name, part.kind == kFileEngine ? 1 : 0));
        const EngineForm stored = EngineFormFromSpecs(app.test, false);
        ASSERT_NE(Trim(stored.field[kIntakeDuration]), "");
        EngineForm derived = stored;
        UpdateEngineForm(derived, true);
        for (int spec : {kIntakeCenterline, kIntakeDuration, kIntakeLobeLift, kLobeSeparation, kExhaustCenterline,
                         kExhaustDuration, kExhaustLobeLift})
            EXPECT_EQ(Val(derived.field[static_cast<size_t>(spec)]), Val(stored.field[static_cast<size_t>(spec)]))
                << "spec " << spec;
        EXPECT_EQ(derived.advance, stored.advance);
    }
    EXPECT_TRUE(prompt.Shown().empty());
}

// ---------------------------------------------------------------- the first start

class ExampleInstallTest : public ::testing::Test {
protected:
    testing::TempFolder data;
};

TEST_F(ExampleInstallTest, TheFirstStartCopiesEveryDeliveredExample) {
    const ExampleInstall r = InstallDeliveredExamples(kDelivered, data.path());
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.copied, (std::vector<std::string>{"KZRDAT/EXAMPLES", "XHead", "XENGINE"}));
    for (const char* folder : {"KZRDAT/EXAMPLES", "XHead", "XENGINE"}) {
        const FolderList delivered = ListFiles(kDelivered / folder);
        ASSERT_FALSE(delivered.names.empty());
        EXPECT_EQ(ListFiles(data.path() / folder).names, delivered.names) << folder;
        for (const std::string& name : delivered.names)
            EXPECT_EQ(ReadBytes(data.path() / folder / name), ReadBytes(kDelivered / folder / name)) << name;
    }
    // The user's own head and engine folders are there for the dialogs.
    EXPECT_TRUE(fs::is_directory(data.path() / "Head"));
    EXPECT_TRUE(fs::is_directory(data.path() / "ENGINE"));
}

TEST_F(ExampleInstallTest, LaterStartsLeaveTheUsersFoldersAsTheyAre) {
    InstallDeliveredExamples(kDelivered, data.path());
    // The user removed one example and changed another; an older folder uses other letter case.
    fs::remove(data.path() / "KZRDAT" / "EXAMPLES" / "LS3-CNC");
    WriteBytes(data.path() / "KZRDAT" / "EXAMPLES" / "SBC-Stock", "changed by the user");
    fs::rename(data.path() / "XHead", data.path() / "xhead");
    fs::remove(data.path() / "xhead" / "SBC-202");

    const ExampleInstall r = InstallDeliveredExamples(kDelivered, data.path());
    EXPECT_TRUE(r.copied.empty());
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(fs::exists(data.path() / "KZRDAT" / "EXAMPLES" / "LS3-CNC"));
    EXPECT_EQ(ReadBytes(data.path() / "KZRDAT" / "EXAMPLES" / "SBC-Stock"), "changed by the user");
    EXPECT_FALSE(fs::exists(data.path() / "XHead"));
    EXPECT_FALSE(fs::exists(data.path() / "xhead" / "SBC-202"));
}

// A first start that was cut short left the example folder half copied: one example missing, one
// cut off in the middle. The next start completes both and keeps the example the user changed.
TEST_F(ExampleInstallTest, AHalfCopiedFolderIsCompletedWithoutTouchingTheUsersChanges) {
    const fs::path delivered = kDelivered / "KZRDAT" / "EXAMPLES";
    const fs::path examples = data.path() / "KZRDAT" / "EXAMPLES";
    fs::create_directories(examples);
    const std::string ported = ReadBytes(delivered / "SBC-Ported");
    WriteBytes(examples / "SBC-Ported", ported.substr(0, ported.size() / 3));
    WriteBytes(examples / "SBC-Stock", "changed by the user");
    const std::string cnc = ReadBytes(delivered / "LS3-CNC");
    WriteBytes(examples / "LS3-CNC", cnc);

    ExampleInstall r = InstallDeliveredExamples(kDelivered, data.path());
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.copied, (std::vector<std::string>{"KZRDAT/EXAMPLES", "XHead", "XENGINE"}));
    EXPECT_EQ(ListFiles(examples).names, ListFiles(delivered).names);
    EXPECT_EQ(ported, ReadBytes(examples / "SBC-Ported"));
    EXPECT_EQ(ReadBytes(delivered / "Moto4V-Metric"), ReadBytes(examples / "Moto4V-Metric"));
    EXPECT_EQ("changed by the user", ReadBytes(examples / "SBC-Stock"));
    EXPECT_EQ(cnc, ReadBytes(examples / "LS3-CNC"));

    // Complete now: an example the user removes afterwards stays removed.
    fs::remove(examples / "SBC-Ported");
    r = InstallDeliveredExamples(kDelivered, data.path());
    EXPECT_TRUE(r.copied.empty());
    EXPECT_FALSE(fs::exists(examples / "SBC-Ported"));
}

TEST_F(ExampleInstallTest, AFolderThatCannotBeMadeIsReportedOnce) {
    // A file where the library folder belongs.
    WriteBytes(data.path() / "KZRDAT", "not a folder");
    AppState app;
    app.paths.install = kDelivered;
    app.prefs.DataPath = data.path().string();
    ScriptedPrompt prompt;
    const ExampleInstall r = InstallDeliveredExamples(kDelivered, data.path());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.copied, (std::vector<std::string>{"XHead", "XENGINE"}));
    prompt.ExpectMessage("The example tests delivered with the program could not all be copied into the data "
                         "folder:\r\r" + r.error,
                         "", Buttons::OK, Answer::OK);
    fs::remove_all(data.path() / "XHead");
    fs::remove_all(data.path() / "XENGINE");
    InstallDeliveredExamples(app, prompt);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::is_directory(data.path() / "XHead"));
}

TEST_F(ExampleInstallTest, CamFilesGoIntoTheProgramHome) {
    testing::TempFolder home;
    ExampleInstall r = InstallDeliveredCamFiles(kDelivered, home.path());
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.copied, (std::vector<std::string>{"CAMFILES"}));
    const FolderList delivered = ListFiles(kDelivered / "CAMFILES");
    ASSERT_GE(delivered.names.size(), 7u);
    EXPECT_EQ(ListFiles(home.path() / "CAMFILES").names, delivered.names);
    // A later start leaves the user's cam folder (here in other letter case) as it is.
    fs::rename(home.path() / "CAMFILES", home.path() / "CamFiles");
    WriteBytes(home.path() / "CamFiles" / "SBC350-I.CAM", "the user's own");
    fs::remove(home.path() / "CamFiles" / "SBC350-D.CAM");
    r = InstallDeliveredCamFiles(kDelivered, home.path());
    EXPECT_TRUE(r.copied.empty());
    EXPECT_EQ(ReadBytes(home.path() / "CamFiles" / "SBC350-I.CAM"), "the user's own");
    EXPECT_FALSE(fs::exists(home.path() / "CamFiles" / "SBC350-D.CAM"));
    EXPECT_FALSE(fs::exists(home.path() / "CAMFILES"));
    // The program's start copies them too.
    testing::TempFolder fresh;
    AppState app;
    app.paths.install = kDelivered;
    app.paths.home = fresh.path();
    app.prefs.DataPath = fresh.path().string();
    ScriptedPrompt prompt;
    InstallDeliveredExamples(app, prompt);
    EXPECT_TRUE(fs::exists(fresh.path() / "CAMFILES" / "SBC350.OPN"));
    EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace corvanta
