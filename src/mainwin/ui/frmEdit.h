// "Edit Test Data": the small popup of the main grid that inserts, deletes and erases rows, or
// erases and copies columns down, on the shown port. It closes after any command and as soon as
// it loses the activation; its closing brings the main window back, whose refresh shows the result.
#pragma once

#include <QWidget>
#include <array>

#include "model/main_state.h"
#include "mainwin/row_col_edit.h"
#include "model/app_state.h"
#include "model/services.h"

class QLabel;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmEdit : public QWidget {
    Q_OBJECT
public:
    // row and col: the grid's current cell when the popup was asked for.
    frmEdit(AppState& state, MainWinState& mw, Prompt& prompt, ScreenStack& stack, int row, int col,
            QWidget* parent = nullptr);
    ~frmEdit() override;

    void Command1_Click(int index);
    QPushButton* Command1(int index) const { return command1_[index]; }
    QLabel* Label1() const { return label1_; }
    EditMode Mode() const { return mode_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppState& state_;
    MainWinState& mw_;
    Prompt& prompt_;
    ScreenStack& stack_;
    int row_;
    int col_;
    EditMode mode_;
    std::array<QPushButton*, 4> command1_{};
    QLabel* label1_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
