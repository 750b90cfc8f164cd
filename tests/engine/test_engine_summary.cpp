// The engine summary: the template read in order, the columns behind the labels, the value kinds,
// the unit conversion, the cam-file marks, the valve-train text, and the template faults that stop
// the summary.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/output_state.h"
#include "engine/engine_summary.h"
#include "model/text_conv.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

// A template whose labels name their line (even lines "L4", odd lines "R5", ...), with line 17, 24, 27 and 28 as the
// program expects them and an empty right label at line 21.
std::string FixtureTemplate(int lines = kEngOutTemplateLines, int long_label_at = 0) {
    // Lines are numbered from 1 as in the template, so a test can name the template line a label
    // came from. Lowering the count cuts lines off the end, and long_label_at swaps one line for a
    // label that is too long.
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        std::string line = (i % 2 == 0 ? "L" : "R") + std::to_string(i);
        if (i == 1) line = "Title";
        if (i == 2) line = "Engine:   ";
        if (i == 3) line = "Torque peak at, ignored";
        if (i == 10) line = "Power peak at";
        if (i == 17) line = "Runners (";
        if (i == 21) line = "";
        if (i == 24) line = "Port (";
        if (i == 27) line = "Speed (";
        if (i == 28) line = "Cam heading, kept as it is";
        if (i == 46) line = "";
        // One character more than the 28 columns a label may fill.
        if (i == long_label_at) line = std::string(29, 'x');
        text += line + "\r\n";
    }
    return text;
}

// The figures are chosen so that results can be worked by hand: 349.8 / 43.73 is eight cylinders,
// and .31 x 1.5 gives a lift of .465.
EngineSummaryValues Values() {
    EngineSummaryValues v;
    v.EngineDisp = 349.8;
    v.ClearanceVol = 5.144;
    v.CrankingPressure = 171.3;
    v.IdleVacuum = 17.2;
    v.IntLobeLift = 0.31;
    v.IntRockerRatio = 1.5;
    v.ExhLobeLift = 0.32;
    v.ExhRockerRatio = 1.5;
    v.IntDuration = 224;
    v.ExhDuration = 230;
    v.IntCenterline = 108;
    v.ExhCenterline = 114;
    v.IntLiftArea = 88.4;
    v.ExhLiftArea = 91.2;
    v.OverlapFlowArea = 12.4;
    v.OverlapLobeLift = 0.21;
    v.IntFlowArea = 610.5;
    v.ExhFlowArea = 477.3;
    v.ExhIntFlowRatio = 0.7818;
    v.TorquePeakRpm = 4100;
    v.TorquePeakVE = 0.95;
    v.PeakTorque = 395.2;
    v.PowerPeakRpm = 5700;
    v.PowerPeakVE = 0.9;
    v.PeakPower = 392.6;
    v.PistonTravelPerRev = 0.58;
    v.CompressionRatio = 9.5;
    v.CylDisp = 43.73;
    v.IntPortEquivDia = 1.62;
    v.ExhRunnerLength = 31.5;
    v.ExhRunnerDia = 1.625;
    v.IntPortLength = 5.4;
    v.ExhRunnersPerCyl = 1;
    v.IntRunnersPerCyl = 1;
    // Far above the power peak, so the pump-up note stays out unless a test lowers it.
    v.PumpUpRpm = 1000000;
    return v;
}

struct Summary {
    EngineSummaryContext ctx;
    EngineSummaryTitles titles;
    // Filled with a marker, so a line the summary fails to clear or write still reads "old".
    std::vector<std::string> lines = std::vector<std::string>(kOutLineCount, "old");
    std::optional<EngineError> error;

    // The last part of the test path becomes the test title and the folder above it the category;
    // the engine name is likewise the last part of its path.
    Summary() {
        ctx.TestPath = "/data/KZRDAT/Smith/H-1021";
        ctx.EnginePath = "/data/XENGINE/SBC-350";
        ctx.CategoryWord = "Customer";
        ctx.install = CORVANTA_DATA_DIR;
    }
    // Keeps the error instead of asserting on it, so the fault tests can use the same helper. The
    // returned reference is to the first line, which the call has just rewritten.
    const std::string& Fill(const EngineSummaryValues& v, const std::string& text = FixtureTemplate()) {
        error = FillEngineSummaryText(v, ctx, text, lines, titles);
        return lines[0];
    }
};

// The value text at columns 29..39 of a summary line, trimmed.
std::string LeftValue(const std::string& line) { return Trim(Mid(line, 29, 11)); }
// The right value starts at column 68, after 28 + 11 + 28 columns, and runs to the end of the line
// because it isn't padded.
std::string RightValue(const std::string& line) { return Trim(Mid(line, 68)); }

