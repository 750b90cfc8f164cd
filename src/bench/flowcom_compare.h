// The comparison of the FlowCom's own settings (set test pressure, leak, range, direction) with
// the test's, for every data block: the decoded fields, the note under the readings, and whether
// the FlowCom's set test pressure should be corrected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

struct TestTables;

// What the comparison needs of the test and the readings screen.
struct CompareInputs {
    int bench_type = 0;            // flow bench spec 0
    bool metric = false;           // PrefValues(18) = 1
    bool at_set_pressures = false; // test option 14 is 3 and PrefValues(21) is 1
    std::string entry_text;        // the readings screen's entry box Text3
    double main_test_pres = 0;     // the number at the start of the main window's test-pressure label
    std::string port_leak;         // PortLeak(CurPort) as stored
    int program_range = 0;         // the readings screen's range list position + 1
    double range_flow = 0;         // the program's full-scale flow of that range (ProgramRangeFlow)
    int IntExh = 0;
    std::string FlowFmt = "#####.0";
    int RangeLoadMode = 0;
    int CalibSensor = 0;
    std::string CalibSensorName;
    std::string previous_note;     // the note's text left by the previous comparison
    int AutoSetPressure = 0;
    int SettingPressure = 0;
};

enum class NoteAction { Keep, Show, Hide };

struct CompareResult {
    // Decoded from the block.
    int FootSwitchDown = 0;
    int TestPresDecimals = 0;
    double FlowComTestPres = 0;
    double FlowComLeak = 0;
    double FlowPresCalibration = 0;
    std::optional<double> FlowComRangeFlow;  // not decoded for bench types 7 and above
    std::string FlowComSide = "Int";

    std::string desired_pres;                // DesiredPres as compared
    std::string frame_caption;               // caption of Frame3D1(0)
    std::optional<std::string> label0;       // Label1(0) at set test pressures
    bool drop_delayed_record = false;        // DelayedRecord := 0
    std::optional<std::string> set_pressure; // SetTestPressure with this desired pressure

    std::string mismatch_list;
    NoteAction note = NoteAction::Keep;
    std::string note_text;
    int note_colour = 0;                     // palette number: 0 black, 12 bright red, -1 unchanged
};

// The program's full-scale flow of range (1..7) on its side: flow bench specs 11..17 intake,
// 18..24 exhaust; the orifice table on the exhaust side of bench types 1 and 2. 0 for range 0.
double ProgramRangeFlow(const TestTables& t, int bench_type, int range, int IntExh, bool metric);

// True when the whole text (blanks around allowed) is a plain decimal number ("28.", "-3", ".5").
bool IsNumberText(std::string_view text);

CompareResult CompareFlowComSettings(std::string_view block, const CompareInputs& in);

}  // namespace corvanta
