// Flow Pro files (layout 3 with four named tests, and the older one-test layout) from the samples
// that make_import_fixtures.py writes from the file layout: time stamps, preview, conversion and
// the import through the file open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "import/flowpro.h"
#include "import/old_foreign.h"
#include "model/file_test_support.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"

namespace corvanta {
namespace {

std::string At(std::size_t pos, const std::string& text, std::size_t size = 2000) {
    std::string b(size, '\0');
    b.replace(pos - 1, text.size(), text);
    return b;
}

TEST(FlowProStamps, FoundOnlyInTheirWindow) {
    bool overflow = false;
    // "10:30 AM " gives the place after the blank, "10:30AM" the place after the M.
    EXPECT_EQ(std::vector<std::size_t>{810}, FindFlowProStamps(At(801, "10:30 AM "), overflow));
    EXPECT_EQ(std::vector<std::size_t>{808}, FindFlowProStamps(At(801, "10:30AM"), overflow));
    // Seconds put the letter beyond the window; small letters are no stamp; nor is one before 800.
    EXPECT_TRUE(FindFlowProStamps(At(801, "10:30:15 PM"), overflow).empty());
    EXPECT_TRUE(FindFlowProStamps(At(801, "10:30 am"), overflow).empty());
    EXPECT_TRUE(FindFlowProStamps(At(700, "10:30 PM"), overflow).empty());
    EXPECT_FALSE(overflow);
    // The scan resumes 802 bytes after a stamp: a time 100 bytes on is skipped, one 900 on found.
    std::string b = At(801, "10:30 AM ", 3000);
    b.replace(909, 8, "11:00 PM");
    b.replace(1709, 8, "11:15 PM");
    EXPECT_EQ((std::vector<std::size_t>{810, 1718}), FindFlowProStamps(b, overflow));
    // More than 31 stamps: the first 31 are kept and the overflow is told.
    std::string many(800 + 900 * 33, '\0');
    for (int k = 0; k < 33; ++k) many.replace(800 + 900 * k, 7, "1:00 AM");
    EXPECT_EQ(kFlowProMaxStamps, FindFlowProStamps(many, overflow).size());
    EXPECT_TRUE(overflow);
    // A colon at the very end reads nothing past it.
    EXPECT_TRUE(FindFlowProStamps(At(1999, "1:", 2000), overflow).empty());
}

TEST(FlowProFileRead, Layout3AndOlderLayout) {
    const FlowProFile f = ReadFlowProFile(testing::FixtureBytes("import/FOURPORT.FP3"));
    EXPECT_FALSE(f.error);
    EXPECT_TRUE(f.layout3);
    EXPECT_TRUE(f.intake_first);
    ASSERT_EQ(4u, f.stamp.size());
    EXPECT_EQ("07/04/03", f.date);
    EXPECT_FLOAT_EQ(2.2f, static_cast<float>(f.head[5]));
    EXPECT_FLOAT_EQ(450.0f, static_cast<float>(f.range_flow[0][5]));
    EXPECT_FLOAT_EQ(40.0f, static_cast<float>(f.range_flow[1][0]));

    const FlowProFile old = ReadFlowProFile(testing::FixtureBytes("import/OLDTEST.FP1"));
    EXPECT_FALSE(old.error);
    EXPECT_FALSE(old.layout3);
    EXPECT_TRUE(old.intake_first);
    EXPECT_TRUE(old.stamp.empty());

    // Bad input: not a Flow Pro start, a layout-3 file without any stamp, a header cut short.
    EXPECT_FALSE(IsFlowProData(""));
    EXPECT_FALSE(IsFlowProData("XP3"));
    EXPECT_TRUE(ReadFlowProFile("FP3").error);
    EXPECT_TRUE(ReadFlowProFile(testing::FixtureBytes("import/OLDTEST.FP1").substr(0, 600)).error);
}

TEST(FlowProFileRead, PreviewSlotsNamesAndText) {
    const FlowProFile f = ReadFlowProFile(testing::FixtureBytes("import/FOURPORT.FP3"));
    SpecTable preview;
    preview[19] = "old";
    FillFlowProPreview(f, preview);
    // Names lose their NUL or blank padding.
    EXPECT_EQ("INT1", preview[0]);
    EXPECT_EQ("EXH1", preview[1]);
    EXPECT_EQ("EXH2", preview[3]);
    EXPECT_EQ("", preview[4]);
    EXPECT_EQ("", preview[19]);
    EXPECT_EQ("1", preview[54]);
    EXPECT_EQ("1", preview[63]);
    EXPECT_EQ("1.94", preview[55]);
    EXPECT_EQ("1.67", preview[59]);  // the port diameter for the preview
    EXPECT_EQ("", preview[64]);      // the other side is blank
    EXPECT_EQ("10:30 AM", preview[75]);
    EXPECT_EQ("First File: Intake Data\r\n4 Tests in file\r\nTest INT1 comments\r\nsecond line\r\n",
              FlowProPreviewText(f));
    EXPECT_EQ(kOpenFlowPro3, FlowProResult(f));
}

// A conversion with the options menu's answers.
class FlowProConvert : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpecMenuTables(t);
        t.PortCnt = 8;
        t.NumPoints = 18;
        t.Cell(7, 18, 3) = "old";
        t.Spec(kSecBench, 2) = "current";
        t.TestComments = "Current comments\r\n";
        bytes = testing::FixtureBytes("import/FOURPORT.FP3");
        o.new_test = true;
        o.name = "NEW";
        o.first = 0;
        o.last = 3;
    }
    bool Convert() {
        const FlowProFile f = ReadFlowProFile(bytes);
        return ConvertFlowProTests(t, prompt, f, bytes, o, "FOURPORT.FP3");
    }
    // Puts value into field of point j (1-based) of layout-3 test k of the sample.
    void SetField(int k, int j, int field, float value) {
        const std::size_t stamp = ReadFlowProFile(bytes).stamp[static_cast<std::size_t>(k)];
        const std::size_t pos = stamp + 306 + 44 * static_cast<std::size_t>(j - 1) + 4 * static_cast<std::size_t>(field);
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.replace(pos - 1, 4, raw, 4);
    }
    std::string Option(int n) const { return t.Spec(kSecTestOptions, n); }
    TestTables t;
    testing::RecordingPrompt prompt;
    FlowProOptions o;
    std::string bytes;
};