// Covers one complete summary in inch units, with each expected figure worked out from Values().
TEST(EngineSummary, ColumnsHeadingsAndTitles) {
    Summary s;
    s.Fill(Values());
    ASSERT_FALSE(s.error);
    EXPECT_EQ(s.lines[0], "Engine Summary:      Current Head / Customer:  H-1021 / Smith");
    EXPECT_EQ(s.titles.TestTitle, "H-1021");
    EXPECT_EQ(s.titles.TestCategory, "Smith");
    // The template label ends in three blanks but two come out before the name, so its own
    // trailing blanks don't decide the spacing.
    EXPECT_EQ(s.lines[1], "Engine:  SBC-350");
    // The heading takes the template's first item only.
    EXPECT_EQ(s.lines[3], "Torque peak at 4100");
    EXPECT_EQ(s.lines[8], "Power peak at 5700");
    // Label padded to 28, value to 11, right label to 28, right value unpadded.
    EXPECT_EQ(s.lines[4], "L4                          395        R5                          309");
    // The template line ends at its opening bracket; the counts and the closing text are added to
    // it.
    EXPECT_EQ(s.lines[13], "Runners ( 1 int & 1 exh rnnr/cyl):");
    EXPECT_EQ(s.lines[18], "Port (1 port, 5.4 inches long):");
    EXPECT_EQ(s.lines[20], "Speed ( 5700 RPM)");
    EXPECT_EQ(s.lines[22], "Cam heading, kept as it is");
    // Cam figures: lift x rocker, 180 - exhaust centerline, lobe separation, flow ratio.
    EXPECT_EQ(LeftValue(s.lines[23]), ".465");
    EXPECT_EQ(RightValue(s.lines[23]), ".480");
    // The exhaust centerline of 114 is turned round: 180 - 114 = 66.
    EXPECT_EQ(RightValue(s.lines[25]), "66.0");
    // Lobe separation is the mean of the intake centerline and the turned exhaust one: (108 + 66)
    // / 2 = 87.
    EXPECT_EQ(LeftValue(s.lines[28]), "87.0");
    // The ratio .7818 is shown as a percentage.
    EXPECT_EQ(LeftValue(s.lines[31]), "78.2");
    // These labels aren't in the fixture template, so this line and the next carry their own text.
    // The 349.8 cubic inches make 5.73 liters, and a clearance of 5.144 cubic inches makes 84.3
    // ccs.
    EXPECT_EQ(s.lines[33], "  Engine Disp., cu in       349.8        Engine Disp., liters      5.73");
    EXPECT_EQ(s.lines[34], "  Compression Ratio         9.50         Clearance Volume, ccs     84.3");
    // The low numbers are spacer lines between the blocks; 400 lies far past the last written line
    // and shows that the rest of the vector is cleared too.
    for (int empty : {2, 7, 12, 17, 21, 32, 35, 400}) EXPECT_EQ(s.lines[static_cast<size_t>(empty)], "") << empty;
}

// With no path both names are empty, but the blanks and the slash between them stay.
TEST(EngineSummary, NoTestPathLeavesTheNamesOut) {
    Summary s;
    s.ctx.TestPath.clear();
    EXPECT_EQ(s.Fill(Values()), "Engine Summary:      Current Head / Customer:   / ");
}

TEST(EngineSummary, ValueKinds) {
    struct Case {
        double value;
        int kind;
        const char* text;
    };
    // Kind 0 shows one decimal for 95.04 but none from 100 up, while kinds 1 to 3 have that many
    // decimals. A zero before the point is dropped, even for the value 0.
    for (const Case& c : {Case{95.04, 0, "95.0"}, Case{450.4, 0, "450"}, Case{0.5, 1, ".5"}, Case{0, 1, ".0"},
                          Case{-12.345, 2, "-12.35"}, Case{1.23449, 3, "1.234"}, Case{100, 0, "100"}})
        EXPECT_EQ(SummaryValueText(c.value, c.kind), c.text) << c.value << " kind " << c.kind;
}

TEST(EngineSummary, TorquePeakAboveThePowerPeakShowsThePowerPeakTwice) {
    Summary s;
    EngineSummaryValues v = Values();
    // Above the power peak of 5700, so the torque block has to fall back to the power peak's
    // figures.
    v.TorquePeakRpm = 6100;
    s.Fill(v);
    ASSERT_FALSE(s.error);
    EXPECT_EQ(s.lines[3], "Torque peak at 5700");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(LeftValue(s.lines[static_cast<size_t>(3 + i)]), LeftValue(s.lines[static_cast<size_t>(8 + i)]));
        EXPECT_EQ(RightValue(s.lines[static_cast<size_t>(3 + i)]), RightValue(s.lines[static_cast<size_t>(8 + i)]));
    }
    // The torque of the power peak: 392.6 x 5252 / 5700.
    EXPECT_EQ(LeftValue(s.lines[9]), "362");
}

