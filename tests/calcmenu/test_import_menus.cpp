// The import options menus: the WinFlow menu (type 23: test pick, comments file, Browse, the
// comments box) and the Flow Pro menu (type 24: options, name, tests or pressure and direction),
// on their delivered definition files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calcmenu/calc_entry.h"
#include "calcmenu/calc_menu_fixture.h"
#include "calcmenu/import_menus.h"

namespace corvanta {
namespace {

using testing::CalcMenuFixture;

class WinFlowMenu : public CalcMenuFixture {
protected:
    CalcDialog& OpenWith(int tests) {
        folder = home.Path() / "Imports";
        std::filesystem::create_directories(folder);
        app.calcmenu.ImportTestCount = tests;
        app.fileio.WorkFile = (folder / "HEAD12.DAT").string();
        app.test.PreviewSpecs[1] = "before";
        return Open(kWinFlowMenuType);
    }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::filesystem::path folder;
};

TEST_F(WinFlowMenu, ThreeTestsNothingPickedCommentsPartOff) {
    CalcDialog& d = OpenWith(3);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), d.Combo1[1].items);
    EXPECT_EQ(-1, d.Combo1[1].ListIndex);
    EXPECT_FALSE(d.Combo1[2].enabled);
    EXPECT_FALSE(d.CalcData[3].enabled);
    EXPECT_FALSE(d.Command6.enabled);
    EXPECT_TRUE(d.Command6.visible);
    EXPECT_FALSE(d.Text1.enabled);
    EXPECT_TRUE(d.Text1.visible);
    EXPECT_EQ(8, d.Text1.ForeColor);
    EXPECT_EQ("Load File", d.Command3.text);
    EXPECT_FALSE(d.CalcOutData[0].visible);
    EXPECT_EQ((std::vector<std::string>{"None", "HEAD12.TXT", "HEAD12.DOC", "Use Path and Name Below"}),
              d.Combo1[2].items);
    EXPECT_EQ(LCase(folder.string()), d.CalcData[3].text);
    EXPECT_EQ(app.fileio.WorkFile, (folder / "HEAD12.DAT").string());
    for (int k = 4; k <= 8; ++k) EXPECT_FALSE(d.CalcData[k].visible) << k;
    // "Load File" wants a test.
    prompt.ExpectMessage("No Test Number has been picked.  No Test Number can be used.", " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(CalcOutcome::StayOpen, d.UseCalcValue());
    // Picking a test turns the comments part on.
    Pick(1, 2);
    EXPECT_EQ(" 3", Result());
    EXPECT_TRUE(d.Combo1[2].enabled);
    EXPECT_TRUE(d.Text1.enabled);
    EXPECT_EQ(0, d.Text1.ForeColor);
    // Cancel hands over "-1" and leaves element 1.
    d.CloseWithoutStoring();
    EXPECT_EQ("-1", app.test.PreviewSpecs[0]);
    EXPECT_EQ("before", app.test.PreviewSpecs[1]);
}

TEST_F(WinFlowMenu, OneTestIsPickedAtOnce) {
    CalcDialog& d = OpenWith(1);
    EXPECT_EQ(0, d.Combo1[1].ListIndex);
    EXPECT_TRUE(d.Combo1[2].enabled);
    EXPECT_EQ(-1, d.Combo1[2].ListIndex);
    EXPECT_TRUE(d.Text1.enabled);
    EXPECT_EQ("", d.Text1.text);
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ(" 1", app.test.PreviewSpecs[0]);
    EXPECT_EQ(" ", app.test.PreviewSpecs[1]);
}

TEST_F(WinFlowMenu, CommentsFileBesideTheImportAndTheQuestionBeforeReplacing) {
    CalcDialog& d = OpenWith(3);
    WriteFile("HEAD12.TXT", "Ported by J.\nsecond line");
    Pick(1, 0);
    Pick(2, 1);
    EXPECT_EQ("Ported by J.\r\nsecond line\r\n", d.Text1.text);
    // Another test: the shown comments are only replaced when the user says so.
    prompt.ExpectMessage(kOverWriteCommentsText, kOverWriteCommentsTitle, Buttons::YesNo, Answer::No);
    Pick(1, 1);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("Ported by J.\r\nsecond line\r\n", d.Text1.text);
    // Edited by hand, handed over as edited.
    d.Text1.text = "Edited\r\n";
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ(" 2", app.test.PreviewSpecs[0]);
    EXPECT_EQ("Edited\r\n", app.test.PreviewSpecs[1]);
}

TEST_F(WinFlowMenu, NoneGreysTheBoxAndHandsOverABlank) {
    CalcDialog& d = OpenWith(2);
    WriteFile("HEAD12.TXT", "Kept comments\r\n");
    Pick(1, 0);
    Pick(2, 1);
    Pick(2, 0);
    EXPECT_FALSE(d.Text1.enabled);
    EXPECT_EQ(8, d.Text1.ForeColor);
    EXPECT_EQ("Kept comments\r\n", d.Text1.text);
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ(" ", app.test.PreviewSpecs[1]);
}

TEST_F(WinFlowMenu, MissingEmptyTooLargeAndFolderOnly) {
    CalcDialog& d = OpenWith(2);
    Pick(1, 0);
    // The .DOC file is missing and nothing was loaded: the box says so, and that is handed over.
    Pick(2, 2);
    EXPECT_EQ(kCommentsNotFoundText, d.Text1.text);
    // Row 3 still holds the folder, not a file.
    Pick(2, 3);
    EXPECT_TRUE(d.CalcData[3].enabled);
    EXPECT_EQ(kCommentsNotFoundText, d.Text1.text);
    // An empty file empties the box and loads nothing, so the next reading does not ask.
    WriteFile("EMPTY.TXT", "");
    Type(3, (folder / "EMPTY.TXT").string());
    EXPECT_EQ("", d.Text1.text);
    // A file over 64 KB is not read.
    WriteFile("BIG.TXT", std::string(kMaxCommentsFileBytes + 1, 'x'));
    Type(3, (folder / "BIG.TXT").string());
    EXPECT_EQ(kCommentsTooLargeText, d.Text1.text);
    // Once comments are loaded, a file that cannot be read keeps them, with a message.
    WriteFile("GOOD.TXT", "Good\r\n");
    Type(3, (folder / "GOOD.TXT").string());
    EXPECT_EQ("Good\r\n", d.Text1.text);
    prompt.ExpectMessage(kCommentsKeptText, " ", Buttons::OK, Answer::OK);
    Type(3, (folder / "NONE.TXT").string());
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ("Good\r\n", d.Text1.text);
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ("Good\r\n", app.test.PreviewSpecs[1]);
}

TEST_F(WinFlowMenu, BrowseFillsRowThreeInLowerCaseAndReadsTheFile) {
    std::string started_in;
    hooks.SystemFileDialog = [&](const SystemDialogRequest& r) -> std::optional<std::string> {
        started_in = r.initial_dir;
        EXPECT_EQ("Open a File", r.title);
        EXPECT_EQ("All Files (*.*)|*.*", r.filter);
        return (folder / "Notes.TXT").string();
    };
    CalcDialog& d = OpenWith(2);
    WriteFile("Notes.TXT", "From Browse\r\n");
    Pick(1, 0);
    Pick(2, 3);
    d.Command6Click();
    EXPECT_EQ(folder.string(), started_in);
    EXPECT_EQ(LCase((folder / "Notes.TXT").string()), d.CalcData[3].text);
    // The lower-cased path still finds the file.
    EXPECT_EQ("From Browse\r\n", d.Text1.text);
    // A cancelled Browse changes nothing.
    hooks.SystemFileDialog = [](const SystemDialogRequest&) -> std::optional<std::string> { return std::nullopt; };
    CalcDialog d2(app, prompt, hooks);
    app.calcmenu.CalcMenuType = kWinFlowMenuType;
    d2.Load();
    const std::string row3 = d2.CalcData[3].text;
    d2.Command6Click();
    EXPECT_EQ(row3, d2.CalcData[3].text);
}

class FlowProMenu : public CalcMenuFixture {
protected:
    CalcDialog& OpenWith(int tests, std::vector<std::string> names = {}) {
        app.calcmenu.ImportTestCount = tests;
        app.fileio.WorkFile = (home.Path() / "RUN4.FP3").string();
        for (size_t i = 0; i < names.size(); ++i) app.test.PreviewSpecs[i] = names[i];
        return Open(kFlowProMenuType);
    }
    // Picks the first item of every enabled list row.
    void PickAll(CalcDialog& d) {
        for (int k : {1, 2, 3, 5, 6, 7})
            if (d.Combo1[k].visible && d.Combo1[k].enabled) Pick(k, 0);
    }
};

TEST_F(FlowProMenu, DeliveredListsAndTheFileName) {
    CalcDialog& d = OpenWith(3, {"A", "B", "C"});
    EXPECT_EQ((std::vector<std::string>{"No", "Yes"}), d.Combo1[1].items);
    EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), d.Combo1[2].items);
    EXPECT_EQ((std::vector<std::string>{"Add to Current Test", "New Test File"}), d.Combo1[3].items);
    EXPECT_EQ((std::vector<std::string>{"# 1", "# 2", "# 3", "# 4", "# 5", "# 6", "# 7", "# 8"}), d.Combo1[7].items);
    EXPECT_EQ((std::vector<std::string>{"1 A", "2 B", "3 C"}), d.Combo1[5].items);
    EXPECT_EQ(d.Combo1[5].items, d.Combo1[6].items);
    EXPECT_EQ("RUN4", d.CalcData[4].text);
    EXPECT_EQ("Flow Pro", Result());
    EXPECT_EQ("Load File", d.Command3.text);
    // The second and the third test; the menu does not compare first and last.
    PickAll(d);
    Pick(3, 1);
    Pick(5, 2);
    Pick(6, 1);
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    const SpecTable& p = app.test.PreviewSpecs;
    EXPECT_EQ("1", p[0]);
    EXPECT_EQ(" 0", p[1]);
    EXPECT_EQ(" 1", p[3]);
    EXPECT_EQ("RUN4", p[4]);
    EXPECT_EQ(" 2", p[5]);
    EXPECT_EQ(" 1", p[6]);
    EXPECT_EQ(" 0", p[7]);
}

