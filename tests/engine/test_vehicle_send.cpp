// The engine curve hand-off: the send window's options and custom fields, the search, the
// "Program Not Found" question, the found program asked before it is used, the curve file's lines
// and a curve file that cannot be written.
#include <gtest/gtest.h>

#include <set>

#include "engine/vehicle_send.h"
#include "mainwin/mainwin_fixture.h"
#include "model/file_util.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;

// Plays the vehicle program without starting a process. Titles and paths are matched exactly, so a
// test decides beforehand which program is running and which one can start, and reads back what
// was launched.
struct FakeProgram : VehicleProgram {
    std::set<std::string> running;     // window titles
    std::set<std::string> startable;   // program paths
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    int fronts = 0;
    bool BringToFront(const std::string& title) override {
        if (running.count(title) == 0) return false;
        // Counts successful calls only; asking for a window that isn't there leaves the count
        // alone.
        ++fronts;
        return true;
    }
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        // The set starts out empty, so a test that adds no path gets a failed start and the
        // "Program Not Found" question.
        if (startable.count(program) == 0) return false;
        started.emplace_back(program, arguments);
        // The path goes in here, not a window title, so a later search by title still misses and a
        // second hand-off starts the program again.
        running.insert(program);
        return true;
    }
};

// Gives the same answer for whatever name is asked; an empty answer means nothing was found. The
// list of names shows whether a search took place at all.
struct FakeSeek : FileSeek {
    std::string found;
    std::vector<std::string> asked;
    std::string SeekFile(const std::string& name) override {
        asked.push_back(name);
        return found;
    }
};

struct Send {
    ScratchHome home;
    TestTables test;
    VehicleConfig config;
    FakeProgram program;
    FakeSeek seek;
    ScriptedPrompt prompt;
    int ChildFormUp = 0;
    // Members are built in the order they're declared, so the window must come after everything it
    // is given.
    SendWindow window{config, test, program, seek, prompt, ChildFormUp};

    // Specs 1 to 3 are the bench figures behind the 32.8 in the curve file. Loading and activating
    // leaves the window open with the first option chosen.
    Send() {
        InitSpecMenuTables(test);
        test.SpecValue[1] = "2";
        test.SpecValue[2] = "3";
        test.SpecValue[3] = "1.5";
        window.Load();
        window.Activate();
    }
    // Ends in a slash, the form in which the found folder is stored.
    std::string Folder() const { return home.Path().string() + "/"; }
    std::string CurveFile() const { return home.Read(kEngCurveFileName); }
};

TEST(VehicleSend, OptionsEnableOnlyTheirOwnControls) {
    Send s;
    EXPECT_FALSE(s.window.Form().custom_enabled);
    // Only the "look for it" control of the chosen option is enabled, at first that of option 0.
    EXPECT_EQ(s.window.Form().look_enabled, (std::array<bool, 4>{true, false, false, false}));
    s.window.OptionClick(3);
    EXPECT_TRUE(s.window.Form().custom_enabled);
    EXPECT_EQ(s.window.Form().look_enabled, (std::array<bool, 4>{false, false, false, true}));
    // The choice reaches the configuration on the click, before the window is closed.
    EXPECT_EQ(s.config.VehChoice, 3);
    // The custom texts survive closing and reopening the window.
    s.window.Form().SpecData = {"sim.exe", "/opt/sim", "Sim"};
    s.window.Deactivate();
    EXPECT_FALSE(s.window.Form().open);
    s.window.Load();
    EXPECT_EQ(s.window.Form().SpecData[1], "/opt/sim");
    EXPECT_EQ(s.window.Form().selected, 3);
    // With the help on top the window stays and only stores.
    EXPECT_EQ(s.window.Help(), kSendHelpTopic);
    s.window.Deactivate();
    EXPECT_TRUE(s.window.Form().open);
}

TEST(VehicleSend, CustomNeedsExeAndIconName) {
    // Each case leaves out one required field, first the EXE name and then the icon name. The
    // folder is filled in both times, so it can't be the cause.
    for (const auto& fields : {std::array<std::string, 3>{"", "/x", "Sim"}, std::array<std::string, 3>{"SIM.EXE", "/x", ""}}) {
        Send s;
        s.window.OptionClick(3);
        s.window.Form().SpecData = fields;
        s.prompt.ExpectMessage(kCustomIncompleteText, "", Buttons::OK, Answer::OK);
        EXPECT_EQ(s.window.OkSend(), SendOutcome::Refused);
        EXPECT_TRUE(s.window.Form().open);
        EXPECT_TRUE(s.program.started.empty());
    }
}

TEST(VehicleSend, LookForItNeedsTheExeExtension) {
    Send s;
    s.window.OptionClick(3);
    s.window.Form().SpecData = {"simulator", "", "Sim"};
    s.prompt.ExpectMessage(CR("Program EXE Name must include the .EXE extension.\n\nEnter a valid Program EXE Name and try again."),
                           "", Buttons::OK, Answer::OK);
    s.window.LookForIt(3);
    // The name is turned down before the search begins, so nothing was asked for.
    EXPECT_TRUE(s.seek.asked.empty());
    EXPECT_TRUE(s.window.Form().open);
}

