// The test, head and engine file layouts: hand-made fixtures read into the expected cells and
// are written back byte for byte; damaged, foreign and unreadable files are refused with their
// message and change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "model/file_test_support.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/test_file.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::WriteBytes;

// Lines of a text joined again with CR LF (a cut-down copy of a fixture).
std::string FirstLines(const std::string& bytes, size_t count) {
    std::string out;
    const auto lines = SplitLines(bytes);
    // A count beyond the end of the text gives all its lines instead of reading past them.
    for (size_t i = 0; i < count && i < lines.size(); ++i) {
        out.append(lines[i]);
        out.append("\r\n");
    }
    return out;
}

// Puts text in place of one line, counted from 1 as the messages count them. The other lines keep
// their numbers, so a damaged copy has one fault in a known place. A number outside the text
// replaces nothing.
std::string ReplaceLine(const std::string& bytes, size_t line_number, const std::string& text) {
    std::string out;
    const auto lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The view gives both arms of the choice a common type without copying text, which matters
        // for the replacements of 2 MB.
        out.append(i + 1 == line_number ? std::string_view(text) : lines[i]);
        out.append("\r\n");
    }
    return out;
}

// Sends test files through the current-work file in the home folder: one helper puts bytes there
// and opens them, the other saves the tables and hands back the bytes, so a round trip is a plain
// comparison of two strings.
class TestFileLayout : public testing::FileTestBase {
protected:
    // Opens a test file as the current-work file (its own paths come back with it).
    void OpenAsCurrentWork(const std::string& bytes, ScriptedPrompt& prompt) {
        // The file has to be on disk before the open, which is told only the kind and the mode and
        // gets no file name from here.
        WriteBytes(Home("KZCURDAT.VXQ"), bytes);
        app.fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(app, prompt, mode);
    }
    // Saves the tables as they stand over the current-work file. It leaves FileKind alone, so the
    // kind set by an earlier open stays in force.
    std::string SaveCurrentWork(ScriptedPrompt& prompt) {
        app.fileio.SaveMode = 1;
        SaveSpecFile(app, prompt);
        return ReadBytes(Home("KZCURDAT.VXQ"));
    }
};

// Ports and table columns count from 0 but lift points from 1: Cell(0, 5, 7) is the last of five
// points of the first port. Specs are addressed by section and by index within the section.
TEST_F(TestFileLayout, OneCylinderEnglishTestReadsIntoItsCellsAndWritesBackByteForByte) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("test_1cyl_english.vxq");
    OpenAsCurrentWork(bytes, prompt);
    const TestTables& t = app.test;
    EXPECT_EQ(0, app.fileio.OpenResult);
    // Each cylinder has two ports, intake then exhaust, so one cylinder gives 2 and port index 1
    // is its exhaust.
    EXPECT_EQ(2, t.PortCnt);
    EXPECT_EQ(5, t.NumPoints);
    EXPECT_EQ(" 3", t.Spec(kSecBench, 0));
    EXPECT_EQ("3/14/2024  10:22 am", t.Spec(kSecBench, 26));
    EXPECT_EQ("2.020", t.Spec(kSecHead, 1));
    EXPECT_EQ("H-1021", t.Spec(kSecHead, 24));
    EXPECT_EQ("Smith, J Racing", t.Spec(kSecHead, 25));
    EXPECT_EQ("5", t.Spec(kSecTestOptions, 2));
    EXPECT_EQ("Radiused Inlet", t.Spec(kSecTestOptions, 4));
    EXPECT_EQ("350 Chevy", t.Spec(kSecEngine, 0));
    EXPECT_EQ("204.4", t.Spec(kSecEngine, 35));
    EXPECT_EQ("Flow sensor checked 3/2024", t.Spec(kSecCalibration, 2));
    EXPECT_EQ("29.92", t.SpecValue[226]);
    EXPECT_EQ(".100", t.Cell(0, 1, 0));
    EXPECT_EQ(".050", t.Cell(0, 1, 1));
    EXPECT_EQ("205.9", t.Cell(0, 5, 7));
    EXPECT_EQ("1500", t.Cell(0, 3, 9));
    // The first port has a value at the same point and column, so this cell shows that an empty
    // line in the file stays an empty cell and later values do not move up.
    EXPECT_EQ("", t.Cell(1, 3, 9));
    EXPECT_EQ("151.1", t.Cell(1, 5, 7));
    EXPECT_EQ("45", t.Cell(1, 5, 12));
    EXPECT_EQ("", t.Cell(0, 1, 13)) << "no tumble columns in this file";
    EXPECT_EQ("", t.Cell(0, 6, 0)) << "no sixth point";
    EXPECT_EQ("1.5", t.PortLeak[0]);
    EXPECT_EQ("10:41 am", t.PortTestTime[1]);
    EXPECT_EQ("03/14/2024", t.PortTestDate[0]);
    EXPECT_EQ("Orifice check, 2 ranges", app.corr.CorrMethod);
    EXPECT_EQ("100.0", app.corr.CorrStdFlow);
    // Each comment line comes back with its own CR LF, the last one included; the empty line and
    // the end mark that close the block are not part of the text.
    EXPECT_EQ("Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter\r\n", t.TestComments);
    EXPECT_EQ("Casting 3917291, angle plug\r\n", t.HeadComments);
    EXPECT_EQ("", t.EngineComments);
    // The path lines are taken whole: the comma belongs to the category folder.
    EXPECT_EQ("C:\\FlowData\\KZRDAT\\Smith, J\\H-1021", app.files.TestPath);
    EXPECT_EQ("H-1021", app.files.TestTitle);
    EXPECT_EQ("Smith, J", app.files.TestCategory);
    EXPECT_EQ("C:\\FlowData\\Head\\sbc-202", app.files.HeadPath);
    EXPECT_EQ("sbc-202", app.files.HeadTitle);
    EXPECT_EQ(0, t.CurPort);

    // Saving overwrites the file just read, so the comparison uses the copy still held in memory.
    // One reformatted number or lost blank in any line would show here.
    EXPECT_EQ(bytes, SaveCurrentWork(prompt));
}

