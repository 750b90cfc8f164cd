// The main window: the multiple-document window with the menu bar, the port tabs, the summary of
// the shown port, the test data grid and the side panel.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/readings_run.h"
#include "mainwin/main_commands.h"
#include "mainwin/main_screen.h"
#include "model/main_state.h"
#include "mainwin/menu_table.h"
#include "mainwin/work_save.h"
#include "model/app_state.h"
#include "model/services.h"
#include "platform/limited_text_edit.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace corvanta {

class ClickLabel;
class FlowGraph;
class Grid;
class LinePicture;
class OrificeCircle;
class RoundRectShape;
class ScreenStack;
class SidePanel;
class frmAbout;
class frmDispCmnts;
class frmEdit;
struct CellEditStart;
struct SidePanelStep;

class frmMain : public QMainWindow, public ReadingsHost {
    Q_OBJECT
public:
    frmMain(AppState& state, Prompt& prompt, Clock& clock, DelayTimer& delay, ScreenStack& stack,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // Renews the caption from the current test title.
    void RefreshCaption();
    QMdiArea* Mdi() const { return mdi_; }
    // The report window takes the whole main area: the port tabs (Picture3) and the test panel
    // (Picture2) are hidden until ShowMainPanels (after the report's Back).
    void HideMainPanels();
    void ShowMainPanels();
    MainWinState& Main() { return main_; }
    Grid* Grid1() const { return grid1_; }

    // Every activation: menus, the start-up block the first time, the column tables, the refresh,
    // the removable-drive captions and the beginner message. Ignored while the window is disabled
    // (the splash is still up).
    void StartUpOnActivate();
    // Deactivation: the comments box goes into TestComments.
    void OnDeactivate();
    // The main screen refresh.
    void DrawTabs();
    // A test became the current test (opened, created, imported, saved under a name): the
    // current-work file is written with it at once, so a crash reloads this test as it is.
    void WriteWorkOfNewCurrentTest();
    // Another test is now the current test (opened, created, imported): the help line no longer
    // speaks of the old test's cell, and the current work is written (WriteWorkOfNewCurrentTest).
    void CurrentTestReplaced();
    // A port tab.
    void Label1_Click(int index);
    // File, Exit (also closing the window). True when the program ends.
    bool mnuFilExit_Click();
    bool Ended() const { return ended_; }
    // The start-up has read this run's settings: from now on the program may write them.
    bool SettingsRead() const { return main_.StartupDone == 1; }
    // The end of the program without questions (a signal of the system, the desktop session's
    // end), as File > Exit ends it when every question is answered No (frmMain_end.cpp). What is
    // being typed is stored first. Before the start-up has read the settings nothing is written.
    // True when the end's files were written.
    bool EndWithoutQuestions();
    // The desktop session asks the program to keep its data (it may still go on): the current work
    // and the configuration are written, with what is being typed.
    bool KeepForSessionEnd();
    // A write of the current work after changes made here waits for its time.
    bool WorkSaveWaiting() const;
    // The splash has gone: the window is enabled and its first activation runs.
    void EnableAfterSplash();

    // Runs a menu command as a click on its item would (nothing when it is disabled or hidden).
    void RunCommand(const std::string& name);
    QAction* Action(const std::string& name) const;

    // The commands whose screens other parts of the program bring: a handler makes the item work
    // (and enabled where its rules allow); an empty handler disables it again. The handler of
    // "mnuFlowCom" also serves F5 and the return to the readings screen after F8/F9 there.
    void SetCommand(const std::string& name, std::function<void()> handler);
    // The Starting a New Test screen: makes File, New work.
    void SetNewTestScreen(std::function<void()> show);
    // The calculation dialog of the summary captions (test time 15, operator 16, test correction 4).
    void SetCalcMenuOpener(std::function<void(int CalcMenuType)> opener) { calc_menu_opener_ = std::move(opener); }
    // The hooks the file routines and the file commands use; later screens add theirs.
    CommandHooks& Hooks() { return hooks_; }

    // The small graph of the side panel (all = 1 every port, else the shown port only), drawn from
    // the grid as it stands: the readings screen calls it after it wrote a point into the grid.
    void DrawMainGraph(int all);
    // The "All Comments" editor, opened modeless by the report window's Comments button and the
    // engine screen's Comments menu; the comments box is copied into the test first.
    void ShowCommentsEditor();
    // Copies the comments box into TestComments (the report window's Comments button does so).
    void CopyCommentsToTest();

    // The cell entry box over the grid's current cell.
    void BeginCellEdit();
    QLineEdit* Text3() const { return text3_; }
    QTimer* Timer1() const { return timer1_; }

    // What the readings screen uses of the main window (frmMain_readings.cpp).
    int GridRow() override;
    void SetGridRow(int row) override;
    void SetGridCol(int col) override;
    void SetGridCell(int row, int col, const std::string& text) override;
    void SelectRow(int row) override;
    void SelectCell(int row, int col) override;
    int TopRow() override;
    bool SetTopRow(int row) override;
    int LeftCol() override;
    bool SetLeftCol(int col) override;
    std::string MainTestPressure() override;
    std::string PortTabCaption(int port) override;
    void DrawMainGraph() override { DrawMainGraph(0); }
    void MarkProbe(int position, const std::string& title) override;
    void SetTimerEnabled(bool on) override;
    bool ProbeCellOpen(int row) override;
    void SetPortStep(int step) override { main_.PortStep = step; }
    void ShowProbePicture(bool on) override;
    void ArrangeTestScreenForRange(int range) override;
    void ShowHelp(int topic) override;
    void ShowTip(int tip) override;
    // The refresh's autosave closes an open readings screen through this.
    void SetReadingsCloser(std::function<void()> close) { close_readings_ = std::move(close); }
    SidePanel* Picture1() const { return picture1_; }
    FlowGraph* Graph1() const { return graph1_; }
    frmEdit* EditPopup() const;
    frmDispCmnts* CommentsEditor() const;

signals:
    // The exit has saved everything: the program ends.
    void ProgramEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenus();
    void BuildMainPage();
    void WireCommands();
    void ApplyMenuStates(const MenuStates& states);
    void UpdateAction(const std::string& name);
    void OnFileMenuOpening();
    // Minimised: the specs screens and the file dialogs are unloaded, each storing what it holds.
    void UnloadScreensOnMinimize();
    // After Yes to the quit question: every spec screen still open closes; false when one stays.
    bool CloseSpecScreensForExit();

    RefreshGeometry CurrentGeometry() const;
    void ApplyLayout(const MainScreenView& v);
    void ApplyView(const MainScreenView& v);
    // The comments box shows the test's comments as they are held now.
    void ShowTestCommentsHeld();
    void Relayout();
    void PlaceMainPage();
    void ShowHelp(const std::string& text);
    void FitHelpLine();
    void RenderGraph();
    void SummaryClick(int index);
    void SetSavingNotice(bool shown);
    // What the user asked for while the autosave was writing (a command, or a click that opens a
    // screen): the last of it runs once the save has ended. True when RUN was kept for then.
    bool DeferWhileSaving(std::function<void()> run);
    std::function<void()> after_save_;

    // The grid editing (frmMain_edit.cpp).
    void BuildSidePanel(QFont bold);
    void WireEditing();
    void Grid1_MouseDown(double x, double y);
    void Grid1_MouseMove();
    void Grid1_Click();
    void ShowEditPopup();
    void CommitEntry(char move);
    void PlaceEntryBox(int row, int col);
    void Timer1_Timer();
    void RowStepTick();
    void ApplySidePanelStep(const SidePanelStep& step);
    void ApplyGridArrangement(const GridArrangement& g);
    void DrawProbeLayout();
    void LoadPortPicture(const std::string& path);
    void Command3_Click();
    void LeakageGotFocus();
    void LeakageLostFocus();
    void HideEntryBox();
    // Hides the entry box the way a command does: a value being typed is stored first, as when the
    // box loses the focus.
    void HideText3();
    // Ends what is being typed in the window as a lost focus ends it: the grid's entry box (stored,
    // or warned and its old text put back) and a typed leakage. Every command, the refresh, a port
    // change, the window's deactivation and every road out run it first.
    void StoreTypedEntries();
    void StoreTypedLeakage();
    // The leakage box holds what the user typed, neither stored nor refused yet: in the box with the
    // focus, typed since its entry began; elsewhere, a text the program did not put there (the focus
    // moved on with no lost focus of its own, the window not being the active one).
    bool LeakageTyped() const;
    // The program puts a text in the leakage box (the refresh's view, a stored or refused entry).
    void ShowLeakage(const std::string& text);
    // The grid texts into MainWinState::GridText and back.
    void PullGridText();
    void PushGridText();
    bool EditEventFilter(QObject* watched, QEvent* event);
    // The current work is written soon after each change made in this window (work_save.h):
    // RequestWorkSave after the change, WriteWorkNow when it is due.
    void RequestWorkSave();
    void WriteWorkNow();

    // Commands that work with what the program has now.
    void mnuMovePort(int step);
    void mnuFilSave_Click();
    void mnuSaveAs_Click();
    void mnuFilLoad_Click();
    // The floppy/CD commands on the mounted removable volumes (frmMain_removable.cpp).
    void mnuOpenFloppy_Click();
    void mnuSaveFloppy_Click();
    void mnuAbout_Click();
    void mnuRestartHelpTips_Click();
    void mnuDebugFlowCom_Click();
    void mnuPrint_Click();
    void mnuPrintWorksheet_Click();
    void mnuPrintSetup_Click();
    void FinishOpen();

    AppState& state_;
    Prompt& prompt_;
    Clock& clock_;
    DelayTimer& delay_;
    ScreenStack& stack_;
    MainWinState main_;
    CommandHooks hooks_;

    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, std::function<void()>> commands_;
    std::map<std::string, bool> rule_enabled_;
    std::map<std::string, bool> rule_visible_;
    std::function<void(int)> calc_menu_opener_;

    QMdiArea* mdi_ = nullptr;
    LinePicture* picture3_ = nullptr;
    LinePicture* picture2_ = nullptr;
    std::array<ClickLabel*, kMaxTabs> label1_{};
    QFrame* frame3d2_ = nullptr;
    QFrame* frame3d3_ = nullptr;
    std::array<ClickLabel*, 6> label2_{};
    std::array<ClickLabel*, 2> label5_{};
    QLabel* label4_ = nullptr;
    QLabel* label3_ = nullptr;
    QFont help_font_;  // the help line's own font; a long help is drawn smaller
    QLabel* label8_ = nullptr;
    QLabel* label9_ = nullptr;
    QLineEdit* spec_data3_ = nullptr;
    LimitedTextEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    Grid* grid1_ = nullptr;
    SidePanel* picture1_ = nullptr;
    FlowGraph* graph1_ = nullptr;
    RoundRectShape* shape1_ = nullptr;
    QTimer* timer1_ = nullptr;
    std::function<void()> close_readings_;
    QTimer* step_timer_ = nullptr;
    QTimer* work_save_timer_ = nullptr;
    WorkSaveSchedule work_save_;
    bool work_save_failed_ = false;  // the last write after a change failed and was reported
    QPointer<frmEdit> edit_;
    QPointer<frmDispCmnts> comments_;
    bool moving_box_ = false;   // the program moves or hides the entry box: no lost-focus entry
    bool in_commit_ = false;
    bool leak_checking_ = false;
    std::string leak_shown_;     // the text the program last put in the leakage box
    int leak_shown_port_ = -1;   // and the port it was of
    double grid_width_twips_ = 5055;
    bool grid_focused_once_ = false;
    QPushButton* command3_ = nullptr;
    std::array<QLabel*, 17> label6_{};
    std::array<QLabel*, 6> label10_{};
    std::array<OrificeCircle*, 5> shape2_{};
    QLabel* saving_notice_ = nullptr;
    QPointer<frmAbout> about_;

    MainScreenView last_view_;
    double picture2_twips_ = 0;  // height of the page below the tabs
    bool in_refresh_ = false;
    // A cell whose entry box opens once the refresh running now is over.
    struct CellAt {
        int row = 0;
        int col = 0;
        int port = 0;
    };
    CellAt entry_after_refresh_;
    bool panels_hidden_ = false;
    bool refresh_again_ = false;
    bool relayout_due_ = false;  // the window was resized while a refresh ran
    bool ended_ = false;
    bool in_exit_ = false;
    QPointer<QWindow> close_watched_;  // the window whose close events eventFilter sees
    bool tip23_due_ = false;
};

}  // namespace corvanta
