// The FlowCom's data block: fixed positions of ASCII fields (1-based), read as hex4 counts,
// two-character decimal numbers or plain text, and the conversion of its eight sensor channels.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// Block sizes: a later FlowCom sends 320 bytes, a very early one 308; a complete block ends in ETX.
inline constexpr int kBlockLater = 320;
inline constexpr int kBlockEarly = 308;

// Field positions.
inline constexpr int kPosSwitch = 2;
inline constexpr int kPosAdc0 = 40;        // + 6i
inline constexpr int kPosFineTest = 92;
inline constexpr int kPosRangeFlow = 120;
inline constexpr int kPosFlowPresFS = 124;
inline constexpr int kPosDecml0 = 128;     // + 2i
inline constexpr int kPosLeakDecml = 144;
inline constexpr int kPosCalZero0 = 176;   // + 4i
inline constexpr int kPosCalFS0 = 208;     // + 4i
inline constexpr int kPosPresUnits = 258;
inline constexpr int kPosFlowUnits = 272;
inline constexpr int kPosVelUnits = 274;
inline constexpr int kPosLeak = 286;
inline constexpr int kPosRange = 290;
inline constexpr int kPosBenchCode = 292;
inline constexpr int kPosSetPres = 294;
inline constexpr int kPosDirection = 307;

// Four characters at pos as a 16-bit count: each character's code c gives c - 48 below "<"
// (so "0".."9", ":" and ";" give 0..11) and c - 55 from "<" on ("A".."F" give 10..15).
// nullopt when the field runs past the end or holds a character other than 0-9 : ; A-F.
std::optional<unsigned> Hex4(std::string_view block, int pos);

// Two characters at pos as a decimal number (Val: leading blanks allowed, no number reads 0);
// a field past the end reads 0.
int Dec2(std::string_view block, int pos);

// The text of width characters at pos, shorter (or empty) past the end.
std::string BlockText(std::string_view block, int pos, int width);

// True when every hex4 field the program reads is present and well formed. A block that fails
// is refused as a whole: its counts would mean nothing.
bool FlowComBlockUsable(std::string_view block);

// Hex4 at 120 scaled to the full-scale flow of the present range in CFM (x 35.31 / 60 x 0.1).
double RangeFullScaleFlow(unsigned count);

// The eight channels of one block.
struct FlowComChannels {
    std::array<int, 8> Decml{};
    std::array<unsigned, 8> ADC{};
    std::array<unsigned, 8> CalZero{};
    std::array<unsigned, 8> CalFS{};
    // The channel values before the inch step; a channel whose conversion fails (6 or 7 with
    // CalZero 65520) is nullopt and keeps its earlier value.
    std::array<std::optional<double>, 8> value{};
    double FineTestPres = 0;  // channel 1's fine count, computed always (used only while recording)
};

// Decodes a usable block's channels (FlowComBlockUsable must hold).
FlowComChannels DecodeChannels(std::string_view block);

// The text of the raw pressure box for channel i ("Raw Test Pressure Readings:" ...).
std::string RawDisplayText(const FlowComChannels& ch, int i, double reading);

}  // namespace corvanta
