// One opening of the readings screen: load, set-up, the reading loop, recording and navigation.
#include "bench/readings_run.h"

#include <cmath>
#include <functional>
#include <filesystem>
#include <tuple>

#include "calc/port_geometry.h"
#include "bench/readings_navigation.h"
#include "model/lift_points.h"
#include "bench/flowcom_block.h"
#include "model/comp_speed.h"
#include "model/combo_lists.h"
#include "model/registers.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// Shown by RecordTestPoint when a pass ended in NoReply or NoPort and no slow answer has been
// measured. With a measured delay, SlowRecordingText is used instead, since it can name the
// seconds.
const char* const kMissedReadingsText =
    "The bench electronics did not deliver all the readings of this point, so nothing was recorded.  Check the "
    "FlowCom and its cable, then press F1 to record the point again.";

// Belongs to a recording that StopReadings ended without a timeout. A box's recording gets it
// whenever it is closed early. A FlowCom's gets it only if some pass brought no usable block,
// because its remaining passes otherwise reuse the last one.
const char* const kClosedNotRecordedText =
    "The readings screen was closed before all the readings of this point were taken, so the point was not "
    "recorded.  Open the readings screen again and press F1 to record it.";

// WaitForClose puts this in Label4 and leaves it there. It tells the user to close the screen
// because no further search for the electronics is made during this opening.
const char* const kPortNotFoundNote =
    "No electronics found.  Close this screen (Esc), check the electronics and the cable, then press F5 to read "
    "again.";

// The measured delay is rounded to one decimal, so 7.26 seconds reads as 7.3. The timeout comes
// from session.ReadTimeout at the moment of the warning, so the text stays right if that limit is
// changed.
std::string SlowAnswerText(double seconds, double timeout) {
    return "The electronics are answering too slowly: a reading came " + Trim(Format(seconds, "####0.0")) +
           " seconds after it was asked for, and the program waits " + Trim(Str(timeout)) +
           " seconds for each reading.\r\rThe readings go on as they come, but slowly, and a point is recorded only "
           "when all of its readings arrive.  Check the FlowCom and its cable (Help, Test Com Ports at the top of the "
           "Main Screen).";
}

// RecordTestPoint picks this text when SlowAnswerSeconds is above 0, so the user learns that the
// electronics did answer, but too late for the point to be completed.
std::string SlowRecordingText(double seconds) {
    return "The bench electronics answered too slowly (" + Trim(Format(seconds, "####0.0")) +
           " seconds for a reading) to deliver all the readings of this point, so nothing was recorded.  Check the "
           "FlowCom and its cable, then press F1 to record the point again.";
}

// Load shows this and refuses the opening when reading pairs are asked for while DeviceType is 0.
const char* const kFlowComPairsText =
    "The range calibration takes its reading pairs from the Ombrel electronics only.  The FlowCom keeps its own "
    "range calibration: calibrate its ranges on the FlowCom itself.";

const char* const kReZeroAskText =
    "Did you want to 'Re-Zero' the pressure sensor readings?\r\rTo 'Re-Zero' the pressure sensors, turn off the "
    "bench to produce 0 pressure on all sensors.  When the bench has been Off for 20 seconds or more, click on Yes "
    "below to let the sensors read a true 0 pressure.\r\rNote that this only corrects the pressure readings in the "
    "Corvanta Program.  The FlowCom's zero reading will not be corrected.\r\rClick on No or Cancel to keep the "
    "current sensor settings.";
// ReZero asks this when ComputeReZero finds that at least one of the three corrections moved by
// more than 1. An answer other than Yes puts the old corrections back.
const char* const kReZeroChangedText =
    "There was a significant change in zero setting.  This may be due to the bench not being off for a long enough "
    "time.\r\rYou may want to try this process again (click on No or Cancel now).  If you have tried this once "
    "already, then click on Yes below to use these new settings.\r\rDo you want to use these new Zero settings "
    "anyway?";
// Shown after the old corrections have been restored, so its statement that the settings were not
// changed holds at that moment. It is left out when the screen is being closed.
const char* const kReZeroMissedText =
    "The bench electronics did not deliver all five zero readings, so the pressure zero settings were not changed.  "
    "Check the electronics and its cable, then re-zero again.";
const char* const kElimReZeroText =
    "This will eliminate any 'Re-Zero' correction you may have done previously.  Pick 'Yes' below to make the "
    "Corvanta program's readings match the original calibration of the electronics (even if the calibration is "
    "wrong).\r\r(This will not change any past readings, but will just affect future readings.)";

// Compares field by field from the year down, so 1 January 00:00:00 is later than 31 December
// 23:59:59 of the year before. The comparison is strict: at exactly session.RecordAfter a delayed
// recording still waits.
bool Later(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

}  // namespace

// point is the 1-based grid row, the same number RecordTestPoint reads from Row().
std::string NoSetPressureText(int point) {
    return "Point " + Trim(Str(point)) +
           " has no Set Test Pressure, so it was not recorded.  Type the test pressure for this point in the 'Set "
           "Pres' box, then press F1 to record it.";
}

// port counts from 0, so F8 is offered from the second port on and F9 up to the one before last.
// With PortCnt 3, port 0 gives the tab text and "F9>", port 1 gives both keys and port 2 gives F8
// alone. A single port gets neither.
std::string ReadingsPortCaption(const std::string& tab, int port, int PortCnt) {
    std::string c = tab + "   ";
    if (port > 0) c += "<F8  ";
    if (port < PortCnt - 1) c += "F9>";
    return c;
}

ReadingsRun::ReadingsRun(AppState& app, ComPort& port, Prompt& prompt, DelayTimer& delay, Clock& clock,
                         ReadingsHost& host, ReadingsView view)
    : app_(app), port_(port), prompt_(prompt), delay_(delay), clock_(clock), host_(host), view_(std::move(view)) {}

// Does nothing once the screen is unloaded, so methods may finish setting their fields and call
// this without checking first. Input is not handled here; that is the job of Events.
void ReadingsRun::Refresh() {
    if (view_.refresh && !unloaded) view_.refresh();
}

// Running the pending events can call the commands of this same object, such as Close, F8 or a
// deactivation. StopReadings and unloaded may therefore differ after the call, which is why
// callers test them again before going on.
void ReadingsRun::Events() {
    if (view_.process_events) view_.process_events();
}

// The grid holds the current point, so the row is asked for each time and no copy is kept here.
// Rows count from 1; PointIndex is this number less 1.
int ReadingsRun::Row() { return host_.GridRow(); }

// The callbacks capture this object and read its fields when they are called, not when they are
// built. They must not be kept beyond the life of the ReadingsRun.
LinkHooks ReadingsRun::Hooks() {
    LinkHooks h;
    h.compare_inputs = [this]() {
        CompareInputs in;
        const TestTables& t = app_.test;
        in.bench_type = static_cast<int>(t.SpecNum(kSecBench, 0));
        // In this mode column 0 of the test data holds set test pressures instead of lifts, so
        // Text3, passed on below as the entry text, is a pressure as well. RecordTestPoint and
        // LiftEntryLeft use the same two conditions.
        in.at_set_pressures = t.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1;
        in.entry_text = Text3;
        in.main_test_pres = Val(host_.MainTestPressure());
        // CurPort is checked before it is used as an index. Outside the table the leakage keeps
        // the default of CompareInputs.
        if (t.CurPort >= 0 && t.CurPort < kPortCount) in.port_leak = t.PortLeak[t.CurPort];
        // The range has to be set before the next line, which looks up the flow belonging to that
        // range.
        in.program_range = RangeOfEntry(layout, RangeIndex);
        in.range_flow = ProgramRangeFlow(t, in.bench_type, in.program_range, t.IntExh, app_.prefs.Metric());
        in.IntExh = t.IntExh;
        in.FlowFmt = t.FlowFmt;
        in.CalibSensorName = layout.CalibSensorName;
        in.previous_note = Note;
        return in;
    };
    // While a point is being recorded the frame says "Reading" and Label1[0] holds the pass
    // counter. The comparison made with every reading must not overwrite them, so both are held
    // back; the note and its colour may still change.
    h.apply_comparison = [this](const CompareResult& r) {
        if (!r.frame_caption.empty() && !recording) FrameCaption0 = r.frame_caption;
        if (r.label0 && !recording) display.Label1[0] = *r.label0;
        if (r.note == NoteAction::Show) Note = r.note_text;
        if (r.note == NoteAction::Hide) Note.clear();
        // A negative colour means that the comparison leaves the present colour as it is.
        if (r.note_colour >= 0) NoteColour = r.note_colour;
        Refresh();
    };
    // DisplayReading works from the display structure, so the values that the link keeps in
    // session are copied there first. Without the copies the screen would show the side, range
    // flow or calibration of an earlier reading.
    auto show = [this]() {
        display.FlowPresCalibration = session.FlowPresCalibration;
        display.FlowComSide = session.FlowComSide;
        // range_value_ is the output argument handed to TakeReading by Activate, Pass, ReZero and
        // RecordTestPoint, so it carries the range flow of the latest of those readings.
        display.FlowComRangeFlow = range_value_;
        display.LiveRange = RangeOfEntry(layout, RangeIndex);
        DisplayCall call;
        call.mode = 0;
        call.RecordRequest = session.RecordRequest;
        call.PortVelMode = PortVelMode;
        call.row = Row();
        DisplayReading(display, session.ReadingValue, app_.test, app_.prefs, ctx_, prompt_, call);
        Refresh();
    };
    h.display = show;
    // The box link is built for this one reading and its lasting state stays in box. The mode and
    // channel count are copied to display afterwards, since the reading may have changed them and
    // display keeps its own copies.
    h.box_reading = [this](int) {
        const bool ok = Box().TakeBoxReading();
        display.OMIIMode = box.OMIIMode;
        display.ChanCount = box.ChanCount;
        return ok;
    };
    h.get_entry = [this]() { return Text3; };
    h.set_entry = [this](const std::string& s) {
        Text3 = s;
        Refresh();
    };
    h.process_events = [this]() { Events(); };
    h.debug_log = [this](const std::string& line) { DebugLog(line); };
    h.set_status = [this](const std::string& text) {
        // The same status may be reported again and again during a reading; returning here avoids
        // a repaint for a text already shown.
        if (Status == text) return;
        Status = text;
        Refresh();
    };
    h.foot_switch = [this](int down) { FlowComFootSwitch(down); };
    return h;
}

