// Walks every delivered spec definition file in both unit systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "model/file_util.h"
#include "model/spec_tables.h"
#include "model/test_tables.h"
#include "model/text_conv.h"
#include "model/spec_definitions.h"
#include "specs/spec_field.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

const fs::path kData = CORVANTA_DATA_DIR;

// Specs the screens never range-check: free texts (long texts, the editable lists holding names),
// hidden or caption-only specs, file names, and the numbers without a field. Their limits are 0, 0.
std::set<int> TextSpecs(int menu, const TestTables& t) {
    std::set<int> out;
    for (int i = 0; i < SpecRecordCount(menu); ++i)
        if (t.SpecKind[t.SectionStart[menu] + i] == kKindLongText) out.insert(i);
    switch (menu) {
        case 1: out.insert(26); break;                  // the last-updated stamp
        case 2: out.insert({23, 24, 25}); break;        // preview caption, head number, customer
        case 3: out.insert({4, 5}); break;              // the adapters (typed or picked text)
        case 4: out.insert({9, 10}); break;             // cam profile file names
        case 5:
            for (int i : {25, 26, 27, 28, 29, 55, 56, 57, 58, 59}) out.insert(i);  // no field
            break;
        default: break;
    }
    return out;
}

// Typed specs that take whole numbers: readings to average, rows of data, number of cylinders.
std::set<int> WholeTypedSpecs(int menu) {
    switch (menu) {
        case 1: return {8};
        case 3: return {2};
        case 4: return {19};
        default: return {};
    }
}

// Lists that hold a list index (the editable lists of names are text specs above; the engine's
// cam advance list holds a number of degrees).
bool IsIndexList(int menu, int spec, const TestTables& t) {
    if (t.SpecKind[t.SectionStart[menu] + spec] != kKindList) return false;
    if (menu == 4 && spec == 14) return false;
    return !TextSpecs(menu, t).count(spec);
}

// The numbers without a field in the head-details file carry no caption and no help.
bool HasNoField(int menu, int spec) { return menu == 5 && ((spec >= 25 && spec <= 29) || (spec >= 55 && spec <= 59)); }

struct FileCase {
    int menu;
    bool metric;
};

std::string Name(const FileCase& c) { return SpecHelpFile(kData, c.menu, c.metric).filename().string(); }

class DeliveredDefinitionFile : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override { InitSpecMenuTables(t); }
    TestTables t;
};