TEST_F(TestFileLayout, FourCylinderMetricTestWithSwirlAndProbesRoundTrips) {
    ScriptedPrompt prompt;
    // Metric units are chosen before the open to match the fixture, whose engine spec 39 holds
    // 5000 where an English file holds 0.
    app.prefs.PrefValues[18] = 1;
    const std::string bytes = FixtureBytes("test_4cyl_metric.vxq");
    OpenAsCurrentWork(bytes, prompt);
    const TestTables& t = app.test;
    EXPECT_EQ(8, t.PortCnt);
    EXPECT_EQ(6, t.NumPoints);
    EXPECT_EQ("5000", t.Spec(kSecEngine, 39));
    // Port index 7 is the exhaust of the fourth cylinder and point 6 is the last one, so this cell
    // is right only if all the port blocks before it were read at their proper length.
    EXPECT_EQ("12.00", t.Cell(7, 6, 0));
    // Cylinder n has its intake at port index 2 x (n - 1), which is 2 for the second cylinder.
    EXPECT_EQ("820", t.Cell(2, 1, 9)) << "swirl of the second cylinder's intake";
    EXPECT_EQ("2.5", t.Cell(2, 1, 10));
    // Probe n is in column 20 + n: probe 1 in 21, probe 9 in 29, probe 10 in 30. The tumble
    // columns 13 to 20 keep their place in the table even when the file leaves them out, so probe
    // columns do not shift.
    EXPECT_EQ("30", t.Cell(0, 1, 21)) << "probe 1";
    EXPECT_EQ("48", t.Cell(7, 6, 29)) << "probe 9";
    EXPECT_EQ("", t.Cell(7, 6, 30)) << "probe 10 is stored empty";
    EXPECT_EQ("", t.Cell(0, 1, 13)) << "tumble is not stored";
    EXPECT_EQ("1.7", t.PortLeak[7]);
    EXPECT_EQ("4:31 pm", t.PortTestTime[7]);
    EXPECT_EQ("Pitot survey at 8 and 10 mm\r\n", t.TestComments);
    EXPECT_EQ("D:\\Flujo\\KZRDAT\\Ortega\\M-774", app.files.TestPath);

    EXPECT_EQ(bytes, SaveCurrentWork(prompt));
}

TEST_F(TestFileLayout, EightCylinderThirtyPointTestWithTumbleAndProbesRoundTrips) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("test_8cyl_30pt.vxq");
    OpenAsCurrentWork(bytes, prompt);
    const TestTables& t = app.test;
    // Sixteen ports and thirty points are the largest counts the reader accepts, so this fixture
    // fills the table to its last port and point.
    EXPECT_EQ(16, t.PortCnt);
    EXPECT_EQ(30, t.NumPoints);
    EXPECT_EQ("30", t.Spec(kSecTestOptions, 2));
    EXPECT_EQ(".600", t.Cell(15, 30, 0));
    EXPECT_EQ("390", t.Cell(15, 30, 13)) << "first tumble reading";
    EXPECT_EQ("2.7", t.Cell(15, 30, 20)) << "last tumble spread";
    EXPECT_EQ("84", t.Cell(15, 30, 36)) << "probe 16";
    // Column 37 follows the sixteenth probe. It takes up a line in the file although it has no
    // reading, and leaving that line out would shift each point after the first.
    EXPECT_EQ("", t.Cell(15, 30, 37)) << "the untitled column is stored empty";
    EXPECT_EQ("253.3", app.corr.CorrStdFlow);
    EXPECT_EQ("Street/strip 383\r\n", t.EngineComments);

    EXPECT_EQ(bytes, SaveCurrentWork(prompt));
}

