/*
 * Exercises the program from launch to a usable main window: deriving preferences, timing the
 * machine, and the start-up block that reads settings, offers earlier work back and shows tips. A
 * run is set up by building a Startup, putting chosen files in its scratch home, scripting the
 * boxes and calling Run; the results are the state and the files left behind. Those files decide
 * the path: no configuration means a first start, no shutdown marker means a crash. A later start
 * is played by a second Startup given the first one's files. Markers, the beginner message and the
 * electronics menu have tests of their own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/graph_colors.h"
#include "mainwin/first_start.h"
#include "mainwin/main_commands.h"
#include "mainwin/startup.h"
#include "prefs/tips.h"
#include "mainwin_fixture.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/file_test_support.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;

using testing::TickingClock;

// Expected both when a first start finds no delivered settings and when the preferences file alone
// is missing.
const std::string kConfigError53 = "Possible Error reading Configuration File. 53";

TEST(FloppyDriveFor, OnlyTheTwentySixDriveLettersAreAccepted) {
    struct Case {
        int pref;
        int kept;
        const char* drive;
    };
    // The preference counts letters from A, so 25 gives Z. From 26 on, or below 0, the drive falls
    // back to A and the caller's preference is set to 0.
    const Case cases[] = {{0, 0, "A:\\"}, {1, 1, "B:\\"}, {2, 2, "C:\\"}, {25, 25, "Z:\\"},
                          {26, 0, "A:\\"}, {27, 0, "A:\\"}, {-1, 0, "A:\\"}};
    for (const Case& c : cases) {
        // A copy, because FloppyDriveFor corrects its argument in place.
        int pref = c.pref;
        EXPECT_EQ(c.drive, FloppyDriveFor(pref)) << c.pref;
        EXPECT_EQ(c.kept, pref) << c.pref;
    }
}

TEST(HistCorrPresFor, CorrectionPressureOfTheHistory) {
    // The pressures do not rise steadily with the number: 19 gives 150, then 20 drops to 42.
    // Numbers outside the list, here 28 and -1, give 28, which is also the regular value of number
    // 4.
    const std::pair<int, int> cases[] = {{0, 10}, {3, 25}, {4, 28}, {5, 30},  {9, 50},
                                         {10, 60}, {19, 150}, {20, 42}, {23, 60}, {24, 68}, {27, 92}, {28, 28}, {-1, 28}};
    for (auto [p, want] : cases) EXPECT_EQ(want, HistCorrPresFor(p)) << p;
}

TEST(DerivePreferences, DefaultsForUnusableValuesAndTheDataFolder) {
    Preferences p;
    p.StpBaro = "";
    // A temperature of 9.5 counts as unusable, just like the missing pressure and the blank
    // category word, and is replaced by 60.
    p.StpTemp = "9.5";
    p.CategoryWord = "   ";
    p.AltDataPath = "/srv/flow";
    // Preferences 2 and 3 choose the history size and its correction pressure: 3 gives 100, and 20
    // gives 42 as in HistCorrPresFor.
    p.PrefValues[2] = 3;
    p.PrefValues[3] = 20;
    DerivePreferences(p, "/home/bench");
    EXPECT_EQ("29.92", p.StpBaro);
    EXPECT_EQ("60", p.StpTemp);
    EXPECT_EQ("Customer", p.CategoryWord);
    EXPECT_EQ("/home/bench", p.DataPath) << "the alternate folder only with preference 14";
    EXPECT_EQ(100, p.HistSize);
    EXPECT_EQ(42, p.HistCorrPres);

    // The same object is derived again with usable texts, which must now be kept; the category
    // word loses only its outer spaces.
    p.StpBaro = "30.10";
    p.StpTemp = "68";
    p.CategoryWord = "  Racer  ";
    // With preference 14 on, the alternate folder wins over the one passed in.
    p.PrefValues[14] = 1;
    p.PrefValues[2] = 9;
    DerivePreferences(p, "/home/bench");
    EXPECT_EQ("30.10", p.StpBaro);
    EXPECT_EQ("68", p.StpTemp);
    EXPECT_EQ("Racer", p.CategoryWord);
    EXPECT_EQ("/srv/flow", p.DataPath);
    EXPECT_EQ(100, p.HistSize) << "kept within the sizes the history offers";
}

TEST(MeasureCompSpeed, PassesPerPointSixSeconds) {
    TickingClock clock;
    // The result is the number of passes that fit in 0.6 seconds of clock time: with a step of
    // 0.0001 that is 0.6 / 0.0001 = 6000, and the default clock gives a tenth of it. Both checks
    // allow 5 percent either way.
    EXPECT_NEAR(600, MeasureCompSpeed(clock), 30);
    TickingClock fine(36000.0, 0.0001);
    EXPECT_NEAR(6000, MeasureCompSpeed(fine), 300);
}

TEST(MeasureCompSpeed, EndsAtMidnightAndWithAStoppedClock) {
    // Starts half a step before 86400, where the seconds of the day begin again at zero. A loop
    // waiting for start plus 0.6 would run on for nearly a day, so the count has to end early, far
    // below the usual 600.
    TickingClock midnight(86399.9995, 0.001);
    EXPECT_LT(MeasureCompSpeed(midnight), 100);
    // On this clock no time passes, so only a limit on the number of passes can end the loop.
    testing::FixedClock stopped;
    EXPECT_GT(MeasureCompSpeed(stopped), 0) << "gives up instead of waiting for ever";
}

// The start-up block with its surroundings.
struct Startup {
    ScratchHome home;
    AppState app;
    MainWinState mw;
    ScriptedPrompt prompt;
    TickingClock clock;
    StartupHooks hooks;
    std::vector<int> tips;

    Startup() {
        testing::PrepareState(app, home);
        // Cleared after PrepareState, so that a folder found here after Run was put there by the
        // block.
        app.prefs.DataPath.clear();
        // The lambda holds a pointer to this object, so a Startup must not be copied or moved: the
        // copy's tips would go to the original's list.
        hooks.ShowTip = [this](int tip) { tips.push_back(tip); };
    }
    void Run() { RunStartupBlock(app, mw, prompt, clock, hooks); }
    // The configuration comes from the current app, the preferences from an untouched AppState.
    // Whatever the file should remember, such as TestLoaded or TipShown, must therefore be set
    // before the call. No shutdown marker is written, so a run after this alone takes the crash
    // path; tests of a normal start add the marker themselves.
    void WriteSettings() {
        AppState defaults;
        home.Write(kConfigFileName, BuildConfigFile(app));
        home.Write(kPrefFileName, BuildPrefsFile(defaults.prefs, ""));
    }
};

TEST(RunStartupBlock, FirstStartInAnEmptyHomeIsQuiet) {
    Startup s;
    s.Run();  // no box at all: the delivered settings are copied in first
    EXPECT_TRUE(s.home.Has(kConfigFileName));
    EXPECT_TRUE(s.home.Has(kPrefFileName));
    EXPECT_EQ(0, s.app.TestLoaded);
    EXPECT_EQ(0, s.app.config.BeginnerLevel);
    EXPECT_EQ("29.92", s.app.prefs.StpBaro);
    EXPECT_EQ(s.home.Path().string(), s.app.prefs.DataPath);
    EXPECT_EQ(1, s.mw.StartupDone);
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName)) << "the marker is deleted for this run as always";
    // The graph line colours are the default cycles of each back colour (scheme 1 black, 2 white,
    // 3 light grey), as the colours dialog then shows them.
    const auto& colours = s.app.prefs.GraphColor;
    for (int scheme = 1; scheme <= 3; ++scheme) EXPECT_EQ(9, colours[scheme][1]) << scheme;
    EXPECT_EQ(1, colours[1][8]);
    EXPECT_EQ(2, colours[2][8]);
    EXPECT_EQ(2, colours[3][8]);
    EXPECT_EQ(6, colours[1][13]);
    EXPECT_EQ(8, colours[3][13]);
    EXPECT_EQ(9, colours[1][15]);
    EXPECT_EQ(9, colours[2][14]);

    // The next start after a crash of that first run asks the crash question as usual.
    Startup next;
    // A new Startup has fresh state, like a new process. Only the two settings files are carried
    // over; the marker is absent because the first run deleted it.
    next.home.Write(kConfigFileName, s.home.Read(kConfigFileName));
    next.home.Write(kPrefFileName, s.home.Read(kPrefFileName));
    next.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::No);
    next.Run();
}

// A tip closed with OK alone comes back at the next run; one switched off never does.
TEST(RunStartupBlock, OnlyATipSwitchedOffStaysAwayNextRun) {
    Startup first;
    first.WriteSettings();
    first.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    // Replaces the recording hook, so it has to note the tip itself. The last argument of
    // TipAnswer is true for tip 6 alone, which switches that tip off, while tip 2 is merely
    // closed.
    first.hooks.ShowTip = [&first](int tip) {
        first.tips.push_back(tip);
        first.app.TipNumber = tip;
        TipAnswer(first.app.config.TipShown, first.app.TipNumber, false, tip == 6);
    };
    first.Run();
    EXPECT_EQ((std::vector<int>{2, 6}), first.tips);

    Startup next;
    // Built from the first run's state, because the answers to the tips were given after the block
    // had read its configuration.
    next.home.Write(kConfigFileName, BuildConfigFile(first.app));
    next.home.Write(kPrefFileName, first.home.Read(kPrefFileName));
    next.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    next.Run();
    EXPECT_EQ((std::vector<int>{2}), next.tips);
}

TEST(RunStartupBlock, DeliveredFirstStartSettingsAreTheProgramsDefaults) {
    // What a first start copies is what the program itself writes for untouched settings.
    AppState defaults;
    Preferences prefs;
    DefaultGraphColors(prefs);
    DerivePreferences(prefs, "");
    const std::string folder = std::string(CORVANTA_DATA_DIR) + "/" + kFirstStartFolder + "/";
    // Bytes are compared, line ends included, so a changed default or a changed writer needs a
    // matching change in the delivered folder.
    EXPECT_EQ(BuildConfigFile(defaults), testing::ReadBytes(folder + kConfigFileName));
    EXPECT_EQ(BuildPrefsFile(prefs, ""), testing::ReadBytes(folder + kPrefFileName));
    // The marker is delivered as well; without it a first start would look like a crash and ask
    // about lost data.
    EXPECT_EQ("Shutdown OK\r\n", testing::ReadBytes(folder + kShutdownMarkerName));
}

TEST(RunStartupBlock, FirstStartWithoutTheDeliveredSettingsReportsThem) {
    Startup s;
    ScratchHome bare_install;
    // With nothing to copy, the run meets both gaps in turn: first the settings it cannot read,
    // then the missing marker, which it takes for a crash.
    s.app.paths.install = bare_install.Path();
    s.prompt.ExpectMessage(kConfigError53, "", Buttons::OK, Answer::OK);
    s.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::No);
    s.Run();
    // The wording is spelled out once here; the other tests rely on CrashQuestionText.
    EXPECT_EQ(CR("It appears that you did not Exit the Corvanta program normally, and you may not have had a chance to "
                 "save your test data.  Much of your data may have been saved by the program in a temporary file and "
                 "can be recovered.\n\nDo you want to load the available test data for the test you were running "
                 "when the program last shut down ?"),
              CrashQuestionText());
    EXPECT_EQ(0, s.app.TestLoaded);
    EXPECT_EQ("29.92", s.app.prefs.StpBaro);
    EXPECT_EQ("60", s.app.prefs.StpTemp);
    EXPECT_EQ("Customer", s.app.prefs.CategoryWord);
    EXPECT_EQ(25, s.app.prefs.HistSize);
    // The same pressure HistCorrPresFor gives for preference 0.
    EXPECT_EQ(10, s.app.prefs.HistCorrPres);
    EXPECT_EQ(s.home.Path().string(), s.app.prefs.DataPath);
    EXPECT_EQ(1, s.app.config.SeparateExhPres);
    EXPECT_EQ(1, s.mw.StartupDone);
    EXPECT_EQ(1, s.app.test.TestChanged);
    EXPECT_GT(s.app.CompSpeed, 0);
    EXPECT_EQ((std::vector<int>{2, 6}), s.tips);
    EXPECT_EQ(BeginnerMessageText(), s.mw.BeginnerHelpText);
    EXPECT_TRUE(s.home.Has(kPrefFileName)) << "the next start finds the default preferences";
}

TEST(RunStartupBlock, CrashReloadBringsBackTheCurrentWorkFile) {
    Startup s;
    // Settings without a marker are what a crash leaves behind, so the block reads them without
    // complaint and then offers the current work.
    s.WriteSettings();
    s.home.PutCurrentWork("mainwin_4cyl.vxq");
    s.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
    s.Run();
    EXPECT_EQ(1, s.app.TestLoaded);
    EXPECT_EQ(10, s.app.test.NumPoints);
    EXPECT_EQ(8, s.app.test.PortCnt);
    EXPECT_EQ("Inline 4 street", s.app.files.TestTitle);
    EXPECT_EQ(1, s.app.test.TestChanged) << "an exit offers to save the reloaded test";
    EXPECT_FALSE(s.home.Has(kShutdownMarkerName));
}

TEST(RunStartupBlock, FailedReloadStillRunsTheRestOfTheBlock) {
    Startup s;
    s.WriteSettings();
    // Shows that the block still reaches the customer marker after the failed reload: its 12.5
    // must arrive in LinearManometerFS.
    s.home.Write(kCustomerMarker, "12.5\r\n");
    const std::string path = JoinPath(s.home.Path().string(), kCurrentWorkFile);
    // The home holds no current work file, so the Yes leads to the box saying it cannot be opened.
    s.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
    s.prompt.ExpectMessage(CannotOpenFileText(path), "", Buttons::OK, Answer::OK);
    s.prompt.ExpectMessage(CustomerMarkerNotice(), "", Buttons::OK, Answer::OK);
    s.Run();
    EXPECT_EQ(0, s.app.TestLoaded) << "nothing reliable was read";
    EXPECT_GT(s.app.CompSpeed, 0);
    EXPECT_EQ(1, s.app.flow.LinearManometer);
    EXPECT_EQ("12.5", s.app.flow.LinearManometerFS);
    EXPECT_EQ((std::vector<int>{2, 6}), s.tips);
    EXPECT_EQ(1, s.mw.StartupDone);
}

TEST(RunStartupBlock, MarkerPresentAsksToReloadOnlyALoadedTest) {
    for (int loaded : {0, 1}) {
        Startup s;
        // The value has to travel through the file: it is set, written and put back to 0, so only
        // reading the configuration can bring it back and cause the question.
        s.app.TestLoaded = loaded;
        s.WriteSettings();
        s.app.TestLoaded = 0;
        s.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
        // A No must also undo the remembered 1, which is why TestLoaded is 0 in both rounds.
        if (loaded) s.prompt.ExpectMessage(kReloadQuestionText, kReloadQuestionTitle, Buttons::YesNo, Answer::No);
        s.Run();
        EXPECT_EQ(0, s.app.TestLoaded);
        EXPECT_FALSE(s.home.Has(kShutdownMarkerName)) << "deleted after the check";
        EXPECT_TRUE(s.prompt.AllShown());
    }
}

TEST(RunStartupBlock, OnlyTipsMarkedNeverToShowStaySuppressed) {
    Startup s;
    // A stored 1 goes back to 0 at the start and the tip may come again; a stored 2 stays and
    // keeps the tip away. So tip 2 is shown here and tip 6 is not.
    s.app.config.TipShown[2] = 1;
    s.app.config.TipShown[6] = 2;
    s.app.config.TipShown[23] = 1;
    // Stored as 0 but expected as 1 after the run: the block sets it whatever the file says.
    s.app.config.SeparateExhPres = 0;
    s.WriteSettings();
    // Emptied so that the values checked below can only have come from the file.
    s.app.config.TipShown = {};
    s.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    s.Run();
    EXPECT_EQ(0, s.app.config.TipShown[2]);
    EXPECT_EQ(2, s.app.config.TipShown[6]);
    EXPECT_EQ(0, s.app.config.TipShown[23]);
    EXPECT_EQ(1, s.app.config.SeparateExhPres);
    EXPECT_EQ((std::vector<int>{2}), s.tips);
}

TEST(RunStartupBlock, FlowComUsersAndTheBenchMakersEditionGetNoFlowComNote) {
    Startup flowcom;
    flowcom.WriteSettings();
    flowcom.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    // At 1 this bench spec drops tip 6 and leaves tip 2. ElectronicsMenuFor takes its caption from
    // the same spec.
    flowcom.app.test.Spec(kSecBench, 6) = "1";
    flowcom.Run();
    EXPECT_EQ((std::vector<int>{2}), flowcom.tips);

    Startup oem;
    oem.WriteSettings();
    oem.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    // With the edition flag set and the main page not visible, neither tip is due.
    oem.app.OemEdition = 1;
    oem.hooks.main_page_visible = false;
    oem.Run();
    EXPECT_TRUE(oem.tips.empty());
}

TEST(RunStartupBlock, MissingPreferencesAloneGiveTheOneBox) {
    Startup s;
    // A configuration is present, so this is no first start: the missing preferences are reported,
    // not quietly copied in, and a file is written for the next run.
    s.home.Write(kConfigFileName, BuildConfigFile(s.app));
    s.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    s.prompt.ExpectMessage(kConfigError53, "", Buttons::OK, Answer::OK);
    s.Run();
    EXPECT_TRUE(s.home.Has(kPrefFileName));

    Startup next;
    next.home.Write(kConfigFileName, s.home.Read(kConfigFileName));
    next.home.Write(kPrefFileName, s.home.Read(kPrefFileName));
    next.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
    next.Run();  // no box at all
}

// A home without a configuration is a first start, whatever else it holds: no configuration
// error, the delivered settings it lacks are put in. Work left there by an earlier run is offered
// back (the clean-shutdown marker is not put in then); with none there is nothing to ask.
TEST(RunStartupBlock, AMissingConfigurationIsAFirstStart) {
    struct Case {
        const char* name;
        bool current_work, prefs, marker;
    };
    for (const Case c : {Case{"only the current work", true, false, false},
                         Case{"current work and preferences", true, true, false},
                         Case{"preferences and marker", false, true, true},
                         Case{"only the marker", false, false, true}}) {
        SCOPED_TRACE(c.name);
        Startup s;
        AppState defaults;
        // Differs from the default Customer, so the check below can tell preferences that were
        // kept from preferences that were copied in.
        defaults.prefs.CategoryWord = "Shop";
        if (c.current_work) s.home.PutCurrentWork("mainwin_4cyl.vxq");
        if (c.prefs) s.home.Write(kPrefFileName, BuildPrefsFile(defaults.prefs, ""));
        if (c.marker) s.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
        // Both cases with current work lack the marker. Were the delivered one copied in, the
        // start would look clean and the work would not be offered with this question.
        if (c.current_work)
            s.prompt.ExpectMessage(CrashQuestionText(), kCrashQuestionTitle, Buttons::YesNo, Answer::Yes);
        s.Run();
        EXPECT_TRUE(s.prompt.AllShown());
        EXPECT_TRUE(s.home.Has(kConfigFileName));
        EXPECT_TRUE(s.home.Has(kPrefFileName));
        EXPECT_EQ(c.prefs ? "Shop" : "Customer", s.app.prefs.CategoryWord) << "the user's preferences are kept";
        EXPECT_EQ(c.current_work ? 1 : 0, s.app.TestLoaded);
        if (c.current_work) {
            EXPECT_EQ("Inline 4 street", s.app.files.TestTitle);
        }
        EXPECT_EQ(1, s.mw.StartupDone);
    }
}

// Makes a folder unwritable for this process while it lives: by its mode bits, or, for root (whom
// they do not stop), by the immutable attribute of the file system. ok is false when neither works.
class UnwritableFolder {
public:
    // Neither step is believed without a probe: for root the write still succeeds after the mode
    // change, and only then is the immutable flag tried. Read and execute stay on, so the folder
    // can be listed and its files opened.
    explicit UnwritableFolder(const std::filesystem::path& folder) : folder_(folder) {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
        if (!Writable()) {
            ok = true;
            return;
        }
        SetImmutable(true);
        ok = !Writable();
    }
    // The flag goes first, because Linux refuses to change the mode of an immutable folder. The
    // object must end before the scratch home is cleaned up, or the files in it could not be
    // deleted.
    ~UnwritableFolder() {
        SetImmutable(false);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    bool ok = false;

private:
    // Tries to create a file, since the mode bits alone say nothing about root. If the file was
    // made it is removed again, so the folder listing stays the same.
    bool Writable() const {
        const std::filesystem::path probe = folder_ / "probe";
        const bool made = static_cast<bool>(std::ofstream(probe));
        std::error_code ec;
        std::filesystem::remove(probe, ec);
        return made;
    }
    // Failures stay silent: a file system without such flags, or a process without the right to
    // set them, is found out by the Writable check in the constructor.
    void SetImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Just this one bit is changed in the flags read before, so the folder's other flags
            // survive.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::filesystem::path folder_;
};

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, and the listings are compared as vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// A program home that cannot be written: one message that names it and says nothing will be saved,
// then the program runs on the delivered settings (or the home's own), with its current work in a
// folder of its own; a test left there is still offered back, and Exit ends without a box.
TEST(RunStartupBlock, AReadOnlyHomeSaysSoOnceAndRuns) {
    for (const bool used_before : {false, true}) {
        SCOPED_TRACE(used_before ? "a home used before" : "an empty home");
        Startup s;
        if (used_before) {
            // Set only while the settings are written, so the file remembers a loaded test.
            // Together with the marker this leads to the ordinary reload question and not the
            // crash one.
            s.app.TestLoaded = 1;
            s.WriteSettings();
            s.app.TestLoaded = 0;
            s.home.Write(kShutdownMarkerName, "Shutdown OK\r\n");
            s.home.PutCurrentWork("mainwin_4cyl.vxq");
        }
        // Compared again after Exit. For a used home the list includes the shutdown marker, which
        // therefore has to outlast this run, unlike in a writable home.
        const std::vector<std::string> before = FolderEntries(s.home.Path());
        {
            // Has a block of its own, so the folder is writable again before the home is removed,
            // even when the skip below leaves the test early.
            UnwritableFolder read_only(s.home.Path());
            if (!read_only.ok) GTEST_SKIP() << "no way to make a folder read-only here";
            s.prompt.ExpectMessage(ReadOnlyHomeText(s.home.Path().string()), kReadOnlyHomeTitle, Buttons::OK,
                                   Answer::OK);
            if (used_before)
                s.prompt.ExpectMessage(kReloadQuestionText, kReloadQuestionTitle, Buttons::YesNo, Answer::Yes);
            s.Run();
            EXPECT_TRUE(s.prompt.AllShown());
            EXPECT_TRUE(s.app.paths.home_read_only);
            EXPECT_EQ("29.92", s.app.prefs.StpBaro);
            EXPECT_EQ("Customer", s.app.prefs.CategoryWord);
            EXPECT_EQ(used_before ? 1 : 0, s.app.TestLoaded);
            EXPECT_EQ(1, s.mw.StartupDone);

            // The current work is written and read back, in its own folder.
            s.app.test.Spec(kSecHead, 24) = "RO-1";
            s.app.fileio.SaveMode = 1;
            SaveSpecFile(s.app, s.prompt);
            EXPECT_EQ(1, s.app.fileio.SaveWritten);
            // Cleared in memory, so the text found after OpenSpecFile must have been read back
            // from the work file.
            s.app.test.Spec(kSecHead, 24).clear();
            int mode = kOpenCurrentWork;
            s.app.fileio.FileKind = kFileTest;
            OpenSpecFile(s.app, s.prompt, mode);
            EXPECT_EQ("RO-1", s.app.test.Spec(kSecHead, 24));

            // With no unsaved change left, the plain quit question is the one box expected.
            s.app.test.TestChanged = 0;
            s.prompt.ExpectMessage(kQuitQuestion, "", Buttons::YesNoCancel, Answer::Yes);
            EXPECT_TRUE(ExitCommand(s.app, s.mw, s.prompt, CommandHooks{}));
            EXPECT_TRUE(s.prompt.AllShown());
            EXPECT_EQ(before, FolderEntries(s.home.Path())) << "nothing was written in the home";
        }
        // Copied first, so the last check does not depend on what RemoveWorkFolder leaves in
        // paths.
        const std::filesystem::path work = s.app.paths.work;
        EXPECT_FALSE(work.empty());
        EXPECT_NE(s.home.Path(), work);
        RemoveWorkFolder(s.app.paths);
        EXPECT_FALSE(std::filesystem::exists(work));
    }
}

TEST(Markers, EditionAndCustomerMarkersInTheHomeOrTheInstallFolder) {
    ScratchHome home;
    ScratchHome install;
    AppPaths paths;
    paths.install = install.Path();
    paths.home = home.Path();
    EXPECT_EQ(0, ReadEditionMarker(paths));
    // An empty file is enough, because this marker counts by being there. It lies in the install
    // folder, while the customer marker below is put in the home.
    install.Write("quillbeck.TXT", "");
    EXPECT_EQ(1, ReadEditionMarker(paths)) << "found regardless of letter case";

    std::string fs = "unchanged";
    // Without a marker the caller's text must stay as it is.
    EXPECT_FALSE(ReadCustomerMarker(paths, fs));
    EXPECT_EQ("unchanged", fs);
    // The first item counts, up to the comma and without its spaces, giving 8.25. An empty file is
    // still a marker and gives 0.
    home.Write(kCustomerMarker, "  8.25 , second item\r\n");
    EXPECT_TRUE(ReadCustomerMarker(paths, fs));
    EXPECT_EQ("8.25", fs);
    home.Write(kCustomerMarker, "");
    EXPECT_TRUE(ReadCustomerMarker(paths, fs));
    EXPECT_EQ("0", fs);
}

TEST(ShowBeginnerMessage, OncePerRunAtBeginnerLevel) {
    AppState app;
    MainWinState mw;
    mw.BeginnerHelpText = BeginnerMessageText();
    ScriptedPrompt prompt;
    // This call must not count as the one showing, or the message would stay away once the level
    // is raised.
    ShowBeginnerMessage(app, mw, prompt);  // experienced user: nothing
    app.config.BeginnerLevel = 1;
    prompt.ExpectMessage(BeginnerMessageText(), "Beginner Level Help", Buttons::OK, Answer::OK);
    ShowBeginnerMessage(app, mw, prompt);
    // Finds BeginnerMsgShown already set and must show nothing, as just one message is scripted.
    ShowBeginnerMessage(app, mw, prompt);
    EXPECT_EQ(1, mw.BeginnerMsgShown);
}

TEST(ElectronicsMenuFor, VisibilityAndCaptionFromTheBenchSpecs) {
    struct Case {
        const char* electronics;  // bench spec 6
        const char* bench;        // bench spec 0
        bool visible;
        const char* caption;
    };
    // Spec 6 alone does not decide: -1 is hidden with bench 3 but visible with bench 6. When
    // visible, -1 and 1 give the FlowCom caption, 2 and 3 the other one; a hidden entry has an
    // empty caption.
    const Case cases[] = {{"-1", "3", false, ""},         {"0", "1", false, ""},
                          {"-1", "6", true, "FlowCom(F5)"}, {"1", "4", true, "FlowCom(F5)"},
                          {"2", "4", true, "Elctrncs(F5)"}, {"3", "10", true, "Elctrncs(F5)"}};
    for (const Case& c : cases) {
        TestTables t;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 6) = c.electronics;
        t.Spec(kSecBench, 0) = c.bench;
        const ElectronicsMenu m = ElectronicsMenuFor(t);
        EXPECT_EQ(c.visible, m.visible) << c.electronics << "/" << c.bench;
        EXPECT_EQ(c.caption, m.caption) << c.electronics << "/" << c.bench;
    }
}

}  // namespace
}  // namespace corvanta
