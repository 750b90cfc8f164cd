/*
 * Plays the bench's side of the serial line from a text scenario. Incoming bytes are gathered, cut
 * into frames and logged; a settings frame must also pass a pacing check before its command
 * changes the device's state. Only a data request produces a reply: a block built at that moment
 * from the current state, then damaged or delayed by the active faults. The count of data requests
 * drives the faults, so the order of requests and settings frames decides which rules apply.
 */
#include "tools/benchsim/flowcom_device.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bench/flowcom_block.h"
#include "bench/flowcom_frames.h"
#include "model/file_util.h"

namespace benchsim {

using corvanta::FlowComBlockFields;

namespace {

// The fixed calibration of the simulated channels: pressures in tenths of a centimetre.
constexpr unsigned kPresZero = 0x0100;

// Rounds to the nearest count and limits it to 16 bits. The negated test also sends NaN to 0,
// which `v <= 0` would let through to the conversion.
unsigned Clamp16(double v) {
    if (!(v > 0)) return 0;
    if (v > 65535) return 65535;
    return static_cast<unsigned>(std::lround(v));
}

// Raw temperature count for degrees Fahrenheit (the inverse of the display's polynomial).
unsigned TemperatureCount(double f) {
    // This cubic rises over the whole count range, from -23.5 at 0 to about 242 at 65535, so each
    // temperature between has a single count and bisection finds it. Changed coefficients must
    // keep it rising.
    auto t = [](double c) {
        const double x = c * 0.0001;
        return -23.5 + 58.626 * x - 12.177 * x * x + 1.43716 * x * x * x;
    };
    double lo = 0, hi = 65535;
    // Sixty halvings shrink the interval far below one count. 70 degrees ends near 25240;
    // temperatures outside the curve's range end at 0 or 65535.
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (t(mid) < f ? lo : hi) = mid;
    }
    return Clamp16((lo + hi) / 2);
}

// Leaves `f` untouched when the name is unknown.
bool ParseFault(const std::string& name, Fault& f) {
    static const std::pair<const char*, Fault> names[] = {
        {"silence", Fault::Silence},         {"late", Fault::Late},
        {"short-block", Fault::ShortBlock},  {"long-block", Fault::LongBlock},
        {"wrong-last-byte", Fault::WrongLastByte}, {"garbled-hex", Fault::GarbledHex},
        {"range-never-reached", Fault::RangeNeverReached}, {"pressure-never-taken", Fault::PressureNeverTaken},
        {"vanish", Fault::Vanish}};
    for (const auto& [n, v] : names)
        if (name == n) {
            f = v;
            return true;
        }
    return false;
}

}  // namespace