TEST_F(TestFileLayout, HeadFileReadsHeadSpecsAndDetailsOnlyAndWritesBack) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("head_gm462.vxq");
    WriteBytes(Home("Head/gm-462"), bytes);
    // These three values belong to parts a head file does not hold. They are set before the open
    // so that a reader clearing the whole test would be noticed.
    app.test.Spec(kSecBench, 0) = " 7";
    app.test.Spec(kSecTestOptions, 0) = "28";
    app.test.Cell(0, 1, 0) = ".100";
    app.fileio.FileKind = kFileHead;
    // A bare name is looked up in the Head folder, and HeadPath then holds the full path.
    app.fileio.WorkFile = "gm-462";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    const TestTables& t = app.test;
    EXPECT_EQ(0, app.fileio.OpenResult);
    EXPECT_EQ(" 1", t.Spec(kSecHead, 0));
    EXPECT_EQ("GM-462", t.Spec(kSecHead, 24));
    EXPECT_EQ(" 3", t.Spec(kSecHead, 20));
    EXPECT_EQ("Stainless, swirl polished", t.Spec(kSecHeadDetails, 0));
    EXPECT_EQ("2.44", t.Spec(kSecHeadDetails, 63));
    EXPECT_EQ(" 1", t.Spec(kSecHeadDetails, 64));
    EXPECT_EQ("Double hump casting\r\nBowl blended only\r\n", t.HeadComments);
    EXPECT_EQ(" 7", t.Spec(kSecBench, 0)) << "bench specs are not in a head file";
    EXPECT_EQ("28", t.Spec(kSecTestOptions, 0));
    EXPECT_EQ(".100", t.Cell(0, 1, 0));
    EXPECT_EQ(Home("Head/gm-462").string(), app.files.HeadPath);

    // Written with the same three current paths, the file comes back unchanged but for its own path
    // line (the second), which names the file written.
    app.files.TestPath = "C:\\FlowData\\KZRDAT\\Walk-in\\GM-462";
    app.files.HeadPath = "C:\\FlowData\\Head\\gm-462";
    app.files.EnginePath = "C:\\FlowData\\ENGINE\\Untitled";
    // This save mode writes to the full path in WorkFile, so the copy goes beside the original and
    // the fixture's file is not overwritten.
    app.fileio.SaveMode = 3;
    app.fileio.WorkFile = Home("Head/copy").string();
    SaveSpecFile(app, prompt);
    std::string expected = bytes;
    // The line breaks on both sides make the search match a whole line, not a path that merely
    // begins or ends with the same characters.
    const std::string own = "\r\nC:\\FlowData\\Head\\gm-462\r\n";
    // Stops the test here if the fixture lacks the line, because replace would throw when given
    // npos as its position.
    ASSERT_NE(std::string::npos, expected.find(own));
    expected.replace(expected.find(own), own.size(), "\r\n" + Home("Head/copy").string() + "\r\n");
    EXPECT_EQ(expected, ReadBytes(Home("Head/copy")));
}

