/*
 * Runs one performance estimate from the test's specs to either plot data or the engine summary.
 * Driver::Run converts units, derives the engine and cam values, builds both lift curves, averages
 * the flow data and hands everything to the crank-angle pass; a graph request ends there, while a
 * summary request goes on through the cycle model. The steps share Driver's fields, above all d_,
 * and each reads what earlier ones stored, so their order is fixed. Failures travel as Stop or
 * Fail exceptions to RunEngineReport, which reports them and replaces the output with a failure
 * notice.
 */
#include "engine/engine_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/cylinder_averages.h"
#include "calc/port_geometry.h"
#include "engine/cam_files.h"
#include "engine/crank_pass.h"
#include "engine/engine_cycle.h"
#include "engine/valve_lift.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

using engine_detail::Div;
using engine_detail::Fail;
using engine_detail::Finite;
using engine_detail::Sqrt;
using engine_detail::ToInt16;

namespace {

// Failing-step numbers of the driver.
enum : int {
    // These appear as the "Error line" of a message. kStepExhTable is reported for the flow table
    // of either side.
    kStepChannels = 102,
    kStepEngine = 103,
    kStepCamSpecs = 104,
    kStepRating = 106,
    kStepExhCurve = 107,
    kStepIntEvents = 108,
    kStepIntCurve = 109,
    kStepMidPos = 110,
    kStepExhTable = 111,
    kStepGeometry = 113,
    kStepPass = 114,
    kStepModel = 115,
};

// Ends the estimate. error: shown as the estimate's error message; no error: the user has been told.
struct Stop {
    std::optional<EngineError> error;
};

// Halves go to the even neighbour: 20.5 gives 20 and 21.5 gives 22. Finite comes first so that a
// NaN or infinity is reported before the rounding sees it, and ToInt16 checks the range before the
// narrowing cast.
int16_t RoundEven16(double v, int step) { return static_cast<int16_t>(ToInt16(static_cast<double>(RoundHalfEven(Finite(v, step))), step)); }
// Rounds towards minus infinity, so -3.2 gives -4. A caller that wants the nearest whole number
// adds 0.5 itself.
int16_t Floor16(double v, int step) { return static_cast<int16_t>(ToInt16(std::floor(Finite(v, step)), step)); }

// Moves events rated at .040 in to .050 in (the rating the lift curves are built from).
void RateAt050(int16_t& open, int16_t& close, double lobe_lift, int code, double* duration_out) {
    const double d = open + close + 180.0;
    // The lobe lift above which the duration gets an extra allowance; it grows with duration, 0.4
    // in for 280 degrees.
    const double x = d / 700;
    const double adj = lobe_lift > x ? 0.008 * (lobe_lift - x) / x : 0;
    const double D = (adj + 0.95 + 0.0012 * code) * d;
    // Takes half of the lost duration off each end. Events 30 and 70 span 280 degrees; with a lobe
    // lift below 0.4 and code 0, D is 0.95 * 280 = 266, so each end loses 7 and the events become
    // 23 and 63. Both d and D are fixed before open changes, so the second line isn't affected by
    // the first.
    open = Floor16(open - (d - D) / 2 + 0.5, kStepRating);
    close = Floor16(close - (d - D) / 2 + 0.5, kStepRating);
    // The unrounded duration, which can differ slightly from the one the rounded events give.
    if (duration_out != nullptr) *duration_out = D;
}

std::string NoFlowDataText(const char* side) {
    return std::string("There is no ") + side + " Flow Data for this head.\r\rPerformance Estimates are not possible.";
}

// One side's lift curve from its cam specs or its cam file.
struct SideCurve {
    LiftCurve curve{};
    bool from_cam_file = false;
    int16_t start = 0;  // crank position of the curve's start
    // Crank degrees from the curve's start to its end; a seat closing position is the opening
    // position plus this.
    int16_t span = 0;
};

// Holds the working state of a single estimate. Its methods pass results through the fields rather
// than through return values, so an instance is meant for one Run.
class Driver {
public:
    // Keeps references to the arguments, which must outlive the driver. NumPlotCurves is written
    // back through curves_ in graph mode.
    Driver(OutputEnv& env, OutputState& out, const EngineReportRequest& req, int& NumPlotCurves, EngineEnv& eng)
        : env_(env), out_(out), req_(req), curves_(NumPlotCurves), eng_(eng), test_(env.test) {}