TEST(EngineSummary, PumpUpNoteOnlyFromThePumpUpSpeed) {
    struct Case {
        double pump_up;
        double power_rpm;
        bool noted;
    };
    // The note appears when the power peak equals the pump-up speed and is gone one RPM lower.
    for (const Case& c : {Case{6500, 6500, true}, Case{6500, 6499, false}, Case{1000000, 9000, false}}) {
        Summary s;
        EngineSummaryValues v = Values();
        v.PumpUpRpm = c.pump_up;
        v.PowerPeakRpm = c.power_rpm;
        s.Fill(v);
        // The note is 22 characters long with its two leading blanks. The size test asks for some
        // heading text in front of it.
        const bool noted = s.lines[8].size() > 22 && Right(s.lines[8], 22) == "  (Hyd lifter pump-up)";
        EXPECT_EQ(noted, c.noted) << s.lines[8];
    }
}

TEST(EngineSummary, CamFileMarksFollowEachSidesOwnSource) {
    for (int side = 0; side < 2; ++side) {
        Summary s;
        (side == 0 ? s.ctx.IntCamSource : s.ctx.ExhCamSource) = 2;
        s.Fill(Values());
        for (int line : {23, 24}) {
            const std::string& l = s.lines[static_cast<size_t>(line)];
            // Comparing two truth values checks both that the mark is on its own side and that
            // it's missing from the other.
            EXPECT_EQ(LeftValue(l) == "Cam File", side == 0) << l;
            EXPECT_EQ(RightValue(l) == "Cam File", side == 1) << l;
        }
        EXPECT_EQ(LeftValue(s.lines[25]), "108.0");  // the centerlines stay numbers
    }
}

TEST(EngineSummary, EmptyRightLabelEndsTheLineAtColumn39) {
    Summary s;
    s.Fill(Values());
    // A label of 28 and a value of 11 columns make 39, so the left value stays padded when nothing
    // follows it.
    EXPECT_EQ(s.lines[15].size(), 39u);  // runner area: template line 21 is empty
    EXPECT_EQ(s.lines[31].size(), 39u);  // flow ratio: template line 46 is empty
    // The area of a circle 1.62 across: .7854 x 1.62 x 1.62 = 2.06.
    EXPECT_EQ(LeftValue(s.lines[15]), "2.06");
}

TEST(EngineSummary, RunnerCountsAndPortText) {
    struct Case {
        int16_t intake, exhaust;
        const char* heading;
        const char* port;
    };
    // The port text follows the intake count alone: with 3 intake and 2 exhaust runners it says
    // "each port of 3". A count of one has its own wording, "1 port".
    for (const Case& c : {Case{2, 1, "Runners ( 2 int & 1 exh rnnr/cyl):", "Port (each port of 2, 5.4 inches long):"},
                          Case{3, 2, "Runners ( 3 int & 2 exh rnnr/cyl):", "Port (each port of 3, 5.4 inches long):"}}) {
        Summary s;
        EngineSummaryValues v = Values();
        v.IntRunnersPerCyl = c.intake;
        v.ExhRunnersPerCyl = c.exhaust;
        s.Fill(v);
        EXPECT_EQ(s.lines[13], c.heading);
        EXPECT_EQ(s.lines[18], c.port);
    }
}

TEST(EngineSummary, ValveTrainText) {
    struct Case {
        double code;
        const char* text;
    };
    // Codes go in pairs, so 2 and 3 read the same, and -1 falls in with the first pair.
    for (const Case& c : {Case{-1, "HydFlat"}, Case{0, "HydFlat"}, Case{1, "HydFlat"}, Case{2, "HydRoll"},
                          Case{3, "HydRoll"}, Case{4, "SolFlat"}, Case{5, "SolFlat"}, Case{6, "SolRoll"}}) {
        Summary s;
        s.ctx.ValveTrain = c.code;
        s.Fill(Values());
        const std::string& line = s.lines[28];
        // The right value is cut off at column 67; the right label stays.
        EXPECT_EQ(line.size(), 67u + 7u) << c.code;
        EXPECT_EQ(Right(line, 7), c.text) << c.code;
        EXPECT_EQ(Trim(Mid(line, 40, 28)), "L40");  // template line 40
    }
}

