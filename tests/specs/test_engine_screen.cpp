// The engine specs screen's own rules: list choices with their guards, the example question, the
// questions of New and of the example pick, the library folders, and the cam file pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/file_test_support.h"
#include "model/spec_tables.h"
#include "specs/engine_screen.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::CR;
using testing::ScriptedPrompt;
using testing::TempFolder;
using testing::WriteBytes;

// One row of the choice table. EngineListContext carries what was known before the click, position
// is the entry now chosen, and expected holds the six steps the screen must take. The text in what
// is printed when a row fails, so it has to tell the rows apart by itself.
struct ListCase {
    const char* what;
    int spec, position;
    EngineListContext context;
    EngineListDecision expected;
};

// Builds a context in the order last position, restore, filling, guard, example loaded, warned.
// The first four are plain ints, so swapped arguments still compile and silently test another
// case. RangeWarned defaults to 0, the state in which the example question may still come up.
EngineListContext Ctx(int last, int restore, int filling, int guard, bool example, int warned = 0) {
    EngineListContext c;
    c.LastListIndex = last;
    c.RestoreCombo = restore;
    c.FormFilling = filling;
    c.TypeListGuard = guard;
    c.example_loaded = example;
    c.RangeWarned = warned;
    return c;
}

// The flags follow the member order of EngineListDecision: restore, mark changed, ask, clear
// example, pick example, recalculate. The braces fill the members by position, so reordering that
// struct would change the meaning of the whole table without a compile error.
EngineListDecision D(bool restore, bool mark, bool ask, bool clear, bool pick, bool recalc) {
    return {restore, mark, ask, clear, pick, recalc};
}

// DecideEngineListChoice only returns flags, so the rules can be checked without a screen or a
// prompt. A new rule for a list needs a row here with its spec number, position and context.
TEST(EngineListChoice, GuardsAndSteps) {
    // The first rows show the order of the guards. With the last position 4 and the choice 5,
    // RestoreCombo 1 gives restore alone and FormFilling 1 gives nothing, although the position
    // changed. In the later rows spec 11 goes by position: 0 clears the example, 1 opens the
    // library, 2 neither asks nor clears. Opening the library again from position 1 does not mark
    // the specs as changed, and opening it leaves out the recalculation.
    const ListCase cases[] = {
        {"Up or Down undoes the choice", 13, 5, Ctx(4, 1, 0, 0, false), D(true, false, false, false, false, false)},
        {"the screen's own fill does nothing", 13, 5, Ctx(4, 0, 1, 0, true), D(false, false, false, false, false, false)},
        {"the same position only recalculates", 13, 4, Ctx(4, 0, 0, 0, true), D(false, false, false, false, false, true)},
        {"a new valve train with an example loaded asks", 13, 5, Ctx(4, 0, 0, 0, true),
         D(false, true, true, false, false, true)},
        {"no example: no question", 8, 1, Ctx(0, 0, 0, 0, false), D(false, true, false, false, false, true)},
        {"the latch after a warning: no question", 12, 1, Ctx(0, 0, 0, 0, true, -1),
         D(false, true, false, false, false, true)},
        {"the advance list never asks", 14, 3, Ctx(2, 0, 0, 0, true), D(false, true, false, false, false, true)},
        {"the example's own entry only recalculates", 11, 2, Ctx(0, 0, 0, 0, true),
         D(false, true, false, false, false, true)},
        {"Pick an Example opens the library", 11, 1, Ctx(0, 0, 0, 0, false), D(false, true, false, false, true, false)},
        {"Pick an Example again opens it again", 11, 1, Ctx(1, 0, 0, 0, false), D(false, false, false, false, true, false)},
        {"after Up or Down a mouse pick only records", 11, 1, Ctx(0, 0, 0, 1, false),
         D(false, true, false, false, false, true)},
        {"Use Specs gives the example up", 11, 0, Ctx(2, 0, 0, 0, true), D(false, true, false, true, false, true)},
    };
    // The six flags are compared one by one, so a failure names the wrong step as well as the row.
    // EXPECT keeps the loop going, and one run shows all the rows that broke.
    for (const ListCase& c : cases) {
        const EngineListDecision d = DecideEngineListChoice(c.spec, c.position, c.context);
        EXPECT_EQ(c.expected.restore, d.restore) << c.what;
        EXPECT_EQ(c.expected.mark_changed, d.mark_changed) << c.what;
        EXPECT_EQ(c.expected.ask_example, d.ask_example) << c.what;
        EXPECT_EQ(c.expected.clear_example, d.clear_example) << c.what;
        EXPECT_EQ(c.expected.pick_example, d.pick_example) << c.what;
        EXPECT_EQ(c.expected.recalculate, d.recalculate) << c.what;
    }
}

