// Whole openings of the readings screen without a window: the reading loop against a simulated
// FlowCom (or a data box) behind a port whose waits move a fixed clock. The bench goes away and
// comes back, answers late, its foot switch is stepped on, the screen is closed in the middle of a
// recording, and the FlowCom's ranges are loaded in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "bench/readings_run.h"
#include "bench/flowcom_sim_port.h"
#include "box_sim_port.h"
#include "model/file_util.h"
#include "model/spec_tables.h"
#include "support/build_paths.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::FixedClock;
using testing::FlowComSimPort;
using testing::InstantDelay;
using testing::ScriptedPrompt;

// The main window as a grid of texts.
class GridHost : public ReadingsHost {
public:
    // Rows count from 1, and a recorded point moves the row on by one, so the tests watch this
    // value to learn that a point is finished: 2 after point 1, 3 after point 2.
    int GridRow() override { return row; }
    void SetGridRow(int r) override { row = r; }
    void SetGridCol(int) override {}
    // Each text is kept under its row and column, so an empty map shows that nothing was written
    // to the grid at all.
    void SetGridCell(int r, int c, const std::string& text) override { cells[{r, c}] = text; }
    void SelectRow(int r) override { row = r; }
    void SelectCell(int r, int) override { row = r; }
    int TopRow() override { return top; }
    bool SetTopRow(int r) override {
        top = r;
        return true;
    }
    int LeftCol() override { return 1; }
    bool SetLeftCol(int) override { return true; }
    std::string MainTestPressure() override { return main_test_pressure; }
    std::string PortTabCaption(int) override { return "Cyl 1 Int"; }
    void DrawMainGraph() override {}
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int) override { return false; }
    void SetPortStep(int step) override { port_step = step; }
    void ArrangeTestScreenForRange(int range) override { arranged.push_back(range); }

    std::string main_test_pressure = "28.0 \"";
    std::vector<int> arranged;  // the ranges the orifice indicator was arranged for
    // The step starts at 99, a value no test expects, so a later 0 proves that the screen did set
    // it.
    int row = 1, top = 1, port_step = 99;
    std::map<std::pair<int, int>, std::string> cells;
};

// The intake flows are the same numbers the fixture writes into the bench specs, so program and
// FlowCom agree unless a test changes one side.
benchsim::Scenario FlowComScenario() {
    benchsim::Scenario s;
    s.intake_flows = {60, 150, 300.02, 450, 600, 750};
    s.exhaust_flows = {45, 115, 230, 345, 460, 575};
    return s;
}

const char* const kCantFindAll = "Can't find Flow Com on Com Ports 1-8.";

// Holds what must outlive one opening: the app state, the run state, the clock and the grid. A
// test can open the screen twice and the second opening finds what the first one left.
class ReadingsCycle : public ::testing::Test {
protected:
    ReadingsCycle() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories.
        home = std::filesystem::temp_directory_path() /
               ("corvanta_cycle_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory under the same name, so it is emptied
        // before use.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        app.paths.home = home;
        app.paths.install = CORVANTA_DATA_DIR;
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "4";  // SF600, as the simulated FlowCom is set up
        // Range n of the bench stands at index 10 + n: range 3 is flows[2], "300.02", at index 13.
        // These are texts, as every spec value here is.
        const char* flows[] = {"60", "150", "300.02", "450", "600", "750"};
        for (int i = 0; i < 6; ++i) t.Spec(kSecBench, 11 + i) = flows[i];
        t.Spec(kSecBench, 7) = "0";
        t.Spec(kSecBench, 8) = "5";
        t.Spec(kSecTestOptions, 0) = "28";
        t.NumPoints = 5;
        t.PortCnt = 4;
        t.CurPort = 0;
        // Column 2 holds the point's range, so all five points start on range 3. Tests that need
        // another range overwrite the cell.
        for (int r = 1; r <= 5; ++r) t.Cell(0, r, 2) = "3";
        t.ColMin[1] = 0;
        t.ColMax[1] = 3;
        app.prefs.PrefValues[16] = 1;
        app.CompSpeed = 50000;
    }
    ~ReadingsCycle() override { std::filesystem::remove_all(home); }