TEST(EngineSummary, MetricTemplateAndUnits) {
    Summary s;
    s.ctx.metric = true;
    EngineSummaryTitles titles;
    // Unlike Fill, this call reads the delivered template from the install folder, so the labels
    // are the real ones.
    ASSERT_FALSE(FillEngineSummary(Values(), s.ctx, s.lines, titles));
    // 10.0 inches x 25.4 is 254.0 mm; the inch run at the end of the test shows the 10.0.
    EXPECT_EQ(LeftValue(s.lines[14]), "254.0");
    EXPECT_EQ(Right(s.lines[18], 9), "mm long):");
    // The port length of 5.4 inches x 25.4 is 137.16, shown as 137.2.
    EXPECT_NE(s.lines[18].find("137.2 mm"), std::string::npos);
    // Power in kW, torque in N m: 395.2 / .7375 = 535.9.
    EXPECT_EQ(LeftValue(s.lines[4]), "536");
    // Lines 33 and 34 do not change with the units.
    Summary e;
    ASSERT_FALSE(FillEngineSummary(Values(), e.ctx, e.lines, titles));
    EXPECT_EQ(s.lines[33], e.lines[33]);
    EXPECT_EQ(s.lines[34], e.lines[34]);
    EXPECT_EQ(LeftValue(e.lines[14]), "10.0");
}

TEST(EngineSummary, DeliveredTemplatesKeepTheirLimits) {
    for (const char* name : {"ENGOUT.TXT", "ENGOUT-m.TXT"}) {
        SCOPED_TRACE(name);
        // Binary mode keeps the CR LF pairs as they are in the file, so the check on line ends
        // sees the real bytes.
        std::ifstream in(std::string(CORVANTA_DATA_DIR) + "/TEXT/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < bytes.size()) {
            // Searching for the pair makes a last line without CR LF fail as well.
            const size_t end = bytes.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_EQ(lines.size(), 46u);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            // The title and the four heading lines don't fill a label column, so the width limit
            // doesn't apply to them.
            if (n == 1 || n == 17 || n == 24 || n == 27 || n == 28) continue;
            EXPECT_LE(lines[i].size(), 28u) << n;
        }
        // A comma here would cut the peak heading short, since only the first item of that line is
        // shown.
        EXPECT_EQ(lines[2].find(','), std::string::npos);
        EXPECT_EQ(lines[9].find(','), std::string::npos);
        // The summary continues the text right after this bracket, so anything behind it would end
        // up in the heading.
        EXPECT_EQ(lines[16].back(), '(');
        EXPECT_EQ(lines[23].back(), '(');
    }
}

// A fault leaves the lines before it in place and the lines after it empty, so each case checks
// where the writing stopped.
TEST(EngineSummary, TemplateFaultsStopTheSummary) {
    {
        Summary s;
        s.Fill(Values(), FixtureTemplate(45));
        ASSERT_TRUE(s.error);
        EXPECT_EQ(s.lines[30].substr(0, 3), "R43");  // written before the template ran out
        EXPECT_EQ(s.lines[33], "");
    }
    {
        Summary s;
        s.Fill(Values(), FixtureTemplate(46, 12));
        ASSERT_TRUE(s.error);
        EXPECT_EQ(s.lines[8], "Power peak at 5700");
        EXPECT_EQ(s.lines[9], "");
    }
    {
        Summary s;
        EngineSummaryValues v = Values();
        v.EngineDisp = 1e12;  // an airflow of more than 11 characters
        s.Fill(v);
        ASSERT_TRUE(s.error);
        EXPECT_EQ(s.lines[5], "");
    }
    {
        Summary s;
        EngineSummaryValues v = Values();
        // The value reads 100000000000.0, which is 14 characters; after the 28-column label that
        // makes 42.
        v.EngineDisp = 1e11;  // line 33's left part is longer than 41 characters
        // With both VE values at zero the airflow still fits its column, so the run gets past the
        // line that stopped the case above.
        v.TorquePeakVE = v.PowerPeakVE = 0;
        s.Fill(v);
        ASSERT_TRUE(s.error);
        EXPECT_NE(s.lines[31], "");
        EXPECT_EQ(s.lines[33], "");
    }
    {
        Summary s;
        s.ctx.install = "/nonexistent";
        EngineSummaryTitles titles;
        EXPECT_TRUE(FillEngineSummary(Values(), s.ctx, s.lines, titles));
        EXPECT_EQ(s.lines[0], "");  // cleared even when the template is missing
    }
}

}  // namespace
}  // namespace corvanta
