// The preferences screen's core: load, the enabling rules, OK's questions, range checks,
// derivations, the file and the unit switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/graph_colors.h"
#include "mainwin/mainwin_fixture.h"
#include "model/config_files.h"
#include "prefs/prefs_form.h"
#include "prefs_test_support.h"

namespace corvanta {
namespace {

using testing::AnsweringPrompt;
using testing::ScratchHome;

// Runs the preferences screen without a window, on a scratch home, a program state and a form. A
// test may write a preferences file first; loading then fills the record and the form, the test
// edits the form as a user would, and Ok passes it to PrefsOk with scripted answers. The prompt
// keeps the boxes shown, so wording, order and default buttons can be checked afterwards. Loading
// comes before editing, since it refills the form from the record.
struct PrefsRig {
    ScratchHome home;
    AppState app;
    PrefsForm form;
    PrefsRig() { testing::PrepareState(app, home); }
    void WritePref(const Preferences& p, const std::string& alt = "") { home.Write(kPrefFileName, BuildPrefsFile(p, alt)); }
    void Load() { LoadPrefsForm(home.Path(), app.prefs, form); }
    PrefsOkResult Ok(AnsweringPrompt& prompt) { return PrefsOk(app, prompt, form, home.Path().string()); }
};

TEST(PrefSettingTable, ListsAndTheirStoredOrder) {
    const auto& t = PrefSettingTable();
    EXPECT_EQ(4u, t[2].items.size());
    EXPECT_EQ(28u, t[3].items.size());
    EXPECT_EQ(14u, t[8].items.size());
    EXPECT_EQ("100%", t[8].items[0]);
    // "100%" stands at positions 0 and 7. The position is what identifies a choice here, not its
    // text, so items cannot be reordered or merged without changing what stored values mean.
    EXPECT_EQ("100%", t[8].items[7]);
    EXPECT_EQ("130%", t[8].items[13]);
    EXPECT_EQ(26u, t[12].items.size());
    EXPECT_EQ("C:", t[12].items[2]);
    EXPECT_EQ(13u, t[24].items.size());
    EXPECT_EQ("Yes, after stabilizing 60 seconds", t[24].items[12]);
    EXPECT_EQ("Metric (Liter/Sec, mm, etc.)", t[18].items[1]);
    // The pressure worked out from a position has to equal the caption at that position, or the
    // user would pick one number and get another.
    for (int p = 0; p < 28; ++p) EXPECT_EQ(std::to_string(HistCorrPresOf(p)), t[3].items[static_cast<size_t>(p)]);
}

TEST(PrefsOk, HistoryPressureAndSizeFromTheLists) {
    struct Case {
        int p3, pres;
    };
    // The list does not rise evenly: position 0 is 10, 4 is 28, 20 is 42 and 24 is 68. The
    // pressure therefore has to be looked up for the position and cannot be scaled from it.
    for (const Case c : {Case{4, 28}, Case{20, 42}, Case{24, 68}, Case{27, 92}, Case{0, 10}}) {
        PrefsRig rig;
        rig.Load();
        rig.form.list[3] = c.p3;
        // The fourth and last item of the size list stands for 100.
        rig.form.list[2] = 3;
        AnsweringPrompt prompt;
        ASSERT_EQ(PrefsOkResult::Closed, rig.Ok(prompt));
        EXPECT_EQ(c.pres, rig.app.prefs.HistCorrPres) << c.p3;
        EXPECT_EQ(100, rig.app.prefs.HistSize);
        EXPECT_TRUE(prompt.boxes.empty()) << "no change that needs a question";
    }
}

TEST(PrefsOk, BarometerAndTemperatureRanges) {
    struct Case {
        const char* baro;
        bool taken;
    };
    // Both limits belong to the range. The number at the front of the text counts, so "29.5 in" is
    // taken and stored with its unit, while "" and "abc" hold no number and are refused like one
    // out of range.
    const Case cases[] = {{"20", true}, {"35", true}, {"29.5 in", true}, {"19.99", false},
                          {"35.01", false}, {"", false}, {"abc", false}};
    for (const Case& c : cases) {
        PrefsRig rig;
        // An earlier value is needed to see a refusal: with 19.99 entered the record must still
        // say 29.92 afterwards.
        rig.app.prefs.StpBaro = "29.92";
        rig.Load();
        rig.form.SpecData[5] = c.baro;
        rig.form.SpecData[6] = "68";
        rig.form.SpecData[0] = "Shop Title";
        AnsweringPrompt prompt;
        // A refused barometer value does not stop OK. The screen closes, and the title and the
        // temperature from the same form are stored.
        ASSERT_EQ(PrefsOkResult::Closed, rig.Ok(prompt)) << c.baro;
        EXPECT_EQ(c.taken ? std::string(c.baro) : std::string("29.92"), rig.app.prefs.StpBaro) << c.baro;
        EXPECT_EQ("68", rig.app.prefs.StpTemp);
        EXPECT_EQ("Shop Title", rig.app.prefs.TitleComment[0]) << "the rest is stored";
        if (c.taken) {
            EXPECT_TRUE(prompt.boxes.empty()) << c.baro;
        } else {
            ASSERT_EQ(1u, prompt.boxes.size()) << c.baro;
            EXPECT_EQ(std::string("STP Baro must be between 20 and 35 Inches of Mercury, even if you are using Metric "
                                  "Units.  The value you entered of ") +
                          c.baro + " will not be used.",
                      prompt.boxes[0].text);
            EXPECT_EQ("", prompt.boxes[0].title);
        }
    }
    PrefsRig rig;
    rig.Load();
    // One degree above the upper limit of 120, with the barometer untouched, so the single box
    // must be the temperature's.
    rig.form.SpecData[6] = "121";
    AnsweringPrompt prompt;
    rig.Ok(prompt);
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ("STP Temperature must be between 30 and 120 Degrees F, even if you are using Metric Units.  The value "
              "you entered of 121 will not be used.",
              prompt.boxes[0].text);
}

TEST(PrefsOk, LocationAnsweredNoRestoresTheListAndStoresNothing) {
    PrefsRig rig;
    // Puts a file in place first, so that its text can be compared unchanged after the refusal.
    rig.WritePref(rig.app.prefs);
    const std::string before = rig.home.Read(kPrefFileName);
    rig.Load();
    rig.form.list[14] = 1;
    // Setting the list position alone runs no rule. The click has to be reported as well, as the
    // screen would do it, for the path box to follow the choice.
    PrefListClicked(rig.form, 14);
    rig.form.SpecData[4] = "/srv/shop";
    rig.form.SpecData[0] = "changed";
    AnsweringPrompt prompt({Answer::No});
    EXPECT_EQ(PrefsOkResult::KeptOpen, rig.Ok(prompt));
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(kLocationTitle, prompt.boxes[0].title);
    EXPECT_EQ(2, prompt.boxes[0].default_button) << "No is the default";
    EXPECT_EQ(0u, prompt.boxes[0].text.find("You have selected to now use the Alternate Location for your data files"));
    EXPECT_NE(std::string::npos, prompt.boxes[0].text.find("have copied these folders to the new path of   /srv/shop  (or"));
    // The refusal undoes the choice in the form: the list goes back to 0 and the path box is
    // disabled with it. The title typed in the same visit reaches neither the record nor the file.
    EXPECT_EQ(0, rig.form.list[14]);
    EXPECT_FALSE(rig.form.data_path_enabled);
    EXPECT_EQ("", rig.app.prefs.TitleComment[0]);
    EXPECT_EQ(before, rig.home.Read(kPrefFileName));
}

TEST(PrefsOk, APathDifferingOnlyInCaseOrBlanksAsksNothing) {
    PrefsRig rig;
    rig.app.prefs.PrefValues[14] = 1;
    rig.WritePref(rig.app.prefs, "/srv/Shop");
    rig.Load();
    EXPECT_EQ("/srv/Shop", rig.form.SpecData[4]);
    EXPECT_TRUE(rig.form.data_path_enabled);
    // The comparison with "/srv/Shop" ignores case and outer blanks, so no question comes up. The
    // path is still stored just as typed, blanks included.
    rig.form.SpecData[4] = "  /SRV/shop ";
    AnsweringPrompt quiet;
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(quiet));
    EXPECT_TRUE(quiet.boxes.empty());
    EXPECT_EQ("  /SRV/shop ", rig.app.prefs.DataPath);

