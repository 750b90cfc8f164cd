// The cam example library: categories and list files, the engine spec each column loads into, the
// comparison text, loading an example into the engine specs, the notes, the printed list, and the
// delivered library itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "specs/example_library.h"
#include "model/spec_definitions.h"
#include "support/recording_printer.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// The library as delivered in the source tree, set at build time. The last test reads it directly,
// so editing a list file there can make that test fail.
const fs::path kLibrary = fs::path(CORVANTA_DATA_DIR) / "mvexmp";

// A list of the delivered columns with one example given by its thirteen values.
ExampleList CamList(const std::vector<std::string>& values) {
    // Column and value belong together by position: the value at index 3 goes with column spec 5,
    // the intake centerline. The numbers skip 2, 7, 8, 14 and 15, so an index is not a spec
    // number. The values are then filled up with empty texts to the slot count that a list read
    // from a file has.
    ExampleList list;
    const int specs[13] = {1, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17, 18};
    for (int spec : specs) list.columns.push_back({22, "", 1, spec});
    list.values = values;
    list.values.resize(kExampleValueSlots);
    return list;
}

// A table set whose spec menus are ready. The transfer and comparison tests start from it and then
// set just the specs they are about.
TestTables Tables() {
    TestTables t;
    InitSpecMenuTables(t);
    return t;
}

// The built-in categories take the indexes 0 to 17, so slot 18, one past them, is the user's own.
// The expected names also fix the spelling of the codes, which is not uniform: OTHR, Typl, FE.
TEST(ExampleLibrary, CategoriesAndTheirListFiles) {
    ExampleLibraryState lib;
    PrepareCamCategories(lib);
    EXPECT_EQ(18, lib.UserCategorySlot);
    EXPECT_EQ(18u, CamCategories().size());
    lib.ExampleCategory = 17;
    EXPECT_EQ("OTHRcam.NEW", *ExampleListFileFor(lib));
    lib.ExampleCategory = 0;
    EXPECT_EQ("Typlcam.NEW", *ExampleListFileFor(lib));
    lib.ExampleCategory = 11;
    EXPECT_EQ("FEcam.NEW", *ExampleListFileFor(lib));
    lib.ExampleCategory = 18;
    // The user slot has no fixed code; its file name must be put into ExampleCategoryFiles before
    // the lookup. The index -1 stands for no choice and gives no file.
    lib.ExampleCategoryFiles[18] = "usercam.002";
    EXPECT_EQ("usercam.002", *ExampleListFileFor(lib));
    lib.ExampleCategory = -1;
    EXPECT_FALSE(ExampleListFileFor(lib));
}

// Column 4, the valve train, has no engine spec, so it is shown in a list but never loaded.
// Columns 2 and 7 are not among the thirteen delivered ones and end at spec 11. The intake columns
// land in specs 0 to 6 and the exhaust columns in 22 to 28.
TEST(ExampleLibrary, ColumnsLoadIntoTheirEngineSpecs) {
    const std::pair<int, std::optional<int>> map[] = {{1, 12}, {3, 13}, {4, std::nullopt}, {5, 0},  {6, 1},
                                                      {9, 4},  {10, 5}, {11, 6},           {12, 22}, {13, 23},
                                                      {16, 26}, {17, 27}, {18, 28},        {2, 11},  {7, 11}};
    for (const auto& [column, spec] : map) EXPECT_EQ(spec, CamColumnSpecMap(column)) << column;
}

