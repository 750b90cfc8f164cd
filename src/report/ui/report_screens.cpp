/*
 * Connects the report window's commands to their dialogs and manages the life of the print options
 * dialog. At most one such dialog is held, in a QPointer that becomes null when the closed dialog
 * is deleted, so the next request builds a fresh one from the saved configuration. An event filter
 * on the main window closes it on minimising.
 */
#include "report/ui/report_screens.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include "calc/ui/frmDispGrid.h"
#include "platform/program_printer.h"
#include "report/text_viewer.h"
#include "report/ui/AnlsRprt.h"
#include "report/ui/FileOptns.h"

namespace corvanta {

ReportScreens::ReportScreens(AppState& state, Prompt& prompt, Clock& clock, QWidget* main_window,
                             PrintOptionsHooks hooks, QObject* parent)
    : QObject(parent), state_(state), prompt_(prompt), clock_(clock), main_window_(main_window),
      hooks_(std::move(hooks)) {
    if (main_window) main_window->installEventFilter(this);
}

// Names the window lacks are skipped, and those found are enabled. Call it once per window, since
// a second call would connect the commands twice.
void ReportScreens::AttachReportWindow(frmDispGrid* window) {
    if (!window) return;
    auto hook = [&](const char* name, std::function<void()> run) {
        QAction* a = window->Action(name);
        if (!a) return;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, std::move(run));
    };
    auto options = [this]() { ShowPrintOptions(); };
    hook("mnuPrintResults", options);
    hook("mnuPrintWorksheet", options);
    hook("mnuProgramPrinterSetup", options);
    hook("mnuPrinterSetup", [window]() { ShowWindowsPrinterSetup(window); });
    // The guarded pointer turns null when the window is destroyed, so the handler never passes a
    // dangling parent to the modal dialog.
    QPointer<frmDispGrid> w = window;
    hook("mnuSaveToFile", [this, w]() {
        if (w) ShowFileOptions(state_, prompt_, w);
    });
    if (auto* print = window->findChild<QPushButton*>("cmdPrint")) {
        print->setEnabled(true);
        connect(print, &QPushButton::clicked, this, options);
    }
}

PrntOptns* ReportScreens::ShowPrintOptions() {
    if (!options_) {
        options_ = new PrntOptns(state_, prompt_, clock_, hooks_, main_window_);
        options_->setAttribute(Qt::WA_DeleteOnClose);
    }
    options_->setEnabled(true);
    options_->show();
    options_->raise();
    options_->activateWindow();
    // Called directly because a window that is already active gets no activation event, and its
    // ticks and texts would stay as they were.
    options_->Activated();
    return options_;
}

AnlsRprt* ReportScreens::ShowReadme() {
    const std::optional<std::string> text = ReadReadmeText(state_.paths.install, prompt_);
    // Null means that no text was obtained and no viewer was opened.
    if (!text) return nullptr;
    return ShowTextViewer(state_, prompt_, clock_, kViewerReadme, *text, main_window_);
}

bool ReportScreens::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_window_ && event->type() == QEvent::WindowStateChange && main_window_->isMinimized() &&
        options_) {
        options_->close();  // unloading saves the ticks
    }
    // The event is passed on, so the main window still handles its own minimising.
    return QObject::eventFilter(watched, event);
}

}  // namespace corvanta
