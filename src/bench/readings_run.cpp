// One opening of the readings screen: load, set-up, the reading loop, recording and navigation.
#include "bench/readings_run.h"

#include <cmath>
#include <filesystem>
#include <tuple>

#include "calc/port_geometry.h"
#include "bench/readings_navigation.h"
#include "model/lift_points.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

const char* const kMissedReadingsText =
    "The bench electronics did not deliver all the readings of this point, so nothing was recorded.  Check the "
    "FlowCom and its cable, then press F1 to record the point again.";

bool Later(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

}  // namespace

std::string ReadingsPortCaption(const std::string& tab, int port, int PortCnt) {
    std::string c = tab + "   ";
    if (port > 0) c += "<F8  ";
    if (port < PortCnt - 1) c += "F9>";
    return c;
}

ReadingsRun::ReadingsRun(AppState& app, ComPort& port, Prompt& prompt, DelayTimer& delay, Clock& clock,
                         ReadingsHost& host, ReadingsView view)
    : app_(app), port_(port), prompt_(prompt), delay_(delay), clock_(clock), host_(host), view_(std::move(view)) {}

void ReadingsRun::Refresh() {
    if (view_.refresh && !unloaded) view_.refresh();
}

void ReadingsRun::Events() {
    if (view_.process_events) view_.process_events();
}

int ReadingsRun::Row() { return host_.GridRow(); }

