// The splash window: shown for three seconds at start while the main window waits disabled.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "model/app_state.h"

class QLabel;

namespace corvanta {

class ScreenStack;

class SplashForm : public QWidget {
    Q_OBJECT
public:
    // on_unload runs when the splash goes away (it enables the main window).
    SplashForm(AppState& state, ScreenStack& stack, std::function<void()> on_unload, QWidget* parent = nullptr);
    ~SplashForm() override;

    // Shows the splash and starts its timer.
    void Start();
    // Activation: the bench-maker edition marker decides the edition line.
    void Form_Activate();
    // The timer has run out: the splash unloads.
    void Timer1_Timer();

    QTimer* Timer1() { return &timer1_; }
    QLabel* EditionLine() const { return label_[2]; }

private:
    AppState& state_;
    ScreenStack& stack_;
    std::function<void()> on_unload_;
    QTimer timer1_;
    std::array<QLabel*, 3> label_{};
    bool unloaded_ = false;
};

}  // namespace corvanta
