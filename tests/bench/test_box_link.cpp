// The data boxes: frame and reply decoding, limits, foot switch, conversion, and the set-up and
// readings of both box models over a simulated box.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/box_frames.h"
#include "bench/box_link.h"
#include "bench/box_sim_port.h"
#include "model/app_state.h"
#include "model/file_util.h"
#include "support/scripted_com_port.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::BoxSimPort;
using testing::FixedClock;
using testing::InstantDelay;
using testing::ScriptedComPort;
using testing::ScriptedPrompt;

// Builds a byte string from numbers, so that frames with zero bytes or bytes above 127 can be
// written out. A plain string literal would end at its first zero when turned into a std::string.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

// ---- frames and replies ----

TEST(BoxFrames, SampleFramesOfBothProtocols) {
    // Starts true so that the false expected below proves CutOMIIFrame writes the flag itself,
    // instead of leaving the caller's value alone.
    bool one_marker = true;
    // Between the two FF FF markers stand 14 bytes: two that are skipped, then six values with the
    // low byte first. 58 02 gives 0x0258 = 600 and B8 0B gives 0x0BB8 = 3000. The lone 00 after
    // the closing marker is cut away.
    const std::string frame = CutOMIIFrame(
        Bytes({0xFF, 0xFF, 0x00, 0x00, 0x58, 0x02, 0x58, 0x02, 0x00, 0x01, 0xB8, 0x0B, 0xD0, 0x07, 0x00, 0x00, 0xFF,
               0xFF, 0x00}),
        one_marker);
    EXPECT_FALSE(one_marker);
    BoxValues v{};
    // The -1 can't come from a frame, so a slot the decoder leaves alone can be told from one that
    // was read as 0, such as the probe here.
    v.fill(-1);
    ASSERT_TRUE(DecodeOMIIFrame(frame, 6, v));
    EXPECT_EQ(v[3], 600);   // T1
    EXPECT_EQ(v[4], 600);   // T2
    EXPECT_EQ(v[5], 256);   // swirl
    EXPECT_EQ(v[1], 3000);  // test pressure
    EXPECT_EQ(v[0], 2000);  // flow pressure
    EXPECT_EQ(v[2], 0);     // probe
    EXPECT_EQ(v[9], -1);    // six channels: no barometer

    BoxValues o{};
    o.fill(-1);
    // The old protocol has no leading bytes and sends the high byte first, with the channels in
    // the opposite order: 07 D0 is 0x07D0 = 2000. The same readings as above must land in the same
    // slots.
    ASSERT_TRUE(DecodeOldReply(Bytes({0x01, 0x00, 0x00, 0x00, 0x07, 0xD0, 0x0B, 0xB8, 0x02, 0x58, 0x02, 0x58}), 6, o));
    EXPECT_EQ(o[5], 256);
    EXPECT_EQ(o[2], 0);
    EXPECT_EQ(o[0], 2000);
    EXPECT_EQ(o[1], 3000);
    EXPECT_EQ(o[4], 600);
    EXPECT_EQ(o[3], 600);
}

TEST(BoxFrames, OldTenChannelReplyDropsThreeChannels) {
    // Bytes 1-2 the barometer, 3-8 dropped, then swirl, probe, flow, test, T2, T1.
    BoxValues v{};
    v.fill(-1);
    // The three dropped channels carry 0101, 0202 and 0303, so storing any of them would replace a
    // -1 in slots 6 to 8. T1 is 599 against 600 for T2, which shows up a swap of the two. The
    // barometer is 0x0EE8 = 14 * 256 + 232 = 3816.
    ASSERT_TRUE(DecodeOldReply(Bytes({0x0E, 0xE8, 0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x01, 0x00, 0x00, 0x05, 0x07,
                                      0xD0, 0x0B, 0xB8, 0x02, 0x58, 0x02, 0x57}),
                               10, v));
    EXPECT_EQ(v[9], 3816);
    EXPECT_EQ(v[5], 256);
    EXPECT_EQ(v[2], 5);
    EXPECT_EQ(v[0], 2000);
    EXPECT_EQ(v[1], 3000);
    EXPECT_EQ(v[4], 600);
    EXPECT_EQ(v[3], 599);
    EXPECT_EQ(v[6], -1);
    EXPECT_EQ(v[7], -1);
    EXPECT_EQ(v[8], -1);
    EXPECT_FALSE(DecodeOldReply(std::string(19, '\x01'), 10, v));  // one byte short
}

