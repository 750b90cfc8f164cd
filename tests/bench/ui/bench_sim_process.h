// The bench electronics simulator as a child process of a screen test: started on a scenario, its
// terminal's path read from its first line, stopped with the test.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "support/build_paths.h"

namespace corvanta::testing {

class BenchSimProcess {
public:
    // scenario: a file of tools/benchsim/scenarios/ by name, or a path; extra: options put before it.
    explicit BenchSimProcess(const std::string& scenario, QStringList extra = {}) {
        const std::string path = !scenario.empty() && scenario[0] == '/'
                                     ? scenario
                                     : std::string(CORVANTA_SOURCE_DIR) + "/tools/benchsim/scenarios/" + scenario;
        proc_.setProgram(CORVANTA_BENCHSIM);
        proc_.setArguments(extra << QString::fromStdString(path));
        proc_.start();
        // Its first line, however long a loaded machine takes to start it.
        if (!proc_.waitForStarted(60000)) return;
        QElapsedTimer t;
        t.start();
        while (!proc_.canReadLine() && proc_.state() == QProcess::Running && t.elapsed() < 60000)
            proc_.waitForReadyRead(1000);
        path_ = proc_.readLine().trimmed().toStdString();
    }
    BenchSimProcess(const BenchSimProcess&) = delete;
    BenchSimProcess& operator=(const BenchSimProcess&) = delete;
    ~BenchSimProcess() {
        if (proc_.state() != QProcess::NotRunning) {
            Resume();
            proc_.terminate();
            if (!proc_.waitForFinished(3000)) proc_.kill();
            proc_.waitForFinished(1000);
        }
    }

    // The simulator stops answering (its process is held), and answers again.
    void Hold() { ::kill(static_cast<pid_t>(proc_.processId()), SIGSTOP); }
    void Resume() { ::kill(static_cast<pid_t>(proc_.processId()), SIGCONT); }

    // The simulated device's terminal ("" when the simulator did not start).
    const std::string& Path() const { return path_; }

    // What the simulator has written on its standard error so far (with --verbose: every frame
    // received, "rx 02 04 11 03").
    std::string Errors(bool wait = true) {
        if (wait) proc_.waitForReadyRead(100);
        errors_ += proc_.readAllStandardError().toStdString();
        return errors_;
    }

private:
    QProcess proc_;
    std::string path_;
    std::string errors_;
};

}  // namespace corvanta::testing
