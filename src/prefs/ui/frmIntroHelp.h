// The help tip window: one small modal window for every tip, laid out for the tip it shows, with
// "Don't show this again" to switch the tip off for good.
#pragma once

#include <QDialog>

#include "model/app_state.h"
#include "model/services.h"
#include "prefs/tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvanta {

class frmIntroHelp : public QDialog {
    Q_OBJECT
public:
    // Lays the window out for state.TipNumber; inputs give what some tips read.
    frmIntroHelp(AppState& state, Prompt& prompt, const TipInputs& inputs, QWidget* parent = nullptr);

    const TipView& View() const { return view_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QCheckBox* Check1() const { return check1_; }
    // OK or Yes (no = false), No (no = true).
    void Answer(bool no);
    void HelpClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}  // Esc does nothing: the buttons are the way out

private:
    AppState& state_;
    Prompt& prompt_;
    TipView view_;
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    QCheckBox* check1_ = nullptr;
    bool answered_ = false;
};

}  // namespace corvanta
