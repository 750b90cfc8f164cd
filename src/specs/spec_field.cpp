/*
 * Turns the text typed in a spec field into the text the field keeps, using limits held by spec
 * number. SpecLimits is filled from a definition file by Load; CheckSpecField then looks up one
 * spec's pair, normalises the entry, tests the normalised text and, when it fails, composes the
 * warning and hands back the old text. The screen is not touched here: the caller acts on the
 * SpecFieldCheck it receives.
 */
#include "specs/spec_field.h"

#include "model/text_conv.h"

namespace corvanta {

void SpecLimits::Clear() {
    SpecMax.fill(0);
    SpecMin.fill(0);
    Known.fill(false);
}

void SpecLimits::Set(int spec, float max, float min) {
    if (spec < 0 || spec >= kSpecLimitSlots) return;
    SpecMax[spec] = max;
    SpecMin[spec] = min;
    Known[spec] = true;
}

void SpecLimits::Load(const SpecDefinitionFile& file) {
    // Clearing first keeps limits of an earlier, longer file from surviving: after 40 records, a
    // file of 20 leaves specs 20 to 39 unknown.
    Clear();
    const int n = static_cast<int>(file.records.size());
    for (int i = 0; i < n && i < kSpecLimitSlots; ++i) Set(i, file.records[i].MaxValue, file.records[i].MinValue);
}

bool IsWholeNumberSpec(float max) { return Contains(StrSingle(max), ".001"); }

double SpecEntryValue(std::string_view text, float max) {
    const double v = Val(text);
    return IsWholeNumberSpec(max) ? IntFloor(v + 0.5) : v;
}

std::string NormaliseSpecText(std::string_view text, float max) { return PlainNum(SpecEntryValue(text, max)); }

bool OutsideSpecLimits(std::string_view text, float min, float max) {
    // Narrowing first lets an entry equal its limit: .1 as a double lies just below .1 held as a
    // float and would fail that minimum.
    const float w = static_cast<float>(Val(text));
    return w > max || !(w >= min);
}

std::string RangeWarningText(std::string_view caption, std::string_view text, float min, float max) {
    const std::string max_text = StrSingle(max);
    const std::string shown_max = max_text.size() >= 4 && max_text.compare(max_text.size() - 4, 4, ".001") == 0
                                      ? StrSingle(Fix(max))
                                      : max_text;
    std::string out(caption);
    out += " = ";
    out += text;
    out += ".  Value must be between ";
    out += StrSingle(min);
    out += " and ";
    out += shown_max;
    out += " .";
    return out;
}

SpecFieldCheck CheckSpecField(std::string_view text, std::string_view old_text, std::string_view caption,
                              const SpecLimits& limits, int spec, bool skip) {
    SpecFieldCheck out;
    out.text = std::string(text);
    if (text.empty() || skip || !limits.Has(spec)) return out;
    const float max = limits.SpecMax[spec];
    const float min = limits.SpecMin[spec];
    out.checked = true;
    // With limits 1 and 8.001, "8.6" becomes "9" and is refused; the warning quotes 9, and the
    // field gets old_text back exactly as passed.
    out.text = NormaliseSpecText(text, max);
    if (OutsideSpecLimits(out.text, min, max)) {
        out.refused = true;
        out.warning = RangeWarningText(caption, out.text, min, max);
        out.text = std::string(old_text);
    }
    return out;
}

}  // namespace corvanta