    // One opening; step runs at every pass over the screen's events until the screen closes.
    void Open(ComPort& port, const std::function<void(ReadingsRun&)>& step) {
        // A test may have stopped the last opening by setting this to 1, so it is cleared before
        // the next one.
        app.link.StopReadings = 0;
        ReadingsView view;
        // The view has to exist before the run that takes it, so its callback reaches the run
        // through this pointer. It is captured by reference and is null until the run is built;
        // events must not be processed before then.
        ReadingsRun* self = nullptr;
        int events = 0;
        view.process_events = [&]() {
            // A screen that never closes would hang the whole test program. After 20000 passes the
            // test fails instead, and the screen is told to close.
            if (++events > 20000) {
                ADD_FAILURE() << "the readings screen did not close";
                self->CloseCommand();
                return;
            }
            step(*self);
        };
        ReadingsRun run(app, port, prompt, delay, clock, host, view);
        self = &run;
        run.SetRunState(&run_state);
        run.Run();
        // The run is destroyed when this function returns, so the label is copied out for the test
        // to check.
        last_label4 = run.Label4;
    }
    // A point counts as recorded only when every cell from column 3 to 7 holds text; one empty
    // cell is enough for false. Column 0 to 2 are not looked at, since the range in column 2 is
    // there from the start.
    bool PointRecorded(int row) const {
        for (int c = 3; c <= 7; ++c)
            if (app.test.Cell(0, row, c).empty()) return false;
        return true;
    }

    std::filesystem::path home;
    AppState app;
    ReadingsRunState run_state;
    // The clock must be declared before the delay, which takes its address; members are built in
    // the order of their declaration.
    FixedClock clock;
    InstantDelay delay{&clock};
    ScriptedPrompt prompt;
    GridHost host;
    std::string last_label4;
};

TEST_F(ReadingsCycle, AVanishedFlowComIsLookedForOnceThenTheScreenWaitsToBeClosed) {
    FlowComSimPort port(FlowComScenario(), clock);
    app.prefs.PrefValues[22] = 0;  // search the ports
    prompt.ExpectMessage(kCantFindAll, "", Buttons::OK, Answer::OK);
    int opens_after_message = -1, idle_turns = 0;
    Open(port, [&](ReadingsRun& r) {
        // The FlowCom is pulled only after three good readings, so this is a loss in the middle of
        // reading and not a bench that was missing from the start.
        if (r.session.ReadCount >= 3 && port.Present() && prompt.Remaining() == 1) port.Pull();
        if (!prompt.AllShown()) return;
        // The screen stays open and quiet: no further search, no box at every OK.
        if (opens_after_message < 0) opens_after_message = port.opens;
        // The turns are counted from the first pass after the box. The close is asked for at turn
        // 50, and since the test expects exactly 50, no further pass may follow it.
        if (++idle_turns == 50) r.CloseCommand();
    });
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(idle_turns, 50);
    EXPECT_EQ(port.opens, opens_after_message);
    EXPECT_EQ(last_label4,
              "No electronics found.  Close this screen (Esc), check the electronics and the cable, then press F5 to "
              "read again.");
    EXPECT_EQ(host.port_step, 0);
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_TRUE(host.cells.empty());

    // The FlowCom is back: the next opening reads it at once.
    port.PlugIn(FlowComScenario());
    int readings = 0;
    Open(port, [&](ReadingsRun& r) {
        // Taken at every pass because the run is gone once Open returns; the last value is the one
        // checked.
        readings = r.session.ReadCount;
        if (readings >= 5) r.CloseCommand();
    });
    EXPECT_GE(readings, 5);
    EXPECT_EQ(app.link.GoodPort, 1);
}

