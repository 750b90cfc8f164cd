// The readings screen against the bench simulator: live values, recording a point with F1,
// F9 to the next port, and Esc in the middle of a recording.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "bench/com_port_map.h"
#include "bench/ui/bench_sim_process.h"
#include "bench/ui/frmFlowCom.h"
#include "model/file_util.h"
#include "model/spec_tables.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::ScriptedPrompt;

const std::string kScenarios = std::string(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/";

using Sim = corvanta::testing::BenchSimProcess;

// The main window as a plain grid of texts.
class FakeMain : public ReadingsHost {
public:
    int GridRow() override { return row; }
    void SetGridRow(int r) override { row = r; }
    void SetGridCol(int c) override { col = c; }
    void SetGridCell(int r, int c, const std::string& text) override { cells[{r, c}] = text; }
    void SelectRow(int r) override { row = r; }
    void SelectCell(int r, int c) override {
        row = r;
        col = c;
    }
    int TopRow() override { return top; }
    bool SetTopRow(int r) override {
        top = r;
        return true;
    }
    int LeftCol() override { return left; }
    bool SetLeftCol(int c) override {
        left = c;
        return c <= 30;
    }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int port) override { return "Cyl " + std::to_string(port / 2 + 1); }
    void DrawMainGraph() override { ++graphs; }
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool on) override { timer = on; }
    bool ProbeCellOpen(int r) override { return probes_open && r == 1; }
    void SetPortStep(int step) override { port_step = step; }
    void ShowHelp(int topic) override {
        helps.push_back(topic);
        child_up_at_help = app ? app->ChildFormUp : -1;
    }
    void ShowTip(int tip) override {
        tips.push_back(tip);
        child_up_at_tip = app ? app->ChildFormUp : -1;
    }

    const AppState* app = nullptr;
    std::vector<int> helps, tips;
    int child_up_at_help = -1, child_up_at_tip = -1;
    int row = 1, col = 1, top = 1, left = 1, graphs = 0, port_step = 99;
    bool timer = true;
    bool probes_open = false;
    std::map<std::pair<int, int>, std::string> cells;
};

class ReadingsScreen : public ::testing::Test {
protected:
    ReadingsScreen() {
        // A folder of this process: the same test may run at the same time in another build.
        home = std::filesystem::temp_directory_path() /
               ("corvanta_readings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "4";  // SF600, as the simulated FlowCom is set up
        const char* flows[] = {"60", "150", "300.02", "450", "600", "750"};
        for (int i = 0; i < 6; ++i) t.Spec(kSecBench, 11 + i) = flows[i];
        t.Spec(kSecBench, 7) = "0";
        t.Spec(kSecBench, 8) = "5";
        t.Spec(kSecTestOptions, 0) = "28";
        t.NumPoints = 5;
        t.PortCnt = 4;
        t.CurPort = 0;
        for (int r = 1; r <= 5; ++r) t.Cell(0, r, 2) = "3";
        t.ColMin[1] = 0;
        t.ColMax[1] = 3;
        app.prefs.PrefValues[22] = 1;  // the bench's port only
        app.prefs.PrefValues[16] = 1;
        host.app = &app;
    }
    ~ReadingsScreen() override {
        ::unsetenv(kComPortsEnv);
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    void UsePort(const std::string& path) {
        const std::string env = "1=" + path;
        ::setenv(kComPortsEnv, env.c_str(), 1);
    }
    // Runs one opening; step is called after every pass over pending events until the screen
    // closed (60 s at most).
    void Open(const std::function<void(frmFlowCom&)>& step) {
        app.link.StopReadings = 0;
        frmFlowCom screen(app, prompt, delay, clock, stack, host);
        QTimer driver;
        QElapsedTimer since;
        since.start();
        QObject::connect(&driver, &QTimer::timeout, [&]() {
            if (since.elapsed() > 60000) {
                ADD_FAILURE() << "the readings screen did not close";
                screen.Unload();
            }
        });
        driver.start(200);
        screen.SetEventHook([&]() {
            if (screen.isVisible()) step(screen);
        });
        screen.Run();
        driver.stop();
        seen_label3 = screen.Label1(3)->text().toStdString();
    }
    static void Key(frmFlowCom& s, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(s.Text3(), &press);
    }

    std::filesystem::path home;
    AppState app;
    ScriptedPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    ScreenStack stack;
    FakeMain host;
    std::string seen_label3;
};

TEST_F(ReadingsScreen, LiveValuesThenF1RecordsAnAveragedPointAndMovesOn) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool early_f1 = false, pressed = false;
    std::string live_test, live_flow;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!early_f1 && r.session.ReadCount >= 3 && r.session.ReadCount < 8 && !r.recording) {
            early_f1 = true;
            live_test = s.Label1(1)->text().toStdString();
            Key(s, Qt::Key_F1);  // too early: nothing is recorded
        }
        if (!pressed && r.session.ReadCount >= 9 && !s.Label1(6)->text().isEmpty()) {
            pressed = true;
            live_flow = s.Label1(6)->text().toStdString();
            Key(s, Qt::Key_F1);
        }
        if (pressed && !r.recording && host.row == 2) Key(s, Qt::Key_Escape);
    });
    EXPECT_EQ(live_test, "27.99 \"");
    EXPECT_FALSE(live_flow.empty());
    const TestTables& t = app.test;
    EXPECT_EQ(t.Cell(0, 1, 3), "27.99");
    EXPECT_EQ(t.Cell(0, 1, 2), "3");
    EXPECT_FALSE(t.Cell(0, 1, 7).empty());
    EXPECT_EQ(host.cells[std::make_pair(1, 8)], t.Cell(0, 1, 7));  // no leakage: shown and stored alike
    EXPECT_EQ(host.cells[std::make_pair(1, 4)], "27.99");
    EXPECT_EQ(host.row, 2);
    EXPECT_EQ(t.TestChanged, 1);
    EXPECT_EQ(app.AutoSavePending, 1);
    EXPECT_EQ(host.port_step, 0);
    EXPECT_TRUE(host.timer);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t.Cell(0, 2, c), c == 2 ? "3" : "") << c;
}

