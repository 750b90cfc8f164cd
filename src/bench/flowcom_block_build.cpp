/*
 * Writes field values into a fixed-size text block at the positions the decoder reads. The block
 * starts as all "0" characters, so a place no field covers still reads as a valid zero. Each
 * number is first made into text of its field's exact width, which keeps it from spilling into the
 * next field.
 */
#include "bench/flowcom_block_build.h"

#include <algorithm>

#include "bench/flowcom_block.h"

namespace corvanta {

namespace {

void Put(std::string& block, int pos, const std::string& text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(pos) - 1 + k;
        // Characters past the end are dropped; the block never grows.
        if (at < block.size()) block[at] = text[k];
    }
}

std::string Dec2Field(int v) {
    // Keeps the field at two digits: -5 becomes "00" and 123 becomes "99".
    v = std::clamp(v, 0, 99);
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

}  // namespace

std::string HexField(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    // Only the low 16 bits are kept, so 65536 gives "0000".
    value &= 0xFFFF;
    return {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15], digits[value & 15]};
}

std::string MakeFlowComBlock(const FlowComBlockFields& f) {
    // The direction is written by index without a bounds check, so the block needs at least 307
    // characters.
    const int size = std::max(f.size, kPosDirection);
    std::string b(static_cast<std::size_t>(size), '0');
    b[0] = '\x02';
    b[kPosSwitch - 1] = f.switch_input;
    for (int i = 0; i < 8; ++i) {
        Put(b, kPosAdc0 + 6 * i, HexField(f.ADC[i]));
        Put(b, kPosDecml0 + 2 * i, Dec2Field(f.Decml[i]));
        Put(b, kPosCalZero0 + 4 * i, HexField(f.CalZero[i]));
        Put(b, kPosCalFS0 + 4 * i, HexField(f.CalFS[i]));
    }
    Put(b, kPosFineTest, HexField(f.fine_test));
    Put(b, kPosRangeFlow, HexField(f.range_flow));
    Put(b, kPosFlowPresFS, HexField(f.flow_pres_fs));
    Put(b, kPosLeakDecml, Dec2Field(f.leak_decimals));
    Put(b, kPosPresUnits, Dec2Field(f.pres_units));
    Put(b, kPosFlowUnits, f.flow_units.substr(0, 2));
    Put(b, kPosVelUnits, f.vel_units.substr(0, 2));
    Put(b, kPosLeak, HexField(f.leak));
    Put(b, kPosRange, Dec2Field(f.range));
    Put(b, kPosBenchCode, Dec2Field(f.bench_code));
    Put(b, kPosSetPres, HexField(f.set_pressure));
    b[kPosDirection - 1] = f.direction;
    // In a block of just 307 characters, the ETX would overwrite the direction.
    if (f.end_with_etx && size > kPosDirection) b.back() = '\x03';
    return b;
}

}  // namespace corvanta