// The advance is half the exhaust centerline minus the intake centerline. 106 and 114 give 8 / 2 =
// 4.0 Advance; 112 and 108 give -4 / 2, written as 2.0 Retard without a sign; equal centerlines
// give ".0 Straight Up", with no zero before the point.
TEST(ExampleTransfer, AdvanceFromTheCenterlines) {
    const struct {
        const char *intake, *exhaust, *advance;
    } cases[] = {{"106", "114", "4.0 Advance"}, {"112", "108", "2.0 Retard"}, {"110", "110", ".0 Straight Up"}};
    for (const auto& c : cases) {
        TestTables t = Tables();
        TransferExampleSpecs(
            t, CamList({"0", "2", "1", c.intake, "224", ".333", "na", "1.5", c.exhaust, "230", ".340", "na", "1.5"}),
            "SB HydRl 224/230      ", false);
        EXPECT_EQ(c.advance, t.Spec(kSecEngine, 14)) << c.intake << "/" << c.exhaust;
    }
}

// A transfer overwrites the cam specs, resets the choices that would contradict them and leaves
// the rest alone. The values typed in first are there to tell these three groups apart.
TEST(ExampleTransfer, WhatTheEngineSpecsHoldAfterwards) {
    TestTables t = Tables();
    // Specs 5 and 27 are the intake and exhaust lash. The example says "na" for both, so these two
    // texts must survive the transfer.
    t.Spec(kSecEngine, 5) = ".018";    // a lash typed earlier: "na" leaves it
    t.Spec(kSecEngine, 27) = ".020";
    t.Spec(kSecEngine, 8) = "1";        // a cam file side
    t.Spec(kSecEngine, 30) = "1";
    t.Spec(kSecEngine, 17) = "4.030";   // geometry is never touched
    TransferExampleSpecs(
        t, CamList({"2", "6", "1", "106", "254", ".400", "na", "1.6", "110", "260", ".405", "na", "1.6"}),
        "SB SolRl 254/260      ", false);
    EXPECT_EQ("106", t.Spec(kSecEngine, 0));
    EXPECT_EQ("254", t.Spec(kSecEngine, 1));
    EXPECT_EQ(".400", t.Spec(kSecEngine, 4));
    EXPECT_EQ(".018", t.Spec(kSecEngine, 5));
    EXPECT_EQ("1.6", t.Spec(kSecEngine, 6));
    EXPECT_EQ("6", t.Spec(kSecEngine, 13));  // the lifter list's index as held
    EXPECT_EQ("110", t.Spec(kSecEngine, 22));
    EXPECT_EQ(".020", t.Spec(kSecEngine, 27));
    EXPECT_EQ("0", t.Spec(kSecEngine, 8));
    EXPECT_EQ("0", t.Spec(kSecEngine, 12));  // loaded as "2", then back on the .050 rating
    EXPECT_EQ("0", t.Spec(kSecEngine, 30));
    // Spec 15 takes over the intake lash, here the .018 that was kept, so it has to be set after
    // the lash has been settled.
    EXPECT_EQ(".018", t.Spec(kSecEngine, 15));
    EXPECT_EQ("4.030", t.Spec(kSecEngine, 17));
    // The name gets "Ex: " in front and keeps its trailing blanks. Code that compares or prints
    // this spec must expect them.
    EXPECT_EQ("Ex: SB SolRl 254/260      ", t.Spec(kSecEngine, 32));
    EXPECT_EQ("1", t.Spec(kSecEngine, 33));
    // Loading an example counts as a change to the engine specs and to the test, so both flags are
    // set.
    EXPECT_EQ(1, t.EngineChanged);
    EXPECT_EQ(1, t.TestChanged);
}

