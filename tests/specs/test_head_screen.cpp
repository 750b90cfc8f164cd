// The head screen's decisions: cylinder preview, the reduction question, storing with the port
// erase rule and the customer list, the head file's name, the New Head questions, printed notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "specs/customer_list.h"
#include "specs/head_screen.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::ReadBytes;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// ------------------------------------------------------------------ cylinder preview

TEST(HeadCylinderPreview, NumbersFromCountStartAndStep) {
    // The three numbers are zero-based list indexes, so index n means n + 1 cylinders, and start
    // and step are one higher too. The last number is (start + 1) + n x (step + 1): for {9, 4, 2}
    // that is 5 + 9 x 3 = 32. Eight numbers are written out, here up to 5 + 7 x 3 = 26, then the
    // dots and the last one. With nine cylinders the dots appear although no number is left out.
    struct Case {
        int n, start, step;  // list indexes
        const char* want;
    } cases[] = {
        {0, 0, 0, " 1"},                                          // 1 cylinder from 1
        {3, 0, 1, " 1, 3, 5, 7"},                                 // 4 from 1 step 2
        {2, 1, 1, " 2, 4, 6"},                                    // 3 from 2 step 2
        {7, 0, 0, " 1, 2, 3, 4, 5, 6, 7, 8"},                     // 8: no ellipsis yet
        {8, 0, 0, " 1, 2, 3, 4, 5, 6, 7, 8, .... 9"},             // 9 from 1 step 1
        {9, 0, 0, " 1, 2, 3, 4, 5, 6, 7, 8, .... 10"},            // 10 from 1 step 1
        {9, 4, 2, " 5, 8, 11, 14, 17, 20, 23, 26, .... 32"},
        {-1, 0, 0, " 0"},                                         // none chosen: start - step only
        {-1, 2, 0, " 2"},
        {-1, -1, 0, "-1"},                                        // a negative number has no blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, CylinderPreviewText(c.n, c.start, c.step)) << c.n << " " << c.start << " " << c.step;
}

TEST(HeadCylinderPreview, HelpEndsWithTheCalculatedSentence) {
    const std::string help = CylinderPreviewHelp();
    const std::string end = "  This value is calculated from other specs and can not be entered directly.";
    // Must stop the test here: with a shorter help text the subtraction below would wrap around
    // and substr would throw. The strict comparison also demands some text before the closing
    // sentence.
    ASSERT_GT(help.size(), end.size());
    EXPECT_EQ(end, help.substr(help.size() - end.size()));
}

// ------------------------------------------------------------------ reduction question

TEST(HeadCylinderQuestion, PluralsFollowEachNumber) {
    // Indexes again count from zero: 3 to 1 reads "from 4 to 2" and drops 3 - 1 = 2 cylinders. The
    // dropped and the remaining number choose their plural separately, so 7 to 0 gives "last 7
    // Cylinders" beside "first 1 cylinder".
    struct Case {
        int old_index, new_index;
        const char* title;
        const char* text;
    } cases[] = {
        {3, 1, "Erase last 2 Cylinders?",
         "If you reduce the 'Number of Cylinders to Test' from 4 to 2, any data which has been recorded for the "
         "last 2 Cylinders will be erased when you exit out of the Head Specs menu.  (Data in the first 2 cylinders "
         "will not be changed.)\n\nAre you sure you want to erase this data?"},
        {3, 2, "Erase last 1 Cylinder?",
         "If you reduce the 'Number of Cylinders to Test' from 4 to 3, any data which has been recorded for the "
         "last 1 Cylinder will be erased when you exit out of the Head Specs menu.  (Data in the first 3 cylinders "
         "will not be changed.)\n\nAre you sure you want to erase this data?"},
        {1, 0, "Erase last 1 Cylinder?",
         "If you reduce the 'Number of Cylinders to Test' from 2 to 1, any data which has been recorded for the "
         "last 1 Cylinder will be erased when you exit out of the Head Specs menu.  (Data in the first 1 cylinder "
         "will not be changed.)\n\nAre you sure you want to erase this data?"},
        {7, 0, "Erase last 7 Cylinders?",
         "If you reduce the 'Number of Cylinders to Test' from 8 to 1, any data which has been recorded for the "
         "last 7 Cylinders will be erased when you exit out of the Head Specs menu.  (Data in the first 1 cylinder "
         "will not be changed.)\n\nAre you sure you want to erase this data?"},
    };
    for (const auto& c : cases) {
        const CylinderQuestion q = CylinderReductionQuestion(c.old_index, c.new_index);
        EXPECT_EQ(c.title, q.title);
        EXPECT_EQ(CR(c.text), q.text);
    }
}

TEST(HeadCylinderQuestion, OnlyYesGoesOn) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        ScriptedPrompt prompt;
        // The expected box is built by the same function the confirmation is meant to use. The
        // wording itself is pinned in PluralsFollowEachNumber, so this test covers the buttons,
        // the icon and the answer.
        const CylinderQuestion q = CylinderReductionQuestion(3, 1);
        prompt.ExpectMessage(q.text, q.title, Buttons::YesNo, answer);
        EXPECT_EQ(answer == Answer::Yes, ConfirmCylinderReduction(prompt, 3, 1));
        // Asserted, not just expected, because the next line indexes the first shown box.
        ASSERT_EQ(1u, prompt.Shown().size());
        EXPECT_EQ(Icon::Question, prompt.Shown()[0].icon);
    }
}

