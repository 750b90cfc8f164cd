/*
 * Sets up the application and its folders, then runs the Program until its main window reports the
 * end.
 */
#include <QApplication>
#include <QMessageBox>

#include "app/app_paths.h"
#include "app/program.h"
#include "app/walk_probe.h"
#include "mainwin/startup.h"
#include "mainwin/ui/frmMain.h"
#include "platform/program_icon.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    corvanta::SetUpApplication();
    corvanta::StartWalkProbe(&app);

    corvanta::AppPaths paths = corvanta::ResolveAppPaths();
    corvanta::SetProgramIcon(paths.install);
    if (const QString problem = corvanta::HomeProblem(paths); !problem.isEmpty()) {
        QMessageBox::critical(nullptr, "Corvanta", problem);
        return 1;
    }

    corvanta::Program program(std::move(paths));
    corvanta::WalkProbeWatchStack(&program.Stack());
    // Queued, so that quit runs from the event loop after the emitting code has returned.
    QObject::connect(&program.MainWindow(), &corvanta::frmMain::ProgramEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Start();
    const int result = QApplication::exec();
    // The local paths were moved into the program, so its state supplies them here.
    corvanta::RemoveWorkFolder(program.State().paths);
    return result;
}
