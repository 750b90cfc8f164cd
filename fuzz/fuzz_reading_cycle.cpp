// Fuzz target: whole openings of the readings screen (Load, the set-up, the reading loop, the
// record command, recordings, the range load-in and the closing paths) against the FlowCom and
// both box models in every protocol, through an in-process port whose answers the fuzzer's bytes
// script: a good answer of the device, silence, raw bytes, a late answer, or the device pulled out.
// The screen's commands (F1, Close, F8/F9, losing the activation, re-zero) come from the same
// script. Time is a fixed clock that only the waits move, so a run takes no real time.
//
// Rules: no crash; no wait past the stated time-outs (the screen's events keep coming, and a closed
// screen ends at once); no partial point (a point's columns are written together, and a FlowCom
// point not cut short by Close takes a whole block for each of its passes).
//
// Input: byte 0 the device (FlowCom, first box model, second model old, new or unknown protocol),
// byte 1 options (port search, ten channels, foot switch, metric units, fast computer, range
// load-in, the averaging), then the script, one operation a byte (with its arguments). A second
// model's protocol is found by its set-up at every opening.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/flowcom_block.h"
#include "bench/flowcom_block_build.h"
#include "bench/flowcom_frames.h"
#include "bench/flowcom_test_support.h"
#include "bench/readings_run.h"
#include "support/fixed_clock.h"
#include "support/fuzz_support.h"

