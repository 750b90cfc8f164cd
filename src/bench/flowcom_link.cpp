#include "bench/flowcom_link.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "bench/flowcom_frames.h"
#include "model/app_state.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

const char* const kNotRespondingTitle = "Electronics Not Responding";
const char* const kUnreadableTitle = "Electronics Answers Cannot Be Read";

namespace {

constexpr const char* kNotResponding = "Electronics not responding.";
constexpr const char* kCableAdvice =
    "Be sure the serial cable is connected to both the FlowCom and your computer, and the FlowCom is turned on.";
constexpr const char* kTestPortsAdvice =
    "To test the com port, click on 'Close' at the top of this Flow Com menu, then click on 'Help' at the top of "
    "the Main Screen, then select 'Test Com Ports'.";
constexpr const char* kOtherPortsAdvice =
    "To try different Com Ports, click on Flow Bench at top of Main Screen to choose a different Com Port #, or "
    "click on Preferences at top of Main Screen and choose to let the program try all Com Ports, 1-4.";
constexpr const char* kCantFind = "Can't find Flow Com on Com Port";
// The pause after each settings frame: a FlowCom needs it to take the setting.
constexpr double kSettingsPause = 0.3;

std::string UnreadableAnswersText(int port, const std::string& what) {
    return "The FlowCom on Com Port " + std::to_string(port) + " answers, but its answers cannot be read (" + what +
           ").\r\rAnother device may be on this com port, or the FlowCom may be sending in another form.  To test the "
           "com port, click on 'Close' at the top of this Flow Com menu, then click on 'Help' at the top of the Main "
           "Screen, then select 'Test Com Ports'.\r\rThe program keeps asking for readings while this screen is "
           "open.\r\rDo you want more details?";
}

// The last port of a search.
constexpr int kSearchLastPort = 8;
// Refused replies (too long, wrong last byte) one call reads again before it gives up on them.
constexpr int kMaxRefusalsPerCall = 2;
// The set test pressure counts as reached within this many pressure units.
constexpr double kPressureTolerance = 0.1;

long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

DateTime CivilFromDays(long long z, long long secs) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

}  // namespace

DateTime AddSeconds(const DateTime& when, double seconds) {
    const long long total = DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600LL +
                            when.minute * 60LL + when.second + static_cast<long long>(std::llround(seconds));
    long long days = total / 86400, secs = total % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    return CivilFromDays(days, secs);
}

FlowComLink::FlowComLink(AppState& app, FlowComSession& session, ComPort& port, Prompt& prompt, DelayTimer& delay,
                         Clock& clock, LinkHooks hooks)
    : app_(app), s_(session), port_(port), prompt_(prompt), delay_(delay), clock_(clock), hooks_(std::move(hooks)) {}

bool FlowComLink::Fast() const { return app_.CompSpeed > 30000; }

std::string FlowComLink::HomeFile(const char* name) const {
    return (app_.paths.home / name).string();
}

void FlowComLink::FailureHook(int code, bool& open_failed, bool& error_seen) {
    open_failed = true;
    error_seen = true;
    auto& L = app_.link;
    if ((code == kComDenied || code == kComUnavailable || code == kComAlreadyOpen) &&
        ((app_.RangeLoadMode == 1 && L.UseGoodPort == 1) || s_.SettingPressure == 1)) {
        // The port is closed and stays closed for this call: the request fails and the wait ends.
        port_.Close();
        open_failed = false;
        return;
    }
    if (app_.prefs.PrefValues[22] == 0) L.UseGoodPort = 0;
}

void FlowComLink::NoteTrouble(const std::optional<std::string>& unreadable, int port) {
    if (!unreadable) {
        s_.Trouble = LinkTrouble::None;
        s_.TroubleDetail.clear();
        s_.TroubleCount = 0;
        s_.TroublePorts = 0;
        return;
    }
    const LinkTrouble kind = unreadable->empty() ? LinkTrouble::NoAnswer : LinkTrouble::Unreadable;
    if (kind != s_.Trouble) {
        s_.TroubleCount = 0;
        s_.TroublePorts = 0;
    }
    s_.Trouble = kind;
    s_.TroubleDetail = *unreadable;
    ++s_.TroubleCount;
    s_.TroublePort = port;
    if (port >= 0 && port < 32) s_.TroublePorts |= 1u << static_cast<unsigned>(port);
}