// Values are written into `s` as they are read, so keys not given keep their previous values, and
// after an error the earlier lines' changes remain. A repeated key replaces its value, except
// "fault", which adds a rule.
bool ParseScenario(std::string_view text, Scenario& s, std::string& error) {
    int line_no = 0;
    for (std::string_view raw : corvanta::SplitLines(text)) {
        ++line_no;
        std::string line(raw);
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;
        bool ok = true;
        // Clears all ten ranges first, so a shorter list leaves the rest at 0. Reading stops at
        // the first word that is no number or after ten values; at least one is required.
        auto flows = [&](std::array<double, 10>& a) {
            a.fill(0);
            double v;
            std::size_t i = 0;
            while (i < a.size() && in >> v) a[i++] = v;
            ok = i > 0;
        };
        if (key == "block_size") ok = static_cast<bool>(in >> s.block_size) && (s.block_size == 308 || s.block_size == 320 || s.block_size == 328);
        else if (key == "bench_code") ok = static_cast<bool>(in >> s.bench_code);
        else if (key == "units") ok = static_cast<bool>(in >> s.pres_units >> s.flow_units >> s.vel_units);
        else if (key == "range") ok = static_cast<bool>(in >> s.range) && s.range >= 1 && s.range <= 10;
        else if (key == "direction") ok = static_cast<bool>(in >> s.direction) && (s.direction == 0 || s.direction == 1);
        else if (key == "intake_flows") flows(s.intake_flows);
        else if (key == "exhaust_flows") flows(s.exhaust_flows);
        else if (key == "flow_pressure_cm") ok = static_cast<bool>(in >> s.flow_pressure_cm);
        else if (key == "test_pressure_cm") ok = static_cast<bool>(in >> s.test_pressure_cm);
        else if (key == "barometer_kpa") ok = static_cast<bool>(in >> s.barometer_kpa);
        else if (key == "flow_temp_f") ok = static_cast<bool>(in >> s.flow_temp_f);
        else if (key == "test_temp_f") ok = static_cast<bool>(in >> s.test_temp_f);
        else if (key == "full_scale_in") ok = static_cast<bool>(in >> s.full_scale_in);
        else if (key == "set_pressure") ok = static_cast<bool>(in >> s.set_pressure) && s.set_pressure <= 65535;
        else if (key == "leak") ok = static_cast<bool>(in >> s.leak) && s.leak <= 65535;
        else if (key == "foot_switch") ok = static_cast<bool>(in >> s.foot_switch);
        else if (key == "channels") ok = static_cast<bool>(in >> s.channels67[0] >> s.channels67[1]);
        else if (key == "end_with_etx") ok = static_cast<bool>(in >> s.end_with_etx);
        else if (key == "pace") ok = static_cast<bool>(in >> s.pace);
        else if (key == "pause_slack") ok = static_cast<bool>(in >> s.pause_slack) && s.pause_slack >= 0 && s.pause_slack < kSettingsPause;
        else if (key == "return_after") ok = static_cast<bool>(in >> s.return_after) && s.return_after >= 0;
        else if (key == "fault") {
            std::string name;
            FaultRule r;
            ok = static_cast<bool>(in >> name >> r.from_request) && ParseFault(name, r.fault) && r.from_request >= 1;
            // The delay is optional. It is read into a separate variable because a failed read of
            // bad text stores 0, which would overwrite the rule's default of 6 seconds.
            double sec;
            if (ok && in >> sec) r.seconds = sec;
            if (ok) s.faults.push_back(r);
        } else {
            error = "line " + std::to_string(line_no) + ": unknown key " + key;
            return false;
        }
        if (!ok) {
            error = "line " + std::to_string(line_no) + ": bad value for " + key;
            return false;
        }
    }
    return true;
}

FlowComDevice::FlowComDevice(Scenario s) : s_(std::move(s)) {}

// Returns the first rule in scenario order that has started, or null. A rule has no end: "late 3"
// delays request 3 and those after it.
const FaultRule* FlowComDevice::Rule(Fault f) const {
    // Answers count from their own request; settings frames from the next request they precede.
    const bool answer = f != Fault::RangeNeverReached && f != Fault::PressureNeverTaken;
    // `Apply` has already counted a data request when it asks, but a settings frame comes before
    // its request. After one request, a range frame therefore counts as 2 and meets a rule that
    // starts at 2.
    const int at = answer ? requests_ : requests_ + 1;
    for (const FaultRule& r : s_.faults)
        if (r.fault == f && at >= r.from_request) return &r;
    return nullptr;
}

bool FlowComDevice::Active(Fault f) const { return Rule(f) != nullptr; }

