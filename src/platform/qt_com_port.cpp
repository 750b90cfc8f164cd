#include "platform/qt_com_port.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPortInfo>
#include <QTimer>
#include <cstdlib>
#include <system_error>

#include "model/file_util.h"

namespace corvanta {

namespace {

// How often a wait looks at its stop flag when nothing else wakes it.
constexpr int kStopCheckMs = 100;

}  // namespace

QtComPort::QtComPort(std::filesystem::path home, QObject* parent)
    : QObject(parent), home_(std::move(home)) {
    connect(&port_, &QSerialPort::errorOccurred, this, &QtComPort::OnError);
}

QtComPort::QtComPort(ComPortMap map, QObject* parent)
    : QObject(parent), fixed_map_(true), map_(std::move(map)) {
    connect(&port_, &QSerialPort::errorOccurred, this, &QtComPort::OnError);
}

QtComPort::~QtComPort() { Close(); }

ComPortMap QtComPort::CurrentMap() const {
    if (fixed_map_) return map_;
    std::string file_text;
    const std::string* file = nullptr;
    if (!home_.empty()) {
        const auto path = FindNoCase(home_ / kComPortsFile);
        if (ReadWholeFile(path, file_text, 1 << 20) == ReadStatus::Ok) file = &file_text;
    }
    const char* env = std::getenv(kComPortsEnv);
    // Listing the system's ports takes a while: only when neither setting names a port.
    ComPortMap chosen = ChooseComPortMap(env, file, {});
    if (!chosen.empty()) return chosen;
    std::vector<std::string> system_ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system_ports.push_back(info.systemLocation().toStdString());
    return ChooseComPortMap(env, file, std::move(system_ports));
}

int QtComPort::Open(int n) {
    port_number_ = n;
    if (port_.isOpen()) return kComAlreadyOpen;
    const ComPortMap map = CurrentMap();
    const auto it = map.find(n);
    if (it == map.end()) return kComInvalidPort;
    std::error_code ec;
    if (!std::filesystem::exists(it->second, ec)) return kComInvalidPort;
    lost_ = false;
    port_.setPortName(QString::fromStdString(it->second));
    // Set before opening, the line settings are applied in one go as the port opens.
    port_.setBaudRate(9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        port_.clearError();
        switch (error) {
        case QSerialPort::DeviceNotFoundError: return kComInvalidPort;
        case QSerialPort::PermissionError: return kComDenied;
        default: return kComUnavailable;
        }
    }
    // What arrived while the port was closed would be lost on a real line.
    port_.clear(QSerialPort::Input);
    return kComOk;
}

void QtComPort::Close() {
    if (port_.isOpen()) port_.close();
    QuitWaits();
}

bool QtComPort::IsOpen() const { return port_.isOpen(); }

int QtComPort::Output(std::string_view bytes) {
    if (!port_.isOpen() || lost_) return kComUnavailable;
    const qint64 written = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) return kComUnavailable;
    port_.flush();
    if (port_.bytesToWrite() > 0 && !port_.waitForBytesWritten(1000)) return kComUnavailable;
    return kComOk;
}

int QtComPort::InBufferCount() {
    if (!port_.isOpen()) return 0;
    return static_cast<int>(port_.bytesAvailable());
}

std::string QtComPort::Input() {
    if (!port_.isOpen()) return {};
    const QByteArray all = port_.readAll();
    return std::string(all.constData(), static_cast<std::size_t>(all.size()));
}

WaitResult QtComPort::WaitFor(const std::function<bool(std::string_view)>& ready, double timeout,
                              const int* stop) {
    QElapsedTimer clock;
    clock.start();
    const qint64 limit_ms = timeout <= 0 ? 0 : static_cast<qint64>(timeout * 1000.0 + 0.5);
    auto test = [&]() {
        const QByteArray peeked = port_.peek(port_.bytesAvailable());
        return ready(std::string_view(peeked.constData(), static_cast<std::size_t>(peeked.size())));
    };
    for (;;) {
        if (!port_.isOpen() || lost_) return WaitResult::Lost;
        if (test()) return WaitResult::Ready;
        if (stop != nullptr && *stop == 1) return WaitResult::Stopped;
        const qint64 left = limit_ms - clock.elapsed();
        if (left <= 0) return WaitResult::TimedOut;

        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(static_cast<int>(std::min<qint64>(left, kStopCheckMs)));
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(&port_, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
        waits_.push_back(&loop);
        loop.exec(user_input_blocked_ ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
        std::erase(waits_, &loop);
    }
}

void QtComPort::Wake() { QuitWaits(); }

void QtComPort::QuitWaits() {
    for (QEventLoop* loop : waits_) loop->quit();
}

void QtComPort::OnError(QSerialPort::SerialPortError error) {
    // A pseudo-terminal whose other side has gone reports its hang-up as a read error, at every
    // turn of the event loop.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        // The device went away (a USB adapter pulled, the simulator ended). Close once the serial
        // port's own handler has returned; the next Open then finds no device.
        lost_ = true;
        QuitWaits();
        QTimer::singleShot(0, this, [this] {
            if (lost_ && port_.isOpen()) port_.close();
        });
    }
}

}  // namespace corvanta