TEST_F(FlowProConvert, FourTestsGoToPortsOneToFour) {
    ASSERT_TRUE(Convert());
    // INT1, EXH1, INT2, EXH2 on the intake and exhaust ports of cylinders 1 and 2.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(".100", t.Cell(p, 1, 0)) << p;
    EXPECT_EQ("", t.Cell(4, 1, 0));
    EXPECT_EQ("120.0", t.Cell(0, 1, 7));  // flow value 1, as CFM
    EXPECT_EQ("91.0", t.Cell(1, 1, 7));
    EXPECT_EQ("", t.Cell(0, 1, 4));
    EXPECT_EQ("12", t.Cell(0, 3, 9));
    EXPECT_EQ("0", t.PortLeak[0]);
    EXPECT_EQ("", t.Cell(7, 18, 3));  // a new test: the old data is cleared
    EXPECT_EQ(5, t.NumPoints);
    EXPECT_EQ(16, t.PortCnt);
    const std::string& c = t.TestComments;
    const std::size_t int1 = c.find("Int 1 = Flow Pro File: FOURPORT.FP3, INT1\r\nTest INT1 comments\r\nsecond line\r\n\r\n");
    const std::size_t exh1 = c.find("Exh 1 = Flow Pro File: FOURPORT.FP3, EXH1\r\n");
    const std::size_t int2 = c.find("Int 2 = Flow Pro File: FOURPORT.FP3, INT2\r\n");
    const std::size_t exh2 = c.find("Exh 2 = Flow Pro File: FOURPORT.FP3, EXH2\r\n");
    EXPECT_EQ(0u, int1);
    EXPECT_TRUE(int1 < exh1 && exh1 < int2 && int2 < exh2 && exh2 != std::string::npos) << c;
    // Each test's comments are followed by one empty line, not two.
    EXPECT_EQ("Int 1 = Flow Pro File: FOURPORT.FP3, INT1\r\nTest INT1 comments\r\nsecond line\r\n\r\n",
              c.substr(0, exh1));
    EXPECT_EQ("Exh 2 = Flow Pro File: FOURPORT.FP3, EXH2\r\nTest EXH2 comments\r\nsecond line\r\n\r\n", c.substr(exh2));
    EXPECT_EQ(std::string::npos, c.find("Current comments"));
    // Bench, head and options.
    EXPECT_EQ("4", t.Spec(kSecBench, 0));
    EXPECT_EQ("25", t.Spec(kSecBench, 2));
    EXPECT_EQ("450", t.Spec(kSecBench, 16));
    EXPECT_EQ("40", t.Spec(kSecBench, 18));
    EXPECT_EQ("0", t.Spec(kSecHead, 0));
    EXPECT_EQ("1.94", t.Spec(kSecHead, 1));
    EXPECT_EQ("1.67", t.Spec(kSecHead, 7));
    EXPECT_EQ("1.31", t.Spec(kSecHead, 8));
    EXPECT_EQ("5", t.Spec(kSecHead, 9));
    EXPECT_EQ("0", t.Spec(kSecHead, 10));
    EXPECT_EQ("1.5", t.Spec(kSecHead, 11));
    EXPECT_EQ("1.34", t.Spec(kSecHead, 17));
    EXPECT_EQ("1", t.Spec(kSecHead, 20));
    EXPECT_EQ("", t.Spec(kSecHead, 25));  // no customer field: empty, not NULs
    EXPECT_EQ("Head specs from Flow Pro File", t.HeadComments);
    EXPECT_EQ("28.", Option(0));
    EXPECT_EQ("28.", Option(1));
    EXPECT_EQ("5", Option(2));
    EXPECT_EQ("1", Option(6));
    EXPECT_EQ("1", Option(10));  // a swirl reading
    EXPECT_EQ("", Option(15));
    EXPECT_EQ("", Option(16));
    EXPECT_EQ("1", Option(19));
    EXPECT_EQ("", Option(23));
    EXPECT_EQ("10:30 AM", t.PortTestTime[15]);
    EXPECT_EQ("07/04/03", t.PortTestDate[0]);
    EXPECT_TRUE(prompt.boxes.empty());
}

