// The send window off-screen: the options enable their own controls, a custom program is sent to
// a fake vehicle program, and the hidden report-window commands that would open it.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

#include "calc/ui/frmDispGrid.h"
#include "engine/ui/frmSend.h"
#include "mainwin/mainwin_fixture.h"
#include "model/spec_tables.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::ScratchHome;
using testing::ScriptedPrompt;

struct RunningProgram : VehicleProgram {
    std::set<std::string> running;
    int starts = 0;
    bool BringToFront(const std::string& title) override { return running.count(title) > 0; }
    bool Start(const std::string&, const std::vector<std::string>&) override {
        ++starts;
        return false;
    }
};

struct NoSeek : FileSeek {
    std::string SeekFile(const std::string&) override { return ""; }
};

TEST(frmSendScreen, CustomProgramReceivesTheCurveFile) {
    ScratchHome home;
    TestTables test;
    InitSpecMenuTables(test);
    VehicleConfig config;
    RunningProgram program;
    // The set compares titles exactly, so BringToFront succeeds for "SIM" alone, although the
    // title typed below is "Sim".
    program.running.insert("SIM");
    NoSeek seek;
    ScriptedPrompt prompt;
    int child = 0;
    int help_topic = 0;
    frmSend w(config, test, program, seek, prompt, child, [&](int topic) { help_topic = topic; });
    w.show();
    EXPECT_FALSE(w.SpecData(0)->isEnabled());
    EXPECT_TRUE(w.Command1(3)->isEnabled());
    EXPECT_FALSE(w.Command1(6)->isEnabled());

    // The click must reverse all three states checked just above; testing both sides keeps a
    // control that is permanently enabled or disabled from passing.
    QTest::mouseClick(w.Option3D1(3), Qt::LeftButton);
    EXPECT_TRUE(w.SpecData(0)->isEnabled());
    EXPECT_TRUE(w.Command1(6)->isEnabled());
    EXPECT_FALSE(w.Command1(3)->isEnabled());
    w.SpecData(0)->setText("sim.exe");
    // The scratch folder is typed in as the target so that the curve file lands where home.Has
    // looks for it.
    w.SpecData(1)->setText(QString::fromStdString(home.Path().string()));
    w.SpecData(2)->setText("Sim");
    // Help comes before sending because the send button hides the window.
    QTest::mouseClick(w.Command1(1), Qt::LeftButton);
    EXPECT_EQ(help_topic, kSendHelpTopic);
    QTest::mouseClick(w.Command1(0), Qt::LeftButton);
    EXPECT_TRUE(home.Has(kEngCurveFileName));
    EXPECT_EQ(program.starts, 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(config.VehExe[3], "sim.exe");
}

TEST(frmSendScreen, ProgramsStartWithoutAShell) {
    ScratchHome home;
    QtVehicleProgram program;
    const std::string marker = home.Path().string() + "/made";
    // A shell would run the second command; a program start looks for a file of that whole name.
    EXPECT_FALSE(program.Start("/nonexistent/WYB.EXE; touch " + marker, {"/E"}));
    // The second command now sits in an argument instead of the program name, the other place
    // where a shell would split at the semicolon.
    EXPECT_FALSE(program.Start("/nonexistent/WYB.EXE", {"/E; touch " + marker}));
    // A started process runs on its own, so the marker gets 200 ms to appear before its absence
    // counts.
    QTest::qWait(200);
    EXPECT_FALSE(home.Has("made"));
    // No window can be found by its title here.
    EXPECT_FALSE(program.BringToFront("WYB"));
}

TEST(frmSendScreen, ReportWindowCommandsAreHidden) {
    ScratchHome home;
    AppState state;
    testing::PrepareState(state, home);
    ScriptedPrompt prompt;
    int opened = 0;
    ReportWindowHooks hooks;
    hooks.ShowSend = [&]() { ++opened; };
    frmDispGrid grid(state, prompt, hooks);
    QAction* send = grid.Action("mnuSend");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isVisible());
    auto* button = grid.findChild<QPushButton*>("cmdSend");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    // Qt lets trigger() and click() act on something hidden but not on something disabled, so a
    // count of 2, one from each, shows that both are still connected to ShowSend.
    send->trigger();
    button->click();
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace corvanta