// Two boxes are expected in this order: first the lost recording, then the failed search. The 30
// quiet turns after them show that neither comes again.
TEST_F(ReadingsCycle, AFlowComPulledOutDuringARecordingSaysNothingWasRecordedAndIsLookedForOnce) {
    FlowComSimPort port(FlowComScenario(), clock);
    app.prefs.PrefValues[22] = 0;
    prompt.ExpectMessageAnyTitle(
        "The bench electronics did not deliver all the readings of this point, so nothing was recorded.  Check the "
        "FlowCom and its cable, then press F1 to record the point again.",
        Buttons::OK, Answer::OK);
    prompt.ExpectMessage(kCantFindAll, "", Buttons::OK, Answer::OK);
    bool pressed = false;
    int quiet_turns = 0;
    Open(port, [&](ReadingsRun& r) {
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            r.RecordCommand();
        }
        // The label gives the progress of the recording, so the cable goes when the point is begun
        // but not complete. Present() lets the pull happen once only.
        if (pressed && port.Present() && r.recording && r.display.Label1[0] == "2 of 5") port.Pull();
        if (prompt.AllShown() && ++quiet_turns == 30) r.CloseCommand();
    });
    EXPECT_EQ(quiet_turns, 30);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(PointRecorded(1));
    EXPECT_EQ(app.test.TestChanged, 0);
}

TEST_F(ReadingsCycle, ALateFlowComIsSaidToBeSlowAndEscEndsAtOnce) {
    benchsim::Scenario s = FlowComScenario();
    // The block comes 6 seconds after it was asked for, one second beyond the 5 the program waits,
    // so it still arrives but counts as late.
    s.faults.push_back({benchsim::Fault::Late, 1, 6});
    FlowComSimPort port(s, clock);
    app.prefs.PrefValues[22] = 1;
    prompt.ExpectMessageAnyTitle(
        CR("The electronics are answering too slowly: a reading came 6.0 seconds after it was asked for, and the "
           "program waits 5 seconds for each reading.\n\nThe readings go on as they come, but slowly, and a point is "
           "recorded only when all of its readings arrive.  Check the FlowCom and its cable (Help, Test Com Ports at "
           "the top of the Main Screen)."),
        Buttons::OK, Answer::OK);
    double esc_at = -1;
    int readings_at_esc = 0;
    // While the screen waits for a block the time passes inside the port, so the Esc has to be set
    // from the port's own wait and not from the step function.
    port.on_wait = [&]() {
        // Esc while the screen waits for the FlowCom's late block.
        if (esc_at < 0 && prompt.AllShown()) {
            esc_at = clock.Timer();
            app.link.StopReadings = 1;
        }
    };
    Open(port, [&](ReadingsRun& r) { readings_at_esc = r.session.ReadCount; });
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_GE(esc_at, 0);
    // The clock moves with the waits, so this measures simulated time. A stop that first sat out
    // the 6-second block would go over the half second.
    EXPECT_LT(clock.Timer() - esc_at, 0.5);
    EXPECT_GE(readings_at_esc, 1);
}