// The FlowCom's foot switch: a press (the switch seen up, then down) asks for one recording, as a
// box's switch does; a switch held down asks only once. The Record command disarms it, so a press
// begun before the command does not count.
void ReadingsRun::FlowComFootSwitch(int down) {
    // A mode of 0 or less means that no foot switch is in use. The armed flag is then left as it
    // was.
    if (app_.config.FootSwitchMode <= 0) return;
    // The flag lives in run_state_ and so outlasts a single reading. For the successive states
    // down, down, up, down, down from a disarmed start, the first two do nothing, up arms, the
    // next down asks for one recording and disarms, and the last does nothing.
    int& armed = run_state_->FootSwitchArmed;
    if (down == 0) {
        armed = 1;
        return;
    }
    if (armed != 1) return;
    armed = 0;
    // During a calibration the press is used up without a request, because CalibrationStep starts
    // the recordings itself after its prompts.
    if (app_.CalibSensor == 0) session.RecordRequest = 1;
}

void ReadingsRun::DebugLog(const std::string& line) {
    // Every line is flushed, so the log is complete up to its last line even if the program ends
    // abruptly. The stream is opened in binary, so the carriage return and line feed written here
    // reach the file unchanged.
    if (log_.is_open()) log_ << line << "\r\n" << std::flush;
}

// The log is closed at every unload, also when logging was asked for again during this opening.
void ReadingsRun::CloseDebugLog() {
    // Load calls this before it may open a new log, and Run calls it at the end. Most openings
    // have no log, and then no end line is written either.
    if (!log_.is_open()) return;
    DebugLog("End Log " + Format(clock_.Timer(), "#######.0000"));
    log_.close();
}

void ReadingsRun::EnableLogCommand() {
    // The state 2 is a request for the next opening. Load turns it into 1 and opens the file; an
    // opening without a request sets it to 0, so a request holds for one opening.
    app_.link.DebugLogState = 2;
    prompt_.Message(
        "The next time you enter the FlowCom/Electronics screen, a log file will be written called "
        "'FlowComDebug.log'.",
        "", Buttons::OK);
}

// Brings a typed number into the 32-bit integer range before rounding, since llround has no
// defined result for a value that does not fit. 3000000000 becomes 2147483647, and 2.5 becomes 3
// because halves are rounded away from zero.
long long LimitCompSpeed(double typed) {
    // Written as a negated comparison so that a value that is not a number, for which every
    // comparison is false, also ends here instead of reaching llround.
    if (!(typed > -2147483648.0)) return -2147483648LL;
    if (typed > 2147483647.0) return 2147483647LL;
    return std::llround(typed);
}

// Deactivated leaves the screen alone while ChildFormUp is not 0, which is what keeps the help
// window from closing it. The earlier value is put back instead of 0, so help opened while another
// child window is up does not end that window's protection.
void ReadingsRun::HelpCommand() {
    // The screen stays open while the help window has the focus, and the next port message
    // is not shown.
    const int child_up = app_.ChildFormUp;
    app_.ChildFormUp = 1;
    session.HelpOpened = 1;
    host_.ShowHelp(kReadingsHelpTopic);
    app_.ChildFormUp = child_up;
}

// A new link is made for each use. What must last from one reading to the next is in app_ and
// session, which are handed over by reference, so links made one after the other continue the same
// work.
FlowComLink ReadingsRun::Link() { return FlowComLink(app_, session, port_, prompt_, delay_, clock_, Hooks()); }

// Supplies a box link with its callbacks, in the same way as Link does for the FlowCom. The state
// that must survive between readings stays in box, session and run_state_.
BoxLink ReadingsRun::Box() {
    BoxHooks h;
    h.process_events = [this]() { Events(); };
    h.label4 = [this](const std::string& text) {
        Label4 = text;
        // While the box is not read, what is shown was read before: not live (a good reading
        // clears the note, and the values are live again).
        Stale = !box.TroubleNote.empty();
        Refresh();
    };
    h.show_barometer_frame = [this]() {
        layout.Frame[10].visible = true;
        Refresh();
    };
    // Goes through the display callback of Hooks, so a box and a FlowCom reading are shown by the
    // same code. The mode and channel count must be copied first, because DisplayReading is given
    // the display structure and not box.
    h.display = [this]() {
        display.OMIIMode = box.OMIIMode;
        display.ChanCount = box.ChanCount;
        Hooks().display();
    };
    h.check_marks = [this]() {
        FootMenus = EnableCheckMarks(box.OMIIMode, app_.config.FootSwitchMode, FootMenus);
        Refresh();
    };
    h.debug_log = [this](const std::string& line) { DebugLog(line); };
    return BoxLink(app_, *run_state_, session, box, port_, prompt_, delay_, clock_, h);
}

// Applies to device types 1 and 2 while OMIIMode is 1. For the FlowCom, or for a box in another
// mode, there is nothing to close and the call does nothing.
void ReadingsRun::CloseBoxStream() {
    if ((session.DeviceType == 1 || session.DeviceType == 2) && box.OMIIMode == 1) Box().CloseOMII();
}

// The mode is stored in the configuration, where FlowComFootSwitch reads it, so it counts from the
// next switch state on. With update_marks false, the menu marks stay as they are.
void ReadingsRun::FootSwitchCommand(int mode, bool update_marks) {
    app_.config.FootSwitchMode = mode;
    if (update_marks) FootMenus = EnableCheckMarks(box.OMIIMode, mode, FootMenus);
    Refresh();
}

// Sets everything that belongs to one opening back to its start, because the same object may be
// run again. It may end with StopReadings set, which Run tests before it shows or activates the
// screen.
void ReadingsRun::Load() {
    TestTables& t = app_.test;
    ReadWeatherCalHook();
    // A log left open from before is closed first; the same stream is reopened below if a new log
    // was asked for.
    CloseDebugLog();
    if (app_.link.DebugLogState == 2) {
        app_.link.DebugLogState = 1;
        log_.open(app_.paths.home / kDebugLogFile, std::ios::binary | std::ios::trunc);
        DebugLog("Start Log " + Format(clock_.Timer(), "#######.0000"));
    } else {
        app_.link.DebugLogState = 0;
    }
    // A saved speed wins. Without one, the speed is measured when none is known yet, so later
    // openings keep the value already measured or typed.
    if (app_.config.SavedCompSpeed != 0)
        app_.CompSpeed = app_.config.SavedCompSpeed;
    else if (app_.CompSpeed == 0)
        app_.CompSpeed = MeasureCompSpeed(clock_);
    // A step left by F8 or F9 in the previous opening is cleared, so a non-zero step after this
    // opening was set during it.
    host_.SetPortStep(0);
    // The screen's size is never kept or changed by hand (the place is: the screen restores it).
    app_.prefs.PrefValues[20] = 0;
    // Bench spec 6 chooses the device: 3 gives type 2, 2 gives type 1, and any other value,
    // including an empty one, leaves 0, the FlowCom.
    session.DeviceType = 0;
    const double electronics = t.SpecNum(kSecBench, 6);
    if (electronics == 3) session.DeviceType = 2;
    if (electronics == 2) session.DeviceType = 1;
    // This assignment discards the whole earlier display state, so it has to stand before the
    // lines that fill in the device type, direction sense and unit factors.
    display = ReadingDisplay{};
    display.DeviceType = session.DeviceType;
    // Box pressure sensors that read both flow directions: both offsets below -3 and each
    // offset / (4095 x factor) strictly between -0.7 and 0.3.
    if (app_.prefs.PrefValues[26] >= 1 && session.DeviceType >= 1 && app_.CalibSensor == 0) {
        bool both = true;
        for (int k = 0; k < 2; ++k) {
            const double offset = t.SpecNum(kSecCalibration, 3 * k);
            const double factor = t.SpecNum(kSecCalibration, 3 * k + 1);
            // With a factor of 1, an offset of -1365 gives a share of -0.333 and passes, while
            // -3000 gives -0.733 and fails. A factor of 0 is kept out of the division and then
            // fails the test on the next line.
            const double share = factor != 0 ? offset / (4095 * factor) : 0;
            both = both && offset < -3 && factor != 0 && share > -0.7 && share < 0.3;
        }
        if (both) display.DirectionSense = 1;
    }
    // display receives the address of a flag kept in app_.link. The warning state thus survives
    // the reset of display above and carries over from one opening to the next.
    display.BaroVelWarned = &app_.link.BaroVelWarned;
    display.UnitFactor = MakeUnitFactors(app_.prefs.PrefValues[18] == 1);
    session.DelayedRecord = 0;
    session.ReadCount = 0;
    session.PortNotFound = 0;
    session.SlowAnswerSeconds = 0;
    session.Trouble = LinkTrouble::None;
    session.TroubleCount = 0;
    session.TroublePorts = 0;
    session.TroubleSaid = 0;
    session.EarlyAnsweredNo = 0;
    SlowWarned = 0;
    TroubleNote.clear();
    Stale = false;
    box = BoxSession{};
    box.CalibSensorName = CalibSensorNameOf(app_.CalibSensor);
    CalibStep = 0;
    CalibKept.reset();
    PortVelAskOff = 0;
    // Three conditions must hold together: test option 14 at 3 and both preferences at 1. The
    // settle time is then five times preference 24, so 3 gives 15; a value of 0 or less gives no
    // settle time, and RecordCommand records without delay.
    if (t.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1 && app_.prefs.PrefValues[23] == 1) {
        session.AutoSetPressure = 1;
        session.PressureSettleTime = app_.prefs.PrefValues[24] > 0 ? app_.prefs.PrefValues[24] * 5.0 : 0;
    } else {
        session.AutoSetPressure = 0;
        session.PressureSettleTime = 0;
    }
    // Mode 2 makes RangeCheck compare the bench type only. Mode 1, when already set, is kept and
    // makes it read the ranges as well.
    if (app_.RangeLoadMode == 0) app_.RangeLoadMode = 2;
    const std::string prefix = session.DeviceType == 0 ? "FlowCom Readings: " : "Vestrel Readings: ";
    PortCaption = ReadingsPortCaption(host_.PortTabCaption(t.CurPort), t.CurPort, t.PortCnt);
    Caption = prefix + PortCaption;
    UnitsCompared = 0;
    // Ranges accepted in an earlier opening must not be taken for a result of this one.
    RangesLoaded.reset();
    PanelVisible = false;
    if (app_.calcmenu.PairMode == 1 && session.DeviceType == 0) {
        // The FlowCom's readings store no pairs: counting them would average zeros.
        prompt_.Message(kFlowComPairsText, "", Buttons::OK);
        app_.calcmenu.PairCount = 0;
        app_.link.StopReadings = 1;
        return;
    }
    FlowComLink link = Link();
    // The buffer size is decided first and then adjusted for a fast computer: a size above 317
    // becomes 328, any other 316. The port check comes last, so it runs with the final size.
    link.DecideBufferSize();
    if (app_.CompSpeed > 30000) app_.link.BufferSize = app_.link.BufferSize > 317 ? 328 : 316;
    link.CheckComPort();
}

