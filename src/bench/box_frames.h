// The data boxes' replies as pure functions: the second model's frames of both protocols, the
// first model's number texts, the echo test of the second model's command dialogue, the channel
// maps, the sensor limits, the foot switch on a temperature channel, and the conversion of raw
// counts with the re-zero corrections and the sensor calibration.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace corvanta {

using BoxValues = std::array<double, 13>;  // ReadingValue

// The second model's frame marker of the new protocol (two bytes 255).
inline constexpr std::string_view kFrameMarker{"\xFF\xFF", 2};

// Cuts the frame out of new-protocol input: everything up to and including the first marker is
// dropped and the text is cut before the next; then every 254 255 pair is removed. one_marker is
// true when a marker was found and no second one followed it.
std::string CutOMIIFrame(std::string_view input, bool& one_marker);

// A new-protocol frame's size is right for ChanCount (a 10-channel frame of 20 bytes counts).
bool OMIIFrameSizeOk(std::size_t size, int ChanCount);

// Decodes a new-protocol frame (low byte first, channel k at bytes 2k+3 and 2k+4) into the
// ReadingValue indexes of the channel map. False (nothing written) for a wrong size or a count
// whose high byte is 128 or more: a damaged frame, to be read again.
bool DecodeOMIIFrame(std::string_view frame, int ChanCount, BoxValues& ReadingValue);

// Decodes an old-protocol reply (high byte first, channel k at bytes 2k+1 and 2k+2). False for a
// reply shorter than 2 x ChanCount bytes or a damaged count (high byte 128 or more).
bool DecodeOldReply(std::string_view reply, int ChanCount, BoxValues& ReadingValue);

// The ReadingValue index of box channel k, or -1 when its value is dropped.
int BoxChannelIndex(bool new_protocol, int ChanCount, int k);

// The first model's answer: the collected text holds a "." followed by at least three more
// characters; value is its leading number.
bool FirstModelValue(std::string_view collected, double& value);

// The echo test of a new-protocol answer: the command without its CR (or without the two control
// bytes and the CR of "SS") starts the answer, and the answer holds no "Unknown".
bool OMIIEchoGood(std::string_view command, std::string_view answer);

// The pressure sensors' limits on the raw counts: "" or the warning, e.g. "Flow, Test Pressure
// Sensors are Maxed out (inaccurate reading)".
std::string BoxMaxedOutWarning(const BoxValues& raw, bool velocity_visible, int DirectionSense);

// The foot switch on a temperature channel: a count above 3940 arms it; an armed switch whose
// count falls below 3800 is one press (and disarms).
bool FootSwitchEdge(double count, int& FootSwitchArmed);

// The raw-count conversion of one box reading: rows 0..5 get offset + factor x (count - re-zero
// correction), the correction only for the pressures 0..2 outside pair mode; 7 copies 5.
// offsets/factors are calibration specs 3r and 3r + 1.
struct BoxCalibration {
    std::array<double, 6> offset{};
    std::array<double, 6> factor{};
};
void ConvertBoxCounts(BoxValues& ReadingValue, const BoxCalibration& cal, const std::array<double, 3>& ReZeroCorr,
                      int PairMode);

// Barometer in inches of mercury from the ten-channel box's count. The new protocol averages the
// converted value with the three before it (BaroHistory, newest first; updated here).
double NewProtocolBarometer(double count, std::array<double, 3>& BaroHistory, double weather_offset);
double OldProtocolBarometer(double count, double weather_offset);

// The flow-direction check of the box pressures (the display's part of it).
struct DirectionCheck {
    int BoxDirection = 1;       // 1 the pressures show the exhaust direction, 0 intake
    bool mismatch = false;      // the direction differs from the port measured
    std::string label;          // Label4's text for a mismatch
    std::string question;       // the "Record Data Anyway?" question's text for a mismatch
};
DirectionCheck CheckBoxDirection(BoxValues& ReadingValue, double MinFlowReading, int IntExh, int pref26);

}  // namespace corvanta
