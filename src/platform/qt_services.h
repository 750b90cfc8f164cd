// The Qt implementations of the core's outside-world interfaces.
#pragma once

#include <QPointer>
#include <QWidget>

#include "model/services.h"
#include "platform/screen_stack.h"

namespace corvanta {

// Message and input boxes as real dialogs.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Boxes stand over the program's active screen (else over the parent), so that the window
    // manager hands the focus back to that screen when a box goes.
    void SetScreenStack(ScreenStack* stack) { stack_ = stack; }
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override;
    // While quiet, no box is shown: a message gives its answer of least consequence (Cancel, else
    // No, Abort or OK) and an input box is cancelled. The program's end on a signal of the system runs
    // so, as nobody may be there to answer.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }

private:
    // The window a box stands over, and which gets the activation back after it.
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
    QPointer<ScreenStack> stack_;
    bool quiet_ = false;
};

class QtClock : public Clock {
public:
    DateTime Now() override;
    double Timer() override;
};

// Waits in a nested event loop on a timer: windows keep answering and the CPU stays idle.
class QtDelayTimer : public DelayTimer {
public:
    void Delay(double seconds) override;
    // Looks at the stop flag every few hundredths of a second: a close ends the wait at once.
    bool DelayUnlessStopped(double seconds, const int* stop) override;
};

}  // namespace corvanta
