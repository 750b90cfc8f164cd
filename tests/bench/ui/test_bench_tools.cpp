// The readings screen's data boxes, sensor calibration, reading pairs and FlowCom range load-in,
// and the com-port tester, against the bench simulator through the real serial port code.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/com_port_map.h"
#include "bench/ui/bench_sim_process.h"
#include "bench/ui/frmCkCom.h"
#include "bench/ui/frmFlowCom.h"
#include "model/spec_tables.h"
#include "platform/qt_com_port.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;


using Sim = corvanta::testing::BenchSimProcess;

// Stands in for the main window. Selecting a cell keeps the row and drops the column, and
// scrolling is accepted at any position, so screen code that steps back until the grid takes a
// column gets through on its first try. ShowProbePicture is left to the base class.
class FakeMain : public ReadingsHost {
public:
    int GridRow() override { return row; }
    void SetGridRow(int r) override { row = r; }
    void SetGridCol(int) override {}
    void SetGridCell(int r, int c, const std::string& text) override { cells[{r, c}] = text; }
    void SelectRow(int r) override { row = r; }
    void SelectCell(int r, int) override { row = r; }
    int TopRow() override { return 1; }
    bool SetTopRow(int) override { return true; }
    int LeftCol() override { return 1; }
    bool SetLeftCol(int) override { return true; }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int) override { return "Cyl 1"; }
    // Counted because the foot switch test takes a redraw of the main graph as its sign that a
    // point was recorded.
    void DrawMainGraph() override { ++graphs; }
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int) override { return false; }
    void SetPortStep(int) override {}
    int row = 1, graphs = 0;
    std::map<std::pair<int, int>, std::string> cells;
};

// A scripted prompt that first lets the test act on the box about to be shown.
class HookPrompt : public Prompt {
public:
    // Holds the scripted prompt by reference, so that prompt must outlive this one. Expectations
    // are still set and checked on the inner prompt.
    explicit HookPrompt(ScriptedPrompt& inner) : inner_(inner) {}
    // The hook runs before the inner prompt gives its answer, so whatever it changes is in place
    // by the time the screen goes on.
    Answer Message(const std::string& text, const std::string& title, Buttons b, Icon i, int d) override {
        if (before) before(title);
        return inner_.Message(text, title, b, i, d);
    }
    std::optional<std::string> Input(const std::string& p, const std::string& title, const std::string& def) override {
        if (before) before(title);
        return inner_.Input(p, title, def);
    }
    // Gets the title of the box only, and may stay empty.
    std::function<void(const std::string&)> before;

private:
    ScriptedPrompt& inner_;
};