TEST(VehicleSend, LookForItStoresTheFolderOnlyWhenAccepted) {
    // Both answers run through the same steps and differ only in whether the folder is kept.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        Send s;
        s.window.OptionClick(1);
        s.seek.found = "/mnt/c/VEH/WYC.EXE";
        s.prompt.ExpectMessage(UseFoundProgramText("/mnt/c/VEH/WYC.EXE"), kUseFoundProgramTitle, Buttons::YesNo, answer);
        s.window.LookForIt(1);
        EXPECT_EQ(s.seek.asked, std::vector<std::string>{"WYC.EXE"});
        // Only the folder is stored, with its closing slash and without the file name; after No
        // the entry stays empty.
        EXPECT_EQ(s.config.VehPath[1], answer == Answer::Yes ? "/mnt/c/VEH/" : "");
        EXPECT_TRUE(s.window.Form().open);
        EXPECT_TRUE(s.program.started.empty());  // looking never starts anything
    }
    Send s;
    s.window.OptionClick(3);
    s.window.Form().SpecData = {"sim.exe", "", "Sim"};
    s.seek.found = "/opt/x/sim.exe";
    s.prompt.ExpectMessage(UseFoundProgramText("/opt/x/sim.exe"), kUseFoundProgramTitle, Buttons::YesNo, Answer::Yes);
    s.window.LookForIt(3);
    // For the custom option the folder goes into the form's own field, and the typed EXE name
    // stays as it was.
    EXPECT_EQ(s.window.Form().SpecData[1], "/opt/x/");
    EXPECT_EQ(s.window.Form().SpecData[0], "sim.exe");

    Send none;
    none.prompt.ExpectMessage(kUnableToLocateText, "", Buttons::OK, Answer::OK);
    none.window.LookForIt(0);
    // A search without a result closes the window, whereas a found program leaves it open after
    // either answer.
    EXPECT_FALSE(none.window.Form().open);
}

TEST(VehicleSend, RunningProgramIsBroughtToTheFrontAndNothingStarted) {
    Send s;
    s.window.OptionClick(3);
    // The blanks around the EXE name and the lower case of the last field are deliberate: the
    // hand-off has to work with both.
    s.window.Form().SpecData = {" sim.exe ", s.home.Path().string(), "sim"};
    // The fake compares exactly, so a match shows that the name typed as "sim" is looked up in
    // capitals.
    s.program.running.insert("SIM");
    EXPECT_EQ(s.window.OkSend(), SendOutcome::Written);
    EXPECT_TRUE(s.program.started.empty());
    // One hand-off brings the running program to the front twice.
    EXPECT_EQ(s.program.fronts, 2);
    // 1.82135 x 2^2 x 3 x 1.5 = 32.8; weather choice 0.
    EXPECT_EQ(s.CurveFile(), "MV\r\n32.8\r\n29.92\r\n60\r\n0\r\n0\r\n");
    EXPECT_FALSE(s.window.Form().open);
    // No closing slash is added to the field, unlike a folder taken over from a search.
    EXPECT_EQ(s.window.Form().SpecData[1], s.home.Path().string());  // as typed
}