LinkHooks ReadingsRun::Hooks() {
    LinkHooks h;
    h.compare_inputs = [this]() {
        CompareInputs in;
        const TestTables& t = app_.test;
        in.bench_type = static_cast<int>(t.SpecNum(kSecBench, 0));
        in.at_set_pressures = t.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1;
        in.entry_text = Text3;
        in.main_test_pres = Val(host_.MainTestPressure());
        if (t.CurPort >= 0 && t.CurPort < kPortCount) in.port_leak = t.PortLeak[t.CurPort];
        in.program_range = RangeOfEntry(layout, RangeIndex);
        in.range_flow = ProgramRangeFlow(t, in.bench_type, in.program_range, t.IntExh, app_.prefs.Metric());
        in.IntExh = t.IntExh;
        in.FlowFmt = t.FlowFmt;
        in.CalibSensorName = layout.CalibSensorName;
        in.previous_note = Note;
        return in;
    };
    h.apply_comparison = [this](const CompareResult& r) {
        if (!r.frame_caption.empty() && !recording) FrameCaption0 = r.frame_caption;
        if (r.label0 && !recording) display.Label1[0] = *r.label0;
        if (r.note == NoteAction::Show) Note = r.note_text;
        if (r.note == NoteAction::Hide) Note.clear();
        if (r.note_colour >= 0) NoteColour = r.note_colour;
        Refresh();
    };
    h.display = [this]() {
        display.FlowPresCalibration = session.FlowPresCalibration;
        display.FlowComSide = session.FlowComSide;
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
    h.get_entry = [this]() { return Text3; };
    h.set_entry = [this](const std::string& s) {
        Text3 = s;
        Refresh();
    };
    h.process_events = [this]() { Events(); };
    return h;
}

FlowComLink ReadingsRun::Link() { return FlowComLink(app_, session, port_, prompt_, delay_, clock_, Hooks()); }

void ReadingsRun::Load() {
    TestTables& t = app_.test;
    ReadWeatherCalHook();
    host_.SetPortStep(0);
    session.DeviceType = 0;
    const double electronics = t.SpecNum(kSecBench, 6);
    if (electronics == 3) session.DeviceType = 2;
    if (electronics == 2) session.DeviceType = 1;
    display = ReadingDisplay{};
    display.DeviceType = session.DeviceType;
    display.BaroVelWarned = &app_.link.BaroVelWarned;
    display.UnitFactor = MakeUnitFactors(app_.prefs.PrefValues[18] == 1);
    session.DelayedRecord = 0;
    session.ReadCount = 0;
    PortVelAskOff = 0;
    if (t.SpecNum(kSecTestOptions, 14) == 3 && app_.prefs.PrefValues[21] == 1 && app_.prefs.PrefValues[23] == 1) {
        session.AutoSetPressure = 1;
        session.PressureSettleTime = app_.prefs.PrefValues[24] > 0 ? app_.prefs.PrefValues[24] * 5.0 : 0;
    } else {
        session.AutoSetPressure = 0;
        session.PressureSettleTime = 0;
    }
    if (app_.RangeLoadMode == 0) app_.RangeLoadMode = 2;
    const std::string prefix = session.DeviceType == 0 ? "FlowCom Readings: " : "Vestrel Readings: ";
    Caption = prefix + ReadingsPortCaption(host_.PortTabCaption(t.CurPort), t.CurPort, t.PortCnt);
    FlowComLink link = Link();
    link.DecideBufferSize();
    if (app_.CompSpeed > 30000) app_.link.BufferSize = app_.link.BufferSize > 317 ? 328 : 316;
    link.CheckComPort();
}

void ReadingsRun::ReadWeatherCalHook() {}

void ReadingsRun::Activate() {
    TestTables& t = app_.test;
    if (app_.prefs.PrefValues[22] == 1) {
        app_.link.UseGoodPort = 1;
        app_.link.GoodPort = static_cast<int>(t.SpecNum(kSecBench, 7)) + 1;
    }
    host_.SetTimerEnabled(false);
    const int start_row = Row();
    const ComboSource lists{app_.paths.install, app_.prefs.Metric(), app_.OemEdition, ""};
    OtherDataText = OtherDataChoice(prompt_, lists, app_.ComboList, t.SpecNum(kSecBench, 9));
    session.RawDataRequest = 0;
    session.RawDisplayMode = 0;
    if (app_.link.FlowComHeight0 == 0) app_.link.FlowComHeight0 = 3975;
    display.SwirlZeroOffset = app_.CalibSensor < 1 ? app_.config.SwirlZero : 0;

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
    layout = BuildReadingsLayout(t, app_.prefs, in, display.DirectionSense, prompt_);
    display.FlowAsPressure = layout.FlowAsPressure;
    display.MinFlowReading = layout.MinFlowReading;
    display.DirectionSense = layout.DirectionSense;
    display.SwirlCalOffset = layout.SwirlCalOffset;
    display.SwirlCalFactor = layout.SwirlCalFactor;
    display.SwirlDeadBand = layout.SwirlDeadBand;
    display.SwirlVisible = layout.Frame[7].visible;
    display.ChanCount = layout.ChanCount;
    PortVelMode = 0;
    Refresh();

    host_.SetGridRow(start_row);
    ShowCurrentTestPoint();

    session.RecordRequest = 0;
    session.ReadTimeout = 5;
    std::string in_text;
    Link().TakeReading(1, in_text, range_value_);
    Events();
}

void ReadingsRun::Pass() {
    session.RecordRequest = 0;
    session.ReadTimeout = 5;
    std::string in_text;
    Link().TakeReading(0, in_text, range_value_);
    Events();
    if (app_.link.StopReadings == 1) return;
    if (session.DelayedRecord == 1 && Later(clock_.Now(), session.RecordAfter)) session.RecordRequest = 1;
    if (session.RecordRequest == 1) RecordTestPoint();
}

void ReadingsRun::Run() {
    if (running_) return;  // a later activation of the same opening starts no second loop
    running_ = true;
    Load();
    if (app_.link.StopReadings != 1) Activate();
    while (app_.link.StopReadings != 1) Pass();
    if (app_.link.BufferSize == 320 || app_.link.BufferSize == 328) {
        std::error_code ec;
        std::filesystem::remove(app_.paths.home / kEarlyFlowComMarker, ec);
    }
    host_.SetTimerEnabled(true);
    running_ = false;
}

// ---- commands and keys ----

void ReadingsRun::RecordCommand() {
    app_.link.MaxedOutText.clear();
    session.RecordRequest = 1;
    if (session.PressureSettleTime > 0) session.DelayedRecord = 1;
}

void ReadingsRun::CloseCommand() {
    app_.link.StopReadings = 1;
    host_.SetPortStep(0);
}

void ReadingsRun::StepPort(int step) {
    app_.link.StopReadings = 1;
    host_.SetPortStep(step);
    unloaded = true;
    if (view_.hide) view_.hide();
}

void ReadingsRun::Deactivated() {
    if (app_.ChildFormUp != 0 || unloaded) return;
    app_.link.StopReadings = 1;
    unloaded = true;
    if (view_.hide) view_.hide();
}

// ---- recording ----

void ReadingsRun::RecordTestPoint() {
    TestTables& t = app_.test;
    if (session.ReadCount < 9) return;
    session.RecordRequest = 1;
    Events();
    if (unloaded || app_.link.StopReadings == 1) return;
    recording = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{recording};
    const int row = Row();
    const int port = t.CurPort;
    PointRecording rec(RecordAveraging(t, PortVelMode, app_.CalibSensor));
    FrameCaption0 = "Reading";
    FrameColour0 = 1;
    bool timed_out = false;
    for (int p = 1; p <= rec.Passes(); ++p) {
        if (app_.CompSpeed > 30000) delay_.Delay(app_.config.SavedRecordDelay > 0 ? app_.config.SavedRecordDelay : 0.1);
        std::string in_text;
        ReadingOutcome got = ReadingOutcome::Stopped;
        if (!unloaded && app_.link.StopReadings != 1) got = Link().TakeReading(0, in_text, range_value_);
        // F8, F9 or a deactivation unloaded the screen: no further reading, nothing touched.
        if (unloaded) return;
        if (got == ReadingOutcome::NoReply || got == ReadingOutcome::NoPort) timed_out = true;
        if (p == 1) {
            Label0FontTenths = 115;
            Label0Colour = 1;
            display.Label1[0].clear();
            for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) display.Label1[i].clear();
            Label4.clear();
        }
        const std::string counter =
            rec.AddPass(p, got == ReadingOutcome::Completed, session.ReadingValue, session.FineTestPres,
                        session.DeviceType);
        if (!counter.empty()) display.Label1[0] = counter;
        Refresh();
        Events();
        if (unloaded) return;
        // A bench that stopped answering, Close or Esc: the point cannot be completed.
        if (timed_out || app_.link.StopReadings == 1) break;
    }
    auto restore = [this]() {
        FrameCaption0 = "Set Test Pres.";
        FrameColour0 = 0;
        Label0FontTenths = 135;
        Label0Colour = 0;
    };
    if (!rec.AllFresh() || app_.link.StopReadings == 1) {
        // Close or Esc ends the recording without a box; a silent bench says so.
        restore();
        if (timed_out && app_.link.StopReadings != 1) prompt_.Message(kMissedReadingsText, "", Buttons::OK);
        ShowCurrentTestPoint();
        return;
    }
    t.TestChanged = 1;
    app_.AutoSavePending = 1;

    const std::string maxed = MaxedOutMessage(app_.link.MaxedOutText, PortVelMode == 1, display.DirectionSense);
    if (!maxed.empty()) prompt_.Message(maxed, "", Buttons::OK);

    RecordContext rc;
    rc.DeviceType = session.DeviceType;
    rc.FlowAsPressure = display.FlowAsPressure;
    rc.FlowPresCalibration = session.FlowPresCalibration;
    rc.UnitFactor = display.UnitFactor;
    rc.BarometerLabel = display.Label1[8];
    rc.RangeLabel = display.Label1[10];
    rc.RangeListText = RangeIndex >= 0 && RangeIndex < static_cast<int>(layout.RangeList.size())
                           ? layout.RangeList[RangeIndex].text
                           : "";

    if (PortVelMode == 1) {
        double probe = rec.Average(2) * display.UnitFactor[0];
        const bool metric = app_.prefs.Metric();
        double baro = Val(display.Label1[8]);
        if (metric) baro *= 25.4;
        const double v = CalcVelocity(t, metric, baro, 0, 1, probe);
        const std::string text = PortVelocityText(t, rec, rc, v, Val(host_.MainTestPressure()));
        const int col = ProbeIndex + 21;
        t.Cell(port, row, col) = text;
        host_.SetGridCell(row, col + 1, text);
        if (ProbeIndex < 8) {
            ProbeListClick(ProbeIndex + 1);
            return;
        }
        StopPortVelocityRecording();
    } else {
        const RecordedPoint pt = WriteRecordedPoint(t, app_.prefs, ctx_, rec, rc, port, row);
        display.CurrentFlow = pt.CurrentFlow;
        for (const auto& [col, text] : pt.grid) host_.SetGridCell(row, col + 1, text);
        host_.DrawMainGraph();
        host_.SetGridRow(row);
        const double o18 = t.SpecNum(kSecTestOptions, 18);
        if (o18 > 0 && o18 < 3 && PortVelAskOff == 0 && host_.ProbeCellOpen(row)) {
            const bool ld = t.SpecNum(kSecTestOptions, 14) == 2;
            const std::string lift = Format(Val(t.Cell(port, row, ld ? 1 : 0)), t.LiftFmt);
            const Answer a = prompt_.Message("Record Pitot Tube velocities for " + lift + " valve " +
                                                 (ld ? "L/D." : "Lift.") +
                                                 "\r\rClick on 'Cancel' to not be asked again for this port.",
                                             "Record Port Velocities?", Buttons::YesNoCancel);
            if (a == Answer::Yes) StartPortVelocityRecording(1);
            if (a == Answer::Cancel) PortVelAskOff = 1;
        }
    }
    if (PortVelMode == 0) {
        int r = Row();
        int top = host_.TopRow();
        const bool last = r >= t.NumPoints;
        MoveToNextPoint(t.NumPoints, r, top, session.DelayedRecord);
        if (last) host_.SetTopRow(1);
        host_.SetGridRow(r);
    }
    restore();
    ShowCurrentTestPoint();
}