// Found trying the link out: at set test pressures, F1 on a point whose set pressure was left empty
// recorded it with a flow of minus the leakage and moved on without a word.
TEST_F(ReadingsScreen, F1AtSetTestPressuresOnAPointWithoutItsSetPressureRecordsNothingAndSaysWhy) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    TestTables& t = app.test;
    t.Spec(kSecTestOptions, 14) = "3";
    app.prefs.PrefValues[21] = 1;
    t.PortLeak[0] = "1.8";
    for (int r = 2; r <= 5; ++r) t.Cell(0, r, 0) = "28";
    prompt.ExpectMessage(NoSetPressureText(1), kNoSetPressureTitle, Buttons::OK, Answer::OK);
    bool pressed = false;
    int reads_after = -1;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            Key(s, Qt::Key_F1);
            reads_after = r.session.ReadCount + 3;
        }
        if (pressed && prompt.AllShown() && !r.recording && r.session.ReadCount >= reads_after)
            Key(s, Qt::Key_Escape);
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(host.row, 1);
    for (int c : {3, 4, 7}) EXPECT_EQ(t.Cell(0, 1, c), "") << c;
    EXPECT_EQ(t.TestChanged, 0);
}

// At set test pressures the entry holds the point's test pressure: a refused entry is called so, not
// "Valve Lift".
TEST_F(ReadingsScreen, ARefusedSetTestPressureEntryIsCalledByItsName) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecTestOptions, 14) = "3";
    app.prefs.PrefValues[21] = 1;
    for (int r = 1; r <= 5; ++r) app.test.Cell(0, r, 0) = "2";
    prompt.ExpectMessage("Set Test Pressure = 99999.  Value must be between  0 and  3 .", "Warning", Buttons::OK,
                         Answer::OK);
    int stage = 0;
    Open([&](frmFlowCom& s) {
        if (stage == 0 && s.Readings().session.ReadCount >= 2) {
            stage = 1;
            s.Text3()->setFocus(Qt::MouseFocusReason);
            s.Text3()->setText("99999");
            s.Combo1(0)->setFocus(Qt::TabFocusReason);
        } else if (stage == 1 && prompt.AllShown()) {
            stage = 2;
            Key(s, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(stage, 2);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.test.Cell(0, 1, 0), "2");
}

TEST_F(ReadingsScreen, F9AsksTheMainWindowForTheNextPort) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    Open([&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount >= 3 && s.isVisible()) Key(s, Qt::Key_F9);
    });
    EXPECT_EQ(host.port_step, 1);
    EXPECT_EQ(app.link.StopReadings, 1);
}

TEST_F(ReadingsScreen, HelpMenuOpensTheReadingsTopicAndKeepsTheScreen) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool asked = false;
    int help_opened = 0;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!asked && r.session.ReadCount >= 3) {
            asked = true;
            QAction* help = s.findChild<QAction*>("mnuHelp");
            ASSERT_NE(nullptr, help);
            EXPECT_TRUE(help->isEnabled());
            help->trigger();
            help_opened = r.session.HelpOpened;
            return;
        }
        // The readings go on after the help window closed.
        if (asked && r.session.ReadCount >= 6) Key(s, Qt::Key_Escape);
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(std::vector<int>{510}, host.helps);
    EXPECT_EQ(1, host.child_up_at_help) << "the screen must not close while its help has the focus";
    EXPECT_EQ(1, help_opened);
    EXPECT_EQ(0, app.ChildFormUp);
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(ReadingsScreen, TheElectronicsTipComesForItsBench) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 0) = "6";
    app.test.Spec(kSecTestOptions, 7) = "1";
    app.config.TipShown[28] = 0;
    // Esc once the tip has been shown and closed.
    Open([&](frmFlowCom& s) {
        if (!host.tips.empty()) Key(s, Qt::Key_Escape);
    });
    EXPECT_EQ(std::vector<int>{28}, host.tips);
    EXPECT_EQ(1, host.child_up_at_tip) << "the screen must not close while the tip has the focus";
    EXPECT_EQ(0, app.ChildFormUp);
}

