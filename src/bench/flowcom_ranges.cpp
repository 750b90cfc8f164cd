/*
 * Compares the units and bench type that a FlowCom reports with the program's own settings, words
 * the messages of the range check and load-in, and works out how long the load-in takes on the
 * serial line. The free functions keep no state and show nothing: each returns a verdict, a number
 * or a text, and the caller decides what to do with it. RangePanel alone gathers text from call to
 * call, so its rows must be added in display order, with EndIntake between the two directions.
 */
#include "bench/flowcom_ranges.h"

#include "bench/flowcom_block.h"
#include "bench/flowcom_frames.h"
#include "model/text_conv.h"

namespace corvanta {

// Metric is the stricter side: flow must be code 11 and a visible velocity code 15, while English
// reports only flow codes 11 and 12 and velocity codes 15 and 16. Flow code 12 is therefore
// reported under both settings. Pressure needs an exact code in either case.
std::string UnitsCheckMessage(bool metric, std::string_view block, bool velocity_menu_visible) {
    const int pres = Dec2(block, kPosPresUnits);
    const std::string flow = BlockText(block, kPosFlowUnits, 2);
    const std::string vel = BlockText(block, kPosVelUnits, 2);
    std::string list;
    if (metric) {
        if (pres != 2) list += "  -  Program using CM Water for Test Pressure (metric)\r";
        if (flow != "11") list += "  -  Program using Liters/Sec (LPS) for Flow (metric)\r";
        if (velocity_menu_visible && vel != "15") list += "  -  Program using Meters/Sec (m/Sec) for Velocity (metric)\r";
    } else {
        if (pres != 0) list += "  -  Program using Inches Water for Test Pressure\r";
        if (flow == "11" || flow == "12") list += "  -  Program using Cubic Feet/Min (CFM) for Flow\r";
        if (velocity_menu_visible && (vel == "15" || vel == "16"))
            list += "  -  Program using Feet/Sec (Ft/Sec) for Velocity\r";
    }
    if (list.empty()) return "";
    return "The program is currently displaying different units than what the FlowCom is using:\r\r" + list +
           "\rYou can change the units used by the program by clicking on Preferences at the top of the Main Screen "
           "and then changing Units (English or Metric) in the lower right corner.  You can also change the units "
           "displayed on the FlowCom by referring to your FlowCom instructions.\r\rData IS STILL ACCURATE if the "
           "units used by the program are the units you want to use.";
}

std::string FlowComTypeName(int code) {
    static const char* const names[7] = {"SF60", "SF110", "SF300", "SF600", "SF1200", "SF1020", "Custom"};
    return code >= 0 && code <= 6 ? names[code] : " ???";
}

// Indexes 1 and 2 share code 1, so from index 2 on the code is one behind the index: index 4 needs
// code 3, SF600. No index asks for code 6, so a Custom FlowCom fails against every index from 0 to
// 6.
bool BenchTypeMatches(int bench_index, int flowcom_code) {
    static const int required[7] = {0, 1, 1, 2, 3, 4, 5};
    if (bench_index < 0 || bench_index > 6) return true;
    return required[bench_index] == flowcom_code;
}

std::string BenchTypeName(int bench_index, const std::vector<std::string>& list) {
    if (bench_index < 0 || bench_index >= static_cast<int>(list.size())) return "";
    return list[static_cast<std::size_t>(bench_index)];
}

std::string BenchTypeMismatchText(const std::string& bench_name, const std::string& flowcom_caption_rest) {
    return "In the Flow Bench Specs menu you have specified a " + bench_name + " but the FlowCom is set up for a " +
           flowcom_caption_rest +
           ".  Check either your Flow Bench specs (click on Flow Bench at the top of the Main Screen after you clear "
           "this screen) or your FlowCom settings.\r\rThe FlowCom can NOT be read accurately until the Flow Bench "
           "'Type' setting in the Flow Bench Specs menu matches the Flow Bench 'Type' setting in the FlowCom.";
}

std::string PresetRangesText(const std::string& flowcom_caption_rest) {
    return "FlowCom is set up for a " + flowcom_caption_rest + ".  The Flow Ranges are Preset for this type of bench.";
}

std::string RangeNotReachedText(const std::string& range, const std::string& got) {
    return "Checking Flow Bench range " + range + " and got Flow Bench range " + got +
           " back.\r\nTurn Flow ComOff, then On.  Wait about 5 seconds until FlowCom is reading numbers.  Then click "
           "on Yes below.\r\rDo you want to continue Checking FlowCom Ranges ?";
}

// The pauses alone come to 12 x 4 x 0.3 = 14.4 seconds. With a block size of 320, the thirteen
// blocks add 13 x 320 / 960, about 4.3 seconds, before the frames are counted.
double RangeLoadInProtocolSeconds(int block_size) {
    constexpr double kSecondsPerByte = 10.0 / 9600.0;  // 8N1: ten bit times a byte
    constexpr double kPause = 0.3;
    double total = 0;
    for (int direction = 0; direction < 2; ++direction) {
        for (int range = 1; range <= 6; ++range) {
            // Frame lengths are taken from the real frame builders, so the estimate follows a
            // change in the protocol.
            const std::size_t frames = StartSettingsFrame().size() + DirectionFrame(direction == 0 ? "0" : "1").size() +
                                       RangeFrame(range).size() + EndSettingsFrame().size();
            total += 4 * kPause + static_cast<double>(frames) * kSecondsPerByte;
            total += static_cast<double>(DataRequestFrame().size() + static_cast<std::size_t>(block_size)) *
                     kSecondsPerByte;
        }
    }
    return total + static_cast<double>(DataRequestFrame().size() + static_cast<std::size_t>(block_size)) *
                       kSecondsPerByte;
}

double RangeFlowInTestUnits(double cfm, bool metric) { return metric ? cfm * 0.472 : cfm; }

// Each call adds exactly one line to all three columns, which keeps the rows level. The program's
// value comes in as finished text.
void RangePanel::Add(int direction, int i, double flow, const std::string& program_value) {
    range += (direction == 0 ? " Int" : " Exh") + Str(i) + "\r\n";
    flowcom += Format(flow, "####0.0") + "\r\n";
    program += program_value + "\r\n";
}

void RangePanel::EndIntake() {
    range += "\r\n";
    flowcom += "\r\n";
    program += "\r\n";
}

}  // namespace corvanta
