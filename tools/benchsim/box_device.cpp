/*
 * Simulates the devices other than the FlowCom. ParseDeviceScenario takes the box's keys out of a
 * scenario and leaves the remaining text to ParseScenario. Feed then cuts incoming bytes into
 * commands and Command turns them into delayed replies, while Stream, called repeatedly, yields
 * the measuring frames that fall due. Streaming state and channel count are shared, so a command
 * changes what Stream sends next. No clock is read here: Feed and Stream must be given seconds
 * from the same time base.
 */
#include "tools/benchsim/box_device.h"

#include <cmath>
#include <sstream>

#include "model/file_util.h"

namespace benchsim {

namespace {

constexpr double kFrameSeconds = 0.02;  // the new protocol's frame rate

bool ParseKind(const std::string& name, DeviceKind& k) {
    static const std::pair<const char*, DeviceKind> names[] = {
        {"flowcom", DeviceKind::FlowCom}, {"box1", DeviceKind::Box1},         {"omii-old", DeviceKind::OMIIOld},
        {"omii-new", DeviceKind::OMIINew}, {"loopback", DeviceKind::Loopback}, {"modem", DeviceKind::Modem},
        {"dead", DeviceKind::Dead}};
    for (const auto& [n, v] : names)
        if (name == n) {
            k = v;
            return true;
        }
    return false;
}

bool ParseBoxFault(const std::string& name, BoxFault& f) {
    static const std::pair<const char*, BoxFault> names[] = {
        {"wrong-echo", BoxFault::WrongEcho}, {"unknown", BoxFault::Unknown}, {"streaming", BoxFault::Streaming},
        {"escape-in-frame", BoxFault::EscapeInFrame}, {"frame-20", BoxFault::Frame20}};
    for (const auto& [n, v] : names)
        if (name == n) {
            f = v;
            return true;
        }
    return false;
}

// Byte order differs by protocol: 4000 (0x0FA0) goes out as A0 0F low first, as 0F A0 high first.
void Put16(std::string& out, unsigned v, bool low_first) {
    const char lo = static_cast<char>(v & 0xFF), hi = static_cast<char>((v >> 8) & 0xFF);
    if (low_first) {
        out += lo;
        out += hi;
    } else {
        out += hi;
        out += lo;
    }
}

}  // namespace

bool ParseDeviceScenario(std::string_view text, BoxScenario& box, Scenario& flowcom, std::string& error) {
    std::string rest;
    int line_no = 0;
    for (std::string_view raw : corvanta::SplitLines(text)) {
        ++line_no;
        std::string line(raw);
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) {
            // Each line consumed here leaves an empty one in rest, so line numbers counted by
            // ParseScenario still match the original text.
            rest += "\n";
            continue;
        }
        bool ok = true;
        std::string word;
        if (key == "device") {
            ok = static_cast<bool>(in >> word) && ParseKind(word, box.kind);
        } else if (key == "box_channels") {
            ok = static_cast<bool>(in >> box.channels) && (box.channels == 6 || box.channels == 10);
        } else if (key == "box_counts") {
            // Stops at the first missing or too large count; the counts read before it have
            // already been stored in box, even though parsing then fails.
            for (unsigned& c : box.counts) ok = ok && static_cast<bool>(in >> c) && c <= 65535;
        } else if (key == "box1_values") {
            for (std::string& v : box.box1_values) ok = ok && static_cast<bool>(in >> v);
        } else if (key == "box_foot_switch") {
            ok = static_cast<bool>(in >> box.foot_switch) &&
                 (box.foot_switch == "none" || box.foot_switch == "t1" || box.foot_switch == "t2" ||
                  box.foot_switch == "poll");
            double period;
            // The period is optional. A missing or non-positive one keeps the earlier value, so
            // zero never replaces the divisor used in Pressed.
            if (ok && in >> period) box.foot_period = period > 0 ? period : box.foot_period;
        } else if (key == "box_fault") {
            ok = static_cast<bool>(in >> word) && ParseBoxFault(word, box.fault);
        } else if (key == "modem_answer") {
            ok = static_cast<bool>(in >> box.modem_answer);
        } else {
            // An unknown key is no error yet: ParseScenario decides on it, and sees the line
            // without its comment.
            rest += line + "\n";
            continue;
        }
        rest += "\n";
        if (!ok) {
            error = "line " + std::to_string(line_no) + ": bad value for " + key;
            return false;
        }
    }
    if (!ParseScenario(rest, flowcom, error)) return false;
    return true;
}