// Runs the real readings screen against a simulator process. A test starts a Sim, names its
// terminal with UsePort, sets the request in app, queues the expected boxes and calls Open. The
// screen lives only inside Open, so what a test checks afterwards is either in app, host and
// run_state or was copied into the members below.
class BenchTools : public ::testing::Test {
protected:
    BenchTools() {
        // A directory of its own for each test name, so tests running at the same time don't
        // delete each other's files. It is emptied first because a run that was killed leaves its
        // files behind.
        home = std::filesystem::temp_directory_path() /
               ("corvanta_tools_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "4";
        t.Spec(kSecBench, 7) = "0";
        t.Spec(kSecBench, 8) = "3";
        t.Spec(kSecTestOptions, 0) = "28";
        // Seven sensors with three specs each: the offset at 3*r, the factor at 3*r + 1. Offset 0
        // and factor 1 let the raw counts through, so 2000 counts read as 2000. Tests that need
        // real units overwrite single entries.
        for (int r = 0; r < 7; ++r) {
            t.Spec(kSecCalibration, 3 * r) = "0";
            t.Spec(kSecCalibration, 3 * r + 1) = "1";
        }
        t.NumPoints = 5;
        t.PortCnt = 2;
        t.CurPort = 0;
        t.FlowFmt = "####0.0";
        app.prefs.PrefValues[22] = 1;  // the bench's port only
        app.prefs.PrefValues[16] = 1;
        app.CompSpeed = 50000;
    }
    // The environment belongs to the whole process, so the port mapping is taken out again; a
    // later test would otherwise find the terminal of a simulator that has ended.
    ~BenchTools() override {
        ::unsetenv(kComPortsEnv);
        std::filesystem::remove_all(home);
    }
    // Maps com port 1 to the terminal, as in "1=/dev/pts/4". Each call replaces the mapping before
    // it, which lets a loop start a new simulator for every case. Call it before Open.
    void UsePort(const std::string& path) {
        const std::string env = "1=" + path;
        ::setenv(kComPortsEnv, env.c_str(), 1);
    }
    // One opening with the request already set; step runs after every pass over pending events.
    ReadingsResult Open(Prompt& p, const std::function<void(frmFlowCom&)>& step) {
        // The flag is in app and outlives the screen, so a test that opens the screen several
        // times has to start each opening with it cleared.
        app.link.StopReadings = 0;
        frmFlowCom screen(app, p, delay, clock, stack, host);
        // The run state is the fixture's, not the screen's: the barometer history can still be
        // read once the screen is gone, and it carries over from one opening to the next.
        screen.Readings().SetRunState(&run_state);
        screen.Readings().BenchListIndex = bench_index;
        screen.Readings().BenchListText = bench_text;
        QTimer driver;
        QElapsedTimer since;
        since.start();
        QObject::connect(&driver, &QTimer::timeout, [&]() {
            // A screen that waits for something that doesn't come would hang the whole test
            // program. After 90 seconds this records a failure and unloads the screen so that Run
            // can return. It needs the screen to keep processing events, since a timer fires only
            // then.
            if (since.elapsed() > 90000) {
                ADD_FAILURE() << "the readings screen did not close";
                screen.Unload();
            }
        });
        driver.start(200);
        // The step is skipped while the screen is hidden, so a test's step can't press Close
        // before the screen is up or after it has gone.
        screen.SetEventHook([&]() {
            if (screen.isVisible()) step(screen);
        });
        screen.Run();
        driver.stop();
        // From here on everything is copied out, because the screen is destroyed when Open
        // returns.
        label4 = screen.Label4()->text().toStdString();
        ReadingsResult r;
        r.calib = screen.Readings().CalibKept;
        r.ranges = screen.Readings().RangesLoaded;
        values = screen.Readings().session.ReadingValue;
        reads = screen.Readings().session.ReadCount;
        barometer = screen.Label1(8)->text().toStdString();
        return r;
    }

    std::filesystem::path home;
    AppState app;
    ScriptedPrompt prompt;
    QtDelayTimer delay;
    QtClock clock;
    ScreenStack stack;
    FakeMain host;
    ReadingsRunState run_state;
    int bench_index = -1;
    std::string bench_text;
    std::string label4, barometer;
    std::array<double, 13> values{};
    int reads = 0;
};

// The same readings are expected whichever protocol carries them. The cases differ in the
// electronics spec and in the two settings that bring in the ten-channel reading, and the
// barometer text shows which way was taken: "29" in the six-channel cases, "29.92" with option 8
// on.
TEST_F(BenchTools, BoxReadingsInEveryProtocol) {
    struct Case {
        const char* scenario;
        const char* electronics;
        int pref27;  // the box with a barometer: the new protocol's set-up asks for ten channels
        int opt8;    // test option 8: the screen reads ten channels from the start
        double flow, test, t1;
        const char* barometer;
    } cases[] = {
        {"box1", "2", 0, 0, 2048, 2048, 2048, "29"},
        {"omii-old-6", "3", 0, 0, 2000, 3000, 600, "29"},
        {"omii-old-10", "3", 0, 1, 2000, 3000, 600, "29.92"},
        {"omii-new-6", "3", 0, 0, 2000, 3000, 600, "29"},
        {"omii-new-10", "3", 1, 0, 2000, 3000, 600, ""},
    };
    // The cases share one app, so each sets all three of its settings, zeros included; a value
    // left out would carry over from the case before. The simulator is local to the loop body and
    // is stopped before the next one starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Sim sim(c.scenario);
        ASSERT_FALSE(sim.Path().empty());
        UsePort(sim.Path());
        app.test.Spec(kSecBench, 6) = c.electronics;
        app.prefs.PrefValues[27] = c.pref27;
        app.test.Spec(kSecTestOptions, 8) = std::to_string(c.opt8);
        // Compared with >= because more than one reading can come in between two steps.
        Open(prompt, [&](frmFlowCom& s) {
            if (s.Readings().session.ReadCount >= 4) s.Readings().CloseCommand();
        });
        EXPECT_GE(reads, 4);
        // Exact comparison works here: the counts are whole numbers and the fixture's offset 0 and
        // factor 1 leave them unchanged.
        EXPECT_DOUBLE_EQ(values[0], c.flow);
        EXPECT_DOUBLE_EQ(values[1], c.test);
        EXPECT_DOUBLE_EQ(values[3], c.t1);
        // An empty text means the case makes no claim about the label. Its barometer is checked
        // through the history after the loop instead.
        if (*c.barometer) {
            EXPECT_EQ(barometer, c.barometer);
        }
        EXPECT_TRUE(prompt.AllShown());
    }
    // The new protocol's ten-channel barometer averages the last four readings of the run.
    EXPECT_GT(run_state.BaroHistory[0], 29.9);
    EXPECT_GT(run_state.BaroHistory[1], 29.9);
}

