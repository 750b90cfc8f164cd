#include <QApplication>
#include <QMessageBox>
#include <filesystem>

#include "app/app_paths.h"
#include "mainwin/ui/frmMain.h"
#include "model/app_state.h"
#include "model/spec_tables.h"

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
    state.files.TestTitle.clear();
    corvanta::InitSpecMenuTables(state.test);

    corvanta::frmMain main_window(state);
    main_window.show();
    return QApplication::exec();
}