// The point is recorded twice, first with a usable test pressure and a matching range, then with a
// pressure of 0 and the FlowCom on range 4. The flow reading must come out the same, and only the
// note tells of the difference.
TEST_F(ReadingsCycle, ATestPressureThatIsNoNumberStillGivesTheFlowReadingAndTheRangeNote) {
    // The FlowCom on another range than the point's, and a main test pressure of 0 ("." is no number).
    benchsim::Scenario s = FlowComScenario();
    s.range = 4;
    FlowComSimPort recorded(FlowComScenario(), clock);
    app.prefs.PrefValues[22] = 1;
    // The same point recorded with a test pressure of 28, for its flow reading.
    auto record = [&](ComPort& port, std::string& note) {
        bool pressed = false;
        Open(port, [&](ReadingsRun& r) {
            if (!r.Note.empty()) note = r.Note;
            if (!pressed && r.session.ReadCount >= 9) {
                pressed = true;
                r.RecordCommand();
            }
            if (pressed && !r.recording && host.row == 2) r.CloseCommand();
        });
    };
    std::string note;
    record(recorded, note);
    ASSERT_TRUE(PointRecorded(1));
    const std::string flow_reading = app.test.Cell(0, 1, 4);
    // Without this the later comparison could be met by two zeros.
    EXPECT_NE(Val(flow_reading), 0);
    // The other cells keep their values from the first recording, so after this the check for a
    // recorded point depends on the second one filling column 4 again.
    app.test.Cell(0, 1, 4).clear();
    host.row = 1;
    host.main_test_pressure = "0 \" Test Pressure";
    FlowComSimPort port(s, clock);
    record(port, note);
    ASSERT_TRUE(PointRecorded(1));
    EXPECT_EQ(app.test.Cell(0, 1, 4), flow_reading);
    // The point is on range 3, 300.02 in the specs, while the FlowCom reports range 4, 450. The \r
    // parts the two lines of the note.
    EXPECT_EQ(note, "Program doesn't match FlowCom for:  Range(Int3 300.02 vs Int4 450.0)\rCFM recorded is accurate if "
                    "program settings are correct.");
}

TEST_F(ReadingsCycle, EveryPointShownArrangesTheOrificeIndicatorForItsRange) {
    // An SF 110 (an orifice bench) read through its FlowCom; points on ranges 3, 5 and none.
    benchsim::Scenario s = FlowComScenario();
    s.bench_code = 1;
    FlowComSimPort port(s, clock);
    app.prefs.PrefValues[22] = 1;
    // The spec and the simulated FlowCom's bench code are changed together, so that the two still
    // name the same bench.
    app.test.Spec(kSecBench, 0) = "1";
    app.test.Cell(0, 2, 2) = "5";
    app.test.Cell(0, 3, 2) = "";
    int step = 0;
    Open(port, [&](ReadingsRun& r) {
        if (r.session.ReadCount < 2) return;
        // The list counts from 0 and the table from 1, so index 1 is point 2.
        if (step == 0) r.PointListClick(1);  // point 2, range 5
        if (step == 1) r.PointListClick(2);  // point 3, no range: the list keeps its choice
        if (step == 2) r.PointListClick(0);
        if (++step == 3) r.CloseCommand();
    });
    // Opening on point 1 gives 3, point 2 gives 5, point 3 has no range and adds nothing, and
    // going back to point 1 gives the second 3.
    EXPECT_EQ(host.arranged, (std::vector<int>{3, 5, 3}));
}

// Walks through held, released, pressed, still held, released and pressed again. A point may come
// only from a change from up to down that the screen has seen for itself, so there are two presses
// that count and two points.
TEST_F(ReadingsCycle, TheFlowComsFootSwitchRecordsOnePointPerPress) {
    FlowComSimPort port(FlowComScenario(), clock);
    app.prefs.PrefValues[22] = 1;
    app.config.FootSwitchMode = 1;  // "Foot Switch Enabled"
    int stage = 0, since = 0;
    // Blocks the FlowCom has sent since the switch last changed.
    auto blocks = [&]() { return port.device().Requests() - since; };
    auto set_switch = [&](int down) {
        port.device().SetFootSwitch(down);
        since = port.device().Requests();
    };
    Open(port, [&](ReadingsRun& r) {
        // The stages move only between recordings, so a row that has changed belongs to a finished
        // point.
        if (r.recording) return;
        switch (stage) {
        case 0:  // held down from the opening on: nothing
            // The first reading has already been asked for here, so the call makes since greater
            // than 0 and this branch runs once only.
            if (r.session.ReadCount >= 1 && since == 0) set_switch(1);
            // Twelve blocks are more than the five readings of a point, so a recording started by
            // the held switch would have shown itself by now.
            if (since > 0 && blocks() >= 12) {
                EXPECT_FALSE(PointRecorded(1)) << "a switch held since the opening recorded a point";
                set_switch(0);
                stage = 1;
            }
            break;
        case 1:  // up for a reading, then pressed
            if (blocks() >= 2) {
                set_switch(1);
                stage = 2;
            }
            break;
        case 2:
            if (host.row == 2) stage = 3;
            break;
        case 3:  // still held after its point: no second point
            // Twenty blocks leave time for a whole second point, which would have moved the row to
            // 3.
            if (blocks() >= 20) {
                EXPECT_EQ(host.row, 2);
                set_switch(0);
                stage = 4;
            }
            break;
        case 4:  // released and pressed again
            if (blocks() >= 2) {
                set_switch(1);
                stage = 5;
            }
            break;
        case 5:
            // If the second press records nothing, the row stays at 2 and the pass limit in Open
            // ends the test with a failure.
            if (host.row == 3) r.CloseCommand();
            break;
        }
    });
    EXPECT_EQ(stage, 5);
    EXPECT_TRUE(PointRecorded(1));
    EXPECT_TRUE(PointRecorded(2));
    EXPECT_FALSE(PointRecorded(3));
}

