// The Test History screen: the history list in a grid, for opening a test again, marking tests for
// a graph or to keep, editing graph titles, clearing and printing the list. HistoryModel decides;
// the screen shows its cells.
#pragma once

#include <QMainWindow>
#include <memory>

#include "library/history_log.h"

class QAction;
class QLabel;

namespace corvanta {

class Grid;
class ScreenStack;

class frmHistory : public QMainWindow {
    Q_OBJECT
public:
    // hooks.file.FinishHistoryOpen is wrapped: the screen closes itself (deferred) after an open.
    frmHistory(AppState& app, Prompt& prompt, Clock& clock, ScreenStack& stack, HistoryHooks hooks,
               QWidget* main_window);
    ~frmHistory() override;

    HistoryModel& Model() { return *model_; }
    Grid* Grid1() const { return grid_; }
    QLabel* Label1() const { return label1_; }
    QAction* Menu(const char* name) const;

    // Shows the screen, placed over the lower part of the main window, and makes it active.
    void ShowScreen();
    // Closes the screen; it is deleted once the event loop is back.
    void Unload();
    // The cells of the model into the grid.
    void FillGrid();
    void PrintHistory();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Activated();
    void Deactivated();
    void Layout();

    AppState& app_;
    Prompt& prompt_;
    Clock& clock_;
    ScreenStack& stack_;
    QWidget* main_window_;
    std::unique_ptr<HistoryModel> model_;
    Grid* grid_ = nullptr;
    QLabel* label1_ = nullptr;
    bool from_fixed_ = false;  // the mouse went down in the first column
    bool closing_ = false;
};

}  // namespace corvanta
