/*
 * Turns one flow bench test into what the user asked for: a report in OutTable and OutLines, or
 * curves in PlotData with names in ChanNames. A build settles units, corrected-to pressures,
 * channels and cylinders first, because the row stage reads all of them. Rows then flow from pass
 * to port to lift point, where measured or averaged values get their derived quantities and go to
 * the graph, the table or the velocity location tables. An exhaust row is compared with the intake
 * rows stored just before it, so ports must be handled in cylinder order, intake first. Engine
 * estimates and comparisons are handed to callbacks of the environment.
 */
#include "calc/make_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "calc/cylinder_averages.h"
#include "calc/engine_hook.h"
#include "calc/output_specs.h"
#include "calc/port_geometry.h"
#include "calc/title_block.h"
#include "model/data_columns.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr char kCR = '\r';

// Data columns read here.
constexpr int kColLift = 0;
constexpr int kColLD = 1;
constexpr int kColRange = 2;
constexpr int kColTestTemp = 5;
constexpr int kColStability = 8;
constexpr int kColSwirl = 9;
constexpr int kColSwirlPct = 10;
constexpr int kColBaro = 11;
constexpr int kColTumble = 13;
constexpr int kColTumblePct = 14;
constexpr int kColProbe1 = 21;  // velocity probe 1; probe k is column 20 + k

// Error numbers of the build's one error box.
constexpr int kErrIllegalCall = 5;
constexpr int kErrSubscript = 9;

constexpr int kCodeCount = 26;
constexpr int kIntRows = 51;
constexpr int kProbeLocations = 9;
// A survey stored by PortVelocityMap takes one entry of ChanNames, so the size of that array
// limits how many surveys fit.
constexpr int kMaxSurveys = kChanNameCount;

constexpr int kPerfOutCnt = 33;
constexpr int kNoVelocityOutCnt = 1;
constexpr int kProbeGraphOutCnt = 4;

constexpr double kLbToGram = 453.6;
constexpr double kFtToM = 0.3049;  // feet to metres per second, as the unit conversion of test files

// Rows a build of port_cnt ports and points lift points can write: every port's rows and its
// separator, the cylinder average of both sides, or the port velocity location tables that
// follow every port; plus the heading row and one spare row.
int RowBoundFor(int port_cnt, int points) {
    const int per_port = points + 1;
    const int port_rows = port_cnt * per_port + 2 * per_port;
    // For a survey lift LocationTables writes two heading lines, three average lines and two blank
    // ones, 7 in all, plus one line per port of the side. The 2 stands for the two survey lifts
    // and the 1 for the separator. A change to the lines written there must be matched here.
    const int table_rows = port_cnt * (1 + 2 * (7 + (port_cnt + 1) / 2));
    // With 8 ports and 10 points, port_rows is 8 * 11 + 2 * 11 = 110 and table_rows is 8 * (1 + 2
    // * (7 + 4)) = 184, so the bound is 186. Small tests still get 120 rows.
    return std::max(120, 1 + std::max(port_rows, table_rows) + 1);
}

// Every quantity of one output row.
struct RowValues {
    bool average = false;
    int point = 0;  // recorded point (1..30) of the row, 0 on an average row
    // x is whichever of lift and ld the output uses as its axis; the exhaust-to-intake match and
    // the location-table lifts are compared against it.
    double lift = 0, ld = 0, x = 0;
    double flow = 0;
    double probe_vel = 0;
    double unsteady = 0;
    double baro = 0, temp = 0;  // English units (inches of mercury, degrees F)
    double swirl = 0, swirl_pct = 0, tumble = 0, tumble_pct = 0;
    // flow_area is in square inches or square centimetres, as headed in the report. The two corr_
    // values are the readings times the intake pressure factor.
    double flow_area = 0, corr_swirl = 0, corr_tumble = 0;
    double bore = 0, torque_oz = 0, torque_nmm = 0;
    double flow_per_area = 0, flow_coef = 0, eff_area = 0;
    double valve_vel = 0, port_vel = 0, pct = 0;
    double mass_test = 0, mass_stp = 0, mass_graph = 0;  // lb/min
    double gs_test = 0, gs_stp = 0, gs_graph = 0;        // g/s
};

// A test pressure of 0 cannot be converted to or from: the build works with 10 in its place
// and gives the test its own text back when it ends.
class ScopedTestPressures {
public:
    // The original text is kept, not its number, so the specification gets back exactly what it
    // held. A side whose pressure is not 0 is left alone and its saved_ entry stays empty.
    explicit ScopedTestPressures(TestTables& test) : test_(test) {
        for (int side = 0; side < 2; ++side) {
            std::string& text = test_.Spec(kSecTestOptions, side);
            if (Val(text) == 0) {
                saved_[side] = text;
                text = "10";
            }
        }
    }
    // An empty optional means the side was not changed. A saved empty string is different: it is a
    // value and is written back.
    ~ScopedTestPressures() {
        for (int side = 0; side < 2; ++side)
            if (saved_[side]) test_.Spec(kSecTestOptions, side) = *saved_[side];
    }
    // A copy would write the saved texts back a second time, at the end of its own life, over
    // whatever the specification holds by then.
    ScopedTestPressures(const ScopedTestPressures&) = delete;
    ScopedTestPressures& operator=(const ScopedTestPressures&) = delete;

private:
    TestTables& test_;
    std::array<std::optional<std::string>, 2> saved_;
};

// The state of one build. Run relies on the member initialisers below for values it does not
// reset, such as port_map_mode_, chan_code_, vel_chan_ and last_x_col_, so an object serves for a
// single Run and the next build needs a new one.
class OutputBuilder {
public:
    OutputBuilder(OutputEnv& env, OutputState& out, int& GraphTestNo, int kind, const std::string& line,
                  int& NumPlotCurves)
        : env_(env), test_(env.test), out_(out), graph_test_no_(GraphTestNo), kind_(kind), line_(line),
          num_plot_curves_(NumPlotCurves) {}

    void Run();

private:
    // Set-up.
    void SetUnits();
    void ReadSettings();
    void SetPressureFactors();
    bool ParseChannels();  // false: the build ends here
    void ChooseCylinders();
    EngineReportRequest EngineRequest() const;
    void PortVelocityMap();
    void Headings();
    void Heading(const std::string& text, int code = -1);
    void GraphEnd();

    // Rows.
    void RunPass(int mode, int first_port, int port_end);
    void DoPort(int port, int side, int mode);
    void DoRow(int r, int port, int side, int mode, const SortedPortPoints& sorted, int avg_rows,
               PortGeometry& geo);
    void MeasuredValues(RowValues& v, int port, int side, const SortedPortPoints& sorted, int r);
    void AverageValues(RowValues& v, int side, const CylAvgRow& row) const;
    void DerivedValues(RowValues& v, int side, PortGeometry& geo);
    double ExhIntRatio(double flow, double x) const;
    void GraphPoints(int r, int side, const RowValues& v);
    void ReportRow(int port, int side, const RowValues& v);
    void LocationTables(int side);
    int SurveyPoint(int port, int survey) const;
    double ProbeVelocity(int port, int point, int probe, double factor);

    // Output helpers.
    void WriteCell(double value, int format_kind);
    void WriteText(int col, const std::string& text);
    void PutLine(const std::string& text);
    void NextRow();
    void Fail(int err);
    const char* Mask(int format_kind) const;
    double Factor(int side) const { return side == 0 ? pres_factor_int_ : pres_factor_exh_; }
    bool Has(std::string_view word) const { return Contains(line_, word); }
    double Opt(int n) const { return test_.SpecNum(kSecTestOptions, n); }
    // Ports come in pairs, even for intake and odd for exhaust, so both ports of a pair get the
    // same number. With start 1 and step 2, ports 4 and 5 both give 2 * 2 + 1 = 5.
    int CylNumberOf(int port) const { return static_cast<int>(IntFloor(port / 2.0)) * cyl_step_ + cyl_start_; }

    OutputEnv& env_;
    TestTables& test_;
    OutputState& out_;
    int& graph_test_no_;
    const int kind_;
    const std::string line_;
    int& num_plot_curves_;

    // Filled in SetPressureFactors and released with the builder, so the test gets its own
    // pressure texts back on every early return of Run as well. The engine and comparison
    // callbacks run while it is still in force.
    std::optional<ScopedTestPressures> pressures_;

