#include "model/comp_speed.h"

namespace corvanta {

long long MeasureCompSpeed(Clock& clock, double sample_seconds) {
    // A stopped clock must not hold the program: give up after this many passes.
    constexpr long long kMaxPasses = 10'000'000;
    const double t0 = clock.Timer();
    long long passes = 0;
    double now = t0;
    while (true) {
        ++passes;
        now = clock.Timer();
        if (now < t0 || now - sample_seconds > t0 || passes >= kMaxPasses) break;
    }
    const double elapsed = now - t0;
    if (elapsed <= 0) return passes;
    return static_cast<long long>(static_cast<double>(passes) * (0.6 / elapsed));
}

}  // namespace corvanta
