// One opening of the readings screen without its widgets: Load, the set-up before the first
// reading, the reading loop, the record command and keys, recording a test point, the test-point
// navigation and port-velocity recording. The screen shows what this holds and forwards its
// keys, menus and list choices; the main window is reached only through ReadingsHost.
#pragma once

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bench/box_link.h"
#include "bench/flowcom_link.h"
#include "bench/reading_display.h"
#include "bench/flowcom_ranges.h"
#include "bench/readings_calibration.h"
#include "bench/readings_layout.h"
#include "bench/readings_record.h"
#include "model/app_state.h"
#include "model/readings_handoff.h"

namespace corvanta {

// The help topic of the readings screen.
inline constexpr int kReadingsHelpTopic = 510;

// A recording asked for at set test pressures on a point without its set pressure: nothing is
// recorded, and the box says why.
inline constexpr const char* kNoSetPressureTitle = "Nothing Recorded";
std::string NoSetPressureText(int point);

// What the readings screen needs of the main window.
class ReadingsHost {
public:
    virtual ~ReadingsHost() = default;
    virtual int GridRow() = 0;
    virtual void SetGridRow(int row) = 0;
    virtual void SetGridCol(int col) = 0;
    virtual void SetGridCell(int row, int col, const std::string& text) = 0;
    virtual void SelectRow(int row) = 0;
    virtual void SelectCell(int row, int col) = 0;
    virtual int TopRow() = 0;
    virtual bool SetTopRow(int row) = 0;   // false: the grid refused it
    virtual int LeftCol() = 0;
    virtual bool SetLeftCol(int col) = 0;  // false: the grid refused it
    virtual std::string MainTestPressure() = 0;          // Label2(4)
    virtual std::string PortTabCaption(int port) = 0;    // Label1(port); "" outside the tabs
    virtual void DrawMainGraph() = 0;
    virtual void MarkProbe(int position, const std::string& title) = 0;  // -1: all black
    virtual void SetTimerEnabled(bool on) = 0;
    virtual bool ProbeCellOpen(int row) = 0;             // ProbeCellOpen(row, 22)
    virtual void SetPortStep(int step) = 0;              // PortStep for the main window's refresh
    // The side panel during a port-velocity survey: on, the small graph gives way to the port
    // outline with the numbered probe points (probe 1 marked); off, the small graph comes back.
    virtual void ShowProbePicture(bool on) { (void)on; }
    // The grid's layout and the orifice indicator for the range of the point shown (0: no range).
    virtual void ArrangeTestScreenForRange(int range) { (void)range; }
    // The help window at a topic and the one-time tip window; both return when the window closed.
    // The default shows nothing.
    virtual void ShowHelp(int topic) { (void)topic; }
    virtual void ShowTip(int tip) { (void)tip; }
};

// The screen's steps the run calls.
struct ReadingsView {
    std::function<void()> refresh;           // show labels, captions, lists and colours
    std::function<void()> process_events;    // one pass over pending window events
    std::function<void()> show;              // show the window (once loaded)
    std::function<void()> hide;              // hide the window (an unload from a handler)
    // The lift entry's text when the user typed in it since it last showed a point (then the
    // entry counts as shown again), else nothing.
    std::function<std::optional<std::string>()> typed_entry;
};

class ReadingsRun {
public:
    ReadingsRun(AppState& app, ComPort& port, Prompt& prompt, DelayTimer& delay, Clock& clock,
                ReadingsHost& host, ReadingsView view);

    // Load, set-up, first reading and the loop; returns when the screen is to close.
    void Run();
    // The program's values of the run that outlive an opening (default: this opening's own).
    void SetRunState(ReadingsRunState* state) { run_state_ = state ? state : &own_run_state_; }

    // Commands and keys.
    void RecordCommand();                      // F1, "Record (F1)"
    void CloseCommand();                       // Close, Esc
    void StepPort(int step);                   // F8 (-1), F9 (+1): unload at once
    void Deactivated();                        // another program screen took the activation
    // The program ends now, while this opening runs (nothing of the run goes on after it): a range
    // change half way is ended on the FlowCom (motor on, settings mode ended), its pauses waited by
    // pause.
    void EndNow(DelayTimer& pause);
    void PointListClick(int index);
    void RangeListClick(int index);
    void ProbeListClick(int index);
    void VelocityLiftListClick(int index);
    void LiftEntryLeft(const std::string& text); // Text3 lost the focus
    void LiftEntryFocused(const std::string& text);
    // Mode 0: start at the first survey row without a Vel #1 value; else at the grid's row.
    void StartPortVelocityRecording(int Mode);
    void StopPortVelocityRecording();
    // The four FlowCom commands of the Options menu, and the raw display and raw data flags.
    void OptionsCommand(const std::string& name);
    // The foot-switch menus: "Foot Switch Enabled" (1), "Use Test Temp (T1) Channel" (1, marks),
    // "Use Flow Temp (T2) Channel" (2), "Use Swirl Meter Channel" (3), "Foot Switch Disabled" (0).
    void FootSwitchCommand(int mode, bool update_marks);
    // "Re-Zero Pressure Readings": taken between two readings of the loop.
    void ZeroCommand();
    // "Eliminate Re-Zero Correction" and "ReZero Swirl/Tumble".
    void ElimReZeroCommand();
    void ZeroSwirlCommand();
    // "Enable Debugging Log File": the next opening writes the log.
    void EnableLogCommand();
    // The Help menu: the help window at the readings topic; the loop waits until it closed.
    void HelpCommand();

