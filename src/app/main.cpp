#include <QApplication>
#include <QMessageBox>
#include <filesystem>

#include "app/app_paths.h"
#include "mainwin/ui/SplashForm.h"
#include "mainwin/ui/frmMain.h"
#include "model/app_state.h"
#include "platform/qt_services.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "specs/ui/frmTestOptions.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    QApplication::setOrganizationName("Corvanta");

    corvanta::AppState state;
    state.paths = corvanta::ResolveAppPaths();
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
    QObject::connect(&main_window, &corvanta::frmMain::ProgramEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    // The screens of the other parts that the main window's menu opens.
    main_window.SetCommand("mnuTestOptions", [&]() {
        corvanta::SpecScreenHooks hooks;
        hooks.grid_rows_changed = [&]() { main_window.Grid1()->SetRows(state.test.NumPoints + 1); };
        corvanta::OpenTestOptions(state, prompt, stack, hooks);
    });
    main_window.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main_window.showMaximized();

    corvanta::SplashForm splash(state, stack, [&]() {
        QApplication::restoreOverrideCursor();
        main_window.EnableAfterSplash();
    });
    splash.Start();
    return QApplication::exec();
}