std::string FlowComDevice::Block() const {
    FlowComBlockFields f;
    f.switch_input = s_.foot_switch ? '1' : '0';
    f.CalFS = {0x8000, 0x8000, 0x8000, 0, 0, 0, 1000, 1000};
    f.Decml = {1, 1, 1, 0, 0, 0, 1, 1};
    f.CalZero = {kPresZero, kPresZero, kPresZero, 0, 0, 0, 0, 0};
    // Tenths of a centimetre above the zero count: 16.3 cm gives 256 + 163 = 419. The zero must
    // match `CalZero` above.
    f.ADC[0] = Clamp16(kPresZero + s_.flow_pressure_cm * 10);
    f.ADC[1] = Clamp16(kPresZero + s_.test_pressure_cm * 10);
    f.ADC[2] = kPresZero;
    f.ADC[3] = Clamp16(s_.barometer_kpa / 0.0016833);
    f.ADC[4] = TemperatureCount(s_.flow_temp_f);
    f.ADC[5] = TemperatureCount(s_.test_temp_f);
    f.ADC[6] = s_.channels67[0];
    f.ADC[7] = s_.channels67[1];
    f.fine_test = f.ADC[1];
    const auto& flows = s_.direction == 0 ? s_.intake_flows : s_.exhaust_flows;
    // A range outside 1 to 10 reads as no flow instead of indexing past the array; a `Scenario`
    // filled in by code has not passed the parser's check.
    const double flow = s_.range >= 1 && s_.range <= 10 ? flows[s_.range - 1] : 0;
    // One count is a tenth of a cubic metre per hour, or 0.05885 CFM, so 100 CFM becomes 1699.
    f.range_flow = Clamp16(flow / (35.31 / 60 * 0.1));
    // Inches to tenths of a centimetre: 10 in gives 254.
    f.flow_pres_fs = Clamp16(s_.full_scale_in * 25.4);
    f.leak_decimals = 1;
    f.leak = s_.leak;
    f.pres_units = s_.pres_units;
    f.flow_units = s_.flow_units;
    f.vel_units = s_.vel_units;
    f.range = s_.range;
    f.bench_code = s_.bench_code;
    f.set_pressure = s_.set_pressure;
    f.direction = static_cast<char>('0' + s_.direction);
    f.size = s_.block_size;
    f.end_with_etx = s_.end_with_etx;
    return corvanta::MakeFlowComBlock(f);
}

// Carries out one complete frame that `Feed` has accepted. Arguments of an unexpected length and
// unknown commands change nothing.
void FlowComDevice::Apply(unsigned char command, const std::string& arg, std::vector<Reply>& out) {
    using namespace corvanta;
    switch (command) {
    case kCmdDataRequest: {
        // Counted before the faults are looked up, since `Rule` compares against this request's
        // own number. Unanswered requests count too.
        ++requests_;
        if (Active(Fault::Vanish)) {
            vanished_ = true;
            return;
        }
        if (Active(Fault::Silence)) return;
        // The readings are fixed here, so a late block still shows the state at the time of its
        // request. The faults below are applied in turn and can combine.
        std::string block = Block();
        if (Active(Fault::ShortBlock)) block.resize(block.size() / 2);
        if (Active(Fault::LongBlock)) block.push_back('0');
        if (Active(Fault::WrongLastByte)) block.back() = '0';
        if (Active(Fault::GarbledHex)) block[corvanta::kPosAdc0 + 6 - 1] = 'x';
        Reply r{std::move(block), 0};
        if (const FaultRule* late = Rule(Fault::Late)) r.delay_seconds = late->seconds;
        out.push_back(std::move(r));
        break;
    }
    case kCmdSetText: {
        // The first byte selects the setting and the rest is its text; the check protects
        // `arg[0]`.
        if (arg.empty()) break;
        const std::string text = arg.substr(1);
        if (static_cast<unsigned char>(arg[0]) == 0x04) {
            // Any text but "1" selects intake. The range fault holds back direction changes as
            // well.
            if (!Active(Fault::RangeNeverReached)) s_.direction = (text == "1") ? 1 : 0;
        } else if (static_cast<unsigned char>(arg[0]) == 0x12) {
            // Text that is no number gives 0 and fails the range check, leaving the current range.
            // An accepted range selects the flow reported by the next block.
            const int r = std::atoi(text.c_str());
            if (r >= 1 && r <= 10 && !Active(Fault::RangeNeverReached)) s_.range = r;
        }
        break;
    }
    case kCmdSettings:
        // Recorded for `SettingsOpen` alone; range and direction frames are taken whether or not a
        // change is open.
        if (arg.size() == 1 && static_cast<unsigned char>(arg[0]) == 0x04) settings_open_ = true;
        if (arg.size() == 1 && static_cast<unsigned char>(arg[0]) == 0x11) settings_open_ = false;
        break;
    case kCmdMotor:
        if (arg.size() == 1) motor_on_ = arg[0] != 0;
        break;
    case kCmdKey:
        if (arg.size() == 2) {
            const auto sub = static_cast<unsigned char>(arg[0]);
            const auto val = static_cast<unsigned char>(arg[1]);
            // The two pressure bytes are only held here, in either order, until the closing frame
            // joins them.
            if (sub == 0x92) pres_high_ = val;
            else if (sub == 0x93) pres_low_ = val;
            else if (sub == 0x12 && val == 0x06) ++enter_keys_;
        }
        break;
    case kCmdPressureDone:
        // Both bytes must have arrived since the last closing or reset frame; -1 marks a missing
        // one. Bytes 2 and 199 give 2 * 256 + 199 = 711. The measured test pressure stays as the
        // scenario gave it.
        if (pres_high_ >= 0 && pres_low_ >= 0 && !Active(Fault::PressureNeverTaken))
            s_.set_pressure = static_cast<unsigned>(pres_high_ * 256 + pres_low_);
        // Cleared even when the pressure was not taken, so a stale byte cannot pair with one from
        // a later change.
        pres_high_ = pres_low_ = -1;
        break;
    case kCmdReset:
        ++resets_;
        pres_high_ = pres_low_ = -1;
        break;
    default: break;
    }
}

