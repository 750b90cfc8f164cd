// The readings screen's handlers without a bench: the lift entry, starting and stopping a
// port-velocity survey, and what they leave in the test and the main grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "bench/readings_run.h"
#include "model/spec_tables.h"
#include "support/fixed_clock.h"
#include "support/scripted_com_port.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::FixedClock;
using testing::InstantDelay;
using testing::ScriptedComPort;
using testing::ScriptedPrompt;

// The main window as a grid of texts; the grid accepts left columns up to max_left.
class GridHost : public ReadingsHost {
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
        lefts_tried.push_back(c);
        if (c > max_left) return false;
        left = c;
        return true;
    }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int) override { return "Cyl 1"; }
    void DrawMainGraph() override {}
    void MarkProbe(int position, const std::string&) override { marked = position; }
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int) override { return true; }
    void SetPortStep(int) override {}
    void ShowProbePicture(bool on) override { probe_picture.push_back(on); }

    int row = 1, col = 1, top = 1, left = 1, max_left = 40, marked = -2;
    std::vector<int> lefts_tried;
    std::vector<bool> probe_picture;
    std::map<std::pair<int, int>, std::string> cells;
};

struct RunFixture {
    AppState app;
    ScriptedComPort port;
    ScriptedPrompt prompt;
    FixedClock clock;
    InstantDelay delay{&clock};
    GridHost host;
    std::optional<std::string> typed;  // what the user typed into the lift entry, not yet stored
    ReadingsRun run{app, port, prompt, delay, clock, host, View()};

    ReadingsView View() {
        ReadingsView v;
        v.typed_entry = [this]() {
            std::optional<std::string> t = typed;
            typed.reset();
            return t;
        };
        return v;
    }

    RunFixture() {
        TestTables& t = app.test;
        InitSpecMenuTables(t);
        t.Spec(kSecBench, 0) = "3";
        t.Spec(kSecBench, 13) = "300";
        t.NumPoints = 6;
        t.PortCnt = 4;
        t.CurPort = 0;
        t.ColMin[1] = 0;
        t.ColMax[1] = 2;
        for (int r = 1; r <= 6; ++r) t.Cell(0, r, 2) = "3";
        run.layout.RangeList = {{"Int 3", 3}};
    }
};

TEST(ReadingsRunLiftEntry, StoresTheLiftAndItsLD) {
    RunFixture f;
    TestTables& t = f.app.test;
    t.Spec(kSecHead, 1) = "1.8";  // intake valve diameter
    f.host.row = 3;
    f.run.LiftEntryFocused(".3");
    f.run.LiftEntryLeft("0.450");
    EXPECT_EQ(f.run.Text3, ".45");
    EXPECT_EQ(t.Cell(0, 3, 0), ".45");
    EXPECT_EQ(t.Cell(0, 3, 1), ".250");
    EXPECT_EQ((f.host.cells[{3, 1}]), ".45");
    EXPECT_EQ((f.host.cells[{3, 2}]), ".250");
    EXPECT_EQ(f.host.col, 2);  // the grid's current cell ends in the L/D column

    // Without a valve diameter the L/D is left as it was.
    t.Spec(kSecHead, 1) = "";
    f.run.LiftEntryFocused(".45");
    f.run.LiftEntryLeft(".5");
    EXPECT_EQ(t.Cell(0, 3, 0), ".5");
    EXPECT_EQ(t.Cell(0, 3, 1), ".250");
    EXPECT_EQ(f.host.col, 1);
}

TEST(ReadingsRunLiftEntry, ALiftOutsideTheColumnLimitsIsRefusedOnce) {
    RunFixture f;
    TestTables& t = f.app.test;
    t.Cell(0, 1, 0) = ".3";
    f.prompt.ExpectMessage("Valve Lift = 2.001.  Value must be between  0 and  2 .", "Warning", Buttons::OK,
                           Answer::OK);
    f.run.LiftEntryFocused(".3");
    f.run.LiftEntryLeft("2.001");
    EXPECT_EQ(f.run.Text3, ".3");
    // The leave that follows the warning (before the entry had the focus back) does nothing.
    f.run.LiftEntryLeft("2.001");
    EXPECT_TRUE(f.prompt.AllShown());
    EXPECT_EQ(t.Cell(0, 1, 0), ".3");
    EXPECT_TRUE(f.host.cells.empty());
}