TEST_F(ReadingsScreen, EscDuringAFlowComRecordingRecordsThePoint) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool pressed = false;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            Key(s, Qt::Key_F1);
        }
        if (pressed && r.recording && r.display.Label1[0] == "2 of 5") {
            // Closing in the middle of the passes: the FlowCom's blocks are whole, the point is
            // recorded and the screen closes.
            Key(s, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(app.test.Cell(0, 1, 3), "27.99");
    EXPECT_FALSE(app.test.Cell(0, 1, 7).empty());
    EXPECT_EQ(host.row, 2);
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(host.port_step, 0);
}

TEST_F(ReadingsScreen, TheWindowsCloseBoxClosesTheScreen) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool asked = false;
    bool box = false;
    Open([&](frmFlowCom& s) {
        box = s.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (!asked && s.Readings().session.ReadCount >= 3) {
            asked = true;
            s.close();  // as the window manager's close box asks
        }
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(box);
    EXPECT_EQ(app.link.StopReadings, 1);
    EXPECT_EQ(host.port_step, 0);
}

// A range change waits twice for the bench motor (20 s each by default). Its status line says so,
// and every road that closes the screen ends the waits at once: the screen closes, no "Done" box
// comes after it, and nothing of the change runs on.
TEST_F(ReadingsScreen, ClosingTheScreenDuringARangeChangeEndsItAtOnceWithoutDone) {
    Sim sim(kScenarios + "flowcom", {"--verbose"});
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    std::size_t log_from = 0;
    // The frames the simulator received since the road began.
    auto frames = [&](bool wait) { return sim.Errors(wait).substr(log_from); };
    bool put_back_before_the_end = false;
    struct Road {
        const char* name;
        std::function<void(frmFlowCom&)> close;
    } roads[] = {
        {"Esc", [](frmFlowCom& s) { Key(s, Qt::Key_Escape); }},
        {"close box", [](frmFlowCom& s) { s.close(); }},
        {"Close menu", [](frmFlowCom& s) { s.findChild<QAction*>("mnuClose")->trigger(); }},
        {"F9", [](frmFlowCom& s) { Key(s, Qt::Key_F9); }},
        // The program's end on a signal (nothing runs after it): the FlowCom is put back before it.
        {"program's end",
         [&](frmFlowCom& s) {
             s.EndNow();
             QElapsedTimer t;
             t.start();
             while (t.elapsed() < 1000 && frames(true).find("rx 02 04 11 03") == std::string::npos) {
             }
             put_back_before_the_end = frames(false).find("rx 02 10 01 03") != std::string::npos;
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        log_from = sim.Errors(false).size();
        prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", "2");
        prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", "20");
        bool started = false;
        QString status_seen;
        QElapsedTimer since_close;
        QElapsedTimer since_start;
        QTimer watch;
        Open([&](frmFlowCom& s) {
            if (started || s.Readings().session.ReadCount < 3) return;
            started = true;
            // Closed by the user once the status line says that the motor is off.
            QObject::connect(&watch, &QTimer::timeout, &s, [&]() {
                if (since_close.isValid() || !s.Label4()->text().contains("the bench motor is off")) return;
                status_seen = s.Label4()->text();
                since_close.start();
                road.close(s);
            });
            watch.start(50);
            since_start.start();
            s.findChild<QAction*>("mnuChangeRange")->trigger();
        });
        watch.stop();
        EXPECT_TRUE(started);
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_TRUE(status_seen.startsWith("Changing the flow range to 2: the bench motor is off, 20 s to wait."))
            << status_seen.toStdString();
        ASSERT_TRUE(since_close.isValid());
        // The screen's run is over within the closing frames' pauses, not after the motor's 40 s.
        EXPECT_LT(since_close.elapsed(), 2500);
        EXPECT_LT(since_start.elapsed(), 5000);
        EXPECT_EQ(app.link.StopReadings, 1);
        for (const auto& shown : prompt.Shown()) EXPECT_NE(shown.text, "Done");
        // The FlowCom is put back once: its motor on again and its settings mode ended; the range
        // never went out.
        QElapsedTimer settle;
        settle.start();
        std::string log;
        do log = frames(true);  // waits a tenth of a second for more
        while (settle.elapsed() < 3000 && log.find("rx 02 04 11 03") == std::string::npos);
        const std::size_t off = log.find("rx 02 10 00 03");
        const std::size_t on = log.find("rx 02 10 01 03");
        const std::size_t end = log.find("rx 02 04 11 03");
        ASSERT_NE(off, std::string::npos) << log;
        ASSERT_NE(on, std::string::npos) << log;
        ASSERT_NE(end, std::string::npos) << log;
        EXPECT_LT(off, on);
        EXPECT_LT(on, end);
        EXPECT_EQ(log.find("rx 02 10 01 03", on + 1), std::string::npos) << log;
        EXPECT_EQ(log.find("rx 02 04 11 03", end + 1), std::string::npos) << log;
        EXPECT_EQ(log.find("rx 02 05 12"), std::string::npos) << log;
    }
    EXPECT_TRUE(put_back_before_the_end);
}

// A screen hidden by F9 may still be ending its run (a range change putting the FlowCom back) with
// the other windows usable again: an opening asked for meanwhile (a calibration screen's button)
// starts no second screen over that run.
TEST_F(ReadingsScreen, NoOpeningStartsWhileAClosedScreensRunStillEnds) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool asked = false;
    qint64 second_ms = -1;
    int screens_during = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* s = qobject_cast<frmFlowCom*>(w);
            if (!s || !s->isVisible() || asked || s->Readings().session.ReadCount < 3) continue;
            asked = true;
            Key(*s, Qt::Key_F9);
            // A second screen that did start is closed after a while.
            QTimer::singleShot(1500, [&]() {
                for (QWidget* o : QApplication::topLevelWidgets())
                    if (auto* r = qobject_cast<frmFlowCom*>(o); r && r->isVisible()) r->Unload();
            });
            QElapsedTimer t;
            t.start();
            RunReadingsScreen(app, prompt, delay, clock, stack, host, nullptr);
            second_ms = t.elapsed();
            for (QWidget* o : QApplication::topLevelWidgets()) screens_during += qobject_cast<frmFlowCom*>(o) != nullptr;
            return;
        }
    });
    poll.start(100);
    QTimer::singleShot(60000, [&]() {
        for (QWidget* o : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<frmFlowCom*>(o)) r->Unload();
    });
    RunReadingsScreen(app, prompt, delay, clock, stack, host, nullptr);
    poll.stop();
    EXPECT_TRUE(asked);
    EXPECT_GE(second_ms, 0);
    EXPECT_LT(second_ms, 500);
    EXPECT_EQ(screens_during, 1);
    EXPECT_EQ(app.link.RunsUnderWay, 0);
    EXPECT_EQ(host.port_step, 1);
}