    // Units.
    bool metric_ = false;
    std::string flow_unit_, len_unit_, area_unit_;
    double flow_factor_ = 1;
    // By index: 0 the reference pressure of the flow coefficient, 1 the flow per unit area at that
    // pressure, 2 the output's flow area to square inches, 3 inches to the output length, 4 square
    // inches to the output length squared, 5 the calculated valve area to the area shown.
    std::array<double, 6> unit_factor_{};
    std::array<double, 3> vel_factor_{};

    // Options of the line and the test.
    int out_row_bound_ = 0;
    bool err_shown_ = false;
    int is_graph_ = 0;
    int x_axis_ld_ = 0;
    int raw_report_ = 0, cyl_cyl_report_ = 0, swirl_analysis_ = 0, lift_only_test_ = 0, stp_graph_ = 0;
    int swirl_recorded_ = 0, swirl_abs_ = 0, tumble_recorded_ = 0;
    int temp_recorded_ = 0, baro_recorded_ = 0, humid_recorded_ = 0;
    int bench_temp_flag_ = 0;
    int cyl_start_ = 1, cyl_step_ = 1;
    int port_cnt_ = 0, points_ = 0;
    double corr_pres_int_val_ = 0, corr_pres_exh_val_ = 0;
    double pres_factor_int_ = 1, pres_factor_exh_ = 1;
    int chan_count_ = 0;
    // Counted from 1. A graph stores the code of channel k at k; a report stores the code of table
    // column k there, and Headings overwrites what ParseChannels put in.
    std::array<int, kMaxChannels + 1> chan_code_{};
    std::array<std::string, kMaxChannels + 1> chan_label_;
    std::array<int, kCodeCount> code_format_{};
    std::array<double, kCodeCount> code_value_{};
    // port_map_mode_ is 1 for a nine-location velocity output, vel_chan_ is 1 when probe 1 is
    // shown beside the flows, and probe_calc_ is 1 when the recorded probe values are pressures
    // that must be turned into velocities.
    int port_map_mode_ = 0, vel_chan_ = 0, probe_calc_ = 0;
    // The side left out of the output: 0 intake, 1 exhaust, -1 neither.
    int skip_side_ = -1;
    // cyl_mode_ is -1 for the average of the cylinders, 0 for the ports one by one and 1 for a
    // single cylinder. RunPass gets it as its mode, and the second pass of a Cyl-Cyl report passes
    // -1 while the member stays 0.
    int cyl_mode_ = 0, cyl_sel_ = 0, curves_per_channel_ = 0;
    int first_port_ = 0, port_end_ = 0;

    // Row stage.
    int out_row_ = 0, out_col_ = 0;
    std::string row_label_;
    std::array<std::array<double, 2>, kIntRows> int_rows_{};  // x and flow of the intake rows
    std::array<double, 3> port_map_calc_vel_{};
    // The latest conditions seen, in inches of mercury and degrees F. A point without its own
    // reading takes over those of the rows before it.
    double baro_ = 29, temp_int_ = 70, temp_exh_ = 110;
    std::string curve_prefix_;
    int curve_base_ = 0;
    int last_x_col_ = -1;  // last PlotData x column written by this build
};

// Reports the first error of a build and swallows the rest, so a fault repeated on many rows gives
// one box. It does not stop the build: callers must leave out the bad write themselves and carry
// on.
void OutputBuilder::Fail(int err) {
    if (err_shown_) return;
    err_shown_ = true;
    env_.prompt.Message("Error in Sub MakeOutput  Err= " + std::to_string(err) + "    Erl= 0", "", Buttons::OK);
}

// Kind 1 follows the test's own flow format. The pointer then looks into test_.FlowFmt, so it must
// be used before that string changes.
const char* OutputBuilder::Mask(int format_kind) const {
    switch (format_kind) {
        case 1: return test_.FlowFmt.c_str();
        case 2: return "#####.00";
        case 3: return "#####.000";
        default: return "####0";
    }
}

void OutputBuilder::WriteCell(double value, int format_kind) {
    if (!out_.OutTable.Has(out_col_, out_row_)) {
        Fail(kErrSubscript);
    } else {
        out_.OutTable.At(out_col_, out_row_) = Format(value, Mask(format_kind));
    }
    // The column moves on even when the cell could not be written, so that the values after it
    // stay under their headings.
    ++out_col_;
}

void OutputBuilder::WriteText(int col, const std::string& text) {
    if (out_.OutTable.Has(col, out_row_))
        out_.OutTable.At(col, out_row_) = text;
    else
        Fail(kErrSubscript);
}

// Text lines outside OutLines are dropped without an error.
void OutputBuilder::PutLine(const std::string& text) {
    if (out_row_ >= 0 && static_cast<size_t>(out_row_) < out_.OutLines.size())
        out_.OutLines[static_cast<size_t>(out_row_)].assign(text);
}

void OutputBuilder::NextRow() {
    ++out_row_;
    // The table is sized for every row a build can write; should that ever be wrong, the last
    // row is reused rather than writing past the table.
    if (out_row_ > out_row_bound_ - 1) out_row_ = out_row_bound_ - 1;
}

void OutputBuilder::SetUnits() {
    metric_ = env_.prefs.PrefValues[18] > 0;
    if (metric_) {
        flow_unit_ = "LPS";
        len_unit_ = "mm";
        area_unit_ = "sq.cm";
        // Litres per second for one cubic foot per minute. DerivedValues divides by it to get back
        // to CFM for the mass flow and torque formulas.
        flow_factor_ = 0.472;
        // The metric reference pressure 25.4 is the 10 of the other branch times 2.54, so both
        // unit systems give the same flow coefficient. The last factor, 0.01, takes square
        // millimetres to the square centimetres of the headings.
        unit_factor_ = {25.4, 87.1 * 0.472, 1.0 / (2.54 * 2.54), 25.4, 25.4 * 25.4, 0.01};
        // Valve velocity divides by square centimetres and port velocity by square millimetres,
        // hence two factors: 1 LPS through 1 sq.cm is 10 m/s, through 1 sq.mm it is 1000 m/s.
        vel_factor_ = {10, 1000, 1};
    } else {
        flow_unit_ = "CFM";
        len_unit_ = "in";
        area_unit_ = "sq.in";
        flow_factor_ = 1;
        unit_factor_ = {10, 87.1, 1, 1, 1, 1};
        // CFM over square inches times 144 gives feet per minute, and the 60 makes it feet per
        // second.
        vel_factor_ = {144, 144, 60};
    }
}

void OutputBuilder::ReadSettings() {
    // With a mode other than 0 nothing is set: CorrPresInt keeps the 0 Run gave it, which
    // SetPressureFactors takes as "as tested". The exhaust text is a reference into the settings,
    // so with separate exhaust pressures an entry below 3, such as "2", is also replaced by "10"
    // for the caller.
    auto apply_pressures = [&](int mode, const std::string& int_text, std::string& exh_text) {
        if (mode != 0) return;
        out_.CorrPresInt = Val(int_text);
        if (env_.SeparateExhPres != 0) {
            if (Val(exh_text) < 3) exh_text = "10";
            out_.CorrPresExh = Val(exh_text);
        } else {
            out_.CorrPresExh = out_.CorrPresInt;
        }
    };
    if (kind_ == kOutKindReport) {
        is_graph_ = 0;
        // A line that names L/D or Lift decides for itself; the test's option 14 is asked only
        // when it names neither.
        x_axis_ld_ = (Has("L/D") || (!Has("Lift") && Opt(14) == 2)) ? 1 : 0;
        lift_only_test_ = Opt(14) == 1 ? 1 : 0;
        raw_report_ = Has("Raw") ? 1 : 0;
        cyl_cyl_report_ = Has("Cyl-Cyl") ? 1 : 0;
        swirl_analysis_ = Has("Swirl Analy") ? 1 : 0;
        // Comparison reports built one after another are counted up. Another report or a graph
        // sets the count back to 0, and a count other than 0 switches the rest of the build to the
        // comparison layout.
        if (Left(line_, 3) == "Com")
            ++out_.CompareCnt;
        else
            out_.CompareCnt = 0;
        auto& rpt = env_.rpt;
        apply_pressures(rpt.RptPresMode, rpt.RptPresInt, rpt.RptPresExh);
    } else {
        is_graph_ = 1;
        out_.CompareCnt = 0;
        auto& graph = env_.graph;
        x_axis_ld_ = graph.GraphXAxis == 1 ? 1 : 0;
        apply_pressures(graph.GraphPresMode, graph.GraphPresInt, graph.GraphPresExh);
    }
}