TEST(ReadingsRunLiftEntry, AShownLiftIsNeverStoredAndATypedOneStaysWithItsPoint) {
    RunFixture f;
    TestTables& t = f.app.test;
    const char* lifts[] = {".100", ".200", ".300", ".400", ".500", ".600"};
    for (int r = 1; r <= 6; ++r) t.Cell(0, r, 0) = lifts[r - 1];
    f.run.PointListClick(2);
    EXPECT_EQ(f.run.Text3, ".300");
    EXPECT_EQ(f.run.LiftRow, 3);
    // Leaving the entry with the lift it showed stores nothing (".300" stays, no ".3").
    f.run.LiftEntryFocused(".300");
    f.run.LiftEntryLeft(".300");
    // The grid moved on without the entry showing it (a recording): still nothing is stored.
    f.host.row = 5;
    f.run.LiftEntryLeft(".300");
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.Cell(0, r, 0), lifts[r - 1]) << r;
    EXPECT_TRUE(f.host.cells.empty());

    // A lift typed for point 3 and not yet stored when the screen shows point 4: it goes to point 3.
    f.host.row = 3;
    f.typed = "0.350";
    f.run.PointListClick(3);
    EXPECT_EQ(t.Cell(0, 3, 0), ".35");
    EXPECT_EQ((f.host.cells[{3, 1}]), ".35");
    EXPECT_EQ(t.Cell(0, 4, 0), ".400");
    EXPECT_EQ(f.run.Text3, ".400");
    EXPECT_EQ(f.run.LiftRow, 4);
    EXPECT_EQ(f.host.row, 4);
    // Typed for point 4 while the grid is already on point 5: the entry's own point takes it.
    f.host.row = 5;
    f.run.LiftEntryLeft(".45");
    EXPECT_EQ(t.Cell(0, 4, 0), ".45");
    EXPECT_EQ(t.Cell(0, 5, 0), ".500");
}

// Found by the monkey: with no test open, the main window's port steps had taken the port shown
// outside the tables, and a lift typed on the readings screen was written there (a crash).
TEST(ReadingsRunLiftEntry, NothingIsStoredForAPortOutsideTheTables) {
    for (const int port : {-2, -1, kPortCount}) {
        SCOPED_TRACE(port);
        RunFixture f;
        f.app.test.CurPort = port;
        f.host.row = 3;
        f.run.LiftEntryFocused("");
        f.run.LiftEntryLeft(".45");
        EXPECT_EQ(f.run.Text3, ".45");  // the entry shows what was typed
        EXPECT_EQ(f.host.cells.count({3, 1}), 0u);
        EXPECT_EQ(f.host.cells.count({3, 2}), 0u);
        // A range chosen from the list is not stored either (the sanitized run of the tests sees a
        // write outside the tables).
        f.run.RangeIndex = -1;
        f.run.RangeListClick(0);
        for (int p = 0; p < kPortCount; ++p) {
            EXPECT_EQ(f.app.test.Cell(p, 3, 0), "") << p;
            if (p > 0) {
                EXPECT_EQ(f.app.test.Cell(p, 3, 2), "") << p;
            }
        }
        EXPECT_TRUE(f.prompt.AllShown());
    }
}