TEST_F(TestFileLayout, EngineFileLeavesEverythingElseUntouchedAndWritesBack) {
    ScriptedPrompt prompt;
    const std::string bytes = FixtureBytes("engine_sb400.vxq");
    WriteBytes(Home("ENGINE/sb400"), bytes);
    // Head specs, head details, a data cell, the port count and the head comments are all filled
    // in first, since an engine file holds none of them and the open must leave each as it is.
    app.test.Spec(kSecHead, 1) = "2.020";
    app.test.Spec(kSecHeadDetails, 0) = "kept";
    app.test.Cell(3, 2, 7) = "99.9";
    app.test.PortCnt = 4;
    app.test.HeadComments = "head note\r\n";
    app.fileio.FileKind = kFileEngine;
    app.fileio.WorkFile = "sb400";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    const TestTables& t = app.test;
    EXPECT_EQ("Small block 400", t.Spec(kSecEngine, 0));
    EXPECT_EQ("Roller, hydraulic", t.Spec(kSecEngine, 14));
    EXPECT_EQ("0", t.Spec(kSecEngine, 39));
    EXPECT_EQ("Dyno baseline 6/2024, 1.6 rockers\r\n", t.EngineComments);
    EXPECT_EQ("2.020", t.Spec(kSecHead, 1));
    EXPECT_EQ("kept", t.Spec(kSecHeadDetails, 0));
    EXPECT_EQ("99.9", t.Cell(3, 2, 7));
    // An engine file carries no port count, so the 4 set above has to survive and must not fall
    // back to 0.
    EXPECT_EQ(4, t.PortCnt);
    EXPECT_EQ("head note\r\n", t.HeadComments);
    // Opening an engine file also raises this flag, besides filling the engine specs and comments.
    EXPECT_EQ(1, app.fileio.EngineFileRead);

    app.files.TestPath = "C:\\FlowData\\KZRDAT\\Walk-in\\GM-462";
    app.files.HeadPath = "C:\\FlowData\\Head\\gm-462";
    app.files.EnginePath = "C:\\FlowData\\ENGINE\\sb400";
    app.fileio.SaveMode = 3;
    app.fileio.WorkFile = Home("ENGINE/copy").string();
    SaveSpecFile(app, prompt);
    // The file comes back unchanged but for its own path line (the third): the file written.
    std::string expected = bytes;
    // As with the head file, the line breaks tie the match to the complete path line.
    const std::string own = "\r\nC:\\FlowData\\ENGINE\\sb400\r\n";
    ASSERT_NE(std::string::npos, expected.find(own));
    expected.replace(expected.find(own), own.size(), "\r\n" + Home("ENGINE/copy").string() + "\r\n");
    EXPECT_EQ(expected, ReadBytes(Home("ENGINE/copy")));
}

// A point takes 13 lines at least. Tumble adds 8 and the probes add 17, sixteen probes and the
// untitled column, so both together give 13 + 8 + 17 = 38.
TEST_F(TestFileLayout, LinesPerPointFollowTheTumbleAndProbeOptions) {
    struct Case {
        const char* probes;
        const char* tumble;
        size_t lines_per_point;
    };
    // Any choice above zero switches its group of columns on, whichever choice it is; zero and -1
    // both leave it out.
    const Case cases[] = {{" 0", " 0", 13}, {" 0", " 1", 21}, {" 3", " 0", 30}, {" 5", " 8", 38}, {"-1", "-1", 13}};
    for (const Case& c : cases) {
        TestTables t;
        // Fresh tables for each case keep the options of the case before from leaking into the
        // count.
        InitSpecMenuTables(t);
        t.PortCnt = 8;
        t.NumPoints = 10;
        t.Spec(kSecTestOptions, 18) = c.probes;
        t.Spec(kSecTestOptions, 11) = c.tumble;
        const size_t lines = SplitLines(BuildTestFile(t, TestCorr{}, CurrentFiles{})).size();
        // 254 header and spec lines, the port blocks, 4 correction lines, 3 empty comment blocks of
        // 2 lines, 3 path lines.
        EXPECT_EQ(254 + 8 * (3 + 10 * c.lines_per_point) + 4 + 6 + 3, lines) << c.probes << "/" << c.tumble;
    }
}

TEST_F(TestFileLayout, CommentsKeepTheirLinesAndDropBlankOnes) {
    ScriptedPrompt prompt;
    app.test.TestComments = "first line\r\nsecond, with comma\r\n";
    SaveCurrentWork(prompt);
    const std::string written = ReadBytes(Home("KZCURDAT.VXQ"));
    // A block is its comment text, then an empty line, then the end mark -9999. With no text the
    // last two remain, which are the 2 lines of an empty block.
    EXPECT_NE(std::string::npos, written.find("first line\r\nsecond, with comma\r\n\r\n-9999\r\n"));
    // Cleared so that the text checked at the end can only have come from the file.
    app.test.TestComments.clear();
    // A block of an empty line, a line of three blanks and a line x reads back as x and CR LF.
    const std::string edited = [&] {
        std::string s = written;
        // 34 is the length of the text searched for: 10 + 2 for the first line, 18 + 2 for the
        // second and 2 for the empty line. The end mark after it stays, so the block is still
        // closed.
        s.replace(s.find("first line\r\nsecond, with comma\r\n\r\n"), 34, "\r\n   \r\nx\r\n");
        return s;
    }();
    OpenAsCurrentWork(edited, prompt);
    EXPECT_EQ("x\r\n", app.test.TestComments);
}