void ReadingsRun::ReadWeatherCalHook() { ReadWeatherCal(app_); }

// The order matters here: the flow flags feed the layout, the layout feeds display and box, the
// held-back messages follow once the frames are shown, and the first reading comes when all of
// that is in place.
void ReadingsRun::Activate() {
    TestTables& t = app_.test;
    if (app_.prefs.PrefValues[22] == 1) {
        // Preference 22 fixes the port instead of leaving it to be found. Bench spec 7 counts from
        // 0 and GoodPort from 1, so a spec of 2 gives port 3.
        app_.link.UseGoodPort = 1;
        app_.link.GoodPort = static_cast<int>(t.SpecNum(kSecBench, 7)) + 1;
    }
    // The host's timer stays off for as long as the reading loop runs; Run turns it on again at
    // the end.
    host_.SetTimerEnabled(false);
    // The row is noted before the set-up and put back before the first point is shown, so the user
    // returns to the point chosen in the main window.
    const int start_row = Row();
    const ComboSource lists{app_.paths.install, app_.prefs.Metric(), app_.OemEdition, ""};
    OtherDataText = OtherDataChoice(prompt_, lists, app_.ComboList, t.SpecNum(kSecBench, 9));
    session.RawDataRequest = 0;
    session.RawDisplayMode = 0;
    // A saved delay wins over the present one. The default of 0.1 second is used when neither
    // exists, so a delay typed during this program run is kept.
    if (app_.config.SavedRecordDelay != 0)
        run_state_->RecordDelay = app_.config.SavedRecordDelay;
    else if (run_state_->RecordDelay == 0)
        run_state_->RecordDelay = 0.1;
    if (app_.link.FlowComHeight0 == 0) app_.link.FlowComHeight0 = 3975;
    // A calibration has to see the instrument without the user's zero correction, so the offset is
    // 0 while a sensor is being calibrated.
    display.SwirlZeroOffset = app_.CalibSensor < 1 ? app_.config.SwirlZero : 0;

    // Fills the flags in ctx_, from which OrificeBench is passed to the layout a few lines below.
    DeriveFlowFlags(t, ctx_);
    ctx_.CorrFactor = app_.flow.CorrFactor;
    LayoutInputs in;
    in.DeviceType = session.DeviceType;
    in.CalibSensor = app_.CalibSensor;
    in.OrificeBench = ctx_.OrificeBench;
    in.OtherDataText = OtherDataText;
    in.FlowComHeight0 = app_.link.FlowComHeight0;
    in.tip28_shown = app_.config.TipShown[28] != 0;
    in.probe_cell_open = [this](int row) { return host_.ProbeCellOpen(row); };
    // The set-up's messages and its tip come once the screen shows its frames (over a screen not
    // yet laid out they stood in front of an empty window), in the order the set-up met them.
    std::vector<std::function<void()>> after_layout;
    // The tip is queued with the messages, so the two keep their order. ChildFormUp is raised
    // while it is shown, because losing the focus to the tip would otherwise make Deactivated
    // close the screen.
    in.show_tip28 = [this, &after_layout]() {
        after_layout.push_back([this]() {
            const int child_up = app_.ChildFormUp;
            app_.ChildFormUp = 1;
            if (view_.process_events) view_.process_events();
            host_.ShowTip(28);
            if (view_.process_events) view_.process_events();
            app_.ChildFormUp = child_up;
        });
    };
    // Stands in for the real prompt while the layout is built: messages are stored and answered at
    // once. It holds references to the prompt and the queue, both of which outlive it within this
    // method.
    class Deferred : public Prompt {
    public:
        Deferred(Prompt& real, std::vector<std::function<void()>>& later) : real_(real), later_(later) {}
        // The set-up's messages have an OK button only.
        Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                       int default_button) override {
            // The texts are captured by value, since the strings passed in may be gone by the time
            // the message is shown.
            later_.push_back([this, text, title, buttons, icon, default_button]() {
                real_.Message(text, title, buttons, icon, default_button);
            });
            return Answer::OK;
        }
        std::optional<std::string> Input(const std::string& p, const std::string& title,
                                         const std::string& default_text) override {
            // A typed answer cannot be made up in advance, so a question that needs one goes
            // straight to the real prompt.
            return real_.Input(p, title, default_text);
        }

    private:
        Prompt& real_;
        std::vector<std::function<void()>>& later_;
    } deferred(prompt_, after_layout);
    layout = BuildReadingsLayout(t, app_.prefs, in, display.DirectionSense, deferred);
    // display and box each keep their own copies of the layout's results because they are handed
    // to different code. A value the layout decides must be copied to both places where both use
    // it.
    display.FlowAsPressure = layout.FlowAsPressure;
    display.MinFlowReading = layout.MinFlowReading;
    display.DirectionSense = layout.DirectionSense;
    display.SwirlCalOffset = layout.SwirlCalOffset;
    display.SwirlCalFactor = layout.SwirlCalFactor;
    display.SwirlDeadBand = layout.SwirlDeadBand;
    display.SwirlVisible = layout.Frame[7].visible;
    display.ChanCount = layout.ChanCount;
    box.ChanCount = layout.ChanCount;
    box.DirectionSense = layout.DirectionSense;
    box.MinFlowReading = layout.MinFlowReading;
    box.velocity_visible = layout.Frame[9].visible;
    box.FootSwitchState = -99;
    box.ZeroingNow = 0;
    // The FlowCom's switch counts a press only after this opening has seen it up.
    if (session.DeviceType == 0) run_state_->FootSwitchArmed = 0;
    if (!layout.CalibSensorName.empty()) box.CalibSensorName = layout.CalibSensorName;
    FootMenus = EnableCheckMarks(box.OMIIMode, app_.config.FootSwitchMode, FootMenus);
    PortVelMode = 0;
    Refresh();
    // One of these messages may end with the screen closed, so the state is tested again before
    // each; the rest are then dropped.
    for (const auto& said : after_layout) {
        if (unloaded || app_.link.StopReadings == 1) break;
        said();
    }

    host_.SetGridRow(start_row);
    ShowCurrentTestPoint();

    session.RecordRequest = 0;
    session.ReadTimeout = 5;
    std::string in_text;
    // The opening reading uses mode 1, while the passes of the loop use mode 0. Its answer also
    // gives the first chance to report link trouble or slow answers.
    Link().TakeReading(1, in_text, range_value_);
    Events();
    ShowLinkTrouble();
    WarnSlowAnswers();
}

// Handles the FlowCom only; a box reports its trouble through the label4 callback. A new note
// marks the values as not live, and an empty one takes the note away again and makes them live.
void ReadingsRun::ShowLinkTrouble() {
    if (unloaded || app_.link.StopReadings == 1 || session.DeviceType != 0) return;
    const std::string note = LinkTroubleNote(session);
    if (note.empty()) {
        if (TroubleNote.empty()) return;
        // Live again: the values are read, the note goes.
        if (Label4 == TroubleNote) Label4.clear();
        TroubleNote.clear();
        Stale = false;
        Refresh();
        return;
    }
    // The trouble usually lasts for several passes. With the same note already shown there is
    // nothing to change and no repaint is made.
    if (note == TroubleNote) return;
    TroubleNote = note;
    Stale = true;
    // The settings comparison's note is about the last block, which is no longer live.
    Note.clear();
    Label4 = note;
    Refresh();
}

void ReadingsRun::WarnSlowAnswers() {
    // The warning comes at most once per opening, however long the slowness lasts; Load sets
    // SlowWarned back to 0. It is set before the message, so the message cannot be raised a second
    // time while it is still open.
    if (SlowWarned != 0 || session.SlowAnswerSeconds <= 0 || unloaded || app_.link.StopReadings == 1) return;
    SlowWarned = 1;
    prompt_.Message(SlowAnswerText(session.SlowAnswerSeconds, session.ReadTimeout), "", Buttons::OK);
}