namespace {

// "Com Port 3", or for a search over several ports "Com Ports 1-8" / "Com Ports 2, 3 and 5".
std::string TroublePortsText(const FlowComSession& s) {
    std::vector<int> ports;
    for (int p = 0; p < 32; ++p)
        if ((s.TroublePorts >> static_cast<unsigned>(p)) & 1u) ports.push_back(p);
    if (ports.size() < 2) return "Com Port " + std::to_string(s.TroublePort);
    const bool run = ports.back() - ports.front() + 1 == static_cast<int>(ports.size());
    if (run && ports.size() > 2) return "Com Ports " + std::to_string(ports.front()) + "-" + std::to_string(ports.back());
    std::string text = "Com Ports ";
    for (size_t i = 0; i < ports.size(); ++i) {
        if (i > 0) text += i + 1 == ports.size() ? " and " : ", ";
        text += std::to_string(ports[i]);
    }
    return text;
}

}  // namespace

std::string LinkTroubleNote(const FlowComSession& s) {
    if (s.Trouble == LinkTrouble::None) return "";
    const std::string port = TroublePortsText(s);
    const bool searching = port.rfind("Com Ports", 0) == 0;
    const std::string count = std::to_string(s.TroubleCount);
    const bool one = s.TroubleCount == 1;
    std::string text;
    if (s.Trouble == LinkTrouble::NoAnswer && searching)
        text = "No answer from a FlowCom on " + port + ", each asked in turn (" + count +
               " readings in a row asked for; now asking on Com Port " + std::to_string(s.TroublePort) + ").";
    else if (s.Trouble == LinkTrouble::NoAnswer)
        text = "No answer from the FlowCom on " + port + " (" + count + (one ? " reading" : " readings in a row") +
               " asked for).";
    else
        text = "The FlowCom on Com Port " + std::to_string(s.TroublePort) + " answers, but " + (one ? "its answer" : count + " answers in a row") +
               " could not be read (" + s.TroubleDetail + ").";
    // Values are shown from the third reading of an opening on.
    if (s.ReadCount >= 3) text += "  The program keeps asking; the values in grey are the last ones read.";
    else text += "  The program keeps asking.";
    return text + "  Close this screen (Esc) to stop.";
}

bool FlowComLink::BlockComplete(std::string_view buffered) const {
    const auto n = static_cast<int>(buffered.size());
    const int size = app_.link.BufferSize > 0 ? app_.link.BufferSize : kBlockLater;
    if (n >= size) return true;
    // A block ends in ETX; a later FlowCom's 320 bytes are complete before a fast computer's 328,
    // and an early FlowCom's 308 bytes once the block size says so. On a fast computer's setting
    // for a later FlowCom, an early FlowCom's block is not taken as whole: the wait runs out and
    // the early-FlowCom check asks about it.
    if (n >= kBlockEarly && buffered.back() == kETX) return size <= kBlockLater || n >= kBlockLater;
    return n >= kBlockEarly && size <= kBlockEarly + 8;
}

bool FlowComLink::EarlyFlowComCheck(bool& error_seen) {
    auto& L = app_.link;
    if (port_.InBufferCount() < kBlockEarly || L.BufferSize <= kBlockLater) return false;
    error_seen = false;
    const auto marker = app_.paths.home / kEarlyFlowComMarker;
    if (!IsFile(FindNoCase(marker)) && s_.EarlyAnsweredNo == 0) {
        const Answer a = prompt_.Message(
            "It appears you MAY have a very early FlowCom (one of the first ever made).  Is this possible ?\r\r"
            "Only answer 'Yes' if you are sure this is true.  Answering 'Yes' when you have a later FlowCom (one made "
            "after 1997) may cause your program to read the FlowCom inaccurately.",
            "Do You Have a Very Early FlowCom ?", Buttons::YesNo, Icon::None, 2);
        if (a == Answer::Yes) {
            const WriteResult w = WriteFileAtomic(marker, "Early FlowCom Assumed\r\n");
            if (!w) prompt_.Message(WriteFailedText(marker.string(), w.error), "", Buttons::OK);
            L.BufferSize = kBlockEarly;
            if (Fast()) L.BufferSize = kBlockEarly + 8;
        } else {
            s_.EarlyAnsweredNo = 1;
        }
        error_seen = false;
    }
    return true;
}

