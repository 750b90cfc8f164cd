/*
 * Keeps the engine screen's dependent values in step, working on an EngineForm of texts instead of
 * on the controls. UpdateEngineForm derives cam timing and lift in one of two directions, then the
 * field states and the geometry read-outs. UpdateCamAdvance converts between the centerlines and
 * the advance text. Both write through a FormWriter, which collects the spec numbers whose text
 * really changed. EngineFormFromSpecs and StoreEngineFormSpecs wrap the same derivations around
 * stored specs: load, derive, store.
 */
#include "specs/engine_derive.h"

#include <cmath>

#include "model/text_conv.h"

namespace corvanta {
namespace {

// Cubic inches to cubic centimetres, as the read-outs have always used it.
constexpr double kCcPerCubicInch = 16.39;

// Every derived spec text goes through this writer, so that the list of changed specs is complete.
// A text equal to the present one is not counted, and a spec written twice is listed once, in the
// order of first change. It holds a reference, so the form must outlive it.
class FormWriter {
public:
    explicit FormWriter(EngineForm& form) : form_(form) {}

    // A blank field reads as 0 here; use Filled where an entered 0 has to be told from no entry.
    double Read(int spec) const { return Val(form_.field[spec]); }
    bool Filled(int spec) const { return !Trim(form_.field[spec]).empty(); }

