// The entry points of the results screens for the main window: the calculation dialog (one at a
// time, loaded afresh for every request), the report window inside the main window's
// multiple-document area, and the second step of a comparison of two tests.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "calc/results_grid.h"
#include "calcmenu/calc_dialog.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace corvanta {

class ScreenStack;
class frmCalcData;
class frmDispGrid;

// What the results screens reach of the main window and of later screens. Every hook may be empty.
struct ResultsScreenHooks {
    // Make Report: hides the main window's port tabs (Picture3) and test panel (Picture2).
    std::function<void()> HideMainPanels;
    // After Back has reloaded the current test (and put back the comments kept by the comments
    // editor): the main window shows its tabs and test panel again and refreshes.
    std::function<void()> AfterReportBack;
    std::function<void(int topic, bool modal)> ShowHelp;  // the help window
    std::function<void(int tip)> ShowTip;                 // the tip window, modal
    std::function<void()> ShowCommentsEditor;             // the All Comments editor
    std::function<void()> ShowGraph;                      // Make Graph: the graph screen
    std::function<std::string()> MainComments;            // the main window's comment box
    // The program's Open dialog in comparison mode (CompareCnt = 1): it opens the test to compare
    // with and then calls CompareWithOpenedTest. Empty: no comparison can be made.
    std::function<void()> ShowCompareOpen;
    FileHooks file;  // for the reloads of the current test
    // The report window was loaded: its print and export commands are attached here.
    std::function<void(frmDispGrid*)> ReportWindowLoaded;
    // Adds the hooks of the other screens (spec fields, the new-test labels, the readings) to those
    // every calculation menu is opened with.
    std::function<void(CalcMenuHooks&)> AddCalcMenuHooks;
};

class ResultsScreens : public QObject {
    Q_OBJECT
public:
    // main_window: the window the dialog stands over; mdi: where the report window opens (none: it
    // opens as a window of its own).
    ResultsScreens(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* main_window, QMdiArea* mdi,
                   QObject* parent = nullptr);
    ~ResultsScreens() override;

    void SetHooks(ResultsScreenHooks hooks) { hooks_ = std::move(hooks); }

    // Unloads the calculation dialog if it is loaded, loads it for menu type and shows it (the
    // caller has set ChildFormUp and the request's side and range). False, with nothing shown, for
    // a menu type whose menu is not built yet.
    bool OpenCalcMenu(int type);
    // The main window's Report command: the current test goes to history entry 0 and to the
    // current-work file, then the report options menu opens.
    void ReportCommand();

    frmCalcData* CalcMenu() const { return dialog_; }
    // Opens calculation menu type and returns when it has closed (the import options menus).
    void RunModalCalcMenu(int type);
    frmDispGrid* ReportWindow() const { return window_; }

    // FillResultsGrid: shows the last report built in the report window (loading it first).
    void FillResultsGrid();
    // The second step of a comparison once the test to compare with is in the tables.
    bool CompareWithOpenedTest(const std::string& previous_test_path);

signals:
    // The report window has closed (Back).
    void ReportWindowClosed();

private:
    void EnsureReportWindow(bool& was_loaded);
    void CloseReportWindow();

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    QPointer<QWidget> main_window_;
    QPointer<QMdiArea> mdi_;
    ResultsScreenHooks hooks_;
    QPointer<frmCalcData> dialog_;
    QPointer<frmDispGrid> window_;
    QPointer<QMdiSubWindow> sub_window_;
};

}  // namespace corvanta
