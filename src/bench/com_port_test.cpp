/*
 * Runs a two-stage exchange on a serial port and shows the user what came back. The first stage
 * sends a modem command and stops with a refusal if the answer holds "OK"; otherwise the second
 * sends the alphabet and compares the reply with it. Between the two, the line must fall quiet so
 * that leftovers don't spoil the comparison. The screen's cancel flag is shared with the waits, so
 * setting it ends a test from outside.
 */
#include "bench/com_port_test.h"

#include <cctype>

#include "model/text_conv.h"

namespace corvanta {

// The default case also takes Modem and Cancelled, but Test returns before building a report for
// either.
std::string ComTestReport(int port, const std::string& sent, const std::string& reply, ComTestOutcome outcome) {
    std::string result;
    switch (outcome) {
    case ComTestOutcome::Talking:
        result = "Com port is talking correctly.\r\rTo double check, remove the paper clip and repeat test to check to "
                 "see that the Com Port no longer 'talks correctly'.";
        break;
    case ComTestOutcome::Dropping: result = "Com port NOT talking correctly or dropping characters."; break;
    default: result = "Com port NOT responding.  Check paper clip, cable, etc. and repeat."; break;
    }
    return "Sent to Com" + Str(port) + "\r\r      \"" + sent + "\"\r\rReceived from Com" + Str(port) +
           "\r\r      \"" + reply + "\"\r\r" + result;
}

ComPortTester::ComPortTester(ComPort& port, Prompt& prompt, int& ComTestCancel, std::function<void(bool)> busy)
    : port_(port), prompt_(prompt), cancel_(ComTestCancel), busy_(std::move(busy)) {}

void ComPortTester::Cancel() {
    if (port_.IsOpen()) port_.Close();
    cancel_ = 1;
}

// Waits until nothing more arrives for a moment, so that a late byte of the modem stage does not
// land in the loop-back reply (at most two seconds).
bool ComPortTester::Quiet() {
    for (int pass = 0; pass < 10; ++pass) {
        // The waits leave bytes buffered, so the count is taken anew on each pass and only a
        // further byte makes the wait Ready.
        const std::size_t before = static_cast<std::size_t>(port_.InBufferCount());
        const WaitResult w =
            port_.WaitFor([before](std::string_view b) { return b.size() > before; }, 0.2, &cancel_);
        if (w == WaitResult::Stopped) return false;
        // A lost port also ends the loop here; the loop-back stage then goes on and gets an empty
        // reply.
        if (w != WaitResult::Ready) break;
    }
    port_.Input();
    return cancel_ != 1;
}

ComTestOutcome ComPortTester::Test(int n, int& SharedComPort) {
    // Clears an earlier Cancel, which would otherwise stop the first wait at once.
    cancel_ = 0;
    SharedComPort = n;
    auto busy = [this](bool on) {
        if (busy_) busy_(on);
    };
    busy(true);
    std::string sent, reply;
    for (int stage = 0; stage < 2; ++stage) {
        if (!port_.IsOpen()) port_.Open(n);  // a failure shows as silence
        sent = stage == 0 ? "AT\r" : kLoopBackText;
        // Two bytes are enough for "OK", and 26 for the alphabet. A loop-back plug returns the
        // command itself, which holds no "OK", so the test goes on; its third byte may come after
        // the wait has ended, and Quiet discards it.
        const std::size_t expected = stage == 0 ? 2 : 26;
        if (stage == 1 && !Quiet()) {
            busy(false);
            return ComTestOutcome::Cancelled;
        }
        port_.Output(sent);
        const WaitResult w =
            port_.WaitFor([expected](std::string_view b) { return b.size() >= expected; }, 3, &cancel_);
        // Cancel closes the port before it sets the flag, so the wait may end as Lost; the flag is
        // checked as well, to report a cancel and not silence.
        if (w == WaitResult::Stopped || cancel_ == 1) {
            busy(false);
            return ComTestOutcome::Cancelled;
        }
        reply = port_.IsOpen() ? port_.Input() : "";
        busy(false);
        if (stage == 0) {
            if (UCase(reply).find("OK") != std::string::npos) {
                prompt_.Message(kModemPortText, "", Buttons::OK);
                port_.Close();
                return ComTestOutcome::Modem;
            }
            busy(true);
        }
    }
    ComTestOutcome outcome = ComTestOutcome::Talking;
    if (reply.empty()) {
        reply = " ";
        outcome = ComTestOutcome::NotResponding;
    } else if (reply != sent) {
        outcome = ComTestOutcome::Dropping;
    }
    prompt_.Message(ComTestReport(n, sent, reply, outcome), "", Buttons::OK);
    port_.Close();
    return outcome;
}

}  // namespace corvanta
