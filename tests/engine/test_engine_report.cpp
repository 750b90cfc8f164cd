// The engine report driver on the delivered example tests: the summary of a report, every
// crank-angle graph line, the graph speed, the duration rating, cam files by bare name, and every
// failure path (missing cam file, no flow data, a bad spec) ending with only the failure line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "calc/port_geometry.h"
#include "engine/engine_reference.h"
#include "engine/engine_report.h"
#include "mainwin/mainwin_fixture.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "model/text_conv.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ScratchHome;
using testing::ScriptedPrompt;

const fs::path kData = CORVANTA_DATA_DIR;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SpecLine(const AppState& app, int kind, const std::string& name) {
    std::string base = OutputSpecBase(kind);
    std::string line;
    EXPECT_EQ(FindOutputSpec(app.paths.install, app.prefs, base, name, line), OutputSpecStatus::Ok) << name;
    return line;
}

// Answers every box of the loading (the unit conversion notice) with OK.
class AcceptingPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// An example test loaded as the current test, with the report pressures at 28.
struct EngineRun {
    ScratchHome home;
    AppState app;
    ScriptedPrompt prompt;
    int curves = 0;

    explicit EngineRun(const std::string& example, bool metric = false)
        : EngineRun(kData / "KZRDAT" / "EXAMPLES" / example, (kData / "KZRDAT" / "EXAMPLES" / example).string(),
                    metric) {}
    // The test in file, shown as test_path.
    EngineRun(const fs::path& file, const std::string& test_path, bool metric) {
        testing::PrepareState(app, home, metric);
        home.Write(kCurrentWorkFile, Bytes(file));
        AcceptingPrompt quiet;
        app.fileio.FileKind = kFileTest;
        int mode = kOpenCurrentWork;
        OpenSpecFile(app, quiet, mode);
        EXPECT_EQ(app.fileio.OpenFailed, 0) << file;
        SetDataColumns(app.test, app.prefs);
        app.files.TestPath = test_path;
        app.files.EnginePath = (kData / "XENGINE" / "SBC-350").string();
        app.rpt.RptPresInt = app.rpt.RptPresExh = "28";
        app.graph.GraphPresInt = app.graph.GraphPresExh = "28";
        app.config.GraphRPM = 6000;
    }
    std::string& Engine(int n) { return app.test.Spec(kSecEngine, n); }

    void Build(int kind, const std::string& line) {
        OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, 0, prompt, {}};
        EngineEnv engine{app.config.GraphRPM, app.files.TestPath, app.files.TestPath, app.files.EnginePath,
                         app.paths.install, app.paths.home, {}};
        env.EngineReport = EngineReportHook(engine);
        int test_no = 0;
        MakeOutput(env, app.output, test_no, kind, line, curves);
    }
    void Report() { Build(kOutKindReport, SpecLine(app, kOutKindReport, "Engine Performance Est.")); }
    const std::string& Line(int i) const { return app.output.OutLines[static_cast<size_t>(i)]; }

    // Only the failure line is left.
    void ExpectOnlyTheFailureLine() const {
        EXPECT_EQ(Line(1), kEngineNotPossible);
        for (int i : {0, 3, 4, 20, 33, 34}) EXPECT_EQ(Line(i), "") << i;
    }
};

std::string LeftValue(const std::string& line) { return Trim(Mid(line, 29, 11)); }
std::string RightValue(const std::string& line) { return Trim(Mid(line, 68)); }

TEST(EngineReport, ExampleReportsShowTheSummary) {
    for (const char* example : {"SBC-Ported", "LS3-CNC", "SBC-Stock"}) {
        SCOPED_TRACE(example);
        EngineRun run(example);
        run.Report();
        EXPECT_TRUE(run.prompt.Shown().empty()) << run.prompt.Shown().front().text;
        EXPECT_EQ(run.app.output.OutCnt, 33);
        EXPECT_EQ(run.Line(0), std::string("Engine Summary:      Current Head / Customer:  ") + example + " / EXAMPLES");
        EXPECT_EQ(Left(run.Line(3), 24), "Estimated Torque Peak at");
        // Torque and power are positive numbers, the power peak not below the torque peak.
        EXPECT_GT(Val(LeftValue(run.Line(4))), 100);
        EXPECT_GT(Val(RightValue(run.Line(9))), 100);
        EXPECT_GE(Val(Mid(run.Line(8), 24)), Val(Mid(run.Line(3), 25)));
        EXPECT_EQ(Left(run.Line(33), 21), "  Engine Disp., cu in");
        EXPECT_EQ(run.Line(35), "");
        EXPECT_EQ(run.app.config.GraphRPM, 6000);
    }
}