// Found trying the screen out: a range picked from the range list for the live reading was written
// into the recorded point (its range, the main grid's cell) without the test counting as changed,
// so the main window showed that point's flow from a range it was never recorded on, and the
// change was lost on the next open or kept by a Save. The range is the live reading's until a
// reading is recorded.
TEST(ReadingsRunRangeList, ARangePickedForTheLiveReadingLeavesTheRecordedPointAsItWas) {
    RunFixture f;
    TestTables& t = f.app.test;
    f.run.layout.RangeList = {{"Int 1", 1}, {"Int 3", 3}, {"Int 4", 4}};
    t.Cell(0, 1, 2) = "1";
    t.Cell(0, 1, 7) = "34.1";
    f.run.PointListClick(0);
    ASSERT_EQ(f.run.RangeIndex, 0);

    f.run.RangeListClick(1);  // "Int 3" for the live reading of point 1
    EXPECT_EQ(f.run.RangeIndex, 1);
    EXPECT_EQ(t.Cell(0, 1, 2), "1");
    EXPECT_EQ(t.Cell(0, 1, 7), "34.1");
    EXPECT_EQ(f.host.cells.count({1, 3}), 0u);
    EXPECT_EQ(t.TestChanged, 0);
    EXPECT_EQ(f.app.AutoSavePending, 0);

    // The point shown again (here by a probe position picked): the live range stays the one picked.
    f.run.ProbeListClick(0);
    EXPECT_EQ(f.run.RangeIndex, 1);

    // Another point shows its own recorded range, and so does point 1 when it comes back.
    f.run.PointListClick(1);
    EXPECT_EQ(f.run.RangeIndex, 1);  // point 2 was recorded on range 3
    f.run.RangeListClick(2);
    f.run.PointListClick(0);
    EXPECT_EQ(f.run.RangeIndex, 0);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.Cell(0, r, 2), r == 1 ? "1" : "3") << r;
    EXPECT_EQ(t.TestChanged, 0);
    EXPECT_TRUE(f.prompt.AllShown());
}

// Found trying the screen out: after "Force Bench to Change Range" the bench read on the new range
// while the range list (and so the live flow and a reading recorded then) kept the old one.
TEST(ReadingsRunRangeList, TheRangeListFollowsTheBenchAfterTheProgramChangedItsRange) {
    struct Case {
        const char* name;
        const char* range;      // answered to "Enter the new flow range"
        const char* delay;      // answered to the motor delay, nullptr: cancelled
        int range_index_after;  // of "Int 1", "Int 3", "Int 4"
    } cases[] = {
        {"to a listed range", "4", "5", 2},
        {"to a range the list lacks", "7", "5", 1},
        {"cancelled", "4", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        TestTables& t = f.app.test;
        f.run.layout.RangeList = {{"Int 1", 1}, {"Int 3", 3}, {"Int 4", 4}};
        f.port.AddDevice(1);
        f.run.PointListClick(0);
        ASSERT_EQ(f.run.RangeIndex, 1);
        f.prompt.ExpectInput("Enter the new flow range (from 1 to 10).", "Flow Range", std::string(c.range));
        if (c.delay) {
            f.prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", std::string(c.delay));
            f.prompt.ExpectMessage("Done", "", Buttons::OK, Answer::OK);
        } else {
            f.prompt.ExpectInput("Enter delay time for motor (from 5 to 60).", "Delay Time", std::nullopt);
        }
        f.run.OptionsCommand("mnuChangeRange");
        EXPECT_TRUE(f.prompt.AllShown());
        EXPECT_EQ(f.run.RangeIndex, c.range_index_after);
        // What was recorded stays: the next recording takes the range.
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.Cell(0, r, 2), "3") << r;
        EXPECT_EQ(t.TestChanged, 0);
        // The screen keeps the bench's range while it shows the point.
        f.run.ProbeListClick(0);
        EXPECT_EQ(f.run.RangeIndex, c.range_index_after);
    }
}

TEST(ReadingsRunRecord, F1DisarmsTheFootSwitchAndEmptiesTheMaxedOutWarnings) {
    RunFixture f;
    ReadingsRunState state;
    f.run.SetRunState(&state);
    state.FootSwitchArmed = 1;  // a press half made on a temperature channel
    f.app.link.MaxedOutText = " ~ Flow Pressure Sensor is Maxed out (inaccurate reading)";
    f.run.RecordCommand();
    EXPECT_EQ(state.FootSwitchArmed, 0);
    EXPECT_EQ(f.app.link.MaxedOutText, "");
    EXPECT_EQ(f.run.session.RecordRequest, 1);
    EXPECT_EQ(f.run.session.DelayedRecord, 0);  // no settle time
}

