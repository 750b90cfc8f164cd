// A clock for tests: "now" is pinned and the timer advances only when told (or on each Delay).
#pragma once

#include <functional>

#include "model/services.h"

namespace corvanta::testing {

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime now = DateTime{2026, 12, 17, 9, 30, 0}) : now_(now) {}
    DateTime Now() override { return now_; }
    double Timer() override { return timer_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { timer_ += seconds; }

private:
    DateTime now_;
    double timer_ = 36000.0;
};

// A DelayTimer that returns at once and adds the waited seconds to a FixedClock.
class InstantDelay : public DelayTimer {
public:
    explicit InstantDelay(FixedClock* clock = nullptr) : clock_(clock) {}
    void Delay(double seconds) override {
        total_ += seconds;
        if (clock_) clock_->Advance(seconds);
        if (during) during();
    }
    // What the user does while the program waits (run at every wait).
    std::function<void()> during;
    double Total() const { return total_; }

private:
    FixedClock* clock_;
    double total_ = 0;
};

}  // namespace corvanta::testing
