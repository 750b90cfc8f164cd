// The reference results of the engine arithmetic, computed by the separate Python implementation
// in tests/fixtures/engine/engine_reference.py from the same equations.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "support/build_paths.h"

namespace corvanta::testing {

// One case is built from several lines of the reference file: a "synth" line gives the name and
// the fields down to close, a "result" line gives span to out_close, and "curve" lines fill the
// vector.
struct SynthReference {
    std::string name;
    double lobe = 0, duration = 0, centerline = 0, rocker = 0, lash = 0;
    int code = 0, seat = 0, open = 0, close = 0;
    int span = 0, offset = 0, samples = 0;
    double out_duration = 0;
    int out_open = 0, out_close = 0;
    std::vector<double> curve;  // samples, then the closing point
};

struct CycleSpeedReference {
    double N = 0;
    int passes = 0;
    double torque = 0, power = 0, ve = 0;
};

// The inputs hold a list under each key, the outputs a single value. The speeds stay in the order
// of their lines in the file.
struct CycleReference {
    std::string name;
    std::map<std::string, std::vector<double>> inputs;
    std::map<std::string, double> outputs;
    std::vector<CycleSpeedReference> speeds;
};

struct PassReference {
    std::string name;
    int detailed = 0;
    std::vector<double> exh, intake;          // the cam specs of each side
    std::vector<double> exh_flow, int_flow;   // lift, flow pairs
    std::vector<double> exh_geo, int_geo;     // valves, diameter, stem, throat, seat angle
    std::vector<double> positions;            // ExhOpenPos, ExhSeatClose, IntSeatOpen, IntSeatClose, IntMidPos
    // These values stay in force for a pass that has no "passengine" line.
    double stroke = 3.48, rod_length = 5.7, cyl_disp = 43.73;  // the engine of the pass
    // Both remain 0 unless a "passfactor" line follows the pass.
    double exh_area_factor = 0, int_area_factor = 0;            // CFM to square inches, each side
    std::map<std::string, double> results;
};

struct EngineReference {
    std::vector<SynthReference> synth;
    std::vector<CycleReference> cycles;
    std::vector<PassReference> passes;
};

// Reads the file line by line, the first word choosing the branch. Header lines ("synth", "cycle",
// "pass") append a record, and the detail lines after them fill the newest one through back(), so
// a header must come before its details. Blank lines and unknown tags, among them those of the
// report blocks, are passed over. A file that cannot be opened yields empty lists and no error, so
// a caller looping over them would compare nothing.
inline EngineReference LoadEngineReference() {
    EngineReference ref;
    std::ifstream in(std::string(CORVANTA_FIXTURES_DIR) + "/engine/engine_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "synth") {
            SynthReference r;
            // The fields are read by position and split at white space, so a name has to be a
            // single word and the order here must match the file.
            s >> r.name >> r.lobe >> r.duration >> r.centerline >> r.rocker >> r.lash >> r.code >> r.seat >> r.open >>
                r.close;
            ref.synth.push_back(r);
        } else if (tag == "result") {
            auto& r = ref.synth.back();
            s >> r.span >> r.offset >> r.samples >> r.out_duration >> r.out_open >> r.out_close;
        } else if (tag == "curve") {
            // The loop ends at the end of the line or at the first word that is no number. Further
            // "curve" lines append, so a long curve can be split over several.
            double v;
            while (s >> v) ref.synth.back().curve.push_back(v);
        } else if (tag == "cycle") {
            CycleReference c;
            s >> c.name;
            ref.cycles.push_back(c);
        } else if (tag == "in") {
            std::string key;
            s >> key;
            // Values under a repeated key are appended, while a key with no numbers after it
            // creates no entry.
            double v;
            while (s >> v) ref.cycles.back().inputs[key].push_back(v);
        } else if (tag == "out") {
            std::string key;
            double v;
            s >> key >> v;
            // Unlike the inputs, a repeated key replaces the earlier value.
            ref.cycles.back().outputs[key] = v;
        } else if (tag == "pass") {
            PassReference p;
            s >> p.name >> p.detailed;
            ref.passes.push_back(p);
        } else if (tag == "exh" || tag == "int" || tag == "exhflow" || tag == "intflow" || tag == "exhgeo" ||
                   tag == "intgeo" || tag == "positions") {
            auto& p = ref.passes.back();
            // The chain picks the vector itself, not a copy, so the loop below fills the stored
            // pass. Its last arm takes whatever is left: a tag added to the condition above
            // without an arm here would land in positions.
            std::vector<double>& into = tag == "exh"       ? p.exh
                                        : tag == "int"     ? p.intake
                                        : tag == "exhflow" ? p.exh_flow
                                        : tag == "intflow" ? p.int_flow
                                        : tag == "exhgeo"  ? p.exh_geo
                                        : tag == "intgeo"  ? p.int_geo
                                                           : p.positions;
            double v;
            while (s >> v) into.push_back(v);
        } else if (tag == "passengine") {
            auto& p = ref.passes.back();
            s >> p.stroke >> p.rod_length >> p.cyl_disp;
        } else if (tag == "passfactor") {
            auto& p = ref.passes.back();
            s >> p.exh_area_factor >> p.int_area_factor;
        } else if (tag == "res") {
            std::string key;
            double v;
            s >> key >> v;
            ref.passes.back().results[key] = v;
        } else if (tag == "speed") {
            CycleSpeedReference sp;
            s >> sp.N >> sp.passes >> sp.torque >> sp.power >> sp.ve;
            ref.cycles.back().speeds.push_back(sp);
        }
    }
    return ref;
}

