// The delivered report, graph and overplot definitions: their format and limits, and a build of
// every line on the largest test the tables hold, in both unit systems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calc/make_output.h"
#include "calc/output_specs.h"
#include "calc/test_output_fixtures.h"
#include "support/param_names.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::OutputFixture;

// Loads each definition file under the data directory through the program's own lookup functions,
// checks its text byte by byte and field by field, then builds its lines. DefinitionLines feeds
// all three tests: it turns a kind and unit system into the lines the menu can reach. The first
// test checks one unit system at a time, the second compares the two systems pairwise, and the
// third runs each line through MakeOutput on a filled fixture. Nothing is shared between builds
// but the constants here.
const fs::path kInstall = CORVANTA_DATA_DIR;

struct DefinitionFile {
    int kind;
    int max_names;  // names the menu of this kind offers
};
// Kind 5 has no named constant here; EveryLineBuilds builds its lines as graphs.
const DefinitionFile kFiles[] = {{kOutKindReport, kMaxReportNames}, {kOutKindGraph, kMaxOutputSpecs}, {5, kMaxOutputSpecs}};

// Setting 18 selects the units, 1 for metric and 0 for English; the other settings keep their
// defaults.
Preferences Units(int metric) {
    Preferences prefs;
    prefs.PrefValues[18] = metric;
    return prefs;
}

// The definition lines of a file, in order, up to its "End" line.
std::vector<std::string> DefinitionLines(int kind, int metric) {
    // Names are filled from index 1, so slot 0 stays unused and the size needs the extra one.
    std::vector<std::string> names(kMaxOutputSpecs + 1);
    const Preferences prefs = Units(metric);
    // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
    // void.
    EXPECT_EQ(LoadOutputSpecs(kInstall, prefs, names, kind), OutputSpecStatus::Ok) << kind;
    std::vector<std::string> lines;
    // An empty name or one containing "End" closes the list, so no definition may have "End" in
    // its name.
    for (int i = 1; i <= kMaxOutputSpecs && !names[static_cast<size_t>(i)].empty(); ++i) {
        if (Contains(names[static_cast<size_t>(i)], "End")) break;
        std::string base = OutputSpecBase(kind);
        std::string line;
        EXPECT_EQ(FindOutputSpec(kInstall, prefs, base, Trim(names[static_cast<size_t>(i)]), line), OutputSpecStatus::Ok);
        lines.push_back(line);
    }
    return lines;
}

// Engine lines are recognised by words in their text alone, so the spellings here must match those
// in the files.
bool IsEngineLine(int kind, const std::string& line) {
    if (kind == kOutKindReport) return Contains(line, "Perf");
    return Contains(line, "Area") || Contains(line, "Psue") || Contains(line, "Piston");
}

class DeliveredDefinitions : public ::testing::TestWithParam<int> {};

TEST_P(DeliveredDefinitions, FormatAndLimits) {
    const int metric = GetParam();
    for (const auto& file : kFiles) {
        std::string base = OutputSpecBase(file.kind);
        const fs::path path = OutputSpecFile(kInstall, Units(metric), base);
        ASSERT_TRUE(fs::exists(path)) << path;
        // Binary mode keeps the carriage returns, which a text stream on Windows would drop before
        // the check below.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                // The i > 0 test comes first so that a newline at the very start fails instead of
                // reading before the string.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << path << " byte " << i;
            }
        }
        // Stops here on a shorter file, because size() - 5 would wrap around and substr would
        // throw.
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_EQ(bytes.substr(bytes.size() - 5), "End\r\n") << path;

        // Loaded again for the names themselves: names count from 1 and lines from 0, so lines[i]
        // belongs to names[i + 1].
        std::vector<std::string> names(kMaxOutputSpecs + 1);
        ASSERT_EQ(LoadOutputSpecs(kInstall, Units(metric), names, file.kind), OutputSpecStatus::Ok);
        const std::vector<std::string> lines = DefinitionLines(file.kind, metric);
        ASSERT_FALSE(lines.empty()) << path;
        EXPECT_LE(static_cast<int>(lines.size()), file.max_names) << path;
        std::set<std::string> seen;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string name = Trim(names[i + 1]);
            // Each name finds its own line (no name is part of a later line) and is shown whole.
            EXPECT_EQ(Trim(Left(line, kMenuNameLength)), name) << path << ": " << line;
            EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
            // A blank at the last shown position or just after it means the name ends within the
            // menu width; two non-blanks there mean it is cut.
            EXPECT_TRUE(line[kMenuNameLength - 1] == ' ' || line[kMenuNameLength] == ' ')
                << "name longer than the menu shows: " << line;
            // The channel count is two digits right after the 41-character name, so nine channels
            // read "09".
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[41])) && std::isdigit(static_cast<unsigned char>(line[42])))
                << line;
            const int count = SpecChannelCount(line);
            EXPECT_LE(count, kMaxChannels) << line;
            // A full line has 41 + 2 + 10 * count characters; the last label may lose up to 8 of
            // them to trimmed blanks. With one channel the least is 45, which ends just after its
            // code.
            EXPECT_GE(static_cast<int>(line.size()), 35 + 10 * count) << line;
            for (int k = 1; k <= count; ++k) {
                const int code = SpecChanCode(line, k);
                EXPECT_TRUE(code >= 0 && code <= 17) << line;
                EXPECT_FALSE(SpecChanLabel(line, k).empty()) << line;
            }
            // The words of the other unit system do not appear.
            for (const char* word : metric ? std::vector<const char*>{"CFM", "sq.in", "ft/sec"}
                                           : std::vector<const char*>{"LPS", "sq.cm", "M/sec"})
                EXPECT_FALSE(Contains(line, word)) << line;
        }
    }
}