    void Run();

private:
    // Returns the spec as entered, in the test's own units; lengths have to be multiplied by
    // LenToIn.
    double Spec(int n) const { return test_.SpecNum(kSecEngine, n); }
    void Units();
    void EngineValues();
    void CamSpecs();
    void ExhaustCurve();
    void IntakeCurve();
    // The curve of a side whose cam source is a cam file; false when the side has none.
    bool CamFileCurve(int source_spec, int name_spec, int16_t is_exhaust, double rocker, double centerline,
                      double& lash, SideCurve& side, CamProfile& profile, CamReadResult& placed);
    FlowTable SideTable(int side);
    void Model(const CrankPassResults& pass);

    OutputEnv& env_;
    OutputState& out_;
    const EngineReportRequest& req_;
    int& curves_;
    EngineEnv& eng_;
    TestTables& test_;

    bool graph_ = false;
    bool metric_ = false;
    // All 1 for English units, so the calculations can multiply without asking which system is in
    // use. Units replaces them for a metric test.
    double LenToIn = 1, InToLen = 1, FlowToCfm = 1, PresToInH2O = 1, FtToLen = 1, AreaToOut = 1;
    // Stays empty unless a graph is requested.
    std::vector<CrankChannel> channels_;

    EngineDriverValues d_;
    double Bore = 0, RodLength = 0;
    PistonConstants piston_;
    int16_t ValveTrainCode = 0;
    int SeatRated = 0, DurationRating = 0;
    // Kept outside d_, as the model inputs use the intake lash alone. CamFileCurve may raise it.
    double ExhLash = 0;
    SideCurve exh_, int_;
    int16_t IntMidPos = 0;
    // Tells the curve builders whether the events are in the profile or in the placed result. It
    // describes the side just read, so it must be tested before the other side's file is opened.
    bool last_kind_c_ = false;  // the last cam file read was of kind "C"
    FlowTable exh_flow_, int_flow_;
    PortGeometry exh_geo_, int_geo_;
};

// Must run before any length is read from the specs. Calculation is in inches, cfm and inches of
// water throughout; the factors from inches, feet and square inches are for the results.
void Driver::Units() {
    metric_ = env_.prefs.PrefValues[18] == 1;
    if (metric_) {
        LenToIn = 1 / 25.4;
        InToLen = 25.4;
        FlowToCfm = 1 / 0.472;
        PresToInH2O = 1 / 2.54;
        FtToLen = 0.3048;
        AreaToOut = 6.4516;
    }
}

void Driver::EngineValues() {
    const std::string& line = req_.OutSpecLine;
    d_.Stroke = Spec(18) * LenToIn;
    Bore = Spec(17) * LenToIn;
    d_.CompressionRatio = Spec(20);
    d_.NumCyl = Spec(19);
    RodLength = Spec(21) * LenToIn;
    d_.PistonArea = 3.14159 * Bore * Bore / 4;
    double gas_vel = d_.PistonArea / 60;
    // A Mach number has no unit, so besides the speed of sound in ft/s the length factor for
    // metric output is divided out as well.
    if (Contains(line, "Mach")) gas_vel = gas_vel / 1117 / FtToLen;
    d_.CylDisp = d_.Stroke * d_.PistonArea;
    // From ratio = (displacement + clearance) / clearance: 45 in^3 at 10 to 1 leaves 5 in^3. A
    // ratio of exactly 1 ends the estimate with a division by zero.
    d_.ClearanceVol = Div(d_.CylDisp, d_.CompressionRatio - 1, kStepEngine);
    d_.EngineDisp = d_.NumCyl * d_.CylDisp;
    // Rod length over crank radius, not over stroke: a 5.7 in rod with a 3.48 in stroke gives
    // about 3.28.
    d_.RodRatio = Div(RodLength, d_.Stroke / 2, kStepEngine);
    d_.PistonTravelPerRev = 2 * d_.Stroke / 12;
    // The raised speed is stored in the caller's environment, not just used here.
    if (eng_.GraphRPM < 1000) eng_.GraphRPM = 1000;
    const double rpm = eng_.GraphRPM;
    // The crank pin's speed in ft/min: radius in feet times 6.2832 times rpm. The next line turns
    // it into a per-second speed if the requested output line asks for one.
    double speed_base = rpm * 6.2832 * d_.Stroke / 2 / 12;
    if (Contains(line, "Piston Velocity, M/sec") || Contains(line, "Piston Velocity, ft/sec")) speed_base /= 60;
    piston_.Stroke = d_.Stroke;
    piston_.RodLength = RodLength;
    piston_.RodRatio = d_.RodRatio;
    piston_.PistonSpeedBase = speed_base;
    // The crank pin's centripetal acceleration in g. The 3600 turns rpm squared into revolutions
    // per second squared, and 32.2 converts from ft/s^2. A 3.48 in stroke at 6000 rpm gives about
    // 1778.
    piston_.PistonAccelBase = 2 * 3.1416 * 3.1416 * d_.Stroke * rpm * rpm / 12 / 3600 / 32.2;
    piston_.GasVelFactor = gas_vel;
    piston_.CylDisp = d_.CylDisp;
    // The velocity and acceleration terms are checked here: a zero rod length has no piston motion.
    Div(d_.Stroke, 4 * RodLength, kStepEngine);
}

// Reads both cams' events and lifts and brings .040 in ratings to .050 in. Seat ratings are just
// flagged here and converted later, when the curves are synthesized.
void Driver::CamSpecs() {
    d_.ExhRockerRatio = Spec(28);
    d_.ExhOpen = RoundEven16(Spec(24), kStepCamSpecs);
    d_.ExhClose = RoundEven16(Spec(25), kStepCamSpecs);
    d_.ExhDuration = d_.ExhOpen + d_.ExhClose + 180.0;
    // Half the duration after opening, counted from BDC: opening 70 before BDC and closing 30
    // after TDC last 280 degrees, so the centre is 140 - 70 = 70 after BDC.
    d_.ExhCenterline = d_.ExhDuration / 2 - d_.ExhOpen;
    ExhLash = Spec(27) * LenToIn;
    d_.IntLash = Spec(5) * LenToIn;
    d_.ExhLobeLift = Spec(26) * LenToIn;
    d_.IntLobeLift = Spec(4) * LenToIn;
    d_.HydraulicLifters = 0;
    d_.IntOpen = RoundEven16(Spec(2), kStepCamSpecs);
    d_.IntClose = RoundEven16(Spec(3), kStepCamSpecs);
    d_.IntRockerRatio = Spec(6);

    // Needs both lashes in inches, so it follows their conversion. Its result replaces the zero
    // set for HydraulicLifters above.
    const LifterInfo lifter = GetLifterLash(test_, d_.IntLash, ExhLash);
    ValveTrainCode = lifter.ValveTrainCode;
    d_.HydraulicLifters = lifter.HydraulicLifters;

    DurationRating = CInt(Spec(12));
    SeatRated = DurationRating == 2 ? 1 : 0;
    // Needs the lobe lifts and ValveTrainCode from above. Both ends move by the same amount, so
    // the exhaust centreline already computed still holds apart from rounding. The intake duration
    // isn't requested because IntakeCurve works it out again from the new events.
    if (DurationRating == 1) {
        RateAt050(d_.IntOpen, d_.IntClose, d_.IntLobeLift, ValveTrainCode, nullptr);
        RateAt050(d_.ExhOpen, d_.ExhClose, d_.ExhLobeLift, ValveTrainCode, &d_.ExhDuration);
    }
}

// On success the curve, its span and the profile are filled in; placed is filled for kinds other
// than "C" only, so callers must check last_kind_c_ before using it.
bool Driver::CamFileCurve(int source_spec, int name_spec, int16_t is_exhaust, double rocker, double centerline,
                          double& lash, SideCurve& side, CamProfile& profile, CamReadResult& placed) {
    if (Spec(source_spec) == 0) return false;
    const std::string path = CamFilePath(eng_.home, Trim(test_.Spec(kSecEngine, name_spec)));
    const CamFileDetection found = DetectCamFileType(1, path, env_.prompt);
    // Ends the estimate without an error text, so RunEngineReport shows no further message.
    if (found.Result == -20) throw Stop{};
    // Enforces a minimum lash, 0.0015 in for a rocker ratio of 1.5. lash is the caller's own
    // field, so for the intake the raised value also enters the net lift in the model inputs.
    if (lash < 0.001 * rocker) lash = 0.001 * rocker;

    CamReadRequest r;
    r.IsExhaust = is_exhaust;
    r.Path = path;
    r.RockerRatio = rocker;
    r.Centerline = centerline;
    r.Lash = lash;
    r.Step = kCrankStep;
    r.ValveTrainCode = ValveTrainCode;
    r.Kind = found.Kind;
    r.CamFolder = found.CamFolder;
    r.CamBaseName = found.CamBaseName;
    r.CamExtension = found.CamExtension;
    side.from_cam_file = true;
    last_kind_c_ = found.Kind == "C";
    if (last_kind_c_) {
        auto read = ReadCamProfileText(r, side.curve, env_.prompt);
        if (!read) throw Stop{read.error()};
        profile = read.value();
    } else {
        auto read = ReadCamFile(r, side.curve, env_.prompt);
        if (!read) throw Stop{read.error()};
        placed = read.value();
        profile = placed.Profile;
    }
    if (profile.CamStatus == kCamUnreadable) throw Stop{};
    // CamStatus has two uses: it marks an unreadable file, and otherwise gives the length of the
    // curve.
    side.span = profile.CamStatus;
    return true;
}

// Synthesizes a curve from cam specs; seat-rated events are first turned into .050 in events.
LiftSynthesis Synthesize(LiftSpecs specs, LiftCurve& curve, int16_t& open, int16_t& close, double& duration) {
    // Two passes over the same curve: the first finds the .050 in events of a seat-rated cam, the
    // second overwrites the curve with the one built from them. specs is a private copy, while the
    // caller's events and duration are updated through the references.
    if (specs.SeatRated == 1) {
        auto rated = SynthesizeValveLift(specs, curve);
        if (!rated) throw Stop{rated.error()};
        open = rated.value().OpenEvent;
        close = rated.value().CloseEvent;
        duration = close + 180.0 + open;
        // Without clearing the flag the second pass would take the new .050 in events for seat
        // events.
        specs.SeatRated = 0;
        specs.OpenEvent = open;
        specs.CloseEvent = close;
        specs.Duration = duration;
    }
    auto made = SynthesizeValveLift(specs, curve);
    if (!made) throw Stop{made.error()};
    return made.value();
}

void Driver::ExhaustCurve() {
    CamProfile profile;
    CamReadResult placed;
    if (CamFileCurve(30, 10, 1, d_.ExhRockerRatio, d_.ExhCenterline, ExhLash, exh_, profile, placed)) {
        if (!last_kind_c_) {
            // These positions come ready placed on the crank scale, so no centreline arithmetic is
            // needed.
            d_.ExhOpenPos = placed.CurveStart;
            d_.ExhSeatClose = placed.CurveEnd;
            d_.ExhOpen = placed.OpenEvent;
            d_.ExhClose = placed.CloseEvent;
        } else {
            // The centreline counts from BDC, which is 180 on the crank scale, and the curve
            // starts OpenToNose degrees before the nose.
            d_.ExhOpenPos = static_cast<int16_t>(Floor16(d_.ExhCenterline - profile.OpenToNose, kStepExhCurve) + 180);
            d_.ExhOpen = Floor16(profile.Open050ToNose - d_.ExhCenterline, kStepExhCurve);
            // The nose is at 180 plus the centreline and the closing event counts from TDC at 360,
            // hence minus 180. A centreline of 70 with 120 degrees from nose to close gives 10
            // after TDC.
            d_.ExhClose = static_cast<int16_t>(Floor16(profile.NoseToClose050 + d_.ExhCenterline, kStepExhCurve) - 180);
            d_.ExhSeatClose = static_cast<int16_t>(d_.ExhOpenPos + exh_.span);
        }
        return;
    }
    LiftSpecs s;
    s.LobeLift = d_.ExhLobeLift;
    s.Duration = d_.ExhDuration;
    s.Centerline = d_.ExhCenterline;
    s.RockerRatio = d_.ExhRockerRatio;
    s.Lash = ExhLash;
    s.ValveTrainCode = ValveTrainCode;
    s.SeatRated = static_cast<int16_t>(SeatRated);
    s.OpenEvent = d_.ExhOpen;
    s.CloseEvent = d_.ExhClose;
    exh_.span = Synthesize(s, exh_.curve, d_.ExhOpen, d_.ExhClose, d_.ExhDuration).Span;
    // Centres the synthesized curve on the centreline: 70 with a span of 300 starts at -80 + 180 =
    // 100 and ends at 400.
    d_.ExhOpenPos = static_cast<int16_t>(Floor16(d_.ExhCenterline - exh_.span / 2.0, kStepExhCurve) + 180);
    d_.ExhSeatClose = static_cast<int16_t>(d_.ExhOpenPos + exh_.span);
}

void Driver::IntakeCurve() {
    // Worked out here rather than in CamSpecs so that it reflects events already moved to .050 in.
    d_.IntDuration = d_.IntOpen + d_.IntClose + 180.0;
    d_.IntCenterline = d_.IntDuration / 2 - d_.IntOpen;
    CamProfile profile;
    CamReadResult placed;
    if (CamFileCurve(8, 9, 0, d_.IntRockerRatio, d_.IntCenterline, d_.IntLash, int_, profile, placed)) {
        if (!last_kind_c_) {
            d_.IntSeatOpen = placed.CurveStart;
            d_.IntSeatClose = placed.CurveEnd;
            d_.IntOpen = placed.OpenEvent;
            d_.IntClose = placed.CloseEvent;
        } else {
            // The intake centreline counts from TDC at 360, so 360 is added where the exhaust side
            // adds 180.
            d_.IntSeatOpen = static_cast<int16_t>(Floor16(d_.IntCenterline - profile.OpenToNose, kStepIntCurve) + 360);
            d_.IntOpen = RoundEven16(profile.Open050ToNose - d_.IntCenterline, kStepIntCurve);
            // With a centreline of 110 and 120 degrees from nose to close, the valve closes 110 +
            // 120 - 180 = 50 degrees after BDC.
            d_.IntClose = RoundEven16(d_.IntCenterline + profile.NoseToClose050 - 180, kStepIntCurve);
            d_.IntSeatClose = static_cast<int16_t>(d_.IntSeatOpen + int_.span);
        }
    } else {
        LiftSpecs s;
        s.LobeLift = d_.IntLobeLift;
        s.Duration = d_.IntDuration;
        s.Centerline = d_.IntCenterline;
        s.RockerRatio = d_.IntRockerRatio;
        s.Lash = d_.IntLash;
        s.ValveTrainCode = ValveTrainCode;
        s.SeatRated = static_cast<int16_t>(SeatRated);
        s.OpenEvent = d_.IntOpen;
        s.CloseEvent = d_.IntClose;
        int_.span = Synthesize(s, int_.curve, d_.IntOpen, d_.IntClose, d_.IntDuration).Span;
        // A centreline of 110 with a span of 300 starts at -40 + 360 = 320 and closes at 620.
        d_.IntSeatOpen = static_cast<int16_t>(Floor16(d_.IntCenterline - int_.span / 2.0, kStepIntCurve) + 360);
        d_.IntSeatClose = static_cast<int16_t>(d_.IntSeatOpen + int_.span);
    }
    // Needs the seat positions from whichever branch ran. 320 and 620 give 470; a half goes to the
    // even position.
    IntMidPos = RoundEven16((d_.IntSeatClose + d_.IntSeatOpen) / 2.0, kStepMidPos);
}

// The side's averaged flow table (0 intake, 1 exhaust): point 0 the zero-flow point, then the
// averaged points in lift order. The averaged flows are written back into CylAvg.
FlowTable Driver::SideTable(int side) {
    // The two sides cover equally long index ranges, with the exhaust shifted up by one.
    const int first = side == 1 ? 1 : 0;
    const int last = side == 1 ? req_.PortCnt : req_.PortCnt - 1;
    // Both sides work in this one shared table, so a side's points must be copied into its own
    // FlowTable before the other side is averaged.
    CylAvgTable& avg = out_.CylAvg;
    const int rows = AverageCylinders(test_, env_.prefs, env_.flow, env_.prompt, avg, first, last, req_.PresFactorInt,
                                      req_.PresFactorExh, side, req_.CylStart, req_.CylStep, out_.CompareCnt);
    // Must come before AveragedFlowTable, which replaces the sums tested here with averages. A
    // graph goes ahead without this test.
    if (!graph_ && !HasFlowData(avg, rows)) {
        env_.prompt.Message(NoFlowDataText(side == 1 ? "Exhaust" : "Intake"), "", Buttons::OK);
        throw Stop{};
    }
    return AveragedFlowTable(avg, rows, FlowToCfm, LenToIn);
}

// Runs for summary requests only. The curve and flow table passed on are the ones the crank-angle
// pass used, so the closing angles match its sums.
void Driver::Model(const CrankPassResults& pass) {
    auto setup = EngineModelInputs(d_, pass, int_.curve, int_flow_);
    if (!setup) throw Stop{setup.error()};
    auto model = RunEngineCycle(setup.value().cycle);
    if (!model) throw Stop{model.error()};
    const EngineSummaryValues values = EngineSummaryFrom(d_, pass, setup.value(), model.value());

    EngineSummaryContext ctx;
    ctx.metric = metric_;
    ctx.install = eng_.install;
    ctx.TestPath = eng_.TestPath;
    ctx.EnginePath = eng_.EnginePath;
    ctx.CategoryWord = env_.prefs.CategoryWord;
    ctx.IntCamSource = Spec(8);
    ctx.ExhCamSource = Spec(30);
    ctx.ValveTrain = Spec(13);
    // A returned error means the summary could not be filled; an empty result lets Run finish
    // normally.
    if (auto failed = FillEngineSummary(values, ctx, out_.OutLines, eng_.titles)) throw Stop{*failed};
}

void Driver::Run() {
    graph_ = req_.IsGraph == 1;
    Units();
    if (graph_) {
        auto channels = ReadCrankChannels(req_.OutSpecLine);
        // Keeps the channel reader's text but puts the driver's own step number in the message.
        if (!channels) throw Stop{EngineError{kStepChannels, channels.error().text}};
        channels_ = channels.value();
        curves_ = static_cast<int>(channels_.size());
    }
    EngineValues();
    CamSpecs();
    ExhaustCurve();
    IntakeCurve();
    // The tables are stored per side, because the second call reuses the shared averages.
    exh_flow_ = SideTable(1);
    int_flow_ = SideTable(0);

    exh_geo_ = CalcPortGeometry(1, test_, metric_);
    int_geo_ = CalcPortGeometry(0, test_, metric_);
    d_.IntValveCount = int_geo_.Valves;
    d_.IntValveDia = int_geo_.Diameter;
    d_.IntValveArea = int_geo_.NetValveArea;
    d_.ExhValveArea = exh_geo_.NetValveArea;
    d_.IntPortArea = int_geo_.PortArea;
    d_.IntPortLength = int_geo_.PortLength;
    d_.IntRunnersPerCyl = static_cast<int16_t>(int_geo_.Ports);
    d_.ExhRunnersPerCyl = static_cast<int16_t>(exh_geo_.Ports);

    CrankPassInputs in;
    // The inputs point at the curves inside this driver instead of copying them; they stay valid
    // for the whole pass.
    in.ExhCurve = &exh_.curve;
    in.IntCurve = &int_.curve;
    in.ExhFromCamFile = exh_.from_cam_file;
    in.IntFromCamFile = int_.from_cam_file;
    in.ExhOpenPos = d_.ExhOpenPos;
    in.ExhSeatClose = d_.ExhSeatClose;
    in.IntSeatOpen = d_.IntSeatOpen;
    in.IntSeatClose = d_.IntSeatClose;
    in.IntMidPos = IntMidPos;
    in.ExhFlow = exh_flow_;
    in.IntFlow = int_flow_;
    in.ExhGeo = exh_geo_;
    in.IntGeo = int_geo_;
    in.DetailedValveArea = out_.DetailedValveArea;
    // Multiplying a flow in cfm by this factor gives an effective area. If the pressure term under
    // the root is 25, the factor is 1 / 435.5, so 100 cfm correspond to about 0.23 in^2. A zero
    // pressure is reported as a division by zero and a negative one as an invalid argument.
    in.ExhAreaFactor = Div(1, 87.1 * Sqrt(PresToInH2O * req_.CorrPresExhVal / 10, kStepPass), kStepPass);
    in.IntAreaFactor = Div(1, 87.1 * Sqrt(PresToInH2O * req_.CorrPresIntVal / 10, kStepPass), kStepPass);
    // Model hands d_ on, and the search for the closing angles must use the same factor as the
    // pass.
    d_.IntAreaFactor = in.IntAreaFactor;
    in.ExhRockerRatio = d_.ExhRockerRatio;
    in.IntRockerRatio = d_.IntRockerRatio;
    in.Piston = piston_;
    in.GraphMode = graph_;
    in.Channels = channels_;
    in.Units = CrankUnits{AreaToOut, InToLen, FtToLen};
    auto pass = CrankAnglePass(in, out_.PlotData, out_.ChanNames);
    if (!pass) throw Stop{pass.error()};

    if (graph_) {
        out_.OutCnt = pass.value().OutCnt;
    } else {
        Model(pass.value());
    }
}

}  // namespace