TEST_F(FlowProConvert, ATestWithoutCommentsGetsItsLineAndOneEmptyLine) {
    // Blank out test INT1's 500-character comments field.
    const std::size_t stamp = ReadFlowProFile(bytes).stamp[0];
    bytes.replace(stamp - 613 - 1, 500, std::string(500, ' '));
    o.last = 0;
    ASSERT_TRUE(Convert());
    EXPECT_EQ("Int 1 = Flow Pro File: FOURPORT.FP3, INT1\r\n\r\n", t.TestComments);
}

TEST_F(FlowProConvert, RawReadingsScaledToTheSetPressure) {
    for (bool second : {false, true}) {
        SetUp();
        o.raw = true;
        o.second_flow = second;
        o.last = 0;
        ASSERT_TRUE(Convert());
        // Point 2 was read at 27 inches with the test set at 28: the flow pressure is scaled.
        const double expect = 42.0 * std::sqrt(27.0 / 28.0) * (second ? 0.9 : 1.0);
        EXPECT_EQ(Format(expect, "###0.00"), t.Cell(0, 2, 4)) << second;
        EXPECT_EQ("27.00", t.Cell(0, 2, 3));
        // Point 1 was read at the set pressure: only the second flow's share applies.
        EXPECT_EQ(Format(41.0 * (second ? 0.9 : 1.0), "###0.00"), t.Cell(0, 1, 4));
        EXPECT_EQ("4", t.Cell(0, 2, 2));
        EXPECT_EQ("70.0", t.Cell(0, 2, 5));
        EXPECT_EQ("72.0", t.Cell(0, 2, 6));
        EXPECT_EQ("", t.Cell(0, 2, 7));
        EXPECT_EQ("0", Option(6));  // left as cleared: the flow is not entered as CFM
    }
}

TEST_F(FlowProConvert, EighthCylinderDropsTheSecondIntake) {
    o.first_cylinder = 7;
    o.last = 2;  // INT1, EXH1, INT2
    ASSERT_TRUE(Convert());
    EXPECT_EQ(".100", t.Cell(14, 1, 0));
    EXPECT_EQ(".100", t.Cell(15, 1, 0));
    EXPECT_NE(std::string::npos, t.TestComments.find("Int 9 = Flow Pro File: FOURPORT.FP3, INT2"));
    EXPECT_EQ("7", t.Spec(kSecHead, 20));  // never more cylinders than the 16 ports hold
}