// The close comes at "2 of 5", yet the point is written in full and the row moves on. The box
// recording below is closed at the same moment and must write nothing.
TEST_F(ReadingsCycle, CloseDuringAFlowComRecordingRecordsThePointFromItsWholeBlocks) {
    FlowComSimPort port(FlowComScenario(), clock);
    app.prefs.PrefValues[22] = 1;
    bool pressed = false;
    std::string live_test;
    Open(port, [&](ReadingsRun& r) {
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            // The live pressure is read just before F1. The label carries the inch mark, and the
            // recorded cell holds the same number without it.
            live_test = r.display.Label1[1];
            r.RecordCommand();
        }
        if (pressed && r.recording && r.display.Label1[0] == "2 of 5") r.CloseCommand();
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(live_test, "27.99 \"");
    EXPECT_TRUE(PointRecorded(1));
    EXPECT_EQ(app.test.Cell(0, 1, 3), "27.99");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(host.row, 2);
    EXPECT_EQ(host.port_step, 0);
}

TEST_F(ReadingsCycle, CloseDuringABoxRecordingSaysThePointWasNotRecorded) {
    app.test.Spec(kSecBench, 6) = "3";  // the second box model
    // Each row of the calibration takes three entries, of which the first two are set: row 2 fills
    // index 6 with "0" and index 7 with "0.01".
    for (int r = 0; r < 7; ++r) {
        app.test.Spec(kSecCalibration, 3 * r) = "0";
        app.test.Spec(kSecCalibration, 3 * r + 1) = "0.01";
    }
    benchsim::BoxScenario s;
    s.kind = benchsim::DeviceKind::OMIIOld;
    testing::BoxSimPort port(s, clock);
    prompt.ExpectMessage("The readings screen was closed before all the readings of this point were taken, so the "
                         "point was not recorded.  Open the readings screen again and press F1 to record it.",
                         "", Buttons::OK, Answer::OK);
    bool pressed = false;
    Open(port, [&](ReadingsRun& r) {
        if (!pressed && r.session.ReadCount >= 9) {
            pressed = true;
            r.RecordCommand();
        }
        if (pressed && r.recording && r.display.Label1[0] == "2 of 5") r.CloseCommand();
    });
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(PointRecorded(1));
    EXPECT_EQ(app.test.TestChanged, 0);
    // The row stays on the point, so it is the one that F1 records at the next opening.
    EXPECT_EQ(host.row, 1);
}

// The run is set up by hand and not through Open, because this mode needs its own prompt, a
// refresh callback and a bench chosen before Run.
TEST_F(ReadingsCycle, TheRangeLoadInTakesTheFlowComsOwnTimeAndNoMore) {
    benchsim::Scenario s = FlowComScenario();
    // These flows differ from those in the specs, so the loaded values can only have come from the
    // FlowCom.
    s.intake_flows = {62.5, 155.2, 301.4, 452.8, 603.1, 748.6};
    s.exhaust_flows = {47.1, 116.9, 232.3, 347.8, 461.2, 577.4};
    FlowComSimPort port(s, clock);
    port.paced = true;  // blocks take their time on the line, as at 9600 baud
    app.prefs.PrefValues[22] = 1;
    app.RangeLoadMode = 1;
    app.ChildFormUp = 1;
    double started = -1, asked = -1;
    // Notes the time of each box before passing it on to the scripted prompt. on_box has to be set
    // before the first message, since calling an empty std::function throws.
    struct TimedPrompt : Prompt {
        ScriptedPrompt& inner;
        std::function<void()> on_box;
        explicit TimedPrompt(ScriptedPrompt& p) : inner(p) {}
        Answer Message(const std::string& t, const std::string& title, Buttons b, Icon i, int d) override {
            on_box();
            return inner.Message(t, title, b, i, d);
        }
        std::optional<std::string> Input(const std::string& p, const std::string& t, const std::string& d) override {
            return inner.Input(p, t, d);
        }
    } timed(prompt);
    timed.on_box = [&]() { asked = clock.Timer(); };
    prompt.ExpectMessage("Do you want to Load In these Ranges read from the FlowCom ?", "Use FlowCom Ranges ?",
                         Buttons::YesNo, Answer::Yes);
    app.link.StopReadings = 0;
    ReadingsView view;
    ReadingsRun* self = nullptr;
    view.refresh = [&]() {
        // The time starts at the first refresh with the panel visible, so whatever goes before the
        // load-in is not counted.
        if (started < 0 && self->PanelVisible) started = clock.Timer();
    };
    ReadingsRun run(app, port, timed, delay, clock, host, view);
    self = &run;
    run.BenchListIndex = 4;
    run.BenchListText = "SF 600";
    run.Run();
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_TRUE(run.RangesLoaded.has_value());
    EXPECT_EQ(run.RangesLoaded->intake[0], "62.5");
    EXPECT_EQ(run.RangesLoaded->exhaust[5], "577.4");
    ASSERT_GE(started, 0);
    ASSERT_GT(asked, started);
    // Twelve ranges: the settings frames with their pauses and the read-back block each, on a
    // 9600-baud line; no time-out is waited out.
    const double protocol = RangeLoadInProtocolSeconds(328);
    // At 9600 baud with ten bits to a byte the line carries 960 bytes a second. One range takes
    // 1.2 + 0.364 = 1.564 seconds, twelve take 18.76, and the last block of 0.345 brings the sum
    // to about 19.11.
    EXPECT_NEAR(protocol, 12 * (1.2 + 349 / 960.0) + 331 / 960.0, 1e-9);
    // The pauses alone make 14.4 seconds, so a shorter time would mean that some were skipped. The
    // upper bound is about 24.8 seconds.
    EXPECT_GE(asked - started, 12 * 1.2);
    EXPECT_LT(asked - started, 1.3 * protocol);
    EXPECT_EQ(port.device().Resets(), 0);
    // The strict FlowCom took every settings frame: each came its pause after the one before.
    EXPECT_TRUE(port.device().PacingFaults().empty()) << ::testing::PrintToString(port.device().PacingFaults());
    EXPECT_EQ(port.device().Requests(), 12 + 1 + 4);  // a read-back a range, the last reading, the first four
}


// ---- a misbehaving bench, 30 seconds with the screen open -----------------------------------------

// Answers every box as a user who wants the screen to go on (No, Cancel, OK) and keeps them.
class UserPrompt : public Prompt {
public:
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon, int) override {
        // Title and text are kept together, so a failed check prints which boxes came up.
        boxes.push_back(title + " | " + text);
        switch (buttons) {
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel:
        case Buttons::OKCancel: return Answer::Cancel;
        default: return Answer::OK;
        }
    }
    std::optional<std::string> Input(const std::string& p, const std::string& title, const std::string&) override {
        boxes.push_back(title + " | " + p);
        // No value stands for an input box that was cancelled.
        return std::nullopt;
    }
    std::vector<std::string> boxes;
};

