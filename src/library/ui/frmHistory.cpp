/*
 * Shows the cells of a HistoryModel in a grid and passes clicks, erasing and printing on to it.
 * The constructor builds the menus and grid and registers with the screen stack; each activation
 * then runs the model's Activate, lays out the page and refills the grid. Choices made here are
 * left in AppState, so they outlast the screen. Menu commands, the close box and a finished open
 * leave through Unload, which acts once and leaves the deletion to the event loop.
 */
#include "library/ui/frmHistory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include "library/history_report.h"
#include "platform/grid.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
int Px(double twips) { return TwipsToPixels(twips); }
}  // namespace

frmHistory::frmHistory(AppState& app, Prompt& prompt, Clock& clock, ScreenStack& stack, HistoryHooks hooks,
                       QWidget* main_window)
    : QMainWindow(main_window, Qt::Window), app_(app), prompt_(prompt), clock_(clock), stack_(stack),
      main_window_(main_window) {
    setObjectName("frmHistory");
    setWindowTitle("Test History");
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Copied out before hooks is moved into the model, because the Help item further down still
    // needs it.
    std::function<void(int)> show_help = hooks.ShowHelp;
    // An open from the list ends with the screen closing: never inside its own handler.
    std::function<void()> finish = hooks.file.FinishHistoryOpen;
    // The caller's own callback runs first. The timer has this screen as its context, so it is
    // dropped if the screen is destroyed before it fires.
    hooks.file.FinishHistoryOpen = [this, finish]() {
        if (finish) finish();
        QTimer::singleShot(0, this, [this]() { Unload(); });
    };
    model_ = std::make_unique<HistoryModel>(app_, prompt_, std::move(hooks));

    QMenuBar* bar = menuBar();
    // Menu() finds an action by this object name. ShowScreen looks up three of them and uses the
    // result directly, so a name changed here must change there too.
    auto item = [this, bar](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    item("mnuBack", "Close History Log   ", [this]() {
        app_.ShowHistory = 0;
        Unload();
    });
    item("mnuGraphTheseTests", "Graph Tests Marked 'Yes'   ", [this]() {
        app_.config.MultiTestGraph = 1;
        app_.graphscreen.MultiForAddedTest = 0;  // the user's own choice now
        app_.graphscreen.HistoryPicked = 1;      // every marked test left out is named
        Unload();
    });
    item("mnuCurrentOnly", "Graph Current Test Only   ", [this]() {
        app_.config.MultiTestGraph = 0;
        app_.graphscreen.MultiForAddedTest = 0;
        Unload();
    });
    // The grid holds copies of the cell texts, so it has to be refilled after the model changes.
    item("mnuClearHistory", "Clear (erase) History   ", [this]() {
        model_->ClearHistory();
        FillGrid();
    });
    QMenu* print = bar->addMenu("Print   ");
    print->setObjectName("mnuPrint");
    QAction* p1 = print->addAction("Print History");
    p1->setObjectName("mnuPrintPrint");
    connect(p1, &QAction::triggered, this, [this]() { PrintHistory(); });
    QAction* p2 = print->addAction("Windows Printer Setup");
    p2->setObjectName("mnuPrinterSetup");
    connect(p2, &QAction::triggered, this, [this]() { ShowWindowsPrinterSetup(this); });
    QAction* help = item("mnuHelp", "Help", [this, show_help]() {
        if (show_help) show_help(HistoryHelpTopic(app_.HistForGraph));
    });
    help->setEnabled(static_cast<bool>(show_help));

    auto* page = new QWidget(this);
    setCentralWidget(page);
    grid_ = new Grid(page);
    grid_->setObjectName("Grid1");
    label1_ = new QLabel(page);
    label1_->setObjectName("Label1");
    // Remembers for the Click that follows whether the press was in the first column. With a width
    // of 60, x = 59 counts as inside and x = 60 does not.
    connect(grid_, &Grid::MouseDown, this, [this](int, int, double x, double) {
        from_fixed_ = x < grid_->ColWidth(0);
    });
    // The flag is read and reset first, so it serves one click only. Unless the click opened a
    // test or the screen began closing meanwhile, just the clicked row is copied back, after a
    // check that the model still has it.
    connect(grid_, &Grid::Click, this, [this]() {
        const int row = grid_->Row();
        const int col = grid_->Col();
        const bool fixed = from_fixed_;
        from_fixed_ = false;
        const bool opened = model_->Click(row, col, fixed);
        if (!opened && !closing_) {
            const auto& cells = model_->Cells();
            if (row >= 0 && row < static_cast<int>(cells.size()))
                for (int c = 0; c < kHistCols; ++c) grid_->SetTextMatrix(row, c, ToQt(model_->Cell(row, c)));
        }
    });
    connect(grid_, &Grid::DblClick, this, [this]() { model_->DblClick(grid_->Row()); });

    stack_.Register(this, [this]() { Activated(); }, [this]() { Deactivated(); });
}

// The registered callbacks capture this screen, so the stack must drop them before it is gone.
frmHistory::~frmHistory() { stack_.Unregister(this); }

QAction* frmHistory::Menu(const char* name) const { return findChild<QAction*>(name); }

void frmHistory::ShowScreen() {
    const bool graph = app_.HistForGraph == 1;
    Menu("mnuBack")->setVisible(!graph);
    Menu("mnuGraphTheseTests")->setVisible(graph);
    Menu("mnuCurrentOnly")->setVisible(graph);
    // Sizes are in twips. A main window 12000 by 9000 gives a list 11850 wide and 9000 - 3840 -
    // 300 = 4860 high; at a height of 6000 the remaining 1860 is raised to the minimum of 2400.
    if (main_window_) {
        const QRect g = main_window_->geometry();
        const int top = Px(3840);
        setGeometry(g.x() + Px(50), g.y() + top, std::max(Px(3000), g.width() - Px(150)),
                    std::max(Px(2400), g.height() - top - Px(300)));
    }
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
    Activated();
}

// Can run repeatedly, from ShowScreen and from the stack. The model goes first because FillGrid
// reads its cells; a screen that is already closing is left alone.
void frmHistory::Activated() {
    if (closing_) return;
    model_->Activate();
    Layout();
    FillGrid();
}

// A ShowHistory of 2 survives the loss of activation; other values fall back to 0.
void frmHistory::Deactivated() {
    if (app_.ShowHistory != 2) app_.ShowHistory = 0;
}

void frmHistory::Layout() {
    label1_->setText(ToQt(HistoryHelpLine(app_.HistForGraph, app_.prefs, app_.test.PresUnit)));
    grid_->SetCols(kHistCols);
    grid_->SetRows(HistoryGridRows(app_.prefs));
    const std::array<int, kHistCols>& widths = HistoryColWidths();
    for (int c = 0; c < kHistCols; ++c)
        if (widths[static_cast<size_t>(c)] > 0) grid_->SetColWidth(c, widths[static_cast<size_t>(c)]);
    QWidget* page = centralWidget();
    const int h = page->height();
    // The label takes its height first and the grid gets the rest. On a page 500 high with a label
    // height of 30, the grid is 470 high and the label starts at 471.
    const int label_h = std::max(Px(350), label1_->sizeHint().height() + 4);
    grid_->setGeometry(0, 0, page->width(), std::max(h / 100, h - label_h));
    label1_->setGeometry(2, grid_->height() + 1, page->width() - 4, label_h - 2);
}

void frmHistory::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // grid_ is null until the constructor has made it, and Layout needs it.
    if (grid_) Layout();
}

