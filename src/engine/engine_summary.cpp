/*
 * Fills the head of the engine report, index 0 to 34, by walking the label template strictly from
 * top to bottom. A writer object takes one template line for a heading and two for a pair of
 * values, while the output index is given separately, so a call moved or left out shifts the
 * labels of everything after it. FillEngineSummary fetches the template text;
 * FillEngineSummaryText converts, formats and places the numbers. A problem on the way is thrown
 * as Stop and handed back as an EngineError, with the lines already written kept.
 */
#include "engine/engine_summary.h"

#include <cmath>

#include "model/file_util.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

// A zero divisor met in the summary is reported under kStepValueLong too, told apart by its text.
enum : int {
    kStepTemplateOpen = 501,
    kStepTemplateShort = 502,
    kStepLabelLong = 503,
    kStepValueLong = 504,
    kStepLeftPartLong = 505,
};

constexpr const char* kTemplateMissing = "File not found";
constexpr const char* kTemplateShort = "Input past end of file";
constexpr const char* kLabelTooLong = "A label of the engine summary template is longer than 28 characters";
constexpr const char* kValueTooLong = "A value of the engine summary is longer than 11 characters";
constexpr const char* kLeftPartTooLong = "A value of the engine summary is too long for its column";

// The widths fix the columns, counted from 0: left value at 28, right label at 39, right value at
// 67 (28 + 11 + 28).
constexpr int kLabelWidth = 28;
constexpr int kValueWidth = 11;
// The left labels of the two totals lines take 28 characters, which leaves 13 for their values.
constexpr int kTotalsLeftWidth = 41;

struct Stop {
    EngineError error;
};

std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The first delimited item of a line: leading blanks dropped, up to a comma or the end; an item
// in double quotes runs to the closing quote.
std::string FirstItem(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return "";
    if (line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        // Blanks inside the quotes are kept, unlike in the unquoted case below; without a closing
        // quote the item runs to the end of the line.
        return line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    }
    const size_t comma = line.find(',', i);
    return RTrim(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
}

enum ValueKind : int { kWhole = 0, kOneDec = 1, kTwoDec = 2, kThreeDec = 3, kCamFile = 10, kNoValue = 11 };

// Holds two independent positions: the reader only moves forward, through Line and the methods
// that call it, while Set writes to whichever report line it is told.
class SummaryWriter {
public:
    SummaryWriter(const std::string& text, std::vector<std::string>& out) : reader_(text), out_(out) {}

    std::string Line() {
        std::string line;
        if (!reader_.Next(line)) throw Stop{{kStepTemplateShort, kTemplateShort}};
        return line;
    }
    std::string Label() {
        std::string label = Line();
        if (label.size() > static_cast<size_t>(kLabelWidth)) throw Stop{{kStepLabelLong, kLabelTooLong}};
        return label;
    }
    static std::string Value(double v, int kind) {
        std::string text = kind == kCamFile ? std::string("Cam File") : SummaryValueText(v, kind);
        if (text.size() > static_cast<size_t>(kValueWidth)) throw Stop{{kStepValueLong, kValueTooLong}};
        return text;
    }
    // One label pair with its two values.
    std::string ValueLine(double left, int left_kind, double right, int right_kind) {
        // Both labels are read before a value is formatted, the right one even when it is empty,
        // so the template stays in step with the calls.
        const std::string left_label = Label();
        const std::string right_label = Label();
        std::string line = Pad(left_label, kLabelWidth) + Pad(Value(left, left_kind), kValueWidth);
        // An empty right label drops its value as well, whatever number the caller passed.
        if (!right_label.empty()) {
            line += Pad(right_label, kLabelWidth);
            if (right_kind != kNoValue) line += Value(right, right_kind);
        }
        return line;
    }
    void Set(int index, std::string text) { out_[static_cast<size_t>(index)] = std::move(text); }

private:
    LineReader reader_;
    std::vector<std::string>& out_;
};

}  // namespace

std::string SummaryValueText(double value, int kind) {
    // The test is on the unrounded value: 250.4 prints as a whole number, 85.26 with one decimal,
    // and 99.96 still takes the one-decimal picture.
    if (kind == kWhole && value < 100) kind = kOneDec;
    switch (kind) {
        case kWhole: return Format(value, "####0");
        case kOneDec: return Format(value, "#####.0");
        case kTwoDec: return Format(value, "#####.00");
        default: return Format(value, "#####.000");
    }
}

std::filesystem::path EngOutTemplatePath(const std::filesystem::path& install, bool metric) {
    return FindNoCase(install / "TEXT" / (metric ? "ENGOUT-m.TXT" : "ENGOUT.TXT"));
}

