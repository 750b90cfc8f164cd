// One opening of the readings screen without its widgets: Load, the set-up before the first
// reading, the reading loop, the record command and keys, recording a test point, the test-point
// navigation and port-velocity recording. The screen shows what this holds and forwards its
// keys, menus and list choices; the main window is reached only through ReadingsHost.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "bench/flowcom_link.h"
#include "bench/reading_display.h"
#include "bench/readings_layout.h"
#include "bench/readings_record.h"
#include "model/app_state.h"

namespace corvanta {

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
};

// The screen's steps the run calls.
struct ReadingsView {
    std::function<void()> refresh;           // show labels, captions, lists and colours
    std::function<void()> process_events;    // one pass over pending window events
    std::function<void()> hide;              // hide the window (an unload from a handler)
};

class ReadingsRun {
public:
    ReadingsRun(AppState& app, ComPort& port, Prompt& prompt, DelayTimer& delay, Clock& clock,
                ReadingsHost& host, ReadingsView view);

    // Load, set-up, first reading and the loop; returns when the screen is to close.
    void Run();

    // Commands and keys.
    void RecordCommand();                      // F1, "Record (F1)"
    void CloseCommand();                       // Close, Esc
    void StepPort(int step);                   // F8 (-1), F9 (+1): unload at once
    void Deactivated();                        // another program screen took the activation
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

    // What the screen shows.
    ReadingDisplay display;
    ReadingsLayout layout;
    FlowComSession session;
    std::string Caption;
    std::string FrameCaption0 = "Set Test Pres.";
    int FrameColour0 = 0;          // palette colour of Frame3D1(0)'s caption
    std::string Label4;
    std::string Text3;             // the lift entry
    std::string Note;              // the comparison's note (Label4 at the FlowCom)
    int NoteColour = 0;
    int Label0FontTenths = 135;
    int Label0Colour = 0;
    int Label6Colour = 0;          // palette: 0 black, 8 grey
    int Label9Colour = 8;
    int PointIndex = -1;
    int RangeIndex = -1;
    int ProbeIndex = 0;
    int VelocityLiftIndex = -1;
    int PortVelMode = 0;
    std::string RecordCaption = "Record (F1)";  // mnuRecord
    bool unloaded = false;         // hidden by F8, F9 or deactivation
    bool recording = false;
    std::string OtherDataText = " ";  // the bench's "Other Data" choice (read at activation)

private:
    void Load();
    void ReadWeatherCalHook();
    void Activate();
    void Pass();
    void RecordTestPoint();
    void ShowCurrentTestPoint();
    LinkHooks Hooks();
    FlowComLink Link();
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
    std::string LiftEntryOld;
    bool running_ = false;
};

// The readings screen's caption suffix for a port: its tab caption and the F8/F9 hints.
std::string ReadingsPortCaption(const std::string& tab, int port, int PortCnt);

}  // namespace corvanta