// A frame holds two leading bytes and two bytes per channel: 14 for six channels, 22 for ten. Ten
// channels are also accepted with 20 bytes, one value fewer. The decoder has to agree with the
// size test in each case.
TEST(BoxFrames, FrameSizesAndEscapes) {
    struct Case {
        std::size_t size;
        int channels;
        bool ok;
    } cases[] = {{14, 6, true}, {13, 6, false}, {15, 6, false}, {22, 10, true},
                 {20, 10, true}, {21, 10, false}, {20, 6, false}, {14, 10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OMIIFrameSizeOk(c.size, c.channels), c.ok) << c.size << " bytes, " << c.channels;
        BoxValues v{};
        EXPECT_EQ(DecodeOMIIFrame(std::string(c.size, '\x01'), c.channels, v), c.ok) << c.size;
    }
    // A 20-byte ten-channel frame: channel 6 (bytes 15-16) is the barometer; 7 to 9 are dropped.
    std::string f20(2, '\0');
    // Channel k carries k + 1, so a decoded value names the channel it came from: 7 in slot 9 is
    // channel 6, and 5 in slot 0 is channel 4, the flow pressure.
    for (int k = 0; k < 9; ++k) f20 += Bytes({k + 1, 0});
    BoxValues v{};
    ASSERT_TRUE(DecodeOMIIFrame(f20, 10, v));
    EXPECT_EQ(v[9], 7);
    EXPECT_EQ(v[0], 5);

    // A 254 255 pair goes before the size is tested: 16 bytes become a good 14-byte frame.
    bool one = false;
    // The pair FE FF splits the value 58 02. Once it is taken out, the two halves meet again and
    // T1 reads 0x0258 = 600. Left in, it would make the frame 16 bytes long and shift every later
    // channel.
    std::string with_escape = Bytes({0xFF, 0xFF, 0, 0, 0x58, 0xFE, 0xFF, 0x02}) + std::string(10, '\0') + "\xFF\xFF";
    const std::string cut = CutOMIIFrame(with_escape, one);
    EXPECT_EQ(cut.size(), 14u);
    EXPECT_TRUE(DecodeOMIIFrame(cut, 6, v));
    EXPECT_EQ(v[3], 600);

    // One marker only: the rest stands as the frame and the caller is told.
    EXPECT_EQ(CutOMIIFrame(Bytes({1, 2, 0xFF, 0xFF, 3, 4}), one), Bytes({3, 4}));
    EXPECT_TRUE(one);
    // No marker at all: the whole text.
    EXPECT_EQ(CutOMIIFrame(Bytes({1, 2, 3}), one), Bytes({1, 2, 3}));
    EXPECT_FALSE(one);
}

// A value whose high byte has its top bit set is refused in both protocols, and the check must
// come before the output is touched, so a damaged frame can't mix new values with old ones.
TEST(BoxFrames, HighByteOf128OrMoreIsADamagedReply) {
    BoxValues v{};
    v.fill(7);
    std::string frame(14, '\0');
    // Bytes 0 and 1 lead the frame and byte 2 is the low half, so byte 3 is the high half of
    // channel 0, which is decoded into slot 3. 0x7F is the largest high byte accepted.
    frame[3] = static_cast<char>(0x80);  // channel 0's high byte
    EXPECT_FALSE(DecodeOMIIFrame(frame, 6, v));
    EXPECT_EQ(v[3], 7);  // nothing written
    frame[3] = 0x7F;
    EXPECT_TRUE(DecodeOMIIFrame(frame, 6, v));
    EXPECT_EQ(v[3], 0x7F00);
    std::string old(12, '\0');
    // With the high byte first, even positions are high bytes. Position 4 belongs to the third
    // value, the flow pressure.
    old[4] = static_cast<char>(0xF0);
    EXPECT_FALSE(DecodeOldReply(old, 6, v));
}

// Answers arrive piece by piece, and a number cut short still looks like a number. Waiting for
// three characters after the point keeps 12.34 from being taken when 12.345 is on its way. Text
// without a point, such as 2048, is not complete either.
TEST(BoxFrames, FirstModelNumberNeedsThreeCharactersAfterThePoint) {
    double v = -1;
    std::string collected = "12.34";
    EXPECT_FALSE(FirstModelValue(collected, v));
    collected += "5";
    EXPECT_TRUE(FirstModelValue(collected, v));
    EXPECT_DOUBLE_EQ(v, 12.345);
    EXPECT_FALSE(FirstModelValue("2048", v));
    EXPECT_TRUE(FirstModelValue("2048.000", v));
    EXPECT_DOUBLE_EQ(v, 2048);
}

TEST(BoxFrames, EchoTest) {
    // The command holds a zero byte, so it is put together from parts with stated lengths: S, S,
    // line feed, zero, carriage return. The box echoes just the two letters, and a full comparison
    // would fail.
    const std::string ss = std::string("SS\n", 3) + std::string(1, '\0') + "\r";
    struct Case {
        std::string command, answer;
        bool good;
    } cases[] = {
        {ss, "SS\r\n> ", true},                      // only "SS" is compared
        {ss, "SX\r\n> ", false},
        {"CAYYNNNYYYYNNN\r", "CAYYNNNYYYYNNN\r\n> ", true},
        {"CAYYNNNYYYYNNN\r", "CAYYNNNYYYYNN\r\n> ", false},
        {"CAYYNNNYYYYNNN\r", "CAYYNNNYYYYNNN Unknown\r\n> ", false},
        {"RS\r", "RS> ", true},
        {"RS\r", "R", false},
        {"CA\r", "CA\r\n> ", true},
    };
    for (const Case& c : cases) EXPECT_EQ(OMIIEchoGood(c.command, c.answer), c.good) << c.answer;
}

