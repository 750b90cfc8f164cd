// What the engine estimate's arithmetic reports when it cannot go on: the step that failed and a
// description for the driver's message. No routine of the estimate lets a NaN or an overrun out;
// each checks its divisors, root and power arguments and table indexes and returns one of these.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace corvanta {

struct EngineError {
    int step = 0;      // identifies the failing step in the driver's message ("Error line")
    std::string text;  // the description shown first in the message
};

// The descriptions the estimate's messages use.
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kInvalidArgument = "Invalid procedure call or argument";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kOutOfRange = "Subscript out of range";
inline constexpr const char* kNoLift050 = "The valve lift at .050 in could not be found";

// A value or the error that stopped its calculation.
template <class T>
class EngineResult {
public:
    EngineResult(T value) : v_(std::move(value)) {}             // NOLINT: implicit on purpose
    EngineResult(EngineError error) : v_(std::move(error)) {}   // NOLINT
    bool ok() const { return std::holds_alternative<T>(v_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(v_); }
    T& value() { return std::get<T>(v_); }
    const EngineError& error() const { return std::get<EngineError>(v_); }

private:
    std::variant<T, EngineError> v_;
};

// One side's valve-lift table: element i is the valve lift in inches at the i-th point, the points
// Step crank degrees apart.
inline constexpr int kLiftCurveSize = 363;
using LiftCurve = std::array<double, kLiftCurveSize>;

// The crank step of lift curves and of the crank-angle pass, in crank degrees.
inline constexpr int kCrankStep = 4;

namespace engine_detail {

// Thrown inside a routine by the checked helpers below and caught at its entry, where it becomes
// the routine's EngineError. Never leaves src/engine/.
struct Fail {
    int step;
    const char* text;
};

inline double Div(double a, double b, int step) {
    if (b == 0.0) throw Fail{step, kDivisionByZero};
    if (!std::isfinite(b)) throw Fail{step, kOverflow};
    const double r = a / b;
    if (!std::isfinite(r)) throw Fail{step, kOverflow};
    return r;
}

inline double Sqrt(double a, int step) {
    if (!(a >= 0.0) || !std::isfinite(a)) throw Fail{step, kInvalidArgument};
    return std::sqrt(a);
}

// base^exponent for a non-whole exponent: the base must not be negative.
inline double Pow(double base, double exponent, int step) {
    if (!(base >= 0.0) || !std::isfinite(base)) throw Fail{step, kInvalidArgument};
    const double r = std::pow(base, exponent);
    if (!std::isfinite(r)) throw Fail{step, kOverflow};
    return r;
}

inline double Finite(double v, int step) {
    if (!std::isfinite(v)) throw Fail{step, kOverflow};
    return v;
}

// A 16-bit integer from a value that must fit one (the program's counts and crank positions).
inline int ToInt16(double v, int step) {
    if (!std::isfinite(v) || v < -32768.5 || v > 32767.5) throw Fail{step, kOverflow};
    return static_cast<int>(v);
}

inline void CheckIndex(long long index, long long lo, long long hi, int step) {
    if (index < lo || index > hi) throw Fail{step, kOutOfRange};
}

}  // namespace engine_detail

}  // namespace corvanta