// The arguments are the spec, the old text, the new text, the example mark and the warning latch.
// The two texts are compared as numbers: "106" against "106.0" is no change, while "106" against
// "108" is. An empty mark or a latch of -1 silences the question even for a real change.
TEST(EngineExampleQuestion, OnlyCamSpecsThatChangedWhileAnExampleIsLoaded) {
    EXPECT_TRUE(TypedChangeAsksExample(0, "106", "108", "1", 0));
    EXPECT_FALSE(TypedChangeAsksExample(0, "106", "106.0", "1", 0));  // same value
    EXPECT_FALSE(TypedChangeAsksExample(0, "106", "108", "", 0));     // no example
    EXPECT_FALSE(TypedChangeAsksExample(0, "106", "108", "1", -1));   // just warned
    // Specs 17 to 21 do not come from an example, so going from "4" to "4.1" asks nothing there.
    // Spec 22 on the next line asks again, which pins both ends of the range just above the cam
    // specs and just below the second group.
    for (int spec = 17; spec <= 21; ++spec) EXPECT_FALSE(TypedChangeAsksExample(spec, "4", "4.1", "1", 0)) << spec;
    EXPECT_TRUE(TypedChangeAsksExample(22, "110", "112", "1", 0));

    ScriptedPrompt prompt;
    prompt.ExpectMessage(CR("Changing this value means these specs no longer match:\n\n    Ex: SB Hyd 214/224\n\n"
                            "Change this spec anyway?"),
                         "Change these Example Specs?", Buttons::YesNo, Answer::No);
    // Answer No has to come back as false, which tells the caller to keep the old value. The
    // example's name is set into the question indented by four blanks.
    EXPECT_FALSE(AskChangeExampleSpecs(prompt, "Ex: SB Hyd 214/224"));
}

// The second argument of AskNewEngine is the changed flag. With 0 a Yes to the erase question is
// enough; with 1 the save question follows it, because blanking would lose values that are in no
// file yet.
TEST(EngineNew, AsksOnceForUnchangedSpecsAndTwiceForChanged) {
    {
        ScriptedPrompt prompt;
        prompt.ExpectMessage("Do you want to erase all these Engine specs?", "Erase All Specs", Buttons::YesNoCancel,
                             Answer::Yes);
        EXPECT_EQ(NewEngineChoice::Blank, AskNewEngine(prompt, 0));
    }
    const std::string save_q =
        "Save these specs to a file before blanking out these inputs?  (If you say No, you must re-enter these specs "
        "by hand to recreate them.)";
    // The answers to the second question. No still blanks the specs, as it only declines the
    // saving, while Cancel stops the whole action.
    const std::pair<Answer, NewEngineChoice> second[] = {{Answer::Yes, NewEngineChoice::SaveThenBlank},
                                                         {Answer::No, NewEngineChoice::Blank},
                                                         {Answer::Cancel, NewEngineChoice::Cancel}};
    // A new prompt is scripted for each answer, so both questions are queued afresh and in the
    // order in which they must appear.
    for (const auto& [answer, choice] : second) {
        ScriptedPrompt prompt;
        prompt.ExpectMessage("Do you want to erase all these Engine specs?", "Erase All Specs", Buttons::YesNoCancel,
                             Answer::Yes);
        prompt.ExpectMessage(save_q, "Save Inputs", Buttons::YesNoCancel, answer);
        EXPECT_EQ(choice, AskNewEngine(prompt, 1));
    }
}

