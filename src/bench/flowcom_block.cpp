/*
 * Reads fields out of a FlowCom data block and converts its sensor counts to channel values. The
 * field readers take 1-based positions and never read past the end: a hex field then gives
 * nullopt, the others 0 or an empty text. Callers check the block as a whole first, because the
 * decoding replaces an unreadable count with 0 and would hide the damage.
 */
#include "bench/flowcom_block.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {

namespace {

std::optional<int> HexDigit(unsigned char c) {
    if (c >= '0' && c <= ';') return c - 48;  // 0..9, ":" 10, ";" 11
    if (c >= 'A' && c <= 'F') return c - 55;
    return std::nullopt;
}

}  // namespace

std::optional<unsigned> Hex4(std::string_view block, int pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) + 3 > block.size()) return std::nullopt;
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
        const auto d = HexDigit(static_cast<unsigned char>(block[pos - 1 + k]));
        if (!d) return std::nullopt;
        // "02C7" gives 0, 2, 44 and then 711.
        v = v * 16 + static_cast<unsigned>(*d);
    }
    return v;
}

int Dec2(std::string_view block, int pos) {
    const double v = Val(BlockText(block, pos, 2));
    return static_cast<int>(v);
}

std::string BlockText(std::string_view block, int pos, int width) {
    // Without this check, substr would throw for a position well past the end.
    if (pos < 1 || static_cast<std::size_t>(pos) > block.size()) return {};
    return std::string(block.substr(pos - 1, width));
}

// The two-character and text fields aren't checked. The set pressure takes positions 294 to 297,
// so a block shorter than 297 characters fails.
bool FlowComBlockUsable(std::string_view block) {
    for (int i = 0; i < 8; ++i) {
        if (!Hex4(block, kPosAdc0 + 6 * i) || !Hex4(block, kPosCalZero0 + 4 * i) || !Hex4(block, kPosCalFS0 + 4 * i))
            return false;
    }
    for (int pos : {kPosFineTest, kPosRangeFlow, kPosFlowPresFS, kPosLeak, kPosSetPres})
        if (!Hex4(block, pos)) return false;
    return true;
}

double RangeFullScaleFlow(unsigned count) { return count * 35.31 / 60 * 0.1; }

FlowComChannels DecodeChannels(std::string_view block) {
    FlowComChannels ch;
    for (int i = 0; i < 8; ++i) {
        ch.Decml[i] = Dec2(block, kPosDecml0 + 2 * i);
        ch.CalFS[i] = Hex4(block, kPosCalFS0 + 4 * i).value_or(0);
        ch.ADC[i] = Hex4(block, kPosAdc0 + 6 * i).value_or(0);
        ch.CalZero[i] = Hex4(block, kPosCalZero0 + 4 * i).value_or(0);
        const double scale = std::pow(10.0, ch.Decml[i]);
        // The subtraction is done in double: a count below its zero must give a negative value,
        // where unsigned arithmetic would wrap round.
        const double diff = static_cast<double>(ch.ADC[i]) - static_cast<double>(ch.CalZero[i]);
        switch (i) {
        case 0:
        case 1:
        // With CalFS 2800, two decimals and a difference of 16384, this gives 2800 x 0.5 / 100 =
        // 14.
        case 2: ch.value[i] = ch.CalFS[i] * diff / 32768.0 / scale; break;
        case 3: ch.value[i] = diff * 0.0016833; break;
        case 4:
        case 5: ch.value[i] = static_cast<double>(ch.ADC[i]); break;
        default: {
            const double span = 65520.0 - static_cast<double>(ch.CalZero[i]);
            // The span shrinks as the zero rises. With CalZero 0, a count of 32760 gives half of
            // CalFS before the decimals are applied.
            if (span != 0) ch.value[i] = ch.CalFS[i] * diff / span / scale;
            break;
        }
        }
    }
    const double fine = static_cast<double>(Hex4(block, kPosFineTest).value_or(0));
    // This is channel 1's formula with the fine count in place of its ADC, so it needs the CalFS,
    // CalZero and Decml that the loop has filled.
    ch.FineTestPres = ch.CalFS[1] * (fine - static_cast<double>(ch.CalZero[1])) / 32768.0 / std::pow(10.0, ch.Decml[1]);
    return ch;
}

std::string RawDisplayText(const FlowComChannels& ch, int i, double reading) {
    const std::string name = i == 1 ? "Test" : "Flow";
    return "Raw " + name + " Pressure Readings:\r\rReading: " + Str(reading) + "\rCalFS: " + Str(ch.CalFS[i]) +
           "\rADC: " + Str(ch.ADC[i]) + "\rCalZero: " + Str(ch.CalZero[i]) + "\rDecml: " + Str(ch.Decml[i]) + "\r" +
           Str(i);
}

}  // namespace corvanta