void OutputBuilder::SetPressureFactors() {
    bench_temp_flag_ = test_.SpecNum(kSecBench, 1) == 0 ? 1 : 0;
    // The flows are converted to the test pressure of the test options; a 0 there is worked with
    // as 10 (as CalcPointFlow then converts to 10), so an as-tested output keeps factor 1.
    pressures_.emplace(test_);
    std::string int_text, exh_text;
    // 0 stands for as tested, including a corrected-to pressure entered as 0. Both sides then take
    // the test's own pressures, and their factors come out as 1.
    if (out_.CorrPresInt == 0) {
        int_text = test_.Spec(kSecTestOptions, 0);
        exh_text = test_.Spec(kSecTestOptions, 1);
        out_.CorrPresInt = Val(int_text);
        out_.CorrPresExh = Val(exh_text);
    } else {
        int_text = Str(out_.CorrPresInt);
        exh_text = Str(out_.CorrPresExh);
    }
    corr_pres_int_val_ = Val(int_text);
    corr_pres_exh_val_ = Val(exh_text);
    // Flow goes with the square root of the pressure: from 10 to 28 the factor is sqrt(2.8) =
    // 1.673, so 100 CFM is shown as 167.3. The tested pressure is not 0 here because pressures_
    // has already put 10 in its place.
    auto factor = [&](double corr, double tested) {
        const double ratio = corr / tested;
        // Written as a negation so that a ratio that is not a number is caught together with a
        // negative one. The factor 0 then makes the side's flows 0 instead of passing on an
        // invalid square root.
        if (!(ratio >= 0)) {
            Fail(kErrIllegalCall);
            return 0.0;
        }
        return std::sqrt(ratio);
    };
    pres_factor_int_ = factor(corr_pres_int_val_, Opt(0));
    pres_factor_exh_ = factor(corr_pres_exh_val_, Opt(1));
    // Set-pressure tests convert every point to its own set pressure already.
    if (Opt(14) == 3 && env_.prefs.PrefValues[21] == 1) {
        pres_factor_int_ = 1;
        pres_factor_exh_ = 1;
    }
}

// Sorts the line into one of three cases: the nine velocity locations, the graph of probe 1 alone,
// or an ordinary list of channels. It must run before ChooseCylinders, which needs the channel
// count and the first code.
bool OutputBuilder::ParseChannels() {
    chan_count_ = SpecChannelCount(line_);
    const double probe_option = Opt(18);
    if (probe_option != 3 && chan_count_ == 9) {
        // Cleared for a graph request too, so that DoRow does not send the rows to GraphPoints.
        // From here on kind_, not is_graph_, tells whether a report or a graph was asked for.
        is_graph_ = 0;
        port_map_mode_ = 1;
        if (probe_option == 0) {
            env_.prompt.Message("No velocity data was recorded.", "", Buttons::OK);
            out_.OutCnt = kNoVelocityOutCnt;
            return false;
        }
        probe_calc_ = Opt(19) > 1 ? 1 : 0;
        return true;
    }
    if (probe_option == 3 && is_graph_ == 1 && Has("(port map)")) {
        chan_count_ = 1;
        chan_code_[1] = 17;
        chan_label_[1] = "Vel #1";
        vel_chan_ = 1;
        probe_calc_ = Opt(19) > 1 ? 1 : 0;
        return true;
    }
    if (chan_count_ < 0) chan_count_ = 0;
    if (chan_count_ > kMaxChannels) {
        Fail(kErrSubscript);
        chan_count_ = kMaxChannels;
    }
    for (int k = 1; k <= chan_count_; ++k) {
        chan_code_[static_cast<size_t>(k)] = SpecChanCode(line_, k);
        chan_label_[static_cast<size_t>(k)] = SpecChanLabel(line_, k);
    }
    if (probe_option == 3) probe_calc_ = Opt(19) > 1 ? 1 : 0;
    return true;
}

void OutputBuilder::ChooseCylinders() {
    // "Int &" has to be looked for before "Int", which it contains. A comparison keeps both sides
    // whatever the line says, and a line without "Int" leaves the intake out.
    if (Has("Int &") || out_.CompareCnt != 0)
        skip_side_ = -1;
    else if (Has("Int"))
        skip_side_ = 1;
    else
        skip_side_ = 0;

    cyl_sel_ = is_graph_ == 1 ? env_.graph.GraphCylSel : env_.rpt.RptCylSel;
    // A raw report lists the recorded points of the ports one by one, so it overrides a choice of
    // the average or of one cylinder.
    const bool any_port = is_graph_ == 0 && raw_report_ == 1;
    if (cyl_sel_ == 1 && !any_port) {
        cyl_mode_ = -1;
        curves_per_channel_ = 2;
    } else if (cyl_sel_ >= 2 && !any_port) {
        cyl_mode_ = 1;
        curves_per_channel_ = 2;
    } else {
        cyl_mode_ = 0;
        curves_per_channel_ = port_cnt_;
    }
    // For 2 channels and 8 ports this is 16, halved to 8 when one side is left out. GraphEnd
    // lowers the number again if fewer curves were filled.
    num_plot_curves_ = chan_count_ * curves_per_channel_;
    if (skip_side_ == 0 || skip_side_ == 1) num_plot_curves_ = CInt(num_plot_curves_ / 2.0);
    // The exhaust-to-intake percentage needs both sides; it gives one curve per exhaust port.
    if (chan_code_[1] == 8) {
        skip_side_ = -1;
        if (cyl_mode_ == 0) num_plot_curves_ = 1;
    }
    first_port_ = 0;
    port_end_ = cyl_mode_ == -1 ? 2 : port_cnt_;
}

EngineReportRequest OutputBuilder::EngineRequest() const {
    EngineReportRequest r;
    r.PresFactorInt = pres_factor_int_;
    r.PresFactorExh = pres_factor_exh_;
    r.BenchTempFlag = bench_temp_flag_;
    r.PortCnt = port_cnt_;
    r.CorrPresExhVal = corr_pres_exh_val_;
    r.CorrPresIntVal = corr_pres_int_val_;
    r.OutSpecLine = line_;
    r.GraphTestNo = graph_test_no_;
    r.CylStart = cyl_start_;
    r.CylStep = cyl_step_;
    r.IsGraph = is_graph_;
    return r;
}

