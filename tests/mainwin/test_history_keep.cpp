// The Test History kept on disk while the program runs: the configuration file written again
// whenever the list changed, never before the settings were read, never in a read-only home, and a
// failed write said once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "mainwin/history_keep.h"
#include "mainwin_fixture.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/test_summary.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

struct Program {
    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    HistoryKeeper keeper;
    Program() {
        testing::PrepareState(app, home);
        testing::LoadFixture(app, home, "mainwin_4cyl.vxq");
    }
    void Open(const std::string& name) {
        app.files.TestPath = (home.Path() / "KZRDAT" / "Smith" / name).string();
        AddTestToHistory(app, 1);
    }
    // The list the next start would read.
    HistoryLog OnDisk() const {
        AppState next;
        testing::PrepareState(next, home);
        EXPECT_TRUE(ReadConfig(next));
        return next.history;
    }
};

TEST(HistoryKeeper, WritesTheConfigurationOnlyWhenTheListChanged) {
    Program r;
    EXPECT_FALSE(r.keeper.Changed(r.app)) << "nothing is known before the settings were read";
    EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_FALSE(r.home.Has(kConfigFileName));

    r.keeper.Kept(r.app);
    EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt)) << "unchanged";
    EXPECT_FALSE(r.home.Has(kConfigFileName));

    r.Open("H-1021");
    EXPECT_TRUE(r.keeper.Changed(r.app));
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_FALSE(r.keeper.Changed(r.app));
    EXPECT_TRUE(r.OnDisk().HistFile[0].find("H-1021") != std::string::npos);
    EXPECT_FALSE(r.home.Has(kShutdownMarkerName)) << "the run has not ended";

    // A second test, a mark of the history screen, a cleared entry: each is on the disk at once.
    r.Open("M-774");
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_TRUE(r.OnDisk().HistFile[1].find("H-1021") != std::string::npos);
    r.app.history.HistSave[1] = 1;
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_EQ(1, r.OnDisk().HistSave[1]);
    r.app.history.HistTitle[1] = "my title";
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_EQ("my title", r.OnDisk().HistTitle[1]);
    EXPECT_TRUE(r.prompt.Shown().empty());
}

TEST(HistoryKeeper, OnlyTheListChangesInTheFileTheLastExitWrote) {
    Program r;
    // The last Exit wrote its settings; this run has chosen other report options since.
    AppState last_exit;
    testing::PrepareState(last_exit, r.home);
    last_exit.config.RptTypeSel = 5;
    last_exit.config.PrintOptions[3] = 1;
    r.home.Write(kConfigFileName, BuildConfigFile(last_exit));
    r.app.config.RptTypeSel = 9;
    r.app.config.PrintOptions[3] = 0;
    r.app.fileio.UseWinDialog = 1;  // asked for by a command under way
    r.keeper.Kept(r.app);
    r.Open("H-1021");
    r.app.prefs.HistSize = 50;
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    AppState next;
    testing::PrepareState(next, r.home);
    next.fileio.UseWinDialog = 7;
    ASSERT_TRUE(ReadConfig(next));
    EXPECT_NE(std::string::npos, next.history.HistFile[0].find("H-1021"));
    EXPECT_EQ(50, next.prefs.HistSize);
    EXPECT_EQ(5, next.config.RptTypeSel) << "a crash keeps the settings of the last Exit, as ever";
    EXPECT_EQ(1, next.config.PrintOptions[3]);
    EXPECT_EQ(0, next.fileio.UseWinDialog);
    EXPECT_EQ(1, r.app.fileio.UseWinDialog) << "the run's own state is untouched";
    EXPECT_EQ(9, r.app.config.RptTypeSel);

    // Without a configuration file on the disk, the run's whole configuration is written.
    std::filesystem::remove(r.home.File(kConfigFileName));
    r.Open("M-774");
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    AppState fresh;
    testing::PrepareState(fresh, r.home);
    ASSERT_TRUE(ReadConfig(fresh));
    EXPECT_EQ(9, fresh.config.RptTypeSel);
    EXPECT_EQ(0, fresh.fileio.UseWinDialog);
    EXPECT_NE(std::string::npos, fresh.history.HistFile[0].find("M-774"));
}

TEST(HistoryKeeper, AReadOnlyHomeIsNeverWritten) {
    Program r;
    r.app.paths.home_read_only = true;
    r.keeper.Kept(r.app);
    r.Open("H-1021");
    EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_FALSE(r.home.Has(kConfigFileName));
}

TEST(HistoryKeeper, AFailedWriteIsSaidOnceAndTriedAgainAtTheNextChange) {
    Program r;
    r.keeper.Kept(r.app);
    r.Open("H-1021");
    const std::string failed = WriteFailedText(r.home.File(kConfigFileName).string(), std::strerror(ENOSPC));
    r.prompt.ExpectMessage(failed, kAppTitle, Buttons::OK, Answer::OK);
    {
        ScopedWriteFault full(WriteFault::Write);
        EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt));
        EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt)) << "not tried again while nothing changes";
        r.Open("M-774");
        EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt)) << "tried again, without a second box";
    }
    EXPECT_TRUE(r.prompt.AllShown());
    EXPECT_EQ(1u, r.prompt.Shown().size());
    r.Open("V8-0042");
    EXPECT_TRUE(r.keeper.Keep(r.app, r.prompt));
    EXPECT_TRUE(r.OnDisk().HistFile[2].find("H-1021") != std::string::npos) << "every entry reached the disk";
    // After a write that worked, the next failure is said again.
    r.prompt.ExpectMessage(failed, kAppTitle, Buttons::OK, Answer::OK);
    r.Open("H-1021");
    {
        ScopedWriteFault full(WriteFault::Write);
        EXPECT_FALSE(r.keeper.Keep(r.app, r.prompt));
    }
    EXPECT_TRUE(r.prompt.AllShown());
}

TEST(HistoryFingerprint, EveryStoredMemberCounts) {
    AppState a;
    const std::uint64_t empty = HistoryFingerprint(a);
    AppState b;
    b.history.HistDate[99] = "01/01/2027";
    EXPECT_NE(empty, HistoryFingerprint(b));
    AppState c;
    c.history.HistGraph[0] = 1;
    EXPECT_NE(empty, HistoryFingerprint(c));
    AppState d;
    d.prefs.HistSize = 50;
    EXPECT_NE(empty, HistoryFingerprint(d));
    // Texts moved from one member to the next are another list.
    AppState e, f;
    e.history.HistHeadNum[0] = "ab";
    f.history.HistHeadNum[0] = "a";
    f.history.HistIntVlvs[0] = "b";
    EXPECT_NE(HistoryFingerprint(e), HistoryFingerprint(f));
}

}  // namespace
}  // namespace corvanta
