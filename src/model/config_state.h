// What the program remembers between runs besides the preferences: the Test History list, the
// report and graph choices, the library filter, print, graph and readings-screen settings (the
// configuration file), the last bench test correction, and the register values read at run time.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace corvanta {

inline constexpr int kHistEntries = 101;  // HistoryLog entries 0..100 (at most 100 in use)
inline constexpr int kHistStored = 100;   // entries written to the configuration file
inline constexpr int kTipCount = 40;      // TipShown 0..39
inline constexpr int kPrintOptions = 16;  // PrintOptions 0..15
inline constexpr int kFilterCrits = 5;    // filter criteria 0..4

// The Test History list: 17 parallel members, entry 0 the current test, entry 1 the test before.
struct HistoryLog {
    std::array<std::string, kHistEntries> HistHeadNum;     // head number (head spec 24)
    std::array<std::string, kHistEntries> HistIntVlvs;     // "1", "2" or "3"
    std::array<std::string, kHistEntries> HistIntVlvDia;   // head spec 1
    std::array<std::string, kHistEntries> HistExhVlvs;
    std::array<std::string, kHistEntries> HistExhVlvDia;   // head spec 11
    std::array<std::string, kHistEntries> HistPoints;      // lift points; + 5000 for a metric test
    std::array<std::string, kHistEntries> HistPorts;
    std::array<int, kHistEntries> HistSave{};               // 1 = kept, never dropped
    std::array<int, kHistEntries> HistGraph{};              // 1 = marked for multi-test graphs
    std::array<std::string, kHistEntries> HistTitle;       // standard graph title
    std::array<std::string, kHistEntries> HistFile;        // full path of the test file
    std::array<std::string, kHistEntries> HistMaxIntFlow;  // engine specs 35..38
    std::array<std::string, kHistEntries> HistMaxIntLift;
    std::array<std::string, kHistEntries> HistMaxExhFlow;
    std::array<std::string, kHistEntries> HistMaxExhLift;
    std::array<std::string, kHistEntries> HistDate;        // PortTestDate(0)
    std::array<std::string, kHistEntries> HistEngFile;     // EnginePath of the test

    // Copies all 17 members of entry from into entry to.
    void CopyEntry(int from, int to) {
        HistHeadNum[to] = HistHeadNum[from];
        HistIntVlvs[to] = HistIntVlvs[from];
        HistIntVlvDia[to] = HistIntVlvDia[from];
        HistExhVlvs[to] = HistExhVlvs[from];
        HistExhVlvDia[to] = HistExhVlvDia[from];
        HistPoints[to] = HistPoints[from];
        HistPorts[to] = HistPorts[from];
        HistSave[to] = HistSave[from];
        HistGraph[to] = HistGraph[from];
        HistTitle[to] = HistTitle[from];
        HistFile[to] = HistFile[from];
        HistMaxIntFlow[to] = HistMaxIntFlow[from];
        HistMaxIntLift[to] = HistMaxIntLift[from];
        HistMaxExhFlow[to] = HistMaxExhFlow[from];
        HistMaxExhLift[to] = HistMaxExhLift[from];
        HistDate[to] = HistDate[from];
        HistEngFile[to] = HistEngFile[from];
    }
};

// The report menu's choices.
struct RptSettings {
    int RptPresMode = 0;     // 0 correct to the entered pressures, 1 as tested
    std::string RptPresInt;  // intake test pressure to correct to
    std::string RptPresExh;
    int RptCylSel = 0;       // 0 all cylinders, 1 average, k >= 2 the (k - 1)-th cylinder
};

// The graph menu's choices.
struct GraphSettings {
    int GraphPresMode = 0;
    std::string GraphPresInt;
    std::string GraphPresExh;
    int GraphCylSel = 0;
    int GraphXAxis = 0;  // 1 = L/D on the x axis
};

// The bench test correction of the current test (kept in the test file) and of the last
// calculation (testcorr.vxq, offered to the next new test).
struct TestCorr {
    std::string CorrFactor;
    std::string CorrMethod;
    std::string CorrMeasCFM;
    std::string CorrStdFlow;
    std::string CorrDate;
};

// The library filter's criteria, parallel members indexed 0..4 (0..2 used).
struct FilterCrit {
    std::array<int, kFilterCrits> FilterJoin{};     // stored for criteria 0 and 1
    std::array<int, kFilterCrits> FilterUsed{};     // stored for criteria 0 and 1
    std::array<std::string, kFilterCrits> FilterText;
    // Entered number or picked list index; nothing when never set (stored as an empty line).
    std::array<std::optional<double>, kFilterCrits> FilterValue1;
    std::array<std::optional<double>, kFilterCrits> FilterValue2;
    std::array<int, kFilterCrits> FilterType{};     // -1 list choice, 1 text, 0 number or date
    std::array<int, kFilterCrits> FilterSection{};  // SpecSection, or -1/-2 comments, -3 test date
    std::array<int, kFilterCrits> FilterIndex{};    // spec number within the section
    std::array<int, kFilterCrits> FilterOp{};       // relationship, numbered by kind
};

// Axis limits of the graphs kept between runs.
struct ScaleLimits {
    double ScaleMinX = 0, ScaleMaxX = 0, ScaleMinY = 0, ScaleMaxY = 0;
    double ScaleMinCrank = 0, ScaleMaxCrank = 0, ScaleMinEngY = 0, ScaleMaxEngY = 0;
    double VelScaleMin = 0, VelScaleMax = 0;
};

// The remaining items of the configuration file KZConFig.VXQ (the history list, the report and
// graph choices, the filter, HistSize, UseWinDialog, TestCategory and TestLoaded live with their
// owners).
struct ConfigSettings {
    // The two reserved lines at the head of the file: ignored by the program, written back as read.
    std::array<std::string, 2> Reserved = {"Corvanta configuration", "3.00"};
    std::array<int, kPrintOptions> PrintOptions{};
    int BeginnerLevel = 0;
    int HeadNumIncr = 0;
    int GridStyle = 0;
    int CrankGraph = 0;
    int MultiTestGraph = 0;
    int CfgSpareValue = 0;
    int LineThick = 0;
    int GraphBackColor = 0;
    int GraphStyle = 0;
    int TdcBdcLabels = 0;
    std::array<int, kTipCount> TipShown{};  // 0 not shown, 1 shown, 2 never show again
    int RptTypeSel = 0;
    int GraphTypeSel = 0;
    int SeparateExhPres = 0;
    int GraphRPM = 0;
    std::array<double, 3> ReZeroCorr{};
    int PrtSummaries = 0;
    int PrtTestCmnts = 0;
    int PrtGrComment = 0;
    int PrtDataTable = 0;
    ScaleLimits Scales;
    int FlowComTop = 0;
    int FlowComLeft = 0;
    std::string GrComment;  // the printed graph comment; lines joined by CR LF
    double SwirlZero = 0;
    int FootSwitchMode = 0;
    double EnterKeyDelay = 0;
    int EnterKeyCount = 0;
    std::string AcrobatPath;
    std::string BrowserPath;
    std::string PicDataFolder;
    long long SavedCompSpeed = 0;   // a long integer
    double SavedRecordDelay = 0;    // single precision
};

// Values of the register files read at run time.
struct RegisterState {
    // 1 master bench specs saved or loaded in this run, -1 a comparison found no master file,
    // 0 not yet known.
    int MasterBenchState = 0;
    std::string WeatherCalDate;
    std::array<double, 5> WeatherCal{};  // 0..2 the weather-station factors; 3 and 4 unused
};

}  // namespace corvanta