bool IsSettingsFrame(unsigned char command, std::string_view argument) {
    using namespace corvanta;
    if (command == kCmdSettings || command == kCmdSetText || command == kCmdPressureDone) return true;
    // The test pressure's two bytes; an 'Enter' keystroke has its own delay.
    return command == kCmdKey && !argument.empty() &&
           (static_cast<unsigned char>(argument[0]) == 0x92 || static_cast<unsigned char>(argument[0]) == 0x93);
}

// Input may arrive in any pieces: an incomplete frame waits in `pending_`, and one call may handle
// several frames, all stamped with the same `now`. Two settings frames in one call are thus 0 s
// apart, and the second is refused.
std::vector<Reply> FlowComDevice::Feed(std::string_view bytes, double now) {
    std::vector<Reply> out;
    if (vanished_) return out;
    pending_.append(bytes);
    for (;;) {
        const corvanta::ParsedFrame p = corvanta::ParseFrame(pending_);
        if (p.kind == corvanta::ParsedFrame::Kind::NeedMore) break;
        if (p.kind == corvanta::ParsedFrame::Kind::Frame) {
            const std::string frame = pending_.substr(0, p.length);
            // Logged before the pacing check, so `Frames` includes refused frames and stays in
            // step with `FrameTimes`.
            frames_.push_back(frame);
            frame_times_.push_back(now);
            bool take = true;
            if (IsSettingsFrame(p.command, p.argument)) {
                // A clock's rounding is no reason to refuse a frame sent on time.
                const double since = now - last_setting_at_;
                if (since < kSettingsPause - s_.pause_slack - 1e-6) {
                    take = false;
                    std::string hex;
                    char b[4];
                    for (unsigned char c : frame) {
                        std::snprintf(b, sizeof b, "%02X ", c);
                        hex += b;
                    }
                    char when[32];
                    std::snprintf(when, sizeof when, "%.3f", since);
                    pacing_faults_.push_back("settings frame " + hex + "came " + when +
                                             " s after the previous one (0.3 s needed): ignored");
                } else {
                    // Only an accepted frame restarts the pause. With frames at 0, 0.2 and 0.35 s
                    // and no slack, the second is refused and the third taken, 0.35 s after the
                    // first.
                    last_setting_at_ = now;
                }
            }
            if (take) Apply(p.command, p.argument, out);
        }
        // Also drops stretches the parser does not report as a frame; otherwise the loop would
        // meet the same bytes again.
        pending_.erase(0, p.length);
        // Frames behind the fatal request are not handled, though replies gathered earlier in this
        // call are still returned.
        if (vanished_) break;
    }
    return out;
}

}  // namespace benchsim
