#include <QApplication>
#include <QMessageBox>
#include <filesystem>

#include "app/app_paths.h"
#include "app/orderly_end.h"
#include "app/screen_wiring.h"
#include "app/walk_probe.h"
#include "mainwin/startup.h"
#include "mainwin/ui/SplashForm.h"
#include "mainwin/ui/frmMain.h"
#include "model/app_state.h"
#include "platform/dialog_keys.h"
#include "platform/program_icon.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_fit.h"
#include "platform/window_place.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    QApplication::setOrganizationName("Corvanta");
    corvanta::KeepWindowsOnScreen();
    corvanta::KeepTextsWhole();
    corvanta::KeepDialogKeys();

    corvanta::StartWalkProbe(&app);
    // Test-only, off unless set: CORVANTA_PRINT_PDF names a PDF file that the program printer prints
    // into from the start, so that an automated run never reaches a real printer or a print dialog.
    if (const QString pdf = qEnvironmentVariable("CORVANTA_PRINT_PDF"); !pdf.isEmpty())
        corvanta::SetProgramPrinterPdf(pdf);

    corvanta::AppState state;
    state.paths = corvanta::ResolveAppPaths();
    corvanta::SetProgramIcon(state.paths.install);
    std::error_code ec;
    if (!std::filesystem::is_directory(state.paths.home, ec)) {
        QMessageBox::critical(nullptr, "Corvanta",
                              QString("The program folder %1 cannot be created.")
                                  .arg(QString::fromStdString(state.paths.home.string())));
        return 1;
    }

    corvanta::ScreenStack stack;
    corvanta::QtPrompt prompt;
    corvanta::QtClock clock;
    corvanta::QtDelayTimer delay;

    // The main window waits, disabled and maximised, behind the splash; its first activation (when
    // the splash goes) runs the start-up.
    corvanta::frmMain main_window(state, prompt, clock, delay, stack);
    prompt.SetParent(&main_window);
    prompt.SetScreenStack(&stack);
    QObject::connect(&main_window, &corvanta::frmMain::ProgramEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    // The screens of the other parts that the main window's commands open.
    const auto wiring = corvanta::WireScreens(state, main_window, prompt, stack);
    // The history kept on disk as it changes, and the ends on the system's signals and the desktop
    // session's end.
    corvanta::OrderlyEnd orderly_end(state, main_window, prompt, [&state](bool nested) {
        corvanta::OrderlyEnd::FinishProcess(state.paths, nested);
    });
    main_window.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main_window.showMaximized();

    corvanta::SplashForm splash(state, stack, [&]() {
        QApplication::restoreOverrideCursor();
        main_window.EnableAfterSplash();
    });
    splash.Start();
    const int result = QApplication::exec();
    corvanta::RemoveWorkFolder(state.paths);
    return result;
}