TEST(EngineReport, EveryCrankAngleLineBuilds) {
    for (bool metric : {false, true}) {
        EngineRun run("SBC-Ported", metric);
        std::vector<std::string> names(kMaxOutputSpecs + 1);
        ASSERT_EQ(LoadOutputSpecs(run.app.paths.install, run.app.prefs, names, kOutKindGraph), OutputSpecStatus::Ok);
        int built = 0;
        for (const std::string& raw : names) {
            const std::string name = Trim(raw);
            if (name.empty() || Contains(name, "End")) continue;
            const std::string line = SpecLine(run.app, kOutKindGraph, name);
            if (!(Contains(line, "Area") || Contains(line, "Psue") || Contains(line, "Piston"))) continue;
            SCOPED_TRACE(name);
            run.app.output.PlotData.Clear();
            run.Build(kOutKindGraph, line);
            EXPECT_GE(run.app.output.OutCnt, 1);
            EXPECT_EQ(run.app.output.CrankGraph, 1);
            EXPECT_TRUE(run.app.output.PlotData.Has(1, 1));
            ++built;
        }
        EXPECT_GE(built, 7);
        EXPECT_TRUE(run.prompt.Shown().empty());
    }
}

TEST(EngineReport, GraphSpeedIsRaisedTo1000AndKept) {
    EngineRun run("SBC-Ported");
    run.app.config.GraphRPM = 800;
    run.Build(kOutKindGraph, SpecLine(run.app, kOutKindGraph, "Piston Velocity, ft/sec"));
    EXPECT_EQ(run.app.config.GraphRPM, 1000);
    // Piston speed at 90 degrees after TDC on the exhaust stroke, 1000 rpm: about 1000 x 2pi x 1.74 / 12 / 60.
    double peak = 0;
    for (int p = 0; p < PlotTable::kPoints; ++p) peak = std::max(peak, std::abs(run.app.output.PlotData.Get(p, 1)));
    EXPECT_NEAR(peak, 1000 * 6.2832 * 1.74 / 12 / 60, 3.5);
}

TEST(EngineReport, RatingAt040MovesTheEventsTo050) {
    EngineRun run("SBC-Ported");
    run.Engine(12) = "1";  // events at .040 in
    run.Engine(2) = "20";
    run.Engine(3) = "60";
    run.Engine(4) = ".300";
    run.Engine(13) = "0";
    run.Report();
    ASSERT_EQ(run.Line(1).find("not possible"), std::string::npos);
    // D = .95 x 260 = 247: the events become 14 / 54, a duration of 248.
    EXPECT_EQ(LeftValue(run.Line(24)), "248.0");
    EXPECT_EQ(LeftValue(run.Line(25)), "110.0");
}

TEST(EngineReport, SeatRatedEventsAreConvertedBeforeTheCurve) {
    EngineRun run("SBC-Ported");
    const double seat_duration = run.app.test.SpecNum(kSecEngine, 2) + run.app.test.SpecNum(kSecEngine, 3) + 180;
    run.Engine(12) = "2";
    run.Report();
    ASSERT_EQ(run.Line(1).find("not possible"), std::string::npos);
    EXPECT_LT(Val(LeftValue(run.Line(24))), seat_duration);
    EXPECT_LT(Val(RightValue(run.Line(24))),
              run.app.test.SpecNum(kSecEngine, 24) + run.app.test.SpecNum(kSecEngine, 25) + 180);
}