TEST_F(ReadingsScreen, ALateFlowComIsSaidToBeSlowAndEscEndsAtOnce) {
    Sim sim(kScenarios + "flowcom-late");  // every block 6 s after its request
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    prompt.ExpectMessageAnyTitle(
        testing::CR("The electronics are answering too slowly: a reading came 6.0 seconds after it was asked for, and "
                    "the program waits 5 seconds for each reading.\n\nThe readings go on as they come, but slowly, "
                    "and a point is recorded only when all of its readings arrive.  Check the FlowCom and its cable "
                    "(Help, Test Com Ports at the top of the Main Screen)."),
        Buttons::OK, Answer::OK);
    bool scheduled = false;
    QElapsedTimer since_esc;
    Open([&](frmFlowCom& s) {
        if (scheduled || !prompt.AllShown()) return;
        scheduled = true;
        // Esc while the screen waits for the next late block.
        QTimer::singleShot(500, &s, [&]() {
            since_esc.start();
            Key(s, Qt::Key_Escape);
        });
    });
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_TRUE(since_esc.isValid());
    EXPECT_LT(since_esc.elapsed(), 1000);
}

TEST_F(ReadingsScreen, APulledOutFlowComIsLookedForOnceThenEscClosesAndF5ReadsItWhenItIsBack) {
    const std::string link = (home / "flowcom").string();
    Sim sim(kScenarios + "flowcom-vanish-return", {"--link", QString::fromStdString(link)});
    ASSERT_FALSE(sim.Path().empty());
    std::string env;
    for (int n = 1; n <= 8; ++n) env += std::to_string(n) + "=" + link + ";";
    ::setenv(kComPortsEnv, env.c_str(), 1);
    app.prefs.PrefValues[22] = 0;  // search the ports
    prompt.ExpectMessage("Can't find Flow Com on Com Ports 1-8.", "", Buttons::OK, Answer::OK);
    int passes_after_box = 0;
    std::string note;
    Open([&](frmFlowCom& s) {
        if (!prompt.AllShown()) return;
        note = s.Label4()->text().toStdString();
        // No box comes back; Esc closes the screen.
        if (++passes_after_box == 10) Key(s, Qt::Key_Escape);
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(passes_after_box, 10);
    EXPECT_EQ(note,
              "No electronics found.  Close this screen (Esc), check the electronics and the cable, then press F5 to "
              "read again.");
    EXPECT_EQ(app.test.TestChanged, 0);
    // Plugged in again: the next opening reads it.
    std::error_code ec;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && !std::filesystem::exists(link, ec)) QTest::qWait(50);
    ASSERT_TRUE(std::filesystem::exists(link, ec)) << "the FlowCom did not come back";
    std::string live;
    Open([&](frmFlowCom& s) {
        if (s.Readings().session.ReadCount < 3) return;
        live = s.Label1(1)->text().toStdString();
        Key(s, Qt::Key_Escape);
    });
    EXPECT_EQ(live, "27.99 \"");
}

TEST_F(ReadingsScreen, ASimulatorFallingSilentMidRecordingRecordsNothing) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    const std::string missed =
        "The bench electronics did not deliver all the readings of this point, so nothing was recorded.  Check the "
        "FlowCom and its cable, then press F1 to record the point again.";
    prompt.ExpectMessageAnyTitle(missed, Buttons::OK, Answer::OK);
    bool pressed = false, held = false;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            Key(s, Qt::Key_F1);
        }
        if (pressed && !held && r.recording && r.display.Label1[0] == "2 of 5") {
            held = true;
            sim.Hold();
        }
        if (held && prompt.AllShown()) Key(s, Qt::Key_Escape);
    });
    sim.Resume();
    EXPECT_TRUE(held);
    EXPECT_TRUE(prompt.AllShown());
    for (int c = 3; c <= 8; ++c) EXPECT_EQ(app.test.Cell(0, 1, c), "") << c;
    EXPECT_TRUE(host.cells.empty());
    EXPECT_EQ(host.row, 1);
    EXPECT_EQ(host.graphs, 0);
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_EQ(app.AutoSavePending, 0);
}

TEST_F(ReadingsScreen, TheFlowComsFootSwitchRecordsAPoint) {
    const std::string control = (home / "control").string();
    {
        std::ofstream(control) << "foot_switch 0\n";
    }
    Sim sim(kScenarios + "flowcom", {"--control", QString::fromStdString(control)});
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.config.FootSwitchMode = 1;  // "Foot Switch Enabled", offered with the FlowCom
    bool stepped = false, offered = false;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (QAction* a = s.findChild<QAction*>("mnuEnableFootSwitch")) offered = a->isVisible() && a->isChecked();
        if (!stepped && r.session.ReadCount >= 9 && r.session.FootSwitchDown == 0) {
            stepped = true;
            std::ofstream(control) << "foot_switch 1\n";  // the operator steps on the pedal
        }
        if (stepped && !r.recording && host.row == 2) Key(s, Qt::Key_Escape);
    });
    EXPECT_TRUE(offered);
    EXPECT_TRUE(stepped);
    EXPECT_EQ(app.test.Cell(0, 1, 3), "27.99");
    EXPECT_EQ(host.row, 2);
}