// Set-up comes first and its order matters: ReadSettings fixes CompareCnt, which the swirl and
// tumble flags depend on, and SetPressureFactors needs the pressures ReadSettings stored. After
// that the build takes one path: crank-angle graph, port velocity map, performance report or lift
// rows. The paths that end early set OutCnt or the curve count themselves before returning.
void OutputBuilder::Run() {
    // Row bound and a fresh table.
    points_ = std::clamp(test_.NumPoints, 0, kPointCount);
    // The specification holds the number of cylinders counted from 0, and a cylinder has two
    // ports: a stored 3 means 4 cylinders and 8 ports. The clamp keeps a wild value inside the
    // port tables.
    port_cnt_ = std::clamp(CInt((test_.SpecNum(kSecHead, 20) + 1) * 2), 0, kPortCount - 1);
    out_.OutTable.Reset(RowBoundFor(port_cnt_, points_));
    out_row_bound_ = out_.OutTable.RowBound();
    err_shown_ = false;

    for (auto& name : out_.ChanNames) name.clear();
    out_.CylAvg.rows.clear();
    out_.PlotData.Clear();

    SetUnits();
    // The bench flags the flow calculation reads.
    DeriveFlowFlags(test_, env_.flow);

    // Must stay ahead of ReadSettings, which leaves the value alone when no pressure is chosen. A
    // pressure from the previous build would otherwise be taken for the user's choice.
    out_.CorrPresInt = 0;
    out_.CrankGraph = 0;
    out_.OutTitle.clear();

    ReadSettings();
    SetPressureFactors();

    // Swirl and tumble are treated as not recorded in a comparison, which takes their columns out
    // of the headings and the rows alike.
    if (Opt(10) > 0 && out_.CompareCnt == 0) {
        swirl_recorded_ = 1;
        swirl_abs_ = Has("(abs)") ? 1 : 0;
    } else {
        swirl_recorded_ = 0;
        if (swirl_analysis_ == 1)
            env_.prompt.Message("Swirl Analysis Report will be blank because you did not record swirl.", "",
                                Buttons::OK);
    }
    tumble_recorded_ = (Opt(11) > 0 && out_.CompareCnt == 0) ? 1 : 0;
    temp_recorded_ = Opt(7) > 0 ? 1 : 0;
    baro_recorded_ = Opt(8) > 0 ? 1 : 0;
    humid_recorded_ = Opt(9) > 0 ? 1 : 0;

    test_.PortCnt = port_cnt_;
    cyl_start_ = CInt(test_.SpecNum(kSecHead, 21) + 1);
    cyl_step_ = CInt(test_.SpecNum(kSecHead, 22) + 1);
    out_.DetailedValveArea = env_.prefs.PrefValues[13] == 0 ? 1 : 0;
    stp_graph_ = (is_graph_ == 1 && Has("STP")) ? 1 : 0;

    // Crank-angle graphs belong to the engine estimate.
    if (is_graph_ == 1 && (Has("Area") || Has("Psue") || Has("Piston"))) {
        MakeEngineReport(env_, out_, EngineRequest(), num_plot_curves_);
        // The failure count of the report text has no meaning for curves, so a graph that could
        // not be made is marked by -1.
        if (out_.OutCnt == kEngineFailedCount) out_.OutCnt = -1;
        out_.CrankGraph = 1;
        out_.VelMapGraph = 0;
        return;
    }

    if (!ParseChannels()) return;
    ChooseCylinders();

    if (port_map_mode_ == 1 &&
        ((kind_ != kOutKindReport && Has("port")) || (kind_ == kOutKindReport && Has("Meas") && Has("Vel")))) {
        PortVelocityMap();
        out_.VelMapGraph = 1;
        return;
    }

    if (kind_ == kOutKindReport && Has("Perf")) {
        // Set before EngineRequest is called, since that copies it into the request; -999 is how
        // the estimate recognises a report.
        graph_test_no_ = -999;
        MakeEngineReport(env_, out_, EngineRequest(), num_plot_curves_);
        out_.OutCnt = kPerfOutCnt;
    } else {
        if (cyl_mode_ == 1) {
            // Selection 2 is the first cylinder: a selection of 3 gives first port 2 and port end
            // 4, so ports 2 and 3 are worked out.
            const int cyl_first_port = (cyl_sel_ - 2) * 2;
            first_port_ = cyl_first_port;
            port_end_ = first_port_ + 2;
            if (cyl_first_port + 1 > port_cnt_ && is_graph_ == 0) {
                // A report of a cylinder the test lacks is refused: the table of an earlier report
                // must never be shown under this one's title.
                env_.prompt.Message(MissingCylinderText(cyl_start_ + (cyl_sel_ - 2) * cyl_step_, port_cnt_ / 2), "",
                                    Buttons::OK);
                out_.OutCnt = -1;
                num_plot_curves_ = 0;
                return;
            }
            if (cyl_first_port + 1 > port_cnt_) {
                // The test has no such cylinder: an empty first curve and nothing else.
                out_.ChanNames[0].clear();
                for (int p = 1; p <= points_; ++p) {
                    out_.PlotData.Set(p, 0, 0);
                    out_.PlotData.Set(p, 1, 0);
                }
                num_plot_curves_ = 0;
                return;
            }
        }

        // Row 0 belongs to the headings in a report; the other outputs have none and begin their
        // lines at row 0.
        out_row_ = 0;
        if (kind_ == kOutKindReport) {
            Headings();
            out_row_ = 1;
        }
        RunPass(cyl_mode_, first_port_, port_end_);
        // out_row_ is not set back between the passes, so the averages follow below the rows of
        // the single ports.
        if (cyl_cyl_report_ == 1 && cyl_mode_ == 0) RunPass(-1, 0, 2);
        // out_row_ stands on the next free row, so the count is the index of the last row written,
        // with the heading row as 0.
        out_.OutCnt = out_row_ - 1;
        if (port_map_mode_ == 1 && kind_ != kOutKindReport) {
            out_.OutCnt = kProbeGraphOutCnt;
            out_.VelMapGraph = 1;
            return;
        }
        if (is_graph_ == 1) {
            GraphEnd();
            out_.VelMapGraph = 0;
            return;
        }
    }

    if (kind_ == kOutKindReport && out_.CompareCnt != 0 && env_.CompareTests) env_.CompareTests(line_, out_);
    out_.VelMapGraph = port_map_mode_;
}

// Stores one PlotData column per survey found, with the nine locations in rows 1 to 9, and names
// the survey in ChanNames under the same index. OutCnt is that index while it runs and the number
// of surveys at the end. Graphs take the ports of one side, starting at 0 or 1 in steps of 2.
void OutputBuilder::PortVelocityMap() {
    num_plot_curves_ = port_cnt_;
    chan_count_ = CInt(chan_count_ / 9.0);
    cyl_mode_ = 0;
    port_end_ = port_cnt_;
    int side = 0;
    double factor = pres_factor_int_;
    if (Has("Exh")) {
        factor = pres_factor_exh_;
        side = 1;
        first_port_ = 1;
    }
    out_.VelMapMax = 0;
    // Starts high, and VelMapMax starts at 0, so that the first ordinary velocity replaces both.
    out_.VelMapMin = 1000;
    out_.OutCnt = 0;
    int port_step = 2;
    if (kind_ == kOutKindReport) {
        // The velocity report lists every port, intake and exhaust in turn.
        port_step = 1;
        factor = pres_factor_int_;
        side = 0;
        first_port_ = 0;
    }
    const double survey1 = Opt(20);
    const double survey2 = Opt(21);
    const bool two_surveys = Opt(18) > 1;
    const int xcol = Opt(14) == 2 ? kColLD : kColLift;
    for (int p = first_port_; p < port_end_; p += port_step) {
        // ProbeVelocity picks the air temperature by this flag, so it has to follow the side of
        // the port before a reading is converted.
        test_.IntExh = side;
        row_label_ = std::string(side == 0 ? "Int #" : "Exh #") + Trim(Str(CylNumberOf(p)));
        for (int i = 1; i <= points_; ++i) {
            const std::string& x_text = test_.Cell(p, i, xcol);
            if (Trim(x_text).empty()) continue;  // no point was recorded on this row
            const double x = Val(x_text);
            // A point belongs to a survey when it lies within 0.003 of its lift: for a survey at
            // .300, a point at .302 is taken and one at .304 is not.
            const bool taken =
                std::fabs(x - survey1) <= 0.003 || (two_surveys && std::fabs(x - survey2) <= 0.003);
            if (!taken) continue;
            if (out_.OutCnt >= kMaxSurveys) {
                Fail(kErrSubscript);
                continue;
            }
            for (int k = 1; k <= kProbeLocations; ++k) {
                const double vel = ProbeVelocity(p, i, 20 + k, factor);
                out_.PlotData.Set(k, out_.OutCnt, vel);
                if (vel > out_.VelMapMax) out_.VelMapMax = vel;
                if (vel < out_.VelMapMin) out_.VelMapMin = vel;
            }
            out_.ChanNames[static_cast<size_t>(out_.OutCnt)] =
                row_label_ + " " + test_.Cell(p, i, kColLift) + test_.LenUnit + " Lift";
            ++out_.OutCnt;
        }
        if (port_step == 1) {
            side = 1 - side;
            factor = Factor(side);
        }
    }
}

// Gives the reading of one probe column as a velocity at the corrected-to pressure. Directly
// recorded velocities are just scaled; pressures first go through CalcVelocity with the current
// barometer and the temperature of the side in test_.IntExh, so the caller must have set that
// flag.
double OutputBuilder::ProbeVelocity(int port, int point, int column, double factor) {
    double reading = Val(test_.Cell(port, point, column));
    if (probe_calc_ == 1) {
        // The recorded pressure is in the test's units; the barometer and temperatures kept here
        // are already in inches of mercury and degrees F.
        const double inches = metric_ ? reading / 2.54 : reading;
        const double temp = test_.IntExh == 0 ? temp_int_ : temp_exh_;
        reading = CalcVelocity(test_, ProbeAir::English(inches, baro_, temp), 0);
        // The velocity comes in feet per second; a metric output shows metres per second, as its
        // calculated valve and port velocities and the velocities recorded directly (option 19 of
        // 0 or 1) already are.
        if (metric_) reading *= kFtToM;
    }
    return reading * factor;
}

// Appends one heading and leaves OutColCnt on its column, which is why Headings starts from -1. A
// code is needed where ReportRow fills columns by code, as in the raw report; the other layouts
// write their cells in a fixed order and pass none.
void OutputBuilder::Heading(const std::string& text, int code) {
    const int col = out_.OutColCnt + 1;
    if (col >= OutputTable::kColumns) {
        Fail(kErrSubscript);
        return;
    }
    out_.OutTable.At(col, 0) = text;
    if (code >= 0 && col <= kMaxChannels) chan_code_[static_cast<size_t>(col)] = code;
    out_.OutColCnt = col;
}