TEST(EngineReport, BareCamFileNameIsFoundInCamFiles) {
    // Each delivered layout, on either side; the name in any letter case.
    struct Case {
        const char* file;
        bool exhaust;
    };
    for (const Case& c : {Case{"SBC350-C.CAM", true}, Case{"SBC350-D.CAM", false}, Case{"SBC350-DD.CAM", true},
                          Case{"SBC350-I.CAM", false}, Case{"SBC350-S.CAM", true}, Case{"SBC350.OPN", false}}) {
        SCOPED_TRACE(c.file);
        EngineRun run("SBC-Ported");
        fs::create_directories(run.home.Path() / "CAMFILES");
        for (const auto& entry : fs::directory_iterator(kData / "CAMFILES"))
            fs::copy_file(entry.path(), run.home.Path() / "CAMFILES" / entry.path().filename());
        run.Engine(c.exhaust ? 30 : 8) = "1";
        run.Engine(c.exhaust ? 10 : 9) = LCase(c.file);
        run.Report();
        ASSERT_EQ(run.Line(1).find("not possible"), std::string::npos) << run.Line(1);
        EXPECT_EQ(RightValue(run.Line(23)) == "Cam File", c.exhaust);
        EXPECT_EQ(LeftValue(run.Line(23)) == "Cam File", !c.exhaust);
        EXPECT_GT(Val(LeftValue(run.Line(4))), 100);
    }
}

TEST(EngineReport, CamSourceWithoutNameLeavesOnlyTheFailureLine) {
    EngineRun run("SBC-Ported");
    run.Report();  // a good report first: its lines must not survive the failure
    ASSERT_NE(run.Line(33), "");
    run.Engine(8) = "1";
    run.Engine(9) = "";
    run.prompt.ExpectMessage(testing::CR("The Cam File you specified at:\n\n    ") +
                                 (run.home.Path() / "CAMFILES").string() +
                                 testing::CR("\n\nIs not found there.  Performance calculations can not continue."),
                             "Cam File Not Found", Buttons::OK, Answer::OK);
    run.Report();
    run.ExpectOnlyTheFailureLine();
}

TEST(EngineReport, MissingFlowDataOfOneSide) {
    EngineRun run("SBC-Ported");
    // Blank every intake port's data: the exhaust is checked first and passes.
    for (int port = 0; port < kPortCount; port += 2)
        for (int point = 1; point <= kPointCount; ++point)
            for (auto& cell : run.app.test.TestData[static_cast<size_t>(port)][static_cast<size_t>(point - 1)]) cell.clear();
    run.prompt.ExpectMessage(
        testing::CR("There is no Intake Flow Data for this head.\n\nPerformance Estimates are not possible."), "",
        Buttons::OK, Answer::OK);
    run.Report();
    EXPECT_TRUE(run.prompt.AllShown());
    run.ExpectOnlyTheFailureLine();
}

TEST(EngineReport, BadSpecsNameTheTestFile) {
    struct Case {
        const char* example;
        int spec;
        const char* value;
    };
    for (const Case& c : {Case{"SBC-Ported", 20, "1"}, Case{"Moto4V-Metric", -1, ""}}) {
        SCOPED_TRACE(c.example);
        EngineRun run(c.example);
        if (c.spec >= 0) run.Engine(c.spec) = c.value;
        // A compression ratio of 1 (no clearance volume) and a blank rod length both divide by zero.
        run.prompt.ExpectMessage(EngineErrorText(EngineError{103, kDivisionByZero}, c.example), "", Buttons::OK,
                                 Answer::OK);
        EXPECT_EQ(EngineErrorText(EngineError{103, kDivisionByZero}, c.example),
                  testing::CR("Division by zero\n\n  Error line:  103\n\nOne or several Engine or Head specs seem "
                              "incorrect or blank in the file:\n\n    ") +
                      c.example + testing::CR("\n\nDouble check your inputs."));
        run.Report();
        EXPECT_TRUE(run.prompt.AllShown());
        run.ExpectOnlyTheFailureLine();
    }
}