void FlowComLink::DecideBufferSize() {
    auto& L = app_.link;
    if (L.BufferSize != 0) return;
    const auto marker = FindNoCase(app_.paths.home / kEarlyFlowComMarker);
    if (!IsFile(marker)) {
        L.BufferSize = kBlockLater;
    } else {
        L.BufferSize = kBlockEarly;
        if (L.OldFlComAsked == 0) {
            L.OldFlComAsked = 1;
            const Answer a = prompt_.Message(
                "Your program has been set to assume you have a very early FlowCom (one of the first ever made).  "
                "The program will adjust for these readings.\r\rIs this true that your FlowCom was possibly produced "
                "before 1998?",
                "You Have an Early FlowCom", Buttons::YesNo);
            if (a == Answer::No) {
                const Answer del = prompt_.Message(
                    "Are you sure you want to delete the 'OldFlCom' file, which indicates you have an Early FlowCom ?"
                    "\r\rAnswer 'Yes' and the program will now assume you are using a later FlowCom.",
                    "Delete 'OldFlCom' File?", Buttons::YesNo);
                if (del == Answer::Yes) {
                    std::error_code ec;
                    std::filesystem::remove(marker, ec);
                    L.BufferSize = kBlockLater;
                }
            }
        }
    }
    if (Fast()) L.BufferSize += 8;
}