// The branches here and in ReportRow test the same words in the same order, and their columns must
// agree one for one. A heading added, moved or made conditional here needs the same change there,
// or the values slide under the wrong titles.
void OutputBuilder::Headings() {
    // Number formats by raw report code, as understood by Mask: 3 for lengths and ratios with
    // three decimals, 2 for two decimals, 1 for the test's flow format. Codes not listed print as
    // whole numbers.
    code_format_.fill(0);
    for (int code : {1, 2}) code_format_[static_cast<size_t>(code)] = 3;
    for (int code : {4, 5, 12, 17}) code_format_[static_cast<size_t>(code)] = 2;
    for (int code : {8, 13, 14}) code_format_[static_cast<size_t>(code)] = 1;

    out_.OutColCnt = -1;
    Heading("Port", 0);
    Heading("Lift", 1);
    if (!(raw_report_ == 1 && lift_only_test_ == 1)) Heading("L/D", 2);

    const std::string corr = "Corr " + flow_unit_;
    const bool calc = Has("Calc");
    if (raw_report_ == 1) {
        if (test_.SpecNum(kSecBench, 0) == 6)
            Heading("Full " + flow_unit_, 3);
        else
            Heading("Range", 3);
        Heading("Test Pres", 4);
        Heading("Flow Pres", 5);
        if (bench_temp_flag_ == 1) {
            Heading("Test Temp", 6);
            Heading("Flow Temp", 7);
        } else if (temp_recorded_ == 1) {
            Heading("Test Temp", 6);
        }
        Heading("Leak " + flow_unit_, 14);
        Heading(corr, 8);
        if (swirl_recorded_ == 1) Heading("Swirl", 10);
        if (baro_recorded_ == 1) Heading("Baro", 12);
        if (humid_recorded_ == 1) Heading("Humdty", 13);
        if (Opt(18) == 3) {
            vel_chan_ = 1;
            Heading("Vel #1", 17);
        }
    } else if (calc && (Has("Other") || swirl_analysis_ == 1)) {
        Heading(corr);
        if (swirl_analysis_ == 1) {
            Heading("Swirl");
            Heading("Bore, " + len_unit_);
            Heading("Est.Tq, oz in");
            Heading("Est.Tq, nwtn mm");
        } else {
            Heading("Unstbl +/-%");
            Heading("Swirl");
            Heading("Swirl +/-%");
            Heading("Tumble");
            Heading("Tumble +/-%");
        }
    } else if (Has("Mass")) {
        const std::string stp = env_.prefs.StpBaro + "\"/" + env_.prefs.StpTemp + ")";
        Heading(corr);
        // An average has no barometer, temperature or as-tested mass flow of its own; ReportRow
        // leaves out the same cells when the row is an average.
        if (cyl_mode_ != -1) {
            Heading("Baro ''Hg");
            Heading("Temp degF");
            Heading("Lb/Min");
        }
        Heading("STP Lb/Min (" + stp);
        if (cyl_mode_ != -1) Heading("Gm/sec");
        Heading("STP Gm/sc (" + stp);
    } else if (calc || out_.CompareCnt != 0 || cyl_cyl_report_ == 1) {
        Heading(corr);
        Heading("VlvArea " + area_unit_);
        Heading(flow_unit_ + " / " + area_unit_);
        Heading("FlwArea " + area_unit_);
        Heading("Flow Coef.");
        if (swirl_recorded_ == 1) Heading("Swirl");
        Heading("Valve Velocity");
        Heading("Port Velocity");
        if (Opt(18) == 3) {
            vel_chan_ = 1;
            Heading("Vel #1");
        }
        Heading("% Exh/Int");
    }
}

// Walks the ports while side flips between 0 and 1, so first_port must be an even port. The
// conditions start afresh, so a second pass does not inherit the last readings of the first.
void OutputBuilder::RunPass(int mode, int first_port, int port_end) {
    baro_ = 29;
    temp_int_ = 70;
    temp_exh_ = 110;
    curve_base_ = 0;
    int side = 0;
    for (int port = first_port; port < port_end; ++port) {
        test_.IntExh = side;
        if (side != skip_side_) DoPort(port, side, mode);
        // Comes after DoPort because the calculated velocities printed in the tables are picked up
        // while the rows of the port are worked out.
        if (port_map_mode_ == 1 && side != skip_side_) LocationTables(side);
        PutLine(std::string(1, ' '));  // the separator line after every port
        NextRow();
        // Only a port that draws curves moves the base on. With 2 channels and both sides shown,
        // ports 0, 1 and 2 start at curves 0, 2 and 4; with the intake left out, ports 1 and 3
        // start at 0 and 2.
        if (is_graph_ == 1 && side != skip_side_ && !(side == 0 && chan_code_[1] == 8)) curve_base_ += chan_count_;
        side = 1 - side;
    }
    test_.IntExh = side;
}

void OutputBuilder::DoPort(int port, int side, int mode) {
    // An intake port clears the stored rows and its exhaust port, which follows, reads them.
    // Without this, an exhaust point could be matched with a lift of the previous cylinder.
    if (side == 0)
        for (int r = 0; r <= points_; ++r) int_rows_[static_cast<size_t>(r)] = {0, 0};

    // The geometry comes in inches; the output works in the test's units.
    PortGeometry geo = CalcPortGeometry(port, test_, metric_);
    // Lengths and areas are scaled together so that L/D, the flow area and the port velocity use
    // the same units as the recorded lifts. A length or area missed here would be wrong in metric
    // tests alone, where the factors are not 1.
    const double len = unit_factor_[3];
    const double area = unit_factor_[4];
    geo.Diameter *= len;
    geo.Stem *= len;
    geo.ValveCircLength *= len;
    geo.Throat *= len;
    geo.PortLength *= len;
    geo.PortArea *= area;
    geo.NetValveArea *= area;
    geo.NetThroatArea *= area;

    SortedPortPoints sorted;
    int avg_rows = 0;
    test_.IntExh = side;
    // The average takes every second port of the side: with 8 ports the exhaust runs over 1, 3, 5
    // and 7. AverageCylinders applies the pressure factors itself, while the flows from
    // SortPortPoints are multiplied later in MeasuredValues.
    if (mode == -1) {
        avg_rows = AverageCylinders(test_, env_.prefs, env_.flow, env_.prompt, out_.CylAvg, side, port_cnt_ - 2 + side,
                                    pres_factor_int_, pres_factor_exh_, side, cyl_start_, cyl_step_, out_.CompareCnt);
    } else {
        sorted = SortPortPoints(test_, env_.prefs, env_.flow, port, raw_report_);
    }
    if (is_graph_ == 1) {
        if (mode == -1)
            curve_prefix_ = side == 0 ? "Avg Int " : "Avg Exh ";
        else
            curve_prefix_ = "Cyl " + Trim(Str(cyl_start_ + (port - side) * 0.5 * cyl_step_)) +
                            (side == 0 ? " Int " : " Exh ");
    }
    // Runs over the test's points; DoRow returns at once for rows beyond those the port or the
    // average has.
    for (int r = 1; r <= points_; ++r) DoRow(r, port, side, mode, sorted, avg_rows, geo);
}