// Looks at summed flows, before they are divided by their counts. Zero rows give false, and a row
// count beyond the table is cut to its size.
bool HasFlowData(const CylAvgTable& avg, int rows) {
    for (int i = 0; i < std::min(rows, avg.size()); ++i)
        if (avg[i][kAvgFlowSum] > 1) return true;
    return false;
}

// Changes avg as well as returning the table: the sum column then holds the average in cfm. A
// second call on the same rows would divide and convert again.
FlowTable AveragedFlowTable(CylAvgTable& avg, int rows, double FlowToCfm, double LenToIn) {
    rows = std::clamp(rows, 0, avg.size());
    FlowTable table(static_cast<size_t>(rows) + 1);
    for (int i = 0; i < rows; ++i) {
        CylAvgRow& row = avg.rows[static_cast<size_t>(i)];
        const double count = row[kAvgFlowCount];
        // A lift without readings gets zero flow instead of a division by zero. A sum of 600 over
        // 4 readings gives 150, or about 318 cfm when the test is in metric units.
        row[kAvgFlowSum] = count == 0 ? 0 : Finite(FlowToCfm * row[kAvgFlowSum] / count, kStepExhTable);
        table[static_cast<size_t>(i) + 1] = FlowPoint{LenToIn * row[kAvgLift], row[kAvgFlowSum]};
    }
    // Lifts must ascend from the zero-flow point. If the first measured lift is 0, that point
    // moves to -0.001 so the two don't coincide.
    if (rows > 0 && table[1].lift <= 0) table[0] = FlowPoint{table[1].lift - 0.001, 0};
    return table;
}