TEST_F(FlowProConvert, RangeOutsideOneToNineEndsTheTest) {
    for (float range : {0.0f, 10.0f, 2.5f}) {
        SetUp();
        o.last = 0;
        SetField(0, 3, 9, range);
        ASSERT_TRUE(Convert());
        EXPECT_EQ(2, t.NumPoints) << range;
        EXPECT_EQ(".200", t.Cell(0, 2, 0));
        EXPECT_EQ("", t.Cell(0, 3, 0));
        EXPECT_EQ("", t.Cell(0, 4, 7));
    }
    // A negative range in an intake test is told, and the point is taken all the same.
    SetUp();
    o.last = 0;
    SetField(0, 2, 9, -4.0f);
    ASSERT_TRUE(Convert());
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(kFlowProExhaustPointText, prompt.boxes[0].text);
    EXPECT_EQ("140.0", t.Cell(0, 2, 7));
}

TEST_F(FlowProConvert, TwoSetPressuresAreTold) {
    o.raw = true;
    SetField(2, 1, 6, 25.0f);  // INT2 set at 25, INT1 at 28
    ASSERT_TRUE(Convert());
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(FlowProPressureConflictText(), prompt.boxes[0].text);
    EXPECT_EQ("28.", Option(0));  // each side stays at its first pressure
}

TEST_F(FlowProConvert, AddingKeepsTheCurrentData) {
    o.new_test = false;
    o.last = 1;
    ASSERT_TRUE(Convert());
    EXPECT_EQ(0u, t.TestComments.find("Current comments\r\n\r\nInt 1 = Flow Pro File"));
    EXPECT_EQ(".100", t.Cell(0, 1, 0));
    EXPECT_EQ("old", t.Cell(7, 18, 3));  // nothing cleared outside the converted ports
    EXPECT_EQ("", t.Spec(kSecHead, 20));  // one cylinder's ports: the test's own count stays
}

TEST_F(FlowProConvert, AddingChangesOnlyThePortsItPlacesTestsOn) {
    o.new_test = false;
    o.last = 1;
    t.Spec(kSecTestOptions, 23) = "R. Talbot";
    t.Spec(kSecTestOptions, 6) = "1";
    t.Spec(kSecTestOptions, 2) = "18";
    t.Spec(kSecHead, 1) = "2.020";
    t.Spec(kSecHead, 20) = "3";
    t.PortTestDate[5] = "01/02/2020";
    t.PortLeak[5] = "1.2";
    t.Cell(5, 18, 0) = ".500";
    const TestTables before = t;
    FlowProPass pass;
    ASSERT_TRUE(ConvertFlowProTests(t, prompt, ReadFlowProFile(bytes), bytes, o, "FOURPORT.FP3", &pass));
    EXPECT_EQ((std::vector<int>{1, 2}), pass.ports);
    EXPECT_EQ(28.0, pass.set_pressure[0]);
    // The test's specs stay: bench, head, operator, typed flows, its 18 points, its 8 ports.
    // Only the swirl option goes on: the file's tests carry swirl readings.
    const std::size_t swirl = static_cast<std::size_t>(t.SectionStart[kSecTestOptions] + 10);
    for (std::size_t k = 0; k < t.SpecValue.size(); ++k)
        EXPECT_EQ(k == swirl ? "1" : before.SpecValue[k], t.SpecValue[k]) << k;
    EXPECT_EQ(18, t.NumPoints);
    EXPECT_EQ(8, t.PortCnt);
    EXPECT_EQ(".500", t.Cell(5, 18, 0));
    EXPECT_EQ("01/02/2020", t.PortTestDate[5]);
    EXPECT_EQ("1.2", t.PortLeak[5]);
    // The two ports written carry the file's points and date.
    EXPECT_EQ(".100", t.Cell(0, 1, 0));
    EXPECT_EQ("", t.Cell(0, 6, 0));
    EXPECT_NE(before.PortTestDate[0], t.PortTestDate[0]);
    EXPECT_EQ("0", t.PortLeak[1]);

    // A test of two cylinders takes the file's tests from cylinder 3 on: its head counts three.
    t = before;
    t.Spec(kSecHead, 20) = "1";
    t.PortCnt = 4;
    o.first_cylinder = 2;
    ASSERT_TRUE(ConvertFlowProTests(t, prompt, ReadFlowProFile(bytes), bytes, o, "FOURPORT.FP3"));
    EXPECT_EQ("2", t.Spec(kSecHead, 20));
    EXPECT_EQ(6, t.PortCnt);
    EXPECT_EQ(".100", t.Cell(4, 1, 0));
}