// A sensor counts as maxed out above 4075, and below 20 when the last argument is 1. The second
// argument brings in the probe, which is why its 5000 goes unreported in the first calls. The
// wording changes from "Sensor is" to "Sensors are" when two are named.
TEST(BoxFrames, SensorLimits) {
    BoxValues v{};
    v[0] = 4075;
    v[1] = 2000;
    v[2] = 5000;
    EXPECT_EQ(BoxMaxedOutWarning(v, false, 0), "");
    v[0] = 4076;
    EXPECT_EQ(BoxMaxedOutWarning(v, false, 0), "Flow Pressure Sensor is Maxed out (inaccurate reading)");
    EXPECT_EQ(BoxMaxedOutWarning(v, true, 0),
              "Flow, Velocity Pressure Sensors are Maxed out (inaccurate reading)");
    // 19 is under the low limit, but it is reported only in the call that asks for low limits.
    v[1] = 19;
    EXPECT_EQ(BoxMaxedOutWarning(v, false, 0), "Flow Pressure Sensor is Maxed out (inaccurate reading)");
    EXPECT_EQ(BoxMaxedOutWarning(v, false, 1), "Flow, Test Pressure Sensors are Maxed out (inaccurate reading)");
    v[0] = 20;
    v[1] = 20;
    v[2] = 0;
    EXPECT_EQ(BoxMaxedOutWarning(v, true, 1), "");  // the probe has no low limit
}

// The switch works with two thresholds: a count above 3940 arms it, and a later count below 3800
// is the press and disarms it. The gap between them keeps a count that wavers around one threshold
// from giving several presses. The caller keeps the armed state between calls.
TEST(BoxFrames, FootSwitchOnATemperatureChannel) {
    int armed = 0;
    EXPECT_FALSE(FootSwitchEdge(3940, armed));
    EXPECT_EQ(armed, 0);
    EXPECT_FALSE(FootSwitchEdge(3799, armed));  // not armed: no press
    EXPECT_FALSE(FootSwitchEdge(3941, armed));
    EXPECT_EQ(armed, 1);
    EXPECT_FALSE(FootSwitchEdge(3800, armed));  // still armed
    EXPECT_EQ(armed, 1);
    EXPECT_TRUE(FootSwitchEdge(3799, armed));
    EXPECT_EQ(armed, 0);
    EXPECT_FALSE(FootSwitchEdge(600, armed));  // one press per arming
}

// Each channel becomes offset + factor * count, and the three pressures first lose their re-zero
// count. Flow goes 2100 - 100 = 2000, then -10 + 0.01 * 2000 = 10. The counts are converted in
// place, so they must be set again before a second conversion.
TEST(BoxFrames, ConversionWithReZeroAndCalibration) {
    BoxCalibration cal;
    cal.offset = {-10, 1, 0, 2, 3, 0.5};
    cal.factor = {0.01, 0.02, 1, 0.1, 0.1, 2};
    const std::array<double, 3> rezero{100, 50, 7};
    BoxValues v{};
    v = {2100, 3050, 7, 600, 700, 10};
    ConvertBoxCounts(v, cal, rezero, 0);
    EXPECT_DOUBLE_EQ(v[0], -10 + 0.01 * 2000);
    EXPECT_DOUBLE_EQ(v[1], 1 + 0.02 * 3000);
    EXPECT_DOUBLE_EQ(v[2], 0);
    EXPECT_DOUBLE_EQ(v[3], 2 + 60);
    EXPECT_DOUBLE_EQ(v[4], 3 + 70);
    EXPECT_DOUBLE_EQ(v[5], 20.5);
    // Slot 7 was zero before the call, so the conversion itself copies the calibrated swirl there.
    EXPECT_DOUBLE_EQ(v[7], 20.5);
    // Pair mode: calibrated, not re-zeroed.
    v = {2100, 3050, 7, 600, 700, 10};
    ConvertBoxCounts(v, cal, rezero, 1);
    // The 100 re-zero counts stay in: -10 + 0.01 * 2100 = 11, against 10 in normal mode.
    EXPECT_DOUBLE_EQ(v[0], -10 + 0.01 * 2100);
    EXPECT_DOUBLE_EQ(v[1], 1 + 0.02 * 3050);
    EXPECT_DOUBLE_EQ(v[2], 7);
}

TEST(BoxFrames, Barometers) {
    // The new protocol's barometer is the mean of this reading and the three before it. The
    // history starts at zero, so the first results are a quarter, a half and three quarters of the
    // true value, and the fourth is the first full one.
    std::array<double, 3> history{};
    const double full = 0.0080105 * 3346 + 3.11542;
    EXPECT_NEAR(full, 29.92, 0.005);
    EXPECT_NEAR(NewProtocolBarometer(3346, history, 0), full / 4, 1e-9);  // three empty values
    EXPECT_NEAR(NewProtocolBarometer(3346, history, 0), full / 2, 1e-9);
    EXPECT_NEAR(NewProtocolBarometer(3346, history, 0), full * 3 / 4, 1e-9);
    // The correction is added after averaging. Averaged with the rest, 0.1 given in just this call
    // would raise the result by only 0.025.
    EXPECT_NEAR(NewProtocolBarometer(3346, history, 0.1), full + 0.1, 1e-9);
    // The old protocol's conversion takes no history, so one count gives the full value at once,
    // with the correction added to it.
    EXPECT_NEAR(OldProtocolBarometer(3816, 0), 29.917, 0.0005);
    EXPECT_NEAR(OldProtocolBarometer(3816, -0.5), 29.417, 0.0005);
}

