#include "app/screen_wiring.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "bench/ui/frmFlowCom.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/ui/frmCalcData.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/frmMain.h"
#include "platform/grid.h"
#include "platform/qt_services.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"

namespace corvanta {

ScreenWiring::~ScreenWiring() = default;

std::unique_ptr<ScreenWiring> WireScreens(AppState& state, frmMain& main_window, Prompt& prompt, ScreenStack& stack) {
    auto wiring = std::make_unique<ScreenWiring>();
    frmMain* main = &main_window;

    // The program's own Open and Save dialogs take over from the system dialog.
    wiring->library = std::make_unique<LibraryDialogHooks>();
    LibraryDialogHooks& library = *wiring->library;
    CommandHooks& hooks = main_window.Hooks();
    library.file = &hooks.file;
    library.FileOpened = [main]() {
        main->RefreshCaption();
        main->DrawTabs();
    };
    library.FileSaved = [main]() { main->RefreshCaption(); };
    hooks.file.ShowOpenForm = [&state, &prompt, &stack, &library, main]() {
        ShowOpenForm(state, prompt, stack, library, main);
    };
    hooks.file.ShowSaveForm = [&state, &prompt, &stack, &library, main]() {
        ShowSaveForm(state, prompt, stack, library, main);
    };
    hooks.file.SystemFileDialog = [main](const SystemDialogRequest& request) {
        return RunSystemFileDialog(main, request);
    };
    hooks.SaveAsDialog = [&state, &prompt, &stack, &library, main]() {
        return RunSaveAsDialog(state, prompt, stack, library, main);
    };

    // Spec screens.
    auto spec_hooks = [&state, main]() {
        SpecScreenHooks spec;
        spec.grid_rows_changed = [&state, main]() { main->Grid1()->SetRows(state.test.NumPoints + 1); };
        return spec;
    };
    main_window.SetCommand("mnuTestOptions", [&state, &prompt, &stack, spec_hooks]() {
        OpenTestOptions(state, prompt, stack, spec_hooks());
    });
    main_window.SetCommand("mnuFlowBench", [&state, &prompt, &stack, spec_hooks]() {
        OpenBench(state, prompt, stack, spec_hooks());
    });
    main_window.SetCommand("mnuHead", [&state, &prompt, &stack, spec_hooks, main]() {
        OpenHeadSpecs(state, prompt, stack, spec_hooks(), main->Hooks().file);
    });

    // Reports: the report options menu, then the report window inside the main window.
    wiring->results = std::make_unique<ResultsScreens>(state, prompt, stack, main, main_window.Mdi());
    ResultsScreens* results = wiring->results.get();
    ResultsScreenHooks result_hooks;
    result_hooks.file = hooks.file;
    result_hooks.AfterReportBack = [main]() { main->DrawTabs(); };
    result_hooks.ShowCommentsEditor = [main]() { main->ShowCommentsEditor(); };
    results->SetHooks(result_hooks);
    main_window.SetCommand("mnuReports", [results]() { results->ReportCommand(); });
    // The readings screen (F5): after it closed, the main window's refresh saves the recorded
    // points and applies a port step of F8 or F9, which opens the screen again on the next port.
    main_window.SetCommand("mnuFlowCom", [&state, &prompt, &stack, main]() {
        static QtDelayTimer delay;
        static QtClock clock;
        main->Text3()->hide();
        OpenReadingsScreen(state, prompt, delay, clock, stack, *main, main);
        QTimer::singleShot(0, main, [main]() { main->DrawTabs(); });
    });
    main_window.SetReadingsCloser([]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* readings = qobject_cast<frmFlowCom*>(w); readings && readings->isVisible()) readings->Unload();
    });
    main_window.SetCalcMenuOpener([results](int type) { results->OpenCalcMenu(type); });
    return wiring;
}

}  // namespace corvanta
