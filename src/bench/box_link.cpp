// The data boxes on the serial port: set-up, command answers and one reading.
#include "bench/box_link.h"

#include <random>

#include "model/app_state.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

// Runs a data box on a serial port, from set-up to one converted reading. TakeBoxReading drives
// it: a box not known to be streaming is set up first, ReadChannels then collects raw counts or
// number texts into the session's ReadingValue, Convert turns them into calibrated values and
// shows them, and EndOfReading closes the port unless the new protocol is streaming. OMIIMode
// carries the detected protocol from one reading to the next, and StopReadings ends the loops
// early. Failed tries end up in one note on the message line, with a question box at most once an
// opening.
const char* const kOMIINoReplyText =
    "Ombrel II not responding.  Check your serial cable connections.  Restart your computer and the Ombrel II "
    "(power both down, then power back up) and try again.";
const char* const kOMIINoResponseText =
    "No response from Ombrel II.  Power down Ombrel for 2 seconds, power up for 5 seconds, then click on OK to try "
    "again.";
const char* const kNotReadingBoxText =
    "Not reading Ombrel correctly.  Data is coming in, but not in a format expected.  Close the 'Electronics' "
    "reading screen, power down Ombrel and then power up again, and try again.";

namespace {

// Same form as OldRead, whose last number is the channel count less one. The 2 therefore asks for
// three channels, and at two bytes a channel the reply has the six bytes that the set-up tests
// for.
const std::string kProbe = "!0RA2";
const std::string kCloseCommand = "CA\r";

std::string ChannelSetUp(int ChanCount) { return ChanCount == 10 ? "CAYYNNNYYYYYYY\r" : "CAYYNNNYYYYNNN\r"; }
// Six channels give "!0RA5" and ten give "!0RA9"; the reply holds two bytes for each channel.
std::string OldRead(int ChanCount) { return "!0RA" + std::to_string(ChanCount - 1); }

// Words in place of counts mean the box is answering a command, not streaming. This also catches
// "Invalid", which the echo test of the set-up does not look for.
bool HasBadWord(std::string_view s) {
    return s.find("Unknown") != std::string_view::npos || s.find("Invalid") != std::string_view::npos;
}

// Blocks keyboard and mouse input for the life of a box reading's wait.
struct InputBlock {
    ComPort& port;
    // Tied to scope so that input comes back on every way out of the wait, an exception included.
    explicit InputBlock(ComPort& p) : port(p) { port.SetUserInputBlocked(true); }
    ~InputBlock() { port.SetUserInputBlocked(false); }
};

}  // namespace

// Works on a copy of before, so marks that the chosen branch does not set keep their earlier
// state. With OMIIMode 1 and FootSwitchMode 2, for example, temp2 is checked, temp1 is not, and
// enable_checked stays as it was.
FootSwitchMenus EnableCheckMarks(int OMIIMode, int FootSwitchMode, const FootSwitchMenus& before) {
    FootSwitchMenus m = before;
    m.enable_visible = OMIIMode != 1;
    m.om2_visible = OMIIMode == 1;
    if (FootSwitchMode == 0) {
        m.disable_checked = true;
        m.enable_checked = false;
        return m;
    }
    m.disable_checked = false;
    if (OMIIMode != 1) {
        m.enable_checked = true;
    } else {
        m.temp2_checked = FootSwitchMode == 2;
        m.temp1_checked = FootSwitchMode != 2;
    }
    return m;
}

// Only the hooks are owned. The other arguments are kept as references, so those objects must
// outlive the link.
BoxLink::BoxLink(AppState& app, ReadingsRunState& run, FlowComSession& session, BoxSession& box, ComPort& port,
                 Prompt& prompt, DelayTimer& delay, Clock& clock, BoxHooks hooks)
    : app_(app), run_(run), s_(session), b_(box), port_(port), prompt_(prompt), delay_(delay), clock_(clock),
      hooks_(std::move(hooks)) {}

// The same flag is passed by address to the port and delay waits. It can change during any wait or
// event pass, which is why callers test it again afterwards.
bool BoxLink::Stop() const { return app_.link.StopReadings == 1; }

void BoxLink::Events() {
    if (hooks_.process_events) hooks_.process_events();
}

void BoxLink::Send(const std::string& bytes) { port_.Output(bytes); }