struct FaultCase {
    // The name of a file in the simulator's scenarios directory; it also becomes the name of the
    // test.
    const char* scenario;
    bool press_f1;         // the readings cannot be taken: a recording asked for must write nothing
    const char* note;      // what the message line says once the trouble is known ("" nothing)
    bool search = false;   // the program searches the ports (else it uses the bench's port)
    bool closes = false;   // the screen closes by itself after its box (the bench's port is gone)
};

// Lets GoogleTest print a case by its scenario; without it the parameter would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.scenario; }

// The fixture is already a test class, so only the parameter interface is added to it. Each case
// gets a fresh fixture with its own clock and app state.
class MisbehavingBench : public ReadingsCycle, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MisbehavingBench, ThirtySecondsBringAtMostOneBoxEscEndsAtOnceAndNothingIsRecorded) {
    const FaultCase c = GetParam();
    std::string text, error;
    ASSERT_EQ(ReadWholeFile(std::string(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/" + c.scenario, text, 1 << 16),
              ReadStatus::Ok);
    benchsim::Scenario flowcom;
    benchsim::BoxScenario box;
    // The file says which device it describes: box.kind decides below whether the FlowCom scenario
    // or the box scenario is used.
    ASSERT_TRUE(benchsim::ParseDeviceScenario(text, box, flowcom, error)) << error;
    std::unique_ptr<ComPort> port;
    std::function<void(std::function<void()>)> set_on_wait;
    if (box.kind == benchsim::DeviceKind::FlowCom) {
        auto p = std::make_unique<FlowComSimPort>(flowcom, clock);
        p->paced = true;  // a block takes its time on the line
        // The hook belongs to the concrete port class and can't be reached through ComPort. The
        // plain pointer stays valid after the move, since only the ownership changes hands and the
        // object stays where it is.
        set_on_wait = [raw = p.get()](std::function<void()> f) { raw->on_wait = std::move(f); };
        port = std::move(p);
    } else {
        app.test.Spec(kSecBench, 6) = box.kind == benchsim::DeviceKind::Box1 ? "2" : "3";
        for (int r = 0; r < 7; ++r) {
            app.test.Spec(kSecCalibration, 3 * r) = "0";
            app.test.Spec(kSecCalibration, 3 * r + 1) = "0.01";
        }
        auto p = std::make_unique<testing::BoxSimPort>(box, clock);
        set_on_wait = [raw = p.get()](std::function<void()> f) { raw->on_wait = std::move(f); };
        port = std::move(p);
    }
    app.prefs.PrefValues[22] = c.search ? 0 : 1;
    UserPrompt user;
    const double opened = clock.Timer();
    double esc_at = -1;
    // Presses Esc once, at the first call at or after 30 simulated seconds. It is called from the
    // events and from the port's waits, because a bench that doesn't answer may keep the screen in
    // a wait when the time is up. Without a run to close it sets the stop flag directly.
    auto tick = [&](ReadingsRun* r) {
        if (esc_at >= 0) return;
        if (clock.Timer() - opened >= 30) {
            esc_at = clock.Timer();
            if (r) r->CloseCommand(); else app.link.StopReadings = 1;
        }
    };
    set_on_wait([&]() { tick(nullptr); });
    app.link.StopReadings = 0;
    ReadingsView view;
    ReadingsRun* self = nullptr;
    int passes = 0;
    view.process_events = [&]() {
        // F1 is pressed at passes 50, 100, 150 and so on, so recordings are asked for before the
        // trouble is known and after it. Cases whose readings can be taken leave it out, as a
        // point would rightly be recorded there.
        if (++passes % 50 == 0 && c.press_f1) self->RecordCommand();
        tick(self);
    };
    std::string note_at_esc;
    bool stale_at_esc = false;
    // Keeps the state of the screen as it was last seen before Esc, since closing may change the
    // labels. When the note is empty the message is taken from Label4.
    auto look = [&]() {
        if (esc_at >= 0 || self == nullptr) return;
        note_at_esc = self->Note.empty() ? self->Label4 : self->Note;
        stale_at_esc = self->Stale;
    };
    // The look has to come before the tick: once the tick has set esc_at, nothing more is sampled.
    set_on_wait([&]() {
        look();
        tick(self);
    });
    view.refresh = look;
    ReadingsRun run(app, *port, user, delay, clock, host, view);
    self = &run;
    run.SetRunState(&run_state);
    run.Run();
    EXPECT_LE(user.boxes.size(), 1u) << ::testing::PrintToString(user.boxes);
    if (c.closes) {
        // esc_at is still -1 when the screen closed before the 30 seconds were over, which is what
        // a lost bench port must lead to.
        EXPECT_LT(esc_at, 0) << "the screen stayed open without its port";
        EXPECT_EQ(user.boxes.size(), 1u);
    } else {
        // The test stops here if Esc was never pressed, because the time measured from -1 would
        // mean nothing.
        ASSERT_GE(esc_at, 0) << "the screen closed by itself";
        EXPECT_LT(clock.Timer() - esc_at, 1.0) << "Esc took too long";
        // An empty note is found in any text, so for those cases this check always passes.
        EXPECT_NE(note_at_esc.find(c.note), std::string::npos) << note_at_esc;
        // The values shown are not live while the FlowCom does not deliver them.
        if (box.kind == benchsim::DeviceKind::FlowCom && *c.note != '\0') {
            EXPECT_TRUE(stale_at_esc);
        }
    }
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_TRUE(host.cells.empty());
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(PointRecorded(row)) << row;
}

// The values stand in the order of FaultCase's fields. The fourth switches the port search on and
// the fifth says that the screen closes by itself, so the vanishing FlowCom is run both ways.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, MisbehavingBench,
    ::testing::Values(
        FaultCase{"flowcom-silence", true, "No answer from the FlowCom on Com Port 1 ("},
        FaultCase{"flowcom-silence", true, "No answer from the FlowCom on Com Port 1 (", true},
        FaultCase{"flowcom-late", true, ""},
        FaultCase{"flowcom-short-block", true, "could not be read (cut short: 160 of 328 bytes)"},
        FaultCase{"flowcom-long-block", true, "could not be read (too long: 329 bytes for a block of 328)"},
        FaultCase{"flowcom-wrong-last-byte", true, "could not be read (no end-of-block byte at the end)"},
        FaultCase{"flowcom-garbled-hex", true, "could not be read (counts holding characters that are not hex digits)"},
        FaultCase{"flowcom-vanish", true, "No electronics found.", true},
        FaultCase{"flowcom-vanish", true, "", false, true},
        FaultCase{"flowcom-vanish-return", true, "No electronics found.", true},
        FaultCase{"dead", true, "The Ombrel II on Com Port 1 is not read (no answer to its set-up commands"},
        FaultCase{"omii-unknown", true, "The Ombrel II on Com Port 1 is not read (wrong answers to its set-up commands"},
        FaultCase{"omii-wrong-echo", true,
                  "The Ombrel II on Com Port 1 is not read (wrong answers to its set-up commands"},
        FaultCase{"omii-streaming", false, ""}, FaultCase{"omii-escape-in-frame", false, ""},
        FaultCase{"omii-frame-20", false, ""}),
    [](const ::testing::TestParamInfo<FaultCase>& i) {
        // GoogleTest wants unique names made of letters, digits and underscores. The dashes are
        // replaced and the suffixes tell apart cases that share a file: flowcom_silence and
        // flowcom_silence_searching.
        std::string n = i.param.scenario;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        if (i.param.search) n += "_searching";
        if (i.param.closes) n += "_bench_port_only";
        return n;
    });
}  // namespace
}  // namespace corvanta
