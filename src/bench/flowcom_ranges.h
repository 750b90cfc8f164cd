// The FlowCom's units check, its bench-type check and the texts of the range check and load-in.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// The units message for a block's units under the program's preference ("" when they agree).
std::string UnitsCheckMessage(bool metric, std::string_view block, bool velocity_menu_visible);

// The FlowCom's bench type name by its code ("SF60" .. "Custom", " ???" for another code).
std::string FlowComTypeName(int code);

// The bench type list's index agrees with the FlowCom's code (indexes beyond 6 need nothing).
bool BenchTypeMatches(int bench_index, int flowcom_code);

// The bench type's name for a list index: the list entry, or "" for an index that is blank
// (negative) or past the list.
std::string BenchTypeName(int bench_index, const std::vector<std::string>& list);

// The messages of the check.
std::string BenchTypeMismatchText(const std::string& bench_name, const std::string& flowcom_caption_rest);
std::string PresetRangesText(const std::string& flowcom_caption_rest);
std::string RangeNotReachedText(const std::string& range, const std::string& got);

// A range flow read from the FlowCom (CFM) in the test's flow unit: litres per second when the
// program runs in metric units.
double RangeFlowInTestUnits(double cfm, bool metric);

// The time the range load-in needs on the FlowCom's own protocol at 9600 baud: for each of the
// twelve ranges the four settings frames, each followed by its 0.3 s pause, then the read-back's
// data request and block; and one more request and block after the last range. The load-in is
// measured against it.
double RangeLoadInProtocolSeconds(int block_size);

// The results panel's three columns.
struct RangePanel {
    std::string range = "Range\r\n\r\n";
    std::string flowcom = "FlowCom\r\n\r\n";
    std::string program = "Program\r\n\r\n";
    void Add(int direction, int i, double flow, const std::string& program_value);
    void EndIntake();
};

}  // namespace corvanta