// Blank and "-1" must stay apart: blank loads as index 0, one cylinder, while -1 means no choice.
// EraseDroppedPorts treats them differently, as the cases LoadedBlankThenFour and
// LoadedWithoutChoice show.
TEST(HeadCylinderQuestion, LoadedIndexIsTheNearestWholeNumber) {
    EXPECT_EQ(-1, LoadedCylIndexFromSpec("-1"));
    EXPECT_EQ(0, LoadedCylIndexFromSpec(""));
    EXPECT_EQ(3, LoadedCylIndexFromSpec("3"));
    EXPECT_EQ(3, LoadedCylIndexFromSpec(" 3"));
    EXPECT_EQ(2, LoadedCylIndexFromSpec("2.5"));  // half to even
}

// ------------------------------------------------------------------ port erase rule

// Every port holds a lift in every row, a leakage, a time and a date.
void FillAllPorts(TestTables& t) {
    // Each cell gets the number of its own port, so data that ended up under another port would
    // fail PortFull. Points count from 1 here, ports and columns from 0.
    for (int port = 0; port < kPortCount; ++port) {
        t.PortLeak[port] = "0.5";
        t.PortTestTime[port] = "9:30 am";
        t.PortTestDate[port] = "12/17/2026";
        for (int point = 1; point <= kPointCount; ++point)
            for (int col = 0; col < 38; ++col) t.Cell(port, point, col) = std::to_string(port);
    }
}

// Walks all rows the table holds for the port, not just points 1 to kPointCount, so a leftover in
// any row counts as not erased.
bool PortEmpty(const TestTables& t, int port) {
    if (!t.PortLeak[port].empty() || !t.PortTestTime[port].empty() || !t.PortTestDate[port].empty()) return false;
    for (const PointRow& row : t.TestData[port])
        for (const std::string& cell : row)
            if (!cell.empty()) return false;
    return true;
}

// Not the opposite of PortEmpty: a port with just some of its cells erased fails both checks. A
// half-done erase is therefore noticed whether the port should have been kept or cleared.
bool PortFull(const TestTables& t, int port) {
    if (t.PortLeak[port] != "0.5" || t.PortTestDate[port] != "12/17/2026") return false;
    for (int point = 1; point <= kPointCount; ++point)
        for (int col = 0; col < 38; ++col)
            if (t.Cell(port, point, col) != std::to_string(port)) return false;
    return true;
}

