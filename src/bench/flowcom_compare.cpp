#include "bench/flowcom_compare.h"

#include <cmath>

#include "bench/flowcom_block.h"
#include "bench/flowcom_frames.h"
#include "model/bench_ranges.h"
#include "model/test_tables.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// A set test pressure within this of the desired one is not listed in the note (711 counts read
// back as 27.992 for 28).
constexpr double kPressureTolerance = 0.1;

}  // namespace

double ProgramRangeFlow(const TestTables& t, int bench_type, int range, int IntExh, bool metric) {
    if (range < 1 || range > 7) return 0;
    if ((bench_type == 1 || bench_type == 2) && IntExh != 0) {
        double flow = 0;
        GetOrificeRangeFlow(range, flow, 1, IntExh, metric);
        return flow;
    }
    return Val(t.Spec(1, 10 + range + 7 * (IntExh != 0 ? 1 : 0)));
}

bool IsNumberText(std::string_view text) {
    const std::string t = Trim(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && points == 0) ++points;
        else return false;
    }
    return digits > 0;
}

CompareResult CompareFlowComSettings(std::string_view block, const CompareInputs& in) {
    CompareResult r;
    const double pres_factor = in.metric ? 2.54 : 1.0;
    const double flow_factor = in.metric ? 0.472 : 1.0;

    r.FootSwitchDown = BlockText(block, kPosSwitch, 1) == "0" ? 0 : 1;
    std::string list;

    r.TestPresDecimals = Dec2(block, kPosDecml0 + 2);
    const int dec128 = Dec2(block, kPosDecml0);
    r.FlowComTestPres = Hex4(block, kPosSetPres).value_or(0) / 2.54 / std::pow(10.0, r.TestPresDecimals) * pres_factor;

    if (in.at_set_pressures) {
        r.desired_pres = in.entry_text;
        r.label0 = Format(r.FlowComTestPres, "###0.0#");
        r.frame_caption = "FC Test Pres.";
        if (IsNumberText(r.desired_pres) && Val(r.desired_pres) < 4.9 && Left(r.desired_pres, 7) != "Setting")
            r.drop_delayed_record = true;
    } else {
        r.desired_pres = Format(in.main_test_pres, "###.#");
        r.frame_caption = "Set Test Pres.";
    }
    // A desired pressure that is no number ("Setting  28" while a setting runs, "." for a test
    // pressure of 0, an entry that is no number) cannot be compared with the FlowCom's: the test
    // pressure is passed over, and the rest (the flow pressure's full scale, the side, the range and
    // the note) is compared as for every block.
    if (IsNumberText(r.desired_pres)) {
        const double desired = Val(r.desired_pres);
        const bool may_set = in.AutoSetPressure == 1 && in.SettingPressure == 0;
        if (Val(Str(r.FlowComTestPres)) != desired && desired > 4.9 && r.FlowComTestPres > 4.9) {
            if (std::fabs(desired - r.FlowComTestPres) > kPressureTolerance)
                list +=
                    " Test Pres. (" + Format(desired, "###.#") + " vs " + Format(r.FlowComTestPres, "###.0") + "), ";
            // A FlowCom that holds the count the desired pressure is sent as (28 is sent as 711 and
            // reads back as 27.992) has it already: setting it again would only repeat itself.
            const auto sent = EncodeTestPressure(desired, r.TestPresDecimals, pres_factor);
            const auto held = Hex4(block, kPosSetPres);
            if (may_set && !(sent && held && *sent == *held)) r.set_pressure = r.desired_pres;
        } else if (r.FlowComTestPres < 5 && may_set) {
            r.set_pressure = "10";
        }
    }

    const int dec144 = Dec2(block, kPosLeakDecml);
    r.FlowComLeak = Hex4(block, kPosLeak).value_or(0) * 0.589 / std::pow(10.0, dec144) * flow_factor;
    if (std::fabs(Val(in.port_leak) - r.FlowComLeak) > 0.5)
        list += " Leak(" + in.port_leak + " vs " + Format(r.FlowComLeak, in.FlowFmt) + "), ";

    r.FlowPresCalibration = Hex4(block, kPosFlowPresFS).value_or(0) / 2.54 / std::pow(10.0, dec128);

    int d = 0;
    const std::string dir = BlockText(block, kPosDirection, 1);
    if (!dir.empty()) {
        const auto c = static_cast<unsigned char>(dir[0]);
        if (c > 60) d = (c == 'A' || c == 'C' || c == 'E') ? 0 : 1;
        else d = (c >= '0' && c <= '9') ? (c - '0') % 2 : 0;
    }
    r.FlowComSide = d == 0 ? "Int" : "Exh";

    if (in.bench_type < 7) {
        double flow = RangeFullScaleFlow(Hex4(block, kPosRangeFlow).value_or(0)) * flow_factor;
        if (in.bench_type == 0) flow *= 0.1;
        r.FlowComRangeFlow = flow;
    }
    const int program_side = in.IntExh != 0 ? 1 : 0;
    if (in.bench_type == 6) {
        if (program_side != d) list += " Int vs Exh Direction, ";
    } else {
        const int fc_range = Dec2(block, kPosRange);
        const double fc_flow = r.FlowComRangeFlow.value_or(0);
        if (std::fabs(fc_flow - in.range_flow) > 1 || fc_range != in.program_range || program_side != d) {
            list += " Range(" + std::string(program_side == 0 ? "Int" : "Exh") + std::to_string(in.program_range) +
                    Str(in.range_flow) + " vs " + r.FlowComSide + std::to_string(fc_range) + " " +
                    Format(fc_flow, in.FlowFmt) + "), ";
        }
    }
    r.mismatch_list = list;

    if (!list.empty() && in.RangeLoadMode == 0 && in.CalibSensor == 0) {
        list.resize(list.size() - 2);
        std::string closing = "\rCFM recorded is accurate if program settings are correct.";
        r.note_colour = 0;
        if (in.bench_type == 6 && Contains(in.previous_note, "Int vs Exh")) {
            r.note_colour = 12;
            closing = "\rIMPORTANT:  Flow directions do NOT match !!!";
        }
        r.note = NoteAction::Show;
        r.note_text = "Program doesn't match FlowCom for: " + list + closing;
    } else if (in.RangeLoadMode == 0 && in.CalibSensor == 0) {
        r.note = NoteAction::Hide;
    } else if (in.CalibSensor > 0) {
        r.note = NoteAction::Show;
        r.note_colour = -1;  // unchanged
        r.note_text = "Initializing FlowCom for Calibrating " + in.CalibSensorName +
                      ".  The sensor should be fully warmed up before proceding.  Please wait for further instructions.";
    }
    return r;
}

}  // namespace corvanta