// The clock counts seconds of the day. A start of 86399.5 and a present time of 1.0 give -86398.5,
// which the added day turns into 1.5. Intervals of a day or more cannot be told apart.
double BoxLink::Since(double start) {
    double d = clock_.Timer() - start;
    if (d < 0) d += 86400;  // past midnight
    return d;
}

// The spec counts ports from zero: a stored 0 is Com Port 1.
int BoxLink::PortNumber() const { return static_cast<int>(app_.test.SpecNum(kSecBench, 7)) + 1; }

// Only notes the failure and never waits or asks. Callers pair it with FirstTrouble when a
// question box is due.
void BoxLink::NoteFailedTry(const std::string& what) {
    ++b_.FailedTries;
    const std::string box = s_.DeviceType == 1 ? "Ombrel" : "Ombrel II";
    b_.TroubleNote = "The " + box + " on Com Port " + std::to_string(PortNumber()) + " is not read (" + what + ", " +
                     std::to_string(b_.FailedTries) + (b_.FailedTries == 1 ? " try" : " tries") +
                     ").  The program keeps trying; close this screen (Esc) to stop.";
    if (hooks_.label4) hooks_.label4(b_.TroubleNote);
}

// Calling this uses up the one question of the opening, so it has to stand last in a condition,
// after the tests that decide whether a question is due.
bool BoxLink::FirstTrouble() {
    if (b_.TroubleSaid != 0) return false;
    b_.TroubleSaid = 1;
    return true;
}

// TroubleSaid is left set, so a box that recovers and fails again in the same opening gets the
// note but no second question.
void BoxLink::TroubleOver() {
    b_.FailedTries = 0;
    // Without a note there is nothing to take back, and emptying the line here would wipe other
    // messages after each good reading.
    if (b_.TroubleNote.empty()) return;
    b_.TroubleNote.clear();
    if (hooks_.label4) hooks_.label4("");
}

// ---- the set-up ----