TEST_P(DeliveredDefinitionFile, ParsesCompletelyWithFourLinesPerRecord) {
    const FileCase c = GetParam();
    const fs::path file = SpecHelpFile(kData, c.menu, c.metric);
    ASSERT_TRUE(IsFile(file)) << file;
    std::string bytes;
    ASSERT_EQ(ReadStatus::Ok, ReadWholeFile(file, bytes, 1 << 20));

    // CR LF after every line, the program's own code page (plain ASCII here).
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ("\r\n", bytes.substr(bytes.size() - 2));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(bytes[i]);
        ASSERT_TRUE(ch == '\r' || ch == '\n' || (ch >= 32 && ch < 127)) << "byte " << i;
        if (ch == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (ch == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }

    // The printed spec pages and the library filter read four lines per record: the limits stand
    // on lines of their own, and the file holds exactly the records the screen reads.
    const int count = SpecRecordCount(c.menu);
    EXPECT_EQ(static_cast<size_t>(4 * count), SplitLines(bytes).size());

    const SpecDefinitionFile defs = ParseSpecDefinitions(bytes, count);
    EXPECT_TRUE(defs.problems.empty()) << defs.problems.front();
    EXPECT_EQ(static_cast<size_t>(count), defs.records.size());
}

TEST_P(DeliveredDefinitionFile, LimitsAreOrderedAndWholeNumberMarkersWhereWholeNumbersAreUsed) {
    const FileCase c = GetParam();
    const int count = SpecRecordCount(c.menu);
    const SpecDefinitionFile defs = ReadSpecDefinitions(SpecHelpFile(kData, c.menu, c.metric), count);
    ASSERT_EQ(static_cast<size_t>(count), defs.records.size());
    const std::set<int> text_specs = TextSpecs(c.menu, t);
    const std::set<int> whole = WholeTypedSpecs(c.menu);
    for (int i = 0; i < count; ++i) {
        const SpecDefinition& d = defs.records[i];
        SCOPED_TRACE(Name(c) + " record " + std::to_string(i) + " [" + d.Caption + "]");
        if (text_specs.count(i)) {
            EXPECT_EQ(0.0f, d.MaxValue);
            EXPECT_EQ(0.0f, d.MinValue);
            continue;
        }
        EXPECT_GT(d.MaxValue, d.MinValue);
        if (IsIndexList(c.menu, i, t)) {
            // A list index: 0 to 20 (a list holds at most 21 entries), -1 for no choice.
            EXPECT_FLOAT_EQ(20.001f, d.MaxValue);
            EXPECT_FLOAT_EQ(-1.0f, d.MinValue);
        } else {
            EXPECT_EQ(whole.count(i) == 1, IsWholeNumberSpec(d.MaxValue));
        }
    }
}

TEST_P(DeliveredDefinitionFile, EverySpecWithAFieldHasACaptionAndAHelpLine) {
    const FileCase c = GetParam();
    const int count = SpecRecordCount(c.menu);
    const SpecDefinitionFile defs = ReadSpecDefinitions(SpecHelpFile(kData, c.menu, c.metric), count);
    ASSERT_EQ(static_cast<size_t>(count), defs.records.size());
    for (int i = 0; i < count; ++i) {
        const SpecDefinition& d = defs.records[i];
        SCOPED_TRACE(Name(c) + " record " + std::to_string(i));
        if (HasNoField(c.menu, i)) {
            EXPECT_EQ("", d.Caption);
            EXPECT_EQ("", d.HelpText);
        } else {
            EXPECT_FALSE(Trim(d.Caption).empty());
            EXPECT_GE(Trim(d.HelpText).size(), 20u);
            EXPECT_EQ(d.Caption, Trim(d.Caption));
        }
    }
}

// The two unit systems describe the same specs: the same kinds of limits and the same markers, and
// the unit words of their captions differ only where the units do.
TEST(DeliveredDefinitionUnits, MetricVariantsMatchTheEnglishFiles) {
    for (int menu = 1; menu <= 5; ++menu) {
        const int count = SpecRecordCount(menu);
        const SpecDefinitionFile eng = ReadSpecDefinitions(SpecHelpFile(kData, menu, false), count);
        const SpecDefinitionFile met = ReadSpecDefinitions(SpecHelpFile(kData, menu, true), count);
        ASSERT_NE(SpecHelpFile(kData, menu, false), SpecHelpFile(kData, menu, true));
        ASSERT_EQ(static_cast<size_t>(count), eng.records.size()) << "menu " << menu;
        ASSERT_EQ(eng.records.size(), met.records.size()) << "menu " << menu;
        for (int i = 0; i < count; ++i) {
            const SpecDefinition& e = eng.records[i];
            const SpecDefinition& m = met.records[i];
            SCOPED_TRACE("menu " + std::to_string(menu) + " record " + std::to_string(i) + " [" + e.Caption +
                         "] / [" + m.Caption + "]");
            EXPECT_EQ(IsWholeNumberSpec(e.MaxValue), IsWholeNumberSpec(m.MaxValue));
            EXPECT_EQ(e.MaxValue == 0 && e.MinValue == 0, m.MaxValue == 0 && m.MinValue == 0);
            EXPECT_EQ(e.MinValue < 0, m.MinValue < 0);
            const bool inches = e.Caption.find(", in") != std::string::npos ||
                                e.Caption.find(",in") != std::string::npos ||
                                e.Caption.find("\"water") != std::string::npos;
            if (inches) {
                EXPECT_EQ(std::string::npos, m.Caption.find(", in"));
                EXPECT_EQ(std::string::npos, m.Caption.find("\""));
                // Millimetres and centimetres of water: about 25.4 or 2.54 times the English limits.
                const float ratio = m.MaxValue / e.MaxValue;
                EXPECT_TRUE(std::abs(ratio - 25.4f) < 1.0f || std::abs(ratio - 2.54f) < 0.1f) << "ratio " << ratio;
            }
        }
    }
    // The calibration screen reads one file in both unit systems.
    EXPECT_EQ(SpecHelpFile(kData, 6, false), SpecHelpFile(kData, 6, true));
}

std::vector<FileCase> AllFiles() {
    std::vector<FileCase> out;
    for (int menu = 1; menu <= 6; ++menu) {
        out.push_back({menu, false});
        out.push_back({menu, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenBothUnits, DeliveredDefinitionFile, ::testing::ValuesIn(AllFiles()),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             return "menu" + std::to_string(info.param.menu) + (info.param.metric ? "_metric" : "_english");
                         });

// Captions the other Parts quote, and the limits they rely on.
TEST(DeliveredDefinitionContent, TestOptionsCaptionsAndLimits) {
    const SpecDefinitionFile eng = ReadSpecDefinitions(SpecHelpFile(kData, 3, false), 22);
    const SpecDefinitionFile met = ReadSpecDefinitions(SpecHelpFile(kData, 3, true), 22);
    ASSERT_EQ(22u, eng.records.size());
    ASSERT_EQ(22u, met.records.size());
    EXPECT_EQ("Number of Rows of Data", eng.records[2].Caption);
    // The rows of data stay within 5 to 30 in both unit systems.
    for (const SpecDefinitionFile* f : {&eng, &met}) {
        EXPECT_FLOAT_EQ(30.001f, f->records[2].MaxValue);
        EXPECT_FLOAT_EQ(5.0f, f->records[2].MinValue);
    }
    EXPECT_EQ("Include a Zero Lift (.000) Point ?", eng.records[17].Caption);
    EXPECT_EQ("First Lift to Record Velocity", eng.records[20].Caption);
    EXPECT_EQ("Second Lift to Record Velocity", eng.records[21].Caption);
    // A velocity lift of 0 is asked about when the screen closes, so the limits take it.
    EXPECT_FALSE(OutsideSpecLimits("0", eng.records[20].MinValue, eng.records[20].MaxValue));
    // A falling series has a negative step.
    EXPECT_FALSE(OutsideSpecLimits("-.05", eng.records[15].MinValue, eng.records[15].MaxValue));
    // Under the L/D pattern the step and the highest setting are L/D ratios in both unit systems.
    for (const SpecDefinitionFile* f : {&eng, &met}) {
        EXPECT_FALSE(OutsideSpecLimits(".02", f->records[15].MinValue, f->records[15].MaxValue));
        EXPECT_FALSE(OutsideSpecLimits(".1", f->records[16].MinValue, f->records[16].MaxValue));
    }
    EXPECT_EQ("Test Pressure, \"water", eng.records[0].Caption);
    EXPECT_EQ("Test Pressure, cm water", met.records[0].Caption);
    EXPECT_FALSE(OutsideSpecLimits("28", eng.records[0].MinValue, eng.records[0].MaxValue));
    EXPECT_FALSE(OutsideSpecLimits("71.12", met.records[0].MinValue, met.records[0].MaxValue));
}

TEST(DeliveredDefinitionContent, HeadDetailsCoilBindMarkAndSpringLoads) {
    // "999999" marks coil bind and is never range-checked; ordinary loads must pass.
    const SpecDefinitionFile f = ReadSpecDefinitions(SpecHelpFile(kData, 5, false), 65);
    ASSERT_EQ(65u, f.records.size());
    EXPECT_FALSE(OutsideSpecLimits("650", f.records[16].MinValue, f.records[16].MaxValue));
    EXPECT_FALSE(OutsideSpecLimits("650", f.records[46].MinValue, f.records[46].MaxValue));
    EXPECT_EQ(f.records[1].Caption, f.records[31].Caption);  // exhaust rows share the intake captions
}

TEST(DeliveredDefinitionContent, EngineCylindersAndBenchReadingsAreWholeNumbers) {
    const SpecDefinitionFile engine = ReadSpecDefinitions(SpecHelpFile(kData, 4, false), 31);
    ASSERT_EQ(31u, engine.records.size());
    EXPECT_EQ("# Cyl", engine.records[19].Caption);
    EXPECT_EQ("8", NormaliseSpecText("7.5", engine.records[19].MaxValue));
    const SpecDefinitionFile bench = ReadSpecDefinitions(SpecHelpFile(kData, 1, false), 27);
    ASSERT_EQ(27u, bench.records.size());
    EXPECT_EQ("10", NormaliseSpecText("9.6", bench.records[8].MaxValue));
    // Typical flow ranges of every bench type lie within the range limits.
    EXPECT_FALSE(OutsideSpecLimits("7.2", bench.records[11].MinValue, bench.records[11].MaxValue));
    EXPECT_FALSE(OutsideSpecLimits("625", bench.records[23].MinValue, bench.records[23].MaxValue));
}

}  // namespace
}  // namespace corvanta