TEST_F(FlowProConvert, TestsThatWouldGiveWrongFlowsBesideTheTestsOwnAreNotAdded) {
    o.new_test = false;
    const FlowProFile f = ReadFlowProFile(bytes);
    FlowProPass pass;
    pass.set_pressure = {28, 28};
    t.Spec(kSecTestOptions, 0) = "28";
    t.Spec(kSecTestOptions, 1) = "28";
    const std::array<double, 6> in{45, 90, 180, 270, 360, 450}, ex{40, 80, 160, 240, 320, 400};
    for (int c = 1; c <= 6; ++c) {
        t.Spec(kSecBench, 10 + c) = Str(in[static_cast<std::size_t>(c - 1)]);
        t.Spec(kSecBench, 17 + c) = Str(ex[static_cast<std::size_t>(c - 1)]);
    }
    struct Case {
        const char* entry;  // test option 6 of the current test
        bool raw;           // Record Raw Data
        double test_pres;   // the test's intake set pressure
        int bench_range;    // a range whose flow differs from the file's, or 0
        const char* starts;
    };
    for (const Case& c : {Case{"1", false, 28, 0, ""}, Case{"0", true, 28, 0, ""},
                          Case{"1", true, 28, 0, "Test holds flows typed in as CFM"},
                          Case{"0", false, 28, 0, "Test holds raw readings"},
                          Case{"2", false, 28, 0, "Test holds raw readings"},
                          Case{"1", false, 25, 0, "The Flow Pro intake tests were run at a set test pressure of 28, Test at 25."},
                          Case{"0", true, 28, 2, "The Flow Pro bench's intake range 2 flows 90.0, the flow bench of Test 95.0"},
                          Case{"1", false, 28, 2, ""}}) {
        TestTables current = t;
        current.Spec(kSecTestOptions, 6) = c.entry;
        current.Spec(kSecTestOptions, 0) = Str(c.test_pres);
        if (c.bench_range > 0) current.Spec(kSecBench, 10 + c.bench_range) = "95";
        o.raw = c.raw;
        const std::string why = FlowProAddProblem(current, f, o, pass, "Test");
        if (std::string(c.starts).empty()) {
            EXPECT_EQ("", why) << c.entry << c.raw << c.test_pres;
        } else {
            EXPECT_EQ(0u, why.find(c.starts)) << why;
            EXPECT_NE(std::string::npos, why.find("Nothing was added to Test.")) << why;
        }
    }
}

TEST_F(FlowProConvert, OlderLayoutTakesSideAndPressureFromTheOptions) {
    bytes = testing::FixtureBytes("import/OLDTEST.FP1");
    o = FlowProOptions{};
    o.new_test = true;
    o.pressure = 25;
    o.direction = 1;  // exhaust, whatever the file's fourth character says
    ASSERT_TRUE(Convert());
    EXPECT_EQ("", t.Cell(0, 1, 0));
    EXPECT_EQ(".050", t.Cell(1, 1, 0));
    EXPECT_EQ("100.0", t.Cell(1, 1, 7));
    EXPECT_EQ(".250", t.Cell(1, 5, 0));
    EXPECT_EQ(5, t.NumPoints);
    EXPECT_EQ("25.", Option(0));
    EXPECT_EQ("25.", Option(1));
    EXPECT_EQ("current", t.Spec(kSecBench, 2));  // the older layout never clears
    EXPECT_EQ("0", t.Spec(kSecHead, 10));
    EXPECT_EQ("1.94", t.Spec(kSecHead, 11));
    EXPECT_EQ(0u, t.TestComments.find("Exh 1 = Flow Pro File: FOURPORT.FP3, \r\nOlder layout test\r\nport cleaned"));
    EXPECT_EQ("07/04/98", t.PortTestDate[3]);

    // Thirty points fill a port; more raise the flag.
    const std::string slot = bytes.substr(bytes.size() - 82);
    for (int k = 0; k < 27; ++k) bytes += slot;
    EXPECT_FALSE(Convert());
    EXPECT_EQ(30, t.NumPoints);
    // A record cut by the end of the file: what was read is kept, the flag is raised.
    bytes = testing::FixtureBytes("import/OLDTEST.FP1");
    bytes.resize(bytes.size() - 50);
    EXPECT_FALSE(Convert());
    EXPECT_EQ(".250", t.Cell(1, 5, 0));
}