// Builds one row from its source to its destination. r counts from 1 while the sorted points and
// the average rows count from 0, hence the r - 1.
void OutputBuilder::DoRow(int r, int port, int side, int mode, const SortedPortPoints& sorted, int avg_rows,
                          PortGeometry& geo) {
    RowValues v;
    if (mode == -1) {
        if (r > avg_rows) return;
        v.average = true;
        v.lift = out_.CylAvg[r - 1][kAvgLift];
    } else {
        if (r > sorted.rows || r > SortedPortPoints::kRows) return;
        v.lift = sorted.lift[static_cast<size_t>(r - 1)];
        v.point = sorted.PointOrder[static_cast<size_t>(r - 1)];
    }
    v.ld = geo.Diameter > 0 ? v.lift / geo.Diameter : 0;
    v.x = x_axis_ld_ == 1 ? v.ld : v.lift;

    // Labels and title; the last row worked out leaves its title.
    const std::string cylinders = Str(port_cnt_ / 2.0);
    if (mode == -1) {
        row_label_ = std::string(side == 0 ? "Int, " : "Exh, ") +
                     Format(out_.CylAvg[r - 1][kAvgFlowCount], "###0") + " points";
        out_.OutTitle = std::string(cyl_cyl_report_ == 1 ? "Comparing" : "Average of") + kCR + cylinders + " Cylinders";
    } else {
        const int cyl = CylNumberOf(port);
        row_label_ = std::string(side == 0 ? "Int" : "Exh") + " #" + Trim(Str(cyl));
        if (mode == 1)
            out_.OutTitle = "#" + Str(cyl) + kCR + "Cylinder";
        else
            out_.OutTitle = "All" + cylinders + kCR + "Cylinders";
    }

    if (side == 0) int_rows_[static_cast<size_t>(r)][0] = v.x;
    if (mode == -1)
        AverageValues(v, side, out_.CylAvg[r - 1]);
    else
        MeasuredValues(v, port, side, sorted, r);
    // Stored after the pressure factor is in, so the exhaust percentage compares two corrected
    // flows.
    if (side == 0) int_rows_[static_cast<size_t>(r)][1] = v.flow;

    DerivedValues(v, side, geo);

    if (is_graph_ == 1) {
        GraphPoints(r, side, v);
    } else if (port_map_mode_ == 1) {
        // Only the calculated port velocity at the two location-table lifts is kept.
        if (std::fabs(v.x - test_.SpecNum(kSecBench, 16)) < 0.02) port_map_calc_vel_[1] = v.port_vel;
        if (std::fabs(v.x - test_.SpecNum(kSecBench, 17)) < 0.02) port_map_calc_vel_[2] = v.port_vel;
    } else {
        ReportRow(port, side, v);
    }
}

// The sorted rows carry lift and flow; everything else is fetched from the test by the recorded
// point the row came from. A row without a valid point reads as 0 in those columns.
void OutputBuilder::MeasuredValues(RowValues& v, int port, int side, const SortedPortPoints& sorted, int r) {
    const int p = v.point;
    const bool has_point = p >= 1 && p <= kPointCount;
    auto cell = [&](int col) { return has_point ? Val(test_.Cell(port, p, col)) : 0.0; };
    const double factor = Factor(side);
    v.flow = sorted.flow[static_cast<size_t>(r - 1)] * factor;
    if (vel_chan_ == 1 && has_point) v.probe_vel = ProbeVelocity(port, p, kColProbe1, factor);
    v.unsteady = cell(kColStability);
    // Conditions are kept in English units: the density formulas of the mass flows use them.
    const double baro = cell(kColBaro);
    // A reading of 0 or a blank counts as not recorded and keeps the last barometer. In metric
    // tests 736.6 becomes 736.6 / 25.4 = 29.0 inches.
    if (baro > 0) baro_ = metric_ ? baro / 25.4 : baro;
    const double temp = cell(kColTestTemp);
    const double temp_f = metric_ ? temp * 9.0 / 5.0 + 32.0 : temp;
    if (side == 0) {
        v.swirl = cell(kColSwirl);
        if (swirl_abs_ == 1) v.swirl = std::fabs(v.swirl);
        v.swirl_pct = cell(kColSwirlPct);
        v.tumble = cell(kColTumble);
        v.tumble_pct = cell(kColTumblePct);
        // The test looks at the recorded number, the stored value is in degrees F: 25 in a metric
        // test is kept as 77. A 0 leaves the temperature of the row before.
        if (temp > 0) temp_int_ = temp_f;
        v.temp = temp_int_;
    } else {
        if (temp > 0) temp_exh_ = temp_f;
        v.temp = temp_exh_;
    }
    v.baro = baro_;
}

void OutputBuilder::AverageValues(RowValues& v, int side, const CylAvgRow& row) const {
    // Each quantity has its own count, as cylinders may lack a value at a lift. With no value at
    // all the mean is 0 instead of a division by zero.
    auto mean = [&](int sum, int count) { return row[static_cast<size_t>(count)] != 0 ? row[static_cast<size_t>(sum)] / row[static_cast<size_t>(count)] : 0.0; };
    v.flow = mean(kAvgFlowSum, kAvgFlowCount);
    v.swirl = side == 0 ? mean(kAvgSwirlSum, kAvgSwirlCount) : 0;
    if (swirl_abs_ == 1) v.swirl = std::fabs(v.swirl);
    v.unsteady = mean(kAvgStabilitySum, kAvgStabilityCount);
    v.swirl_pct = mean(kAvgSwirlPctSum, kAvgSwirlPctCount);
    v.tumble = mean(kAvgTumbleSum, kAvgTumbleCount);
    v.tumble_pct = mean(kAvgTumblePctSum, kAvgTumblePctCount);
}

// Works out what follows from flow, lift and geometry, in an order later steps depend on: the flow
// area first, then the values divided by it. Values that cannot be worked out keep the 0 they were
// created with.
void OutputBuilder::DerivedValues(RowValues& v, int side, PortGeometry& geo) {
    v.flow_area = CalcValveFlowArea(v.lift, geo, out_.DetailedValveArea) * unit_factor_[5];
    v.corr_swirl = v.swirl * pres_factor_int_;
    v.corr_tumble = v.tumble * pres_factor_int_;
    if (swirl_analysis_ == 1) {
        v.bore = Opt(3);
        // A missing or tiny bore falls back to 4 inches or 100 millimetres, according to the
        // length unit.
        if (v.bore < 1) v.bore = unit_factor_[3] == 1 ? 4 : 100;
        // The two divisions bring a metric bore and flow back to inches and CFM. A corrected swirl
        // of 1000 at 200 CFM with a 4 inch bore gives 4.1e-06 * 1000 * 200 * 4 = 3.28, which the
        // next line turns into 23.1.
        v.torque_oz = 4.1e-06 * v.corr_swirl * v.flow * v.bore / unit_factor_[3] / flow_factor_;
        v.torque_nmm = v.torque_oz * 25.4 / 3.6;
    }
    const bool no_flow = v.flow == kNoFlowData;
    v.flow_per_area = (no_flow || v.flow_area < 0.005) ? 0 : v.flow / v.flow_area;

    if (!no_flow) {
        // Mass flows from CFM and the air density in pounds per cubic foot; a metric flow is
        // taken back to CFM first, the conditions are already in English units.
        const double cfm = v.flow / flow_factor_;
        // 460 takes degrees F to the absolute scale. At 29.92 and 60 the density is 1.325 * 29.92
        // / 520 = 0.0762, so 100 CFM is 7.62 pounds per minute, or 57.6 grams per second.
        const double stp_density = 1.325 * Val(env_.prefs.StpBaro) / (Val(env_.prefs.StpTemp) + 460);
        // An average row has no conditions of its own: it is shown at standard conditions.
        const double test_density = v.average ? stp_density : 1.325 * v.baro / (v.temp + 460);
        v.mass_stp = cfm * stp_density;
        v.mass_test = cfm * test_density;
        v.mass_graph = stp_graph_ == 1 ? v.mass_stp : v.mass_test;
        v.gs_stp = v.mass_stp / 60 * kLbToGram;
        v.gs_test = v.mass_test / 60 * kLbToGram;
        v.gs_graph = v.mass_graph / 60 * kLbToGram;
    }

    if (v.flow_area < 0.005) return;  // no opening to speak of: coefficient, velocities and ratio stay 0
    const double corr_pres = side == 0 ? corr_pres_int_val_ : corr_pres_exh_val_;
    // The coefficient compares the flow per square inch with a reference that grows with the root
    // of the pressure. For 120 CFM through 2 sq.in at 10 it is 60 / 87.1 = 0.689. Without a
    // pressure above 0 it stays 0, and the effective area with it.
    if (corr_pres > 0)
        v.flow_coef = v.flow / (v.flow_area * unit_factor_[2]) / (unit_factor_[1] * std::sqrt(corr_pres / unit_factor_[0]));
    v.eff_area = v.flow_area * v.flow_coef;
    // For 120 CFM through 2 sq.in this gives 60 * 144 / 60 = 144 feet per second.
    v.valve_vel = v.flow / v.flow_area * vel_factor_[0] / vel_factor_[2];
    v.port_vel = geo.PortArea > 0 ? v.flow / geo.PortArea * vel_factor_[1] / vel_factor_[2] : 0;
    if (side == 1) v.pct = ExhIntRatio(v.flow, v.x);
}

