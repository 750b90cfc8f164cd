// The test time, operator and head number menus.
#include <gtest/gtest.h>

#include "calcmenu/calc_menu_fixture.h"
#include "calcmenu/record_menus.h"
#include "model/file_util.h"
#include "model/registers.h"

namespace corvanta {
namespace {

using testing::CR;

// ---------------------------------------------------------------- test time

class TestTimeMenuTest : public testing::CalcMenuFixture {};

// The six lists open on the clock's time, and Result() shows what they add up to: hour, minute, am
// or pm, two blanks, then month, day and year. The cases sit on the turns of the 12-hour clock:
// hour 0 is 12 am, hour 12 is 12 pm, hour 13 is 1 pm. The hour has no leading zero, while the
// month and day do.
TEST_F(TestTimeMenuTest, ClockPrefillOfTheSixLists) {
    struct Case {
        DateTime now;
        const char* result;
    } cases[] = {
        {{2026, 12, 17, 0, 30, 0}, "12:30 am  12/17/2026"},
        {{2026, 12, 17, 12, 10, 0}, "12:10 pm  12/17/2026"},
        {{2026, 12, 17, 23, 59, 0}, "11:59 pm  12/17/2026"},
        {{1980, 1, 1, 9, 5, 0}, "9:05 am  01/01/1980"},
        {{2099, 12, 31, 13, 0, 0}, "1:00 pm  12/31/2099"},
    };
    for (const Case& c : cases) {
        // Set before Open, because the prefill is made while the menu loads; a clock changed
        // afterwards would not show in the lists.
        clock.Set(c.now);
        Open(kTestTimeMenuType);
        EXPECT_EQ(Result(), c.result);
    }
    // A year the list does not hold leaves that row without a choice, and the time is refused.
    clock.Set(DateTime{2100, 1, 1, 9, 0, 0});
    // A stored time that the refused "use" below has to leave alone. It also shows that the lists
    // follow the clock (9:00 am) and not the stored time.
    app.test.PortTestTime[0] = "8:00 am";
    CalcDialog& d = Open(kTestTimeMenuType);
    EXPECT_EQ(d.Combo1[6].ListIndex, -1);
    // The row without a choice adds nothing, so the date breaks off after its second slash.
    EXPECT_EQ(Result(), "9:00 am  01/01/");
    prompt.ExpectMessage(kTimeIncompleteText, " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(app.test.PortTestTime[0], "8:00 am");
    EXPECT_EQ(app.test.TestChanged, 0);
}

// The menu shows the time of the current port as the old value, but storing writes all sixteen
// ports, so a test cannot end up with ports of different times.
TEST_F(TestTimeMenuTest, StoresTheSameTimeInPortsZeroToFifteen) {
    app.test.CurPort = 3;
    app.test.PortTestTime[3] = "1:00 pm";
    app.test.PortTestDate[3] = "02/03/2020";
    // Index 16 lies just past the ports that are written; the marker catches a loop that runs one
    // too far.
    app.test.PortTestTime[16] = "keep";
    CalcDialog& d = Open(kTestTimeMenuType);
    EXPECT_EQ(Result(1), "1:00 pm  02/03/2020");
    // Pick takes positions counted from 0, not values: hour 9 is at 8 because the hours begin at
    // 1, minute 05 is at 5 because the minutes begin at 00, and 2004 is at 24 because the years
    // begin at 1980.
    Pick(1, 8);   // 9
    Pick(2, 5);   // 05
    Pick(3, 0);   // am
    Pick(4, 4);   // 05 May
    Pick(5, 13);  // 14
    Pick(6, 24);  // 2004
    EXPECT_EQ(Result(), "9:05 am  05/14/2004");
    std::string time, date;
    SplitTestTime(Result(), time, date);
    // InStr counts from 1: in "9:05 am" the m is the seventh character, which is where the time
    // part ends.
    EXPECT_EQ(InStr(Result(), "m"), 7);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    for (int port = 0; port < 16; ++port) {
        EXPECT_EQ(app.test.PortTestTime[static_cast<size_t>(port)], "9:05 am");
        EXPECT_EQ(app.test.PortTestDate[static_cast<size_t>(port)], "05/14/2004");
    }
    EXPECT_EQ(app.test.PortTestTime[16], "keep");
    EXPECT_EQ(app.test.TestChanged, 1);
}

// ---------------------------------------------------------------- operator

class OperatorMenuTest : public testing::CalcMenuFixture {
protected:
    // Both hooks work on label4, so a test can preset the operator shown for a new test and read
    // back what the menu hands over.
    void SetUp() override {
        CalcMenuFixture::SetUp();
        hooks.NewTestLabel4 = [this]() { return label4; };
        hooks.SetNewTestLabel4 = [this](const std::string& t) { label4 = t; };
    }
    std::string label4;
};

// Without an operator file the menu opens on a new name, with the name box usable and the list of
// old names greyed. Using the name stores it in the test and creates the file, so the second
// opening finds the list and selects the stored operator. The blanks around the name survive the
// whole way.
TEST_F(OperatorMenuTest, FirstNewOperatorCreatesTheListAndIsPickedNextTime) {
    CalcDialog& d = Open(kOperatorMenuType);
    EXPECT_EQ(d.Command3.text, "Use Operator");
    EXPECT_EQ(d.Combo1[2].ListIndex, 0);  // no list: a new operator
    EXPECT_TRUE(d.RowEnabled(3));
    EXPECT_FALSE(d.RowEnabled(1));
    prompt.ExpectMessage("No Operator has been picked.  No Operator can be used.", " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    // Type returns true when the box refuses an entry, so a false here means that the name was
    // taken.
    ASSERT_FALSE(Type(3, " Ann Lee "));
    EXPECT_EQ(Result(), " Ann Lee ");
    // Emptying the name keeps the last one.
    ASSERT_FALSE(Type(3, ""));
    EXPECT_EQ(Result(), " Ann Lee ");
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecTestOptions, 23), " Ann Lee ");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(home.Read(kOperatorFileName), " Ann Lee \r\n");

    // Now there is a list: row 2 opens on the old operators (1) and row 1 on the only name in it.
    CalcDialog& again = Open(kOperatorMenuType);
    EXPECT_EQ(again.Combo1[2].ListIndex, 1);
    EXPECT_EQ(again.Combo1[1].ListIndex, 0);
    EXPECT_EQ(Result(), " Ann Lee ");
    EXPECT_EQ(Result(1), " Ann Lee ");
}

// Picking an old name must not rewrite the file, so its blank line and its two spellings of one
// name have to survive. Type seventeen takes the current operator from the label hook and hands
// the new one back through it; the test's own spec and its changed flag stay untouched.
TEST_F(OperatorMenuTest, PickingLeavesTheListByteForByteAndTypeSeventeenOnlyTheLabel) {
    const std::string list = "Bo\r\nann\r\n\r\nAnn\r\nCy\r\n";
    home.Write(kOperatorFileName, list);
    label4 = "Ann";
    CalcDialog& d = Open(kNewTestOperatorMenuType);
    // The blank line counts as an entry, which gives Bo 0, ann 1, empty 2, Ann 3, Cy 4. Dropping
    // it would shift the positions after it.
    ASSERT_EQ(d.Combo1[1].items.size(), 5u);
    EXPECT_EQ(d.Combo1[1].ListIndex, 3);  // exact text: "ann" is not "Ann"
    EXPECT_EQ(Result(1), "Ann");
    Pick(1, 4);
    EXPECT_EQ(Result(), "Cy");
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(label4, "Cy");
    EXPECT_EQ(app.test.Spec(kSecTestOptions, 23), "");
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_EQ(home.Read(kOperatorFileName), list);

    // An empty line picks an empty name, which is refused.
    app.test.Spec(kSecTestOptions, 23) = "Zed";
    CalcDialog& again = Open(kOperatorMenuType);
    // "Zed" is not in the list, so nothing is selected.
    EXPECT_EQ(again.Combo1[1].ListIndex, -1);
    Pick(1, 2);
    prompt.ExpectMessage("No Operator has been picked.  No Operator can be used.", " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(again.UseCalcValue(), CalcOutcome::StayOpen);
}

// A new name goes in front without a search for the same name, so a second "Bo" is added to the
// one already there. If the list cannot be written, the user gets a message, but the operator
// still goes into the test and the menu closes.
TEST_F(OperatorMenuTest, NewNameGoesOnTopAndAFailedWriteKeepsTheOperator) {
    // The last line has no line end on purpose: rewriting the list gives it one, as the comparison
    // below shows.
    home.Write(kOperatorFileName, "Bo\r\nCy");
    CalcDialog& d = Open(kOperatorMenuType);
    // The file exists, so the menu is switched to a new name before row 3 is typed into.
    Pick(2, 0);
    ASSERT_FALSE(Type(3, "Bo"));
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(home.Read(kOperatorFileName), "Bo\r\nBo\r\nCy\r\n");

    CalcDialog& failing = Open(kOperatorMenuType);
    Pick(2, 0);
    ASSERT_FALSE(Type(3, "Di"));
    // The message names the path as it is found on disk, so the expected text is built from the
    // same lookup.
    const std::string path = FindNoCase(home.File(kOperatorFileName)).string();
    ScopedWriteFault fault(WriteFault::Rename);
    // A trial write under the same fault yields the error that the message will contain. It fails
    // as well, so the list keeps its contents. The fault lasts to the end of the test and
    // therefore also meets the menu's own write.
    const WriteResult failed = WriteFileAtomic(path, "x");
    prompt.ExpectMessageAnyTitle(WriteFailedText(path, failed.error), Buttons::OK, Answer::OK);
    EXPECT_EQ(failing.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecTestOptions, 23), "Di");
    EXPECT_EQ(home.Read(kOperatorFileName), "Bo\r\nBo\r\nCy\r\n");
}

// The list holds one name per line, so a carriage return or line feed inside a name would split it
// into two operators. The box takes such text; the refusal comes at "Use Operator", before the
// test or the file is touched.
TEST_F(OperatorMenuTest, ControlCharactersInANameAreRefused) {
    for (const char* name : {"Ann\rLee", "Ann\nLee", "Ann\tLee", "A\x01"}) {
        CalcDialog& d = Open(kOperatorMenuType);
        Pick(2, 0);
        ASSERT_FALSE(Type(3, name));
        prompt.ExpectMessage(ControlCharsText("Operator"), " ", Buttons::OK, Answer::OK);
        EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
        EXPECT_EQ(app.test.Spec(kSecTestOptions, 23), "");
        EXPECT_FALSE(home.Has(kOperatorFileName));
    }
}

// ---------------------------------------------------------------- head number

TEST(IncrementHeadNumber, DigitsCountUpWhole) {
    // The digits at the end count up as text and keep their leading zeros: 00024 becomes 00025.
    // Only a carry out of the first digit adds a place, as from 99 to 100. Outer blanks are
    // dropped, and a name without digits gets a 1.
    EXPECT_EQ(IncrementHeadNumber("Quarvo00024"), "Quarvo00025");
    EXPECT_EQ(IncrementHeadNumber("AB99"), "AB100");
    EXPECT_EQ(IncrementHeadNumber("0099"), "0100");
    EXPECT_EQ(IncrementHeadNumber("  H-7  "), "H-8");
    EXPECT_EQ(IncrementHeadNumber("Head"), "Head1");
    EXPECT_EQ(IncrementHeadNumber(""), "1");
    // Forty nines do not fit an integer type, so this fails if the digits are ever converted to a
    // number. The carry runs through all of them and gives 41 digits.
    const std::string forty(40, '9');
    EXPECT_EQ(IncrementHeadNumber(forty), "1" + std::string(40, '0'));
    // A long number keeps its digits whole; the letter before them goes once it passes 30 characters.
    EXPECT_EQ(IncrementHeadNumber("X" + std::string(39, '0') + "7"), std::string(39, '0') + "8");
    // Past 30 characters the text before the digits loses its last character, once.
    EXPECT_EQ(IncrementHeadNumber(std::string(20, 'A') + "B" + std::string(9, '9')),
              std::string(20, 'A') + "1" + std::string(9, '0'));
    // 29 letters and one digit make exactly 30 characters, and 8 to 9 adds none, so nothing is
    // cut.
    EXPECT_EQ(IncrementHeadNumber(std::string(29, 'A') + "8"), std::string(29, 'A') + "9");
}

// Two hooks record what the menu hands to the windows around it: spec fields as
// "section/spec=text", and the head number label of a new test.
class HeadNumberMenuTest : public testing::CalcMenuFixture {
protected:
    void SetUp() override {
        CalcMenuFixture::SetUp();
        hooks.SetSpecField = [this](int section, int spec, const std::string& text) {
            fields.push_back(std::to_string(section) + "/" + std::to_string(spec) + "=" + text);
        };
        hooks.SetNewTestLabel5 = [this](const std::string& t) { label5 = t; };
    }
    // A register record is five lines: head number, test file, customer, time and date. The newest
    // record comes first.
    void Register(const std::string& bytes) { home.Write(kHeadNumFileName, bytes); }
    // Has to be called before the step that brings up the message, since the prompt is scripted in
    // advance.
    void ExpectRecommendation() { prompt.ExpectMessage(HeadNumRecommendText(), " ", Buttons::OK, Answer::OK); }