TEST(FlowProOptionsRead, StrictNumbersAndWholeNumbers) {
    SpecTable s;
    s[1] = " 1";
    s[2] = " 0";
    s[3] = " 1";
    s[4] = "NEW";
    s[5] = " 1";
    s[6] = " 2";
    s[7] = " 0";
    FlowProOptions o = ReadFlowProOptions(s, true);
    EXPECT_TRUE(o.second_flow);
    EXPECT_TRUE(o.raw);
    EXPECT_TRUE(o.new_test);
    EXPECT_EQ(1, o.first);
    EXPECT_EQ(2, o.last);
    EXPECT_FALSE(o.error);
    s[5] = "28.5";
    s[2] = "x";
    o = ReadFlowProOptions(s, false);
    EXPECT_DOUBLE_EQ(28.5, o.pressure);
    EXPECT_EQ(2, o.direction);
    EXPECT_FALSE(o.raw);  // the older layout has no raw option
    EXPECT_FALSE(o.error);
    s[1] = "one";
    EXPECT_TRUE(ReadFlowProOptions(s, true).error);
}

// The import through the file open, with the options menu's answers scripted.
class FlowProImport : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        for (const char* f : {"FOURPORT.FP3", "OLDTEST.FP1"})
            std::filesystem::copy_file(testing::Fixture(std::string("import/") + f), Home("KZRDAT/Smith") / f);
        import.RunOptionsMenu = [this](AppState& a, int type, int count, const std::string& path) {
            menu_type = type;
            menu_count = count;
            menu_path = path;
            names_at_menu = a.test.PreviewSpecs[0] + "," + a.test.PreviewSpecs[3] + "," + a.test.PreviewSpecs[16];
            for (int i = 0; i < 8; ++i) a.test.PreviewSpecs[static_cast<std::size_t>(i)] = answers[static_cast<std::size_t>(i)];
        };
        hooks.ReadOldOrForeignFile = [this](const ForeignFileRequest& r) {
            return ReadOldOrForeignFile(app, prompt, r, import);
        };
        app.test.Spec(kSecBench, 2) = "current";
        app.files.TestPath = Home("KZRDAT/Smith/CURRENT.VXQ").string();
        app.files.TestTitle = "CURRENT.VXQ";
    }
    void Open(const std::string& work_file, int mode = kOpenGiven) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        app.fileio.OpenFailed = 0;
        OpenSpecFile(app, prompt, mode, hooks);
    }
    testing::RecordingPrompt prompt;
    FileHooks hooks;
    ImportHooks import;
    std::array<std::string, 8> answers{"1", " 0", " 1", " 1", "NEW", " 0", " 3", " 0"};
    int menu_type = 0, menu_count = 0;
    std::string menu_path, names_at_menu;
};

TEST_F(FlowProImport, NewTestSavedAsFloPro1AndCurrent) {
    const std::string original = testing::ReadBytes(Home("KZRDAT/Smith/FOURPORT.FP3"));
    for (const char* typed : {"NEW", "NEW."}) {
        answers[4] = typed;
        prompt.boxes.clear();
        std::filesystem::remove(Home("KZRDAT/Smith/NEW.FloPro1"));
        Open("Smith/FOURPORT.FP3");
        EXPECT_EQ(kOpenFlowPro3, app.fileio.OpenResult) << typed;
        EXPECT_EQ(0, app.fileio.OpenFailed);
        EXPECT_EQ(24, menu_type);
        EXPECT_EQ(4, menu_count);
        EXPECT_EQ("INT1,EXH2,", names_at_menu);  // the file's own names, blank beyond them
        const auto saved = Home("KZRDAT/Smith/NEW.FloPro1");
        EXPECT_TRUE(std::filesystem::exists(saved)) << typed;
        EXPECT_EQ(saved.string(), app.files.TestPath);
        EXPECT_EQ("NEW.FloPro1", app.files.TestTitle);
        EXPECT_EQ("120.0", app.test.Cell(0, 1, 7));
        ASSERT_EQ(2u, prompt.boxes.size());
        EXPECT_EQ("This file will be saved in Corvanta format under the name:\r\r    NEW.FloPro1\r\r",
                  prompt.boxes[0].text);
        EXPECT_EQ(ImportNoteText("Flow Pro"), prompt.boxes[1].text);
    }
    EXPECT_EQ(original, testing::ReadBytes(Home("KZRDAT/Smith/FOURPORT.FP3")));
    // The saved test holds no NUL of the foreign file.
    EXPECT_EQ(std::string::npos, testing::ReadBytes(Home("KZRDAT/Smith/NEW.FloPro1")).find('\0'));
}

