/*
 * Opens, refreshes and closes the calculation dialog and the report window on behalf of the main
 * window. A report request runs from the dialog's ShowReport hook to FillResultsGrid, which lets
 * the core build the content in the shared state and then shows it in a window created on first
 * need. Back leads to CloseReportWindow, which reloads the test before the main window is told.
 * The guarded pointers to dialog and windows become null when their objects die, so they are
 * tested again after calls that can run events.
 */
#include "calc/ui/results_screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "calc/compare_tests.h"
#include "calc/ui/frmDispGrid.h"
#include "calcmenu/report_menu.h"
#include "calcmenu/ui/frmCalcData.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

ResultsScreens::ResultsScreens(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* main_window,
                               QMdiArea* mdi, QObject* parent)
    : QObject(parent), state_(state), prompt_(prompt), stack_(stack), main_window_(main_window), mdi_(mdi) {
    if (mdi_) {
        connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            // The signal also comes for other subwindows, and with null when none is active.
            if (sub && sub == sub_window_ && window_) {
                window_->Touched();
                window_->LayoutResultsGrid();
            }
        });
    }
}

ResultsScreens::~ResultsScreens() {
    // The dialog is built with main_window_ and not with this object, so it is deleted here
    // explicitly.
    if (dialog_) delete dialog_.data();
}

bool ResultsScreens::OpenCalcMenu(int type) {
    // Refused before anything is touched: an open dialog and CalcMenuType stay as they are.
    if (!CalcMenuBuilt(type)) return false;
    if (dialog_) dialog_->Command1_Click();
    state_.calcmenu.CalcMenuType = type;
    CalcMenuHooks hooks;
    hooks.ShowHelp = hooks_.ShowHelp;
    hooks.ShowGraph = hooks_.ShowGraph;
    hooks.ProcessEvents = []() { QCoreApplication::processEvents(); };
    hooks.ShowReport = [this]() {
        if (hooks_.HideMainPanels) hooks_.HideMainPanels();
        FillResultsGrid();
    };
    // Runs after the hooks above are set, so it can add to them or replace them.
    if (hooks_.AddCalcMenuHooks) hooks_.AddCalcMenuHooks(hooks);
    dialog_ = new frmCalcData(state_, prompt_, stack_, std::move(hooks), main_window_);
    frmCalcData* opened = dialog_;
    // Connected before LoadAndShow, so an unload during loading is noticed too. The comparison
    // with opened keeps a late signal of an earlier dialog from clearing the pointer to its
    // successor.
    connect(opened, &frmCalcData::Unloaded, this, [this, opened]() {
        if (dialog_ == opened) dialog_ = nullptr;
    });
    dialog_->LoadAndShow();
    return true;
}

void ResultsScreens::RunModalCalcMenu(int type) {
    // The hourglass until the dialog has loaded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!OpenCalcMenu(type)) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return;
    }
    QPointer<frmCalcData> dialog = dialog_;
    // The dialog may already have closed while loading. The loop below would then wait for a
    // signal that has passed.
    if (!dialog) return;
    QEventLoop loop;
    connect(dialog, &frmCalcData::Unloaded, &loop, &QEventLoop::quit);
    // Ends the wait also when the dialog is deleted without having sent Unloaded.
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void ResultsScreens::ReportCommand() {
    PrepareReportMenu(state_, prompt_, hooks_.file);
    OpenCalcMenu(kReportMenuType);
}

void ResultsScreens::EnsureReportWindow(bool& was_loaded) {
    was_loaded = window_ != nullptr;
    if (was_loaded) return;
    ReportWindowHooks hooks;
    hooks.Back = [this]() { CloseReportWindow(); };
    hooks.ReportTypes = [this]() {
        state_.ChildFormUp = 1;
        OpenCalcMenu(kReportMenuType);
    };
    // This hook and the next are copied when the window is created, so a later SetHooks does not
    // change them for an open window.
    hooks.ShowComments = hooks_.ShowCommentsEditor;
    hooks.MainComments = hooks_.MainComments;
    // Left empty when there is no help to show, because frmDispGrid disables its Help command for
    // an empty hook.
    if (hooks_.ShowHelp) hooks.ShowHelp = [this](int topic) { hooks_.ShowHelp(topic, false); };
    window_ = new frmDispGrid(state_, prompt_, std::move(hooks));
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (mdi_) {
        sub_window_ = mdi_->addSubWindow(window_);
        sub_window_->setObjectName("frmDispGridWindow");
        sub_window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (hooks_.ReportWindowLoaded) hooks_.ReportWindowLoaded(window_);
}

void ResultsScreens::FillResultsGrid() {
    ResultsHooks rh;
    rh.file = hooks_.file;
    rh.ShowTip = hooks_.ShowTip;
    rh.ProcessEvents = []() { QCoreApplication::processEvents(); };
    rh.ShowCompareOpen = [this]() {
        if (hooks_.ShowCompareOpen) {
            hooks_.ShowCompareOpen();
        } else {
            state_.output.CompareCnt = 0;
        }
    };
    // The core decides whether the window was already open: a freshly loaded one starts empty.
    const bool loaded = window_ != nullptr;
    // After a hand-off this call neither creates nor refreshes a window.
    if (corvanta::FillResultsGrid(state_, prompt_, rh, loaded) == ResultsFill::HandedOff) return;
    bool was_loaded = false;
    EnsureReportWindow(was_loaded);
    window_->ShowContent();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (sub_window_) {
        // Restored, the window still fills the main area.
        if (!sub_window_->isMaximized()) sub_window_->setGeometry(mdi_->viewport()->rect());
        sub_window_->showMaximized();
        mdi_->setActiveSubWindow(sub_window_);
    } else {
        window_->show();
        window_->raise();
    }
    FinishResultsGrid(state_, prompt_, rh);
    // FinishResultsGrid is given the ProcessEvents hook, through which a click on Back could close
    // the window, hence the new test of window_.
    if (window_) window_->LayoutResultsGrid();
}

void ResultsScreens::CloseReportWindow() {
    QPointer<QMdiSubWindow> sub = sub_window_;
    QPointer<frmDispGrid> window = window_;
    // Cleared before the reload and the hooks below, so that code they run finds no report window
    // open. Deletion is deferred because this method is called from the window's own Back handler.
    sub_window_ = nullptr;
    window_ = nullptr;
    if (sub) {
        sub->hide();
        sub->deleteLater();
    } else if (window) {
        window->hide();
        window->deleteLater();
    }
    ReportWindowBack(state_, prompt_, hooks_.file);
    if (hooks_.AfterReportBack) hooks_.AfterReportBack();
    emit ReportWindowClosed();
}

bool ResultsScreens::CompareWithOpenedTest(const std::string& previous_test_path) {
    CompareStepHooks hooks;
    hooks.file = hooks_.file;
    // A comparison is shown by the same path as a single report, but without hiding the main
    // panels here.
    hooks.FillResults = [this]() { FillResultsGrid(); };
    return corvanta::CompareWithOpenedTest(state_, prompt_, previous_test_path, hooks);
}

}  // namespace corvanta