std::optional<EngineError> FillEngineSummary(const EngineSummaryValues& v, const EngineSummaryContext& ctx,
                                             std::vector<std::string>& OutLines, EngineSummaryTitles& titles) {
    // Cleared before the read, so a template that cannot be opened leaves no lines of an earlier
    // report behind.
    for (auto& line : OutLines) line.clear();
    std::string bytes;
    if (ReadWholeFile(EngOutTemplatePath(ctx.install, ctx.metric), bytes, 1024 * 1024) != ReadStatus::Ok)
        return EngineError{kStepTemplateOpen, kTemplateMissing};
    return FillEngineSummaryText(v, ctx, bytes, OutLines, titles);
}

std::optional<EngineError> FillEngineSummaryText(const EngineSummaryValues& v, const EngineSummaryContext& ctx,
                                                 const std::string& template_text,
                                                 std::vector<std::string>& OutLines, EngineSummaryTitles& titles) {
    for (auto& line : OutLines) line.clear();
    // Set does not check its index and relies on this size; a longer vector keeps its length, with
    // blank lines at the end.
    if (OutLines.size() < static_cast<size_t>(kEngineSummaryLines)) OutLines.resize(kEngineSummaryLines);

    // Unit factors of the outputs.
    const double power = ctx.metric ? 0.746 : 1;
    // The values come in inch units, so each factor is 1 unless metric is set. The idle vacuum
    // shares the length factor.
    const double torque = ctx.metric ? 1 / 0.7375 : 1;
    const double len = ctx.metric ? 25.4 : 1;
    const double area = ctx.metric ? 6.4516 : 1;
    const double speed = ctx.metric ? 1 / 3.28 / 60 : 1;
    const double pressure = ctx.metric ? 1 / 14.5 : 1;
    const double fuel = ctx.metric ? 1 / 2.205 : 1;

    SummaryWriter w(template_text, OutLines);
    try {
        std::string folder;
        (void)w.Line();  // the heading is the program's own
        SplitPath(folder, ctx.TestPath, titles.TestTitle, titles.TestCategory);
        w.Set(0, "Engine Summary:      Current Head / " + ctx.CategoryWord + ":  " + titles.TestTitle + " / " +
                     titles.TestCategory);

        std::string engine_category;
        SplitPath(folder, ctx.EnginePath, titles.EngineTitle, engine_category);
        w.Set(1, RTrim(w.Line()) + "  " + titles.EngineTitle);

        // The torque peak never lies above the power peak's speed: then both blocks show the power peak.
        double tq_rpm = v.TorquePeakRpm, tq_ve = v.TorquePeakVE, tq = v.PeakTorque;
        const double pw_rpm = v.PowerPeakRpm, pw_ve = v.PowerPeakVE;
        // Torque from power and speed: 400 hp at 5500 rpm gives 400 x 5252 / 5500 = 382 lb-ft. A
        // speed of 0 gives 0 instead of a division by zero.
        const double pw_tq = pw_rpm != 0 ? v.PeakPower * 5252 / pw_rpm : 0;
        if (tq_rpm > pw_rpm) {
            tq_rpm = pw_rpm;
            tq_ve = pw_ve;
            tq = pw_tq;
        }
        auto block = [&](int first, double N, double E, double T) {
            std::string heading = FirstItem(w.Line()) + StrSingle(N);
            if (N >= v.PumpUpRpm) heading += "  (Hyd lifter pump-up)";
            w.Set(first, heading);
            // Cubic inches to cubic feet, filled once in two revolutions: 350 cu in at a VE of 0.9
            // and 6000 rpm is 350 x 0.9 / 1728 / 2 x 6000 = 547 CFM.
            const double airflow = v.EngineDisp * E / 1728 / 2 * N;
            w.Set(first + 1, w.ValueLine(T * torque, kWhole, T * N / 5252 * power, kWhole));
            w.Set(first + 2, w.ValueLine(airflow, kWhole, E * 100, kWhole));
            // Fuel follows from the airflow alone: 546.9 CFM x 0.0764 x 60 / 12.5 = 200.6 before
            // the unit factor.
            w.Set(first + 3, w.ValueLine(airflow * 0.0764 * 60 / 12.5 * fuel, kWhole,
                                         N * v.PistonTravelPerRev * speed, kWhole));
        };
        block(3, tq_rpm, tq_ve, tq);
        block(8, pw_rpm, pw_ve, pw_tq);

        const double runners = v.IntRunnersPerCyl;
        w.Set(13, w.Line() + Str(v.IntRunnersPerCyl) + " int &" + Str(v.ExhRunnersPerCyl) + " exh rnnr/cyl):");
        const double dia2 = v.IntPortEquivDia * v.IntPortEquivDia;
        w.Set(14, w.ValueLine(10 * len, kOneDec, v.ExhRunnerLength * len, kOneDec));
        w.Set(15, w.ValueLine(0.7854 * dia2 * area, kTwoDec, 0, kNoValue));
        if (runners == 0) throw Stop{{kStepValueLong, kDivisionByZero}};
        // Splits the port's equivalent area evenly over the runners: a diameter of 2 with two
        // runners gives sqrt(4 / 2) = 1.41 each.
        w.Set(16, w.ValueLine(std::sqrt(dia2 / runners) * len, kTwoDec, v.ExhRunnerDia * len, kTwoDec));

        const std::string port_text =
            v.IntRunnersPerCyl == 1 ? "1 port" : (v.IntRunnersPerCyl == 3 ? "each port of 3" : "each port of 2");
        w.Set(18, w.Line() + port_text + ", " + Format(v.IntPortLength * len, "###.0") + " " +
                      (ctx.metric ? "mm" : "inches") + " long):");
        // Left is the port volume per runner: diameter 2, length 5 and one runner give 3.1416 x 5
        // x 16.39 = 257. Right grows with cylinder displacement and power peak speed: 43.75 cu in
        // at 6000 rpm gives 198 for the same port.
        w.Set(19, w.ValueLine(0.7854 * dia2 * v.IntPortLength * 16.39 / runners, kWhole,
                              2 * v.CylDisp * v.PowerPeakRpm / 60 / 3072 * v.IntPortLength * 16.39 / runners * 0.85,
                              kWhole));
        w.Set(20, w.Line() + StrSingle(v.PowerPeakRpm) + " RPM)");
        w.Set(22, w.Line());

        // A side with a cam file shows "Cam File" in place of its lift and duration; the two sides
        // are decided separately.
        const bool int_cam = ctx.IntCamSource != 0;
        const bool exh_cam = ctx.ExhCamSource != 0;
        w.Set(23, w.ValueLine(v.IntLobeLift * v.IntRockerRatio * len, int_cam ? kCamFile : kThreeDec,
                              v.ExhLobeLift * v.ExhRockerRatio * len, exh_cam ? kCamFile : kThreeDec));
        w.Set(24, w.ValueLine(v.IntDuration, int_cam ? kCamFile : kOneDec, v.ExhDuration, exh_cam ? kCamFile : kOneDec));
        w.Set(25, w.ValueLine(v.IntCenterline, kOneDec, 180 - v.ExhCenterline, kOneDec));
        if (v.IntRockerRatio == 0 || v.ExhRockerRatio == 0) throw Stop{{kStepValueLong, kDivisionByZero}};
        w.Set(26, w.ValueLine(v.IntLiftArea / 2 / v.IntRockerRatio * len, kTwoDec,
                              v.ExhLiftArea / 2 / v.ExhRockerRatio * len, kTwoDec));
        w.Set(27, w.ValueLine(v.IntFlowArea * area, kOneDec, v.ExhFlowArea * area, kOneDec));
        {
            std::string line = w.ValueLine((v.IntCenterline + 180 - v.ExhCenterline) / 2, kOneDec, 0, kOneDec);
            const double code = ctx.ValveTrain;
            // Codes 0 to 3 are hydraulic and 4 to 7 solid, each group split into two flat and two
            // roller codes: 5 gives "SolFlat", 2 "HydRoll". A blank (-1) reads as "HydFlat".
            const bool hydraulic = code < 4;
            std::string train = hydraulic ? "Hyd" : "Sol";
            train += (code - (hydraulic ? 0 : 4)) < 2 ? "Flat" : "Roll";
            // Keeps the line up to column 67, where the right value starts, and puts the
            // valve-train text in that value's place.
            w.Set(28, Left(line, 67) + train);
        }
        w.Set(29, w.ValueLine(v.OverlapFlowArea * area, kOneDec, v.OverlapLobeLift * len / 2, kTwoDec));
        w.Set(30, w.ValueLine(v.CrankingPressure * pressure, kWhole, v.IdleVacuum * len, kOneDec));
        w.Set(31, w.ValueLine(v.ExhIntFlowRatio * 100, kOneDec, 0, kOneDec));

        auto totals = [&](int index, const std::string& left, const std::string& right) {
            if (left.size() > static_cast<size_t>(kTotalsLeftWidth))
                throw Stop{{kStepLeftPartLong, kLeftPartTooLong}};
            w.Set(index, Pad(left, kTotalsLeftWidth) + right);
        };
        // These labels are fixed text, not template lines, and the units do not follow metric: 350
        // cu in is also shown as 350 / 61.02 = 5.74 liters.
        totals(33, "  Engine Disp., cu in       " + Format(v.EngineDisp, "######.0"),
               "Engine Disp., liters      " + Format(v.EngineDisp / 61.02, "######.00"));
        totals(34, "  Compression Ratio         " + Format(v.CompressionRatio, "######.00"),
               "Clearance Volume, ccs     " + Format(v.ClearanceVol / 0.06102, "######.0"));
    } catch (const Stop& s) {
        return s.error;
    }
    return std::nullopt;
}

}  // namespace corvanta
