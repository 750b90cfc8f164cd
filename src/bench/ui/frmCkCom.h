// "Checking Com Port": tests a serial port of the computer with a loop-back plug.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "bench/com_port_test.h"
#include "model/app_state.h"

class QLabel;
class QPushButton;

namespace corvanta {

class QtComPort;
class ScreenStack;

class frmCkCom : public QDialog {
    Q_OBJECT
public:
    // port: the port under test (nullptr: the program's own, mapped from the program home).
    frmCkCom(AppState& app, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr, ComPort* port = nullptr);
    ~frmCkCom() override;

    QPushButton* Command1(int i) const { return command1_[i]; }
    QLabel* Label1(int i) const { return label1_[i]; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label4() const { return label4_; }
    QWidget* Picture1() const { return picture1_; }

    // Index 0..7 tests port Index + 1; 8 is Cancel.
    void Command1_Click(int index);
    // The result of the last test (for tests of the screen).
    ComTestOutcome LastOutcome() const { return last_; }
    int ComTestCancel = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceSocketLabels();

    AppState& app_;
    Prompt& prompt_;
    ScreenStack& stack_;
    std::unique_ptr<QtComPort> own_port_;
    ComPort* port_ = nullptr;
    std::unique_ptr<ComPortTester> tester_;
    std::array<QPushButton*, 9> command1_{};
    std::array<QLabel*, 9> label1_{};
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QWidget* picture1_ = nullptr;
    ComTestOutcome last_ = ComTestOutcome::Cancelled;
    bool testing_ = false;
};

// mnuTestComPorts_Click: the tester, modal.
void ShowComPortTester(AppState& app, Prompt& prompt, ScreenStack& stack, QWidget* parent);

}  // namespace corvanta