ReadingOutcome FlowComLink::TakeReading(int mode, std::string& Instring, double& Value, const std::string& DirText,
                                        const std::string& RangeText) {
    auto& L = app_.link;
    const auto& pref = app_.prefs.PrefValues;
    const bool search = pref[22] != 1;
    ++in_reading_;
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{in_reading_};

    if (s_.DeviceType == 1 || s_.DeviceType == 2) {
        if (!hooks_.box_reading) return ReadingOutcome::NoReply;
        return hooks_.box_reading(mode) ? ReadingOutcome::Completed : ReadingOutcome::NoReply;
    }

    int refusals = 0;
    bool restarted_search = false;  // a search may start again from port 1 once per call
    bool messages_shown = false;
    int retry = 0;
    bool open_failed = false;
    bool error_seen = false;
    // The ports 1..8 a search has tried: it goes round them all, from wherever it started, before it
    // says that no FlowCom is on them.
    std::array<bool, kSearchLastPort + 1> tried{};
    auto next_untried = [&tried](int from) {
        for (int k = 1; k <= kSearchLastPort; ++k) {
            const int p = (from + k - 1) % kSearchLastPort + 1;
            if (!tried[static_cast<std::size_t>(p)]) return p;
        }
        return 0;
    };
    // A time-out on a port, and when the request went out: a block that comes on that port after
    // the time-out came too late.
    int timed_out_port = 0;
    double first_request_at = -1;
    // What was wrong with the answers this call got ("": none came).
    std::string unreadable;
    const int block_size = L.BufferSize > 0 ? L.BufferSize : kBlockLater;
    // A wait that ran out with part of a block buffered: the FlowCom's answers are cut short.
    auto note_cut_short = [&]() {
        if (const int n = port_.IsOpen() ? port_.InBufferCount() : 0; n > 0)
            unreadable = "cut short: " + std::to_string(n) + " of " + std::to_string(block_size) + " bytes";
    };
    Step step = Step::PortStep;

    while (step != Step::End) {
        switch (step) {
        case Step::Restart:
            retry = 0;
            step = Step::PortStep;
            break;

        case Step::PortStep: {
            open_failed = false;
            if (L.UseGoodPort == 1) L.ComPort = L.GoodPort;
            if (L.ComPort < 1) L.ComPort = 1;
            if (L.ComPort <= kSearchLastPort) tried[static_cast<std::size_t>(L.ComPort)] = true;
            const int rc = port_.Open(L.ComPort);
            if (rc != kComOk) FailureHook(rc, open_failed, error_seen);
            if (L.DebugLogState == 1 && hooks_.debug_log)
                hooks_.debug_log("Open Com " + Str(L.ComPort) + "   " + Format(clock_.Timer(), "#######.0000"));
            if (!open_failed) {
                step = Step::Request;
                break;
            }
            // Open-failure rules.
            if (search) {
                if (const int next = next_untried(L.ComPort); next != 0) {
                    L.ComPort = next;
                    if (L.UseGoodPort == 0) port_.Close();
                    break;  // port step again
                }
            }
            if (pref[22] == 1 && retry < 2) {
                port_.Close();
                ++retry;
                break;
            }
            if (s_.RecordRequest == 1) {
                port_.Close();
                L.ComPort = 0;
                // The search has been round every port (or the bench's port three times): a
                // recording waits for no further search. A search a time-out started found no
                // other FlowCom: the one on the port did not answer.
                if (restarted_search || search) {
                    if (retry == 1 && mode != 2 && mode != 3) NoteTrouble(unreadable, timed_out_port);
                    return ReadingOutcome::NoPort;
                }
                restarted_search = true;
                break;
            }
            if (!(mode == 2 || mode == 3 || s_.HelpOpened == 1 || retry == 1) && !messages_shown) {
                messages_shown = true;
                if (pref[22] == 1) {
                    L.StopReadings = 1;
                    // One box says both: the port, and what to check.
                    prompt_.Message(std::string(kCantFind) + " " + Trim(Str(L.ComPort)) + ".\r\r" + kNotResponding +
                                        "\r\r" + kCableAdvice + "\r\r" + kTestPortsAdvice + "\r\r" +
                                        kOtherPortsAdvice,
                                    "", Buttons::OK);
                } else {
                    prompt_.Message(std::string(kCantFind) + "s 1-8" + ".", "", Buttons::OK);
                }
            }
            s_.HelpOpened = 0;
            port_.Close();
            if (pref[22] == 0) L.ComPort = 0;
            // After its message a search has been round every port: the call ends. A search that a
            // time-out started looks once more from port 1, where the silent device may be.
            if (pref[22] == 0 && retry == 1 && !messages_shown && !restarted_search) {
                restarted_search = true;
                tried = {};
                break;
            }
            if (messages_shown) s_.PortNotFound = 1;
            return ReadingOutcome::NoPort;
        }

        case Step::Request: {
            auto send = [&](const std::string& frame) {
                const int rc = port_.Output(frame);
                if (rc != kComOk) FailureHook(rc, open_failed, error_seen);
            };
            if (mode == 2) {
                // The four settings frames take the place of the data request, each followed by
                // the pause the FlowCom needs to take it (a strict FlowCom ignores a settings frame
                // that comes sooner). No answer is due to them: the call ends with the last pause,
                // and the read-back (mode 3) asks for the block that shows the new settings.
                // A close asked for meanwhile ends the change begun with its end frame (the pause
                // before it is the one just waited), so the FlowCom is not left in the middle of a
                // settings change.
                const std::string frames[] = {StartSettingsFrame(), DirectionFrame(DirText),
                                              RangeFrame(static_cast<int>(Val(RangeText))), EndSettingsFrame()};
                for (const std::string& frame : frames) {
                    send(frame);
                    delay_.Delay(kSettingsPause);
                    if (L.StopReadings == 1 && &frame != &frames[3]) {
                        send(EndSettingsFrame());
                        port_.Close();
                        return ReadingOutcome::Stopped;
                    }
                }
                port_.Close();
                return L.StopReadings == 1 ? ReadingOutcome::Stopped : ReadingOutcome::Sent;
            }
            send(DataRequestFrame());
            if (first_request_at < 0) first_request_at = clock_.Timer();
            step = Step::Wait;
            break;
        }

        case Step::Wait: {
            const WaitResult w = port_.WaitFor([this](std::string_view b) { return BlockComplete(b); },
                                               s_.ReadTimeout, &L.StopReadings);
            if (w == WaitResult::Ready) {
                step = Step::ReadReply;
            } else if (w == WaitResult::Stopped || L.StopReadings == 1) {
                return ReadingOutcome::Stopped;
            } else {
                if (w == WaitResult::Lost) port_.Close();
                if (w == WaitResult::TimedOut) timed_out_port = L.ComPort;
                step = Step::TimeOut;
            }
            break;
        }

        case Step::TimeOut: {
            if (retry == 0) {
                if (EarlyFlowComCheck(error_seen)) {
                    timed_out_port = 0;  // an early FlowCom's block, taken as it is: not a late one
                    step = Step::ReadReply;
                    break;
                }
                note_cut_short();
                retry = 1;
                step = Step::PortStep;  // the port stays open: opening it fails and moves on
                break;
            }
            if (mode == 2 || mode == 3) return ReadingOutcome::NoReply;
            if (s_.RecordRequest == 0 && EarlyFlowComCheck(error_seen)) {
                timed_out_port = 0;
                step = Step::ReadReply;
                break;
            }
            note_cut_short();
            NoteTrouble(unreadable, L.ComPort);
            // The next reading starts afresh on this port (or searches from it): a port left open
            // would count as one without a FlowCom. (The details box reads what it holds first.)
            struct CloseAfter {
                ComPort& port;
                ~CloseAfter() { port.Close(); }
            } close_after{port_};
            if (s_.RecordRequest != 0) return ReadingOutcome::NoReply;
            if (pref[22] == 0) L.UseGoodPort = 0;
            // Said once an opening; the screen's note tells the rest while the program keeps asking.
            if (s_.TroubleSaid != 0) return ReadingOutcome::NoReply;
            s_.TroubleSaid = 1;
            const std::string text = unreadable.empty()
                                         ? std::string(kNotResponding) + "\r\r" + kCableAdvice + "\r\r" +
                                               kTestPortsAdvice + "\r\rDo you want more details?"
                                         : UnreadableAnswersText(L.ComPort, unreadable);
            const Answer a = prompt_.Message(text, unreadable.empty() ? kNotRespondingTitle : kUnreadableTitle,
                                             Buttons::YesNo, Icon::None, 2);
            if (a == Answer::Yes) ShowDetails(Instring, Value);
            return ReadingOutcome::NoReply;
        }

        case Step::ReadReply: {
            std::string reply = port_.Input();
            const int size = L.BufferSize > 0 ? L.BufferSize : kBlockLater;
            const auto len = static_cast<int>(reply.size());
            const bool refused = len > size || (len == size && (reply.empty() || reply.back() != kETX));
            if (refused) {
                unreadable = len > size ? "too long: " + std::to_string(len) + " bytes for a block of " + std::to_string(size)
                                        : std::string("no end-of-block byte at the end");
                Instring = std::move(reply);
                if (L.BadCounts < 32000) ++L.BadCounts;
                if (++refusals <= kMaxRefusalsPerCall) {
                    step = Step::Restart;
                    break;
                }
                step = Step::TimeOut;  // a device that keeps sending broken blocks is not answering
                break;
            }
            if (!FlowComBlockUsable(reply)) {
                // Counts that cannot be read would be shown and recorded as readings.
                unreadable = "counts holding characters that are not hex digits";
                Instring = std::move(reply);
                step = Step::TimeOut;
                break;
            }
            Instring = std::move(reply);
            // A block that came only after the wait for it had timed out on the same port: the
            // electronics answer more slowly than the program waits for a reading (the range
            // check's own readings, modes 2 to 4, wait a shorter time and say nothing).
            if (timed_out_port == L.ComPort && first_request_at >= 0 && (mode == 0 || mode == 1))
                s_.SlowAnswerSeconds = std::max(s_.SlowAnswerSeconds, clock_.Timer() - first_request_at);
            ProcessBlock(mode, Instring, Value);
            if (mode != 3) NoteTrouble(std::nullopt, L.ComPort);
            // End of the cycle.
            port_.Close();
            L.GoodPort = L.ComPort;
            L.UseGoodPort = 1;
            if (hooks_.foot_switch) hooks_.foot_switch(s_.FootSwitchDown);
            return ReadingOutcome::Completed;
        }

        case Step::End: break;
        }
    }
    return ReadingOutcome::NoReply;
}

