/*
 * Holds fixed flow tables for the benches and looks up ranges, orifice holes and typical flows in
 * them. The functions keep no state: they write into the caller's variables, and mostly leave
 * these alone when a number is outside its table. OrificeCombination goes back from holes to a
 * range by comparing their summed flow with the flows that GetOrificeRangeFlow returns.
 */
#include "model/bench_ranges.h"

#include <array>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr double kLitresPerCfm = 0.472;

// Full-scale flows of ranges 1..9.
constexpr std::array<double, 9> kOrificeNoElectronics = {10, 18, 29, 40, 59, 84, 105, 140, 185};
constexpr std::array<double, 9> kOrificeNoElectronicsMetric = {4.7, 8.5, 13.7, 18.9, 27.8,
                                                               39.6, 49.6, 66, 87.3};
constexpr std::array<double, 9> kOrificeIntake = {9.3, 18, 29, 39.3, 58.3, 81.9, 102.4, 138, 182.4};
constexpr std::array<double, 9> kOrificeExhaust = {9.3, 18.2, 30.8, 41.6, 61.5,
                                                   86.2, 105.7, 138.2, 183.8};

// Holes open in each range: the nine-range benches and the five-range bench (type 0).
constexpr std::array<const char*, 9> kHolesNineRange = {"1",   "2",    "12",   "13",   "123",
                                                        "134", "1234", "1235", "12345"};
constexpr std::array<const char*, 5> kHolesFiveRange = {"1", "12", "13", "14", "15"};

// Flow of each orifice hole 1..5, CFM.
constexpr std::array<double, 5> kHoleFlow = {10, 19, 30, 45, 81};

// The texts of one spec code, kept as strings because they are handed out as text; an empty one
// means no typical flow.
struct TypicalRanges {
    const char* sf600_intake;
    const char* sf600_exhaust;
    const char* sf300_intake;
    const char* sf300_exhaust;
};
// Bench spec codes 11..17.
constexpr std::array<TypicalRanges, 7> kTypicalRanges = {{
    {"36", "37", "23", "25"},
    {"72", "76", "48", "50"},
    {"150", "155", "99", "102"},
    {"300", "313", "198", "205"},
    {"450", "474", "296", "308"},
    {"600", "625", "394", "410"},
    {"", "", "", ""},
}};

}  // namespace

void GetOrificeRangeFlow(int range, double& flow, int selector, int side, bool metric) {
    const bool in_table = range >= 1 && range <= 9;
    if (selector == 0) {
        // This bench has its own metric table, so nothing is multiplied here, and the return keeps
        // the value from the conversion below.
        if (in_table) flow = metric ? kOrificeNoElectronicsMetric[range - 1] : kOrificeNoElectronics[range - 1];
        return;
    }
    if (in_table) flow = side == 1 ? kOrificeExhaust[range - 1] : kOrificeIntake[range - 1];
    if (metric) flow *= kLitresPerCfm;
}

// Going from holes to a range, "14" adds 10 and 45 to 55 CFM, which lies between range 4 (40) and
// range 5 (59). Range 5 is chosen, and a reading of 80 becomes 80 * 55 / 59, or "74.58".
void OrificeCombination(int direction, std::string& holes, std::string& reading, int& range,
                        double bench_type, [[maybe_unused]] bool metric) {
    if (direction != 0) {
        if (bench_type != 0) {
            if (range >= 1 && range <= static_cast<int>(kHolesNineRange.size()))
                holes = kHolesNineRange[range - 1];
        } else {
            if (range >= 1 && range <= static_cast<int>(kHolesFiveRange.size()))
                holes = kHolesFiveRange[range - 1];
        }
        return;
    }

    // Text that Val reads as zero counts as no holes; the reading stays as passed.
    if (Val(holes) == 0) {
        holes.clear();
        range = 0;
        return;
    }
    double sum = 0;
    for (int hole = 1; hole <= 5; ++hole) {
        // Each hole is searched for once, so the order of the digits and repeated digits make no
        // difference.
        if (holes.find(static_cast<char>('0' + hole)) != std::string::npos) sum += kHoleFlow[hole - 1];
    }
    // The hole flows are CFM, so they are matched against the CFM range table in either unit
    // system; only the ratio of the two flows reaches the reading, which is unit-free.
    for (int i = 1; i <= 9; ++i) {
        double range_flow = 0;
        GetOrificeRangeFlow(i, range_flow, 0, 0, false);
        // Exact comparison works because the hole flows and this table's CFM flows are whole
        // numbers: holes "12" give 29, which is range 3, and the reading needs no change.
        if (range_flow == sum) {
            range = i;
            return;
        }
        // The table rises, so the first flow above the sum is the smallest range that can hold it.
        if (sum < range_flow) {
            range = i;
            const double value = Val(reading);
            reading = value != 0 ? Format(value * sum / range_flow, "###0.00") : std::string();
            return;
        }
    }
}

void BenchRangeFlows(int code, int setting, std::string& intake, std::string& exhaust, bool metric) {
    if (code < 11 || code > 17) return;
    // Code 11 is the first row. Code 14 with a nonzero setting gives "300" and "313", and in
    // metric units the intake becomes "141.6".
    const TypicalRanges& row = kTypicalRanges[code - 11];
    intake = setting != 0 ? row.sf600_intake : row.sf300_intake;
    exhaust = setting != 0 ? row.sf600_exhaust : row.sf300_exhaust;
    if (metric) {
        // An empty text is left out of the conversion, so that it stays empty instead of turning
        // into a formatted zero.
        if (!intake.empty()) intake = Format(Val(intake) * kLitresPerCfm, "#####.0");
        if (!exhaust.empty()) exhaust = Format(Val(exhaust) * kLitresPerCfm, "#####.0");
    }
}

}  // namespace corvanta