// The step never calls RecordCommand, so a redrawn graph can only come from the switch signal in
// the simulator's readings.
TEST_F(BenchTools, FootSwitchOnT1RecordsAPoint) {
    Sim sim("omii-foot-t1");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "3";
    app.config.FootSwitchMode = 1;
    Open(prompt, [&](frmFlowCom& s) {
        // The graph may be redrawn while the recording is still at work, so the screen is closed
        // only once that flag has dropped.
        if (host.graphs > 0 && !s.Readings().recording) s.Readings().CloseCommand();
    });
    EXPECT_GE(host.graphs, 1);  // a point was recorded by the switch alone
    EXPECT_FALSE(app.test.Cell(0, 1, 3).empty());
}

TEST_F(BenchTools, ReversedFlowAsksRecordDataAnyway) {
    Sim sim("omii-reversed");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "3";
    app.prefs.PrefValues[26] = 1;
    // Offsets of the flow and test pressure, entries 3*0 and 3*1. With the factors still 1, a raw
    // count of 100 would read -50 for flow and -250 for test pressure, so low counts come out
    // negative.
    app.test.Spec(kSecCalibration, 0) = "-150";
    app.test.Spec(kSecCalibration, 3) = "-350";
    app.test.IntExh = 1;
    prompt.ExpectMessage(CR("The Flow Direction indicated by the pressures from the Ombrel show flow in the Intake "
                            "direction, but you are on an Exhaust port.\n\nDo you want to record this data anyway?"),
                         "Record Data Anyway?", Buttons::YesNo, Answer::Yes);
    bool pressed = false;
    Open(prompt, [&](frmFlowCom& s) {
        ReadingsRun& r = s.Readings();
        // The step runs over and over, so the flag limits it to one press. It is set before the
        // command, so a step that runs while the command is at work doesn't press again.
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            r.RecordCommand();
        }
        // Closes only after the question has been answered and the recording is over; an earlier
        // close would end the run before the question came.
        if (pressed && !r.recording && prompt.AllShown()) r.CloseCommand();
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(label4, "Ombrel shows Intake direction, but program is measuring an Exhaust port.");
}

TEST_F(BenchTools, NoBoxEightSilentTimeOutsThenTheMessage) {
    Sim sim("dead");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "3";
    prompt.ExpectMessage(
        "No response from Ombrel II.  Power down Ombrel for 2 seconds, power up for 5 seconds, then click on OK to try "
        "again.",
        "", Buttons::OK, Answer::OK);
    QElapsedTimer t;
    t.start();
    Open(prompt, [&](frmFlowCom& s) {
        // AllShown stays false until the message appears, which keeps the screen open through all
        // the silent tries.
        if (prompt.AllShown()) s.Readings().CloseCommand();
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_GE(t.elapsed(), 8 * 2000);  // eight tries of two seconds each passed silently
    EXPECT_EQ(reads, 0);
}

// Two readings give a line: 256 counts at setting 0 and 1256 at 1000. The factor is (1000 - 0) /
// (1256 - 256) = 1, and the offset that brings 256 to 0 is -256.
TEST_F(BenchTools, TwoPointSwirlCalibration) {
    // The simulator takes its counts from this file, and the test rewrites it during the run. The
    // sixth number is the swirl channel, the only one that changes. The file is written before the
    // simulator starts, so the zero reading finds it.
    const std::string control = (home / "bench").string();
    { std::ofstream(control) << "box_counts 2000 3000 0 600 600 256 3346\n"; }
    Sim sim("omii-new-6", {"--control", QString::fromStdString(control)});
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "3";
    app.test.Spec(kSecCalibration, 15) = "5";    // swirl's offset and factor stay as they were
    app.test.Spec(kSecCalibration, 16) = "0.5";
    app.CalibSensor = 6;
    app.ChildFormUp = 1;
    HookPrompt hooked(prompt);
    hooked.before = [&](const std::string& title) {
        if (title == "Set an Upscale Reading") {
            // The swirl meter turned to its upscale setting.
            std::ofstream(control) << "box_counts 2000 3000 0 600 600 1256 3346\n";
            // The stream above is a temporary, so the file is flushed and closed by now. The pause
            // gives the simulator time to pick up the new counts before OK is answered and the
            // upscale readings begin.
            QThread::msleep(400);
        }
    };
    prompt.ExpectMessage(CR("Before calibrating, it is CRITICAL that the sensor is fully warmed up and has stabalized.  "
                            "Usually this means it should have been ON for 15 minutes or more.\n\nSet Zero on the "
                            "Swirl Sensor.  Click on OK when ready."),
                         "Set Zero", Buttons::OKCancel, Answer::OK);
    prompt.ExpectMessage("Set an Upscale setting (approximately 70 to 90 % of full scale, if possible) on the Swirl "
                         "Sensor.  Click on OK when ready.",
                         "Set an Upscale Reading", Buttons::OKCancel, Answer::OK);
    // Both input boxes have the same text and title, so only their order tells them apart: first
    // the setting at zero, then the upscale one.
    prompt.ExpectInput("Enter the Upscale setting present while the computer took the reading.",
                       "Enter Upscale Reading", "0");
    prompt.ExpectInput("Enter the Upscale setting present while the computer took the reading.",
                       "Enter Upscale Reading", "1000");
    prompt.ExpectMessage(CR("Your calibration resulted in:\n\n    .00 = 256.00\n    1000 = 1256.00\n\nThis would result "
                            "in an Offset = -256.000 and a Factor = 1.00000\n\nDo you want to keep this calibration?"),
                         "Use this Calibration Data?", Buttons::YesNoCancel, Answer::Yes);
    // The step is empty because the calibration closes the screen by itself; if it didn't, the 90
    // second guard would fail the test.
    const ReadingsResult r = Open(hooked, [&](frmFlowCom&) {});
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_TRUE(r.calib.has_value());
    EXPECT_EQ(r.calib->offset, "-256.000");
    EXPECT_EQ(r.calib->factor, "1.00000");
    // rfind with position 0 can match only at the start, so this asks whether the note begins with
    // the text.
    EXPECT_EQ(r.calib->note.rfind("Calib on: ", 0), 0u);
    // The date and time come from the real clock, so only the length of the note can be compared.
    EXPECT_EQ(r.calib->note.size(), std::string("Calib on: 12-17-26  09:30 am").size());
    // The specs are as before the calibration readings.
    EXPECT_EQ(app.test.Spec(kSecCalibration, 15), "5");
    // Set as "0.5" and back as ".5": the value is restored through the program's number format, so
    // the text may differ while the number is the same.
    EXPECT_EQ(app.test.Spec(kSecCalibration, 16), ".5");
}

// The simulator sends 2000 and 3000 counts. At a factor of 0.01 the flow becomes 20, the test
// pressure stays 3000, and every row must hold that pair. A re-zero correction of 1000 would be
// plain to see in either number.
TEST_F(BenchTools, TwentyPairsFillTheRowsAndClose) {
    Sim sim("omii-old-6");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "3";
    app.test.Spec(kSecCalibration, 1) = "0.01";  // flow pressure in inches
    app.config.ReZeroCorr = {1000, 1000, 0};     // not applied to pairs
    app.calcmenu.PairMode = 1;
    app.calcmenu.PairCount = 0;
    app.CalibSensor = 1;
    // A marker in the row just past the twenty, to show a write that runs one row too far.
    app.calcmenu.RangeCalPair[20][0] = -7;
    Open(prompt, [&](frmFlowCom&) {});
    EXPECT_EQ(app.calcmenu.PairCount, 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_FLOAT_EQ(app.calcmenu.RangeCalPair[static_cast<std::size_t>(row)][0], 20.0f) << row;
        EXPECT_FLOAT_EQ(app.calcmenu.RangeCalPair[static_cast<std::size_t>(row)][1], 3000.0f) << row;
    }
    EXPECT_FLOAT_EQ(app.calcmenu.RangeCalPair[20][0], -7.0f);
    EXPECT_EQ(app.calcmenu.PairMode, 0);  // the request held for one opening
}

TEST_F(BenchTools, PairModeIsRefusedOnTheFlowCom) {
    Sim sim("flowcom");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "1";
    app.calcmenu.PairMode = 1;
    // Starts above zero so that the check below can see the refusal reset it.
    app.calcmenu.PairCount = 5;
    app.CalibSensor = 1;
    prompt.ExpectMessage("The range calibration takes its reading pairs from the Ombrel electronics only.  The FlowCom "
                         "keeps its own range calibration: calibrate its ranges on the FlowCom itself.",
                         "", Buttons::OK, Answer::OK);
    Open(prompt, [&](frmFlowCom&) {});
    EXPECT_EQ(app.calcmenu.PairCount, 0);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(BenchTools, LoadInReadsBothDirectionsAndHandsBackTheRanges) {
    // The same simulator scenario runs in both passes; only the program's own units change. That
    // is why the message about differing units is expected in the metric pass alone, ahead of the
    // load-in question.
    for (bool metric : {false, true}) {
        SCOPED_TRACE(metric ? "metric" : "English");
        Sim sim("flowcom-ranges");
        ASSERT_FALSE(sim.Path().empty());
        UsePort(sim.Path());
        app.test.Spec(kSecBench, 6) = "1";
        app.prefs.PrefValues[18] = metric ? 1 : 0;
        app.RangeLoadMode = 1;
        app.ChildFormUp = 1;
        // Cleared for each pass, or the second pass would find the 1 left by the first and prove
        // nothing.
        app.FlowComRangesLoaded = 0;
        bench_index = 4;
        bench_text = "SF600";
        if (metric)
            prompt.ExpectMessageAnyTitle(
                CR("The program is currently displaying different units than what the FlowCom is using:\n\n  -  "
                   "Program using CM Water for Test Pressure (metric)\n  -  Program using Liters/Sec (LPS) for Flow "
                   "(metric)\n\nYou can change the units used by the program by clicking on Preferences at the top of "
                   "the Main Screen and then changing Units (English or Metric) in the lower right corner.  You can "
                   "also change the units displayed on the FlowCom by referring to your FlowCom instructions.\n\nData "
                   "IS STILL ACCURATE if the units used by the program are the units you want to use."),
                Buttons::OK, Answer::OK);
        prompt.ExpectMessage("Do you want to Load In these Ranges read from the FlowCom ?", "Use FlowCom Ranges ?",
                             Buttons::YesNo, Answer::Yes);
        const ReadingsResult r = Open(prompt, [&](frmFlowCom&) {});
        EXPECT_TRUE(prompt.AllShown());
        // An ASSERT, since the lines below dereference the ranges.
        ASSERT_TRUE(r.ranges.has_value());
        EXPECT_EQ(app.FlowComRangesLoaded, 1);
        // The load-in request is still set after the screen closes, unlike PairMode, which one
        // opening uses up.
        EXPECT_EQ(app.RangeLoadMode, 1);
        if (metric) {
            // Both figures agree with 0.472 litres per second to the CFM: 35.8 gives 16.898, shown
            // as 16.9, and 624.7 gives 294.86, shown as 294.9.
            EXPECT_EQ(r.ranges->intake[0], "16.9");   // 35.8 CFM in litres per second
            EXPECT_EQ(r.ranges->exhaust[5], "294.9");  // 624.7 CFM
        } else {
            EXPECT_EQ(r.ranges->intake[0], "35.8");
            EXPECT_EQ(r.ranges->intake[5], "603.4");
            EXPECT_EQ(r.ranges->exhaust[0], "37.2");
            EXPECT_EQ(r.ranges->exhaust[5], "624.7");
        }
    }
}

// Found trying the link out: Esc in the middle of a load-in left the FlowCom in the middle of a
// settings change (its start, direction and range frames sent, its end frame never).
TEST_F(BenchTools, EscDuringTheLoadInEndsTheSettingsChangeUnderWay) {
    // The log of received frames serves twice: it tells the test when to press Esc, and afterwards
    // whether the settings change was closed.
    Sim sim("flowcom-ranges", {"--verbose"});
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "1";
    app.RangeLoadMode = 1;
    app.ChildFormUp = 1;
    bench_index = 4;
    bench_text = "SF600";
    bool esc_sent = false;
    QElapsedTimer esc_at;
    // Esc once two ranges are read and the FlowCom has just taken a direction frame: in the middle
    // of a settings change (the timer runs in the pauses between its frames).
    QTimer user;
    // The screen is created inside Open, so the pointer is null until the first step hands it
    // over, and the timer does nothing before that.
    frmFlowCom* shown = nullptr;
    QObject::connect(&user, &QTimer::timeout, [&]() {
        if (esc_sent || !shown || shown->Readings().Panel.range.find("Int 2") == std::string::npos) return;
        // Takes what has arrived without waiting, because this runs inside the screen's own event
        // loop and a wait would hold up the exchange it is watching.
        const std::string log = sim.Errors(false);
        const std::size_t last = log.rfind("rx ");
        // Looks at the newest frame only, comparing its first 11 characters. A frame that is only
        // partly logged doesn't match, and the next tick 20 ms later tries again.
        if (last == std::string::npos || log.compare(last, 11, "rx 02 05 04") != 0) return;
        esc_sent = true;
        esc_at.start();
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    user.start(20);
    const ReadingsResult r = Open(prompt, [&](frmFlowCom& s) { shown = &s; });
    // Stopped before the wait below runs the event loop again, since the pointer now refers to a
    // destroyed screen.
    user.stop();
    ASSERT_TRUE(esc_sent);
    EXPECT_LT(esc_at.elapsed(), 1000);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(r.ranges.has_value());
    // Every settings change the FlowCom got was ended.
    std::string log;
    // The last end frame must come after the last start frame. The separate npos test is needed
    // because npos is the largest value and would pass the comparison with no end frame at all.
    // Polling allows for log output that reaches the test after the screen has closed.
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        log = sim.Errors();
        return log.rfind("rx 02 04 11 03") != std::string::npos &&
               log.rfind("rx 02 04 11 03") > log.rfind("rx 02 04 04 03");
    }, 3000)) << log;
    EXPECT_EQ(std::string::npos, log.find("ignored")) << log;
}

// Answering No gives up the load-in: no ranges are handed back, though the request itself stays
// set.
TEST_F(BenchTools, ARangeNeverReachedAsksToContinueAfterThreeResets) {
    Sim sim("flowcom-range-never-reached");
    ASSERT_FALSE(sim.Path().empty());
    UsePort(sim.Path());
    app.test.Spec(kSecBench, 6) = "1";
    app.RangeLoadMode = 1;
    app.ChildFormUp = 1;
    bench_index = 4;
    prompt.ExpectMessage("Checking Flow Bench range 1 and got Flow Bench range 3 back.\r\nTurn Flow ComOff, then On.  "
                         "Wait about 5 seconds until FlowCom is reading numbers.  Then click on Yes below.\r\rDo you "
                         "want to continue Checking FlowCom Ranges ?",
                         "Continue Checking FlowCom Ranges ?", Buttons::YesNo, Answer::No);
    const ReadingsResult r = Open(prompt, [&](frmFlowCom&) {});
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(r.ranges.has_value());
    EXPECT_EQ(app.RangeLoadMode, 1);
}

// Two simulators, each in its own block so that the first is stopped before the second starts. The
// app is shared, so the second block still runs with the electronics spec set in the first.
TEST_F(BenchTools, BenchTypeChecks) {
    {
        Sim sim("flowcom-wrongtype");
        ASSERT_FALSE(sim.Path().empty());
        UsePort(sim.Path());
        app.test.Spec(kSecBench, 6) = "1";
        app.RangeLoadMode = 1;
        bench_index = 4;
        bench_text = "SF600 Bench";
        prompt.ExpectMessage(
            CR("In the Flow Bench Specs menu you have specified a SF600 Bench but the FlowCom is set up for a SF300     "
               "Cyl 1   F9>.  Check either your Flow Bench specs (click on Flow Bench at the top of the Main Screen "
               "after you clear this screen) or your FlowCom settings.\n\nThe FlowCom can NOT be read accurately until "
               "the Flow Bench 'Type' setting in the Flow Bench Specs menu matches the Flow Bench 'Type' setting in "
               "the FlowCom."),
            "", Buttons::OK, Answer::OK);
        // After a wrong bench type the screen closes unaided, hence the empty step. The preset
        // case below goes on reading, so its step has to close the screen.
        Open(prompt, [&](frmFlowCom&) {});
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_EQ(app.RangeLoadMode, 1);
    }
    {
        // A preset FlowCom: the message, then an ordinary readings screen.
        Sim sim("flowcom-preset");
        ASSERT_FALSE(sim.Path().empty());
        UsePort(sim.Path());
        app.RangeLoadMode = 1;
        bench_index = 2;
        prompt.ExpectMessage("FlowCom is set up for a SF110     Cyl 1   F9>.  The Flow Ranges are Preset for this "
                             "type of bench.",
                             "", Buttons::OK, Answer::OK);
        Open(prompt, [&](frmFlowCom& s) {
            if (s.Readings().session.ReadCount >= 6) s.Readings().CloseCommand();
        });
        EXPECT_TRUE(prompt.AllShown());
        EXPECT_GE(reads, 6);
    }
}

// ---- the com-port tester ----

class PortTester : public ::testing::Test {
protected:
    // Opens the tester on a port object mapped straight to the simulator, without the environment
    // variable. The order of the locals matters: they are destroyed in reverse, so the screen goes
    // before the port it uses, and the port before the process behind it.
    void Run(const std::string& scenario, const std::function<void(frmCkCom&)>& during = {}) {
        Sim sim(scenario);
        ASSERT_FALSE(sim.Path().empty());
        QtComPort port(ComPortMap{{3, sim.Path()}});
        frmCkCom screen(app, prompt, stack, nullptr, &port);
        screen.show();
        // Has to be scheduled before the click, because the click returns only when the port test
        // is over. The action then runs from the events processed during the test's wait.
        if (during) QTimer::singleShot(500, &screen, [&]() { during(screen); });
        screen.Command1(2)->click();  // "Test Com Port 3"
        outcome = screen.LastOutcome();
        EXPECT_EQ(app.link.ComPort, 3);
    }
    AppState app;
    ScriptedPrompt prompt;
    ScreenStack stack;
    // A failed ASSERT in Run leaves only Run, and the test body goes on to compare this starting
    // value; the failure has been recorded by then.
    ComTestOutcome outcome = ComTestOutcome::Cancelled;
};

TEST_F(PortTester, LoopBackTalksCorrectly) {
    prompt.ExpectMessage(CR("Sent to Com 3\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 3\n\n      "
                            "\"abcdefghijklmnopqrstuvwxyz\"\n\nCom port is talking correctly.\n\nTo double check, remove "
                            "the paper clip and repeat test to check to see that the Com Port no longer 'talks "
                            "correctly'."),
                         "", Buttons::OK, Answer::OK);
    Run("loopback");
    EXPECT_EQ(outcome, ComTestOutcome::Talking);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(PortTester, ModemIsRefused) {
    prompt.ExpectMessage("This port appears to be a Modem port and can not be used with this hardware.", "",
                         Buttons::OK, Answer::OK);
    Run("modem");
    EXPECT_EQ(outcome, ComTestOutcome::Modem);
    EXPECT_TRUE(prompt.AllShown());
}

// With nothing received, the report shows a single space between the quotes.
TEST_F(PortTester, DeadPortIsNotResponding) {
    prompt.ExpectMessage(CR("Sent to Com 3\n\n      \"abcdefghijklmnopqrstuvwxyz\"\n\nReceived from Com 3\n\n      "
                            "\" \"\n\nCom port NOT responding.  Check paper clip, cable, etc. and repeat."),
                         "", Buttons::OK, Answer::OK);
    Run("dead");
    EXPECT_EQ(outcome, ComTestOutcome::NotResponding);
    EXPECT_TRUE(prompt.AllShown());
}

// No box is queued, and the empty list of shown boxes proves that cancelling skips the report as
// well as ending the wait.
TEST_F(PortTester, CancelDuringTheWaitShowsNoReport) {
    Run("dead", [](frmCkCom& s) { s.Command1(8)->click(); });
    EXPECT_EQ(outcome, ComTestOutcome::Cancelled);
    EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace corvanta
