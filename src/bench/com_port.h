// The serial port of the bench electronics, as the reading cycle sees it. The program's port is
// QtComPort (src/platform/qt_com_port.*); core tests use a scripted fake.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvanta {

// The port's only line setting: 9600 baud, no parity, 8 data bits, 1 stop bit.
inline constexpr const char* kComSettings = "9600,N,8,1";

// Failure codes of Open and Output, as the reading cycle tells them apart.
inline constexpr int kComOk = 0;
inline constexpr int kComInvalidPort = 8002;   // no device for that port number
inline constexpr int kComAlreadyOpen = 8005;   // this port object is already open
inline constexpr int kComUnavailable = 68;     // the device is unavailable or was lost
inline constexpr int kComDenied = 70;          // permission denied, or the device is locked

enum class WaitResult {
    Ready,     // the test on the buffered bytes holds
    TimedOut,  // the time passed first
    Stopped,   // the stop flag became 1 (the screen is closing)
    Lost,      // the device went away (or the port is not open)
};

class ComPort {
public:
    virtual ~ComPort() = default;

    // Opens port n at kComSettings. kComOk, or one of the failure codes above. Opening while the
    // port is open fails with kComAlreadyOpen and leaves the open port as it was.
    virtual int Open(int n) = 0;
    // Closes the port (nothing happens when it is closed). Bytes not read are dropped.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The port number of the last Open, successful or not.
    virtual int CommPort() const = 0;
    // Writes the bytes in one piece. kComOk, or a failure code (kComUnavailable when closed).
    virtual int Output(std::string_view bytes) = 0;
    // Bytes received and not yet read.
    virtual int InBufferCount() = 0;
    // Reads and removes everything buffered.
    virtual std::string Input() = 0;
    // Waits until ready(buffered bytes) holds, timeout seconds have passed on a monotonic clock,
    // *stop becomes 1, or the device is lost. The bytes stay buffered. Windows keep answering
    // while it waits; the CPU stays idle.
    virtual WaitResult WaitFor(const std::function<bool(std::string_view)>& ready, double timeout,
                               const int* stop) = 0;
    // While blocked, the waits let no keyboard or mouse input through (a box reading's wait);
    // other window events still run.
    virtual void SetUserInputBlocked(bool blocked) { (void)blocked; }
};

}  // namespace corvanta