TEST_F(FlowProImport, AddedToTheCurrentTestAndSavedOverIt) {
    answers[3] = " 0";
    answers[6] = " 1";
    app.test.TestComments = "Current comments\r\n";
    app.test.Spec(kSecTestOptions, 6) = "1";  // flows typed in, as the file's tests are imported
    app.files.HeadPath = "linked head";
    prompt.answer = Answer::Yes;
    Open("Smith/FOURPORT.FP3");
    EXPECT_EQ(kOpenFlowPro3, app.fileio.OpenResult);
    EXPECT_EQ(Home("KZRDAT/Smith/CURRENT.VXQ").string(), app.files.TestPath);
    EXPECT_EQ("linked head", app.files.HeadPath);
    EXPECT_TRUE(std::filesystem::exists(Home("KZRDAT/Smith/CURRENT.VXQ")));
    ASSERT_EQ(2u, prompt.boxes.size());  // no name message: the question, then the note
    EXPECT_EQ(FlowProAddSaveText("CURRENT.VXQ"), prompt.boxes[0].text);
    EXPECT_EQ(kFlowProAddTitle, prompt.boxes[0].title);
    EXPECT_EQ(ImportNoteText("Flow Pro"), prompt.boxes[1].text);
    EXPECT_EQ(0u, app.test.TestComments.find("Current comments\r\n\r\nInt 1 = "));

    // No to the question: nothing is written, nothing changes.
    std::filesystem::remove(Home("KZRDAT/Smith/CURRENT.VXQ"));
    const TestTables before = app.test;
    prompt.boxes.clear();
    prompt.answer = Answer::No;
    Open("Smith/FOURPORT.FP3");
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
    EXPECT_FALSE(std::filesystem::exists(Home("KZRDAT/Smith/CURRENT.VXQ")));
    EXPECT_EQ(before.TestComments, app.test.TestComments);
    EXPECT_EQ(before.TestData, app.test.TestData);
    ASSERT_EQ(1u, prompt.boxes.size());
}

TEST_F(FlowProImport, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int answer;  // which answer to change
        const char* value;
        const char* message;  // start of the one message shown
    } cases[] = {
        {"cancelled", 0, "-1", nullptr},
        {"name with a separator", 4, "a\\b", "The name you entered:"},
        {"name with a colon", 4, "c:NEW", "The name you entered:"},
        {"added to an untitled test", 3, " 0", "The current test has not been saved"},
    };
    for (const auto& c : cases) {
        answers = {"1", " 0", " 1", " 1", "NEW", " 0", " 3", " 0"};
        answers[static_cast<std::size_t>(c.answer)] = c.value;
        if (std::string(c.what) == "added to an untitled test") {
            app.files.TestPath = Home("KZRDAT/Untitled").string();
            app.files.TestTitle = "Untitled";
        }
        prompt.boxes.clear();
        Open("Smith/FOURPORT.FP3");
        EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << c.what;
        EXPECT_EQ(1, app.fileio.OpenFailed) << c.what;
        EXPECT_EQ("current", app.test.Spec(kSecBench, 2)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Home("KZRDAT/Smith/NEW.FloPro1"))) << c.what;
        if (c.message) {
            ASSERT_EQ(1u, prompt.boxes.size()) << c.what;
            EXPECT_EQ(0u, prompt.boxes[0].text.find(c.message)) << c.what;
        } else {
            EXPECT_TRUE(prompt.boxes.empty()) << c.what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Home("KZRDAT/Untitled")));
}

TEST_F(FlowProImport, NoToReplaceKeepsTheOldFileAndTheCurrentTest) {
    testing::WriteBytes(Home("KZRDAT/Smith/NEW.FloPro1"), "kept");
    Open("Smith/FOURPORT.FP3");
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
    EXPECT_EQ("kept", testing::ReadBytes(Home("KZRDAT/Smith/NEW.FloPro1")));
    EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ("File Name Already Exists", prompt.boxes[0].title);
    EXPECT_NE(std::string::npos, prompt.boxes[0].text.find("this new Flow Pro data?"));
}