// No FlowCom on any port, and the user has been told: no further search until the screen is
// opened again, so the next box does not come back at every OK. The screen waits for Close, Esc
// or its close box.
void ReadingsRun::WaitForClose() {
    Note.clear();
    Label4 = kPortNotFoundNote;
    // What is shown was read before the electronics went: no longer live.
    Stale = true;
    Refresh();
    // Nothing is read here. The loop exists to let events through, five times a second or so,
    // until one of them sets StopReadings or unloads the screen; the pause keeps it from using the
    // whole processor.
    while (app_.link.StopReadings != 1 && !unloaded) {
        delay_.Delay(0.2);
        Events();
    }
}

// One turn of the loop: take a reading, report trouble, then carry out what was asked for
// meanwhile. Each step may close the screen through a message or an event, which is why the
// closing flags are tested between them.
void ReadingsRun::Pass() {
    if (session.PortNotFound == 1) return WaitForClose();
    // A request belongs to the pass in which it is raised. One made during the reading or the
    // events below is served in this pass; one left over from before is dropped here.
    session.RecordRequest = 0;
    session.ReadTimeout = 5;
    std::string in_text;
    // LastBlock changes only with a complete FlowCom reading, since UnitsCheck and RangeCheck take
    // characters from fixed positions in it.
    if (Link().TakeReading(0, in_text, range_value_) == ReadingOutcome::Completed && session.DeviceType == 0)
        LastBlock = in_text;
    Events();
    if (app_.link.StopReadings == 1) return;
    // The next pass starts with this same flag and goes to WaitForClose.
    if (session.PortNotFound == 1) return;
    ShowLinkTrouble();
    WarnSlowAnswers();
    // A delayed recording keeps DelayedRecord set through many passes, although RecordRequest is
    // cleared at the start of each. When the clock has passed RecordAfter it becomes an ordinary
    // request.
    if (session.DelayedRecord == 1 && Later(clock_.Now(), session.RecordAfter)) session.RecordRequest = 1;
    if (session.RecordRequest == 1) RecordTestPoint();
    if (unloaded || app_.link.StopReadings == 1) return;
    // ZeroCommand runs inside an event, possibly in the middle of a reading, so it just leaves
    // this flag. The five zero readings start here, between two readings.
    if (ZeroRequest == 1) {
        ZeroRequest = 0;
        ReZero();
        if (unloaded || app_.link.StopReadings == 1) return;
    }
    // The check belongs to the point where ReadCount is exactly 4, by which time a block should
    // have come. A true result means that RangeCheck has closed the screen, so the pass must end.
    if (session.DeviceType == 0 && session.ReadCount == 4 && app_.RangeLoadMode > 0 && RangeCheck()) return;
    // RecordTestPoint refuses to work below nine readings. The same limit here keeps the
    // calibration prompts from being answered for a recording that would then not take place.
    if (app_.CalibSensor > 0 && session.ReadCount > 8) {
        if (app_.calcmenu.PairMode == 1) {
            // The count is raised before it is compared: starting from 0, nineteen passes go on
            // and the twentieth closes the screen.
            if (++app_.calcmenu.PairCount > 19) CloseFromLoop(false);
        } else {
            CalibrationStep();
        }
    }
    UnitsCheck();
}

// Each sum covers five readings, so it is divided by 5 and then by the sensor's factor; a factor
// of 0 leaves the plain average. A sum of 15 with factor 2 gives 1.5, which against an old
// correction of 0 counts as changed. A difference of exactly 1 does not.
ReZeroResult ComputeReZero(const std::array<double, 3>& sums, const std::array<double, 3>& factors,
                           const std::array<double, 3>& old) {
    ReZeroResult r;
    for (std::size_t i = 0; i < 3; ++i) {
        r.corr[i] = sums[i] / 5;
        if (factors[i] != 0) r.corr[i] /= factors[i];
        if (std::fabs(old[i] - r.corr[i]) > 1) r.changed = true;
    }
    return r;
}

void ReadingsRun::ZeroCommand() { ZeroRequest = 1; }

void ReadingsRun::ReZero() {
    if (prompt_.Message(kReZeroAskText, "Reset Pressure Sensor Zero", Buttons::YesNoCancel) != Answer::Yes) return;
    session.RecordRequest = 1;
    Events();
    // corr refers to the configuration itself, so each assignment below takes effect for the next
    // reading. old is a true copy and is the way back.
    auto& corr = app_.config.ReZeroCorr;
    const std::array<double, 3> old = corr;
    // The corrections are cleared before the readings are taken. With the old ones still active,
    // the average would show the remaining error instead of the sensor's full zero.
    corr = {0, 0, 0};
    std::array<double, 3> sums{};
    FrameCaption0 = "Reading";
    const int noted = Label0FontTenths;
    bool complete = true;
    for (int n = 1; n <= 5; ++n) {
        // The flag is raised for the length of one reading and lowered at once, so the events and
        // labels handled between readings are not treated as zeroing.
        box.ZeroingNow = 1;
        std::string in_text;
        const ReadingOutcome got = Link().TakeReading(0, in_text, range_value_);
        box.ZeroingNow = 0;
        // Readings that did not arrive would average stale values.
        if (got != ReadingOutcome::Completed || unloaded || app_.link.StopReadings == 1) {
            complete = false;
            break;
        }
        for (std::size_t i = 0; i < 3; ++i) sums[i] += session.ReadingValue[i];
        // The progress text needs a smaller font. It is computed from the noted size and set once,
        // so it does not shrink again with each reading: 135 gives 115.
        if (n == 1) Label0FontTenths = static_cast<int>(std::lround(noted * 0.85));
        display.Label1[0] = Format(n, "###0") + " of 5";
        Refresh();
    }
    box.ZeroingNow = 0;
    FrameCaption0 = "Set Test Pres.";
    // Shows the current point again, which replaces the progress text in Label1[0].
    ShowCurrentTestPoint();
    Label0FontTenths = noted;
    if (!complete) {
        // An incomplete series changes nothing: the corrections in force before the command come
        // back, whether a reading was missed or the screen was closed.
        corr = old;
        if (!unloaded && app_.link.StopReadings != 1) prompt_.Message(kReZeroMissedText, "", Buttons::OK);
        session.RecordRequest = 0;
        return;
    }
    std::array<double, 3> factors{};
    for (int i = 0; i < 3; ++i)
        factors[static_cast<std::size_t>(i)] = app_.test.SpecNum(kSecCalibration, 3 * (i + 1) - 2);
    const ReZeroResult r = ComputeReZero(sums, factors, old);
    corr = r.corr;
    // The question is asked only after a large change; smaller ones are taken without asking. The
    // new values are already in place, so only a refusal needs an assignment.
    if (r.changed && prompt_.Message(kReZeroChangedText, "Use New Zero Settings", Buttons::YesNo) != Answer::Yes)
        corr = old;
    prompt_.Message("These changes will have no effect on any data recorded up to this time, just future readings.",
                    "", Buttons::OK);
    session.RecordRequest = 0;
}

void ReadingsRun::ElimReZeroCommand() {
    if (prompt_.Message(kElimReZeroText, "Match Original Calibration's Pressure Readings", Buttons::YesNoCancel) ==
        Answer::Yes)
        app_.config.ReZeroCorr = {0, 0, 0};
}

void ReadingsRun::ZeroSwirlCommand() {
    // The offset that brings the present reading to 0 is its negative: a readout of 12.5 without
    // movement offers -12.50.
    const double offer = -display.SwirlBeforeZero;
    const std::string text =
        "This option lets you reset the zero on the Swirl or Tumble instrument, without having to recalibrate.  The "
        "Swirl/Tumble offset is currently set to: " +
        Format(app_.config.SwirlZero, "######.00") +
        "\r\rTo ReZero the Swirl/Tumble reading now:\r1)  Be sure the readout is ON for 15 minutes or more to fully "
        "warm up.\r2)  Produce a Zero reading on the Swirl or Tumble readout (no movement).\r3)  Then click on "
        "Options, ReZero Swirl/Tumble just as you did already.  You MUST have a Zero reading BEFORE entering this "
        "screen.\r4)  Click on OK below to use the new Swirl/Tumble offset of: " +
        Format(offer, "######.00") +
        "\r\rClick Cancel below to not change the current Zero Offset.  Note that this does not change the swirl "
        "meter's calibration settings.";
    if (prompt_.Message(text, "Rezero Swirl/Tumble Now?", Buttons::OKCancel) != Answer::OK) return;
    app_.config.SwirlZero = -display.SwirlBeforeZero;
    // display keeps its own copy of the offset. Setting it here makes the next reading use the new
    // zero without opening the screen again.
    display.SwirlZeroOffset = app_.config.SwirlZero;
}

void ReadingsRun::UnitsCheck() {
    // The comparison is made once per opening and concerns the FlowCom alone. While no block has
    // come, UnitsCompared stays 0 and a later pass tries again.
    if (UnitsCompared != 0 || app_.link.StopReadings != 0 || unloaded || session.DeviceType != 0) return;
    // Only a block the FlowCom really sent tells its units.
    if (LastBlock.empty()) return;
    UnitsCompared = 1;
    const std::string msg = UnitsCheckMessage(app_.prefs.Metric(), LastBlock, layout.PortVelocityMenuVisible);
    if (!msg.empty()) prompt_.Message(msg, "", Buttons::OK);
}