BoxDevice::BoxDevice(BoxScenario s) : s_(std::move(s)) { streaming_ = s_.fault == BoxFault::Streaming; }

// A square wave, down in the first half of each period: with a period of 4, time 5 is down
// (remainder 1) and time 7 is up (remainder 3).
bool BoxDevice::Pressed(double now) const { return std::fmod(now, s_.foot_period) < s_.foot_period / 2; }

std::array<unsigned, 10> BoxDevice::ChannelCounts(bool new_protocol, double now) const {
    std::array<unsigned, 7> c = s_.counts;  // flow, test, probe, T1, T2, swirl, barometer
    // A switch wired to a temperature input shows up as a changed count there, so a press hides
    // the scripted temperature.
    if (Pressed(now) && s_.foot_switch == "t1") c[3] = 4000;
    if (Pressed(now) && s_.foot_switch == "t2") c[4] = 4000;
    if (new_protocol) return {c[3], c[4], c[5], c[1], c[0], c[2], c[6], 0, 0, 0};
    // The last six places equal the six-channel order below, so T1 is last in both; the barometer
    // exists only with ten channels.
    if (s_.channels == 10) return {c[6], 0, 0, 0, c[5], c[2], c[0], c[1], c[4], c[3]};
    return {c[5], c[2], c[0], c[1], c[4], c[3], 0, 0, 0, 0};
}

std::string BoxDevice::NewFrame(double now) const {
    const auto ch = ChannelCounts(true, now);
    // Two zero bytes lead the channels, giving 14 bytes for six channels and 22 for ten. Frame20
    // cuts the latter to 20, losing the last channel; EscapeInFrame inserts two bytes right after
    // the first channel and so lengthens the frame.
    std::string f(2, '\0');
    for (int k = 0; k < s_.channels; ++k) Put16(f, ch[static_cast<std::size_t>(k)], true);
    if (s_.fault == BoxFault::Frame20 && s_.channels == 10) f.resize(20);
    if (s_.fault == BoxFault::EscapeInFrame) f.insert(4, std::string("\xFE\xFF", 2));
    return f;
}

std::string BoxDevice::OldReply(int channels, double now) const {
    const auto ch = ChannelCounts(false, now);
    std::string r;
    for (int k = 0; k < channels && k < 10; ++k) Put16(r, ch[static_cast<std::size_t>(k)], false);
    return r;
}

std::string BoxDevice::Stream(double now) {
    std::string out;
    if (!streaming_ || s_.kind != DeviceKind::OMIINew) return out;
    if (next_frame_ < now - 1) next_frame_ = now;  // no burst after a pause
    // Catches up on frames missed between calls: with next_frame_ at 10.00 and now at 10.05,
    // frames for 10.00, 10.02 and 10.04 go out and 10.06 is next. Each is built for its own due
    // time, so the foot switch follows the schedule and not the moment of the call.
    while (next_frame_ <= now) {
        out += "\xFF\xFF";
        out += NewFrame(next_frame_);
        next_frame_ += kFrameSeconds;
    }
    return out;
}

