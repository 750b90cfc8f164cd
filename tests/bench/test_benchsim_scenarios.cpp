// The delivered bench simulator scenarios parse, and the standard ones give the stated readings.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/flowcom_block.h"
#include "bench/flowcom_compare.h"
#include "model/file_util.h"
#include "tools/benchsim/box_device.h"
#include "tools/benchsim/flowcom_device.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// Built on the source directory macro, so the tests read the scenario files of the source tree
// itself.
const std::filesystem::path kScenarios = std::filesystem::path(CORVANTA_SOURCE_DIR) / "tools/benchsim/scenarios";

// Parses one file into both kinds of scenario, since the text decides which device it describes;
// box_out is for callers that need the box part. The checks are EXPECT because ASSERT can't be
// used in a function that returns a value, so after a failure the caller goes on with whatever was
// parsed.
benchsim::Scenario Load(const std::string& name, benchsim::BoxScenario* box_out = nullptr) {
    std::string text, error;
    EXPECT_EQ(ReadWholeFile(kScenarios / name, text, 1 << 20), ReadStatus::Ok) << name;
    benchsim::Scenario s;
    benchsim::BoxScenario box;
    EXPECT_TRUE(benchsim::ParseDeviceScenario(text, box, s, error)) << name << ": " << error;
    if (box_out) *box_out = box;
    return s;
}

TEST(BenchsimScenarios, EveryDeliveredScenarioParsesAndAnswers) {
    int count = 0, boxes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kScenarios)) {
        ++count;
        benchsim::BoxScenario box;
        // Load fills box while dev is being built, so box.kind may be read only after this line. A
        // FlowCom device is made for box files too, but its block is not checked.
        benchsim::FlowComDevice dev(Load(entry.path().filename().string(), &box));
        if (box.kind == benchsim::DeviceKind::FlowCom)
            EXPECT_TRUE(FlowComBlockUsable(dev.Block())) << entry.path();
        else
            ++boxes;
    }
    // Lower bounds, so adding a scenario needs no change here, while an empty directory fails
    // instead of passing on a loop that never ran.
    EXPECT_GE(count, 12);
    EXPECT_GE(boxes, 17);
}

TEST(BenchsimScenarios, BoxKeysAreChecked) {
    benchsim::Scenario s;
    benchsim::BoxScenario box;
    std::string error;
    EXPECT_FALSE(benchsim::ParseDeviceScenario("device toaster\n", box, s, error));
    EXPECT_FALSE(benchsim::ParseDeviceScenario("box_channels 8\n", box, s, error));
    EXPECT_FALSE(benchsim::ParseDeviceScenario("box_fault melt\n", box, s, error));
    EXPECT_FALSE(benchsim::ParseDeviceScenario("device box1\ncolour red\n", box, s, error));
    // One text fills both results: device and box_channels go to box, range goes to s. The same
    // objects went through the rejected texts above, so just the fields set by this text are
    // checked.
    EXPECT_TRUE(benchsim::ParseDeviceScenario("device omii-new\nbox_channels 10\nrange 2\n", box, s, error)) << error;
    EXPECT_EQ(box.kind, benchsim::DeviceKind::OMIINew);
    EXPECT_EQ(box.channels, 10);
    EXPECT_EQ(s.range, 2);
}

TEST(BenchsimScenarios, StandardFlowComReadings) {
    const std::string block = benchsim::FlowComDevice(Load("flowcom")).Block();
    // ASSERT, because the reads below use fixed positions in a block of this length.
    ASSERT_EQ(block.size(), 320u);
    EXPECT_EQ(block.back(), '\x03');
    const FlowComChannels ch = DecodeChannels(block);
    // A channel is its count above zero with the decimals applied: 163 counts with one decimal are
    // 16.3 cm, and 711 are 71.1.
    EXPECT_NEAR(*ch.value[0], 16.3, 1e-9);
    EXPECT_NEAR(*ch.value[1], 71.1, 1e-9);
    EXPECT_NEAR(*ch.value[3], 101.34, 0.005);
    // Channels 4 and 5 hold raw counts, turned into Fahrenheit by this cubic. A count of 25238
    // gives x = 2.5238 and -23.5 + 147.96 - 77.56 + 23.10, about 70.0.
    const auto temp = [](double count) {
        const double x = count * 0.0001;
        return -23.5 + 58.626 * x - 12.177 * x * x + 1.43716 * x * x * x;
    };
    EXPECT_NEAR(temp(*ch.value[4]), 70.0, 0.005);
    EXPECT_NEAR(temp(*ch.value[5]), 70.0, 0.005);
    // The range flow is stored as four hex digits, but the bench code and range below are two
    // decimal digits each.
    EXPECT_NEAR(RangeFullScaleFlow(*Hex4(block, kPosRangeFlow)), 300.02, 0.005);
    EXPECT_EQ(Dec2(block, kPosBenchCode), 3);
    EXPECT_EQ(Dec2(block, kPosRange), 3);
    EXPECT_EQ(BlockText(block, kPosPresUnits, 2) + BlockText(block, kPosFlowUnits, 2) + BlockText(block, kPosVelUnits, 2),
              "001014");
    CompareInputs in;
    in.bench_type = 3;
    in.main_test_pres = 28;
    in.program_range = 3;
    in.range_flow = 300.02;
    const CompareResult r = CompareFlowComSettings(block, in);
    // The block's 71.1 cm divided by 2.54 is 27.992 inches. The 28 given as the program's test
    // pressure is close enough to leave mismatch_list empty.
    EXPECT_NEAR(r.FlowComTestPres, 27.992, 0.0005);
    EXPECT_NEAR(r.FlowPresCalibration, 10.0, 1e-9);
    EXPECT_EQ(r.mismatch_list, "");
}

TEST(BenchsimScenarios, MetricAndEarlyVariants) {
    const std::string metric = benchsim::FlowComDevice(Load("flowcom-metric")).Block();
    EXPECT_EQ(BlockText(metric, kPosPresUnits, 2) + BlockText(metric, kPosFlowUnits, 2) +
                  BlockText(metric, kPosVelUnits, 2),
              "021115");
    CompareInputs in;
    in.metric = true;
    // With metric set the pressure stays in centimetres, so the same 71.1 is not divided by 2.54.
    EXPECT_NEAR(CompareFlowComSettings(metric, in).FlowComTestPres, 71.1, 1e-9);
    const std::string early = benchsim::FlowComDevice(Load("flowcom-early")).Block();
    EXPECT_EQ(early.size(), 308u);
    EXPECT_EQ(early.back(), '\x03');
    // This variant has the length of the other early block but no closing 0x03, so the end of a
    // block can't be found by that byte alone.
    const std::string noetx = benchsim::FlowComDevice(Load("flowcom-early-noetx")).Block();
    EXPECT_EQ(noetx.size(), 308u);
    EXPECT_NE(noetx.back(), '\x03');
}

TEST(BenchsimScenarios, BadScenarioLinesAreReported) {
    benchsim::Scenario s;
    std::string error;
    EXPECT_FALSE(benchsim::ParseScenario("range 11\n", s, error));
    // The message counts lines from 1 and tells a known key with a bad value from an unknown key,
    // as the last check shows.
    EXPECT_EQ(error, "line 1: bad value for range");
    EXPECT_FALSE(benchsim::ParseScenario("# x\nfault melt 1\n", s, error));
    EXPECT_FALSE(benchsim::ParseScenario("colour red\n", s, error));
    EXPECT_EQ(error, "line 1: unknown key colour");
}

}  // namespace
}  // namespace corvanta