// The counter shown belongs to the caller and is passed on from call to call. It is what limits
// the warning to one per run, so the three calls below depend on their order.
TEST(EngineExamplePick, WarnsOncePerRunWhileTheSpecsChanged) {
    ScriptedPrompt prompt;
    int shown = 0;
    EXPECT_TRUE(AskStopPickingExample(prompt, shown, 0));  // unchanged specs: no warning
    EXPECT_EQ(0, shown);
    prompt.ExpectMessage(
        CR("If you choose an Example from a Standard Motorvane, nearly all the current Cam specs will be overwritten or "
           "changed by this new Example's specs.  Do you want to save these current Cam specs before you pick an "
           "Example?\n\n(This message is shown only once for each program session.)"),
        "Stop from Picking an Example ?", Buttons::YesNoCancel, Answer::Cancel);
    // The specs are changed and the counter is still 0, so the box appears. Cancel returns false,
    // which stops the pick, and the counter goes to 1 even though no example was picked.
    EXPECT_FALSE(AskStopPickingExample(prompt, shown, 1));
    EXPECT_EQ(1, shown);
    // No second message is queued here. The specs are still changed, but the counter is 1, so the
    // pick goes on without a question.
    EXPECT_TRUE(AskStopPickingExample(prompt, shown, 1));  // the second pick of the run goes on
    EXPECT_TRUE(prompt.AllShown());
}

// The third argument chooses the source: 0 takes the mvexmp folder of the installation, 1 takes
// the folder typed in the preferences. The result is empty when the typed folder holds no library,
// and the user is told so.
TEST(EngineExamplePick, LibraryFoldersOfTheInstallationOrTheEngineProgram) {
    TempFolder install, engine_program;
    fs::create_directories(install.path() / "mvexmp" / "combo");
    fs::create_directories(install.path() / "mvexmp" / "text");
    ScriptedPrompt prompt;
    // With source 0 the typed folder is not needed, so an empty text is fine. No message is
    // queued, since both library folders exist.
    const auto own = ChooseExampleFolders(prompt, install.path(), 0, "");
    ASSERT_TRUE(own);
    EXPECT_EQ(install.path() / "mvexmp", own->folder);
    EXPECT_EQ(install.path() / "mvexmp" / "combo", own->combo);
    EXPECT_EQ(install.path() / "mvexmp" / "text", own->text);

    // The engine program's library is recognised by its combo\cmb1-5.s.
    const std::string path = engine_program.path().string() + "/";
    prompt.ExpectMessage(CR("Your Motorvane Examples were not found at this folder (directory) that you specified:\n\n"
                            "    " + engine_program.path().string() +
                            "\n\nReturn to the Main Screen and click on Preferences at the top.  Then either type a "
                            "different Directory or select to use the Motorvane Example Library which is supplied with "
                            "version of Motorvane Pro."),
                         "", Buttons::OK, Answer::OK);
    // The folder exists but has no list file yet, so it is refused. The typed text has blanks
    // around it and a slash at its end; the message must show the plain folder without either.
    EXPECT_FALSE(ChooseExampleFolders(prompt, install.path(), 1, "  " + path + " "));
    // Folder and file are written in capitals to show that the search ignores case. The returned
    // path keeps the spelling found on disk, COMBO, which matters on file systems that tell the
    // two apart.
    fs::create_directories(engine_program.path() / "COMBO");
    WriteBytes(engine_program.path() / "COMBO" / "CMB1-5.S", "x\r\n");
    const auto theirs = ChooseExampleFolders(prompt, install.path(), 1, path);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(engine_program.path() / "COMBO", theirs->combo);
    EXPECT_TRUE(prompt.AllShown());
}

