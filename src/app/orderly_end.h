// The program's ends other than File > Exit, and what keeps them from losing anything:
// - the Test History (in the configuration file) written again whenever it changed, from the
//   event loop once the start-up has read the settings, so that a crash or a kill keeps it;
// - SIGTERM, SIGHUP and SIGINT end the program as File > Exit does when every question is
//   answered No (the current work, the configuration and the clean-shutdown marker written);
// - the desktop session: asked to keep its data, the program writes the current work and the
//   configuration; told to end (the application's Quit), it ends as on a signal;
// - a loop that ends any other way without Exit (aboutToQuit) still gets the end's files.
#pragma once

#include <QObject>
#include <functional>

#include "mainwin/history_keep.h"
#include "model/app_state.h"
#include "platform/end_signals.h"

namespace corvanta {

class QtPrompt;
class frmMain;

class OrderlyEnd : public QObject {
    Q_OBJECT
public:
    // finish ends the process once the end's files are written; nested is true when a box's or a
    // dialog's own event loop is running (nothing of it may go on then).
    OrderlyEnd(AppState& state, frmMain& main_window, QtPrompt& prompt, std::function<void(bool nested)> finish,
               QObject* parent = nullptr);
    ~OrderlyEnd() override;

    // A signal of the system (or the session's Quit): the end without questions.
    void EndNow();
    // The desktop session asks the program to keep its data.
    void CommitData();
    // The event loop is going idle: the history is written when it changed.
    void CheckHistory();
    const HistoryKeeper& Keeper() const { return keeper_; }
    bool SignalsInstalled() const { return signals_.Installed(); }

    // The way main() ends: QApplication::quit, or at once (the work folder removed) from inside a
    // nested event loop.
    static void FinishProcess(AppPaths& paths, bool nested);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    frmMain& main_;
    QtPrompt& prompt_;
    std::function<void(bool)> finish_;
    HistoryKeeper keeper_;
    EndSignals signals_;
    bool write_posted_ = false;
    bool ending_ = false;
};

}  // namespace corvanta
