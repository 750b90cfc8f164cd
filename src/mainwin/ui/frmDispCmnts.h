// "All Comments": the small editor of the test, head and engine comments together, opened from
// the report window's Comments button and the engine screen's Comments menu. It closes on OK,
// Cancel (Esc, the close box) or as soon as another screen takes the activation, which keeps what
// was typed as OK does.
#pragma once

#include <QWidget>
#include <array>

#include "model/app_state.h"
#include "model/services.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmDispCmnts : public QWidget {
    Q_OBJECT
public:
    frmDispCmnts(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmDispCmnts() override;

    // Fills the boxes anew (every activation) without changing a change flag.
    void Form_Activate();
    // 0 "OK (keep changes)", 2 "Cancel".
    void Command1_Click(int index);

    QPlainTextEdit* Text1(int index) const { return text1_[index]; }
    QLabel* Label2(int index) const { return label2_[index]; }
    QPushButton* Command1(int index) const { return index == 0 ? ok_ : cancel_; }

signals:
    // OK has stored the three boxes into the test.
    void Stored();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Text1_Change(int index);
    // Stores the three boxes into the test as OK does.
    void Keep();

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    std::array<QPlainTextEdit*, 3> text1_{};
    std::array<QLabel*, 3> label2_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool filling_ = false;
    bool closing_ = false;
    bool typed_ = false;  // a box was typed in since it was filled
};

}  // namespace corvanta