TEST(HeadPortErase, ErasesFromTheSmallerOfNewAndLoadedPortCount) {
    // A cylinder has two ports, so the first erased port is 2 x (min(stored, loaded) + 1). Four to
    // two cylinders: 2 x (1 + 1) = 4. Two to four: the loaded index 1 is the smaller, again 4. A
    // loaded -1 does not take part in the minimum, so a stored 3 gives 8. A negative stored value,
    // or a result past the table as with 40 and 50, erases nothing.
    struct Case {
        const char* name;
        double stored;     // spec 20 as stored
        int loaded;        // LoadedCylIndex
        int first_erased;  // kPortCount when nothing is erased
        // The current port may not stay on an erased one. It moves back to the last kept port,
        // first_erased - 1: port 7 becomes 3 when erasing starts at 4, while port 5 stays when
        // erasing starts at 6.
        int cur_port_before;
        int cur_port_after;
    } cases[] = {
        {"FourToTwoCylinders", 1, 3, 4, 7, 3},
        {"FourToThree", 2, 3, 6, 5, 5},
        {"SameCount", 3, 3, 8, 2, 2},
        // Raising the count erases from the old count: the added cylinders start empty.
        {"TwoToFour", 3, 1, 4, 1, 1},
        // Loaded with no choice: nothing caps the new count.
        {"LoadedWithoutChoice", 3, -1, 8, 0, 0},
        // Loaded blank counts as one cylinder.
        {"LoadedBlankThenFour", 3, 0, 2, 0, 0},
        {"EightCylinders", 7, 7, 16, 16, 15},
        {"NoneChosen", -1, 3, kPortCount, 9, 9},
        {"FarBeyondTheTable", 40, 50, kPortCount, 9, 9},
        {"NegativeValue", -7, 3, kPortCount, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New tables for each case, since the erase of one case would otherwise leave empty ports
        // for the next.
        TestTables t;
        FillAllPorts(t);
        t.CurPort = c.cur_port_before;
        EraseDroppedPorts(t, c.stored, c.loaded);
        for (int port = 0; port < kPortCount; ++port) {
            if (port < c.first_erased)
                EXPECT_TRUE(PortFull(t, port)) << "port " << port << " kept";
            else
                EXPECT_TRUE(PortEmpty(t, port)) << "port " << port << " erased";
        }
        EXPECT_EQ(c.cur_port_after, t.CurPort);
    }
}

// ------------------------------------------------------------------ storing

class HeadStore : public ::testing::Test {
protected:
    // The tables have to be initialised first, because the field kinds are read from SpecKind,
    // offset by the start of the head section. The customer field alone is editable, which makes
    // StoreHeadForm take its text instead of its list index.
    void SetUp() override {
        InitSpecMenuTables(t);
        for (int i = 0; i < kHeadFields; ++i) {
            fields[i].kind = t.SpecKind[t.SectionStart[kSecHead] + i];
            fields[i].editable = i == kHeadCustomer;
        }
        file = CustomerListPath(home.path());
    }
    // List and Text set different members of the same field. Which of them is stored depends on
    // the kind and the editable flag given in SetUp, so a test has to use the one that fits the
    // field.
    void List(int spec, int index) { fields[spec].list_index = index; }
    void Text(int spec, const std::string& text) { fields[spec].text = text; }

    TestTables t;
    std::vector<SpecFieldValue> fields = std::vector<SpecFieldValue>(kHeadFields);
    TempFolder home;
    fs::path file;
    // The tests that pass this prompt script no message on it, as a store that succeeds has
    // nothing to ask. The failing write below uses a recording prompt of its own.
    ScriptedPrompt prompt;
};

// The head section starts at 30 in SpecValue, so field 20 is checked at 50 and field 25 at 55.
TEST_F(HeadStore, FieldsGoToTheHeadSpecsInTheirStoredForms) {
    List(0, 2);
    Text(1, "2.02");
    List(5, -1);
    Text(6, "");
    List(20, 3);
    Text(24, "H-0042");
    Text(25, "Acme Racing");
    // Text and index are both set on purpose: the stored value must be the typed name, not "0".
    fields[25].list_index = 0;
    t.Spec(kSecHead, kHeadPreview) = "kept";
    // Same index as the cylinder list above, so this store drops no ports.
    int loaded = 3;
    StoreHeadForm(t, fields, "Ported by hand\r\n", loaded, file, prompt);
    EXPECT_EQ("2", t.SpecValue[30]);
    EXPECT_EQ("2.02", t.SpecValue[31]);
    EXPECT_EQ("-1", t.SpecValue[35]);  // a list without a choice
    EXPECT_EQ("", t.SpecValue[36]);
    EXPECT_EQ("3", t.SpecValue[50]);
    EXPECT_EQ("kept", t.SpecValue[53]);  // spec 23 has no field
    EXPECT_EQ("H-0042", t.SpecValue[54]);
    EXPECT_EQ("Acme Racing", t.SpecValue[55]);  // the editable list stores its text
    EXPECT_EQ("Ported by hand\r\n", t.HeadComments);
    EXPECT_EQ("Acme Racing\r\n", ReadBytes(file));
    EXPECT_EQ(3, loaded);
}

TEST_F(HeadStore, ErasesDroppedPortsAndRenewsTheLoadedCount) {
    FillAllPorts(t);
    List(20, 1);  // 4 cylinders loaded, 2 now
    // Passed by reference: StoreHeadForm erases by the old value and then replaces it with the
    // index just stored. The next store compares against that one, not against the count at
    // loading.
    int loaded = 3;
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    for (int port = 0; port < 4; ++port) EXPECT_TRUE(PortFull(t, port)) << port;
    for (int port = 4; port < kPortCount; ++port) EXPECT_TRUE(PortEmpty(t, port)) << port;
    EXPECT_EQ(1, loaded);

    // Raised again to 4 between two stores: the ports of cylinders 3 and 4 start empty, the data
    // recorded for them after this store are kept at the next one.
    List(20, 3);
    // Port 4 is the first port of cylinder 3. The loaded index is 1 at this point, so min(3, 1) +
    // 1 = 2 cylinders are kept and this value is erased.
    t.Cell(4, 1, 0) = ".100";
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ("", t.Cell(4, 1, 0));
    EXPECT_EQ(3, loaded);
    // Now the loaded index is 3 as well, erasing would start at port 8, and the same cell survives
    // the store.
    t.Cell(4, 1, 0) = ".100";
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ(".100", t.Cell(4, 1, 0));
}

TEST_F(HeadStore, CylinderListsWithoutAChoiceStoreTheFirstEntryAndEraseNothing) {
    // The rest of the program takes a cylinder list below 0 as 0 (the main window puts "0" into the
    // test): "-1" stored would be saved while the program works with one cylinder.
    FillAllPorts(t);
    List(kHeadCylinders, -1);
    List(kHeadFirstCylinder, -1);
    List(kHeadCylinderStep, -1);
    List(kHeadIntakeShape, -1);
    // The erase rule has to see the -1 and not the "0" that is stored. With 0 it would keep min(0,
    // 3) + 1 = 1 cylinder and clear the ports from 2 on. The loaded index becomes -1 for the same
    // reason, so it does not cap the next count.
    int loaded = 3;
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ("0", t.Spec(kSecHead, kHeadCylinders));
    EXPECT_EQ("0", t.Spec(kSecHead, kHeadFirstCylinder));
    EXPECT_EQ("0", t.Spec(kSecHead, kHeadCylinderStep));
    EXPECT_EQ("-1", t.Spec(kSecHead, kHeadIntakeShape));  // other lists keep their "no choice"
    for (int port = 0; port < kPortCount; ++port) EXPECT_TRUE(PortFull(t, port)) << port;
    EXPECT_EQ(-1, loaded);

    // A choice is stored as it is.
    List(kHeadCylinders, 2);
    List(kHeadFirstCylinder, 4);
    List(kHeadCylinderStep, 1);
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ("2", t.Spec(kSecHead, kHeadCylinders));
    EXPECT_EQ("4", t.Spec(kSecHead, kHeadFirstCylinder));
    EXPECT_EQ("1", t.Spec(kSecHead, kHeadCylinderStep));
    EXPECT_EQ(2, loaded);
}

TEST_F(HeadStore, CustomerListIsRewrittenAtEveryStore) {
    WriteBytes(file, "Smith\r\nJones\r\nBrown\r\n");
    // Names match regardless of case. The entered name goes to the top in its new spelling and the
    // old entry disappears, so "Jones" is not listed twice; the others keep their order.
    Text(25, "jones");
    int loaded = 0;
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ("jones\r\nSmith\r\nBrown\r\n", ReadBytes(file));
    Text(25, "Brown");
    StoreHeadForm(t, fields, "", loaded, file, prompt);
    EXPECT_EQ("Brown\r\njones\r\nSmith\r\n", ReadBytes(file));
}

TEST_F(HeadStore, FailedCustomerWriteIsReportedAndTheRestIsStored) {
    WriteBytes(file, "Smith\r\n");
    Text(25, "Jones");
    Text(1, "1.94");
    List(20, 0);
    t.Cell(5, 1, 0) = ".100";
    int loaded = 3;
    // The box is searched for the file name instead of being compared word for word, so it is
    // recorded and not scripted.
    testing::RecordingPrompt recording;
    {
        // The inner block ends the write fault right after the store, before the file is read
        // back.
        ScopedWriteFault failing(WriteFault::Rename);
        StoreHeadForm(t, fields, "c", loaded, file, recording);
    }
    ASSERT_EQ(1u, recording.boxes.size());
    EXPECT_NE(std::string::npos, recording.boxes[0].text.find("customer.vxq"));
    EXPECT_EQ("Smith\r\n", ReadBytes(file));
    EXPECT_EQ("Jones", t.Spec(kSecHead, 25));
    EXPECT_EQ("1.94", t.Spec(kSecHead, 1));
    EXPECT_EQ("c", t.HeadComments);
    // Erasing goes on despite the failed write: index 0 against 3 keeps one cylinder, so port 5 is
    // cleared.
    EXPECT_EQ("", t.Cell(5, 1, 0));
    EXPECT_EQ(0, loaded);
}

// ------------------------------------------------------------------ head file name and commands

TEST(HeadFileName, TitleAndCaptionAtActivation) {
    // The title is what follows the last separator, slash or backslash. When nothing follows, or
    // the path is empty, the title becomes "Untitled" and the path is rebuilt under the Head
    // folder of the given data folder. A path with a name stays as it is.
    struct Case {
        const char* path;
        const char* title;
        const char* path_after;
        const char* caption;
    } cases[] = {
        {"/data/Head/SBC-23", "SBC-23", "/data/Head/SBC-23", "Head Specs   [ SBC-23 ]"},
        {"C:\\Flow\\Head\\LS3 Stock", "LS3 Stock", "C:\\Flow\\Head\\LS3 Stock", "Head Specs   [ LS3 Stock ]"},
        {"", "Untitled", "/data/Head/Untitled", "Head Specs   [ Untitled ]"},
        {"/data/Head/", "Untitled", "/data/Head/Untitled", "Head Specs   [ Untitled ]"},
    };
    for (const auto& c : cases) {
        CurrentFiles f;
        f.HeadPath = c.path;
        EXPECT_EQ(c.caption, PrepareHeadTitle(f, "/data"));
        EXPECT_EQ(c.title, f.HeadTitle);
        EXPECT_EQ(c.path_after, f.HeadPath);
    }
}

// "Untitled" in any of these spellings counts as no name, just like an empty title, since
// PrepareHeadTitle puts that word in for a missing name.
TEST(HeadFileName, SaveUnderTheNameOnlyWhenThereIsOne) {
    EXPECT_TRUE(HeadFileHasName("SBC-23"));
    EXPECT_FALSE(HeadFileHasName("Untitled"));
    EXPECT_FALSE(HeadFileHasName("UNTITLED"));
    EXPECT_FALSE(HeadFileHasName("untitled"));
    EXPECT_FALSE(HeadFileHasName(""));
}

TEST(HeadFileCommands, BeginnerLevelRefusesSavingUnderANewName) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage("Saving Specs is not available when program is set to Beginner Level mode.",
                         "Beginner Level Help", Buttons::OK, Answer::OK);
    EXPECT_FALSE(HeadSaveAllowed(prompt, 1));
    // Level 0 must pass without a box: the single scripted message was already used by the refusal
    // above.
    EXPECT_TRUE(HeadSaveAllowed(prompt, 0));
    EXPECT_TRUE(prompt.AllShown());
}