std::string EngineErrorText(const EngineError& error, const std::string& file_name) {
    return error.text + "\r\r  Error line:  " + std::to_string(error.step) +
           "\r\rOne or several Engine or Head specs seem incorrect or blank in the file:\r\r    " + file_name +
           "\r\rDouble check your inputs.";
}

// The outer boundary for both exception types. On success it leaves the output as Run filled it;
// on failure it overwrites it.
void RunEngineReport(OutputEnv& env, OutputState& out, const EngineReportRequest& request, int& NumPlotCurves,
                     EngineEnv& engine) {
    Driver driver(env, out, request, NumPlotCurves, engine);
    std::optional<EngineError> error;
    bool failed = false;
    try {
        driver.Run();
    } catch (const Stop& stop) {
        failed = true;
        error = stop.error;
    } catch (const Fail& f) {
        // Comes from checked arithmetic in the driver's own steps, which throw without wrapping
        // the failure in a Stop.
        failed = true;
        error = EngineError{f.step, f.text};
    }
    if (!failed) return;
    // If the caller supplied a list, a failed graph test is recorded there instead of interrupting
    // with a message. A Stop without an error reaches neither branch, but the output is still
    // replaced.
    if (error && engine.FailedTests != nullptr && request.IsGraph == 1) {
        engine.FailedTests->push_back(engine.GraphTestFile);
    } else if (error) {
        std::string folder, file_name, parent;
        SplitPath(folder, request.IsGraph == 1 ? engine.GraphTestFile : engine.TestPath, file_name, parent);
        env.prompt.Message(EngineErrorText(*error, file_name), "", Buttons::OK);
    }
    // Nothing of a failed estimate may look like a result.
    for (auto& line : out.OutLines) line.clear();
    // Set after the lines are cleared, otherwise the notice would be erased too. The special count
    // marks the failure for whoever reads the output.
    out.OutCnt = kEngineFailedCount;
    out.OutLines[1] = kEngineNotPossible;
}

// The returned function holds a reference to engine, which must therefore outlive it.
EngineReportFn EngineReportHook(EngineEnv& engine) {
    return [&engine](OutputEnv& env, OutputState& out, const EngineReportRequest& request, int& NumPlotCurves) {
        // An empty name leaves the one already stored in engine, and failure reports for graphs
        // then use that.
        if (!env.GraphTestFile.empty()) engine.GraphTestFile = env.GraphTestFile;
        RunEngineReport(env, out, request, NumPlotCurves, engine);
    };
}

}  // namespace corvanta
