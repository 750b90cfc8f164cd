// The ASCII export: the grid lines for every combination of the three layout options, the
// comments and specs, and the file dialog's checks (name, replace question, failed write).
#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "model/file_util.h"
#include "model/spec_tables.h"
#include "report/ascii_export.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Builds a ResultsGrid from literal rows, with row 0 as the headings. The column count comes from
// rows[0] alone, so the list must hold at least one row and no later row may be longer than the
// first.
ResultsGrid Grid(const std::vector<std::vector<std::string>>& rows) {
    ResultsGrid g;
    g.SetSize(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) g.SetCell(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    return g;
}

// Text cells, an empty cell beside a value in the "% Exh/" column, a separator row, a labelled
// row with an empty flow, and a value marked "*".
const std::vector<std::vector<std::string>> kGrid = {
    {"Point", "Lift", "Flow CFM", "% Exh/Int"},
    {" 1", " .100", "  40.0", "  75"},
    {" 2", " .200", "  70.0*", ""},
    {"", "", "", ""},
    {"Avg", " .150", "", ""},
};

// Gives the expected form of a field that has another one after it: the text filled up with blanks
// to 14 characters. The length is unsigned, so s must not exceed 14 characters, or the blank count
// wraps to a huge number. The last field of a line is written without Pad because the export
// leaves no trailing blanks.
std::string Pad(const std::string& s) { return s + std::string(14 - s.size(), ' '); }

TEST(AsciiExport, EveryLayoutCombination) {
    struct Case {
        bool comma, text, columns;
        std::vector<std::string> lines;
    };
    // Without text, the heading row and the first column both drop out. The separator row gives no
    // line, and the "*" and the leading blanks of values go. The empty "% Exh/Int" cell of point 2
    // becomes 0. The Avg row has an empty flow and stops at .150, with no 0 after it; laid out by
    // columns, the same Avg cell does give a 0, hence "75,0,0". "% Exh/Int" keeps its blank even
    // without commas, unlike "Flow_CFM".
    const std::vector<Case> cases = {
        {false, false, false, {Pad(".100") + Pad("40.0") + "75", Pad(".200") + Pad("70.0") + "0", ".150"}},
        {true, false, false, {".100,40.0,75", ".200,70.0,0", ".150"}},
        {false, true, false,
         {Pad("Point") + Pad("Lift") + Pad("Flow_CFM") + "% Exh/Int", Pad("1") + Pad(".100") + Pad("40.0") + "75",
          Pad("2") + Pad(".200") + Pad("70.0") + "0", Pad("Avg") + ".150"}},
        {true, true, false, {"Point,Lift,Flow CFM,% Exh/Int", "1,.100,40.0,75", "2,.200,70.0,0", "Avg,.150"}},
        {false, false, true, {Pad(".100") + Pad(".200") + ".150", Pad("40.0") + "70.0", Pad("75") + Pad("0") + "0"}},
        {true, false, true, {".100,.200,.150", "40.0,70.0", "75,0,0"}},
        {false, true, true,
         {Pad("Point") + Pad("1") + Pad("2") + "Avg", Pad("Lift") + Pad(".100") + Pad(".200") + ".150",
          Pad("Flow_CFM") + Pad("40.0") + "70.0", Pad("% Exh/Int") + Pad("75") + Pad("0") + "0"}},
        {true, true, true, {"Point,1,2,Avg", "Lift,.100,.200,.150", "Flow CFM,40.0,70.0", "% Exh/Int,75,0,0"}},
    };
    for (const Case& c : cases) {
        AsciiExportOptions o;
        o.comma = c.comma;
        o.text = c.text;
        o.columns = c.columns;
        // The three flags identify a failing case: 110 means comma and text on, columns off.
        EXPECT_EQ(c.lines, AsciiGridLines(Grid(kGrid), o)) << c.comma << c.text << c.columns;
    }
}

TEST(AsciiExport, FieldsOfFourteenAndLongCells) {
    AsciiExportOptions o;
    // Field starts are 14 apart: 5 characters and 9 blanks, then 4 characters and 10 blanks. The
    // "x" is missing because text is still off.
    EXPECT_EQ(std::vector<std::string>{"12345         1234          123"},
              AsciiGridLines(Grid({{"h", "h", "h", "h"}, {"x", "12345", "1234", "123"}}), o));
    // Without commas a cell keeps 12 characters; a heading's first two blanks become "_".
    o.text = true;
    // The 13-character value loses its last digit, and the third blank of "A B C D" survives as a
    // blank.
    EXPECT_EQ((std::vector<std::string>{Pad("Lab") + "A_B_C D", Pad("x") + "123456789012"}),
              AsciiGridLines(Grid({{"Lab", "A B C D"}, {"x", "1234567890123"}}), o));
    // Commas switch off both the cut and the underscores, so the same grid comes through whole.
    // The text option stays on from the step above.
    o.comma = true;
    EXPECT_EQ((std::vector<std::string>{"Lab,A B C D", "x,1234567890123"}),
              AsciiGridLines(Grid({{"Lab", "A B C D"}, {"x", "1234567890123"}}), o));
}

// An application state with the sample grid, a scripted prompt and a private home folder that
// exports land in. The folder is named by process id, so test processes running side by side don't
// collide; within one process the name repeats, so only one fixture may be alive at a time.
struct ExportFixture {
    AppState app;
    testing::ScriptedPrompt prompt;
    fs::path home;
    ExportFixture() {
        home = fs::temp_directory_path() / ("corvanta_export_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since a stale file
        // would bring up the replace question.
        fs::remove_all(home);
        fs::create_directories(home);
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(app.test);
        app.output.DispGrid.GrdOut = Grid(kGrid);
    }
    ~ExportFixture() { fs::remove_all(home); }
    // Returns the bytes of a file in home; the tests compare "\r\n" endings, so nothing may
    // translate them on the way.
    std::string Read(const std::string& name) {
        std::string bytes;
        ReadWholeFile(home / name, bytes, 1 << 20);
        return bytes;
    }
    // The message expected after a successful export. Its line breaks are bare "\r", and it names
    // the folder, so it has to be built from this fixture's home.
    std::string WrittenText(const std::string& name) {
        return "ASCII Data File:\r\r    " + name + "\r\rWritten to disk in directory (folder):\r\r    " + home.string();
    }
};

TEST(AsciiExport, CommentsAndSpecsFollowTheGrid) {
    ExportFixture f;
    f.app.test.TestComments = "line one\r\nline two";
    f.app.test.Spec(kSecHead, 1) = "1.900";
    // Expected messages are queued before the call that shows them.
    f.prompt.ExpectMessage(f.WrittenText("flow.txt"), "", Buttons::OK, Answer::OK);
    // Commas on, text and columns off, then comments and specs both on.
    AsciiExportOptions o{true, false, false, true, true};
    EXPECT_EQ(AsciiWrite::Written, WriteAsciiFile(f.app, "flow.txt", o, f.prompt));
    const std::string text = f.Read("flow.txt");
    // A result of 0 pins the start of the file, not just its presence: three grid lines, a blank
    // line, then the comments. The line break inside the test comment is kept, and empty head and
    // engine comments still print their label.
    EXPECT_EQ(0u, text.find(".100,40.0,75\r\n.200,70.0,0\r\n.150\r\n\r\nFile Comments = line one\r\nline two\r\n\r\n"
                            "Head Comments = \r\n\r\nEngine Comments = \r\n\r\nBench Specs:\r\n"));
    for (const char* title : {"\r\nHead Specs:\r\n", "\r\nTest Conditions:\r\n", "\r\nEngine Specs:\r\n",
                              "\r\nHead Details:\r\n"})
        EXPECT_NE(std::string::npos, text.find(title)) << title;
    // Names as the definition file has them, values as stored.
    EXPECT_NE(std::string::npos, text.find("\r\n  Valve Diameter, in = 1.900\r\n"));
}

TEST(AsciiExport, NameReplaceAndFailure) {
    ExportFixture f;
    AsciiExportOptions o;
    f.prompt.ExpectMessage("You must enter a valid file name first.", "", Buttons::OK, Answer::OK);
    // A name of blanks only counts as no name.
    EXPECT_EQ(AsciiWrite::NoName, WriteAsciiFile(f.app, "   ", o, f.prompt));

    // The known content lets the later checks tell an untouched file from a replaced one.
    WriteFileAtomic(f.home / "old.txt", "old\r\n");
    const std::string question = "This data file already exists.  Do you want to replace it?";
    f.prompt.ExpectMessage(question, "Data File Already Exists", Buttons::YesNoCancel, Answer::No);
    // No and Cancel both leave the file alone but differ in the result: No gives KeepOpen, Cancel
    // gives Close.
    EXPECT_EQ(AsciiWrite::KeepOpen, WriteAsciiFile(f.app, "old.txt", o, f.prompt));
    f.prompt.ExpectMessage(question, "Data File Already Exists", Buttons::YesNoCancel, Answer::Cancel);
    // The name differs from old.txt only in case and must still bring up the question, even where
    // the file system tells the two apart.
    EXPECT_EQ(AsciiWrite::Close, WriteAsciiFile(f.app, "OLD.TXT", o, f.prompt));
    EXPECT_EQ("old\r\n", f.Read("old.txt"));

    // A failed write says so and keeps the old file.
    f.prompt.ExpectMessage(question, "Data File Already Exists", Buttons::YesNoCancel, Answer::Yes);
    f.prompt.ExpectMessage(WriteFailedText((f.home / "old.txt").string(), std::strerror(ENOSPC)), "", Buttons::OK,
                           Answer::OK);
    {
        // The block limits the fault to this one export; the next one has to succeed.
        ScopedWriteFault fault(WriteFault::Write);
        EXPECT_EQ(AsciiWrite::Failed, WriteAsciiFile(f.app, "old.txt", o, f.prompt));
    }
    EXPECT_EQ("old\r\n", f.Read("old.txt"));

    f.prompt.ExpectMessage(question, "Data File Already Exists", Buttons::YesNoCancel, Answer::Yes);
    f.prompt.ExpectMessage(f.WrittenText("old.txt"), "", Buttons::OK, Answer::OK);
    EXPECT_EQ(AsciiWrite::Written, WriteAsciiFile(f.app, "old.txt", o, f.prompt));
    // The first line is 32 bytes: two fields of 14, "75" and the line end.
    EXPECT_EQ(Pad(".100") + Pad("40.0") + "75\r\n", f.Read("old.txt").substr(0, 32));
}

}  // namespace
}  // namespace corvanta