TEST(DeliveredDefinitionsPair, MetricFilesMirrorTheEnglishOnes) {
    for (const auto& file : kFiles) {
        const auto english = DefinitionLines(file.kind, 0);
        const auto metric = DefinitionLines(file.kind, 1);
        ASSERT_EQ(english.size(), metric.size()) << file.kind;
        for (size_t i = 0; i < english.size(); ++i) {
            // Must hold before the codes are compared, since k runs to the English count on both
            // lines.
            ASSERT_EQ(SpecChannelCount(english[i]), SpecChannelCount(metric[i])) << english[i];
            for (int k = 1; k <= SpecChannelCount(english[i]); ++k)
                EXPECT_EQ(SpecChanCode(english[i], k), SpecChanCode(metric[i], k)) << english[i];
        }
    }
}

// In the graph builds, cylinder choice 0 gives every cylinder, 1 the average and 3 the second
// cylinder. Probe option 2 fills surveys at two lifts, 3 a single reading on every point.
struct WalkCase {
    int metric;
    int probe_option;
    int cylinders;  // the report and graph cylinder choice
};

class DeliveredBuilds : public ::testing::TestWithParam<WalkCase> {};

// Every line of every definition file builds on an 8-cylinder 30-point test without an error box;
// only the engine estimate, which is not part of the program yet, says it is not possible.
TEST_P(DeliveredBuilds, EveryLineBuilds) {
    const WalkCase c = GetParam();
    for (const auto& file : kFiles) {
        for (const std::string& line : DefinitionLines(file.kind, c.metric)) {
            SCOPED_TRACE(line);
            // A new fixture per line keeps results, expected messages and recorded comparisons
            // from carrying over.
            OutputFixture f;
            // Set before the fill, which reads this setting to choose its units.
            f.prefs.PrefValues[18] = c.metric;
            testing::FillEightCylinderTest(f.test, f.prefs, c.probe_option);
            // Equals the pressure the fixture was tested at, replacing the constructor's 28, which
            // would be wrong in centimetres.
            const std::string pres = c.metric ? "71" : "28";
            f.rpt.RptPresInt = f.rpt.RptPresExh = pres;
            f.graph.GraphPresInt = f.graph.GraphPresExh = pres;
            f.rpt.RptCylSel = c.cylinders;
            f.graph.GraphCylSel = c.cylinders;
            const int kind = file.kind == kOutKindReport ? kOutKindReport : kOutKindGraph;
            const bool engine = IsEngineLine(kind, line);
            // The message has to be scripted before Build, which raises it.
            if (engine)
                f.prompt.ExpectMessage("Engine Performance Report not possible.  Check input specs.", "", Buttons::OK,
                                       Answer::OK);
            const int curves = f.Build(line, kind);
            EXPECT_TRUE(f.prompt.AllShown());
            if (engine) {
                // Without the estimate a report still leaves a count of 33 and a graph -1; neither
                // has content for the checks below.
                EXPECT_EQ(f.out.OutCnt, kind == kOutKindReport ? 33 : -1);
                continue;
            }
            ASSERT_GT(f.out.OutCnt, 0);
            // Nine-channel velocity lines produce survey curves even when built as a report, so
            // they take the curve checks. With probe option 3 there is no survey, and such a
            // report must be a table.
            const bool surveys = SpecChannelCount(line) == 9 && c.probe_option != 3 &&
                                 (kind == kOutKindReport ? Contains(line, "Meas") && Contains(line, "Vel")
                                                         : Contains(line, "port"));
            if (kind == kOutKindReport && !surveys) {
                // A table with its headings and a labelled first row.
                EXPECT_EQ(f.out.OutTable.Cell(0, 0), "Port");
                // Row 0 holds the headings, so the search starts at row 1; one non-empty cell in
                // the first column is enough.
                bool labelled = false;
                for (int r = 1; r <= f.out.OutCnt && !labelled; ++r) labelled = !f.out.OutTable.Cell(0, r).empty();
                EXPECT_TRUE(labelled);
                EXPECT_LE(f.out.OutCnt, f.out.OutTable.RowBound() - 1);
            } else {
                EXPECT_FALSE(f.out.ChanNames[0].empty());
                EXPECT_GT(curves, 0);
            }
            // Lines starting with "Com" must reach the comparison callback exactly once; the
            // fixture only records them.
            if (Left(line, 3) == "Com") {
                EXPECT_EQ(f.compared.size(), 1u);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothUnits, DeliveredDefinitions, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 1 ? "metric" : "english"); });
// Choices 0 and 1 run in both unit systems with two survey lifts; choice 3 pairs English with
// option 2 and metric with option 3.
INSTANTIATE_TEST_SUITE_P(EightCylinders, DeliveredBuilds,
                         ::testing::Values(WalkCase{0, 2, 0}, WalkCase{1, 2, 0}, WalkCase{0, 2, 1}, WalkCase{1, 2, 1},
                                           WalkCase{0, 3, 0}, WalkCase{1, 3, 0}, WalkCase{0, 2, 3}, WalkCase{1, 3, 3}),
                         [](const auto& info) {
                             const std::string units = info.param.metric == 1 ? "metric" : "english";
                             return testing::ParamName(info.index, units + " probe option " +
                                                                       std::to_string(info.param.probe_option) +
                                                                       " cylinder choice " +
                                                                       std::to_string(info.param.cylinders));
                         });

}  // namespace
}  // namespace corvanta