// An empty result from CamPickRefusal means that the file is accepted; otherwise it holds the text
// to show. The first argument is the file's kind as found beforehand, and with "A" an .opn file
// passes, while "-A" and "+A" each refuse it with a reason of their own.
TEST(EngineCamPick, RefusedKindsAndWhatTheFieldStores) {
    EXPECT_FALSE(CamPickRefusal("D", "/x/a.cam"));
    EXPECT_FALSE(CamPickRefusal("A", "/x/a.opn"));
    EXPECT_EQ(CR("The file you chose:\n\n/x/a.txt\n\nIs not a recognized cam file type and can not be used."),
              *CamPickRefusal("", "/x/a.txt"));
    EXPECT_NE(std::string::npos, CamPickRefusal("-A", "/x/a.opn")->find("This file either:\r  -  Does not have"));
    EXPECT_NE(std::string::npos, CamPickRefusal("+A", "/x/a.opn")->find("not within .001'' of the Max tappet lift"));

    TempFolder home;
    // The second folder's name contains CAMFILES as well, so a plain text search for the folder
    // name would wrongly shorten its files to a bare name.
    const fs::path cams = home.path() / "CAMFILES";
    fs::create_directories(cams / "sub");
    fs::create_directories(home.path() / "OLD-CAMFILES-COPY");
    // In the cam folder itself: the bare name in lower case, which the estimate finds there.
    EXPECT_EQ("sbc350-c.cam", CamPickFieldText(cams / "SBC350-C.CAM", cams));
    // A folder whose path merely contains the cam folder's is not the cam folder.
    EXPECT_EQ((cams / "sub" / "Lobe.CAM").string(), CamPickFieldText(cams / "sub" / "Lobe.CAM", cams));
    EXPECT_EQ((home.path() / "OLD-CAMFILES-COPY" / "A.cam").string(),
              CamPickFieldText(home.path() / "OLD-CAMFILES-COPY" / "A.cam", cams));

    // The dialog starts where the current file is, else in the cam folder (made when missing).
    fs::remove_all(cams);
    // The field holds a bare name, which gives no folder, so the cam folder is the start. It was
    // removed just above, and the call has to create it again.
    EXPECT_EQ(cams, CamPickStartFolder("lobe.cam", cams));
    EXPECT_TRUE(fs::is_directory(cams));
    // A full path wins over the cam folder: its folder part is returned and the file name is
    // dropped.
    EXPECT_EQ(fs::path("/data/cams"), CamPickStartFolder("/data/cams/lobe.cam", cams));
}

// PrepareEngineTitle also writes to the files it is given. With no engine file yet it sets
// EnginePath to the Untitled file below ENGINE, so the order of the checks matters here.
TEST(EngineScreenTexts, TitleAndPrintStrip) {
    CurrentFiles files;
    EXPECT_EQ("Engine Specs   [ Untitled ]", PrepareEngineTitle(files, "/home/u/data"));
    EXPECT_EQ("/home/u/data/ENGINE/Untitled", files.EnginePath);
    // The title takes the part after the last separator, and that has to work for backslashes too,
    // whatever the platform the test runs on.
    files.EnginePath = "C:\\FLOW\\ENGINE\\SBC-350";
    EXPECT_EQ("Engine Specs   [ SBC-350 ]", PrepareEngineTitle(files, "/home/u/data"));
    // A blank comment still prints its label, and the blank itself is kept, hence two blanks
    // before the line end. Four blanks part the two texts of the second line.
    EXPECT_EQ("Comment:  \r\nShop    Line two", EnginePrintStrip(" ", "Shop", "Line two"));
}

// Spec 32 holds the example's name and spec 33 its mark. Both become empty, since an empty mark is
// what stops the example question, and list spec 11 returns to position 0.
TEST(EngineExampleMark, ClearingGivesTheTypeListBackToTheSpecs) {
    TestTables t;
    InitSpecMenuTables(t);
    t.Spec(kSecEngine, 11) = "2";
    t.Spec(kSecEngine, 32) = "Ex: SB Hyd 214/224";
    t.Spec(kSecEngine, 33) = "1";
    ClearLoadedExample(t);
    EXPECT_EQ("0", t.Spec(kSecEngine, 11));
    EXPECT_EQ("", t.Spec(kSecEngine, 32));
    EXPECT_EQ("", t.Spec(kSecEngine, 33));
}

}  // namespace
}  // namespace corvanta