void BoxDevice::Command(const std::string& cmd, double now, std::vector<Reply>& out) {
    frames_.push_back(cmd);
    switch (s_.kind) {
    case DeviceKind::Box1: {
        // Reading takes two commands: "3\r" selects a channel, " \r" returns its value and clears
        // the selection. A second " \r" without a new selection gets no answer.
        if (cmd.size() == 2 && cmd[0] >= '0' && cmd[0] <= '5' && cmd[1] == '\r') box1_channel_ = cmd[0] - '0';
        if (cmd == " \r" && box1_channel_ >= 0) {
            out.push_back({s_.box1_values[static_cast<std::size_t>(box1_channel_)] + "\r", 0.01});
            box1_channel_ = -1;
        }
        break;
    }
    case DeviceKind::OMIIOld:
        if (cmd.rfind("!0RA", 0) == 0 && cmd.size() == 5) {
            // The digit is the last channel wanted, counted from 0: "!0RA5" returns six channels,
            // 12 bytes.
            const int last = cmd[4] - '0';
            if (last >= 0 && last <= 9) out.push_back({OldReply(last + 1, now), 0.01});
        } else if (cmd == "!0RD") {
            // Bit 3 clear: the switch is closed.
            const bool down = s_.foot_switch == "poll" && Pressed(now);
            out.push_back({std::string(1, static_cast<char>(down ? 0x00 : 0x08)), 0.005});
        }
        break;
    case DeviceKind::OMIINew: {
        std::string echo = cmd;
        if (!echo.empty() && echo.back() == '\r') echo.pop_back();
        // A set-up command with arguments is echoed as the bare "SS".
        if (echo.rfind("SS", 0) == 0) echo = "SS";
        const bool setup = echo.rfind("CA", 0) == 0 || echo == "SS" || echo == "RS";
        // A plain "CA" ends the stream and is exempt from both echo faults below, so it is still
        // answered normally when they are set.
        if (echo == "CA") streaming_ = false;
        // The channel set-up enables six inputs, or ten when it ends in "YYY".
        if (echo.size() == 14 && echo.rfind("CA", 0) == 0) s_.channels = echo.substr(11) == "YYY" ? 10 : 6;
        // Only the reply is spoiled: a channel set-up has already changed the channel count by
        // this point.
        if (setup && echo != "CA" && s_.fault == BoxFault::WrongEcho) {
            out.push_back({"XX\r\n> ", 0.02});
            break;
        }
        if (setup && echo != "CA" && s_.fault == BoxFault::Unknown) {
            out.push_back({"Unknown command\r\n> ", 0.02});
            break;
        }
        if (echo == "RCRA") {
            out.push_back({"RCRA\r\n", 0.01});
            streaming_ = true;
            // The first frame is due after the acknowledgement, which is delayed by only 0.01 s.
            next_frame_ = now + 0.05;
            break;
        }
        if (setup) {
            out.push_back({echo + "\r\n> ", 0.02});
            break;
        }
        out.push_back({"Unknown command\r\n> ", 0.02});
        break;
    }
    default: break;
    }
}

std::vector<Reply> BoxDevice::Feed(std::string_view bytes, double now) {
    std::vector<Reply> out;
    switch (s_.kind) {
    case DeviceKind::Loopback:
        // No buffering: whatever arrives in one call is logged as one frame and sent back at once.
        frames_.emplace_back(bytes);
        out.push_back({std::string(bytes), 0});
        return out;
    case DeviceKind::Modem:
        pending_.append(bytes);
        // One call may complete several lines or none; an unfinished one waits in pending_. Lines
        // not starting with "AT" or "at" are logged but get no answer.
        for (auto cr = pending_.find('\r'); cr != std::string::npos; cr = pending_.find('\r')) {
            const std::string line = pending_.substr(0, cr);
            frames_.push_back(line);
            pending_.erase(0, cr + 1);
            if (line.rfind("AT", 0) == 0 || line.rfind("at", 0) == 0) out.push_back({s_.modem_answer + "\r\n", 0.05});
        }
        return out;
    case DeviceKind::Dead:
    case DeviceKind::FlowCom: frames_.emplace_back(bytes); return out;
    default: break;
    }
    pending_.append(bytes);
    for (;;) {
        if (pending_.empty()) break;
        // The old protocol's commands have no CR.
        if (pending_.rfind("!0RA", 0) == 0 && s_.kind == DeviceKind::OMIIOld) {
            // The channel digit may arrive in a later call, so the command is held until it is
            // there.
            if (pending_.size() < 5) break;
            Command(pending_.substr(0, 5), now, out);
            pending_.erase(0, 5);
            continue;
        }
        if (pending_.rfind("!0RD", 0) == 0 && s_.kind == DeviceKind::OMIIOld) {
            Command(pending_.substr(0, 4), now, out);
            pending_.erase(0, 4);
            continue;
        }
        // Other commands end at a CR, which is passed on with them. A CR sent after an
        // old-protocol command thus becomes a command of its own, logged but unanswered.
        const auto cr = pending_.find('\r');
        if (cr == std::string::npos) break;
        Command(pending_.substr(0, cr + 1), now, out);
        pending_.erase(0, cr + 1);
    }
    return out;
}

}  // namespace benchsim
