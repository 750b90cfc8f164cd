// Drop-down list files: the reading rules, the metric and example-library files, the edition for
// another bench maker, FillSpecCombos, and every delivered list a spec screen asks for.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/port_geometry.h"
#include "model/combo_lists.h"
#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// Gives each test its own temporary install folder with empty list folders. A test writes the
// lists it needs, then reads them through source into ComboList, which is shared by the reads
// within that test.
class ComboLists : public ::testing::Test {
protected:
    // The spec tables are set up here because FillSpecCombos reads and writes the stored specs
    // through t.
    void SetUp() override {
        fs::create_directories(install.path() / "COMBO");
        fs::create_directories(install.path() / "COMBO-M");
        fs::create_directories(install.path() / "examples");
        source.install = install.path();
        source.ExampleComboFolder = (install.path() / "examples").string() + "/";
        InitSpecMenuTables(t);
    }
    // Writes the bytes exactly as given, so a test decides about line ends and the end line.
    // Writing the same name again replaces the list.
    void List(const std::string& folder, const std::string& name, const std::string& bytes) {
        WriteBytes(install.path() / folder / name, bytes);
    }
    TempFolder install;
    ComboSource source;
    ComboTable ComboList;
    TestTables t;
};

// The count that comes back is the index of the last entry, not the number of entries: two entries
// give 1 and an empty list gives -1.
TEST_F(ComboLists, ReadingStopsAtTheEndLineOrTheLastLineOfTheFile) {
    struct Case {
        std::string bytes;
        int count;
        std::vector<std::string> entries;
    };
    std::string twenty_five;
    // E0 to E24 without an end line, more than a list may hold.
    for (int i = 0; i < 25; ++i) twenty_five += "E" + std::to_string(i) + "\r\n";
    // Without an end line the last line of the file is dropped, so "A, B" yields only A and a
    // single line yields nothing. Lines after -9999 are ignored, and a bare LF ends a line as well
    // as CR LF does. Reading stops at index 20, which makes 21 entries the limit.
    const Case cases[] = {
        {"A\r\nB\r\n-9999\r\n", 1, {"A", "B"}},
        {"A\r\nB\r\n", 0, {"A"}},
        {"A\nB\n-9999\nC\n", 1, {"A", "B"}},
        {"-9999\r\n", -1, {}},
        {"only\r\n", -1, {}},
        {twenty_five, 20, {}},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        List("COMBO", "CMB3-7", c.bytes);
        int count = 0;
        ASSERT_TRUE(ReadComboList(prompt, source, ComboList, 3, 7, count));
        // The file text is cut to 20 characters to keep the failure message of the long case
        // short.
        EXPECT_EQ(c.count, count) << c.bytes.substr(0, 20);
        for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(c.entries[i], ComboList[i]);
        if (c.count == 20) {
            EXPECT_EQ("E20", ComboList[20]);
        }
    }
}

// List 3-14 has a metric variant and 3-15 has none, so in metric units the second must still come
// from COMBO.
TEST_F(ComboLists, MetricUnitsReadTheMetricVariantOnlyForItsLists) {
    ScriptedPrompt prompt;
    List("COMBO", "CMB3-14", "Lift, in\r\n-9999\r\n");
    List("COMBO-M", "CMB3-14", "Lift, mm\r\n-9999\r\n");
    List("COMBO", "CMB3-15", "english\r\n-9999\r\n");
    source.metric = true;
    EXPECT_EQ(std::vector<std::string>{"Lift, mm"}, ComboEntries(prompt, source, ComboList, 3, 14));
    EXPECT_EQ(std::vector<std::string>{"english"}, ComboEntries(prompt, source, ComboList, 3, 15));
    // The unit system is looked up on each read, so the same source can be switched back without
    // rebuilding it.
    source.metric = false;
    EXPECT_EQ(std::vector<std::string>{"Lift, in"}, ComboEntries(prompt, source, ComboList, 3, 14));
    EXPECT_TRUE(HasMetricList(4, 12));
    EXPECT_FALSE(HasMetricList(3, 9));
}