TEST_F(ReadingsScreen, UpDownAndEnterMoveBetweenFieldsWithoutChangingAList) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    host.row = 3;
    bool done = false;
    std::vector<std::string> focus;
    int point_index_after = -1, range_index_after = -1;
    Open([&](frmFlowCom& s) {
        if (done || s.Readings().session.ReadCount < 3) return;
        done = true;
        auto send = [](QWidget* w, int key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        };
        auto now = [&]() { return s.focusWidget() ? s.focusWidget()->objectName().toStdString() : std::string(); };
        s.Combo1(0)->setFocus();
        send(s.Combo1(0), Qt::Key_Down);  // to the lift entry; the point stays
        focus.push_back(now());
        send(s.Text3(), Qt::Key_Up);  // back to the point list
        focus.push_back(now());
        send(s.Combo1(0), Qt::Key_Return);  // Enter moves on like Tab
        focus.push_back(now());
        send(s.Text3(), Qt::Key_Down);  // to the range list
        focus.push_back(now());
        send(s.Combo1(1), Qt::Key_Up);
        focus.push_back(now());
        send(s.Text3(), Qt::Key_Down);
        send(s.Combo1(1), Qt::Key_Down);  // the hidden lists are passed over: the cancel button
        focus.push_back(now());
        point_index_after = s.Combo1(0)->currentIndex();
        range_index_after = s.Combo1(1)->currentIndex();
        send(s.Command2(), Qt::Key_Return);  // Enter on the cancel button closes as Close does
    });
    EXPECT_EQ(focus, (std::vector<std::string>{"Text3", "Combo1(0)", "Text3", "Combo1(1)", "Text3", "Command2"}));
    EXPECT_EQ(point_index_after, 2);
    EXPECT_EQ(range_index_after, 2);  // "Int 3"
    EXPECT_EQ(host.row, 3);
    EXPECT_EQ(host.port_step, 0);
    EXPECT_EQ(app.link.StopReadings, 1);
}

// Found trying the screen out: a range picked from the range list rewrote the recorded point (its
// range in the test and the main grid) without the test counting as changed. The pick is the live
// reading's; F1 records the point with it.
TEST_F(ReadingsScreen, ARangePickedFromTheListChangesThePointOnlyWhenF1RecordsIt) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    const TestTables& t = app.test;
    bool picked = false, pressed = false;
    std::string range_before_f1, grid_range_before_f1 = "none";
    int changed_before_f1 = -1;
    QString list_before_f1;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!picked && r.session.ReadCount >= 3) {
            picked = true;
            ASSERT_EQ(s.Combo1(1)->itemText(0), "Int 1");
            s.Combo1(1)->setCurrentIndex(0);
            emit s.Combo1(1)->activated(0);  // the user's pick in the list
        }
        if (picked && !pressed && r.session.ReadCount >= 10) {
            pressed = true;
            range_before_f1 = t.Cell(0, 1, 2);
            if (host.cells.count({1, 3})) grid_range_before_f1 = host.cells[{1, 3}];
            changed_before_f1 = t.TestChanged;
            list_before_f1 = s.Combo1(1)->currentText();
            Key(s, Qt::Key_F1);
        }
        if (pressed && !r.recording && host.row == 2) Key(s, Qt::Key_Escape);
    });
    EXPECT_EQ(list_before_f1, "Int 1");
    EXPECT_EQ(range_before_f1, "3");
    EXPECT_EQ(grid_range_before_f1, "none");
    EXPECT_EQ(changed_before_f1, 0);
    // Recorded: the point takes the range it was read on, as a change of the test.
    EXPECT_EQ(t.Cell(0, 1, 2), "1");
    EXPECT_EQ(host.cells[std::make_pair(1, 3)], "1");
    EXPECT_EQ(t.TestChanged, 1);
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(t.Cell(0, r, 2), "3") << r;
}

// Found trying the screen out: after "Force Bench to Change Range" the FlowCom read on the new range
// while the screen's range list, its flow and a point recorded then kept the old range (the note
// said so: "Range(Int3 ... vs Int4 ...)").
TEST_F(ReadingsScreen, TheRangeListFollowsTheBenchAfterForceBenchToChangeRange) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool started = false, closing = false;
    int reads_after = -1;
    QString list_before, list_after, note_after;
    prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", "4");
    prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", "5");
    prompt.ExpectMessage("Done", "", Buttons::OK, Answer::OK);
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!started && r.session.ReadCount >= 3) {
            started = true;
            list_before = s.Combo1(1)->currentText();
            s.findChild<QAction*>("mnuChangeRange")->trigger();  // returns once the change is done
            list_after = s.Combo1(1)->currentText();
            reads_after = r.session.ReadCount;
        }
        // Two readings on the new range, then the screen is closed.
        if (started && !closing && r.session.ReadCount >= reads_after + 2) {
            closing = true;
            note_after = s.Label4()->text();
            Key(s, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(list_before, "Int 3");
    EXPECT_EQ(list_after, "Int 4");
    EXPECT_FALSE(note_after.contains("Range(")) << note_after.toStdString();
    // Nothing recorded: the points keep their range.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(app.test.Cell(0, r, 2), "3") << r;
    EXPECT_EQ(app.test.TestChanged, 0);
}

TEST_F(ReadingsScreen, F9DuringARecordingTouchesNothing) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    bool pressed = false;
    std::string counter_at_f9;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            Key(s, Qt::Key_F1);
        }
        if (pressed && r.recording && r.display.Label1[0] == "1 of 5") {
            counter_at_f9 = r.display.Label1[0];
            Key(s, Qt::Key_F9);
        }
    });
    EXPECT_EQ(counter_at_f9, "1 of 5");
    EXPECT_EQ(host.port_step, 1);
    for (int c = 2; c <= 8; ++c) EXPECT_EQ(app.test.Cell(0, 1, c), c == 2 ? "3" : "") << c;
    EXPECT_EQ(host.row, 1);
    EXPECT_EQ(app.test.TestChanged, 0);
}

