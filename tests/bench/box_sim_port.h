// A ComPort over a simulated data box for core tests: the box's answers arrive when it would send
// them, and a streaming box keeps sending frames as the test's clock moves on. Waits never sleep:
// they move the FixedClock forward in small steps until the bytes are there or the time is up.
#pragma once

#include <string>
#include <vector>

#include "bench/com_port.h"
#include "support/fixed_clock.h"
#include "tools/benchsim/box_device.h"

namespace corvanta::testing {

class BoxSimPort : public ComPort {
public:
    BoxSimPort(benchsim::BoxScenario s, FixedClock& clock, int port_number = 1)
        : box(std::move(s)), clock_(clock), port_number_(port_number), start_(clock.Timer()) {}

    int Open(int n) override {
        last_ = n;
        if (open_) return kComAlreadyOpen;
        if (n != port_number_) return kComInvalidPort;
        open_ = true;
        ++opens;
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
        writes.emplace_back(bytes);
        for (benchsim::Reply& r : box.Feed(bytes, Now())) due_.push_back({Now() + r.delay_seconds, std::move(r.bytes)});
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
            if (!open_) return WaitResult::Lost;
            Pump();
            if (ready(buffer_)) return WaitResult::Ready;
            if (stop != nullptr && *stop == 1) return WaitResult::Stopped;
            if (clock_.Timer() >= end) return WaitResult::TimedOut;
            clock_.Advance(std::min(0.005, end - clock_.Timer()));
            if (on_wait) on_wait();
        }
    }
    void SetUserInputBlocked(bool blocked) override { blocked_waits += blocked ? 1 : 0; }

    benchsim::BoxDevice box;
    std::vector<std::string> writes;
    int opens = 0;
    int blocked_waits = 0;
    std::function<void()> on_wait;

private:
    struct Due {
        double at;
        std::string bytes;
    };
    double Now() const { return clock_.Timer() - start_; }
    void Pump() {
        if (!open_) {
            box.Stream(Now());  // a stream sent to a closed port is lost
            return;
        }
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->at <= Now()) {
                buffer_ += it->bytes;
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
        buffer_ += box.Stream(Now());
    }

    FixedClock& clock_;
    int port_number_;
    double start_;
    bool open_ = false;
    int last_ = 0;
    std::string buffer_;
    std::vector<Due> due_;
};

}  // namespace corvanta::testing
