// Version 2.1 test files converted into the current test, their preview and refusals, and the
// recognition of the WinFlow and Flow Pro files by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "import/byte_reader.h"
#include "import/old_foreign.h"
#include "import/v21_sample.h"
#include "model/file_test_support.h"
#include "model/open_file.h"

namespace corvanta {
namespace {

using testing::RecordingPrompt;
using testing::V21Sample;

// Runs files through the ordinary open path: each test alters the sample s, Open writes it to disk
// and calls OpenSpecFile, and the hook hands the file to ReadOldOrForeignFile. The test framework
// builds a new fixture for each test, but within one test changes to s carry over from one loop
// turn to the next.
class V21File : public testing::FileTestBase {
protected:
    void SetUp() override {
        FileTestBase::SetUp();
        // The hook uses the fixture's own app and prompt, so converted values and message boxes
        // end up where the tests look for them.
        hooks.ReadOldOrForeignFile = [this](const ForeignFileRequest& r) {
            return ReadOldOrForeignFile(app, prompt, r);
        };
        // A current test whose loss would show.
        app.test.Spec(kSecBench, 2) = "current";
        // Cells are addressed by port, point and column. Ports count from 0 but points from 1, so
        // this is the first point of the first port.
        app.test.Cell(0, 1, 0) = "current";
        app.test.PortCnt = 4;
        app.test.TestComments = "current comments\r\n";
    }
    // Writes the bytes afresh on each call, so a test can alter s and open again under the same
    // name. The file kind decides the folder: test files go below KZRDAT with their subfolder in
    // WorkFile, head files into Head.
    void Open(const std::string& bytes, int mode = kOpenGiven, int kind = kFileTest) {
        testing::WriteBytes(Home(kind == kFileTest ? "KZRDAT/Smith/old21" : "Head/old21"), bytes);
        app.fileio.FileKind = kind;
        app.fileio.WorkFile = kind == kFileTest ? "Smith/old21" : "old21";
        // Cleared first, so that a 1 found afterwards comes from this open and not from an earlier
        // one.
        app.fileio.OpenFailed = 0;
        int m = mode;
        OpenSpecFile(app, prompt, m, hooks);
    }
    // Compares with the four values set in SetUp. It holds only while no conversion has succeeded
    // in the test; after one, the test must put these values back before calling it.
    void ExpectUnchanged() {
        EXPECT_EQ("current", app.test.Spec(kSecBench, 2));
        EXPECT_EQ("current", app.test.Cell(0, 1, 0));
        EXPECT_EQ(4, app.test.PortCnt);
        EXPECT_EQ("current comments\r\n", app.test.TestComments);
    }
    RecordingPrompt prompt;
    FileHooks hooks;
    V21Sample s;
};

TEST_F(V21File, HeadSpecsAreEstimatedFromThePortSizes) {
    s.line[60] = "S";
    Open(s.Bytes());
    // Stops here if the conversion did not happen, since the values below would then only repeat
    // the same failure.
    ASSERT_EQ(kOpenV21Converted, app.fileio.OpenResult);
    EXPECT_EQ(0, app.fileio.OpenFailed);
    const auto head = [&](int n) { return app.test.Spec(kSecHead, n); };
    EXPECT_EQ("2", head(0));
    EXPECT_EQ("2.02", head(1));
    EXPECT_EQ("1", head(5));
    EXPECT_EQ("116", head(6));
    EXPECT_EQ("1.09", head(7));
    EXPECT_EQ("1.63", head(8));
    EXPECT_EQ("4", head(9));
    EXPECT_EQ("0", head(10));
    EXPECT_EQ("65", head(16));
    EXPECT_EQ("1.3", head(17));
    EXPECT_EQ("1.41", head(18));
    EXPECT_EQ("3", head(19));
    EXPECT_EQ("3", head(20));
    EXPECT_EQ("0", head(21));
    // The comment names the bare file, without the Smith folder that WorkFile carries; the full
    // path is kept in TestPath.
    EXPECT_EQ("Head specs from V2.1 File:  old21\r\n(some head specs new to v3.0 have been estimated)",
              app.test.HeadComments);
    EXPECT_EQ("Bench sample\r\n", app.test.TestComments);
    EXPECT_EQ(8, app.test.PortCnt);
    EXPECT_EQ(18, app.test.NumPoints);
    EXPECT_EQ(Home("KZRDAT/Smith/old21").string(), app.files.TestPath);
}

TEST_F(V21File, BenchSpecSevenAndTheBenchType) {
    struct Case {
        const char* line48;
        const char* bench7;
    } cases[] = {{"3", " 2"}, {"0", "-1"}};
    for (const auto& c : cases) {
        s.line[48] = c.line48;
        Open(s.Bytes());
        EXPECT_EQ(c.bench7, app.test.Spec(kSecBench, 7)) << c.line48;
    }
    // 600 CFM ranges on both sides: above 550.
    EXPECT_EQ("4", app.test.Spec(kSecBench, 0));
    // Bench spec 10 + r holds the flow of range r, so this is range 7, which stays empty for this
    // bench instead of receiving a zero.
    EXPECT_EQ("", app.test.Spec(kSecBench, 17));
}

// On an orifice bench a point's range is given by its open holes. Here the digits 12 mean holes 1
// and 2, whose 29 CFM is the third entry of the standard list, so the converted cell holds range
// 3. The percentage of 50 passes through unchanged.
TEST_F(V21File, AnOrificeBenchTakesTheStandardRangesAndItsPointsTheirRange) {
    s.line[33] = "81";
    s.line[45] = "81";
    // Must come before the cell changes below: it fills the whole point, with range 0, and the
    // next line then replaces that range by the hole digits.
    s.Point(0, 1, 0.1, 0, 28, 50);
    s.Cell(0, 1, 2) = "12";  // holes 1 and 2: 29 CFM, range 3 exactly
    s.Cell(0, 1, 5) = "70";
    s.Cell(0, 1, 6) = "70";
    Open(s.Bytes());
    ASSERT_EQ(kOpenV21Converted, app.fileio.OpenResult);
    EXPECT_EQ("1", app.test.Spec(kSecBench, 0));
    const char* flows[] = {"10", "18", "29", "40", "59", "84", "105", "140", "185"};
    // The list counts from 0 and the ranges from 1: range 3 is bench spec 13 and flows[2], 29.
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(flows[r - 1], app.test.Spec(kSecBench, 10 + r)) << r;
    EXPECT_EQ("3", app.test.Cell(0, 1, 2));
    EXPECT_EQ("50", app.test.Cell(0, 1, 4));
    // Only shows that a flow was worked out; its value is not pinned here.
    EXPECT_NE("", app.test.Cell(0, 1, 7));
}

// The factor is the standard flow over the measured one, to three decimals: 153.2 / 150 = 1.0213,
// stored as 1.021 with method 1. A measured flow of 0 cannot be divided by, so the factor becomes
// 1.000 and the method 0. Dates are read month first and padded to two digits, with the year left
// at its own length. As 13 is no month, 13-4-98 is kept as it was written.
TEST_F(V21File, CorrectionDatesAndTimes) {
    struct Case {
        const char* meas;
        const char* std_flow;
        const char* factor;
        const char* method;
        const char* date;
        const char* date_out;
    } cases[] = {
        {"150", "153.2", "1.021", " 1", "7-4-98", "07/04/98"},
        {"0", "153.2", "1.000", " 0", "7-4-2003", "07/04/2003"},
        {"150", "153.2", "1.021", " 1", "13-4-98", "13-4-98"},
    };
    for (const auto& c : cases) {
        // The first row of values holds the date, the time, the measured flow and the standard
        // flow, in that order. The time in between keeps the sample's value.
        s.values[0][0] = c.date;
        s.values[0][2] = c.meas;
        s.values[0][3] = c.std_flow;
        Open(s.Bytes());
        EXPECT_EQ(c.factor, app.corr.CorrFactor) << c.date;
        EXPECT_EQ(c.method, app.corr.CorrMethod);
        EXPECT_EQ("unknown", app.corr.CorrDate);
        // The factor is held in two places, and both must receive it for corrections and flows to
        // agree.
        EXPECT_EQ(c.factor, app.flow.CorrFactor);
        // The file has one date and one time for the whole test, and the conversion copies them to
        // each of the eight ports.
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(c.date_out, app.test.PortTestDate[p]) << p;
            EXPECT_EQ("10:30 am", app.test.PortTestTime[p]);
        }
    }
}

// A probe set counts as present when its lift is not 0. The option becomes 1 for the first set
// alone, 2 when the second has a lift even though the first has none, and 0 for neither.
TEST_F(V21File, ProbeSetsAndTheirOption) {
    struct Case {
        const char* lift1;
        const char* lift2;
        const char* option18;
    } cases[] = {{"0.3", "0", "1"}, {"0", "0", "0"}, {"0", "0.4", "2"}};
    for (const auto& c : cases) {
        s.line[23] = c.lift1;
        s.line[24] = c.lift2;
        Open(s.Bytes());
        EXPECT_EQ(c.option18, app.test.Spec(kSecTestOptions, 18)) << c.lift1 << " " << c.lift2;
    }
    // The first set goes to the point at .300, not the one at .31, and only to the first match.
    s.line[23] = "0.3";
    // The loop left 0.4 here; without this reset the second set would still be present.
    s.line[24] = "0";
    s.Point(2, 1, 0.31, 4, 28, 50);
    s.Point(2, 2, 0.3, 4, 28, 60);
    s.Point(2, 3, 0.3, 4, 28, 70);
    // Gives each probe its own value, 101 to 112, so that a shifted column would show. Probe k
    // goes to column 20 + k: probe 1 to column 21 and probe 9 to column 29.
    for (int k = 1; k <= 12; ++k) s.Probe(2, 0, k) = std::to_string(100 + k);
    Open(s.Bytes());
    EXPECT_EQ("", app.test.Cell(2, 1, 21));
    EXPECT_EQ("101", app.test.Cell(2, 2, 21));
    EXPECT_EQ("109", app.test.Cell(2, 2, 29));
    EXPECT_EQ("", app.test.Cell(2, 3, 21));
    // Another port's probes never leak into a port that has none.
    EXPECT_EQ("", app.test.Cell(4, 3, 21));
}

TEST_F(V21File, FlowsSwirlAndEmptyPoints) {
    s.line[37] = "Y";
    s.line[38] = "2";
    s.Cell(0, 1, 5) = "1.25";
    Open(s.Bytes());
    ASSERT_EQ(kOpenV21Converted, app.fileio.OpenResult);
    EXPECT_EQ("2.5", app.test.Cell(0, 1, 9));
    EXPECT_EQ("1", app.test.Spec(kSecTestOptions, 10));
    // Range 4 (300 CFM) at 60 % and the test pressure: 180 CFM; the stored flow keeps the leakage.
    EXPECT_EQ("180.0", app.test.Cell(0, 1, 7));
    EXPECT_EQ("0", app.test.Cell(0, 1, 8));
    EXPECT_EQ("", app.test.Cell(0, 4, 7));
    EXPECT_EQ("", app.test.Cell(0, 4, 8));
    EXPECT_EQ("1.5", app.test.PortLeak[7]);
}

TEST_F(V21File, CommentsDropBlankLines) {
    s.line[2] = "A";
    s.line[3] = "";
    s.line[4] = "   ";
    s.line[5] = "B";
    Open(s.Bytes());
    EXPECT_EQ("A\r\nB\r\n", app.test.TestComments);
}

// A preview reports the same result code as a real open but writes only to the preview fields and
// the saved comments. The date is shown as the file has it, 07-04-1998, whereas a conversion would
// rewrite it with slashes.
TEST_F(V21File, PreviewChangesNothing) {
    s.values[0][0] = "07-04-1998";
    Open(s.Bytes(), kOpenPreview);
    EXPECT_EQ(kOpenV21Converted, app.fileio.OpenResult);
    EXPECT_EQ("07-04-1998", app.test.PreviewSpecs[74]);
    EXPECT_EQ("10:30 am", app.test.PreviewSpecs[75]);
    EXPECT_EQ("1.5", app.test.PreviewSpecs[59]);
    ExpectUnchanged();
    EXPECT_EQ("Bench sample\r\n", app.fileio.SavedComments[0]);
}

TEST_F(V21File, BadFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        const char* message_part;
    };
    // The variants are copies, so s itself stays whole for the successful open at the end.
    V21Sample lower = s;
    lower.line[1] = "kzr2100test-vxq";
    V21Sample yes = s;
    yes.line[50] = "y";
    V21Sample cut = s;
    cut.cut_after_values = 1000;
    Case cases[] = {
        {"empty", "", kOpenNotRecognised, "can NOT be used"},
        {"lower case", lower.Bytes(), kOpenNotRecognised, "can NOT be used"},
        {"y on line 50", yes.Bytes(), kOpenNotRecognised, "can NOT be used"},
        {"72 lines", s.Bytes(72), kOpenNotRecognised, "can NOT be used"},
        {"cut in its data", cut.Bytes(), kOpenImportCancelled, "ends before all of its test data"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one box below belongs to this file alone.
        prompt.boxes.clear();
        Open(c.bytes);
        EXPECT_EQ(c.result, app.fileio.OpenResult) << c.what;
        EXPECT_EQ(1, app.fileio.OpenFailed) << c.what;
        ASSERT_EQ(1u, prompt.boxes.size()) << c.what;
        EXPECT_NE(std::string::npos, prompt.boxes[0].text.find(c.message_part)) << c.what;
        ExpectUnchanged();
    }
    // Missing only the 20 closing values the conversion never uses: whole.
    s.closing_values = 0;
    Open(s.Bytes());
    EXPECT_EQ(kOpenV21Converted, app.fileio.OpenResult);
}

// The bytes are a valid test, so only the kind asked for can cause the refusal. The file is
// recognised first, which is why the result is a cancelled import and not an unknown file.
TEST_F(V21File, PickedWhileOpeningAHeadIsRefused) {
    Open(s.Bytes(), kOpenGiven, kFileHead);
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
    EXPECT_EQ(1, app.fileio.OpenFailed);
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_NE(std::string::npos, prompt.boxes[0].text.find("not a head file"));
    ExpectUnchanged();
}

// The extension is matched without regard to case, and both slashes separate folders, so the dot
// in x.dat\run does not count. A name with two dots, run.1.dat, gives no kind although it ends in
// .dat; a lookup of the last extension would get this wrong.
TEST(ForeignKind, ByExtension) {
    struct Case {
        const char* path;
        const char* kind;
    } cases[] = {{"C:\\x\\RUN.DAT", "WinFlow"}, {"C:\\x\\run.ftd", "WinFlow"}, {"/x/Run.Pwd", "WinFlow"},
                 {"run.fp3", "Flow Pro"},       {"NEW.FloPro1", ""},  {"run.1.dat", ""},
                 {"run", ""},                   {"x.dat\\run", ""}};
    for (const auto& c : cases) EXPECT_EQ(c.kind, ForeignKindName(c.path)) << c.path;
}

// Positions count from 1 and integers are signed with the low byte first: 34 12 reads as 0x1234
// and FF FF as -1. The twelve bytes hold two integers, then 1.5 at position 5 and infinity at
// position 9. A failed read returns zero or empty text and raises the flag, which is cleared
// between checks so that each read has to raise it itself.
TEST(ByteReader, BoundsAndNonFiniteSinglesRaiseTheFlag) {
    std::string bytes = {'\x34', '\x12', '\xff', '\xff'};
    const float one = 1.5f, inf = std::numeric_limits<float>::infinity();
    // Appends the number as it lies in memory, which matches the reader's byte order only on a
    // little-endian machine.
    bytes.append(reinterpret_cast<const char*>(&one), 4);
    bytes.append(reinterpret_cast<const char*>(&inf), 4);
    ByteReader r(bytes);
    EXPECT_EQ(0x1234, r.Int16(1));
    EXPECT_EQ(-1, r.Int16(3));
    EXPECT_EQ(1.5f, r.Single(5));
    EXPECT_FALSE(r.Error());
    EXPECT_EQ(0.0f, r.Single(9));
    EXPECT_TRUE(r.Error());
    r.ClearError();
    EXPECT_EQ(0, r.Int16(12));  // one byte short
    EXPECT_TRUE(r.Error());
    r.ClearError();
    EXPECT_EQ(0, r.Byte(0));
    EXPECT_TRUE(r.Error());
    r.ClearError();
    // The largest possible length would wrap round when added to the position and seem to fit, so
    // the bounds check must not rely on that sum.
    EXPECT_EQ("", r.Bytes(10, std::numeric_limits<std::size_t>::max()));
    EXPECT_TRUE(r.Error());
}

TEST(ByteReader, ForeignTextsAreCleaned) {
    // The lengths are given because a string built from a plain literal would end at its first NUL
    // and lose the part under test.
    EXPECT_EQ("HEAD 1", CleanFieldText(std::string("  HEAD 1\r\n\0junk", 16)));
    // The literal is split so that B is not read as another hex digit of the escape before it.
    EXPECT_EQ("AB", CleanFieldText("A\x01" "B   "));
    // Trailing blanks go, a lone LF becomes CR LF and the empty last line is dropped.
    EXPECT_EQ("one\r\ntwo\r\n", CleanCommentText(std::string("one  \ntwo\0\r\n\r\n", 14)));
    // Inside a comment a NUL becomes a blank; a fixed field ends at its first NUL (its padding).
    EXPECT_EQ("one two\r\n", CleanCommentText(std::string("one\0two\0\0", 9)));
    EXPECT_EQ("J. Porter", CleanFieldText("J. Porter" + std::string(11, ' ')));
    EXPECT_EQ("J. Porter", CleanFieldText(std::string("J. Porter\0\0\0", 12)));
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The delivered samples (tests/fixtures/import, written by make_import_fixtures.py).
TEST(V21Samples, BenchAndOrificeSamplesConvert) {
    // These cases call the reader directly with a new AppState, so nothing carries over between
    // files and no file is opened through the hooks. Bench spec 15 is the flow of range 5: 59 for
    // the orifice bench, as in the standard list above.
    struct Case {
        const char* name;
        const char* bench0;
        const char* bench15;
        const char* range;
    } cases[] = {{"import/v21_bench.TST", "4", "450", "4"}, {"import/v21_orifice.TST", "1", "59", "3"}};
    for (const auto& c : cases) {
        AppState app;
        // No fixture prepares this state, so the spec tables are set up here before the conversion
        // fills them.
        InitSpecMenuTables(app.test);
        RecordingPrompt prompt;
        ASSERT_EQ(kOpenV21Converted, ReadV21TestFile(app, prompt, testing::FixtureBytes(c.name), kOpenGiven, c.name))
            << c.name;
        EXPECT_TRUE(prompt.boxes.empty());
        EXPECT_EQ(c.bench0, app.test.Spec(kSecBench, 0)) << c.name;
        EXPECT_EQ(c.bench15, app.test.Spec(kSecBench, 15)) << c.name;
        EXPECT_EQ(" 2", app.test.Spec(kSecBench, 7));
        EXPECT_EQ("116", app.test.Spec(kSecHead, 6));
        EXPECT_EQ("1.09", app.test.Spec(kSecHead, 7));
        EXPECT_EQ("2", app.test.Spec(kSecTestOptions, 14));
        EXPECT_EQ("1.021", app.corr.CorrFactor);
        EXPECT_EQ("07/04/98", app.test.PortTestDate[5]);
        EXPECT_EQ(c.range, app.test.Cell(1, 2, 2)) << c.name;
        EXPECT_NE("", app.test.Cell(1, 2, 7)) << c.name;
        EXPECT_EQ("", app.test.Cell(1, 11, 7));
        // First probe set at the .300 point (point 6).
        EXPECT_EQ("100", app.test.Cell(3, 6, 21)) << c.name;
    }
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// Resident memory of this process (Linux): its peak since the last reset, and a reset of the peak.
std::size_t PeakResidentBytes() {
    // Looks for the VmHWM line, which gives the peak in kB, and returns bytes. Returns 0 if the
    // file or the line is missing, which the caller takes as a sign to skip the test.
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            return kb * 1024;
        }
        // Drops the rest of the line, so that the next word read is again a key.
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}
// Writing 5 to clear_refs sets the peak back to the memory in use now. The flush forces the write
// to happen here, so that a refusal by the system shows in the result.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

// Sixty-three blocks of a million line ends make about 66 million empty lines. Kept as strings of
// even 24 bytes each, they would need some 1.6 GB, far over the 100 MB allowed here, so a reader
// that stores each line fails.
TEST_F(V21File, AnyFileUpToTheCapPreviewsAndOpensInBoundedMemory) {
    // A whole test followed by short lines up to just under 64 MB (a single click in the Open
    // dialog previews it): the reader takes only the lines and values it uses.
    const std::filesystem::path file = Home("KZRDAT/Smith/old21");
    {
        // The inner block closes the stream, so the file is complete before its size is checked.
        std::ofstream out(file, std::ios::binary);
        out << s.Bytes();
        const std::string block(1 << 20, '\n');
        for (int mb = 0; mb < 63; ++mb) out << block;
    }
    ASSERT_GT(std::filesystem::file_size(file), 63u * 1024u * 1024u);
    ASSERT_LT(std::filesystem::file_size(file), kMaxForeignFileBytes);
    if (!ResetPeakResident() || PeakResidentBytes() == 0) GTEST_SKIP() << "no peak memory figures here";
    for (int mode : {kOpenPreview, kOpenGiven}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(ResetPeakResident());
        // Taken straight after the reset, so the difference below is the growth during this one
        // open. The peak cannot fall between two resets, which keeps the unsigned subtraction from
        // wrapping.
        const std::size_t before = PeakResidentBytes();
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = "Smith/old21";
        app.fileio.OpenFailed = 0;
        int m = mode;
        OpenSpecFile(app, prompt, m, hooks);
        EXPECT_EQ(kOpenV21Converted, app.fileio.OpenResult);
        EXPECT_EQ(0, app.fileio.OpenFailed);
        EXPECT_LT(PeakResidentBytes() - before, 100u * 1024u * 1024u);
    }
    // Shows that the open after the preview really converted the test, replacing the 4 ports from
    // SetUp.
    EXPECT_EQ(8, app.test.PortCnt);
    EXPECT_EQ("0.1", app.test.Cell(0, 1, 0));
    EXPECT_TRUE(prompt.boxes.empty());
}

// The same excess length has two outcomes, depending on where it stands. Among the values the file
// is already recognised, so the import is cancelled with the long line message; in the header it
// prevents recognition.
TEST_F(V21File, ALineOfTestDataLongerThanAnySuchFileHoldsIsRefused) {
    s.values[3][20] = std::string(100000, '7');
    Open(s.Bytes());
    EXPECT_EQ(kOpenImportCancelled, app.fileio.OpenResult);
    EXPECT_EQ(1, app.fileio.OpenFailed);
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(V21LongLineText(Home("KZRDAT/Smith/old21").string()), prompt.boxes[0].text);
    ExpectUnchanged();
    // In the header the file is no version 2.1 file.
    V21Sample header = V21Sample();
    header.line[2] = std::string(100000, 'c');
    prompt.boxes.clear();
    Open(header.Bytes());
    EXPECT_EQ(kOpenNotRecognised, app.fileio.OpenResult);
    ExpectUnchanged();
}

// The explicit lengths keep the NULs in the strings. Each NUL is turned into a blank and nothing
// is trimmed, so "1" with a NUL becomes "1 "; this differs from CleanFieldText, which ends at the
// first NUL.
TEST_F(V21File, NulCharactersBecomeBlanks) {
    s.line[2] = std::string("Bench\0sample", 12);
    s.line[36] = std::string("1\0", 2);
    s.values[0][1] = std::string("10:30\0am", 8);
    Open(s.Bytes());
    ASSERT_EQ(kOpenV21Converted, app.fileio.OpenResult);
    EXPECT_EQ("Bench sample\r\n", app.test.TestComments);
    EXPECT_EQ("1 ", app.test.Spec(kSecBench, 2));
    EXPECT_EQ("10:30 am", app.test.PortTestTime[0]);
    Open(s.Bytes(), kOpenPreview);
    EXPECT_EQ("10:30 am", app.test.PreviewSpecs[75]);
}

// The file begins as a valid test, so its size is the only ground for refusing it. The first open
// does convert it, which is why the current values are put back before the checks.
TEST_F(V21File, AFileOf100MegabytesIsRefused) {
    Open(s.Bytes());  // written, then grown to 100 MB (sparse) below
    prompt.boxes.clear();
    app.test.Spec(kSecBench, 2) = "current";
    app.test.Cell(0, 1, 0) = "current";
    app.test.PortCnt = 4;
    app.test.TestComments = "current comments\r\n";
    std::filesystem::resize_file(Home("KZRDAT/Smith/old21"), 100u * 1024u * 1024u);
    // The preview (a click in the Open dialog) and the open give the one reason.
    for (int mode : {kOpenPreview, kOpenGiven}) {
        prompt.boxes.clear();
        app.fileio.OpenFailed = 0;
        app.fileio.WorkFile = "Smith/old21";
        int m = mode;
        // Called directly, since the fixture's Open would write the small sample over the enlarged
        // file.
        OpenSpecFile(app, prompt, m, hooks);
        EXPECT_EQ(1, app.fileio.OpenFailed) << mode;
        ASSERT_EQ(1u, prompt.boxes.size()) << mode;
        EXPECT_EQ(ForeignTooLargeText(Home("KZRDAT/Smith/old21").string()), prompt.boxes[0].text) << mode;
        ExpectUnchanged();
    }
}

}  // namespace
}  // namespace corvanta