    std::vector<std::string> fields;
    std::string label5;
};

// The newest register number is the old number, and the increased one is offered: Q00024 gives
// Q00025. Using it writes the spec and its field on the window, sets the changed flag, and puts a
// new record on top of the register.
TEST_F(HeadNumberMenuTest, NewestNumberIncreasedAndStoredWithTheRegister) {
    Register("Q00024\r\nt2\r\nShop\r\n9:00 am\r\n05/14/2004\r\nQ00023\r\nT1\r\nShop\r\n8:00 am\r\n05/13/2004\r\n");
    app.config.HeadNumIncr = 7;  // anything but 0 increases
    app.files.TestTitle = "T3";
    app.files.TestCategory = "Shop";
    CalcDialog& d = Open(kHeadNumberMenuType);
    EXPECT_EQ(d.Command3.text, "Use Number");
    EXPECT_EQ(d.Combo1[3].ListIndex, 1);
    EXPECT_EQ(d.Combo1[2].ListIndex, 1);
    EXPECT_EQ(Result(), "Q00025");
    EXPECT_EQ(Result(1), "Q00024");
    // The summary shows customer before test file, the reverse of their order in the record, so
    // lines "t2" and "Shop" read "Shop/t2".
    EXPECT_NE(d.Label1.text.find(CR("\n\nSummary of Old Head Number Picked:\n  Head Number:         Q00024\n  "
                                    "Customer/Test File: Shop/t2\n  Test Time  & Date:   9:00 am  05/14/2004")),
              std::string::npos);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "Q00025");
    EXPECT_EQ(fields, std::vector<std::string>{"2/24=Q00025"});
    EXPECT_EQ(app.test.TestChanged, 1);
    // The setting is stored as the list position, so the 7 comes back as 1.
    EXPECT_EQ(app.config.HeadNumIncr, 1);
    // rfind with start 0 gives 0 only when the file begins with this text. The record's time and
    // date lines are left out of the comparison.
    EXPECT_EQ(home.Read(kHeadNumFileName).rfind("Q00025\r\nT3\r\nShop\r\n", 0), 0u);
}

// With the increase off, the offered number is the old one itself, so using it needs a Yes. After
// No the menu stays open and the label stays empty; the same call can then be repeated and
// answered with Yes.
TEST_F(HeadNumberMenuTest, ReusingAnOldNumberAsksFirst) {
    Register("Q00024\r\nt2\r\nShop\r\n\r\n\r\n");
    app.config.HeadNumIncr = 0;
    CalcDialog& d = Open(kNewTestHeadNumberMenuType);
    EXPECT_EQ(Result(), "Q00024");
    prompt.ExpectMessage(ReuseHeadNumText("Q00024"), "Reuse Head #: Q00024 ?", Buttons::YesNo, Answer::No);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_EQ(label5, "");
    prompt.ExpectMessage(ReuseHeadNumText("Q00024"), "Reuse Head #: Q00024 ?", Buttons::YesNo, Answer::Yes);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(label5, "Q00024");
    // The new test's number is not registered here.
    EXPECT_EQ(home.Read(kHeadNumFileName), "Q00024\r\nt2\r\nShop\r\n\r\n\r\n");
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "");
}