TEST_F(ComboLists, TheExampleLibraryListsAreChosenByTheCount) {
    ScriptedPrompt prompt;
    List("examples", "CMB4-11.S", "with S\r\n-9999\r\n");
    List("examples", "CMB4-11", "without\r\n-9999\r\n");
    // count works in both directions: on entry these constants select a file in the example
    // folder, on return it holds the last index.
    int count = kExampleListS;
    ASSERT_TRUE(ReadComboList(prompt, source, ComboList, 4, 11, count));
    EXPECT_EQ("with S", ComboList[0]);
    EXPECT_EQ(0, count);
    // Must be set again, because the first read replaced the request with 0.
    count = kExampleList;
    ASSERT_TRUE(ReadComboList(prompt, source, ComboList, 4, 11, count));
    EXPECT_EQ("without", ComboList[0]);
}

TEST_F(ComboLists, AnUnreadableListIsReportedAndChangesNothing) {
    ComboList[0] = "previous";
    // The first pass reads an empty file. The removal at the end of the loop leaves the second
    // pass with no file at all, and both must give the same message.
    for (bool empty_file : {true, false}) {
        if (empty_file) List("COMBO", "CMB3-14", "");
        ScriptedPrompt prompt;
        prompt.ExpectMessage("Combo Data for Menu # 3, Spec # 14 is not readable.  You may need to reinstall this "
                             "program.",
                             "", Buttons::OK, Answer::OK);
        // 7 and "previous" are values the failed read must leave in place, so a caller keeps the
        // list it had.
        int count = 7;
        EXPECT_FALSE(ReadComboList(prompt, source, ComboList, 3, 14, count));
        EXPECT_EQ(7, count);
        EXPECT_EQ("previous", ComboList[0]);
        fs::remove(install.path() / "COMBO" / "CMB3-14");
    }
}

TEST_F(ComboLists, TheOtherMakersEditionChangesTwoLists) {
    ScriptedPrompt prompt;
    List("COMBO", "CMB1-6", "None\r\nSuperFlow FlowCom\r\nBox\r\n-9999\r\n");
    List("COMBO", "CMB3-19", "Typed\r\nVelocity, ft/sec (if FlowCom)\r\n-9999\r\n");
    List("COMBO", "CMB3-18", "None\r\nFlowCom at 9\r\n-9999\r\n");
    // The edition rewrites entries after they are read; the files on disk stay as they are.
    source.OemEdition = 1;
    EXPECT_EQ("Not Used", ComboEntries(prompt, source, ComboList, 1, 6)[1]);
    EXPECT_EQ("Velocity, ft/sec (if available)", ComboEntries(prompt, source, ComboList, 3, 19)[1]);
    // List 3-18 also mentions FlowCom but is not one of the two changed lists.
    EXPECT_EQ("FlowCom at 9", ComboEntries(prompt, source, ComboList, 3, 18)[1]);
    // In the entry above, FlowCom starts after 21 characters and was replaced. Here it starts the
    // text, so the entry must stay.
    List("COMBO", "CMB3-19", "Typed\r\nFlowCom early\r\n-9999\r\n");
    EXPECT_EQ("FlowCom early", ComboEntries(prompt, source, ComboList, 3, 19)[1]) << "FlowCom not past position 20";
    source.OemEdition = 0;
    EXPECT_EQ("SuperFlow FlowCom", ComboEntries(prompt, source, ComboList, 1, 6)[1]);
}

// Spec 11 holds the list index and spec 32 the extra text. With an extra text, the fill appends
// it, selects it and stores its index in spec 11.
TEST_F(ComboLists, FillSpecCombosOffersTheExtraSpecAsTheSelectedLastEntry) {
    ScriptedPrompt prompt;
    List("COMBO", "CMB4-11", "V8\r\nInline 6\r\n-9999\r\n");
    t.Spec(4, 11) = " 0";
    t.Spec(4, 32) = "";
    SpecComboFill fill = FillSpecCombos(prompt, source, ComboList, t, 4, 11, 32);
    EXPECT_EQ((std::vector<std::string>{"V8", "Inline 6"}), fill.entries);
    // -2 means the fill chose no entry, so it cannot be confused with a list index.
    EXPECT_EQ(-2, fill.selected);
    EXPECT_EQ(" 0", t.Spec(4, 11)) << "an empty extra spec leaves the stored index";

    t.Spec(4, 32) = "My example cam";
    fill = FillSpecCombos(prompt, source, ComboList, t, 4, 11, 32);
    EXPECT_EQ((std::vector<std::string>{"V8", "Inline 6", "My example cam"}), fill.entries);
    EXPECT_EQ(2, fill.selected);
    // The stored index follows the list length: V8 is 0, Inline 6 is 1, so the extra entry is 2.
    // The text has no leading blank, unlike the " 0" stored before.
    EXPECT_EQ("2", t.Spec(4, 11));

    List("COMBO", "CMB5-64", "a\r\n-9999\r\n");
    fill = FillSpecCombos(prompt, source, ComboList, t, 5, 64, 32);
    EXPECT_EQ(1u, fill.entries.size()) << "head details have no extra entry";
    EXPECT_TRUE(FillSpecCombos(prompt, source, ComboList, t, 6, 2, -1).entries.empty());
    // Spec 32 still holds the cam text, so a third entry here would mean that 99 was not rejected.
    fill = FillSpecCombos(prompt, source, ComboList, t, 4, 11, 99);
    EXPECT_EQ(2u, fill.entries.size()) << "an extra spec outside the section is ignored";
}

