#include "app/screen_wiring.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>

#include "app/calc_menu_opener.h"
#include "bench/ui/frmCkCom.h"
#include "bench/ui/frmFlowCom.h"
#include "calc/ui/frmDispGrid.h"
#include "calc/ui/results_screens.h"
#include "calcmenu/graph_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "graph/ui/graph_screens.h"
#include "import/old_foreign.h"
#include "library/ui/frmFilter.h"
#include "library/ui/frmHistory.h"
#include "library/ui/frmNewTest.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/ui/frmMain.h"
#include "platform/grid.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/qt_url_opener.h"
#include "graph/ui/frmGraphColors.h"
#include "prefs/ui/HelpForm.h"
#include "prefs/ui/prefs_screens.h"
#include "report/text_viewer.h"
#include "report/ui/AnlsRprt.h"
#include "report/ui/report_screens.h"
#include "specs/ui/frmBench.h"
#include "specs/ui/frmDetails.h"
#include "specs/ui/frmEngine.h"
#include "specs/ui/frmHead.h"
#include "specs/ui/frmTestOptions.h"

namespace corvanta {

ScreenWiring::~ScreenWiring() = default;

std::unique_ptr<ScreenWiring> WireScreens(AppState& state, frmMain& main_window, Prompt& prompt, ScreenStack& stack) {
    auto wiring = std::make_unique<ScreenWiring>();
    frmMain* main = &main_window;

    // Help, tips and notices first: every other screen reaches them.
    wiring->opener = std::make_unique<QtUrlOpener>();
    wiring->prefs = std::make_unique<PrefsScreens>(state, prompt, stack, *wiring->opener, main);
    PrefsScreens* help = wiring->prefs.get();
    auto show_help = [help](int topic, bool modal) { help->ShowHelp(topic, modal); };
    auto show_help_modeless = [help](int topic) { help->ShowHelp(topic, false); };
    auto show_tip = [help](int tip) { help->ShowTip(tip); };

    // The program's own Open and Save dialogs take over from the system dialog.
    wiring->library = std::make_unique<LibraryDialogHooks>();
    LibraryDialogHooks& library = *wiring->library;
    CommandHooks& hooks = main_window.Hooks();
    library.file = &hooks.file;
    library.FileOpened = [main]() {
        main->RefreshCaption();
        main->DrawTabs();
        main->CurrentTestReplaced();
    };
    library.FileSaved = [main]() {
        main->RefreshCaption();
        main->WriteWorkOfNewCurrentTest();
    };
    hooks.file.ShowOpenForm = [&state, &prompt, &stack, &library, main]() {
        ShowOpenForm(state, prompt, stack, library, main);
    };
    hooks.file.ShowSaveForm = [&state, &prompt, &stack, &library, main]() {
        ShowSaveForm(state, prompt, stack, library, main);
    };
    hooks.file.SystemFileDialog = [main](const SystemDialogRequest& request) {
        return RunSystemFileDialog(main, request);
    };
    ScreenWiring* wired = wiring.get();
    hooks.file.ReadOldOrForeignFile = [&state, &prompt, &hooks, wired](const ForeignFileRequest& request) {
        ImportHooks import_hooks;
        import_hooks.file = hooks.file;
        // The import options menus are answered before the import goes on.
        import_hooks.RunOptionsMenu = [wired](AppState&, int type, int, const std::string&) {
            if (wired->results) wired->results->RunModalCalcMenu(type);
        };
        return ReadOldOrForeignFile(state, prompt, request, import_hooks);
    };
    hooks.SaveAsDialog = [&state, &prompt, &stack, &library, main]() {
        return RunSaveAsDialog(state, prompt, stack, library, main);
    };
    library.ShowHelp = show_help_modeless;
    library.ShowTip = show_tip;
    hooks.ShowTip = show_tip;
    hooks.ShowTipAside = [help](int tip) { help->ShowTipAside(tip); };
    hooks.ShowHelp = [help](int topic) { help->ShowHelp(topic, true); };
    hooks.ShowStartupNotice = [help]() { help->ShowStartupNotice(); };

    // The calculation menus, one dialog at a time through the results screens.
    wiring->results = std::make_unique<ResultsScreens>(state, prompt, stack, main, main_window.Mdi());
    ResultsScreens* results = wiring->results.get();
    wiring->calc_menus = std::make_unique<CalcMenuOpener>(state, *results);
    CalcMenuOpener* menus = wiring->calc_menus.get();

    // Spec screens: while a new test is set up they lead back to the New Test screen.
    auto spec_hooks = [&state, main, help]() {
        SpecScreenHooks spec;
        spec.show_tip = [help](int tip) { help->ShowTip(tip); };
        spec.show_tip_aside = [help](int tip) { help->ShowTipAside(tip); };
        spec.show_help = [help]() { help->ShowHelp(570, false); };
        spec.show_commands_intro = [help]() { help->ShowCommandsIntro(); };
        spec.grid_rows_changed = [&state, main]() { main->Grid1()->SetRows(state.test.NumPoints + 1); };
        spec.show_new_test = []() {
            if (frmNewTest* screen = NewTestOnScreen()) screen->ShowScreen();
        };
        return spec;
    };
    main_window.SetCommand("mnuTestOptions", [&state, &prompt, &stack, spec_hooks]() {
        OpenTestOptions(state, prompt, stack, spec_hooks());
    });
    // The readings screen opened from a spec screen or the calculation dialog: modal, handing back
    // what the user kept. It belongs to the main window: the window active when it was asked for (a
    // help or tip window, the dialog itself) may close while the screen runs, and would take the
    // screen with it.
    static QtDelayTimer readings_delay;
    static QtClock readings_clock;
    ReadingsRunState* run_state = &wiring->readings_run_state;
    // The bench screen has the same powers on every route to it (the main menu, the New Test
    // screen): the range calibration, the load-in of the FlowCom's ranges and the sensors'
    // calibrations.
    auto bench_hooks = [&state, &prompt, &stack, menus, main, run_state]() {
        BenchHooks bench;
        bench.open_calc_menu = [menus]() { menus->Open(36); };
        bench.calib.open_calc_menu = [menus]() { menus->Open(31); };
        bench.load_flowcom_ranges = [&state, &prompt, &stack, main, run_state](int index, const std::string& text) {
            return RunReadingsScreen(state, prompt, readings_delay, readings_clock, stack, *main, main, run_state,
                                     index, text)
                .ranges;
        };
        bench.calib.run_sensor_calibration = [&state, &prompt, &stack, main, run_state](int) {
            return RunReadingsScreen(state, prompt, readings_delay, readings_clock, stack, *main, main, run_state)
                .calib;
        };
        return bench;
    };
    main_window.SetCommand("mnuFlowBench", [&state, &prompt, &stack, spec_hooks, bench_hooks]() {
        OpenBench(state, prompt, stack, spec_hooks(), bench_hooks());
    });
    main_window.SetCommand("mnuTestComPorts",
                           [&state, &prompt, &stack, main]() { ShowComPortTester(state, prompt, stack, main); });
    menus->SetReadBenchReadings([&state, &prompt, &stack, main, run_state]() {
        RunReadingsScreen(state, prompt, readings_delay, readings_clock, stack, *main, main, run_state);
    });
    main_window.SetCommand("mnuHead", [&state, &prompt, &stack, spec_hooks, main, menus]() {
        HeadScreenHooks head;
        head.open_calc_menu = [menus]() { menus->Open(18); };
        head.show_head_details = [&state, &prompt, &stack, spec_hooks]() {
            OpenHeadDetails(state, prompt, stack, spec_hooks());
        };
        OpenHeadSpecs(state, prompt, stack, spec_hooks(), main->Hooks().file, head);
    });

    wiring->examples = std::make_unique<ExampleLibraryState>();
    ExampleLibraryState* examples = wiring->examples.get();
    main_window.SetCommand("mnuEngine", [&state, &prompt, &stack, spec_hooks, main, menus, examples]() {
        main->Text3()->hide();
        EngineScreenHooks engine;
        engine.open_calc_menu = [menus](int type) { menus->Open(type); };
        OpenEngineSpecs(state, *examples, prompt, stack, spec_hooks(), main->Hooks().file, engine);
    });

    // File, New: the New Test screen, one at a time.
    main_window.SetNewTestScreen([&state, &prompt, &stack, spec_hooks, bench_hooks, main, menus, examples, help]() {
        if (frmNewTest* open = NewTestOnScreen()) {
            open->ShowScreen();
            return;
        }
        static QtClock clock;
        NewTestHooks hooks;
        hooks.file = main->Hooks().file;
        hooks.ShowSpecs[kKeepBench] = [&state, &prompt, &stack, spec_hooks, bench_hooks]() {
            OpenBench(state, prompt, stack, spec_hooks(), bench_hooks());
        };
        hooks.ShowSpecs[kKeepHead] = [&state, &prompt, &stack, spec_hooks, main, menus]() {
            HeadScreenHooks head;
            head.open_calc_menu = [menus]() { menus->Open(18); };
            head.show_head_details = [&state, &prompt, &stack, spec_hooks]() {
                OpenHeadDetails(state, prompt, stack, spec_hooks());
            };
            OpenHeadSpecs(state, prompt, stack, spec_hooks(), main->Hooks().file, head);
        };
        hooks.ShowSpecs[kKeepHeadDetails] = [&state, &prompt, &stack, spec_hooks]() {
            OpenHeadDetails(state, prompt, stack, spec_hooks());
        };
        hooks.ShowSpecs[kKeepEngine] = [&state, &prompt, &stack, spec_hooks, main, menus, examples]() {
            EngineScreenHooks engine;
            engine.open_calc_menu = [menus](int type) { menus->Open(type); };
            OpenEngineSpecs(state, *examples, prompt, stack, spec_hooks(), main->Hooks().file, engine);
        };
        hooks.ShowSpecs[kKeepTestOptions] = [&state, &prompt, &stack, spec_hooks]() {
            OpenTestOptions(state, prompt, stack, spec_hooks());
        };
        hooks.OpenCalcMenu = [menus](int type) { menus->Open(type); };
        hooks.ShowHelp = [help](int topic) { help->ShowHelp(topic, true); };
        hooks.ShowTip = [help](int tip) { help->ShowTip(tip); };
        hooks.Started = [&state, main]() {
            main->Grid1()->SetRows(state.test.NumPoints + 1);
            main->RefreshCaption();
            main->DrawTabs();
            main->CurrentTestReplaced();
        };
        auto* screen = new frmNewTest(state, prompt, clock, stack, std::move(hooks), main);
        screen->ShowScreen();
    });

    // Printouts: the print options dialog and the export from the report window, the read-me
    // viewer, and the main window's printer set-up on the program printer.
    wiring->clock = std::make_unique<QtClock>();
    PrintOptionsHooks print_hooks;
    print_hooks.GridColWidth = [main]() { return main->Main().GridColWidth; };
    print_hooks.MainComments = [&state, main]() {
        main->CopyCommentsToTest();
        return state.test.TestComments;
    };
    wiring->reports = std::make_unique<ReportScreens>(state, prompt, *wiring->clock, main, print_hooks);
    Clock* clock = wiring->clock.get();

    // The test library: the filter over the Open dialog, the history log, the New Test screen and
    // Find Files.
    library.ShowFilter = [&state, &prompt, clock, main, help]() {
        QWidget* over = QApplication::activeWindow();
        // Not over the help window: the filter's own help replaces it.
        if (over && over == help->Help()) over = nullptr;
        FilterScreenHooks filter_hooks;
        filter_hooks.ShowHelp = [help](int topic) { help->ShowHelp(topic, true); };
        filter_hooks.ShowTip = [help](int tip) { help->ShowTip(tip); };
        RunFilterScreen(state, prompt, *clock, over ? over : main, std::move(filter_hooks));
    };
    main_window.SetCommand("mnuFind", [&prompt, main]() {
        prompt.Message(
            "Finding files containing certain words, flow levels, for certain customers, etc is accomplished with the "
            "'Filter' option in the 'Open (from all saved tests)' command.  This 'Open' screen will now be displayed "
            "for you.",
            "", Buttons::OK);
        main->RunCommand("mnuFilLoad");
    });
    auto close_history = []() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<frmHistory*>(w); open && open->isVisible()) open->Unload();
    };
    wiring->show_history = [&state, &prompt, &stack, &library, clock, main, close_history, help]() {
        close_history();
        HistoryHooks hooks;
        hooks.ShowHelp = [help](int topic) { help->ShowHelp(topic, false); };
        hooks.file = main->Hooks().file;
        hooks.file.FinishHistoryOpen = [&library]() {
            if (library.FileOpened) library.FileOpened();
        };
        hooks.SaveAsDialog = [&state, &prompt, &stack, &library, main]() {
            return RunSaveAsDialog(state, prompt, stack, library, main);
        };
        auto* screen = new frmHistory(state, prompt, *clock, stack, std::move(hooks), main);
        screen->ShowScreen();
    };
    main_window.SetCommand("mnuOpenHistory", [&state, show = wiring->show_history]() {
        state.fileio.OpenForGraph = 0;
        state.fileio.FileKind = kFileTest;
        state.ShowHistory = 1;
        state.HistForGraph = 0;
        show();
    });
    ReportScreens* reports = wiring->reports.get();
    main_window.SetCommand("mnuReadme", [reports]() { reports->ShowReadme(); });
    main_window.SetCommand("mnuPrintSetup", [main]() { ShowWindowsPrinterSetup(main); });

    // Reports: the report options menu, then the report window inside the main window.
    ResultsScreenHooks result_hooks;
    result_hooks.ShowHelp = show_help;
    result_hooks.ShowTip = show_tip;
    result_hooks.AddCalcMenuHooks = [menus, main](CalcMenuHooks& h) {
        menus->AddHooks(h);
        // The import menu's Browse: the system's file dialog, as the file routines have it.
        h.SystemFileDialog = [main](const SystemDialogRequest& r) -> std::optional<std::string> {
            const FileHooks& f = main->Hooks().file;
            return f.SystemFileDialog ? f.SystemFileDialog(r) : std::nullopt;
        };
    };
    result_hooks.file = hooks.file;
    result_hooks.HideMainPanels = [main]() { main->HideMainPanels(); };
    result_hooks.AfterReportBack = [main]() {
        main->ShowMainPanels();
        main->DrawTabs();
    };
    result_hooks.ShowCommentsEditor = [main]() { main->ShowCommentsEditor(); };
    result_hooks.ReportWindowLoaded = [reports](frmDispGrid* window) { reports->AttachReportWindow(window); };
    // Graphs: the graph options menu, then the graph screen.
    wiring->graphs = std::make_unique<GraphScreens>(state, prompt, stack, main);
    GraphScreens* graphs = wiring->graphs.get();
    GraphScreenHooks graph_hooks;
    graph_hooks.file = hooks.file;
    graph_hooks.ShowHelp = show_help;
    graph_hooks.ShowTip = show_tip;
    graph_hooks.ShowCalcMenu = [results]() { results->OpenCalcMenu(kGraphMenuType); };
    graph_hooks.StopMainTimer = [main]() {
        if (QTimer* timer = main->Timer1()) timer->stop();
    };
    graph_hooks.AfterGraphBack = [main]() {
        main->RefreshCaption();
        main->DrawTabs();
    };
    graph_hooks.ShowHistory = wiring->show_history;
    graph_hooks.GraphClosed = close_history;
    graphs->SetHooks(graph_hooks);
    result_hooks.ShowGraph = [graphs]() { graphs->ShowGraph(); };
    main_window.SetCommand("mnuGraph", [&state, &prompt, results, main]() {
        PrepareGraphMenu(state, prompt, main->Hooks().file);
        results->OpenCalcMenu(kGraphMenuType);
    });
    // A comparison picks its second test in the program's Open dialog, once the report menu that
    // asked for it has closed; the dialog hands the opened test back for the comparison.
    result_hooks.ShowCompareOpen = [&state, &prompt, &stack, &library, main]() {
        QTimer::singleShot(0, main, [&state, &prompt, &stack, &library, main]() {
            FileRequest& io = state.fileio;
            io.FileKind = kFileTest;
            io.UseWinDialog = 0;
            io.OpenExampleFile = 0;
            io.OpenFailed = 0;
            ShowOpenForm(state, prompt, stack, library, main);
        });
    };
    library.RunComparison = [results](const std::string& previous_test_path) {
        results->CompareWithOpenedTest(previous_test_path);
    };
    results->SetHooks(result_hooks);
    main_window.SetCommand("mnuReports", [results]() { results->ReportCommand(); });
    // The summary labels' menus and Edit: the main screen shows what they stored when they close.
    main_window.SetCalcMenuOpener([menus, main](int type) { menus->Open(type, [main]() { main->DrawTabs(); }); });
    main_window.SetCommand("mnuEdit", [menus, main]() {
        main->Text3()->hide();
        menus->Open(35, [main]() { main->DrawTabs(); });
    });
    // The readings screen (F5): after it closed, the main window's refresh saves the recorded
    // points and applies a port step of F8 or F9, which opens the screen again on the next port.
    main_window.SetCommand("mnuFlowCom", [&state, &prompt, &stack, main, run_state]() {
        static QtDelayTimer delay;
        static QtClock clock;
        main->Text3()->hide();
        OpenReadingsScreen(state, prompt, delay, clock, stack, *main, main, run_state);
        QTimer::singleShot(0, main, [main]() { main->DrawTabs(); });
    });
    main_window.SetReadingsCloser([]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* readings = qobject_cast<frmFlowCom*>(w); readings && readings->isVisible()) readings->Unload();
    });

    // The Help menu, the preferences and what the preferences open.
    PrefsScreensHooks prefs_hooks;
    prefs_hooks.show_graph_colors = [&state, &stack, help, main]() {
        auto* colors = new frmGraphColors(state, stack, main);
        colors->SetHelp([help]() { help->ShowHelp(574, false); });
        colors->LoadAndShow();
    };
    prefs_hooks.after_prefs = [main](bool) {
        // A unit switch converted the test: the grid shows the new units and titles.
        main->DrawTabs();
    };
    prefs_hooks.show_text = [&state, &prompt, main](const std::string& text) {
        static QtClock clock;
        ShowTextViewer(state, prompt, clock, kViewerFeatures, text, main);
    };
    prefs_hooks.print_window = [&prompt]() {
        QWidget* warning = QApplication::activeModalWidget();
        if (!warning) return;
        if (!ReadyProgramPrinter(warning, prompt)) return;
        if (!PrintPictureFitted(ProgramPrinter(), GrabFormImage(warning)))
            prompt.Message("The warning could not be printed.", "", Buttons::OK);
    };
    // Ends at once: no question, no save, no configuration or clean-shutdown marker.
    prefs_hooks.stop_program = []() { std::_Exit(0); };
    help->SetHooks(prefs_hooks);
    main_window.SetCommand("mnuPreferences", [help]() { help->ShowPreferences(); });
    main_window.SetCommand("mnuHelpHelp", [help]() { help->ShowHelp(1000, false); });
    main_window.SetCommand("mnuWindowsCommands", [help]() { help->ShowCommandsIntro(); });
    main_window.SetCommand("mnuUsersManual", [help]() { help->ShowUsersManual(); });
    main_window.SetCommand("mnuSupplement", [help]() { help->ShowSupplement(); });
    main_window.SetCommand("mnuWeb", [help]() { help->ShowMakerWebSite(); });
    main_window.SetCommand("mnuProFeatures", [help]() { help->ShowProFeatures(); });
    return wiring;
}

}  // namespace corvanta
