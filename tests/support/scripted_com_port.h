// A ComPort for core tests: numbered devices that exist or fail to open with a given code, each
// answering the bytes written to it through a function; every open, close and write is logged.
// WaitFor never sleeps: it returns Ready when the buffered bytes pass the test, else advances the
// FixedClock (when one is given) by the time-out and returns TimedOut.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/com_port.h"
#include "fixed_clock.h"

namespace corvanta::testing {

class ScriptedComPort : public ComPort {
public:
    using Answer = std::function<std::string(std::string_view written)>;

    explicit ScriptedComPort(FixedClock* clock = nullptr) : clock_(clock) {}

    // Port n exists and answers every write with answer(bytes) (nullptr: never answers).
    void AddDevice(int n, Answer answer = nullptr) { devices_[n] = Device{kComOk, std::move(answer)}; }
    // Port n exists but opening it fails with code (kComDenied, kComUnavailable).
    void AddFailingDevice(int n, int code) { devices_[n] = Device{code, nullptr}; }
    void RemoveDevice(int n) { devices_.erase(n); }
    // Bytes that arrive during the next wait, before its test.
    void ArriveDuringWait(std::string bytes) { arriving_ += std::move(bytes); }
    // Runs at the start of every wait (a closing path or a menu handler running meanwhile).
    std::function<void()> on_wait;

    int Open(int n) override {
        port_number_ = n;
        log.push_back("open " + std::to_string(n));
        if (open_) return kComAlreadyOpen;
        const auto it = devices_.find(n);
        if (it == devices_.end()) return kComInvalidPort;
        if (it->second.open_error != kComOk) return it->second.open_error;
        open_ = true;
        open_device_ = n;
        buffer_.clear();
        return kComOk;
    }
    void Close() override {
        if (open_) log.push_back("close " + std::to_string(open_device_));
        open_ = false;
        buffer_.clear();
    }
    bool IsOpen() const override { return open_; }
    int CommPort() const override { return port_number_; }
    int Output(std::string_view bytes) override {
        if (!open_) return kComUnavailable;
        writes.push_back({open_device_, std::string(bytes)});
        const auto it = devices_.find(open_device_);
        if (it == devices_.end()) return kComUnavailable;
        if (it->second.answer) buffer_ += it->second.answer(bytes);
        return kComOk;
    }
    int InBufferCount() override { return static_cast<int>(buffer_.size()); }
    std::string Input() override {
        std::string all;
        all.swap(buffer_);
        return all;
    }
    WaitResult WaitFor(const std::function<bool(std::string_view)>& ready, double timeout,
                       const int* stop) override {
        ++waits;
        if (on_wait) on_wait();
        if (!open_) return WaitResult::Lost;
        if (devices_.find(open_device_) == devices_.end()) return WaitResult::Lost;
        buffer_ += arriving_;
        arriving_.clear();
        if (ready(buffer_)) return WaitResult::Ready;
        if (stop != nullptr && *stop == 1) return WaitResult::Stopped;
        if (clock_ != nullptr) clock_->Advance(timeout);
        return WaitResult::TimedOut;
    }

    // Writes made, with the device they went to.
    struct Write {
        int port;
        std::string bytes;
    };
    std::vector<Write> writes;
    std::vector<std::string> log;
    int waits = 0;

    // The writes' bytes only, in order.
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const Write& w : writes) out.push_back(w.bytes);
        return out;
    }

private:
    struct Device {
        int open_error = kComOk;
        Answer answer;
    };
    std::map<int, Device> devices_;
    FixedClock* clock_;
    bool open_ = false;
    int open_device_ = 0;
    int port_number_ = 0;
    std::string buffer_;
    std::string arriving_;
};

}  // namespace corvanta::testing