// With the last argument true, lifts and lashes are multiplied by 25.4 and rounded to three
// decimals: .335 becomes 8.509, and .018 becomes 0.4572, kept as 0.457. The copy in spec 15 must
// equal the converted lash, not the inch value.
TEST(ExampleTransfer, InchLiftsAndLashesBecomeMillimetresInMetricSpecs) {
    TestTables t = Tables();
    TransferExampleSpecs(
        t, CamList({"0", "4", "1", "106", "248", ".335", ".018", "1.5", "110", "254", ".340", ".020", "1.5"}), "x",
        true);
    EXPECT_DOUBLE_EQ(8.509, Val(t.Spec(kSecEngine, 4)));
    EXPECT_DOUBLE_EQ(0.457, Val(t.Spec(kSecEngine, 5)));
    EXPECT_DOUBLE_EQ(8.636, Val(t.Spec(kSecEngine, 26)));
    EXPECT_DOUBLE_EQ(0.508, Val(t.Spec(kSecEngine, 27)));
    EXPECT_EQ(t.Spec(kSecEngine, 5), t.Spec(kSecEngine, 15));
    EXPECT_EQ("1.5", t.Spec(kSecEngine, 6));   // ratios and angles stay
    EXPECT_EQ("248", t.Spec(kSecEngine, 1));
}

// The text has a heading, an empty line and then one line for each column, so the line number is
// the column's index plus 2. In a line the caption takes 28 characters and the current value 21,
// which puts the example's value at position 49.
TEST(ExampleComparison, CaptionCurrentAndExampleColumns) {
    ExampleList list = CamList({"0", "2", "1", "108", "224", ".340", ".016", "1.5", "116", "230", ".347", "na", "1.5"});
    TestTables t = Tables();
    t.Spec(kSecEngine, 0) = " 106 ";
    t.Spec(kSecEngine, 13) = "3";  // hydraulic roller: the screen has no lash
    t.Spec(kSecEngine, 5) = ".022";
    t.Spec(kSecEngine, 11) = "2";
    t.Spec(kSecEngine, 32) = "Ex: Old Cam";
    // The sources are callbacks, so the layout can be tested without combo files. The library
    // answers for column 3 with index 2 and for column 4; elsewhere it returns nothing.
    ComparisonSources s;
    s.caption = [](int, int spec) { return spec == 5 ? std::string("Int Centerline, deg") : "Spec " + std::to_string(spec); };
    s.engine_list = [](int spec) {
        if (spec == 13) return std::vector<std::string>{"HydFlat", "HydFlatO", "HydRoll", "HydRollO", "SolFlat"};
        return std::vector<std::string>{"A", "B"};
    };
    s.library_entry = [](int, int spec, int index) -> std::optional<std::string> {
        if (spec == 3 && index == 2) return std::string("Hydraulic Roller, Pushrod");
        if (spec == 4) return "Train " + std::to_string(index);
        return std::nullopt;
    };
    const std::string text = ExampleComparisonText(list, t, s);
    // Only text closed by a line feed is counted. Thirteen columns plus the two heading lines make
    // 15, so a last line without its line feed would be missed and fail the count.
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ(kComparisonHeading, lines[0]);
    EXPECT_EQ("", lines[1]);
    // Lifter type: the current list entry and the library's whole long word.
    EXPECT_EQ(std::string("Spec 3").append(22, ' ') + std::string("HydRollO").append(13, ' ') +
                  "Hydraulic Roller, Pushrod",
              lines[3]);
    // Valve train: never loaded, so its current value is "na".
    EXPECT_EQ(0u, lines[4].find("Spec 4"));
    EXPECT_EQ("na", lines[4].substr(28, 2));
    EXPECT_EQ("Train 1", lines[4].substr(49));
    // The current value was stored as " 106 " and must appear without its blanks, or the example
    // column would no longer line up.
    EXPECT_EQ(std::string("Int Centerline, deg").append(9, ' ') + std::string("106").append(18, ' ') + "108", lines[5]);
    // The intake lash shows "na" on a valve train without lash (position 3 or below), the exhaust too.
    EXPECT_EQ("na", lines[8].substr(28, 2));
    EXPECT_EQ("na", lines[13].substr(28, 2));
    // Position 4 is the first lifter entry that has a lash. The stored .022 was there all along;
    // only its display depends on the lifter type.
    t.Spec(kSecEngine, 13) = "4";
    const std::string solid = ExampleComparisonText(list, t, s);
    EXPECT_NE(std::string::npos, solid.find(std::string("Spec 10").append(21, ' ') + ".022"));
}