// The check reads the sign of the pressures, compares the direction with the port being measured
// and changes the values in place. Each call therefore starts from what the call before left in v.
TEST(BoxFrames, FlowDirection) {
    BoxValues v{};
    v[0] = -8;
    v[1] = -20;
    // Intake port, pressures below -MinFlowReading: intake direction, negated, no mismatch.
    DirectionCheck d = CheckBoxDirection(v, 5, 0, 0);
    EXPECT_EQ(d.BoxDirection, 0);
    EXPECT_FALSE(d.mismatch);
    EXPECT_EQ(v[0], 8);
    EXPECT_EQ(v[1], 20);
    // Exhaust pressures on an intake port.
    d = CheckBoxDirection(v, 5, 0, 0);
    EXPECT_EQ(d.BoxDirection, 1);
    EXPECT_TRUE(d.mismatch);
    EXPECT_EQ(d.label, "Ombrel shows Exhaust direction, but program is measuring an Intake port.");
    EXPECT_EQ(d.question,
              "The Flow Direction indicated by the pressures from the Ombrel show flow in the Exhaust direction, but "
              "you are on an Intake port.\r\rDo you want to record this data anyway?");
    // Within 0.3: no mismatch.
    v[0] = 0.3;
    EXPECT_FALSE(CheckBoxDirection(v, 5, 0, 0).mismatch);
    // Preference 26 at 2: magnitudes only.
    v[0] = -8;
    v[1] = -2;
    d = CheckBoxDirection(v, 5, 1, 2);
    EXPECT_FALSE(d.mismatch);
    EXPECT_EQ(v[0], 8);
    EXPECT_EQ(v[1], 2);
}

TEST(BoxFrames, CheckMarks) {
    // Each call is given the menus the call before returned. That way the checks also show that
    // old marks are cleared: temp2 is set here and must be gone after the next call, and
    // disable_checked likewise between the last two.
    FootSwitchMenus m = EnableCheckMarks(1, 2, {});
    EXPECT_FALSE(m.enable_visible);
    EXPECT_TRUE(m.om2_visible);
    EXPECT_TRUE(m.temp2_checked);
    EXPECT_FALSE(m.temp1_checked);
    EXPECT_FALSE(m.disable_checked);
    m = EnableCheckMarks(1, 3, m);
    EXPECT_TRUE(m.temp1_checked);
    EXPECT_FALSE(m.temp2_checked);
    m = EnableCheckMarks(0, 0, m);
    EXPECT_TRUE(m.enable_visible);
    EXPECT_FALSE(m.om2_visible);
    EXPECT_TRUE(m.disable_checked);
    EXPECT_FALSE(m.enable_checked);
    m = EnableCheckMarks(2, 1, m);
    EXPECT_TRUE(m.enable_checked);
    EXPECT_FALSE(m.disable_checked);
}

// ---- the link over a simulated box ----

class BoxLinkTest : public ::testing::Test {
protected:
    // Each of the seven calibration rows gets offset 0 and factor 1, so a converted reading equals
    // its raw count unless a test changes a row. The section starts 0 and 100 keep the bench and
    // calibration specs from overlapping.
    BoxLinkTest() {
        app.test.SectionStart[kSecBench] = 0;
        app.test.SectionStart[kSecCalibration] = 100;
        app.test.Spec(kSecBench, 7) = "0";  // port 1
        for (int r = 0; r < 7; ++r) {
            app.test.Spec(kSecCalibration, 3 * r) = "0";
            app.test.Spec(kSecCalibration, 3 * r + 1) = "1";
        }
        session.DeviceType = 2;
        session.ReadTimeout = 5;
        hooks.label4 = [this](const std::string& s) { label4 = s; };
        hooks.display = [this] { ++displays; };
        hooks.check_marks = [this] { ++check_marks; };
    }
    // The link works on the fixture's own state, so tests can check session and box after a
    // reading, even when the link was a temporary. The port belongs to the test and must outlive
    // the link.
    BoxLink Link(ComPort& port) { return BoxLink(app, run, session, box, port, prompt, delay, clock, hooks); }
    static benchsim::BoxScenario Scenario(benchsim::DeviceKind kind, int channels = 6) {
        benchsim::BoxScenario s;
        s.kind = kind;
        s.channels = channels;
        return s;
    }

    AppState app;
    ReadingsRunState run;
    FlowComSession session;
    BoxSession box;
    ScriptedPrompt prompt;
    FixedClock clock;
    // Uses the same clock the link is given, so delays and time-outs are measured on one simulated
    // time.
    InstantDelay delay{&clock};
    BoxHooks hooks;
    // Differs from an empty text, so a test expecting "" also proves that the hook was called.
    std::string label4 = "unset";
    int displays = 0;
    int check_marks = 0;
};