void BoxLink::InitBoxInterface() {
    // Closing first makes repeated calls possible: while the box is not streaming, TakeBoxReading
    // comes here before every reading.
    port_.Close();
    // An invalid port does not end the set-up. The flag adds the Com Port hint to the no-response
    // message later on.
    if (port_.Open(PortNumber()) == kComInvalidPort) b_.BadPortFlag = 1;
    auto end = [this]() {
        delay_.Delay(0.1);
        if (hooks_.check_marks) hooks_.check_marks();
    };
    if (s_.DeviceType == 1) {
        Send(" \r");
        return end();
    }
    if (b_.OMIIMode == 1) return end();
    auto old_request = [&]() {
        Send(OldRead(b_.ChanCount));
        Events();
        end();
    };
    // A protocol found in an earlier reading is not probed again. Only mode 2, not yet known, goes
    // on to the detection below.
    if (b_.OMIIMode == 0) return old_request();

    // Both counters run through the draining and the whole dialogue, so failures in one step bring
    // the next step's limit nearer.
    int TryCnt = 0;
    int OverallCount = 0;
    std::string in;
    // A box still streaming from an earlier run is drained, and told to stop after five passes.
    for (int busy = 0;;) {
        delay_.Delay(0.1);
        const std::string got = port_.Input();
        if (Stop()) return end();
        // An empty buffer after a tenth of a second means the box is silent, and only then can the
        // size of the probe's reply be trusted as a test.
        if (got.empty()) break;
        Events();
        if (++busy >= 6) {
            b_.LastOMCommand = kCloseCommand;
            Send(kCloseCommand);
            Events();
            if (GetOmbrelResponse(kCloseCommand, in, TryCnt, OverallCount) == BoxReply::Stopped) return end();
        }
    }
    // An old-protocol box answers the probe with exactly six bytes.
    Send(kProbe);
    delay_.Delay(0.3);
    // Any other size, none included, is taken as not the old protocol, and the command dialogue is
    // tried.
    if (port_.Input().size() == 6) {
        b_.OMIIMode = 0;
        return old_request();
    }
    // Ends the probe text with a CR and throws away whatever comes back, so that the first command
    // of the dialogue starts on a fresh line.
    Send("\r");
    delay_.Delay(0.2);
    port_.Input();

    // The new protocol's dialogue. Restarts are counted over the whole set-up, so that the
    // "Try Again?" question comes after three of them instead of never.
    enum class At { Restart, Channels, SS, RS, Stream } at = At::Restart;
    // The states run Channels, SS, RS, Stream. A Retry stays in its state and sends the command
    // again; a Restart from Channels or SS empties the input and begins at Channels. The loop ends
    // only by a return.
    for (;;) {
        switch (at) {
        case At::Restart:
            port_.Input();
            Events();
            delay_.Delay(0.1);
            at = At::Channels;
            break;
        case At::Channels: {
            if (app_.prefs.PrefValues[27] == 1) {
                b_.ChanCount = 10;
                if (hooks_.show_barometer_frame) hooks_.show_barometer_frame();
            }
            b_.LastOMCommand = ChannelSetUp(b_.ChanCount);
            Send(b_.LastOMCommand);
            Events();
            const BoxReply r = GetOmbrelResponse(b_.LastOMCommand, in, TryCnt, OverallCount);
            if (r == BoxReply::Stopped) {
                if (hooks_.check_marks) hooks_.check_marks();
                return;
            }
            if (r == BoxReply::Restart) {
                at = At::Restart;
                break;
            }
            if (r == BoxReply::Good) {
                // The accepted channel command settles the protocol, before the stream has
                // started.
                b_.OMIIMode = 1;
                at = At::SS;
                break;
            }
            port_.Input();
            // The mode is already 1 here when a restart came from a later state. The protocol is
            // then known, so the old-protocol probe is skipped and the channel command is sent
            // again.
            if (b_.OMIIMode == 1) break;
            // The first probe may have been missed, so each failed channel command is followed by
            // another before the new protocol is tried again.
            Send(kProbe);
            delay_.Delay(0.2);
            if (port_.Input().size() == 6) {
                b_.OMIIMode = 0;
                TryCnt = 0;
                return old_request();
            }
            Send("\r");
            delay_.Delay(0.2);
            port_.Input();
            port_.Input();
            if (Stop()) return end();
            break;
        }
        case At::SS: {
            // Five bytes: S, S, line feed, zero, CR. The zero is added as a counted character
            // because a plain literal would end there.
            b_.LastOMCommand = std::string("SS\n", 3) + std::string(1, '\0') + "\r";
            Send(b_.LastOMCommand);
            Events();
            const BoxReply r = GetOmbrelResponse(b_.LastOMCommand, in, TryCnt, OverallCount);
            if (r == BoxReply::Stopped) {
                if (hooks_.check_marks) hooks_.check_marks();
                return;
            }
            if (r == BoxReply::Restart) at = At::Restart;
            if (r == BoxReply::Good) at = At::RS;
            break;
        }
        case At::RS: {
            b_.LastOMCommand = "RS\r";
            Send(b_.LastOMCommand);
            Events();
            // Stopped also leads to Stream, whose first step is the stop test that ends the
            // set-up.
            if (GetOmbrelResponse(b_.LastOMCommand, in, TryCnt, OverallCount) != BoxReply::Retry) at = At::Stream;
            break;
        }
        case At::Stream: {
            // A closing screen ends the stream start too (it would ask "Try Again?" after the close).
            if (Stop()) return end();
            b_.LastOMCommand = "RCRA\r";
            Send(b_.LastOMCommand);
            Events();
            // This command's echo is not tested. Input from the first 0.3 seconds is dropped, and
            // bytes arriving in the next 0.2 seconds prove that the box is streaming and not just
            // answering.
            delay_.Delay(0.3);
            port_.Input();
            Events();
            delay_.Delay(0.2);
            if (port_.Input().empty()) {
                // TryCnt still holds failures from the earlier commands, so this limit can be
                // reached in fewer than six starts.
                if (++TryCnt > 5) {
                    NoteFailedTry("no data after the start command");
                    if (FirstTrouble() &&
                        prompt_.Message(kOMIINoReplyText, "Try Again?", Buttons::YesNo) == Answer::No) {
                        if (hooks_.check_marks) hooks_.check_marks();
                        return;
                    }
                }
                break;
            }
            // Drops what has gathered so far, so that the first reading works on newly arrived
            // frames.
            delay_.Delay(0.1);
            Events();
            port_.Input();
            Events();
            port_.Input();
            Events();
            return end();
        }
        }
    }
}

