// The current test: its specs, recorded data, per-port leakage and times, counts, change flags,
// and the titles and accepted ranges of the grid columns for the current units and options.
// Values are text, as they are stored; numeric readers take Val of the text.
#pragma once

#include <array>
#include <string>

namespace corvanta {

inline constexpr int kSpecCount = 252;     // SpecValue 0..251 (250 is the last one kept in a file)
inline constexpr int kPortCount = 17;      // ports 0..16; port 2k intake, 2k+1 exhaust of cylinder k+1
inline constexpr int kPointCount = 30;     // lift points 1..30, stored at point - 1
inline constexpr int kDataColumnCount = 39;  // data columns 0..38 (38 never used)
inline constexpr int kGridColumnCount = 41;  // ColTitle/ColMax/ColMin 0..40 (grid column = data column + 1)

// Spec sections (also the menu numbers of each spec screen and of the drop-down list files).
enum SpecSection : int {
    kSecBench = 1,
    kSecHead = 2,
    kSecTestOptions = 3,
    kSecEngine = 4,
    kSecHeadDetails = 5,
    kSecCalibration = 6,
    kSecWeather = 7,
    kSecEnd = 8,
};

// Kinds of spec entries.
enum SpecKindValue : int { kKindTyped = 0, kKindList = 1, kKindLongText = 2 };

using SpecTable = std::array<std::string, kSpecCount>;
using PointRow = std::array<std::string, kDataColumnCount>;
using PortData = std::array<PointRow, kPointCount>;
using DataTable = std::array<PortData, kPortCount>;

struct TestTables {
    // Specs and their sections. SectionStart and SpecKind are built once by InitSpecMenuTables.
    SpecTable SpecValue;
    std::array<int, 18> SectionStart{};
    std::array<int, 251> SpecKind{};
    // Specs of a previewed, compared or filtered file, the master bench specs and the like.
    SpecTable PreviewSpecs;

    // Recorded data: TestData[port][point - 1][data column]. An empty text was not recorded.
    DataTable TestData;
    std::array<std::string, kPortCount> PortLeak;
    std::array<std::string, kPortCount> PortTestTime;  // "h:mm am/pm"
    std::array<std::string, kPortCount> PortTestDate;  // "mm/dd/yyyy"

    int NumPoints = 0;  // lift points (grid rows), at most 30
    int PortCnt = 0;    // ports in use, 2 per cylinder
    int CurPort = 0;    // port shown on the main screen
    int IntExh = 0;     // 0 intake, 1 exhaust

    // Change flags since the last open or save.
    int TestChanged = 0;
    int HeadChanged = 0;
    int EngineChanged = 0;

    // Comments of the test, the head and the engine (lines joined by CR LF).
    std::string TestComments;
    std::string HeadComments;
    std::string EngineComments;

    // Grid column titles and accepted ranges, indexed by grid column (data column + 1).
    std::array<std::string, kGridColumnCount> ColTitle;
    std::array<double, kGridColumnCount> ColMax{};
    std::array<double, kGridColumnCount> ColMin{};

    // Unit marks and number formats of the current unit system.
    std::string PresUnit = "\"";
    std::string LenUnit = "\"";
    std::string LiftFmt = "##.000";
    std::string FlowFmt = "#####.0";

    int PictureMode = 0;                     // 1: data column 21 holds a picture file per row
    std::array<double, 17> VelMapValues{};  // velocity at each probe location

    // Spec n of a section, e.g. Spec(kSecHead, 20) is head spec 20.
    std::string& Spec(int section, int n) { return SpecValue[SectionStart[section] + n]; }
    const std::string& Spec(int section, int n) const { return SpecValue[SectionStart[section] + n]; }
    // Val of spec n of a section.
    double SpecNum(int section, int n) const;

    // Data cell by port, 1-based point and data column.
    std::string& Cell(int port, int point, int column) { return TestData[port][point - 1][column]; }
    const std::string& Cell(int port, int point, int column) const { return TestData[port][point - 1][column]; }

    // Blanks every data cell.
    void EraseTestData();
};

// Flows typed directly (test option 6 is 1) carry no leakage: the leakage of every port shown (0 to 15)
// that reads as a number other than 0 becomes "0", and the test is marked changed. A leakage that is
// empty or reads 0 is left as it is, so a test saved that way opens and closes unchanged. True when a
// leakage changed; nothing happens while the flows are calculated.
bool ClearLeakagesOfTypedFlows(TestTables& t);

}  // namespace corvanta
