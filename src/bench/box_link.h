// The data boxes on the serial port: the set-up of both models (the second model's protocol
// detection and command dialogue), the answers to its commands, closing its stream, the
// foot-switch menus' check marks, and one box reading with its conversion and checks.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "bench/box_frames.h"
#include "bench/com_port.h"
#include "bench/flowcom_link.h"
#include "bench/readings_run_state.h"
#include "model/services.h"

namespace corvanta {

struct AppState;

// The texts of the second model's set-up.
extern const char* const kOMIINoReplyText;
extern const char* const kOMIINoResponseText;
extern const char* const kNotReadingBoxText;

// One opening's box values (the readings screen sets them at Load and activation).
struct BoxSession {
    int OMIIMode = 2;          // 2 not yet known, 0 old protocol, 1 new protocol (streaming)
    int ChanCount = 6;         // channels of the second model: 6 or 10
    int BadPortFlag = 0;       // 1 once opening the port failed with an invalid port number
    int DirectionSense = 0;    // 1: the pressure sensors read both flow directions
    double MinFlowReading = 5;
    int DirectionAsked = 0;    // the "Record Data Anyway?" question was answered in this opening
    int ZeroingNow = 0;        // 1 while the re-zero takes its readings
    int FootSwitchState = -99; // -49: a press was found in this reading
    std::string LastOMCommand;
    bool velocity_visible = false;  // the port-velocity frame is shown
    std::string CalibSensorName;    // the sensor being calibrated, for the message line
    // A box that fails its set-up or its readings is said to fail once an opening; the message
    // line says the rest (the tries failed since the last good answer) while the program keeps
    // trying.
    int TroubleSaid = 0;
    int FailedTries = 0;
    std::string TroubleNote;        // the message line's note while it is shown
};

// The answer to one command of the second model's dialogue.
enum class BoxReply {
    Good,     // the echo and prompt came; the text is in Instring
    Retry,    // a failed try: send the command again
    Restart,  // start the set-up again from its restart point
    Stopped,  // the screen is closing
};

// The foot-switch menus as EnableCheckMarks leaves them.
struct FootSwitchMenus {
    bool enable_visible = true;   // mnuEnableFootSwitch
    bool om2_visible = false;     // mnuOM2FootSwitch
    bool enable_checked = false;
    bool disable_checked = false;
    bool temp1_checked = false;
    bool temp2_checked = false;
};
FootSwitchMenus EnableCheckMarks(int OMIIMode, int FootSwitchMode, const FootSwitchMenus& before);

// The screen's steps the box link calls. Every hook may be empty.
struct BoxHooks {
    std::function<void()> process_events;              // one pass over window events
    std::function<void(const std::string&)> label4;   // the message line ("" empties it)
    std::function<void()> show_barometer_frame;        // the ten-channel box's barometer frame
    std::function<void()> display;                     // the display step of a converted reading
    std::function<void()> check_marks;                 // EnableCheckMarks on the screen's menus
    std::function<void(const std::string&)> debug_log;
};

class BoxLink {
public:
    BoxLink(AppState& app, ReadingsRunState& run, FlowComSession& session, BoxSession& box, ComPort& port,
            Prompt& prompt, DelayTimer& delay, Clock& clock, BoxHooks hooks = {});

    // One box reading (TakeReading's box path); true when the channels were read.
    bool TakeBoxReading();
    // Opens the port and prepares the box.
    void InitBoxInterface();
    // Collects the answer to command; counts failed tries and restarts in the caller's counters.
    BoxReply GetOmbrelResponse(const std::string& command, std::string& Instring, int& TryCnt, int& OverallCount);
    // Stops the second model's stream.
    void CloseOMII();

private:
    enum class Wait { Value, Restart, Retry, TimedOut, Stopped };
    bool Stop() const;
    void Events();
    void Send(const std::string& bytes);
    double Since(double start);
    int PortNumber() const;
    Wait ReadChannels(double start, bool& error_flag, bool& pressed);
    void Convert(bool pressed);
    void FootSwitchPoll(bool pressed);
    void EndOfReading();
    void WriteRawData();
    // A failed try of the set-up or a reading: counted, and noted on the message line. what: the
    // kind of failure ("no answer", "wrong answers", "answers not in the form expected").
    void NoteFailedTry(const std::string& what);
    // The first time in an opening: true (the caller shows its box); then false.
    bool FirstTrouble();
    // A good answer: the note goes.
    void TroubleOver();

    AppState& app_;
    ReadingsRunState& run_;
    FlowComSession& s_;
    BoxSession& b_;
    ComPort& port_;
    Prompt& prompt_;
    DelayTimer& delay_;
    Clock& clock_;
    BoxHooks hooks_;
    std::string maxed_;  // the sensor-limit warning of the reading in progress
    std::string raw_;    // the first model's last answer, as received (the raw-data file)
};

}  // namespace corvanta
