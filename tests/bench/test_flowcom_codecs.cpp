// Frames, the test-pressure encoding and the data block's fields.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/flowcom_block.h"
#include "bench/flowcom_frames.h"
#include "bench/flowcom_test_support.h"

namespace corvanta {
namespace {

// The values are ints so that bytes above 0x7F, such as 0xC7, can be listed without a narrowing
// error. push_back keeps a zero byte, which MotorFrame(0) holds and at which a C string would end.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
}

// Arguments go out in two forms. The range is sent as ASCII digits, so 10 becomes 31 30 and makes
// the frame a byte longer, while the motor state and the pressure bytes are sent as plain byte
// values.
TEST(FlowComFrames, TableOfFrames) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {DataRequestFrame(), Bytes({2, 0x13, 3})},
        {StartSettingsFrame(), Bytes({2, 4, 4, 3})},
        {DirectionFrame("1"), Bytes({2, 5, 4, 0x31, 3})},
        {RangeFrame(3), Bytes({2, 5, 0x12, 0x33, 3})},
        {RangeFrame(10), Bytes({2, 5, 0x12, 0x31, 0x30, 3})},
        {EndSettingsFrame(), Bytes({2, 4, 0x11, 3})},
        {MotorFrame(0), Bytes({2, 0x10, 0, 3})},
        {MotorFrame(1), Bytes({2, 0x10, 1, 3})},
        {PressureHighFrame(0x02), Bytes({2, 0x0D, 0x92, 0x02, 3})},
        {PressureLowFrame(0xC7), Bytes({2, 0x0D, 0x93, 0xC7, 3})},
        {PressureDoneFrame(), Bytes({2, 0x1A, 3})},
        {EnterKeyFrame(), Bytes({2, 0x0D, 0x12, 0x06, 3})},
        {ResetFrame(), Bytes({2, 0x12, 3})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// One inch is 25.4 counts: 28 x 25.4 = 711.2, sent as 711 or 0x02C7. The metric row gives the
// same, 71.1 / 2.54 x 25.4 = 711. The limit is 65535 counts: 2580 still fits with 65532, 2581
// would need 65557.
TEST(FlowComFrames, TestPressureEncoding) {
    EXPECT_EQ(EncodeTestPressure(28, 1, 1.0), 0x02C7);
    EXPECT_EQ(EncodeTestPressure(10, 1, 1.0), 0x00FE);
    EXPECT_EQ(EncodeTestPressure(71.1, 1, 2.54), 0x02C7);  // metric: centimetres
    EXPECT_EQ(EncodeTestPressure(0, 1, 1.0), 0);
    // Values that do not fit two bytes are refused, never wrapped.
    EXPECT_EQ(EncodeTestPressure(2581, 1, 1.0), std::nullopt);
    EXPECT_EQ(EncodeTestPressure(-1, 1, 1.0), std::nullopt);
    // NaN compares false with both limits, so a test for "below 0 or above 65535" alone would let
    // it through.
    EXPECT_EQ(EncodeTestPressure(std::nan(""), 1, 1.0), std::nullopt);
}

TEST(FlowComFrames, ParsedByCommandByteEvenWithEtxInsideTheArgument) {
    // A pressure low byte of 03 and a high byte of 02 are arguments, not frame ends.
    const std::string stream = PressureHighFrame(0x02) + PressureLowFrame(0x03) + RangeFrame(10) + DataRequestFrame();
    std::string_view rest = stream;
    std::vector<std::pair<int, std::string>> got;
    // ParseFrame looks at the front of the text and reports how many bytes it used, so cutting off
    // p.length leads to the next frame. The assertion on the kind ends the test before a stream
    // that stops parsing could loop.
    while (!rest.empty()) {
        const ParsedFrame p = ParseFrame(rest);
        ASSERT_EQ(p.kind, ParsedFrame::Kind::Frame);
        got.push_back({p.command, p.argument});
        rest.remove_prefix(p.length);
    }
    // The range argument is written as two adjoining literals because a hex escape takes in the
    // hex digits after it: "\x1210" would be one escape, not 12 followed by "10".
    const std::vector<std::pair<int, std::string>> want{
        {0x0D, Bytes({0x92, 0x02})}, {0x0D, Bytes({0x93, 0x03})}, {0x05, "\x12" "10"}, {0x13, ""}};
    EXPECT_EQ(got, want);
    // The key command takes two argument bytes and one is there, so the parser asks for more
    // instead of throwing the start away.
    EXPECT_EQ(ParseFrame(Bytes({2, 0x0D, 0x92})).kind, ParsedFrame::Kind::NeedMore);
    // Garbage is measured up to the next start byte: the two x are to be skipped and the 02 kept,
    // since it may begin a frame.
    EXPECT_EQ(ParseFrame("xx\x02").kind, ParsedFrame::Kind::Garbage);
    EXPECT_EQ(ParseFrame("xx\x02").length, 2u);
    EXPECT_EQ(ParseFrame(Bytes({2, 0x13, 9})).kind, ParsedFrame::Kind::Garbage);
}

// Positions count from 1. The characters ':' and ';' follow '9' in ASCII and count as 10 and 11,
// but '<' is refused. Hex4 answers nullopt for text it cannot read, whereas Dec2 answers 0, so a
// caller of Dec2 cannot tell a bad field from a zero.
TEST(FlowComBlock, Hex4Digits) {
    struct Case {
        const char* text;
        std::optional<unsigned> want;
    } cases[] = {{"0000", 0u},     {"FFFF", 65535u}, {"0064", 100u}, {"02C7", 711u}, {"::;;", 0xAABBu},
                 {"00a0", std::nullopt},  // small letters are no hex digits: the block is refused
                 {"00 0", std::nullopt}, {"00G0", std::nullopt}, {"<000", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Hex4(c.text, 1), c.want) << c.text;
    EXPECT_EQ(Hex4("0064", 2), std::nullopt);  // past the end
    EXPECT_EQ(Dec2(" 3", 1), 3);
    EXPECT_EQ(Dec2("ab", 1), 0);
    EXPECT_EQ(Dec2("1", 5), 0);
}

TEST(FlowComBlock, RangeFullScaleFlow) { EXPECT_NEAR(RangeFullScaleFlow(0x0064), 5.885, 1e-12); }

TEST(FlowComBlock, StdScenarioValues) {
    const std::string block = MakeFlowComBlock(testing::StdFlowComFields());
    ASSERT_EQ(block.size(), 320u);
    ASSERT_TRUE(FlowComBlockUsable(block));
    const FlowComChannels ch = DecodeChannels(block);
    EXPECT_NEAR(*ch.value[0], 16.3, 1e-9);   // cm of water before the inch step
    EXPECT_NEAR(*ch.value[1], 71.1, 1e-9);
    EXPECT_NEAR(*ch.value[3], 101.34, 0.005);  // kPa
    EXPECT_EQ(*ch.value[4], 25238);            // 70.0 F on the display
    EXPECT_NEAR(ch.FineTestPres, 71.1, 1e-9);
    EXPECT_NEAR(RangeFullScaleFlow(*Hex4(block, kPosRangeFlow)), 300.02, 0.005);
}

TEST(FlowComBlock, ChannelEdgeCases) {
    FlowComBlockFields f = testing::StdFlowComFields();
    f.ADC[0] = 0xFFFF;
    f.CalZero[0] = 0;
    f.CalFS[0] = 0x8000;
    f.Decml[0] = 0;
    // 0xFFF0 is 65520, the count that stands for full scale. A channel whose zero is also 65520,
    // as channel 7 below, would divide by a span of 0.
    f.ADC[6] = 0xFFF0;  // exactly CalFS / 10^Decml
    f.CalZero[7] = 65520;  // no span: the channel keeps its earlier value
    const FlowComChannels ch = DecodeChannels(MakeFlowComBlock(f));
    EXPECT_DOUBLE_EQ(*ch.value[0], 65535);
    EXPECT_DOUBLE_EQ(*ch.value[6], 100.0);
    EXPECT_FALSE(ch.value[7].has_value());
}

TEST(FlowComBlock, GarbledOrShortBlocksAreRefused) {
    const std::string good = MakeFlowComBlock(testing::StdFlowComFields());
    std::string garbled = good;
    // Block positions count from 1, so 1 is taken off for the string index. With four digits a
    // channel, offset 6 falls on the third digit of channel 1.
    garbled[kPosAdc0 + 6 - 1] = 'x';  // channel 1's count
    EXPECT_FALSE(FlowComBlockUsable(garbled));
    EXPECT_FALSE(FlowComBlockUsable(good.substr(0, 296)));  // set pressure cut off
    EXPECT_TRUE(FlowComBlockUsable(good.substr(0, 308)));
}

}  // namespace
}  // namespace corvanta