void frmHistory::FillGrid() {
    const auto& cells = model_->Cells();
    grid_->SetRows(static_cast<int>(cells.size()));
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < kHistCols; ++c) grid_->SetTextMatrix(r, c, ToQt(model_->Cell(r, c)));
}

void frmHistory::PrintHistory() {
    if (!ReadyProgramPrinter(this, prompt_)) return;
    HistoryReportInput in;
    in.cells = model_->Cells();
    in.HistSize = app_.prefs.HistSize;
    in.TestTitle = app_.files.TestTitle;
    in.TitleComment = app_.prefs.TitleComment;
    in.FontPref = app_.prefs.PrefValues[6];
    QtReportPrinter printer(ProgramPrinter());
    PrintHistoryReport(in, printer, prompt_, clock_);
}

// closing_ is set before hiding, so activation or a second Unload set off by these steps returns
// at once. Deletion is deferred because this often runs inside a handler of the screen's own menu.
void frmHistory::Unload() {
    if (closing_) return;
    closing_ = true;
    hide();
    stack_.Closed(this);
    deleteLater();
}

void frmHistory::closeEvent(QCloseEvent* event) {
    // The close box: browse mode ends the history's display; picking keeps MultiTestGraph.
    if (app_.HistForGraph != 1) app_.ShowHistory = 0;
    // Qt's own close is refused; Unload does the hiding and deleting instead.
    event->ignore();
    Unload();
}

}  // namespace corvanta