// Without a register the menu starts on a new number and cannot be switched to the old ones. The
// steps then go through a short number, one with a control character, and one that is accepted and
// starts the register.
TEST_F(HeadNumberMenuTest, NoRegisterMeansANewNumberAndTheRecommendation) {
    CalcDialog& d = Open(kHeadNumberMenuType);
    EXPECT_EQ(d.Combo1[3].ListIndex, 0);
    EXPECT_TRUE(d.RowEnabled(4));
    EXPECT_FALSE(d.RowEnabled(1));
    EXPECT_EQ(Result(1), "");
    prompt.ExpectMessage(kNoOldHeadNumsText, " ", Buttons::OK, Answer::OK);
    Pick(3, 1);  // old numbers: there are none
    EXPECT_TRUE(prompt.AllShown());
    // "H12" is short enough to bring up the recommendation, while "H00012" further down is typed
    // without one.
    ExpectRecommendation();
    ASSERT_FALSE(Type(4, "  H12  "));
    EXPECT_EQ(d.Combo1[3].ListIndex, 0);
    // Outer blanks are removed here, unlike in an operator name.
    EXPECT_EQ(Result(), "H12");
    // The box takes the carriage return; the refusal comes at "Use Number" and leaves no register
    // file behind.
    ASSERT_FALSE(Type(4, "H\r00012"));
    prompt.ExpectMessage(ControlCharsText("Head Number"), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::StayOpen);
    EXPECT_FALSE(home.Has(kHeadNumFileName));
    ASSERT_FALSE(Type(4, "H00012"));
    EXPECT_EQ(d.UseCalcValue(), CalcOutcome::Close);
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "H00012");
    EXPECT_EQ(home.Read(kHeadNumFileName).rfind("H00012\r\n", 0), 0u);
}