    // What the screen shows.
    ReadingDisplay display;
    ReadingsLayout layout;
    FlowComSession session;
    BoxSession box;
    FootSwitchMenus FootMenus;
    std::string Caption;
    std::string FrameCaption0 = "Set Test Pres.";
    int FrameColour0 = 0;          // palette colour of Frame3D1(0)'s caption
    std::string Label4;
    std::string Text3;             // the lift entry
    int LiftRow = 0;               // the grid row whose lift (data column 0) the entry shows
    std::string Note;              // the comparison's note (Label4 at the FlowCom)
    std::string Status;            // what a long command waits for (shown in Label4 before the rest)
    int NoteColour = 0;
    int Label0FontTenths = 135;
    int Label0Colour = 0;
    int Label6Colour = 0;          // palette: 0 black, 8 grey
    int Label9Colour = 8;
    int PointIndex = -1;
    int RangeIndex = -1;
    // The point (port and row) whose live reading uses a range chosen from the range list rather
    // than the range it was recorded with; {-1, 0} while none. Such a choice is the live reading's
    // only: the point's recorded range changes when a reading is recorded.
    int RangeChosenPort = -1;
    int RangeChosenRow = 0;
    int ProbeIndex = 0;
    int VelocityLiftIndex = -1;
    int PortVelMode = 0;
    std::string RecordCaption = "Record (F1)";  // mnuRecord
    bool unloaded = false;         // hidden by F8, F9 or deactivation
    bool Stale = false;            // the values shown are not live: the electronics stopped answering
    // The first value is the FlowCom's own set test pressure (testing at set pressures): read from the
    // device like the others, so not live either when they are not.
    bool FirstValueStale() const { return Stale && FrameCaption0 == "FC Test Pres."; }
    bool recording = false;
    std::string OtherDataText = " ";  // the bench's "Other Data" choice (read at activation)

    // The sensor calibration of this opening: the step pending, the two raw averages, and the
    // texts the user kept (for the calibration screen's boxes).
    int CalibStep = 0;
    double CalibRaw1 = 0;
    double CalibRaw2 = 0;
    double CalibFirstTrue = 0;
    std::optional<SensorCalibrationTexts> CalibKept;

    // The FlowCom's bench-type check and range load-in: the bench screen's type list (set by the
    // opener of a load-in), the results panel, and the ranges the user loaded.
    int BenchListIndex = -1;
    std::string BenchListText;
    bool PanelVisible = false;
    std::string Label2Text;
    RangePanel Panel;
    std::optional<FlowComRangeLoad> RangesLoaded;
    int UnitsCompared = 0;

private:
    void Load();
    void ReadWeatherCalHook();
    void Activate();
    void Pass();
    void WarnSlowAnswers();
    // After a reading of the loop: the note about readings that fail, or its end.
    void ShowLinkTrouble();
    void WaitForClose();
    void FlowComFootSwitch(int down);
    void RecordTestPoint();
    void ShowCurrentTestPoint();
    void CommitLiftEntry();
    // The range list follows the bench's range after the program itself changed it.
    void FollowBenchRange(int range);
    LinkHooks Hooks();
    FlowComLink Link();
    BoxLink Box();
    void CloseBoxStream();
    void CalibrationStep();
    bool RangeCheck();
    void UnitsCheck();
    void ReZero();
    void DebugLog(const std::string& line);
    void CloseDebugLog();
    void CloseFromLoop(bool close_stream);
    void Refresh();
    void Events();
    int Row();

    AppState& app_;
    ComPort& port_;
    Prompt& prompt_;
    DelayTimer& delay_;
    Clock& clock_;
    ReadingsHost& host_;
    ReadingsView view_;
    FlowContext ctx_;
    double range_value_ = 0;
    int PortVelAskOff = 0;
    int LastListIndex = -1;
    int LiftWarned = 0;
    int SlowWarned = 0;       // the electronics were said to answer too slowly in this opening
    std::string TroubleNote;  // the note about failing readings while it is shown
    std::string LiftEntryOld;
    std::ofstream log_;       // the debug log of this opening
    int ZeroRequest = 0;      // a re-zero waits for the end of the reading in progress
    std::string LastBlock;    // the FlowCom's data block of the latest reading
    std::string PortCaption;  // the caption's port part
    bool running_ = false;
    ReadingsRunState own_run_state_;
    ReadingsRunState* run_state_ = &own_run_state_;
};

// The re-zero corrections from the sums of five bench-off readings of the three pressure channels
// (each reading carries its sensor's calibration): sum / 5, divided by the sensor's factor when
// that is not 0. changed: a correction moved by more than 1 from its old value.
struct ReZeroResult {
    std::array<double, 3> corr{};
    bool changed = false;
};
ReZeroResult ComputeReZero(const std::array<double, 3>& sums, const std::array<double, 3>& factors,
                           const std::array<double, 3>& old);

// The debug log's file in the program home.
inline constexpr const char* kDebugLogFile = "FlowComDebug.log";

// A relative computer speed typed in for debugging, limited to what can be saved (32 bits).
long long LimitCompSpeed(double typed);

// The readings screen's caption suffix for a port: its tab caption and the F8/F9 hints.
std::string ReadingsPortCaption(const std::string& tab, int port, int PortCnt);

}  // namespace corvanta
