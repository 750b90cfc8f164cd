// The signals by which the system asks the program to end (SIGTERM at a shutdown, SIGHUP when its
// terminal or session goes, SIGINT for Ctrl+C in a terminal), turned into a Qt signal in the event
// loop. The handler only writes the signal's number into a pipe; the program's own code runs from
// the event loop, never inside the handler.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace corvanta {

class EndSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (once per process; a second object takes them over).
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    // False when the pipe or a handler could not be set up (the signals then end the program as
    // the system does by default).
    bool Installed() const { return installed_; }

signals:
    void EndRequested(int signal_number);

private:
    void Read();
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

}  // namespace corvanta
