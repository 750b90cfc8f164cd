// The running program as main() builds it: the program-wide state, the main window, the screens
// its commands open and the splash. main() makes one; a test that drives the whole program makes
// one the same way (and, after the user ended it, another on the same program home).
#pragma once

#include <QString>
#include <memory>

#include "model/app_state.h"

class QApplication;

namespace corvanta {

class OrderlyEnd;
class frmMain;
class QtClock;
class QtDelayTimer;
class QtPrompt;
class ScreenStack;
class SplashForm;
struct ScreenWiring;

// What the program sets once for the whole application, before any window: its names, windows
// kept on the screen, texts kept whole, the dialogs' Enter and Esc, and the test-only PDF printer of
// CORVANTA_PRINT_PDF.
void SetUpApplication();

// The text of the box shown when the program home cannot be created; empty when it is there.
QString HomeProblem(const AppPaths& paths);

class Program {
public:
    explicit Program(AppPaths paths);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window waits, disabled and maximised, behind the splash; its first activation
    // (when the splash goes) runs the start-up.
    void Start();

    AppState& State() { return state_; }
    frmMain& MainWindow() { return *main_window_; }
    QtPrompt& Prompt() { return *prompt_; }
    ScreenStack& Stack() { return *stack_; }
    ScreenWiring& Wiring() { return *wiring_; }

private:
    AppState state_;
    std::unique_ptr<ScreenStack> stack_;
    std::unique_ptr<QtPrompt> prompt_;
    std::unique_ptr<QtClock> clock_;
    std::unique_ptr<QtDelayTimer> delay_;
    std::unique_ptr<frmMain> main_window_;
    std::unique_ptr<ScreenWiring> wiring_;
    std::unique_ptr<OrderlyEnd> orderly_end_;
    std::unique_ptr<SplashForm> splash_;
};

}  // namespace corvanta
