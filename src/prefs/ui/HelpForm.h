// The paged help window: one page of a help topic at a time, its title as the caption, with Next
// and Last to step through the topic's pages. A light pop-up: it closes when another screen of the
// program takes the activation.
#pragma once

#include <QDialog>
#include <functional>

#include "model/app_state.h"

class QLabel;
class QPushButton;

namespace corvanta {

class ScreenStack;

class HelpForm : public QDialog {
    Q_OBJECT
public:
    // stack may be null for a modal help window (it is then not one of the program's screens).
    HelpForm(AppState& state, ScreenStack* stack, QWidget* parent = nullptr);
    ~HelpForm() override;

    // Loads the page of state.help (the window's load, and Next and Last).
    void LoadPage();
    void Next();
    void Last();

    QLabel* Label1() const { return label1_; }
    QPushButton* Command1() const { return next_; }
    QPushButton* Command2() const { return cancel_; }
    QPushButton* Command3() const { return last_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    AppState& state_;
    ScreenStack* stack_;
    QLabel* label1_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
