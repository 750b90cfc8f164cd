// The main window: the multiple-document window with the menu bar, the port tabs, the summary of
// the shown port, the test data grid and the side panel.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mainwin/main_commands.h"
#include "mainwin/main_screen.h"
#include "mainwin/main_state.h"
#include "mainwin/menu_table.h"
#include "model/app_state.h"
#include "model/services.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace corvanta {

class ClickLabel;
class FlowGraph;
class Grid;
class LinePicture;
class OrificeCircle;
class ScreenStack;
class frmAbout;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(AppState& state, Prompt& prompt, Clock& clock, DelayTimer& delay, ScreenStack& stack,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // Renews the caption from the current test title.
    void RefreshCaption();
    QMdiArea* Mdi() const { return mdi_; }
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
    // A port tab.
    void Label1_Click(int index);
    // File, Exit (also closing the window). True when the program ends.
    bool mnuFilExit_Click();
    bool Ended() const { return ended_; }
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

signals:
    // The exit has saved everything: the program ends.
    void ProgramEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildMainPage();
    void WireCommands();
    void ApplyMenuStates(const MenuStates& states);
    void UpdateAction(const std::string& name);
    void OnFileMenuOpening();

    RefreshGeometry CurrentGeometry() const;
    void ApplyLayout(const MainScreenView& v);
    void ApplyView(const MainScreenView& v);
    void Relayout();
    void PlaceMainPage();
    void ShowHelp(const std::string& text);
    void DrawGraph(const MainScreenView& v);
    void SummaryClick(int index);
    void SetSavingNotice(bool shown);
    void CopyCommentsToTest();

    // Commands that work with what the program has now.
    void mnuMovePort(int step);
    void mnuFilSave_Click();
    void mnuSaveAs_Click();
    void mnuFilLoad_Click();
    void mnuOpenFloppy_Click();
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
    QLabel* label8_ = nullptr;
    QLabel* label9_ = nullptr;
    QLineEdit* spec_data3_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    Grid* grid1_ = nullptr;
    QFrame* picture1_ = nullptr;
    FlowGraph* graph1_ = nullptr;
    QPushButton* command3_ = nullptr;
    std::array<QLabel*, 17> label6_{};
    std::array<QLabel*, 6> label10_{};
    std::array<OrificeCircle*, 5> shape2_{};
    QLabel* saving_notice_ = nullptr;
    QPointer<frmAbout> about_;
    std::unique_ptr<QPrinter> printer_;

    MainScreenView last_view_;
    double picture2_twips_ = 0;  // height of the page below the tabs
    bool in_refresh_ = false;
    bool refresh_again_ = false;
    bool ended_ = false;
    bool in_exit_ = false;
};

}  // namespace corvanta