    // The value rounded to the mask's decimals, written in its plain form without trailing zeros.
    void WriteNumber(int spec, double value, const char* mask) {
        // Formatting does the rounding, and the way back through Val drops the trailing zeros: 108
        // becomes "108.0" and is stored as "108".
        Set(spec, PlainNum(Val(Format(value, mask))));
    }
    // The mask's output itself ("108.0").
    void WriteFormatted(int spec, double value, const char* mask) { Set(spec, Format(value, mask)); }
    void Set(int spec, std::string text) {
        if (form_.field[spec] == text) return;
        form_.field[spec] = std::move(text);
        Mark(spec);
    }
    // The advance text lives outside the field array but is reported under its own spec number
    // like the others.
    void SetAdvance(std::string text) {
        if (form_.advance == text) return;
        form_.advance = std::move(text);
        Mark(kCamAdvance);
    }
    // Hands the list over and leaves the writer without it, hence callable only on a writer that
    // is being given up.
    std::vector<int> Written() && { return std::move(written_); }

private:
    void Mark(int spec) {
        for (int s : written_)
            if (s == spec) return;
        written_.push_back(spec);
    }
    EngineForm& form_;
    std::vector<int> written_;
};

std::string AdvanceWords(double advance, const char* mask, const char* zero_text) {
    if (advance == 0) return zero_text;
    return Format(std::fabs(advance), mask) + (advance > 0 ? " Advance" : " Retard");
}

// A lift point other than 0 or 1, including -1 for no choice, is captioned as seat timing. The
// comparison for the duration caption needs the trailing blank of "seat ".
void WriteTimingCaptions(EngineForm& form) {
    std::string word;
    if (form.metric)
        word = form.lift_point == 0 ? "1.25 mm" : form.lift_point == 1 ? "1 mm" : "seat ";
    else
        word = form.lift_point == 0 ? ".050 \"" : form.lift_point == 1 ? ".040 \"" : "seat ";
    form.caption[kIntakeOpen] = "Open @ " + word;
    form.caption[kIntakeClose] = "Close @ " + word;
    form.caption[kIntakeDuration] = word == "seat " ? std::string("Advertised Duration") : "Duration @ " + word;
}

// These specs are held in members of their own, so the copying loops must pass over them; their
// entries in the field array stay empty.
bool IsListSpec(int spec) {
    return spec == kIntakeCamSource || spec == kTimingLiftPoint || spec == kValveTrain || spec == kCamAdvance ||
           spec == kExhaustCamSource;
}

// Blank means no choice and must not turn into position 0, which is a valid entry.
int StoredPosition(const std::string& value) { return Trim(value).empty() ? -1 : CInt(Val(value)); }

}  // namespace

EngineForm EngineFormFromSpecs(const TestTables& t, bool metric) {
    EngineForm form;
    form.metric = metric;
    for (int i = 0; i <= kExhaustCamSource; ++i)
        if (!IsListSpec(i)) form.field[i] = t.Spec(kSecEngine, i);
    form.intake_source = StoredPosition(t.Spec(kSecEngine, kIntakeCamSource));
    form.exhaust_source = StoredPosition(t.Spec(kSecEngine, kExhaustCamSource));
    form.lift_point = StoredPosition(t.Spec(kSecEngine, kTimingLiftPoint));
    form.valve_train = StoredPosition(t.Spec(kSecEngine, kValveTrain));
    form.advance = t.Spec(kSecEngine, kCamAdvance);
    return form;
}

// A missing choice is stored as "-1", which StoredPosition reads back as -1.
void StoreEngineFormSpecs(const EngineForm& form, TestTables& t) {
    for (int i = 0; i <= kExhaustCamSource; ++i)
        if (!IsListSpec(i)) t.Spec(kSecEngine, i) = form.field[i];
    t.Spec(kSecEngine, kIntakeCamSource) = std::to_string(form.intake_source);
    t.Spec(kSecEngine, kExhaustCamSource) = std::to_string(form.exhaust_source);
    t.Spec(kSecEngine, kTimingLiftPoint) = std::to_string(form.lift_point);
    t.Spec(kSecEngine, kValveTrain) = std::to_string(form.valve_train);
    t.Spec(kSecEngine, kCamAdvance) = form.advance;
}

// The flag sets the direction, so that the value just typed is a source and is not overwritten by
// its own derivation. Timing is in crankshaft degrees. States and read-outs are refreshed in
// either case.
std::vector<int> UpdateEngineForm(EngineForm& form, bool lift_or_timing_typed) {
    FormWriter w(form);
    const double rocker_in = w.Read(kIntakeRocker);
    const double rocker_ex = w.Read(kExhaustRocker);
    double center_in = 0;
    double center_ex = 0;

    if (lift_or_timing_typed) {
        const double open_in = w.Read(kIntakeOpen), close_in = w.Read(kIntakeClose);
        const double open_ex = w.Read(kExhaustOpen), close_ex = w.Read(kExhaustClose);
        const double valve_in = w.Read(kIntakeValveLift), valve_ex = w.Read(kExhaustValveLift);
        const double lobe_in = rocker_in > 0 ? valve_in / rocker_in : 0;
        const double lobe_ex = rocker_ex > 0 ? valve_ex / rocker_ex : 0;
        // Tested for being filled, not for being non-zero, because an opening or closing of 0
        // degrees is a valid timing.
        if (w.Filled(kIntakeOpen) && w.Filled(kIntakeClose)) {
            const double duration = open_in + close_in + 180;
            w.WriteNumber(kIntakeDuration, duration, "####.0");
            // The centerline lies half the duration after the opening. Open 20 and close 60 give a
            // duration of 260 and a centerline of 130 - 20 = 110.
            center_in = duration * 0.5 - open_in;
            w.WriteNumber(kIntakeCenterline, center_in, "####.0");
        }
        // A negative rocker ratio writes a lobe lift of 0: the typed valve lift cannot come from it.
        if (valve_in != 0 && rocker_in != 0) w.WriteNumber(kIntakeLobeLift, lobe_in, "#.000");
        if (w.Filled(kExhaustOpen) && w.Filled(kExhaustClose)) {
            const double duration = open_ex + close_ex + 180;
            w.WriteNumber(kExhaustDuration, duration, "####.0");
            // The exhaust side mirrors the intake: its centerline is counted back from the
            // closing, so close_ex takes the place of the opening.
            center_ex = duration * 0.5 - close_ex;
            w.WriteNumber(kExhaustCenterline, center_ex, "####.0");
        }
        if (valve_ex != 0 && rocker_ex != 0) w.WriteNumber(kExhaustLobeLift, lobe_ex, "#.000");
    } else {
        const double duration_in = w.Read(kIntakeDuration), lobe_in = w.Read(kIntakeLobeLift);
        const double duration_ex = w.Read(kExhaustDuration), lobe_ex = w.Read(kExhaustLobeLift);
        center_in = w.Read(kIntakeCenterline);
        center_ex = w.Read(kExhaustCenterline);
        // In this direction 0 stands for a missing value, and the opening and closing are then
        // left as they were. With duration 260 and centerline 110 they become 130 - 110 = 20 and
        // 130 + 110 - 180 = 60, the reverse of the branch above.
        if (duration_in != 0 && center_in != 0) {
            w.WriteNumber(kIntakeOpen, duration_in * 0.5 - center_in, "####.0");
            w.WriteNumber(kIntakeClose, duration_in * 0.5 + center_in - 180, "####.0");
        }
        const double valve_in = rocker_in != 0 ? rocker_in * lobe_in : 0;
        if (valve_in != 0) w.WriteNumber(kIntakeValveLift, valve_in, "#.000");
        if (duration_ex != 0 && center_ex != 0) {
            w.WriteNumber(kExhaustOpen, duration_ex * 0.5 + center_ex - 180, "####.0");
            w.WriteNumber(kExhaustClose, duration_ex * 0.5 - center_ex, "####.0");
        }
        const double valve_ex = rocker_ex != 0 ? rocker_ex * lobe_ex : 0;
        if (valve_ex != 0) w.WriteNumber(kExhaustValveLift, valve_ex, "#.000");
    }

    // With either centerline missing, the old separation and advance texts stay. Intake 106 and
    // exhaust 110 give a separation of "108.0" and an advance of (110 - 106) / 2, shown as "2.0
    // Advance".
    if (center_ex != 0 && center_in != 0) {
        w.WriteFormatted(kLobeSeparation, (center_ex + center_in) * 0.5, "####.0");
        const double advance = (center_ex - center_in) * 0.5;
        w.SetAdvance(AdvanceWords(advance, "###.0", "0 Straight Up"));
    }

    EngineFormStates& st = form.states;
    st.lash_enabled = form.valve_train > 3;
    st.intake_timing_shown = form.intake_source == 0;
    st.exhaust_timing_shown = form.exhaust_source == 0;
    // The lobe-lift calculation needs at least one side timed from the specs.
    st.lobe_calc_enabled = form.intake_source == 0 || form.exhaust_source == 0;
    st.geometry_bold = !form.metric;

    // Bore and stroke are brought to inches first, so the formulas below serve both unit systems.
    const double f = form.metric ? 25.4 : 1.0;
    const double bore = w.Read(kBore) / f;
    const double stroke = w.Read(kStroke) / f;
    // 0.7854 is pi / 4. Bore 4 and stroke 3.5 give 43.98 cubic inches, and eight such cylinders
    // 351.9.
    const double per_cylinder = 0.7854 * bore * bore * stroke;  // cubic inches
    const double total = w.Read(kCylinders) * per_cylinder;
    const double ratio = w.Read(kCompressionRatio);
    // The ratio is (swept + chamber) / chamber, so the chamber is swept / (ratio - 1). A ratio of
    // 1 or less would divide by zero or turn negative, and leaves the read-out blank. At 10 to 1
    // the cylinder above needs 720.9 / 9 = 80.1 cc.
    form.readout[2] = per_cylinder > 0 && ratio > 1
                          ? Format(kCcPerCubicInch * per_cylinder / (ratio - 1), "###0.0")
                          : std::string();
    if (total > 0) {
        form.readout[0] = Format(total, "####.0");
        form.readout[1] = Format(kCcPerCubicInch * total, "####.0");
    } else {
        form.readout[0].clear();
        form.readout[1].clear();
    }
    return std::move(w).Written();
}

CamAdvanceResult UpdateCamAdvance(EngineForm& form, bool from_advance, Prompt& prompt,
                                  const std::string& text_at_focus) {
    CamAdvanceResult result;
    FormWriter w(form);
    // Without both centerlines there is no advance to show or apply. The text is cleared, yet the
    // result still counts as accepted.
    if (!w.Filled(kIntakeCenterline) || !w.Filled(kExhaustCenterline)) {
        w.SetAdvance("");
        result.written = std::move(w).Written();
        return result;
    }
    const double center_in = w.Read(kIntakeCenterline);
    const double center_ex = w.Read(kExhaustCenterline);
    // The mean of the centerlines is fixed by the camshaft; advancing the cam shifts both and must
    // leave this value alone.
    const double separation = (center_in + center_ex) * 0.5;

    if (!from_advance) {
        const double advance = separation - center_in;
        if (advance == 0)
            w.SetAdvance(Format(0, "##.0") + " Straight Up");
        else
            w.SetAdvance(AdvanceWords(advance, "##.0", ""));
    } else {
        double advance = Val(form.advance);
        // Checked before any centerline is written, so a refusal leaves the timing untouched.
        // Exactly 10 is still accepted.
        if (std::fabs(advance) > 10) {
            prompt.Message(kCamAdvanceRangeMessage, "", Buttons::OK);
            w.SetAdvance(text_at_focus);
            result.accepted = false;
            result.written = std::move(w).Written();
            return result;
        }
        const std::string magnitude = Format(std::fabs(advance), "###.0");
        std::string text;
        if (advance == 0) {
            text = "0 Straight Up";
        } else if (Contains(UCase(form.advance), "RET")) {
            // "3 retard" means the same as "-3".
            text = magnitude + (advance >= 0 ? " Retard" : " Advance");
            advance = -advance;
        } else {
            text = magnitude + (advance >= 0 ? " Advance" : " Retard");
        }
        // An advance brings the intake centerline earlier and the exhaust moves the other way by
        // the same amount. With separation 108, "2 Retard" is -2 and gives intake 110 and exhaust
        // 216 - 110 = 106.
        const double new_in = separation - advance;
        w.WriteNumber(kIntakeCenterline, new_in, "###.0");
        w.WriteNumber(kExhaustCenterline, 2 * separation - new_in, "###.0");
        w.SetAdvance(text);
    }
    WriteTimingCaptions(form);
    result.written = std::move(w).Written();
    return result;
}

}  // namespace corvanta
