// The data boxes' replies: frames, number texts, echoes, limits and conversion.
#include "bench/box_frames.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

// ReadingValue index by box channel; -1: read but dropped.
constexpr int kNew[10] = {3, 4, 5, 1, 0, 2, 9, -1, -1, -1};
constexpr int kOld6[6] = {5, 2, 0, 1, 4, 3};
// From channel 4 on this is the six-channel order again; channel 0 feeds index 9 and channels 1 to
// 3 are dropped.
constexpr int kOld10[10] = {9, -1, -1, -1, 5, 2, 0, 1, 4, 3};

// Without the cast, bytes above 127 would be negative where char is signed, and the tests for a
// damaged high byte would miss them.
int Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

// Keeps what lies between the first marker and the next. one_marker is set when no second marker
// follows, so the end of the frame is not confirmed; input with no marker at all is kept whole and
// leaves it false.
std::string CutOMIIFrame(std::string_view input, bool& one_marker) {
    one_marker = false;
    std::string text(input);
    if (const auto first = text.find(kFrameMarker); first != std::string::npos) {
        text.erase(0, first + kFrameMarker.size());
        const auto next = text.find(kFrameMarker);
        if (next == std::string::npos)
            one_marker = true;
        else
            text.resize(next);
    }
    static constexpr std::string_view kEscape{"\xFE\xFF", 2};
    // The search resumes at the cut, so a pair that a removal joins across it stays: FE FE FF FF
    // becomes FE FF.
    for (auto at = text.find(kEscape); at != std::string::npos; at = text.find(kEscape, at)) text.erase(at, 2);
    return text;
}

bool OMIIFrameSizeOk(std::size_t size, int ChanCount) {
    // Two leading bytes and two per channel: 14 for six channels, 22 for ten, or 20 when the last
    // channel is left out.
    return size == static_cast<std::size_t>(2 * ChanCount + 2) || (ChanCount == 10 && size == 20);
}

int BoxChannelIndex(bool new_protocol, int ChanCount, int k) {
    if (k < 0 || k >= ChanCount || (ChanCount != 6 && ChanCount != 10)) return -1;
    if (new_protocol) return kNew[k];
    return ChanCount == 6 ? kOld6[k] : kOld10[k];
}

bool DecodeOMIIFrame(std::string_view frame, int ChanCount, BoxValues& ReadingValue) {
    if (!OMIIFrameSizeOk(frame.size(), ChanCount)) return false;
    std::string f(frame);
    // The two spaces decode to 8224, which passes the damage test, and then go nowhere because
    // channel 9 maps to -1.
    if (f.size() == 20 && ChanCount == 10) f += "  ";  // channel 9 is not used
    std::array<int, 10> counts{};
    for (int k = 0; k < ChanCount; ++k) {
        const int low = Byte(f, static_cast<std::size_t>(2 * k + 2));
        const int high = Byte(f, static_cast<std::size_t>(2 * k + 3));
        // The box's 12-bit counts never reach a high byte of 128: such a frame is damaged.
        if (high >= 128) return false;
        counts[static_cast<std::size_t>(k)] = 256 * high + low;
    }
    // Values are stored only after every channel has passed, so a refused frame leaves the
    // caller's readings as they were.
    for (int k = 0; k < ChanCount; ++k)
        if (const int i = BoxChannelIndex(true, ChanCount, k); i >= 0)
            ReadingValue[static_cast<std::size_t>(i)] = counts[static_cast<std::size_t>(k)];
    return true;
}

// Unlike the newer frame, this reply has no leading bytes and sends the high byte first: 14 then
// 16 gives 3600. Bytes past the last channel are ignored.
bool DecodeOldReply(std::string_view reply, int ChanCount, BoxValues& ReadingValue) {
    if (ChanCount != 6 && ChanCount != 10) return false;
    if (reply.size() < static_cast<std::size_t>(2 * ChanCount)) return false;
    std::array<int, 10> counts{};
    for (int k = 0; k < ChanCount; ++k) {
        const int high = Byte(reply, static_cast<std::size_t>(2 * k));
        const int low = Byte(reply, static_cast<std::size_t>(2 * k + 1));
        if (high >= 128) return false;
        counts[static_cast<std::size_t>(k)] = 256 * high + low;
    }
    for (int k = 0; k < ChanCount; ++k)
        if (const int i = BoxChannelIndex(false, ChanCount, k); i >= 0)
            ReadingValue[static_cast<std::size_t>(i)] = counts[static_cast<std::size_t>(k)];
    return true;
}

bool FirstModelValue(std::string_view collected, double& value) {
    const auto dot = collected.find('.');
    // Three characters must follow the first point, so "12.34" is refused and "12.345" is taken.
    if (dot == std::string_view::npos || collected.size() - dot - 1 < 3) return false;
    value = Val(collected);
    return true;
}

