// The printouts' screens and commands for the rest of the program: the report window's Print
// button and Print menu (the print options dialog), its printer set-up commands and its "&File"
// export, the read-me viewer, and the unloading of the print options dialog when the main window
// is minimised.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "model/app_state.h"
#include "model/services.h"
#include "report/ui/PrntOptns.h"

class QWidget;

namespace corvanta {

class frmDispGrid;
class AnlsRprt;

class ReportScreens : public QObject {
    Q_OBJECT
public:
    // main_window: the window the dialogs stand over; its minimising unloads the print options.
    ReportScreens(AppState& state, Prompt& prompt, Clock& clock, QWidget* main_window, PrintOptionsHooks hooks,
                  QObject* parent = nullptr);

    // Makes the report window's cmdPrint, "Print Results", "Print Blank Worksheet", "Program Printer
    // Setup" (the print options dialog), "Windows Printer Setup" and "&File" work.
    void AttachReportWindow(frmDispGrid* window);

    // Loads the print options dialog (or brings the loaded one forward), enabled and modeless.
    PrntOptns* ShowPrintOptions();
    PrntOptns* PrintOptions() const { return options_; }
    // "Display Readme.doc File".
    AnlsRprt* ShowReadme();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    Prompt& prompt_;
    Clock& clock_;
    QPointer<QWidget> main_window_;
    PrintOptionsHooks hooks_;
    QPointer<PrntOptns> options_;
};

}  // namespace corvanta