TEST(PortVelocitySurvey, NoSurveyRowSaysWhichLiftsItLookedFor) {
    struct Case {
        const char* option18;
        const char* lifts;
    } cases[] = {{"1", ".4"}, {"2", ".4 or .5"}};
    for (const Case& c : cases) {
        RunFixture f;
        f.app.test.Spec(kSecTestOptions, 18) = c.option18;
        f.app.test.Spec(kSecTestOptions, 20) = ".4";
        f.app.test.Spec(kSecTestOptions, 21) = ".5";
        f.prompt.ExpectMessageAnyTitle(
            CR(std::string("No Valve Lifts found which match the Valve Lift for recording Port Velocity: \n\n      ") +
               c.lifts +
               " inches valve lift.\n\nClick on Test Options at the top of the Main Screen to set the Valve Lifts "
               "for recording Port Velocity, or be sure there is a Valve Lift which matches one of these numbers in "
               "the Test Data screen."),
            Buttons::OK, Answer::OK);
        f.run.StartPortVelocityRecording(0);
        EXPECT_TRUE(f.prompt.AllShown()) << c.option18;
        EXPECT_EQ(f.run.PortVelMode, 0) << c.option18;
        EXPECT_EQ(f.run.RecordCaption, "Record (F1)") << c.option18;
        EXPECT_TRUE(f.host.probe_picture.empty()) << c.option18;
    }
}

TEST(PortVelocitySurvey, StartFromTheMenuTakesTheFirstRowWithoutVelocities) {
    RunFixture f;
    TestTables& t = f.app.test;
    f.run.layout.VelocityLiftList = {{" 2 .2\"", 2}, {" 4 .4\"", 4}, {" 5 .5\"", 5}};
    t.Cell(0, 2, 21) = "120";
    t.Cell(0, 4, 21) = " 0";
    f.host.max_left = 18;
    f.run.ProbeIndex = 4;
    f.run.StartPortVelocityRecording(0);
    EXPECT_EQ(f.run.PortVelMode, 1);
    EXPECT_EQ(f.host.row, 4);
    EXPECT_EQ(f.run.VelocityLiftIndex, 1);
    EXPECT_EQ(f.run.ProbeIndex, 0);
    EXPECT_EQ(f.run.RecordCaption, "Record Vel (F1)");
    EXPECT_EQ(f.host.probe_picture, std::vector<bool>{true});
    EXPECT_EQ(f.host.marked, 0);
    // The left column 21 is asked for; the grid refuses down to the first it takes. The shown
    // point then puts the Vel #1 cell six columns right of the left column.
    const std::vector<int> down{21, 20, 19, 18};
    EXPECT_NE(std::search(f.host.lefts_tried.begin(), f.host.lefts_tried.end(), down.begin(), down.end()),
              f.host.lefts_tried.end());
    EXPECT_EQ(f.host.left, 16);
    EXPECT_EQ(f.host.col, 22);

    // Every row already surveyed: the first row of the list.
    RunFixture g;
    g.run.layout.VelocityLiftList = {{" 2 .2\"", 2}, {" 4 .4\"", 4}};
    g.app.test.Cell(0, 2, 21) = "120";
    g.app.test.Cell(0, 4, 21) = "130";
    g.host.row = 6;
    g.run.StartPortVelocityRecording(0);
    EXPECT_EQ(g.host.row, 2);
    EXPECT_EQ(g.run.VelocityLiftIndex, 0);
}

TEST(PortVelocitySurvey, StartAfterARecordedPointKeepsItsRowAndStopRestores) {
    RunFixture f;
    f.run.layout.VelocityLiftList = {{" 2 .2\"", 2}, {" 4 .4\"", 4}};
    f.host.row = 4;
    f.run.StartPortVelocityRecording(1);
    EXPECT_EQ(f.host.row, 4);
    EXPECT_EQ(f.run.VelocityLiftIndex, 1);
    EXPECT_EQ(f.host.col, 22);
    EXPECT_EQ(f.host.left, 21);

    f.run.StopPortVelocityRecording();
    EXPECT_EQ(f.run.PortVelMode, 0);
    EXPECT_EQ(f.run.RecordCaption, "Record (F1)");
    EXPECT_EQ(f.host.left, 1);
    EXPECT_EQ(f.host.probe_picture, (std::vector<bool>{true, false}));

    // A row that is not in the list (the list and the grid disagree): the first row.
    RunFixture g;
    g.run.layout.VelocityLiftList = {{" 2 .2\"", 2}, {" 4 .4\"", 4}};
    g.host.row = 3;
    g.run.StartPortVelocityRecording(1);
    EXPECT_EQ(g.host.row, 2);
}

}  // namespace
}  // namespace corvanta