TEST(EngineReport, MetricStrokeIsConvertedToInches) {
    EngineRun run("SBC-Ported", true);
    run.Engine(17) = "101.6";  // 4 in bore
    run.Engine(18) = "100";    // 3.937 in stroke
    run.Engine(19) = "8";
    run.Engine(21) = "145";
    run.Engine(4) = "7.9";
    run.Engine(26) = "8.1";
    run.Engine(5) = ".4";
    run.Engine(27) = ".4";
    run.Report();
    ASSERT_EQ(run.Line(1).find("not possible"), std::string::npos) << run.Line(1);
    // 8 x 3.14159 x 4^2 / 4 x 3.937 = 395.8 cu in; line 33 stays in cubic inches.
    EXPECT_EQ(Trim(Mid(run.Line(33), 29, 12)), "395.8");
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The example converted to metric units on loading gives the same estimate: every line without a
// unit is equal, and the converted figures agree with the English ones.
TEST(EngineReport, MetricConversionOfTheExampleKeepsTheEstimate) {
    EngineRun english("SBC-Ported");
    english.Report();
    EngineRun metric("SBC-Ported", true);
    metric.Report();
    ASSERT_TRUE(metric.prompt.Shown().empty());
    ASSERT_EQ(metric.Line(1).find("not possible"), std::string::npos);
    for (int i : {0, 1, 3, 8, 13, 20, 24, 25, 31, 33, 34})
        EXPECT_EQ(metric.Line(i), english.Line(i)) << i;
    for (int i : {5, 10, 19, 28}) EXPECT_EQ(Mid(metric.Line(i), 29), Mid(english.Line(i), 29)) << i;
    struct Converted {
        int line;
        bool right;
        double factor;
        double tolerance;
    };
    for (const Converted& c : {Converted{4, false, 1 / 0.7375, 1.5}, Converted{4, true, 0.746, 1},
                               Converted{14, true, 25.4, 2.6}, Converted{23, false, 25.4, 0.02},
                               Converted{27, false, 6.4516, 2}, Converted{30, true, 25.4, 1.5}}) {
        auto value = [&](const EngineRun& r) {
            const std::string& l = r.Line(c.line);
            return Val(c.right ? RightValue(l) : LeftValue(l));
        };
        EXPECT_NEAR(value(metric), value(english) * c.factor, c.tolerance) << c.line;
    }
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

CylAvgTable Averages(const std::vector<std::array<double, 3>>& rows) {
    CylAvgTable t;
    for (const auto& r : rows) {
        CylAvgRow row{};
        row[kAvgFlowCount] = r[0];
        row[kAvgLift] = r[1];
        row[kAvgFlowSum] = r[2];
        t.rows.push_back(row);
    }
    return t;
}

TEST(EngineFlowTables, SumsOfOneOrLessAreNoData) {
    EXPECT_FALSE(HasFlowData(Averages({}), 0));
    EXPECT_FALSE(HasFlowData(Averages({{1, 0.1, 0.5}, {2, 0.2, 1.0}}), 2));
    EXPECT_TRUE(HasFlowData(Averages({{1, 0.1, 0.5}, {2, 0.2, 1.2}}), 2));
}

TEST(EngineFlowTables, AveragesUnitsAndTheZeroPoint) {
    // Metric: 47.2 l/s averaged over two cylinders is 100 CFM; 2.54 mm is .1 in.
    CylAvgTable metric = Averages({{2, 2.54, 94.4}, {0, 5.08, 50}});
    const FlowTable t = AveragedFlowTable(metric, 2, 1 / 0.472, 1 / 25.4);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].lift, 0);
    EXPECT_EQ(t[0].flow, 0);
    EXPECT_NEAR(t[1].lift, 0.1, 1e-12);
    EXPECT_NEAR(t[1].flow, 100, 1e-9);
    EXPECT_NEAR(metric[0][kAvgFlowSum], 100, 1e-9);  // written back
    EXPECT_EQ(t[2].flow, 0);                          // no count, no flow

    // A first lift of 0 puts the zero point just below it.
    CylAvgTable zero = Averages({{1, 0, 5}, {1, 0.1, 60}});
    const FlowTable z = AveragedFlowTable(zero, 2, 1, 1);
    EXPECT_DOUBLE_EQ(z[0].lift, -0.001);
    EXPECT_EQ(z[0].flow, 0);

    // Every averaged row finds a place: 8 cylinders of 30 points at different lifts.
    std::vector<std::array<double, 3>> many;
    for (int i = 0; i < kCylAvgRows; ++i) many.push_back({1, 0.001 * (i + 1), 10.0 + i});
    CylAvgTable big = Averages(many);
    const FlowTable b = AveragedFlowTable(big, kCylAvgRows, 1, 1);
    ASSERT_EQ(b.size(), static_cast<size_t>(kCylAvgRows) + 1);
    EXPECT_DOUBLE_EQ(b.back().flow, 10.0 + kCylAvgRows - 1);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// A crank-angle graph of another test names that test in the error message, and draws nothing.
TEST(EngineReport, GraphErrorNamesTheGraphedTest) {
    EngineRun run("SBC-Ported");
    auto other = std::make_unique<TestTables>(run.app.test);
    other->Spec(kSecEngine, 20) = "1";
    const LoadTestFn load = [&](const std::string&, TestTables& into) {
        into = *other;
        return true;
    };
    OutputEnv env{run.app.test, run.app.prefs, run.app.flow, run.app.rpt, run.app.graph, 0, run.prompt, {}};
    EngineEnv engine{run.app.config.GraphRPM, run.app.files.TestPath, "", "", run.app.paths.install,
                     run.app.paths.home, {}};
    env.EngineReport = EngineReportHook(engine);
    run.prompt.ExpectMessage(EngineErrorText(EngineError{103, kDivisionByZero}, "Other-Test"), "", Buttons::OK,
                             Answer::OK);
    const auto results = MakeGraphOutputs(env, run.app.output, {"/x/KZRDAT/Smith/Other-Test"}, load,
                                          SpecLine(run.app, kOutKindGraph, "Piston Depth from TDC"));
    EXPECT_TRUE(run.prompt.AllShown());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].OutCnt, -1);
    EXPECT_EQ(engine.GraphTestFile, "/x/KZRDAT/Smith/Other-Test");
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The whole estimate of the delivered examples against the separate Python implementation
// (engine_reference.py), which reads the same example files: the flow tables the estimate builds
// from the recorded points and the port geometry to 1e-7 relative, then every summary line of
// the report itself. The pass and the model on those inputs are compared to 1e-7 by the pass and
// report reference tests.
TEST(EngineReport, ExamplesMatchTheReferenceFromTheirFiles) {
    const auto ref = testing::LoadEngineReference();
    int compared = 0;
    for (const testing::ReportReference& r : testing::LoadReportReferences()) {
        if (r.name != "SBC-Ported" && r.name != "LS3-CNC") continue;
        SCOPED_TRACE(r.name);
        const testing::PassReference* pass = nullptr;
        for (const auto& p : ref.passes)
            if (p.name == r.name) pass = &p;
        ASSERT_NE(pass, nullptr);

        EngineRun run(r.name);
        run.app.files.EnginePath = (kData / "XENGINE" / r.engine_file).string();
        run.Report();
        ASSERT_TRUE(run.prompt.Shown().empty()) << run.prompt.Shown().front().text;
        ASSERT_EQ(r.lines.size(), 35u);
        for (int i = 0; i < 35; ++i) EXPECT_EQ(run.Line(i), r.lines[static_cast<size_t>(i)]) << "line " << i;

        // The flow tables of both sides, as the estimate averages them (one cylinder: ports 0, 1).
        for (int side : {0, 1}) {
            CylAvgTable avg;
            const int rows = AverageCylinders(run.app.test, run.app.prefs, run.app.flow, run.prompt, avg, side, side,
                                              1, 1, side, 1, 1, 0);
            const FlowTable table = AveragedFlowTable(avg, rows, 1, 1);
            const std::vector<double>& want = side == 1 ? pass->exh_flow : pass->int_flow;
            ASSERT_EQ(want.size(), 2 * table.size()) << "side " << side;
            for (size_t k = 0; k < table.size(); ++k) {
                EXPECT_TRUE(testing::Near7(table[k].lift, want[2 * k])) << side << " lift " << k;
                EXPECT_TRUE(testing::Near7(table[k].flow, want[2 * k + 1]))
                    << side << " flow " << k << ": " << table[k].flow << " vs " << want[2 * k + 1];
            }
            const PortGeometry geo = CalcPortGeometry(side, run.app.test, false);
            const std::vector<double>& g = side == 1 ? pass->exh_geo : pass->int_geo;
            const double got[] = {static_cast<double>(geo.Valves), geo.Diameter, geo.Stem, geo.Throat, geo.SeatAngle};
            for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(testing::Near7(got[k], g.at(k))) << side << " geometry " << k;
        }
        // The driver's values of the model: the port and the engine from the files.
        EXPECT_TRUE(testing::Near7(CalcPortGeometry(0, run.app.test, false).PortArea, r.drv.at("IntPortArea")));
        EXPECT_TRUE(testing::Near7(run.app.test.SpecNum(kSecEngine, 18), r.drv.at("Stroke")));
        ++compared;
    }
    EXPECT_EQ(compared, 2);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// The example converted to metric units on loading and saved: the report on the saved file equals
// the separate Python implementation run on that file's own (millimetre, litre per second, rounded)
// values, summary lines 0 to 34 in metric units. The saved file must equal the one the reference
// read; when the conversion changes, copy the saved file to the fixture and rerun the script.
TEST(EngineReport, TheExampleConvertedToMetricMatchesTheReferenceFromTheConvertedFile) {
    const fs::path fixture = fs::path(CORVANTA_FIXTURES_DIR) / "engine" / "SBC-Ported-metric";
    ScratchHome saved;
    const fs::path file = saved.File("SBC-Ported-metric");
    const std::string converted_path = "/x/KZRDAT/EXAMPLES/SBC-Ported-metric";
    {
        EngineRun converted("SBC-Ported", true);
        ASSERT_NEAR(Val(converted.Engine(18)), 3.48 * 25.4, 0.01);  // the stroke in millimetres
        // Paths of no particular machine, so that the saved file is the same everywhere.
        converted.app.files.TestPath = converted_path;
        converted.app.files.HeadPath = "/x/KZRDAT/Head/Untitled";
        converted.app.files.EnginePath = "/x/XENGINE/SBC-350";
        converted.app.fileio.FileKind = kFileTest;
        converted.app.fileio.SaveMode = 3;
        converted.app.fileio.WorkFile = file.string();
        ScriptedPrompt quiet;
        SaveSpecFile(converted.app, quiet);
        ASSERT_EQ(converted.app.fileio.SaveWritten, 1);
    }
    // The file's own path line names where it was saved: the scratch folder of this run.
    std::string written = Bytes(file);
    const std::size_t own = written.find(file.string() + "\r\n");
    ASSERT_NE(own, std::string::npos);
    written.replace(own, file.string().size(), converted_path);
    ASSERT_EQ(written, Bytes(fixture)) << "the reference was computed from another conversion";

    const testing::ReportReference* ref = nullptr;
    const auto reports = testing::LoadReportReferences();
    for (const auto& r : reports)
        if (r.name == "SBC-Ported-metric") ref = &r;
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(ref->lines.size(), 35u);

    EngineRun run(file, (kData / "KZRDAT" / "EXAMPLES" / "SBC-Ported-metric").string(), true);
    ASSERT_NEAR(Val(run.Engine(18)), 3.48 * 25.4, 0.01);  // read as saved, not converted again
    run.app.files.EnginePath = (kData / "XENGINE" / ref->engine_file).string();
    // The flows corrected to the file's test pressure, 28 in of water as 71.1 cm.
    ASSERT_EQ(Trim(run.app.test.Spec(kSecTestOptions, 0)), "71.1");
    run.app.rpt.RptPresInt = run.app.rpt.RptPresExh = "71.1";
    run.Report();
    ASSERT_TRUE(run.prompt.Shown().empty()) << run.prompt.Shown().front().text;
    for (int i = 0; i < 35; ++i) EXPECT_EQ(run.Line(i), ref->lines[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_TRUE(testing::Near7(CalcPortGeometry(0, run.app.test, true).PortArea, ref->drv.at("IntPortArea")));
    EXPECT_TRUE(testing::Near7(run.app.test.SpecNum(kSecEngine, 18) / 25.4, ref->drv.at("Stroke")));
}

}  // namespace
}  // namespace corvanta