    rig.Load();
    // A really different folder does bring the question, and it quotes the old path with the
    // blanks stored above: one blank ends "instead of the " and two more belong to the path.
    rig.form.SpecData[4] = "/srv/other";
    AnsweringPrompt asked({Answer::No});
    EXPECT_EQ(PrefsOkResult::KeptOpen, rig.Ok(asked));
    ASSERT_EQ(1u, asked.boxes.size());
    EXPECT_EQ(1, asked.boxes[0].default_button) << "Yes is the default";
    EXPECT_NE(std::string::npos, asked.boxes[0].text.find("Alternate Location /srv/other instead of the   /SRV/shop "));
}

TEST(PrefsOk, YesWithAnEmptyFolderKeepsTheProgramsOwnDataFolder) {
    PrefsRig rig;
    rig.Load();
    rig.form.list[14] = 1;
    rig.form.SpecData[4] = "   ";
    // Yes accepts the new location; OK closes the note that no folder was given.
    AnsweringPrompt prompt({Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(prompt));
    ASSERT_EQ(2u, prompt.boxes.size());
    EXPECT_EQ(kNoAltFolderText, prompt.boxes[1].text);
    // A blank path cannot be used as a data folder. The program home takes its place and the
    // choice falls back to 0, so the record does not point to a location that was not named.
    EXPECT_EQ(rig.home.Path().string(), rig.app.prefs.DataPath);
    EXPECT_EQ(0, rig.app.prefs.PrefValues[14]);
    Preferences stored;
    // Reads the written file into a fresh record, which shows that the corrected choice was saved
    // and not just held in memory.
    ReadPrefsText(rig.home.Read(kPrefFileName), stored);
    EXPECT_EQ(0, stored.PrefValues[14]);
}

TEST(PrefsOk, MetricAsksTwiceAndNoToTheSecondConvertsNothing) {
    PrefsRig rig;
    testing::LoadFixture(rig.app, rig.home, "mainwin_2cyl.vxq");
    // Keeps a copy of one cell to show later that refusing leaves the test's numbers alone.
    const auto cells_before = rig.app.test.Cell(0, 1, 0);
    rig.Load();
    rig.form.list[18] = 1;
    // The first question is about the switch itself and the second has the metric title. Both have
    // their second button as default, so pressing Enter does not convert.
    AnsweringPrompt prompt({Answer::Yes, Answer::No});
    EXPECT_EQ(PrefsOkResult::KeptOpen, rig.Ok(prompt));
    EXPECT_EQ((std::vector<std::string>{"Switch from English to Metric Units?", kMetricTitle}), prompt.Titles());
    EXPECT_EQ(2, prompt.boxes[0].default_button);
    EXPECT_EQ(2, prompt.boxes[1].default_button);
    EXPECT_EQ(0, rig.form.list[18]) << "English is put back";
    EXPECT_EQ(0, rig.app.prefs.PrefValues[18]);
    EXPECT_EQ(cells_before, rig.app.test.Cell(0, 1, 0));
}

TEST(PrefsOk, MetricAnsweredYesConvertsTheTest) {
    PrefsRig rig;
    testing::LoadFixture(rig.app, rig.home, "mainwin_2cyl.vxq");
    const double lift = Val(rig.app.test.Cell(0, 1, 0));
    // A lift of 0 would be 0 in both units, and the comparison below would pass without a
    // conversion.
    ASSERT_GT(lift, 0);
    rig.Load();
    rig.form.list[18] = 1;
    // The third answer closes the box that tells of a test saved in the other units.
    AnsweringPrompt prompt({Answer::Yes, Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(prompt));
    ASSERT_EQ(3u, prompt.boxes.size());
    EXPECT_NE(std::string::npos, prompt.boxes[2].text.find("Was saved with English units but the program is set to Metric"));
    EXPECT_EQ(1, rig.app.prefs.PrefValues[18]);
    // Inches become millimetres by 25.4. The margin leaves room for a cell rounded to one decimal,
    // which can be off by 0.05.
    EXPECT_NEAR(lift * 25.4, Val(rig.app.test.Cell(0, 1, 0)), 0.06);

    // Switching back asks only the first question.
    rig.Load();
    // The form was loaded again, so the stored choice is now metric and 0 counts as a switch. One
    // question and the closing box make two boxes, where going to metric took three.
    rig.form.list[18] = 0;
    AnsweringPrompt back({Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(back));
    EXPECT_EQ("Switch from Metric to English Units?", back.boxes.at(0).title);
    EXPECT_EQ(2u, back.boxes.size());
}

// The report and graph menus' correction pressures are numbers in the program's pressure unit:
// they follow a switch of the units both ways, as the test's own pressures do, and a switch that
// is not made leaves them as they are.
TEST(PrefsOk, TheReportAndGraphCorrectionPressuresFollowTheUnits) {
    PrefsRig rig;
    testing::LoadFixture(rig.app, rig.home, "mainwin_2cyl.vxq");
    rig.app.rpt.RptPresInt = "28";
    rig.app.rpt.RptPresExh = "25";
    rig.app.graph.GraphPresInt = "10";
    rig.app.graph.GraphPresExh = "";  // blank stays blank
    // Holds the rig by reference, so each call gives the pressures as they are at that moment.
    auto pressures = [&rig]() {
        return std::vector<std::string>{rig.app.rpt.RptPresInt, rig.app.rpt.RptPresExh, rig.app.graph.GraphPresInt,
                                        rig.app.graph.GraphPresExh};
    };

    // Declined: nothing changes.
    rig.Load();
    rig.form.list[18] = 1;
    AnsweringPrompt declined({Answer::Yes, Answer::No});
    EXPECT_EQ(PrefsOkResult::KeptOpen, rig.Ok(declined));
    EXPECT_EQ((std::vector<std::string>{"28", "25", "10", ""}), pressures());

    rig.Load();
    rig.form.list[18] = 1;
    AnsweringPrompt to_metric({Answer::Yes, Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(to_metric));
    // One inch is 2.54 cm: 28 gives 71.12, shown as 71.1, 25 gives 63.5 and 10 gives 25.4. The
    // blank text must not turn into "0".
    EXPECT_EQ((std::vector<std::string>{"71.1", "63.5", "25.4", ""}), pressures());

    // Back: the texts they had.
    rig.Load();
    rig.form.list[18] = 0;
    AnsweringPrompt to_english({Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(to_english));
    // 71.1 / 2.54 is 27.99, which rounds to 28.0 and is written "28". Rounding to one decimal is
    // what lets the first text survive the trip there and back.
    EXPECT_EQ((std::vector<std::string>{"28", "25", "10", ""}), pressures());

    // Pressures typed in metric convert to inches as numbers, one decimal, no bare point.
    rig.Load();
    rig.form.list[18] = 1;
    AnsweringPrompt again({Answer::Yes, Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(again));
    // These are set after the switch, so they are metric numbers: 50.8 / 2.54 is 20 and 100 / 2.54
    // is 39.37, written 39.4. The graph pressure still holds 25.4 from the switch and returns to
    // 10.
    rig.app.rpt.RptPresInt = "50.8";
    rig.app.rpt.RptPresExh = "100";
    rig.Load();
    rig.form.list[18] = 0;
    AnsweringPrompt back({Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::Closed, rig.Ok(back));
    EXPECT_EQ((std::vector<std::string>{"20", "39.4", "10", ""}), pressures());
}

TEST(PrefsOk, AFailedWriteKeepsTheRecordAndConvertsNothing) {
    PrefsRig rig;
    testing::LoadFixture(rig.app, rig.home, "mainwin_2cyl.vxq");
    const std::string lift = rig.app.test.Cell(0, 1, 0);
    rig.Load();
    // Taken after loading, because loading may itself change the record.
    const Preferences before = rig.app.prefs;
    // A folder where the file should be: the program home cannot take the new file.
    std::filesystem::create_directories(rig.home.Path() / kPrefFileName / "x");
    rig.form.list[18] = 1;
    rig.form.list[2] = 3;
    rig.form.SpecData[0] = "New title";
    // Both unit questions are answered Yes, so nothing but the failed write can hold the switch
    // back. The third box reports that failure and names the file.
    AnsweringPrompt prompt({Answer::Yes, Answer::Yes, Answer::OK});
    EXPECT_EQ(PrefsOkResult::KeptOpen, rig.Ok(prompt));
    ASSERT_EQ(3u, prompt.boxes.size());
    EXPECT_NE(std::string::npos, prompt.boxes[2].text.find(kPrefFileName)) << prompt.boxes[2].text;
    EXPECT_EQ(before.TitleComment[0], rig.app.prefs.TitleComment[0]);
    EXPECT_EQ(before.HistSize, rig.app.prefs.HistSize);
    // The file has to be written before the record and the test change. Otherwise a failure would
    // leave converted numbers beside a stored choice that still says English.
    EXPECT_EQ(0, rig.app.prefs.PrefValues[18]);
    EXPECT_EQ(lift, rig.app.test.Cell(0, 1, 0));
}

TEST(LoadPrefsForm, EnablingRulesRunInIndexOrder) {
    PrefsRig rig;
    // List 21 at 0 disables list 23, list 23 at 1 keeps list 24 enabled, and list 4 at 1 enables
    // the engine path.
    rig.app.prefs.PrefValues[21] = 0;
    rig.app.prefs.PrefValues[23] = 1;
    rig.app.prefs.PrefValues[4] = 1;
    rig.app.prefs.PrefValues[6] = 9;  // not an item of the font list
    rig.WritePref(rig.app.prefs);
    // Empties the record so that what the form shows must have come from the file.
    rig.app.prefs = Preferences{};
    rig.Load();
    EXPECT_FALSE(rig.form.list_enabled[23]);
    // List 24 follows the value of list 23 and not its enabled state, so it stays usable while 23
    // itself is disabled.
    EXPECT_TRUE(rig.form.list_enabled[24]);
    EXPECT_TRUE(rig.form.engine_path_enabled);
    EXPECT_FALSE(rig.form.data_path_enabled);
    // A stored position that the list does not have shows as no selection, and OK then stores that
    // -1 in place of the 9.
    EXPECT_EQ(-1, rig.form.list[6]);
    AnsweringPrompt prompt;
    rig.Ok(prompt);
    EXPECT_EQ(-1, rig.app.prefs.PrefValues[6]);

    rig.form.list[21] = 1;
    PrefListClicked(rig.form, 21);
    EXPECT_TRUE(rig.form.list_enabled[23]);
    rig.form.list[23] = 0;
    PrefListClicked(rig.form, 23);
    EXPECT_FALSE(rig.form.list_enabled[24]);
}

TEST(LoadPrefsForm, AFileCutInsideTheColourTableGivesTheDefaultColours) {
    PrefsRig rig;
    Preferences written;
    // One odd value in all schemes makes a partly read colour table stand out from the defaults.
    for (auto& scheme : written.GraphColor) scheme.fill(3);
    written.StpBaro = "31";
    written.PrefValues[30] = 7;
    const std::string full = BuildPrefsFile(written, "");
    size_t cut = 0;
    // Each round moves cut behind the next line break, so after 100 rounds it is the length of the
    // first 100 lines. The built file must have at least that many.
    for (int line = 0; line < 100; ++line) cut = full.find("\r\n", cut) + 2;
    rig.home.Write(kPrefFileName, full.substr(0, cut));
    // These differ from the 31 and 7 that went into the full text. After loading the cut file they
    // must still stand, so the form shows 29.92.
    rig.app.prefs.StpBaro = "29.92";
    rig.app.prefs.PrefValues[30] = 4;
    rig.Load();
    Preferences defaults;
    DefaultGraphColors(defaults);
    EXPECT_EQ(defaults.GraphColor, rig.app.prefs.GraphColor);
    EXPECT_EQ("29.92", rig.form.SpecData[5]);
    EXPECT_EQ(4, rig.app.prefs.PrefValues[30]);
}

TEST(Browse, TheKzrdatNoteAndCancel) {
    PrefsForm form;
    form.SpecData[4] = "/srv/old";
    AnsweringPrompt prompt;
    // An empty folder stands for a cancelled choice: the path stays and no box appears.
    BrowseChosen(form, prompt, "");
    EXPECT_EQ("/srv/old", form.SpecData[4]);
    EXPECT_TRUE(prompt.boxes.empty());
    // The name is matched in either case, with further letters after it, deeper in a path and
    // behind backslashes. Each hit shows the note and leaves the old path in the form.
    for (const char* kzr : {"/srv/KZRDAT", "/srv/kzrdata/x", "C:\\Shop\\KZRDAT"}) {
        BrowseChosen(form, prompt, kzr);
        EXPECT_EQ("/srv/old", form.SpecData[4]) << kzr;
    }
    ASSERT_EQ(3u, prompt.boxes.size());
    EXPECT_EQ(kKzrdatNote, prompt.boxes[0].text);
    BrowseChosen(form, prompt, "/srv/new");
    EXPECT_EQ("/srv/new", form.SpecData[4]);
    // With no alternate path in the form, browsing starts at the folder given as the second
    // argument.
    EXPECT_EQ("/home/x", BrowseStartFolder(PrefsForm{}, "/home/x"));
}

TEST(RestartHelpTips, ClearsEveryStoredTip) {
    ConfigSettings config;
    config.TipShown.fill(2);
    AnsweringPrompt prompt;
    RestartHelpTips(config, prompt);
    EXPECT_EQ((std::array<int, kTipCount>{}), config.TipShown);
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ("Info Tips will start being displayed again.", prompt.boxes[0].text);
}

}  // namespace
}  // namespace corvanta
