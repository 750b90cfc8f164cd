// The bench electronics' serial port on QSerialPort. Port numbers map to devices through
// ChooseComPortMap (comports.vxq in the program home, CORVANTA_COMPORTS, or the system's ports).
#pragma once

#include <QObject>
#include <QSerialPort>
#include <filesystem>
#include <vector>

#include "bench/com_port.h"
#include "bench/com_port_map.h"

class QEventLoop;

namespace corvanta {

class QtComPort : public QObject, public ComPort {
    Q_OBJECT
public:
    // The map is built from the program home's comports.vxq, the environment and the system's
    // serial ports at every Open, so a device plugged in later is found.
    explicit QtComPort(std::filesystem::path home, QObject* parent = nullptr);
    // A fixed map (tests).
    explicit QtComPort(ComPortMap map, QObject* parent = nullptr);
    ~QtComPort() override;

    int Open(int n) override;
    void Close() override;
    bool IsOpen() const override;
    int CommPort() const override { return port_number_; }
    int Output(std::string_view bytes) override;
    int InBufferCount() override;
    std::string Input() override;
    WaitResult WaitFor(const std::function<bool(std::string_view)>& ready, double timeout,
                       const int* stop) override;
    void SetUserInputBlocked(bool blocked) override { user_input_blocked_ = blocked; }

    // Ends every running wait so that it looks at its stop flag at once (the closing paths call it).
    void Wake();

    // The map in use now (for messages and tests).
    ComPortMap CurrentMap() const;

private:
    void OnError(QSerialPort::SerialPortError error);
    void QuitWaits();

    QSerialPort port_;
    std::filesystem::path home_;
    bool fixed_map_ = false;
    ComPortMap map_;
    int port_number_ = 0;
    bool lost_ = false;
    bool user_input_blocked_ = false;
    std::vector<QEventLoop*> waits_;
};

}  // namespace corvanta