TEST_F(TestFileLayout, ACommentLineThatReadsAsTheBlockEndDoesNotEndTheBlock) {
    ScriptedPrompt prompt;
    // The middle line is the same as the end mark. It is written with a blank in front, so the
    // reader takes it as text, and that blank stays in the comment afterwards. The last line has
    // no line break here but comes back with one.
    app.test.TestComments = "before\r\n-9999\r\nafter";
    app.test.HeadComments = "-9999";
    // The last block holds ordinary text to show that the two before it ended where they should; a
    // block ended too early would push the wrong lines into this one.
    app.test.EngineComments = "engine note\r\n";
    SaveCurrentWork(prompt);
    app.test.TestComments.clear();
    app.test.HeadComments.clear();
    app.test.EngineComments.clear();
    OpenAsCurrentWork(ReadBytes(Home("KZCURDAT.VXQ")), prompt);
    EXPECT_EQ("before\r\n -9999\r\nafter\r\n", app.test.TestComments);
    EXPECT_EQ(" -9999\r\n", app.test.HeadComments);
    EXPECT_EQ("engine note\r\n", app.test.EngineComments);
}

// Comment lines longer than a line of the file may be (one paste without a line break, up to
// several megabytes): the file written, the current work as well as a test saved by name, opens
// again, and every character of the comments comes back, the long lines broken where they went on
// over further lines.
TEST_F(TestFileLayout, ACommentLineLongerThanAFileLineIsWrittenSoThatTheFileOpens) {
    ScriptedPrompt prompt;
    // Ten characters over the limit, so the line has to go on over one further line.
    std::string pasted(kMaxSpecLineBytes + 10, 'x');
    // A changing letter at every 97th place, a at 0, t at 97, m at 194, makes a lost or swapped
    // piece visible; a run of equal characters would hide it.
    for (size_t i = 0; i < pasted.size(); i += 97) pasted[i] = 'a' + static_cast<char>(i % 26);
    // Twice the limit and three more needs at least three lines, so breaking a line once is not
    // enough.
    const std::string head(2 * kMaxSpecLineBytes + 3, 'h');
    app.test.TestComments = "short first line\r\n" + pasted + "\r\nlast";
    app.test.HeadComments = head;
    app.test.EngineComments = "-9999";
    const std::string written = SaveCurrentWork(prompt);
    // The limit is checked on the written file itself, since one line above it would make the
    // reader refuse the whole file.
    for (std::string_view line : SplitLines(written)) ASSERT_LE(line.size(), kMaxSpecLineBytes);

    app.test.TestComments.clear();
    app.test.HeadComments.clear();
    app.test.EngineComments.clear();
    OpenAsCurrentWork(written, prompt);
    EXPECT_EQ(0, app.fileio.OpenFailed) << "the file opens again";
    EXPECT_TRUE(prompt.Shown().empty());
    // Long lines come back with line breaks that were not in the pasted text, so both sides are
    // compared with CR and LF taken out.
    auto without_breaks = [](std::string text) {
        std::string out;
        for (char c : text)
            if (c != '\r' && c != '\n') out.push_back(c);
        return out;
    };
    EXPECT_EQ(without_breaks("short first line" + pasted + "last"), without_breaks(app.test.TestComments));
    // Finding the text at position 0 means the comment starts with it: the short line is untouched
    // and the first piece of the long one is exactly kMaxSpecLineBytes long.
    EXPECT_EQ(0u, app.test.TestComments.find("short first line\r\n" + pasted.substr(0, kMaxSpecLineBytes) + "\r\n"))
        << "the long line goes on over a further line";
    EXPECT_EQ(head, without_breaks(app.test.HeadComments));
    EXPECT_EQ(" -9999\r\n", app.test.EngineComments);
}

// ---------------------------------------------------------------------------------------------
// Refused files: each gives its message and leaves the current test as it was.

struct TestSnapshot {
    // Copies the parts of the state that a refused open must leave alone. A field added below
    // protects nothing until it is filled here and compared in operator==.
    explicit TestSnapshot(const AppState& app)
        : specs(app.test.SpecValue),
          data(std::make_unique<DataTable>(app.test.TestData)),
          leak(app.test.PortLeak),
          time(app.test.PortTestTime),
          date(app.test.PortTestDate),
          ports(app.test.PortCnt),
          points(app.test.NumPoints),
          cur_port(app.test.CurPort),
          flags{app.test.TestChanged, app.test.HeadChanged, app.test.EngineChanged},
          comments{app.test.TestComments, app.test.HeadComments, app.test.EngineComments},
          paths{app.files.TestPath, app.files.HeadPath, app.files.EnginePath, app.files.TestTitle},
          corr{app.corr.CorrFactor, app.corr.CorrMethod} {}
    bool operator==(const TestSnapshot& o) const {
        // The data tables are compared by content. The pointers themselves always differ, because
        // each snapshot has its own copy.
        return specs == o.specs && *data == *o.data && leak == o.leak && time == o.time && date == o.date &&
               ports == o.ports && points == o.points && cur_port == o.cur_port && flags == o.flags &&
               comments == o.comments && paths == o.paths && corr == o.corr;
    }
    SpecTable specs;
    // The data table of all ports and points is held on the heap, which keeps it out of the test's
    // stack frame where two snapshots exist at once.
    std::unique_ptr<DataTable> data;
    std::array<std::string, kPortCount> leak, time, date;
    int ports, points, cur_port;
    std::array<int, 3> flags;
    std::array<std::string, 3> comments;
    std::array<std::string, 4> paths;
    std::array<std::string, 2> corr;
};