// Waits up to two seconds for the "> " prompt, then judges everything in the buffer by its echo.
// The caller sends the command first and keeps the counters between calls. Instring holds text
// only on Good.
BoxReply BoxLink::GetOmbrelResponse(const std::string& command, std::string& Instring, int& TryCnt,
                                    int& OverallCount) {
    Instring.clear();
    const double start = clock_.Timer();
    auto prompt_seen = [&Instring](std::string_view buffered) {
        return (Instring + std::string(buffered)).find("> ") != std::string::npos;
    };
    for (;;) {
        // Time spent in the event pass comes off the two seconds.
        const double left = 2.0 - Since(start);
        if (left <= 0) break;
        Events();
        if (Stop()) return BoxReply::Stopped;
        const WaitResult w = port_.WaitFor(prompt_seen, left, &app_.link.StopReadings);
        if (w == WaitResult::Stopped) return BoxReply::Stopped;
        if (w == WaitResult::Lost) {
            // No port: the try still takes its two seconds, unless the screen closes.
            if (!delay_.DelayUnlessStopped(left, &app_.link.StopReadings)) return BoxReply::Stopped;
            break;
        }
        if (w == WaitResult::TimedOut) break;
        Instring += port_.Input();
        if (OMIIEchoGood(command, Instring)) return BoxReply::Good;
        Instring.clear();
        if (++TryCnt <= 5) return BoxReply::Retry;
        // From fresh counters every sixth wrong answer leads here. The first three times restart
        // silently, so the question comes with the 24th wrong answer. The count is tested before
        // FirstTrouble, or a silent restart would use up the question.
        NoteFailedTry("wrong answers to its set-up commands");
        // Asked once an opening; afterwards the set-up starts again without asking.
        if (OverallCount <= 2 || !FirstTrouble() ||
            prompt_.Message(kOMIINoReplyText, "Try Again?", Buttons::YesNo) == Answer::Yes) {
            TryCnt = 0;
            ++OverallCount;
            return BoxReply::Restart;
        }
        return BoxReply::Retry;
    }
    Instring.clear();
    if (++TryCnt <= 5) return BoxReply::Retry;
    NoteFailedTry("no answer to its set-up commands");
    // TryCnt is not reset on this path. From fresh counters, silent tries 6, 7 and 8 raise
    // OverallCount to 3, and the ninth shows the message, about 18 seconds in.
    if (OverallCount > 2 && FirstTrouble()) {
        std::string text = kOMIINoResponseText;
        if (b_.BadPortFlag == 1)
            text += "\r\rYou are currently specifying Com Port # " + Str(PortNumber()) +
                    ", which does not appear to be correct.  You may want to go into the Flow Bench specs and check "
                    "your Com Port setting.";
        prompt_.Message(text, "", Buttons::OK);
    }
    ++OverallCount;
    return BoxReply::Retry;
}

// Fresh counters keep a failed close to one uncounted try without a question. If StopReadings is
// already 1, the command is sent but its answer is not awaited.
void BoxLink::CloseOMII() {
    b_.LastOMCommand = kCloseCommand;
    Send(kCloseCommand);
    Events();
    int TryCnt = 0;
    int OverallCount = 0;
    std::string in;
    GetOmbrelResponse(kCloseCommand, in, TryCnt, OverallCount);
}

// ---- one reading ----

