// Editing a typed field of a spec screen: the limits read from the definition file, the
// normalising of an entry when it is left (whole-number specs are rounded), and the range check
// with the exact text of its "Warning" box.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/spec_definitions.h"

namespace corvanta {

inline constexpr int kSpecLimitSlots = 71;  // SpecMax/SpecMin 0..70
inline constexpr const char* kRangeWarningTitle = "Warning";

// The limits of the specs of the active spec screen, index = spec number.
struct SpecLimits {
    std::array<float, kSpecLimitSlots> SpecMax{};
    std::array<float, kSpecLimitSlots> SpecMin{};
    // Limits were read for this spec. A spec whose record is missing from the definition file
    // is not range-checked rather than checked against another screen's limits.
    std::array<bool, kSpecLimitSlots> Known{};

    void Clear();
    void Set(int spec, float max, float min);
    bool Has(int spec) const { return spec >= 0 && spec < kSpecLimitSlots && Known[spec]; }
    // Takes the limits of the records read (record i = spec i); the others become unknown.
    void Load(const SpecDefinitionFile& file);
};

// A maximum whose number text (single precision, as the limits are kept) contains ".001" marks a
// spec that takes whole numbers only.
bool IsWholeNumberSpec(float max);

// The value of an entry: its leading number (0 when there is none); in a whole-number spec the
// largest whole number not above value + 0.5, so 2.5 gives 3 and -2.5 gives -2.
double SpecEntryValue(std::string_view text, float max);

// The text a field shows after it is left: the entry's value in the general number form without
// its sign blank ("0.50" gives ".5", "7abc" gives "7", "abc" gives "0").
std::string NormaliseSpecText(std::string_view text, float max);

// True when the (normalised) text lies outside the limits, compared in single precision: above
// the maximum or not at least the minimum.
bool OutsideSpecLimits(std::string_view text, float min, float max);

// The text of the "Warning" box: caption " = " text ".  Value must be between " min " and " max
// " ." with the limits in the sign-blank form; a maximum whose text ends in ".001" is shown as its
// whole part.
std::string RangeWarningText(std::string_view caption, std::string_view text, float min, float max);

// What leaving a typed field does to it.
struct SpecFieldCheck {
    bool checked = false;  // the entry was normalised and range-checked
    bool refused = false;  // outside the limits: the warning is shown and the old text comes back
    std::string text;      // the field's text afterwards
    std::string warning;   // the text of the "Warning" box when refused
};

// Leaving typed field spec with text. An empty text, a field whose check is skipped (the latch
// after a warning or while a screen fills, or a spec the screen does not check) and a spec without
// limits keep their text unchecked. old_text is the text the field had when it got the focus.
SpecFieldCheck CheckSpecField(std::string_view text, std::string_view old_text, std::string_view caption,
                              const SpecLimits& limits, int spec, bool skip);

}  // namespace corvanta
