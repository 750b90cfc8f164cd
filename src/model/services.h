// What the core needs of the outside world: message boxes and input boxes, the clock, and
// waiting. The Qt layer implements them for the program; tests use scripted stand-ins.
#pragma once

#include <optional>
#include <string>

#include "model/text_conv.h"

namespace corvanta {

// The program's own title, shown by a box that is given no title of its own.
inline constexpr const char* kAppTitle = "Corvanta";

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message box, question and input box of the core goes through this interface.
// Texts use a single carriage return as the line break, as the program's messages always have.
class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows text under title (empty title: the program's title) and returns the button pressed.
    // default_button is 1-based (1 = the first button).
    virtual Answer Message(const std::string& text, const std::string& title, Buttons buttons,
                           Icon icon = Icon::None, int default_button = 1) = 0;
    // Asks for one line of text. std::nullopt when the user cancelled.
    virtual std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                             const std::string& default_text) = 0;
};

// The system clock: "now", and the seconds since midnight of the busy-wait loops.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() = 0;
    // Seconds since midnight with fractions (the timer of the waits).
    virtual double Timer() = 0;
};

// Waits a number of seconds while the program keeps answering the user. Never spins the CPU.
class DelayTimer {
public:
    virtual ~DelayTimer() = default;
    virtual void Delay(double seconds) = 0;
    // A wait that a closing screen ends: it ends early once *stop is 1 (looked at before and all
    // through the wait) and then returns false; true when the whole time passed. This default waits
    // the whole time and looks at the end.
    virtual bool DelayUnlessStopped(double seconds, const int* stop) {
        if (stop != nullptr && *stop == 1) return false;
        Delay(seconds);
        return stop == nullptr || *stop != 1;
    }
};

}  // namespace corvanta