// Every list opens on a choice, so "Load File" imports at once: the first flow as recorded, into a
// new test file named as the Flow Pro file (without the point before its extension), every test of
// the file, from cylinder 1; the older layout's test on the side the file marks. A file in which
// no test was found has nothing to choose in its test lists.
TEST_F(FlowProMenu, EveryListOpensOnAChoice) {
    struct Case {
        int tests;
        int first_side;
        std::vector<int> chosen;  // rows 1, 2, 3, 5, 6, 7
    };
    const std::vector<Case> cases = {
        {3, 0, {0, 1, 1, 0, 2, 0}},
        {2, 1, {0, 1, 1, 0, 1, 0}},
        {-1, 1, {0, 1, 1, -1, 1, 0}},
        {-1, 0, {0, 1, 1, -1, 0, 0}},
        {1, 0, {0, 1, 1, -1, -1, 0}},
        {0, 0, {0, 1, 1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        app.calcmenu.ImportFirstSide = c.first_side;
        CalcDialog& d = OpenWith(c.tests, {"INT1", "EXH1", "INT2"});
        const int rows[] = {1, 2, 3, 5, 6, 7};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c.chosen[i], d.Combo1[rows[i]].ListIndex) << c.tests << " row " << rows[i];
        EXPECT_EQ("RUN4", d.CalcData[4].text);
        EXPECT_TRUE(d.CalcData[4].enabled) << "a new test file is named";
        if (c.tests == 3) {
            EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
            const SpecTable& p = app.test.PreviewSpecs;
            EXPECT_EQ((std::vector<std::string>{"1", " 0", " 1", " 1", "RUN4", " 0", " 2", " 0"}),
                      std::vector<std::string>(p.begin(), p.begin() + 8));
        }
    }
}

TEST_F(FlowProMenu, RowFourOnlyWhenANewFileIsMade) {
    CalcDialog& d = OpenWith(2, {"I1", "E1"});
    PickAll(d);  // row 3 at "Add to Current Test"
    EXPECT_FALSE(d.CalcData[4].enabled);
    d.CalcData[4].text = " keep blanks ";
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ(" keep blanks ", app.test.PreviewSpecs[4]);
    // A new file needs its name.
    Pick(3, 1);
    EXPECT_TRUE(d.CalcData[4].enabled);
    d.CalcData[4].text = "   ";
    prompt.ExpectMessage(FlowProRowNotSetText(d.CalcSpec[4].text), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(CalcOutcome::StayOpen, d.UseCalcValue());
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(FlowProMenu, UnsetRowsAreToldLowestFirst) {
    CalcDialog& d = OpenWith(2, {"I1", "E1"});
    app.test.PreviewSpecs[0] = "-1";
    // Lists left without a choice.
    d.Combo1[1].ListIndex = -1;
    d.Combo1[3].ListIndex = -1;
    Pick(2, 0);
    prompt.ExpectMessage(FlowProRowNotSetText(d.CalcSpec[1].text), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(CalcOutcome::StayOpen, d.UseCalcValue());
    EXPECT_EQ("1", app.test.PreviewSpecs[0]);
    Pick(1, 1);
    prompt.ExpectMessage(FlowProRowNotSetText(d.CalcSpec[3].text), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(CalcOutcome::StayOpen, d.UseCalcValue());
    EXPECT_TRUE(prompt.AllShown());
    d.CloseWithoutStoring();
    EXPECT_EQ("-1", app.test.PreviewSpecs[0]);
}

TEST_F(FlowProMenu, OneTestOfTheNewerLayoutHandsOverZeroAndZero) {
    CalcDialog& d = OpenWith(1, {"ONLY"});
    EXPECT_FALSE(d.Combo1[5].enabled);
    EXPECT_FALSE(d.CalcSpec[6].enabled);
    for (int k : {1, 2, 3, 7}) Pick(k, 0);
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ(" 0", app.test.PreviewSpecs[5]);
    EXPECT_EQ(" 0", app.test.PreviewSpecs[6]);
}

TEST_F(FlowProMenu, OlderLayoutTypesThePressureAndPicksTheSide) {
    CalcDialog& d = OpenWith(-1);
    EXPECT_FALSE(d.Combo1[5].visible);
    EXPECT_TRUE(d.CalcData[5].visible);
    EXPECT_TRUE(d.CalcData[5].enabled);
    EXPECT_EQ("", d.CalcData[5].text);
    EXPECT_EQ("Corr. Test Pres.", d.CalcSpec[5].text);
    EXPECT_EQ("Flow Direction", d.CalcSpec[6].text);
    EXPECT_EQ((std::vector<std::string>{"Intake", "Exhaust"}), d.Combo1[6].items);
    PickAll(d);
    Pick(6, 1);
    prompt.ExpectMessage(FlowProRowNotSetText("Corr. Test Pres."), " ", Buttons::OK, Answer::OK);
    EXPECT_EQ(CalcOutcome::StayOpen, d.UseCalcValue());
    // Outside 5 to 100 is refused when the box is left.
    prompt.ExpectMessageAnyTitle(CalcRangeWarning("Corr. Test Pres.", "3", 5, 100), Buttons::OK, Answer::OK);
    EXPECT_TRUE(Type(5, "3"));
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(Type(5, "28"));
    EXPECT_EQ(CalcOutcome::Close, d.UseCalcValue());
    EXPECT_EQ("28", app.test.PreviewSpecs[5]);
    EXPECT_EQ(" 1", app.test.PreviewSpecs[6]);
}

}  // namespace
}  // namespace corvanta