CompareResult FlowComLink::Compare(const std::string& block) {
    CompareInputs in;
    if (hooks_.compare_inputs) in = hooks_.compare_inputs();
    in.metric = app_.prefs.Metric();
    in.AutoSetPressure = s_.AutoSetPressure;
    in.SettingPressure = s_.SettingPressure;
    in.RangeLoadMode = app_.RangeLoadMode;
    in.CalibSensor = app_.CalibSensor;
    CompareResult r = CompareFlowComSettings(block, in);
    s_.FootSwitchDown = r.FootSwitchDown;
    s_.TestPresDecimals = r.TestPresDecimals;
    s_.LastSetTestPres = r.FlowComTestPres;
    if (r.drop_delayed_record) s_.DelayedRecord = 0;
    s_.FlowPresCalibration = r.FlowPresCalibration;
    s_.FlowComSide = r.FlowComSide;
    if (hooks_.apply_comparison) hooks_.apply_comparison(r);
    return r;
}

void FlowComLink::ProcessBlock(int mode, const std::string& Instring, double& Value) {
    if (s_.RawDataRequest == 1) WriteRawData(Instring);
    if (mode == 3) {
        Value = RangeFullScaleFlow(Hex4(Instring, kPosRangeFlow).value_or(0));
        return;
    }
    if (s_.ReadCount < 15) ++s_.ReadCount;
    const FlowComChannels ch = DecodeChannels(Instring);
    for (int i = 0; i < 8; ++i) {
        if (ch.value[i]) s_.ReadingValue[i] = *ch.value[i];
        if (i == 1 && s_.RecordRequest == 1) s_.FineTestPres = ch.FineTestPres;
        if ((s_.RawDisplayMode == 1 && i == 1) || (s_.RawDisplayMode == 2 && i == 0)) {
            prompt_.Message(RawDisplayText(ch, i, s_.ReadingValue[i]), "", Buttons::OK);
            s_.RawDisplayMode = 0;
        }
    }
    const CompareResult r = Compare(Instring);
    if (r.FlowComRangeFlow) Value = *r.FlowComRangeFlow;
    if (r.set_pressure) SetTestPressure(*r.set_pressure);
    if (s_.ReadCount < 3) return;
    for (int i = 0; i < 3; ++i) s_.ReadingValue[i] = std::fabs(s_.ReadingValue[i] * 0.3937);
    if (hooks_.display) hooks_.display();
}

