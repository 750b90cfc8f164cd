// The report's second half against the separate Python implementation (engine_reference.py): from
// the crank-angle pass results of its pass cases, the model inputs, the engine model and the
// summary lines 0..34 with the delivered template must come out the same.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/engine_inputs.h"
#include "engine/engine_reference.h"
#include "engine/engine_summary.h"
#include "engine/valve_lift.h"
#include "model/text_conv.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// Each report case is followed through the whole second half in one go. The driver values and pass
// results are copied from the reference, the intake lift curve is rebuilt from its specs, and
// EngineModelInputs, RunEngineCycle, EngineSummaryFrom and FillEngineSummaryText then run in that
// order, each on what the earlier ones returned. The model inputs are compared before the cycle
// runs, so a mismatch there points at the setup and not at the cycle or the text.
TEST(EngineReportReference, ModelInputsAndSummaryLinesMatch) {
    const auto reports = testing::LoadReportReferences();
    // Two made-up engines, then the delivered examples SBC-Ported and LS3-CNC from their files and
    // SBC-Ported converted to metric units, its summary in metric units.
    ASSERT_EQ(reports.size(), 5u);
    // Must outlive the loop: pass points into ref.passes, and its lists are read until the end of
    // each round.
    const auto ref = testing::LoadEngineReference();
    // Binary mode keeps the template's line ends byte for byte on every platform. A file that
    // cannot be opened gives an empty string here, without a failure of its own.
    auto read_template = [](const char* name) {
        std::ifstream in(std::string(CORVANTA_DATA_DIR) + "/TEXT/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string english_template = read_template("ENGOUT.TXT");
    const std::string metric_template = read_template("ENGOUT-m.TXT");
    int metric_reports = 0;

    for (const testing::ReportReference& r : reports) {
        SCOPED_TRACE(r.name);
        // The pass case is looked up by r.pass, not by the report's own name, so the two names may
        // differ. The pointer stays null when no case has that name, and the assertion stops the
        // test before it is used.
        const testing::PassReference* pass = nullptr;
        for (const auto& p : ref.passes)
            if (p.name == r.pass) pass = &p;
        ASSERT_NE(pass, nullptr);

        // at() throws on a missing key, so a value absent from the reference fails the test
        // instead of entering the model as 0.
        auto D = [&](const char* key) { return r.drv.at(key); };
        EngineDriverValues d;
        d.Stroke = D("Stroke");
        d.PistonArea = D("PistonArea");
        d.CompressionRatio = D("CompressionRatio");
        d.NumCyl = D("NumCyl");
        d.CylDisp = D("CylDisp");
        d.ClearanceVol = D("ClearanceVol");
        d.EngineDisp = D("EngineDisp");
        d.RodRatio = D("RodRatio");
        d.PistonTravelPerRev = D("PistonTravelPerRev");
        // The reference value is narrowed to a 16-bit whole number here and for the event angles,
        // positions and runner counts below; the cast drops any fraction rather than rounding.
        d.HydraulicLifters = static_cast<int16_t>(D("HydraulicLifters"));
        d.IntOpen = static_cast<int16_t>(D("IntOpen"));
        d.IntClose = static_cast<int16_t>(D("IntClose"));
        d.ExhOpen = static_cast<int16_t>(D("ExhOpen"));
        d.ExhClose = static_cast<int16_t>(D("ExhClose"));
        d.IntDuration = D("IntDuration");
        d.ExhDuration = D("ExhDuration");
        d.IntCenterline = D("IntCenterline");
        d.ExhCenterline = D("ExhCenterline");
        d.IntLobeLift = D("IntLobeLift");
        d.ExhLobeLift = D("ExhLobeLift");
        d.IntRockerRatio = D("IntRockerRatio");
        d.ExhRockerRatio = D("ExhRockerRatio");
        d.IntLash = D("IntLash");
        d.ExhOpenPos = static_cast<int16_t>(D("ExhOpenPos"));
        d.ExhSeatClose = static_cast<int16_t>(D("ExhSeatClose"));
        d.IntSeatOpen = static_cast<int16_t>(D("IntSeatOpen"));
        d.IntSeatClose = static_cast<int16_t>(D("IntSeatClose"));
        d.IntValveCount = D("IntValveCount");
        d.IntValveDia = D("IntValveDia");
        d.IntValveArea = D("IntValveArea");
        d.ExhValveArea = D("ExhValveArea");
        d.IntPortArea = D("IntPortArea");
        d.IntPortLength = D("IntPortLength");
        d.IntRunnersPerCyl = static_cast<int16_t>(D("IntRunnersPerCyl"));
        d.ExhRunnersPerCyl = static_cast<int16_t>(D("ExhRunnersPerCyl"));
        d.IntAreaFactor = D("IntAreaFactor");

        // The pass results as the reference found them (the pass itself is checked on its own).
        auto R = [&](const char* key) { return pass->results.at(key); };
        CrankPassResults p;
        // Pairing each key with a pointer to its member keeps name and field side by side. The
        // table's type admits double members only, so the two int16_t positions are set separately
        // after it.
        for (const auto& [key, field] : std::initializer_list<std::pair<const char*, double CrankPassResults::*>>{
                 {"ExhFlowArea", &CrankPassResults::ExhFlowArea}, {"IntFlowArea", &CrankPassResults::IntFlowArea},
                 {"ExhLiftArea", &CrankPassResults::ExhLiftArea}, {"IntLiftArea", &CrankPassResults::IntLiftArea},
                 {"OverlapFlowArea", &CrankPassResults::OverlapFlowArea},
                 {"OverlapLobeLift", &CrankPassResults::OverlapLobeLift},
                 {"ExhIntFlowRatio", &CrankPassResults::ExhIntFlowRatio}, {"IntFlowCoef", &CrankPassResults::IntFlowCoef},
                 {"IntDur003", &CrankPassResults::IntDur003}, {"IntCloseAngle", &CrankPassResults::IntCloseAngle},
                 {"IntEffClose", &CrankPassResults::IntEffClose}, {"PeakFlowCoef", &CrankPassResults::PeakFlowCoef},
                 {"IntAreaSum", &CrankPassResults::IntAreaSum}, {"IntAreaSumAtBDC", &CrankPassResults::IntAreaSumAtBDC}})
            p.*field = R(key);
        p.IntFirstPos = static_cast<int16_t>(R("IntFirstPos"));
        p.LastPassPos = static_cast<int16_t>(R("LastPassPos"));

        // The reference keeps the intake specs as a plain list, so these indexes must follow the
        // order in which it was written.
        LiftSpecs s;
        s.LobeLift = pass->intake.at(0);
        s.Duration = pass->intake.at(1);
        s.Centerline = pass->intake.at(2);
        s.RockerRatio = pass->intake.at(3);
        s.Lash = pass->intake.at(4);
        s.ValveTrainCode = static_cast<int16_t>(pass->intake.at(5));
        // Only the intake curve is rebuilt, since EngineModelInputs takes a single curve and a
        // single flow table, both for the intake.
        LiftCurve curve{};
        ASSERT_TRUE(SynthesizeValveLift(s, curve));
        FlowTable flow;
        // The list alternates lift and flow: six numbers give three points, read at i = 0, 2 and
        // 4. Testing i + 1 against the size also handles an empty list, where size() - 1 would
        // wrap around to a huge number.
        for (size_t i = 0; i + 1 < pass->int_flow.size(); i += 2) flow.push_back({pass->int_flow[i], pass->int_flow[i + 1]});

        auto setup = EngineModelInputs(d, p, curve, flow);
        ASSERT_TRUE(setup) << setup.error().text;
        const EngineCycleInputs& c = setup.value().cycle;
        // A size mismatch leaves only this lambda, before want is indexed past its end; the test
        // itself goes on to the next list.
        auto expect_list = [&](const char* key, const RpmGridArray& got) {
            const auto& want = r.mi.at(key);
            ASSERT_EQ(want.size(), got.size()) << key;
            for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(testing::Near7(got[i], want[i])) << key << i;
        };
        expect_list("RpmGrid", c.RpmGrid);
        expect_list("CloseAngleByRpm", c.CloseAngleByRpm);
        expect_list("OverlapLossByRpm", c.OverlapLossByRpm);
        // Single values are stored as lists too, hence at(0). The last three come from the setup
        // result itself, not from its cycle inputs.
        for (const auto& [key, got] : std::initializer_list<std::pair<const char*, double>>{
                 {"TunedRpm", c.TunedRpm}, {"FlowLimitRpm", c.FlowLimitRpm}, {"RamGain", c.RamGain},
                 {"MachIdxLow", c.MachIdxLow}, {"MachIdxMid", c.MachIdxMid}, {"MachIdxHigh", c.MachIdxHigh},
                 {"IntPortEquivDia", c.IntPortEquivDia}, {"ExhRunnerLength", c.ExhRunnerLength},
                 {"ScavengeFactor", c.ScavengeFactor}, {"ExhVelFactor", c.ExhVelFactor},
                 {"ExhPulseTime", c.ExhPulseTime}, {"PumpUpRpm", c.PumpUpRpm},
                 {"ExhRunnerDia", setup.value().ExhRunnerDia}, {"IdleVacuum", setup.value().IdleVacuum},
                 {"CrankingPressure", setup.value().CrankingPressure}})
            EXPECT_TRUE(testing::Near7(got, r.mi.at(key).at(0))) << key << " " << got << " " << r.mi.at(key).at(0);

        auto model = RunEngineCycle(c);
        ASSERT_TRUE(model) << model.error().text;
        EngineSummaryValues v = EngineSummaryFrom(d, p, setup.value(), model.value());
        EngineSummaryContext ctx;
        // The test creates nothing at these paths; they supply the names for the summary text.
        ctx.TestPath = "/x/EXAMPLES/" + r.name;
        ctx.EnginePath = "/x/XENGINE/" + r.engine_file;
        ctx.CategoryWord = "Customer";
        ctx.ValveTrain = r.valve_train;
        ctx.metric = r.metric;
        metric_reports += r.metric ? 1 : 0;
        // Sized before the call, because the lines are read back by index below; the reference
        // covers the first 35.
        std::vector<std::string> lines(kOutLineCount);
        EngineSummaryTitles titles;
        // A true result means failure here, so the assertion expects false.
        ASSERT_FALSE(FillEngineSummaryText(v, ctx, r.metric ? metric_template : english_template, lines, titles));
        ASSERT_EQ(r.lines.size(), 35u);
        // The text must match exactly, unlike the numbers above, which have a small tolerance.
        for (size_t i = 0; i < 35; ++i) EXPECT_EQ(lines[i], r.lines[i]) << "line " << i;
    }
    // Makes sure the metric template was really used, by exactly one of the five reports.
    EXPECT_EQ(metric_reports, 1);
}

}  // namespace
}  // namespace corvanta