// Compares the bench type the FlowCom reports with the one expected and, in mode 1, reads all
// twelve ranges. The result is true when the screen has been closed and false when reading goes
// on.
bool ReadingsRun::RangeCheck() {
    TestTables& t = app_.test;
    // Every early end of the check goes through here. It returns true, so a caller's return
    // statement closes the screen and passes the result on to Pass in one step.
    auto close = [this]() {
        app_.RangeLoadMode = 1;
        PanelVisible = false;
        CloseFromLoop(false);
        return true;
    };
    Panel = RangePanel{};
    PanelVisible = true;
    const int code = static_cast<int>(std::lround(Val(BlockText(LastBlock, kPosBenchCode, 2))));
    Caption = "FlowCom: " + FlowComTypeName(code);
    // Built before the port caption is added to Caption, so the waiting text names the FlowCom
    // type alone.
    Label2Text = "Checking " + Caption + "  Please wait (1-3 minutes).";
    Caption += "     " + PortCaption;
    Refresh();
    int index = BenchListIndex;
    std::string name = BenchListText;
    // In mode 1 the bench type comes from BenchListIndex and BenchListText. In the other mode it
    // is taken from the test's bench specs.
    if (app_.RangeLoadMode != 1) {
        index = static_cast<int>(std::lround(t.SpecNum(kSecBench, 0)));
        // An empty spec gets -1 so that it is not mistaken for the first entry of the list.
        if (Trim(t.Spec(kSecBench, 0)).empty()) index = -1;
        ComboSource source;
        source.install = app_.paths.install;
        source.metric = app_.prefs.Metric();
        source.OemEdition = app_.OemEdition;
        name = BenchTypeName(index, ComboEntries(prompt_, source, app_.ComboList, 1, 0));
    }
    // Drops the nine characters of "FlowCom: ", leaving the type name with the port caption for
    // the messages.
    const std::string rest = Caption.substr(9);
    if (!BenchTypeMatches(index, code)) {
        prompt_.Message(BenchTypeMismatchText(name, rest), "", Buttons::OK);
        return close();
    }
    // The type matches and mode 2 asked for no more. Setting the mode to 0 keeps the later passes
    // from checking again.
    if (app_.RangeLoadMode == 2) {
        app_.RangeLoadMode = 0;
        PanelVisible = false;
        Refresh();
        return false;
    }
    // For these codes PresetRangesText is shown and no ranges are read; the screen stays open for
    // normal readings.
    if (code == 0 || code == 1 || code == 5) {
        prompt_.Message(PresetRangesText(rest), "", Buttons::OK);
        app_.RangeLoadMode = 1;
        PanelVisible = false;
        Refresh();
        return false;
    }
    // The first index is the direction, 0 intake and 1 exhaust. The second is the range number
    // itself, so places 1 to 6 are used.
    std::array<std::array<double, 11>, 2> flows{};
    for (int dir = 0; dir < 2; ++dir) {
        for (int i = 1; i <= 6; ++i) {
            const std::string range_text = Trim(Str(i));
            int retry = 0;
            // Asks for a range, then reads back which range the FlowCom is really on, and stores
            // the flow only if the two agree. After a mismatch the FlowCom is reset and asked
            // again up to three times; then the user decides.
            for (;;) {
                session.RecordRequest = 0;
                // A shorter limit than the usual 5 keeps twelve ranges with possible repeats from
                // taking too long. Pass sets it back to 5 before its next reading.
                session.ReadTimeout = 1;
                std::string block;
                double ignored = 0;
                Link().TakeReading(2, block, ignored, dir == 0 ? "0" : "1", range_text);
                Events();
                session.RecordRequest = 0;
                if (app_.link.StopReadings == 1 || unloaded) return close();
                std::string back;
                double flow = 0;
                Link().TakeReading(3, back, flow);
                const double got = Val(BlockText(back, kPosRange, 2));
                if (got == i) {
                    flows[static_cast<std::size_t>(dir)][static_cast<std::size_t>(i)] = flow;
                    break;
                }
                if (retry < 3) {
                    ++retry;
                    Link().ResetFlowCom();
                    continue;
                }
                // retry is not reset after a Yes, so the range gets one more attempt and the
                // question returns at once if that fails too.
                if (prompt_.Message(RangeNotReachedText(range_text, Trim(Str(got))),
                                    "Continue Checking FlowCom Ranges ?", Buttons::YesNo) != Answer::Yes)
                    return close();
            }
            Events();
            // The range flows in the bench specs stand at 11 to 16 for intake and 18 to 23 for
            // exhaust: range 1 gives 10 + 1 = 11, or 10 + 1 + 7 = 18.
            Panel.Add(dir, i, flows[static_cast<std::size_t>(dir)][static_cast<std::size_t>(i)],
                      t.Spec(kSecBench, 10 + i + (dir == 0 ? 0 : 7)));
            Refresh();
        }
        if (dir == 0) Panel.EndIntake();
    }
    std::string last;
    double ignored = 0;
    Link().TakeReading(4, last, ignored);
    if (prompt_.Message("Do you want to Load In these Ranges read from the FlowCom ?", "Use FlowCom Ranges ?",
                        Buttons::YesNo) == Answer::Yes) {
        app_.FlowComRangesLoaded = 1;
        // The FlowCom gives its ranges in CFM; the range specs hold the test's flow unit.
        const bool metric = app_.prefs.Metric();
        FlowComRangeLoad load;
        // The flows count from 1 and the load's lists from 0, hence the shift by one.
        for (std::size_t i = 0; i < 6; ++i) {
            load.intake[i] = Format(RangeFlowInTestUnits(flows[0][i + 1], metric), t.FlowFmt);
            load.exhaust[i] = Format(RangeFlowInTestUnits(flows[1][i + 1], metric), t.FlowFmt);
        }
        RangesLoaded = load;
    }
    // The screen closes whatever the answer was; RangesLoaded holds a value only after a Yes.
    return close();
}

// Ends the opening from inside the loop. After this Refresh paints nothing and Run's loop stops,
// but the calling method keeps running and must return by itself. The stream is closed first when
// asked for.
void ReadingsRun::CloseFromLoop(bool close_stream) {
    if (close_stream) CloseBoxStream();
    app_.link.StopReadings = 1;
    unloaded = true;
    if (view_.hide) view_.hide();
}

// Takes one step per pass: state 0 records the first reading, 1 the second, and 2 computes.
// RecordTestPoint moves the state on after a complete recording, so after a failed one the same
// prompt comes again in the next pass.
void ReadingsRun::CalibrationStep() {
    const int sensor = app_.CalibSensor;
    const std::string& name = box.CalibSensorName;
    if (CalibStep == 0) {
        if (prompt_.Message(CalibFirstText(sensor, name), CalibFirstTitle(sensor), Buttons::OKCancel) != Answer::OK)
            return CloseFromLoop(true);
        RecordTestPoint();
        return;
    }
    if (CalibStep == 1) {
        CalibFirstTrue = 0;
        // For these sensors the first true value is a room temperature that has to be typed. The
        // others keep the 0 set above.
        if (sensor == 4 || sensor == 5) {
            for (;;) {
                const std::optional<std::string> t =
                    prompt_.Input("Enter the room temperature during the first calibration reading.",
                                  "Enter Room Temperature Reading", " ");
                // Cancel or an emptied box ends the calibration. The offered text is a single
                // blank, so a plain OK is not empty: its value falls outside 30 to 150 and the
                // question is asked again.
                if (!t || t->empty()) return CloseFromLoop(true);
                const double v = Val(*t);
                if (v >= 30 && v <= 150) {
                    CalibFirstTrue = v;
                    break;
                }
            }
        }
        if (prompt_.Message(CalibSecondText(sensor, name), CalibSecondTitle(sensor), Buttons::OKCancel) != Answer::OK)
            return CloseFromLoop(false);
        RecordTestPoint();
        return;
    }
    const std::string word = CalibShortWord(sensor);
    std::string typed;
    for (;;) {
        const std::optional<std::string> t = prompt_.Input(
            "Enter the " + word + " setting present while the computer took the reading.", "Enter " + word + " Reading",
            " ");
        if (!t || t->empty()) return CloseFromLoop(false);
        // A value of 0, which a text without a number also gives, is not accepted and the question
        // is repeated.
        if (Val(*t) != 0) {
            typed = *t;
            break;
        }
    }
    const double second = CalibSecondTrueValue(sensor, display.FlowAsPressure, typed);
    const CalibrationOutcome c =
        ComputeCalibration(sensor, CalibFirstTrue, second, typed, CalibRaw1, CalibRaw2, display.DirectionSense);
    // Two equal raw readings give no slope between the two points, so no factor can be found. The
    // calibration starts again from the first reading.
    if (c.equal_readings) {
        prompt_.Message(kCalibEqualReadingsText, "", Buttons::OK);
        CalibStep = 0;
        return;
    }
    const Answer a = prompt_.Message(c.message, "Use this Calibration Data?", Buttons::YesNoCancel);
    // No starts again with the first reading in this same opening. Yes keeps the result and Cancel
    // drops it, and both then close the screen.
    if (a == Answer::No) {
        CalibStep = 0;
        return;
    }
    if (a == Answer::Yes) {
        CalibKept = SensorCalibrationTexts{c.offset_text, c.factor_text,
                                           "Calib on: " + FormatDate(clock_.Now(), "mm-dd-yy  hh:mm am/pm")};
        // Sensors 1 to 3 have a re-zero correction, stored at the number less 1. It was made for
        // the old calibration, and the new offset replaces it.
        if (sensor >= 1 && sensor <= 3) app_.config.ReZeroCorr[static_cast<std::size_t>(sensor - 1)] = 0;
    }
    CloseFromLoop(false);
}

void ReadingsRun::Run() {
    // The loop handles events itself, so an activation can arrive while it is running. A second
    // loop inside the first would read the same port.
    if (running_) return;  // a later activation of the same opening starts no second loop
    running_ = true;
    Load();
    // The screen is shown once it is loaded: the load's own questions stand over its opener.
    if (app_.link.StopReadings != 1 && view_.show) view_.show();
    if (app_.link.StopReadings != 1) Activate();
    while (app_.link.StopReadings != 1) Pass();
    if (!unloaded) CloseBoxStream();
    app_.calcmenu.PairMode = 0;  // a pairs request holds for one opening
    CloseDebugLog();
    // These two sizes stand for the longer buffer; the marker file is then removed. The error code
    // takes up any failure, such as a file that does not exist, so closing the screen does not
    // throw.
    if (app_.link.BufferSize == 320 || app_.link.BufferSize == 328) {
        std::error_code ec;
        std::filesystem::remove(app_.paths.home / kEarlyFlowComMarker, ec);
    }
    host_.SetTimerEnabled(true);
    running_ = false;
}

