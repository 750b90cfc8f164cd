/*
 * Builds the four texts of the preview panel from specs already read into the app state.
 * BuildPreview picks one builder by file kind and, for test files, by OpenResult. The test, head
 * and engine builders first decide from a stored number whether the file is metric, then take from
 * UnitsFor the factors that turn its values into the program's units. The builder for foreign
 * files converts nothing. AppState is only read here, so the specs and comments must be loaded
 * before the call.
 */
#include "library/file_preview.h"

#include <cmath>

#include "model/file_state.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr const char* kBr = "\r";
constexpr double kLengthFactor = 25.4;   // inches to millimetres
constexpr double kFlowFactor = 0.472;    // CFM to litres per second
constexpr double kPresFactor = 2.54;     // inches to centimetres of water
constexpr double kVolumeFactor = 16.39;  // cubic inches to cubic centimetres
constexpr int kPreviewTestTime = 91;
constexpr int kPreviewTestDate = 92;

// The factors lead from the file's unit to the program's, so a stored value is multiplied by them.
// They stay 1 when both use the same system.
struct Units {
    bool metric_program = false;
    bool convert = false;  // the file was saved in the other unit system
    double length = 1;
    double flow = 1;
    double pres = 1;
    double volume = 1;
    std::string displacement_fmt = "####0.0";
    std::string flow_name;    // "CFM" or "LPS"
    std::string volume_name;  // "CID" or "CCs"
};

// The unit names follow the program alone, because the shown values end up in its units whichever
// system the file uses.
Units UnitsFor(const AppState& app, bool file_metric) {
    Units u;
    u.metric_program = app.prefs.Metric();
    u.flow_name = u.metric_program ? "LPS" : "CFM";
    u.volume_name = u.metric_program ? "CCs" : "CID";
    u.convert = file_metric != u.metric_program;
    if (!u.convert) return u;
    if (u.metric_program) {
        u.length = kLengthFactor;
        u.flow = kFlowFactor;
        u.pres = kPresFactor;
        u.volume = kVolumeFactor;
        u.displacement_fmt = "######0";
    } else {
        // From metric to inches the reciprocals apply: 25.4 mm * (1 / 25.4) gives 1 inch.
        u.length = 1 / kLengthFactor;
        u.flow = 1 / kFlowFactor;
        u.pres = 1 / kPresFactor;
        u.volume = 1 / kVolumeFactor;
        u.displacement_fmt = "######.0";
    }
    return u;
}

// A length of the file in the program's units, or as stored.
std::string LengthText(const AppState& app, const Units& u, const std::string& stored) {
    // Unconverted text goes out exactly as stored, with no rounding and no unit added; only a
    // converted length gets LiftFmt and LenUnit.
    if (!u.convert) return stored;
    return Format(Val(stored) * u.length, app.test.LiftFmt) + app.test.LenUnit;
}

// Looks up spec n counted from the start of its section. A sum outside 0 to kSpecCount - 1 gives
// empty text; section itself must be a valid index of SectionStart.
std::string PreviewSpec(const AppState& app, int section, int n) {
    const int index = app.test.SectionStart[section] + n;
    return index >= 0 && index < kSpecCount ? app.test.PreviewSpecs[static_cast<size_t>(index)] : std::string();
}

void TestPreview(const AppState& app, PreviewTexts& out) {
    const TestTables& t = app.test;
    const bool file_metric = Val(PreviewSpec(app, kSecEngine, 39)) > 4999;
    const Units u = UnitsFor(app, file_metric);
    const double hist = app.prefs.HistCorrPres;
    // The flows in the previewed file's own format (the main screen's rule for its bench), not in
    // that of whichever test the main window last showed: a file previews the same every time.
    const std::string flow_fmt = Val(PreviewSpec(app, kSecBench, 0)) == 0 ? "#####.00" : "#####.0";

    // Both columns share one layout: the exhaust head specs lie 10 after the intake ones, and the
    // lift follows directly after its peak flow, at 35 and 36 for intake, 37 and 38 for exhaust.
    auto column = [&](const char* title, int head_offset, int peak_spec, const std::string& last_line) {
        const std::string dia = PreviewSpec(app, kSecHead, 1 + head_offset);
        const double peak = Val(PreviewSpec(app, kSecEngine, peak_spec));
        const std::string lift = PreviewSpec(app, kSecEngine, peak_spec + 1);
        std::string flow_text;
        std::string lift_text;
        if (u.convert) {
            // Flow grows with the square root of pressure. The reference of 28 is in the file's
            // pressure unit, so it is converted before the division: an inch file with a peak of
            // 100, shown at 71.12 cm, gives 100 * 0.472 * sqrt(71.12 / 71.12) = 47.2.
            flow_text = Format(peak * u.flow * std::sqrt(hist / (28 * u.pres)), flow_fmt);
            lift_text = Format(Val(lift) * u.length, t.LiftFmt);
        } else {
            flow_text = Format(peak * std::sqrt(hist / 28), flow_fmt);
            lift_text = lift;
        }
        return std::string(title) + kBr + "# Vlvs: " + PreviewValveCount(PreviewSpec(app, kSecHead, head_offset)) +
               kBr + "Vlv Dia: " + LengthText(app, u, dia) + kBr + u.flow_name + ":" + flow_text + " @" + lift_text +
               kBr + last_line;
    };
    // The last lines are read at fixed positions of PreviewSpecs, not at offsets from a section
    // start.
    out.Label1 = column("Intake:", 0, 35, t.PreviewSpecs[kPreviewTestTime]);
    out.Label3 = column("Exhaust:", 10, 37, t.PreviewSpecs[kPreviewTestDate]);
    out.Label6 = "Preview  (max " + u.flow_name + "s corrected to" + Str(hist) + t.PresUnit + ")" + kBr +
                 "Head #: " + PreviewSpec(app, kSecHead, 24);
}

