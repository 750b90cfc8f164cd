// A simulated FlowCom: its settings, its answers to the command frames, and scripted faults.
// The bench simulator runs it on a pseudo-terminal; core tests run it behind a scripted port.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bench/flowcom_block_build.h"

namespace benchsim {

enum class Fault {
    Silence,        // no answer to a data request
    Late,           // the block comes late_seconds after the request
    ShortBlock,     // the block is cut short
    LongBlock,      // one byte more than the block size
    WrongLastByte,  // the last byte is not ETX
    GarbledHex,     // a count holds a character that is no hex digit
    RangeNeverReached,      // range frames are ignored
    PressureNeverTaken,     // set pressure frames are ignored
    Vanish,         // the device goes away
};

struct FaultRule {
    Fault fault;
    int from_request = 1;  // data requests are counted from 1
    double seconds = 6;    // Late: the delay
};

struct Scenario {
    int block_size = 320;
    int bench_code = 3;
    int pres_units = 0;
    std::string flow_units = "10";
    std::string vel_units = "14";
    int range = 3;
    int direction = 0;                      // 0 intake, 1 exhaust
    std::array<double, 10> intake_flows{};  // CFM of ranges 1..10 (0: none)
    std::array<double, 10> exhaust_flows{};
    double flow_pressure_cm = 16.3;
    double test_pressure_cm = 71.1;
    double barometer_kpa = 101.34;
    double flow_temp_f = 70.0;
    double test_temp_f = 70.0;
    double full_scale_in = 10.0;
    unsigned set_pressure = 711;            // counts: 71.1 cm with one decimal
    unsigned leak = 0;                      // counts (x 0.589 / 10 = CFM)
    int foot_switch = 0;
    std::array<unsigned, 2> channels67{};   // raw counts of channels 6 and 7
    bool end_with_etx = true;
    bool pace = false;                      // send at 9600 baud
    // A settings frame that comes sooner than kSettingsPause after the previous one is ignored,
    // as a strict FlowCom does; this much earlier still counts as in time (a simulator on a busy
    // machine sees frames later or sooner than they were sent).
    double pause_slack = 0;
    // A vanished device comes back after this many seconds, on a new terminal behind the same
    // --link name, as a FlowCom just switched on (without the faults). 0: it stays away.
    double return_after = 0;
    std::vector<FaultRule> faults;
};

// The pause a FlowCom needs after a settings frame (a settings change's start and end, a
// direction, a range, a test pressure's bytes) before it takes the next one.
inline constexpr double kSettingsPause = 0.3;

// Reads a scenario file: "key value..." lines, "#" comments. Unknown keys are errors.
bool ParseScenario(std::string_view text, Scenario& out, std::string& error);

struct Reply {
    std::string bytes;
    double delay_seconds = 0;  // after the request
};

class FlowComDevice {
public:
    explicit FlowComDevice(Scenario s);

    // Bytes from the program, received now (seconds on any steady clock); returns the replies to
    // send. Frames are taken by command byte. A settings frame too soon after the previous one is
    // ignored and reported (PacingFaults).
    std::vector<Reply> Feed(std::string_view bytes, double now);
    // True once the device has gone away.
    bool Vanished() const { return vanished_; }

    // The block the device would send now (no faults).
    std::string Block() const;

    // The foot switch: 0 up, anything else down (the bench's operator steps on the pedal).
    void SetFootSwitch(int down) { s_.foot_switch = down; }

    int Requests() const { return requests_; }
    int Resets() const { return resets_; }
    int EnterKeys() const { return enter_keys_; }
    unsigned SetPressure() const { return s_.set_pressure; }
    int Range() const { return s_.range; }
    int Direction() const { return s_.direction; }
    // True between a settings change's start frame and its end frame.
    bool SettingsOpen() const { return settings_open_; }
    // The bench motor: on until a motor frame turns it off (a range change turns it off and on).
    bool MotorOn() const { return motor_on_; }
    const std::vector<std::string>& Frames() const { return frames_; }
    // When each frame of Frames() came.
    const std::vector<double>& FrameTimes() const { return frame_times_; }
    // The settings frames ignored because they came too soon, described ("settings frame 02 05 04
    // 31 03 came 0.000 s after the previous one (0.3 s needed): ignored").
    const std::vector<std::string>& PacingFaults() const { return pacing_faults_; }

private:
    bool Active(Fault f) const;
    const FaultRule* Rule(Fault f) const;
    void Apply(unsigned char command, const std::string& arg, std::vector<Reply>& out);

    Scenario s_;
    std::string pending_;
    int requests_ = 0;
    int resets_ = 0;
    int enter_keys_ = 0;
    int pres_high_ = -1;
    int pres_low_ = -1;
    bool vanished_ = false;
    bool settings_open_ = false;
    bool motor_on_ = true;
    std::vector<std::string> frames_;
    std::vector<double> frame_times_;
    std::vector<std::string> pacing_faults_;
    double last_setting_at_ = -1e9;
};

// True for the frames a FlowCom needs kSettingsPause to take.
bool IsSettingsFrame(unsigned char command, std::string_view argument);

}  // namespace benchsim