BoxLink::Wait BoxLink::ReadChannels(double start, bool& error_flag, bool& pressed) {
    const bool first_model = s_.DeviceType == 1;
    const bool new_protocol = b_.OMIIMode == 1;
    // The first model is asked channel by channel, while one reply or frame of the second model
    // holds all channels.
    const int passes = first_model ? 6 : 1;
    for (int channel = 0; channel < passes; ++channel) {
        int tries = 0;
        bool second_read = false;
        for (;;) {  // retry point
            // The test comes before the count, so 21 attempts are made. Only the second model can
            // reach this, since the first model asks again just once a channel.
            if (tries > 20) {
                NoteFailedTry("answers not in the form expected");
                if (FirstTrouble()) prompt_.Message(kNotReadingBoxText, "", Buttons::OK);
                // Stopped without StopReadings being set tells TakeBoxReading that the reading was
                // given up, not that the screen is closing.
                return Wait::Stopped;
            }
            ++tries;
            std::string collected;
            if (first_model) {
                Send(std::string(1, static_cast<char>('0' + channel)) + "\r");
                Send(" \r");
            } else if (!new_protocol) {
                Send(OldRead(b_.ChanCount));
                Events();
            } else {
                // A streaming box needs no request; a new attempt just waits for more of the
                // stream.
                Events();
            }
            delay_.Delay(0.1);
            bool retry = false;
            while (!retry) {
                // The stream is joined at any point, and cutting a frame takes two markers with a
                // whole frame between them. Hence 36 bytes for six channels, against 12 for an
                // old-protocol reply.
                const std::size_t need = static_cast<std::size_t>((new_protocol ? 6 : 2) * b_.ChanCount);
                auto ready = [&](std::string_view buffered) {
                    if (!first_model) return buffered.size() >= need;
                    double v = 0;
                    // The port holds only the newest piece, so it is joined to what was collected
                    // before: "2." followed by "345" makes a complete number.
                    return FirstModelValue(collected + Trim(std::string(buffered)), v);
                };
                // The time-out covers the whole reading, not one channel. The first model's twelve
                // requests spend at least 1.2 seconds of it in the fixed delays alone.
                double left = s_.ReadTimeout - Since(start);
                // A frame cut short by a missing second marker: too few bytes now count as a time-out.
                if (error_flag || left < 0) left = 0;
                WaitResult w;
                {
                    // The block ends with this scope, before any question box needs the keyboard
                    // or mouse.
                    InputBlock block(port_);
                    w = port_.WaitFor(ready, left, &app_.link.StopReadings);
                }
                if (w == WaitResult::Stopped || Stop()) return Wait::Stopped;
                // A lost port takes the time-out path, so the user gets the same retry and
                // question.
                if (w == WaitResult::Lost) w = WaitResult::TimedOut;
                const std::string got = port_.Input();
                if (app_.link.DebugLogState == 1 && hooks_.debug_log)
                    hooks_.debug_log("Read Com " + Str(static_cast<double>(got.size())) + "   " +
                                     Format(clock_.Timer(), "#######.0000"));
                if (w == WaitResult::TimedOut) return Wait::TimedOut;
                if (first_model) {
                    raw_ = got;
                    collected += Trim(got);
                    double v = 0;
                    // A number still incomplete goes back to waiting without a new request; what
                    // has been collected is kept.
                    if (!FirstModelValue(collected, v)) continue;
                    s_.ReadingValue[static_cast<std::size_t>(channel)] = v;
                    // Every channel is asked twice; the second answer stays.
                    if (second_read) break;
                    // Leaving with retry set starts the same channel again with an empty collected
                    // text.
                    second_read = true;
                    retry = true;
                    continue;
                }
                if (new_protocol) {
                    if (HasBadWord(got)) return Wait::Restart;
                    bool one_marker = false;
                    const std::string frame = CutOMIIFrame(got, one_marker);
                    if (one_marker) error_flag = true;
                    if (!DecodeOMIIFrame(frame, b_.ChanCount, s_.ReadingValue)) {
                        retry = true;
                        continue;
                    }
                } else if (!DecodeOldReply(got, b_.ChanCount, s_.ReadingValue)) {
                    retry = true;
                    continue;
                }
                // The second model's raw counts: sensor limits and the temperature-channel foot switch.
                const std::string warn = BoxMaxedOutWarning(s_.ReadingValue, b_.velocity_visible, b_.DirectionSense);
                // The limits apply to raw counts, so the warning is kept here until Convert, which
                // overwrites those counts, can show it.
                maxed_ = warn;
                const int fsm = app_.config.FootSwitchMode;
                // Mode 1 watches index 3 and mode 2 index 4. A count of 4000 arms the switch and
                // 3700 in a later reading is the press; the armed state lives in run_ to last
                // between readings.
                if ((fsm == 1 || fsm == 2) &&
                    FootSwitchEdge(s_.ReadingValue[fsm == 1 ? 3 : 4], run_.FootSwitchArmed)) {
                    pressed = true;
                    delay_.Delay(0.5);
                }
                return Wait::Value;
            }
            if (!retry) break;
        }
    }
    return Wait::Value;
}

