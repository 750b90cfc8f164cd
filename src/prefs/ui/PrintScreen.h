// The notice window: the start-up notice (caption and lines from TEXT\WARNING.TXT), shown once a
// run and modeless; closing it runs the decimal-symbol check. The saving strip stays on the main
// window itself.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "model/app_state.h"
#include "prefs/notices.h"

class QLabel;
class QPushButton;

namespace corvanta {

class ScreenStack;

class PrintScreen : public QDialog {
    Q_OBJECT
public:
    // on_unload runs once when the notice closes (whichever way), after the window is hidden.
    PrintScreen(AppState& state, ScreenStack& stack, std::function<void()> on_unload, QWidget* parent = nullptr);
    ~PrintScreen() override;

    QLabel* Label1() const { return label1_; }
    QPushButton* Command1() const { return command1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }

private:
    AppState& state_;
    ScreenStack& stack_;
    std::function<void()> on_unload_;
    QLabel* label1_ = nullptr;
    QPushButton* command1_ = nullptr;
    bool closing_ = false;
};

// The decimal-symbol warning.
class frmComma : public QDialog {
    Q_OBJECT
public:
    // stop_program ends the program at once (no exit steps).
    frmComma(std::function<void()> print, std::function<void()> stop_program, QWidget* parent = nullptr);
    QLabel* Label1() const { return label1_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }

private:
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace corvanta