TEST_F(FlowProImport, OlderLayoutPreviewAndImport) {
    int mode = kOpenPreview;
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith/OLDTEST.FP1";
    OpenSpecFile(app, prompt, mode, hooks);
    EXPECT_EQ(kOpenFlowProOld, app.fileio.OpenResult);
    EXPECT_EQ("07/04/98", app.test.PreviewSpecs[74]);
    EXPECT_EQ(0u, app.fileio.SavedComments[0].find("First File: Intake Data\r\nOlder layout test"));
    EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
    EXPECT_EQ(0, menu_type);

    answers = {"1", " 0", "-1", " 1", "OLD", "25", " 0", " 1"};
    Open("Smith/OLDTEST.FP1");
    EXPECT_EQ(kOpenFlowProOld, app.fileio.OpenResult);
    EXPECT_EQ(-1, menu_count);
    EXPECT_EQ(Home("KZRDAT/Smith/OLD.FloPro1").string(), app.files.TestPath);
    EXPECT_EQ(".050", app.test.Cell(2, 1, 0));  // cylinder 2's intake
    EXPECT_EQ("25.", app.test.Spec(kSecTestOptions, 0));
}

TEST_F(FlowProImport, BadFilesGetAMessageAndChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "This file is not a Flow Pro"},
        {"wrong start", "XP3 and more", "This file is not a Flow Pro"},
    };
    for (const auto& c : cases) {
        testing::WriteBytes(Home("KZRDAT/Smith/BAD.FP3"), c.bytes);
        prompt.boxes.clear();
        Open("Smith/BAD.FP3");
        EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << c.what;
        ASSERT_EQ(1u, prompt.boxes.size()) << c.what;
        EXPECT_EQ(0u, prompt.boxes[0].text.find(c.message)) << c.what;
        EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
        EXPECT_EQ(0, menu_type);
    }
    // Cut short (its first 300 bytes): recognised by its start, but damaged, and said why.
    for (const char* name : {"FOURPORT.FP3", "OLDTEST.FP1"}) {
        const std::string cut_name = std::string("CUT") + std::strchr(name, '.');
        testing::WriteBytes(Home("KZRDAT/Smith") / cut_name, testing::ReadBytes(Home("KZRDAT/Smith") / name).substr(0, 300));
        prompt.boxes.clear();
        menu_type = 0;
        Open("Smith/" + cut_name);
        EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << name;
        EXPECT_EQ(0, menu_type) << "no options menu with empty test lists";
        ASSERT_EQ(1u, prompt.boxes.size()) << name;
        const std::string why = std::string(name) == "FOURPORT.FP3"
                                    ? "It ends after 300 bytes, before its first test."
                                    : "It ends after 300 bytes, inside its test.";
        EXPECT_EQ(DamagedFileText(Home("KZRDAT/Smith/" + cut_name).string(), why), prompt.boxes[0].text) << name;
        EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
    }
    // Over 64 MB: refused before it is read, for the same reason in the preview and the open.
    {
        std::filesystem::path big = Home("KZRDAT/Smith/BIG.FP3");
        testing::WriteBytes(big, "FP3");
        std::filesystem::resize_file(big, 100u * 1024u * 1024u);
        for (int mode : {kOpenPreview, kOpenGiven}) {
            prompt.boxes.clear();
            Open("Smith/BIG.FP3", mode);
            EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult) << mode;
            EXPECT_EQ(1, app.fileio.OpenFailed) << mode;
            ASSERT_EQ(1u, prompt.boxes.size()) << mode;
            EXPECT_EQ(ForeignTooLargeText(big.string()), prompt.boxes[0].text) << mode;
        }
        std::filesystem::remove(big);
    }
    // A NaN in a point: what was read is saved, then the read-error message names the saved file.
    std::string bytes = testing::ReadBytes(Home("KZRDAT/Smith/FOURPORT.FP3"));
    const std::size_t stamp = ReadFlowProFile(bytes).stamp[0];
    bytes.replace(stamp + 306 + 44 + 28 - 1, 4, std::string("\x00\x00\xc0\x7f", 4));
    testing::WriteBytes(Home("KZRDAT/Smith/NAN.FP3"), bytes);
    prompt.boxes.clear();
    Open("Smith/NAN.FP3");
    EXPECT_EQ(kOpenFlowPro3, app.fileio.OpenResult);
    ASSERT_EQ(3u, prompt.boxes.size());
    EXPECT_EQ(ImportReadErrorText("Flow Pro", Home("KZRDAT/Smith/NEW.FloPro1").string()), prompt.boxes[2].text);
    EXPECT_EQ(".100", app.test.Cell(0, 1, 0));
}

}  // namespace
}  // namespace corvanta