struct ReportReference {
    std::string name, pass;
    std::string engine_file = "SBC-350";
    std::map<std::string, double> drv;
    std::map<std::string, std::vector<double>> mi;
    int valve_train = 0;
    bool metric = false;  // the summary in metric units
    std::vector<std::string> lines;
};

// The report blocks: driver values, model inputs and the summary lines of each case.
inline std::vector<ReportReference> LoadReportReferences() {
    std::vector<ReportReference> reports;
    std::ifstream in(std::string(CORVANTA_FIXTURES_DIR) + "/engine/engine_reference.txt");
    std::string line;
    // The report blocks share the file with the other cases. This flag keeps lines outside a block
    // from reaching back(), which needs at least one report.
    bool inside = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "report") {
            // The record is added first so that the reads go straight into the stored element.
            reports.emplace_back();
            s >> reports.back().name >> reports.back().pass;
            inside = true;
        } else if (!inside) {
            continue;
        } else if (tag == "end") {
            inside = false;
        } else if (tag == "enginefile") {
            s >> reports.back().engine_file;
        } else if (tag == "drv") {
            std::string key;
            double v;
            s >> key >> v;
            reports.back().drv[key] = v;
        } else if (tag == "mi") {
            std::string key;
            s >> key;
            double v;
            while (s >> v) reports.back().mi[key].push_back(v);
        } else if (tag == "units") {
            std::string units;
            s >> units;
            // Only the exact word "metric" sets the flag; other text leaves it false.
            reports.back().metric = units == "metric";
        } else if (tag == "valvetrain") {
            s >> reports.back().valve_train;
        } else if (tag == "rline") {
            int index;
            s >> index;
            // The search starts at 6, just past "rline ", and so finds the space after the index.
            // For "rline 12 Peak  HP" that is position 8, and the text kept is "Peak  HP". Cutting
            // from the raw line preserves leading and repeated spaces, which >> would drop. Lines
            // are stored in file order, not by their index.
            const size_t at = line.find(' ', 6);
            reports.back().lines.push_back(at + 1 <= line.size() ? line.substr(at + 1) : "");
        }
    }
    return reports;
}

// |a - b| within 1e-7 of the larger magnitude (absolute near 0).
inline bool Near7(double a, double b) {
    // The floor of 1e-3 keeps the tolerance from shrinking below 1e-10, so 0 and 5e-11 match. At
    // 350 the allowed difference is 3.5e-5. A NaN on either side makes the comparison false.
    const double scale = std::max({std::fabs(a), std::fabs(b), 1e-3});
    return std::fabs(a - b) <= 1e-7 * scale;
}

}  // namespace corvanta::testing
