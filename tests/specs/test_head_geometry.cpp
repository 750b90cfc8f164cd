// Port geometry of the head screen: volume, cross-section and length kept consistent.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "specs/head_geometry.h"

namespace corvanta {
namespace {

struct GeometryCase {
    const char* name;
    PortFields in;
    int position;
    bool rectangular;
    bool metric;
    int pref;          // PrefValues(1)
    PortFields out;    // the four texts afterwards
    bool changed;
    const char* tip0;  // first tip word, "" when no tip
};

std::ostream& operator<<(std::ostream& os, const GeometryCase& c) { return os << c.name; }

class PortGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PortGeometryTable, RecalculatesTheFieldsTheChangeAffects) {
    const GeometryCase& c = GetParam();
    const PortGeometryResult r = UpdatePortGeometry(c.in, c.position, c.rectangular, c.metric, c.pref);
    EXPECT_EQ(c.out.volume, r.fields.volume);
    EXPECT_EQ(c.out.size, r.fields.size);
    EXPECT_EQ(c.out.height, r.fields.height);
    EXPECT_EQ(c.out.length, r.fields.length);
    EXPECT_EQ(c.changed, r.changed);
    if (std::string(c.tip0).empty()) {
        EXPECT_FALSE(r.length_tip_words.has_value());
    } else {
        ASSERT_TRUE(r.length_tip_words.has_value());
        EXPECT_EQ(c.tip0, (*r.length_tip_words)[0]);
        EXPECT_EQ(std::string(c.tip0) == "Volume" ? "Diameter" : "Volume", (*r.length_tip_words)[1]);
    }
}

// Positions: 5 shape, 6 volume, 7 size, 8 height, 9 length.
const GeometryCase kCases[] = {
    // A new length of a round port: 4 x 0.7854 x 1.5^2 x 16.39 = 115.85 cc.
    {"LengthGivesVolumeWithPreference0", {"150", "1.5", "", "4"}, 9, false, false, 0,
     {"116", "1.5", "", "4"}, true, "Volume"},
    // With the other preference the volume stays and the diameter follows: 1.707.
    {"LengthGivesDiameterWithPreference1", {"150", "1.5", "", "4"}, 9, false, false, 1,
     {"150", "1.707", "", "4"}, true, "Diameter"},
    // A diameter with no length: the length from the volume, 5.179.
    {"DiameterWithoutLengthGivesLength", {"150", "1.5", "", ""}, 7, false, false, 0,
     {"150", "1.5", "", "5.179"}, true, ""},
    {"DiameterWithLengthGivesVolume", {"150", "1.5", "", "4"}, 7, false, false, 1,
     {"116", "1.5", "", "4"}, true, ""},
    // A rectangular port after a volume entry keeps its aspect 2: width .957 (no leading zero), 1.913.
    {"RectangularVolumeKeepsAspect", {"150", "1", "2", "5"}, 6, true, false, 0,
     {"150", ".957", "1.913", "5"}, true, ""},
    {"RectangularHeightWithLengthGivesVolume", {"150", "1", "2", "5"}, 8, true, false, 0,
     {"164", "1", "2", "5"}, true, ""},
    {"RectangularHeightWithoutLengthGivesLength", {"150", "1", "2", ""}, 8, true, false, 0,
     {"150", "1", "2", "4.576"}, true, ""},
    // Aspect limited to 4 (height 10 on width 1) and to 0.3; 1.5 without a width.
    {"RectangularAspectLimitedTo4", {"100", "1", "10", "4"}, 6, true, false, 0,
     {"100", ".618", "2.470", "4"}, true, ""},
    {"RectangularAspectLimitedTo03", {"100", "2", ".1", "4"}, 6, true, false, 0,
     {"100", "2.255", ".676", "4"}, true, ""},
    {"RectangularWithoutWidthTakesAspect15", {"100", "", "", "4"}, 5, true, false, 0,
     {"100", "1.008", "1.513", "4"}, true, ""},
    // Millimetres: diameter 38 and length 100 give 113 cc; 150 cc over 100 mm give 43.7.
    {"MetricLengthGivesVolume", {"", "38", "", "100"}, 9, false, true, 0,
     {"113", "38", "", "100"}, true, "Volume"},
    {"MetricVolumeGivesDiameter", {"150", "38", "", "100"}, 6, false, true, 0,
     {"150", "43.7", "", "100"}, true, ""},
    // A shape change recalculates the size from volume and length.
    {"ShapeChangeToRoundGivesDiameter", {"150", "1", "2", "4"}, 5, false, false, 0,
     {"150", "1.707", "2", "4"}, true, ""},
    // The same length again: the number does not change, so no note.
    {"UnchangedVolumeGivesNoNote", {"116", "1.5", "", "4"}, 9, false, false, 0,
     {"116", "1.5", "", "4"}, true, ""},
    // Nothing to compute from: the typed fields stay as they are.
    {"RoundVolumeWithoutLengthKeepsTypedDiameter", {"150", "1.5", "", ""}, 6, false, false, 0,
     {"150", "1.5", "", ""}, false, ""},
    {"ShapeChangeWithoutLengthKeepsTypedDiameter", {"150", "1.5", "", ""}, 5, false, false, 0,
     {"150", "1.5", "", ""}, false, ""},
    {"RectangularVolumeWithoutLengthKeepsSize", {"150", "1", "2", ""}, 6, true, false, 0,
     {"150", "1", "2", ""}, false, ""},
    {"EmptiedVolumeKeepsDiameter", {"", "1.5", "", "4"}, 6, false, false, 0,
     {"", "1.5", "", "4"}, false, ""},
    {"EmptiedLengthKeepsVolume", {"116", "1.5", "", ""}, 9, false, false, 0,
     {"116", "1.5", "", ""}, false, ""},
    {"DiameterWithoutVolumeOrLengthChangesNothing", {"", "1.5", "", ""}, 7, false, false, 0,
     {"", "1.5", "", ""}, false, ""},
    {"NoCrossSectionChangesNothing", {"150", "", "", ""}, 7, false, false, 0,
     {"150", "", "", ""}, false, ""},
};

INSTANTIATE_TEST_SUITE_P(HeadGeometry, PortGeometryTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST(HeadGeometry, FieldsOutsideTheSizeGroupChangeNothing) {
    const PortFields in{"150", "1.5", "", "4"};
    for (int position : {0, 1, 2, 3, 4}) {
        const PortGeometryResult r = UpdatePortGeometry(in, position, false, false, 0);
        EXPECT_FALSE(r.changed) << position;
        EXPECT_EQ("1.5", r.fields.size) << position;
        EXPECT_EQ("150", r.fields.volume) << position;
    }
}

TEST(HeadGeometry, SizeCaptionFollowsShapeAndUnits) {
    EXPECT_EQ("Avg Port Diameter, in", PortSizeCaption(false, false));
    EXPECT_EQ("Avg Port Diameter, mm", PortSizeCaption(false, true));
    EXPECT_EQ("Avg Port Width, in", PortSizeCaption(true, false));
    EXPECT_EQ("Avg Port Width, mm", PortSizeCaption(true, true));
    EXPECT_TRUE(IsRectangularPort(1));
    for (int other : {-1, 0, 2, 3}) EXPECT_FALSE(IsRectangularPort(other)) << other;
}

}  // namespace
}  // namespace corvanta