// One way to spoil a file together with the answer expected for it. The kind decides both the
// folder the file is put in and what the program is told it is.
struct BadFile {
    const char* name;
    // Receives the bytes of a good test file and returns the bad ones. Rows about head or engine
    // files ignore the argument and build on their own text.
    std::function<std::string(const std::string& good)> make;
    int kind;               // offered as
    bool damaged;           // true: the damaged-file box with problem; false: "not a Corvanta file"
    // Used only when damaged is true; the other message takes nothing but the path.
    const char* problem;
    int result = kOpenRefused;  // OpenResult: -2 when the foreign-file reader did not recognise it
};

std::string RandomBytes(size_t n, unsigned seed) {
    // The standard fixes the sequence of this generator for a given seed, so the garbage is the
    // same on every run and platform.
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

class RefusedFiles : public TestFileLayout {
protected:
    void SetUp() override {
        // The base fixture goes first, because the open below needs its home folder and program
        // state.
        TestFileLayout::SetUp();
        // The current test the refused files must not disturb.
        ScriptedPrompt quiet;
        app.prefs.PrefValues[18] = 1;
        OpenAsCurrentWork(FixtureBytes("test_4cyl_metric.vxq"), quiet);
        // A port other than the first and a raised change mark, so that a refused open which
        // resets either of them is caught.
        app.test.CurPort = 3;
        app.test.TestChanged = 1;
        // The bad files are made from a different test than the one loaded, so values taken over
        // before the refusal would show up in the comparison.
        good = FixtureBytes("test_1cyl_english.vxq");
    }
    std::string good;
};

TEST_F(RefusedFiles, EachBadFileGivesItsMessageAndChangesNothing) {
    const std::string head = FixtureBytes("head_gm462.vxq");
    const BadFile cases[] = {
        {"empty file", [](const std::string&) { return std::string(); }, kFileTest, false, "", kOpenNotRecognised},
        {"older version header", [](const std::string& g) { return ReplaceLine(g, 1, "KZR2100TEST-VXQ"); },
         kFileTest, false, "", kOpenNotRecognised},
        {"header of another version", [](const std::string& g) { return ReplaceLine(g, 1, "KZR-VXQ*2.00"); },
         kFileTest, false, "", kOpenNotRecognised},
        {"head file offered as a test", [&](const std::string&) { return head; }, kFileTest, false, ""},
        {"test offered as a head", [](const std::string& g) { return g; }, kFileHead, false, ""},
        {"test offered as an engine", [](const std::string& g) { return g; }, kFileEngine, false, ""},
        {"binary garbage", [](const std::string&) { return RandomBytes(5000, 7); }, kFileTest, false, "", kOpenNotRecognised},
        {"header line only", [](const std::string& g) { return FirstLines(g, 1); }, kFileTest, true,
         "The file ends after its first line."},
        {"port count only", [](const std::string& g) { return FirstLines(g, 2); }, kFileTest, true,
         "The file ends after its second line."},
        {"cut in the specs", [](const std::string& g) { return FirstLines(g, 100); }, kFileTest, true,
         "The file ends before its specs are complete (line 101)."},
        {"cut after the last spec", [](const std::string& g) { return FirstLines(g, 254); }, kFileTest, true,
         "The file ends in the data of port 1."},
        {"cut in port 1's leakage, time and date", [](const std::string& g) { return FirstLines(g, 256); },
         kFileTest, true, "The file ends in the data of port 1."},
        {"cut in port 2's data", [](const std::string& g) { return FirstLines(g, 340); }, kFileTest, true,
         "The file ends in the data of port 2."},
        {"cut in the correction lines", [](const std::string& g) { return FirstLines(g, 392); }, kFileTest, true,
         "The file ends before its test correction lines."},
        {"head file cut in its details", [&](const std::string&) { return FirstLines(head, 60); }, kFileHead,
         true, "The file ends before its specs are complete (line 61)."},
        {"engine file cut in its specs", [](const std::string&) { return std::string("KZR-VXQ*3.00-ENGINE\r\nV8\r\n"); },
         kFileEngine, true, "The file ends before its specs are complete (line 3)."},
        {"40 ports", [](const std::string& g) { return ReplaceLine(g, 2, " 40 "); }, kFileTest, true,
         "The number of ports on line 2 (40) is not between 0 and 16."},
        {"negative ports", [](const std::string& g) { return ReplaceLine(g, 2, "-2 "); }, kFileTest, true,
         "The number of ports on line 2 (-2) is not between 0 and 16."},
        {"17 ports", [](const std::string& g) { return ReplaceLine(g, 2, " 17 "); }, kFileTest, true,
         "The number of ports on line 2 (17) is not between 0 and 16."},
        {"port count that is no number", [](const std::string& g) { return ReplaceLine(g, 2, "two"); }, kFileTest,
         true, "Line 2 should hold the number of ports but holds \"two\"."},
        {"huge port count", [](const std::string& g) { return ReplaceLine(g, 2, "99999999999999999999"); },
         kFileTest, true, "Line 2 should hold the number of ports but holds \"99999999999999999999\"."},
        {"31 points", [](const std::string& g) { return ReplaceLine(g, 3, " 31 "); }, kFileTest, true,
         "The number of lift points on line 3 (31) is not between 0 and 30."},
        {"fractional points", [](const std::string& g) { return ReplaceLine(g, 3, " 5.5 "); }, kFileTest, true,
         "Line 3 should hold the number of lift points but holds \" 5.5 \"."},
        {"12 cylinders in head spec 20", [](const std::string& g) { return ReplaceLine(g, 4 + 50, " 12"); },
         kFileTest, true, "The number of cylinders (head spec 20 = \" 12\") is not one of the list's choices."},
        {"head file with 9 cylinders", [&](const std::string&) { return ReplaceLine(head, 2 + 20, " 8"); },
         kFileHead, true, "The number of cylinders (head spec 20 = \" 8\") is not one of the list's choices."},
        // Far longer than any field the program writes: refused at once, never held.
        {"2 MB bench type line", [](const std::string& g) { return ReplaceLine(g, 4, std::string(2 << 20, 'F')); },
         kFileTest, true, "Line 4 is far longer than any line of a Corvanta file."},
        {"2 MB comment line",
         [](const std::string& g) { return ReplaceLine(g, 395, std::string(2 << 20, 'c')); }, kFileTest,
         true, "Line 395 is far longer than any line of a Corvanta file."},
        {"header then garbage",
         [](const std::string&) { return "KZR-VXQ*3.00\r\n\x01\x02\xfe\xff\r\n" + RandomBytes(3000, 11); },
         kFileTest, true, "Line 2 should hold the number of ports but holds \"\x01\x02\xfe\xff\"."},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Test files lie in a category folder below KZRDAT, head and engine files directly in
        // their own folder.
        const std::string folder = c.kind == kFileHead ? "Head" : c.kind == kFileEngine ? "ENGINE" : "KZRDAT/Smith";
        WriteBytes(Home(folder + "/bad"), c.make(good));
        // Must match the path the program puts together character for character, because it is
        // part of the expected message.
        const std::string path = app.prefs.DataPath + "/" + folder + "/bad";
        ScriptedPrompt prompt;
        prompt.ExpectMessage(c.damaged ? DamagedFileText(path, c.problem) : NotCorvantaFileText(path), "",
                             Buttons::OK, Answer::OK);
        // Taken anew for each case, so a change made by one bad file is not reported again for
        // those after it.
        const TestSnapshot before(app);
        app.fileio.FileKind = c.kind;
        app.fileio.WorkFile = c.kind == kFileTest ? "Smith/bad" : "bad";
        // Lowered first, so the 1 checked below was set by this open and not by the case before.
        app.fileio.OpenFailed = 0;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode);
        EXPECT_EQ(c.result, app.fileio.OpenResult);
        EXPECT_EQ(1, app.fileio.OpenFailed);
        // The snapshots are compared as a whole, so a failure tells which case disturbed the test
        // but not which field.
        EXPECT_TRUE(before == TestSnapshot(app)) << "the current test changed";
    }
}