// False means no values: the screen is closing, the user gave up, or the answers stayed
// unreadable. A restart leaves timeouts as it is, so an earlier time-out still counts.
bool BoxLink::TakeBoxReading() {
    int timeouts = 0;
    for (;;) {  // a restart begins the whole reading again
        if (Stop()) return false;
        if (b_.OMIIMode != 1) InitBoxInterface();
        if (Stop()) return false;
        if (app_.CalibSensor > 0 && hooks_.label4)
            hooks_.label4("Initializing Electronics for Calibrating " + b_.CalibSensorName +
                          ".  The sensor should be fully warmed up before proceding.  Please wait for further "
                          "instructions.");
        const double start = clock_.Timer();
        Events();
        bool error_flag = false;
        bool pressed = false;
        maxed_.clear();
        const Wait w = ReadChannels(start, error_flag, pressed);
        if (w == Wait::Restart) continue;
        if (w == Wait::Stopped) {
            // After 21 unreadable answers the screen stays open, so the port still has to be put
            // in order for the next reading.
            if (!Stop()) EndOfReading();
            return false;
        }
        if (w == Wait::TimedOut) {
            // The first time-out is retried silently and the second asks.
            if (++timeouts < 2) continue;
            const std::string text =
                "Electronics not responding on Com Port" + Str(PortNumber()) +
                " .\r\rBe sure the serial cable is connected to both the Electronics Interface and your computer, and "
                "the Interface is turned on.  If these were OK, then turn interface Off and then On to 'reset' the "
                "interface.\r\rTo test the com port, select 'No' below.  Then click on 'Help' at the top of the Main "
                "Screen, then select 'Test Com Ports'.\r\rTo try a different com port, select 'No' below.  Then click "
                "on 'Flow Bench' at the top of the Main Screen to set the Com Port number.\r\rDo you want to try "
                "connect again?\r\r(Select No to close this screen.)";
            if (prompt_.Message(text, "Electronics Not Responding", Buttons::YesNo, Icon::None, 2) != Answer::Yes) {
                app_.link.StopReadings = 1;
                return false;
            }
            // Forgetting the new protocol makes the next pass run the full set-up with detection,
            // as the box may have been switched off and on.
            if (b_.OMIIMode == 1) b_.OMIIMode = 2;
            timeouts = 0;
            continue;
        }
        if (Stop()) return false;
        TroubleOver();
        if (s_.ReadCount < 1500) ++s_.ReadCount;
        // The first two readings are taken but neither converted nor displayed, so a foot switch
        // press found in them is dropped too.
        if (s_.ReadCount >= 3) Convert(pressed);
        EndOfReading();
        return true;
    }
}

// The order matters: counts become values first, then come the checks on those values, and the
// display last. Label texts are gathered on the way and sent once.
void BoxLink::Convert(bool pressed) {
    BoxValues& v = s_.ReadingValue;
    const TestTables& t = app_.test;
    s_.FlowPresCalibration = 1;
    run_.BoxDirection = 1;
    BoxCalibration cal;
    for (int r = 0; r < 6; ++r) {
        cal.offset[static_cast<std::size_t>(r)] = t.SpecNum(kSecCalibration, 3 * r);
        cal.factor[static_cast<std::size_t>(r)] = t.SpecNum(kSecCalibration, 3 * r + 1);
    }
    ConvertBoxCounts(v, cal, app_.config.ReZeroCorr, app_.calcmenu.PairMode);
    if (app_.calcmenu.PairMode == 1) {
        const int row = app_.calcmenu.PairCount;
        // Pairs outside the table are dropped; the reading itself goes on.
        if (row >= 0 && row < static_cast<int>(app_.calcmenu.RangeCalPair.size())) {
            app_.calcmenu.RangeCalPair[static_cast<std::size_t>(row)][0] = static_cast<float>(v[0]);
            app_.calcmenu.RangeCalPair[static_cast<std::size_t>(row)][1] = static_cast<float>(v[1]);
        }
    }
    // The general conversion leaves index 9 alone, so it still holds the raw count here. The new
    // protocol's call also updates BaroHistory, so it must run just once a reading.
    if (b_.ChanCount == 10 && s_.DeviceType == 2) {
        const double weather = app_.registers.WeatherCal[0];
        v[9] = b_.OMIIMode == 1 ? NewProtocolBarometer(v[9], run_.BaroHistory, weather)
                                : OldProtocolBarometer(v[9], weather);
    }
    std::string label;
    // Zeroing and sensor calibration take readings without a measured flow direction to compare,
    // so neither gets the check.
    if (b_.DirectionSense > 0 && app_.CalibSensor == 0 && b_.ZeroingNow == 0) {
        const DirectionCheck d = CheckBoxDirection(v, b_.MinFlowReading, t.IntExh, app_.prefs.PrefValues[26]);
        run_.BoxDirection = d.BoxDirection;
        if (d.mismatch) {
            label = d.label;
            // Asked only when data is about to be recorded. Yes holds for the rest of the opening;
            // No cancels this record, and the next request asks again.
            if (s_.RecordRequest == 1 && b_.DirectionAsked == 0) {
                const Answer a = prompt_.Message(d.question, "Record Data Anyway?", Buttons::YesNo, Icon::None, 2);
                if (a == Answer::Yes)
                    b_.DirectionAsked = 1;
                else
                    s_.RecordRequest = 0;
            }
        }
    }
    if (!maxed_.empty()) {
        label = label.empty() ? maxed_ : label + "  " + maxed_;
        // Tested after the direction question, so a record refused there adds nothing to the text.
        if (s_.RecordRequest == 1) app_.link.MaxedOutText += " ~ " + maxed_;
    }
    // Sent even when empty, which removes a warning or calibration message left from before.
    if (hooks_.label4) hooks_.label4(label);
    // Goes before the foot switch poll, which empties the input that the dump is made from.
    if (s_.RawDataRequest == 1) WriteRawData();
    FootSwitchPoll(pressed);
    if (hooks_.display) hooks_.display();
}

