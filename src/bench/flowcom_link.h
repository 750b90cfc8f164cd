// The reading cycle of the bench electronics (TakeReading, CheckComPort) and the FlowCom's
// commands (SetTestPressure, ResetFlowCom, ChangeRanges and the Options menu's four commands).
// The readings screen owns one FlowComSession per opening and one FlowComLink over it; the
// screen's own steps (display, foot switch, the note and the entry box) come in through hooks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "bench/com_port.h"
#include "bench/flowcom_block.h"
#include "bench/flowcom_compare.h"
#include "model/services.h"

namespace corvanta {

struct AppState;

// Why the latest readings failed: no answer at all, or answers that cannot be read.
enum class LinkTrouble { None, NoAnswer, Unreadable };

// The readings screen's values that the link reads and writes (one opening; the screen keeps the
// instance for the whole run, so what Load does not reset carries over).
struct FlowComSession {
    int DeviceType = 0;         // 0 FlowCom, 1 first box model, 2 second box model
    int ReadCount = 0;          // readings in this opening (the FlowCom stops counting at 15)
    double ReadTimeout = 5;     // seconds to wait for a reply
    int RecordRequest = 0;
    int HelpOpened = 0;         // the next port message is not shown
    int SettingPressure = 0;    // 1 while SetTestPressure runs
    int RawDataRequest = 0;     // 1: write the raw-data file from the next block
    int RawDisplayMode = 0;     // 1 test, 2 flow: show the raw counts of the next block once
    int AutoSetPressure = 0;    // 1: the program may set the FlowCom's test pressure
    int TestPresDecimals = 0;
    double FlowPresCalibration = 0;
    double FineTestPres = 0;
    int DelayedRecord = 0;
    DateTime RecordAfter;
    double PressureSettleTime = 0;
    int FootSwitchDown = 0;
    std::string FlowComSide = "Int";
    std::array<double, 13> ReadingValue{};
    double LastSetTestPres = 0;  // the FlowCom's set test pressure from the last decoded block
    // 1 once a search of every port found no FlowCom and said so: the readings screen stops asking.
    int PortNotFound = 0;
    // The longest time a block took when it came only after its wait had timed out (seconds; 0:
    // every block came in time).
    double SlowAnswerSeconds = 0;
    // The readings (modes 0, 1 and 4) that failed one after another, why, and on which port; the
    // box about it is shown once an opening (TroubleSaid), the screen's note says the rest.
    LinkTrouble Trouble = LinkTrouble::None;
    std::string TroubleDetail;  // what is wrong with the answers ("cut short: 160 of 320 bytes")
    int TroubleCount = 0;
    int TroublePort = 0;
    // The ports asked in this run of failed readings (bit n for port n): a search of the ports asks
    // a new one at every reading, and the note names them all, not only the last.
    unsigned TroublePorts = 0;
    int TroubleSaid = 0;
    // 1 once the very-early-FlowCom question was answered No in this opening: it is not asked
    // again until the screen opens again (the blocks of that size are read as they come).
    int EarlyAnsweredNo = 0;
    // Where a range change stands on the FlowCom: 0 none, 1 in its settings mode, 2 in its settings
    // mode with the bench motor off. A change that is stopped half way puts the FlowCom back.
    int RangeChange = 0;
};

// The note under the values while the readings fail: what is wrong, how many readings in a row,
// that the program keeps asking and, once values were shown, that those in grey are not live.
std::string LinkTroubleNote(const FlowComSession& s);

// The screen's steps the link calls. Every hook may be empty.
struct LinkHooks {
    // The test's and screen's values for the settings comparison (called for every block).
    std::function<CompareInputs()> compare_inputs;
    // Writes the comparison's captions, note, colour and height on the screen.
    std::function<void(const CompareResult&)> apply_comparison;
    // The checks and display of a reading (from the third reading of an opening).
    std::function<void()> display;
    // The foot-switch step at the end of every completed reading.
    std::function<void(int foot_switch_down)> foot_switch;
    // A reading of the box models (DeviceType 1 or 2); true when it completed.
    std::function<bool(int mode)> box_reading;
    // The entry box Text3.
    std::function<std::string()> get_entry;
    std::function<void(const std::string&)> set_entry;
    // Lets pending window events run (after the entry box changed).
    std::function<void()> process_events;
    // One line for the debug log while DebugLogState is 1.
    std::function<void(const std::string&)> debug_log;
    // The screen's status line: what a long command is waiting for ("" when it is over).
    std::function<void(const std::string&)> set_status;
};

enum class ReadingOutcome {
    Completed,  // a block was taken (and, but for mode 3, decoded and compared)
    NoReply,    // no usable reply: the time-out rules ended the call
    NoPort,     // no port could be opened
    Stopped,    // the screen is closing
    Sent,       // mode 2: the settings frames went out (no answer is due to them)
};

// The titles of the box about readings that fail: no answer, or answers that cannot be read.
extern const char* const kNotRespondingTitle;
extern const char* const kUnreadableTitle;

class FlowComLink {
public:
    FlowComLink(AppState& app, FlowComSession& session, ComPort& port, Prompt& prompt, DelayTimer& delay,
                Clock& clock, LinkHooks hooks = {});