TEST_F(RefusedFiles, AMissingFileOrAFolderIsReportedAsNotOpenable) {
    // This also creates the Smith category, so the first name is a missing file in an existing
    // folder, while the last one lacks even the folder.
    fs::create_directories(Home("KZRDAT/Smith/a-folder"));
    for (const char* name : {"Smith/missing", "Smith/a-folder", "NoSuchCategory/x"}) {
        SCOPED_TRACE(name);
        // WorkFile holds only the category and name; the message shows the full path below the
        // data folder.
        const std::string path = app.prefs.DataPath + "/KZRDAT/" + name;
        ScriptedPrompt prompt;
        prompt.ExpectMessage(CannotOpenFileText(path), "", Buttons::OK, Answer::OK);
        const TestSnapshot before(app);
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = name;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode);
        EXPECT_EQ(kOpenRefused, app.fileio.OpenResult);
        EXPECT_TRUE(before == TestSnapshot(app));
    }
}

TEST_F(RefusedFiles, AHundredMegabyteFileIsRefusedWithoutReadingItWhole) {
    // A folder of its own keeps the two huge files apart from the data folder.
    testing::TempFolder big;
    const fs::path with_header = big.path() / "huge-test";
    const fs::path garbage = big.path() / "huge-garbage";
    {
        // The inner block closes the stream, so everything is written out before the size is
        // checked and the file opened.
        std::ofstream out(with_header, std::ios::binary);
        out << "KZR-VXQ*3.00\r\n 2 \r\n 5 \r\n";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i) out << block;
    }
    {
        std::ofstream out(garbage, std::ios::binary);
        const std::string block = RandomBytes(1 << 20, 3);
        for (int i = 0; i < 100; ++i) out << block;
    }
    // The writes above are not checked one by one, so this catches a file that came out short, for
    // instance on a full disk.
    ASSERT_GE(fs::file_size(with_header), 100u << 20);

    struct Case {
        fs::path file;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {with_header, DamagedFileText(with_header.string(), "The file is far larger than any Corvanta file can be."),
         kOpenRefused},
        {garbage, NotCorvantaFileText(garbage.string()), kOpenNotRecognised},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(c.text, "", Buttons::OK, Answer::OK);
        const TestSnapshot before(app);
        // Set after the snapshot without harm, since the category is not among the fields it
        // compares.
        app.files.TestCategory = c.file.string();  // mode 6 takes the full path from here
        app.fileio.FileKind = kFileTest;
        int mode = kOpenForGraph;
        OpenSpecFile(app, prompt, mode);
        EXPECT_EQ(c.result, app.fileio.OpenResult);
        EXPECT_TRUE(before == TestSnapshot(app));
    }
}