// ---- commands and keys ----

void ReadingsRun::RecordCommand() {
    // A calibration takes its own readings when its prompts are answered.
    if (app_.CalibSensor > 0) return;
    run_state_->FootSwitchArmed = 0;
    // Warnings collected before the command belong to earlier readings; the message after this
    // recording should speak of its own alone.
    app_.link.MaxedOutText.clear();
    session.RecordRequest = 1;
    // With a settle time the request must last longer than one pass, and Pass clears RecordRequest
    // each time. DelayedRecord carries it on until RecordAfter has passed.
    if (session.PressureSettleTime > 0) session.DelayedRecord = 1;
}

// Sets no unloaded flag, unlike StepPort and Deactivated. A FlowCom recording in progress can
// therefore still be completed from its last block, and Run closes the box stream itself.
void ReadingsRun::CloseCommand() {
    app_.link.StopReadings = 1;
    host_.SetPortStep(0);
}

// Leaves for a neighbouring port at once. unloaded makes a recording in progress return without
// writing, and the step stays with the host for the next opening.
void ReadingsRun::StepPort(int step) {
    app_.link.StopReadings = 1;
    host_.SetPortStep(step);
    unloaded = true;
    if (view_.hide) view_.hide();
}

// Leaving for another window closes the screen, except while a help window or tip of its own is
// open or when it is already unloaded.
void ReadingsRun::Deactivated() {
    if (app_.ChildFormUp != 0 || unloaded) return;
    app_.link.StopReadings = 1;
    CloseBoxStream();
    unloaded = true;
    if (view_.hide) view_.hide();
}

// Ends a range change that is still in progress and otherwise just stops the loop. The link is
// built without callbacks and with the caller's own timer, so nothing here paints the screen or
// handles its events.
void ReadingsRun::EndNow(DelayTimer& pause) {
    app_.link.StopReadings = 1;
    if (session.RangeChange == 0) return;
    FlowComLink(app_, session, port_, prompt_, pause, clock_).EndRangeChange();
}

// ---- recording ----

void ReadingsRun::RecordTestPoint() {
    // Records the current point, one probe position or one calibration reading, depending on
    // PortVelMode and CalibSensor. The passes are the same for all three; the difference is in
    // what becomes of the averages.
    TestTables& t = app_.test;
    if (session.ReadCount < 9) return;
    // A value still being typed is stored first, since the check below reads the set pressure from
    // that same cell.
    CommitLiftEntry();
    // At set test pressures the point's flow is corrected to its own set pressure: without one there
    // is nothing to correct to, and the point is not recorded (a flow of minus the leakage is no
    // reading).
    if (PortVelMode != 1 && app_.CalibSensor == 0 && t.SpecNum(kSecTestOptions, 14) == 3 &&
        app_.prefs.PrefValues[21] == 1 && !(Val(t.Cell(t.CurPort, Row(), 0)) > 0)) {
        // Both requests are withdrawn. A delayed one left standing would bring this message back
        // with every pass.
        session.RecordRequest = 0;
        session.DelayedRecord = 0;
        prompt_.Message(NoSetPressureText(Row()), kNoSetPressureTitle, Buttons::OK, Icon::Exclamation);
        return;
    }
    session.RecordRequest = 1;
    Events();
    if (unloaded || app_.link.StopReadings == 1) return;
    recording = true;
    // Clears the flag at every way out of the method, so the comparison callback can write the
    // labels again even after an early return.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{recording};
    // Row and port are fixed before the passes begin. The events handled between readings may move
    // the grid, and the averages must still go to the point for which they were started.
    const int row = Row();
    const int port = t.CurPort;
    // With an averaging of 3 there are five passes: the first settles and the other four are
    // summed.
    PointRecording rec(RecordAveraging(t, PortVelMode, app_.CalibSensor));
    // A calibration reads its sensor uncalibrated and without the re-zero correction; everything is
    // put back however the recording ends.
    const bool calibrating = PortVelMode != 1 && app_.CalibSensor > 0;
    const bool box_device = session.DeviceType == 1 || session.DeviceType == 2;
    // Sensors count from 1; k is the channel from 0. It is -1 without a calibration and is then
    // not used as an index.
    const int k = app_.CalibSensor - 1;
    struct CalState {
        double offset = 0, factor = 1, rezero = 0;
    } saved;
    if (calibrating) {
        if (box_device) {
            saved.offset = t.SpecNum(kSecCalibration, 3 * k);
            saved.factor = t.SpecNum(kSecCalibration, 3 * k + 1);
            // An offset of 0 and a factor of 1 leave the readings as they come, which is what
            // ComputeCalibration needs. The texts are changed in the test itself, so they must be
            // put back before anything saves it.
            t.Spec(kSecCalibration, 3 * k) = "0";
            t.Spec(kSecCalibration, 3 * k + 1) = "1";
            // Only the first three channels have a re-zero correction.
            if (k < 3) {
                saved.rezero = app_.config.ReZeroCorr[static_cast<std::size_t>(k)];
                app_.config.ReZeroCorr[static_cast<std::size_t>(k)] = 0;
            }
        } else {
            saved.offset = display.SwirlCalOffset;
            saved.factor = display.SwirlCalFactor;
            display.SwirlCalOffset = 0;
            display.SwirlCalFactor = 1;
        }
    }
    auto restore_calibration = [&]() {
        if (!calibrating) return;
        if (box_device) {
            t.Spec(kSecCalibration, 3 * k) = Trim(Str(saved.offset));
            t.Spec(kSecCalibration, 3 * k + 1) = Trim(Str(saved.factor));
            if (k < 3) app_.config.ReZeroCorr[static_cast<std::size_t>(k)] = saved.rezero;
        } else {
            display.SwirlCalOffset = saved.offset;
            display.SwirlCalFactor = saved.factor;
        }
    };
    // Puts the calibration back when the method is left, by whichever return. It is declared after
    // the saved values it uses, so it runs while they still exist.
    struct Restore {
        std::function<void()> f;
        ~Restore() { f(); }
    } restore_on_exit{restore_calibration};
    FrameCaption0 = "Reading";
    FrameColour0 = 1;
    bool timed_out = false;
    // Close or Esc during a FlowCom's recording: its readings are whole blocks, so the passes still
    // to come take the last block the FlowCom sent, and the point is recorded. A box's reading can
    // end in the middle of its channels: its point is not recorded.
    const bool whole_blocks = session.DeviceType == 0;
    for (int p = 1; p <= rec.Passes(); ++p) {
        const bool closing = app_.link.StopReadings == 1;
        // A fast computer waits before each pass so that the readings are spread in time. While
        // closing, the wait is skipped because no new reading will be taken.
        if (app_.CompSpeed > 30000 && !closing)
            delay_.Delay(run_state_->RecordDelay > 0 ? run_state_->RecordDelay : 0.1);
        std::string in_text;
        // Once StopReadings is set no reading is taken and this value stands. For a FlowCom it
        // then makes last_block true, and the pass takes the values of the last block.
        ReadingOutcome got = ReadingOutcome::Stopped;
        if (!unloaded && app_.link.StopReadings != 1) got = Link().TakeReading(0, in_text, range_value_);
        // F8, F9 or a deactivation unloaded the screen: no further reading, nothing touched.
        if (unloaded) return;
        // A reading cut short by Close or Esc did not time out.
        if ((got == ReadingOutcome::NoReply || got == ReadingOutcome::NoPort) && app_.link.StopReadings != 1)
            timed_out = true;
        const bool last_block = whole_blocks && got == ReadingOutcome::Stopped && !timed_out;
        // The old figures and the counter are cleared during the settling pass, after its reading;
        // the later passes fill them again.
        if (p == 1) {
            Label0FontTenths = 115;
            Label0Colour = 1;
            display.Label1[0].clear();
            for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) display.Label1[i].clear();
            Label4.clear();
        }
        // The values are added even when they are not fresh. The recording then remembers it, and
        // AllFresh turns the point down after the loop.
        const std::string counter =
            rec.AddPass(p, got == ReadingOutcome::Completed || last_block, session.ReadingValue,
                        session.FineTestPres, session.DeviceType);
        if (!counter.empty()) display.Label1[0] = counter;
        Refresh();
        if (app_.link.StopReadings != 1) Events();
        if (unloaded) return;
        // A bench that stopped answering, or a box's recording closed: the point cannot be completed.
        if (timed_out || (app_.link.StopReadings == 1 && !whole_blocks)) break;
    }
    auto restore = [this]() {
        FrameCaption0 = "Set Test Pres.";
        FrameColour0 = 0;
        Label0FontTenths = 135;
        Label0Colour = 0;
    };
    const bool closed = app_.link.StopReadings == 1;
    if (!rec.AllFresh() || (closed && !whole_blocks)) {
        restore();
        // One cause is named: closing, or missing answers. If the bench stopped answering and the
        // screen was then closed as well, neither message is shown.
        if (closed && !timed_out)
            prompt_.Message(kClosedNotRecordedText, "", Buttons::OK);
        else if (timed_out && !closed)
            prompt_.Message(session.SlowAnswerSeconds > 0 ? SlowRecordingText(session.SlowAnswerSeconds)
                                                          : std::string(kMissedReadingsText),
                            "", Buttons::OK);
        ShowCurrentTestPoint();
        return;
    }
    // Set after the last check that can turn the recording down, so a failed recording does not
    // mark the test as changed.
    t.TestChanged = 1;
    app_.AutoSavePending = 1;
    if (calibrating) {
        // The calibration is restored now and the guard is given an empty function, so that it
        // does not write the same values a second time on leaving.
        restore_calibration();
        restore_on_exit.f = [] {};
        // A box gives the average of the channel being calibrated. The FlowCom's reading is in
        // channel 7.
        const double average = rec.Average(box_device ? k : 7);
        if (CalibStep == 0) {
            CalibRaw1 = average;
            CalibStep = 1;
        } else {
            CalibRaw2 = average;
            CalibStep = 2;
        }
        return;
    }

    const std::string maxed = MaxedOutMessage(app_.link.MaxedOutText, PortVelMode == 1, display.DirectionSense);
    if (!maxed.empty()) prompt_.Message(maxed, "", Buttons::OK);

    RecordContext rc;
    rc.DeviceType = session.DeviceType;
    rc.FlowAsPressure = display.FlowAsPressure;
    rc.FlowPresCalibration = session.FlowPresCalibration;
    rc.UnitFactor = display.UnitFactor;
    // The labels are read after the passes, when the last readings have filled them again.
    rc.BarometerLabel = display.Label1[8];
    rc.RangeLabel = display.Label1[10];
    // RangeIndex may point to no entry when the list is empty or nothing is selected; the text is
    // then empty.
    rc.RangeListText = RangeIndex >= 0 && RangeIndex < static_cast<int>(layout.RangeList.size())
                           ? layout.RangeList[RangeIndex].text
                           : "";

    if (PortVelMode == 1) {
        // The averaged probe pressure is in inches of water, as the electronics delivered it; the
        // temperature 0 F counts as 530 absolute.
        const double v = CalcVelocity(t, ProbeAir::English(rec.Average(2), display.BarometerInches, 0), 1);
        const std::string text = PortVelocityText(t, rec, rc, v, Val(host_.MainTestPressure()));
        // The nine probe positions 0 to 8 go to data columns 21 to 29. The grid has one more
        // column on the left, so its cells are 22 to 30.
        const int col = ProbeIndex + 21;
        t.Cell(port, row, col) = text;
        host_.SetGridCell(row, col + 1, text);
        // After positions 0 to 7 the next probe becomes current and the point stays the same; the
        // next recording goes there.
        if (ProbeIndex < 8) {
            ProbeListClick(ProbeIndex + 1);
            return;
        }
        // The ninth position ends the survey and sets PortVelMode to 0, so the code below moves on
        // to the next point.
        StopPortVelocityRecording();
    } else {
        const RecordedPoint pt = WriteRecordedPoint(t, app_.prefs, ctx_, rec, rc, port, row);
        display.CurrentFlow = pt.CurrentFlow;
        // Data columns count from 0 and grid columns from 1. The texts come from the writer itself
        // because the grid's flow cell differs from the stored one.
        for (const auto& [col, text] : pt.grid) host_.SetGridCell(row, col + 1, text);
        host_.DrawMainGraph();
        host_.SetGridRow(row);
        const double o18 = t.SpecNum(kSecTestOptions, 18);
        if (o18 > 0 && o18 < 3 && PortVelAskOff == 0 && app_.link.StopReadings != 1 && host_.ProbeCellOpen(row)) {
            // At option 14 equal to 2 the points are given by L/D, so the question quotes column
            // 1; otherwise it quotes the lift in column 0.
            const bool ld = t.SpecNum(kSecTestOptions, 14) == 2;
            const std::string lift = Format(Val(t.Cell(port, row, ld ? 1 : 0)), t.LiftFmt);
            const Answer a = prompt_.Message("Record Pitot Tube velocities for " + lift + " valve " +
                                                 (ld ? "L/D." : "Lift.") +
                                                 "\r\rClick on 'Cancel' to not be asked again for this port.",
                                             "Record Port Velocities?", Buttons::YesNoCancel);
            // When the survey starts, PortVelMode is 1 and the move to the next point below is
            // skipped, since the probe readings belong to this same point.
            if (a == Answer::Yes) StartPortVelocityRecording(1);
            if (a == Answer::Cancel) PortVelAskOff = 1;
        }
    }
    if (PortVelMode == 0) {
        int r = Row();
        int top = host_.TopRow();
        // Noted before the move, because r is changed by it and may then be 1 again.
        const bool last = r >= t.NumPoints;
        MoveToNextPoint(t.NumPoints, r, top, session.DelayedRecord);
        if (last) host_.SetTopRow(1);
        host_.SetGridRow(r);
    }
    restore();
    ShowCurrentTestPoint();
}