    // One reading. Modes 0, 1, 4: data request, decode, compare, display; a reading that fails is
    // said once an opening (then only noted in the session). 2: the four settings frames with
    // DirText and RangeText, each followed by its pause, instead of the request; nothing is read.
    // 3: data request, only Value (the range's full-scale flow) from the block, silent on failure.
    ReadingOutcome TakeReading(int mode, std::string& Instring, double& Value, const std::string& DirText = "",
                               const std::string& RangeText = "");

    // The port check when the readings screen loads: tries ports 1..20 and tells when the bench's
    // port (flow bench spec 7 + 1) has no device, listing the ports that have one.
    void CheckComPort();

    // Sets the FlowCom's test pressure (program pressure units) with read-back, up to three resets.
    void SetTestPressure(const std::string& desired);
    void ResetFlowCom();
    // Asks for a range and a motor delay and sends the range change; false when the user cancelled
    // or the screen closed during it. The screen's status line says what it waits for; a close (the
    // stop flag) ends the waits at once and puts the FlowCom back (EndRangeChange), with no "Done".
    bool ChangeRanges(int& NewRange);
    // A range change stopped half way: the motor on again and the settings mode ended.
    void EndRangeChange();

    // The Options menu's commands.
    void ForceSetTestPressure();
    void SendEnterKeystrokesMenu();
    void AdjustKeystrokesDelayMenu();

    // The block size of a run, decided when the readings screen loads the first time (the marker
    // file of an early FlowCom, and the questions about it).
    void DecideBufferSize();

private:
    enum class Step { PortStep, Request, Wait, TimeOut, ReadReply, Restart, End };
    void FailureHook(int code, bool& open_failed, bool& error_seen);
    // A reading of modes 0, 1 or 4 ended: nullopt when it completed, else what was wrong with the
    // answers ("" none came), on port.
    void NoteTrouble(const std::optional<std::string>& unreadable, int port);
    bool EarlyFlowComCheck(bool& error_seen);
    bool BlockComplete(std::string_view buffered) const;
    void ProcessBlock(int mode, const std::string& Instring, double& Value);
    void WriteRawData(const std::string& Instring);
    void ShowDetails(const std::string& Instring, double& Value);
    void PortNumberForCommand();
    void Reopen();
    CompareResult Compare(const std::string& block);
    bool Fast() const;
    std::string HomeFile(const char* name) const;

    AppState& app_;
    FlowComSession& s_;
    ComPort& port_;
    Prompt& prompt_;
    DelayTimer& delay_;
    Clock& clock_;
    LinkHooks hooks_;
    int in_reading_ = 0;
};

// The early-FlowCom marker file in the program home.
inline constexpr const char* kEarlyFlowComMarker = "OldFlCom";

// now + seconds, across days.
DateTime AddSeconds(const DateTime& when, double seconds);

}  // namespace corvanta