// The box answers the first request, which settles the old protocol. From then on each reading
// opens the port, asks, reads and closes it again, hence three opens for three readings.
TEST_F(BoxLinkTest, OldProtocolIsFoundByTheProbeAndReadOnRequest) {
    BoxSimPort port(Scenario(benchsim::DeviceKind::OMIIOld), clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(box.OMIIMode, 0);
    EXPECT_EQ(session.ReadCount, 3);
    EXPECT_EQ(displays, 1);  // the first two readings are not converted or shown
    EXPECT_EQ(session.ReadingValue[0], 2000);
    EXPECT_EQ(session.ReadingValue[1], 3000);
    EXPECT_EQ(session.ReadingValue[5], 256);
    EXPECT_EQ(session.ReadingValue[7], 256);
    EXPECT_EQ(session.FlowPresCalibration, 1);
    EXPECT_FALSE(port.IsOpen());  // closed after each reading, reopened by the next
    EXPECT_EQ(port.opens, 3);
    EXPECT_EQ(port.writes.front(), "!0RA2");
    EXPECT_GT(port.blocked_waits, 0);
    EXPECT_EQ(label4, "");
}

TEST_F(BoxLinkTest, NewProtocolDialogueThenStreamedFrames) {
    app.prefs.PrefValues[27] = 1;  // the box with a barometer: ten channels
    app.registers.WeatherCal[0] = 0;
    bool frame_shown = false;
    hooks.show_barometer_frame = [&] { frame_shown = true; };
    BoxSimPort port(Scenario(benchsim::DeviceKind::OMIINew, 10), clock);
    BoxLink link = Link(port);
    // Two readings pass unconverted and the next four fill the barometer's average. With fewer,
    // slot 9 would still show a fraction of the true pressure.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(link.TakeBoxReading()) << i;
    EXPECT_EQ(box.OMIIMode, 1);
    EXPECT_EQ(box.ChanCount, 10);
    EXPECT_TRUE(frame_shown);
    // The probe gets no old-protocol answer, so the new dialogue follows, in this order. The
    // set-up command ends in YYY for ten channels, where the six-channel tests below expect NNN.
    const std::vector<std::string> expected_start = {"!0RA2", "\r", "CAYYNNNYYYYYYY\r",
                                                     std::string("SS\n", 3) + std::string(1, '\0') + "\r", "RS\r",
                                                     "RCRA\r"};
    // Has to stop the test if too few writes were made, because the loop indexes port.writes by
    // the expected count.
    ASSERT_GE(port.writes.size(), expected_start.size());
    for (std::size_t i = 0; i < expected_start.size(); ++i) EXPECT_EQ(port.writes[i], expected_start[i]) << i;
    EXPECT_EQ(port.writes.size(), expected_start.size());  // the stream needs no requests
    EXPECT_TRUE(port.IsOpen());                            // and keeps the port open
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(session.ReadingValue[0], 2000);
    EXPECT_EQ(session.ReadingValue[1], 3000);
    EXPECT_EQ(session.ReadingValue[3], 600);
    // Four converted barometer readings average in full.
    EXPECT_NEAR(session.ReadingValue[9], 0.0080105 * 3346 + 3.11542, 1e-9);
    // The stream runs on until the box is told to stop, so closing has to send CA before the port
    // is given up.
    link.CloseOMII();
    EXPECT_EQ(port.writes.back(), "CA\r");
    EXPECT_FALSE(port.box.Streaming());
}

TEST_F(BoxLinkTest, BoxStillStreamingIsToldToStopBeforeTheProbe) {
    auto s = Scenario(benchsim::DeviceKind::OMIINew);
    s.fault = benchsim::BoxFault::Streaming;
    BoxSimPort port(s, clock);
    // One reading is enough here, as the protocol is settled during the first. The result stays in
    // the fixture's box after the temporary link is gone.
    ASSERT_TRUE(Link(port).TakeBoxReading());
    ASSERT_GE(port.writes.size(), 2u);
    EXPECT_EQ(port.writes[0], "CA\r");
    EXPECT_EQ(port.writes[1], "!0RA2");
    EXPECT_EQ(box.OMIIMode, 1);
}

TEST_F(BoxLinkTest, EscapedAndShortTenChannelFramesAreRead) {
    for (auto fault : {benchsim::BoxFault::EscapeInFrame, benchsim::BoxFault::Frame20}) {
        auto s = Scenario(benchsim::DeviceKind::OMIINew, 10);
        s.fault = fault;
        app.prefs.PrefValues[27] = 1;
        BoxSession fresh;
        // A new session state makes the second round run its own set-up. ReadCount goes back to 0
        // for the same reason, and the readings to -1 so that the 2000 and 600 of the first round
        // can't pass for the second.
        box = fresh;
        session.ReadCount = 0;
        session.ReadingValue.fill(-1);
        BoxSimPort port(s, clock);
        BoxLink link = Link(port);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
        EXPECT_EQ(session.ReadingValue[0], 2000);
        EXPECT_EQ(session.ReadingValue[3], 600);
    }
}

TEST_F(BoxLinkTest, FirstModelAsksEveryChannelTwice) {
    session.DeviceType = 1;
    auto s = Scenario(benchsim::DeviceKind::Box1);
    // Each answer has three digits after the point, the least FirstModelValue accepts as complete.
    s.box1_values = {"2048.000", "1024.500", "0.000", "70.125", "71.000", "3.250"};
    BoxSimPort port(s, clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(session.ReadingValue[0], 2048);
    EXPECT_EQ(session.ReadingValue[1], 1024.5);
    EXPECT_EQ(session.ReadingValue[3], 70.125);
    EXPECT_EQ(session.ReadingValue[5], 3.25);
    // One wake-up per reading, then each channel asked twice.
    int asks = 0;
    for (const std::string& w : port.writes) asks += w == "3\r" ? 1 : 0;
    // Three readings with two asks each give 6 for channel 3. The first two readings ask as well,
    // though they are not converted.
    EXPECT_EQ(asks, 6);
}

TEST_F(BoxLinkTest, MaxedSensorIsShownAndCollectedWhileRecording) {
    auto s = Scenario(benchsim::DeviceKind::OMIIOld);
    // One count above the highest accepted value of 4075.
    s.counts[0] = 4076;
    BoxSimPort port(s, clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(label4, "Flow Pressure Sensor is Maxed out (inaccurate reading)");
    // The label follows every converted reading, but the text kept with the data is filled only
    // when a reading is being recorded. It is joined on with " ~ " in front.
    EXPECT_EQ(app.link.MaxedOutText, "");
    session.RecordRequest = 1;
    ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(app.link.MaxedOutText, " ~ Flow Pressure Sensor is Maxed out (inaccurate reading)");
}

TEST_F(BoxLinkTest, FootSwitchOnTheTemperatureChannelsRaisesOneRecordingPerPress) {
    for (int mode : {1, 2}) {
        auto s = Scenario(benchsim::DeviceKind::OMIINew);
        s.foot_switch = mode == 1 ? "t1" : "t2";
        s.foot_period = 2;
        app.config.FootSwitchMode = mode;
        // The armed state lives in run, outside the box session, so it is reset apart. Otherwise
        // an arming left over from the first mode could count as a press in the second.
        run.FootSwitchArmed = 0;
        box = BoxSession{};
        session.ReadCount = 0;
        BoxSimPort port(s, clock);
        BoxLink link = Link(port);
        int requests = 0;
        for (int i = 0; i < 40; ++i) {
            // The link sets the request and leaves clearing it to the caller. Clearing it before
            // each reading makes the sum count presses.
            session.RecordRequest = 0;
            ASSERT_TRUE(link.TakeBoxReading());
            requests += session.RecordRequest;
        }
        // Forty readings of at least 0.1 s span a few presses, each asked for once.
        EXPECT_GE(requests, 1) << mode;
        EXPECT_LT(requests, 10) << mode;
    }
    // Mode 3 (the swirl channel) never presses.
    auto s = Scenario(benchsim::DeviceKind::OMIINew);
    s.foot_switch = "t1";
    app.config.FootSwitchMode = 3;
    box = BoxSession{};
    BoxSimPort port(s, clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 30; ++i) {
        session.RecordRequest = 0;
        ASSERT_TRUE(link.TakeBoxReading());
        EXPECT_EQ(session.RecordRequest, 0);
    }
}

TEST_F(BoxLinkTest, FootSwitchPollOfTheOldProtocol) {
    auto s = Scenario(benchsim::DeviceKind::OMIIOld);
    s.foot_switch = "poll";
    s.foot_period = 1000;  // held down for the whole test
    app.config.FootSwitchMode = 1;
    BoxSimPort port(s, clock);
    BoxLink link = Link(port);
    int requests = 0;
    for (int i = 0; i < 5; ++i) {
        session.RecordRequest = 0;
        ASSERT_TRUE(link.TakeBoxReading());
        requests += session.RecordRequest;
    }
    // Five readings less the two unconverted ones. Unlike the temperature channels, the poll has
    // no arming, so a held switch repeats its request.
    EXPECT_EQ(requests, 3);  // held closed: every converted reading asks again
    // Ignored while a sensor is calibrated.
    app.CalibSensor = 2;
    session.RecordRequest = 0;
    ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(session.RecordRequest, 0);
}

TEST_F(BoxLinkTest, ReversedFlowAsksBeforeRecording) {
    auto s = Scenario(benchsim::DeviceKind::OMIIOld);
    s.counts[0] = 100;
    s.counts[1] = 200;
    box.DirectionSense = 1;
    box.MinFlowReading = 5;
    // With factor 1 the offsets turn 100 counts into 100 - 150 = -50 and 200 counts into 200 - 350
    // = -150. Both lie below -MinFlowReading, which makes the flow read as intake.
    app.test.Spec(kSecCalibration, 0) = "-150";  // both directions: 100 reads -50, 200 reads -150
    app.test.Spec(kSecCalibration, 3) = "-350";
    app.test.IntExh = 1;                        // measuring an exhaust port
    BoxSimPort port(s, clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(label4, "Ombrel shows Intake direction, but program is measuring an Exhaust port.");
    EXPECT_EQ(session.ReadingValue[0], 50);  // the intake direction's pressures, made positive
    EXPECT_EQ(session.ReadingValue[1], 150);
    prompt.ExpectMessage(
        "The Flow Direction indicated by the pressures from the Ombrel show flow in the Intake direction, but you are "
        "on an Exhaust port.\r\rDo you want to record this data anyway?",
        "Record Data Anyway?", Buttons::YesNo, Answer::No);
    session.RecordRequest = 1;
    ASSERT_TRUE(link.TakeBoxReading());
    // Answering No withdraws the request, so the reading is not recorded. The question comes back
    // with the next request, and only a Yes ends the asking.
    EXPECT_EQ(session.RecordRequest, 0);
    prompt.ExpectMessage(
        "The Flow Direction indicated by the pressures from the Ombrel show flow in the Intake direction, but you are "
        "on an Exhaust port.\r\rDo you want to record this data anyway?",
        "Record Data Anyway?", Buttons::YesNo, Answer::Yes);
    session.RecordRequest = 1;
    ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(session.RecordRequest, 1);
    // RecordRequest is still 1 and the flow still reversed, but no further message is scripted.
    ASSERT_TRUE(link.TakeBoxReading());  // not asked again in this opening
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(BoxLinkTest, PairModeStoresCalibratedPairsWithoutReZero) {
    app.calcmenu.PairMode = 1;
    app.calcmenu.PairCount = 4;
    // Re-zero counts that would show if they were used: the pair stores 2000 * 0.5 = 1000, while
    // the normal reading at the end gives (2000 - 100) * 0.5 = 950.
    app.config.ReZeroCorr = {100, 100, 0};
    app.test.Spec(kSecCalibration, 1) = "0.5";
    BoxSimPort port(Scenario(benchsim::DeviceKind::OMIIOld), clock);
    BoxLink link = Link(port);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
    // The pair goes into the row given by PairCount, flow pressure first and test pressure second.
    EXPECT_FLOAT_EQ(app.calcmenu.RangeCalPair[4][0], 1000);
    EXPECT_FLOAT_EQ(app.calcmenu.RangeCalPair[4][1], 3000);
    app.calcmenu.PairMode = 0;
    ASSERT_TRUE(link.TakeBoxReading());
    EXPECT_EQ(session.ReadingValue[0], 950);
}

TEST_F(BoxLinkTest, NoBoxEightSilentTimeOutsThenTheMessage) {
    ScriptedComPort port(&clock);
    port.AddDevice(1, nullptr);  // the port opens, nothing answers
    prompt.ExpectMessage(kOMIINoResponseText, "", Buttons::OK, Answer::OK);
    int setups = 0;
    // The link starts trying again once the message is answered, so the stop has to come from
    // inside TakeBoxReading. It is set only after the message was shown, and the message must
    // therefore be scripted before this runs.
    port.on_wait = [&] {
        if (prompt.AllShown()) app.link.StopReadings = 1;
    };
    EXPECT_FALSE(Link(port).TakeBoxReading());
    for (const auto& w : port.writes) setups += w.bytes == "CAYYNNNYYYYNNN\r" ? 1 : 0;
    // The ninth time-out shows the message; the tenth try sees the screen closing.
    EXPECT_EQ(setups, 10);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(BoxLinkTest, NoResponseNamesAWrongPort) {
    app.test.Spec(kSecBench, 7) = "4";  // port 5, which does not exist
    ScriptedComPort port(&clock);
    prompt.ExpectMessage(std::string(kOMIINoResponseText) +
                             "\r\rYou are currently specifying Com Port #  5, which does not appear to be correct.  "
                             "You may want to go into the Flow Bench specs and check your Com Port setting.",
                         "", Buttons::OK, Answer::OK);
    // No device was added to the port, so the stop is tied to the link's delays here instead of
    // the port's waits.
    std::function<void()> stop = [&] {
        if (prompt.AllShown()) app.link.StopReadings = 1;
    };
    // Passes each delay on first and then runs the stop test. It holds references only, so the
    // wrapped delay and the function must outlive it.
    struct StopDelay : DelayTimer {
        InstantDelay& inner;
        std::function<void()>& after;
        StopDelay(InstantDelay& d, std::function<void()>& a) : inner(d), after(a) {}
        void Delay(double s) override {
            inner.Delay(s);
            after();
        }
    } stopping(delay, stop);
    // Built by hand because Link() passes the fixture's own delay.
    BoxLink link(app, run, session, box, port, prompt, stopping, clock, hooks);
    EXPECT_FALSE(link.TakeBoxReading());
    EXPECT_EQ(box.BadPortFlag, 1);
    EXPECT_TRUE(prompt.AllShown());
}

TEST_F(BoxLinkTest, WrongEchoAsksTryAgainAfterThreeRestarts) {
    for (auto fault : {benchsim::BoxFault::WrongEcho, benchsim::BoxFault::Unknown}) {
        auto s = Scenario(benchsim::DeviceKind::OMIINew);
        s.fault = fault;
        box = BoxSession{};
        // The first round leaves this at 1, which would end the second before its question.
        app.link.StopReadings = 0;
        BoxSimPort port(s, clock);
        prompt.ExpectMessage(kOMIINoReplyText, "Try Again?", Buttons::YesNo, Answer::No);
        port.on_wait = [&] {
            if (prompt.AllShown()) app.link.StopReadings = 1;
        };
        EXPECT_FALSE(Link(port).TakeBoxReading());
        int setups = 0;
        for (const auto& w : port.writes) setups += w == "CAYYNNNYYYYNNN\r" ? 1 : 0;
        // Six failed tries before each of the three restarts and six before the question; the try
        // after it sees the screen closing.
        EXPECT_EQ(setups, 25);
        EXPECT_TRUE(prompt.AllShown());
    }
}

TEST_F(BoxLinkTest, SilentStreamTimesOutThenAsksToReconnect) {
    // An old-protocol box that stops answering after its set-up.
    ScriptedComPort port(&clock);
    int answered = 0;
    port.AddDevice(1, [&](std::string_view w) -> std::string {
        // The count goes up only for the probe, because && skips it for other writes. The first
        // probe gets six bytes, half of a full six-channel reply, and everything after it gets
        // silence.
        if (w == "!0RA2" && answered++ == 0) return std::string(6, '\x01');
        return "";
    });
    prompt.ExpectMessage(
        "Electronics not responding on Com Port 1 .\r\rBe sure the serial cable is connected to both the Electronics "
        "Interface and your computer, and the Interface is turned on.  If these were OK, then turn interface Off and "
        "then On to 'reset' the interface.\r\rTo test the com port, select 'No' below.  Then click on 'Help' at the "
        "top of the Main Screen, then select 'Test Com Ports'.\r\rTo try a different com port, select 'No' below.  "
        "Then click on 'Flow Bench' at the top of the Main Screen to set the Com Port number.\r\rDo you want to try "
        "connect again?\r\r(Select No to close this screen.)",
        "Electronics Not Responding", Buttons::YesNo, Answer::No);
    EXPECT_FALSE(Link(port).TakeBoxReading());
    // Here the link sets the stop itself on the answer No, so no callback is needed to end the
    // tries.
    EXPECT_EQ(app.link.StopReadings, 1);
    EXPECT_TRUE(prompt.AllShown());
    ASSERT_FALSE(prompt.Shown().empty());
}

// The raw-data file of either box model goes to the program home; a failed write says so.
class RecordingMessages : public Prompt {
public:
    // Keeps each text and answers OK without a script, since the file name within the message is
    // not known beforehand.
    Answer Message(const std::string& text, const std::string&, Buttons, Icon, int) override {
        texts.push_back(text);
        return Answer::OK;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> texts;
};

TEST_F(BoxLinkTest, RawDataFileOfBothModelsAndItsFailure) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
        ("corvanta_boxraw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The seed can be the same in two runs, so what an earlier run left is removed before the
    // folder is made.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    app.paths.home = home;
    const std::string suffix = " debugging file written.  Send this to Vestrel.";
    // Gets the file's path by cutting the fixed ending off the message. A wrong number of messages
    // or a text too short gives an empty path, so the subtraction can't wrap below zero. It uses
    // EXPECT because ASSERT can't stand in a function that returns a value.
    auto written = [&](const RecordingMessages& rec) {
        EXPECT_EQ(rec.texts.size(), 1u);
        if (rec.texts.size() != 1 || rec.texts[0].size() <= suffix.size()) return std::filesystem::path();
        const std::string& shown = rec.texts[0];
        EXPECT_EQ(shown.substr(shown.size() - suffix.size()), suffix);
        return std::filesystem::path(shown.substr(0, shown.size() - suffix.size()));
    };
    struct Case {
        int device;
        benchsim::DeviceKind kind;
        const char* prefix;
    };
    for (const Case& c : {Case{1, benchsim::DeviceKind::Box1, "flcomdat."},
                          Case{2, benchsim::DeviceKind::OMIINew, "DebugOM-"}}) {
        SCOPED_TRACE(c.prefix);
        session.DeviceType = c.device;
        session.ReadCount = 0;
        box = BoxSession{};
        auto s = Scenario(c.kind);
        s.box1_values = {"2048.000", "1024.500", "0.000", "70.125", "71.000", "3.250"};
        BoxSimPort port(s, clock);
        RecordingMessages rec;
        BoxLink link(app, run, session, box, port, rec, delay, clock, hooks);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.TakeBoxReading());
        EXPECT_TRUE(rec.texts.empty());  // nothing written until asked for
        session.RawDataRequest = 1;
        ASSERT_TRUE(link.TakeBoxReading());
        // The request holds for one file: the reading that writes it also clears it.
        EXPECT_EQ(session.RawDataRequest, 0);
        const std::filesystem::path path = written(rec);
        EXPECT_EQ(path.parent_path(), home);
        // rfind from position 0 finds the prefix only at the very start of the name.
        EXPECT_EQ(path.filename().string().rfind(c.prefix, 0), 0u) << path;
        std::string bytes;
        ASSERT_EQ(ReadWholeFile(path, bytes, 1 << 20), ReadStatus::Ok);
        ASSERT_FALSE(bytes.empty());
        if (c.device == 1) {
            // The last answer as received, on one line.
            EXPECT_NE(bytes.find("3.250"), std::string::npos) << bytes;
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        } else {
            // The buffered stream as character codes, one per line, at most 401.
            int lines = 0;
            std::size_t at = 0;
            // Each pass takes the text up to the next line end and moves past it. For
            // "255\r\n7\r\n" the position goes 0, 5, 8, and 8 is the size. Ending at the size
            // proves that the last code has its line end too.
            for (std::size_t nl; (nl = bytes.find("\r\n", at)) != std::string::npos; at = nl + 2, ++lines) {
                const std::string code = bytes.substr(at, nl - at);
                ASSERT_FALSE(code.empty());
                EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
                EXPECT_LE(std::stoi(code), 255);
            }
            EXPECT_EQ(at, bytes.size());
            EXPECT_GT(lines, 0);
            EXPECT_LE(lines, 401);
        }

        // A write that fails is reported, not called written.
        rec.texts.clear();
        session.RawDataRequest = 1;
        {
            // The fault lasts to the end of this block, so it covers one reading and the next
            // model can write its file again.
            ScopedWriteFault fault(WriteFault::Rename);
            ASSERT_TRUE(link.TakeBoxReading());
        }
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_EQ(rec.texts[0].find("debugging file written"), std::string::npos);
        EXPECT_NE(rec.texts[0].find(c.prefix), std::string::npos);
        // A failed write uses up the request as well, so the message does not return with every
        // reading.
        EXPECT_EQ(session.RawDataRequest, 0);
        if (c.device == 2) link.CloseOMII();
    }
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace corvanta