// Takes fixed positions of PreviewSpecs and shows the values as stored. The tag also fills the
// place of the head number; an OpenResult other than 4, 6 or 8 gets "(v2.1)".
void ForeignPreview(const AppState& app, int OpenResult, PreviewTexts& out) {
    const auto& p = app.test.PreviewSpecs;
    std::string tag = "(v2.1)";
    if (OpenResult == 4) tag = "(WinFlow)";
    else if (OpenResult == 6) tag = "(Flow Pro)";
    else if (OpenResult == 8) tag = "(Flow Pro 3)";
    out.Label1 = std::string("Intake:") + kBr + "# Vlvs: " + p[54] + kBr + "Vlv Dia: " + p[55] + kBr + "PortDia:" +
                 p[59] + kBr + p[75];
    out.Label3 = std::string("Exhaust:") + kBr + "# Vlvs: " + p[63] + kBr + "Vlv Dia: " + p[64] + kBr + "PortDia:" +
                 p[68] + kBr + p[74];
    out.Label6 = "Preview: " + tag + kBr + "Head #: " + tag;
}

void HeadPreview(const AppState& app, PreviewTexts& out) {
    // A head file is judged by a number in its head section, where a test file is judged by one in
    // its engine section.
    const bool file_metric = Val(PreviewSpec(app, kSecHead, 29)) > 4999;
    const Units u = UnitsFor(app, file_metric);
    auto column = [&](const char* title, int offset) {
        // Only the valve diameter is converted; the port volume is shown as stored.
        return std::string(title) + kBr + "# Vlvs: " + PreviewValveCount(PreviewSpec(app, kSecHead, offset)) + kBr +
               "Vlv Dia: " + LengthText(app, u, PreviewSpec(app, kSecHead, 1 + offset)) + kBr +
               "Port CC: " + PreviewSpec(app, kSecHead, 6 + offset);
    };
    out.Label1 = column("Intake:", 0);
    out.Label3 = column("Exhaust:", 10);
    out.Label6 = std::string("Preview: ") + kBr + "Head #: " + PreviewSpec(app, kSecHead, 24);
}

void EnginePreview(const AppState& app, int OpenResult, PreviewTexts& out) {
    // Only a file read with OpenResult 0 can count as metric. For other results the values are
    // taken as inches, whatever the stored number says.
    const bool file_metric = OpenResult == 0 && Val(PreviewSpec(app, kSecEngine, 39)) > 4999;
    const Units u = UnitsFor(app, file_metric);
    const std::string bore = PreviewSpec(app, kSecEngine, 17);
    const std::string stroke = PreviewSpec(app, kSecEngine, 18);
    const std::string cylinders = PreviewSpec(app, kSecEngine, 19);

    // Swept volume in the file's own unit: cubic inches, or cubic centimetres from millimetres.
    double volume = Val(bore) * Val(bore) * 0.7854 * Val(stroke) * Val(cylinders);
    if (file_metric) volume /= 1000;
    std::string displacement;
    if (u.convert) {
        // Bore 4, stroke 3.5 and 8 cylinders give 16 * 0.7854 * 3.5 * 8 = 351.86 cubic inches,
        // which a metric program shows as 351.86 * 16.39 = 5767 CCs.
        displacement = u.volume_name + ": " + Format(volume * u.volume, u.displacement_fmt);
    } else {
        displacement = u.volume_name + ": " + Format(volume, "####0.0");
    }
    out.Label1 = "Bore: " + LengthText(app, u, bore) + kBr + "Stroke: " + LengthText(app, u, stroke) + kBr +
                 "# Cyl: " + cylinders + kBr + "C.R.: " + PreviewSpec(app, kSecEngine, 20) + kBr + displacement;
    out.Label3 = "Int CL: " + PreviewSpec(app, kSecEngine, 0) + kBr + "Int Dur: " + PreviewSpec(app, kSecEngine, 1) +
                 kBr + "Exh CL: " + PreviewSpec(app, kSecEngine, 22) + kBr +
                 "Exh Dur: " + PreviewSpec(app, kSecEngine, 23);
    const std::string cam = PreviewSpec(app, kSecEngine, 32);
    out.Label6 = std::string("Preview: ") + kBr + "Cam Type: " + (Trim(cam).empty() ? "Use Specs Entered" : cam);
}

}  // namespace

std::string PreviewValveCount(const std::string& layout) {
    const double v = Val(layout);
    // The bounds apply to the number, fractions included: 0.5 gives "1", 1 and 2.9 give "2", 3
    // gives "3".
    if (v < 1) return "1";
    if (v >= 3) return "3";
    return "2";
}

PreviewTexts BuildPreview(const AppState& app, int FileKind, int OpenResult) {
    PreviewTexts out;
    // The kind is tested before OpenResult, so a head file never depends on OpenResult, and a kind
    // other than head or engine is treated as a test.
    if (FileKind == kFileHead) {
        HeadPreview(app, out);
    } else if (FileKind == kFileEngine) {
        EnginePreview(app, OpenResult, out);
    } else if (OpenResult == 0) {
        TestPreview(app, out);
    } else {
        ForeignPreview(app, OpenResult, out);
    }
    out.Text1 = app.fileio.SavedComments[0];
    return out;
}

}  // namespace corvanta
