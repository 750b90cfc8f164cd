// A ComPort over a simulated FlowCom for core tests: the FlowCom's blocks arrive when it would send
// them (late ones later, paced ones at 9600 baud), and it can be pulled out and plugged in again.
// Waits never sleep: they move the FixedClock forward in small steps until the bytes are there or
// the time is up.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/com_port.h"
#include "support/fixed_clock.h"
#include "tools/benchsim/flowcom_device.h"

namespace corvanta::testing {

class FlowComSimPort : public ComPort {
public:
    FlowComSimPort(benchsim::Scenario s, FixedClock& clock, int port_number = 1)
        : device_(std::make_unique<benchsim::FlowComDevice>(s)), scenario_(std::move(s)), clock_(clock),
          port_number_(port_number) {}

    int Open(int n) override {
        last_ = n;
        ++opens;
        if (open_) return kComAlreadyOpen;
        if (n != port_number_ || !Present()) return kComInvalidPort;
        // What arrived while the port was closed is lost, as the real port clears its input.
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
        if (!open_ || !Present()) return kComUnavailable;
        for (benchsim::Reply& r : device_->Feed(bytes, clock_.Timer())) {
            double at = clock_.Timer() + r.delay_seconds;
            if (paced) {
                at = std::max(at, line_free_);
                line_free_ = at + r.bytes.size() * kSecondsPerByte;
            }
            due_.push_back({at, std::move(r.bytes), 0});
        }
        if (device_->Vanished()) Pull();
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
        return all;
    }
    WaitResult WaitFor(const std::function<bool(std::string_view)>& ready, double timeout, const int* stop) override {
        const double end = clock_.Timer() + timeout;
        for (;;) {
            if (on_wait) on_wait();
            if (!open_ || !Present()) return WaitResult::Lost;
            Pump();
            if (ready(buffer_)) return WaitResult::Ready;
            if (stop != nullptr && *stop == 1) return WaitResult::Stopped;
            if (clock_.Timer() >= end) return WaitResult::TimedOut;
            clock_.Advance(std::min(0.01, end - clock_.Timer()));
        }
    }

    // The device goes away (a pulled USB adapter): an open port is lost, opening it fails.
    void Pull() {
        pulled_ = true;
        open_ = false;
        buffer_.clear();
        due_.clear();
    }
    // The device is back on the same port, as a FlowCom just switched on.
    void PlugIn(benchsim::Scenario s) {
        device_ = std::make_unique<benchsim::FlowComDevice>(std::move(s));
        pulled_ = false;
    }
    bool Present() const { return !pulled_; }
    benchsim::FlowComDevice& device() { return *device_; }

    bool paced = false;            // blocks take their time on a 9600-baud line
    int opens = 0;
    std::function<void()> on_wait;  // every turn of a wait (a key pressed meanwhile)

private:
    static constexpr double kSecondsPerByte = 10.0 / 9600.0;
    struct Due {
        double at;  // the first byte starts
        std::string bytes;
        std::size_t taken = 0;
    };
    void Pump() {
        if (!open_) return;
        const double now = clock_.Timer();
        for (auto it = due_.begin(); it != due_.end();) {
            // Unpaced, a reply arrives whole; paced, a byte at a time from its start.
            std::size_t n = 0;
            if (now >= it->at)
                n = paced ? std::min(it->bytes.size(), static_cast<std::size_t>((now - it->at) / kSecondsPerByte))
                          : it->bytes.size();
            if (n > it->taken) {
                buffer_ += it->bytes.substr(it->taken, n - it->taken);
                it->taken = n;
            }
            if (it->taken == it->bytes.size())
                it = due_.erase(it);
            else
                ++it;
        }
    }

    std::unique_ptr<benchsim::FlowComDevice> device_;
    benchsim::Scenario scenario_;
    FixedClock& clock_;
    int port_number_;
    bool open_ = false;
    bool pulled_ = false;
    int last_ = 0;
    double line_free_ = 0;
    std::string buffer_;
    std::vector<Due> due_;
};

}  // namespace corvanta::testing
