// The FlowCom's command frames: STX, a command byte, an argument (none, one or two bytes, or one
// byte and ASCII text), ETX. No length field, no checksum; bytes 0x80..0xFF go out unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

inline constexpr char kSTX = '\x02';
inline constexpr char kETX = '\x03';

// Command bytes.
inline constexpr unsigned char kCmdSettings = 0x04;   // 04: start, 11: end of a settings change
inline constexpr unsigned char kCmdSetText = 0x05;    // 04 {direction}, 12 {range}
inline constexpr unsigned char kCmdKey = 0x0D;        // 92 {high}, 93 {low}, 12 06 ('Enter')
inline constexpr unsigned char kCmdMotor = 0x10;      // 00 off, 01 on
inline constexpr unsigned char kCmdReset = 0x12;
inline constexpr unsigned char kCmdDataRequest = 0x13;
inline constexpr unsigned char kCmdPressureDone = 0x1A;

std::string DataRequestFrame();               // 02 13 03
std::string StartSettingsFrame();             // 02 04 04 03
std::string DirectionFrame(std::string_view direction);  // 02 05 04 {"0" intake, "1" exhaust} 03
std::string RangeFrame(int range);            // 02 05 12 {decimal digits} 03
std::string EndSettingsFrame();               // 02 04 11 03
std::string MotorFrame(int on);               // 02 10 {00 | 01} 03
std::string PressureHighFrame(std::uint8_t high);  // 02 0D 92 {high} 03
std::string PressureLowFrame(std::uint8_t low);    // 02 0D 93 {low} 03
std::string PressureDoneFrame();              // 02 1A 03
std::string EnterKeyFrame();                  // 02 0D 12 06 03
std::string ResetFrame();                     // 02 12 03

// The 16-bit value sent for a desired test pressure: desired (inches of water, or centimetres
// when pressure_factor is 2.54) in centimetres of water scaled by 10^decimals, rounded half to
// even. nullopt when it is no finite number or falls outside 0..65535.
std::optional<std::uint16_t> EncodeTestPressure(double desired, int decimals, double pressure_factor);

// One frame recognised at the start of a byte stream, by its command byte (argument bytes may be
// 02 or 03, so ETX is looked for only where the frame must end).
struct ParsedFrame {
    enum class Kind { Frame, NeedMore, Garbage } kind = Kind::NeedMore;
    std::size_t length = 0;   // bytes taken: the frame, or the garbage to drop
    unsigned char command = 0;
    std::string argument;     // the bytes between the command byte and ETX
};
ParsedFrame ParseFrame(std::string_view bytes);

}  // namespace corvanta