TEST_F(ReadingsScreen, YesToPortVelocitiesRecordsTheNineProbePositionsThenStops) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecTestOptions, 18) = "1";
    app.test.Cell(0, 1, 0) = ".3";
    host.probes_open = true;
    prompt.ExpectMessage(testing::CR("Record Pitot Tube velocities for .300 valve Lift.\n\nClick on 'Cancel' to not be "
                                     "asked again for this port."),
                         "Record Port Velocities?", Buttons::YesNoCancel, Answer::Yes);
    int last_pressed = -2;  // -1: the point itself
    bool surveyed = false;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (r.recording || r.session.ReadCount < 9) return;
        if (last_pressed == -2) {
            last_pressed = -1;
            Key(s, Qt::Key_F1);
            return;
        }
        if (r.PortVelMode == 1 && r.ProbeIndex > last_pressed) {
            last_pressed = r.ProbeIndex;
            Key(s, Qt::Key_F1);
            return;
        }
        if (last_pressed == 8 && r.PortVelMode == 0) {
            surveyed = true;
            Key(s, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(surveyed);
    EXPECT_TRUE(prompt.AllShown());
    for (int c = 21; c <= 29; ++c) EXPECT_FALSE(app.test.Cell(0, 1, c).empty()) << "Vel #" << c - 20;
    EXPECT_EQ(host.row, 2);
}


TEST_F(ReadingsScreen, ValuesFromElectronicsThatStoppedAreGreyUntilTheyAnswerAgain) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    prompt.ExpectMessage(
        testing::CR("Electronics not responding.\n\nBe sure the serial cable is connected to both the FlowCom and your "
                    "computer, and the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at the top of "
                    "this Flow Com menu, then click on 'Help' at the top of the Main Screen, then select 'Test Com "
                    "Ports'.\n\nDo you want more details?"),
        "Electronics Not Responding", Buttons::YesNo, Answer::No);
    const QColor grey(128, 128, 128);
    auto colour = [](frmFlowCom& s, int i) { return s.Label1(i)->palette().color(QPalette::WindowText); };
    int stage = 0;
    QColor live, stale, again;
    std::string live_text, stale_text, stale_note, again_note = "?";
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (stage == 0 && r.session.ReadCount >= 4) {
            live = colour(s, 1);
            live_text = s.Label1(1)->text().toStdString();
            sim.Hold();  // the FlowCom stops answering
            stage = 1;
        } else if (stage == 1 && prompt.AllShown() && r.Stale) {
            stale = colour(s, 1);
            stale_text = s.Label1(1)->text().toStdString();
            stale_note = s.Label4()->text().toStdString();
            sim.Resume();
            stage = 2;
        } else if (stage == 2 && !r.Stale) {
            again = colour(s, 1);
            again_note = s.Label4()->text().toStdString();
            Key(s, Qt::Key_Escape);
            stage = 3;
        }
    });
    sim.Resume();
    EXPECT_EQ(stage, 3);
    EXPECT_NE(live, grey);
    EXPECT_EQ(stale, grey);
    EXPECT_EQ(stale_text, live_text);  // the last values read, shown as such
    EXPECT_EQ(stale_note,
              "No answer from the FlowCom on Com Port 1 (1 reading asked for).  The program keeps asking; the values in "
              "grey are the last ones read.  Close this screen (Esc) to stop.");
    EXPECT_EQ(again, live);
    EXPECT_EQ(again_note, "");
}