TEST(VehicleSend, ProgramNotFound) {
    // No: no search and no file.
    {
        Send s;
        s.prompt.ExpectMessage(ProgramNotFoundText("WYB.EXE"), kProgramNotFoundTitle, Buttons::YesNo, Answer::No);
        EXPECT_EQ(s.window.OkSend(), SendOutcome::NotFound);
        EXPECT_TRUE(s.seek.asked.empty());
        EXPECT_TRUE(s.window.Form().open);
    }
    // Yes: found, asked, then started with its switch as an argument (no shell) and kept.
    {
        Send s;
        // The program is "found" in the scratch folder so that the curve file is written where the
        // test can read it.
        s.seek.found = s.Folder() + "WYB.EXE";
        s.program.startable.insert(s.Folder() + "WYB.EXE");
        // Spelled out in full here to pin the wording; the other cases build the same text with
        // ProgramNotFoundText.
        s.prompt.ExpectMessage(CR("The Program EXE File of   WYB.EXE   was not found where it was expected.\n\n"
                                  "Do you want the program to look for it?"),
                               kProgramNotFoundTitle, Buttons::YesNo, Answer::Yes);
        s.prompt.ExpectMessage(UseFoundProgramText(s.Folder() + "WYB.EXE"), kUseFoundProgramTitle, Buttons::YesNo,
                               Answer::Yes);
        EXPECT_EQ(s.window.OkSend(), SendOutcome::Written);
        ASSERT_EQ(s.program.started.size(), 1u);
        EXPECT_EQ(s.program.started[0].first, s.Folder() + "WYB.EXE");
        // The switch must arrive as an argument of its own, not joined to the program path.
        EXPECT_EQ(s.program.started[0].second, std::vector<std::string>{"/E"});
        EXPECT_EQ(s.config.VehPath[0], s.Folder());
        EXPECT_TRUE(s.home.Has(kEngCurveFileName));
        // The found folder stays in use: the next hand-off starts it without asking.
        s.program.started.clear();
        // The first hand-off closed the window, so it's loaded again. No further message is
        // scripted, because this round should ask nothing.
        s.window.Load();
        EXPECT_EQ(s.window.OkSend(), SendOutcome::Written);
        EXPECT_EQ(s.program.started.size(), 1u);
    }
    // Yes, found, but not accepted: nothing started, no file.
    {
        Send s;
        s.seek.found = s.Folder() + "WYB.EXE";
        s.program.startable.insert(s.Folder() + "WYB.EXE");
        s.prompt.ExpectMessage(ProgramNotFoundText("WYB.EXE"), kProgramNotFoundTitle, Buttons::YesNo, Answer::Yes);
        s.prompt.ExpectMessage(UseFoundProgramText(s.Folder() + "WYB.EXE"), kUseFoundProgramTitle, Buttons::YesNo,
                               Answer::No);
        // Turning down a found program has its own outcome, apart from NotFound.
        EXPECT_EQ(s.window.OkSend(), SendOutcome::Declined);
        EXPECT_TRUE(s.program.started.empty());
        EXPECT_FALSE(s.home.Has(kEngCurveFileName));
    }
    // Yes, nothing found.
    {
        Send s;
        s.prompt.ExpectMessage(ProgramNotFoundText("WYB.EXE"), kProgramNotFoundTitle, Buttons::YesNo, Answer::Yes);
        s.prompt.ExpectMessage(kUnableToLocateText, "", Buttons::OK, Answer::OK);
        // Searching without success ends in the same outcome as refusing to search.
        EXPECT_EQ(s.window.OkSend(), SendOutcome::NotFound);
    }
}

TEST(VehicleSend, WeatherLines) {
    struct Case {
        const char* choice;
        const char* lines;
    };
    // Choices 0 and 1 give fixed figures, while choice 2 passes on the four typed values. Those
    // values are filled in for each case, which shows that the first two choices ignore them.
    for (const Case& c : {Case{"0", "29.92\r\n60\r\n0\r\n0\r\n"}, Case{"1", "29.6\r\n77\r\n49\r\n0\r\n"},
                          Case{"2", "760.5\r\n21\r\n40\r\n120\r\n"}}) {
        TestTables test;
        InitSpecMenuTables(test);
        test.Spec(kSecWeather, 0) = c.choice;
        test.Spec(kSecWeather, 1) = "760.5";
        test.Spec(kSecWeather, 2) = "21";
        test.Spec(kSecWeather, 3) = "40";
        test.Spec(kSecWeather, 4) = "120";
        const std::string text = EngCurveFileText(test);
        // Compares only the end of the text, where the weather lines stand.
        EXPECT_EQ(text.substr(text.size() - std::string(c.lines).size()), c.lines) << c.choice;
        // Finding the text at position 0 means the file starts with it. Blank bench specs count as
        // zero and print as ".0".
        EXPECT_EQ(text.rfind("MV\r\n.0\r\n", 0), 0u);  // blank bench specs
    }
}

// Records every box and answers OK.
struct RecordingPrompt : Prompt {
    // Kept for checking afterwards, so a test can look for part of a message instead of giving its
    // full wording in advance.
    std::vector<std::string> texts;
    Answer Message(const std::string& text, const std::string&, Buttons, Icon, int) override {
        texts.push_back(text);
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

TEST(VehicleSend, CurveFileThatCannotBeWrittenIsReported) {
    for (bool missing_folder : {true, false}) {
        Send s;
        RecordingPrompt prompt;
        // A second window over the same configuration and fakes, differing only in its prompt.
        SendWindow window(s.config, s.test, s.program, s.seek, prompt, s.ChildFormUp);
        window.Load();
        window.OptionClick(3);
        // The first case fails because the folder doesn't exist; in the second the folder is there
        // and the rename is made to fail.
        const std::string folder = missing_folder ? s.home.Path().string() + "/no/such" : s.home.Path().string();
        window.Form().SpecData = {"sim.exe", folder, "Sim"};
        // The program counts as running, so the hand-off gets past the search and reaches the
        // writing of the file.
        s.program.running.insert("SIM");
        // Held outside the if so that the fault lasts until the end of this round and is gone
        // before the next.
        std::optional<ScopedWriteFault> fault;
        if (!missing_folder) fault.emplace(WriteFault::Rename);
        EXPECT_EQ(window.OkSend(), SendOutcome::WriteFailed);
        ASSERT_EQ(prompt.texts.size(), 1u);
        // The message must name the full path of the file that couldn't be written.
        EXPECT_NE(prompt.texts[0].find(folder + "/engcurve.vxq"), std::string::npos) << prompt.texts[0];
        EXPECT_FALSE(s.home.Has(kEngCurveFileName));
    }
}

}  // namespace
}  // namespace corvanta