TEST_F(HeadNumberMenuTest, ShortNewestNumberIsRecommendedAgainstOnceAtOpening) {
    Register("H7\r\na\r\nb\r\nc\r\nd\r\n");
    // Queued before Open, because the message comes while the menu is loading.
    ExpectRecommendation();
    Open(kHeadNumberMenuType);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(Result(), "H7");
}

// The numbers run from N10000 to N10119. Reading stops after 101 records, so the last one listed
// is 10000 + 100, and the 19 older ones are not offered.
TEST_F(HeadNumberMenuTest, AtMost101RecordsAreRead) {
    std::string bytes;
    for (int i = 0; i < 120; ++i) bytes += "N" + std::to_string(10000 + i) + "\r\nt\r\nc\r\nh\r\nd\r\n";
    Register(bytes);
    CalcDialog& d = Open(kHeadNumberMenuType);
    EXPECT_EQ(d.Combo1[1].items.size(), 101u);
    EXPECT_EQ(d.Combo1[1].items.back(), "N10100");
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// Cancel after entries in every menu: the tables, the flags and the program home stay as they were.
class CancelStoresNothing : public testing::CalcMenuFixture {};

// Each menu type is opened, filled in and cancelled in turn on one shared state. A value that
// leaks out of one menu would still be there for the next, so the checks run after every type and
// name it on failure.
TEST_F(CancelStoresNothing, EveryMenu) {
    home.Write(kOperatorFileName, "Bo\r\n");
    home.Write(kHeadNumFileName, "Q00024\r\nt\r\nc\r\nh\r\nd\r\n");
    // The menus get values to work on, so a menu that stored too early would have something to
    // change.
    app.corr.CorrFactor = "1.000";
    app.test.Spec(kSecBench, 3) = "100";
    app.test.Spec(kSecEngine, 17) = "4.000";
    app.test.Spec(kSecEngine, 18) = "3.480";
    app.test.NumPoints = 2;
    app.test.Cell(0, 1, 2) = "50";
    // Copied before the first menu opens. Only the fields a menu could store into are compared
    // later, since opening a menu changes the calcmenu part itself.
    const AppState before = app;
    const std::string operators = home.Read(kOperatorFileName);
    const std::string heads = home.Read(kHeadNumFileName);
    for (int type : {4, 6, 15, 16, 18, 21, 31, 35, 36}) {
        app.calcmenu.CalcMenuSide = 0;
        app.calcmenu.CalcMenuRangeBase = 1;
        CalcDialog& d = Open(type);
        // Whether a row is usable is looked up when its turn comes, because an earlier pick can
        // enable or grey later rows.
        for (int k = 1; k <= kCalcMaxRows; ++k) {
            if (d.Combo1[k].visible && d.Combo1[k].enabled && !d.Combo1[k].items.empty()) Pick(k, 1);
            if (d.CalcData[k].visible && d.CalcData[k].enabled) Type(k, ".1");
        }
        d.CloseWithoutStoring();
        EXPECT_TRUE(app.test.SpecValue == before.test.SpecValue) << type;
        EXPECT_TRUE(app.test.TestData == before.test.TestData) << type;
        EXPECT_TRUE(app.test.PortTestTime == before.test.PortTestTime) << type;
        EXPECT_EQ(app.corr.CorrFactor, before.corr.CorrFactor) << type;
        EXPECT_EQ(app.test.TestChanged, 0) << type;
        EXPECT_EQ(app.registers.WeatherCalDate, "") << type;
        EXPECT_EQ(home.Read(kOperatorFileName), operators) << type;
        EXPECT_EQ(home.Read(kHeadNumFileName), heads) << type;
        // The weather calibration file did not exist at the start, so a cancelled menu must not
        // have created it.
        EXPECT_FALSE(home.Has(kWeatherCalFileName)) << type;
    }
}

}  // namespace
}  // namespace corvanta