TEST_F(RefusedFiles, AFileCutInItsCommentsOrPathsIsTakenWithWhatItHas) {
    // The program has always accepted a file whose comment blocks or path lines are cut short.
    ScriptedPrompt prompt;
    WriteBytes(Home("KZRDAT/Smith/cut"), FirstLines(good, 396));
    // Set back to English units, because the fixture chose metric for its own test and this file
    // is an English one.
    app.prefs.PrefValues[18] = 0;
    app.fileio.FileKind = kFileTest;
    app.fileio.WorkFile = "Smith/cut";
    int mode = kOpenGiven;
    OpenSpecFile(app, prompt, mode);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    // With the end of the block missing, the last line comes back without the CR LF it has when
    // the file is complete.
    EXPECT_EQ("Ported by J. Smith, stage 2\r\nFlowed with the 4.000 bore adapter", app.test.TestComments);
    EXPECT_EQ("", app.test.HeadComments);
    EXPECT_EQ("", app.test.EngineComments);
    // The test's own path is the file opened, while the lost head and engine paths fall back to
    // Untitled in their folders.
    EXPECT_EQ(Home("KZRDAT/Smith/cut").string(), app.files.TestPath);
    EXPECT_EQ(app.prefs.DataPath + "/Head/Untitled", app.files.HeadPath);
    EXPECT_EQ(app.prefs.DataPath + "/ENGINE/Untitled", app.files.EnginePath);
    EXPECT_EQ(2, app.test.PortCnt);
}

TEST_F(TestFileLayout, AnEmptyTestOfNoPortsReadsBack) {
    // The current-work file of a program that has no test loaded.
    ScriptedPrompt prompt;
    const std::string bytes = SaveCurrentWork(prompt);
    // A count that is not in the file, so the 0 checked below proves that the open has set it.
    app.test.PortCnt = 5;
    OpenAsCurrentWork(bytes, prompt);
    EXPECT_EQ(kOpenRead, app.fileio.OpenResult);
    EXPECT_EQ(0, app.test.PortCnt);
    EXPECT_EQ(0, app.test.NumPoints);
    // The number of points is also kept as text among the test options, and the two must agree.
    EXPECT_EQ("0", app.test.Spec(kSecTestOptions, 2));
}

}  // namespace
}  // namespace corvanta
