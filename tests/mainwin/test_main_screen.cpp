/*
 * Runs the main screen's refresh on scripted app state and checks both the view it returns and the
 * state it leaves behind. The Refresh struct ties the pieces together: it prepares the app in a
 * scratch home, sets up the window state, prompt and delay, and records hook calls in a list, so a
 * test can check what was saved or closed and in which order. Its Run method computes the data
 * columns before drawing, and state carries over from one Run to the next, which the tests with
 * several refreshes rely on. Captions, frame arrangement and the leakage comparison are also
 * tested directly, without a refresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mainwin/main_screen.h"
#include "model/spec_tables.h"
#include "mainwin_fixture.h"
#include "model/data_columns.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::InstantDelay;
using testing::ScratchHome;
using testing::ScriptedPrompt;

// One main screen refresh with its surroundings.
struct Refresh {
    // Declared first, so the scratch folder is made before the members below and outlives them.
    ScratchHome home;
    AppState app;
    MainWinState mw;
    // Holds the messages a test expects. A test that expects none can check that Shown() stays
    // empty.
    ScriptedPrompt prompt;
    // Adds up the waits asked for, so the autosave wait can be checked through Total().
    InstantDelay delay;
    RefreshHooks hooks;
    RefreshGeometry geo{19200, 495, 13500, 6100, true};
    std::vector<std::string> events;

    // The hooks capture this, so a Refresh has to stay where it was built: in a copy they would
    // still write to the events of the first object.
    explicit Refresh(bool metric = false) {
        testing::PrepareState(app, home, metric);
        hooks.ShowSavingNotice = [this]() { events.push_back("notice"); };
        hooks.HideSavingNotice = [this]() { events.push_back("hide"); };
        hooks.CloseReadings = [this]() { events.push_back("close readings"); };
        // The save mode is noted while the hook runs, because the refresh puts the file request
        // back afterwards and the mode could not be read later.
        hooks.SaveCurrentWork = [this]() { events.push_back("save mode " + std::to_string(app.fileio.SaveMode)); };
    }
    void Load(const std::string& fixture) { testing::LoadFixture(app, home, fixture); }
    // The columns are computed again at each call, so a spec or cell changed between two runs is
    // taken into account by the next view.
    MainScreenView Run() {
        SetDataColumns(app.test, app.prefs);
        return DrawTabs(app, mw, geo, "", prompt, delay, hooks);
    }
    // A test made in memory: cylinders and points, lifts typed for port 0.
    void Blank(int cylinders, int points) {
        // No lift cell is filled here. Head spec 20 holds the cylinders less one, so Blank(2, 5)
        // stores "1" and the refresh makes four ports of it. Test options 15 and 16 give the first
        // and last lift, from which the refresh fills a port without lifts.
        app.TestLoaded = 1;
        app.test.Spec(kSecHead, 20) = std::to_string(cylinders - 1);
        app.test.Spec(kSecHead, 1) = "1.500";
        app.test.Spec(kSecTestOptions, 15) = ".100";
        app.test.Spec(kSecTestOptions, 16) = ".500";
        app.test.NumPoints = points;
    }
};

// The prefix shortens as tabs are added: "Int #" up to four cylinders, "In " for five and six, "I
// " from seven. The number is first + 1 + i * (step + 1), with i counted from 0: first 2 and step
// 1 give 3, 5, 7, 9.
TEST(TabCaptions, SideWordsPrefixAndCylinderNumbers) {
    struct Case {
        int cylinders;
        const char* first_cyl;  // head spec 21
        const char* step;       // head spec 22
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {1, "0", "0", {"Int #1", "Exh #1"}},
        {2, "0", "0", {"Int #1", "Exh #1", "Int #2", "Exh #2"}},
        {4, "2", "1", {"Int #3", "Exh #3", "Int #5", "Exh #5", "Int #7", "Exh #7", "Int #9", "Exh #9"}},
        {5, "0", "0", {"In 1", "Ex 1", "In 2", "Ex 2", "In 3", "Ex 3", "In 4", "Ex 4", "In 5", "Ex 5"}},
        {6, "0", "0", {"In 1", "Ex 1", "In 2", "Ex 2", "In 3", "Ex 3", "In 4", "Ex 4", "In 5", "Ex 5", "In 6", "Ex 6"}},
        {7, "0", "0", {"I 1", "E 1", "I 2", "E 2", "I 3", "E 3", "I 4", "E 4", "I 5", "E 5", "I 6", "E 6", "I 7", "E 7"}},
        {8, "0", "1", {"I 1", "E 1", "I 3", "E 3", "I 5", "E 5", "I 7", "E 7", "I 9", "E 9", "I 11", "E 11", "I 13",
                       "E 13", "I 15", "E 15"}},
    };
    for (const Case& c : cases) {
        TestTables t;
        InitSpecMenuTables(t);
        // Set by hand because no refresh runs here to derive it from the cylinders. A cylinder has
        // two ports, the intake at the even index and the exhaust at the odd one.
        t.PortCnt = c.cylinders * 2;
        t.Spec(kSecHead, 21) = c.first_cyl;
        t.Spec(kSecHead, 22) = c.step;
        EXPECT_EQ(c.captions, TabCaptions(t)) << c.cylinders << " cylinders";
    }
}

// One width is taken from inside each arrangement; the exact widths at which they change are not
// pinned. In all four the picture starts right of the grid and ends inside the frame: at 19000 the
// grid is 10200 wide, the picture runs from 10500 to 18500 and the frame is 18650. At 11900 the
// label moves below the text, which ends at 360 + 675 = 1035, while the label starts at 1080.
TEST(ArrangeFrames, FourArrangementsByWindowWidth) {
    struct Case {
        double w3;
        double p2;
        double frame;
        double data_height;
        TwipsRect text2;
        TwipsRect label3;
        TwipsRect picture1;
        double grid;
    };
    const Case cases[] = {
        {19000, 12005, 18650, 9905, {3600, 360, 5415, 1350}, {9300, 360, 9150, 1350}, {10500, 240, 8000, 9545}, 10200},
        {18500, 12005, 14900, 7500, {3600, 360, 5815, 1350}, {9515, 360, 5185, 1350}, {8180, 240, 6620, 7160}, 7955},
        {15000, 12305, 11550, 5400, {3600, 360, 5415, 1350}, {9300, 360, 2100, 1350}, {7680, 240, 3800, 5000}, 7455},
        {11900, 6100, 9135, 4000, {3600, 360, 5415, 675}, {3600, 1080, 5415, 615}, {5280, 240, 3800, 3650}, 5055},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w3);
        // Only the first argument varies, so a difference between the cases comes from the width
        // alone.
        const ScreenArrangement a = ArrangeFrames(c.w3, 13500, 495, 6100);
        EXPECT_DOUBLE_EQ(c.p2, a.picture2_height);
        EXPECT_DOUBLE_EQ(c.frame, a.frame_width);
        EXPECT_DOUBLE_EQ(c.data_height, a.frame3d3_height);
        for (auto [got, want] : {std::pair{a.text2, c.text2}, std::pair{a.label3, c.label3},
                                 std::pair{a.picture1, c.picture1}}) {
            EXPECT_DOUBLE_EQ(want.left, got.left);
            EXPECT_DOUBLE_EQ(want.top, got.top);
            EXPECT_DOUBLE_EQ(want.width, got.width);
            EXPECT_DOUBLE_EQ(want.height, got.height);
        }
        EXPECT_DOUBLE_EQ(c.grid, a.grid_width);
    }
}

// What the refresh shows of each fixture's first two ports.
struct FixtureCase {
    const char* file;
    bool metric;
    std::vector<std::string> first_tabs;
    // Caption of port PortCnt - 1, which shows that the numbering holds up to the end of the
    // strip.
    std::string last_tab;
    std::map<int, int> intake_widths;  // columns that are shown (others hidden with width 1)
    // Equals the highest column in intake_widths, so both have to be changed together.
    int last_intake_column;
    // Compared for the listed columns only. Some of them, such as 7 and 13 in the two-cylinder
    // case, are hidden there, so titles are expected on hidden columns too.
    std::map<int, std::string> titles;
    std::array<std::string, 6> summary;  // Label2(0..5) of port 0
    bool corr_label;
};

// Swirl (10 and 11) and barometer (12) are shown here, while the flow temperature (7) is absent
// and so expected to be hidden.
const std::map<int, int> kShownBench4 = {{0, 500}, {1, 550}, {2, 500}, {3, 550}, {4, 550}, {5, 550},
                                         {6, 500}, {8, 500}, {10, 500}, {11, 500}, {12, 500}};
// The one set of the three with the flow temperature in column 7; nothing is shown after the flow
// in column 8.
const std::map<int, int> kShownOrifice = {{0, 500}, {1, 550}, {2, 500}, {3, 550}, {4, 550},
                                          {5, 550}, {6, 500}, {7, 500}, {8, 500}};
// Like the set above but without column 7.
const std::map<int, int> kShownBench3 = {{0, 500}, {1, 550}, {2, 500}, {3, 550},
                                         {4, 550}, {5, 550}, {6, 500}, {8, 500}};

// Column 9 has no entry, so its title is not compared.
const std::map<int, std::string> kEnglishTitles = {
    {0, "Point"},      {1, "Lift \""},     {2, "L/D"},       {3, "Range"},
    {4, "Test Pres \""}, {5, "Flow Pres %"}, {6, "Test Temp"}, {7, "Flow Temp"},
    {8, "CFM"},        {10, "Swirl"},      {11, "Swirl +/- %"}, {12, "Baro. Pres"}, {13, "Reltv Hum %"}};
// Lift, test pressure and flow change their unit; the percent titles 5 and 13 read the same as in
// the English map.
const std::map<int, std::string> kMetricTitles = {
    {1, "Lift mm"}, {4, "Test Prs cm"}, {5, "Flow Pres %"}, {8, "LPS"}, {13, "Reltv Hum %"}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixtureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the name is cut at the dot: "mainwin_2cyl.vxq" becomes "mainwin_2cyl". Two cases on the same
// file would clash.
std::string FixtureName(const ::testing::TestParamInfo<FixtureCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    return name;
}

// Holds no state: the Refresh is built inside the test, because its constructor needs the metric
// flag of the case.
class MainScreenFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(MainScreenFixtures, TabsColumnsAndSummaryFollowTheRules) {
    const FixtureCase& c = GetParam();
    Refresh r(c.metric);
    r.Load(c.file);
    const MainScreenView v = r.Run();
    ASSERT_TRUE(v.test_shown);
    // Loading and refreshing a good test must not ask or tell the user anything.
    EXPECT_TRUE(r.prompt.Shown().empty());

    // Tabs: all captions, the first one marked in light blue, the other intakes blue and exhausts red.
    const int ports = r.app.test.PortCnt;
    ASSERT_EQ(static_cast<int>(c.first_tabs.size()) <= ports, true);
    for (size_t i = 0; i < c.first_tabs.size(); ++i) EXPECT_EQ(c.first_tabs[i], v.tabs[i].caption);
    EXPECT_EQ(c.last_tab, v.tabs[ports - 1].caption);
    for (int i = 0; i < kMaxTabs; ++i) {
        EXPECT_EQ(i < ports, v.tabs[i].visible) << i;
        if (i >= ports) continue;
        // The marked tab comes first in the choice: port 0 is an intake and would be blue, but as
        // the shown port it is light blue.
        const int want = i == 0 ? kLightBlue : (i % 2 == 0 ? kBlue : kRed);
        EXPECT_EQ(want, v.tabs[i].color) << i;
    }
    EXPECT_EQ(0, r.app.test.IntExh);

    // Columns: 22 columns (the tumble option is blank), widths by the rules.
    EXPECT_EQ(22, v.grid_cols);
    // Row 0 holds the titles, so five points make six rows.
    EXPECT_EQ(r.app.test.NumPoints + 1, v.grid_rows);
    for (int col = 0; col < v.grid_cols; ++col) {
        // A column missing from the map is expected to be hidden, so a column that shows up by
        // mistake fails here as well.
        auto it = c.intake_widths.find(col);
        EXPECT_EQ(it == c.intake_widths.end() ? 1 : it->second, v.widths[col]) << "column " << col;
    }
    EXPECT_EQ(c.last_intake_column, r.mw.LastShownColumn);
    for (const auto& [col, title] : c.titles) EXPECT_EQ(title, v.titles[col]) << "column " << col;
    EXPECT_EQ(c.summary, v.summary);
    EXPECT_EQ(c.corr_label, v.corr_label_visible);
    EXPECT_TRUE(v.leakage_visible);

    // The cells show the port's data, the point numbers and the flows.
    for (int row = 1; row < v.grid_rows; ++row) {
        EXPECT_EQ(Format(row, "#0"), v.cells[row][0]);
        // A grid column is the table column plus one, since grid column 0 holds the point number:
        // the lift is table column 0 and grid column 1.
        EXPECT_EQ(r.app.test.Cell(0, row, 0), v.cells[row][1]);
        EXPECT_FALSE(v.cells[row][8].empty()) << "flow of row " << row;
    }

    // The exhaust port: the same columns but never the swirl ones.
    r.app.test.CurPort = 1;
    // The shown port is the one thing changed since the first run, so the differences below come
    // from the side alone.
    const MainScreenView ex = r.Run();
    EXPECT_EQ(1, r.app.test.IntExh);
    EXPECT_EQ(kLightRed, ex.tabs[1].color);
    EXPECT_EQ(kBlue, ex.tabs[0].color);
    EXPECT_EQ(1, ex.widths[10]);
    EXPECT_EQ(1, ex.widths[11]);
    // The limit of the range column follows the shown side. The 0.001 puts it just above the
    // count, so an entry equal to the count is still below the limit.
    EXPECT_DOUBLE_EQ(r.app.RangeCount[1] + 0.001, r.app.test.ColMax[3]);
}

// Each test comes as an inch file and a metric one, and the captions can be checked against each
// other: 1.500 x 25.4 = 38.10 mm for the valve, 3.250 x 25.4 = 82.55, shown as 82.6 mm, for the
// bore, and 28 x 2.54 = 71.12, shown as 71 cm, for the pressure. The correction label is expected
// for the four-cylinder pair alone.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MainScreenFixtures,
    ::testing::Values(
        FixtureCase{"mainwin_2cyl.vxq", false, {"Int #1", "Exh #1", "Int #2"}, "Exh #2", kShownBench4, 12,
                    kEnglishTitles,
                    {"1  1.500\" Valve", "9:10 am  11/14/2026", "3.250\" Bore Adapter", " Test Corr.",
                     "28\" Test Pres.", "J. Marsh"},
                    false},
        FixtureCase{"mainwin_2cyl_m.vxq", true, {"Int #1", "Exh #1"}, "Exh #2", kShownBench4, 12, kMetricTitles,
                    {"1  38.10mm Valve", "9:10 am  11/14/2026", "82.6mm Bore Adapter", " Test Corr.", "71cm Test Pres.",
                     "J. Marsh"},
                    false},
        FixtureCase{"mainwin_4cyl.vxq", false, {"Int #1", "Exh #1", "Int #2", "Exh #2", "Int #3"}, "Exh #4",
                    kShownOrifice, 8, {{3, "Range"}, {6, "Test Temp"}, {7, "Flow Temp"}, {8, "CFM"}},
                    {"1  1.380\" Valve", "9:10 am  11/14/2026", "3.250\" Bore Adapter", " Test Corr.",
                     "28\" Test Pres.", "J. Marsh"},
                    true},
        FixtureCase{"mainwin_4cyl_m.vxq", true, {"Int #1", "Exh #1"}, "Exh #4", kShownOrifice, 8,
                    {{1, "Lift mm"}, {8, "LPS"}},
                    {"1  35.05mm Valve", "9:10 am  11/14/2026", "82.6mm Bore Adapter", " Test Corr.",
                     "71cm Test Pres.", "J. Marsh"},
                    true},
        FixtureCase{"mainwin_8cyl.vxq", false, {"I 1", "E 1", "I 2", "E 2"}, "E 8", kShownBench3, 8,
                    {{1, "Lift \""}, {8, "CFM"}},
                    {"1  2.020\" Valve", "9:10 am  11/14/2026", "4.030\" Bore Adapter", " Test Corr.",
                     "28\" Test Pres.", "R. Talbot"},
                    false},
        FixtureCase{"mainwin_8cyl_m.vxq", true, {"I 1", "E 1"}, "E 8", kShownBench3, 8, {{1, "Lift mm"}, {8, "LPS"}},
                    {"1  51.31mm Valve", "9:10 am  11/14/2026", "102.4mm Bore Adapter", " Test Corr.",
                     "71cm Test Pres.", "R. Talbot"},
                    false}),
    FixtureName);

// The side picks the spec: test option 0 for the intake, 1 for the exhaust. A point with a digit
// after it stays, as in 25.5. The unit is put behind the number as it stands; the caption converts
// nothing.
TEST(SummaryCaptions, AConvertedTestPressureShowsWithoutItsDanglingPoint) {
    TestTables t;
    InitSpecMenuTables(t);
    t.PresUnit = "\"";
    t.Spec(kSecTestOptions, 0) = "28.";  // 71.1 cm converted by the "###0.#" mask
    t.Spec(kSecTestOptions, 1) = "25.5";
    EXPECT_EQ("28\" Test Pres.", TestPresCaption(t));
    t.IntExh = 1;
    EXPECT_EQ("25.5\" Test Pres.", TestPresCaption(t));
    t.PresUnit = "cm";
    t.Spec(kSecTestOptions, 1) = "71.";
    EXPECT_EQ("71cm Test Pres.", TestPresCaption(t));
}

TEST(DrawTabs, NoTestShowsTheAdviceAndKeepsThePortStep) {
    Refresh r;
    r.app.TestLoaded = 0;
    r.mw.PortStep = 2;
    const MainScreenView v = r.Run();
    EXPECT_FALSE(v.test_shown);
    EXPECT_FALSE(v.frames_visible);
    EXPECT_FALSE(v.page_edges_visible);
    EXPECT_TRUE(v.no_test_texts_visible);
    // Both texts are compared letter for letter, double spaces included, so a change of wording in
    // the refresh has to be made here too.
    EXPECT_EQ("Click on 'File' in the upper left corner, then select 'New' to start a new test, or one of the 'Open' "
              "options to open a previous test.",
              v.label8);
    EXPECT_EQ("Note:  If starting a New Test, it is usually best to first Open a previous test which is simular to the "
              "New Test you will be running (similar head specs, similar test lifts, similar data to record, etc.)  "
              "This previous test will then be the 'pattern' or 'template' for the New Test and will save you from "
              "having to type in many specs to describe this New Test.  This also ensures consistency between your "
              "tests and reduces the possibility of errors.",
              v.label9);
    // The step is neither taken nor dropped: it stays pending for a refresh that has a test to
    // apply it to.
    EXPECT_EQ(2, r.mw.PortStep);
    EXPECT_TRUE(v.tab_lines.empty());
}

// Found by the monkey: with no test open the kept port step was taken again by every refresh, and
// the port shown went below the first port (the readings screen then stored a lift outside the
// tables).
TEST(DrawTabs, WithNoTestTheKeptPortStepLeavesThePortShownAPort) {
    // Covers both kinds of step in both directions: 1 reopens the readings screen, 2 does not.
    for (const int step : {-1, 1, -2, 2}) {
        SCOPED_TRACE(step);
        Refresh r;
        r.app.TestLoaded = 0;
        // The step is set again for each of the twenty refreshes, so even a drift of one port per
        // refresh would leave the range: steps of -1 from port 0 would end at -20.
        for (int i = 0; i < 20; ++i) {
            r.mw.PortStep = step;
            r.Run();
            EXPECT_GE(r.app.test.CurPort, 0);
            // With no test the port count may be 0; the upper bound is then 1, which leaves port 0
            // as the one accepted value.
            EXPECT_LT(r.app.test.CurPort, std::max(r.app.test.PortCnt, 1));
        }
        EXPECT_EQ(step, r.mw.PortStep);
    }
}

TEST(DrawTabs, ShapeOfTheTestIsMadeSane) {
    Refresh r;
    // Three points are below the smallest count and become five. The count is kept twice, as a
    // number and as the text of test option 2, and both must follow.
    r.Blank(1, 3);
    // A negative value counts as 0, which means one cylinder and so two ports. An empty spec is
    // written back as "0" as well.
    r.app.test.Spec(kSecHead, 20) = "-3";
    r.app.test.Spec(kSecHead, 21) = "-1";
    r.app.test.Spec(kSecHead, 22) = "";
    const MainScreenView v = r.Run();
    EXPECT_EQ(5, r.app.test.NumPoints);
    EXPECT_EQ("5", r.app.test.Spec(kSecTestOptions, 2));
    EXPECT_EQ("0", r.app.test.Spec(kSecHead, 20));
    EXPECT_EQ("0", r.app.test.Spec(kSecHead, 21));
    EXPECT_EQ("0", r.app.test.Spec(kSecHead, 22));
    EXPECT_EQ(2, r.app.test.PortCnt);
    EXPECT_EQ("Int #1", v.tabs[0].caption);
    EXPECT_EQ("Exh #1", v.tabs[1].caption);
    EXPECT_FALSE(v.tabs[2].visible);
    EXPECT_EQ(6, v.grid_rows);
}

TEST(DrawTabs, TabStripLinesLeaveTheMarkedTabOpen) {
    Refresh r;
    r.Blank(2, 5);
    r.app.test.CurPort = 1;
    r.geo.picture3_width = 10000;
    const MainScreenView v = r.Run();
    // Four tabs with five gaps of 100 share what is left after 200 for the edges: (10000 - 200 -
    // 500) / 4 = 2325.
    const double W = (10000 - 200 - 100.0 * 5) / 4;
    // Six lines per tab, then the four lines of the base.
    ASSERT_EQ(4u * 6 + 4, v.tab_lines.size());
    // The fourth of the six lines of tab 0 is its top edge, here from 240 to 160 + 2325 = 2485.
    const StripLine& first_top = v.tab_lines[3];
    EXPECT_DOUBLE_EQ(240, first_top.x1);
    EXPECT_DOUBLE_EQ(60, first_top.y1);
    EXPECT_DOUBLE_EQ(160 + W, first_top.x2);
    EXPECT_EQ(kWhite, first_top.color);
    EXPECT_EQ(kBlack, v.tab_lines[4].color);
    // The base lines follow the 4 x 6 tab lines, so they start at index 24. With tab 1 marked, the
    // left part runs from 2525 back to 100 and the right part from 9900 back to 4950. The gap
    // between 2525 and 4950 is what joins the marked tab to the page.
    const StripLine& base_left = v.tab_lines[24];
    EXPECT_DOUBLE_EQ(100 + (W + 100) * 1, base_left.x1);
    EXPECT_DOUBLE_EQ(100, base_left.x2);
    const StripLine& base_right = v.tab_lines[27];
    EXPECT_DOUBLE_EQ(9900, base_right.x1);
    EXPECT_DOUBLE_EQ(100 + (W + 100) * 2, base_right.x2);
    // The caption is narrower than its tab: 2325 - 80 = 2245 wide, starting 140 inside the tab's
    // left edge at 2525.
    EXPECT_DOUBLE_EQ(W - 80, v.tabs[1].width);
    EXPECT_DOUBLE_EQ(100 + W + 100 + 140, v.tabs[1].left);
    EXPECT_TRUE(v.tabs[1].marked);
    // The page edges.
    EXPECT_DOUBLE_EQ(6000, v.page_edges[0].y2);
    EXPECT_DOUBLE_EQ(9900, v.page_edges[1].x2);
}

// A step of 1 or -1 comes from the readings screen and reopens it; 2 or -2 just moves the port.
// The port is held within 0 to 3: stepping up from 3 stays there, yet a readings step still
// reopens the screen. A port of 9 without a step is brought back to 3.
TEST(DrawTabs, PortStepMovesOnePortAndOnlyTheReadingsStepReopensThem) {
    struct Case {
        int start;
        int step;
        int port;
        bool reopen;
    };
    const Case cases[] = {{0, 2, 1, false}, {3, 2, 3, false}, {3, 1, 3, true}, {0, -2, 0, false}, {2, -1, 1, true},
                          {9, 0, 3, false}};
    for (const Case& c : cases) {
        Refresh r;
        r.Blank(2, 5);
        r.app.test.CurPort = c.start;
        r.mw.PortStep = c.step;
        const MainScreenView v = r.Run();
        EXPECT_EQ(c.port, r.app.test.CurPort) << c.start << " " << c.step;
        EXPECT_EQ(c.reopen, v.reopen_readings) << c.start << " " << c.step;
        EXPECT_EQ(0, r.mw.PortStep);
    }
}

TEST(DrawTabs, APortStepWaitsUntilTheReadingsScreenHasClosed) {
    Refresh r;
    r.Blank(2, 5);
    r.app.test.CurPort = 1;
    r.mw.PortStep = 1;
    r.app.link.ReadingsOpen = 1;  // F9 hid the screen; its loop has not returned yet
    MainScreenView v = r.Run();
    EXPECT_EQ(1, r.app.test.CurPort);
    EXPECT_FALSE(v.reopen_readings);
    // The step has to survive this refresh, because the next one takes it: port 1 plus 1 gives
    // port 2.
    EXPECT_EQ(1, r.mw.PortStep);

    r.app.link.ReadingsOpen = 0;
    v = r.Run();
    EXPECT_EQ(2, r.app.test.CurPort);
    EXPECT_TRUE(v.reopen_readings);
    EXPECT_EQ(0, r.mw.PortStep);
}

// Test option 6 set to "1" means typed flows. It overrules option 7, which asks for the test
// temperature: column 6 stays hidden even so.
TEST(DrawTabs, FlowsEnteredDirectlyHideRangePressuresTemperaturesAndLeakage) {
    Refresh r;
    r.Blank(2, 5);
    r.app.test.Spec(kSecTestOptions, 6) = "1";
    r.app.test.Spec(kSecTestOptions, 7) = "1";
    for (int p = 0; p < kPortCount; ++p) r.app.test.PortLeak[p] = "2.5";
    MainScreenView v = r.Run();
    for (int c = 3; c <= 7; ++c) EXPECT_EQ(1, v.widths[c]) << c;
    EXPECT_FALSE(v.leakage_visible);
    // The leakages of ports 0 to 15 are taken off although this test uses just four of them. Entry
    // 16 is outside that range and keeps its value.
    for (int p = 0; p <= 15; ++p) EXPECT_EQ("0", r.app.test.PortLeak[p]);
    EXPECT_EQ("2.5", r.app.test.PortLeak[16]);

    // The square-root benches show the test temperature and barometer even then.
    r.app.test.Spec(kSecBench, 0) = "8";
    // Starts at "0" so that the "1" checked below can come only from the refresh, which writes the
    // choice back into the specs as well as showing the column.
    r.app.test.Spec(kSecTestOptions, 8) = "0";
    v = r.Run();
    EXPECT_EQ(1, v.widths[3]);
    EXPECT_EQ(500, v.widths[6]);
    EXPECT_EQ(500, v.widths[12]);
    EXPECT_EQ("1", r.app.test.Spec(kSecTestOptions, 7));
    EXPECT_EQ("1", r.app.test.Spec(kSecTestOptions, 8));
}

// Found by the shop-day monkey: with flows typed directly the refresh took the leakages off without
// marking the test changed, so a test saved just before kept other leakages in its file than in the
// tables, and nothing asked to save them. A leakage that already reads 0 (or is empty, as the file
// keeps it) is left as it is, so such a test opens and closes without a change.
TEST(DrawTabs, TypedFlowsTakeOffTheLeakagesAsAChangeOfTheTest) {
    // The leakage is judged by its value but kept as text: " 0" and ".0" count as zero and stay
    // exactly as typed, while "-.3" is a value and becomes "0".
    struct Case {
        const char* what;
        std::vector<std::string> before;  // ports 0..3
        std::vector<std::string> after;
        bool changed;
    };
    const Case cases[] = {
        {"leakages with a value", {"1.4", "", "0", "-.3"}, {"0", "", "0", "0"}, true},
        {"one leakage left with a value", {"0", "0", "0", "2"}, {"0", "0", "0", "0"}, true},
        {"leakages taken off before", {"0", "", " 0", ".0"}, {"0", "", " 0", ".0"}, false},
        {"no leakage at all", {"", "", "", ""}, {"", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Refresh r;
        r.Blank(2, 5);
        r.app.test.Spec(kSecTestOptions, 6) = "1";
        for (int p = 0; p < 4; ++p) r.app.test.PortLeak[p] = c.before[p];
        // Both flags start at 0, so a 1 found after the run was set by the refresh itself.
        r.app.test.TestChanged = 0;
        r.app.AutoSavePending = 0;
        r.Run();
        for (int p = 0; p < 4; ++p) EXPECT_EQ(c.after[p], r.app.test.PortLeak[p]) << "port " << p;
        EXPECT_EQ(c.changed ? 1 : 0, r.app.test.TestChanged);
        EXPECT_EQ(c.changed ? 1 : 0, r.app.AutoSavePending) << "the next refresh writes the current work";
        EXPECT_TRUE(r.events.empty()) << "this refresh saved nothing";
    }

    // Flows calculated from the readings keep their leakages.
    Refresh calculated;
    // The counterpart: with option 6 at "0" the leakage is part of the calculation, so neither the
    // value nor the change flag may move.
    calculated.Blank(2, 5);
    calculated.app.test.Spec(kSecTestOptions, 6) = "0";
    calculated.app.test.PortLeak[0] = "1.4";
    calculated.Run();
    EXPECT_EQ("1.4", calculated.app.test.PortLeak[0]);
    EXPECT_EQ(0, calculated.app.test.TestChanged);
}

// The square-root benches record the test temperature and the barometer: the refresh sets those
// choices as a change of the test (a Save made before it would otherwise keep the old ones).
TEST(DrawTabs, ASquareRootBenchSetsTemperatureAndBarometerAsAChangeOfTheTest) {
    for (const char* bench : {"8", "9"}) {
        SCOPED_TRACE(bench);
        Refresh r;
        r.Blank(1, 5);
        r.app.test.Spec(kSecBench, 0) = bench;
        // One of the two choices is already right. A single one that has to be set is enough to
        // mark the test as changed.
        r.app.test.Spec(kSecTestOptions, 7) = "0";
        r.app.test.Spec(kSecTestOptions, 8) = "1";
        r.Run();
        EXPECT_EQ("1", r.app.test.Spec(kSecTestOptions, 7));
        EXPECT_EQ("1", r.app.test.Spec(kSecTestOptions, 8));
        EXPECT_EQ(1, r.app.test.TestChanged);
        EXPECT_EQ(1, r.app.AutoSavePending);

        // Set already: nothing changes.
        r.app.test.TestChanged = 0;
        r.app.AutoSavePending = 0;
        // A second refresh must find nothing to do. If it set the flags again, each refresh would
        // lead to another autosave.
        r.Run();
        EXPECT_EQ(0, r.app.test.TestChanged);
        EXPECT_EQ(0, r.app.AutoSavePending);
    }
}

// Save and reopen give back the tables: a test with typed flows saved, then refreshed, then saved as
// the user's Save does (only when changed), is read back with the leakages the tables hold.
TEST(DrawTabs, ATestWithTypedFlowsIsReadBackAsTheTablesHoldIt) {
    // In the first round the refresh turns "1.4" into "0", so the file just written is out of date
    // until the second save. In the second round the empty leakages stay empty, no second save
    // runs and the file already agrees.
    for (const bool leakages_left : {true, false}) {
        SCOPED_TRACE(leakages_left ? "leakages left from calculated flows" : "leakages taken off before");
        Refresh r;
        r.Load("mainwin_4cyl.vxq");
        r.app.test.Spec(kSecTestOptions, 6) = "1";
        for (int p = 0; p < r.app.test.PortCnt; ++p) r.app.test.PortLeak[p] = leakages_left ? "1.4" : "";
        const std::string path = (r.home.Path() / "Typed flows").string();
        // SaveSpecFile takes its request from the shared fileio fields, so kind, mode and path are
        // all filled in before each call.
        auto save = [&]() {
            r.app.fileio.FileKind = kFileTest;
            r.app.fileio.UseWinDialog = 0;
            r.app.fileio.SaveMode = 3;
            r.app.fileio.WorkFile = path;
            SaveSpecFile(r.app, r.prompt);
        };
        save();
        ASSERT_TRUE(std::filesystem::exists(path));
        r.app.test.TestChanged = 0;
        r.Run();
        EXPECT_EQ(leakages_left ? 1 : 0, r.app.test.TestChanged) << "only leakages taken off are a change";
        // The user's Save writes only a changed test.
        if (r.app.test.TestChanged == 1) save();

        AppState again;
        // A second app state in the same home has nothing in memory from the first, so what it
        // holds after opening came from the file.
        testing::PrepareState(again, r.home);
        ScriptedPrompt quiet;
        again.fileio.FileKind = kFileTest;
        again.fileio.UseWinDialog = 1;
        FileHooks pick;
        // Stands in for the user's choice in the system dialog and returns the saved path.
        pick.SystemFileDialog = [path](const SystemDialogRequest&) -> std::optional<std::string> { return path; };
        int mode = kOpenDialog;
        OpenSpecFile(again, quiet, mode, pick);
        ASSERT_EQ(0, again.fileio.OpenFailed);
        for (int p = 0; p < r.app.test.PortCnt; ++p)
            EXPECT_EQ(again.test.PortLeak[p], r.app.test.PortLeak[p]) << "port " << p;
    }
}

// The grid grows by groups: 14 columns at the base, 8 tumble columns make 22, and 16 probe columns
// make 38. Within a group the unused columns remain but are hidden: nine probes show columns 22 to
// 30 and hide 31.
TEST(DrawTabs, OptionalColumnsByTheTestOptions) {
    struct Case {
        // Used just to label a failure; the spec is set from n and value.
        const char* option;  // "n=value"
        int n;
        const char* value;
        std::map<int, int> widths;
        int cols;
    };
    const Case cases[] = {
        {"stability shown", 6, "2", {{9, 500}}, 14},
        {"L/D rows hide L/D", 14, "1", {{2, 1}}, 14},
        {"dew point", 9, "2", {{13, 500}}, 14},
        {"swirl without spread", 10, "1", {{10, 500}, {11, 1}}, 14},
        {"swirl with spread", 10, "4", {{10, 500}, {11, 500}}, 14},
        {"two tumble columns", 11, "2", {{14, 600}, {15, 600}, {16, 1}}, 22},
        {"eight tumble columns", 11, "8", {{14, 600}, {21, 600}}, 22},
        {"nine probes", 18, "1", {{22, 500}, {30, 500}, {31, 1}}, 38},
        {"velocity map probe", 18, "3", {{22, 500}, {23, 1}}, 38},
        {"sixteen probes", 18, "5", {{22, 500}, {37, 500}}, 38},
    };
    for (const Case& c : cases) {
        Refresh r;
        r.Blank(1, 5);
        r.app.test.Spec(kSecBench, 0) = "4";
        r.app.test.Spec(kSecTestOptions, c.n) = c.value;
        const MainScreenView v = r.Run();
        SCOPED_TRACE(c.option);
        EXPECT_EQ(c.cols, v.grid_cols);
        for (const auto& [col, w] : c.widths) EXPECT_EQ(w, r.mw.GridColWidth[col]) << "column " << col;
    }
}

TEST(DrawTabs, PictureModeWidensTheFirstProbeColumn) {
    Refresh r;
    r.Blank(1, 5);
    // In this mode one wide column replaces the probes. The grid keeps all 38 columns, but the
    // last shown one is 22.
    r.app.test.Spec(kSecTestOptions, 18) = "4";
    const MainScreenView v = r.Run();
    EXPECT_EQ(1, r.app.test.PictureMode);
    EXPECT_EQ(38, v.grid_cols);
    EXPECT_EQ(2500, v.widths[22]);
    EXPECT_EQ("Picture File", v.titles[22]);
    EXPECT_EQ("Browse", v.command3_caption);
    EXPECT_EQ("Picture File ", v.label6_16);
    EXPECT_FALSE(v.command3_visible);
    EXPECT_EQ(22, r.mw.LastShownColumn);
}

// Two flags work together. AutoSavePending says that something changed since the last autosave and
// is cleared by the refresh; TestChanged says that the user's own file is behind and outlives the
// autosave. A save needs both.
TEST(DrawTabs, AutosaveOncePerBatchOfChanges) {
    Refresh r;
    r.Blank(1, 5);
    r.app.test.TestChanged = 1;
    r.app.AutoSavePending = 1;
    r.Run();
    // The readings are closed before the work is written, and the notice stays up until the save
    // is over.
    EXPECT_EQ((std::vector<std::string>{"notice", "close readings", "close readings", "save mode 1", "hide"}),
              r.events);
    EXPECT_DOUBLE_EQ(kAutoSaveWait, r.delay.Total());
    EXPECT_EQ(1, r.app.link.StopReadings);
    EXPECT_EQ(0, r.app.AutoSavePending);
    EXPECT_EQ(1, r.app.test.TestChanged) << "only an explicit save clears the change flag";

    r.events.clear();
    r.Run();
    EXPECT_TRUE(r.events.empty()) << "no change since the last refresh";

    r.app.test.TestChanged = 0;
    // A pending autosave on an unchanged test is dropped, not kept: the flag goes to 0 though
    // nothing is written.
    r.app.AutoSavePending = 1;
    r.Run();
    EXPECT_TRUE(r.events.empty()) << "an unchanged test is not written";
    EXPECT_EQ(0, r.app.AutoSavePending);
}

// Found by the monkey: a head's Open dialog was up (its wait lets the main window's refresh run) when
// the refresh autosaved; the dialog then read "test" as the kind of file it was for (its title and
// buttons became those of a test's, the Filter button outside its smaller window).
TEST(DrawTabs, AutosaveLeavesTheRequestOfAFileDialogOpenMeanwhile) {
    // The autosave borrows the same fileio fields that an open dialog reads. It sets them for its
    // own save and must put all of them back.
    Refresh r;
    r.Blank(1, 5);
    r.app.test.TestChanged = 1;
    r.app.AutoSavePending = 1;
    r.app.fileio.FileKind = kFileHead;
    r.app.fileio.SaveMode = 2;
    r.app.fileio.BlankAfterSave = 1;
    // Starts at -1 so that a hook that is never called fails the check instead of passing by
    // chance.
    int kind_saved = -1;
    r.hooks.SaveCurrentWork = [&]() { kind_saved = r.app.fileio.FileKind; };
    r.Run();
    EXPECT_EQ(kFileTest, kind_saved) << "the work file is a test";
    EXPECT_EQ(kFileHead, r.app.fileio.FileKind);
    EXPECT_EQ(2, r.app.fileio.SaveMode);
    EXPECT_EQ(1, r.app.fileio.BlankAfterSave);
}

TEST(DrawTabs, AutosaveWritesTheCurrentWorkFile) {
    Refresh r;
    r.Load("mainwin_4cyl.vxq");
    // Removed first, so finding it after the run shows that this refresh wrote it.
    std::filesystem::remove(r.home.File(kCurrentWorkFile));
    r.app.test.Cell(0, 3, 0) = ".111";
    r.app.test.TestChanged = 1;
    r.app.AutoSavePending = 1;
    // The real save runs here with the request the refresh has filled in; the test sets no kind,
    // mode or path itself.
    r.hooks.SaveCurrentWork = [&]() { SaveSpecFile(r.app, r.prompt); };
    r.Run();
    ASSERT_TRUE(r.home.Has(kCurrentWorkFile));

    AppState again;
    testing::PrepareState(again, r.home);
    ScriptedPrompt quiet;
    // This mode opens the current work file, so no dialog hook is needed.
    int mode = kOpenCurrentWork;
    OpenSpecFile(again, quiet, mode);
    EXPECT_EQ(0, again.fileio.OpenFailed);
    EXPECT_EQ(".111", again.test.Cell(0, 3, 0));
}

TEST(DrawTabs, FirstErrorOfARefreshIsReportedAndTheRefreshGoesOn) {
    Refresh r;
    r.Blank(2, 5);
    r.app.test.TestChanged = 1;
    r.app.AutoSavePending = 1;
    bool failed = false;
    r.hooks.SaveCurrentWork = [&]() {
        // Set before the throw, so ProcessEvents starts to fail only once the save has failed.
        // That makes the save's error the first one and the others later ones.
        failed = true;
        throw std::runtime_error("Disk not ready");
    };
    r.hooks.ProcessEvents = [&]() {
        if (failed) throw std::runtime_error("Later errors are silent");
    };
    // One message is scripted, for the first error. The later ones must pass without a message.
    r.prompt.ExpectMessage("DrawTabsEr Err =  5  Disk not ready", "", Buttons::OK, Answer::OK);
    const MainScreenView v = r.Run();
    EXPECT_TRUE(r.prompt.AllShown());
    EXPECT_TRUE(v.test_shown);
    EXPECT_EQ("hide", r.events.back()) << "the notice goes away after a failed save";
    // All four tabs of the two cylinders are still drawn, so the work after the failed save was
    // not skipped.
    EXPECT_EQ(4, static_cast<int>(std::count_if(v.tabs.begin(), v.tabs.end(), [](const TabCaption& t) { return t.visible; })));
}

// Port 1 has no time and shows that of port 0, not of a neighbour: port 2 has a time of its own
// and is not used for it.
TEST(DrawTabs, PortWithoutATestTimeShowsThatOfPortZero) {
    Refresh r;
    r.Blank(2, 5);
    r.app.test.PortTestTime[0] = "8:05 am";
    r.app.test.PortTestDate[0] = "03/02/2026";
    r.app.test.PortTestTime[2] = "1:15 pm";
    r.app.test.PortTestDate[2] = "03/03/2026";
    r.app.test.CurPort = 1;
    EXPECT_EQ("8:05 am  03/02/2026", r.Run().summary[1]);
    r.app.test.CurPort = 2;
    EXPECT_EQ("1:15 pm  03/03/2026", r.Run().summary[1]) << "a port with a time of its own keeps it";
}

// Five points from .100 to .500 are .400 / 4 = .100 apart. L/D is the lift over the valve size:
// .100 / 1.500 = .0667, shown as .067.
TEST(DrawTabs, PortWithoutLiftsGetsTheLiftsOfTheTestOptions) {
    Refresh r;
    r.Blank(1, 5);
    const MainScreenView v = r.Run();
    EXPECT_EQ(".100", v.cells[1][1]);
    EXPECT_EQ(".500", v.cells[5][1]);
    EXPECT_EQ(".067", v.cells[1][2]) << "L/D from the 1.500 valve";
}

// The refreshes are counted across runs, so all of them must use the same Refresh. A TipShown
// entry of 2 keeps the tip away even when it is due.
TEST(DrawTabs, HelpTipIsDueAfterTheEighthRefresh) {
    Refresh r;
    r.Blank(1, 5);
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(r.Run().show_tip23) << i;
    EXPECT_TRUE(r.Run().show_tip23);
    r.app.config.TipShown[23] = 2;
    EXPECT_FALSE(r.Run().show_tip23);
}

// The format is chosen anew at each refresh: bench "0" gives two decimals and bench "1" one, with
// no reload of the test in between.
TEST(DrawTabs, FlowFormatFollowsTheBench) {
    Refresh r;
    r.Blank(1, 5);
    r.app.test.Spec(kSecBench, 0) = "0";
    r.Run();
    EXPECT_EQ("#####.00", r.app.test.FlowFmt);
    r.app.test.Spec(kSecBench, 0) = "1";
    r.Run();
    EXPECT_EQ("#####.0", r.app.test.FlowFmt);
}

TEST(DrawTabs, FloppyModeIsClearedAndTheGridStartsAtItsFirstCell) {
    Refresh r;
    r.Blank(1, 5);
    r.app.fileio.FloppyMode = 1;
    const MainScreenView v = r.Run();
    EXPECT_EQ(0, r.app.fileio.FloppyMode);
    EXPECT_EQ(1, v.current_row);
    EXPECT_EQ(1, v.current_col);
    EXPECT_EQ(450, v.title_row_height);
    EXPECT_EQ(0, r.mw.VelMapShown);
}

// The view read the shown port's leakage; the tables may hold another one by the time it is shown.
TEST(MainScreen, LeakageStoredSinceTheViewWasMade) {
    // The last two cases put the port just outside the table on either side. The answer must then
    // be false without reading a leakage, although the texts differ.
    struct Case {
        const char* name;
        bool test_shown;
        int port;
        const char* in_view;
        const char* in_tables;
        bool stored_since;
    };
    const Case cases[] = {
        {"the same leakage", true, 1, "1.5", "1.5", false},
        {"another one stored meanwhile", true, 1, "1.5", "2", true},
        {"emptied meanwhile", true, 0, "1.5", "", true},
        {"no test shown", false, 1, "", "2", false},
        {"the port still stepped past the first", true, -1, "1.5", "2", false},
        {"the port still stepped past the last", true, kPortCount, "1.5", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTables t;
        t.CurPort = c.port;
        // All ports get the same text, so the result depends on the comparison and the port's
        // range, not on which entry is read.
        for (auto& leak : t.PortLeak) leak = c.in_tables;
        MainScreenView view;
        view.test_shown = c.test_shown;
        view.leakage = c.in_view;
        EXPECT_EQ(c.stored_since, LeakageStoredSinceView(t, view));
    }
}

}  // namespace
}  // namespace corvanta
