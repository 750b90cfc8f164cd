// Fixed range data of the flow benches the program knows without the user typing it: the
// full-scale flows of the nine ranges of the orifice benches, the orifice holes open in each
// range (and the way back from a set of holes to a range), and the typical range flows of the
// SF 300 and SF 600 benches.
#pragma once

#include <string>

namespace corvanta {

// Full-scale flow of orifice range 1..9 (CFM, or litres per second when metric).
// selector: the bench's electronics setting (0 = without electronics, one table for both sides;
// otherwise the side's table). side: 0 intake, 1 exhaust.
// A range outside 1..9 writes nothing: flow keeps the value passed in, which with selector != 0
// in metric units is still multiplied by 0.472 (callers pass 0).
void GetOrificeRangeFlow(int range, double& flow, int selector, int side, bool metric);

// direction != 0: range -> the holes open in it ("134"), for the nine-range benches when
// bench_type != 0, else the five-range bench; a range not in the table leaves everything as passed.
// direction 0: holes -> range. Empty holes give holes "" and range 0. Otherwise the hole flows
// (1: 10, 2: 19, 3: 30, 4: 45, 5: 81 CFM) of the distinct digits are summed and the first range
// whose flow is not below the sum is chosen; when the sum falls between two ranges the reading
// (percent of full scale) is rescaled so that the flow stays the same ("###0.00", or "" for a
// zero reading). A sum above the largest range leaves range and reading as passed.
void OrificeCombination(int direction, std::string& holes, std::string& reading, int& range,
                        double bench_type, bool metric);

// Typical range flows for bench spec code 11..17 (ranges 1..7): setting != 0 an SF 600, 0 an
// SF 300. Code 17 empties both texts; an unknown code leaves them as passed. In metric units a
// text that is not empty becomes litres per second, "#####.0".
void BenchRangeFlows(int code, int setting, std::string& intake, std::string& exhaust, bool metric);

}  // namespace corvanta