// Every list a spec screen fills (the bench, head and test options screens fill one list for each
// list spec; the head's customer list comes from its own file; the calibration screen reads the
// bench's Other Data list) exists in the delivered data and parses, in both unit systems.
TEST(DeliveredComboLists, EveryListTheSpecScreensAskForExistsAndParses) {
    TestTables t;
    InitSpecMenuTables(t);
    // Last spec index of each menu, inclusive. Menus count from 1, so element 0 is only a filler.
    const int last_spec[] = {0, 26, 25, 21};
    int checked = 0;
    for (bool metric : {false, true}) {
        ComboSource source;
        source.install = CORVANTA_DATA_DIR;
        source.metric = metric;
        for (int menu = 1; menu <= 3; ++menu) {
            for (int spec = 0; spec <= last_spec[menu]; ++spec) {
                // SpecKind is one flat array for all sections, so the spec number is added to the
                // start of its section.
                if (t.SpecKind[t.SectionStart[menu] + spec] != kKindList) continue;
                if (menu == 2 && spec == 25) continue;  // the customer list file of the head screen
                SCOPED_TRACE("menu " + std::to_string(menu) + " spec " + std::to_string(spec) +
                             (metric ? " metric" : ""));
                // A count of 0 asks for the ordinary list and not for one of the example library
                // files.
                const fs::path file = ComboListFile(source, menu, spec, 0);
                // Checked before reading, so a missing list is reported with its path.
                ASSERT_TRUE(fs::is_regular_file(file)) << file;
                ScriptedPrompt prompt;
                ComboTable list;
                int count = 0;
                ASSERT_TRUE(ReadComboList(prompt, source, list, menu, spec, count));
                EXPECT_GE(count, 1) << "a list offers at least two choices";
                EXPECT_LE(count, 20);
                for (int i = 0; i <= count; ++i) {
                    EXPECT_FALSE(list[i].empty()) << "entry " << i;
                    EXPECT_NE("-9999", list[i]);
                }
                // The list ends with its end line, and every line ends in CR LF.
                const std::string bytes = testing::ReadBytes(file);
                EXPECT_TRUE(bytes.ends_with("\r\n-9999\r\n"));
                size_t lf = 0, crlf = 0;
                for (size_t i = 0; i < bytes.size(); ++i)
                    if (bytes[i] == '\n') {
                        ++lf;
                        // The i > 0 test keeps a file that begins with LF from reading before its
                        // first byte.
                        crlf += i > 0 && bytes[i - 1] == '\r';
                    }
                EXPECT_EQ(lf, crlf);
                ++checked;
            }
        }
        // What the calibration screen and the master bench message read.
        ScriptedPrompt prompt;
        ComboTable list;
        const auto other = ComboEntries(prompt, source, list, 1, 9);
        int swirl = 0, tumble = 0;
        // The search is case-sensitive, so the delivered entries must spell both words in
        // capitals.
        for (const auto& e : other) {
            swirl += e.find("SWIRL") != std::string::npos;
            tumble += e.find("TUMBLE") != std::string::npos;
        }
        EXPECT_GT(swirl, 0);
        EXPECT_GT(tumble, 0);
    }
    // 8, 7 and 12 lists for the three menus make 27, read once per unit system, 54 in total. A
    // wrong table or loop bound that skipped lists would otherwise pass unnoticed.
    EXPECT_EQ(2 * (8 + 7 + 12), checked);
}