void FlowComLink::WriteRawData(const std::string& Instring) {
    std::minstd_rand gen(static_cast<unsigned>(clock_.Timer() * 1000.0));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    const std::string n = Format(r * 1000, "000");
    const std::string path = HomeFile(("flcomdat." + n).c_str());
    const WriteResult w = WriteFileAtomic(path, Instring + "\r\n");
    if (w) prompt_.Message(path + " debugging file written.  Send this to Vestrel.", "", Buttons::OK);
    else prompt_.Message(WriteFailedText(path, w.error), "", Buttons::OK);
    s_.RawDataRequest = 0;
}

void FlowComLink::ShowDetails(const std::string& Instring, double& Value) {
    Value = RangeFullScaleFlow(Hex4(Instring, kPosRangeFlow).value_or(0));
    const std::string buffered = port_.Input();
    std::string broken;
    std::size_t pos = 0;
    while (buffered.size() - pos > 40) {
        broken += buffered.substr(pos, 40) + "\r\n";
        pos += 40;
    }
    broken += buffered.substr(pos);
    const std::string text = "Buffer Count = " + Str(port_.InBufferCount()) + "\r\rBuffer Contents: (Com " +
                             Str(app_.link.ComPort) + ")\r" + broken + "\r\rLength of buffer contents: " +
                             Str(static_cast<double>(broken.size())) + "\r\rStdCommInBufferCount = " +
                             Str(app_.link.BufferSize) + "    ComputerSpeed = " +
                             Str(static_cast<double>(app_.CompSpeed)) + "\r\rFull Scale Flow (for present range): " +
                             Str(Value) +
                             "\r\rIf this is a VERY EARLY Flow Com (one of the first every made), be sure to tell "
                             "Vestrel to assist in troubleshooting.";
    prompt_.Message(text, "", Buttons::OK);
}

void FlowComLink::CheckComPort() {
    const int bench_port = static_cast<int>(Val(app_.test.Spec(1, 7))) + 1;
    std::string list;
    int bad_port = 0;
    for (int i = 1; i <= 20; ++i) {
        port_.Close();
        const int rc = port_.Open(i);
        if (rc != kComInvalidPort) list += Str(i) + ",";
        if (i == bench_port && rc == kComInvalidPort) bad_port = i;
        port_.Close();
    }
    if (bad_port != 0) {
        prompt_.Message("You have selected Com Port: " + Str(bench_port) +
                            "\r\rThis Com Port is not available\r\rPossible Com Ports are:" + list +
                            "\r\rYou will want to go into the Flow Bench specs (at the top of the main screen) and "
                            "choose one of these other Com Ports.",
                        "", Buttons::OK);
    }
}

void FlowComLink::PortNumberForCommand() {
    auto& L = app_.link;
    if (L.UseGoodPort == 1) L.ComPort = L.GoodPort;
    if (L.ComPort < 1) L.ComPort = 1;
}

void FlowComLink::Reopen() {
    port_.Close();
    port_.Open(app_.link.ComPort);  // a failure is passed over: the frames then go nowhere
}