// ---- navigation ----

// A lift typed but not yet stored belongs to the point the entry shows: it is stored before the
// screen shows another point or records this one.
void ReadingsRun::CommitLiftEntry() {
    // Without a callback, or when it gives no text, there is nothing to store. LiftEntryLeft
    // ignores a text equal to the one shown, so calling this often does no harm.
    if (!view_.typed_entry || unloaded) return;
    if (const std::optional<std::string> typed = view_.typed_entry()) LiftEntryLeft(*typed);
}

// Brings labels, entry, lists and grid into line with the grid's current row. The typed lift is
// stored first, because Text3 and LiftRow are about to be changed to the new point.
void ReadingsRun::ShowCurrentTestPoint() {
    CommitLiftEntry();
    TestTables& t = app_.test;
    // With no ports, or while ranges are being loaded, there is no point to show and the screen is
    // just repainted.
    if (t.PortCnt == 0 || app_.RangeLoadMode == 1) {
        Refresh();
        return;
    }
    const int row = Row();
    if (row < 1 || row > kPointCount || t.CurPort < 0 || t.CurPort >= kPortCount) return;
    display.Label1[0] = Trim(t.Spec(kSecTestOptions, t.IntExh == 1 ? 1 : 0)) + " " + t.PresUnit;
    Text3 = t.Cell(t.CurPort, row, 0);
    // Remembers which point the entry now shows. LiftEntryLeft stores to this row even if the grid
    // has moved on by then.
    LiftRow = row;
    PointIndex = row - 1;
    LastListIndex = PointIndex;
    host_.SetGridCol(3);
    // A range picked by hand holds for one port and one row. As soon as another point is shown the
    // choice is forgotten and the point's own range counts again.
    const bool range_chosen = RangeChosenPort == t.CurPort && RangeChosenRow == row;
    if (!range_chosen) {
        RangeChosenPort = -1;
        RangeChosenRow = 0;
    }
    // Compares the range stored with the point against the list. The result may select another
    // list entry, fill in the cell or name a range to arrange for; each part is acted on only if
    // it is given.
    if (t.SpecNum(kSecBench, 0) != 6 && !range_chosen) {
        std::vector<int> ranges;
        for (const auto& e : layout.RangeList) ranges.push_back(e.range);
        const RangeCellChoice ch = ChooseRangeEntry(t.Cell(t.CurPort, row, 2), ranges, RangeIndex);
        if (ch.select >= 0) RangeIndex = ch.select;
        if (!ch.write.empty()) {
            t.Cell(t.CurPort, row, 2) = ch.write;
            host_.SetGridCell(row, 3, ch.write);
        }
        // The orifice indicator of the main window shows the orifices of the point's range.
        if (ch.arrange >= 0) host_.ArrangeTestScreenForRange(ch.arrange);
    }
    const int top = ScrollTopRow(row, host_.TopRow());
    if (top != host_.TopRow()) host_.SetTopRow(top);
    if (PortVelMode == 1) {
        Label6Colour = 8;
        Label9Colour = 0;
        // Probe positions 0 to 8 lie in grid columns 22 to 30.
        const int c = ProbeIndex + 22;
        host_.SelectCell(row, c);
        host_.MarkProbe(ProbeIndex, "Port Postions  " + t.Cell(t.CurPort, row, 0) + t.LenUnit);
        ProbeLeftColumn(c, host_.LeftCol(), [this](int col) { return host_.SetLeftCol(col); });
    } else {
        Label6Colour = 0;
        Label9Colour = 8;
        host_.SelectRow(row);
    }
    Refresh();
    Events();
}

// A click on the point already shown is ignored, which also ends the echo when the list follows a
// selection made by ShowCurrentTestPoint. The list counts from 0 and the grid from 1.
void ReadingsRun::PointListClick(int index) {
    if (index < 0 || index >= app_.test.NumPoints || index == PointIndex) return;
    host_.SetGridRow(index + 1);
    ShowCurrentTestPoint();
}

void ReadingsRun::RangeListClick(int index) {
    const int range = RangeOfEntry(layout, index);
    // A range of 0 means that the index names no entry. Choosing the selected entry again changes
    // nothing.
    if (range == 0 || index == RangeIndex) return;
    RangeIndex = index;
    // The range is the live reading's: the point keeps the range it was recorded with (and its
    // flow) until a reading is recorded, which takes the range from this list.
    RangeChosenPort = app_.test.CurPort;
    RangeChosenRow = Row();
    host_.SetGridCol(3);
    // The orifice indicator of the main window shows the orifices of the range read.
    if (app_.test.SpecNum(kSecBench, 0) != 6) host_.ArrangeTestScreenForRange(range);
    ShowCurrentTestPoint();
}

// Turns the bench's range number into a position in the list, which need not be the same. If the
// list has no such range, the selection stays.
void ReadingsRun::FollowBenchRange(int range) {
    if (app_.test.SpecNum(kSecBench, 0) == 6) return;
    for (std::size_t i = 0; i < layout.RangeList.size(); ++i) {
        if (layout.RangeList[i].range != range) continue;
        RangeListClick(static_cast<int>(i));
        Refresh();
        return;
    }
}

