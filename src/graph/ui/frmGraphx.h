// The graph screen: menu bar, toolbar strip, the plot and the legend. The core (GraphWindow)
// decides every step; this window mirrors its menus and toolbar and hands it the user's actions.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "graph/graph_window.h"
#include "model/app_state.h"
#include "model/services.h"

class QAction;
class QMenu;
class QTimer;
class QToolButton;

namespace corvanta {

class ChartView;
class ScreenStack;

class frmGraphx : public QMainWindow {
    Q_OBJECT
public:
    frmGraphx(AppState& state, Prompt& prompt, ScreenStack& stack, GraphHooks hooks, QWidget* parent = nullptr);
    ~frmGraphx() override;

    // Loading (once per opening), then showing and activating.
    void LoadAndShow();
    GraphWindow& Core() { return core_; }
    ChartView* Graph1() const { return graph1_; }
    ChartView* Graph2() const { return graph2_; }
    QToolButton* Command3D1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QAction* Action(const std::string& name) const;
    // Runs a menu item as its click would.
    void RunMenu(const std::string& name);
    // Mirrors the core's menus, toolbar, caption and drawings.
    void Sync();
    // Back, Exit, Esc: unloads the screen.
    void Back();

signals:
    void Unloaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void LayOut();
    void OnActivate();

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    GraphWindow core_;
    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    ChartView* graph1_ = nullptr;
    ChartView* graph2_ = nullptr;
    std::array<QToolButton*, 20> buttons_{};
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    QTimer* flash_timer_ = nullptr;
    bool unloading_ = false;
    bool loaded_ = false;
};

// CenterGraphForm: 9615 x 7230 twips centred, or the whole screen less a margin on a larger screen.
void CenterGraphForm(QWidget* form);

}  // namespace corvanta