bool OMIIEchoGood(std::string_view command, std::string_view answer) {
    // The end of the command is left out of the comparison: three characters for an SS command,
    // otherwise one.
    std::size_t drop = command.substr(0, 2) == "SS" ? 3 : 1;
    if (command.size() < drop) drop = command.size();
    const std::size_t L = command.size() - drop;
    if (answer.size() < L || answer.substr(0, L) != command.substr(0, L)) return false;
    return answer.find("Unknown") == std::string_view::npos;
}

std::string BoxMaxedOutWarning(const BoxValues& raw, bool velocity_visible, int DirectionSense) {
    static const char* const names[3] = {"Flow", "Test", "Velocity"};
    std::string found;
    int n = 0;
    for (int i = 0; i < (velocity_visible ? 3 : 2); ++i) {
        const double c = raw[static_cast<std::size_t>(i)];
        // The low limit counts only for Flow and Test, and only when DirectionSense is 1.
        const bool maxed = c > 4075 || (DirectionSense == 1 && i < 2 && c < 20);
        if (!maxed) continue;
        if (n++ > 0) found += ", ";
        found += names[i];
    }
    if (n == 0) return "";
    return found + " Pressure Sensor" + (n == 1 ? " is" : "s are") + " Maxed out (inaccurate reading)";
}

// Fires once per dip: counts of 3950, 3850, 3790 and 3700 give true only at 3790. Between 3800 and
// 3940 nothing changes, so jitter around one limit cannot fire it again.
bool FootSwitchEdge(double count, int& FootSwitchArmed) {
    if (count > 3940) {
        FootSwitchArmed = 1;
        return false;
    }
    if (FootSwitchArmed == 1 && count < 3800) {
        FootSwitchArmed = 0;
        return true;
    }
    return false;
}

void ConvertBoxCounts(BoxValues& ReadingValue, const BoxCalibration& cal, const std::array<double, 3>& ReZeroCorr,
                      int PairMode) {
    for (std::size_t r = 0; r < 6; ++r) {
        // The correction is in raw counts, so it must come off before the scaling.
        if (r < 3 && PairMode == 0) ReadingValue[r] -= ReZeroCorr[r];
        ReadingValue[r] = cal.offset[r] + cal.factor[r] * ReadingValue[r];
    }
    ReadingValue[7] = ReadingValue[5];
}

double NewProtocolBarometer(double count, std::array<double, 3>& BaroHistory, double weather_offset) {
    const double v = 0.0080105 * count + 3.11542;
    const double baro = (v + BaroHistory[0] + BaroHistory[1] + BaroHistory[2]) * 0.25 + weather_offset;
    // Shifted from the oldest end, so no value is overwritten before it is copied. The history
    // holds values without weather_offset, so a changed offset acts in full at once.
    BaroHistory[2] = BaroHistory[1];
    BaroHistory[1] = BaroHistory[0];
    BaroHistory[0] = v;
    return baro;
}

double OldProtocolBarometer(double count, double weather_offset) {
    // A count of 2048 gives 2.5, then 2.25, then 7.5, and so 15.27 plus the offset.
    return weather_offset + 2.036 * ((count / 4096 * 5 - 0.25) * 15 / 4.5);
}

DirectionCheck CheckBoxDirection(BoxValues& ReadingValue, double MinFlowReading, int IntExh, int pref26) {
    DirectionCheck d;
    if (pref26 > 1) {
        ReadingValue[0] = std::fabs(ReadingValue[0]);
        ReadingValue[1] = std::fabs(ReadingValue[1]);
        return d;
    }
    // A flow of -12 with a minimum of 0.5 becomes 12 with direction 0, and the second reading
    // changes sign with it; -0.2 stays negative and leaves the direction alone.
    if (ReadingValue[0] < -MinFlowReading) {
        d.BoxDirection = 0;
        ReadingValue[0] = -ReadingValue[0];
        ReadingValue[1] = -ReadingValue[1];
    }
    // Both readings must exceed 0.3 in size, so values near zero raise no question.
    if (d.BoxDirection != IntExh && std::fabs(ReadingValue[0]) > 0.3 && std::fabs(ReadingValue[1]) > 0.3) {
        d.mismatch = true;
        const std::string shown = d.BoxDirection == 1 ? "Exhaust" : "Intake";
        const std::string measured = d.BoxDirection == 1 ? "Intake" : "Exhaust";
        d.label = "Ombrel shows " + shown + " direction, but program is measuring an " + measured + " port.";
        d.question = "The Flow Direction indicated by the pressures from the Ombrel show flow in the " + shown +
                     " direction, but you are on an " + measured + " port.\r\rDo you want to record this data anyway?";
    }
    return d;
}

}  // namespace corvanta