// At set test pressures the first value is the FlowCom's own set test pressure, read from its block:
// it turns grey with the others when the FlowCom stops answering, and back when it answers.
TEST_F(ReadingsScreen, TheFlowComsSetTestPressureIsGreyWithTheOtherValuesWhenItStops) {
    Sim sim(kScenarios + "flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecTestOptions, 14) = "3";
    app.prefs.PrefValues[21] = 1;
    for (int r = 1; r <= 5; ++r) app.test.Cell(0, r, 0) = "28";
    prompt.ExpectMessageAnyTitle(
        testing::CR("Electronics not responding.\n\nBe sure the serial cable is connected to both the FlowCom and your "
                    "computer, and the FlowCom is turned on.\n\nTo test the com port, click on 'Close' at the top of "
                    "this Flow Com menu, then click on 'Help' at the top of the Main Screen, then select 'Test Com "
                    "Ports'.\n\nDo you want more details?"),
        Buttons::YesNo, Answer::No);
    const QColor grey(128, 128, 128);
    auto colour = [](frmFlowCom& s, int i) { return s.Label1(i)->palette().color(QPalette::WindowText); };
    int stage = 0;
    QColor live, stale, stale_other, again;
    std::string caption, live_text, stale_text;
    Open([&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        if (stage == 0 && r.session.ReadCount >= 4) {
            caption = r.FrameCaption0;
            live = colour(s, 0);
            live_text = s.Label1(0)->text().toStdString();
            sim.Hold();
            stage = 1;
        } else if (stage == 1 && prompt.AllShown() && r.Stale) {
            stale = colour(s, 0);
            stale_other = colour(s, 1);
            stale_text = s.Label1(0)->text().toStdString();
            sim.Resume();
            stage = 2;
        } else if (stage == 2 && !r.Stale) {
            again = colour(s, 0);
            Key(s, Qt::Key_Escape);
            stage = 3;
        }
    });
    sim.Resume();
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(caption, "FC Test Pres.");
    EXPECT_FALSE(live_text.empty());
    EXPECT_NE(live, grey);
    EXPECT_EQ(stale_other, grey);
    EXPECT_EQ(stale, grey);
    EXPECT_EQ(stale_text, live_text);
    EXPECT_EQ(again, live);
}

TEST_F(ReadingsScreen, APulledOutFlowComsLastValuesAreGreyUnderTheNote) {
    // A FlowCom that goes away with its terminal at its sixth request, once values are shown.
    const std::filesystem::path scenario = home / "flowcom-pulled";
    std::string text;
    ASSERT_EQ(ReadWholeFile(kScenarios + "flowcom", text, 1 << 16), ReadStatus::Ok);
    {
        std::ofstream(scenario) << text << "\nfault vanish 6\n";
    }
    Sim sim(scenario.string());
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.prefs.PrefValues[22] = 0;  // search the ports
    prompt.ExpectMessage("Can't find Flow Com on Com Ports 1-8.", "", Buttons::OK, Answer::OK);
    std::string value, note;
    QColor colour;
    int turns = 0;
    Open([&](frmFlowCom& s) {
        if (!prompt.AllShown()) return;
        value = s.Label1(1)->text().toStdString();
        note = s.Label4()->text().toStdString();
        colour = s.Label1(1)->palette().color(QPalette::WindowText);
        if (++turns == 5) Key(s, Qt::Key_Escape);
    });
    EXPECT_EQ(value, "27.99 \"");
    EXPECT_EQ(note.rfind("No electronics found.", 0), 0u) << note;
    EXPECT_EQ(colour, QColor(128, 128, 128));
}

// Found trying the link out: a data box that stopped answering left its last values in the live
// colour under the note that it is not read (a FlowCom's turn grey).
TEST_F(ReadingsScreen, AStoppedDataBoxsLastValuesAreGreyUnderItsNote) {
    Sim sim(kScenarios + "omii-new-6");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.CompSpeed = 50000;
    app.test.Spec(kSecBench, 6) = "3";
    for (int r = 0; r < 7; ++r) {
        app.test.Spec(kSecCalibration, 3 * r) = "0";
        app.test.Spec(kSecCalibration, 3 * r + 1) = "0.01";
    }
    // The boxes are real ones: Yes to trying to connect again, OK to the others.
    QtPrompt real;
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        boxes.push_back(box->windowTitle().toStdString());
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
        else QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(50);
    app.link.StopReadings = 0;
    frmFlowCom screen(app, real, delay, clock, stack, host);
    const QColor grey(128, 128, 128);
    auto colour = [&](int i) { return screen.Label1(i)->palette().color(QPalette::WindowText); };
    int stage = 0;
    QColor live_colour, stale_colour, stale_baro;
    std::string live_text, stale_text, note;
    QElapsedTimer open;
    open.start();
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&]() {
        if (!screen.isVisible() || QApplication::activeModalWidget() != &screen) return;
        ReadingsRun& r = screen.Readings();
        if (stage == 0 && r.session.ReadCount >= 4 && !screen.Label1(1)->text().isEmpty()) {
            live_colour = colour(1);
            live_text = screen.Label1(1)->text().toStdString();
            sim.Hold();  // the box stops answering
            stage = 1;
        } else if (stage == 1 && screen.Label4()->text().contains("is not read")) {
            note = screen.Label4()->text().toStdString();
            stale_colour = colour(1);
            stale_baro = colour(8);
            stale_text = screen.Label1(1)->text().toStdString();
            stage = 2;
            Key(screen, Qt::Key_Escape);
        } else if (open.elapsed() > 60000) {
            ADD_FAILURE() << "no note came";
            Key(screen, Qt::Key_Escape);
        }
    });
    user.start(200);
    screen.Run();
    answer.stop();
    user.stop();
    sim.Resume();
    ASSERT_EQ(stage, 2) << ::testing::PrintToString(boxes);
    EXPECT_NE(live_colour, grey);
    EXPECT_EQ(stale_text, live_text);  // the last values read, shown as such
    EXPECT_EQ(stale_colour, grey) << note;
    EXPECT_EQ(stale_baro, grey) << note;
    EXPECT_EQ(note.rfind("The Ombrel II on Com Port 1 is not read (", 0), 0u) << note;
}

// ---- electronics that misbehave: the screen open for a while, real boxes answered by Esc ----------

enum class Route { Readings, LoadIn, SetPressures };

struct Misbehaviour {
    const char* scenario;
    Route route;
    double seconds;       // how long the screen stays open: 30, or less where a failing reading takes a
                          // fraction of a second, so that dozens of them have gone by
    bool search;          // the program searches the ports (else the bench's port only)
    bool box;             // the misbehaviour is said (once)
    bool closes;          // the screen closes after its box (the user's No ends a load-in)
    const char* note;     // what the message line says while it goes on ("" nothing asked)
    bool box_device;      // the second data box rather than a FlowCom
};

std::ostream& operator<<(std::ostream& os, const Misbehaviour& m) { return os << m.scenario; }

