/*
 * Opens the graph screen and its three dialogs and wires their callbacks to the rest of the
 * program. The graph screen is built once and brought forward on later calls, while a dialog that
 * is already up is closed and built anew. The windows are held in QPointers, which turn null on
 * deletion, so a deleted window is not reached through them. When the graph screen unloads, the
 * dialogs are closed first and the outer program is told last.
 */
#include "graph/ui/graph_screens.h"

#include <QApplication>

#include "graph/ui/frmEdtGraph.h"
#include "graph/ui/frmGrCom.h"
#include "graph/ui/frmGraphx.h"
#include "graph/ui/grphscal.h"
#include "platform/screen_stack.h"

namespace corvanta {

GraphScreens::GraphScreens(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* main_window, QObject* parent)
    : QObject(parent), state_(state), prompt_(prompt), stack_(stack), main_window_(main_window) {}

GraphScreens::~GraphScreens() {
    if (comments_) delete comments_.data();
    if (titles_) delete titles_.data();
    if (scales_) delete scales_.data();
    if (graph_) delete graph_.data();
}

frmGraphx* GraphScreens::GraphWindowScreen() const { return graph_; }
frmEdtGraph* GraphScreens::Titles() const { return titles_; }
grphscal* GraphScreens::Scales() const { return scales_; }
frmGrCom* GraphScreens::Comments() const { return comments_; }

void GraphScreens::ShowGraph() {
    if (graph_) {
        graph_->show();
        graph_->raise();
        graph_->activateWindow();
        stack_.Activate(graph_);
        return;
    }
    GraphHooks hooks;
    // The file, timer and tip hooks are copied as they stand now; the lambdas below read hooks_
    // when called, so they follow a later SetHooks.
    hooks.file = hooks_.file;
    hooks.StopMainTimer = hooks_.StopMainTimer;
    hooks.ShowTip = hooks_.ShowTip;
    if (hooks_.ShowHelp) hooks.ShowHelp = [this](int topic) { hooks_.ShowHelp(topic, false); };
    hooks.ShowCalcMenu = [this]() {
        if (hooks_.ShowCalcMenu) hooks_.ShowCalcMenu();
    };
    hooks.ShowTitles = [this]() { ShowTitles(); };
    hooks.ShowScales = [this]() { ShowScales(); };
    hooks.ShowComments = [this]() { ShowComments(); };
    if (hooks_.ShowHistory) hooks.ShowHistory = [this]() { hooks_.ShowHistory(); };
    graph_ = new frmGraphx(state_, prompt_, stack_, std::move(hooks));
    frmGraphx* opened = graph_;
    connect(opened, &frmGraphx::Unloaded, this, [this, opened]() {
        // graph_ is cleared after the dialogs close but before the hooks run, so a ShowGraph from
        // one of them builds a new screen instead of raising the unloading one.
        if (comments_) comments_->close();
        if (titles_) titles_->close();
        if (scales_) scales_->close();
        if (graph_ == opened) graph_ = nullptr;
        if (hooks_.GraphClosed) hooks_.GraphClosed();
        if (hooks_.AfterGraphBack) hooks_.AfterGraphBack();
    });
    graph_->LoadAndShow();
}

void GraphScreens::ShowTitles() {
    if (titles_) titles_->close();
    titles_ = new frmEdtGraph(state_, prompt_, stack_, graph_);
    if (hooks_.ShowHelp) titles_->SetHelp([this]() { hooks_.ShowHelp(566, true); });
    titles_->LoadAndShow();
}

void GraphScreens::ShowComments() {
    if (comments_) comments_->close();
    GraphCommentsHooks hooks;
    hooks.ShowTip = hooks_.ShowTip;
    if (hooks_.ShowHelp) hooks.ShowHelp = [this](int topic) { hooks_.ShowHelp(topic, false); };
    hooks.ShowTitles = [this]() { ShowTitles(); };
    hooks.SetMainComments = [this](const std::string& text) {
        if (hooks_.file.ShowTestComments) hooks_.file.ShowTestComments(text);
    };
    comments_ = new frmGrCom(state_, prompt_, stack_, std::move(hooks), graph_);
    comments_->LoadAndShow();
}

void GraphScreens::ShowScales() {
    // Closing an open dialog stores its typed limits in state_ before the new one loads from
    // there.
    if (scales_) scales_->close();
    scales_ = new grphscal(state_, prompt_, stack_, graph_);
    grphscal* opened = scales_;
    connect(opened, &grphscal::Repaint, this, [this]() {
        if (!graph_) return;
        // The core goes first, since Sync mirrors what the core holds.
        graph_->Core().ScalesApplied();
        graph_->Sync();
    });
    scales_->LoadAndShow();
}

}  // namespace corvanta