namespace {

using namespace corvanta;

enum class Kind { FlowCom, Box1, OMIIOld, OMIINew };

class Script {
public:
    explicit Script(std::string_view bytes) : bytes_(bytes) {}
    bool Done() const { return pos_ >= bytes_.size(); }
    // The next byte; 0 once the script is used up (a good answer).
    unsigned Next() { return Done() ? 0u : static_cast<unsigned char>(bytes_[pos_++]); }
    std::string Take(std::size_t n) {
        n = std::min(n, bytes_.size() - pos_);
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The screen's commands the script asks for, done at the next pass over the screen's events.
enum Action : unsigned { kF1 = 0xF0, kClose, kF9, kDeactivate, kReZero, kF8 };

// What a bench device answers when all is well.
class GoodDevice {
public:
    explicit GoodDevice(Kind kind) : kind_(kind), fields_(testing::StdFlowComFields()) {}

    struct Reply {
        std::string bytes;
        double delay;
    };
    std::vector<Reply> Feed(std::string_view bytes, bool foot_down) {
        std::vector<Reply> out;
        pending_.append(bytes);
        if (kind_ == Kind::FlowCom) {
            for (;;) {
                const ParsedFrame p = ParseFrame(pending_);
                if (p.kind == ParsedFrame::Kind::NeedMore) break;
                if (p.kind == ParsedFrame::Kind::Frame) FlowComFrame(p, foot_down, out);
                pending_.erase(0, p.length);
            }
            return out;
        }
        for (;;) {
            if (pending_.rfind("!0RA", 0) == 0 && kind_ == Kind::OMIIOld) {
                if (pending_.size() < 5) break;
                const int last = pending_[4] - '0';
                if (last >= 0 && last <= 9) out.push_back({OldReply(last + 1), 0.01});
                pending_.erase(0, 5);
                continue;
            }
            if (pending_.rfind("!0RD", 0) == 0 && kind_ == Kind::OMIIOld) {
                out.push_back({std::string(1, static_cast<char>(foot_down ? 0x00 : 0x08)), 0.005});
                pending_.erase(0, 4);
                continue;
            }
            const auto cr = pending_.find('\r');
            if (cr == std::string::npos) break;
            BoxCommand(pending_.substr(0, cr + 1), out);
            pending_.erase(0, cr + 1);
        }
        if (pending_.size() > 64) pending_.clear();
        return out;
    }
    // The new protocol's frames due by now.
    std::string Stream(double now) {
        std::string out;
        if (!streaming_) return out;
        if (next_frame_ < now - 1) next_frame_ = now;
        while (next_frame_ <= now) {
            out += "\xFF\xFF";
            out += std::string(2, '\0');
            const unsigned c[10] = {600, 600, 256, 3000, 2000, 0, 3346, 0, 0, 0};
            for (int k = 0; k < channels_; ++k) {
                out += static_cast<char>(c[k] & 0xFF);
                out += static_cast<char>(c[k] >> 8);
            }
            next_frame_ += 0.1;
        }
        return out;
    }

private:
    void FlowComFrame(const ParsedFrame& p, bool foot_down, std::vector<Reply>& out) {
        if (p.command == kCmdDataRequest) {
            FlowComBlockFields f = fields_;
            f.switch_input = foot_down ? '1' : '0';
            f.range = range_;
            f.direction = static_cast<char>('0' + direction_);
            f.range_flow = static_cast<unsigned>(1000 + 700 * range_ + 300 * direction_);
            out.push_back({MakeFlowComBlock(f), 0});
        } else if (p.command == kCmdSetText && !p.argument.empty()) {
            const std::string text = p.argument.substr(1);
            if (static_cast<unsigned char>(p.argument[0]) == 0x04) direction_ = text == "1" ? 1 : 0;
            if (static_cast<unsigned char>(p.argument[0]) == 0x12) {
                const int r = std::atoi(text.c_str());
                if (r >= 1 && r <= 10) range_ = r;
            }
        }
    }
    std::string OldReply(int channels) const {
        const unsigned c[10] = {256, 0, 2000, 3000, 600, 600, 0, 0, 0, 0};
        std::string r;
        for (int k = 0; k < channels; ++k) {
            r += static_cast<char>(c[k] >> 8);
            r += static_cast<char>(c[k] & 0xFF);
        }
        return r;
    }
    void BoxCommand(const std::string& cmd, std::vector<Reply>& out) {
        if (kind_ == Kind::Box1) {
            if (cmd.size() == 2 && cmd[0] >= '0' && cmd[0] <= '5') channel_ = cmd[0] - '0';
            if (cmd == " \r" && channel_ >= 0) {
                static const char* const values[6] = {"2048.000", "2048.000", "0.000", "70.000", "70.000", "0.000"};
                out.push_back({std::string(values[channel_]) + "\r", 0.01});
                channel_ = -1;
            }
            return;
        }
        if (kind_ != Kind::OMIINew) return;
        std::string echo = cmd.substr(0, cmd.size() - 1);
        if (echo.rfind("SS", 0) == 0) echo = "SS";
        if (echo == "CA") streaming_ = false;
        if (echo.size() == 14 && echo.rfind("CA", 0) == 0) channels_ = echo.substr(11) == "YYY" ? 10 : 6;
        if (echo == "RCRA") {
            out.push_back({"RCRA\r\n", 0.01});
            streaming_ = true;
            return;
        }
        const bool setup = echo.rfind("CA", 0) == 0 || echo == "SS" || echo == "RS";
        out.push_back({setup ? echo + "\r\n> " : std::string("Unknown command\r\n> "), 0.02});
    }

    Kind kind_;
    FlowComBlockFields fields_;
    std::string pending_;
    int range_ = 3;
    int direction_ = 0;
    int channel_ = -1;
    int channels_ = 6;
    bool streaming_ = false;
    double next_frame_ = 0;
};

// The port of the bench on port 1, its answers scripted.
class CyclePort : public ComPort {
public:
    CyclePort(Kind kind, Script& script, testing::FixedClock& clock, std::deque<unsigned>& actions)
        : device_(kind), kind_(kind), script_(script), clock_(clock), actions_(actions) {}

    int Open(int n) override {
        last_ = n;
        if (open_) return kComAlreadyOpen;
        if (n != 1) return kComInvalidPort;
        if (pulled_for_ > 0) {
            --pulled_for_;
            return kComInvalidPort;
        }
        open_ = true;
        Pump();
        buffer_.clear();
        return kComOk;
    }
    void Close() override {
        open_ = false;
        buffer_.clear();
    }
    bool IsOpen() const override { return open_; }
    int CommPort() const override { return last_; }
    int Output(std::string_view bytes) override {
        if (!open_) return kComUnavailable;
        unsigned op = NextOp();
        const double now = clock_.Timer();
        switch (op % 8) {
        case 4:  // silence
            break;
        case 5: {  // raw bytes
            const std::size_t n = script_.Next() * 2;
            due_.push_back({now, script_.Take(n)});
            break;
        }
        case 6: {  // late, up to 16 s
            const double late = script_.Next() / 16.0;
            for (auto& r : device_.Feed(bytes, false)) due_.push_back({now + r.delay + late, std::move(r.bytes)});
            break;
        }
        case 7:  // pulled out, for a number of opens
            pulled_for_ = static_cast<int>(script_.Next() % 40);
            open_ = false;
            buffer_.clear();
            due_.clear();
            return kComUnavailable;
        default:
            for (auto& r : device_.Feed(bytes, op == 1)) due_.push_back({now + r.delay, std::move(r.bytes)});
            break;
        }
        return kComOk;
    }
    int InBufferCount() override {
        Pump();
        return static_cast<int>(buffer_.size());
    }
    std::string Input() override {
        Pump();
        std::string all;
        all.swap(buffer_);
        if (all.size() >= kBlockEarly && run != nullptr && run->recording) ++blocks_in_recording;
        return all;
    }
    WaitResult WaitFor(const std::function<bool(std::string_view)>& ready, double timeout, const int* stop) override {
        const double end = clock_.Timer() + std::max(0.0, timeout);
        for (;;) {
            if (!open_) return WaitResult::Lost;
            Pump();
            if (ready(buffer_)) return WaitResult::Ready;
            if (stop != nullptr && *stop == 1) return WaitResult::Stopped;
            const double now = clock_.Timer();
            if (now >= end) return WaitResult::TimedOut;
            // On to the next arrival, or the end of the wait.
            double next = end;
            for (const Due& d : due_) next = std::min(next, d.at);
            if (kind_ == Kind::OMIINew) next = std::min(next, now + 0.1);
            clock_.Advance(std::max(next - now, 0.001));
        }
    }

    const ReadingsRun* run = nullptr;  // whose recordings count the blocks taken
    int blocks_in_recording = 0;

private:
    struct Due {
        double at;
        std::string bytes;
    };
    // The next answer; the screen's commands met on the way are queued for its next events.
    unsigned NextOp() {
        for (;;) {
            const unsigned op = script_.Next();
            if (op < kF1 || op > kF8) return op;
            actions_.push_back(op);
        }
    }
    void Pump() {
        if (!open_) return;
        const double now = clock_.Timer();
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->at <= now) {
                buffer_ += it->bytes;
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
        buffer_ += device_.Stream(now);
        if (buffer_.size() > 1 << 16) buffer_.erase(0, buffer_.size() - (1 << 16));
    }

    GoodDevice device_;
    Kind kind_;
    Script& script_;
    testing::FixedClock& clock_;
    std::deque<unsigned>& actions_;
    bool open_ = false;
    int pulled_for_ = 0;
    int last_ = 0;
    std::string buffer_;
    std::vector<Due> due_;
};

// Answers the screen's boxes from the script.
class ScriptPrompt : public Prompt {
public:
    explicit ScriptPrompt(Script& script) : script_(script) {}
    Answer Message(const std::string&, const std::string&, Buttons buttons, Icon, int) override {
        ++shown;
        const bool first = script_.Next() % 2 == 0;
        switch (buttons) {
        case Buttons::OK: return Answer::OK;
        case Buttons::OKCancel: return first ? Answer::OK : Answer::Cancel;
        case Buttons::YesNo: return first ? Answer::No : Answer::Yes;
        case Buttons::YesNoCancel: return first ? Answer::Cancel : Answer::Yes;
        default: return Answer::Cancel;
        }
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        ++shown;
        return std::nullopt;
    }
    int shown = 0;

private:
    Script& script_;
};

class GridHost : public ReadingsHost {
public:
    int GridRow() override { return row; }
    void SetGridRow(int r) override { row = r; }
    void SetGridCol(int) override {}
    void SetGridCell(int r, int c, const std::string& text) override {
        cells[{r, c}] = text;
        if (on_cell) on_cell(r, c);
    }
    void SelectRow(int r) override { row = r; }
    void SelectCell(int r, int) override { row = r; }
    int TopRow() override { return top; }
    bool SetTopRow(int r) override {
        top = r;
        return true;
    }
    int LeftCol() override { return 1; }
    bool SetLeftCol(int) override { return true; }
    std::string MainTestPressure() override { return "28.0 \""; }
    std::string PortTabCaption(int) override { return "Cyl 1 Int"; }
    void DrawMainGraph() override {}
    void MarkProbe(int, const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    bool ProbeCellOpen(int) override { return false; }
    void SetPortStep(int) override {}

    int row = 1, top = 1;
    std::map<std::pair<int, int>, std::string> cells;
    std::function<void(int, int)> on_cell;
};

// How many passes over the screen's events a run may take before the harness closes it, and how
// many it may take after that.
constexpr int kEventsBeforeClose = 600;
constexpr int kEventsAfterClose = 200;
// The longest stretch of the bench clock without a pass over the screen's events: two waits of
// five seconds and their retries, a FlowCom reset or a box's set-up are each well inside it.
constexpr double kLongestQuiet = 120;
// A screen asked to close has closed within this many seconds of the bench clock.
constexpr double kClosingSeconds = 15;

void RunOpening(std::string_view bytes) {
    if (bytes.size() < 2) return;
    const unsigned device = static_cast<unsigned char>(bytes[0]) % 4;
    const unsigned options = static_cast<unsigned char>(bytes[1]);
    Script script(bytes.substr(2));
    const Kind kind = device == 0 ? Kind::FlowCom : device == 1 ? Kind::Box1 : device == 2 ? Kind::OMIIOld : Kind::OMIINew;

    AppState app;
    fuzz::SetUpApp(app);
    TestTables& t = app.test;
    t.Spec(kSecBench, 0) = "4";  // SF600
    const char* flows[] = {"60", "150", "300.02", "450", "600", "750"};
    for (int i = 0; i < 6; ++i) t.Spec(kSecBench, 11 + i) = flows[i];
    t.Spec(kSecBench, 6) = kind == Kind::FlowCom ? "0" : kind == Kind::Box1 ? "2" : "3";
    t.Spec(kSecBench, 7) = "0";
    t.Spec(kSecBench, 8) = "5";
    t.Spec(kSecTestOptions, 0) = "28";
    for (int r = 0; r < 7; ++r) {
        t.Spec(kSecCalibration, 3 * r) = "0";
        t.Spec(kSecCalibration, 3 * r + 1) = "0.01";
    }
    t.NumPoints = 5;
    t.PortCnt = 4;
    t.CurPort = 0;
    for (int r = 1; r <= 5; ++r) t.Cell(0, r, 2) = "3";
    t.ColMin[1] = 0;
    t.ColMax[1] = 3;
    app.prefs.PrefValues[16] = 1;
    app.prefs.PrefValues[22] = (options & 1) ? 0 : 1;
    app.prefs.PrefValues[27] = (options & 2) ? 1 : 0;
    app.config.FootSwitchMode = (options & 4) ? 1 : 0;
    app.prefs.PrefValues[18] = (options & 8) ? 1 : 0;
    app.CompSpeed = (options & 16) ? 50000 : 20000;
    app.RangeLoadMode = (options & 32) ? 1 : 0;
    t.Spec(kSecBench, 8) = (options & 64) ? "0" : "5";
    const int passes = (options & 64) ? 2 : 7;

    testing::FixedClock clock;
    testing::InstantDelay delay(&clock);
    std::deque<unsigned> actions;
    CyclePort port(kind, script, clock, actions);
    ScriptPrompt prompt(script);
    GridHost host;
    ReadingsRunState run_state;

    ReadingsRun* run = nullptr;
    int events = 0, events_at_close = -1;
    double last_events_at = clock.Timer(), close_asked_at = -1;
    bool recorded_once = false;
    auto close = [&](bool by_loop) {
        if (close_asked_at < 0) {
            close_asked_at = clock.Timer();
            events_at_close = events;
        }
        if (by_loop) run->CloseCommand();
    };
    ReadingsView view;
    view.process_events = [&]() {
        ++events;
        const double now = clock.Timer();
        FUZZ_RULE(now - last_events_at <= kLongestQuiet);
        last_events_at = now;
        if (close_asked_at >= 0) {
            FUZZ_RULE(now - close_asked_at <= kClosingSeconds);
            FUZZ_RULE(events - events_at_close <= kEventsAfterClose);
        }
        if (!run->recording) port.blocks_in_recording = 0;
        while (!actions.empty()) {
            const unsigned a = actions.front();
            actions.pop_front();
            switch (a) {
            case kF1: run->RecordCommand(); break;
            case kClose: close(true); break;
            case kF9:
                close(false);
                run->StepPort(1);
                break;
            case kF8:
                close(false);
                run->StepPort(-1);
                break;
            case kDeactivate:
                close(false);
                run->Deactivated();
                break;
            case kReZero: run->ZeroCommand(); break;
            default: break;
            }
        }
        // Once the script is used up: record a point, then close.
        if (script.Done() && close_asked_at < 0) {
            if (!recorded_once && !run->recording && run->session.ReadCount >= 9) {
                recorded_once = true;
                run->RecordCommand();
            } else if (recorded_once && !run->recording) {
                close(true);
            }
        }
        if (events >= kEventsBeforeClose) close(true);
    };
    host.on_cell = [&](int, int grid_col) {
        // A normal point's test pressure: a FlowCom point not cut short by Close took a whole
        // block for each pass.
        if (grid_col != 4 || kind != Kind::FlowCom || app.link.StopReadings == 1) return;
        if (run->PortVelMode == 1) return;
        FUZZ_RULE(port.blocks_in_recording >= passes);
    };

    ReadingsRun r(app, port, prompt, delay, clock, host, view);
    run = &r;
    port.run = &r;
    r.SetRunState(&run_state);
    if (app.RangeLoadMode == 1) {
        r.BenchListIndex = 4;
        r.BenchListText = "SF 600";
    }
    r.Run();
    FUZZ_RULE(app.link.StopReadings == 1);

    // Every point is whole: its columns are written together.
    for (int row = 1; row <= t.NumPoints; ++row) {
        int written = 0;
        for (int c : {3, 4, 5, 6}) written += t.Cell(0, row, c).empty() ? 0 : 1;
        FUZZ_RULE(written == 0 || written == 4);
        if (written == 4) FUZZ_RULE((host.cells[{row, 4}] == t.Cell(0, row, 3)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    RunOpening(fuzz::Bytes(data, size));
    return 0;
}