class MisbehavingElectronics : public ReadingsScreen, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(MisbehavingElectronics, OneBoxAQuietScreenThatKeepsTryingAndEscEndsItAtOnce) {
    const Misbehaviour m = GetParam();
    std::string scenario = m.scenario;
    if (scenario == "flowcom-late") {
        // The delivered late FlowCom answers a second after the program stops waiting. A test process
        // held up for that second (a loaded machine) would find the block there when its wait ends;
        // four seconds past the wait keep the block late whatever the load.
        std::string text;
        ASSERT_EQ(ReadWholeFile(kScenarios + scenario, text, 1 << 16), ReadStatus::Ok);
        const std::size_t at = text.find("fault late 1 6");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 14, "fault late 1 9");
        scenario = (home / "flowcom-later").string();
        std::ofstream(scenario) << text;
    }
    Sim sim(scenario);
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.prefs.PrefValues[22] = m.search ? 0 : 1;
    // A fast computer (328-byte blocks), whatever else keeps this one busy.
    app.CompSpeed = 50000;
    if (m.box_device) {
        app.test.Spec(kSecBench, 6) = "3";
        for (int r = 0; r < 7; ++r) {
            app.test.Spec(kSecCalibration, 3 * r) = "0";
            app.test.Spec(kSecCalibration, 3 * r + 1) = "0.01";
        }
    }
    int bench_index = -1;
    if (m.route == Route::LoadIn) {
        app.test.Spec(kSecBench, 6) = "1";
        app.RangeLoadMode = 1;
        app.ChildFormUp = 1;
        bench_index = 4;
    }
    if (m.route == Route::SetPressures) {
        app.test.Spec(kSecTestOptions, 14) = "3";
        app.prefs.PrefValues[21] = 1;
        app.prefs.PrefValues[23] = 1;
        app.config.EnterKeyCount = -1;
        for (int r = 1; r <= 5; ++r) app.test.Cell(0, r, 0) = "20";
    }
    // The boxes are real ones; each is answered with Esc as it comes.
    QtPrompt real;
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        boxes.push_back(box->windowTitle().toStdString() + " | " + box->text().toStdString());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    answer.start(50);
    app.link.StopReadings = 0;
    frmFlowCom screen(app, real, delay, clock, stack, host);
    screen.Readings().BenchListIndex = bench_index;
    screen.Readings().BenchListText = "SF600";
    QElapsedTimer open, since_esc;
    open.start();
    std::string note;
    QColor value_colour;
    bool value_shown = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&]() {
        if (!screen.isVisible() || since_esc.isValid() || QApplication::activeModalWidget() != &screen) return;
        note = screen.Label4()->text().toStdString();
        value_shown = !screen.Label1(1)->text().isEmpty();
        value_colour = screen.Label1(1)->palette().color(QPalette::WindowText);
        if (open.elapsed() >= static_cast<qint64>(m.seconds * 1000)) {
            since_esc.start();
            Key(screen, Qt::Key_Escape);
            return;
        }
        // F1 now and then, once the box has come (a recording asked for keeps a reading that fails
        // silent): nothing can be recorded from readings that do not come.
        if (m.route == Route::Readings && (!boxes.empty() || !m.box)) Key(screen, Qt::Key_F1);
    });
    user.start(700);
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&]() {
        if (open.elapsed() > static_cast<qint64>(m.seconds * 1000) + 30000) {
            ADD_FAILURE() << "the readings screen did not close";
            screen.Unload();
        }
    });
    guard.start(500);
    screen.Run();
    const qint64 esc_to_closed = since_esc.isValid() ? since_esc.elapsed() : -1;
    answer.stop();
    user.stop();
    guard.stop();
    EXPECT_LE(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes.size(), m.box ? 1u : 0u) << ::testing::PrintToString(boxes);
    if (m.closes) {
        EXPECT_EQ(esc_to_closed, -1) << "the screen stayed open after its box";
    } else {
        ASSERT_GE(esc_to_closed, 0) << "the screen closed by itself";
        EXPECT_LT(esc_to_closed, 1000) << "Esc took too long";
        EXPECT_NE(note.find(m.note), std::string::npos) << note;
        // Values shown before the electronics stopped answering are not shown as live.
        if (value_shown && *m.note != '\0') {
            EXPECT_EQ(value_colour, QColor(128, 128, 128));
        }
    }
    // Nothing recorded.
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_TRUE(host.cells.empty());
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(app.test.Cell(0, row, 7), "") << row;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, MisbehavingElectronics,
    ::testing::Values(
        Misbehaviour{"flowcom-silence", Route::Readings, 30, false, true, false,
                     "No answer from the FlowCom on Com Port 1 (", false},
        Misbehaviour{"flowcom-silence", Route::Readings, 30, true, true, false,
                     "No answer from the FlowCom on Com Port 1 (", false},
        Misbehaviour{"flowcom-late", Route::Readings, 30, false, true, false, "", false},
        Misbehaviour{"flowcom-short-block", Route::Readings, 30, false, true, false,
                     "could not be read (cut short: 160 of 328 bytes)", false},
        Misbehaviour{"flowcom-long-block", Route::Readings, 10, false, true, false,
                     "could not be read (too long: 329 bytes for a block of 328)", false},
        Misbehaviour{"flowcom-wrong-last-byte", Route::Readings, 10, false, true, false,
                     "could not be read (no end-of-block byte at the end)", false},
        Misbehaviour{"flowcom-garbled-hex", Route::Readings, 10, false, true, false,
                     "could not be read (counts holding characters that are not hex digits)", false},
        Misbehaviour{"flowcom-vanish", Route::Readings, 30, true, true, false, "No electronics found.", false},
        Misbehaviour{"flowcom-vanish-return", Route::Readings, 30, true, true, false, "No electronics found.",
                     false},
        Misbehaviour{"flowcom-range-never-reached", Route::LoadIn, 30, false, true, true, "", false},
        Misbehaviour{"flowcom-pressure-never-taken", Route::SetPressures, 30, false, true, false, "", false},
        Misbehaviour{"dead", Route::Readings, 30, false, true, false,
                     "The Ombrel II on Com Port 1 is not read (no answer to its set-up commands", true},
        Misbehaviour{"omii-unknown", Route::Readings, 10, false, true, false,
                     "The Ombrel II on Com Port 1 is not read (wrong answers to its set-up commands", true},
        Misbehaviour{"omii-wrong-echo", Route::Readings, 10, false, true, false,
                     "The Ombrel II on Com Port 1 is not read (wrong answers to its set-up commands", true}),
    [](const ::testing::TestParamInfo<Misbehaviour>& i) {
        std::string n = i.param.scenario;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        if (i.param.search) n += "_searching";
        return n;
    });

}  // namespace
}  // namespace corvanta
