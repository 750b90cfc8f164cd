// The com-port tester: a port is asked for a modem's "OK", then sends the alphabet to a loop-back
// plug and must get it back unchanged.
#pragma once

#include <functional>
#include <string>

#include "bench/com_port.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kLoopBackText = "abcdefghijklmnopqrstuvwxyz";
inline constexpr const char* kModemPortText =
    "This port appears to be a Modem port and can not be used with this hardware.";

enum class ComTestOutcome {
    Talking,      // the letters came back unchanged
    Dropping,     // something else came back
    NotResponding,
    Modem,        // the port answered "OK": refused
    Cancelled,    // Cancel during a wait: no report
};

// The report of a loop-back test.
std::string ComTestReport(int port, const std::string& sent, const std::string& reply, ComTestOutcome outcome);

class ComPortTester {
public:
    // cancel: the screen's ComTestCancel; busy(true/false) shows and ends the hourglass.
    ComPortTester(ComPort& port, Prompt& prompt, int& ComTestCancel, std::function<void(bool)> busy = {});

    // Tests port n (Command1(n - 1)); SharedComPort takes n, so the FlowCom's port search starts
    // there. The modem message or the report is shown.
    ComTestOutcome Test(int n, int& SharedComPort);
    // Cancel: the port is closed and a running wait ends.
    void Cancel();

private:
    bool Quiet();

    ComPort& port_;
    Prompt& prompt_;
    int& cancel_;
    std::function<void(bool)> busy_;
};

}  // namespace corvanta