// ---- navigation ----

void ReadingsRun::ShowCurrentTestPoint() {
    TestTables& t = app_.test;
    if (t.PortCnt == 0 || app_.RangeLoadMode == 1) {
        Refresh();
        return;
    }
    const int row = Row();
    if (row < 1 || row > kPointCount || t.CurPort < 0 || t.CurPort >= kPortCount) return;
    display.Label1[0] = Trim(t.Spec(kSecTestOptions, t.IntExh == 1 ? 1 : 0)) + " " + t.PresUnit;
    Text3 = t.Cell(t.CurPort, row, 0);
    PointIndex = row - 1;
    LastListIndex = PointIndex;
    host_.SetGridCol(3);
    if (t.SpecNum(kSecBench, 0) != 6) {
        std::vector<int> ranges;
        for (const auto& e : layout.RangeList) ranges.push_back(e.range);
        const RangeCellChoice ch = ChooseRangeEntry(t.Cell(t.CurPort, row, 2), ranges, RangeIndex);
        if (ch.select >= 0) RangeIndex = ch.select;
        if (!ch.write.empty()) {
            t.Cell(t.CurPort, row, 2) = ch.write;
            host_.SetGridCell(row, 3, ch.write);
        }
    }
    const int top = ScrollTopRow(row, host_.TopRow());
    if (top != host_.TopRow()) host_.SetTopRow(top);
    if (PortVelMode == 1) {
        Label6Colour = 8;
        Label9Colour = 0;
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

void ReadingsRun::PointListClick(int index) {
    if (index < 0 || index >= app_.test.NumPoints || index == PointIndex) return;
    host_.SetGridRow(index + 1);
    ShowCurrentTestPoint();
}

void ReadingsRun::RangeListClick(int index) {
    const int range = RangeOfEntry(layout, index);
    if (range == 0 || index == RangeIndex) return;
    RangeIndex = index;
    TestTables& t = app_.test;
    const int row = Row();
    const std::string text = Format(range, "#");
    host_.SetGridCol(3);
    host_.SetGridCell(row, 3, text);
    if (row >= 1 && row <= kPointCount) t.Cell(t.CurPort, row, 2) = text;
    ShowCurrentTestPoint();
}

void ReadingsRun::ProbeListClick(int index) {
    if (index < 0 || index > 8) return;
    ProbeIndex = index;
    host_.SetGridCol(index + 22);
    ShowCurrentTestPoint();
}

void ReadingsRun::VelocityLiftListClick(int index) {
    if (index < 0 || index >= static_cast<int>(layout.VelocityLiftList.size())) return;
    VelocityLiftIndex = index;
    host_.SetGridRow(layout.VelocityLiftList[index].row);
    ShowCurrentTestPoint();
}

void ReadingsRun::LiftEntryFocused(const std::string& text) {
    LiftWarned = 0;
    LiftEntryOld = text;
}

void ReadingsRun::LiftEntryLeft(const std::string& text) {
    if (LiftWarned == -1) return;
    TestTables& t = app_.test;
    const LiftEntryResult r = CheckLiftEntry(text, LiftEntryOld, t.ColMin[1], t.ColMax[1], prompt_);
    if (r.warned) {
        LiftWarned = -1;
        Text3 = r.text;
        Refresh();
        return;
    }
    if (!r.store) return;
    Text3 = r.text;
    const int row = Row();
    if (row < 1 || row > kPointCount) return;
    host_.SetGridCol(1);
    host_.SetGridCell(row, 1, r.text);
    t.Cell(t.CurPort, row, 0) = r.text;
    // The point's L/D follows its new lift (the grid's current cell ends in the L/D column).
    if (ConvertLiftLD(t, t.CurPort, row, 0)) {
        host_.SetGridCol(2);
        host_.SetGridCell(row, 2, t.Cell(t.CurPort, row, 1));
    }
    Refresh();
}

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
    int e = 0;
    if (Mode == 0) {
        // The first survey row whose Vel #1 cell is still empty or 0.
        for (size_t i = 0; i < rows.size(); ++i) {
            host_.SetGridRow(rows[i].row);
            host_.SetGridCol(22);
            const std::string& cell = t.Cell(t.CurPort, rows[i].row, 21);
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
    PortVelMode = 1;
    if (ProbeIndex != 0) {
        ProbeListClick(0);
    } else {
        host_.SetGridCol(22);
    }
    for (int left = 21; left >= 0 && !host_.SetLeftCol(left); --left) {
    }
    RecordCaption = "Record Vel (F1)";
    host_.ShowProbePicture(true);
    if (Mode == 0) ShowCurrentTestPoint();
    Refresh();
}

void ReadingsRun::StopPortVelocityRecording() {
    PortVelMode = 0;
    RecordCaption = "Record (F1)";
    ShowCurrentTestPoint();
    host_.SetLeftCol(1);
    host_.ShowProbePicture(false);
    Refresh();
}

void ReadingsRun::OptionsCommand(const std::string& name) {
    FlowComLink link = Link();
    if (name == "mnuForceSetPres") link.ForceSetTestPressure();
    else if (name == "mnuSendEnter") link.SendEnterKeystrokesMenu();
    else if (name == "mnuEnterDelay") link.AdjustKeystrokesDelayMenu();
    else if (name == "mnuChangeRange") link.ChangeRangeMenu();
    else if (name == "mnuRawFlow") session.RawDisplayMode = 2;
    else if (name == "mnuRawTest") session.RawDisplayMode = 1;
    else if (name == "mnuRawData") session.RawDataRequest = 1;
}

}  // namespace corvanta
