// The entry points of the graph screens for the rest of the program: the graph screen (one at a
// time, loaded on Make Graph and kept until Back), and the dialogs opened from it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "graph/graph_window.h"
#include "model/app_state.h"
#include "model/services.h"

class QWidget;

namespace corvanta {

class ScreenStack;
class frmGraphx;
class frmEdtGraph;
class frmGrCom;
class grphscal;

// What the graph screens reach of the rest of the program. Every hook may be empty.
struct GraphScreenHooks {
    std::function<void()> ShowCalcMenu;  // the graph options menu (menu type 1)
    std::function<void()> StopMainTimer;
    std::function<void()> AfterGraphBack;  // the main window refreshes after the reload
    std::function<void()> ShowHistory;     // the Test History in its graph-picking mode
    std::function<void()> GraphClosed;     // the graph screen unloads: so does the history it opened
    std::function<void(int tip)> ShowTip;              // the tip window, modal
    std::function<void(int topic, bool modal)> ShowHelp;  // the help window
    FileHooks file;
};

class GraphScreens : public QObject {
    Q_OBJECT
public:
    GraphScreens(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* main_window, QObject* parent = nullptr);
    ~GraphScreens() override;

    void SetHooks(GraphScreenHooks hooks) { hooks_ = std::move(hooks); }
    // Make Graph: loads the graph screen if it is not loaded, shows it and makes it active (its
    // activation builds the graph).
    void ShowGraph();
    void ShowTitles();
    void ShowScales();
    void ShowComments();

    frmGraphx* GraphWindowScreen() const;
    frmEdtGraph* Titles() const;
    grphscal* Scales() const;
    frmGrCom* Comments() const;

private:
    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    QPointer<QWidget> main_window_;
    GraphScreenHooks hooks_;
    QPointer<frmGraphx> graph_;
    QPointer<frmEdtGraph> titles_;
    QPointer<grphscal> scales_;
    QPointer<frmGrCom> comments_;
};

}  // namespace corvanta