// The program acts on the position of an entry, so reordering or shortening a delivered list would
// change what a stored index means. These checks pin the positions that matter.
TEST(DeliveredComboLists, TheListsHoldTheChoicesTheProgramGivesMeaningTo) {
    ScriptedPrompt prompt;
    ComboSource source;
    source.install = CORVANTA_DATA_DIR;
    ComboTable list;
    EXPECT_GE(ComboEntries(prompt, source, list, 1, 0).size(), 12u) << "bench types 0 to 11";
    const auto electronics = ComboEntries(prompt, source, list, 1, 6);
    // An assertion that stops the test, because the entries are indexed right after it.
    ASSERT_EQ(4u, electronics.size());
    EXPECT_EQ("None", electronics[0]);
    EXPECT_NE(std::string::npos, electronics[1].find("FlowCom"));
    EXPECT_EQ("Rectangular", ComboEntries(prompt, source, list, 2, 5)[1]);
    EXPECT_EQ("Rectangular", ComboEntries(prompt, source, list, 2, 15)[1]);
    const auto cylinders = ComboEntries(prompt, source, list, 2, 20);
    ASSERT_EQ(8u, cylinders.size()) << "at most 8 cylinders: 16 ports";
    EXPECT_EQ("1", cylinders[0]);
    EXPECT_EQ("8", cylinders[7]);
    EXPECT_EQ("COM1", ComboEntries(prompt, source, list, 1, 7)[0]);
    EXPECT_EQ(9u, ComboEntries(prompt, source, list, 3, 11).size()) << "tumble options 0 to 8";
    EXPECT_GE(ComboEntries(prompt, source, list, 3, 18).size(), 6u) << "probe options 0 to 5 and up";
    EXPECT_EQ("Yes", ComboEntries(prompt, source, list, 3, 17)[1]);
    EXPECT_EQ("Enter CFM Directly", ComboEntries(prompt, source, list, 3, 6)[1]);
    source.metric = true;
    EXPECT_EQ("Enter LPS Directly", ComboEntries(prompt, source, list, 3, 6)[1]);
    EXPECT_EQ("L/D Ratio", ComboEntries(prompt, source, list, 3, 14)[2]);
    EXPECT_EQ("Set Test Pressures", ComboEntries(prompt, source, list, 3, 14)[3]);
    // Edition and metric units combine: the replacement must also work on the metric text of the
    // list.
    source.OemEdition = 1;
    EXPECT_EQ("Velocity, m/sec (if available)", ComboEntries(prompt, source, list, 3, 19)[1]);
}

TEST(DeliveredComboLists, ValveLayoutsAndPortShapesMeanWhatTheCalculationsUse) {
    ScriptedPrompt prompt;
    ComboSource source;
    source.install = CORVANTA_DATA_DIR;
    ComboTable list;
    TestTables t;
    InitSpecMenuTables(t);
    // Side 0 uses head specs 0 and 5, side 1 uses specs 10 and 15, hence the 10 * side offsets.
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        // Each layout names the valves and ports every calculation counts for it.
        const auto layouts = ComboEntries(prompt, source, list, 2, 10 * side);
        ASSERT_EQ(5u, layouts.size());
        for (size_t k = 0; k < layouts.size(); ++k) {
            // Stores the layout index as spec text, which is where CalcPortGeometry takes it from.
            // Valves and ports are then compared with the wording of the same entry.
            t.Spec(kSecHead, 10 * side) = Str(static_cast<double>(k));
            const PortGeometry g = CalcPortGeometry(side, t, false);
            const int valves = static_cast<int>(g.Valves);
            // The entry must begin with the valve count, singular for one: "1 Valve," but "2
            // Valves,".
            EXPECT_EQ(0u, layouts[k].find(std::to_string(valves) + (valves == 1 ? " Valve," : " Valves,"))) << layouts[k];
            // Matches "Port" and "Ports" alike, since the search text ends before the plural s.
            EXPECT_NE(std::string::npos, layouts[k].find(", " + std::to_string(g.Ports) + " Port")) << layouts[k];
        }
        // The head screen sizes index 1 as rectangular and every other as round, the main screen
        // and the reports every index above 0 as rectangular: only these two shapes agree.
        EXPECT_EQ((std::vector<std::string>{"Round", "Rectangular"}), ComboEntries(prompt, source, list, 2, 5 + 10 * side));
    }
}

}  // namespace
}  // namespace corvanta