void FlowComLink::ResetFlowCom() {
    PortNumberForCommand();
    Reopen();
    port_.Output(ResetFrame());
    // A closing screen does not wait for the reset.
    delay_.DelayUnlessStopped(2, &app_.link.StopReadings);
}

void FlowComLink::SetTestPressure(const std::string& desired_text) {
    const double pres_factor = app_.prefs.Metric() ? 2.54 : 1.0;
    const double desired = Val(desired_text);
    const auto encoded = IsNumberText(desired_text)
                             ? EncodeTestPressure(desired, s_.TestPresDecimals, pres_factor)
                             : std::nullopt;
    if (!encoded) {
        // Bytes of a value that does not fit would wrap round to another pressure.
        prompt_.Message("The test pressure " + Trim(desired_text) +
                            " cannot be set on the FlowCom: it is not a number the FlowCom can take.\r\r"
                            "The program will not try to set the test pressure again until you close the FlowCom "
                            "screen and then reopen it.",
                        "", Buttons::OK);
        s_.AutoSetPressure = 0;
        return;
    }
    s_.SettingPressure = 1;
    PortNumberForCommand();
    const std::string saved_entry = hooks_.get_entry ? hooks_.get_entry() : std::string();
    if (hooks_.set_entry) hooks_.set_entry("Setting " + Str(desired));
    if (hooks_.process_events) hooks_.process_events();

    int resets = 0;
    for (;;) {
        Reopen();
        const auto v = EncodeTestPressure(desired, s_.TestPresDecimals, pres_factor).value_or(*encoded);
        port_.Output(StartSettingsFrame());
        delay_.Delay(0.3);
        port_.Output(PressureHighFrame(static_cast<std::uint8_t>(v >> 8)));
        delay_.Delay(0.3);
        port_.Output(PressureLowFrame(static_cast<std::uint8_t>(v & 0xFF)));
        delay_.Delay(0.3);
        port_.Output(PressureDoneFrame());
        delay_.Delay(0.3);
        port_.Output(EndSettingsFrame());
        delay_.Delay(0.3);

        s_.RecordRequest = 0;
        std::string block;
        double value = 0;
        const ReadingOutcome got = TakeReading(3, block, value);
        s_.RecordRequest = 0;
        double read_back = s_.LastSetTestPres;
        bool matched = false;
        if (got == ReadingOutcome::Completed) {
            read_back = Compare(block).FlowComTestPres;
            matched = std::fabs(desired - read_back) <= kPressureTolerance;
        }
        s_.RecordRequest = 0;
        if (app_.link.StopReadings == 1) {
            s_.SettingPressure = 0;
            return;
        }
        if (matched) break;
        if (resets < 3) {
            ++resets;
            ResetFlowCom();
            continue;
        }
        prompt_.Message("Program having problem setting test pressure to " + Str(desired) +
                            "\r\rCurrently the Set Test Pressure in the FlowCom is " + Str(read_back) +
                            "\r\rThe program will not continue trying to set test pressure unless you close the "
                            "FlowCom screen and then reopen it.",
                        "", Buttons::OK);
        s_.AutoSetPressure = 0;
        break;
    }
    if (hooks_.set_entry) hooks_.set_entry(saved_entry);
    if (hooks_.process_events) hooks_.process_events();

    const int count = app_.config.EnterKeyCount;
    if (count > 0) {
        Reopen();
        for (int k = 0; k < count; ++k) {
            delay_.Delay(app_.config.EnterKeyDelay);
            port_.Output(EnterKeyFrame());
        }
        delay_.Delay(app_.config.EnterKeyDelay);
        s_.RecordAfter = AddSeconds(clock_.Now(), s_.PressureSettleTime);
    }
    // Outside a reading nothing else closes the port, and the next reading's port step would
    // find it open and move on to another port.
    if (in_reading_ == 0) port_.Close();
    s_.SettingPressure = 0;
}