// Takes the first intake row whose x is within 3 percent: an exhaust flow of 90 at .300 against an
// intake flow of 120 at .295 gives 75. The result is 999 when the matching intake row has no flow
// and 0 when no row matches.
double OutputBuilder::ExhIntRatio(double flow, double x) const {
    for (int r = 0; r <= points_; ++r) {
        const double ix = int_rows_[static_cast<size_t>(r)][0];
        const double iflow = int_rows_[static_cast<size_t>(r)][1];
        // Handled apart because the match below divides by x. Unused rows are also 0, so a row at
        // 0 must have a flow to count.
        if (x == 0) {
            if (ix == 0 && iflow != 0) return 100 * flow / iflow;
            continue;
        }
        if (std::fabs(ix / x - 1) <= 0.03) return iflow != 0 ? 100 * flow / iflow : 999;
    }
    return 0;
}

// Writes one point of the port's curves. The codes here are those of the graph channels and differ
// from the raw report codes in ReportRow: code 1 is the flow area here and the lift there.
void OutputBuilder::GraphPoints(int r, int side, const RowValues& v) {
    const int first = chan_code_[1];
    if (first == 8 && side == 0) return;                  // % Exh/Int curves have exhaust points only
    if (first >= 10 && first <= 14 && side == 1) return;  // tumble and spreads are intake quantities

    code_value_.fill(0);
    code_value_[0] = v.flow;
    code_value_[1] = v.flow_area;
    code_value_[2] = v.flow_per_area;
    code_value_[3] = v.flow_coef;
    code_value_[5] = v.valve_vel;
    code_value_[6] = v.port_vel;
    code_value_[7] = v.corr_swirl;
    code_value_[8] = v.pct;
    code_value_[9] = v.unsteady;
    code_value_[10] = v.corr_tumble;
    code_value_[11] = v.swirl_pct;
    code_value_[12] = v.tumble_pct;
    code_value_[15] = v.mass_graph;
    code_value_[16] = v.gs_graph;
    code_value_[17] = v.probe_vel;

    for (int k = 0; k < chan_count_; ++k) {
        const int c = curve_base_ + k;
        if (c >= PlotTable::kCurves || c >= kChanNameCount) {
            Fail(kErrSubscript);
            continue;
        }
        // A curve owns two neighbouring columns, x in the even one and its value in the odd one
        // after it: curve 3 uses columns 6 and 7.
        out_.PlotData.Set(r - 1, 2 * c, x_axis_ld_ == 1 ? v.ld : v.lift);
        last_x_col_ = std::max(last_x_col_, 2 * c);
        const int code = chan_code_[static_cast<size_t>(k + 1)];
        // A code outside these ranges leaves the curve with x values but no y values and no name;
        // it still counts as a curve in GraphEnd.
        if ((code >= 0 && code <= 12) || (code >= 15 && code <= 17)) {
            out_.PlotData.Set(r - 1, 2 * c + 1, code_value_[static_cast<size_t>(code)]);
            out_.ChanNames[static_cast<size_t>(c)] = curve_prefix_ + chan_label_[static_cast<size_t>(k + 1)];
        }
    }
}

// Writes the cells from column 1 on, in the order in which Headings laid out the columns.
// Intake-only quantities are written as 0 on exhaust rows, not skipped, so that the columns after
// them stay in place.
void OutputBuilder::ReportRow(int port, int side, const RowValues& v) {
    WriteText(0, row_label_);
    out_col_ = 1;
    const bool exhaust = side == 1;
    const bool calc = Has("Calc");
    if (calc && (Has("Other") || swirl_analysis_ == 1)) {
        WriteCell(v.lift, 3);
        WriteCell(v.ld, 3);
        WriteCell(v.flow, 1);
        if (swirl_analysis_ == 1) {
            WriteCell(exhaust ? 0 : v.corr_swirl, 0);
            WriteCell(exhaust ? 0 : v.bore, 2);
            WriteCell(exhaust ? 0 : v.torque_oz, 2);
            WriteCell(exhaust ? 0 : v.torque_nmm, 2);
        } else {
            WriteCell(v.unsteady, 2);
            WriteCell(exhaust ? 0 : v.corr_swirl, 0);
            WriteCell(exhaust ? 0 : v.swirl_pct, 2);
            WriteCell(exhaust ? 0 : v.corr_tumble, 0);
            WriteCell(exhaust ? 0 : v.tumble_pct, 2);
        }
    } else if (Has("Mass")) {
        WriteCell(v.lift, 3);
        WriteCell(v.ld, 3);
        WriteCell(v.flow, 1);
        if (!v.average) {
            WriteCell(v.baro, 2);
            WriteCell(v.temp, 1);
            WriteCell(v.mass_test, 2);
        }
        WriteCell(v.mass_stp, 2);
        if (!v.average) WriteCell(v.gs_test, 2);
        WriteCell(v.gs_stp, 2);
    } else if (calc || out_.CompareCnt != 0 || cyl_cyl_report_ == 1) {
        WriteCell(v.lift, 3);
        WriteCell(v.ld, 3);
        WriteCell(v.flow, 1);
        WriteCell(v.flow_area, 3);
        WriteCell(v.flow_per_area, 2);
        WriteCell(v.eff_area, 3);
        WriteCell(v.flow_coef, 3);
        if (swirl_recorded_ == 1) WriteCell(exhaust ? 0 : v.corr_swirl, 0);
        WriteCell(v.valve_vel, 1);
        WriteCell(v.port_vel, 1);
        if (vel_chan_ == 1) {
            // No probe velocity is averaged over the cylinders: the cell stays blank.
            if (v.average)
                ++out_col_;
            else
                WriteCell(v.probe_vel, 2);
        }
        // This is the last column, so leaving it blank when there is no ratio shifts nothing.
        if (exhaust && v.pct != 0) WriteCell(v.pct, 1);
    } else {
        code_value_.fill(0);
        const int p = v.point;
        const bool has_point = !v.average && p >= 1 && p <= kPointCount;
        auto cell = [&](int col) { return has_point ? Val(test_.Cell(port, p, col)) : 0.0; };
        code_value_[1] = v.lift;
        code_value_[2] = v.ld;
        // Codes 3 to 7 stand for consecutive data columns starting at the range: code 6 reads
        // column 2 + 6 - 3 = 5, the test temperature. These cells show the values as recorded,
        // without a pressure factor.
        for (int code = 3; code <= 7; ++code) code_value_[static_cast<size_t>(code)] = cell(kColRange + code - 3);
        code_value_[8] = v.flow;
        code_value_[9] = v.average ? v.unsteady : cell(kColStability);
        code_value_[10] = exhaust ? 0 : (v.average ? v.swirl : cell(kColSwirl));
        for (int code = 11; code <= 13; ++code)
            code_value_[static_cast<size_t>(code)] = cell(kColSwirlPct + code - 11);
        code_value_[14] = v.average ? 0 : Val(test_.PortLeak[static_cast<size_t>(port)]);
        code_value_[17] = v.probe_vel;
        // Column 0 holds the row label already. The codes were stored per column by Heading, so
        // optional columns need no second set of conditions here.
        for (int c = 1; c <= out_.OutColCnt; ++c) {
            const int code = c <= kMaxChannels ? chan_code_[static_cast<size_t>(c)] : 0;
            if (code < 0 || code >= kCodeCount) {
                Fail(kErrSubscript);
                ++out_col_;
                continue;
            }
            WriteCell(code_value_[static_cast<size_t>(code)], code_format_[static_cast<size_t>(code)]);
        }
    }
    NextRow();
}

// Gives the first recorded point within 0.003 of the survey lift. Points count from 1, so 0 is
// free to mean that there is none.
int OutputBuilder::SurveyPoint(int port, int survey) const {
    if (survey == 2 && Opt(18) <= 1) return 0;  // the test has one survey lift only
    const double lift = Opt(survey == 1 ? 20 : 21);
    const int xcol = Opt(14) == 2 ? kColLD : kColLift;
    for (int i = 1; i <= points_; ++i) {
        const std::string& text = test_.Cell(port, i, xcol);
        if (Trim(text).empty()) continue;
        if (std::fabs(Val(text) - lift) <= 0.003) return i;
    }
    return 0;
}

