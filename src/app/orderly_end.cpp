#include "app/orderly_end.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include "bench/ui/frmFlowCom.h"
#include "mainwin/startup.h"
#include "mainwin/ui/frmMain.h"
#include "platform/qt_services.h"

namespace corvanta {

OrderlyEnd::OrderlyEnd(AppState& state, frmMain& main_window, QtPrompt& prompt, std::function<void(bool)> finish,
                       QObject* parent)
    : QObject(parent), state_(state), main_(main_window), prompt_(prompt), finish_(std::move(finish)) {
    connect(&signals_, &EndSignals::EndRequested, this, [this](int) { EndNow(); });
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this]() { CheckHistory(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitData(); });
    // Whatever else ends the program's loop (the loop told to exit from outside): the end's files are
    // written all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this]() {
        if (ending_ || main_.Ended()) return;
        ending_ = true;
        prompt_.SetQuiet(true);
        main_.EndWithoutQuestions();
    });
    qApp->installEventFilter(this);
}

OrderlyEnd::~OrderlyEnd() {
    if (qApp) qApp->removeEventFilter(this);
}

void OrderlyEnd::CheckHistory() {
    if (ending_ || main_.Ended() || !main_.SettingsRead()) return;
    if (!keeper_.Known()) {
        // The list as the start-up read it is the one on disk.
        keeper_.Kept(state_);
        return;
    }
    if (write_posted_ || !keeper_.Changed(state_)) return;
    // Written from the loop itself, not from inside its going idle.
    write_posted_ = true;
    QTimer::singleShot(0, this, [this]() {
        write_posted_ = false;
        if (ending_ || main_.Ended() || !main_.SettingsRead()) return;
        keeper_.Keep(state_, prompt_);
    });
}

void OrderlyEnd::EndNow() {
    if (ending_) return;
    ending_ = true;
    // Nobody may be there to answer: no box is shown from here on.
    prompt_.SetQuiet(true);
    if (!main_.Ended()) main_.EndWithoutQuestions();
    // A readings screen's run under this (a range change waiting for the bench motor) never goes
    // on: the FlowCom is put back now.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* readings = qobject_cast<frmFlowCom*>(w)) readings->EndNow();
    // The end's own writes are the last: the history is not written again after them.
    const bool nested = QThread::currentThread()->loopLevel() > 1;
    if (finish_) finish_(nested);
}

void OrderlyEnd::CommitData() {
    if (ending_ || main_.Ended()) return;
    const bool quiet = prompt_.Quiet();
    prompt_.SetQuiet(true);
    if (main_.KeepForSessionEnd()) keeper_.Kept(state_);
    prompt_.SetQuiet(quiet);
}

bool OrderlyEnd::eventFilter(QObject* watched, QEvent* event) {
    // The application told to quit from outside (the desktop session ends): the end without
    // questions, before its windows are closed. The program's own Exit has ended the main window
    // first, and its quit passes.
    if (watched == qApp && event->type() == QEvent::Quit && !ending_ && !main_.Ended()) {
        // Its windows are not asked to close (the main window would ask whether to quit): the
        // program ends as on a signal.
        EndNow();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void OrderlyEnd::FinishProcess(AppPaths& paths, bool nested) {
    if (!nested) {
        // The program's own event loop ends; its windows go without further events.
        QCoreApplication::exit(0);
        return;
    }
    RemoveWorkFolder(paths);
    std::_Exit(0);
}

}  // namespace corvanta