void ReadingsRun::ProbeListClick(int index) {
    // There are nine probe positions. The index is stored before the point is shown, because the
    // marking and the grid column are derived from it.
    if (index < 0 || index > 8) return;
    ProbeIndex = index;
    host_.SetGridCol(index + 22);
    ShowCurrentTestPoint();
}

// Each entry of this list carries its own grid row, since the survey covers only some of the
// test's lifts.
void ReadingsRun::VelocityLiftListClick(int index) {
    if (index < 0 || index >= static_cast<int>(layout.VelocityLiftList.size())) return;
    VelocityLiftIndex = index;
    host_.SetGridRow(layout.VelocityLiftList[index].row);
    ShowCurrentTestPoint();
}

void ReadingsRun::LiftEntryFocused(const std::string& text) {
    // Starts a new edit: an earlier warning is forgotten and the text present now is kept, to be
    // handed to the check together with the new one.
    LiftWarned = 0;
    LiftEntryOld = text;
}

void ReadingsRun::LiftEntryLeft(const std::string& text) {
    // After a warning the entry is left alone until it gets the focus again. Otherwise leaving the
    // field after the message would raise the same warning once more.
    if (LiftWarned == -1) return;
    // The lift shown for the point is its own: a lift changes only when one was typed.
    if (text == Text3) return;
    TestTables& t = app_.test;
    // At set test pressures the entry holds the point's test pressure, and the warning says so.
    const bool set_pressures = t.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1;
    const LiftEntryResult r = CheckLiftEntry(text, LiftEntryOld, t.ColMin[1], t.ColMax[1], prompt_,
                                             set_pressures ? "Set Test Pressure" : "Valve Lift");
    // The text returned by the check is shown, but neither the table nor the grid is changed.
    if (r.warned) {
        LiftWarned = -1;
        Text3 = r.text;
        Refresh();
        return;
    }
    if (!r.store) return;
    Text3 = r.text;
    // The row the entry was filled from is preferred to the grid's current row, since the grid may
    // already stand on the point the user went to.
    const int row = LiftRow >= 1 ? LiftRow : Row();
    if (row < 1 || row > kPointCount || t.CurPort < 0 || t.CurPort >= kPortCount) return;
    host_.SetGridCol(1);
    host_.SetGridCell(row, 1, r.text);
    // Data column 0 is grid column 1; both are written so that table and grid agree.
    t.Cell(t.CurPort, row, 0) = r.text;
    // The point's L/D follows its new lift (the grid's current cell ends in the L/D column).
    if (ConvertLiftLD(t, t.CurPort, row, 0)) {
        host_.SetGridCol(2);
        host_.SetGridCell(row, 2, t.Cell(t.CurPort, row, 1));
    }
    Refresh();
}

// Mode 0 looks for the first survey row that has not been measured. Any other mode stays with the
// current row, as after the question that follows a recorded point.
void ReadingsRun::StartPortVelocityRecording(int Mode) {
    TestTables& t = app_.test;
    const std::vector<VelocityLiftEntry>& rows = layout.VelocityLiftList;
    if (rows.empty()) {
        std::string lifts = t.Spec(kSecTestOptions, 20);
        if (t.SpecNum(kSecTestOptions, 18) > 1) lifts += " or " + t.Spec(kSecTestOptions, 21);
        prompt_.Message("No Valve Lifts found which match the Valve Lift for recording Port Velocity: \r\r      " +
                            lifts +
                            " inches valve lift.\r\rClick on Test Options at the top of the Main Screen to set the "
                            "Valve Lifts for recording Port Velocity, or be sure there is a Valve Lift which matches "
                            "one of these numbers in the Test Data screen.",
                        "", Buttons::OK);
        return;
    }
    // If the search below finds nothing, the survey starts with its first row.
    int e = 0;
    if (Mode == 0) {
        // The first survey row whose Vel #1 cell is still empty or 0.
        for (size_t i = 0; i < rows.size(); ++i) {
            host_.SetGridRow(rows[i].row);
            host_.SetGridCol(22);
            const std::string& cell = t.Cell(t.CurPort, rows[i].row, 21);
            // The first probe's cell decides for the whole row: a row with a value there counts as
            // started and is passed over.
            if (Trim(cell).empty() || Val(cell) == 0) {
                e = static_cast<int>(i);
                break;
            }
        }
    } else {
        const int row = Row();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].row == row) {
                e = static_cast<int>(i);
                break;
            }
    }
    host_.SetGridRow(rows[e].row);
    if (e != VelocityLiftIndex) VelocityLiftListClick(e);
    // Set before the probe is selected, because ShowCurrentTestPoint marks a single probe cell or
    // the whole row according to this mode.
    PortVelMode = 1;
    if (ProbeIndex != 0) {
        ProbeListClick(0);
    } else {
        host_.SetGridCol(22);
    }
    // Tries to scroll until column 21 is the leftmost and steps down until the grid accepts a
    // column, so a grid that cannot scroll that far still goes as far as it can.
    for (int left = 21; left >= 0 && !host_.SetLeftCol(left); --left) {
    }
    RecordCaption = "Record Vel (F1)";
    host_.ShowProbePicture(true);
    if (Mode == 0) ShowCurrentTestPoint();
    Refresh();
}

void ReadingsRun::StopPortVelocityRecording() {
    // The mode is cleared first, so that showing the point marks the whole row again instead of a
    // probe cell.
    PortVelMode = 0;
    RecordCaption = "Record (F1)";
    ShowCurrentTestPoint();
    host_.SetLeftCol(1);
    host_.ShowProbePicture(false);
    Refresh();
}

// The menu items are told apart by name, and a name that is not listed does nothing. The raw
// display and data items just leave a request in session for the readings that follow.
void ReadingsRun::OptionsCommand(const std::string& name) {
    FlowComLink link = Link();
    if (name == "mnuForceSetPres") link.ForceSetTestPressure();
    else if (name == "mnuSendEnter") link.SendEnterKeystrokesMenu();
    else if (name == "mnuEnterDelay") link.AdjustKeystrokesDelayMenu();
    else if (name == "mnuChangeRange") {
        // The bench reads on the new range from now on: so does the screen.
        int range = 0;
        // The screen follows only a range change that succeeded, and not once it is closing, since
        // the messages of the change may have ended it.
        if (link.ChangeRanges(range) && !unloaded && app_.link.StopReadings != 1) FollowBenchRange(range);
    }
    else if (name == "mnuRawFlow") session.RawDisplayMode = 2;
    else if (name == "mnuRawTest") session.RawDisplayMode = 1;
    else if (name == "mnuSaveRawFlowCom") session.RawDataRequest = 1;
    else if (name == "mnuInclinedFS")
        prompt_.Message("Inclined (flow) manometer full scale pressure:\r\r      " +
                            Format(session.FlowPresCalibration, "###.00"),
                        "", Buttons::OK);
    else if (name == "mnuComputerSpeed") {
        const std::string text = "Using Com Port:  " + Str(app_.link.GoodPort) + "\r\rNew FlowCom Reading Routine = "
                                 "Yes\r\rBuffer Size = " + Str(app_.link.BufferSize) +
                                 "\r\rCurrent Relative Computer Speed: " + Str(static_cast<double>(app_.CompSpeed)) +
                                 "\r\rDo you want to change it for debuging purposes?";
        if (prompt_.Message(text, "", Buttons::YesNo) != Answer::Yes) return;
        const auto typed = prompt_.Input(
            "Enter new Relative Computer Speed for temporary debugging.  This value will go back to the computer's "
            "actual Relative Speed whenever you shut down and restart this program.",
            "", "");
        app_.CompSpeed = LimitCompSpeed(Val(typed.value_or("")));
    } else if (name == "mnuFastComputerDelay") {
        const std::string text = "Current Delay for fast computers:  " + Str(run_state_->RecordDelay) +
                                 " sec\r\rBad Counts = " + Str(app_.link.BadCounts) +
                                 "\r\rDo you want to change it for debuging purposes?";
        if (prompt_.Message(text, "", Buttons::YesNo) != Answer::Yes) return;
        const auto typed = prompt_.Input(
            "Enter new Delay Time for fast computers (Relative Computer Speed > 30000) for temporary debugging.  This "
            "value will go back to the default value whenever you shut down and restart this program.",
            "", "");
        run_state_->RecordDelay = Val(typed.value_or(""));
    } else if (name == "mnuKeepDebugSettings") {
        const std::string text = "Do you want the program to keep these settings:\r\r  Relative Computer Speed = " +
                                 Str(static_cast<double>(app_.CompSpeed)) + "\r\r  Fast Computer Recording Delay = " +
                                 Str(run_state_->RecordDelay) +
                                 "\r\rChoose 'Yes' if these current settings are producing good results.";
        if (prompt_.Message(text, "Keep These Settings?", Buttons::YesNoCancel) != Answer::Yes) return;
        prompt_.Message("These settings will be saved and used from now on, even when you quit this program.", "",
                        Buttons::OK);
        // Load prefers a saved speed to a measured one, and Activate treats the saved delay the
        // same way, so both settings hold for later openings.
        app_.config.SavedCompSpeed = LimitCompSpeed(static_cast<double>(app_.CompSpeed));
        app_.config.SavedRecordDelay = static_cast<float>(run_state_->RecordDelay);
    } else if (name == "mnuUnsave") {
        // A saved value of 0 means that none is kept. The speed is measured again and the delay
        // set to its default at once, so the change does not wait for the next opening.
        app_.config.SavedCompSpeed = 0;
        app_.CompSpeed = MeasureCompSpeed(clock_);
        app_.config.SavedRecordDelay = 0;
        run_state_->RecordDelay = 0.1;
        prompt_.Message(
            "The program will revert to using the default 'Relative Computer Speed' and 'Fast Computer Recording "
            "Delay' for this particular computer.",
            "", Buttons::OK);
    }
}

}  // namespace corvanta