void BoxLink::FootSwitchPoll(bool pressed) {
    if (app_.config.FootSwitchMode <= 0 || s_.DeviceType != 2) return;
    if (b_.OMIIMode == 1) {
        // The new protocol's press was already found in the temperature counts, and a command now
        // would disturb the stream.
        if (pressed) b_.FootSwitchState = -49;
        return;
    }
    // Leftover bytes would be taken for the switch's answer, since only the first byte is looked
    // at.
    port_.Input();
    Send("!0RD");
    Events();
    delay_.Delay(0.03);
    // Silence for 0.1 seconds counts as no press. A first byte of 247 has bit 3 clear and is a
    // press; 255 is not.
    port_.WaitFor([](std::string_view b) { return !b.empty(); }, 0.1, &app_.link.StopReadings);
    const std::string got = port_.Input();
    // Bit 3 of the first byte is 0 while the switch is closed.
    if (!got.empty() && (static_cast<unsigned char>(got[0]) & 8) == 0) b_.FootSwitchState = -49;
}

// The raw-data file asked for from the Options menu, in the program home: the second model's buffered
// stream as character codes, one per line (at most 401), else the first model's last answer as one line.
void BoxLink::WriteRawData() {
    // Seeded from the time of day to give the file name a three-digit number: 0.042 becomes 042.
    // Two files can still draw the same number.
    std::minstd_rand gen(static_cast<unsigned>(clock_.Timer() * 1000.0));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    const std::string n = Format(r * 1000, "000");
    std::string name;
    std::string bytes;
    if (s_.DeviceType == 2) {
        // Gives the stream a second to fill the buffer.
        delay_.Delay(1);
        const std::string dump = port_.Input();
        name = "DebugOM-" + n + ".txt";
        // The unsigned cast keeps byte 255 as 255 where a signed char would print -1.
        for (std::size_t i = 0; i < dump.size() && i < 401; ++i)
            bytes += std::to_string(static_cast<unsigned char>(dump[i])) + "\r\n";
    } else {
        name = "flcomdat." + n;
        bytes = raw_ + "\r\n";
    }
    const std::string path = (app_.paths.home / name).string();
    const WriteResult w = WriteFileAtomic(path, bytes);
    if (w)
        prompt_.Message(path + " debugging file written.  Send this to Vestrel.", "", Buttons::OK);
    else
        prompt_.Message(WriteFailedText(path, w.error), "", Buttons::OK);
    // Cleared after a failed write too, or every following reading would try again and show the
    // message.
    s_.RawDataRequest = 0;
}

// Runs after Convert, so a press sets RecordRequest too late for this reading's direction question
// and sensor warning.
void BoxLink::EndOfReading() {
    // A streaming box keeps its port; the others are opened again by the next set-up.
    if (b_.OMIIMode != 1) port_.Close();
    if (app_.config.FootSwitchMode > 0) {
        // A press during a calibration is ignored: the dialogue takes its own readings.
        if (b_.FootSwitchState == -49 && app_.CalibSensor == 0) s_.RecordRequest = 1;
        // Replacing -49 uses the press up, so it cannot ask for a second record. The time of the
        // press takes its place, or -99 when there was none.
        b_.FootSwitchState = b_.FootSwitchState == -49 ? static_cast<int>(clock_.Timer()) : -99;
    }
}

}  // namespace corvanta