// Index 3 is not in the list of three, whose entries are 0 to 2. The comparison then shows the
// example's name from spec 32 instead of reading past the end.
TEST(ExampleComparison, TheLoadedExampleEntryShowsItsName) {
    ExampleList list;
    list.columns.push_back({22, "", 1, 1});  // the lift point list column
    list.values = {"0"};
    TestTables t = Tables();
    t.Spec(kSecEngine, 12) = "3";  // one past the last entry of a three-entry list
    t.Spec(kSecEngine, 32) = "Ex: Mine";
    ComparisonSources s;
    s.engine_list = [](int) { return std::vector<std::string>{"a", "b", "c"}; };
    EXPECT_NE(std::string::npos, ExampleComparisonText(list, t, s).find("Ex: Mine"));
}

TEST(ExampleNotes, FirstHundredLinesEachAfterACarriageReturn) {
    TempFolder folder;
    std::string bytes;
    for (int i = 1; i <= 120; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    WriteBytes(folder.path() / "NOTEcam", bytes);
    const std::optional<std::string> notes = ReadExampleNotes(folder.path(), "cam");
    ASSERT_TRUE(notes);
    EXPECT_EQ(0u, notes->find("\rline 1\rline 2\r"));
    EXPECT_NE(std::string::npos, notes->find("\rline 100"));
    EXPECT_EQ(std::string::npos, notes->find("line 101"));
    EXPECT_FALSE(ReadExampleNotes(folder.path(), "hed"));
}

// 150 lines do not fit on one page, so the list must run on to a second page with its own number.
// Printed lines are indented by three blanks: "  second" comes out with five. The headings use
// size 11, the examples size 10.
TEST(ExamplePrint, HeaderThenLinesAndANewPageBelowTheFillLine) {
    ExampleList list;
    list.second_heading = "  second";
    list.heading = "first";
    for (int i = 0; i < 150; ++i) list.lines.push_back("example " + std::to_string(i));
    testing::RecordingPrinter printer;
    // 14:05:09 is printed as 2:05:09 pm, so the hour changes to the twelve-hour form and has no
    // leading zero. The date puts the month first.
    DateTime now{2026, 12, 17, 14, 5, 9};
    PrintExampleList(printer, list, now);
    EXPECT_TRUE(printer.FindTextContaining("Date: 12-17-2026"));
    EXPECT_TRUE(printer.FindText(std::string("   Page 1").append(56, ' ') + "Time: 2:05:09 pm"));
    const testing::PrintedOp* page2 = printer.FindTextContaining("   Page 2");
    ASSERT_TRUE(page2);
    EXPECT_EQ(2, page2->page);
    const testing::PrintedOp* heading = printer.FindText("     second");
    ASSERT_TRUE(heading);
    EXPECT_DOUBLE_EQ(11, heading->size);
    const testing::PrintedOp* last = printer.FindText("   example 149");
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(10, last->size);
    EXPECT_EQ(1, printer.documents);
}

// Every delivered list reads without a fault, holds 4 to 12 cams and keeps each value within the
// engine screen's limits; the library's own lists and definitions are complete.
TEST(DeliveredCamExamples, EveryListLoadsWithinTheEngineLimits) {
    // The engine screen's own definitions serve as the limits. They are indexed by engine spec
    // number, so the count of 31 is asserted before any lookup.
    const SpecDefinitionFile limits = ReadSpecDefinitions(fs::path(CORVANTA_DATA_DIR) / "TEXT" / "help4.txt", 31);
    ASSERT_EQ(31u, limits.records.size());
    ComboSource source;
    source.install = CORVANTA_DATA_DIR;
    source.ExampleComboFolder = (kLibrary / "combo").string() + "/";
    for (const ExampleCategoryName& c : CamCategories()) {
        const std::string file = std::string(c.code) + "cam.NEW";
        ScriptedPrompt prompt;  // no box may show
        ComboTable combo{};
        // Example number 0 lists the whole file without choosing an example. The loop below reads
        // the file again with k from 1 on to get each example's raw values.
        const ExampleList list = LoadExampleList(prompt, source, combo, kLibrary, file, "cam", 0, IsCamListColumn);
        ASSERT_TRUE(list.header_ok) << file;
        EXPECT_FALSE(list.damaged) << file;
        EXPECT_EQ(13u, list.columns.size()) << file;
        EXPECT_GE(list.examples, 4) << file;
        EXPECT_LE(list.examples, 12) << file;
        EXPECT_EQ(c.name, list.title) << file;
        for (int k = 1; k <= list.examples; ++k) {
            ComboTable again{};
            const ExampleList one = LoadExampleList(prompt, source, again, kLibrary, file, "cam", k, IsCamListColumn);
            for (size_t col = 0; col < one.columns.size(); ++col) {
                const std::optional<int> spec = CamColumnSpecMap(one.columns[col].spec);
                const std::string& v = one.values[col];
                // Three kinds of value have no limits to check: a column without an engine spec,
                // "na", and a list column, whose value is an index and not a measure.
                if (!spec || v == "na" || IsCamListColumn(one.columns[col].spec)) continue;
                const SpecDefinition& d = limits.records[static_cast<size_t>(*spec)];
                EXPECT_GE(Val(v), d.MinValue) << file << " example " << k << " column " << col + 1;
                EXPECT_LE(Val(v), d.MaxValue) << file << " example " << k << " column " << col + 1;
            }
        }
        // Three list lines a cam: intake, "(exh)" and an empty line.
        ASSERT_EQ(static_cast<size_t>(3 * list.examples), list.lines.size()) << file;
        EXPECT_EQ("(exh)", list.lines[1].substr(21, 5)) << file;
    }
    const SpecDefinitionFile defs = ReadSpecDefinitions(kLibrary / "text" / "help1.txt", 19);
    EXPECT_EQ(19u, defs.records.size());
    EXPECT_TRUE(defs.problems.empty());
    for (const char* name : {"CMB1-1", "CMB1-1.S", "CMB1-3", "CMB1-3.S", "CMB1-4", "CMB1-4.S"})
        EXPECT_TRUE(fs::is_regular_file(kLibrary / "combo" / name)) << name;
    // The rating and lifter lists follow the engine screen's lists entry by entry.
    ScriptedPrompt prompt;
    ComboTable combo{};
    const auto own12 = ComboEntries(prompt, source, combo, 4, 12);
    const auto own13 = ComboEntries(prompt, source, combo, 4, 13);
    // The count works in both directions. It goes in as kExampleList to choose the example
    // library's lists and comes back as the index of the last entry, so it must be set again
    // before the second call.
    int count = kExampleList;
    ASSERT_TRUE(ReadComboList(prompt, source, combo, 1, 1, count));
    EXPECT_EQ(static_cast<int>(own12.size()) - 1, count);
    // Examples store list choices as index numbers, and the transfer copies them unchanged. An
    // entry inserted in just one of the two lists would make the examples load the wrong choice.
    for (size_t i = 0; i < own12.size(); ++i) EXPECT_EQ(own12[i], combo[i]);
    count = kExampleList;
    ASSERT_TRUE(ReadComboList(prompt, source, combo, 1, 3, count));
    EXPECT_EQ(static_cast<int>(own13.size()) - 1, count);
    for (size_t i = 0; i < own13.size(); ++i) EXPECT_EQ(own13[i], combo[i]);
    const std::optional<std::string> notes = ReadExampleNotes(kLibrary, "cam");
    ASSERT_TRUE(notes);
    EXPECT_GT(notes->size(), 100u);
}

}  // namespace
}  // namespace corvanta
