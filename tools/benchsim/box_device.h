// Simulated data boxes and plain serial ends for the bench simulator: the first box model, the
// second model in its old (read on request) and new (prompted set-up, then a frame stream)
// protocol, a loop-back plug, a modem and a dead port. Scripted faults cover the replies the
// program must survive.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/benchsim/flowcom_device.h"

namespace benchsim {

enum class DeviceKind { FlowCom, Box1, OMIIOld, OMIINew, Loopback, Modem, Dead };

enum class BoxFault {
    None,
    WrongEcho,      // the set-up commands are echoed wrongly
    Unknown,        // the set-up commands are answered "Unknown"
    Streaming,      // the box is streaming frames already when the program opens the port
    EscapeInFrame,  // every frame holds a 254 255 pair (the program removes it)
    Frame20,        // ten-channel frames of 20 bytes
};

struct BoxScenario {
    DeviceKind kind = DeviceKind::FlowCom;
    int channels = 6;  // 6 or 10 (second model)
    // Raw counts by meaning: flow, test, probe, T1 (test temperature), T2 (flow temperature),
    // swirl, barometer.
    std::array<unsigned, 7> counts{2000, 3000, 0, 600, 600, 256, 3346};
    std::array<std::string, 6> box1_values{"2048.000", "2048.000", "0.000", "70.000", "70.000", "0.000"};
    std::string foot_switch = "none";  // none, t1, t2 (the new protocol's channels) or poll (old)
    double foot_period = 2.0;          // seconds: the switch is held for the first half of each
    BoxFault fault = BoxFault::None;
    std::string modem_answer = "ok";
};

// Reads the box keys of a scenario ("device", "box_channels", "box_counts", "box1_values",
// "box_foot_switch", "box_fault", "modem_answer"); other keys go to the FlowCom's parser.
bool ParseDeviceScenario(std::string_view text, BoxScenario& box, Scenario& flowcom, std::string& error);

class BoxDevice {
public:
    explicit BoxDevice(BoxScenario s);

    // Bytes from the program; the replies to send.
    std::vector<Reply> Feed(std::string_view bytes, double now);
    // Frames of a running stream that are due by now (seconds since the start).
    std::string Stream(double now);
    bool Streaming() const { return streaming_; }
    // New raw counts (the bench changed: a sensor at another pressure or temperature).
    void SetCounts(const std::array<unsigned, 7>& counts) { s_.counts = counts; }
    const std::vector<std::string>& Frames() const { return frames_; }

    // One new-protocol frame and one old-protocol reply for the counts (without markers).
    std::string NewFrame(double now) const;
    std::string OldReply(int channels, double now) const;

private:
    bool Pressed(double now) const;
    std::array<unsigned, 10> ChannelCounts(bool new_protocol, double now) const;
    void Command(const std::string& cmd, double now, std::vector<Reply>& out);

    BoxScenario s_;
    std::string pending_;
    bool streaming_ = false;
    double next_frame_ = 0;
    int box1_channel_ = -1;
    std::vector<std::string> frames_;
};

}  // namespace benchsim
