/*
 * Builds the byte strings sent to the FlowCom, encodes a test pressure for them, and recognises
 * the same frames in a byte stream. The builders share one helper that adds the STX and ETX, while
 * the parser works out from the command byte where the ETX must stand. Nothing here keeps state,
 * so buffering bytes and dropping those already taken is left to the caller.
 */
#include "bench/flowcom_frames.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

std::string Frame(std::initializer_list<unsigned char> body, std::string_view text = {}) {
    std::string f(1, kSTX);
    for (unsigned char b : body) f.push_back(static_cast<char>(b));
    f.append(text);
    f.push_back(kETX);
    return f;
}

// Text arguments end at ETX; they are ASCII digits and never hold it. Longer text means the
// frame is broken.
constexpr std::size_t kMaxTextArgument = 8;

}  // namespace

std::string DataRequestFrame() { return Frame({kCmdDataRequest}); }
std::string StartSettingsFrame() { return Frame({kCmdSettings, 0x04}); }
std::string DirectionFrame(std::string_view direction) { return Frame({kCmdSetText, 0x04}, direction); }
std::string RangeFrame(int range) { return Frame({kCmdSetText, 0x12}, std::to_string(range)); }
std::string EndSettingsFrame() { return Frame({kCmdSettings, 0x11}); }
std::string MotorFrame(int on) { return Frame({kCmdMotor, static_cast<unsigned char>(on ? 1 : 0)}); }
std::string PressureHighFrame(std::uint8_t high) { return Frame({kCmdKey, 0x92, high}); }
std::string PressureLowFrame(std::uint8_t low) { return Frame({kCmdKey, 0x93, low}); }
std::string PressureDoneFrame() { return Frame({kCmdPressureDone}); }
std::string EnterKeyFrame() { return Frame({kCmdKey, 0x12, 0x06}); }
std::string ResetFrame() { return Frame({kCmdReset}); }

// With one decimal, 10 inches (factor 1) and 25.4 cm (factor 2.54) both give 254.
std::optional<std::uint16_t> EncodeTestPressure(double desired, int decimals, double pressure_factor) {
    if (!std::isfinite(desired) || pressure_factor == 0 || decimals < 0 || decimals > 9) return std::nullopt;
    const double v = desired * 2.54 * std::pow(10.0, decimals) / pressure_factor;
    // Checked before rounding so the integer conversion cannot overflow. The half-unit margins
    // leave the edges to the check after it: -0.5 rounds to 0 and passes, 65535.5 rounds to 65536
    // and is refused.
    if (!std::isfinite(v) || v < -0.5 || v > 65535.5) return std::nullopt;
    const long long r = RoundHalfEven(v);
    if (r < 0 || r > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(r);
}

ParsedFrame ParseFrame(std::string_view bytes) {
    ParsedFrame p;
    if (bytes.empty()) return p;
    if (bytes[0] != kSTX) {
        // Drop everything up to the next STX.
        const std::size_t next = bytes.find(kSTX);
        p.kind = ParsedFrame::Kind::Garbage;
        // At least 1, since the first byte is no STX, so a caller dropping this many bytes always
        // advances.
        p.length = next == std::string_view::npos ? bytes.size() : next;
        return p;
    }
    if (bytes.size() < 2) return p;
    const auto cmd = static_cast<unsigned char>(bytes[1]);
    std::size_t arg_len = 0;
    switch (cmd) {
    case kCmdDataRequest:
    case kCmdReset:
    case kCmdPressureDone: arg_len = 0; break;
    case kCmdSettings:
    case kCmdMotor: arg_len = 1; break;
    case kCmdKey: arg_len = 2; break;
    case kCmdSetText: {
        // A sub-command byte, then ASCII text up to ETX.
        const std::size_t etx = bytes.find(kETX, 3);
        if (etx == std::string_view::npos) {
            if (bytes.size() > 3 + kMaxTextArgument) {
                p.kind = ParsedFrame::Kind::Garbage;
                // Only the STX is dropped, so a real frame starting among the following bytes is
                // still found.
                p.length = 1;
            }
            return p;
        }
        if (etx - 3 > kMaxTextArgument) {
            p.kind = ParsedFrame::Kind::Garbage;
            p.length = 1;
            return p;
        }
        // Counts the sub-command byte too: 02 05 04 30 03 has its ETX at 4, giving 2.
        arg_len = etx - 2;
        break;
    }
    default:
        p.kind = ParsedFrame::Kind::Garbage;
        p.length = 1;
        return p;
    }
    const std::size_t total = 2 + arg_len + 1;
    if (bytes.size() < total) return p;
    // In 02 0D 92 03 03 the first 03 is the argument; only the fifth byte is tested.
    if (bytes[total - 1] != kETX) {
        p.kind = ParsedFrame::Kind::Garbage;
        p.length = 1;
        return p;
    }
    p.kind = ParsedFrame::Kind::Frame;
    p.length = total;
    p.command = cmd;
    p.argument = std::string(bytes.substr(2, arg_len));
    return p;
}

}  // namespace corvanta