// Writes both survey tables for the ports of one side, and RunPass calls it after each port of a
// side that is shown, which RowBoundFor allows for. ProbeVelocity depends on test_.IntExh still
// being the side set for that port.
void OutputBuilder::LocationTables(int side) {
    const double factor = Factor(side);
    auto pad = [](std::string text, size_t width) {
        if (text.size() < width) text.append(width - text.size(), ' ');
        return text;
    };
    // Pads to six characters so that the numbers line up under the letters; a longer number gets
    // one space in front so that it does not touch its neighbour.
    auto value_text = [](double v) {
        std::string t = Format(v, "####0");
        return t.size() < 6 ? std::string(6 - t.size(), ' ') + t : " " + t;
    };
    // One line of the table: its label in OutLines and column 0, its values in the cells after it
    // and, lined up under the location letters, in the text line.
    auto values_line = [&](const std::string& label, const std::vector<double>& values) {
        std::string text = pad(label, 10);
        WriteText(0, Trim(label));
        out_col_ = 1;
        for (double v : values) {
            text += value_text(v);
            WriteCell(v, 0);
        }
        PutLine(text);
        NextRow();
    };
    auto text_line = [&](const std::string& text) {
        PutLine(text);
        NextRow();
    };

    const std::string side_word = side == 0 ? "Intake" : "Exhaust";
    std::string x_word = x_axis_ld_ == 1 ? "L/D" : "Lift";
    if (Opt(14) == 3 && env_.prefs.PrefValues[21] == 1) x_word = "Pres";

    for (int s = 1; s <= 2; ++s) {
        const std::string header = std::string(13, ' ') + "-------------  " + side_word + " Port Locations  -------------";
        WriteText(0, Trim(header));
        text_line(header);

        const std::string x_label = x_word + "=" + test_.Spec(kSecBench, 15 + s);
        std::string header2 = pad(x_label, 13);
        WriteText(0, x_label);
        for (int k = 0; k < kProbeLocations; ++k) {
            const std::string letter(1, static_cast<char>('A' + k));
            header2 += "  " + letter + "   ";
            WriteText(k + 1, letter);
        }
        header2 += "Avg";
        WriteText(kProbeLocations + 1, "Avg");
        text_line(header2);

        std::array<double, kProbeLocations> sums{};
        std::array<int, kProbeLocations> counts{};
        for (int q = side; q < port_cnt_; q += 2) {
            const int point = SurveyPoint(q, s);
            std::vector<double> values;
            double sum = 0;
            int count = 0;
            for (int k = 0; k < kProbeLocations; ++k) {
                const double vel = point > 0 ? ProbeVelocity(q, point, kColProbe1 + k, factor) : 0;
                values.push_back(vel);
                // A location without a reading is 0 and stays out of both averages: 200, 0 and 220
                // average 210, not 140.
                if (vel > 0) {
                    sums[static_cast<size_t>(k)] += vel;
                    counts[static_cast<size_t>(k)] += 1;
                    sum += vel;
                    ++count;
                }
                // The column packs port pair and survey together: port 2 with survey 2 goes to
                // column 3, exhaust port 3 with survey 1 to column 2.
                if (kind_ != kOutKindReport) out_.PlotData.Set(k, q - side + s - 1, vel);
            }
            values.push_back(count > 0 ? sum / count : 0);
            values_line(std::string(side == 0 ? "Int #" : "Exh #") + Trim(Str(CylNumberOf(q))), values);
        }
        text_line(std::string(1, ' '));

        std::vector<double> loc_avg;
        double avg_sum = 0;
        int avg_count = 0;
        for (int k = 0; k < kProbeLocations; ++k) {
            const double a = counts[static_cast<size_t>(k)] > 0 ? sums[static_cast<size_t>(k)] / counts[static_cast<size_t>(k)] : 0;
            loc_avg.push_back(a);
            if (a > 0) {
                avg_sum += a;
                ++avg_count;
            }
        }
        values_line("Loctn Avg ", loc_avg);
        // The mean of the location means, so a location read on fewer ports weighs as much as the
        // others.
        values_line("Meas Avg  ", {avg_count > 0 ? avg_sum / avg_count : 0});
        values_line("Calc Avg  ", {port_map_calc_vel_[static_cast<size_t>(s)]});
        text_line(std::string(1, ' '));
    }
}

void OutputBuilder::GraphEnd() {
    // Curves are filled in rising order: the highest curve given an x value counts them.
    out_.OutCnt = last_x_col_ < 0 ? 0 : last_x_col_ / 2 + 1;
    if (out_.OutCnt < num_plot_curves_) {
        // Expected curves that got no points are marked by name before the count is lowered to
        // those really there.
        for (int c = out_.OutCnt; c <= num_plot_curves_ && c < kChanNameCount; ++c)
            out_.ChanNames[static_cast<size_t>(c)] = kUnfilledCurveName;
        num_plot_curves_ = out_.OutCnt;
    }
    for (int c = 0; c < out_.OutCnt && c < kChanNameCount; ++c) {
        std::string& name = out_.ChanNames[static_cast<size_t>(c)];
        if (name.size() > 16) name.resize(16);
    }
}

}  // namespace

// The first number is the cylinder as labelled for the user, the second how many the test has. The
// texts have no space before the numbers because Str puts one in front of a number that is not
// negative.
std::string MissingCylinderText(int cylinder, int cylinders) {
    return "This test has no data for cylinder" + Str(cylinder) + " (it has" + Str(cylinders) + " cylinder" +
           (cylinders == 1 ? "" : "s") + ").  Choose one of its cylinders or the average for this report.";
}

// Uses a new builder for each call, as its state is good for one build. When it goes out of scope,
// the test pressures it replaced are put back.
void MakeOutput(OutputEnv& env, OutputState& out, int& GraphTestNo, int OutKind, const std::string& OutSpecLine,
                int& NumPlotCurves) {
    OutputBuilder builder(env, out, GraphTestNo, OutKind, OutSpecLine, NumPlotCurves);
    builder.Run();
}

// Builds the same graph for several test files and returns one result per path, in the order of
// the paths. A file that cannot be loaded keeps its place with loaded not set, so positions still
// match. The single out is reused for the builds, which is why its contents are copied into the
// result before the next one starts.
std::vector<GraphTestOutput> MakeGraphOutputs(OutputEnv& env, OutputState& out, const std::vector<std::string>& paths,
                                              const LoadTestFn& load, const std::string& OutSpecLine) {
    std::vector<GraphTestOutput> results;
    const GraphSettings kept = env.graph;
    bool first = true;
    for (size_t i = 0; i < paths.size(); ++i) {
        GraphTestOutput result;
        result.path = paths[i];
        auto tables = std::make_unique<TestTables>();
        // These two go in before the load, so the new tables have the caller's specification
        // layout when they are filled and read.
        tables->SectionStart = env.test.SectionStart;
        tables->SpecKind = env.test.SpecKind;
        if (!load || !load(paths[i], *tables)) {
            results.push_back(std::move(result));
            continue;
        }
        SetDataColumns(*tables, env.prefs);
        tables->FlowFmt = tables->SpecNum(kSecBench, 0) == 0 ? "#####.00" : "#####.0";
        // An as-tested graph of several tests shows them all at the first test's pressures.
        if (first && env.graph.GraphPresMode == 1) {
            env.graph.GraphPresMode = 0;
            env.graph.GraphPresInt = tables->Spec(kSecTestOptions, 0);
            env.graph.GraphPresExh = tables->Spec(kSecTestOptions, 1);
        }
        first = false;
        OutputEnv test_env{*tables, env.prefs, env.flow, env.rpt, env.graph, env.SeparateExhPres, env.prompt,
                           env.CompareTests, env.EngineReport, paths[i]};
        // The position in paths, with files that failed to load counted too.
        int test_no = static_cast<int>(i);
        int curves = 0;
        MakeOutput(test_env, out, test_no, kOutKindGraph, OutSpecLine, curves);
        BuildTitleBlock(1, *tables, env.prefs, out);
        result.loaded = true;
        result.OutCnt = out.OutCnt;
        result.NumPlotCurves = curves;
        result.PlotData = out.PlotData;
        result.ChanNames = out.ChanNames;
        result.TitleBlock = out.TitleBlock;
        result.TestComments = tables->TestComments;
        result.CorrPresInt = out.CorrPresInt;
        result.CorrPresExh = out.CorrPresExh;
        result.CrankGraph = out.CrankGraph;
        result.VelMapGraph = out.VelMapGraph;
        results.push_back(std::move(result));
    }
    // The three fields this loop and ReadSettings may have changed go back to the caller's values,
    // so the next graph starts from the user's own choice.
    env.graph.GraphPresMode = kept.GraphPresMode;
    env.graph.GraphPresInt = kept.GraphPresInt;
    env.graph.GraphPresExh = kept.GraphPresExh;
    return results;
}

}  // namespace corvanta