bool FlowComLink::ChangeRanges(int& NewRange) {
    auto ask = [&](const std::string& prompt, const std::string& title, const std::string& def, int lo, int hi,
                   int& out) {
        for (;;) {
            const auto answer = prompt_.Input(prompt, title, def);
            if (!answer || answer->empty()) return false;
            const long long v = RoundHalfEven(Val(*answer));
            if (v >= lo && v <= hi) {
                out = static_cast<int>(v);
                return true;
            }
        }
    };
    int range = 0, motor_delay = 0;
    if (!ask("Enter the new flow range (from 1 to 10).", "Flow Range", "1", 1, 10, range)) return false;
    NewRange = range;
    if (!ask("Enter delay time for motor (from 5 to 60).", "Delay Time", "20", 5, 60, motor_delay)) return false;
    // The port as the last reading left it; opened only when it is closed.
    if (!port_.IsOpen()) {
        PortNumberForCommand();
        port_.Open(app_.link.ComPort);
    }
    const int* stop = &app_.link.StopReadings;
    auto say = [this](const std::string& text) {
        if (hooks_.set_status) hooks_.set_status(text);
    };
    // The motor's wait, second by second on the status line; false once the screen closes.
    auto motor_wait = [&](const std::string& what) {
        for (int left = motor_delay; left > 0; --left) {
            say("Changing the flow range to " + std::to_string(range) + ": " + what + ", " + std::to_string(left) +
                " s to wait.  Close this screen (Esc) to stop the change.");
            if (!delay_.DelayUnlessStopped(1, stop)) return false;
        }
        return true;
    };
    bool going = app_.link.StopReadings != 1;
    if (going) {
        s_.RangeChange = 1;
        port_.Output(StartSettingsFrame());
        going = delay_.DelayUnlessStopped(kSettingsPause, stop);
    }
    if (going) {
        s_.RangeChange = 2;
        port_.Output(MotorFrame(0));
        going = motor_wait("the bench motor is off");
    }
    if (going) {
        port_.Output(RangeFrame(range));
        going = delay_.DelayUnlessStopped(kSettingsPause, stop);
    }
    if (going) {
        s_.RangeChange = 1;
        port_.Output(MotorFrame(1));
        going = motor_wait("the bench motor starts again");
    }
    say("");
    if (!going) {
        EndRangeChange();
        return false;
    }
    s_.RangeChange = 0;
    port_.Output(EndSettingsFrame());
    delay_.Delay(kSettingsPause);
    // No box over a screen that closed meanwhile.
    if (app_.link.StopReadings != 1) prompt_.Message("Done", "", Buttons::OK);
    return true;
}

void FlowComLink::EndRangeChange() {
    if (s_.RangeChange == 2) {
        port_.Output(MotorFrame(1));
        delay_.Delay(kSettingsPause);
    }
    if (s_.RangeChange != 0) {
        port_.Output(EndSettingsFrame());
        delay_.Delay(kSettingsPause);
    }
    s_.RangeChange = 0;
}

void FlowComLink::ForceSetTestPressure() {
    const std::string t = hooks_.get_entry ? hooks_.get_entry() : std::string();
    if (prompt_.Message("Attempt to set Flow Com's Set Test Pressure to " + t + " ?", "", Buttons::YesNoCancel) !=
        Answer::Yes)
        return;
    if (Val(t) > 4.9 && s_.AutoSetPressure == 1 && s_.SettingPressure == 0) {
        SetTestPressure(t);
        return;
    }
    prompt_.Message("Could Not do because of some program setting: " + Str(s_.AutoSetPressure) + "   " +
                        Str(s_.SettingPressure) + "   " + t,
                    "", Buttons::OK);
}

void FlowComLink::SendEnterKeystrokesMenu() {
    int& count = app_.config.EnterKeyCount;
    const auto answer = prompt_.Input("Currently SendEnterKeystrokesAfterSetPressure% = " + Str(count) +
                                          "\r\rHow many do you want to send (1 - 5)?  (Enter -1 to not send any "
                                          "keystrokes.)",
                                      "", Str(count));
    if (!answer || answer->empty()) return;
    const double v = Val(*answer);
    count = v < 0 ? -1 : v > 5 ? 5 : static_cast<int>(IntFloor(v));
}

void FlowComLink::AdjustKeystrokesDelayMenu() {
    double& delay = app_.config.EnterKeyDelay;
    const auto answer = prompt_.Input("Currently SendEnterKeystrokesDelayTime = " + Str(delay) +
                                          "\r\rHow many seconds do you want to delay (.1 to 2)? ",
                                      "", Str(delay));
    if (!answer || answer->empty()) return;
    const double v = Val(*answer);
    delay = v <= 0 ? 0.1 : v > 2 ? 2 : v;
}

}  // namespace corvanta
