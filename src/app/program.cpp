#include "app/program.h"

#include <QApplication>
#include <filesystem>

#include "app/orderly_end.h"
#include "app/screen_wiring.h"
#include "mainwin/ui/SplashForm.h"
#include "mainwin/ui/frmMain.h"
#include "platform/dialog_keys.h"
#include "platform/program_icon.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_fit.h"
#include "platform/title_room.h"
#include "platform/wheel_rule.h"
#include "platform/window_place.h"

namespace corvanta {

void SetUpApplication() {
    QApplication::setApplicationName("Corvanta");
    QApplication::setOrganizationName("Corvanta");
    KeepWindowsOnScreen();
    KeepTextsWhole();
    KeepDialogKeys();
    KeepTitlesWhole();
    KeepWheelForFocusedFields();
    // Test-only, off unless set: CORVANTA_PRINT_PDF names a PDF file that the program printer prints
    // into from the start, so that an automated run never reaches a real printer or a print dialog.
    if (const QString pdf = qEnvironmentVariable("CORVANTA_PRINT_PDF"); !pdf.isEmpty()) SetProgramPrinterPdf(pdf);
}

QString HomeProblem(const AppPaths& paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(paths.home, ec)) return QString();
    return QString("The program folder %1 cannot be created.").arg(QString::fromStdString(paths.home.string()));
}

Program::Program(AppPaths paths) {
    state_.paths = std::move(paths);
    SetProgramIcon(state_.paths.install);
    stack_ = std::make_unique<ScreenStack>();
    prompt_ = std::make_unique<QtPrompt>();
    clock_ = std::make_unique<QtClock>();
    delay_ = std::make_unique<QtDelayTimer>();
    main_window_ = std::make_unique<frmMain>(state_, *prompt_, *clock_, *delay_, *stack_);
    prompt_->SetParent(main_window_.get());
    prompt_->SetScreenStack(stack_.get());
    // The screens of the other parts that the main window's commands open.
    wiring_ = WireScreens(state_, *main_window_, *prompt_, *stack_);
    // The history kept on disk as it changes, and the ends on the system's signals and the desktop
    // session's end.
    AppState* state = &state_;
    orderly_end_ = std::make_unique<OrderlyEnd>(state_, *main_window_, *prompt_, [state](bool nested) {
        OrderlyEnd::FinishProcess(state->paths, nested);
    });
}

Program::~Program() {
    // The splash and the wiring go before the windows and the state they hold on to.
    splash_.reset();
    orderly_end_.reset();
    wiring_.reset();
    main_window_.reset();
}

void Program::Start() {
    frmMain* main = main_window_.get();
    main->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main->showMaximized();
    splash_ = std::make_unique<SplashForm>(state_, *stack_, [main]() {
        QApplication::restoreOverrideCursor();
        main->EnableAfterSplash();
    });
    splash_->Start();
}

}  // namespace corvanta