// This text holds line breaks and goes through CR before it is compared; kSaveText has none and is
// compared directly.
const char* kEraseText =
    "Do you want to erase all these Head specs?\n\nIf you answer Yes, all specs on this menu and the Head Details "
    "menu will be blanked out.";
const char* kSaveText =
    "Save these specs to a file before blanking out these inputs?  (If you say No, you must re-enter these specs "
    "by hand to recreate them.)";

TEST(HeadFileCommands, NewHeadQuestions) {
    // The second question depends on a Yes to the first and on changed specs. There, No blanks
    // without saving, while Cancel gives up the whole command although the first answer was Yes.
    struct Case {
        int head_changed;
        Answer erase;
        std::optional<Answer> save;  // the second question, when it is asked
        NewHeadChoice want;
    } cases[] = {
        {0, Answer::No, std::nullopt, NewHeadChoice::Cancel},
        {1, Answer::Cancel, std::nullopt, NewHeadChoice::Cancel},
        {0, Answer::Yes, std::nullopt, NewHeadChoice::Blank},
        {1, Answer::Yes, Answer::Yes, NewHeadChoice::SaveThenBlank},
        {1, Answer::Yes, Answer::No, NewHeadChoice::Blank},
        {1, Answer::Yes, Answer::Cancel, NewHeadChoice::Cancel},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage(CR(kEraseText), "Erase All Specs", Buttons::YesNoCancel, c.erase);
        if (c.save) prompt.ExpectMessage(kSaveText, "Save Inputs", Buttons::YesNoCancel, *c.save);
        EXPECT_EQ(c.want, AskNewHead(prompt, c.head_changed));
        // Proves that the save question really came up in the cases that script it.
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(Icon::Question, prompt.Shown()[0].icon);
    }
}

// SpecValue[59] is head spec 29. Turning the marker off writes "0" over the earlier value, so no
// old marker remains.
TEST(HeadFileCommands, UnitsMarkerOfTheHeadFile) {
    TestTables t;
    InitSpecMenuTables(t);
    MarkHeadUnits(t, true);
    EXPECT_EQ("5000", t.SpecValue[59]);
    MarkHeadUnits(t, false);
    EXPECT_EQ("0", t.SpecValue[59]);
}

// File names are printed in lower case. The date drops leading zeros and the century, and hour 14
// becomes 2 pm with the minutes kept at two digits. Six blanks put the date under the names.
TEST(HeadPrintout, NotesAndLabel) {
    EXPECT_EQ("Test: sbc-23 baseline.vxq\r\nHead: sbc-23\r\n      12/7/26 2:05 pm",
              HeadPrintNotes("SBC-23 Baseline.VXQ", "SBC-23", DateTime{2026, 12, 7, 14, 5, 0}));
    EXPECT_EQ("Report Comment:   after bowl work", HeadPrintLabel("after bowl work"));
}

}  // namespace
}  // namespace corvanta
